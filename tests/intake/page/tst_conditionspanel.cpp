// The intake page's delivery conditions built alone, with fakes of the address they park and of the page's
// fee state: what the section decides itself reaches the page only through its links.
#include "../intake_testkit.h"
#include "intake/money/deliveryconditionspanel.h"
#include "namedcontrol.h"

#include "foundation/records/globals.h"
#include "intake/save/modifysave.h"
#include "intake/save/ordersave.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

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

    // A loaded order's fee (the store support in it) and distributor support are shown as the order holds
    // them, beyond what a user may type too, and the modify save sends the fee back as it was; the store
    // support stays the fee's floor. The next order's boxes take only the typed range again.
    void loadedFeeIsSavedBackAsHeld_data()
    {
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("storeSupport");
        QTest::addColumn<bool>("supports");
        QTest::addColumn<int>("distributorSupport");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("distributorShown");
        const int intMax = std::numeric_limits<int>::max();
        QTest::newRow("plain") << qint64(3000) << qint64(500) << true << 200 << 3500 << "3000" << 200;
        QTest::newRow("fee beyond the typed range")
            << qint64(12000000) << qint64(0) << true << 0 << 12000000 << "12000000" << 0;
        QTest::newRow("fee and store support beyond it")
            << qint64(9999000) << qint64(5000) << true << 0 << 10004000 << "9999000" << 0;
        QTest::newRow("store support beyond it")
            << qint64(1000) << qint64(20000000) << true << 0 << 20001000 << "1000" << 0;
        QTest::newRow("same-day fee beyond it")
            << qint64(15000000) << qint64(0) << false << 0 << 15000000 << "15000000" << 0;
        QTest::newRow("fee below zero shown as held")
            << qint64(-12000000) << qint64(0) << false << 0 << -12000000 << "-12000000" << 0;
        QTest::newRow("distributor support beyond it")
            << qint64(3000) << qint64(0) << true << 15000000 << 3000 << "3000" << 15000000;
        QTest::newRow("distributor support below it")
            << qint64(3000) << qint64(0) << true << -12000000 << 3000 << "3000" << -12000000;
        QTest::newRow("fee under the store support lifted to it")
            << qint64(-100) << qint64(500) << true << 0 << 500 << "0" << 0;
        QTest::newRow("fee beyond int cut, not wrapped")
            << qint64(3000000000) << qint64(0) << false << 0 << intMax << QString::number(intMax) << 0;
    }
    void loadedFeeIsSavedBackAsHeld()
    {
        QFETCH(qint64, fee);
        QFETCH(qint64, storeSupport);
        QFETCH(bool, supports);
        QFETCH(int, distributorSupport);
        QFETCH(int, shown);
        QFETCH(QString, saved);
        QFETCH(int, distributorShown);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        bool requests = false;
        QString lastRequest;
        QWidget page;
        ConditionsLinks links;
        links.page = &page;
        links.destination = [](FeeInputs &) {};
        links.orderStatus = [] { return QString(); };
        links.workCode = [] { return QString(); };
        links.feeRequestsAllowed = &requests;
        links.lastFeeRequest = &lastRequest;
        DeliveryConditionsPanel panel(&page, links);
        buildConditions(panel, page);

        LoadedFee f;
        f.fee = fee;
        f.storeSupport = storeSupport;
        f.supports = supports;
        f.distributorSupport = distributorSupport;
        f.storeSupportText = QString::number(storeSupport);
        f.bundle = QStringLiteral("1");
        panel.showLoadedFee(f);
        QCOMPARE(panel.fee(), shown);
        QCOMPARE(feeWithoutStoreSupport(QString::number(panel.fee()), panel.storeSupport()), saved);
        QCOMPARE(panel.distributorSupport(), distributorShown);

        panel.resetFeeShown();
        panel.resetFeeSupport();
        panel.setFee(20000000);
        QCOMPARE(panel.fee(), 9999999);
        auto *support = kv::test::namedControl<QSpinBox>(&page, "edAddPrice");
        support->setValue(-20000000);
        QCOMPARE(panel.distributorSupport(), -9999999);
        QVERIFY(calls.sent.isEmpty());
    }

    // What a loaded order's supports set stays with it: after the page's reset the fee box starts at 0 and
    // takes any typed fee again, and neither the reset nor a same-day order loaded next (which has no
    // supports) keeps the distributor support the save checks the box against.
    void nextOrderKeepsNoLoadedSupport_data()
    {
        QTest::addColumn<qint64>("storeSupport");
        QTest::addColumn<int>("distributorSupport");
        QTest::addColumn<bool>("sameDayNext");
        QTest::addColumn<int>("fee");
        QTest::newRow("page reset after store and distributor support") << qint64(500) << 200 << false << 0;
        QTest::newRow("page reset after a store support beyond the typed range") << qint64(20000000) << 0 << false << 0;
        QTest::newRow("page reset after a store support beyond int") << qint64(5000000000) << 0 << false << 0;
        QTest::newRow("same-day order after a distributor support") << qint64(500) << 200 << true << 3000;
    }
    void nextOrderKeepsNoLoadedSupport()
    {
        QFETCH(qint64, storeSupport);
        QFETCH(int, distributorSupport);
        QFETCH(bool, sameDayNext);
        QFETCH(int, fee);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        ConditionsLinks links;
        links.page = &page;
        DeliveryConditionsPanel panel(&page, links);
        buildConditions(panel, page);

        LoadedFee loaded;
        loaded.fee = 3000;
        loaded.storeSupport = storeSupport;
        loaded.distributorSupport = distributorSupport;
        loaded.storeSupportText = QString::number(storeSupport);
        loaded.bundle = QStringLiteral("1");
        panel.showLoadedFee(loaded);
        if (sameDayNext) {
            LoadedFee sameDay;
            sameDay.fee = 3000;
            sameDay.supports = false;
            sameDay.bundle = QStringLiteral("1");
            panel.showLoadedFee(sameDay);
        } else {
            panel.resetFeeShown();
            panel.resetFeeSupport();
        }
        QCOMPARE(panel.fee(), fee);
        panel.setFee(0);
        QCOMPARE(panel.fee(), 0);
        OrderCheckInput in;
        panel.fillOrderCheck(in);
        QCOMPARE(in.addPriceTag, qint64(0));
        QVERIFY(calls.sent.isEmpty());
    }

    // A save refused for a fee or distributor support below the loaded support puts the support back in its
    // box as the order holds it, beyond the typed range too; one beyond int is cut where int ends, never
    // wrapped into another amount.
    void failedCheckPutsTheSupportBack_data()
    {
        QTest::addColumn<bool>("distributor");
        QTest::addColumn<qint64>("support");
        QTest::addColumn<int>("shown");
        const int intMax = std::numeric_limits<int>::max();
        QTest::newRow("store support") << false << qint64(5000) << 5000;
        QTest::newRow("store support beyond the typed range") << false << qint64(12000000) << 12000000;
        QTest::newRow("store support beyond int") << false << qint64(3000000000) << intMax;
        QTest::newRow("store support beyond 32 bits") << false << qint64(5000000000) << intMax;
        QTest::newRow("distributor support beyond the typed range") << true << qint64(15000000) << 15000000;
    }
    void failedCheckPutsTheSupportBack()
    {
        QFETCH(bool, distributor);
        QFETCH(qint64, support);
        QFETCH(int, shown);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        ConditionsLinks links;
        links.page = &page;
        DeliveryConditionsPanel panel(&page, links);
        buildConditions(panel, page);
        // The fee box as a fee of the server leaves it: no floor.
        kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->setMinimum(0);

        QVERIFY(panel.focusCheckFailure(distributor ? CheckFocus::AddPrice : CheckFocus::DelFee, support));
        QCOMPARE(distributor ? panel.distributorSupport() : panel.fee(), shown);
        QVERIFY(calls.sent.isEmpty());
    }

    // The server's fee is shown as it gives it, beyond what a user may type too, so that the save sends
    // it; the next order's box takes only the typed range again.
    void serverFeeBeyondTheTypedRange_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("support");
        QTest::addColumn<int>("shown");
        QTest::newRow("plain") << "3500"
                               << "0" << 3500;
        QTest::newRow("beyond the typed range") << "12000000"
                                                << "0" << 12000000;
        QTest::newRow("beyond it with the store support") << "9999000"
                                                          << "5000" << 10004000;
    }
    void serverFeeBeyondTheTypedRange()
    {
        QFETCH(QString, fee);
        QFETCH(QString, support);
        QFETCH(int, shown);
        ConditionsGlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S1");
        st.DVRY_TYPE_CD = QStringLiteral("1001");
        ST_LIST = {st};
        bool requests = false;
        QString lastRequest;
        QWidget page;
        ConditionsLinks links;
        links.page = &page;
        links.destination = [](FeeInputs &in) {
            in.stNo = QStringLiteral("S1");
            in.cuMapX = QStringLiteral("127.0276");
            in.cuMapY = QStringLiteral("37.4979");
        };
        links.orderStatus = [] { return QString(); };
        links.workCode = [] { return QString(); };
        links.storeRow = [] { return 0; };
        links.feeRequestsAllowed = &requests;
        links.lastFeeRequest = &lastRequest;
        DeliveryConditionsPanel panel(&page, links);
        buildConditions(panel, page);
        panel.proc_Load_Dvry_Grp();
        kv::test::namedControl<QLineEdit>(&page, "edSTAddPrice")->setText(support);
        calls.answer =
            QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"기본","OUT_ROW1":["%1│0│0│1500│"]})").arg(fee);
        requests = true;
        panel.proc_Delivery_Charge(false);
        QCOMPARE(calls.sent.size(), 1);
        QCOMPARE(panel.fee(), shown);

        panel.resetFeeShown();
        panel.setFee(20000000);
        QCOMPARE(panel.fee(), 9999999);
    }
};

QTEST_MAIN(TstConditionsPanel)
#include "tst_conditionspanel.moc"
