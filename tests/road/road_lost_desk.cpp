/*
 * Plays three desk writes whose reply is lost and compares what the user read, what the journal
 * recorded and what the server holds. The roads share one order of steps: remember the box count,
 * take a journal mark, script the fault, queue the box answers, and then click. Fault and answers
 * have to be in place before the click, because the request and its box both happen inside it. A
 * step that can't be reached is reported as a failed check through add and ends its road early.
 * Otherwise the result is the number of boxes shown since the road began.
 */
#include "road_lost_desk.h"

namespace kv::road {

namespace lostdesk {

// Counts by prefix, not by equality, so a stored value with something after the text still counts.
// An empty text would match every row.
int rowsHolding(kv::test::ServerFixture &fx, const QString &table, int column, const QString &text)
{
    int n = 0;
    for (const kvts::Dataset::Row &r : fx.server().data().rows(table))
        if (r.value(column).startsWith(text))
            ++n;
    return n;
}

} // namespace lostdesk

// One journal mark covers both presses of the send button, so a count of 1 shows that the second
// press sent nothing.
int lostComposeRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add)
{
    const int firstBox = boxes.shownCount();
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    QTableView *view = strip ? strip->grdDataWorker : nullptr;
    // A missing rider is reported under the title of the main check, so the road shows up as
    // failed and not as left out.
    if (!view || view->model()->rowCount() == 0) {
        add(QStringLiteral("a message whose reply is lost is told unknown and not sent again"), false,
            QStringLiteral("no rider listed"));
        return 0;
    }
    // The menu result goes into the failure detail; whether the road continues depends on the
    // compose window being visible.
    const bool menuShown = roadui::clickFirstRiderMenuItem(strip, QStringLiteral("N26"));
    TFRM_SEND_MSG *compose = FRM_SEND_MSG;
    if (!compose || !compose->isVisible()) {
        add(QStringLiteral("a message whose reply is lost is told unknown and not sent again"), false,
            QStringLiteral("menu %1, the compose window did not open").arg(menuShown));
        return boxes.shownCount() - firstBox;
    }
    const QString text = QStringLiteral("응답이 끊긴 도로 메세지입니다.");
    roadui::typeInto(compose->CMM_BODY, text);
    const qsizetype mark = fx.journal().size();
    fx->scriptFault(QStringLiteral("MG00_03_V01"), kvts::Fault::appliedThenDrop());
    boxes.ok(); // the unknown outcome
    QTest::mouseClick(compose->cxButton1, Qt::LeftButton);
    // Read before the second press, since a box raised by that press would replace the last one.
    const QString told = boxes.last().text;
    QTest::mouseClick(compose->cxButton1, Qt::LeftButton); // the second press
    const int sent = roadjournal::sentSince(fx, mark, QStringLiteral("MG00_03_V01")).count;
    const int held = lostdesk::rowsHolding(fx, QStringLiteral("MSG_SENT"), 4, text);
    // Taken before Escape is pressed below, which hides the window and empties the text.
    const bool kept = compose->isVisible() && compose->CMM_BODY->toPlainText() == text;
    add(QStringLiteral("a message whose reply is lost is told unknown, keeps its text and a second press sends "
                       "nothing; the server holds it once"),
        told == kv::unknownOutcomeText() && sent == 1 && held == 1 && kept,
        QStringLiteral("box \"%1\", %2 sent, %3 held, text kept %4").arg(told.left(40)).arg(sent).arg(held).arg(kept));
    // The user leaves the window: it asks before the typed text goes.
    boxes.yes();
    // The "yes" is queued beforehand because the question opens inside this key press. The check
    // after it still reads the compose window, so closing has to leave the object alive with an
    // empty body.
    QTest::keyClick(compose, Qt::Key_Escape);
    add(QStringLiteral("Escape over typed text asks before the text is dropped"),
        boxes.last().text == kv::kDiscardChangesQuestion && !compose->isVisible() &&
            compose->CMM_BODY->toPlainText().isEmpty(),
        QStringLiteral("box \"%1\", window %2").arg(boxes.last().text.left(20)).arg(compose->isVisible()));
    return boxes.shownCount() - firstBox;
}

// The grid cell is edited as a user would do it, then "저장" is pressed twice under one journal
// mark. The expected first text differs from the other two roads: it is the one for an outcome
// that was not read again.
int lostAppMatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add)
{
    const int firstBox = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    QTabWidget *pages = config && config->isVisible() ? config->cxPageControl1 : nullptr;
    // Stays -1 when the settings window is not shown, so the test of tab below also protects the
    // use of a null pages.
    const int tab = pages ? pages->indexOf(config->cxTabSheet8) : -1;
    QTableWidget *grid = config ? config->CTV_TRS_ST_NAME : nullptr;
    if (tab < 0 || !pages->isTabVisible(tab) || !grid || grid->rowCount() == 0) {
        add(QStringLiteral("an order-app match whose reply is lost is told unknown and not inserted again"), false,
            QStringLiteral("the matching page or its stores are not shown"));
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        return boxes.shownCount() - firstBox;
    }
    // The page's tab may sit beyond the tab bar's visible part: Ctrl+Tab moves on to it as the keyboard does.
    bool onPage = roadui::clickTab(pages, tab);
    // Takes at most one key press per page, which is enough to go once round the tab widget; the
    // result is reported but does not decide the check.
    for (int i = 0; !onPage && i < pages->count(); ++i) {
        QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
        onPage = pages->currentIndex() == tab;
    }
    // The store is identified by the value behind the first cell, not by its visible text; the
    // server's rows are compared with the same value.
    const QString store = grid->item(0, 0)->data(Qt::UserRole).toString();
    const QString name = QStringLiteral("도로배민매장");
    const QModelIndex cell = grid->model()->index(0, 1);
    // A double-click on the cell opens its editor (F2 does when the click did not).
    roadui::clickCell(grid, cell);
    roadui::clickCell(grid, cell, true);
    // Item views create their editors as children of the viewport, so the line edit is searched
    // for there.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    if (!editor || !editor->isVisible()) {
        QTest::keyClick(grid, Qt::Key_F2);
        // Looked up again because the first search gave nothing or an editor that is not visible.
        editor = grid->viewport()->findChild<QLineEdit *>();
    }
    if (editor) {
        roadui::typeInto(editor, name);
        QTest::keyClick(editor, Qt::Key_Return); // the grid takes the text once the editor closes
        (void)QTest::qWaitFor([&] { return grid->item(0, 1) && grid->item(0, 1)->text() == name; }, 2000);
    }
    // Read back from the grid, so a name that did not arrive fails the check even if the saving
    // steps run on.
    const QString typed = grid->item(0, 1) ? grid->item(0, 1)->text() : QString();
    const qsizetype mark = fx.journal().size();
    fx->scriptFault(QStringLiteral("CS05_02_V01"), kvts::Fault::appliedThenDrop());
    boxes.ok(); // the unknown outcome
    roadui::click(config->cxButton4);
    const QString told = boxes.last().text;
    boxes.ok(); // "모두 전송했습니다"
    roadui::click(config->cxButton4);
    const QString second = boxes.last().text;
    const int sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_02_V01")).count;
    int held = 0;
    // A row counts when store, app and name all match exactly; a second insert of the same match
    // would raise the count to 2.
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("SET_APP_MATCH")))
        if (r.value(1) == store && r.value(2) == QLatin1String("1") && r.value(3) == name)
            ++held;
    add(QStringLiteral("an order-app match whose reply is lost is told unknown and a second \"저장\" does not "
                       "insert it again; the server holds one"),
        typed == name && told == kv::unknownNotReadAgainText() && second == QStringLiteral("모두 전송했습니다") &&
            sent == 1 && held == 1,
        QStringLiteral("page %1, editor %2, store %3, typed \"%4\", boxes \"%5\" then \"%6\", %7 sent, %8 held")
            .arg(onPage)
            .arg(editor != nullptr)
            .arg(store, typed, told.left(40), second)
            .arg(sent)
            .arg(held));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - firstBox;
}

// The balance serves as the count of transfers made: from 50000, one transfer of 1000 leaves
// 49000, while a repeated one would leave 48000. The popup has to show that same figure when it is
// opened again.
int lostTransferRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add)
{
    const int firstBox = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->btnMainTopCalculate, Qt::LeftButton);
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("\"정산\" shows the settlement screen"), false, {});
        return 0;
    }
    roadui::clickTab(w->CPC_CALCULATE, w->pgPaySend);
    roadui::click(w->radPaySendTarget[2]);
    if (w->targetModel()->rowCount() == 0) {
        add(QStringLiteral("a transfer whose reply is lost is made once"), false, QStringLiteral("no receiver"));
        return boxes.shownCount() - firstBox;
    }
    roadui::clickSourceRow(w->cxGridPaySendTarget, w->targetModel(), 0);
    const QString pin = fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234"));
    bool known = false;
    // The flag tells a missing or unreadable balance from a real 0, which must not be replaced by
    // the opening balance.
    qint64 balance = fx.server().data().value(QStringLiteral("MONEY_BALANCE")).toLongLong(&known);
    if (!known)
        balance = 50000; // the server's opening balance until a first transfer moves it
    const qsizetype mark = fx.journal().size();
    fx->scriptFault(QStringLiteral("CS01_21_V03"), kvts::Fault::appliedThenDrop());
    // Inside the popup (it runs its own loop): the amount and PIN typed, "송금", then "예" of the confirm panel.
    const auto whenPopup = [w](const std::function<void(TFRM_CALC_PAYSEND *)> &act) {
        // The click that opens the popup does not return until the popup closes, so a timer has to
        // act from inside that loop. It looks every 20 ms until the popup is visible.
        auto *timer = new QTimer(w);
        QObject::connect(timer, &QTimer::timeout, w, [w, timer, act] {
            TFRM_CALC_PAYSEND *p = w->FRM_CALC_PAYSEND;
            if (!p || !p->isVisible())
                return;
            // Stopped before acting, so an event loop started by the action can't run it a second
            // time. The timer is deleted later because this code runs inside its own signal.
            timer->stop();
            timer->deleteLater();
            act(p);
        });
        timer->start(20);
    };
    // The PIN is captured by reference, which holds because the popup is answered and closed
    // before this function goes on.
    whenPopup([&pin](TFRM_CALC_PAYSEND *p) {
        roadui::typeInto(p->edtPaySendSendAmt, QStringLiteral("1000"));
        roadui::typeInto(p->edtPaySendPinNo, pin);
        QTest::mouseClick(p->btnPaySend, Qt::LeftButton);
        QTest::mouseClick(p->btnConfirmYes, Qt::LeftButton);
    });
    boxes.ok(); // the unknown outcome
    QTest::mouseClick(w->btnPaySend, Qt::LeftButton);
    const QString told = boxes.last().text;
    const int sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_21_V03")).count;
    const int relisted = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_01_V01")).count;
    // "송금" again: the popup reads the balance before anything can go; the user sees it and leaves.
    QString shown;
    // A fresh mark keeps the requests of the first popup out of the counts for the second one.
    const qsizetype again = fx.journal().size();
    whenPopup([&shown](TFRM_CALC_PAYSEND *p) {
        shown = p->edtPaySendCash->text();
        QTest::keyClick(p, Qt::Key_Escape);
    });
    // The receivers have been read again by now, so the first row is chosen anew before the popup
    // is opened.
    roadui::clickSourceRow(w->cxGridPaySendTarget, w->targetModel(), 0);
    QTest::mouseClick(w->btnPaySend, Qt::LeftButton);
    const int balanceReads = roadjournal::sentSince(fx, again, kv::session::kBalanceProc).count;
    const int resent = roadjournal::sentSince(fx, again, QStringLiteral("CS01_21_V03")).count;
    // Without a stored balance this gives 0, which fails the check instead of passing on the
    // assumed opening balance.
    const qint64 now = fx.server().data().value(QStringLiteral("MONEY_BALANCE")).toLongLong();
    add(QStringLiteral("a transfer whose reply is lost is told unknown, the receivers and the balance are read "
                       "again, and the server made it once"),
        told == kv::unknownOutcomeText() && sent == 1 && relisted == 1 && resent == 0 && balanceReads >= 1 &&
            now == balance - 1000 && shown == kv::session::formatAmount(balance - 1000),
        QStringLiteral("box \"%1\", %2 sent, receivers read %3, balance read %4 showing %5 (server %6 -> %7)")
            .arg(told.left(40))
            .arg(sent)
            .arg(relisted)
            .arg(balanceReads)
            .arg(shown)
            .arg(balance)
            .arg(now));
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
