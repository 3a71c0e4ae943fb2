/*
 * Searches the bytes of a PDF directly for page and image objects, without following its
 * cross-reference table or page tree, so their dictionaries must stand uncompressed in the file.
 * readPdf makes two passes, one for page sizes and one for pictures. For each image it cuts out
 * the stream with streamLength's help, inflates it if needed and builds a QImage according to bit
 * depth and colour. qrCodesOf then hands those pictures to ZXing one by one.
 */
#include "pdfimages.h"

#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

#include <ZXing/ReadBarcode.h>

namespace kv::test {

namespace {

// Takes the first match in the dictionary and needs white space before the number: "/Width 120"
// gives 120. A missing key gives -1, which readPdf's size and bit-depth checks turn away.
int intKey(const QByteArray &dict, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The /Length of a stream's dictionary: a number, or "n g R" naming the object that holds it; -1 if neither.
qsizetype streamLength(const QByteArray &pdf, const QByteArray &dict)
{
    static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)(?!\\s+\\d+\\s+R)"));
    static const QRegularExpression indirect(QStringLiteral("/Length\\s+(\\d+)\\s+(\\d+)\\s+R"));
    const QString d = QString::fromLatin1(dict);
    // The indirect form is tried first because its leading number names an object and is not a
    // length: "/Length 12 0 R" leads to the object headed "12 0 obj", whose content is the length.
    if (const auto m = indirect.match(d); m.hasMatch()) {
        const QByteArray head = m.captured(1).toLatin1() + ' ' + m.captured(2).toLatin1() + " obj";
        qsizetype at = 0;
        while ((at = pdf.indexOf(head, at)) >= 0) {
            // The object's number stands alone at the start of a line.
            if (at == 0 || pdf.at(at - 1) == '\n' || pdf.at(at - 1) == '\r') {
                static const QRegularExpression value(QStringLiteral("^\\s*(\\d+)\\s+endobj"));
                const auto v = value.match(QString::fromLatin1(pdf.mid(at + head.size(), 64)));
                return v.hasMatch() ? v.captured(1).toLongLong() : -1;
            }
            at += head.size();
        }
        return -1;
    }
    if (const auto m = direct.match(d); m.hasMatch())
        return m.captured(1).toLongLong();
    return -1;
}

QByteArray inflate(const QByteArray &zlib, int expected)
{
    // qUncompress expects the uncompressed size as four big-endian bytes ahead of the zlib data:
    // 30000 is written as 00 00 75 30.
    QByteArray withSize(4, '\0');
    qToBigEndian<quint32>(quint32(std::max(expected, 1)), withSize.data());
    return qUncompress(withSize + zlib);
}

} // namespace

PdfContents readPdf(const QByteArray &pdf)
{
    PdfContents out;
    // Latin-1 maps each byte to one character, so binary data survives the conversion and
    // positions in the text equal positions in the file.
    const QString text = QString::fromLatin1(pdf);
    // The end of the pattern keeps out "/Type /Pages", the nodes of the page tree, which would
    // otherwise be counted as pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    // Each page object holds its own media box.
    qsizetype from = 0;
    for (auto m = page.match(text, from); m.hasMatch(); m = page.match(text, from)) {
        const qsizetype start = text.lastIndexOf(QStringLiteral("<<"), m.capturedStart());
        const qsizetype end = text.indexOf(QStringLiteral("endobj"), m.capturedEnd());
        const QString obj = text.mid(start, end - start);
        const auto b = box.match(obj);
        // The box gives two corners, so the size is their difference: [0 0 595 842] is 595 by 842.
        // A page without a box of its own still adds an invalid size, which keeps the list's
        // length equal to the page count.
        if (b.hasMatch())
            out.pageSizes << QSizeF(b.captured(3).toDouble() - b.captured(1).toDouble(),
                                    b.captured(4).toDouble() - b.captured(2).toDouble());
        else
            out.pageSizes << QSizeF();
        from = m.capturedEnd();
    }
    // Image objects: their dictionary, then the stream.
    qsizetype at = 0;
    while ((at = pdf.indexOf("/Subtype /Image", at)) >= 0) {
        const qsizetype dictStart = pdf.lastIndexOf("obj", at);
        const qsizetype streamAt = pdf.indexOf("stream", at);
        if (dictStart < 0 || streamAt < 0)
            break;
        const QByteArray dict = pdf.mid(dictStart, streamAt - dictStart);
        // Steps over the six letters of "stream" and the line end after it, CR LF or LF, which are
        // not part of the data.
        qsizetype dataStart = streamAt + 6;
        if (pdf.at(dataStart) == '\r')
            ++dataStart;
        if (pdf.at(dataStart) == '\n')
            ++dataStart;
        const qsizetype endStream = pdf.indexOf("endstream", dataStart);
        if (endStream < 0)
            break;
        // The stream's own length, direct or in an object of its own. Without one, the stream runs to
        // "endstream" less one line end; compressed data may itself end in a CR or LF byte, so the length
        // is read wherever the file gives it.
        const qsizetype length = streamLength(pdf, dict);
        qsizetype dataEnd = endStream;
        // A length that would run past "endstream" is not used. With data from 100, "endstream" at
        // 151 and a length of 50, the data ends at 150 and the line end stays out.
        if (length >= 0 && dataStart + length <= endStream) {
            dataEnd = dataStart + length;
        } else if (dataEnd > dataStart && pdf.at(dataEnd - 1) == '\n') {
            --dataEnd;
            if (dataEnd > dataStart && pdf.at(dataEnd - 1) == '\r')
                --dataEnd;
        } else if (dataEnd > dataStart && pdf.at(dataEnd - 1) == '\r') {
            --dataEnd;
        }
        QByteArray data = pdf.mid(dataStart, dataEnd - dataStart);
        const int w = intKey(dict, "Width");
        const int h = intKey(dict, "Height");
        const int bits = intKey(dict, "BitsPerComponent");
        const bool rgb = dict.contains("/DeviceRGB");
        // Moves on before the checks below, since a continue that left the position unchanged
        // would find the same image again for ever.
        at = endStream;
        if (w <= 0 || h <= 0)
            continue;
        // The size passed is that of 8-bit RGB, the largest layout read below; grey and 1-bit data
        // come out shorter, and the size checks use what was really unpacked.
        if (dict.contains("/FlateDecode"))
            data = inflate(data, w * h * 3);
        QImage img;
        if (bits == 1) {
            // Rows are padded to whole bytes, so a width of 21 takes 3 bytes. The leftmost pixel
            // is the highest bit: x = 10 lies in byte 1, shifted down by 5.
            const int stride = (w + 7) / 8;
            if (data.size() < stride * h)
                continue;
            img = QImage(w, h, QImage::Format_Grayscale8);
            const bool mask = dict.contains("/ImageMask true");
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool bit = (uchar(data.at(y * stride + x / 8)) >> (7 - x % 8)) & 1;
                    // A bit of an image mask paints (black) where it is 0; a grey bit is white where it is 1.
                    img.setPixel(x, y,
                                 mask ? (bit ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                                      : (bit ? qRgb(255, 255, 255) : qRgb(0, 0, 0)));
                }
        } else if (bits == 8 && rgb && data.size() >= w * h * 3) {
            // The QImage only borrows the buffer, which dies with this pass of the loop, so copy()
            // is needed. The row length is given because these rows are packed, while QImage would
            // otherwise expect them aligned to 4 bytes.
            img = QImage(reinterpret_cast<const uchar *>(data.constData()), w, h, w * 3, QImage::Format_RGB888).copy();
        } else if (bits == 8 && data.size() >= w * h) {
            img = QImage(reinterpret_cast<const uchar *>(data.constData()), w, h, w, QImage::Format_Grayscale8).copy();
        }
        if (!img.isNull())
            out.images << img;
    }
    return out;
}

QStringList qrCodesOf(const PdfContents &pdf)
{
    QStringList codes;
    for (const QImage &img : pdf.images) {
        // Adds 20 white pixels on each side, the quiet zone a QR reader needs around the code.
        QImage framed(img.width() + 40, img.height() + 40, QImage::Format_Grayscale8);
        framed.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // pixels are read.
        QPainter(&framed).drawImage(20, 20, img);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        // QImage pads its rows to 4 bytes, so the row length goes along: a 141-pixel row occupies
        // 144 bytes.
        const ZXing::Result r =
            ZXing::ReadBarcode(ZXing::ImageView(framed.constBits(), framed.width(), framed.height(),
                                                ZXing::ImageFormat::Lum, int(framed.bytesPerLine())),
                               hints);
        codes << (r.isValid() ? QString::fromStdWString(r.text()) : QString());
    }
    return codes;
}

} // namespace kv::test
