#pragma once
// The live order board, a work screen docked in the main window's board panel. What exists so far is
// its frame: the one-second poll timer with its gate and connection upkeep, and the connection pictures.

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kv::orders {
// Filled by the main window: its message poll (argument False) and its delivery-group information load,
// which the poll runs at their tick intervals.
extern std::function<void(bool)> checkMessage;
extern std::function<void()> dvryInfo;
} // namespace kv::orders

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);

    QTimer *TMR_SEARCH = nullptr;    // the poll timer, 1000 ms
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time timer
    QLabel *AWP_WS_STAT = nullptr;   // visible while the server connection is up
    QLabel *AWP_CID_STAT = nullptr;  // caller-ID activity indicator
    QLabel *CIG_SERVER = nullptr;    // server picture
    QLabel *CIG_CID = nullptr;       // caller-ID picture
    QWidget *pnlConnectView = nullptr;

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
    int searchTag() const { return m_searchTag; }

public slots:
    // One tick of the poll (the timer calls it every second; tests call it directly).
    void TMR_SEARCHTimer();

private:
    int m_searchTag = 0;
    bool m_inTick = false;
};

extern TFRM_ORD *FRM_ORD;
