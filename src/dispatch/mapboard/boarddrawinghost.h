/*
 * Lets the map drawing work on the board window through an interface: each call is passed on to
 * the board's own fields, rows and methods, and no state is kept here besides the pointer.
 */
#pragma once
// The map board as its drawing sees it.

#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "orders/sameday/samedaymodel.h"

#include <QComboBox>

namespace kv::dispatch {

class BoardDrawingHost : public DrawingHost
{
public:
    explicit BoardDrawingHost(TFRM_WORK_CONTROL2 *board) : m_board(board) {}
    QString selectedRider() const override { return m_board->FLastWkCode; }
    bool viewWork(const QString &wkCode, int iType) override { return m_board->fn_View_Work(wkCode, iType); }
    void refreshRiderOrders(const QString &wkCode) override { m_board->proc_WorkOrder(wkCode, true); }
    void setRiderDistance(const QString &wkCode, double km) override
    {
        // The list runs parallel to the rider rows, so the index is the row. An unknown code gives
        // -1 and is ignored, as is an index past the model's last row.
        const qsizetype row = m_board->FS_WK_LIST.indexOf(wkCode);
        if (row >= 0 && row < m_board->riderRows->rowCount())
            m_board->riderRows->setCell(int(row), m_board->riderRows->columnOf(QStringLiteral("CTV_DVRY_DISTANCE")),
                                        km);
    }
    int shareChoice() const override { return m_board->cbDvryShareCall ? m_board->cbDvryShareCall->currentIndex() : 0; }
    // Returned by reference: the drawing changes the board's own list.
    QStringList &selectOrdNos() override { return m_board->FSLSelectOrdNo; }
    QStringList &wkSelectOrdNos() override { return m_board->FSLWkSelectOrdNo; }

private:
    TFRM_WORK_CONTROL2 *m_board;
};

} // namespace kv::dispatch
