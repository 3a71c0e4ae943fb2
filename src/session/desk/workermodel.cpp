/*
 * Presents a rider table to Qt views as a flat grid without copying the riders. data() reads the
 * table directly, while m_rows remembers how many rows the views have been told about. Code that
 * changes the table must therefore call applyChanges() or reload() afterwards, which bring m_rows
 * in line, send the matching signals and clear the riders' change marks.
 */
#include "session/desk/workermodel.h"

#include "foundation/records/globals.h"
#include "foundation/text/phone.h"

// The table is held by pointer and must outlive the model.
RiderListModel::RiderListModel(TMyWorkerArray *table, QObject *parent)
    : kv::RowModel(parent), m_table(table ? table : &MY_WORKER)
{
    m_attendCaption = [](const QString &code) {
        if (code == QLatin1String("0002"))
            return QStringLiteral("퇴근");
        if (code == QLatin1String("0003"))
            return QStringLiteral("휴식");
        return QString();
    };
    m_rows = int(riders().size());
}

void RiderListModel::setAttendCaption(std::function<QString(const QString &)> caption)
{
    m_attendCaption = std::move(caption);
    // An empty model is left out because its last row would be -1, which gives no valid index.
    if (m_rows > 0)
        emit dataChanged(index(0, ColAttend), index(m_rows - 1, ColAttend));
}

const QVector<TMyWorker> &RiderListModel::riders() const
{
    return m_table->MyWorkerArray;
}

int RiderListModel::rowCount(const QModelIndex &parent) const
{
    // Reports the announced count, not the table's size: riders added meanwhile must stay
    // invisible until applyChanges() has signalled the insertion.
    return parent.isValid() ? 0 : m_rows;
}

int RiderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString RiderListModel::attendText(const TMyWorker &w) const
{
    // "0001" is split further by WkAttendWorkWait: 1 gives "대기", 2 gives "운행", anything else an
    // empty text. Other codes go to the caption function.
    const QString code = w.WkAttendCD.trimmed();
    if (code != QLatin1String("0001"))
        return m_attendCaption ? m_attendCaption(code) : QString();
    if (w.WkAttendWorkWait == 1)
        return QStringLiteral("대기");
    if (w.WkAttendWorkWait == 2)
        return QStringLiteral("운행");
    return QString();
}

QVariant RiderListModel::data(const QModelIndex &index, int role) const
{
    // Both row limits are needed: the table may already have shrunk below m_rows, and a view could
    // still ask for a row that is gone.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= riders().size() || index.column() >= ColumnCount)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const TMyWorker &w = riders().at(index.row());
    // Blank amounts are shown as "0"; others are trimmed but stay text.
    auto orZero = [](const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); };
    switch (index.column()) {
    case ColBrName:
        return w.BrName;
    case ColBrCode:
        return w.BrCode;
    case ColCode:
        return w.WkCode;
    case ColName:
        return w.Wkname;
    case ColTel:
        return func_FormatTelNo(w.WkTel.str(), 0);
    case ColOrgTel:
        return w.WkTel.str();
    case ColCarNumber:
        return w.WKCarNumber.str();
    case ColConnectYN:
        return w.ConnectYN.str();
    case ColAttend:
        return attendText(w);
    case ColAttendCode:
        return w.WkAttendCD;
    case Col3001:
        return w.Wk3001Cnt;
    case Col3003:
        return w.Wk3003Cnt;
    case Col4001:
        return w.Wk4001Cnt;
    case ColCashNow:
        return orZero(w.WkCash.str());
    case ColOSTD:
        return orZero(w.WKCashOSTD.str());
    case ColPosX:
        return w.WkLanX.str();
    case ColPosY:
        return w.WkLatY.str();
    case ColDataStatus:
        return w.DataStatus;
    case ColStCode:
        return w.StCode;
    default:
        return {};
    }
}

QVariant RiderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return kv::RowModel::headerData(section, orientation, role);
    // Entries must follow the order of the Column enum, so a new column needs its caption at the
    // same position. Columns with an empty caption still count.
    static const char *const captions[ColumnCount] = {
        "소속 총판명", "소속총판코드", "배송원코드", "배송원명", "연락처", "",     "차량번호",
        "접속여부",    "근무상태",     "",           "배차",     "출발",   "완료", "머니",
        "미차감머니",  "좌표X",        "좌표Y",      "",         ""};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(captions[section]);
}

void RiderListModel::reload()
{
    beginRowsReset();
    m_rows = int(riders().size());
    // The reset makes views read everything again, so marks left standing would only cause a
    // second redraw at the next applyChanges().
    for (TMyWorker &w : m_table->MyWorkerArray)
        w.WKChangeYN = 0;
    endRowsReset();
}

void RiderListModel::applyChanges()
{
    const int now = int(riders().size());
    // A smaller table does not reveal which riders left, so the whole list is reset.
    if (now < m_rows) {
        reload();
        return;
    }
    if (now > m_rows) {
        // The range is inclusive and m_rows must change between begin and end: growing from 5 to 7
        // riders announces rows 5 and 6.
        beginRowsInsert(m_rows, now - 1);
        m_rows = now;
        endRowsInsert();
    }
    // Also covers the rows just appended, so their marks are cleared too. A mark doesn't say which
    // field changed, hence the whole row is signalled.
    for (int i = 0; i < m_rows; ++i) {
        TMyWorker &w = m_table->MyWorkerArray[i];
        if (w.WKChangeYN != 0) {
            w.WKChangeYN = 0;
            cellsChanged(i, 0, ColumnCount - 1);
        }
    }
}
