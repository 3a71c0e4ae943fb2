#include "foundation/system/locale.h"

#include "foundation/system/log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace kv {

namespace {

constexpr char kKoreanLocaleName[] = "ko_KR.UTF-8";

// Words the platform draws that Qt's Korean catalogue has no entry for.
class MissingPlatformWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (!context || !sourceText || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct
        {
            const char *source;
            const char16_t *korean;
        } words[] = {{"Folder", u"폴더"}, {"File Folder", u"파일 폴더"}, {"Drive", u"드라이브"}};
        for (const auto &w : words)
            if (qstrcmp(sourceText, w.source) == 0)
                return QString::fromUtf16(w.korean);
        return {};
    }
};

} // namespace

void preferKoreanSystemDates()
{
    // The C library takes its locale from the environment as it is now; should Korean be missing on the
    // machine, the application object's own attempt fails and this one stays.
    std::setlocale(LC_ALL, "");
    // LC_ALL outranks every category, the time category too: where the environment sets it, its value
    // stands for each of the other categories instead, and the time category alone becomes Korean.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char *category :
             {"LANG", "LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LC_PAPER", "LC_NAME",
              "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", kKoreanLocaleName);
}

int installKoreanLocale(QCoreApplication &app)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int installed = 0;
    // The modules whose windows and messages the console shows.
    for (const char *module : {"qtbase", "qtmultimedia", "qtserialport", "qtwebengine"}) {
        auto *t = new QTranslator(&app);
        if (t->load(korean, QString::fromLatin1(module), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(t)) {
            ++installed;
        } else {
            delete t;
        }
    }
    if (installed == 0)
        proc_WriteLog(QStringLiteral("Qt Korean translations not found in ") + folder);
    else
        QCoreApplication::installTranslator(new MissingPlatformWords(&app));
    return installed;
}

} // namespace kv
