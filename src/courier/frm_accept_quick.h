#pragma once
// The courier-intake window (new courier orders and their modify page). So far its frame: the fields the
// main window uses and the cancel-reason menu of the modify window.

#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <array>

class TFRM_ACCEPT_QUICK : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT_QUICK(QWidget *parent = nullptr);

    int Tag = 0;        // page of the intake host (6 to 10; the modify window 0)
    int GI_GUBUN = 0;   // 0 new order, 1 modify
    int GI_ORD = 0;     // screen to return to
    int GI_ACP_NUM = 0; // slot
    QString GS_ST_CD;
    QLineEdit *CTE_ORD_NO = nullptr;
    // The user's balances, read-only: cash less the outstanding amount, and what is free of the deposit
    // too. The board's balance load fills them while the window is open.
    QLineEdit *cxCurrencyEdit2 = nullptr;
    QLineEdit *cxCurrencyEdit3 = nullptr;
    void showBalances(qint64 cashLessOutstanding, qint64 free);
    QMenu *PPM_CANCEL = nullptr;

    void proc_Init();
    void proc_ppm_Click(QAction *sender);
    int lastCancelReason() const { return m_lastCancelReason; }

private:
    int m_lastCancelReason = 0;
};

// Five new-order windows in slots 5 to 9, the modify window in the second slot of FRM_MOD_QUICK.
extern std::array<TFRM_ACCEPT_QUICK *, 10> FRM_ACP_QUICK;
extern std::array<TFRM_ACCEPT_QUICK *, 2> FRM_MOD_QUICK;
