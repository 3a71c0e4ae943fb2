#pragma once
// The dispatch boards as the order board's appliers see them: whichever board window is open, addressed
// by its kind. Installed by the composition root.

#include "orders/delivery/orderservices.h"

#include <QStringList>

namespace kv::dispatch {

class OpenBoards : public kv::orders::DispatchBoards
{
public:
    bool isOpen(Kind kind) const override;
    int waitingRow(Kind kind, const QString &ordNo) const override;
    int appendWaiting(Kind kind, const QString &ordNo) override;
    QString waitingStamp(Kind kind, int row) const override;
    void SetReadyCallUpdate(Kind kind, int row, const PA1Order &order) override;
    void removeWaiting(Kind kind, int row) override;
    void clearWaiting(Kind kind, bool alsoSelection) override;
    bool mapVisible() const override;
    void drawWaitingOrder(Kind kind, const PA1Order &order, int addType) override;
    void SetDrawMapDeleteOrd(Kind kind, const PA1Order &order) override;
    void removeSecondOrder(const QString &ordNo) override;
    void proc_WorkReadInfo(Kind kind) override;
    void proc_WorkChangeInfo(Kind kind) override;
    void redrawMovedRiders() override;
    void SetDrawMapOrdBaeChaAdd(const PA1Order &order, int addType) override;
    void SetDrawMapOrdDelete(const QString &stCode, const QString &todayAllNo) override;
    void proc_OrderChangeMultiInfo() override;
};

} // namespace kv::dispatch
