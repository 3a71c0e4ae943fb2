// The settings window, offscreen: the controls of its general pages and the keys they write, the basic
// page's buttons, the region save in test mode and the advertisement popup.
#include "config_testkit.h"

using namespace configtest;

// Clicks the controls of the settings window and compares three results: the key written to the
// settings file, the global the program goes on using, and the message shown. Each test fills
// USER_SET or the other globals first and then builds the window, because proc_init() sets the
// controls from them. Tests that open a modal window schedule their actions on timers beforehand,
// as the click does not return until that window closes. init() and cleanup() give each test an
// empty temporary folder and fresh user globals.
class TestConfigWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    RecordingReconnector m_devices;

private slots:
    // Sets a plain starting user; tests that need another grade, user type or GUBUN override the
    // field before the step that reads it.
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
    void cleanup()
    {
        kv::bindDeviceReconnector(nullptr);
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        ST_LIST.clear();
        gsl_StNo.clear();
        // The file is closed before its folder is removed, also after the test that puts a
        // directory in the file's place.
        kv::settings::closeSettingsFile();
        m_folder.reset();
    }

    void clickedBoxWritesItsKey_data()
    {
        // The control is looked up by object name, so renaming a widget breaks its row. The on and
        // off values differ by key: some use 1 and 0, others Y and N.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("login sound off") << "CCB_ALAM_LOGIN"
                                         << "User"
                                         << "Alam_Login"
                                         << "0";
        QTest::newRow("new order sound") << "CCB_ALAM_1001"
                                         << "User"
                                         << "Alam_1001"
                                         << "1";
        QTest::newRow("address detail off") << "chkViewAddrDetail"
                                            << "User"
                                            << "ViewAddrDetail"
                                            << "N";
        QTest::newRow("same-day search") << "chkSameDay"
                                         << "DELIVERY_SET"
                                         << "DVRY_SAMEDAY"
                                         << "Y";
        QTest::newRow("confirm message") << "chkOrdConfirmMsg"
                                         << "User"
                                         << "bOrdConfirmMsg"
                                         << "1";
    }
    void clickedBoxWritesItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // These two boxes start checked, so their click turns them off. The other three start from
        // an empty USER_SET and are turned on.
        USER_SET.Alam_Login = QStringLiteral("1");
        USER_SET.ViewAddrDetail = QStringLiteral("Y");
        TFRM_CONFIG w;
        w.proc_init();
        auto *box = w.findChild<QCheckBox *>(control);
        QVERIFY(box);
        box->click();
        QCOMPARE(settingsValue(section, key), value);
    }

    void radiosAndListsWriteTheirKeys()
    {
        // Neither 1200 nor font size 20 is among the choices offered, which shows how the window
        // treats a stored value it cannot display.
        USER_SET.MsgTime = 1200; // none of the radios
        USER_SET.FONT_SIZE = 20;
        USER_SET.ORDER_TIME_VIEW = QStringLiteral("0000");
        TFRM_CONFIG w;
        w.proc_init();
        for (QRadioButton *r : w.CRB_MSG_TIME)
            QVERIFY(!r->isChecked());
        QCOMPARE(w.CCB_FONT_SIZE->currentText(), QStringLiteral("8"));
        // The list falls back to 8 for display only; opening the window must not write that
        // fallback over the user's value.
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("FONT_SIZE")), QStringLiteral("<none>"));
        w.CRB_MSG_TIME[2]->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("MsgTime")), QStringLiteral("2000"));
        QCOMPARE(USER_SET.MsgTime, 2000);
        w.CCB_FONT_SIZE->setCurrentIndex(4);
        // Called by hand because setting the index from code opens and closes no popup.
        w.CCB_FONT_SIZEPropertiesCloseUp();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("FONT_SIZE")), QStringLiteral("12"));

        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.findChild<QRadioButton *>(QStringLiteral("radOrdChgTime3003_2"))->click();
        QCOMPARE(boxes.last().text, QStringLiteral("배달 && 테이크에서 초기화 검색 이후 적용됩니다."));
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("ORDER_TIME_FORMAT_2")), QStringLiteral("2"));
        // The choice 2 lands in the third digit of ORDER_TIME_VIEW and the other digits stay: 0000
        // becomes 0020.
        QCOMPARE(USER_SET.ORDER_TIME_VIEW.str(), QStringLiteral("0020"));
    }

    void boardChoiceShowsItsMessageOnlyOnChange()
    {
        USER_SET.ViewWorkControlType = QStringLiteral("2");
        USER_SET.WorkWkControlView = 2;
        TFRM_CONFIG w;
        w.proc_init();
        QVERIFY(w.radWorkWkControl->isChecked());
        QVERIFY(w.radWorkWkControl2001Left->isChecked());
        {
            kv::test::MsgBoxAnswerer boxes; // no answer queued: a box fails the test
            // Clicking the choice that is already active counts as no change, so no restart
            // message may appear.
            w.radWorkWkControl->click();
            QCOMPARE(boxes.shownCount(), 0);
        }
        // USER_SET was filled in memory only, so the 2 found in the file was written by the
        // window.
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("WorkWkControlView")), QStringLiteral("2"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.radMapWkControl->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("프로그램을 재시작 하여야 정상적으로 적용됩니다.")});
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("VIEW_WORK_CONTROL")), QStringLiteral("3"));
    }

    void orderColumnsFollowTheFile()
    {
        // A caption that has a key with 0 counts as checked, and one without a key as unchecked.
        // Here only 주소 has one.
        kv::settings::settingsFile().WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("주소"),
                                                 QStringLiteral("0"));
        TFRM_CONFIG w;
        // The captions have to be known before proc_init(), which builds the check list from them.
        w.setOrderColumnCaptions({QStringLiteral("주문번호"), QStringLiteral("주소")});
        w.proc_init();
        QCOMPARE(w.CHK_ORD_GRID->item(1)->checkState(), Qt::Checked);
        QCOMPARE(w.CHK_ORD_GRID->item(0)->checkState(), Qt::Unchecked);
        // Changing the check state is enough to write the key; there is no save button involved.
        w.CHK_ORD_GRID->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(settingsValue(QStringLiteral("ORD_COLUMN"), QStringLiteral("주문번호")), QStringLiteral("0"));
    }

    void basicPageButtons()
    {
        // Records the programs that would be started instead of running them, and lets the test
        // pretend that one is already running.
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        TFRM_CONFIG w;
        w.proc_init();
        // Missing programs: nothing starts and nothing is said.
        w.cxButton2->click();
        w.btnTransAppExec->click();
        QVERIFY(processes.started.isEmpty());

        // An empty file is enough, since the buttons only need the program to exist. QFile closes
        // it when it goes out of scope.
        const auto touch = [](const QString &name) {
            QFile f(kv::programPath(name));
            return f.open(QIODevice::WriteOnly);
        };
        QVERIFY(touch(QStringLiteral("acroedit_setup.exe")));
        QVERIFY(touch(QStringLiteral("TRANS_APP.exe")));
        w.cxButton2->click();
        // Changed after the window was built, and the start below still gets /t, so the mode is
        // read at the time of the click.
        USER_INFO.GUBUN = QStringLiteral("T");
        w.btnTransAppExec->click();
        QCOMPARE(processes.started, (QStringList{kv::programPath(QStringLiteral("acroedit_setup.exe")),
                                                 kv::programPath(QStringLiteral("TRANS_APP.exe"))}));
        QCOMPARE(processes.startedArgs.last(), QStringList{QStringLiteral("/t")});
        {
            processes.running << QStringLiteral("TRANS_APP.exe");
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.btnTransAppExec->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("이미 실행중입니다.")});
            // Still the two earlier starts: a running program gets a message, not a second copy.
            QCOMPARE(processes.started.size(), 2);
        }

        // The keep-time window opens on the current keep time and saves the new choice.
        gs_SessionKeepTime = QStringLiteral("7200");
        // The keep time is stored per user, with this id as the key in the SESSION section.
        USER_INFO.ID = QStringLiteral("kim");
        QString shown;
        // Queued before the click and run by the event loop of the modal window, because
        // cxButton10->click() blocks until that window closes.
        QTimer::singleShot(0, this, [&shown] {
            auto *keep = qobject_cast<TfrmSessionTimeSet *>(QApplication::activeModalWidget());
            if (!keep)
                return;
            shown = keep->ccbSessiontime->currentData().toString();
            // Found by its value in seconds, not by its label, so the wording of the list can
            // change.
            keep->ccbSessiontime->setCurrentIndex(keep->ccbSessiontime->findData(3600));
            keep->btnSave->click();
        });
        // Closes whatever modal window is still open after 10 seconds, so a failed save ends in a
        // failed comparison and not in a hang.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (auto *m = QApplication::activeModalWidget())
                m->close();
        });
        guard.start(10000);
        w.cxButton10->click();
        QCOMPARE(shown, QStringLiteral("7200"));
        QCOMPARE(gs_SessionKeepTime, QStringLiteral("3600"));
        QCOMPARE(settingsValue(QStringLiteral("SESSION"), QStringLiteral("kim")), QStringLiteral("3600"));
        // The fake is a local variable, so the global pointer to it has to be cleared before the
        // function ends.
        kv::platform::setProcesses(nullptr);
    }

    // A save whose settings file cannot be written (here the file's place is taken by a folder) says the
    // save failed, in a box that waits, never "저장했습니다.".
    void savesTellAFileThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("button"); // "frame/name" for a button inside a frame
        QTest::addColumn<bool>("writable");
        // Four buttons, each once with a writable file and once without, give eight rows.
        for (const bool writable : {true, false}) {
            const QString how = writable ? QStringLiteral(", written") : QStringLiteral(", not written");
            QTest::newRow(qPrintable("order-app link" + how)) << "cxButton5" << writable;
            QTest::newRow(qPrintable("telephony" + how)) << "cxButton1" << writable;
            QTest::newRow(qPrintable("caller-ID server" + how)) << "CBT_CU_TEL" << writable;
            QTest::newRow(qPrintable("caller-ID device" + how)) << "FRM_CID_SET1/CBT_SAVE" << writable;
        }
    }
    void savesTellAFileThatCannotBeWritten()
    {
        QFETCH(QString, button);
        QFETCH(bool, writable);
        USER_INFO.UserAuthGrade = 3;
        // init() does not reset the caller-ID globals, so they are cleared here to keep one row's
        // values out of the next.
        CID_INFO = TCID_INFO{};
        CID_KT_INFO = TCID_KT_INFO{};
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        // The order matters: close the file, remove it, create a directory under the same path,
        // then open again. mkpath() could not create the directory while a file of that name
        // existed.
        if (!writable) {
            kv::settings::closeSettingsFile();
            QVERIFY(QFile::remove(kv::settings::filePath()) || !QFile::exists(kv::settings::filePath()));
            QVERIFY(QDir().mkpath(kv::settings::filePath()));
            kv::settings::openSettingsFile();
        }
        TFRM_CONFIG w;
        w.proc_init();
        // For "FRM_CID_SET1/CBT_SAVE" the search starts in the group box FRM_CID_SET1 and looks
        // for CBT_SAVE, so a button of that name elsewhere is not picked up. A plain name is
        // searched in the whole window.
        QWidget *scope = &w;
        QString name = button;
        if (button.contains(QLatin1Char('/'))) {
            scope = w.findChild<QGroupBox *>(button.section(QLatin1Char('/'), 0, 0));
            name = button.section(QLatin1Char('/'), 1);
        }
        QVERIFY(scope);
        auto *b = scope->findChild<QPushButton *>(name);
        QVERIFY(b);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        b->click();
        QCOMPARE(boxes.shownCount(), 1);
        if (writable) {
            // Only the start is compared, which leaves room for a button to add a hint of its own
            // after it.
            QVERIFY2(boxes.last().text.startsWith(QStringLiteral("저장했습니다.")), qPrintable(boxes.report()));
        } else {
            QCOMPARE(boxes.last().text, QStringLiteral("저장에 실패하였습니다."));
            QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        }
    }

    void regionSaveWritesTestKeysInTestMode()
    {
        USER_INFO.GUBUN = QStringLiteral("T");
        // Areas are numbered from 1 to 17 and index 0 is not used. All start as chosen.
        for (int n = 1; n <= 17; ++n)
            gs_AreaYN[size_t(n)] = QStringLiteral("Y");
        TFRM_CONFIG w;
        w.proc_init();
        // Area 5 is switched off by the window even though its flag says Y, while area 8 follows
        // its flag.
        QVERIFY(!w.chkAddr[5]->isEnabled());
        QVERIFY(!w.chkAddr[5]->isChecked());
        QVERIFY(w.chkAddr[8]->isChecked());
        w.chkAddr[1]->click();
        // The click changes the global at once; the file follows only with the save button.
        QCOMPARE(gs_AreaYN[1], QStringLiteral("N"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.btnConfigAddrSave->click();
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("주소검색에 사용되는 지역 정보가 변경되었습니다.")));
        // A separate reader on the same path shows what reached the disk, not what the window
        // remembers.
        const kv::IniFile addr(m_folder->filePath(QStringLiteral("addr_info.ini")));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR1"), {}), QStringLiteral("N"));
        // Area 5 began as Y but is saved as N, following its unchecked box.
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR5"), {}), QStringLiteral("N"));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR8"), {}), QStringLiteral("Y"));
        // In test mode the keys carry a leading T, and the plain ADDR8 must stay absent so that
        // the normal settings are untouched.
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("ADDR8"), QStringLiteral("<none>")),
                 QStringLiteral("<none>"));
    }

    void adPopupClosesWhileSilenced()
    {
        USER_SET.dtAdPopUp = QDate::currentDate().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
        // The popup frees itself, so it is made with new and watched through a QPointer, which
        // turns null when the object is destroyed.
        QPointer<TfrmChrome> popup = new TfrmChrome;
        popup->show();
        QTRY_VERIFY(popup.isNull()); // closed and freed at once
        // A date of today no longer silences the popup, unlike the date two days ahead above.
        USER_SET.dtAdPopUp = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        popup = new TfrmChrome;
        popup->show();
        // Gives a wrongly closing popup time to disappear; checking at once would pass either way.
        QTest::qWait(50);
        QVERIFY(!popup.isNull());
        // Checking the box silences the popup until three days from today; the second click
        // unchecks it and puts today's date back.
        popup->CheckBox1->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("dtAdPopUp")),
                 QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd")));
        popup->CheckBox1->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("dtAdPopUp")),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(USER_SET.dtAdPopUp, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        popup->AdvGlowButton1->click();
        QTRY_VERIFY(popup.isNull());
    }
};

QTEST_MAIN(TestConfigWindow)
#include "tst_config_window.moc"
