#pragma once
// The order board's one-second poll without its window: the board's loads at their cadences (rider list
// and the visible tabs' lists every third connected tick, money balance every sixtieth), connection
// upkeep (keep-alive while connected, a rebuilt connection every fifth tick while it is down) and the
// tick counters of the message poll and the delivery-group information load. Every request of the poll
// goes through the connection's request queue, in the order the tick asks for them; none blocks the GUI
// thread. The board's TMR_SEARCH drives tick(); tests call it directly.

namespace kv::orders {

// What the poll starts at its cadences. Installed once by the window that owns those loads; the poll
// never knows that window.
class PollHooks
{
public:
    virtual ~PollHooks() = default;
    // The message poll (replay False from the poll). Queued on the connection, never blocking.
    virtual void checkMessage(bool replay) = 0;
    // The delivery-group information load, queued on the connection; the banner (dvryDisplay) follows
    // once its reply has been applied.
    virtual void dvryInfo() = 0;
    // After each delivery-group information load has been applied.
    virtual void dvryDisplay() = 0;

    // The board's tabs whose lists the poll loads, in the order they are loaded.
    enum Tab
    {
        OrdNow,     // live delivery orders
        A2Ord,      // store orders
        A3SameDay,  // same-day parcels
        HubSameDay, // hub legs
    };
    // The board's own loads. The board implements them; a layer around it (the main window's) adds
    // nothing to them, so "do nothing" is a meaningful default here.
    // Every third connected tick: the rider list, then each visible tab's list unless a branch picker is
    // dropped down (asked again before each tab), then the store status.
    virtual void dvryList() {}
    virtual bool branchPickerDropped() const { return false; }
    virtual bool tabVisible(Tab) const { return false; }
    virtual void loadTab(Tab) {}
    virtual void loadStStatus() {}
    // Every sixtieth connected tick.
    virtual void loadCash() {}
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
    // Connected ticks since the last order loads (and since the last answered live load).
    int loadTag() const { return m_loadTag; }
    void resetLoadTag() { m_loadTag = 0; }
    // Connected ticks since the last money-balance load.
    int cashTag() const { return m_cashTag; }

    // The keep-alive goes on each connected tick once more than the channel's keepAliveIdleTicks (60)
    // passed without a completed request; a connection that is down is rebuilt every
    // ticksPerReconnect-th tick.
    static constexpr int ticksPerReconnect = 5;
    static constexpr int ticksPerLoad = 3;
    static constexpr int ticksPerCash = 60;

private:
    void connectedTick();
    void disconnectedTick();

    PollHooks *m_hooks = nullptr;
    void loadTick();

    int m_searchTag = 0;
    int m_loadTag = 0;
    int m_cashTag = 0;
    bool m_inTick = false;
};

} // namespace kv::orders
