/*
 * Builds a second face for the login window, as a child widget with no login logic of its own.
 * FormShow copies the login window's fields, boxes and server choice into the panel, and
 * btnLoginClick copies them back before it starts the attempt. Between these two calls the sets
 * are not kept in step, so text typed here is unknown to the login window until the login click.
 * The other buttons go straight to the login window's handlers.
 */
#include "mainwindow/login/frm_login_new.h"

#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/login_widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmNewLogin *frmNewLogin = nullptr;

namespace {

// Returns the widget it names with its own type, so that creating, naming and storing it fit in
// one statement.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The login window is both parent and m_login, and it is used without a null check, so login must
// be a real window. As the parent it also destroys the panel, so m_login does not outlive its
// target.
TfrmNewLogin::TfrmNewLogin(TfrmLogin *login) : QWidget(login), m_login(login)
{
    setObjectName(QStringLiteral("frmNewLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(663, 610);
    // A child widget paints no background by default; the login window's own fields would show
    // through the panel.
    setAutoFillBackground(true);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    cxImage1 = named(new QLabel(this), "cxImage1");
    cxImage1->setAlignment(Qt::AlignCenter);
    root->addWidget(cxImage1, 1);

    Panel1 = named(new QWidget(this), "Panel1");
    // Holding the mouse on the panel or its picture drags the login window it is docked in.
    auto *drag = new kv::login::WindowDrag(login);
    drag->addHandle(Panel1);
    drag->addHandle(cxImage1);
    auto *form = new QVBoxLayout(Panel1);
    auto *top = new QHBoxLayout;
    btnRemote = named(new QPushButton(QStringLiteral("원격"), Panel1), "btnRemote");
    btnClose = named(new QPushButton(QStringLiteral("✕"), Panel1), "btnClose");
    btnClose->setFlat(true);
    top->addWidget(btnRemote);
    top->addStretch();
    top->addWidget(btnClose);
    form->addLayout(top);
    imgLogo = named(new QLabel(Panel1), "imgLogo");
    form->addWidget(imgLogo, 0, Qt::AlignCenter);

    cxGroupBox1 = named(new QGroupBox(Panel1), "cxGroupBox1");
    auto *server = new QHBoxLayout(cxGroupBox1);
    btnReal = named(new QRadioButton(QStringLiteral("상용"), cxGroupBox1), "btnReal");
    btnDev = named(new QRadioButton(QStringLiteral("테스트"), cxGroupBox1), "btnDev");
    // Both buttons share a parent and so exclude each other; one is checked from the start so that
    // there is always a choice.
    btnReal->setChecked(true);
    server->addWidget(btnReal);
    server->addWidget(btnDev);
    form->addWidget(cxGroupBox1);

    // Grey in every state, the hint as well as the text.
    edtId = named(new QLineEdit(Panel1), "edtId");
    edtId->setPlaceholderText(QStringLiteral("아이디"));
    // The limit also cuts text set by code: an ID of 25 characters copied in by FormShow keeps its
    // first 20.
    edtId->setMaxLength(20);
    edtPw = named(new QLineEdit(Panel1), "edtPw");
    edtPw->setPlaceholderText(QStringLiteral("비밀번호"));
    edtPw->setMaxLength(50);
    edtPw->setEchoMode(QLineEdit::Password);
    // The property takes a character code; 42 is the asterisk.
    edtPw->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    for (QLineEdit *e : {edtId, edtPw}) {
        QPalette pal = e->palette();
        // setColor without a colour group sets the active, inactive and disabled colours at once.
        pal.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
        pal.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
        e->setPalette(pal);
        e->setMinimumHeight(40);
        form->addWidget(e);
    }
    auto *boxes = new QHBoxLayout;
    ChkSaveId = named(new QCheckBox(QStringLiteral("아이디저장"), Panel1), "ChkSaveId");
    chkSavePw = named(new QCheckBox(QStringLiteral("비밀번호저장"), Panel1), "chkSavePw");
    boxes->addWidget(ChkSaveId);
    boxes->addWidget(chkSavePw);
    boxes->addStretch();
    form->addLayout(boxes);
    btnLogin = named(new QPushButton(QStringLiteral("로그인"), Panel1), "btnLogin");
    btnLogin->setMinimumHeight(48);
    form->addWidget(btnLogin);
    btnFindIdPw = named(new QPushButton(QStringLiteral("아이디/비밀번호찾기"), Panel1), "btnFindIdPw");
    btnFindIdPw->setFlat(true);
    form->addWidget(btnFindIdPw, 0, Qt::AlignRight);
    cxLabel1 = named(new QLabel(Panel1), "cxLabel1");
    cxLabel2 = named(new QLabel(Panel1), "cxLabel2");
    cxLabel3 = named(new QLabel(Panel1), "cxLabel3");
    cxLabel4 = named(new QLabel(Panel1), "cxLabel4");
    cxLabel5 = named(new QLabel(Panel1), "cxLabel5");
    for (QLabel *l : {cxLabel1, cxLabel2, cxLabel3, cxLabel4, cxLabel5})
        form->addWidget(l);
    form->addStretch();
    root->addWidget(Panel1, 1);

    connect(btnLogin, &QPushButton::clicked, this, &TfrmNewLogin::btnLoginClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmNewLogin::btnCloseClick);
    connect(btnRemote, &QPushButton::clicked, this, &TfrmNewLogin::btnRemoteClick);
    connect(btnFindIdPw, &QPushButton::clicked, this, &TfrmNewLogin::btnFindIdPwClick);
    // Enter in the password field tries the login; Enter in the ID field only moves on to the
    // password.
    connect(edtPw, &QLineEdit::returnPressed, this, &TfrmNewLogin::edtPwKeyDown);
    connect(edtId, &QLineEdit::returnPressed, this, [this] { edtPw->setFocus(); });
}

TfrmNewLogin::~TfrmNewLogin()
{
    if (frmNewLogin == this)
        frmNewLogin = nullptr;
}

void TfrmNewLogin::FormShow()
{
    edtId->setText(m_login->CTE_ID->text());
    edtPw->setText(m_login->CTE_PW->text());
    // The panel and the login window each have a cxGroupBox1. isVisibleTo tells whether the login
    // window's box would be visible once that window is shown; isVisible would be false as long as
    // the window itself is hidden.
    cxGroupBox1->setVisible(m_login->cxGroupBox1->isVisibleTo(m_login));
    btnReal->setChecked(m_login->cxRadioButton1->isChecked());
    // Unchecking the checked button of an exclusive pair has no effect. For the test server,
    // setChecked(false) on btnReal is therefore ignored, and it is this call that moves the choice
    // over.
    btnDev->setChecked(m_login->cxRadioButton2->isChecked());
    ChkSaveId->setChecked(m_login->CCB_SAVE_ID->isChecked());
    chkSavePw->setChecked(m_login->CCB_SAVE_PW->isChecked());
}

void TfrmNewLogin::btnLoginClick()
{
    m_login->CTE_ID->setText(edtId->text());
    m_login->CTE_PW->setText(edtPw->text());
    m_login->cxRadioButton1->setChecked(btnReal->isChecked());
    m_login->cxRadioButton2->setChecked(btnDev->isChecked());
    m_login->CCB_SAVE_ID->setChecked(ChkSaveId->isChecked());
    m_login->CCB_SAVE_PW->setChecked(chkSavePw->isChecked());
    // Comes last: the login window must hold the panel's values before the attempt starts, and a
    // completed attempt closes that window, with this panel in it.
    m_login->cxButton26Click();
}

void TfrmNewLogin::edtPwKeyDown()
{
    // Only the test ignores blanks: a password of spaces alone starts no attempt, while any other
    // is handed over with its spaces.
    if (!edtPw->text().trimmed().isEmpty())
        btnLoginClick();
    else
        edtPw->setFocus();
}

void TfrmNewLogin::btnCloseClick()
{
    // The panel does not close itself; the login window's handler decides what closing means.
    m_login->cxButton1Click();
}

void TfrmNewLogin::btnRemoteClick()
{
    m_login->btnMainTopRemoteClick();
}

void TfrmNewLogin::btnFindIdPwClick()
{
    m_login->cxLabel1Click();
}
