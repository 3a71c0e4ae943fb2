// The rider-choice window and the routines that open it.

#include "orders/actions/frm_ord_work.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

// riderChoiceWindow sets this on first use and the destructor clears it, so a window destroyed
// along with its parent is simply built again on the next call.
TFRM_ORD_WORK *FRM_ORD_WORK = nullptr;

namespace {

constexpr int kRowHeight = 30;

// Indexed by column number for the header texts and for the captions painted on the buttons, so
// the order must match the Column enum.
const char *const kCaptions[TFRM_ORD_WORK::ColumnCount] = {
    "배송원명", "접속",     "총판명",       "연락처",       "운행(배차+출발)", "지정배차", "기사코드",
    "상태",     "접속상태", "소속총판코드", "운행대기상태", "-없는핸드폰번호", "추천배차",
};

// The rider grid's cells as the window draws them: the connected icon in "접속", the two button columns
// as push buttons whose click runs the window's handler for that row.
class RiderGridDelegate : public QStyledItemDelegate
{
public:
    RiderGridDelegate(QObject *parent, std::function<void(const QModelIndex &)> pressed)
        : QStyledItemDelegate(parent), m_pressed(std::move(pressed))
    {
    }

    // Shared by paint and editorEvent, so the cells drawn as buttons are the ones that react as
    // buttons.
    static bool isButton(int column)
    {
        return column == TFRM_ORD_WORK::CDV_SELECT_BAECHA || column == TFRM_ORD_WORK::CDV_RECOM_BAECHA;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (isButton(index.column())) {
            QStyleOptionButton button;
            button.rect = option.rect.adjusted(2, 2, -2, -2);
            button.text = QString::fromUtf8(kCaptions[index.column()]);
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            // The button is just a picture, with no widget behind it; the pressed look comes from
            // the cell that editorEvent remembered.
            if (m_down == index)
                button.state |= QStyle::State_Sunken;
            QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
            return;
        }
        if (index.column() == TFRM_ORD_WORK::CDV_CONNECT_VIEW) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // The text is dropped but the item is still drawn, which keeps background and
            // selection. The "Y" stays in the model and decides on the icon below.
            opt.text.clear();
            QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
            if (index.data().toString() == QLatin1String("Y")) {
                const QIcon icon = style->standardIcon(QStyle::SP_DialogApplyButton);
                // The icon is a square, 8 pixels smaller than the shorter side of the cell: a cell
                // 60 wide and 30 high gives 22.
                const int side = qMin(option.rect.height(), option.rect.width()) - 8;
                const QRect r(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
                icon.paint(painter, r);
            }
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!isButton(index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (event->type() == QEvent::MouseButtonPress) {
            // Kept as a persistent index, which follows its row when rows move and turns invalid
            // when the row is removed. A list reloaded between press and release therefore cannot
            // run the handler for another rider.
            m_down = index;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // A click counts only if press and release hit the same cell. The remembered cell is
            // cleared before the handler runs, since the handler may close the window.
            const bool same = m_down == index;
            m_down = QPersistentModelIndex();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (same && option.rect.contains(mouse->position().toPoint()) && m_pressed)
                m_pressed(index);
            return true;
        }
        // Other events, a double-click event included, set no pressed cell, so a release that
        // follows one finds no match and does not run the handler again.
        return false;
    }

private:
    std::function<void(const QModelIndex &)> m_pressed;
    QPersistentModelIndex m_down;
};

} // namespace

// Builds the widgets without loading riders; proc_ShowForCaller does that for each opening.
// m_choice is constructed from *m_services, so m_services has to be declared before it in the
// class, as the declaration order decides the order of construction.
TFRM_ORD_WORK::TFRM_ORD_WORK(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_services(std::make_unique<kv::orders::ChannelRiderChoiceServices>()), m_choice(*m_services)
{
    setObjectName(QStringLiteral("FRM_ORD_WORK"));
    setWindowTitle(QStringLiteral("배송원 관제"));
    resize(640, 520);

    auto *main = new QVBoxLayout(this);
    lbTitle = new QLabel(QStringLiteral("배송원 배차"), this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    main->addWidget(lbTitle);

    auto *searchRow = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("배송원명/단말기번호"), this);
    CTE_DVLY_SEARCH = new QLineEdit(this);
    CTE_DVLY_SEARCH->setObjectName(QStringLiteral("CTE_DVLY_SEARCH"));
    CTE_DVLY_SEARCH->setPlaceholderText(QStringLiteral("발주가맹점명"));
    btnDvrySearch = new QPushButton(QStringLiteral("새로고침"), this);
    btnDvrySearch->setObjectName(QStringLiteral("btnDvrySearch"));
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(CTE_DVLY_SEARCH, 1);
    searchRow->addWidget(btnDvrySearch);
    main->addLayout(searchRow);

    // These hidden edits carry the values of a single order from openRiderChoiceSingle to the
    // recommendation button, which reads them back as text.
    const auto hiddenEdit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->hide();
        return e;
    };
    edtPrice = hiddenEdit("edtPrice");
    edtDistance = hiddenEdit("edtDistance");
    edtSaddr = hiddenEdit("edtSaddr");
    edtEaddr = hiddenEdit("edtEaddr");
    edtOrdNo = hiddenEdit("edtOrdNo");

    // FormCreate: the grid, its filter and its buttons.
    m_riders = new QStandardItemModel(0, ColumnCount, this);
    for (int c = 0; c < ColumnCount; ++c)
        m_riders->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kCaptions[c]));
    // The view shows the filter and not m_riders, so a view row is not a row number of m_riders
    // while riders are filtered out.
    m_filter = new kv::WkListFilter(this);
    m_filter->setSourceModel(m_riders);
    CTV_DVRY_VIEW = new QTableView(this);
    CTV_DVRY_VIEW->setObjectName(QStringLiteral("CTV_DVRY_VIEW"));
    CTV_DVRY_VIEW->setModel(m_filter);
    CTV_DVRY_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_DVRY_VIEW->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_DVRY_VIEW->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_DVRY_VIEW->verticalHeader()->hide();
    CTV_DVRY_VIEW->verticalHeader()->setDefaultSectionSize(kRowHeight);
    CTV_DVRY_VIEW->horizontalHeader()->setFixedHeight(kRowHeight);
    CTV_DVRY_VIEW->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CTV_DVRY_VIEW->horizontalHeader()->setSectionsMovable(false);
    // The clicked cell is made current first because both handlers take the rider from the current
    // row.
    CTV_DVRY_VIEW->setItemDelegate(new RiderGridDelegate(CTV_DVRY_VIEW, [this](const QModelIndex &index) {
        CTV_DVRY_VIEW->setCurrentIndex(index);
        if (index.column() == CDV_SELECT_BAECHA)
            CTV_DVRY_VIEWColumn5PropertiesButtonClick();
        else
            CDV_RECOM_BAECHAPropertiesButtonClick();
    }));
    // Hidden, but still needed: the filter reads status, wait state, branch and number from these
    // columns, and riderCodeAt the rider code.
    for (int c : {CDV_WK_CODE, CDV_DATA_STATUS, CDV_WK_CONNECT, CDV_BR_CODE, CDV_WORKWAIT, CDV_WK_ORGTEL})
        CTV_DVRY_VIEW->setColumnHidden(c, true);
    main->addWidget(CTV_DVRY_VIEW, 1);
    FFirstWkList = false;

    connect(CTE_DVLY_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ORD_WORK::CTE_DVLY_SEARCHKeyPress);
    connect(btnDvrySearch, &QPushButton::clicked, this, &TFRM_ORD_WORK::btnDvrySearchClick);
}

TFRM_ORD_WORK::~TFRM_ORD_WORK()
{
    // The check leaves the global alone if it points to another window.
    if (FRM_ORD_WORK == this)
        FRM_ORD_WORK = nullptr;
}

QString TFRM_ORD_WORK::riderCodeAt(int viewRow) const
{
    // A negative argument stands for the current row. With no current row the index gives -1 as
    // well, and the result is an empty code.
    const int row = viewRow >= 0 ? viewRow : CTV_DVRY_VIEW->currentIndex().row();
    if (row < 0 || row >= m_filter->rowCount())
        return {};
    return m_filter->index(row, CDV_WK_CODE).data().toString();
}

bool TFRM_ORD_WORK::proc_FillRiders()
{
    // Old rows go before the load, so riders from the previous load do not linger if it fails.
    m_riders->setRowCount(0);
    if (!proc_LoadWorker(m_riders))
        return false;
    m_riders->setColumnCount(ColumnCount);
    for (int r = 0; r < m_riders->rowCount(); ++r) {
        if (QStandardItem *count = m_riders->item(r, CDV_BAECHA_START_CNT))
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The delegate takes the button caption from kCaptions, so the item itself stays empty.
        m_riders->setItem(r, CDV_RECOM_BAECHA, new QStandardItem);
    }
    return true;
}

void TFRM_ORD_WORK::applyRiderFilter(const QString &search)
{
    proc_SetWkListFilter(m_filter, CDV_DATA_STATUS, CDV_WORKWAIT, CDV_BR_CODE, CDV_WK_NAME, CDV_WK_ORGTEL, search);
}

// The common last step of the three openRiderChoice functions. It returns false, without calling
// show, when the load fails or brings no rider; the empty list also gets a message. Callers must
// set the choice fields first, because showing the window already consults m_choice.
bool TFRM_ORD_WORK::proc_ShowForCaller()
{
    if (!proc_FillRiders())
        return false;
    if (m_riders->rowCount() == 0) {
        func_ShowMsg(LAN_NO_RIDER, QStringLiteral("I"));
        return false;
    }
    // The window is reused, so a search left from the last opening would otherwise hide riders.
    CTE_DVLY_SEARCH->clear();
    applyRiderFilter(QString());
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // Puts the window's centre on the owner's. With the owner centred at (500, 400) and a size
        // of 640 by 520, rect().center() is (319, 259) and the window moves to (181, 141).
        move(area.center() - rect().center());
    }
    show();
    raise();
    return true;
}

void TFRM_ORD_WORK::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRM_ORD_WORK::FormShow()
{
    // Asked again on each show event, since the reused window may now hold a different choice.
    CTV_DVRY_VIEW->setColumnHidden(CDV_RECOM_BAECHA, !m_choice.recommendOffered());
}

void TFRM_ORD_WORK::CTE_DVLY_SEARCHKeyPress()
{
    applyRiderFilter(CTE_DVLY_SEARCH->text().trimmed());
}

void TFRM_ORD_WORK::btnDvrySearchClick()
{
    // The search text stays in force after a refresh; if the load fails, the filter is left as it
    // was.
    if (proc_FillRiders())
        applyRiderFilter(CTE_DVLY_SEARCH->text().trimmed());
}

void TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5PropertiesButtonClick()
{
    // Exceptions are caught and logged here because Qt does not support letting them pass from a
    // handler into its event loop.
    try {
        if (!CTV_DVRY_VIEW->currentIndex().isValid())
            return;
        const QString rider = riderCodeAt();
        // The checked orders are fetched at the press, not at opening, so checks changed while the
        // window was open count. With Tag 1 the list stays empty and the order comes from the
        // choice's own fields.
        const QList<kv::orders::CheckedOrder> checked =
            m_choice.Tag == 2 && checkedOrders ? checkedOrders() : QList<kv::orders::CheckedOrder>();
        // Success closes the window for Tag 1, the single order. With Tag 2 it stays open after a
        // success, while an unknown outcome closes it in both cases.
        const auto outcome = m_choice.assign(rider, kv::orders::sessionAssignUser(), checked);
        // After a lost reply the window closes too: the board is read again, and the next assignment starts
        // from the order as the server holds it.
        if ((outcome == kv::orders::ChoiceOutcome::Success && m_choice.Tag == 1) ||
            outcome == kv::orders::ChoiceOutcome::Unknown)
            close();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("CTV_DVRY_VIEWColumn5PropertiesButtonClick Exception Err ") +
                      QString::fromUtf8(e.what()));
    } catch (...) {
        proc_WriteLog(QStringLiteral("CTV_DVRY_VIEWColumn5PropertiesButtonClick Exception Err"));
    }
}

void TFRM_ORD_WORK::CDV_RECOM_BAECHAPropertiesButtonClick()
{
    if (!CTV_DVRY_VIEW->currentIndex().isValid())
        return;
    try {
        // The order values come from the hidden edits, the rider from the row whose button was
        // pressed.
        const kv::orders::RecommendInputs in{edtPrice->text(), edtDistance->text(), edtSaddr->text(), edtEaddr->text(),
                                             edtOrdNo->text()};
        // An unknown outcome closes the window as a sent one does: the rider may have the recommendation,
        // and a second press would send it again.
        const auto outcome = m_choice.recommend(in, riderCodeAt());
        if (outcome == kv::orders::ChoiceOutcome::Success || outcome == kv::orders::ChoiceOutcome::Unknown)
            close();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("MG00_03_V01 Exception Err ") + QString::fromUtf8(e.what()));
    }
}

namespace kv::orders {

namespace {

// A checked branch, then the window (made on first use); null when the caller must stop.
TFRM_ORD_WORK *riderChoiceWindow(QWidget *owner)
{
    // Tested before the window is created, so a call without a checked branch ends with the
    // message alone.
    if (gi_SelBrCount < 1) {
        func_ShowMsg(kNoBranchChecked, QStringLiteral("I"));
        return nullptr;
    }
    // The first caller's top-level window becomes the parent and remains so. Later calls reuse the
    // window even with another owner, and it is still centred on that first one.
    if (!FRM_ORD_WORK)
        FRM_ORD_WORK = new TFRM_ORD_WORK(owner ? owner->window() : nullptr);
    return FRM_ORD_WORK;
}

} // namespace

// Prepares the reused window for one order and shows it. The assignment uses order.ordNo and
// order.status, whereas the recommendation uses the texts of order.focused, so both sets must be
// filled.
bool openRiderChoiceSingle(QWidget *owner, const SingleOrderChoice &order)
{
    TFRM_ORD_WORK *w = riderChoiceWindow(owner);
    if (!w)
        return false;
    w->choice().Tag = 1;
    w->edtPrice->setText(order.focused.price);
    w->edtDistance->setText(order.focused.distance);
    w->edtSaddr->setText(order.focused.startName);
    w->edtEaddr->setText(order.focused.destination);
    w->edtOrdNo->setText(order.focused.ordNo);
    // Cleared because openRiderChoiceSameDay leaves "1009" here, and the choice object lives as
    // long as the window.
    w->choice().sOrdTypeCD.clear();
    w->choice().FORDER_NO = order.ordNo;
    w->choice().FORDER_STATUS_CD = order.status;
    // Drops the callback of an earlier openRiderChoiceChecked, along with whatever it captured.
    w->checkedOrders = nullptr;
    return w->proc_ShowForCaller();
}

bool openRiderChoiceSameDay(QWidget *owner, const QString &ordNo, const QString &status)
{
    TFRM_ORD_WORK *w = riderChoiceWindow(owner);
    if (!w)
        return false;
    w->choice().Tag = 1;
    // This is the one entry that sets an order type; the other two clear it.
    w->choice().sOrdTypeCD = QStringLiteral("1009");
    w->choice().FORDER_NO = ordNo;
    w->choice().FORDER_STATUS_CD = status;
    w->checkedOrders = nullptr;
    return w->proc_ShowForCaller();
}

bool openRiderChoiceChecked(QWidget *owner, std::function<QList<CheckedOrder>()> checked)
{
    // The callback runs here just to see whether anything is checked, and its result is thrown
    // away. The assign button calls it again for the list it uses, so it must stay callable while
    // the window is open.
    if (!checked || checked().isEmpty()) {
        func_ShowMsg(kNoCheckedOrders, QStringLiteral("I"));
        return false;
    }
    TFRM_ORD_WORK *w = riderChoiceWindow(owner);
    if (!w)
        return false;
    w->choice().Tag = 2;
    w->choice().sOrdTypeCD.clear();
    // The single-order fields are emptied so that an order from an earlier opening does not remain
    // beside the checked list.
    w->choice().FORDER_NO.clear();
    w->choice().FORDER_STATUS_CD.clear();
    w->checkedOrders = std::move(checked);
    return w->proc_ShowForCaller();
}

} // namespace kv::orders
