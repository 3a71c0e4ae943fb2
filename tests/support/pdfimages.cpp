#include "pdfimages.h"

#include <QRegularExpression>
#include <QtEndian>

namespace kv::test {

namespace {

int intKey(const QByteArray &dict, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray inflate(const QByteArray &zlib, int expected)
{
    QByteArray withSize(4, '\0');
    qToBigEndian<quint32>(quint32(std::max(expected, 1)), withSize.data());
    return qUncompress(withSize + zlib);
}

} // namespace

PdfContents readPdf(const QByteArray &pdf)
{
    PdfContents out;
    const QString text = QString::fromLatin1(pdf);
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
        qsizetype dataStart = streamAt + 6;
        if (pdf.at(dataStart) == '\r')
            ++dataStart;
        if (pdf.at(dataStart) == '\n')
            ++dataStart;
        // The length may be an indirect object: the stream runs to "endstream", less its line end.
        const qsizetype endStream = pdf.indexOf("endstream", dataStart);
        if (endStream < 0)
            break;
        qsizetype dataEnd = endStream;
        if (dataEnd > dataStart && pdf.at(dataEnd - 1) == '\n')
            --dataEnd;
        if (dataEnd > dataStart && pdf.at(dataEnd - 1) == '\r')
            --dataEnd;
        QByteArray data = pdf.mid(dataStart, dataEnd - dataStart);
        const int w = intKey(dict, "Width");
        const int h = intKey(dict, "Height");
        const int bits = intKey(dict, "BitsPerComponent");
        const bool rgb = dict.contains("/DeviceRGB");
        at = endStream;
        if (w <= 0 || h <= 0)
            continue;
        if (dict.contains("/FlateDecode"))
            data = inflate(data, w * h * 3);
        QImage img;
        if (bits == 1) {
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
            img = QImage(reinterpret_cast<const uchar *>(data.constData()), w, h, w * 3, QImage::Format_RGB888).copy();
        } else if (bits == 8 && data.size() >= w * h) {
            img = QImage(reinterpret_cast<const uchar *>(data.constData()), w, h, w, QImage::Format_Grayscale8).copy();
        }
        if (!img.isNull())
            out.images << img;
    }
    return out;
}

} // namespace kv::test
