#pragma once
// The rider's history popups: "배송원 평가 내역" (ratings) and "배송원 캐쉬 내역" (cash), one window
// for both kinds, fifty rows a request with ">>" for the next fifty. The paging lives in historypager.h.

#include "foundation/records/rowmodel.h"
#include "people/history/historypager.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class QPushButton;
class QTableView;

class TFRM_PPL_HISTORY : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_HISTORY(kv::people::HistoryPager::Kind kind, QWidget *parent = nullptr);

    QString sWk_Code;
    QPushButton *CBT_GRADE_LIST = nullptr, *CBT_PEOPLE_POINT_CLOSE = nullptr, *CBT_NEXT1 = nullptr;
    QDateEdit *CDE_GRADE_SD = nullptr, *CDE_GRADE_ED = nullptr;
    QTableView *grid = nullptr;
    kv::TextRowModel *model() const { return m_model; }
    const kv::people::HistoryPager &pager() const { return m_pager; }

    // From today - 7 days to today, the position at its start, the grid empty.
    void proc_init();
    // Loads the page at the current position.
    void proc_Load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showRows();
    void datesChanged();

    kv::people::HistoryPager m_pager;
    kv::TextRowModel *m_model = nullptr;
};

namespace kv::people {
// Opens the rider's history of the kind over its first range (today - 7 days to today) in the owner's
// window, which is created on first use and kept (its close hides it until the owner releases it).
TFRM_PPL_HISTORY *openRiderHistory(QPointer<TFRM_PPL_HISTORY> &window, HistoryPager::Kind kind, const QString &wkCode);
} // namespace kv::people
