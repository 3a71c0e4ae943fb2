// The session pages against the local test server: the order-app matching, a store name with the
// separator refused before sending, the registered devices, and the contract page's password kept out of
// the log.
#include "config_testkit.h"

using namespace configtest;

// Drives the order-app matching grid, the registered-device window and the contract page through
// their widgets and handlers, each test against a server fixture of its own. A test judges the
// outcome from three sides: what the window shows, which message boxes came up, and which requests
// or rows the server holds. The windows take their input from globals such as USER_INFO, ST_LIST
// and gsl_StNo, which init() and cleanup() reset around each run. Inside a test the order counts:
// connect, fill the globals, build the window, and queue faults, replies and box answers before
// the click that meets them.
class TestConfigSessionPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    // Bound by address in init(), so it has to outlive the binding. Being a member it also
    // survives from one test to the next, which is why its record and switches are reset by hand.
    RecordingReconnector m_devices;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row
    // inherits globals from the row before it.
    void init()
    {
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        QVERIFY(m_folder->isValid());
        kv::settings::openSettingsFile();
        // Assigning a fresh value wipes whatever fields an earlier test set; only the user fields
        // below are then given a starting value.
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
    // Runs after a failed test too, since a failing QVERIFY or QCOMPARE merely returns from the
    // test function. It unbinds the reconnector first and drops the temporary folder last, after
    // the settings file is closed.
    void cleanup()
    {
        kv::bindDeviceReconnector(nullptr);
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        ST_LIST.clear();
        gsl_StNo.clear();
        kv::settings::closeSettingsFile();
        m_folder.reset();
    }

    // One save covers three cases: a name typed into an empty cell, a changed name, and an
    // existing match left alone.
    void orderAppMatchingAgainstTheServer()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        USER_INFO.ID = QStringLiteral("demo");
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨")),
                   store(QStringLiteral("S000002"), QStringLiteral("데모피자"))};
        // Store 2 starts with two known matches while store 1 has none, so an empty number marks
        // what must be inserted.
        ST_LIST[1].YG_NO = QStringLiteral("20001");
        ST_LIST[1].YG_NAME = QStringLiteral("피자요기요");
        ST_LIST[1].BT_NO = QStringLiteral("30001");
        ST_LIST[1].BT_NAME = QStringLiteral("피자통");
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")});
        // The server holds only match 30001, the one that will be updated. Match 20001 exists in
        // ST_LIST alone, which is enough because it is left unchanged and so is not sent.
        fx->data().appendRow(QStringLiteral("SET_APP_MATCH"), {QStringLiteral("30001"), QStringLiteral("S000002"),
                                                               QStringLiteral("3"), QStringLiteral("피자통")});
        TFRM_CONFIG w;
        w.proc_init();
        QCOMPARE(w.CTV_TRS_ST_NAME->rowCount(), 2);
        // Columns 1 to 3 hold the names for app codes 1 to 3, and the row picks the store. Cell
        // (0, 1) therefore goes out as store S000001 with code 1.
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨민족")); // insert
        w.CTV_TRS_ST_NAME->item(1, 3)->setText(QStringLiteral("피자통2"));  // update; YG unchanged
        // The answer is queued before the click because the box opens inside click(), before any
        // later line of the test could answer it.
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cxButton4->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("모두 전송했습니다")});
        const auto sent = fx->requests(QStringLiteral("CS05_02_V01"));
        // Two requests for three filled cells: the untouched 피자요기요 is skipped.
        QCOMPARE(sent.size(), 2);
        // The values are user, action, match number, store, app code and name. Action 1 is the
        // insert and carries an empty number.
        QCOMPARE(sent[0].values,
                 (QStringList{QStringLiteral("demo"), QStringLiteral("1"), QString(), QStringLiteral("S000001"),
                              QStringLiteral("1"), QStringLiteral("치킨민족")}));
        // Action 2 is the update and names the existing match 30001.
        QCOMPARE(sent[1].values,
                 (QStringList{QStringLiteral("demo"), QStringLiteral("2"), QStringLiteral("30001"),
                              QStringLiteral("S000002"), QStringLiteral("3"), QStringLiteral("피자통2")}));
        // The insert went out without a number, so 10001 is the one the server assigned, copied
        // back into the store list.
        QCOMPARE(ST_LIST[0].BM_NO.str(), QStringLiteral("10001"));
        QCOMPARE(ST_LIST[0].BM_NAME, QStringLiteral("치킨민족"));
        QCOMPARE(ST_LIST[1].BT_NAME, QStringLiteral("피자통2"));
        QCOMPARE(w.CTV_TRS_ST_NAME->item(0, 4)->text(), QStringLiteral("10001")); // reloaded

        // An empty reply ends the whole send: the user is told the outcome is unknown.
        w.CTV_TRS_ST_NAME->item(0, 2)->setText(QStringLiteral("치킨요기요"));
        // A change in each row is pending, so the count below can tell a send that stopped from
        // one that went on to store 2.
        w.CTV_TRS_ST_NAME->item(1, 1)->setText(QStringLiteral("피자민족"));
        fx->scriptFault(QStringLiteral("CS05_02_V01"), kvts::Fault::dropBeforeReply());
        boxes.ok();
        w.cxButton4->click();
        // The same answerer serves both clicks, so its count includes the success box from the
        // first save.
        QCOMPARE(boxes.shownCount(), 2);
        QCOMPARE(boxes.last().text, kv::unknownNotReadAgainText());
        // Two requests from the first save plus the one whose reply was dropped. Had the send
        // carried on to store 2, there would be four.
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 3);
    }

    // A new match whose reply is lost after the server stored it: the unknown text, and a second save inserts
    // nothing again (the server holds one row); the rows not yet sent go out then.
    void orderAppMatchLostIsNotInsertedAgain_data()
    {
        // The number picks the fault in the test body. In each row the server applies the insert
        // first, and only the way its reply gets lost differs.
        QTest::addColumn<int>("fault");
        QTest::newRow("reply dropped") << 0;
        QTest::newRow("reply garbled") << 1;
        QTest::newRow("reply cut") << 2;
    }
    void orderAppMatchLostIsNotInsertedAgain()
    {
        QFETCH(int, fault);
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        QVERIFY(fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        USER_INFO.ID = QStringLiteral("demo");
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨")),
                   store(QStringLiteral("S000002"), QStringLiteral("데모피자"))};
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")});
        TFRM_CONFIG w;
        w.proc_init();
        // One new match per store. Row 0 is sent first and meets the fault, which leaves row 1 as
        // the change still waiting.
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨민족"));
        w.CTV_TRS_ST_NAME->item(1, 2)->setText(QStringLiteral("피자요기요"));
        fx->scriptFault(QStringLiteral("CS05_02_V01"), fault == 0   ? kvts::Fault::appliedThenDrop()
                                                       : fault == 1 ? kvts::Fault::appliedThenGarbage()
                                                                    : kvts::Fault::appliedThenHalf());
        kv::test::MsgBoxAnswerer boxes;
        // Two answers for two clicks: the first closes the unknown-outcome box, the second the
        // success box of the repeated save.
        boxes.ok().ok();
        w.cxButton4->click();
        QCOMPARE(boxes.texts(), QStringList{kv::unknownNotReadAgainText()});
        // The send stops at the first lost reply, so store 2 has not been tried yet.
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 1);
        QCOMPARE(w.CTV_TRS_ST_NAME->item(1, 2)->text(), QStringLiteral("피자요기요")); // not sent, still typed

        w.cxButton4->click();
        QCOMPARE(boxes.last().text, QStringLiteral("모두 전송했습니다"));
        const auto sent = fx->requests(QStringLiteral("CS05_02_V01"));
        // Only one more request than after the first click, and value 3, the store number, shows
        // it is for S000002. The match of S000001 is not sent a second time.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].values.value(3), QStringLiteral("S000002"));
        // Reads the server's table rather than the request log, because a double insert would show
        // here as an extra row. Field 0, the match number, is left out; the rest is joined as
        // store:code:name.
        QStringList held;
        for (const QStringList &r : fx->data().rows(QStringLiteral("SET_APP_MATCH")))
            held << r.value(1) + QLatin1Char(':') + r.value(2) + QLatin1Char(':') + r.value(3);
        QCOMPARE(held, (QStringList{QStringLiteral("S000001:1:치킨민족"), QStringLiteral("S000002:2:피자요기요")}));
    }

    // The refusal has to come before anything is sent, so the test checks both that the box names
    // the character and that the server saw no request.
    void separatorInAStoreNameIsRefusedBeforeSending()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨"))};
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001")});
        TFRM_CONFIG w;
        w.proc_init();
        // This is the box-drawing character, not the ASCII pipe; typing the pipe here would test
        // something else.
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨│1"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cxButton4->click();
        QVERIFY(boxes.last().text.contains(QStringLiteral("│")));
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 0);
    }

    void registeredDevicesListAndEdit()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        USER_INFO.ID = QStringLiteral("demo");
        // The id of this machine. The listed device with the same id gets the suffix (현재기기) after
        // its name.
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        TfrmRegDeviceAdmin w;
        w.btnRegDeviceSearchClick();
        w.btnRegDeviceSearchClick(); // listing twice shows each device once
        QCOMPARE(w.grdRegDevice->rowCount(), 3);
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("카운터PC(현재기기)"));
        QCOMPARE(w.grdRegDevice->item(0, TfrmRegDeviceAdmin::ColType)->text(), QStringLiteral("스마트폰"));

        // The double-click handler is called directly and takes no row, so the current cell has to
        // be set first to choose the device.
        w.grdRegDevice->setCurrentCell(1, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        // The edit field gets the bare name without the suffix; otherwise saving would make (현재기기)
        // part of the stored name.
        QCOMPARE(w.edtRegDeviceAuthDeviceName->text(), QStringLiteral("카운터PC"));
        QVERIFY(w.rdoRegDeviceNomal->isChecked());
        {
            kv::test::MsgBoxAnswerer boxes;
            // Answering no leaves everything as it was: nothing is sent and the edit panel stays
            // open for another try.
            boxes.no();
            w.btnRegDeviceChangeClick();
            QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 0);
            // isHidden() reads the panel's own state. The test never shows the window, so
            // isVisible() would be false whether the panel was open or not.
            QVERIFY(!w.pnlRegDeviceAuth->isHidden());
        }
        {
            kv::test::MsgBoxAnswerer boxes;
            // Only an ok is queued, as the separator in the name ends the change with a notice and
            // no request.
            boxes.ok();
            w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("카운터│2"));
            w.btnRegDeviceChangeClick();
            QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 0);
        }
        kv::test::MsgBoxAnswerer boxes;
        // Yes confirms the change, ok closes the result box.
        boxes.yes().ok();
        w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("계산대"));
        w.rdoRegDeviceStop->setChecked(true);
        w.btnRegDeviceChangeClick();
        // The third value is the id of the chosen device, and the last is the state: 2 is what the
        // stop button stands for.
        QCOMPARE(fx->lastRequest(QStringLiteral("CS08_12_V02")).values,
                 (QStringList{QString(), QStringLiteral("demo"), QStringLiteral("PC-DEMO-0001"),
                              QStringLiteral("계산대"), QStringLiteral("2")}));
        QCOMPARE(boxes.last().text, QStringLiteral("처리되었습니다!"));
        QVERIFY(w.pnlRegDeviceAuth->isHidden());
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("계산대(현재기기)"));
    }

    // A device change whose reply is lost after the server applied it: the list is read again (it shows the
    // change), the edit panel closes, and the user is told the outcome is unknown; nothing is sent again.
    void registeredDeviceChangeLost()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        QVERIFY(fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        TfrmRegDeviceAdmin w;
        w.btnRegDeviceSearchClick();
        // The listings so far are counted here, so the check after the change can ask for exactly
        // one more.
        const int lists = int(fx->requests(QStringLiteral("CS08_11_V02")).size());
        w.grdRegDevice->setCurrentCell(1, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("계산대"));
        fx->scriptFault(QStringLiteral("CS08_12_V02"), kvts::Fault::appliedThenDrop());
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().ok();
        w.btnRegDeviceChangeClick();
        // This text differs from the one in the matching tests: there the data is not read again,
        // while here the device list is.
        QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
        QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 1);
        // The lost reply triggers one new listing and no second change request.
        QCOMPARE(fx->requests(QStringLiteral("CS08_11_V02")).size(), lists + 1);
        QVERIFY(w.pnlRegDeviceAuth->isHidden());
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("계산대(현재기기)"));
    }

    // A device list not read whole is told: without a reply the rows of the earlier listing stay under the
    // box; a refused page keeps the devices of the pages before it and shows the server's reason.
    void registeredDevicesListNotReadIsTold_data()
    {
        // The second column is the row count expected after the failed listing: 3 rows kept from
        // before, or the 1 row of the page that did arrive.
        QTest::addColumn<bool>("refusedPage");
        QTest::addColumn<int>("rows");
        QTest::newRow("no reply") << false << 3;
        QTest::newRow("second page refused") << true << 1;
    }
    void registeredDevicesListNotReadIsTold()
    {
        QFETCH(bool, refusedPage);
        QFETCH(int, rows);
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        QVERIFY(fx.pointDeploymentHere()); // a dropped connection is found and rebuilt
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        TfrmRegDeviceAdmin w;
        // A complete listing comes first, so there are old rows that the failed one can either
        // keep or replace.
        w.btnRegDeviceSearchClick();
        QCOMPARE(w.grdRegDevice->rowCount(), 3);

        const QString reason = QStringLiteral("조회 권한이 없습니다.");
        if (refusedPage) {
            // Page one succeeds with result 1 and a single device; page two answers -1 with the
            // reason. The reader has to show the first and report the second.
            QJsonObject first = kvts::result(QStringLiteral("1"));
            first.insert(
                QStringLiteral("OUT_ROW1"),
                kvts::objectRows({{QStringLiteral("demo"), QStringLiteral("PC-X"), QStringLiteral("P"),
                                   QStringLiteral("1"), QStringLiteral("창고PC"), QStringLiteral("20280101120000")}}));
            fx->scriptReply(QStringLiteral("CS08_11_V02"),
                            kvts::Reply::pages({first, kvts::result(QStringLiteral("-1"), reason)}));
        } else {
            fx->scriptFault(QStringLiteral("CS08_11_V02"), kvts::Fault::dropBeforeReply());
        }
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.btnRegDeviceSearchClick();
        // A refusal shows the server's own words, a missing reply the general network text.
        QCOMPARE(boxes.texts(), QStringList{refusedPage ? reason : LAN_NET_FAIL});
        QCOMPARE(w.grdRegDevice->rowCount(), rows);
        if (refusedPage)
            QCOMPARE(w.grdRegDevice->item(0, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("창고PC"));
    }

    // A device listed with a state no button stands for is opened with none checked; renaming it sends the
    // state it was listed with, never the state chosen for the device opened before it.
    void registeredDeviceWithUnknownStateKeepsIt()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        // Builds a row in the order the listing uses: user, device id, type, state, name, date.
        // Only the three fields that matter to this test vary.
        const auto device = [](const QString &id, const QString &state, const QString &alias) {
            return QStringList{QStringLiteral("demo"),          id, QStringLiteral("P"), state, alias,
                               QStringLiteral("20280101120000")};
        };
        QJsonObject page = kvts::result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"),
                    kvts::objectRows({device(QStringLiteral("PC-OLD"), QStringLiteral("0"), QStringLiteral("옛PC")),
                                      device(QStringLiteral("PC-NEW"), QStringLiteral("7"), QStringLiteral("새PC"))}));
        fx->scriptReply(QStringLiteral("CS08_11_V02"), kvts::Reply::pages({page}));
        TfrmRegDeviceAdmin w;
        w.btnRegDeviceSearchClick();
        QCOMPARE(w.grdRegDevice->rowCount(), 2);
        // The device with state 0 is opened first on purpose: it checks the delete button, which
        // is the choice that could leak into the next device.
        w.grdRegDevice->setCurrentCell(0, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        QVERIFY(w.rdoRegDeviceDelete->isChecked());
        w.grdRegDevice->setCurrentCell(1, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        // Radio buttons under one parent are exclusive by default, and Qt ignores
        // setChecked(false) on the checked one. Clearing all three therefore takes more than
        // unchecking them one by one.
        QVERIFY(!w.rdoRegDeviceDelete->isChecked() && !w.rdoRegDeviceNomal->isChecked() &&
                !w.rdoRegDeviceStop->isChecked());

        w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("계산대"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().ok();
        w.btnRegDeviceChangeClick();
        // State 7 comes back as it was listed. A 0 here would mean that the choice for PC-OLD was
        // carried over.
        QCOMPARE(fx->lastRequest(QStringLiteral("CS08_12_V02")).values,
                 (QStringList{QString(), QStringLiteral("demo"), QStringLiteral("PC-NEW"), QStringLiteral("계산대"),
                              QStringLiteral("7")}));
    }

    void contractPageKeepsThePasswordOutOfTheLog()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        // The & and = are deliberate: sent unencoded in a form body they would cut the password
        // short or start another field.
        const QString secret = QStringLiteral("s3cret&=pw");
        // The server's user and USER_INFO get the same password, so the page accepts the login
        // only if it arrives unchanged.
        fx->data().updateRows(QStringLiteral("LOGIN_USERS"), 0, QStringLiteral("demomaster"),
                              [&](kvts::Dataset::Row &r) { r[1] = secret; });
        USER_INFO.ID = QStringLiteral("demomaster");
        USER_INFO.PW = secret;
        USER_INFO.BR = fx->data().value(QStringLiteral("DEMO_BR_CODE"));
        USER_INFO.MC = QStringLiteral("PC-1");
        gs_UrlPaySend = fx->httpUrl(QStringLiteral("/contract/pay_send.php"));

        bool pageAccepted = false;
        // procCheckPlaformContract() does not return until its dialog is closed, so the test has
        // to act from timers that fire in the dialog's event loop.
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!frmReqPay)
                return;
            // Stopped at the first sight of the dialog, otherwise every further tick would connect
            // the load handler once more.
            poll.stop();
            connect(frmReqPay->Chromium1, &QWebEngineView::loadFinished, frmReqPay, [&](bool) {
                // The page text arrives asynchronously. The close button is clicked from inside
                // the callback, so the text is read before the page can go away.
                frmReqPay->Chromium1->page()->toPlainText([&](const QString &text) {
                    pageAccepted = text.contains(QStringLiteral("인증 성공"));
                    frmReqPay->Chromium1->page()->runJavaScript(
                        QStringLiteral("document.getElementById('close').click();"));
                });
            });
        });
        poll.start();
        // Rejects a dialog still open after 60 seconds, turning a page that never loads into a
        // failed check instead of a test that hangs.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (frmReqPay)
                frmReqPay->reject();
        });
        guard.start(60000);
        const bool ends = kv::contracts::procCheckPlaformContract();
        QVERIFY(ends);         // the demo branch has not signed: the session ends
        QVERIFY(pageAccepted); // the password reached the page intact
        // The global pointer has to be null again once the dialog is gone, since other code tests
        // it to see whether one is open.
        QCOMPARE(frmReqPay, nullptr);
        const auto posts = fx->httpRequests(QStringLiteral("/contract/pay_send.php"));
        QCOMPARE(posts.size(), 1);
        // Form encoding turns & into %26 and = into %3D.
        QVERIFY(posts[0].body.contains("s3cret%26%3Dpw"));
        QVERIFY(posts[0].headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
        const QString logs = allLogs(m_folder->path());
        // Shows that something was logged at all; with empty logs the two checks below would pass
        // without proving anything.
        QVERIFY(logs.contains(QStringLiteral("000008")));
        // s3cret is the common start of the plain and the encoded password, so this catches either
        // form, and a failure prints the logs.
        QVERIFY2(!logs.contains(QStringLiteral("s3cret")), qPrintable(logs));
        QVERIFY(!logs.contains(QStringLiteral("s3cret%26")));
    }
};

// The Q_OBJECT class lives in a .cpp file, so its generated moc code has to be included at the
// end, after the class is complete.
QTEST_MAIN(TestConfigSessionPages)
#include "tst_config_sessionpages.moc"
