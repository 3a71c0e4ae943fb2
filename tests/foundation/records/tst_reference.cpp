// Reference records and the lookups over them: field capacities of the store, goods, code, phone,
// rider and message records, code and store lookups, status texts, reply fields, address and receipt
// texts, and a rider's planned route.

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_logic.h"
#include "foundation/text/cp949.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

namespace {

using Store = std::function<QString(const QString &)>;

// Builds a closure for one field from a pointer to member; record and field type are both deduced
// from it. Each call stores into a new record, so no earlier text can show through.
template <typename R, typename F> Store probe(F R::*field)
{
    return [field](const QString &v) {
        R r;
        r.*field = v;
        return QString((r.*field).str());
    };
}

// Both values default to empty, so a row made with three arguments has a caption only.
TCOM_CODE_LIST code(const QString &sy, const QString &dt, const QString &name, const QString &v1 = {},
                    const QString &v2 = {})
{
    TCOM_CODE_LIST c;
    c.SY_CODE = sy;
    c.DT_CODE = dt;
    c.DT_NAME = name;
    c.DT_VALUE = v1;
    c.DT_VALUE2 = v2;
    return c;
}

// The coordinates come as longitude before latitude, first for the pick-up and then for the
// destination. Since these are all plain texts, swapped arguments would compile and just give
// another distance.
PA1Order order(const QString &status, const QString &sx, const QString &sy, const QString &ex, const QString &ey)
{
    auto o = std::make_shared<TA1ORDER>();
    o->set(A1::ORD_STATUS_CD, status);
    o->set(A1::SA_LNG_X, sx);
    o->set(A1::SA_LAT_Y, sy);
    o->set(A1::EA_LNG_X, ex);
    o->set(A1::EA_LAT_Y, ey);
    return o;
}

} // namespace

// Tests that need rows fill the global lists themselves, and init() empties them again before the
// next test or data row.
class TstReference : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kv::resetGlobals();
        // Set after the reset, so each test starts with the full list of region words whatever the
        // reset does to it.
        gsl_AreaName = kv::regionWords();
    }
    void cleanupTestCase() { kv::resetGlobals(); }

    // Fixed fields keep their byte capacity in code page 949 and never split a Hangul syllable.
    void capacities_data()
    {
        // The column carries the closure itself, which ties the field to its row without a table
        // of names. QFETCH in capacities() has to use the same type, Store.
        QTest::addColumn<Store>("store");
        QTest::addColumn<int>("capacity");
        QTest::newRow("store code") << probe(&TST_LIST::ST_CODE) << 7;
        QTest::newRow("store charge day") << probe(&TST_LIST::CHARGE_DAY_POS) << 10;
        QTest::newRow("store address 2") << probe(&TST_LIST::ADDR2) << 50;
        QTest::newRow("branch account") << probe(&TBR_LIST::CYBANK_ACCOUNT) << 24;
        QTest::newRow("head office code") << probe(&THD_LIST::HD_CODE) << 5;
        QTest::newRow("goods discount period") << probe(&TGOODS_LIST::ORD_DN_PERIOD) << 16;
        QTest::newRow("option number") << probe(&TGOOD_OP::ST_GOODS_OP_NO) << 15;
        QTest::newRow("group number") << probe(&TST_GOODS_GROUP_LIST::GRP_NO) << 15;
        QTest::newRow("code detail") << probe(&TCOM_CODE_LIST::DT_CODE) << 100;
        QTest::newRow("code parent") << probe(&TCOM_CODE_LIST::PARENT_SY_CODE) << 2;
        QTest::newRow("config value") << probe(&TCONFIG_CODE_LIST::CFG_VALUE) << 100;
        QTest::newRow("store phone") << probe(&TST_TEL_LIST::ST_TEL) << 20;
        QTest::newRow("rider phone code") << probe(&TWK_TEL_LIST::WK_CODE) << 6;
        QTest::newRow("rider cash") << probe(&TMyWorker::WkCash) << 11;
        QTest::newRow("message device") << probe(&TMSG_LIST::SND_DEVICE_ID) << 40;
        QTest::newRow("print group name") << probe(&TGrpPrint::sName) << 100;
        QTest::newRow("group status text") << probe(&TDVRY_GRP_INFO::STATUS_TEXT) << 100;
        QTest::newRow("delivery window") << probe(&TDVRY_LIST::EX_S_TIME) << 4;
    }
    void capacities()
    {
        QFETCH(Store, store);
        QFETCH(int, capacity);
        // Three characters too many, so the field has to cut; the next check uses a text of
        // exactly the capacity, which must come back whole.
        const QString ascii(capacity + 3, QLatin1Char('7'));
        QCOMPARE(store(ascii), ascii.left(capacity));
        const QString exact(capacity, QLatin1Char('x'));
        QCOMPARE(store(exact), exact);
        // Hangul takes two bytes: an odd capacity leaves one byte unused rather than half a syllable.
        const QString hangul(capacity, QChar(0xAC00));
        const QString kept = store(QStringLiteral("a") + hangul);
        QVERIFY(kv::cp949::byteLength(kept) <= capacity);
        // The letter takes one byte and leaves (capacity - 1) / 2 syllables. Capacity 7 keeps 1 +
        // 3 characters in 7 bytes; capacity 10 keeps 1 + 4 in 9, since a fifth syllable would end
        // at 11.
        QCOMPARE(kept, QString(QStringLiteral("a") + hangul).left(1 + (capacity - 1) / 2));
    }

    // Kind 0 asks for the caption, 1 and 2 for the two values, and another kind gives an empty
    // text. Group and detail code must both match: "1001" exists under O3 but is not found under
    // PT.
    void comCodeValue_data()
    {
        QTest::addColumn<QString>("sy");
        QTest::addColumn<QString>("dt");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("result");
        QTest::newRow("caption") << "O3"
                                 << "1001" << 0 << "전화";
        QTest::newRow("value") << "O3"
                               << "1001" << 1 << "v1";
        QTest::newRow("value 2") << "O3"
                                 << "1001" << 2 << "v2";
        QTest::newRow("kind 3 is nothing") << "O3"
                                           << "1001" << 3 << "";
        QTest::newRow("first row wins") << "PT"
                                        << "1" << 0 << "첫째";
        QTest::newRow("other group") << "PT"
                                     << "1001" << 0 << "";
        QTest::newRow("unknown") << "ZZ"
                                 << "1" << 0 << "";
    }
    void comCodeValue()
    {
        QFETCH(QString, sy);
        QFETCH(QString, dt);
        QFETCH(int, kind);
        QFETCH(QString, result);
        // The assignment replaces the whole table. The two PT rows share one code on purpose, to
        // show that the earlier row answers.
        COM_CODE_LIST = {code("O3", "1001", "전화", "v1", "v2"), code("PT", "1", "첫째"), code("PT", "1", "둘째")};
        QCOMPARE(func_ComCodeValue(sy, dt, kind), result);
    }

    // Rows and their codes are kept in two lists that must stay in step: the position of a code in
    // gsl_StNo is the position of its row in ST_LIST. Head offices work the same way, and each one
    // holds such a pair for its branches.
    void storeAndBranchLookups()
    {
        for (const QString &c : {QStringLiteral("S1"), QStringLiteral("S2")}) {
            TST_LIST st;
            st.ST_CODE = c;
            ST_LIST << st;
        }
        ST_LIST[1].SHOP_TYPE = "5";
        ST_LIST << TST_LIST{}; // a row past the last code is never addressed
        gsl_StNo << QStringLiteral("S1") << QStringLiteral("S2");
        QCOMPARE(func_StIndex(QStringLiteral("S2")), 1);
        QCOMPARE(func_StIndex(QString()), -1);
        // The argument is a class of shop types, not the type itself: 2 finds the store of type
        // "5", and further down 1 finds the one of type "3".
        QCOMPARE(func_FindStoreByShopType(2), 1);
        QCOMPARE(func_FindStoreByShopType(1), -1);
        QCOMPARE(func_FindStoreByShopType(3), -1);
        ST_LIST[0].SHOP_TYPE = "3";
        QCOMPARE(func_FindStoreByShopType(1), 0);

        THD_LIST hd;
        hd.HD_CODE = "H1";
        TBR_LIST br;
        br.BR_CODE = "B10";
        br.BR_Name = QStringLiteral("강남");
        hd.BR_LIST << br;
        hd.SL_BRLIST << QStringLiteral("B10");
        // The lists take copies, so the branch is completed before it goes into the head office,
        // and the head office before it goes in here. It stands second to match "H1" in gsl_HdNo.
        HD_LIST << THD_LIST{} << hd;
        gsl_HdNo << QStringLiteral("H0") << QStringLiteral("H1");
        int h = 0;
        int b = 0;
        QVERIFY(func_FindBranch(QStringLiteral("B10"), h, b));
        QCOMPARE(h, 1);
        QCOMPARE(b, 0);
        QCOMPARE(func_BranchNameByCode(QStringLiteral("B10")), QStringLiteral("강남"));
        // "B1" is the beginning of "B10" and must not match it. The positions left in h and b
        // after a failed search are not checked.
        QVERIFY(!func_FindBranch(QStringLiteral("B1"), h, b));
        QCOMPARE(func_HdIndex(QStringLiteral("H1")), 1);
    }

    void statusTextsAndColours()
    {
        gs_StName2001 = QStringLiteral("#123456");
        QCOMPARE(func_StatusName(QStringLiteral("2001")), QStringLiteral("#123456"));
        QCOMPARE(func_StatusColor(QStringLiteral("3003")), QStringLiteral("#FF2B00"));
        // A status without a colour gives an empty text, not a default colour.
        QCOMPARE(func_StatusColor(QStringLiteral("4001")), QString());
        // Each part is written as two upper-case hex digits: 1 becomes 01, 171 AB and 255 FF.
        // Without the leading zero the text would be too short for a colour.
        QCOMPARE(func_ColorToHtml(QColor(1, 171, 255)), QStringLiteral("#01ABFF"));
        QVERIFY(func_StrInArray(QStringLiteral("a"), {QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(!func_StrInArray(QStringLiteral("a"), {}));
    }

    // Texts are trimmed, and null and a missing name both read as empty, so a caller can't tell
    // them apart. Whole numbers come out without a decimal part.
    void jsonStr()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({"s":" x ","n":null,"i":12,"d":1.5,"b":true})").object();
        QCOMPARE(func_JsonStr(o, QStringLiteral("s")), QStringLiteral("x"));
        QCOMPARE(func_JsonStr(o, QStringLiteral("n")), QString());
        QCOMPARE(func_JsonStr(o, QStringLiteral("missing")), QString());
        QCOMPARE(func_JsonStr(o, QStringLiteral("i")), QStringLiteral("12"));
        QCOMPARE(func_JsonStr(o, QStringLiteral("d")), QStringLiteral("1.5"));
        QCOMPARE(func_JsonStr(o, QStringLiteral("b")), QStringLiteral("true"));
    }

    // A leading region word is dropped from three words, and the first two words from four. Two
    // words stay as they are, and so does an address whose first word is no region.
    void addressTexts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("three words") << "서울 강남구 역삼동"
                                     << "강남구 역삼동";
        QTest::newRow("four words") << "경기도 성남시 분당구 정자동"
                                    << "분당구 정자동";
        QTest::newRow("no region word") << "강남구 역삼동 1"
                                        << "강남구 역삼동 1";
        QTest::newRow("two words") << "서울 강남구"
                                   << "서울 강남구";
        QTest::newRow("empty") << ""
                               << "";
    }
    void addressTexts()
    {
        QFETCH(QString, address);
        QFETCH(QString, trimmed);
        QCOMPARE(func_TrimAddrRegion(address), trimmed);
    }

    void makeAddrText()
    {
        QCOMPARE(func_MakeAddrText(QStringLiteral("서울 강남구 역삼동"), QStringLiteral("123"),
                                   QStringLiteral("역삼빌딩"), QString(), QString(), false),
                 QStringLiteral("강남구 역삼동 123 [역삼빌딩]"));
        // A road address takes the place of the first two parts, and the building and extra text
        // then follow it without blanks.
        QCOMPARE(func_MakeAddrText(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                   QStringLiteral("테헤란로 1"), QStringLiteral("2층"), false),
                 QStringLiteral("테헤란로 1[c]2층"));
        // The extra text is not repeated when the result holds it, blanks ignored.
        QCOMPARE(func_MakeAddrText(QStringLiteral("a"), QStringLiteral("b 2층"), QString(), QString(),
                                   QStringLiteral("b2 층"), true),
                 QStringLiteral("a b 2층 "));
    }

    void wrapReceiptText()
    {
        // 27 bytes is the shortest first line that gets a break, and it gets one even when no text
        // follows; 26 bytes stay as they are.
        const QString s27(27, QLatin1Char('x'));
        QCOMPARE(func_WrapReceiptText(s27), s27 + QLatin1Char('\n'));
        QCOMPARE(func_WrapReceiptText(s27.left(26)), s27.left(26));
        // Later lines end past 33 bytes; Hangul counts two bytes.
        const QString text = s27 + QString(34, QLatin1Char('y')) + QStringLiteral("가나");
        QCOMPARE(func_WrapReceiptText(text),
                 s27 + QLatin1Char('\n') + QString(34, QLatin1Char('y')) + QLatin1Char('\n') + QStringLiteral("가나"));
        // 13 syllables make 26 bytes and the letter brings the line to 27, so the limit counts
        // bytes and not the 14 characters.
        QCOMPARE(func_WrapReceiptText(QString(13, QChar(0xAC00)) + QStringLiteral("a")),
                 QString(13, QChar(0xAC00)) + QStringLiteral("a\n"));
    }

    // The route counts each point once: a destination shared by two departed orders counts once.
    void riderRoute()
    {
        TMyWorker w;
        // A rider without a position has no route, so the distance is 0 rather than an error.
        QCOMPARE(w.getDistance(), 0.0);
        w.WkLanX = "127.0";
        w.WkLatY = "37.5";
        w.WKOrders->add(order("3003", "127.0", "37.5", "127.0", "37.6"));
        const double one = w.getDistance();
        // A degree of latitude is about 111 km, so 0.1 degree is about 11.1. The pick-up lies at
        // the rider's own position and adds nothing.
        QVERIFY(one > 11.0 && one < 11.2); // 0.1 degree of latitude
        // This pick-up lies elsewhere, at 127.1, and still changes nothing: for a departed order
        // just the destination counts, and that point is already on the route.
        w.WKOrders->add(order("3003", "127.1", "37.5", "127.0", "37.6"));
        QCOMPARE(w.getDistance(), one);
        // An assigned order adds rider -> pick-up -> destination; an order without coordinates nothing.
        w.WKOrders->add(order("3001", "127.0", "37.4", "127.0", "37.3"));
        w.WKOrders->add(order("3001", "", "37.4", "127.0", "37.3"));
        w.WKOrders->add(order("4001", "127.0", "37.0", "127.0", "36.0"));
        // Three equal legs of 0.1 degree: 37.5 to 37.6 for the departed orders, then 37.5 to 37.4
        // and 37.4 to 37.3 for the assigned one. Going on from 37.6 instead would make four. The
        // order in status 4001 adds nothing.
        QVERIFY(qAbs(w.getDistance() - 3 * one) < 0.01);
        QVERIFY(w.WKSlDistance.isEmpty());
        // With one coordinate gone the position is unusable, so the result is 0 although the
        // orders are still there.
        w.WkLatY.clear();
        QCOMPARE(w.getDistance(), 0.0);
    }
};

// Runs without any application object, so a test that needs an event loop would need another main
// macro.
QTEST_APPLESS_MAIN(TstReference)
#include "tst_reference.moc"
