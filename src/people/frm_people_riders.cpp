// The riders tab "배송원 관리": controls, load, filter, check marks, grade change and download.

#include "people/frm_people_new.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/system/log.h"
#include "people/editor/mngwidgets.h"
#include "people/peoplecommon.h"
#include "widgets/grids/gridexport.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The "등급" cell edits with the fixed list of grades.
class GradeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The entries run from "A등급" to "E등급". Their full text, not the bare letter, is what
    // setModelData writes back, so the model's grades must use the same spelling.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        for (const char *g : {"A", "B", "C", "D", "E"})
            box->addItem(QString::fromLatin1(g) + QStringLiteral("등급"));
        return box;
    }
    // The cast holds because createEditor returns a QComboBox. The box is not editable, so a text
    // that matches no entry leaves it on its first one: "C등급" selects the third entry, an empty
    // grade leaves "A등급" showing.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    // Writes to the model only. The request to the server is made by gradeChangeClick when the
    // row's change cell is clicked.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

using kv::people::mng::button;

QLineEdit *edit(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    return e;
}

} // namespace

// Creates the tab's controls and models first and connects them last, so the starting values set
// on the way trigger no handler. The constructor needs CBT_EXCEL0, CBT_SEARCH0's neighbours and
// the branch picker from here when it applies rights and tags.
void TFRM_PEOPLE_NEW::buildRidersTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    v->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("총판"), page));
    cbPeopleAdminDvryBR = new kv::ImageComboBox(page);
    cbPeopleAdminDvryBR->setObjectName(QStringLiteral("cbPeopleAdminDvryBR"));
    bar->addWidget(cbPeopleAdminDvryBR);
    CTE_SEARCH_NAME = edit(page, "CTE_SEARCH_NAME", QStringLiteral("배송원명"));
    CTE_SEARCH_PHONE = edit(page, "CTE_SEARCH_PHONE", QStringLiteral("인증번호"));
    CTE_SEARCH_ENO = edit(page, "CTE_SEARCH_ENO", QStringLiteral("사번"));
    for (QLineEdit *e : {CTE_SEARCH_NAME, CTE_SEARCH_PHONE, CTE_SEARCH_ENO}) {
        bar->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, &TFRM_PEOPLE_NEW::proc_Filter_People);
    }
    bar->addWidget(new QLabel(QStringLiteral("상태"), page));
    CCB_STATUS0 = new kv::ImageComboBox(page);
    CCB_STATUS0->setObjectName(QStringLiteral("CCB_STATUS0"));
    bar->addWidget(CCB_STATUS0);
    CBT_SEARCH0 = button(page, "CBT_SEARCH0", QStringLiteral("검색"));
    CBT_EXCEL0 = button(page, "CBT_EXCEL0", QStringLiteral("엑셀다운"));
    cxButton7 = button(page, "cxButton7", QStringLiteral("차감그룹설정"));
    cxButton5 = button(page, "cxButton5", QStringLiteral("배송원 등록"));
    CBT_PEOPLE_ADD0 = button(page, "CBT_PEOPLE_ADD0", QStringLiteral("종업원 등록"));
    cxButton6 = button(page, "cxButton6", QStringLiteral("배송원 수정"));
    cxButton9 = button(page, "cxButton9", QStringLiteral("종업원 등록"));
    for (QPushButton *b : {CBT_SEARCH0, CBT_EXCEL0, cxButton7, cxButton5, CBT_PEOPLE_ADD0, cxButton6, cxButton9})
        bar->addWidget(b);
    // The person editor's buttons are hidden in this layout; the editor comes with its own window.
    for (QPushButton *b : {cxButton5, CBT_PEOPLE_ADD0, cxButton6, cxButton9})
        b->setVisible(false);
    bar->addStretch();

    chkWkAdmin = new QCheckBox(QStringLiteral("전체선택"), page);
    chkWkAdmin->setObjectName(QStringLiteral("chkWkAdmin"));
    // The box starts ticked, but proc_Load_People clears it each time riders arrive.
    chkWkAdmin->setChecked(true);
    v->addWidget(chkWkAdmin);

    m_riders = new kv::people::RidersModel(this);
    // The model receives a function that turns a GPV_ATTEND code into its caption, so the code
    // lookup stays out of the model.
    m_riders->setCodeCaption(QStringLiteral("GPV_ATTEND"),
                             [](const QString &code) { return func_ComCodeValue(QStringLiteral("WA"), code, 0); });
    m_ridersFilter = new kv::people::RidersFilterModel(this);
    m_ridersFilter->setSourceModel(m_riders);
    CTV_PEOPLE_VIEW = new QTableView(page);
    CTV_PEOPLE_VIEW->setObjectName(QStringLiteral("CTV_PEOPLE_VIEW"));
    CTV_PEOPLE_VIEW->setModel(m_ridersFilter);
    CTV_PEOPLE_VIEW->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_PEOPLE_VIEW->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_PEOPLE_VIEW->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    // The grade list is tied to this one column; the other columns keep the view's default
    // delegate.
    CTV_PEOPLE_VIEW->setItemDelegateForColumn(kv::people::RidersModel::gradeColumn(), new GradeDelegate(this));
    CTV_PEOPLE_VIEW->verticalHeader()->setVisible(false);
    // Source column numbers are applied to the view here, so the filter model must not reorder
    // columns.
    for (int c = 0; c < m_riders->columnCount(); ++c)
        CTV_PEOPLE_VIEW->setColumnHidden(c, !m_riders->columns().at(c).shown);
    v->addWidget(CTV_PEOPLE_VIEW, 1);
    lblMoneyFooter = new QLabel(page);
    lblMoneyFooter->setObjectName(QStringLiteral("lblMoneyFooter"));
    lblMoneyFooter->setAlignment(Qt::AlignRight);
    v->addWidget(lblMoneyFooter);

    // This signal also comes when code changes the selection, so quiet filling needs tag 1 or
    // blocked signals. The status picker's activated signal comes from the user only.
    connect(cbPeopleAdminDvryBR, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::adminBranchChanged);
    connect(CCB_STATUS0, &QComboBox::activated, this, &TFRM_PEOPLE_NEW::proc_Filter_People);
    connect(CBT_SEARCH0, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::CBT_SEARCH0Click);
    connect(CBT_EXCEL0, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::CBT_EXCEL0Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::cxButton7Click);
    connectPersonEditorButtons();
    // clicked follows a user's click, not a setChecked call, and m_settingCheckAll also marks the
    // changes made by code. Without this separation, updating the box from the rows could write
    // "Y" or "N" back over the whole check column.
    connect(chkWkAdmin, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_settingCheckAll)
            return;
        kv::grid::proc_SetGridColumnAll(*CTV_PEOPLE_VIEW, checked ? QStringLiteral("Y") : QStringLiteral("N"),
                                        kv::people::RidersModel::checkColumn());
    });
    // This is the opposite direction: after a change to the row marks, the box is set to whether
    // all riders are checked. Unticking one rider of a fully checked list therefore clears the box
    // and leaves the other marks as they are.
    connect(m_riders, &kv::people::RidersModel::checkChanged, this, [this] {
        m_settingCheckAll = true;
        chkWkAdmin->setChecked(m_riders->allChecked());
        m_settingCheckAll = false;
    });
    connect(CTV_PEOPLE_VIEW, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The check column's box toggles by itself; the "변경" cell changes the grade.
        const QModelIndex src = m_ridersFilter->mapToSource(index);
        if (src.column() == kv::people::RidersModel::gradeButtonColumn())
            gradeChangeClick(src.row());
    });
}

// The old store code is cleared before the new one is looked up, so the new branch is not paired
// with the previous branch's store in the meantime.
void TFRM_PEOPLE_NEW::adminBranchChanged()
{
    FPPL_ADMIN_SELECT_ST_CODE.clear();
    FPPL_ADMIN_SELECT_BR_CODE = cbPeopleAdminDvryBR->value();
    FPPL_ADMIN_SELECT_ST_CODE = kv::people::branchMasterStore(FPPL_ADMIN_SELECT_BR_CODE);
    // Tag 1 is set by the constructor during set-up: the codes are still updated, but no request
    // is sent.
    if (cbPeopleAdminDvryBR->tag() != 1)
        proc_Load_People();
}

void TFRM_PEOPLE_NEW::CBT_SEARCH0Click()
{
    proc_Load_People();
}

// Used by the search button, a branch change and gradeChangeClick. If the server gives no result,
// the riders shown stay and the filter is simply applied to them again. A successful load replaces
// the whole list, including grades edited but not yet sent.
void TFRM_PEOPLE_NEW::proc_Load_People()
{
    const bool searched = runSearch(CBT_SEARCH0, [&](kv::people::PeopleServices &s) {
        const auto load = kv::people::loadRiders(s, FPPL_ADMIN_SELECT_ST_CODE);
        if (load) {
            // The flag tells the box's handler that this change comes from code, so clearing the
            // box does not write marks into the grid.
            m_settingCheckAll = true;
            chkWkAdmin->setChecked(false);
            m_settingCheckAll = false;
            m_riders->setRiders(load->riders);
        }
    });
    if (searched)
        proc_Filter_People();
}

// The filter and the footer have to change together: setting the filter alone would leave the sum
// of the previous selection under the grid.
void TFRM_PEOPLE_NEW::proc_Filter_People()
{
    m_ridersFilter->setFilter({personFilter(CCB_STATUS0, CTE_SEARCH_NAME, CTE_SEARCH_PHONE, CTE_SEARCH_ENO)});
    refreshMoneyFooter();
}

// The sum is calculated from m_riders with the filter currently set, so this must run after
// setFilter.
void TFRM_PEOPLE_NEW::refreshMoneyFooter()
{
    lblMoneyFooter->setText(kv::people::groupedWhole(m_riders->moneySum(m_ridersFilter->filter())));
}

// The record is a row of m_riders, not of the view. The range check also catches -1, which an
// invalid index gives.
void TFRM_PEOPLE_NEW::gradeChangeClick(int record)
{
    kv::people::PeopleServices *s = services();
    if (!s || record < 0 || record >= m_riders->rowCount())
        return;
    // A reference into the model, not a copy, so it must not be used after the model is changed or
    // loaded again below.
    const kv::people::RiderRow &r = m_riders->rider(record);
    kv::Outcome outcome;
    // Both the grade now in the row and the one it had when loaded are passed, so the call can
    // compare them.
    const auto change = kv::people::changeGrade(*s, USER_INFO.ID, r.wkCode, r.grade, r.gradeAtLoad, &outcome);
    // A returned change updates just this row. Without one, an unknown or done outcome means that
    // the server may hold another grade than the grid, so the list is read again. With other
    // outcomes the row stays as it is.
    if (change)
        m_riders->applyGradeChange(record, *change);
    else if (outcome.unknown() || outcome.done())
        proc_Load_People(); // the grades the server holds now
}

void TFRM_PEOPLE_NEW::cxButton7Click()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // Without a current cell the mapped index is invalid and -1 is passed to say that no row has
    // the focus. The row must be a source row, because ridersToHand receives the unfiltered list
    // of riders.
    const QModelIndex focused = m_ridersFilter->mapToSource(CTV_PEOPLE_VIEW->currentIndex());
    const QStringList codes = kv::people::ridersToHand(m_riders->riders(), focused.isValid() ? focused.row() : -1);
    // An empty list ends here with a message, so the assignment window is not opened without
    // riders.
    if (codes.isEmpty()) {
        s->showMsg(kv::people::kNoRiderChosen, QStringLiteral("I"));
        return;
    }
    s->openDeductionAssignment(FPPL_ADMIN_SELECT_ST_CODE, codes);
}

void TFRM_PEOPLE_NEW::CBT_EXCEL0Click()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // An empty name means that no file was chosen, and nothing is logged or written. Otherwise the
    // log line comes before the export, so the chosen path is recorded even if the export fails.
    const QString file = s->chooseSaveFile(QStringLiteral("배송원관리.xlsx"));
    if (file.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("CBT_EXCEL0 ") + file);
    kv::grid::proc_ExportGridToExcel(*CTV_PEOPLE_VIEW, file);
}
