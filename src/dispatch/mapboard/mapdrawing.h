#pragma once
// What the map board draws on its page and when: the all-riders page, rider markers as they move, appear
// and disappear, the selected rider's orders with their lines, waiting orders and their removal, the
// info-box switches, and how the page's answers are read. Widget-free: the board is reached through
// DrawingHost, the page through MapPage, the selected rider's order grid through its row model.

#include "dispatch/mappage.h"
#include "foundation/records/records_order.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TMyWorker;

namespace kv {
class TextRowModel;
}

// Zoom-level texts of the page document, for all riders and for one rider; set when a board is created.
extern QString gs_MapLevel, gs_MapLevelWk;

namespace kv::dispatch {

// What the drawing needs of its board.
class DrawingHost
{
public:
    virtual ~DrawingHost() = default;
    virtual QString selectedRider() const = 0;                           // FLastWkCode
    virtual bool viewWork(const QString &wkCode, int iType) = 0;         // fn_View_Work
    virtual void refreshRiderOrders(const QString &wkCode) = 0;          // proc_WorkOrder(code, true)
    virtual void setRiderDistance(const QString &wkCode, double km) = 0; // CTV_DVRY_DISTANCE
    virtual int shareChoice() const = 0;                                 // cbDvryShareCall: 0 all, 1 own, 2 shared
    virtual QStringList &selectOrdNos() = 0;                             // FSLSelectOrdNo
    virtual QStringList &wkSelectOrdNos() = 0;                           // FSLWkSelectOrdNo
};

// How the board acts on an answer of the page.
struct ReplyAction
{
    enum Kind
    {
        None,
        MoveMap,    // moveMap(a, b, c): the selected rider at the reported zoom
        Centre,     // the centre is (a, b): apply the order-view radius around it
        Reset,      // both "초기화" resets
        RiderClick, // a is the rider code of a row at work: select him as a click from the map
        NotAtWork   // "출근된 기사가 아닙니다."
    };
    Kind kind = None;
    QString a, b, c;
    QString zoom; // a zoom level the answer reported (empty: none)
};

// The answer to an alert text. attendOfRider gives the attendance code of the rider grid's row of a code,
// nothing when no row carries the code.
ReplyAction readPageReply(const QString &alertText, int requestTag, const QString &selectedRider,
                          const std::function<std::optional<QString>(const QString &)> &attendOfRider);

class MapDrawing
{
public:
    MapDrawing(MapPage &page, DrawingHost &host, kv::TextRowModel &riderOrders);

    // The all-riders page document (load) or, without load, only the position changes (empty result).
    QByteArray func_MakeTotalJson(bool ALoad);
    void redrawMovedRiders();
    void proc_WorkOrderJsonParse(const PA1Order &A1Ord);
    void drawWaitingOrder(const PA1Order &A1Ord, int AAddType);
    void eraseOrder(const PA1Order &A1Ord);
    bool func_ViewStCode(const QString &AStCode, bool ADefault);
    bool func_ViewBrCode(const QString &ABrCode) const;
    void proc_MapWinInfoBoxViewYN(const QString &AYN, const QString &AKind);

    // The selected rider changed: his order pins and lines are forgotten (their drawing is hidden by
    // the caller).
    void forgetRiderOrders();

    static QString func_WkMarkerInfo(const TMyWorker &w);
    QString riderImage(const TMyWorker &w) const;
    // "WAIT/12.png" and the like: folder + minutes since the order's request change + ".png".
    static QString minutesImage(const QString &folder, const QString &readyChangeDate);

    QMap<QString, QString> FSL_WORK_ORD_DEST; // number + "S" -> image last sent for a rider-order pin
    QMap<QString, QString> FSL_WORK_ORD_LINE; // number + "W" / "WS" -> line
    QStringList FSLWkViewOrdNo;               // the selected rider's orders drawn
    QStringList FSLViewOrdNo;                 // waiting orders drawn
    QString FSWkAllCenterX, FSWkAllCenterY;   // first rider of the all-riders page
    QString FS_WININFO_WK = QStringLiteral("Y");
    QString FS_WININFO_ST = QStringLiteral("N");
    QString FS_WININFO_CU = QStringLiteral("N");
    bool FB_READY_DRAW = true;
    // The id of a waiting order's pin and line is this prefix and its day number.
    QString waitingPrefix = QStringLiteral("O");
    // A removed order leaves the rider-order names (FSLWkViewOrdNo, its destination and line names) when it
    // belongs to the selected rider; with this set, also when it now belongs to another rider.
    bool forgetOtherRidersOrders = false;

private:
    MapPage &m_page;
    DrawingHost &m_host;
    kv::TextRowModel &m_riderOrders;
};

} // namespace kv::dispatch
