// The soak run: a dispatcher's day under a bad network. The test server plays random faults from a seeded
// profile while the real program runs logged in as the branch user, and the road's own steps are repeated
// in a seeded order at a busy desk's pace: orders taken and modified, status changes and dispatches,
// transfers and withdrawals, people and store saves, receipts printed, calls received. The board, the
// messages and the caller-ID client run as usual meanwhile.
//
// Every action (each print alone) ends done, refused, told unknown or told not done, each judged on the
// server's journal (soak_record.h); one
// that did none of these fails the run with its seed and index. The action at an index, the server's day
// before it and the faults it plays are functions of the seed and the index alone (soak_schedule.h), so
// `scripts/soak --actions INDEX+1 SEED RATE` replays a failure with faults on. Other desks cancel the orders of
// status changes first by the seed and the index too (soak_conflict.h; KV_SOAK_OTHER_DESKS=0 turns them off), and a
// run of two minutes or more must meet such a conflict and judge it: refused and told, or seen on the board after
// the re-read. At the end the faults are turned off and the run checks what must hold however the network behaved:
// nothing sent twice, the board on the server's live orders within three polls and its stamp moving on with the
// server's changes, the event loop standing still only in the blocking waits (each within its time-out), the window
// painting, the console's memory steady, the devices back.
//
// Its length comes from KV_SOAK_ACTIONS (a number of actions) or KV_SOAK_MINUTES (2), its seed from
// KV_SOAK_SEED (the seed list below), its fault rate from KV_SOAK_RATE ("1/20"); scripts/soak sets them. Not
// part of the road: CTest runs it for the label "soak".

#include "platform/idle.h"
#include "procs_board.h"
#include "road_board.h"
#include "road_classicmenu.h"
#include "road_devices.h"
#include "road_dispatch.h"
#include "road_intake.h"
#include "road_login.h"
#include "road_logins.h"
#include "road_messages.h"
#include "soak_conflict.h"
#include "soak_plants.h"
#include "soak_press.h"
#include "soak_record.h"
#include "soak_schedule.h"
#include "soak_settings.h"
#include "soak_start.h"
#include "soak_watch.h"

#include "channel/outcome.h"
#include "channel/outcomeplant.h"
#include "channel/tcpclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>

using namespace roadrun;

using namespace soakrun;

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Minutes of a busy desk: run only when asked (scripts/soak, or KV_SOAK_MINUTES / KV_SOAK_ACTIONS with
        // ctest -L soak), never as part of a plain test run.
        if (!soakAsked())
            QSKIP("the soak runs when KV_SOAK_MINUTES or KV_SOAK_ACTIONS is set (scripts/soak)");
        kv::test::initTestEnvironment();
    }

    void soak_data()
    {
        QTest::addColumn<quint64>("seed");
        bool ok = false;
        const quint64 asked = qEnvironmentVariable("KV_SOAK_SEED").toULongLong(&ok);
        if (ok) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(asked))) << asked;
            return;
        }
        // A planted run without a seed: one whose second action is a status change.
        if (!qEnvironmentVariableIsEmpty("KV_SOAK_PLANT")) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(statusChangeSecond()))) << statusChangeSecond();
            return;
        }
        for (const quint64 seed : kSeedList)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void soak()
    {
        QFETCH(quint64, seed);
        Settings settings = settingsFromEnvironment();
        settings.seed = seed;
        if (!settings.consolePlant.isEmpty())
            QVERIFY2(kPlants.contains(settings.consolePlant),
                     qPrintable(QStringLiteral("no plant \"%1\"; the plants: %2")
                                    .arg(settings.consolePlant, kPlants.join(QStringLiteral(", ")))));
        RunResult result;
        run(settings, &result);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(result.failures.isEmpty(), qPrintable(result.failures.join(QLatin1Char('\n'))));
        QVERIFY2(result.checksPassed, "a soak check failed (the table above)");
    }

    // A save the server acknowledged without applying it, with no fault on the network: the soak fails at
    // that action, naming the seed and its index, and the same seed fails there again.
    void plantedSilentDropFailsBySeedAndIndex()
    {
        if (!qEnvironmentVariableIsEmpty("KV_SOAK_SEED"))
            QSKIP("a run of one asked seed");
        // A seed whose second action is a status change: the first action goes as usual, the second is planted.
        const quint64 seed = statusChangeSecond();
        Settings settings;
        settings.seed = seed;
        settings.actions = 2;
        settings.rate = 0;
        settings.rateText = QStringLiteral("0");
        settings.plantAt = 1;
        settings.endChecks = false;
        settings.otherDesks = false;
        QStringList firstLines;
        for (int attempt = 0; attempt < 2; ++attempt) {
            RunResult result;
            run(settings, &result);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!result.failures.isEmpty(),
                     qPrintable(QStringLiteral("run %1 of seed %2 passed with a silently dropped save")
                                    .arg(attempt + 1)
                                    .arg(seed)));
            QCOMPARE(result.firstFailedIndex, 1);
            QVERIFY2(result.failures.constFirst().startsWith(QStringLiteral("seed %1, action 1 ").arg(seed)),
                     qPrintable(result.failures.constFirst()));
            firstLines << result.failures.constFirst().section(QStringLiteral(": "), 0, 0);
        }
        QCOMPARE(firstLines.value(1), firstLines.value(0));
    }

    // With faults on, a seed and an index play the same action with the same faults on its own requests in
    // every run, however the polls fell meanwhile: two short runs of one seed, the second waiting seven seconds
    // more before each action (two polls or three), agree on each action's kind, the writes it sent and the
    // faults its writes and the devices played (the early schedule off, whose kinds are placed by the count of all
    // replies), and the runs did play faults.
    void replayPlaysTheSameFaults()
    {
        if (!qEnvironmentVariableIsEmpty("KV_SOAK_SEED"))
            QSKIP("a run of one asked seed");
        Settings settings;
        settings.seed = statusChangeSecond();
        settings.actions = 2;
        settings.rate = 1.0 / 4;
        settings.rateText = QStringLiteral("1/4");
        settings.endChecks = false;
        settings.earlyFaults = false;
        settings.otherDesks = false; // the two runs are compared on the faults alone
        QList<RunResult> runs;
        for (int attempt = 0; attempt < 2; ++attempt) {
            RunResult result;
            settings.waitBeforeMs = attempt * 7000;
            run(settings, &result);
            if (QTest::currentTestFailed())
                return;
            runs << result;
        }
        QCOMPARE(runs.at(1).kinds, runs.at(0).kinds);
        QCOMPARE(runs.at(0).kinds.size(), 2);
        QCOMPARE(runs.at(1).ownWrites, runs.at(0).ownWrites);
        QCOMPARE(runs.at(1).ownFaults, runs.at(0).ownFaults);
        const QStringList played = runs.at(0).ownFaults.value(0) + runs.at(0).ownFaults.value(1);
        QVERIFY2(!played.isEmpty(), "no fault played on the actions' writes or the devices: the runs prove nothing");
        qInfo().noquote() << "soak: both runs played" << played.join(QStringLiteral(", "));
    }

    // Each planted console fault fails a short run without network faults, at its action, naming the rule it
    // broke, the seed and the index; the same run without a plant passes.
    void plantsFailTheRun_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("rule");
        QTest::newRow("no plant") << QString() << QString();
        QTest::newRow("unknown-as-done") << "unknown-as-done"
                                         << "the user was not told the outcome is unknown";
        QTest::newRow("unknown-silent") << "unknown-silent"
                                        << "the user was not told the outcome is unknown";
        QTest::newRow("refused-silent") << "refused-silent"
                                        << "no box showed the server's text";
        QTest::newRow("write-twice") << "write-twice"
                                     << "nothing twice";
        QTest::newRow("click-nothing") << "click-nothing"
                                       << "expected to start (the server held what it needs) and no write was sent";
    }
    void plantsFailTheRun()
    {
        if (!qEnvironmentVariableIsEmpty("KV_SOAK_SEED"))
            QSKIP("a run of one asked seed");
        QFETCH(QString, plant);
        QFETCH(QString, rule);
        const quint64 seed = statusChangeSecond();
        Settings settings;
        settings.seed = seed;
        settings.actions = 2;
        settings.rate = 0;
        settings.rateText = QStringLiteral("0");
        settings.consolePlant = plant;
        settings.consolePlantAt = 1;
        settings.endChecks = false;
        settings.otherDesks = false; // the plant needs its status change to go through
        RunResult result;
        run(settings, &result);
        if (QTest::currentTestFailed())
            return;
        const QString all = result.failures.join(QLatin1Char('\n'));
        if (plant.isEmpty()) {
            QVERIFY2(result.failures.isEmpty() && result.checksPassed, qPrintable(all + result.table.join('\n')));
            return;
        }
        QVERIFY2(
            !result.failures.isEmpty(),
            qPrintable(QStringLiteral("the plant %1 passed: %2").arg(plant, result.table.join(QLatin1Char('\n')))));
        QVERIFY2(result.failures.constFirst().startsWith(QStringLiteral("seed %1, action 1 ").arg(seed)),
                 qPrintable(all));
        QVERIFY2(all.contains(rule), qPrintable(all));
    }

private:
    // A seed whose second action is a status change and whose first is not.
    static quint64 statusChangeSecond()
    {
        const int statusKind = int(kKinds.indexOf(QStringLiteral("status change")));
        quint64 seed = 1;
        while (soak::stepAt(seed, 1, int(kKinds.size()), printKind()).kind != statusKind ||
               soak::stepAt(seed, 0, int(kKinds.size()), printKind()).kind == statusKind)
            ++seed;
        return seed;
    }
    void run(const Settings &settings, RunResult *out);
};

void TestSoak::run(const Settings &settings, RunResult *out)
{
    const quint64 seed = settings.seed;
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
    kv::test::TempProgramFolder folder;
    kvts::TestServer::Options options = roadServerOptions(QStringLiteral("soak-%1").arg(seed));
    // The faults are drawn as the requests arrive, by a profile set afresh for every action and every pause
    // from the seed and the index (soak_schedule.h); it stays off until the user is at the desk. Beside the
    // random draws, every kind is placed early (the reply kinds over the first actions, the printer's and the
    // caller-ID server's in the early print), so that a run of two minutes plays each one.
    kv::test::ServerFixture fx(options);
    QVERIFY2(prepareRoadSite(folder, fx), qPrintable(fx->journalError()));
    // The server's day moves on by the seed and the index (before each action), never with the board's polls,
    // from the desk's start on: the state an action meets does not hang on how long the start took.
    fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    const QString labelFolder = folder.filePath(QStringLiteral("labels"));
    kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
        .WriteString(QStringLiteral("devices"), QStringLiteral("label_pdf_folder"), labelFolder);
    kvts::NetworkPrinter netPrinter;
    netPrinter.setFaultDraw([&fx] { return fx->drawDeviceFault(kvts::FaultProfile::Device::Printer); });
    QVERIFY(netPrinter.start());
    kvts::CallerIdServer cid;
    cid.setFaultDraw([&fx] { return fx->drawDeviceFault(kvts::FaultProfile::Device::CallerId); });
    QVERIFY(cid.listen());
    kvts::FakeCallerIdBox cidBox;
    QVERIFY2(cidBox.isOpen(), qPrintable(cidBox.error()));
    const QString cidPort = QStringLiteral("ttyKVSOAK2");
    kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
        .WriteString(QStringLiteral("devices"), QStringLiteral("serial_ports"),
                     cidPort + QLatin1Char(',') + cidBox.portName());
    kv::reloadDeployment();

    kv::test::MsgBoxAnswerer boxes;
    kv::MsgBoxSeam::setFailureHandler(unexpectedBox);
    const auto restoreHandler = qScopeGuard([] { kv::MsgBoxSeam::setFailureHandler(nullptr); });
    ProgramRun run;
    // The user's clicks and keys count as input, as the program's own start-up arranges: the login's
    // keep time runs from the last of them, not from the start of the run.
    kv::platform::startIdleWatch();
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyEditionStrings();
    roadrun::DeviceChoice devices;
    devices.slot1Port = cidPort;
    devices.cidServerPort = cid.port();
    devices.slot2Port = cidBox.portName();
    RoadChecks checks(fx);

    const bool loggedIn = run.startAndLogIn(QStringLiteral("demo"), QStringLiteral("demo1234!"));
    QVERIFY2(loggedIn && FRM_ORD, qPrintable(QStringLiteral("no login; boxes: ") + boxes.report() +
                                             QStringLiteral("\nstart-up:\n") + run.startupReport()));
    // The desk as the road leaves it before its actions: the board loaded, the devices set, one order taken.
    QStringList warmUpFailed;
    g_failedSteps = &warmUpFailed;
    g_previousHandler = qInstallMessageHandler(stepCatcher);
    const auto restoreMessages = qScopeGuard([] {
        qInstallMessageHandler(g_previousHandler);
        g_failedSteps = nullptr;
        g_unexpectedBoxes = nullptr;
    });
    checks.busyDesk();
    checks.liveOrders();
    checks.devicesFromSettings(boxes, netPrinter, devices);
    checks.intakePage(boxes);
    checks.intakeCustomer(boxes);
    checks.intakeGoods(boxes);
    kv::MsgBoxSeam::activate();
    QVERIFY2(warmUpFailed.isEmpty(), qPrintable(QStringLiteral("the desk did not start as on the road: ") +
                                                warmUpFailed.join(QStringLiteral("; "))));

    // A print action's next print: a press of its own (PressRecorder), judged alone.
    std::function<void()> nextPress;
    // The user's actions, each one the road's own steps, in the order of kKinds.
    const QList<std::function<void()>> acts = {
        [&] { checks.intakeSave(boxes, netPrinter); },
        [&] { checks.intakeModify(boxes); },
        [&] { checks.holdFromMenu(boxes); },
        [&] { checks.riderChoice(boxes); },
        // The same dispatch with "지정배차 확인시 메세지 사용" on: the assignment asks for the rider's confirmation.
        [&] { checks.riderChoiceWithConfirmation(boxes); },
        // The dispatch boards' own actions: the map board's "배차[F11]" and the classic board's "배차버튼" of a
        // ticked order to the selected rider, the classic board's rider-order menu (dispatch cancel, order
        // cancel with a reason, the order's and the rider's messages), the order-driven board's dispatch from
        // its strip.
        [&] { checks.dispatchOnMap(boxes); },
        [&] { checks.classicBoard(boxes); },
        [&] { checks.run(kv::road::classicOrderMenuRoad, boxes); },
        [&] { checks.orderBoard(boxes); },
        [&] { checks.settlement(boxes); },
        [&] { checks.people(boxes); },
        [&] { checks.storeScreen(boxes); },
        [&] {
            // Four orders of the board printed, one press each: the printer draws its faults once per print,
            // and a run needs a score of prints to play each of them at 1 in 20.
            // The user takes a moment between presses, so the printer takes each as a print of its own.
            for (int row = 0; row < kPrintsPerAction; ++row) {
                if (row > 0) {
                    QTest::qWait(2 * kvts::NetworkPrinter::printGapMs());
                    nextPress();
                }
                checks.printFromBoard(netPrinter, row);
            }
        },
        [&] {
            // The goods screen's option upload, on a store with goods, as the goods road makes it.
            const auto add = [&checks](const QString &n, bool ok, const QString &seen) { checks.add(n, ok, seen); };
            QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
            if (!QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000)) {
                add(QStringLiteral("\"상품\" shows the goods screen"), false, {});
                return;
            }
            kv::stores::GoodsPage *page = FRM_PRODUCT->tabGoods;
            roadui::clickTab(FRM_PRODUCT->cxPageControl1, page);
            const QString store = kv::road::goodsedit::chooseStoreWithGoods(page->bar);
            add(QStringLiteral("a store with goods is picked"), !store.isEmpty(), store);
            if (!store.isEmpty())
                kv::road::goodsUploadRoad(fx, boxes, page, add);
        },
        [&] { checks.callerIdCall(cid, boxes); },
    };
    QCOMPARE(acts.size(), kKinds.size());

    // The last request the server received; the records are cleared after every action (the journal on disk
    // keeps them), so the server's memory does not grow with the run and the console's is measured alone.
    int knownSequence = 0;
    const auto lastSequence = [&fx, &knownSequence] {
        const QList<kvts::Request> all = fx->requests();
        if (!all.isEmpty())
            knownSequence = std::max(knownSequence, all.constLast().sequence);
        return knownSequence;
    };
    QString currentAction = QStringLiteral("the desk's start");
    // A QString, not the string builder the sum would be: the builder keeps references to this call's
    // temporaries, which are gone by the time the caller turns it into text.
    const auto inFlight = [&fx, &currentAction]() -> QString {
        const kvts::Request r = fx->lastRequest();
        return (r.procedure.isEmpty() ? QStringLiteral("no request")
                                      : QStringLiteral("#%1 %2").arg(r.sequence).arg(r.procedure)) +
               QStringLiteral(" in ") + currentAction;
    };
    // A pause is judged by the time spent in the blocking waits that ran during it (each up to its own
    // time-out: a user's request carries its own), or else by the connection's read time-out.
    soak::WaitTimeouts waitTimeouts;
    soak::LoopWatch loopWatch(
        [&waitTimeouts]() -> qint64 {
            const qint64 waited = waitTimeouts.takeWaited();
            return waited >= 0 ? waited : (go_TcpClient ? go_TcpClient->readTimeout() : 30000);
        },
        inFlight);
    soak::PaintWatch paintWatch(inFlight);

    QList<soak::Action> actions;
    QStringList unhandled, serverErrors; // over the whole run
    QSet<QString> boardEver;             // every order the board showed before an action
    const qint64 runMs = qint64(settings.minutes * 60000);
    qint64 baselineKb = 0;
    QElapsedTimer clock;
    clock.start();
    const QString length = settings.actions > 0 ? QStringLiteral("%1 actions").arg(settings.actions)
                                                : QStringLiteral("%1 minutes").arg(settings.minutes);
    qInfo().noquote() << QStringLiteral("soak: seed %1, %2, fault rate %3").arg(seed).arg(length, settings.rateText);
    bool planted = false;
    g_plant = {};
    g_plant.name = settings.consolePlant;
    g_plantServer = &fx.server();
    if (!settings.consolePlant.isEmpty()) {
        kv::installOutcomePlant(plantOutcome);
        kv::installSendPlant(plantSend);
    }
    const auto removePlant = qScopeGuard([] {
        kv::installOutcomePlant(nullptr);
        kv::installSendPlant(nullptr);
        g_plantServer = nullptr;
        g_plant = {};
    });
    QString plantedAt; // "action N (kind): what the plant did"
    PressRecorder recorder(fx, lastSequence);
    QList<int> earlyUnplayed;               // early reply kinds of the actions so far that have not played yet
    QList<kvts::AppliedWrite> pauseApplied; // the writes the server carried out outside every action
    OtherDesks otherDesks{settings.otherDesks};
    for (int index = 0; settings.actions > 0 ? index < settings.actions : clock.elapsed() < runMs; ++index) {
        soak::Step step =
            soak::stepAt(seed, index, int(kKinds.size()), printKind(), settings.otherDesks ? conflictKind() : -1);
        step.kind = otherDesks.kindAt(step.kind, conflictKind());
        if (settings.waitBeforeMs > 0)
            QTest::qWait(settings.waitBeforeMs);
        // The day's steps before the action, and the action's faults: by the seed and the index alone.
        fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        for (int i = 0; i < step.orderSteps; ++i) {
            kvts::orders::withOrderGenerator(fx->data(), [](kvts::orders::OrderGenerator &gen) { gen.advance(); });
            kvts::orders::withBoardGenerator(fx->data(), [](kvts::orders::BoardGenerator &gen) { gen.advance(); });
        }
        fx->setFaultProfile(faultsAt(seed, index, false, settings.rate, settings.earlyFaults, earlyUnplayed));
        soak::Action a;
        a.index = index;
        a.kind = kKinds.at(step.kind);
        currentAction = QStringLiteral("action %1 (%2)").arg(index).arg(a.kind);
        armOtherDesk(fx, otherDesks.statusAt(seed, index, a.kind));
        // The test's planted fault: the status change is acknowledged, and nothing changes at the server.
        const bool plantHere =
            !planted && settings.plantAt >= 0 && index >= settings.plantAt && a.kind == QLatin1String("status change");
        if (plantHere) {
            planted = true;
            fx->scriptReply(kvts::orders::kStatusProc, kvts::Reply::result(QStringLiteral("1")), -1);
        }
        // The console's plant is armed from its action on; the fault it needs is played on a status change.
        const bool plantArmed = !g_plant.name.isEmpty() && !g_plant.acted && index >= settings.consolePlantAt;
        g_plant.armed = plantArmed;
        if (plantArmed && a.kind == QLatin1String("status change")) {
            if (g_plant.name.startsWith(QLatin1String("unknown-")))
                fx->scriptFault(kvts::orders::kStatusProc, kvts::Fault::appliedThenDrop());
            else if (g_plant.name == QLatin1String("refused-silent"))
                fx->scriptReply(kvts::orders::kStatusProc,
                                kvts::Reply::result(QStringLiteral("0"), QStringLiteral("심어둔 거부입니다.")));
        }
        // Whether the action can start is the server's word before the click, never inferred from what it sent.
        a.cannotStart = cannotStart(fx, a.kind);
        a.writeExpected = writesWhenStarted(a.kind);
        // The user starts from the live board, as every road step does.
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
        for (const QString &n : liveGrid().column(liveCol("CTV_MAIN_ORD_NO")))
            boardEver.insert(n);
        // The action's presses (one but for the prints), each recorded from its own start.
        QList<soak::Action> presses = {a};
        recorder.begin(presses.last());
        nextPress = [&presses, &recorder, &a] {
            recorder.end(presses.last());
            soak::Action next = a;
            next.press = int(presses.size());
            presses << next;
            recorder.begin(presses.last());
        };
        // A window a step left waiting (a box answered otherwise than it expected keeps its popup open) is
        // closed after a minute, as a user would close it, so the desk goes on.
        QElapsedTimer actionClock;
        actionClock.start();
        QTimer unstick;
        QObject::connect(&unstick, &QTimer::timeout, [&actionClock] {
            if (actionClock.elapsed() < 60000)
                return;
            if (QWidget *modal = QApplication::activeModalWidget()) {
                qInfo().noquote() << "soak: closing the window left open:" << modal->objectName();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        unstick.start(1000);
        acts.at(step.kind)();
        unstick.stop();
        nextPress = nullptr;
        // Whatever the step left open is closed as the user would close it, within its last press.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && w != FRM_MAIN)
                w->close();
        recorder.awaitReread(kQueueTimeoutMs + 2 * kPollCycleMs);
        recorder.end(presses.last());
        collectOtherDesk(fx, presses, liveStatus, kQueueTimeoutMs + 2 * kPollCycleMs);
        otherDesks.after(seed, index, presses);
        if (plantHere || plantArmed)
            fx->clearScripts();
        g_plant.armed = false;
        if (plantArmed && g_plant.acted && plantedAt.isEmpty())
            plantedAt = QStringLiteral("action %1 (%2): %3").arg(index).arg(a.kind, g_plant.actedOn);
        currentAction = QStringLiteral("the pause after action %1").arg(index);
        fx->setFaultProfile(faultsAt(seed, index, true, settings.rate));
        // An early kind the action had no reply for goes on to the next action.
        earlyUnplayed.clear();
        if (settings.earlyFaults && settings.rate > 0)
            for (int i = 0; i <= index; ++i)
                for (const int k : earlyReplyKinds(seed, i))
                    if (fx->playedFaults().value(kvts::FaultProfile::name(kvts::FaultProfile::Kind(k))) == 0)
                        earlyUnplayed << k;
        // The writes carried out outside every action (the pause before this one, or the desk's start).
        for (const kvts::AppliedWrite &w : fx->appliedWrites())
            if (w.sequence <= presses.constFirst().firstSequence)
                pauseApplied << w;
        // The server's own troubles are kept over the run: the records are cleared after each action.
        for (const kvts::Request &r : fx->unhandledRequests())
            unhandled << QStringLiteral("#%1 %2/%3").arg(r.sequence).arg(r.procedure, r.callType);
        serverErrors << fx->protocolErrors();
        fx->clearRecords();
        QSet<QString> boardNow;
        for (const QString &n : Grid{FRM_ORD->liveModel()}.column(liveCol("CTV_MAIN_ORD_NO")))
            boardNow.insert(n);
        for (soak::Action &p : presses) {
            p.boardAfter = boardNow;
            if (presses.size() > 1) {
                p.press = std::max(0, p.press);
                p.presses = int(presses.size());
            }
        }
        g_plant.silentFrom = -1;
        kv::MsgBoxSeam::activate(); // the answers the step queued and did not use are dropped
        qInfo().noquote() << QStringLiteral("soak: action %1 (%2) at %3 s, requests #%4-#%5")
                                 .arg(index)
                                 .arg(a.kind)
                                 .arg(clock.elapsed() / 1000)
                                 .arg(presses.constFirst().firstSequence + 1)
                                 .arg(presses.constLast().lastSequence);
        actions << presses;
        const bool halfWay = settings.actions > 0 ? index + 1 >= std::max(1, settings.actions / 2)
                                                  : clock.elapsed() >= std::min<qint64>(10 * 60000, runMs / 2);
        if (baselineKb == 0 && halfWay)
            baselineKb = soak::residentKb();
        QTest::qWait(step.pauseMs);
    }
    const qint64 runSeconds = clock.elapsed() / 1000;

    // Faults off; two poll cycles for the board and the devices to come back (a background request whose reply a
    // fault dropped just before holds the queue and its polls until its time-out: the first live load sent with
    // the faults off is awaited), then every action is judged on the journal.
    fx->setFaultProfile({});
    const int faultsOffAfter = fx->lastRequest().sequence;
    QTest::qWait(2 * kPollCycleMs);
    (void)QTest::qWaitFor([&] { return liveLoadAfter(fx, faultsOffAfter); }, kQueueTimeoutMs + 2 * kPollCycleMs);
    const qint64 endKb = soak::residentKb();
    // Reading the journal and judging the run are the soak's own work, not the program's.
    paintWatch.pause(true);
    loopWatch.pause(true);
    QElapsedTimer judging;
    judging.start();
    const QList<kvts::JournalEntry> journal = fx.journal();
    const soak::WriteList writes;
    // The procedures sent between the actions (not at the desk's start), while the user did nothing: the
    // program's own polls.
    QSet<QString> background;
    const int firstOfRun = actions.isEmpty() ? 0 : actions.constFirst().firstSequence;
    for (const kvts::JournalEntry &e : journal)
        if (e.isRequest() && e.sequence > firstOfRun &&
            std::none_of(actions.cbegin(), actions.cend(), [&e](const soak::Action &a) {
                return e.sequence > a.firstSequence && e.sequence <= a.lastSequence;
            }))
            background.insert(e.procedure);
    // The command that runs the same actions again up to the one at `index` (the same plant, where one was).
    const auto replay = [&settings, seed](int index) {
        return settings.consolePlant.isEmpty()
                   ? QStringLiteral("scripts/soak --actions %1 %2 %3").arg(index + 1).arg(seed).arg(settings.rateText)
                   : QStringLiteral("scripts/soak --plant %1 %2 %3")
                         .arg(settings.consolePlant)
                         .arg(seed)
                         .arg(settings.consolePlantAt);
    };
    // Each press judged alone (each print of a print action), on its own requests and the pause before it.
    soak::judgePresses(actions, journal, writes, true, background, firstOfRun);
    for (soak::Action &a : actions)
        soak::judgeConflict(a, journal);
    for (const soak::Action &a : std::as_const(actions)) {
        out->kinds.insert(a.index, a.kind);
        QStringList &own = out->ownFaults[a.index];
        for (const kvts::JournalEntry &e : journal)
            if (e.isFault() && e.sequence > a.firstSequence && e.sequence <= a.lastSequence &&
                writes.isWrite(e.procedure))
                own << e.procedure + QLatin1Char(' ') + e.fault;
        own += a.deviceFaults;
        for (const kvts::JournalEntry &e : journal)
            if (e.isRequest() && e.sequence > a.firstSequence && e.sequence <= a.lastSequence &&
                writes.isWrite(e.procedure))
                out->ownWrites[a.index] << e.procedure + QLatin1Char(' ') + e.values.value(0);
    }
    for (const soak::Action &a : std::as_const(actions)) {
        qInfo().noquote() << QStringLiteral("soak: %1: %2%3")
                                 .arg(soak::actionLabel(a), soak::outcomeName(a.outcome),
                                      a.why.isEmpty() ? QString() : QStringLiteral(" - ") + a.why);
        if (a.outcome == soak::Outcome::Failed) {
            out->failures << QStringLiteral("seed %1, %2: %3; boxes: %4; replay: %5")
                                 .arg(seed)
                                 .arg(soak::actionLabel(a), a.why,
                                      a.boxes.isEmpty() ? QStringLiteral("none") : a.boxes.join(QStringLiteral(" | ")),
                                      replay(a.index));
            if (out->firstFailedIndex < 0)
                out->firstFailedIndex = a.index;
        }
    }

    QList<std::pair<QString, QString>> results; // check, "PASS ..." / "FAIL ..." / "INFO ..."
    const auto result = [&results](const QString &name, bool ok, const QString &detail) {
        results.append({name, (ok ? QStringLiteral("PASS") : QStringLiteral("FAIL")) +
                                  (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')'))});
    };

    // Every action done, refused or told unknown; the steps that could not start within 5% of the actions.
    const qsizetype notStarted = std::count_if(
        actions.cbegin(), actions.cend(), [](const soak::Action &a) { return a.outcome == soak::Outcome::NotStarted; });
    result(QStringLiteral("every action (each print alone) done, refused, told unknown or told not done"),
           out->failures.isEmpty(), QStringLiteral("%1 of %2 failed").arg(out->failures.size()).arg(actions.size()));
    result(QStringLiteral("steps that could not start within 5% of the actions"), notStarted * 20 <= actions.size(),
           QStringLiteral("%1 of %2").arg(notStarted).arg(actions.size()));
    // Another desk on the same orders: a run of two minutes meets a conflict and judges it.
    const QStringList conflicts = conflictLines(actions, &out->conflictsMet, &out->conflictsJudged);
    results.append(conflictCheck(out->conflictsMet, out->conflictsJudged, runSeconds >= 120 && settings.otherDesks));

    // Nothing twice over the whole run, the pauses included: no write reached the server twice for one press,
    // nor was its effect applied twice. Each is a failure of its action (or of the pause after it), with the
    // seed and the replay.
    for (const kvts::AppliedWrite &w : fx->appliedWrites())
        if (actions.isEmpty() || w.sequence > actions.constLast().lastSequence)
            pauseApplied << w;
    const QStringList twice = soak::sentTwice(journal, actions, writes) + soak::appliedTwice(actions, pauseApplied);
    static const QRegularExpression actionOf(QStringLiteral("action (-?\\d+)"));
    for (const QString &line : twice) {
        const int index = actionOf.match(line).captured(1).toInt();
        out->failures << QStringLiteral("seed %1, %2: nothing twice; replay: %3").arg(seed).arg(line, replay(index));
        if (out->firstFailedIndex < 0)
            out->firstFailedIndex = index;
    }
    result(QStringLiteral("nothing twice over the run (by the test server's list of writes and the writes it "
                          "applied)"),
           twice.isEmpty(), twice.join(QStringLiteral("; ")));
    if (!settings.consolePlant.isEmpty())
        results.append({QStringLiteral("the planted fault %1 from action %2")
                            .arg(settings.consolePlant)
                            .arg(settings.consolePlantAt),
                        plantedAt.isEmpty() ? QStringLiteral("FAIL (it never found an outcome to act on)")
                                            : QStringLiteral("INFO (%1)").arg(plantedAt)});

    qInfo().noquote() << QStringLiteral("soak: the journal read and the run judged in %1 ms").arg(judging.elapsed());
    loopWatch.pause(false); // the end checks wait on the program again

    if (settings.endChecks) {
        // The board: every live order of the user's branch the server holds is on the board within three poll
        // cycles, and every row of the board is a live order in the server's status.
        const int no = liveCol("CTV_MAIN_ORD_NO"), st = liveCol("CTV_MAIN_STATUS_CD");
        const auto boardDiff = [&fx, no, st] {
            QHash<QString, QString> server;
            QSet<QString> ownBranch;
            const QList<kvts::Request> asked = fx->requests(kvts::orders::kOrderProc);
            QString branch;
            for (const kvts::Request &r : asked)
                if (kvts::TestServer::isLiveLoad(r))
                    branch = r.value(3);
            kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
                for (const kvts::orders::DemoOrder *o : gen.live(QString())) {
                    server.insert(o->ordNo, o->status);
                    if (!branch.isEmpty() && o->store.brCode == branch)
                        ownBranch.insert(o->ordNo);
                }
            });
            const Grid g{FRM_ORD->liveModel()};
            QHash<QString, QString> board;
            for (int r = 0; r < g.rows(); ++r)
                board.insert(g.cell(r, no), g.cell(r, st));
            QStringList diff;
            if (branch.isEmpty())
                diff << QStringLiteral("no live load reached the server");
            for (auto it = board.cbegin(); it != board.cend(); ++it)
                if (server.value(it.key()) != it.value())
                    diff << QStringLiteral("%1 board %2, server \"%3\"")
                                .arg(it.key(), it.value(), server.value(it.key()));
            for (const QString &n : std::as_const(ownBranch))
                if (!board.contains(n))
                    diff << QStringLiteral("%1 (server %2) not on the board").arg(n, server.value(n));
            return diff;
        };
        QStringList diff;
        const bool converged = QTest::qWaitFor(
            [&] {
                diff = boardDiff();
                return diff.isEmpty();
            },
            3 * kPollCycleMs);
        result(QStringLiteral("the board holds every live order of the server within three polls, and no other"),
               converged,
               diff.mid(0, 8).join(QStringLiteral("; ")) + (diff.size() > 8 ? QStringLiteral("; ...") : QString()));

        // The stamp: a change of one of the server's live orders reaches the board within three polls, and the
        // live loads after it carry a later stamp than the one before it.
        const auto lastLiveStamp = [&fx](int *sequence) {
            const QList<kvts::Request> asked = fx->requests(kvts::orders::kOrderProc);
            for (auto it = asked.crbegin(); it != asked.crend(); ++it)
                if (kvts::TestServer::isLiveLoad(*it)) {
                    *sequence = it->sequence;
                    return it->value(6);
                }
            *sequence = 0;
            return QString();
        };
        QString changed, changedTo;
        const QStringList onBoard = Grid{FRM_ORD->liveModel()}.column(no);
        kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const QString &n : onBoard)
                if (gen.moveOn(n)) {
                    changed = n;
                    for (const kvts::orders::DemoOrder *o : gen.live(QString()))
                        if (o->ordNo == n)
                            changedTo = o->status;
                    break;
                }
        });
        int beforeSeq = 0, afterSeq = 0;
        const QString before = lastLiveStamp(&beforeSeq);
        QString after;
        bool seen = false;
        if (!changed.isEmpty())
            seen = QTest::qWaitFor(
                [&] {
                    const Grid g{FRM_ORD->liveModel()};
                    for (int r = 0; r < g.rows(); ++r)
                        if (g.cell(r, no) == changed)
                            return changedTo.isEmpty() ? false : g.cell(r, st) == changedTo;
                    return changedTo.isEmpty(); // a finished order leaves the live board
                },
                3 * kPollCycleMs);
        if (seen)
            (void)QTest::qWaitFor(
                [&] {
                    after = lastLiveStamp(&afterSeq);
                    return afterSeq > beforeSeq && !after.isEmpty() && after != before;
                },
                2 * kPollCycleMs);
        after = lastLiveStamp(&afterSeq);
        result(QStringLiteral("the stamp moves on when the server's orders change"),
               seen && afterSeq > beforeSeq && !after.isEmpty() && (before.isEmpty() || after > before),
               QStringLiteral("order %1 moved on to %2, %3 on the board; stamp \"%4\" (#%5), then \"%6\" (#%7)")
                   .arg(changed.isEmpty() ? QStringLiteral("(none on the board)") : changed,
                        changedTo.isEmpty() ? QStringLiteral("finished") : changedTo,
                        seen ? QStringLiteral("seen") : QStringLiteral("not seen"), before)
                   .arg(beforeSeq)
                   .arg(after)
                   .arg(afterSeq));

        // The program lives.
        const QStringList stillTooLong = loopWatch.overLimit() + waitTimeouts.overlong();
        result(QStringLiteral("the event loop never stood still 5 s beyond the program's blocking waits, each within "
                              "its time-out + 5 s"),
               stillTooLong.isEmpty(),
               stillTooLong.isEmpty()
                   ? QStringLiteral("longest pause %1")
                         .arg(loopWatch.longest().isEmpty() ? QStringLiteral("under 1 s") : loopWatch.longest())
                   : stillTooLong.mid(0, 4).join(QStringLiteral("; ")));
        result(QStringLiteral("the window never went more than 1 s without painting"),
               paintWatch.gapsOverOneSecond() == 0,
               paintWatch.gapsOverOneSecond() == 0
                   ? QStringLiteral("%1 paints").arg(paintWatch.paints())
                   : QStringLiteral("%1 gaps over 1 s; longest %2: a blocking request held the window without "
                                    "painting or a wait notice")
                         .arg(paintWatch.gapsOverOneSecond())
                         .arg(paintWatch.longest()));
        result(QStringLiteral("the console's memory within 20% of the run's half-way mark (the test server's records "
                              "cleared after each action)"),
               baselineKb > 0 && endKb <= baselineKb * 12 / 10,
               QStringLiteral("%1 kB half-way, %2 kB at the end").arg(baselineKb).arg(endKb));

        // Devices.
        const int cidDrops = fx->playedFaults().value(QStringLiteral("caller-id-drop"));
        const bool cidBack = QTest::qWaitFor([&] { return cid.connectionCount() > cidDrops; }, 2 * kPollCycleMs);
        result(QStringLiteral("the caller-ID client came back after each drop"), cidBack,
               QStringLiteral("%1 drops, %2 connections").arg(cidDrops).arg(cid.connectionCount()));

        // Every kind of fault played: the early schedule places each one within a run of two minutes.
        const QHash<QString, int> played = fx->playedFaults();
        QStringList never;
        for (const QString &name : kvts::FaultProfile::names())
            if (played.value(name) == 0)
                never << name;
        if (runSeconds >= 120 && settings.rate > 0)
            result(QStringLiteral("every fault kind played"), never.isEmpty(),
                   never.isEmpty() ? QString() : QStringLiteral("never: ") + never.join(QStringLiteral(", ")));
        else
            results.append({QStringLiteral("every fault kind played"),
                            QStringLiteral("INFO (asked of a run of two minutes or more; never here: %1)")
                                .arg(never.isEmpty() ? QStringLiteral("none") : never.join(QStringLiteral(", ")))});
    }

    // The test server ended clean: a handler for every procedure the program sent, no protocol error and no
    // handler that threw (its replies would have been an error the steps took for the server's).
    unhandled << [&fx] {
        QStringList out;
        for (const kvts::Request &r : fx->unhandledRequests())
            out << QStringLiteral("#%1 %2/%3").arg(r.sequence).arg(r.procedure, r.callType);
        return out;
    }();
    serverErrors << fx->protocolErrors();
    result(QStringLiteral("the test server ended clean: no unhandled procedure, no protocol error, no handler "
                          "exception"),
           unhandled.isEmpty() && serverErrors.isEmpty(),
           (unhandled.mid(0, 4) + serverErrors.mid(0, 4)).join(QStringLiteral("; ")));

    // The table, in a form a closing note can hold.
    QStringList table = {QStringLiteral("soak: seed %1, %2 actions (%3 presses judged) in %4 s, fault rate %5")
                             .arg(seed)
                             .arg(actions.isEmpty() ? 0 : actions.constLast().index + 1)
                             .arg(actions.size())
                             .arg(runSeconds)
                             .arg(settings.rateText),
                         QString(), QStringLiteral("presses by kind and outcome (each print judged alone):")};
    const QList<soak::Outcome> outcomes = {soak::Outcome::Done, soak::Outcome::Refused,    soak::Outcome::Unknown,
                                           soak::Outcome::Told, soak::Outcome::NotStarted, soak::Outcome::Failed};
    const int kindWidth = 42;
    QString header = QStringLiteral("| ") + cell(QStringLiteral("action"), kindWidth);
    for (soak::Outcome o : outcomes)
        header += QStringLiteral(" | ") + soak::outcomeName(o);
    table << header + QStringLiteral(" |");
    QString rule = QStringLiteral("|-") + QString(kindWidth, QLatin1Char('-'));
    for (soak::Outcome o : outcomes)
        rule += QStringLiteral("-|-") + QString(soak::outcomeName(o).size(), QLatin1Char('-'));
    table << rule + QStringLiteral("-|");
    QMap<int, QList<int>> counts; // kind index -> count per outcome (the last row: all)
    for (const soak::Action &a : actions) {
        QList<int> &row = counts[int(kKinds.indexOf(a.kind))];
        QList<int> &all = counts[int(kKinds.size())];
        row.resize(outcomes.size());
        all.resize(outcomes.size());
        ++row[outcomes.indexOf(a.outcome)];
        ++all[outcomes.indexOf(a.outcome)];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        QString line = QStringLiteral("| ") +
                       cell(it.key() < kKinds.size() ? kKinds.at(it.key()) : QStringLiteral("all"), kindWidth);
        for (qsizetype i = 0; i < outcomes.size(); ++i)
            line += QStringLiteral(" | ") +
                    QString::number(it.value().value(i)).rightJustified(soak::outcomeName(outcomes.at(i)).size());
        table << line + QStringLiteral(" |");
    }
    table << QString() << QStringLiteral("faults by kind:") << QStringLiteral("| fault           | played |")
          << QStringLiteral("|-----------------|--------|");
    const QHash<QString, int> played = fx->playedFaults();
    for (const QString &name : kvts::FaultProfile::names())
        table << QStringLiteral("| %1 | %2 |").arg(cell(name, 15)).arg(played.value(name), 6);
    table << QStringLiteral("(prints at the network printer: %1)").arg(netPrinter.printCount());
    table << QString() << QStringLiteral("checks:") << QStringLiteral("| check | result |")
          << QStringLiteral("|---|---|");
    bool allPassed = true;
    for (const auto &[name, value] : std::as_const(results)) {
        table << QStringLiteral("| %1 | %2 |").arg(name, value);
        allPassed = allPassed && !value.startsWith(QLatin1String("FAIL"));
    }
    QStringList reasons;
    for (const soak::Action &a : actions)
        if (a.outcome == soak::Outcome::NotStarted)
            reasons << QStringLiteral("  %1: %2").arg(soak::actionLabel(a), a.why);
    if (!reasons.isEmpty())
        table << QString() << QStringLiteral("could not start:") << reasons;
    if (!conflicts.isEmpty())
        table << QString() << QStringLiteral("conflicts with another desk:") << conflicts;
    if (!out->failures.isEmpty())
        table << QString() << QStringLiteral("failed:") << out->failures;
    for (const QString &line : table)
        qInfo().noquote() << line;
    // The table also stays beside the journal.
    QFile tableFile(QCoreApplication::applicationDirPath() + QStringLiteral("/soak-table-%1.txt").arg(seed));
    if (tableFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        tableFile.write(table.join(QLatin1Char('\n')).toUtf8() + '\n');
    // And the program's own log of the run (as it writes it, in code page 949): what it sent, gave up and
    // reconnected, line by line with the time, for a failure the table names.
    QFile logFile(QCoreApplication::applicationDirPath() + QStringLiteral("/soak-log-%1.log").arg(seed));
    const QDir logDir(folder.filePath(QStringLiteral("LOG")));
    if (logFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString &name : logDir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
            QFile day(logDir.filePath(name));
            if (day.open(QIODevice::ReadOnly))
                logFile.write(day.readAll());
        }
    out->checksPassed = allPassed;
    out->table = table;
}

static int testMain(int argc, char *argv[])
{
    // A run lasts its minutes (or its actions, at most a minute and a half each) and the desk's start and
    // end: the test function's time limit follows.
    const Settings settings = settingsFromEnvironment();
    const qint64 runMs = settings.actions > 0 ? qint64(settings.actions) * 90000 : qint64(settings.minutes * 60000);
    const qint64 limitMs = runMs + 15 * 60000;
    if (qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") < limitMs)
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limitMs));
    // Every road step reports a line: a long run says far more than Qt Test's default of 2000 lines.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!args.contains(QStringLiteral("-maxwarnings")))
        args << QStringLiteral("-maxwarnings") << QStringLiteral("0");
    QApplication app(argc, argv);
    TestSoak test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, args);
}
KV_TEST_ENTRY(testMain)

#include "tst_soak.moc"
