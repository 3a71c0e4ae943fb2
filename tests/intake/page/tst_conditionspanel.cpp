// The intake page's delivery conditions built alone, with fakes of the address they park and of the page's
// fee state: what the section decides itself reaches the page only through its links.
#include "../intake_testkit.h"
#include "intake/money/deliveryconditionspanel.h"
#include "namedcontrol.h"

#include "foundation/records/globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace intaketest;
using namespace kv::intake;

namespace {

// Keeps the store list and the intake calls of the test as they were.
struct ConditionsGlobalsKept
{
    ConditionsGlobalsKept() : stores(ST_LIST), calls(intakeCalls()) {}
    ~ConditionsGlobalsKept()
    {
        ST_LIST = stores;
        setIntakeCalls(calls);
    }
    QVector<TST_LIST> stores;
    IntakeCalls *calls;
};

// Each of the section's rows and tabs, built on one page.
void buildConditions(DeliveryConditionsPanel &panel, QWidget &page)
{
    const auto row = [&page] {
        auto *w = new QWidget(&page);
        return std::pair{w, new QHBoxLayout(w)};
    };
    auto [kinds, kindsLayout] = row();
    panel.buildServiceKinds(kinds, kindsLayout);
    auto [fee, feeLayout] = row();
    panel.buildFeeRow(fee, feeLayout);
    auto [times, timesLayout] = row();
    panel.buildTimeRow(times, timesLayout, new QLineEdit(times));
    auto [distance, distanceLayout] = row();
    panel.buildDistanceRow(distance, distanceLayout);
    panel.buildFeeBreakdown(&page);
    auto *groups = new QWidget(&page);
    new QVBoxLayout(groups);
    panel.buildGroupTab(groups);
    panel.buildAppCaptions(&page);
    panel.bindDeliveryConditions();
}

} // namespace

class TstConditionsPanel : public QObject
{
    Q_OBJECT

private slots:
    // Takeout keeps the destination aside and empties it (the main address line stays), drops the fee and
    // the distance and asks for no fee; delivery gives the destination and its distance back and asks for
    // the fee of it, unless the page is opening.
    void takeoutParksTheDestinationAndDeliveryGivesItBack_data()
    {
        QTest::addColumn<bool>("requestsAllowed");
        QTest::newRow("fee requests allowed") << true;
        QTest::newRow("page opening") << false;
    }
    void takeoutParksTheDestinationAndDeliveryGivesItBack()
    {
        QFETCH(bool, requestsAllowed);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S1");
        st.DVRY_TYPE_CD = QStringLiteral("1001");
        ST_LIST = {st};

        AddressFields shown;
        shown.CTE_ADDR_NAME = QStringLiteral("한빛빌딩");
        shown.CTE_ADDR1 = QStringLiteral("서울 강남구 역삼동 123");
        shown.CTE_CU_MAP_X = QStringLiteral("127.0276");
        shown.CTE_CU_MAP_Y = QStringLiteral("37.4979");
        shown.CM_ADDR_DETAIL = QStringLiteral("301호");
        int pastAddressesHidden = 0;
        bool requests = false;
        QString lastRequest;
        QWidget page;
        ConditionsLinks links;
        links.page = &page;
        links.destination = [&shown](FeeInputs &in) {
            in.stNo = QStringLiteral("S1");
            in.cuMapX = shown.CTE_CU_MAP_X;
            in.cuMapY = shown.CTE_CU_MAP_Y;
            in.detail = shown.CM_ADDR_DETAIL;
        };
        links.orderStatus = [] { return QString(); };
        links.workCode = [] { return QString(); };
        links.storeRow = [] { return 0; };
        links.modifying = [] { return false; };
        links.shownAddress = [&shown] { return shown; };
        links.showAddress = [&shown](const AddressFields &f) { shown = f; };
        links.hidePastAddresses = [&pastAddressesHidden] { ++pastAddressesHidden; };
        links.showPastAddresses = [] {};
        links.feeRequestsAllowed = &requests;
        links.lastFeeRequest = &lastRequest;
        DeliveryConditionsPanel panel(&page, links);
        buildConditions(panel, page);
        panel.proc_Load_Dvry_Grp();
        QCOMPARE(panel.deliveryGroup(), QStringLiteral("1001"));
        panel.setDelivery(true);
        panel.showLoadedDistance(QStringLiteral("1500"));
        panel.setFee(3000);
        QVERIFY(calls.sent.isEmpty());
        requests = requestsAllowed;

        panel.setDelivery(false);
        QVERIFY(!panel.isDelivery());
        QCOMPARE(panel.fee(), 0);
        QVERIFY(shown.CTE_ADDR_NAME.isEmpty());
        QVERIFY(shown.CTE_CU_MAP_X.isEmpty());
        QVERIFY(shown.CM_ADDR_DETAIL.isEmpty());
        QCOMPARE(shown.CTE_ADDR1, QStringLiteral("서울 강남구 역삼동 123"));
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "CLB_DIS")->text(), QStringLiteral("0.000km"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_DIS")->text(), QStringLiteral("0"));
        QVERIFY(pastAddressesHidden > 0);
        QVERIFY(calls.sent.isEmpty());

        panel.setDelivery(true);
        QVERIFY(panel.isDelivery());
        QCOMPARE(shown.CTE_ADDR_NAME, QStringLiteral("한빛빌딩"));
        QCOMPARE(shown.CTE_CU_MAP_X, QStringLiteral("127.0276"));
        QCOMPARE(shown.CM_ADDR_DETAIL, QStringLiteral("301호"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_DIS")->text(), QStringLiteral("1500"));
        QCOMPARE(!calls.sent.isEmpty(), requestsAllowed);
        for (const QString &sent : std::as_const(calls.sent))
            QVERIFY2(sent.contains(QStringLiteral("127.0276")) && sent.contains(QStringLiteral("301호")),
                     qPrintable(sent));
    }

    // A loaded order's distance label: kilometres of whole metres, as large as the server gave them; none
    // for a distance that is no number, infinite or below zero.
    void loadedDistanceLabel_data()
    {
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("label");
        QTest::newRow("metres") << "1500"
                                << "1.5Km";
        QTest::newRow("a fraction of a metre cut") << "1234.9"
                                                   << "1.234Km";
        QTest::newRow("beyond 64 bits") << "1e20"
                                        << "1e+17Km";
        QTest::newRow("infinite") << "inf"
                                  << "0Km";
        QTest::newRow("not a number") << "nan"
                                      << "0Km";
        QTest::newRow("below zero") << "-5"
                                    << "0Km";
    }
    void loadedDistanceLabel()
    {
        QFETCH(QString, metres);
        QFETCH(QString, label);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        DeliveryConditionsPanel panel(&page, ConditionsLinks{});
        buildConditions(panel, page);
        panel.showLoadedDistance(metres);
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "CLB_DIS")->text(), label);
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_DIS")->text(), metres);
    }
};

QTEST_MAIN(TstConditionsPanel)
#include "tst_conditionspanel.moc"
