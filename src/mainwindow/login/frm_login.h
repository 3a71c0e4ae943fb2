#pragma once
// The login window: ID and password, the remember-me boxes, the server choice of the test edition, the
// account-search page, remote support and the edition's pictures and footer lines. Its login button
// hands one attempt to proc_Login; its close button ends the program.

#include "session/login/login_logic.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// What the window starts with: the remembered ID and password, the remember-me choices and the server
// choice (test server when true).
struct LoginWindowStart
{
    QString id;
    QString pw;
    kv::login::RememberChoices remember;
    bool testServer = false;
};

class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);
    ~TfrmLogin() override;

    QLineEdit *CTE_ID = nullptr;
    QLineEdit *CTE_PW = nullptr;
    QCheckBox *CCB_SAVE_ID = nullptr;
    QCheckBox *CCB_SAVE_PW = nullptr;
    QPushButton *AdvGlassButton1 = nullptr; // close
    QPushButton *AdvGlassButton2 = nullptr; // login
    QGroupBox *cxGroupBox1 = nullptr;       // server choice
    QRadioButton *cxRadioButton1 = nullptr; // "상용"
    QRadioButton *cxRadioButton2 = nullptr; // "테스트"
    QLabel *cxLabel9 = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLabel *cxLabel3 = nullptr;
    QLabel *lbBuildVer = nullptr;
    QLabel *cxLabel1 = nullptr; // account search
    QPushButton *btnMainTopRemote = nullptr;
    QLabel *cxImage1 = nullptr;
    QLabel *dxImageSlider1 = nullptr;
    QLabel *cxImage2 = nullptr;
    QTimer *Timer1 = nullptr;
    // The slide pictures (resource names); the slider shows one of them at a time.
    QStringList cxImageCollection1;

    // True once an attempt completed (accepted, the user kind allowed and every verification passed).
    bool loginCompleted() const { return m_completed; }
    void setLoginCompleted(bool done) { m_completed = done; }

    // Fills the fields, the remember boxes and the server choice.
    void load(const LoginWindowStart &start);

    // Runs one attempt with the ID, password and server mode the window put into USER_INFO and the
    // window's remember-me choices; true when the attempt completed (the window then closes itself).
    using Attempt = std::function<bool(const kv::login::RememberChoices &)>;
    void setAttempt(Attempt attempt) { m_attempt = std::move(attempt); }

    // Handlers.
    void FormShow();
    void cxButton26Click(); // login
    void cxButton1Click();  // close
    void btnMainTopRemoteClick();
    void cxLabel1Click(); // account search
    void Timer1Timer();
    int slideIndex() const { return m_slideIndex; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CTE_IDKeyPress();
    void showSlide(int index);

    Attempt m_attempt;
    bool m_completed = false;
    bool m_shownOnce = false;
    bool m_inAttempt = false;
    int m_slideIndex = 0;
};

extern TfrmLogin *frmLogin;
