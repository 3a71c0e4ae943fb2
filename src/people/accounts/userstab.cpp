// The operator-account tab.

#include "people/accounts/userstab.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "people/accounts/frm_ppl_user.h"
#include "people/accounts/useraccount.h"
#include "people/editor/mngwidgets.h"
#include "widgets/grids/gridexport.h"
#include "widgets/inputs/imagecombobox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::people {

namespace {

// Builds the operator-account tab from a text row model, a filter proxy over it and the grid that
// shows the proxy. A search loads the accounts, replaces the model's rows and filters them by the
// boxes; Enter in a text box just filters the rows already loaded. Opening the editor maps the
// focused grid row back to the model, asks openRights and hands the account's codes to one reused
// window, whose saved callback runs the search again. These column numbers, the columns of
// newAccountsModel and the values in fillAccounts must keep the same order.
enum Column
{
    C_No,
    C_Name,
    C_Tel,
    C_Type,
    C_Seq,
    C_Id,
    C_Status,
    C_Hd,
    C_Br,
    C_St,
    C_MngYn,
    C_MngMemo
};

using mng::button;

} // namespace

// The proxy does not notice a changed m_filter by itself; invalidateFilter() makes it test the
// rows again.
void AccountsFilterModel::setFilter(const PersonFilter &filter)
{
    m_filter = filter;
    invalidateFilter();
}

bool AccountsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // The cast is unchecked, so the source model must be a TextRowModel, as the one from
    // newAccountsModel is. sourceRow is already a row of that model and needs no mapping.
    const auto *m = static_cast<const kv::TextRowModel *>(sourceModel());
    return m_filter.acceptsPerson(m->cell(sourceRow, C_Status).toString(), m->cell(sourceRow, C_Name).toString(),
                                  m->cell(sourceRow, C_Tel).toString(), QString());
}

kv::TextRowModel *newAccountsModel(QObject *parent)
{
    const auto col = [](const char *name, const QString &caption, bool shown) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, false};
    };
    // Columns marked false are still filled: the tab hides them in the grid, and proc_Open_User
    // reads the ID, the seq and the three codes from them.
    auto *m = new kv::TextRowModel(
        {col("UUM_No", QStringLiteral("순번"), false), col("UUM_UserName", QStringLiteral("사용자명"), true),
         col("UUM_UserTel", QStringLiteral("전화번호"), true), col("UUM_UserType", QStringLiteral("사용자구분"), true),
         col("UUM_UserNo", QStringLiteral("코드"), false), col("UUM_UserID", QStringLiteral("사용자ID"), false),
         col("UUM_UserDataStatus", QStringLiteral("상태"), true), col("UUM_UserHDCode", QStringLiteral("본사"), false),
         col("UUM_UserBRCode", QStringLiteral("총판"), false), col("UUM_UserSTCode", QStringLiteral("가맹점"), false),
         col("UUM_UserMngYn", QStringLiteral("노출여부"), true),
         col("UUM_UserMngMemo", QStringLiteral("노출메모"), true)},
        parent);
    m->setCodeCaption(QStringLiteral("UUM_UserType"),
                      [](const QString &code) { return func_ComCodeValue(QStringLiteral("UT"), code, 0); });
    m->setCodeCaption(QStringLiteral("UUM_UserDataStatus"), [](const QString &code) { return personStatusText(code); });
    // A code other than "Y", an empty one included, reads as not in use.
    m->setCodeCaption(QStringLiteral("UUM_UserMngYn"), [](const QString &code) {
        return code == QLatin1String("Y") ? QStringLiteral("사용") : QStringLiteral("미사용");
    });
    return m;
}

// Replaces the whole list instead of merging, so calling it again leaves no old rows. The bulk
// bracket must be closed on every way out.
void fillAccounts(kv::TextRowModel &model, const QList<AccountRow> &rows)
{
    model.beginBulk();
    model.clearRows();
    int n = 0;
    // The running number starts at 0, as n++ hands over the value before counting. The values
    // follow the Column order, and the grouped phone is shown, not phoneRaw.
    for (const AccountRow &r : rows)
        model.appendRow({QString::number(n++), r.name, r.phone, r.type, r.seq, r.userId, r.status, r.hd, r.br, r.st,
                         r.mngYn, r.mngMemo});
    model.endBulk();
}

UsersTab::UsersTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UsersTab"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    v->addLayout(bar);
    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(QStringLiteral("edtUserName"));
    edtUserName->setPlaceholderText(QStringLiteral("사용자명"));
    edtUserTel = new QLineEdit(this);
    edtUserTel->setObjectName(QStringLiteral("edtUserTel"));
    edtUserTel->setPlaceholderText(QStringLiteral("전화번호"));
    bar->addWidget(edtUserName);
    bar->addWidget(edtUserTel);
    bar->addWidget(new QLabel(QStringLiteral("상태"), this));
    cbUserStatus = new kv::ImageComboBox(this);
    cbUserStatus->setObjectName(QStringLiteral("cbUserStatus"));
    // The first item stands for all statuses and is the one selected at the start, so a new tab
    // filters nothing out by status.
    cbUserStatus->addImageItem(kStatusAll, QStringLiteral("전체"));
    cbUserStatus->addImageItem(QStringLiteral("1"), QStringLiteral("정상"));
    cbUserStatus->addImageItem(QStringLiteral("2"), QStringLiteral("정지"));
    cbUserStatus->setCurrentIndex(0);
    bar->addWidget(cbUserStatus);
    btnUserSearch = button(this, "btnUserSearch", QStringLiteral("검색"));
    btnUserExcel = button(this, "btnUserExcel", QStringLiteral("엑셀다운"));
    btnUserAdd = button(this, "btnUserAdd", QStringLiteral("사용자 등록"));
    btnUserMod = button(this, "btnUserMod", QStringLiteral("사용자 수정"));
    btnUserGradeView = button(this, "btnUserGradeView", QStringLiteral("사용자권한\r\n등급별\r\n기능표"));
    for (QPushButton *b : {btnUserSearch, btnUserExcel, btnUserAdd, btnUserMod, btnUserGradeView})
        bar->addWidget(b);
    bar->addStretch();
    m_model = newAccountsModel(this);
    m_filter = new AccountsFilterModel(this);
    m_filter->setSourceModel(m_model);
    cxGridUserManager = new QTableView(this);
    cxGridUserManager->setObjectName(QStringLiteral("cxGridUserManager"));
    cxGridUserManager->setModel(m_filter);
    cxGridUserManager->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridUserManager->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridUserManager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridUserManager->verticalHeader()->setVisible(false);
    // Must come after setModel, since the view has no columns to hide before it. The proxy filters
    // rows and leaves the columns alone, so a model column number is also the grid's.
    for (int c = 0; c < m_model->columnCount(); ++c)
        cxGridUserManager->setColumnHidden(c, !m_model->columns().at(c).shown);
    v->addWidget(cxGridUserManager, 1);

    // Adding and downloading are switched off by grade up front. The change button stays on,
    // because openRights depends on the account picked and is asked at the click.
    btnUserAdd->setEnabled(func_HasAuthGrade(0));
    btnUserExcel->setEnabled(func_HasAuthGrade(2));
    connect(btnUserSearch, &QPushButton::clicked, this, &UsersTab::btnUserSearchClick);
    // activated comes from a choice by the user and not from setCurrentIndex, so building the tab
    // starts no search. Unlike Enter in the text boxes, a new status loads the list again.
    connect(cbUserStatus, &QComboBox::activated, this, &UsersTab::btnUserSearchClick);
    connect(edtUserName, &QLineEdit::returnPressed, this, &UsersTab::proc_Filter_User);
    connect(edtUserTel, &QLineEdit::returnPressed, this, &UsersTab::proc_Filter_User);
    connect(btnUserAdd, &QPushButton::clicked, this, [this] { proc_Open_User(QStringLiteral("1")); });
    connect(btnUserMod, &QPushButton::clicked, this, [this] { proc_Open_User(QStringLiteral("2")); });
    connect(cxGridUserManager, &QTableView::doubleClicked, this, [this] { proc_Open_User(QStringLiteral("2")); });
    connect(btnUserGradeView, &QPushButton::clicked, this, &UsersTab::btnUserGradeViewClick);
    connect(btnUserExcel, &QPushButton::clicked, this, &UsersTab::btnUserExcelClick);
}

// Both windows are created without a parent, so Qt does not delete them with the tab. One that was
// never opened is still null, which delete accepts.
UsersTab::~UsersTab()
{
    delete m_editor;
    delete m_gradeView;
}

void UsersTab::btnUserSearchClick()
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    const auto rows = loadAccounts(*s, USER_INFO.USER_CODE.str(), USER_INFO.USER_TYPE_CD.str());
    // A load that gave nothing leaves the rows already in the grid.
    if (!rows)
        return;
    btnUserSearch->setEnabled(false);
    fillAccounts(*m_model, *rows);
    btnUserSearch->setEnabled(true);
    // Applies the boxes as they stand now, which may have changed since the last filtering.
    proc_Filter_User();
}

void UsersTab::proc_Filter_User()
{
    PersonFilter f;
    // An empty combo value would be no usable status, so it is read as all.
    f.status = cbUserStatus->value().isEmpty() ? kStatusAll : cbUserStatus->value();
    f.name = edtUserName->text();
    f.phone = edtUserTel->text();
    m_filter->setFilter(f);
}

void UsersTab::proc_Open_User(const QString &mode)
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // There is one editor window, and filling it again would overwrite the input of the open one.
    // A closed one is merely hidden and is used again below.
    if (m_editor && m_editor->isVisible()) {
        s->showMsg(QStringLiteral("사용자 창이 실행되어 있습니다."), QStringLiteral("I"));
        return;
    }
    QString id, seq, hd, br, st;
    if (mode == QLatin1String("2")) {
        // The grid's index counts filtered rows. With the model's first three rows filtered out,
        // grid row 0 is model row 3, and reading the model without the mapping would open the
        // wrong account.
        const QModelIndex focused = m_filter->mapToSource(cxGridUserManager->currentIndex());
        if (!focused.isValid())
            return;
        const int row = focused.row();
        id = m_model->cell(row, C_Id).toString();
        seq = m_model->cell(row, C_Seq).toString();
        hd = m_model->cell(row, C_Hd).toString();
        br = m_model->cell(row, C_Br).toString();
        st = m_model->cell(row, C_St).toString();
    }
    // When adding, id is still empty here, so it never equals the user's own filled ID: a user
    // without grade 0 is refused, and one with it gets the status box enabled.
    const OpenRights rights = openRights(func_HasAuthGrade(0), mode, id, USER_INFO.ID);
    if (!rights.allowed) {
        s->showMsg(rights.refusal, QStringLiteral("I"));
        return;
    }
    if (!m_editor) {
        m_editor = new TFRM_PPL_USER;
        // Captures this; the destructor deletes the editor, so the callback does not outlive the
        // tab.
        m_editor->saved = [this] { btnUserSearchClick(); };
    }
    m_editor->cbUsrUsrStatus->setEnabled(rights.statusEnabled);
    // The window still holds the codes of the account opened before, so each is set anew; for an
    // add they are set to empty. This has to be done before proc_GetUserCheck() and show().
    m_editor->FSUSR_USRSEQ = seq;
    m_editor->FSUSR_USER_HD_CODE = hd;
    m_editor->FSUSR_USER_BR_CODE = br;
    m_editor->FSUSR_USER_ST_CODE = st;
    m_editor->FSUSR_REG_TYPE = mode;
    // The password box is shown for a new account and hidden for a change.
    m_editor->edtUsrUsrPW->setVisible(mode == QLatin1String("1"));
    m_editor->proc_GetUserCheck();
    m_editor->show();
    m_editor->raise();
}

void UsersTab::btnUserGradeViewClick()
{
    if (!m_gradeView)
        m_gradeView = new TFRM_PPL_USER_GRADE_VIEW;
    m_gradeView->show();
    m_gradeView->raise();
}

void UsersTab::btnUserExcelClick()
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    const QString file = s->chooseSaveFile(QStringLiteral("사용자관리.xlsx"));
    // An empty name means no file was chosen, so nothing is logged or exported.
    if (file.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("btnUserExcel ") + file);
    kv::grid::proc_ExportGridToExcel(*cxGridUserManager, file);
}

} // namespace kv::people
