#pragma once
// The local application server for tests and demos. It listens on 127.0.0.1 for the console's framed,
// encrypted procedure calls (its own RSA key pair, made at start; one AES session key per connection)
// and answers HTTP for the endpoint finder and later web routes. All sockets live on a thread of the
// server's own, so a console that blocks its thread while waiting for a reply still gets one; every
// method here may be called from any thread.
//
//   kvts::TestServer server;
//   server.addProcedure("CS01_11_V03", "", [](const kvts::Request &req, kvts::Dataset &data) {
//       return kvts::Reply::result("1", {}, req.values.value(0));
//   });
//   server.start();                       // 127.0.0.1, free ports
//   ... console calls ...
//   QCOMPARE(server.requests("CS01_11_V03").size(), 1);

#include "dataset.h"
#include "faultprofile.h"
#include "journal.h"
#include "serverreply.h"
#include "writeprocs.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace kvts {

// One decoded procedure request as the server received it.
struct Request
{
    int connection = 0; // 1, 2, ... in accept order
    int sequence = 0;   // 1, 2, ... over all connections
    // 1, 2, ... among the requests of the same procedure since the fault profile was last set (or since the
    // server was made): the profile draws a request's fault by it, not by the sequence, so that requests
    // of other procedures in between (the board's polls, which follow the clock) change no draw.
    int procedureIndex = 0;
    QByteArray header;       // the 12 header bytes of the frame
    QString json;            // the decrypted request text
    QJsonObject fields;      // every member
    QStringList memberOrder; // member names in the order they were written
    QString procedure;       // "REQNUM"
    QString callType;        // "CALLTYPE"
    QString rawVal;          // "VAL" as sent (escaped)
    // "VAL" un-escaped ("&quot;" and "&#92;" reversed) and split at the separator; the empty piece after
    // the final separator is not a value. "│" gives one empty value, "" gives none.
    QStringList values;
    bool valTerminated = false; // "VAL" ends with the separator

    QString field(const QString &name) const { return fields.value(name).toString(); }
    bool has(const QString &name) const { return fields.contains(name); }
    QString value(int index) const { return values.value(index); }
};

using Handler = std::function<Reply(const Request &, Dataset &)>;

// A fault played instead of (or around) the reply a handler would give.
struct Fault
{
    enum Kind
    {
        Delay,           // wait `ms`, then the normal reply
        Silence,         // never answer
        DropBeforeReply, // close the connection without answering
        DropMidReply,    // the first frame (or half of it for a one-frame reply), then close
        GarbageFrame,    // a well-formed frame whose body is not an encrypted reply
        WrongKeyFrame,   // a frame encrypted with another key
        BadLength,       // a frame header whose length field is `length`
        // The request is carried out (the dataset changes), then its reply is lost: the outcome a
        // console cannot know.
        AppliedThenDrop,    // the connection is closed instead of the reply
        AppliedThenGarbage, // a frame that cannot be read instead of the reply
        AppliedThenHalf,    // half of the reply's frame, then the connection is closed
    };
    Kind kind = Delay;
    int ms = 0;
    quint32 length = 0;

    static Fault delay(int ms) { return {Delay, ms, 0}; }
    static Fault silence() { return {Silence, 0, 0}; }
    static Fault dropBeforeReply() { return {DropBeforeReply, 0, 0}; }
    static Fault dropMidReply() { return {DropMidReply, 0, 0}; }
    static Fault garbageFrame() { return {GarbageFrame, 0, 0}; }
    static Fault wrongKeyFrame() { return {WrongKeyFrame, 0, 0}; }
    static Fault badLength(quint32 length) { return {BadLength, 0, length}; }
    static Fault appliedThenDrop() { return {AppliedThenDrop, 0, 0}; }
    static Fault appliedThenGarbage() { return {AppliedThenGarbage, 0, 0}; }
    static Fault appliedThenHalf() { return {AppliedThenHalf, 0, 0}; }
};

// A fault in the key exchange.
struct KeyFault
{
    enum Kind
    {
        SilentKeyRequest, // the key request gets no answer
        EmptyKeyReply,    // the key reply has an empty body (L = 12)
        GarbageKeyReply,  // the key reply body is not a public key
        DropOnKeyRequest, // the connection is closed on the key request
        DeliveryAnswer,   // the key delivery is answered with `answer` instead of "OK" (e.g. "ok", "OK\r\n")
        SilentDelivery,   // the key delivery gets no answer
        DropOnDelivery,   // the connection is closed on the key delivery
    };
    Kind kind = DeliveryAnswer;
    QByteArray answer;

    static KeyFault deliveryAnswer(const QByteArray &answer) { return {DeliveryAnswer, answer}; }
    static KeyFault of(Kind kind) { return {kind, {}}; }
};

struct HttpRequest
{
    int sequence = 0;
    QString method;
    QString target; // path and query as sent
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;      // wait before answering
    bool drop = false;    // close the connection without an answer
    bool rawBody = false; // write `body` as the whole answer (no status line, no headers)
    int trickleMs = 0;    // > 0: the head at once, then the body one byte every trickleMs

    static HttpResponse text(const QByteArray &body, int status = 200)
    {
        HttpResponse r;
        r.status = status;
        r.body = body;
        return r;
    }
};

using HttpHandler = std::function<HttpResponse(const HttpRequest &, Dataset &)>;

class TestServer
{
public:
    struct Options
    {
        int rsaBits = 1024;
        // Run the installers of every procedure set linked into the program (see procedureset.h).
        bool installProcedureSets = true;
        // Print every event line with qInfo (the hand-run executable turns this on).
        bool printEvents = false;
        // When set, every request and reply is written to this file, one JSON line each (see journal.h).
        // The file is emptied when the server is made.
        QString journalPath;
        // The journal also carries every reply frame's payload text.
        bool journalFull = false;
        // Every reply to the order board's live load (isLiveLoad) waits this many milliseconds before it
        // goes out, as a busy server's would: the board's poll then keeps the connection taken most of the
        // time. 0: answered at once.
        int liveLoadHoldMs = 0;
        // Random faults on the replies and the devices beside the server (off by default); scripted
        // replies and faults go first.
        FaultProfile faults;
        // The organisation behind the reference lists at this many times the demo's size (1 to 16; see
        // reference_seed.h). 1: the demo's own organisation.
        int scale = 1;
    };

    // The order board's live load: the delivery-order list asked for by its stamp ("CS01_01_V07" with the
    // completed flag "0").
    static bool isLiveLoad(const Request &request);

    TestServer();
    explicit TestServer(const Options &options);
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // Listens on 127.0.0.1; port 0 picks a free port. Returns false (and stays stopped) when a port is taken.
    bool start(quint16 tcpPort = 0, quint16 httpPort = 0);
    // Closes every connection and stops listening. start() may be called again.
    void stop();
    bool isRunning() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const;
    quint16 httpPort() const;
    // "http://127.0.0.1:<http port>" followed by `pathAndQuery`.
    QString httpUrl(const QString &pathAndQuery = {}) const;
    // The finder address formats with their three "%s" slots.
    QString primaryFinderFormat() const;
    QString fallbackFinderFormat() const;

    // ---- Procedures ----
    // An empty call type matches every call type; an exact call type wins over it.
    void addProcedure(const QString &procedure, const QString &callType, const Handler &handler);
    void removeProcedure(const QString &procedure, const QString &callType);
    bool hasProcedure(const QString &procedure, const QString &callType = {}) const;
    // Every procedure with a handler (of any call type), sorted.
    QStringList procedures() const;
    // Used for procedures without a handler. Without one, such a procedure is answered with an error
    // ("OUT_CODE" "-1", its name in "OUT_MSG"), an event line and the mark "unhandled" on its journal line,
    // and kept in unhandledRequests(): a road that sends it fails instead of passing on an empty success.
    void setDefaultHandler(const Handler &handler);

    // ---- Scripts (each used by the next `times` matching requests; times < 0: every one) ----
    // An empty procedure matches every request.
    void scriptReply(const QString &procedure, const Reply &reply, int times = 1);
    void scriptFault(const QString &procedure, const Fault &fault, int times = 1);
    void scriptKeyFault(const KeyFault &fault, int times = 1);
    void clearScripts();
    // A server that answers one frame too many: while on, every reply that ends with a whole frame is
    // followed by a copy of that frame, which answers no request. Not cleared by clearScripts().
    void setRepeatLastFrame(bool on);
    bool repeatsLastFrame() const;
    // The random fault profile (see faultprofile.h); a new one applies from the next reply on. It also
    // starts every count its draws go by again (the requests of each procedure, the events of each
    // device), so that a seed draws the same faults from the moment it is set.
    void setFaultProfile(const FaultProfile &profile);
    FaultProfile faultProfile() const;
    // Draws the fault of a device's next event from the profile; a fault drawn is counted and journalled
    // like a reply's. Any thread.
    std::optional<FaultProfile::Kind> drawDeviceFault(FaultProfile::Device device);
    // How many faults of each kind the profile played (by FaultProfile::name).
    QHash<QString, int> playedFaults() const;

    // Closes every open connection from the server's side (the listener stays).
    void dropConnections();

    // ---- HTTP ----
    void addHttpRoute(const QString &path, const HttpHandler &handler);
    void scriptHttp(const QString &path, const HttpResponse &response, int times = 1);
    // What the finder routes answer; by default "127.0.0.1,<port>".
    void setFinderAnswer(const QByteArray &answer);
    void resetFinderAnswer();

    // ---- Records ----
    QList<Request> requests() const;
    QList<Request> requests(const QString &procedure) const;
    Request lastRequest(const QString &procedure = {}) const;
    QList<HttpRequest> httpRequests(const QString &path = {}) const;
    // Every write (writeprocs.h) whose handler ran and answered "OUT_CODE" "1", in the order applied,
    // whether or not its reply reached the client; duplicateWrites() finds one applied twice.
    QList<AppliedWrite> appliedWrites() const;
    QList<AppliedWrite> appliedWrites(const QString &procedure) const;
    // The requests of procedures that had no handler (see setDefaultHandler).
    QList<Request> unhandledRequests() const;
    // The session keys delivered, one per successful or failed delivery that decrypted.
    QStringList sessionKeys() const;
    int keyRequestCount() const;
    int keyDeliveryCount() const;
    // The SHA-256 of the public key the key replies carry (its DER form), 64 lower-case hex digits.
    QString publicKeySha256() const;
    int acceptedConnections() const;
    int openConnections() const;
    // Frames the server could not accept (bad length, unknown header, undecryptable body ...).
    QStringList protocolErrors() const;
    // A readable line per event: connections, key exchange, requests, replies, HTTP.
    QStringList events() const;
    void clearRecords();
    // The journal file (empty without one) and why it could not be opened or written (empty while it is
    // written); read it back with readJournal() (journal.h).
    QString journalPath() const { return m_options.journalPath; }
    // The organisation's scale the server was made with (Options::scale).
    int scale() const { return m_options.scale; }
    QString journalError() const;
    // Waits (processing the caller's events) until `count` requests of `procedure` (any when empty) arrived.
    bool waitForRequests(int count, const QString &procedure = {}, int timeoutMs = 5000) const;

    Dataset &data();

    class Core;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    Options m_options;
    class Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace kvts
