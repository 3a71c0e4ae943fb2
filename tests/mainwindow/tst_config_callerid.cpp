// The settings window's caller-ID pages, offscreen: the frame's controls and the keys they write, the
// serial ports offered, the save box, the save and reconnect, the device frames on each showing, and the
// server address check.
#include "config_testkit.h"

using namespace configtest;

// Runs the real settings window under Qt Test and judges it by three results: the keys in the
// settings file, the global records such as COM_CID_INFO, and the reconnect requests noted by
// m_devices. A test fills the records first, then builds TFRM_CONFIG and calls proc_init, which
// loads the frames from them, and only then works the controls. The records and the store list are
// globals that outlive a test, so a test sets the entries it depends on, while init and cleanup
// renew the settings file, the user data and the recorder. Message boxes are answered by a
// MsgBoxAnswerer that must exist before the click that opens them.
class TestConfigCallerId : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    // Takes the window's reconnect requests and notes them as names such as "cid" or "device2".
    // Its other fields choose the outcome the window is told: a failing library, a serial error, a
    // server that does not answer.
    RecordingReconnector m_devices;

private slots:
    // Qt Test calls this before every test function and again before every data row. The folder
    // comes first and the settings file is opened after it; cleanup undoes them in the opposite
    // order. COM_CID_INFO, CID_INFO and PRINT_SET are not reset here, so a test has to set the
    // entries it reads.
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
        // The recorder lives as long as the test object, so calls and outcomes left by the
        // previous test or row would otherwise show up in this one.
        m_devices.calls.clear();
        m_devices.failLibrary = false;
        m_devices.serverAnswers = true;
        m_devices.serialError.clear();
        kv::bindDeviceReconnector(&m_devices);
    }
    // Runs after a failed test as well, where QCOMPARE has returned early. That is why shared
    // state is put back here and not at the end of the test functions.
    void cleanup()
    {
        kv::bindDeviceReconnector(nullptr);
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        // The channel columns offer the stores of this list, so a store left behind would change
        // the entry counts that deviceFramesFollowEachShowing expects.
        ST_LIST.clear();
        gsl_StNo.clear();
        kv::settings::closeSettingsFile();
        m_folder.reset();
    }

    // A caller-ID device frame's controls write their keys at once; a kind suggests its speed without
    // writing it; the save writes the channels, the speed and the port.
    void callerIdFrameControlsWriteTheirKeys_data()
    {
        // A row gives the radio button's object name, the kind number its click must store as
        // iType, and the speed the rate list must then show. Kinds 0 and 1 suggest 19200, kinds 2
        // to 4 suggest 4800.
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("speed");
        QTest::newRow("부르미") << "CRB_BURMI"
                                << "0"
                                << "19200";
        QTest::newRow("콜스타") << "CRB_CALLSTAR"
                                << "1"
                                << "19200";
        QTest::newRow("SEE-ID") << "CRB_SEEID"
                                << "2"
                                << "4800";
        QTest::newRow("SEE-ID4") << "CRB_SEEID4"
                                 << "3"
                                 << "4800";
        QTest::newRow("선포전자") << "CRB_SUNPO"
                                  << "4"
                                  << "4800";
    }

    void callerIdFrameControlsWriteTheirKeys()
    {
        QFETCH(QString, radio);
        QFETCH(QString, kind);
        QFETCH(QString, speed);
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        // Starts from a kind other than the row's, so that the click is a real change: the row
        // with kind "1" starts from 0, the rows with 0, 2, 3 and 4 start from 1.
        COM_CID_INFO[0].iType = kind == QLatin1String("1") ? 0 : 1;
        TFRM_CONFIG w;
        w.proc_init();
        // Frame numbers start at 1 and record indexes at 0: FRM_CID_SET1 shows COM_CID_INFO[0] and
        // writes the section COMCID1. The child names repeat in the other device frames, so
        // children are looked up from the frame and not from the window.
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
        frame->findChild<QRadioButton *>(radio)->click();
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("iType")), kind);
        QCOMPARE(COM_CID_INFO[0].iType, kind.toInt());
        QCOMPARE(rate->currentText(), speed);
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")), QStringLiteral("<none>"));

        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("USE")), QStringLiteral("1"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("38400")));
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand to stand for the user's choice.
        emit rate->activated(rate->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")), QStringLiteral("38400"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("<none>"));
        auto *port = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        // The entry is added by the test, so the result does not depend on which serial ports the
        // machine has.
        port->addItem(QStringLiteral("ttyKV9"));
        port->setCurrentIndex(port->count() - 1);
        emit port->activated(port->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("ttyKV9"));
        QCOMPARE(COM_CID_INFO[0].COMNAME.str(), QStringLiteral("ttyKV9"));
        // No key of the channel table is written before the save.
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("CH0")), QStringLiteral("<none>"));
    }

    // A serial port the installation names in its deployment (a caller-ID box behind a virtual port) is
    // offered beside the system's own in every serial list, once, and can be chosen there.
    void deploymentSerialPortsAreOffered()
    {
        {
            // The inner block ends the IniFile's life before reloadDeployment reads the same path.
            kv::IniFile deployment(kv::programPath(QStringLiteral("deployment.ini")));
            // Three entries with a blank after the first comma and ttyKVV1 named twice. The list
            // expected below has two names, trimmed and in the order of their first mention.
            deployment.WriteString(QStringLiteral("devices"), QStringLiteral("serial_ports"),
                                   QStringLiteral("ttyKVV1, /dev/pts/kv2,ttyKVV1"));
        }
        kv::reloadDeployment();
        // Runs also when a check below returns early. The file is removed before the reload, so
        // that the reload drops the two extra ports and later tests do not see them.
        const auto restore = qScopeGuard([] {
            QFile::remove(kv::programPath(QStringLiteral("deployment.ini")));
            kv::reloadDeployment();
        });
        QCOMPARE(kv::deployment().extraSerialPorts,
                 (QStringList{QStringLiteral("ttyKVV1"), QStringLiteral("/dev/pts/kv2")}));
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[1] = TCOM_CID_INFO{};
        TFRM_CONFIG w;
        w.proc_init();
        // One printer frame and one caller-ID frame stand for the serial lists. findText returns
        // the first match, so finding the names at the last two positions also proves that neither
        // occurs earlier: they follow the system's own ports and appear once.
        for (const QString &frame : {QStringLiteral("FRM_PRINT_SET1"), QStringLiteral("FRM_CID_SET2")}) {
            auto *port = w.findChild<QGroupBox *>(frame)->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
            QCOMPARE(port->findText(QStringLiteral("ttyKVV1")), port->count() - 2);
            QCOMPARE(port->findText(QStringLiteral("/dev/pts/kv2")), port->count() - 1);
        }
        auto *port = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2"))
                         ->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        port->setCurrentIndex(port->count() - 1);
        emit port->activated(port->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("COMNAME")), QStringLiteral("/dev/pts/kv2"));
    }

    // The save's box: a library device that was switched off says so and unchecks "사용"; a serial port
    // that does not open shows its error first; a multi-line slot on a PC without the control is not
    // reported as saved and working.
    void callerIdFrameSaveBox_data()
    {
        // multiLine installs a multi-line control, kind is the iType, failLibrary and serialError
        // set the recorder's outcome. texts lists the boxes in the order they must appear, and
        // checked is the state of "사용" after the save.
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("failLibrary");
        QTest::addColumn<QString>("serialError");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("checked");
        QTest::newRow("serial") << false << 1 << false << "" << QStringList{QStringLiteral("저장했습니다.")} << true;
        // The one row with two boxes: the port error comes first and the save is still confirmed
        // after it. The device stays in use, unlike the library device that fails below.
        QTest::newRow("serial port does not open")
            << false << 0 << false << "No such file"
            << QStringList{QStringLiteral("ttyKV9 연결오류 : No such file"), QStringLiteral("저장했습니다.")} << true;
        QTest::newRow("library") << false << 3 << false << ""
                                 << QStringList{QStringLiteral(
                                        "저장했습니다.\r\n프로그램을 재시작해야 CID연결이 됩니다")}
                                 << true;
        QTest::newRow("library fails") << false << 2 << true << ""
                                       << QStringList{QStringLiteral(
                                              "저장했습니다.\r\nCID장비를 열지 못해 사용이 해제되었습니다.")}
                                       << false;
        // Kinds 2 and 3 go through the library, kind 4 needs the multi-line control. Without it
        // the settings are stored and "사용" stays checked, but the text differs from the plain
        // confirmation.
        QTest::newRow("multi-line control missing")
            << false << 4 << false << ""
            << QStringList{QStringLiteral(
                   "선포전자 CID장비는 이 PC에서 사용할 수 없습니다.\r\n(설정은 저장되었습니다.)")}
            << true;
        QTest::newRow("multi-line control present")
            << true << 4 << false << "" << QStringList{QStringLiteral("저장했습니다.")} << true;
    }

    void callerIdFrameSaveBox()
    {
        QFETCH(bool, multiLine);
        AvailableMultiLine control;
        if (multiLine)
            kv::devices::setMultiLineControl(&control);
        // Declared after control, so it runs before control is destroyed and the devices code is
        // never left with a pointer to a dead object.
        const auto restore = qScopeGuard([] { kv::devices::setMultiLineControl(nullptr); });
        QFETCH(int, kind);
        QFETCH(bool, failLibrary);
        QFETCH(QString, serialError);
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        // "사용" is set in the record and not by a click, so the USE key is still absent from the
        // file when the save starts. The check of USE after the save depends on this.
        COM_CID_INFO[0].Use_yn = QStringLiteral("1");
        COM_CID_INFO[0].iType = kind;
        COM_CID_INFO[0].COMNAME = QStringLiteral("ttyKV9");
        m_devices.failLibrary = failLibrary;
        m_devices.serialError = serialError;
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *port = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        port->addItem(QStringLiteral("ttyKV9"));
        // The port is selected without emitting activated, so the COMNAME found in the file later
        // can only come from the save.
        port->setCurrentIndex(port->count() - 1);
        kv::test::MsgBoxAnswerer boxes;
        QFETCH(QStringList, texts);
        // One OK for each expected box, prepared before the click because the boxes open and close
        // while click() is running.
        for (int i = 0; i < texts.size(); ++i)
            boxes.ok();
        frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE"))->click();
        QCOMPARE(boxes.texts(), texts);
        // QTEST compares with the current row's "checked" column directly, so that column needs no
        // QFETCH.
        QTEST(frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->isChecked(), "checked");
        // The save leaves USE alone unless the library failed; then it is written as "0", in step
        // with the box being unchecked.
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("USE")),
                 failLibrary ? QStringLiteral("0") : QStringLiteral("<none>"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("ttyKV9"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("CH7")), QString());
        QVERIFY(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")) != QStringLiteral("<none>"));
    }

    // Saves three pages of one window in turn: the caller-ID server, the telephony page and the
    // second device frame. The recorder and the box texts keep adding up, so the checks after a
    // later page still count what the earlier ones caused.
    void callerIdPagesSaveAndReconnect()
    {
        USER_INFO.UserAuthGrade = 3;
        CID_INFO = TCID_INFO{};
        CID_INFO.SERVER_IP = QStringLiteral("10.0.0.2");
        CID_KT_INFO = TCID_KT_INFO{};
        CID_KT_INFO.LOGIN = QStringLiteral("1");
        COM_CID_INFO[1] = TCOM_CID_INFO{};
        COM_CID_INFO[1].CH[3] = QStringLiteral("S000002");
        COM_CID_INFO[1].CH[5] = QStringLiteral("S999999"); // no longer among the session's stores
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("강남점")),
                   store(QStringLiteral("S000002"), QStringLiteral("역삼점"))};
        TFRM_CONFIG w;
        // The servers must be known before proc_init, which looks up SERVER_IP among them to
        // select the entry and fill in SVR_NAME.
        w.setCidServers({{QStringLiteral("서울"), QStringLiteral("10.0.0.1")},
                         {QStringLiteral("부산"), QStringLiteral("10.0.0.2")}});
        w.proc_init();
        QCOMPARE(w.CCB_CID_IP->currentIndex(), 2);
        QCOMPARE(CID_INFO.SVR_NAME, QStringLiteral("부산"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok().ok();
        w.CCB_CID_USE->setChecked(true);
        w.CTE_CID_STATION->setText(QStringLiteral("101,102"));
        w.CBT_CU_TEL->click();
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("NaeSun")), QStringLiteral("101,102"));
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("SVR_NAME")), QStringLiteral("부산"));
        // Telephony already logged in: the save does not log in again.
        w.CCB_KT_USE->setChecked(true);
        w.cxButton1->click();
        // Two pages were saved but one request was made: LOGIN was already "1", so the telephony
        // save added none.
        QCOMPARE(m_devices.calls, QStringList{QStringLiteral("cid")});
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("저장했습니다."), QStringLiteral("저장했습니다.")}));

        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2"));
        auto *grid = frame->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        // The channels show store names; a channel keeps the code it stores, also one of no known store.
        const auto channelStore = [grid](int row) { return qobject_cast<QComboBox *>(grid->cellWidget(row, 1)); };
        QCOMPARE(channelStore(3)->currentText(), QStringLiteral("역삼점"));
        QCOMPARE(channelStore(0)->currentText(), QString());
        QCOMPARE(channelStore(5)->currentText(), QStringLiteral("S999999"));
        // Row n of the table is channel n, with the store list in column 1 and the description in
        // column 2. The user picks a name and the save turns it back into the code: "강남점" in row 0
        // becomes CH0 = S000001.
        channelStore(0)->setCurrentIndex(channelStore(0)->findText(QStringLiteral("강남점")));
        grid->item(0, 2)->setText(QStringLiteral("1층"));
        frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE"))->click();
        QCOMPARE(m_devices.calls.last(), QStringLiteral("device2"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("MSG0")), QStringLiteral("1층"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH0")), QStringLiteral("S000001"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH3")), QStringLiteral("S000002"));
        // The save writes channels nobody touched as well. A code without a known store must come
        // back unchanged, or saving the frame would lose it.
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH5")), QStringLiteral("S999999"));
        QCOMPARE(boxes.texts().last(), QStringLiteral("저장했습니다."));
        // The device frames name their kinds and columns as the console always did.
        QCOMPARE(frame->findChild<QRadioButton *>(QStringLiteral("CRB_BURMI"))->text(), QStringLiteral("부르미"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("대표번호설명"));
    }

    // The device frames are filled each time the window is shown, not only at its creation: a store the
    // store list gained meanwhile ("동기화") is offered in the channel column, and the printer and device
    // frames show their records as they are now.
    void deviceFramesFollowEachShowing()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[1] = TPRINT_SET{};
        PRINT_SET[1].iType = 1;
        PRINT_SET[1].PRTNAME = QStringLiteral("10.0.0.5");
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("강남점"))};
        TFRM_CONFIG w;
        w.proc_init();
        w.show();
        auto *printer = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET2"));
        auto *device = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *grid = device->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        // Looks the cell's widget up on every call instead of keeping a pointer, so it stays right
        // if a showing puts new lists into the table.
        const auto channelStore = [grid](int row) { return qobject_cast<QComboBox *>(grid->cellWidget(row, 1)); };
        // One store gives two entries and two stores give three further down: the list holds one
        // entry besides the stores.
        QCOMPARE(channelStore(0)->count(), 2);
        // The window has to be hidden first, since show() on a visible window causes no new
        // showing and the frames would not be filled again.
        w.hide();

        ST_LIST.append(store(QStringLiteral("S000003"), QStringLiteral("선릉점")));
        PRINT_SET[1].PRTNAME = QStringLiteral("10.0.0.6");
        COM_CID_INFO[0].CH[2] = QStringLiteral("S000003");
        w.show();
        QCOMPARE(channelStore(0)->count(), 3);
        QCOMPARE(channelStore(2)->currentText(), QStringLiteral("선릉점"));
        QCOMPARE(printer->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->text(), QStringLiteral("10.0.0.6"));
        // Showing writes nothing.
        QCOMPARE(settingsValue(QStringLiteral("Print2"), QStringLiteral("NAME")), QStringLiteral("<none>"));
        QVERIFY(m_devices.calls.isEmpty());
        w.hide();
    }

    // The caller-ID server frame saves a server address only: a name is refused before anything is written;
    // a server that cannot be reached is said in the save's box.
    void callerIdServerAddressIsChecked_data()
    {
        // The two refused rows let the server answer, so the refusal can only come from the
        // address itself. An unreachable server is no reason to refuse: the address is saved and
        // only the box text changes.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a name is refused")
            << QStringLiteral("abc.def") << true << kv::cid::kCidServerAddressRefused << false;
        QTest::newRow("empty while in use") << QString() << true << kv::cid::kCidServerAddressRefused << false;
        QTest::newRow("server not reached")
            << QStringLiteral("10.0.0.9") << false << kv::cid::cidServerSaveMessage(true, false) << true;
        QTest::newRow("server reached") << QStringLiteral("10.0.0.9") << true << QStringLiteral("저장했습니다.")
                                        << true;
    }
    void callerIdServerAddressIsChecked()
    {
        QFETCH(QString, address);
        QFETCH(bool, answers);
        QFETCH(QString, box);
        QFETCH(bool, saved);
        USER_INFO.UserAuthGrade = 3;
        CID_INFO = TCID_INFO{};
        TFRM_CONFIG w;
        w.proc_init();
        // Read after proc_init, so a refused address is compared with whatever the key held just
        // before the click.
        const QString before = settingsValue(QStringLiteral("CID"), QStringLiteral("SERVER_IP"));
        m_devices.serverAnswers = answers;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.CCB_CID_USE->setChecked(true);
        w.CTE_CID_IP->setText(address);
        w.CBT_CU_TEL->click();
        QCOMPARE(boxes.texts(), QStringList{box});
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("SERVER_IP")), saved ? address : before);
        // A reconnect is requested exactly when the address was saved, also for the server that
        // then does not answer.
        QCOMPARE(m_devices.calls.contains(QStringLiteral("cid")), saved);
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestConfigCallerId)
#include "tst_config_callerid.moc"
