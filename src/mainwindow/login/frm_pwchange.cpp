/*
 * Leads the user through a password change: request a code by SMS, confirm it, then send it again
 * with the new password. Each step unlocks the next by enabling its panel, and the global
 * GLAUTH_SEQ carries the sequence from the first reply into the two later calls. setTypeCode must
 * be called before the window is first shown, because FormShow reads the code once to choose the
 * notice and, for "23", the postponement panel. The dialog is accepted when the password was
 * changed or the change was put off; closing it or an unknown outcome rejects it.
 */
#include "mainwindow/login/frm_pwchange.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/login/login_widgets.h"
#include "platform/platform.h"
#include "session/login/login_calls.h"
#include "session/login/login_logic.h"
#include "session/login/login_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Not set by the constructor; the destructor clears it if it names this window.
TfrmPasswordChage *frmPasswordChage = nullptr;

namespace {

const char *procSmsRequest = "CS08_17_V01";
const char *procSmsConfirm = "CS08_13_V01";
// Serves both the change and the postponement. The first value ("1" or "0") and the last ("N" or
// "Y") differ between the two.
const char *procChange = "CS08_18_V01";
const QString pwCallType = QStringLiteral("ADM1");

QString pwJoined(const QStringList &values)
{
    return kv::login::joinValues(values, gs_Sep);
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &hint, bool masked)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    // This only bounds the typing; whether a new password is acceptable is decided by
    // checkNewPassword when the change is requested.
    e->setMaxLength(50);
    if (masked) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    QPalette pal = e->palette();
    pal.setColor(QPalette::PlaceholderText, QColor(0x95, 0x95, 0x95));
    pal.setColor(QPalette::Text, Qt::black);
    e->setPalette(pal);
    return e;
}

// Builds one step of the form: a panel with a single button, which is handed back through the
// reference. Qt disables a widget's children with it, so the rest of the code locks and unlocks a
// step through its panel and leaves the button alone.
QWidget *stepPanel(QWidget *parent, const char *panelName, QPushButton *&button, const char *buttonName,
                   const QString &caption)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    button = new QPushButton(caption, panel);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setAutoDefault(false);
    l->addWidget(button);
    // Steps start locked: the request opens when a phone number is typed, the confirmation after a
    // request, the change after a confirmation.
    panel->setEnabled(false);
    return panel;
}

} // namespace

TfrmPasswordChage::TfrmPasswordChage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPasswordChage"));
    setWindowTitle(QStringLiteral("비밀번호 변경"));
    // setWindowFlags replaces all flags, so Qt::Dialog has to be named again.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(461, 551);

    auto *root = new QVBoxLayout(this);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->addWidget(new QLabel(QStringLiteral("         비밀번호 변경"), title), 1);
    cxImage1 = new QPushButton(QStringLiteral("✕"), title);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setFlat(true);
    titleRow->addWidget(cxImage1);
    (new kv::login::WindowDrag(this))->addHandle(title); // the title bar moves the window
    root->addWidget(title);

    // This label is never displayed by the dialog; its tooltip is the storage behind setTypeCode
    // and typeCode.
    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->hide();
    imgMemo17 = new QLabel(QStringLiteral("비밀번호 변경 주기가 지났습니다. 새 비밀번호를 등록하세요."), this);
    imgMemo23 = new QLabel(
        QStringLiteral("비밀번호를 변경한 지 오래되었습니다. 지금 변경하거나 90일 뒤로 미룰 수 있습니다."), this);
    imgMemo24 = new QLabel(QStringLiteral("초기화된 비밀번호입니다. 새 비밀번호를 등록하세요."), this);
    imgMemo17->setObjectName(QStringLiteral("imgMemo17"));
    imgMemo23->setObjectName(QStringLiteral("imgMemo23"));
    imgMemo24->setObjectName(QStringLiteral("imgMemo24"));
    // All notices start hidden; FormShow reveals at most one of them.
    for (QLabel *m : {imgMemo17, imgMemo23, imgMemo24}) {
        m->setWordWrap(true);
        m->hide();
        root->addWidget(m);
    }

    auto *grid = new QGridLayout;
    edtId = edit(this, "edtId", QStringLiteral("회원 아이디"), false);
    edtPhoneNumber = edit(this, "edtPhoneNumber", QStringLiteral("휴대폰 번호 입력"), false);
    // Accepts digits only, or nothing: the hyphen in 010-1234 cannot be typed. Whether the number
    // is a usable one is checked when the code is requested.
    edtPhoneNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPhoneNumber));
    pnlReqAuth = stepPanel(this, "pnlReqAuth", btnReqAuth, "btnReqAuth", QStringLiteral("인증번호 요청"));
    edtAuthNum = edit(this, "edtAuthNum", QString(), true);
    pnlAuth = stepPanel(this, "pnlAuth", btnAuth, "btnAuth", QStringLiteral("인증확인"));
    // Despite its name this field takes the new password, and edtNewPassword below takes its
    // repetition. It is the text of this field that is sent.
    edtOrgPassWord =
        edit(this, "edtOrgPassWord", QStringLiteral("영문,숫자,특수문자 포함 10~20자(한글,공백 불가)"), true);
    edtNewPassword = edit(this, "edtNewPassword", QStringLiteral("비밀번호 재입력"), true);
    PnlChangePassword =
        stepPanel(this, "PnlChangePassword", btnChangePassword, "btnChangePassword", QStringLiteral("비밀번호 변경"));
    grid->addWidget(edtId, 0, 0, 1, 2);
    grid->addWidget(edtPhoneNumber, 1, 0);
    grid->addWidget(pnlReqAuth, 1, 1);
    grid->addWidget(edtAuthNum, 2, 0);
    grid->addWidget(pnlAuth, 2, 1);
    grid->addWidget(edtOrgPassWord, 3, 0, 1, 2);
    grid->addWidget(edtNewPassword, 4, 0, 1, 2);
    grid->addWidget(PnlChangePassword, 5, 0, 1, 2);
    root->addLayout(grid);
    root->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    cxImage3 = new QPushButton(QStringLiteral("닫기"), this);
    cxImage3->setObjectName(QStringLiteral("cxImage3"));
    bottom->addWidget(cxImage3);
    root->addLayout(bottom);

    // The postponement panel covers the whole window for code "23".
    pnl180Change = new QWidget(this);
    pnl180Change->setObjectName(QStringLiteral("pnl180Change"));
    pnl180Change->setAutoFillBackground(true);
    auto *later = new QVBoxLayout(pnl180Change);
    auto *laterText =
        new QLabel(QStringLiteral("비밀번호를 변경한 지 오래되었습니다.\n지금 변경하시겠습니까?"), pnl180Change);
    laterText->setAlignment(Qt::AlignCenter);
    later->addStretch();
    later->addWidget(laterText);
    btnNowChange = new QPushButton(QStringLiteral("지금 변경하기"), pnl180Change);
    btnNowChange->setObjectName(QStringLiteral("btnNowChange"));
    btn90Change = new QPushButton(QStringLiteral("90일 후에 변경하기"), pnl180Change);
    btn90Change->setObjectName(QStringLiteral("btn90Change"));
    later->addWidget(btnNowChange);
    later->addWidget(btn90Change);
    later->addStretch();
    // Without this it would appear together with the dialog, whatever the type code is.
    pnl180Change->hide();

    connect(btnReqAuth, &QPushButton::clicked, this, &TfrmPasswordChage::btnReqAuthClick);
    connect(btnAuth, &QPushButton::clicked, this, &TfrmPasswordChage::btnAuthClick);
    connect(btnChangePassword, &QPushButton::clicked, this, &TfrmPasswordChage::btnChangePasswordClick);
    connect(btn90Change, &QPushButton::clicked, this, &TfrmPasswordChage::btn90ChangeClick);
    connect(btnNowChange, &QPushButton::clicked, this, &TfrmPasswordChage::btnNowChangeClick);
    connect(cxImage1, &QPushButton::clicked, this, &TfrmPasswordChage::btnCloseClick);
    connect(cxImage3, &QPushButton::clicked, this, &TfrmPasswordChage::btnCloseClick);
    // Typing a number unlocks the SMS request.
    connect(edtPhoneNumber, &QLineEdit::textEdited, this, [this] { pnlReqAuth->setEnabled(true); });

    // Enter belongs to the fields' own handlers; no button of this window is pressed by it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

TfrmPasswordChage::~TfrmPasswordChage()
{
    if (frmPasswordChage == this)
        frmPasswordChage = nullptr;
}

// Has no effect on a window already shown, since the code is read only at the first show.
void TfrmPasswordChage::setTypeCode(const QString &code)
{
    lblType->setToolTip(code);
}

QString TfrmPasswordChage::typeCode() const
{
    return lblType->toolTip();
}

void TfrmPasswordChage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can receive several show events, for instance after being hidden. Running FormShow
    // again would put the postponement panel back over a form the user had already chosen to fill
    // in.
    if (!m_shownOnce) {
        m_shownOnce = true;
        kv::login::centreOnScreen(this);
        FormShow();
    }
}

void TfrmPasswordChage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    pnl180Change->setGeometry(rect());
}

// Any other code, or none, shows no notice and leaves the form usable.
void TfrmPasswordChage::FormShow()
{
    const QString code = typeCode();
    if (code == QLatin1String("17")) {
        imgMemo17->show();
    } else if (code == QLatin1String("24")) {
        imgMemo24->show();
    } else if (code == QLatin1String("23")) {
        // This notice lies beneath the postponement panel and becomes visible once the user
        // chooses to change now.
        imgMemo23->show();
        pnl180Change->setGeometry(rect());
        pnl180Change->raise();
        pnl180Change->show();
    }
}

// Needed before the first call to the server, so the code request and the postponement both start
// with it. The confirm and change steps do not repeat it, as their panels open only after a
// request went through.
void TfrmPasswordChage::connectForChange()
{
    // The requests of this window go out before any login completed: on a connection of their own.
    USER_INFO.LOGIN = QStringLiteral("1");
    kv::login::findEndpoint();
}

void TfrmPasswordChage::btnReqAuthClick()
{
    // Both checks come before connecting, so incomplete input sends nothing.
    if (edtId->text().trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("아이디를 입력하세요"), QStringLiteral("I"));
        edtId->setFocus();
        return;
    }
    if (!kv::login::isChangeMobileNumber(edtPhoneNumber->text().trimmed())) {
        func_ShowMsg(QStringLiteral("연락처를 확인해주세요"), QStringLiteral("I"));
        edtPhoneNumber->setFocus();
        return;
    }
    connectForChange();
    proc_RequestAuthNum();
}

// Asks for the SMS code and keeps the sequence from the reply. ID "user1" and phone "01012345678"
// give the values U, user1, 3, 01012345678, joined with gs_Sep.
void TfrmPasswordChage::proc_RequestAuthNum()
{
    const QString proc = QString::fromLatin1(procSmsRequest);
    // Forgets the sequence of an earlier request, so that a failed one cannot leave an old
    // sequence to be paired with a new code.
    GLAUTH_SEQ.clear();
    const QString params =
        pwJoined({QStringLiteral("U"), edtId->text().trimmed(), QStringLiteral("3"), edtPhoneNumber->text().trimmed()});
    const kv::login::CheckedReply r = kv::login::callChecked(proc, pwCallType, params);
    if (!r.ok())
        return;
    func_ShowMsg(QStringLiteral("인증번호가 발송되었습니다."), QStringLiteral("I"));
    pnlAuth->setEnabled(true);
    // An accepted reply may come without a row; there is then no sequence to keep, and GLAUTH_SEQ
    // stays empty.
    if (!r.reply.row) {
        func_ShowMsg(LAN_FAIL + QStringLiteral("\n") + r.reply.message, QStringLiteral("I"));
        proc_WriteLog(proc + QStringLiteral(" ") + params + QStringLiteral(" ") + r.reply.message);
        return;
    }
    // The first column is the sequence; the confirmation and the change both send it back.
    GLAUTH_SEQ = r.reply.row->c[0];
    edtAuthNum->setFocus();
}

void TfrmPasswordChage::btnAuthClick()
{
    const QString code = edtAuthNum->text().trimmed();
    if (code.isEmpty()) {
        func_ShowMsg(QStringLiteral("인증번호를 입력하세요."), QStringLiteral("E"));
        edtAuthNum->setFocus();
        return;
    }
    // The code is checked together with the sequence of its own request, not alone.
    const kv::login::CheckedReply r =
        kv::login::callChecked(QString::fromLatin1(procSmsConfirm), pwCallType, pwJoined({GLAUTH_SEQ, code}));
    if (r.ok()) {
        func_ShowMsg(QStringLiteral("인증되었습니다."), QStringLiteral("I"));
        // The first two steps are finished and get locked. edtAuthNum must keep its text, because
        // the change sends the code once more.
        pnlReqAuth->setEnabled(false);
        pnlAuth->setEnabled(false);
        PnlChangePassword->setEnabled(true);
        edtOrgPassWord->setFocus();
    } else if (r.status == kv::login::CheckedReply::Failed) {
        // Only a Failed status locks the change step; after other unsuccessful outcomes the panel
        // stays as it was.
        PnlChangePassword->setEnabled(false);
    }
}

void TfrmPasswordChage::btnChangePasswordClick()
{
    // Passwords are judged and sent untrimmed, unlike the ID and the code, so the server receives
    // exactly the text that passed this check.
    const kv::login::PasswordVerdict v = kv::login::checkNewPassword(edtOrgPassWord->text(), edtNewPassword->text());
    if (!v.ok()) {
        func_ShowMsg(v.message, v.kind);
        edtOrgPassWord->setFocus();
        return;
    }
    // The answer 1 means yes; after any other answer nothing is sent and the form stays open.
    if (func_ShowMsg(QStringLiteral("정보를 수정하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    const QString params = pwJoined({QStringLiteral("1"), GLAUTH_SEQ, edtAuthNum->text().trimmed(), QStringLiteral("U"),
                                     edtId->text().trimmed(), edtOrgPassWord->text(), QStringLiteral("N")});
    const kv::login::CheckedReply r = kv::login::callChecked(QString::fromLatin1(procChange), pwCallType, params);
    // Tested before the plain failure: that one leaves the window open for another try, which must
    // not happen while the first change may already have taken effect.
    if (r.unknown()) {
        endAfterUnknown();
        return;
    }
    if (!r.ok())
        return;
    func_ShowMsg(QStringLiteral("비밀번호가 정상적으로 변경되었습니다!"), QStringLiteral("I"));
    accept();
}

// Puts the change off using the ID in USER_INFO, since edtId lies covered by the panel and may be
// empty.
void TfrmPasswordChage::btn90ChangeClick()
{
    connectForChange();
    // Only for the message; the date itself is not sent. From 1 January of a common year, 90 days
    // lead to 1 April.
    const QString until = kv::platform::clock().now().addDays(90).toString(QStringLiteral("yyyy-MM-dd"));
    // The same seven places as in the change request. Sequence, code and password are passed empty
    // rather than left out, so the later values keep their positions.
    const QString params = pwJoined(
        {QStringLiteral("0"), QString(), QString(), QStringLiteral("U"), USER_INFO.ID, QString(), QStringLiteral("Y")});
    const kv::login::CheckedReply r = kv::login::callChecked(QString::fromLatin1(procChange), pwCallType, params);
    // As with the change, an unknown outcome closes the window instead of allowing a second send.
    if (r.unknown()) {
        endAfterUnknown();
        return;
    }
    if (!r.ok())
        return;
    func_ShowMsg(QStringLiteral("비밀번호변경을\r") + until + QStringLiteral(" 까지 유예하였습니다"),
                 QStringLiteral("I"));
    accept();
}

// Calls the base class on purpose: this class's own reject() would first ask whether to cancel,
// though there is nothing left to decide.
void TfrmPasswordChage::endAfterUnknown()
{
    // Whether the password changed (or the change was put off) is not known, and this window has nothing to
    // read it back from: it closes without sending anything again, and the next login shows which holds.
    QDialog::reject();
}

void TfrmPasswordChage::btnNowChangeClick()
{
    // The form underneath was complete all along; hiding the panel is enough to reach it.
    pnl180Change->hide();
    edtId->setFocus();
}

// Asks before giving up, since leaving without a change cancels the login. The base reject() is
// named explicitly because the override below calls this method; a plain reject() would loop back
// here and ask again.
void TfrmPasswordChage::btnCloseClick()
{
    if (func_ShowMsg(QStringLiteral("비밀번호를 변경하지 않으면\r로그인이 취소됩니다\r취소하시겠습니까?"),
                     QStringLiteral("Q")) == 1)
        QDialog::reject();
}

// Escape and the system's close request both reach a QDialog through reject(), so they get the
// same question as the two close buttons.
void TfrmPasswordChage::reject()
{
    btnCloseClick();
}
