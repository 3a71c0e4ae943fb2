#pragma once
// What the order menu's action tests share: a session connected to the local test server with the
// requests it records, the popup fields of an order, and status neighbours without a server for the
// outcomes a server cannot easily give (no reply, a broken reply).

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "orders/actions/orderstatusactions.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"

#include <QDateTime>
#include <QDir>

namespace kv::test {

inline const QString kFirstDemoOrder = QStringLiteral("D2601000001"); // the first order the demo generator makes

// A connected session against the fixture's server.
struct ActionSession
{
    ActionSession()
    {
        kv::resetGlobals();
        gi_EditionIndex = 32;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        QDir(folder.path()).mkpath(QStringLiteral("LOG"));
        gs_LogPath = folder.path() + QStringLiteral("/LOG/");
        gs_Version = QStringLiteral("1.3.01");
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        connected = func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000);
        fx->clearRecords();
    }
    ~ActionSession()
    {
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
    }
    ActionSession(const ActionSession &) = delete;
    ActionSession &operator=(const ActionSession &) = delete;

    // The values of each request of a procedure, in order.
    QList<QStringList> sent(const QString &proc)
    {
        QList<QStringList> out;
        for (const kvts::Request &r : fx->requests(proc))
            out << r.values;
        return out;
    }
    // Every procedure requested, in order.
    QStringList procedures()
    {
        QStringList out;
        for (const kvts::Request &r : fx->requests())
            out << r.procedure;
        return out;
    }

    TempProgramFolder folder;
    ServerFixture fx;
    bool connected = false;
};

inline kv::orders::PopupFields popupFields(const QString &ordNo, const QString &status)
{
    kv::orders::PopupFields f;
    f.orderNo = ordNo;
    f.orderStatus = status;
    return f;
}

// Status neighbours that record every call and answer each with `reply`.
class FakeStatusServices : public kv::orders::StatusServices
{
public:
    QString call(const QString &proc, const QString &, const QString &params, int timeoutMs) override
    {
        calls << proc + QLatin1Char(' ') + params;
        timeouts << timeoutMs;
        return reply;
    }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        calls << proc;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    int showMsg(const QString &text, const QString &) override
    {
        boxes << text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
    void reload(kv::orders::StatusTab) override { ++reloads; }
    QString reply;
    QStringList calls, boxes, logs;
    QList<int> timeouts;
    int reloads = 0;
};

} // namespace kv::test
