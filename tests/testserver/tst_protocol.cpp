// The test server's TCP side, driven by a raw client: key exchange, requests and their records, paged and
// forced-end replies, the scripted faults and what the server refuses.

#include "rawclient.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

// Exercises the server over real sockets with a client that can also send malformed bytes. A
// typical test takes the bare server made by init(), scripts a handler, reply or fault on it,
// connects through keyedClient() and compares both what arrives and what the server recorded.
// Scripting has to come before the exchange it should affect, and a session key before any
// request, since the server closes a connection that sends one without it. These two declarations
// let the fault types be columns of the data tables.
Q_DECLARE_METATYPE(kvts::Fault)
Q_DECLARE_METATYPE(kvts::KeyFault)

namespace {

// Leaves the ready-made procedure sets out, so that a request is answered by what the test itself
// adds or by the server's default.
kvts::TestServer::Options bareOptions()
{
    kvts::TestServer::Options o;
    o.installProcedureSets = false;
    return o;
}

// Ends every value with the separator, the last one too: {"a", "", "c"} becomes a, separator,
// separator, c, separator, so an empty value keeps its place. The text is read as UTF-8 for the
// Hangul rows.
QString sep(std::initializer_list<const char *> values)
{
    QString out;
    for (const char *v : values)
        out += QString::fromUtf8(v) + kSep;
    return out;
}

} // namespace

// QtTest runs the private slots as tests and feeds each from the slot of the same name ending in
// _data, if there is one. keyedClient() is a plain private method, so it is not run as a test.
class TestProtocol : public QObject
{
    Q_OBJECT

private:
    // Replaced before every test and every data row, so counts of requests, connections and errors
    // start from zero. A test may put another server here, but must do so before calling
    // keyedClient(), which connects to whichever is current.
    std::unique_ptr<kvts::TestServer> m_server;

    // A client connected and keyed to the current server.
    std::unique_ptr<Client> keyedClient()
    {
        auto c = std::make_unique<Client>();
        if (!c->connectTo(m_server->port()))
            return nullptr;
        const auto answer = c->exchangeKey();
        // Only the exact bytes count: "ok" or "OK" with a line break gives null like a missing
        // answer. Callers must test the pointer before using it.
        if (!answer || *answer != "OK")
            return nullptr;
        return c;
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>(bareOptions());
        QVERIFY(m_server->start());
        // No port is asked for, so tests have to read the one in use from here.
        QVERIFY(m_server->port() != 0);
    }

    void cleanup() { m_server.reset(); }

    // Takes the exchange apart frame by frame instead of calling exchangeKey(), so that headers,
    // key size and the server's own records can be checked at each step.
    void keyExchangeDeliversTheSessionKey()
    {
        Client c;
        QVERIFY(c.connectTo(m_server->port()));
        c.send(frame(kKeyRequest, {}));
        const auto keyFrame = c.readFrame();
        QVERIFY(keyFrame);
        QCOMPARE(keyFrame->header, kKeyRequest);
        // A 1024-bit key as base64 of its DER form, on one line.
        QCOMPARE(keyFrame->body.size(), 216);
        QVERIFY(!keyFrame->body.contains('\n'));
        int bits = 0;
        // The session key is encrypted with the public key just received, and bits is filled from
        // that key. toBase64() adds no line breaks, which the server would refuse.
        const QByteArray wrapped = rsaWrap(keyFrame->body, c.sessionKey, &bits).toBase64();
        QCOMPARE(bits, 1024);
        c.send(frame(kKeyDelivery, wrapped));
        const auto answer = c.readFrame();
        QVERIFY(answer);
        QCOMPARE(answer->header, kKeyDelivery);
        QCOMPARE(answer->body, QByteArray("OK"));
        // Compares the key the server unwrapped with the client's own. An OK alone would not show
        // that the right bytes came out.
        QCOMPARE(m_server->sessionKeys(), QStringList{QString::fromLatin1(c.sessionKey)});
        QCOMPARE(m_server->keyRequestCount(), 1);
        QCOMPARE(m_server->keyDeliveryCount(), 1);
        QVERIFY(m_server->protocolErrors().isEmpty());
    }

    // Both servers run at the same time, and each client keeps the public key it was sent. A key
    // pair built in or shared between servers would make the two equal.
    void theKeyPairIsTheServersOwn()
    {
        kvts::TestServer other(bareOptions());
        QVERIFY(other.start());
        Client a;
        Client b;
        QByteArray keyA;
        QByteArray keyB;
        QVERIFY(a.connectTo(m_server->port()));
        QVERIFY(b.connectTo(other.port()));
        QVERIFY(a.exchangeKey(&keyA));
        QVERIFY(b.exchangeKey(&keyB));
        QVERIFY(keyA != keyB);
    }

    void requestIsRecordedAndDecoded_data()
    {
        QTest::addColumn<QString>("val");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("terminated");

        QTest::newRow("plain") << sep({"A1", "20261212", "X"}) << QStringList{"A1", "20261212", "X"} << true;
        // A lone separator is one empty value, while an empty VAL in the next row is no value at
        // all. The terminated flag tells whether VAL ended in a separator.
        QTest::newRow("one empty value") << kSep << QStringList{QString()} << true;
        QTest::newRow("no values") << QString() << QStringList{} << false;
        QTest::newRow("empty between") << sep({"a", "", "c"}) << QStringList{"a", "", "c"} << true;
        QTest::newRow("escaped quote and backslash")
            << sep({"say &quot;hi&quot;", "C:&#92;dir"}) << QStringList{"say \"hi\"", "C:\\dir"} << true;
        QTest::newRow("hangul") << sep({"서울시 강남구", "홍길동"}) << QStringList{"서울시 강남구", "홍길동"} << true;
        // A last value without its separator is still read as a value; only the flag reports the
        // difference.
        QTest::newRow("last value without separator")
            << QStringLiteral("a") + kSep + QStringLiteral("b") << QStringList{"a", "b"} << false;
    }

    void requestIsRecordedAndDecoded()
    {
        QFETCH(QString, val);
        QFETCH(QStringList, values);
        QFETCH(bool, terminated);

        auto c = keyedClient();
        QVERIFY(c);
        const QByteArray json = requestJson(QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"), val);
        const QStringList reply = c->call(json);
        QCOMPARE(reply.size(), 1);

        const QList<kvts::Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 1);
        const kvts::Request &r = requests.first();
        QCOMPARE(r.procedure, QStringLiteral("CS01_11_V03"));
        QCOMPARE(r.callType, QStringLiteral("ADM1"));
        // The raw text stays as it was sent and only the values are decoded: the escaped row keeps
        // &quot; here and has a plain quote in values.
        QCOMPARE(r.rawVal, val);
        QCOMPARE(r.values, values);
        QCOMPARE(r.valTerminated, terminated);
        QCOMPARE(r.json, QString::fromUtf8(json));
        QCOMPARE(r.header, kProcedure);
        // The order in which the members were written has to be recorded apart, because a
        // QJsonObject keeps its keys sorted.
        QCOMPARE(r.memberOrder,
                 (QStringList{"LANGUAGE", "VAL", "CALLTYPE", "REQNUM", "CALLSEQ", "DEVICE", "PAGECOUNT", "INFO"}));
        // INFO is itself a separated list, and its second part is checked here.
        QCOMPARE(r.field(QStringLiteral("INFO")).split(kSep).value(1), QStringLiteral("[A]1234-ABCD"));
    }

    // An empty success would let a step that sends an unknown procedure pass as done.
    void unknownProcedureGetsAnError()
    {
        auto c = keyedClient();
        QVERIFY(c);
        const QStringList reply = c->call(requestJson(QStringLiteral("ZZ99_99_V99"), QStringLiteral("X"), kSep));
        QCOMPARE(reply.size(), 1);
        // The first character is the frame's kind, and 1 marks the last frame. The error is
        // therefore a complete reply and the client does not wait for more.
        QVERIFY(reply.first().startsWith(QLatin1Char('1')));
        const QJsonObject payload = payloadOf(reply.first());
        QCOMPARE(payload.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("-1"));
        QVERIFY(payload.value(QStringLiteral("OUT_MSG")).toString().contains(QStringLiteral("ZZ99_99_V99")));
        QCOMPARE(m_server->unhandledRequests().size(), 1);
    }

    void handlersAreChosenByProcedureAndCallType_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("callType");
        QTest::addColumn<QString>("expected");

        QTest::newRow("exact call type") << "CS01_01_V07"
                                         << "ADM10"
                                         << "exact";
        QTest::newRow("other call type falls to any") << "CS01_01_V07"
                                                      << "ADM1"
                                                      << "any";
        // The default answer here is the unknown-procedure error. Reading its OUT_VAL gives an
        // empty string, whether the member is empty or absent.
        QTest::newRow("other procedure gets the default") << "CS01_02_V01"
                                                          << "ADM10"
                                                          << "";
    }

    void handlersAreChosenByProcedureAndCallType()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, callType);
        QFETCH(QString, expected);

        m_server->addProcedure(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"),
                               [](const kvts::Request &, kvts::Dataset &) {
                                   return kvts::Reply::result(QStringLiteral("1"), {}, QStringLiteral("exact"));
                               });
        // An empty call type registers the handler for any call type. It is added after the exact
        // one on purpose of the check: if the latest registration simply won, ADM10 would get
        // "any" instead of "exact".
        m_server->addProcedure(QStringLiteral("CS01_01_V07"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("1"), {}, QStringLiteral("any"));
        });
        auto c = keyedClient();
        QVERIFY(c);
        const QStringList reply = c->call(requestJson(procedure, callType, kSep));
        QCOMPARE(reply.size(), 1);
        QCOMPARE(payloadOf(reply.first()).value(QStringLiteral("OUT_VAL")).toString(), expected);
    }

    void handlerSeesValuesAndRepliesWithRows()
    {
        m_server->addProcedure(QStringLiteral("CS01_03_V02"), QString(), [](const kvts::Request &req, kvts::Dataset &) {
            QJsonObject extra;
            // The two row forms differ: objectRows names the values C_0, C_1 and so on, while
            // textRows joins them into one string with separators between them and none at the
            // end.
            extra.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({{req.value(0), req.value(1)}}));
            extra.insert(QStringLiteral("OUT_ROW2"), kvts::textRows({{QStringLiteral("x"), QStringLiteral("y")}}));
            return kvts::Reply::result(QStringLiteral("1"), kvts::serverEscape(QStringLiteral("a \"b\" c\\d")),
                                       QString::number(req.values.size()), extra);
        });
        auto c = keyedClient();
        QVERIFY(c);
        const QStringList reply =
            c->call(requestJson(QStringLiteral("CS01_03_V02"), QStringLiteral("ADM1"), sep({"01012345678", "홍"})));
        QCOMPARE(reply.size(), 1);
        const QJsonObject p = payloadOf(reply.first());
        // Two terminated values count as two; the separator that ends VAL does not add an empty
        // third.
        QCOMPARE(p.value(QStringLiteral("OUT_VAL")).toString(), QStringLiteral("2"));
        QCOMPARE(p.value(QStringLiteral("OUT_MSG")).toString(), QStringLiteral("a &quot;b&quot; c&#92;d"));
        const QJsonObject row = p.value(QStringLiteral("OUT_ROW1")).toArray().first().toObject();
        QCOMPARE(row.value(QStringLiteral("C_0")).toString(), QStringLiteral("01012345678"));
        QCOMPARE(row.value(QStringLiteral("C_1")).toString(), QStringLiteral("홍"));
        QCOMPARE(p.value(QStringLiteral("OUT_ROW2")).toArray().first().toString(), QStringLiteral("x") + kSep + "y");
    }

    void pagedAndForcedEndReplies_data()
    {
        // Kind 2 means more frames follow, 1 is the last frame and 3 ends the reply by force, also
        // after pages already sent.
        QTest::addColumn<QStringList>("kinds");

        QTest::newRow("one frame") << QStringList{"1"};
        QTest::newRow("two pages then the last") << QStringList{"2", "2", "1"};
        QTest::newRow("forced end") << QStringList{"3"};
        QTest::newRow("a page then a forced end") << QStringList{"2", "3"};
    }

    void pagedAndForcedEndReplies()
    {
        QFETCH(QStringList, kinds);

        // The list is captured by value because the server keeps the handler after this function's
        // local variables are gone.
        m_server->addProcedure(QStringLiteral("CS00_01_V01"), QString(),
                               [kinds](const kvts::Request &, kvts::Dataset &) {
                                   kvts::Reply r;
                                   // Each frame carries its index in OUT_VAL, so a lost or swapped
                                   // frame shows even between two frames of the same kind.
                                   for (int i = 0; i < kinds.size(); ++i)
                                       r.frame(kinds.at(i), kvts::result(QStringLiteral("1"), {}, QString::number(i)));
                                   return r;
                               });
        auto c = keyedClient();
        QVERIFY(c);
        c->sendRequest(
            requestJson(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), kSep, QStringLiteral("3000")));
        QStringList got;
        for (int i = 0; i < kinds.size(); ++i) {
            const auto f = c->readFrame();
            QVERIFY2(f, qPrintable(c->lastError));
            QCOMPARE(f->header, kProcedure);
            // The body is base64 over the encrypted text. Decrypted, it starts with the kind
            // character, followed by the JSON that payloadOf() reads.
            const QString text = QString::fromUtf8(aes(false, c->sessionKey, QByteArray::fromBase64(f->body)));
            got.append(text.left(1));
            QCOMPARE(payloadOf(text).value(QStringLiteral("OUT_VAL")).toString(), QString::number(i));
        }
        QCOMPARE(got, kinds);
        // Nothing follows the scripted frames.
        QVERIFY(!c->readFrame(200));
        // A timeout, not "closed", shows that the connection stays open after the reply, a forced
        // end included.
        QCOMPARE(c->lastError, QStringLiteral("timeout"));
    }

    // The faulty server the channel is tested against: while switched on, every reply is followed by a copy
    // of its last frame; a reply that ends in no whole frame gets none.
    void repeatLastFrameFollowsEveryReply()
    {
        // The first page is constant and the last echoes the request's value, so a copy can be
        // traced to its own exchange: "b" must give 2p0, 1b, 1b.
        m_server->addProcedure(QStringLiteral("CS00_01_V01"), QString(), [](const kvts::Request &req, kvts::Dataset &) {
            return kvts::Reply::pages({kvts::result(QStringLiteral("1"), {}, QStringLiteral("p0")),
                                       kvts::result(QStringLiteral("1"), {}, req.value(0))});
        });
        auto c = keyedClient();
        QVERIFY(c);
        // Every frame of one exchange until the line falls silent: its kind and OUT_VAL ("?" undecryptable).
        auto exchange = [&](const QString &val) {
            c->sendRequest(requestJson(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), val + kSep));
            QStringList got;
            // The reply's end cannot be taken from kind 1 here, as a copy may follow it. The loop
            // reads until 300 ms pass without a frame.
            while (const auto f = c->readFrame(300)) {
                const QString text = QString::fromUtf8(aes(false, c->sessionKey, QByteArray::fromBase64(f->body)));
                got.append(text.isEmpty() ? QStringLiteral("?")
                                          : text.left(1) + payloadOf(text).value(QStringLiteral("OUT_VAL")).toString());
            }
            return got;
        };
        QVERIFY(!m_server->repeatsLastFrame());
        QCOMPARE(exchange(QStringLiteral("a")), (QStringList{"2p0", "1a"}));
        // Takes effect on the connection already open; the client does not reconnect between the
        // exchanges.
        m_server->setRepeatLastFrame(true);
        QVERIFY(m_server->repeatsLastFrame());
        QCOMPARE(exchange(QStringLiteral("b")), (QStringList{"2p0", "1b", "1b"}));
        QCOMPARE(exchange(QStringLiteral("c")), (QStringList{"2p0", "1c", "1c"}));
        m_server->scriptFault(QStringLiteral("CS00_01_V01"), kvts::Fault::garbageFrame());
        QCOMPARE(exchange(QStringLiteral("d")).size(), 1); // the garbage frame alone
        m_server->clearScripts();
        QVERIFY(m_server->repeatsLastFrame()); // a switch, not a script
        m_server->setRepeatLastFrame(false);
        QCOMPARE(exchange(QStringLiteral("e")), (QStringList{"2p0", "1e"}));
        // The copies and the garbage were the server's own doing and leave no entry among the
        // protocol errors.
        QVERIFY(m_server->protocolErrors().isEmpty());
    }

    // Looks at the built replies without a connection: three pages must become kinds 2, 2, 1,
    // since a client would go on waiting after a last page of kind 2.
    void pagesHelperEndsWithKindOne()
    {
        const kvts::Reply r = kvts::Reply::pages({kvts::result("1"), kvts::result("1"), kvts::result("1")});
        QStringList kinds;
        for (const auto &s : r.steps())
            kinds.append(s.frameKind);
        QCOMPARE(kinds, (QStringList{"2", "2", "1"}));
        const kvts::Reply end = kvts::Reply::forcedEnd(QStringLiteral("점검중"));
        QCOMPARE(end.steps().first().frameKind, QStringLiteral("3"));
        // A step keeps its kind apart from its payload, so the kind is put in front to give
        // payloadOf() the form a decrypted frame has.
        QCOMPARE(payloadOf(QStringLiteral("3") + end.steps().first().payload).value("OUT_MSG").toString(),
                 QStringLiteral("점검중"));
    }

    // A server made to hold the order board's live load holds that reply, and only that one.
    void liveLoadHold_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("val");
        QTest::addColumn<bool>("held");

        // This row and the next name the same procedure and differ only in the sixth and seventh
        // values, so the hold has to be decided from VAL and not from the procedure alone.
        QTest::newRow("live load") << "CS01_01_V07" << sep({"me", "5003", "H1", "B1", "", "0", "20260101", "0"})
                                   << true;
        QTest::newRow("whole completed list")
            << "CS01_01_V07" << sep({"me", "5003", "H1", "B1", "", "1", "", "0"}) << false;
        QTest::newRow("user's request") << "CS01_21_V03" << sep({"1234", "2", "B1"}) << false;
    }

    void liveLoadHold()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, val);
        QFETCH(bool, held);
        kvts::TestServer::Options options = bareOptions();
        options.liveLoadHoldMs = 400;
        // The hold is set when a server is made, so the one from init() is replaced. No client has
        // connected yet.
        m_server = std::make_unique<kvts::TestServer>(options);
        // The bare server would answer these procedures with its error; this makes OUT_CODE 1 for
        // all rows, leaving time as the only difference.
        m_server->setDefaultHandler(
            [](const kvts::Request &, kvts::Dataset &) { return kvts::Reply::result(QStringLiteral("1")); });
        QVERIFY(m_server->start());
        auto c = keyedClient();
        QVERIFY(c);

        // Started after the key exchange, so that only the request and its reply are timed. The
        // limits leave a gap: a held reply takes at least 400 ms, any other less than 300.
        QElapsedTimer t;
        t.start();
        const QStringList reply = c->call(requestJson(procedure, QStringLiteral("ADM10"), val));
        QCOMPARE(reply.size(), 1);
        QCOMPARE(payloadOf(reply.first()).value("OUT_CODE").toString(), QStringLiteral("1"));
        if (held)
            QVERIFY2(t.elapsed() >= 400, qPrintable(QString::number(t.elapsed())));
        else
            QVERIFY2(t.elapsed() < 300, qPrintable(QString::number(t.elapsed())));
    }

    void faultsOnTheReply_data()
    {
        QTest::addColumn<kvts::Fault>("fault");
        QTest::addColumn<int>("pages");
        // Counts whole frames that decrypt before the end. A reply of three pages dropped midway
        // delivers one, while a single page is cut inside its frame and delivers none.
        QTest::addColumn<int>("framesBeforeEnd");
        QTest::addColumn<QString>("ending"); // "ok", "timeout", "closed", "undecryptable", "badlength"

        QTest::newRow("delay") << kvts::Fault::delay(300) << 1 << 1 << "ok";
        QTest::newRow("silence") << kvts::Fault::silence() << 1 << 0 << "timeout";
        QTest::newRow("drop before reply") << kvts::Fault::dropBeforeReply() << 1 << 0 << "closed";
        QTest::newRow("drop mid paged reply") << kvts::Fault::dropMidReply() << 3 << 1 << "closed";
        QTest::newRow("drop inside a single frame") << kvts::Fault::dropMidReply() << 1 << 0 << "closed";
        QTest::newRow("garbage frame") << kvts::Fault::garbageFrame() << 1 << 0 << "undecryptable";
        QTest::newRow("wrong key frame") << kvts::Fault::wrongKeyFrame() << 1 << 0 << "undecryptable";
        // Two ways to be out of range: 5 is less than the 12 bytes of a frame header, and the next
        // row's length is far more than is sent.
        QTest::newRow("length below the header") << kvts::Fault::badLength(5) << 1 << 0 << "badlength";
        QTest::newRow("huge length") << kvts::Fault::badLength(0x7FFFFFFF) << 1 << 0 << "badlength";
    }

    void faultsOnTheReply()
    {
        QFETCH(kvts::Fault, fault);
        QFETCH(int, pages);
        QFETCH(int, framesBeforeEnd);
        QFETCH(QString, ending);

        m_server->addProcedure(QStringLiteral("CS01_01_V07"), QString(),
                               [pages](const kvts::Request &, kvts::Dataset &) {
                                   QList<QJsonObject> p;
                                   for (int i = 0; i < pages; ++i)
                                       p.append(kvts::result(QStringLiteral("1"), {}, QString::number(i)));
                                   return kvts::Reply::pages(p);
                               });
        m_server->scriptFault(QStringLiteral("CS01_01_V07"), fault);
        auto c = keyedClient();
        QVERIFY(c);

        QElapsedTimer t;
        t.start();
        c->sendRequest(requestJson(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), kSep));
        int frames = 0;
        QString end;
        for (;;) {
            // The 800 ms wait must stay longer than the scripted delay of 300 ms, or the delayed
            // reply would be taken for silence.
            const auto f = c->readFrame(800);
            if (!f) {
                // The client's error for a bad length begins with "length", so it is folded into
                // one word that the table can name.
                end = c->lastError.startsWith(QStringLiteral("length")) ? QStringLiteral("badlength") : c->lastError;
                break;
            }
            const QByteArray plain = aes(false, c->sessionKey, QByteArray::fromBase64(f->body));
            // An empty result stands for a failed decryption, which covers both the garbage frame
            // and the one made with another key.
            if (plain.isEmpty()) {
                end = QStringLiteral("undecryptable");
                break;
            }
            ++frames;
            if (plain.startsWith('1')) {
                end = QStringLiteral("ok");
                break;
            }
        }
        if (ending == QLatin1String("ok")) {
            QCOMPARE(frames, pages);
            // Allows 20 ms for timer rounding: a 300 ms delay passes from 280 ms on.
            if (fault.kind == kvts::Fault::Delay)
                QVERIFY(t.elapsed() >= fault.ms - 20);
        } else {
            QCOMPARE(frames, framesBeforeEnd);
        }
        QCOMPARE(end, ending);
        // The request was recorded whatever the reply did.
        QCOMPARE(m_server->requests(QStringLiteral("CS01_01_V07")).size(), 1);

        // A fault scripted once does not touch the next request, on a fresh connection.
        auto next = keyedClient();
        QVERIFY(next);
        const QStringList reply = next->call(requestJson(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), kSep));
        // The handler is still installed and only the fault was used up, so the full number of
        // pages comes back.
        QCOMPARE(reply.size(), pages);
    }

    void silenceKeepsTheConnectionOpenForTheNextRequest()
    {
        // An empty procedure name lets the fault hit whichever request comes next, here "A".
        m_server->scriptFault(QString(), kvts::Fault::silence());
        auto c = keyedClient();
        QVERIFY(c);
        QVERIFY(c->call(requestJson(QStringLiteral("A"), QStringLiteral("X"), kSep), 300).isEmpty());
        QCOMPARE(c->socket.state(), QAbstractSocket::ConnectedState);
        // Sent on the same socket with the same key, so the silence cost neither the connection
        // nor its session.
        QCOMPARE(c->call(requestJson(QStringLiteral("B"), QStringLiteral("X"), kSep)).size(), 1);
    }

    void faultRepeatsForItsCount()
    {
        // The count is of requests, not connections. Each drop closes the socket, so every try
        // needs a new client, and the third is answered.
        m_server->scriptFault(QStringLiteral("999"), kvts::Fault::dropBeforeReply(), 2);
        for (int i = 0; i < 2; ++i) {
            auto c = keyedClient();
            QVERIFY(c);
            QVERIFY(c->call(requestJson(QStringLiteral("999"), QStringLiteral("DUM"), kSep)).isEmpty());
            QCOMPARE(c->lastError, QStringLiteral("closed"));
        }
        auto c = keyedClient();
        QVERIFY(c);
        QCOMPARE(c->call(requestJson(QStringLiteral("999"), QStringLiteral("DUM"), kSep)).size(), 1);
    }

    void scriptedReplyReplacesTheHandlerOnce()
    {
        m_server->scriptReply(QStringLiteral("LN02_01_V02"), kvts::Reply::forcedEnd(QStringLiteral("bye")));
        auto c = keyedClient();
        QVERIFY(c);
        // The frame is read by hand to see its kind, 3, before anything is made of it.
        c->sendRequest(requestJson(QStringLiteral("LN02_01_V02"), QStringLiteral("LOGIN"), kSep));
        const auto f = c->readFrame();
        QVERIFY(f);
        QVERIFY(aes(false, c->sessionKey, QByteArray::fromBase64(f->body)).startsWith('3'));
        const QStringList again = c->call(requestJson(QStringLiteral("LN02_01_V02"), QStringLiteral("LOGIN"), kSep));
        QCOMPARE(again.size(), 1);
        // With the script used up and no handler added, the default reply answers, and that is an
        // ordinary last frame of kind 1.
        QVERIFY(again.first().startsWith(QLatin1Char('1')));
    }

    void keyExchangeFaults_data()
    {
        QTest::addColumn<kvts::KeyFault>("fault");
        QTest::addColumn<QString>("ending"); // the delivery answer, or "timeout"/"closed"/"nokey"

        QTest::newRow("lower-case ok") << kvts::KeyFault::deliveryAnswer("ok") << "ok";
        QTest::newRow("OK with a line break") << kvts::KeyFault::deliveryAnswer("OK\r\n") << "OK\r\n";
        QTest::newRow("empty answer") << kvts::KeyFault::deliveryAnswer("") << "";
        QTest::newRow("silent delivery") << kvts::KeyFault::of(kvts::KeyFault::SilentDelivery) << "timeout";
        QTest::newRow("drop on delivery") << kvts::KeyFault::of(kvts::KeyFault::DropOnDelivery) << "closed";
        QTest::newRow("silent key request") << kvts::KeyFault::of(kvts::KeyFault::SilentKeyRequest) << "timeout";
        QTest::newRow("drop on key request") << kvts::KeyFault::of(kvts::KeyFault::DropOnKeyRequest) << "closed";
        // In this row and the next a key frame does arrive, but no key can be read from it, so the
        // client has nothing to deliver.
        QTest::newRow("empty key reply") << kvts::KeyFault::of(kvts::KeyFault::EmptyKeyReply) << "nokey";
        QTest::newRow("garbage key reply") << kvts::KeyFault::of(kvts::KeyFault::GarbageKeyReply) << "nokey";
    }

    void keyExchangeFaults()
    {
        QFETCH(kvts::KeyFault, fault);
        QFETCH(QString, ending);

        // Has to be scripted before the client's first frame, because some of the faults strike at
        // the key request itself.
        m_server->scriptKeyFault(fault);
        Client c;
        QVERIFY(c.connectTo(m_server->port()));
        c.send(frame(kKeyRequest, {}));
        const auto key = c.readFrame(500);
        QString end;
        if (!key) {
            end = c.lastError;
        } else {
            const QByteArray wrapped = rsaWrap(key->body, c.sessionKey).toBase64();
            // rsaWrap() gives nothing for a key it cannot use. The exchange stops here, and no
            // delivery is sent.
            if (wrapped.isEmpty()) {
                end = QStringLiteral("nokey");
            } else {
                c.send(frame(kKeyDelivery, wrapped));
                const auto answer = c.readFrame(500);
                // The answer is taken byte for byte, so "OK" with a line break stays different
                // from "OK" and an empty answer differs from a timeout.
                end = answer ? QString::fromLatin1(answer->body) : c.lastError;
            }
        }
        QCOMPARE(end, ending);

        // Leaves the rows in which the server did answer the delivery, with "ok", with a line
        // break or with nothing. The connection can also be open after a silence, so the endings
        // are excluded by name.
        if (c.socket.state() == QAbstractSocket::ConnectedState && ending != QLatin1String("timeout") &&
            ending != QLatin1String("closed") && ending != QLatin1String("nokey")) {
            // The scripted answer installed no key: a request now is refused and the connection closed.
            c.sendRequest(requestJson(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), kSep));
            QVERIFY(c.waitClosed());
            QVERIFY(m_server->requests().isEmpty());
            QCOMPARE(m_server->protocolErrors().size(), 1);
        }

        // The fault was for one exchange only.
        auto next = keyedClient();
        QVERIFY(next);
    }

    // The client repeats the exchange on one socket. Seven deliveries get the scripted "ok", the
    // eighth gets "OK", and the count of 8 includes the faulted ones.
    void keyFaultCoversSevenTriesOnOneConnection()
    {
        m_server->scriptKeyFault(kvts::KeyFault::deliveryAnswer("ok"), 7);
        Client c;
        QVERIFY(c.connectTo(m_server->port()));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("ok"));
        QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
        QCOMPARE(m_server->keyDeliveryCount(), 8);
        QCOMPARE(c.call(requestJson(QStringLiteral("A"), QStringLiteral("X"), kSep)).size(), 1);
    }

    void refusedFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QString>("error");

        QByteArray shortLength(4, '\0');
        qToLittleEndian<quint32>(5, shortLength.data());
        QByteArray hugeLength(4, '\0');
        // 0x40000001 is 1073741825, the number the error must name. Only a header follows it, so
        // the server has to refuse on the length alone without waiting for the body.
        qToLittleEndian<quint32>(0x40000001u, hugeLength.data());

        QTest::newRow("length below 12") << shortLength + kProcedure << true << "length 5";
        QTest::newRow("length above 64 MiB") << hugeLength + kProcedure << true << "length 1073741825";
        QTest::newRow("unknown header") << frame(hex("02 00 00 01 00 01 00 00 00 00 01 00"), "x") << true
                                        << "unknown frame header";
        // The only row without a key: the refusal has to come from the missing session key, before
        // any decrypting is tried.
        QTest::newRow("request before the key") << frame(kProcedure, "AAAA") << false << "before a session key";
        QTest::newRow("body not base64") << frame(kProcedure, "not base64!") << true << "does not decrypt";
        QTest::newRow("base64 with a line break") << frame(kProcedure, "AAAA\nAAAA") << true << "does not decrypt";
    }

    void refusedFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keyed);
        QFETCH(QString, error);

        std::unique_ptr<Client> c;
        if (keyed) {
            c = keyedClient();
        } else {
            c = std::make_unique<Client>();
            QVERIFY(c->connectTo(m_server->port()));
        }
        QVERIFY(c);
        c->send(bytes);
        // The close shows that the server has dealt with the bytes, so its errors are read only
        // after it.
        QVERIFY(c->waitClosed());
        const QStringList errors = m_server->protocolErrors();
        // Exactly one entry: a refused frame must not be reported again through the bytes that
        // came with it.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
    }

    void requestThatIsNotJsonIsRefused()
    {
        auto c = keyedClient();
        QVERIFY(c);
        // The text lacks its closing brace but is encrypted properly, so it gets past decryption
        // and fails only when parsed.
        c->sendRequest("{\"VAL\":\"a\"");
        QVERIFY(c->waitClosed());
        // value(0) gives an empty string when nothing was recorded, so the check fails cleanly
        // instead of reading out of range.
        QVERIFY(m_server->protocolErrors().value(0).contains(QStringLiteral("not a JSON object")));
        QVERIFY(m_server->requests().isEmpty());
    }

    void keyDeliveryWithLineBreaksIsRefused()
    {
        Client c;
        QVERIFY(c.connectTo(m_server->port()));
        c.send(frame(kKeyRequest, {}));
        const auto key = c.readFrame();
        QVERIFY(key);
        // What an unfiltered PEM-style base64 filter would give: lines of 64 characters.
        QByteArray wrapped = rsaWrap(key->body, c.sessionKey).toBase64();
        // Steps by 65 because each inserted break moves the rest by one. A 1024-bit key wraps to
        // 128 bytes, 172 characters in base64: breaks go in at 64 and 129, giving lines of 64, 64
        // and 44.
        for (qsizetype i = 64; i < wrapped.size(); i += 65)
            wrapped.insert(i, '\n');
        c.send(frame(kKeyDelivery, wrapped));
        const auto answer = c.readFrame();
        QVERIFY(answer);
        // The delivery is still answered, only not with OK, so a client learns of the refusal
        // without waiting for a timeout.
        QVERIFY(answer->body != "OK");
        QVERIFY(m_server->protocolErrors().value(0).contains(QStringLiteral("line breaks")));
    }

    void framesSplitOrJoinedOnTheWire()
    {
        auto c = keyedClient();
        QVERIFY(c);
        // The frames are built by hand because sendRequest() would leave no say over how the bytes
        // are split between writes.
        const QByteArray one = frame(kProcedure, aes(true, c->sessionKey, requestJson("P1", "X", kSep)).toBase64());
        const QByteArray two = frame(kProcedure, aes(true, c->sessionKey, requestJson("P2", "X", kSep)).toBase64());
        // Byte by byte for the first, both back to back for the next two.
        for (char b : one) {
            c->socket.write(&b, 1);
            // Without the flush the socket would gather the bytes and could send the frame in one
            // piece.
            c->socket.flush();
        }
        c->socket.waitForBytesWritten(1000);
        QCOMPARE(c->readReply().size(), 1);
        // One write holds two frames. After the first, the server must go on with what is left in
        // its buffer, or the second readReply() would find nothing.
        c->send(two + one);
        QCOMPARE(c->readReply().size(), 1);
        QCOMPARE(c->readReply().size(), 1);
        QStringList procs;
        for (const auto &r : m_server->requests())
            procs.append(r.procedure);
        QCOMPARE(procs, (QStringList{"P1", "P2", "P1"}));
    }

    void severalConnectionsAtOnce()
    {
        m_server->addProcedure(QStringLiteral("SLOW"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            // The reply waits 600 ms before its only frame, which gives the other connection time
            // to be served meanwhile.
            return kvts::Reply().delay(600).frame(QStringLiteral("1"), kvts::result(QStringLiteral("1")));
        });
        auto a = keyedClient();
        auto b = std::make_unique<Client>();
        // Gives this client a key of its own, so a reply encrypted for the other connection would
        // not decrypt here.
        b->sessionKey = QByteArrayLiteral("KVR"
                                          "20261212110000"
                                          "000000000001301");
        QVERIFY(a);
        QVERIFY(b->connectTo(m_server->port()));
        QCOMPARE(b->exchangeKey().value_or("none"), QByteArray("OK"));

        QElapsedTimer t;
        t.start();
        a->sendRequest(requestJson(QStringLiteral("SLOW"), QStringLiteral("X"), kSep));
        // Makes sure the slow request has reached the server before the fast one is sent;
        // otherwise the fast one might simply have come first. The next line shows that the wait
        // counts by procedure name.
        QVERIFY(m_server->waitForRequests(1, QStringLiteral("SLOW"), 2000));
        QVERIFY(!m_server->waitForRequests(1, QStringLiteral("FAST"), 50));
        // The other connection is answered while the first one waits, with its own key.
        QCOMPARE(b->call(requestJson(QStringLiteral("FAST"), QStringLiteral("X"), kSep)).size(), 1);
        // Under 500 ms while the slow reply takes 600, so the fast request was not queued behind
        // it.
        QVERIFY(t.elapsed() < 500);
        QCOMPARE(a->readReply().size(), 1);
        QCOMPARE(m_server->sessionKeys().size(), 2);
        QCOMPARE(m_server->acceptedConnections(), 2);
        QCOMPARE(m_server->openConnections(), 2);
        const auto requests = m_server->requests();
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests.at(0).connection != requests.at(1).connection);
    }

    void dropConnectionsClosesEveryClient()
    {
        auto a = keyedClient();
        auto b = keyedClient();
        QVERIFY(a && b);
        m_server->dropConnections();
        QVERIFY(a->waitClosed());
        QVERIFY(b->waitClosed());
        // Polled, because the server's count may fall a moment after the clients have seen their
        // sockets close.
        QTRY_COMPARE(m_server->openConnections(), 0);
        // The listener stays.
        QVERIFY(keyedClient());
    }

    void stopAndRestartOnTheSamePort()
    {
        // Read before stop(), so that the restart can ask for the same number.
        const quint16 port = m_server->port();
        auto a = keyedClient();
        QVERIFY(a);
        m_server->stop();
        QVERIFY(a->waitClosed());
        Client refused;
        // Shows that the listener itself is gone, not only the connections it had accepted.
        QVERIFY(!refused.connectTo(port));
        QVERIFY(m_server->start(port));
        QCOMPARE(m_server->port(), port);
        QVERIFY(keyedClient());
    }

    void portInUseFailsToStart()
    {
        kvts::TestServer second(bareOptions());
        // A port asked for by number is not swapped for a free one: start() returns false and the
        // server stays stopped.
        QVERIFY(!second.start(m_server->port()));
        QVERIFY(!second.isRunning());
    }

    void eventsTellTheWholeExchange()
    {
        // Three pages, so the log line of the reply has to list the kinds 2,2,1 in order.
        m_server->scriptReply(QStringLiteral("CS01_01_V07"),
                              kvts::Reply::pages({kvts::result("1"), kvts::result("1"), kvts::result("1")}));
        auto c = keyedClient();
        QVERIFY(c);
        QCOMPARE(c->call(requestJson(QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), kSep)).size(), 3);
        const QString all = m_server->events().join(QLatin1Char('\n'));
        // Connections and requests are numbered from 1 on a new server, hence #1 for both. The
        // whole log is printed when a line is not found.
        QVERIFY2(all.contains(QStringLiteral("tcp #1 connected")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("tcp #1 key request")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("tcp #1 key delivery: OK")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("request #1 CS01_01_V07/ADM10")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("reply #1: 2,2,1")), qPrintable(all));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
