// The person editor's window: creation, layout by kind, initialisation, the basic load and save, the
// duplicate checks and the input rules of the first tab.

#include "people/editor/frm_ppl_mng.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "foundation/system/questions.h"
#include "foundation/text/phone.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/frm_contract.h"
#include "people/editor/mngwidgets.h"
#include "people/history/frm_ppl_history.h"
#include "people/keptwindow.h"
#include "people/peoplecommon.h"
#include "widgets/snapshot.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kv::people;
using namespace kv::people::mng;

// Runs the window that enters a new person or edits an existing one, as a rider or an employee.
// The opener sets CCB_GUBUN, FSMNG_USR_STORE_CODE and personCode and then calls proc_init, which
// loads the person or resets the fields and takes a baseline of the shown values. Saving reads the
// fields back, checks and sends them, and then moves the baseline or, when the outcome is unknown,
// marks the area to be read again first. Closing or reopening compares the fields with the
// baselines before typed work is dropped. The window is reused, so each showing must overwrite
// what the previous person left.
TFRM_PPL_MNG::TFRM_PPL_MNG(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FRM_PPL_MNG"));
    resize(991, 649);
    auto *v = new QVBoxLayout(this);
    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    v->addWidget(pageControl);
    auto *basic = new QWidget(pageControl);
    auto *detail = new QWidget(pageControl);
    tabDvry = new QWidget(pageControl);
    tabContract = new QWidget(pageControl);
    pageControl->addTab(basic, QStringLiteral("기본정보"));
    pageControl->addTab(detail, QStringLiteral("추가정보"));
    pageControl->addTab(tabDvry, QStringLiteral("배달설정"));
    pageControl->addTab(tabContract, QStringLiteral("계약서등록"));
    buildBasicTab(basic);
    buildDetailTab(detail);
    buildDvryTab(tabDvry);
    buildContractTab(tabContract);

    // The code lists of the pickers.
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST) {
        if (c.SY_CODE == "CT")
            continue; // refilled by the mode at every showing
        // Of the code groups only "BT" has a picker filled here; for the others box stays null and
        // the entry is passed over.
        QComboBox *box = c.SY_CODE == "BT" ? CICB_PA_MYBANK : nullptr;
        if (box)
            box->addItem(c.DT_NAME, c.DT_CODE.str());
    }
    // An empty list gets index -1, so currentData() is invalid and reads as an empty string.
    for (QComboBox *b : {CICB_PA_MYBANK})
        b->setCurrentIndex(b->count() ? 0 : -1);
    const int year = QDate::currentDate().year();
    for (const auto &[value, text] : birthYearItems(year))
        CICB_PA_YEAR->addItem(text, value);
    // The item data of months and days comes from twoDigits, as do the defaults in resetNew. Both
    // must keep the same form, because selectValue looks a birth date up by this data.
    for (int m = 1; m <= 12; ++m)
        CICB_PA_MONTH->addItem(twoDigits(m) + QStringLiteral("월"), twoDigits(m));
    for (int d = 1; d <= 31; ++d)
        CICB_PA_DAY->addItem(twoDigits(d) + QStringLiteral("일"), twoDigits(d));
    pageControl->setCurrentIndex(0);
}

TFRM_PPL_MNG::~TFRM_PPL_MNG()
{
    // The popups go with the editor, each by the same tag-99 close.
    releaseWindow(m_viewer);
    releaseWindow(m_history[0]);
    releaseWindow(m_history[1]);
}

// Creates the first tab's fields and connects their signals. The variable row counts the form
// lines as they are added, so a new line only needs its own row++ in the right place.
void TFRM_PPL_MNG::buildBasicTab(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("기본정보  *표시 항목은 필수입력입니다."), page), row++, 0, 1, 4);
    CICB_PA_ST = combo(page, "CICB_PA_ST");
    addRow(grid, row++, QStringLiteral("*소속가맹점"), CICB_PA_ST);
    CTE_PA_WORK_CD = edit(page, "CTE_PA_WORK_CD", 20);
    CTE_PA_WORK_CD->setReadOnly(true);
    CTE_PA_WORK_CD->setEnabled(false);
    addRow(grid, row++, QStringLiteral("*코드"), CTE_PA_WORK_CD);
    CTE_PA_ID = edit(page, "CTE_PA_ID", 20);
    CTE_PA_ID->setPlaceholderText(QStringLiteral("(영문,숫자포함 4~20byte)"));
    CBT_AUTH_ID = button(page, "CBT_AUTH_ID", QStringLiteral("중복체크"));
    addRow(grid, row++, QStringLiteral("*아이디"), CTE_PA_ID, CBT_AUTH_ID);
    CTE_PA_PASS = edit(page, "CTE_PA_PASS", 20);
    CTE_PA_PASS->setEchoMode(QLineEdit::Password);
    addRow(grid, row++, QStringLiteral("*비번"), CTE_PA_PASS);
    CTE_PA_NAME = edit(page, "CTE_PA_NAME", 50);
    addRow(grid, row++, QStringLiteral("*성명"), CTE_PA_NAME);
    CTE_PA_ENO = edit(page, "CTE_PA_ENO", 20);
    CTE_PA_ENO->setPlaceholderText(QStringLiteral("(영문,숫자포함 4~20byte)"));
    CBT_AUTH_ENO = button(page, "CBT_AUTH_ENO", QStringLiteral("중복체크"));
    addRow(grid, row++, QStringLiteral("*사번"), CTE_PA_ENO, CBT_AUTH_ENO);
    CTE_PA_AUTH_PHONE = edit(page, "CTE_PA_AUTH_PHONE", 15);
    addRow(grid, row++, QStringLiteral("*인증단말기번호"), CTE_PA_AUTH_PHONE);
    CTE_PA_PHONE = edit(page, "CTE_PA_PHONE", 15);
    addRow(grid, row++, QStringLiteral("*휴대폰번호"), CTE_PA_PHONE);
    CICB_PA_YEAR = combo(page, "CICB_PA_YEAR");
    CICB_PA_MONTH = combo(page, "CICB_PA_MONTH");
    CICB_PA_DAY = combo(page, "CICB_PA_DAY");
    addRow(grid, row++, QStringLiteral("*생년월일"), CICB_PA_YEAR, CICB_PA_MONTH, CICB_PA_DAY);
    CRBT_PA_MAN = radio(page, "CRBT_PA_MAN", QStringLiteral("남"));
    CRBT_PA_WOMAN = radio(page, "CRBT_PA_WOMAN", QStringLiteral("여"));
    CRBT_PA_NOSEX = radio(page, "CRBT_PA_NOSEX", QStringLiteral("알수없음"));
    // This group makes the three sex buttons exclusive among themselves. The status buttons
    // further down have no such group: they exclude each other as children of grpStatus, which
    // setStatus has to switch off for a moment.
    auto *sex = new QButtonGroup(page);
    for (QRadioButton *r : {CRBT_PA_MAN, CRBT_PA_WOMAN, CRBT_PA_NOSEX})
        sex->addButton(r);
    addRow(grid, row++, QStringLiteral("*성별"), CRBT_PA_MAN, CRBT_PA_WOMAN, CRBT_PA_NOSEX);
    grpJumin = new QGroupBox(page);
    auto *jh = new QHBoxLayout(grpJumin);
    jh->addWidget(new QLabel(QStringLiteral("*주민등록번호"), grpJumin));
    CTE_JUMINNUM = edit(grpJumin, "CTE_JUMINNUM", 6);
    CTE_JUMINNUM2 = edit(grpJumin, "CTE_JUMINNUM2", 7);
    CTE_JUMINNUM2->setEchoMode(QLineEdit::Password);
    jh->addWidget(CTE_JUMINNUM);
    jh->addWidget(new QLabel(QStringLiteral("-"), grpJumin));
    jh->addWidget(CTE_JUMINNUM2);
    jh->addWidget(new QLabel(QStringLiteral("*실명(소득신고용)"), grpJumin));
    edtRealNM = edit(grpJumin, "edtRealNM", 50);
    jh->addWidget(edtRealNM);
    grid->addWidget(grpJumin, row++, 0, 1, 4);
    CDE_PA_FIRST_WORKDATE = dateEdit(page, "CDE_PA_FIRST_WORKDATE");
    CDE_PA_RETIRE_DATE = dateEdit(page, "CDE_PA_RETIRE_DATE");
    addRow(grid, row++, QStringLiteral("입사일"), CDE_PA_FIRST_WORKDATE);
    addRow(grid, row++, QStringLiteral("퇴사일"), CDE_PA_RETIRE_DATE);
    CTE_PA_ADD = edit(page, "CTE_PA_ADD", 200);
    addRow(grid, row++, QStringLiteral("주소"), CTE_PA_ADD);

    grpStatus = new QGroupBox(page);
    auto *sh = new QHBoxLayout(grpStatus);
    lblStatus = new QLabel(grpStatus);
    sh->addWidget(lblStatus);
    CRBT_STATUS_1 = radio(grpStatus, "CRBT_STATUS_1", QStringLiteral("정상"));
    CRBT_STATUS_2 = radio(grpStatus, "CRBT_STATUS_2", QStringLiteral("정지"));
    CRBT_STATUS_0 = radio(grpStatus, "CRBT_STATUS_0", QStringLiteral("삭제"));
    CRBT_STATUS_3 = radio(grpStatus, "CRBT_STATUS_3", QStringLiteral("퇴직"));
    CRBT_STATUS_9 = radio(grpStatus, "CRBT_STATUS_9", QStringLiteral("캐쉬부족"));
    for (QRadioButton *r : {CRBT_STATUS_1, CRBT_STATUS_2, CRBT_STATUS_0, CRBT_STATUS_3, CRBT_STATUS_9})
        sh->addWidget(r);
    CRBT_STATUS_1->setChecked(true);
    grid->addWidget(grpStatus, row++, 0, 1, 4);

    // Photo, rating and the charge account on the right.
    auto *side = new QVBoxLayout;
    CIME_PA_PEOPLE = new QLabel(page);
    CIME_PA_PEOPLE->setObjectName(QStringLiteral("CIME_PA_PEOPLE"));
    CIME_PA_PEOPLE->setFixedSize(150, 180);
    CIME_PA_PEOPLE->setScaledContents(true);
    CIME_PA_PEOPLE->setFrameShape(QFrame::Box);
    // A label has no clicked signal, so eventFilter watches for the mouse release and opens the
    // photo.
    CIME_PA_PEOPLE->installEventFilter(this);
    side->addWidget(CIME_PA_PEOPLE);
    side->addWidget(new QLabel(QStringLiteral("지원 포맷 : JPG, PNG, GIF\n이미지 파일 크기 : 500K 이하"), page));
    CBT_PA_PEOPLE_PICTURE = button(page, "CBT_PA_PEOPLE_PICTURE", QStringLiteral("사진 등록"));
    side->addWidget(CBT_PA_PEOPLE_PICTURE);
    CTE_PA_GRADE_CNT = edit(page, "CTE_PA_GRADE_CNT", 10);
    CTE_PA_GRADE_CNT->setReadOnly(true);
    CBT_GRADE_LIST = button(page, "CBT_GRADE_LIST", QStringLiteral("평가내역"));
    auto *gh = new QHBoxLayout;
    gh->addWidget(new QLabel(QStringLiteral("평점"), page));
    gh->addWidget(CTE_PA_GRADE_CNT);
    gh->addWidget(CBT_GRADE_LIST);
    side->addLayout(gh);
    grpCharge = new QGroupBox(QStringLiteral("충전계좌"), page);
    auto *cg = new QGridLayout(grpCharge);
    CICB_PA_CHARGE_BANK = combo(grpCharge, "CICB_PA_CHARGE_BANK");
    CTE_PA_CHARGE_ACCOUNT = edit(grpCharge, "CTE_PA_CHARGE_ACCOUNT", 30);
    // Account, money and deposit are for display: showPerson fills them and readPerson does not
    // read them back. Of this box only the bank goes into a save.
    CTE_PA_CHARGE_ACCOUNT->setReadOnly(true);
    CCE_PA_VELTO_AMT = edit(grpCharge, "CCE_PA_VELTO_AMT", 20);
    CCE_PA_VELTO_AMT->setReadOnly(true);
    CCE_PA_ACCOUNT_AMT = edit(grpCharge, "CCE_PA_ACCOUNT_AMT", 20);
    CCE_PA_ACCOUNT_AMT->setEnabled(false);
    CBT_VELTAPAY_LIST = button(grpCharge, "CBT_VELTAPAY_LIST", QStringLiteral("내역"));
    cg->addWidget(new QLabel(QStringLiteral("은행명"), grpCharge), 0, 0);
    cg->addWidget(CICB_PA_CHARGE_BANK, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("계좌번호"), grpCharge), 1, 0);
    cg->addWidget(CTE_PA_CHARGE_ACCOUNT, 1, 1);
    cg->addWidget(new QLabel(kv::currentEdition().moneyWord, grpCharge), 2, 0);
    cg->addWidget(CCE_PA_VELTO_AMT, 2, 1);
    cg->addWidget(CBT_VELTAPAY_LIST, 2, 2);
    cg->addWidget(new QLabel(QStringLiteral("예치금"), grpCharge), 3, 0);
    cg->addWidget(CCE_PA_ACCOUNT_AMT, 3, 1);
    side->addWidget(grpCharge);
    CBT_SAVE_WORKER = button(page, "CBT_SAVE_WORKER", QStringLiteral("저장하기"));
    side->addStretch();
    side->addWidget(CBT_SAVE_WORKER);
    // By now row is the number of form lines, so the side column spans the full height of the
    // form.
    grid->addLayout(side, 0, 5, row, 1);

    connect(CBT_AUTH_ID, &QPushButton::clicked, this, [this] { proc_Auth(1); });
    connect(CBT_AUTH_ENO, &QPushButton::clicked, this, [this] { proc_Auth(2); });
    // A changed value must be checked again.
    connect(CTE_PA_ID, &QLineEdit::textEdited, this, [this] { CBT_AUTH_ID->setEnabled(true); });
    // textEdited comes from the user's typing and not from setText, so filling the fields in
    // showPerson leaves the check buttons as they are. An enabled button means "not checked yet",
    // and proc_Save_Worker reads it that way.
    connect(CTE_PA_ENO, &QLineEdit::textEdited, this, [this] { CBT_AUTH_ENO->setEnabled(true); });
    // click() does nothing on a disabled button, so Enter in a field that has already passed its
    // check sends no second one.
    connect(CTE_PA_ID, &QLineEdit::returnPressed, CBT_AUTH_ID, &QPushButton::click);
    connect(CTE_PA_ENO, &QLineEdit::returnPressed, CBT_AUTH_ENO, &QPushButton::click);
    // Key presses in these fields go through eventFilter first, which holds the rules for what may
    // be typed.
    for (QLineEdit *e : {CTE_PA_ID, CTE_PA_ENO, CTE_PA_AUTH_PHONE, CTE_PA_PHONE, CTE_JUMINNUM})
        e->installEventFilter(this);
    connect(CTE_PA_AUTH_PHONE, &QLineEdit::editingFinished, this, [this] {
        // The mobile number is filled in only while it is empty, so a number already entered is
        // not replaced by the terminal's.
        if (CTE_PA_PHONE->text().isEmpty())
            CTE_PA_PHONE->setText(CTE_PA_AUTH_PHONE->text());
        CTE_PA_AUTH_PHONE->setText(func_FormatTelNo(CTE_PA_AUTH_PHONE->text(), 0));
    });
    connect(CTE_PA_PHONE, &QLineEdit::editingFinished, this,
            [this] { CTE_PA_PHONE->setText(func_FormatTelNo(CTE_PA_PHONE->text(), 0)); });
    const auto tip = [this] { CTE_JUMINNUM2->setToolTip(CTE_JUMINNUM2->text()); };
    connect(CTE_JUMINNUM, &QLineEdit::textChanged, this, tip);
    connect(CTE_JUMINNUM2, &QLineEdit::textChanged, this, tip);
    // activated comes only from the user's own choice, not from setCurrentIndex. Choosing the day
    // is what carries the birth date over into the resident number.
    connect(CICB_PA_DAY, &QComboBox::activated, this, &TFRM_PPL_MNG::fillBirthFromPickers);
    connect(CBT_SAVE_WORKER, &QPushButton::clicked, this, &TFRM_PPL_MNG::proc_Save_Worker);
    connect(CBT_PA_PEOPLE_PICTURE, &QPushButton::clicked, this, &TFRM_PPL_MNG::proc_PeoplePicture);
    connect(CBT_GRADE_LIST, &QPushButton::clicked, this, [this] { proc_Open_History(0); });
    connect(CBT_VELTAPAY_LIST, &QPushButton::clicked, this, [this] { proc_Open_History(1); });
}

// Handles the click on the photo and filters typed characters. Returning true swallows the event,
// so a refused key never reaches the field; whatever is not judged here goes on to the base class.
bool TFRM_PPL_MNG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CIME_PA_PEOPLE && event->type() == QEvent::MouseButtonRelease) {
        proc_View_Photo();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Keys without text, such as the arrows, are not input and pass. Enter does carry text and
    // must pass as well, because returnPressed starts the duplicate check.
    if (text.isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    const QChar c = text.at(0);
    // Backspace and Tab also arrive as characters. Without this exit the rules below would judge
    // them like typed input, and correcting or leaving a field could be blocked.
    if (c == QLatin1Char('\b') || c == QLatin1Char('\t'))
        return QWidget::eventFilter(watched, event);
    bool accepted = true;
    // The ID rule sees the text already in the field as well as the new key, while the phone and
    // resident number rules judge the key alone.
    if (watched == CTE_PA_ID || watched == CTE_PA_ENO)
        accepted = acceptsIdKey(static_cast<QLineEdit *>(watched)->text(), c);
    else if (watched == CTE_PA_AUTH_PHONE || watched == CTE_PA_PHONE)
        accepted = acceptsPhoneKey(c);
    else if (watched == CTE_JUMINNUM)
        accepted = acceptsJumin1Key(c);
    return accepted ? QWidget::eventFilter(watched, event) : true;
}

void TFRM_PPL_MNG::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar hides the editor and leaves its popups open; typed work is dropped only
    // when the user agrees. The screen's own release closes without asking.
    if (property("Tag").toInt() != kReleaseTag && !confirmDropWork()) {
        // An ignored close event leaves the window open with everything typed still in it.
        event->ignore();
        return;
    }
    keepOrRelease(this, event);
}

// Describes one area as a list of strings, so that "changed" simply means "differs from the
// baseline list". Tabs are described by a snapshot of their widgets, deductions by the rows of
// their model.
QStringList TFRM_PPL_MNG::areaValues(Area area) const
{
    switch (area) {
    case Basic:
        return kv::editorSnapshot(pageControl->widget(0));
    case Terms:
        return kv::editorSnapshot(pageControl->widget(1));
    // Each row becomes one string: number 7, name code 2 and amount 3000 start it as "7/2/3000/".
    // Adding, removing or editing a row therefore changes the list.
    case Deductions: {
        QStringList rows;
        for (const Deduction &d : m_deductions->deductions())
            rows << QStringList{d.no, d.nameCode, QString::number(d.amount), d.start, d.end}.join(QLatin1Char('/'));
        return rows;
    }
    // The delivery tab is hidden for an employee, so it counts as empty and cannot raise the
    // question about unsaved work.
    case Dvry:
        return kind() == PersonKind::Rider ? kv::editorSnapshot(tabDvry) : QStringList();
    case AreaCount:
        break;
    }
    return {};
}

// Call this only once the area shows what the server holds or what a new person starts with;
// anything typed before the call no longer counts as unsaved.
void TFRM_PPL_MNG::takeBaseline(Area area)
{
    m_baseline[area] = areaValues(area);
}

// The areas are walked by number, so AreaCount has to stay the last value of the enum. It is the
// loop bound here and in hasUnsavedWork.
void TFRM_PPL_MNG::takeBaselines()
{
    for (int a = 0; a < AreaCount; ++a)
        takeBaseline(Area(a));
}

bool TFRM_PPL_MNG::hasUnsavedWork() const
{
    // A hidden editor has no work to lose, since closing it has already asked. This also covers
    // the first opening, where confirmDropWork runs before proc_init has taken any baseline.
    if (!isVisible())
        return false;
    for (int a = 0; a < AreaCount; ++a)
        if (areaValues(Area(a)) != m_baseline[a])
            return true;
    return false;
}

// Returns true when the caller may overwrite or close the editor: either nothing was changed or
// the user answered the question with yes.
bool TFRM_PPL_MNG::confirmDropWork()
{
    if (!hasUnsavedWork())
        return true;
    PeopleServices *services = peopleServices();
    // Without services the question cannot be asked. That counts as a no, and the typed work
    // stays.
    return services && services->showMsg(kv::kDiscardChangesQuestion, QStringLiteral("Q")) == 1;
}

TFRM_CONTRACT *TFRM_PPL_MNG::viewer() const
{
    return m_viewer;
}

// The tag is 0 for the ratings window and 1 for the cash window, as in proc_Open_History.
TFRM_PPL_HISTORY *TFRM_PPL_MNG::history(int tag) const
{
    return m_history[tag];
}

void TFRM_PPL_MNG::proc_Open_History(int tag)
{
    // The rider's rating or cash history, over its first range (the last seven days).
    openRiderHistory(m_history[tag], tag == 0 ? HistoryPager::Ratings : HistoryPager::Cash, CTE_PA_WORK_CD->text());
}

// The kind is worked out from CCB_GUBUN at each call and not stored, so CCB_GUBUN must be set
// before proc_init.
PersonKind TFRM_PPL_MNG::kind() const
{
    return personKindOf(CCB_GUBUN);
}

// Fits the window to the kind of person: caption, rider-only widgets, the delivery tab and the
// choices for moveType. It also puts that picker back to its first entry, so it has to run before
// showTerms and not after it.
void TFRM_PPL_MNG::proc_Gubun()
{
    const bool rider = kind() == PersonKind::Rider;
    setWindowTitle(personEditorCaption(kind()));
    for (QWidget *w :
         std::initializer_list<QWidget *>{CTE_PA_GRADE_CNT, CBT_GRADE_LIST, grpCharge, grpJumin, grpCharges, grpIdCard})
        w->setVisible(rider);
    // Index 2 is tabDvry by the order of the addTab calls in the constructor. Inserting a tab
    // before it would hide the wrong page.
    pageControl->setTabVisible(2, rider);
    lblMoveType->setText(rider ? QStringLiteral("배송수단") : QStringLiteral("근무장소"));
    // Riders and employees use different codes in the same picker, so the list is rebuilt and no
    // code of the other kind can stay selected: riders get the "WV" group, employees the three
    // fixed places.
    CICB_MOVE_TYPE->clear();
    if (rider) {
        for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
            if (c.SY_CODE == "WV")
                CICB_MOVE_TYPE->addItem(c.DT_NAME, c.DT_CODE.str());
    } else {
        CICB_MOVE_TYPE->addItem(QStringLiteral("주방"), QStringLiteral("1"));
        CICB_MOVE_TYPE->addItem(QStringLiteral("홀"), QStringLiteral("2"));
        CICB_MOVE_TYPE->addItem(QStringLiteral("기타"), QStringLiteral("9"));
    }
    CICB_MOVE_TYPE->setCurrentIndex(CICB_MOVE_TYPE->count() ? 0 : -1);
    lblStatus->setText(QStringLiteral("*") + personKindText(kind()) + QStringLiteral(" 상태"));
}

// Switches the actions that belong to a person already on the server. They are off for a new
// person and after a failed load, and come on once a save has returned the new code.
void TFRM_PPL_MNG::setExistingButtons(bool on)
{
    for (QPushButton *b :
         {CBT_PA_PEOPLE_PICTURE, CBT_GRADE_LIST, CBT_VELTAPAY_LIST, CBT_WORKIMG_UPLOAD, CBT_PARENTIMG_UPLOAD, cxButton9,
          cxButton12, CBT_CHARGE_ADD, CBT_CHARGE_DEL, CBT_CHARGE_SAVE})
        b->setEnabled(on);
}

// Prepares the window for one showing and must run after each change of kind, store or personCode.
// The order matters: the pickers are filled first, then the person is shown, and the baselines
// come last.
void TFRM_PPL_MNG::proc_init()
{
    pageControl->setCurrentIndex(0);
    // A failed load switches saving off, so it has to be switched on again for the next person.
    CBT_SAVE_WORKER->setEnabled(true);
    // The picker offers only the store the editor was opened for. If that store is not in ST_LIST
    // the picker stays empty and the store code reads as an empty string.
    CICB_PA_ST->clear();
    for (const TST_LIST &s : ST_LIST)
        if (s.ST_CODE == FSMNG_USR_STORE_CODE) {
            CICB_PA_ST->addItem(s.ST_NAME, s.ST_CODE.str());
            break;
        }
    proc_Gubun();
    CCB_REG_GUBUN = personCode.isEmpty() ? 0 : 1;
    // A new person is offered only the banks with DATA_STATUS "1". An existing person gets all of
    // them, so that a bank no longer offered can still be shown and is not lost at the next save.
    CICB_PA_CHARGE_BANK->clear();
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
        if (c.SY_CODE == "CT" && (CCB_REG_GUBUN == 1 || c.DATA_STATUS == "1"))
            CICB_PA_CHARGE_BANK->addItem(c.DT_NAME, c.DT_CODE.str());
    CICB_PA_CHARGE_BANK->setCurrentIndex(CICB_PA_CHARGE_BANK->count() ? 0 : -1);
    CICB_PA_MYBANK->setCurrentIndex(CICB_PA_MYBANK->count() ? 0 : -1);
    // A pending reread belongs to the person shown before. Carried over, it would hold up the
    // first save of this one.
    for (bool &awaits : m_awaitsReread)
        awaits = false;
    if (CCB_REG_GUBUN == 1) {
        setExistingButtons(true);
        CBT_AUTH_ID->setEnabled(false);
        CBT_AUTH_ENO->setEnabled(false);
        CTE_PA_WORK_CD->setEnabled(false);
        proc_Load_Worker();
    } else {
        resetNew();
    }
    // Taken after all filling is done. Any earlier, the loaded or default values would look like
    // the user's typing and raise the question on close.
    takeBaselines();
}

// Shows the starting values of a new person. Every area is written, through the same show
// functions a load uses, so fields not set here fall back to the defaults of the empty records.
void TFRM_PPL_MNG::resetNew()
{
    setPhoto({});
    m_pendingPhoto.clear();
    clearThumbs();
    PersonBasic p;
    p.stCode = CICB_PA_ST->currentData().toString();
    const QDate today = QDate::currentDate();
    // A new person starts with the first year in the list but today's month and day, and with
    // today as the hire date. On an empty picker itemData(0) is invalid and gives an empty string.
    p.birthYy = CICB_PA_YEAR->itemData(0).toString();
    p.birthMm = twoDigits(today.month());
    p.birthDd = twoDigits(today.day());
    p.hireDate = today.toString(QStringLiteral("yyyyMMdd"));
    p.chargeBank = CICB_PA_CHARGE_BANK->itemData(0).toString();
    showPerson(p);
    PayTerms terms;
    terms.bank = CICB_PA_MYBANK->itemData(0).toString();
    // proc_Gubun has already filled this picker for the current kind, so the first entry is a
    // valid code for it.
    terms.moveType = CICB_MOVE_TYPE->itemData(0).toString();
    showTerms(terms);
    m_deductions->clearRows();
    // The rider options and the group are reset too, so that nothing of the previous person is saved.
    showDvry(DvrySettings{});
    m_keptGroupNo.clear();
    if (kind() == PersonKind::Rider)
        proc_Load_WkGrp();
    setExistingButtons(false);
    cxButton4->setEnabled(true);
    CBT_AUTH_ID->setEnabled(true);
    CBT_AUTH_ENO->setEnabled(true);
    // Undoes the locking in proc_Load_Worker: ID, password, number and store can be entered only
    // while the person is new.
    for (QWidget *w : std::initializer_list<QWidget *>{CTE_PA_ID, CTE_PA_PASS, CTE_PA_ENO, CICB_PA_ST})
        w->setEnabled(true);
    CTE_PA_WORK_CD->setEnabled(false);
}

void TFRM_PPL_MNG::showPerson(const PersonBasic &p)
{
    // While this is set, fillBirthFromPickers does nothing, so the pickers cannot overwrite the
    // resident number during filling.
    m_filling = true;
    selectValue(CICB_PA_ST, p.stCode);
    CTE_PA_WORK_CD->setText(p.code);
    CTE_PA_ID->setText(p.id);
    CTE_PA_PASS->setText(p.pass);
    CTE_PA_NAME->setText(p.name);
    CTE_PA_ENO->setText(p.eno);
    CTE_PA_AUTH_PHONE->setText(p.authPhone);
    CTE_PA_PHONE->setText(p.phone);
    // A value a picker does not offer leaves it empty rather than showing the last person's.
    selectValue(CICB_PA_YEAR, p.birthYy);
    selectValue(CICB_PA_MONTH, p.birthMm);
    selectValue(CICB_PA_DAY, p.birthDd);
    // Exactly one of the three calls passes true, whatever the value. That matters because an
    // exclusive group ignores setChecked(false) on its checked button: going from "M" to "F", the
    // first call has no effect and the second one moves the mark.
    CRBT_PA_MAN->setChecked(p.sex == QLatin1String("M"));
    CRBT_PA_WOMAN->setChecked(p.sex == QLatin1String("F"));
    CRBT_PA_NOSEX->setChecked(p.sex != QLatin1String("M") && p.sex != QLatin1String("F"));
    setDate(CDE_PA_FIRST_WORKDATE, p.hireDate);
    setDate(CDE_PA_RETIRE_DATE, p.retireDate);
    CTE_PA_ADD->setText(p.address);
    setStatus(p.status);
    selectValue(CICB_PA_CHARGE_BANK, p.chargeBank);
    CTE_PA_CHARGE_ACCOUNT->setText(p.chargeAccount);
    CCE_PA_VELTO_AMT->setText(groupedWhole(p.money) + QStringLiteral(" 원"));
    CCE_PA_ACCOUNT_AMT->setText(groupedWhole(p.deposit) + QStringLiteral(" 원"));
    CTE_PA_GRADE_CNT->setText(p.ratingText);
    CTE_JUMINNUM->setText(p.jumin1);
    CTE_JUMINNUM2->setText(p.jumin2);
    edtRealNM->setText(p.realName);
    m_filling = false;
}

// The counterpart of showPerson for the fields that can be saved. Rating, money, deposit, account
// number and photo are not read, so they keep their defaults in the result.
PersonBasic TFRM_PPL_MNG::readPerson() const
{
    PersonBasic p;
    p.stCode = CICB_PA_ST->currentData().toString();
    // The code comes from personCode, not from the field, which only displays it. For a new person
    // it is empty.
    p.code = personCode;
    p.id = CTE_PA_ID->text();
    p.pass = CTE_PA_PASS->text();
    p.name = CTE_PA_NAME->text();
    p.eno = CTE_PA_ENO->text();
    p.authPhone = CTE_PA_AUTH_PHONE->text();
    p.phone = CTE_PA_PHONE->text();
    p.birthYy = CICB_PA_YEAR->currentData().toString();
    p.birthMm = CICB_PA_MONTH->currentData().toString();
    p.birthDd = CICB_PA_DAY->currentData().toString();
    // Neither man nor woman is sent as "0". A person loaded with an empty sex therefore shows as
    // unknown and goes back as "0".
    p.sex = CRBT_PA_MAN->isChecked()     ? QStringLiteral("M")
            : CRBT_PA_WOMAN->isChecked() ? QStringLiteral("F")
                                         : QStringLiteral("0");
    p.hireDate = dateDigits(CDE_PA_FIRST_WORKDATE);
    p.retireDate = dateDigits(CDE_PA_RETIRE_DATE);
    p.address = CTE_PA_ADD->text();
    const QList<QPair<QRadioButton *, const char *>> statuses{
        {CRBT_STATUS_1, "1"}, {CRBT_STATUS_2, "2"}, {CRBT_STATUS_0, "0"}, {CRBT_STATUS_3, "3"}, {CRBT_STATUS_9, "9"}};
    // Cleared first so that a window with no status checked gives an empty status and not the
    // default of PersonBasic. That happens when setStatus was given a code without a button.
    p.status.clear();
    for (const auto &[r, code] : statuses)
        if (r->isChecked())
            p.status = QString::fromLatin1(code);
    p.chargeBank = CICB_PA_CHARGE_BANK->currentData().toString();
    p.jumin1 = CTE_JUMINNUM->text();
    p.jumin2 = CTE_JUMINNUM2->text();
    p.realName = edtRealNM->text();
    return p;
}

// Shows a status code, or no status at all for a code without a button. Exclusivity must be off
// meanwhile: the checked button would refuse to be unchecked, and with a code such as "7" the
// previous person's status would stay marked and be saved.
void TFRM_PPL_MNG::setStatus(const QString &status)
{
    for (QRadioButton *r : {CRBT_STATUS_1, CRBT_STATUS_2, CRBT_STATUS_0, CRBT_STATUS_3, CRBT_STATUS_9})
        r->setAutoExclusive(false);
    CRBT_STATUS_1->setChecked(status == QLatin1String("1"));
    CRBT_STATUS_2->setChecked(status == QLatin1String("2"));
    CRBT_STATUS_0->setChecked(status == QLatin1String("0"));
    CRBT_STATUS_3->setChecked(status == QLatin1String("3"));
    CRBT_STATUS_9->setChecked(status == QLatin1String("9"));
    // Restored so that the user's clicks again leave only one status checked.
    for (QRadioButton *r : {CRBT_STATUS_1, CRBT_STATUS_2, CRBT_STATUS_0, CRBT_STATUS_3, CRBT_STATUS_9})
        r->setAutoExclusive(true);
}

// Loads an existing person in a fixed order: lock the identifying fields, blank the window, fetch,
// then show. Blanking comes before the fetch, so a failure leaves empty fields and not the
// previous person's.
void TFRM_PPL_MNG::proc_Load_Worker()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CICB_PA_ST, CBT_AUTH_ID, CBT_AUTH_ENO, CTE_PA_ID, CTE_PA_WORK_CD,
                                                       CTE_PA_ENO, CTE_PA_PASS})
        w->setEnabled(false);
    CRBT_STATUS_1->setEnabled(true);
    setPhoto({});
    m_pendingPhoto.clear();
    clearShownPerson();
    const auto load = loadPerson(*peopleServices(), kind(), personCode);
    // clearShownPerson has just filled the terms, and this refills the moveType choices for the
    // kind before proc_Load_Detail runs.
    proc_Gubun();
    if (!load) {
        // Nothing of this person is shown, so nothing may be saved over the person's record.
        setExistingButtons(false);
        CBT_SAVE_WORKER->setEnabled(false);
        return;
    }
    // An empty load means the request failed and was handled above. A load without a row means the
    // server answered but has no such person, and the fields stay blank.
    if (load->hasRow) {
        const PersonBasic &p = load->person;
        showPerson(p);
        proc_Load_WkGrp();
        // For a rider in status "9" the whole status box is locked, so the status cannot be
        // changed by hand here.
        if (kind() == PersonKind::Rider)
            grpStatus->setEnabled(p.status != QLatin1String("9"));
        // The resident number box is hidden for an employee. The fields are cleared so that
        // readPerson does not send values the user cannot see.
        if (kind() == PersonKind::Employee) {
            CTE_JUMINNUM->clear();
            CTE_JUMINNUM2->clear();
            edtRealNM->clear();
        }
        if (!p.photo.trimmed().isEmpty()) {
            // A photo that cannot be fetched is logged and shown as no picture; the rest of the
            // person still loads and can be edited.
            QString error;
            const QImage image = imageStore().download(p.photo, &error);
            if (image.isNull())
                peopleServices()->log(QStringLiteral("proc_SET_PEOPLE_IMG : ") + error);
            setPhoto(image);
        }
    }
    proc_Load_Detail();
    proc_Load_ContractImg();
    if (kind() == PersonKind::Rider)
        proc_Load_Dvry();
}

void TFRM_PPL_MNG::clearShownPerson()
{
    // The window is reused: the person shown before must not stay on screen under another person's code.
    PersonBasic blank;
    // The store belongs to the way the editor was opened, not to the person, so it is kept while
    // the rest is blanked.
    blank.stCode = CICB_PA_ST->currentData().toString();
    showPerson(blank);
    PayTerms terms;
    terms.bank = CICB_PA_MYBANK->itemData(0).toString();
    terms.moveType = CICB_MOVE_TYPE->itemData(0).toString();
    showTerms(terms);
    m_deductions->clearRows();
    showDvry(DvrySettings{});
    m_keptGroupNo.clear();
    clearThumbs();
}

// Runs the duplicate check for the ID (tag 1) or the employee number (tag 2), within the selected
// store.
void TFRM_PPL_MNG::proc_Auth(int tag)
{
    QLineEdit *field = tag == 1 ? CTE_PA_ID : CTE_PA_ENO;
    const QString result =
        checkDuplicate(*peopleServices(), kind(), tag, CICB_PA_ST->currentData().toString(), field->text());
    // Only "Y" counts as free. It disables the button, which is how the passed check is
    // remembered, and moves on to the next field. On another answer the focus returns only for a
    // text under four characters: "ab1" is sent back to, "abc1" is not.
    if (result == QLatin1String("Y")) {
        (tag == 1 ? CBT_AUTH_ID : CBT_AUTH_ENO)->setEnabled(false);
        (tag == 1 ? CTE_PA_PASS : CTE_PA_AUTH_PHONE)->setFocus();
    } else if (field->text().size() < 4) {
        field->setFocus();
    }
}

void TFRM_PPL_MNG::focusField(PersonField field)
{
    QWidget *w = nullptr;
    switch (field) {
    case PersonField::Store:
        w = CICB_PA_ST;
        break;
    case PersonField::Id:
        w = CTE_PA_ID;
        break;
    case PersonField::Pass:
        w = CTE_PA_PASS;
        break;
    case PersonField::Name:
        w = CTE_PA_NAME;
        break;
    case PersonField::Eno:
        w = CTE_PA_ENO;
        break;
    case PersonField::AuthPhone:
        w = CTE_PA_AUTH_PHONE;
        break;
    case PersonField::Phone:
        w = CTE_PA_PHONE;
        break;
    case PersonField::Jumin1:
        w = CTE_JUMINNUM;
        break;
    case PersonField::Jumin2:
        w = CTE_JUMINNUM2;
        break;
    case PersonField::RealName:
        w = edtRealNM;
        break;
    case PersonField::None:
        break;
    }
    // The listed fields are all on the first tab, so that tab is brought to the front before the
    // focus is set; otherwise the cursor could land on a hidden page. None leaves both tab and
    // focus alone.
    if (w) {
        pageControl->setCurrentIndex(0);
        w->setFocus();
    }
}

// Checks and sends the first tab. A confirmed save moves the baseline, a refused one leaves
// everything as typed, and an unknown outcome leads to reading the server's state before the next
// send.
void TFRM_PPL_MNG::proc_Save_Worker()
{
    SaveContext ctx;
    ctx.kind = kind();
    ctx.newMode = CCB_REG_GUBUN == 0;
    // A disabled button stands for a passed check. For an existing person both are disabled on
    // loading, so the unchanged ID and number count as checked.
    ctx.idChecked = !CBT_AUTH_ID->isEnabled();
    ctx.enoChecked = !CBT_AUTH_ENO->isEnabled();
    ctx.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    ctx.multiType = USER_INFO.MULTI_TYPE.str();
    ctx.masterStCode = USER_INFO.MASTER_ST_CODE.str();
    const PersonBasic p = readPerson();
    if (const auto failure = checkBeforeSave(ctx, p)) {
        peopleServices()->showMsg(failure->text, QStringLiteral("I"));
        // The check may name the store that has to be used. It is selected here, and the user
        // saves again with another press.
        if (!failure->storeToSet.isEmpty())
            selectValue(CICB_PA_ST, failure->storeToSet);
        focusField(failure->focus);
        return;
    }
    // A save whose outcome is unknown is read again before anything is sent again.
    if (m_awaitsReread[Basic] && !rereadBasic())
        return;
    const PersonSave save = savePerson(*peopleServices(), ctx, USER_INFO.ID, p);
    if (save.outcome.done()) {
        if (ctx.newMode && save.code.isEmpty()) {
            // Saved under a code nobody could read: the editor stays new, and the next press looks the
            // person up again before anything is sent.
            m_awaitsReread[Basic] = true;
            return;
        }
        if (ctx.newMode) {
            // From here on the new person is an existing one. Without the code and the mode, the
            // next press would send the person as new a second time.
            personCode = save.code;
            CTE_PA_WORK_CD->setText(save.code);
            setExistingButtons(true);
            CCB_REG_GUBUN = 1;
        }
        // Only the first tab was saved, so only its baseline moves; changes on the other tabs
        // still count as unsaved.
        takeBaseline(Basic);
        return;
    }
    // The save was refused: the typed values and the old baseline stay, so the user can correct
    // them and press again.
    if (!save.outcome.unknown())
        return;
    // If savePerson has already read the server's state, nothing is left to do on the next press.
    // If not, rereadBasic has to run first.
    m_awaitsReread[Basic] = !save.reread;
    if (ctx.newMode) {
        // The server holds the new person: the editor opens that record; otherwise it stays new.
        if (!save.code.isEmpty())
            openSavedPerson(save.code);
        return;
    }
    // The server's record replaces what was typed, so the user sees what was really stored and can
    // enter a lost change again.
    if (save.record && save.record->hasRow) {
        showPerson(save.record->person);
        takeBaseline(Basic);
    }
}

bool TFRM_PPL_MNG::rereadBasic()
{
    // True when the save may go on: a new person the server does not hold. Otherwise the server's record
    // is shown and nothing is sent on this press.
    if (CCB_REG_GUBUN == 0) {
        // A new person has no code yet, so the lookup goes by store and ID.
        const auto found =
            findSavedPerson(*peopleServices(), kind(), CICB_PA_ST->currentData().toString(), CTE_PA_ID->text());
        // No result means the lookup itself failed. The mark stays set, and the next press looks
        // again before sending anything.
        if (!found)
            return false;
        m_awaitsReread[Basic] = false;
        // An empty code means the server does not hold this person, so the first save did not
        // arrive and sending again creates no duplicate.
        if (found->isEmpty())
            return true;
        openSavedPerson(*found);
        return false;
    }
    const auto load = loadPerson(*peopleServices(), kind(), personCode);
    if (!load)
        return false;
    m_awaitsReread[Basic] = false;
    if (load->hasRow) {
        showPerson(load->person);
        takeBaseline(Basic);
    }
    // Even after a successful reread this press sends nothing: the fields now hold the server's
    // values, and the user must see them before saving again.
    return false;
}

// Reopens the editor on a person the server already holds. proc_init reloads every tab, so what
// was typed is replaced by the stored record.
void TFRM_PPL_MNG::openSavedPerson(const QString &code)
{
    personCode = code;
    proc_init();
}

// Carries the chosen birth date into the first half of the resident number. It applies to riders
// only, as the number is hidden for employees.
void TFRM_PPL_MNG::fillBirthFromPickers()
{
    if (kind() != PersonKind::Rider || m_filling)
        return;
    // Both halves already entered are passed along, and an empty result leaves the first half
    // untouched.
    if (const auto first =
            residentFromBirth(CICB_PA_YEAR->currentData().toString(), CICB_PA_MONTH->currentData().toString(),
                              CICB_PA_DAY->currentData().toString(), CTE_JUMINNUM->text(), CTE_JUMINNUM2->text()))
        CTE_JUMINNUM->setText(*first);
}
