#pragma once
// The tab "배송원 차감그룹" of the people screen: the deduction groups of a branch's master store and the
// focused group's rules with their delivery-kind filter, and the group and rule editors it opens.

#include "foundation/records/rowmodel.h"

#include <QSortFilterProxyModel>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class TFRM_PPL_WKGRP;
class TFRM_PPL_WKGRP_RULE;

namespace kv {
class ImageComboBox;
}

namespace kv::people {

class WkGrpTab : public QWidget
{
    Q_OBJECT
public:
    explicit WkGrpTab(QWidget *parent = nullptr);
    ~WkGrpTab() override;

    QString FPPL_WKGRP_SELECT_BR_CODE, FPPL_WKGRP_SELECT_ST_CODE;
    QString FPPL_WKGRP_SELECT_WK_GRP_NO, FPPL_WKGRP_SELECT_WK_GRP_TYPE;

    kv::ImageComboBox *cbPeopleWkGrpBR = nullptr, *cbPeopleWkGrpDvryType = nullptr;
    QPushButton *btnPeopleWkGrpSearch = nullptr, *btnWkGrpAdd = nullptr, *btnWkGrpMod = nullptr;
    QPushButton *btnPeopleWkGrpRuleSearch = nullptr, *btnWkGrpRuleAdd = nullptr, *btnWkGrpRuleMod = nullptr;
    QTableView *cxGridPeopleWkGrp = nullptr, *cxGridPeopleWkGrpRule = nullptr;
    QLabel *lbRangeBand = nullptr;
    kv::TextRowModel *groupModel() const { return m_groups; }
    kv::TextRowModel *ruleModel() const { return m_rules; }
    TFRM_PPL_WKGRP *groupEditor() const { return m_groupEditor; }
    TFRM_PPL_WKGRP_RULE *ruleEditor() const { return m_ruleEditor; }

    // Fills the branch picker (quietly) and loads the first branch.
    void initBranches();
    void branchChanged();
    void btnPeopleWkGrpSearchClick();
    void btnPeopleWkGrpRuleSearchClick();
    void proc_Select_WkGrp();
    void proc_Filter_WkGrpRule();
    void addGroup();
    void modifyGroup();
    void addRule();
    void modifyRule();

private:
    bool editorsAllowed(const QString &context, const QString &missing);
    int focusedRow(QTableView *view) const;

    kv::TextRowModel *m_groups = nullptr, *m_rules = nullptr;
    QSortFilterProxyModel *m_rulesFilter = nullptr;
    TFRM_PPL_WKGRP *m_groupEditor = nullptr;
    TFRM_PPL_WKGRP_RULE *m_ruleEditor = nullptr;
};

} // namespace kv::people
