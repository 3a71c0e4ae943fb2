#pragma once
// The new-order alarm TFRM_ALAM_ORDER ("신규주문알림", header "주문확인"): the order waiting for the
// agency's confirmation with its goods, the arrival minutes, and the buttons that confirm it ("주문확인",
// "배달요청변경"), reject it with a cancel reason ("주문거절(취소)") or close the window ("닫기"). While shown,
// a one-second timer counts down the time left before the server cancels the order itself and beeps.
// Created once by the board on first use into FRM_ALAM_ORDER and only hidden between orders; moved by
// dragging its header. The detail, the countdown and the answers live in kv::orders::AlarmOrder.

#include "orders/alarm/alarmorder.h"

#include <QDateTime>
#include <QPoint>
#include <QWidget>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

class TFRM_ALAM_ORDER : public QWidget
{
    Q_OBJECT
public:
    // services: the neighbours of the alarm, owned by the caller and outliving the window.
    TFRM_ALAM_ORDER(QWidget *parent, kv::orders::AlarmServices &services);
    ~TFRM_ALAM_ORDER() override;

    QFrame *cxGroupBox1 = nullptr; // the header, "주문확인"; dragging it moves the window
    QLabel *lbHeader = nullptr;
    QLineEdit *CTE_ORD_NO = nullptr, *CTE_ORD_PATH_CD = nullptr, *CTE_ORD_ST = nullptr; // hidden
    QLineEdit *CTE_ORDER_NUM = nullptr, *CTE_ACP_TIME = nullptr, *CTE_DIS = nullptr, *CTE_PAY_GUBUN = nullptr,
              *CTE_AMT = nullptr, *CTE_WAIT_TIME = nullptr;
    QLabel *lbWaitTime = nullptr; // "자동취소\r\n남은시간"
    QPlainTextEdit *CMM_ADDR = nullptr;
    QTreeWidget *CTL_GOODS = nullptr;
    QPushButton *CBT_30 = nullptr, *CBT_45 = nullptr, *CBT_60 = nullptr, *CBT_70 = nullptr, *CBT_80 = nullptr,
                *CBT_90 = nullptr, *CBT_120 = nullptr;
    QPushButton *cxButton1 = nullptr;   // "주문확인", Tag 1001
    QPushButton *CBT_CONFIRM = nullptr; // "배달요청변경", Tag 2001, the default button
    QPushButton *CBT_CANCEL = nullptr;  // "주문거절(취소)"
    QPushButton *btnClose = nullptr;    // "닫기"
    QMenu *PPM_CANCEL = nullptr;        // cancel reasons; item data: the reason code as a number
    QTimer *TMR_AUTO_CANCEL = nullptr;  // one second, running while the window is shown
    QDateTime dtShowTime;

    kv::orders::AlarmOrder &alarm() { return m_alarm; }
    // The arrival minutes of the button that is down ("30" .. "120").
    QString arrivalMinutes() const;
    // The arrival buttons in their order.
    QList<QPushButton *> arrivalButtons() const;

    // Empties the fields and the goods tree, puts "30분" down and stops the timer.
    void proc_init();
    void proc_Load_Goods();
    // The loader's steps: the header fields, and the goods tree (every node expanded).
    void setHeader(const kv::orders::AlarmHeader &header);
    void setGoods(const QList<kv::orders::AlarmGoodsNode> &goods);
    // Shows the window for the order just filled; one already on screen starts its countdown again.
    void showAlarm();
    // Rebuilds PPM_CANCEL from the cancel reasons (description, code) of code group "O4".
    void buildCancelMenu(const QList<QPair<QString, QString>> &reasons);

    // Sends the answer for the window's order; an accepted one empties and hides the window.
    void proc_SendOrderStatus(int code, int reason);

    // Handlers.
    void CBT_CONFIRMClick(QPushButton *sender);
    void CBT_CANCELClick();
    void proc_ppm_Click(QAction *sender);
    void btnCloseClick();
    void TMR_AUTO_CANCELTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    kv::orders::AlarmServices &m_services;
    kv::orders::AlarmOrder m_alarm;
    QButtonGroup *m_arrival = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

extern TFRM_ALAM_ORDER *FRM_ALAM_ORDER;
