// The restriction tab's grids.

#include "people/limitmodels.h"

#include "people/peoplecommon.h"

namespace kv::people {

namespace {

// Builds the restriction tab's grids and fills them from record lists. Cells are matched to
// columns by position only, so each fill function depends on the column order set by the builder
// of its model. A fill replaces all rows inside one beginBulk and endBulk pair. The register
// page's stores also keep their records beside the cells, and a tick is written to both. The
// search filter works on a source model whose name and code columns it is told at construction.
kv::GridColumn col(const char *name, const QString &caption, bool shown = true, bool number = false)
{
    return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, number};
}

} // namespace

kv::TextRowModel *newBranchRidersModel(QObject *parent)
{
    return new kv::TextRowModel(
        {col("WL_BR_CODE", QStringLiteral("총판코드")), col("WL_BR_NAME", QStringLiteral("총판명")),
         col("WL_GRP_NAME", QStringLiteral("배송그룹")), col("WL_GRP_CODE", QStringLiteral("배송그룹코드")),
         col("WL_WK_NAME", QStringLiteral("배송원명")), col("WL_X1", QString(), false), col("WL_X2", QString(), false),
         col("WL_X3", QString(), false), col("WL_WK_CODE", QStringLiteral("배송원코드"))},
        parent);
}

// The cell order must follow newBranchRidersModel. The three empty texts fill WL_X1 to WL_X3;
// without them the rider code would land in column 5 instead of column 8, WL_WK_CODE.
void fillBranchRiders(kv::TextRowModel &model, const QList<BranchRider> &riders)
{
    model.beginBulk();
    model.clearRows();
    for (const BranchRider &r : riders)
        model.appendRow(
            {r.brCode, r.brName, r.grpName, r.grpCode, r.wkName, QString(), QString(), QString(), r.wkCode});
    model.endBulk();
}

kv::TextRowModel *newStoreLimitsModel(QObject *parent)
{
    auto *m = new kv::TextRowModel(
        {col("WS_ST_NAME", QStringLiteral("가맹점명")), col("WS_ST_CODE", QStringLiteral("가맹점코드")),
         col("WS_STATE", QStringLiteral("현재 상태")), col("WS_MOD_DATE", QStringLiteral("최근수정일")),
         col("WS_WARN_CNT", QStringLiteral("경고횟수"), false, true),
         col("WS_LIMIT_CNT", QStringLiteral("제한횟수"), false, true), col("WS_X1", QString(), false),
         col("WS_X2", QString(), false), col("WS_SET", QStringLiteral("설정"))},
        parent);
    // The row is filled with the raw state code; limitStateName supplies the caption for it, so
    // the record needs no translated text.
    m->setCodeCaption(QStringLiteral("WS_STATE"), [](const QString &code) { return limitStateName(code); });
    return m;
}

// Both counts go in as text, into columns that are built hidden. The last cell is the fixed
// caption of the WS_SET column and comes from no record field.
void fillStoreLimits(kv::TextRowModel &model, const QList<StoreLimit> &limits)
{
    model.beginBulk();
    model.clearRows();
    for (const StoreLimit &l : limits)
        model.appendRow({l.stName, l.stCode, l.state, l.modDate, QString::number(l.warnCount),
                         QString::number(l.limitCount), QString(), QString(), QStringLiteral("변경")});
    model.endBulk();
}

kv::TextRowModel *newRegRidersModel(QObject *parent)
{
    auto *m = new kv::TextRowModel(
        {col("WR_BR_NAME", QStringLiteral("총판명")), col("WR_BR_CODE", QStringLiteral("총판코드")),
         col("WR_GRP_NAME", QStringLiteral("배송그룹명")), col("WR_GRP_CODE", QStringLiteral("배송그룹코드")),
         col("WR_WK_NAME", QStringLiteral("배송원명")), col("WR_WK_CODE", QStringLiteral("배송원코드")),
         col("WR_STATE", QStringLiteral("현재상태")), col("WR_MOD_DATE", QStringLiteral("최근수정일")),
         col("WR_SET", QStringLiteral("설정"))},
        parent);
    m->setCodeCaption(QStringLiteral("WR_STATE"), [](const QString &code) { return limitStateName(code); });
    return m;
}

// Here the branch name comes before the branch code, the reverse of fillBranchRiders, because
// newRegRidersModel orders its columns that way.
void fillRegRiders(kv::TextRowModel &model, const QList<RegRider> &riders)
{
    model.beginBulk();
    model.clearRows();
    for (const RegRider &r : riders)
        model.appendRow(
            {r.brName, r.brCode, r.grpName, r.grpCode, r.wkName, r.wkCode, r.state, r.modDate, QStringLiteral("변경")});
    model.endBulk();
}

RegStoresModel::RegStoresModel(QObject *parent)
    : kv::TextRowModel({col("RS_CHK", QString()), col("RS_ST_NAME", QStringLiteral("가맹점명")),
                        col("RS_ST_CODE", QStringLiteral("가맹점코드")), col("RS_DVRY_TYPE", QString(), false)},
                       parent)
{
}

void RegStoresModel::setStores(const QList<RegStore> &stores)
{
    beginBulk();
    clearRows();
    // Grid row r must stay m_stores[r], since data and setData look the record up by row number.
    // The list is therefore replaced together with the rows.
    m_stores = stores;
    for (const RegStore &s : m_stores)
        appendRow({s.checked, s.stName, s.stCode, s.dvryType});
    endBulk();
}

void RegStoresModel::setAllChecked(bool checked)
{
    // Goes through setData with its default edit role, so the flag is read as a bool and both the
    // record and its cell change.
    for (int r = 0; r < m_stores.size(); ++r)
        setData(index(r, 0), checked);
}

QVariant RegStoresModel::data(const QModelIndex &index, int role) const
{
    // The box is drawn from the record, not from the cell. The row check keeps at() within the
    // list.
    if (index.isValid() && index.column() == 0 && index.row() < m_stores.size()) {
        if (role == Qt::CheckStateRole)
            return m_stores.at(index.row()).checked ? Qt::Checked : Qt::Unchecked;
        // The cell holds a bool, which would otherwise be painted as a word beside the check box.
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    return kv::TextRowModel::data(index, role);
}

Qt::ItemFlags RegStoresModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = kv::TextRowModel::flags(index);
    // Without this flag the view's delegate does not toggle the box on a click.
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool RegStoresModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || index.row() >= m_stores.size())
        return false;
    if (role != Qt::CheckStateRole && role != Qt::EditRole)
        return false;
    // A view sends a check state number, where 2 is checked and a partial 1 counts as unchecked; a
    // caller using the edit role sends a plain bool.
    const bool checked = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    m_stores[index.row()].checked = checked;
    // Keeps the base model's cell in step with the record just changed.
    setCell(index.row(), 0, checked);
    return true;
}

LimitSearchFilter::LimitSearchFilter(int nameColumn, int codeColumn, QObject *parent)
    : QSortFilterProxyModel(parent), m_nameColumn(nameColumn), m_codeColumn(codeColumn)
{
}

void LimitSearchFilter::setSearch(int kind, const QString &text)
{
    m_kind = kind;
    m_text = text.trimmed();
    // Comes after both fields are set, because it makes the rows be tested again with them.
    invalidateFilter();
}

bool LimitSearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    // Any kind other than 1 searches the name column.
    const int column = m_kind == 1 ? m_codeColumn : m_nameColumn;
    const QString cell = sourceModel()->index(sourceRow, column, sourceParent).data(Qt::EditRole).toString();
    // With the text "12", the code "123" is refused because codes must be equal, case included,
    // while a name holding "12" passes.
    return m_kind == 1 ? cell == m_text : likeContains(cell, m_text);
}

} // namespace kv::people
