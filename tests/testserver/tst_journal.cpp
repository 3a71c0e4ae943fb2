// The test server's journal: one JSON line per request and per reply (or played fault), the reply's row
// counts and, in full mode, its payloads; secrets masked; whole lines from concurrent connections; and the
// reader, which must survive a file it did not write.

#include "journal.h"
#include "rawclient.h"
#include "testserver.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace rawclient;

// Lets a Reply travel through a QVariant, which a test data column and QFETCH need;
// faultsAreJournalled takes its scripted replies that way.
Q_DECLARE_METATYPE(kvts::Reply)

namespace {

// Ends each value with the separator, the last one too, so {"a", "", "c"} keeps its empty middle
// value and an empty list gives an empty text.
QString sep(std::initializer_list<const char *> values)
{
    QString out;
    for (const char *v : values)
        out += QString::fromUtf8(v) + kSep;
    return out;
}

// A payload text with `counts` rows in its "OUT_ROW1", "OUT_ROW2" ... arrays (object rows).
QString pagePayload(const QString &code, const QList<int> &counts)
{
    // Counts {2, 0, 5} give "OUT_ROW1" with two rows, an empty "OUT_ROW2" and "OUT_ROW3" with
    // five; an empty list leaves the bare result without any row array.
    QJsonObject p = kvts::result(code);
    for (qsizetype a = 0; a < counts.size(); ++a) {
        QList<QStringList> rows;
        for (int r = 0; r < counts.at(a); ++r)
            rows.append({QStringLiteral("r%1").arg(r), QStringLiteral("값")});
        // Array names count from 1 while the index counts from 0, hence the + 1.
        p.insert(QStringLiteral("OUT_ROW%1").arg(a + 1), kvts::objectRows(rows));
    }
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

// "OUT_ROW1=3,OUT_ROW2=0" for one frame's row counts.
QString countsText(const QMap<QString, int> &counts)
{
    // An empty map gives an empty text, which is how the expected lists write a frame that has no
    // row members. The map iterates in key order, so the text does not depend on the order of the
    // members in the payload.
    QStringList parts;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        parts.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    return parts.join(QLatin1Char(','));
}

} // namespace

// Drives a real server with a raw client and then checks the file it left, both parsed through
// readJournal and as plain bytes. Tests share one path but not its content: each starts from an
// absent file, because cleanup drops the server and deletes the journal after every test and every
// data row.
class TestJournal : public QObject
{
    Q_OBJECT

private:
    // Removes itself and what is left in it when the test object goes; initTestCase checks that it
    // could be made before a path inside it is used.
    QTemporaryDir m_dir;
    QString m_path;
    // Null between tests. The journal is opened by the constructor, not by start(), so a new
    // object is needed to change the path or the mode.
    std::unique_ptr<kvts::TestServer> m_server;

    void startServer(bool full)
    {
        // Goes before the new server is built: assigning the new one alone would construct it
        // first, and for a moment two servers would have the same journal open.
        m_server.reset();
        kvts::TestServer::Options o;
        // The tests bring their own scripted replies and handlers; a procedure without one, such
        // as "P1" or "FAST", still gets a one-frame reply.
        o.installProcedureSets = false;
        o.journalPath = m_path;
        o.journalFull = full;
        m_server = std::make_unique<kvts::TestServer>(o);
        QVERIFY(m_server->journalError().isEmpty());
        QVERIFY(m_server->start());
    }

    std::unique_ptr<Client> keyedClient()
    {
        // A client that is connected and has its key agreed, ready for requests. A failed
        // connection, a missing answer (read as "none") or an answer other than "OK" gives null,
        // so callers must check the pointer before use.
        auto c = std::make_unique<Client>();
        if (!c->connectTo(m_server->port()) || c->exchangeKey().value_or("none") != "OK")
            return nullptr;
        return c;
    }

    // The journal once it holds at least `count` lines (the reply line follows the last frame written).
    QList<kvts::JournalEntry> waitForLines(qsizetype count, QStringList *errors = nullptr)
    {
        // Reads the whole file again until it has enough entries or three seconds are over. At the
        // deadline it returns what there is rather than failing, and it may also return more than
        // asked, so callers compare the size themselves.
        QDeadlineTimer deadline(3000);
        QList<kvts::JournalEntry> entries;
        for (;;) {
            // Fresh in each round, so that the caller gets the errors of the last read only and
            // not a pile from earlier ones.
            QStringList errs;
            entries = kvts::readJournal(m_path, &errs);
            if (entries.size() >= count || deadline.hasExpired()) {
                if (errors)
                    *errors = errs;
                return entries;
            }
            // Nothing here runs this thread's event loop, so the lines waited for have to be
            // written from another thread.
            QThread::msleep(5);
        }
    }

    QByteArray fileBytes() const
    {
        // The raw bytes show what parsing hides: the number of line breaks, and text that sits in
        // members the entry does not expose. A file that cannot be opened reads as empty.
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("journal.jsonl"));
    }

    void cleanup()
    {
        // The server goes first, so that nothing can write to the journal any more when it is
        // deleted. Without the deletion the next test would find old lines, since a server appends
        // to what is there.
        m_server.reset();
        QFile::remove(m_path);
    }

    void requestAndReplyLines_data()
    {
        QTest::addColumn<QString>("val");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("pageCount"); // empty: the request carries no "PAGECOUNT"

        QTest::newRow("plain") << sep({"A1", "20261212", "X"}) << QStringList{"A1", "20261212", "X"} << "100";
        // A lone separator closes one empty value; the empty text of the next row has no value at
        // all. The journal must keep the two apart.
        QTest::newRow("one empty value") << kSep << QStringList{QString()} << "100";
        QTest::newRow("no values") << QString() << QStringList{} << "3000";
        QTest::newRow("empty between") << sep({"a", "", "c"}) << QStringList{"a", "", "c"} << "100";
        // The journal holds decoded values: "&quot;" becomes a quote and "&#92;" a backslash,
        // which JSON then escapes in its own way.
        QTest::newRow("escaped quote and backslash")
            << sep({"say &quot;hi&quot;", "C:&#92;dir"}) << QStringList{"say \"hi\"", "C:\\dir"} << "100";
        QTest::newRow("hangul") << sep({"서울시 강남구", "홍길동"}) << QStringList{"서울시 강남구", "홍길동"} << "1";
        // Text after the last separator still counts as a value, so this gives the same two values
        // as a text that ends with a separator.
        QTest::newRow("last value without separator")
            << QStringLiteral("a") + kSep + QStringLiteral("b") << QStringList{"a", "b"} << "100";
        // A line break inside a value must not break the line.
        QTest::newRow("line break in a value") << sep({"one\ntwo", "\r\n"}) << QStringList{"one\ntwo", "\r\n"} << "100";
        QTest::newRow("no page count") << sep({"x"}) << QStringList{"x"} << "";
    }

    void requestAndReplyLines()
    {
        QFETCH(QString, val);
        QFETCH(QStringList, values);
        QFETCH(QString, pageCount);

        startServer(false);
        // The code "7" differs from the "1" used by the other tests, so finding it in the journal
        // shows that it came from this handler.
        m_server->addProcedure(QStringLiteral("CS01_11_V03"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("7"), QStringLiteral("msg"));
        });
        auto c = keyedClient();
        QVERIFY(c);
        // The key exchange writes nothing.
        QVERIFY(kvts::readJournal(m_path).isEmpty());

        // requestJson is given a page count in any case; for the row without one, "0" serves as a
        // known text that is cut out again below.
        QByteArray json = requestJson(QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"), val,
                                      pageCount.isEmpty() ? QStringLiteral("0") : pageCount);
        // Matches the exact compact text with its leading comma. If requestJson wrote the member
        // differently, nothing would be cut and the comparison with an empty page count below
        // would fail.
        if (pageCount.isEmpty())
            json.replace(",\"PAGECOUNT\":\"0\"", "");
        // Lower bound for the times in both lines, with a millisecond of slack because the journal
        // keeps whole milliseconds.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        QCOMPARE(c->call(json).size(), 1);

        // The request line is in the file by the time its reply arrived: each line is flushed at once.
        QStringList errors;
        // Read at once, without waiting: the reply line may or may not be there yet, so only the
        // first entry is looked at.
        const QList<kvts::JournalEntry> early = kvts::readJournal(m_path, &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(!early.isEmpty());
        QVERIFY(early.first().isRequest());

        const QList<kvts::JournalEntry> entries = waitForLines(2);
        QCOMPARE(entries.size(), 2);
        const kvts::JournalEntry &req = entries.at(0);
        const kvts::JournalEntry &rep = entries.at(1);

        QCOMPARE(req.dir, QStringLiteral("req"));
        QCOMPARE(req.procedure, QStringLiteral("CS01_11_V03"));
        QCOMPARE(req.callType, QStringLiteral("ADM1"));
        QCOMPARE(req.values, values);
        // Looks at the JSON array itself next to the parsed list: "one empty value" must be stored
        // as an array of one element, not as an empty array.
        QCOMPARE(req.line.value(QStringLiteral("values")).toArray().size(), values.size());
        QCOMPARE(req.pageCount, pageCount);
        // A page count the request did not carry is written as an explicit null. For an absent
        // member value() would give Undefined, and isNull() is false for that.
        if (pageCount.isEmpty())
            QVERIFY(req.line.value(QStringLiteral("pagecount")).isNull());
        // Both counters start at 1 with a new server, and the key exchange has not used up a
        // sequence number.
        QCOMPARE(req.connection, 1);
        QCOMPARE(req.sequence, 1);

        QCOMPARE(rep.dir, QStringLiteral("rep"));
        QCOMPARE(rep.procedure, req.procedure);
        QCOMPARE(rep.callType, req.callType);
        QCOMPARE(rep.connection, req.connection);
        QCOMPARE(rep.sequence, req.sequence);
        QCOMPARE(rep.kinds, QStringList{QStringLiteral("1")});
        QCOMPARE(rep.outCode, QStringLiteral("7"));
        // The member must be missing, not merely empty, in the line of a normal reply.
        QVERIFY(!rep.line.contains(QStringLiteral("fault")));

        // Local time with milliseconds and the offset from UTC, within the call.
        const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(Z|[+-]\\d\\d:\\d\\d)$"));
        // Either "Z" or an offset passes, so the test does not depend on the time zone of the
        // machine it runs on.
        for (const auto &e : entries) {
            const QString time = e.line.value(QStringLiteral("time")).toString();
            QVERIFY2(iso.match(time).hasMatch(), qPrintable(time));
            QVERIFY(e.time >= before && e.time <= QDateTime::currentDateTime());
        }
        // Equal times are allowed, as a quick reply can fall into the same millisecond as its
        // request.
        QVERIFY(req.time <= rep.time);

        // One object per line, and nothing else in the file.
        const QByteArray bytes = fileBytes();
        // Counting raw breaks is what proves the "line break in a value" row: its values hold two
        // of them, so written unescaped the file would have four instead of two.
        QVERIFY(bytes.endsWith('\n'));
        QCOMPARE(bytes.count('\n'), 2);
    }

    void connectionsAndSequencesPairTheLines()
    {
        // The connection number belongs to the client, while the sequence runs over the whole
        // server: the second call of the first client is #3, not #2. A reply line repeats both
        // numbers of its request, which is how the two are paired.
        startServer(false);
        auto a = keyedClient();
        auto b = keyedClient();
        QVERIFY(a && b);
        QCOMPARE(a->call(requestJson(QStringLiteral("P1"), QStringLiteral("X"), kSep)).size(), 1);
        QCOMPARE(b->call(requestJson(QStringLiteral("P2"), QStringLiteral("Y"), kSep)).size(), 1);
        QCOMPARE(a->call(requestJson(QStringLiteral("P3"), QStringLiteral("Z"), kSep)).size(), 1);

        const auto entries = waitForLines(6);
        QStringList seen;
        for (const auto &e : entries)
            seen.append(QStringLiteral("%1 %2 #%3 %4/%5")
                            .arg(e.dir)
                            .arg(e.connection)
                            .arg(e.sequence)
                            .arg(e.procedure, e.callType));
        QCOMPARE(seen, (QStringList{"req 1 #1 P1/X", "rep 1 #1 P1/X", "req 2 #2 P2/Y", "rep 2 #2 P2/Y", "req 1 #3 P3/Z",
                                    "rep 1 #3 P3/Z"}));
    }

    void replyRowCounts_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("payloads");
        QTest::addColumn<QString>("outCode");
        QTest::addColumn<QStringList>("rows"); // per frame, as countsText gives it

        // Counts stay separate per frame, 3, 3 and 1, and are not added up to 7.
        QTest::newRow("three pages") << QStringList{"2", "2", "1"}
                                     << QStringList{pagePayload("1", {3}), pagePayload("1", {3}), pagePayload("1", {1})}
                                     << "1" << QStringList{"OUT_ROW1=3", "OUT_ROW1=3", "OUT_ROW1=1"};
        QTest::newRow("several arrays per page")
            << QStringList{"2", "1"} << QStringList{pagePayload("1", {2, 0, 5}), pagePayload("1", {1, 4, 0})} << "1"
            << QStringList{"OUT_ROW1=2,OUT_ROW2=0,OUT_ROW3=5", "OUT_ROW1=1,OUT_ROW2=4,OUT_ROW3=0"};
        // The code is the first frame's, not the last one's.
        QTest::newRow("pages then a forced end")
            << QStringList{"2", "3"} << QStringList{pagePayload("1", {2}), pagePayload("0", {})} << "1"
            << QStringList{"OUT_ROW1=2", ""};
        // A row may also be one text with separators inside; it counts as one row, so this array
        // gives 2 whatever the texts hold.
        QTest::newRow("text rows") << QStringList{"1"}
                                   << QStringList{QStringLiteral(
                                          "{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a│b│\",\"c│d│\"]}")}
                                   << "1" << QStringList{"OUT_ROW1=2"};
        // An "OUT_ROW1" that is there but is no array is marked with -1, which sets it apart from
        // an empty array's 0. "OUT_ROWX" is left out although it is an array, as its name does not
        // end in a number.
        QTest::newRow("row member that is no array")
            << QStringList{"1"}
            << QStringList{QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":\"\",\"OUT_ROWX\":[1]}")} << "1"
            << QStringList{"OUT_ROW1=-1"};
        // An unreadable payload gives no code and no counts, yet its frame keeps a place in the
        // list, so counts and kinds stay aligned by index.
        QTest::newRow("payload that is no JSON")
            << QStringList{"1"} << QStringList{QStringLiteral("not json {")} << "" << QStringList{""};
    }

    void replyRowCounts()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, payloads);
        QFETCH(QString, outCode);
        QFETCH(QStringList, rows);

        startServer(false);
        kvts::Reply reply;
        for (qsizetype i = 0; i < kinds.size(); ++i)
            reply.frame(kinds.at(i), payloads.at(i));
        m_server->scriptReply(QStringLiteral("CS00_01_V01"), reply);
        auto c = keyedClient();
        QVERIFY(c);
        c->sendRequest(requestJson(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), kSep));
        // Takes exactly as many frames as were scripted, so the test does not rest on which kind
        // ends a reply.
        for (qsizetype i = 0; i < kinds.size(); ++i)
            QVERIFY2(c->readFrame(), qPrintable(c->lastError));

        const auto entries = waitForLines(2);
        QCOMPARE(entries.size(), 2);
        const kvts::JournalEntry &rep = entries.at(1);
        QCOMPARE(rep.dir, QStringLiteral("rep"));
        QCOMPARE(rep.kinds, kinds);
        QCOMPARE(rep.outCode, outCode);
        // As with the page count, a code that could not be read is stored as null and parsed as an
        // empty text.
        if (outCode.isEmpty())
            QVERIFY(rep.line.value(QStringLiteral("OUT_CODE")).isNull());
        QStringList got;
        for (const auto &counts : rep.rows)
            got.append(countsText(counts));
        QCOMPARE(got, rows);
    }

    void fullModeCarriesThePayloads_data()
    {
        QTest::addColumn<bool>("full");

        QTest::newRow("plain") << false;
        QTest::newRow("full") << true;
    }

    void fullModeCarriesThePayloads()
    {
        QFETCH(bool, full);

        startServer(full);
        // The marker is in the second payload, in a member that is not a row array, so row counts
        // and the code give it no way into a plain journal.
        const QStringList payloads{pagePayload("1", {2}),
                                   QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"마커-끝\"}")};
        m_server->scriptReply(
            QStringLiteral("CS00_01_V01"),
            kvts::Reply().frame(QStringLiteral("2"), payloads.at(0)).frame(QStringLiteral("1"), payloads.at(1)));
        auto c = keyedClient();
        QVERIFY(c);
        QCOMPARE(c->call(requestJson(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), kSep)).size(), 2);

        const auto entries = waitForLines(2);
        QCOMPARE(entries.size(), 2);
        const kvts::JournalEntry &rep = entries.at(1);
        QCOMPARE(rep.kinds, (QStringList{"2", "1"}));
        // A plain journal leaves the member out altogether; an empty array would not pass.
        QCOMPARE(rep.line.contains(QStringLiteral("payloads")), full);
        QCOMPARE(rep.payloads, full ? payloads : QStringList());
        // Nothing of the payload text leaks into a plain journal by another member.
        QCOMPARE(fileBytes().contains(QStringLiteral("마커-끝").toUtf8()), full);
    }

    void secretsAreMasked_data()
    {
        // The text "S3cret" marks what has to vanish, and the body searches the whole file for it.
        // Masks go by position: a value index for requests, a column for reply rows.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("val");
        QTest::addColumn<QStringList>("journalled");
        QTest::addColumn<QString>("replyPayload");
        QTest::addColumn<QString>("journalledPayload");

        const QString ok = QStringLiteral("{\"OUT_CODE\":\"1\"}");
        // Only the password at index 1 is replaced. The mask is four characters whatever the
        // secret's length, and the value after it stays readable.
        QTest::newRow("login password") << "LN02_01_V02" << sep({"demo", "S3cret!pw", "[A]1234"})
                                        << QStringList{"demo", "****", "[A]1234"} << ok << ok;
        // Escapes inside the secret must not shift the split: the value is still one, at index 1,
        // and is masked whole.
        QTest::newRow("login password with escapes")
            << "LN02_01_V02" << sep({"demo", "S3cret&quot;&#92;pw"}) << QStringList{"demo", "****"} << ok << ok;
        // With no value at the masked index nothing is replaced, and no mask is added to the list
        // either.
        QTest::newRow("login without a password") << "LN02_01_V02" << sep({"demo"}) << QStringList{"demo"} << ok << ok;
        QTest::newRow("password change") << "CS08_18_V01" << sep({"1", "1001", "12345", "U", "demo", "S3cret!pw", "N"})
                                         << QStringList{"1", "1001", "12345", "U", "demo", "****", "N"} << ok << ok;
        QTest::newRow("money transfer PIN")
            << "CS01_21_V03" << sep({"S3cret!pw", "A1", "5000"}) << QStringList{"****", "A1", "5000"} << ok << ok;
        // This procedure is masked in both directions: index 1 of the request, and column "C_3" in
        // each reply row, here twice.
        QTest::newRow("head-office list: password and reply rows")
            << "LN02_02_V01" << sep({"hq", "S3cret!pw"}) << QStringList{"hq", "****"}
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"a\",\"C_3\":\"S3cret!pw\"},"
                              "{\"C_0\":\"b\",\"C_3\":\"S3cret!pw\"}]}")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"a\",\"C_3\":\"****\"},"
                              "{\"C_0\":\"b\",\"C_3\":\"****\"}]}");
        // In a text row the column is found by counting separators: after 0, 1, 2 and 3 the masked
        // field is at index 4. The other fields and the closing separator stay as they were.
        QTest::newRow("person load: text rows")
            << "CS07_15_V01" << sep({"r1"}) << QStringList{"r1"}
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"0│1│2│3│S3cret!pw│5│\"]}")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"0│1│2│3│****│5│\"]}");
        // Columns cannot be located in a payload that does not parse, so the whole text is
        // replaced rather than journalled as it is.
        QTest::newRow("account load that is no JSON")
            << "CS07_25_V01" << sep({"x"}) << QStringList{"x"} << QStringLiteral("S3cret!pw") << QStringLiteral("****");
        QTest::newRow("attendance: account numbers")
            << "CS07_02_V01" << sep({"S1", "M", "202502"}) << QStringList{"S1", "M", "202502"}
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"W\",\"C_11\":\"S3cret!pw\"}]}")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"W\",\"C_11\":\"****\"}]}");
        // Two values are masked here, index 3 ("pw12") and index 15. The search for "S3cret" does
        // not see the first one; the comparison with the expected list does.
        QTest::newRow("rider save: resident number")
            << "CS07_18_V03"
            << sep({"me", "S1", "id1", "pw12", "김", "E1", "010", "010", "900101", "M", "", "", "a", "04", "", "S3cret",
                    "김"})
            << QStringList{"me", "S1", "id1", "****", "김", "E1", "010",  "010", "900101",
                           "M",  "",   "",    "a",    "04", "",   "****", "김"}
            << ok << ok;
        QTest::newRow("pay terms: account number") << "CS07_20_V01" << sep({"me", "W1", "088", "S3cret", "김"})
                                                   << QStringList{"me", "W1", "088", "****", "김"} << ok << ok;
        // The same procedure as in the text-row case with other columns, 15 and 23: one procedure
        // can have several masked columns, and object rows name them "C_15" and "C_23".
        QTest::newRow("person load: resident and account numbers")
            << "CS07_15_V01" << sep({"r1"}) << QStringList{"r1"}
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_15\":\"S3cret1\",\"C_23\":\"S3cret2\"}]}")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_15\":\"****\",\"C_23\":\"****\"}]}");
        // The control row: with the same text in a procedure that has no mask, it must be found in
        // the file, which shows that the search in the other rows is able to fail.
        QTest::newRow("other procedure left alone")
            << "CS01_11_V03" << sep({"S3cret!pw", "x"}) << QStringList{"S3cret!pw", "x"} << ok << ok;
    }

    void secretsAreMasked()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, val);
        QFETCH(QStringList, journalled);
        QFETCH(QString, replyPayload);
        QFETCH(QString, journalledPayload);

        // Full mode, because reply payloads are not in the journal otherwise and their masking
        // could not be seen.
        startServer(true);
        m_server->scriptReply(procedure, kvts::Reply::single(replyPayload));
        auto c = keyedClient();
        QVERIFY(c);
        const QStringList reply = c->call(requestJson(procedure, QStringLiteral("SLG1"), val));
        QCOMPARE(reply.size(), 1);
        // The client gets the reply unmasked, and the in-memory record keeps what was sent.
        QCOMPARE(reply.first().mid(1), replyPayload);
        QCOMPARE(m_server->lastRequest(procedure).rawVal, val);

        const auto entries = waitForLines(2);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).values, journalled);
        QCOMPARE(entries.at(1).payloads, QStringList{journalledPayload});

        // Turns both searches below round for the control row: the text must be absent for the
        // masked procedures and present for this one.
        const bool secret = procedure != QLatin1String("CS01_11_V03");
        QCOMPARE(fileBytes().contains("S3cret"), !secret);
        // The event lines (printed by the hand-run server) hide it too.
        QCOMPARE(m_server->events().join(QLatin1Char('\n')).contains(QStringLiteral("S3cret")), !secret);
    }

    void faultsAreJournalled_data()
    {
        QTest::addColumn<kvts::Reply>("reply");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kinds");

        const QJsonObject ok = kvts::result(QStringLiteral("1"));
        // A delay alone changes neither the direction nor the steps: the line stays a plain "rep"
        // without a step list.
        QTest::newRow("delay is no fault") << kvts::Reply().delay(50).frame(QStringLiteral("1"), ok) << "rep"
                                           << "" << QStringList{} << QStringList{"1"};
        QTest::newRow("silence") << kvts::Reply::silence() << "fault"
                                 << "silence" << QStringList{"silence"} << QStringList{};
        QTest::newRow("drop") << kvts::Reply().drop() << "fault"
                              << "drop" << QStringList{"drop"} << QStringList{};
        // The steps name what was played in order, while the kinds list the frames sent whole, so
        // the page before the drop shows up in both.
        QTest::newRow("drop after a page") << kvts::Reply().frame(QStringLiteral("2"), ok).drop() << "fault"
                                           << "drop" << QStringList{"frame", "drop"} << QStringList{"2"};
        // Half a frame is a step but no sent frame: its kind "1" is not listed, and its code is
        // not journalled either.
        QTest::newRow("half frame") << kvts::Reply().halfFrame(QStringLiteral("1"), ok) << "fault"
                                    << "half-frame" << QStringList{"half-frame"} << QStringList{};
        QTest::newRow("garbage frame") << kvts::Reply().garbageFrame() << "fault"
                                       << "garbage-frame" << QStringList{"garbage-frame"} << QStringList{};
        QTest::newRow("wrong key frame") << kvts::Reply().wrongKeyFrame() << "fault"
                                         << "wrong-key-frame" << QStringList{"wrong-key-frame"} << QStringList{};
        QTest::newRow("bad length") << kvts::Reply().badLengthFrame(5) << "fault"
                                    << "bad-length" << QStringList{"bad-length"} << QStringList{};
        // A reply without steps still gets its line, with "empty" as the fault and nothing in the
        // step list.
        QTest::newRow("no step at all") << kvts::Reply() << "fault"
                                        << "empty" << QStringList{} << QStringList{};
        // The client hangs up while the server still waits to answer.
        QTest::newRow("closed mid reply") << kvts::Reply().frame(QStringLiteral("2"), ok).delay(60000) << "fault"
                                          << "closed" << QStringList{"frame", "delay", "closed"} << QStringList{"2"};
    }

    void faultsAreJournalled()
    {
        QFETCH(kvts::Reply, reply);
        QFETCH(QString, dir);
        QFETCH(QString, fault);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kinds);

        startServer(false);
        m_server->scriptReply(QStringLiteral("CS01_01_V07"), reply);
        auto c = keyedClient();
        QVERIFY(c);
        c->sendRequest(requestJson(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), kSep));
        // Reading the page first makes sure it was sent before the connection is cut; otherwise
        // the expected kind "2" would depend on timing.
        if (fault == QLatin1String("closed")) {
            QVERIFY(c->readFrame());
            c->socket.abort();
        }

        const auto entries = waitForLines(2);
        QCOMPARE(entries.size(), 2);
        const kvts::JournalEntry &e = entries.at(1);
        QCOMPARE(e.dir, dir);
        QCOMPARE(e.fault, fault);
        QCOMPARE(e.steps, steps);
        QCOMPARE(e.kinds, kinds);
        QCOMPARE(e.connection, 1);
        QCOMPARE(e.sequence, entries.at(0).sequence);
        QCOMPARE(e.procedure, QStringLiteral("CS01_01_V07"));
        // The code comes from a frame sent whole. Where the kinds are empty there was none, so the
        // code is empty too.
        QCOMPARE(e.outCode, kinds.isEmpty() ? QString() : QStringLiteral("1"));
        // One line per reply, however it ended.
        QTest::qWait(100);
        QCOMPARE(kvts::readJournal(m_path).size(), 2);
    }

    void replyCutByStopIsClosedAndRestartAppends()
    {
        startServer(false);
        m_server->scriptReply(QStringLiteral("SLOW"), kvts::Reply().delay(60000));
        auto c = keyedClient();
        QVERIFY(c);
        c->sendRequest(requestJson(QStringLiteral("SLOW"), QStringLiteral("X"), kSep));
        // The request must have reached the server before the stop; otherwise there would be no
        // pending reply to cut off and no "closed" line.
        QVERIFY(m_server->waitForRequests(1, QStringLiteral("SLOW")));
        m_server->stop();
        // The same server object starts again, so the journal is appended to and the sequence goes
        // on at 2 instead of starting over.
        QVERIFY(m_server->start());
        auto next = keyedClient();
        QVERIFY(next);
        QCOMPARE(next->call(requestJson(QStringLiteral("FAST"), QStringLiteral("X"), kSep)).size(), 1);

        const auto entries = waitForLines(4);
        QStringList seen;
        for (const auto &e : entries)
            seen.append(QStringLiteral("%1 %2 %3 %4").arg(e.dir, e.procedure, e.fault).arg(e.sequence));
        // The two blanks in "req SLOW  1" are the empty fault between procedure and sequence.
        QCOMPARE(seen, (QStringList{"req SLOW  1", "fault SLOW closed 1", "req FAST  2", "rep FAST  2"}));
    }

    void concurrentConnectionsWriteWholeLines()
    {
        startServer(true);
        // Every reply echoes the values in two pages, so that both line kinds are long.
        m_server->setDefaultHandler([](const kvts::Request &req, kvts::Dataset &) {
            QJsonObject page = kvts::result(QStringLiteral("1"));
            page.insert(QStringLiteral("OUT_ROW1"), kvts::textRows({req.values}));
            return kvts::Reply::pages({page, page});
        });
        constexpr int kClients = 6;
        constexpr int kCalls = 12;
        // One Hangul syllable takes three bytes in UTF-8, so 4000 of them make 12,000. A reply
        // line holds the value twice, long enough for writes that are not kept apart to show up as
        // broken lines.
        const QString filler = QString(4000, QChar(0xAC00)); // 12 kB of UTF-8 per value

        // One list per thread, so no lock is needed: a thread touches its own list alone, and this
        // thread reads them after the waits below.
        QStringList failures[kClients];
        std::vector<std::unique_ptr<QThread>> threads;
        const quint16 port = m_server->port();
        for (int t = 0; t < kClients; ++t) {
            // The index is captured by value because the loop goes on changing it. The filler and
            // the failure lists are captured by reference and must outlive the threads.
            threads.emplace_back(QThread::create([t, port, &filler, &failures] {
                Client c;
                // Each client has a key of its own: 29 letters and the three digits of 100 + t, 32
                // bytes in all. An index that made the number four digits long would change the
                // length.
                c.sessionKey = QByteArray(29, 'k') + QByteArray::number(100 + t);
                if (!c.connectTo(port) || c.exchangeKey().value_or("none") != "OK") {
                    failures[t].append(QStringLiteral("no connection"));
                    return;
                }
                for (int i = 0; i < kCalls; ++i) {
                    const QString val = QStringLiteral("t%1-%2").arg(t).arg(i) + kSep + filler + kSep;
                    if (c.call(requestJson(QStringLiteral("ECHO"), QStringLiteral("X"), val)).size() != 2)
                        failures[t].append(QStringLiteral("call %1: %2").arg(i).arg(c.lastError));
                }
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait(30000));
        for (const QStringList &f : failures)
            QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));

        QStringList errors;
        // 6 clients with 12 calls of two lines each make 144 lines.
        const auto entries = waitForLines(2 * kClients * kCalls, &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(entries.size(), 2 * kClients * kCalls);
        // The raw count has to agree with the parsed one, as blank lines would be skipped by the
        // reader without an error.
        QCOMPARE(fileBytes().count('\n'), 2 * kClients * kCalls);

        // Each connection's lines alternate request and reply, in its own call order, values intact.
        QHash<int, QList<kvts::JournalEntry>> byConnection;
        for (const auto &e : entries)
            byConnection[e.connection].append(e);
        QCOMPARE(byConnection.size(), kClients);
        QSet<int> sequences;
        for (auto it = byConnection.begin(); it != byConnection.end(); ++it) {
            const auto &lines = it.value();
            QCOMPARE(lines.size(), 2 * kCalls);
            // Connection numbers follow the order of connecting, not the thread index, so the
            // thread is taken from the first value: "t3-0" gives "t3".
            const QString thread = lines.first().values.value(0).section(QLatin1Char('-'), 0, 0);
            for (int i = 0; i < kCalls; ++i) {
                // With one call at a time per connection, call i has its request at 2 * i and its
                // reply right after it.
                const kvts::JournalEntry &req = lines.at(2 * i);
                const kvts::JournalEntry &rep = lines.at(2 * i + 1);
                QCOMPARE(req.dir, QStringLiteral("req"));
                QCOMPARE(req.values, (QStringList{QStringLiteral("%1-%2").arg(thread).arg(i), filler}));
                QCOMPARE(rep.dir, QStringLiteral("rep"));
                QCOMPARE(rep.sequence, req.sequence);
                QCOMPARE(rep.payloads.size(), 2);
                QVERIFY(rep.payloads.at(1).contains(QStringLiteral("%1-%2").arg(thread).arg(i) + kSep + filler));
                // Numbers must be unique over all connections, so the set is kept outside the loop
                // over them.
                QVERIFY(!sequences.contains(req.sequence));
                sequences.insert(req.sequence);
            }
        }
    }

    void unwritableJournalIsReportedAndTheServerStillAnswers()
    {
        kvts::TestServer::Options o;
        o.installProcedureSets = false;
        o.journalPath = m_dir.filePath(QStringLiteral("missing/folder/journal.jsonl"));
        // Has to come before the server is built, since the constructor gives the warning. The
        // test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open the journal")));
        m_server = std::make_unique<kvts::TestServer>(o);
        QVERIFY(m_server->journalError().contains(QStringLiteral("missing/folder/journal.jsonl")));
        QVERIFY(m_server->start());
        auto c = keyedClient();
        QVERIFY(c);
        QCOMPARE(c->call(requestJson(QStringLiteral("A"), QStringLiteral("X"), kSep)).size(), 1);
        // The missing folders are not created on the way to the journal.
        QVERIFY(!QFile::exists(o.journalPath));
    }

    void readerSurvivesAFileItDidNotWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("procedures");
        QTest::addColumn<QStringList>("errorLines"); // line numbers named in the errors

        // The first line has a time, the second has none, and the second's rows mix an object, a
        // null and a text.
        const QByteArray a = R"({"time":"2026-01-02T03:04:05.678+09:00","dir":"req","conn":1,"seq":1,"proc":"A"})";
        const QByteArray b = R"({"dir":"rep","conn":1,"seq":1,"proc":"B","rows":[{"OUT_ROW1":2},null,"x"]})";

        QTest::newRow("whole lines") << a + '\n' + b + '\n' << QStringList{"A", "B"} << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{};
        QTest::newRow("blank and broken lines")
            << a + QByteArrayLiteral("\n\n{\"dir\":\"re\n[1,2]\n\xff\xfe\x00garbage\n") + b + '\n'
            << QStringList{"A", "B"} << QStringList{"3", "4", "5"};
        // The first 20 bytes of the line stop right after "conn": and its colon. An unfinished
        // last line is dropped silently, because a reader may come while the server is writing.
        QTest::newRow("last line still being written") << a + '\n' + b.left(20) << QStringList{"A"} << QStringList{};
        QTest::newRow("last line whole but without its break")
            << a + '\n' + b << QStringList{"A", "B"} << QStringList{};
    }

    void readerSurvivesAFileItDidNotWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, procedures);
        QFETCH(QStringList, errorLines);

        {
            // The block closes the file, and so flushes it, before the reader opens it.
            QFile f(m_path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QStringList errors;
        const auto entries = kvts::readJournal(m_path, &errors);
        QStringList got;
        for (const auto &e : entries)
            got.append(e.procedure);
        QCOMPARE(got, procedures);
        QCOMPARE(errors.size(), errorLines.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            QVERIFY2(errors.at(i).contains(QStringLiteral(" line %1:").arg(errorLines.at(i))),
                     qPrintable(errors.at(i)));
        // The offset in the text has to be honoured: the comparison is between points in time,
        // whatever the local zone.
        if (!entries.isEmpty())
            QCOMPARE(entries.first().time,
                     QDateTime::fromString(QStringLiteral("2026-01-02T03:04:05.678+09:00"), Qt::ISODateWithMs));
        // The null and the text among the rows keep their places as entries, so the index still
        // matches the frame.
        if (procedures.size() == 2)
            QCOMPARE(entries.at(1).rows.size(), 3);
    }

    void readerNamesAMissingFile()
    {
        // A missing file gives no entries and one error with its name, while an empty file gives
        // no error.
        QStringList errors;
        QVERIFY(kvts::readJournal(m_dir.filePath(QStringLiteral("none.jsonl")), &errors).isEmpty());
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains(QStringLiteral("none.jsonl")));
    }
};

// Needs no display: a core application is enough for the sockets and threads used here.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
