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

bool putFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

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
    QDir().mkpath(root + QLatin1Char('/') + L(kv::kPackageProgramsDir));
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/deployment.ini"), "; template\n");
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/DOC/addr1.dat"), "addresses\n");
    putFile(root + QLatin1Char('/') + L(kv::kPackageDefaultsDir) + QStringLiteral("/addr_info.ini"), "[ADDR]\n");
}

} // namespace

class TstProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    // Paths in the table are relative to a scratch folder ("" for a value that must be empty); "<data>"
    // is the user's data home.
    void choice_data()
    {
        QTest::addColumn<QString>("executable"); // the executable's folder
        QTest::addColumn<bool>("package");       // a package's shipped defaults lie beside it
        QTest::addColumn<bool>("officeFile");    // the package root's etc/kelvora/deployment.ini exists
        QTest::addColumn<QString>("home");       // KELVORA_HOME
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("programs");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QStringList>("deployment");

        const QString pkg = QStringLiteral("root/usr/lib/kelvora");
        const QString shipped = QStringLiteral("root/usr/share/kelvora/defaults");
        const QString office = QStringLiteral("root/etc/kelvora/deployment.ini");
        const QString user = QStringLiteral("<data>/kelvora");

        QTest::newRow("build folder") << "build/app" << false << false << "" << false << "build/app"
                                      << "build/app"
                                      << "" << QStringList{QStringLiteral("build/app/deployment.ini")};
        QTest::newRow("build folder, KELVORA_HOME") << "build/app" << false << false << "home" << false << "home"
                                                    << "home"
                                                    << "" << QStringList{QStringLiteral("home/deployment.ini")};
        QTest::newRow("installed, no office settings")
            << pkg << true << false << "" << true << user << pkg << shipped << QStringList{user + L("/deployment.ini")};
        QTest::newRow("installed, office settings first") << pkg << true << true << "" << true << user << pkg << shipped
                                                          << QStringList{office, user + L("/deployment.ini")};
        // The override moves the user's files; the programs still come from the package only.
        QTest::newRow("installed, KELVORA_HOME") << pkg << true << true << "home" << true << "home" << pkg << shipped
                                                 << QStringList{office, QStringLiteral("home/deployment.ini")};
        QTest::newRow("package's folder name without its shipped files")
            << pkg << false << true << "" << false << pkg << pkg << "" << QStringList{pkg + L("/deployment.ini")};
        QTest::newRow("shipped files beside another folder")
            << "root/usr/bin" << true << true << "" << false << "root/usr/bin"
            << "root/usr/bin"
            << "" << QStringList{QStringLiteral("root/usr/bin/deployment.ini")};
    }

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
        const auto abs = [&](const QString &p) {
            if (p.isEmpty())
                return QString();
            QString out = p;
            out.replace(QStringLiteral("<data>"), dataHome);
            return QDir::cleanPath(out.startsWith(QLatin1Char('/')) ? out : base + out);
        };

        kv::LayoutInputs in;
        in.executableFolder = base + executable;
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
        in.dataHome = scratch.filePath(QStringLiteral("home/.local/share")); // does not exist yet
        const kv::ProgramLayout layout = kv::resolveProgramLayout(in);
        QVERIFY(layout.installed);

        const kv::FolderPreparation prep = kv::prepareProgramFolder(layout);
        QVERIFY2(prep.error.isEmpty(), qPrintable(prep.error));
        QVERIFY(prep.created);
        QCOMPARE(prep.copied, (QStringList{QStringLiteral("DOC/addr1.dat"), QStringLiteral("addr_info.ini"),
                                           QStringLiteral("deployment.ini")}));
        const QFileInfo folder(layout.programFolder);
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(folder.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(fileContent(layout.programFolder + QStringLiteral("/DOC/addr1.dat")), QByteArray("addresses\n"));
        const QFileInfo copy(layout.programFolder + QStringLiteral("/addr_info.ini"));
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
        QVERIFY(kv::prepareProgramFolder(layout).error.isEmpty());

        const QString mine = layout.programFolder + QStringLiteral("/deployment.ini");
        QVERIFY(putFile(mine, "[update]\nhost=http://mine\n"));
        QVERIFY(putFile(layout.programFolder + QStringLiteral("/KELVORATORV_env.ini"), "[USER]\nID=x\n"));
        QVERIFY(QFile::remove(layout.programFolder + QStringLiteral("/DOC/addr1.dat")));
        QVERIFY(putFile(layout.defaultsFolder + QStringLiteral("/DOC/addr2.dat"), "new in this version\n"));

        const kv::FolderPreparation again = kv::prepareProgramFolder(layout);
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
        QVERIFY(!again.created);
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
        QVERIFY(QDir(in.homeOverride).isEmpty());
    }

    // A program folder that cannot be made (its place is a file) is reported, nothing is copied.
    void anUnmakeableFolderIsReported()
    {
        QTemporaryDir scratch;
        makePackage(scratch.filePath(QStringLiteral("root")));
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
        QVERIFY(putFile(user, "; the template, untouched\n;[endpoint]\n;R_host=server.example.net\n"
                              "[endpoint]\nR_port=7100\n[web_R]\nADMIN_PAGE=http://user/login\n"));

        const kv::Deployment both = kv::loadDeployment(QStringList{office, user});
        QCOMPARE(both.prodHost, QStringLiteral("office.example"));
        QCOMPARE(both.prodPort, 7100);
        QCOMPARE(both.updateHost, QStringLiteral("http://upd.office"));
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
};

QTEST_GUILESS_MAIN(TstProgramFolder)
#include "tst_programfolder.moc"
