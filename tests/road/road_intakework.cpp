/*
 * Plays a user's work on the intake and courier pages with simulated clicks and keys, then judges
 * the result by the widgets, the message boxes shown and the save requests the server recorded.
 * Answers are queued before the click that may raise a box. Boxes and saves are measured as the
 * difference between a counter read before a step and after it, so what earlier roads did does not
 * count. Opened pages are found through the program's global page lists, and the desk check at the
 * end works on the main window alone.
 */
#include "road_intakework.h"
#include "namedcontrol.h"

namespace road {

int openIntakePage(kv::test::MsgBoxAnswerer &boxes, TFRM_ACCEPT **page)
{
    const int before = boxes.shownCount();
    // With only one kind of store no choice is expected, so no answer is queued for it.
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery();
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    *page = nullptr;
    // The page in front is the visible one whose Tag equals the current tab index: with tabs 0 and
    // 1 open and 1 in front, the page tagged 1 is taken. Without a match *page stays null, so
    // callers must test it.
    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
        if (p && p->isVisible() && FRM_ACP && p->Tag == FRM_ACP->cxPageControl1->currentIndex())
            *page = p;
    return boxes.shownCount() - before;
}

void typeDemoCustomer(TFRM_ACCEPT *page)
{
    // Clearing first keeps the number from being added to text already in the box.
    kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->clear();
    QTest::keyClicks(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
}

void answerGroupQuestion(TFRM_ACCEPT *page, kv::test::MsgBoxAnswerer &boxes)
{
    // The lookup goes by the type chosen on the page at this moment, so this must run after the
    // customer is filled in and before the save is clicked.
    const QString type = kv::test::namedControl<QComboBox>(page, "CCB_O8")->currentData().toString();
    // The first group stands in when no group has the chosen type; with an empty list grp stays
    // null and nothing is queued.
    const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type) {
            grp = &g;
            break;
        }
    // "예" is queued only if the lock time is not "-1" and the group is either in status "0" or has
    // MNG_YN off. A group with status "1" and MNG_YN on queues nothing.
    if (grp &&
        kv::test::namedControl<QComboBox>(page, "CCB_LOCK_TIME")->currentData().toString() != QLatin1String("-1") &&
        (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
        boxes.yes();
}

int intakeWorkRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const IntakeCheck &check)
{
    int answered = 0;

    // "닫기" over a customer typed in: the question, "아니오" keeps the page with the customer; "예" closes.
    TFRM_ACCEPT *page = nullptr;
    answered += openIntakePage(boxes, &page);
    bool kept = false, closed = false;
    QString asked;
    if (page) {
        typeDemoCustomer(page);
        roadui::waitPageClickHold(); // the previous road may have closed a page here a moment ago
        const int before = boxes.shownCount();
        boxes.no();
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
        // The text is read only if the count rose; otherwise last() would give the box of an
        // earlier step.
        asked = boxes.shownCount() > before ? boxes.last().text : QString();
        // Read between the two clicks: after "예" the page is gone from view and could no longer
        // show that "아니오" kept it.
        kept = page->isVisible() && !kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME")->text().isEmpty();
        boxes.yes();
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
        closed = !page->isVisible();
        // Covers both presses of "닫기", so the two questions add 2.
        answered += boxes.shownCount() - before;
    }
    check(QStringLiteral("\"닫기\" over a customer typed in asks before dropping it; \"아니오\" keeps the page"),
          page && asked == kv::kDiscardChangesQuestion && kept && closed,
          QStringLiteral("page %1; asked \"%2\"; kept %3; closed after \"예\" %4")
              .arg(page ? page->objectName() : QStringLiteral("none"), asked)
              .arg(kept)
              .arg(closed));
    // Let the click that closed the page pass before the next pages are used.
    QTest::qWait(QApplication::doubleClickInterval() + 100);

    // Two pages with the customer; a double-click on the first page's "접수": the first click saves and
    // closes it, the second lands on the second page, which comes to the front under the mouse.
    TFRM_ACCEPT *first = nullptr, *second = nullptr;
    answered += openIntakePage(boxes, &first);
    if (first)
        typeDemoCustomer(first);
    answered += openIntakePage(boxes, &second);
    if (second)
        typeDemoCustomer(second);
    int saves = 0;
    bool secondKept = false;
    QPoint secondAt;
    // Taken after both pages are open, so the difference below counts just the saves caused by the
    // two clicks.
    const int savesBefore = int(server.requests(QStringLiteral("CS01_05_V12")).size());
    if (first && second && first != second) {
        // The user brings the first page to the front by its tab.
        QTabBar *tabs = FRM_ACP->cxPageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(first->Tag).center());
        const int before = boxes.shownCount();
        answerGroupQuestion(first, boxes);
        // The screen position is kept before the click because the first page closes during it;
        // the second click must hit this same point.
        const QPoint at = first->CBT_ACCEPT->mapToGlobal(first->CBT_ACCEPT->rect().center());
        QTest::mouseClick(first->CBT_ACCEPT, Qt::LeftButton);
        // The second click of the double-click, at the same place: the second page's "접수" is there now.
        secondAt = second->CBT_ACCEPT->mapFromGlobal(at);
        // Sent to the second page's button directly, at the first click's point converted to that
        // button's coordinates. The check reports these coordinates, so a point outside the button
        // can be seen there.
        QTest::mouseClick(second->CBT_ACCEPT, Qt::LeftButton, {}, secondAt);
        answered += boxes.shownCount() - before;
        saves = int(server.requests(QStringLiteral("CS01_05_V12")).size()) - savesBefore;
        // An empty order number shows that the second page was not saved, and the hidden first
        // page shows that its own save went through.
        secondKept = second->isVisible() && second->CTE_ORD_NO->text().isEmpty() && !first->isVisible();
    }
    check(QStringLiteral("a double-click on \"접수\" saves one order; the page under the second click stays open"),
          first && second && saves == 1 && secondKept,
          QStringLiteral("pages %1 and %2; saves sent %3; second page %4; second click at (%5,%6) of its button")
              .arg(first ? first->objectName() : QStringLiteral("none"),
                   second ? second->objectName() : QStringLiteral("none"))
              .arg(saves)
              .arg(secondKept ? QStringLiteral("open, unsaved") : QStringLiteral("not kept"))
              .arg(secondAt.x())
              .arg(secondAt.y()));
    // Waits out the double-click interval so that the closing click is not taken as part of the
    // double-click just played.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    answered += roadui::closePageAsUser(second, boxes);
    return answered;
}

int blankCourierRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const IntakeCheck &check)
{
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.courier();
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    TFRM_ACCEPT_QUICK *w = nullptr;
    // Takes the first visible courier window; later ones are passed over.
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible() && !w)
            w = q;
    // The baseline must be read before "접수" is pressed, since the check wants the count unchanged.
    const int saves = int(server.requests(QStringLiteral("CS01_05_V12")).size());
    QString said;
    if (w) {
        boxes.ok();
        const int asked = boxes.shownCount();
        QTest::mouseClick(w->CBT_ACCEPT, Qt::LeftButton);
        said = boxes.shownCount() > asked ? boxes.last().text : QString();
    }
    check(QStringLiteral("\"접수\" on a blank courier page saves nothing and says why"),
          w && said == kv::courier::inputFaultText(kv::courier::InputFault::Places) &&
              server.requests(QStringLiteral("CS01_05_V12")).size() == saves && w->isVisible(),
          QStringLiteral("window %1; box \"%2\"; saves %3")
              .arg(w ? w->objectName() : QStringLiteral("none"), said)
              .arg(server.requests(QStringLiteral("CS01_05_V12")).size() - saves));
    // Boxes raised by this closing are already inside the difference returned below, so its own
    // result is not added.
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - before;
}

void deskAfterSyncRoad(const IntakeCheck &check)
{
    // Starting from "홈" makes the check meaningful: the board's mark can then come only from the
    // refresh.
    QTest::mouseClick(FRM_MAIN->cxButton3, Qt::LeftButton); // "홈" first, as the user had it
    QTest::mouseClick(FRM_MAIN->btnMainTopRefresh, Qt::LeftButton);
    // Polls for up to 10 seconds, as the board becomes the current form some time after the click.
    const bool board = QTest::qWaitFor([] { return gs_CurForm == QLatin1String("FRM_ORD"); }, 10000);
    check(QStringLiteral("\"동기화\" ends on the live board: \"배달&TAKE\" is marked, not \"홈\""),
          board && FRM_MAIN->cxButton5->isChecked() && !FRM_MAIN->cxButton3->isChecked() &&
              FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD,
          QStringLiteral("current screen %1; 배달&TAKE %2, 홈 %3")
              .arg(gs_CurForm)
              .arg(FRM_MAIN->cxButton5->isChecked())
              .arg(FRM_MAIN->cxButton3->isChecked()));
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    // The tab is looked up by its panel, not by a fixed position, so reordering the strip does not
    // break the check.
    check(QStringLiteral("the staff attendance panel is not shown after the login"),
          strip && !strip->isTabVisible(strip->indexOf(strip->AdvToolPanel4)),
          strip ? QStringLiteral("tab %1").arg(strip->isTabVisible(strip->indexOf(strip->AdvToolPanel4)))
                : QStringLiteral("no side strip"));
}

} // namespace road
