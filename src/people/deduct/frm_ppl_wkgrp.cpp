// The group and rule editors.

#include "people/deduct/frm_ppl_wkgrp.h"

#include "channel/rereadhold.h"
#include "foundation/records/globals.h"
#include "foundation/system/services.h"
#include "people/deduct/deductions.h"
#include "people/deduct/rulerange.h"
#include "people/peoplecommon.h"
#include "people/popupframe.h"
#include "widgets/inputs/imagecombobox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

// An editor's press after a save of unknown outcome that the list read again did not show: the list read
// now (found) decides before anything is sent. True when the save may go: the list came without the record.
// Otherwise nothing is sent: a list still unread is told in one box, the wait text, which says what to do (the
// read's own failure is not told besides), and one that holds the record closes the editor as after a done
// save.
bool settledByList(kv::people::PeopleServices &services, bool &due, const std::optional<bool> &found,
                   const std::function<void()> &close)
{
    if (!found) {
        services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
        return false;
    }
    due = false;
    if (!*found)
        return true;
    close();
    return false;
}

// An editor's "저장". After a save of unknown outcome that the list read again did not show, the press
// reads the list first (listed, settledByList). Then the save: done, the tab reads its list again and the
// editor closes; unknown, the editor closes as after done when the list read again holds the record, else
// it keeps what was typed and the next press reads the list first. A list that could not be read after the
// unknown outcome is not read again by the tab at once: the save's one box says so, and the tab's read
// would only fail alike in a box of its own.
void saveFromEditor(kv::people::PeopleServices &services, bool &listDue, QWidget *editor,
                    const std::function<void()> &saved, const std::function<std::optional<bool>()> &listed,
                    const std::function<kv::Outcome(std::optional<bool> *found)> &save)
{
    const auto close = [&] {
        if (saved)
            saved();
        editor->hide();
    };
    if (listDue && !settledByList(services, listDue, listed(), close))
        return;
    std::optional<bool> found;
    const kv::Outcome o = save(&found);
    if (!o.done() && !o.unknown())
        return;
    listDue = o.unknown() && found != true;
    if (o.done() || found == true)
        close();
    else if (found.has_value() && saved)
        saved();
}

kv::ImageComboBox *picker(QWidget *parent, const char *name, const QList<QPair<QString, QString>> &items)
{
    auto *p = new kv::ImageComboBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    for (const auto &item : items)
        p->addImageItem(item.first, item.second);
    p->setCurrentIndex(0);
    return p;
}

QLineEdit *numberBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setValidator(new QIntValidator(-99999999, 99999999, e));
    e->setMaxLength(9);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

const QList<QPair<QString, QString>> kGroupStatus = {{QStringLiteral("1"), QStringLiteral("정상")},
                                                     {QStringLiteral("2"), QStringLiteral("정지")},
                                                     {QStringLiteral("0"), QStringLiteral("삭제")}};
const QList<QPair<QString, QString>> kRuleStatus = {{QStringLiteral("1"), QStringLiteral("정상")},
                                                    {QStringLiteral("0"), QStringLiteral("삭제")}};

} // namespace

TFRM_PPL_WKGRP::TFRM_PPL_WKGRP(QWidget *parent) : QWidget(parent)
{
    const auto frame =
        kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_WKGRP"), QStringLiteral("배송원 차감그룹"));
    auto *form = new QFormLayout;
    frame.body->addLayout(form);
    edtWkGrpName = new QLineEdit(this);
    edtWkGrpName->setObjectName(QStringLiteral("edtWkGrpName"));
    edtWkGrpName->setMaxLength(20);
    cbWkGrpType = picker(this, "cbWkGrpType", kv::people::groupSettingTypes());
    cbWkGrpStatus = picker(this, "cbWkGrpStatus", kGroupStatus);
    form->addRow(QStringLiteral("차감 그룹명"), edtWkGrpName);
    form->addRow(QStringLiteral("설 정 구 분"), cbWkGrpType);
    form->addRow(QStringLiteral("설 정 상 태"), cbWkGrpStatus);
    auto *bar = new QHBoxLayout;
    btnUsrSave = button(this, "btnUsrSave", QStringLiteral("저장"));
    btnUsrClose = button(this, "btnUsrClose", QStringLiteral("닫기"));
    bar->addStretch();
    bar->addWidget(btnUsrSave);
    bar->addWidget(btnUsrClose);
    frame.body->addLayout(bar);
    connect(btnUsrSave, &QPushButton::clicked, this, &TFRM_PPL_WKGRP::btnUsrSaveClick);
    connect(btnUsrClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TFRM_PPL_WKGRP::proc_init()
{
    edtWkGrpName->clear();
    cbWkGrpStatus->setValue(QStringLiteral("1"));
    cbWkGrpType->setValue(QStringLiteral("1"));
    m_listedStatus.clear();
    m_listedType.clear();
}

void TFRM_PPL_WKGRP::showGroup(const QString &name, const QString &status, const QString &type)
{
    edtWkGrpName->setText(name);
    m_listedStatus = status;
    m_listedType = type;
    kv::people::showListedChoice(cbWkGrpStatus, status);
    kv::people::showListedChoice(cbWkGrpType, type);
}

void TFRM_PPL_WKGRP::btnUsrSaveClick()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // A picker left without a choice (the group's value has no item) sends the value the list gave.
    const kv::people::GroupInput in{FPPL_WKGRP_ST_CODE,   USER_INFO.ID,
                                    FPPL_WKGRP_WK_GRP_NO, kv::people::choiceOrListed(cbWkGrpStatus, m_listedStatus),
                                    edtWkGrpName->text(), kv::people::choiceOrListed(cbWkGrpType, m_listedType)};
    if (kv::people::checkGroup(in).startsWith(QStringLiteral("차감그룹명")))
        edtWkGrpName->setFocus();
    saveFromEditor(
        *s, m_listDue, this, saved,
        [&] { return kv::people::groupSaved(*s, in, kv::people::ListFailure::LeftToCaller); },
        [&](std::optional<bool> *found) { return kv::people::saveGroup(*s, in, found); });
}

TFRM_PPL_WKGRP_RULE::TFRM_PPL_WKGRP_RULE(QWidget *parent) : QWidget(parent)
{
    const auto frame =
        kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_WKGRP_RULE"), QStringLiteral("배송원 차감그룹"));
    auto *form = new QFormLayout;
    frame.body->addLayout(form);
    cbDvryType = picker(this, "cbDvryType", kv::people::deliveryKinds());
    cbChargeType = picker(this, "cbChargeType", kv::people::chargeKinds());
    cbDataStatus = picker(this, "cbDataStatus", kRuleStatus);
    edtCharge = numberBox(this, "edtCharge");
    edtCntPayS = numberBox(this, "edtCntPayS");
    edtCntPayE = numberBox(this, "edtCntPayE");
    lbCntPayS = new QLabel(this);
    lbCntPayE = new QLabel(this);
    form->addRow(QStringLiteral("배달대행구분"), cbDvryType);
    form->addRow(QStringLiteral("수수료 구분"), cbChargeType);
    form->addRow(QStringLiteral("설 정 상 태"), cbDataStatus);
    form->addRow(QStringLiteral("차감수수료"), edtCharge);
    form->addRow(lbCntPayS, edtCntPayS);
    form->addRow(lbCntPayE, edtCntPayE);
    auto *bar = new QHBoxLayout;
    btnWkGrpRuleSave = button(this, "btnWkGrpRuleSave", QStringLiteral("저장"));
    btnWkGrpRulerClose = button(this, "btnWkGrpRulerClose", QStringLiteral("닫기"));
    bar->addStretch();
    bar->addWidget(btnWkGrpRuleSave);
    bar->addWidget(btnWkGrpRulerClose);
    frame.body->addLayout(bar);
    connect(btnWkGrpRuleSave, &QPushButton::clicked, this, &TFRM_PPL_WKGRP_RULE::btnWkGrpRuleSaveClick);
    connect(btnWkGrpRulerClose, &QPushButton::clicked, this, &QWidget::hide);
    proc_SetChangeTitle();
}

void TFRM_PPL_WKGRP_RULE::proc_init()
{
    cbDvryType->setValue(QStringLiteral("1"));
    cbDataStatus->setValue(QStringLiteral("1"));
    cbChargeType->setValue(QStringLiteral("1"));
    edtCharge->setText(QStringLiteral("0"));
    edtCntPayS->setText(QStringLiteral("0"));
    edtCntPayE->setText(QStringLiteral("0"));
    m_listedKind.clear();
    m_listedChargeKind.clear();
}

void TFRM_PPL_WKGRP_RULE::showKinds(const QString &kind, const QString &chargeKind)
{
    m_listedKind = kind;
    m_listedChargeKind = chargeKind;
    kv::people::showListedChoice(cbDvryType, kind);
    kv::people::showListedChoice(cbChargeType, chargeKind);
}

void TFRM_PPL_WKGRP_RULE::proc_SetChangeTitle()
{
    const auto labels = kv::people::ruleRangeLabels(FPPL_WK_GRP_TYPE);
    lbCntPayS->setText(labels.first);
    lbCntPayE->setText(labels.second);
}

void TFRM_PPL_WKGRP_RULE::btnWkGrpRuleSaveClick()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // A picker left without a choice (the rule's value has no item) sends the value the list gave.
    const kv::people::RuleInput in{FPPL_WK_GRP_RULE_NO,
                                   USER_INFO.ID,
                                   cbDataStatus->value(),
                                   FPPL_WK_GRP_NO,
                                   FPPL_WK_GRP_TYPE,
                                   kv::people::choiceOrListed(cbDvryType, m_listedKind),
                                   kv::people::choiceOrListed(cbChargeType, m_listedChargeKind),
                                   edtCntPayS->text(),
                                   edtCntPayE->text(),
                                   edtCharge->text()};
    saveFromEditor(
        *s, m_listDue, this, saved,
        [&] { return kv::people::ruleSaved(*s, in, kv::people::ListFailure::LeftToCaller); },
        [&](std::optional<bool> *found) { return kv::people::saveRule(*s, in, found); });
}
