#pragma once
// Shared by the settings window's tests: a recording device reconnector, a settings value as the file
// holds it, the log text, and the console's connection to the fixture's server.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "devices/callerid.h"
#include "devices/channels.h"
#include "devices/cid/cidsettings.h"
#include "devices/testpage.h"
#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/deployment.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/cp949.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/desk/frm_chrome.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/settings/frm_config.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "msgboxanswerer.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/settings/device_reconnect.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "widgets/inputs/imagecombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace configtest {

class RecordingReconnector : public kv::DeviceReconnector
{
public:
    QStringList calls;
    bool reconnectCallerIdServer() override
    {
        calls << QStringLiteral("cid");
        return serverAnswers;
    }
    bool serverAnswers = true;
    void telephonyLogin() override { calls << QStringLiteral("kt"); }
    QString reconnectCallerIdDevice(int n) override
    {
        calls << QStringLiteral("device%1").arg(n);
        if (failLibrary && COM_CID_INFO[size_t(n - 1)].iType >= 2) {
            // As the main window does when the driver library does not initialise: the slot goes off.
            COM_CID_INFO[size_t(n - 1)].Use_yn = QStringLiteral("0");
            kv::settings::settingsFile().WriteString(QStringLiteral("COMCID%1").arg(n), QStringLiteral("USE"),
                                                     QStringLiteral("0"));
        }
        return serialError;
    }
    bool failLibrary = false;
    QString serialError;
    void reconnectPrinter(int n) override { calls << QStringLiteral("printer%1").arg(n); }
};

// A PC with the multi-line control of caller-ID kind 4.
class AvailableMultiLine : public kv::devices::MultiLineControl
{
public:
    bool available() const override { return true; }
};

inline QString settingsValue(const QString &section, const QString &key)
{
    const kv::IniFile ini(kv::settings::filePath());
    return ini.ReadString(section, key, QStringLiteral("<none>"));
}

// Every log line written under the log folder.
inline QString allLogs(const QString &folder)
{
    QString text;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(f.readAll());
    }
    return text;
}

// The console's connection to the fixture's server, as the start-up makes it.
inline bool connectTo(kv::test::ServerFixture &fx)
{
    gs_Sep = QStringLiteral("\u2502");
    gs_LangCode = QStringLiteral("0001");
    gs_EditionCode = QStringLiteral("KVA");
    gs_Version = QStringLiteral("1.3.01");
    kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
    proc_CreateTcpClient(go_TcpClient);
    return func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000);
}

inline TST_LIST store(const QString &code, const QString &name)
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    return s;
}

} // namespace configtest
