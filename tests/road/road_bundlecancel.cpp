/*
 * Takes one bundle of two orders through its cancel on the live board and reports the outcome as a
 * single check. The test server's generator groups and dispatches the pair, the live grid has to
 * show that, and only then is the first order's row right-clicked and the menu item chosen. The
 * cancel requests are counted before the click, so that just the new ones are compared. A step
 * that fails skips the clicks after it, but the check is still added with what was seen.
 */
#include "road_bundlecancel.h"
#include "orders/actions/boardordermenu.h"
#include "orders_seed.h"
#include "road_status.h"

namespace kv::road {

int bundleCancelRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::MenuItem;
    const int before = boxes.shownCount();
    const QString title =
        QStringLiteral("\"묶음배송 전체배차취소\" on a dispatched bundle: the server puts every order of "
                       "the bundle back to requested and the live grid shows it");
    kvts::Dataset &data = fx->data();
    // Holds the orders still until the "1" near the end, so that the day's traffic does not move
    // the pair on between dispatch and cancel.
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    // Two requested orders of the branch outside a bundle, taken by one rider as a bundle.
    const roadrun::Grid g = roadrun::liveGrid();
    QStringList pair;
    for (int r = 0; r < g.rows() && pair.size() < 2; ++r)
        if (g.cell(r, roadrun::liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001") &&
            g.cell(r, roadrun::liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty() &&
            g.cell(r, roadrun::liveCol("CTV_MAIN_BR_CODE")) == USER_INFO.BR.str())
            pair << g.cell(r, roadrun::liveCol("CTV_MAIN_ORD_NO"));
    const QString grpNo = QStringLiteral("G-ROAD-1");
    QString riderCode;
    // The isEmpty test keeps the first rider that fits; later ones do not replace him.
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (riderCode.isEmpty() && w.WkAttendCD == QLatin1String("0001") && w.DataStatus == QLatin1String("1"))
            riderCode = w.WkCode;
    bool taken = pair.size() == 2 && !riderCode.isEmpty();
    kvts::orders::withOrderGenerator(data, [&](kvts::orders::OrderGenerator &gen) {
        // Once one call is refused, the && skips the calls after it, and the right-click is
        // skipped too.
        for (const QString &no : std::as_const(pair))
            taken = taken && gen.setGroup(no, grpNo) && gen.assign(no, riderCode);
    });
    const auto shows = [&](const QString &status) {
        return std::all_of(pair.cbegin(), pair.cend(), [&](const QString &no) {
            return roadrun::liveStatus(no) == status && roadrun::liveCell(no, "CTV_MAIN_ORD_GRP_NO") == grpNo;
        });
    };
    taken = taken && roadrun::waitPolls([&] { return shows(QStringLiteral("3001")); }, 3);
    int row = -1;
    if (taken) {
        row = roadrun::liveRowOf(pair.value(0));
        rightClickRow(FRM_ORD->CTV_MAIN, row, roadrun::liveCol("CTV_MAIN_ORD_NO"));
    }
    QAction *item = FRM_ORD->orderMenu()->popupAction(MenuItem::NOrdBundleAllCancel);
    // Requests up to here belong to earlier steps; mid(sent) below leaves them out.
    const int sent = int(fx->requests(kvts::orders::kBundleCancelProc).size());
    bool clicked = false;
    if (row >= 0 && FRM_ORD->orderMenu()->popupMenu()->isVisible() && item->isVisible()) {
        // The answers are lined up before the click, since the click is what brings the boxes up.
        boxes.yes().ok(); // "상태를 변경하시겠습니까?", "상태가 변경되었습니다."
        clicked = clickMenuItem(FRM_ORD->orderMenu()->popupMenu(), item);
    } else {
        FRM_ORD->orderMenu()->popupMenu()->hide();
    }
    QStringList values;
    for (const kvts::Request &r : fx->requests(kvts::orders::kBundleCancelProc).mid(sent))
        values << r.values.join(QLatin1Char('|'));
    // One request stands for the whole bundle and names only the clicked order: for order N, user
    // U and kind K it reads N|U|K|3001|2. Comparing with a list of one also fails the check when a
    // second request goes out.
    const QString wanted = pair.value(0) + QLatin1Char('|') + USER_INFO.ID + QLatin1Char('|') +
                           QString(kv::userKind(USER_INFO.USER_TYPE_CD)) + QStringLiteral("|3001|2");
    // Both orders must be back, though only the first was clicked and sent.
    const auto requestedAgain = [&] {
        return std::all_of(pair.cbegin(), pair.cend(), [&](const QString &no) {
            return roadrun::liveStatus(no) == QLatin1String("2001") &&
                   roadrun::liveCell(no, "CTV_MAIN_CTH_WK_CODE").isEmpty();
        });
    };
    const bool shown = clicked && roadrun::waitPolls(requestedAgain, 3);
    QStringList now;
    for (const QString &no : std::as_const(pair))
        now << no + QLatin1Char(':') + roadrun::liveStatus(no) + QLatin1Char('/') +
                   roadrun::liveCell(no, "CTV_MAIN_CTH_WK_CODE");
    add(title,
        taken && clicked && values == QStringList{wanted} && shown &&
            boxes.last().text.startsWith(QStringLiteral("상태가 변경되었습니다.")),
        QStringLiteral("bundle %1 of %2 taken by %3: %4; item %5; sent [%6], wanted [%7]; the grid now shows %8; "
                       "boxes %9")
            .arg(grpNo, pair.join(QLatin1Char(',')), riderCode,
                 taken ? QStringLiteral("dispatched") : QStringLiteral("not dispatched"),
                 clicked ? QStringLiteral("clicked") : QStringLiteral("not offered"),
                 values.join(QStringLiteral("] [")), wanted, now.join(QLatin1Char(' ')), boxes.report()));
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    return boxes.shownCount() - before;
}

} // namespace kv::road
