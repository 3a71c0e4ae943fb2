/*
 * Plays one order through the program's own windows with simulated mouse and keys, and judges the
 * stages by comparing what a page shows with the test server's dataset and request log. The stages
 * feed each other: the store found in stage 1 is the one picked in stage 2, and the address, fee
 * and goods total read from the page in stages 3 and 4 are the values expected of the server's
 * order, which stage 5 opens again by its number. The helpers work on global forms, so the live
 * tab has to be brought up before a row is double-clicked. Stages 1, 2 and 4 end the road early
 * when they yield no store name, no picked store or no order number. The result is the number of
 * message boxes shown meanwhile.
 */
#include "road_agentorder.h"
#include "namedcontrol.h"

namespace kv::road {

namespace agentorder {

void showLiveBoard()
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabBar *tabs = FRM_ORD->cxPageControl1->tabBar();
    // The tab is found through its page widget, so the click does not depend on the tab's position
    // on the bar.
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(FRM_ORD->cxPageControl1->indexOf(FRM_ORD->tbOrdNow)).center());
}

int liveRow(const QString &ordNo)
{
    // Rows are counted in the grid's own model, so the result fits index() and visualRect() of the
    // same grid. It holds only until the board's rows change; look it up again after a refresh.
    QAbstractItemModel *m = FRM_ORD->CTV_MAIN->model();
    const int no = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
    for (int r = 0; r < m->rowCount(); ++r)
        if (!ordNo.isEmpty() && m->index(r, no).data(Qt::EditRole).toString() == ordNo)
            return r;
    return -1;
}

TFRM_ACCEPT *openFromBoard(const QString &ordNo)
{
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const int r = liveRow(ordNo);
    // Only the first entry of FRM_MOD_LIST is watched: an order that came up in another page would
    // count as not opened.
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    if (r < 0 || !page)
        return nullptr;
    const QModelIndex at = grid->model()->index(r, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO")));
    // The cell has to be in view first, since visualRect() of a row scrolled away lies outside the
    // viewport and the double-click would miss it.
    grid->scrollTo(at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    // Visibility alone is not enough, as the page could be showing another order; its number has
    // to match within five seconds.
    return QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000) ? page
                                                                                                         : nullptr;
}

// A waiting, received or requested phone order of a store the delivery intake serves (shop type "1" to "3",
// with a position) on the live grid: {order number, store code}.
QPair<QString, QString> deliveryStoreOrder(kv::test::ServerFixture &fx)
{
    const roadrun::Grid g{FRM_ORD->CTV_MAIN->model()};
    const int no = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
    const int st = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_ST_CODE"));
    const int status = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"));
    const int type = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_TYPE_CD"));
    for (int r = 0; r < g.rows(); ++r) {
        // An empty service kind passes like "1001"; a row of another kind is skipped.
        if (!g.cell(r, type).isEmpty() && g.cell(r, type) != QLatin1String("1001"))
            continue;
        if (g.cell(r, status) != QLatin1String("1001") && g.cell(r, status) != QLatin1String("2001") &&
            g.cell(r, status) != QLatin1String("1002"))
            continue;
        // A phone order: an ordering platform's order would wait for its confirmation instead.
        bool phoneOrder = false;
        // Only the flag leaves the callback. An order the generator does not hold leaves it false,
        // so the row is passed over.
        kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            const kvts::orders::DemoOrder *o = gen.order(g.cell(r, no));
            phoneOrder = o && o->pathCd == QLatin1String("1001");
        });
        // The store code has to match exactly one record. With none or several the shop type stays
        // empty, which fails the condition below before store.first() is reached, so an empty list
        // is not read.
        const QList<kvts::Dataset::Row> store = fx->data().findRows(kvts::reference::tStores, 0, g.cell(r, st));
        const QString shopType = store.size() == 1 ? store.first().value(34) : QString();
        if (phoneOrder &&
            (shopType == QLatin1String("1") || shopType == QLatin1String("2") || shopType == QLatin1String("3")) &&
            store.first().value(6) == QLatin1String("1") && !store.first().value(7).isEmpty())
            return {g.cell(r, no), g.cell(r, st)};
    }
    return {};
}

// What the live grid holds, for a report: status, service kind, store and its shop type of each row.
QString liveStoresSeen(kv::test::ServerFixture &fx)
{
    const roadrun::Grid g{FRM_ORD->CTV_MAIN->model()};
    QStringList out;
    // The report stops after 60 rows to keep the failure text short. A row reads like
    // "1001/1001/code/2", with "?" at the end when the store code does not match exactly one
    // record.
    for (int r = 0; r < g.rows() && r < 60; ++r) {
        const QString st = g.cell(r, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_ST_CODE")));
        const QList<kvts::Dataset::Row> store = fx->data().findRows(kvts::reference::tStores, 0, st);
        out << g.cell(r, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"))) + QLatin1Char('/') +
                   g.cell(r, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_TYPE_CD"))) + QLatin1Char('/') + st +
                   QLatin1Char('/') + (store.size() == 1 ? store.first().value(34) : QStringLiteral("?"));
    }
    return QStringLiteral("; rows: ") + out.join(QLatin1Char(' '));
}

} // namespace agentorder

int agentOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add)
{
    using namespace agentorder;
    const int before = boxes.shownCount();

    // 1. An order of a delivery store, opened from the board and closed: the store's record is loaded.
    showLiveBoard();
    // Filled anew on each poll. The wait's own result is dropped because an empty order number
    // says the same: liveRow() matches nothing for it and openFromBoard() returns null.
    QPair<QString, QString> seen;
    (void)roadrun::waitPolls(
        [&] {
            seen = deliveryStoreOrder(fx);
            return !seen.first.isEmpty();
        },
        4);
    const QString stCode = seen.second;
    TFRM_ACCEPT *opened = openFromBoard(seen.first);
    roadui::closePageAsUser(opened, boxes);
    // gsl_StNo and ST_LIST are read as parallel lists: the position of the code in the first is
    // the index into the second. A store that is not loaded gives -1 and so an empty name.
    const int stRow = int(gsl_StNo.indexOf(stCode));
    const QString stName = stRow >= 0 && stRow < ST_LIST.size() ? ST_LIST[stRow].ST_NAME : QString();
    add(QStringLiteral("the agent opens a delivery store's order from the board: the store becomes the agent's"),
        opened && !stName.isEmpty() && !ST_LIST[stRow].SHOP_TYPE.str().isEmpty(),
        QStringLiteral("order \"%1\" of store \"%2\": page %3, store name \"%4\"; %5 live rows")
                .arg(seen.first, stCode, opened ? QStringLiteral("opened") : QStringLiteral("not opened"), stName)
                .arg(FRM_ORD->CTV_MAIN->model()->rowCount()) +
            (opened ? QString() : liveStoresSeen(fx)));
    // A name that is not empty proves stRow is within ST_LIST, so the lookup after this return
    // needs no range check of its own.
    if (stName.isEmpty())
        return boxes.shownCount() - before;
    // The service kind the store's type gives a delivery order: "1001" for a delivery store, "1003" else.
    const QString kind = kv::intake::newOrderType(ST_LIST[stRow].SHOP_TYPE.str(), true);

    // 2. "접수", the store picked in the page's store list.
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    TFRM_ACCEPT *page = nullptr;
    ::road::openIntakePage(boxes, &page);
    QString picked, shownAt;
    if (page) {
        // The user's next click comes after the double-click interval of the click that opened the page.
        (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QTabBar *tabs = page->cxPageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        auto *stores = page->findChild<QTableView *>(QStringLiteral("CTV_STNOLIST"));
        for (int r = 0; stores && r < stores->model()->rowCount(); ++r)
            if (stores->model()->index(r, 0).data().toString() == stCode) {
                // Column 0 identifies the store by its code, while the clicks go to column 1 of
                // the same row.
                const QModelIndex at = stores->model()->index(r, 1);
                stores->scrollTo(at);
                // The point is taken once, before the clicks, so the click and the double-click
                // hit the same spot.
                const QPoint cell = stores->visualRect(at).center();
                QTest::mouseClick(stores->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(stores->viewport(), Qt::LeftButton, {}, cell);
                // Stays empty when the store was not in the list, so the report tells a missing
                // row from clicks that did not pick it.
                shownAt = QStringLiteral("; list %1, cell (%2,%3)")
                              .arg(stores->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                              .arg(cell.x())
                              .arg(cell.y());
            }
        picked = page->CTE_ST_NO->text();
    }
    add(
        QStringLiteral("the agent's intake page lists that store, and the agent picks it"),
        page && picked == stCode && page->CTE_ST_NAME->text() == stName,
        QStringLiteral("page %1; store \"%2\" \"%3\"; %4 stores listed")
                .arg(page ? page->objectName() : QStringLiteral("none"), picked,
                     page ? page->CTE_ST_NAME->text() : QString())
                .arg(page ? page->stores()->storeRows().size() : 0) +
            [page]() -> QString {
            // The codes come from the page's store rows and not from the grid, which tells a list
            // that was not loaded from one that is not displayed.
            QStringList codes;
            if (page)
                for (const kv::intake::StoreRow &r : page->stores()->storeRows())
                    codes << r.code;
            return QStringLiteral(": ") + codes.join(QLatin1Char(' '));
        }() + shownAt);
    if (!page || picked != stCode)
        return boxes.shownCount() - before;

    // 3. The caller: a number the server does not know, a name, an address found by the search.
    const QString phone = QStringLiteral("01077123456");
    // Number and name are compared with the server's customer record after the save. As the number
    // is new to the server, finding the name under it shows that this order stored it.
    const QString name = QStringLiteral("이상담");
    kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), phone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME"), name);
    QTabBar *tabs = page->cxPageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2"), QStringLiteral("데모파이낸스타워"));
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2"), Qt::Key_Return);
    // The building name typed above has to resolve to this lot address; the road does not go by
    // the search text itself.
    const bool addressed = QTest::qWaitFor(
        [&] {
            return kv::test::namedControl<QLineEdit>(page, "CTE_ADDR1")->text().contains(QStringLiteral("역삼동 737"));
        },
        5000);
    // The fee gets a wait of its own, because the address may be filled in before it. Fee and
    // distance are read only afterwards.
    const bool feeShown =
        QTest::qWaitFor([&] { return kv::test::namedControl<QSpinBox>(page, "CSE_DEL_FEE")->value() > 0; }, 5000);
    // Differs from the detail stage 5 types, so that the later change can be seen on the server.
    const QString newDetail = QStringLiteral("A-302");
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CM_ADDR_DETAIL"), newDetail);
    const int fee = kv::test::namedControl<QSpinBox>(page, "CSE_DEL_FEE")->value();
    const QString distance = kv::test::namedControl<QLabel>(page, "CLB_DIS")->text();
    // The expected address is the text of CTE_ADDR_NAME_OLD, or that of CTE_ADDR_NAME_NEW when the
    // first is empty.
    const QString address = kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_NAME_OLD")->text().isEmpty()
                                ? kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_NAME_NEW")->text()
                                : kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_NAME_OLD")->text();
    add(QStringLiteral("the caller's address is found, and the page shows the store's fee and distance to it"),
        addressed && feeShown && distance != QStringLiteral("0.000km") && !distance.isEmpty(),
        QStringLiteral("address \"%1\" (%2); fee %3, distance \"%4\"")
            .arg(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR1")->text(), address)
            .arg(fee)
            .arg(distance));

    // 4. A goods tile of the store's menu board, then "접수".
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    TFRM_GOODS *tile = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // The first visible tile is kept. The search repeats for up to five seconds, as the
            // menu board may not be filled yet when its tab comes up.
            for (TFRM_GOODS *t : page->menuBoard()->tiles())
                if (!tile && t->isVisible())
                    tile = t;
            return tile != nullptr;
        },
        5000);
    if (tile)
        QTest::mouseClick(tile->SB_NAME, Qt::LeftButton);
    // Read before the save. The check also asks for a total above zero, so a road that found no
    // tile cannot pass with 0 equal to 0.
    const qint64 goods = page->goods()->basket().goodsTotal();
    ::road::answerGroupQuestion(page, boxes);
    // Counted before the click so that an earlier save is not taken for this one: with 2 requests
    // before, only a third makes last() the request to judge.
    const int saves = int(fx->requests(QStringLiteral("CS01_05_V12")).size());
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    // Read straight after the click without waiting, so the road relies on the save being finished
    // when the click returns.
    const QString ordNo = page->CTE_ORD_NO->text();
    const QList<kvts::Request> sent = fx->requests(QStringLiteral("CS01_05_V12"));
    const QString sentType = sent.size() > saves ? sent.last().value(2) : QString();
    // Copied inside the callback. If the server does not hold the order, this stays a default
    // order and the comparison with the chosen store fails.
    kvts::orders::DemoOrder held;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            held = *o;
    });
    const QStringList customer = customerRecord(fx, phone);
    // The marker %14 stands early in the text but is filled by the last arg(), since arg()
    // replaces the lowest number left.
    add(QStringLiteral("\"접수\" saves the agent's order: the server holds it for the chosen store, with the "
                       "address, the goods and the fee the page showed, and the caller's name"),
        !ordNo.isEmpty() && !page->isVisible() && held.store.code == stCode && held.address == address &&
            held.addrDetail == newDetail && held.fee == fee && held.amount == goods && goods > 0 && held.tel == phone &&
            sentType == kind && customer.value(0) == name,
        QStringLiteral(
            "order \"%1\", page %2; server: store %3, address \"%4\" \"%14\", fee %5, amount %6, phone %7, order "
            "type sent %8, customer \"%9\"; the page showed %10, \"%11\", %12, %13")
            .arg(ordNo, page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"), held.store.code,
                 held.address)
            .arg(held.fee)
            .arg(held.amount)
            .arg(held.tel, sentType, customer.value(0), stCode, address)
            .arg(fee)
            .arg(goods)
            .arg(held.addrDetail));
    if (ordNo.isEmpty()) {
        roadui::closePageAsUser(page, boxes);
        return boxes.shownCount() - before;
    }

    // 5. The order opened from the board, its detail address changed, "수정".
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    showLiveBoard();
    (void)roadrun::waitPolls([&] { return liveRow(ordNo) >= 0; }, 2, 1000);
    TFRM_ACCEPT *mod = openFromBoard(ordNo);
    // Starts at -1 so that a page that did not open cannot match the expected fee.
    int shownFee = -1;
    QString modStore, group;
    const QString detail = QStringLiteral("B101");
    int modifies = int(fx->requests(QStringLiteral("CS01_22_V14")).size());
    if (mod) {
        shownFee = kv::test::namedControl<QSpinBox>(mod, "CSE_DEL_FEE")->value();
        modStore = mod->CTE_ST_NO->text();
        roadui::typeInto(kv::test::namedControl<QLineEdit>(mod, "CM_ADDR_DETAIL"), detail);
        // The button is the first one inside the group box shown for the order's status, so this
        // step depends on "수정" coming first there.
        group = mod->statusActions()->shownStatusGroup();
        auto *box = mod->findChild<QGroupBox *>(group);
        QPushButton *edit = box ? box->findChild<QPushButton *>() : nullptr;
        if (edit) {
            // Queued before the click, because the box appears while the click is handled, and
            // only when the button exists: an answer left over would fail the runner's check for
            // unused answers.
            boxes.ok(); // "수정했습니다."
            QTest::mouseClick(edit, Qt::LeftButton);
        }
    }
    const QList<kvts::Request> modified = fx->requests(QStringLiteral("CS01_22_V14"));
    // Without a new request an empty one is used, so the fields of an earlier "수정" are not judged.
    const kvts::Request last = modified.size() > modifies ? modified.last() : kvts::Request{};
    kvts::orders::DemoOrder after;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            after = *o;
    });
    // The fee sent, value 36, appears only in the report; the check goes by the fee the server
    // holds afterwards.
    add(QStringLiteral("the agent's \"수정\" of that order: the page shows the saved fee, and the server holds the "
                       "new detail address with the same store and fee"),
        mod && !mod->isVisible() && shownFee == fee && modStore == stCode && last.value(5) == kind &&
            after.addrDetail == detail && after.fee == fee && after.store.code == stCode,
        QStringLiteral("order \"%1\": page %2, group %3, fee shown %4, store %5; sent type %6, fee %7; server: detail "
                       "\"%8\", fee %9, store %10")
            .arg(ordNo,
                 mod ? (mod->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
                     : QStringLiteral("not opened"),
                 group)
            .arg(shownFee)
            .arg(modStore, last.value(5), last.value(36), after.addrDetail)
            .arg(after.fee)
            .arg(after.store.code));
    // The page is still open only when "수정" did not go through; it is closed here so that it does
    // not stay up for the next road.
    if (mod && mod->isVisible())
        roadui::closePageAsUser(mod, boxes);
    return boxes.shownCount() - before;
}

} // namespace kv::road
