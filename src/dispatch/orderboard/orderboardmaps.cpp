// The order-driven board's two map pages: the all-riders page, the selected rider's page with his orders,
// the live updates of the order applier, rider positions and the info boxes.

#include "dispatch/orderboard/orderboard.h"

#include "dispatch/mapordercells.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/text/datetime.h"

#include <exception>

namespace kv::dispatch {

namespace {

const QString kNoPosition = QStringLiteral("위치 정보가 없습니다.");

QString riderPicture(const TMyWorker &w)
{
    if (w.WkAttendWorkWait == 1)
        return QStringLiteral("WK_03.png");
    if (w.WkAttendWorkWait == 2)
        return QStringLiteral("WK_09.png");
    return {};
}

QString riderPinText(const TMyWorker &w)
{
    return w.Wkname + QLatin1Char(' ') + w.WkCntMsg.str();
}

// The minutes part of an order picture: "00".."99", "99_" above, "0" for an unreadable time.
QString minutePart(const QString &readyChange)
{
    if (!kv::parseDateTime(readyChange))
        return QStringLiteral("0");
    return func_ElapsedMinText(readyChange, false);
}

bool active(const QString &st)
{
    return st == QLatin1String("3001") || st == QLatin1String("3003");
}

QString statusColour(const QString &st)
{
    return st == QLatin1String("3001") ? gs_StName3001 : gs_StName3003;
}

bool present(const QString &a, const QString &b)
{
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty();
}

// The pins of the strip's stores, each store once in strip order: at the store list's point, else at the
// row's own start point (none without one); a store picked into the strip shows "ST_02.png", else
// "ST_01.png". Returns the stores pinned.
QStringList appendStripStorePins(const MapGridModel &strip, const QStringList &picked, const QString &info,
                                 QList<MarkerJson> &pins)
{
    QStringList seen, pinned;
    for (int r = 0; r < strip.rowCount(); ++r) {
        const QString st = strip.text(r, QStringLiteral("DMO_ST_CODE"));
        if (st.isEmpty() || seen.contains(st))
            continue;
        seen << st;
        MarkerJson m;
        if (const TST_LIST *s = storeByCode(st)) {
            m = {s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QString(), s->ST_NAME, st, info};
        } else {
            const QString lng = strip.text(r, QStringLiteral("DMO_ST_LNG_X")).trimmed();
            const QString lat = strip.text(r, QStringLiteral("DMO_ST_LAT_Y")).trimmed();
            if (!present(lng, lat))
                continue;
            m = {lng, lat, QString(), strip.text(r, QStringLiteral("DMO_ST_NAME")), st, info};
        }
        m.pin_type = picked.contains(st) ? QStringLiteral("ST_02.png") : QStringLiteral("ST_01.png");
        pins.append(m);
        pinned << st;
    }
    return pinned;
}

} // namespace

// ---- pages ----

QByteArray OrderBoard::allRidersJson()
{
    m_selectedRider.clear();
    m_allCentreX.clear();
    m_allCentreY.clear();
    QList<MarkerJson> pins;
    for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
        if (!gsl_SelBrCode.contains(w.BrCode) || w.DataStatus != QLatin1String("1") ||
            w.WkAttendCD != QLatin1String("0001"))
            continue;
        const QString lng = w.WkLanX.str(), lat = w.WkLatY.str();
        if (lng.isEmpty() || lat.isEmpty() || lng == QLatin1String("0") || lat == QLatin1String("0"))
            continue;
        // A rider with a wait value other than waiting or driving has no picture: he is not drawn, and not
        // recorded as drawn, so his next position change adds his pin.
        const QString picture = riderPicture(w);
        if (picture.isEmpty())
            continue;
        pins.append({lng, lat, picture, riderPinText(w), w.WkCode, m_riderInfoBox});
        if (!page1.FSMARKER_ALL_WK_LIST.contains(w.WkCode))
            page1.FSMARKER_ALL_WK_LIST.append(w.WkCode);
        w.WkMapMark = QStringLiteral("S");
        gsl_WkPosChange.removeAll(w.WkCode);
        if (m_allCentreX.isEmpty()) {
            m_allCentreX = lng;
            m_allCentreY = lat;
        }
    }
    appendStripStorePins(stripRows, m_waitingStores, m_storeInfoBox, pins);
    return makePageJson(USER_INFO.ST_LNG_X.str(), USER_INFO.ST_LAT_Y.str(), mapLevelAll, pins);
}

void OrderBoard::reloadAllRidersMap()
{
    m_buildAllRiders = true;
    const QByteArray json = allRidersJson();
    frontPage = 1;
    if (page1.proc_GetWorkControl(json, true, boardPageUrl(gs_UrlWorkControlMap)) == MapPage::Load::Empty)
        services.showMsg(kNoPosition, QStringLiteral("I"));
    m_buildAllRiders = false;
    emit panelsChanged();
}

void OrderBoard::showAllRiders()
{
    riderOrderRows.clearRows();
    riderOrderPanel();
    reloadAllRidersMap();
}

void OrderBoard::page1Loaded()
{
    if (!m_allCentreX.isEmpty())
        emit timer1Requested();
}

void OrderBoard::centreAllRidersPage()
{
    if (m_allCentreX.isEmpty())
        return;
    page1.moveMap(m_allCentreX, m_allCentreY, QString());
    m_allCentreX.clear();
    m_allCentreY.clear();
}

QByteArray OrderBoard::riderPageJson()
{
    const TMyWorker *w = riderByCode(m_selectedRider);
    if (!w || w->WkAttendCD != QLatin1String("0001") || w->WkLanX.str().isEmpty() || w->WkLatY.str().isEmpty())
        return {};
    QList<MarkerJson> pins;
    QList<LineJson> lines;
    const QString picture = riderPicture(*w);
    if (!picture.isEmpty())
        pins.append({w->WkLanX.str(), w->WkLatY.str(), picture, riderPinText(*w), w->WkCode, m_riderInfoBox});
    for (const QString &st : appendStripStorePins(stripRows, m_waitingStores, m_storeInfoBox, pins)) {
        if (!page2.FSMARKER_LIST.contains(st))
            page2.FSMARKER_LIST.append(st);
    }
    QStringList rowStores;
    for (int r = 0; r < riderOrderRows.rowCount(); ++r) {
        auto cell = [&](const char *name) { return riderOrderRows.text(r, QString::fromLatin1(name)); };
        const QString st = cell("CTV_WK_ORD_STATUS_CD");
        if (!active(st))
            continue;
        const QString kind = st == QLatin1String("3001") ? QStringLiteral("ACTION/") : QStringLiteral("START/");
        const QString id = cell("CTV_WK_ORD_TODAY_ALL_NO");
        const QString eLng = cell("CTV_WK_ORD_EA_LNG_X"), eLat = cell("CTV_WK_ORD_EA_LAT_Y");
        const QString sLng = cell("CTV_WK_ORD_SA_LNG_X"), sLat = cell("CTV_WK_ORD_SA_LAT_Y");
        QString lng = eLng, lat = eLat,
                pic = kind + minutePart(cell("CTV_WK_ORD_READY_CHANGE_DATE")) + QStringLiteral(".png");
        if (eLng.isEmpty() || eLat.isEmpty() || sLng.isEmpty() || sLat.isEmpty()) {
            TA1ORDER stub;
            stub.set(A1::SA_LNG_X, sLng);
            stub.set(A1::SA_LAT_Y, sLat);
            const PinPoint p = orderPinPoint(stub, true);
            lng = p.lng;
            lat = p.lat;
            pic = kind + QStringLiteral("loop.png");
        }
        pins.append({lng, lat, pic, cell("CTV_WK_ORD_ADDR4"), id, m_customerInfoBox});
        if (auto line = lineFromCoordinates(
                id, statusColour(st), lng + QLatin1Char(',') + lat + QLatin1Char(',') + sLng + QLatin1Char(',') + sLat))
            lines.append(*line);
        if (!page2.FSMARKER_LIST.contains(id))
            page2.FSMARKER_LIST.append(id);
        if (!page2.FSLINE_LIST.contains(id))
            page2.FSLINE_LIST.append(id);
        const QString store = cell("CTV_WK_ORD_ORD_ST_CODE");
        if (!store.isEmpty() && !rowStores.contains(store))
            rowStores << store;
    }
    for (const QString &store : std::as_const(rowStores)) {
        if (m_waitingStores.contains(store))
            continue;
        const int r = riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), store);
        MarkerJson m;
        if (const TST_LIST *s = storeByCode(store)) {
            m = {s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_01.png"), s->ST_NAME, store, m_storeInfoBox};
        } else {
            const QString lng = riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_SA_LNG_X")).trimmed();
            const QString lat = riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_SA_LAT_Y")).trimmed();
            if (!present(lng, lat))
                continue;
            m = {lng,
                 lat,
                 QStringLiteral("ST_01.png"),
                 riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_ST_NAME")),
                 store,
                 m_storeInfoBox};
        }
        pins.append(m);
        if (!page2.FSMARKER_LIST.contains(store))
            page2.FSMARKER_LIST.append(store);
    }
    return makePageJson(w->WkLanX.str(), w->WkLatY.str(), mapLevelRider, pins, lines);
}

void OrderBoard::loadRiderPage()
{
    loadRiderOrders(m_selectedRider, false);
    const QByteArray json = riderPageJson();
    if (m_loadRiderPage) {
        frontPage = 2;
        if (page2.proc_GetWorkControl(json, true, boardPageUrl(gs_UrlWorkControlMap)) == MapPage::Load::Empty)
            services.showMsg(kNoPosition, QStringLiteral("I"));
    }
    emit panelsChanged();
}

void OrderBoard::riderClicked(const QString &wkCode, bool leftButton)
{
    const int row = int(m_riderCodes.indexOf(wkCode));
    if (wkCode.isEmpty() || row < 0)
        return;
    page2.FSMARKER_LIST.clear();
    page2.FSLINE_LIST.clear();
    page2.FSMARKER_HIDE_LIST.clear();
    if (!leftButton) {
        m_menuRider = wkCode;
        emit riderMenuRequested();
        return;
    }
    if (riderRows.text(row, QStringLiteral("CTV_DVRY_ATTEND")) != QLatin1String("0001")) {
        services.showMsg(QStringLiteral("출근된 기사가 아닙니다."), QStringLiteral("I"));
        if (!m_selectedRider.isEmpty())
            emit focusRider(m_selectedRider);
        return;
    }
    m_centreCount = 0;
    m_selectedRider = wkCode;
    loadRiderPage();
}

void OrderBoard::allRidersPageMessage(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() < 2 || !parts.at(1).startsWith(QLatin1Char('W')))
        return;
    const QString code = parts.at(1);
    const int row = int(m_riderCodes.indexOf(code));
    if (row < 0)
        return;
    const MapGridProxy &proxy = cardView ? cardProxy : riderProxy;
    const QAbstractItemModel *src = proxy.sourceModel();
    if (!proxy.mapFromSource(src->index(row, 0)).isValid())
        return;
    emit focusRider(code);
    riderClicked(code, true);
}

// ---- the selected rider's orders ----

void OrderBoard::riderOrderPanel()
{
    const int n = riderOrderRows.rowCount();
    riderOrderHeight = n > 0 ? n * 27 + 2 : 1;
    emit panelsChanged();
}

void OrderBoard::loadRiderOrders(const QString &wkCode, bool keep)
{
    try {
        if (!keep)
            riderOrderRows.clearRows();
        if (wkCode.isEmpty()) {
            riderOrderHeight = 1;
            emit panelsChanged();
            return;
        }
        if (TMyWorker *w = riderByCode(wkCode)) {
            for (int k = (w->WKOrders ? w->WKOrders->count() : 0) - 1; k >= 0; --k) {
                const PA1Order o = w->WKOrders->at(k);
                if (!o)
                    continue;
                if (!active(o->ORD_STATUS_CD())) {
                    // Once shown, the rider's lists keep only his active orders.
                    w->WKOrders->removeAt(k);
                    if (k < w->WkOrderNo.size())
                        w->WkOrderNo.removeAt(k);
                    continue;
                }
                drawRiderOrder(o, wkCode);
            }
            for (const PA1Order &o : go_A1Orders.items()) {
                if (!o)
                    continue;
                if (o->CTH_WK_CODE() == wkCode)
                    drawRiderOrder(o, wkCode);
                else if (o->CTH_WK_CODE().isEmpty())
                    drawRiderOrder(o, QString());
            }
        }
        riderOrderPanel();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
        riderOrderHeight = 1;
        emit panelsChanged();
    }
}

void OrderBoard::drawRiderOrder(const PA1Order &order, const QString &wkCode)
{
    try {
        const TA1ORDER &o = *order;
        const int r = riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), o.ORD_NO());
        const QString st = o.ORD_STATUS_CD();
        const QString id = QString::number(o.ORD_TODAY_ALL_NO);
        if (active(st) && !wkCode.isEmpty()) {
            const QString kind = st == QLatin1String("3001") ? QStringLiteral("ACTION/") : QStringLiteral("START/");
            const PinPoint p = orderPinPoint(o, true);
            const QString pic = kind + (p.fallback ? QStringLiteral("loop") : minutePart(o.READY_CHANGE_DATE())) +
                                QStringLiteral(".png");
            int row = r;
            if (row < 0) {
                page2.addmapMarkers_V02(p.lng, p.lat, pic, o.GetAddr(), id, m_customerInfoBox);
                if (present(o.SA_LNG_X(), o.SA_LAT_Y()) && present(p.lng, p.lat))
                    page2.addPolyLine(id, linePath(p.lng, p.lat, o.SA_LNG_X().trimmed(), o.SA_LAT_Y().trimmed()),
                                      statusColour(st));
                const QString store = o.ORD_ST_CODE();
                const bool storeListed = riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), store) >= 0;
                if (m_waitingStores.contains(store) || !storeListed) {
                    if (const TST_LIST *s = storeByCode(store))
                        page2.addmapMarkers_V02(s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_02.png"),
                                                s->ST_NAME, store, m_storeInfoBox);
                }
                row = riderOrderRows.appendRow({});
            } else {
                const bool had = present(riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_EA_LNG_X")),
                                         riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_EA_LAT_Y")));
                if (!had && present(o.EA_LNG_X(), o.EA_LAT_Y()))
                    page2.moveMarkers_v02(id, o.EA_LNG_X(), o.EA_LAT_Y(), o.GetAddr());
                page2.hidePolyLine(id);
                page2.forgetLine(id);
                page2.addPolyLine(id,
                                  linePath(o.EA_LNG_X(), o.EA_LAT_Y(), o.SA_LNG_X().trimmed(), o.SA_LAT_Y().trimmed()),
                                  statusColour(st));
                page2.changeImgMarkers_v02(id, pic, o.GetAddr());
            }
            auto set = [&](const char *name, const QVariant &v) {
                riderOrderRows.setValue(row, QString::fromLatin1(name), v);
            };
            // Whole minutes over the full gap: a day or more is not folded back into a day.
            if (!o.READY_CHANGE_DATE().isEmpty())
                set("CTV_WK_ORD_ADD_TIME", orderMinutesText(o));
            writeRiderOrderCells(riderOrderRows, row, o);
            set("CTV_WK_ORD_TODAY_ALL_NO", id);
        } else if (!active(st) && r >= 0) {
            const QString store = o.ORD_ST_CODE();
            int k = 0;
            for (int s = 0; s < stripRows.rowCount() && k == 0; ++s) {
                if (stripRows.text(s, QStringLiteral("DMO_ORD_TODAY_ALL_NO")) == id)
                    k = 2;
                else if (stripRows.text(s, QStringLiteral("DMO_ST_CODE")) == store)
                    k = 1;
            }
            for (int s = 0; s < riderOrderRows.rowCount() && k == 0; ++s) {
                if (s != r && riderOrderRows.text(s, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")) == store &&
                    riderOrderRows.text(s, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")) != id)
                    k = 1;
            }
            if (k == 0)
                page2.hideMarkers(store);
            if (k != 2) {
                page2.hideMarkers(id);
                page2.hidePolyLine(id);
            }
            riderOrderRows.removeRowAt(r);
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkOrderJsonParse Error : ") + QString::fromUtf8(e.what()));
    }
}

void OrderBoard::reloadSelectedRiderOrders()
{
    try {
        for (const QString &code : std::as_const(gsl_WkOrdChanged)) {
            if (code == m_selectedRider && riderByCode(code))
                loadRiderOrders(code, true);
        }
        riderOrderPanel();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkOrder Error : ") + QString::fromUtf8(e.what()));
        riderOrderHeight = 1;
    }
}

// ---- live updates ----

void OrderBoard::addRiderOrderPin(const TA1ORDER &o, const PinPoint &p, const QString &pic, const QString &lineColour)
{
    const QString id = QString::number(o.ORD_TODAY_ALL_NO);
    page2.addmapMarkers_V02(p.lng, p.lat, pic, o.GetAddr(), id, m_customerInfoBox);
    if (present(o.SA_LNG_X(), o.SA_LAT_Y()) && present(p.lng, p.lat))
        page2.addPolyLine(id, linePath(p.lng, p.lat, o.SA_LNG_X(), o.SA_LAT_Y()), lineColour);
    // The store's pin unless the rider's orders or the strip already show it.
    const QString store = o.ORD_ST_CODE();
    if (riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), store) < 0 &&
        !m_waitingStores.contains(store)) {
        if (const TST_LIST *s = storeByCode(store))
            page2.addmapMarkers_V02(s->ST_LNG_X.str(), s->ST_LAT_Y.str(), QStringLiteral("ST_03.png"), s->ST_NAME,
                                    store, m_storeInfoBox);
    }
}

void OrderBoard::addRiderOrder(const PA1Order &order, int addType)
{
    if (!order || order->CTH_WK_CODE().isEmpty() || order->CTH_WK_CODE() != m_selectedRider)
        return;
    const TA1ORDER &o = *order;
    const QString st = o.ORD_STATUS_CD();
    if (!active(st))
        return;
    const QString kind = st == QLatin1String("3001") ? QStringLiteral("ACTION/") : QStringLiteral("START/");
    const PinPoint p = orderPinPoint(o, false);
    const QString pic =
        kind + (p.fallback ? QStringLiteral("loop") : minutePart(o.READY_CHANGE_DATE())) + QStringLiteral(".png");
    const QString id = QString::number(o.ORD_TODAY_ALL_NO);
    if (addType == 1) {
        addRiderOrderPin(o, p, pic, statusColour(st));
    } else if (addType == 2) {
        if (!present(o.OLD_ORDER.EA_LNG_X(), o.OLD_ORDER.EA_LAT_Y()) && present(o.EA_LNG_X(), o.EA_LAT_Y()))
            page2.moveMarkers_v02(id, o.EA_LNG_X(), o.EA_LAT_Y(), o.GetAddr());
        page2.hidePolyLine(id);
        page2.forgetLine(id);
        page2.addPolyLine(id, linePath(o.EA_LNG_X(), o.EA_LAT_Y(), o.SA_LNG_X(), o.SA_LAT_Y()), statusColour(st));
        page2.changeImgMarkers_v02(id, pic, o.GetAddr());
    }
}

void OrderBoard::drawWaitingOrder(const PA1Order &order, int addType)
{
    if (!order || order->CTH_WK_CODE().isEmpty() || order->CTH_WK_CODE() != m_selectedRider)
        return;
    const TA1ORDER &o = *order;
    const PinPoint p = orderPinPoint(o, false);
    const QString pic = QStringLiteral("READY/") +
                        (p.fallback ? QStringLiteral("loop") : minutePart(o.READY_CHANGE_DATE())) +
                        QStringLiteral(".png");
    const QString id = QString::number(o.ORD_TODAY_ALL_NO);
    if (addType == 1) {
        addRiderOrderPin(o, p, pic, gs_StName2001);
    } else if (addType == 2) {
        if (!present(o.OLD_ORDER.EA_LNG_X(), o.OLD_ORDER.EA_LAT_Y()) && present(o.EA_LNG_X(), o.EA_LAT_Y())) {
            page2.moveMarkers_v02(id, o.EA_LNG_X(), o.EA_LAT_Y(), o.GetAddr());
            page2.hidePolyLine(id);
            page2.forgetLine(id);
            page2.addPolyLine(id, linePath(o.EA_LNG_X(), o.EA_LAT_Y(), o.SA_LNG_X(), o.SA_LAT_Y()), gs_StName2001);
        }
        page2.changeImgMarkers_v02(id, pic, o.GetAddr());
    }
}

void OrderBoard::eraseRiderOrder(const QString &stCode, const QString &todayAllNo)
{
    const QString id = todayAllNo.trimmed();
    if (id.isEmpty())
        return;
    bool keepStore = riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO"), id) >= 0 ||
                     riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), stCode) >= 0;
    for (int s = 0; s < stripRows.rowCount() && !keepStore; ++s) {
        keepStore = stripRows.text(s, QStringLiteral("DMO_ST_CODE")) == stCode &&
                    stripRows.text(s, QStringLiteral("DMO_ORD_TODAY_ALL_NO")) != id;
    }
    if (!keepStore)
        page2.hideMarkers(stCode);
    page2.hideMarkers(id);
    page2.hidePolyLine(id);
}

// ---- rider positions and info boxes ----

void OrderBoard::redrawMovedRiders()
{
    for (const QString &code : std::as_const(gsl_WkPosChange)) {
        const TMyWorker *w = riderByCode(code);
        if (!w || !gsl_SelBrCode.contains(w->BrCode))
            continue;
        const QString B = w->WkMapMarkBef.str(), M = w->WkMapMark.str();
        const QString lng = w->WkLanX.str(), lat = w->WkLatY.str();
        const QString pic = riderPicture(*w), text = riderPinText(*w);
        const bool S = M == QLatin1String("S");
        if (code == m_selectedRider) {
            if (B == QLatin1String("S") && S) {
                if (!pic.isEmpty())
                    page2.changeImgMarkers_v02(code, pic, text);
                page2.moveMarkers_v02(code, lng, lat, text);
                page2.moveMap(lng, lat, QString());
            } else if (B == QLatin1String("N") && S) {
                if (!pic.isEmpty())
                    page2.addmapMarkers_V02(lng, lat, pic, w->Wkname, code, m_riderInfoBox);
            } else if (B == QLatin1String("H") && S) {
                if (!pic.isEmpty())
                    page2.changeImgMarkers_v02(code, pic, text);
                page2.showmoveMarkers_V02(code, lng, lat, m_riderInfoBox);
            } else if (B == QLatin1String("S")) {
                page2.hideMarkers(code);
            }
        }
        if (B == QLatin1String("S") && S) {
            if (!pic.isEmpty())
                page1.changeImgMarkers_v02(code, pic, text);
            page1.moveMarkers_v02(code, lng, lat, text);
        } else if (B == QLatin1String("N") && S) {
            if (!pic.isEmpty()) {
                page1.addmapMarkers_V02(lng, lat, pic, w->WkCntMsgAll.str(), code, m_riderInfoBox);
                page1.changeImgMarkers_v02(code, pic, text);
            }
        } else if (B == QLatin1String("H") && S) {
            page1.showmoveMarkers_V02(code, lng, lat, m_riderInfoBox);
        } else if (B == QLatin1String("S")) {
            page1.hideMarkers(code);
        }
    }
    gsl_WkPosChange.clear();
}

void OrderBoard::setInfoBoxShown(const QString &flag, const QString &kind)
{
    if (kind == QLatin1String("W")) {
        m_riderInfoBox = flag;
        for (const QString &id : std::as_const(page1.FSMARKER_ALL_WK_LIST)) {
            if (id.startsWith(QLatin1Char('W')) && !page1.FSMARKER_ALLWK_HIDE_LIST.contains(id))
                page1.showMarkers_V02(id, flag);
        }
        if (!m_selectedRider.isEmpty()) {
            if (flag == QLatin1String("Y"))
                page2.showMarkers_V02(m_selectedRider, flag);
            else
                page2.closeOverlay(m_selectedRider);
        }
    } else if (kind == QLatin1String("S")) {
        m_storeInfoBox = flag;
        for (const QString &id : std::as_const(page1.FSMARKER_LIST)) {
            if (id.startsWith(QLatin1Char('S')) && !page1.FSMARKER_ALLWK_HIDE_LIST.contains(id))
                page1.showMarkers_V02(id, flag);
        }
        for (const QString &id : std::as_const(page2.FSMARKER_LIST)) {
            if (!id.startsWith(QLatin1Char('S')) || page2.FSMARKER_HIDE_LIST.contains(id))
                continue;
            if (flag == QLatin1String("Y")) {
                if (m_waitingStores.contains(id))
                    page2.changeImgMarkers_v02(id, QStringLiteral("ST_02.png"), QString());
                page2.showMarkers_V02(id, flag);
            } else {
                page2.closeOverlay(id);
            }
        }
    } else if (kind == QLatin1String("C")) {
        m_customerInfoBox = flag;
        for (const QString &id : std::as_const(page2.FSMARKER_LIST)) {
            if (!id.startsWith(QLatin1Char('S')) && !page2.FSMARKER_HIDE_LIST.contains(id))
                page2.showMarkers_V02(id, flag);
        }
    }
}

} // namespace kv::dispatch
