// The person editor's image store client and the registration of stored images.

#include "people/editor/imagestore.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/system/weblink.h"
#include "foundation/text/params.h"
#include "people/peoplecommon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace kv::people {

namespace {

// Moves person photos and document images between the editor, an HTTP image store and the server
// that records their paths. An upload runs from uploadImage through ImageStore::upload to a
// registration, and the path the store answers with is what gets registered. A removal takes the
// same two steps, store first, and stops when the store step fails. The store's three requests go
// through send, which checks the address and applies the time and size bounds. Loaded document
// rows carry the screen's kind numbers, which are translated to and from the server's codes here.
constexpr int kAllocationLimitMb = 64;

// On failure body still holds whatever came back, and error already includes an excerpt of it.
struct HttpAnswer
{
    bool ok = false;
    QByteArray body;
    QString error;
};

// Runs one exchange to its end: the address check comes first, then the common request settings,
// and start adds its own headers and issues the request. The manager is local, so a reply must not
// be used after this returns.
HttpAnswer send(const QString &url, const HttpBounds &bounds,
                const std::function<QNetworkReply *(QNetworkAccessManager &, QNetworkRequest &)> &start)
{
    HttpAnswer answer;
    if (!ImageStore::isWebUrl(url)) {
        answer.error = QStringLiteral("URL not allowed: ") + QUrl(url).scheme();
        return answer;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // Qt's transfer timeout counts time without progress, so a server that keeps trickling bytes
    // never trips it; the deadline in bounds covers that case.
    request.setTransferTimeout(kImageTimeoutMs);
    request.setRawHeader("Connection", "keep-alive");
    request.setRawHeader("Cache-Control", "no-cache");
    const HttpOutcome outcome = awaitHttpReply(start(manager, request), bounds);
    answer.ok = outcome.ok;
    answer.body = outcome.body;
    if (!answer.ok)
        answer.error = outcome.error + QStringLiteral("  ") + QString::fromUtf8(answer.body.left(200));
    return answer;
}

// Tells the picture format from its leading bytes, or returns an empty string. Short input is
// harmless: startsWith and mid cope with it, and at() is reached only after the size check.
QString formatOf(const QByteArray &head)
{
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    if (head.startsWith("GIF"))
        return QStringLiteral("gif");
    // The PNG signature has a non-text byte in front of its letters, so the comparison starts at
    // index 1.
    if (head.mid(1, 3) == "PNG")
        return QStringLiteral("png");
    // The casts matter where char is signed: there the byte 0xFF reads as -1 and would never equal
    // 0xFF.
    if (head.size() >= 2 && uchar(head.at(0)) == 0xFF && uchar(head.at(1)) == 0xD8)
        return QStringLiteral("jpeg");
    return QString();
}

// A registration with the server read as an outcome. A refusal shows the failure text with the server's
// message; a lost or unreadable reply is only logged here: the caller reads the images again and tells it.
kv::Outcome registration(PeopleServices &services, const QString &proc, const QStringList &values,
                         const QString &failText)
{
    const kv::Outcome o = editorWrite(services, proc, values);
    // When nothing was sent, the server has said nothing to put under failText, so only the
    // outcome's own message is shown.
    if (o.refused())
        services.showMsg(o.sent ? failText + QLatin1Char('\n') + o.msg : o.msg, kI);
    return o;
}

// Empties msg after building the outcome, so a caller that displays msg does not repeat an error
// uploadImage or deleteImage has already shown.
kv::Outcome notSent(const QString &why)
{
    kv::Outcome o = kv::Outcome::notSent(why);
    o.msg.clear();
    return o;
}

} // namespace

// Any kind other than Rider gets the employee names. The empty result is also the test uploadImage
// and deleteImage use to stop before contacting the store.
QString uploadTypeOf(PersonKind kind, int docKind)
{
    const bool rider = kind == PersonKind::Rider;
    switch (docKind) {
    case kPhoto:
        return rider ? QStringLiteral("worker") : QStringLiteral("employee");
    case 0:
        return rider ? QStringLiteral("wk_contract") : QStringLiteral("em_contract");
    case 1:
        return rider ? QStringLiteral("wk_consent") : QStringLiteral("em_consent");
    case 2:
        return rider ? QStringLiteral("wk_idcard") : QString();
    default:
        return QString();
    }
}

// Screen kinds are the server's codes less 4: 0 gives "4" and 2 gives "6". The photo's -1 gives an
// empty string. Keep this in step with screenKindOfCode, its inverse.
QString serverDocCode(int docKind)
{
    return docKind >= 0 && docKind <= 2 ? QString::number(docKind + 4) : QString();
}

// The match is exact, so a padded code such as " 4" counts as unknown.
QString screenKindOfCode(const QString &serverCode)
{
    if (serverCode == QLatin1String("4"))
        return QStringLiteral("0");
    if (serverCode == QLatin1String("5"))
        return QStringLiteral("1");
    if (serverCode == QLatin1String("6"))
        return QStringLiteral("2");
    return QString();
}

QString documentName(int docKind)
{
    switch (docKind) {
    case 0:
        return QStringLiteral("근로 계약서");
    case 1:
        return QStringLiteral("부모동의서");
    default:
        return QStringLiteral("배송원 신분증");
    }
}

// Judges a file by its content, so a renamed text file is turned away whatever its extension. An
// empty result means accepted. Bitmaps are refused here although decodeImage can show them.
QString checkChosenImage(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "gif")
        return kNotAnImage;
    // The size is asked of the reader without decoding the pixels, so passing this does not prove
    // that the whole picture decodes.
    if (reader.size().isEmpty() || !reader.canRead())
        return kNotAnImage;
    return QString();
}

// On success *error is left untouched, so callers should judge by the image being null and not by
// the text.
QImage decodeImage(const QByteArray &bytes, QString *error)
{
    // Five bytes are enough, since the longest test in formatOf looks no further than index 3.
    const QString format = formatOf(bytes.left(5));
    if (format.isEmpty()) {
        if (error)
            *error = kUnrecognizedImage;
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format.toLatin1());
    // Bounds the decoded picture, not the download: 5000 x 5000 pixels at 4 bytes each is about 95
    // MB, so it is rejected however small the file. The setting is static in QImageReader and
    // stays in force for later readers in the process.
    reader.setAllocationLimit(kAllocationLimitMb);
    const QImage image = reader.read();
    if (image.isNull() && error)
        *error = kUnrecognizedImage + QLatin1Char(' ') + reader.errorString();
    return image;
}

ImageStore::ImageStore(QString uploadUrl, QString deleteUrl, QString downloadPrefix, QString imageFolder)
    : m_up(std::move(uploadUrl)), m_del(std::move(deleteUrl)), m_down(std::move(downloadPrefix)),
      m_folder(std::move(imageFolder))
{
}

bool ImageStore::isWebUrl(const QString &url)
{
    return kv::isWebAddress(url);
}

// There are three results to tell apart: transportOk false with error set; transportOk true with
// an empty storedPath, when the store did not accept the file; and transportOk true with the path
// to register.
ImageStore::Upload ImageStore::upload(const QString &stCode, const QString &wkCode, const QString &uploadType,
                                      const QString &filePath) const
{
    Upload result;
    const QString suffix = QFileInfo(filePath).suffix();
    // Only the part after the last dot is kept: "scan.old.jpg" becomes "12345.jpg", and a file
    // without an extension becomes "12345".
    const QString copy =
        QDir(m_folder).filePath(QStringLiteral("12345") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    QDir().mkpath(m_folder);
    // QFile::copy does not overwrite, so a copy left by an earlier run would make this one fail.
    QFile::remove(copy);
    if (!QFile::copy(filePath, copy)) {
        result.error = QStringLiteral("copy failed: ") + QFileInfo(filePath).fileName();
        return result;
    }
    // The content is held in memory from here on, which is why the copy can be deleted before the
    // request is built; later only its name is used.
    QFile file(copy);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    // The copy may be an ID card: it leaves the image folder as soon as it is sent.
    QFile::remove(copy);

    const auto textPart = [](const QString &name, const QString &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
        // The name is written as Latin-1, which suits the plain field names used below; the value
        // goes out as UTF-8, matching the declared charset.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray(QByteArray("form-data; name=\"") + name.toLatin1() + '"'));
        part.setBody(value.toUtf8());
        return part;
    };
    const HttpAnswer answer =
        send(m_up, {m_bounds.wholeMs, m_bounds.maxAnswerBytes},
             [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
                 auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
                 QHttpPart filePart;
                 filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
                 filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                                    QByteArray(QByteArray("form-data; name=\"FileImg\"; filename=\"") +
                                               QFileInfo(copy).fileName().toUtf8() + '"'));
                 filePart.setBody(bytes);
                 multi->append(filePart);
                 multi->append(textPart(QStringLiteral("UploadType"), uploadType));
                 multi->append(textPart(QStringLiteral("Code"), stCode));
                 multi->append(textPart(QStringLiteral("wk_code"), wkCode));
                 // The boundary must be the one multi writes between its parts, or the receiver
                 // cannot separate them.
                 request.setHeader(QNetworkRequest::ContentTypeHeader,
                                   QByteArray(QByteArray("multipart/form-data; boundary=") + multi->boundary()));
                 QNetworkReply *reply = manager.post(request, multi);
                 // post does not take ownership of the multipart object, and it must live until
                 // the body has been sent; as the reply's child it is freed together with it.
                 multi->setParent(reply);
                 return reply;
             });
    if (!answer.ok) {
        result.error = answer.error;
        return result;
    }
    result.transportOk = true;
    // The answer is a flag and a path joined by kParamSep. value() yields an empty string for a
    // missing item, so an empty or one-item answer leaves storedPath empty.
    const QStringList items = QString::fromUtf8(answer.body).split(kParamSep);
    if (items.value(0).trimmed() == QLatin1String("Y"))
        result.storedPath = items.value(1).trimmed();
    return result;
}

// Success means that the HTTP exchange succeeded; the answer's body is not interpreted, unlike in
// upload.
QString ImageStore::remove(const QString &storedPath) const
{
    const HttpAnswer answer =
        send(m_del, {m_bounds.wholeMs, m_bounds.maxAnswerBytes},
             [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
                 request.setHeader(QNetworkRequest::ContentTypeHeader,
                                   QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
                 QUrlQuery form;
                 form.addQueryItem(QStringLiteral("FileImg"), storedPath);
                 return manager.post(request, form.query(QUrl::FullyEncoded).toUtf8());
             });
    return answer.ok ? QString() : answer.error;
}

// The prefix and path are joined as they stand, so any separator must already be in one of them.
// This exchange uses the larger maxImageBytes bound.
QImage ImageStore::download(const QString &storedPath, QString *error) const
{
    const HttpAnswer answer =
        send(m_down + storedPath, {m_bounds.wholeMs, m_bounds.maxImageBytes},
             [](QNetworkAccessManager &manager, QNetworkRequest &request) { return manager.get(request); });
    if (!answer.ok) {
        if (error)
            *error = answer.error;
        return {};
    }
    return decodeImage(answer.body, error);
}

// Photos have a procedure for each person kind, while documents share one and pass the kind as a
// value.
kv::Outcome registerPhoto(PeopleServices &services, PersonKind kind, const QString &code, const QString &storedPath)
{
    if (code.trimmed().isEmpty())
        return notSent(QStringLiteral("no person code"));
    const bool rider = kind == PersonKind::Rider;
    return registration(services, rider ? QStringLiteral("CS07_08_V01") : QStringLiteral("CS06_53_V01"),
                        {code, storedPath},
                        personKindText(kind) + QStringLiteral(" 이미지 작업중 장애가 발생하였습니다!"));
}

kv::Outcome registerDocument(PeopleServices &services, const QString &action, PersonKind kind, const QString &code,
                             int docKind, const QString &storedPath, const QString &seq)
{
    if (code.trimmed().isEmpty())
        return notSent(QStringLiteral("no person code"));
    return registration(services, QStringLiteral("CS07_09_V01"),
                        {action, kind == PersonKind::Rider ? QStringLiteral("1") : QStringLiteral("2"), code,
                         serverDocCode(docKind), storedPath, QString(), seq},
                        QStringLiteral("계약서/동의서 이미지 작업중 장애가 발생하였습니다!"));
}

// The store comes first because registration needs the path it returns. An employee's ID card has
// no upload type and ends at the first check.
kv::Outcome uploadImage(PeopleServices &services, const ImageStore &store, PersonKind kind, int docKind,
                        const QString &stCode, const QString &code, const QString &filePath)
{
    const QString type = uploadTypeOf(kind, docKind);
    if (type.isEmpty() || code.trimmed().isEmpty() || filePath.isEmpty())
        return notSent(QStringLiteral("nothing to upload"));
    const ImageStore::Upload up = store.upload(stCode, code, type, filePath);
    if (!up.transportOk) {
        services.log(QStringLiteral("func_Upload_Img Err : ") + up.error);
        services.showMsg(up.error, kI);
        return notSent(QStringLiteral("image store: ") + up.error);
    }
    if (up.storedPath.isEmpty())
        return notSent(QStringLiteral("image store refused the file"));
    if (docKind == kPhoto)
        return registerPhoto(services, kind, code, up.storedPath);
    return registerDocument(services, QStringLiteral("1"), kind, code, docKind, up.storedPath, QString());
}

kv::Outcome deleteImage(PeopleServices &services, const ImageStore &store, PersonKind kind, int docKind,
                        const QString &code, const QString &storedPath, const QString &seq)
{
    if (uploadTypeOf(kind, docKind).isEmpty() || storedPath.trimmed().isEmpty())
        return notSent(QStringLiteral("nothing to delete"));
    // A store failure returns before the server is asked, so its record of the document stays and
    // the removal can be tried again.
    const QString error = store.remove(storedPath);
    if (!error.isEmpty()) {
        services.log(QStringLiteral("func_Delete_Img Err : ") + error);
        services.showMsg(error, kI);
        return notSent(QStringLiteral("image store: ") + error);
    }
    return registerDocument(services, QStringLiteral("0"), kind, code, docKind, storedPath, seq);
}

QList<DocumentRow> loadDocuments(PeopleServices &services, const QString &code)
{
    QList<DocumentRow> rows;
    if (code.trimmed().isEmpty())
        return rows;
    const QString proc = QStringLiteral("CS07_14_V02");
    const auto params = joinParams({code});
    // Parameters that cannot be joined give an empty list, and so end in the same network message
    // as a call without an answer.
    const QList<QByteArray> pages =
        params ? services.pages(proc, kEditorCallType, *params, kPageCount, kTimeoutMs) : QList<QByteArray>{};
    if (pages.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, kI);
        return rows;
    }
    // A refused or unreadable page is told: the documents read before it are shown, never as all of them.
    const PageRead read = readPages(services, proc, pages);
    for (const ServerReply &reply : read.replies)
        for (int r = 0; r < reply.rowCount(1); ++r) {
            // Column 4 holds the server's code: "5" becomes kind 1 here, and serverDocCode turns
            // it back into "5" when the document is deleted.
            const QString screen = screenKindOfCode(reply.rowValue(1, r, 4));
            const QString path = reply.rowValue(1, r, 1).trimmed();
            if (path.isEmpty())
                continue;
            if (screen.isEmpty()) {
                // Drawn as another kind, its delete would send the wrong document type.
                services.log(proc + QStringLiteral(" unknown document code ") + reply.rowValue(1, r, 4));
                continue;
            }
            // toInt cannot fail here, since screen is "0", "1" or "2" by now.
            rows.append({screen.toInt(), reply.rowValue(1, r, 0), path, reply.rowValue(1, r, 2)});
        }
    return rows;
}

} // namespace kv::people
