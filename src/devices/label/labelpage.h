#pragma once
// The same-day label's page: 152 x 104 mm landscape with 2 mm margins, ten objects at their places in
// millimetres from the printable corner, the QR code scaled by whole dots. Drawn the same way on a
// printer, a PDF file and an image (the tests compare images).

#include "devices/label/labeldata.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;
class QPrinter;

namespace kv::label {

inline constexpr double kPageWidthMm = 152.0;
inline constexpr double kPageHeightMm = 104.0;
inline constexpr double kMarginMm = 2.0;
// The label printer's resolution (dots per millimetre at 203 dpi), used for images of the page.
inline constexpr int kLabelDpi = 203;

enum class LabelFont
{
    Plain,  // the label's plain face
    Strong, // the captions' and hubs' face
};

struct LabelObject
{
    const char *name;
    QRectF mm; // left, top, width, height from the printable corner
    LabelFont font;
};

// The ten objects in drawing order; "frpOrdNo" is the QR picture.
const std::array<LabelObject, 10> &labelObjects();
// The object's text in a label (empty for the picture).
const LabelText *labelTextOf(const SameDayLabel &label, const QString &objectName);

// The page layout of the label.
QPageLayout labelPageLayout();
// Font families of the faces (installed with the program's fonts).
QString labelFontFamily(LabelFont font);

// Draws one label: dotsPerMm of the device, origin the printable corner in device units.
void drawLabel(QPainter &painter, const SameDayLabel &label, const QImage &qr, double dotsPerMm,
               const QPointF &origin = {});

// The whole page as an image at dpi (white, unhinted and unaliased text, so images of one label agree).
QImage renderLabelImage(const SameDayLabel &label, const QImage &qr, int dpi = kLabelDpi);

// Prints the labels, one page each, on printer (its page layout is set here). False with error set
// when the printer cannot be started.
bool printLabelPages(QPrinter &printer, const QList<QPair<SameDayLabel, QImage>> &labels, QString *error);

} // namespace kv::label
