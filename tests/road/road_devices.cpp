#include "road_devices.h"
#include "foundation/system/log.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "platform/platform.h"
#include "road_checks.h"
#include "road_confirmmsg.h"
#include "road_receipttext.h"
#include "road_ui.h"
#include <QTableWidget>

namespace roadrun {

// A call wrote its caller into one of the board's search boxes: back on the board, the user empties that box
// and presses Enter, and the board shows every order again.
void clearBoardSearch(QLineEdit *box)
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadui::typeInto(box, QString());
    QTest::keyClick(box, Qt::Key_Return);
}

// Today's lines of the console's caller-ID history that name the calling number.
int cidHistoryLines(const QString &calling)
{
    QFile f(gs_CidPath + kv::dailyLogName(kv::platform::clock().now().date()));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count(calling.toLatin1()));
}

// The intake pages shown, each as "slot: store/phone/name".
QStringList openIntakePages()
{
    QStringList out;
    for (size_t i = 0; i < FRM_ACP_LIST.size(); ++i)
        if (const TFRM_ACCEPT *p = FRM_ACP_LIST[i]; p && p->isVisible())
            out << QStringLiteral("%1: %2/%3/%4")
                       .arg(int(i))
                       .arg(p->CTE_ST_NO->text(), kv::test::namedControl<QLineEdit>(p, "CTE_CU_TEL")->text(),
                            kv::test::namedControl<QLineEdit>(p, "CTE_CU_NAME")->text());
    return out;
}

// The settings file names a receipt printer in use: "인쇄" is enabled after the login.
void RoadChecks::printButton()
{
    const QToolButton *print = FRM_MAIN->btnMainTopPrint;
    add(QStringLiteral("\"인쇄\" is enabled with a printer in use"), print->isEnabled() && print->isVisible(), {});
}

// The caller-ID server reports a demo customer calling a store's number: an intake page opens for that
// store, filled with the customer; the board's lamp is on while the console polls.
void RoadChecks::callerIdCall(kvts::CallerIdServer &cid, kv::test::MsgBoxAnswerer &boxes)
{
    const TST_LIST *store = nullptr;
    for (const TST_LIST &s : ST_LIST)
        if (!store && s.DATA_STAUS == "1" && kv::cid::opensIntakePage(s.SHOP_TYPE.str()) && !s.ST_TEL.str().isEmpty())
            store = &s;
    const bool polling = QTest::qWaitFor([] { return FRM_MAIN->idtCID->isPolling(); }, 5000);
    const bool lamp = FRM_MAIN->idtCID->lampActive();
    TFRM_ACCEPT *page = nullptr;
    const auto filled = [&page] {
        for (TFRM_ACCEPT *p : FRM_ACP_LIST)
            if (p && p->isVisible() &&
                kv::test::namedControl<QLineEdit>(p, "CTE_CU_NAME")->text() == QStringLiteral("김민수"))
                page = p;
        return page != nullptr;
    };
    const int historyBefore = cidHistoryLines(kvts::intake::demoMemberPhone);
    const QStringList pagesBefore = openIntakePages();
    if (store) {
        cid.reportCall(QStringLiteral("1"), QString(store->ST_TEL.str()).remove(QLatin1Char('-')),
                       kvts::intake::demoMemberPhone, QStringLiteral("10:20:30"));
        [[maybe_unused]] const bool opened = QTest::qWaitFor(filled, 10000);
    }
    const bool ok = polling && lamp && page && page->CTE_ST_NO->text() == store->ST_CODE.str() &&
                    kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->text() == QStringLiteral("010-1234-5678");
    // Where the call went when no page shows it: the console's call history, the pages open before and after.
    const QString where =
        ok ? QString()
           : QStringLiteral("; the call %1 the console's history; pages before [%2], after [%3]")
                 .arg(cidHistoryLines(kvts::intake::demoMemberPhone) > historyBefore ? QStringLiteral("is in")
                                                                                     : QStringLiteral("is not in"),
                      pagesBefore.join(QStringLiteral(", ")), openIntakePages().join(QStringLiteral(", ")));
    add(QStringLiteral("the caller-ID server reports a customer calling a store: an intake page opens, "
                       "filled with the customer"),
        ok,
        QStringLiteral("polling %1, lamp %2, store %3, page %4 (store \"%5\", phone \"%6\"); %7 requests%8")
            .arg(polling)
            .arg(lamp)
            .arg(store ? store->ST_CODE.str() : QStringLiteral("none"),
                 page ? page->objectName() : QStringLiteral("none"), page ? page->CTE_ST_NO->text() : QString(),
                 page ? kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->text() : QString())
            .arg(cid.requests().size())
            .arg(where));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
    // The call filtered the board to the store: clear it again.
    clearBoardSearch(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME"));
    callFromSecondNumber(cid, boxes);
}

// A store calling from a second number of the store-phone table: the page opens for that store, as a
// store's call, without a customer number.
void RoadChecks::callFromSecondNumber(kvts::CallerIdServer &cid, kv::test::MsgBoxAnswerer &boxes)
{
    const TST_TEL_LIST *second = nullptr;
    for (const TST_TEL_LIST &t : ST_TEL_LIST) {
        const TST_LIST *st = t.ST_Idx >= 0 && t.ST_Idx < ST_LIST.size() ? &ST_LIST[t.ST_Idx] : nullptr;
        if (!second && st && st->DATA_STAUS == "1" && kv::cid::opensIntakePage(st->SHOP_TYPE.str()) &&
            func_DigitsOnly(st->ST_TEL.str()) != func_DigitsOnly(t.ST_TEL.str()))
            second = &t;
    }
    TFRM_ACCEPT *page = nullptr;
    if (second) {
        cid.reportCall(QStringLiteral("1"), QStringLiteral("0299990000"), second->ST_TEL.str(),
                       QStringLiteral("10:21:00"));
        // The page of this call carries the calling number as its tab's caption.
        const QString number = second->ST_TEL.str();
        [[maybe_unused]] const bool opened = QTest::qWaitFor(
            [&page, &number] {
                for (TFRM_ACCEPT *p : FRM_ACP_LIST)
                    if (p && p->isVisible() && FRM_ACP->cxPageControl1->tabText(p->Tag) == number)
                        page = p;
                return page != nullptr;
            },
            10000);
    }
    add(QStringLiteral("a store calling from its second number: its page opens without a customer number"),
        page && page->CTE_ST_NO->text() == second->ST_CODE.str() &&
            kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->text().isEmpty(),
        QStringLiteral("number %1 of %2; page %3 (store \"%4\", phone \"%5\")")
            .arg(second ? second->ST_TEL.str() : QStringLiteral("none"),
                 second ? second->ST_CODE.str() : QStringLiteral("none"),
                 page ? page->objectName() : QStringLiteral("none"), page ? page->CTE_ST_NO->text() : QString(),
                 page ? kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->text() : QString()));
    m_answeredBoxes += roadui::closePageAsUser(page, boxes);
    clearBoardSearch(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME"));
}

// "인쇄" on a focused live order: the test's network printer receives that order's receipt, carrying what
// the server's record of that order says (road_receipttext.h).
void RoadChecks::printFromBoard(kvts::NetworkPrinter &printer, int row)
{
    printer.clear();
    // "인쇄" prints the clicked order of the tab on top: the user brings the live tab up first.
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const Grid live = liveGrid();
    add(QStringLiteral("the live board is on top for \"인쇄\", with the row to print"),
        gs_CurForm == QLatin1String("FRM_ORD") && FRM_ORD->cxPageControl1->currentWidget() == FRM_ORD->tbOrdNow &&
            live.rows() > row,
        QStringLiteral("%1, row %2 of %3 rows").arg(gs_CurForm).arg(row).arg(live.rows()));
    if (live.rows() <= row)
        return;
    roadui::clickCell(grid, grid->model()->index(row, liveCol("CTV_MAIN_ORD_NO")));
    auto cell = [&](const char *name) {
        return grid->model()->index(row, liveCol(name)).data(Qt::EditRole).toString();
    };
    const QString ordNo = cell("CTV_MAIN_ORD_NO");
    roadui::click(FRM_MAIN->btnMainTopPrint);
    const roadreceipt::Expected expected = roadreceipt::expectedFacts(m_fx, ordNo);
    QString wrong = QStringLiteral("nothing printed");
    const bool arrived = QTest::qWaitFor(
        [&] {
            wrong = roadreceipt::checkReceipts(m_fx, roadreceipt::printedText(printer.received()), {ordNo},
                                               roadreceipt::titledCopies(PRINT_SET[0].PRT_OUT.str()));
            return wrong.isEmpty();
        },
        5000);
    const QStringList asked = m_fx->requests(QStringLiteral("CS01_25_V02")).isEmpty()
                                  ? QStringList()
                                  : m_fx->requests(QStringLiteral("CS01_25_V02")).constLast().values;
    add(QStringLiteral("\"인쇄\" prints the focused order on the network printer as the server holds it"),
        arrived && !expected.title.isEmpty() && asked.value(0) == ordNo,
        QStringLiteral("order %1, receipt %2 with %3; %4 bytes received, asked for [%5]; %6")
            .arg(ordNo, expected.title, expected.facts.join(QStringLiteral(" / ")))
            .arg(printer.received().size())
            .arg(asked.join(QLatin1Char('|')), wrong.isEmpty() ? QStringLiteral("as the server holds it") : wrong));
}

void RoadChecks::printFromCompletedTab(kvts::NetworkPrinter &printer, kv::test::MsgBoxAnswerer &boxes)
{
    printer.clear();
    roadrun::clickBoardTab(FRM_ORD->tbOrdComp);
    QTableView *grid = FRM_ORD->CTV_MAIN_COMP;
    const bool listed = roadrun::waitPolls([grid] { return grid->model()->rowCount() > 0; }, 3);
    // Nothing clicked on this tab yet: "인쇄" says why it prints nothing, and asks the server for nothing.
    grid->setCurrentIndex(QModelIndex());
    const int asksBefore = int(m_fx->requests(QStringLiteral("CS01_25_V02")).size());
    const int boxesBefore = boxes.shownCount();
    boxes.ok();
    roadui::click(FRM_MAIN->btnMainTopPrint);
    const QString told = boxes.shownCount() > boxesBefore ? boxes.last().text : QString();
    m_answeredBoxes += boxes.shownCount() - boxesBefore;
    const bool quiet = int(m_fx->requests(QStringLiteral("CS01_25_V02")).size()) == asksBefore;
    add(QStringLiteral("\"인쇄\" on the completed tab with no order clicked says so and prints nothing"),
        listed && told == QStringLiteral("인쇄할 주문을 선택하세요.") && quiet,
        QStringLiteral("%1 completed rows; told \"%2\"; %3")
            .arg(grid->model()->rowCount())
            .arg(told, quiet ? "nothing asked" : "print data asked"));
    if (!listed)
        return;
    const int column = compCol("CTV_MAIN_COMP_ORD_NO");
    roadui::clickCell(grid, grid->model()->index(0, column));
    const QString ordNo = grid->model()->index(0, column).data(Qt::EditRole).toString();
    roadui::click(FRM_MAIN->btnMainTopPrint);
    const bool asked = QTest::qWaitFor(
        [&] {
            const QList<kvts::Request> r = m_fx->requests(QStringLiteral("CS01_25_V02"));
            return int(r.size()) > asksBefore && r.constLast().value(0) == ordNo;
        },
        5000);
    const bool printed = QTest::qWaitFor([&] { return !printer.received().isEmpty(); }, 5000);
    add(QStringLiteral("\"인쇄\" on the completed tab prints the completed order clicked there"), asked && printed,
        QStringLiteral("order %1; print data %2; %3 bytes printed")
            .arg(ordNo, asked ? QStringLiteral("asked") : QStringLiteral("not asked"))
            .arg(printer.received().size()));
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
}

// Status panel 5 shows the last caller-ID box opened: red for a port this machine does not have,
// yellow for the scripted box.
void RoadChecks::devicePanel(const QString &port, const QString &colour)
{
    const QLabel *panel = FRM_MAIN->DSB_STATUS_PANELS.value(5);
    const QString text = panel ? panel->text() : QString();
    const QString style = panel ? panel->styleSheet() : QString();
    add(QStringLiteral("status panel 5 shows the caller-ID box in ") + colour,
        text == QStringLiteral("CID:") + port && style.contains(colour), QStringLiteral("\"%1\" %2").arg(text, style));
}

// "선택인쇄" on a same-day row: one label page is printed (into the deployment's label folder) whose QR
// code reads back as that order's number.
void RoadChecks::sameDayLabel(const QString &folder)
{
    setSettingsSwitch("chkSameDay", true); // "당일배송" in "설정": the board shows the same-day tab
    roadrun::clickBoardTab(FRM_ORD->tbA3SameDay);
    kv::orders::SameDayOrderModel &rows = FRM_ORD->sameDayBoard()->live;
    QTableView *grid = FRM_ORD->grdA3View;
    const bool came = roadrun::waitPolls([grid] { return grid->model()->rowCount() > 0; }, 2);
    const int noColumn = rows.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    QString ordNo;
    if (came) {
        grid->selectionModel()->clearSelection();
        grid->selectRow(0);
        ordNo = grid->model()->index(0, noColumn).data().toString();
        roadui::click(kv::test::namedControl<QPushButton>(FRM_ORD, "btnSameDayPrint"));
    }
    const QDir dir(folder);
    const bool printed =
        QTest::qWaitFor([&dir] { return !dir.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(); }, 10000);
    QStringList decoded;
    int pages = 0;
    const QStringList files = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (printed && files.size() == 1) {
        QFile f(dir.filePath(files.first()));
        const kv::test::PdfContents pdf = kv::test::readPdf(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        pages = int(pdf.pageSizes.size());
        decoded = kv::test::qrCodesOf(pdf);
    }
    add(QStringLiteral("\"선택인쇄\" prints one label page whose QR code reads back as the order"),
        came && printed && files.size() == 1 && pages == 1 && decoded == QStringList{ordNo},
        QStringLiteral("order %1; files [%2]; %3 pages; decoded [%4]; label requests %5")
            .arg(ordNo, files.join(QLatin1Char(',')))
            .arg(pages)
            .arg(decoded.join(QLatin1Char(',')))
            .arg(m_fx->requests(QStringLiteral("CS01_37_V01")).size()));
}

// The scripted caller-ID box on the second slot reports a call on a store's channel: an intake page
// opens for that store with the caller's number.
void RoadChecks::callerIdBoxCall(kvts::FakeCallerIdBox &box, kv::test::MsgBoxAnswerer &boxes)
{
    const TST_LIST *store = nullptr;
    for (const TST_LIST &s : ST_LIST)
        if (!store && s.DATA_STAUS == "1" && kv::cid::opensIntakePage(s.SHOP_TYPE.str()) && !s.ST_TEL.str().isEmpty())
            store = &s;
    // The store put on channel 1 of box 2 in "설정" and saved there (the box reopens on its port).
    bool channelSet = false;
    if (store) {
        QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
        TFRM_CONFIG *config = FRM_CONFIG;
        auto *slot =
            config && config->isVisible() ? config->findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2")) : nullptr;
        if (slot) {
            roadui::clickTab(config->cxPageControl1, config->cxTabSheet2);
            roadui::clickTab(config->cxPageControl2, config->cxTabSheet5);
            auto *channels = slot->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
            auto *picker = channels ? qobject_cast<QComboBox *>(channels->cellWidget(0, 1)) : nullptr;
            if (picker && roadui::chooseData(picker, store->ST_CODE.str())) {
                const int shown = boxes.shownCount();
                boxes.ok(); // the save's "저장했습니다."
                roadui::click(slot->findChild<QPushButton *>(QStringLiteral("CBT_SAVE")));
                m_answeredBoxes += boxes.shownCount() - shown;
                channelSet = COM_CID_INFO[1].CH[0].str() == store->ST_CODE.str();
            }
        }
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
    }
    const auto opened = [store] {
        for (TFRM_ACCEPT *p : FRM_ACP_LIST)
            if (p && p->isVisible() && store && p->CTE_ST_NO->text() == store->ST_CODE.str() &&
                kv::test::namedControl<QLineEdit>(p, "CTE_CU_TEL")->text() == QStringLiteral("010-7777-8888"))
                return p;
        return static_cast<TFRM_ACCEPT *>(nullptr);
    };
    box.ring(1, 1, QStringLiteral("01077778888"), 2);
    const bool came = channelSet && QTest::qWaitFor([&] { return opened() != nullptr; }, 10000);
    add(QStringLiteral("the caller-ID box reports a call on a store's channel: an intake page opens for that "
                       "store with the caller's number"),
        came,
        QStringLiteral("store %1, box %2").arg(store ? store->ST_CODE.str() : QStringLiteral("none"), box.portName()));
    m_answeredBoxes += roadui::closePageAsUser(opened(), boxes);
    clearBoardSearch(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME"));
}

// The new-order sound as the user meets it: "신규접수" switched on in "설정", a store's new order reaches the
// server, and the board's list that brings it plays the sound through the main window's sound player (a
// recording one here, so the run stays silent). The switch is put back as the user had it. Sound is on as the
// user's settings leave it: no window mutes it.
void RoadChecks::orderSound()
{
    SoundRecorder player;
    kv::devices::setSoundPlayer(&player);
    const bool wasOn = USER_SET.Alam_1001.str() == QLatin1String("1");
    const bool switched = setSettingsSwitch("CCB_ALAM_1001", true) && USER_SET.Alam_1001.str() == QLatin1String("1");
    // The stores' orders keep arriving on the server; the next one the board lists as received plays the sound.
    const QStringList before = liveGrid().column(liveCol("CTV_MAIN_ORD_NO"));
    const bool played = roadrun::waitPolls([&player] { return player.played.contains(3); }, 10);
    QStringList arrived;
    for (const QString &no : liveGrid().column(liveCol("CTV_MAIN_ORD_NO")))
        if (!before.contains(no))
            arrived << no;
    setSettingsSwitch("CCB_ALAM_1001", wasOn);
    kv::devices::setSoundPlayer(nullptr);
    add(QStringLiteral("with \"신규접수\" switched on in \"설정\", a store's new order plays its sound through the "
                       "main window's sound player"),
        FRM_ORD->orderEffectsInstalled() && switched && played,
        QStringLiteral("switch %1; new orders on the board [%2]; sounds played: %3")
            .arg(switched ? QStringLiteral("on") : QStringLiteral("not on"), arrived.join(QLatin1Char(',')))
            .arg(player.played.size()));
}

// The login's sound is the program's: the notice sound (index 0) reaches the sound player.
void RoadChecks::loginSound()
{
    SoundRecorder player;
    kv::devices::setSoundPlayer(&player);
    const bool ran = kv::callService(kv::login::hooks().playLoginSound, "login.playLoginSound");
    const bool played = QTest::qWaitFor([&player] { return player.played == QList<int>{0}; }, 2000);
    kv::devices::setSoundPlayer(nullptr);
    add(QStringLiteral("the login sound reaches the sound player"), ran && played,
        QStringLiteral("installed: %1; sounds played: %2")
            .arg(ran ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(player.played.size()));
}

// The user sets the devices in "설정" first thing after the login, as the window offers them: receipt
// printer 1 on the test's network printer (SynCrown; neither a received delivery nor a requested take-out
// prints by itself), whose "테스트" prints its test page there; the branch user also the caller-ID server;
// every user caller-ID box 1 (부르미) on a port this machine lacks and, for the branch user, box 2 (콜스타)
// on the scripted box. Each save's boxes are answered as they come.
void RoadChecks::devicesFromSettings(kv::test::MsgBoxAnswerer &boxes, kvts::NetworkPrinter &printer,
                                     const DeviceChoice &choice)
{
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    if (!config || !config->isVisible()) {
        add(QStringLiteral("\"설정\" opens the settings window to set the devices"), false, {});
        return;
    }
    // Printer 1.
    roadui::clickTab(config->cxPageControl1, config->cxTabSheet1);
    auto *frame = config->findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
    const auto box = [frame](const char *name) { return frame->findChild<QCheckBox *>(QLatin1String(name)); };
    const auto radio = [frame](const char *name) { return frame->findChild<QRadioButton *>(QLatin1String(name)); };
    if (!box("CCB_USE")->isChecked())
        roadui::click(box("CCB_USE"));
    roadui::click(radio("CRB_ETHERNET"));
    auto *ip = frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"));
    roadui::typeInto(ip, QStringLiteral("127.0.0.1"));
    QTest::keyClick(ip, Qt::Key_Return);
    auto *tcpPort = frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"));
    roadui::typeInto(tcpPort, QString::number(printer.port()));
    QTest::keyClick(tcpPort, Qt::Key_Return);
    roadui::click(radio("CRB_SynCrown"));
    for (const char *state : {"CCB_ST1001", "CCB_TST2001"})
        if (box(state)->isChecked())
            roadui::click(box(state));
    printer.clear();
    roadui::click(frame->findChild<QPushButton *>(QStringLiteral("CBT_CU_TEL")));
    const bool testPage = QTest::qWaitFor([&printer] { return !printer.received().isEmpty(); }, 10000);
    const TPRINT_SET &p = PRINT_SET[0];
    add(QStringLiteral("printer 1 set in \"설정\" on the network printer: \"테스트\" prints its test page there"),
        testPage && p.Use_yn && p.iType == 1 && p.PRTNAME == QLatin1String("127.0.0.1") &&
            p.Rate.str() == QString::number(printer.port()) && p.IGubun == 1 &&
            p.PRT_ST_1001.str() == QLatin1String("0") && p.TPRT_ST_2001.str() == QLatin1String("0"),
        QStringLiteral("%1 bytes printed; use %2, kind %3, \"%4\":%5, states %6/%7")
            .arg(printer.received().size())
            .arg(p.Use_yn)
            .arg(p.iType)
            .arg(p.PRTNAME, p.Rate.str(), p.PRT_ST_1001.str(), p.TPRT_ST_2001.str()));
    printer.clear();

    // The caller-ID server.
    roadui::clickTab(config->cxPageControl1, config->cxTabSheet2);
    if (choice.cidServerPort > 0) {
        roadui::clickTab(config->cxPageControl2, config->cxTabSheet4);
        if (!config->CCB_CID_USE->isChecked())
            roadui::click(config->CCB_CID_USE);
        roadui::chooseItem(config->CCB_CID_IP, [](int i) { return i == 0; }); // "직접입력"
        roadui::typeInto(config->CTE_CID_IP, QStringLiteral("127.0.0.1"));
        roadui::typeInto(config->CCE_CID_PORT, QString::number(choice.cidServerPort));
        roadui::typeInto(config->CTE_CID_STATION, QStringLiteral("1001"));
        boxes.ok();
        ++m_answeredBoxes;
        roadui::click(config->CBT_CU_TEL);
        add(QStringLiteral("the caller-ID server set in \"설정\" is saved"),
            boxes.last().text == QStringLiteral("저장했습니다.") && CID_INFO.Use_yn.str() == QLatin1String("1") &&
                CID_INFO.SERVER_IP.str() == QLatin1String("127.0.0.1") && CID_INFO.PORT == choice.cidServerPort &&
                CID_INFO.NaeSun.str() == QLatin1String("1001"),
            boxes.last().text);
    }

    // The serial caller-ID boxes; a port that does not open shows its error before the save's box.
    roadui::clickTab(config->cxPageControl2, config->cxTabSheet5);
    const auto setSlot = [&](int n, const char *kind, const QString &portName, bool opens) {
        auto *slot = config->findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET%1").arg(n));
        auto *use = slot->findChild<QCheckBox *>(QStringLiteral("CCB_USE"));
        if (!use->isChecked())
            roadui::click(use);
        roadui::click(slot->findChild<QRadioButton *>(QLatin1String(kind)));
        const bool listed = roadui::chooseText(slot->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT")), portName);
        roadui::chooseText(slot->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE")), QStringLiteral("9600"));
        const int answers = opens ? 1 : 2;
        for (int i = 0; i < answers; ++i)
            boxes.ok();
        m_answeredBoxes += answers;
        roadui::click(slot->findChild<QPushButton *>(QStringLiteral("CBT_SAVE")));
        const TCOM_CID_INFO &d = COM_CID_INFO[size_t(n - 1)];
        add(QStringLiteral("caller-ID box %1 set in \"설정\" on %2: %3")
                .arg(n)
                .arg(portName, opens ? QStringLiteral("it opens")
                                     : QStringLiteral("its error is shown and the box switched off")),
            listed && d.COMNAME.str() == portName &&
                (opens ? d.Use_yn.str() == QLatin1String("1")
                       : boxes.texts()
                             .value(boxes.shownCount() - 2)
                             .startsWith(portName + QStringLiteral(" 연결오류 : "))),
            boxes.texts().mid(boxes.shownCount() - answers).join(QStringLiteral(" / ")));
    };
    setSlot(1, "CRB_BURMI", choice.slot1Port, false);
    if (!choice.slot2Port.isEmpty())
        setSlot(2, "CRB_CALLSTAR", choice.slot2Port, true);
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
}

// A rider's phone calls the office: the rider-call pop-up opens with the rider's name, branch, phone and
// today's counts as the server holds them ("CS07_38_V01" with 5 values); "닫기" hides it.
void RoadChecks::riderCall(kvts::CallerIdServer &cid)
{
    if (WK_TEL_LIST.isEmpty()) {
        add(QStringLiteral("a rider's call opens the rider-call pop-up"), false, QStringLiteral("no rider phones"));
        return;
    }
    const TWK_TEL_LIST wk = WK_TEL_LIST.first();
    QString name, branch;
    const QString t = QStringLiteral("ref_riders");
    for (const kvts::Dataset::Row &r : m_fx->data().rows(t))
        if (r.value(m_fx->data().column(t, QStringLiteral("WK_CODE"))) == wk.WK_CODE.str()) {
            name = r.value(m_fx->data().column(t, QStringLiteral("WK_NAME")));
            branch = r.value(m_fx->data().column(t, QStringLiteral("BR_NAME")));
        }
    const qsizetype asked = m_fx->requests(QStringLiteral("CS07_38_V01")).size();
    cid.reportCall(QStringLiteral("1"), QStringLiteral("0299990000"), func_DigitsOnly(wk.WK_TEL.str()),
                   QStringLiteral("10:22:00"));
    const bool shown = QTest::qWaitFor(
        [&] {
            return FRM_WK_CALL_POP && FRM_WK_CALL_POP->isVisible() && !FRM_WK_CALL_POP->edtWkName->text().isEmpty();
        },
        10000);
    const QList<kvts::Request> sent = m_fx->requests(QStringLiteral("CS07_38_V01"));
    TFRM_WK_CALL_POP *pop = FRM_WK_CALL_POP;
    const QString seenName = pop ? pop->edtWkName->text() : QString();
    const QString seenBranch = pop ? pop->edtBrName->text() : QString();
    const QString seenCounts = pop ? pop->edtWkStatusCnt->text() : QString();
    const bool asKept = sent.size() == asked + 1 && sent.constLast().values.size() == 5 &&
                        sent.constLast().value(1) == wk.WK_CODE.str();
    if (pop && pop->isVisible())
        QTest::mouseClick(pop->btnClose, Qt::LeftButton);
    add(QStringLiteral("a rider's call opens the rider-call pop-up with the rider as the server holds it; \"닫기\" "
                       "hides it"),
        shown && asKept && !name.isEmpty() && seenName == name && seenBranch == branch &&
            seenCounts.startsWith(QStringLiteral("배차:")) && pop && !pop->isVisible(),
        QStringLiteral("rider %1 \"%2\" / \"%3\" (server \"%4\" / \"%5\"), %6; %7 requests")
            .arg(wk.WK_CODE.str(), seenName, seenBranch, name, branch, seenCounts)
            .arg(sent.size() - asked));
    // The call filtered the board to the rider: clear it again.
    clearBoardSearch(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_WK_NAME"));
}

} // namespace roadrun
