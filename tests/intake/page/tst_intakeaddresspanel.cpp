// The intake page's destination built alone, with fakes of what it reads and changes elsewhere on the page:
// the fields it owns, what it asks the page for when the destination changes, and what a takeout keeps.
#include "../intake_testkit.h"
#include "intake/customer/addresspanel.h"

#include "foundation/records/globals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

using namespace kv::intake;

namespace {

// The panel over a bare page: a customer area with its form, the page's tabs (the fourth one the
// address tab) and a phone box; the fee and distance links count their calls.
struct AddressRig
{
    QWidget page;
    QWidget *area = new QWidget(&page);
    QFormLayout *form = new QFormLayout(area);
    QTabWidget *tabs = new QTabWidget(&page);
    QLineEdit *phone = new QLineEdit(&page);
    int storeRow = -1, wheel = 0, dongKind = 0, pagesTag = 0, gubun = 0, hostTab = 0;
    QString lastSearch;
    bool loaded = true;
    int feeRequests = 0, distanceCleared = 0;
    AddressPanel *panel = nullptr;

    AddressRig()
    {
        AddressLinks l;
        l.page = &page;
        l.storeRow = &storeRow;
        l.lastSearch = &lastSearch;
        l.wheelTag = &wheel;
        l.settingDongKind = &dongKind;
        l.pagesTag = &pagesTag;
        l.loaded = &loaded;
        l.gubun = &gubun;
        l.hostTab = &hostTab;
        l.pages = [this] { return tabs; };
        l.customerArea = [this] { return area; };
        l.customerPhone = [this] { return phone; };
        l.requestFee = [this] { ++feeRequests; };
        l.storePosition = [] { return std::pair{QString(), QString()}; };
        l.clearDistance = [this] { ++distanceCleared; };
        panel = new AddressPanel(&page, l);
        panel->buildAddressRows(area, form);
        auto *hidden = new QWidget(area);
        panel->buildHiddenFields(hidden, new QHBoxLayout(hidden));
        for (int t = 0; t < 4; ++t) {
            auto *tab = new QWidget(tabs);
            new QVBoxLayout(tab);
            tabs->addTab(tab, QString::number(t));
        }
        panel->buildAddressTab(tabs->widget(3));
        panel->bindAddressSearch();
        panel->bindAddressLists();
    }
    QLineEdit *field(const QString &name) const { return page.findChild<QLineEdit *>(name); }
};

// Each part of the destination and the field that holds it.
struct Part
{
    const char *field;
    QString Destination::*member;
};
const std::array<Part, 15> kParts = {{
    {"CTE_ADDR_NAME", &Destination::name},
    {"CTE_ADDR1", &Destination::address},
    {"CTE_ADDR_NAME_OLD", &Destination::lotAddress},
    {"CTE_ADDR_NAME_NEW", &Destination::roadAddress},
    {"CM_ADDR_DETAIL", &Destination::detail},
    {"CTE_AREA1", &Destination::area1},
    {"CTE_AREA2", &Destination::area2},
    {"CTE_AREA7", &Destination::area7},
    {"CTE_CU_ADDR_8", &Destination::addr8},
    {"CTE_CU_ADDR_9", &Destination::addr9},
    {"CTE_CU_ADDR_10", &Destination::addr10},
    {"CTE_CU_ADDR_11", &Destination::addr11},
    {"CTE_CU_ADDR_12", &Destination::addr12},
    {"CTE_CU_MAP_X", &Destination::mapX},
    {"CTE_CU_MAP_Y", &Destination::mapY},
}};

} // namespace

class TstIntakeAddressPanel : public QObject
{
    Q_OBJECT

private slots:
    // Each part of a destination shown lands in its own field and reads back from it alone; the other
    // parts stay as they were.
    void destinationPartsKeepTheirFields_data()
    {
        QTest::addColumn<int>("part");
        for (int i = 0; i < int(kParts.size()); ++i)
            QTest::newRow(kParts.at(i).field) << i;
    }
    void destinationPartsKeepTheirFields()
    {
        QFETCH(int, part);
        AddressRig r;
        Destination d;
        for (const Part &p : kParts)
            d.*p.member = QStringLiteral("앞");
        d.fullAddress = QStringLiteral("서울특별시 강남구 역삼동 123");
        r.panel->setDestination(d);

        Destination changed = d;
        changed.*kParts.at(part).member = QStringLiteral("뒤");
        r.panel->setDestination(changed);
        for (int i = 0; i < int(kParts.size()); ++i)
            QCOMPARE(r.field(QLatin1String(kParts.at(i).field))->text(),
                     i == part ? QStringLiteral("뒤") : QStringLiteral("앞"));
        QCOMPARE(r.panel->destination(), changed);
        QCOMPARE(r.field(QStringLiteral("CTE_ADDR1"))->toolTip(), d.fullAddress);
        QCOMPARE(r.feeRequests, 0); // showing a destination asks for nothing
    }

    // A field whose part did not change is not written again: the caret the user left in the detail stays.
    void unchangedDetailKeepsItsCaret()
    {
        AddressRig r;
        Destination d;
        d.detail = QStringLiteral("301호 앞");
        r.panel->setDestination(d);
        QLineEdit *detail = r.field(QStringLiteral("CM_ADDR_DETAIL"));
        detail->setCursorPosition(2);
        d.name = QStringLiteral("한빛빌딩");
        r.panel->setDestination(d);
        QCOMPARE(detail->cursorPosition(), 2);
        r.panel->takeDetailCaret(false);
        QCOMPARE(detail->cursorPosition(), int(d.detail.size()));
    }

    // A destination taken asks the page for its fee, and so does a detail typed; a destination cleared by
    // the user clears the distance shown beside it.
    void addressFeeAndDistanceFollowTheDestination()
    {
        AddressRig r;
        TMSG_ADDR a;
        a.ADDR_4 = QStringLiteral("역삼동 123");
        a.ADDR_10 = QStringLiteral("한빛빌딩");
        a.ADDR_LAT_X = QStringLiteral("127.0276");
        a.ADDR_LAT_Y = QStringLiteral("37.4979");
        r.panel->proc_Set_Addr_Data(a);
        QCOMPARE(r.feeRequests, 1);
        QCOMPARE(r.panel->destination().name, QStringLiteral("한빛빌딩"));
        QCOMPARE(r.panel->destination().mapX, QStringLiteral("127.0276"));
        QCOMPARE(r.panel->currentAddressRecord().ADDR_LAT_Y.str(), QStringLiteral("37.4979"));
        QCOMPARE(r.distanceCleared, 0);

        QLineEdit *detail = r.field(QStringLiteral("CM_ADDR_DETAIL"));
        QTest::keyClicks(detail, QStringLiteral("301"));
        QTest::keyClick(detail, Qt::Key_Return);
        QCOMPARE(r.feeRequests, 2);

        r.panel->clearPageAddress();
        QCOMPARE(r.distanceCleared, 1);
        const Destination cleared = r.panel->destination();
        QVERIFY(cleared.name.isEmpty());
        QVERIFY(cleared.mapX.isEmpty());
        QVERIFY(cleared.detail.isEmpty());
        QCOMPARE(r.feeRequests, 2);
    }

    // A takeout keeps the address shown and the parts the order still names (province, district, the
    // record's further parts); the name, lot and road addresses, detail, position and full address go.
    void takeoutKeepsOnlyTheShownAddress()
    {
        AddressRig r;
        Destination d;
        for (const Part &p : kParts)
            d.*p.member = QString::fromLatin1(p.field);
        d.fullAddress = QStringLiteral("서울특별시 강남구 역삼동 123");
        r.panel->setDestination(d);
        r.panel->clearForTakeout();
        Destination kept = d;
        for (QString *f :
             {&kept.name, &kept.lotAddress, &kept.roadAddress, &kept.detail, &kept.mapX, &kept.mapY, &kept.fullAddress})
            f->clear();
        QCOMPARE(r.panel->destination(), kept);
        QCOMPARE(r.distanceCleared, 0);
        QCOMPARE(r.feeRequests, 0);
    }
};

QTEST_MAIN(TstIntakeAddressPanel)
#include "tst_intakeaddresspanel.moc"
