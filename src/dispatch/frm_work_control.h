#pragma once
// The three dispatch boards (rider, map and order-driven). So far their shells: each sets its flag while
// it exists, so the main window's "관제" button can switch between them.

#include <QWidget>

class QTabWidget;

class TFRM_WORK_CONTROL : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL() override;
    // First full fill from the rider table and the current orders.
    void proc_AllWorkFirstRead();
};

class TFRM_WORK_CONTROL2 : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL2(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL2() override;
    void proc_AllWorkFirstRead();
};

class TFRM_WORK_CONTROL_O : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL_O() override;
    void proc_AllWorkFirstRead();
    QTabWidget *cxPageControl4 = nullptr;
};

// The rider or map board got its first copy of the ready orders; the same for the order-driven board.
extern bool gb_WorkControlFirstRead, gb_WorkControlOFirstRead;

extern TFRM_WORK_CONTROL *FRM_WORK_CONTROL;
extern TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2;
extern TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O;
