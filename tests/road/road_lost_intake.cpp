/*
 * Holds the server-side lookups that the lost-order checks compare with, and the two roads that
 * prepare a page for them. Each road opens its page from the top bar, fills in what an order needs
 * and hands the page to the shared template lostReplyBecomesTheOrder, which scripts the fault,
 * presses the buttons and records the checks. The lookups read the fixture's own data, so they
 * tell what the server holds whatever the page shows.
 */
#include "road_lost_intake.h"

#include "namedcontrol.h"
#include "procs_intake_save.h"

namespace kv::road {

namespace lostintake {

// Drops hyphens and spaces and nothing else: "010-7777-4321" becomes "01077774321". Both sides of
// a phone comparison pass through it, so the way a number is written does not matter.
QString digits(QString text)
{
    text.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return text;
}

// Called before and after the press; the template removes the earlier numbers from the later list,
// and what remains is the order just made.
QStringList orderNumbersOfPhone(kv::test::ServerFixture &fx, const QString &phone)
{
    QStringList found;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder *o : gen.live(QString()))
            if (digits(o->tel) == digits(phone))
                found << o->ordNo;
    });
    return found;
}

// Column 0 of a goods line is its order number. An empty ordNo counts nothing; without that test
// it would match rows whose first column is empty or absent.
int goodsLinesOf(kv::test::ServerFixture &fx, const QString &ordNo)
{
    int n = 0;
    for (const QStringList &row : fx->data().rows(kvts::intakesave::kGoodsLines))
        n += !ordNo.isEmpty() && row.value(0) == ordNo ? 1 : 0;
    return n;
}

// Compares whole rows, so a confirmation is found as a row holding the order number and no other
// column.
bool confirmedOnServer(kv::test::ServerFixture &fx, const QString &ordNo)
{
    return !ordNo.isEmpty() && fx->data().rows(kvts::intakesave::kConfirmed).contains(QStringList{ordNo});
}

// Counts by the same match as orderNumbersOfPhone, without collecting the numbers.
int ordersOfPhone(kv::test::ServerFixture &fx, const QString &phone)
{
    int n = 0;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder *o : gen.live(QString()))
            n += digits(o->tel) == digits(phone) ? 1 : 0;
    });
    return n;
}

} // namespace lostintake

int lostIntakeOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add)
{
    const int firstBox = boxes.shownCount();
    roadrun::openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(QStringLiteral("intake: \"접수\" opens an intake page for the lost-reply road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    roadui::clickTab(page->cxPageControl1, 2);
    QTableView *history = kv::test::namedControl<QTableView>(page, "CTV_CUST_GOODS");
    // Row 0 is the first line of the member's history, there once the phone lookup has filled it.
    // With an empty history the index is invalid and no click is made.
    const QModelIndex name = history->model()->index(0, 3);
    if (name.isValid())
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
    // The save asks whether to go on while the chosen delivery group is not operating.
    const QString type = kv::test::namedControl<QComboBox>(page, "CCB_O8")->currentData().toString();
    // Falls back to the first group when no type matches, and stays null when there are no groups;
    // of several matches the last one counts.
    const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type)
            grp = &g;
    // The extra yes is queued just when the question is due: a lock time other than "-1" and a
    // group with status "0" or without MNG_YN. Queued needlessly, it would stand ahead of the ok
    // meant for the unknown outcome.
    if (grp &&
        kv::test::namedControl<QComboBox>(page, "CCB_LOCK_TIME")->currentData().toString() != QLatin1String("-1") &&
        (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
        boxes.yes(); // "접수" asks first whether to go on
    lostintake::lostReplyBecomesTheOrder(fx, boxes, page, kvts::intake::demoMemberPhone, QStringLiteral("intake"), add);
    roadui::closePageAsUser(page, boxes);
    return boxes.shownCount() - firstBox;
}

int lostCourierOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add)
{
    const int firstBox = boxes.shownCount();
    TFRM_ACCEPT_QUICK *w = roadrun::openCourierFromTopBar(boxes);
    if (!w) {
        add(QStringLiteral("courier: \"접수\" opens a courier window for the lost-reply road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                      w->cxPageControl1->tabBar()->tabRect(3).center());
    // Lets the events left by the tab click run before the address picks use the page.
    QCoreApplication::processEvents();
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모컨벤션센터"), 1);
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모파이낸스타워"), 2);
    const QString phone = QStringLiteral("010-7777-4321");
    roadui::typeInto(w->CTE_CU_TEL, phone);
    roadui::typeInto(w->CM_ADDR_DETAIL, QStringLiteral("3층 안내데스크"));
    // With the courier window as Page the template does not require goods lines, just the single
    // order and its confirmation.
    lostintake::lostReplyBecomesTheOrder(fx, boxes, w, phone, QStringLiteral("courier"), add);
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
