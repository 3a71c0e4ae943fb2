#pragma once
// The classic board's two map pages: the page documents (all riders; one rider with his orders and the
// waiting orders; one rider with one order), the loads, the rider pins as riders move, the selected
// rider's orders and the checked waiting orders on the rider page, the info-box switches and the pages'
// answers. The drawing of one rider order, the removal of an order and the branch rule are the map
// board's (MapDrawing on the rider page, waiting pins named by their day number alone; a removed order
// handed to another rider also leaves the selected rider's names).

#include "dispatch/classic/classicboardstate.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"

#include <QByteArray>
#include <QString>

namespace kv::dispatch {

class ClassicBoard;

// Marker pictures of the classic pages: a rider waiting "WK_03.png", driving "WK_09.png", else none.
QString classicRiderImage(const TMyWorker &w);

class ClassicDrawing : public DrawingHost
{
public:
    // The board's grids, pages and services, and the state it shares with its actions.
    ClassicDrawing(ClassicBoard &board, ClassicBoardState &state);

    // The map board's drawing on the rider page (its lists: FSL_WORK_ORD_DEST, FSLWkViewOrdNo, the info
    // flags and FB_READY_DRAW).
    MapDrawing map;

    // The rider page is in front (bMap2VisibleFlag).
    bool riderPageShown() const { return m_riderPageShown; }
    void setRiderPageShown(bool shown) { m_riderPageShown = shown; }
    // The zoom level the rider page last reported.
    const QString &zoomLevel() const { return m_zoomLevel; }
    // Timer1's tick: the all-riders page moves to the centre it reported (or the first rider drawn), once.
    void centreAllRidersPage();
    // The rider pins' colour on this board ($FECBA9 as an HTML colour).
    inline static const QString kRiderPinColour = QStringLiteral("#A9CBFE");

    // The page document: all riders (no rider code, while the board builds all riders), one rider with his lists (no
    // day number) or one rider with one order (status 3001 or 3003). Empty when there is nothing to draw. Every build
    // sets the board's selected rider and page order and status to its inputs.
    QByteArray pageDocument(const QString &wkCode, const QString &todayNo = {}, const QString &eaLng = {},
                            const QString &eaLat = {}, const QString &stCode = {}, const QString &status = {},
                            const QString &readyTime = {}, const QString &cthDate = {}, const QString &pickupDate = {},
                            const QString &destText = {});
    // The selected rider's orders and the waiting orders as markers and lines of the rider page.
    void riderPagePins(QList<MarkerJson> &markers, QList<LineJson> &lines);
    // Shows page 1 or 2 and, with load, posts the document ("위치 정보가 없습니다." when it is empty).
    void showPage(int pageNo, const QByteArray &json, bool load);
    void loadStarted(int pageNo);
    // Returns true when Timer1 is to start (the all-riders page knows a centre).
    bool loadFinished(int pageNo, bool ok = true);

    // The all-riders page built and loaded again (GetReloadAllWokerMap).
    void reloadAllRidersMap();
    void redrawMovedRiders();
    // A rider's pin picture after his status changed (proc_SetWorkStatusMarkerChange).
    void updateRiderPin(const QString &wkCode, int index);
    void drawWaitingOrder(const PA1Order &A1Ord, int AAddType);
    void eraseOrder(const PA1Order &A1Ord) { map.eraseOrder(A1Ord); }
    // One order on the rider page, a waiting one when checked (proc_GetWorkOrderJsonParse).
    void drawRiderOrder(const PA1Order &A1Ord, bool checked);
    // An order's pin and line off the rider page, its store's pin too when nothing else shows the store
    // (SetDrawMapOrdDelete); storeShown tells whether anything else does (func_CheckMapInStoreYN).
    void eraseRiderOrder(const QString &AStCode, const QString &ATodayAllNo);
    bool storeShown(const QString &AStCode, const QString &ATodayAllNo) const;
    bool branchShown(const QString &brCode) const { return map.func_ViewBrCode(brCode); }
    // The info boxes of one kind of pin shown ("Y") or not (proc_MapWinInfoBoxViewYN).
    void setInfoBoxShown(const QString &AYN, const QString &AKind);

    // The pages' answers (Chromium1Jsdialog, Chromium2Jsdialog).
    void allRidersPageMessage(const QString &text);
    void riderPageMessage(const QString &text);

    // ---- DrawingHost ----
    QString selectedRider() const override;
    bool viewWork(const QString &wkCode, int iType) override;
    void refreshRiderOrders(const QString &wkCode) override;
    void setRiderDistance(const QString &, double) override {}
    int shareChoice() const override;
    QStringList &selectOrdNos() override;
    QStringList &wkSelectOrdNos() override;

private:
    MarkerJson riderMarker(const TMyWorker &w) const;
    MarkerJson storeMarker(const QString &stCode) const;
    void storePin(const QString &stCode, const QString &lng, const QString &lat, const QString &name);
    ClassicBoard &m_board;
    ClassicBoardState &m_state;
    bool m_riderPageShown = false;
    QString m_zoomLevel, m_allCentreX, m_allCentreY; // iZoomLevel, FSWkAllCenterX, FSWkAllCenterY
};

} // namespace kv::dispatch
