#pragma once
// The rows under the pointer, as the demo branch user: an action acts on the record the user pointed at,
// though the grid was reloaded between the press and the action. Each step is reported through add(name,
// ok, seen); each function returns how many boxes it answered.

#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"

#include <QSignalSpy>

namespace kv::road {

// "당일 배송 현황": a right-click on a parcel below the top row, a reload of the tab while its menu is open,
// then its status item and "예": the question names that parcel, the one request the server received names
// it (not the row the reload put under the pointer, nor the top row), and the grid shows the status the
// server gave it.
inline int pointerRowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"당일 배송 현황\": the menu of a parcel below the top row, opened before a "
                                         "reload of the tab, changes that parcel on the server");
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA3SameDay)).center());
    QTableView *view = FRM_ORD->grdA3View;
    const Grid grid{view->model()};
    (void)QTest::qWaitFor([&grid] { return grid.rows() > 1; }, 4 * roadrun::kPollCycleMs);
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    const auto rowOf = [&](const QString &ordNo) {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, noCol) == ordNo)
                return r;
        return -1;
    };
    // A parcel below the top row, outside any bundle, dispatched to a rider at work on the server (kept so
    // until the step ends): its menu offers "배차취소->배달요청 변경", which puts it back to requested.
    KeptDesk kept(fx);
    QString parcel;
    for (int r = 1; r < grid.rows() && parcel.isEmpty(); ++r) {
        const QString no = grid.cell(r, noCol);
        const QString st = grid.cell(r, stCol);
        if (parcelCell(no, "ORD_GRP_NO").isEmpty() &&
            QStringList{QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("2001")}.contains(st))
            parcel = no;
    }
    const QString rider = riderToKeep(deskRiders());
    const bool dispatched = kept.keepParcelDispatched(parcel, rider) && shownParcelDispatched(parcel, rider);
    const int row = rowOf(parcel);
    QAction *item = FRM_ORD->sameDayAction(SameDayItem::mnDayChg2001);
    bool offered = false;
    QString topBefore;
    if (dispatched && row > 0 && item) {
        topBefore = grid.cell(0, noCol);
        rightClickRow(view, row, noCol);
        offered = FRM_ORD->mnSameDay->isVisible() && item->isVisible();
    }
    // The tab reloads while the menu is open (the board's poll goes on under a menu).
    QSignalSpy applied(&FRM_ORD->sameDayBoard()->applier, &kv::orders::SameDayApplier::batchApplied);
    const bool reloaded =
        offered &&
        QTest::qWaitFor([&] { return applied.count() > 0 && FRM_ORD->sameDayBoard()->applier.pending() == 0; },
                        3 * roadrun::kPollCycleMs);
    const QString underPointer = row >= 0 && row < grid.rows() ? grid.cell(row, noCol) : QString();
    const qsizetype mark = fx.journal().size();
    bool clicked = false;
    if (offered) {
        boxes.yes().ok();
        clicked = clickMenuItem(FRM_ORD->mnSameDay, item);
    }
    if (!clicked)
        FRM_ORD->mnSameDay->hide();
    const QStringList texts = clicked ? boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2)) : QStringList();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_34_V01"));
    const QStringList wanted = {parcel,
                                USER_INFO.ID,
                                QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                QStringLiteral("3001"),
                                QStringLiteral("3002"),
                                QString(),
                                QString(),
                                QString()};
    const bool followed =
        clicked && QTest::qWaitFor([&] { return parcelCell(parcel, "ORD_STATUS_CD") == QLatin1String("2001"); },
                                   3 * roadrun::kPollCycleMs);
    add(title,
        offered && reloaded && clicked && texts.value(0).contains(parcel) &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && sent.count == 1 && sent.values == wanted &&
            followed,
        QStringLiteral("parcel %1 at row %2 (top row %3), dispatched %4 to %5, menu %6; %7 reloads, then row %2 "
                       "shows %8; boxes \"%9\"; %10 requests, the last [%11]; the grid shows %12")
            .arg(parcel.isEmpty() ? QStringLiteral("(none below the top row)") : parcel)
            .arg(row)
            .arg(topBefore, dispatched ? QStringLiteral("yes") : QStringLiteral("no"), rider,
                 offered ? QStringLiteral("offers the item") : QStringLiteral("does not offer the item"))
            .arg(applied.count())
            .arg(underPointer, texts.join(QStringLiteral("\", \"")))
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')), parcelCell(parcel, "ORD_STATUS_CD")));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

} // namespace kv::road
