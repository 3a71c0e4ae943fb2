/*
 * Turns the stored cells of a text-row model into what a grid shows, ticks and sorts by. Formats,
 * check boxes and pictures are registered by column name but kept by column index, so the columns
 * have to exist before that and keep their places afterwards. The program writes through
 * setValue(), a user's tick comes through setData(), which also emits checkEdited(). The proxy
 * compares the stored values, not the formatted texts, and sorts again when a key column changes.
 */
#include "dispatch/mapboard/mapgrid.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace kv::dispatch {

void MapGridModel::setFormat(const QString &name, Format format)
{
    const int c = columnOf(name);
    if (c >= 0)
        m_formats.insert(c, std::move(format));
}

void MapGridModel::setCheckColumn(const QString &name, bool editable)
{
    const int c = columnOf(name);
    if (c < 0)
        return;
    m_checks.insert(c);
    if (editable)
        m_editableChecks.insert(c);
}

void MapGridModel::setPictureColumn(const QString &name, QHash<QString, QColor> pictures, bool withText)
{
    const int c = columnOf(name);
    if (c < 0)
        return;
    m_pictures.insert(c, std::move(pictures));
    if (withText)
        m_pictureTexts.insert(c);
}

void MapGridModel::setValue(int row, const QString &name, const QVariant &value)
{
    const int c = columnOf(name);
    // A quiet write changes the cell without dataChanged; a bad row or an unknown column goes on
    // to setCell() even then.
    if (m_quiet > 0 && row >= 0 && row < rowCount() && c >= 0) {
        rowCells(row)[c] = value;
        return;
    }
    setCell(row, c, value);
}

void MapGridModel::endQuiet()
{
    // The count lets quiet sections nest: after two beginQuiet() calls the first endQuiet() goes
    // from 2 to 1 in silence and the second, from 1 to 0, notifies. An empty grid has no corner
    // cells to name, so nothing is emitted.
    if (m_quiet > 0 && --m_quiet == 0 && rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int MapGridModel::findRow(const QString &name, const QString &text) const
{
    const int c = columnOf(name);
    if (c < 0)
        return -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (cell(r, c).toString() == text)
            return r;
    }
    return -1;
}

QVariant MapGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    if (m_checks.contains(c)) {
        // Anything but exactly "Y", an empty cell included, shows as unticked.
        if (role == Qt::CheckStateRole)
            return cell(index.row(), c).toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    if (m_pictures.contains(c)) {
        if (role == Qt::DisplayRole && !m_pictureTexts.contains(c))
            return {};
        if (role == Qt::DecorationRole) {
            const QColor colour = m_pictures.value(c).value(cell(index.row(), c).toString());
            if (!colour.isValid())
                return {};
            QPixmap dot(10, 10);
            dot.fill(Qt::transparent);
            QPainter p(&dot);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(colour);
            p.setPen(Qt::NoPen);
            p.drawEllipse(dot.rect());
            return dot;
        }
    }
    // EditRole is left unformatted because lessThan() needs the bare number.
    if (role == Qt::DisplayRole && m_formats.contains(c))
        return m_formats.value(c)(cell(index.row(), c));
    return TextRowModel::data(index, role);
}

Qt::ItemFlags MapGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TextRowModel::flags(index);
    if (index.isValid() && m_editableChecks.contains(index.column()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool MapGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_editableChecks.contains(index.column()))
        return false;
    // Qt::Checked is 2, so a partly ticked state (1) is stored as "N".
    const QString yn = value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
    setCell(index.row(), index.column(), yn);
    emit checkEdited(index.row(), columns().at(index.column()).name, yn);
    return true;
}

void MapGridProxy::setSortKeys(QList<Key> keys)
{
    m_keys = std::move(keys);
    setDynamicSortFilter(true);
    // Column 0 is nominal, as lessThan() reads the keys instead; the order stays ascending because
    // each key's own direction is applied there.
    sort(0, Qt::AscendingOrder);
    // The proxy re-sorts by itself only when its own sort column changes; a change of any key column
    // must move the row too.
    if (m_keyWatch)
        disconnect(m_keyWatch);
    if (!sourceModel())
        return;
    m_keyWatch = connect(sourceModel(), &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (const Key &k : std::as_const(m_keys)) {
                                 const int c = columnOf(k.column);
                                 // One resort covers a change of several keys, such as the
                                 // whole-grid notice of endQuiet().
                                 if (c >= from.column() && c <= to.column()) {
                                     resort(); // sort() on the same column would do nothing
                                     return;
                                 }
                             }
                         });
}

int MapGridProxy::sourceRowAt(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= rowCount())
        return -1;
    return mapToSource(index(proxyRow, 0)).row();
}

// Compares key by key and stops at the first difference. With numbers on both sides 9 comes before
// 10, where text order would put "10" first. A descending key reverses its whole comparison, so
// empty cells, first when ascending, then come after the numbers. Rows equal in every key keep
// their source order, which no direction reverses.
bool MapGridProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QAbstractItemModel *m = sourceModel();
    for (const Key &k : m_keys) {
        const int c = columnOf(k.column);
        if (c < 0)
            continue;
        const QVariant a = m->index(left.row(), c).data(Qt::EditRole);
        const QVariant b = m->index(right.row(), c).data(Qt::EditRole);
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        int cmp = 0;
        if (okA && okB)
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        else if (okA != okB)
            cmp = okA ? 1 : -1; // an empty cell sorts below every number
        else
            cmp = a.toString().compare(b.toString());
        if (cmp != 0)
            return k.descending ? cmp > 0 : cmp < 0;
    }
    return left.row() < right.row();
}

QString formatKm(const QVariant &value, int decimals)
{
    // A missing distance stays blank instead of reading "0.00Km"; 1.234 with two decimals gives
    // "1.23Km".
    if (value.isNull() || value.toString().isEmpty())
        return {};
    return QString::number(value.toDouble(), 'f', decimals) + QStringLiteral("Km");
}

QString formatThousands(const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    // The English locale is fixed so that 1234567 shows as "1,234,567" whatever the system's
    // settings are.
    return QLocale(QLocale::English).toString(value.toLongLong());
}

} // namespace kv::dispatch
