#pragma once
// A seeded, random fault profile: a network and a server that misbehave now and then, at a rate per kind
// of fault. Every draw depends only on the seed and on what it is drawn for: a request's procedure and its
// place among the requests of that procedure (not its place among all requests, which the board's polls
// shift with the clock), or the count of the device's earlier events (prints, polls). The same seed gives
// the same faults for the same requests however other requests fall between them.
//
//   kvts::FaultProfile profile = kvts::FaultProfile::uniform(42, 1.0 / 20); // 1 reply in 20, any kind
//   profile.timeoutMs = 30000;                                          // delays reach past it
//   options.faults = profile;

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kvts {

struct FaultProfile
{
    enum Kind
    {
        // Played on a procedure reply.
        Delay,      // the reply waits up to a quarter past the request's time-out
        Silence,    // no reply
        DropBefore, // the connection is closed instead of the reply
        DropDuring, // part of the reply (a whole page of a paged one, half of a one-frame one), then closed
        DropAfter,  // the whole reply, then the connection is closed
        HalfFrame,  // the reply's last frame cut in half, then closed
        StrayCopy,  // the reply, then a copy of its last frame
        BadLength,  // a frame header whose length cannot be, instead of the reply
        Refusal,    // "OUT_CODE" other than "1" with a message, instead of the reply
                    // A list asked for by pages comes slowly: the reply is sent in small pages (a list the handler
                    // answered in one page is cut into pages of a few rows) with pauses between them that together
                    // stay within the request's time-out. A request that is not for a list plays nothing.
        SlowPage,
        // Played on the devices beside the server, on the connection the console keeps open; drawn for
        // each print (the bytes that arrive after a pause), not for each connection.
        PrinterRefuses, // the network printer drops the connection as a print arrives; nothing is printed
        PrinterCloses,  // the network printer closes the connection in the middle of a print
        PrinterSlow,    // the network printer takes its time: the print waits before it is read and printed
        CallerIdDrop,   // the caller-ID server drops its client instead of answering a poll
    };
    static constexpr int kKindCount = CallerIdDrop + 1;
    static constexpr int kReplyKindCount = SlowPage + 1;

    enum class Device
    {
        Printer,
        CallerId,
    };

    quint64 seed = 0;
    // The chance of each kind, 0 to 1. The reply kinds are drawn together (their sum is the chance that
    // a reply plays any fault); a device's kinds are dealt over its events, each at its own rate.
    std::array<double, kKindCount> rates{};
    // The request time-out the delays are measured against, in milliseconds.
    int timeoutMs = 30000;
    // The early schedule, beside the random draws: every reply kind with a rate above 0 is placed once
    // within the first `earlyReplies` replies the profile sees, and every device kind with a rate above 0
    // within its device's first `earlyDeviceEvents` events, at places drawn from the seed (0: no schedule).
    // A short run so plays every kind, whatever the draws' luck.
    int earlyReplies = 0;
    int earlyDeviceEvents = 0;

    // `totalRate` shared equally by the reply kinds; each device kind gets `totalRate` on its own.
    static FaultProfile uniform(quint64 seed, double totalRate);

    bool isOn() const;
    // The journal's name of a kind ("delay", "drop-during", "printer-refused" ...).
    static QString name(Kind kind);
    static std::optional<Kind> kindNamed(const QString &name);
    static QStringList names();

    // Reads "RATE" as a fraction ("0.05") or as "1/N". False for anything else or outside 0..1.
    static bool parseRate(const QString &text, double *rate);
    // Sets one kind from "NAME=RATE"; false (and nothing set) when either part is not understood.
    bool setFromText(const QString &nameAndRate);

    // The reply fault for one request, if any, with its parameter (a pause in milliseconds, or a length):
    // for the `nth` request (1, 2 ...) of `procedure` (Request::procedureIndex).
    struct Draw
    {
        Kind kind = Delay;
        int ms = 0;
        quint32 length = 0;
    };
    std::optional<Draw> drawReply(int nth, const QString &procedure) const;
    // The reply kinds the early schedule places on or before the `reply`-th reply (1, 2 ...) of the run, in
    // the order of their places; and a kind's draw (its pause or length) for that reply.
    QList<Kind> earlyRepliesDue(int reply) const;
    Draw earlyDraw(Kind kind, int reply) const;
    // The device kinds the early schedule places on or before the device's `event`-th event.
    QList<Kind> earlyDeviceDue(Device device, int event) const;
    // The fault for the device's `event`-th event (1, 2 ...), if any: each kind is dealt once in every
    // block of round(1/rate) events, so a run of that many events plays every kind of the device.
    std::optional<Kind> drawDevice(Device device, int event) const;
};

} // namespace kvts
