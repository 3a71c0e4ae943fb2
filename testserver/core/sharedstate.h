#pragma once
// The state the public TestServer object and its network thread share; every member under `mutex`
// except `data` and `journal` (they lock themselves) and `rsa` (made once before the thread starts, used by
// it only).

#include "journal.h"
#include "testserver.h"
#include "wire.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <array>
#include <memory>
#include <optional>

namespace kvts {

struct TestServer::Shared
{
    struct ScriptEntry
    {
        QString procedure;
        std::optional<Reply> reply;
        std::optional<Fault> fault;
        int remaining = 1;
    };
    struct KeyFaultEntry
    {
        KeyFault fault;
        int remaining = 1;
    };
    struct HttpScript
    {
        QString path;
        HttpResponse response;
        int remaining = 1;
    };

    mutable QMutex mutex;
    QHash<QString, Handler> handlers; // key: procedure + '\x1f' + call type
    Handler defaultHandler;           // set by a test: answers the procedures without a handler
    QList<ScriptEntry> scripts;
    QList<KeyFaultEntry> keyFaults;
    QHash<QString, HttpHandler> httpRoutes;
    QList<HttpScript> httpScripts;
    std::optional<QByteArray> finderAnswer;
    bool repeatLastFrame = false;
    FaultProfile faults;
    std::array<int, 2> deviceEvents{};   // printer, caller-ID server; since the profile was set
    QHash<QString, int> procedureCounts; // requests of each procedure since the profile was set
    int profileReplies = 0;              // replies the profile saw since it was set
    QSet<int> earlyPlayed;               // the kinds of the early schedule played since the profile was set
    QHash<QString, int> playedFaults;

    QList<Request> requests;
    QList<AppliedWrite> appliedWrites;
    QList<Request> unhandled;
    QList<HttpRequest> httpRequests;
    QStringList sessionKeys;
    QStringList protocolErrors;
    QStringList events;
    int keyRequests = 0;
    int keyDeliveries = 0;
    int accepted = 0;
    int open = 0;
    int requestSequence = 0;
    int httpSequence = 0;

    quint16 tcpPort = 0;
    quint16 httpPort = 0;
    bool printEvents = false;
    int liveLoadHoldMs = 0; // set before the thread starts, never changed after

    Dataset data;
    std::unique_ptr<wire::RsaKeyPair> rsa;
    std::unique_ptr<JournalWriter> journal; // set before the thread starts, when journalling
    QByteArray publicKeyBase64;

    static QString handlerKey(const QString &procedure, const QString &callType)
    {
        return procedure + QChar(0x1f) + callType;
    }

    // Adds an event line (takes the lock).
    void event(const QString &line);
    void protocolError(const QString &line);
    // Takes one use of the first key fault that `accept` approves, if any.
    std::optional<KeyFault> takeKeyFault(const std::function<bool(KeyFault::Kind)> &accept);
    // Counts a fault of the profile and writes its event line.
    void countFault(const QString &name, const QString &line);
};

} // namespace kvts
