#pragma once
// The order board's one-second poll without its window: connection upkeep (keep-alive while connected,
// a rebuilt connection every fifth tick while it is down) and the tick counters of the message poll and
// the delivery-group information load. The board's TMR_SEARCH drives tick(); tests call it directly.

namespace kv::orders {

// What the poll starts at its cadences. Installed once by the window that owns those loads; the poll
// never knows that window.
class PollHooks
{
public:
    virtual ~PollHooks() = default;
    // The message poll (replay False from the poll).
    virtual void checkMessage(bool replay) = 0;
    // The delivery-group information load.
    virtual void dvryInfo() = 0;
};

class PollTicker
{
public:
    // One tick. Does nothing while the poll gate is closed or while an earlier tick is still running
    // (reconnecting and some requests process window messages, so a timer may fire inside a tick).
    void tick();

    // The hooks the message and group ticks call; null calls nothing. Not owned.
    void setHooks(PollHooks *hooks) { m_hooks = hooks; }
    PollHooks *hooks() const { return m_hooks; }

    // Ticks counted while the connection is down; every fifth reconnects.
    int searchTag() const { return m_searchTag; }

    // The keep-alive goes on each connected tick once more than this many ticks passed without a
    // completed request; a connection that is down is rebuilt every ticksPerReconnect-th tick.
    static constexpr int idleTicksBeforeKeepAlive = 60;
    static constexpr int ticksPerReconnect = 5;

private:
    void connectedTick();
    void disconnectedTick();

    PollHooks *m_hooks = nullptr;
    int m_searchTag = 0;
    bool m_inTick = false;
};

} // namespace kv::orders
