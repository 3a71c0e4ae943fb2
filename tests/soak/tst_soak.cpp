// The soak run: a dispatcher's day under a bad network. The test server plays random faults from a seeded
// profile while the real program runs logged in as the branch user, and the road's own steps are repeated
// in a seeded random order at a busy desk's pace: orders taken and modified, status changes and dispatches,
// transfers and withdrawals, people and store saves, receipts printed, calls received. The board, the
// messages and the caller-ID client run as usual meanwhile. At the end the faults are turned off, two poll
// cycles pass, and the run checks what must hold however the network behaved: nothing lost and nothing
// sent twice, the board back on the server's state, the program alive and responsive, the devices back.
//
// Its length, seed and fault rate come from KV_SOAK_MINUTES (2), KV_SOAK_SEED (the seed list below) and
// KV_SOAK_RATE ("1/20"); scripts/soak sets them. Not part of the road: CTest runs it for the label "soak".

#include "platform/idle.h"
#include "road_board.h"
#include "road_classicmenu.h"
#include "road_devices.h"
#include "road_dispatch.h"
#include "road_intake.h"
#include "road_login.h"
#include "road_logins.h"
#include "road_messages.h"
#include "soak_record.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>

using namespace roadrun;

namespace {

// Seeds whose runs once found a fault of the program; each is run again by the soak test.
// 20261214: "인쇄" whose print data request lost its reply printed nothing and told the user nothing.
const QList<quint64> kSeedList = {20261214};

// Road steps a user action runs report "PASS ..." and "FAIL ..." lines; the running action keeps the failed ones.
QStringList *g_failedSteps = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void stepCatcher(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_failedSteps && type == QtInfoMsg && message.startsWith(QLatin1String("FAIL ")))
        g_failedSteps->append(message.mid(5));
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A box no road step expected: the user reads it, and it closes.
void unexpectedBox(const QString &message)
{
    qInfo().noquote() << "soak: a box no step expected:" << message;
}

struct Settings
{
    double minutes = 2;
    double rate = 1.0 / 20;
};

Settings settingsFromEnvironment()
{
    Settings s;
    bool ok = false;
    const double minutes = qEnvironmentVariable("KV_SOAK_MINUTES").toDouble(&ok);
    if (ok && minutes > 0)
        s.minutes = minutes;
    double rate = 0;
    if (kvts::FaultProfile::parseRate(qEnvironmentVariable("KV_SOAK_RATE"), &rate))
        s.rate = rate;
    return s;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Minutes of a busy desk: run only when asked (scripts/soak, or KV_SOAK_MINUTES with ctest -L soak),
        // never as part of a plain test run.
        if (qEnvironmentVariableIsEmpty("KV_SOAK_MINUTES"))
            QSKIP("the soak runs when KV_SOAK_MINUTES is set (scripts/soak MINUTES SEED)");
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
        for (const quint64 seed : kSeedList)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void soak();
};

void TestSoak::soak()
{
    QFETCH(quint64, seed);
    const Settings settings = settingsFromEnvironment();
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
    kv::test::TempProgramFolder folder;
    kvts::TestServer::Options options = roadServerOptions(QStringLiteral("soak-%1").arg(seed));
    // The faults are drawn as the requests arrive; the profile stays off until the user is at the desk.
    kvts::FaultProfile profile = kvts::FaultProfile::uniform(seed, settings.rate);
    kv::test::ServerFixture fx(options);
    QVERIFY2(prepareRoadSite(folder, fx), qPrintable(fx->journalError()));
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

    // The user's actions, each one the road's own steps.
    const QList<std::pair<QString, std::function<void()>>> kinds = {
        {QStringLiteral("order taken"), [&] { checks.intakeSave(boxes, netPrinter); }},
        {QStringLiteral("order modified"), [&] { checks.intakeModify(boxes); }},
        {QStringLiteral("status change"), [&] { checks.holdFromMenu(boxes); }},
        {QStringLiteral("dispatch"), [&] { checks.riderChoice(boxes); }},
        // The same dispatch with "지정배차 확인시 메세지 사용" on: the assignment asks for the rider's confirmation.
        {QStringLiteral("dispatch with confirmation"), [&] { checks.riderChoiceWithConfirmation(boxes); }},
        // The dispatch boards' own actions: the map board's "배차[F11]" and the classic board's "배차버튼" of a
        // ticked order to the selected rider, the classic board's rider-order menu (dispatch cancel, order
        // cancel with a reason, the order's and the rider's messages), the order-driven board's dispatch from
        // its strip.
        {QStringLiteral("map board dispatch"), [&] { checks.dispatchOnMap(boxes); }},
        {QStringLiteral("classic board dispatch"), [&] { checks.classicBoard(boxes); }},
        {QStringLiteral("classic board status change and messages"),
         [&] { checks.run(kv::road::classicOrderMenuRoad, boxes); }},
        {QStringLiteral("order-driven board"), [&] { checks.orderBoard(boxes); }},
        {QStringLiteral("transfer and withdrawal"), [&] { checks.settlement(boxes); }},
        {QStringLiteral("people save"), [&] { checks.people(boxes); }},
        {QStringLiteral("store save"), [&] { checks.storeScreen(boxes); }},
        {QStringLiteral("receipt printed"), [&] { checks.printFromBoard(netPrinter); }},
        {QStringLiteral("upload"),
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
         }},
        {QStringLiteral("call received"), [&] { checks.callerIdCall(cid, boxes); }},
    };

    const soak::LoopWatch loopWatch;
    const std::array<quint32, 2> seedWords = {quint32(seed), quint32(seed >> 32)};
    QRandomGenerator order(seedWords.data(), qsizetype(seedWords.size()));
    QList<soak::Action> actions;
    QSet<QString> boardEver; // every order the board showed before an action
    const auto lastSequence = [&fx] {
        const QList<kvts::Request> all = fx->requests();
        return all.isEmpty() ? 0 : all.constLast().sequence;
    };
    const qint64 runMs = qint64(settings.minutes * 60000);
    const qint64 baselineAtMs = std::min<qint64>(10 * 60000, runMs / 2);
    qint64 baselineKb = 0;
    QElapsedTimer clock;
    clock.start();
    fx->setFaultProfile(profile);
    qInfo().noquote() << QStringLiteral("soak: seed %1, %2 minutes, fault rate %3").arg(seed).arg(settings.minutes).arg(settings.rate);
    while (clock.elapsed() < runMs) {
        const auto &[kind, act] = kinds.at(qsizetype(order.bounded(quint32(kinds.size()))));
        soak::Action a;
        a.kind = kind;
        a.firstSequence = lastSequence();
        // The user starts from the live board, as every road step does.
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadui::clickTab(FRM_ORD->cxPageControl1, FRM_ORD->tbOrdNow);
        for (const QString &n : liveGrid().column(liveCol("CTV_MAIN_ORD_NO")))
            boardEver.insert(n);
        g_failedSteps = &a.failed;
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
        act();
        unstick.stop();
        g_failedSteps = nullptr;
        // Whatever the step left open is closed as the user would close it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && w != FRM_MAIN)
                w->close();
        a.lastSequence = lastSequence();
        QSet<QString> boardNow;
        for (const QString &n : Grid{FRM_ORD->liveModel()}.column(liveCol("CTV_MAIN_ORD_NO")))
            boardNow.insert(n);
        a.boardAfter = boardNow;
        for (const kv::MsgBoxSeam::Shown &box : kv::MsgBoxSeam::shown())
            a.boxes << QStringLiteral("[%1] %2").arg(box.kind, box.text);
        kv::MsgBoxSeam::activate(); // the answers the step queued and did not use are dropped
        a.outcome = soak::judge(a.boxes, a.failed);
        qInfo().noquote() << QStringLiteral("soak: %1 at %2 s: %3").arg(a.kind).arg(clock.elapsed() / 1000).arg(soak::outcomeName(a.outcome));
        actions << a;
        if (baselineKb == 0 && clock.elapsed() >= baselineAtMs)
            baselineKb = soak::residentKb();
        QTest::qWait(1000 + int(order.bounded(1000u)));
    }

    // Faults off; two poll cycles for the board and the devices to come back.
    fx->setFaultProfile({});
    QTest::qWait(2 * kPollCycleMs);
    const qint64 endKb = soak::residentKb();
    const QList<kvts::JournalEntry> journal = fx.journal();

    QMap<QString, QString> results; // check -> "PASS ..." / "FAIL ..."
    const auto result = [&results](const QString &name, bool ok, const QString &detail) {
        results.insert(name, (ok ? QStringLiteral("PASS") : QStringLiteral("FAIL")) +
                                 (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
    };

    // 1. Nothing lost, nothing twice.
    const QStringList twice = soak::sentTwice(journal, actions);
    const QStringList silentlyLost = soak::lostButSucceeded(journal, actions);
    result(QStringLiteral("1. nothing twice"), twice.isEmpty(), twice.join(QStringLiteral("; ")));
    result(QStringLiteral("1. a lost reply is never shown as done"), silentlyLost.isEmpty(),
           silentlyLost.join(QStringLiteral("; ")));

    // 2. Uploads: an upload one of whose requests was refused or lost its reply told the user.
    QStringList partial;
    for (const soak::Action &a : actions)
        if (a.kind == QLatin1String("upload") && a.outcome == soak::Outcome::Succeeded)
            for (const kvts::JournalEntry &e : journal)
                if (e.isFault() && e.sequence > a.firstSequence && e.sequence <= a.lastSequence &&
                    (soak::replyLost(e) || e.fault == QLatin1String("refusal")))
                    partial << QStringLiteral("#%1 %2 (%3)").arg(e.sequence).arg(e.procedure, e.fault);
    result(QStringLiteral("2. no upload half applied without the user told"), partial.isEmpty(),
           partial.join(QStringLiteral("; ")));

    // 3. The board converges on the server's live orders, and the stamp chain held.
    QString boardDiff;
    // The action after which an order left the board.
    const auto vanishedAt = [&actions](const QString &ordNo) {
        for (qsizetype i = 1; i < actions.size(); ++i)
            if (actions.at(i - 1).boardAfter.contains(ordNo) && !actions.at(i).boardAfter.contains(ordNo))
                return QStringLiteral("action %1 (%2, requests #%3-#%4)")
                    .arg(i + 1)
                    .arg(actions.at(i).kind)
                    .arg(actions.at(i).firstSequence + 1)
                    .arg(actions.at(i).lastSequence);
        return QStringLiteral("no action's end");
    };
    const bool converged = QTest::qWaitFor(
        [&] {
            // The server's live orders, by number and status; those of the branch the board asks for.
            QHash<QString, QString> server;
            QSet<QString> ownBranch;
            const QList<kvts::Request> asked = orderListRequests(fx, false);
            const QString branch = asked.isEmpty() ? QString() : asked.constLast().value(3);
            kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
                for (const kvts::orders::DemoOrder *o : gen.live(QString())) {
                    server.insert(o->ordNo, o->status);
                    if (o->store.brCode == branch)
                        ownBranch.insert(o->ordNo);
                }
            });
            const Grid g{FRM_ORD->liveModel()};
            const int no = liveCol("CTV_MAIN_ORD_NO"), st = liveCol("CTV_MAIN_STATUS_CD");
            QHash<QString, QString> board;
            for (int r = 0; r < g.rows(); ++r)
                board.insert(g.cell(r, no), g.cell(r, st));
            // Every row of the board is a live order in the server's status; every live order of the user's own
            // branch the board once showed is still on it (another branch's shared order leaves the board when
            // that branch takes it on).
            QStringList diff;
            for (auto it = board.cbegin(); it != board.cend(); ++it)
                if (server.value(it.key()) != it.value())
                    diff << QStringLiteral("%1 board %2, server \"%3\"").arg(it.key(), it.value(), server.value(it.key()));
            for (const QString &n : std::as_const(boardEver))
                if (ownBranch.contains(n) && !board.contains(n))
                    diff << QStringLiteral("%1 (server %2) gone from the board after %3").arg(n, server.value(n), vanishedAt(n));
            boardDiff = diff.mid(0, 8).join(QStringLiteral("; "));
            return diff.isEmpty();
        },
        4 * kPollCycleMs);
    result(QStringLiteral("3. the board's rows equal the server's live orders"), converged, boardDiff);
    {
        // Each live request carries the stamp of a live reply that went out whole before it (none at the start,
        // nor after a reply without a stamp: the whole list is asked for again), and the stamps never go back
        // but to such a new start. Read from one reading of the journal, requests and replies alike.
        const QList<kvts::JournalEntry> lines = fx.journal();
        QHash<int, QString> stampOf; // live request -> the stamp its whole reply carried
        QList<const kvts::JournalEntry *> live;
        for (const kvts::JournalEntry &e : lines) {
            if (e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
                continue;
            if (e.isRequest()) {
                if (e.values.value(5) == QLatin1String("0"))
                    live << &e;
            } else if (e.kinds.contains(QStringLiteral("1"))) {
                QString stamp;
                for (const QString &payload : e.payloads) {
                    stamp = QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_VAL")).toString();
                    if (!stamp.isEmpty())
                        break;
                }
                stampOf.insert(e.sequence, stamp);
            }
        }
        QSet<QString> stampsSent = {QString()};
        QString previous, broken;
        for (const kvts::JournalEntry *r : std::as_const(live)) {
            const QString carried = r->values.value(6);
            if (broken.isEmpty() && (!stampsSent.contains(carried) || (!carried.isEmpty() && carried < previous)))
                broken = QStringLiteral("#%1 carries \"%2\" after \"%3\"").arg(r->sequence).arg(carried, previous);
            previous = carried.isEmpty() ? QString() : std::max(previous, carried);
            if (stampOf.contains(r->sequence))
                stampsSent.insert(stampOf.value(r->sequence));
        }
        result(QStringLiteral("3. the stamp chain held"), broken.isEmpty(), broken);
    }

    // 4. The program lives.
    // The longest read time-out of a blocking request is the ledger's and the big lists' 90 s; a request may
    // also wait up to 5 s for the request flag before it goes.
    constexpr qint64 kLongestBlockingTimeoutMs = 90000;
    constexpr qint64 kFlagWaitMs = 5000;
    result(QStringLiteral("4. the event loop never blocked past the longest time-out"),
           loopWatch.longestMs() <= kLongestBlockingTimeoutMs + kFlagWaitMs,
           QStringLiteral("longest pause %1 ms").arg(loopWatch.longestMs()));
    result(QStringLiteral("4. memory within 20% of the early run's"),
           baselineKb > 0 && endKb <= baselineKb * 12 / 10,
           QStringLiteral("%1 kB early, %2 kB at the end").arg(baselineKb).arg(endKb));

    // 5. Devices.
    QStringList unprinted;
    for (const soak::Action &a : actions)
        if (a.kind == QLatin1String("receipt printed") && a.outcome == soak::Outcome::Failed)
            unprinted << a.failed.join(QStringLiteral("; "));
    result(QStringLiteral("5. every receipt printed or its failure told"), unprinted.isEmpty(),
           unprinted.join(QStringLiteral(" | ")));
    const int cidDrops = fx->playedFaults().value(QStringLiteral("caller-id-drop"));
    const bool cidBack = QTest::qWaitFor([&] { return cid.connectionCount() > cidDrops; }, 2 * kPollCycleMs);
    result(QStringLiteral("5. the caller-ID client came back after each drop"), cidBack,
           QStringLiteral("%1 drops, %2 connections").arg(cidDrops).arg(cid.connectionCount()));

    // The table.
    QMap<QString, int> byKind, byOutcome;
    for (const soak::Action &a : actions) {
        ++byKind[a.kind];
        ++byOutcome[soak::outcomeName(a.outcome)];
    }
    QStringList table = {QStringLiteral("soak: seed %1, %2 minutes, fault rate %3").arg(seed).arg(settings.minutes).arg(settings.rate),
                         QStringLiteral("actions by kind:")};
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        table << QStringLiteral("  %1 %2").arg(it.value(), 6).arg(it.key());
    table << QStringLiteral("faults by kind:");
    const QHash<QString, int> played = fx->playedFaults();
    for (const QString &name : kvts::FaultProfile::names())
        table << QStringLiteral("  %1 %2").arg(played.value(name), 6).arg(name);
    table << QStringLiteral("outcomes:");
    for (auto it = byOutcome.cbegin(); it != byOutcome.cend(); ++it)
        table << QStringLiteral("  %1 %2").arg(it.value(), 6).arg(it.key());
    table << QStringLiteral("checks:");
    bool allPassed = true;
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        table << QStringLiteral("  %1: %2").arg(it.key(), it.value());
        allPassed = allPassed && it.value().startsWith(QLatin1String("PASS"));
    }
    for (const QString &line : table)
        qInfo().noquote() << line;
    // The table also stays beside the journal.
    QFile tableFile(QCoreApplication::applicationDirPath() + QStringLiteral("/soak-table-%1.txt").arg(seed));
    if (tableFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        tableFile.write(table.join(QLatin1Char('\n')).toUtf8() + '\n');
    QVERIFY2(allPassed, "a soak check failed (the table above)");
}

static int testMain(int argc, char *argv[])
{
    // A run lasts its minutes and the desk's start and end: the test function's time limit follows.
    const Settings settings = settingsFromEnvironment();
    const qint64 limitMs = qint64(settings.minutes * 60000) + 15 * 60000;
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
