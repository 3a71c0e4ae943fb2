/*
 * Drives the settlement and statistics screens with simulated clicks and typing, then compares
 * what they show with the fixture server's rows and recorded requests. Each function returns a
 * Seen: ok is the verdict, what describes the observed state even on failure, and answered stays 0
 * except where message boxes were counted. Order matters: ledgerWeek opens the settlement screen
 * that transfer and withdrawal reuse, and timeTab opens the statistics screen that riderDetail
 * reuses. The later functions only check that the window pointer is set, and give up early with a
 * reason when it is not.
 */
#include "road_settlement.h"

namespace roadsettle {

// Recomputes the expected count and sum from the server's own ledger rows, so the grid and its
// footer are checked against the source and not against each other.
Seen ledgerWeek(kv::test::ServerFixture &fx)
{
    Seen s;
    QTest::mouseClick(FRM_MAIN->btnMainTopCalculate, Qt::LeftButton);
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w || !w->isVisible()) {
        s.what = QStringLiteral("\"정산\" shows no settlement screen");
        return s;
    }
    roadui::clickTab(w->CPC_CALCULATE, 0);
    QTest::mouseClick(w->CBT_SEARCH0, Qt::LeftButton);
    int expected = 0;
    qint64 sum = 0;
    // The start date comes from the screen after the search, so the expectation follows whatever
    // period the screen has set.
    const QDate from = w->CDE_FROM0->date();
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("settle_ledger"))) {
        // Only the first ten characters, the date, are compared, and the start day itself counts:
        // with a start of 2024-05-03, a row stamped "2024-05-03 23:10" is included and one from
        // 2024-05-02 is not.
        if (QDate::fromString(r.value(1).left(10), QStringLiteral("yyyy-MM-dd")) >= from) {
            ++expected;
            sum += r.value(4).toLongLong();
        }
    }
    const QString footer = w->cashFooterModel()->rowCount()
                               ? w->cashFooterModel()->cell(0, kv::settlement::LedgerAmount).toString()
                               : QString();
    // Requiring at least one expected row keeps an empty ledger matched by an empty grid from
    // passing.
    s.ok = expected > 0 && w->cashFilter()->rowCount() == expected && footer == kv::session::formatAmount(sum);
    s.what = QStringLiteral("%1 rows shown, the server has %2; footer \"%3\"")
                 .arg(w->cashFilter()->rowCount())
                 .arg(expected)
                 .arg(footer);
    return s;
}

// Sends 1000 to the first listed receiver and passes only if exactly one more transfer request
// went out, the payment form is gone and that receiver's balance rose by 1000, for example from
// 5000 to 6000.
Seen transfer(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes)
{
    Seen s;
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w) {
        s.what = QStringLiteral("no settlement screen");
        return s;
    }
    roadui::clickTab(w->CPC_CALCULATE, w->pgPaySend);
    if (w->targetModel()->rowCount() == 0) {
        s.what = QStringLiteral("no receivers listed");
        return s;
    }
    roadui::clickSourceCell(w->cxGridPaySendTarget, w->targetFilter()->index(0, 2));
    // The code is kept to find the same receiver again afterwards, whatever row it then occupies.
    const QString code = w->targetModel()->cell(0, 3).toString();
    const qint64 before = w->targetModel()->cell(0, 6).toLongLong();
    const qsizetype sent = fx->requests(QStringLiteral("CS01_21_V03")).size();
    const QString pin = fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234"));
    // The form appears only after the click further down, so a timer polls for it every 20 ms and
    // fills it in from the event loop. It has to be running before that click, which may not
    // return until the form closes.
    auto *timer = new QTimer(w);
    QObject::connect(timer, &QTimer::timeout, w, [timer, w, pin] {
        if (TFRM_CALC_PAYSEND *p = w->FRM_CALC_PAYSEND; p && p->isVisible()) {
            // Stopped before any typing, so a tick that arrives while the form is being filled
            // cannot submit it a second time.
            timer->stop();
            timer->deleteLater();
            roadui::typeInto(p->edtPaySendSendAmt, QStringLiteral("1000"));
            roadui::typeInto(p->edtPaySendPinNo, pin);
            QTest::mouseClick(p->btnPaySend, Qt::LeftButton);
            QTest::mouseClick(p->btnConfirmYes, Qt::LeftButton);
        }
    });
    timer->start(20);
    const int shown = boxes.shownCount();
    boxes.ok();
    QTest::mouseClick(w->btnPaySend, Qt::LeftButton);
    s.answered = boxes.shownCount() - shown;
    // Stays -1 in the report when the receiver is no longer listed.
    qint64 after = -1;
    for (int r = 0; r < w->targetModel()->rowCount(); ++r) {
        if (w->targetModel()->cell(r, 3).toString() == code)
            after = w->targetModel()->cell(r, 6).toLongLong();
    }
    s.ok = fx->requests(QStringLiteral("CS01_21_V03")).size() == sent + 1 && !w->FRM_CALC_PAYSEND &&
           after == before + 1000;
    s.what = QStringLiteral("%1 transfers sent; %2's balance %3 -> %4; last box \"%5\"")
                 .arg(fx->requests(QStringLiteral("CS01_21_V03")).size() - sent)
                 .arg(code)
                 .arg(before)
                 .arg(after)
                 .arg(boxes.last().text);
    return s;
}

// Requests a withdrawal of 1000 through the panel on the first tab; success means one more request
// at the server and the panel hidden again.
Seen withdrawal(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes)
{
    Seen s;
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w) {
        s.what = QStringLiteral("no settlement screen");
        return s;
    }
    roadui::clickTab(w->CPC_CALCULATE, 0);
    QTest::mouseClick(w->CBT_WITHDRAWAL, Qt::LeftButton);
    if (w->CGB_WITHDRAWAL->isHidden()) {
        s.what = QStringLiteral("the withdrawal panel stays hidden");
        return s;
    }
    const qsizetype sent = fx->requests(QStringLiteral("CS04_03_V01")).size();
    roadui::typeInto(w->CTE_WITHDRAWAL_AMT, QStringLiteral("1000"));
    roadui::typeInto(w->CTE_WITHDRAWAL_PINNO,
                     fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234")));
    QTest::mouseClick(w->CBT_PAY_WITHDRAWAL, Qt::LeftButton);
    // Taken just before the confirming click, so both the answered count and the texts reported
    // below cover only the boxes that click raises.
    const int shown = boxes.shownCount();
    // Two answers are queued in advance, because the boxes come up while the click below is still
    // being handled.
    boxes.ok().ok();
    QTest::mouseClick(w->btnConfirmYes, Qt::LeftButton);
    s.answered = boxes.shownCount() - shown;
    s.ok = fx->requests(QStringLiteral("CS04_03_V01")).size() == sent + 1 && w->CGB_WITHDRAWAL->isHidden();
    s.what = QStringLiteral("%1 withdrawals sent; panel hidden %2; boxes %3")
                 .arg(fx->requests(QStringLiteral("CS04_03_V01")).size() - sent)
                 .arg(w->CGB_WITHDRAWAL->isHidden())
                 .arg(boxes.texts().mid(shown).join(QStringLiteral(" / ")));
    return s;
}

// Passes when the time tab lists rows and the footer's fourth column ends in a percent sign; the
// figure itself is reported, not checked.
Seen timeTab()
{
    Seen s;
    QTest::mouseClick(FRM_MAIN->btnMainTopStatistic, Qt::LeftButton);
    TFRM_STATISTICS *w = FRM_STATISTICS;
    if (!w || !w->isVisible()) {
        s.what = QStringLiteral("\"통계\" shows no statistics screen");
        return s;
    }
    roadui::clickTab(w->CPC_STATISTICS, kv::settlement::StatsTime);
    auto &t = w->tabs[kv::settlement::StatsTime];
    QTest::mouseClick(t.search, Qt::LeftButton);
    const QString pct = t.footerModel->rowCount() ? t.footerModel->cell(0, 3).toString() : QString();
    s.ok = t.model->rowCount() > 0 && pct.endsWith(QLatin1Char('%'));
    s.what = QStringLiteral("%1 rows; first hour's % footer \"%2\"").arg(t.model->rowCount()).arg(pct);
    return s;
}

// Opens the detail window from the frozen column band, with the grid scrolled fully right, so the
// check also covers the band staying usable while scrolled.
Seen riderDetail()
{
    Seen s;
    TFRM_STATISTICS *w = FRM_STATISTICS;
    if (!w) {
        s.what = QStringLiteral("no statistics screen");
        return s;
    }
    roadui::clickTab(w->CPC_STATISTICS, kv::settlement::StatsRider);
    auto &t = w->tabs[kv::settlement::StatsRider];
    QTest::mouseClick(t.search, Qt::LeftButton);
    if (t.grid->model()->rowCount() == 0) {
        s.what = QStringLiteral("no rider rows");
        return s;
    }
    // The rider's name stays at the left while the grid scrolls: the press lands on the frozen band.
    t.grid->horizontalScrollBar()->setValue(t.grid->horizontalScrollBar()->maximum());
    QTableView *band = kv::grid::frozenView(*t.grid);
    if (!band || !band->isVisible()) {
        s.what = QStringLiteral("the rider band is not kept at the left");
        return s;
    }
    // The position is computed in the band's own viewport, since the grid beneath is scrolled and
    // its coordinates differ.
    const QPoint name = band->visualRect(band->model()->index(0, 2)).center();
    QTest::mouseClick(band->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(band->viewport(), Qt::LeftButton, {}, name);
    TFRM_PPL_DETAIL_GRADE *shown = nullptr;
    // The detail window is looked up by type among the visible top-level windows, so one left open
    // earlier would match too; that is why it is closed at the end.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFRM_PPL_DETAIL_GRADE *>(top); d && d->isVisible())
            shown = d;
    s.ok = shown && shown->sFindDataType == QLatin1String("2") && !shown->lbSearchCode.isEmpty();
    // The text is built before the window is closed, while its title, code and rows can still be
    // read.
    s.what = shown ? QStringLiteral("\"%1\" for %2, %3 rows")
                         .arg(shown->pnlTitle->text(), shown->lbSearchCode)
                         .arg(shown->model()->rowCount())
                   : QStringLiteral("no detail window");
    if (shown)
        shown->close();
    return s;
}

} // namespace roadsettle
