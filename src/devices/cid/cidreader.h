#pragma once
// The caller-ID boxes on the PC: the serial boxes' chunks assembled into frames per slot, the frames of
// every kind decoded, and the line's channel mapped to its store's phone, which becomes the called number
// of the call record handed on. No widgets: the main window feeds it from its ports, the driver library's
// notification and the multi-line control's events.

#include "channel/servicecalls.h"
#include "devices/cid/cidframes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTime>
#include <QVector>

#include <array>
#include <functional>

struct HEADER;
struct TCOM_CID_INFO;
struct TST_LIST;

namespace kv::cid {

class CallerIdServices : public kv::LogCalls
{
public:
    // The main window's incoming-call routine.
    virtual void route(const HEADER &call) = 0;
    // A call that reaches no store (no channel, no store on the line): written into the day's caller-ID
    // history only, so the user sees it and can call back.
    virtual void keep(const HEADER &call) = 0;
    virtual QTime now() = 0;
};

// The call record of a decoded line: type "917", the line, the store's phone as called number.
HEADER callRecord(const QString &lineText, const QString &storePhone, const QString &number, const QTime &now);

class CallerIdReader
{
public:
    // Longest frame kept while it is assembled; a noisy line beyond it loses what it sent.
    static constexpr int kMaxFrame = 512;
    // A box sends a call's frame at once, in reads milliseconds apart. Characters still held when a read comes
    // this long after the last one are what is left of a call cut short (its end lost): they are dropped, not
    // read as the start of the next call, whose number they would change.
    static constexpr qint64 kStaleMs = 2000;
    // The milliseconds of a monotonic clock the reads are timed by (tests give their own).
    std::function<qint64()> monotonicMs;

    CallerIdReader(CallerIdServices &services, std::array<TCOM_CID_INFO, 2> &slotInfo, const QVector<TST_LIST> &stores);

    // A chunk from slot's (0 or 1) serial port: its byte count, then its characters one by one.
    void receive(int slot, const QByteArray &chunk);

    // The decoders; each routes at most one call.
    void proc_Burmi(int slot, const QString &frame);
    void proc_CallStar(int slot, const QString &frame);
    void proc_SeeId4(int slot, const QString &text);
    // The driver library's text for its port number: decoded for the slot whose library device (kind 2 or 3,
    // in use) is on that port, else for the first slot of that port.
    void seeId4Notify(int port, const QString &text);
    // The multi-line control's message (always the first slot's channel table) and its debug text.
    void multicidMessage(const QString &message);
    void multicidDebug(const QString &text);

    // The phone of the store on slot's channel line (1 to 8): the store of the channel's code, the first
    // store when the code is of no store. Empty when there is no store at all.
    QString channelPhone(int slot, int line) const;
    // Why a line has no store phone, for the log: the channel's code and what became of it.
    QString whyNoPhone(int slot, int line) const;

private:
    // False for a character outside any call of kind 1, which is dropped.
    bool character(int slot, char c);
    void frameDone(int slot);
    void routeLine(int slot, const CidLine &l, const char *routine);
    // Logs why the call is not routed and keeps it in the history.
    void drop(const CidLine &l, const char *routine, const QString &why);

    CallerIdServices &m_services;
    std::array<TCOM_CID_INFO, 2> &m_slots;
    const QVector<TST_LIST> &m_stores;
    QElapsedTimer m_clock;
    std::array<qint64, 2> m_lastRead{-1, -1}; // per slot, by monotonicMs
};

} // namespace kv::cid
