// The performance tab "배송원 실적" (hidden in the screen's layout): the period's figures per rider.

#include "people/frm_people_new.h"

#include "foundation/system/log.h"
#include "foundation/text/datetime.h"
#include "widgets/grids/gridexport.h"
#include "widgets/inputs/imagecombobox.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lets the user read riders' performance for a period, narrow the rows and save the grid to an
// Excel file. recordBranchChanged stores the master store of the chosen branch, and
// CBT_SEARCH1Click sends that store with the two dates to the server and fills m_performance. The
// grid shows this model through m_performanceFilter, so filterPerformance changes the visible rows
// without a new request. The build method must run first, since it creates the controls and models
// the other methods use.
void TFRM_PEOPLE_NEW::buildRecordTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    v->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("총판"), page));
    cbPeopleRecordBR = new kv::ImageComboBox(page);
    cbPeopleRecordBR->setObjectName(QStringLiteral("cbPeopleRecordBR"));
    bar->addWidget(cbPeopleRecordBR);
    bar->addWidget(new QLabel(QStringLiteral("기간"), page));
    const QDate today = kv::wallNow().date();
    // The loop goes over the addresses of the two members so that it can assign them. Both edits
    // start at today, so the first period is a single day.
    for (QDateEdit **edit : {&CDE_SEARCH_SD1, &CDE_SEARCH_ED1}) {
        *edit = new QDateEdit(today, page);
        (*edit)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*edit)->setCalendarPopup(true);
        // The period is picked from the calendar only: typed keys are ignored.
        (*edit)->installEventFilter(this);
        bar->addWidget(*edit);
    }
    CDE_SEARCH_SD1->setObjectName(QStringLiteral("CDE_SEARCH_SD1"));
    CDE_SEARCH_ED1->setObjectName(QStringLiteral("CDE_SEARCH_ED1"));
    const auto edit = [page, bar](const char *name, const QString &hint) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(hint);
        bar->addWidget(e);
        return e;
    };
    edtRecordName = edit("edtRecordName", QStringLiteral("배송원명"));
    edtRecordPhone = edit("edtRecordPhone", QStringLiteral("인증번호"));
    edtRecordEno = edit("edtRecordEno", QStringLiteral("사번"));
    bar->addWidget(new QLabel(QStringLiteral("상태"), page));
    CCB_STATUS2 = new kv::ImageComboBox(page);
    CCB_STATUS2->setObjectName(QStringLiteral("CCB_STATUS2"));
    bar->addWidget(CCB_STATUS2);
    CBT_SEARCH1 = new QPushButton(QStringLiteral("검색"), page);
    CBT_SEARCH1->setObjectName(QStringLiteral("CBT_SEARCH1"));
    CBT_EXCEL1 = new QPushButton(QStringLiteral("엑셀다운"), page);
    CBT_EXCEL1->setObjectName(QStringLiteral("CBT_EXCEL1"));
    bar->addWidget(CBT_SEARCH1);
    bar->addWidget(CBT_EXCEL1);
    bar->addStretch();

    m_performance = kv::people::newPerformanceModel(this);
    m_performanceFilter = new kv::people::PerformanceFilterModel(this);
    m_performanceFilter->setSourceModel(m_performance);
    CTV_GRADE = new QTableView(page);
    CTV_GRADE->setObjectName(QStringLiteral("CTV_GRADE"));
    CTV_GRADE->setModel(m_performanceFilter);
    CTV_GRADE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_GRADE->verticalHeader()->setVisible(false);
    // The column numbers come from the source model but are applied to the view, so the filter
    // model between them has to keep the columns in the same order.
    for (int c = 0; c < m_performance->columnCount(); ++c)
        CTV_GRADE->setColumnHidden(c, !m_performance->columns().at(c).shown);
    v->addWidget(CTV_GRADE, 1);

    // currentIndexChanged also fires when code changes the picker, which is why proc_InitScreen
    // blocks its signals while filling it. The status picker below uses activated, so it filters
    // on a user's choice only.
    connect(cbPeopleRecordBR, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::recordBranchChanged);
    connect(CBT_SEARCH1, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::CBT_SEARCH1Click);
    connect(CBT_EXCEL1, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::CBT_EXCEL1Click);
    connect(CCB_STATUS2, &QComboBox::activated, this, &TFRM_PEOPLE_NEW::filterPerformance);
    for (QLineEdit *e : {edtRecordName, edtRecordPhone, edtRecordEno})
        connect(e, &QLineEdit::returnPressed, this, &TFRM_PEOPLE_NEW::filterPerformance);
}

// Only the codes change here. The grid keeps the rows it has until the next search, which then
// uses the new store.
void TFRM_PEOPLE_NEW::recordBranchChanged()
{
    FPPL_RECORD_SELECT_BR_CODE = cbPeopleRecordBR->value();
    FPPL_RECORD_SELECT_ST_CODE = kv::people::branchMasterStore(FPPL_RECORD_SELECT_BR_CODE);
}

// Dates go to the server as eight digits: 1 March 2024 becomes "20240301".
void TFRM_PEOPLE_NEW::CBT_SEARCH1Click()
{
    const QString fmt = QStringLiteral("yyyyMMdd");
    const bool searched = runSearch(CBT_SEARCH1, [&](kv::people::PeopleServices &s) {
        const auto rows = kv::people::loadPerformance(
            s, FPPL_RECORD_SELECT_ST_CODE, CDE_SEARCH_SD1->date().toString(fmt), CDE_SEARCH_ED1->date().toString(fmt));
        // When the load gives no rows object, the model is left alone and the rows of the last
        // successful search stay.
        if (rows)
            kv::people::fillPerformance(*m_performance, *rows);
    });
    // This also holds after a failed load, so the boxes' current contents are then applied to the
    // rows that were kept.
    if (searched)
        filterPerformance();
}

void TFRM_PEOPLE_NEW::filterPerformance()
{
    m_performanceFilter->setFilter(personFilter(CCB_STATUS2, edtRecordName, edtRecordPhone, edtRecordEno));
}

void TFRM_PEOPLE_NEW::CBT_EXCEL1Click()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    const QString fmt = QStringLiteral("yyyyMMdd");
    // The suggested name carries the period: 1 to 31 March 2024 gives
    // "배송원실적_20240301_20240331.xlsx". An empty answer means that no file was chosen, and the
    // method ends without logging or exporting.
    const QString file =
        s->chooseSaveFile(QStringLiteral("배송원실적_") + CDE_SEARCH_SD1->date().toString(fmt) + QLatin1Char('_') +
                          CDE_SEARCH_ED1->date().toString(fmt) + QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("CBT_EXCEL1 ") + file);
    kv::grid::proc_ExportGridToExcel(*CTV_GRADE, file);
}

// Returning true stops the key press before the date edit sees it, and this covers arrow keys as
// well as digits. Other events, such as the mouse clicks that open the calendar, go on to the base
// class.
bool TFRM_PEOPLE_NEW::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == CDE_SEARCH_SD1 || watched == CDE_SEARCH_ED1) && event->type() == QEvent::KeyPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
