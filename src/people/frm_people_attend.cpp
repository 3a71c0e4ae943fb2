// The attendance tab "배송원 출근표": month set-up, load, filter with totals, one day's editor and download.

#include "people/frm_people_new.h"

#include "foundation/system/log.h"
#include "people/frm_ppl_attend.h"
#include "people/peoplecommon.h"
#include "widgets/grids/gridexport.h"
#include "widgets/inputs/imagecombobox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the attendance sheet and moves data through it. A new month, a new branch or the search
// button leads to readAttendSheet, which loads the persons for the selected store and month into
// m_attend. The table shows m_attend through m_attendFilter, so name, code and status entries
// narrow the rows already loaded. A double click is mapped back to m_attend and opens the day
// editor, whose change comes back through proc_Modify_Att. The load depends on
// FPPL_ATTEND_SELECT_ST_CODE, which attendBranchChanged sets. A picker whose tag is 1 changes
// without starting a load.
void TFRM_PEOPLE_NEW::buildAttendTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    v->addLayout(bar);
    const auto picker = [page, bar](const char *name) {
        auto *p = new kv::ImageComboBox(page);
        p->setObjectName(QString::fromLatin1(name));
        bar->addWidget(p);
        return p;
    };
    bar->addWidget(new QLabel(QStringLiteral("총판"), page));
    cbPeopleAttendBR = picker("cbPeopleAttendBR");
    bar->addWidget(new QLabel(QStringLiteral("해당월"), page));
    CICB_COMMUTE_YEAR = picker("CICB_COMMUTE_YEAR");
    CICB_COMMUTE_MONTH = picker("CICB_COMMUTE_MONTH");
    const auto edit = [page, bar](const char *name, const QString &hint) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(hint);
        bar->addWidget(e);
        return e;
    };
    cxTextEdit1 = edit("cxTextEdit1", QStringLiteral("배송원명"));
    cxTextEdit5 = edit("cxTextEdit5", QStringLiteral("인증번호"));
    cxTextEdit6 = edit("cxTextEdit6", QStringLiteral("사번"));
    bar->addWidget(new QLabel(QStringLiteral("상태"), page));
    CCB_STATUS1 = picker("CCB_STATUS1");
    CBT_SEARCH2 = new QPushButton(QStringLiteral("검색"), page);
    CBT_SEARCH2->setObjectName(QStringLiteral("CBT_SEARCH2"));
    CBT_EXCEL2 = new QPushButton(QStringLiteral("엑셀다운"), page);
    CBT_EXCEL2->setObjectName(QStringLiteral("CBT_EXCEL2"));
    bar->addWidget(CBT_SEARCH2);
    bar->addWidget(CBT_EXCEL2);
    bar->addStretch();

    m_attend = new kv::people::AttendanceModel(this);
    m_attendFilter = new kv::people::AttendanceFilterModel(this);
    m_attendFilter->setSourceModel(m_attend);
    TCG_COMMUTE_BV = new QTableView(page);
    TCG_COMMUTE_BV->setObjectName(QStringLiteral("TCG_COMMUTE_BV"));
    TCG_COMMUTE_BV->setModel(m_attendFilter);
    TCG_COMMUTE_BV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TCG_COMMUTE_BV->verticalHeader()->setVisible(false);
    TCG_COMMUTE_BV->verticalHeader()->setDefaultSectionSize(25);
    TCG_COMMUTE_BV->horizontalHeader()->setMinimumHeight(40);
    for (int d = 1; d <= 31; ++d)
        TCG_COMMUTE_BV->setColumnWidth(kv::people::AttendanceModel::dayColumn(d), 88);
    TCG_COMMUTE_BV->setColumnWidth(kv::people::AttendanceModel::sumColumn(), 96);
    v->addWidget(TCG_COMMUTE_BV, 1);

    for (QLineEdit *e : {cxTextEdit1, cxTextEdit5, cxTextEdit6})
        connect(e, &QLineEdit::returnPressed, this, &TFRM_PEOPLE_NEW::proc_Filter_Attend);
    // activated is emitted for a choice made by the user, not for an index set in code, so filling
    // the status picker does not filter the sheet. This picker and the three text fields filter
    // loaded rows; the search button reads the sheet again.
    connect(CCB_STATUS1, &QComboBox::activated, this, &TFRM_PEOPLE_NEW::proc_Filter_Attend);
    connect(CBT_SEARCH2, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::proc_Load_Attend);
    connect(CBT_EXCEL2, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::CBT_EXCEL2Click);
    connect(cbPeopleAttendBR, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::attendBranchChanged);
    // currentIndexChanged also fires when code fills or selects the list. Setting the tag to 1
    // around such a change prevents one load per step.
    connect(CICB_COMMUTE_YEAR, &QComboBox::currentIndexChanged, this, [this] {
        if (CICB_COMMUTE_YEAR->tag() != 1)
            proc_Set_AttendMonth();
    });
    connect(CICB_COMMUTE_MONTH, &QComboBox::currentIndexChanged, this, [this] {
        if (CICB_COMMUTE_MONTH->tag() != 1)
            proc_Set_AttendMonth();
    });
    connect(TCG_COMMUTE_BV, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // The clicked index belongs to the filter model, while openAttendDay counts rows of
        // m_attend. With the first four source rows filtered out, view row 0 is source row 4;
        // without the mapping another person's day would open.
        const QModelIndex src = m_attendFilter->mapToSource(index);
        if (src.isValid())
            openAttendDay(src.row(), src.column());
    });
}

void TFRM_PEOPLE_NEW::attendBranchChanged()
{
    FPPL_ATTEND_SELECT_ST_CODE.clear();
    FPPL_ATTEND_SELECT_BR_CODE = cbPeopleAttendBR->value();
    FPPL_ATTEND_SELECT_ST_CODE = kv::people::branchMasterStore(FPPL_ATTEND_SELECT_BR_CODE);
    // Both codes are already updated at this point, even when tag 1 suppresses the load, so a
    // later search uses the right store.
    if (cbPeopleAttendBR->tag() != 1)
        proc_Load_Attend();
}

void TFRM_PEOPLE_NEW::proc_Set_AttendMonth()
{
    const int year = CICB_COMMUTE_YEAR->value().toInt();
    const int month = CICB_COMMUTE_MONTH->value().toInt();
    // Zero days means the two pickers do not form a month, for instance while one has no value
    // yet; the sheet then stays as it is.
    if (kv::people::daysInMonth(year, month) == 0)
        return;
    // The month is set before the load so that lastDay gives the new month's length. For a 30-day
    // month only day 31 is hidden; for a 28-day February days 29 to 31 are, and a longer month
    // shows them again.
    m_attend->setMonth(year, month);
    const int last = m_attend->lastDay();
    for (int d = 29; d <= 31; ++d)
        TCG_COMMUTE_BV->setColumnHidden(kv::people::AttendanceModel::dayColumn(d), d > last);
    if (!readAttendSheet(year, month)) {
        // The rows shown are the month before's: they do not stay under this month's days, where a day
        // opened from them would be saved on this month's date.
        m_attend->setPersons({});
        proc_Filter_Attend();
    }
}

void TFRM_PEOPLE_NEW::proc_Load_Attend()
{
    const int year = CICB_COMMUTE_YEAR->value().toInt();
    const int month = CICB_COMMUTE_MONTH->value().toInt();
    if (kv::people::daysInMonth(year, month) == 0)
        return;
    readAttendSheet(year, month);
}

// Returns true only when new persons were stored. A failed load leaves the month and the persons
// in m_attend untouched, and the caller decides whether the old rows may stay: proc_Load_Attend
// keeps them, proc_Set_AttendMonth empties them.
bool TFRM_PEOPLE_NEW::readAttendSheet(int year, int month)
{
    // Set inside the callback and read after runSearch returns, because runSearch's own result
    // does not tell whether the load succeeded.
    bool read = false;
    const bool searched = runSearch(CBT_SEARCH2, [&](kv::people::PeopleServices &s) {
        const auto load = kv::people::loadAttendance(s, FPPL_ATTEND_SELECT_ST_CODE, year, month);
        if (load) {
            m_attend->setMonth(year, month);
            m_attend->setPersons(load->persons);
            read = true;
        }
    });
    if (searched)
        proc_Filter_Attend();
    return read;
}

void TFRM_PEOPLE_NEW::proc_Filter_Attend()
{
    m_attend->setFilter({personFilter(CCB_STATUS1, cxTextEdit1, cxTextEdit5, cxTextEdit6)});
    m_attendFilter->refilter();
}

void TFRM_PEOPLE_NEW::openAttendDay(int row, int column)
{
    const int person = kv::people::AttendanceModel::personOfRow(row);
    const int d = kv::people::AttendanceModel::dayOfColumn(column);
    // Day 0 stands for a column that is not a day, such as the sum. The person index and the last
    // day are checked as well, so a click outside the month's data opens nothing.
    if (!d || person < 0 || person >= m_attend->persons().size() || d > m_attend->lastDay())
        return;
    // One editor is created on first use, owned by this form and reused; loadDay must therefore
    // run on every opening to replace the previous day.
    if (!m_dayEditor)
        m_dayEditor = new TFRM_PPL_ATTEND(this);
    m_dayEditor->loadDay(m_attend->persons().at(person), person, m_attend->year(), m_attend->month(), d);
    m_dayEditor->show();
    m_dayEditor->raise();
    m_dayEditor->CICB_DAILYFIX_H->setFocus();
}

void TFRM_PEOPLE_NEW::proc_Modify_Att(int iRow, const QString &sGB, const QString &sCode, const QString &sDate,
                                      const QString &sFixMin, const QString &sFixPay, const QString &sMemo)
{
    // The sheet may have been read again while the day editor was open: the day goes to its own person
    // and month, or nowhere.
    m_attend->modifyDay(iRow, sGB, sCode, sDate, sFixMin, sFixPay, sMemo);
    // The filter runs again so the visible rows reflect the changed day.
    proc_Filter_Attend();
}

void TFRM_PEOPLE_NEW::CBT_EXCEL2Click()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // The suggested name joins the picker values without a separator: year 2026 and month 03 give
    // "배송원출근표_202603.xlsx". An empty answer means no file was chosen, and nothing is written.
    const QString file = s->chooseSaveFile(QStringLiteral("배송원출근표_") + CICB_COMMUTE_YEAR->value() +
                                           CICB_COMMUTE_MONTH->value() + QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("CBT_EXCEL2 ") + file);
    kv::grid::proc_ExportGridToExcel(*TCG_COMMUTE_BV, file);
}
