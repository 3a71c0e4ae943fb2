#pragma once
// Where the console keeps its files (the program folder: the settings file, LOG, CID, GOODS, IMG and the
// address files), where the programs it ships sit, and which deployment settings it reads.
//
// Run from a build, the program folder is the executable's own folder, as it always was, and the programs
// it starts are looked for there too.
// Installed from the package, the executable sits in <root>/usr/lib/kelvora beside the shipped files in
// <root>/usr/share/kelvora (root is "/" on a PC, a scratch folder when a package is unpacked for a check).
// Then every user has a program folder of their own, <data home>/kelvora (~/.local/share/kelvora), made
// owner-only at the first start and filled with the shipped defaults the user does not have yet; the
// programs the console starts (updater, log uploader, companion program) come from the package's folder,
// never from the user's writable one; and the office's deployment settings in <root>/etc/kelvora are read
// before the user's own.
// KELVORA_HOME replaces the program folder in either case (tests always set it).

#include <QString>
#include <QStringList>

namespace kv {

// The package's folders below its root; the package's install rules use the same ones.
inline constexpr const char *kPackageProgramsDir = "usr/lib/kelvora";
inline constexpr const char *kPackageDefaultsDir = "usr/share/kelvora/defaults";
inline constexpr const char *kPackageConfigFile = "etc/kelvora/deployment.ini";
// The user's program folder below their data home.
inline constexpr const char *kUserFolderName = "kelvora";
inline constexpr const char *kDeploymentFileName = "deployment.ini";

// What the choice depends on, read from the running process by programLayout().
struct LayoutInputs
{
    QString executableFolder;
    QString homeOverride; // KELVORA_HOME, empty when not set
    QString dataHome;     // the user's generic data folder (~/.local/share)
};

struct ProgramLayout
{
    bool installed = false;
    QString programFolder;       // the user's files, without a trailing separator
    QString programsFolder;      // where the programs the console starts are taken from
    QString defaultsFolder;      // the shipped defaults a program folder is filled from; empty in a build
    QStringList deploymentFiles; // read in this order, a later file's values replacing an earlier one's
    // The office's deployment file of an installed console (listed first in deploymentFiles when it
    // exists): only it sets what the office alone decides (see deployment.h). Empty in a build, whose own
    // file sets everything for its developer.
    QString officeDeploymentFile;
    // The program folder is the user's own data folder (installed, or KELVORA_HOME), not a build's
    // executable folder: it is kept owner-only.
    bool privateFolder = false;
};

// The choice itself, without touching the file system beyond looking at what exists.
ProgramLayout resolveProgramLayout(const LayoutInputs &inputs);
// The choice for this process.
ProgramLayout programLayout();

// The program folder, without a trailing separator.
QString programFolder();

// A path inside the program folder ("LOG" -> "<folder>/LOG").
QString programPath(const QString &relative);

// A program or file the console ships ("FUP" -> "<programs folder>/FUP"): in the package's own folder
// when installed, in the program folder in a build.
QString programFilesPath(const QString &name);

// The deployment settings files of this process, in reading order.
QStringList deploymentFiles();

struct FolderPreparation
{
    bool created = false;  // the program folder did not exist before
    QStringList copied;    // shipped defaults copied in, relative to the program folder
    bool narrowed = false; // an existing folder's rights were cut to the owner's
    QString error;         // empty when the folder exists and every missing default was copied
};

// Makes the program folder when it is missing (owner-only) and copies every shipped default the folder
// does not hold yet; what the user has is never replaced. A private folder that already exists and
// belongs to this user is made owner-only too (a folder made by hand or by a script with the usual
// rights would leave the settings and logs readable by every account on the PC).
FolderPreparation prepareProgramFolder(const ProgramLayout &layout);

} // namespace kv
