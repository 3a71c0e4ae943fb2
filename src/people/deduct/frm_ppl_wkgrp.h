#pragma once
// The group editor "배송원 차감그룹" and the rule editor of one rule of a group. Their checks and saves
// live in deductions.h; after a save each asks the tab that opened it to reload (not after an unknown
// outcome whose list could not be read again: that one box tells the user to read it).

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class ImageComboBox;
}

class TFRM_PPL_WKGRP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_WKGRP(QWidget *parent = nullptr);
    QString FPPL_WKGRP_ST_CODE, FPPL_WKGRP_WK_GRP_NO;
    QLineEdit *edtWkGrpName = nullptr;
    kv::ImageComboBox *cbWkGrpType = nullptr, *cbWkGrpStatus = nullptr;
    QPushButton *btnUsrSave = nullptr, *btnUsrClose = nullptr;
    std::function<void()> saved; // the groups list's reload
    void proc_init();
    // Shows a listed group. A status or setting type without an item of its picker selects none and is sent
    // back as listed: never the choice left from the group opened before.
    void showGroup(const QString &name, const QString &status, const QString &type);
    // "저장". After a save of unknown outcome that the list read again did not show, the next press reads
    // the list first: it sends nothing while the list cannot be read, and closes the editor when the list
    // now holds the group as typed.
    void btnUsrSaveClick();

private:
    bool m_listDue = false;
    QString m_listedStatus, m_listedType; // of the group shown, as the list gave them
};

class TFRM_PPL_WKGRP_RULE : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_WKGRP_RULE(QWidget *parent = nullptr);
    QString FPPL_WK_GRP_NO, FPPL_WK_GRP_RULE_NO, FPPL_WK_GRP_TYPE;
    kv::ImageComboBox *cbDvryType = nullptr, *cbChargeType = nullptr, *cbDataStatus = nullptr;
    QLineEdit *edtCharge = nullptr, *edtCntPayS = nullptr, *edtCntPayE = nullptr;
    QLabel *lbCntPayS = nullptr, *lbCntPayE = nullptr;
    QPushButton *btnWkGrpRuleSave = nullptr, *btnWkGrpRulerClose = nullptr;
    std::function<void()> saved; // the rules list's reload
    void proc_init();
    // Shows a listed rule's delivery kind and charge kind. One without an item of its picker selects none and
    // is sent back as listed.
    void showKinds(const QString &kind, const QString &chargeKind);
    void proc_SetChangeTitle();
    // "저장", read first after an unknown outcome as the group editor's.
    void btnWkGrpRuleSaveClick();

private:
    bool m_listDue = false;
    QString m_listedKind, m_listedChargeKind; // of the rule shown, as the list gave them
};
