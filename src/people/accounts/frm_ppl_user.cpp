// The operator-account editor and the grade table.

#include "people/accounts/frm_ppl_user.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/services.h"
#include "people/accounts/useraccount.h"
#include "people/peoplecommon.h"
#include "people/popupframe.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The length limit also applies to text set by code, so a loaded value longer than maxLength is
// cut. Keep it no smaller than the longest value the field has to show.
QLineEdit *box(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// Read from USER_INFO at each call rather than kept, so the defaults and the save use the login of
// that moment.
kv::people::AccountUser loggedIn()
{
    return {USER_INFO.ID, USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str()};
}

} // namespace

// Builds and wires the widgets but loads no account. FSUSR_REG_TYPE and FSUSR_USRSEQ have to be
// set before proc_GetUserCheck, which resets the form and loads an existing account; a save later
// gathers the boxes into an AccountInput. USER_INFO and COM_CODE_LIST must be filled before
// construction, because the kind picker takes its items from them once, here.
TFRM_PPL_USER::TFRM_PPL_USER(QWidget *parent) : QWidget(parent)
{
    const auto frame = kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_USER"), QStringLiteral("사용자"));
    setWindowTitle(QStringLiteral("사용자 등록/수정"));
    auto *form = new QFormLayout;
    frame.body->addLayout(form);
    edtUsrUsrID = box(this, "edtUsrUsrID", 20);
    // Only letters A-Z and a-z, digits and "_" can be typed.
    edtUsrUsrID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), edtUsrUsrID));
    btnUsrIdCheck = new QPushButton(QStringLiteral("중복확인"), this);
    btnUsrIdCheck->setObjectName(QStringLiteral("btnUsrIdCheck"));
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(edtUsrUsrID, 1);
    idRow->addWidget(btnUsrIdCheck);
    form->addRow(QStringLiteral("사 용 자 ID"), idRow);
    edtUsrUsrPW = box(this, "edtUsrUsrPW", 20);
    form->addRow(QStringLiteral("비 밀 번 호"), edtUsrUsrPW);
    edtUsrUsrName = box(this, "edtUsrUsrName", 32);
    form->addRow(QStringLiteral("사 용 자 명"), edtUsrUsrName);
    cbUsrUsrStatus = new kv::ImageComboBox(this);
    cbUsrUsrStatus->setObjectName(QStringLiteral("cbUsrUsrStatus"));
    // The first argument is the value that setValue and the save work with; the second is the
    // label on screen.
    cbUsrUsrStatus->addImageItem(QStringLiteral("1"), QStringLiteral("정상"));
    cbUsrUsrStatus->addImageItem(QStringLiteral("2"), QStringLiteral("정지"));
    cbUsrUsrStatus->addImageItem(QStringLiteral("0"), QStringLiteral("삭제"));
    form->addRow(QStringLiteral("상       태"), cbUsrUsrStatus);
    cbUsrUsrType = new kv::ImageComboBox(this);
    cbUsrUsrType->setObjectName(QStringLiteral("cbUsrUsrType"));
    // The picker offers the "UT" codes that share the first character of the user's own kind: a
    // user of kind "5000" gets the codes starting with "5". An empty kind adds none, as every code
    // would start with an empty text.
    const QString kind = USER_INFO.USER_TYPE_CD.str().left(1);
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
        if (c.SY_CODE.str() == QLatin1String("UT") && !kind.isEmpty() && c.DT_CODE.str().startsWith(kind))
            cbUsrUsrType->addImageItem(c.DT_CODE.str(), c.DT_NAME);
    form->addRow(QStringLiteral("사용자 구분"), cbUsrUsrType);
    edtUsrUsrTel = box(this, "edtUsrUsrTel", 30);
    // Sends the box's events through eventFilter, where losing the focus starts the phone check.
    edtUsrUsrTel->installEventFilter(this);
    form->addRow(QStringLiteral("전 화 번 호"), edtUsrUsrTel);
    edtUsrMemo = box(this, "edtUsrMemo", 200);
    form->addRow(QStringLiteral("메       모"), edtUsrMemo);
    chkMngTelYn = new QCheckBox(QStringLiteral("연락처 노출"), this);
    chkMngTelYn->setObjectName(QStringLiteral("chkMngTelYn"));
    form->addRow(QString(), chkMngTelYn);
    edtTelMemo = box(this, "edtTelMemo", 200);
    form->addRow(QStringLiteral("안 내 메 모"), edtTelMemo);
    auto *bar = new QHBoxLayout;
    btnUsrSave = new QPushButton(QStringLiteral("저장"), this);
    btnUsrSave->setObjectName(QStringLiteral("btnUsrSave"));
    btnUsrClose = new QPushButton(QStringLiteral("닫기"), this);
    btnUsrClose->setObjectName(QStringLiteral("btnUsrClose"));
    bar->addStretch();
    bar->addWidget(btnUsrSave);
    bar->addWidget(btnUsrClose);
    frame.body->addLayout(bar);
    connect(btnUsrIdCheck, &QPushButton::clicked, this, &TFRM_PPL_USER::btnUsrIdCheckClick);
    connect(btnUsrSave, &QPushButton::clicked, this, &TFRM_PPL_USER::btnUsrSaveClick);
    // Closing just hides the editor, so typed text lives on until proc_Init_User clears it at the
    // next opening.
    connect(btnUsrClose, &QPushButton::clicked, this, &QWidget::hide);
}

// Brings the form back to its starting state. The same widgets serve new and existing accounts, so
// the locks and the masking that proc_GetUserCheck sets for an existing one must be undone here.
void TFRM_PPL_USER::proc_Init_User()
{
    const bool adding = FSUSR_REG_TYPE == QLatin1String("1");
    for (QLineEdit *e : {edtUsrUsrID, edtUsrUsrPW, edtUsrUsrName, edtUsrUsrTel, edtUsrMemo})
        e->clear();
    edtUsrUsrID->setEnabled(true);
    edtUsrUsrPW->setEnabled(true);
    edtUsrUsrPW->setEchoMode(QLineEdit::Normal);
    cbUsrUsrStatus->setValue(QStringLiteral("1"));
    // A new account may choose its kind; for an existing one the picker is enabled just when
    // func_HasAuthGrade(0) holds.
    cbUsrUsrType->setEnabled(adding || func_HasAuthGrade(0));
    const kv::people::AccountInput fresh = kv::people::newAccount(loggedIn());
    if (!fresh.type.isEmpty())
        cbUsrUsrType->setValue(fresh.type);
    // A new account starts without the last account's phone display and guidance memo.
    if (adding) {
        chkMngTelYn->setChecked(fresh.mngYn == QLatin1String("Y"));
        edtTelMemo->setText(fresh.mngMemo);
    }
    // A passed check belongs to one ID, and the loaded status and kind to one account. Left in
    // place, they would be sent with the next account: the save falls back on the loaded values
    // when a picker has no choice.
    FSUSR_ID_CHECK.clear();
    m_loadedStatus.clear();
    m_loadedType.clear();
    btnUsrIdCheck->setEnabled(true);
    // Opened again by a passed ID check, or by proc_GetUserCheck for an existing account, whose ID
    // needs no check.
    btnUsrSave->setEnabled(false);
}

// Opens the form for the account in FSUSR_USRSEQ. When that is empty, the starting state from
// proc_Init_User stays, with the ID still to be checked. Otherwise the ID is locked before the
// load, since an existing account keeps it.
void TFRM_PPL_USER::proc_GetUserCheck()
{
    proc_Init_User();
    if (FSUSR_USRSEQ.isEmpty())
        return;
    btnUsrIdCheck->setEnabled(false);
    edtUsrUsrID->setEnabled(false);
    // The password stays locked and masked until proc_Load_User has filled it; if the load returns
    // early, the box remains so.
    edtUsrUsrPW->setEnabled(false);
    edtUsrUsrPW->setEchoMode(QLineEdit::Password);
    btnUsrSave->setEnabled(true);
    proc_Load_User();
}

// Returns before touching a box when the services or the record are missing. It does not reset the
// form itself, so proc_Init_User has to run first, as it does in proc_GetUserCheck.
void TFRM_PPL_USER::proc_Load_User()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    const auto rec = kv::people::loadAccount(*s, FSUSR_USRSEQ);
    if (!rec)
        return;
    edtUsrUsrID->setText(rec->id);
    edtUsrUsrPW->setText(rec->password);
    edtUsrUsrName->setText(rec->name);
    // A status or kind without an item of its picker selects none: neither the choice left from the account
    // opened before nor a new account's start is this account's.
    m_loadedStatus = rec->status;
    m_loadedType = rec->type;
    kv::people::showListedChoice(cbUsrUsrStatus, rec->status);
    kv::people::showListedChoice(cbUsrUsrType, rec->type);
    edtUsrUsrTel->setText(rec->phone);
    edtUsrMemo->setText(rec->memo);
    chkMngTelYn->setChecked(rec->mngYn == QLatin1String("Y"));
    edtTelMemo->setText(rec->mngMemo);
    edtUsrUsrPW->setEnabled(true);
    // Another user's password keeps the masked mode set in proc_GetUserCheck; it is shown as plain
    // text just for the account that is logged in.
    if (rec->id == USER_INFO.ID)
        edtUsrUsrPW->setEchoMode(QLineEdit::Normal);
}

// The phone box is switched from the kind picked at the moment of showing, so the account must be
// loaded before the editor is shown. Kind "7000" disables it.
void TFRM_PPL_USER::showEvent(QShowEvent *event)
{
    edtUsrUsrTel->setEnabled(cbUsrUsrType->value() != QLatin1String("7000"));
    QWidget::showEvent(event);
}

// Passes the event on to the base class instead of returning true, so the box still handles its
// own loss of focus after the check.
bool TFRM_PPL_USER::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtUsrUsrTel && event->type() == QEvent::FocusOut)
        leavePhoneBox();
    return QWidget::eventFilter(watched, event);
}

// leavePhone gives either a refusal or the text to put in the box. After a refusal the typed text
// stays for correction and the focus goes back to the box, even when there are no services to show
// the message.
void TFRM_PPL_USER::leavePhoneBox()
{
    const kv::people::PhoneLeave leave = kv::people::leavePhone(edtUsrUsrTel->text());
    if (!leave.refusal.isEmpty()) {
        if (kv::people::PeopleServices *s = kv::people::peopleServicesOrReport())
            s->showMsg(leave.refusal, QStringLiteral("E"));
        edtUsrUsrTel->setFocus();
        return;
    }
    edtUsrUsrTel->setText(leave.text);
}

void TFRM_PPL_USER::btnUsrIdCheckClick()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // An empty result means that the check did not pass. It clears FSUSR_ID_CHECK and closes the
    // save button, even if an earlier ID had passed.
    const auto passed = kv::people::checkAccountId(*s, edtUsrUsrID->text());
    FSUSR_ID_CHECK = passed.value_or(QString());
    btnUsrSave->setEnabled(passed.has_value());
}

// Gathers the form and hands it to saveAccount. A result that is done reloads the list and hides
// the editor; an unknown one reloads the list and hides the editor if the account was found on
// reading again. Any other result returns early, leaving the editor open with its input and the
// list as it was.
void TFRM_PPL_USER::btnUsrSaveClick()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    kv::people::AccountInput in;
    in.regType = FSUSR_REG_TYPE;
    in.id = edtUsrUsrID->text();
    // Sent beside the current ID because the box can still be edited after the check, and the two
    // may then differ.
    in.checkedId = FSUSR_ID_CHECK;
    // A picker left without a choice (the account's value has no item) sends the value loaded.
    in.status = kv::people::choiceOrListed(cbUsrUsrStatus, m_loadedStatus);
    in.seq = FSUSR_USRSEQ;
    in.password = edtUsrUsrPW->text();
    in.name = edtUsrUsrName->text();
    in.type = kv::people::choiceOrListed(cbUsrUsrType, m_loadedType);
    in.phone = edtUsrUsrTel->text();
    in.memo = edtUsrMemo->text();
    in.mngYn = chkMngTelYn->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    in.mngMemo = edtTelMemo->text();
    // Done: the accounts are read again and the editor closes. Unknown: the accounts read again decide; the
    // editor closes as after done when they hold the account, else it stays with what was typed.
    kv::people::AccountReread reread{USER_INFO.USER_CODE.str(), false};
    const kv::Outcome o = kv::people::saveAccount(*s, in, loggedIn(), &reread, &m_saveHold);
    if (!o.done() && !o.unknown())
        return;
    // The callback is optional; calling an empty std::function would throw.
    if (saved)
        saved();
    // The accounts have been read again (by the save and by the list): the account may be saved again.
    m_saveHold.release(kv::people::accountHoldKey(in));
    // found starts as false, so after an unknown result the editor stays open unless the reading
    // turned the account up.
    if (o.done() || reread.found)
        hide();
}

// Fills a fixed table from the texts below. It reads no rights and grants none, so changing a mark
// alters the display alone.
TFRM_PPL_USER_GRADE_VIEW::TFRM_PPL_USER_GRADE_VIEW(QWidget *parent) : QWidget(parent)
{
    const auto frame = kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_USER_GRADE_VIEW"),
                                                  QStringLiteral("사용자권한 등급별 기능표"));
    resize(900, 420);
    const QStringList grades = {QStringLiteral("지사운영관리자"), QStringLiteral("정산사용자"),
                                QStringLiteral("가맹점·주문사용자"), QStringLiteral("배송원관리사용자"),
                                QStringLiteral("관제전용사용자")};
    const QStringList functions = {QStringLiteral("주문 접수·수정 (CS)"), QStringLiteral("관제·배차 (CS)"),
                                   QStringLiteral("가맹점 관리 (CS)"),    QStringLiteral("배송원 관리 (CS)"),
                                   QStringLiteral("정산·입출금 (CS)"),    QStringLiteral("통계 (CS)"),
                                   QStringLiteral("사용자 관리 (CS)"),    QStringLiteral("관제 지도 (APP)")};
    // Rows are functions, columns grades; "O" usable, "X" not.
    const QStringList marks = {QStringLiteral("OXOXX"), QStringLiteral("OXOXO"), QStringLiteral("OXOXX"),
                               QStringLiteral("OXXOX"), QStringLiteral("OOXXX"), QStringLiteral("OOXXX"),
                               QStringLiteral("OXXXX"), QStringLiteral("OXOOO")};
    // The size follows the two lists. A new function therefore needs a string in marks, and a new
    // grade needs one more character in each string, because at() requires a valid index.
    auto *table = new QTableWidget(int(functions.size()), int(grades.size()), this);
    table->setObjectName(QStringLiteral("tblGrades"));
    table->setHorizontalHeaderLabels(grades);
    table->setVerticalHeaderLabels(functions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < functions.size(); ++r)
        for (int c = 0; c < grades.size(); ++c) {
            // Row r picks the string and column c the character: "OOXXX" in row 4 shows the
            // settlement function as usable for the first two grades and not for the other three.
            auto *item = new QTableWidgetItem(marks.at(r).at(c) == QLatin1Char('O') ? QStringLiteral("사용")
                                                                                    : QStringLiteral("불가"));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes it.
            table->setItem(r, c, item);
        }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    frame.body->addWidget(table, 1);
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    frame.body->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}
