#pragma once
// The QR code of a label: the order number encoded with the chosen text encoding and quiet zone, one
// pixel per module (the quiet zone included), to be scaled by whole printer dots.

#include <QImage>
#include <QString>
#include <QStringList>

namespace kv::label {

// The encodings of the QR settings, in the order of their list.
enum class QrEncoding
{
    Auto,
    Numeric,
    Alphanumeric,
    Latin1,
    Utf8,
    Utf8WithBom,
};

// The items of the encoding list ("Auto", "Numeric", ...), position = QrEncoding.
const QStringList &qrEncodingItems();

struct QrSettings
{
    int encoding = 0;                        // cmbEncoding's position
    QString quietZone = QStringLiteral("4"); // edtQuietZone's text
};

// The quiet zone in modules: the edit's text as a number, 4 when it is not one (or negative).
int quietZoneModules(const QString &text);

// The code as a black-on-white image, one pixel per module; a null image with error set when the text
// cannot be encoded.
QImage qrImage(const QString &text, const QrSettings &settings, QString *error = nullptr);

// The whole dots per module that fit a code of `modules` modules into `dots` dots (at least 1).
int dotsPerModule(int modules, int dots);

} // namespace kv::label
