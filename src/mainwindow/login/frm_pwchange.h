#pragma once
// The password change the server demands at login (refusal codes "17", "23", "24"): prove the user by an
// SMS code to the registered mobile number, then send a new password that passes the console's rules.
// Code "23" also offers to postpone the change by 90 days. The steps unlock in order. A change or postponement
// whose reply is lost is told as unknown and closes the window: the next login shows what the server holds.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TfrmPasswordChage : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPasswordChage(QWidget *parent = nullptr);
    ~TfrmPasswordChage() override;

    QLabel *lblType = nullptr; // hidden; its tool tip holds the refusal code
    QLineEdit *edtId = nullptr;
    QLineEdit *edtPhoneNumber = nullptr;
    QWidget *pnlReqAuth = nullptr;
    QPushButton *btnReqAuth = nullptr;
    QLineEdit *edtAuthNum = nullptr;
    QWidget *pnlAuth = nullptr;
    QPushButton *btnAuth = nullptr;
    QLineEdit *edtOrgPassWord = nullptr;
    QLineEdit *edtNewPassword = nullptr;
    QWidget *PnlChangePassword = nullptr;
    QPushButton *btnChangePassword = nullptr;
    QLabel *imgMemo17 = nullptr;
    QLabel *imgMemo23 = nullptr;
    QLabel *imgMemo24 = nullptr;
    QWidget *pnl180Change = nullptr;
    QPushButton *btn90Change = nullptr;
    QPushButton *btnNowChange = nullptr;
    QPushButton *cxImage1 = nullptr; // close
    QPushButton *cxImage3 = nullptr; // close

    // The authentication sequence of the last SMS request.
    QString GLAUTH_SEQ;

    void setTypeCode(const QString &code);
    QString typeCode() const;

    void FormShow();
    void btnReqAuthClick();
    void btnAuthClick();
    void btnChangePasswordClick();
    void btn90ChangeClick();
    void btnNowChangeClick();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void proc_RequestAuthNum();
    void connectForChange();
    void endAfterUnknown();

    bool m_shownOnce = false;
};

extern TfrmPasswordChage *frmPasswordChage;
