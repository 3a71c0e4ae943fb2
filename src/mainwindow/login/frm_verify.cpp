/*
 * Runs two modal SMS verification windows, one that registers a phone number for the user and one
 * that registers this PC. In both, a request makes the server send a code and return a sequence
 * value, a countdown starts, and the registration sends the sequence back with the typed code. The
 * shared base owns the countdown, the request and register buttons and the first-show setup, while
 * each window adds its fields and calls. The countdown label is also state: its text "00:00" means
 * that no request is pending, so FormShow must set it before the first request.
 */
#include "mainwindow/login/frm_verify.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/login/login_calls.h"
#include "session/login/login_logic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

// The destructors clear these, but only when they point at the window being destroyed.
TFRM_AUTH_PHONE *FRM_AUTH_PHONE = nullptr;
TFRM_REG_DEVICE *FRM_REG_DEVICE = nullptr;

namespace {

const QString callType = QStringLiteral("SLG1");
// Both windows request their code through this one procedure; the fourth value, "1" for the phone
// and "2" for the PC, tells the requests apart.
const QString procRequest = QStringLiteral("LN00_03_V01");
const QString procPhone = QStringLiteral("LN00_04_V01");
const QString procDevice = QStringLiteral("LN00_05_V01");
const QString codeHint = QStringLiteral("인증번호를 입력하세요");

QString joined(const QStringList &values)
{
    return kv::login::joinValues(values, gs_Sep);
}

// The first character of the user type, so "L5" gives "L"; an empty type gives an empty value,
// which still keeps its place in the request.
QString kindLetter()
{
    const QString cd = USER_INFO.USER_TYPE_CD;
    return cd.left(1);
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &hint, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    e->setMaxLength(maxLength);
    return e;
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
// would then click one. Switched off, Enter cannot send a request or a registration by accident.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A request of the verification windows; the reply only when the server answered "1". Refusals and unknown
// outcomes are shown and logged by callChecked.
std::optional<kv::login::LoginReply> call(const QString &proc, const QString &params)
{
    kv::login::CheckedReply r = kv::login::callChecked(proc, callType, params);
    // Callers only test for a value and return: the user has already been told, so a second
    // message here would repeat the first.
    if (!r.ok())
        return std::nullopt;
    return std::move(r.reply);
}

} // namespace

// ---- Shared ----------------------------------------------------------------------------------------

VerifyWindowBase::VerifyWindowBase(QWidget *parent) : QDialog(parent), m_drag(new kv::login::WindowDrag(this))
{
    // Without a frame there is no title bar to move the window by, so each window passes its title
    // and guide labels to makeDraggable.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The shared widgets are only created here. Each derived constructor places them in its layout
    // and connects the two buttons to its own handlers.
    CBTN_REQ_AUTH_NUM = button(this, "CBTN_REQ_AUTH_NUM", QStringLiteral("인증번호 요청"));
    CBTN_REG = button(this, "CBTN_REG", QStringLiteral("등록"));
    // Just a starting text. FormShow replaces it with "00:00"; left as it is, the first request
    // would be turned away as already pending.
    CLB_AUTH_TIME = new QLabel(QStringLiteral("03:00"), this);
    CLB_AUTH_TIME->setObjectName(QStringLiteral("CLB_AUTH_TIME"));
    TMR_AUTH_TIME_NUM = new QTimer(this);
    TMR_AUTH_TIME_NUM->setObjectName(QStringLiteral("TMR_AUTH_TIME_NUM"));
    TMR_AUTH_TIME_NUM->setInterval(1000);
    connect(TMR_AUTH_TIME_NUM, &QTimer::timeout, this, &VerifyWindowBase::TMR_AUTH_TIME_NUMTimer);
}

// Called only after the server accepted a request. The label is set at once and not at the first
// tick a second later, because its leaving "00:00" is what blocks a second request.
void VerifyWindowBase::startCountdown()
{
    m_countdown.start();
    CLB_AUTH_TIME->setText(m_countdown.label());
    TMR_AUTH_TIME_NUM->start();
}

// Stops the ticks only; the label keeps its last text, so countdownShowsZero goes on judging by
// that text.
void VerifyWindowBase::stopCountdown()
{
    TMR_AUTH_TIME_NUM->stop();
}

// Compares the shown text, so the "00:00" written here, in the timer handler and in both FormShow
// methods must stay identical.
bool VerifyWindowBase::countdownShowsZero() const
{
    return CLB_AUTH_TIME->text() == QLatin1String("00:00");
}

// Runs once a second while a code is pending. Running out tells the user to request again; a
// countdown that was stopped elsewhere ends the timer without a message.
void VerifyWindowBase::TMR_AUTH_TIME_NUMTimer()
{
    const bool expired = m_countdown.tick();
    CLB_AUTH_TIME->setText(m_countdown.label());
    if (expired || !m_countdown.running()) {
        TMR_AUTH_TIME_NUM->stop();
        // Written outright, whatever the countdown's own label says, since the request and phone
        // registration checks look for exactly this text.
        CLB_AUTH_TIME->setText(QStringLiteral("00:00"));
        if (expired)
            func_ShowMsg(QStringLiteral("인증번호 요청을 다시하세요"), QStringLiteral("I"));
    }
}

// Setup runs at the first show only, so hiding and showing the window again keeps the input. Doing
// it here and not in the base constructor matters: FormShow uses widgets that the derived
// constructor creates.
void VerifyWindowBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        kv::login::centreOnScreen(this);
        m_countdown.stop();
        FormShow();
    }
}

// Escape and closing the window come through here as well as the cancel buttons. Without the stop,
// the timer could report an expired code for a window already closed.
void VerifyWindowBase::reject()
{
    stopCountdown();
    QDialog::reject();
}

void VerifyWindowBase::makeDraggable(QWidget *w)
{
    m_drag->addHandle(w);
}

// ---- Phone verification -----------------------------------------------------------------------------

TFRM_AUTH_PHONE::TFRM_AUTH_PHONE(QWidget *parent) : VerifyWindowBase(parent)
{
    setObjectName(QStringLiteral("FRM_AUTH_PHONE"));
    setWindowTitle(QStringLiteral("인증용 휴대전화번호 등록"));
    setFixedSize(630, 336);

    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("인증용 휴대전화번호 등록"), this);
    title->setObjectName(QStringLiteral("cxGroupBox37"));
    makeDraggable(title);
    root->addWidget(title);
    auto *guide = new QLabel(QStringLiteral("1. 인증용으로 사용할 휴대전화번호를 입력합니다.\n"
                                            "2.‘인증번호 요청’버튼을 누르면 인증번호가 전송됩니다.\n"
                                            "3. 문자로 전송받은 인증번호를 인증번호 입력란에 입력합니다.\n"
                                            "4.‘등록’버튼을 눌러 인증용 휴대전화번호를 등록합니다."),
                             this);
    makeDraggable(guide);
    root->addWidget(guide);

    auto *grid = new QGridLayout;
    // The 13 characters leave room for hyphens: groups of 3, 4 and 4 digits with two hyphens fill
    // them exactly, and digitsOnly later reduces that to 11.
    CTE_AUTH_PHONE = edit(this, "CTE_AUTH_PHONE", QStringLiteral("휴대전화번호를 입력하세요"), 13);
    CTE_AUTH_NUM = edit(this, "CTE_AUTH_NUM", codeHint, 5);
    grid->addWidget(CTE_AUTH_PHONE, 0, 0);
    grid->addWidget(CBTN_REQ_AUTH_NUM, 0, 1);
    grid->addWidget(CTE_AUTH_NUM, 1, 0);
    grid->addWidget(CLB_AUTH_TIME, 1, 1);
    root->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    CBTN_CANCLE = button(this, "CBTN_CANCLE", QStringLiteral("취소"));
    buttons->addStretch();
    buttons->addWidget(CBTN_REG);
    buttons->addWidget(CBTN_CANCLE);
    root->addLayout(buttons);

    connect(CBTN_REQ_AUTH_NUM, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::CBTN_REQ_AUTH_NUMClick);
    connect(CBTN_REG, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::CBTN_REGClick);
    connect(CBTN_CANCLE, &QPushButton::clicked, this, &TFRM_AUTH_PHONE::CBTN_CANCLEClick);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// The check on this matters because a second instance may exist that the global does not point to.
TFRM_AUTH_PHONE::~TFRM_AUTH_PHONE()
{
    if (FRM_AUTH_PHONE == this)
        FRM_AUTH_PHONE = nullptr;
}

// Forgets any earlier sequence and number and sets the label to zero, which opens the way for the
// first request.
void TFRM_AUTH_PHONE::FormShow()
{
    FS_AUTH_NUM.clear();
    FSAuthPhone.clear();
    CTE_AUTH_NUM->clear();
    CTE_AUTH_PHONE->clear();
    CLB_AUTH_TIME->setText(QStringLiteral("00:00"));
    stopCountdown();
    CBTN_REQ_AUTH_NUM->setFocus();
}

void TFRM_AUTH_PHONE::CBTN_REQ_AUTH_NUMClick()
{
    CBTN_REQ_AUTH_NUM->setEnabled(false);
    // Turns the button on again at every return of the call below, including the early ones, so a
    // failed check never leaves it disabled.
    const auto again = qScopeGuard([this] { CBTN_REQ_AUTH_NUM->setEnabled(true); });
    proc_AuthPhoneRequest();
}

// Sends the code to the typed number. One request may be pending at a time: until the label is
// back at "00:00" a new one is turned away.
void TFRM_AUTH_PHONE::proc_AuthPhoneRequest()
{
    if (!countdownShowsZero()) {
        func_ShowMsg(QStringLiteral("인증번호요청 상태입니다."), QStringLiteral("I"));
        return;
    }
    // Kept in the member because the registration sends this number and not the field, so editing
    // the field after the request cannot swap in a number that received no code. A number failing
    // the check stays here too, but the label still at zero holds the registration back.
    FSAuthPhone = kv::login::digitsOnly(CTE_AUTH_PHONE->text());
    if (!kv::login::isVerifyPhoneDigits(FSAuthPhone)) {
        func_ShowMsg(QStringLiteral("휴대전화번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_PHONE->setFocus();
        return;
    }
    const auto r =
        call(procRequest, joined({kindLetter(), USER_INFO.USER_CODE, USER_INFO.ID, QStringLiteral("1"), FSAuthPhone}));
    if (!r)
        return;
    // Started only on success, so a refused request can be repeated at once.
    startCountdown();
    CTE_AUTH_NUM->setFocus();
    // The first column is the sequence that the registration returns to the server with the code.
    // A reply without a row leaves it empty.
    FS_AUTH_NUM = r->row ? r->row->c[0] : QString();
}

void TFRM_AUTH_PHONE::CBTN_REGClick()
{
    CBTN_REG->setEnabled(false);
    const auto again = qScopeGuard([this] { CBTN_REG->setEnabled(true); });
    proc_AuthPhoneRegister();
}

// Needs a request made earlier and a countdown still above zero. The tests run in that order so
// that the message names the step the user missed.
void TFRM_AUTH_PHONE::proc_AuthPhoneRegister()
{
    if (FSAuthPhone.isEmpty()) {
        func_ShowMsg(QStringLiteral("인증요청을 해야합니다."), QStringLiteral("I"));
        return;
    }
    if (countdownShowsZero()) {
        func_ShowMsg(QStringLiteral("인증확인 시간이 초과하였습니다."), QStringLiteral("I"));
        return;
    }
    const QString code = kv::login::digitsOnly(CTE_AUTH_NUM->text());
    if (!kv::login::isPlausibleCode(code)) {
        func_ShowMsg(QStringLiteral("인증번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_NUM->setFocus();
        return;
    }
    const auto r =
        call(procPhone, joined({FS_AUTH_NUM, code, kindLetter(), USER_INFO.USER_CODE, USER_INFO.ID, FSAuthPhone}));
    if (!r)
        return;
    stopCountdown();
    // Set only after the server accepted the number, so a refusal or a cancel leaves the session's
    // number as it was.
    USER_INFO.AUTH_TEL = FSAuthPhone;
    accept();
}

void TFRM_AUTH_PHONE::CBTN_CANCLEClick()
{
    stopCountdown();
    reject();
}

// ---- PC registration -------------------------------------------------------------------------------

TFRM_REG_DEVICE::TFRM_REG_DEVICE(QWidget *parent) : VerifyWindowBase(parent)
{
    setObjectName(QStringLiteral("FRM_REG_DEVICE"));
    setWindowTitle(QStringLiteral("접속가능 PC등록"));
    // setWindowFlags replaces the whole set, so the current flags are read back and extended;
    // otherwise the frameless style from the base would be lost.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(630, 391);

    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("접속가능 PC등록"), this);
    title->setObjectName(QStringLiteral("cxGroupBox37"));
    makeDraggable(title);
    root->addWidget(title);
    auto *guide = new QLabel(QStringLiteral("1.‘인증번호 요청’버튼을 누르면 인증용 휴대전화번호로 \n"
                                            "    인증번호가 전송됩니다.\n"
                                            "2. 문자로 전송받은 인증번호를 인증번호 입력란에 입력합니다.\n"
                                            "3. 나중에 구별할 수 있도록 별명을 입력합니다(선택사항).\n"
                                            "4.‘등록’버튼을 눌러 접속가능한 PC로 등록합니다."),
                             this);
    makeDraggable(guide);
    root->addWidget(guide);

    auto *grid = new QGridLayout;
    edtRegDeviceAuthPhoneNum = edit(this, "edtRegDeviceAuthPhoneNum", QString(), 20);
    // The number is masked, and 42 is the character code of the asterisk. The event filter
    // installed below limits the keys typed here to digits.
    edtRegDeviceAuthPhoneNum->setEchoMode(QLineEdit::Password);
    edtRegDeviceAuthPhoneNum->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edtRegDeviceAuthPhoneNum->installEventFilter(this);
    CTE_AUTH_NUM = edit(this, "CTE_AUTH_NUM", codeHint, 13);
    CTE_ALIAS_NAME = edit(this, "CTE_ALIAS_NAME", QStringLiteral("(선택사항)별명을 입력하세요"), 33);
    grid->addWidget(new QLabel(QStringLiteral("인증단말기번호"), this), 0, 0);
    grid->addWidget(edtRegDeviceAuthPhoneNum, 0, 1);
    grid->addWidget(CBTN_REQ_AUTH_NUM, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("인증번호"), this), 1, 0);
    grid->addWidget(CTE_AUTH_NUM, 1, 1);
    grid->addWidget(CLB_AUTH_TIME, 1, 2);
    grid->addWidget(CTE_ALIAS_NAME, 2, 1);
    root->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    CBTN_CANCEL = button(this, "CBTN_CANCEL", QStringLiteral("취소"));
    buttons->addStretch();
    buttons->addWidget(CBTN_REG);
    buttons->addWidget(CBTN_CANCEL);
    root->addLayout(buttons);

    connect(CBTN_REQ_AUTH_NUM, &QPushButton::clicked, this, &TFRM_REG_DEVICE::CBTN_REQ_AUTH_NUMClick);
    connect(CBTN_REG, &QPushButton::clicked, this, &TFRM_REG_DEVICE::CBTN_REGClick);
    connect(CBTN_CANCEL, &QPushButton::clicked, this, &TFRM_REG_DEVICE::CBTN_CANCELClick);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

TFRM_REG_DEVICE::~TFRM_REG_DEVICE()
{
    if (FRM_REG_DEVICE == this)
        FRM_REG_DEVICE = nullptr;
}

// Unlike the phone window, this leaves the number and alias fields alone, so anything put there
// before the first show survives.
void TFRM_REG_DEVICE::FormShow()
{
    GS_AUTH_NUM.clear();
    CTE_AUTH_NUM->clear();
    CLB_AUTH_TIME->setText(QStringLiteral("00:00"));
    stopCountdown();
    CBTN_REQ_AUTH_NUM->setFocus();
}

// Returning true swallows the key, false lets the field have it. Typing "7" passes, while "a"
// shows the message and is dropped.
bool TFRM_REG_DEVICE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtRegDeviceAuthPhoneNum && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const QString t = ke->text();
        // Arrows and other keys without text, Backspace and control characters must pass, or the
        // field could not be edited. The empty test comes first because t.at(0) needs a character.
        const bool control =
            t.isEmpty() || ke->key() == Qt::Key_Backspace || t.at(0).category() == QChar::Other_Control;
        // Compares with the ASCII range, so digits of other scripts, such as full-width ones, are
        // refused.
        const bool digit = t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
        if (!control && !digit) {
            func_ShowMsg(QStringLiteral("숫자만 입력 가능합니다."), QStringLiteral("I"));
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRM_REG_DEVICE::CBTN_REQ_AUTH_NUMClick()
{
    CBTN_REQ_AUTH_NUM->setEnabled(false);
    const auto again = qScopeGuard([this] { CBTN_REQ_AUTH_NUM->setEnabled(true); });
    proc_RegDeviceRequest();
}

// Same order as the phone request, but the number goes out as typed apart from outer spaces, and
// the first value is the fixed "L5" instead of kindLetter.
void TFRM_REG_DEVICE::proc_RegDeviceRequest()
{
    if (!countdownShowsZero()) {
        func_ShowMsg(QStringLiteral("인증번호요청 상태입니다."), QStringLiteral("I"));
        return;
    }
    const auto r = call(procRequest, joined({QStringLiteral("L5"), USER_INFO.USER_CODE, USER_INFO.ID,
                                             QStringLiteral("2"), edtRegDeviceAuthPhoneNum->text().trimmed()}));
    if (!r)
        return;
    // Started before the server's message is shown, so the time spent reading it counts against
    // the code.
    startCountdown();
    GS_AUTH_NUM = r->row ? r->row->c[0] : QString();
    if (!r->message.trimmed().isEmpty())
        func_ShowMsg(r->message, QStringLiteral("I"));
    CTE_AUTH_NUM->setFocus();
}

void TFRM_REG_DEVICE::CBTN_REGClick()
{
    CBTN_REG->setEnabled(false);
    const auto again = qScopeGuard([this] { CBTN_REG->setEnabled(true); });
    proc_RegDeviceRegister();
}

// Checks the code and the alias before calling, each time returning the focus to the field to
// correct. The sequence from the request goes first and the alias last.
void TFRM_REG_DEVICE::proc_RegDeviceRegister()
{
    const QString code = kv::login::digitsOnly(CTE_AUTH_NUM->text());
    if (!kv::login::isPlausibleCode(code)) {
        func_ShowMsg(QStringLiteral("인증번호를 정확히 입력하세요"), QStringLiteral("I"));
        CTE_AUTH_NUM->setFocus();
        return;
    }
    const QString alias = CTE_ALIAS_NAME->text().trimmed();
    if (!kv::login::aliasFits(alias)) {
        func_ShowMsg(QStringLiteral("별칭 최대 입력 글자를 초과하였습니다"), QStringLiteral("I"));
        CTE_ALIAS_NAME->setFocus();
        return;
    }
    const auto r = call(procDevice, joined({GS_AUTH_NUM, code, kindLetter(), USER_INFO.USER_CODE, USER_INFO.ID,
                                            USER_INFO.MC, QStringLiteral("P"), alias}));
    if (!r)
        return;
    // Stopped before the success box; a tick running out behind it would otherwise ask the user to
    // request a new code for a PC already registered.
    stopCountdown();
    func_ShowMsg(QStringLiteral("등록되었습니다"), QStringLiteral("I"));
    accept();
}

void TFRM_REG_DEVICE::CBTN_CANCELClick()
{
    stopCountdown();
    reject();
}
