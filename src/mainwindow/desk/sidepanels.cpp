/*
 * Builds the side strip's tabs and runs the rider panel: its search boxes, state buttons, branch
 * picker, counters and grid. User input ends in proc_WorkerFilter, which gathers the controls and
 * the picked branch codes into one WorkerFilterInput for the proxy over the rider model.
 * bWorkerFlag is set while a search box has the focus or the branch list is open, so that a data
 * update does not re-filter under the user's hands. The branch codes must be rebuilt before riders
 * are counted or filtered by them.
 */
#include "mainwindow/desk/sidepanels.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "session/desk/panellogic.h"
#include "session/desk/workerfilter.h"
#include "session/desk/workermodel.h"
#include "session/messages/messages_send.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/labels/hstrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <iterator>

namespace {

// Takes two grid cells, the caption at col and the number at col + 1, so callers step col by two.
// The label shows 00 until procDvryWkCountDisplay first writes it.
QLabel *countLabel(QWidget *parent, const char *name, QGridLayout *grid, int row, int col, const QString &caption)
{
    grid->addWidget(new QLabel(caption, parent), row, col);
    auto *l = new QLabel(QStringLiteral("00"), parent);
    l->setObjectName(QLatin1String(name));
    grid->addWidget(l, row, col + 1);
    return l;
}

QPushButton *toggle(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setToolTip(hint);
    return b;
}

// The hint is both the starting text and the tooltip. The tooltip is the lasting copy:
// searchBoxExit restores the text from it, and proc_WorkerFilter passes it along with the text, so
// it must not be changed on its own.
QLineEdit *searchBox(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(hint, parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    return e;
}

} // namespace

TSidePanels::TSidePanels(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ATP_MAIN"));
    setTabPosition(QTabWidget::West);
    // Tabs are numbered in the order of these calls, and the click handler below relies on it: 2
    // is the store status and 3 the caller-ID history. A panel inserted earlier would shift both.
    const auto panel = [this](const char *name, QWidget *w, const QString &caption) {
        w->setObjectName(QLatin1String(name));
        addTab(w, caption);
        return w;
    };
    atStoreSelect = panel("atStoreSelect", new QWidget(this), QString());
    AdvToolPanel1 = panel("AdvToolPanel1", buildRiderPanel(), QStringLiteral("배송원 현황"));
    atStoreStatus = panel("atStoreStatus", buildStorePanel(), QStringLiteral("가맹점현황"));
    AdvToolPanel3 = panel("AdvToolPanel3", buildCidPanel(), QStringLiteral("CID내역"));
    AdvToolPanel4 = panel("AdvToolPanel4", new QWidget(this), QStringLiteral("직원 출퇴근"));
    AdvToolPanel2 = panel("AdvToolPanel2", new QWidget(this), QStringLiteral("메세지"));
    // Hidden, not removed, so the tabs after it keep their numbers.
    setTabVisible(0, false);
    // tabBarClicked also comes when the tab is already the current one, so clicking an open tab
    // again refreshes its rows.
    connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == 2) {
            // The start-up fills the branch list only when the branches were already loaded by then.
            if (cbStStatusBR->count() == 0)
                fillStoreStatusBranches(USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str());
            // The rows are the stores as loaded now, never a list built before the stores came.
            cbStStatusBRPropertiesChange();
        } else if (index == 3)
            reloadCidHistory();
    });
}

void TSidePanels::reloadCidHistory()
{
    if (cidHistoryFile)
        loadCidHistory(cidHistoryFile());
    else
        kv::reportMissingService(QStringLiteral("desk.cidHistoryFile"));
}

QWidget *TSidePanels::buildRiderPanel()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *pickers = new QHBoxLayout;
    pickers->addWidget(new QLabel(QStringLiteral("총판"), w));
    cccbBrName = new kv::CheckComboBox(w);
    cccbBrName->setObjectName(QStringLiteral("cccbBrName"));
    // The hidden partner of cccbBrName: the two are matched by row, and procDvryBRSelectAddList
    // takes the code of a ticked name from the same row here. Both must be filled in the same
    // order.
    cccbBrCode = new kv::CheckComboBox(w);
    cccbBrCode->setObjectName(QStringLiteral("cccbBrCode"));
    cccbBrCode->hide();
    pickers->addWidget(cccbBrName, 1);
    v->addLayout(pickers);

    auto *boxes = new QHBoxLayout;
    CTE_DVRY_NAME = searchBox(w, "CTE_DVRY_NAME", QStringLiteral("기사명"));
    CTE_DVRY_TEL = searchBox(w, "CTE_DVRY_TEL", QStringLiteral("연락처"));
    CTE_DVRY_Car = searchBox(w, "CTE_DVRY_Car", QStringLiteral("차량번호"));
    btnWorkerSearch = new QPushButton(QStringLiteral("검색"), w);
    btnWorkerSearch->setObjectName(QStringLiteral("btnWorkerSearch"));
    for (QLineEdit *e : {CTE_DVRY_NAME, CTE_DVRY_TEL, CTE_DVRY_Car}) {
        boxes->addWidget(e);
        // QLineEdit has no signal for gaining focus, so eventFilter watches the boxes to clear
        // them and to put the hint back.
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, &TSidePanels::proc_WorkerFilter);
    }
    boxes->addWidget(btnWorkerSearch);
    v->addLayout(boxes);

    // The state buttons and the counters stand in sideways-scrolling strips, so the panel never forces
    // its full width on the main window.
    auto *statesRow = new QWidget(w);
    auto *states = new QHBoxLayout(statesRow);
    states->setContentsMargins(0, 0, 0, 0);
    btnWorker3001 = toggle(w, "btnWorker3001", QStringLiteral("배차"), {});
    btnWorker3003 = toggle(w, "btnWorker3003", QStringLiteral("출발"), {});
    btnWorker4001 = toggle(w, "btnWorker4001", QStringLiteral("완료"), {});
    btnWorkerWork = toggle(w, "btnWorkerWork", QStringLiteral("운행"), QStringLiteral("0001"));
    btnWorkerWait = toggle(w, "btnWorkerWait", QStringLiteral("대기"), QStringLiteral("0001"));
    btnWorkerRest = toggle(w, "btnWorkerRest", QStringLiteral("휴식"), QStringLiteral("0003"));
    btnWorkerOut = toggle(w, "btnWorkerOut", QStringLiteral("퇴근"), QStringLiteral("0002"));
    btnWorkerAll = toggle(w, "btnWorkerAll", QStringLiteral("전체"), {});
    for (QPushButton *b :
         {btnWorker3001, btnWorker3003, btnWorker4001, btnWorkerWork, btnWorkerWait, btnWorkerRest, btnWorkerOut}) {
        states->addWidget(b);
        // clicked comes from the user only, not from setChecked, so the handlers can set each
        // other's buttons without calling one another in a loop.
        connect(b, &QPushButton::clicked, this, &TSidePanels::stateButtonClick);
    }
    states->addWidget(btnWorkerAll);
    v->addWidget(kv::horizontalStrip(statesRow));
    connect(btnWorkerAll, &QPushButton::clicked, this, &TSidePanels::btnWorkerAllClick);
    connect(btnWorkerSearch, &QPushButton::clicked, this, [this] {
        // While the flag is set the click does nothing; leaving a search box or closing the branch
        // list clears it and filters by itself.
        if (bWorkerFlag)
            return;
        btnWorkerSearch->setEnabled(false);
        proc_WorkerFilter();
        btnWorkerSearch->setEnabled(true);
    });

    auto *countsRow = new QWidget(w);
    auto *counts = new QGridLayout(countsRow);
    counts->setContentsMargins(0, 0, 0, 0);
    edtWork3001 = countLabel(countsRow, "edtWork3001", counts, 0, 0, QStringLiteral("배차"));
    edtWork3003 = countLabel(countsRow, "edtWork3003", counts, 0, 2, QStringLiteral("출발"));
    edtWork4001 = countLabel(countsRow, "edtWork4001", counts, 0, 4, QStringLiteral("완료"));
    edtWkCnt = countLabel(countsRow, "edtWkCnt", counts, 0, 6, QStringLiteral("배송원"));
    edtWkWorkCnt = countLabel(countsRow, "edtWkWorkCnt", counts, 1, 0, QStringLiteral("운행"));
    edtWkWaitCnt = countLabel(countsRow, "edtWkWaitCnt", counts, 1, 2, QStringLiteral("대기"));
    edtWkWorkOutCnt = countLabel(countsRow, "edtWkWorkOutCnt", counts, 1, 4, QStringLiteral("퇴근"));
    edtWkRestCnt = countLabel(countsRow, "edtWkRestCnt", counts, 1, 6, QStringLiteral("휴식"));
    v->addWidget(kv::horizontalStrip(countsRow));

    riderModel = new RiderListModel(nullptr, this);
    riderFilter = new WorkerFilterProxy(this);
    riderFilter->setSourceModel(riderModel);
    grdDataWorker = new QTableView(w);
    grdDataWorker->setObjectName(QStringLiteral("grdDataWorker"));
    grdDataWorker->setModel(riderFilter);
    grdDataWorker->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDataWorker->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Hidden columns stay in the model and can still be read: the click handlers below take the
    // rider's code from ColCode.
    for (int c :
         {RiderListModel::ColBrCode, RiderListModel::ColCode, RiderListModel::ColOrgTel, RiderListModel::ColAttendCode,
          RiderListModel::ColPosX, RiderListModel::ColPosY, RiderListModel::ColDataStatus, RiderListModel::ColStCode})
        grdDataWorker->setColumnHidden(c, true);
    connect(grdDataWorker, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The view's row numbers are those of the proxy, so the code is read through riderFilter;
        // the same row number in riderModel can be another rider once rows are filtered out.
        FSELECT_WK_CODE = riderFilter->index(i.row(), RiderListModel::ColCode).data().toString();
    });
    buildRiderPopup();
    grdDataWorker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdDataWorker, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex i = grdDataWorker->indexAt(pos);
        if (!i.isValid())
            return;
        // The rider must be set before the menu opens, since its actions send to whatever
        // FSELECT_WK_CODE holds when they are triggered.
        FSELECT_WK_CODE = riderFilter->index(i.row(), RiderListModel::ColCode).data().toString();
        // The position arrives in viewport coordinates, so it is mapped from the viewport and not
        // from the table, whose header would shift it.
        PPM_LIST->popup(grdDataWorker->viewport()->mapToGlobal(pos));
    });
    v->addWidget(grdDataWorker, 1);

    connect(cccbBrName, &kv::CheckComboBox::popup, this, [this] { bWorkerFlag = true; });
    connect(cccbBrName, &kv::CheckComboBox::itemCheckedChanged, this, [this](int row, bool) { cccbBrNameChange(row); });
    // The order matters: the ticks become slDvryBrSelectList, the riders are counted by that list,
    // the counts are shown, and the grid is then filtered by the same list.
    connect(cccbBrName, &kv::CheckComboBox::closeUp, this, [this] {
        bWorkerFlag = false;
        procDvryBRSelectAddList();
        procDvryBRSelectWkCount();
        procDvryWkCountDisplay();
        proc_WorkerFilter();
    });
    return w;
}

// Tag and text are copied into each action when the menu is built, while the rider's code is read
// at the moment of the click. One menu thus serves every row.
void TSidePanels::buildRiderPopup()
{
    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    static const char *const names[] = {"NEtcSubSenderTelMsg", "N17", "N18", "N19", "N20", "N21", "N22"};
    const QList<kv::CannedRiderMessage> &canned = kv::cannedRiderMessages();
    for (int i = 0; i < canned.size(); ++i) {
        QAction *a = PPM_LIST->addAction(canned.at(i).text);
        // Object names go by position: the first seven messages take the listed names, and from
        // index 7 on each gets NCanned.
        a->setObjectName(QLatin1String(i < int(std::size(names)) ? names[i] : "NCanned"));
        a->setProperty("tag", canned.at(i).tag);
        const int tag = canned.at(i).tag;
        const QString text = canned.at(i).text;
        connect(a, &QAction::triggered, this,
                [this, tag, text] { emit cannedMessageChosen(tag, text, FSELECT_WK_CODE); });
    }
    PPM_LIST->addSeparator();
    QAction *direct = PPM_LIST->addAction(QStringLiteral("직접입력"));
    direct->setObjectName(QStringLiteral("N26"));
    direct->setProperty("tag", 4);
    connect(direct, &QAction::triggered, this, [this] { emit directMessageChosen(FSELECT_WK_CODE); });
}

void TSidePanels::prepareRiderPanel(const QString &userTypeCd)
{
    // Only the first character of the user kind counts. A kind starting with 7 gets the branch
    // column and 150 more in width, 1210 against 1060.
    const bool headOffice = userTypeCd.startsWith(QLatin1Char('7'));
    grdDataWorker->setColumnHidden(RiderListModel::ColBrName, !headOffice);
    riderPanelWidth = headOffice ? 1210 : 1060;
}

bool TSidePanels::eventFilter(QObject *watched, QEvent *event)
{
    // The null test is needed because the search boxes get this filter in buildRiderPanel, before
    // buildStorePanel runs. The view's parent is the list's popup frame, so its Show and Hide tell
    // whether the list is open.
    if (cbStStatusBR && watched == cbStStatusBR->view()->parentWidget()) {
        if (event->type() == QEvent::Show)
            FB_STORE_STATUS_ST_POP = true;
        else if (event->type() == QEvent::Hide)
            FB_STORE_STATUS_ST_POP = false;
    }
    for (QLineEdit *box : {CTE_DVRY_NAME, CTE_DVRY_TEL, CTE_DVRY_Car}) {
        if (watched != box)
            continue;
        if (event->type() == QEvent::FocusIn)
            searchBoxEnter(box);
        else if (event->type() == QEvent::FocusOut)
            searchBoxExit(box);
    }
    // Events are only observed here; they go on to the base class, so the boxes still handle their
    // own focus changes.
    return QTabWidget::eventFilter(watched, event);
}

// Every entry empties the box, a term typed earlier included, so coming back to a box starts a new
// search.
void TSidePanels::searchBoxEnter(QLineEdit *box)
{
    bWorkerFlag = true;
    box->clear();
}

void TSidePanels::searchBoxExit(QLineEdit *box)
{
    // A box holding only spaces counts as empty and gets its hint back. This comes before the
    // filter run, which reads the box's text.
    if (box->text().trimmed().isEmpty())
        box->setText(box->toolTip());
    bWorkerFlag = false;
    proc_WorkerFilter();
}

// The All button follows the seven state buttons: it is on only when all of them are. With six on
// and one off it goes off, and the filter then runs on the seven.
void TSidePanels::stateButtonClick()
{
    bool all = true;
    for (QPushButton *b :
         {btnWorker3001, btnWorker3003, btnWorker4001, btnWorkerWork, btnWorkerWait, btnWorkerRest, btnWorkerOut})
        all = all && b->isChecked();
    btnWorkerAll->setChecked(all);
    proc_WorkerFilter();
}

// A checkable button has already switched when clicked arrives, so isChecked gives the new state,
// which is copied to all seven buttons before a single filter run.
void TSidePanels::btnWorkerAllClick()
{
    for (QPushButton *b :
         {btnWorker3001, btnWorker3003, btnWorker4001, btnWorkerWork, btnWorkerWait, btnWorkerRest, btnWorkerOut})
        b->setChecked(btnWorkerAll->isChecked());
    proc_WorkerFilter();
}

void TSidePanels::cccbBrNameChange(int row)
{
    // Tag 1 marks that this method is itself changing ticks; a change signal raised by
    // setItemChecked below returns here instead of applying the click rule again.
    if (cccbBrName->tag() == 1)
        return;
    iChangeIndex = row;
    cccbBrName->setTag(1);
    // The ticks are copied before anything is changed, so the rule sees the state just after the
    // click, and only rows whose tick differs from the copy are set. The result must not be longer
    // than the copy, as both are read at the same index.
    QList<bool> ticks;
    for (int i = 0; i < cccbBrName->itemCount(); ++i)
        ticks.append(cccbBrName->isItemChecked(i));
    const QList<bool> after = kv::panels::branchTicksAfterClick(ticks, iChangeIndex);
    for (int i = 0; i < after.size(); ++i)
        if (after.at(i) != ticks.at(i))
            cccbBrName->setItemChecked(i, after.at(i));
    cccbBrName->setTag(0);
    iChangeIndex = -1;
}

void TSidePanels::proc_WorkerFilter()
{
    // The flag holds back the grid's own re-filtering while the user types or picks branches; a filter
    // the user asks for (Enter in a box, a button) runs regardless and ends that hold.
    WorkerFilterInput in;
    in.btnWorker3001 = btnWorker3001->isChecked();
    in.btnWorker3003 = btnWorker3003->isChecked();
    in.btnWorker4001 = btnWorker4001->isChecked();
    in.btnWorkerWork = btnWorkerWork->isChecked();
    in.btnWorkerWait = btnWorkerWait->isChecked();
    in.btnWorkerRest = btnWorkerRest->isChecked();
    in.btnWorkerOut = btnWorkerOut->isChecked();
    in.name = WorkerFilterProxy::boxText(CTE_DVRY_NAME->text(), CTE_DVRY_NAME->toolTip());
    in.tel = WorkerFilterProxy::boxText(CTE_DVRY_TEL->text(), CTE_DVRY_TEL->toolTip());
    in.car = WorkerFilterProxy::boxText(CTE_DVRY_Car->text(), CTE_DVRY_Car->toolTip());
    // These are the codes from the last procDvryBRSelectAddList, not the ticks as they stand now,
    // so a tick changed in the open list has no effect until the list closes.
    in.branchCodes = slDvryBrSelectList;
    riderFilter->apply(in);
    bWorkerFlag = false;
}

// With bClearFlag the model is reloaded whole, otherwise only its changes are applied. A
// std::exception ends the update with a log line and does not reach the caller; the steps after
// the throw are skipped.
void TSidePanels::procUpdateWorkerGrid(bool bClearFlag)
{
    try {
        if (bClearFlag)
            riderModel->reload();
        else
            riderModel->applyChanges();
        // Shows the counters as they stand; the riders are not recounted here.
        procDvryWkCountDisplay();
        // While the user types or picks branches the old filter stays; leaving the box or closing
        // the list runs it afterwards.
        if (!bWorkerFlag)
            proc_WorkerFilter();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("procUpdateWorkerGrid:Err:") + QString::fromUtf8(e.what()));
    }
}

void TSidePanels::procDvryBRSelectAddList()
{
    QList<bool> ticks;
    QStringList codes;
    for (int i = 0; i < cccbBrName->itemCount(); ++i) {
        ticks.append(cccbBrName->isItemChecked(i));
        // A name row without a partner adds an empty code, which keeps both lists the same length.
        // With five names and four codes, row 4 gets the empty one.
        codes.append(i < cccbBrCode->itemCount() ? cccbBrCode->itemDescription(i) : QString());
    }
    slDvryBrSelectList = kv::panels::tickedBranchCodes(ticks, codes);
}

void TSidePanels::procDvryBRSelectWkCount()
{
    // Counts the loaded riders by branch, not the grid's rows, so the search boxes and state
    // buttons do not change the numbers. slDvryBrSelectList must be up to date first.
    const kv::panels::RiderCounts c = kv::panels::countRiders(MY_WORKER.MyWorkerArray, slDvryBrSelectList);
    gi_BrWork3001Cnt = c.work3001;
    gi_BrWork3003Cnt = c.work3003;
    gi_BrWork4001Cnt = c.work4001;
    gi_BrWkWorkCnt = c.driving;
    gi_BrWkWaitCnt = c.waiting;
    gi_BrWkWorkOutCnt = c.offWork;
    gi_BrWkRestCnt = c.resting;
}

void TSidePanels::procDvryWkCountDisplay()
{
    edtWork3001->setText(QString::number(gi_BrWork3001Cnt));
    edtWork3003->setText(QString::number(gi_BrWork3003Cnt));
    edtWork4001->setText(QString::number(gi_BrWork4001Cnt));
    edtWkWorkCnt->setText(QString::number(gi_BrWkWorkCnt));
    edtWkWaitCnt->setText(QString::number(gi_BrWkWaitCnt));
    edtWkWorkOutCnt->setText(QString::number(gi_BrWkWorkOutCnt));
    edtWkRestCnt->setText(QString::number(gi_BrWkRestCnt));
    // The total adds the four attendance counts; the 3001, 3003 and 4001 counts stay out of it.
    // Five driving, three waiting, two off work and one resting give 11.
    edtWkCnt->setText(QString::number(gi_BrWkWorkCnt + gi_BrWkWaitCnt + gi_BrWkWorkOutCnt + gi_BrWkRestCnt));
}
