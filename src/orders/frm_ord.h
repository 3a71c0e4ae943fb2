#pragma once
// The live order board, a work screen docked in the main window's board panel. What exists so far is
// its frame: the one-second poll timer with its gate and connection upkeep, the connection pictures, the
// group-filter buttons, the Excel button and the order tabs whose use follows the user's rights.

#include "orders/polltick.h"

#include <memory>

namespace kv::orders {
class DeliveryApplier;
class DeliveryLoads;
class BoardPollHooks;
} // namespace kv::orders

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);
    ~TFRM_ORD() override;

    QTimer *TMR_SEARCH = nullptr;    // the poll timer, 1000 ms
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time timer
    QLabel *AWP_WS_STAT = nullptr;   // visible while the server connection is up
    QLabel *AWP_CID_STAT = nullptr;  // caller-ID activity indicator
    QLabel *CIG_SERVER = nullptr;    // server picture
    QLabel *CIG_CID = nullptr;       // caller-ID picture
    QWidget *pnlConnectView = nullptr;

    // Group filters: own group and shared group in the share filter; the others hidden.
    QWidget *pnlShareFilter = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    QPushButton *btnOrdExcelSave = nullptr;
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *tbOrdNow = nullptr;
    QWidget *tbOrdComp = nullptr;
    // Branch, branch-code, delivery-type and branch-master-store check pickers, filled by the loader
    // (items checkable; the property "Tag" is 1 while they are refilled and their change handlers wait).
    QComboBox *cccbBrName = nullptr;
    QComboBox *cccbBrCode = nullptr;
    QComboBox *cccbDvryTypeCD = nullptr;
    QComboBox *cccbBrstCode = nullptr;
    // Sync stamps of the money balance and the store states; empty: the next poll loads them in full.
    QString gsSyncCashDate;
    QString gsSyncStDate;

    // Ticks counted while the connection is down; every fifth reconnects.
    int searchTag() const { return m_poll.searchTag(); }
    // The poll's logic; its hooks are installed by the window that owns the message and group loads.
    kv::orders::PollTicker &pollTicker() { return m_poll; }

    // Sets the buttons, the completed tab and the check column from the session's rights. Runs whenever
    // the board is shown; call it after a login while the board is already on screen.
    void applyUserRights();
    // Whether the check column CTV_MAIN_CHK is to stay hidden (work-control type "2").
    bool checkColumnHidden() const { return m_checkColumnHidden; }

    // ---- Poll loads (frm_ord_poll.cpp) ----
    // The delivery-order loads the poll runs for the live tab; batches go to the attached applier.
    kv::orders::DeliveryLoads *deliveryLoads() const { return m_loads; }
    void attachDeliveryApplier(kv::orders::DeliveryApplier *applier);
    // The rider list, store status, balance, message and group loads of other windows; not owned.
    void setOuterPollHooks(kv::orders::PollHooks *hooks);
    // A branch picker is dropped down: the order loads wait.
    bool FCB_SELECT_MNGBR = false;
    // ---- end of poll loads ----

public slots:
    // One tick of the poll (the timer calls it every second; tests call it directly).
    void TMR_SEARCHTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupPollLoads();
    kv::orders::PollTicker m_poll;
    kv::orders::DeliveryLoads *m_loads = nullptr;
    kv::orders::BoardPollHooks *m_pollHooks = nullptr; // owned; deleted in frm_ord_poll.cpp
    bool m_checkColumnHidden = false;
};

extern TFRM_ORD *FRM_ORD;
