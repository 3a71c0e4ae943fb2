#pragma once
// The rider grid's filter: seven groups of conditions, each group true when any of its conditions holds
// (an empty group does not restrict), all groups ANDed:
//   0 branch codes, 1 order counts, 2 attendance, 3 name, 4 phone, 5 car number, 6 data status "1".
// apply() turns the panel's state into those groups; a run whose state equals the last applied one
// changes nothing (no re-filtering, no signals).

#include "foundation/records/shownrows.h"

#include <QString>
#include <QStringList>

// The rider panel's filter controls as they stand.
struct WorkerFilterInput
{
    bool btnWorker3001 = false; // "배차": riders with assigned orders
    bool btnWorker3003 = false; // "출발"
    bool btnWorker4001 = false; // "완료"
    bool btnWorkerWork = false; // "운행"
    bool btnWorkerWait = false; // "대기"
    bool btnWorkerRest = false; // "휴식" (attendance code "0003")
    bool btnWorkerOut = false;  // "퇴근"
    // The boxes' texts; a box still showing its hint ("기사명", "연락처", "차량번호") counts as empty.
    QString name;
    QString tel;
    QString car;
    // The codes of the checked branches (the all item's code "0" adds no condition).
    QStringList branchCodes;
};

class WorkerFilterProxy : public kv::ShownRowsProxy
{
    Q_OBJECT
public:
    explicit WorkerFilterProxy(QObject *parent = nullptr);

    // Builds the filter from input. Does nothing while the poll gate is closed. Returns true when the
    // filter was rebuilt, false when nothing changed.
    bool apply(const WorkerFilterInput &input);

    // The state last applied: branch codes, count toggles, attendance toggles, name, phone, car.
    QString sWorkerFilter0, sWorkerFilter1, sWorkerFilter2, sWorkerFilter3, sWorkerFilter4, sWorkerFilter5;
    // True while apply() runs.
    bool bWorkerFlag = false;
    // How many times the filter was rebuilt.
    int rebuildCount() const { return m_rebuilds; }
    bool isFilterOn() const { return m_on; }

    // The search text of a box: "" while it shows its hint, else its trimmed text.
    static QString boxText(const QString &text, const QString &hint);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString cell(int row, int column, const QModelIndex &parent) const;

    bool m_on = false;
    int m_rebuilds = 0;
    QStringList m_branches;    // group 0
    QList<int> m_countColumns; // group 1
    bool m_countOrEqual = false;
    QStringList m_attendTexts; // group 2 (attendance captions)
    bool m_attendRest = false; // group 2 (attendance code "0003")
    QString m_name, m_tel, m_car;
};
