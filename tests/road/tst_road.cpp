// The road test: the whole program against the local test server, as a user meets it. The composition root
// starts the program (kv::startProgram) and installs everything; the test installs no hook and no service
// of its own. The user logs in through the login window with the keyboard and the mouse and answers the
// keep-time window of a first login; then, while the event loop runs, the checks wait for what the user
// would see: live orders on the board that follow the server's changes, the stamp chain of the live
// requests, the completed tab, the rider panel and its counters, or for a call-centre agent the store-order tab.
//
// One program run per user kind. Every check of a run is made and reported, so a failing check does not
// hide the state of the ones after it; the run fails with the outcome of each check, the requests the
// server received and the rows of the grids concerned.
//
// The roads after a login are tables of (name, user kinds, step) in the order they run (kBoardRoads here,
// kHubRoads in road_hub.cpp; road_aim.h). KV_ROAD=name or KV_ROAD=name1,name2 runs only those roads after
// each login of a user kind they are made for (the login and its checks always run; the login paths and
// the pinned key, which have none, are skipped), e.g.
//   KV_ROAD=gridClicks QT_QPA_PLATFORM=offscreen ./build/tests/road/road_tests tst_road boardFollowsTheServer:branch
// A name no table holds fails at once and lists the known ones.

#include "road_agentday.h"
#include "road_agentorder.h"
#include "road_aim.h"
#include "road_board.h"
#include "road_boardassign.h"
#include "road_bundlecancel.h"
#include "road_classicdispatch.h"
#include "road_classicmenu.h"
#include "road_confirmmsg.h"
#include "road_devices.h"
#include "road_dispatch.h"
#include "road_formats.h"
#include "road_grouping.h"
#include "road_hub.h"
#include "road_intake.h"
#include "road_intakefix.h"
#include "road_login.h"
#include "road_logins.h"
#include "road_lost_desk.h"
#include "road_lost_dispatch.h"
#include "road_lost_goods.h"
#include "road_lost_grouping.h"
#include "road_lost_intake.h"
#include "road_lost_more.h"
#include "road_lost_people.h"
#include "road_messages.h"
#include "road_offduty.h"
#include "road_orderboardmsg.h"
#include "road_pointer.h"
#include "road_redispatch.h"
#include "road_restriction.h"
#include "road_roundtrip.h"
#include "road_sameday.h"
#include "road_security.h"
#include "road_settlecancel.h"
#include "road_status.h"
#include "road_storelimit.h"
#include "road_wait.h"

#include <QTest>

using namespace roadrun;

namespace {

// The run of one user kind after its login: its checks and the devices and folders the roads use.
struct BoardRun
{
    QString id;
    RoadChecks &checks;
    kv::test::MsgBoxAnswerer &boxes;
    kv::test::ServerFixture &fx;
    kvts::NetworkPrinter &netPrinter;
    kvts::CallerIdServer &cid;
    kvts::FakeCallerIdBox &cidBox;
    const DeviceChoice &devices;
    QString cidPort;
    QString folder;      // the program folder
    QString labelFolder; // where same-day labels are printed
    bool devicesSet = false;
};

// The devices of "설정" (devicesFromSettings): a road that prints or takes calls has them set first, as the
// user would, when no road of this run set them.
void withDevices(BoardRun &r)
{
    if (r.devicesSet)
        return;
    r.devicesSet = true;
    r.checks.devicesFromSettings(r.boxes, r.netPrinter, r.devices);
    // The rest of the printer's test page may still be coming in: the road after it starts with the printer
    // empty once nothing more came for half a second (three seconds at most).
    QElapsedTimer clock;
    clock.start();
    qsizetype seen = -1;
    while (clock.elapsed() < 3000 && r.netPrinter.received().size() != seen) {
        seen = r.netPrinter.received().size();
        QTest::qWait(500);
    }
    r.netPrinter.clear();
}

// The courier order the courier intake road saves: a road on that order has it saved first when no road of
// this run did.
void withCourierOrder(BoardRun &r)
{
    if (r.checks.courierOrderNo().isEmpty())
        r.checks.courierOrder(r.boxes);
}

// A call-centre agent has no store of its own: its store list holds the stores of the orders it opened. A road
// on a kind of store finds the agent with one: when the list has none, the agent opens a live order of such a
// store from the board with a double-click and closes its page, as in a day's work.
bool agentOpensStoreOrder(BoardRun &r, bool courier)
{
    const bool &has = courier ? gb_HasCourierStore : gb_HasDeliveryStore;
    if (has || roadUser(r.id) != Agent)
        return has;
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const Grid g{grid->model()};
    const int st = liveCol("CTV_MAIN_ORD_ST_CODE"), no = liveCol("CTV_MAIN_ORD_NO");
    const int shopType = r.fx->data().column(kvts::reference::tStores, QStringLiteral("SHOP_TYPE"));
    for (int row = 0; row < g.rows() && !has; ++row) {
        const QList<kvts::Dataset::Row> store = r.fx->data().findRows(kvts::reference::tStores, 0, g.cell(row, st));
        const QString type = store.size() == 1 ? store.first().value(shopType) : QString();
        const bool wanted = courier ? type >= QLatin1String("4") && type <= QLatin1String("6")
                                    : type >= QLatin1String("1") && type <= QLatin1String("3");
        if (type.size() != 1 || !wanted)
            continue;
        roadui::waitPageClickHold();
        const QModelIndex at = grid->model()->index(row, no);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        TFRM_ACCEPT *page = nullptr;
        TFRM_ACCEPT_QUICK *quick = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                if (FRM_MOD_LIST[0] && FRM_MOD_LIST[0]->isVisible())
                    page = FRM_MOD_LIST[0];
                for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
                    if (q && q->isVisible())
                        quick = q;
                return page || quick;
            },
            5000);
        r.checks.answered(roadui::closePageAsUser(page, r.boxes) + roadui::closePageAsUser(quick, r.boxes));
    }
    return has;
}
// Bundle group 101 with a member, as the grouping window's road leaves it: that road runs first when the
// same-day list shows the group empty.
void withGroupMember(BoardRun &r)
{
    (void)sameDayTabInFront();
    if (road::sameDayMembers(QStringLiteral("101")).isEmpty())
        r.checks.groupingWindow(r.boxes);
}

bool hasDeliveryStore(BoardRun &r)
{
    return agentOpensStoreOrder(r, false);
}
bool hasCourierStore(BoardRun &r)
{
    return agentOpensStoreOrder(r, true);
}
constexpr const char *kDeliveryStore = "the user has a delivery store";
constexpr const char *kCourierStore = "the user has a courier store";

// The roads after the login, in the order they run, with the user kinds each is made for.
const RoadStep<BoardRun> kBoardRoads[] = {
    {"busyDesk", BoardUsers, [](BoardRun &r) { r.checks.busyDesk(); }},
    // The agent's page before any store is the agent's (road_agentday.cpp).
    {KV_FREE_ROAD(agentLookupWithoutStoreRoad, Agent)},
    {"liveOrders", BoardUsers, [](BoardRun &r) { r.checks.liveOrders(); }},
    {"devicesFromSettings", BoardUsers,
     [](BoardRun &r) {
         r.devicesSet = true;
         r.checks.devicesFromSettings(r.boxes, r.netPrinter, r.devices);
     }},
    {"movedOrder", BoardUsers, [](BoardRun &r) { r.checks.movedOrder(); }},
    {"sentRowsRead", BoardUsers, [](BoardRun &r) { r.checks.sentRowsRead(); }},
    {"alarmConfirm", NotAgent, [](BoardRun &r) { r.checks.alarmConfirm(r.boxes); }},
    {"holdFromMenu", BoardUsers, [](BoardRun &r) { r.checks.holdFromMenu(r.boxes); }},
    {"riderChoice", NotAgent, [](BoardRun &r) { r.checks.riderChoice(r.boxes); }},
    {"copyFromMenu", NotAgent, [](BoardRun &r) { r.checks.copyFromMenu(r.boxes); }},
    {"bundle", Branch, [](BoardRun &r) { r.checks.bundle(); }},
    {"keepAlive", Branch, [](BoardRun &r) { r.checks.keepAlive(); }},
    {"composeToRider", Branch, [](BoardRun &r) { r.checks.composeToRider(r.boxes); }},
    {"inboxReply", Branch, [](BoardRun &r) { r.checks.inboxReply(r.boxes); }},
    {"dvryGroupReload", Branch, [](BoardRun &r) { r.checks.dvryGroupReload(); }},
    {"stampChain", BoardUsers, [](BoardRun &r) { r.checks.stampChain(); }},
    {"completedTab", BoardUsers, [](BoardRun &r) { r.checks.completedTab(); }},
    {"storeOrders", Agent, [](BoardRun &r) { r.checks.storeOrders(); }},
    {"riders", NotAgent, [](BoardRun &r) { r.checks.riders(); }},
    {"riderSearch", NotAgent, [](BoardRun &r) { r.checks.riderSearch(); }},
    {"mapBoardPanels", NotAgent, [](BoardRun &r) { r.checks.mapBoardPanels(); },
     [](BoardRun &) { return USER_SET.ViewWorkControlType == QLatin1String("3"); },
     "the user's board is the map board"},
    {"printButton", BoardUsers,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.printButton();
     }},
    {"printFromBoard", BoardUsers,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.printFromBoard(r.netPrinter);
         r.checks.printFromCompletedTab(r.netPrinter, r.boxes);
     }},
    {"devicePanel", Branch,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.devicePanel(r.cidBox.portName(), QStringLiteral("yellow"));
     }},
    {"devicePanel", HeadOffice | Agent,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.devicePanel(r.cidPort, QStringLiteral("red"));
     }},
    // A caller-ID box call on a line with no store (road_agentday.cpp).
    {KV_FREE_ROAD(boxCallRoad, Agent)},
    {"homePage", BoardUsers, [](BoardRun &r) { r.checks.homePage(r.id); }},
    {"settingsColumns", BoardUsers, [](BoardRun &r) { r.checks.settingsColumns(); }},
    {"orderSound", BoardUsers, [](BoardRun &r) { r.checks.orderSound(); }},
    {"loginSound", BoardUsers, [](BoardRun &r) { r.checks.loginSound(); }},
    {"resetSearch", BoardUsers, [](BoardRun &r) { r.checks.resetSearch(); }},
    {"deskAfterSync", BoardUsers, [](BoardRun &r) { r.checks.deskAfterSync(); }},
    {"excelButton", BoardUsers, [](BoardRun &r) { r.checks.excelButton(); }},
    {"pastOrders", BoardUsers, [](BoardRun &r) { r.checks.pastOrders(); }},
    {"intakePage", BoardUsers, [](BoardRun &r) { r.checks.intakePage(r.boxes); }},
    {"courierOrder", Branch, [](BoardRun &r) { r.checks.courierOrder(r.boxes); }, hasCourierStore, kCourierStore},
    {"courierModify", Branch,
     [](BoardRun &r) {
         withCourierOrder(r);
         r.checks.courierModify(r.boxes);
     },
     hasCourierStore, kCourierStore},
    {"courierDispatch", Branch,
     [](BoardRun &r) {
         withCourierOrder(r);
         r.checks.courierDispatch(r.boxes);
     },
     hasCourierStore, kCourierStore},
    // Right after the dispatch: the order it dispatched is the one whose rider change is asked about.
    {KV_FREE_ROAD(courierRedispatchQuestionRoad, Branch), hasCourierStore, kCourierStore},
    {"cardSlip", Branch, [](BoardRun &r) { r.checks.cardSlip(r.folder); }, hasCourierStore, kCourierStore},
    // A call-centre agent has no store of its own (its store list holds the stores of the orders it
    // opened): the intake page's address search, address lists and menu board are the other users'.
    {"intakeAddressSearch", NotAgent, [](BoardRun &r) { r.checks.intakeAddressSearch(r.boxes); }},
    {"intakeAddressLists", NotAgent, [](BoardRun &r) { r.checks.intakeAddressLists(r.boxes); }},
    {"intakeMenuBoard", NotAgent, [](BoardRun &r) { r.checks.intakeMenuBoard(r.boxes); }},
    {"sameDayPanel", NotAgent, [](BoardRun &r) { r.checks.sameDayPanel(); }},
    {"gridClicks", BoardUsers, [](BoardRun &r) { r.checks.gridClicks(); }},
    {"mapBoard", Branch, [](BoardRun &r) { r.checks.mapBoard(); }},
    {"pastSameDay", BoardUsers, [](BoardRun &r) { r.checks.pastSameDay(); }},
    // The agent's stores are all courier customers: "접수" opens the courier window.
    {"intakeCustomer", BoardUsers, [](BoardRun &r) { r.checks.intakeCustomer(r.boxes); }, hasDeliveryStore,
     kDeliveryStore},
    {"intakeGoods", BoardUsers, [](BoardRun &r) { r.checks.intakeGoods(r.boxes); }, hasDeliveryStore, kDeliveryStore},
    {"intakeSave", BoardUsers,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.intakeSave(r.boxes, r.netPrinter);
     },
     hasDeliveryStore, kDeliveryStore},
    {"intakeWork", BoardUsers, [](BoardRun &r) { r.checks.intakeWork(r.boxes); }, hasDeliveryStore, kDeliveryStore},
    {"intakeModify", BoardUsers, [](BoardRun &r) { r.checks.intakeModify(r.boxes); }, hasDeliveryStore, kDeliveryStore},
    {"intakeHold", BoardUsers, [](BoardRun &r) { r.checks.intakeHold(r.boxes); }, hasDeliveryStore, kDeliveryStore},
    {"intakeMenuPopup", BoardUsers, [](BoardRun &r) { r.checks.intakeMenuPopup(r.boxes); }, hasDeliveryStore,
     kDeliveryStore},
    {"intakeMoneyTransfer", BoardUsers, [](BoardRun &r) { r.checks.intakeMoneyTransfer(r.boxes); }, hasDeliveryStore,
     kDeliveryStore},
    {"courierCustomer", BoardUsers, [](BoardRun &r) { r.checks.courierCustomer(r.boxes); }, hasCourierStore,
     kCourierStore},
    {"blankCourier", BoardUsers, [](BoardRun &r) { r.checks.blankCourier(r.boxes); }, hasCourierStore, kCourierStore},
    {KV_FREE_ROAD(customerSaveRoad, Branch)},
    {KV_FREE_ROAD(saleStateRoad, Branch)},
    {KV_FREE_ROAD(deliveryAddOnRoad, Branch)},
    {"dispatchOnMap", Branch, [](BoardRun &r) { r.checks.dispatchOnMap(r.boxes); }},
    {"dispatchOnMapTakenElsewhere", Branch, [](BoardRun &r) { r.checks.dispatchOnMap(r.boxes, true); }},
    {"classicBoard", Branch, [](BoardRun &r) { r.checks.classicBoard(r.boxes); }},
    {"orderBoard", Branch, [](BoardRun &r) { r.checks.orderBoard(r.boxes); }},
    {"groupingWindow", Branch, [](BoardRun &r) { r.checks.groupingWindow(r.boxes); }},
    {"groupingReopenRoad", Branch,
     [](BoardRun &r) {
         withGroupMember(r);
         road::groupingReopenRoad(r.fx, r.boxes, kPollCycleMs, [&r](auto... a) { r.checks.add(a...); });
     }},
    {KV_FREE_ROAD(bundleRegisterRoad, Branch)},
    {KV_FREE_ROAD(sameDayStatusRoad, Branch)},
    {KV_FREE_ROAD(hubLegsRoad, Branch)},
    {KV_FREE_ROAD(bundleCancelRoad, Branch)},
    {KV_FREE_ROAD(restrictionRoad, Branch)},
    // The courier window's settlement takes a courier order on its way: the courier order saved first when
    // no road of this run did.
    {"settlementRoads", Branch,
     [](BoardRun &r) {
         withCourierOrder(r);
         r.checks.run(kv::road::settlementRoads, r.boxes);
     }},
    {KV_FREE_ROAD(offDutyRoad, Branch)},
    {KV_FREE_ROAD(sameDayAssignRoad, Branch)},
    {KV_FREE_ROAD(boardAssignRoad, Branch)},
    {KV_FREE_ROAD(classicOrderMenuRoad, Branch)},
    {KV_FREE_ROAD(classicDispatchRoad, Branch)},
    {KV_FREE_ROAD(orderBoardMessagesRoad, Branch)},
    {KV_FREE_ROAD(storeLimitRoad, Branch)},
    {"riderChoiceWithConfirmation", Branch, [](BoardRun &r) { r.checks.riderChoiceWithConfirmation(r.boxes); }},
    {"orderBoardWithConfirmation", Branch, [](BoardRun &r) { r.checks.orderBoardWithConfirmation(r.boxes); }},
    {"callerIdCall", Branch,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.callerIdCall(r.cid, r.boxes);
     }},
    {"callerIdBoxCall", Branch,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.callerIdBoxCall(r.cidBox, r.boxes);
     }},
    {"riderCall", Branch,
     [](BoardRun &r) {
         withDevices(r);
         r.checks.riderCall(r.cid);
     }},
    {"sameDayLabel", Branch, [](BoardRun &r) { r.checks.sameDayLabel(r.labelFolder); }},
    {"people", Branch, [](BoardRun &r) { r.checks.people(r.boxes); }},
    {"accounts", Branch, [](BoardRun &r) { r.checks.accounts(r.boxes); }},
    {"storeScreen", Branch, [](BoardRun &r) { r.checks.storeScreen(r.boxes); }},
    {"groupReorderRoad", Branch,
     [](BoardRun &r) { road::groupReorderRoad(r.fx, [&r](auto... a) { r.checks.add(a...); }); }},
    {KV_FREE_ROAD(blocksPlacesRoad, Branch)},
    {"goodsScreen", Branch, [](BoardRun &r) { r.checks.goodsScreen(r.boxes); }},
    {KV_FREE_ROAD(goodsEditorsRoad, Branch)},
    // Last of the agent's roads: opening a store's order adds that store to the user's store list.
    {"appOrderModify", Agent, [](BoardRun &r) { r.checks.appOrderModify(r.boxes); }},
    {KV_FREE_ROAD(appOrderGoodsRoad, Agent)},
    {KV_FREE_ROAD(storeOrderStatusRoad, Agent)},
    {KV_FREE_ROAD(pastStoreOrdersRoad, Agent)},
    {KV_FREE_ROAD(agentOrderRoad, Agent)},
    {"settlement", Branch, [](BoardRun &r) { r.checks.settlement(r.boxes); }},
    {KV_FREE_ROAD(moneyFlowsRoad, Branch)},
    {KV_FREE_ROAD(lostComposeRoad, Branch)},
    {KV_FREE_ROAD(lostTransferRoad, Branch)},
    // The order-app matching page is offered to the call-centre agent, not to the branch user.
    {KV_FREE_ROAD(lostAppMatchRoad, Agent)},
    {KV_FREE_ROAD(lostIntakeOrderRoad, Branch), hasDeliveryStore, kDeliveryStore},
    {KV_FREE_ROAD(lostCourierOrderRoad, Branch), hasCourierStore, kCourierStore},
    {KV_FREE_ROAD(lostGoodsRoad, Branch)},
    {KV_FREE_ROAD(moneyFormatsRoad, Branch)},
    {KV_FREE_ROAD(groupSettingsPageRoad, Branch)},
    {KV_FREE_ROAD(pastGroupNamesRoad, Branch)},
    {KV_FREE_ROAD(lostPeopleRoad, Branch)},
    {KV_FREE_ROAD(lostGroupRegisterRoad, Branch)},
    {KV_FREE_ROAD(lostAssignmentRoad, Branch)},
    {KV_FREE_ROAD(lostMultiDispatchRoad, Branch)},
    {KV_FREE_ROAD(lostCopyRoad, Branch)},
    {KV_FREE_ROAD(saveReopenModifyRoad, Branch)},
    {KV_FREE_ROAD(pointerRowsRoad, Branch)},
    {KV_FREE_ROAD(restingPointerRoad, Branch)},
    {KV_FREE_ROAD(courierFeeWhileTypingRoad, Branch)},
    {KV_FREE_ROAD(intakeLayoutRoad, Branch)},
    {"statistics", HeadOffice, [](BoardRun &r) { r.checks.statistics(); }},
    {KV_FREE_ROAD(statisticsTabsRoad, NotAgent)},
    {KV_FREE_ROAD(statisticsGroupingRoad, HeadOffice)},
    {KV_FREE_ROAD(slowSearchRoad, Branch)},
    {KV_FREE_ROAD(lostMoreRoad, Branch), hasDeliveryStore, kDeliveryStore},
    {KV_FREE_ROAD(lostPlacesReadRoad, Branch), hasCourierStore, kCourierStore},
    // The menu hold whose first request dies: after the other board roads, as it costs a poll cycle more.
    {"lostHoldFromMenu", BoardUsers, [](BoardRun &r) { r.checks.holdFromMenu(r.boxes, true); }},
};

} // namespace

class TestRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        // A name in KV_ROAD that no runner holds fails at once, with the names it could have been.
        KnownRoads known;
        addKnownRoads<BoardRun>(known, kBoardRoads);
        addKnownRoads<HubRun>(known, kHubRoads);
        const QString unknown = unknownRoads(roadFilter(), known);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown));
    }

    // The login window's other paths, one program run each (road_logins.cpp). They have no roads after a
    // login, so a run aimed with KV_ROAD leaves them out.
    void loginPaths_data() { loginPathRows(); }
    void loginPaths()
    {
        if (!roadFilter().isEmpty())
            QSKIP("KV_ROAD names the roads after a login");
        QFETCH(QString, path);
        loginPathRoad(path);
    }

    // The office's pinned server key at the login window (road_security.cpp).
    void pinnedServerKey()
    {
        if (!roadFilter().isEmpty())
            QSKIP("KV_ROAD names the roads after a login");
        pinnedServerKeyRun();
    }

    // The branch user who works the hubs, in a run of its own (road_hub.cpp).
    void hubDesk() { hubDeskRun(); }

    // Logs in once per user kind and checks the board and the rider panel as the user sees them.
    void boardFollowsTheServer_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("branch") << QStringLiteral("demo");
        QTest::newRow("head office") << QStringLiteral("demohq");
        QTest::newRow("call-centre agent") << QStringLiteral("demoagent");
    }

    void boardFollowsTheServer()
    {
        QFETCH(QString, id);
        const RoadUser user = roadUser(id);
        const QStringList filter = roadFilter();
        const QString nothing = nothingNamedFor<BoardRun>(kBoardRoads, user, filter);
        if (!nothing.isEmpty())
            QSKIP(qPrintable(nothing));
        const HangReporter hangReporter;
        kv::resetReportedMissingServices();
        kv::test::TempProgramFolder folder;
        // The installed program folder on the test server, whose journal of the run stays beside the test program.
        kv::test::ServerFixture fx(roadServerOptions(id));
        QVERIFY2(prepareRoadSite(folder, fx), qPrintable(fx->journalError()));
        // Same-day labels are printed into a PDF file of the program folder.
        const QString labelFolder = folder.filePath(QStringLiteral("labels"));
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("devices"), QStringLiteral("label_pdf_folder"), labelFolder);
        // The devices the user sets in "설정" after the login: receipt printer 1 on the test's network
        // printer; caller-ID box 1 on a port this machine does not have (opening it fails and is shown);
        // for the branch user a caller-ID server of our own and a scripted caller-ID box on the second slot.
        // The installation names both serial ports, so the settings window offers them.
        kvts::NetworkPrinter netPrinter;
        QVERIFY(netPrinter.start());
        kvts::CallerIdServer cid;
        QVERIFY(cid.listen());
        kvts::FakeCallerIdBox cidBox;
        QVERIFY2(cidBox.isOpen(), qPrintable(cidBox.error()));
        const QString cidPort = QStringLiteral("ttyKVROAD2");
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("devices"), QStringLiteral("serial_ports"),
                         cidPort + QLatin1Char(',') + cidBox.portName());
        kv::reloadDeployment();
        // The agent works with the order-driven dispatch board, chosen in "설정" on a first start.
        const FirstStart first =
            id == QLatin1String("demoagent") ? chooseOrderBoardFirst(id, QStringLiteral("demo1234!")) : FirstStart{};
        kv::test::MsgBoxAnswerer boxes; // nothing queued: a message box fails the run
        ProgramRun run;
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyEditionStrings();
        roadrun::DeviceChoice devices;
        devices.slot1Port = cidPort;
        if (id == QLatin1String("demo")) {
            devices.cidServerPort = cid.port();
            devices.slot2Port = cidBox.portName();
        }
        RoadChecks checks(fx);

        const bool loggedIn = run.startAndLogIn(id, QStringLiteral("demo1234!"));
        if (!loggedIn || !FRM_ORD)
            checks.print();
        QVERIFY2(loggedIn && FRM_ORD, qPrintable(QStringLiteral("no login; boxes: ") + boxes.report() +
                                                 QStringLiteral("\nstart-up:\n") + run.startupReport()));
        checks.add(QStringLiteral("the first login asks the keep time, and the user answers"),
                   run.keepTimeAsked() || first.keepTimeAsked, {});
        if (id == QLatin1String("demoagent"))
            checks.add(QStringLiteral("\"주문관제\" chosen in \"설정\" is the board of the next start"),
                       first.chosen && USER_SET.ViewWorkControlType.str() == QLatin1String("1"), first.seen);
        // Every road starts from the board as the login leaves it once its first live list shows, whichever road
        // comes first (one aimed at alone included).
        (void)QTest::qWaitFor([] { return liveGrid().rows() > 0; }, 30000);
        BoardRun roads{id, checks, boxes, fx, netPrinter, cid, cidBox, devices, cidPort, folder.path(), labelFolder};
        runRoads<BoardRun>(kBoardRoads, roads, user, filter);
        checks.add(QStringLiteral("no message box but the answered ones"), boxes.shownCount() == checks.answeredBoxes(),
                   boxes.report());
        // The stand-ins are exactly the facilities this platform lacks; each tells the user it is not available.
        const QStringList standIns = kv::standIns();
        checks.add(QStringLiteral("the stand-ins are the platform's missing devices"),
                   standIns == QStringList{QStringLiteral("devices.callerIdLibrary"),
                                           QStringLiteral("devices.multiLineControl"),
                                           QStringLiteral("devices.telephonyControl")},
                   standIns.join(QStringLiteral(", ")));
        // The program installed every service it needs itself, and none was asked for while missing.
        const QStringList missing = kv::missingServices();
        checks.add(QStringLiteral("every service of the program is installed"), missing.isEmpty(),
                   missing.isEmpty() ? QStringLiteral("none missing") : missing.join(QStringLiteral(", ")));
        checks.serverEndedClean();
        checks.noHiddenClicks();

        if (!checks.allPassed())
            checks.print();
        QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
    }
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
