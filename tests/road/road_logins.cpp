/*
 * Drives the program's login paths through its own windows against a test server, then checks what
 * the user saw, what requests arrived and what the server now holds. loginPathRoad prepares the
 * folder, the server and the run, then picks one road by name. Each road queues its message box
 * answers in `boxes`, gives startAndLogIn a lambda that works the modal window of that path, and
 * adds its findings to the shared RoadChecks. An answer must be queued before the click that
 * raises its box. The verdict falls once, at the end, so a failed check does not hide the later
 * ones.
 */
#include "road_logins.h"
#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/login/frm_pwchange.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/login/frm_verify.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "procs_login.h"
#include "road_login.h"
#include "road_newaccount.h"
#include "session/settings/config_logic.h"
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

namespace roadrun {

// The name becomes part of a file name beside the test executable, so it must hold only characters
// a file name allows: "login-pc-registered" gives road-journal-login-pc-registered.jsonl. Each
// road passes its own name and so keeps its own journal.
kvts::TestServer::Options roadServerOptions(const QString &name)
{
    // applicationDirPath needs the application object, so the options can be built only once that
    // exists.
    kvts::TestServer::Options options;
    options.journalPath =
        QCoreApplication::applicationDirPath() + QStringLiteral("/road-journal-") + name + QStringLiteral(".jsonl");
    options.journalFull = true;
    return options;
}
bool prepareRoadSite(kv::test::TempProgramFolder &folder, kv::test::ServerFixture &fx)
{
    // A server whose journal could not be opened is refused here, before anything is written to
    // the folder.
    if (!folder.isValid() || !fx->journalError().isEmpty())
        return false;
    kvts::demoaddr::writeProgramFolder(folder.path());
    // The user logs in to a day under way, as in the demo (on the tests' fixed day).
    fx->data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
    // The deployment is pointed at the server before the update host is written, so the host
    // written below is the value that stands. The caller has to reload the deployment afterwards
    // for the program to see either.
    if (!fx.pointDeploymentHere())
        return false;
    kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
        .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx.server().httpUrl());
    return true;
}

// The values each request of a procedure carried, e.g. "4,4" for two requests of four values.
QString valueCounts(kv::test::ServerFixture &fx, const QString &procedure)
{
    // Without a request the result is an empty string. Comparing with "4" therefore proves two
    // things at once: exactly one request was made, and it carried four values.
    QStringList counts;
    for (const kvts::Request &r : fx->requests(procedure))
        counts << QString::number(r.values.size());
    return counts.join(QLatin1Char(','));
}

// Clicks what the road needs inside a web page where the page draws it: the element's centre is read from the
// page, then the mouse clicks there. False when the element did not show within the time.
bool clickInPage(QWebEngineView *view, const QString &elementId, int timeoutMs = 20000)
{
    // A negative x means "not found yet"; the wait below ends on the first x of zero or more.
    QPoint at(-1, -1);
    // The id is pasted between single quotes as it is, so it must not contain a quote. The centre
    // comes back relative to the page's visible area and is used unchanged as a widget position,
    // which holds while the page's zoom factor is 1.
    const QString script =
        QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return null;"
                       "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
            .arg(elementId);
    const bool found = QTest::qWaitFor(
        [&] {
            // A missing element makes the script return null, which becomes an empty list; the
            // size test then leaves `at` as it was and the polling goes on while the page is still
            // loading.
            const QVariantList xy = roadui::pageValue(view, script, 2000).toList();
            if (xy.size() == 2)
                at = QPoint(qRound(xy.at(0).toDouble()), qRound(xy.at(1).toDouble()));
            return at.x() >= 0;
        },
        timeoutMs);
    if (!found)
        return false;
    // The web view hands its input to an inner widget, its focus proxy, and a mouse event sent to
    // the view itself would not reach the page. The view serves only when there is no proxy yet.
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    return true;
}

// Waits up to 20 seconds for the main window and the order window to be visible and for the live
// model to hold at least one row, because an open window alone does not show that data has
// arrived. Each pointer is tested before it is used, so this may be called before the windows
// exist; it then returns false after the wait.
bool onLiveBoard()
{
    return QTest::qWaitFor(
        [] {
            return FRM_MAIN && FRM_MAIN->isVisible() && FRM_ORD && FRM_ORD->isVisible() && FRM_ORD->liveModel() &&
                   FRM_ORD->liveModel()->rowCount() > 0;
        },
        20000);
}

// Compared with the whole box text, the leading "2:" included.
inline const QString kWrongPasswordBox = QStringLiteral("2:아이디 또는 비밀번호가 일치하지 않습니다.");
// Must differ from kvts::login::smsCode, or the roads' refusal steps would send the right code.
inline const QString kWrongCode = QStringLiteral("99999");
// A wrong SMS code is refused with the failure text, a line break and the server's message, as information.
bool wrongCodeRefused(const kv::MsgBoxSeam::Shown &box)
{
    // The callers pass boxes.last(), so this has to be asked right after the click, before another
    // box takes that place.
    return box.kind == QLatin1String("I") &&
           box.text == LAN_FAIL + QStringLiteral("\r\n") + QStringLiteral("인증번호가 일치하지 않습니다.");
}

// demopw: a wrong password first (refused with the server's message), then the change the server asks for:
// "지금 변경" on the notice, the SMS code requested, a wrong code refused, the right one taken, the new password
// saved; the next attempt with the new password logs in.
void passwordChangedRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, RoadChecks &checks,
                         ProgramRun &run)
{
    // One value in four places: typed into both password fields, used for the third login attempt,
    // and compared with what the server stored.
    const QString newPassword = QStringLiteral("Newpass123!");
    bool shown = false, laterOffered = false, wrongRefused = false;
    boxes.ok().ok(); // the wrong password, then "23:" the change is due
    // Returns true for this road's window, whether it was worked just now or before, and false for
    // another kind of modal. `shown` keeps the steps from running a second time if the lambda is
    // called again for the same window. The other roads' lambdas follow the same pattern.
    const auto answer = [&](QWidget *modal) {
        auto *w = qobject_cast<TfrmPasswordChage *>(modal);
        if (!w || shown)
            return w != nullptr;
        shown = true;
        // Read before the click on btnNowChange, so that it records the notice as it first
        // appeared.
        laterOffered = w->pnl180Change->isVisible();
        roadui::click(w->btnNowChange);
        roadui::typeInto(w->edtId, QStringLiteral("demopw"));
        roadui::typeInto(w->edtPhoneNumber, QStringLiteral("01012345678"));
        boxes.ok(); // the code is sent
        roadui::click(w->btnReqAuth);
        roadui::typeInto(w->edtAuthNum, kWrongCode);
        boxes.ok();
        roadui::click(w->btnAuth);
        // The box text alone would not prove the refusal: the panel for the new password must also
        // still be disabled, so a wrong code has opened nothing.
        wrongRefused = wrongCodeRefused(boxes.last()) && !w->PnlChangePassword->isEnabled();
        roadui::typeInto(w->edtAuthNum, kvts::login::smsCode);
        boxes.ok(); // "인증되었습니다."
        roadui::click(w->btnAuth);
        roadui::typeInto(w->edtOrgPassWord, newPassword);
        roadui::typeInto(w->edtNewPassword, newPassword);
        boxes.yes().ok(); // "정보를 수정하시겠습니까?", then changed
        roadui::click(w->btnChangePassword);
        return true;
    };
    // The passwords are tried in this order, one per attempt: the wrong one is refused, the old
    // one brings up the change window, the new one logs in. That is why the check below wants
    // exactly 3 attempts.
    const bool loggedIn = run.startAndLogIn(
        QStringLiteral("demopw"), {QStringLiteral("wrong1234!"), QStringLiteral("demo1234!"), newPassword}, answer);
    const QStringList texts = boxes.texts();
    // value(0) gives an empty entry when no box was shown, so a road that went wrong early fails
    // the check here instead of reading past the end of the list.
    checks.add(QStringLiteral("a wrong password gets the server's refusal and no login"),
               texts.value(0) == kWrongPasswordBox && boxes.shown().value(0).kind == QLatin1String("E") &&
                   run.loginAttempts() == 3,
               texts.join(QStringLiteral(" / ")));
    // Looked up after the run, so it shows the row as the change left it. The result can be empty
    // when the user is not found, so the check tests it before reading its columns.
    const auto user = fx->data().findRow(QStringLiteral("LOGIN_USERS"), kvts::login::U_ID, QStringLiteral("demopw"));
    // The counts follow the steps: CS08_17 once with 4 values for the code request, CS08_13 as
    // "2,2" for the wrong and the right code, CS08_18 once with 7 values for the save. A first
    // value of "1" marks the change, where the postponement sends "0". An empty U_MUST_CHANGE
    // shows that the server no longer holds the change as due.
    checks.add(QStringLiteral("the password change: the SMS code sent, a wrong code refused, the new password saved"),
               shown && laterOffered && wrongRefused && texts.value(1).startsWith(QStringLiteral("23:")) &&
                   texts.contains(QStringLiteral("인증되었습니다.")) &&
                   texts.contains(QStringLiteral("비밀번호가 정상적으로 변경되었습니다!")) &&
                   valueCounts(fx, QStringLiteral("CS08_17_V01")) == QStringLiteral("4") &&
                   valueCounts(fx, QStringLiteral("CS08_13_V01")) == QStringLiteral("2,2") &&
                   valueCounts(fx, QStringLiteral("CS08_18_V01")) == QStringLiteral("7") &&
                   fx->lastRequest(QStringLiteral("CS08_18_V01")).value(0) == QLatin1String("1") && user &&
                   user->value(kvts::login::U_PW) == newPassword && user->value(kvts::login::U_MUST_CHANGE).isEmpty(),
               QStringLiteral("window %1, later offered %2, wrong code refused %3; values CS08_17 %4, CS08_13 %5, "
                              "CS08_18 %6; boxes %7")
                   .arg(shown)
                   .arg(laterOffered)
                   .arg(wrongRefused)
                   .arg(valueCounts(fx, QStringLiteral("CS08_17_V01")), valueCounts(fx, QStringLiteral("CS08_13_V01")),
                        valueCounts(fx, QStringLiteral("CS08_18_V01")), texts.join(QStringLiteral(" / "))));
    // A failed login skips the 20 second wait of onLiveBoard, since the second operand is then not
    // evaluated. The same order is used in the other roads.
    checks.add(QStringLiteral("the new password logs in to the live board"), loggedIn && onLiveBoard(),
               run.startupReport().right(300));
}

// demopw: "90일 후 변경" postpones the change; the next attempt logs in.
void passwordPostponedRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, RoadChecks &checks,
                           ProgramRun &run)
{
    bool shown = false;
    // Only the first box is queued here; the one that confirms the postponement is queued in the
    // lambda, just before the click that raises it.
    boxes.ok(); // "23:" the change is due
    const auto answer = [&](QWidget *modal) {
        auto *w = qobject_cast<TfrmPasswordChage *>(modal);
        if (!w || shown)
            return w != nullptr;
        shown = true;
        boxes.ok(); // postponed until ...
        roadui::click(w->btn90Change);
        return true;
    };
    // The postponement ends the first attempt on the login window: the user presses again.
    const bool loggedIn =
        run.startAndLogIn(QStringLiteral("demopw"), {QStringLiteral("demo1234!"), QStringLiteral("demo1234!")}, answer);
    // Counted from the machine's current date, in the form the box shows it: 1 January of a common
    // year gives 1 April.
    const QString until = QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd"));
    const kvts::Request sent = fx->lastRequest(QStringLiteral("CS08_18_V01"));
    // The postponement uses the same procedure as the change, also with 7 values, but with "0"
    // first and "Y" last. The same password is given twice, because the first attempt ends with
    // the postponement and only the second reaches the board; hence 2 attempts.
    checks.add(QStringLiteral("\"90일 후 변경\" postpones the change by 90 days and the next attempt logs in"),
               shown && boxes.texts().value(1).contains(until) && sent.values.size() == 7 &&
                   sent.value(0) == QLatin1String("0") && sent.value(6) == QLatin1String("Y") &&
                   run.loginAttempts() == 2 && loggedIn && onLiveBoard(),
               QStringLiteral("window %1, attempts %2, values %3; boxes %4")
                   .arg(shown)
                   .arg(run.loginAttempts())
                   .arg(valueCounts(fx, QStringLiteral("CS08_18_V01")), boxes.texts().join(QStringLiteral(" / "))));
}

// demophone: the phone verification window; a wrong code is refused, the right one verifies the phone.
void phoneVerifiedRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, RoadChecks &checks,
                       ProgramRun &run)
{
    bool shown = false, counting = false, wrongRefused = false;
    // Filled while the window is open and reported after the run as a check of its own, so that a
    // failure of the unsent request can be told apart from one of the verification itself.
    QString notSentSeen;
    bool notSent = false;
    const auto answer = [&](QWidget *modal) {
        auto *w = qobject_cast<TFRM_AUTH_PHONE *>(modal);
        if (!w || shown)
            return w != nullptr;
        shown = true;
        // Typed with hyphens on purpose: the check below wants the digits alone, "01055556666",
        // both in the server's row and in USER_INFO.
        roadui::typeInto(w->CTE_AUTH_PHONE, QStringLiteral("010-5555-6666"));
        roadui::click(w->CBTN_REQ_AUTH_NUM);
        // Read directly after the click, while the label must still show the full three minutes.
        // No box answer is queued for this request, unlike the code requests in the other two
        // windows.
        counting = w->CLB_AUTH_TIME->text() == QStringLiteral("03:00");
        roadui::typeInto(w->CTE_AUTH_NUM, kWrongCode);
        boxes.ok();
        roadui::click(w->CBTN_REG);
        wrongRefused = wrongCodeRefused(boxes.last()) && w->isVisible();
        roadui::typeInto(w->CTE_AUTH_NUM, kvts::login::smsCode);
        // Before the login's own connection, "등록" goes on a connection of its own: one that cannot be made
        // (its key exchange dropped on every try) leaves the code unsent, told so in the box that waits.
        const qsizetype sent = fx->requests(QStringLiteral("LN00_04_V01")).size();
        // Boxes shown so far. The list is cut at this point below, so the earlier refusal is not
        // counted among the two boxes expected from the next click.
        const int before = boxes.shownCount();
        // One fault per try the client makes: with three tries, three drops. One fewer would let
        // the last try through; one more would still be waiting for the final click, which has to
        // succeed.
        fx->scriptKeyFault(kvts::KeyFault::of(kvts::KeyFault::DropOnKeyRequest), kv::channelTimings().keyTries);
        boxes.ok().ok(); // no connection to the server, the request not sent
        roadui::click(w->CBTN_REG);
        const QList<kv::MsgBoxSeam::Shown> told = boxes.shown().mid(before);
        // Not sent means all of this together: exactly two boxes, the last with the network
        // failure text and the expected kind, no further LN00_04 request at the server, the window
        // still open, and no queued answer left over.
        notSent = told.size() == 2 && told.last().text == LAN_NET_FAIL && told.last().kind == kv::notDoneBoxKind() &&
                  fx->requests(QStringLiteral("LN00_04_V01")).size() == sent && w->isVisible() &&
                  boxes.allAnswersConsumed();
        notSentSeen = QStringLiteral("%1 sent; boxes [%2], the last %3")
                          .arg(fx->requests(QStringLiteral("LN00_04_V01")).size() - sent)
                          .arg(boxes.texts().mid(before).join(QStringLiteral(" / ")), boxes.last().kind);
        // The faults are used up and the right code is still in its field, so the same click now
        // gets its connection and verifies the phone.
        roadui::click(w->CBTN_REG);
        return true;
    };
    const bool loggedIn = run.startAndLogIn(QStringLiteral("demophone"), {QStringLiteral("demo1234!")}, answer);
    const auto user = fx->data().findRow(QStringLiteral("LOGIN_USERS"), kvts::login::U_ID, QStringLiteral("demophone"));
    // LN00_04 is "6,6" although "등록" was pressed three times: the wrong code and the final click
    // reached the server, the press without a connection did not. A third entry would mean that
    // the unsent request had arrived after all.
    checks.add(QStringLiteral("the phone verification: the code requested, a wrong code refused, the phone verified, "
                              "the live board"),
               shown && counting && wrongRefused &&
                   valueCounts(fx, QStringLiteral("LN00_03_V01")) == QStringLiteral("5") &&
                   valueCounts(fx, QStringLiteral("LN00_04_V01")) == QStringLiteral("6,6") && user &&
                   user->value(kvts::login::U_AUTH_TEL) == QStringLiteral("01055556666") &&
                   USER_INFO.AUTH_TEL.str() == QStringLiteral("01055556666") && loggedIn && onLiveBoard(),
               QStringLiteral("window %1, counting %2, wrong code refused %3; values LN00_03 %4, LN00_04 %5; boxes %6")
                   .arg(shown)
                   .arg(counting)
                   .arg(wrongRefused)
                   .arg(valueCounts(fx, QStringLiteral("LN00_03_V01")), valueCounts(fx, QStringLiteral("LN00_04_V01")),
                        boxes.texts().join(QStringLiteral(" / "))));
    checks.add(QStringLiteral("the phone verification's \"등록\" whose own connection cannot be made is told not sent "
                              "in the box that waits, and nothing reaches the server"),
               notSent, notSentSeen);
}

// demopc: this PC registered at the login (a wrong code refused first); on the board, "인증단말기" lists it and
// renames it.
void pcRegisteredRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, RoadChecks &checks, ProgramRun &run)
{
    bool shown = false, wrongRefused = false;
    const auto answer = [&](QWidget *modal) {
        auto *w = qobject_cast<TFRM_REG_DEVICE *>(modal);
        if (!w || shown)
            return w != nullptr;
        shown = true;
        // The field takes digits only (a shortcut's letter would be refused): typed key by key into the empty field.
        QTest::keyClicks(w->edtRegDeviceAuthPhoneNum, QStringLiteral("01012345678"));
        boxes.ok(); // the code is sent
        roadui::click(w->CBTN_REQ_AUTH_NUM);
        roadui::typeInto(w->CTE_AUTH_NUM, kWrongCode);
        boxes.ok();
        roadui::click(w->CBTN_REG);
        wrongRefused = wrongCodeRefused(boxes.last()) && w->isVisible();
        roadui::typeInto(w->CTE_AUTH_NUM, kvts::login::smsCode);
        // The alias is entered only after the wrong code was refused. "office" is then looked for
        // twice: in the server's row and in the window's list.
        roadui::typeInto(w->CTE_ALIAS_NAME, QStringLiteral("office"));
        boxes.ok(); // "등록되었습니다"
        roadui::click(w->CBTN_REG);
        return true;
    };
    const bool loggedIn = run.startAndLogIn(QStringLiteral("demopc"), {QStringLiteral("demo1234!")}, answer);
    // Identifies this PC from here on: the server's device rows and the rows of the window's table
    // are both matched against it.
    const QString mc = USER_INFO.MC.str();
    // Reads the server's rows anew on each call, so the same lambda shows "office" after the
    // registration and "front desk" after the renaming. Without a matching row it returns an empty
    // one, whose value(4) is empty and fails the comparison.
    const auto held = [&] {
        for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("SET_DEVICES")))
            if (r.value(0) == QLatin1String("demopc") && r.value(1) == mc)
                return r;
        return kvts::Dataset::Row();
    };
    // boxes.last() has to be the registration's own box, so this check stands before the device
    // window raises further ones. "8,8" is the wrong code and then the right one, both sent by the
    // same procedure.
    checks.add(QStringLiteral("this PC's registration: a wrong code refused, \"등록되었습니다\", the live board"),
               shown && wrongRefused && boxes.last().text == QStringLiteral("등록되었습니다") &&
                   valueCounts(fx, QStringLiteral("LN00_05_V01")) == QStringLiteral("8,8") &&
                   held().value(4) == QLatin1String("office") && loggedIn && onLiveBoard(),
               QStringLiteral("window %1, wrong code refused %2; values LN00_03 %3, LN00_05 %4; held \"%5\"; boxes %6")
                   .arg(shown)
                   .arg(wrongRefused)
                   .arg(valueCounts(fx, QStringLiteral("LN00_03_V01")), valueCounts(fx, QStringLiteral("LN00_05_V01")),
                        held().join(QLatin1Char('|')), boxes.texts().join(QStringLiteral(" / "))));
    // Without the order window there is no button to press. The road does not pass unnoticed: the
    // check above has already failed, because onLiveBoard needs FRM_ORD too.
    if (!FRM_ORD)
        return;

    // "인증단말기": "조회" lists the user's devices; a double-click on this PC opens its panel; the new alias is saved.
    QString listed, relisted, told;
    // Gives the row and the alias shown for this PC, or -1 and an empty text when it is not
    // listed. A table cell without an item yields null, so the item is tested before its text is
    // read.
    const auto aliasOfThisPc = [mc](TfrmRegDeviceAdmin *w) {
        for (int r = 0; r < w->grdRegDevice->rowCount(); ++r)
            if (w->grdRegDevice->item(r, TfrmRegDeviceAdmin::ColDeviceId) &&
                w->grdRegDevice->item(r, TfrmRegDeviceAdmin::ColDeviceId)->text() == mc)
                return std::pair{r, w->grdRegDevice->item(r, TfrmRegDeviceAdmin::ColNick)->text()};
        return std::pair{-1, QString()};
    };
    const bool opened = answerModal<TfrmRegDeviceAdmin>(
        kv::test::namedControl<QPushButton>(FRM_ORD, "btnRegDevice"), [&](TfrmRegDeviceAdmin *w) {
            roadui::click(w->btnRegDeviceSearch);
            const auto [row, alias] = aliasOfThisPc(w);
            listed = alias;
            // `told` and `relisted` stay empty on this way out, so the check after the window
            // fails and its text shows what is missing.
            if (row < 0)
                return;
            // The first click of the double-click presses the cell, the second opens it.
            const QModelIndex cell = w->grdRegDevice->model()->index(row, TfrmRegDeviceAdmin::ColNick);
            const bool hit = roadui::clickCell(w->grdRegDevice, cell) && roadui::clickCell(w->grdRegDevice, cell, true);
            // The panel decides, not `hit`: a click may land on the cell and still not open it.
            // `hit` and the two row numbers only go into the text, to tell a missed cell from a
            // wrong current row.
            if (!w->pnlRegDeviceAuth->isVisible()) {
                told = QStringLiteral("(no panel: cell hit %1, current row %2 of %3)")
                           .arg(hit)
                           .arg(w->grdRegDevice->currentRow())
                           .arg(row);
                return;
            }
            roadui::typeInto(w->edtRegDeviceAuthDeviceName, QStringLiteral("front desk"));
            boxes.yes().ok();
            roadui::click(w->btnRegDeviceChange);
            told = boxes.last().text;
            // Looked up again instead of reusing `row`, so the check does not depend on the list
            // keeping its order after the renaming.
            relisted = aliasOfThisPc(w).second;
            // The check below wants frmRegDeviceAdmin to be null, so the window must be gone, not
            // merely hidden, by then.
            roadui::click(w->cxButton1);
        });
    // The new alias has to appear in the window's list and in the server's row. CS08_11 is "1,1"
    // though the road presses "조회" once, so the window asks for the list one more time by itself.
    checks.add(QStringLiteral("\"인증단말기\" lists this PC and renames it; the server holds the new alias"),
               opened && listed.contains(QStringLiteral("office")) && told == QStringLiteral("처리되었습니다!") &&
                   relisted.contains(QStringLiteral("front desk")) && held().value(4) == QLatin1String("front desk") &&
                   valueCounts(fx, QStringLiteral("CS08_11_V02")) == QStringLiteral("1,1") &&
                   valueCounts(fx, QStringLiteral("CS08_12_V02")) == QStringLiteral("5") && !frmRegDeviceAdmin,
               QStringLiteral("opened %1, listed \"%2\", told \"%3\", listed after \"%4\", held \"%5\"; values CS08_11 "
                              "%6, CS08_12 %7")
                   .arg(opened)
                   .arg(listed, told, relisted, held().join(QLatin1Char('|')),
                        valueCounts(fx, QStringLiteral("CS08_11_V02")),
                        valueCounts(fx, QStringLiteral("CS08_12_V02"))));
}

// demomaster: the payback contract page opens after the login; "서명" signs it and the start-up goes on to the
// board; the window closed leaves it unsigned and the session ends.
void contractRoad(kv::test::ServerFixture &fx, RoadChecks &checks, ProgramRun &run, bool sign)
{
    bool shown = false, clicked = false, closed = false;
    QString caption;
    const auto answer = [&](QWidget *modal) {
        auto *w = qobject_cast<TfrmReqPay *>(modal);
        if (!w || shown)
            return w != nullptr;
        shown = true;
        // Read while the window is open; the check compares it after the window has gone.
        caption = w->windowTitle();
        // "서명" on the page signs it; closing the window (Escape) leaves it unsigned.
        if (sign)
            clicked = clickInPage(w->Chromium1, QStringLiteral("sign"));
        else {
            QTest::keyClick(w, Qt::Key_Escape);
            // Nothing on the page is clicked on this path, so the flag is set by hand and the
            // check can ask for `clicked` both ways.
            clicked = true;
        }
        // The click or key press returns before the window has reacted, so the closing is awaited
        // for up to 10 seconds and its outcome kept for the check.
        closed = QTest::qWaitFor([w] { return !w->isVisible(); }, 10000);
        return true;
    };
    // The last argument turns true once the main window exists but is hidden, which is the state
    // the unsigned path ends in; that path never gets to the board.
    const bool loggedIn = run.startAndLogIn(QStringLiteral("demomaster"), {QStringLiteral("demo1234!")}, answer,
                                            [] { return FRM_MAIN && !FRM_MAIN->isVisible(); });
    // Stays empty when no row matches, which fails both variants: signing wants "Y", closing wants
    // "N".
    QString state;
    for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("SET_CONTRACTS")))
        if (r.value(0) == USER_INFO.BR.str() && r.value(1) == QLatin1String("000008"))
            state = r.value(2);
    const QString asked = valueCounts(fx, QStringLiteral("CS08_21_V01"));
    const QString seen = QStringLiteral("page \"%1\" %2, clicked %3, closed %4; signed \"%5\"; values CS08_21 %6; %7")
                             .arg(caption)
                             .arg(shown)
                             .arg(clicked)
                             .arg(closed)
                             .arg(state, asked, run.startupReport().right(300));
    // Signed, the login must reach the live board. Unsigned, loggedIn is not asked for; instead
    // the main window must become hidden with Tag 99 within 10 seconds, and only after that wait
    // is go_TcpClient expected to be null. Both variants want exactly one CS08_21 request with one
    // value.
    if (sign)
        checks.add(QStringLiteral("the contract page signed with \"서명\" goes on to the live board"),
                   shown && clicked && closed && caption == QStringLiteral("페이백 보상지급 서명") &&
                       state == QLatin1String("Y") && asked == QStringLiteral("1") && loggedIn && onLiveBoard(),
                   seen);
    else
        checks.add(
            QStringLiteral("the contract page closed unsigned ends the session"),
            shown && clicked && closed && state == QLatin1String("N") && asked == QStringLiteral("1") &&
                QTest::qWaitFor([] { return FRM_MAIN && !FRM_MAIN->isVisible() && FRM_MAIN->Tag == 99; }, 10000) &&
                !go_TcpClient,
            seen);
}

// Logs in, picks the radOrdWkControl option in the settings and returns to the board. It creates
// no program folder or server, so the caller must have them ready. On an early return `seen` gives
// the reason and `chosen` is left as FirstStart sets it.
FirstStart chooseOrderBoardFirst(const QString &id, const QString &password)
{
    FirstStart out;
    kv::test::MsgBoxAnswerer boxes;
    ProgramRun run;
    // The edition index is global and may still hold another run's choice. It is set before
    // applyEditionStrings, and both come before the start.
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyEditionStrings();
    if (!run.startAndLogIn(id, password)) {
        out.seen = QStringLiteral("no login: ") + run.startupReport();
        return out;
    }
    out.keepTimeAsked = run.keepTimeAsked();
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    // Read after the click and tested for null, since the settings window may not have been
    // created.
    TFRM_CONFIG *config = FRM_CONFIG;
    if (!config || !config->isVisible()) {
        out.seen = QStringLiteral("\"설정\" did not open");
        return out;
    }
    // The tab is found by the button it contains, not by a fixed number, so reordering the tabs
    // does not break this. It must be in front before the button can be clicked.
    QTabWidget *tabs = config->cxPageControl1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(config->radOrdWkControl))
            roadui::clickTab(tabs, i);
    boxes.ok();
    roadui::click(config->radOrdWkControl);
    // Read back from the settings file, so it proves the choice was saved and not just shown. A
    // missing key gives an empty text, which is not "1".
    const QString saved = kv::IniFile(kv::settings::filePath())
                              .ReadString(QStringLiteral("User"), QStringLiteral("VIEW_WORK_CONTROL"), QString());
    // The answerer was created in this function, so a count of 1 also means that the login before
    // it raised no box.
    out.chosen = config->radOrdWkControl->isChecked() && boxes.shownCount() == 1 &&
                 boxes.last().text == kv::config::restartMessage && saved == QLatin1String("1");
    out.seen = QStringLiteral("box \"%1\", saved \"%2\"").arg(boxes.last().text, saved);
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
    return out;
}

// Each name is at once the row's tag, the value loginPathRoad compares and part of the journal's
// file name. A new name needs its own branch there, because the final else takes every unknown one
// as the contract closed unsigned.
void loginPathRows()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"password changed", "password postponed", "phone verified", "pc registered",
                             "contract signed", "contract closed"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void loginPathRoad(const QString &path)
{
    // The order of these locals matters: they are destroyed in reverse, so the checks, the run and
    // the box answerer go before the server, and the server before the folder it was set up with.
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
    kv::test::TempProgramFolder folder;
    // "phone verified" becomes "login-phone-verified".
    QString name = QStringLiteral("login-") + path;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    kv::test::ServerFixture fx(roadServerOptions(name));
    // A failure here leaves the function at once, before the program is started.
    QVERIFY(prepareRoadSite(folder, fx));
    // Must follow prepareRoadSite, which has just changed deployment.ini.
    kv::reloadDeployment();
    kv::test::MsgBoxAnswerer boxes;
    ProgramRun run;
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyEditionStrings();
    RoadChecks checks(fx);
    if (path == QLatin1String("password changed"))
        passwordChangedRoad(fx, boxes, checks, run);
    else if (path == QLatin1String("password postponed"))
        passwordPostponedRoad(fx, boxes, checks, run);
    else if (path == QLatin1String("phone verified"))
        phoneVerifiedRoad(fx, boxes, checks, run);
    else if (path == QLatin1String("pc registered"))
        pcRegisteredRoad(fx, boxes, checks, run);
    else
        contractRoad(fx, checks, run, path == QLatin1String("contract signed"));
    // The new account road continues in the session that the signed contract left on the board;
    // after the unsigned one the session has ended. Its findings pass through the lambda into the
    // same `checks`, so they count in the one verdict below.
    if (path == QLatin1String("contract signed"))
        kv::road::newAccountRoad(fx, boxes, [&checks](auto... a) { checks.add(a...); });
    // An answer left in the queue means that an expected box never came, which the roads' own
    // checks may not notice. It is asked after the last road, when no more boxes are due.
    checks.add(QStringLiteral("every box was answered"), boxes.allAnswersConsumed(), boxes.report());
    checks.serverEndedClean();
    checks.noHiddenClicks();
    if (!checks.allPassed())
        checks.print();
    // The only verdict on the checks, reached after all of them were recorded, so the message can
    // name each one that failed.
    QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
}

} // namespace roadrun
