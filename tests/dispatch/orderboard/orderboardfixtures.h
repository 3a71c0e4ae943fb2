#pragma once
// The order-driven board without a window: recording pages and services (shared with the classic board's
// tests), and a board over them.

#include "../classic/classicfixtures.h"
#include "dispatch/orderboard/orderboard.h"

namespace kv::test {

struct RecordingOrderDesk : kv::dispatch::OrderBoardDesk
{
    QStringList unchecked;
    void uncheckOrder(const QString &ordNo) override { unchecked << ordNo; }
};

struct OrderBed
{
    ClassicServices services;
    RecordingPage page1, page2;
    RecordingOrderDesk orderDesk;
    kv::dispatch::OrderBoard board;
    OrderBed() : board(services, page1, page2)
    {
        board.user = {QStringLiteral("tester"), QStringLiteral("5"), QStringLiteral("MC1"), false};
        board.orderDesk = &orderDesk;
        // Both pages have loaded, and a page posted again loads at once: statements reach them at once.
        board.page1.pageLoaded();
        board.page2.pageLoaded();
        page1.loaded = [this] { board.page1.pageLoaded(); };
        page2.loaded = [this] { board.page2.pageLoaded(); };
        board.setUp();
    }
    // Puts a waiting order among the console's ready orders and picks it into the strip.
    void pick(const PA1Order &o)
    {
        if (!gsl_A1OrdNo.contains(o->ORD_NO()))
            addWaiting(o);
        board.addOrRemoveWaitingOrder(o->ORD_NO(), 1);
    }
    // Picks waiting orders A1 .. An, order i with day number i.
    void pickNumbered(int n)
    {
        for (int i = 1; i <= n; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = i;
            pick(o);
        }
    }
    // The lists take the order off the strip, as another desk's dispatch or cancel does.
    void takeOffByTheLists(const QString &ordNo)
    {
        const int row = board.waitingRow(ordNo);
        board.leftTicks.noteLeaving(board.stripRows, row);
        board.removeWaiting(row);
    }
};

} // namespace kv::test
