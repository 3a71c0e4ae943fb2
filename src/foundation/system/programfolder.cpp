/*
 * Works out where the program's files live and gets that folder ready for use.
 * resolveProgramLayout derives all paths from three inputs, which programLayout reads from the
 * running process; the small path functions ask for the layout afresh on each call, so nothing is
 * cached. prepareProgramFolder then takes a layout, creates or narrows the folder first, and
 * copies missing defaults into it afterwards.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kv {

namespace {

QString L(const char *s)
{
    return QString::fromLatin1(s);
}

// Is folder a package's programs folder with the shipped defaults beside it? Then root is the package's
// root ("" for "/"); a build folder is not.
bool packageRoot(const QString &folder, QString &root)
{
    // The leading slash makes the match start at a whole folder name: "/opt/xusr/lib/kelvora" does
    // not count.
    const QString suffix = QLatin1Char('/') + L(kPackageProgramsDir);
    if (!folder.endsWith(suffix))
        return false;
    // "/tmp/p/usr/lib/kelvora" leaves "/tmp/p", and "/usr/lib/kelvora" leaves "", so appending "/"
    // and a relative path works for both. The root is set even if the defaults check then fails;
    // it means something only when true is returned.
    root = folder.left(folder.size() - suffix.size());
    return QFileInfo(root + QLatin1Char('/') + L(kPackageDefaultsDir)).isDir();
}

uint currentUserId()
{
#ifdef Q_OS_UNIX
    return uint(::getuid());
#else
    // The value QFileInfo::ownerId() gives where files have no owner, so the ownership test in
    // prepareProgramFolder still matches there.
    return uint(-2);
#endif
}

// The execute right is what lets the owner enter the folder; ownerOnlyFile does without it.
constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

ProgramLayout resolveProgramLayout(const LayoutInputs &inputs)
{
    ProgramLayout layout;
    // Cleaning drops a trailing slash, which would otherwise defeat the suffix match in
    // packageRoot.
    const QString exeFolder = QDir::cleanPath(inputs.executableFolder);
    QString root;
    layout.installed = packageRoot(exeFolder, root);
    if (!inputs.homeOverride.isEmpty())
        layout.programFolder = QDir::cleanPath(inputs.homeOverride);
    else if (layout.installed)
        layout.programFolder = QDir::cleanPath(inputs.dataHome + QLatin1Char('/') + L(kUserFolderName));
    else
        layout.programFolder = exeFolder;

    // Depends on the executable's place alone: with KELVORA_HOME set, an installed console still
    // takes its programs and defaults from the package.
    if (layout.installed) {
        layout.programsFolder = exeFolder;
        layout.defaultsFolder = root + QLatin1Char('/') + L(kPackageDefaultsDir);
        const QString office = root + QLatin1Char('/') + L(kPackageConfigFile);
        // The path is kept even when the file is missing; only the reading list below requires it
        // to exist.
        layout.officeDeploymentFile = office;
        if (QFileInfo(office).isFile())
            layout.deploymentFiles << office;
    } else {
        layout.programsFolder = layout.programFolder;
    }
    // Added last so that the user's values replace the office's, and listed whether or not the
    // file exists.
    layout.deploymentFiles << layout.programFolder + QLatin1Char('/') + L(kDeploymentFileName);
    layout.privateFolder = layout.installed || !inputs.homeOverride.isEmpty();
    return layout;
}

ProgramLayout programLayout()
{
    LayoutInputs in;
    in.homeOverride = QString::fromLocal8Bit(qgetenv("KELVORA_HOME"));
    // applicationDirPath() needs an application object; before one exists the current folder
    // stands in.
    in.executableFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    in.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return resolveProgramLayout(in);
}

QString programFolder()
{
    // A shortcut that must give the same folder as the override branch of resolveProgramLayout,
    // without looking at the package folders.
    const QByteArray env = qgetenv("KELVORA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return programLayout().programFolder;
}

QString programPath(const QString &relative)
{
    return programFolder() + QLatin1Char('/') + relative;
}

QString programFilesPath(const QString &name)
{
    return programLayout().programsFolder + QLatin1Char('/') + name;
}

QStringList deploymentFiles()
{
    return programLayout().deploymentFiles;
}

FolderPreparation prepareProgramFolder(const ProgramLayout &layout)
{
    FolderPreparation result;
    const QString folder = layout.programFolder;
    if (folder.isEmpty()) {
        result.error = QStringLiteral("no program folder");
        return result;
    }
    if (!QFileInfo(folder).isDir()) {
        const QFileInfo info(folder);
        // The parents are the user's own folders (~/.local/share): made as usual. The program folder
        // itself is made owner-only from the start: the settings file holds the remembered password and
        // the logs hold customers' calls.
        if (!QDir().mkpath(info.absolutePath()) || !QDir().mkdir(folder, ownerOnlyFolder)) {
            result.error = QStringLiteral("cannot make the program folder ") + folder;
            return result;
        }
        result.created = true;
    } else if (layout.privateFolder) {
        const QFileInfo info(folder);
        constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Only a folder of this user's own: another account's folder (a shared KELVORA_HOME) is not ours
        // to change.
        if (info.ownerId() == currentUserId() && (info.permissions() & others)) {
            if (QFile::setPermissions(folder, ownerOnlyFolder | (info.permissions() & ~others)))
                result.narrowed = true;
            else
                result.error = QStringLiteral("cannot make the program folder owner-only ") + folder;
        }
    }
    // A build has no shipped defaults, so its preparation ends here.
    if (layout.defaultsFolder.isEmpty())
        return result;

    const QDir defaults(layout.defaultsFolder);
    // Hidden brings in dot files, which a plain file listing leaves out; links among the defaults
    // are not copied.
    QDirIterator it(layout.defaultsFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    QStringList failed;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = defaults.relativeFilePath(source);
        const QString target = folder + QLatin1Char('/') + relative;
        // exists() follows links and is false for a dangling one, so the second test is needed to
        // leave a user's broken link alone.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        const QString targetFolder = QFileInfo(target).absolutePath();
        // QFile::copy does not create folders, so a default in a subfolder needs its target folder
        // made first.
        if (!QDir().mkpath(targetFolder) || !QFile::copy(source, target)) {
            // One failure does not stop the others, and since the target is still missing, the
            // next preparation tries it again.
            failed << relative;
            continue;
        }
        // The copy takes over the rights of the shipped file, which may be readable by all or
        // read-only; the user's copy must be private and writable.
        QFile::setPermissions(target, ownerOnlyFile);
        result.copied << relative;
    }
    // The iterator promises no order; sorting makes the reported list the same on each PC.
    result.copied.sort();
    if (!failed.isEmpty())
        result.error = QStringLiteral("cannot copy the shipped defaults ") + failed.join(QStringLiteral(", "));
    return result;
}

} // namespace kv
