/*
 * Keeps the bundle rows in a list and serves them to Qt views, with the cell values worked out on
 * demand from the row's record. Writers go through appendRow, setRow, setChecked, removeRowAt or
 * clear, which pair the list change with the matching model notification so that views and filters
 * stay in step. A check that arrives through setData also passes through setChecked and is then
 * announced by checkEdited, which a direct setChecked call does not emit. bundleCandidateVisible
 * stands apart as the rule for rows that can join a bundle.
 */
#include "orders/actions/bundlemodel.h"

#include <QLocale>

namespace kv::orders {

namespace {

struct ColumnText
{
    const char *name;
    const char *caption;
};

// columnName and headerData index this table by column number, so the entries must keep the order
// of BundleModel::Column. An enum value added without its entry still compiles and leaves null
// texts at the end.
const ColumnText kColumns[BundleModel::ColumnCount] = {
    {"CHK", ""},
    {"ORD_ST_NAME", "발주가맹점"},
    {"PICKUP_READY_TYPE", "포장완료"},
    {"READY_TIME", "조리시간"},
    {"ADD_TIME", "경과시간"},
    {"ADDR4", "도착지"},
    {"DISTANCE", "거리"},
    {"DVRY_AMT", "배달료"},
    {"ORD_NO", "주문번호"},
    {"STATUS_CD", "상태"},
    {"ORD_GRP_NO", "그룹번호"},
    {"ORD_VIEW", "ORD_VIEW"},
    {"MANUAL_GRP_YN", "MANUAL_GRP_YN"},
    {"ST_DVRY_TYPE_CD", "ST_DVRY_TYPE_CD"},
    {"SA_LAT_Y", "SA_LAT_Y"},
    {"SA_LNG_X", "SA_LNG_X"},
};

QString grouped(qint64 n)
{
    // The fixed English locale gives the comma as separator whatever the system locale is: 12500
    // becomes "12,500".
    return QLocale(QLocale::English).toString(n);
}

} // namespace

BundleModel::BundleModel(const QString &prefix, QObject *parent) : RowModel(parent), m_prefix(prefix)
{
}

QString BundleModel::columnName(int column) const
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    // With the prefix "CTV_MAIN2", column 0 gives "CTV_MAIN2_CHK".
    return m_prefix + QLatin1Char('_') + QString::fromLatin1(kColumns[column].name);
}

int BundleModel::indexOf(const QString &ordNo) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).ordNo == ordNo)
            return r;
    return -1;
}

QStringList BundleModel::ordNos() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const BundleRow &r : m_rows)
        out << r.ordNo;
    return out;
}

// Adds a default row and returns its index for a following setRow. Until then its empty ordView
// keeps it out of the candidate filter.
int BundleModel::appendRow()
{
    const int r = int(m_rows.size());
    beginRowsInsert(r, r);
    m_rows.append(BundleRow());
    endRowsInsert();
    return r;
}

void BundleModel::setRow(int r, const BundleRow &row)
{
    if (r < 0 || r >= m_rows.size())
        return;
    m_rows[r] = row;
    // The hidden columns are reported as well, because the candidate filter depends on status,
    // group number and ordView, which are shown in none of the visible ones.
    cellsChanged(r, 0, ColumnCount - 1);
}

void BundleModel::removeRowAt(int r)
{
    if (r < 0 || r >= m_rows.size())
        return;
    beginRowsRemove(r, r);
    m_rows.removeAt(r);
    endRowsRemove();
}

void BundleModel::clear()
{
    beginRowsReset();
    m_rows.clear();
    endRowsReset();
}

void BundleModel::setChecked(int r, bool chk)
{
    if (r < 0 || r >= m_rows.size() || m_rows.at(r).chk == chk)
        return;
    m_rows[r].chk = chk;
    cellsChanged(r, CHK, CHK);
}

int BundleModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BundleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant BundleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return {};
    const BundleRow &r = m_rows.at(index.row());
    if (index.column() == CHK) {
        if (role == Qt::CheckStateRole)
            return r.chk ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return r.chk;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case ORD_ST_NAME:
        return r.stName;
    case PICKUP_READY_TYPE:
        return edit ? r.pickupReady : (r.pickupReady == QLatin1String("1") ? QStringLiteral("포장완료") : QString());
    case READY_TIME:
        // An empty time leaves the cell blank in both roles. Otherwise "15" gives the number 15
        // for EditRole and "15분" for DisplayRole.
        if (r.readyTime.isEmpty())
            return QVariant();
        return edit ? QVariant(r.readyTime.toInt()) : QVariant(r.readyTime + QStringLiteral("분"));
    case ADD_TIME:
        return edit ? QVariant(r.addTime) : QVariant(grouped(r.addTime) + QStringLiteral("분"));
    case ADDR4:
        return r.addr4;
    case DISTANCE:
        // EditRole keeps the plain number, while the display text has three decimals: 1.5 becomes
        // "1.500Km".
        return edit ? QVariant(r.distance) : QVariant(QString::number(r.distance, 'f', 3) + QStringLiteral("Km"));
    case DVRY_AMT:
        return edit ? QVariant(r.dvryAmt) : QVariant(grouped(r.dvryAmt));
    case ORD_NO:
        return r.ordNo;
    case STATUS_CD:
        return r.status;
    case ORD_GRP_NO:
        return r.grpNo;
    case ORD_VIEW:
        return r.ordView;
    case MANUAL_GRP_YN:
        return r.manualGrpYn;
    case ST_DVRY_TYPE_CD:
        return r.stDvryTypeCd;
    case SA_LAT_Y:
        return r.saLatY;
    case SA_LNG_X:
        return r.saLngX;
    default:
        return {};
    }
}

QVariant BundleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kColumns[section].caption);
}

Qt::ItemFlags BundleModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The check is switched by a click anywhere on the row (the window's cell click), not by the box.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool BundleModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != CHK || index.row() >= m_rows.size())
        return false;
    if (role != Qt::CheckStateRole && role != Qt::EditRole)
        return false;
    const bool chk = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    setChecked(index.row(), chk);
    // Sent even if the row already had this value, since the early return in setChecked ends that
    // call alone.
    emit checkEdited(index.row(), chk);
    return true;
}

bool bundleCandidateVisible(const BundleRow &row)
{
    return row.ordView == QLatin1String("1") && row.status == QLatin1String("2001") && row.grpNo.isEmpty();
}

} // namespace kv::orders
