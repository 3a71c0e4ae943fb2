// The address groups page.

#include "stores/groups/grouppage.h"

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "stores/groups/addrcolumns.h"
#include "stores/groups/addrgroups.h"
#include "stores/groups/frm_grp_msg.h"
#include "stores/places/wordaddr.h"
#include "stores/storegrid.h"
#include "stores/storeservices.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

QPushButton *button(const char *caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Builds the controls first and connects them last, so filling cxComboBox1 here does not run its
// handler. The groups themselves are read later, by storeChosen or the search button.
GroupPage::GroupPage(StoreCalls &calls, QWidget *parent)
    : QWidget(parent), m_calls(calls),
      m_groups(new kv::TextRowModel({{QStringLiteral("GRP_GRP_GRPNM"), QStringLiteral("그룹명"), true, false, false},
                                     {QStringLiteral("GRP_GRP_GRPNO"), QString(), false, true, false},
                                     {QStringLiteral("GRP_GRP_GRPSTATUS"), QString(), false, true, false}},
                                    this)),
      m_entries(new kv::TextRowModel(addressColumns(), this)), m_all(new kv::TextRowModel(addressColumns(), this))
{
    setObjectName(QStringLiteral("cxTabSheet7"));
    bar = new StoreBar({"cbAreaGrpBR", "edtAreaGrpStSearch", "btnAreaGrpStSearch", "CCB_ADDR_GRP_ST"}, this);
    btnAreaGrpSearch = button("조회", "btnAreaGrpSearch", bar);
    CLB_GRP_SELECT_GRPNM = new QLabel(bar);
    CLB_GRP_SELECT_GRPNM->setObjectName(QStringLiteral("CLB_GRP_SELECT_GRPNM"));
    CLB_GRP_SELECT_GRPNM->setMinimumWidth(100);
    cxButton20 = button("추가", "cxButton20", bar);
    cxButton21 = button("수정", "cxButton21", bar);
    btnGrpDeleteOrCancel = button("삭제", "btnGrpDeleteOrCancel", bar);
    btnAreaGrpInfoSave = button("저장", "btnAreaGrpInfoSave", bar);
    bar->row->addWidget(btnAreaGrpSearch);
    bar->row->addWidget(new QLabel(QStringLiteral("선택그룹"), bar));
    bar->row->addWidget(CLB_GRP_SELECT_GRPNM);
    for (QPushButton *b : {cxButton20, cxButton21, btnGrpDeleteOrCancel, btnAreaGrpInfoSave})
        bar->row->addWidget(b);
    bar->row->addStretch();

    // The look comes from the model, not from the status cell. That works because refreshGroups
    // adds one grid row per group in model order; the range test covers moments when the two
    // differ in length.
    m_groups->setRowLook([this](int row) {
        RowLook look;
        if (row >= 0 && row < m_model.count() && m_model.at(row).isDeleted()) {
            look.foreground = QColor(Qt::red);
            look.strikeOut = true;
        }
        return look;
    });
    cxGridProductGrpGrp = makeGrid("cxGridProductGrpGrp", m_groups, this);
    CTV_GRP_ADDR_DATA = makeGrid("CTV_GRP_ADDR_DATA", m_entries, this);
    cxGridADDRGrpAll = makeGrid("cxGridADDRGrpAll", m_all, this);
    showTwoLineAddresses(CTV_GRP_ADDR_DATA, A_TEXT);
    showTwoLineAddresses(cxGridADDRGrpAll, A_TEXT);
    CCK_GRP_GRP_ADDR = new QCheckBox(this);
    CCK_GRP_GRP_ADDR->setObjectName(QStringLiteral("CCK_GRP_GRP_ADDR"));
    CCK_GRP_ALL_ADDR = new QCheckBox(this);
    CCK_GRP_ALL_ADDR->setObjectName(QStringLiteral("CCK_GRP_ALL_ADDR"));
    cxButton13 = button("<<추가", "cxButton13", this);
    cxButton14 = button("삭제", "cxButton14", this);
    CCB_ADDR1 = new QComboBox(this);
    CCB_ADDR1->setObjectName(QStringLiteral("CCB_ADDR1"));
    CCB_ADDR2 = new QComboBox(this);
    CCB_ADDR2->setObjectName(QStringLiteral("CCB_ADDR2"));
    cxComboBox1 = new QComboBox(this);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->addItems({QStringLiteral("법정동"), QStringLiteral("행정동")});
    CCB_ADDR3 = new kv::CheckComboBox(this);
    CCB_ADDR3->setObjectName(QStringLiteral("CCB_ADDR3"));
    CCB_ADDR_GRP_NAME = new QComboBox(this);
    CCB_ADDR_GRP_NAME->setObjectName(QStringLiteral("CCB_ADDR_GRP_NAME"));
    CTE_ADDR_WORD_S2 = new QLineEdit(this);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    CTE_ADDR_WORD_S2->setPlaceholderText(kSearchHint);
    btnGrpAllSearch = button("찾기", "btnGrpAllSearch", this);

    auto *groupsBox = new QHBoxLayout;
    groupsBox->addWidget(cxGridProductGrpGrp, 1);
    groupsBox->addLayout(moveButtonColumn(this, "btnGrpMove", [this](int tag) { moveGroup(tag); }));
    auto *entriesTop = new QHBoxLayout;
    entriesTop->addWidget(CCK_GRP_GRP_ADDR);
    entriesTop->addWidget(new QLabel(QStringLiteral("그룹주소"), this));
    entriesTop->addStretch();
    entriesTop->addWidget(cxButton14);
    auto *entriesBox = new QVBoxLayout;
    entriesBox->addLayout(entriesTop);
    auto *entriesRow = new QHBoxLayout;
    entriesRow->addWidget(CTV_GRP_ADDR_DATA, 1);
    auto *entryMoves = moveButtonColumn(this, "btnAddrMove", [this](int tag) { moveEntry(tag); });
    entryMoves->insertWidget(0, cxButton13);
    entriesRow->addLayout(entryMoves);
    entriesBox->addLayout(entriesRow);
    auto *filters = new QGridLayout;
    filters->addWidget(CCB_ADDR1, 0, 0);
    filters->addWidget(CCB_ADDR2, 0, 1);
    filters->addWidget(cxComboBox1, 0, 2);
    filters->addWidget(CCB_ADDR3, 1, 0);
    filters->addWidget(CCB_ADDR_GRP_NAME, 1, 1);
    filters->addWidget(CTE_ADDR_WORD_S2, 1, 2);
    filters->addWidget(btnGrpAllSearch, 1, 3);
    auto *allBox = new QVBoxLayout;
    allBox->addLayout(filters);
    auto *allTop = new QHBoxLayout;
    allTop->addWidget(CCK_GRP_ALL_ADDR);
    allTop->addWidget(new QLabel(QStringLiteral("전체주소"), this));
    allTop->addStretch();
    allBox->addLayout(allTop);
    allBox->addWidget(cxGridADDRGrpAll, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(groupsBox, 2);
    body->addLayout(entriesBox, 3);
    body->addLayout(allBox, 3);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(bar);
    page->addLayout(body, 1);

    connect(bar, &StoreBar::branchChanged, this, &GroupPage::branchChanged);
    connect(bar, &StoreBar::storeChanged, this, &GroupPage::storeChosen);
    connect(bar, &StoreBar::searchRequested, this, &GroupPage::searchStores);
    connect(btnAreaGrpSearch, &QPushButton::clicked, this, &GroupPage::btnAreaGrpSearchClick);
    connect(cxButton20, &QPushButton::clicked, this, &GroupPage::btnGroupAddClick);
    connect(cxButton21, &QPushButton::clicked, this, &GroupPage::btnGroupModClick);
    connect(cxGridProductGrpGrp, &QTableView::doubleClicked, this, &GroupPage::btnGroupModClick);
    connect(btnGrpDeleteOrCancel, &QPushButton::clicked, this, &GroupPage::btnGrpDeleteOrCancelClick);
    connect(btnAreaGrpInfoSave, &QPushButton::clicked, this, &GroupPage::btnAreaGrpInfoSaveClick);
    connect(cxButton13, &QPushButton::clicked, this, &GroupPage::addCheckedEntries);
    connect(cxButton14, &QPushButton::clicked, this, &GroupPage::removeCheckedEntries);
    connect(btnGrpAllSearch, &QPushButton::clicked, this, &GroupPage::proc_Search_AllAddr);
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, &GroupPage::proc_Search_AllAddr);
    // Moving to another row is what switches the entries list to another group. An invalid index
    // becomes -1, which proc_Grp_Select treats as no group.
    connect(cxGridProductGrpGrp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { proc_Grp_Select(current.isValid() ? current.row() : -1); });
    bindCheckColumn(CTV_GRP_ADDR_DATA, m_entries, A_CHECK, CCK_GRP_GRP_ADDR);
    bindCheckColumn(cxGridADDRGrpAll, m_all, A_CHECK, CCK_GRP_ALL_ADDR);
    // The pickers hang together: a new province refills the districts, and a new district refills
    // the pickers below it. While m_presetting is set, the code changing them does the refilling
    // itself.
    connect(CCB_ADDR1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_presetting)
            proc_FillAddrCombo(1, CCB_ADDR1->currentText(), CCB_ADDR2);
    });
    connect(CCB_ADDR2, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_presetting)
            fillDistrictPickers();
    });
    connect(cxComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_presetting)
            proc_FillAddrCheckCombo(cxComboBox1->currentIndex() == 0 ? 2 : 3,
                                    CCB_ADDR1->currentText() + QLatin1Char('|') + CCB_ADDR2->currentText(), CCB_ADDR3);
    });
}

// Fills the pickers without loading groups. While m_starting is set, branchChanged asks no
// question and storeChosen returns at once.
void GroupPage::start()
{
    m_starting = true;
    bar->fillBranches();
    m_starting = false;
    // Both address pickers are filled with their handlers held off, so the pickers that depend on
    // them are filled once, by the call at the end, from the final province and district.
    m_presetting = true;
    proc_FillAddrCombo(0, QString(), CCB_ADDR1);
    proc_FillAddrCombo(1, CCB_ADDR1->currentText(), CCB_ADDR2);
    m_presetting = false;
    fillDistrictPickers();
}

void GroupPage::fillDistrictPickers()
{
    // The fill functions take province and district as one text, "province|district". Kind 2 goes
    // with the first entry of cxComboBox1 and kind 3 with the second, the same split the search
    // makes between ADDR_3 and ADDR_8.
    const QString key = CCB_ADDR1->currentText() + QLatin1Char('|') + CCB_ADDR2->currentText();
    proc_FillAddrCheckCombo(cxComboBox1->currentIndex() == 0 ? 2 : 3, key, CCB_ADDR3);
    proc_FillAddrCombo(4, key, CCB_ADDR_GRP_NAME);
}

// Copies the order on screen into the focused group. It does nothing unless entriesReordered is
// set, so a group that was only looked at gets no order list and does not count as changed.
void GroupPage::keepEntryOrder()
{
    if (m_focused < 0 || m_focused >= m_model.count() || !m_model.entriesReordered)
        return;
    QStringList keys;
    for (int r = 0; r < m_entries->rowCount(); ++r)
        keys << entryKey(m_entries, r);
    m_model.setOrder(m_focused, keys);
}

// True means the caller may replace what is shown. Nothing is discarded here: the edits stay in
// the model until the caller loads groups again.
bool GroupPage::func_CheckGrpChange()
{
    keepEntryOrder();
    return confirmGroupLeave(m_calls, m_model.hasPending(), FRM_GRP_MSG && FRM_GRP_MSG->isVisible());
}

void GroupPage::branchChanged()
{
    if (!m_starting && !func_CheckGrpChange())
        return;
    FSAREAGRP_SELECT_BR_CODE = bar->branchCode();
    bar->store->clear();
    // At start there are no edits to ask about. Tag 1 makes storeChosen ignore the changes the
    // filling causes, and the resulting store is noted as the one to return to if a later change
    // is refused.
    if (m_starting) {
        bar->store->setTag(1);
        proc_FillStoreCombo(bar->store, FSAREAGRP_SELECT_BR_CODE, QString());
        bar->store->setTag(0);
        m_previousStore = bar->storeCode();
        return;
    }
    bar->refillStores(FSAREAGRP_SELECT_BR_CODE, QString());
}

void GroupPage::searchStores()
{
    // Refilling the picker can change the store, so the question comes before the list is touched.
    if (!func_CheckGrpChange())
        return;
    bar->refillStores(FSAREAGRP_SELECT_BR_CODE, bar->searchText());
}

// Switches the page to the picked store: asks about unsaved edits, has the store's places read,
// presets the address filters and loads its groups. btnAreaGrpInfoSaveClick also calls it, to show
// the groups again after a save.
void GroupPage::storeChosen()
{
    if (bar->store->tag() == 1 || m_starting)
        return;
    if (!func_CheckGrpChange()) {
        // The lists still show the previous store: so does the picker.
        bar->setStoreQuietly(m_previousStore);
        return;
    }
    const QString st = bar->storeCode();
    // Stays true when no services are installed or no store is picked, so the message at the end
    // appears only after a read that was tried and failed.
    bool read = true;
    if (!st.isEmpty()) {
        if (StoreScreenServices *s = installedStoreScreenServices())
            read = s->loadStorePlaces(st, true);
        FSAREAGRP_SELECT_ST_CODE = st;
    }
    m_previousStore = st;
    // The position in gsl_StNo is used as an index into ST_LIST, hence the test against the length
    // of both. A store not found leaves the filters as they are.
    const int idx = gsl_StNo.indexOf(st);
    if (idx >= 0 && idx < ST_LIST.size())
        presetFilters(ST_LIST.at(idx).ADDR1.str(), ST_LIST.at(idx).ADDR2.str());
    reloadGroups();
    // Without a store row proc_Load_Grp has already told the user that no store is chosen, so a
    // second message is left out.
    if (!read && m_storeRow >= 0)
        m_calls.showMsg(kGroupsNotRead, QStringLiteral("E"));
}

void GroupPage::reloadGroups()
{
    // With entriesReordered off, keepEntryOrder does nothing, so a selection change during the
    // reload cannot copy the emptied entries list into a group.
    m_model.groupsReordered = false;
    m_model.entriesReordered = false;
    m_entries->clearRows();
    proc_Load_Grp();
    m_focused = -1;
    CLB_GRP_SELECT_GRPNM->clear();
    CCK_GRP_ALL_ADDR->setChecked(false);
    CCK_GRP_GRP_ADDR->setChecked(false);
}

void GroupPage::btnAreaGrpSearchClick()
{
    if (!func_CheckGrpChange())
        return;
    bool read = true;
    if (StoreScreenServices *s = installedStoreScreenServices())
        read = s->loadStorePlaces(bar->storeCode(), false);
    // The groups are shown again even after a failed read, from what ST_LIST holds; the message
    // follows. Unlike storeChosen, this leaves the address filters as the user set them.
    reloadGroups();
    if (!read && m_storeRow >= 0)
        m_calls.showMsg(kGroupsNotRead, QStringLiteral("E"));
}

// Points the address filters at the given province and district. The handlers are held off, so
// each list has to be filled here before a value is looked up in it: the districts of the new
// province first, then the district.
void GroupPage::presetFilters(const QString &province, const QString &district)
{
    m_presetting = true;
    cxComboBox1->setCurrentIndex(0);
    const int p = CCB_ADDR1->findText(province);
    if (p >= 0) {
        CCB_ADDR1->setCurrentIndex(p);
        proc_FillAddrCombo(1, CCB_ADDR1->currentText(), CCB_ADDR2);
        const int d = CCB_ADDR2->findText(district);
        if (d >= 0)
            CCB_ADDR2->setCurrentIndex(d);
        // Kind 2 is fixed here because cxComboBox1 was just set to its first entry.
        proc_FillAddrCheckCombo(2, CCB_ADDR1->currentText() + QLatin1Char('|') + CCB_ADDR2->currentText(), CCB_ADDR3);
    }
    m_presetting = false;
}

// Finds the store in ST_LIST by its code and hands its groups to the model. m_storeRow stays -1
// when there is none; showEntries and the callers' failure messages depend on that.
void GroupPage::proc_Load_Grp()
{
    const QString st = bar->storeCode();
    m_storeRow = -1;
    for (qsizetype i = 0; i < ST_LIST.size(); ++i)
        if (ST_LIST.at(i).ST_CODE.str() == st) {
            m_storeRow = int(i);
            break;
        }
    if (m_storeRow < 0) {
        // The groups of the store shown before go: edited and saved now, they would go under this code.
        m_model.clear();
        m_focused = -1;
        refreshGroups();
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    m_model.load(storeAddressGroups(ST_LIST.at(m_storeRow)));
    // Cleared before refreshGroups, which would otherwise focus the row number left from the
    // previous list.
    m_focused = -1;
    refreshGroups();
}

// Rebuilds the grid from the model and puts the focus back on m_focused. It does not refresh the
// entries; a caller that needs that calls proc_Grp_Select afterwards, as moveGroup does.
void GroupPage::refreshGroups()
{
    const int keep = m_focused;
    // Held until the method ends, so neither clearing the rows nor focusRow runs proc_Grp_Select.
    // That would change m_focused and switch entriesReordered off in the middle of the rebuild.
    QSignalBlocker block(cxGridProductGrpGrp->selectionModel());
    m_groups->beginBulk();
    m_groups->clearRows();
    for (const EditGroup &g : m_model.groups())
        m_groups->appendRow({g.name, g.number, g.status});
    m_groups->endBulk();
    if (keep >= 0 && keep < m_model.count())
        focusRow(cxGridProductGrpGrp, keep);
}

// Works for both address grids because they share addressColumns. The key has to match the form of
// the model's keys, or addKey and removeKey would not find it.
QString GroupPage::entryKey(const kv::TextRowModel *m, int row) const
{
    return addressKey(m->cell(row, A_ADDR1).toString(), m->cell(row, A_ADDR2).toString(),
                      m->cell(row, A_NO).toString());
}

void GroupPage::proc_Grp_Select(int row)
{
    // Has to run before m_focused changes: the list still shows the group being left, and its
    // order must go into that group.
    keepEntryOrder();
    // The reorder belonged to the group left: a group the user does not reorder keeps its keys as loaded.
    m_model.entriesReordered = false;
    CCK_GRP_GRP_ADDR->setChecked(false);
    m_focused = row < m_model.count() ? row : -1;
    CLB_GRP_SELECT_GRPNM->clear();
    m_entries->clearRows();
    if (m_focused < 0)
        return;
    const EditGroup &g = m_model.at(m_focused);
    CLB_GRP_SELECT_GRPNM->setToolTip(g.number);
    CLB_GRP_SELECT_GRPNM->setText(g.name);
    // The caption is more than a label: btnGrpDeleteOrCancelClick reads it to choose between
    // deleting and restoring, so it has to follow the focused group.
    btnGrpDeleteOrCancel->setText(g.isDeleted() ? QStringLiteral("삭제취소") : QStringLiteral("삭제"));
    showEntries();
}

void GroupPage::showEntries()
{
    m_entries->beginBulk();
    m_entries->clearRows();
    if (m_focused >= 0 && m_storeRow >= 0) {
        for (const QString &key : m_model.shownKeys(m_focused)) {
            QString province, district;
            const TADDR_INFO *a = findAddress(key, &province, &district);
            // An address that cannot be found gets no row, but its key stays in the model.
            // setOrder holds its place when the visible rows are reordered.
            if (!a)
                continue;
            QString text = addressDisplayText(*a);
            // Takes province and district out of the text, which leaves the shorter part for this
            // list: "A B C 1" with province A and district B becomes "C 1".
            text.remove(province + QLatin1Char(' ') + district + QLatin1Char(' '));
            m_entries->appendRow(addressRow(*a, text, a->WORD_ADDR, province, district));
        }
    }
    m_entries->endBulk();
}

void GroupPage::moveGroup(int tag)
{
    const int row = focusedRow(cxGridProductGrpGrp);
    const int to = m_model.move(row, tag);
    if (to < 0)
        return;
    // Set before the two calls below. refreshGroups focuses this row, and proc_Grp_Select first
    // stores the entry order under it: for a group moved from row 2 to the top, that order belongs
    // to row 0 now.
    m_focused = to;
    refreshGroups();
    proc_Grp_Select(to);
}

void GroupPage::moveEntry(int tag)
{
    if (m_focused < 0 || moveFocusedRow(CTV_GRP_ADDR_DATA, m_entries, tag) < 0)
        return;
    // The row has already moved in the grid. The flag comes first because keepEntryOrder returns
    // at once without it.
    m_model.entriesReordered = true;
    keepEntryOrder();
}

// Picks the row an action works on: the given one, else the focused one, else the first group. The
// result is -1 only when the list is empty.
int GroupPage::groupTargetRow(int actionRow)
{
    if (actionRow >= 0)
        return actionRow;
    return focusedRow(cxGridProductGrpGrp) >= 0 ? focusedRow(cxGridProductGrpGrp) : (m_model.count() ? 0 : -1);
}

bool GroupPage::storeChosenOrSay()
{
    if (!FSAREAGRP_SELECT_ST_CODE.isEmpty())
        return true;
    m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
    return false;
}

// The common test before renaming or deleting. The group numbered "0" is refused with a message;
// an empty list gives -1 without one.
int GroupPage::changeableGroupRow()
{
    if (!storeChosenOrSay())
        return -1;
    const int row = groupTargetRow(-1);
    if (row >= 0 && m_model.at(row).number == QLatin1String("0")) {
        m_calls.showMsg(kGroupOtherFixed, QStringLiteral("I"));
        return -1;
    }
    return row;
}

void GroupPage::openGroupPopup(const QString &status, const QString &name, const QString &number)
{
    // The popup is made at first use and kept, so applied is connected once and one confirmation
    // runs proc_Grp_Change once. Until then the pointer is null, which func_CheckGrpChange allows
    // for.
    if (!FRM_GRP_MSG) {
        FRM_GRP_MSG = new TFRM_GRP_MSG(this);
        connect(FRM_GRP_MSG, &TFRM_GRP_MSG::applied, this, &GroupPage::proc_Grp_Change);
    }
    FRM_GRP_MSG->open(status, name, number, FSAREAGRP_SELECT_ST_CODE);
}

void GroupPage::btnGroupAddClick()
{
    // No group is added yet: that happens in proc_Grp_Change when the popup reports its entry.
    if (storeChosenOrSay())
        openGroupPopup(QStringLiteral("1"), QString(), QString());
}

void GroupPage::btnGroupModClick()
{
    const int row = changeableGroupRow();
    if (row < 0)
        return;
    const EditGroup &g = m_model.at(row);
    if (g.isDeleted()) {
        m_calls.showMsg(kGroupDeletedNoRename, QStringLiteral("I"));
        return;
    }
    // The popup gets the group's number, not its row, so the rename still finds the group if rows
    // have moved in the meantime.
    openGroupPopup(QStringLiteral("2"), g.name, g.number);
}

void GroupPage::btnGrpDeleteOrCancelClick()
{
    const int row = changeableGroupRow();
    if (row < 0)
        return;
    const bool undelete = btnGrpDeleteOrCancel->text() == QStringLiteral("삭제취소");
    // "4" is only an order to proc_Grp_Change to restore the group; the model never stores it as a
    // status.
    proc_Grp_Change(undelete ? QStringLiteral("4") : QStringLiteral("3"), m_model.at(row).number, QString());
}

// Carries out one group action: "1" adds, "2" renames, "3" deletes and "4" restores. The popup,
// the delete button and addCheckedEntries all end here, so the grid is rebuilt in one place.
void GroupPage::proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM)
{
    // refreshGroups does not run proc_Grp_Select, so the caption has to be set here; the deletion
    // branch changes it again for a group that stays in the list.
    btnGrpDeleteOrCancel->setText(QStringLiteral("삭제"));
    if (sGrpStatus == QLatin1String("1")) {
        m_model.add(sGrpNM);
    } else if (sGrpStatus == QLatin1String("2")) {
        if (m_model.rename(sGrpNo, sGrpNM))
            CLB_GRP_SELECT_GRPNM->setText(sGrpNM);
    } else if (sGrpStatus == QLatin1String("3")) {
        // Looked up before the removal, because a dropped group can no longer be found afterwards.
        const int row = m_model.indexOf(sGrpNo);
        if (m_model.remove(sGrpNo) == GroupEditModel::Removal::Dropped) {
            if (row == m_focused) {
                m_focused = -1;
                m_entries->clearRows();
                CLB_GRP_SELECT_GRPNM->clear();
            } else if (row < m_focused) {
                // The rows below a dropped group move up: with row 4 focused and row 1 dropped,
                // the same group is now row 3.
                --m_focused;
            }
        } else {
            btnGrpDeleteOrCancel->setText(QStringLiteral("삭제취소"));
        }
    } else if (sGrpStatus == QLatin1String("4")) {
        m_model.undelete(sGrpNo);
    }
    refreshGroups();
}

// Adds the ticked addresses to the focused group. With no group focused, each goes to the group
// named after its A_WORD cell, which is made when missing, so one click can fill several groups.
void GroupPage::addCheckedEntries()
{
    for (int r = 0; r < m_all->rowCount(); ++r) {
        if (m_all->cell(r, A_CHECK).toString() != QLatin1String("Y"))
            continue;
        m_all->setCell(r, A_CHECK, QStringLiteral("N"));
        const QString number = m_all->cell(r, A_NO).toString();
        bool listed = false;
        // Compares address numbers with the rows on screen. Without a focused group the loop does
        // not run, and addKey alone keeps a key from being added twice.
        for (int e = 0; e < m_entries->rowCount() && m_focused >= 0; ++e)
            listed = listed || m_entries->cell(e, A_NO).toString() == number;
        if (listed)
            continue;
        const QString key = entryKey(m_all, r);
        int target = m_focused;
        if (target < 0) {
            QString name = m_all->cell(r, A_WORD).toString();
            if (name.isEmpty())
                name = kGroupOther;
            target = m_model.indexOfName(name);
            if (target < 0) {
                proc_Grp_Change(QStringLiteral("1"), QString(), name);
                // A new group is appended, so it is the last row. m_focused stays -1, and the next
                // ticked address is again sorted by its own name.
                target = int(m_model.count() - 1);
            }
            m_model.addKey(target, key);
            continue;
        }
        // The row is added only when the model took the key, so list and model stay in step. The
        // cells can be copied one by one because both grids have the same columns.
        if (m_model.addKey(target, key)) {
            QList<QVariant> cells;
            for (int c = 0; c < m_all->columnCount(); ++c)
                cells << m_all->cell(r, c);
            cells[A_CHECK] = QStringLiteral("N");
            m_entries->appendRow(cells);
        }
    }
    CCK_GRP_ALL_ADDR->setChecked(false);
}

void GroupPage::removeCheckedEntries()
{
    if (m_focused < 0)
        return;
    // Runs from the bottom up, so removing a row does not shift those still to be checked. The key
    // is read before its row goes.
    for (int r = m_entries->rowCount() - 1; r >= 0; --r) {
        if (m_entries->cell(r, A_CHECK).toString() != QLatin1String("Y"))
            continue;
        m_model.removeKey(m_focused, entryKey(m_entries, r));
        m_entries->removeRowAt(r);
    }
    CCK_GRP_GRP_ADDR->setChecked(false);
}

// Lists the addresses of the chosen province and district that pass every filter set: search text,
// ticked districts and keyword. An empty filter lets everything through.
void GroupPage::proc_Search_AllAddr()
{
    const QString text = searchText(CTE_ADDR_WORD_S2->text());
    if (ADDR_LIST.isEmpty())
        return;
    // The first province stands in when the picker's text matches none. A district without a match
    // ends the search with the old results still shown.
    const TADDR_1 *province = &ADDR_LIST.first();
    for (const TADDR_1 &p : std::as_const(ADDR_LIST))
        if (p.ADDR1 == CCB_ADDR1->currentText()) {
            province = &p;
            break;
        }
    const TADDR_2 *district = nullptr;
    for (const TADDR_2 &d : province->ADDR2)
        if (d.ADDR2 == CCB_ADDR2->currentText())
            district = &d;
    if (!district)
        return;
    QStringList dongs;
    for (const int row : CCB_ADDR3->checkedRows())
        if (const QString d = CCB_ADDR3->itemDescription(row).trimmed(); !d.isEmpty())
            dongs << d;
    // Position 0, like no selection at all, means no keyword filter.
    const QString keyword = CCB_ADDR_GRP_NAME->currentIndex() > 0 ? CCB_ADDR_GRP_NAME->currentText() : QString();
    const bool legal = cxComboBox1->currentIndex() == 0;
    m_all->beginBulk();
    m_all->clearRows();
    for (const TADDR_INFO &a : district->ADDR_INFO) {
        // The commas keep the end of one field and the start of the next from matching together:
        // "ab" is not found in "a,b".
        const QString search =
            QStringList{a.KEYWORD_TEXT, province->ADDR1, district->ADDR2, a.ADDR_3, a.ADDR_4, a.ADDR_6, a.ADDR_10}.join(
                QLatin1Char(','));
        if (!text.isEmpty() && !search.contains(text))
            continue;
        if (!dongs.isEmpty() && !dongs.contains(legal ? a.ADDR_3 : a.ADDR_8))
            continue;
        if (!keyword.isEmpty() && a.KEYWORD_TEXT != keyword)
            continue;
        m_all->appendRow(addressRow(a, addressDisplayText(a), a.KEYWORD_TEXT, province->ADDR1, district->ADDR2));
    }
    m_all->endBulk();
}

void GroupPage::btnAreaGrpInfoSaveClick()
{
    if (bar->storeCode().isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    StoreScreenServices *services = installedStoreScreenServices();
    // With services installed, the save goes on only if intakeClosed returns true; without them
    // there is no such test.
    if (services && !services->intakeClosed())
        return;
    btnAreaGrpInfoSave->setEnabled(false);
    // Puts the order on screen into the model before the groups are sent.
    keepEntryOrder();
    bool unknown = false;
    saveAddressGroups(m_calls, m_model, bar->storeCode(), USER_INFO.ID, &unknown);
    if (unknown)
        m_model.clear(); // what the server holds is read again below, without the question of changes
    emit groupsSaved();
    // If edits are still pending after the save, storeChosen asks about them first, and declining
    // keeps them on screen instead of reading the groups again.
    storeChosen(); // the groups read again: a group a lost reply may have made shows as saved
    btnAreaGrpInfoSave->setEnabled(true);
    // Told last, when the reload has been done and the button works again.
    if (unknown)
        tellUnknown(m_calls);
}

} // namespace kv::stores
