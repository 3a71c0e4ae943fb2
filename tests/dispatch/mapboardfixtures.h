/*
 * Builds the global state the map board reads and records the calls made to its map as text lines.
 * A test registers a rider with addRider(), then makes orders with mapOrder() and either hands
 * them to that rider with giveOrder() or lists them as waiting with addWaiting(). giveOrder()
 * looks the rider up, so he has to be added first. Riders and order numbers live in globals, so
 * they outlast a test until something clears them.
 */
#pragma once
// Riders, waiting orders and a recording map for the map board's panel tests.

#include "dispatch/mapboard/mapboardlogic.h"
#include "foundation/records/globals.h"

#include <QStringList>

namespace kv::test {

// Records what the panels ask of the map, one line per call.
class RecordingPanelMap : public kv::dispatch::PanelMap
{
public:
    QStringList calls;
    // Hands over the lines so far and empties the list, so the next comparison sees only later
    // calls.
    QStringList take()
    {
        QStringList out = calls;
        calls.clear();
        return out;
    }
    void eraseOrder(const PA1Order &o) override { calls << QStringLiteral("delete ") + o->ORD_NO(); }
    void drawWaitingOrder(const PA1Order &o, int t) override
    {
        calls << QStringLiteral("ready %1 %2").arg(o->ORD_NO()).arg(t);
    }
    void redrawMovedRiders() override { calls << QStringLiteral("positions"); }
    void drawRiderOrder(const PA1Order &o, bool hasRow, bool moved) override
    {
        // The flags are written as 0 or 1: order A1 with a row and not moved gives "rider order A1
        // 1 0".
        calls << QStringLiteral("rider order %1 %2 %3").arg(o->ORD_NO()).arg(int(hasRow)).arg(int(moved));
    }
    void clearRiderOrderDrawing() override { calls << QStringLiteral("clear rider orders"); }
    void changeRiderMarker(const QString &code, const QString &image, const QString &caption) override
    {
        calls << QStringLiteral("marker %1 %2 %3").arg(code, image, caption);
    }
    void moveRiderMarker(const QString &code) override { calls << QStringLiteral("move ") + code; }
    void riderMarkerPass(const QString &selected) override { calls << QStringLiteral("pass ") + selected; }
    void getInfo(const QString &kind) override { calls << QStringLiteral("getInfo ") + kind; }
};

// A rider of branch B1 on duty and waiting, with a position.
inline TMyWorker rider(const QString &code, const QString &name, const QString &branch = QStringLiteral("B1"))
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = name;
    w.BrCode = branch;
    w.BrName = branch + QStringLiteral("총판");
    w.DataStatus = QStringLiteral("1");
    w.WkAttendCD = QStringLiteral("0001");
    w.WkAttendWorkWait = 1;
    w.ConnectYN = QStringLiteral("Y");
    w.GPSUseYN = QStringLiteral("Y");
    w.WkTel = QStringLiteral("01012345678");
    w.WkLanX = QStringLiteral("127.0");
    w.WkLatY = QStringLiteral("37.5");
    return w;
}

// The two lists run in parallel: position i holds the rider in one and his code in the other.
// riderOf() relies on this, so append to both or to neither.
inline void addRider(const TMyWorker &w)
{
    MY_WORKER.MyWorkerArray.append(w);
    MY_WORKER.MyWorkerWkArray.append(w.WkCode);
}

// The code must have been added before, since a missing one gives index -1. The reference points
// into the array, so do not hold it across another addRider().
inline TMyWorker &riderOf(const QString &code)
{
    return MY_WORKER.MyWorkerArray[MY_WORKER.MyWorkerWkArray.indexOf(code)];
}

// An order record with the values the map board reads.
inline PA1Order mapOrder(const QString &ordNo, const QString &status, const QString &stamp = QStringLiteral("100"))
{
    auto o = std::make_shared<TA1ORDER>();
    o->set(A1::ORD_NO, ordNo);
    o->set(A1::ORD_STATUS_CD, status);
    o->set(A1::ORD_TYPE, QStringLiteral("0"));
    o->set(A1::MOD_DATE_STAMP, stamp);
    o->set(A1::ORD_DATE, QStringLiteral("2026-01-02 09:00:00"));
    o->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 10:00:00"));
    o->set(A1::READY_TIME, QStringLiteral("15"));
    o->set(A1::ORD_ST_CODE, QStringLiteral("S1"));
    o->set(A1::ORD_ST_NAME, QStringLiteral("가게"));
    o->set(A1::ORD_BR_CODE, QStringLiteral("B1"));
    o->set(A1::TAKEOUT_YN, QStringLiteral("N"));
    o->set(A1::EA_ADDR_4, QStringLiteral("서울 강남구 역삼동 1"));
    o->set(A1::SA_LNG_X, QStringLiteral("127.0"));
    o->set(A1::SA_LAT_Y, QStringLiteral("37.5"));
    o->set(A1::EA_LNG_X, QStringLiteral("127.01"));
    o->set(A1::EA_LAT_Y, QStringLiteral("37.51"));
    return o;
}

// Gives the order to the rider's own lists.
inline void giveOrder(const QString &code, const PA1Order &o)
{
    // The order carries the rider's code too, so it agrees with the rider's two lists.
    o->set(A1::CTH_WK_CODE, code);
    TMyWorker &w = riderOf(code);
    w.WkOrderNo.append(o->ORD_NO());
    w.WKOrders->add(o);
}

// Puts the order among the waiting orders known to the console.
inline void addWaiting(const PA1Order &o)
{
    go_A1Orders.add(o);
    gsl_A1OrdNo.append(o->ORD_NO());
}

} // namespace kv::test
