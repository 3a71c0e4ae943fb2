#pragma once
// Waiting for the server without looking hung. A request that blocks the GUI thread (a user's save, the
// connect routine, the key exchange, the endpoint lookup) waits in short slices; between two slices the
// window layer's pending events are processed, so windows keep painting and answer the window manager
// (expose, resize, its ping). Held back meanwhile:
//  - user input: it stays queued and reaches the windows after the wait, as it always did; an input event
//    that arrives by another way (posted or sent to a widget) is dropped;
//  - timers (the board's poll, the message poll, the keep-alive): they fire after the wait;
//  - socket notifiers, where the event dispatcher honours that (the unix one does; the glib one does not,
//    so a socket may read into its buffer meanwhile; the channel's own reads take what it holds).
// Posted events (queued signals, zero-time single shots) do run. Whatever runs inside a wait and starts a
// blocking request of its own gets it refused as not sent (insideServerWait()), and the request queue
// sends nothing until the wait is over: the one connection carries one request at a time.
//
// The user sees it through a WaitPresenter, which the window layer installs: a busy cursor for the whole
// wait and, from kWaitNoticeAfterMs on, a small notice naming the wait and its time-out.
//
// GUI thread only; on any other thread (or without an application object) the waits simply block.

#include "foundation/system/services.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>

namespace kv {

// Shows the user that the console waits for the server. A wait that ends within its first slice shows
// nothing at all: begin() comes with the first event round.
class WaitPresenter
{
public:
    virtual ~WaitPresenter() = default;
    // A wait shows (the busy cursor): what the outermost wait waits for and its time-out, the longest the
    // whole wait may last, even when an inner wait is the one running. Also called again after a pause.
    virtual void begin(const QString &what, int timeoutMs) = 0;
    // Each event round of a shown wait, elapsedMs after the outermost wait began: the windows may repaint.
    virtual void tick(qint64 elapsedMs) = 0;
    // The notice to show now (waitNoticeText()); empty while none is due yet. Called when the text changes.
    virtual void showNotice(const QString &text) = 0;
    // The wait is over (or paused for a box): cursor and notice go.
    virtual void end() = 0;
};

// The window layer's presenter; without it a wait is still sliced, and its absence is reported once.
extern ServiceRef<WaitPresenter> waitPresenter;

// Milliseconds of a wait before its notice appears, and the longest slice between two event rounds.
inline constexpr int kWaitNoticeAfterMs = 1000;
inline constexpr int kWaitSliceMs = 50;

// What a wait waits for, as its notice names it.
QString waitingForReplyText();   // a request's reply
QString waitingForConnectText(); // the connection to the server
QString waitingForKeysText();    // the key exchange
QString waitingForFinderText();  // the server's address

// The notice of a wait for what with the time-out timeoutMs (whole seconds, rounded up) after elapsedMs:
// the seconds gone are shown from the first whole one on. A notice is due once the outermost wait has run
// kWaitNoticeAfterMs; it names the innermost wait.
QString waitNoticeText(const QString &what, int timeoutMs, qint64 elapsedMs);

// A blocking wait for the lifetime of the object. Waits nest (a request that reconnects, a connect that
// exchanges keys): the notice names the innermost one; the presenter hears begin() at the outermost only.
class ServerWait
{
public:
    ServerWait(const QString &what, int timeoutMs);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

private:
    bool m_counted = false;
};

// Hides a running wait (cursor and notice) for the lifetime of the object: a box that waits for the user
// is no wait for the server. The wait shows again afterwards. Nothing when no wait runs.
class ServerWaitPause
{
public:
    ServerWaitPause();
    ~ServerWaitPause();
    ServerWaitPause(const ServerWaitPause &) = delete;
    ServerWaitPause &operator=(const ServerWaitPause &) = delete;

private:
    bool m_paused = false;
};

// Whether a ServerWait is running on this thread.
bool serverWaitRunning();
// Whether the code running now runs inside the event round of a wait: a request started here would put a
// second request on the wire beside the one waiting for its reply.
bool insideServerWait();

// Calls waitSlice(ms) until it returns true or the deadline passes; each call blocks at most ms. Inside a
// running wait the slices are at most kWaitSliceMs long and the window's events are processed between
// them; otherwise one call gets all the time left. Returns whether waitSlice returned true. A deadline
// that never expires waits until waitSlice returns true.
bool waitInSlices(QDeadlineTimer deadline, const std::function<bool(int ms)> &waitSlice);

// Inside a running wait: processes the window's events when the last round is kWaitSliceMs or more ago (a
// poll loop that sleeps in small steps calls it each step). Nothing otherwise.
void breatheDuringWait();
// Inside a running wait: one event round now. Nothing otherwise.
void processWaitEvents();

} // namespace kv
