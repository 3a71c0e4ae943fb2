/*
 * Checks a rider's dispatch restriction for one store from the order menu through to the server's
 * table and back. A live order supplies the rider and store codes; the limit window is then opened
 * twice, first to apply another state with a reason, then just to read what it shows. Because the
 * window is modal, the work inside it runs from a timer started before the menu click, and a
 * snapshot taken as it opens is what the caller gets back. The final check compares both
 * snapshots, the requests sent and the stored row.
 */
#include "road_restriction.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work_limit.h"
#include "road_status.h"
#include <QComboBox>
#include <QPlainTextEdit>

namespace kv::road {

LimitSeen readLimitWindow(TFRM_ORD_WORK_LIMIT *w)
{
    LimitSeen s;
    // A null or hidden window gives the default LimitSeen, with shown false and every text empty.
    s.shown = w && w->isVisible();
    if (!s.shown)
        return s;
    s.rider = w->lbWkName->text();
    s.store = w->lbStName->text();
    // States are kept as combo box indexes in text form, so they compare directly with the state
    // value sent and stored.
    s.current = QString::number(w->cbRSTRBef->currentIndex());
    s.proposed = QString::number(w->cbRSTRAft->currentIndex());
    const QAbstractItemModel *m = w->cxGridWkLimit->model();
    for (int r = 0; r < m->rowCount(); ++r)
        s.history << m->index(r, TFRM_ORD_WORK_LIMIT::GWL_RSTR_TYPE).data().toString() + QLatin1Char(':') +
                         m->index(r, TFRM_ORD_WORK_LIMIT::GWL_RSTR_MEMO).data().toString();
    return s;
}

// Opens the window from the live grid's menu of an order, runs `inside` while it is shown (it is modal)
// and returns what `inside` saw; the window is closed afterwards if `inside` left it open.
LimitSeen withLimitWindow(int row, const std::function<void(TFRM_ORD_WORK_LIMIT *)> &inside)
{
    LimitSeen seen;
    // The answer runs inside the menu's click; the guard cancels it should this function return first.
    const QObject guard;
    // The menu click does not return while the modal window is open, so the callback must be
    // queued before it. It waits up to 5 seconds for the window, and seen keeps shown false if
    // none appears.
    QTimer::singleShot(0, &guard, [&] {
        if (!QTest::qWaitFor([] { return FRM_ORD_WORK_LIMIT && FRM_ORD_WORK_LIMIT->isVisible(); }, 5000))
            return;
        // inside may close the window, which could also destroy it; the QPointer then turns null
        // and the closing click is skipped.
        QPointer<TFRM_ORD_WORK_LIMIT> w = FRM_ORD_WORK_LIMIT;
        // Read before inside runs, so the returned snapshot holds the state before any change made
        // there.
        seen = readLimitWindow(w);
        inside(w);
        if (w && w->isVisible())
            QTest::mouseClick(w->CBT_PEOPLE_POINT_CLOSE, Qt::LeftButton);
    });
    rightClickRow(FRM_ORD->CTV_MAIN, row, roadrun::liveCol("CTV_MAIN_ORD_NO"));
    if (!clickMenuItem(FRM_ORD->orderMenu()->popupMenu(),
                       FRM_ORD->orderMenu()->popupAction(kv::orders::MenuItem::NEtcDvryRSTR))) {
        FRM_ORD->orderMenu()->popupMenu()->hide();
        QTest::qWait(100); // the timer's wait ends without a window
    }
    return seen;
}

int restrictionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"배송원배차제한\" of a dispatched order: the window shows the pair as the "
                                         "server holds it; a new state and reason applied show when it opens again");
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QString ordNo;
    (void)roadrun::waitPolls(
        [&] {
            ordNo = roadrun::liveOrderOffering(kv::orders::MenuItem::NEtcDvryRSTR);
            return !ordNo.isEmpty();
        },
        3);
    const int row = roadrun::liveRowOf(ordNo);
    if (row < 0) {
        add(title, false, QStringLiteral("no live order offers the item"));
        return boxes.shownCount() - before;
    }
    const QString rider = roadrun::liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE");
    const QString store = roadrun::liveCell(ordNo, "CTV_MAIN_ORD_ST_CODE");
    // Request counts before the road starts; mid() later drops that many, leaving only what this
    // road caused.
    const int loads = int(fx->requests(QStringLiteral("CS07_33_V01")).size());
    const int saves = int(fx->requests(QStringLiteral("CS07_35_V01")).size());
    // The order number's last four characters tie the reason to this order: one ending in 0123
    // gives "배달 지연 0123".
    const QString reason = QStringLiteral("배달 지연 %1").arg(ordNo.right(4));
    QString chosen;
    const LimitSeen first = withLimitWindow(row, [&](TFRM_ORD_WORK_LIMIT *w) {
        // The next state of the list (after "제한상태" the list starts again at "없음"), chosen with the arrow
        // keys in the focused list.
        w->cbRSTRAft->setFocus(Qt::TabFocusReason);
        // The target differs from the current state in every case: 0 gives 1, 1 gives 2, 2 gives
        // 0.
        const int target = (w->cbRSTRBef->currentIndex() + 1) % 3;
        // Down runs until the target or the last entry, then Up covers a target above. With target
        // 0 and the list at 2, the first loop does nothing and the second presses Up twice.
        while (w->cbRSTRAft->currentIndex() != target && w->cbRSTRAft->currentIndex() < 2)
            QTest::keyClick(w->cbRSTRAft, Qt::Key_Down);
        while (w->cbRSTRAft->currentIndex() != target && w->cbRSTRAft->currentIndex() > 0)
            QTest::keyClick(w->cbRSTRAft, Qt::Key_Up);
        chosen = QString::number(w->cbRSTRAft->currentIndex());
        QTest::mouseClick(w->mmRSTRReason->viewport(), Qt::LeftButton);
        // The Korean text arrives as an input method commit, since simulated key presses do not
        // compose Hangul.
        QInputMethodEvent typed;
        typed.setCommitString(reason);
        QApplication::sendEvent(w->mmRSTRReason, &typed);
        boxes.ok(); // "저장되었습니다." with the server's word
        QTest::mouseClick(w->cxButton1, Qt::LeftButton);
    });
    const LimitSeen again = withLimitWindow(row, [](TFRM_ORD_WORK_LIMIT *) {});
    QStringList loaded, saved;
    for (const kvts::Request &r : fx->requests(QStringLiteral("CS07_33_V01")).mid(loads))
        loaded << r.values.join(QLatin1Char('|'));
    for (const kvts::Request &r : fx->requests(QStringLiteral("CS07_35_V01")).mid(saves))
        saved << r.values.join(QLatin1Char('|'));
    // The state the server holds for the pair now.
    QString held = QStringLiteral("0");
    for (const kvts::Dataset::Row &r : fx->data().findRows(QStringLiteral("WK_RSTR"), 0, rider))
        if (r.value(1) == store)
            held = r.value(2);
    // The name comes from the program's own rider list. An empty result fails the check below, so
    // two empty names cannot pass as equal.
    const QString riderName = [&] {
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
            if (w.WkCode == rider)
                return w.Wkname;
        return QString();
    }();
    const QString pair = rider + QLatin1Char('|') + store;
    // Comparing whole lists also fixes the number of requests: exactly two loads, one per opening,
    // and one save of user, rider, store, state and reason. The history must grow by one row, with
    // the new reason at the top.
    add(title,
        first.shown && again.shown && loaded == QStringList{pair, pair} &&
            saved == QStringList{USER_INFO.ID + QLatin1Char('|') + pair + QLatin1Char('|') + chosen + QLatin1Char('|') +
                                 reason} &&
            held == chosen && chosen != first.current && again.current == chosen &&
            again.history.size() == first.history.size() + 1 &&
            again.history.value(0).endsWith(QLatin1Char(':') + reason) && !riderName.isEmpty() &&
            first.rider == riderName,
        QStringLiteral(
            "order %1, pair %2; first: shown %3, rider \"%4\" (%5), store \"%6\", state %7, %8 history rows; "
            "chosen %9; loads [%10]; saves [%11]; the server holds %12; again: state %13, history [%14]; "
            "boxes %15")
            .arg(ordNo, pair, first.shown ? QStringLiteral("yes") : QStringLiteral("no"), first.rider, riderName,
                 first.store, first.current)
            .arg(first.history.size())
            .arg(chosen, loaded.join(QStringLiteral("] [")), saved.join(QStringLiteral("] [")), held, again.current,
                 again.history.join(QStringLiteral(", ")), boxes.report()));
    return boxes.shownCount() - before;
}

} // namespace kv::road
