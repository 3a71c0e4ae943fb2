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

#include "road_agentorder.h"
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
#include "road_login.h"
#include "road_logins.h"
#include "road_lost_desk.h"
#include "road_lost_intake.h"
#include "road_lost_goods.h"
#include "road_lost_people.h"
#include "road_lost_dispatch.h"
#include "road_messages.h"
#include "road_offduty.h"
#include "road_orderboardmsg.h"
#include "road_restriction.h"
#include "road_roundtrip.h"
#include "road_sameday.h"
#include "road_security.h"
#include "road_settlecancel.h"
#include "road_status.h"
#include "road_storelimit.h"

#include <QTest>

using namespace roadrun;

class TestRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The login window's other paths, one program run each (road_logins.h).
    void loginPaths_data() { loginPathRows(); }
    void loginPaths()
    {
        QFETCH(QString, path);
        loginPathRoad(path);
    }

    // The office's pinned server key at the login window (road_security.h).
    void pinnedServerKey() { pinnedServerKeyRun(); }

    // The branch user who works the hubs, in a run of its own (road_hub.h).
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
        checks.busyDesk();
        checks.liveOrders();
        checks.devicesFromSettings(boxes, netPrinter, devices);
        checks.movedOrder();
        checks.sentRowsRead();
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1'))
            checks.alarmConfirm(boxes);
        checks.holdFromMenu(boxes);
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1')) {
            checks.riderChoice(boxes);
            checks.copyFromMenu(boxes);
        }
        if (id == QLatin1String("demo"))
            checks.bundle();
        if (id == QLatin1String("demo")) {
            checks.keepAlive();
            checks.composeToRider(boxes);
            checks.inboxReply(boxes);
            checks.composeToMany(boxes);
            checks.dvryGroupReload();
        }
        checks.stampChain();
        checks.completedTab();
        if (kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1'))
            checks.storeOrders();
        else {
            checks.riders();
            checks.riderSearch();
            if (USER_SET.ViewWorkControlType == QLatin1String("3"))
                checks.mapBoardPanels();
        }
        checks.printButton();
        checks.printFromBoard(netPrinter);
        if (id == QLatin1String("demo"))
            checks.devicePanel(cidBox.portName(), QStringLiteral("yellow"));
        else
            checks.devicePanel(cidPort, QStringLiteral("red"));
        checks.homePage(id);
        checks.settingsColumns();
        checks.orderSound();
        checks.loginSound();
        checks.resetSearch();
        checks.deskAfterSync();
        checks.excelButton();
        checks.pastOrders();
        checks.intakePage(boxes);
        if (id == QLatin1String("demo") && gb_HasCourierStore) {
            checks.courierOrder(boxes);
            checks.courierModify(boxes);
            checks.courierDispatch(boxes);
            checks.cardSlip(folder.path());
        }
        checks.intakeAddressSearch(boxes);
        checks.intakeAddressLists(boxes);
        checks.intakeMenuBoard(boxes);
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1'))
            checks.sameDayPanel();
        checks.gridClicks();
        if (id == QLatin1String("demo"))
            checks.mapBoard();
        checks.pastSameDay();
        if (gb_HasDeliveryStore) // the agent's stores are all courier customers: "접수" opens the courier window
        {
            checks.intakeCustomer(boxes);
            checks.intakeGoods(boxes);
            checks.intakeSave(boxes, netPrinter);
            checks.intakeWork(boxes);
            checks.intakeModify(boxes);
            checks.intakeHold(boxes);
            checks.intakeMenuPopup(boxes);
            checks.intakeMoneyTransfer(boxes);
        }
        if (gb_HasCourierStore) {
            checks.courierCustomer(boxes);
            checks.blankCourier(boxes);
        }
        if (id == QLatin1String("demo"))
            checks.run(kv::road::customerSaveRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::saleStateRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::deliveryAddOnRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.dispatchOnMap(boxes);
        if (id == QLatin1String("demo"))
            checks.classicBoard(boxes);
        if (id == QLatin1String("demo"))
            checks.orderBoard(boxes);
        if (id == QLatin1String("demo"))
            checks.groupingWindow(boxes);
        if (id == QLatin1String("demo"))
            road::groupingReopenRoad(fx, boxes, kPollCycleMs, [&checks](auto... a) { checks.add(a...); });
        if (id == QLatin1String("demo"))
            checks.run(kv::road::bundleRegisterRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::sameDayStatusRoad, boxes);
        if (id == QLatin1String("demo")) {
            for (const RoadChecks::FreeRoad road :
                 {kv::road::hubLegsRoad, kv::road::bundleCancelRoad, kv::road::restrictionRoad,
                  kv::road::settlementRoads, kv::road::offDutyRoad, kv::road::sameDayAssignRoad,
                  kv::road::boardAssignRoad, kv::road::classicOrderMenuRoad, kv::road::classicDispatchRoad,
                  kv::road::orderBoardMessagesRoad, kv::road::storeLimitRoad})
                checks.run(road, boxes);
            checks.riderChoiceWithConfirmation(boxes);
            checks.orderBoardWithConfirmation(boxes);
        }
        if (id == QLatin1String("demo")) {
            checks.callerIdCall(cid, boxes);
            checks.callerIdBoxCall(cidBox, boxes);
            checks.riderCall(cid);
            checks.sameDayLabel(labelFolder);
        }
        if (id == QLatin1String("demo"))
            checks.people(boxes);
        if (id == QLatin1String("demo"))
            checks.personEditor(boxes);
        if (id == QLatin1String("demo"))
            checks.accounts(boxes);
        if (id == QLatin1String("demo"))
            checks.storeScreen(boxes);
        if (id == QLatin1String("demo"))
            road::groupReorderRoad(fx, [&checks](auto... a) { checks.add(a...); });
        if (id == QLatin1String("demo"))
            checks.run(kv::road::blocksPlacesRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.goodsScreen(boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::goodsEditorsRoad, boxes);
        // Last of the agent's roads: opening a store's order adds that store to the user's store list.
        if (kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1')) {
            checks.appOrderModify(boxes);
            checks.run(kv::road::appOrderGoodsRoad, boxes);
            checks.run(kv::road::storeOrderStatusRoad, boxes);
            checks.run(kv::road::pastStoreOrdersRoad, boxes);
            checks.run(kv::road::agentOrderRoad, boxes);
        }
        if (id == QLatin1String("demo"))
            checks.settlement(boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::moneyFlowsRoad, boxes);
        if (id == QLatin1String("demo")) {
            checks.run(kv::road::lostComposeRoad, boxes);
            checks.run(kv::road::lostTransferRoad, boxes);
        }
        // The order-app matching page is offered to the call-centre agent, not to the branch user.
        if (id == QLatin1String("demoagent"))
            checks.run(kv::road::lostAppMatchRoad, boxes);
        if (id == QLatin1String("demo") && gb_HasDeliveryStore)
            checks.run(kv::road::lostIntakeOrderRoad, boxes);
        if (id == QLatin1String("demo") && gb_HasCourierStore)
            checks.run(kv::road::lostCourierOrderRoad, boxes);
        if (id == QLatin1String("demo"))
            checks.run(kv::road::lostGoodsRoad, boxes);
        if (id == QLatin1String("demo")) {
            checks.run(kv::road::moneyFormatsRoad, boxes);
            checks.run(kv::road::groupSettingsPageRoad, boxes);
            checks.run(kv::road::pastGroupNamesRoad, boxes);
        }
        if (id == QLatin1String("demo"))
            checks.run(kv::road::lostPeopleRoad, boxes);
        if (id == QLatin1String("demo")) {
            checks.run(kv::road::lostAssignmentRoad, boxes);
            checks.run(kv::road::lostMultiDispatchRoad, boxes);
        }
        if (id == QLatin1String("demo"))
            checks.run(kv::road::saveReopenModifyRoad, boxes);
        if (id == QLatin1String("demohq"))
            checks.statistics();
        if (id != QLatin1String("demoagent"))
            checks.run(kv::road::statisticsTabsRoad, boxes);
        if (id == QLatin1String("demohq"))
            checks.run(kv::road::statisticsGroupingRoad, boxes);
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
        // Every procedure the program sent has a handler: an unknown one is answered with an error, and a
        // step that passed over that error would otherwise go unnoticed.
        QStringList unhandled;
        for (const kvts::Request &r : fx->unhandledRequests())
            if (!unhandled.contains(r.procedure + QLatin1Char('/') + r.callType))
                unhandled << r.procedure + QLatin1Char('/') + r.callType;
        checks.add(QStringLiteral("the server has a handler for every procedure the program sent"), unhandled.isEmpty(),
                   unhandled.join(QStringLiteral(", ")));

        if (!checks.allPassed())
            checks.print();
        QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
    }
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
