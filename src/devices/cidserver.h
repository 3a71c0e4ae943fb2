#pragma once
// The network caller-ID server: its fixed-width packets and the client that announces this console's
// extension, asks for new calls every 700 ms and hands every reported call on.
//
// Packets are ASCII. The "101" request and a classic reply carry a whole call record (93 characters); the
// "102" request only its first seven fields (49 characters). In the new framing a message ends with ETX
// and a reply holds calls separated by 01, each "line,called number,calling number,time".

#include "foundation/records/records_devices.h"
#include "foundation/system/services.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>

#include <functional>

namespace kv::cid {

inline constexpr char kEtx = '\x03';
inline constexpr char kCallSeparator = '\x01';
inline constexpr int kPacketLength = 93;
// The longest reply taken: a new-framing reply holds a few calls of some 60 characters each.
inline constexpr qint64 kMaxFrameBytes = 64 * 1024;

enum class Framing
{
    Classic = 0,
    New = 1
};

// The "101" request for an extension (spaces removed first); a "," in it carries station, result and
// number.
QString func_CidPacket101(const QString &extension);
// The "102" poll request of the new framing.
QString func_CidPacket102(const QString &extension);
// A classic reply split at the packet's positions, every field trimmed; a short text gives empty fields.
bool func_CidPacketParse(const QString &text, HEADER &header);

// The calls of a new-framing reply (ETX already removed or not). A call with fewer than four values is
// skipped and counted in malformed (when given), the first of them kept in firstMalformed (when given);
// empty calls between separators are skipped.
QVector<HEADER> parseNewFramingReply(const QString &reply, const QString &extension, int *malformed = nullptr,
                                     QString *firstMalformed = nullptr);

inline constexpr int kRoutedCallsPerSecond = 3;
inline constexpr int kKeptCallsPerSecond = 10;
inline constexpr int kLoggedFramesPerSecond = 5;
// After a burst the user is told again only when this long has passed since the last telling.
inline constexpr qint64 kTellAgainMs = 10 * 60 * 1000;

// An allowance per whole second of a millisecond clock: take() grants `perSecond` times in each second
// and refuses the rest of it.
class SecondBudget
{
public:
    explicit SecondBudget(int perSecond) : m_perSecond(perSecond) {}
    bool take(qint64 nowMs);

private:
    int m_perSecond;
    qint64 m_second = -1;
    int m_used = 0;
};

// Whether a caller-ID server address can be connected to: a dotted IPv4 address (four numbers of 0 to 255),
// blanks around it ignored. A name ("abc.def") or a short text is no server address.
bool serverAddressUsable(const QString &address);

// The client's settings, read at every connect.
struct ServerSettings
{
    QString host;
    int port = 20005;
    QString extension;
    Framing framing = Framing::New;
};

class CidServerClient : public QObject
{
    Q_OBJECT
public:
    explicit CidServerClient(QObject *parent = nullptr);
    // Closes the connection without reporting it: the lamp may be gone by then.
    ~CidServerClient() override;

    kv::Hook<ServerSettings()> settings{"callerId.server.settings"};     // read at every connect and poll
    kv::Hook<void(const HEADER &)> route{"callerId.server.route"};       // a call within the routed budget
    kv::Hook<void(const HEADER &)> keep{"callerId.server.keep"};         // a call held back: history only
    kv::Hook<void()> callsHeldBack{"callerId.server.callsHeldBack"};     // the user is told (see above)
    kv::Hook<void(bool active)> showLamp{"callerId.server.showLamp"};    // true: connected and polling
    kv::Hook<bool()> isFirstInstance{"callerId.server.isFirstInstance"}; // only the first running console polls
    kv::Hook<void()> hostRejected{"callerId.server.hostRejected"};       // no server address

    int connectTimeoutMs = 1000;
    int connectReadTimeoutMs = 1000;
    int pollReadTimeoutMs = 2000;
    int settleMs = 100; // the wait between connecting and announcing
    // The milliseconds of a monotonic clock the per-second allowances count in (tests give their own).
    std::function<qint64()> monotonicMs;

    // (Re)connects and announces the extension. False when the address is unusable or the server cannot be
    // reached or answered wrongly (logged); polling then stays stopped until the next connect.
    bool connectAndAnnounce();
    // One poll: what the timer runs.
    void tick();
    // Decodes one reply and routes its calls (within the budgets above).
    void readReply(const QString &reply, Framing framing);
    void disconnectFromServer();

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool isPolling() const { return m_timer.isActive(); }
    bool stopMark() const { return m_stopMark; }
    int failureCount() const { return m_failures; }
    int pollInterval() const { return m_timer.interval(); }
    bool lampActive() const { return m_lamp; }
    QTimer *timer() { return &m_timer; }

private:
    // The next reply: 93 characters (classic) or the text up to ETX (new); false with error on time-out.
    bool readOne(Framing framing, int timeoutMs, QString *reply, QString *error);
    // Moves what the socket holds into the pending bytes (never more than one frame's worth beyond them).
    void takeArrived();
    // Cuts a whole frame off the pending bytes; false when none is whole yet.
    bool cutFrame(Framing framing, QString *reply);
    // Routes a polled reply; a '@' in it stops the polling. error receives what went wrong.
    void takePolled(const QString &reply, Framing framing, QString *error);
    void setLamp(bool active);
    ServerSettings currentSettings() const;
    // A frame's log line, when this second's allowance has room (else it is counted).
    void logFrame(const QString &text);
    // A call: routed, kept in the history only, or dropped, by this second's allowances.
    void handOn(const HEADER &call);
    // Something went over its allowance: the burst's first line, and the user told once.
    void overBudget(bool callHeldBack);
    // A burst with nothing over its allowance for a whole second has ended: its counts are logged.
    void endBurstIfQuiet();

    QTcpSocket m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    SecondBudget m_routeBudget{kRoutedCallsPerSecond};
    SecondBudget m_keepBudget{kKeptCallsPerSecond};
    SecondBudget m_logBudget{kLoggedFramesPerSecond};
    bool m_inBurst = false;
    qint64 m_lastOverMs = 0;
    qint64 m_toldAtMs = -1;
    int m_keptOnly = 0;
    int m_dropped = 0;
    int m_unlogged = 0;
    QByteArray m_pending;
    bool m_stopMark = false;
    bool m_lamp = false;
    int m_failures = 0;
};

} // namespace kv::cid
