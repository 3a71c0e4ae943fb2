#pragma once
// Shared set-up of the login tests: a temporary program folder, the local test server with the deployment
// pointed at it, a fresh session, a settings file, a recording system-time service and the message-box
// answerer; plus helpers that build login replies and act on modal windows once they show.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "demoaddresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/text/cp949.h"
#include "mainwindow/login/login.h"
#include "msgboxanswerer.h"
#include "platform/systemtime.h"
#include "platform_fakes.h"
#include "procs_login.h"
#include "serverfixture.h"
#include "session/login/startup.h"
#include "tempprogramfolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace logintest {

// Every column of an accepted login row with a value of its own, so a value in the wrong field shows.
inline QJsonObject fullRow()
{
    QJsonObject r;
    const QStringList v = {QStringLiteral("900123"),         // C_0 USER_SEQ_NO
                           QStringLiteral("홍길동"),         // C_1 NM
                           QStringLiteral("5001"),           // C_2 USER_TYPE_CD
                           QStringLiteral("H0042"),          // C_3 HD
                           QStringLiteral("B004201"),        // C_4 BR
                           QStringLiteral("S000777"),        // C_5 ST
                           QStringLiteral("31"),             // C_6 DEV_SEQ_NO
                           QStringLiteral("강남 지사"),      // C_7 GRP_NAME
                           QStringLiteral("123456"),         // C_8 GRP_CASH
                           QStringLiteral("01098765432"),    // C_9 AUTH_TEL
                           QStringLiteral("20261201093000"), // C_10 server time
                           QStringLiteral("088"),            // C_11 VBank_Code
                           QStringLiteral(" 110-222-333 "),  // C_12 VBank
                           QStringLiteral("Y"),              // C_13 PIN_NUM_YN
                           QStringLiteral("D042"),           // C_14 MNG_DVRY_TYPE_CD
                           QStringLiteral("Y"),              // C_15 DVRY_MNG_YN
                           QStringLiteral("N"),              // C_16 phone verification
                           QStringLiteral("N"),              // C_17 PC registration
                           QStringLiteral("2"),              // C_18 GRP_STATUS
                           QStringLiteral("1001,1003"),      // C_19 same-day list
                           QStringLiteral(" 신한은행 "),     // C_20 VBank_Name
                           QStringLiteral("지사관리자"),     // C_21 USER_TYPE_NAME
                           QStringLiteral("Y"),              // C_22 BTOB_YN
                           QStringLiteral("Y"),              // C_23 EMP_SUPP_YN
                           QStringLiteral("N"),              // C_24 CONTRACT_YN
                           QStringLiteral("Y"),              // C_25 PLATFORM_PAY_YN
                           QStringLiteral("Y"),              // C_26 DCF_CONTRACT_YN
                           QStringLiteral("K7")};            // C_27 DCF_BRAND_VALUE
    for (int i = 0; i < v.size(); ++i)
        r.insert(QStringLiteral("C_%1").arg(i), v[i]);
    return r;
}

inline QJsonObject loginPayload(const QString &code, const QString &msg, const QJsonObject &row)
{
    QJsonObject p{
        {QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}, {QStringLiteral("OUT_VAL"), QString()}};
    if (!row.isEmpty())
        p.insert(QStringLiteral("OUT_ROW1"), QJsonArray{row});
    return p;
}

// Runs action once the object that global points at exists and is visible (polled every 20 ms while a
// modal loop runs). Gives up after timeoutMs and records that in *missed.
template <class W>
void whenShown(W *&global, std::function<void(W *)> action, bool *missed = nullptr, int timeoutMs = 15000)
{
    auto *timer = new QTimer;
    auto *elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, &global, action, missed, timeoutMs] {
        *elapsed += 20;
        if (global && global->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            action(global);
            return;
        }
        if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            if (missed)
                *missed = true;
        }
    });
    timer->start(20);
}

// One test's world. Construct at the start of a test function; it tears everything down again.
class Session
{
public:
    Session()
    {
        // The address names a first start would find missing (a box) come from the demo set.
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        kv::login::resetHooks();
        // A first login asks the keep time in a modal window; tests that want it install their own hook.
        kv::startup::hooks() = {};
        kv::startup::hooks().askKeepTime = [] {};
        QDir(folder.path()).mkpath(QStringLiteral("LOG"));
        QDir(folder.path()).mkpath(QStringLiteral("CID"));
        QDir().mkpath(kv::requestLogFolder());
        gs_LogPath = folder.path() + QStringLiteral("/LOG/");
        gs_CidPath = folder.path() + QStringLiteral("/CID/");
        ok = fx.pointDeploymentHere();
        gs_ServerHost = fx.host(); // windows tested on their own skip the endpoint lookup
        gi_ServerPort = fx.port();
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        ini = std::make_unique<kv::IniFile>(folder.filePath(QStringLiteral("KELVORA.ini")));
        go_IniFile = ini.get();
        USER_INFO.MC = QStringLiteral("[A]1A2B-3C4D");
        USER_INFO.GUBUN = QStringLiteral("R");
        USER_INFO.GUBUN_MODE = QStringLiteral("R");
        gs_BuildStamp = QStringLiteral("202612010930");
        kv::platform::setSystemTime(&systemTime);
    }
    ~Session()
    {
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        kv::platform::setSystemTime(nullptr);
        kv::setRequestLogEnabled(false);
        kv::login::resetHooks();
        kv::startup::hooks() = {};
        go_IniFile = nullptr;
    }

    // Replaces the server's answer to the next login.
    void scriptLogin(const QString &code, const QString &msg = QString(), const QJsonObject &row = fullRow())
    {
        fx->scriptReply(QStringLiteral("LN02_01_V02"), kvts::Reply::single(loginPayload(code, msg, row)));
    }

    // Typed credentials as the login window would leave them.
    static void typed(const QString &id, const QString &pw)
    {
        USER_INFO.ID = id;
        USER_INFO.PW = pw;
    }

    // Everything written to the program log and to the per-request logs.
    QString logText() const
    {
        QString all;
        for (const QString &dir : {gs_LogPath, kv::requestLogFolder()}) {
            for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files)) {
                QFile file(f.filePath());
                if (file.open(QIODevice::ReadOnly))
                    all += kv::cp949::decode(file.readAll()); // the logs are written in the system code page
            }
        }
        return all;
    }

    kv::test::TempProgramFolder folder;
    kv::test::ServerFixture fx;
    kv::platform::FakeSystemTime systemTime;
    std::unique_ptr<kv::IniFile> ini;
    bool ok = false;
};

} // namespace logintest
