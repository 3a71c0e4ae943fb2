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

QString digits(QString text);

// The live orders the server holds for a caller's phone.
int ordersOfPhone(kv::test::ServerFixture &fx, const QString &phone);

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
int lostIntakeOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add);

// The courier window: a start and a destination from the address search, a caller's phone, and "접수".
int lostCourierOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add);

} // namespace kv::road
