/*
 * Drives the settlement screen as a user would and checks it against the fixture's server: the
 * detail and dues listings first, then a transfer and a withdrawal, both confirmed twice while the
 * server answers slowly. The usual step notes the journal's size, acts on the screen, then
 * compares the requests recorded since that mark with what the screen shows and, for money, with
 * the server's own data. The order matters: the withdrawal's expected balances build on the
 * transfer, both starting from the balance read before it. Results go out through the add
 * callback, and the count of message boxes shown is returned.
 */
#include "road_money.h"

namespace kv::road {

namespace money {

// Reads a figure straight from the server's data, not from the screen. The fallback is returned
// only when the stored text does not parse as a whole number, such as a missing or empty one; a
// stored 0 comes back as 0.
qint64 serverValue(kv::test::ServerFixture &fx, const char *key, qint64 fallback)
{
    // toLongLong also gives 0 for text that is not a number, so ok is what tells a real 0 from a
    // failed parse.
    bool ok = false;
    const qint64 v = fx.server().data().value(QLatin1String(key)).toLongLong(&ok);
    return ok ? v : fallback;
}

// Two presses of a button as they reach the program when the user presses twice quickly: both queued before
// the first is handled.
void pressTwice(QWidget *button)
{
    // A position inside the button is needed, since a release outside it would not count as a
    // click.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    for (int i = 0; i < 2; ++i) {
        // postEvent only queues the event and takes ownership of it, so the events must be on the
        // heap and must not be deleted here. A direct QTest::mouseClick would not return until the
        // first press was handled, so the second could not be waiting behind it. The caller has to
        // let the event loop run afterwards.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
    }
}

// Waits for the board's next live load after the mark; whether one came.
bool boardPolled(kv::test::ServerFixture &fx)
{
    // The mark is taken before waiting, so loads already in the journal do not count; false means
    // that none came within 7 seconds.
    const qsizetype mark = fx.journal().size();
    return QTest::qWaitFor([&] { return roadjournal::liveLoadsSince(fx, mark) > 0; }, 7000);
}

// "항목별내역": one request of four values; a row a day and the footer the sum of each amount the server sent.
void itemDetail(kv::test::ServerFixture &fx, TFRM_CALCULATE *w, const Check &add)
{
    roadui::clickTab(w->CPC_CALCULATE, 1);
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(w->btnCashDTSearch, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS04_04_V02"));
    QStringList wrong;
    // Footer column c is compared with the sum of value c over the rows the server sent, after the
    // same amount formatting as the screen. If two rows hold 1200 and 800 in column 3, the footer
    // must show 2000 formatted. Value 0 is not summed.
    for (int c = 1; c <= 13; ++c) {
        qint64 sum = 0;
        for (const QStringList &r : sent.rows)
            sum += r.value(c).toLongLong();
        // Without a footer row the shown text is empty, so the missing footer is reported as a
        // mismatch and no cell is read from an empty model.
        const QString shown = w->detailFooterModel()->rowCount() ? w->detailFooterModel()->cell(0, c).toString() : "";
        if (shown != kv::session::formatAmount(sum))
            wrong << QStringLiteral("%1: %2 for %3").arg(c).arg(shown).arg(sum);
    }
    // At least one server row is required, since an empty reply would otherwise match an empty
    // list.
    add(QStringLiteral("\"항목별내역\" \"검색\" sends one request of 4 values and totals the server's rows"),
        sent.count == 1 && sent.values.size() == 4 && sent.values.value(0) == QLatin1String("2") &&
            !sent.rows.isEmpty() && w->detailModel()->rowCount() == sent.rows.size() && wrong.isEmpty(),
        QStringLiteral("%1 sent [%2]; %3 rows shown of %4; footer %5")
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')))
            .arg(w->detailModel()->rowCount())
            .arg(sent.rows.size())
            .arg(wrong.isEmpty() ? QStringLiteral("right") : wrong.join(QStringLiteral(", "))));
}

// One of "미수금 내역" / "미지불 내역": "검색" lists the server's rows; a target clicked shows its rows only,
// "전체" every row again.
void dues(kv::test::ServerFixture &fx, TFRM_CALCULATE *w, TFRM_CALCULATE::DuesPage &p, const QString &proc, int values,
          const QString &caption, const Check &add)
{
    // The two dues lists are pages of an inner tab widget found by its object name; receivables
    // are on page 0, the other kind on page 1.
    auto *inner = w->findChild<QTabWidget *>(QStringLiteral("CPC_MICHAGAM"));
    roadui::clickTab(w->CPC_CALCULATE, 2);
    roadui::clickTab(inner, p.kind == kv::settlement::DuesKind::Receivables ? 0 : 1);
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(p.search, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, proc);
    add(QStringLiteral("\"%1\" \"검색\" sends one request of %2 values and lists the server's rows")
            .arg(caption)
            .arg(values),
        sent.count == 1 && sent.values.size() == values && sent.values.value(0) == QLatin1String("3") &&
            sent.values.value(4) == QLatin1String("0") && !sent.rows.isEmpty() &&
            p.list->model()->rowCount() == sent.rows.size(),
        QStringLiteral("%1 sent [%2]; %3 rows shown of %4")
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')))
            .arg(p.list->model()->rowCount())
            .arg(sent.rows.size()));
    // Row 0 is "전체"; a target of its own is needed below it.
    if (p.targetModel->rowCount() < 2) {
        // A list too short to click is recorded as a failed check, so the step cannot drop out
        // unnoticed.
        add(QStringLiteral("\"%1\": a target clicked shows its rows, \"전체\" every row").arg(caption), false,
            QStringLiteral("%1 targets listed: no target below \"전체\" to click").arg(p.targetModel->rowCount()));
        return;
    }
    // The code is taken from target row 1, the same row clicked below, and is matched with value 3
    // of the server's rows to get the expected count.
    const QString code = p.targetModel->cell(1, 1).toString();
    int ofTarget = 0;
    for (const QStringList &r : sent.rows)
        ofTarget += r.value(3) == code ? 1 : 0;
    roadui::clickSourceRow(p.targets, p.targetModel, 1, false, 0);
    // The count has to be kept before the next click, because choosing "전체" fills the list again.
    // With 5 rows sent and 2 of them for the target, the list must go to 2 and then back to 5.
    const int chosen = p.list->model()->rowCount();
    roadui::clickSourceRow(p.targets, p.targetModel, 0, false, 0);
    // ofTarget > 0 keeps a target without rows from passing on an empty list.
    add(QStringLiteral("\"%1\": a target clicked shows its rows, \"전체\" every row").arg(caption),
        chosen == ofTarget && ofTarget > 0 && p.list->model()->rowCount() == sent.rows.size() &&
            p.chosen->text() == QStringLiteral("전체"),
        QStringLiteral("%1: %2 rows of %3; then %4")
            .arg(code)
            .arg(chosen)
            .arg(ofTarget)
            .arg(p.list->model()->rowCount()));
}

} // namespace money

// Runs the steps in a fixed order on one settlement screen. It returns the boxes shown since the
// screen opened, or 0 when the screen does not open, which is recorded as a failed check.
int moneyFlowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const money::Check &add)
{
    using namespace money;
    QTest::mouseClick(FRM_MAIN->btnMainTopCalculate, Qt::LeftButton);
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("\"정산\" shows the settlement screen"), false, {});
        return 0;
    }
    const int firstBox = boxes.shownCount();
    itemDetail(fx, w, add);
    dues(fx, w, w->miSu, QStringLiteral("CS06_04_V01"), 6, QStringLiteral("미수금 내역"), add);
    dues(fx, w, w->miJi, QStringLiteral("CS06_03_V01"), 5, QStringLiteral("미지불 내역"), add);

    // "머니송금", "배송그룹가맹점": the delivery group's stores.
    roadui::clickTab(w->CPC_CALCULATE, w->pgPaySend);
    const qsizetype listed = fx.journal().size();
    roadui::click(w->radPaySendTarget[2]);
    const roadjournal::Sent stores = roadjournal::sentSince(fx, listed, QStringLiteral("CS06_01_V01"));
    // Starts false for an empty list, so having no stores cannot pass as having only stores.
    bool allStores = w->targetModel()->rowCount() > 0;
    for (int r = 0; r < w->targetModel()->rowCount(); ++r)
        allStores = allStores && w->targetModel()->cell(r, 4).toString() == QLatin1String("3");
    add(QStringLiteral("\"배송그룹가맹점\" sends one request of 1 value and lists the group's stores"),
        w->radPaySendTarget[2]->text() == QStringLiteral("배송그룹가맹점") && stores.count == 1 &&
            stores.values == QStringList{USER_INFO.BR.str()} && allStores &&
            w->targetModel()->rowCount() == stores.rows.size(),
        QStringLiteral("%1 sent [%2]; %3 rows of %4")
            .arg(stores.count)
            .arg(stores.values.join(QLatin1Char('|')))
            .arg(w->targetModel()->rowCount())
            .arg(stores.rows.size()));
    // The transfer needs a receiver, so without one the road ends here and the withdrawal, whose
    // expected balances depend on the transfer, is not run either.
    if (w->targetModel()->rowCount() == 0)
        return boxes.shownCount() - firstBox;

    // A transfer of 1,000 to the first store; the server is slow, and "송금" of the confirm panel is pressed
    // twice quickly.
    const qsizetype start = fx.journal().size();
    roadui::clickSourceRow(w->cxGridPaySendTarget, w->targetModel(), 0);
    // The code and balance are read before sending, because the list is read again after the
    // transfer; the code is what finds the same store afterwards.
    const QString code = w->targetModel()->cell(0, 3).toString();
    const qint64 before = w->targetModel()->cell(0, 6).toLongLong();
    // The base for the later sums: from 50000, the server must hold 49000 after the transfer and
    // 48000 after the withdrawal.
    const qint64 balance = serverValue(fx, "MONEY_BALANCE", 50000);
    const QString pin = fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234"));
    fx->scriptFault(QStringLiteral("CS01_21_V03"), kvts::Fault::delay(1500));
    QString shownBefore;
    const bool polledBefore = boardPolled(fx);
    // The timer answers the popup from inside the click below; it ends with this step even when the popup
    // never showed, so it never fires into a frame that has returned.
    const QPointer<QTimer> timer = new QTimer(w);
    // The handler uses locals of this function by reference, so the timer must not outlive it. It
    // ticks every 20 ms and does nothing until the popup is visible.
    QObject::connect(timer, &QTimer::timeout, w, [&, timer, w] {
        TFRM_CALC_PAYSEND *p = w->FRM_CALC_PAYSEND;
        if (!p || !p->isVisible())
            return;
        // Stopped before any typing, so a later tick cannot fill in and confirm the popup a second
        // time while events are being handled. Deletion is deferred because this handler is still
        // running.
        timer->stop();
        timer->deleteLater();
        shownBefore = p->edtPaySendCash->text();
        roadui::typeInto(p->edtPaySendSendAmt, QStringLiteral("1000"));
        roadui::typeInto(p->edtPaySendPinNo, pin);
        QTest::mouseClick(p->btnPaySend, Qt::LeftButton);
        // Only queued here; the presses are handled after this handler returns to the event loop.
        pressTwice(p->btnConfirmYes);
    });
    timer->start(20);
    // The answer is set up before the click, since the box appears while that click is still being
    // handled.
    boxes.ok(); // "처리되었습니다."
    QTest::mouseClick(w->btnPaySend, Qt::LeftButton);
    // If the handler ran, the timer may already be gone; the QPointer is then null and deleting
    // null does nothing.
    delete timer.data();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, start, QStringLiteral("CS01_21_V03"));
    // Counted from a mark set after the first listing, so the one request expected here is the
    // list being read again after the transfer.
    const roadjournal::Sent relisted = roadjournal::sentSince(fx, start, QStringLiteral("CS06_01_V01"));
    // Stays -1 when the store is no longer listed, which then fails the balance check; the
    // server's figure below starts the same way.
    qint64 after = -1;
    for (int r = 0; r < w->targetModel()->rowCount(); ++r)
        if (w->targetModel()->cell(r, 3).toString() == code)
            after = w->targetModel()->cell(r, 6).toLongLong();
    qint64 held = -1;
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("settle_targets")))
        if (r.value(0) == QLatin1String("3") && r.value(1) == code)
            held = r.value(4).toLongLong();
    add(QStringLiteral("a transfer to a group store confirmed twice while the server is slow goes out once"),
        sent.count == 1 && sent.values.size() == 10 && sent.values.value(3) == QLatin1String("3") &&
            sent.values.value(4) == code && sent.values.value(6) == QLatin1String("1000") && !w->FRM_CALC_PAYSEND &&
            relisted.count == 1,
        QStringLiteral("%1 sent of %2 values; receivers read %3 times")
            .arg(sent.count)
            .arg(sent.values.size())
            .arg(relisted.count));
    // Compares four figures: the own balance the popup showed before sending, the store's balance
    // in the list read again, the same store's balance on the server, and the server's own
    // balance. Later server reads fall back to 0, so a missing figure does not pass for the
    // expected one.
    add(QStringLiteral("the balances before and after the transfer, on screen and on the server"),
        shownBefore == kv::session::formatAmount(balance) && after == before + 1000 && held == after &&
            serverValue(fx, "MONEY_BALANCE", 0) == balance - 1000,
        QStringLiteral("own balance shown %1 (server %2, now %3); %4's %5 -> %6 (server %7)")
            .arg(shownBefore)
            .arg(balance)
            .arg(serverValue(fx, "MONEY_BALANCE", 0))
            .arg(code)
            .arg(before)
            .arg(after)
            .arg(held));

    // "출금": the balance read shows the transfer; a withdrawal confirmed twice while the server is slow.
    roadui::clickTab(w->CPC_CALCULATE, 0);
    QTest::mouseClick(w->CBT_WITHDRAWAL, Qt::LeftButton);
    // Read before the withdrawal is sent, so it must equal the starting balance less the 1000
    // transferred.
    const QString shownAfterTransfer = w->CTE_NOW_CASH1->text();
    roadui::typeInto(w->CTE_WITHDRAWAL_AMT, QStringLiteral("1000"));
    roadui::typeInto(w->CTE_WITHDRAWAL_PINNO, pin);
    QTest::mouseClick(w->CBT_PAY_WITHDRAWAL, Qt::LeftButton);
    const bool polledBetween = boardPolled(fx);
    // Marked after the wait for the board, with the confirm step already open, so only what the
    // two presses cause is counted.
    const qsizetype withdrawn = fx.journal().size();
    fx->scriptFault(QStringLiteral("CS04_03_V01"), kvts::Fault::delay(1500));
    // Both answers are queued ahead because one withdrawal shows two boxes in turn.
    boxes.ok().ok(); // "성공했습니다.", then the server's message
    // Returns at once; the presses are handled while the wait below runs the event loop.
    pressTwice(w->btnConfirmYes);
    (void)QTest::qWaitFor([w] { return w->CGB_WITHDRAWAL->isHidden(); }, 5000);
    QTest::qWait(200); // the second press, had it been taken, would go out now
    const roadjournal::Sent out = roadjournal::sentSince(fx, withdrawn, QStringLiteral("CS04_03_V01"));
    add(QStringLiteral("a withdrawal confirmed twice while the server is slow goes out once"),
        out.count == 1 && out.values.size() == 8 && out.values.value(1) == QLatin1String("1000") &&
            w->CGB_WITHDRAWAL->isHidden() && w->CPC_CALCULATE->isEnabled(),
        QStringLiteral("%1 sent of %2 values; panel %3")
            .arg(out.count)
            .arg(out.values.size())
            .arg(w->CGB_WITHDRAWAL->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")));
    // The panel is opened again only to read the balance, then cancelled so that nothing more is
    // sent.
    QTest::mouseClick(w->CBT_WITHDRAWAL, Qt::LeftButton);
    const QString shownAfter = w->CTE_NOW_CASH1->text();
    QTest::mouseClick(w->CBT_PAY_CANCEL, Qt::LeftButton);
    // Counts from the mark before the transfer, so loads seen by the first two waits are included,
    // while the last wait comes after the count.
    const int polls = roadjournal::liveLoadsSince(fx, start);
    const bool polledAfter = boardPolled(fx);
    add(QStringLiteral(
            "\"출금\" shows the balance after the transfer and after the withdrawal, as the server holds it"),
        shownAfterTransfer == kv::session::formatAmount(balance - 1000) &&
            shownAfter == kv::session::formatAmount(balance - 2000) &&
            serverValue(fx, "MONEY_BALANCE", 0) == balance - 2000 && w->CGB_WITHDRAWAL->isHidden(),
        QStringLiteral("%1, then %2; the server %3")
            .arg(shownAfterTransfer, shownAfter)
            .arg(serverValue(fx, "MONEY_BALANCE", 0)));
    add(QStringLiteral("the board polls before, between and after the two sends"),
        polledBefore && polledBetween && polledAfter && polls >= 2,
        QStringLiteral("before %1, between %2, after %3; %4 live loads during the two")
            .arg(polledBefore)
            .arg(polledBetween)
            .arg(polledAfter)
            .arg(polls));
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
