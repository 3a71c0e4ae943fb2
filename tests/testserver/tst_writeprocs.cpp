// Which procedures write, the writes the server carried out, the duplicates among them, and the answer to
// a procedure the server has no handler for.

#include "journal.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "rawclient.h"
#include "testserver.h"
#include "writeprocs.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace rawclient;

namespace {

// Checks how the test server tells writes from reads and what it builds on that: the record of
// applied writes, the search for duplicates among them, and the error for a procedure without a
// handler. Tests over the wire get a server from makeServer(), set up faults or replies on it,
// then take a client from keyedClient(), which has exchanged keys before the first call. The tests
// of duplicates and descriptions need no server and pass records made by write() straight to the
// functions. Servers and clients belong to one test run; the temporary folder for journals is
// shared.
const QString kStatus = QStringLiteral("CS01_11_V03");
const QString kList = QStringLiteral("CS01_01_V07");

// Puts a separator after the last value too, so {"A1", "demo"} goes out as A1, separator, demo,
// separator. An empty value keeps its place, which matters because handlers read values by
// position.
QString vals(const QStringList &values)
{
    return values.join(kSep) + kSep;
}

// Makes a record as the server would keep it, without sending anything. Second field and call type
// are the same for all records, so two of them differ by sequence, procedure and values alone.
kvts::AppliedWrite write(int seq, const QString &proc, const QStringList &values)
{
    return {seq, 1, proc, QStringLiteral("ADM1"), values};
}

} // namespace

// QtTest runs a slot once per row of its _data partner. A server made inside the slot is therefore
// new for each row, and no record or scripted fault carries over from one row to the next.
class TestWriteProcs : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it; journals of different rows
    // therefore need different names.
    QTemporaryDir m_dir;

    // A server of its own handlers only: the status change answers "1", or the code its value 6 names; the
    // list answers one row.
    std::unique_ptr<kvts::TestServer> makeServer(const QString &journal = {})
    {
        kvts::TestServer::Options o;
        // Without the installed sets, the two handlers below are the ones this server has, so
        // their answers are known and any other code is unhandled unless a test sets up an answer.
        o.installProcedureSets = false;
        if (!journal.isEmpty())
            o.journalPath = m_dir.filePath(journal);
        auto server = std::make_unique<kvts::TestServer>(o);
        server->addProcedure(kStatus, {}, [](const kvts::Request &req, kvts::Dataset &) {
            // Index 6 is the seventh value. Requests that stop earlier, like the five values sent
            // by aWriteSentTwiceIsFoundApplied(), read as empty here and get "1".
            const QString code = req.value(6).isEmpty() ? QStringLiteral("1") : req.value(6);
            return kvts::Reply::result(code, code == QLatin1String("1") ? QString() : QStringLiteral("안 됩니다"));
        });
        server->addProcedure(kList, {}, [](const kvts::Request &, kvts::Dataset &) {
            QJsonObject page = kvts::result(QStringLiteral("1"));
            page.insert(QStringLiteral("OUT_ROW1"), kvts::textRows({{QStringLiteral("a")}}));
            return kvts::Reply::single(page);
        });
        // QVERIFY returns without a value and cannot be used in a function that returns one, so a
        // failed start becomes a null pointer that the caller checks.
        if (!server->start())
            return nullptr;
        return server;
    }

    // Connects first and exchanges keys second; the exchange is not tried when the connection
    // fails. Either failure gives null, which the callers verify before they send anything.
    static std::unique_ptr<Client> keyedClient(const kvts::TestServer &server)
    {
        auto c = std::make_unique<Client>();
        if (!c->connectTo(server.port()) || c->exchangeKey().value_or("none") != "OK")
            return nullptr;
        return c;
    }

private slots:
    // A failure here makes QtTest skip the remaining tests, so none of them runs without a folder
    // for its journal.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every procedure the servers answer is on exactly one list: a new handler is classified with it.
    void everyHandledProcedureIsClassified()
    {
        // Every procedure set of the server; a set a test program adds for itself is named "zz_...".
        kvts::TestServer::Options o;
        // Starts out empty and installs the sets one at a time, which lets the added "zz_" sets be
        // left out and the result of each installation be checked. The server is not started,
        // since its list of handlers is all that is asked for.
        o.installProcedureSets = false;
        kvts::TestServer server(o);
        for (const kvts::ProcedureSet &set : kvts::procedureSets())
            if (!set.name.startsWith(QLatin1String("zz_")))
                QVERIFY(kvts::installProcedureSet(server, set.name));
        const QStringList handled = server.procedures();
        // Guards the loop below: with an empty list it would have nothing to check and the test
        // would pass.
        QVERIFY(handled.size() > 100);
        const QStringList writes = kvts::writeProcedures();
        const QStringList reads = kvts::readProcedures();
        // Collected rather than failed on at once, so that one run names all the codes to be
        // sorted out.
        QStringList unclassified, both;
        for (const QString &proc : handled) {
            const bool w = writes.contains(proc), r = reads.contains(proc);
            if (!w && !r)
                unclassified << proc;
            if (w && r)
                both << proc;
            QCOMPARE(kvts::isWriteProcedure(proc), w);
        }
        QVERIFY2(unclassified.isEmpty(), qPrintable(unclassified.join(QLatin1Char(' '))));
        QVERIFY2(both.isEmpty(), qPrintable(both.join(QLatin1Char(' '))));
        // Goes through the write list itself, which also covers codes on it that none of the
        // installed sets handles.
        for (const QString &proc : writes)
            QVERIFY2(!reads.contains(proc), qPrintable(proc));
    }

    // Each procedure is declared once, by the file that answers it, with one kind: a code declared again (in
    // another file, or twice in one) would leave its kind to whichever declaration came first.
    void everyProcedureIsDeclaredOnce()
    {
        const QList<kvts::DeclaredProcedure> declared = kvts::declaredProcedures();
        QVERIFY(declared.size() > 100);
        // Maps a code to the set that declared it first. A second declaration leaves that entry
        // alone and is reported with both sets: a code declared in a and again in b reads "code
        // (a, b)".
        QHash<QString, QString> setOf;
        QStringList twice;
        for (const kvts::DeclaredProcedure &d : declared) {
            QVERIFY2(!d.code.isEmpty(), qPrintable(d.set));
            const auto it = setOf.constFind(d.code);
            if (it != setOf.cend())
                twice << QStringLiteral("%1 (%2, %3)").arg(d.code, *it, d.set);
            else
                setOf.insert(d.code, d.set);
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char(' '))));
        // With no code declared twice, the two lists add up to the declarations only if none was
        // lost on the way or put on both lists.
        QCOMPARE(kvts::writeProcedures().size() + kvts::readProcedures().size(), declared.size());
    }

    void knownProcedures_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<bool>("writes");
        // Writes whose reply carries an empty row list, or none: the shape of a reply says nothing.
        QTest::newRow("order save") << "CS01_05_V12" << true;
        QTest::newRow("order modify") << "CS01_22_V14" << true;
        QTest::newRow("status change") << "CS01_11_V03" << true;
        QTest::newRow("rider assignment") << "CS01_18_V03" << true;
        QTest::newRow("money transfer") << "CS01_21_V03" << true;
        QTest::newRow("withdrawal") << "CS04_03_V01" << true;
        QTest::newRow("grade change") << "CS07_37_V01" << true;
        QTest::newRow("goods group save") << "CS05_05_V01" << true;
        QTest::newRow("message to a rider") << "MG00_03_V01" << true;
        QTest::newRow("verification text sent") << "LN00_03_V01" << true;
        // Reads, some of them without any row list.
        QTest::newRow("live order list") << "CS01_01_V07" << false;
        QTest::newRow("customer lookup") << "CS01_03_V02" << false;
        QTest::newRow("delivery fee") << "CS01_09_V04" << false;
        QTest::newRow("order detail") << "CS01_13_V01" << false;
        QTest::newRow("money balance") << "CS04_02_V02" << false;
        QTest::newRow("riders") << "CSDVRY" << false;
        QTest::newRow("keep-alive") << "999" << false;
        QTest::newRow("login") << "LN02_01_V02" << false;
        // An unknown or empty code counts as no write. A false from isWriteProcedure() thus does
        // not prove a read, which is why everyHandledProcedureIsClassified() asks both lists.
        QTest::newRow("unknown") << "ZZ99_99_V99" << false;
        QTest::newRow("empty") << "" << false;
    }

    void knownProcedures()
    {
        QFETCH(QString, proc);
        QFETCH(bool, writes);
        QCOMPARE(kvts::isWriteProcedure(proc), writes);
        QCOMPARE(kvts::writeProcedures().contains(proc), writes);
    }

    // A write counts as applied when its handler answered success, whatever became of the reply; a
    // refusal, a fault that keeps the handler from running and a read are not writes applied.
    void appliedWritesAreTheEffectsNotTheReplies_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("code"); // what the handler answers (status change only)
        QTest::addColumn<int>("script");   // -1: none; else a kvts::Fault::Kind played on the reply
        QTest::addColumn<bool>("applied");
        QTest::newRow("done") << kStatus << "" << -1 << true;
        // The code travels as the seventh value and the handler sends it back. "0" and "5" both
        // differ from the success code "1", so neither leaves an applied write.
        QTest::newRow("refused by the handler") << kStatus << "0" << -1 << false;
        QTest::newRow("asked to confirm") << kStatus << "5" << -1 << false;
        // The handler has run by the time the reply is lost, so the write stands although the
        // client does not learn of it; a client that repeats it would apply it twice.
        QTest::newRow("applied, reply dropped") << kStatus << "" << int(kvts::Fault::AppliedThenDrop) << true;
        QTest::newRow("applied, reply cut") << kStatus << "" << int(kvts::Fault::AppliedThenHalf) << true;
        // In this row and the next the fault strikes before the handler, so nothing was changed
        // and nothing may be recorded.
        QTest::newRow("silence before the handler") << kStatus << "" << int(kvts::Fault::Silence) << false;
        QTest::newRow("dropped before the handler") << kStatus << "" << int(kvts::Fault::DropBeforeReply) << false;
        QTest::newRow("a read") << kList << "" << -1 << false;
    }

    void appliedWritesAreTheEffectsNotTheReplies()
    {
        QFETCH(QString, proc);
        QFETCH(QString, code);
        QFETCH(int, script);
        QFETCH(bool, applied);
        auto server = makeServer();
        QVERIFY(server);
        // Has to be in place before the request goes out; -1 leaves the server without a fault.
        if (script >= 0)
            server->scriptFault(proc, kvts::Fault{kvts::Fault::Kind(script), 0, 0});
        auto c = keyedClient(*server);
        QVERIFY(c);
        // Seven values, so that code lands at index 6 where the handler of makeServer() looks for
        // it; the empty string before it holds its place.
        const QStringList values = {QStringLiteral("20261214001"),
                                    QStringLiteral("demo"),
                                    QStringLiteral("5"),
                                    QStringLiteral("1001"),
                                    QStringLiteral("3001"),
                                    QString(),
                                    code};
        // The replies are ignored, since the rows with a fault may bring none or a cut one. What
        // counts is read from the server's records.
        c->call(requestJson(proc, QStringLiteral("ADM1"), vals(values)), 500);
        QVERIFY(server->waitForRequests(1, proc));
        // Rows that expect no write have no condition to wait for, so a fixed pause gives a
        // wrongly recorded one time to show up.
        QTest::qWait(50);
        const QList<kvts::AppliedWrite> writes = server->appliedWrites();
        QCOMPARE(writes.size(), applied ? 1 : 0);
        if (applied) {
            QCOMPARE(writes.first().procedure, proc);
            QCOMPARE(writes.first().callType, QStringLiteral("ADM1"));
            // Also holds when the last value is empty, as in the "done" row: the closing separator
            // of vals() keeps it, so seven values are sent and seven recorded.
            QCOMPARE(writes.first().values, values);
            QCOMPARE(writes.first().sequence, server->lastRequest(proc).sequence);
            QCOMPARE(server->appliedWrites(proc).size(), 1);
            QVERIFY(server->appliedWrites(kList).isEmpty());
        }
        server->clearRecords();
        QVERIFY(server->appliedWrites().isEmpty());
    }

    // Two status changes of one order to one status on the wire: both were applied, and the check finds them.
    void aWriteSentTwiceIsFoundApplied()
    {
        auto server = makeServer();
        QVERIFY(server);
        auto c = keyedClient(*server);
        QVERIFY(c);
        // Sends five values, with the status the order is changed from at index 3 and the status
        // it is changed to at index 4.
        const auto change = [&](const QString &order, const QString &from, const QString &to) {
            c->call(requestJson(kStatus, QStringLiteral("ADM1"),
                                vals({order, QStringLiteral("demo"), QStringLiteral("5"), from, to})));
        };
        // Of the four changes, the first and the last agree in order and new status. The second is
        // for another order and the third goes to another status, and the step to 3003 in between
        // does not clear the first from the search.
        change(QStringLiteral("A1"), QStringLiteral("1001"), QStringLiteral("3001"));
        change(QStringLiteral("B2"), QStringLiteral("1001"), QStringLiteral("3001"));
        change(QStringLiteral("A1"), QStringLiteral("3001"), QStringLiteral("3003"));
        change(QStringLiteral("A1"), QStringLiteral("1001"), QStringLiteral("3001"));
        QVERIFY(server->waitForRequests(4, kStatus));
        // The line above waits for the requests to arrive; the records of applied writes are
        // polled for separately, as they may follow a little later.
        QTRY_COMPARE(server->appliedWrites().size(), 4);
        const auto twice = kvts::duplicateWrites(server->appliedWrites());
        QCOMPARE(twice.size(), 1);
        QCOMPARE(twice.first().first.sequence, 1);
        QCOMPARE(twice.first().second.sequence, 4);
        QVERIFY2(twice.first().describe().contains(QStringLiteral("#4")), qPrintable(twice.first().describe()));
    }

    // The rows spell out when two writes count as one done twice: same procedure and same values
    // as a rule, with exceptions for status changes, confirmations and emptied bundle groups. The
    // expected pairs name sequence numbers, so "1>3" means that write 3 repeats write 1.
    void duplicates_data()
    {
        using W = QList<kvts::AppliedWrite>;
        const QString save = QStringLiteral("CS01_05_V12");
        const QString transfer = QStringLiteral("CS01_21_V03");
        const QString confirm = QStringLiteral("CS01_19_V01");
        const QString group = QStringLiteral("CS01_55_V01");
        QTest::addColumn<W>("writes");
        QTest::addColumn<QStringList>("pairs"); // "first>second" by sequence

        QTest::newRow("one save") << W{write(1, save, {"010", "치킨"})} << QStringList();
        // The repeats need not be neighbours: the transfer between the two saves does not hide
        // them.
        QTest::newRow("the same order saved twice")
            << W{write(1, save, {"010", "치킨"}), write(2, transfer, {"1"}), write(3, save, {"010", "치킨"})}
            << QStringList{"1>3"};
        QTest::newRow("two orders of one customer")
            << W{write(1, save, {"010", "치킨"}), write(2, save, {"010", "피자"})} << QStringList();
        // A third copy is paired with the first one and not with the second, so "2>3" is not
        // expected.
        QTest::newRow("three times: each again of the first")
            << W{write(1, transfer, {"0000", "1", "R1", "5000"}), write(2, transfer, {"0000", "1", "R1", "5000"}),
                 write(3, transfer, {"0000", "1", "R1", "5000"})}
            << QStringList{"1>2", "1>3"};
        QTest::newRow("another amount") << W{write(1, transfer, {"0000", "1", "R1", "5000"}),
                                             write(2, transfer, {"0000", "1", "R1", "6000"})}
                                        << QStringList();
        // The two differ at index 3, the status the order was seen in (1001 and 3001), yet both
        // set A1 to 3001. That old status must therefore stay out of the comparison.
        QTest::newRow("a status change seen from a stale status")
            << W{write(1, kStatus, {"A1", "demo", "5", "1001", "3001"}),
                 write(2, kStatus, {"A1", "demo", "5", "3001", "3001"})}
            << QStringList{"1>2"};
        // Same order but different new statuses, 3001 and 3003, so these are two steps and no
        // repeat.
        QTest::newRow("one order on through its statuses") << W{write(1, kStatus, {"A1", "demo", "5", "1001", "3001"}),
                                                                write(2, kStatus, {"A1", "demo", "5", "3001", "3003"})}
                                                           << QStringList();
        // The values are identical and still no pair is expected: repeating this procedure is not
        // reported.
        QTest::newRow("a confirmation again")
            << W{write(1, confirm, {"A1"}), write(2, confirm, {"A1"})} << QStringList();
        // For this procedure the values decide. A repeat with "4" and no order is let pass, while
        // the next row, with "1" and order A1, must be reported.
        QTest::newRow("a bundle group emptied again")
            << W{write(1, group, {"4", "", "7", "", "demo", "5"}), write(2, group, {"4", "", "7", "", "demo", "5"})}
            << QStringList();
        QTest::newRow("an order put in a bundle group twice")
            << W{write(1, group, {"1", "A1", "7", "", "demo", "5"}), write(2, group, {"1", "A1", "7", "", "demo", "5"})}
            << QStringList{"1>2"};
        // Both lists join to the same text, a, b and c with separators between them. Comparing
        // joined strings would report a pair here, so the values have to be compared one by one.
        QTest::newRow("values that join alike stay apart")
            << W{write(1, save, {"a" + kSep + "b", "c"}), write(2, save, {"a", "b" + kSep + "c"})} << QStringList();
    }

    void duplicates()
    {
        QFETCH(QList<kvts::AppliedWrite>, writes);
        QFETCH(QStringList, pairs);
        // Written in the order the pairs are returned and compared as a list, so the order of the
        // pairs is checked too.
        QStringList found;
        for (const kvts::DuplicateWrite &d : kvts::duplicateWrites(writes))
            found << QStringLiteral("%1>%2").arg(d.first.sequence).arg(d.second.sequence);
        QCOMPARE(found, pairs);
    }

    // What a failure message shows of a write never holds its PIN or account number.
    void describeMasksSecrets()
    {
        const kvts::AppliedWrite w =
            write(7, QStringLiteral("CS04_03_V01"), {"1234", "50000", "004", "11122233344", "홍길동"});
        const QString text = w.describe();
        // None of the other values contains "1234", not even the account number, so a hit here can
        // come from the first value alone.
        QVERIFY(!text.contains(QStringLiteral("1234")));
        QVERIFY(!text.contains(QStringLiteral("11122233344")));
        // Masking must leave enough to recognise the write: sequence, procedure and amount stay
        // readable.
        QVERIFY2(text.contains(QStringLiteral("#7 CS04_03_V01")) && text.contains(QStringLiteral("50000")),
                 qPrintable(text));
    }

    // A procedure nobody registered is answered with an error naming it, noted and journalled; one a test
    // answers with its own default handler or a scripted reply is not.
    void aProcedureWithoutAHandlerIsAnError_data()
    {
        QTest::addColumn<QString>("setup"); // "", "default handler", "scripted reply"
        QTest::addColumn<bool>("unhandled");
        QTest::newRow("no handler") << "" << true;
        QTest::newRow("the test's default handler") << "default handler" << false;
        QTest::newRow("a scripted reply") << "scripted reply" << false;
    }

    void aProcedureWithoutAHandlerIsAnError()
    {
        QFETCH(QString, setup);
        QFETCH(bool, unhandled);
        // Named after the row because the folder is shared: "no handler" gives
        // "unhandled-no-handler.jsonl". With one name for all rows, entries of an earlier row
        // could be counted in a later one.
        const QString journal =
            QStringLiteral("unhandled-%1.jsonl")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        auto server = makeServer(journal);
        QVERIFY(server);
        const QString proc = QStringLiteral("ZZ01_01_V01");
        // Neither this nor the scripted reply below registers a handler under the code itself;
        // having some answer ready is enough for the request not to count as unhandled.
        if (setup == QLatin1String("default handler"))
            server->setDefaultHandler(
                [](const kvts::Request &, kvts::Dataset &) { return kvts::Reply::result(QStringLiteral("1")); });
        if (setup == QLatin1String("scripted reply"))
            server->scriptReply(proc, kvts::Reply::result(QStringLiteral("1")));
        auto c = keyedClient(*server);
        QVERIFY(c);
        const QStringList texts = c->call(requestJson(proc, QStringLiteral("ADM1"), vals({QStringLiteral("x")})));
        // The client gets one ordinary reply in all three rows; a missing handler shows in its
        // code and message, not as silence.
        QCOMPARE(texts.size(), 1);
        const QJsonObject reply = payloadOf(texts.first());
        QCOMPARE(reply.value(QStringLiteral("OUT_CODE")).toString(),
                 unhandled ? QStringLiteral("-1") : QStringLiteral("1"));
        // Compares two truth values, so it works both ways: the message must name the procedure
        // when it is unhandled and must not when it was answered.
        QCOMPARE(reply.value(QStringLiteral("OUT_MSG")).toString().contains(proc), unhandled);
        QCOMPARE(server->unhandledRequests().size(), unhandled ? 1 : 0);
        if (unhandled)
            QCOMPARE(server->unhandledRequests().first().procedure, proc);
        QCOMPARE(!server->events().filter(QStringLiteral("no handler for ") + proc).isEmpty(), unhandled);
        // A handled procedure beside it is answered as before.
        QCOMPARE(payloadOf(c->call(requestJson(kStatus, QStringLiteral("ADM1"), vals({QStringLiteral("A1")}))).value(0))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("1"));
        // Client and server are ended before the journal is read, so no entry can be added while
        // it is being counted.
        c.reset();
        server.reset();
        QStringList marked;
        for (const kvts::JournalEntry &e : kvts::readJournal(m_dir.filePath(journal)))
            if (e.unhandled)
                marked << QStringLiteral("%1 %2").arg(e.dir, e.procedure);
        // One marked entry is expected, the reply. The request it belongs to and the status change
        // after it must stay unmarked, and with an answer set up there is no mark at all.
        QCOMPARE(marked, unhandled ? QStringList{QStringLiteral("rep ") + proc} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWriteProcs)
#include "tst_writeprocs.moc"
