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
    void writeWaiting(Kind kind, int row, const PA1Order &order) override;
    void removeWaiting(Kind kind, int row) override;
    void clearWaiting(Kind kind, bool alsoSelection) override;
    bool mapVisible() const override;
    void drawWaitingOrder(Kind kind, const PA1Order &order, int addType) override;
    void eraseWaitingOrder(Kind kind, const PA1Order &order) override;
    void removeSecondOrder(const QString &ordNo) override;
    void writeBroughtRiders(Kind kind) override;
    void writeChangedRiders(Kind kind) override;
    void redrawMovedRiders() override;
    void drawRiderOrder(const PA1Order &order, int addType) override;
    void eraseRiderOrder(const QString &stCode, const QString &todayAllNo) override;
    void redrawChangedStripOrders() override;
};

} // namespace kv::dispatch
