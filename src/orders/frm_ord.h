#pragma once
// The live order board, a work screen docked in the main window's board panel. What exists so far is
// its frame: the one-second poll timer with its gate and connection upkeep, and the connection pictures.

#include <QLabel>
#include <QTimer>
#include <QWidget>

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);

    QTimer *TMR_SEARCH = nullptr;   // the poll timer, 1000 ms
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time timer
    QLabel *AWP_WS_STAT = nullptr;   // visible while the server connection is up
    QLabel *AWP_CID_STAT = nullptr;  // caller-ID activity indicator
    QLabel *CIG_SERVER = nullptr;    // server picture
    QLabel *CIG_CID = nullptr;       // caller-ID picture
    QWidget *pnlConnectView = nullptr;

public slots:
    void TMR_SEARCHTimer();
};

extern TFRM_ORD *FRM_ORD;
