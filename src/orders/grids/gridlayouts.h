#pragma once
// Column layouts of the board's grids in the settings file: per column position i, "Name_" + i holds the
// component name of the column standing there and "Width_" + i its width. The delivery grids also take
// the column choice of section "ORD_COLUMN" (a caption with the value "0" hides every column with that
// caption) and keep their check column out of the file, first and 25 wide. A missing or garbled key gives
// the position's default; a name that matches no column leaves its position as it is.

#include "foundation/system/inifile.h"

#include <QSet>
#include <QString>

#include <array>

// Default widths by column position, for a missing or garbled "Width_" key.
extern const std::array<int, 41> gi_GridDefWidth;

namespace kv::orders {

// A grid's columns by position (0 = leftmost, hidden columns included).
class GridColumns
{
public:
    virtual ~GridColumns() = default;
    virtual int count() const = 0;
    virtual QString nameAt(int pos) const = 0;
    virtual QString captionAt(int pos) const = 0;
    virtual bool systemAt(int pos) const = 0; // internal column, never shown
    virtual int widthAt(int pos) const = 0;
    virtual void move(int from, int to) = 0;
    virtual void setWidth(int pos, int width) = 0;
    virtual void setHidden(int pos, bool hidden) = 0;
    // Position of the first column with the name, -1 when none.
    int positionOf(const QString &name) const;
};

// Writes the positions' names and widths into the section. The column named excluded is skipped: nothing
// is written for its position.
void saveGridLayout(IniFile &ini, const QString &section, const GridColumns &cols, const QString &excluded = {});

// Order and widths from the section: for each position i in increasing order, the column named
// "Name_" + i moves to i and takes "Width_" + i. Empty names, the excluded name and names matching no
// column skip their position.
void placeGridColumns(const IniFile &ini, const QString &section, GridColumns &cols, const QString &excluded = {});

// A store, same-day or hub grid: order and widths from the section.
void loadGridLayout(const IniFile &ini, const QString &section, GridColumns &cols);

// A delivery grid: order and widths from the section, visibility from "ORD_COLUMN" and the system flags
// (hiddenToo names a further column to hide, such as the POS type for users other than agents), the
// check column (excluded) first, 25 wide, shown when checkShown.
void loadDeliveryGridLayout(const IniFile &ini, const QString &section, GridColumns &cols, const QString &excluded,
                            bool checkShown, const QString &hiddenToo = {});

// Captions the column choice ("ORD_COLUMN", value "0") hides.
QSet<QString> hiddenColumnCaptions(const IniFile &ini);

// The width for a position: the key's whole number, else the default of the position (for positions
// beyond the table, the column's current width).
int layoutWidth(const IniFile &ini, const QString &section, int pos, int currentWidth);

} // namespace kv::orders
