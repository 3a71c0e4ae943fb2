/*
 * Takes one same-day order through three stages, each reported with one add: taken at the intake,
 * reopened from the same-day tab, and changed with a line deleted. Each stage sets a mark in the
 * server journal, acts through clicks and typing, and then compares the requests sent since that
 * mark with what the pages show and, for taking and changing, what the server holds. The order
 * number read after the first stage ties the stages together. A later stage needs the order or
 * page the earlier one left, so the road returns early when that is missing.
 */
#include "road_samedayintake.h"
#include "namedcontrol.h"

namespace kv::road {

// The value counts of requests, as "n,n,..." for a report.
QString countsOf(const QList<QStringList> &sent)
{
    // Two goods requests of 27 values give "27,27"; no request gives an empty text, which the
    // report shows as nothing between its commas.
    QStringList out;
    for (const QStringList &v : sent)
        out << QString::number(v.size());
    return out.join(QLatin1Char(','));
}

// Whether every request carried `values` values.
bool allOfSize(const QList<QStringList> &sent, qsizetype values)
{
    // True for an empty list as well, so the checks below pair it with a test of the list's size.
    return std::all_of(sent.cbegin(), sent.cend(), [values](const QStringList &v) { return v.size() == values; });
}

int sameDayIntakeRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using roadjournal::allSentSince;
    // The answerer may have shown boxes on earlier roads; the returns hand back only the
    // difference from this count.
    const int before = boxes.shownCount();
    const QString taken = QStringLiteral("same-day store, \"접수\": the order with two goods lines and an add-on "
                                         "line goes out with the same-day procedures and the server holds it");
    // Taken before the page opens, so a request sent by the opening, the phone lookup or the save
    // falls after it.
    qsizetype mark = fx.journal().size();
    roadrun::openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(taken, false, QStringLiteral("no intake page"));
        return boxes.shownCount() - before;
    }
    // Read while the page is still open; the sent order and the one the server holds are compared
    // with this code later.
    const QString stCode = page->CTE_ST_NO->text();
    const QString stName = page->CTE_ST_NAME->text();
    const bool sameDayView = kv::test::namedControl<QWidget>(page, "pnlSameDay")->isVisible() &&
                             page->btnOrdSaveReady->text() == QStringLiteral("집화요청");
    const QString customer = QStringLiteral("김당일");
    // The phone and Enter come before the name, so the typed name is the last entry in the
    // customer fields, and the order is expected to carry it.
    typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    typeInto(kv::test::namedControl<QLineEdit>(page, "edCustName"), customer);
    TFRM_GOODS *withAddOn = addGoodsWithAddOn(page);
    TFRM_GOODS *plain = nullptr;
    // Tiles that are not visible are passed over, since a click has to land on one the user could
    // see. With no match plain stays null, the click is skipped and the check fails on it.
    for (TFRM_GOODS *t : page->menuBoard()->tiles())
        if (t->isVisible() && t->SB_NAME->text() == QStringLiteral("짜장면"))
            plain = t;
    if (plain)
        QTest::mouseClick(plain->SB_NAME, Qt::LeftButton);
    const QList<kv::intake::BasketLine> lines = page->goods()->basket().lines();
    // Adding up both lines makes their order irrelevant: 1 + 0 and 0 + 1 both pass. The size is
    // tested first because at() needs both lines to exist.
    const bool basket = lines.size() == 2 && lines.at(0).addOns.size() + lines.at(1).addOns.size() == 1;
    // The answer has to be ready before the click, as the question would come up while the click
    // is still being handled.
    answerDeliveryGroupQuestion(page, boxes);
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    // Read from the page after the save; it stays empty when no number was given, and the check
    // below refuses that.
    const QString ordNo = page->CTE_ORD_NO->text();
    const QList<QStringList> order = allSentSince(fx, mark, kvts::intakesave::kSameDaySaveProc);
    const QList<QStringList> goods = allSentSince(fx, mark, kvts::intakesave::kSameDayGoodsProc);
    const QList<QStringList> addOns = allSentSince(fx, mark, kvts::intakesave::kSameDayAddOnProc);
    // These stay at zero when the order takes the same-day path; a single request to one of them
    // fails the step.
    const qsizetype ordinary = allSentSince(fx, mark, kvts::intakesave::kSaveProc).size() +
                               allSentSince(fx, mark, kvts::intakesave::kGoodsProc).size() +
                               allSentSince(fx, mark, kvts::intakesave::kAddOnProc).size();
    const qsizetype confirmed = allSentSince(fx, mark, kvts::intakesave::kConfirmProc).size();
    // value(0) gives an empty list when no order was sent, so the position tests below fail
    // instead of reading past the end.
    const QStringList head = order.value(0);
    // Filled only when the server knows the order number. Otherwise they stay empty, and the
    // comparison with the type 1009 fails.
    QString heldType, heldStore, heldName;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo)) {
            heldType = o->ordType;
            heldStore = o->store.code;
            heldName = o->customer;
        }
    });
    // Both lambdas ask the server's tables anew on each call, so they serve twice: two lines and
    // one add-on after the save, one and one after the change.
    const auto heldLines = [&] { return fx->data().findRows(kvts::intakesave::kGoodsLines, 0, ordNo).size(); };
    const auto heldAddOns = [&] { return fx->data().findRows(kvts::intakesave::kAddOnLines, 0, ordNo).size(); };
    add(taken,
        sameDayView && stCode == kvts::reference::kSameDayStore && withAddOn && plain && basket && !page->isVisible() &&
            !ordNo.isEmpty() && order.size() == 1 && head.size() == 40 && head.value(2) == QLatin1String("1009") &&
            head.value(3) == QLatin1String("1001") && head.value(5) == stCode && head.value(8) == customer &&
            goods.size() == 2 && allOfSize(goods, 27) && addOns.size() == 1 && allOfSize(addOns, 11) && ordinary == 0 &&
            confirmed == 1 && heldType == QLatin1String("1009") && heldStore == stCode && heldName == customer &&
            heldLines() == 2 && heldAddOns() == 1,
        QStringLiteral("store %1 \"%2\", same-day view %3; tiles %4/%5, basket %6; order \"%7\", page %8; sent "
                       "order [%9], goods lines %10, add-on lines %11, ordinary requests %12, confirmations %13; the "
                       "server holds type %14 at %15 for \"%16\" with %17 lines and %18 add-ons")
            .arg(stCode, stName, sameDayView ? QStringLiteral("yes") : QStringLiteral("no"),
                 withAddOn ? QStringLiteral("탕수육") : QStringLiteral("-"),
                 plain ? QStringLiteral("짜장면") : QStringLiteral("-"),
                 basket ? QStringLiteral("two lines, one add-on") : QStringLiteral("wrong"), ordNo,
                 page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
            .arg(head.join(QLatin1Char('|')), countsOf(goods), countsOf(addOns))
            .arg(ordinary)
            .arg(confirmed)
            .arg(heldType, heldStore, heldName)
            .arg(heldLines())
            .arg(heldAddOns()));
    // A page still open means the order was not taken, so there is nothing to reopen. It is
    // closed, with a "예" ready for a question on closing, to keep it out of the way of later
    // roads.
    if (page->isVisible()) {
        boxes.yes();
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
        return boxes.shownCount() - before;
    }

    // The platform grants the order a discount; the page reads its lines when it opens the order.
    fx->data().appendRow(kvts::orderhist::tDiscounts, {ordNo, QStringLiteral("앱쿠폰"), QStringLiteral("2000")});
    const QString opened = QStringLiteral("\"당일 배송 현황\": a double-click opens the order with its detail, history "
                                          "and discount lines");
    const bool switched = roadrun::setSettingsSwitch("chkSameDay", true);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA3SameDay)).center());
    QTableView *view = FRM_ORD->grdA3View;
    const roadrun::Grid grid{view->model()};
    // Looked up by the column's name, so moving columns on the board does not break the search.
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    // Searched again on each call because polls can move rows between calls; -1 means the order is
    // not listed.
    const auto rowOf = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, noCol) == ordNo)
                return r;
        return -1;
    };
    // The new order reaches the grid through the board's polling, so its row is awaited for up to
    // three polls.
    const bool listed = roadrun::waitPolls([&] { return rowOf() >= 0; }, 3);
    // The page expected to open the order. It may be null, which is why reads from it below depend
    // on open.
    TFRM_ACCEPT *mod = FRM_MOD_LIST[0];
    bool open = false;
    // Marked again after the wait, so that requests sent while polling do not count as part of the
    // opening.
    mark = fx.journal().size();
    if (listed && mod) {
        // The row is looked up once more right before the click. Scrolling comes first, since
        // visualRect of a row outside the viewport gives a point the click would not reach.
        const QModelIndex at = view->model()->index(rowOf(), noCol);
        view->scrollTo(at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        // Visibility alone is not enough: the page must also show this order's number, within five
        // seconds.
        open = QTest::qWaitFor([&] { return mod->isVisible() && mod->CTE_ORD_NO->text() == ordNo; }, 5000);
    }
    const QList<QStringList> detail = allSentSince(fx, mark, QStringLiteral("CS01_44_V01"));
    const QList<QStringList> history = allSentSince(fx, mark, QStringLiteral("CS01_36_V01"));
    const QList<QStringList> discount = allSentSince(fx, mark, QStringLiteral("CS01_15_V01"));
    const QList<kv::intake::BasketLine> loaded =
        open ? mod->goods()->basket().lines() : QList<kv::intake::BasketLine>();
    int loadedAddOns = 0;
    for (const kv::intake::BasketLine &l : loaded)
        loadedAddOns += int(l.addOns.size());
    const int histRows = open ? mod->loadedOrder()->history()->rowCount() : 0;
    const QString discountShown = open ? kv::test::namedControl<QLineEdit>(mod, "CCR_DOWN_AMT")->toolTip() : QString();
    // Each list's size is tested before constFirst, which needs an entry. Detail and history are
    // compared value for value, the discount request by its size and order number, and the hint
    // must name the discount row appended above.
    add(opened,
        switched && listed && open && detail.size() == 1 &&
            detail.constFirst() == QStringList{ordNo, USER_INFO.ID, QStringLiteral("1"), QString()} &&
            history.size() == 1 && history.constFirst() == QStringList{ordNo, USER_INFO.ID} && discount.size() == 1 &&
            discount.constFirst().size() == 3 && discount.constFirst().value(0) == ordNo && loaded.size() == 2 &&
            loadedAddOns == 1 && histRows > 0 && discountShown.contains(QStringLiteral("앱쿠폰")),
        QStringLiteral("switch %1, listed %2, page %3; sent detail [%4], history [%5], discount [%6]; the page shows "
                       "%7 lines with %8 add-ons, %9 history rows, discount hint \"%10\"")
            .arg(switched ? QStringLiteral("on") : QStringLiteral("not found"),
                 listed ? QStringLiteral("yes") : QStringLiteral("no"),
                 open ? QStringLiteral("open") : QStringLiteral("not open"), detail.value(0).join(QLatin1Char('|')),
                 history.value(0).join(QLatin1Char('|')), discount.value(0).join(QLatin1Char('|')))
            .arg(loaded.size())
            .arg(loadedAddOns)
            .arg(histRows)
            .arg(discountShown));
    if (!open)
        return boxes.shownCount() - before;

    // The plain line deleted with its "-", then "수정".
    const QString changed = QStringLiteral("the opened order: \"-\" deletes its plain line and \"수정\" sends the "
                                           "change, deletes its goods and sends the line left with its add-on");
    int plainRow = -1;
    for (int i = 0; i < loaded.size(); ++i)
        if (loaded.at(i).addOns.isEmpty())
            plainRow = i;
    QTreeView *tree = kv::test::namedControl<QTreeView>(mod, "CTL_GOODS");
    if (plainRow >= 0) {
        const QModelIndex minus = tree->model()->index(plainRow, kv::intake::PosMinus);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(minus).center());
    }
    // Counted before "수정" is pressed, so a "-" that did not remove the line shows up as 2 here and
    // not only in what is sent.
    const qsizetype left = mod->goods()->basket().lines().size();
    mark = fx.journal().size();
    // findChild gives null when the button does not exist; editable is then false and the click is
    // left out.
    auto *sameDayEdit = mod->findChild<QPushButton *>(QStringLiteral("btnSameDayEdit"));
    const bool editable = sameDayEdit && sameDayEdit->isVisible() && sameDayEdit->isEnabled();
    boxes.ok(); // "수정했습니다."
    if (sameDayEdit)
        QTest::mouseClick(sameDayEdit, Qt::LeftButton);
    const QList<QStringList> change = allSentSince(fx, mark, QStringLiteral("CS01_38_V01"));
    const QList<QStringList> dropped = allSentSince(fx, mark, QStringLiteral("CS01_42_V01"));
    const QList<QStringList> goods2 = allSentSince(fx, mark, kvts::intakesave::kSameDayGoodsProc);
    const QList<QStringList> addOns2 = allSentSince(fx, mark, kvts::intakesave::kSameDayAddOnProc);
    const qsizetype ordinary2 = allSentSince(fx, mark, QStringLiteral("CS01_22_V14")).size() +
                                allSentSince(fx, mark, QStringLiteral("CS01_23_V01")).size() +
                                allSentSince(fx, mark, kvts::intakesave::kGoodsProc).size();
    const QStringList c = change.value(0);
    // In the change the order number stands at position 0 and the type 1009 at positions 3 and 5,
    // whereas the new order carried its type at position 2.
    add(changed,
        plainRow >= 0 && left == 1 && editable && !mod->isVisible() && change.size() == 1 && c.size() == 40 &&
            c.value(0) == ordNo && c.value(3) == QLatin1String("1009") && c.value(5) == QLatin1String("1009") &&
            dropped.size() == 1 && dropped.constFirst() == QStringList{ordNo, USER_INFO.ID} && goods2.size() == 1 &&
            allOfSize(goods2, 27) && addOns2.size() == 1 && allOfSize(addOns2, 11) && ordinary2 == 0 &&
            heldLines() == 1 && heldAddOns() == 1,
        QStringLiteral("plain line %1, %2 left; \"수정\" %3, page %4; sent change [%5], goods deleted [%6], goods "
                       "lines %7, add-on lines %8, ordinary requests %9; the server holds %10 lines and %11 add-ons; "
                       "boxes %12")
            .arg(plainRow)
            .arg(left)
            .arg(editable ? QStringLiteral("shown") : QStringLiteral("not shown"),
                 mod->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"), c.join(QLatin1Char('|')),
                 dropped.value(0).join(QLatin1Char('|')), countsOf(goods2), countsOf(addOns2))
            .arg(ordinary2)
            .arg(heldLines())
            .arg(heldAddOns())
            .arg(boxes.report()));
    // Reached with the page open only when the change failed; it is closed so that the board can
    // be used again.
    if (mod->isVisible())
        QTest::mouseClick(mod->CBT_CLOSE, Qt::LeftButton);
    // Leaves the board on the tbOrdNow tab instead of the same-day one for whatever runs next.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

} // namespace kv::road
