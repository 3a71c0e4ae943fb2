/*
 * Turns riders, orders and stores into markers, lines and grid rows on the board's map page, and
 * turns the page's replies into actions. A full load empties the records of what the page shows
 * and returns a fresh JSON; after it, riders are redrawn from the queue of moved codes, and orders
 * are drawn or erased one at a time. The page's id lists and the order lists kept here decide
 * whether a pin is added, changed or hidden, so they must stay in step with what was sent. Errors
 * inside the drawing steps are logged and do not reach the caller.
 */
#include "dispatch/mapboard/mapdrawing.h"

#include "dispatch/mapordercells.h"
#include "dispatch/orderpins.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/system/log.h"
#include "foundation/text/datetime.h"
#include "orders/sameday/samedaymodel.h"

#include <exception>

QString gs_MapLevel, gs_MapLevelWk;

namespace kv::dispatch {

namespace {

TMyWorker *rider(const QString &code)
{
    return riderByCode(code);
}

const TST_LIST *store(const QString &code)
{
    return storeByCode(code);
}

void addOnce(QStringList &list, const QString &s)
{
    if (!list.contains(s))
        list.append(s);
}

QString path(const QString &lng1, const QString &lat1, const QString &lng2, const QString &lat2)
{
    return linePath(lng1, lat1, lng2, lat2);
}

PinPoint destination(const TA1ORDER &o, bool trimStart)
{
    return orderPinPoint(o, trimStart);
}

QString minutesSince(const TA1ORDER &o)
{
    return orderMinutesText(o);
}

// Only the first character of the user type counts: a code of "51" is kind "5". An empty code
// gives an empty kind, which matches none of the kinds tested in func_ViewBrCode.
QString userKind()
{
    return USER_INFO.USER_TYPE_CD.str().left(1);
}

} // namespace

ReplyAction readPageReply(const QString &alertText, int requestTag, const QString &selectedRider,
                          const std::function<std::optional<QString>(const QString &)> &attendOfRider)
{
    ReplyAction act;
    const PageReply r = parsePageReply(alertText);
    if (r.isEmpty())
        return act;
    const QString kind = r.kind();
    if (kind == QLatin1String("I")) {
        if (requestTag == 1) {
            act.zoom = r.tokens.at(1);
            if (const TMyWorker *w = rider(selectedRider)) {
                act.kind = ReplyAction::MoveMap;
                act.a = w->WkLanX.str();
                act.b = w->WkLatY.str();
                act.c = act.zoom;
            }
        } else if (requestTag == 2 && r.tokens.size() >= 3) {
            act.kind = ReplyAction::Centre;
            act.a = r.tokens.at(1);
            act.b = r.tokens.at(2);
        }
        return act;
    }
    if (kind == QLatin1String("R")) {
        if (r.tokens.at(1) == QLatin1String("R"))
            act.kind = ReplyAction::Reset;
        return act;
    }
    if (kind != QLatin1String("L"))
        return act;
    // Only codes starting with W, in either case, count as riders here: "w12" goes on, "S12" is
    // ignored. The code is passed on with its case unchanged.
    const QString code = r.tokens.at(1).trimmed();
    if (code.isEmpty() || code.at(0).toUpper() != QLatin1Char('W'))
        return act;
    const std::optional<QString> attend = attendOfRider(code);
    if (!attend)
        return act;
    // Attendance "0001" is the one value that allows a rider click; every other value returned
    // gives NotAtWork, still with the code so that the caller can tell whom it concerns.
    act.kind = *attend == QLatin1String("0001") ? ReplyAction::RiderClick : ReplyAction::NotAtWork;
    act.a = code;
    return act;
}

MapDrawing::MapDrawing(MapPage &page, DrawingHost &host, kv::TextRowModel &riderOrders)
    : m_page(page), m_host(host), m_riderOrders(riderOrders)
{
}

QString MapDrawing::func_WkMarkerInfo(const TMyWorker &w)
{
    return w.Wkname + QLatin1Char(' ') + w.WkCntMsg.str();
}

// Selection wins over the waiting state, so a selected rider with state 1 gets WK_13 and not
// WK_11. The empty-code test keeps a rider without a code from matching an empty selection. Any
// other state without selection returns an empty name.
QString MapDrawing::riderImage(const TMyWorker &w) const
{
    if (!w.WkCode.isEmpty() && w.WkCode == m_host.selectedRider())
        return QStringLiteral("WK_13.png");
    if (w.WkAttendWorkWait == 1)
        return QStringLiteral("WK_11.png");
    if (w.WkAttendWorkWait == 2)
        return QStringLiteral("WK_12.png");
    return {};
}

// The elapsed minutes are the file name: 7 minutes in folder WAIT/ give "WAIT/7.png". A date that
// can't be parsed counts as 0 minutes, so the name is still complete.
QString MapDrawing::minutesImage(const QString &folder, const QString &readyChangeDate)
{
    const QString minutes =
        kv::parseDateTime(readyChangeDate) ? func_ElapsedMinText(readyChangeDate, false) : QStringLiteral("0");
    return folder + minutes + QStringLiteral(".png");
}

// With ALoad false it only sends the queued rider moves and returns an empty array. With ALoad
// true it starts the page over: all records are emptied first, then filled again from the riders
// that go into the JSON.
QByteArray MapDrawing::func_MakeTotalJson(bool ALoad)
{
    if (!ALoad) {
        redrawMovedRiders();
        return {};
    }
    // A new page holds nothing of the old one: every record of the page starts empty, or the ids of the
    // old pins would be sent to the new page as show-and-move statements.
    gsl_WkPosChange.clear();
    m_page.clearRecords();
    m_host.wkSelectOrdNos().clear();
    m_host.selectOrdNos().clear();
    FSLWkViewOrdNo.clear();
    FSLViewOrdNo.clear();
    FSL_WORK_ORD_DEST.clear();
    FSL_WORK_ORD_LINE.clear();

    QList<MarkerJson> markers;
    for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
        // The working marks are reset for every rider, including those left off the page, because
        // redrawMovedRiders starts from WkMapMarkBef2 when it works out the previous state.
        w.WkMapMark2 = w.WkMapMark.str();
        w.WkMapMarkBef2 = w.WkMapMarkBef.str();
        const QString lng = w.WkLanX.str(), lat = w.WkLatY.str();
        // A rider goes on the page only if his branch is selected, his mark is S, his data status
        // is 1, he is not in attendance state "0002", and both coordinates are filled in and not
        // "0".
        const bool onPage = gsl_SelBrCode.contains(w.BrCode) && w.WkMapMark == QLatin1String("S") &&
                            w.DataStatus == QLatin1String("1") && w.WkAttendCD != QLatin1String("0002") &&
                            !lng.isEmpty() && lng != QLatin1String("0") && !lat.isEmpty() && lat != QLatin1String("0");
        if (!onPage)
            continue;
        const QString image = w.WkAttendWorkWait == 1   ? QStringLiteral("WK_11.png")
                              : w.WkAttendWorkWait == 2 ? QStringLiteral("WK_12.png")
                                                        : QString();
        // Only a marker that was sent is on the page.
        if (image.isEmpty())
            continue;
        markers.append({lng, lat, image, func_WkMarkerInfo(w), w.WkCode, FS_WININFO_WK});
        // Both lists must name the rider. Without the first, the next redraw would add his marker
        // a second time; without the second, it would treat him as hidden.
        addOnce(m_page.FSMARKER_ALL_WK_LIST, w.WkCode);
        addOnce(m_page.FSMARKER_ALLWK_SHOW_LIST, w.WkCode);
        // The first rider sent sets the centre, and only while it is still empty, so a later load
        // keeps the earlier centre.
        if (FSWkAllCenterX.isEmpty()) {
            FSWkAllCenterX = lng;
            FSWkAllCenterY = lat;
        }
    }
    return makePageJson(USER_INFO.ST_LNG_X.str(), USER_INFO.ST_LAT_Y.str(), gs_MapLevel, markers);
}

// Empties the queue of moved riders from its end. Each code is taken off before it is handled, so
// an unknown rider can't stall the loop, and after an exception the codes not yet reached stay
// queued for the next call.
void MapDrawing::redrawMovedRiders()
{
    try {
        const QString selected = m_host.selectedRider();
        while (!gsl_WkPosChange.isEmpty()) {
            const QString code = gsl_WkPosChange.takeLast();
            TMyWorker *w = rider(code);
            if (!w)
                continue;
            if (code == selected)
                m_host.refreshRiderOrders(code);
            // The previous state is corrected by what the page lists say, not taken from the rider
            // alone. A rider in view but missing from the show list counts as H; one never put on
            // the page counts as N, which overrides the rest. So a rider hidden earlier who
            // returns goes from H to S and is shown and moved, while a new one goes from N to S
            // and is added.
            QString cur, bef = w->WkMapMarkBef2.str();
            if (m_host.viewWork(code, 0) && m_host.viewWork(code, 1)) {
                cur = QStringLiteral("S");
                if (!m_page.FSMARKER_ALLWK_SHOW_LIST.contains(code))
                    bef = QStringLiteral("H");
            } else {
                cur = QStringLiteral("H");
                if (!m_page.FSMARKER_ALLWK_HIDE_LIST.contains(code))
                    bef = QStringLiteral("S");
            }
            if (!m_page.FSMARKER_ALL_WK_LIST.contains(code))
                bef = QStringLiteral("N");
            w->WkMapMark2 = cur;
            w->WkMapMarkBef2 = bef;
            // Hidden before and still hidden: the page needs no statement. The marks are already
            // stored above, but the distance is not refreshed for such a rider.
            if (bef == QLatin1String("H") && cur == QLatin1String("H"))
                continue;
            m_host.setRiderDistance(code, w->getDistance());
            const QString image = riderImage(*w);
            const QString info = func_WkMarkerInfo(*w);
            const QString lng = w->WkLanX.str(), lat = w->WkLatY.str();
            // Run after every branch that leaves the marker visible. It keeps the show list and
            // both hide lists consistent, since the next pass reads the previous state from them.
            auto shown = [&] {
                addOnce(m_page.FSMARKER_ALLWK_SHOW_LIST, code);
                m_page.FSMARKER_ALLWK_HIDE_LIST.removeAll(code);
                m_page.FSMARKER_HIDE_LIST.removeAll(code);
            };
            if (cur == QLatin1String("S")) {
                if (bef == QLatin1String("S")) {
                    m_page.changeImgMarkers_v02(code, image, info);
                    m_page.moveMarkers_v02(code, lng, lat, info);
                    shown();
                } else if (bef == QLatin1String("N")) {
                    m_page.FSMARKER_ALLWK_SHOW_LIST.removeAll(code);
                    m_page.addmapMarkers_V02(lng, lat, image, info, code, FS_WININFO_WK);
                    shown();
                } else if (bef == QLatin1String("H")) {
                    m_page.changeImgMarkers_v02(code, image, info);
                    m_page.showmoveMarkers_V02(code, lng, lat, FS_WININFO_WK);
                    shown();
                }
            } else if (bef == QLatin1String("S")) {
                m_page.hideMarkers(code);
                m_page.FSMARKER_ALLWK_SHOW_LIST.removeAll(code);
            }
            // The state just drawn becomes the previous one for the next move of this rider.
            w->WkMapMarkBef2 = cur;
            if (!selected.isEmpty() && code != selected)
                m_page.closeOverlay(code);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("redrawMovedRiders Error : ") + QString::fromUtf8(e.what()));
    }
}

// Draws one order of a rider: destination pin, line to the store, store pin and grid row. Status
// 3001 selects the ACTION pictures and its own colour; any other status uses START and the 3003
// colour. The order number is recorded before the rider lookup, so eraseOrder finds it even if the
// rider is unknown.
void MapDrawing::proc_WorkOrderJsonParse(const PA1Order &A1Ord)
{
    if (!A1Ord)
        return;
    try {
        const TA1ORDER &o = *A1Ord;
        const QString status = o.ORD_STATUS_CD();
        const bool assigned = status == QLatin1String("3001");
        const QString folder = assigned ? QStringLiteral("ACTION/") : QStringLiteral("START/");
        QString image = minutesImage(folder, o.READY_CHANGE_DATE());
        addOnce(FSLWkViewOrdNo, o.ORD_NO());
        if (!rider(o.CTH_WK_CODE()))
            return;
        auto &g = m_riderOrders;
        const int cOrdNo = g.columnOf(QStringLiteral("CTV_WK_ORD_ORD_NO"));
        int row = -1;
        // The row is looked up before anything is drawn, because its old coordinates tell whether
        // the destination moved. Writing the cells first would make every move look like no
        // change.
        for (int r = 0; r < g.rowCount(); ++r) {
            if (g.cell(r, cOrdNo).toString() == o.ORD_NO()) {
                row = r;
                break;
            }
        }
        const PinPoint p = destination(o, true);
        if (p.fallback)
            image = folder + QStringLiteral("loop.png");
        const QString num = QString::number(o.ORD_TODAY_ALL_NO);
        const QString pinId = QStringLiteral("D") + num;
        const QString destText = o.GetAddr();
        const bool destMoved =
            row >= 0 && (g.cell(row, QStringLiteral("CTV_WK_ORD_EA_LNG_X")).toString() != o.EA_LNG_X() ||
                         g.cell(row, QStringLiteral("CTV_WK_ORD_EA_LAT_Y")).toString() != o.EA_LAT_Y());
        // For order 12 the key is "12S" and the pin is "D12". The stored value is the picture last
        // sent, so a missing key means the pin must be added and a different value means the
        // picture must be changed.
        const QString destKey = num + QLatin1Char('S');
        if (!FSL_WORK_ORD_DEST.contains(destKey)) {
            m_page.addmapMarkers_V02(p.lng, p.lat, image, destText, pinId, FS_WININFO_CU);
        } else if (FSL_WORK_ORD_DEST.value(destKey) != image) {
            if (destMoved)
                m_page.moveMarkers_v02(pinId, p.lng, p.lat, destText);
            m_page.changeImgMarkers_v02(pinId, image, destText);
        }
        FSL_WORK_ORD_DEST.insert(destKey, image);

        // An order has one line here: for order 12, any line "D12W" is removed before "D12S" is
        // drawn.
        const QString oldLine = pinId + QLatin1Char('W');
        if (m_page.FSLINE_LIST.contains(oldLine)) {
            m_page.hidePolyLine(oldLine);
            m_page.forgetLine(oldLine);
        }
        const QString line = pinId + QLatin1Char('S');
        const QString linePath = path(p.lng, p.lat, o.SA_LNG_X().trimmed(), o.SA_LAT_Y().trimmed());
        const QString colour = assigned ? gs_StColor3001 : gs_StColor3003;
        // A grid row stands for a line already drawn: no row means add it, an existing row means
        // move it if the destination changed.
        if (row < 0)
            m_page.addPolyLine(line, linePath, colour);
        else if (destMoved)
            m_page.movePolyLine(line, linePath, colour);

        const QString st = o.ORD_ST_CODE();
        // The store pin is shared by all orders of that store, so it is added only if the page
        // lacks it. The store record's coordinates come first; the order's own serve when the
        // store is unknown.
        if (func_ViewStCode(st, false) && !m_page.FSMARKER_LIST.contains(st)) {
            if (const TST_LIST *s = store(st)) {
                m_page.addmapMarkers_V02(s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_03.png"), s->ST_NAME,
                                         st, FS_WININFO_ST);
            } else if (!o.SA_LNG_X().trimmed().isEmpty() && !o.SA_LAT_Y().trimmed().isEmpty()) {
                m_page.addmapMarkers_V02(o.SA_LNG_X().trimmed(), o.SA_LAT_Y().trimmed(), QStringLiteral("ST_03.png"),
                                         o.ORD_ST_NAME().trimmed(), st, FS_WININFO_ST);
            }
        }

        // A new row starts with stamp "0", which sorts below any stamp beginning with 1 to 9, so
        // the comparison below lets the first data in.
        if (row < 0) {
            row = g.appendRow({});
            g.setCell(row, g.columnOf(QStringLiteral("CTV_WK_ORD_CHK")), QStringLiteral("N"));
            g.setCell(row, g.columnOf(QStringLiteral("CTV_WK_ORD_MOD_DATE")), QStringLiteral("0"));
        }
        auto set = [&](const char *name, const QVariant &v) {
            g.setCell(row, g.columnOf(QString::fromLatin1(name)), v);
        };
        // Stamps are compared as text. An equal or older stamp leaves the cells alone, so a late
        // message can't overwrite newer data. The times after this block are written on every
        // call, as they change while the order does not.
        if (o.MOD_DATE_STAMP() > g.cell(row, QStringLiteral("CTV_WK_ORD_MOD_DATE")).toString()) {
            set("CTV_WK_ORD_ADDR4", destText);
            set("CTV_WK_ORD_TODAY_ALL_NO", num);
            set("CTV_WK_ORD_STATUS_CD", status);
            set("CTV_WK_ORD_ORD_ST_NAME", o.ORD_ST_NAME());
            set("CTV_WK_ORD_ORD_NO", o.ORD_NO());
            set("CTV_WK_ORD_ORD_NO2", o.ORD_NO().toLongLong());
            set("CTV_WK_ORD_EA_LNG_X", o.EA_LNG_X());
            set("CTV_WK_ORD_EA_LAT_Y", o.EA_LAT_Y());
            set("CTV_WK_ORD_DRVY_TYPE_CD", o.DVRY_TYPE_CD());
            set("CTV_WK_ORD_CTH_WK_CODE", o.CTH_WK_CODE());
            set("CTV_WK_ORD_ORD_ST_CODE", st);
            set("CTV_WK_ORD_SA_LNG_X", o.SA_LNG_X());
            set("CTV_WK_ORD_SA_LAT_Y", o.SA_LAT_Y());
            set("CTV_WK_ORD_READY_TIME2", o.READY_TIME());
            set("CTV_WK_ORD_CTH_DATE2", o.CTH_DATE());
            set("CTV_WK_ORD_PICKUP_DATE", o.PICKUP_DATE());
            set("CTV_WK_ORD_READY_CHANGE_DATE", o.READY_CHANGE_DATE());
            set("CTV_WK_ORD_TYPE_CD", o.ORD_TYPE_CD());
            set("CTV_WK_ORD_MOD_DATE", o.MOD_DATE_STAMP());
            set("CTV_WK_ORD_TYPE", o.ORD_TYPE());
            // An order without a usable distance gets an empty cell, which keeps it apart from a
            // real distance of 0.
            const std::optional<double> km = orderDistanceKm(o.DVRY_DISTANCE);
            set("CTV_WK_ORD_DISTANCE", km ? QVariant(*km) : QVariant());
            set("CTV_WK_ORD_DVRY_AMT", o.DVRY_AMT);
            set("CTV_WK_ORD_EX_CHARGE", o.DVRY_EX_CHARGE);
        }
        set("CTV_WK_ORD_TIME", minutesSince(o).toInt());
        // The minute unit is cut off so the cell holds just the figure; orders in any other status
        // have the cell blanked, which clears a value left from 3001.
        if (assigned) {
            QString m = func_StatusMinText(status, o.READY_CHANGE_DATE(), o.READY_TIME(), QString(), 1);
            set("CTV_WK_ORD_READY_TIME", m.remove(QStringLiteral("분")));
        } else {
            set("CTV_WK_ORD_READY_TIME", QString());
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_WorkOrderJsonParse Error : ") + QString::fromUtf8(e.what()));
    }
}

// Draws a waiting order: AAddType 1 adds it, 2 updates it, any other value draws nothing. The pin
// and the line share one id, the waiting prefix plus the order's daily number, and are told apart
// by the page's separate marker and line lists.
void MapDrawing::drawWaitingOrder(const PA1Order &A1Ord, int AAddType)
{
    if (!A1Ord)
        return;
    try {
        TA1ORDER &o = *A1Ord;
        const QString status = o.ORD_STATUS_CD();
        const QString folder = status == QLatin1String("1002") ? QStringLiteral("WAIT/") : QStringLiteral("READY/");
        QString image = minutesImage(folder, o.READY_CHANGE_DATE());
        const PinPoint p = destination(o, false);
        if (p.fallback)
            image = folder + QStringLiteral("loop.png");
        const QString wk = o.CTH_WK_CODE();
        // Unless FB_READY_DRAW is set, an order that already has a rider is drawn only while that
        // rider is selected. Orders without a rider pass.
        if (!FB_READY_DRAW && !wk.isEmpty() && wk != m_host.selectedRider())
            return;
        const QString id = waitingPrefix + QString::number(o.ORD_TODAY_ALL_NO);
        const QString destText = o.GetAddr();
        if (AAddType == 1) {
            if (!func_ViewBrCode(o.ORD_BR_CODE()))
                return;
            addOnce(FSLViewOrdNo, o.ORD_NO());
            // A line needs both ends, so it is left out if a coordinate is missing; the
            // destination pin below does not depend on it.
            if (!o.SA_LNG_X().isEmpty() && !o.SA_LAT_Y().isEmpty() && !p.lng.isEmpty() && !p.lat.isEmpty())
                m_page.addPolyLine(id, path(p.lng, p.lat, o.SA_LNG_X(), o.SA_LAT_Y()), func_StatusColor(status));
            const QString st = o.ORD_ST_CODE();
            if (func_ViewStCode(st, true) && !m_page.FSMARKER_LIST.contains(st)) {
                // The reverse of the rider's orders: here the order's own store coordinates come
                // first and the store record is the fallback.
                if (!o.SA_LNG_X().isEmpty() && !o.SA_LAT_Y().isEmpty()) {
                    m_page.addmapMarkers_V02(o.SA_LNG_X(), o.SA_LAT_Y(), QStringLiteral("ST_03.png"), o.ORD_ST_NAME(),
                                             st, FS_WININFO_ST);
                } else if (const TST_LIST *s = store(st)) {
                    m_page.addmapMarkers_V02(s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_03.png"),
                                             s->ST_NAME, st, FS_WININFO_ST);
                }
            }
            if (m_page.FSMARKER_LIST.contains(id))
                m_page.changeImgMarkers_v02(id, image, destText);
            m_page.addmapMarkers_V02(p.lng, p.lat, image, destText, id, FS_WININFO_CU);
        } else if (AAddType == 2) {
            TA1OLDORDER &old = o.OLD_ORDER;
            // The old copy takes the new coordinates as the move is sent, so the next update with
            // the same destination sends no second move. Empty new coordinates leave both pin and
            // copy as they were.
            const bool moved = old.EA_LNG_X() != o.EA_LNG_X() || old.EA_LAT_Y() != o.EA_LAT_Y();
            if (moved && !o.EA_LNG_X().isEmpty() && !o.EA_LAT_Y().isEmpty()) {
                old.set(A1Old::EA_LNG_X, o.EA_LNG_X());
                old.set(A1Old::EA_LAT_Y, o.EA_LAT_Y());
                m_page.moveMarkers_v02(id, o.EA_LNG_X(), o.EA_LAT_Y(), destText);
            }
            // The line's colour comes from the status, so a status change sends the line again
            // with the new colour.
            if (status != old.ORD_STATUS_CD())
                m_page.movePolyLine(id, path(o.EA_LNG_X(), o.EA_LAT_Y(), o.SA_LNG_X(), o.SA_LAT_Y()),
                                    func_StatusColor(status));
            m_page.changeImgMarkers_v02(id, image, destText);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("drawWaitingOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// Takes an order off the map whether it was drawn as waiting or as a rider's. The number leaves
// the selection lists first, because func_ViewStCode reads them below and would otherwise keep the
// store pin for the order being erased.
void MapDrawing::eraseOrder(const PA1Order &A1Ord)
{
    if (!A1Ord || A1Ord->ORD_NO().trimmed().isEmpty())
        return;
    try {
        const TA1ORDER &o = *A1Ord;
        const QString no = o.ORD_NO();
        m_host.wkSelectOrdNos().removeAll(no);
        m_host.selectOrdNos().removeAll(no);
        const QString num = QString::number(o.ORD_TODAY_ALL_NO);
        bool drawn = false;
        if (FSLWkViewOrdNo.contains(no)) {
            const QString selected = m_host.selectedRider();
            const QString owner = o.CTH_WK_CODE();
            // The rider records are dropped for the selected rider's order, and for another
            // rider's only if forgetOtherRidersOrders is set. The order counts as drawn in both
            // cases and also when the records stay, so the removal below still runs.
            const bool own = !selected.isEmpty() && owner == selected;
            const bool other = forgetOtherRidersOrders && !owner.isEmpty() && owner != selected;
            if (own || other) {
                FSLWkViewOrdNo.removeAll(no);
                FSL_WORK_ORD_DEST.remove(num + QLatin1Char('S'));
                FSL_WORK_ORD_LINE.remove(num + QLatin1Char('W'));
                FSL_WORK_ORD_LINE.remove(num + QStringLiteral("WS"));
            }
            drawn = true;
        }
        if (!drawn && !FSLViewOrdNo.contains(no))
            return;
        const QString st = o.ORD_ST_CODE();
        // The store pin goes only if no order of the selected rider and no selected order still
        // uses that store. The default of false means that with nothing selected the pin is
        // removed.
        if (!func_ViewStCode(st, false) && m_page.FSMARKER_LIST.contains(st)) {
            m_page.hideMarkers(st);
            m_page.forgetMarker(st);
        }
        // Both possible pins are tried, and then all four possible lines: for order 12 these are
        // the prefixed 12, "D12W", "D12S" and "D12WS". Each is hidden and then forgotten, so a
        // later draw finds the id free and adds it again.
        for (const QString &id : QStringList{waitingPrefix + num, QStringLiteral("D") + num}) {
            if (m_page.FSMARKER_LIST.contains(id)) {
                m_page.hideMarkers(id);
                m_page.forgetMarker(id);
            }
        }
        for (const QString &id : QStringList{waitingPrefix + num, QStringLiteral("D") + num + QLatin1Char('W'),
                                             QStringLiteral("D") + num + QLatin1Char('S'),
                                             QStringLiteral("D") + num + QStringLiteral("WS")}) {
            if (m_page.FSLINE_LIST.contains(id)) {
                m_page.hidePolyLine(id);
                m_page.forgetLine(id);
            }
        }
        FSLViewOrdNo.removeAll(no);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("eraseOrder Error : ") + QString::fromUtf8(e.what()));
    }
}

// Decides whether a store's pin belongs on the map. A match among the selected rider's orders is
// enough; then the selected orders decide, and if there are some but none matches the answer is
// false whatever ADefault says. ADefault counts only when no order is selected.
bool MapDrawing::func_ViewStCode(const QString &AStCode, bool ADefault)
{
    try {
        if (const TMyWorker *w = rider(m_host.selectedRider())) {
            for (const PA1Order &o : w->WKOrders->items())
                if (o && o->ORD_ST_CODE() == AStCode)
                    return true;
        }
        const QStringList &selected = m_host.selectOrdNos();
        if (!selected.isEmpty()) {
            for (const QString &no : selected) {
                const PA1Order o = go_A1Orders.find(no);
                if (o && o->ORD_ST_CODE() == AStCode)
                    return true;
            }
            return false;
        }
        return ADefault;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("func_ViewStCode Error : ") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Business-to-business users see every branch. For kind "5" the share choice 1 means checked
// branches, 2 means the unchecked ones, and other values mean all. Kind "7" sees checked branches
// only, and remaining kinds see all.
bool MapDrawing::func_ViewBrCode(const QString &ABrCode) const
{
    if (USER_INFO.BTOB_YN == QLatin1String("Y"))
        return true;
    const QString kind = userKind();
    const bool checked = gsl_SelBrCode.contains(ABrCode);
    if (kind == QLatin1String("5")) {
        const int share = m_host.shareChoice();
        if (share == 1)
            return checked;
        if (share == 2)
            return !checked;
        return true;
    }
    if (kind == QLatin1String("7"))
        return checked;
    return true;
}

// Opens the info boxes for Y and closes them for any other value. Kind S covers the markers whose
// id starts with S, C covers all other markers in that list, and W covers the riders.
void MapDrawing::proc_MapWinInfoBoxViewYN(const QString &AYN, const QString &AKind)
{
    auto apply = [&](const QString &id) {
        if (AYN == QLatin1String("Y"))
            m_page.showMarkers_V02(id);
        else
            m_page.closeOverlay(id);
    };
    if (AKind == QLatin1String("S") || AKind == QLatin1String("C")) {
        const bool stores = AKind == QLatin1String("S");
        // The loop runs over a copy, so it stays valid even if a page call changes the list.
        const QStringList ids = m_page.FSMARKER_LIST;
        for (const QString &id : ids)
            if (id.startsWith(QLatin1Char('S')) == stores)
                apply(id);
    } else if (AKind == QLatin1String("W")) {
        const QStringList ids = m_page.FSMARKER_ALL_WK_LIST;
        for (const QString &id : ids)
            if (!m_page.FSMARKER_ALLWK_HIDE_LIST.contains(id))
                apply(id);
        // The selected rider is handled on his own, so his box follows the setting even if he is
        // on the hide list.
        const QString selected = m_host.selectedRider();
        if (!selected.isEmpty())
            apply(selected);
    }
}

// Clears the records only and sends nothing to the page. The next draw of an order then adds its
// pin anew, but its line is added only if the order's grid row is gone too.
void MapDrawing::forgetRiderOrders()
{
    FSLWkViewOrdNo.clear();
    FSL_WORK_ORD_DEST.clear();
    FSL_WORK_ORD_LINE.clear();
}

} // namespace kv::dispatch
