// The settings window's buttons that start something: the editor installer, the external order-app
// program and the login keep-time window.

#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/settings/frm_config.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "platform/processes.h"
#include "session/desk/housekeeping.h"

#include <QComboBox>
#include <QFileInfo>

// Starts the editor's installer from the program folder. If the setup file is not there the click
// does nothing and shows no message.
void TFRM_CONFIG::cxButton2Click()
{
    const QString installer = kv::programFilesPath(QStringLiteral("acroedit_setup.exe"));
    if (QFileInfo::exists(installer))
        kv::platform::processes().start(installer, {});
}

void TFRM_CONFIG::btnTransAppExecClick()
{
    // The one name serves both the running check and the path, so the check looks for the same
    // program that would be started.
    const QString name = QString::fromLatin1(kv::companionProgram);
    auto &processes = kv::platform::processes();
    if (processes.isRunning(name)) {
        func_ShowMsg(QStringLiteral("이미 실행중입니다."), QStringLiteral("I"));
        return;
    }
    // The path is looked up after the running check, so a program that is already running gets the
    // message even if its file is gone.
    const QString path = kv::programFilesPath(name);
    if (!QFileInfo::exists(path))
        return;
    // The program talks to the test server when the console does.
    QStringList arguments;
    if (USER_INFO.GUBUN.str() == QLatin1String("T"))
        arguments << QStringLiteral("/t");
    processes.start(path, arguments);
}

void TFRM_CONFIG::cxButton10Click()
{
    // An existing window is reused and left alive for its other users. Only a window created here
    // is deleted at the end.
    TfrmSessionTimeSet *window = frmSessionTimeSet;
    const bool own = !window;
    if (own)
        window = new TfrmSessionTimeSet(this);
    bool numeric = false;
    const int seconds = gs_SessionKeepTime.toInt(&numeric);
    // The list is searched by its data, the seconds. A setting that is not a number, or a time
    // that is not offered, gives -1 and leaves the window's own selection.
    const int at = numeric ? window->ccbSessiontime->findData(seconds) : -1;
    if (at >= 0)
        window->ccbSessiontime->setCurrentIndex(at);
    window->exec();
    window->close();
    if (own)
        delete window;
}
