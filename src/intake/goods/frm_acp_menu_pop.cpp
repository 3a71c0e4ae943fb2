/*
 * Runs the menu board window, where goods are picked from filtered, paged tiles into a cart of the
 * window's own, which is handed to the order page on closing. The member goods holds the browsing
 * state and cart holds the basket, discount, fee and keypad; the widgets just show them. Button
 * handlers change the cart, and the basket's changed signal redraws the tree and the sums. Tile
 * clicks find their goods through tags and tooltips stored on the buttons. openFor has to run
 * first: it loads the store, fills the cart and locks the page's basket, and hiding the window
 * releases that lock.
 */
#include "intake/goods/frm_acp_menu_pop.h"

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "intake/goods/menuboard.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

TFRM_ACP_MENU_POP *FRM_ACP_MENU_POP = nullptr;

using namespace kv::intake;

namespace {

// Tiles stand on a grid of 167 by 81 pixels, their size plus a gap of 6. The width of the goods
// panel, the filter buttons, the paging buttons and the keypad are computed from these sizes too,
// so changing one moves more than the tiles.
constexpr int kPopTileWidth = 161;
constexpr int kPopTileHeight = 75;

template <class W> W *named(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Without a focus policy a click leaves the keyboard focus where it was.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Read-only, because values enter through the keypad and the field merely shows the result.
QLineEdit *amountField(QWidget *parent, const QString &name)
{
    auto *e = named<QLineEdit>(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// An object without a tag reads as 0, which cannot be told apart from a real tag of 0.
int tagOf(const QObject *o)
{
    return o ? o->property("tag").toInt() : 0;
}

// Without an intakeCalls() object the message is dropped silently, so callers must not depend on
// it having been seen.
void showMessage(const QString &text)
{
    if (IntakeCalls *calls = intakeCalls())
        calls->showMsg(text, QStringLiteral("I"));
}

// The tree's columns: name (with the goods' own name beside it), unit price, quantity, amount.
enum TreeColumn
{
    ColName,
    ColOwnName,
    ColUnitPrice,
    ColQuantity,
    ColAmount,
    TreeColumnCount
};
// Holds the line's position as QPoint(line, addOn), with addOn -1 on a goods line; fillItem writes
// it and syncFocusFromTree reads it.
constexpr int kLineRefRole = Qt::UserRole + 1;

// The stored position is right only until lines are added or removed, which is why showBasket
// builds new items after a basket change instead of patching the old ones.
void fillItem(QTreeWidgetItem *item, const BasketLine &l, int line, int addOn)
{
    item->setText(ColName, l.name);
    item->setText(ColOwnName, l.ownName);
    item->setText(ColUnitPrice, wonText(l.unitPrice));
    item->setText(ColQuantity, QString::number(l.quantity));
    item->setText(ColAmount, wonText(l.amount));
    for (int c : {ColUnitPrice, ColQuantity, ColAmount})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(ColName, kLineRefRole, QPoint(line, addOn));
}

} // namespace

// ---- The tile ----

TFRM_GOODS_POP::TFRM_GOODS_POP(QWidget *parent) : QGroupBox(parent)
{
    setFixedSize(kPopTileWidth, kPopTileHeight);
    setAutoFillBackground(true);
    // The rule names the class, so the border and background stay on the tile and do not spread to
    // its child buttons.
    setStyleSheet(QStringLiteral("TFRM_GOODS_POP { background: white; border: 1px solid #b0b0b0; }"));
    SB_NAME = named<QToolButton>(this, QStringLiteral("SB_NAME"));
    SB_NAME->setGeometry(2, 2, kPopTileWidth - 4, 44);
    SB_NAME->setAutoRaise(true);
    lowerBar = named<QWidget>(this, QStringLiteral("lowerBar"));
    lowerBar->setGeometry(2, 47, kPopTileWidth - 4, 26);
    // Needed for the hover tint: eventFilter changes the palette's window colour, and a plain
    // child widget does not paint that colour by itself.
    lowerBar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(lowerBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    SB_MINUS = named<QToolButton>(lowerBar, QStringLiteral("SB_MINUS"));
    SB_MINUS->setText(QStringLiteral("-"));
    CLB_CHARGE = named<QToolButton>(lowerBar, QStringLiteral("CLB_CHARGE"));
    CLB_CHARGE->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    SB_PLUS = named<QToolButton>(lowerBar, QStringLiteral("SB_PLUS"));
    SB_PLUS->setText(QStringLiteral("+"));
    for (QToolButton *b : {SB_MINUS, CLB_CHARGE, SB_PLUS}) {
        b->setAutoRaise(true);
        bar->addWidget(b);
    }
    CLB_CHARGE->installEventFilter(this);
    // The adult mark and the sale-state button overlap SB_NAME. They are created after it and
    // therefore stack above it; creating them earlier would put them underneath.
    CLB_ADULT = named<QLabel>(this, QStringLiteral("CLB_ADULT"));
    CLB_ADULT->setText(QStringLiteral("+19"));
    CLB_ADULT->setStyleSheet(QStringLiteral("color: red;"));
    CLB_ADULT->setGeometry(3, 2, 28, 14);
    CLB_ADULT->hide();
    CBT_USE = named<QPushButton>(this, QStringLiteral("CBT_USE"));
    CBT_USE->setGeometry(kPopTileWidth - 40, 2, 38, 18);
    CBT_USE->setFocusPolicy(Qt::NoFocus);
    CBT_USE->hide();
}

// Fills the tile from one entry of the goods page and leaves the tile's own visibility alone. The
// tooltip of SB_PLUS doubles as storage for the goods code: proc_SPF_Click and proc_GUSE_Click
// read it back from there, and an empty code makes both do nothing.
void TFRM_GOODS_POP::show(const PopGoodsTile &t)
{
    SB_NAME->setText(t.name);
    SB_NAME->setToolTip(t.name);
    SB_NAME->setProperty("tag", t.tag);
    QFont f = SB_NAME->font();
    // An unfilled entry keeps the font size of whatever the tile showed before.
    if (t.filled)
        f.setPointSize(t.fontSize);
    SB_NAME->setFont(f);
    SB_PLUS->setToolTip(t.goodsNo);
    CLB_CHARGE->setText(t.filled ? t.priceCaption : QString());
    CLB_CHARGE->setToolTip(t.priceText);
    // The last digit of a tag tells the click handler what to do, so t.tag has to end in 0. With a
    // t.tag of 30, name and price carry 30, plus carries 31 and minus carries 32.
    CLB_CHARGE->setProperty("tag", t.tag);
    SB_PLUS->setProperty("tag", t.tag + 1);
    SB_MINUS->setProperty("tag", t.tag + 2);
    SB_PLUS->setVisible(t.plusMinusVisible);
    SB_MINUS->setVisible(t.plusMinusVisible);
    CBT_USE->setProperty("tag", t.tag);
    CBT_USE->setVisible(t.useVisible);
    CBT_USE->setText(t.useCaption);
    CBT_USE->setProperty("skin", t.useSkin);
    // The colour follows the skin name here, while showState in proc_GUSE_Click chooses it from
    // the state; the two have to be changed together.
    CBT_USE->setStyleSheet(t.useSkin == QStringLiteral("QLX_ACP_BTN3")
                               ? QStringLiteral("color: white; background: #d04040;")
                               : QStringLiteral("background: #d8f0d8;"));
    CLB_ADULT->setVisible(t.adultVisible);
}

bool TFRM_GOODS_POP::eventFilter(QObject *watched, QEvent *event)
{
    // The price part tints its bar while the mouse is over it.
    if (watched == CLB_CHARGE && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QPalette p = lowerBar->palette();
        p.setColor(QPalette::Window, event->type() == QEvent::Enter ? QColor(0xF9, 0xFF, 0xE0) : QColor(Qt::white));
        lowerBar->setPalette(p);
    }
    // The event is passed on, so the price button still does its own hover handling.
    return QGroupBox::eventFilter(watched, event);
}

// ---- The window ----

TFRM_ACP_MENU_POP::TFRM_ACP_MENU_POP(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_ACP_MENU_POP"));
    setWindowTitle(QStringLiteral("메뉴판"));
    // A helper window of the pages: it never keeps the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(1024, 768);
    QFont f(QStringLiteral("굴림체"));
    f.setBold(true);
    setFont(f);
    buildLayout();
    move(0, 0);
    // Connected after buildLayout because both handlers write to widgets created there. Since this
    // redraws after a basket change, the plus, minus and delete handlers need no refresh of their
    // own.
    connect(&cart.basket, &Basket::changed, this, [this] {
        showBasket();
        proc_CalcSum();
    });
}

// Called once, from the constructor. The left half is arranged by layouts, the right half by fixed
// coordinates computed from the tile size, which works because the window has a fixed size.
void TFRM_ACP_MENU_POP::buildLayout()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    pnlGrp = named<QWidget>(this, QStringLiteral("pnlGrp"));
    pnlGoods = named<QWidget>(this, QStringLiteral("pnlGoods"));
    // Three grid steps of 167 plus 18 for the margins make 519 pixels; the tiles start at x 9.
    pnlGoods->setFixedWidth(3 * (kPopTileWidth + 6) + 18);
    root->addWidget(pnlGrp, 1);
    root->addWidget(pnlGoods);

    // Left half: groups, basket, amounts, basket buttons.
    auto *left = new QVBoxLayout(pnlGrp);
    left->setContentsMargins(0, 0, 0, 0);
    auto *groups = new QGridLayout;
    btnGrpAll = button(pnlGrp, QStringLiteral("btnGrpAll"), QStringLiteral("전체"));
    groups->addWidget(btnGrpAll, 0, 0);
    for (int k = 0; k < kPopGroupsPerPage; ++k) {
        btnGrpPos[k] = button(pnlGrp, QStringLiteral("btnGrpPos%1").arg(k + 1, 2, 10, QLatin1Char('0')), QString());
        btnGrpPos[k]->setMinimumHeight(40);
        // Row 0 belongs to the \"전체\" and paging buttons, so the groups start in row 1, four to a
        // row: k = 5 lands in row 2, column 1.
        groups->addWidget(btnGrpPos[k], 1 + k / 4, k % 4);
        connect(btnGrpPos[k], &QPushButton::clicked, this, [this, k] { groupClicked(k); });
    }
    btnGrpPrev = button(pnlGrp, QStringLiteral("btnGrpPrev"), QStringLiteral("<"));
    btnGrpNext = button(pnlGrp, QStringLiteral("btnGrpNext"), QStringLiteral(">"));
    groups->addWidget(btnGrpPrev, 0, 2);
    groups->addWidget(btnGrpNext, 0, 3);
    left->addLayout(groups);
    // An empty search value with type 0 lifts the group filter and the initial filter together,
    // since both are kept in the same two fields.
    connect(btnGrpAll, &QPushButton::clicked, this, [this] {
        goods.POP_MENU_GOODS.S_SEARCH_VALUE.clear();
        goods.POP_MENU_GOODS.I_SEARCH_TYPE = 0;
        proc_SetGoodsStruct();
    });
    connect(btnGrpPrev, &QPushButton::clicked, this, [this] {
        goods.FI_GRP_PAGE = qMax(1, goods.FI_GRP_PAGE - 1);
        proc_SetGroup(goods.FI_GRP_PAGE);
    });
    // The page number has no upper limit here; proc_SetGroup keeps it in range by disabling the
    // button when groupNextEnabled says no.
    connect(btnGrpNext, &QPushButton::clicked, this, [this] {
        ++goods.FI_GRP_PAGE;
        proc_SetGroup(goods.FI_GRP_PAGE);
    });

    CTL_GOODS = named<QTreeWidget>(pnlGrp, QStringLiteral("CTL_GOODS"));
    CTL_GOODS->setColumnCount(TreeColumnCount);
    CTL_GOODS->setHeaderHidden(true);
    CTL_GOODS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTL_GOODS->setSelectionMode(QAbstractItemView::SingleSelection);
    CTL_GOODS->setFocusPolicy(Qt::NoFocus);
    CTL_GOODS->header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    CTL_GOODS->setColumnWidth(ColOwnName, 0);
    CTL_GOODS->setColumnHidden(ColOwnName, true);
    left->addWidget(CTL_GOODS, 1);
    // Also fires while showBasket refills the tree; m_filling makes syncFocusFromTree ignore those
    // calls.
    connect(CTL_GOODS, &QTreeWidget::currentItemChanged, this, [this] { syncFocusFromTree(); });

    auto *amounts = new QGridLayout;
    edtGoodsSum = amountField(pnlGrp, QStringLiteral("edtGoodsSum"));
    edtDiscountAmt = amountField(pnlGrp, QStringLiteral("edtDiscountAmt"));
    edtServiceAmt = amountField(pnlGrp, QStringLiteral("edtServiceAmt"));
    edtTotalSum = amountField(pnlGrp, QStringLiteral("edtTotalSum"));
    cxButton4 = button(pnlGrp, QStringLiteral("cxButton4"), QStringLiteral("수정"));
    cxButton2 = button(pnlGrp, QStringLiteral("cxButton2"), QStringLiteral("수정"));
    amounts->addWidget(new QLabel(QStringLiteral("상품합계"), pnlGrp), 0, 0);
    amounts->addWidget(edtGoodsSum, 0, 1);
    amounts->addWidget(new QLabel(QStringLiteral("할인가"), pnlGrp), 1, 0);
    amounts->addWidget(edtDiscountAmt, 1, 1);
    amounts->addWidget(cxButton4, 1, 2);
    amounts->addWidget(new QLabel(QStringLiteral("봉사료"), pnlGrp), 2, 0);
    amounts->addWidget(edtServiceAmt, 2, 1);
    amounts->addWidget(cxButton2, 2, 2);
    amounts->addWidget(new QLabel(QStringLiteral("받을금액"), pnlGrp), 3, 0);
    amounts->addWidget(edtTotalSum, 3, 1);
    left->addLayout(amounts);
    // The two fields are read-only line edits without a click signal, so eventFilter watches for
    // the mouse release.
    edtDiscountAmt->installEventFilter(this);
    edtServiceAmt->installEventFilter(this);

    auto *basketButtons = new QHBoxLayout;
    btnGoodsUp = button(pnlGrp, QStringLiteral("btnGoodsUp"), QStringLiteral("위"));
    btnGoodsDown = button(pnlGrp, QStringLiteral("btnGoodsDown"), QStringLiteral("아래"));
    cxButton6 = button(pnlGrp, QStringLiteral("cxButton6"), QStringLiteral("단가"));
    cxButton1 = button(pnlGrp, QStringLiteral("cxButton1"), QStringLiteral("수량"));
    btnAddGoods = button(pnlGrp, QStringLiteral("btnAddGoods"), QStringLiteral("+"));
    btnMinusGoods = button(pnlGrp, QStringLiteral("btnMinusGoods"), QStringLiteral("-"));
    btnDeleteGoods = button(pnlGrp, QStringLiteral("btnDeleteGoods"), QStringLiteral("삭제"));
    btnMenuClose = button(pnlGrp, QStringLiteral("btnMenuClose"), QStringLiteral("닫기"));
    for (QPushButton *b :
         {btnGoodsUp, btnGoodsDown, cxButton6, cxButton1, btnAddGoods, btnMinusGoods, btnDeleteGoods, btnMenuClose}) {
        b->setMinimumHeight(44);
        basketButtons->addWidget(b);
    }
    left->addLayout(basketButtons);
    connect(btnGoodsUp, &QPushButton::clicked, this, [this] { basketPage(-1); });
    connect(btnGoodsDown, &QPushButton::clicked, this, [this] { basketPage(1); });
    // The keypad appears only if the cart agrees to open it, and the same holds for the quantity
    // button below. Discount and service fee belong to the whole order, so their buttons open it
    // unconditionally.
    connect(cxButton6, &QPushButton::clicked, this, [this] {
        if (cart.openUnitPrice(cxButton6->text()))
            proc_SetKeyInput();
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        if (cart.openQuantity(cxButton1->text()))
            proc_SetKeyInput();
    });
    connect(btnAddGoods, &QPushButton::clicked, this, [this] { cart.plusFocused(); });
    connect(btnMinusGoods, &QPushButton::clicked, this, [this] { cart.minusFocused(); });
    connect(btnDeleteGoods, &QPushButton::clicked, this, [this] { cart.deleteFocused(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] {
        cart.openDiscount();
        proc_SetKeyInput();
    });
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        cart.openServiceFee();
        proc_SetKeyInput();
    });
    connect(btnMenuClose, &QPushButton::clicked, this, [this] { cxButton5Click(); });

    // Right half: heading, initial buttons, tiles, goods paging, keypad.
    auto *heading = new QLabel(QStringLiteral("메뉴판"), pnlGoods);
    heading->setGeometry(9, 4, 200, 30);
    // Captions, object names and the tag t run in parallel: the position in these lists is also
    // the number given to initialClicked and MenuPopGoods::initialRange, so the order must stay
    // the same in each.
    const QStringList captions{QStringLiteral("전체"),  QStringLiteral("ㄱ-ㄴ"), QStringLiteral("ㄷ-ㄹ"),
                               QStringLiteral("ㅁ-ㅂ"), QStringLiteral("ㅅ-ㅇ"), QStringLiteral("ㅈ-ㅊ"),
                               QStringLiteral("ㅋ-ㅌ"), QStringLiteral("ㅍ-ㅎ"), QStringLiteral("기타")};
    const QStringList names{
        QStringLiteral("btnGoodsFilterAll"), QStringLiteral("btnGoodsFilter1"), QStringLiteral("btnGoodsFilter2"),
        QStringLiteral("btnGoodsFilter3"),   QStringLiteral("btnGoodsFilter4"), QStringLiteral("btnGoodsFilter5"),
        QStringLiteral("btnGoodsFilter6"),   QStringLiteral("btnGoodsFilter7"), QStringLiteral("btnGoodsFilterEtc")};
    // (3 x 167 - 6) / 9 = 55 pixels a button; the last one starts at 9 + 8 x 55 = 449 and, 53
    // wide, ends within the third tile column.
    const int filterWidth = (3 * (kPopTileWidth + 6) - 6) / 9;
    for (int t = 0; t < 9; ++t) {
        QPushButton *b = button(pnlGoods, names[t], captions[t]);
        b->setCheckable(true);
        // Qt unchecks the other buttons of the same parent, so checking one is enough wherever a
        // filter is set.
        b->setAutoExclusive(true);
        b->setProperty("tag", t);
        b->setGeometry(9 + t * filterWidth, 40, filterWidth - 2, 72);
        connect(b, &QPushButton::clicked, this, [this, t] { initialClicked(t); });
        btnGoodsFilter[t] = b;
    }
    // setChecked does not emit clicked, so no goods are looked up here, before a store has been
    // chosen.
    btnGoodsFilter[0]->setChecked(true);
    for (int k = 0; k < kPopTilesPerPage; ++k) {
        auto *tile = new TFRM_GOODS_POP(pnlGoods);
        tile->setObjectName(QStringLiteral("FR_GOODS_%1").arg(k, 2, 10, QLatin1Char('0')));
        // Three tiles to a row: k = 4 stands in column 1, row 1, at x 176 and y 203.
        tile->move((k % 3) * (kPopTileWidth + 6) + 9, (k / 3) * (kPopTileHeight + 6) + 122);
        // The four parts share one handler, which tells them apart by the tags that show() stores.
        for (QToolButton *part : {tile->SB_NAME, tile->CLB_CHARGE, tile->SB_PLUS, tile->SB_MINUS})
            connect(part, &QToolButton::clicked, this, [this, part] { proc_SPF_Click(part); });
        connect(tile->CBT_USE, &QPushButton::clicked, this, [this, tile] { proc_GUSE_Click(tile->CBT_USE); });
        GSL_GOODS[k] = tile;
    }
    // This is the y below seven rows of tiles, 689. The paging buttons go one row higher, to y 608
    // in the third column, and share the place a tile with k = 20 would take; more than 20 tiles a
    // page would collide with them.
    const int pagingTop = 7 * (kPopTileHeight + 6) + 122;
    btnGoodsPrev = button(pnlGoods, QStringLiteral("btnGoodsPrev"), QStringLiteral("<"));
    btnGoodsNext = button(pnlGoods, QStringLiteral("btnGoodsNext"), QStringLiteral(">"));
    btnGoodsPrev->setGeometry(2 * (kPopTileWidth + 6) + 9, pagingTop - (kPopTileHeight + 6), kPopTileWidth / 2 - 2,
                              kPopTileHeight);
    btnGoodsNext->setGeometry(2 * (kPopTileWidth + 6) + 9 + kPopTileWidth / 2 + 2, pagingTop - (kPopTileHeight + 6),
                              kPopTileWidth / 2 - 2, kPopTileHeight);
    connect(btnGoodsPrev, &QPushButton::clicked, this, [this] {
        goods.FI_GOODS_PAGE = qMax(1, goods.FI_GOODS_PAGE - 1);
        proc_SetGoods(goods.FI_GOODS_PAGE);
    });
    connect(btnGoodsNext, &QPushButton::clicked, this, [this] {
        // As with the groups, the upper end is kept by proc_SetGoods, which disables the button
        // when goodsNextEnabled returns false.
        ++goods.FI_GOODS_PAGE;
        if (PNL_OPTION)
            PNL_OPTION->hide();
        proc_SetGoods(goods.FI_GOODS_PAGE);
    });
    // A child of the window rather than of pnlGoods, so that it can lie across both halves.
    PNL_OPTION = new MenuPopOptionPanel(this);
    PNL_OPTION->setGeometry(4, 120, 1016, 560);
    // The panel asks the live basket each time instead of holding a list, so its answer follows
    // changes made through the tree's buttons.
    PNL_OPTION->hasLine = [this](const QString &key) {
        const QList<BasketLine> &lines = cart.basket.lines();
        return std::any_of(lines.begin(), lines.end(), [&key](const BasketLine &l) { return l.key == key; });
    };
    // r.mode has the meaning of Basket::add: 0 adds one unit, 1 takes one away.
    connect(PNL_OPTION, &MenuPopOptionPanel::addRequested, this, [this](const GoodsAddRequest &r) {
        proc_Add_Goods(r.mode, r.goodsNo, r.options[0], r.options[1], r.options[2], r.options[3], r.addOnNo);
    });
    connect(PNL_OPTION, &MenuPopOptionPanel::refused, this, [](const QString &text) { showMessage(text); });
    // The keypad shares the parent of the tiles and lies over them; it stays hidden until
    // proc_SetKeyInput raises it.
    pnlKeyInput = buildKeypad(pnlGoods);
    pnlKeyInput->setGeometry(30, 160, 3 * (kPopTileWidth + 6) - 50, 420);
    pnlKeyInput->hide();
}

QWidget *TFRM_ACP_MENU_POP::buildKeypad(QWidget *parent)
{
    auto *pnl = named<QFrame>(parent, QStringLiteral("pnlKeyInput"));
    pnl->setFrameShape(QFrame::Box);
    pnl->setAutoFillBackground(true);
    auto *grid = new QGridLayout(pnl);
    lbKeyTitle = named<QLabel>(pnl, QStringLiteral("lbKeyTitle"));
    edtKeyEditValue = amountField(pnl, QStringLiteral("edtKeyEditValue"));
    edtKeyEditValue->setMinimumHeight(44);
    grid->addWidget(lbKeyTitle, 0, 0, 1, 3);
    grid->addWidget(edtKeyEditValue, 1, 0, 1, 3);
    const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),  QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),  QStringLiteral("8"),
                           QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("CLS")};
    for (int i = 0; i < keys.size(); ++i) {
        QString name = QStringLiteral("btnKey") + keys[i];
        if (keys[i] == QStringLiteral("CLS"))
            name = QStringLiteral("cxButton20");
        QPushButton *b = button(pnl, name, keys[i]);
        b->setToolTip(keys[i]);
        b->setMinimumHeight(52);
        // Twelve keys in three columns fill rows 2 to 5: \"0\" (i = 9) opens row 5 and \"CLS\" (i
        // = 11) ends it, which leaves row 6 for enter and cancel.
        grid->addWidget(b, 2 + i / 3, i % 3);
        // The key text is taken from the tooltip, so the tooltip must remain exactly what
        // keypad.press expects.
        connect(b, &QPushButton::clicked, this, [this, b] { keyClicked(b->toolTip()); });
        keyButtons[size_t(i)] = b;
    }
    btnKeyInputValue = button(pnl, QStringLiteral("btnKeyInputValue"), QStringLiteral("입력"));
    btnKeyCancel = button(pnl, QStringLiteral("btnKeyCancel"), QStringLiteral("취소"));
    btnKeyInputValue->setMinimumHeight(52);
    btnKeyCancel->setMinimumHeight(52);
    grid->addWidget(btnKeyInputValue, 6, 0, 1, 2);
    grid->addWidget(btnKeyCancel, 6, 2);
    connect(btnKeyInputValue, &QPushButton::clicked, this, [this] { keyEnter(); });
    // Cancel merely hides the panel; enterKeypad is not called, so the typed number is not
    // applied.
    connect(btnKeyCancel, &QPushButton::clicked, pnl, &QWidget::hide);
    return pnl;
}

// ---- Opening ----

bool TFRM_ACP_MENU_POP::openFor(TFRM_ACCEPT *page)
{
    // The sender fields are kept so that targetPage can find the page again on closing. Sell type
    // and store code must be set before proc_LoadStart, which builds the groups and goods for that
    // store.
    FI_SENDER_GUBUN = page->GI_GUBUN;
    FI_SENDER_TAG = page->Tag;
    goods.FS_SELL_TYPE = page->conditions()->isDelivery() ? QStringLiteral("0") : QStringLiteral("1");
    goods.FS_ST_CODE = page->CTE_ST_NO->text();
    FS_CU_ADULT_YN = page->customer()->adultVerifiedOn();
    proc_LoadStart();
    // proc_LoadStart has already reported the missing store and hidden the window. If the window
    // was still open for another page, that hide also released the other page's lock.
    if (goods.FI_STLIST_STCODE_IDX < 0)
        return false;
    // Must follow proc_LoadStart, which empties the cart's basket.
    cart.loadFrom(page->goods()->basket(), page->goods()->amount(GoodsAmount::Discount),
                  page->goods()->amount(GoodsAmount::Service));
    // Discount and fee are not part of the basket, so its changed signal cannot be relied on to
    // show them.
    proc_CalcSum();
    lockPage(page);
    show();
    raise();
    activateWindow();
    return true;
}

// Closes both overlays first, so that options or a half-typed number from the previous opening do
// not carry over to the next store.
void TFRM_ACP_MENU_POP::proc_SetClear()
{
    pnlKeyInput->hide();
    if (PNL_OPTION)
        PNL_OPTION->hide();
    goods.setClear();
}

void TFRM_ACP_MENU_POP::proc_LoadStart()
{
    proc_SetClear();
    cart.basket.clear();
    cart.focused = {};
    // On failure nothing is drawn. This function returns no result, so openFor tells the case by
    // the negative store index.
    if (!goods.setGroupStruct()) {
        showMessage(QStringLiteral("선택된 가맹점 정보를 찾지 못했습니다."));
        hide();
        return;
    }
    proc_SetGroup(1);
    proc_SetGoodsStruct();
}

// Each button's tooltip holds the value that groupClicked searches for, while the caption is only
// what the user reads. The page is indexed unchecked, so groupPage must return at least
// kPopGroupsPerPage entries, padded with empty ones.
void TFRM_ACP_MENU_POP::proc_SetGroup(int iGrpPageNo)
{
    const QVector<PopGroupButton> page = goods.groupPage(iGrpPageNo);
    for (int k = 0; k < kPopGroupsPerPage; ++k) {
        btnGrpPos[k]->setText(page[k].caption);
        btnGrpPos[k]->setToolTip(page[k].hint);
    }
    btnGrpPrev->setEnabled(goods.groupPrevEnabled(iGrpPageNo));
    btnGrpNext->setEnabled(goods.groupNextEnabled(iGrpPageNo));
}

// Search type 0 is the group search, for which the initial buttons return to \"전체\"; with type 1
// the checked initial stays. Either way the tiles start again at page 1.
void TFRM_ACP_MENU_POP::proc_SetGoodsStruct()
{
    if (goods.POP_MENU_GOODS.I_SEARCH_TYPE == 0)
        btnGoodsFilter[0]->setChecked(true);
    goods.setGoodsStruct();
    proc_SetGoods(1);
}

// goodsPage must likewise return an entry for each tile position, since unused tiles are cleared
// by showing an empty entry.
void TFRM_ACP_MENU_POP::proc_SetGoods(int iGoodsPageNo)
{
    const QVector<PopGoodsTile> tiles = goods.goodsPage(iGoodsPageNo);
    for (int j = 0; j < kPopTilesPerPage; ++j)
        GSL_GOODS[j]->show(tiles[j]);
    btnGoodsPrev->setEnabled(goods.goodsPrevEnabled(iGoodsPageNo));
    btnGoodsNext->setEnabled(goods.goodsNextEnabled(iGoodsPageNo));
}

// ---- Browsing ----

void TFRM_ACP_MENU_POP::groupClicked(int k)
{
    const QString hint = btnGrpPos[size_t(k)]->toolTip();
    goods.POP_MENU_GOODS.S_SEARCH_VALUE = hint;
    goods.POP_MENU_GOODS.I_SEARCH_TYPE = 0;
    // An empty hint marks a button without a group; the tiles then stay as they are.
    if (!hint.isEmpty())
        proc_SetGoodsStruct();
}

void TFRM_ACP_MENU_POP::initialClicked(int tag)
{
    btnGoodsFilter[size_t(qBound(0, tag, 8))]->setChecked(true);
    // The range replaces a group chosen before, because both use S_SEARCH_VALUE; type 1 says how
    // to read it. A group and an initial therefore cannot be combined.
    goods.POP_MENU_GOODS.S_SEARCH_VALUE = MenuPopGoods::initialRange(tag);
    goods.POP_MENU_GOODS.I_SEARCH_TYPE = 1;
    goods.setGoodsStruct();
    proc_SetGoods(1);
}

// Built afresh for each request, so store and customer data are those of the current opening. A
// sell type that is not a number counts as 1, take-out prices; a non-blank verification text
// counts as verified.
BasketGoodsSource TFRM_ACP_MENU_POP::goodsSource() const
{
    BasketGoodsSource src;
    src.store = goods.store();
    bool ok = false;
    const int kind = goods.FS_SELL_TYPE.toInt(&ok);
    src.priceKind = ok ? kind : 1;
    src.adultVerified = !FS_CU_ADULT_YN.trimmed().isEmpty();
    return src;
}

void TFRM_ACP_MENU_POP::proc_Add_Goods(int iType, const QString &sCode, const QString &sOp1, const QString &sOp2,
                                       const QString &sOp3, const QString &sOp4, const QString &sAdd)
{
    // addGoods hands back the refusal text, empty when there is nothing to tell. A successful
    // change is drawn by the basket's signal, not from here.
    const QString refusal = cart.addGoods(iType, goodsSource(), sCode, sOp1, sOp2, sOp3, sOp4, sAdd);
    if (!refusal.isEmpty())
        showMessage(refusal);
}

void TFRM_ACP_MENU_POP::proc_SPF_Click(QObject *sender)
{
    if (PNL_OPTION)
        PNL_OPTION->hide();
    const int tag = tagOf(sender);
    // The slot comes from the tag and the goods code from that tile's plus button, whichever part
    // was clicked.
    TFRM_GOODS_POP *tile = GSL_GOODS[size_t(MenuPopGoods::tileSlot(tag))];
    const QString code = tile->SB_PLUS->toolTip();
    if (code.isEmpty())
        return;
    switch (tag % 10) {
    case 0:
        // A shown plus button means the goods can be added directly; a hidden one sends the user
        // to the option panel. isHidden() reads the button's own flag, whereas isVisible() would
        // also be false while the window is off screen.
        if (!tile->SB_PLUS->isHidden()) {
            proc_Add_Goods(0, code, {}, {}, {}, {}, {});
        } else if (func_Load_Option(code) && PNL_OPTION) {
            PNL_OPTION->show();
            PNL_OPTION->raise();
        }
        break;
    case 1:
        proc_Add_Goods(0, code, {}, {}, {}, {}, {});
        break;
    // show() hands out just the endings 0, 1 and 2. The option codes are empty here, so this takes
    // a unit from the line without options; a line of the same goods with options has another key
    // and stays.
    case 2:
    case 3:
    case 4:
        proc_Add_Goods(1, code, {}, {}, {}, {}, {});
        break;
    default:
        break;
    }
}

bool TFRM_ACP_MENU_POP::func_Load_Option(const QString &sCode)
{
    const TST_LIST *st = goods.store();
    if (!st || !PNL_OPTION)
        return false;
    // SL_GOODS_NO and GOODS_LIST are parallel lists, so the position of the code in one selects
    // the goods in the other. The bound check covers a goods list shorter than the code list.
    const qsizetype i = st->SL_GOODS_NO.indexOf(sCode);
    if (i < 0 || i >= st->GOODS_LIST.size())
        return false;
    const TGOODS_LIST &g = st->GOODS_LIST.at(i);
    PNL_OPTION->load(g, func_GoodsPrice(goodsSource().priceKind, g));
    return true;
}

void TFRM_ACP_MENU_POP::proc_GUSE_Click(QObject *sender)
{
    auto *use = qobject_cast<QPushButton *>(sender);
    IntakeCalls *calls = intakeCalls();
    if (!use || !calls)
        return;
    TFRM_GOODS_POP *tile = GSL_GOODS[size_t(MenuPopGoods::tileSlot(tagOf(sender)))];
    const QString goodsNo = tile->SB_PLUS->toolTip();
    if (goodsNo.isEmpty())
        return;
    // The state to send is derived from the button's present caption, so that caption has to be
    // one useCaptionFor produces. An answer other than 1 to the question ends the action with
    // nothing sent.
    const SaleStateTarget target = saleStateTarget(use->text());
    if (calls->showMsg(saleStateQuestion(target), QStringLiteral("Q")) != 1)
        return;
    const auto showState = [use](const QString &state) {
        use->setText(MenuPopGoods::useCaptionFor(state));
        use->setProperty("skin", MenuPopGoods::useSkinFor(state));
        use->setStyleSheet(state == QStringLiteral("1") ? QStringLiteral("background: #d8f0d8;")
                                                        : QStringLiteral("color: white; background: #d04040;"));
    };
    // After an unknown outcome the button shows the state the server gives when read again; without that
    // read it stays as it was.
    const kv::Outcome o = sendGoodsSaleState(*calls, goods.FS_ST_CODE, goodsNo, target.state, [&] {
        if (const std::optional<QString> held = rereadGoodsSaleState(*calls, goods.FI_STLIST_STCODE_IDX, goodsNo))
            showState(*held);
    });
    // Only a completed request updates the button and the store list. The index is then checked
    // against ST_LIST as it stands after the question and the sending.
    if (!o.done())
        return;
    showState(target.state);
    // proc_Mod_Goods_Status: the store list follows; the goods list of the pages is read again at the next
    // build.
    if (goods.FI_STLIST_STCODE_IDX >= 0 && goods.FI_STLIST_STCODE_IDX < ST_LIST.size())
        applyGoodsSaleState(ST_LIST[goods.FI_STLIST_STCODE_IDX], goodsNo, target.state);
}

// ---- Basket ----

void TFRM_ACP_MENU_POP::showBasket()
{
    // clear() and setCurrentItem() both emit currentItemChanged. Without this flag
    // syncFocusFromTree would overwrite cart.focused during the rebuild and the user's selection
    // would be lost.
    m_filling = true;
    CTL_GOODS->clear();
    const QList<BasketLine> &lines = cart.basket.lines();
    // The focus is kept as an id and turned into a position in the new lines, so it follows its
    // line when lines before it disappear. If no item matches, the tree is left without a current
    // item.
    const BasketRef focus = cart.refOf(cart.focused);
    QTreeWidgetItem *current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        auto *item = new QTreeWidgetItem(CTL_GOODS);
        fillItem(item, lines[i], i, -1);
        if (focus == BasketRef{i, -1})
            current = item;
        for (int a = 0; a < lines[i].addOns.size(); ++a) {
            auto *child = new QTreeWidgetItem(item);
            fillItem(child, lines[i].addOns[a], i, a);
            if (focus == BasketRef{i, a})
                current = child;
        }
    }
    // Freshly created items start collapsed, which would hide the add-on lines.
    CTL_GOODS->expandAll();
    if (current)
        CTL_GOODS->setCurrentItem(current);
    m_filling = false;
}

void TFRM_ACP_MENU_POP::syncFocusFromTree()
{
    if (m_filling)
        return;
    QTreeWidgetItem *item = CTL_GOODS->currentItem();
    if (!item) {
        cart.focused = {};
        return;
    }
    const QPoint p = item->data(ColName, kLineRefRole).toPoint();
    // The position is exchanged for an id at once, because positions shift when a line is deleted
    // and ids are what the cart's focused actions work with.
    cart.focused = cart.idOf({p.x(), p.y()});
}

// Moves the selection by one screenful: a viewport 200 pixels high with rows of 20 gives ten
// steps. Add-on rows count as steps, and the walk stops at the first or last row.
void TFRM_ACP_MENU_POP::basketPage(int direction)
{
    if (CTL_GOODS->topLevelItemCount() == 0)
        return;
    if (!CTL_GOODS->currentItem())
        CTL_GOODS->setCurrentItem(CTL_GOODS->topLevelItem(0));
    // The lower bound of 1 avoids a division by zero when the item has no visible rectangle; the
    // one below guarantees at least one step.
    const int rowHeight = qMax(1, CTL_GOODS->visualItemRect(CTL_GOODS->currentItem()).height());
    const int perPage = qMax(1, CTL_GOODS->viewport()->height() / rowHeight);
    QTreeWidgetItem *item = CTL_GOODS->currentItem();
    for (int i = 0; i < perPage; ++i) {
        QTreeWidgetItem *next = direction < 0 ? CTL_GOODS->itemAbove(item) : CTL_GOODS->itemBelow(item);
        if (!next)
            break;
        item = next;
    }
    // This also moves cart.focused through syncFocusFromTree, so the quantity, price and delete
    // buttons act on the line reached.
    CTL_GOODS->setCurrentItem(item);
    CTL_GOODS->scrollToItem(item);
}

// The discount is held as a positive amount and subtracted: goods of 20,000, a discount of 1,000
// and a fee of 3,000 give 22,000.
void TFRM_ACP_MENU_POP::proc_CalcSum()
{
    const qint64 sum = cart.goodsSum();
    edtGoodsSum->setText(wonText(sum));
    edtDiscountAmt->setText(wonText(cart.discount));
    edtServiceAmt->setText(wonText(cart.service));
    edtTotalSum->setText(wonText(sum - cart.discount + cart.service));
}

// Shows the keypad as the cart has prepared it, so one of the cart's open functions must have run
// before.
void TFRM_ACP_MENU_POP::proc_SetKeyInput()
{
    if (PNL_OPTION)
        PNL_OPTION->hide();
    lbKeyTitle->setText(cart.keypad.title());
    edtKeyEditValue->setText(wonText(cart.keypad.value()));
    pnlKeyInput->raise();
    pnlKeyInput->show();
}

void TFRM_ACP_MENU_POP::keyClicked(const QString &key)
{
    cart.keypad.press(key);
    edtKeyEditValue->setText(wonText(cart.keypad.value()));
}

// Message and closing are independent, so an entry can be answered with a message while the keypad
// stays open. The sums are redrawn here because an entered discount or fee does not pass through
// the basket's signal.
void TFRM_ACP_MENU_POP::keyEnter()
{
    const PopKeypadOutcome outcome = cart.enterKeypad();
    if (!outcome.message.isEmpty())
        showMessage(outcome.message);
    if (outcome.close)
        pnlKeyInput->hide();
    proc_CalcSum();
}

bool TFRM_ACP_MENU_POP::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the discount or service-fee field opens the keypad as its "수정" button does.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == edtDiscountAmt) {
            cart.openDiscount();
            proc_SetKeyInput();
        } else if (watched == edtServiceAmt) {
            cart.openServiceFee();
            proc_SetKeyInput();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Write-back ----

TFRM_ACCEPT *TFRM_ACP_MENU_POP::targetPage() const
{
    // The page is looked up when needed from the kind and tag stored by openFor: kind 0 picks an
    // intake page by its tag, kind 1 the first modify page. When neither fits the result is null
    // and nothing is written back.
    if (FI_SENDER_GUBUN == 0 && FI_SENDER_TAG >= 0 && size_t(FI_SENDER_TAG) < FRM_ACP_LIST.size())
        return FRM_ACP_LIST[size_t(FI_SENDER_TAG)];
    if (FI_SENDER_GUBUN == 1)
        return FRM_MOD_LIST[0];
    return nullptr;
}

void TFRM_ACP_MENU_POP::cxButton5Click()
{
    // The cart is handed over before hide(), because hideEvent unlocks the page's basket; until
    // then the page cannot be changed by hand. hideEvent on its own writes nothing back.
    if (TFRM_ACCEPT *page = targetPage())
        page->goods()->takeMenuPopBasket(cart);
    hide();
}

// Opening the window for a second page while it still serves a first one releases the first, so at
// most one page is held locked.
void TFRM_ACP_MENU_POP::lockPage(TFRM_ACCEPT *page)
{
    if (m_lockedPage && m_lockedPage != page)
        m_lockedPage->goods()->setBasketLocked(false);
    m_lockedPage = page;
    page->goods()->setBasketLocked(true);
}

// Releases the lock here rather than in the close button's handler, so that the hide() in
// proc_LoadStart frees the page as well. Clearing the pointer keeps a later hide from touching
// that page again.
void TFRM_ACP_MENU_POP::hideEvent(QHideEvent *event)
{
    if (m_lockedPage)
        m_lockedPage->goods()->setBasketLocked(false);
    m_lockedPage = nullptr;
    QWidget::hideEvent(event);
}
