#pragma once
// The order-intake window (new delivery orders and their modify page). So far its frame: the fields that
// the main window and the code tables use, and the cancel-reason menu of the modify window.

#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <array>
#include <functional>

class TFRM_ACCEPT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT(QWidget *parent = nullptr);

    int Tag = 0;        // page of the intake host (0 to 4; the modify window 0)
    int GI_GUBUN = 0;   // 0 new order, 1 modify
    int GI_ORD = 0;     // screen to return to: 0 / 1 live board, 2 past orders
    int GI_ACP_NUM = 0; // slot
    QString GS_ST_CD;   // store code
    QString sOrderType;
    QLineEdit *CTE_ORD_NO = nullptr; // order number; its tool tip holds the order kind
    QLineEdit *edtShareGroup = nullptr;
    // The user's balances, read-only: cash less the outstanding amount, and what is free of the deposit
    // too. The board's balance load fills them while the window is open.
    QLineEdit *cxCurrencyEdit2 = nullptr;
    QLineEdit *cxCurrencyEdit3 = nullptr;
    void showBalances(qint64 cashLessOutstanding, qint64 free);
    QMenu *PPM_CANCEL = nullptr; // cancel reasons (tag = reason code)

    // Prepares a new order, or loads the order of CTE_ORD_NO on the modify page.
    void proc_Init();
    // A cancel reason was chosen: its tag is the reason.
    void proc_ppm_Click(QAction *sender);
    // The reason of the last chosen item (0 none).
    int lastCancelReason() const { return m_lastCancelReason; }

private:
    int m_lastCancelReason = 0;
};

// The five new-order windows and the modify window (first slot), created by the start-up.
extern std::array<TFRM_ACCEPT *, 5> FRM_ACP_LIST;
extern std::array<TFRM_ACCEPT *, 1> FRM_MOD_LIST;

// Rebuilds a cancel menu from (description, code) pairs: tag = the code as a number, 1001 when it is not.
void rebuildCancelMenu(QMenu *menu, const QList<QPair<QString, QString>> &reasons, QObject *context,
                       const std::function<void(QAction *)> &onClick);
