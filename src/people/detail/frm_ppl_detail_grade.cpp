// The detailed performance window.

#include "people/detail/frm_ppl_detail_grade.h"

#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "people/detail/detailgrade.h"
#include "people/peoplecommon.h"
#include "people/popupframe.h"
#include "widgets/grids/gridexport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows the loaded performance in a window and offers that window as a service. openDetailGrade
// fills a new window with the request's captions, code, find type and dates, and only then calls
// procMonthlyLoad, which reads its input from those members. procMonthlyLoad checks the period,
// loads, sorts, and fills the grid and footer; excelClick exports the grid. Other screens reach
// the service through the pointer held here, which setDetailGradeService replaces.
kv::ServiceRef<kv::people::DetailGradeService> g_service{"people.detailgrade"};

} // namespace

TFRM_PPL_DETAIL_GRADE::TFRM_PPL_DETAIL_GRADE(QWidget *parent) : QWidget(parent)
{
    const auto frame =
        kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_DETAIL_GRADE"), QStringLiteral("상세실적"));
    resize(1100, 600);
    pnlTitle = new QLabel(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitleText"));
    frame.title->addWidget(pnlTitle);
    CBT_DGRADE = kv::people::addTitleButton(frame, this, "CBT_DGRADE", QStringLiteral("검색"));
    cxButton1 = kv::people::addTitleButton(frame, this, "cxButton1", QStringLiteral("엑셀다운"));
    CBT_GRADE_CLOSE = kv::people::addTitleButton(frame, this, "CBT_GRADE_CLOSE", QStringLiteral("닫기"));
    const kv::people::PeriodRow period = kv::people::addPeriodRow(frame, this, "CDE_DGRADE_SD", "CDE_DGRADE_ED");
    QHBoxLayout *bar = period.row;
    CDE_DGRADE_SD = period.from;
    CDE_DGRADE_ED = period.to;
    lbSearchTitle = new QLabel(QStringLiteral("배송원명"), this);
    lbSearchValue = new QLabel(this);
    lbSearchValue->setObjectName(QStringLiteral("lbSearchValue"));
    bar->addWidget(lbSearchTitle);
    bar->addWidget(lbSearchValue);
    bar->addStretch();
    // The fixed false fills the one GridColumn field that no column here varies.
    const auto col = [](const char *name, const QString &caption, bool shown, bool number) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, number};
    };
    // The order is a contract: procMonthlyLoad appends its cells by position, and openDetailGrade
    // hides columns by number. Adding or moving a column means changing both.
    m_model = new kv::TextRowModel({col("colOrderDate", QStringLiteral("주문일시"), true, false),
                                    col("colOrderNo", QStringLiteral("일련번호"), true, true),
                                    col("colBrName", QStringLiteral("소속총판"), true, false),
                                    col("colCTHBrName", QStringLiteral("수주 총판명"), true, false),
                                    col("colOrderStore", QStringLiteral("발주가맹점명"), true, false),
                                    col("colWkName", QStringLiteral("배송원명"), false, false),
                                    col("colWkPhone", QStringLiteral("배송원\n연락처"), false, false),
                                    col("colAccountYN", QStringLiteral("세무처리\n여부"), true, false),
                                    col("colDvryGrossCost", QStringLiteral("배송료"), true, true),
                                    col("colDvryFee", QStringLiteral("배송 수수료"), true, true),
                                    col("colDvryNetCost", QStringLiteral("수입"), true, true),
                                    col("colDvryDistance", QStringLiteral("배달거리"), true, true)},
                                   this);
    CGTV_DETAIL_GRADE_VIEW = new QTableView(this);
    CGTV_DETAIL_GRADE_VIEW->setObjectName(QStringLiteral("CGTV_DETAIL_GRADE_VIEW"));
    CGTV_DETAIL_GRADE_VIEW->setModel(m_model);
    CGTV_DETAIL_GRADE_VIEW->setSelectionBehavior(QAbstractItemView::SelectRows);
    CGTV_DETAIL_GRADE_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CGTV_DETAIL_GRADE_VIEW->verticalHeader()->setVisible(false);
    // The model only records which columns are shown, so the view has to be told. The rider's name
    // and phone start hidden, and openDetailGrade later sets the columns that depend on the find
    // type.
    for (int c = 0; c < m_model->columnCount(); ++c)
        CGTV_DETAIL_GRADE_VIEW->setColumnHidden(c, !m_model->columns().at(c).shown);
    frame.body->addWidget(CGTV_DETAIL_GRADE_VIEW, 1);
    lbFooter = new QLabel(this);
    lbFooter->setObjectName(QStringLiteral("lbFooter"));
    frame.body->addWidget(lbFooter);
    connect(CBT_DGRADE, &QPushButton::clicked, this, &TFRM_PPL_DETAIL_GRADE::procMonthlyLoad);
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_PPL_DETAIL_GRADE::excelClick);
    connect(CBT_GRADE_CLOSE, &QPushButton::clicked, this, &QWidget::close);
}

// Locks the buttons and dates during a load, so a second search, an export or a changed date
// cannot come in between.
void TFRM_PPL_DETAIL_GRADE::procSetEnable(bool bFlag)
{
    // The list type is spelled out because buttons and date boxes have different pointer types,
    // from which no common one would be deduced.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cxButton1, CBT_DGRADE, CBT_GRADE_CLOSE, CDE_DGRADE_SD, CDE_DGRADE_ED})
        w->setEnabled(bFlag);
}

void TFRM_PPL_DETAIL_GRADE::procMonthlyLoad()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    procSetEnable(false);
    const QDate from = CDE_DGRADE_SD->date(), to = CDE_DGRADE_ED->date();
    // A refused period leaves the former rows and footer in place. The controls were locked above,
    // so this return has to unlock them as well.
    if (const QString refused = kv::people::checkDetailPeriod(from, to); !refused.isEmpty()) {
        s->showMsg(refused, QStringLiteral("I"));
        procSetEnable(true);
        return;
    }
    // Cleared before loading, so rows of the former period never stand beside the new dates.
    m_model->clearRows();
    lbFooter->clear();
    kv::people::DetailLoad load = kv::people::loadDetail(*s, lbSearchCode, sFindDataType, from, to);
    // The windows arrive one after another, and this puts all their rows in order of orderDate,
    // compared as text. The stable sort keeps rows with equal text in the order the replies gave
    // them.
    std::stable_sort(
        load.rows.begin(), load.rows.end(),
        [](const kv::people::DetailRow &a, const kv::people::DetailRow &b) { return a.orderDate < b.orderDate; });
    m_model->beginBulk();
    // The cells follow the column order set in the constructor, and the columns hidden for this
    // find type are filled as well.
    for (const kv::people::DetailRow &r : load.rows)
        m_model->appendRow({r.orderDate, r.orderNo, r.brName, r.cthBrName, r.store, r.wkName, r.wkPhone, r.accountYn,
                            kv::people::detailAmount(r.gross), kv::people::detailAmount(r.fee()),
                            kv::people::detailAmount(r.net), kv::people::kmText(r.km)});
    m_model->endBulk();
    // The sums cover only the rows received, so the footer says that a part is missing. Both
    // conditions are needed, because a load that stopped does not list its window in missing.
    lbFooter->setText(kv::people::detailFooter(load) +
                      (load.missing.isEmpty() && !load.stopped ? QString() : QStringLiteral("  (일부 기간 누락)")));
    procSetEnable(true);
}

void TFRM_PPL_DETAIL_GRADE::excelClick()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // Suggests a name made of the searched name, the two dates and the window title, joined by
    // underscores.
    const QString name = lbSearchValue->text() + QLatin1Char('_') +
                         CDE_DGRADE_SD->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         CDE_DGRADE_ED->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         pnlTitle->text() + QStringLiteral(".xlsx");
    const QString file = s->chooseSaveFile(name);
    // With no file chosen, nothing is logged or written.
    if (file.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("TFRM_PPL_DETAIL_GRADE excel ") + file);
    kv::grid::proc_ExportGridToExcel(*CGTV_DETAIL_GRADE_VIEW, file);
}

namespace kv::people {

// Callers get the interface and not the window class, so another implementation can be put in its
// place.
DetailGradeService *detailGradeService()
{
    return g_service;
}

void setDetailGradeService(DetailGradeService *service)
{
    g_service = service;
}

namespace {

class DetailGradeWindows : public DetailGradeService
{
public:
    void openDetailGrade(const DetailGradeRequest &request) override
    {
        // Made for each opening and freed when closed.
        auto *w = new TFRM_PPL_DETAIL_GRADE;
        // The window has no parent, so this is what frees it; the pointer must not be kept beyond
        // this method.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Qt applies a change of modality only to a hidden window, so it is set before show.
        w->setWindowModality(Qt::ApplicationModal);
        w->pnlTitle->setText(request.title);
        w->lbSearchTitle->setText(request.searchTitle);
        w->lbSearchValue->setText(request.searchValue);
        w->lbSearchCode = request.code;
        w->sFindDataType = request.findType;
        const DetailLayout layout = detailLayout(request.findType);
        // Only the width depends on the find type; the height stays as the constructor set it.
        w->resize(layout.width, w->height());
        // These are colOrderStore, colDvryFee and colDvryNetCost, by their position in the
        // constructor's list.
        for (int column : {4, 9, 10})
            w->CGTV_DETAIL_GRADE_VIEW->setColumnHidden(column, !layout.riderColumns);
        // These are colWkName and colWkPhone.
        for (int column : {5, 6})
            w->CGTV_DETAIL_GRADE_VIEW->setColumnHidden(column, !layout.storeColumns);
        w->CDE_DGRADE_SD->setDate(request.from);
        w->CDE_DGRADE_ED->setDate(request.to);
        // Loads before showing, so the window appears already filled, and a refusal or load
        // message comes up ahead of it. As show does not wait for the window to close, this method
        // returns while it is still open.
        w->procMonthlyLoad();
        w->show();
    }
};

} // namespace

DetailGradeService &detailGradeWindows()
{
    // Built on the first call and shared from then on; it holds no state, since everything about
    // one opening lives in that opening's window.
    static DetailGradeWindows windows;
    return windows;
}

} // namespace kv::people
