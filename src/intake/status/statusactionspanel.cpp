// The status actions of the modify page: the buttons of the status groups and of the same-day panel, the
// cancel-reason popup, the designated-dispatch tab with its rider grid, and the same-day view. The
// handlers gather the order's state and hand it to PageStatusActions (pagestatusactions.h); an accepted
// action closes the page.
#include "intake/status/statusactionspanel.h"
#include "intake/save/orderdetail.h"
#include "intake/status/pagestatusactions.h"

#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"
#include "foundation/system/services.h"
#include "widgets/widgethelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// Row c describes model column c: the internal column name, then the header caption, which is the
// part buildStatusActions reads. The order has to agree with the kv::WkCol constants, because
// loading, filtering and the click on a rider address the same columns by those constants.
const char *const kDvryColumns[kv::WkColumnCount][2] = {{"CDV_WK_NAME", "배송원명"},
                                                        {"CDV_CONNECT_VIEW", "접속"},
                                                        {"CDV_BR_NAME", "총판명"},
                                                        {"CDV_WK_TEL", "연락처"},
                                                        {"CDV_BAECHA_START_CNT", "운행(배차+출발)"},
                                                        {"CDV_SELECT_BAECHA", "지정배차"},
                                                        {"CDV_WK_CODE", "기사코드"},
                                                        {"CDV_DATA_STATUS", "상태"},
                                                        {"CDV_WK_CONNECT", "접속상태"},
                                                        {"CDV_BR_CODE", "소속총판코드"},
                                                        {"CDV_WORKWAIT", "운행대기상태"},
                                                        {"CDV_WK_ORGTEL", "단말기번호"}};
// Index of the designated-dispatch page among the page's tabs, used both to build its contents and
// to bring it to the front.
constexpr int kDispatchTab = 7;
// Position of "지정배차" in kDvryColumns. The search writes the "즉시배차" cells there and the click
// handler reacts to that column alone, so moving the row in the table means changing this number
// too.
constexpr int kInstantDispatchColumn = 5;

// A missing object, a missing "Tag" property and a tag that is not a number all give 0, the value
// StatusButton uses for a button that asks for no status.
int tagOf(const QObject *o)
{
    return o ? o->property("Tag").toInt() : 0;
}

// The status groups share the narrow right-hand tabs: each button is as wide as its caption, so that a
// group's buttons (its "취소" last) show whole without a sideways scroll.
QPushButton *actionButton(QWidget *parent, const QString &name, const QString &caption, int tag)
{
    // The object name lets buildStatusActions find a button that already exists, and the "Tag"
    // property is what tagOf reads back at the click. Connecting the click is left to the caller.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setProperty("Tag", tag);
    kv::narrowToText(b);
    return b;
}

// Enter in the rider search applies the filter.
class EnterFilter : public QObject
{
public:
    EnterFilter(QObject *parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Return and the keypad's Enter are different keys in Qt, so both are tested. Returning
        // true consumes the key press, so the watched field does not see it; other events go on as
        // usual.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

StatusActionsPanel::StatusActionsPanel(QObject *parent, StatusActionsLinks links)
    : QObject(parent), m_links(std::move(links))
{
}

// Meant to run once: only the group buttons are checked for existing ones, so a second run would
// add another menu, other panels and another rider grid. The designated-dispatch tab comes last
// because its missing page ends the method early, when the status buttons and the same-day panel
// are already in place.
void StatusActionsPanel::buildStatusActions()
{
    // The cancel reasons' popup belongs to the page; the main window fills it.
    PPM_CANCEL = new QMenu(m_links.page);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));

    // The status groups exist with their "수정" buttons; the other buttons join them here, before the
    // stretch of each group's row.
    auto *first = m_links.group(QStringLiteral("CGB_ST1001"));
    // The panels go beside the first status group, or into m_statusTab when that group does not
    // exist. The next line uses the result untested, so one of the two has to be there.
    QWidget *tab = first ? first->parentWidget() : m_statusTab;
    auto *column = qobject_cast<QVBoxLayout *>(tab->layout());
    // Each panel goes in just before the last item, so panels keep the order in which they are
    // added: with 5 items the new one gets index 4 and the stretch moves to 5. qMax keeps the
    // index at 0 for an empty column.
    const auto addPanel = [column](QWidget *panel) {
        if (column)
            column->insertWidget(qMax(0, column->count() - 1), panel); // before the closing stretch
    };
    cxGroupBox10 = new QGroupBox(tab);
    cxGroupBox10->setObjectName(QStringLiteral("cxGroupBox10"));
    auto *row10 = new QHBoxLayout(cxGroupBox10);
    row10->addStretch();
    cxGroupBox10->hide();
    addPanel(cxGroupBox10);

    // Inserting before the stretch keeps the list's order: a row holding "수정" and the stretch has
    // 2 items, so the next button gets index 1 and the one after it index 2.
    for (const StatusButton &entry : statusGroupButtons()) {
        auto *box = m_links.group(entry.group);
        // A button already present under the same name, such as the group's own "수정", keeps its
        // existing connection; creating it again would show it twice. Entries for a group the page
        // lacks are passed over.
        if (!box || box->findChild<QPushButton *>(entry.name))
            continue;
        auto *row = qobject_cast<QHBoxLayout *>(box->layout());
        QPushButton *b = actionButton(box, entry.name, entry.caption, entry.tag);
        // A hidden button is still created, placed and connected, so it can be found by name.
        b->setVisible(!entry.hidden);
        if (row)
            row->insertWidget(qMax(0, row->count() - 1), b);
        switch (entry.action) {
        case StatusAction::Save:
            connect(b, &QPushButton::clicked, this, [this] { m_links.saveOrder(); });
            break;
        case StatusAction::Close:
            connect(b, &QPushButton::clicked, this, [this] { m_links.askClose(); });
            break;
        case StatusAction::Status:
            // The button itself is captured because its tag is read at the click, not now: a tag
            // changed later changes the status requested.
            connect(b, &QPushButton::clicked, this, [this, b] { CBT_12001Click(b); });
            break;
        case StatusAction::DeliveryRequest:
            connect(b, &QPushButton::clicked, this, [this] { cxButton86Click(); });
            break;
        case StatusAction::Cancel:
            connect(b, &QPushButton::clicked, this, [this] { CBT_14002Click(); });
            break;
        case StatusAction::CancelWithSettlement:
            connect(b, &QPushButton::clicked, this, [this] { CBT_540021Click(); });
            break;
        case StatusAction::DispatchCancel:
            connect(b, &QPushButton::clicked, this, [this] { CBT_33002Click(); });
            break;
        case StatusAction::Recalc:
            connect(b, &QPushButton::clicked, this, [this] { CBT_AJ_RECALCClick(); });
            break;
        case StatusAction::SettlementCancel:
            connect(b, &QPushButton::clicked, this, [this] { CBT_AJ_CANCELClick(); });
            break;
        case StatusAction::DispatchTab:
            connect(b, &QPushButton::clicked, this, [this] { cxButton28Click(); });
            break;
        case StatusAction::None:
            break;
        }
    }

    // The same-day panel; its request and change buttons get caption and tag by the order's status.
    pnlSameDayEdit = new QGroupBox(tab);
    pnlSameDayEdit->setObjectName(QStringLiteral("pnlSameDayEdit"));
    auto *sameDay = new QHBoxLayout(pnlSameDayEdit);
    btnSameDayEdit = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayEdit"), QStringLiteral("수정"), 1001);
    btnSameDayClose = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayClose"), QStringLiteral("닫기"), 0);
    btnSameDayReq = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayReq"), QStringLiteral("집화요청"), 6101);
    btnSameDayChg = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayChg"), QStringLiteral("...."), 4003);
    btnSameDayCancel = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayCancel"), QStringLiteral("취소"), 4003);
    btnSameDayPrint = actionButton(pnlSameDayEdit, QStringLiteral("btnSameDayPrint"), QStringLiteral("인쇄"), 4003);
    // The row is laid out in this order and not in the order of creation, which puts "닫기" last.
    for (QPushButton *b :
         {btnSameDayEdit, btnSameDayReq, btnSameDayChg, btnSameDayCancel, btnSameDayPrint, btnSameDayClose})
        sameDay->addWidget(b);
    sameDay->addStretch();
    connect(btnSameDayEdit, &QPushButton::clicked, this, [this] { m_links.saveOrder(); });
    connect(btnSameDayClose, &QPushButton::clicked, this, [this] { m_links.askClose(); });
    // The request and change buttons share one handler and differ only in the button passed on,
    // whose current tag becomes the status asked for.
    connect(btnSameDayReq, &QPushButton::clicked, this, [this] { btnSameDayReqClick(btnSameDayReq); });
    connect(btnSameDayChg, &QPushButton::clicked, this, [this] { btnSameDayReqClick(btnSameDayChg); });
    connect(btnSameDayCancel, &QPushButton::clicked, this, [this] { btnSameDayCancelClick(); });
    connect(btnSameDayPrint, &QPushButton::clicked, this, [this] { btnSameDayPrintClick(); });
    pnlSameDayEdit->hide();
    addPanel(pnlSameDayEdit);

    // The designated-dispatch tab: search row and rider grid.
    QWidget *page = m_links.pageTab(kDispatchTab);
    auto *pageColumn = page ? qobject_cast<QVBoxLayout *>(page->layout()) : nullptr;
    // Without the page or its vertical layout the rider widgets are not created. The search,
    // filter and grid handlers therefore test riderModel, riderFilter and CTV_DVRY before using
    // them.
    if (!page || !pageColumn)
        return;
    auto *search = new QHBoxLayout;
    cxLabel36 = new QLabel(QStringLiteral("배송원명/\n단말기번호"), page);
    cxLabel36->setObjectName(QStringLiteral("cxLabel36"));
    CTE_DVLY_SEARCH = new QLineEdit(page);
    CTE_DVLY_SEARCH->setObjectName(QStringLiteral("CTE_DVLY_SEARCH"));
    btnDvrySearch = actionButton(page, QStringLiteral("btnDvrySearch"), QStringLiteral("검색"), 0);
    search->addWidget(cxLabel36);
    search->addWidget(CTE_DVLY_SEARCH, 1);
    search->addWidget(btnDvrySearch);
    pageColumn->addLayout(search);
    riderModel = new QStandardItemModel(0, kv::WkColumnCount, page);
    for (int c = 0; c < kv::WkColumnCount; ++c)
        riderModel->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kDvryColumns[c][1]));
    // The grid shows the filter and not the model, so filtering hides riders without removing them
    // from riderModel, and the indexes the grid reports are the filter's.
    riderFilter = new kv::WkListFilter(page);
    riderFilter->setSourceModel(riderModel);
    CTV_DVRY = new QTableView(page);
    CTV_DVRY->setObjectName(QStringLiteral("CTV_DVRY"));
    // The model has to be set before columns are hidden below, since the view has no columns to
    // hide until then.
    CTV_DVRY->setModel(riderFilter);
    CTV_DVRY->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_DVRY->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_DVRY->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_DVRY->verticalHeader()->hide();
    // Hidden columns keep their data: the click reads the rider code from one, and the filter
    // compares state, attendance, branch and phone in others.
    for (int c : {kv::WkColTelShown, kv::WkColCode, kv::WkColState, kv::WkColConnect2, kv::WkColBranch, kv::WkColAttend,
                  kv::WkColTel})
        CTV_DVRY->setColumnHidden(c, true);
    pageColumn->addWidget(CTV_DVRY, 1);
    connect(btnDvrySearch, &QPushButton::clicked, this, [this] { btnDvrySearchClick(); });
    // The filter object belongs to the search field and is deleted with it. Enter only filters the
    // riders already loaded, while the search button loads them again first.
    CTE_DVLY_SEARCH->installEventFilter(new EnterFilter(CTE_DVLY_SEARCH, [this] { proc_Filter_Worker_List(); }));
    connect(CTV_DVRY, &QTableView::clicked, this, [this](const QModelIndex &index) { CTV_DVRYCellClick(index); });
}

void StatusActionsPanel::hideStatusActionPanels()
{
    // The null tests allow a call before buildStatusActions has created the panels.
    if (cxGroupBox10)
        cxGroupBox10->hide();
    if (pnlSameDayEdit)
        pnlSameDayEdit->hide();
}

// Takes a snapshot for one action. Each handler asks for a new one, so status, bundle and order
// type are those the page holds at the click; a later change on the page does not reach a snapshot
// already taken. The three pointers in m_links are read untested and have to be set.
// resendConfirmedDispatch keeps its default of false, as that resend belongs to the courier
// window.
StatusOrder StatusActionsPanel::statusOrder() const
{
    StatusOrder o;
    o.ordNo = m_links.orderNo();
    o.userId = USER_INFO.ID;
    // Only the first character counts: a type code beginning with 5 gives "5", the branch user
    // that riderListAllowed looks for. An empty code gives an empty kind.
    o.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    o.machine = USER_INFO.MC.str();
    o.status = *m_links.orderStatus;
    o.groupNo = *m_links.groupNo;
    o.orderType = *m_links.orderType;
    o.appOrder = m_links.appOrderShown();
    o.confirmMsg = USER_SET.bOrdConfirmMsg;
    return o;
}

namespace {

// The actions on the installed services; nothing installed: reported, and nothing happens.
std::optional<PageStatusActions> actionsFor(const StatusOrder &order)
{
    // The returned object keeps a reference to the services, which must outlive it, and its own
    // copy of the order. A new object per action also means that the flags for lost replies start
    // out false each time.
    StatusActionServices *services = statusActionServices();
    if (!services) {
        kv::reportMissingService(QStringLiteral("intake.statusActions"));
        return std::nullopt;
    }
    return PageStatusActions(*services, order);
}

} // namespace

// Last step of the click handlers that send requests: it turns the action's result into what the
// page shows.
void StatusActionsPanel::applyAfterAction(AfterAction after, const PageStatusActions &actions)
{
    // Disabled before the follow-up runs, so a re-take that may already have made a copy cannot be
    // started a second time from this page. A page without the button skips this.
    if (actions.retakeUnknown())
        if (QAbstractButton *b = m_links.button(kRetakeButton))
            b->setEnabled(false);
    // The handler's own result is not enough here: Stay after a lost reply becomes Reread, because
    // the order may have changed on the server while the page still shows the old state.
    switch (kv::intake::statusFollowUp(after, actions)) {
    case kv::intake::StatusFollowUp::Close:
        m_links.closePage();
        break;
    case kv::intake::StatusFollowUp::DispatchTab:
        m_links.showPageTab(kDispatchTab);
        break;
    case kv::intake::StatusFollowUp::Reread:
        rereadOrderHistory();
        break;
    case kv::intake::StatusFollowUp::Stay:
        break;
    }
}

bool StatusActionsPanel::afterStatusRequest(bool accepted, const PageStatusActions &actions)
{
    // A plain refusal leaves the page as it is; only an unknown outcome makes it read the order
    // again. The result is passed through unchanged, and closing the page is left to the caller.
    if (!accepted && actions.outcomeUnknown())
        rereadOrderHistory();
    return accepted;
}

void StatusActionsPanel::rereadOrderHistory()
{
    m_links.rereadHistory();
}

bool StatusActionsPanel::proc_Change_Status(const QString &AStatus, const QString &AWkCode, const QString &AValue1,
                                            const QString &AValue2)
{
    auto a = actionsFor(statusOrder());
    // With no services installed the && stops at the empty optional and the result is false, the
    // same as for a refused request.
    return a && afterStatusRequest(a->changeStatus(AStatus, AWkCode, AValue1, AValue2), *a);
}

bool StatusActionsPanel::proc_Assign_Worker(const QString &AStatus, const QString &AValue1, const QString &AValue2,
                                            const QString &AWkCode)
{
    // The page always passes an empty rider code: the rider travels in AValue1.
    Q_UNUSED(AWkCode)
    auto a = actionsFor(statusOrder());
    return a && afterStatusRequest(a->assignWorker(AStatus, AValue1, AValue2), *a);
}

bool StatusActionsPanel::proc_Status_Msg(const QString &AStatus, const QString &AValue)
{
    auto a = actionsFor(statusOrder());
    return a && afterStatusRequest(a->statusMsg(AStatus, AValue), *a);
}

void StatusActionsPanel::proc_Bundle_Cancel(const QString &AOrdNo, const QString &AStatus, const QString &AAllFlag)
{
    auto a = actionsFor(statusOrder());
    // The page closes only when the server accepted the cancel; a refusal keeps it open, and a
    // lost reply keeps it open with the order read again.
    if (a && afterStatusRequest(a->bundleCancel(AOrdNo, AStatus, AAllFlag), *a))
        m_links.closePage();
}

void StatusActionsPanel::CBT_12001Click(QAbstractButton *sender)
{
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->statusButton(tagOf(sender)), *a);
}

void StatusActionsPanel::cxButton86Click()
{
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->deliveryRequest([this] { return m_links.updateOrder(); }), *a);
}

void StatusActionsPanel::cxButton28Click()
{
    m_links.showPageTab(kDispatchTab);
}

// The type is stored before the popup opens because popup() returns at once; the choice arrives
// later in proc_ppm_Click, which needs to know which button opened the menu: 1 plain, 2 with the
// settlement cancel, 3 same-day.
void StatusActionsPanel::openCancelMenu(int cancelType)
{
    FICANCEL_TYPE = cancelType;
    PPM_CANCEL->popup(QCursor::pos());
}

void StatusActionsPanel::CBT_14002Click()
{
    openCancelMenu(1);
}

void StatusActionsPanel::CBT_540021Click()
{
    openCancelMenu(2);
}

void StatusActionsPanel::btnSameDayCancelClick()
{
    openCancelMenu(3);
}

void StatusActionsPanel::proc_ppm_Click(QAction *sender)
{
    if (!sender)
        return;
    // Each menu entry has to carry its reason number as the action's data; data that is not a
    // number becomes 0. An entry with 3, chosen after the button for type 2, leads to
    // cancelWithReason(2, "3").
    m_lastCancelReason = sender->data().toInt();
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->cancelWithReason(FICANCEL_TYPE, QString::number(m_lastCancelReason)), *a);
}

void StatusActionsPanel::CBT_33002Click()
{
    // The snapshot's groupNo decides whether the bundle question is asked: it is empty for an
    // order outside a bundle.
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->dispatchCancel(), *a);
}

void StatusActionsPanel::CBT_AJ_RECALCClick()
{
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->recalcSettlement([this] { return m_links.updateOrder(); }), *a);
}

void StatusActionsPanel::CBT_AJ_CANCELClick()
{
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->cancelSettlement(), *a);
}

void StatusActionsPanel::btnSameDayReqClick(QAbstractButton *sender)
{
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->sameDayRequest(tagOf(sender)), *a);
}

void StatusActionsPanel::btnSameDayPrintClick()
{
    // Printing goes straight to the services: no status is requested, and the page neither closes
    // nor reads the order again.
    if (StatusActionServices *services = statusActionServices())
        services->printSameDayLabel(m_links.orderNo(), QStringLiteral("1"));
    else
        kv::reportMissingService(QStringLiteral("intake.statusActions"));
}

void StatusActionsPanel::btnDvrySearchClick()
{
    if (!riderModel)
        return;
    // Emptied before the checks, so a status or user without a rider list, or a failed load,
    // leaves an empty grid instead of riders from an earlier search. setRowCount keeps the columns
    // and their captions, which clear() would remove.
    riderModel->setRowCount(0);
    if (!riderListAllowed(*m_links.orderStatus, USER_INFO.USER_TYPE_CD.str().left(1)))
        return;
    if (!proc_LoadWorker(riderModel))
        return;
    // The cells can be set only after the load, when the number of rows is known. The model takes
    // ownership of each item.
    for (int r = 0; r < riderModel->rowCount(); ++r)
        riderModel->setItem(r, kInstantDispatchColumn, new QStandardItem(QStringLiteral("즉시배차")));
    proc_Filter_Worker_List();
}

void StatusActionsPanel::proc_Filter_Worker_List()
{
    // The search field is created before riderFilter, so a filter that exists guarantees the field
    // read below.
    if (!riderFilter)
        return;
    // Riders at work and waiting, of a checked branch, whose name or phone holds the text.
    for (int i = 0; i < 4; ++i)
        riderFilter->list(i).orJoined = true;
    // The conditions are joined by "and" between the lists, while inside a list one match is
    // enough, as with name or phone.
    riderFilter->setListsOrJoined(false);
    proc_SetWkListFilter(riderFilter, kv::WkColState, kv::WkColAttend, kv::WkColBranch, kv::WkColName, kv::WkColTel,
                         CTE_DVLY_SEARCH->text().trimmed());
}

void StatusActionsPanel::CTV_DVRYCellClick(const QModelIndex &index)
{
    // Only a click on the "즉시배차" cell of the current row assigns a rider; clicks on other columns
    // merely select.
    if (!index.isValid() || index.column() != kInstantDispatchColumn || !CTV_DVRY ||
        CTV_DVRY->currentIndex().row() != index.row())
        return;
    // The row number counts the filtered rows, so the code is read through the index's own model.
    // If the filter hides the first two riders, row 0 of the grid is row 2 of riderModel, and
    // reading riderModel directly would assign the wrong rider.
    const QString wkCode = index.model()->index(index.row(), kv::WkColCode).data().toString();
    if (wkCode.isEmpty())
        return;
    if (auto a = actionsFor(statusOrder()))
        applyAfterAction(a->riderChosen(wkCode), *a);
}

void StatusActionsPanel::proc_SameDayViewSet()
{
    *m_links.orderType = kSameDayOrderType;
    // Called once the type is set, so the fields are arranged for a same-day order; later
    // snapshots from statusOrder carry the new type as well.
    m_links.sameDayFields();
}

} // namespace kv::intake
