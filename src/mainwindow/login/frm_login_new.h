#pragma once
// The alternative login panel some editions dock over the whole login window. It mirrors the login
// window's fields and hands every action back to the login window's handlers.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmLogin;

class TfrmNewLogin : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmNewLogin(TfrmLogin *login);
    ~TfrmNewLogin() override;

    QWidget *Panel1 = nullptr;
    QLineEdit *edtId = nullptr;
    QLineEdit *edtPw = nullptr;
    QCheckBox *ChkSaveId = nullptr;
    QCheckBox *chkSavePw = nullptr;
    QPushButton *btnLogin = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnRemote = nullptr;
    QPushButton *btnFindIdPw = nullptr;
    QGroupBox *cxGroupBox1 = nullptr;
    QRadioButton *btnReal = nullptr;
    QRadioButton *btnDev = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *cxImage1 = nullptr;
    QLabel *cxLabel1 = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    QLabel *cxLabel4 = nullptr;
    QLabel *cxLabel5 = nullptr;

    // Copies the login window's fields, server choice and boxes into the panel.
    void FormShow();
    void btnLoginClick();
    void btnCloseClick();
    void btnRemoteClick();
    void btnFindIdPwClick();

private:
    void edtPwKeyDown();

    TfrmLogin *m_login;
};

extern TfrmNewLogin *frmNewLogin;
