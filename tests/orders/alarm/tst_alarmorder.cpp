// The new-order alarm's logic without a window: the countdown at given clock times, the order detail
// into the header fields and the goods tree, and the answers with their replies (recording neighbours).

#include "channel/outcome.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "orders/alarm/alarmorder.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using kv::orders::AlarmAnswer;
using kv::orders::AlarmOrder;

namespace {

// The separator that closes each item in request parameters and reply rows. The tests also put it
// inside a value on purpose, to see that such a value stops the request.
const QString S = QStringLiteral("\u2502");

// Builds a time on one fixed day in UTC, so differences between two calls are plain seconds
// whatever the time zone of the machine. The day is the same as in the order times of the
// countdown rows; with another day there, those orders would be a day or more off.
QDateTime at(const char *hms)
{
    return QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(hms), QStringLiteral("HH:mm:ss")),
                     Qt::UTC);
}

// Plays all the neighbours of AlarmOrder: it hands out prepared replies and keeps what it was
// asked, so a test compares whole lists and also notices a request or box too many. Only pages()
// and call() add to `sent`, so an expected entry for an answer means that write() went on to
// call().
class RecordingAlarm : public kv::orders::AlarmServices
{
public:
    QStringList pageTexts; // what the paged request answers
    QString reply;         // what the single request answers
    bool notSent = false;  // the single request never leaves the console
    QStringList sent;      // "proc|callType|params|timeout"
    QStringList boxes;     // "kind:text"
    QList<int> answers;    // box results, 1 when none queued
    QStringList logs;
    QList<int> sounds;
    QDateTime clock = at("12:00:00");
    QStringList newOrders;

    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        // The paged request has one part more than the single one: the page count stands before
        // the timeout, as in "...|3000|30000".
        sent << proc + u'|' + callType + u'|' + params + u'|' + pageCount + u'|' + QString::number(timeoutMs);
        return kv::test::fakePages(pageTexts);
    }
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        sent << proc + u'|' + callType + u'|' + params + u'|' + QString::number(timeoutMs);
        return reply;
    }
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        // Returns before anything is recorded, so `sent` stays empty and a test can tell an answer
        // that never left from one whose reply was lost.
        if (notSent)
            return kv::Outcome::notSent(QStringLiteral("no connection"));
        return RequestCalls::write(proc, callType, params, timeoutMs);
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + u':' + text;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &line) override { logs << line; }
    void playSound(int index) override { sounds << index; }
    QDateTime now() override { return clock; }
    // Takes out just the given order number; answer() keeps a second order in the list to see that
    // it stays.
    void forgetNewOrder(const QString &ordNo) override { newOrders.removeAll(ordNo); }
};

// Every value is followed by the separator, the last one too: {"a", "b"} becomes "a│b│". An empty
// list gives an empty text.
QString rowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += v + S;
    return t;
}

// Each row is one JSON string with its items joined, not a nested array. An empty list still gives
// an empty array, so page() has the key in the reply even without rows.
QJsonArray rows(const QList<QStringList> &list)
{
    QJsonArray a;
    for (const QStringList &r : list)
        a.append(rowText(r));
    return a;
}

// One page of the detail reply: the order row, the goods rows and the option rows in that
// sequence. The code is a string, and "1" is the one the tests use for success; detailPages()
// passes "0" with a message to make a page fail.
QString page(const QList<QStringList> &order, const QList<QStringList> &goods, const QList<QStringList> &options,
             const QString &code = QStringLiteral("1"), const QString &msg = {})
{
    QJsonObject o{{QStringLiteral("OUT_CODE"), code},
                  {QStringLiteral("OUT_MSG"), msg},
                  {QStringLiteral("OUT_ROW1"), rows(order)},
                  {QStringLiteral("OUT_ROW2"), rows(goods)},
                  {QStringLiteral("OUT_ROW3"), rows(options)}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The reply to an answer: only code and message, without rows.
QString result(const QString &code, const QString &msg = {})
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}})
            .toJson(QJsonDocument::Compact));
}

// An order row of 65 items with the given ones set.
QStringList orderRow(const QMap<int, QString> &items)
{
    // All 65 items exist and are empty, so a test sets only what it needs. Keys must stay within 0
    // to 64, as the assignment below does not grow the list.
    QStringList v(65, QString());
    for (auto it = items.begin(); it != items.end(); ++it)
        v[it.key()] = it.value();
    return v;
}

// A goods row: code, name, quantity, base prices 4 and 5, price kind, the key (item 11) and option prices
// of items 8, 10, 15, 18; option names and codes as given in `more`.
QStringList goodsRow(const QString &code, const QString &name, const QString &qty, const QString &p1, const QString &p2,
                     const QString &kind, const QString &key, const QMap<int, QString> &more = {})
{
    // Items 0 to 19; `more` must not name a higher one.
    QStringList v(20, QString());
    v[1] = code;
    v[2] = name;
    v[3] = qty;
    v[4] = p1;
    v[5] = p2;
    v[6] = kind;
    v[11] = key;
    // Prices start as "0", so an option that a row does not name adds nothing to the unit price.
    for (int i : {8, 10, 15, 18})
        v[i] = QStringLiteral("0");
    // A code of "0" stands for no option, and the detail test expects it to be read as an empty
    // text.
    for (int i : {12, 13, 16, 19})
        v[i] = QStringLiteral("0");
    // Has to come last, so that given items replace the defaults: {8, "500"} overwrites the "0"
    // set above.
    for (auto it = more.begin(); it != more.end(); ++it)
        v[it.key()] = it.value();
    return v;
}

// Seven items, with the key of the goods first and the option's own code last. Items 1 and 5 are
// the same in every row and no test looks at them.
QStringList optionRow(const QString &key, const QString &name, const QString &price, const QString &qty,
                      const QString &code)
{
    return {key, QStringLiteral("X"), name, price, qty, QString(), code};
}

// The shown values of a node: columns 1 to 5 as texts.
QStringList shown(const kv::orders::AlarmGoodsNode &n)
{
    // The columns are name, unit price, quantity, amount and key. Numbers come out ungrouped, so
    // 11500 is compared as "11500", unlike the header amounts, which carry a comma.
    QStringList out;
    for (int c = 1; c <= 5; ++c)
        out << n.values.value(c).toString();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to get its rows.
// Each test makes its own recorder and AlarmOrder, so nothing recorded in one reaches the next.
class TestAlarmOrder : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots and their data functions, so the message set is chosen
    // before answer_data() puts LAN_SUCCESS, LAN_FAIL and LAN_NET_FAIL into the expected boxes.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }

    // The countdown by order path: "1014" has ten minutes and beeps every 30 s in the last five, the other
    // platform paths five minutes with a beep every 10 s; any other path only beeps every 10 s since the
    // window was shown and never closes.
    void countdown_data()
    {
        // The order of the columns is the order of the values in each row below, and countdown()
        // fetches them by these names and types. A new column needs a value in every row.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("close");
        // With the order at noon, the time left is the limit minus the seconds since noon: at
        // 12:04:30 a "1014" order has 600 - 270 = 330 s.
        const QString noon = QStringLiteral("2026-03-02 12:00:00");
        QTest::newRow("1014, 5:30 left, no beep")
            << "1014" << noon << at("12:04:30") << true << "5분 30초" << false << false;
        // 360 s is a multiple of 30, so only the five-minute bound keeps this one silent.
        QTest::newRow("1014, 6 min left on a 30 s step, no beep")
            << "1014" << noon << at("12:04:00") << true << "6분 0초" << false << false;
        // 600 - 330 = 270 s, inside the last five minutes and a multiple of 30.
        QTest::newRow("1014, 270 s left, beep")
            << "1014" << noon << at("12:05:30") << true << "4분 30초" << true << false;
        QTest::newRow("1014, 269 s left") << "1014" << noon << at("12:05:31") << true << "4분 29초" << false << false;
        // Below one minute the text drops the minutes and shows the seconds alone.
        QTest::newRow("1014, 30 s left, beep") << "1014" << noon << at("12:09:30") << true << "30초" << true << false;
        // Zero seconds left already closes, without a text and without a beep, although 0 is a
        // multiple of 30 as well.
        QTest::newRow("1014 at the deadline closes")
            << "1014" << noon << at("12:10:00") << false << "" << false << true;
        QTest::newRow("1001, 290 s left, beep")
            << "1001" << noon << at("12:00:10") << true << "4분 50초" << true << false;
        // 285 s is a multiple of 5 but not of 10, so no beep.
        QTest::newRow("1001, 285 s left") << "1001" << noon << at("12:00:15") << true << "4분 45초" << false << false;
        QTest::newRow("1016, 50 s left, beep") << "1016" << noon << at("12:04:10") << true << "50초" << true << false;
        QTest::newRow("1028, 1 s left") << "1028" << noon << at("12:04:59") << true << "1초" << false << false;
        QTest::newRow("1028 at the deadline closes")
            << "1028" << noon << at("12:05:00") << false << "" << false << true;
        // 300 - 3600 is far below zero: a tick that comes late must still close, not only one that
        // hits the deadline exactly.
        QTest::newRow("1001 past the deadline closes")
            << "1001" << noon << at("13:00:00") << false << "" << false << true;
        // The text does not parse as a time, so the full 300 s remain. It shows that a whole
        // minute keeps its "0초", and that 300, a multiple of 10, beeps at once.
        QTest::newRow("unreadable order time counts from now")
            << "1001"
            << "어제" << at("12:00:00") << true << "5분 0초" << true << false;
        // Here the seconds count up from the third argument of tick(), the time the window was
        // shown, and there is no wait text.
        QTest::newRow("other path, 10 s after showing, beep")
            << "1002" << noon << at("12:00:10") << false << "" << true << false;
        QTest::newRow("other path, 13 s after showing")
            << "1002" << noon << at("12:00:13") << false << "" << false << false;
        // An hour later the window is still open; it beeps because 3600 is a multiple of 10.
        QTest::newRow("other path never closes") << "1" << noon << at("13:00:00") << false << "" << true << false;
    }
    // tick() is static and gets every time as an argument, so no AlarmOrder, recorder or waiting
    // is needed. The shown time is noon in every row.
    void countdown()
    {
        QFETCH(QString, path);
        QFETCH(QString, orderTime);
        QFETCH(QDateTime, now);
        QFETCH(bool, shows);
        QFETCH(QString, text);
        QFETCH(bool, beep);
        QFETCH(bool, close);
        const kv::orders::AlarmTick t = AlarmOrder::tick(path, orderTime, at("12:00:00"), now);
        QCOMPARE(t.showsWaitText, shows);
        QCOMPARE(t.waitText, text);
        QCOMPARE(t.beep, beep);
        QCOMPARE(t.close, close);
    }

    // Header texts of the order row.
    void headerTexts_data()
    {
        // `field` picks the function, and `input` holds as many items as that function takes: one
        // for "dis", two for "pay", three for "addr". A shorter list would fail at input.at().
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1500 m") << "dis" << QStringList{"1500"} << "1.5Km";
        // Metres are cut before the division: 1234.7 becomes 1234, thus 1.234. Rounding would give
        // 1.235.
        QTest::newRow("fraction of a metre cut off") << "dis" << QStringList{"1234.7"} << "1.234Km";
        // Blanks around the number are ignored, and a whole kilometre shows no decimals.
        QTest::newRow("whole km") << "dis" << QStringList{" 2000 "} << "2Km";
        QTest::newRow("zero") << "dis" << QStringList{"0"} << "0Km";
        // A negative distance, a text and an empty item all end as "0Km", never as an empty field.
        QTest::newRow("negative") << "dis" << QStringList{"-40"} << "0Km";
        QTest::newRow("not a number") << "dis" << QStringList{"abc"} << "0Km";
        QTest::newRow("empty") << "dis" << QStringList{""} << "0Km";
        QTest::newRow("cash at the door") << "pay" << QStringList{"1", "1001"} << "현금";
        QTest::newRow("card at the door") << "pay" << QStringList{"1", "1002"} << "카드";
        // The first item decides alone here: "3" gives the prepaid text although the second item
        // says cash.
        QTest::newRow("prepaid") << "pay" << QStringList{"3", "1001"} << "선결제";
        QTest::newRow("card at the start") << "pay" << QStringList{"2", "1002"} << "출발지-카드";
        // An empty first item is treated like "2", so the payment counts as made at the start.
        QTest::newRow("cash at the start") << "pay" << QStringList{"", "1001"} << "출발지-현금";
        // Outer blanks, city and district go, and the addition follows without a blank. The row
        // without an addition shows that an address that starts at the quarter keeps both of its
        // words.
        QTest::newRow("addition appended")
            << "addr" << QStringList{" 서울 강남구 역삼동 1 ", "", "(3층)"} << "역삼동 1(3층)";
        // Without blanks the addition is "동13층", which the address "...역삼동13층" already contains,
        // so it is not added a second time.
        QTest::newRow("addition already there, blanks ignored")
            << "addr" << QStringList{"서울 강남구 역삼동 1 3층", "", "동1 3 층"} << "역삼동 1 3층";
        QTest::newRow("no addition") << "addr" << QStringList{"역삼동 1", "", ""} << "역삼동 1";
    }
    void headerTexts()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, input);
        QFETCH(QString, expected);
        // Any field name other than "dis" and "pay" ends in the address branch.
        if (field == QLatin1String("dis"))
            QCOMPARE(kv::orders::alarmDistanceText(input.at(0)), expected);
        else if (field == QLatin1String("pay"))
            QCOMPARE(kv::orders::alarmPayText(input.at(0), input.at(1)), expected);
        else
            QCOMPARE(kv::orders::alarmAddress(input.at(0), input.at(1), input.at(2)), expected);
    }

    // The whole detail: the header, the goods with their unit prices and amounts, the option rows under
    // the goods whose key they name, and the rows that are skipped or dropped.
    void detail()
    {
        // readDetail() gets the page texts directly, so no request is made and the recorder only
        // collects log lines.
        RecordingAlarm fake;
        AlarmOrder alarm(fake);
        // The positions are what the reader goes by: 2 status, 3 path, 11 order time, 28 address,
        // 34 and 35 payment, 36 amount, 44 distance, 45 order number. Moving one here breaks the
        // matching header check below.
        const QStringList order = orderRow({{2, "1001"},
                                            {3, "1014"},
                                            {11, "2026-03-02 11:58:07"},
                                            {28, "서울 강남구 역삼동 12"},
                                            {34, "2"},
                                            {35, "1002"},
                                            {36, "23000.4"},
                                            {44, "1234.7"},
                                            {45, "1234"}});
        // Each row covers one rule of the price sum. The unit price is the base price picked by
        // the kind, item 4 for "1" and item 5 for "2", plus the option prices; the amount is that
        // times the quantity.
        const QList<QStringList> goods = {
            goodsRow("G1", "치킨", "2", "10000", "9000", "1", "11",
                     {{7, " 순살 "}, {8, "500"}, {12, "OP1"}, {14, "양념"}, {15, "1000"}, {16, "OP3"}}),
            goodsRow("0", "", "1", "500", "500", "1", "12"),                     // an empty goods row: skipped
            goodsRow("G2", "콜라", "x", "1000", "1500", "2", "13"),              // kind 2, quantity not a number
            goodsRow("G3", "소스", "3", "700", "800", "9", "abc", {{8, "200"}}), // unknown price kind
        };
        // The first item ties an option to the goods with the same key. "0" fits the third goods,
        // because its key "abc" reads as 0.
        const QList<QStringList> options = {
            optionRow("11", "치즈볼", "1000", "2", "AD1"),
            optionRow("99", "고아 옵션", "300", "1", "AD9"), // no goods with that key: dropped
            optionRow("0", "", "100", "1", ""),              // an empty option row: skipped
            optionRow("0", "소스 추가", "x", "y", "AD3"),    // key 0: the goods whose key did not read
        };
        const kv::orders::AlarmDetail d = alarm.readDetail(QStringLiteral("D1"), {page({order}, goods, options)});
        // A failed QVERIFY leaves the test, so the header is read below only when there is one.
        QVERIFY(d.header);
        QCOMPARE(d.header->ordNo, QStringLiteral("D1"));
        QCOMPARE(d.header->status, QStringLiteral("1001"));
        QCOMPARE(d.header->pathCd, QStringLiteral("1014"));
        QCOMPARE(d.header->orderNum, QStringLiteral("1,234"));
        QCOMPARE(d.header->acpHint, QStringLiteral("2026-03-02 11:58:07"));
        // The short form keeps month, day, hour and minute; the seconds (:07) and the year are
        // found only in the hint.
        QCOMPARE(d.header->acpText, QStringLiteral("03-02 11:58"));
        QCOMPARE(d.header->address, QStringLiteral("역삼동 12"));
        QCOMPARE(d.header->distance, QStringLiteral("1.234Km"));
        QCOMPARE(d.header->payText, QStringLiteral("출발지-카드"));
        QCOMPARE(d.header->amount, QStringLiteral("23,000"));

        // Four rows went in; the empty one takes no place, so G2 and G3 stand at 1 and 2.
        QCOMPARE(d.goods.size(), 3);
        // 10000 + 500 + 1000 = 11500 for one, times 2 = 23000.
        QCOMPARE(shown(d.goods.at(0)), (QStringList{"치킨", "11500", "2", "23000", "11"}));
        QCOMPARE(d.goods.at(0).values.at(0).toString(), QStringLiteral("G1"));
        QCOMPARE(d.goods.at(0).values.at(7).toString(), QStringLiteral("OP1"));
        QCOMPARE(d.goods.at(0).values.at(8).toString(), QStringLiteral("순살"));
        QCOMPARE(d.goods.at(0).values.at(10).toString(), QString()); // option code "0" is none
        QCOMPARE(d.goods.at(0).values.at(15).toLongLong(), 1000);
        // Kind 2 takes item 5, thus 1500 and not 1000, and the unreadable quantity "x" counts as
        // 1.
        QCOMPARE(shown(d.goods.at(1)), (QStringList{"콜라", "1500", "1", "1500", "13"}));
        // The unknown price kind takes no base price from the goods before it: only its options count.
        QCOMPARE(shown(d.goods.at(2)), (QStringList{"소스", "200", "3", "600", "0"}));
        // Exactly one line may name the unknown kind; other log lines do not disturb the check,
        // and all are printed if it fails.
        QVERIFY2(fake.logs.filter(QStringLiteral("unknown price kind \"9\"")).size() == 1,
                 qPrintable(fake.logs.join(u'\n')));

        // Only the option with key 11 is here; the one with key 99 has no goods and must not end
        // up under another.
        QCOMPARE(d.goods.at(0).children.size(), 1);
        const kv::orders::AlarmGoodsNode &child = d.goods.at(0).children.at(0);
        QCOMPARE(shown(child), (QStringList{"치즈볼", "1000", "2", "2000", "11"}));
        // A child leaves the goods code in value 0 empty and has its own code in value 6, which
        // tells option rows from goods rows.
        QCOMPARE(child.values.at(0).toString(), QString());
        QCOMPARE(child.values.at(6).toString(), QStringLiteral("AD1"));
        QCOMPARE(child.values.at(9).toLongLong(), 0);
        QCOMPARE(d.goods.at(2).children.size(), 1);
        // A price that is not a number counts as 0 and such a quantity as 1, so the amount is 0.
        QCOMPARE(shown(d.goods.at(2).children.at(0)), (QStringList{"소스 추가", "0", "1", "0", "0"}));
        QVERIFY(d.goods.at(1).children.isEmpty());
    }

    // Pages: a failed page ends the reading (what came before stays), a page without the order row gives
    // no header (no window), a page that is not JSON is logged and ends the reading, short rows are read
    // with empty items.
    void detailPages()
    {
        // The blocks below share one AlarmOrder, so they also show that goods and header of one
        // reading do not carry over into the next.
        RecordingAlarm fake;
        AlarmOrder alarm(fake);
        const QStringList order = orderRow({{2, "1001"}, {3, "1001"}, {45, "7"}});
        const QList<QStringList> oneGoods = {goodsRow("G1", "치킨", "1", "10000", "0", "1", "1")};
        {
            // The failed second page holds G2 and the good third page holds G3. Neither may
            // appear: the rows of a failed page are not taken, and nothing after it is read.
            const kv::orders::AlarmDetail d = alarm.readDetail(
                QStringLiteral("D1"), {page({order}, oneGoods, {}),
                                       page({}, {goodsRow("G2", "피자", "1", "1", "1", "1", "2")}, {}, "0", "오류"),
                                       page({}, {goodsRow("G3", "떡", "1", "1", "1", "1", "3")}, {})});
            QVERIFY(d.header);
            QCOMPARE(d.goods.size(), 1);
            QCOMPARE(fake.logs, QStringList{QStringLiteral("CS01_13_V01 is Fail 0:오류")});
        }
        // The recorder is shared too; without clearing, the exact log counts below would include
        // this line.
        fake.logs.clear();
        {
            // The goods are read even without an order row, so the caller has to go by the header,
            // not by the goods, to know whether there is an order to show.
            const kv::orders::AlarmDetail d = alarm.readDetail(QStringLiteral("D1"), {page({}, oneGoods, {})});
            QVERIFY(!d.header);
            QCOMPARE(d.goods.size(), 1);
        }
        {
            // The second page does hold the order row, so the missing header proves that reading
            // stopped at the first.
            const kv::orders::AlarmDetail d =
                alarm.readDetail(QStringLiteral("D1"), {QStringLiteral("<html>busy</html>"), page({order}, {}, {})});
            QVERIFY(!d.header);
            // One line in all since the last clear, so the page without an order row was not
            // logged.
            QCOMPARE(fake.logs.size(), 1);
            QVERIFY2(fake.logs.at(0).startsWith(QStringLiteral("CS01_13_V01 Exception Err ")),
                     qPrintable(fake.logs.at(0)));
        }
        fake.logs.clear();
        {
            // The order row ends after item 4, so the status (item 2) is there and the distance
            // (item 44) is not. The goods row ends after item 6: price 300 and quantity 2 give
            // 600, and the missing key reads as 0.
            const kv::orders::AlarmDetail d = alarm.readDetail(
                QStringLiteral("D1"),
                {page({order.mid(0, 5)}, {QStringList{"", "G9", "짧은 상품", "2", "300", "0", "1"}}, {})});
            QVERIFY(d.header);
            QCOMPARE(d.header->status, QStringLiteral("1001"));
            QCOMPARE(d.header->distance, QStringLiteral("0Km"));
            QCOMPARE(shown(d.goods.at(0)), (QStringList{"짧은 상품", "300", "2", "600", "0"}));
            QCOMPARE(fake.logs.size(), 2);
        }
    }

    // The request of the detail, and a missing reply: the log line, LAN_NET_FAIL, no window.
    void loadRequest()
    {
        // No page texts are set, which stands for a reply that did not come.
        RecordingAlarm fake;
        AlarmOrder alarm(fake);
        QVERIFY(!alarm.load(QStringLiteral("D1"), QStringLiteral("demo")));
        // The parameters are order number, user and "1", each closed by the separator; after them
        // come page count 3000 and timeout 30000 ms.
        QCOMPARE(fake.sent, QStringList{"CS01_13_V01|ADM3|D1" + S + "demo" + S + "1" + S + "|3000|30000"});
        QCOMPARE(fake.logs, QStringList{QStringLiteral("CS01_13_V01 ERR[NO RESULT]")});
        QCOMPARE(fake.boxes, QStringList{QStringLiteral("I:") + LAN_NET_FAIL});
        fake.sent.clear();
        // An order number that holds the separator would add an item to the parameters, so load()
        // must give up before the request.
        QVERIFY(!alarm.load(QStringLiteral("D") + S, QStringLiteral("demo")));
        QVERIFY(fake.sent.isEmpty());
    }

    // The answers: the request of each code, the box of each reply, and whether the order leaves the
    // board's list of new orders.
    void answer_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("forgotten");
        // The fixed start of a confirm request. The 1001 here is the order's current status; each
        // row adds the code asked for and the "45". The row with 2001 shows that the two are not
        // mixed up.
        const QString confirm = "CS01_12_V02|ADM1|D1" + S + "demo" + S + "1001" + S;
        // The fixed start of a cancel request, which also carries the "5" and ends with the code
        // 4002. Rows add the reason and two empty items; the "45" is not sent.
        const QString cancel = "CS01_11_V03|ADM1|D1" + S + "demo" + S + "5" + S + "1001" + S + "4002" + S;
        // The results are held as int to match the `outcome` column; answer() converts the
        // returned value the same way.
        const int ok = int(AlarmAnswer::Accepted), failed = int(AlarmAnswer::Failed);
        QTest::newRow("confirm as received") << 1001 << 0 << result("1") << confirm + "1001" + S + "45" + S + "|30000"
                                             << "I:" + LAN_SUCCESS << ok << true;
        QTest::newRow("confirm as requested") << 2001 << 0 << result("1") << confirm + "2001" + S + "45" + S + "|30000"
                                              << "I:" + LAN_SUCCESS << ok << true;
        // The reason 9999 is enough for the automatic-cancel text, even when the reply has no
        // message.
        QTest::newRow("reject with 9999") << 4002 << 9999 << result("1") << cancel + "9999" + S + S + S + "|30000"
                                          << "I:자동취소 되었습니다" << ok << true;
        // The same text with an ordinary reason: here the message "SYSTEM" in the reply decides.
        QTest::newRow("reject, the server says SYSTEM")
            << 4002 << 4101 << result("1", "SYSTEM") << cancel + "4101" + S + S + S + "|30000"
            << "I:자동취소 되었습니다" << ok << true;
        // Any ordinary message leads to the plain cancel text, and the message itself is not
        // shown.
        QTest::newRow("reject with a reason")
            << 4002 << 4101 << result("1", "처리됨") << cancel + "4101" + S + S + S + "|30000"
            << "I:주문취소 되었습니다" << ok << true;
        // A refusal, or an answer that never left the console, is told in the box that stays until closed.
        QTest::newRow("refused") << 1001 << 0 << result("3", "이미 처리된 주문입니다.")
                                 << confirm + "1001" + S + "45" + S + "|30000"
                                 << "E:" + LAN_FAIL + "\r\n이미 처리된 주문입니다." << failed << false;
        // "<not sent>" is no reply but a mark that answer() turns into the recorder's `notSent`
        // flag, hence the empty expected request.
        QTest::newRow("not sent") << 1001 << 0 << QStringLiteral("<not sent>") << QString()
                                  << "E:" + LAN_FAIL + "\r\n" + LAN_NET_FAIL << failed << false;
        // A lost or unreadable reply is told as unknown (never silent, never "failed"); the order stays listed.
        const int unknown = int(AlarmAnswer::Unknown);
        QTest::newRow("no reply") << 1001 << 0 << QString() << confirm + "1001" + S + "45" + S + "|30000"
                                  << "E:" + kv::unknownNotReadAgainText() << unknown << false;
        QTest::newRow("reply not JSON") << 4002 << 4101 << QStringLiteral("<html>")
                                        << cancel + "4101" + S + S + S + "|30000"
                                        << "E:" + kv::unknownNotReadAgainText() << unknown << false;
        // Valid JSON alone is not enough: without OUT_CODE nobody knows whether the order was
        // changed, so this counts as unknown too.
        QTest::newRow("reply without a code")
            << 1001 << 0 << QStringLiteral("{\"OUT_MSG\":\"x\"}") << confirm + "1001" + S + "45" + S + "|30000"
            << "E:" + kv::unknownNotReadAgainText() << unknown << false;
    }
    void answer()
    {
        QFETCH(int, code);
        QFETCH(int, reason);
        QFETCH(QString, reply);
        QFETCH(QString, sent);
        QFETCH(QString, box);
        QFETCH(int, outcome);
        QFETCH(bool, forgotten);
        RecordingAlarm fake;
        fake.reply = reply;
        fake.notSent = reply == QLatin1String("<not sent>");
        // Two orders are listed, so the checks below catch both an order that wrongly stays and a
        // removal that takes too much.
        fake.newOrders = {QStringLiteral("D0"), QStringLiteral("D1")};
        AlarmOrder alarm(fake);
        const AlarmAnswer a = alarm.proc_SendOrderStatus(code, reason, QStringLiteral("D1"), QStringLiteral("1001"),
                                                         QStringLiteral("45"), {QStringLiteral("demo"), "5"});
        QCOMPARE(int(a), outcome);
        // The whole list is compared, so a repeated request after a lost reply would fail here.
        QCOMPARE(fake.sent, sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(fake.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(fake.newOrders.contains(QStringLiteral("D1")), !forgotten);
        QVERIFY(fake.newOrders.contains(QStringLiteral("D0")));
        // Each failed or unknown answer leaves exactly one log line; for accepted ones the log is
        // not checked.
        if (outcome == int(AlarmAnswer::Failed) || outcome == int(AlarmAnswer::Unknown))
            QCOMPARE(fake.logs.size(), 1);
    }

    // A value holding the separator would shift the values after it: nothing is sent.
    void answerWithSeparator()
    {
        // NotSent is apart from the "not sent" row above: there the channel refused and a box told
        // so, here the values are turned down beforehand, with neither request nor box.
        RecordingAlarm fake;
        AlarmOrder alarm(fake);
        QCOMPARE(alarm.proc_SendOrderStatus(1001, 0, QStringLiteral("D1") + S + QStringLiteral("x"),
                                            QStringLiteral("1001"), QStringLiteral("30"), {"demo", "5"}),
                 AlarmAnswer::NotSent);
        QVERIFY(fake.sent.isEmpty());
        QVERIFY(fake.boxes.isEmpty());
    }
};

// Supplies main(), which runs the slots. The class with Q_OBJECT is declared in a .cpp, so the
// generated moc code has to be included after it.
QTEST_MAIN(TestAlarmOrder)
#include "tst_alarmorder.moc"
