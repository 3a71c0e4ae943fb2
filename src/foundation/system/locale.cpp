#include "foundation/system/locale.h"

#include "foundation/system/log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kv {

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
    return installed;
}

} // namespace kv
