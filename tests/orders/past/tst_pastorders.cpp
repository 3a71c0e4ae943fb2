// The past-order window's logic without a window: period presets and rules, the delivery search's
// parameter text, how a reply row becomes grid cells (addresses, payment texts, masking), reading the
// paged reply with its failures, row colours, what a double-click opens, the menus and the counters.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/messages.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastrows.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::orders;

namespace {

const QString S = QStringLiteral("\u2502");
const QDateTime kNow(QDate(2026, 3, 20), QTime(14, 0), Qt::UTC);
using Parts = QMap<int, QString>;

// A complete reply row: every value empty but those given.
QStringList row(const QMap<int, QString> &values, int count = 122)
{
    QStringList v(count, QString());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        v[it.key()] = it.value();
    return v;
}

// A typical completed delivery of an unlisted path, ordered on 2026-03-18.
QMap<int, QString> delivery(const QString &ordNo)
{
    return {{0, ordNo},
            {3, QStringLiteral("7")},
            {4, QStringLiteral("1001")},
            {5, QStringLiteral("4001")},
            {6, QStringLiteral("2026-03-18 12:30:00")},
            {11, QStringLiteral("01012345678")},
            {106, QStringLiteral("0212345678")},
            {13, QStringLiteral("서울특별시 강남구 역삼동")},
            {15, QStringLiteral("3500")},
            {19, QStringLiteral("1")},
            {20, QStringLiteral("1001")},
            {21, QStringLiteral("18000")},
            {25, QStringLiteral("01099998888")},
            {26, QStringLiteral("벨 누르지 마세요")},
            {29, QStringLiteral("1001")},
            {31, QStringLiteral("홍길동")},
            {32, QStringLiteral("N")},
            {33, QStringLiteral("S001")},
            {37, QStringLiteral("123-4")},
            {58, QStringLiteral("300")},
            {110, QStringLiteral("서울")},
            {111, QStringLiteral("강남구")},
            {112, QStringLiteral("역삼동")}};
}

QString rowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += v + S;
    return t;
}

QByteArray page(const QStringList &rowTexts, const QString &code = QStringLiteral("1"), const QString &msg = {})
{
    QJsonArray rows;
    for (const QString &r : rowTexts)
        rows.append(r);
    return QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), code},
                                     {QStringLiteral("OUT_MSG"), msg},
                                     {QStringLiteral("OUT_ROW1"), rows}})
        .toJson(QJsonDocument::Compact);
}

PastRowContext context()
{
    PastRowContext ctx;
    ctx.now = kNow;
    ctx.areaNames = kv::regionWords();
    ctx.o3Flag1 = QStringList{QStringLiteral("1016")};
    ctx.o3Flag2 = QStringList{QStringLiteral("1039"), QStringLiteral("1016")};
    ctx.payCaption = [](const QString &code) {
        static const QHash<QString, QString> captions = {
            {QStringLiteral("1001"), QStringLiteral("현금")},
            {QStringLiteral("1002"), QStringLiteral("카드")},
            {QStringLiteral("1003"), QStringLiteral("계좌이체")},
        };
        return captions.value(code);
    };
    return ctx;
}

QVariant cellOf(const QList<QVariant> &cells, const char *name)
{
    const QList<GridColumn> &cols = pastDeliveryColumns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).name == QLatin1String(name))
            return cells.at(i);
    qWarning("no column %s", name);
    return {};
}

} // namespace

class TestPastOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        gs_Sep = S;
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void cleanup()
    {
        kv::resetGlobals();
        m_folder.reset();
    }

    // ---- Period ----

    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("sets");
        QTest::addColumn<int>("fromBack");
        QTest::addColumn<int>("toBack");
        QTest::newRow("yesterday") << 1 << true << 1 << 1;
        QTest::newRow("7 days ago") << 7 << true << 7 << 7;
        QTest::newRow("10 days ago") << 10 << true << 10 << 10;
        QTest::newRow("any tag up to 16 is one day") << 16 << true << 16 << 16;
        QTest::newRow("last week") << 17 << true << 8 << 1;
        QTest::newRow("last half month") << 115 << true << 16 << 1;
        QTest::newRow("last month") << 130 << true << 31 << 1;
        QTest::newRow("user period keeps the dates") << 200 << false << 0 << 0;
    }
    void presets()
    {
        QFETCH(int, tag);
        QFETCH(bool, sets);
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        const std::optional<PeriodDates> p = presetPeriod(tag, kNow);
        QCOMPARE(p.has_value(), sets);
        if (!sets)
            return;
        QCOMPARE(p->from, kNow.addDays(-fromBack));
        QCOMPARE(p->to, kNow.addDays(-toBack));
        // Every preset passes the period check.
        QVERIFY(!periodTooLong(p->from.date(), p->to.date()));
        // The menu holds the preset with that tag.
        if (tag != 16) {
            bool listed = false;
            for (const PeriodPreset &pp : periodPresets())
                listed = listed || pp.tag == tag;
            QVERIFY(listed);
        }
    }

    void periodLength_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("refused");
        QTest::newRow("31 days") << QDate(2026, 1, 1) << QDate(2026, 2, 1) << false;
        QTest::newRow("32 days") << QDate(2026, 1, 1) << QDate(2026, 2, 2) << true;
        QTest::newRow("one day") << QDate(2026, 1, 1) << QDate(2026, 1, 1) << false;
        QTest::newRow("first day after the last, short") << QDate(2026, 1, 10) << QDate(2026, 1, 1) << false;
        QTest::newRow("first day after the last, 32 days") << QDate(2026, 2, 2) << QDate(2026, 1, 1) << true;
    }
    void periodLength()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, refused);
        QCOMPARE(periodTooLong(from, to), refused);
    }

    void periodEnd_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("biz");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("expected");
        const QDateTime afternoon(QDate(2026, 3, 20), QTime(14, 0));
        const QDateTime night(QDate(2026, 3, 20), QTime(3, 0));
        QTest::newRow("today becomes yesterday") << afternoon << "20260320" << QDate(2026, 3, 20) << QDate(2026, 3, 19);
        QTest::newRow("a later day becomes yesterday")
            << afternoon << "20260320" << QDate(2026, 4, 2) << QDate(2026, 3, 19);
        QTest::newRow("yesterday stays") << afternoon << "20260320" << QDate(2026, 3, 19) << QDate(2026, 3, 19);
        QTest::newRow("before the day change yesterday is the business day and is kept")
            << night << "20260319" << QDate(2026, 3, 19) << QDate(2026, 3, 19);
        QTest::newRow("earlier day stays") << afternoon << "20260320" << QDate(2026, 2, 1) << QDate(2026, 2, 1);
    }
    void periodEnd()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, biz);
        QFETCH(QDate, to);
        QFETCH(QDate, expected);
        QCOMPARE(periodEndOnExit(to, biz, now), expected);
    }

    // ---- Request ----

    void params_data()
    {
        QTest::addColumn<QString>("selHd");
        QTest::addColumn<QString>("selBr");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own scope") << QString() << QString() << false << "u1│7001│H1│B1│S9│20260301│20260319│0│";
        QTest::newRow("chosen branch") << QStringLiteral("H2") << QStringLiteral("B7") << true
                                       << "u1│5│H2│B7│S9│20260301│20260319│1│";
        QTest::newRow("branch without head office")
            << QString() << QStringLiteral("B7") << false << "u1│5││B7│S9│20260301│20260319│0│";
    }
    void params()
    {
        QFETCH(QString, selHd);
        QFETCH(QString, selBr);
        QFETCH(bool, finish);
        QFETCH(QString, expected);
        PastDeliveryQuery q{QStringLiteral("u1"),
                            QStringLiteral("7001"),
                            QStringLiteral("H1"),
                            QStringLiteral("B1"),
                            QStringLiteral("S9"),
                            selHd,
                            selBr,
                            QDate(2026, 3, 1),
                            QDate(2026, 3, 19),
                            finish};
        QCOMPARE(pastDeliveryParams(q), expected);
    }

    // ---- Rows ----

    void trimArea_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four words keep the third on") << "서울특별시 강남구 역삼동 123"
                                                      << "역삼동 123";
        QTest::newRow("five words keep the third on") << "경기 성남시 분당구 정자동 1"
                                                      << "분당구 정자동 1";
        QTest::newRow("three words keep the second and third") << "서울 강남구 역삼동"
                                                               << "강남구 역삼동";
        QTest::newRow("two words unchanged") << "서울 강남구"
                                             << "서울 강남구";
        QTest::newRow("first word not a region") << "강남구 역삼동 123 4"
                                                 << "강남구 역삼동 123 4";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("double blank is an empty word") << "서울  강남구"
                                                       << " 강남구";
    }
    void trimArea()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(func_TrimAreaPrefix(text, kv::regionWords()), expected);
    }

    void payText_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("on delivery cash") << "1"
                                          << "1001"
                                          << "1"
                                          << "1001"
                                          << "현금";
        QTest::newRow("on delivery cash (P)") << "1"
                                              << "1001"
                                              << "2"
                                              << "1001"
                                              << "현금(P)";
        QTest::newRow("on delivery card") << "1"
                                          << "1002"
                                          << "2"
                                          << "1001"
                                          << "카드";
        QTest::newRow("at the start cash (P)") << " 3 "
                                               << "1001"
                                               << "2"
                                               << "1001"
                                               << "출발지-현금(P)";
        QTest::newRow("at the start card") << "3"
                                           << "1002"
                                           << ""
                                           << "1001"
                                           << "출발지-카드";
        QTest::newRow("prepaid on a flagged path") << "2"
                                                   << "1002"
                                                   << ""
                                                   << "1016"
                                                   << "선결제(카드)";
        QTest::newRow("prepaid flagged path, unknown code") << "2"
                                                            << "9999"
                                                            << ""
                                                            << "1016"
                                                            << "선결제";
        QTest::newRow("prepaid, path not flagged") << "2"
                                                   << "1002"
                                                   << ""
                                                   << "1001"
                                                   << "선결제";
    }
    void payText()
    {
        QFETCH(QString, k);
        QFETCH(QString, c);
        QFETCH(QString, p);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(pastPayText(k, c, p, path, context()), expected);
    }

    // Masking: path listed in gsl_O3Flag2 or not, six against seven days, a cancelled order's address.
    void masking_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ordDate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("address");
        const QString full = QStringLiteral("강남구 역삼동 123-4 ");
        const QString coarse = QStringLiteral("서울 강남구 역삼동");
        QTest::newRow("unlisted path, ordered today") << "1001"
                                                      << "2026-03-20 10:00:00"
                                                      << "4001" << true << coarse;
        QTest::newRow("listed path, 6 days 23 hours") << "1039"
                                                      << "2026-03-13 15:00:00"
                                                      << "4001" << false << full;
        QTest::newRow("listed path, exactly 7 days") << "1039"
                                                     << "2026-03-13 14:00:00"
                                                     << "4001" << true << coarse;
        QTest::newRow("listed path, cancelled 7 days ago") << "1039"
                                                           << "2026-03-12 09:00:00"
                                                           << "4002" << true << QString(30, QLatin1Char('*'));
        QTest::newRow("unlisted path, cancelled") << "1001"
                                                  << "2026-03-20 10:00:00"
                                                  << "4002" << true << QString(30, QLatin1Char('*'));
        QTest::newRow("listed path, cancelled yesterday keeps its address") << "1016"
                                                                            << "2026-03-19 10:00:00"
                                                                            << "4002" << false << full;
        QTest::newRow("listed path, unreadable order time") << "1039"
                                                            << "어제"
                                                            << "4001" << true << coarse;
    }
    void masking()
    {
        QFETCH(QString, path);
        QFETCH(QString, ordDate);
        QFETCH(QString, status);
        QFETCH(bool, masked);
        QFETCH(QString, address);
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        v[29] = path;
        v[6] = ordDate;
        v[5] = status;
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        const QString full = QStringLiteral("강남구 역삼동 123-4 ");
        const QString phone = masked ? QStringLiteral("***-****-****") : QStringLiteral("010-****-5678");
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_TEL").toString(), phone);
        // The second customer phone of a long row replaces the first in CU_TEL2.
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_TEL2").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("02-****-5678"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_TEL").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("010-****-8888"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_TEL2").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("01099998888"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString(), address);
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_MEMO").toString(),
                 masked ? QString() : QStringLiteral("벨 누르지 마세요"));
        // A listed path keeps unmasked export copies, masked or not.
        const bool listed = context().o3Flag2.contains(path);
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_ADDR").toString(), listed ? full : QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_CU_TEL").toString(),
                 listed ? QStringLiteral("010-****-5678") : QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_CU_NAME").toString(), listed ? QStringLiteral("홍길*") : QString());
    }

    void addresses_data()
    {
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<QString>("expected");
        using M = QMap<int, QString>;
        QTest::newRow("first form with the bracketed part")
            << M{{13, "서울특별시 강남구 역삼동"}, {37, "123-4"}, {44, "래미안 101동"}}
            << "강남구 역삼동 123-4 [래미안 101동]";
        QTest::newRow("second form, no blank before the bracket")
            << M{{13, "서울 강남구 역삼동"}, {45, "서울 강남구 테헤란로 1"}, {44, "5층"}} << "테헤란로 1[5층]";
        QTest::newRow("address form flag keeps the first form")
            << M{{13, "서울 강남구 역삼동"}, {37, "9"}, {45, "테헤란로 1"}, {66, "2"}} << "강남구 역삼동 9 ";
        QTest::newRow("building appended without a separator")
            << M{{13, "서울 강남구 역삼동"}, {37, "9"}, {70, " 래미안 "}} << "강남구 역삼동 9 래미안";
        QTest::newRow("building already there, blanks aside")
            << M{{13, "서울 강남구 역삼동"}, {37, "래미 안"}, {70, "래미안"}} << "강남구 역삼동 래미 안 ";
    }
    void addresses()
    {
        QFETCH(Parts, parts);
        QFETCH(QString, expected);
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        v.remove(13);
        v.remove(37);
        v[29] = QStringLiteral("1039"); // listed and recent: the address stays visible
        for (auto it = parts.cbegin(); it != parts.cend(); ++it)
            v[it.key()] = it.value();
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString(), expected);
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchAddr4").toString(), DivHan2Of(expected));
    }

    // The derived columns of one row.
    void rowCells()
    {
        QMap<int, QString> v = delivery(QStringLiteral("P26031800001"));
        v[14] = QStringLiteral("1234.9");
        v[16] = QStringLiteral("abc");
        v[24] = QStringLiteral("김기사");
        v[34] = QStringLiteral("맛있는 치킨");
        v[40] = QStringLiteral("1001");
        v[90] = QStringLiteral("2");
        v[49] = QStringLiteral("930");
        v[51] = QStringLiteral("2026-03-18 12:41:00");
        v[41] = QStringLiteral("x");
        v[56] = QStringLiteral("500");
        v[93] = QStringLiteral("서울 강남구");
        v[95] = QStringLiteral("테헤란로");
        v[96] = QStringLiteral("역삼동");
        v[97] = QStringLiteral("123");
        v[98] = QStringLiteral("45");
        v[99] = QStringLiteral(" 1층");
        v[100] = QStringLiteral("Y");
        v[113] = QStringLiteral("테헤란로");
        v[121] = QStringLiteral("CU9");
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        QCOMPARE(cells.size(), pastDeliveryColumns().size());
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_NO").toString(), QStringLiteral("P26031800001"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_NO2").toString(), QStringLiteral("P26031800001"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_TODAY_ALL_NO").toInt(), 7);
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_DATE").toString(), QStringLiteral("03-18 12:30"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_DISTANCE").toDouble(), 1.234);
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_AMT").toDouble(), 0.0);
        QCOMPARE(cellOf(cells, "CTV_MAIN_DVRY_AMT").toString(), QStringLiteral("3500"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_MNG_FEE").toInt(), 300);
        QCOMPARE(cellOf(cells, "CTV_MAINPAY_TYPE_CD").toString(), QStringLiteral("현금(P)"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORG_PAY_TYPE").toString(), QStringLiteral("현금(P)"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_NAME").toString(), QStringLiteral("홍길*"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchWKNAME").toString(), QStringLiteral("ㄱㄱㅅ"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchSTNAME").toString(), QStringLiteral("ㅁㅇㄴ ㅊㅋ"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CTH_WK_ARR_TIME").toString(), QStringLiteral("09:30"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_READY_TIME").toString(), QStringLiteral("12:41"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CASH_CNT").toInt(), 0);
        QCOMPARE(cellOf(cells, "CTV_MAIN_EX_CHARGE").toInt(), 500);
        QCOMPARE(cellOf(cells, "CTV_MAIN_SA_ADDR").toString(),
                 QStringLiteral("서울 강남구 123[테헤란로 45(역삼동)] 1층"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CASHCANCLE").toString(), QStringLiteral("정산취소"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_BR_ADD_PRICE").toString(), QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_PENALTY_AMT").toString(), QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_BM_ADDR").toString(), QStringLiteral("서울 강남구 테헤란로"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_ST_CODE").toString(), QStringLiteral("CU9"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_INOUT").toString(), QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EA_ADDR5").toString(), QStringLiteral("123-4"));
    }

    // Rows of 120 and 121 values leave the customer's store code empty; a takeout row has no address,
    // fee or management fee; a cancelled row no management fee; the shown path is substituted.
    void rowVariants_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("cuStCode");
        QTest::addColumn<bool>("hasAddress");
        QTest::addColumn<int>("mngFee");
        QTest::addColumn<QString>("shownPath");
        QTest::newRow("120 values") << 120 << "N"
                                    << "4001"
                                    << "1001"
                                    << "1"
                                    << "" << true << 300 << "1001";
        QTest::newRow("121 values") << 121 << "N"
                                    << "3003"
                                    << "1001"
                                    << "1"
                                    << "" << true << 300 << "1001";
        QTest::newRow("122 values") << 122 << "N"
                                    << "3001"
                                    << "1001"
                                    << "1"
                                    << "CU9" << true << 300 << "1001";
        QTest::newRow("takeout") << 122 << "Y"
                                 << "4001"
                                 << "1001"
                                 << "1"
                                 << "CU9" << false << 0 << "1001";
        QTest::newRow("cancelled delivery") << 122 << "N"
                                            << "4002"
                                            << "1001"
                                            << "1"
                                            << "CU9" << true << 0 << "1001";
        QTest::newRow("path 1039 of service 2") << 122 << "N"
                                                << "4001"
                                                << "1039"
                                                << "2"
                                                << "CU9" << true << 300 << "5000";
        QTest::newRow("path 1069 of service 2") << 122 << "N"
                                                << "4001"
                                                << "1069"
                                                << "2"
                                                << "CU9" << true << 300 << "5001";
        QTest::newRow("path 1039 of service 1") << 122 << "N"
                                                << "4001"
                                                << "1039"
                                                << "1"
                                                << "CU9" << true << 300 << "1039";
    }
    void rowVariants()
    {
        QFETCH(int, count);
        QFETCH(QString, takeout);
        QFETCH(QString, status);
        QFETCH(QString, path);
        QFETCH(QString, service);
        QFETCH(QString, cuStCode);
        QFETCH(bool, hasAddress);
        QFETCH(int, mngFee);
        QFETCH(QString, shownPath);
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        v[32] = takeout;
        v[5] = status;
        v[29] = path;
        v[109] = service;
        if (count > 121)
            v[121] = QStringLiteral("CU9");
        const QList<QVariant> cells = pastDeliveryCells(row(v, count), context());
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_ST_CODE").toString(), cuStCode);
        QCOMPARE(cellOf(cells, "CTV_MAIN_MNG_FEE").toInt(), mngFee);
        QCOMPARE(cellOf(cells, "CTV_MAIN_DVRY_AMT").toString(),
                 hasAddress ? QStringLiteral("3500") : QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_PATH_CD").toString(), shownPath);
        // A takeout row has no address, and masking (the path is unlisted) gives it none either.
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString().isEmpty(), !hasAddress);
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchAddr4").toString().isEmpty(), !hasAddress);
    }

    // ---- Reading the reply ----

    void loadPages_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");
        const auto r = [](int i) { return rowText(row(delivery(QStringLiteral("P%1").arg(i)))); };
        const QString shortRow = rowText(row(delivery(QStringLiteral("PX")), 119));
        QTest::newRow("three pages") << QList<QByteArray>{page({r(1), r(2)}), page({r(3), r(4)}), page({r(5)})}
                                     << int(PastSearchOutcome::Loaded) << 5 << QString() << QString();
        QTest::newRow("no orders") << QList<QByteArray>{page({})} << int(PastSearchOutcome::Loaded) << 0 << QString()
                                   << QString();
        QTest::newRow("no reply keeps the grid") << QList<QByteArray>{} << int(PastSearchOutcome::NoReply) << 2
                                                 << LAN_NET_FAIL << "CS01_50_V02 ERR[NO RESULT]";
        QTest::newRow("refused") << QList<QByteArray>{page({}, "0", "조회 권한이 없습니다.")}
                                 << int(PastSearchOutcome::Refused) << 0 << "조회 권한이 없습니다."
                                 << "CS01_50_V02 is Fail 0:조회 권한이 없습니다.";
        QTest::newRow("refused without a message")
            << QList<QByteArray>{page({}, "9")} << int(PastSearchOutcome::Refused) << 0 << LAN_FAIL
            << "CS01_50_V02 is Fail 9:";
        QTest::newRow("second page refused")
            << QList<QByteArray>{page({r(1), r(2)}), page({r(3)}, "0", "잠시 후 다시")}
            << int(PastSearchOutcome::Refused) << 2 << "잠시 후 다시\r\n" + kPastIncompleteMsg
            << "CS01_50_V02 is Fail 0:잠시 후 다시";
        QTest::newRow("short row ends the load")
            << QList<QByteArray>{page({r(1), r(2)}), page({r(3), shortRow, r(4)})} << int(PastSearchOutcome::Incomplete)
            << 3 << kPastIncompleteMsg << "CS01_50_V02 Exception Err row 4 has 119 values";
        QTest::newRow("page not JSON") << QList<QByteArray>{page({r(1)}), QByteArray("<html>busy</html>")}
                                       << int(PastSearchOutcome::Incomplete) << 1 << kPastIncompleteMsg
                                       << "CS01_50_V02 Exception Err page 2 is not JSON";
        QTest::newRow("an empty row") << QList<QByteArray>{page({r(1), QString()})}
                                      << int(PastSearchOutcome::Incomplete) << 1 << kPastIncompleteMsg
                                      << "CS01_50_V02 Exception Err row 2 has 0 values";
    }
    void loadPages()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(int, outcome);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QFETCH(QString, log);
        TextRowModel model(pastDeliveryColumns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // What an earlier search left; the new rows are written over these.
        const int extCol = model.columnOf(QStringLiteral("CTV_MAIN_EXT_ORD_NO"));
        for (const char *old : {"OLD1", "OLD2"}) {
            QList<QVariant> cells(model.columnCount());
            cells[0] = QString::fromLatin1(old);
            cells[extCol] = QStringLiteral("STALE");
            model.appendRow(cells);
        }
        QStringList stores;
        QList<int> after;
        const PastSearchResult res = loadPastDeliveryPages(
            pages, model, context(), [&](const QString &st) { stores << st; }, [&](int r) { after << r; });
        QCOMPARE(int(res.outcome), outcome);
        QCOMPARE(res.rows, rows);
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(res.userMessage(), message);
        QCOMPARE(res.logLine, log);
        if (res.outcome == PastSearchOutcome::NoReply) {
            QCOMPARE(model.cell(0, 0).toString(), QStringLiteral("OLD1"));
            QVERIFY(stores.isEmpty());
            return;
        }
        // Every loaded row registered its store and was handed on, in order; no half row.
        QCOMPARE(stores, QStringList(rows, QStringLiteral("S001")));
        QList<int> expectedAfter;
        for (int i = 0; i < rows; ++i)
            expectedAfter << i;
        QCOMPARE(after, expectedAfter);
        const int ordCol = model.columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
        for (int i = 0; i < rows; ++i) {
            QCOMPARE(model.cell(i, ordCol).toString(), QStringLiteral("P%1").arg(i + 1));
            // Nothing of the earlier search is left in a row written over.
            QCOMPARE(model.cell(i, extCol).toString(), QString());
        }
    }

    // ---- Row colours ----

    void deliveryColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("acc");
        QTest::addColumn<QString>("tran");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground"); // invalid: unchanged
        QTest::newRow("completed") << "4001"
                                   << "N"
                                   << "1"
                                   << "" << QColor(Qt::green) << QColor();
        QTest::newRow("completed delivery of low accuracy") << "4001"
                                                            << "N"
                                                            << "3"
                                                            << "" << QColor(0xFF, 0x80, 0) << QColor();
        QTest::newRow("takeout of low accuracy keeps its status") << "4001"
                                                                  << "Y"
                                                                  << "3"
                                                                  << "" << QColor(Qt::green) << QColor();
        QTest::newRow("waiting 1007 takes the waiting colour") << "1007"
                                                               << "N"
                                                               << "x"
                                                               << "" << QColor(Qt::gray) << QColor();
        QTest::newRow("requested 2002") << "2002"
                                        << "N"
                                        << ""
                                        << "" << QColor(Qt::yellow) << QColor();
        QTest::newRow("status not a number reads as received") << "abc"
                                                               << "N"
                                                               << ""
                                                               << "" << QColor(Qt::cyan) << QColor();
        QTest::newRow("other status") << "5000"
                                      << "N"
                                      << ""
                                      << "" << QColor(Qt::white) << QColor();
        QTest::newRow("approval cancelled") << "4001"
                                            << "N"
                                            << "1"
                                            << "12" << QColor(Qt::green) << QColor(Qt::red);
        QTest::newRow("receipt cancelled") << "4001"
                                           << "N"
                                           << "1"
                                           << " 22 " << QColor(Qt::green) << QColor(Qt::red);
        QTest::newRow("approved") << "4001"
                                  << "N"
                                  << "1"
                                  << "11" << QColor(Qt::green) << QColor(Qt::black);
        QTest::newRow("unreadable kind reads as approved") << "4001"
                                                           << "N"
                                                           << "1"
                                                           << "z" << QColor(Qt::green) << QColor(Qt::black);
    }
    void deliveryColours()
    {
        QFETCH(QString, status);
        QFETCH(QString, takeout);
        QFETCH(QString, acc);
        QFETCH(QString, tran);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        RowPalette p;
        p.status = {{1001, Qt::cyan}, {1002, Qt::gray}, {2001, Qt::yellow}, {4001, Qt::green}};
        p.normalB = Qt::white;
        p.normalF = Qt::black;
        p.noAddrB = QColor(0xFF, 0x80, 0);
        p.cardCancelF = Qt::red;
        const RowLook look = pastDeliveryRowLook(status, takeout, acc, tran, p);
        QCOMPARE(look.background.value_or(QColor()), background);
        QCOMPARE(look.foreground.value_or(QColor()), foreground);
    }

    // Personal colours not read yet (the window made before the settings) leave the palette's own: a
    // badly placed destination is orange on the past grid, never black.
    void personalColoursNotReadKeepThePalettes()
    {
        USER_SET.ColorNormalB = QColor();
        USER_SET.ColorOrdDvryNoAddrB = QColor();
        USER_SET.ColorNormalF = QColor(0x10, 0x10, 0x10);
        RowPalette p;
        p.takePersonalColours();
        QCOMPARE(p.normalB, QColor(Qt::white));
        QCOMPARE(p.noAddrB, QColor(0xFF, 0x80, 0x00));
        QCOMPARE(p.normalF, QColor(0x10, 0x10, 0x10));
        const RowLook look =
            pastDeliveryRowLook(QStringLiteral("4001"), QStringLiteral("N"), QStringLiteral("3"), QString(), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(0xFF, 0x80, 0x00));
    }

    void otherGridColours()
    {
        RowPalette p;
        p.status = {{1002, Qt::gray}, {4001, Qt::green}, {4002, Qt::red}, {4003, Qt::blue}};
        // Store orders: status colour or white, red text for cancelled charges, bold cash.
        RowLook look = pastStoreRowLook(QStringLiteral("4001"), QString(), QStringLiteral("현금"), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(Qt::green));
        QVERIFY(!look.foreground);
        QCOMPARE(look.bold.value_or(false), true);
        look = pastStoreRowLook(QStringLiteral("3001"), QStringLiteral("22"), QStringLiteral("카드"), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(Qt::white));
        QCOMPARE(look.foreground.value_or(QColor()), QColor(Qt::red));
        QCOMPARE(look.bold.value_or(true), false);
        look = pastStoreRowLook(QStringLiteral("4002"), QStringLiteral("11"), QStringLiteral("현금(P)"), p);
        QCOMPARE(look.foreground.value_or(QColor()), QColor(Qt::black));
        QCOMPARE(look.bold.value_or(true), false);
        // Same-day parcels: compared as texts; other statuses keep the grid's colours.
        QCOMPARE(pastSameDayRowLook(QStringLiteral("1007"), p).background.value_or(QColor()), QColor(Qt::gray));
        QCOMPARE(pastSameDayRowLook(QStringLiteral("4003"), p).background.value_or(QColor()), QColor(Qt::blue));
        QVERIFY(!pastSameDayRowLook(QStringLiteral("3001"), p).background);
        QVERIFY(!pastSameDayRowLook(QStringLiteral(" 4001"), p).background);
    }

    // ---- Opening and menus ----

    void opening_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("leftWithoutCtrl");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("orderType");
        QTest::newRow("delivery 1001") << "main"
                                       << "1001" << true << int(PastOpen::Modify) << "7"
                                       << "";
        QTest::newRow("delivery 1003") << "main"
                                       << "1003" << false << int(PastOpen::Modify) << "7"
                                       << "";
        QTest::newRow("quick 1005") << "main"
                                    << "1005" << true << int(PastOpen::ModifyQuick) << "7"
                                    << "";
        QTest::newRow("quick 1007") << "main"
                                    << "1007" << false << int(PastOpen::ModifyQuick) << "7"
                                    << "";
        QTest::newRow("other kind opens nothing") << "main"
                                                  << "2001" << true << int(PastOpen::Nothing) << ""
                                                  << "";
        QTest::newRow("store left") << "store"
                                    << "" << true << int(PastOpen::Modify) << "007"
                                    << "2";
        QTest::newRow("store ctrl or right button") << "store"
                                                    << "" << false << int(PastOpen::Nothing) << ""
                                                    << "";
        QTest::newRow("same-day") << "sameday"
                                  << "1009" << false << int(PastOpen::Modify) << "7"
                                  << "1009";
    }
    void opening()
    {
        QFETCH(QString, grid);
        QFETCH(QString, type);
        QFETCH(bool, leftWithoutCtrl);
        QFETCH(int, kind);
        QFETCH(QString, num);
        QFETCH(QString, orderType);
        PastOpen open;
        if (grid == QLatin1String("main"))
            open = pastDeliveryOpen(type, QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"));
        else if (grid == QLatin1String("store"))
            open = pastStoreOpen(leftWithoutCtrl, QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"));
        else
            open = pastSameDayOpen(QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"), type);
        QCOMPARE(int(open.kind), kind);
        if (kind == int(PastOpen::Nothing))
            return;
        QCOMPARE(open.ordNo, QStringLiteral("P1"));
        QCOMPARE(open.status, QStringLiteral("4001"));
        QCOMPARE(open.num, num);
        QCOMPARE(open.orderType, orderType);
    }

    void menus_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("storeKnown");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<bool>("card");
        QTest::newRow("empty grid: title only") << false << "W1" << true << "4001"
                                                << "카드" << false << false;
        QTest::newRow("completed card order") << true << "W1" << true << "4001"
                                              << "카드" << true << true;
        QTest::newRow("cancelled card order") << true << "W1" << true << "4002"
                                              << "카드" << true << true;
        QTest::newRow("completed cash order") << true << "W1" << true << "4001"
                                              << "현금" << true << false;
        QTest::newRow("prepaid card is not a card text") << true << "W1" << true << "4001"
                                                         << "선결제(카드)" << true << false;
        QTest::newRow("no rider") << true << "" << true << "3001"
                                  << "카드" << false << false;
        QTest::newRow("store unknown") << true << "W1" << false << "4001"
                                       << "현금" << false << false;
    }
    void menus()
    {
        QFETCH(bool, hasRow);
        QFETCH(QString, rider);
        QFETCH(bool, storeKnown);
        QFETCH(QString, status);
        QFETCH(QString, pay);
        QFETCH(bool, limit);
        QFETCH(bool, card);
        const PastMenuItems items = pastDeliveryMenu(hasRow, rider, storeKnown, status, pay);
        QCOMPARE(items.riderLimit, limit);
        QCOMPARE(items.cardSlip, card);
    }

    void sameDayMenu()
    {
        QVERIFY(pastSameDayRiderLimit(true, QStringLiteral("W1"), QStringLiteral("B1"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(true, QStringLiteral("W1"), QStringLiteral("B2"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(true, QString(), QStringLiteral("B1"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(false, QStringLiteral("W1"), QStringLiteral("B1"), QStringLiteral("B1")));
    }

    // ---- Counters ----

    void counters()
    {
        PastCounts c;
        const QList<std::array<const char *, 3>> rows = {
            {"1001", "", ""},
            {"2001", "", ""},
            {"2002", "", ""},
            {"3001", "", ""},
            {"3003", "", ""},
            {"1002", "", ""},
            {"1007", "", ""},
            {"4002", "카드", "9000"},
            {"4003", "", ""},
            {"5000", "", ""},
            {"x", "", ""},
            {"4001", "현금", "12000"},
            {"4001", "현금(P)", "1500"},
            {"4001", "카드", "20000"},
            {"4001", "카드", "x"},
            {"4001", "출발지-현금", "3000"},
            {"4001", "선결제(카드)", "1000000"},
        };
        for (const auto &r : rows)
            c.add(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]));
        QCOMPARE(c.total, 17);
        QCOMPARE(c.status, (std::array<int, 8>{1, 2, 1, 1, 6, 2, 1, 3}));
        QCOMPARE(c.summary(), QStringLiteral("선결제(2):1,003,000 현금(1):12,000 현금(P)(1):1,500 카드(2):20,000"));
        QCOMPARE(PastCounts().summary(), QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0"));
    }

private:
    static QString DivHan2Of(const QString &text);
};

#include "foundation/text/hangul.h"

QString TestPastOrders::DivHan2Of(const QString &text)
{
    return DivHan2(text);
}

QTEST_MAIN(TestPastOrders)
#include "tst_pastorders.moc"
