#pragma once
// The demo organisation's delivery orders: a seeded generator that lets orders arrive and move through
// their statuses (requested, dispatched, picked up, completed, cancelled), each change numbered by a
// change sequence, and the rows of the console's delivery-order lists built from them.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <random>

namespace kvts::orders {

inline const QString kSameDayOrderType = QStringLiteral("1009");

// Values in a delivery-order row.
inline constexpr int kOrderRowValues = 123;
// Generator steps a received platform order waits for its confirmation before it moves on.
inline constexpr int kConfirmWaitSteps = 20;
// Busy steps of the day before the server's start when a run asks for a day under way
// (OrderGenerator::playEarlierDay): about fifty live orders, some thirty-five of them at the demo branch (in a
// larger organisation as many times the orders, the demo branch's about the same).
inline constexpr int kEarlierDaySteps = 80;

struct DemoStore
{
    QString code, name, brCode, hdCode;
    // The store's delivery type as the reference data holds it; empty: the generic "01".
    QString dvryType = {};
    // The store's position (latitude, longitude) as the reference data holds it; empty: none.
    QString lat = {}, lng = {};
    // The name of the store's branch as the reference data holds it; empty: the demo branch's.
    QString brName = {};
    // Deleted in the reference data (its data status "0"): a larger organisation's orders pass it by.
    bool deleted = false;
    // The branch's own store (BR_MASTER_YN "Y"): the store that names the branch where it takes an order.
    bool master = false;
};

struct DemoRider
{
    QString code, name;
    // The rider's head office, branch and data status ("1" in service) as the reference data holds them;
    // empty when unknown.
    QString hdCode = {}, brCode = {}, dataStatus = {};
};

struct DemoOrder
{
    QString ordNo;
    int todayNo = 0;
    QString status; // 1001 received, 2001 requested, 3001 dispatched, 3003 picked up, 4001 done, 4002 cancelled
    qint64 changeSeq = 0;
    QString ordDate, modDate;
    // When the order was last requested (its arrival, then each move to requested): the time its waiting
    // is counted from.
    QString readyDate = {};
    // When a rider was assigned and when the order was picked up; empty until then (and again after a
    // dispatch or start cancel).
    QString cthDate = {}, pickupDate = {};
    DemoStore store;
    DemoRider rider;
    // The branch that took the order when the desk gave it to a rider of another branch than the store's:
    // that branch's own store (its branch, code and delivery type). The row's taking branch, store and delivery
    // type (CTH_BR_CODE, CTH_ST_CODE, CTH_DVRY_TYPE_CD) name it, so the taking branch's board keeps the order.
    // Empty while the store's own branch has it (and again once the order is back to requested).
    DemoStore taker = {};
    QString address, memo, customer, tel;
    int amount = 0, fee = 0;
    // Order path: most orders "1001" (taken on the phone); a received order of an ordering platform ("1014", "1028")
    // waits for the agency's confirmation with an arrival time ("hh:mm" once confirmed): advance() leaves it alone for
    // kConfirmWaitSteps steps (waitSteps counts them), then moves it on like any other, as the platform's
    // server does with an order nobody answered.
    QString pathCd = QStringLiteral("1001");
    QString arrTime;
    int waitSteps = 0;
    // The bundle the order belongs to (empty: none) and whether a dispatcher may bundle it by hand.
    QString grpNo = {};
    QString manualGrpYn = QStringLiteral("Y");
    // A saved order's service kind ("N" delivery, "Y" takeout; empty for the generated orders) and the
    // destination's detail and road address beside `address` (the lot address).
    QString takeoutYn = {};
    QString addrDetail = {}, addrRoad = {};
    // What the console saved for the order (its save and each modify save since): the order detail's
    // header columns ("CS01_13_V01") and the values they carry, as the request sent them. Empty for a
    // generated order the console never saved, whose detail is drawn from the order.
    QMap<int, QString> savedDetail = {};
    // The destination's dong as the address's part 8 (empty when only the whole address is known).
    QString addr8 = {};
    // Service kind: "1001" delivery; a courier order "1005" quick, "1006" call van, "1007" cargo; a same-day
    // order the console saved "1009" (kSameDayOrderType), which the same-day list carries instead of the
    // delivery list.
    QString ordType = QStringLiteral("1001");
    // The start of a courier order: province, district, legal dong, address parts 8 to 12, detail and
    // position (empty for a delivery order).
    QString saArea1 = {}, saArea2 = {}, saDong = {}, saAddr8 = {}, saAddr9 = {}, saAddr10 = {}, saAddr11 = {},
            saAddr12 = {}, saDetail = {}, saY = {}, saX = {};
    // A saved order that no live list has carried yet: advance() leaves it alone until one has, so the
    // console first sees it as it was saved (the board prints and sounds by the status it first sees).
    bool awaitsListing = false;
    // A finished order is settled; its settlement may be cancelled ("CS01_27_V01") and done again
    // ("CS01_28_V01").
    bool settlementCancelled = false;

    bool awaitsConfirmation() const
    {
        return status == QLatin1String("1001") && arrTime.isEmpty() &&
               (pathCd == QLatin1String("1014") || pathCd == QLatin1String("1028"));
    }
    bool isFinished() const { return status == QLatin1String("4001") || status == QLatin1String("4002"); }
    bool settled() const { return isFinished() && !settlementCancelled; }
};

class OrderGenerator
{
public:
    // home: the stores of the branch the demo logs in to. Two orders of three (every order whose number is
    // not a multiple of three) arrive at one of them and the others at any store, so that a branch user's
    // board has orders of its own; without home stores every order arrives at any store.
    // The orders start at base (a fixed day unless a run asks for its own clock).
    // scale: the organisation's size against the demo's (reference_seed.h). A larger organisation is as busy
    // per store: wherever one order arrives at scale 1, scale - 1 more arrive at the stores outside the home
    // branch, and as many times more orders move on; scale 1 makes the demo's day as it always was.
    OrderGenerator(quint32 seed, QList<DemoStore> stores, QList<DemoRider> riders, QList<DemoStore> home = {},
                   const QDateTime &base = {}, int scale = 1);

    // One step: maybe a new order, and a few orders move on; `held` (an order number) sits the step out.
    void advance(const QString &held = {});
    // The day so far, before the first list is asked for: `steps` busy steps (an order arrives at each and
    // three orders move on), so that the board opens on a desk in full swing, with live orders in every
    // status, riders on their way and completed and cancelled orders. Every time is then moved back so that
    // the last of these changes happened at the base time, where the following steps go on.
    void playEarlierDay(int steps);
    // Moves one order to its next status without chance: received to requested, requested to dispatched
    // (with a rider), dispatched to picked up, picked up to completed. The change gets the next sequence,
    // so the incremental list carries it. False (nothing changes) for an unknown or finished order.
    bool moveOn(const QString &ordNo);
    // A status change the console asked for ("CS01_11_V03"): the order takes the new status with the next
    // change sequence. A dispatch cancel (3002) or a start cancel (3004) puts it back to requested (2001)
    // without a rider, a hold release (1003) back to received (1001); a hold (1002) is left alone by
    // advance(). False (nothing changes) for an unknown order or one already finished.
    bool changeStatus(const QString &ordNo, const QString &target);
    // A rider assignment the console asked for ("CS01_18_V03", "CS01_46_V01", "CS01_66_V01"): the order
    // becomes dispatched (3001) to the rider of that code with the next change sequence, so the next live
    // list carries it with the rider's code; a dispatched or picked-up order changes rider the same way.
    // A rider of another branch than the store's takes the order for his branch (DemoOrder::taker).
    // False (nothing changes) for an unknown or finished order or a rider code of no demo rider.
    bool assign(const QString &ordNo, const QString &riderCode);
    // A copy the console asked for ("CS01_30_V01"): a new order of the same store, customer, address and
    // amounts, received (asRequested false) or requested, without rider, with the next number and change
    // sequence, so the next live list carries it. Returns the new order number; empty for an unknown order.
    QString copyOrder(const QString &ordNo, bool asRequested);
    // A new order the console saved ("CS01_05_V12", "CS01_33_V01"): `o` with the next number and change
    // sequence, ordered now, so the next live list carries it as saved (it sits out advance() until a live
    // list has carried it). Returns the new order number; empty when the store code is of no demo store.
    QString receive(DemoOrder o, const QString &stCode);
    // A store that takes only the orders the console saves (receive): no generated order arrives there.
    void addQuietStore(const DemoStore &st) { m_quiet << st; }
    // The agency's answer to a received order ("CS01_12_V02"): the order takes the arrival time (now plus
    // minutes, "hh:mm") and the status code (1001 stays received, 2001 requested) with the next change
    // sequence. False (nothing changes) for an unknown order, one that is no longer received, one already
    // confirmed, a code other than 1001 and 2001, or minutes that are not a positive number.
    bool confirm(const QString &ordNo, const QString &code, const QString &minutes);
    // A bundle change the console asked for ("CS01_64_V01"): the order joins the bundle grpNo (empty:
    // leaves its bundle) with the next change sequence. False (nothing changes) for an unknown order.
    bool setGroup(const QString &ordNo, const QString &grpNo);
    // The settlement of a finished order cancelled ("CS01_27_V01", settled false) or done again
    // ("CS01_28_V01", settled true), with the next change sequence so that the next list carries the
    // order's settlement mark. False (nothing changes) for an unknown or unfinished order, a cancel of an
    // order whose settlement is already cancelled, or a settlement again of a cancelled order.
    bool setSettled(const QString &ordNo, bool settled);
    // A modified order the console saved ("CS01_22_V14", "CS01_38_V01"): change runs on the order, which
    // takes the next change sequence. False (nothing changes) for an unknown or cancelled order; a
    // completed one may still be changed (its settlement is then done again, "수정정산").
    bool amend(const QString &ordNo, const std::function<void(DemoOrder &)> &change);
    // An order taken by the console (the courier save "CS01_05_V12"): it gets the next number and change
    // sequence and the store of its code (a code of no demo store keeps the code as its name); like a
    // received order it sits out advance() until a live list has carried it. Returns the new order number.
    QString takeOrder(DemoOrder o);
    // A change the console saved ("CS01_22_V14"): change runs on the order, which takes the next change
    // sequence. False (nothing changes) for an unknown order.
    bool editOrder(const QString &ordNo, const std::function<void(DemoOrder &)> &change);
    const DemoOrder *order(const QString &ordNo) const;
    // The orders of these numbers went out in a live list: the saved ones among them now move like any other.
    void markListed(const QStringList &ordNos);
    // For tests that need an order to stay as they made it: the day's steps (advance) leave a kept order's
    // status and rider alone until it is let go. The desk's own changes (changeStatus, assign, amend ...) and
    // moveOn still apply. A day without kept orders is drawn as it always was. False for an unknown order.
    bool keep(const QString &ordNo);
    void letGo(const QString &ordNo);
    bool isKept(const QString &ordNo) const { return m_kept.contains(ordNo); }
    qint64 sequence() const { return m_seq; }
    const QList<DemoOrder> &orders() const { return m_orders; }

    // Live orders (full list) or every order changed after the stamp (also the finished ones).
    QList<const DemoOrder *> live(const QString &stamp) const;
    QList<const DemoOrder *> finished() const;

private:
    // An arrival as at scale 1, then the larger organisation's others.
    void arrivals();
    // A new order at a store of pool; without one, at a home store (two orders of three) or any store (of m_open
    // in a larger organisation).
    void arrive(const QList<DemoStore> *pool = nullptr);
    // Counts the confirmation wait of the received platform orders and moves `count` open orders on (times the
    // scale).
    void moveSome(int count, const QString &held);
    void move(DemoOrder &o);
    void setStatus(DemoOrder &o, const QString &next);
    QString now() const;

    std::mt19937 m_rng;
    QList<DemoStore> m_stores;
    QList<DemoStore> m_home;
    // In a larger organisation orders arrive at stores that are not deleted only: the "any store" orders at
    // m_open, the others at m_others (those outside the home branch). Both empty at scale 1.
    QList<DemoStore> m_open, m_others;
    int m_scale = 1;
    QList<DemoStore> m_quiet;
    QList<DemoRider> m_riders;
    QList<DemoOrder> m_orders;
    QSet<QString> m_kept;
    qint64 m_seq = 0;
    int m_nextNo = 1;
    QDateTime m_base = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    // With a base time of its own the run follows the clock from m_start on (see now()).
    QDateTime m_start;
    bool m_followClock = false, m_playingEarlier = false;
};

// The demo generators' clock: the time of change `seq` is the base time plus seven seconds a change (an
// organisation of `scale` times the demo's makes its changes as many times as fast, so that its day spans the
// demo's hours). A run on its own clock (followClock: a base time was asked for, run from start on) changes faster
// than the clock goes: its times never run ahead of the machine's clock (a request made in the future would count
// negative minutes), nor fall before the run's start.
QString demoTime(const QDateTime &base, qint64 seq, const QDateTime &start, bool followClock, int scale = 1);
// The seconds by which an earlier day's times move back so that its last change (seq) lies at the base.
qint64 earlierDayShift(qint64 seq, int scale = 1);
// A generator time ("yyyy-MM-dd HH:mm:ss") moved by seconds; empty stays empty.
QString shiftedTime(const QString &time, qint64 seconds);

// A change sequence as the rows' change stamp and the lists' stamp carry it: zero-padded to a fixed width,
// since the console compares change stamps as texts (a later "12" must not sort before "2").
QString sequenceText(qint64 seq);

// Every fourth delivery order (today's numbers 2, 6, 10 ...) is paid by card: its row carries the pay
// code "2" and the card-slip procedure answers its approval. An order the console saved is paid as saved:
// by card when paid on delivery with a card's pay kind.
inline bool isCardPaid(const DemoOrder &o)
{
    if (o.ordType != QLatin1String("1001"))
        return false;
    if (o.savedDetail.contains(35)) {
        const QString kind = o.savedDetail.value(35);
        return o.savedDetail.value(34) != QLatin1String("2") &&
               (kind == QLatin1String("1002") || kind == QLatin1String("1007"));
    }
    return o.todayNo % 4 == 2;
}

// The store's preparation minutes for the order, counted from its request (the stores of the demo do not
// cook after the dispatch): the board's row and the modify page's detail both carry them. An order the
// console saved has the minutes it was saved with.
inline int preparationMinutes(const DemoOrder &o)
{
    if (o.savedDetail.contains(43))
        return o.savedDetail.value(43).trimmed().toInt();
    return 10 + (o.todayNo % 4) * 5;
}

// The time the order's waiting and cooking are counted from: its request, or its order time before one.
inline QString requestTime(const DemoOrder &o)
{
    return o.readyDate.isEmpty() ? o.ordDate : o.readyDate;
}

// The row's values in the console's order (raw, not escaped).
QStringList orderRowValues(const DemoOrder &o);

// The order detail of the new-order alarm ("CS01_13_V01"), derived from the order so that the goods and
// their options add up to the order's amount: the order row, the goods rows and the option rows (raw).
QStringList alarmOrderValues(const DemoOrder &o);
QList<QStringList> alarmGoodsRows(const DemoOrder &o);
QList<QStringList> alarmOptionRows(const DemoOrder &o);

} // namespace kvts::orders
