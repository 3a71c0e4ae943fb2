/*
 * Loses replies at three later points of the intake and courier pages: the customer's save, one
 * goods line of an order, and the reading of recent places. Each part notes request counts and the
 * box count, scripts its faults, queues the answers, presses a button and compares the differences
 * with what the page and the server hold. lostMoreRoad runs the first two on one intake page,
 * customer first, since the order ends with that page replaced by its modify page.
 * lostPlacesReadRoad needs a successful lookup first, to have places that could be lost.
 */
#include "road_lost_more.h"

#include "channel/outcome.h"
#include "courier/frm_accept_quick.h"
#include "courier/quickcustomer.h"
#include "foundation/system/messages.h"
#include "intake/customer/customerlookup.h"
#include "intake/goods/ordergoods.h"
#include "intake/page/frm_accept.h"
#include "intake/save/orderdetail.h"
#include "namedcontrol.h"
#include "procs_intake_save.h"

#include <QTabWidget>
#include <QTest>

#include <functional>

namespace kv::road {

namespace lostmore {

// Brings to the front every tab that holds w, as a user clicks them.
inline void showTabsOf(QWidget *w)
{
    // Collected from the widget outward but prepended, so the outermost tab is clicked first; an
    // inner tab bar cannot be clicked while its own page is behind another.
    QList<QPair<QTabWidget *, QWidget *>> tabs;
    // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the
    // grandparent of a page. The indexOf test makes sure p is itself one of the pages; the walk
    // ends at the top-level window.
    for (QWidget *p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()); t && t->indexOf(p) >= 0)
            tabs.prepend({t, p});
    for (const auto &[t, page] : tabs)
        roadui::clickTab(t, page);
}

// The name the server holds for a phone's customer record; empty when it holds none.
inline QString heldName(kv::test::ServerFixture &fx, const QString &phone)
{
    // Customers are found by phone in column 0, and column 4 is the name. A missing record and an
    // empty name give the same result, which is enough here because the expected name is not
    // empty.
    const std::optional<QStringList> row = fx->data().findRow(kvts::intake::tCustomers, 0, phone);
    return row ? row->value(4) : QString();
}

// The customer tab's "저장" with its reply and the reading after it both lost, then pressed again.
inline void lostCustomerSave(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, TFRM_ACCEPT *page,
                             const QString &phone, const Check &add)
{
    // The name is typed here and looked for on the server afterwards, which shows that the save
    // was applied although its reply never came.
    const QString name = QStringLiteral("로드단골");
    showTabsOf(kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME"));
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME"), name);
    const qsizetype saves = fx->requests(kv::intake::kCustomerSaveProc).size();
    const qsizetype lookups = fx->requests(kv::intake::kCustomerLookupProc).size();
    fx->scriptFault(kv::intake::kCustomerSaveProc, kvts::Fault::appliedThenDrop());
    // Lost once, so the reading after this save fails while the one of the next press gets
    // through.
    fx->scriptFault(kv::intake::kCustomerLookupProc, kvts::Fault::dropBeforeReply());
    const int firstBox = boxes.shownCount();
    // Two boxes come from one press, the failed reading first and the unknown outcome second; the
    // check compares the texts in that order.
    boxes.ok().ok(); // the reading failed; the outcome is unknown
    // The button's tabs are brought forward separately, as it need not share a tab with the name
    // box.
    showTabsOf(kv::test::namedControl<QPushButton>(page, "cxButton19"));
    QTest::mouseClick(kv::test::namedControl<QPushButton>(page, "cxButton19"), Qt::LeftButton);
    const QStringList told = boxes.texts().mid(firstBox);
    const qsizetype savesAfter = fx->requests(kv::intake::kCustomerSaveProc).size();
    const qsizetype lookupsAfter = fx->requests(kv::intake::kCustomerLookupProc).size();
    // Sent once and held by the server, yet unknown to the user: the request count, the exact list
    // of boxes and the stored name are checked together, so a silent resend or a third box fails.
    add(QStringLiteral("intake: the customer's \"저장\" whose reply is lost sends the record once, reads the "
                       "customer again and tells the outcome unknown (and that the reading failed)"),
        savesAfter == saves + 1 && lookupsAfter == lookups + 1 &&
            told == QStringList{LAN_NET_FAIL, kv::unknownOutcomeText()} && heldName(fx, phone) == name,
        QStringLiteral("saves %1, readings %2; boxes [%3]; the server holds \"%4\"")
            .arg(savesAfter - saves)
            .arg(lookupsAfter - lookups)
            .arg(told.join(QStringLiteral(" / ")), heldName(fx, phone)));

    // The reading was lost: the next press reads the record and sends nothing.
    kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME")->clear();
    // The name box was emptied just before, so a name found there after the press has come from
    // the reading and not from the earlier typing. No answer is queued, as this press must show no
    // box.
    const int secondBox = boxes.shownCount();
    QTest::mouseClick(kv::test::namedControl<QPushButton>(page, "cxButton19"), Qt::LeftButton);
    const qsizetype savesThen = fx->requests(kv::intake::kCustomerSaveProc).size();
    const qsizetype lookupsThen = fx->requests(kv::intake::kCustomerLookupProc).size();
    // Measured from the counts after the first press: no further save, one more reading. A save
    // sent here would have carried the emptied name over the stored one.
    add(QStringLiteral("intake: the next \"저장\" reads the customer first and sends nothing; the page shows the "
                       "name the server holds"),
        savesThen == savesAfter && lookupsThen == lookupsAfter + 1 && boxes.shownCount() == secondBox &&
            kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME")->text() == name,
        QStringLiteral("saves %1, readings %2, boxes %3; the page shows \"%4\"")
            .arg(savesThen - savesAfter)
            .arg(lookupsThen - lookupsAfter)
            .arg(boxes.shownCount() - secondBox)
            .arg(kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME")->text()));
}

// "접수" with one goods line whose reply is lost after the server stored it.
inline void lostGoodsLine(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, TFRM_ACCEPT *page,
                          const Check &add)
{
    roadui::clickTab(page->cxPageControl1, 2);
    QTableView *history = kv::test::namedControl<QTableView>(page, "CTV_CUST_GOODS");
    // Column 3 of the first history row is the cell a user clicks to put those goods in the
    // basket; an empty history gives an invalid index and no click.
    const QModelIndex goodsName = history->model()->index(0, 3);
    if (goodsName.isValid())
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(goodsName).center());
    // Taken before the press, while the page still has its basket. The check wants exactly 1, so a
    // click that added nothing, or a basket already filled, fails there instead of passing for a
    // lost line.
    const int lines = int(page->goods()->basket().lines().size());
    // The save asks whether to go on while the chosen delivery group is not operating.
    const QString type = kv::test::namedControl<QComboBox>(page, "CCB_O8")->currentData().toString();
    // Starts from the first group as a fallback and is replaced by the group whose type the page
    // has chosen; null when the list is empty, which the test below allows for.
    const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type)
            grp = &g;
    const int firstBox = boxes.shownCount();
    // Remembers whether the question box is expected, so that it can be left out of the texts
    // compared later.
    int questions = 0;
    if (grp &&
        kv::test::namedControl<QComboBox>(page, "CCB_LOCK_TIME")->currentData().toString() != QLatin1String("-1") &&
        (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN)) {
        // Queued before the two oks below, because the question comes before anything is sent.
        boxes.yes();
        questions = 1;
    }
    const qsizetype goods = fx->requests(kv::intake::kGoodsLineProc).size();
    const qsizetype details = fx->requests(kv::intake::kOrderDetailProc).size();
    const qsizetype confirms = fx->requests(kv::intake::kOrderConfirmProc).size();
    // Just the goods line loses its reply; the order before it and the confirmation after it are
    // answered as usual. That sets this case apart from a lost order, where nothing is sent after
    // the order.
    fx->scriptFault(kv::intake::kGoodsLineProc, kvts::Fault::appliedThenDrop());
    boxes.ok().ok(); // the line of unknown outcome; the outcome unknown with the order the page became
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    // The order was made and its number is known: the page becomes its modify page, in front.
    TFRM_ACCEPT *mod = FRM_MOD_LIST[0];
    // The modify page counts as open once it is visible and shows an order number, waited for up
    // to 5 seconds; a null page gives false at once.
    const bool opened =
        mod && QTest::qWaitFor([&] { return mod->isVisible() && !mod->CTE_ORD_NO->text().isEmpty(); }, 5000);
    // Stays empty when the page did not open, and the check then fails on the empty number.
    const QString ordNo = opened ? mod->CTE_ORD_NO->text() : QString();
    // Skips the question box if there was one: with 4 boxes shown before and one question, the
    // texts start at index 5.
    const QStringList told = boxes.texts().mid(firstBox + questions);
    // Counts the stored lines whose column 0 is this order's number: 0 would mean the line was
    // never applied, 2 that it was sent and stored again.
    const qsizetype held = fx->data().findRows(kvts::intakesave::kGoodsLines, 0, ordNo).size();
    const qsizetype goodsAfter = fx->requests(kv::intake::kGoodsLineProc).size();
    const qsizetype detailsAfter = fx->requests(kv::intake::kOrderDetailProc).size();
    const qsizetype confirmsAfter = fx->requests(kv::intake::kOrderConfirmProc).size();
    // Goods lines and confirmations must rise by exactly one, but readings of the order by at
    // least one, as more than one reading is allowed. Of the two boxes the first names the order
    // and the line's unknown outcome, the second begins with the general unknown text and names
    // the order too.
    add(QStringLiteral("intake: \"접수\" whose goods line's reply is lost takes the order, sends the line once, "
                       "tells the line's outcome unknown and becomes the order's modify page; the server holds the "
                       "line once"),
        lines == 1 && !ordNo.isEmpty() && page->isHidden() && goodsAfter == goods + 1 && held == 1 &&
            confirmsAfter == confirms + 1 && detailsAfter >= details + 1 && told.size() == 2 &&
            told.value(0).contains(ordNo) && told.value(0).contains(QStringLiteral("처리 결과를 알 수 없는")) &&
            told.value(1).startsWith(kv::unknownOutcomeText()) && told.value(1).contains(ordNo),
        QStringLiteral("basket lines %1; page %2, modify page \"%3\"; goods lines sent %4, held %5; confirmations "
                       "%6; readings of the order %7; boxes [%8]")
            .arg(lines)
            .arg(page->isHidden() ? QStringLiteral("closed") : QStringLiteral("open"), ordNo)
            .arg(goodsAfter - goods)
            .arg(held)
            .arg(confirmsAfter - confirms)
            .arg(detailsAfter - details)
            .arg(told.join(QStringLiteral(" / "))));
    // Closes the modify page; the intake page it came from is left to the caller.
    roadui::closePageAsUser(mod, boxes);
}

} // namespace lostmore

// The delivery intake page with the demo member's phone: the customer's record saved with its reply lost,
// then an order whose goods line's reply is lost.
int lostMoreRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostmore::Check &add)
{
    const int firstBox = boxes.shownCount();
    roadrun::openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(QStringLiteral("intake: \"접수\" opens an intake page for the lost-reply road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    // Return starts the member lookup, which both parts need: the customer's record for the save,
    // and the history from which the goods line is picked.
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    // Must run before the goods part, which hides this page on success. It also leaves the lookup
    // answering again, since its scripted loss is used up by its own first press.
    lostmore::lostCustomerSave(fx, boxes, page, kvts::intake::demoMemberPhone, add);
    lostmore::lostGoodsLine(fx, boxes, page, add);
    roadui::closePageAsUser(page, boxes);
    return boxes.shownCount() - firstBox;
}

// The courier window: the demo courier customer looked up (the recent places shown), then looked up again
// with the reading of the places lost.
int lostPlacesReadRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostmore::Check &add)
{
    const int firstBox = boxes.shownCount();
    TFRM_ACCEPT_QUICK *w = roadrun::openCourierFromTopBar(boxes);
    if (!w) {
        add(QStringLiteral("courier: \"접수\" opens a courier window for the lost-places road"), false, {});
        return boxes.shownCount() - firstBox;
    }
    // Reads the first column of the model behind the list, in row order, so two calls can be
    // compared directly for places lost, added or moved.
    const auto shownPlaces = [w] {
        QStringList out;
        for (int r = 0; r < w->cuAddrModel->rowCount(); ++r)
            out << w->cuAddrModel->index(r, 0).data().toString();
        return out;
    };
    roadui::typeInto(w->CTE_CU_TEL, kvts::quick::demoQuickPhone);
    QTest::keyClick(w->CTE_CU_TEL, Qt::Key_Return);
    // Taken after a lookup that got its reply; this is the list that must survive the failed one.
    const QStringList before = shownPlaces();
    // The baseline and the fault come after the first lookup. Scripted earlier, the fault would
    // hit that lookup and there would be no places to keep.
    const qsizetype reads = fx->requests(kv::courier::kAddrHistoryProc).size();
    fx->scriptFault(kv::courier::kAddrHistoryProc, kvts::Fault::dropBeforeReply());
    const int asked = boxes.shownCount();
    boxes.ok(); // the read failed
    // The second lookup uses the button beside the phone box instead of Return, with the same
    // phone still typed in.
    QTest::mouseClick(w->CBT_CU_TEL, Qt::LeftButton);
    const QStringList told = boxes.texts().mid(asked);
    const QStringList after = shownPlaces();
    const qsizetype readsAfter = fx->requests(kv::courier::kAddrHistoryProc).size();
    // The demand for 3 places beforehand matters: without it, two empty lists would be equal and
    // the check would pass with nothing kept. One reading and one box also rule out a silent
    // retry.
    add(QStringLiteral("courier: a lookup whose reading of the customer's recent places is lost tells the read "
                       "failure and keeps the places shown"),
        before.size() == 3 && readsAfter == reads + 1 && told == QStringList{LAN_NET_FAIL} && after == before,
        QStringLiteral("places before [%1], after [%2]; readings %3; boxes [%4]")
            .arg(before.join(QStringLiteral(", ")), after.join(QStringLiteral(", ")))
            .arg(readsAfter - reads)
            .arg(told.join(QStringLiteral(" / "))));
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
