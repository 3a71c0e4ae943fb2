// The same-day label: its texts from the reply (hub legs, long addresses, goods, refusals), the service's
// choices (no printer, refused and empty replies, one job for several orders), the printed page (size,
// one page per label, the images of the page against golden images) and the QR code read back.

#include "board_seed.h"
#include "checkedfakes.h"
#include "devices/label/labeldata.h"
#include "devices/label/labelpage.h"
#include "devices/label/labelqr.h"
#include "devices/label/labelservice.h"
#include "foundation/system/messages.h"
#include "pdfimages.h"
#include "procs_label.h"
#include "testdata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/ReadBarcode.h>

using namespace kv::label;

namespace {

// Separates the columns of the reply rows built here, and is passed to the reading so that it
// splits on the same character.
const QString kSep = QStringLiteral("\u2502");

QString textRow(const QStringList &values)
{
    // The separator follows the last value as well, so a and b give two values and two separators.
    // Empty values keep their place, which matters because columns are found by position.
    QString s;
    for (const QString &v : values)
        s += v + kSep;
    return s;
}

// The order row: name, phone, time, -, -, memo, address parts 6 to 8, hub codes, goods.
QStringList orderRow(const QString &hub2, const QStringList &dest, const QString &goods)
{
    // The first hub code is fixed at H1, so passing H1 as hub2 makes the equal-hub case. value()
    // gives an empty string for an address part that is not in the list.
    return {QStringLiteral("김고객"),
            QStringLiteral("01012345678"),
            QStringLiteral("2026-12-12 10:30:00"),
            QString(),
            QString(),
            QStringLiteral("문 앞에 두세요"),
            dest.value(0),
            dest.value(1),
            dest.value(2),
            QStringLiteral("H1"),
            hub2,
            goods};
}

// A party of the route: kind, name, -, -, phone, address, detail, leg.
QStringList party(int kind, const QString &name, const QString &leg)
{
    // The kind also goes into the street number and the floor, so the addresses of two parties on
    // one label differ.
    return {QString::number(kind),
            name,
            QString(),
            QString(),
            QStringLiteral("0212345678"),
            QStringLiteral("서울 강남구 테헤란로 %1").arg(kind),
            QStringLiteral("%1층").arg(kind),
            leg};
}

QString page(const QString &code, const QStringList &order, const QList<QStringList> &parties, const QString &msg = {})
{
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}};
    // With no order the OUT_ROW1 key is left out entirely, which is how the "no order row" reply
    // is made. OUT_ROW2 is always present, as an empty array when there are no parties.
    if (!order.isEmpty())
        o.insert(QStringLiteral("OUT_ROW1"), QJsonArray{textRow(order)});
    QJsonArray rows;
    for (const QStringList &p : parties)
        rows.append(textRow(p));
    o.insert(QStringLiteral("OUT_ROW2"), rows);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString goodPage(const QString &ordNo = {})
{
    Q_UNUSED(ordNo);
    // The reply does not carry the order number. The number on the label comes from the request,
    // so the same page serves several orders and their codes still differ.
    return page(QStringLiteral("1"),
                orderRow(QStringLiteral("H2"), {QStringLiteral("서울 강남구"), QString(), QStringLiteral("역삼동 1")},
                         QStringLiteral("서류")),
                {party(1, QStringLiteral("데모가맹점"), QString()),
                 party(2, QStringLiteral("제1허브"), QStringLiteral("1")),
                 party(3, QStringLiteral("제2허브"), QStringLiteral("2")),
                 party(4, QStringLiteral("지선허브"), QStringLiteral("3"))});
}

struct FakeLabelServices : LabelServices
{
    // A queue with one entry per request, each entry being the list of pages of that reply. An
    // empty entry is a reply without pages.
    QList<QStringList> replies;
    QStringList requests, lines, boxes;
    QString pdfFolder;
    bool printerInstalled = true;
    QrSettings qr;
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        // Proc, call type, parameters, page count and timeout are joined by spaces, so a test
        // compares a whole request as one string.
        requests << proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + params + QLatin1Char(' ') + pageCount +
                        QLatin1Char(' ') + QString::number(timeoutMs);
        // takeFirst() may not be called on an empty list. Requests beyond the prepared replies
        // therefore get no pages.
        return kv::test::fakePages(replies.isEmpty() ? QStringList() : replies.takeFirst());
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { lines << line; }
    QString userId() override { return QStringLiteral("tester"); }
    QrSettings qrSettings() override { return qr; }
    std::unique_ptr<QPrinter> labelPrinter(const QString &firstOrdNo) override
    {
        // The printer writes a PDF into the test's folder, where the test can open the result. A
        // null pointer stands for a PC without a label printer.
        return printerInstalled ? pdfLabelPrinter(pdfFolder, firstOrdNo) : nullptr;
    }
    // Gives bare file names, so a caller has to join them to the folder before opening one.
    QStringList pdfs() const { return QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
};

QString decode(const QImage &image)
{
    // One byte per pixel is what the Lum format expects. The view below does not copy the pixels,
    // so this image must live until the reading is done.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    // The row stride is passed explicitly because QImage pads its scan lines to a multiple of four
    // bytes; without it, an image whose width is not such a multiple would be read skewed.
    const ZXing::Result r = ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine())),
                                               hints);
    // An unreadable code gives an empty string, which then fails the comparison with the order
    // number.
    if (!r.isValid())
        return QString();
    QString s = QString::fromStdWString(r.text());
    // The encoding with a byte order mark can bring U+FEFF into the decoded text. Removing it lets
    // all encodings be compared with the plain order number.
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

} // namespace

class TstLabel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test function, so the shared text is set for
    // all of them.
    void initTestCase() { LAN_FAIL = QStringLiteral("실패"); }

    void labelTexts_data()
    {
        QTest::addColumn<QString>("hub2");
        QTest::addColumn<QString>("secondLeg");
        QTest::addColumn<QString>("branchLeg");
        QTest::addColumn<QStringList>("dest");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("solHub");
        QTest::addColumn<QString>("logiCenter");
        QTest::addColumn<bool>("secondInfo");
        QTest::addColumn<QString>("locHub");
        QTest::addColumn<bool>("branchInfo");
        QTest::addColumn<int>("destPoints");

        const QStringList shortDest = {QStringLiteral("서울 강남구"), QString(), QStringLiteral("역삼동 1")};
        // 20 + 1 + 15 characters: 36.
        const QStringList dest36 = {QStringLiteral("서울특별시 강남구 테헤란로 123길"), QString(),
                                    QStringLiteral("데모빌딩 10층 1001호 앞")};
        // The same address without the last space, one character shorter. The pair sits on both
        // sides of the limit: 36 characters are set in 11 points, 35 in 12.
        const QStringList dest35 = {QStringLiteral("서울특별시 강남구 테헤란로 123길"), QString(),
                                    QStringLiteral("데모빌딩 10층 1001호앞")};
        // Both hub codes are H1, so the two trunk legs share one heading that carries the first
        // leg's number. The second hub's heading and details stay empty although its party row has
        // leg 2.
        QTest::newRow("equal hubs") << "H1"
                                    << "2"
                                    << "3" << shortDest << "서류"
                                    << "[1차간선 - 2차간선] : 1"
                                    << "" << false << "[지선] : 3" << true << 12;
        QTest::newRow("two trunk legs") << "H2"
                                        << "2"
                                        << "3" << shortDest << "서류"
                                        << "[1차간선] : 1"
                                        << "[2차간선] : 2" << true << "[지선] : 3" << true << 12;
        // Without a leg number the heading remains but loses its " : 2" part, and the hub's
        // details are left blank.
        QTest::newRow("second leg missing") << "H2"
                                            << ""
                                            << "3" << shortDest << "서류"
                                            << "[1차간선] : 1"
                                            << "[2차간선]" << false << "[지선] : 3" << true << 12;
        // A branch leg of "0" counts as no leg, with the same result as the empty leg in the rows
        // below.
        QTest::newRow("no branch leg") << "H2"
                                       << "2"
                                       << "0" << shortDest << "서류"
                                       << "[1차간선] : 1"
                                       << "[2차간선] : 2" << true << "[지선]" << false << 12;
        QTest::newRow("36 characters") << "H1"
                                       << ""
                                       << "" << dest36 << ""
                                       << "[1차간선 - 2차간선] : 1"
                                       << "" << false << "[지선]" << false << 11;
        QTest::newRow("35 characters") << "H1"
                                       << ""
                                       << "" << dest35 << "서류"
                                       << "[1차간선 - 2차간선] : 1"
                                       << "" << false << "[지선]" << false << 12;
    }

    void labelTexts()
    {
        QFETCH(QString, hub2);
        QFETCH(QString, secondLeg);
        QFETCH(QString, branchLeg);
        QFETCH(QStringList, dest);
        QFETCH(QString, goods);
        // Just the second hub code, two of the leg numbers, the address and the goods vary between
        // rows. The first hub's leg is always 1.
        const QString p =
            page(QStringLiteral("1"), orderRow(hub2, dest, goods),
                 {party(1, QStringLiteral("데모가맹점"), QString()),
                  party(2, QStringLiteral("제1허브"), QStringLiteral("1")),
                  party(3, QStringLiteral("제2허브"), secondLeg), party(4, QStringLiteral("지선허브"), branchLeg)});
        const LabelRead read = readSameDayLabel({p}, QStringLiteral("S0001"), kSep);
        QCOMPARE(read.outcome, LabelOutcome::Ok);
        const SameDayLabel &l = read.label;
        QTEST(l.solHub.text, "solHub");
        QTEST(l.logiCenter.text, "logiCenter");
        // The details are checked here for being present or blank; their exact look is left to the
        // golden image.
        QTEST(!l.logiCenterInfo.text.isEmpty(), "secondInfo");
        QTEST(l.locHub.text, "locHub");
        QTEST(!l.locHubInfo.text.isEmpty(), "branchInfo");
        QTEST(l.destInfo.points, "destPoints");
        // The goods line must be there exactly when the reply has goods. An empty value drops the
        // whole line, not just the text after its caption.
        QCOMPARE(l.ordInfo.text.contains(QStringLiteral("상품 : ")), !goods.isEmpty());
        QVERIFY(l.ordInfo.text.startsWith(QStringLiteral("주문번호 : S0001\n접수시간 : 2026-12-12 10:30:00\n")));
        // The reply has bare digits and the label groups them: 0212345678 becomes 02-1234-5678,
        // and the customer's 01012345678 becomes 010-1234-5678.
        QVERIFY(l.ordInfo.text.contains(QStringLiteral("가 맹 점 : 데모가맹점(02-1234-5678)")));
        QVERIFY(l.ordInfo.text.endsWith(QStringLiteral("메모 : 문 앞에 두세요")));
        QVERIFY(l.solHubInfo.text.startsWith(QStringLiteral("가맹점 : 제1허브\n연락처 : 02-1234-5678\n주소 : ")));
        QCOMPARE(l.dest.text, QStringLiteral("[고객-도착지]"));
        QVERIFY(l.destInfo.text.startsWith(QStringLiteral("고객명 : 김고객\n연락처 : 010-1234-5678\n주소 : ")));

        // The page of this label against its golden image.
        const QImage qr = qrImage(QStringLiteral("S0001"), QrSettings{});
        const QImage image = renderLabelImage(l, qr);
        // The row's name is also the file name: "two trunk legs" is compared with
        // labels/two_trunk_legs.png. Renaming a row means renaming its image.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString golden = kv::test::testData(QStringLiteral("labels/") + name + QStringLiteral(".png"));
        // In this mode the rendered page replaces the golden image and nothing is compared, so the
        // written images have to be looked at before they are kept.
        if (qEnvironmentVariableIsSet("KV_WRITE_GOLDEN")) {
            QVERIFY(image.save(golden));
            return;
        }
        QVERIFY2(QFile::exists(golden), "no golden image; KV_WRITE_GOLDEN=1 writes it");
        // A loaded PNG may have another pixel format than the rendered page. Both sides are
        // converted to the same one, so that only the pixels decide.
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
        if (expected != image.convertToFormat(QImage::Format_RGB32)) {
            QImage diff = image.convertToFormat(QImage::Format_RGB32);
            // Pixels are compared only when the sizes match, as reading outside the expected image
            // would be invalid. With other sizes the saved picture is simply the rendered page.
            if (diff.size() == expected.size())
                for (int y = 0; y < diff.height(); ++y)
                    for (int x = 0; x < diff.width(); ++x)
                        diff.setPixel(x, y,
                                      diff.pixel(x, y) == expected.pixel(x, y) ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
            const QString out = QDir::temp().filePath(QStringLiteral("label_diff_") + name + QStringLiteral(".png"));
            diff.save(out);
            QFAIL(qPrintable(QStringLiteral("the page differs from its golden image; differences in ") + out));
        }
    }

    void repliesThatPrintNothing_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logLine");
        // The "I:" in front is the kind of box, added by the fake. A refusal shows the server's
        // message after the order number, and the log has the code and the message.
        QTest::newRow("refused") << QStringList{page(QStringLiteral("0"), {}, {}, QStringLiteral("권한이 없습니다."))}
                                 << "I:라벨 정보를 받지 못해 라벨을 인쇄하지 못했습니다.\r\nS0001: 권한이 없습니다."
                                 << "CS01_37_V01 is Fail 0:권한이 없습니다.";
        // One refused page spoils the whole reply: the good page before it must not be printed.
        // The code 9 shows that 0 is not the only refusal.
        QTest::newRow("refused after a good page")
            << QStringList{goodPage(), page(QStringLiteral("9"), {}, {}, QStringLiteral("오류"))}
            << "I:라벨 정보를 받지 못해 라벨을 인쇄하지 못했습니다.\r\nS0001: 오류"
            << "CS01_37_V01 is Fail 9:오류";
        // The code is 1, so this is not a refusal, but there is no order to print. The box names
        // the order without a reason.
        QTest::newRow("no order row") << QStringList{page(QStringLiteral("1"), {}, {})}
                                      << "I:라벨을 인쇄하지 못했습니다.\r\nS0001"
                                      << "CS01_37_V01 ERR[NO ORDER] S0001";
        QTest::newRow("no reply") << QStringList{} << "I:라벨을 인쇄하지 못했습니다.\r\nS0001"
                                  << "CS01_37_V01 ERR[NO RESULT]";
        QTest::newRow("not a reply") << QStringList{QStringLiteral("<html>")}
                                     << "I:라벨을 인쇄하지 못했습니다.\r\nS0001"
                                     << "CS01_37_V01 Exception Err";
    }

    void repliesThatPrintNothing()
    {
        QFETCH(QStringList, pages);
        QFETCH(QString, box);
        QFETCH(QString, logLine);
        QTemporaryDir dir;
        FakeLabelServices s;
        s.pdfFolder = dir.path();
        // One queue entry holding all pages of the row, so they arrive as the reply to a single
        // request.
        s.replies = {pages};
        SameDayLabelService(s).printLabels({QStringLiteral("S0001")}, QStringLiteral("1"));
        QCOMPARE(s.requests,
                 (QStringList{QStringLiteral("CS01_37_V01 ADM3 S0001\u2502tester\u25021\u2502 10000 90000")}));
        QCOMPARE(s.boxes, QStringList{box});
        // Other lines may be logged around the expected one and it may go on after the compared
        // part, so any line with this beginning will do.
        QVERIFY2(std::any_of(s.lines.cbegin(), s.lines.cend(), [&](const QString &l) { return l.startsWith(logLine); }),
                 qPrintable(s.lines.join(QLatin1Char('\n'))));
        // Nothing is printed: no page, not even an empty file with a blank one.
        for (const QString &f : s.pdfs())
            QCOMPARE(kv::test::readPdf([&] {
                         QFile file(QDir(dir.path()).filePath(f));
                         return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                     }())
                         .pageSizes.size(),
                     0);
    }

    void noLabelPrinterRequestsNothing()
    {
        FakeLabelServices s;
        s.printerInstalled = false;
        // The printer has to be looked up before the first request: without one, the user gets a
        // single message and the server is not asked.
        SameDayLabelService(s).printLabels({QStringLiteral("S0001")}, QStringLiteral("1"));
        QCOMPARE(s.boxes, QStringList{QStringLiteral("I:라벨 프린터기가 없습니다.")});
        QVERIFY(s.requests.isEmpty());
    }

    // What the printer wrote reads back as the order: the picture in the file decodes to the number.
    // P2601000044 and P2601000054 are numbers whose compressed picture ends in a line-end byte.
    void printedCodeReadsBack_data()
    {
        QTest::addColumn<QString>("ordNo");
        for (const char *no : {"S2612120001", "P2601000034", "P2601000044", "P2601000054"})
            QTest::newRow(no) << QString::fromLatin1(no);
    }

    void printedCodeReadsBack()
    {
        QFETCH(QString, ordNo);
        QTemporaryDir dir;
        FakeLabelServices s;
        s.pdfFolder = dir.path();
        // The outer braces are the queue of replies and the inner ones the pages of the first
        // reply.
        s.replies = {{goodPage(ordNo)}};
        SameDayLabelService(s).printLabels({ordNo}, QStringLiteral("1"));
        QCOMPARE(s.pdfs().size(), 1);
        QFile f(QDir(dir.path()).filePath(s.pdfs().first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const kv::test::PdfContents pdf = kv::test::readPdf(f.readAll());
        QCOMPARE(pdf.pageSizes.size(), 1);
        // The number is decoded from the picture stored in the PDF, so this covers the printing as
        // well as the making of the code.
        QCOMPARE(kv::test::qrCodesOf(pdf), QStringList{ordNo});
    }

    void onePagePerLabelInOneJob()
    {
        QTemporaryDir dir;
        // With KV_KEEP_PDF set, the folder outlives the test and the printed file can be opened by
        // hand.
        dir.setAutoRemove(!qEnvironmentVariableIsSet("KV_KEEP_PDF"));
        FakeLabelServices s;
        s.pdfFolder = dir.path();
        // Replies are handed out in the order of the requests, so the refusal belongs to S0002,
        // the middle order.
        s.replies = {{goodPage()}, {page(QStringLiteral("0"), {}, {}, QStringLiteral("없는 주문"))}, {goodPage()}};
        SameDayLabelService(s).printLabels({QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")},
                                           QStringLiteral("1"));
        // A refused order does not end the job: the one after it is still requested.
        QCOMPARE(s.requests.size(), 3);
        QCOMPARE(s.boxes, QStringList{QStringLiteral(
                              "I:라벨 정보를 받지 못해 라벨을 인쇄하지 못했습니다.\r\nS0002: 없는 주문")});
        QCOMPARE(s.pdfs().size(), 1); // the printer was looked up once
        QFile f(QDir(dir.path()).filePath(s.pdfs().first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const kv::test::PdfContents pdf = kv::test::readPdf(f.readAll());
        // Three orders give two pages. The refused one must not leave a blank page between the
        // others.
        QCOMPARE(pdf.pageSizes.size(), 2);
        // 152 mm is about 430.9 points and 104 mm about 294.8. The tolerance of one point allows
        // for rounding of the page size.
        for (const QSizeF &size : pdf.pageSizes) {
            // 152 x 104 mm in points, landscape.
            QVERIFY2(qAbs(size.width() - 152.0 / 25.4 * 72) < 1.0, qPrintable(QString::number(size.width())));
            QVERIFY2(qAbs(size.height() - 104.0 / 25.4 * 72) < 1.0, qPrintable(QString::number(size.height())));
        }
        // The pages keep the order in which the numbers were passed in.
        QCOMPARE(kv::test::qrCodesOf(pdf), (QStringList{QStringLiteral("S0001"), QStringLiteral("S0003")}));
    }

    void qrReadsBackPerEncoding_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("ordNo");
        QTest::newRow("Auto") << int(QrEncoding::Auto) << "S2612120001";
        // Numeric mode holds digits only, so this row's number has no leading letter.
        QTest::newRow("Numeric") << int(QrEncoding::Numeric) << "2612120001";
        QTest::newRow("Alphanumeric") << int(QrEncoding::Alphanumeric) << "S2612120001";
        QTest::newRow("ISO-8859-1") << int(QrEncoding::Latin1) << "S2612120001";
        QTest::newRow("UTF-8 without BOM") << int(QrEncoding::Utf8) << "S2612120001";
        QTest::newRow("UTF-8 with BOM") << int(QrEncoding::Utf8WithBom) << "S2612120001";
    }

    void qrReadsBackPerEncoding()
    {
        QFETCH(int, encoding);
        QFETCH(QString, ordNo);
        QrSettings settings;
        settings.encoding = encoding;
        const QImage qr = qrImage(ordNo, settings);
        QVERIFY(!qr.isNull());
        const LabelRead read = readSameDayLabel({goodPage()}, ordNo, kSep);
        // The code is decoded from the finished page, not from its own image, so its size and its
        // white border on the label are tested too.
        const QImage page = renderLabelImage(read.label, qr);
        QCOMPARE(decode(page), ordNo);
    }

    void quietZoneCounts_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("modules");
        QTest::newRow("design value") << "4" << 4;
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("wide") << "10" << 10;
        // Text that is not a number and a negative number both fall back to the design value of 4,
        // while 0 is accepted as a real choice.
        QTest::newRow("not a number") << "abc" << 4;
        QTest::newRow("negative") << "-2" << 4;
    }

    void quietZoneCounts()
    {
        QFETCH(QString, edit);
        QFETCH(int, modules);
        QCOMPARE(quietZoneModules(edit), modules);
        QrSettings s;
        s.quietZone = edit;
        const QImage with = qrImage(QStringLiteral("S0001"), s);
        s.quietZone = QStringLiteral("0");
        const QImage bare = qrImage(QStringLiteral("S0001"), s);
        // The image has one pixel per module and the border is added on both sides: an entry of 10
        // makes it 20 pixels wider than the bare code.
        QCOMPARE(with.width(), bare.width() + 2 * modules);
        // The border is white all round.
        for (int x = 0; x < with.width(); ++x)
            for (int y = 0; y < modules; ++y)
                QCOMPARE(with.pixelColor(x, y), QColor(Qt::white));
        // Drawn on the page, every module takes the same whole number of dots.
        QCOMPARE(dotsPerModule(with.width(), 279), 279 / with.width());
    }

    // The test server's parcels show the label's cases by the last digit of their number, and read back
    // through the console's reading as those cases; a scripted refusal and an unknown parcel are refused.
    void testServerLabels_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("solHub");
        QTest::addColumn<QString>("locHub");
        QTest::addColumn<int>("destPoints");
        QTest::addColumn<bool>("goods");
        // The last digits 0 to 3 select the four cases in turn, so changing a number here changes
        // the label that the server makes.
        QTest::newRow("equal hubs") << "S2612120010"
                                    << "[1차간선 - 2차간선] : 1"
                                    << "[지선] : 3" << 12 << true;
        QTest::newRow("no branch leg") << "S2612120011"
                                       << "[1차간선] : 1"
                                       << "[지선]" << 12 << true;
        QTest::newRow("36 characters") << "S2612120012"
                                       << "[1차간선] : 1"
                                       << "[지선] : 3" << 11 << true;
        QTest::newRow("no goods") << "S2612120013"
                                  << "[1차간선] : 1"
                                  << "[지선] : 3" << 12 << false;
    }

    void testServerLabels()
    {
        QFETCH(QString, ordNo);
        QJsonObject o{{QStringLiteral("OUT_CODE"), QStringLiteral("1")}};
        // The reply is put together from the server's own values and row format, then read with
        // the console's separator. A change of column order or separator on one side alone would
        // show up here.
        o.insert(QStringLiteral("OUT_ROW1"), QJsonArray{kvts::serverRowText(kvts::label::labelOrderValues(
                                                 ordNo, QStringLiteral("20261212"), QStringLiteral("S000001")))});
        QJsonArray parties;
        for (const QStringList &p : kvts::label::labelPartyValues(ordNo, QStringLiteral("데모가맹점")))
            parties.append(kvts::serverRowText(p));
        o.insert(QStringLiteral("OUT_ROW2"), parties);
        const LabelRead read =
            readSameDayLabel({QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))}, ordNo, kSep);
        QCOMPARE(read.outcome, LabelOutcome::Ok);
        QTEST(read.label.solHub.text, "solHub");
        QTEST(read.label.locHub.text, "locHub");
        QTEST(read.label.destInfo.points, "destPoints");
        QTEST(read.label.ordInfo.text.contains(QStringLiteral("상품 : ")), "goods");

        kvts::orders::BoardGenerator gen(7, {}, {});
        kvts::Dataset data;
        kvts::Request req;
        // The values stand in the same order as in the console's request: order number, user, 1.
        req.values = {ordNo, QStringLiteral("demo"), QStringLiteral("1")};
        // Takes the result code from the first step of a reply. With no step or no valid JSON the
        // value is undefined, which does not equal "0", so the comparison fails instead of passing
        // by accident.
        const auto code = [](const kvts::Reply &r) {
            return QJsonDocument::fromJson(r.steps().value(0).payload.toUtf8())
                .object()
                .value(QStringLiteral("OUT_CODE"));
        };
        QCOMPARE(code(kvts::label::labelReply(gen, req, data)), QJsonValue(QStringLiteral("0"))); // no such parcel
        data.setValue(QStringLiteral("LABEL_REFUSE"), QStringLiteral("라벨 출력 불가"));
        QCOMPARE(code(kvts::label::labelReply(gen, req, data)), QJsonValue(QStringLiteral("0")));
    }

    void textsTheModesCannotHold()
    {
        QrSettings s;
        s.encoding = int(QrEncoding::Numeric);
        QString error;
        // The letter S does not fit numeric mode. The result is a null image and a reason in the
        // error text, not a code with a changed number. The error argument is optional, as the
        // calls below show.
        QVERIFY(qrImage(QStringLiteral("S0001"), s, &error).isNull());
        QVERIFY(!error.isEmpty());
        s.encoding = int(QrEncoding::Alphanumeric);
        // Alphanumeric mode has capital letters only, so the lower-case s is refused where
        // S2612120001 was accepted above.
        QVERIFY(qrImage(QStringLiteral("s0001"), s).isNull());
        // An empty order number gives no code even with the default settings.
        QVERIFY(qrImage(QString(), QrSettings{}).isNull());
    }
};

// The test class is declared in this source file, so the moc output included below supplies its
// meta-object code; the test would not link without it.
QTEST_MAIN(TstLabel)
#include "tst_label.moc"
