#include "road_dispatch.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "road_checks.h"
#include "road_classicdispatch.h"
#include "road_deskstate.h"
#include <memory>
#include <utility>

namespace roadrun {

namespace {

// The server's own record of a dispatch: the order held as dispatched ("3001", or "3003" once picked up) to
// the rider; `seen` says what it holds.
bool serverHoldsDispatched(kv::test::ServerFixture &fx, const QString &ordNo, const QString &rider, QString &seen)
{
    const kv::road::ServerOrder s = kv::road::serverOrder(fx, ordNo);
    seen = QStringLiteral("%1 with \"%2\"").arg(s.status.isEmpty() ? QStringLiteral("no order") : s.status, s.rider);
    return !ordNo.isEmpty() && !rider.isEmpty() && s.rider == rider &&
           (s.status == QLatin1String("3001") || s.status == QLatin1String("3003"));
}

} // namespace

// The dispatch button opens the map board: its rider grid lists the riders on duty of the checked
// branches, its waiting grid the waiting orders with their elapsed minutes, and a click on a rider
// selects him.
void RoadChecks::mapBoardPanels()
{
    roadui::click(FRM_MAIN->btnMainTopWorkControl);
    TFRM_WORK_CONTROL2 *board = gb_WorkControl2 ? FRM_WORK_CONTROL2 : nullptr;
    add(QStringLiteral("the dispatch button opens the map board"), board && board->isVisible(),
        QStringLiteral("setting %1").arg(USER_SET.ViewWorkControlType.str()));
    if (!board)
        return;
    const auto columnOf = [](const QAbstractItemModel *m, const QString &name) {
        for (int c = 0; m && c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
                return c;
        return -1;
    };
    const Grid riders{board->CTV_DVRY->model()};
    const auto onDuty = [] {
        QStringList codes;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
            if (w.DataStatus == QLatin1String("1") && w.WkAttendCD == QLatin1String("0001") &&
                (w.WkAttendWorkWait == 1 || w.WkAttendWorkWait == 2) && gsl_SelBrCode.contains(w.BrCode))
                codes << w.WkCode;
        codes.sort();
        return codes;
    };
    const auto listed = [&] {
        QStringList codes = riders.column(columnOf(riders.model, QStringLiteral("CTV_DVRY_WK_CODE")));
        codes.sort();
        return codes;
    };
    const bool ridersShown = QTest::qWaitFor([&] { return !onDuty().isEmpty() && listed() == onDuty(); }, 10000);
    add(QStringLiteral("the map board lists the riders on duty of the checked branches"), ridersShown,
        QStringLiteral("on duty %1, listed %2").arg(onDuty().join(QLatin1Char(',')), listed().join(QLatin1Char(','))));

    const Grid waiting{board->cxGridDvryMultiOrder->model()};
    const int noCol = columnOf(waiting.model, QStringLiteral("DMO_ORD_NO"));
    const int timeCol = columnOf(waiting.model, QStringLiteral("DMO_ADD_TIME"));
    const bool ordersShown = QTest::qWaitFor([&] { return waiting.rows() > 0; }, 10000);
    QStringList wrong;
    for (int r = 0; r < waiting.rows(); ++r) {
        const PA1Order o = go_A1Orders.find(waiting.cell(r, noCol));
        if (!o) {
            wrong << waiting.cell(r, noCol) + QStringLiteral(" not waiting");
            continue;
        }
        const int want = kv::dispatch::orderElapsedMinutes(*o);
        if (qAbs(waiting.cell(r, timeCol).toInt() - want) > 1)
            wrong << QStringLiteral("%1: %2 minutes, wanted %3").arg(o->ORD_NO(), waiting.cell(r, timeCol)).arg(want);
    }
    add(QStringLiteral("the map board's waiting grid shows waiting orders with their elapsed minutes"),
        ordersShown && wrong.isEmpty(),
        QStringLiteral("%1 rows of %2 waiting; %3")
            .arg(waiting.rows())
            .arg(go_A1Orders.count())
            .arg(wrong.join(QStringLiteral("; "))));

    if (riders.rows() > 0) {
        QTableView *v = board->CTV_DVRY;
        const int nameCol = columnOf(riders.model, QStringLiteral("CTV_DVRY_WK_NAME"));
        const QString name = riders.cell(0, nameCol);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, nameCol)).center());
        const bool selected =
            QTest::qWaitFor([&] { return board->cxlb_Wk_Info->text().startsWith(name + QLatin1Char(' ')); }, 3000);
        add(QStringLiteral("a click on a rider of the map board selects him"), selected,
            QStringLiteral("label '%1', rider '%2'").arg(board->cxlb_Wk_Info->text(), name));
        // Clicked again: nobody is selected, the board is left as it was.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, nameCol)).center());
    } else {
        add(QStringLiteral("a click on a rider of the map board selects him"), false,
            QStringLiteral("the rider grid lists no rider to click"));
    }
    board->hide();
}

// The dispatch road on the map board: the "관제" button opens it, a waiting order is ticked, a click on a
// rider's row selects him and "배차[F11]" sends the order to him; the order leaves the waiting grid at once and
// within two poll cycles the live board shows it dispatched to that rider. takenElsewhere: another desk dispatches
// the ticked order before the press, which then tells the user it was not dispatched.
void RoadChecks::dispatchOnMap(kv::test::MsgBoxAnswerer &boxes, bool takenElsewhere)
{
    const QString before = USER_SET.ViewWorkControlType.str();
    m_answeredBoxes += chooseBoardKind(boxes, QStringLiteral("3"));
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    TFRM_WORK_CONTROL2 *board = FRM_WORK_CONTROL2;
    const bool opened = QTest::qWaitFor([&] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000);
    board = FRM_WORK_CONTROL2;
    add(QStringLiteral("\"관제\" opens the map board"), opened && board && board->actionControls(),
        QStringLiteral("ViewWorkControlType 3"));
    if (!opened || !board || !board->actionControls()) {
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    kv::dispatch::MapBoardLogic &logic = board->panelLogic();

    // A requested order of the waiting grid, ticked. One is made on the server and kept so until the check
    // ends: the day's traffic dispatches requested orders, and a long run may leave none.
    kv::road::KeptDesk keptOrder(m_fx);
    const QStringList toRequest = kv::road::ordersToDispatch(m_fx, 1);
    (void)(!toRequest.isEmpty() && keptOrder.keepRequested(toRequest.constFirst()));
    QString ordNo;
    const auto tickOrder = [&] {
        kv::dispatch::MapGridModel *m = logic.waiting.model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString no = m->text(r, QStringLiteral("DMO_ORD_NO"));
            if (m->text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") || !gsl_A1OrdNo.contains(no) ||
                liveStatus(no) != QLatin1String("2001"))
                continue;
            QTableView *view = board->cxGridDvryMultiOrder;
            const QModelIndex box =
                roadui::viewIndex(view->model(), m->index(r, m->columnOf(QStringLiteral("DMO_ORD_CHK"))));
            const auto ticked = [&] { return m->text(r, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"); };
            if (!ticked() && (!roadui::clickCheckBox(view, box) || !ticked()))
                continue;
            ordNo = no;
            return true;
        }
        return false;
    };
    const bool ticked = roadrun::waitPolls(tickOrder, 3);
    // The tick puts the order on the map, which narrows the riders and ends a selection: wait for it.
    QTest::qWait(1000);
    add(QStringLiteral("the map board's waiting grid holds a requested order to tick"), ticked,
        QStringLiteral("%1 waiting rows").arg(logic.waiting.model()->rowCount()));
    // A rider on duty, selected by a click on his row; one is put at work on the server and kept so until the
    // check ends (the day's traffic sends riders off duty and back).
    kv::road::KeptDesk kept(m_fx);
    (void)kept.keepAtWork(kv::road::riderToKeep(kv::road::deskRiders()));
    QString rider;
    const auto selectRider = [&] {
        QTableView *v = board->CTV_DVRY;
        QAbstractItemModel *m = v->model();
        kv::dispatch::MapGridProxy *proxy = logic.riders.proxy();
        for (int r = 0; r < m->rowCount() && m == proxy; ++r) {
            const QString code = logic.riders.model()->text(proxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
            const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(code);
            if (i < 0 || MY_WORKER.MyWorkerArray.at(i).WkAttendCD != QLatin1String("0001"))
                continue;
            int col = 0;
            while (v->isColumnHidden(col))
                ++col;
            v->scrollTo(m->index(r, col));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(r, col)).center());
            if (QTest::qWaitFor([&] { return logic.selection.FLastWkCode == code; }, 1500)) {
                rider = code;
                return true;
            }
        }
        return false;
    };
    const bool selected = ticked && roadrun::waitPolls(selectRider, 3);
    add(QStringLiteral("a click on a rider's row selects him on the map board"), selected,
        QStringLiteral("%1 riders listed").arg(board->CTV_DVRY->model()->rowCount()));

    if (!selected || !ticked) {
        board->hide();
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    if (takenElsewhere) {
        // Another desk dispatches the ticked order: the poll takes its row off the waiting grid, and "배차[F11]"
        // sends nothing and says why in the box that waits.
        const qsizetype sentBefore = m_fx->requests(QStringLiteral("CS01_18_V03")).size();
        const int row = logic.waiting.waitingRow(ordNo);
        const QString todayNo =
            row >= 0 ? logic.waiting.model()->text(row, QStringLiteral("DMO_ORD_TODAY_ALL_NO")) : QString();
        const bool taken = keptOrder.keepDispatched({ordNo}, rider);
        const bool gone = taken && roadrun::waitPolls([&] { return logic.waiting.waitingRow(ordNo) < 0; }, 3);
        const int shown = boxes.shownCount();
        boxes.ok();
        QTest::mouseClick(board->actionControls()->btnWorkMultiBaecha, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - shown;
        const bool told =
            boxes.shownCount() == shown + 1 && boxes.last().kind == kv::notDoneBoxKind() &&
            boxes.last().text == QStringLiteral("순번:%1 대기 중인 주문이 아니어서 배차하지 않았습니다.").arg(todayNo);
        add(QStringLiteral(
                "a ticked order another desk dispatched leaves the map board's waiting grid, and \"배차[F11]\" "
                "sends nothing and tells the user it was not dispatched"),
            gone && told && m_fx->requests(QStringLiteral("CS01_18_V03")).size() == sentBefore,
            QStringLiteral("order %1 (%2): kept dispatched %3, off the grid %4; dispatch requests %5 -> %6; boxes %7")
                .arg(ordNo, todayNo, taken ? QStringLiteral("yes") : QStringLiteral("no"),
                     gone ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(sentBefore)
                .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size())
                .arg(boxes.report()));
        board->hide();
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    const int shown = boxes.shownCount();
    boxes.ok().ok(); // the server's word, then "성공했습니다."
    QTest::mouseClick(board->actionControls()->btnWorkMultiBaecha, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - shown;
    const bool leftGrid = logic.waiting.waitingRow(ordNo) < 0 && !gsl_A1OrdNo.contains(ordNo);
    QString onServer;
    const bool held = serverHoldsDispatched(m_fx, ordNo, rider, onServer);
    const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
    const bool dispatched = roadrun::waitPolls(
        [&] {
            const QString st = liveStatus(ordNo);
            return (st == QLatin1String("3001") || st == QLatin1String("3003")) && liveRider() == rider;
        },
        2);
    add(QStringLiteral("\"배차[F11]\" dispatches the order on the server to the rider; it leaves the waiting grid "
                       "and the live board follows"),
        held && leftGrid && dispatched && logic.waiting.waitingRow(ordNo) < 0,
        QStringLiteral("order %1 to %2: the server holds %8; off the waiting grid %3, live %4 with rider \"%5\"; "
                       "requests %6; boxes %7")
            .arg(ordNo, rider, leftGrid ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo), liveRider())
            .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size())
            .arg(boxes.report(), onServer));
    board->hide();
    m_answeredBoxes += chooseBoardKind(boxes, before);
}

// The classic board: "관제" with ViewWorkControlType "2" opens "배송원관제", whose all-riders page shows
// the riders; a click on a rider at work loads his page; a ticked waiting order goes to him with
// "배차버튼" and comes back dispatched on the live board.
void RoadChecks::classicBoard(kv::test::MsgBoxAnswerer &boxes)
{
    const QString before = USER_SET.ViewWorkControlType.str();
    m_answeredBoxes += chooseBoardKind(boxes, QStringLiteral("2"));
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    const bool opened = QTest::qWaitFor([] { return FRM_WORK_CONTROL && FRM_WORK_CONTROL->isVisible(); }, 5000);
    TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
    add(QStringLiteral("with ViewWorkControlType 2 \"관제\" opens \"배송원관제\""),
        opened && w && w->windowTitle() == QStringLiteral("배송원관제"), opened ? w->windowTitle() : QString());
    if (!opened || !w) {
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    kv::dispatch::ClassicBoard &b = w->board();
    auto markers = [](QWebEngineView *view, const QString &filter) {
        const QVariant n = roadui::pageValue(view, QStringLiteral("typeof kvMarkers == 'object' ? "
                                                                  "Object.keys(kvMarkers).filter("
                                                                  "function (k) { return %1; }).length : -1")
                                                       .arg(filter));
        return n.isValid() ? n.toInt() : -1;
    };
    const QString riderPins = QStringLiteral("k.charAt(0) == 'W' && kvMarkers[k].shown");
    const bool riders = QTest::qWaitFor([&] { return markers(w->Chromium1, riderPins) > 0; }, 20000);
    add(QStringLiteral("the classic board's all-riders page shows rider markers"), riders,
        QStringLiteral("%1 rider markers").arg(markers(w->Chromium1, riderPins)));
    // A rider at work with his pin, clicked in the rider grid; one is put at work on the server and kept so
    // until the check ends (the day's traffic sends riders off duty and back), and shown so in the grid.
    kv::road::KeptDesk kept(m_fx);
    const QString keptRider =
        kv::road::riderToKeep(kv::road::deskRiders(), {}, [](const TMyWorker &x) { return !x.WkLanX.str().isEmpty(); });
    const auto keptRow = [&] {
        for (int r = 0; r < b.riderProxy.rowCount(); ++r)
            if (b.riderRows.text(b.riderProxy.sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE")) == keptRider)
                return r;
        return -1;
    };
    (void)(kept.keepAtWork(keptRider) &&
           roadrun::waitPolls([&] { return kv::road::shownAtWork(keptRider) && keptRow() >= 0; }, 3));
    QString rider;
    QAbstractItemModel *m = w->CTV_DVRY->model();
    for (int r = 0; r < m->rowCount() && rider.isEmpty(); ++r) {
        const QString code = b.riderRows.text(b.riderProxy.sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
        const TMyWorker *x = kv::dispatch::riderByCode(code);
        if (!x || x->WkAttendCD != QLatin1String("0001") || x->WkLanX.str().isEmpty() ||
            kv::dispatch::classicRiderImage(*x).isEmpty())
            continue;
        int col = 0;
        while (w->CTV_DVRY->isColumnHidden(col))
            ++col;
        w->CTV_DVRY->scrollTo(m->index(r, col));
        QTest::mouseClick(w->CTV_DVRY->viewport(), Qt::LeftButton, {},
                          w->CTV_DVRY->visualRect(m->index(r, col)).center());
        if (QTest::qWaitFor([&] { return b.selectedRider() == code; }, 1500))
            rider = code;
    }
    const QString riderPin = QStringLiteral("k == '%1'").arg(rider);
    const bool page = !rider.isEmpty() && QTest::qWaitFor([&] { return markers(w->Chromium2, riderPin) == 1; }, 20000);
    add(QStringLiteral("a click on a rider at work loads his page"),
        page && w->pnlMaps->currentWidget() == w->Chromium2, QStringLiteral("rider \"%1\"").arg(rider));
    if (!page) {
        w->hide();
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    // A requested order without a lock, ticked, then "배차버튼"; one is made on the server and kept so until
    // the check ends, as on the map board.
    kv::road::KeptDesk keptOrder(m_fx);
    const QStringList toRequest = kv::road::ordersToDispatch(m_fx, 1);
    (void)(!toRequest.isEmpty() && keptOrder.keepRequested(toRequest.constFirst()));
    QString ordNo;
    const auto tick = [&] {
        kv::dispatch::MapGridModel &g = b.waitingRows;
        for (int r = 0; r < g.rowCount(); ++r) {
            const QString no = g.text(r, QStringLiteral("DMO_ORD_NO"));
            if (g.text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") ||
                g.value(r, QStringLiteral("DMO_DVRY_LOCK_TIME")).toInt() != 0 ||
                liveStatus(no) != QLatin1String("2001"))
                continue;
            // Ticked as the user does: a click on the row's check box in the waiting grid.
            QTableView *view = w->cxGridDvryMultiOrder;
            const QModelIndex box =
                roadui::viewIndex(view->model(), g.index(r, g.columnOf(QStringLiteral("DMO_ORD_CHK"))));
            const auto ticked = [&] { return g.text(r, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"); };
            if (!ticked() && (!roadui::clickCheckBox(view, box) || !ticked()))
                continue;
            ordNo = no;
            return true;
        }
        return false;
    };
    const bool ticked = roadrun::waitPolls(tick, 3);
    if (!ticked) {
        add(QStringLiteral("\"배차버튼\" of the classic board dispatches the ticked order to the rider"), false,
            QStringLiteral("the waiting grid showed no requested order to tick (%1 rows)")
                .arg(b.waitingRows.rowCount()));
        w->hide();
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    const int shown = boxes.shownCount();
    boxes.ok().ok(); // the server's word, then the success
    // The board with the waiting orders at its left shows the search bar's "배차버튼" instead of the strip's.
    roadui::click(w->btnWorkMultiBaecha2->isVisible() ? w->btnWorkMultiBaecha2 : w->btnWorkMultiBaecha);
    m_answeredBoxes += boxes.shownCount() - shown;
    const bool leftGrid = ticked && b.waitingRow(ordNo) < 0;
    QString onServer;
    const bool held = serverHoldsDispatched(m_fx, ordNo, rider, onServer);
    const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
    const bool dispatched =
        held && leftGrid &&
        roadrun::waitPolls(
            [&] {
                const QString st = liveStatus(ordNo);
                return (st == QLatin1String("3001") || st == QLatin1String("3003")) && liveRider() == rider;
            },
            2);
    add(QStringLiteral("\"배차버튼\" of the classic board dispatches the ticked order to the rider"), dispatched,
        QStringLiteral("order %1 to %2: the server holds %7; off the waiting grid %3, live %4 with \"%5\"; boxes %6")
            .arg(ordNo, rider, leftGrid ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo), liveRider(),
                 boxes.report(), onServer));
    w->hide();
    m_answeredBoxes += chooseBoardKind(boxes, before);
}

TFRM_WORK_CONTROL_O *openOrderBoard(kv::test::MsgBoxAnswerer &boxes, int &answered)
{
    answered += chooseBoardKind(boxes, QStringLiteral("1"));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible(); }, 5000))
        return nullptr;
    return FRM_WORK_CONTROL_O;
}

// The order-driven board: "관제" with ViewWorkControlType "1" opens "배송원관제(주문관제)" and the order
// board's hint; a Ctrl + click on a requested order puts it in the board's strip; "배차" on the card of a
// rider at work sends it to him, empties the strip, and the live board shows the order dispatched to him.
void RoadChecks::orderBoard(kv::test::MsgBoxAnswerer &boxes)
{
    const QString before = USER_SET.ViewWorkControlType.str();
    TFRM_WORK_CONTROL_O *w = openOrderBoard(boxes, m_answeredBoxes);
    const bool opened = w != nullptr;
    add(QStringLiteral("with ViewWorkControlType 1 \"관제\" opens \"배송원관제(주문관제)\" and the hint"),
        opened && w && w->windowTitle() == QStringLiteral("배송원관제(주문관제)") &&
            kv::test::namedControl<QLabel>(FRM_ORD, "lbWkControlInfo")->isVisible(),
        opened ? w->windowTitle() : QString());
    if (!opened || !w) {
        m_answeredBoxes += chooseBoardKind(boxes, before);
        return;
    }
    kv::dispatch::OrderBoard &b = w->board();
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const int ordNoCol = liveCol("CTV_MAIN_ORD_NO");
    QString ordNo;
    m_clickedOrder.clear();
    m_clickedRider.clear();
    const bool inStrip = roadrun::waitPolls(
        [&] {
            for (int r = 0; r < grid->model()->rowCount() && ordNo.isEmpty(); ++r) {
                const QString no = grid->model()->index(r, ordNoCol).data(Qt::EditRole).toString();
                const int i = int(gsl_A1OrdNo.indexOf(no));
                const PA1Order o = i >= 0 ? go_A1Orders.at(i) : PA1Order();
                if (!o || o->ORD_STATUS_CD() != QLatin1String("2001") || o->DVRY_LOCK_TIME != 0 ||
                    b.waitingOrders().contains(no))
                    continue;
                const int col = grid->columnAt(grid->viewport()->width() / 2);
                grid->scrollTo(grid->model()->index(r, col));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  grid->visualRect(grid->model()->index(r, col)).center());
                if (b.waitingOrders().contains(no))
                    ordNo = no;
            }
            return !ordNo.isEmpty();
        },
        3);
    add(QStringLiteral("Ctrl + click on a requested order puts it in the order-driven board's strip"), inStrip,
        QStringLiteral("order \"%1\"; strip %2").arg(ordNo, b.waitingOrders().join(QLatin1Char(','))));
    // "배차" on the card of a rider at work; one is put at work on the server and kept so until the check ends
    // (the day's traffic sends riders off duty and back), and his card shown.
    kv::road::KeptDesk kept(m_fx);
    const QString keptRider = kv::road::riderToKeep(kv::road::deskRiders());
    QAbstractItemModel *m = w->CTV_DVRY_CARD->model();
    const auto keptCard = [&] {
        for (int r = 0; r < m->rowCount(); ++r)
            if (b.riderCodes().value(b.cardProxy.sourceRowAt(r)) == keptRider)
                return r;
        return -1;
    };
    (void)(inStrip && kept.keepAtWork(keptRider) &&
           roadrun::waitPolls([&] { return kv::road::shownAtWork(keptRider) && keptCard() >= 0; }, 3));
    QString rider;
    for (int r = 0; r < m->rowCount() && rider.isEmpty() && inStrip; ++r) {
        const QString code = b.riderCodes().value(b.cardProxy.sourceRowAt(r));
        const TMyWorker *x = kv::dispatch::riderByCode(code);
        if (!x || x->WkAttendCD != QLatin1String("0001"))
            continue;
        rider = code;
        m_clickedOrder = ordNo;
        m_clickedRider = code;
        w->CTV_DVRY_CARD->scrollTo(m->index(r, 0));
        const int shown = boxes.shownCount();
        boxes.ok().ok(); // the dispatch with the server's word, the summary
        QTest::mouseClick(w->CTV_DVRY_CARD->viewport(), Qt::LeftButton, {},
                          w->CTV_DVRY_CARD->visualRect(m->index(r, 0)).topLeft() +
                              w->CTV_DVRY_CARD->cardLayout().buttonRect().center());
        m_answeredBoxes += boxes.shownCount() - shown;
    }
    const bool emptied = inStrip && !rider.isEmpty() && b.waitingOrders().isEmpty();
    QString onServer;
    const bool held = serverHoldsDispatched(m_fx, ordNo, rider, onServer);
    const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
    const bool dispatched =
        held && emptied &&
        roadrun::waitPolls(
            [&] {
                const QString st = liveStatus(ordNo);
                return (st == QLatin1String("3001") || st == QLatin1String("3003")) && liveRider() == rider;
            },
            2);
    add(QStringLiteral("\"배차\" on a rider's card empties the strip and the order goes to that rider"), dispatched,
        QStringLiteral("order %1 to %2: the server holds %7; strip emptied %3, live %4 with \"%5\"; boxes %6")
            .arg(ordNo, rider, emptied ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo), liveRider(),
                 boxes.report(), onServer));
    w->hide();
    m_answeredBoxes += chooseBoardKind(boxes, before);
}

// The grouping window: on the same-day tab "묶음배송" opens "묶음배송" with the orders on its page; a
// group chosen, an ungrouped order's marker clicked and "묶음설정" saved, the same-day grid shows the
// order in that group.
void RoadChecks::groupingWindow(kv::test::MsgBoxAnswerer &boxes)
{
    setSettingsSwitch("chkSameDay", true); // "당일배송" in "설정": the board shows the same-day tab
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    roadui::clickTab(pages, FRM_ORD->tbA3SameDay);
    const Grid grid{FRM_ORD->grdA3View->model()};
    (void)roadrun::waitPolls([&grid] { return grid.rows() > 0; }, 2);
    const bool button = kv::test::namedControl<QPushButton>(FRM_ORD, "btnA3Group")->isVisible();
    QTest::mouseClick(kv::test::namedControl<QPushButton>(FRM_ORD, "btnA3Group"), Qt::LeftButton);
    TFRM_WORK_CONTROL_GROUP *w = FRM_WORK_CONTROL_GROUP;
    const auto js = [&](const QString &script) { return roadui::pageValue(w->Chromium1, script); };
    const auto markers = [&] {
        return js(QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).length : -1")).toInt();
    };
    const bool shown = w && w->isVisible() && QTest::qWaitFor([&] { return markers() > 0; }, 20000);
    add(QStringLiteral("\"묶음배송\" of the same-day tab opens the grouping window with the orders on its page"),
        button && shown, QStringLiteral("button shown %1; %2 markers").arg(button).arg(w ? markers() : -1));
    if (!shown)
        return;
    kv::dispatch::BundleGrouping &g = w->grouping();
    const bool chosen = roadui::chooseData(w->ccbGroup, QStringLiteral("101"));
    const QString ordNo =
        js(QStringLiteral("(function () { var k = Object.keys(kvMarkers).filter(function (k) { return "
                          "!kvMarkers[k].data.grp_no; }); if (!k.length) return ''; kvMarkers[k[0]].el.click(); "
                          "return k[0]; })()"))
            .toString();
    const bool picked = !ordNo.isEmpty() && QTest::qWaitFor(
                                                [&] {
                                                    return std::any_of(g.members.begin(), g.members.end(),
                                                                       [&](const kv::dispatch::GroupMember &m) {
                                                                           return m.ordNo == ordNo;
                                                                       });
                                                },
                                                5000);
    const int before = boxes.shownCount();
    boxes.yes();
    roadui::click(w->btnSave);
    m_answeredBoxes += boxes.shownCount() - before;
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int grpCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_GRP_NO"));
    const auto groupOf = [&] {
        const Grid all{FRM_ORD->grdA3View->model()};
        for (int r = 0; r < all.rows(); ++r)
            if (all.cell(r, noCol) == ordNo)
                return all.cell(r, grpCol);
        return QString();
    };
    const bool grouped = picked && roadrun::waitPolls([&] { return groupOf() == QLatin1String("101"); }, 2);
    add(QStringLiteral("a group chosen, an order's marker clicked and \"묶음설정\": the same-day grid shows it "
                       "in that group"),
        grouped,
        QStringLiteral("group 101 %1; order \"%2\" picked %3; its group now \"%4\"; boxes %5")
            .arg(chosen ? QStringLiteral("chosen") : QStringLiteral("not listed"))
            .arg(ordNo, picked ? QStringLiteral("yes") : QStringLiteral("no"), groupOf(), boxes.report()));
    w->close();
    roadui::clickTab(pages, FRM_ORD->tbOrdNow);
}

// The dispatch button opens the map board (the user's default board); its map page comes from the
// server's configured address and shows the riders' markers.
void RoadChecks::mapBoard()
{
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    const bool opened = QTest::qWaitFor([] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000);
    add(QStringLiteral("the dispatch button opens the map board \"지도관제\""),
        opened && FRM_WORK_CONTROL2->windowTitle() == QStringLiteral("지도관제"),
        opened ? FRM_WORK_CONTROL2->windowTitle() : QStringLiteral("no board shown"));
    if (!opened)
        return;
    QWebEngineView *view = FRM_WORK_CONTROL2->Chromium1;
    auto riderMarkers = [view] {
        const QVariant n = roadui::pageValue(
            view, QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).filter(function (k) { return "
                                 "k.charAt(0) == 'W' && kvMarkers[k].shown; }).length : -1"));
        return n.isValid() ? n.toInt() : -1;
    };
    const bool shown = QTest::qWaitFor([&] { return riderMarkers() > 0; }, 20000);
    const QList<kvts::HttpRequest> posts = m_fx->httpRequests(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
    add(QStringLiteral("the map board's page shows the riders' markers"), shown,
        QStringLiteral("%1 rider markers on the page; %2 page requests, riders on the board's page record: %3")
            .arg(riderMarkers())
            .arg(posts.size())
            .arg(FRM_WORK_CONTROL2->mapPage()->FSMARKER_ALL_WK_LIST.join(QLatin1Char(','))));
    FRM_WORK_CONTROL2->close();
}

} // namespace roadrun
