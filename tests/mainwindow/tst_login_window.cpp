// The login window and the verification and password windows driven offscreen: typing and pressing
// the button logs in end to end; the field rules, the countdown refusals, the remote-support launcher and
// the account-search page's close request.

#include "login_testkit.h"
#include "namedcontrol.h"

#include "channel/outcome.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/frm_login_idsearch.h"
#include "mainwindow/login/frm_login_new.h"
#include "mainwindow/login/frm_pwchange.h"
#include "mainwindow/login/frm_verify.h"
#include "mainwindow/login/frm_verify_regcheck.h"
#include "mainwindow/program.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "platform_fakes.h"
#include "testenv.h"
#include "widgets/inputs/checkcombobox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWebEngineView>

using namespace logintest;

// Runs the login, verification, device and password windows against a Session, which supplies the
// scripted server, the settings file and the program folder. Where a call blocks on a window, the
// test first registers a whenShown callback and queues the message box answers, then makes the
// call; elsewhere it builds the window on the stack and calls its slots directly. Results are read
// from the global session state (USER_INFO, go_TcpClient, the window pointers), from the requests
// the server recorded and from the boxes shown. Because that state is global, a test sets what it
// depends on before the window is built, and takes down what it installed before its final checks.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the environment is in place before
    // a Session or a window exists.
    void initTestCase() { kv::test::initTestEnvironment(); }

    void typingAndPressingTheButtonLogsIn()
    {
        Session s;
        QVERIFY(s.ok);
        // With no remembered account the fields start empty, which is what lets the callback below
        // see the placeholders instead of a filled-in ID.
        USER_INFO.ID.clear();
        USER_INFO.PW.clear();
        kv::test::MsgBoxAnswerer boxes;
        bool missed = false;
        bool placeholdersOnly = false;
        // Registered before func_Login, because that call comes back after the login window is
        // finished; there is no later point at which the test could type into it.
        whenShown<TfrmLogin>(
            frmLogin,
            [&](TfrmLogin *w) {
                // The finding is carried out in a bool because QVERIFY inside the lambda would
                // return from the lambda alone and the login would go on. It starts false, so a
                // callback that did not run fails the test as well.
                placeholdersOnly = w->CTE_ID->text().isEmpty() && w->CTE_PW->text().isEmpty() &&
                                   w->CTE_ID->placeholderText() == QStringLiteral("아이디") &&
                                   w->CTE_PW->placeholderText() == QStringLiteral("비밀번호");
                QTest::keyClicks(w->CTE_ID, QStringLiteral("demo"));
                QTest::keyClicks(w->CTE_PW, QStringLiteral("demo1234!"));
                QTest::mouseClick(w->AdvGlassButton2, Qt::LeftButton);
            },
            &missed);
        QVERIFY2(func_Login(), qPrintable(boxes.report()));
        QVERIFY(!missed);
        QVERIFY(placeholdersOnly);
        // The global window pointer must be null again once func_Login returns; the other tests
        // point it at their own stack windows and rely on the same rule.
        QVERIFY(!frmLogin);
        QCOMPARE(USER_INFO.ID, QStringLiteral("demo"));
        QCOMPARE(USER_INFO.NM.str(), QStringLiteral("데모지사"));
        QCOMPARE(USER_INFO.USER_TYPE_CD.str(), QStringLiteral("5001"));
        QCOMPARE(USER_INFO.UserAuthGrade, 1);
        QCOMPARE(USER_INFO.BR.str(), kvts::login::demoBranch);
        QCOMPARE(USER_INFO.USER_CODE.str(), kvts::login::demoBranch);
        QCOMPARE(USER_INFO.HD.str(), kvts::login::demoHeadOffice);
        QVERIFY(!gs_ServerLoginTime.isEmpty());
        QVERIFY(go_TcpClient);
        QVERIFY(gb_Connected);
        QCOMPARE(s.ini->ReadString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QString()), QStringLiteral("R"));
        // The first value of the login request is the ID, so this proves that what was typed
        // reached the server, not merely that the session was filled in.
        QCOMPARE(s.fx->lastRequest(QStringLiteral("LN02_01_V02")).value(0), QStringLiteral("demo"));
    }

    // The main body's show path: the main window runs the login and goes on only after it completed.
    void mainWindowShowRunsTheLogin()
    {
        Session s;
        // The update host is pointed at the local test server before startProgram. The temporary
        // IniFile is destroyed at the end of this statement, so the value is written by the time
        // reloadDeployment reads the file again.
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), s.fx.server().httpUrl());
        kv::reloadDeployment();
        kv::platform::FakeInstanceMarker marker;
        kv::platform::FakeProcesses processes;
        // The instance marker and the process list are replaced before the start, so that starting
        // the program neither depends on nor touches other programs on the machine. The fakes live
        // on this function's stack and must be unhooked before it returns.
        kv::platform::setInstanceMarker(&marker);
        kv::platform::setProcesses(&processes);
        go_IniFile = nullptr; // the main window opens and frees its own settings file
        s.ini.reset();
        QVERIFY(kv::startProgram());
        kv::test::MsgBoxAnswerer boxes;
        bool missed = false;
        whenShown<TfrmLogin>(
            frmLogin,
            [](TfrmLogin *w) {
                QTest::keyClicks(w->CTE_ID, QStringLiteral("demo"));
                QTest::keyClicks(w->CTE_PW, QStringLiteral("demo1234!"));
                QTest::mouseClick(w->AdvGlassButton2, Qt::LeftButton);
            },
            &missed);
        FRM_MAIN->FormShow();
        // Copied out now because destroyProgramWindows takes FRM_MAIN away, while the checks have
        // to wait until after the teardown.
        const int tag = FRM_MAIN->Tag;
        const bool connected = gb_Connected && go_TcpClient;
        // The teardown comes before the checks on purpose: a failing QVERIFY returns at once, and
        // the platform layer would then keep pointers to the two fakes after they are gone, to the
        // harm of the tests that follow.
        kv::destroyProgramWindows();
        kv::loginHook = nullptr;
        kv::platform::setInstanceMarker(nullptr);
        kv::platform::setProcesses(nullptr);
        QVERIFY(!missed);
        QCOMPARE(tag, 1);
        QVERIFY(connected);
        QCOMPARE(USER_INFO.ID, QStringLiteral("demo"));
        QCOMPARE(USER_INFO.USER_CODE.str(), kvts::login::demoBranch);
    }

    // The whole road: the login window, then the reference lists in their order without a box, and the
    // branch or head-office user ends on the order board.
    void loginThroughTheWindowLoadsTheReferenceLists_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("branchItems"); // items of the board's branch picker
        QTest::addColumn<QString>("firstItem");
        QTest::addColumn<QString>("organisation"); // the status bar's first panel: whose console this is
        // The branch user sees its own branch as the single item. The head-office user gets nine
        // items, the first being the entry for the whole set, so the two rows tell a filtered list
        // from an unfiltered one.
        QTest::newRow("branch") << QStringLiteral("demo") << 1 << QStringLiteral("데모지사")
                                << QStringLiteral("총판명:데모 지사");
        QTest::newRow("head office") << QStringLiteral("demohq") << 9 << QStringLiteral("전체")
                                     << QStringLiteral("제휴본사명:데모본사");
    }

    void loginThroughTheWindowLoadsTheReferenceLists()
    {
        QFETCH(QString, id);
        QFETCH(int, branchItems);
        QFETCH(QString, firstItem);
        QFETCH(QString, organisation);
        Session s;
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), s.fx.server().httpUrl());
        kv::reloadDeployment();
        kv::platform::FakeInstanceMarker marker;
        kv::platform::FakeProcesses processes;
        kv::platform::setInstanceMarker(&marker);
        kv::platform::setProcesses(&processes);
        // The global pointer is cleared before the object is released, so nothing can reach a
        // freed settings file between here and the program opening its own.
        go_IniFile = nullptr;
        s.ini.reset();
        QVERIFY(kv::startProgram());
        kv::test::MsgBoxAnswerer boxes; // no answer queued: any box fails the test
        bool missed = false;
        whenShown<TfrmLogin>(
            frmLogin,
            [id](TfrmLogin *w) {
                QTest::keyClicks(w->CTE_ID, id);
                QTest::keyClicks(w->CTE_PW, QStringLiteral("demo1234!"));
                QTest::mouseClick(w->AdvGlassButton2, Qt::LeftButton);
            },
            &missed);
        FRM_MAIN->FormShow();
        // The lists may still be loading when FormShow returns. This check keeps the event loop
        // running and polls for up to 20 seconds until the status is "1"; a plain compare would
        // read it too early.
        QTRY_COMPARE_WITH_TIMEOUT(USER_INFO.DATA_STATUS.str(), QStringLiteral("1"), 20000);
        // The status alone is not enough, since the log is taken apart further down: the loader's
        // closing line has to be in it first.
        QTRY_VERIFY(s.logText().contains(QStringLiteral("NEW LOG : Initialize Timer End")));
        const bool boardInFront = FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD;
        const int stores = gsl_StNo.count();
        // A missing order board gives -1, which matches neither expected count (1 or 9), so the
        // test fails on the compare below instead of crashing on a null pointer.
        const int pickerItems =
            FRM_ORD ? kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")->itemCount() : -1;
        const QString pickerFirst =
            pickerItems > 0 ? kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")->itemDescription(0)
                            : QString();
        const int riderItems = FRM_MAIN->cccbBrCode->itemCount();
        const QString statusOrg = FRM_MAIN->DSB_STATUS_PANELS.at(0)->text();
        // The picker counts, texts and the current page were copied above because the widgets are
        // destroyed here. As in the previous test, the checks follow the teardown so that an early
        // return cannot leave the fakes installed.
        kv::destroyProgramWindows();
        kv::loginHook = nullptr;
        kv::platform::setInstanceMarker(nullptr);
        kv::platform::setProcesses(nullptr);
        QVERIFY(!missed);
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(boardInFront);
        QVERIFY(stores > 0);
        QCOMPARE(pickerItems, branchItems);
        QCOMPARE(pickerFirst, firstItem);
        // The main window's own branch picker must hold as many items as the board's, so both are
        // filled from the same scope of branches.
        QCOMPARE(riderItems, branchItems);
        QCOMPARE(statusOrg, organisation);
        QStringList started;
        // Reduces the log to the loader's steps in the order they started. The marker text is ten
        // characters long, hence the offset: a line ending in "NEW LOG : proc_HdList Start" yields
        // "proc_HdList Start". Lines without the marker give an empty step and are passed over.
        for (const QString &line : s.logText().split(QStringLiteral("\r\n"))) {
            const int at = line.indexOf(QStringLiteral("NEW LOG : "));
            // The start-up's own lines before the loader ("Initialize Start", "Try Login Start") are not its steps.
            const QString step = at >= 0 ? line.mid(at + 10) : QString();
            if (step == QLatin1String("Initialize Start") || step == QLatin1String("Try Login Start"))
                continue;
            if (at >= 0 && (line.endsWith(QStringLiteral(" Start")) || line.endsWith(QStringLiteral("Timer End"))))
                started << step;
        }
        const QStringList expected = {
            QStringLiteral("Initialize Timer Start"), QStringLiteral("proc_syscode Start"),
            QStringLiteral("procO3List Start"),       QStringLiteral("proc_HdList Start"),
            QStringLiteral("proc_BrList Start"),      QStringLiteral("proc_Dvry_Out_List Start"),
            QStringLiteral("proc_StList Start"),      QStringLiteral("proc_Goods_group Start")};
        // The first eight steps are compared exactly; later ones may follow without failing the
        // test. The compare also guards the next line: with an empty list it fails and returns
        // before constLast is reached, which needs at least one element.
        QCOMPARE(started.mid(0, expected.size()), expected);
        QCOMPARE(started.constLast(), QStringLiteral("Initialize Timer End"));
    }

    void closeButtonEndsTheProgram()
    {
        Session s;
        USER_INFO.ID = QStringLiteral("demo");
        kv::test::MsgBoxAnswerer boxes;
        // The ID is set beforehand so that its being empty afterwards shows that the close button
        // cleared it. No box answer is queued, as closing here asks nothing.
        whenShown<TfrmLogin>(frmLogin, [](TfrmLogin *w) { w->AdvGlassButton1->click(); });
        QVERIFY(!func_Login());
        QVERIFY(USER_INFO.ID.isEmpty());
        QVERIFY(!go_TcpClient);
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 0);
    }

    // Escape has no role in the login window, wherever the focus is (the alternative panel included):
    // the window stays, the remembered ID stays, and only the close button ends the program.
    void escapeDoesNothing_data()
    {
        QTest::addColumn<int>("edition");
        // Edition 14 brings up the alternative panel over the login window and 32 does not, so the
        // same key presses are tried on both sets of fields.
        QTest::newRow("login window") << 32;
        QTest::newRow("alternative panel") << 14;
    }
    void escapeDoesNothing()
    {
        QFETCH(int, edition);
        Session s;
        // Has to be set before func_Login builds the window, since the edition decides whether the
        // panel is created.
        gi_EditionIndex = edition;
        USER_INFO.ID = QStringLiteral("demo");
        kv::test::MsgBoxAnswerer boxes;
        bool stayed = false;
        QString idAfterEscape;
        bool missed = false;
        whenShown<TfrmLogin>(
            frmLogin,
            [&](TfrmLogin *w) {
                QList<QWidget *> targets{w, w->CTE_ID, w->CTE_PW};
                // The panel's fields join the list if the panel exists; with edition 32 the
                // pointer is null and three targets remain instead of five.
                if (frmNewLogin)
                    targets << frmNewLogin->edtId << frmNewLogin->edtPw;
                for (QWidget *t : targets) {
                    t->setFocus();
                    QTest::keyClick(t, Qt::Key_Escape);
                }
                // Lets a close that was merely queued by one of the key presses take effect before
                // the visibility is read; otherwise it would go unnoticed.
                QCoreApplication::processEvents();
                stayed = w->isVisible() && !w->loginCompleted();
                // Read before the close button is clicked, because that click empties the ID and
                // would hide whether Escape had done so.
                idAfterEscape = USER_INFO.ID;
                w->AdvGlassButton1->click();
            },
            &missed);
        QVERIFY(!func_Login());
        QVERIFY(!missed);
        QVERIFY(stayed);
        QCOMPARE(idAfterEscape, QStringLiteral("demo"));
        QVERIFY(USER_INFO.ID.isEmpty()); // the close button's doing
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 0);
    }

    void refusedAttemptKeepsTheWindowOpen()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        // The answer is queued before the login starts, since the refusal box opens inside the
        // click below and blocks until it is answered.
        boxes.ok();
        bool stillOpen = false;
        whenShown<TfrmLogin>(frmLogin, [&](TfrmLogin *w) {
            w->CTE_ID->setText(QStringLiteral("demo"));
            w->CTE_PW->setText(QStringLiteral("wrong"));
            w->AdvGlassButton2->click();
            // Read straight after the click, when the attempt is over: the window has to be usable
            // again for another try, so both its visibility and the button's state count.
            stillOpen = w->isVisible() && w->AdvGlassButton2->isEnabled();
            w->AdvGlassButton1->click();
        });
        QVERIFY(!func_Login());
        QVERIFY(stillOpen);
        // The box text starts with the server's result code and a colon, so "2:" shows that the
        // refusal came from the server and not from the field rules.
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("2:")));
    }

    // An attempt the server accepted but that did not complete (system user, a verification cancelled)
    // must not let the user in however the login window is closed afterwards.
    void unfinishedAttemptThenClosedLetsNobodyIn_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("cancelled"); // the verification window cancelled, empty for none
        QTest::addColumn<bool>("button");       // Escape (which leaves the window open), then the close button;
                                                // else the window manager's close
        QTest::newRow("system user, closed") << "sys"
                                             << "" << false;
        QTest::newRow("phone cancelled, closed") << "demophone"
                                                 << "phone" << false;
        QTest::newRow("phone cancelled, escape, button") << "demophone"
                                                         << "phone" << true;
        QTest::newRow("pc cancelled, escape, button") << "demopc"
                                                      << "pc" << true;
    }
    void unfinishedAttemptThenClosedLetsNobodyIn()
    {
        QFETCH(QString, id);
        QFETCH(QString, cancelled);
        QFETCH(bool, button);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        if (id == QLatin1String("sys")) {
            // The scripted reply carries result "1", so the server accepts the login, but its user
            // type 9001 makes the client turn it down with a box. The other rows use the fixture's
            // own accounts and need no script.
            QJsonObject row = fullRow();
            row.insert(QStringLiteral("C_2"), QStringLiteral("9001"));
            s.scriptLogin(QStringLiteral("1"), QString(), row);
            boxes.ok(); // "시스템 사용자는 로그인 할 수 없습니다."
        }
        // The verification window opens inside the click made by the login callback, so its
        // callback must be registered before func_Login too. The flag later has to agree with the
        // row: a window that failed to open, or one nobody expected, both fail.
        bool verificationShown = false;
        if (cancelled == QLatin1String("phone"))
            whenShown<TFRM_AUTH_PHONE>(FRM_AUTH_PHONE, [&](TFRM_AUTH_PHONE *w) {
                verificationShown = true;
                w->CBTN_CANCLE->click();
            });
        else if (cancelled == QLatin1String("pc"))
            whenShown<TFRM_REG_DEVICE>(FRM_REG_DEVICE, [&](TFRM_REG_DEVICE *w) {
                verificationShown = true;
                w->CBTN_CANCEL->click();
            });
        bool stayedOpen = false;
        bool missed = false;
        whenShown<TfrmLogin>(
            frmLogin,
            [&](TfrmLogin *w) {
                w->CTE_ID->setText(id);
                w->CTE_PW->setText(QStringLiteral("demo1234!"));
                w->AdvGlassButton2->click();
                // Checked right after the attempt, before anything is closed: an accepted reply
                // followed by a cancelled step must leave no connection behind.
                stayedOpen = w->isVisible() && !go_TcpClient;
                if (button) {
                    QTest::keyClick(w, Qt::Key_Escape);
                    stayedOpen = stayedOpen && w->isVisible();
                    w->AdvGlassButton1->click();
                } else {
                    w->close();
                }
            },
            &missed);
        QVERIFY(!func_Login());
        QVERIFY(!missed);
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
        // For the system user the column is empty and the flag has to be false; for the phone and
        // PC rows it has to be true.
        QCOMPARE(verificationShown, !cancelled.isEmpty());
        QVERIFY(stayedOpen);
        QVERIFY(!go_TcpClient);
        QVERIFY(USER_INFO.ID.isEmpty());
        // The stored login message must not hold this account. The separator is part of the search
        // so that a whole field is matched: "demo" plus the separator is not found in a message
        // for "demopc".
        QVERIFY(!kv::login::savedLoginSend().contains(id + gs_Sep));
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty password") << "demo"
                                        << ""
                                        << "비밀번호를 입력하세요."
                                        << "I";
        // Three spaces count as no password, with the same notice as an empty field. The kinds
        // differ by rule: the password messages are of kind "I", the ID messages of kind "E".
        QTest::newRow("blank password") << "demo"
                                        << "   "
                                        << "비밀번호를 입력하세요."
                                        << "I";
        QTest::newRow("empty id") << ""
                                  << "demo1234!"
                                  << "아이디를 확인해주세요"
                                  << "E";
        // A Hangul syllable takes three bytes in UTF-8, so 7 x 3 = 21 bytes. The field's limit of
        // 20 characters lets the text in, and it is the byte check at the start of the attempt
        // that refuses it.
        QTest::newRow("seven syllables are 21 bytes") << "가나다라마바사"
                                                      << "demo1234!"
                                                      << "아이디를 확인해주세요"
                                                      << "E";
    }
    void fieldRules()
    {
        QFETCH(QString, id);
        QFETCH(QString, pw);
        Session s;
        TfrmLogin w;
        kv::login::bindLoginWindow(w); // the session in, the attempt out, as func_Login does
        // The window is on the stack and is not run through func_Login, so the global pointer is
        // set by hand. It is cleared right after the call, before a failing check could return and
        // leave it pointing at a destroyed window.
        frmLogin = &w;
        w.CTE_ID->setText(id);
        w.CTE_PW->setText(pw);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cxButton26Click();
        frmLogin = nullptr;
        QTEST(boxes.last().text, "message");
        QTEST(boxes.last().kind, "kind");
        // A refusal by the field rules must also turn the button back on, or the user could not
        // correct the entry and try again; and nothing may have gone to the server.
        QVERIFY(w.AdvGlassButton2->isEnabled());
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 0);
    }

    // While an attempt runs (here: inside the password change it opened) the button is off and a second
    // start, as Enter in the password field would make, sends nothing.
    void oneAttemptAtATime()
    {
        Session s;
        // Result 17 shows a box and then leads into the password change. That gives the test a
        // moment in which the attempt is certainly still running.
        s.scriptLogin(QStringLiteral("17"), QStringLiteral("변경 필요"));
        TfrmLogin w;
        kv::login::bindLoginWindow(w);
        frmLogin = &w;
        w.CTE_ID->setText(QStringLiteral("demo"));
        w.CTE_PW->setText(QStringLiteral("demo1234!"));
        // Starts true so that a hook that did not run fails the check, just as a button left on
        // would.
        bool enabledDuring = true;
        // Runs in the middle of the outer cxButton26Click. The inner call must return without
        // doing anything: had it started a second attempt, two login requests would have been
        // recorded instead of one.
        kv::login::hooks().openPasswordChange = [&](const QString &) {
            enabledDuring = w.AdvGlassButton2->isEnabled();
            w.cxButton26Click();
        };
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok(); // "17:변경 필요"
        w.cxButton26Click();
        frmLogin = nullptr;
        QVERIFY(!enabledDuring);
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 1);
        QVERIFY(w.AdvGlassButton2->isEnabled());
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
    }

    void enterInTheFields()
    {
        Session s;
        TfrmLogin w;
        kv::login::bindLoginWindow(w);
        frmLogin = &w;
        w.show();
        // Keyboard focus is dependable once the window is really on screen, and the setFocus calls
        // in this test need that.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kv::test::MsgBoxAnswerer boxes;
        w.CTE_ID->setText(QStringLiteral("demo"));
        w.CTE_ID->setFocus();
        QTest::keyClick(w.CTE_ID, Qt::Key_Return); // no password yet: on to the password field
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 0);
        QTest::keyClicks(w.CTE_PW, QStringLiteral("demo1234!"));
        // Enter in the ID field starts the attempt once a password is there. Key_Return above is
        // the main key and Key_Enter the one on the keypad, so both are covered.
        QTest::keyClick(w.CTE_ID, Qt::Key_Enter);
        frmLogin = nullptr;
        QVERIFY2(w.loginCompleted(), qPrintable(boxes.report()));
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 1);
    }

    void windowShowsSessionAndEdition()
    {
        Session s;
        // The stored ID has spaces around it and the field must show it trimmed, as "demo"; the
        // password is shown as it is stored.
        USER_INFO.ID = QStringLiteral("  demo ");
        USER_INFO.PW = QStringLiteral("secret");
        USER_INFO.GUBUN = QStringLiteral("T");
        USER_SET.SaveId = QStringLiteral("Y");
        USER_SET.SavePw = QStringLiteral("N");
        TfrmLogin w;
        kv::login::bindLoginWindow(w);
        w.FormShow();
        QCOMPARE(w.CTE_ID->text(), QStringLiteral("demo"));
        QCOMPARE(w.CTE_PW->text(), QStringLiteral("secret"));
        QCOMPARE(w.CTE_PW->echoMode(), QLineEdit::Password);
        QVERIFY(w.CCB_SAVE_ID->isChecked());
        QVERIFY(!w.CCB_SAVE_PW->isChecked());
        // The stored "T" selects the second radio button although the choice itself is hidden in
        // this edition.
        QVERIFY(w.cxRadioButton2->isChecked());
        // isHidden tells that the group box itself was hidden. A check on isVisible would prove
        // nothing here, since it is also false for a child whose window is not on screen.
        QVERIFY(w.cxGroupBox1->isHidden()); // the server choice belongs to the first-row edition only
        QCOMPARE(w.lbBuildVer->text(), QStringLiteral("Build Ver : 202612010930"));
        QCOMPARE(w.cxLabel9->text(), kv::currentEdition().loginFooter1);
        QCOMPARE(w.cxLabel3->text(), kv::currentEdition().loginFooter3);
        QCOMPARE(w.CTE_ID->maxLength(), 20);
        QCOMPARE(w.CTE_PW->maxLength(), 50);
        QCOMPARE(w.Timer1->interval(), 1500);
        QVERIFY(w.Timer1->isActive());
        QVERIFY(!frmNewLogin); // this edition has no alternative panel
        // Calls the slide change directly instead of waiting out the 1500 ms interval. The index
        // must stay within the image collection, as it is used to pick the picture.
        w.Timer1Timer();
        QVERIFY(w.slideIndex() >= 0 && w.slideIndex() < w.cxImageCollection1.size());
    }

    void alternativePanelMirrorsTheWindow()
    {
        Session s;
        gi_EditionIndex = 14;
        USER_INFO.ID = QStringLiteral("demo");
        USER_SET.SaveId = QStringLiteral("Y");
        TfrmLogin w;
        kv::login::bindLoginWindow(w);
        frmLogin = &w;
        w.show();
        QVERIFY(frmNewLogin);
        QVERIFY(frmNewLogin->isVisible());
        QVERIFY(w.cxImage2->isHidden());
        // The panel's position is relative to the login window, so equality with its rect means
        // that the panel covers the window completely, from the top left corner.
        QCOMPARE(frmNewLogin->geometry(), w.rect());
        QCOMPARE(frmNewLogin->edtId->text(), QStringLiteral("demo"));
        QVERIFY(frmNewLogin->ChkSaveId->isChecked());
        kv::test::MsgBoxAnswerer boxes;
        QTest::keyClick(frmNewLogin->edtPw, Qt::Key_Return); // empty password: no attempt
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), 0);
        // From here the test works on the panel alone. The checks after the login read the
        // window's own password field and box, which proves that the panel hands its values over
        // before the attempt starts.
        frmNewLogin->edtPw->setText(QStringLiteral("demo1234!"));
        frmNewLogin->chkSavePw->setChecked(true);
        QTest::keyClick(frmNewLogin->edtPw, Qt::Key_Return);
        frmLogin = nullptr;
        QVERIFY2(w.loginCompleted(), qPrintable(boxes.report()));
        QCOMPARE(w.CTE_PW->text(), QStringLiteral("demo1234!"));
        QVERIFY(w.CCB_SAVE_PW->isChecked());
        QCOMPARE(s.ini->ReadString(QStringLiteral("USER"), QStringLiteral("SAVEPW"), QString()), QStringLiteral("Y"));
    }

    void otherEditionsLogInToProduction()
    {
        Session s;
        TfrmLogin w;
        kv::login::bindLoginWindow(w);
        frmLogin = &w;
        w.cxRadioButton2->setChecked(true); // hidden choice: ignored outside the first-row edition
        w.CTE_ID->setText(QStringLiteral("demo"));
        w.CTE_PW->setText(QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        w.cxButton26Click();
        frmLogin = nullptr;
        QVERIFY2(w.loginCompleted(), qPrintable(boxes.report()));
        // The second radio button stands for "T", as the session test shows, yet the login is made
        // with "R": the hidden control must not decide which server is used.
        QCOMPARE(USER_INFO.GUBUN.str(), QStringLiteral("R"));
    }

    // ---- Remote support ----

    // The deployment's program is restarted: only that program file, and only through the process
    // interface's own-program call (never a kill by name); without it the installer, else the message.
    void remoteSupport_data()
    {
        QTest::addColumn<bool>("programPresent");
        QTest::addColumn<bool>("programRunning");
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<bool>("installerPresent");
        QTest::addColumn<QStringList>("texts");
        const QString install = QStringLiteral("원격 프로그램을 설치 하겠습니다..");
        // The installer is present as well in this row, which shows that the program takes
        // precedence over it and that no box appears when the start succeeds.
        QTest::newRow("program running") << true << true << false << true << QStringList{};
        QTest::newRow("program not running") << true << false << false << false << QStringList{};
        QTest::newRow("program does not start")
            << true << false << true << false << QStringList{QStringLiteral("원격 프로그램을 실행하지 못했습니다.")};
        QTest::newRow("installer present") << false << false << false << true << QStringList{install};
        // Two boxes in this order: the installation is announced first, and the search for the
        // installer fails after that.
        QTest::newRow("nothing installed")
            << false << false << false << false
            << QStringList{install, QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요.")};
    }
    void remoteSupport()
    {
        QFETCH(bool, programPresent);
        QFETCH(bool, programRunning);
        QFETCH(bool, startFails);
        QFETCH(bool, installerPresent);
        QFETCH(QStringList, texts);
        Session s;
        const QString program = s.folder.filePath(QStringLiteral("remote/support-client"));
        const QString installer = s.folder.filePath(QStringLiteral("ezHelpClient.exe"));
        // Works on a copy of the current deployment and changes the one entry, so the other
        // settings stay as the Session left them.
        kv::Deployment d = kv::deployment();
        d.remoteSupportProgram = QStringLiteral("remote/support-client"); // in the program folder
        kv::setDeployment(d);
        // A guard instead of calls at the end, because the QVERIFY lines below can return early;
        // the real process interface and the deployment on disk come back either way.
        const auto restore = qScopeGuard([] {
            kv::platform::setProcesses(nullptr);
            kv::reloadDeployment();
        });
        kv::platform::FakeProcesses procs;
        // Processes that are found by name, one of them with the program's own file name. They are
        // there to show that the launcher leaves them alone, while runningPrograms below is
        // matched by the full path.
        procs.running << QStringLiteral("support-client") << QStringLiteral("ezHelpClientManager.exe");
        if (programRunning)
            procs.runningPrograms << program;
        if (startFails)
            procs.startResult = -1;
        kv::platform::setProcesses(&procs);
        if (programPresent) {
            QVERIFY(QDir(s.folder.path()).mkpath(QStringLiteral("remote")));
            // An empty file will do, since the launcher looks for its presence and the start
            // itself is faked. The file is closed at the end of the block.
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (installerPresent) {
            QFile f(installer);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        kv::test::MsgBoxAnswerer boxes;
        for (int i = 0; i < texts.size(); ++i)
            boxes.ok();
        TfrmLogin w;
        w.btnMainTopRemote->click();
        QCOMPARE(boxes.texts(), texts);
        QVERIFY(procs.terminated.isEmpty()); // nothing is ended by its name
        // The expected calls in their exact order. The terminate call comes before the start even
        // in the rows where the program is not running, so the launcher does not ask first. With
        // neither file present the list stays empty.
        QStringList calls;
        if (programPresent)
            calls << QStringLiteral("terminate program ") + program << QStringLiteral("start ") + program;
        else if (installerPresent)
            calls << QStringLiteral("run ") + installer;
        QCOMPARE(procs.calls, calls);
        QVERIFY(procs.runningPrograms.isEmpty());
    }

    // ---- Account search ----

    void closeRequestText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        // Case does not matter, but the text must match as a whole: "closed" and " close" are
        // refused, so a longer message on the page cannot shut the window by accident.
        QTest::newRow("CLOSE") << "CLOSE" << true;
        QTest::newRow("close") << "close" << true;
        QTest::newRow("Close") << "Close" << true;
        QTest::newRow("closed") << "closed" << false;
        QTest::newRow("padded") << " close" << false;
        QTest::newRow("other") << "아이디를 찾았습니다" << false;
    }
    void closeRequestText()
    {
        QFETCH(QString, text);
        QTEST(kv::login::isCloseRequest(text), "closes");
    }

    void accountSearchPageClosesTheWindow()
    {
        Session s;
        // Stands in for the search page. Its script raises an alert with the text "close", which
        // the window takes as the request to close; the 50 ms delay leaves time for the page to be
        // in place and for the checks on the open window.
        s.fx->addHttpRoute(QStringLiteral("/member/user_sch.php"), [](const kvts::HttpRequest &, kvts::Dataset &) {
            kvts::HttpResponse r = kvts::HttpResponse::text(
                QByteArrayLiteral("<html><body>search<script>setTimeout(function(){alert('close');}, 50);</script>"
                                  "</body></html>"));
            // Declared as HTML so that the view runs the script instead of displaying the markup
            // as plain text.
            r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
            return r;
        });
        kv::Deployment d = kv::deployment();
        d.webOverridesR.insert(QStringLiteral("ACCOUNT_SEARCH"),
                               s.fx.server().httpUrl(QStringLiteral("/member/user_sch.php?sGrpTypeYn=Y")));
        kv::setDeployment(d);
        TfrmLogin w;
        w.cxLabel1Click();
        QVERIFY(FRM_IDSEARCH);
        QCOMPARE(FRM_IDSEARCH->Chromium1->url().path(), QStringLiteral("/member/user_sch.php"));
        // The page loads and runs its script outside the test's own flow, so the event loop must
        // keep turning, here for up to 20 seconds, until the window has gone and its pointer is
        // null.
        QTRY_VERIFY_WITH_TIMEOUT(!FRM_IDSEARCH, 20000); // freed on close
        QCOMPARE(s.fx->httpRequests(QStringLiteral("/member/user_sch.php")).size(), 1);
        // The query string of the configured address must arrive unchanged; it would be lost if
        // the window took over the path alone.
        QCOMPARE(s.fx->httpRequests(QStringLiteral("/member/user_sch.php"))
                     .first()
                     .query.queryItemValue(QStringLiteral("sGrpTypeYn")),
                 QStringLiteral("Y"));
        kv::reloadDeployment();
    }

    // ---- Verification windows on their own ----

    void phoneWindowRefusals()
    {
        Session s;
        USER_INFO.ID = QStringLiteral("demophone");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.USER_CODE = kvts::login::demoBranch;
        TFRM_AUTH_PHONE w;
        w.show();
        QCOMPARE(w.CLB_AUTH_TIME->text(), QStringLiteral("00:00"));
        kv::test::MsgBoxAnswerer boxes;

        // Registering before a code was requested is refused first, ahead of any look at the empty
        // code field.
        boxes.ok();
        w.CBTN_REGClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증요청을 해야합니다."));

        // Nine and twelve digits lie just outside the accepted lengths. Neither may cause a
        // request, because the length is checked before anything is sent.
        for (const QString &bad : {QStringLiteral("010123456"), QStringLiteral("010123456789")}) {
            boxes.ok();
            w.CTE_AUTH_PHONE->setText(bad);
            w.CBTN_REQ_AUTH_NUMClick();
            QCOMPARE(boxes.last().text, QStringLiteral("휴대전화번호를 정확히 입력하세요"));
        }
        QCOMPARE(s.fx->requests(QStringLiteral("LN00_03_V01")).size(), 0);

        w.CTE_AUTH_PHONE->setText(QStringLiteral("0101234567")); // ten digits pass
        w.CBTN_REQ_AUTH_NUMClick();
        // A successful request sets the countdown to three minutes, that is 180 ticks of one
        // second, and starts the timer.
        QCOMPARE(w.CLB_AUTH_TIME->text(), QStringLiteral("03:00"));
        QVERIFY(w.TMR_AUTH_TIME_NUM->isActive());
        boxes.ok();
        w.CBTN_REQ_AUTH_NUMClick(); // a second request while the countdown runs
        QCOMPARE(boxes.last().text, QStringLiteral("인증번호요청 상태입니다."));
        QCOMPARE(s.fx->requests(QStringLiteral("LN00_03_V01")).size(), 1);

        boxes.ok();
        // Letters and a hyphen are refused by the window itself. The count of confirmation
        // requests further down is 1, from the numeric code that follows, so this one was not
        // sent.
        w.CTE_AUTH_NUM->setText(QStringLiteral("1a2-3"));
        w.CBTN_REGClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증번호를 정확히 입력하세요"));

        boxes.ok();
        // Well formed but wrong, so it reaches the server and comes back with the failure prefix.
        // The window stays open for another try.
        w.CTE_AUTH_NUM->setText(QStringLiteral("99999"));
        w.CBTN_REGClick();
        QVERIFY(boxes.last().text.startsWith(LAN_FAIL + QStringLiteral("\r\n")));
        QVERIFY(w.isVisible());
        const auto sent = s.fx->requests(QStringLiteral("LN00_04_V01")).size();
        QCOMPARE(sent, 1);

        // Let the countdown run out: the last tick says so, and a code is no longer accepted.
        for (int i = 0; i < 179; ++i)
            w.TMR_AUTH_TIME_NUMTimer();
        QCOMPARE(w.CLB_AUTH_TIME->text(), QStringLiteral("00:01"));
        boxes.ok();
        w.TMR_AUTH_TIME_NUMTimer();
        QCOMPARE(boxes.last().text, QStringLiteral("인증번호 요청을 다시하세요"));
        QCOMPARE(w.CLB_AUTH_TIME->text(), QStringLiteral("00:00"));
        QVERIFY(!w.TMR_AUTH_TIME_NUM->isActive());
        boxes.ok();
        // This is the right code, so the refusal can come from the expired countdown alone; the
        // unchanged request count shows that the window decided it without asking the server.
        w.CTE_AUTH_NUM->setText(kvts::login::smsCode);
        w.CBTN_REGClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증확인 시간이 초과하였습니다."));
        QCOMPARE(s.fx->requests(QStringLiteral("LN00_04_V01")).size(), sent);
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
    }

    void deviceWindowSendsAfterExpiry()
    {
        Session s;
        USER_INFO.ID = QStringLiteral("demopc");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.USER_CODE = kvts::login::demoBranch;
        TFRM_REG_DEVICE w;
        // Attached before the window is used, so that the acceptance at the end is counted and a
        // double one would show.
        QSignalSpy accepted(&w, &QDialog::accepted);
        w.show();
        kv::test::MsgBoxAnswerer boxes;

        boxes.ok();
        // The letter raises a box and is taken out again, while the digits before it stay. The
        // answer is queued first because the box opens during the typing.
        QTest::keyClicks(w.edtRegDeviceAuthPhoneNum, QStringLiteral("010a"));
        QCOMPARE(boxes.last().text, QStringLiteral("숫자만 입력 가능합니다."));
        QCOMPARE(w.edtRegDeviceAuthPhoneNum->text(), QStringLiteral("010"));
        w.edtRegDeviceAuthPhoneNum->setText(QStringLiteral("01012345678"));

        boxes.ok(); // the server's message
        w.CBTN_REQ_AUTH_NUMClick();
        QCOMPARE(s.fx->lastRequest(QStringLiteral("LN00_03_V01")).values,
                 (QStringList{QStringLiteral("L5"), kvts::login::demoBranch, QStringLiteral("demopc"),
                              QStringLiteral("2"), QStringLiteral("01012345678")}));
        // The same 180 ticks as in the phone window, 179 here and the expiring one below, but with
        // the opposite result: this window still sends the code and leaves the decision to the
        // server.
        for (int i = 0; i < 179; ++i)
            w.TMR_AUTH_TIME_NUMTimer();
        boxes.ok();
        w.TMR_AUTH_TIME_NUMTimer(); // expired

        w.CTE_AUTH_NUM->setText(kvts::login::smsCode);
        // 33 syllables of three UTF-8 bytes each make 99 bytes, so the length that counts is the
        // byte length and not the 33 characters.
        w.CTE_ALIAS_NAME->setText(QString(33, QChar(0xAC00))); // 99 bytes fit
        boxes.ok();
        w.CBTN_REGClick(); // sent although the countdown is over
        QCOMPARE(boxes.last().text, QStringLiteral("등록되었습니다"));
        QCOMPARE(accepted.count(), 1);
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
    }

    void unregisteredPcGetsTheNotice()
    {
        Session s;
        // Puts the account into the session without the login window, so that proc_Login can run
        // on its own and the device check can then be called separately.
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        // The fixture has no device registered for this user yet, so the check sends the user ID
        // and the PC's key, finds no match and opens the notice.
        kv::login::checkDevice(nullptr);
        QVERIFY(frmRegCheck);
        QVERIFY(frmRegCheck->isVisible());
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS08_16_V01")).values,
                 (QStringList{QStringLiteral("demo"), QStringLiteral("[A]1A2B-3C4D")}));
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS08_16_V01")).callType, QStringLiteral("ADM3"));
        frmRegCheck->btnRegDeviceSearch->click();
        QVERIFY(FRM_REG_DEVICE);
        QVERIFY(FRM_REG_DEVICE->isVisible());
        // The notice goes away through the event loop and not within the click, so the pointer has
        // to be polled. The same holds for the registration window below.
        QTRY_VERIFY(!frmRegCheck);
        FRM_REG_DEVICE->CBTN_CANCEL->click();
        QTRY_VERIFY(!FRM_REG_DEVICE); // freed when closed

        // A registered PC gets no notice.
        s.fx->data().appendRow(QStringLiteral("LOGIN_DEVICES"),
                               {QStringLiteral("demo"), QStringLiteral("[A]1A2B-3C4D"), QStringLiteral("office")});
        kv::login::checkDevice(nullptr);
        QVERIFY(!frmRegCheck);
    }

    void passwordWindowStepsAndRules()
    {
        Session s;
        TfrmPasswordChage w;
        // Set before show, because the type code decides which of the notices is visible when the
        // window appears.
        w.setTypeCode(QStringLiteral("17"));
        w.show();
        QVERIFY(w.imgMemo17->isVisible());
        QVERIFY(!w.pnl180Change->isVisible());
        // The three panels are steps that unlock one after the other: typing a number opens the
        // request, a sent code opens the confirmation, and a confirmed code opens the password
        // fields.
        QVERIFY(!w.pnlReqAuth->isEnabled());
        QVERIFY(!w.pnlAuth->isEnabled());
        QVERIFY(!w.PnlChangePassword->isEnabled());
        kv::test::MsgBoxAnswerer boxes;

        QTest::keyClicks(w.edtPhoneNumber, QStringLiteral("01a0"));
        QCOMPARE(w.edtPhoneNumber->text(), QStringLiteral("010")); // digits only
        QVERIFY(w.pnlReqAuth->isEnabled());

        // The number is still just "010" here, which is invalid too, so the message about the ID
        // shows that the ID is checked first.
        boxes.ok();
        w.btnReqAuthClick();
        QCOMPARE(boxes.last().text, QStringLiteral("아이디를 입력하세요"));
        w.edtId->setText(QStringLiteral("demopw"));
        // Ten digits with the right prefix, and eleven digits with 011. Both are refused, so this
        // window is stricter than the phone window, which lets ten digits through.
        for (const QString &bad : {QStringLiteral("0101234567"), QStringLiteral("01112345678")}) {
            boxes.ok();
            w.edtPhoneNumber->setText(bad);
            w.btnReqAuthClick();
            QCOMPARE(boxes.last().text, QStringLiteral("연락처를 확인해주세요"));
        }
        boxes.ok();
        // Correct in form, so it passes the window's own check and is refused by the server. The
        // confirmation step must stay locked after that.
        w.edtPhoneNumber->setText(QStringLiteral("01099999999")); // not the user's number
        w.btnReqAuthClick();
        QVERIFY(boxes.last().text.startsWith(LAN_FAIL + QStringLiteral("\r\n")));
        QVERIFY(!w.pnlAuth->isEnabled());

        boxes.ok();
        w.edtPhoneNumber->setText(QStringLiteral("01012345678"));
        w.btnReqAuthClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증번호가 발송되었습니다."));
        QVERIFY(w.pnlAuth->isEnabled());
        // The sequence value returned with the sent code has to be kept in the window, or there
        // would be nothing to tie the confirmation to this request.
        QVERIFY(!w.GLAUTH_SEQ.isEmpty());
        QCOMPARE(USER_INFO.LOGIN.str(), QStringLiteral("1"));

        boxes.ok();
        w.btnAuthClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증번호를 입력하세요."));
        boxes.ok();
        w.edtAuthNum->setText(kvts::login::smsCode);
        w.btnAuthClick();
        QCOMPARE(boxes.last().text, QStringLiteral("인증되었습니다."));
        // Once the code is confirmed the first two steps are locked again, so that the number or
        // the code cannot be changed underneath the confirmed state.
        QVERIFY(!w.pnlReqAuth->isEnabled());
        QVERIFY(!w.pnlAuth->isEnabled());
        QVERIFY(w.PnlChangePassword->isEnabled());

        boxes.ok();
        // Both fields hold the same text with a space in the middle, and the space is what gets
        // reported. The check comes before the confirmation question, which is why a single answer
        // is queued.
        w.edtOrgPassWord->setText(QStringLiteral("Abc 12345!"));
        w.edtNewPassword->setText(QStringLiteral("Abc 12345!"));
        w.btnChangePasswordClick();
        QCOMPARE(boxes.last().text, QStringLiteral("비밀번호 중간에 공백이 들어가면 안됩니다."));
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));

        boxes.no(); // "정보를 수정하시겠습니까?" answered no: nothing sent
        w.edtOrgPassWord->setText(QStringLiteral("Abc12345!"));
        w.edtNewPassword->setText(QStringLiteral("Abc12345!"));
        w.btnChangePasswordClick();
        QCOMPARE(s.fx->requests(QStringLiteral("CS08_18_V01")).size(), 0);

        boxes.no(); // closing asks; "아니오" keeps the window
        // The two images both lead to the closing question; one is used for the answer no and the
        // other for yes. Closing this way gives a rejected result, so a caller can tell it from a
        // completed change.
        w.cxImage3->click();
        QVERIFY(w.isVisible());
        boxes.yes();
        w.cxImage1->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
    }

    // The SMS request and its confirmation with the reply lost: the user is told the outcome is unknown (not a
    // silent stop), each went out once, and the next step stays locked.
    void passwordWindowSmsStepsLost_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("SMS request") << false;
        QTest::newRow("SMS confirmation") << true;
    }
    void passwordWindowSmsStepsLost()
    {
        QFETCH(bool, confirm);
        Session s;
        QVERIFY(s.fx.pointDeploymentHere());
        TfrmPasswordChage w;
        w.setTypeCode(QStringLiteral("17"));
        w.show();
        w.edtId->setText(QStringLiteral("demopw"));
        w.edtPhoneNumber->setText(QStringLiteral("01012345678"));
        kv::test::MsgBoxAnswerer boxes;
        const QString proc = confirm ? QStringLiteral("CS08_13_V01") : QStringLiteral("CS08_17_V01");
        // The confirmation can be tested once a code has been sent, so in this row the first step
        // runs normally. The fault is scripted afterwards and for the procedure under test alone.
        if (confirm) {
            boxes.ok();
            w.btnReqAuthClick();
            w.edtAuthNum->setText(kvts::login::smsCode);
        }
        s.fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
        boxes.ok();
        if (confirm)
            w.btnAuthClick();
        else
            w.btnReqAuthClick();
        QCOMPARE(boxes.last().text, kv::unknownNotReadAgainText());
        // One request and no automatic repeat: the server may have carried out the lost one, and
        // sending it again could deliver a second code or use up the confirmation.
        QCOMPARE(s.fx->requests(proc).size(), 1);
        QVERIFY(!w.PnlChangePassword->isEnabled());
        // Checked for the request row alone, since in the confirmation row the first step
        // succeeded and had already opened this panel.
        if (!confirm)
            QVERIFY(!w.pnlAuth->isEnabled());
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
    }
};

// Supplies the main function with the application object that the widgets need. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestLoginWindow)
#include "tst_login_window.moc"
