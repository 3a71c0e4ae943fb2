// Where the console keeps its files: run from a build, installed from the package (with and without the
// office's deployment settings), with KELVORA_HOME; the first start's folder and the shipped defaults; the
// deployment settings read in layers.

#include "foundation/system/deployment.h"
#include "foundation/system/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes missing parent folders first, so a test can name a deep path at once. True only if the
// file opened and the write took the full byte count. The file closes when f goes out of scope, so
// the content is on disk before the code under test reads it.
bool putFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// The marker keeps a file that cannot be opened apart from an empty one: a comparison with
// expected content then fails and prints "<missing>" instead of an empty value.
QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString L(const char *s)
{
    return QString::fromLatin1(s);
}

// A package unpacked below root: its programs folder and its shipped defaults.
void makePackage(const QString &root)
{
    // Only the folder is made, with no program in it. The shipped defaults written next are what
    // the table in choice_data() varies to tell a package from a plain folder of the same name.
    QDir().mkpath(root + QLatin1Char('/') + L(kv::kPackageProgramsDir));
    // This template holds nothing but a comment line, so once copied to the user it sets no key.
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/deployment.ini"), "; template\n");
    // The one file in a subfolder: it makes the copying tests cover nested paths and the creation
    // of DOC in the user's folder.
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/DOC/addr1.dat"), "addresses\n");
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/addr_info.ini"), "[ADDR]\n");
}

} // namespace

// No state is shared between the slots: each test builds its own tree in a QTemporaryDir, which is
// deleted at the end of the test. Folders reach the code through kv::LayoutInputs, so a case is
// set up by filling its fields and not by changing the process environment.
class TstProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    // Paths in the table are relative to a scratch folder ("" for a value that must be empty); "<data>"
    // is the user's data home.
    void choice_data()
    {
        // Each row below must stream its values in the order and with the types of these columns;
        // choice() then fetches them by name. Plain string literals fit the QString columns
        // because QTest converts them.
        QTest::addColumn<QString>("executable"); // the executable's folder
        QTest::addColumn<bool>("package");       // a package's shipped defaults lie beside it
        QTest::addColumn<bool>("officeFile");    // the package root's etc/kelvora/deployment.ini exists
        QTest::addColumn<QString>("home");       // KELVORA_HOME
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("programs");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QStringList>("deployment");

        // These paths are spelled out, while makePackage() builds the tree from the constants in
        // the header. The two must agree, so moving a package folder in the header means changing
        // the table as well.
        const QString pkg = QStringLiteral("root/usr/lib/kelvora");
        const QString shipped = QStringLiteral("root/usr/share/kelvora/defaults");
        const QString office = QStringLiteral("root/etc/kelvora/deployment.ini");
        const QString user = QStringLiteral("<data>/kelvora");

        QTest::newRow("build folder") << "build/app" << false << false << "" << false << "build/app"
                                      << "build/app"
                                      << "" << QStringList{QStringLiteral("build/app/deployment.ini")};
        // In a build the override moves the programs folder too. In the installed row with
        // KELVORA_HOME further down, only the user's folder moves and the programs folder stays in
        // the package.
        QTest::newRow("build folder, KELVORA_HOME") << "build/app" << false << false << "home" << false << "home"
                                                    << "home"
                                                    << "" << QStringList{QStringLiteral("home/deployment.ini")};
        // The office's path is left out of the list when its file does not exist, whereas the
        // user's path is listed although no such file has been written.
        QTest::newRow("installed, no office settings")
            << pkg << true << false << "" << true << user << pkg << shipped << QStringList{user + L("/deployment.ini")};
        // The order is part of the result: loadDeployment() lets a later file replace the keys of
        // an earlier one, so the office must come before the user.
        QTest::newRow("installed, office settings first") << pkg << true << true << "" << true << user << pkg << shipped
                                                          << QStringList{office, user + L("/deployment.ini")};
        // The override moves the user's files; the programs still come from the package only.
        QTest::newRow("installed, KELVORA_HOME") << pkg << true << true << "home" << true << "home" << pkg << shipped
                                                 << QStringList{office, QStringLiteral("home/deployment.ini")};
        // The folder name alone does not make an installation. Without the shipped defaults the
        // layout is that of a build, and the office's file is not listed even though it exists
        // here.
        QTest::newRow("package's folder name without its shipped files")
            << pkg << false << true << "" << false << pkg << pkg << "" << QStringList{pkg + L("/deployment.ini")};
        // The reverse case: the shipped files are there, but the executable lies in another
        // folder, so this counts as a build as well. Both conditions must hold for an installed
        // layout.
        QTest::newRow("shipped files beside another folder")
            << "root/usr/bin" << true << true << "" << false << "root/usr/bin"
            << "root/usr/bin"
            << "" << QStringList{QStringLiteral("root/usr/bin/deployment.ini")};
    }

    // Builds the tree a row describes, resolves the layout from it and compares each field with
    // the row's relative paths made absolute.
    void choice()
    {
        QFETCH(QString, executable);
        QFETCH(bool, package);
        QFETCH(bool, officeFile);
        QFETCH(QString, home);
        QFETCH(bool, installed);
        QFETCH(QString, folder);
        QFETCH(QString, programs);
        QFETCH(QString, defaults);
        QFETCH(QStringList, deployment);

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString base = scratch.path() + QLatin1Char('/');
        QDir().mkpath(base + executable);
        if (package)
            makePackage(base + QStringLiteral("root"));
        if (officeFile)
            QVERIFY(putFile(base + QStringLiteral("root/etc/kelvora/deployment.ini"), "[update]\nhost=x\n"));
        const QString dataHome = base + QStringLiteral("data");
        // Turns a table path into the absolute one expected. With base "/tmp/x/", "home" becomes
        // "/tmp/x/home", while "<data>/kelvora" becomes "/tmp/x/data/kelvora": after the
        // replacement it already starts with a slash and must not get the base a second time.
        // Empty stays empty, otherwise a missing defaults folder would be compared with the
        // scratch folder itself.
        const auto abs = [&](const QString &p) {
            if (p.isEmpty())
                return QString();
            QString out = p;
            out.replace(QStringLiteral("<data>"), dataHome);
            return QDir::cleanPath(out.startsWith(QLatin1Char('/')) ? out : base + out);
        };

        kv::LayoutInputs in;
        in.executableFolder = base + executable;
        // An empty value must be passed on as empty. Prefixed with the base it would turn into a
        // real override that points at the scratch folder.
        in.homeOverride = home.isEmpty() ? QString() : base + home;
        in.dataHome = dataHome;
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);

        QCOMPARE(layout.installed, installed);
        QCOMPARE(layout.programFolder, abs(folder));
        QCOMPARE(layout.programsFolder, abs(programs));
        QCOMPARE(layout.defaultsFolder, abs(defaults));
        QStringList expected;
        for (const QString &p : deployment)
            expected << abs(p);
        QCOMPARE(layout.deploymentFiles, expected);
    }

    // The first start makes the user's folder owner-only and fills it from the shipped defaults.
    void firstStartFillsAPrivateFolder()
    {
        QTemporaryDir scratch;
        makePackage(scratch.filePath(QStringLiteral("root")));
        kv::LayoutInputs in;
        in.executableFolder = scratch.filePath(QStringLiteral("root/usr/lib/kelvora"));
        // Several levels are missing here, so the preparation has to make the whole chain of
        // parents and not just the last folder.
        in.dataHome = scratch.filePath(QStringLiteral("home/.local/share")); // does not exist yet
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);
        QVERIFY(layout.installed);

        const kv::FolderPreparation prep = kv::prepareProgramFolder(layout);
        QVERIFY2(prep.error.isEmpty(), qPrintable(prep.error));
        QVERIFY(prep.created);
        // The paths are relative to the defaults folder and the comparison depends on their order.
        // "DOC" comes first because capitals sort before small letters by character code.
        QCOMPARE(prep.copied, (QStringList{QStringLiteral("DOC/addr1.dat"), QStringLiteral("addr_info.ini"),
                                           QStringLiteral("deployment.ini")}));
        const QFileInfo folder(layout.programFolder);
        QVERIFY(folder.isDir());
        // The mask picks out the group and other bits, because permissions() also reports the
        // owner's and the current user's rights, which are set and would make a comparison of the
        // whole value fail.
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(folder.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(fileContent(layout.programFolder + QStringLiteral("/DOC/addr1.dat")), QByteArray("addresses\n"));
        const QFileInfo copy(layout.programFolder + QStringLiteral("/addr_info.ini"));
        // A copy needs rights of its own: the user must be able to edit it, and others must not
        // read it.
        QVERIFY(copy.permissions().testFlag(QFile::WriteOwner));
        QVERIFY(!copy.permissions().testFlag(QFile::ReadOther));
    }

    // A later start, after an upgrade that ships a new default: the user's own files stay as they are,
    // only what the user does not have is copied in; an existing folder keeps its rights.
    void laterStartsAddOnlyWhatIsMissing()
    {
        QTemporaryDir scratch;
        makePackage(scratch.filePath(QStringLiteral("root")));
        kv::LayoutInputs in;
        in.executableFolder = scratch.filePath(QStringLiteral("root/usr/lib/kelvora"));
        in.dataHome = scratch.filePath(QStringLiteral("data"));
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);
        // This is the first start. It fills the folder, and the lines below then change both sides
        // before the second start.
        QVERIFY(kv::prepareProgramFolder(layout).error.isEmpty());

        const QString mine = layout.programFolder + QStringLiteral("/deployment.ini");
        QVERIFY(putFile(mine, "[update]\nhost=http://mine\n"));
        // A file with no counterpart among the shipped defaults; the second start must neither
        // remove nor change it.
        QVERIFY(putFile(layout.programFolder + QStringLiteral("/KELVORATORV_env.ini"), "[USER]\nID=x\n"));
        // A default the user deleted counts as missing, so the next start brings it back. Only
        // presence is looked at, not the reason for the absence.
        QVERIFY(QFile::remove(layout.programFolder + QStringLiteral("/DOC/addr1.dat")));
        // Writing into the package's defaults plays the part of the upgrade.
        QVERIFY(putFile(layout.defaultsFolder + QStringLiteral("/DOC/addr2.dat"), "new in this version\n"));

        const kv::FolderPreparation again = kv::prepareProgramFolder(layout);
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
        QVERIFY(!again.created);
        // Two files and no more: addr1.dat was deleted and addr2.dat is new. deployment.ini is not
        // listed although its content now differs from the shipped one, since an existing file is
        // not compared or overwritten.
        QCOMPARE(again.copied, (QStringList{QStringLiteral("DOC/addr1.dat"), QStringLiteral("DOC/addr2.dat")}));
        QCOMPARE(fileContent(mine), QByteArray("[update]\nhost=http://mine\n"));
        QCOMPARE(fileContent(layout.programFolder + QStringLiteral("/KELVORATORV_env.ini")),
                 QByteArray("[USER]\nID=x\n"));
        QCOMPARE(fileContent(layout.programFolder + QStringLiteral("/DOC/addr2.dat")),
                 QByteArray("new in this version\n"));
    }

    // Run from a build, a missing program folder is made and nothing is copied into it.
    void aBuildCopiesNothing()
    {
        QTemporaryDir scratch;
        kv::LayoutInputs in;
        in.executableFolder = scratch.filePath(QStringLiteral("build/app"));
        in.homeOverride = scratch.filePath(QStringLiteral("home"));
        const kv::FolderPreparation prep = kv::prepareProgramFolder(kv::resolveProgramLayout(in));
        QVERIFY2(prep.error.isEmpty(), qPrintable(prep.error));
        QVERIFY(prep.created);
        QVERIFY(prep.copied.isEmpty());
        // Looks at the disk itself, so the check does not depend on what the preparation reports
        // in copied.
        QVERIFY(QDir(in.homeOverride).isEmpty());
    }

    // A program folder that cannot be made (its place is a file) is reported, nothing is copied.
    void anUnmakeableFolderIsReported()
    {
        QTemporaryDir scratch;
        makePackage(scratch.filePath(QStringLiteral("root")));
        // The program folder would be data/kelvora. With a plain file at "data" no folder can be
        // made below it, whatever rights the test runs with.
        QVERIFY(putFile(scratch.filePath(QStringLiteral("data")), "a file, not a folder"));
        kv::LayoutInputs in;
        in.executableFolder = scratch.filePath(QStringLiteral("root/usr/lib/kelvora"));
        in.dataHome = scratch.filePath(QStringLiteral("data"));
        const kv::FolderPreparation prep = kv::prepareProgramFolder(kv::resolveProgramLayout(in));
        QVERIFY(!prep.error.isEmpty());
        QVERIFY(!prep.created);
        QVERIFY(prep.copied.isEmpty());
    }

    // The office's settings are read first; what the user's own file sets replaces them, key by key.
    void deploymentSettingsInLayers()
    {
        QTemporaryDir scratch;
        const QString office = scratch.filePath(QStringLiteral("etc/deployment.ini"));
        const QString user = scratch.filePath(QStringLiteral("user/deployment.ini"));
        QVERIFY(putFile(office, "[endpoint]\nR_host=office.example\nR_port=7000\n[update]\nhost=http://upd.office\n"
                                "[web_R]\nMAIN_HOME=http://office/home\n"));
        // The commented-out R_host must not count as set, so the host still comes from the office.
        // R_port is set in both files, and ADMIN_PAGE only here.
        QVERIFY(putFile(user, "; the template, untouched\n;[endpoint]\n;R_host=server.example.net\n"
                              "[endpoint]\nR_port=7100\n[web_R]\nADMIN_PAGE=http://user/login\n"));

        // This overload takes a plain list and layers the files in the order given. The one taking
        // a layout, used in officeKeysComeFromTheOfficeAlone(), also refuses certain keys from the
        // user's file.
        const kv::Deployment both = kv::loadDeployment(QStringList{office, user});
        QCOMPARE(both.prodHost, QStringLiteral("office.example"));
        // The user's 7100 replaces the office's 7000, while the host from the same section stays
        // the office's: a section is merged by key and not replaced as a whole.
        QCOMPARE(both.prodPort, 7100);
        QCOMPARE(both.updateHost, QStringLiteral("http://upd.office"));
        // The page overrides merge in the same way, so the office's entry survives beside the
        // user's.
        QCOMPARE(both.webOverridesR.value(QStringLiteral("MAIN_HOME")), QStringLiteral("http://office/home"));
        QCOMPARE(both.webOverridesR.value(QStringLiteral("ADMIN_PAGE")), QStringLiteral("http://user/login"));

        // Without the office's file the user's file alone counts, over the built-in values.
        const kv::Deployment builtIn = kv::builtInDeployment();
        const kv::Deployment userOnly = kv::loadDeployment(QStringList{user});
        QCOMPARE(userOnly.prodHost, builtIn.prodHost);
        QCOMPARE(userOnly.prodPort, 7100);
        QCOMPARE(userOnly.updateHost, builtIn.updateHost);
        // Missing files change nothing.
        const kv::Deployment none = kv::loadDeployment(QStringList{scratch.filePath(QStringLiteral("absent.ini"))});
        QCOMPARE(none.prodHost, builtIn.prodHost);
        QCOMPARE(none.prodPort, builtIn.prodPort);
    }

    // An existing private folder with the usual rights (a script's "mkdir -p") is cut to the owner's at
    // start; one that is already owner-only is left alone, and a build's own folder is never touched.
    void anExistingFolderIsMadeOwnerOnly_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("homeOverride");
        QTest::addColumn<int>("mode"); // octal rights before the start
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("installed, readable by all") << true << false << 0755 << true;
        QTest::newRow("installed, group-writable") << true << false << 0770 << true;
        // A build with KELVORA_HOME set is narrowed too: the override makes the folder a private
        // one, although the layout is not an installed one.
        QTest::newRow("KELVORA_HOME made by a script") << false << true << 0755 << true;
        QTest::newRow("already owner-only") << true << false << 0700 << false;
        // Without the override the program folder is the executable's own folder, whose rights
        // must stay at 0755.
        QTest::newRow("a build's own folder") << false << false << 0755 << false;
    }
    // Makes the program folder beforehand with the row's rights, then checks both what the
    // preparation reports and the rights left on disk.
    void anExistingFolderIsMadeOwnerOnly()
    {
        QFETCH(bool, installed);
        QFETCH(bool, homeOverride);
        QFETCH(int, mode);
        QFETCH(bool, narrowed);
        QTemporaryDir scratch;
        kv::LayoutInputs in;
        if (installed) {
            makePackage(scratch.filePath(QStringLiteral("root")));
            in.executableFolder = scratch.filePath(QStringLiteral("root/usr/lib/kelvora"));
        } else {
            in.executableFolder = scratch.filePath(QStringLiteral("build/app"));
        }
        in.dataHome = scratch.filePath(QStringLiteral("data"));
        if (homeOverride)
            in.homeOverride = scratch.filePath(QStringLiteral("home"));
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);
        // The folder must exist before the preparation runs, otherwise created would be true and
        // no existing rights would be tested.
        QVERIFY(QDir().mkpath(layout.programFolder));
        // Qt's permission flags do not have the values of a Unix mode, so each of the nine bits is
        // mapped by position, lowest first. For 0755 the bits 0, 2, 3, 5, 6, 7 and 8 are set:
        // execute and read for others, the same for the group, and all three for the owner.
        const auto rights = [](int octal) {
            QFile::Permissions p;
            const QFile::Permission bits[] = {QFile::ExeOther, QFile::WriteOther, QFile::ReadOther,
                                              QFile::ExeGroup, QFile::WriteGroup, QFile::ReadGroup,
                                              QFile::ExeOwner, QFile::WriteOwner, QFile::ReadOwner};
            for (int i = 0; i < 9; ++i)
                if (octal & (1 << i))
                    p |= bits[i];
            return p;
        };
        // Set explicitly because the rights mkpath() gives depend on the process's umask. The
        // added user flags change nothing in the mode, as each row already gives the owner read
        // and write.
        QVERIFY(QFile::setPermissions(layout.programFolder, rights(mode) | QFile::ReadUser | QFile::WriteUser));
        const kv::FolderPreparation prep = kv::prepareProgramFolder(layout);
        QVERIFY2(prep.error.isEmpty(), qPrintable(prep.error));
        QVERIFY(!prep.created);
        QCOMPARE(prep.narrowed, narrowed);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions after = QFileInfo(layout.programFolder).permissions();
        // Only the build row reaches the else branch, where group and others must still have read
        // and execute. The 0700 row reports no narrowing but has to end up without foreign rights
        // like the narrowed ones.
        if (narrowed || mode == 0700)
            QCOMPARE(after & others, QFile::Permissions());
        else
            QCOMPARE(after & others, rights(mode) & others);
        QVERIFY(after.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // What the office alone decides: on an installed console the user's file cannot open the browser's
    // debugging port, name the programs the console starts or change the server's pinned key, yet may still
    // point the console at another server; a build's own file sets everything for its developer.
    void officeKeysComeFromTheOfficeAlone_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("officeFile");
        QTest::addColumn<int>("debugPort");
        QTest::addColumn<QString>("remoteSupport");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<int>("ignored");
        // The office's file below writes its fingerprint as 64 capital letters, so expecting small
        // ones here also checks that the value is normalized.
        const QString officePin = QString(64, QLatin1Char('a'));
        const QString userPin = QString(64, QLatin1Char('b'));
        // Four refused keys: the debugging port, the remote support program, its installer and the
        // pinned key. The user's R_host is the fifth key in that file and is accepted.
        QTest::newRow("installed, with the office's file") << true << true << 9333 << "office-help" << officePin << 4;
        // A missing office file does not hand its keys to the user: the same four are refused and
        // the built-in values stay.
        QTest::newRow("installed, without one") << true << false << 0 << ""
                                                << "" << 4;
        QTest::newRow("a build's own file") << false << false << 9444 << "user-help" << userPin << 0;
    }
    // Gives both files conflicting values and loads them through the layout, so the result shows
    // whose value won for each key.
    void officeKeysComeFromTheOfficeAlone()
    {
        QFETCH(bool, installed);
        QFETCH(bool, officeFile);
        QFETCH(int, debugPort);
        QFETCH(QString, remoteSupport);
        QFETCH(QString, pin);
        QFETCH(int, ignored);
        QTemporaryDir scratch;
        kv::LayoutInputs in;
        if (installed) {
            makePackage(scratch.filePath(QStringLiteral("root")));
            in.executableFolder = scratch.filePath(QStringLiteral("root/usr/lib/kelvora"));
            if (officeFile)
                QVERIFY(putFile(scratch.filePath(QStringLiteral("root/etc/kelvora/deployment.ini")),
                                "[developer]\nbrowser_debug_port=9333\n[devices]\nremote_support=office-help\n"
                                "[server]\nkey_sha256=" +
                                    QByteArray(64, 'A') + "\n"));
        } else {
            in.executableFolder = scratch.filePath(QStringLiteral("build/app"));
        }
        in.dataHome = scratch.filePath(QStringLiteral("data"));
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);
        // Written after the layout was resolved, which works because the user's path is listed
        // whether or not the file exists. putFile() also makes the program folder, as no
        // preparation runs in this test.
        QVERIFY(putFile(layout.programFolder + QStringLiteral("/deployment.ini"),
                        "[developer]\nbrowser_debug_port=9444\n[devices]\nremote_support=user-help\n"
                        "remote_support_installer=user-setup\n[server]\nkey_sha256=" +
                            QByteArray(64, 'b') + "\n[endpoint]\nR_host=other.example\n"));
        const kv::Deployment d = kv::loadDeployment(layout);
        QCOMPARE(d.browserDebugPort, debugPort);
        QCOMPARE(d.remoteSupportProgram, remoteSupport);
        // The office's file does not set the installer, so both installed rows fall back to the
        // built-in value; the user's entry counts only in a build.
        QCOMPARE(d.remoteSupportInstaller,
                 installed ? kv::builtInDeployment().remoteSupportInstaller : QStringLiteral("user-setup"));
        QCOMPARE(d.serverKeySha256, pin);
        QCOMPARE(d.prodHost, QStringLiteral("other.example"));
        QCOMPARE(d.ignoredUserKeys.size(), ignored);
        // Each entry has to begin with the program folder's path, so that a reader of the message
        // can tell which file holds the refused key.
        for (const QString &line : d.ignoredUserKeys)
            QVERIFY2(line.startsWith(layout.programFolder), qPrintable(line));
    }

    // A fingerprint as an office may write it; anything that is no SHA-256 in hex pins a key no server has
    // rather than none at all.
    void fingerprintForms_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kept");
        // Sixteen digits four times give the 64 that a SHA-256 has in hex.
        const QString hex = QStringLiteral("0123456789abcdef").repeated(4);
        QString colons;
        // Puts a colon before each pair but the first: "01", then ":23", then ":45", up to 32
        // pairs with 31 colons between them.
        for (int i = 0; i < 64; i += 2)
            colons += (i ? QStringLiteral(":") : QString()) + hex.mid(i, 2).toUpper();
        QTest::newRow("plain") << hex << hex;
        QTest::newRow("upper case with colons, blanks") << QStringLiteral("  ") + colons + QStringLiteral(" ") << hex;
        // Forty digits are valid hex but too few. The text is kept behind a prefix that is not
        // hex, so it can equal no real fingerprint, and what was written stays visible.
        QTest::newRow("too short") << hex.left(40) << QStringLiteral("unreadable:") + hex.left(40);
        // The length is right here and only the characters are wrong, since "g" is the first
        // letter past the hex digits. A check of the length alone would let this through.
        QTest::newRow("not hex") << QString(64, QLatin1Char('g'))
                                 << QStringLiteral("unreadable:") + QString(64, QLatin1Char('g'));
        QTest::newRow("empty: no pin") << QString() << QString();
    }
    // Writes the row's text as the only key of a file and compares what the loader keeps of it.
    void fingerprintForms()
    {
        QFETCH(QString, written);
        QFETCH(QString, kept);
        QTemporaryDir scratch;
        const QString file = scratch.filePath(QStringLiteral("deployment.ini"));
        QVERIFY(putFile(file, "[server]\nkey_sha256=" + written.toLatin1() + "\n"));
        QCOMPARE(kv::loadDeployment(QStringList{file}).serverKeySha256, kept);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstProgramFolder)
#include "tst_programfolder.moc"
