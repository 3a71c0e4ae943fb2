#pragma once
// The window that sends one short text to many receivers: stores, riders or the user's own organisation,
// each with a check box, filtered by text and branch. Targets the server took are unchecked, so a second
// "전송" goes only to those that failed. One window for the session; closing hides it.

#include "session/messages/msgsendmulti.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace kv {
class ImageComboBox;
}

class TMessageSendMultiUserFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TMessageSendMultiUserFrm(QWidget *parent = nullptr);

    kv::ImageComboBox *ccbMessageListBr = nullptr;
    QRadioButton *crbMsgTargetStore = nullptr;
    QRadioButton *crbMsgTargetWork = nullptr;
    QRadioButton *crbMsgTargetAdmin = nullptr; // hidden
    QLineEdit *cteMessageTargetFilter = nullptr;
    QPushButton *cbtnMessageTargetSearch = nullptr;
    QPlainTextEdit *cmMessageInput = nullptr;
    QPushButton *cbtnMessageSend = nullptr;
    QPushButton *cbtnClose = nullptr;
    QCheckBox *ccbMessageTargetAll = nullptr;
    QTableWidget *cgMessageTargetList = nullptr;

    enum Column
    {
        MTL_CHK,
        MTL_GRP_NM,
        MTL_TARGET_NM,
        MTL_TARGET_CD,
        MTL_TARGET_BR_CD,
        ColumnCount
    };

    // Fills the list with the targets of a kind (the radio buttons' clicks).
    void fillTargets(kv::msgmulti::TargetKind kind);
    // Shows or hides the rows by the text filter and the branch picker.
    void proc_ApplyTargetFilter();
    // "전송"; returns the outcome (also when refused: nothing sent then).
    kv::msgmulti::MultiSendOutcome cbtnMessageSendClick();

    kv::msgmulti::TargetKind targetKind() const { return m_kind; }
    const QList<kv::msgmulti::Target> &targets() const { return m_targets; }
    // Checks or unchecks one row by the user.
    void setRowChecked(int row, bool checked);

protected:
    void closeEvent(class QCloseEvent *event) override;

private:
    void ccbMessageTargetAllClick(bool checked);
    void refreshChecks();

    QList<kv::msgmulti::Target> m_targets; // parallel to the list's rows
    kv::msgmulti::TargetKind m_kind = kv::msgmulti::TargetKind::Store;
    bool m_settingAll = false;
};

extern TMessageSendMultiUserFrm *MessageSendMultiUserFrm;
