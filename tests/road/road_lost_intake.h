#pragma once
// A new order whose reply is lost after the server took it, on the delivery intake page and in the courier
// window: "접수" sends the order once and nothing after it, the caller's orders are read again, and the page
// becomes the modify page of the one order the server holds, told in one box that waits with what was not
// saved. "수정" there completes it: the server holds one order, with its goods, confirmed.

#include "namedcontrol.h"
#include "road_checks.h"

#include "channel/outcome.h"
#include "courier/frm_accept_quick.h"
#include "foundation/system/messages.h"
#include "intake/customer/customerlookup.h"
#include "intake/page/frm_accept.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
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
    return kv::test::namedControl<QLineEdit>(page, "CM_ADDR_DETAIL");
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

// The modify page each window becomes, and its "수정".
inline TFRM_ACCEPT *modifyPageOf(TFRM_ACCEPT *)
{
    return FRM_MOD_LIST[0];
}
inline TFRM_ACCEPT_QUICK *modifyPageOf(TFRM_ACCEPT_QUICK *)
{
    return FRM_MOD_QUICK[1];
}
inline QPushButton *modifyButton(TFRM_ACCEPT *page)
{
    auto *group = page->findChild<QGroupBox *>(page->statusActions()->shownStatusGroup());
    return group ? group->findChild<QPushButton *>() : nullptr;
}
inline QPushButton *modifyButton(TFRM_ACCEPT_QUICK *w)
{
    return w->shownGroupButton(QStringLiteral("수정"));
}

// The order numbers the server holds for a caller's phone (live orders).
QStringList orderNumbersOfPhone(kv::test::ServerFixture &fx, const QString &phone);
// The goods lines the server holds for an order, and whether it holds the order's confirmation.
int goodsLinesOf(kv::test::ServerFixture &fx, const QString &ordNo);
bool confirmedOnServer(kv::test::ServerFixture &fx, const QString &ordNo);

// "접수" pressed with the order's reply lost after the server stored it, the box answered, then "수정" on
// the modify page the window became; what the server received and holds and what the user saw, checked for
// the page named `where`.
template <class Page>
void lostReplyBecomesTheOrder(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, Page *page,
                              const QString &phone, const QString &where, const Check &add)
{
    constexpr bool withGoods = std::is_same_v<Page, TFRM_ACCEPT>;
    const QStringList before = orderNumbersOfPhone(fx, phone);
    const Counts start = Counts::of(fx);
    fx->scriptFault(kOrderProc, kvts::Fault::appliedThenDrop());
    const int firstBox = boxes.shownCount();
    boxes.ok(); // the unknown outcome and what the reading found
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    auto *mod = modifyPageOf(page);
    const bool opened =
        mod && QTest::qWaitFor([&] { return mod->isVisible() && !mod->CTE_ORD_NO->text().isEmpty(); }, 5000);
    QStringList made = orderNumbersOfPhone(fx, phone);
    for (const QString &n : before)
        made.removeOne(n);
    const QString ordNo = made.value(0);
    const Counts first = Counts::of(fx);
    const QStringList told = boxes.texts().mid(firstBox);
    const QString unknownLine = kv::unknownOutcomeText().section(QLatin1Char('\n'), 0, 0);
    add(where + QStringLiteral(": \"접수\" whose reply is lost sends the order once and nothing after it, reads the "
                               "caller's orders, and becomes the modify page of the one order the server holds, "
                               "told in one box that waits"),
        first.orders == start.orders + 1 && first.goods == start.goods && first.confirms == start.confirms &&
            first.lookups > start.lookups && made.size() == 1 && told.filter(unknownLine).size() == 1 &&
            told.filter(unknownLine).first().contains(ordNo) && page->isHidden() && opened &&
            mod->CTE_ORD_NO->text() == ordNo,
        QStringLiteral("order requests %1, goods lines %2, confirmations %3, readings %4; new orders on the server "
                       "[%5]; boxes [%6]; page %7; modify page %8 \"%9\"")
            .arg(first.orders - start.orders)
            .arg(first.goods - start.goods)
            .arg(first.confirms - start.confirms)
            .arg(first.lookups - start.lookups)
            .arg(made.join(QLatin1Char(',')), told.join(QStringLiteral(" / ")),
                 page->isHidden() ? QStringLiteral("closed") : QStringLiteral("open"),
                 opened ? QStringLiteral("open") : QStringLiteral("not open"),
                 mod ? mod->CTE_ORD_NO->text() : QString()));

    // "수정" completes the order the server holds.
    QPushButton *save = opened ? modifyButton(mod) : nullptr;
    const int secondBox = boxes.shownCount();
    if (save) {
        roadui::waitPageClickHold(); // the new page closed a moment ago
        boxes.ok();                  // "수정했습니다."
        QTest::mouseClick(save, Qt::LeftButton);
    }
    const Counts second = Counts::of(fx);
    const QStringList after = orderNumbersOfPhone(fx, phone);
    const int lines = goodsLinesOf(fx, ordNo);
    add(where + QStringLiteral(": \"수정\" on that page completes the order: the server holds it once, ") +
            (withGoods ? QStringLiteral("with its goods, ") : QString()) + QStringLiteral("confirmed"),
        save && second.orders == first.orders && after.size() == before.size() + 1 && after.contains(ordNo) &&
            (!withGoods || lines > 0) && confirmedOnServer(fx, ordNo) && !mod->isVisible(),
        QStringLiteral("order requests %1, orders of the phone %2 (before %3), goods lines of %4: %5, confirmed %6; "
                       "boxes [%7]; modify page %8")
            .arg(second.orders - first.orders)
            .arg(after.size())
            .arg(before.size())
            .arg(ordNo)
            .arg(lines)
            .arg(confirmedOnServer(fx, ordNo) ? QStringLiteral("yes") : QStringLiteral("no"),
                 boxes.texts().mid(secondBox).join(QStringLiteral(" / ")),
                 mod && mod->isVisible() ? QStringLiteral("open") : QStringLiteral("closed")));
}

} // namespace lostintake

// The delivery intake page: a member's phone, a goods line of the member's history, and "접수".
int lostIntakeOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add);

// The courier window: a start and a destination from the address search, a caller's phone, and "접수".
int lostCourierOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostintake::Check &add);

} // namespace kv::road
