#pragma once
// A new order whose reply is lost after the server took it, on the delivery intake page and in the courier
// window: "접수" sends the order once, the user is told that its outcome is unknown, the caller's orders
// are read again, and everything typed stays. The reading itself is lost here too, so the next "접수" only
// reads the caller's orders again and sends no order. The server holds the order once.

#include "road_checks.h"

#include "channel/outcome.h"
#include "courier/frm_accept_quick.h"
#include "foundation/system/messages.h"
#include "intake/customer/customerlookup.h"
#include "intake/page/frm_accept.h"

#include <QTest>

#include <functional>
#include <type_traits>

namespace kv::road {

namespace lostintake {

using Check = std::function<void(const QString &, bool, const QString &)>;

inline const QString kOrderProc = QStringLiteral("CS01_05_V12");
inline const QString kGoodsLineProc = QStringLiteral("CS01_06_V05");
inline const QString kConfirmProc = QStringLiteral("CS01_19_V01");

// The detail-address box of either intake page: the delivery page keeps it in its address section.
inline QLineEdit *detailAddressBox(TFRM_ACCEPT *page)
{
    return page->addresses()->CM_ADDR_DETAIL;
}
inline QLineEdit *detailAddressBox(TFRM_ACCEPT_QUICK *page)
{
    return page->CM_ADDR_DETAIL;
}

inline QString digits(QString text)
{
    text.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return text;
}

// The live orders the server holds for a caller's phone.
inline int ordersOfPhone(kv::test::ServerFixture &fx, const QString &phone)
{
    int n = 0;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder *o : gen.live(QString()))
            n += digits(o->tel) == digits(phone) ? 1 : 0;
    });
    return n;
}

struct Counts
{
    qsizetype orders = 0, lookups = 0, goods = 0, confirms = 0;
    static Counts of(kv::test::ServerFixture &fx)
    {
        return {fx->requests(kOrderProc).size(), fx->requests(kv::intake::kCustomerLookupProc).size(),
                fx->requests(kGoodsLineProc).size(), fx->requests(kConfirmProc).size()};
    }
};

// "접수" pressed with the order's reply and the reading of the caller's orders both lost, then pressed
// again; what the server received and what the user saw, checked for the page named `where`.
template <class Page>
void pressTwiceWithTheReplyLost(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, Page *page,
                                const QString &phone, const QString &where, const Check &add)
{
    const int before = ordersOfPhone(fx, phone);
    const Counts start = Counts::of(fx);
    const QString detail = detailAddressBox(page)->text();
    fx->scriptFault(kOrderProc, kvts::Fault::appliedThenDrop());
    fx->scriptFault(kv::intake::kCustomerLookupProc, kvts::Fault::dropBeforeReply());
    const int firstBox = boxes.shownCount();
    // The outcome is unknown; the intake page also tells that its reading of the caller's orders failed.
    constexpr bool readingTold = std::is_same_v<Page, TFRM_ACCEPT>;
    const QStringList expected =
        readingTold ? QStringList{kv::unknownOutcomeText(), LAN_NET_FAIL} : QStringList{kv::unknownOutcomeText()};
    boxes.ok();
    if (readingTold)
        boxes.ok();
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    const Counts first = Counts::of(fx);
    const QStringList told = boxes.texts().mid(firstBox);
    add(where + QStringLiteral(
                    ": \"접수\" whose reply is lost sends the order once, tells the outcome unknown and "
                    "reads the caller's orders again (told failed when that reading is lost), keeping the input"),
        first.orders == start.orders + 1 && first.goods == start.goods && first.confirms == start.confirms &&
            first.lookups == start.lookups + 1 && told == expected && page->isVisible() &&
            detailAddressBox(page)->text() == detail && !detail.isEmpty(),
        QStringLiteral("order requests %1, goods lines %2, confirmations %3, readings %4; boxes [%5]; page %6, "
                       "detail \"%7\"")
            .arg(first.orders - start.orders)
            .arg(first.goods - start.goods)
            .arg(first.confirms - start.confirms)
            .arg(first.lookups - start.lookups)
            .arg(told.join(QStringLiteral(" / ")),
                 page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                 detailAddressBox(page)->text()));

    // The reading was lost: the next press reads the caller's orders and sends nothing.
    const int secondBox = boxes.shownCount();
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    const Counts second = Counts::of(fx);
    const int held = ordersOfPhone(fx, phone);
    add(where + QStringLiteral(": the next \"접수\" reads the caller's orders first and sends no second order; the "
                               "server holds the order once"),
        second.orders == first.orders && second.lookups == first.lookups + 1 && boxes.shownCount() == secondBox &&
            page->isVisible() && held == before + 1,
        QStringLiteral("order requests %1, readings %2, boxes %3; orders of the phone on the server %4 (before %5)")
            .arg(second.orders - first.orders)
            .arg(second.lookups - first.lookups)
            .arg(boxes.shownCount() - secondBox)
            .arg(held)
            .arg(before));
}

} // namespace lostintake

// The delivery intake page: a member's phone, a goods line of the member's history, and "접수".
inline int lostIntakeOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                               const lostintake::Check &add)
{
    const int firstBox = boxes.shownCount();
    roadrun::openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(QStringLiteral("intake: \"접수\" opens an intake page for the lost-reply road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    roadui::typeInto(page->customer()->CTE_CU_TEL, kvts::intake::demoMemberPhone);
    QTest::keyClick(page->customer()->CTE_CU_TEL, Qt::Key_Return);
    roadui::clickTab(page->cxPageControl1, 2);
    QTableView *history = page->customer()->CTV_CUST_GOODS;
    const QModelIndex name = history->model()->index(0, 3);
    if (name.isValid())
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
    // The save asks whether to go on while the chosen delivery group is not operating.
    const QString type = page->conditions()->CCB_O8->currentData().toString();
    const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type)
            grp = &g;
    if (grp && page->conditions()->CCB_LOCK_TIME->currentData().toString() != QLatin1String("-1") &&
        (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
        boxes.yes(); // the second press reads and asks nothing
    lostintake::pressTwiceWithTheReplyLost(fx, boxes, page, kvts::intake::demoMemberPhone, QStringLiteral("intake"),
                                           add);
    roadui::closePageAsUser(page, boxes);
    return boxes.shownCount() - firstBox;
}

// The courier window: a start and a destination from the address search, a caller's phone, and "접수".
inline int lostCourierOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                                const lostintake::Check &add)
{
    const int firstBox = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.courier(); // "접수창을 선택하세요."
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    TFRM_ACCEPT_QUICK *w = nullptr;
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible() && !w)
            w = q;
    if (!w) {
        add(QStringLiteral("courier: \"접수\" opens a courier window for the lost-reply road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                      w->cxPageControl1->tabBar()->tabRect(3).center());
    QCoreApplication::processEvents();
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모컨벤션센터"), 1);
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모파이낸스타워"), 2);
    const QString phone = QStringLiteral("010-7777-4321");
    roadui::typeInto(w->CTE_CU_TEL, phone);
    roadui::typeInto(w->CM_ADDR_DETAIL, QStringLiteral("3층 안내데스크"));
    lostintake::pressTwiceWithTheReplyLost(fx, boxes, w, phone, QStringLiteral("courier"), add);
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
