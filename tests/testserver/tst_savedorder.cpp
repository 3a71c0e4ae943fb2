// An order the intake page saved reopens as it was saved: the order detail ("CS01_13_V01", "CS01_44_V01")
// answers every value of the save ("CS01_05_V12", "CS01_33_V01") that it carries, a modify save
// ("CS01_22_V14", "CS01_38_V01") changes them the same way and leaves the others alone, and an order the
// generator made itself keeps the detail drawn for it.

#include "orders_seed.h"
#include "procs_intake_save.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "reference_seed.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

namespace {

// Saves orders through the client, reads them back through the detail request, and compares the
// two by position. The save builders give full value lists, and the modify builders derive theirs
// from those lists by moving each value to its place in the modify request. fieldRows ties a save
// index, a modify index and a detail column together, and two tests run over the same rows. Other
// tests look at the distance, the live row, the same-day list and label, and a generated order.
// The order number a save returns is the key to each later step, so it is checked before use.
const QString kStore = QStringLiteral("S000001");

// A delivery order as the page sends it, every value the detail answers filled.
QStringList deliverySave()
{
    // Values are known by position alone, so the list is made at full length first. An index that
    // is not set below stays an empty string and still takes up its place when the list is joined.
    QStringList v(74, QString());
    v[0] = QStringLiteral("demo");
    v[1] = QStringLiteral("5");
    v[2] = QStringLiteral("1001");
    v[3] = QStringLiteral("2001");
    v[4] = QStringLiteral("1001");
    v[5] = kStore;
    // Both phone places start out equal. The phone rows in fieldRows change only v[6], which shows
    // that the detail answers from that one.
    v[6] = v[7] = QStringLiteral("01055501234");
    v[9] = QStringLiteral("문 앞에 두세요");
    v[10] = QStringLiteral("N");
    v[12] = QStringLiteral("15");
    v[15] = QStringLiteral("서울특별시");
    v[16] = QStringLiteral("강남구");
    v[17] = QStringLiteral("서울 강남구 역삼동 823");
    v[18] = QStringLiteral("역삼동 823");
    v[19] = QStringLiteral("아크플레이스 12층");
    v[20] = QStringLiteral("테헤란로 152");
    v[22] = QStringLiteral("37.500400");
    v[23] = QStringLiteral("127.036400");
    v[25] = QStringLiteral("18000");
    // The amounts agree with each other: 18000 for goods less the 1000 discount leaves the 17000
    // to collect in v[29].
    v[26] = QStringLiteral("1000");
    v[27] = QStringLiteral("1");
    // liveRowFollowsTheSave relies on this being "1002": the live row shows it as "2", while
    // "1001" shows as "1".
    v[28] = QStringLiteral("1002");
    v[29] = QStringLiteral("17000");
    v[31] = QStringLiteral("0");
    v[32] = QStringLiteral("01");
    v[33] = QStringLiteral("90");
    v[34] = QStringLiteral("0");
    v[35] = QStringLiteral("2");
    v[36] = QStringLiteral("3500");
    v[37] = QStringLiteral("1");
    v[38] = QStringLiteral("후라이드 외 1건");
    v[39] = QStringLiteral("N");
    v[45] = QStringLiteral("역삼동");
    v[46] = QStringLiteral("823");
    v[47] = QStringLiteral("아크플레이스");
    v[48] = QStringLiteral("0");
    v[49] = QStringLiteral("1");
    v[67] = QStringLiteral("단골");
    v[68] = QStringLiteral("포장 꼼꼼히");
    v[69] = QStringLiteral("벨 누르지 마세요");
    v[70] = QStringLiteral("빨리");
    v[71] = QStringLiteral("500");
    return v;
}

// A same-day order carries much the same fields at other indices and in a list of 40: the goods
// amount is v[25] in both, but the fee is v[35] here and v[36] in a delivery. An index from one
// list must not be used in the other.
QStringList sameDaySave()
{
    QStringList v(40, QString());
    v[0] = QStringLiteral("demo");
    v[1] = QStringLiteral("5");
    v[2] = QStringLiteral("1009");
    v[3] = QStringLiteral("6101");
    v[4] = QStringLiteral("1001");
    v[5] = kvts::reference::kSameDayStore;
    v[6] = QStringLiteral("01077701234");
    v[8] = QStringLiteral("김민수");
    v[9] = QStringLiteral("경비실");
    v[10] = QStringLiteral("서울특별시");
    v[11] = QStringLiteral("서초구");
    v[12] = QStringLiteral("서울 서초구 서초동 1303");
    v[13] = QStringLiteral("서초동 1303");
    v[14] = QStringLiteral("B동 201호");
    v[15] = QStringLiteral("서초대로 411");
    // Address parts 8 to 10 sit here; parts 11 and 12, v[20] and v[21], stay empty, and
    // sameDayModify copies all five.
    v[17] = QStringLiteral("서초동");
    v[18] = QStringLiteral("1303");
    v[19] = QStringLiteral("서초빌딩");
    v[22] = QStringLiteral("37.495800");
    v[23] = QStringLiteral("127.026900");
    v[24] = QStringLiteral("1");
    v[25] = QStringLiteral("25000");
    v[26] = QStringLiteral("0");
    v[27] = QStringLiteral("2");
    v[28] = QStringLiteral("1001");
    v[29] = QStringLiteral("25000");
    v[30] = QStringLiteral("0");
    v[31] = QStringLiteral("07");
    v[32] = QStringLiteral("60");
    v[34] = QStringLiteral("2");
    v[35] = QStringLiteral("4000");
    v[36] = QStringLiteral("1");
    return v;
}

// A modify save as the page sends it after loading the order above unchanged.
QStringList deliveryModify(const QString &ordNo)
{
    const QStringList s = deliverySave();
    // The modify request has its own layout of 69 values. The order number comes first, which
    // pushes the early fields up by one, and the later blocks each have their own offset.
    QStringList v(69, QString());
    v[0] = ordNo;
    v[1] = s[0];
    v[2] = s[1];
    // The order type is sent twice. The row that changes it touches only v[5], so the detail has
    // to follow v[5] even while v[3] keeps the old type.
    v[3] = v[5] = s[2];
    v[4] = s[3];
    v[6] = s[4];
    // Both phone places are filled from s[6]; the phone rows then change v[7] alone.
    v[7] = v[8] = s[6];
    v[10] = s[9];
    for (int i = 11; i <= 15; ++i) // take-out flag to province
        v[i] = s[i - 1];
    // The offset changes inside this range. Up to v[21] a value comes from one place earlier, so
    // the road address s[20] lands in v[21]. From v[22] the indices match again, so the position
    // stays at 22 and 23 and s[21] is not sent.
    for (int i = 16; i <= 23; ++i) // district to the destination's position
        v[i] = i < 22 ? s[i - 1] : s[i];
    v[24] = QStringLiteral("1");
    for (int i = 25; i <= 39; ++i) // goods amount to the cook-after-dispatch flag
        v[i] = s[i];
    // The save has no such text, and unchangedModifyKeepsTheDetail expects the detail to stay the
    // same although it is sent.
    v[40] = QStringLiteral("기본요금 3000원");
    for (int i = 41; i <= 45; ++i) // address parts 8 to 12
        v[i] = s[i + 4];
    v[62] = QStringLiteral("0");
    for (int i = 64; i <= 68; ++i) // memos and cup deposit
        v[i] = s[i + 3];
    return v;
}

// The same-day counterpart of deliveryModify. After the road address it leaves out s[16] and moves
// the position ahead of the address parts, so those parts end the list instead of preceding the
// amounts.
QStringList sameDayModify(const QString &ordNo)
{
    const QStringList s = sameDaySave();
    QStringList v(40, QString());
    v[0] = ordNo;
    v[1] = s[0];
    v[2] = s[1];
    v[3] = v[5] = s[2];
    v[4] = s[3];
    v[6] = s[4];
    v[7] = s[6];
    v[9] = s[8];
    v[10] = s[9];
    for (int i = 11; i <= 16; ++i) // province to the road address
        v[i] = s[i - 1];
    // The position moves from 22 and 23 in the save to 17 and 18 here, unlike the delivery
    // requests, which keep it at 22 and 23 in both.
    v[17] = s[22];
    v[18] = s[23];
    v[19] = QStringLiteral("1");
    // The shift is five places: the goods amount s[25] goes to v[20] and the lock seconds s[32] to
    // v[27].
    for (int i = 20; i <= 27; ++i) // goods amount to lock seconds
        v[i] = s[i + 5];
    v[29] = QStringLiteral("2");
    v[30] = s[35];
    v[31] = s[36];
    for (int i = 35; i <= 39; ++i) // address parts 8 to 12
        v[i] = s[i - 18];
    return v;
}

} // namespace

class TestSavedOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    // Each value, the last one included, ends with a separator, so a trailing empty value is still
    // sent. Only the first page is read. No page at all gives an empty object, whose fields read
    // as empty text, so callers fail on their own checks instead of needing a separate error path.
    QJsonObject reply(const QString &proc, const QStringList &values, const QString &callType = QStringLiteral("ADM1"))
    {
        const QStringList pages = m_client->call(requestJson(proc, callType, values.join(kSep) + kSep));
        return pages.isEmpty() ? QJsonObject() : payloadOf(pages.constFirst());
    }
    // Returns the new order number, or an empty string if the save was refused. Callers check for
    // that before asking for the detail.
    QString save(bool sameDay, const QStringList &values)
    {
        const QJsonObject r = reply(sameDay ? kvts::intakesave::kSameDaySaveProc : kvts::intakesave::kSaveProc, values);
        return r.value(QStringLiteral("OUT_CODE")).toString() == QLatin1String("1")
                   ? r.value(QStringLiteral("OUT_VAL")).toString()
                   : QString();
    }
    // Gives back only whether the server accepted the change; what the change did has to be read
    // with header or order afterwards.
    bool modify(bool sameDay, const QStringList &values)
    {
        return reply(sameDay ? QStringLiteral("CS01_38_V01") : QStringLiteral("CS01_22_V14"), values)
                   .value(QStringLiteral("OUT_CODE"))
                   .toString() == QLatin1String("1");
    }
    // The detail's header, keyed "C_0" ...
    QJsonObject header(bool sameDay, const QString &ordNo)
    {
        QStringList v{ordNo, QStringLiteral("demo"), QStringLiteral("1")};
        // The same-day detail request takes a fourth value, sent empty here.
        if (sameDay)
            v << QString();
        const QJsonObject r = reply(sameDay ? QStringLiteral("CS01_44_V01") : QStringLiteral("CS01_13_V01"), v);
        return r.value(QStringLiteral("OUT_ROW1")).toArray().first().toObject();
    }
    // A column that is missing reads as an empty string, the same as one that is there but empty.
    static QString at(const QJsonObject &h, int c) { return h.value(QStringLiteral("C_%1").arg(c)).toString(); }
    // Reads the order from the server's own generator instead of over the wire. The pointer is
    // followed only inside the callback and the caller gets a copy, so a copy taken before a
    // modify save does not show it. An unknown number gives a default order.
    kvts::orders::DemoOrder order(const QString &ordNo)
    {
        kvts::orders::DemoOrder out;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                out = *o;
        });
        return out;
    }

    // The fields of a save and the detail's columns that answer them.
    static void fieldRows()
    {
        // Each value differs from the one the save builders put in that place, so a detail that
        // ignored the change could not pass. Both indices are in each row, and a test fetches just
        // the one it needs.
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<int>("saved");    // the save's value
        QTest::addColumn<int>("modified"); // the modify save's value
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("answer");
        // The answer is given only where the detail rewrites the value. An empty answer means the
        // value itself is expected back.
        const auto row = [](const char *name, bool sameDay, int saved, int modified, const QString &value, int column,
                            const QString &answer = {}) {
            QTest::newRow(name) << sameDay << saved << modified << value << column
                                << (answer.isEmpty() ? value : answer);
        };
        // Only the order type changes here, not the take-out flag, and the distance in C_44 is
        // then expected to stay as it was.
        row("order type take-out", false, 2, 5, QStringLiteral("1002"), 1);
        row("phone", false, 6, 7, QStringLiteral("01099998888"), 8);
        // One saved phone is answered in two columns, so this row sends the same change as the one
        // before and looks at C_72.
        row("phone for the second box", false, 6, 7, QStringLiteral("01099998888"), 72);
        row("remarks", false, 9, 10, QStringLiteral("현관 비밀번호 1234"), 12);
        row("take-out flag", false, 10, 11, QStringLiteral("Y"), 13);
        // The detail formats this time: the 14 digits sent come back with dashes, a space and
        // colons.
        row("take-out pick-up time", false, 11, 12, QStringLiteral("20260105093000"), 14,
            QStringLiteral("2026-01-05 09:30:00"));
        row("cooking minutes", false, 12, 13, QStringLiteral("25"), 43);
        row("take-out ready lead", false, 13, 14, QStringLiteral("20"), 59);
        row("province", false, 15, 16, QStringLiteral("경기도"), 57);
        row("district", false, 16, 17, QStringLiteral("성남시"), 58);
        row("address as one text", false, 17, 18, QStringLiteral("경기 성남시 분당구 정자동 1"), 27);
        row("lot address", false, 18, 19, QStringLiteral("정자동 1"), 28);
        row("detail address", false, 19, 20, QStringLiteral("아크플레이스 7층"), 29);
        // An emptied field must come back empty and not fall back to the earlier or a drawn
        // address. Here value and answer are both empty, so the fallback in row changes nothing.
        row("empty detail address", false, 19, 20, QString(), 29, QString());
        row("road address", false, 20, 21, QStringLiteral("정자일로 95"), 54);
        row("destination Y", false, 22, 22, QStringLiteral("37.366000"), 30);
        row("destination X", false, 23, 23, QStringLiteral("127.108000"), 31);
        row("goods amount", false, 25, 25, QStringLiteral("23000"), 32);
        row("discount", false, 26, 26, QStringLiteral("2000"), 33);
        row("prepaid", false, 27, 27, QStringLiteral("2"), 34);
        row("cash", false, 28, 28, QStringLiteral("1001"), 35);
        row("amount to collect", false, 29, 29, QStringLiteral("21000"), 36);
        row("service fee", false, 31, 31, QStringLiteral("500"), 37);
        row("delivery group", false, 32, 32, QStringLiteral("02"), 38);
        row("lock seconds", false, 33, 33, QStringLiteral("120"), 56);
        row("delivery fee", false, 36, 36, QStringLiteral("4500"), 39);
        row("bundle size", false, 37, 37, QStringLiteral("3"), 40);
        row("cook after dispatch", false, 39, 39, QStringLiteral("Y"), 60);
        row("address part 8", false, 45, 41, QStringLiteral("정자동"), 62);
        row("address part 10", false, 47, 43, QStringLiteral("데모그린타워"), 64);
        row("address part 12", false, 49, 45, QStringLiteral("2"), 66);
        row("customer memo", false, 67, 64, QStringLiteral("VIP"), 76);
        row("store memo", false, 68, 65, QStringLiteral("수저 2개"), 77);
        row("customer request", false, 69, 66, QStringLiteral("조심히"), 78);
        row("store request", false, 70, 67, QStringLiteral("뜨거움"), 79);
        row("cup deposit", false, 71, 68, QStringLiteral("1000"), 83);
        row("same-day phone", true, 6, 7, QStringLiteral("01033334444"), 8);
        row("same-day customer name", true, 8, 9, QStringLiteral("이서연"), 73);
        row("same-day remarks", true, 9, 10, QStringLiteral("파손주의"), 12);
        row("same-day lot address", true, 13, 14, QStringLiteral("반포동 1"), 28);
        row("same-day detail address", true, 14, 15, QStringLiteral("C동 305호"), 29);
        row("same-day road address", true, 15, 16, QStringLiteral("반포대로 1"), 54);
        row("same-day address part 10", true, 19, 37, QStringLiteral("반포데모아파트"), 64);
        row("same-day goods amount", true, 25, 20, QStringLiteral("31000"), 32);
        row("same-day amount to collect", true, 29, 24, QStringLiteral("31000"), 36);
        row("same-day delivery group", true, 31, 26, QStringLiteral("08"), 38);
        row("same-day fee", true, 35, 30, QStringLiteral("5000"), 39);
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        // The client is dropped before the server it is connected to.
        m_client.reset();
        m_server.reset();
    }

    void detailAnswersTheSave_data() { fieldRows(); }
    void detailAnswersTheSave()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, saved);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(QString, answer);
        QStringList v = sameDay ? sameDaySave() : deliverySave();
        // The row "cooking minutes" puts "25" over the "15" at index 12, and C_43 must then read
        // "25".
        v[saved] = value;
        const QString ordNo = save(sameDay, v);
        QVERIFY(!ordNo.isEmpty());
        QCOMPARE(at(header(sameDay, ordNo), column), answer);
    }

    // A modify save that changes one field: the detail answers it, and the rest as first saved.
    void modifyChangesWhatItSends_data() { fieldRows(); }
    void modifyChangesWhatItSends()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, modified);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(QString, answer);
        const QString ordNo = save(sameDay, sameDay ? sameDaySave() : deliverySave());
        QVERIFY(!ordNo.isEmpty());
        // The detail is read before the modify save because it is the reference for the columns
        // that must not move.
        const QJsonObject before = header(sameDay, ordNo);
        QStringList v = sameDay ? sameDayModify(ordNo) : deliveryModify(ordNo);
        // The list repeats the saved values, so this one place is the only saved field that
        // differs.
        v[modified] = value;
        QVERIFY(modify(sameDay, v));
        const QJsonObject after = header(sameDay, ordNo);
        QCOMPARE(at(after, column), answer);
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            // Dropping "C_" from the key leaves the column number, so "C_44" gives 44. C_44 may
            // change along with the take-out flag in column 13 or the destination in columns 30
            // and 31, since the distance depends on them.
            const int c = it.key().mid(2).toInt();
            // The phone answers in two columns and the take-out order has no distance.
            const bool follows = c == column || (column == 8 && c == 72) || (column == 72 && c == 8) ||
                                 (c == 44 && (column == 13 || column == 30 || column == 31));
            // A column that is gone from the second detail also fails here, as its value is then
            // undefined.
            if (!follows)
                QVERIFY2(after.value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("%1: \"%2\" became \"%3\"")
                                        .arg(it.key(), it.value().toString(), after.value(it.key()).toString())));
        }
    }

    // A modify save of an order loaded unchanged changes nothing the detail answers.
    void unchangedModifyKeepsTheDetail_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::newRow("delivery") << false;
        QTest::newRow("same-day") << true;
    }
    void unchangedModifyKeepsTheDetail()
    {
        QFETCH(bool, sameDay);
        const QString ordNo = save(sameDay, sameDay ? sameDaySave() : deliverySave());
        QVERIFY(!ordNo.isEmpty());
        const QJsonObject before = header(sameDay, ordNo);
        QVERIFY(modify(sameDay, sameDay ? sameDayModify(ordNo) : deliveryModify(ordNo)));
        // Whole objects are compared, so a column that appears or disappears fails as well as one
        // that changes. A value the modify builders put in the wrong place shows up here if the
        // detail carries it.
        QCOMPARE(header(sameDay, ordNo), before);
    }

    // The store's position and the distance the fee request works out for the same destination; a
    // take-out order has none.
    void distanceIsTheFeeRequests()
    {
        const QString ordNo = save(false, deliverySave());
        QVERIFY(!ordNo.isEmpty());
        const kvts::orders::DemoOrder o = order(ordNo);
        // Without a store position the comparisons below could pass on empty text.
        QVERIFY(!o.store.lat.isEmpty());
        const QJsonObject h = header(false, ordNo);
        QCOMPARE(at(h, 25), o.store.lat);
        QCOMPARE(at(h, 26), o.store.lng);
        // The destination is taken from the detail's own C_30 and C_31, so both distances are
        // worked out from the same two points.
        const QStringList fee{kStore,    QStringLiteral("01"), o.store.lat, o.store.lng, at(h, 30),
                              at(h, 31), QStringLiteral("1")};
        const QJsonObject r = reply(QStringLiteral("CS01_09_V04"), fee);
        const QString feeRow = r.value(QStringLiteral("OUT_ROW1")).toArray().first().toString();
        QCOMPARE(at(h, 44), feeRow.split(kSep).value(3));
        // The equality above would also hold if both were empty or "0"; this requires a real
        // distance.
        QVERIFY(at(h, 44).toInt() > 0);

        QStringList takeout = deliverySave();
        takeout[2] = QStringLiteral("1002");
        takeout[10] = QStringLiteral("Y");
        // A take-out order is sent without its address texts and position. Nothing is then left to
        // measure to, and C_44 is expected to be "0", not empty.
        for (int i : {17, 18, 19, 20, 22, 23})
            takeout[i].clear();
        takeout[36] = QStringLiteral("0");
        const QString takeoutNo = save(false, takeout);
        QVERIFY(!takeoutNo.isEmpty());
        const QJsonObject t = header(false, takeoutNo);
        QCOMPARE(at(t, 1), QStringLiteral("1002"));
        QCOMPARE(at(t, 13), QStringLiteral("Y"));
        QCOMPARE(at(t, 29), QString());
        QCOMPARE(at(t, 44), QStringLiteral("0"));
    }

    // The live list carries a saved order's pay kind and cooking minutes, and the order's own fields follow
    // a modify save.
    void liveRowFollowsTheSave()
    {
        QStringList cash = deliverySave();
        cash[28] = QStringLiteral("1001");
        // The two orders differ only in the pay kind, so the difference in value 20 of their rows
        // comes from that.
        const QString cashNo = save(false, cash), cardNo = save(false, deliverySave());
        QVERIFY(!cashNo.isEmpty() && !cardNo.isEmpty());
        const QStringList cashRow = kvts::orders::orderRowValues(order(cashNo));
        const QStringList cardRow = kvts::orders::orderRowValues(order(cardNo));
        QCOMPARE(cashRow.at(20), QStringLiteral("1"));
        QCOMPARE(cardRow.at(20), QStringLiteral("2"));
        QCOMPARE(cardRow.at(38), QStringLiteral("15"));

        QStringList v = deliveryModify(cardNo);
        // Index 20 is the detail address in the modify list; the save has it at 19.
        v[20] = QStringLiteral("아크플레이스 3층");
        v[36] = QStringLiteral("4000");
        QVERIFY(modify(false, v));
        const kvts::orders::DemoOrder after = order(cardNo);
        // These fields are read from the order itself, not from the detail, so the modify save has
        // to reach both. The lot and road addresses were sent unchanged and must survive.
        QCOMPARE(after.addrDetail, QStringLiteral("아크플레이스 3층"));
        QCOMPARE(after.fee, 4000);
        QCOMPARE(after.address, QStringLiteral("역삼동 823"));
        QCOMPARE(after.addrRoad, QStringLiteral("테헤란로 152"));
    }

    // A saved same-day order is a parcel like the generated ones: the same-day list names the receiver sent,
    // and its label is answered with that receiver and address; a delivery order has no label.
    void savedSameDayOrderIsListedAndLabelled()
    {
        const QString ordNo = save(true, sameDaySave());
        QVERIFY(!ordNo.isEmpty());
        QStringList listed;
        const QJsonObject list = reply(QStringLiteral("CS01_32_V02"),
                                       {QStringLiteral("demo"), QStringLiteral("5"), QString(), QString(), QString(),
                                        QStringLiteral("0"), QString()},
                                       QStringLiteral("ADM12"));
        for (const QJsonValue &row : list.value(QStringLiteral("OUT_ROW1")).toArray())
            if (row.toString().startsWith(ordNo + kSep))
                listed = row.toString().split(kSep);
        // If the order was not listed, the list is empty and value gives an empty string, so the
        // test fails here without reading out of range.
        QCOMPARE(listed.value(85), QStringLiteral("김민수"));
        QCOMPARE(listed.value(9), QStringLiteral("01077701234"));
        QCOMPARE(listed.value(11), QStringLiteral("서초동 1303"));

        const QJsonObject label = reply(QStringLiteral("CS01_37_V01"),
                                        {ordNo, QStringLiteral("demo"), QStringLiteral("1")}, QStringLiteral("ADM3"));
        QCOMPARE(label.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
        const QStringList head = label.value(QStringLiteral("OUT_ROW1")).toArray().first().toString().split(kSep);
        QCOMPARE(head.value(0), QStringLiteral("김민수"));
        QCOMPARE(head.value(1), QStringLiteral("01077701234"));
        // The label also has to name the store the order was saved for, not just the receiver.
        QCOMPARE(head.value(3), kvts::reference::kSameDayStore);
        QCOMPARE(head.value(6), QStringLiteral("서초동 1303"));
        QCOMPARE(head.value(8), QStringLiteral("B동 201호"));
        QVERIFY(!label.value(QStringLiteral("OUT_ROW2")).toArray().isEmpty());

        const QString delivery = save(false, deliverySave());
        QVERIFY(!delivery.isEmpty());
        // The same request for a delivery order is answered with code "0", which shows that the
        // label depends on the kind of order and not merely on its being saved.
        QCOMPARE(reply(QStringLiteral("CS01_37_V01"), {delivery, QStringLiteral("demo"), QStringLiteral("1")},
                       QStringLiteral("ADM3"))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("0"));
    }

    // An order the generator made keeps the detail drawn for it.
    void generatedOrderKeepsItsDetail()
    {
        kvts::orders::DemoOrder generated;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            // One step need not produce an order, so the generator is advanced until one exists.
            // The limit of 50 keeps the test from hanging, and the check after the callback
            // reports the case where none came.
            for (int i = 0; i < 50 && gen.orders().isEmpty(); ++i)
                gen.advance();
            if (!gen.orders().isEmpty())
                generated = gen.orders().constFirst();
        });
        QVERIFY(!generated.ordNo.isEmpty());
        // An empty savedDetail is what sets this order apart from a saved one; without it the
        // checks below would not be testing a drawn detail.
        QVERIFY(generated.savedDetail.isEmpty());
        const QJsonObject h = header(false, generated.ordNo);
        // The detail address is worked out from the order's number for the day: a todayNo of 7
        // gives "107호".
        QCOMPARE(at(h, 29), QStringLiteral("%1호").arg(100 + generated.todayNo));
        // The cooking minutes come from the same function the test calls, so no fixed number is
        // needed for an order that is not known beforehand.
        QCOMPARE(at(h, 43), QString::number(kvts::orders::preparationMinutes(generated)));
        QCOMPARE(at(h, 13), QStringLiteral("N"));
        QCOMPARE(at(h, 8), generated.tel);
    }
};

// Runs with a core application and no GUI, which still gives the sockets their event loop. The
// include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSavedOrder)
#include "tst_savedorder.moc"
