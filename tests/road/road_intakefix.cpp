/*
 * Drives the intake windows with clicks and keys and hands the verdicts to the caller's add. One
 * road follows a same-day pick-up order from the form to the request, the server, the printed
 * label and the board's tab; one types through a courier order while the fee is asked; one
 * measures whether the intake pages fit the screen. The roads share the program's global forms and
 * one box answerer, so an expected answer is queued before the click that brings up its box.
 * Requests are counted from a journal mark taken during the road, and the return value is the
 * number of boxes shown meanwhile.
 */
#include "road_intakefix.h"
#include "namedcontrol.h"

namespace kv::road {

namespace intakefix {

// Gives w's rectangle in the coordinates of in, which has to be an ancestor of w, as mapTo()
// demands. A button 80 x 30 at 10,20 in a box that sits at 100,50 of the page comes out as 110,70
// with size 80 x 30.
QRect rectIn(QWidget *w, QWidget *in)
{
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

// "range h/v" of the page's scroll area of that name.
QString ranges(QWidget *page, const char *name)
{
    // A scroll bar's maximum is 0 when the content fits that way, so "0/0" means nothing is cut
    // off and "0/35" leaves 35 pixels to scroll down. An area that is not found gives "none",
    // which fails the callers' comparisons.
    auto *area = page->findChild<QScrollArea *>(QLatin1String(name));
    return area ? QStringLiteral("%1/%2")
                      .arg(area->horizontalScrollBar()->maximum())
                      .arg(area->verticalScrollBar()->maximum())
                : QStringLiteral("none");
}

} // namespace intakefix

int sameDayPickupRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using roadjournal::allSentSince;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("same-day store, \"집화요청\": the pick-up request is saved with the name "
                                         "typed, its label printed, and the same-day tab lists that name");
    const QString folder = kv::programPath(QStringLiteral("pickup-labels"));
    kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
        .WriteString(QStringLiteral("devices"), QStringLiteral("label_pdf_folder"), folder);
    // The folder was just written to the ini file; the reload makes the running program take it up
    // before the label is printed.
    kv::reloadDeployment();
    // Taken before the page opens, so that save and label requests of earlier roads are left out
    // of the counts below.
    const qsizetype mark = fx.journal().size();
    roadrun::openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    // The caption of the save button tells whether the page came up for a same-day store. With
    // another caption the rest would test the wrong save, so the road ends here with a failed
    // entry.
    if (!page || page->btnOrdSaveReady->text() != QStringLiteral("집화요청")) {
        add(title, false,
            QStringLiteral("page %1, save button \"%2\"")
                .arg(page ? QStringLiteral("shown") : QStringLiteral("none"),
                     page ? page->btnOrdSaveReady->text() : QString()));
        return boxes.shownCount() - before;
    }
    const QString customer = QStringLiteral("김민수");
    // The order matters: the phone number and Return come first, the name after them, so the typed
    // name is the last thing entered whatever the phone lookup puts into the field.
    typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    typeInto(kv::test::namedControl<QLineEdit>(page, "edCustName"), customer);
    clickTab(page->cxPageControl1, QStringLiteral("메뉴판"));
    TFRM_GOODS *tile = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // The tiles are searched again until one with this name is visible, for up to five
            // seconds. If none comes, tile stays null, no goods are added and the verdict fails.
            for (TFRM_GOODS *t : page->menuBoard()->tiles())
                if (t->isVisible() && t->SB_NAME->text() == QStringLiteral("짜장면"))
                    tile = t;
            return tile != nullptr;
        },
        5000);
    if (tile)
        QTest::mouseClick(tile->SB_NAME, Qt::LeftButton);
    answerDeliveryGroupQuestion(page, boxes);
    // Read after the delivery question has been dealt with and before the save. The verdict wants
    // as many boxes shown over the road as were queued at this point: with 1 queued, a second box
    // fails it.
    const int answered = boxes.pendingAnswers();
    QTest::mouseClick(page->btnOrdSaveReady, Qt::LeftButton);
    const QString ordNo = page->CTE_ORD_NO->text();
    const QList<QStringList> order = allSentSince(fx, mark, kvts::intakesave::kSameDaySaveProc);
    // value() gives an empty list when no save was sent, and empty texts for the fields read from
    // it later, so a failed save ends in a report and not in a crash.
    const QStringList head = order.value(0);
    const QList<QStringList> labelAsked = allSentSince(fx, mark, QStringLiteral("CS01_37_V01"));
    const roadjournal::Sent label = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_37_V01"));
    const QDir dir(folder);
    const auto printedFiles = [&] {
        QStringList out;
        // The test for an empty order number is needed because contains() is true for an empty
        // text, and an old PDF in the folder would then pass for this order's label.
        for (const QString &f : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!ordNo.isEmpty() && f.contains(ordNo))
                out << f;
        return out;
    };
    const bool printed = QTest::qWaitFor([&] { return !printedFiles().isEmpty(); }, 5000);
    QString heldStatus, heldName;
    // Status and name are copied out inside the callback, so the order pointer is not used after
    // it ends. An unknown order leaves both empty.
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo)) {
            heldStatus = o->status;
            heldName = o->customer;
        }
    });
    // The same-day tab's row of the order, with its customer.
    const bool switched = roadrun::setSettingsSwitch("chkSameDay", true);
    roadrun::clickBoardTab(FRM_ORD->tbA3SameDay);
    QTableView *view = FRM_ORD->grdA3View;
    const roadrun::Grid grid{view->model()};
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int nameCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_CU_NAME"));
    QString listedName;
    (void)roadrun::waitPolls(
        [&] {
            // The tab is filled by polling, so the search repeats for up to three polls and ends
            // once the order's row has a name.
            for (int r = 0; r < grid.rows(); ++r)
                if (!ordNo.isEmpty() && grid.cell(r, noCol) == ordNo)
                    listedName = grid.cell(r, nameCol);
            return !listedName.isEmpty();
        },
        3);
    // Counted before the page is closed further down, so a question asked on closing does not
    // upset the comparison with the queued answers.
    const int shown = boxes.shownCount() - before;
    // The typed name has to turn up in four places: the save request, the server's order, the
    // label's reply and the tab's row. Save and label must each have been sent exactly once, so a
    // doubled request fails too.
    add(title,
        tile && !page->isVisible() && !ordNo.isEmpty() && order.size() == 1 && head.value(3) == QLatin1String("6101") &&
            head.value(8) == customer && heldStatus == QLatin1String("6101") && heldName == customer &&
            labelAsked.size() == 1 && labelAsked.constFirst().value(0) == ordNo && label.rows.size() == 1 &&
            label.rows.constFirst().value(0) == customer && printed && shown == answered && switched &&
            listedName == customer,
        QStringLiteral("tile %1, page %2; order \"%3\" sent %4 time(s) [%5]; the server holds status %6 for \"%7\"; "
                       "label asked %8 time(s), answered for \"%9\"; printed [%10]; boxes %11 (%12 queued); listed "
                       "as \"%13\"")
            .arg(tile ? QStringLiteral("짜장면") : QStringLiteral("-"),
                 page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"), ordNo)
            .arg(order.size())
            .arg(head.join(QLatin1Char('|')), heldStatus, heldName)
            .arg(labelAsked.size())
            .arg(label.rows.value(0).value(0), printedFiles().join(QLatin1Char(',')), boxes.report())
            .arg(answered)
            .arg(listedName));
    // Still open here means that the save did not close the page. The queued yes answers the
    // question on leaving.
    if (page->isVisible()) {
        boxes.yes();
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    }
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    return boxes.shownCount() - before;
}

int courierFeeWhileTypingRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    // A missing courier store is entered as a failure, so the road does not drop out of the
    // results unnoticed. No box has been shown yet, hence the 0.
    if (!gb_HasCourierStore) {
        add(QStringLiteral("courier intake: the branch user has a courier store for the fee asked while typing"), false,
            QStringLiteral("the user's store list holds no courier store"));
        return 0;
    }
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("courier intake: the fee asked while the user types shows no box over the "
                                         "form and loses no key; the fee label opens it beside the boxes");
    // A named object lives until the function returns, so what is measured below is measured while
    // it exists; an unnamed one would end on this line.
    const intakefix::ScreenSized screen;
    // The choice between the intake windows comes up for a user who has both kinds of store.
    // Queued without that question, the answer would be left over for some later box.
    if (gb_HasDeliveryStore)
        boxes.courier(); // "접수창을 선택하세요."
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    TFRM_ACCEPT_QUICK *w = nullptr;
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible() && !w)
            w = q;
    if (!w) {
        add(title, false, QStringLiteral("no courier window"));
        return boxes.shownCount() - before;
    }
    QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                      w->cxPageControl1->tabBar()->tabRect(3).center());
    QCoreApplication::processEvents();
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모컨벤션센터"), 1);
    roadrun::RoadChecks::courierPick(w, QStringLiteral("데모파이낸스타워"), 2);
    // The two picks may already have opened the fee breakdown. It is closed here, so that finding
    // it visible later can be put down to the typing.
    if (w->CGB_DVRY_CHARGE->isVisible())
        roadui::click(w->findChild<QPushButton *>(QStringLiteral("btnDvryChargeClose")));
    const bool closed = !w->CGB_DVRY_CHARGE->isVisible();
    // The keys go to the main window's boxes (a dispatch board left open elsewhere may have been in front).
    QWidget *top = FRM_MAIN->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    const bool active = QTest::qWaitForWindowActive(top, 3000);
    // Set after the picks, so a fee they asked for is not counted. The verdict expects exactly one
    // request from the typing that follows.
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(w->CM_ADDR_DETAIL, Qt::LeftButton);
    QTest::keyClick(w->CM_ADDR_DETAIL, Qt::Key_End);
    QTest::keyClicks(w->CM_ADDR_DETAIL, QStringLiteral(" 21F"));
    // Leaving the destination's detail for the start's asks the fee; the user types on.
    QTest::mouseClick(w->edtStAddrDetail, Qt::LeftButton);
    // Looked at right after the field is left and again when the typing is done, which catches a
    // breakdown that opens at once as well as one that comes up later.
    const bool poppedAtOnce = w->CGB_DVRY_CHARGE->isVisible();
    QWidget *typingIn = QApplication::focusWidget();
    // The expected text is fixed before the keys are sent: "3F" has to become "3F 7F office". A
    // key that went elsewhere makes the field differ from it.
    const QString startDetail = w->edtStAddrDetail->text() + QStringLiteral(" 7F office");
    QTest::keyClick(w->edtStAddrDetail, Qt::Key_End);
    QTest::keyClicks(w->edtStAddrDetail, QStringLiteral(" 7F office"));
    QTest::mouseClick(w->edtStCuTel, Qt::LeftButton);
    QWidget *typingPhone = QApplication::focusWidget();
    QTest::keyClicks(w->edtStCuTel, QStringLiteral("0212345678"));
    const int fees = int(roadjournal::allSentSince(fx, mark, QStringLiteral("CS01_09_V04")).size());
    const bool keptAway = !poppedAtOnce && !w->CGB_DVRY_CHARGE->isVisible();
    // Focus is checked in both fields besides their texts. Hyphens are taken out of the phone
    // number first, so "02-1234-5678" still equals the digits typed.
    const bool keysKept = active && typingIn == w->edtStAddrDetail && typingPhone == w->edtStCuTel &&
                          w->edtStAddrDetail->text() == startDetail &&
                          w->edtStCuTel->text().remove(QLatin1Char('-')) == QStringLiteral("0212345678");
    QTest::mouseClick(w->cxLabel4, Qt::LeftButton);
    const QRect panel = intakefix::rectIn(w->CGB_DVRY_CHARGE, w);
    QStringList covered;
    // With the address tab in front, then the store list.
    QTabWidget *tabs = w->cxPageControl1;
    // Two passes are made because the boxes on a tab are visible only while that tab is in front.
    // The current index is read once, before the loop starts switching tabs.
    for (const int tab : {tabs->currentIndex(), 0}) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        QCoreApplication::processEvents();
        // Boxes inside the breakdown itself are left out, as they lie within its rectangle by
        // nature. Of the rest, a visible one that takes typing counts as covered as soon as the
        // rectangles overlap.
        for (QWidget *box : w->findChildren<QWidget *>())
            if (box->isVisible() && !w->CGB_DVRY_CHARGE->isAncestorOf(box) && kv::takesTyping(box) &&
                panel.intersects(intakefix::rectIn(box, w)))
                covered << box->objectName();
    }
    const bool opened = w->CGB_DVRY_CHARGE->isVisible() && !w->CMM_DVRY_CHARGE->toPlainText().isEmpty();
    // The breakdown must also reach into the right quarter of the window: at a width of 1600 its
    // right edge has to lie beyond 1200.
    add(title,
        closed && fees == 1 && keptAway && keysKept && opened && covered.isEmpty() &&
            panel.right() > w->width() * 3 / 4 && w->CM_ETC->width() >= 300,
        QStringLiteral("window %13; fee requests %1; breakdown at once %2, while typing %3; typing in %4; start "
                       "detail \"%5\", "
                       "start phone \"%6\"; opened %7 at %8,%9 in %10 wide, over [%11]; remarks %12 wide")
            .arg(fees)
            .arg(poppedAtOnce ? QStringLiteral("shown") : QStringLiteral("not shown"),
                 keptAway ? QStringLiteral("not shown") : QStringLiteral("shown"),
                 typingIn ? typingIn->objectName() : QStringLiteral("none"), w->edtStAddrDetail->text(),
                 w->edtStCuTel->text(), opened ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(panel.x())
            .arg(panel.y())
            .arg(w->width())
            .arg(covered.join(QLatin1Char(',')))
            .arg(w->CM_ETC->width())
            .arg(active ? QStringLiteral("active")
                        : QStringLiteral("not active (%1 is)")
                              .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                : QStringLiteral("none"))));
    // The typed texts were not saved, so closing may bring up a question. It is answered before
    // the count is returned and is therefore included.
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - before;
}

int intakeLayoutRoad(kv::test::ServerFixture &, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    if (!gb_HasDeliveryStore) {
        add(QStringLiteral("intake layout: the branch user has a delivery store for the intake page"), false,
            QStringLiteral("the user's store list holds no delivery store"));
        return 0;
    }
    const int before = boxes.shownCount();
    const intakefix::ScreenSized screen;
    roadrun::openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    // Lets pending layout work finish first; the scroll ranges read next would otherwise be those
    // of a page not yet laid out.
    QCoreApplication::processEvents();
    const QString newRanges = page ? intakefix::ranges(page, "pnlLeftColumnScroll") : QStringLiteral("no page");
    add(QStringLiteral("a new order's intake page shows its left column whole at a 1600 x 1000 screen"),
        newRanges == QStringLiteral("0/0"), QStringLiteral("left column scroll ranges %1").arg(newRanges));
    // The new order's page is closed before the board is used, so it does not lie over the row
    // that is double-clicked next.
    roadui::closePageAsUser(page, boxes);

    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    TFRM_ACCEPT *mod = FRM_MOD_LIST[0];
    bool open = false;
    if (grid->model()->rowCount() > 0 && mod) {
        const QModelIndex at = grid->model()->index(0, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO")));
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // A status group with a name shows that the page has settled on an order's status, which
        // the button checks below depend on.
        open = QTest::qWaitFor([&] { return mod->isVisible() && !mod->statusActions()->shownStatusGroup().isEmpty(); },
                               5000);
    }
    QCoreApplication::processEvents();
    const QString group = open ? mod->statusActions()->shownStatusGroup() : QString();
    auto *box = open ? mod->findChild<QGroupBox *>(group) : nullptr;
    auto *area = open ? mod->findChild<QScrollArea *>(QStringLiteral("cxPageControl1Scroll")) : nullptr;
    QStringList cut, captions;
    bool cancel = false;
    if (box && area)
        for (QPushButton *b : box->findChildren<QPushButton *>()) {
            // Buttons that are not visible at the moment are left out; their position says nothing
            // about what the user sees.
            if (!b->isVisible())
                continue;
            captions << b->text();
            cancel = cancel || b->text() == QStringLiteral("취소");
            // A button counts as cut unless it lies wholly inside the viewport. In one 500 wide, a
            // button 80 wide at x 450 ends at 529 and is listed.
            if (!area->viewport()->rect().contains(intakefix::rectIn(b, area->viewport())))
                cut << b->text();
        }
    const QString rightRanges = open ? intakefix::ranges(mod, "cxPageControl1Scroll") : QString();
    // The range test looks at the horizontal part: "0/120" passes, as scrolling down is accepted,
    // while "12/0" fails. Finding "취소" is required too, so an empty group cannot pass for want of
    // cut buttons.
    add(QStringLiteral("the modify page shows its status buttons, \"취소\" among them, whole at a 1600 x 1000 screen"),
        open && box && cancel && cut.isEmpty() && rightRanges.startsWith(QStringLiteral("0/")),
        QStringLiteral("page %1, group %2 [%3]; cut [%4]; right panel scroll ranges %5")
            .arg(open ? QStringLiteral("open") : QStringLiteral("not open"), group, captions.join(QLatin1Char(',')),
                 cut.join(QLatin1Char(',')), rightRanges));
    // The group's own "닫기".
    if (box)
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("닫기")) {
                // The yes is queued just when the page has unsaved work to ask about; otherwise it
                // would wait for an unrelated box later on.
                if (mod->hasUnsavedWork())
                    boxes.yes();
                roadui::click(b);
                break;
            }
    return boxes.shownCount() - before;
}

} // namespace kv::road
