#pragma once
// Order rows of the board as the shared state sees them, and the order lists that own them.
// The order board fills and extends these records; the fields here are the ones the shared
// helpers (visibility tests, route length) read.

#include <QList>
#include <QString>

#include <memory>

// One delivery order row of the live order board.
struct TA1ORDER
{
    QString ORD_NO;
    QString ORD_BR_CODE;
    QString DVRY_TYPE_CD;
    QString ST_DVRY_TYPE_CD;
    QString CTH_ST_CODE;
    QString CTH_DVRY_TYPE_CD;
    QString ST_DVRY_BR_CODE;
    QString BTOB_DVRY_TYPE_CD;
    QString ORD_STATUS_CD;     // "2001"/"2002" waiting, "3001" assigned, "3003" departed
    QString READY_CHANGE_DATE; // date-time text in the fixed format
    int DVRY_LOCK_TIME = 0;    // seconds; -1 = locked with no end
    QString TAKEOUT_YN;        // "N" = a delivery
    QString SA_LNG_X;          // pick-up longitude / latitude
    QString SA_LAT_Y;
    QString EA_LNG_X; // destination; an empty coordinate means unknown
    QString EA_LAT_Y;
};

using PA1Order = std::shared_ptr<TA1ORDER>;

// A list of order records that owns them. Item i belongs to item i of the list's order-number
// index (a QStringList kept beside it by whoever fills it).
class TA1Orders
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void add(PA1Order order) { m_items.append(std::move(order)); }
    void clear() { m_items.clear(); }
    // The record at index, or null when index is out of range.
    PA1Order at(int index) const { return index >= 0 && index < count() ? m_items.at(index) : nullptr; }
    // Replaces the record at index; does nothing when index is out of range.
    void replace(int index, PA1Order order)
    {
        if (index >= 0 && index < count())
            m_items[index] = std::move(order);
    }
    void removeAt(int index)
    {
        if (index >= 0 && index < count())
            m_items.removeAt(index);
    }

private:
    QList<PA1Order> m_items;
};

// A compact view of an order; only its list exists in the session.
struct TViewOrder
{
    QString ORD_TYPE;
    QString ORD_NO;
    QString ORD_STATUS_CD;
    QString CHARGE_TYPE;
    QString PAY_TYPE_CD;
    QString PAY_AMT;
    QString EA_ADDR;
    QString ORD_PATH_CD;
    QString CTH_WK_CODE;
    QString ADD_TIME;
    QString EA_LAT_Y;
    QString EA_LNG_X;
    QString SA_LAT_Y;
    QString SA_LNG_X;
};

using PViewOrder = std::shared_ptr<TViewOrder>;
using TViewOrders = QList<PViewOrder>;
