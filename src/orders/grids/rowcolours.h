#pragma once
// Row colours of the board's order grids. A grid's model answers the background, foreground and font
// roles from these rules, so that every cell of a row shares one look and the view keeps its own
// selection look. The status colours are the colours of the board's legend labels (settings section
// "Status", keys "CB_" + status code); the personal colours come from USER_SET. Colour texts are read
// and written in the settings file's own form ("clRed", "$00BBGGRR") by the foundation's conversion.

#include "foundation/records/records_order.h"
#include "foundation/records/rowmodel.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kv::orders {

struct RowPalette
{
    QHash<int, QColor> status; // by the code of its "CB_" key: 1001, 2001, ..., 6000, 7000, 8000
    QColor normalB{Qt::white}, normalF{Qt::black}, noChkB{Qt::blue}, noChkF{Qt::yellow};
    QColor noAddrB{0xFF, 0x80, 0x00}, cardCancelF{Qt::red};

    // The colour of a "CB_" key's status; invalid when the palette has none.
    QColor of(int code) const { return status.value(code); }
    void setStatus(const QString &key, const QColor &colour); // key "CB_1001" or a label's status code
    // Takes the six personal colours of USER_SET.
    void takePersonalColours();
};

// The status keys of the palette with their legend labels on the delivery tabs (empty for the same-day
// groups) and on the same-day tabs.
struct PaletteKey
{
    const char *key;     // "CB_1001"
    int code;            // 1001
    const char *label;   // "CLB_ORD_CNT"
    const char *sameDay; // "edSameDayReg": the same key's label on the same-day tabs
};
const QList<PaletteKey> &paletteKeys();

// Reads the status colours of section "Status" of the settings file; defaultText gives a key's default
// colour text. Without the file every key is the window colour.
RowPalette readStatusPalette(const QString &fileName, const std::function<QString(const QString &)> &defaultText);
// Stores one status colour under its key in the settings file's own text form; false when the file
// does not exist or the key is not a status key.
bool writeStatusColour(const QString &fileName, const QString &key, const QColor &colour);

using kv::RowLook;

// The live delivery grid: status colour; a received order of path "1016" without an expected arrival
// time is unanswered after 10 seconds; a delivery placed with low accuracy; card cancellations in their
// own text colour, cash orders bold. shownPath is the path as the grid shows it.
RowLook liveRowLook(const TA1ORDER &o, const QString &shownPath, const RowPalette &p, qint64 nowMs);
// The completed delivery grid (no unanswered mark, status colour only for 4001, 4002 and 4003).
RowLook compRowLook(const TA1ORDER &o, const RowPalette &p);
// The store-order grid, by its status, charge history and payment text.
RowLook takeoutRowLook(const QString &status, const QString &chargeHistory, const QString &payText,
                       const RowPalette &p);
// The live same-day grid, by its status text and its error cell.
RowLook sameDayRowLook(const QString &status, const QString &error, const RowPalette &p);
// The hub grid: purple text for a row whose key did not match, white text on a selected cell.
RowLook hubRowLook(const QString &error, bool selected);

using kv::rowLookData;

// Whether a received order is unanswered: path "1016", no expected arrival time, and more than 10 whole
// seconds since its receipt time (an order without a readable receipt time never is).
bool isUnanswered(const QString &status, const QString &shownPath, const QString &arrTime, qint64 ordDate,
                  qint64 nowMs);

} // namespace kv::orders
