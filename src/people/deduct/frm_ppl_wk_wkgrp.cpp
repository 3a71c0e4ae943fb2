// The deduction-group assignment window.

#include "people/deduct/frm_ppl_wk_wkgrp.h"

#include "foundation/records/globals.h"
#include "foundation/system/services.h"
#include "people/deduct/deductions.h"
#include "people/deduct/rulegrid.h"
#include "people/peoplecommon.h"
#include "people/popupframe.h"
#include "widgets/inputs/imagecombobox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

// Assigns the listed riders to one deduction group and previews the rules of whichever group is
// picked. The caller sets the store code and the rider codes, then calls proc_GetComboWkGrpInfo,
// which fills the picker and shows the first entry's rules. Each later change of the picker runs
// showGroupRules, which reads that group's rules into the grid built here. Saving sends the rider
// codes with the picker's value and, unless refused, hides the window and calls the saved
// callback.
TFRM_PPL_WK_WKGRP::TFRM_PPL_WK_WKGRP(QWidget *parent) : QWidget(parent)
{
    const auto frame =
        kv::people::makePopupFrame(this, QStringLiteral("FRM_PPL_WK_WKGRP"), QStringLiteral("배송원 차감그룹 설정"));
    resize(720, 360);
    auto *bar = new QHBoxLayout;
    frame.body->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("구간배송 수수료 그룹"), this));
    cbWkGrpNo = new kv::ImageComboBox(this);
    cbWkGrpNo->setObjectName(QStringLiteral("cbWkGrpNo"));
    bar->addWidget(cbWkGrpNo, 1);
    cxButton12 = new QPushButton(QStringLiteral("저장"), this);
    cxButton12->setObjectName(QStringLiteral("cxButton12"));
    cxButton1 = new QPushButton(QStringLiteral("닫기"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    bar->addWidget(cxButton12);
    bar->addWidget(cxButton1);
    lbRangeBand = new QLabel(QStringLiteral("완료건수"), this);
    lbRangeBand->setObjectName(QStringLiteral("lbRangeBand"));
    frame.body->addWidget(lbRangeBand);
    m_rules = kv::people::newRuleModel(this);
    cxGridPeopleWkGrpRule = new QTableView(this);
    cxGridPeopleWkGrpRule->setObjectName(QStringLiteral("cxGridPeopleWkGrpRule"));
    cxGridPeopleWkGrpRule->setModel(m_rules);
    cxGridPeopleWkGrpRule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridPeopleWkGrpRule->verticalHeader()->setVisible(false);
    for (int c = 0; c < m_rules->columnCount(); ++c)
        cxGridPeopleWkGrpRule->setColumnHidden(c, !m_rules->columns().at(c).shown);
    frame.body->addWidget(cxGridPeopleWkGrpRule, 1);
    connect(cbWkGrpNo, &QComboBox::currentIndexChanged, this, &TFRM_PPL_WK_WKGRP::showGroupRules);
    connect(cxButton12, &QPushButton::clicked, this, &TFRM_PPL_WK_WKGRP::cxButton12Click);
    connect(cxButton1, &QPushButton::clicked, this, &QWidget::hide);
}

void TFRM_PPL_WK_WKGRP::proc_GetComboWkGrpInfo()
{
    if (FSWK_WKGRP_ST_CODE.isEmpty())
        return;
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // Stays empty when the read fails, so the picker still gets its "no choice" entry and loses
    // the groups of an earlier store.
    QList<kv::people::DeductGroup> groups;
    if (const auto loaded = kv::people::loadGroups(*s, FSWK_WKGRP_ST_CODE))
        groups = *loaded;
    {
        // Clearing, adding and selecting would each fire currentIndexChanged and could read rules
        // for a half-filled picker. The block ends with this scope, and the one call after it
        // shows the final selection.
        const QSignalBlocker quiet(cbWkGrpNo);
        cbWkGrpNo->clear();
        for (const auto &item : kv::people::assignmentItems(groups))
            cbWkGrpNo->addImageItem(item.first, item.second);
        cbWkGrpNo->setCurrentIndex(0);
    }
    showGroupRules();
}

void TFRM_PPL_WK_WKGRP::showGroupRules()
{
    // Cleared before any early return, so a failed read or "no choice" never leaves another
    // group's rules on view.
    m_rules->clearRows();
    const QString value = cbWkGrpNo->value();
    const QString type = kv::people::assignmentGroupType(value);
    // Drops the one-character setting type in front of the number: "315" is type "3", group "15".
    const QString grpNo = value.mid(1);
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    // "00" needs its own test, because cutting its first character leaves "0", which is not empty
    // and would be sent as a group number.
    if (!s || grpNo.isEmpty() || value == kv::people::kNoGroupChoice)
        return;
    if (const auto rules = kv::people::loadRules(*s, grpNo))
        lbRangeBand->setText(kv::people::fillRules(*m_rules, *rules, type));
}

void TFRM_PPL_WK_WKGRP::cxButton12Click()
{
    kv::people::PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    // Done or unknown, the riders list is read again and the window closes.
    const kv::Outcome o = kv::people::saveAssignment(*s, FSLWK_CODE_LIST, USER_INFO.ID, cbWkGrpNo->value());
    // A refused save keeps the window open with the choice intact, so the user can press again.
    if (!o.done() && !o.unknown())
        return;
    hide();
    if (saved)
        saved();
}
