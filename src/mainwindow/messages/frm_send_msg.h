#pragma once
// The compose window: a free text to one receiver. The caller fills gMsg (receiver, sender) first.
// A failed or refused send keeps the window open with its text. A send whose reply was lost keeps the text
// too, and "메세지전송" stays off until the text is changed: the server may already hold it. Closing hides
// the window; typed text is dropped (on closing, or when another message is started) only after the user
// agrees.

#include "foundation/records/globals.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFRM_SEND_MSG : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_SEND_MSG(QWidget *parent = nullptr);

    QLabel *lblReceiver = nullptr; // "받는 곳": who the message goes to
    QPlainTextEdit *CMM_BODY = nullptr;
    QLineEdit *CTE_TITLE = nullptr;
    QPushButton *cxButton1 = nullptr; // "메세지전송"
    QPushButton *cxButton2 = nullptr; // "닫기"

    TMSG_LIST gMsg;
    QString gsOrdNo;       // order number line, when the message is about an order
    QString FPOP_GRP_NAME; // manager line

    // Prepares an empty message to the receiver (with its order and manager lines) and shows the window.
    void startTo(const TMSG_LIST &msg, const QString &ordNo = {}, const QString &grpName = {});
    // Sends; true when the server took it (the window then hides and empties).
    bool cxButton1Click();
    // "닫기", Escape and the close button: asks before typed text is dropped; true when the window hid.
    bool leave();
    bool holdsTypedWork() const;

protected:
    void closeEvent(class QCloseEvent *event) override;
    void keyPressEvent(class QKeyEvent *event) override;
};

extern TFRM_SEND_MSG *FRM_SEND_MSG;
