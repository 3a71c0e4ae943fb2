// The deduction-group tab.

#include "people/deduct/wkgrptab.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/services.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/rulegrid.h"
#include "people/deduct/rulerange.h"
#include "people/editor/mngwidgets.h"
#include "people/peoplecommon.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace kv::people {

namespace {

using mng::button;

// Drives two panes as a chain: branchChanged finds the store code, btnPeopleWkGrpSearchClick loads
// that store's groups, proc_Select_WkGrp takes the focused group, and
// btnPeopleWkGrpRuleSearchClick loads the group's rules. The FPPL_WKGRP_SELECT_ strings carry the
// choice from step to step and are also what the editors are opened with, so a change has to enter
// the chain at its own step for the later strings to follow. Each editor is created on first use,
// kept for the life of the tab, and re-enters the chain through its saved hook.
QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    // A view does not take ownership of its model, so the models passed in are parented to the
    // tab.
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setVisible(false);
    return v;
}

} // namespace

WkGrpTab::WkGrpTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WkGrpTab"));
    auto *h = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    h->addLayout(left, 1);
    h->addLayout(right, 1);

    auto *gbar = new QHBoxLayout;
    left->addLayout(gbar);
    gbar->addWidget(new QLabel(QStringLiteral("총판"), this));
    cbPeopleWkGrpBR = new kv::ImageComboBox(this);
    cbPeopleWkGrpBR->setObjectName(QStringLiteral("cbPeopleWkGrpBR"));
    gbar->addWidget(cbPeopleWkGrpBR);
    btnPeopleWkGrpSearch = button(this, "btnPeopleWkGrpSearch", QStringLiteral("검색"));
    btnWkGrpAdd = button(this, "btnWkGrpAdd", QStringLiteral("차감그룹 등록"));
    btnWkGrpMod = button(this, "btnWkGrpMod", QStringLiteral("차감그룹 수정"));
    for (QPushButton *b : {btnPeopleWkGrpSearch, btnWkGrpAdd, btnWkGrpMod})
        gbar->addWidget(b);
    gbar->addStretch();
    m_groups = newGroupModel(this);
    cxGridPeopleWkGrp = grid(this, "cxGridPeopleWkGrp", m_groups);
    // The group's number and type stay in the model although hidden: proc_Select_WkGrp and
    // modifyGroup read them from there.
    for (int c : {kGroupNoColumn, kGroupTypeColumn})
        cxGridPeopleWkGrp->setColumnHidden(c, true);
    left->addWidget(cxGridPeopleWkGrp, 1);

    auto *rbar = new QHBoxLayout;
    right->addLayout(rbar);
    rbar->addWidget(new QLabel(QStringLiteral("배달대행구분"), this));
    cbPeopleWkGrpDvryType = new kv::ImageComboBox(this);
    cbPeopleWkGrpDvryType->setObjectName(QStringLiteral("cbPeopleWkGrpDvryType"));
    // The "all" entry comes first, so index 0 below starts the tab with an unfiltered rule list.
    cbPeopleWkGrpDvryType->addImageItem(kStatusAll, QStringLiteral("전체"));
    for (const auto &kind : deliveryKinds())
        cbPeopleWkGrpDvryType->addImageItem(kind.first, kind.second);
    cbPeopleWkGrpDvryType->setCurrentIndex(0);
    rbar->addWidget(cbPeopleWkGrpDvryType);
    btnPeopleWkGrpRuleSearch = button(this, "btnPeopleWkGrpRuleSearch", QStringLiteral("검색"));
    btnWkGrpRuleAdd = button(this, "btnWkGrpRuleAdd", QStringLiteral("세부설정 등록"));
    btnWkGrpRuleMod = button(this, "btnWkGrpRuleMod", QStringLiteral("세부설정 수정"));
    for (QPushButton *b : {btnPeopleWkGrpRuleSearch, btnWkGrpRuleAdd, btnWkGrpRuleMod})
        rbar->addWidget(b);
    rbar->addStretch();
    lbRangeBand = new QLabel(QStringLiteral("완료건수"), this);
    lbRangeBand->setObjectName(QStringLiteral("lbRangeBand"));
    right->addWidget(lbRangeBand);
    m_rules = newRuleModel(this);
    // The proxy drops rows but not columns, so a column number means the same in m_rules and in
    // the view, while a row number must go through focusedRow.
    m_rulesFilter = new QSortFilterProxyModel(this);
    m_rulesFilter->setSourceModel(m_rules);
    m_rulesFilter->setFilterKeyColumn(kRuleKindColumn);
    cxGridPeopleWkGrpRule = grid(this, "cxGridPeopleWkGrpRule", m_rulesFilter);
    for (int c = 0; c < m_rules->columnCount(); ++c)
        cxGridPeopleWkGrpRule->setColumnHidden(c, !m_rules->columns().at(c).shown);
    right->addWidget(cxGridPeopleWkGrpRule, 1);

    // Neither the buttons nor the grid signals pass on a row; the handlers take no argument and
    // read the grid's current row themselves, which lets a button and a double click share one
    // handler.
    connect(cbPeopleWkGrpBR, &QComboBox::currentIndexChanged, this, &WkGrpTab::branchChanged);
    connect(btnPeopleWkGrpSearch, &QPushButton::clicked, this, &WkGrpTab::btnPeopleWkGrpSearchClick);
    // Goes through proc_Select_WkGrp rather than straight to the rule search, so the group is
    // taken afresh from the focused row.
    connect(btnPeopleWkGrpRuleSearch, &QPushButton::clicked, this, &WkGrpTab::proc_Select_WkGrp);
    // The activated signal comes from a user's choice only, so setting the index in code does not
    // run the filter.
    connect(cbPeopleWkGrpDvryType, &QComboBox::activated, this, &WkGrpTab::proc_Filter_WkGrpRule);
    connect(cxGridPeopleWkGrp, &QTableView::clicked, this, &WkGrpTab::proc_Select_WkGrp);
    connect(cxGridPeopleWkGrp, &QTableView::doubleClicked, this, &WkGrpTab::modifyGroup);
    connect(cxGridPeopleWkGrpRule, &QTableView::doubleClicked, this, &WkGrpTab::modifyRule);
    connect(btnWkGrpAdd, &QPushButton::clicked, this, &WkGrpTab::addGroup);
    connect(btnWkGrpMod, &QPushButton::clicked, this, &WkGrpTab::modifyGroup);
    connect(btnWkGrpRuleAdd, &QPushButton::clicked, this, &WkGrpTab::addRule);
    connect(btnWkGrpRuleMod, &QPushButton::clicked, this, &WkGrpTab::modifyRule);
}

// The editors are created without a parent, so Qt does not free them with the tab. Their saved
// hooks capture this tab, so they must not outlive it. An editor that was never opened is null,
// and deleting null does nothing.
WkGrpTab::~WkGrpTab()
{
    delete m_groupEditor;
    delete m_ruleEditor;
}

void WkGrpTab::initBranches()
{
    {
        // Filling the combo can change its current index, which would start a load through
        // branchChanged. The block ends with this scope, and the explicit call after it loads
        // once.
        const QSignalBlocker quiet(cbPeopleWkGrpBR);
        proc_FillMyBranchCombo(cbPeopleWkGrpBR, QString(), false);
    }
    branchChanged();
}

// Resets the whole selection before taking the new branch, so no group of the former branch can
// reach an editor.
void WkGrpTab::branchChanged()
{
    FPPL_WKGRP_SELECT_ST_CODE.clear();
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE.clear();
    FPPL_WKGRP_SELECT_BR_CODE = cbPeopleWkGrpBR->value();
    FPPL_WKGRP_SELECT_ST_CODE = branchMasterStore(FPPL_WKGRP_SELECT_BR_CODE);
    // With the combo's tag at 1 the branch and store codes are still updated, but the groups are
    // not loaded.
    if (cbPeopleWkGrpBR->tag() == 1)
        return;
    btnPeopleWkGrpSearchClick();
}

// Reloads the groups and then their rules; it is also the group editor's saved hook, so a saved
// group shows up at once.
void WkGrpTab::btnPeopleWkGrpSearchClick()
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    const auto groups = loadGroups(*s, FPPL_WKGRP_SELECT_ST_CODE);
    // A failed load returns before anything is cleared, so the former groups and the selection
    // stay as they were.
    if (!groups)
        return;
    btnPeopleWkGrpSearch->setEnabled(false);
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE.clear();
    fillGroups(*m_groups, *groups);
    // Setting the current index in code does not emit clicked, so proc_Select_WkGrp is called
    // explicitly below. It also runs for an empty list, where it clears the rules and leaves the
    // group number empty, and addRule then refuses.
    if (m_groups->rowCount() > 0)
        cxGridPeopleWkGrp->setCurrentIndex(m_groups->index(0, 0));
    proc_Select_WkGrp();
    btnPeopleWkGrpSearch->setEnabled(true);
}

// Gives the current row as a row of the underlying model, or -1 when nothing is focused.
int WkGrpTab::focusedRow(QTableView *view) const
{
    const QModelIndex i = view->currentIndex();
    if (!i.isValid())
        return -1;
    // The rule grid shows the filtered proxy. If the filter hides source rows 0 and 1, the first
    // visible row is 0 in the view but 2 in m_rules, and m_rules->cell needs the 2.
    if (view == cxGridPeopleWkGrpRule)
        return m_rulesFilter->mapToSource(i).row();
    return i.row();
}

// Clears the number and the rules first, so that with no focused row the rules of another group do
// not stay on show.
void WkGrpTab::proc_Select_WkGrp()
{
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    m_rules->clearRows();
    const int row = focusedRow(cxGridPeopleWkGrp);
    if (row >= 0) {
        FPPL_WKGRP_SELECT_WK_GRP_NO = m_groups->cell(row, kGroupNoColumn).toString();
        FPPL_WKGRP_SELECT_WK_GRP_TYPE = m_groups->cell(row, kGroupTypeColumn).toString();
    }
    if (!FPPL_WKGRP_SELECT_WK_GRP_NO.isEmpty())
        btnPeopleWkGrpRuleSearchClick();
}

// Loads the rules of the stored group number without looking at the grid again, so the rule
// editor's saved hook refreshes the group already selected.
void WkGrpTab::btnPeopleWkGrpRuleSearchClick()
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return;
    const auto rules = loadRules(*s, FPPL_WKGRP_SELECT_WK_GRP_NO);
    btnPeopleWkGrpRuleSearch->setEnabled(false);
    // The group's type goes into fillRules, and the text it returns becomes the caption above the
    // grid. When the load fails, both rows and caption are left alone.
    if (rules)
        lbRangeBand->setText(fillRules(*m_rules, *rules, FPPL_WKGRP_SELECT_WK_GRP_TYPE));
    proc_Filter_WkGrpRule();
    btnPeopleWkGrpRuleSearch->setEnabled(true);
}

// Works on the rows already loaded and sends no request.
void WkGrpTab::proc_Filter_WkGrpRule()
{
    const QString kind = cbPeopleWkGrpDvryType->value();
    // An empty pattern matches every row, which removes the filter.
    if (kind.isEmpty() || kind == kStatusAll)
        m_rulesFilter->setFilterRegularExpression(QRegularExpression());
    else
        m_rulesFilter->setFilterRegularExpression(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(kind) + QLatin1Char('$')));
}

// Gate shared by the four editor openers. The context is the value the editor cannot work without:
// the store code for groups, the group number for rules. The missing text is shown when it is
// empty, and that check comes before the one on the user's grade.
bool WkGrpTab::editorsAllowed(const QString &context, const QString &missing)
{
    PeopleServices *s = kv::people::peopleServicesOrReport();
    if (!s)
        return false;
    if (context.isEmpty()) {
        s->showMsg(missing, QStringLiteral("I"));
        return false;
    }
    if (!func_HasAuthGrade(2)) {
        s->showMsg(QStringLiteral("권한이 없는 사용자입니다."), QStringLiteral("I"));
        return false;
    }
    return true;
}

void WkGrpTab::addGroup()
{
    if (!editorsAllowed(FPPL_WKGRP_SELECT_ST_CODE, QStringLiteral("선택된 가맹점이 없습니다.")))
        return;
    if (!m_groupEditor) {
        m_groupEditor = new TFRM_PPL_WKGRP;
        m_groupEditor->saved = [this] { btnPeopleWkGrpSearchClick(); };
    }
    m_groupEditor->FPPL_WKGRP_ST_CODE = FPPL_WKGRP_SELECT_ST_CODE;
    // The empty number is what tells a new group from an existing one, which modifyGroup passes
    // with its number.
    m_groupEditor->FPPL_WKGRP_WK_GRP_NO.clear();
    m_groupEditor->proc_init();
    // A new group may choose its type but not its status; modifyGroup sets the two the other way
    // round.
    m_groupEditor->cbWkGrpType->setEnabled(true);
    m_groupEditor->cbWkGrpStatus->setEnabled(false);
    m_groupEditor->show();
    m_groupEditor->raise();
}

void WkGrpTab::modifyGroup()
{
    if (!editorsAllowed(FPPL_WKGRP_SELECT_ST_CODE, QStringLiteral("선택된 가맹점이 없습니다.")))
        return;
    const int row = focusedRow(cxGridPeopleWkGrp);
    if (row < 0)
        return;
    // Arrow keys move the focused row without a clicked signal, so the stored number and type can
    // lag behind it and are read again here.
    FPPL_WKGRP_SELECT_WK_GRP_NO = m_groups->cell(row, kGroupNoColumn).toString();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE = m_groups->cell(row, kGroupTypeColumn).toString();
    // The group is read from the server instead of the grid, so the editor starts from its current
    // name, status and type.
    const auto record =
        loadGroupRecord(*kv::people::peopleServicesOrReport(), FPPL_WKGRP_SELECT_ST_CODE, FPPL_WKGRP_SELECT_WK_GRP_NO);
    if (!record) {
        kv::people::peopleServicesOrReport()->showMsg(kRuleLoadFailed, QStringLiteral("I"));
        return;
    }
    if (!m_groupEditor) {
        m_groupEditor = new TFRM_PPL_WKGRP;
        m_groupEditor->saved = [this] { btnPeopleWkGrpSearchClick(); };
    }
    m_groupEditor->FPPL_WKGRP_ST_CODE = FPPL_WKGRP_SELECT_ST_CODE;
    m_groupEditor->FPPL_WKGRP_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    m_groupEditor->showGroup(record->name, record->status, record->type);
    m_groupEditor->cbWkGrpType->setEnabled(false);
    m_groupEditor->cbWkGrpStatus->setEnabled(true);
    m_groupEditor->show();
    m_groupEditor->raise();
}

// Needs a selected group, whose number and type are handed to the editor; the empty rule number
// marks the rule as new.
void WkGrpTab::addRule()
{
    if (!editorsAllowed(FPPL_WKGRP_SELECT_WK_GRP_NO, QStringLiteral("선택된 차감그룹이 없습니다.")))
        return;
    if (!m_ruleEditor) {
        m_ruleEditor = new TFRM_PPL_WKGRP_RULE;
        m_ruleEditor->saved = [this] { btnPeopleWkGrpRuleSearchClick(); };
    }
    m_ruleEditor->FPPL_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    m_ruleEditor->FPPL_WK_GRP_RULE_NO.clear();
    m_ruleEditor->FPPL_WK_GRP_TYPE = FPPL_WKGRP_SELECT_WK_GRP_TYPE;
    m_ruleEditor->proc_init();
    m_ruleEditor->proc_SetChangeTitle();
    m_ruleEditor->cbDvryType->setEnabled(true);
    m_ruleEditor->cbDataStatus->setEnabled(false);
    m_ruleEditor->show();
    m_ruleEditor->raise();
}

void WkGrpTab::modifyRule()
{
    if (!editorsAllowed(FPPL_WKGRP_SELECT_WK_GRP_NO, QStringLiteral("선택된 차감그룹이 없습니다.")))
        return;
    const int row = focusedRow(cxGridPeopleWkGrpRule);
    if (row < 0)
        return;
    // A rule that cannot be read is told and the editor stays shut, so a save never writes zeros over it.
    const auto rule = loadRuleRecord(*kv::people::peopleServicesOrReport(), FPPL_WKGRP_SELECT_WK_GRP_NO,
                                     m_rules->cell(row, kRuleNoColumn).toString());
    if (!rule)
        return;
    if (!m_ruleEditor) {
        m_ruleEditor = new TFRM_PPL_WKGRP_RULE;
        m_ruleEditor->saved = [this] { btnPeopleWkGrpRuleSearchClick(); };
    }
    // Runs before the rule's values are written, so nothing it resets can overwrite them.
    m_ruleEditor->proc_init();
    m_ruleEditor->FPPL_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    m_ruleEditor->FPPL_WK_GRP_RULE_NO = rule->no;
    m_ruleEditor->FPPL_WK_GRP_TYPE = FPPL_WKGRP_SELECT_WK_GRP_TYPE;
    // The rule carries both count and fee bounds; the group's type goes in with them, and a single
    // from and to come back for the two boxes.
    const RuleRange range =
        ruleRange(FPPL_WKGRP_SELECT_WK_GRP_TYPE, rule->countFrom, rule->countTo, rule->feeFrom, rule->feeTo);
    // The list may give a number grouped or with decimals ("1,000", "1000.00"): the box shows the number it
    // is, so that a save does not write 0 over the rule; only a text that is no number shows 0.
    const auto number = [](QString t) {
        // For example, "1,234.5" becomes "1234.5", is not whole, and is rounded as a decimal to
        // "1235".
        t = t.trimmed().remove(QLatin1Char(','));
        if (const auto whole = wholeOf(t))
            return QString::number(*whole);
        const auto d = decimalOf(t);
        // The 1e15 limit keeps llround well inside the range of a 64-bit integer, beyond which its
        // result is not defined.
        return QString::number(d && std::fabs(*d) < 1e15 ? std::llround(*d) : 0);
    };
    m_ruleEditor->showKinds(rule->kind, rule->chargeKind);
    m_ruleEditor->cbDvryType->setEnabled(false);
    m_ruleEditor->cbDataStatus->setEnabled(true);
    m_ruleEditor->edtCntPayS->setText(number(range.from));
    m_ruleEditor->edtCntPayE->setText(number(range.to));
    m_ruleEditor->edtCharge->setText(number(rule->charge));
    m_ruleEditor->proc_SetChangeTitle();
    m_ruleEditor->show();
    m_ruleEditor->raise();
}

} // namespace kv::people
