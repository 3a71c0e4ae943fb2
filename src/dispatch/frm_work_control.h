#pragma once
// The three dispatch boards: the classic board (dispatch/classic/frm_work_control_classic.h), the map board
// (dispatch/mapboard/frm_work_control2.h) and the order-driven board, a shell so far that sets its flag
// while it exists, so the main window's "관제" button can switch between them.

#include "dispatch/classic/frm_work_control_classic.h"
#include "dispatch/mapboard/frm_work_control2.h"

#include <QStringList>
#include <QWidget>

class QTabWidget;

class TFRM_WORK_CONTROL_O : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL_O() override;
    void proc_AllWorkFirstRead();
    QTabWidget *cxPageControl4 = nullptr;
    // The order numbers of the multi-order grid cxGridDvryMultiOrder, the orders put on the board's map.
    QStringList FWORK_CONTROL_ORD_NO;
    // iType 1 toggles the order: removed when listed, else added when it is requested (2001, 2002) or
    // dispatched (3001, 3003) on the live board; 2 keeps it only while in those statuses; 3 removes it.
    void proc_OrderAddDelInMap(const QString &sOrderNo, int iType);
};

extern TFRM_WORK_CONTROL *FRM_WORK_CONTROL;
extern TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2;
extern TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O;
