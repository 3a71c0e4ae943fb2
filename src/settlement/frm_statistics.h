#pragma once
// The statistics work screen "통계": six tabs, each asking the server for one table over a day or month
// range and showing it in its grid (columns by reply position), with the footers the console computes,
// the status and text filters and band sorting of the rider and store tabs, the month picker, the detail
// window and the export. The logic lives in stats/ without widgets.

#include "foundation/records/rowmodel.h"
#include "settlement/settlecalls.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"
#include "widgets/grids/gridfilter.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <array>
#include <memory>

namespace kv::session {
class ServerCalls;
}

namespace kv::settlement {
// The rider and store grids' filter: StatsRowFilter over the rows' cells.
class StatsFilterModel : public kv::GridFilterModel
{
public:
    StatsFilterModel(int tab, QObject *parent) : kv::GridFilterModel(parent), m_tab(tab) {}
    void setRowFilter(const StatsRowFilter &f)
    {
        m_filter = f;
        refilter();
    }

protected:
    bool acceptsBaseRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_tab;
    StatsRowFilter m_filter;
};
} // namespace kv::settlement

class TFRM_STATISTICS : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STATISTICS(QWidget *parent = nullptr);
    ~TFRM_STATISTICS() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void setCalls(kv::session::ServerCalls *calls) { m_calls.set(calls); }

    // One tab's controls.
    struct Tab
    {
        int index = 0;
        QWidget *page = nullptr;
        kv::ImageComboBox *target = nullptr;
        QRadioButton *day = nullptr, *month = nullptr;
        QDateEdit *dayStart = nullptr, *dayEnd = nullptr;
        QLineEdit *monthStart = nullptr, *monthEnd = nullptr;
        QWidget *dayPanel = nullptr, *monthPanel = nullptr;
        QWidget *groupingPanel = nullptr;
        QRadioButton *byPeriod = nullptr, *byTarget = nullptr;
        QPushButton *search = nullptr, *excel = nullptr;
        QLineEdit *reFind = nullptr;
        QPushButton *reFindButton = nullptr;
        QList<QCheckBox *> statuses;
        QTableView *grid = nullptr, *footer = nullptr;
        kv::settlement::StatsModel *model = nullptr;
        kv::TextRowModel *footerModel = nullptr;
        kv::settlement::StatsFilterModel *filter = nullptr;
    };
    std::array<Tab, kv::settlement::StatsTabCount> tabs;

    QTabWidget *CPC_STATISTICS = nullptr;
    QWidget *pnlStatus = nullptr;
    QLabel *lbActivePage = nullptr;
    QLabel *pnlInfomation = nullptr;
    QFrame *pnlPickerYearMonth = nullptr;
    QSpinBox *edPickerYear = nullptr;
    QPushButton *btnPickerToday = nullptr;
    QLineEdit *edFocuseYearMonth = nullptr;

public slots:
    void btnPeriodSearchClick();
    void btnAccountExcelClick();
    void procFilter();
    void openMonthPicker(QLineEdit *edit);
    void pickMonth(int month);
    void openDetail(int tab, const QModelIndex &index);

private:
    void buildTab(int index);
    void procSetEnable(bool on, const QString &message);
    void updateFooters(Tab &t);
    void sortBand(Tab &t, int column, bool onBand);
    void applySort(Tab &t);

    kv::settlement::ScreenCalls m_calls;
    int m_sortedColumn[kv::settlement::StatsTabCount] = {-1, -1, -1, -1, -1, -1};
    bool m_sortAscending[kv::settlement::StatsTabCount] = {true, true, true, true, true, true};
};

extern TFRM_STATISTICS *FRM_STATISTICS;
