#include "road_pointer.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"
#include <QSignalSpy>

namespace kv::road {

int pointerRowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"당일 배송 현황\": the menu of a parcel below the top row, opened before a "
                                         "reload of the tab, changes that parcel on the server");
    QTableView *view = sameDayTabInFront();
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const Grid grid{view->model()};
    (void)roadrun::waitPolls([&grid] { return grid.rows() > 1; }, 4);
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    // A parcel dispatched to a rider at work, made on the server and kept so until the step ends, so that the
    // grid shows one whose menu offers a status change ("배차취소->배달요청 변경"); the rows below the top are
    // right-clicked until one offers a status item.
    KeptDesk kept(fx);
    const QString made = parcelToDispatch(false);
    const QString rider = riderToKeep(deskRiders());
    const bool dispatched = kept.keepParcelDispatched(made, rider) && shownParcelDispatched(made, rider);
    const QList<SameDayItem> items = {SameDayItem::mnDayChg2001, SameDayItem::mnDayChg1003, SameDayItem::mnDayChg3004,
                                      SameDayItem::mnDayChg3003};
    QModelIndex at;
    QAction *item = roadui::rightClickUntilOffered(
        view, FRM_ORD->sameDayMenu()->mnSameDay, noCol,
        [&]() -> QAction * {
            for (SameDayItem i : items) {
                QAction *a = FRM_ORD->sameDayMenu()->sameDayAction(i);
                if (a && a->isVisible() && FRM_ORD->sameDayMenu()->mnSameDay->actions().contains(a))
                    return a;
            }
            return nullptr;
        },
        &at, [](int r) { return r >= 1; });
    const int row = at.isValid() ? at.row() : -1;
    const QString parcel = row >= 0 ? grid.cell(row, noCol) : QString();
    const QString status = row >= 0 ? grid.cell(row, stCol) : QString();
    const QString topBefore = grid.rows() > 0 ? grid.cell(0, noCol) : QString();
    const bool offered = item && FRM_ORD->sameDayMenu()->mnSameDay->isVisible();
    // The tab reloads while the menu is open (the board's poll goes on under a menu).
    QSignalSpy applied(&FRM_ORD->sameDayBoard()->applier, &kv::orders::SameDayApplier::batchApplied);
    const bool reloaded =
        offered &&
        roadrun::waitPolls([&] { return applied.count() > 0 && FRM_ORD->sameDayBoard()->applier.pending() == 0; }, 3);
    const QString underPointer = row >= 0 && row < grid.rows() ? grid.cell(row, noCol) : QString();
    const qsizetype mark = fx.journal().size();
    bool clicked = false;
    if (offered) {
        boxes.yes().ok();
        clicked = clickMenuItem(FRM_ORD->sameDayMenu()->mnSameDay, item);
    }
    if (!clicked)
        FRM_ORD->sameDayMenu()->mnSameDay->hide();
    const QStringList texts = clicked ? boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2)) : QStringList();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_34_V01"));
    const QStringList wanted = {parcel,
                                USER_INFO.ID,
                                QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                status,
                                item ? QString::number(item->data().toInt()) : QString(),
                                QString(),
                                QString(),
                                QString()};
    add(title,
        offered && reloaded && clicked && texts.value(0).contains(parcel) &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && sent.count == 1 && sent.values == wanted,
        QStringLiteral("parcel %1 at row %2 (%3, top row %4; a parcel made dispatched %5), \"%6\" %7; %8 reloads, "
                       "then row %2 shows %9; boxes \"%10\"; %11 requests, the last [%12]")
            .arg(parcel.isEmpty() ? QStringLiteral("(none below the top row)") : parcel)
            .arg(row)
            .arg(status, topBefore, dispatched ? QStringLiteral("yes") : QStringLiteral("no"),
                 item ? item->text() : QString(), offered ? QStringLiteral("offered") : QStringLiteral("not offered"))
            .arg(applied.count())
            .arg(underPointer, texts.join(QStringLiteral("\", \"")))
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|'))));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

} // namespace kv::road
