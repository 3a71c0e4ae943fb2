// The changes of a saved order on its page: the modify, a store order's remark, the hold, the courier modify.

#include "namedcontrol.h"
#include "road_intake.h"

namespace roadrun {

// The modify road: a double-click on the order the main road saved (else the first received or
// requested delivery order) opens the modify page with its goods from the server; one more unit of the
// first line and "수정" close the page, and within two poll cycles the live board shows the new amount.
void RoadChecks::intakeModify(kv::test::MsgBoxAnswerer &boxes)
{
    // The live board is brought to the front first, because the double-click further down is sent
    // to its viewport and needs a row that is really on screen.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    const int ordCol = liveCol("CTV_MAIN_ORD_NO"), amtCol = liveCol("CTV_MAIN_ORD_AMT");
    QString ordNo, boardAmount, goodsBefore, goodsAfter, newAmount, group;
    int lines = 0, histRows = 0;
    QString histFirst;
    // These flags start false and are judged together in the closing add(). A step that fails
    // leaves its flag down and skips the steps that depend on it, so one report still goes out and
    // shows how far the road got.
    bool opened = false, closed = false, shown = false, histShown = false;
    ServerIntakeOrder changed;
    QTableView *grid = FRM_ORD->CTV_MAIN;
    (void)roadrun::waitPolls([&] { return !m_savedOrdNo.isEmpty() && liveRowOf(m_savedOrdNo) >= 0; }, 2);
    // The wait's own result is dropped and the row is looked up again. A saved order that has not
    // reached the board within two polls leaves ordNo empty, which starts the search below.
    ordNo = liveRowOf(m_savedOrdNo) >= 0 ? m_savedOrdNo : QString();
    if (ordNo.isEmpty()) {
        const Grid g = liveGrid();
        const int st = liveCol("CTV_MAIN_STATUS_CD"), type = liveCol("CTV_MAIN_TYPE_CD");
        // The loop ends at the first row that fits, since a filled ordNo stops it. Status 2001
        // with type 1003 is taken, for example, while status 2001 with type 1004 is passed over.
        for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
            if ((g.cell(r, st) == QLatin1String("1001") || g.cell(r, st) == QLatin1String("2001")) &&
                g.cell(r, type).toInt() >= 1001 && g.cell(r, type).toInt() <= 1003)
                ordNo = g.cell(r, ordCol);
    }
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    const int r = liveRowOf(ordNo);
    if (r >= 0 && page) {
        // Read before anything is changed. The verdict compares it with the goods total the page
        // loads, which ties the opened page to the row that was double-clicked.
        boardAmount = liveGrid().cell(r, amtCol);
        const QModelIndex at = grid->model()->index(r, ordCol);
        // visualRect() answers in viewport coordinates, so a row scrolled out of view would give a
        // point outside the viewport and the double-click would miss it.
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // Visibility alone would not do, as the page object is reused and may carry another
        // order's number. The wait of up to five seconds ends when the page shows the number that
        // was clicked.
        opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
    }
    if (opened) {
        lines = page->goods()->basket().count();
        // The tab "상세이력" shows the order's history, its first entry the intake.
        const QAbstractItemModel *hist = page->loadedOrder()->history();
        histRows = hist->rowCount();
        histFirst = histRows > 0 ? hist->index(0, 4).data().toString() : QString();
        // This grid hides the board's variable of the same name until the block ends. The code
        // further down in the block reaches the board through liveRowOf() and liveGrid() instead.
        const auto *grid = page->findChild<QWidget *>(QStringLiteral("CTV_ORD_HIST"));
        histShown = grid && grid->isVisible() && histRows > 0 && histFirst == QStringLiteral("주문접수");
        goodsBefore = QString::number(page->goods()->basket().goodsTotal());
        QTreeView *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
        // Row 0 is the first goods line, and the click lands on its "+" cell. The basket total is
        // taken before and after the click, so the difference is what the extra unit costs.
        const QModelIndex plus = tree->model()->index(0, kv::intake::PosPlus);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
        goodsAfter = QString::number(page->goods()->basket().goodsTotal());
        group = page->statusActions()->shownStatusGroup();
        auto *box = page->findChild<QGroupBox *>(group);
        // No caption is compared here: the first push button found inside the shown group is
        // pressed. appOrderModify, by contrast, searches its group for the caption "수정".
        QPushButton *edit = box ? box->findChild<QPushButton *>() : nullptr;
        if (edit) {
            // The answer has to be queued before the click, because the message box comes up while
            // mouseClick is still running. The tally grows by the difference in the count: 4 boxes
            // before and 5 after add 1.
            const int asked = boxes.shownCount();
            boxes.ok(); // "수정했습니다."
            QTest::mouseClick(edit, Qt::LeftButton);
            m_answeredBoxes += boxes.shownCount() - asked;
        }
        // Noted before the tidy-up below, so a page that had to be closed by hand does not pass
        // for one that the save closed.
        closed = !page->isVisible();
        // A "수정" of unknown outcome keeps the page with what the user entered; the user leaves it, answering
        // the question, before turning to the board to see what was made (left behind the board, it would ask
        // at the next order opened there).
        if (!closed)
            m_answeredBoxes += roadui::closePageAsUser(page, boxes);
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
        // Read from the server's own data, apart from what the board displays, so the report can
        // tell a save that failed from a board that did not follow.
        changed = serverIntakeOrder(m_fx, ordNo);
        // With the page still open after "수정", the && skips the wait altogether and shown stays
        // false.
        shown = closed && roadrun::waitPolls(
                              [&] {
                                  const int row = liveRowOf(ordNo);
                                  newAmount = row >= 0 ? liveGrid().cell(row, amtCol) : QString();
                                  // Board text and basket total are brought to one form before
                                  // they are compared: "12000.0" becomes 12000 and then "12000".
                                  // An order that has left the board gives an empty text, which
                                  // turns into "0" and does not match a real total.
                                  return QString::number(newAmount.toDouble(), 'f', 0) == goodsAfter;
                              },
                              2, 1000);
    }
    // The demand that goodsAfter differs from goodsBefore matters. If the "+" click had done
    // nothing, the old amount would agree on the page, the server and the board, and the road
    // would pass without a change.
    add(QStringLiteral("a double-click opens the order with its goods and its history; \"수정\" saves the new "
                       "amount on the server and the board follows"),
        opened && lines > 0 && histShown && QString::number(boardAmount.toDouble(), 'f', 0) == goodsBefore &&
            goodsAfter != goodsBefore && closed && changed.found && QString::number(changed.amount) == goodsAfter &&
            shown,
        QStringLiteral("order \"%1\" (board amount %2): page %3, %4 lines of %5, after \"+\" %6, group %7, "
                       "page %8, board now %9; requests: detail %10, modify %11, goods %12; boxes %13; "
                       "history %14 rows, first \"%15\"; the server holds %16")
            .arg(ordNo, boardAmount, opened ? QStringLiteral("opened") : QStringLiteral("not opened"))
            .arg(lines)
            .arg(goodsBefore, goodsAfter, group, closed ? QStringLiteral("closed") : QStringLiteral("open"), newAmount)
            .arg(m_fx->requests(QStringLiteral("CS01_13_V01")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_22_V14")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_06_V05")).size())
            .arg(boxes.report())
            .arg(histRows)
            .arg(histFirst, changed.text()));
    // Runs whatever the outcome, so that a page which came up after the five second wait is not
    // left in front of the next road. The boxes it answers go into the same tally.
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// A store's app or table order: a double-click on the store-order grid opens it on the modify page
// with its own panel and goods; the changed remark goes out with "수정" through the order's own save,
// and the grid shows it after the next poll.
void RoadChecks::appOrderModify(kv::test::MsgBoxAnswerer &boxes)
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbA2Ord);
    QTableView *grid = FRM_ORD->CTV_TAKEOUT;
    // The column names are known to the source model, while the cells are read through the proxy
    // the grid displays. The numbers found here are used on the proxy as they are, which relies on
    // it keeping the source's column order. If either cast fails, the columns stay at -1.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(grid->model());
    auto *rows = proxy ? qobject_cast<kv::TextRowModel *>(proxy->sourceModel()) : nullptr;
    const int noCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_NO")) : -1;
    const int memoCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_MEMO")) : -1;
    const int stCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD")) : -1;
    // One Grid serves the whole road. The waits below count on it reading the model afresh, so
    // that rows and remarks arriving with a later poll are seen.
    const Grid g{grid->model()};
    const auto rowOf = [&](const QString &no) {
        for (int r = 0; r < g.rows(); ++r)
            if (g.cell(r, noCol) == no)
                return r;
        return -1;
    };
    (void)roadrun::waitPolls([&] { return g.rows() > 0; }, 2);
    QString ordNo;
    // An order with status 1001 or 1002 is preferred. If the grid lists none, the first row is
    // taken whatever its status, so there is still an order to open.
    for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
        if (g.cell(r, stCol) == QLatin1String("1001") || g.cell(r, stCol) == QLatin1String("1002"))
            ordNo = g.cell(r, noCol);
    if (ordNo.isEmpty() && g.rows() > 0)
        ordNo = g.cell(0, noCol);
    // The same page object that intakeModify uses, so it has to be closed again by the time this
    // road starts.
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    const QString memo = QStringLiteral("도착하면 전화 주세요");
    bool opened = false, panel = false, closed = false, shown = false;
    int lines = 0;
    QString sentMemo, group, boardMemo;
    if (const int r = rowOf(ordNo); r >= 0 && page) {
        const QModelIndex at = grid->model()->index(r, noCol);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
    }
    if (opened) {
        // isHidden() is true when the widget itself was hidden. A test for not visible would also
        // succeed if just a parent, such as a tab page, were out of view.
        panel = page->appOrder()->isAppOrderView() && kv::test::namedControl<QWidget>(page, "pnlCustArea")->isHidden();
        lines = page->goods()->basket().count();
        roadui::typeInto(page->findChild<QLineEdit *>(QStringLiteral("edtMemo")), memo);
        group = page->statusActions()->shownStatusGroup();
        auto *box = page->findChild<QGroupBox *>(group);
        QPushButton *edit = nullptr;
        // A missing group gives an empty list, so edit stays null, nothing is clicked and the page
        // remains open, which fails the verdict.
        for (QPushButton *b : box ? box->findChildren<QPushButton *>() : QList<QPushButton *>{})
            if (!edit && b->text() == QStringLiteral("수정"))
                edit = b;
        if (edit) {
            const int asked = boxes.shownCount();
            boxes.ok(); // "수정했습니다."
            QTest::mouseClick(edit, Qt::LeftButton);
            m_answeredBoxes += boxes.shownCount() - asked;
        }
        closed = !page->isVisible();
        // The remark is the value at index 15 of the save request. A shorter request yields an
        // empty text here and not an error, and that cannot equal the typed remark.
        sentMemo = m_fx->lastRequest(QStringLiteral("CS01_62_V01")).values.value(15);
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadrun::clickBoardTab(FRM_ORD->tbA2Ord);
        shown = closed && roadrun::waitPolls(
                              [&] {
                                  // The row is searched by order number at each check, since its
                                  // position may differ after a poll. An order that is gone gives
                                  // an empty remark, and the wait goes on.
                                  const int row = rowOf(ordNo);
                                  boardMemo = row >= 0 ? g.cell(row, memoCol) : QString();
                                  return boardMemo == memo;
                              },
                              2, 1000);
    }
    // The remark is checked twice, in the request that was sent and in the grid after the poll, so
    // the report shows on which side of the server it was lost.
    add(QStringLiteral("a double-click on a store order opens its panel with its goods; the changed remark "
                       "goes out with \"수정\" and the store-order grid shows it"),
        opened && panel && lines > 0 && closed && sentMemo == memo && shown,
        QStringLiteral("order \"%1\": page %2, panel %3, %4 lines, group %5, page %6, remark sent \"%7\", "
                       "board \"%8\"; requests: load %9, save %10, confirmation %11; boxes %12")
            .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                 panel ? QStringLiteral("shown") : QStringLiteral("missing"))
            .arg(lines)
            .arg(group, closed ? QStringLiteral("closed") : QStringLiteral("open"), sentMemo, boardMemo)
            .arg(m_fx->requests(QStringLiteral("CS01_56_V01")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_62_V01")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_60_V01")).size())
            .arg(boxes.report()));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// A live order opened on its page: "대기" holds it, the page closes, and the board's row shows the held
// status at its next poll.
void RoadChecks::intakeHold(kv::test::MsgBoxAnswerer &boxes)
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    const int ordCol = liveCol("CTV_MAIN_ORD_NO"), stCol = liveCol("CTV_MAIN_STATUS_CD"),
              typeCol = liveCol("CTV_MAIN_TYPE_CD");
    QTableView *grid = FRM_ORD->CTV_MAIN;
    QString ordNo, group, statusNow;
    bool opened = false, pressed = false, closed = false, held = false;
    ServerIntakeOrder onServer;
    {
        const Grid g = liveGrid();
        // The choice is narrower than in intakeModify: status 1001 or 2001 again, but type 1001 or
        // 1003, so an order of type 1002 is passed over here.
        for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
            if ((g.cell(r, stCol) == QLatin1String("1001") || g.cell(r, stCol) == QLatin1String("2001")) &&
                (g.cell(r, typeCol) == QLatin1String("1001") || g.cell(r, typeCol) == QLatin1String("1003")))
                ordNo = g.cell(r, ordCol);
    }
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    const int r = liveRowOf(ordNo);
    if (r >= 0 && page) {
        const QModelIndex at = grid->model()->index(r, ordCol);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
    }
    if (opened) {
        group = page->statusActions()->shownStatusGroup();
        QPushButton *hold = nullptr;
        if (auto *box = page->findChild<QGroupBox *>(group))
            for (QPushButton *b : box->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("대기") && b->isVisibleTo(page) && b->isEnabled())
                    hold = b;
        if (hold) {
            const int asked = boxes.shownCount();
            boxes.ok(); // "상태가 변경되었습니다."
            QTest::mouseClick(hold, Qt::LeftButton);
            // Kept apart from closed, so the report separates a page without a usable "대기" from
            // one that stayed open after the press.
            pressed = true;
            m_answeredBoxes += boxes.shownCount() - asked;
        }
        closed = !page->isVisible();
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
        onServer = serverIntakeOrder(m_fx, ordNo);
        held = closed && roadrun::waitPolls(
                             [&] {
                                 // Status and row are read again at each check until the board
                                 // shows 1002. The last value read stays in statusNow for the
                                 // report.
                                 const int row = liveRowOf(ordNo);
                                 statusNow = row >= 0 ? liveGrid().cell(row, stCol) : QString();
                                 return statusNow == QLatin1String("1002");
                             },
                             2, 1000);
    }
    // The list may be empty, and last() must not be called on an empty list, hence the isEmpty()
    // test in front. The newest request has to name this order at index 0 and status 1002 at index
    // 4.
    const QList<kvts::Request> sent = m_fx->requests(QStringLiteral("CS01_11_V03"));
    const bool asked =
        !sent.isEmpty() && sent.last().value(0) == ordNo && sent.last().value(4) == QLatin1String("1002");
    // Three witnesses must agree on 1002: the request sent, the order on the server and the
    // board's row. The nine texts go in through one arg() call, which fills the places by number,
    // so the server's text, given last, lands at %9. A percent sign inside the raw request is not
    // taken for a place either.
    add(QStringLiteral("a live order opened on its page: \"대기\" holds it on the server and the board follows"),
        opened && pressed && closed && asked && onServer.status == QLatin1String("1002") && held,
        QStringLiteral("order \"%1\": page %2, group %3, %4, page %5, request %6, the server holds %9, board status "
                       "%7; boxes %8")
            .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"), group,
                 pressed ? QStringLiteral("\"대기\" pressed") : QStringLiteral("no \"대기\""),
                 closed ? QStringLiteral("closed") : QStringLiteral("open"),
                 sent.isEmpty() ? QStringLiteral("none") : sent.last().rawVal, statusNow, boxes.report(),
                 onServer.text()));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// The courier order saved by courierOrder, double-clicked on the live board: the courier modify window
// opens filled with the order; a changed remark and fee saved with "수정" reach the board.
void RoadChecks::courierModify(kv::test::MsgBoxAnswerer &boxes)
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    // The number, the start and the destination are what courierOrder left in the members, so that
    // road has to run before this one.
    const QString ordNo = m_courierOrdNo;
    const int ordCol = liveCol("CTV_MAIN_ORD_NO"), memoCol = liveCol("CTV_MAIN_ORD_MEMO"),
              feeCol = liveCol("CTV_MAIN_DVRY_AMT");
    // The courier window is taken from slot 1, unlike the delivery page of the other roads, which
    // sits in slot 0 of its own list.
    TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
    QTableView *grid = FRM_ORD->CTV_MAIN;
    bool opened = false, filled = false, closed = false, shown = false;
    QString start, dest, group, memo, fee, phone;
    const QString remark = QStringLiteral("퀵 수정 확인");
    const int r = liveRowOf(ordNo);
    if (r >= 0 && w) {
        const QModelIndex at = grid->model()->index(r, ordCol);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // The loaded flag is waited for as well, because the fields are read straight afterwards
        // and could still be empty in a window that shows just the number.
        opened = QTest::qWaitFor([&] { return w->isVisible() && w->CTE_ORD_NO->text() == ordNo && w->GB_ORDER_LOADED; },
                                 5000);
    }
    if (opened) {
        start = w->edtStAddr10->text();
        dest = w->CTE_ADDR_NAME_OLD->text();
        group = w->shownStatusGroup();
        phone = w->CTE_CU_TEL->text();
        // The tests for empty texts are needed: if courierOrder had stored nothing, an empty field
        // would equal an empty member and the window would count as filled.
        filled = !start.isEmpty() && start == m_courierStart && !dest.isEmpty() && dest == m_courierDest &&
                 phone == QLatin1String("010-7777-8888") && !group.isEmpty();
        roadui::typeInto(w->CM_ETC, remark);
        roadui::typeInto(w->CSE_DEL_FEE, QStringLiteral("8500"));
        const int asked = boxes.shownCount();
        boxes.ok(); // "수정했습니다."
        // Without a shown "수정" nothing is clicked, the window stays open and closed turns out
        // false.
        if (QPushButton *modify = w->shownGroupButton(QStringLiteral("수정")))
            QTest::mouseClick(modify, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - asked;
        closed = !w->isVisible();
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
        shown = closed && roadrun::waitPolls(
                              [&] {
                                  const int row = liveRowOf(ordNo);
                                  memo = row >= 0 ? liveGrid().cell(row, memoCol) : QString();
                                  fee = row >= 0 ? liveGrid().cell(row, feeCol) : QString();
                                  // The remark decides the wait, and contains() lets the board
                                  // show other text around it. The fee is read along with it for
                                  // the report.
                                  return memo.contains(remark);
                              },
                              2, 1000);
    }
    add(QStringLiteral("a courier order double-clicked on the live board opens filled; \"수정\" saves the "
                       "change and the board shows it"),
        opened && filled && closed && shown,
        QStringLiteral("order \"%1\": window %2, start \"%3\", destination \"%4\", phone %5, group %6, %7; "
                       "board memo \"%8\", fee %9; requests: detail %10, modify %11, confirm %12; boxes %13")
            .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"), start, dest, phone, group,
                 closed ? QStringLiteral("closed") : QStringLiteral("open"), memo, fee)
            .arg(m_fx->requests(QStringLiteral("CS01_13_V02")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_22_V14")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_19_V01")).size())
            .arg(boxes.report()));
}

} // namespace roadrun
