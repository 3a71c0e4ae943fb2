/*
 * Collects the ID, password and server choice, puts them into USER_INFO and hands the attempt to
 * the m_attempt callback. The constructor builds the form, load fills it, and the first show runs
 * FormShow, which fits texts, colours and the docked panel to the edition. Submitting goes through
 * cxButton26Click, which closes the dialog only when the callback returns true. Leaving goes
 * through cxButton1Click, which clears the ID and marks the main window as ending.
 */
#include "mainwindow/login/frm_login.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/login/frm_ad.h"
#include "mainwindow/login/frm_login_idsearch.h"
#include "mainwindow/login/frm_login_new.h"
#include "mainwindow/login/login_widgets.h"
#include "session/login/login_calls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

TfrmLogin *frmLogin = nullptr;

namespace {

const QString idHint = QStringLiteral("아이디");
const QString pwHint = QStringLiteral("비밀번호");

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A bare name gets the resource prefix, so "IMG1" becomes ":/IMG1", while a name that starts with
// a colon is used as it is. An empty name or a missing resource gives a null pixmap, which leaves
// the label blank.
QPixmap editionPicture(const QString &name)
{
    if (name.isEmpty())
        return {};
    QPixmap p(name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/") + name);
    return p;
}

// The edition of the edition table's first row is the test edition; only it may choose the server.
bool isFirstRowEdition()
{
    // An empty product ID in the first row never matches, even when gs_ProductId is empty too.
    const QString first = EDITION_TABLE()[0].productId;
    return !first.isEmpty() && gs_ProductId == first;
}

} // namespace

TfrmLogin::TfrmLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("로그인"));
    // Without a frame there is no title bar, so the window needs its own close button and the drag
    // handles set up below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(745, 741);
    setModal(true);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Left: the edition's picture with the slides over it.
    auto *pictures = new QVBoxLayout;
    cxImage1 = named(new QLabel(this), "cxImage1");
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setMinimumWidth(360);
    dxImageSlider1 = named(new QLabel(this), "dxImageSlider1");
    dxImageSlider1->setAlignment(Qt::AlignCenter);
    pictures->addWidget(cxImage1, 1);
    pictures->addWidget(dxImageSlider1, 1);
    root->addLayout(pictures);

    // Right: the form.
    auto *form = new QVBoxLayout;
    form->setContentsMargins(30, 20, 30, 0);
    auto *top = new QHBoxLayout;
    btnMainTopRemote = named(new QPushButton(QStringLiteral("원격"), this), "btnMainTopRemote");
    AdvGlassButton1 = named(new QPushButton(QStringLiteral("✕"), this), "AdvGlassButton1");
    AdvGlassButton1->setFlat(true);
    AdvGlassButton1->setToolTip(QStringLiteral("닫기"));
    top->addWidget(btnMainTopRemote);
    top->addStretch();
    top->addWidget(AdvGlassButton1);
    form->addLayout(top);
    form->addStretch();

    cxGroupBox1 = named(new QGroupBox(this), "cxGroupBox1");
    auto *serverRow = new QHBoxLayout(cxGroupBox1);
    cxRadioButton1 = named(new QRadioButton(QStringLiteral("상용"), cxGroupBox1), "cxRadioButton1");
    cxRadioButton2 = named(new QRadioButton(QStringLiteral("테스트"), cxGroupBox1), "cxRadioButton2");
    // Production is the default, and the group stays hidden until FormShow decides whether this
    // edition may choose.
    cxRadioButton1->setChecked(true);
    serverRow->addWidget(cxRadioButton1);
    serverRow->addWidget(cxRadioButton2);
    cxGroupBox1->hide();
    form->addWidget(cxGroupBox1);

    // An empty field shows its hint in grey and counts as empty; the password is masked with "*".
    CTE_ID = named(new QLineEdit(this), "CTE_ID");
    CTE_ID->setPlaceholderText(idHint);
    CTE_ID->setMaxLength(20);
    CTE_ID->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase);
    CTE_PW = named(new QLineEdit(this), "CTE_PW");
    CTE_PW->setPlaceholderText(pwHint);
    CTE_PW->setMaxLength(50);
    CTE_PW->setEchoMode(QLineEdit::Password);
    CTE_PW->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    for (QLineEdit *e : {CTE_ID, CTE_PW}) {
        e->setMinimumHeight(40);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
        pal.setColor(QPalette::PlaceholderText, QColor(0x95, 0x95, 0x95));
        e->setPalette(pal);
    }
    form->addWidget(CTE_ID);
    form->addWidget(CTE_PW);

    auto *boxes = new QHBoxLayout;
    CCB_SAVE_ID = named(new QCheckBox(QStringLiteral("아이디 저장"), this), "CCB_SAVE_ID");
    CCB_SAVE_PW = named(new QCheckBox(QStringLiteral("비밀번호 저장"), this), "CCB_SAVE_PW");
    boxes->addWidget(CCB_SAVE_ID);
    boxes->addWidget(CCB_SAVE_PW);
    boxes->addStretch();
    form->addLayout(boxes);

    AdvGlassButton2 = named(new QPushButton(QStringLiteral("로그인"), this), "AdvGlassButton2");
    AdvGlassButton2->setMinimumHeight(48);
    AdvGlassButton2->setAutoDefault(false);
    form->addWidget(AdvGlassButton2);

    cxLabel1 = named(new QLabel(QStringLiteral("아이디/비밀번호찾기"), this), "cxLabel1");
    cxLabel1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns the mouse release into a click.
    cxLabel1->installEventFilter(this);
    form->addWidget(cxLabel1, 0, Qt::AlignRight);
    form->addStretch();

    cxLabel9 = named(new QLabel(this), "cxLabel9");
    cxLabel2 = named(new QLabel(this), "cxLabel2");
    cxLabel3 = named(new QLabel(this), "cxLabel3");
    lbBuildVer = named(new QLabel(QStringLiteral("Build Ver : "), this), "lbBuildVer");
    for (QLabel *l : {cxLabel9, cxLabel2, cxLabel3, lbBuildVer})
        form->addWidget(l);
    cxImage2 = named(new QLabel(this), "cxImage2");
    cxImage2->setFixedHeight(170);
    form->addWidget(cxImage2);
    root->addLayout(form, 1);

    Timer1 = named(new QTimer(this), "Timer1");
    // The interval is only set here. FormShow starts the timer once it knows whether the slides
    // differ.
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, &TfrmLogin::Timer1Timer);

    // The borderless window follows the mouse held on its pictures.
    auto *drag = new kv::login::WindowDrag(this);
    drag->addHandle(cxImage1);
    drag->addHandle(dxImageSlider1);

    connect(AdvGlassButton2, &QPushButton::clicked, this, &TfrmLogin::cxButton26Click);
    connect(AdvGlassButton1, &QPushButton::clicked, this, &TfrmLogin::cxButton1Click);
    connect(btnMainTopRemote, &QPushButton::clicked, this, &TfrmLogin::btnMainTopRemoteClick);
    connect(CTE_ID, &QLineEdit::returnPressed, this, &TfrmLogin::CTE_IDKeyPress);
    connect(CTE_PW, &QLineEdit::returnPressed, this, &TfrmLogin::cxButton26Click);

    // The edition's pictures: the login picture and the two slides.
    const TEDITION &ed = kv::currentEdition();
    cxImage1->setPixmap(editionPicture(ed.loginPicture1));
    cxImageCollection1 = {ed.loginPicture1, ed.loginPicture2};
    showSlide(0);

    // Enter belongs to the fields' own handlers; no button of this window is pressed by it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// The global pointer is cleared only if it still points to this window, so destroying another
// instance does not lose it.
TfrmLogin::~TfrmLogin()
{
    if (frmLogin == this)
        frmLogin = nullptr;
}

// Call this before the first show: FormShow picks the focus by whether the ID is empty. The ID is
// trimmed, but the password is taken as it is, since its spaces may count. Checking one radio
// button unchecks the other.
void TfrmLogin::load(const LoginWindowStart &start)
{
    CCB_SAVE_ID->setChecked(start.remember.saveId);
    CCB_SAVE_PW->setChecked(start.remember.savePw);
    if (start.testServer)
        cxRadioButton2->setChecked(true);
    else
        cxRadioButton1->setChecked(true);
    CTE_ID->setText(start.id.trimmed());
    CTE_PW->setText(start.pw);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Centring comes first because FormShow places frmAd by this window's position.
        kv::login::centreOnScreen(this);
        FormShow();
        // The support desk (and the installed package's check) see from the log that the console came up.
        proc_WriteLog(QStringLiteral("Login Form Show"));
    }
}

void TfrmLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The panel lies outside the layout, so its size is set by hand. frmNewLogin is a global,
    // hence the check that it belongs to this window.
    if (frmNewLogin && frmNewLogin->parentWidget() == this)
        frmNewLogin->setGeometry(rect());
}

// Runs once per window, from the first showEvent. The order matters at the end: the panel must
// exist before the focus is set, because the focus goes to the panel's fields when it covers the
// form.
void TfrmLogin::FormShow()
{
    cxGroupBox1->setVisible(isFirstRowEdition());
    lbBuildVer->setText(QStringLiteral("Build Ver : ") + kv::login::buildStamp());
    const TEDITION &ed = kv::currentEdition();
    cxLabel9->setText(ed.loginFooter1);
    cxLabel2->setText(ed.loginFooter2);
    cxLabel3->setText(ed.loginFooter3);

    static const QList<int> greyFooters = {22, 23, 24, 25, 27, 28, 30};
    if (greyFooters.contains(gi_EditionIndex)) {
        for (QWidget *w : std::initializer_list<QWidget *>{cxLabel9, cxLabel2, cxLabel3, cxLabel1, lbBuildVer,
                                                           CCB_SAVE_ID, CCB_SAVE_PW}) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, QColor(0x67, 0x68, 0x6A));
            w->setPalette(pal);
        }
    }

    // Editions with the alternative panel dock it over the whole window.
    static const QList<int> panelEditions = {0, 1, 14, 15};
    // The panel is created only while the global is null, so an existing one is neither replaced
    // nor set up again.
    if (panelEditions.contains(gi_EditionIndex) && !frmNewLogin) {
        frmNewLogin = new TfrmNewLogin(this);
        cxImage2->hide();
        frmNewLogin->setGeometry(rect());
        if (gi_EditionIndex == 0 || gi_EditionIndex == 1)
            frmNewLogin->cxImage1->setPixmap(editionPicture(QStringLiteral("IMG1")));
        // Edition 15 uses the same panel with its five labels blanked and its own two logo
        // pictures.
        if (gi_EditionIndex == 15) {
            for (QLabel *l : {frmNewLogin->cxLabel1, frmNewLogin->cxLabel2, frmNewLogin->cxLabel3,
                              frmNewLogin->cxLabel4, frmNewLogin->cxLabel5})
                l->clear();
            frmNewLogin->cxImage1->setPixmap(editionPicture(ed.logoResource));
            frmNewLogin->imgLogo->setPixmap(editionPicture(ed.logo2Resource));
        }
        frmNewLogin->raise();
        frmNewLogin->show();
        frmNewLogin->FormShow();
        // The constructor's loop ran before this panel existed, so its buttons lose their Enter
        // role here.
        for (QPushButton *b : frmNewLogin->findChildren<QPushButton *>())
            b->setAutoDefault(false);
    }

    // Two equal slides make a slide show pointless.
    const bool sameSlides =
        !ed.loginPicture1.isEmpty() && !ed.loginPicture2.isEmpty() && ed.loginPicture1 == ed.loginPicture2;
    if (!sameSlides)
        Timer1->start();

    if (frmAd && (gi_EditionIndex == 0 || gi_EditionIndex == 1 || gi_EditionIndex == 14)) {
        // Puts the picture flush against the right edge: with this window at x 100 and 745 wide,
        // it starts at 845.
        frmAd->move(x() + width(), y());
        frmAd->show();
    }
    // The cursor goes to the ID field when that is empty, otherwise to the password field.
    if (frmNewLogin && frmNewLogin->parentWidget() == this)
        (frmNewLogin->edtId->text().isEmpty() ? frmNewLogin->edtId : frmNewLogin->edtPw)->setFocus();
    else if (CTE_ID->text().isEmpty())
        CTE_ID->setFocus();
    else
        CTE_PW->setFocus();
}

void TfrmLogin::Timer1Timer()
{
    // An empty list must stop here, because the next line divides by its size.
    if (cxImageCollection1.isEmpty())
        return;
    // The random number runs from 0 to 99 and the remainder picks the slide: with two slides, 57
    // gives index 1. The same slide can come up twice in a row.
    showSlide(int(QRandomGenerator::global()->bounded(100)) % int(cxImageCollection1.size()));
}

void TfrmLogin::showSlide(int index)
{
    m_slideIndex = index;
    // An index outside the list yields an empty name, which blanks the slide.
    dxImageSlider1->setPixmap(editionPicture(cxImageCollection1.value(index)));
}

// Enter in the ID field submits only when a password is present. One made of spaces counts as
// missing, by the same test that cxButton26Click applies.
void TfrmLogin::CTE_IDKeyPress()
{
    const QString pw = CTE_PW->text().trimmed();
    if (!pw.isEmpty())
        cxButton26Click();
    else
        CTE_PW->setFocus();
}

void TfrmLogin::cxButton26Click()
{
    // The callback can open modal windows that keep processing events. Disabling the button does
    // not stop Enter in the password field, so this flag is what keeps a second attempt from
    // starting inside the first.
    if (m_inAttempt)
        return;
    m_inAttempt = true;
    AdvGlassButton2->setEnabled(false);
    // The guard runs on each way out, including the early returns for bad input, so the button and
    // the flag always come back.
    const auto done = qScopeGuard([this] {
        m_inAttempt = false;
        if (AdvGlassButton2)
            AdvGlassButton2->setEnabled(true);
    });

    if (CTE_PW->text().trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("비밀번호를 입력하세요."), QStringLiteral("I"));
        return;
    }
    const QString id = CTE_ID->text();
    // The field limits characters, but this check counts UTF-8 bytes. A Hangul syllable takes
    // three, so six of them (18 bytes) pass and seven (21 bytes) are refused although the field
    // accepts them.
    if (id.isEmpty() || id.toUtf8().size() > 20) {
        func_ShowMsg(QStringLiteral("아이디를 확인해주세요"), QStringLiteral("E"));
        CTE_ID->setFocus();
        return;
    }
    Timer1->stop();
    // USER_INFO must be complete before the callback runs, because only the remember choices are
    // passed as an argument. The password is stored untrimmed, though the check above trimmed it.
    USER_INFO.ID = id;
    USER_INFO.PW = CTE_PW->text();
    // Gives "T" only when the first-row edition has the test server selected. In other editions
    // the result is "R", whatever load has checked in the hidden group.
    USER_INFO.GUBUN = (!isFirstRowEdition() || cxRadioButton1->isChecked()) ? QStringLiteral("R") : QStringLiteral("T");

    kv::login::RememberChoices remember;
    remember.saveId = CCB_SAVE_ID->isChecked();
    remember.savePw = CCB_SAVE_PW->isChecked();
    // A missing callback or a false result leaves the window open with its fields untouched for
    // another try.
    if (m_attempt && m_attempt(remember)) {
        m_completed = true;
        accept();
    }
}

// Clearing the ID keeps a cancelled login from looking complete to func_Login, which requires an
// ID. Tag 99 makes the main window close instead of starting up.
void TfrmLogin::cxButton1Click()
{
    Timer1->stop();
    USER_INFO.ID.clear();
    m_completed = false;
    if (FRM_MAIN)
        FRM_MAIN->Tag = 99;
    // The base version is named explicitly because this class's own reject calls this method, and
    // a plain call would recurse without end.
    QDialog::reject();
}

void TfrmLogin::reject()
{
    // The window manager's close ends the program the same way as the close button.
    cxButton1Click();
}

void TfrmLogin::keyPressEvent(QKeyEvent *event)
{
    // Escape has no role here: a stray key press must not end the console.
    if (event->key() == Qt::Key_Escape) {
        // The event must be taken here, because QDialog answers Escape with reject(), which would
        // end the program.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmLogin::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    // frmAd is a window of its own and would stay on the screen after this one closes.
    if (frmAd)
        frmAd->close();
    QDialog::closeEvent(event);
}

void TfrmLogin::btnMainTopRemoteClick()
{
    kv::login::launchRemoteSupport();
}

// The search window is created once without a parent and then reused. Each click loads the page
// again, from the host that matches the server currently selected.
void TfrmLogin::cxLabel1Click()
{
    if (!FRM_IDSEARCH)
        FRM_IDSEARCH = new TFRM_IDSEARCH(nullptr);
    FRM_IDSEARCH->openPage(kv::login::accountSearchUrl(cxRadioButton1->isChecked()));
    FRM_IDSEARCH->show();
    FRM_IDSEARCH->raise();
}

// Only the release over the link label is consumed. Other events go on to the base class.
bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxLabel1 && event->type() == QEvent::MouseButtonRelease) {
        cxLabel1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
