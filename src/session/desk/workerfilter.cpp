/*
 * Decides which rider rows of the grid are visible. apply() reduces the panel's state to six
 * comparison strings, stops if they equal the stored ones, and otherwise fills the condition
 * members and has the proxy filter again. filterAcceptsRow() then tests each source row against
 * those members, reading cells by RiderListModel's column numbers, so the source model must have
 * that column layout.
 */
#include "session/desk/workerfilter.h"

#include "foundation/records/globals.h"
#include "session/desk/workermodel.h"

namespace {
QString yn(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}
} // namespace

WorkerFilterProxy::WorkerFilterProxy(QObject *parent) : kv::ShownRowsProxy(parent)
{
}

QString WorkerFilterProxy::boxText(const QString &text, const QString &hint)
{
    if (text == hint)
        return {};
    return text.trimmed();
}

bool WorkerFilterProxy::apply(const WorkerFilterInput &in)
{
    // Leaves before anything is stored, so the same input still counts as new once the gate is
    // open.
    if (!gb_PollGate)
        return false;
    bWorkerFlag = true;
    // One letter per toggle in fixed order: first and third pressed gives "YNY". The strings serve
    // only to detect a change.
    const QString counts = yn(in.btnWorker3001) + yn(in.btnWorker3003) + yn(in.btnWorker4001);
    const QString attend = yn(in.btnWorkerWork) + yn(in.btnWorkerWait) + yn(in.btnWorkerRest) + yn(in.btnWorkerOut);
    const QString name = boxText(in.name, QStringLiteral("기사명"));
    const QString tel = boxText(in.tel, QStringLiteral("연락처"));
    const QString car = boxText(in.car, QStringLiteral("차량번호"));
    QStringList branches;
    // Checking just the all item leaves this list empty, which means no restriction by branch.
    for (const QString &code : in.branchCodes)
        if (code != QLatin1String("0") && !code.isEmpty())
            branches << code;
    const QString branchText = branches.join(QString());

    if (m_on && branchText == sWorkerFilter0 && counts == sWorkerFilter1 && attend == sWorkerFilter2 &&
        name == sWorkerFilter3 && tel == sWorkerFilter4 && car == sWorkerFilter5) {
        bWorkerFlag = false;
        return false;
    }

    // With all three toggles on the test becomes n >= 0, so a rider with counts 0/0/0 shows. With
    // one or two on, at least one chosen count must be above 0.
    m_countOrEqual = in.btnWorker3001 && in.btnWorker3003 && in.btnWorker4001;
    m_countColumns.clear();
    if (in.btnWorker3001)
        m_countColumns << RiderListModel::Col3001;
    if (in.btnWorker3003)
        m_countColumns << RiderListModel::Col3003;
    if (in.btnWorker4001)
        m_countColumns << RiderListModel::Col4001;
    m_attendTexts.clear();
    if (in.btnWorkerWork)
        m_attendTexts << QStringLiteral("운행");
    if (in.btnWorkerWait)
        m_attendTexts << QStringLiteral("대기");
    if (in.btnWorkerOut)
        m_attendTexts << QStringLiteral("퇴근");
    m_attendRest = in.btnWorkerRest;
    m_name = name;
    m_tel = tel;
    m_car = car;
    m_branches = branches;

    // Stored together with the condition members; if one set changed without the other, the
    // comparison above would skip a rebuild that is needed.
    sWorkerFilter0 = branchText;
    sWorkerFilter1 = counts;
    sWorkerFilter2 = attend;
    sWorkerFilter3 = name;
    sWorkerFilter4 = tel;
    sWorkerFilter5 = car;
    m_on = true;
    ++m_rebuilds;
    // Causes the rows to be tested again, so all condition members must be set before it.
    invalidateFilter();
    bWorkerFlag = false;
    return true;
}

QString WorkerFilterProxy::cell(int row, int column, const QModelIndex &parent) const
{
    return sourceModel()->data(sourceModel()->index(row, column, parent)).toString();
}

bool WorkerFilterProxy::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    // Only riders in service ever show, also before the first filter is built.
    if (cell(row, RiderListModel::ColDataStatus, parent) != QLatin1String("1"))
        return false;
    if (!m_on)
        return true;
    if (!m_branches.isEmpty() && !m_branches.contains(cell(row, RiderListModel::ColBrCode, parent)))
        return false;
    if (!m_countColumns.isEmpty()) {
        bool any = false;
        for (int c : m_countColumns) {
            const int n = sourceModel()->data(sourceModel()->index(row, c, parent)).toInt();
            if (m_countOrEqual ? n >= 0 : n > 0) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    if (!m_attendTexts.isEmpty() || m_attendRest) {
        // Three states are matched by exact caption, so the source model has to deliver these very
        // words, including "퇴근" from a caption function set later. Rest is matched by its code and
        // doesn't depend on the caption.
        const bool byText = m_attendTexts.contains(cell(row, RiderListModel::ColAttend, parent));
        const bool byRest = m_attendRest && cell(row, RiderListModel::ColAttendCode, parent) == QLatin1String("0003");
        if (!byText && !byRest)
            return false;
    }
    // An empty box accepts every row. The phone is searched in the number as stored, not in the
    // formatted column.
    auto like = [&](const QString &needle, int column) {
        return needle.isEmpty() || cell(row, column, parent).contains(needle, Qt::CaseInsensitive);
    };
    return like(m_name, RiderListModel::ColName) && like(m_tel, RiderListModel::ColOrgTel) &&
           like(m_car, RiderListModel::ColCarNumber);
}
