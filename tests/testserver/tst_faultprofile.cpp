// The test server's random fault profile: the same seed plays the same faults for the same requests,
// every kind is played as its name says and journalled, and a profile at rate 0 plays none.

#include "callerid_server.h"
#include "journal.h"
#include "netprinter.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rawclient;
using kvts::FaultProfile;

namespace {

// The procedure sent wherever a test speaks for the user's requests. Fault draws take the
// procedure name beside the request's number, so the direct drawReply calls below must name this
// same procedure to foretell what the server plays.
const QString kProc = QStringLiteral("CS01_01_V07");

// A second procedure, sent in the second run of faultsFollowEachProcedureNotTheClock to push up
// the sequence numbers of kProc's requests without touching their own count.
const QString kPoll = QStringLiteral("MG00_01_V01");

// A handler that counts its calls in the dataset and answers one frame, or two pages when asked, or a
// list of value 1 rows in one frame ("list"), or rows in two lists ("two lists").
void installCounter(kvts::TestServer &server)
{
    server.setDefaultHandler([](const kvts::Request &req, kvts::Dataset &data) {
        // A missing CALLS reads as an empty string and so as 0: the first call stores "1". A
        // request turned away before the handler leaves the value empty, which
        // eachReplyKindIsPlayedAndJournalled relies on.
        const int n = data.value(QStringLiteral("CALLS")).toInt() + 1;
        data.setValue(QStringLiteral("CALLS"), QString::number(n));
        // The first page holds a row alone and the second brings the code, so a fault that strikes
        // between two frames has a first page the client can read whole before the connection
        // ends.
        if (req.value(0) == QLatin1String("paged"))
            return kvts::Reply::pages({QJsonObject{{QStringLiteral("OUT_ROW1"), QJsonArray{1}}},
                                       QJsonObject{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                                                   {QStringLiteral("OUT_ROW1"), QJsonArray{2}}}});
        if (req.value(0) == QLatin1String("list") || req.value(0) == QLatin1String("two lists")) {
            QList<QStringList> rows;
            // Value 1 is the number of rows; 0 or text that is no number gives an empty list,
            // which the "no rows" case of the slow pages uses.
            for (int i = 1; i <= req.value(1).toInt(); ++i)
                rows.append({QStringLiteral("row%1").arg(i)});
            // The stamp comes back as OUT_VAL. It gives slowPagesCutAListIntoSmallPages something
            // to look for on each page beside the code.
            QJsonObject page = kvts::result(QStringLiteral("1"), {}, QStringLiteral("stamp-7"));
            page.insert(QStringLiteral("OUT_ROW1"), kvts::textRows(rows));
            // "list" leaves the second list empty and "two lists" puts one row in it. That single
            // row is what keeps the slow-page fault from cutting the reply.
            page.insert(QStringLiteral("OUT_ROW2"),
                        req.value(0) == QLatin1String("list") ? QJsonArray() : kvts::textRows({{QStringLiteral("x")}}));
            return kvts::Reply::single(page);
        }
        // Other first values, such as the running numbers of sendRequests, get one frame with code
        // 1.
        return kvts::Reply::result(QStringLiteral("1"), {}, req.value(0));
    });
}

// The faults a journal names, in order ("seq proc fault").
QStringList faultLines(const QString &path)
{
    // A fault on a request gives a line such as "1 CS01_01_V07 refusal-name"; a device's fault has
    // sequence 0 and the device in the procedure's place, such as "0 caller-id caller-id-drop".
    QStringList out;
    for (const auto &e : kvts::readJournal(path))
        if (e.isFault())
            out.append(QStringLiteral("%1 %2 %3").arg(e.sequence).arg(e.procedure, e.fault));
    return out;
}

} // namespace

// The tests work at three levels: the profile's draws asked directly, the draws played by a server
// on real sockets, and the devices that get their faults through a draw function. Draws depend on
// no server state, so a test can ask its own copy of the profile what the server must have played.
class TestFaultProfile : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of one run and removed with the object. Tests that read a journal back
    // give each run or data row a file name of its own, so that one run's faults are not read as
    // another's.
    QTemporaryDir m_dir;

    // Gives a running server on a port of its own, or null when it could not start, so callers
    // check the pointer before use. The caller owns the server and resets it before reading the
    // journal.
    std::unique_ptr<kvts::TestServer> makeServer(const FaultProfile &profile, const QString &journal)
    {
        kvts::TestServer::Options o;
        // Without the built-in sets, the requests for kProc fall to the default handler of
        // installCounter, which is what makes CALLS a count of the requests carried out.
        o.installProcedureSets = false;
        o.journalPath = m_dir.filePath(journal);
        o.faults = profile;
        auto server = std::make_unique<kvts::TestServer>(o);
        // Installed before start(), so that the first request already finds the counting handler.
        installCounter(*server);
        if (!server->start())
            return nullptr;
        return server;
    }

    // Sends `count` requests one after another, each on a fresh keyed connection, and waits for each
    // to be answered or given up (a fault's pause is kept short by the profile's time-out).
    static void sendRequests(kvts::TestServer &server, int count)
    {
        // The requests carry the values 1 to count. They go strictly one after another, so the nth
        // request sent is also the nth the server counts for the procedure.
        for (int i = 1; i <= count; ++i)
            send(server, kProc, QStringLiteral("%1").arg(i));
    }

    // The checks in here return from send() alone: after a failed connection the test is marked
    // failed, yet its calling loop goes on with the next request.
    static void send(kvts::TestServer &server, const QString &proc, const QString &value)
    {
        // A new client for each request keeps a fault that closes or spoils one connection from
        // reaching the next request.
        Client c;
        QVERIFY(c.connectTo(server.port()));
        QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
        // The answer is not looked at, since a fault may leave none. The 400 ms must outlast the
        // longest delay, a quarter over the time-out: with a time-out of 80 ms that is 100 ms.
        c.call(requestJson(proc, QStringLiteral("ADM10"), value + kSep), 400);
    }

private slots:
    // When this check fails Qt Test skips the test functions, which could not write their journals
    // anyway.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void drawsDependOnTheSeedAndTheRequestOnly()
    {
        // Two profiles built separately from equal arguments: if a draw depended on anything but
        // the settings and the request, such as a counter kept between calls, a and b could drift
        // apart.
        const FaultProfile a = FaultProfile::uniform(7, 0.3);
        const FaultProfile b = FaultProfile::uniform(7, 0.3);
        const FaultProfile other = FaultProfile::uniform(8, 0.3);
        QStringList seqA, seqB, seqOther;
        for (int i = 1; i <= 400; ++i) {
            // Turns a draw into "name:ms:length", so that kind, pause and length are compared
            // together. No fault becomes an empty string, which is what the count of faults below
            // subtracts.
            const auto describe = [&](const FaultProfile &p) {
                const auto d = p.drawReply(i, kProc);
                return d ? QStringLiteral("%1:%2:%3").arg(FaultProfile::name(d->kind)).arg(d->ms).arg(d->length)
                         : QString();
            };
            seqA.append(describe(a));
            seqB.append(describe(b));
            seqOther.append(describe(other));
            const auto pa = a.drawDevice(FaultProfile::Device::Printer, i);
            const auto pb = b.drawDevice(FaultProfile::Device::Printer, i);
            // Compared before the values, because reading an empty optional is undefined; after
            // this check pb holds a value whenever pa does.
            QCOMPARE(pa.has_value(), pb.has_value());
            if (pa)
                QCOMPARE(*pa, *pb);
        }
        QCOMPARE(seqA, seqB);
        QVERIFY(seqA != seqOther);
        // About the rate asked for, and every reply kind among them.
        const auto faults = seqA.size() - seqA.count(QString());
        // 400 requests at rate 0.3 should give about 120 faults; 81 to 159 are let through. The
        // seed is fixed, so the number is the same on each run and the test does not fail by
        // chance.
        QVERIFY2(faults > 80 && faults < 160, qPrintable(QString::number(faults)));
        // Reply kinds are numbered from 0 up to kReplyKindCount. The colon after the name ends it,
        // so a kind whose name ends another kind's name is the most this substring search could
        // confuse.
        for (int k = 0; k < FaultProfile::kReplyKindCount; ++k)
            QVERIFY2(!seqA.filter(FaultProfile::name(FaultProfile::Kind(k)) + QLatin1Char(':')).isEmpty(),
                     qPrintable(FaultProfile::name(FaultProfile::Kind(k))));
        // A delay reaches past the time-out, never past a quarter more.
        int longest = 0;
        // A longer stretch of requests than above, to meet enough delays for the longest to come
        // out beyond the time-out itself.
        for (int i = 1; i <= 4000; ++i)
            if (const auto d = a.drawReply(i, kProc); d && d->kind == FaultProfile::Delay)
                longest = qMax(longest, d->ms);
        // For a time-out of 400 ms the longest delay must lie above 400 and at most at 500. Tests
        // that wait for a late reply choose their waiting time by this upper end.
        QVERIFY(longest > a.timeoutMs && longest <= a.timeoutMs + a.timeoutMs / 4);
    }

    void sameSeedPlaysTheSameFaultsOnTheSameRequests()
    {
        FaultProfile profile = FaultProfile::uniform(1234, 0.5);
        // Keeps delays to at most 100 ms, so that thirty requests with about half of them faulted
        // stay quick.
        profile.timeoutMs = 80;
        QStringList runs[2];
        for (int run = 0; run < 2; ++run) {
            const QString journal = QStringLiteral("same%1.jsonl").arg(run);
            auto server = makeServer(profile, journal);
            QVERIFY(server);
            sendRequests(*server, 30);
            // Gives pauses still running for a client that has gone time to end; 300 ms is well
            // over the longest delay of 100 ms.
            QTest::qWait(300);
            // The server goes before its journal is read, so that no entry can still be added
            // while the lines are compared.
            server.reset();
            runs[run] = faultLines(m_dir.filePath(journal));
        }
        // Guards the comparison that follows: two runs without any faults would be equal too and
        // prove nothing.
        QVERIFY2(runs[0].size() >= 5, qPrintable(runs[0].join(QLatin1Char('\n'))));
        QCOMPARE(runs[1], runs[0]);
    }

    // The board's polls follow the clock: a run with more of them between the user's requests draws the
    // same faults for those requests, by their place among the requests of their own procedure.
    void faultsFollowEachProcedureNotTheClock()
    {
        FaultProfile profile = FaultProfile::uniform(4242, 0.5);
        profile.timeoutMs = 80;
        QMap<int, QString> faults[2]; // nth request of kProc -> its fault
        QList<int> sequences[2];      // the sequence numbers kProc's requests had
        for (int run = 0; run < 2; ++run) {
            const QString journal = QStringLiteral("polls%1.jsonl").arg(run);
            auto server = makeServer(profile, journal);
            QVERIFY(server);
            for (int i = 1; i <= 24; ++i) {
                // The first run sends no polls. The second sends 2, 3 or 1 before each request of
                // kProc (i = 1, 2, 3 and so on round), 48 in all, so the shift in sequence numbers
                // is uneven as well as large.
                for (int k = 0; run == 1 && k < 1 + i % 3; ++k)
                    send(*server, kPoll, QStringLiteral("poll"));
                send(*server, kProc, QString::number(i));
                // The place among kProc's own requests is i in both runs, however many polls came
                // between. A connection that failed in send() would show here as a count that
                // lags.
                QCOMPARE(server->lastRequest(kProc).procedureIndex, i);
            }
            QTest::qWait(300);
            server.reset();
            // Fault entries are tied to their request by the sequence number, so this maps it back
            // to the nth request of kProc. It is filled while reading, which needs a request's
            // entry to stand before that of its fault.
            QHash<int, int> nthOf;
            for (const kvts::JournalEntry &e : kvts::readJournal(m_dir.filePath(journal))) {
                if (e.procedure != kProc)
                    continue;
                if (e.isRequest()) {
                    nthOf.insert(e.sequence, e.procedureIndex);
                    sequences[run] << e.sequence;
                } else if (e.isFault()) {
                    faults[run].insert(nthOf.value(e.sequence), e.fault);
                }
            }
        }
        // Shows that the polls did move the sequence numbers; otherwise equal faults would also
        // fit draws made by sequence number.
        QVERIFY(sequences[0] != sequences[1]);
        // At least five faulted requests are needed, since two empty maps would compare equal.
        QVERIFY2(faults[0].size() >= 5, qPrintable(QString::number(faults[0].size())));
        QCOMPARE(faults[1], faults[0]);
    }

    // A device's events are few (a run prints a dozen or two receipts): each of its kinds is dealt once in
    // every block of 1/rate events, at places that change with the block and the seed.
    void deviceKindsAreDealtInBlocks_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<double>("rate");
        QTest::newRow("1 in 20, seed 90417") << quint64(90417) << 1.0 / 20;
        QTest::newRow("1 in 20, seed 20261214") << quint64(20261214) << 1.0 / 20;
        QTest::newRow("1 in 20, seed 1") << quint64(1) << 1.0 / 20;
        QTest::newRow("1 in 5, seed 7") << quint64(7) << 1.0 / 5;
        // A block of one event cannot hold the three printer kinds; this row covers the branch
        // where they do not fit.
        QTest::newRow("every event") << quint64(7) << 1.0;
    }
    void deviceKindsAreDealtInBlocks()
    {
        QFETCH(quint64, seed);
        QFETCH(double, rate);
        // Rounded, because dividing 1 by a double such as 1.0 / 20 may land just beside the whole
        // number and a plain cast would then cut 20 down to 19.
        const int block = qRound(1.0 / rate);
        const FaultProfile profile = FaultProfile::uniform(seed, rate);
        const QList<FaultProfile::Kind> printerKinds = {FaultProfile::PrinterRefuses, FaultProfile::PrinterCloses,
                                                        FaultProfile::PrinterSlow};
        // One text for each block, listing its printer faults as "name@place". Blocks with the
        // same pattern fall together in the set, so its size tells how many patterns were seen.
        QSet<QString> placesSeen;
        for (int b = 0; b < 4; ++b) {
            QHash<int, int> printer, callerId;
            QStringList places;
            // Events count from 1. With blocks of 20, block 0 is events 1 to 20 and block 1 is 21
            // to 40; taking off b * block gives a place from 1 to 20 that can be compared between
            // blocks.
            for (int e = b * block + 1; e <= (b + 1) * block; ++e) {
                if (const auto k = profile.drawDevice(FaultProfile::Device::Printer, e)) {
                    ++printer[int(*k)];
                    places << QStringLiteral("%1@%2").arg(FaultProfile::name(*k)).arg(e - b * block);
                }
                if (const auto k = profile.drawDevice(FaultProfile::Device::CallerId, e)) {
                    // The caller-id device has a single kind, so a printer kind drawn here would
                    // mean the two devices' deals had mixed.
                    QCOMPARE(*k, FaultProfile::CallerIdDrop);
                    ++callerId[int(*k)];
                }
            }
            placesSeen.insert(places.join(QLatin1Char(',')));
            // Each kind can have a place of its own only when the block has at least three events.
            if (block >= printerKinds.size()) {
                for (const FaultProfile::Kind k : printerKinds)
                    QVERIFY2(printer.value(int(k)) == 1, qPrintable(QStringLiteral("block %1: %2 played %3 times")
                                                                        .arg(b)
                                                                        .arg(FaultProfile::name(k))
                                                                        .arg(printer.value(int(k)))));
            } else {
                // At rate 1 the block is one event, and the refusal takes it each time; the
                // printer's other kinds get no turn.
                QCOMPARE(printer.value(int(FaultProfile::PrinterRefuses)), block);
            }
            QCOMPARE(callerId.value(int(FaultProfile::CallerIdDrop)), 1);
        }
        // The places change from block to block (one block's places for all would be a fixed pattern).
        QVERIFY(block < 3 || placesSeen.size() > 1);
        // The same seed deals the same; nothing is dealt at rate 0.
        const FaultProfile again = FaultProfile::uniform(seed, rate);
        const FaultProfile off = FaultProfile::uniform(seed, 0);
        // Two blocks are enough to cross a block border, where the places are dealt anew.
        for (int e = 1; e <= 2 * block; ++e) {
            QCOMPARE(again.drawDevice(FaultProfile::Device::Printer, e),
                     profile.drawDevice(FaultProfile::Device::Printer, e));
            QVERIFY(!off.drawDevice(FaultProfile::Device::Printer, e));
        }
    }

    // The early schedule places every kind whose rate is above 0 at a distinct place within its first events,
    // the same for the same seed and elsewhere for another; a kind at rate 0 is never placed.
    void earlyScheduleDealsEveryKind_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("within");
        QTest::newRow("seed 61214 within 150") << quint64(61214) << 150;
        // A tight schedule leaves the kinds almost no choice of place, the hardest case for giving
        // each a distinct one.
        QTest::newRow("seed 1 within 11") << quint64(1) << 11;
        QTest::newRow("seed 20261214 within 40") << quint64(20261214) << 40;
    }
    void earlyScheduleDealsEveryKind()
    {
        QFETCH(quint64, seed);
        QFETCH(int, within);
        FaultProfile profile = FaultProfile::uniform(seed, 1.0 / 20);
        profile.earlyReplies = within;
        // Three device events for the printer's three kinds, so each event of the printer's
        // schedule has exactly one to bring.
        profile.earlyDeviceEvents = 3;
        QList<FaultProfile::Kind> all;
        for (int k = 0; k < FaultProfile::kReplyKindCount; ++k)
            all << FaultProfile::Kind(k);
        // The list is cumulative: it names the kinds placed at this reply or at an earlier one, so
        // asking at the last reply of the schedule gives them all.
        const QList<FaultProfile::Kind> due = profile.earlyRepliesDue(within);
        QCOMPARE(QSet<FaultProfile::Kind>(due.cbegin(), due.cend()),
                 QSet<FaultProfile::Kind>(all.cbegin(), all.cend()));
        // The sets above hide repeats; with the size equal too, no kind is in the list twice.
        QCOMPARE(due.size(), all.size());
        // Each kind comes due at one place of its own: the list grows by one kind at a time.
        int grew = 0;
        // Starts by comparing reply 1 with reply 0. The growth must add up to the full number of
        // kinds, so the list before the first reply has to be empty.
        for (int reply = 1; reply <= within; ++reply) {
            const qsizetype now = profile.earlyRepliesDue(reply).size(),
                            before = profile.earlyRepliesDue(reply - 1).size();
            QVERIFY(now - before <= 1);
            grew += int(now - before);
        }
        QCOMPARE(grew, all.size());
        QCOMPARE(profile.earlyDeviceDue(FaultProfile::Device::Printer, 3),
                 profile.earlyDeviceDue(FaultProfile::Device::Printer, 3));
        QCOMPARE(profile.earlyDeviceDue(FaultProfile::Device::Printer, 3).size(), 3);
        QCOMPARE(profile.earlyDeviceDue(FaultProfile::Device::CallerId, 3),
                 QList<FaultProfile::Kind>{FaultProfile::CallerIdDrop});
        // A copy with the next seed and otherwise the same settings, so a difference in places can
        // come from the seed alone.
        FaultProfile other = profile;
        other.seed = seed + 1;
        QList<int> places, otherPlaces;
        // The size of the list at each reply marks where kinds come due: sizes 0, 1, 1, 2 mean
        // places 2 and 4. Which kind stands at a place is not compared.
        for (int reply = 1; reply <= within; ++reply) {
            places << int(profile.earlyRepliesDue(reply).size());
            otherPlaces << int(other.earlyRepliesDue(reply).size());
        }
        // When there are no more replies than kinds, each place is taken whatever the seed and the
        // sizes cannot differ, so that case is let through.
        QVERIFY(within <= FaultProfile::kReplyKindCount || places != otherPlaces);
        // A kind at rate 0 is never placed; without a schedule nothing is.
        profile.rates[size_t(FaultProfile::BadLength)] = 0;
        QVERIFY(!profile.earlyRepliesDue(within).contains(FaultProfile::BadLength));
        // Turns the schedule off while most rates stay above 0: the lists must come from the
        // schedule and not from the rates.
        profile.earlyReplies = 0;
        profile.earlyDeviceEvents = 0;
        QVERIFY(profile.earlyRepliesDue(within).isEmpty());
        QVERIFY(profile.earlyDeviceDue(FaultProfile::Device::Printer, 3).isEmpty());
    }

    // At the server: the first replies of a run play every reply kind of the schedule once, slow pages on a
    // list asked for by pages; the first prints play the printer's kinds.
    void earlyScheduleIsPlayed()
    {
        // At one in a thousand the random draws hardly ever play within sixteen requests, so the
        // kinds seen at the end come from the early schedule.
        FaultProfile profile = FaultProfile::uniform(61214, 1.0 / 1000);
        // The longest delay is then 375 ms, just under the 400 ms each call waits below.
        profile.timeoutMs = 300;
        profile.earlyReplies = 14;
        profile.earlyDeviceEvents = 3;
        auto server = makeServer(profile, QStringLiteral("early.jsonl"));
        QVERIFY(server);
        // Two requests more than the 14 of the schedule, which leaves room for a fault that had to
        // wait for a fitting request.
        for (int i = 1; i <= 16; ++i) {
            Client c;
            QVERIFY(c.connectTo(server->port()));
            QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
            // Every other request asks for a list by pages: slow pages wait for one.
            c.call(
                requestJson(kProc, QStringLiteral("ADM10"),
                            (i % 2 ? QStringLiteral("list") + kSep + QStringLiteral("12") : QString::number(i)) + kSep,
                            i % 2 ? QStringLiteral("3000") : QStringLiteral("100")),
                400);
        }
        // Draws straight from the server without a printer attached; the server counts the prints
        // and the played faults itself.
        for (int i = 0; i < 3; ++i)
            server->drawDeviceFault(FaultProfile::Device::Printer);
        const QHash<QString, int> played = server->playedFaults();
        QStringList never;
        // No caller-id event is drawn in this test, so those names are left out; any other name
        // missing from the count is reported.
        for (const QString &name : FaultProfile::names())
            if (!name.startsWith(QLatin1String("caller-id")) && played.value(name) == 0)
                never << name;
        QVERIFY2(never.isEmpty(), qPrintable(never.join(QStringLiteral(", "))));
    }

    // A profile set anew counts the requests of each procedure and the prints from one again.
    void aNewProfileStartsItsCountsAgain()
    {
        // An empty profile plays nothing, but the server counts requests and prints all the same,
        // which the check for 3 below confirms.
        auto server = makeServer({}, QStringLiteral("counts.jsonl"));
        QVERIFY(server);
        sendRequests(*server, 3);
        QCOMPARE(server->lastRequest(kProc).procedureIndex, 3);
        FaultProfile printerOnly;
        printerOnly.seed = 11;
        printerOnly.rates[size_t(FaultProfile::PrinterRefuses)] = 0.5;
        // Moves the print count on to 12. Without a new start the draws after setFaultProfile
        // would be those of events 13 to 24.
        for (int i = 0; i < 12; ++i)
            server->drawDeviceFault(FaultProfile::Device::Printer);
        server->setFaultProfile(printerOnly);
        QList<bool> again;
        for (int i = 0; i < 12; ++i)
            again << server->drawDeviceFault(FaultProfile::Device::Printer).has_value();
        QList<bool> expected;
        // Asks the profile itself for events 1 to 12, which is what the server must have used
        // after the change.
        for (int i = 1; i <= 12; ++i)
            expected << printerOnly.drawDevice(FaultProfile::Device::Printer, i).has_value();
        QCOMPARE(again, expected);
        // A list of all faults or none would match from any starting count, so the expected one
        // must hold both.
        QVERIFY(expected.contains(true) && expected.contains(false));
        send(*server, kProc, QStringLiteral("after"));
        // The count stood at 3; had it run on, this request would be the fourth. The new profile
        // has printer faults alone, so the request itself is undisturbed.
        QCOMPARE(server->lastRequest(kProc).procedureIndex, 1);
    }

    // A slow-page fault drawn for a list asked for by pages sends it in small pages with pauses between
    // them, all within the time-out; the rows arrive whole and in order, every page with the code and the
    // stamp. A single request's reply, and rows in two lists, are never cut.
    void slowPagesCutAListIntoSmallPages_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("pageCount");
        QTest::addColumn<int>("pages"); // 1: not cut, no fault played
        QTest::newRow("twelve rows by pages") << "list" << 12 << "3000" << 3;
        QTest::newRow("a hundred rows: at most ten pages") << "list" << 100 << "3000" << 10;
        QTest::newRow("one row: then an empty page") << "list" << 1 << "3000" << 2;
        // Even an empty list goes out as two pages, because the pauses lie between pages and one
        // page would leave no place for any.
        QTest::newRow("no rows") << "list" << 0 << "3000" << 2;
        // The same twelve rows as the first case; the page count of 100 instead of 3000 is what
        // marks it as a single request.
        QTest::newRow("a single request") << "list" << 12 << "100" << 1;
        QTest::newRow("rows in two lists") << "two lists" << 12 << "3000" << 1;
    }

    void slowPagesCutAListIntoSmallPages()
    {
        QFETCH(QString, what);
        QFETCH(int, rows);
        QFETCH(QString, pageCount);
        QFETCH(int, pages);
        FaultProfile profile;
        profile.seed = 3;
        profile.timeoutMs = 600;
        // Slow pages are drawn for each reply, so a reply that stays whole was left so because of
        // its shape and not by chance.
        profile.rates[size_t(FaultProfile::SlowPage)] = 1;
        auto server = makeServer(profile, QStringLiteral("slowpages.jsonl"));
        QVERIFY(server);
        Client c;
        QVERIFY(c.connectTo(server->port()));
        QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
        QElapsedTimer timer;
        timer.start();
        // Waits well beyond the time-out of 600 ms, so that a reply coming too late is still read
        // and then fails the time check instead of the page count.
        const QStringList texts = c.call(
            requestJson(kProc, QStringLiteral("ADM10"), what + kSep + QString::number(rows) + kSep, pageCount), 1500);
        const qint64 took = timer.elapsed();
        QCOMPARE(texts.size(), pages);
        QStringList got;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // A frame's text begins with 2 while more pages follow and with 1 on the last, which
            // is how the client knows when to stop reading.
            QCOMPARE(texts.at(i).at(0), i + 1 == texts.size() ? QLatin1Char('1') : QLatin1Char('2'));
            const QJsonObject page = payloadOf(texts.at(i));
            QCOMPARE(page.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
            QCOMPARE(page.value(QStringLiteral("OUT_VAL")).toString(), QStringLiteral("stamp-7"));
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                got << row.toString();
        }
        QStringList expected;
        for (int i = 1; i <= rows; ++i)
            expected << QStringLiteral("row%1").arg(i);
        // Comparing whole lists catches a row lost, doubled or moved at a page border.
        QCOMPARE(got, expected);
        // The cut counts as one fault however many pages it makes. A fault drawn for a reply that
        // cannot be cut is not counted as played.
        QCOMPARE(server->playedFaults().value(QStringLiteral("slow-page")), pages > 1 ? 1 : 0);
        if (pages > 1) {
            // Repeats the server's draw for the first request of kProc to learn the pause it used.
            const auto draw = profile.drawReply(1, kProc);
            QVERIFY(draw && draw->kind == FaultProfile::SlowPage);
            QVERIFY(draw->ms <= profile.timeoutMs / 2);
            // The pauses share draw->ms, and the lower bound forgives one of them plus 20 ms for
            // the timer. With 300 ms over 3 pages each pause is 150, so at least 130 ms must pass;
            // over 10 pages it is 300 - 33 - 20 = 247.
            QVERIFY2(took >= draw->ms - draw->ms / (pages - 1) - 20 && took < profile.timeoutMs,
                     qPrintable(QStringLiteral("%1 ms for %2 ms of pauses").arg(took).arg(draw->ms)));
        }
    }

    void rateZeroPlaysNone()
    {
        FaultProfile profile = FaultProfile::uniform(99, 0);
        QVERIFY(!profile.isOn());
        auto server = makeServer(profile, QStringLiteral("none.jsonl"));
        QVERIFY(server);
        kvts::CallerIdServer cid;
        QVERIFY(cid.listen());
        cid.setFaultDraw([&] { return server->drawDeviceFault(FaultProfile::Device::CallerId); });
        for (int i = 0; i < 20; ++i)
            QVERIFY(!server->drawDeviceFault(FaultProfile::Device::Printer));
        sendRequests(*server, 40);
        // Each of the forty requests reached the handler once: none was refused and none carried
        // out twice.
        QCOMPARE(server->data().value(QStringLiteral("CALLS")), QStringLiteral("40"));
        QVERIFY(server->playedFaults().isEmpty());
        server.reset();
        QVERIFY(faultLines(m_dir.filePath(QStringLiteral("none.jsonl"))).isEmpty());
    }

    // Each reply kind at rate 1: what the client meets, whether the request was carried out, the journal.
    void eachReplyKindIsPlayedAndJournalled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("seen");    // what the client reads: "reply", "closed", "nothing", ...
        QTest::addColumn<bool>("carriedOut"); // the handler ran
        // Marks the paged cases in the row name, so that the two rows for DropDuring can be told
        // apart and run singly.
        const auto row = [](FaultProfile::Kind k, bool paged, const char *seen, bool ran) {
            QTest::newRow(qPrintable(FaultProfile::name(k) + (paged ? QStringLiteral(" (paged)") : QString())))
                << int(k) << paged << QString::fromLatin1(seen) << ran;
        };
        row(FaultProfile::Delay, false, "late reply", true);
        row(FaultProfile::Silence, false, "nothing", true);
        row(FaultProfile::DropBefore, false, "closed", true);
        row(FaultProfile::DropDuring, false, "closed", true);
        // The same fault on a reply of two frames: the first page comes through whole before the
        // connection closes, where a single frame leaves nothing to read.
        row(FaultProfile::DropDuring, true, "first page, closed", true);
        row(FaultProfile::DropAfter, false, "reply, closed", true);
        row(FaultProfile::HalfFrame, true, "first page, closed", true);
        row(FaultProfile::StrayCopy, false, "reply, copy", true);
        row(FaultProfile::BadLength, false, "bad length", true);
        // The one kind that answers in the handler's place, so CALLS stays empty. With the others
        // the work is done even when the client gets no reply.
        row(FaultProfile::Refusal, false, "refusal", false);
        row(FaultProfile::SlowPage, true, "late reply", true);
    }

    void eachReplyKindIsPlayedAndJournalled()
    {
        QFETCH(int, kind);
        QFETCH(bool, paged);
        QFETCH(QString, seen);
        QFETCH(bool, carriedOut);
        FaultProfile profile;
        profile.seed = 5;
        profile.timeoutMs = 400;
        // The other rates stay at 0, so this kind is drawn for the first request.
        profile.rates[size_t(kind)] = 1;
        // The name ends in the kind's number and 0 or 1 for paged, which keeps the two DropDuring
        // rows in separate files.
        const QString journal = QStringLiteral("kind%1%2.jsonl").arg(kind).arg(paged);
        auto server = makeServer(profile, journal);
        QVERIFY(server);
        Client c;
        QVERIFY(c.connectTo(server->port()));
        QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
        QElapsedTimer timer;
        timer.start();
        // Sending and reading are separate steps here, so that the stray copy can be fetched by a
        // second readReply for the same request.
        c.sendRequest(
            requestJson(kProc, QStringLiteral("ADM10"), (paged ? QStringLiteral("paged") : QString()) + kSep));
        // The time-out of 400 ms allows a delay of up to 500, so a late reply still arrives within
        // this wait, while silence runs it out.
        const QStringList texts = c.readReply(1500);
        const qint64 took = timer.elapsed();

        if (seen == QLatin1String("late reply")) {
            QVERIFY2(!texts.isEmpty() && texts.constLast().startsWith(QLatin1Char('1')), qPrintable(c.lastError));
            QCOMPARE(texts.size(), paged ? 2 : 1);
        } else if (seen == QLatin1String("nothing")) {
            QVERIFY(texts.isEmpty());
            // The error tells silence from a drop: the read ran out of time on a connection that
            // gave no reply.
            QCOMPARE(c.lastError, QStringLiteral("timeout"));
        } else if (seen == QLatin1String("closed")) {
            QVERIFY(texts.isEmpty());
            QVERIFY(c.waitClosed());
        } else if (seen == QLatin1String("first page, closed")) {
            QCOMPARE(texts.size(), 1);
            QVERIFY(texts.first().startsWith(QLatin1Char('2')));
            QVERIFY(c.waitClosed());
        } else if (seen == QLatin1String("reply, closed")) {
            QCOMPARE(texts.size(), 1);
            QVERIFY(c.waitClosed());
        } else if (seen == QLatin1String("reply, copy")) {
            QCOMPARE(texts.size(), 1);
            // Nothing was sent in between, so a second reply equal to the first can only be the
            // copy.
            QCOMPARE(c.readReply(1000), texts);
        } else if (seen == QLatin1String("bad length")) {
            QVERIFY(texts.isEmpty());
            // The client rejects the frame by its length field, and its error text begins with
            // that word.
            QVERIFY(c.lastError.startsWith(QLatin1String("length ")));
        } else if (seen == QLatin1String("refusal")) {
            QCOMPARE(texts.size(), 1);
            const QJsonObject o = payloadOf(texts.first());
            // A refusal is a well-formed reply: it is told by a code other than 1 and must bring a
            // message.
            QVERIFY(o.value(QStringLiteral("OUT_CODE")).toString() != QLatin1String("1"));
            QVERIFY(!o.value(QStringLiteral("OUT_MSG")).toString().isEmpty());
        }
        if (kind == FaultProfile::Delay || kind == FaultProfile::SlowPage) {
            const auto draw = profile.drawReply(1, kProc);
            QVERIFY(draw);
            // A draw beyond the reading time could not be measured. The 20 ms allow for timers
            // that fire a little early.
            if (draw->ms <= 1500)
                QVERIFY(took >= draw->ms - 20);
        }
        // Read while the server still exists. An empty value means the handler did not run, and
        // "1" that it ran once, also where the client saw no reply.
        QCOMPARE(server->data().value(QStringLiteral("CALLS")), carriedOut ? QStringLiteral("1") : QString());
        const QString name = FaultProfile::name(FaultProfile::Kind(kind));
        QCOMPARE(server->playedFaults().value(name), 1);
        // Ends the client's side at once and gives the server a moment to take note before it is
        // destroyed.
        c.socket.abort();
        QTest::qWait(50);
        server.reset();
        QCOMPARE(faultLines(m_dir.filePath(journal)), QStringList{QStringLiteral("1 %1 %2").arg(kProc, name)});
    }

    // The devices beside the server: each fault at rate 1, played on the device and journalled.
    void printerFaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("refused") << int(FaultProfile::PrinterRefuses) << QByteArray();
        // Half of the 16 bytes sent are printed, so the expected text is the first 8.
        QTest::newRow("closed mid-receipt") << int(FaultProfile::PrinterCloses) << QByteArray("RECEIPT-");
    }

    void printerFaults()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, printed);
        FaultProfile profile;
        profile.rates[size_t(kind)] = 1;
        const QString journal = QStringLiteral("printer%1.jsonl").arg(kind);
        auto server = makeServer(profile, journal);
        QVERIFY(server);
        kvts::NetworkPrinter printer;
        // The printer asks the server for each print, and the server journals what it deals. The
        // function reaches the server through the local pointer, so no print may come after
        // server.reset().
        printer.setFaultDraw([&] { return server->drawDeviceFault(FaultProfile::Device::Printer); });
        QVERIFY(printer.start());
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), printer.port());
        QVERIFY(s.waitForConnected(2000));
        s.write("RECEIPT-RECEIPT-");
        s.flush();
        QTRY_VERIFY(s.state() == QAbstractSocket::UnconnectedState);
        // A little longer than the closing itself, so that bytes printed after it would still show
        // up in received().
        QTest::qWait(100);
        QCOMPARE(printer.received(), printed);
        server.reset();
        // Sequence 0 and "printer" stand where a request would have its number and procedure.
        QCOMPARE(faultLines(m_dir.filePath(journal)),
                 QStringList{QStringLiteral("0 printer ") + FaultProfile::name(FaultProfile::Kind(kind))});
    }

    // The console keeps one connection to its printer from before the faults start: each fault acts on that
    // connection, drawn for each print. A refused or cut print closes it and the next print comes on a new
    // one; a slow printer prints the whole print late and keeps the connection.
    void printerFaultsActOnTheOpenConnection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("printed"); // of the second print
        QTest::addColumn<bool>("closed");
        QTest::newRow("refused") << int(FaultProfile::PrinterRefuses) << QByteArray() << true;
        // The first half of the 15 bytes of "SECOND-RECEIPT|", rounded down to 7.
        QTest::newRow("closed mid-print") << int(FaultProfile::PrinterCloses) << QByteArray("SECOND-") << true;
        QTest::newRow("slow") << int(FaultProfile::PrinterSlow) << QByteArray("SECOND-RECEIPT|") << false;
    }

    void printerFaultsActOnTheOpenConnection()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, printed);
        QFETCH(bool, closed);
        kvts::NetworkPrinter printer;
        printer.setSlowMs(500);
        // One entry for each of three prints: the faulted one lies between two good ones, to show
        // the state before and the recovery after.
        const QList<std::optional<FaultProfile::Kind>> draws = {std::nullopt, FaultProfile::Kind(kind), std::nullopt};
        int asked = 0;
        // value() gives an empty optional past the end of the list, so a draw too many plays
        // nothing and is caught by the checks on asked.
        printer.setFaultDraw([&]() -> std::optional<FaultProfile::Kind> { return draws.value(asked++); });
        QVERIFY(printer.start());
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), printer.port());
        QVERIFY(s.waitForConnected(2000));
        QTest::qWait(kvts::NetworkPrinter::printGapMs() + 50); // an open connection draws nothing
        QCOMPARE(asked, 0);
        s.write("FIRST-RECEIPT|");
        s.flush();
        QTRY_COMPARE(printer.received(), QByteArray("FIRST-RECEIPT|"));
        // Bytes that follow a silence longer than the gap count as a new print; without this wait
        // the second receipt could be taken as the rest of the first.
        QTest::qWait(kvts::NetworkPrinter::printGapMs() + 50);

        QElapsedTimer timer;
        timer.start();
        s.write("SECOND-RECEIPT|");
        s.flush();
        if (closed) {
            QTRY_VERIFY(s.state() == QAbstractSocket::UnconnectedState);
            QTest::qWait(100);
        } else {
            // The rest of a print that comes while the printer waits belongs to the same print.
            QTest::qWait(50);
            s.write("MORE|");
            s.flush();
            QTest::qWait(200);
            // About 250 ms after the second print began, half of the 500 the printer waits,
            // nothing of it may be out yet.
            QCOMPARE(printer.received(), QByteArray("FIRST-RECEIPT|"));
            QTRY_COMPARE(printer.received(), QByteArray("FIRST-RECEIPT|") + printed + "MORE|");
            QVERIFY(timer.elapsed() >= printer.slowMs() - 20);
            QCOMPARE(s.state(), QAbstractSocket::ConnectedState);
            // The late bytes belong to the second print, so the checks shared by both branches
            // expect them too.
            printed += "MORE|";
        }
        QCOMPARE(printer.received(), QByteArray("FIRST-RECEIPT|") + printed);
        // Two draws for two prints: the bytes of "MORE|" did not ask for one of their own.
        QCOMPARE(asked, 2);

        // The next print: on the same connection, or on a new one as the console makes it.
        QTest::qWait(kvts::NetworkPrinter::printGapMs() + 50);
        QTcpSocket again;
        // Lets the third print be written by the same code, on the new socket after a close and on
        // the old one after a slow print.
        QTcpSocket &next = closed ? again : s;
        if (closed) {
            next.connectToHost(QStringLiteral("127.0.0.1"), printer.port());
            QVERIFY(next.waitForConnected(2000));
        }
        next.write("THIRD|");
        next.flush();
        QTRY_COMPARE(printer.received(), QByteArray("FIRST-RECEIPT|") + printed + "THIRD|");
        QCOMPARE(asked, 3);
        // The faulted print counts too, even where the refusal left nothing of it on paper.
        QCOMPARE(printer.printCount(), 3);
        QCOMPARE(printer.connectionCount(), closed ? 2 : 1);
    }

    void callerIdServerDropsItsClientAndKeepsTheCall()
    {
        FaultProfile profile;
        profile.rates[size_t(FaultProfile::CallerIdDrop)] = 1;
        auto server = makeServer(profile, QStringLiteral("cid.jsonl"));
        QVERIFY(server);
        kvts::CallerIdServer cid;
        QVERIFY(cid.listen());
        cid.setFaultDraw([&] { return server->drawDeviceFault(FaultProfile::Device::CallerId); });
        // Reported before any client is connected, so the server has to hold the call until a poll
        // asks for it.
        cid.reportCall(QStringLiteral("1"), QStringLiteral("0212345678"), QStringLiteral("01012345678"),
                       QStringLiteral("10:00:00"));
        // The text is filled with spaces to 49 bytes and closed by the byte 0x03, 50 in all.
        const QByteArray poll = QByteArray("102").leftJustified(49, ' ') + '\x03';
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), cid.port());
        QVERIFY(s.waitForConnected(2000));
        s.write(poll);
        s.flush();
        // The poll draws the fault, and the connection ends in place of an answer.
        QTRY_VERIFY(s.state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(server->playedFaults().value(QStringLiteral("caller-id-drop")), 1);
        // The profile turned off: the next client's poll gets the call that was owed.
        server->setFaultProfile({});
        QTcpSocket again;
        again.connectToHost(QStringLiteral("127.0.0.1"), cid.port());
        QVERIFY(again.waitForConnected(2000));
        again.write(poll);
        // The short waitForReadyRead lets the socket read within each try; the first half of the
        // condition stops it from waiting for further data once some has come.
        QTRY_VERIFY(again.bytesAvailable() > 0 || again.waitForReadyRead(100));
        QVERIFY(again.readAll().contains("01012345678"));
        server.reset();
        // One line for two polls: the second, with the profile off, added none.
        QCOMPARE(faultLines(m_dir.filePath(QStringLiteral("cid.jsonl"))),
                 QStringList{QStringLiteral("0 caller-id caller-id-drop")});
    }

    void ratesFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("rate");
        QTest::newRow("fraction") << "0.05" << true << 0.05;
        // A fraction written as a division must give the same double as the decimal above it.
        QTest::newRow("one in twenty") << "1/20" << true << 0.05;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("above one") << "1.5" << false << 0.0;
        QTest::newRow("negative") << "-0.1" << false << 0.0;
        QTest::newRow("over zero") << "1/0" << false << 0.0;
        QTest::newRow("words") << "often" << false << 0.0;
    }

    void ratesFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, rate);
        // Starts outside the valid range, so a parse that reports success without writing a value
        // fails the comparison.
        double got = -1;
        QCOMPARE(FaultProfile::parseRate(text, &got), ok);
        if (ok)
            QCOMPARE(got, rate);
        FaultProfile p;
        QCOMPARE(p.setFromText(QStringLiteral("stray-copy=") + text), ok);
        // Text that is turned down leaves the rate at its starting value of 0.
        QCOMPARE(p.rates[size_t(FaultProfile::StrayCopy)], ok ? rate : 0.0);
        // The rate in this text is valid, so the refusal can only be for the unknown kind.
        QVERIFY(!p.setFromText(QStringLiteral("no-such-kind=0.5")));
    }
};

// Runs the tests with an event loop, which the sockets need, but without a GUI. The moc file is
// included after it because the test class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFaultProfile)
#include "tst_faultprofile.moc"
