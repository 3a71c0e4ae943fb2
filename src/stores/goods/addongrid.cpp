/*
 * Holds the list of add-on goods with a check box per row and remembers which rows were linked
 * when loaded. fill() writes the loaded state twice, once as the check and once as the value to
 * compare with. Each later check, by the user or for all rows, goes through mark(), which keeps
 * the changed flag in step. candidates() then hands out the goods number with the loaded and the
 * current state.
 */
#include "stores/goods/addongrid.h"

namespace kv::stores {

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// fill() appends its seven cells in this same order, so a column added or moved here must be
// changed there too.
QList<kv::GridColumn> addOnColumns()
{
    auto col = [](const char *name, const char *caption, bool shown) {
        return kv::GridColumn{QLatin1String(name), QString::fromUtf8(caption), shown, false, false};
    };
    return {col("ADG_ADDGOODS_CHK", "", true),
            col("ADG_ADDGOODS_GOODSNM", "상품명", true),
            col("ADG_ADDGOODS_GOODSNO", "추가상품NO", true),
            col("ADG_ADDGOODS_ORIG_CHK", "체크값", false),
            col("ADG_ADDGOODS_CHG_YN", "변경유무", false),
            col("ADG_ADDGOODS_OP_NO", "상품옵션번호", false),
            col("ADG_ADDGOODS_OP_PRICE", "옵션금액", false)};
}

} // namespace

AddOnGridModel::AddOnGridModel(QObject *parent) : kv::TextRowModel(addOnColumns(), parent)
{
}

void AddOnGridModel::fill(const QList<AddOnListRow> &rows)
{
    beginBulk();
    clearRows();
    for (const AddOnListRow &r : rows) {
        // A link number means the goods are already linked: "15" gives check "Y", loaded "Y" and
        // changed "N", an empty one gives "N" for all three.
        const QString linked = r.linkNo.isEmpty() ? kNo : kYes;
        appendRow({linked, r.name, r.goodsNo, linked, kNo, r.linkNo, r.price});
    }
    endBulk();
}

bool AddOnGridModel::isChecked(int row) const
{
    return cell(row, Check).toString() == kYes;
}

void AddOnGridModel::mark(int row)
{
    // Checking a row and unchecking it again returns the flag to "N", as the check equals the
    // loaded value once more.
    setCell(row, Changed, cell(row, Check).toString() == cell(row, Loaded).toString() ? kNo : kYes);
}

void AddOnGridModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    setCell(row, Check, checked ? kYes : kNo);
    mark(row);
    emit checkToggled(row);
}

// Sends no checkToggled, unlike setChecked(), so the caller must refresh whatever depends on that
// signal.
void AddOnGridModel::setAll(bool checked)
{
    for (int r = 0; r < rowCount(); ++r) {
        setCell(r, Check, checked ? kYes : kNo);
        mark(r);
    }
}

bool AddOnGridModel::allChecked() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (!isChecked(r))
            return false;
    // An empty list counts as all checked.
    return true;
}

QList<AddOnCandidate> AddOnGridModel::candidates() const
{
    QList<AddOnCandidate> out;
    for (int r = 0; r < rowCount(); ++r)
        out.append({cell(r, GoodsNo).toString(), cell(r, Loaded).toString() == kYes, isChecked(r)});
    return out;
}

QVariant AddOnGridModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == Check) {
        if (role == Qt::CheckStateRole)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        // Keeps the stored "Y" or "N" from being drawn beside the check box.
        if (role == Qt::DisplayRole)
            return {};
    }
    return kv::TextRowModel::data(index, role);
}

Qt::ItemFlags AddOnGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = kv::TextRowModel::flags(index);
    if (index.isValid() && index.column() == Check)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool AddOnGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != Check || role != Qt::CheckStateRole)
        return false;
    // Goes through setChecked(), so a click in the view also updates the changed flag and sends
    // checkToggled. A partly checked value counts as unchecked.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

} // namespace kv::stores
