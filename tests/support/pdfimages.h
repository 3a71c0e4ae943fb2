#pragma once
// Reads back what a test printed into a PDF file: the page count, each page's size in points and the
// pictures the pages draw (image objects of 8-bit grey, 8-bit RGB or 1-bit, plain or Flate-compressed),
// so a test can decode a printed code without a PDF renderer.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>

namespace kv::test {

struct PdfContents
{
    QList<QSizeF> pageSizes; // points, in page order
    QList<QImage> images;    // in the order the file holds them
};

PdfContents readPdf(const QByteArray &pdf);

// The text of the QR code in each picture, in the file's order; an empty string for a picture that holds
// none a reader can decode. Each picture is read as printed, inside a white border.
QStringList qrCodesOf(const PdfContents &pdf);

} // namespace kv::test
