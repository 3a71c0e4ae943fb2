#pragma once
// The rider table.

#include "foundation/records/codelist.h"
#include "foundation/records/fixedtext.h"
#include "foundation/records/records_order.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// A rider. The order list is shared by copies of the row, as the row's own lists travel with it.
struct TMyWorker
{
    QString HdCode, BrCode, StCode;
    QString HdName, BrName, StName;
    QString Wkname;
    QString WkCode;
    QString DvryTypeCD;
    QString DataStatus; // "0" deleted, "1" normal, "2" suspended, "3" retired, "9" cash short
    QString WkBizNum;
    QString WkAttendCD; // "0001" at work, "0002" off work, "0003" resting
    kv::FixedText<20> WkLatY;
    kv::FixedText<20> WkLanX;
    kv::FixedText<20> OLD_WkLatY;
    kv::FixedText<20> OLD_WkLanX;
    kv::FixedText<3> MoveYn;
    int WkAttendWorkWait = 0;
    kv::FixedText<9> WkCntMsg;
    kv::FixedText<1> WkMapMark;
    kv::FixedText<1> WkMapMark2;
    kv::FixedText<3> WkMapMarkBef;
    kv::FixedText<1> WkMapMarkBef2;
    int Wk3001Cnt = 0; // assigned
    int Wk3003Cnt = 0; // departed
    int Wk4001Cnt = 0; // completed
    kv::FixedText<11> WkCash;
    kv::FixedText<30> WkCntMsgAll;
    kv::FixedText<4> ConnectYN;
    // The rider's current orders, parallel lists.
    QStringList WkOrderNo;
    QStringList WkOrderStatusCD;
    QStringList WkOrderData;
    QStringList WkOrderReadyChangeDate;
    QStringList WkOrderEAddr;
    QStringList WkOrderType;
    kv::FixedText<20> WkTel;
    kv::FixedText<1> GPSUseYN;
    kv::FixedText<20> GPSAccuracy;
    kv::FixedText<20> WKCarNumber;
    kv::FixedText<14> WKCashOSTD;
    int WKChangeYN = 0;                                                  // 0 unchanged, 1 changed, 2 new
    std::shared_ptr<TA1Orders> WKOrders = std::make_shared<TA1Orders>(); // item i = order WkOrderNo[i]
    QStringList WKSlDistance;
    double OldDistance = 0.0; // last computed route length

    // Kilometres of the rider's planned route over its assigned and departed orders, each point counted
    // once (rider -> pick-up -> destination for an assigned order, rider -> destination for a departed one).
    double getDistance();
};

namespace kv {

// Where a rider stands in the rider counters (its order counts aside). Nothing unless its data status is
// "1"; at work ("0001") it drives while it holds a dispatched or picked-up order and waits otherwise; any
// other attendance is read as a whole number, 2 off work and 3 resting. The recounts and the rider merge,
// which keeps the counters by difference, all go by this one rule, so they always agree.
enum class RiderCountState
{
    None,
    Driving,
    Waiting,
    OffWork,
    Resting
};
RiderCountState riderCountState(const QString &dataStatus, const QString &attendCode, int c3001, int c3003);

} // namespace kv

// The riders, with their codes in the same order.
struct TMyWorkerArray
{
    QVector<TMyWorker> MyWorkerArray;
    kv::CodeList MyWorkerWkArray;
    // Moves on each time the table is loaded afresh: the riders' working states and counts start again
    // from nothing, so whatever was counted from the old table no longer holds.
    quint64 Generation = 0;
};
