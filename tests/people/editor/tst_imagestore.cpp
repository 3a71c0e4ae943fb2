// Person and document images over real HTTP against the test server's image store.

#include "foundation/system/messages.h"
#include "people/editor/imagestore.h"
#include "testdata.h"
#include "testserver.h"

#include "../peoplefakes.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

namespace {

// Separates the values in a registration request: the tests split recorded parameters by it and
// join the expected ones with it, and the refused upload's scripted answer carries the same
// character after its N.
const QString kSep = QStringLiteral("\u2502");

// A result with OUT_CODE 1, queued as the answer to the registration call CS07_09_V01. The upload
// and delete tests need it for done() to be true; the refused uploads queue none because they must
// never reach that call.
QString okPayload()
{
    return QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":""})");
}

} // namespace

// Runs uploads, deletes and downloads through an ImageStore pointed at a local test server, while
// RecordingPeopleServices stands in for the procedure calls and message boxes. An upload or delete
// therefore leaves two trails: the HTTP request kept by the server and the registration kept by
// the fake, and the tests compare both. The server and temporary folder live for the whole run,
// but the fake services are made anew in each test that uses them, so their counts start at zero.
class TestImageStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void uploadSendsStandardMultipart();
    void refusedUploadRegistersNothing();
    void deleteSendsFormAndRemovesRegistration();
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // per row; renaming one without the other breaks the pairing.
    void reloadDecodesEveryFormat_data();
    void reloadDecodesEveryFormat();
    void chosenFileMustBeAnImage_data();
    void chosenFileMustBeAnImage();
    void documentRowsSkipUnknownCodes();
    void documentsCutShortAreTold_data();
    void documentsCutShortAreTold();
    void onlyWebAddresses();
    void hostileStoreIsCutOff_data();
    void hostileStoreIsCutOff();

private:
    // Builds a new store by value on each call, so limits set on one copy stay with that test. The
    // addresses come from the running server, so initTestCase must have started it.
    ImageStore store() const
    {
        return ImageStore(m_server.httpUrl(QStringLiteral("/linkage/fileUpload.asp")),
                          m_server.httpUrl(QStringLiteral("/linkage/fileDelete.asp")),
                          m_server.httpUrl(QStringLiteral("/img?f=")), m_dir.filePath(QStringLiteral("IMG")));
    }
    // Shared by the tests, so its request records pile up; a test that counts requests clears them
    // first.
    kvts::TestServer m_server;
    QTemporaryDir m_dir;
    QString m_png;
};

void TestImageStore::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which would otherwise ask for
    // addresses of a server that is not running.
    QVERIFY(m_server.start());
    m_png = kv::test::testData(QStringLiteral("people/rider.png"));
    QVERIFY(!m_png.isEmpty());
}

void TestImageStore::uploadSendsStandardMultipart()
{
    RecordingPeopleServices services;
    services.callReplies[QStringLiteral("CS07_09_V01")].enqueue(okPayload());
    m_server.clearRecords();
    QVERIFY(
        uploadImage(services, store(), PersonKind::Rider, 0, QStringLiteral("ST001"), QStringLiteral("W0007"), m_png)
            .done());
    const auto sent = m_server.httpRequests(QStringLiteral("/linkage/fileUpload.asp"));
    QCOMPARE(sent.size(), 1);
    const QByteArray type = sent.first().headers.value("content-type");
    QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
    QVERIFY(!sent.first().headers.contains("content-encoding"));
    QCOMPARE(sent.first().headers.value("connection").toLower(), QByteArray("keep-alive"));
    const QByteArray body = sent.first().body;
    // The part carries the fixed name 12345.png, not the chosen file's rider.png; the last check
    // of this test looks for that same name in the image folder.
    const qsizetype file = body.indexOf("name=\"FileImg\"; filename=\"12345.png\"");
    const qsizetype type2 = body.indexOf("name=\"UploadType\"");
    const qsizetype code = body.indexOf("name=\"Code\"");
    const qsizetype wk = body.indexOf("name=\"wk_code\"");
    // indexOf gives -1 for a missing part. Requiring file >= 0 and then strictly rising positions
    // proves that all four parts are present as well as their order.
    QVERIFY(file >= 0 && file < type2 && type2 < code && code < wk);
    QVERIFY(body.contains("text/plain; charset=utf-8"));
    QVERIFY(body.contains("wk_contract"));
    // Registered as a contract of a rider, with the stored path the store answered.
    QCOMPARE(services.requests.size(), 1);
    const QStringList values = services.requests.first().params.split(kSep);
    // The fourth value is the document code, four above the kind passed in: kind 0 goes out as 4
    // here, and kind 1 as 5 in the delete test.
    QCOMPARE(values.mid(0, 4), (QStringList{"1", "1", "W0007", "4"}));
    QVERIFY(values.value(4).startsWith(QStringLiteral("up/wk_contract/W0007_")));
    // The temporary copy left the image folder.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("IMG/12345.png"))));
}

void TestImageStore::refusedUploadRegistersNothing()
{
    RecordingPeopleServices services;
    m_server.scriptHttp(QStringLiteral("/linkage/fileUpload.asp"),
                        kvts::HttpResponse::text(QStringLiteral("N\u2502500KB 초과").toUtf8()));
    QVERIFY(!uploadImage(services, store(), PersonKind::Rider, kPhoto, QStringLiteral("ST001"), QStringLiteral("W0007"),
                         m_png)
                 .done());
    QVERIFY(services.requests.isEmpty());
    // An answer starting with N fails the upload without a box from the services, unlike the
    // status 500 below, which adds one.
    QVERIFY(services.boxes.isEmpty());
    m_server.scriptHttp(QStringLiteral("/linkage/fileUpload.asp"), kvts::HttpResponse::text("down", 500));
    QVERIFY(!uploadImage(services, store(), PersonKind::Rider, kPhoto, QStringLiteral("ST001"), QStringLiteral("W0007"),
                         m_png)
                 .done());
    // The first refusal left the list empty, so this one box belongs to the 500 answer.
    QCOMPARE(services.boxes.size(), 1);
    QVERIFY(services.requests.isEmpty());
}

void TestImageStore::deleteSendsFormAndRemovesRegistration()
{
    RecordingPeopleServices services;
    services.callReplies[QStringLiteral("CS07_09_V01")].enqueue(okPayload());
    m_server.clearRecords();
    QVERIFY(deleteImage(services, store(), PersonKind::Employee, 1, QStringLiteral("E0001"),
                        QStringLiteral("up/em_consent/E0001_2.png"), QStringLiteral("17"))
                .done());
    const auto sent = m_server.httpRequests(QStringLiteral("/linkage/fileDelete.asp"));
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    // Compared as a whole body: the path's slashes go out as they are, not percent-encoded.
    QCOMPARE(sent.first().body, QByteArray("FileImg=up/em_consent/E0001_2.png"));
    // Eight values, two of them empty. The empty ones keep their separators, so 17 stays in
    // seventh place.
    QCOMPARE(services.requests.first().params,
             QStringList({"0", "2", "E0001", "5", "up/em_consent/E0001_2.png", "", "17", ""}).join(kSep));
    // An employee has no ID card: nothing is sent.
    QVERIFY(!deleteImage(services, store(), PersonKind::Employee, 2, QStringLiteral("E0001"), QStringLiteral("x"),
                         QStringLiteral("1"))
                 .done());
    // The one request is still that of the successful delete above.
    QCOMPARE(services.requests.size(), 1);
}

void TestImageStore::reloadDecodesEveryFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("png") << "seed/photo.png" << true;
    QTest::newRow("jpeg") << "seed/contract.jpg" << true;
    QTest::newRow("gif") << "seed/consent.gif" << true;
    QTest::newRow("bmp") << "seed/idcard.bmp" << true;
    QTest::newRow("corrupt png") << "seed/corrupt.png" << false;
    QTest::newRow("text file") << "seed/readme.txt" << false;
    QTest::newRow("missing") << "seed/none.png" << false;
}

void TestImageStore::reloadDecodesEveryFormat()
{
    QFETCH(QString, path);
    QFETCH(bool, decoded);
    QString error;
    const QImage image = store().download(path, &error);
    QCOMPARE(!image.isNull(), decoded);
    // Only the text file has its exact message checked; the corrupt and missing pictures need just
    // some error text.
    if (path.endsWith(QStringLiteral(".txt")))
        QCOMPARE(error, kUnrecognizedImage);
    else if (!decoded)
        QVERIFY(!error.isEmpty());
}

void TestImageStore::chosenFileMustBeAnImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QFile png(kv::test::testData(QStringLiteral("people/rider.png")));
    // If the picture cannot be opened, QVERIFY leaves the function before a row is added.
    QVERIFY(png.open(QIODevice::ReadOnly));
    QTest::newRow("png") << png.readAll() << true;
    QTest::newRow("text named png") << QByteArray("hello, not a picture") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestImageStore::chosenFileMustBeAnImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    const QString path = m_dir.filePath(QStringLiteral("chosen.png"));
    QFile f(path);
    // Every row writes to the same .png path, so only the contents decide. Truncating matters for
    // the empty row, which would otherwise find the 20 bytes of the text row before it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing flushes the buffered bytes, so the check below reads the complete file.
    f.close();
    // An empty result means the file is accepted; otherwise it holds the reason.
    QCOMPARE(checkChosenImage(path).isEmpty(), accepted);
}

void TestImageStore::documentRowsSkipUnknownCodes()
{
    RecordingPeopleServices services;
    // Of the four rows, the second has code 9, which is no document kind, and the third a blank
    // path, so the first and last remain. Their codes 4 and 6 become kinds 0 and 2.
    services.pageReplies[QStringLiteral("CS07_14_V02")] = {
        kv::test::page("1", "",
                       kv::test::objectRows({{"1", "a.jpg", "a_s.jpg", "", "4"},
                                             {"2", "b.jpg", "b_s.jpg", "", "9"},
                                             {"3", " ", "", "", "5"},
                                             {"4", "c.gif", "c_s.gif", "", "6"}}))};
    const QList<DocumentRow> rows = loadDocuments(services, QStringLiteral("W0007"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).docKind, 0);
    QCOMPARE(rows.at(1).docKind, 2);
    // The number is the server's own, not the position in the list: the second row kept is number
    // 4.
    QCOMPARE(rows.at(1).seq, QStringLiteral("4"));
    // Two rows are dropped but only one log entry is written.
    QCOMPARE(services.logs.size(), 1);
}

// The person's documents keep the rows before a refused or unreadable page and tell that failure, so a
// document missing from the editor is never taken for one never stored.
void TestImageStore::documentsCutShortAreTold_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("box");
    QTest::newRow("refused") << kv::test::page("-1", "잠김") << LAN_FAIL + "\r\n잠김";
    QTest::newRow("unreadable") << QByteArray("{\"OUT_CODE") << LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다.";
}

void TestImageStore::documentsCutShortAreTold()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, box);
    RecordingPeopleServices services;
    // The replies are handed out page by page: a good page with one row, then the failing one. The
    // single row left and the single box show that the second page was asked for and its failure
    // told.
    services.pageReplies[QStringLiteral("CS07_14_V02")] = {
        kv::test::page("1", "", kv::test::objectRows({{"1", "a.jpg", "a_s.jpg", "", "4"}})), second};
    QCOMPARE(loadDocuments(services, QStringLiteral("W0007")).size(), 1);
    QCOMPARE(services.boxes, QStringList{box});
}

void TestImageStore::onlyWebAddresses()
{
    QVERIFY(ImageStore::isWebUrl(QStringLiteral("https://a.b/c")));
    QVERIFY(!ImageStore::isWebUrl(QStringLiteral("file:///etc/passwd")));
    // Nothing listens at these addresses; the download must come back with a null image and an
    // error text.
    const ImageStore local(QStringLiteral("file:///tmp/up"), QString(), QStringLiteral("ftp://x/"), m_dir.path());
    QString error;
    QVERIFY(local.download(QStringLiteral("a.png"), &error).isNull());
    QVERIFY(!error.isEmpty());
}

// A store that trickles its answer a byte at a time (never silent for the transfer time-out) or sends a
// picture larger than any photo: the upload tells the user and registers nothing, the download gives no
// picture, each within the whole-exchange deadline.
void TestImageStore::hostileStoreIsCutOff_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("trickleMs");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("upload answered by a trickle") << true << 100 << 100 << QStringLiteral("read time-out");
    QTest::newRow("upload answered at length") << true << 0 << 2 * 1024 * 1024 << QStringLiteral("reply over");
    QTest::newRow("download by a trickle") << false << 100 << 100 << QStringLiteral("read time-out");
    QTest::newRow("download over the ceiling") << false << 0 << 3 * 1024 * 1024 << QStringLiteral("reply over");
}

void TestImageStore::hostileStoreIsCutOff()
{
    QFETCH(bool, upload);
    QFETCH(int, trickleMs);
    QFETCH(int, bodyBytes);
    QFETCH(QString, error);
    ImageStore bounded = store();
    ImageStore::Bounds bounds;
    // The trickle rows send 100 bytes at 100 ms each, about 10 seconds in all, so a deadline of
    // 1.5 seconds falls well inside the answer.
    bounds.wholeMs = 1500;
    // The oversized download sends 3 MiB against this ceiling of 2 MiB.
    bounds.maxImageBytes = 2 * 1024 * 1024;
    bounded.setBounds(bounds);
    kvts::HttpResponse response = kvts::HttpResponse::text(QByteArray(bodyBytes, 'Y'));
    response.trickleMs = trickleMs;
    // Scripted by path alone, without the ?f= query the store adds to a download.
    m_server.scriptHttp(upload ? QStringLiteral("/linkage/fileUpload.asp") : QStringLiteral("/img"), response);
    RecordingPeopleServices services;
    QElapsedTimer t;
    t.start();
    if (upload) {
        QVERIFY(!uploadImage(services, bounded, PersonKind::Rider, kPhoto, QStringLiteral("ST001"),
                             QStringLiteral("W0007"), m_png)
                     .done());
        QCOMPARE(services.boxes.size(), 1);
        QVERIFY2(services.boxes.first().contains(error), qPrintable(services.boxes.first()));
        QVERIFY(services.requests.isEmpty());
    } else {
        QString why;
        QVERIFY(bounded.download(QStringLiteral("a.png"), &why).isNull());
        QVERIFY2(why.contains(error), qPrintable(why));
    }
    // Allows 3.5 seconds in total, 2 of them slack for a slow machine, yet still far below the 10
    // seconds of a trickle read to its end.
    QVERIFY2(t.elapsed() < bounds.wholeMs + 2000, qPrintable(QString::number(t.elapsed())));
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file; without it the meta-object code is missing and the program does not link.
QTEST_MAIN(TestImageStore)
#include "tst_imagestore.moc"
