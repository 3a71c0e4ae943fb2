/*
 * Shows settlement statistics on a set of tabs, each with its own target list, period choice, grid
 * and footer of totals. A search turns the current tab's choices into a checked range and call
 * parameters, reads the returned pages into the tab's model and sorts them there. A filter between
 * model and grid then decides which rows show, and the footer is computed from those rows alone,
 * so it has to be refreshed after each change of rows or filter. The tabs share one busy panel,
 * which blocks them during a call, and one month picker, which remembers the edit it was opened
 * for. Row numbers from a grid belong to the filter and must be mapped before the model is read.
 */
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsload.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/strutil.h"
#include "settlement/settlecalls.h"
#include "settlement/settleexport.h"
#include "settlement/stats/statsdetail.h"
#include "settlement/stats/statsquery.h"
#include "widgets/grids/bandedheader.h"
#include "widgets/grids/frozencolumns.h"
#include "widgets/grids/gridexport.h"
#include "widgets/grids/gridfooter.h"
#include "widgets/inputs/pickers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

// Null while no window is registered here; the destructor resets it.
TFRM_STATISTICS *FRM_STATISTICS = nullptr;

using namespace kv::settlement;

// The filter fetches cells through a callback, by source row, and so reads just the columns it
// asks for. The cast holds because buildTab gives each filter a StatsModel as its source.
bool StatsFilterModel::acceptsBaseRow(int sourceRow, const QModelIndex &) const
{
    const auto *m = static_cast<const StatsModel *>(sourceModel());
    return m_filter.accepts(m_tab, [m, sourceRow](int column) { return m->cell(sourceRow, column); });
}

namespace {

// Indexed by tab, so the order must match the tab constants. The names also start the column names
// and are passed to readStatsPages.
const char *const kGridNames[StatsTabCount] = {"grdPeriodBndBand",  "grdWeekBndBand", "grdTimeBndBand",
                                               "grdAccountBndBand", "grdDvryBndBand", "grdStoreBndBand"};
const char *const kComboNames[StatsTabCount] = {"cmbPeriodTargetList",  "cmbWeekTargetList", "cmbTimeTargetList",
                                                "cmbAccountTargetList", "cmbDvryTargetList", "cmbStoreTargetList"};

// Replaces the target list with a copy of value, text and tag, and selects the first item. An
// empty source leaves nothing selected, which the search answers with a message.
void copyItems(kv::ImageComboBox *from, kv::ImageComboBox *to)
{
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addImageItem(from->itemValue(i), from->itemText(i), from->itemTag(i));
    if (to->count() > 0)
        to->setCurrentIndex(0);
}

} // namespace

// The tabs are built first because everything after that fills or reads their widgets. The status
// panel and the month picker belong to the window, outside its layout, and float above the pages.
TFRM_STATISTICS::TFRM_STATISTICS(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STATISTICS"));
    auto *root = new QVBoxLayout(this);
    pnlInfomation = new QLabel(this);
    pnlInfomation->setObjectName(QStringLiteral("pnlInfomation"));
    // Puts a colon into a time of four digits: "0930" becomes "09:30".
    const auto hm = [](const QString &t) -> QString { return t.left(2) + QLatin1Char(':') + t.right(2); };
    pnlInfomation->setText(QStringLiteral("※ ") + hm(gs_StatsLimitFrom) + QStringLiteral(" ~ ") + hm(gs_StatsLimitTo) +
                           QStringLiteral(" 사이에는 조회가 불가합니다."));
    pnlInfomation->hide();
    root->addWidget(pnlInfomation);
    CPC_STATISTICS = new QTabWidget(this);
    CPC_STATISTICS->setObjectName(QStringLiteral("CPC_STATISTICS"));
    root->addWidget(CPC_STATISTICS);
    for (int i = 0; i < StatsTabCount; ++i)
        buildTab(i);

    // Targets by user kind.
    const bool hq = USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('7'));
    // A user type starting with 7 gets separately filled lists for the period, account and rider
    // tabs. For other types one list is filled and copied to the other two.
    if (hq) {
        proc_FillHdBranchCombo(tabs[StatsPeriod].target, QStringLiteral("5"), true);
        proc_FillHdBranchCombo(tabs[StatsAccount].target, QStringLiteral("7"), true);
        proc_FillHdBranchCombo(tabs[StatsRider].target, QStringLiteral("5"), false);
    } else {
        proc_FillHdBranchCombo(tabs[StatsPeriod].target, QStringLiteral("5"), false);
        copyItems(tabs[StatsPeriod].target, tabs[StatsAccount].target);
        copyItems(tabs[StatsPeriod].target, tabs[StatsRider].target);
    }
    for (int i : {int(StatsPeriod), int(StatsAccount), int(StatsRider)}) {
        if (tabs[i].target->count() > 0)
            tabs[i].target->setCurrentIndex(0);
    }
    // These copies must follow the fills above: week and time repeat the period tab's list, and
    // store repeats the rider tab's.
    copyItems(tabs[StatsPeriod].target, tabs[StatsWeek].target);
    copyItems(tabs[StatsPeriod].target, tabs[StatsTime].target);
    copyItems(tabs[StatsRider].target, tabs[StatsStore].target);
    // Hiding the panel does not take its choice out of use: the search still reads byTarget, which
    // starts checked.
    for (int i : {int(StatsPeriod), int(StatsAccount)})
        tabs[i].groupingPanel->setVisible(hq);

    // A child of the window rather than of CPC_STATISTICS, so it is not greyed out when
    // procSetEnable disables the tabs.
    pnlStatus = new QWidget(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAutoFillBackground(true);
    auto *sl = new QVBoxLayout(pnlStatus);
    sl->addWidget(new QLabel(QStringLiteral("조회 중 입니다. 잠시 기다리세요."), pnlStatus));
    lbActivePage = new QLabel(pnlStatus);
    lbActivePage->setObjectName(QStringLiteral("lbActivePage"));
    sl->addWidget(lbActivePage);
    pnlStatus->setGeometry(200, 120, 320, 80);
    pnlStatus->hide();

    // The month picker.
    pnlPickerYearMonth = new QFrame(this);
    pnlPickerYearMonth->setObjectName(QStringLiteral("pnlPickerYearMonth"));
    pnlPickerYearMonth->setFrameShape(QFrame::Box);
    pnlPickerYearMonth->setAutoFillBackground(true);
    auto *pg = new QGridLayout(pnlPickerYearMonth);
    edPickerYear = new QSpinBox(pnlPickerYearMonth);
    edPickerYear->setObjectName(QStringLiteral("edPickerYear"));
    // The range keeps the year at four digits, as the "yyyy-MM" text needs.
    edPickerYear->setRange(2000, 3000);
    pg->addWidget(edPickerYear, 0, 0, 1, 3);
    for (int m = 1; m <= 12; ++m) {
        auto *b = new QPushButton(QStringLiteral("%1 월").arg(m), pnlPickerYearMonth);
        b->setObjectName(QStringLiteral("btnPickerMonth%1").arg(m, 2, 10, QLatin1Char('0')));
        b->setToolTip(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        // Three months to a row below the year: month 5 lands in row 1 + 4 / 3 = 2, column 4 % 3 =
        // 1.
        pg->addWidget(b, 1 + (m - 1) / 3, (m - 1) % 3);
        connect(b, &QPushButton::clicked, this, [this, m] { pickMonth(m); });
    }
    btnPickerToday = new QPushButton(QStringLiteral("Today"), pnlPickerYearMonth);
    btnPickerToday->setObjectName(QStringLiteral("btnPickerToday"));
    pg->addWidget(btnPickerToday, 5, 0, 1, 3);
    connect(btnPickerToday, &QPushButton::clicked, this, [this] {
        edPickerYear->setValue(QDate::currentDate().year());
        pnlPickerYearMonth->hide();
    });
    pnlPickerYearMonth->adjustSize();
    pnlPickerYearMonth->hide();
    // The picker is not part of any page, so without this it would stay open over the next tab,
    // still tied to an edit of the previous one.
    connect(CPC_STATISTICS, &QTabWidget::currentChanged, this, [this] { pnlPickerYearMonth->hide(); });
    // Leaving the picker closes it, and so does a press in a month edit of "기간별 정산 통계".
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inPicker = [this](QWidget *w) { return w && pnlPickerYearMonth->isAncestorOf(w); };
        // Focus moving between the year and the month buttons stays inside and keeps the picker
        // open. A null new widget, as when the application loses focus, counts as outside and
        // closes it.
        if (pnlPickerYearMonth->isVisible() && inPicker(old) && !inPicker(now))
            pnlPickerYearMonth->hide();
    });
    for (QLineEdit *e : {tabs[StatsAccount].monthStart, tabs[StatsAccount].monthEnd})
        e->installEventFilter(this);
}

// The press is only observed: the base class returns false, so the edit still receives it and
// takes the focus.
bool TFRM_STATISTICS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == tabs[StatsAccount].monthStart || watched == tabs[StatsAccount].monthEnd))
        pnlPickerYearMonth->hide();
    return QWidget::eventFilter(watched, event);
}

// Clears the global pointer only if it refers to this window, so destroying one window leaves a
// pointer to another intact.
TFRM_STATISTICS::~TFRM_STATISTICS()
{
    if (FRM_STATISTICS == this)
        FRM_STATISTICS = nullptr;
}

// Builds one page: the choice bar, a search row on the rider and store tabs, then models, grid and
// footer. Several lambdas keep a reference to the Tab, so the elements of tabs must stay at their
// addresses for as long as the window lives.
void TFRM_STATISTICS::buildTab(int index)
{
    Tab &t = tabs[index];
    t.index = index;
    t.page = new QWidget;
    auto *v = new QVBoxLayout(t.page);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("집계대상"), t.page));
    t.target = new kv::ImageComboBox(t.page);
    t.target->setObjectName(QLatin1String(kComboNames[index]));
    bar->addWidget(t.target);
    bar->addWidget(new QLabel(QStringLiteral("집계기간"), t.page));
    auto *rangeGroup = new QButtonGroup(t.page);
    t.day = new QRadioButton(QStringLiteral("일구간"), t.page);
    t.month = new QRadioButton(QStringLiteral("월구간"), t.page);
    t.day->setObjectName(QStringLiteral("rdoDay%1").arg(index));
    t.month->setObjectName(QStringLiteral("rdoMonth%1").arg(index));
    rangeGroup->addButton(t.day);
    rangeGroup->addButton(t.month);
    t.day->setChecked(true);
    bar->addWidget(t.day);
    bar->addWidget(t.month);
    t.dayPanel = new QWidget(t.page);
    auto *dl = new QHBoxLayout(t.dayPanel);
    dl->setContentsMargins(0, 0, 0, 0);
    const QDate today = QDate::currentDate();
    // The day range starts as the current month so far: on the 17th it runs from the 1st to the
    // 17th.
    t.dayStart = new QDateEdit(QDate(today.year(), today.month(), 1), t.dayPanel);
    t.dayEnd = new QDateEdit(today, t.dayPanel);
    for (QDateEdit *d : {t.dayStart, t.dayEnd}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
        d->setCalendarPopup(true);
        dl->addWidget(d);
    }
    t.dayStart->setObjectName(QStringLiteral("edDayStart%1").arg(index));
    t.dayEnd->setObjectName(QStringLiteral("edDayEnd%1").arg(index));
    t.monthPanel = new QWidget(t.page);
    auto *ml = new QHBoxLayout(t.monthPanel);
    ml->setContentsMargins(0, 0, 0, 0);
    t.monthStart = new QLineEdit(today.toString(QStringLiteral("yyyy-MM")), t.monthPanel);
    t.monthEnd = new QLineEdit(today.toString(QStringLiteral("yyyy-MM")), t.monthPanel);
    t.monthStart->setObjectName(QStringLiteral("edMonthStart%1").arg(index));
    t.monthEnd->setObjectName(QStringLiteral("edMonthEnd%1").arg(index));
    for (QLineEdit *e : {t.monthStart, t.monthEnd}) {
        ml->addWidget(e);
        auto *pick = new QPushButton(QStringLiteral("…"), t.monthPanel);
        pick->setMaximumWidth(28);
        ml->addWidget(pick);
        connect(pick, &QPushButton::clicked, this, [this, e] { openMonthPicker(e); });
    }
    t.monthPanel->hide();
    bar->addWidget(t.dayPanel);
    bar->addWidget(t.monthPanel);
    // One signal covers both buttons: checking the month button unchecks the day button, which
    // then reports false and swaps the panels.
    connect(t.day, &QRadioButton::toggled, this, [&t](bool day) {
        t.dayPanel->setVisible(day);
        t.monthPanel->setVisible(!day);
    });
    t.groupingPanel = new QWidget(t.page);
    auto *gl = new QHBoxLayout(t.groupingPanel);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("집계구분"), t.groupingPanel));
    // These two have a parent of their own, so Qt's automatic exclusivity keeps them apart from
    // the day and month pair.
    t.byPeriod = new QRadioButton(QStringLiteral("기간별"), t.groupingPanel);
    t.byTarget = new QRadioButton(QStringLiteral("대상별"), t.groupingPanel);
    t.byTarget->setChecked(true);
    gl->addWidget(t.byPeriod);
    gl->addWidget(t.byTarget);
    t.groupingPanel->setVisible(false);
    bar->addWidget(t.groupingPanel);
    t.search = new QPushButton(QStringLiteral("조회"), t.page);
    t.search->setObjectName(QStringLiteral("btnSearch%1").arg(index));
    t.excel = new QPushButton(QStringLiteral("엑셀다운"), t.page);
    t.excel->setObjectName(QStringLiteral("btnExcel%1").arg(index));
    bar->addWidget(t.search);
    bar->addWidget(t.excel);
    bar->addStretch();
    v->addLayout(bar);
    connect(t.search, &QPushButton::clicked, this, &TFRM_STATISTICS::btnPeriodSearchClick);
    connect(t.excel, &QPushButton::clicked, this, &TFRM_STATISTICS::btnAccountExcelClick);
    // On the period tab a target with a nonzero tag switches to grouping by period at once. The
    // activated signal comes only from a user's choice, so filling the list at start does not
    // trigger it.
    if (index == StatsPeriod) {
        connect(t.target, qOverload<int>(&QComboBox::activated), this, [&t](int i) {
            if (t.target->itemTag(i) != 0)
                t.byPeriod->setChecked(true);
        });
    }

    // Only these two tabs get a search text and status boxes. Elsewhere reFind is not created, so
    // procFilter has to test the tab before reading it.
    if (index == StatsRider || index == StatsStore) {
        auto *fl = new QHBoxLayout;
        fl->addWidget(new QLabel(
            index == StatsRider ? QStringLiteral("배송원 명/사번/코드") : QStringLiteral("가맹점 명"), t.page));
        t.reFind = new QLineEdit(t.page);
        t.reFind->setObjectName(index == StatsRider ? QStringLiteral("edDvryReFind") : QStringLiteral("edStoreReFind"));
        t.reFindButton = new QPushButton(QStringLiteral("결과내검색"), t.page);
        fl->addWidget(t.reFind);
        fl->addWidget(t.reFindButton);
        const QList<QPair<QString, QString>> states =
            index == StatsRider ? QList<QPair<QString, QString>>{{QStringLiteral("삭제"), QStringLiteral("0")},
                                                                 {QStringLiteral("정상"), QStringLiteral("1")},
                                                                 {QStringLiteral("정지"), QStringLiteral("2")},
                                                                 {QStringLiteral("머니부족"), QStringLiteral("9")},
                                                                 {QStringLiteral("퇴사자"), QStringLiteral("3")}}
                                : QList<QPair<QString, QString>>{{QStringLiteral("삭제"), QStringLiteral("0")},
                                                                 {QStringLiteral("정상"), QStringLiteral("1")},
                                                                 {QStringLiteral("정지"), QStringLiteral("2")},
                                                                 {QStringLiteral("머니부족"), QStringLiteral("9")}};
        for (const auto &[caption, code] : states) {
            auto *c = new QCheckBox(caption, t.page);
            c->setObjectName(QStringLiteral("chkStatus%1_%2").arg(index).arg(code));
            // The box carries its status code as a property, which procFilter collects from the
            // checked boxes; the caption plays no part in filtering.
            c->setProperty("code", code);
            // Checked before the signal is connected. Otherwise procFilter would run during
            // construction and reach tabs whose filter does not exist yet.
            c->setChecked(true);
            t.statuses << c;
            fl->addWidget(c);
            connect(c, &QCheckBox::toggled, this, &TFRM_STATISTICS::procFilter);
        }
        fl->addStretch();
        v->addLayout(fl);
        connect(t.reFindButton, &QPushButton::clicked, this, &TFRM_STATISTICS::procFilter);
        connect(t.reFind, &QLineEdit::returnPressed, this, &TFRM_STATISTICS::procFilter);
    }

    // Hidden columns stay in the model, so a column number means the same in the layout, the
    // model, the grid and the footer.
    QList<kv::GridColumn> cols;
    QStringList bands;
    const QList<StatsColumn> &layout = statsColumns(index);
    for (int c = 0; c < layout.size(); ++c) {
        cols.append({QStringLiteral("%1_c%2").arg(QLatin1String(kGridNames[index])).arg(c), layout[c].caption,
                     !layout[c].hidden, false, layout[c].format != StatsFormat::Text});
        bands << layout[c].band;
    }
    // Counts, amounts, percentages and distances show in their formats, as their totals do; the cells
    // keep the values the filter, the sorting and the export read.
    t.model = new StatsModel(index, cols, this);
    t.model->setBands(bands);
    // The footer is built from the same columns as the grid, so each total has the same column
    // number as the values it sums up.
    t.footerModel = new kv::TextRowModel(cols, this);
    // The grid shows the filter, not the model, so an index from the grid must pass through
    // mapToSource before a model row is read.
    t.filter = new StatsFilterModel(index, this);
    t.filter->setSourceModel(t.model);
    t.grid = new QTableView(t.page);
    t.grid->setObjectName(QLatin1String(kGridNames[index]));
    t.grid->setHorizontalHeader(new kv::BandedHeader(t.grid));
    t.grid->setModel(t.filter);
    t.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    t.grid->verticalHeader()->hide();
    t.grid->setItemDelegate(new kv::grid::StripDelegate(statsStripColumns(index), QColor(0xAB, 0xAB, 0xAB), t.grid));
    for (int c = 0; c < layout.size(); ++c)
        t.grid->setColumnHidden(c, layout[c].hidden);
    t.footer = kv::grid::attachFooter(*t.grid, t.footerModel);
    // The pair holds the number of columns frozen at the left and at the right. Grid and footer
    // are frozen alike, or the totals would drift away from their columns when scrolling.
    const QPair<int, int> frozen = statsFrozenColumns(index);
    for (QTableView *view : {t.grid, t.footer}) {
        if (frozen.first > 0)
            kv::grid::freezeColumns(*view, frozen.first, Qt::LeftEdge);
        if (frozen.second > 0)
            kv::grid::freezeColumns(*view, frozen.second, Qt::RightEdge);
    }
    // This column is applied after the first search; a negative one means unsorted, and applySort
    // then does nothing.
    m_sortedColumn[index] = statsInitialSortColumn(index);
    m_sortAscending[index] = true;
    // Sorting by header and opening the detail by double click exist on these two tabs alone. The
    // cast is valid because the BandedHeader was installed above.
    if (index == StatsRider || index == StatsStore) {
        auto *header = static_cast<kv::BandedHeader *>(t.grid->horizontalHeader());
        connect(header, &kv::BandedHeader::bandClicked, this,
                [this, &t](int c, bool onBand) { sortBand(t, c, onBand); });
        connect(t.grid, &QTableView::doubleClicked, this,
                [this, index](const QModelIndex &i) { openDetail(index, i); });
    }
    v->addWidget(t.grid, 1);
    v->addWidget(t.footer);
    CPC_STATISTICS->addTab(t.page, statsTabCaption(index));
}

// Switches between busy and ready. An empty message names the current tab, while openDetail passes
// a text of its own.
void TFRM_STATISTICS::procSetEnable(bool on, const QString &message)
{
    pnlStatus->raise();
    lbActivePage->setText(QStringLiteral("( ") +
                          (message.isEmpty() ? CPC_STATISTICS->tabText(CPC_STATISTICS->currentIndex()) : message) +
                          QStringLiteral(" )"));
    pnlStatus->setVisible(!on);
    CPC_STATISTICS->setEnabled(on);
    // Lets the change be painted before the caller blocks on a request. The tabs are already
    // disabled at this point when going busy, so a click handled here cannot start a second
    // search.
    QCoreApplication::processEvents();
}

// Serves the search button of every tab and works on the current one. All checks and the question
// come before the old rows are cleared, so a search given up there leaves the last result on show.
void TFRM_STATISTICS::btnPeriodSearchClick()
{
    Tab &t = tabs[CPC_STATISTICS->currentIndex()];
    const QString now = QTime::currentTime().toString(QStringLiteral("HHmm"));
    // Times of four digits compare correctly as text: "0930" <= "1015". This only shows or hides
    // the notice; the search goes on either way.
    pnlInfomation->setVisible(!gs_StatsLimitFrom.isEmpty() && gs_StatsLimitFrom <= now && now <= gs_StatsLimitTo);
    procSetEnable(false, QString());
    // Runs on every return below, so no early exit can leave the tabs disabled.
    const auto done = qScopeGuard([this] { procSetEnable(true, QString()); });
    if (t.target->currentIndex() < 0) {
        m_calls->showMsg(QStringLiteral("집계대상이 없습니다."), QStringLiteral("I"));
        t.target->setFocus();
        return;
    }
    const StatsTarget target{t.target->value(), t.target->itemTag(t.target->currentIndex())};
    const bool monthMode = t.month->isChecked();
    // Days are always written as "yyyy-MM-dd", but months are passed as typed, so statsRange has
    // to judge the text before it is used.
    const StatsRangeInput in = monthMode
                                   ? StatsRangeInput{true, t.monthStart->text(), t.monthEnd->text()}
                                   : StatsRangeInput{false, t.dayStart->date().toString(QStringLiteral("yyyy-MM-dd")),
                                                     t.dayEnd->date().toString(QStringLiteral("yyyy-MM-dd"))};
    const StatsRange range = statsRange(t.index, in);
    if (!range.ok()) {
        m_calls->showMsg(range.error, QStringLiteral("I"));
        if (range.focus != RangeFocus::None)
            (range.focus == RangeFocus::Start ? (monthMode ? static_cast<QWidget *>(t.monthStart) : t.dayStart)
                                              : (monthMode ? static_cast<QWidget *>(t.monthEnd) : t.dayEnd))
                ->setFocus();
        return;
    }
    // A user type starting with 5 affects the grouping question, the procedure, the first column's
    // caption and, on the week and time tabs, whether that column shows.
    const bool branch = USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('5'));
    // Asked before the rows go: "아니오" leaves the rows and their footer as they were.
    if (statsAskPeriodGrouping(t.index, branch, target, t.byTarget->isChecked())) {
        if (m_calls->showMsg(
                QStringLiteral("총판을 선택 하여 집계할 경우에는 기간별 집계만 가능합니다.\r기간별 집계 하시겠습니까?"),
                QStringLiteral("Q")) != 1)
            return;
        // Set before the caption and the parameters are worked out, since both read these buttons.
        t.byPeriod->setChecked(true);
    }
    t.model->clearRows();
    // The first column names what the rows are grouped by.
    const bool byTargetRows = !branch && t.byTarget->isChecked();
    int labelWidth = -1;
    // The label is column 0 on the period tab and column 1 on the account tab. It is 200 wide for
    // names and 100 for dates; other tabs keep labelWidth at -1 and so their automatic width.
    if (t.index == StatsPeriod || t.index == StatsAccount) {
        const int label = t.index == StatsPeriod ? 0 : 1;
        t.model->setColumnCaption(
            label, byTargetRows ? (t.index == StatsPeriod ? QStringLiteral("총판명") : QStringLiteral("대상명"))
                                : QStringLiteral("일자"));
        labelWidth = byTargetRows ? 200 : 100;
    }
    // With a branch user or a tagged target, column 0 is hidden, and in the footer too so that
    // both keep the same columns.
    if (t.index == StatsWeek || t.index == StatsTime) {
        t.grid->setColumnHidden(0, branch || target.tag != 0);
        t.footer->setColumnHidden(0, branch || target.tag != 0);
    }
    const QString proc = statsProcedure(t.index, branch);
    const QList<QByteArray> pages =
        m_calls->pages(proc, QStringLiteral("ADM3"),
                       statsParams(t.index, USER_INFO, target, monthMode, range, t.byTarget->isChecked()),
                       QStringLiteral("10000"), 90000);
    // No pages at all counts as a failed call, not as an empty result. The rows are already gone
    // by now, so the footer is recomputed to match.
    if (pages.isEmpty()) {
        m_calls->log(proc + QStringLiteral(" ERR[NO RESULT]"));
        m_calls->showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        updateFooters(t);
        return;
    }
    t.model->beginBulk();
    readStatsPages(*m_calls, proc, kGridNames[t.index], pages, *t.model);
    t.model->endBulk();
    // The new rows take over the column and direction chosen last, so a repeated search keeps the
    // user's order.
    applySort(t);
    // Fitting comes first, because it would overwrite the label width set after it.
    t.grid->resizeColumnsToContents();
    if (labelWidth > 0)
        t.grid->setColumnWidth(t.index == StatsPeriod ? 0 : 1, labelWidth);
    // Also refreshes the footers, so the success path needs no call of its own to updateFooters.
    procFilter();
}

// Recomputes the totals over the visible rows. If the filter shows source rows 2 and 5, shown is
// {2, 5}, and a request for row 1 reads model row 5. The mapping is done once, not again for each
// column.
void TFRM_STATISTICS::updateFooters(Tab &t)
{
    // The rows the filter shows, read where they lie.
    QList<int> shown(t.filter->rowCount());
    for (int r = 0; r < shown.size(); ++r)
        shown[r] = t.filter->mapToSource(t.filter->index(r, 0)).row();
    const QStringList footers =
        statsFooterNumbers(t.index, int(shown.size()), [&t, &shown](int row, const QList<int> &columns, double *out) {
            t.model->numbers(shown.at(row), columns, out);
        });
    // Cleared first so that the footer holds exactly one row.
    t.footerModel->clearRows();
    t.footerModel->appendRow(QList<QVariant>(footers.begin(), footers.end()));
}

// Applies the search text and checked statuses on the rider and store tabs, then updates the
// footer of every tab. It walks through all tabs, so it does not matter which one's control sent
// the signal.
void TFRM_STATISTICS::procFilter()
{
    for (Tab &t : tabs) {
        if (t.index == StatsRider || t.index == StatsStore) {
            StatsRowFilter f;
            for (QCheckBox *c : t.statuses) {
                if (c->isChecked())
                    f.statuses.insert(c->property("code").toString());
            }
            f.text = t.reFind->text();
            t.filter->setRowFilter(f);
        }
        updateFooters(t);
    }
}

// Picks the sort column for a header click; a negative result means the click does not sort and
// changes nothing. The same column again reverses the order, so the first click on the initial
// sort column gives descending, while a different column starts ascending.
void TFRM_STATISTICS::sortBand(Tab &t, int column, bool onBand)
{
    const int sortColumn = statsSortColumn(t.index, column, onBand);
    if (sortColumn < 0)
        return;
    if (m_sortedColumn[t.index] == sortColumn)
        m_sortAscending[t.index] = !m_sortAscending[t.index];
    else
        m_sortAscending[t.index] = true;
    m_sortedColumn[t.index] = sortColumn;
    applySort(t);
}

// Sorts the model itself rather than the filter, so the header's arrow has to be set by hand.
// sortRows takes a flag for descending, hence the negation.
void TFRM_STATISTICS::applySort(Tab &t)
{
    const int column = m_sortedColumn[t.index];
    if (column < 0)
        return;
    t.model->sortRows(column, !m_sortAscending[t.index]);
    t.grid->horizontalHeader()->setSortIndicator(column,
                                                 m_sortAscending[t.index] ? Qt::AscendingOrder : Qt::DescendingOrder);
    t.grid->horizontalHeader()->setSortIndicatorShown(true);
}

// Opens the shared picker for one edit, which is remembered so that pickMonth knows where to
// write. The edit's position is mapped to the window because the picker is the window's child.
void TFRM_STATISTICS::openMonthPicker(QLineEdit *edit)
{
    edFocuseYearMonth = edit;
    const QPoint at = edit->mapTo(this, QPoint(0, 0));
    pnlPickerYearMonth->move(at.x(), 94);
    const QString t = edit->text().trimmed();
    const std::optional<QString> month = statsMonthText(t);
    int year = QDate::currentDate().year();
    // A readable month supplies the starting year. Otherwise the picker starts at the current year
    // and the edit is overwritten with the current month.
    if (month) {
        year = month->left(4).toInt();
    } else {
        edit->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    }
    edPickerYear->setValue(year);
    pnlPickerYearMonth->show();
    pnlPickerYearMonth->raise();
    // The focus has to enter the picker, because the handler that closes it reacts to focus
    // leaving it.
    edPickerYear->setFocus();
}

// Writes the chosen month into the remembered edit, padded to two digits: year 2025 and month 3
// give "2025-03". Without a remembered edit it just closes the picker.
void TFRM_STATISTICS::pickMonth(int month)
{
    if (edFocuseYearMonth && QString::number(edPickerYear->value()).size() == 4)
        edFocuseYearMonth->setText(
            QStringLiteral("%1-%2").arg(edPickerYear->value()).arg(month, 2, 10, QLatin1Char('0')));
    pnlPickerYearMonth->hide();
}

// Opens the detailed performance for a double-clicked row. The index comes from the grid, so it is
// mapped to the model's row before the cells are read.
void TFRM_STATISTICS::openDetail(int tab, const QModelIndex &index)
{
    if (!index.isValid() || tab < 0 || tab >= StatsTabCount)
        return;
    Tab &t = tabs[tab];
    const int row = t.filter->mapToSource(index).row();
    if (row < 0)
        return;
    const QStringList cells = t.model->rowCells(row);
    StatsRangeInput in;
    // The period is taken from the controls as they stand at the double click, in the same text
    // forms the search uses.
    in.monthMode = t.month && t.month->isChecked();
    if (in.monthMode) {
        in.start = t.monthStart->text();
        in.end = t.monthEnd->text();
    } else {
        in.start = t.dayStart->date().toString(QStringLiteral("yyyy-MM-dd"));
        in.end = t.dayEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    const std::optional<kv::people::DetailGradeRequest> request =
        statsDetailRequest(tab, cells, statsDetailPeriod(in, QDate::currentDate()));
    // A row for which no request can be formed is ignored without a message.
    if (!request)
        return;
    kv::people::DetailGradeService *service = kv::people::detailGradeService();
    // The service can be absent; that is logged with the tab's caption and told to the user.
    if (!service) {
        proc_WriteLog(QStringLiteral("FRM_STATISTICS: no detailed-performance window is installed (%1)")
                          .arg(statsTabCaption(tab)));
        m_calls->showMsg(QStringLiteral("상세실적 화면은 아직 사용할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    // The tabs stay disabled until openDetailGrade returns.
    procSetEnable(false, QStringLiteral("상세실적"));
    service->openDetailGrade(*request);
    procSetEnable(true, QString());
}

// Exports the current tab's grid, whose model is the filter, under the tab's caption as the file
// name. The window is passed as the parent.
void TFRM_STATISTICS::btnAccountExcelClick()
{
    const Tab &t = tabs[CPC_STATISTICS->currentIndex()];
    exportGridAs(this, *t.grid, CPC_STATISTICS->tabText(t.index) + QStringLiteral(".xlsx"), *m_calls, false);
}
