// The program's main body: the marker's first-instance flag across two processes and the long-lived
// windows created in order.

#include "courier/frm_card_appr_list.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/standins.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_chrome.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/login/frm_ad.h"
#include "mainwindow/program.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "mainwindow/waitnotice.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/past/frm_ord_old.h"
#include "platform/linux/instancemarker.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <iostream>

namespace {

// Run as "<test program> tst_programstart --marker-child <name>": prints this process's first-instance
// flag for the marker.
int markerChild(const char *name)
{
    kv::platform::LinuxInstanceMarker marker;
    std::cout << (marker.acquire(QString::fromLatin1(name)) ? 1 : 0) << std::endl;
    return 0;
}

QString childFlag(const QString &name)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("tst_programstart"), QStringLiteral("--marker-child"), name});
    if (!child.waitForFinished(10000))
        return QStringLiteral("timeout");
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed();
}

} // namespace

class TstProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void secondProcessIsNotTheFirstInstance()
    {
        // The marker's lock files go to a runtime folder of the test's own (the child inherits it).
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        auto restore = qScopeGuard([&] {
            if (hadRuntime)
                qputenv("XDG_RUNTIME_DIR", previousRuntime);
            else
                qunsetenv("XDG_RUNTIME_DIR");
        });
        const QString name = QStringLiteral("KELVORATORV-test-%1").arg(QCoreApplication::applicationPid());
        kv::platform::LinuxInstanceMarker mine;
        kv::platform::setInstanceMarker(&mine);
        QCOMPARE(kv::openInstanceMarker(name), 1);
        QCOMPARE(childFlag(name), QStringLiteral("0"));
        // Once the first copy is gone the next one is first again.
        mine.release();
        QCOMPARE(childFlag(name), QStringLiteral("1"));
        kv::platform::setInstanceMarker(nullptr);
    }

    void startCreatesTheLongLivedWindowsInOrder_data()
    {
        QTest::addColumn<bool>("markerFree");
        QTest::newRow("first copy") << true;
        QTest::newRow("second copy") << false;
    }

    void startCreatesTheLongLivedWindowsInOrder()
    {
        QFETCH(bool, markerFree);
        kv::test::TempProgramFolder folder;
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::platform::FakeInstanceMarker marker;
        marker.first = markerFree;
        kv::platform::FakeProcesses processes;
        kv::platform::setInstanceMarker(&marker);
        kv::platform::setProcesses(&processes);
        kv::resetGlobals();
        gi_EditionIndex = 0;
        USER_INFO.GUBUN = QStringLiteral("T");

        QVERIFY(kv::startProgram());
        QCOMPARE(marker.acquired, QStringList{QStringLiteral("KELVORATORV")});
        QCOMPARE(gi_FirstInstance, markerFree ? 1 : 0);
        QCOMPARE(gi_EditionIndex, 32);
        QCOMPARE(USER_INFO.GUBUN.str(), QStringLiteral("R"));
        QCOMPARE(USER_INFO.GUBUN_MODE.str(), QStringLiteral("R"));
        QVERIFY(FRM_MAIN);
        QCOMPARE(FRM_MAIN->windowTitle(), QStringLiteral("켈보라관리자"));
        // The work screens dock in creation order; the separate windows belong to the main window.
        QCOMPARE(FRM_MAIN->pnlMainBoard->count(), 4);
        QCOMPARE(FRM_MAIN->pnlMainBoard->widget(0), static_cast<QWidget *>(FRM_CHR_MAIN));
        QCOMPARE(FRM_MAIN->pnlMainBoard->widget(1), static_cast<QWidget *>(FRM_ORD_OLD));
        QCOMPARE(FRM_MAIN->pnlMainBoard->widget(2), static_cast<QWidget *>(FRM_ORD));
        QCOMPARE(FRM_MAIN->pnlMainBoard->widget(3), static_cast<QWidget *>(FRM_ACP));
        for (QWidget *w : std::initializer_list<QWidget *>{frmCardApprList, frmChrome, frmAd, frmSessionTimeSet}) {
            QVERIFY(w);
            QCOMPARE(w->parentWidget(), static_cast<QWidget *>(FRM_MAIN));
        }
        QVERIFY(kv::loginHook); // the show path runs the login
        // A wait for the server shows itself through the window layer's presenter.
        QVERIFY(dynamic_cast<kv::WidgetWaitPresenter *>(kv::waitPresenter.get()));
        QVERIFY(!kv::missingServices().contains(QStringLiteral("channel.waitPresenter")));

        kv::destroyProgramWindows();
        QVERIFY(!FRM_MAIN && !FRM_ORD && !frmAd);
        kv::loginHook = nullptr;
        kv::platform::setInstanceMarker(nullptr);
        kv::platform::setProcesses(nullptr);
    }

    // The program installs stand-ins where a function is still to come: they are listed (and logged at the
    // start) as such, and one used from the board tells the user; the main window's go with it.
    void standInsAreListed()
    {
        kv::platform::FakeInstanceMarker marker;
        kv::platform::FakeProcesses processes;
        kv::platform::setInstanceMarker(&marker);
        kv::platform::setProcesses(&processes);
        kv::resetGlobals();
        const auto restore = qScopeGuard([] {
            kv::destroyProgramWindows();
            kv::loginHook = nullptr;
            kv::platform::setInstanceMarker(nullptr);
            kv::platform::setProcesses(nullptr);
        });
        QVERIFY(kv::startProgram());
        const QStringList standIns = kv::standIns();
        // Only the caller-ID and telephony facilities this platform lacks.
        QCOMPARE(standIns,
                 (QStringList{"devices.callerIdLibrary", "devices.multiLineControl", "devices.telephonyControl"}));
        for (const QString &name : standIns)
            QVERIFY2(!kv::missingServices().contains(name), qPrintable(name)); // installed, as a stand-in
        kv::destroyProgramWindows();
        QVERIFY2(kv::standIns().isEmpty(),
                 qPrintable(kv::standIns().join(QLatin1Char(',')))); // they go with their windows
    }

    // The services check needs no list: a hook declared anywhere and left empty is reported by its name
    // while it exists, and so is a program hook that is emptied again.
    void aHookLeftEmptyIsReported()
    {
        kv::platform::FakeInstanceMarker marker;
        kv::platform::FakeProcesses processes;
        kv::platform::setInstanceMarker(&marker);
        kv::platform::setProcesses(&processes);
        kv::resetGlobals();
        const auto restore = qScopeGuard([] {
            kv::destroyProgramWindows();
            kv::loginHook = nullptr;
            kv::platform::setInstanceMarker(nullptr);
            kv::platform::setProcesses(nullptr);
        });
        QVERIFY(kv::startProgram());
        const QStringList before = kv::missingServices();
        QVERIFY2(!before.contains(QStringLiteral("board.openBundleWindow")), qPrintable(before.join(',')));
        QVERIFY2(!before.contains(QStringLiteral("intake.desk")), qPrintable(before.join(',')));
        {
            kv::Hook<void(int)> added{"test.addedHook"};
            QCOMPARE(kv::missingServices(), before + QStringList{"test.addedHook"});
            added = [](int) {};
            QCOMPARE(kv::missingServices(), before);
        }
        const auto reinstall = FRM_ORD->orderMenu()->openBundleWindow;
        FRM_ORD->orderMenu()->openBundleWindow = nullptr;
        QVERIFY(kv::missingServices().contains(QStringLiteral("board.openBundleWindow")));
        FRM_ORD->orderMenu()->openBundleWindow = reinstall;
        QCOMPARE(kv::missingServices(), before);
    }
};

static int testMain(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--marker-child") == 0)
        return markerChild(argv[2]);
    QApplication app(argc, argv);
    TstProgramStart t;
    return QTest::qExec(&t, argc, argv);
}
KV_TEST_ENTRY(testMain)

#include "tst_programstart.moc"
