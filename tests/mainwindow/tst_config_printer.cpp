// The settings window's printer pages, offscreen: the printer frame's load, save and reconnect, the print
// options and connection edits and the keys they write, the goods-group list, and the test page.
#include "config_testkit.h"

using namespace configtest;

// Works the printer frames of the real settings window and follows the data both ways: from
// PRINT_SET through proc_init into the controls, and from a control back into the settings file
// and the record. Frame, section and reader count from 1 while the records count from 0, so
// FRM_PRINT_SET2, "Print2" and readPrinter(..., 2) all belong to PRINT_SET[1]. Reconnect requests
// go to a recorder, so the connections a test places in a record are the ones the test page is
// printed on. The window is not shown in these tests, which is why visibility is asked with
// isHidden and isVisibleTo.
class TestConfigPrinter : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    // Notes which printer the window asked to have reconnected, as names such as "printer1". It is
    // bound by address in init and unbound in cleanup, so it has to live as long as the test
    // object.
    RecordingReconnector m_devices;

private slots:
    // Runs before every test function and every data row. PRINT_SET is left as the previous test
    // had it, so a test assigns a fresh TPRINT_SET or calls readPrinter for the entry it uses
    // before building the window.
    void init()
    {
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        QVERIFY(m_folder->isValid());
        kv::settings::openSettingsFile();
        USER_SET = TUSER_SET{};
        USER_INFO = TUSER_INFO{};
        USER_INFO.USER_TYPE_CD = QStringLiteral("1000");
        USER_INFO.UserAuthGrade = 1;
        USER_INFO.GUBUN = QStringLiteral("R");
        m_devices.calls.clear();
        m_devices.failLibrary = false;
        m_devices.serverAnswers = true;
        m_devices.serialError.clear();
        kv::bindDeviceReconnector(&m_devices);
    }
    // Runs even when a check ended the test early, so the recorder is always unbound, and the
    // settings file is closed before its folder is removed.
    void cleanup()
    {
        kv::bindDeviceReconnector(nullptr);
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        // goodsGroupListWritesItsKey fills both lists; a store left in them would offer its goods
        // groups to the printer frames of later tests.
        ST_LIST.clear();
        gsl_StNo.clear();
        kv::settings::closeSettingsFile();
        m_folder.reset();
    }

    // The frame has no save button: "사용" writes its key at once, enables the frame and its test, and
    // tells the main window that the printers in use changed. The test stores the frame and reconnects;
    // a test page that does not print is told to the user.
    void printerFrameLoadsAndSavesAndReconnects()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].iType = 1;
        PRINT_SET[0].PRTNAME = QStringLiteral("192.168.0.10");
        // For a network printer Rate holds the port. "x" cannot be read as a number, so the port
        // box shows 9100, and the test button later stores that "9100" over the "x".
        PRINT_SET[0].Rate = QStringLiteral("x");
        TFRM_CONFIG w;
        // Without the delay the test page is due as soon as the event loop runs again, which keeps
        // the wait for its result short.
        w.testPageDelay = 0;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
        QVERIFY(!frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE")));
        QVERIFY(frame->findChild<QRadioButton *>(QStringLiteral("CRB_ETHERNET"))->isChecked());
        QCOMPARE(frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->text(), QStringLiteral("192.168.0.10"));
        QCOMPARE(frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"))->value(), 9100); // not a number
        QStringList captions;
        for (const char *name : {"CRB_SERIAL", "CRB_ETHERNET", "CRB_USB", "CRB_LPT"})
            captions << frame->findChild<QRadioButton *>(QLatin1String(name))->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Serial"), QStringLiteral("Ethernet"), QStringLiteral("USB"),
                                        QStringLiteral("LPT")}));
        QCOMPARE(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"))->itemText(0), QStringLiteral("4800"));

        auto *test = frame->findChild<QPushButton *>(QStringLiteral("CBT_CU_TEL"));
        auto *kind = frame->findChild<QRadioButton *>(QStringLiteral("CRB_USB"));
        // Use_yn is not set in the fresh record, so the frame starts switched off and its controls
        // are disabled until "사용" is clicked.
        QVERIFY(!test->isEnabled());
        QVERIFY(!kind->isEnabled());
        // Counts the signal by which the main window learns of a change. It must come once for
        // switching on and once for switching off, and not from the test button in between, so the
        // final count is 2.
        int changed = 0;
        connect(&w, &TFRM_CONFIG::printersInUseChanged, &w, [&changed] { ++changed; });
        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("1"));
        QVERIFY(PRINT_SET[0].Use_yn);
        QVERIFY(test->isEnabled());
        QVERIFY(kind->isEnabled());
        QCOMPARE(changed, 1);

        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        // Storing and the reconnect request happen inside click(), so they are checked at once.
        // The page is printed later from the event loop, so its failure box has to be waited for
        // with QTRY_COMPARE.
        test->click();
        QCOMPARE(m_devices.calls, QStringList{QStringLiteral("printer1")});
        QCOMPARE(PRINT_SET[0].Rate.str(), QStringLiteral("9100"));
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("NAME")), QStringLiteral("192.168.0.10"));
        // Nothing is connected here: the page does not print, and the user is told.
        QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("프린터기1 테스트 인쇄에 실패했습니다.")});

        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("0"));
        QVERIFY(!test->isEnabled());
        QCOMPARE(changed, 2);
    }

    void printOptionWritesItsKey_data()
    {
        // A row names a control, the key it writes, and the key's value after a single click on a
        // printer that was never set. Rows called "off" begin with the option checked by default,
        // so their click writes "0"; the other check boxes begin unchecked.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("delivery received off") << "CCB_ST1001"
                                               << "PRT_ST_1001"
                                               << "0";
        QTest::newRow("delivery requested") << "CCB_ST2001"
                                            << "PRT_ST_2001"
                                            << "1";
        // The control and its key do not share a number here: CCB_ST1005 writes PRT_ST_1002.
        QTest::newRow("delivery modified") << "CCB_ST1005"
                                           << "PRT_ST_1002"
                                           << "1";
        QTest::newRow("take-out completed") << "CCB_TST4001"
                                            << "TPRT_ST_4001"
                                            << "1";
        QTest::newRow("take-out requested off") << "CCB_TST2001"
                                                << "TPRT_ST_2001"
                                                << "0";
        QTest::newRow("business address off") << "CCB_ST_ADDR"
                                              << "PRT_OUT_ST_ADDR"
                                              << "0";
        QTest::newRow("large goods") << "CCB_GOOD_BIG"
                                     << "GOODS_BIG"
                                     << "1";
        QTest::newRow("large memo") << "CCB_MEMO_BIG"
                                    << "MEMO_BIG"
                                    << "1";
        QTest::newRow("business number off") << "CCB_ST_BIZNO"
                                             << "BIZNO"
                                             << "0";
        QTest::newRow("owner name off") << "CCB_ST_CEONAME"
                                        << "CEONAME"
                                        << "0";
        QTest::newRow("business name off") << "CCB_ST_BIZNAME"
                                           << "BIZNAME"
                                           << "0";
        // PRT_OUT packs the copies into one text, a character for each. The default is "0110": the
        // customer copy turns on the first character (1110), the kitchen copy turns off the third
        // (0100), and printing per goods turns on the fourth (0111).
        QTest::newRow("customer copy") << "CCB_CUST"
                                       << "PRT_OUT"
                                       << "1110";
        QTest::newRow("kitchen copy off") << "CCB_KITCHEN"
                                          << "PRT_OUT"
                                          << "0100";
        QTest::newRow("kitchen per goods") << "CCB_KITCHEN_GOOD"
                                           << "PRT_OUT"
                                           << "0111";
        QTest::newRow("order-app orders not printed") << "CCB_BM_NO_PRINT"
                                                      << "BM_NO_PRT"
                                                      << "1";
        QTest::newRow("SynCrown") << "CRB_SynCrown"
                                  << "GUBUN"
                                  << "1";
        QTest::newRow("manual printing") << "CRB_MANUAL"
                                         << "PRT_TYPE"
                                         << "1";
        // The connection radios write a kind number instead of a switch: 1 for the network, 2 for
        // USB, 3 for the parallel port. The same numbers appear as iType in the records of the
        // other tests.
        QTest::newRow("network connection") << "CRB_ETHERNET"
                                            << "TYPE"
                                            << "1";
        QTest::newRow("USB connection") << "CRB_USB"
                                        << "TYPE"
                                        << "2";
        QTest::newRow("parallel connection") << "CRB_LPT"
                                             << "TYPE"
                                             << "3";
    }
    // Checks one option three ways: its key is absent after the frames are filled, holds the
    // expected value after the click, and agrees with the record in memory. The last is done by
    // reading the file into the record again and comparing it with a copy taken before.
    void printOptionWritesItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, value);
        USER_INFO.UserAuthGrade = 3;
        kv::settings::readPrinter(kv::settings::settingsFile(), 2); // the defaults of a printer never set
        PRINT_SET[1].Use_yn = true;                                 // the options of a printer not in use are disabled
        TFRM_CONFIG w;
        w.proc_init();
        // Filling the frames writes nothing.
        QCOMPARE(settingsValue(QStringLiteral("Print2"), key), QStringLiteral("<none>"));
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET2"));
        // Searched as QAbstractButton because the rows name both check boxes and radio buttons. A
        // name that matches nothing gives null, and the check below then fails the row before the
        // pointer is used.
        auto *button = frame->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        button->click();
        QCOMPARE(settingsValue(QStringLiteral("Print2"), key), value);
        // The record follows at once: a receipt printed now uses the new choice.
        const kv::IniFile ini(kv::settings::filePath());
        // The copy has to be taken before readPrinter overwrites the entry. Had the click changed
        // the file but not the record, the values read again would differ from this copy.
        const TPRINT_SET before = PRINT_SET[1];
        kv::settings::readPrinter(ini, 2);
        QCOMPARE(PRINT_SET[1].PRT_OUT.str(), before.PRT_OUT.str());
        QCOMPARE(PRINT_SET[1].IGubun, before.IGubun);
        QCOMPARE(PRINT_SET[1].PRT_TYPE.str(), before.PRT_TYPE.str());
        QCOMPARE(PRINT_SET[1].PRT_ST_1001.str(), before.PRT_ST_1001.str());
        QCOMPARE(PRINT_SET[1].TPRT_ST_2001.str(), before.TPRT_ST_2001.str());
        // Other printers are untouched.
        QCOMPARE(settingsValue(QStringLiteral("Print1"), key), QStringLiteral("<none>"));
    }

    // The address and port edits and the rate list write their keys as they are left or chosen; choosing
    // the network shows the usual port without storing it.
    void printerConnectionEditsWriteTheirKeys()
    {
        USER_INFO.UserAuthGrade = 3;
        // Fills PRINT_SET[2] with the defaults of a printer that was never set. It starts as a
        // serial printer, so the rate list is shown and the address edit is hidden.
        kv::settings::readPrinter(kv::settings::settingsFile(), 3);
        PRINT_SET[2].Use_yn = true;
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET3"));
        auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("38400")));
        // setCurrentIndex alone does not emit activated, so the signal is sent as it would be for
        // a user's choice.
        emit rate->activated(rate->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("38400"));

        // isVisible would be false for every control of a window that is not shown. isHidden tells
        // whether the frame itself has hidden this one.
        QVERIFY(frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->isHidden());
        frame->findChild<QRadioButton *>(QStringLiteral("CRB_ETHERNET"))->click();
        QVERIFY(!frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->isHidden());
        QVERIFY(rate->isHidden());
        auto *port = frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"));
        QCOMPARE(port->value(), 9100);
        // The speed and the network port share the key RAGE. Choosing the network shows 9100 but
        // leaves the stored "38400" in place until the port edit is left.
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("38400"));
        auto *ip = frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"));
        ip->setText(QStringLiteral("10.0.0.7"));
        // Setting the text does not emit editingFinished. For the port the signal is enough
        // without any change of value: leaving the edit stores the suggested 9100.
        emit ip->editingFinished();
        emit port->editingFinished();
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("NAME")), QStringLiteral("10.0.0.7"));
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("9100"));
        QCOMPARE(PRINT_SET[2].PRTNAME, QStringLiteral("10.0.0.7"));
        QCOMPARE(PRINT_SET[2].iType, 1);
    }

    // The goods-group list offers the stores' print groups with the printer's own selected; choosing one
    // writes it.
    void goodsGroupListWritesItsKey()
    {
        USER_INFO.UserAuthGrade = 3;
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.ST_NAME = QStringLiteral("본점");
        // Two groups have use type "5" and one has "1". Only the first two may be offered, which
        // makes three entries together with the one for all groups.
        for (const auto &[no, name, use] :
             {std::tuple{"G1", "주방", "5"}, std::tuple{"G2", "홀", "5"}, std::tuple{"G3", "메뉴", "1"}}) {
            TST_GOODS_GROUP_LIST g;
            g.GRP_NO = QString::fromUtf8(no);
            g.GRP_NAME = QString::fromUtf8(name);
            g.GRP_USE_TYPE = QString::fromUtf8(use);
            g.DATA_STATUS = QStringLiteral("1");
            st.GOODS_GRP_LST << g;
        }
        ST_LIST << st;
        gsl_StNo.append(st.ST_CODE.str());
        kv::settings::readPrinter(kv::settings::settingsFile(), 4);
        PRINT_SET[3].PRT_GRP = QStringLiteral("G2");
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET4"));
        auto *group = frame->findChild<kv::ImageComboBox *>(QStringLiteral("cbGoodsGroup"));
        QVERIFY(group);
        QCOMPARE(group->count(), 3); // all, and the two print groups
        QCOMPARE(group->value(), QStringLiteral("G2"));
        QCOMPARE(settingsValue(QStringLiteral("Print4"), QStringLiteral("PRT_GRP")), QStringLiteral("<none>"));
        group->setValue(QStringLiteral("G1"));
        // setValue only moves the selection; the key is written on activated, which stands for the
        // user's choice.
        emit group->activated(group->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("Print4"), QStringLiteral("PRT_GRP")), QStringLiteral("G1"));
        QCOMPARE(PRINT_SET[3].PRT_GRP.str(), QStringLiteral("G1"));
    }

    // "테스트" stores the frame, reconnects the printer and prints the test page on its channel: a platform
    // printer (here a PDF file in the test folder) and a network printer (a local listener).
    void testButtonPrintsTheTestPage()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].iType = 2;
        PRINT_SET[0].Use_yn = true; // "테스트" is enabled with "사용"
        // The test creates this printer and lends it to the record, so it also deletes it at the
        // end. Its output goes to a PDF in the test folder, so no printer is needed and the file
        // goes away with the folder.
        auto *pdf = new kv::devices::PlatformPrinter(QString(), {});
        const QString pdfPath = m_folder->filePath(QStringLiteral("test.pdf"));
        pdf->printer().setOutputFormat(QPrinter::PdfFormat);
        pdf->printer().setOutputFileName(pdfPath);
        PRINT_SET[0].PRT_USB = pdf;

        QTcpServer listener;
        // Port 0 lets the system pick a free port. The number it chose is put into Rate below,
        // since that is where a network printer keeps its port.
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(client.waitForConnected(3000));
        // waitForConnected covers only the client's end. The listener takes the connection in the
        // event loop, which QTRY_VERIFY keeps running while it waits.
        QTRY_VERIFY(listener.hasPendingConnections());
        // The socket is a child of the listener but owned here. Being declared later, it is
        // destroyed first and leaves its parent's child list, so it is not deleted twice.
        std::unique_ptr<QTcpSocket> received(listener.nextPendingConnection());
        PRINT_SET[1] = TPRINT_SET{};
        PRINT_SET[1].iType = 1;
        PRINT_SET[1].Use_yn = true;
        PRINT_SET[1].PRTNAME = QStringLiteral("127.0.0.1");
        PRINT_SET[1].Rate = QString::number(listener.serverPort());
        // The record only borrows this local socket. The test page must travel over it, since the
        // recorder makes no connection of its own.
        PRINT_SET[1].PRT_CLT = &client;

        TFRM_CONFIG w;
        w.testPageDelay = 0;
        w.proc_init();
        // No platform printer of this machine is chosen: the page goes to the file.
        w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"))
            ->findChild<QComboBox *>(QStringLiteral("CCB_USB"))
            ->clear();
        for (int n : {1, 2})
            w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET%1").arg(n))
                ->findChild<QPushButton *>(QStringLiteral("CBT_CU_TEL"))
                ->click();
        QCOMPARE(m_devices.calls, (QStringList{QStringLiteral("printer1"), QStringLiteral("printer2")}));
        QTRY_VERIFY(QFileInfo(pdfPath).size() > 0);
        // The page may arrive in pieces, so the test waits for the five bytes it compares and then
        // for the "TEST" line. peek leaves the data in the socket, so readAll below still starts
        // at the first byte.
        QTRY_VERIFY(received->bytesAvailable() >= 5);
        QTRY_VERIFY(received->peek(200).contains("TEST\n"));
        // The length is given because the sequence ends in a zero byte, which would be dropped if
        // the text were measured as a C string.
        QVERIFY(received->readAll().startsWith(QByteArray("\x1b\x40\x1d\x21\x00", 5)));
        // A page that printed switches the printer on.
        QVERIFY(PRINT_SET[0].Use_yn);
        QVERIFY(PRINT_SET[1].Use_yn);
        QCOMPARE(settingsValue(QStringLiteral("Print2"), QStringLiteral("NAME")), QStringLiteral("127.0.0.1"));
        // PRINT_SET outlives this function, while client ends with it and the PDF printer is
        // deleted here. Both pointers are cleared so that no later user of the records follows
        // them.
        PRINT_SET[1].PRT_CLT = nullptr;
        delete PRINT_SET[0].PRT_USB;
        PRINT_SET[0].PRT_USB = nullptr;
    }

    // A network printer that is not connected prints nothing and says so in the log, not as success.
    void testPageOnADisconnectedPrinterFails()
    {
        // A record of its own with no socket, used without any window. The call must return false
        // and leave Use_yn off, whereas a page that prints switches it on.
        TPRINT_SET p;
        p.iType = 1;
        QVERIFY(!kv::devices::printTestPage(1, p, {}, QDateTime::currentDateTime()));
        QVERIFY(!p.Use_yn);
        // A fixed time makes the printed line predictable: month 3 and hour 5 must come out as
        // "03" and "05". The line is encoded to CP949 before the search because the page is
        // already in the printer's bytes.
        const QByteArray page = kv::devices::testPageBytes(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        QVERIFY(page.contains(kv::cp949::encode(QStringLiteral("인쇄일시 : 2026-03-04 05:06:07"))));
        QVERIFY(page.endsWith(QByteArray("\x1b\x64\x05\x1b\x69\x01", 6)));
    }

    // Checks the way from the record into the controls, then the options that depend on one
    // another: modification radios that appear with their option, the order-app option tied to
    // automatic printing, and the states set when a printer is switched on.
    void printOptionsLoadFromTheRecord()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].Use_yn = true;
        PRINT_SET[0].PRT_OUT = QStringLiteral("1"); // one character: only the customer copy
        // Turning this option on makes its two radios visible. PRT_ST_1002_1 picks between them:
        // "2" selects CRB_MOD_GOODS here, and clicking CRB_MOD_ALL writes "1" further down.
        PRINT_SET[0].PRT_ST_1002 = QStringLiteral("1");
        PRINT_SET[0].PRT_ST_1002_1 = QStringLiteral("2");
        PRINT_SET[0].PRT_TYPE = QStringLiteral("1");
        PRINT_SET[0].BM_NO_PRT = QStringLiteral("1");
        PRINT_SET[0].PRT_ST_4001 = QStringLiteral("1");
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
        const auto box = [frame](const char *name) { return frame->findChild<QCheckBox *>(QLatin1String(name)); };
        const auto radio = [frame](const char *name) { return frame->findChild<QRadioButton *>(QLatin1String(name)); };
        QVERIFY(box("CCB_CUST")->isChecked());
        // Characters missing from PRT_OUT count as off, so a text of length one leaves the store
        // and kitchen copies unchecked.
        QVERIFY(!box("CCB_STORE")->isChecked() && !box("CCB_KITCHEN")->isChecked());
        QVERIFY(radio("CRB_MOD_GOODS")->isChecked());
        // isVisibleTo(frame) answers as if the frame were on the screen, so the check works
        // although the window is not shown.
        QVERIFY(radio("CRB_MOD_GOODS")->isVisibleTo(frame));
        QVERIFY(!radio("CRB_TMOD_GOODS")->isVisibleTo(frame)); // take-out modification is off
        // Manual printing: the order-app option is hidden and off, whatever the record said.
        QVERIFY(radio("CRB_MANUAL")->isChecked());
        QVERIFY(!box("CCB_BM_NO_PRINT")->isVisibleTo(frame));
        QVERIFY(box("CCB_ST4001")->isChecked()); // a printer in use keeps its own states
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_ST_4001")), QStringLiteral("<none>"));

        // Choosing automatic printing shows the option again; modification radios write their choice.
        radio("CRB_AUTO")->click();
        QVERIFY(box("CCB_BM_NO_PRINT")->isVisibleTo(frame));
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_TYPE")), QStringLiteral("0"));
        radio("CRB_MOD_ALL")->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_ST_1002_1")), QStringLiteral("1"));
        radio("CRB_MANUAL")->click();
        // Going back to manual printing does more than hide the order-app option: it stores the
        // option as off.
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("BM_NO_PRT")), QStringLiteral("0"));

        // Switching a printer on by hand starts from received deliveries and requested take-outs.
        box("CCB_USE")->click(); // off
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("0"));
        // click() toggles, so two clicks switch the printer off and on again. The second one
        // replaces the states loaded from the record with the starting set.
        box("CCB_USE")->click(); // on again
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("1"));
        QStringList states;
        for (const char *k : {"PRT_ST_1001", "PRT_ST_2001", "PRT_ST_1002", "PRT_ST_4001", "TPRT_ST_1001",
                              "TPRT_ST_2001", "TPRT_ST_1002", "TPRT_ST_4001"})
            states << settingsValue(QStringLiteral("Print1"), QLatin1String(k));
        // In the order of the list above, only the first key, PRT_ST_1001, and the sixth,
        // TPRT_ST_2001, are "1". PRT_ST_1002 and PRT_ST_4001 were on in the record and have been
        // reset to "0".
        QCOMPARE(states.join(u','), QStringLiteral("1,0,0,0,0,1,0,0"));
        QVERIFY(PRINT_SET[0].Use_yn);
        // The record must take over the reset as well, or receipts would go on following the old
        // states until the file is read again.
        QCOMPARE(PRINT_SET[0].PRT_ST_4001.str(), QStringLiteral("0"));
    }
};

// Makes this file a test program of its own, with main() and the QApplication its widgets need.
QTEST_MAIN(TestConfigPrinter)
#include "tst_config_printer.moc"
