#pragma once
// The message inbox: the messages that need attention, one shown at a time with up to three action
// buttons and a reply line. Created once after the login and then only shown and hidden; closing hides
// it, because the message poll keeps adding to it. An answer whose reply was lost is not sent again: the
// message stays listed with its buttons off.

#include "foundation/records/globals.h"

#include <QDialog>
#include <QSet>
#include <QVector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TFRM_MSGLIST : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_MSGLIST(QWidget *parent = nullptr);

    QTableWidget *CTV_MESSAGE = nullptr;
    QLineEdit *CTE_TITLE = nullptr;
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
    QWidget *cgbMessageReplyBox = nullptr;
    QLineEdit *CTE_SEND_MSG = nullptr;
    QWidget *cxGroupBox4 = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *cxButton2 = nullptr;
    QPushButton *cxButton3 = nullptr;

    // Lists the message (a confirmed one only with bViewFlag) and shows it.
    void proc_Add_Msg(const TMSG_LIST &Msg, bool bViewFlag);
    void proc_Select_Msg(const TMSG_LIST &Msg);
    // The action of the three buttons.
    void cxButton1Click(QPushButton *button);
    int recordCount() const { return int(m_records.size()); }
    int shownRecord() const { return m_shown; }
    const TMSG_LIST &record(int i) const { return m_records.at(i); }

protected:
    void closeEvent(class QCloseEvent *event) override;

private:
    void removeRecord(int i);
    // Removes the message of that number, wherever it is now; nothing when it is gone.
    void removeMessage(const QString &msgNo);
    void clearDetail();
    void CTV_MESSAGECellClick(int row);

    QVector<TMSG_LIST> m_records; // parallel to the grid rows
    int m_shown = -1;
    // Messages whose answer went out and whose reply was lost: the server may hold the answer (a consent, a
    // reply), so their buttons stay off; the poll's confirmed copy removes them from the list.
    QSet<QString> m_answerUnknown;
};

extern TFRM_MSGLIST *FRM_MSGLIST;
