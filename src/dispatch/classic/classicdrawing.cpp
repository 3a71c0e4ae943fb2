// The classic board's map pages.

#include "dispatch/classic/classicdrawing.h"

#include "dispatch/dispatchresult.h"

#include "dispatch/classic/classicboard.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"

#include <exception>

namespace kv::dispatch {

namespace {

// Keeps the page records free of duplicates while preserving the order in which ids were first
// added.
void addOnce(QStringList &list, const QString &s)
{
    if (!list.contains(s))
        list.append(s);
}

bool assignedOrDeparted(const QString &status)
{
    return status == QLatin1String("3001") || status == QLatin1String("3003");
}

// Any status other than 3001 takes the 3003 colour, so callers first filter with
// assignedOrDeparted.
QString lineColour(const QString &status)
{
    return status == QLatin1String("3001") ? gs_StColor3001 : gs_StColor3003;
}

QString drawingErrorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// Moves a store's longitude slightly east, so an order pin without its own position does not lie
// on top of the store pin and their line has some length. "127.1" becomes "127.101128"; text that
// is no number counts as 0.
QString fallbackLng(const QString &lng)
{
    bool ok = false;
    double x = lng.trimmed().toDouble(&ok);
    if (!ok)
        x = 0;
    return QString::number(x + 0.001128, 'g', 15);
}

} // namespace

// An empty result means the rider gets no pin. Code that adds a rider pin tests for this first, so
// a new wait value without a picture keeps such riders off both maps.
QString classicRiderImage(const TMyWorker &w)
{
    if (w.WkAttendWorkWait == 1)
        return QStringLiteral("WK_03.png");
    if (w.WkAttendWorkWait == 2)
        return QStringLiteral("WK_09.png");
    return {};
}

ClassicDrawing::ClassicDrawing(ClassicBoard &board, ClassicBoardState &state)
    : map(board.page2, *this, board.riderOrderRows), m_board(board), m_state(state)
{
    map.waitingPrefix.clear();
    map.forgetOtherRidersOrders = true;
    // While this is false, riderPagePins draws waiting rows whether ticked or not, and
    // drawWaitingOrder skips orders that belong to a rider other than the selected one.
    map.FB_READY_DRAW = false;
}

// ---- DrawingHost ----

QString ClassicDrawing::selectedRider() const
{
    return m_state.selectedRider;
}

bool ClassicDrawing::viewWork(const QString &, int)
{
    return true;
}

void ClassicDrawing::refreshRiderOrders(const QString &wkCode)
{
    m_board.loadRiderOrders(wkCode, true);
}

int ClassicDrawing::shareChoice() const
{
    return m_board.shareCall;
}

// Returned by reference, like the list below, so what the map part adds or removes lands directly
// in the state shared with the board.
QStringList &ClassicDrawing::selectOrdNos()
{
    return m_state.drawnWaiting;
}

QStringList &ClassicDrawing::wkSelectOrdNos()
{
    return m_state.riderPicks;
}

// ---- page documents ----

MarkerJson ClassicDrawing::riderMarker(const TMyWorker &w) const
{
    // The picture can be empty here; both callers in pageDocument check classicRiderImage before
    // asking for the marker.
    return {w.WkLanX.str(), w.WkLatY.str(),   classicRiderImage(w), MapDrawing::func_WkMarkerInfo(w),
            w.WkCode,       map.FS_WININFO_WK};
}

MarkerJson ClassicDrawing::storeMarker(const QString &stCode) const
{
    // The store must be known, since the record is used without a null check. pageDocument and
    // storeIfShown both look the code up before they call.
    const TST_LIST *s = storeByCode(stCode);
    return {s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_03.png"), s->ST_NAME, stCode, map.FS_WININFO_ST};
}

QByteArray ClassicDrawing::pageDocument(const QString &wkCode, const QString &todayNo, const QString &eaLng,
                                        const QString &eaLat, const QString &stCode, const QString &status,
                                        const QString &, const QString &cthDate, const QString &,
                                        const QString &destText)
{
    // The page identity is stored before anything can fail, so it changes even when the result is
    // empty. Calling with an empty rider code therefore also clears the selected rider.
    m_state.selectedRider = wkCode;
    m_state.pageOrder = todayNo;
    m_state.pageStatus = status;
    PageRecords &rec = m_board.records;
    try {
        // A rider code builds the rider page, either for the one order given by todayNo or for his
        // whole list. Without a code the all-riders page is built, and then only while
        // buildAllRiders is set.
        if (!wkCode.isEmpty()) {
            // The rider page is built anew: what the old page held is gone with it.
            rec.FSMARKER_LIST.clear();
            rec.FSLINE_LIST.clear();
            rec.FSMARKER_HIDE_LIST.clear();
            const TMyWorker *w = riderByCode(wkCode);
            // A rider without a pin picture has no pin: nothing to centre the page on.
            if (!w || w->WkAttendCD != QLatin1String("0001") || w->WkLanX.str().isEmpty() ||
                w->WkLatY.str().isEmpty() || classicRiderImage(*w).isEmpty())
                return {};
            QList<MarkerJson> markers{riderMarker(*w)};
            QList<LineJson> lines;
            if (!todayNo.isEmpty()) {
                if (!assignedOrDeparted(status))
                    return {};
                const TST_LIST *store = storeByCode(stCode);
                if (store) {
                    markers.append(storeMarker(stCode));
                    addOnce(rec.FSMARKER_LIST, stCode);
                }
                const QString folder =
                    status == QLatin1String("3001") ? QStringLiteral("ACTION/") : QStringLiteral("START/");
                QString lng = eaLng.trimmed(), lat = eaLat.trimmed(), image;
                // The order's own coordinates are used only when both are present. Otherwise the
                // pin borrows the store's latitude and shifted longitude and shows loop.png
                // instead of a minutes picture: a store at 127.1, 37.5 puts the pin at 127.101128,
                // 37.5.
                if (!lng.isEmpty() && !lat.isEmpty()) {
                    image = MapDrawing::minutesImage(folder, cthDate);
                } else if (store) {
                    image = folder + QStringLiteral("loop.png");
                    lng = fallbackLng(store->ST_LNG_X.str());
                    lat = store->ST_LAT_Y.str();
                }
                // An order without coordinates whose store is unknown has nowhere to stand.
                if (!image.isEmpty()) {
                    markers.append({lng, lat, image, destText, todayNo, map.FS_WININFO_CU});
                    addOnce(rec.FSMARKER_LIST, todayNo);
                    // The line runs from the destination to the store, so without a store record
                    // there is a pin but no line.
                    if (store) {
                        lines.append(LineJson{
                            todayNo, lineColour(status), {{lng, lat}, {store->ST_LNG_X.str(), store->ST_LAT_Y.str()}}});
                        addOnce(rec.FSLINE_LIST, todayNo);
                    }
                }
            } else {
                riderPagePins(markers, lines);
            }
            return makePageJson(w->WkLanX.str(), w->WkLatY.str(), gs_MapLevelWk, markers, lines);
        }
        // riderPageMessage also comes through here with the flag off, just to switch pages; the
        // empty result is then not loaded and the page records stay as they were.
        if (!m_state.buildAllRiders)
            return {};
        rec.FSMARKER_ALL_WK_LIST.clear();
        rec.FSMARKER_ALLWK_HIDE_LIST.clear();
        m_state.riderPicks.clear();
        map.FSLWkViewOrdNo.clear();
        map.FSLViewOrdNo.clear();
        QList<MarkerJson> markers;
        for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
            const QString lng = w.WkLanX.str(), lat = w.WkLatY.str();
            // A rider must belong to a selected branch, have data status "1", be attending
            // ("0001") and have usable coordinates; the text "0" counts as no position.
            if (!gsl_SelBrCode.contains(w.BrCode) || w.DataStatus != QLatin1String("1") ||
                w.WkAttendCD != QLatin1String("0001") || lng.isEmpty() || lat.isEmpty() || lng == QLatin1String("0") ||
                lat == QLatin1String("0"))
                continue;
            // Only a rider whose pin is sent is recorded and marked shown, or his pin would never come.
            if (classicRiderImage(w).isEmpty())
                continue;
            markers.append(riderMarker(w));
            addOnce(rec.FSMARKER_ALL_WK_LIST, w.WkCode);
            // The document already carries his present position, so he is marked as shown and his
            // code is taken off the position-change list.
            w.WkMapMark = QStringLiteral("S");
            gsl_WkPosChange.removeAll(w.WkCode);
            // With no centre remembered from the rider page, the first rider who gets a pin
            // supplies it. It stays set until centreAllRidersPage uses it up.
            if (m_allCentreX.isEmpty()) {
                m_allCentreX = lng;
                m_allCentreY = lat;
            }
        }
        // When the call is made inside showPage's argument list, it runs before showPage changes
        // m_riderPageShown. Coming back from the rider page therefore still takes this branch and
        // keeps the centre and zoom that page reported; otherwise the user's own store is the
        // centre.
        if (m_riderPageShown)
            return makePageJson(m_allCentreX, m_allCentreY, m_zoomLevel, markers);
        return makePageJson(USER_INFO.ST_LNG_X.str(), USER_INFO.ST_LAT_Y.str(), gs_MapLevel, markers);
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("pageDocument Error : ") + drawingErrorText(e));
        return {};
    }
}

void ClassicDrawing::riderPagePins(QList<MarkerJson> &markers, QList<LineJson> &lines)
{
    // Appends to the marker and line lists pageDocument has begun, first the selected rider's
    // orders and then the waiting grid. It reads m_state.selectedRider, which must be set
    // beforehand. On an exception, whatever was already appended stays in the page.
    PageRecords &rec = m_board.records;
    try {
        rec.FSMARKER_LIST.clear();
        rec.FSLINE_LIST.clear();
        // Must be emptied with the marker records: a key left from the previous page would make
        // the loop below skip that order's pin.
        map.FSL_WORK_ORD_DEST.clear();
        map.FSL_WORK_ORD_LINE.clear();
        m_state.riderPicks.clear();
        map.FSLWkViewOrdNo.clear();
        m_board.riderOrderRows.clearRows();
        TMyWorker *w = riderByCode(m_state.selectedRider);
        m_board.leaveVisible = w && w->WkAttendCD == QLatin1String("0001") && w->ConnectYN.str() == QLatin1String("N");
        // Adds each store once, however many orders share it. The storeByCode test also protects
        // storeMarker, which needs a known store.
        auto storeIfShown = [&](const QString &st) {
            if (map.func_ViewStCode(st, false) && !rec.FSMARKER_LIST.contains(st) && storeByCode(st)) {
                markers.append(storeMarker(st));
                rec.FSMARKER_LIST.append(st);
            }
        };
        if (w) {
            // Runs backwards because finished orders are removed on the way: taking out index 2 of
            // 0 to 3 moves only index 3, which has been handled already.
            for (qsizetype i = w->WKOrders->count() - 1; i >= 0; --i) {
                const PA1Order o = w->WKOrders->at(int(i));
                // A missing order reads as an empty status and is removed like any order that is
                // neither 3001 nor 3003, so the code after the check can use o without testing it.
                const QString status = o ? o->ORD_STATUS_CD() : QString();
                if (!assignedOrDeparted(status)) {
                    w->WKOrders->removeAt(int(i));
                    // WkOrderNo runs parallel to WKOrders and must lose the same index; it may be
                    // shorter, hence the bounds check.
                    if (i < w->WkOrderNo.size())
                        w->WkOrderNo.removeAt(i);
                    continue;
                }
                const QString n = QString::number(o->ORD_TODAY_ALL_NO);
                const QString folder =
                    status == QLatin1String("3001") ? QStringLiteral("ACTION/") : QStringLiteral("START/");
                QString icon = MapDrawing::minutesImage(folder, o->READY_CHANGE_DATE());
                addOnce(map.FSLWkViewOrdNo, o->ORD_NO());
                const PinPoint p = orderPinPoint(*o, true);
                if (p.fallback)
                    icon = folder + QStringLiteral("loop.png");
                // Order 12 of the rider uses the key "12S", the pin id "D12" and the line id
                // "D12S", while a waiting order uses plain "12". The prefix keeps the two kinds
                // apart, and riderPageMessage relies on it to ignore clicks on the rider's own
                // orders.
                const QString key = n + QLatin1Char('S');
                if (!map.FSL_WORK_ORD_DEST.contains(key)) {
                    markers.append({p.lng, p.lat, icon, o->GetAddr(), QStringLiteral("D") + n, map.FS_WININFO_CU});
                    addOnce(rec.FSMARKER_LIST, QStringLiteral("D") + n);
                }
                // Written even when the key exists, so the map holds the picture of the order
                // handled last.
                map.FSL_WORK_ORD_DEST.insert(key, icon);
                lines.append(LineJson{QStringLiteral("D") + n + QLatin1Char('S'),
                                      lineColour(status),
                                      {{p.lng, p.lat}, {o->SA_LNG_X().trimmed(), o->SA_LAT_Y().trimmed()}}});
                addOnce(rec.FSLINE_LIST, QStringLiteral("D") + n + QLatin1Char('S'));
                storeIfShown(o->ORD_ST_CODE());
            }
        }
        const MapGridModel &g = m_board.waitingRows;
        // Goes through the proxy's rows in their displayed order and translates each to its source
        // row, because the grid texts are read from the source model. A row that cannot be
        // translated is logged and skipped.
        for (int pr = 0; pr < m_board.waitingProxy.rowCount(); ++pr) {
            const int r = m_board.waitingProxy.sourceRowAt(pr);
            if (r < 0 || r >= g.rowCount()) {
                m_board.services.log(QStringLiteral("riderPagePins : [") + QString::number(pr) + QLatin1Char(']') +
                                     QString::number(g.rowCount()));
                continue;
            }
            auto t = [&](const char *name) { return g.text(r, QString::fromLatin1(name)); };
            if (map.FB_READY_DRAW && t("DMO_ORD_CHK") != QLatin1String("Y"))
                continue;
            const QString status = t("DMO_ORD_STATUS");
            if (branchShown(t("DMO_ORD_BR_CODE"))) {
                const QString folder =
                    status == QLatin1String("1002") ? QStringLiteral("WAIT/") : QStringLiteral("READY/");
                // Pins are made for 1002, 2001 and 2002 only. 1002 takes its picture from WAIT/,
                // the other two from READY/, and 2002 sends its line with an empty colour.
                const bool waiting = status == QLatin1String("1002") || status == QLatin1String("2001") ||
                                     status == QLatin1String("2002");
                if (waiting) {
                    const QString n = t("DMO_ORD_TODAY_ALL_NO");
                    const QString colour = status == QLatin1String("2002") ? QString() : func_StatusColor(status);
                    const QString stX = t("DMO_ST_LNG_X"), stY = t("DMO_ST_LAT_Y");
                    QString x = t("DMO_CU_LNG_X"), y = t("DMO_CU_LAT_Y");
                    QString icon = MapDrawing::minutesImage(folder, t("DMO_READY_CHANGE_DATE"));
                    // One missing coordinate at either end is enough to give up the real
                    // destination and place the pin beside the store with loop.png.
                    if (x.isEmpty() || y.isEmpty() || stX.isEmpty() || stY.isEmpty()) {
                        icon = folder + QStringLiteral("loop.png");
                        x = fallbackLng(stX);
                        y = stY;
                    }
                    markers.append({x, y, icon, t("DMO_CU_ADDR"), n, map.FS_WININFO_CU});
                    lines.append(LineJson{n, colour, {{x, y}, {stX, stY}}});
                    addOnce(rec.FSMARKER_LIST, n);
                    addOnce(rec.FSLINE_LIST, n);
                }
            }
            if (!map.FB_READY_DRAW)
                addOnce(m_state.drawnWaiting, t("DMO_ORD_NO"));
            storeIfShown(t("DMO_ST_CODE"));
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("riderPagePins Error : ") + drawingErrorText(e));
    }
}

// ---- loading ----

void ClassicDrawing::showPage(int pageNo, const QByteArray &json, bool load)
{
    try {
        // Set before the load test, so a call with load false still switches the visible page and
        // updates the panels while the page's content stays untouched.
        m_riderPageShown = pageNo == 2;
        emit m_board.panelsChanged();
        if (!load)
            return;
        // An empty document is pageDocument's way of saying there is nothing to place. The user is
        // told and the page keeps its earlier content, although it has already been brought
        // forward.
        if (json.isEmpty()) {
            m_board.services.showMsg(QStringLiteral("위치 정보가 없습니다."), QStringLiteral("I"));
            return;
        }
        m_board.services.log(QString::fromUtf8(json));
        MapPage &page = pageNo == 2 ? m_board.page2 : m_board.page1;
        page.proc_GetWorkControl(json, true, boardPageUrl(gs_UrlWorkControlMap));
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("showPage Error : ") + drawingErrorText(e));
    }
}

void ClassicDrawing::loadStarted(int pageNo)
{
    // FLoad1 marks a page as loading from here until loadFinished clears it; both change it before
    // calling the page's own handler.
    if (pageNo == 2) {
        m_board.services.log(QStringLiteral("Map(Worker) Load Start"));
        m_board.page2.FLoad1 = true;
        m_board.page2.pageLoadStarted();
    } else {
        m_board.services.log(QStringLiteral("Map Load Start"));
        m_board.page1.FLoad1 = true;
        m_board.page1.pageLoadStarted();
    }
}

void ClassicDrawing::centreAllRidersPage()
{
    // The remembered centre is good for one use. Clearing it makes loadFinished answer false next
    // time and lets the next all-riders document choose a new centre.
    m_board.page1.moveMap(m_allCentreX, m_allCentreY, QStringLiteral("6"));
    m_allCentreX.clear();
    m_allCentreY.clear();
}

bool ClassicDrawing::loadFinished(int pageNo, bool ok)
{
    if (pageNo == 2) {
        m_board.services.log(QStringLiteral("Map(Worker) Load End"));
        m_board.page2.FLoad1 = false;
        m_board.page2.pageLoaded(ok);
        return false;
    }
    m_board.services.log(QStringLiteral("Map Load End"));
    m_board.page1.FLoad1 = false;
    m_board.page1.pageLoaded(ok);
    // True tells the caller that a centre is still waiting for centreAllRidersPage. Only the
    // all-riders page can answer so; the rider page returns false above.
    return !m_allCentreX.isEmpty();
}

void ClassicDrawing::reloadAllRidersMap()
{
    // The flag is raised only around this build. pageDocument and showPage catch standard
    // exceptions themselves, so such a failure still reaches the reset below.
    m_state.buildAllRiders = true;
    showPage(1, pageDocument(QString()), true);
    m_state.buildAllRiders = false;
}

// ---- rider pins ----

void ClassicDrawing::updateRiderPin(const QString &wkCode, int index)
{
    // The index comes from an indexOf search in redrawMovedRiders, so -1 for an unknown rider ends
    // here.
    if (wkCode.isEmpty() || index < 0 || index >= MY_WORKER.MyWorkerArray.size())
        return;
    const TMyWorker &w = MY_WORKER.MyWorkerArray.at(index);
    const QString image = classicRiderImage(w);
    // The index was found in a different list from the one read here, so the code is compared
    // again before the pin is changed. A rider without a picture keeps his present pin.
    if (w.WkCode == wkCode && !image.isEmpty())
        m_board.page2.changeImgMarkers_v02(wkCode, image, MapDrawing::func_WkMarkerInfo(w));
}

void ClassicDrawing::redrawMovedRiders()
{
    try {
        // Each code is taken off the list before it is handled, so an unknown rider cannot stall
        // the loop. After an exception the codes not yet taken remain for the next call.
        while (!gsl_WkRefresh.isEmpty()) {
            const QString code = gsl_WkRefresh.takeLast();
            TMyWorker *w = riderByCode(code);
            if (!w)
                continue;
            // The pair of earlier and present mark decides the action: S to S moves the pin, N to
            // S adds it, H to S shows it again at the new place, and S to anything else hides it.
            // Other pairs leave the pin alone.
            const QString cur = w->WkMapMark.str();
            QString bef = w->WkMapMarkBef.str();
            const QString lng = w->WkLanX.str(), lat = w->WkLatY.str();
            const QString image = classicRiderImage(*w);
            const QString info = MapDrawing::func_WkMarkerInfo(*w);
            const bool S = cur == QLatin1String("S");
            MapPage &p1 = m_board.page1, &p2 = m_board.page2;
            const int index = int(MY_WORKER.MyWorkerWkArray.indexOf(code));
            // The selected rider also has a pin on the rider page, which is handled first, while
            // bef still holds his real earlier mark; the change to N further down concerns the
            // all-riders page alone.
            if (code == m_state.selectedRider) {
                if (bef == QLatin1String("S") && S) {
                    updateRiderPin(code, index);
                    p2.moveMarkers_v02(code, lng, lat, info);
                    // The rider page follows its rider, whereas the all-riders page below moves
                    // the pin without moving the map.
                    p2.moveMap(lng, lat, QString());
                } else if (bef == QLatin1String("N") && S) {
                    if (!image.isEmpty())
                        p2.addmapMarkers_V02(lng, lat, image, w->Wkname, code, map.FS_WININFO_WK);
                } else if (bef == QLatin1String("H") && S) {
                    updateRiderPin(code, index);
                    p2.showmoveMarkers_V02(code, lng, lat, map.FS_WININFO_WK);
                } else if (bef == QLatin1String("S")) {
                    p2.hideMarkers(code);
                }
                m_board.loadRiderOrders(code, true);
            }
            // A rider whose pin the all-riders page never got is new to it.
            if (!m_board.records.FSMARKER_ALL_WK_LIST.contains(code))
                bef = QStringLiteral("N");
            // The same transitions for the all-riders page. Without a picture an existing pin
            // still moves and keeps its old image, but a new one is not added.
            if (bef == QLatin1String("S") && S) {
                if (!image.isEmpty())
                    p1.changeImgMarkers_v02(code, image, info);
                p1.moveMarkers_v02(code, lng, lat, info);
            } else if (bef == QLatin1String("N") && S) {
                if (!image.isEmpty()) {
                    p1.addmapMarkers_V02(lng, lat, image, info, code, map.FS_WININFO_WK);
                    p1.changeImgMarkers_v02(code, image, info);
                }
            } else if (bef == QLatin1String("H") && S) {
                p1.showmoveMarkers_V02(code, lng, lat, map.FS_WININFO_WK);
            } else if (bef == QLatin1String("S")) {
                p1.hideMarkers(code);
            }
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("redrawMovedRiders Error : ") + drawingErrorText(e));
    }
}

// ---- waiting orders on the rider page ----

void ClassicDrawing::storePin(const QString &stCode, const QString &lng, const QString &lat, const QString &name)
{
    // The store record wins over the coordinates and name carried by the order. If neither gives a
    // position, no pin is drawn.
    if (const TST_LIST *s = storeByCode(stCode))
        m_board.page2.addmapMarkers_V02(s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_03.png"), s->ST_NAME,
                                        stCode, map.FS_WININFO_ST);
    else if (!lng.isEmpty() && !lat.isEmpty())
        m_board.page2.addmapMarkers_V02(lng, lat, QStringLiteral("ST_03.png"), name, stCode, map.FS_WININFO_ST);
}

void ClassicDrawing::drawWaitingOrder(const PA1Order &A1Ord, int AAddType)
{
    if (!A1Ord)
        return;
    // AAddType 1 draws the order with its line and store, and 2 updates an order already on the
    // page; any other value changes nothing.
    try {
        TA1ORDER &o = *A1Ord;
        MapPage &p = m_board.page2;
        const QString status = o.ORD_STATUS_CD();
        const QString folder = status == QLatin1String("1002") ? QStringLiteral("WAIT/") : QStringLiteral("READY/");
        QString image = MapDrawing::minutesImage(folder, o.READY_CHANGE_DATE());
        const PinPoint pos = orderPinPoint(o, false);
        if (pos.fallback)
            image = folder + QStringLiteral("loop.png");
        const QString wk = o.CTH_WK_CODE();
        // An order without a rider passes, as does one held by the selected rider; another rider's
        // order is left out unless FB_READY_DRAW is set.
        if (!map.FB_READY_DRAW && !wk.isEmpty() && wk != m_state.selectedRider)
            return;
        const QString n = QString::number(o.ORD_TODAY_ALL_NO);
        const QString dest = o.GetAddr();
        const QString colour = func_StatusColor(status);
        if (AAddType == 1) {
            if (!branchShown(o.ORD_BR_CODE()))
                return;
            if (!o.SA_LNG_X().isEmpty() && !o.SA_LAT_Y().isEmpty() && !pos.lng.isEmpty() && !pos.lat.isEmpty())
                p.addPolyLine(n, linePath(pos.lng, pos.lat, o.SA_LNG_X(), o.SA_LAT_Y()), colour);
            // storeShown leaves this order's own waiting row out of account, so the store pin is
            // added here unless another ticked order or the rider's grid already accounts for it.
            if (!storeShown(o.ORD_ST_CODE(), n)) {
                storePin(o.ORD_ST_CODE(), o.SA_LNG_X(), o.SA_LAT_Y(), o.ORD_ST_NAME());
                addOnce(m_state.drawnWaiting, o.ORD_NO());
            }
            if (m_board.records.FSMARKER_LIST.contains(n))
                p.changeImgMarkers_v02(n, image, dest);
            p.addmapMarkers_V02(pos.lng, pos.lat, image, dest, n, map.FS_WININFO_CU);
        } else if (AAddType == 2) {
            TA1OLDORDER &old = o.OLD_ORDER;
            // OLD_ORDER remembers the destination last drawn. It is brought up to date with the
            // move, so the next update with the same coordinates does not redraw the line; empty
            // new coordinates leave both pin and memory as they are.
            const bool moved = old.EA_LNG_X() != o.EA_LNG_X() || old.EA_LAT_Y() != o.EA_LAT_Y();
            if (moved && !o.EA_LNG_X().isEmpty() && !o.EA_LAT_Y().isEmpty()) {
                old.set(A1Old::EA_LNG_X, o.EA_LNG_X());
                old.set(A1Old::EA_LAT_Y, o.EA_LAT_Y());
                p.moveMarkers_v02(n, o.EA_LNG_X(), o.EA_LAT_Y(), dest);
                // The new line reuses the id n, so the old one has to go first or the two would
                // compete for it.
                p.hidePolyLine(n);
                m_board.records.FSLINE_LIST.removeAll(n);
                p.addPolyLine(n, linePath(o.EA_LNG_X(), o.EA_LAT_Y(), o.SA_LNG_X(), o.SA_LAT_Y()), colour);
            }
            // Runs even when the order has not moved, because the minutes picture and the address
            // text can change on their own.
            p.changeImgMarkers_v02(n, image, dest);
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("drawWaitingOrder Error : ") + drawingErrorText(e));
    }
}

void ClassicDrawing::drawRiderOrder(const PA1Order &A1Ord, bool checked)
{
    if (!A1Ord)
        return;
    try {
        // Unticking takes the order off the rider page and out of drawnWaiting, so the shared list
        // no longer counts it as drawn.
        if (checked) {
            drawWaitingOrder(A1Ord, 1);
        } else {
            eraseRiderOrder(A1Ord->ORD_ST_CODE(), QString::number(A1Ord->ORD_TODAY_ALL_NO));
            m_state.drawnWaiting.removeAll(A1Ord->ORD_NO());
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("drawRiderOrder Error : ") + drawingErrorText(e));
    }
}

bool ClassicDrawing::storeShown(const QString &AStCode, const QString &ATodayAllNo) const
{
    // Tells whether the store's pin is needed by something other than this order's waiting row.
    // With orders 12 and 15 at one store and 15 ticked, asking for 12 gives true, so erasing 12
    // keeps the store pin.
    if (AStCode.isEmpty() || ATodayAllNo.isEmpty())
        return false;
    bool ok = false;
    int n = ATodayAllNo.trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    const MapGridModel &g = m_board.waitingRows;
    for (int r = 0; r < g.rowCount(); ++r) {
        const QVariant no = g.value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO"));
        // Rows without a number are skipped before the conversion; they would read as 0 and pass
        // for a different order.
        if (no.isNull() || no.toString().isEmpty() || no.toInt() == n)
            continue;
        if (g.text(r, QStringLiteral("DMO_ST_CODE")) == AStCode &&
            g.text(r, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"))
            return true;
    }
    const MapGridModel &k = m_board.riderOrderRows;
    for (int r = 0; r < k.rowCount(); ++r) {
        const QString no = k.text(r, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO"));
        if (no.isEmpty())
            continue;
        // The rider's grid needs no tick: a row with this order's number counts, and so does any
        // row from the same store.
        if (no == ATodayAllNo || k.text(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")) == AStCode)
            return true;
    }
    return false;
}

void ClassicDrawing::eraseRiderOrder(const QString &AStCode, const QString &ATodayAllNo)
{
    const QString n = ATodayAllNo.trimmed();
    if (n.isEmpty())
        return;
    MapPage &p = m_board.page2;
    // The store pin goes only when no other order uses it, while the order's own pin and lines
    // below go in any case.
    if (!storeShown(AStCode, n) && !AStCode.isEmpty())
        p.hideMarkers(AStCode);
    p.hideMarkers(n);
    p.hidePolyLine(n);
    // Lines can also exist under suffixed ids, so for order 12 the ids "12", "12W" and "12S" are
    // all hidden.
    p.hidePolyLine(n + QLatin1Char('W'));
    p.hidePolyLine(n + QLatin1Char('S'));
}

void ClassicDrawing::setInfoBoxShown(const QString &AYN, const QString &AKind)
{
    try {
        const bool open = AYN == QLatin1String("Y");
        auto apply = [&](MapPage &p, const QString &id) {
            if (open)
                p.showMarkers_V02(id);
            else
                p.closeOverlay(id);
        };
        const PageRecords &rec = m_board.records;
        if (AKind == QLatin1String("W")) {
            // Loops over a copy of the list, so a change to the page records during the calls
            // cannot disturb the iteration. Pins on the hide list are left out, since a hidden pin
            // should not get an open box.
            for (const QString &id : QStringList(rec.FSMARKER_ALL_WK_LIST))
                if (!rec.FSMARKER_ALLWK_HIDE_LIST.contains(id))
                    apply(m_board.page1, id);
            if (!m_state.selectedRider.isEmpty())
                apply(m_board.page2, m_state.selectedRider);
        } else if (AKind == QLatin1String("S") || AKind == QLatin1String("C")) {
            const bool stores = AKind == QLatin1String("S");
            // FSMARKER_LIST mixes stores and destinations, told apart by the first letter: an id
            // beginning with S is a store, while "D12" or "12" is a destination.
            for (const QString &id : QStringList(rec.FSMARKER_LIST))
                if (id.startsWith(QLatin1Char('S')) == stores && !rec.FSMARKER_HIDE_LIST.contains(id))
                    apply(m_board.page2, id);
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("setInfoBoxShown Error : ") + drawingErrorText(e));
    }
}

// ---- the pages' answers ----

void ClassicDrawing::allRidersPageMessage(const QString &text)
{
    const PageReply r = parsePageReply(text);
    if (r.isEmpty())
        return;
    const QString code = r.tokens.at(1).trimmed();
    // Only ids beginning with W, in either case, are taken as riders; clicks on other pins end
    // here.
    if (code.isEmpty() || code.at(0).toUpper() != QLatin1Char('W'))
        return;
    const int row = m_board.riderRows.findRow(QStringLiteral("CTV_DVRY_WK_CODE"), code);
    if (row < 0 || r.kind() != QLatin1String("L"))
        return;
    // The rider page is opened only for a rider who is attending; for anyone else the user gets a
    // message and the selection stays unchanged.
    if (m_board.riderRows.text(row, QStringLiteral("CTV_DVRY_ATTEND")) == QLatin1String("0001")) {
        emit m_board.focusRider(code);
        m_board.riderClicked(code, true);
    } else {
        m_board.services.showMsg(QStringLiteral("출근된 기사가 아닙니다."), QStringLiteral("I"));
    }
}

void ClassicDrawing::riderPageMessage(const QString &text)
{
    try {
        // Applies to every reply from this page, including the one that returns to the all-riders
        // map.
        if (!func_HasAuthGrade(5))
            return;
        const PageReply r = parsePageReply(text);
        if (r.isEmpty())
            return;
        if (r.kind() == QLatin1String("I")) {
            m_zoomLevel = r.tokens.value(1);
            m_allCentreX = r.tokens.value(2);
            m_allCentreY = r.tokens.value(3);
            showPage(1, pageDocument(QString()), m_state.buildAllRiders);
            // With the flag off the all-riders page was merely brought forward, not reloaded, so
            // the board is asked for its timer instead.
            if (!m_state.buildAllRiders)
                emit m_board.timer1Requested();
            return;
        }
        const QString part = r.tokens.at(1);
        // Waiting orders have purely numeric ids, so the leading digit test drops clicks on stores
        // and on the rider's own orders such as "D12".
        if (m_state.selectedRider.isEmpty() || part.isEmpty() || !part.at(0).isDigit())
            return;
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            return;
        const int row = m_board.waitingRowOfTodayNo(n);
        if (row < 0)
            return;
        MapGridModel &g = m_board.waitingRows;
        // Reply R dispatches the order to the selected rider; reply L only toggles its tick in the
        // waiting grid.
        if (r.kind() == QLatin1String("R")) {
            if (!riderStillListed(m_board.services, m_state.selectedRider))
                return;
            // Taken before the dispatch, so a failure is logged with the time the attempt began
            // and not the time the answer came.
            const QString stamp = kv::formatDateTime(m_board.services.now(), QStringLiteral("YYYYMMDD HHNNSS,SSS"));
            const QString ordNo = g.text(row, QStringLiteral("DMO_ORD_NO"));
            const CheckedOutcome reply = m_board.dispatchOrder(ordNo, m_state.selectedRider, QStringLiteral("1"));
            // A question the user declined is no failure: nothing to report.
            const DispatchResult result = dispatchResult(reply);
            if (result == DispatchResult::Dispatched) {
                m_board.services.showMsg(LAN_SUCCESS, QStringLiteral("I"));
            } else if (result != DispatchResult::Declined) {
                m_board.services.log(stamp + QStringLiteral("배차실패: ") + ordNo + QLatin1Char('|') +
                                     reply.outcome.logLine(QStringLiteral("func_WorkBaecha")));
                tellChecked(m_board.services, QStringLiteral("func_WorkBaecha"), reply, LAN_FAIL);
            }
        } else if (r.kind() == QLatin1String("L")) {
            const bool on = g.text(row, QStringLiteral("DMO_ORD_CHK")) != QLatin1String("Y");
            if (on) {
                // A newly ticked order gets one more than the row now displayed on top: 5 if that
                // row holds 4, or 1 if the grid shows no rows. Unticking leaves the number in
                // place.
                const int top = m_board.waitingProxy.sourceRowAt(0);
                const int sort = top >= 0 ? g.value(top, QStringLiteral("DMO_CLICK_SORT")).toInt() : 0;
                g.setValue(row, QStringLiteral("DMO_CLICK_SORT"), sort + 1);
            }
            g.setValue(row, QStringLiteral("DMO_ORD_CHK"), on ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    } catch (const std::exception &e) {
        m_board.services.log(QStringLiteral("riderPageMessage:") + drawingErrorText(e));
    }
}

} // namespace kv::dispatch
