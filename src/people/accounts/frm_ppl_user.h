#pragma once
// The operator-account editor "사용자 등록/수정" and the table of the rights of each account grade. The
// rules (rights, checks, the save) live in useraccount.h; a save asks the accounts list to reload.

#include "channel/rereadhold.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {
class ImageComboBox;
}

class TFRM_PPL_USER : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_USER(QWidget *parent = nullptr);

    QString FSUSR_REG_TYPE, FSUSR_USRSEQ, FSUSR_ID_CHECK;
    QString FSUSR_USER_HD_CODE, FSUSR_USER_BR_CODE, FSUSR_USER_ST_CODE;
    QLineEdit *edtUsrUsrID = nullptr, *edtUsrUsrPW = nullptr, *edtUsrUsrName = nullptr, *edtUsrUsrTel = nullptr;
    QLineEdit *edtUsrMemo = nullptr, *edtTelMemo = nullptr;
    kv::ImageComboBox *cbUsrUsrStatus = nullptr, *cbUsrUsrType = nullptr;
    QCheckBox *chkMngTelYn = nullptr;
    QPushButton *btnUsrIdCheck = nullptr, *btnUsrSave = nullptr, *btnUsrClose = nullptr;
    std::function<void()> saved; // the accounts list's reload

    void proc_Init_User();
    void proc_GetUserCheck();
    void proc_Load_User();
    void btnUsrIdCheckClick();
    void btnUsrSaveClick();
    void leavePhoneBox();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kv::RereadHold m_saveHold; // accounts whose save had no reply, until the accounts came back read again
    // The status and kind of the account loaded, as the server gave them: a picker without an item for one
    // selects none, and the save sends it back as loaded.
    QString m_loadedStatus, m_loadedType;
};

// Any picture or table of the five account grades: here a read-only table.
class TFRM_PPL_USER_GRADE_VIEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_USER_GRADE_VIEW(QWidget *parent = nullptr);
};
