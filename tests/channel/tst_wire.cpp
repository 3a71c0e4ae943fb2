// Frames, the request text and the reply path over a buffer.

#include "channel/aes.h"
#include "channel/channel_error.h"
#include "channel/frames.h"
#include "channel/masking.h"
#include "channel/reply.h"
#include "channel/replypath.h"
#include "channel/request.h"
#include "testenv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtEndian>

namespace {
// replyFrame encrypts with this key and replyStream decrypts with it. Both must use the same
// bytes, or the good frames would decrypt to garbage and the expected frame counts would no longer
// hold.
const QByteArray kKey("KVA20261212035700000000000001301");
// Ends every field rather than only standing between two, so "a│" is one field and "x│y│" is two.
const QString kSep = QStringLiteral("\u2502");

// The length field as it stands on the wire, low byte first: 112 gives 70 00 00 00 in hex. Lets a
// test write lengths that buildFrame would not produce for the body at hand.
QByteArray lengthBytes(quint32 n)
{
    char b[4];
    qToLittleEndian(n, b);
    // The size is passed because the four bytes have no terminator and may themselves be zero.
    // QByteArray takes its own copy, so the local array may go out of scope.
    return QByteArray(b, 4);
}

// A reply as the server would send it: the text is encrypted first, then framed, so the length
// counts the encrypted bytes. The text must begin with its kind digit, since the reader takes the
// kind from the decrypted body.
QByteArray replyFrame(const QByteArray &decrypted)
{
    return kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes(decrypted, kKey, {}));
}

// The member names of a JSON object text in written order.
QStringList memberOrder(const QByteArray &json)
{
    // Order has to be read from the raw text, because QJsonObject keeps its members sorted by
    // name. The scan expects valid JSON and is meant for the flat object of a request, whose
    // values are plain strings.
    QStringList names;
    int depth = 0;
    bool inString = false;
    QByteArray current;
    bool expectName = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // The byte after a backslash is taken as it is, so an escaped quote inside a value
            // does not end the string. Without this the rest of the value would be read as
            // structure.
            if (c == '\\') {
                current += json[++i];
                continue;
            }
            if (c == '"') {
                inString = false;
                // A string is a name only when it is the first one after '{' or ','. In
                // {"A":"x","B":"y"} the flag is cleared after A, so x is passed over, and the
                // comma sets it again for B. The depth test keeps out the names of nested objects.
                if (expectName && depth == 1)
                    names << QString::fromUtf8(current);
                expectName = false;
                continue;
            }
            current += c;
            continue;
        }
        // Braces and commas count only here, outside strings. Those within a value were consumed
        // by the branch above.
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{') {
            ++depth;
            expectName = true;
        } else if (c == ',') {
            expectName = true;
        } else if (c == '}') {
            --depth;
        }
    }
    return names;
}
} // namespace

// Qt Test runs each private slot and feeds it the rows of the slot with the same name plus
// "_data". The class holds no fields, so a row cannot depend on what an earlier one left behind.
class TstWire : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void requestFrameLayout_data()
    {
        // The kind travels through the table as an int and is cast back to the enum in the test.
        // Each header is the twelve bytes that follow the length field.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("key request") << int(kv::FrameKind::KeyRequest)
                                     << QByteArray::fromHex("010100010000000000000000");
        QTest::newRow("key delivery") << int(kv::FrameKind::KeyDelivery)
                                      << QByteArray::fromHex("010100020000000000000000");
        QTest::newRow("procedure") << int(kv::FrameKind::Procedure) << QByteArray::fromHex("010000010001000000000100");
    }
    void requestFrameLayout()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, header);
        // The Hangul character takes three bytes in UTF-8, so this body is 6 bytes but 4
        // characters. A length counted in characters would fail the checks below.
        const QByteArray body("abc한");
        const QByteArray frame = kv::buildFrame(kv::FrameKind(kind), body);
        QCOMPARE(frame.size(), 16 + body.size());
        // The length counts the twelve header bytes and the body but not its own four bytes. For
        // the 6-byte body it is 18, while the whole frame is 22.
        QCOMPARE(qFromLittleEndian<quint32>(frame.constData()), quint32(12 + body.size()));
        QCOMPARE(frame.mid(4, 12), header);
        QCOMPARE(frame.mid(16), body);
        // An empty body still has a full header, so 12 is the smallest length a frame can carry.
        const QByteArray empty = kv::buildFrame(kv::FrameKind(kind), {});
        QCOMPARE(qFromLittleEndian<quint32>(empty.constData()), 12u);
    }

    void replyLengthIsChecked_data()
    {
        QTest::addColumn<quint32>("length");
        QTest::addColumn<qint64>("body");
        // The body size is the length less the 12 header bytes, and a refused length gives -1. An
        // empty body is therefore 0 and must not be mistaken for a refusal.
        QTest::newRow("L = 12: empty body") << 12u << qint64(0);
        QTest::newRow("ordinary") << 112u << qint64(100);
        // The limit applies to the length field, header included: 67108864 is accepted and leaves
        // 67108852 bytes of body. One more is refused.
        QTest::newRow("exactly 64 MiB") << 64u * 1024 * 1024 << qint64(64 * 1024 * 1024 - 12);
        QTest::newRow("below 12") << 11u << qint64(-1);
        // Plain subtraction would give -12 here. Every refused length must give the same -1.
        QTest::newRow("zero") << 0u << qint64(-1);
        QTest::newRow("above 64 MiB") << 64u * 1024 * 1024 + 1 << qint64(-1);
        QTest::newRow("huge") << 0xFFFFFFFFu << qint64(-1);
    }
    void replyLengthIsChecked()
    {
        QFETCH(quint32, length);
        QFETCH(qint64, body);
        // Twelve zero bytes fill out the header, so the input is 16 bytes long and only the length
        // field differs between rows. The body itself is absent, which shows that the size is
        // worked out before any of it has arrived.
        QCOMPARE(kv::frameBodyLength(lengthBytes(length) + QByteArray(12, '\0')), body);
    }

    void requestText_data()
    {
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("callType");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("order");
        // These seven members open every request in this order. The rows differ only in what
        // follows them.
        const QStringList base = {"LANGUAGE", "VAL", "CALLTYPE", "REQNUM", "CALLSEQ", "DEVICE", "PAGECOUNT"};
        QTest::newRow("single") << false << "ADM1"
                                << "" << (base + QStringList{"INFO"});
        // A single request with an item count puts both counts after INFO. The paged row below
        // also has a count, yet its text must not carry them.
        QTest::newRow("single with counts") << false << "CMM1"
                                            << "3" << (base + QStringList{"INFO", "ITEM_CNT", "COL_CNT"});
        QTest::newRow("paged") << true << "ADM10"
                               << "3" << (base + QStringList{"INFO"});
        // RETTYPE needs both the paged form and this call type, and it stands before INFO. The
        // next row has the same call type without paging and must lack it.
        QTest::newRow("paged SWK2 adds RETTYPE") << true << "SWK2"
                                                 << "" << (base + QStringList{"RETTYPE", "INFO"});
        QTest::newRow("single SWK2 has none") << false << "SWK2"
                                              << "" << (base + QStringList{"INFO"});
    }
    void requestText()
    {
        QFETCH(bool, paged);
        QFETCH(QString, callType);
        QFETCH(QString, items);
        QFETCH(QStringList, order);
        kv::RequestFields f;
        f.language = QStringLiteral("0001");
        f.params = QStringLiteral("a") + kSep;
        f.callType = callType;
        f.proc = QStringLiteral("CS01_11_V03");
        f.device = QStringLiteral("KVA");
        f.pageCount = paged ? QStringLiteral("3000") : QStringLiteral("100");
        f.paged = paged;
        f.info = QStringLiteral("id") + kSep + QStringLiteral("[A]1234-ABCD") + kSep + QStringLiteral("1.3.01") + kSep;
        f.itemCount = items;
        // Both counts are filled or left empty together, so a row's single "items" value decides
        // for the two.
        f.colCount = items.isEmpty() ? QString() : QStringLiteral("4");
        const QByteArray text = kv::buildRequestText(f);
        QCOMPARE(memberOrder(text), order);
        // The text must be compact. This check works because none of the values set above contains
        // a space; a new row with one would fail it for the wrong reason.
        QVERIFY(!text.contains(' '));
        const QJsonObject o = QJsonDocument::fromJson(text).object();
        // The procedure name fills two members, REQNUM and CALLSEQ, from the one field f.proc.
        QCOMPARE(o.value("REQNUM").toString(), QStringLiteral("CS01_11_V03"));
        QCOMPARE(o.value("CALLSEQ").toString(), QStringLiteral("CS01_11_V03"));
        if (order.contains("RETTYPE"))
            QCOMPARE(o.value("RETTYPE").toString(), QStringLiteral("1"));
    }

    // Values that broke a hand-written request: the text stays valid JSON and VAL carries the server's
    // substitutions, with everything else JSON-escaped.
    void requestValuesStayValidJson_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("val");
        // The expected value is what remains after JSON parsing, so the substitutions are part of
        // the value itself: a"b\c│ arrives as a&quot;b&#92;c│.
        QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c│") << QStringLiteral("a&quot;b&#92;c│");
        QTest::newRow("tab and line breaks") << QStringLiteral("x\ty\r\nz│") << QStringLiteral("x\ty\r\nz│");
        QTest::newRow("control character") << QStringLiteral("a\x01│") << QStringLiteral("a\x01│");
        QTest::newRow("Hangul") << QStringLiteral("홍길동│메모│") << QStringLiteral("홍길동│메모│");
        // An ampersand is not substituted, so a "&quot;" already in the input passes through
        // unchanged and only the backslash becomes "&#92;".
        QTest::newRow("escape order: quote first") << QStringLiteral("&quot;\\│") << QStringLiteral("&quot;&#92;│");
    }
    void requestValuesStayValidJson()
    {
        QFETCH(QString, params);
        QFETCH(QString, val);
        kv::RequestFields f;
        f.params = params;
        f.info = QStringLiteral("i\"d") + kSep;
        QJsonParseError err{};
        const QJsonObject o = QJsonDocument::fromJson(kv::buildRequestText(f), &err).object();
        // Checked before the values: on a parse error the object is empty, and the comparisons
        // below would report a missing value instead of the real cause.
        QCOMPARE(err.error, QJsonParseError::NoError);
        QCOMPARE(o.value("VAL").toString(), val);
        // Only VAL gets the substitutions. INFO keeps its quote and relies on JSON escaping alone.
        QCOMPARE(o.value("INFO").toString(), QStringLiteral("i\"d") + kSep);
    }

    void splitKind_data()
    {
        QTest::addColumn<QByteArray>("decrypted");
        QTest::addColumn<char>("kind");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("last") << QByteArray("1{\"a\":1}") << '1' << QByteArray("{\"a\":1}");
        QTest::newRow("intermediate") << QByteArray("2{}") << '2' << QByteArray("{}");
        QTest::newRow("forced end") << QByteArray("3{}") << '3' << QByteArray("{}");
        // The payload is everything after the kind digit, with the leading space and the line
        // break kept. White space around the object does not count against a forced end.
        QTest::newRow("forced end with its message")
            << QByteArray("3 {\"OUT_MSG\":\"중복\"}\n") << '3' << QByteArray(" {\"OUT_MSG\":\"중복\"}\n");
        // A forced end with nothing after it is accepted with an empty payload. The refusal tested
        // further down concerns only content that is not an object.
        QTest::newRow("forced end alone") << QByteArray("3") << '3' << QByteArray();
        QTest::newRow("kind only") << QByteArray("1") << '1' << QByteArray();
        QTest::newRow("empty") << QByteArray() << char(0) << QByteArray();
        // The first character is removed whole, all three bytes of it, and the kind is reported as
        // 0. Removing a single byte would leave two stray bytes before the braces.
        QTest::newRow("multi-byte first character") << QByteArray("한{}") << char(0) << QByteArray("{}");
        // Garbage from a frame decrypted under another key reads as any kind: as a forced end it is refused
        // (it would end the console), as any other kind it is a page the caller's reader refuses.
        QTest::newRow("garbage after kind 2") << QByteArray("2\xde\xad{") << '2' << QByteArray("\xde\xad{");
    }
    void splitKind()
    {
        QFETCH(QByteArray, decrypted);
        QFETCH(char, kind);
        QFETCH(QByteArray, payload);
        const kv::ReplyBody b = kv::splitReplyBody(decrypted);
        QCOMPARE(b.kind, kind);
        QCOMPARE(b.payload, payload);
    }

    // A forced end must carry its message object: anything else after its kind is an unreadable reply.
    void forcedEndWithoutObjectIsRefused_data()
    {
        QTest::addColumn<QByteArray>("decrypted");
        QTest::newRow("garbage") << QByteArray("3\xde\xad\xbe\xef\x01");
        QTest::newRow("text") << QByteArray("3stop");
        QTest::newRow("an array") << QByteArray("3[{\"OUT_MSG\":\"x\"}]");
        QTest::newRow("an unclosed object") << QByteArray("3{\"OUT_MSG\":\"x\"");
        QTest::newRow("an object after a byte") << QByteArray("3\x07{\"OUT_MSG\":\"x\"}");
        // The size is given because a constructor reading up to the terminator would stop at the
        // zero and leave just "3", which is a valid forced end. The 17 bytes are the digit, the
        // zero and the 15 bytes of the object.
        QTest::newRow("an object after a zero") << QByteArray("3\0{\"OUT_MSG\":\"x\"}", 17);
    }
    void forcedEndWithoutObjectIsRefused()
    {
        QFETCH(QByteArray, decrypted);
        // The refusal comes as an exception and not as a special kind, so a caller of
        // splitReplyBody has to be ready for ChannelError.
        QVERIFY_THROWS_EXCEPTION(kv::ChannelError, kv::splitReplyBody(decrypted));
    }

    // Un-escaping after parsing: a value holding "&quot;" stays valid JSON and reads as a quote.
    void unescapeAfterParse_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("msg");
        // Replacing "&quot;" in the raw text would put bare quotes inside the string and break the
        // JSON. The replacement has to work on parsed values, which are then escaped again.
        QTest::newRow("quote in a value") << QByteArray("{\"OUT_MSG\":\"say &quot;hi&quot;\"}") << "say \"hi\"";
        QTest::newRow("backslash in a value") << QByteArray("{\"OUT_MSG\":\"C:&#92;dir\"}") << "C:\\dir";
        QTest::newRow("both, Hangul") << QByteArray("{\"OUT_MSG\":\"메모&quot;&#92;끝\"}") << "메모\"\\끝";
        // The value holds a quote, then a real backslash followed by the letter n. Escaping it
        // anew must not turn that pair into a line break.
        QTest::newRow("JSON escapes kept") << QByteArray("{\"OUT_MSG\":\"a\\\"b\\\\n\"}") << "a\"b\\n";
        QTest::newRow("nothing to do") << QByteArray("{\"OUT_MSG\":\"plain & simple\"}") << "plain & simple";
        // A number beyond the range of a double must not make the whole payload count as
        // unparsable, or the text fallback would put bare quotes into the JSON.
        QTest::newRow("beside numbers no double can hold")
            << QByteArray("{\"OUT_MSG\":\"say &quot;hi&quot;\",\"X\":[1e400,-7E-850]}") << "say \"hi\"";
    }
    void unescapeAfterParse()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, msg);
        // The two ways of reading must agree: rewriting the payload and then parsing it, or
        // parsing the raw payload with the second argument true.
        const QByteArray out = kv::unescapeReplyPayload(payload);
        const kv::ServerReply r = kv::ServerReply::parse(out);
        QVERIFY2(r.isValid(), out.constData());
        QCOMPARE(r.msg(), msg);
        // Reading the raw payload with un-escaping gives the same values.
        QCOMPARE(kv::ServerReply::parse(payload, true).msg(), msg);
    }

    void numbersReadAsText_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("code");
        QTest::newRow("whole number") << QByteArray("{\"OUT_CODE\":1}") << "1";
        QTest::newRow("negative") << QByteArray("{\"OUT_CODE\":-42}") << "-42";
        QTest::newRow("fraction") << QByteArray("{\"OUT_CODE\":1.5}") << "1.5";
        // The shortest text that reads back as the same double is expected, not its full expansion
        // with trailing digits.
        QTest::newRow("shortest text") << QByteArray("{\"OUT_CODE\":0.1}") << "0.1";
        // Far outside any integer: kept as a floating-point text, never converted to one.
        QTest::newRow("huge") << QByteArray("{\"OUT_CODE\":6.66667e75}") << "6.66667e+75";
        // Numbers a double can hold are written anew, so the exponent gains a plus sign. In the
        // rows after this one the source text comes back as it was, capital E included.
        QTest::newRow("huge negative") << QByteArray("{\"OUT_CODE\":-1e300}") << "-1e+300";
        // Beyond what a double holds: kept as written, not lost with the page nor read as 0.
        QTest::newRow("too large for a double") << QByteArray("{\"OUT_CODE\":1E400}") << "1E400";
        QTest::newRow("too small for a double") << QByteArray("{\"OUT_CODE\":-7e-850}") << "-7e-850";
    }
    void numbersReadAsText()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, code);
        const kv::ServerReply r = kv::ServerReply::parse(payload);
        QVERIFY(r.isValid());
        QCOMPARE(r.code(), code);
    }

    void unparsablePayloadIsUnescapedAsText()
    {
        // With no JSON to parse, the substitutions are undone directly in the bytes. The input is
        // not dropped and no error is raised.
        QCOMPARE(kv::unescapeReplyPayload("not json &quot;x&#92;"), QByteArray("not json \"x\\"));
    }

    void replyRows()
    {
        // One payload covers three shapes: an object row with its columns out of order and with
        // gaps, a text row with separators, and a block that is not an array.
        const QByteArray payload = "{\"OUT_CODE\":1,\"OUT_MSG\":null,\"OUT_VAL\":\"20261212\","
                                   "\"OUT_ROW1\":[{\"C_1\":\"b\",\"C_0\":\"a\",\"C_10\":\"k\",\"C_2\":\"&quot;c\"}],"
                                   "\"OUT_ROW2\":[\"x│y││\"],\"OUT_ROW3\":\"not an array\"}";
        const kv::ServerReply r = kv::ServerReply::parse(payload, true);
        QVERIFY(r.isValid());
        QCOMPARE(r.code(), QStringLiteral("1"));
        QVERIFY(r.isSuccess());
        // A JSON null reads as empty text, not as the word "null".
        QCOMPARE(r.msg(), QString());
        QCOMPARE(r.val(), QStringLiteral("20261212"));
        QCOMPARE(r.rowCount(1), 1);
        QVERIFY(r.rowIsObject(1, 0));
        const QStringList cols = r.rowColumns(1, 0);
        // The list reaches to the highest column number, so C_10 makes 11 entries although only
        // four are present. The number in the name sets the position; sorting by name would put
        // C_10 before C_2.
        QCOMPARE(cols.size(), 11);
        QCOMPARE(cols.at(0), QStringLiteral("a"));
        QCOMPARE(cols.at(2), QStringLiteral("\"c"));
        // A column the row does not have reads as empty and still keeps its place, so later
        // indexes do not shift.
        QCOMPARE(cols.at(5), QString());
        QCOMPARE(cols.at(10), QStringLiteral("k"));
        QCOMPARE(r.rowValue(1, 0, 10), QStringLiteral("k"));
        QCOMPARE(r.rowValue(1, 0, QStringLiteral("C_1")), QStringLiteral("b"));
        // The last separator ends a field and does not open another: "x│y││" gives x, y and one
        // empty field. rowText below returns the same row unsplit.
        QCOMPARE(r.rowColumns(2, 0), (QStringList{"x", "y", ""}));
        QCOMPARE(r.rowValue(2, 0, 1), QStringLiteral("y"));
        QCOMPARE(r.rowText(2, 0), QStringLiteral("x│y││"));
        // A block that is not an array counts as having no rows, and the reply as a whole stays
        // valid.
        QCOMPARE(r.rowCount(3), 0);
        // A row past the end reads as empty text instead of failing. Blocks are numbered from 1,
        // so block 0 has no rows.
        QCOMPARE(r.rowValue(1, 5, 0), QString());
        QCOMPARE(r.rowCount(0), 0);
        QVERIFY(!kv::ServerReply::parse(QByteArray("[1,2]")).isValid());
        QVERIFY(!kv::ServerReply::parse(QByteArray("{broken")).isValid());
    }

    void replyStream_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("complete");
        const QByteArray p2 = replyFrame("2{\"OUT_CODE\":\"1\"}");
        const QByteArray p1 = replyFrame("1{\"OUT_CODE\":\"1\"}");
        QTest::newRow("pages 2, 2, 1") << p2 + p2 + p1 << 3 << true;
        // Reading stops at the first frame of kind 1, so the frame after it is not counted and the
        // reply is still complete.
        QTest::newRow("stops after the last frame") << p1 + p2 << 1 << true;
        QTest::newRow("forced end") << replyFrame("3{\"OUT_MSG\":\"bye\"}") << 1 << true;
        // The stream ends between two frames. Every frame read is good, but without a closing kind
        // the reply is not complete.
        QTest::newRow("no last frame") << p2 << 1 << false;
        // Three bytes short of its stated length, the last frame is not decoded. The page before
        // it is kept, so a caller can receive frames together with complete being false.
        QTest::newRow("truncated body") << p2 + p1.left(p1.size() - 3) << 1 << false;
        QTest::newRow("length below 12") << lengthBytes(5) + QByteArray(12, 1) << 0 << false;
        QTest::newRow("length above the limit") << lengthBytes(0x7FFFFFFF) + QByteArray(12, 1) << 0 << false;
        QTest::newRow("garbage body") << kv::buildFrame(kv::FrameKind::Procedure, "%%garbage%%") << 0 << false;
        // A length of 12 passes the length check, but an empty body has no kind digit, so the
        // stream fails at this frame.
        QTest::newRow("empty body") << kv::buildFrame(kv::FrameKind::Procedure, {}) << 0 << false;
    }
    void replyStream()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, frames);
        QFETCH(bool, complete);
        const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
        QCOMPARE(d.frames.size(), frames);
        QCOMPARE(d.complete, complete);
        // The error text is empty exactly when the reply is complete. A stream that simply ends
        // too early must therefore also leave an error.
        QCOMPARE(d.error.isEmpty(), complete);
    }

    void passwordsAreMasked_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("masked");
        // Fields are masked by position for each procedure, here the second. The mask is always
        // four asterisks, so it does not give away the length, and the empty fields keep their
        // places.
        QTest::newRow("login") << "LN02_01_V02"
                               << "user1│s3cret│[A]1│P│10││R│1301│││A│"
                               << "user1│****│[A]1│P│10││R│1301│││A│";
        QTest::newRow("head-office list") << "LN02_02_V01"
                                          << "user1│pw│"
                                          << "user1│****│";
        QTest::newRow("password change") << "CS08_18_V01"
                                         << "1│seq│123456│U│user1│N3wPass!│N│"
                                         << "1│seq│123456│U│user1│****│N│";
        QTest::newRow("withdrawal PIN") << "CS04_03_V01"
                                        << "123456│1000│"
                                        << "****│1000│";
        // One procedure can have several masked positions, here the fifth and the sixteenth field.
        // Empty fields must be counted when splitting, or the second mask would land on another
        // field.
        QTest::newRow("rider save: password and resident number")
            << "CS07_19_V03"
            << "me│W1│1│S1│pw12│김│E1│010│010│900101│M│││주소││9001011234567│김│"
            << "me│W1│1│S1│****│김│E1│010│010│900101│M│││주소││****│김│";
        QTest::newRow("pay terms: account number") << "CS06_57_V01"
                                                   << "me│E1│088│1002003000│김│"
                                                   << "me│E1│088│****│김│";
        QTest::newRow("other procedures untouched") << "CS01_11_V03"
                                                    << "a│b│"
                                                    << "a│b│";
        // The text ends before the masked position, and no mask or separator is added to it.
        QTest::newRow("short text left as is") << "LN02_01_V02"
                                               << "user1│"
                                               << "user1│";
    }
    void passwordsAreMasked()
    {
        QFETCH(QString, proc);
        QFETCH(QString, params);
        QFETCH(QString, masked);
        QCOMPARE(kv::maskParamsForLog(proc, params), masked);
        kv::RequestFields f;
        f.proc = proc;
        f.params = params;
        // The same parameters are masked again inside the finished request text. The search for
        // the plain masked text works because no row holds a quote or backslash, which would be
        // substituted in VAL.
        const QString logged = kv::maskRequestForLog(proc, kv::buildRequestText(f));
        QVERIFY(logged.contains(masked));
        // Rows without a masked field are left out, since their parameters are expected to appear
        // in the log unchanged.
        if (masked != params)
            QVERIFY(!logged.contains(params));
    }

    void replyPasswordsAreMasked()
    {
        // The value of C_3 contains an escaped quote. A mask that stopped at the first quote
        // character would leave the tail of the value in the log.
        const QString reply = QStringLiteral("{\"OUT_ROW1\":[{\"C_0\":\"id\",\"C_3\":\"pa\\\"ss\",\"C_4\":\"name\"}]}");
        const QString masked = kv::maskReplyForLog(QStringLiteral("CS07_25_V01"), reply);
        QVERIFY(!masked.contains(QLatin1String("pa\\\"ss")));
        QVERIFY(masked.contains(QLatin1String("\"C_3\":\"****\"")));
        QVERIFY(masked.contains(QLatin1String("\"C_4\":\"name\"")));
        // Masked columns belong to a procedure: the same reply under another name comes back
        // unchanged.
        QCOMPARE(kv::maskReplyForLog(QStringLiteral("CS01_11_V03"), reply), reply);
    }

    void personLoadsHideResidentAndAccountNumbers()
    {
        const QString reply = QStringLiteral(
            "{\"OUT_ROW1\":[{\"C_4\":\"pw\",\"C_15\":\"10020030004\",\"C_23\":\"9001011234567\",\"C_5\":\"김\"}]}");
        const QString masked = kv::maskReplyForLog(QStringLiteral("CS07_15_V01"), reply);
        QVERIFY(!masked.contains(QLatin1String("10020030004")));
        QVERIFY(!masked.contains(QLatin1String("9001011234567")));
        QVERIFY(masked.contains(QStringLiteral("\"C_5\":\"김\"")));
        // The same reply is used for two procedures, and both must hide the value of C_3.
        const QString terms = QStringLiteral("{\"OUT_ROW1\":[{\"C_2\":\"088\",\"C_3\":\"10020030004\"}]}");
        QVERIFY(!kv::maskReplyForLog(QStringLiteral("CS07_16_V01"), terms).contains(QLatin1String("10020030004")));
        QVERIFY(!kv::maskReplyForLog(QStringLiteral("CS06_56_V01"), terms).contains(QLatin1String("10020030004")));
    }

    void attendanceAccountNumbersAreMasked()
    {
        // C_1, C_11 and C_12 begin alike. The column name must match in full, so that masking C_11
        // leaves the other two readable.
        const QString reply =
            QStringLiteral("{\"OUT_ROW1\":[{\"C_1\":\"B1\",\"C_11\":\"10020030004\",\"C_12\":\"김\"}]}");
        const QString masked = kv::maskReplyForLog(QStringLiteral("CS07_02_V01"), reply);
        QVERIFY(!masked.contains(QLatin1String("10020030004")));
        QVERIFY(masked.contains(QLatin1String("\"C_1\":\"B1\"")));
        QVERIFY(masked.contains(QStringLiteral("\"C_12\":\"김\"")));
    }
};

// Creates the application object before the slots run. The include after it brings in the
// generated meta-object code, which a class with Q_OBJECT needs when it is declared in a source
// file.
QTEST_MAIN(TstWire)
#include "tst_wire.moc"
