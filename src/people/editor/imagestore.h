#pragma once
// The image store of person photos and document images, without widgets: the upload (multipart form
// data over HTTP, 30 s), the removal (a form POST), the download decoded with a bounded reader, and the
// registration of stored paths with the server ("CS07_08_V01", "CS06_53_V01", "CS07_09_V01") and the
// thumbnail list ("CS07_14_V02").

#include "people/editor/personrecord.h"

#include "foundation/system/httpread.h"

#include <QImage>

namespace kv::people {

inline constexpr int kImageTimeoutMs = 30000;
// The whole of one exchange with the image store, however lively the server: a trickle is cut off.
inline constexpr int kImageWholeTimeoutMs = 60000;
inline const QString kUnrecognizedImage = QStringLiteral("Unrecognized file format!");
inline const QString kNotAnImage = QStringLiteral("JPG, PNG, GIF 이미지 파일만 등록할 수 있습니다.");
inline const QString kImageFileFilter =
    QStringLiteral("JPEG Files (*.jpeg)|*.jpg|PNG Files (*.png)|*.png|JPG Files (*.jpg)|*.jpg|GIF Files "
                   "(*.gif)|*.gif|All files (*.*)|*.*");

// The document kinds on screen: 0 contract, 1 parents' consent, 2 ID card; -1 is the photo.
inline constexpr int kPhoto = -1;
// The upload type of an image ("worker", "wk_contract", ...); empty when the kind has none (an
// employee's ID card).
QString uploadTypeOf(PersonKind kind, int docKind);
// The server's document code ("4", "5", "6") and the screen kind of one ("0", "1", "2"; empty when unknown).
QString serverDocCode(int docKind);
QString screenKindOfCode(const QString &serverCode);
// The document's name in the boxes: "근로 계약서", "부모동의서", "배송원 신분증".
QString documentName(int docKind);

// Whether a chosen file is a JPG, PNG or GIF that can be read; the message to show when not.
QString checkChosenImage(const QString &path);

// Decodes downloaded bytes (bitmap, GIF, PNG or JPEG by their first bytes) with the reader's allocation
// limit; a null image and the reason when they are not such a picture.
QImage decodeImage(const QByteArray &bytes, QString *error = nullptr);

class ImageStore
{
public:
    ImageStore(QString uploadUrl, QString deleteUrl, QString downloadPrefix, QString imageFolder);

    struct Upload
    {
        bool transportOk = false;
        QString error;      // transport or web error: its text and the response
        QString storedPath; // set when the store answered "Y"
    };
    // Copies the file to "12345" + its extension in the image folder, posts it and removes the copy.
    Upload upload(const QString &stCode, const QString &wkCode, const QString &uploadType,
                  const QString &filePath) const;
    // Removes a stored file; the error text, empty when the request went through.
    QString remove(const QString &storedPath) const;
    // Downloads and decodes a stored file; a null image and the reason when that failed.
    QImage download(const QString &storedPath, QString *error = nullptr) const;

    // Only http and https addresses are used.
    static bool isWebUrl(const QString &url);

    // What one exchange may take: the whole-exchange deadline, the size of the store's answer to an upload
    // or a removal, and the size of a downloaded picture.
    struct Bounds
    {
        int wholeMs = kImageWholeTimeoutMs;
        qint64 maxAnswerBytes = 1024 * 1024;
        qint64 maxImageBytes = 32LL * 1024 * 1024;
    };
    void setBounds(const Bounds &bounds) { m_bounds = bounds; }

private:
    QString m_up, m_del, m_down, m_folder;
    Bounds m_bounds;
};

// Registration of a stored path: the photo by kind, a document (action "1" register, "0" remove), read
// as an outcome. A refusal shows the failure text with the server's message; a lost or unreadable reply
// is unknown (logged, not told: the caller reads the images again and tells it). Nothing is sent without
// a person code (refused, not sent).
kv::Outcome registerPhoto(PeopleServices &services, PersonKind kind, const QString &code, const QString &storedPath);
kv::Outcome registerDocument(PeopleServices &services, const QString &action, PersonKind kind, const QString &code,
                             int docKind, const QString &storedPath, const QString &seq);

// Uploads and registers; the registration's outcome (refused and not sent when the store failed, told).
kv::Outcome uploadImage(PeopleServices &services, const ImageStore &store, PersonKind kind, int docKind,
                        const QString &stCode, const QString &code, const QString &filePath);
// Removes a document from the store and the server.
kv::Outcome deleteImage(PeopleServices &services, const ImageStore &store, PersonKind kind, int docKind,
                        const QString &code, const QString &storedPath, const QString &seq);

// One thumbnail row of the person's documents.
struct DocumentRow
{
    int docKind = 0;
    QString seq, path, thumbPath;
};
// The person's document rows; a row with an empty path or an unknown document code is skipped (logged). A
// refused or unreadable page is told and the rows read before it kept.
QList<DocumentRow> loadDocuments(PeopleServices &services, const QString &code);

} // namespace kv::people
