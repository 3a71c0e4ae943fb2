#pragma once
// Shared set-up of the reference-list tests: a temporary program folder with its LOG folder, the test
// server with every procedure set (the demo organisation included), a connected session and helpers to
// script paged replies and to read the day's log.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "demoaddresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/cp949.h"
#include "platform_fakes.h"
#include "reference_seed.h"
#include "serverfixture.h"
#include "session/lists/codetables.h"
#include "session/lists/loader.h"
#include "session/lists/storelists.h"
#include "tempprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace reftest {

class Session
{
public:
    explicit Session(const QString &userType = QStringLiteral("5001"))
    {
        // The address names a first start would find missing (a box) come from the demo set.
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        kv::resetCodePickers();
        gsl_Out_DVRY.clear();
        gs_ChkStNo.clear();
        gi_BrComboFirstIdx = 0;
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        QDir(folder.path()).mkpath(QStringLiteral("LOG"));
        gs_LogPath = folder.path() + QStringLiteral("/LOG/");
        kv::platform::setClock(&clock);
        gs_Version = QStringLiteral("1.3.01");
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        setUser(userType);
        proc_CreateTcpClient(go_TcpClient);
        connected = func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000);
        fx->clearRecords();
    }
    ~Session()
    {
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        kv::setLoaderWindow(nullptr);
        kv::platform::setClock(nullptr);
    }

    // A main window made in this folder reads its deployment from here and checks for updates here.
    bool prepareMainWindow()
    {
        if (!fx.pointDeploymentHere())
            return false;
        return kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx->httpUrl());
    }

    static void setUser(const QString &type)
    {
        USER_INFO.USER_TYPE_CD = type;
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = type.startsWith(QLatin1Char('7')) ? QString() : QStringLiteral("B000001");
        USER_INFO.ST.clear();
        USER_INFO.UserAuthGrade = type.mid(1).toInt();
        USER_INFO.GUBUN = QStringLiteral("R");
    }

    // The next request of proc is answered with these pages.
    void scriptPages(const QString &proc, const QList<QJsonObject> &pages)
    {
        fx->scriptReply(proc, kvts::Reply::pages(pages));
    }
    static QJsonObject page(const QJsonArray &rows, const QString &code = QStringLiteral("1"))
    {
        QJsonObject p = kvts::result(code, code == QLatin1String("1") ? QString() : QStringLiteral("조회 실패"));
        p.insert(QStringLiteral("OUT_ROW1"), rows);
        return p;
    }

    // Procedures the server received, in order ("CS00_17_V02" with its group: "CS00_17_V02:O3").
    QStringList procedures()
    {
        QStringList out;
        for (const kvts::Request &r : fx->requests()) {
            QString p = r.procedure;
            if (p == QLatin1String("CS00_17_V02"))
                p += QLatin1Char(':') + r.value(0);
            out << p;
        }
        return out;
    }

    // The day's log lines without their time stamps.
    QStringList logLines()
    {
        QStringList lines;
        for (const QFileInfo &fi : QDir(gs_LogPath).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(fi.absoluteFilePath());
            if (f.open(QIODevice::ReadOnly))
                for (const QString &l :
                     kv::cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                    lines << l.section(QLatin1Char('-'), 1);
        }
        return lines;
    }

    kv::test::TempProgramFolder folder;
    kv::test::ServerFixture fx;
    kv::platform::FakeClock clock{QDateTime(QDate(2028, 2, 10), QTime(10, 0))};
    bool connected = false;
};

// Rows as the server writes them in text form: every value followed by the separator.
inline QJsonArray textRows(const QList<QStringList> &rows)
{
    QJsonArray out;
    for (const QStringList &r : rows)
        out.append(QString(r.join(QStringLiteral("\u2502")) + QStringLiteral("\u2502")));
    return out;
}

// A store-list row with the given code, state, charge day and branch (the other values plain).
inline QStringList storeRow(const QString &code, const QString &state = QStringLiteral("1"),
                            const QString &chargeDay = QStringLiteral("5"),
                            const QString &br = QStringLiteral("B000001"), const QString &master = QStringLiteral("N"),
                            const QString &dvry = QStringLiteral("D001"))
{
    QStringList r(37);
    r[0] = code;
    r[1] = QStringLiteral("가게 ") + code;
    r[2] = QStringLiteral("0212345678");
    r[6] = state;
    r[10] = dvry;
    r[16] = master;
    r[20] = QStringLiteral("x");
    r[23] = chargeDay;
    r[28] = QStringLiteral("H0001");
    r[29] = br;
    r[34] = QStringLiteral("1");
    r[36] = QStringLiteral("2");
    return r;
}

} // namespace reftest
