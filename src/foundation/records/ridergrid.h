#pragma once
// The rider grid's rows and filter, shared by the rider panel, the order board, the intake windows and
// the dispatch boards: one row per rider of MY_WORKER and a filter of four condition lists (state,
// waiting, branch, search text) whose combination each owner chooses.

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

class QStandardItemModel;

namespace kv {

// Columns of the rider grid's rows.
enum WkColumn
{
    WkColName = 0,
    WkColConnect = 1,
    WkColBranchName = 2,
    WkColTelShown = 3,
    WkColOrders = 4,
    WkColEmpty = 5,
    WkColCode = 6,
    WkColState = 7,
    WkColConnect2 = 8,
    WkColBranch = 9,
    WkColAttend = 10,
    WkColTel = 11,
    WkColumnCount = 12,
};

// One condition of a filter list: the column's text equals the value, or holds it (any case) for Like.
struct WkCondition
{
    int column = 0;
    QString value;
    bool like = false;
};

// One of the four filter lists: its conditions joined by AND or by OR. An empty list passes every row.
struct WkConditionList
{
    bool orJoined = false;
    QList<WkCondition> conditions;
};

// The rider grid's filter: the four lists, joined with each other by AND (or OR when the owner says so),
// applied only while switched on. Lists 3 (branches) and 4 (search) join their conditions by OR unless
// the owner says otherwise.
class WkListFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit WkListFilter(QObject *parent = nullptr);

    WkConditionList &list(int i) { return m_lists[i]; }
    const WkConditionList &list(int i) const { return m_lists[i]; }
    void setListsOrJoined(bool orJoined) { m_listsOr = orJoined; }
    bool isFilterOn() const { return m_on; }
    // Switching on applies the lists as they stand now.
    void setFilterOn(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool passes(const WkConditionList &l, int row, const QModelIndex &parent) const;

    WkConditionList m_lists[4];
    bool m_listsOr = false;
    bool m_on = false;
};

} // namespace kv

// Writes one row per rider of MY_WORKER (as many rows as rider codes) into the model; false (and a log
// line) when that fails.
bool proc_LoadWorker(QStandardItemModel *model);

// Refills the four lists: state "1"; waiting "0001"; one branch condition per code of gsl_SelBrCode; and,
// for a search text, name and phone holding it. The filter is off while the lists change, on afterwards.
void proc_SetWkListFilter(kv::WkListFilter *filter, int statusCol, int waitCol, int branchCol, int nameCol, int telCol,
                          const QString &search);
