#pragma once
// The rest of the demo organisation's live board, from the same seed and step rule as the delivery
// orders (orders_seed.h): same-day parcels moving through pick-up, trunk and local legs to delivery,
// the hub legs they run, store orders, riders with their attendance, positions and order counts, money
// balances and store connection states. Every change is numbered by one change sequence; a stamp is a
// sequence number and an incremental reply holds what changed after it.

#include "orders_seed.h"

namespace kvts::orders {

// Rows: parcel number, the unloading status it was given, the user who reported the arrival ("CS01_45_V01").
inline const QString kSameDayUnloads = QStringLiteral("SAMEDAY_UNLOADS");

// Rows: store order number, the status it was changed to, the user who changed it ("CS01_63_V01").
inline const QString kStoreStatusChanges = QStringLiteral("STORE_STATUS_CHANGES");

// Values in a same-day row and in a store-order row (through the store phone).
inline constexpr int kSameDayRowValues = 99;
inline constexpr int kStoreOrderRowValues = 41;

struct DemoSameDay
{
    QString ordNo;
    QString status; // 6101 ... 8441, then 3001, 3003, 4001 (or 4002)
    int leg = 0;    // hub legs run so far
    qint64 changeSeq = 0;
    QString ordDate, modDate;
    DemoStore store;
    DemoRider rider;
    // The bundle group the parcel belongs to ("" none), its name and the parcel's position in it.
    QString grpNo, grpName, grpAddNo;
    // The receiver: the demo customer for a generated parcel, what the console sent for a saved one. An
    // empty address stands for the parcel's own demo address.
    QString customer = QStringLiteral("홍길동"), tel = QStringLiteral("01012345678"), address = {}, addrDetail = {};
    bool isFinished() const { return status == QLatin1String("4001") || status == QLatin1String("4002"); }
};

struct DemoStoreOrder
{
    QString ordNo, status, type, confirm, ordDate;
    // The order's number of the day among all store orders (ORD_TODAY_ALL_NO) and in its store (ORD_TODAY_NO).
    int todayAllNo = 0, todayNo = 0;
    qint64 changeSeq = 0;
    DemoStore store;
    // What the order carries beyond the board's row for its own load and save (procs_apporders.cpp):
    // kind "1002" take-out (with a visit time) or "1008" table, the customer, remark, table, kitchen
    // minutes, amounts and payment, and the goods summary the board shows.
    QString kind = QStringLiteral("1002");
    // The path it came on: a take-out order by phone ("1001"), a table order through the app ("1002").
    QString pathCd = QStringLiteral("1001");
    QString tel = QStringLiteral("01098765432"), memo = {};
    QString tableNo = QStringLiteral("3"), tableGroupNo = QStringLiteral("0");
    QString visit = {}, kitchen = QStringLiteral("10");
    qint64 amount = 18000, discount = 0;
    QString payKind = QStringLiteral("1"), payType = QStringLiteral("1002");
    QString goodsNames = QStringLiteral("김치찌개");
};

struct DemoRiderState
{
    DemoRider rider;
    QString brCode, hdCode, stCode;
    QString dataStatus = QStringLiteral("1");
    QString attend = QStringLiteral("0001");
    // Whether the rider's phone is connected; the desk may send a rider at work whose phone is not off duty.
    bool connected = true;
    int c3001 = 0, c3003 = 0, c4001 = 0;
    double lat = 37.5, lng = 127.0;
    int driveStep = 0;
    qint64 changeSeq = 0;
};

struct DemoBalance
{
    QString kind, code; // "1" head office, "2" branch, "3" store
    qint64 cash = 0, deposit = 0, outstanding = 0;
    qint64 changeSeq = 0;
    // The balance of the asking user's own group: it follows the money the server keeps for that group
    // (BoardGenerator::followBalance) and the random steps leave it alone.
    bool followed = false;
};

class BoardGenerator
{
public:
    // The lists start at base, as the delivery orders do (a fixed day unless a run asks for its own clock).
    BoardGenerator(quint32 seed, QList<DemoStore> stores, QList<DemoRider> riders, const QDateTime &base = {});

    void advance();
    // The day so far, before the first list: `steps` steps, after which every rider is at work (his counts
    // kept), as on a busy desk; the following steps change attendance again. Every time is then moved back
    // so that the last of these changes happened at the base time, as the delivery orders' are.
    void playEarlierDay(int steps);
    qint64 sequence() const { return m_seq; }

    QList<const DemoSameDay *> sameDayLive(const QString &stamp) const;
    QList<const DemoSameDay *> sameDayFinished() const;
    // Hub legs (order, leg number, status, change) changed after the stamp (all when empty).
    QList<QStringList> hubRows(const QString &stamp) const;
    QList<const DemoStoreOrder *> storeOrders(const QString &stamp) const;
    // A store order's status change ("CS01_63_V01") with the next change sequence; false for an unknown order.
    bool changeStoreStatus(const QString &ordNo, const QString &target);
    // A store order by number; nullptr when unknown.
    const DemoStoreOrder *storeOrder(const QString &ordNo) const;
    // A store order the console saved ("CS01_62_V01"): change runs on it, which takes the next change
    // sequence. False (nothing changes) for an unknown order.
    bool amendStoreOrder(const QString &ordNo, const std::function<void(DemoStoreOrder &)> &change);
    // A same-day status change ("CS01_34_V01") with the next change sequence: a dispatch or start cancel
    // (3002, 3004) puts the parcel back to requested (2001) without a rider, a hold release (1003) back to
    // received (1001). False for an unknown or finished parcel.
    bool changeSameDayStatus(const QString &ordNo, const QString &target);
    // A parcel of the last mile (requested, dispatched or picked up, or waiting at the last hub) given to a
    // rider by the desk ("CS01_46_V01"): dispatched (3001) to the rider of that code with the next change
    // sequence, so the next live list carries it with his code and name. False (nothing changes) for an
    // unknown parcel, one still on a hub leg or finished, or a rider code of no rider.
    bool assignSameDay(const QString &ordNo, const QString &riderCode);
    // Whether the generator holds the parcel.
    bool hasSameDay(const QString &ordNo) const;
    // For tests that need a parcel with a rider: the parcel, wherever it is on its road, taken past its hub
    // legs and dispatched (3001) to the rider with the next change sequence, and the day's steps leave it alone
    // until it is let go (a die is thrown for it all the same); the desk's own changes still apply. False,
    // nothing changed, for an unknown or finished parcel or a rider code of no rider.
    bool keepParcelDispatched(const QString &ordNo, const QString &riderCode);
    // For tests that need a parcel to stay where it is: the day's steps leave the open parcel alone until it
    // is let go (its die is thrown all the same); the desk's own changes still apply. Nothing changes now.
    // False for an unknown or finished parcel.
    bool keepParcel(const QString &ordNo);
    void letGoParcel(const QString &ordNo);
    // A parcel unloaded at the user's hub ("CS01_45_V01"): its current leg's unloading status (6301, 7301
    // or 8301), which it returns; empty for an unknown parcel or one that is on no hub leg or already unloaded.
    QString unloadSameDay(const QString &ordNo);
    // A parcel put into a bundle group as its last member ("CS01_55_V01" mode "1"), with the next change
    // sequence. False for an unknown parcel.
    bool setSameDayGroup(const QString &ordNo, const QString &grpNo, const QString &grpName);
    // Every parcel of the group leaves it ("CS01_55_V01" mode "4"), each with the next change sequence.
    void clearSameDayGroup(const QString &grpNo);
    QList<QStringList> riderRows(const QString &stamp) const;
    // A rider sent off duty by the desk ("CS07_39_V01"): attendance "0002" with the next change sequence.
    // False for an unknown rider or one already off duty.
    bool sendOff(const QString &wkCode);
    // For tests that need a rider at work: the rider's attendance "0001" (with the next change sequence when
    // it was another), and the day's steps leave his attendance alone until he is let go (the dice are thrown
    // all the same, so the other riders change as they would); the desk's own change (sendOff) still applies.
    // False, nothing changed, for an unknown rider or one out of service (data status other than "1"),
    // whom the boards do not list.
    bool keepAtWork(const QString &wkCode);
    // Whether keepAtWork would take the rider.
    bool canKeepAtWork(const QString &wkCode) const;
    void letGoRider(const QString &wkCode);
    // Every rider at work drives one step along a path of his own (a slow circle around where he
    // started), with the next change sequence: the riders' markers move on the dispatch boards' maps.
    void driveRiders();
    QList<QStringList> balanceRows(const QString &stamp) const;
    // The balance of (kind, code) takes the group money the balance read, the ledger and the transfers
    // keep, so every screen shows one figure; a change takes the next change sequence. False when the
    // generator has no balance of that group.
    bool followBalance(const QString &kind, const QString &code, qint64 cash, qint64 deposit);
    QList<QStringList> storeStatusRows(const QString &stamp) const;

private:
    QString now() const;
    void arriveSameDay();
    void moveSameDay(DemoSameDay &o);
    void arriveStoreOrder();

    std::mt19937 m_rng;
    QList<DemoStore> m_stores;
    QList<DemoSameDay> m_sameDay;
    QList<DemoStoreOrder> m_storeOrders;
    QList<DemoRiderState> m_riders;
    QSet<QString> m_keptAtWork, m_keptParcels;
    QList<DemoBalance> m_balances;
    QList<qint64> m_storeConnSeq;
    QList<bool> m_storeConn;
    qint64 m_seq = 0;
    int m_nextNo = 1;
    QDateTime m_base = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    QDateTime m_start;
    bool m_followClock = false, m_playingEarlier = false;
};

QStringList sameDayRowValues(const DemoSameDay &o);
// A same-day order the console saved (kSameDayOrderType) as a parcel of the lists and the label, with the
// change sequence given: its status, store and receiver as saved.
DemoSameDay savedParcel(const DemoOrder &o, qint64 changeSeq);
QStringList storeOrderRowValues(const DemoStoreOrder &o);

} // namespace kvts::orders
