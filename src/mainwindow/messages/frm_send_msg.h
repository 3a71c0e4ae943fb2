#pragma once
// The compose window: a free text to one receiver. The caller fills gMsg (receiver, sender) first.
// A failed or refused send keeps the window open with its text; closing only hides it.

#include "foundation/records/globals.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFRM_SEND_MSG : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_SEND_MSG(QWidget *parent = nullptr);

    QPlainTextEdit *CMM_BODY = nullptr;
    QLineEdit *CTE_TITLE = nullptr;
    QPushButton *cxButton1 = nullptr; // "메세지전송"
    QPushButton *cxButton2 = nullptr; // "닫기"

    TMSG_LIST gMsg;
    QString gsOrdNo;       // order number line, when the message is about an order
    QString FPOP_GRP_NAME; // manager line

    // Prepares an empty message to the receiver and shows the window.
    void startTo(const TMSG_LIST &msg);
    // Sends; true when the server took it (the window then hides and empties).
    bool cxButton1Click();

protected:
    void closeEvent(class QCloseEvent *event) override;
    void keyPressEvent(class QKeyEvent *event) override;
};

extern TFRM_SEND_MSG *FRM_SEND_MSG;
