// The order popup menu PPM_LIST of the live, completed and store-order grids, and its status actions.
// The rules and the requests live in window-free classes (ordermenu.h, orderstatusactions.h); this file builds
// the menu, reads the focused row and binds the items.

#include "orders/actions/boardordermenu.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QMenu>
#include <QTableView>

namespace kv::orders {

using kv::orders::MenuItem;

namespace {

// One line of the menu table. The constructor turns each line into an action or separator, in
// table order.
struct ItemDef
{
    MenuItem item;
    const char *caption;
    // Becomes the action's data, and its meaning depends on the handler: for the plain status
    // items it is the status to change to, such as 2001.
    int tag;
    const char *hint;
};

// The menu's items in their order; a null caption is a separator.
const ItemDef kItems[] = {
    {MenuItem::NStatusTitle, "---- 상태변경 -----------", 0, ""},
    {MenuItem::NStatusOrderCheck, "접수확인", 0, ""},
    {MenuItem::NStatusReady, "배달요청변경", 2001, ""},
    {MenuItem::NStatusStart, "출발변경", 3003, ""},
    {MenuItem::NStatusStartCancel, "배달요청변경", 3004, ""},
    {MenuItem::NStatusWait, "대기변경", 1002, ""},
    {MenuItem::NStatusWaitFree, "대기해제", 1003, ""},
    {MenuItem::NStatusCancelDvryReady, "배차취소 -> 배달요청으로 변경", 3002, ""},
    {MenuItem::NStatusCancelWait, "배차취소 -> 대기상태로 변경", 0, "XXXXX"},
    {MenuItem::NOrdBundleOneCancel, "묶음배송 단건배차취소", 1, ""},
    {MenuItem::NOrdBundleAllCancel, "묶음배송 전체배차취소", 2, ""},
    {MenuItem::NOrdBundleOneCancelWait, "배차취소 -> 대기상태로 변경", 0, "XXXXX"},
    {MenuItem::NStatusComplete, "완료변경", 4001, ""},
    {MenuItem::NStatusCancel, "취소변경", 4002, ""},
    {MenuItem::NStatusCancelNAcc, "취소+정산취소", 4002, ""},
    {MenuItem::NOrderCopy1001, "주문복사(접수)", 1, ""},
    {MenuItem::NOrderCopy2001, "주문복사(요청)", 2, ""},
    {MenuItem::Count, nullptr, 0, ""},
    {MenuItem::NEtcTitle, "---- 기타업무 -----------", 0, ""},
    {MenuItem::NEtcDvry, "지정배차/추천배차", 0, ""},
    {MenuItem::NEtcDvryAnother, "타배송원배차", 0, ""},
    {MenuItem::NEtcDvryShow, "배송원관제", 0, ""},
    {MenuItem::NEtcDvryRSTR, "배송원배차제한", 0, ""},
    {MenuItem::nOrdBundle, "묶음배송", 0, ""},
    {MenuItem::Count, nullptr, 0, ""},
    {MenuItem::NEtcStMsg, "발주가맹점에 메세지 전송", 0, ""},
    {MenuItem::NEtcWkBrMsg, "배송원 소속총판에 메세지 전송", 0, ""},
    {MenuItem::NEtcWkStMsg, "배송원 소속가맹점에 메세지 전송", 0, ""},
    {MenuItem::NEtcDvryMsg, "배송원에 메세지 전송", 0, ""},
    {MenuItem::NEtcSubSenderTelMsg, "제휴본사/총판으로 전화주세요.", 4, ""},
    {MenuItem::NEtcSubOrdStTelMsg, "발주가맹점으로 전화주세요.", 5, ""},
    {MenuItem::NCardAppr, "카드전표", 0, ""},
};

// Copies the fields the menu rules need out of one model row, so that the rules work on plain
// texts without a grid. The row has to be one of this model itself, not of a proxy above it.
kv::orders::OrderMenuRow deliveryRow(const kv::orders::DeliveryOrderModel &model, int row)
{
    using kv::orders::ColId;
    // A column the model does not have gives an empty text instead of an invalid index. Values are
    // read in their edit form unless another role is asked for.
    const auto v = [&](ColId id, int role = Qt::EditRole) {
        const int col = model.columnOf(id);
        return col < 0 ? QString() : model.data(model.index(row, col), role).toString();
    };
    kv::orders::OrderMenuRow r;
    r.takeoutYn = v(ColId::TAKEOUT_YN);
    r.status = v(ColId::STATUS_CD);
    r.ordNo = v(ColId::ORD_NO);
    r.readyTime = v(ColId::READY_TIME2);
    r.ordStCode = v(ColId::ORD_ST_CODE);
    r.cthWkCode = v(ColId::CTH_WK_CODE);
    r.cthStCode = v(ColId::CTH_ST_CODE);
    r.cthBrCode = v(ColId::CTH_BR_CODE);
    r.ordStTel = v(ColId::ORD_ST_TEL);
    r.grpNo = v(ColId::ORD_GRP_NO);
    r.endDate = v(ColId::END_DATE2);
    r.arrTime = v(ColId::ARR_TIME);
    r.ordPathCd = v(ColId::ORD_PATH_CD);
    r.manualGrpYn = v(ColId::MANUAL_GRP_YN);
    r.shareGroup = v(ColId::SHARE_GROUP);
    r.ordHdCode = v(ColId::ORD_HD_CODE);
    r.brCode = v(ColId::BR_CODE);
    r.dvryTypeCd = v(ColId::DRVY_TYPE_CD);
    r.readyChangeDate = v(ColId::READY_CHANGE_DATE2);
    r.lockTimeSec = v(ColId::DVRY_LOCK_TIME);
    // The one field read as displayed, so the rules get the payment type's shown text rather than
    // its edit value.
    r.payType = v(ColId::MAINPAY_TYPE_CD, Qt::DisplayRole);
    r.cancelAjAble = v(ColId::CANCEL_AJ_ABLE);
    r.orgOrdNo = v(ColId::ORG_ORD_NO);
    return r;
}

} // namespace

// Builds the whole menu once, with every item hidden; opening it later only changes visibility.
// Then the services, the status actions and the order actions are made in that order, since each
// is given something from the ones before.
BoardOrderMenu::BoardOrderMenu(const OrderMenuBoard &board) : QObject(board.window), m_board(board)
{
    setObjectName(QStringLiteral("boardOrderMenu"));
    // Has to run before the loop, which takes the two cancel submenus it sets up and hangs them
    // into the menu.
    createCancelMenus();
    PPM_LIST = new QMenu(m_board.window);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    // Indexed by the number of the MenuItem, not by position in the menu. Separators leave no
    // entry, so readers of the list test for null.
    m_popupActions.fill(nullptr, kv::orders::kMenuItemCount);
    for (const ItemDef &d : kItems) {
        if (!d.caption) {
            PPM_LIST->addSeparator();
            continue;
        }
        const QString name = kv::orders::menuItemName(d.item);
        QAction *a = nullptr;
        if (d.item == MenuItem::NStatusCancel || d.item == MenuItem::NStatusCancelNAcc) {
            QMenu *sub = d.item == MenuItem::NStatusCancel ? NStatusCancel : NStatusCancelNAcc;
            sub->setTitle(QString::fromUtf8(d.caption));
            // addMenu returns the action that stands for the submenu, so a submenu is named,
            // hidden and shown through m_popupActions just like a plain item.
            a = PPM_LIST->addMenu(sub);
        } else if (d.item == MenuItem::NEtcStMsg || d.item == MenuItem::NEtcWkBrMsg ||
                   d.item == MenuItem::NEtcWkStMsg || d.item == MenuItem::NEtcDvryMsg) {
            auto *sub = new QMenu(QString::fromUtf8(d.caption), m_board.window);
            sub->setObjectName(name + QStringLiteral("_menu"));
            m_messageMenus.insert(int(d.item), sub);
            a = PPM_LIST->addMenu(sub);
        } else if (d.item == MenuItem::NEtcSubSenderTelMsg || d.item == MenuItem::NEtcSubOrdStTelMsg) {
            // Items of the rider's message submenu, placed there with its other items.
            a = new QAction(QString::fromUtf8(d.caption), PPM_LIST);
        } else {
            a = PPM_LIST->addAction(QString::fromUtf8(d.caption));
        }
        a->setObjectName(name);
        a->setData(d.tag);
        a->setToolTip(QString::fromLatin1(d.hint));
        // The group number the status handlers pass on; 0 unless something sets another value on
        // the action.
        a->setProperty("GroupIndex", 0);
        // Stays hidden until a rule evaluation has filled popupState.visible for the focused row.
        a->setVisible(false);
        m_popupActions[int(d.item)] = a;
        // Every item is wired here; the compiler's switch warning catches an item added without its action.
        switch (d.item) {
        case MenuItem::NStatusTitle:
        case MenuItem::NEtcTitle:
            a->setEnabled(false);
            break;
        case MenuItem::NStatusReady:
        case MenuItem::NStatusStart:
        case MenuItem::NStatusStartCancel:
        case MenuItem::NStatusWait:
        case MenuItem::NStatusWaitFree:
        case MenuItem::NStatusCancelDvryReady:
        case MenuItem::NStatusComplete:
            // These items share one handler and differ only in their action's data, which is why
            // the action itself is passed along.
            connect(a, &QAction::triggered, this, [this, a] { NStatusCancelDvryReadyClick(a); });
            break;
        case MenuItem::NStatusCancelWait:
            connect(a, &QAction::triggered, this, [this, a] { NStatusCancelWaitClick(a); });
            break;
        case MenuItem::NStatusOrderCheck:
            connect(a, &QAction::triggered, this, [this] { NStatusOrderCheckClick(); });
            break;
        case MenuItem::nOrdBundle:
            connect(a, &QAction::triggered, this, [this] { nOrdBundleClick(); });
            break;
        case MenuItem::NEtcDvry:
        case MenuItem::NEtcDvryAnother:
            connect(a, &QAction::triggered, this, [this] { NEtcDvryClick(); });
            break;
        case MenuItem::NEtcDvryRSTR:
            connect(a, &QAction::triggered, this, [this] { NEtcDvryRSTRClick(); });
            break;
        case MenuItem::NOrderCopy1001:
        case MenuItem::NOrderCopy2001:
            connect(a, &QAction::triggered, this, [this, a] { NOrderCopy2001Click(a); });
            break;
        case MenuItem::NOrdBundleOneCancel:
        case MenuItem::NOrdBundleAllCancel:
            connect(a, &QAction::triggered, this, [this, a] { NOrdBundleAllCancelClick(a); });
            break;
        case MenuItem::NOrdBundleOneCancelWait:
            connect(a, &QAction::triggered, this, [this, a] { NOrdBundleOneCancelWaitClick(a); });
            break;
        case MenuItem::NEtcDvryShow:
            connect(a, &QAction::triggered, this, [this] { NEtcDvryShowClick(); });
            break;
        case MenuItem::NCardAppr:
            connect(a, &QAction::triggered, this, [this] { NCardApprClick(); });
            break;
        case MenuItem::NEtcSubSenderTelMsg:
        case MenuItem::NEtcSubOrdStTelMsg:
            connect(a, &QAction::triggered, this, [this, a] { NMsgTitleSendClick(a); });
            break;
        case MenuItem::NStatusCancel:
        case MenuItem::NStatusCancelNAcc:
            break; // submenus: their reasons are the actions (boardordermenu_cancel.cpp)
        case MenuItem::NEtcStMsg:
        case MenuItem::NEtcWkBrMsg:
        case MenuItem::NEtcWkStMsg:
        case MenuItem::NEtcDvryMsg:
            break; // submenus: filled with message titles (boardordermenu_messages.cpp)
        case MenuItem::Count:
            break;
        }
    }

    // Each reload tells the status actions when it has come back (read or failed), which ends the hold of
    // an order whose change had no reply; a reload that cannot start ends it at once.
    m_statusServices = std::make_unique<kv::orders::ChannelStatusServices>([this](kv::orders::StatusTab tab) {
        using kv::orders::StatusTab;
        // Refers to m_statusActions, which is made only after the services that hold this
        // callback, hence the null test when a reload ends.
        const auto ended = [this, tab] {
            if (m_statusActions)
                m_statusActions->rereadEnded(tab);
        };
        // Asked for anew at each reload and not kept, so the loader is the one in use at that
        // time; it may be null.
        DeliveryLoads *loads = m_board.loads ? m_board.loads() : nullptr;
        using kv::orders::SameDayLoads;
        SameDayLoads *sameDay = m_board.sameDay ? &m_board.sameDay->loads : nullptr;
        const QString searchType = tab == StatusTab::SameDay ? SameDayLoads::searchType() : QString();
        if (tab == StatusTab::Live && loads) {
            loads->rereadLive(this, ended);
        } else if (tab == StatusTab::Completed && loads) {
            loads->rereadCompleted(this, ended);
        } else if (tab == StatusTab::Store && sameDay) {
            sameDay->rereadStore(this, ended);
        } else if (tab == StatusTab::SameDay && sameDay) {
            sameDay->rereadSameDay(searchType, this, ended);
        } else {
            // Reached when the tab's loader is missing.
            ended();
        }
    });
    m_statusActions = std::make_unique<kv::orders::OrderStatusActions>(*m_statusServices);
    m_orderActions = std::make_unique<kv::orders::OrderActions>(*m_statusServices);
    // The order actions get a pointer to the holds owned by m_statusActions, so both work on the
    // same held orders. Replacing m_statusActions alone would leave that pointer dangling.
    m_orderActions->setHolds(&m_statusActions->holds());
    createMessageMenus();
}

BoardOrderMenu::~BoardOrderMenu() = default;

void BoardOrderMenu::nOrdBundleClick()
{
    if (!kv::callService(openBundleWindow, "board.openBundleWindow"))
        func_ShowMsg(QStringLiteral("묶음배송 창을 열 수 없습니다."), QStringLiteral("I"));
}

// Gives null for a number outside the list and for an item that has no action, so callers have to
// test the result.
QAction *BoardOrderMenu::popupAction(MenuItem item) const
{
    const int i = int(item);
    return i >= 0 && i < m_popupActions.size() ? m_popupActions.at(i) : nullptr;
}

// Finds the order under the grid's focus. The index is first taken down to the base model, since
// sorting or filtering proxies number their rows differently; the type of that model then decides
// how the row is read. No grid, no focused row or another kind of model gives nothing.
std::optional<kv::orders::OrderMenuRow> BoardOrderMenu::focusedMenuRow(QTableView *grid) const
{
    if (!grid)
        return std::nullopt;
    const QModelIndex src = kv::grid::baseIndex(grid->currentIndex());
    if (!src.isValid())
        return std::nullopt;
    if (const auto *model = qobject_cast<const kv::orders::DeliveryOrderModel *>(src.model()))
        return deliveryRow(*model, src.row());
    if (const auto *model = qobject_cast<const kv::TextRowModel *>(src.model())) {
        // Store-order rows supply only status, order number and store code; the other fields keep
        // their defaults.
        kv::orders::OrderMenuRow r;
        r.status = model->cell(src.row(), QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD")).toString();
        r.ordNo = model->cell(src.row(), QStringLiteral("CTV_TAKEOUT_ORD_NO")).toString();
        r.ordStCode = model->cell(src.row(), QStringLiteral("CTV_TAKEOUT_ORD_ST_CODE")).toString();
        return r;
    }
    return std::nullopt;
}

// Prepares the menu for the live or the store-order tab, whichever is in front, and tells whether
// it should open. The rules fill popupState with the visible items and the fields of the order,
// and the status handlers later work from those fields, not from the grid.
bool BoardOrderMenu::func_GetOrderPopupSet()
{
    QWidget *tab = m_board.tabs.cxPageControl1->currentWidget();
    if (tab != m_board.tabs.tbOrdNow && tab != m_board.tabs.tbA2Ord) {
        // On any other tab the menu does not open, and the item visibility is left as it was.
        popupState.fields.selectBm = QStringLiteral("0");
        return false;
    }
    m_menuTab = tab == m_board.tabs.tbOrdNow ? kv::orders::StatusTab::Live : kv::orders::StatusTab::Store;
    // The rules get a null pointer when no order is focused. The row lives only in this call, and
    // what is needed later is held in popupState.
    const auto row = focusedMenuRow(tab == m_board.tabs.tbOrdNow ? m_board.grids.CTV_MAIN : m_board.grids.CTV_TAKEOUT);
    const bool open = tab == m_board.tabs.tbOrdNow
                          ? kv::orders::evaluateLiveMenu(popupState, row ? &*row : nullptr,
                                                         kv::orders::sessionMenuContext(kv::wallNow()))
                          : kv::orders::evaluateStoreMenu(popupState, row ? &*row : nullptr);
    // popupState.visible is numbered by MenuItem just like m_popupActions, so one index serves
    // both.
    for (int i = 0; i < m_popupActions.size(); ++i)
        if (m_popupActions.at(i))
            m_popupActions.at(i)->setVisible(popupState.visible[i]);
    return open;
}

// The same preparation for the completed grid. The front tab is not checked here, as
// openOrderPopup has already chosen by grid.
bool BoardOrderMenu::func_GetOrderPopupSet_Comp()
{
    m_menuTab = kv::orders::StatusTab::Completed;
    const auto row = focusedMenuRow(m_board.grids.CTV_MAIN_COMP);
    const bool open = kv::orders::evaluateCompletedMenu(popupState, row ? &*row : nullptr,
                                                        kv::orders::sessionMenuContext(kv::wallNow()));
    for (int i = 0; i < m_popupActions.size(); ++i)
        if (m_popupActions.at(i))
            m_popupActions.at(i)->setVisible(popupState.visible[i]);
    return open;
}

// Only the completed grid is told apart by the argument; for another grid the front tab decides
// which row is read. popup() returns at once, so true means that the menu was shown, not that an
// item was chosen.
bool BoardOrderMenu::openOrderPopup(QTableView *grid, const QPoint &globalPos)
{
    const bool open = grid == m_board.grids.CTV_MAIN_COMP ? func_GetOrderPopupSet_Comp() : func_GetOrderPopupSet();
    if (open)
        PPM_LIST->popup(globalPos);
    return open;
}

void BoardOrderMenu::proc_OrderChangeStatus(const QString &sChgStatus, const QString &sCancelCD, int pGroupNo)
{
    // The tab the menu was opened on: a load may bring another tab to the front while the menu is up.
    const QString type = USER_INFO.USER_TYPE_CD;
    // Set before each change, so the request carries the user logged in now; of the user type only
    // the first character is passed.
    m_statusActions->setUser(USER_INFO.ID, type.left(1));
    m_statusActions->changeStatus(popupState.fields, m_menuTab, sChgStatus, sCancelCD, pGroupNo);
}

void BoardOrderMenu::NStatusCancelDvryReadyClick(QAction *sender)
{
    if (!sender)
        return;
    proc_OrderChangeStatus(QString::number(sender->data().toInt()), sender->toolTip(),
                           sender->property("GroupIndex").toInt());
}

// Looks an order up again by its number, because a reload may have moved it to another row, and
// runs the live rules on its present state. This overwrites popupState. Nothing is returned when
// the order has left the live list or the rules would no longer open a menu for it.
std::optional<kv::orders::PopupFields> BoardOrderMenu::reevaluateLiveOrder(const QString &ordNo)
{
    const int row = m_board.liveModel ? m_board.liveModel->rowOf(ordNo) : -1;
    if (row < 0)
        return std::nullopt;
    const kv::orders::OrderMenuRow r = deliveryRow(*m_board.liveModel, row);
    if (!kv::orders::evaluateLiveMenu(popupState, &r, kv::orders::sessionMenuContext(kv::wallNow())))
        return std::nullopt;
    return popupState.fields;
}

// Runs in two steps, cancelling the dispatch and then putting the order on hold. The callback
// supplies the order's fresh fields by number, as those from the menu's opening describe it before
// the cancellation.
void BoardOrderMenu::NStatusCancelWaitClick(QAction *sender)
{
    const QString type = USER_INFO.USER_TYPE_CD;
    m_statusActions->setUser(USER_INFO.ID, type.left(1));
    // Keeps the live grid from painting the state between the two steps. Every way out of this
    // method has to switch updates on again, or the grid stays frozen.
    m_board.grids.CTV_MAIN->setUpdatesEnabled(false);
    m_statusActions->cancelDispatchThenHold(popupState.fields, sender ? sender->property("GroupIndex").toInt() : 0,
                                            [this](const QString &ordNo) { return reevaluateLiveOrder(ordNo); });
    m_board.grids.CTV_MAIN->setUpdatesEnabled(true);
}

} // namespace kv::orders
