// Passwords, PINs, resident numbers and account numbers reach no file. For every procedure that carries
// one, a marker goes into each secret position of its parameters and of its reply, the request runs every
// way the channel logs it (single, paged, queued, checked and refused, an unreadable reply, a lost
// connection) with the request logs on, and afterwards no file under the program folder and no line of
// the server's journal holds a marker, while the server itself received every marker as sent.

#include "channel/masking.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "testenv.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kv::test::ChannelTestbed;

namespace {

// Digits only, so that a marker may also travel as a JSON number. kind 1: a parameter, 2: a reply column.
QString marker(int kind, int position)
{
    // QString::arg reads up to two digits after a percent sign, so the second place marker here is
    // %23, not %2, and the text ends in 85. marker(1, 3) gives 4719, 1, 03, 85, that is 471910385;
    // marker(2, 12) gives 471921285. The position is padded to two digits, so markers stay nine
    // digits long and differ for each kind and position below 100.
    return QStringLiteral("4719%1%2385").arg(kind).arg(position, 2, 10, QLatin1Char('0'));
}

// Builds a parameter string from its values, with a separator after each value and so also after
// the last one. An empty value still gets its separator, which keeps the positions behind it in
// place. The test compares the values the server split out with the list given here, so both have
// to agree on that closing separator.
QString joined(const QStringList &values)
{
    QString text;
    for (const QString &v : values)
        text += v + kvts::kSep;
    return text;
}

// The files under `folder` (and `extra`) whose bytes hold `needle`.
QStringList filesHolding(const QString &folder, const QStringList &extra, const QString &needle)
{
    // The extra paths come first because they may lie outside the folder. The walk takes in hidden
    // files and goes down into subfolders, so the request logs one level below are searched too.
    QStringList files = extra;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Each file is read whole and searched as bytes, so the needle must be plain ASCII text such
    // as a marker or a key. It must not be empty either, since an empty needle is found in any
    // content.
    QStringList holding;
    for (const QString &path : std::as_const(files)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle.toLatin1()))
            holding << path;
    }
    return holding;
}

} // namespace

// Both tests work the same way: turn the logs on, drive the channel through its logging paths,
// prove that those paths did write something, and only then search the files. Without the proof in
// the middle, a channel that logged nothing would pass.
class TstSecretLogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // One row for each procedure and reply shape. Positions count from 0, in the parameters as
    // well as in a reply row. An empty string at a secret position is only a place holder that the
    // test overwrites with a marker; an empty string elsewhere is sent empty.
    void secretsReachNoFile_data()
    {
        // The values of a row are streamed in the order of these columns and must match their
        // types, so a new column needs a value in each row below.
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QStringList>("values");       // the parameters, secrets replaced by markers below
        QTest::addColumn<QList<int>>("secretValues");  // positions of secrets in the parameters
        QTest::addColumn<int>("rowLength");            // values in one reply row
        QTest::addColumn<QList<int>>("secretColumns"); // reply columns holding a secret
        QTest::addColumn<QString>("rowShape");         // "object", "number" (secrets as JSON numbers), "text"

        const QStringList none;
        const QList<int> noPositions;
        // Positions 3 and 15 are the secret ones; 10, 11 and 14 are empty and stay so. Inserting a
        // value here shifts the positions named in the rows that use this list.
        QStringList rider{QStringLiteral("me"),
                          QStringLiteral("S1"),
                          QStringLiteral("id1"),
                          QString(),
                          QStringLiteral("김"),
                          QStringLiteral("E1"),
                          QStringLiteral("010"),
                          QStringLiteral("010"),
                          QStringLiteral("900101"),
                          QStringLiteral("M"),
                          QString(),
                          QString(),
                          QStringLiteral("주소"),
                          QStringLiteral("088"),
                          QString(),
                          QString(),
                          QStringLiteral("김")};
        // Like the list for a new rider, but with one more value in front, so the password moves
        // from 3 to 4. The bank code near the end is absent, which is why the second secret is
        // still at 15.
        QStringList riderChange{QStringLiteral("me"),
                                QStringLiteral("W1"),
                                QStringLiteral("1"),
                                QStringLiteral("S1"),
                                QString(),
                                QStringLiteral("김"),
                                QStringLiteral("E1"),
                                QStringLiteral("010"),
                                QStringLiteral("010"),
                                QStringLiteral("900101"),
                                QStringLiteral("M"),
                                QString(),
                                QString(),
                                QStringLiteral("주소"),
                                QString(),
                                QString(),
                                QStringLiteral("김")};
        // Shared by the two pay terms saves, for riders and for employees; position 3 is the
        // secret one in both.
        const QStringList payTerms{
            QStringLiteral("me"),   QStringLiteral("W1"),       QStringLiteral("088"), QString(),
            QStringLiteral("김"),   QStringLiteral("1"),        QStringLiteral("1"),   QStringLiteral("1"),
            QStringLiteral("1000"), QStringLiteral("09002350"), QStringLiteral("1")};

        // A row with secrets both ways: parameter 1 becomes 471910185 and column 12 of the 25
        // reply columns becomes 471921285. Neither marker may turn up in a file.
        QTest::newRow("login: password; virtual account") << "LN02_01_V02"
                                                          << QStringList{QStringLiteral("user1"),
                                                                         QString(),
                                                                         QStringLiteral("[A]1"),
                                                                         QStringLiteral("P"),
                                                                         QStringLiteral("10"),
                                                                         QString(),
                                                                         QStringLiteral("R"),
                                                                         QStringLiteral("1301"),
                                                                         QString(),
                                                                         QString(),
                                                                         QStringLiteral("A")}
                                                          << QList<int>{1} << 25 << QList<int>{12} << "object";
        QTest::newRow("head-office login list: passwords")
            << "LN02_02_V01" << QStringList{QStringLiteral("user1"), QString()} << QList<int>{1} << 6 << QList<int>{3}
            << "object";
        // A row length of 0 leaves OUT_ROW1 out of the reply, so this row tests the masking of the
        // parameters alone.
        QTest::newRow("password change") << "CS08_18_V01"
                                         << QStringList{QStringLiteral("1"),      QStringLiteral("seq"),
                                                        QStringLiteral("123456"), QStringLiteral("U"),
                                                        QStringLiteral("user1"),  QString(),
                                                        QStringLiteral("N")}
                                         << QList<int>{5} << 0 << noPositions << "object";
        QTest::newRow("new rider: password, resident number")
            << "CS07_18_V03" << rider << QList<int>{3, 15} << 1 << noPositions << "object";
        QTest::newRow("rider change: password, resident number")
            << "CS07_19_V03" << riderChange << QList<int>{4, 15} << 1 << noPositions << "object";
        // mid(0, 13) keeps positions 0 to 12, which drops the second secret at 15 and leaves only
        // the one at 3.
        QTest::newRow("new store employee: password")
            << "CS06_52_V01" << rider.mid(0, 13) << QList<int>{3} << 1 << noPositions << "object";
        // The longer front part needs 14 values here, positions 0 to 13, to end at the same field
        // as the row for a new employee.
        QTest::newRow("store employee change: password")
            << "CS06_55_V01" << riderChange.mid(0, 14) << QList<int>{4} << 1 << noPositions << "object";
        // Three secret columns in one row, so masking has to go on after the first one it finds.
        QTest::newRow("rider load: password, charge account, resident number")
            << "CS07_15_V01" << QStringList{QStringLiteral("W1")} << noPositions << 25 << QList<int>{4, 15, 23}
            << "object";
        QTest::newRow("store employee load: password")
            << "CS06_54_V01" << QStringList{QStringLiteral("E1")} << noPositions << 17 << QList<int>{4} << "object";
        QTest::newRow("rider pay terms save: account number")
            << "CS07_20_V01" << payTerms << QList<int>{3} << 0 << noPositions << "object";
        QTest::newRow("employee pay terms save: account number")
            << "CS06_57_V01" << payTerms << QList<int>{3} << 0 << noPositions << "object";
        QTest::newRow("rider pay terms load: account number")
            << "CS07_16_V01" << QStringList{QStringLiteral("W1")} << noPositions << 11 << QList<int>{3} << "object";
        // As a JSON number the account number stands without quotes, so masking that looks for
        // quoted strings only would let it through.
        QTest::newRow("employee pay terms load: account number, as a number")
            << "CS06_56_V01" << QStringList{QStringLiteral("E1")} << noPositions << 11 << QList<int>{3} << "number";
        QTest::newRow("operator account save: password") << "CS07_27_V02" << QStringList{QStringLiteral("op1"),
                                                                                         QStringLiteral("1"),
                                                                                         QString(),
                                                                                         QString(),
                                                                                         QStringLiteral("김"),
                                                                                         QStringLiteral("5003"),
                                                                                         QStringLiteral("me"),
                                                                                         QStringLiteral("01012345678")}
                                                         << QList<int>{3} << 0 << noPositions << "object";
        QTest::newRow("operator account load: password")
            << "CS07_25_V01" << QStringList{QStringLiteral("7")} << noPositions << 14 << QList<int>{3} << "object";
        QTest::newRow("attendance: account numbers")
            << "CS07_02_V01" << QStringList{QStringLiteral("B1"), QStringLiteral("202601")} << noPositions << 16
            << QList<int>{11} << "object";
        // The secret is the very first value, with no separator in front of it.
        QTest::newRow("money transfer: PIN") << "CS01_21_V03"
                                             << QStringList{QString(),
                                                            QStringLiteral("2"),
                                                            QStringLiteral("B1"),
                                                            QStringLiteral("3"),
                                                            QStringLiteral("S1"),
                                                            QStringLiteral("1005"),
                                                            QStringLiteral("100"),
                                                            QStringLiteral("0"),
                                                            QStringLiteral("memo"),
                                                            QStringLiteral("me")}
                                             << QList<int>{0} << 0 << noPositions << "object";
        QTest::newRow("withdrawal: PIN, account number") << "CS04_03_V01" << QStringList{QString(),
                                                                                         QStringLiteral("100"),
                                                                                         QStringLiteral("088"),
                                                                                         QString(),
                                                                                         QStringLiteral("김"),
                                                                                         QStringLiteral("2"),
                                                                                         QStringLiteral("B1"),
                                                                                         QStringLiteral("0")}
                                                         << QList<int>{0, 3} << 0 << noPositions << "object";
        QTest::newRow("money balance: account number")
            << "CS04_02_V02" << QStringList{QStringLiteral("2"), QStringLiteral("B1")} << noPositions << 10
            << QList<int>{8} << "object";
        // The same procedure as the row before, once more with the secret as a number, because the
        // type of a reply value must not decide whether it is masked.
        QTest::newRow("money balance: account number as a number")
            << "CS04_02_V02" << QStringList{QStringLiteral("2"), QStringLiteral("B1")} << noPositions << 10
            << QList<int>{8} << "number";
        QTest::newRow("head offices: virtual account")
            << "CS00_02_V01" << QStringList{QStringLiteral("me")} << noPositions << 9 << QList<int>{6} << "object";
        QTest::newRow("branches: virtual account")
            << "CS00_03_V01" << QStringList{QStringLiteral("me")} << noPositions << 10 << QList<int>{7} << "object";
        // Here a reply row is not an object with named columns but goes through kvts::textRows, so
        // column 18 has to be found by its place in the row.
        QTest::newRow("stores: virtual account in text rows")
            << "CS00_04_V02" << QStringList{QStringLiteral("me")} << noPositions << 37 << QList<int>{18} << "text";
    }

    void secretsReachNoFile()
    {
        QFETCH(QString, proc);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, secretValues);
        QFETCH(int, rowLength);
        QFETCH(QList<int>, secretColumns);
        QFETCH(QString, rowShape);

        // The journal lies in a folder of its own, so the search is given its path separately.
        // Declared before the testbed, this folder is destroyed after it and outlasts the server
        // that writes into it.
        QTemporaryDir journalDir;
        QVERIFY(journalDir.isValid());
        kvts::TestServer::Options options;
        options.journalPath = journalDir.filePath(QStringLiteral("journal.jsonl"));
        options.journalFull = true;
        ChannelTestbed bed(options);
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T"))); // request logs on
        QVERIFY(bed.connectGlobal());
        // If the folder did not switch the request logs on, the search at the end would find
        // nothing for the wrong reason.
        QVERIFY(kv::requestLogEnabled());

        QStringList markers;
        // The markers go into the fetched copy of the values, and this must happen before they are
        // joined into params. The list of markers also collects those of the reply further down,
        // so one search covers both directions.
        for (const int p : std::as_const(secretValues)) {
            values[p] = marker(1, p);
            markers << values[p];
        }
        const QString params = joined(values);
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        if (rowLength > 0) {
            QStringList row;
            // The filler values v0, v1 and so on share no text with a marker, so a hit in the
            // search can only come from a secret position.
            for (int c = 0; c < rowLength; ++c)
                row << QStringLiteral("v%1").arg(c);
            for (const int c : std::as_const(secretColumns)) {
                row[c] = marker(2, c);
                markers << row[c];
            }
            QJsonArray rows;
            if (rowShape == QLatin1String("text")) {
                rows = kvts::textRows({row, row});
            } else {
                // QJsonObject keeps its keys sorted as text, so C_10 comes before C_2 and the
                // order inside the object is not the column order.
                QJsonObject o;
                for (int c = 0; c < row.size(); ++c) {
                    const bool number = rowShape == QLatin1String("number") && secretColumns.contains(c);
                    // A marker has nine digits, which a double holds exactly. 471920385 is
                    // therefore written out with the same digits, and the search for the marker as
                    // text still works.
                    o.insert(QStringLiteral("C_%1").arg(c), number ? QJsonValue(row.at(c).toDouble()) : row.at(c));
                }
                // The row is there twice, so masking that stopped after the first row would leave
                // the markers of the second.
                rows = QJsonArray{o, o};
            }
            payload.insert(QStringLiteral("OUT_ROW1"), rows);
        }
        const QString callType = QStringLiteral("ADM1");
        // Goes up by one for each request that must reach the server, seven in all. The comparison
        // near the end then shows that no request was lost and none was sent a second time.
        int sent = 0;

        // Single and paged requests, each answered whole.
        bed.server.scriptReply(proc, kvts::Reply::single(payload));
        QString result;
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), 3000, result);
        QCOMPARE(kv::ServerReply::parse(result).code(), QStringLiteral("1"));
        ++sent;
        bed.server.scriptReply(proc, kvts::Reply::pages({payload, payload}));
        // One entry for each page comes back, yet the two pages answer a single request, so the
        // count goes up by one only.
        QCOMPARE(func_ServerCallRows(go_TcpClient, proc, callType, params, QStringLiteral("3000"), 3000).size(), 2);
        ++sent;

        // The same through the request queue.
        bed.server.scriptReply(proc, kvts::Reply::pages({payload}));
        kv::QueuedCall queued;
        queued.proc = proc;
        queued.callType = callType;
        // Captures its own copy of params, because the queue calls this only when the request goes
        // out.
        queued.params = [params] { return params; };
        bool answered = false;
        // With no receiver given at all the callback is still expected to run, unlike the case of
        // a receiver that is destroyed while its call waits.
        kv::queueServerCall(std::move(queued), nullptr, [&answered](const QList<QByteArray> &pages, bool ok) {
            answered = ok && !pages.isEmpty();
        });
        // Runs the event loop until the reply is in. Going on earlier could let the reply scripted
        // next answer this request.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        ++sent;

        // A refusal logs the parameters; an unreadable reply logs its head.
        bed.server.scriptReply(proc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("refused")));
        // The code 0 makes this a plain refusal, not a question to confirm, so the checked call
        // sends once and hands the server's text back as its message.
        QCOMPARE(func_ServerCallChecked(go_TcpClient, proc, callType, QString(), QString(), params, 0).outcome.msg,
                 QStringLiteral("refused"));
        ++sent;
        // All markers, those of the parameters too, stand in text that is not JSON. There are no
        // columns to go by here, so the logged head has to be kept free of them in some other way.
        // The outcome must be unknown, not refused.
        bed.server.scriptReply(proc, kvts::Reply::single(QStringLiteral("not json ") + markers.join(QLatin1Char(' '))));
        QVERIFY(func_ServerCallChecked(go_TcpClient, proc, callType, QString(), QString(), params, 0).unknown());
        ++sent;

        // A lost connection logs the request of a single and of a paged call.
        bed.server.scriptFault(proc, kvts::Fault::dropBeforeReply());
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), 3000, result);
        // The variable still held the reply of the first request, so this also shows that a failed
        // call clears it.
        QVERIFY(result.isEmpty());
        ++sent;
        // Proves that the failed call took the path that logs its request; the paged call below
        // has a log line of its own, with a 2 in place of the 1.
        QVERIFY(bed.loggedStarting(proc + QStringLiteral(" Send Except 1 ")));
        bed.server.scriptFault(proc, kvts::Fault::dropBeforeReply());
        // Follows directly on a lost connection, and its request must still reach the server,
        // because it is counted like the others. An empty list is how a paged call reports the
        // loss.
        QVERIFY(func_ServerCallRows(go_TcpClient, proc, callType, params, QStringLiteral("3000"), 3000).isEmpty());
        ++sent;
        QVERIFY(bed.loggedStarting(proc + QStringLiteral(" Send Except 2 ")));

        // The server got every secret as it was typed.
        const QList<kvts::Request> got = bed.server.requests(proc);
        // Masking may only touch what is logged. If it changed the request itself, the values
        // compared here would hold the mask instead of the markers.
        QCOMPARE(got.size(), sent);
        for (const kvts::Request &r : got)
            QCOMPARE(r.values, values);
        // The logs were written: the request log of the procedure holds masked values.
        QFile requestLog(bed.folder.filePath(QStringLiteral("1T/") + proc + QStringLiteral(".log")));
        QVERIFY(requestLog.open(QIODevice::ReadOnly));
        // Each data row has at least one secret, so the mask must show up in this log. That rules
        // out a pass because the log was empty or left the values out.
        QVERIFY(requestLog.readAll().contains(QByteArray(kv::kMask.data(), kv::kMask.size())));
        // A journal that could not be written would hold no marker either, so its errors are
        // checked before the search.
        QVERIFY(bed.server.journalError().isEmpty());

        // One search for each marker, so that a failure names the position: in 471921285 the
        // digits after 4719 say reply column (2) and position 12.
        for (const QString &m : std::as_const(markers)) {
            const QStringList holding = filesHolding(bed.folder.path(), {options.journalPath}, m);
            QVERIFY2(holding.isEmpty(), qPrintable(m + QStringLiteral(" in ") + holding.join(QStringLiteral(", "))));
        }
    }

    // A key exchange whose delivery is lost on the wire leaves neither the session key nor its wrapped form
    // (a long base64 run) in any file; the failed try is logged with its cause, and the next try connects.
    void sessionKeyReachesNoFile_data()
    {
        // The fault travels as an int and is cast back to its enum in the test, so the enum needs
        // no registration as a meta type.
        QTest::addColumn<int>("fault");
        QTest::newRow("delivery dropped") << int(kvts::KeyFault::DropOnDelivery);
        QTest::newRow("delivery unanswered") << int(kvts::KeyFault::SilentDelivery);
    }
    void sessionKeyReachesNoFile()
    {
        QFETCH(int, fault);
        ChannelTestbed bed;
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T"))); // request logs on
        // Has to be set before connecting, since the key exchange is part of that. It spoils one
        // try only, so connectGlobal still succeeds through a second one.
        bed.server.scriptKeyFault(kvts::KeyFault::of(kvts::KeyFault::Kind(fault)), 1);
        QVERIFY(bed.connectGlobal());
        // The spoiled delivery and the one that went through.
        QCOMPARE(bed.server.keyDeliveryCount(), 2);
        // Makes sure that the key searched for below is one the server really received, not an
        // empty or outdated value that no file could hold.
        QVERIFY(bed.server.sessionKeys().contains(kv::sessionKey()));
        QVERIFY(bed.loggedStarting(QStringLiteral("SendAes Send Except 1 ")));

        const QStringList holding = filesHolding(bed.folder.path(), {}, kv::sessionKey());
        QVERIFY2(holding.isEmpty(), qPrintable(holding.join(QStringLiteral(", "))));
        // A run of 100 characters is long enough to pass over ordinary log text, while 128 wrapped
        // bytes already give 171 characters before the padding. A bare key of 32 bytes would take
        // only 44 in base64 and slip under this limit, so the key itself is searched for by its
        // value above.
        static const QRegularExpression base64Run(QStringLiteral("[A-Za-z0-9+/]{100,}"));
        for (const QString &line : bed.logLines())
            QVERIFY2(!base64Run.match(line).hasMatch(), qPrintable(line));
    }
};

// Supplies main with an application object, which the event loop waits in these tests need. The
// moc output is included after it because the Q_OBJECT class is declared in a source file, not in
// a header.
QTEST_MAIN(TstSecretLogs)
#include "tst_secretlogs.moc"
