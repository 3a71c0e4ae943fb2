#include "orders/grids/gridlayouts.h"

#include <QSet>

const std::array<int, 41> gi_GridDefWidth = {54, 57, 100, 66, 64, 64, 94, 78, 89, 81, 123, 62,  156, 62,
                                             77, 87, 84,  77, 79, 84, 82, 87, 96, 91, 85,  106, 118, 113,
                                             96, 84, 113, 69, 64, 89, 64, 64, 90, 70, 64,  110, 90};

namespace kv::orders {

namespace {

QString nameKey(int pos)
{
    return QStringLiteral("Name_") + QString::number(pos);
}

QString widthKey(int pos)
{
    return QStringLiteral("Width_") + QString::number(pos);
}

} // namespace

QSet<QString> hiddenColumnCaptions(const IniFile &ini)
{
    QSet<QString> out;
    for (const QString &line : ini.ReadSectionValues(QStringLiteral("ORD_COLUMN"))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.mid(eq + 1) == QLatin1String("0"))
            out.insert(line.left(eq));
    }
    return out;
}

void placeGridColumns(const IniFile &ini, const QString &section, GridColumns &cols, const QString &excluded)
{
    const int n = cols.count();
    // Positions are visited in increasing order: with a complete saved layout every column ends where it
    // was saved.
    for (int i = 0; i < n; ++i) {
        const QString name = ini.ReadString(section, nameKey(i), QString());
        if (name.isEmpty() || name == excluded)
            continue;
        const int from = cols.positionOf(name);
        if (from < 0)
            continue;
        if (from != i)
            cols.move(from, i);
        cols.setWidth(i, layoutWidth(ini, section, i, cols.widthAt(i)));
    }
}

int GridColumns::positionOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (nameAt(i) == name)
            return i;
    return -1;
}

int layoutWidth(const IniFile &ini, const QString &section, int pos, int currentWidth)
{
    bool ok = false;
    const int w = ini.ReadString(section, widthKey(pos), QString()).trimmed().toInt(&ok);
    // A width that is not a positive whole number would lose the column from sight.
    if (ok && w > 0)
        return w;
    return pos >= 0 && pos < int(gi_GridDefWidth.size()) ? gi_GridDefWidth[size_t(pos)] : currentWidth;
}

void saveGridLayout(IniFile &ini, const QString &section, const GridColumns &cols, const QString &excluded)
{
    for (int i = 0; i < cols.count(); ++i) {
        const QString name = cols.nameAt(i);
        if (!excluded.isEmpty() && name == excluded)
            continue;
        // Every write rewrites the file: only what differs is written.
        const auto put = [&](const QString &key, const QString &value) {
            if (!ini.ValueExists(section, key) || ini.ReadString(section, key, QString()) != value)
                ini.WriteString(section, key, value);
        };
        const bool sameColumn = ini.ReadString(section, nameKey(i), QString()) == name;
        put(nameKey(i), name);
        // A hidden column has no width on screen: its saved width stays while it keeps its position,
        // else the position's default is written.
        const int w = cols.widthAt(i);
        if (w > 0)
            put(widthKey(i), QString::number(w));
        else if (!sameColumn || !ini.ValueExists(section, widthKey(i)))
            put(widthKey(i), QString::number(i < int(gi_GridDefWidth.size()) ? gi_GridDefWidth[size_t(i)] : 100));
    }
}

void loadGridLayout(const IniFile &ini, const QString &section, GridColumns &cols)
{
    placeGridColumns(ini, section, cols, QString());
}

void loadDeliveryGridLayout(const IniFile &ini, const QString &section, GridColumns &cols, const QString &excluded,
                            bool checkShown, const QString &hiddenToo)
{
    placeGridColumns(ini, section, cols, excluded);
    // Visibility goes by column, not by saved position, so a layout that names the check column elsewhere
    // cannot leave another column with the wrong visibility.
    const QSet<QString> hidden = hiddenColumnCaptions(ini);
    for (int i = 0; i < cols.count(); ++i) {
        const QString name = cols.nameAt(i);
        if (name == excluded)
            continue;
        cols.setHidden(i, cols.systemAt(i) || hidden.contains(cols.captionAt(i)) ||
                              (!hiddenToo.isEmpty() && name == hiddenToo));
    }
    const int chk = cols.positionOf(excluded);
    if (chk >= 0) {
        if (chk != 0)
            cols.move(chk, 0);
        cols.setWidth(0, 25);
        cols.setHidden(0, !checkShown);
    }
}

} // namespace kv::orders
