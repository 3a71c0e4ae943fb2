// The rating and cash history popups.

#include "people/history/frm_ppl_history.h"

#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "people/keptwindow.h"
#include "people/peoplecommon.h"
#include "people/popupframe.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shows one rider's ratings or cash history for a range of dates in a popup grid. The kind is
// fixed at construction and decides names, captions and columns, while HistoryPager holds the rows
// and the position. openRiderHistory sets sWk_Code, then runs proc_init and proc_Load in that
// order, as loading needs the rider and the dates. Each load asks the pager for the page at its
// position, and showRows then redraws the grid from the pager's rows.
TFRM_PPL_HISTORY::TFRM_PPL_HISTORY(kv::people::HistoryPager::Kind kind, QWidget *parent)
    : QWidget(parent), m_pager(kind)
{
    const bool ratings = kind == kv::people::HistoryPager::Ratings;
    const auto frame =
        kv::people::makePopupFrame(this, ratings ? QStringLiteral("FRM_PPL_POINT") : QStringLiteral("FRM_PPL_PAYLIST"),
                                   ratings ? QStringLiteral("배송원 평가 내역") : QStringLiteral("배송원 캐쉬 내역"));
    resize(ratings ? 620 : 860, 480);
    CBT_GRADE_LIST = kv::people::addTitleButton(frame, this, "CBT_GRADE_LIST", QStringLiteral("검색"));
    CBT_PEOPLE_POINT_CLOSE =
        kv::people::addTitleButton(frame, this, "CBT_PEOPLE_POINT_CLOSE", QStringLiteral("닫기 X"));
    const kv::people::PeriodRow period = kv::people::addPeriodRow(frame, this, "CDE_GRADE_SD", "CDE_GRADE_ED");
    QHBoxLayout *bar = period.row;
    CDE_GRADE_SD = period.from;
    CDE_GRADE_ED = period.to;
    CBT_NEXT1 = new QPushButton(QStringLiteral(">>"), this);
    CBT_NEXT1->setObjectName(QStringLiteral("CBT_NEXT1"));
    CBT_NEXT1->setEnabled(false);
    bar->addWidget(CBT_NEXT1);
    bar->addStretch();
    QList<kv::GridColumn> columns;
    const QStringList captions = kv::people::historyCaptions(kind);
    // Column 0 of the cash list, the serial number, is the one column that is not shown.
    for (int i = 0; i < captions.size(); ++i)
        columns.append(
            {QStringLiteral("COL%1").arg(i + 1), captions.at(i), ratings || i != 0, false, !ratings && i >= 4});
    m_model = new kv::TextRowModel(columns, this);
    grid = new QTableView(this);
    grid->setObjectName(ratings ? QStringLiteral("CTV_GRADE_VIEW") : QStringLiteral("CGTV_VELTOPAY"));
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnHidden(c, !columns.at(c).shown);
    frame.body->addWidget(grid, 1);
    // Both buttons run the same load: the pager's position, not the button, decides which page
    // comes.
    connect(CBT_GRADE_LIST, &QPushButton::clicked, this, &TFRM_PPL_HISTORY::proc_Load);
    connect(CBT_NEXT1, &QPushButton::clicked, this, &TFRM_PPL_HISTORY::proc_Load);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &QWidget::hide);
    connect(CDE_GRADE_SD, &QDateEdit::dateChanged, this, &TFRM_PPL_HISTORY::datesChanged);
    connect(CDE_GRADE_ED, &QDateEdit::dateChanged, this, &TFRM_PPL_HISTORY::datesChanged);
}

void TFRM_PPL_HISTORY::proc_init()
{
    const QDate today = kv::wallNow().date();
    CDE_GRADE_SD->setDate(today.addDays(-7));
    CDE_GRADE_ED->setDate(today);
    // The date edits signal only a date that differs. Opening another rider on the same day may
    // change neither, so datesChanged cannot be relied on for this reset.
    m_pager.reset();
    m_model->clearRows();
    CBT_NEXT1->setEnabled(false);
}

void TFRM_PPL_HISTORY::closeEvent(QCloseEvent *event)
{
    kv::people::keepOrRelease(this, event);
}

void TFRM_PPL_HISTORY::datesChanged()
{
    // A new range starts from its beginning.
    m_pager.reset();
    // The grid keeps its rows until the next load redraws it.
    CBT_NEXT1->setEnabled(false);
}

void TFRM_PPL_HISTORY::proc_Load()
{
    if (sWk_Code.isEmpty())
        return;
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // A failed load leaves the pager's rows as they were, so showRows can follow without a check.
    m_pager.load(*s, sWk_Code, CDE_GRADE_SD->date(), CDE_GRADE_ED->date());
    showRows();
}

void TFRM_PPL_HISTORY::showRows()
{
    // The whole grid is rebuilt from all pages held, because a repeated load can replace rows
    // already shown.
    m_model->beginBulk();
    m_model->clearRows();
    for (const QStringList &row : m_pager.rows()) {
        QList<QVariant> cells;
        for (const QString &cell : kv::people::historyCells(m_pager.kind(), row))
            cells << cell;
        m_model->appendRow(cells);
    }
    m_model->endBulk();
    CBT_NEXT1->setEnabled(m_pager.hasNext());
}

namespace kv::people {

// The kind counts only when the window is created, so each kind needs a pointer of its own. The
// window has no parent; once it is destroyed the QPointer is null and the next call creates
// another.
TFRM_PPL_HISTORY *openRiderHistory(QPointer<TFRM_PPL_HISTORY> &window, HistoryPager::Kind kind, const QString &wkCode)
{
    if (!window)
        window = new TFRM_PPL_HISTORY(kind);
    TFRM_PPL_HISTORY *w = window;
    w->sWk_Code = wkCode;
    w->proc_init();
    w->proc_Load();
    w->show();
    w->raise();
    return w;
}

} // namespace kv::people
