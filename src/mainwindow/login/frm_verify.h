#pragma once
// The two verification windows the login reply can ask for: the user's verification phone and this PC's
// registration. Both request an SMS code, count three minutes down while it is valid and refuse a second
// request meanwhile; each closes with OK only when the server confirmed.

#include "mainwindow/login/login_widgets.h"
#include "session/login/login_rules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// What both windows share: the countdown, its label and timer, and the title drag.
class VerifyWindowBase : public QDialog
{
    Q_OBJECT
public:
    explicit VerifyWindowBase(QWidget *parent = nullptr);

    QPushButton *CBTN_REQ_AUTH_NUM = nullptr;
    QLineEdit *CTE_AUTH_NUM = nullptr;
    QLabel *CLB_AUTH_TIME = nullptr;
    QPushButton *CBTN_REG = nullptr;
    QTimer *TMR_AUTH_TIME_NUM = nullptr;

    const kv::login::VerifyCountdown &countdown() const { return m_countdown; }
    void TMR_AUTH_TIME_NUMTimer();

protected:
    void startCountdown();
    void stopCountdown();
    bool countdownShowsZero() const;
    void showEvent(QShowEvent *event) override;
    void reject() override;
    virtual void FormShow() = 0;
    // The mouse held on w drags the window (title, guidance text).
    void makeDraggable(QWidget *w);

private:
    kv::login::VerifyCountdown m_countdown;
    kv::login::WindowDrag *m_drag = nullptr;
    bool m_shownOnce = false;
};

class TFRM_AUTH_PHONE : public VerifyWindowBase
{
    Q_OBJECT
public:
    explicit TFRM_AUTH_PHONE(QWidget *parent = nullptr);
    ~TFRM_AUTH_PHONE() override;

    QLineEdit *CTE_AUTH_PHONE = nullptr;
    QPushButton *CBTN_CANCLE = nullptr;
    QString FS_AUTH_NUM; // authentication sequence of the last request
    QString FSAuthPhone; // the number the code was requested for, digits only

    void FormShow() override;
    void CBTN_REQ_AUTH_NUMClick();
    void CBTN_REGClick();
    void CBTN_CANCLEClick();

private:
    void proc_AuthPhoneRequest();
    void proc_AuthPhoneRegister();
};

class TFRM_REG_DEVICE : public VerifyWindowBase
{
    Q_OBJECT
public:
    explicit TFRM_REG_DEVICE(QWidget *parent = nullptr);
    ~TFRM_REG_DEVICE() override;

    QLineEdit *edtRegDeviceAuthPhoneNum = nullptr;
    QLineEdit *CTE_ALIAS_NAME = nullptr;
    QPushButton *CBTN_CANCEL = nullptr;
    QString GS_AUTH_NUM;

    void FormShow() override;
    void CBTN_REQ_AUTH_NUMClick();
    void CBTN_REGClick();
    void CBTN_CANCELClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proc_RegDeviceRequest();
    void proc_RegDeviceRegister();
};

extern TFRM_AUTH_PHONE *FRM_AUTH_PHONE;
extern TFRM_REG_DEVICE *FRM_REG_DEVICE;
