// The intake page's menu board tab and its goods options panel: building and filtering the tiles, the
// sale-state switch, and taking goods with their options and add-ons into the basket. The rules live in
// menuboard.h and goodsoptions.h; the handlers here only read the controls and show the results.
#include "intake/goods/menuboardpanel.h"
#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/strutil.h"
#include "intake/goods/basket.h"
#include "intake/goods/frm_goods.h"
#include "intake/goods/menuboard.h"
#include "intake/goods/optionpanelview.h"
#include "intake/page/intakecalls.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/labels/hstrip.h"
#include "widgets/widgethelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::intake {

namespace {

// Sets the page's wheel flag when the mouse enters a watched widget: 1 over the board, 0 over the filters.
class WheelFlagOnEnter : public QObject
{
public:
    // Keeps a reference to the flag, not a copy, so the flag has to outlive this filter. The
    // parent owns the filter.
    WheelFlagOnEnter(int &flag, int value, QObject *parent) : QObject(parent), m_flag(flag), m_value(value) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            m_flag = m_value;
        // The base class returns false, so the widget still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    int &m_flag;
    int m_value;
};

// Enter in the name box runs the search; other keys do nothing more.
class EnterKey : public QObject
{
public:
    EnterKey(std::function<void()> onEnter, QObject *parent) : QObject(parent), m_onEnter(std::move(onEnter)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
            // tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_onEnter();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// Makes no widgets. buildMenuBoard has to run before the methods that read or fill the controls.
MenuBoardPanel::MenuBoardPanel(QObject *parent, MenuBoardLinks links) : QObject(parent), m_links(std::move(links))
{
}

void MenuBoardPanel::buildMenuBoard(QWidget *menuTab)
{
    cxTabSheet6 = menuTab;
    // The cast checks nothing, so the tab must arrive with a QVBoxLayout already set.
    auto *tab = static_cast<QVBoxLayout *>(cxTabSheet6->layout());
    tab->setContentsMargins(2, 2, 2, 2);
    auto *row = new QHBoxLayout;
    tab->addLayout(row, 1);

    // Goods groups and the name and price search.
    cxGroupBox16 = new QGroupBox(cxTabSheet6);
    cxGroupBox16->setObjectName(QStringLiteral("cxGroupBox16"));
    auto *left = new QVBoxLayout(cxGroupBox16);
    left->setContentsMargins(2, 2, 2, 2);
    CTV_GOODS_GRP = optionRowGrid(cxGroupBox16, QStringLiteral("CTV_GOODS_GRP"),
                                  {QStringLiteral("상품그룹"), QStringLiteral("그룹코드")});
    // Column 1 holds the group number. It is hidden from the user, but proc_Load_Menu_Board reads
    // it to filter the board.
    CTV_GOODS_GRP->setColumnHidden(1, true);
    CTV_GOODS_GRP->setMaximumWidth(170);
    left->addWidget(CTV_GOODS_GRP, 1);
    row->addWidget(cxGroupBox16);

    auto *right = new QVBoxLayout;
    row->addLayout(right, 1);
    cxGroupBox15 = new QGroupBox(cxTabSheet6);
    cxGroupBox15->setObjectName(QStringLiteral("cxGroupBox15"));
    auto *search = new QHBoxLayout(cxGroupBox15);
    search->setContentsMargins(2, 2, 2, 2);
    auto *cxLabel28 = new QLabel(QStringLiteral("상품명"), cxGroupBox15);
    cxLabel28->setObjectName(QStringLiteral("cxLabel28"));
    CTE_GOODS_NAME = new QLineEdit(cxGroupBox15);
    CTE_GOODS_NAME->setObjectName(QStringLiteral("CTE_GOODS_NAME"));
    cxButton2 = new QPushButton(QStringLiteral("검색"), cxGroupBox15);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    auto *cxLabel29 = new QLabel(QStringLiteral("가격"), cxGroupBox15);
    cxLabel29->setObjectName(QStringLiteral("cxLabel29"));
    CCB_CHARGE = new QComboBox(cxGroupBox15);
    CCB_CHARGE->setObjectName(QStringLiteral("CCB_CHARGE"));
    for (const PriceBandItem &it : priceBandItems())
        CCB_CHARGE->addItem(it.caption, it.value);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel28, CTE_GOODS_NAME, cxButton2, cxLabel29, CCB_CHARGE})
        search->addWidget(w);
    right->addWidget(cxGroupBox15);

    cxGroupBox18 = new QGroupBox(cxTabSheet6);
    cxGroupBox18->setObjectName(QStringLiteral("cxGroupBox18"));
    auto *initials = new QGridLayout(cxGroupBox18); // two rows of initials, so that they fit the tab's width
    initials->setContentsMargins(2, 2, 2, 2);
    // Listed in tag order: the index is the button's tag and also picks its caption.
    static const char *const names[9] = {"CBT_ST_ALL", "CBT_ST_ACC", "cxButton3",  "cxButton5", "cxButton6",
                                         "cxButton7",  "cxButton8",  "cxButton13", "cxButton15"};
    const QStringList captions = initialButtonCaptions();
    for (int i = 0; i < 9; ++i) {
        auto *b = new QPushButton(captions.at(i), cxGroupBox18);
        b->setObjectName(QLatin1String(names[i]));
        b->setCheckable(true);
        // Buttons of one parent then release each other, so checking one from code is enough to
        // move the choice.
        b->setAutoExclusive(true);
        b->setProperty("Tag", i);
        kv::narrowToText(b); // the nine initials share the tab's width
        initialButtons[size_t(i)] = b;
        // Five buttons to a row: tag 7 lands in row 1, column 2.
        initials->addWidget(b, i / 5, i % 5);
        // Listens to clicked and not to toggled, so the setChecked calls in the handlers do not
        // run this again.
        connect(b, &QPushButton::clicked, this, [this, i] { initialButtonClick(i); });
    }
    initialButtons[0]->setChecked(true);
    cxGroupBox18Hint = captions.at(0);
    right->addWidget(kv::horizontalStrip(cxGroupBox18));

    // The board: tiles placed by hand inside a scrolling box.
    cxGroupBox20 = new QGroupBox(cxTabSheet6);
    cxGroupBox20->setObjectName(QStringLiteral("cxGroupBox20"));
    auto *board = new QVBoxLayout(cxGroupBox20);
    board->setContentsMargins(0, 0, 0, 0);
    cxScrollBox1 = new QScrollArea(cxGroupBox20);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    // The board's size is set by proc_Load_Menu_Board; a resizable area would override it.
    cxScrollBox1->setWidgetResizable(false);
    cxScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    CGB_GOODS = new QWidget;
    CGB_GOODS->setObjectName(QStringLiteral("CGB_GOODS"));
    cxScrollBox1->setWidget(CGB_GOODS);
    board->addWidget(cxScrollBox1);
    right->addWidget(cxGroupBox20, 1);

    auto *overBoard = new WheelFlagOnEnter(*m_links.wheelTag, 1, this);
    CGB_GOODS->installEventFilter(overBoard);
    auto *overFilters = new WheelFlagOnEnter(*m_links.wheelTag, 0, this);
    for (QWidget *w : std::initializer_list<QWidget *>{cxGroupBox15, cxGroupBox16, cxGroupBox18, CTV_GOODS_GRP,
                                                       cxLabel28, CTE_GOODS_NAME, cxButton2, cxLabel29})
        w->installEventFilter(overFilters);
    for (QPushButton *b : initialButtons)
        b->installEventFilter(overFilters);

    connect(CTV_GOODS_GRP, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { CTV_GOODS_GRPCellClick(CTV_GOODS_GRP->indexOfTopLevelItem(item)); });
    // Connected after the combo is filled, since the first addItem changes the current index and
    // would load the board in the middle of building.
    connect(CCB_CHARGE, &QComboBox::currentIndexChanged, this, [this] { CCB_CHARGEPropertiesChange(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    CTE_GOODS_NAME->installEventFilter(new EnterKey([this] { cxButton2Click(); }, this));

    buildOptionsPanel();
}

void MenuBoardPanel::buildOptionsPanel()
{
    // A child of the page and not of the tab, so it can float over the whole page. proc_SPF_Click
    // centres it there.
    PNL_OPTION = new QFrame(m_links.page);
    // The builder makes the widgets and returns pointers to them, which are copied into the
    // members so that the handlers can reach them.
    const OptionPanelView v = buildOptionPanel(PNL_OPTION, 30);
    PNL_OPTION->setWindowTitle(QStringLiteral("상품옵션"));
    cxGroupBox21 = v.cxGroupBox21;
    cxButton18 = v.cxButton18;
    CTV_OP = v.CTV_OP;
    pnlOpNoGoods = v.pnlOpNoGoods;
    CTV_ADD_GOODS = v.CTV_ADD_GOODS;
    CTE_GOOD_NAME = v.CTE_GOOD_NAME;
    cxButton22 = v.cxButton22;
    cxButton21 = v.cxButton21;
    // A click in any of the four grids works out the name from all four selections again.
    for (QTreeWidget *g : CTV_OP)
        connect(g, &QTreeWidget::itemClicked, this, [this] { proc_Set_Option_Name(); });
    PNL_OPTION->resize(760, 420);
    PNL_OPTION->hide();
    // The title strip moves the floating panel.
    auto *drag = new kv::WindowDrag(PNL_OPTION);
    drag->addHandle(cxGroupBox21);

    // Both buttons share the handler and hand their tag on as the mode.
    for (QPushButton *b : {cxButton22, cxButton21})
        connect(b, &QPushButton::clicked, this, [this, b] { cxButton22Click(b->property("Tag").toInt()); });
    connect(CTV_ADD_GOODS, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int column) {
        CTV_ADD_GOODSCellClick(CTV_ADD_GOODS->indexOfTopLevelItem(item), column);
    });
    connect(cxButton18, &QPushButton::clicked, this, [this] { cxButton18Click(); });
}

void MenuBoardPanel::showMenuTab()
{
    // Hidden first, so that the early return for the popup leaves neither initials nor groups on
    // the tab.
    cxGroupBox18->hide();
    if (USER_SET.MenuPopup == "Y") {
        cxGroupBox16->hide(); // goods are then picked in the menu popup
        return;
    }
    // The group list follows the store: filled when the store was applied, refreshed here once the
    // store's goods have arrived.
    const TST_LIST *st = m_links.store();
    // The mark is the store code and the number of groups, such as "A1/7". Another store or
    // another number of groups fills the list again; a change that keeps both leaves the rows as
    // they are.
    if (st && CTV_GOODS_GRP->property("store").toString() !=
                  st->ST_CODE.str() + QLatin1Char('/') + QString::number(st->GOODS_GRP_LST.size()))
        fillGoodsGroups(false);
    cxGroupBox16->show();
    cxGroupBox18->show();
    // Comes last because it takes the chosen group from the rows filled above.
    proc_Load_Menu_Board();
}

void MenuBoardPanel::hideGoodsGroups()
{
    if (cxGroupBox16)
        cxGroupBox16->hide();
}

void MenuBoardPanel::resetMenuBoard()
{
    *m_links.built.stale = true;
    // Tiles are hidden, not deleted; proc_Load_Menu_Board uses them again.
    for (TFRM_GOODS *t : std::as_const(GSL_GOODS))
        t->hide();
    CTE_GOODS_NAME->clear();
    // Without the blocker, setting the index would run CCB_CHARGEPropertiesChange and load the
    // board during the reset.
    const QSignalBlocker quiet(CCB_CHARGE);
    CCB_CHARGE->setCurrentIndex(0);
    PNL_OPTION->hide();
}

void MenuBoardPanel::fillGoodsGroups(bool appOrderPanel)
{
    CTV_GOODS_GRP->clear();
    const TST_LIST *st = m_links.store();
    // Emptied before the early return, so that a list left unfilled does not match in showMenuTab
    // and is tried again on the next visit.
    CTV_GOODS_GRP->setProperty("store", QString());
    if (!st || USER_SET.MenuPopup != "N")
        return;
    for (const GoodsGroupRow &r : goodsGroupRows(*st, appOrderPanel))
        CTV_GOODS_GRP->addTopLevelItem(new QTreeWidgetItem({func_EscapeHtml(r.name), r.grpNo}));
    // Has to be put together exactly as showMenuTab compares it, or the list would be filled again
    // on each visit.
    CTV_GOODS_GRP->setProperty(
        "store", QString(st->ST_CODE.str() + QLatin1Char('/') + QString::number(st->GOODS_GRP_LST.size())));
}

void MenuBoardPanel::proc_Load_Menu_Board()
{
    // Goods are picked in the popup then, so tiles left from an earlier build are taken off the
    // board.
    if (USER_SET.MenuPopup == "Y") {
        for (TFRM_GOODS *t : std::as_const(GSL_GOODS))
            t->hide();
        return;
    }
    const TST_LIST *st = m_links.store();
    if (!st)
        return;
    QString group;
    // With rows present one is always chosen, the first by default. Without rows the group stays
    // empty and the whole goods list is shown.
    if (CTV_GOODS_GRP->topLevelItemCount() > 0) {
        if (!CTV_GOODS_GRP->currentItem())
            CTV_GOODS_GRP->setCurrentItem(CTV_GOODS_GRP->topLevelItem(0));
        group = CTV_GOODS_GRP->currentItem()->text(1);
    }
    const QString name = CTE_GOODS_NAME->text().trimmed();
    const QString band = QString::number(CCB_CHARGE->currentIndex());
    const QString initial = QString::number(cxGroupBox18Tag);
    const MenuBoardBuilt &built = m_links.built;
    // Skips the build when store, name, band, group and initial are those of the last one. A
    // change these do not carry, such as going from delivery to take-out prices, shows only once
    // stale is set.
    if (!*built.stale && *built.store == st->ST_CODE.str() && *built.name == name && *built.band == band &&
        *built.group == group && *built.initial == initial)
        return;
    *built.stale = false;

    const QVector<MenuTile> tiles = menuBoardTiles(
        *st, MenuFilter{group, name, CCB_CHARGE->currentIndex(), cxGroupBox18Tag}, m_links.delivery() ? 0 : 1);
    // Takes the wider of the two: a viewport of 98 in a box of 800 gives a board of 780.
    const int boardWidth = qMax(cxScrollBox1->viewport()->width(), cxGroupBox20->width() - 20);
    // Hides all tiles before reuse. With 40 kept and 12 wanted, the other 28 stay hidden.
    for (TFRM_GOODS *t : std::as_const(GSL_GOODS))
        t->hide();
    const bool narrow = m_links.page->window()->width() < 1100;
    const int width = tileWidth(narrow);
    const QVector<QPoint> at = tileOrigins(int(tiles.size()), boardWidth, width, kTileHeight);
    for (int i = 0; i < tiles.size(); ++i) {
        // The list of tiles only grows here. Signals are connected once, when a tile is made, so a
        // tile used again does not answer a click twice.
        if (i >= GSL_GOODS.size()) {
            auto *tile = new TFRM_GOODS(CGB_GOODS);
            connect(tile, &TFRM_GOODS::partClicked, this, [this](int tag) { proc_SPF_Click(tag); });
            connect(tile, &TFRM_GOODS::saleStateClicked, this, [this](int pos) { CBT_USEClick(pos); });
            connect(tile, &TFRM_GOODS::entered, this, [this] { *m_links.wheelTag = 1; });
            GSL_GOODS.append(tile);
        }
        TFRM_GOODS *tile = GSL_GOODS.at(i);
        tile->setGeometry(QRect(at.at(i), QSize(width, kTileHeight)));
        // The tile is given its position i, which its clicks hand back to find it in GSL_GOODS.
        tile->showTile(tiles.at(i), i, tileNameFontSize(tiles.at(i).name, narrow));
    }
    int height = 0;
    if (!tiles.isEmpty())
        height = at.constLast().y() + kTileHeight + 2;
    // With the last row at y = 72 the tiles need 142 pixels. The board is at least as high as the
    // viewport, so it fills the visible box even with few tiles or none.
    CGB_GOODS->resize(boardWidth, qMax(height, cxScrollBox1->viewport()->height()));
    CGB_GOODS->update();
    // The goods the options were opened for may not be on the new board.
    PNL_OPTION->hide();

    *built.store = st->ST_CODE.str();
    *built.name = name;
    *built.band = band;
    *built.group = group;
    *built.initial = initial;
}

// Group and initial do not combine: choosing an initial goes back to the first group row, and
// choosing a group goes back to the first initial. Name and price band stay in force with either.
void MenuBoardPanel::initialButtonClick(int tag)
{
    *m_links.wheelTag = 0;
    if (tag >= 0 && tag < int(initialButtons.size()))
        initialButtons[size_t(tag)]->setChecked(true);
    cxGroupBox18Tag = tag;
    cxGroupBox18Hint = initialHintOf(tag);
    // Setting the row from code does not emit itemClicked, so the group handler does not run and
    // undo the chosen initial.
    if (CTV_GOODS_GRP->topLevelItemCount() > 0)
        CTV_GOODS_GRP->setCurrentItem(CTV_GOODS_GRP->topLevelItem(0));
    proc_Load_Menu_Board();
}

void MenuBoardPanel::CTV_GOODS_GRPCellClick(int row)
{
    *m_links.wheelTag = 0;
    // An item that is not a top-level row arrives as -1 and leaves the current group as it is.
    if (row >= 0 && row < CTV_GOODS_GRP->topLevelItemCount())
        CTV_GOODS_GRP->setCurrentItem(CTV_GOODS_GRP->topLevelItem(row));
    initialButtons[0]->setChecked(true);
    cxGroupBox18Tag = 0;
    cxGroupBox18Hint = initialButtons[0]->text();
    proc_Load_Menu_Board();
}

// A new price band starts again from the first group row and the first initial, but keeps the
// typed name.
void MenuBoardPanel::CCB_CHARGEPropertiesChange()
{
    if (CTV_GOODS_GRP->topLevelItemCount() > 0)
        CTV_GOODS_GRP->setCurrentItem(CTV_GOODS_GRP->topLevelItem(0));
    initialButtons[0]->setChecked(true);
    cxGroupBox18Tag = 0;
    cxGroupBox18Hint = initialButtons[0]->text();
    proc_Load_Menu_Board();
}

void MenuBoardPanel::cxButton2Click()
{
    // The load reads name and band from the controls, so the search needs no code of its own. When
    // nothing has changed, the board is not built again.
    CCB_CHARGEPropertiesChange();
}

void MenuBoardPanel::CBT_USEClick(int position)
{
    if (position < 0 || position >= GSL_GOODS.size())
        return;
    TFRM_GOODS *tile = GSL_GOODS.at(position);
    // The caption tells the present state, so the target is read from the tile and not from the
    // store's record.
    const SaleStateTarget target = saleStateTarget(tile->CBT_USE->text());
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    // Any answer but 1 ends here with nothing sent.
    if (calls->showMsg(saleStateQuestion(target), QStringLiteral("Q")) != 1)
        return;
    // Fetched after the question, which waits for the user, so the store is the one chosen when
    // the request goes out.
    const TST_LIST *st = m_links.store();
    if (!st)
        return;
    const QString goodsNo = tile->goodsNo();
    const int stIndex = *m_links.storeRow;
    // After an unknown outcome the button shows the state the server gives when read again; without that
    // read it stays as it was.
    const kv::Outcome o = sendGoodsSaleState(*calls, st->ST_CODE.str(), goodsNo, target.state, [&] {
        // The number and row were copied before sending, so the read asks for the same goods. No
        // answer leaves the button unchanged.
        if (const std::optional<QString> held = rereadGoodsSaleState(*calls, stIndex, goodsNo))
            tile->setSaleState(*held == QLatin1String("1"));
    });
    // Refused and unknown outcomes end here. Only a confirmed change goes on to the button and the
    // store's records.
    if (!o.done())
        return;
    tile->setSaleState(target.state == QLatin1String("1"));
    // Updates the records too, since the next build takes the sale state from them and would
    // otherwise bring the old one back.
    proc_Mod_Goods_Status(goodsNo, target.state);
}

void MenuBoardPanel::proc_Mod_Goods_Status(const QString &AGoodsCd, const QString &AState)
{
    // The row is read through the link again, and it may name no store by now.
    if (*m_links.storeRow < 0 || *m_links.storeRow >= ST_LIST.size())
        return;
    applyGoodsSaleState(ST_LIST[*m_links.storeRow], AGoodsCd, AState);
}

// ---- The options panel ----

void MenuBoardPanel::proc_SPF_Click(int tag)
{
    // A tag is the tile's position times ten plus the part clicked: 37 is part 7 of tile 3.
    const int position = tag / 10;
    // The sign needs its own test, because -5 / 10 is 0 in C++ and would pass for the first tile.
    if (tag < 0 || position >= GSL_GOODS.size())
        return;
    TFRM_GOODS *tile = GSL_GOODS.at(position);
    const QString goodsNo = tile->goodsNo();
    // isHidden asks whether "+" itself was hidden, whatever the state of the widgets around it.
    switch (tileClickOf(tag, !tile->SB_PLUS->isHidden())) {
    case TileClick::AddOne:
        // Mode 0 adds and mode 1 takes away. The goods go without options, so the option fields
        // stay empty.
        addGoodsToBasket(GoodsAddRequest{0, goodsNo, {}, QString()});
        break;
    case TileClick::RemoveOne:
        addGoodsToBasket(GoodsAddRequest{1, goodsNo, {}, QString()});
        break;
    case TileClick::OpenOptions:
        proc_Load_Option(goodsNo);
        // proc_Load_Option returns early for unknown goods and keeps the earlier choice; this test
        // stops the panel from opening on those other goods.
        if (m_optionChoice.goodsNo() == goodsNo) {
            // Keeps the title strip within reach: on a page 700 wide the 760 panel would start at
            // -30 and is put at 0.
            PNL_OPTION->move(qMax(0, (m_links.page->width() - PNL_OPTION->width()) / 2),
                             qMax(0, (m_links.page->height() - PNL_OPTION->height()) / 2));
            PNL_OPTION->show();
            PNL_OPTION->raise();
        }
        break;
    case TileClick::None:
        break;
    }
}

void MenuBoardPanel::proc_Load_Option(const QString &sCode)
{
    const TST_LIST *st = m_links.store();
    const qsizetype at = st ? st->SL_GOODS_NO.indexOf(sCode) : -1;
    // The position found in SL_GOODS_NO indexes GOODS_LIST, so it is checked against that list's
    // size as well.
    if (!st || at < 0 || at >= st->GOODS_LIST.size()) {
        proc_WriteLog(QStringLiteral("proc_Load_Option : no goods ") + sCode);
        return;
    }
    const TGOODS_LIST &goods = st->GOODS_LIST.at(at);
    // Has to come first, because the title, the option rows and the add-ons below are read back
    // from m_optionChoice.
    m_optionChoice.load(goods, func_GoodsPrice(m_links.delivery() ? 0 : 1, goods));
    cxGroupBox21->setTitle(m_optionChoice.title());
    cxGroupBox21->setToolTip(sCode);
    CTE_GOOD_NAME->setText(goods.GOODS_NAME);
    CTE_GOOD_NAME->setToolTip(goods.GOODS_NAME);
    for (size_t k = 0; k < 4; ++k) {
        QTreeWidget *g = CTV_OP[k];
        g->clear();
        // Rows go in the order of options(k), since a grid's row number is later handed to
        // choose() as the option's index.
        for (const OptionRow &r : m_optionChoice.options(int(k)))
            g->addTopLevelItem(new QTreeWidgetItem({r.text, r.opNo, r.viewOrder, r.name}));
        // Starts with no option chosen, which the handlers pass on as -1.
        g->setCurrentItem(nullptr);
        g->clearSelection();
        // An option group without rows shows its pnlOpNoGoods widget in place of the grid.
        g->setVisible(g->topLevelItemCount() > 0);
        pnlOpNoGoods[k]->setVisible(g->topLevelItemCount() == 0);
    }
    cxButton22->setEnabled(m_optionChoice.buttonsEnabled());
    cxButton21->setEnabled(m_optionChoice.buttonsEnabled());
    CTV_ADD_GOODS->clear();
    // "-" and "+" take the first and last columns, 0 and 4. The clicked column goes to addOnClick,
    // so their places matter.
    for (const OptionRow &r : m_optionChoice.addOns())
        CTV_ADD_GOODS->addTopLevelItem(
            new QTreeWidgetItem({QStringLiteral("-"), r.text, r.opNo, r.viewOrder, QStringLiteral("+")}));
    CTV_ADD_GOODS->setCurrentItem(nullptr);
}

void MenuBoardPanel::proc_Set_Option_Name()
{
    cxButton22->setEnabled(false);
    cxButton21->setEnabled(false);
    for (size_t k = 0; k < 4; ++k) {
        QTreeWidgetItem *item = CTV_OP[k]->currentItem();
        // Passes the row of each grid's selection, or -1 when it has none, so the name covers all
        // four groups.
        m_optionChoice.choose(int(k), item ? CTV_OP[k]->indexOfTopLevelItem(item) : -1);
    }
    CTE_GOOD_NAME->setText(m_optionChoice.nameText());
    // Both buttons end up enabled even if proc_Load_Option had left them disabled.
    cxButton22->setEnabled(true);
    cxButton21->setEnabled(true);
}

void MenuBoardPanel::cxButton22Click(int mode)
{
    // The selections are read again because itemClicked misses a row changed with the arrow keys.
    for (size_t k = 0; k < 4; ++k) {
        QTreeWidgetItem *item = CTV_OP[k]->currentItem();
        m_optionChoice.choose(int(k), item ? CTV_OP[k]->indexOfTopLevelItem(item) : -1);
    }
    QString refusal;
    const std::optional<GoodsAddRequest> r = m_optionChoice.panelButton(mode, &refusal);
    // No request means nothing is added. The user gets a message only when a reason was given.
    if (!r) {
        if (!refusal.isEmpty())
            func_ShowMsg(refusal, QStringLiteral("I"));
        return;
    }
    addGoodsToBasket(*r);
}

void MenuBoardPanel::CTV_ADD_GOODSCellClick(int row, int column)
{
    for (size_t k = 0; k < 4; ++k) {
        QTreeWidgetItem *item = CTV_OP[k]->currentItem();
        m_optionChoice.choose(int(k), item ? CTV_OP[k]->indexOfTopLevelItem(item) : -1);
    }
    // One click can give several requests. They are all worked out before the first is carried
    // out, so basketHasLine answers for the basket as it was at the click.
    const QVector<GoodsAddRequest> requests =
        m_optionChoice.addOnClick(column, row, [this](const QString &key) { return basketHasLine(key); });
    for (const GoodsAddRequest &r : requests)
        addGoodsToBasket(r);
}

void MenuBoardPanel::cxButton18Click()
{
    // Only hides the panel. The loaded choice stays until proc_Load_Option replaces it.
    PNL_OPTION->hide();
}

// Additions and removals both leave the panel here; the request's mode tells them apart.
void MenuBoardPanel::addGoodsToBasket(const GoodsAddRequest &r)
{
    m_links.addGoods(r);
}

// Compares the keys of the basket's lines only and does not look into their add-ons. Without a
// basket the answer is false.
bool MenuBoardPanel::basketHasLine(const QString &key) const
{
    const Basket *basket = m_links.basket();
    if (!basket)
        return false;
    for (const BasketLine &line : basket->lines())
        if (line.key == key)
            return true;
    return false;
}

} // namespace kv::intake
