/*
 * Encodes a text as a QR code and returns it as a two-colour image with one pixel per module.
 * qrImage first checks that the text fits the chosen encoding, then lets ZXing build the bare
 * modules and adds the quiet zone around them itself. Failures come back as a null image with the
 * reason in error. Scaling is left to the drawing side, which uses dotsPerModule to stay on whole
 * dots.
 */
#include "devices/label/labelqr.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <exception>

namespace kv::label {

namespace {

bool isNumeric(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The 45 characters of the QR alphanumeric mode; small letters are not among them, so "ab1" is
// refused.
bool isAlphanumeric(const QString &text)
{
    static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:");
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return allowed.contains(c); });
}

} // namespace

const QStringList &qrEncodingItems()
{
    static const QStringList items = {
        QStringLiteral("Auto"),       QStringLiteral("Numeric"),           QStringLiteral("Alphanumeric"),
        QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8 without BOM"), QStringLiteral("UTF-8 with BOM")};
    return items;
}

int quietZoneModules(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // "2" gives 2, "0" gives no quiet zone, "100" is held to 64, and "-1" or "x" falls back to 4.
    return ok && n >= 0 ? std::min(n, 64) : 4;
}

int dotsPerModule(int modules, int dots)
{
    if (modules <= 0)
        return 1;
    // Rounds down so that the code stays inside its space: 279 dots for 29 modules give 9. With
    // fewer dots than modules the result is still 1, and the code is then larger than the space.
    return std::max(1, dots / modules);
}

QImage qrImage(const QString &text, const QrSettings &settings, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (text.isEmpty())
        return fail(QStringLiteral("no text to encode"));
    ZXing::CharacterSet charset = ZXing::CharacterSet::Unknown;
    std::wstring contents = text.toStdWString();
    switch (static_cast<QrEncoding>(settings.encoding)) {
    case QrEncoding::Numeric:
        // The writer picks the numeric mode for digits by itself; other text cannot be numeric.
        if (!isNumeric(text))
            return fail(QStringLiteral("not numeric: ") + text);
        break;
    case QrEncoding::Alphanumeric:
        if (!isAlphanumeric(text))
            return fail(QStringLiteral("not alphanumeric: ") + text);
        break;
    case QrEncoding::Latin1:
        charset = ZXing::CharacterSet::ISO8859_1;
        break;
    case QrEncoding::Utf8:
        charset = ZXing::CharacterSet::UTF8;
        break;
    case QrEncoding::Utf8WithBom:
        charset = ZXing::CharacterSet::UTF8;
        // The byte order mark goes in as the first character of the text, so it is encoded along
        // with it.
        contents.insert(contents.begin(), wchar_t(0xFEFF));
        break;
    case QrEncoding::Auto:
    // A position outside the list is treated as Auto, which leaves the character set to the
    // writer.
    default:
        break;
    }
    ZXing::BitMatrix modules;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        // The quiet zone is added below, so a margin from the writer would be counted twice.
        // Asking for size 0 x 0 then yields one cell per module.
        writer.setMargin(0);
        if (charset != ZXing::CharacterSet::Unknown)
            writer.setEncoding(charset);
        modules = writer.encode(contents, 0, 0);
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    const int quiet = quietZoneModules(settings.quietZone);
    // The smallest code has 21 modules, which with a quiet zone of 4 makes 21 + 2 * 4 = 29 pixels
    // a side.
    const int w = modules.width() + 2 * quiet;
    const int h = modules.height() + 2 * quiet;
    QImage img(w, h, QImage::Format_Mono);
    // Index 0 black, 1 white: a printer receives the code as a plain two-colour bitmap, never a lossy one.
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    img.fill(1);
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            if (modules.get(x, y))
                img.setPixel(x + quiet, y + quiet, 0);
    return img;
}

} // namespace kv::label
