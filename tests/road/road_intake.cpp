#include "road_intake.h"
#include "foundation/text/phone.h"
#include "namedcontrol.h"
#include "road_receipttext.h"

namespace roadrun {

// "접수" opens an intake page; a demo customer's phone and Enter bring the customer's name, the last
// order's address and a delivery fee the test server computed for it.
void RoadChecks::intakeCustomer(kv::test::MsgBoxAnswerer &boxes)
{
    m_answeredBoxes += openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = firstShownIntakePage();
    QString name, addr;
    int fee = 0;
    bool feeAsked = false;
    if (page) {
        const int feeRequests = int(m_fx->requests(QStringLiteral("CS01_09_V04")).size());
        roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
        name = kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME")->text();
        addr = kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_NAME")->text();
        fee = kv::test::namedControl<QSpinBox>(page, "CSE_DEL_FEE")->value();
        const QList<kvts::Request> asked = m_fx->requests(QStringLiteral("CS01_09_V04"));
        feeAsked = asked.size() > feeRequests && asked.constLast().value(4) == QLatin1String("37.4995");
    }
    add(QStringLiteral("\"접수\", a customer's phone and Enter show the name, the last address and the fee"),
        page && name == QStringLiteral("김민수") && addr == QStringLiteral("서울특별시 강남구 테헤란로 142") &&
            feeAsked && fee >= 3000,
        QStringLiteral("page %1; name \"%2\", address \"%3\", fee %4 (%5 request for the address); store \"%6\"")
                .arg(page ? page->objectName() : QStringLiteral("none"), name, addr)
                .arg(fee)
                .arg(feeAsked ? QStringLiteral("fee") : QStringLiteral("no fee"))
                .arg(page ? page->CTE_ST_NO->text() : QString()) +
            QStringLiteral("; grade %1, delivery stores %2, courier stores %3")
                .arg(USER_INFO.UserAuthGrade)
                .arg(gb_HasDeliveryStore)
                .arg(gb_HasCourierStore));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// "접수" opens the courier window; the courier demo customer's phone and Enter show the customer's card,
// and the first of the customer's recent places becomes the destination.
void RoadChecks::courierCustomer(kv::test::MsgBoxAnswerer &boxes)
{
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.answer(7); // "퀵/화물/콜밴"
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - before;
    TFRM_ACCEPT_QUICK *w = nullptr;
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible() && !w)
            w = q;
    QString name, code, place;
    const int historyRequests = int(m_fx->requests(QStringLiteral("CS01_29_V02")).size());
    if (w) {
        roadui::typeInto(w->CTE_CU_TEL, kvts::quick::demoQuickPhone);
        QTest::keyClick(w->CTE_CU_TEL, Qt::Key_Return);
        name = w->CTE_CU_NAME->text();
        code = w->CTE_CU_NO->text();
        place = w->CTE_ADDR_NAME->text();
    }
    const bool asked = m_fx->requests(QStringLiteral("CS01_29_V02")).size() > historyRequests;
    // The store's delivery groups: after its own, each group it may hand orders to, with the phone of that
    // group's branch as the server lists it for the store.
    QStringList groupPhones, serverPhones;
    if (w) {
        const QAbstractItemModel *groups = w->CTV_DVRY_TYPE->model();
        for (int r = 1; groups && r < groups->rowCount(); ++r)
            groupPhones << groups->index(r, 1).data().toString() + QLatin1Char(' ') +
                               groups->index(r, 5).data().toString();
        for (const kvts::Dataset::Row &r :
             m_fx->data().findRows(QStringLiteral("ref_dvry_out"), 0, w->CTE_ST_NO->text()))
            serverPhones << r.value(1) + QLatin1Char(' ') + func_FormatTelNo(r.value(10), 0);
    }
    add(QStringLiteral("the courier window lists the store's delivery groups with their branches' phones"),
        w && !serverPhones.isEmpty() && groupPhones == serverPhones && !serverPhones.first().endsWith(QLatin1Char(' ')),
        QStringLiteral("store \"%1\": shown %2; server %3")
            .arg(w ? w->CTE_ST_NO->text() : QString(), groupPhones.join(QStringLiteral(", ")),
                 serverPhones.join(QStringLiteral(", "))));
    add(QStringLiteral("the courier window's phone lookup shows the card and takes a recent place as destination"),
        w && name == QStringLiteral("박퀵송") && code == kvts::quick::demoQuickCustomerNo &&
            place == QStringLiteral("강남파이낸스센터") && asked,
        QStringLiteral("window %1; name \"%2\", code \"%3\", destination \"%4\", history %5; store \"%6\"")
            .arg(w ? w->objectName() : QStringLiteral("none"), name, code, place,
                 asked ? QStringLiteral("asked") : QStringLiteral("not asked"), w ? w->CTE_ST_NO->text() : QString()));
    // The customer's recent places open in their panel over the destination, at its detail-address label.
    const QPoint panelAt = w ? w->pnl_Cu_Old_Addr->pos() : QPoint();
    const QPoint labelAt = w ? w->cxLabel10->mapTo(w, QPoint(0, 0)) : QPoint();
    add(QStringLiteral("the courier customer's recent places open over the destination's detail address"),
        w && w->pnl_Cu_Old_Addr->isVisible() && panelAt == labelAt && labelAt.y() > 0,
        QStringLiteral("panel %1 at (%2,%3), label at (%4,%5)")
            .arg(w && w->pnl_Cu_Old_Addr->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(panelAt.x())
            .arg(panelAt.y())
            .arg(labelAt.x())
            .arg(labelAt.y()));
    m_answeredBoxes += roadui::closePageAsUser(w, boxes);
}

// On an intake page, the member's goods history: a click on a goods name puts the goods into the basket
// and the amount to collect is the test server's price; "+" in the basket doubles it.
void RoadChecks::intakeGoods(kv::test::MsgBoxAnswerer &boxes)
{
    m_answeredBoxes += openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = firstShownIntakePage();
    QString goodsNo, one, two;
    qint64 price = -1;
    if (page) {
        roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
        QTableView *history = kv::test::namedControl<QTableView>(page, "CTV_CUST_GOODS");
        roadui::clickTab(page->cxPageControl1, 2);
        const QModelIndex name = history->model()->index(0, 3);
        goodsNo = history->model()->index(0, 0).data().toString();
        for (const kvts::Dataset::Row &r :
             m_fx->data().findRows(QStringLiteral("ref_goods"), 0, page->CTE_ST_NO->text()))
            if (r.value(1) == goodsNo)
                price = r.value(10).toLongLong();
        if (name.isValid()) {
            QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
            one = kv::test::namedControl<QLineEdit>(page, "CCR_AMOUNT")->text();
            QTreeView *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
            const QModelIndex plus = tree->model()->index(0, kv::intake::PosPlus);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
            two = kv::test::namedControl<QLineEdit>(page, "CCR_AMOUNT")->text();
        }
    }
    add(QStringLiteral("a goods name of the customer's history goes into the basket at the server's price"),
        page && price > 0 && one == kv::intake::wonText(price) && two == kv::intake::wonText(2 * price) &&
            page->goods()->basket().count() == 1,
        QStringLiteral("page %1; goods %2 at %3; amount to collect %4, after \"+\" %5; %6 basket lines")
            .arg(page ? page->objectName() : QStringLiteral("none"), goodsNo)
            .arg(price)
            .arg(one, two)
            .arg(page ? page->goods()->basket().count() : 0));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// "접수" of "배달출력" for printer 1 in "설정", switched as the user clicks it; then back to the board.
void setPrintAtIntake(bool on)
{
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    if (FRM_CONFIG && FRM_CONFIG->isVisible()) {
        roadui::clickTab(FRM_CONFIG->cxPageControl1, FRM_CONFIG->cxTabSheet1);
        auto *frame = FRM_CONFIG->findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
        auto *box = frame ? frame->findChild<QCheckBox *>(QStringLiteral("CCB_ST1001")) : nullptr;
        if (box && box->isChecked() != on)
            roadui::click(box);
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
}

// The main road of an order: "접수", a demo customer's phone and Enter (name, last address, fee), a goods
// line of the customer's history taken twice, then "접수" on the page: the page closes, and within two
// poll cycles the server holds the new order with the page's store, address detail and goods amount, and the
// live board shows it. With printer 1 set to print delivery orders at "접수", the saved order (which the
// board first sees as received) prints its receipt on the network printer once, carrying what the server's
// record of that order says; other orders received meanwhile print once each, and nothing else prints.
void RoadChecks::intakeSave(kv::test::MsgBoxAnswerer &boxes, kvts::NetworkPrinter &printer)
{
    const bool printNew = PRINT_SET[0].PRT_ST_1001.str() == QLatin1String("1");
    setPrintAtIntake(true);
    const auto restorePrint = qScopeGuard([printNew] { setPrintAtIntake(printNew); });
    printer.clear();
    const qsizetype printsBefore = m_fx->requests(QStringLiteral("CS01_25_V02")).size();
    m_answeredBoxes += openIntakeFromTopBar(boxes, false);
    TFRM_ACCEPT *page = firstShownIntakePage();
    QString ordNo, stName, detail, goods;
    bool closed = false, shown = false;
    QString row;
    ServerIntakeOrder saved;
    if (page) {
        roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
        roadui::clickTab(page->cxPageControl1, 2);
        QTableView *history = kv::test::namedControl<QTableView>(page, "CTV_CUST_GOODS");
        const QModelIndex name = history->model()->index(0, 3);
        if (name.isValid()) {
            QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
            QTreeView *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
            const QModelIndex plus = tree->model()->index(0, kv::intake::PosPlus);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
        }
        stName = page->CTE_ST_NAME->text();
        detail = kv::test::namedControl<QLineEdit>(page, "CM_ADDR_DETAIL")->text();
        goods = QString::number(
            kv::intake::wonFromBox(kv::test::namedControl<QLineEdit>(page, "CCR_GOODS_AMT")->text()).value_or(-1));
        // The save asks whether to go on while the chosen delivery group is not operating.
        const QString type = kv::test::namedControl<QComboBox>(page, "CCB_O8")->currentData().toString();
        const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
        for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
            if (g.DVRY_TYPE_CD.str() == type) {
                grp = &g;
                break;
            }
        const int asked = boxes.shownCount();
        if (grp &&
            kv::test::namedControl<QComboBox>(page, "CCB_LOCK_TIME")->currentData().toString() != QLatin1String("-1") &&
            (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
            boxes.yes();
        QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - asked;
        ordNo = page->CTE_ORD_NO->text();
        m_savedOrdNo = ordNo;
        closed = !page->isVisible();
        // A save whose reply was lost may find its order made and hand it to the modify page with the work
        // not saved (the box says so): the user leaves that page, answering the question, before turning to
        // the board (left behind the board, it would ask at the next order opened there).
        if (TFRM_ACCEPT *made = FRM_MOD_LIST[0]; made && made->isVisible())
            m_answeredBoxes += roadui::closePageAsUser(made, boxes);
        roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
        const auto onBoard = [&] {
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows(); ++r)
                if (!ordNo.isEmpty() && g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo) {
                    row = QStringList{g.cell(r, liveCol("CTV_MAIN_ORD_ST_NAME")), g.cell(r, liveCol("CTV_MAIN_ADDR4")),
                                      g.cell(r, liveCol("CTV_MAIN_ORD_AMT"))}
                              .join(QStringLiteral(" | "));
                    return g.cell(r, liveCol("CTV_MAIN_ORD_ST_NAME")) == stName &&
                           g.cell(r, liveCol("CTV_MAIN_ADDR4")).contains(detail) &&
                           QString::number(g.cell(r, liveCol("CTV_MAIN_ORD_AMT")).toDouble(), 'f', 0) == goods;
                }
            return false;
        };
        saved = serverIntakeOrder(m_fx, ordNo);
        shown = closed && roadrun::waitPolls(onBoard, 2, 1000);
    }
    // The server's own record carries what the page showed; the board is only its echo.
    const bool held = saved.found && saved.store == stName && saved.detail == detail.trimmed() &&
                      QString::number(saved.amount) == goods;
    add(QStringLiteral("\"접수\" on the page saves the order on the server as the page showed it; the live board "
                       "shows it within two poll cycles"),
        page && closed && held && shown && !detail.isEmpty(),
        QStringLiteral("page %1; order \"%2\", page %3; expected %4 | ...%5 | %6; the server holds %12; board row: "
                       "%7; requests: save %8, goods %9, confirm %10; boxes %11")
            .arg(page ? page->objectName() : QStringLiteral("none"), ordNo,
                 closed ? QStringLiteral("closed") : QStringLiteral("open"), stName, detail, goods, row)
            .arg(m_fx->requests(QStringLiteral("CS01_05_V12")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_06_V05")).size())
            .arg(m_fx->requests(QStringLiteral("CS01_19_V01")).size())
            .arg(boxes.report(), saved.text()));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
    // The saved order's receipt: what the printer got, read back as text, carries the server's record of
    // the order (road_receipttext.h), never compared with the program's own layout.
    const roadreceipt::Expected expected = shown ? roadreceipt::expectedFacts(m_fx, ordNo) : roadreceipt::Expected{};
    const bool arrived =
        shown &&
        QTest::qWaitFor([&] { return roadreceipt::printedText(printer.received()).contains(expected.title); }, 5000);
    // A second print of an order would come with a later list.
    QTest::qWait(kPollCycleMs + 500);
    QString status;
    kvts::orders::withOrderGenerator(m_fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            status = o->status;
    });
    // Other orders the server received meanwhile print at "접수" too: the printer holds each order's receipt
    // that the program asked print data for, once each, in the order asked, and nothing else.
    QStringList asked;
    for (const kvts::Request &r : m_fx->requests(QStringLiteral("CS01_25_V02")).mid(printsBefore))
        asked << r.values.value(0);
    const int copies = roadreceipt::titledCopies(PRINT_SET[0].PRT_OUT.str());
    QString wrong;
    // A print asked for at the end of the wait may still be on its way (or held by a slow printer).
    (void)QTest::qWaitFor(
        [&] {
            wrong = roadreceipt::checkReceipts(m_fx, roadreceipt::printedText(printer.received()), asked, copies);
            return wrong.isEmpty();
        },
        10000);
    const int distinct = int(QSet<QString>(asked.begin(), asked.end()).size());
    add(QStringLiteral("the saved order's receipt reaches the network printer once with the server's record of it, "
                       "with every other order received meanwhile printed once"),
        arrived && !expected.title.isEmpty() && asked.count(ordNo) == 1 && distinct == asked.size() && wrong.isEmpty(),
        QStringLiteral("order \"%1\" (now %2), receipt %3 with %4; %5 bytes received; print data asked for [%6]; "
                       "%7")
            .arg(ordNo, status, expected.title, expected.facts.join(QStringLiteral(" / ")))
            .arg(printer.received().size())
            .arg(asked.join(QLatin1Char(',')),
                 wrong.isEmpty() ? QStringLiteral("every receipt as the server holds it") : wrong));
}

// "접수" in the top menu opens the first intake page on host tab "접수1", in new-order mode with an
// ordering store of the user's list; "닫기" returns to the screen it came from.
void RoadChecks::intakePage(kv::test::MsgBoxAnswerer &boxes)
{
    QAbstractButton *menu = FRM_MAIN->cxButton1;
    const bool reachable = menu && menu->isVisible() && menu->isEnabled();
    QWidget *origin = FRM_MAIN->pnlMainBoard->currentWidget();
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery(); // "접수창을 선택하세요."
    if (reachable)
        QTest::mouseClick(menu, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - before;
    TFRM_ACCEPT *page = FRM_ACP_LIST[0];
    const bool shown = page && page->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP &&
                       FRM_ACP->cxPageControl1->isTabVisible(0) &&
                       FRM_ACP->cxPageControl1->tabText(0) == QStringLiteral("접수1") &&
                       FRM_ACP->cxPageControl1->currentIndex() == 0;
    // The user's own stores are listed (an agent has no store list of its own, so nothing is listed).
    const qsizetype listed = kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).size();
    const bool store =
        shown && page->GI_GUBUN == 0 && page->stores()->storeRows().size() == listed &&
        (listed == 0 || (gsl_StNo.contains(page->CTE_ST_NO->text()) && !page->CTE_ST_NAME->text().isEmpty())) &&
        page->GB_LOAD && page->GB_CAL_CHARGE;
    add(QStringLiteral("\"접수\" opens the first intake page on \"접수1\" with the user's store"),
        reachable && shown && store,
        QStringLiteral("button %1; page %2; tab \"%3\"; store %4 %5 of %6 listed")
            .arg(reachable ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                 shown ? QStringLiteral("shown") : QStringLiteral("not shown"),
                 FRM_ACP ? FRM_ACP->cxPageControl1->tabText(0) : QString(), page ? page->CTE_ST_NO->text() : QString(),
                 page ? page->CTE_ST_NAME->text() : QString())
            .arg(page ? page->stores()->storeRows().size() : 0));
    if (!shown)
        return;
    QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    const bool back = !page->isVisible() && !FRM_ACP->cxPageControl1->isTabVisible(0) &&
                      (origin == FRM_ORD || origin == FRM_ORD_OLD ? FRM_MAIN->pnlMainBoard->currentWidget() == origin
                                                                  : FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD);
    add(QStringLiteral("\"닫기\" hides the intake page and returns to the screen it came from"), back,
        QStringLiteral("from %1, now %2")
            .arg(origin ? origin->objectName() : QString(), FRM_MAIN->pnlMainBoard->currentWidget()
                                                                ? FRM_MAIN->pnlMainBoard->currentWidget()->objectName()
                                                                : QString()));
}

// On the courier window's address tab: the text searched with Enter, then the "출발지" (side 1) or
// "도착지" (side 2) button of the first result row that names the place. Returns what happened.
QString RoadChecks::courierPick(TFRM_ACCEPT_QUICK *w, const QString &text, int side)
{
    roadui::typeInto(w->CTE_ADDR_WORD_S2, text);
    QTest::keyClick(w->CTE_ADDR_WORD_S2, Qt::Key_Return);
    QCoreApplication::processEvents();
    QTableView *grid = w->cxGridADDRGrpAll;
    QAbstractItemModel *m = grid->model();
    int row = -1;
    for (int r = 0; r < m->rowCount() && row < 0; ++r)
        if (m->index(r, 0).data().toString().startsWith(text))
            row = r;
    if (row < 0 || !grid->isVisible())
        return QStringLiteral("(\"%1\": %2 rows, list %3)")
            .arg(text)
            .arg(m->rowCount())
            .arg(grid->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    const int column = side == 1 ? 15 : 16;
    const QString kind = m->index(row, 13).data().toString();
    grid->scrollTo(m->index(row, column));
    const QRect cell = grid->visualRect(m->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    return QStringLiteral("(\"%1\": row %2 of %3, kind %4, button \"%5\")")
        .arg(text)
        .arg(row)
        .arg(m->rowCount())
        .arg(kind, m->headerData(column, Qt::Horizontal).toString());
}

// "접수" with courier chosen opens a courier window with a courier store; the order taken there, with a
// start and a destination, appears on the live board with both.
void RoadChecks::courierOrder(kv::test::MsgBoxAnswerer &boxes)
{
    QAbstractButton *menu = FRM_MAIN->cxButton1;
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.courier(); // "접수창을 선택하세요."
    if (menu && menu->isVisible() && menu->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - before;
    TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[5];
    const bool shown = w && w->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP &&
                       FRM_ACP->cxPageControl1->isTabVisible(6) && FRM_ACP->cxPageControl1->currentIndex() == 6;
    const bool store = shown && w->CTE_ST_NO->text().size() == 7 && !w->CTE_ST_NAME->text().isEmpty() && w->GB_LOAD;
    add(QStringLiteral("\"접수\" with courier chosen opens the first courier window with a courier store"),
        shown && store,
        QStringLiteral("window %1; store %2 %3")
            .arg(shown ? QStringLiteral("shown") : QStringLiteral("not shown"), w ? w->CTE_ST_NO->text() : QString(),
                 w ? w->CTE_ST_NAME->text() : QString()));
    if (!shown)
        return;
    // Start and destination as the operator fills them: the address tab, a search, and the result row's
    // own "출발지" / "도착지" button. The start is a service keyword (resolved on the pick), the
    // destination one of the store's frequent places.
    QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                      w->cxPageControl1->tabBar()->tabRect(3).center());
    QCoreApplication::processEvents();
    const QString startPick = courierPick(w, QStringLiteral("데모컨벤션센터"), 1);
    const QString destPick = courierPick(w, QStringLiteral("데모파이낸스타워"), 2);
    const bool picked =
        w->edtStAddr1->text().contains(QStringLiteral("삼성동 159")) && !w->CTE_ST_MAX_X->text().isEmpty() &&
        w->CTE_ADDR1->text().contains(QStringLiteral("역삼동 737")) && !w->CTE_CU_MAP_X->text().isEmpty();
    add(QStringLiteral("the courier address search's row buttons fill the start and the destination"), picked,
        QStringLiteral("start %1 \"%2\" at %3; destination %4 \"%5\" at %6")
            .arg(startPick, w->edtStAddr1->text(), w->CTE_ST_MAX_X->text(), destPick, w->CTE_ADDR1->text(),
                 w->CTE_CU_MAP_X->text()));
    // "지도" with the destination filled: the route map shows in the address tab's browser and the program
    // goes on.
    QTest::mouseClick(w->CBT_MAP, Qt::LeftButton);
    QCoreApplication::processEvents();
    const auto *routeMap = w->CRM_MAP->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    add(QStringLiteral("\"지도\" in the courier window shows the route map and the program lives"),
        routeMap && routeMap->isVisible() && routeMap->inherits("QWebEngineView") && w->isVisible(),
        QStringLiteral("map %1; address %2")
            .arg(routeMap ? QString::fromLatin1(routeMap->metaObject()->className()) : QStringLiteral("none"),
                 w->lastRouteMapUrl));
    roadui::typeInto(w->CTE_CU_TEL, QStringLiteral("010-7777-8888"));
    // What the modify window is to show again (courierModify).
    m_courierStart = w->edtStAddr10->text();
    m_courierDest = w->CTE_ADDR_NAME_OLD->text().trimmed().isEmpty() ? w->CTE_ADDR_NAME_NEW->text().trimmed()
                                                                     : w->CTE_ADDR_NAME_OLD->text().trimmed();
    const int boxesBefore = boxes.shownCount();
    QTest::mouseClick(w->CBT_ACCEPT, Qt::LeftButton);
    const QString ordNo = w->CTE_ORD_NO->text();
    const bool saved = !ordNo.isEmpty() && !w->isVisible() && boxes.shownCount() == boxesBefore &&
                       m_fx->requests(QStringLiteral("CS01_05_V12")).size() == 1 &&
                       m_fx->lastRequest(QStringLiteral("CS01_05_V12")).values.value(4) == QLatin1String("1031");
    QString start, dest;
    const bool onBoard = saved && QTest::qWaitFor(
                                      [&] {
                                          const Grid g = liveGrid();
                                          const int no = liveCol("CTV_MAIN_ORD_NO");
                                          for (int r = 0; r < g.rows(); ++r)
                                              if (g.cell(r, no) == ordNo) {
                                                  start = g.cell(r, liveCol("CTV_MAIN_SA_ADDR"));
                                                  dest = g.cell(r, liveCol("CTV_MAIN_ADDR4"));
                                              }
                                          return start.contains(QStringLiteral("데모컨벤션센터")) &&
                                                 dest.contains(QStringLiteral("역삼동 737"));
                                      },
                                      15000);
    if (onBoard)
        m_courierOrdNo = ordNo;
    add(QStringLiteral("a courier order taken in its window appears on the live board with its start and "
                       "destination"),
        onBoard,
        QStringLiteral("order %1 %2; start \"%3\"; destination \"%4\"")
            .arg(ordNo, saved ? QStringLiteral("saved") : QStringLiteral("not saved"), start, dest));
}

// On an intake page opened from "접수", a place name typed into the address search and Enter: the
// store's frequent places and the address service are searched and the first row becomes the address.
void RoadChecks::intakeAddressSearch(kv::test::MsgBoxAnswerer &boxes)
{
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the address search on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return;
    }
    m_answeredBoxes += openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = FRM_ACP_LIST[0];
    if (!page || !page->isVisible()) {
        add(QStringLiteral("the address search fills the intake page's address"), false,
            QStringLiteral("no intake page"));
        return;
    }
    const QString path = QUrl(gs_UrlGeocode).path();
    const qsizetype sent = m_fx->httpRequests(path).size();
    roadui::clickTab(page->cxPageControl1, 3);
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2"), QStringLiteral("데모파이낸스타워"));
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2"), Qt::Key_Return);
    const bool filled = QTest::qWaitFor(
        [&] {
            return kv::test::namedControl<QLineEdit>(page, "CTE_ADDR1")->text().contains(QStringLiteral("역삼동 737"));
        },
        5000);
    const bool places = !m_fx->requests(QStringLiteral("CS00_07_V05")).isEmpty();
    add(QStringLiteral("the address search fills the intake page's address"),
        filled && places && m_fx->httpRequests(path).size() >= sent + 2 &&
            !kv::test::namedControl<QLineEdit>(page, "CTE_CU_MAP_X")->text().isEmpty(),
        QStringLiteral("address \"%1\" at %2,%3; %4 result rows; %5 service requests; places %6")
            .arg(kv::test::namedControl<QLineEdit>(page, "CTE_ADDR1")->text(),
                 kv::test::namedControl<QLineEdit>(page, "CTE_CU_MAP_X")->text(),
                 kv::test::namedControl<QLineEdit>(page, "CTE_CU_MAP_Y")->text())
            .arg(kv::test::namedControl<QTableView>(page, "cxGridADDRGrpAll")->model()->rowCount())
            .arg(m_fx->httpRequests(path).size() - sent)
            .arg(places ? QStringLiteral("loaded") : QStringLiteral("not asked")));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// The wanted sizes of the widgets that want more than a 1600 x 1000 screen gives, the largest first.
QString RoadChecks::wantedSizes(QWidget *top)
{
    QList<std::pair<int, QString>> big;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->isWindow())
            continue;
        const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (m.width() > 1200 || m.height() > 800)
            big.append({m.width() * m.height(), QStringLiteral("%1(%2) %3x%4")
                                                    .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                                                    .arg(m.width())
                                                    .arg(m.height())});
    }
    std::sort(big.begin(), big.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    for (int i = 0; i < big.size() && i < 25; ++i)
        out << big.at(i).second;
    return out.join(QStringLiteral(", "));
}

// With an intake page on screen the main window still fits a 1600 x 1000 screen. On the page's address
// tab a click on a dong lists the store's frequent places of that dong, a click on a place makes it the
// address, and "지도" opens the customer's map with both positions.
void RoadChecks::intakeAddressLists(kv::test::MsgBoxAnswerer &boxes)
{
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the address lists on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return;
    }
    m_answeredBoxes += openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = FRM_ACP_LIST[0];
    if (!page || !page->isVisible()) {
        add(QStringLiteral("the address lists narrow the frequent places and fill the address"), false,
            QStringLiteral("no intake page"));
        return;
    }
    QCoreApplication::processEvents();
    // The main window's own frame (menu, side panels, status bar) around its work screens, plus what the
    // intake host wants, must fit the screen. (The other work screens are measured by their own checks.)
    const auto wants = [](const QWidget *w) { return w->minimumSizeHint().expandedTo(w->minimumSize()); };
    const QSize frame = wants(FRM_MAIN) - wants(FRM_MAIN->pnlMainBoard);
    const QSize intake = wants(FRM_ACP);
    QStringList screens;
    for (int i = 0; i < FRM_MAIN->pnlMainBoard->count(); ++i) {
        const QWidget *w = FRM_MAIN->pnlMainBoard->widget(i);
        screens << QStringLiteral("%1 %2x%3").arg(w->objectName()).arg(wants(w).width()).arg(wants(w).height());
    }
    add(QStringLiteral("the main window with an intake page fits a 1600 x 1000 screen"),
        frame.width() + intake.width() <= 1600 && frame.height() + intake.height() <= 1000,
        QStringLiteral("frame %1 x %2, intake host %3 x %4; work screens %5; the largest wanted: %6")
            .arg(frame.width())
            .arg(frame.height())
            .arg(intake.width())
            .arg(intake.height())
            .arg(screens.join(QStringLiteral(", ")), wantedSizes(FRM_MAIN)));

    QTest::mouseClick(page->cxPageControl1->tabBar(), Qt::LeftButton, {},
                      page->cxPageControl1->tabBar()->tabRect(3).center());
    QCoreApplication::processEvents();
    QTableView *dongs = kv::test::namedControl<QTableView>(page, "CTV_ADDR_DONG");
    int row = -1;
    for (int r = 0; r < dongs->model()->rowCount(); ++r)
        if (dongs->model()->index(r, 0).data().toString() == QStringLiteral("역삼동"))
            row = r;
    QStringList names;
    if (row >= 0) {
        dongs->scrollTo(dongs->model()->index(row, 0));
        QTest::mouseClick(dongs->viewport(), Qt::LeftButton, {},
                          dongs->visualRect(dongs->model()->index(row, 0)).center());
        QTableView *words = kv::test::namedControl<QTableView>(page, "CTV_ADDR_WORD");
        for (int r = 0; r < words->model()->rowCount(); ++r)
            names << words->model()->index(r, 0).data().toString().section(QStringLiteral("\r\n"), 0, 0);
    }
    QString address;
    if (names.size() == 2) {
        QTableView *words = kv::test::namedControl<QTableView>(page, "CTV_ADDR_WORD");
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                          words->visualRect(words->model()->index(1, 0)).center());
        address = kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_NAME_OLD")->text();
    }
    add(QStringLiteral("the address lists narrow the frequent places and fill the address"),
        names == QStringList{QStringLiteral("데모파이낸스타워"), QStringLiteral("역삼데모빌딩 데모빌딩")} &&
            address == QStringLiteral("서울 강남구 역삼동 648") &&
            kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2")->text() == QStringLiteral("역삼동 "),
        QStringLiteral("dong row %1 of \"%2\"; search \"%3\"; names %4; address \"%5\"")
            .arg(row)
            .arg(page->cxPageControl1->tabText(page->cxPageControl1->currentIndex()),
                 kv::test::namedControl<QLineEdit>(page, "CTE_ADDR_WORD_S2")->text(), names.join(QLatin1Char('/')),
                 address));
    QTest::mouseClick(kv::test::namedControl<QPushButton>(page, "CBT_MAP"), Qt::LeftButton);
    const QUrlQuery map(QUrl(page->addresses()->mapUrl()));
    add(QStringLiteral("\"지도\" opens the customer's map at the address"),
        kv::test::namedControl<QTabWidget>(page, "cxPageControl2")->currentIndex() == 0 &&
            map.queryItemValue(QStringLiteral("MOVE_LAT_Y")) == QStringLiteral("37.503400") &&
            map.queryItemValue(QStringLiteral("STOP_LNG_X")) ==
                kv::test::namedControl<QLineEdit>(page, "CTE_ST_MAX_X")->text(),
        QStringLiteral("map \"%1\"").arg(page->addresses()->mapUrl()));

    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// On an intake page opened from "접수", the "메뉴판" tab shows the store's goods as tiles. A click on a
// plain goods tile puts its line into the basket; a goods item with options opens the options panel,
// whose "+" adds the line with the chosen options and whose add-on "+" adds an add-on line under it.
// The goods amount is the test server's prices: 8,500 + (9,500 + 5,000) + 3,000.
void RoadChecks::intakeMenuBoard(kv::test::MsgBoxAnswerer &boxes)
{
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the menu board on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return;
    }
    m_answeredBoxes += openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = FRM_ACP_LIST[0];
    if (!page || !page->isVisible()) {
        add(QStringLiteral("the menu board puts goods into the basket"), false, QStringLiteral("no intake page"));
        return;
    }
    roadui::clickTab(page->cxPageControl1, 4);
    const auto tileNamed = [page](const QString &name) -> TFRM_GOODS * {
        for (TFRM_GOODS *t : page->menuBoard()->tiles())
            if (t->isVisible() && t->SB_NAME->text() == name)
                return t;
        return nullptr;
    };
    const bool shown = QTest::qWaitFor([&] { return tileNamed(QStringLiteral("짜장면")) != nullptr; }, 5000);
    int shownTiles = 0;
    for (TFRM_GOODS *t : page->menuBoard()->tiles())
        shownTiles += t->isVisible() ? 1 : 0;
    if (TFRM_GOODS *plain = tileNamed(QStringLiteral("짜장면")))
        QTest::mouseClick(plain->SB_NAME, Qt::LeftButton);
    const int plainLines = page->goods()->basket().count();
    bool panel = false;
    if (TFRM_GOODS *withOptions = tileNamed(QStringLiteral("탕수육"))) {
        QTest::mouseClick(withOptions->SB_NAME, Qt::LeftButton);
        // The options panel floats over the page; its controls are found by name inside it.
        auto *options = page->findChild<QFrame *>(QStringLiteral("PNL_OPTION"));
        panel = options && options->isVisible();
        const auto grid = [options](const char *name) {
            return options ? options->findChild<QTreeWidget *>(QLatin1String(name)) : nullptr;
        };
        const auto press = [options](const char *name) {
            if (auto *b = options ? options->findChild<QPushButton *>(QLatin1String(name)) : nullptr)
                QTest::mouseClick(b, Qt::LeftButton);
        };
        const auto clickRow = [](QTreeWidget *grid, int row, int column) {
            QTreeWidgetItem *item = grid ? grid->topLevelItem(row) : nullptr;
            if (!item)
                return;
            grid->scrollToItem(item);
            const QPoint at(grid->header()->sectionViewportPosition(column) + grid->header()->sectionSize(column) / 2,
                            grid->visualItemRect(item).center().y());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        };
        clickRow(grid("CTV_OP1"), 1, 0); // 대:5000원
        clickRow(grid("CTV_OP3"), 0, 0); // 찍먹:0원
        press("cxButton21");
        clickRow(grid("CTV_ADD_GOODS"), 0, 4); // 군만두:3000원, "+"
        press("cxButton18");
    }
    const QList<kv::intake::BasketLine> &lines = page->goods()->basket().lines();
    const bool basketRight = lines.size() == 2 && lines.at(0).key == QStringLiteral("00001,,,,") &&
                             lines.at(1).key == QStringLiteral("00003,12,,31,") && lines.at(1).addOns.size() == 1;
    const QString goodsAmount = kv::test::namedControl<QLineEdit>(page, "CCR_GOODS_AMT")->text();
    add(QStringLiteral("\"메뉴판\" shows the store's goods; a tile and the options panel put two lines, one with "
                       "an option and an add-on, into the basket at the server's prices"),
        shown && plainLines == 1 && panel && basketRight && goodsAmount == QStringLiteral("26,000") &&
            kv::test::namedControl<QTreeView>(page, "CTL_GOODS")->model()->rowCount() == 2,
        QStringLiteral("%1 tiles; lines after the plain tile %2; panel %3; keys %4; goods amount \"%5\"")
            .arg(shownTiles)
            .arg(plainLines)
            .arg(panel ? QStringLiteral("shown") : QStringLiteral("not shown"))
            .arg(
                [&] {
                    QStringList k;
                    for (const kv::intake::BasketLine &l : lines)
                        k << l.key + QStringLiteral("+%1").arg(l.addOns.size());
                    return k.join(QLatin1Char(' '));
                }(),
                goodsAmount));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

// With the popup menu board switched on, the menu tab of an intake page opens the menu popup; goods
// taken there reach the page's basket and amounts on "닫기".
// "현금" on a new intake page is what its save sends; a live delivery order opened on the modify page lists
// its money receivers, shows the user's balances on the money tab, and a transfer there is sent once,
// leaves neither amount nor PIN behind and refreshes the balances; the PIN is in no log file.
void RoadChecks::intakeMoneyTransfer(kv::test::MsgBoxAnswerer &boxes)
{
    int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery();
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - before;
    TFRM_ACCEPT *fresh = FRM_ACP_LIST[0];
    QString payType;
    if (fresh && fresh->isVisible()) {
        QPushButton *cash = fresh->money()->payKindButtons().cash;
        QTest::mouseClick(cash, Qt::LeftButton);
        QTest::mouseClick(cash, Qt::LeftButton); // stays down
        payType =
            fresh->money()->paymentValues().chargeType + QLatin1Char('/') + fresh->money()->paymentValues().payType;
        m_answeredBoxes += roadui::closePageAsUser(fresh, boxes);
    }
    add(QStringLiteral("\"현금\" on an intake page is the pay kind its save reads"),
        payType == QStringLiteral("1/1001"), QStringLiteral("charge/pay type \"%1\"").arg(payType));

    const Grid g = liveGrid();
    QString ordNo;
    for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r) {
        const int type = g.cell(r, liveCol("CTV_MAIN_TYPE_CD")).toInt();
        if (type >= 1001 && type <= 1003)
            ordNo = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
    }
    const QString title = QStringLiteral(
        "the modify page lists the money receivers; on an own store's order \"송금하기\" sends one transfer");
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    if (ordNo.isEmpty() || !page) {
        add(title, false, QStringLiteral("no delivery order on the live board"));
        return;
    }
    const QString pin = QStringLiteral("739205");
    m_fx->data().setValue(QStringLiteral("MONEY_PIN"), pin);
    // The order's row double-clicked on the live board opens it on the modify page.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    const int boardRow = liveRowOf(ordNo);
    if (boardRow >= 0)
        roadui::clickCell(FRM_ORD->CTV_MAIN, FRM_ORD->CTV_MAIN->model()->index(boardRow, liveCol("CTV_MAIN_ORD_NO")),
                          true);
    const bool listed = QTest::qWaitFor(
        [&] {
            return page->isVisible() && page->CTE_ORD_NO->text() == ordNo &&
                   page->money()->transfer()->sendCashModel->rowCount() > 0 &&
                   m_fx->lastRequest(QStringLiteral("CS01_20_V02")).value(0) == ordNo;
        },
        5000);
    const int tab = page->cxPageControl1->indexOf(page->money()->moneyTab());
    const bool ownStore = page->cxPageControl1->isTabVisible(tab);
    QString balance, after;
    bool sent = false, cleared = false;
    const qsizetype transfers = m_fx->requests(QStringLiteral("CS01_21_V03")).size();
    if (listed && ownStore) {
        roadui::clickTab(page->cxPageControl1, tab);
        balance = page->findChild<QLineEdit *>(QStringLiteral("cxCurrencyEdit3"))->text();
        roadui::clickCell(page->money()->transfer()->CTV_SEND_CASH,
                          page->money()->transfer()->sendCashModel->index(0, 2));
        roadui::typeInto(page->money()->transfer()->cxCurrencyEdit1, QStringLiteral("1000"));
        roadui::typeInto(page->money()->transfer()->cxTextEdit3, pin);
        if (page->money()->transfer()->cxButton29->isEnabled()) {
            before = boxes.shownCount();
            boxes.ok(); // "송금했습니다."
            QTest::mouseClick(page->money()->transfer()->cxButton29, Qt::LeftButton);
            m_answeredBoxes += boxes.shownCount() - before;
            sent = m_fx->requests(QStringLiteral("CS01_21_V03")).size() == transfers + 1 &&
                   boxes.last().text == QStringLiteral("송금했습니다.");
            cleared = page->money()->transfer()->cxCurrencyEdit1->value() == 0 &&
                      page->money()->transfer()->cxTextEdit3->text().isEmpty();
            after = page->findChild<QLineEdit *>(QStringLiteral("cxCurrencyEdit3"))->text();
        }
    }
    bool pinLogged = false;
    QDirIterator it(gs_LogPath, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(pin.toUtf8()))
            pinLogged = true;
    }
    // A user without the right of grade 1 gets the list but no "송금하기".
    const bool transferOk = !ownStore || (page->money()->transfer()->cxButton29->isEnabled()
                                              ? sent && cleared &&
                                                    kv::intake::wonFromBox(after).value_or(-1) ==
                                                        kv::intake::wonFromBox(balance).value_or(0) - 1000
                                              : m_fx->requests(QStringLiteral("CS01_21_V03")).size() == transfers);
    add(title, listed && transferOk && !pinLogged,
        QStringLiteral("order %1: %2 receivers, own store %3; transferable %4, after %5; sent %6, amount and PIN "
                       "cleared %7; PIN in a log %8; grade %9")
            .arg(ordNo)
            .arg(page->money()->transfer()->sendCashModel->rowCount())
            .arg(ownStore)
            .arg(balance, after)
            .arg(sent)
            .arg(cleared)
            .arg(pinLogged)
            .arg(USER_INFO.UserAuthGrade));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
}

void RoadChecks::intakeMenuPopup(kv::test::MsgBoxAnswerer &boxes)
{
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the menu board on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return;
    }
    // "새창으로 메뉴판" switched on in "설정" first, and put back as the user had it at the end.
    const bool popupWasOn = USER_SET.MenuPopup.str() == QLatin1String("Y");
    const bool switched = setSettingsSwitch("chkMenuNewPop", true) && USER_SET.MenuPopup.str() == QLatin1String("Y");
    m_answeredBoxes += openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = FRM_ACP_LIST[0];
    const QString title = QStringLiteral("the menu tab opens the menu popup and \"닫기\" fills the page's basket");
    if (!page || !page->isVisible()) {
        add(title, false, QStringLiteral("no intake page"));
        setSettingsSwitch("chkMenuNewPop", popupWasOn);
        return;
    }
    const QString stCode = page->CTE_ST_NO->text();
    const bool loaded = QTest::qWaitFor(
        [&] {
            const qsizetype row = gsl_StNo.indexOf(stCode);
            return row >= 0 && !ST_LIST.at(row).GOODS_LIST.isEmpty();
        },
        5000);
    roadui::clickTab(page->cxPageControl1, 4);
    TFRM_ACP_MENU_POP *pop = FRM_ACP_MENU_POP;
    const bool shown = pop && pop->isVisible() && page->goods()->isBasketLocked();
    QStringList taken;
    qint64 popupSum = 0;
    if (shown) {
        // Two goods without options, on sale and not for adults: the first once, the second twice.
        for (TFRM_GOODS_POP *tile : pop->GSL_GOODS) {
            if (taken.size() == 2)
                break;
            if (tile->SB_PLUS->isHidden() || tile->SB_PLUS->toolTip().isEmpty() || tile->CLB_ADULT->isVisibleTo(tile) ||
                (tile->CBT_USE->isVisibleTo(tile) && tile->CBT_USE->text() != QStringLiteral("판매")))
                continue;
            for (int i = 0; i <= int(taken.size()); ++i)
                QTest::mouseClick(tile->SB_NAME, Qt::LeftButton);
            taken << tile->SB_PLUS->toolTip();
        }
        popupSum = pop->cart.goodsSum();
        QTest::mouseClick(pop->btnMenuClose, Qt::LeftButton);
    }
    // The amount boxes under the basket, read by name as the user reads them.
    const auto box = [page](const char *name) { return kv::test::namedControl<QLineEdit>(page, name)->text(); };
    const auto won = [&box](const char *name) { return box(name).remove(QLatin1Char(',')).toLongLong(); };
    QStringList lines;
    for (const kv::intake::BasketLine &l : page->goods()->basket().lines())
        lines << l.code + QLatin1Char('x') + QString::number(l.quantity);
    const bool written = shown && taken.size() == 2 && !pop->isVisible() && !page->goods()->isBasketLocked() &&
                         page->goods()->basket().count() == 2 &&
                         kv::test::namedControl<QTreeView>(page, "CTL_GOODS")->model()->rowCount() == 2 &&
                         page->goods()->basket().lines().at(1).quantity == 2 && popupSum > 0 &&
                         won("CCR_GOODS_AMT") == popupSum &&
                         won("CCR_AMOUNT") == popupSum - won("CCR_DOWN_AMT") + won("CCR_SRV_AMT") - won("CCR_PRE_AMT");
    add(title, switched && loaded && written,
        QStringLiteral("store %1 goods %2; popup %3; taken %4; page lines %5, goods %6, to collect %7 (popup %8)")
            .arg(stCode, loaded ? QStringLiteral("loaded") : QStringLiteral("missing"),
                 shown ? QStringLiteral("shown") : QStringLiteral("not shown"), taken.join(QLatin1Char(',')),
                 lines.join(QLatin1Char(',')), box("CCR_GOODS_AMT"), box("CCR_AMOUNT"))
            .arg(popupSum));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
    setSettingsSwitch("chkMenuNewPop", popupWasOn);
}

} // namespace roadrun
