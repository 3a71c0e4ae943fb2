#pragma once
// The server channel's shared state. GUI thread only.

#include "channel/outcome.h"
#include "foundation/system/services.h"

#include <QString>

#include <functional>

namespace kv {
class TcpClient;
}

// The one persistent server connection; created after login, freed at shutdown.
extern kv::TcpClient *go_TcpClient;
// True while the connection is usable (connected and keys exchanged).
extern bool gb_Connected;
// The request flag: true while no request is between writing its frame and reading its last reply.
extern bool gb_SendFree;
// Poll ticks since the last completed request; the order board's poll counts it up.
extern int gi_IdleSendCount;

namespace kv {

// The run's session key (32 ASCII characters): the AES key of every request and reply, handed to the
// server in each key exchange. Made once when the main window is created.
QString sessionKey();
void setSessionKey(const QString &key);
// A new session key: the edition code's three letters, then 29 digits drawn from the system's secure
// random source (32 ASCII characters, the form the server checks). Nothing in it can be derived from
// what a listener on the wire knows (edition, version, the time of the start).
QString makeSessionKey(const QString &editionCode);
inline constexpr int kSessionKeyLength = 32;

// Whether request logs are written: set when the "1T" folder of the program folder existed the last time
// a client was created.
bool requestLogEnabled();
void setRequestLogEnabled(bool enabled);
// The request-log folder ("<program folder>/1T").
QString requestLogFolder();

// How large each request log (CallReqNum.log and one file per procedure) grows: a line that would take its
// file past fileBytes first moves the file to "<name>.old", in place of the one before, and a line longer
// than that is cut. A log and its ".old" so keep at most twice fileBytes. Tests lower it; nothing else does.
struct RequestLogLimits
{
    qint64 fileBytes = 8LL * 1024 * 1024;
};
RequestLogLimits &requestLogLimits();

// Resends an order-status change with the user's confirmation (params: the values sent before, less the
// last; ordType: empty for the rider assignment) and returns its outcome. proc_ResendOrdStatus by
// default; tests replace it.
extern std::function<Outcome(const QString &params, const QString &ordType)> resendOrdStatusHook;

// Closes the main window after a forced end; the console shuts down from there. Filled by the main
// window; without it (reported as a missing service) the application is asked to quit.
extern kv::Hook<void()> closeMainWindowHook;

// Waits that the channel's rules fix. Tests shorten them; nothing else changes them.
struct ChannelTimings
{
    int keyReadTimeoutMs = 10000;      // each read of the key exchange
    int keyTries = 7;                  // key-exchange tries per connect
    int keyRetryPauseMs = 100;         // pause after a failed try
    int connectPolls = 501;            // 10 ms polls for a connect or a disconnect to show
    int sendFlagPolls = 500;           // 10 ms waits for the request flag
    int finderConnectTimeoutMs = 2000; // the finder's connection (and TLS) until its request is sent
    int finderReadTimeoutMs = 10000;   // the finder's reply, from the request sent to its last byte
    int straySettleMs = 10;            // after a reply, the time a stray frame behind it is given to arrive
    int keepAliveIdleTicks = 60;       // poll ticks without a completed request before the keep-alive
    // The least of a request's time-out that must be left for its reply once the wait before it (a request
    // in flight, a reconnection) is over; with less the request is not sent. Half the time-out when that
    // is less.
    int minReplyBudgetMs = 2000;
};
ChannelTimings &channelTimings();

} // namespace kv
