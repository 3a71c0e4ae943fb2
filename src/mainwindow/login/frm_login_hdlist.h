#pragma once
// "소속 제휴본사 리스트": the affiliated head offices a system account may act for, and the re-login check
// that refreshes the session's user data from a repeated login.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFRM_LOGIN_HDLIST : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_LOGIN_HDLIST(QWidget *parent = nullptr);
    ~TFRM_LOGIN_HDLIST() override;

    QLineEdit *edtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QTableWidget *CTV_LOGIN_HDLIST = nullptr; // name, code, hidden ID, hidden password, button

    // Fills the grid; AMessage is empty on success.
    void func_GetLoginHDList(QString &AMessage);
    void btnSearchClick();
    // Takes the focused row's login into USER_INFO and closes with OK.
    void CTV_LOGIN_HDLISTColumn5PropertiesButtonClick(int row);
};

extern TFRM_LOGIN_HDLIST *FRM_LOGIN_HDLIST;

namespace kv::session {
// The administrator login through the list (TFRM_MAIN.func_AdminLogin without the connection step).
bool func_AdminLogin();
// Repeats the accepted login (its parameter text) and refreshes USER_INFO from the new reply.
void proc_CheckChangeLoginInfo(const QString &sSaveLoginSend);
} // namespace kv::session
