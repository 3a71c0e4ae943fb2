/*
 * Gives parcels of the same-day grid to riders through the grid's right-click menu and the
 * rider-choice window, then compares the request sent, the grid's cells and the server's own
 * record. The road makes two passes, confirmation switch off and then on; each prepares a parcel,
 * finds its menu item, opens the window, clicks a rider's row and reports one check. The helpers
 * work on the shared window FRM_ORD. Box answers have to be queued before the click that raises
 * the boxes, and the journal mark taken before the click whose requests are counted.
 */
#include "road_assign.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/actions/frm_ord_work.h"
#include "procs_resend.h"
#include "road_confirmmsg.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"

namespace kv::road {

void showLiveTab()
{
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
}

// A right-click on each parcel of the same-day grid until one accepted by `accept` (its number and status)
// offers the item; the menu is left open on that parcel. Empty when none does.
QString parcelOffering(kv::orders::SameDayItem item,
                       const std::function<bool(const QString &, const QString &)> &accept)
{
    QTableView *view = FRM_ORD->grdA3View;
    const roadrun::Grid grid{view->model()};
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    QAction *a = FRM_ORD->sameDayMenu()->sameDayAction(item);
    for (int r = 0; r < grid.rows(); ++r) {
        const QString ordNo = grid.cell(r, noCol);
        if (!accept(ordNo, grid.cell(r, stCol)))
            continue;
        rightClickRow(view, r, noCol);
        // Three things have to hold together: the action is visible, the popup is open, and the
        // popup's present entries include the action. A visible action alone does not show that a
        // menu opened for this row.
        if (a && a->isVisible() && FRM_ORD->sameDayMenu()->popupMenu()->isVisible() &&
            FRM_ORD->sameDayMenu()->popupMenu()->actions().contains(a))
            return ordNo;
        // Closed before the next row is tried; a popup left open here would let the visibility
        // test above pass for a row whose own right-click opened nothing.
        FRM_ORD->sameDayMenu()->popupMenu()->hide();
    }
    return QString();
}

QString riderName(const QString &code)
{
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (w.WkCode == code)
            return w.Wkname;
    return QString();
}

bool serverAssigned(kv::test::ServerFixture &fx, const QStringList &row)
{
    // The whole row has to be equal, value for value; the right parcel and rider with another flag
    // do not count.
    return fx->data().rows(kvts::resend::tAssignments).contains(row);
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

QString requestedParcel(KeptDesk &kept, kv::test::MsgBoxAnswerer &boxes, bool ownBranch)
{
    using kv::orders::SameDayItem;
    sameDayTabInFront();
    const QString made = parcelToDispatch(ownBranch);
    const QString rider = riderToKeep(deskRiders());
    (void)(kept.keepParcelDispatched(made, rider) && shownParcelDispatched(made, rider));
    QString ordNo;
    SameDayItem item = SameDayItem::mnDayChg2001;
    const auto own = [&made](const QString &no, const QString &) { return no == made; };
    // "배차취소->배달요청 변경" of a dispatched parcel, or "출발취소" of a picked-up one.
    (void)roadrun::waitPolls(
        [&] {
            // Both items are tried in each poll, because the parcel may move from one status to
            // the other between polls. `item` keeps the one that was found, and the popup stays
            // open for the click below.
            for (const SameDayItem i : {SameDayItem::mnDayChg2001, SameDayItem::mnDayChg3004}) {
                ordNo = parcelOffering(i, own);
                item = i;
                if (!ordNo.isEmpty())
                    return true;
            }
            return false;
        },
        6);
    if (ordNo.isEmpty())
        return QString();
    // Queued ahead of the click: yes for the question, ok for the box with the result. The early
    // return above comes first, so it leaves no unused answers behind.
    boxes.yes().ok();
    if (!clickMenuItem(FRM_ORD->sameDayMenu()->popupMenu(), FRM_ORD->sameDayMenu()->sameDayAction(item)))
        return QString();
    // The click alone proves nothing; the number is returned only if the grid's status cell turns
    // to 2001 within three polls.
    const bool requested =
        roadrun::waitPolls([&] { return parcelCell(ordNo, "ORD_STATUS_CD") == QLatin1String("2001"); }, 3);
    showLiveTab();
    return requested ? ordNo : QString();
}

int sameDayAssignRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    const int before = boxes.shownCount();
    for (const bool confirm : {false, true}) {
        const QString title =
            QStringLiteral("\"당일 배송 현황\", a parcel's \"지정배차\" with the confirmation switch %1: the "
                           "same-day assignment goes to the chosen rider and the grid shows him")
                .arg(confirm ? QStringLiteral("on") : QStringLiteral("off"));
        const bool switched = roadrun::setConfirmMessage(confirm);
        // Switch off: a dispatched parcel whose rider choice lists a rider other than his; switch on: a parcel
        // put back to requested. The parcel with its rider and the other rider at work are made on the server
        // and kept so until the step ends (the day's traffic brings them only now and then).
        KeptDesk kept(fx);
        const QString requested = confirm ? requestedParcel(kept, boxes, false) : QString();
        sameDayTabInFront();
        QString dispatchedParcel;
        if (!confirm) {
            const QString made = parcelToDispatch(false);
            const QString itsRider = riderToKeep(deskRiders());
            if (kept.keepParcelDispatched(made, itsRider) && shownParcelDispatched(made, itsRider))
                dispatchedParcel = made;
        }
        QString ordNo, status, was;
        QStringList tried;
        TFRM_ORD_WORK *w = nullptr;
        bool opened = false;
        QString rider;
        int row = -1;
        // With the switch off just one number is accepted and `tried` excludes it afterwards, so a
        // second attempt finds no parcel and ends the loop with `ordNo` empty. With it on, the
        // same parcel may be tried up to three times.
        for (int attempt = 0; attempt < 3 && row < 0; ++attempt) {
            ordNo = parcelOffering(SameDayItem::mnDayChgMine, [&](const QString &no, const QString &st) {
                return confirm ? no == requested
                               : no == dispatchedParcel && st == QLatin1String("3001") && !tried.contains(no);
            });
            if (ordNo.isEmpty())
                break;
            tried << ordNo;
            status = parcelCell(ordNo, "ORD_STATUS_CD");
            was = parcelCell(ordNo, "CTH_WK_CODE");
            // The rider choice lists the riders at work: one other than the parcel's is kept at work.
            (void)kept.keepAtWork(riderToKeep(deskRiders(), {was}));
            opened = clickMenuItem(FRM_ORD->sameDayMenu()->popupMenu(),
                                   FRM_ORD->sameDayMenu()->sameDayAction(SameDayItem::mnDayChgMine)) &&
                     QTest::qWaitFor([] { return FRM_ORD_WORK && FRM_ORD_WORK->isVisible(); }, 3000);
            w = FRM_ORD_WORK;
            // Gives the first row whose rider code is neither empty nor the parcel's present one,
            // else -1. `opened` is tested before the window is used, because the pointer may still
            // be null when the menu click failed.
            const auto otherRider = [&] {
                for (int r = 0; opened && r < w->CTV_DVRY_VIEW->model()->rowCount(); ++r)
                    if (w->riderCodeAt(r) != was && !w->riderCodeAt(r).isEmpty())
                        return r;
                return -1;
            };
            row = otherRider();
            // Until the window lists another rider (the kept one at the latest once the next rider list has him
            // at work), the user presses "새로고침" now and then.
            for (int i = 0; opened && row < 0 && i < 12 && w->isVisible(); ++i) {
                // Half a poll cycle in each of at most twelve rounds gives the window about six
                // cycles to list another rider.
                QTest::qWait(roadrun::kPollCycleMs / 2);
                QTest::mouseClick(w->btnDvrySearch, Qt::LeftButton);
                row = otherRider();
            }
            if (row < 0 && w)
                w->hide();
        }
        // Taken after all preparation, so that requests sent while the parcel was made ready or
        // the rider list refreshed are not counted.
        const qsizetype mark = fx.journal().size();
        const bool dispatched = status == QLatin1String("3001") || status == QLatin1String("3003");
        if (row >= 0) {
            rider = w->riderCodeAt(row);
            if (dispatched)
                boxes.yes(); // "배차되어 있는 상태입니다. 배송원을 변경하시겠습니까?"
            boxes.ok();      // "성공했습니다." with the server's word
            QTableView *view = w->CTV_DVRY_VIEW;
            const QModelIndex at = view->model()->index(row, TFRM_ORD_WORK::CDV_SELECT_BAECHA);
            // Scrolled into view first, as visualRect is relative to the viewport and a row
            // outside it would give a point the click cannot reach.
            view->scrollTo(at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        }
        const QString flag = dispatched ? QStringLiteral("2") : QStringLiteral("1");
        const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_46_V01"));
        const int others = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_66_V01")).count +
                           roadjournal::sentSince(fx, mark, QStringLiteral("CS01_18_V03")).count;
        // A parcel at 3001 given to rider R expects order, user, kind, R, an empty value and "2";
        // one at 2001 ends in "1". The empty fifth value must be present for the lists to be
        // equal.
        const QStringList wanted = {ordNo, USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                    rider, QString(),    flag};
        // Without a clicked row the rider is empty and the wait is skipped. Otherwise status, code
        // and name have to agree in the same poll.
        const bool shown =
            !rider.isEmpty() && roadrun::waitPolls(
                                    [&] {
                                        const QString st = parcelCell(ordNo, "ORD_STATUS_CD");
                                        return (st == QLatin1String("3001") || st == QLatin1String("3003")) &&
                                               parcelCell(ordNo, "CTH_WK_CODE") == rider &&
                                               parcelCell(ordNo, "CTH_WK_NAME") == riderName(rider);
                                    },
                                    3);
        const bool held = serverAssigned(fx, {QStringLiteral("CS01_46_V01"), ordNo, rider, flag});
        // The window is looked at last: `opened` earlier in the chain is true only when the
        // pointer was set, so a window that never appeared is not dereferenced.
        add(title,
            switched && opened && sent.count == 1 && sent.values == wanted && others == 0 && shown && held &&
                !w->isVisible(),
            QStringLiteral("parcel %1 at %2 with \"%3\"; window %4, rider row %5 \"%6\"; sent %7 [%8] (%9 values), "
                           "other kinds %10; the grid shows %11 with \"%12\" \"%13\"; the server holds it %14; "
                           "window still open %15; boxes %16")
                .arg(ordNo, status, was, yesNo(opened))
                .arg(row)
                .arg(rider)
                .arg(sent.count)
                .arg(sent.values.join(QLatin1Char('|')))
                .arg(sent.values.size())
                .arg(others)
                .arg(parcelCell(ordNo, "ORD_STATUS_CD"), parcelCell(ordNo, "CTH_WK_CODE"),
                     parcelCell(ordNo, "CTH_WK_NAME"), yesNo(held), yesNo(w && w->isVisible()), boxes.report()));
        if (w && w->isVisible())
            w->hide();
    }
    (void)roadrun::setConfirmMessage(false);
    showLiveTab();
    return boxes.shownCount() - before;
}

} // namespace kv::road
