// The history, discount detail and photo addresses of an opened order, read without a window.
#include "intake/customer/orderhistory.h"

#include "../intake_testkit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kv::intake;

namespace {

// Names the columns by position, C_0, C_1 and so on. A short list simply leaves out the later
// keys, which is how the short-row tests get their missing columns.
QJsonObject rowObject(const QStringList &v)
{
    QJsonObject o;
    for (int i = 0; i < v.size(); ++i)
        o.insert(QStringLiteral("C_%1").arg(i), v.at(i));
    return o;
}

// Builds a reply page with its rows in OUT_ROW1. The defaults describe a success, so a test names
// the code only when it wants a refusal.
QString page(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"), const QString &msg = QString())
{
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(rowObject(r));
    QJsonObject o{
        {QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}, {QStringLiteral("OUT_ROW1"), a}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A history object: time, status, user ID, user kind, change, phone, name.
QStringList hist(const QString &kind, const QString &change = QStringLiteral("접수"))
{
    // The user ID and the name differ on purpose, because userShownByName has to tell which of the
    // two was put in the user column.
    return {QStringLiteral("2026-12-12 09:05:07"), QStringLiteral("1001"),  QStringLiteral("agent01"), kind, change,
            QStringLiteral("01012345678"),         QStringLiteral("홍길동")};
}

} // namespace

// The reading functions take the pages as plain texts, so most tests need no call object. Only
// loadLogsFailuresOnly goes through ScriptedCalls, to see what is sent and logged.
class TestOrderHistory : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void userShownByName_data();
    void userShownByName();
    void historyRow();
    void shortRowReadsEmpty();
    void pages_data();
    void pages();
    void loadLogsFailuresOnly();
    void discount_data();
    void discount();
    void photoAddress_data();
    void photoAddress();
    void destinationPhoto();
};

// The order type decides both the procedure and the number of parameters. The same-day history
// takes two values and the others three, and each value is followed by the separator.
void TestOrderHistory::requests_data()
{
    QTest::addColumn<QString>("orderType");
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("params");
    const QString s = QStringLiteral("\u2502");
    QTest::newRow("delivery") << QStringLiteral("1001") << kOrderHistProc
                              << QStringLiteral("O1") + s + QStringLiteral("agent01") + s + QStringLiteral("2") + s;
    QTest::newRow("same-day, no list kind")
        << QStringLiteral("1009") << kSameDayHistProc << QStringLiteral("O1") + s + QStringLiteral("agent01") + s;
    QTest::newRow("store order") << QStringLiteral("2") << kStoreOrderHistProc
                                 << QStringLiteral("O1") + s + QStringLiteral("agent01") + s + QStringLiteral("2") + s;
}

void TestOrderHistory::requests()
{
    QFETCH(QString, orderType);
    QFETCH(QString, proc);
    QFETCH(QString, params);
    const HistoryKind kind = historyKindOf(orderType);
    QCOMPARE(historyProc(kind), proc);
    // With value_or a refused parameter list shows up as a readable mismatch, "none" against the
    // expected text, instead of an empty optional being read.
    QCOMPARE(historyParams(kind, QStringLiteral("O1"), QStringLiteral("agent01"), QStringLiteral("2"))
                 .value_or(QStringLiteral("none")),
             params);
    // An order number containing the separator would be split into two parameters, so no kind may
    // build a list from it.
    QVERIFY(!historyParams(kind, QStringLiteral("O\u25021"), QStringLiteral("agent01"), QStringLiteral("2")));
}

// Delivery and same-day histories show the name for user kind 2, and delivery shows the ID for W.
// The store-order history does the reverse: the name for W and the ID for 2. One shared rule for
// the three would put the wrong user in one of them.
void TestOrderHistory::userShownByName_data()
{
    // The enum travels as an int, so it needs no registration as a test data type, and is cast
    // back in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("userKind");
    QTest::addColumn<QString>("user");
    QTest::newRow("delivery, store employee")
        << int(HistoryKind::Delivery) << QStringLiteral("2") << QStringLiteral("홍길동");
    QTest::newRow("delivery, rider") << int(HistoryKind::Delivery) << QStringLiteral("W") << QStringLiteral("agent01");
    QTest::newRow("same-day, store employee")
        << int(HistoryKind::SameDay) << QStringLiteral("2") << QStringLiteral("홍길동");
    QTest::newRow("store order, rider") << int(HistoryKind::StoreOrder) << QStringLiteral("W")
                                        << QStringLiteral("홍길동");
    QTest::newRow("store order, store employee")
        << int(HistoryKind::StoreOrder) << QStringLiteral("2") << QStringLiteral("agent01");
}

void TestOrderHistory::userShownByName()
{
    QFETCH(int, kind);
    QFETCH(QString, userKind);
    QFETCH(QString, user);
    QCOMPARE(historyRowOf(HistoryKind(kind), hist(userKind)).at(HC_USER), user);
}

// The shown time loses its year, 2026-12-12 09:05:07 becoming 12-12 09:05:07, while the full text
// is kept in HC_RAW_TIME for code that needs the whole date. The phone gets its dashes.
void TestOrderHistory::historyRow()
{
    const QStringList row = historyRowOf(HistoryKind::Delivery, hist(QStringLiteral("1"), QStringLiteral("주소변경")));
    QCOMPARE(row.size(), int(kHistoryColumnCount));
    QCOMPARE(row.at(HC_TIME), QStringLiteral("12-12 09:05:07"));
    QCOMPARE(row.at(HC_STATUS), QStringLiteral("1001"));
    QCOMPARE(row.at(HC_USER_KIND), QStringLiteral("1"));
    QCOMPARE(row.at(HC_CHANGE), QStringLiteral("주소변경"));
    QCOMPARE(row.at(HC_RAW_TIME), QStringLiteral("2026-12-12 09:05:07"));
    QCOMPARE(row.at(HC_PHONE), QStringLiteral("010-1234-5678"));
    // The store-order history has no phone column.
    QCOMPARE(historyRowOf(HistoryKind::StoreOrder, hist(QStringLiteral("1"))).at(HC_PHONE), QString());
    QCOMPARE(historyUserKindText(QStringLiteral("W")), QStringLiteral("배송원"));
    QCOMPARE(historyUserKindText(QStringLiteral("1")), QStringLiteral("상담원"));
    // A user kind without a text of its own is shown as it came, so a new one from the server
    // stays visible.
    QCOMPARE(historyUserKindText(QStringLiteral("X")), QStringLiteral("X"));
}

// A row has the same number of columns however little arrived, so the HC_ indexes stay valid. The
// unreadable time is emptied only in the shown column, and the raw one keeps what was received.
void TestOrderHistory::shortRowReadsEmpty()
{
    // Only the time and status came: the rest is empty, an unreadable time gives an empty time.
    const QStringList row = historyRowOf(HistoryKind::Delivery, {QStringLiteral("not a time"), QStringLiteral("3001")});
    QCOMPARE(row.size(), int(kHistoryColumnCount));
    QCOMPARE(row.at(HC_TIME), QString());
    QCOMPARE(row.at(HC_STATUS), QStringLiteral("3001"));
    QCOMPARE(row.at(HC_USER), QString());
    QCOMPARE(row.at(HC_RAW_TIME), QStringLiteral("not a time"));
    QCOMPARE(historyRowOf(HistoryKind::Delivery, {}).size(), int(kHistoryColumnCount));
}

// The outcome tells whether the grid may be replaced, and the row count tells what was read before
// the reading stopped.
void TestOrderHistory::pages_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("log");
    const QString two = page({hist(QStringLiteral("1")), hist(QStringLiteral("9"))});
    QTest::newRow("no reply keeps the grid")
        << QStringList() << int(HistoryLoad::NoReply) << 0 << QStringLiteral("CS01_16_V01 ERR[NO RESULT]");
    // An empty but accepted page is a real answer. It has to clear the grid, or the history of the
    // order opened before would remain.
    QTest::newRow("no rows empties the grid") << QStringList{page({})} << int(HistoryLoad::Loaded) << 0 << QString();
    // Rows are added up across pages: 2 + 1 = 3.
    QTest::newRow("two pages") << QStringList{two, page({hist(QStringLiteral("C"))})} << int(HistoryLoad::Loaded) << 3
                               << QString();
    // A good page follows the refused one, and its two rows must not be added: the count stays 2,
    // not 4.
    QTest::newRow("refused second page ends the reading")
        << QStringList{two, page({}, QStringLiteral("0"), QStringLiteral("권한없음")), two} << int(HistoryLoad::Refused)
        << 2 << QStringLiteral("CS01_16_V01 is Fail 0:권한없음");
    // Broken is kept apart from Refused because there is no code or message to report, only the
    // reading error.
    QTest::newRow("broken page keeps the rows before it")
        << QStringList{two, QStringLiteral("{not json")} << int(HistoryLoad::Broken) << 2
        << QStringLiteral("CS01_16_V01 Exception Err the reply page is not a JSON object");
}

void TestOrderHistory::pages()
{
    QFETCH(QStringList, pages);
    QFETCH(int, outcome);
    QFETCH(int, rows);
    QFETCH(QString, log);
    const HistoryLoad load = readOrderHistory(HistoryKind::Delivery, pages);
    QCOMPARE(int(load.outcome), outcome);
    QCOMPARE(load.rows.size(), rows);
    QCOMPARE(load.logLine, log);
    // Only a missing reply keeps the old rows. Refused and broken readings replace them, even with
    // an incomplete list.
    QCOMPARE(load.replaceRows(), outcome != int(HistoryLoad::NoReply));
}

void TestOrderHistory::loadLogsFailuresOnly()
{
    intaketest::ScriptedCalls calls;
    calls.pageTexts = {page({hist(QStringLiteral("1"))})};
    HistoryLoad load = loadOrderHistory(calls, HistoryKind::SameDay, QStringLiteral("O9"), QStringLiteral("agent01"),
                                        QStringLiteral("1"));
    // The list kind 1 was passed in but is not sent, since the same-day procedure has no place for
    // it.
    QCOMPARE(calls.sent, QStringList{QStringLiteral("CS01_36_V01:O9\u2502agent01\u2502")});
    QCOMPARE(load.rows.size(), 1);
    QVERIFY(calls.logs.isEmpty());
    QVERIFY(calls.boxes.isEmpty());
    // Without pages the next load gets no reply. The log then holds exactly one line, which shows
    // that the successful load before it wrote nothing.
    calls.pageTexts.clear();
    load = loadOrderHistory(calls, HistoryKind::StoreOrder, QStringLiteral("O9"), QStringLiteral("agent01"),
                            QStringLiteral("1"));
    QCOMPARE(calls.logs, QStringList{QStringLiteral("CS01_57_V01 ERR[NO RESULT]")});
    // A failed history load is only logged and never shown in a box, unlike the customer lookup.
    QVERIFY(calls.boxes.isEmpty());
    // A separator in a value sends nothing.
    calls.sent.clear();
    load = loadOrderHistory(calls, HistoryKind::Delivery, QStringLiteral("O\u25029"), QStringLiteral("agent01"),
                            QStringLiteral("1"));
    QVERIFY(calls.sent.isEmpty());
    // Nothing was asked, so the rows on screen must stay, as when no reply came.
    QVERIFY(!load.replaceRows());
}

// Each line is the name, a spaced colon and the amount, joined by a line feed and then a carriage
// return, with nothing after the last line.
void TestOrderHistory::discount_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("hint");
    const QString ab =
        page({{QStringLiteral("A"), QStringLiteral("1000")}, {QStringLiteral("B"), QStringLiteral("500")}});
    QTest::newRow("two lines") << QStringList{ab} << true << QStringLiteral("A : 1000\n\rB : 500");
    QTest::newRow("no reply") << QStringList() << false << QString();
    // A refusal still counts as a reply. The empty hint is therefore not enough to tell it from
    // the row above, and callers have to look at replied.
    QTest::newRow("refused: coloured, empty hint")
        << QStringList{page({}, QStringLiteral("0"), QStringLiteral("x"))} << true << QString();
    // The text is replaced by each accepted page and not extended, unlike the history rows, which
    // add up. The lines A and B are gone after the second page.
    QTest::newRow("the last page read wins")
        << QStringList{ab, page({{QStringLiteral("C"), QStringLiteral("700")}})} << true << QStringLiteral("C : 700");
    QTest::newRow("a refused later page keeps the text read")
        << QStringList{ab, page({}, QStringLiteral("0"))} << true << QStringLiteral("A : 1000\n\rB : 500");
    // The missing amount reads as empty, and the colon stays.
    QTest::newRow("short row") << QStringList{page({{QStringLiteral("쿠폰")}})} << true << QStringLiteral("쿠폰 : ");
}

void TestOrderHistory::discount()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, replied);
    QFETCH(QString, hint);
    const DiscountLoad load = readDiscountDetail(pages);
    QCOMPARE(load.replied, replied);
    QCOMPARE(load.hint, hint);
}

// An empty third column means that the address must not be opened. To be accepted, an address has
// to match the root in scheme, host and port and lie inside its folder.
void TestOrderHistory::photoAddress_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    const QString root = QStringLiteral("http://img.example.com:8083/");
    QTest::newRow("under the root") << root << QStringLiteral("http://img.example.com:8083/ord/a.jpg")
                                    << QStringLiteral("http://img.example.com:8083/ord/a.jpg");
    // Host names do not depend on case, so the address is accepted, and the result carries the
    // host in lower case.
    QTest::newRow("host case") << root << QStringLiteral("http://IMG.example.com:8083/a.jpg")
                               << QStringLiteral("http://img.example.com:8083/a.jpg");
    QTest::newRow("other host") << root << QStringLiteral("http://evil.example.com:8083/a.jpg") << QString();
    // Without a port, http means port 80, which is not the 8083 of the root.
    QTest::newRow("other port") << root << QStringLiteral("http://img.example.com/a.jpg") << QString();
    QTest::newRow("other scheme") << root << QStringLiteral("https://img.example.com:8083/a.jpg") << QString();
    // The address does lie under this root, so it is the scheme that gets it refused.
    QTest::newRow("file") << QStringLiteral("file:///") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("javascript") << root << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("user info") << root << QStringLiteral("http://x@img.example.com:8083/a.jpg") << QString();
    QTest::newRow("empty") << root << QString() << QString();
    // An empty root must refuse everything. As a mere prefix it would match any address.
    QTest::newRow("no root configured") << QString() << QStringLiteral("http://img.example.com:8083/a.jpg")
                                        << QString();
    QTest::newRow("inside a root folder") << QStringLiteral("https://cdn.example.com/photos")
                                          << QStringLiteral("https://cdn.example.com/photos/2026/a.png")
                                          << QStringLiteral("https://cdn.example.com/photos/2026/a.png");
    // The address begins with the same characters as the root, so a plain prefix comparison would
    // accept it. The folder name has to end at a slash, even though this root is written without
    // one.
    QTest::newRow("beside a root folder") << QStringLiteral("https://cdn.example.com/photos")
                                          << QStringLiteral("https://cdn.example.com/photosx/a.png") << QString();
    // The path starts inside the folder but resolves to /admin/x, so it has to be judged with its
    // dots resolved.
    QTest::newRow("climbing out") << QStringLiteral("https://cdn.example.com/photos/")
                                  << QStringLiteral("https://cdn.example.com/photos/../admin/x") << QString();
    // %2e is an encoded dot, so this is the same climb as in the row above and has to be
    // recognised in its encoded form too.
    QTest::newRow("encoded climb") << QStringLiteral("https://cdn.example.com/photos/")
                                   << QStringLiteral("https://cdn.example.com/photos/%2e%2e/admin/x") << QString();
    QTest::newRow("backslash") << root << QStringLiteral("http://img.example.com:8083/..\\..\\x") << QString();
}

void TestOrderHistory::photoAddress()
{
    QFETCH(QString, root);
    QFETCH(QString, address);
    QFETCH(QString, opened);
    // A refused address is an empty QUrl, whose text is empty, so one comparison covers both
    // results.
    QCOMPARE(photoAddressUnderRoot(address, root).toString(), opened);
}

// Here the server gives a path relative to the root, and the two are joined first. The result must
// still lie under the root, so a path that climbs out gives an empty address.
void TestOrderHistory::destinationPhoto()
{
    const QString root = QStringLiteral("http://img.example.com:8083/");
    QCOMPARE(destinationPhotoUrl(root, QStringLiteral("dest/O1.jpg")).toString(),
             QStringLiteral("http://img.example.com:8083/dest/O1.jpg"));
    // Joining an empty path would give the root itself, which is not a photo.
    QVERIFY(destinationPhotoUrl(root, QString()).isEmpty());
    QVERIFY(destinationPhotoUrl(QStringLiteral("http://img.example.com:8083/photos/"), QStringLiteral("../secret"))
                .isEmpty());
    // The file name is fine here; it is the scheme of the root that is not accepted.
    QVERIFY(destinationPhotoUrl(QStringLiteral("ftp://img.example.com/"), QStringLiteral("a.jpg")).isEmpty());
}

QTEST_GUILESS_MAIN(TestOrderHistory)
#include "tst_orderhistory.moc"
