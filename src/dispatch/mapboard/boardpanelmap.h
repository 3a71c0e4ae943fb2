#pragma once
// The map board's page as its rider and order panels use it: their calls go to the board's drawing and
// page.

#include "dispatch/mapboard/panelmap.h"

class TFRM_WORK_CONTROL2;

namespace kv::dispatch {

class BoardPanelMap : public PanelMap
{
public:
    explicit BoardPanelMap(TFRM_WORK_CONTROL2 *board) : m_board(board) {}

    void eraseOrder(const PA1Order &order) override;
    void drawWaitingOrder(const PA1Order &order, int addType) override;
    void redrawMovedRiders() override;
    void drawRiderOrder(const PA1Order &order, bool hasRow, bool destMoved) override;
    void clearRiderOrderDrawing() override;
    void changeRiderMarker(const QString &wkCode, const QString &image, const QString &caption) override;
    void moveRiderMarker(const QString &wkCode) override;
    void riderMarkerPass(const QString &selectedWkCode) override;
    void getInfo(const QString &kind) override;

private:
    TFRM_WORK_CONTROL2 *m_board;
};

} // namespace kv::dispatch
