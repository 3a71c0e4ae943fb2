#pragma once
// The "그룹관리" page: one store's address groups edited on screen (the edit model), the entries of the
// focused group, the address tree's entries to add from, and "저장" that writes everything.

#include "stores/groups/groupedit.h"
#include "stores/storebar.h"
#include "stores/storecalls.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TFRM_GRP_MSG;

namespace kv {
class CheckComboBox;
class TextRowModel;
} // namespace kv

namespace kv::stores {

class GroupPage : public QWidget
{
    Q_OBJECT
public:
    GroupPage(StoreCalls &calls, QWidget *parent = nullptr);

    StoreBar *bar;
    QPushButton *btnAreaGrpSearch, *cxButton20, *cxButton21, *btnGrpDeleteOrCancel, *btnAreaGrpInfoSave;
    QLabel *CLB_GRP_SELECT_GRPNM;
    QTableView *cxGridProductGrpGrp, *CTV_GRP_ADDR_DATA, *cxGridADDRGrpAll;
    QCheckBox *CCK_GRP_GRP_ADDR, *CCK_GRP_ALL_ADDR;
    QPushButton *cxButton13, *cxButton14, *btnGrpAllSearch;
    QComboBox *CCB_ADDR1, *CCB_ADDR2, *cxComboBox1, *CCB_ADDR_GRP_NAME;
    kv::CheckComboBox *CCB_ADDR3;
    QLineEdit *CTE_ADDR_WORD_S2;
    TFRM_GRP_MSG *FRM_GRP_MSG = nullptr;

    QString FSAREAGRP_SELECT_BR_CODE, FSAREAGRP_SELECT_ST_CODE;

    const GroupEditModel &model() const { return m_model; }
    kv::TextRowModel *entries() const { return m_entries; }
    kv::TextRowModel *allAddresses() const { return m_all; }

    void start();
    // The store-chosen steps (also run when the page is shown and after a save).
    void storeChosen();
    void btnAreaGrpSearchClick();
    void proc_Grp_Select(int row);
    void btnGroupAddClick();
    void btnGroupModClick();
    void btnGrpDeleteOrCancelClick();
    void proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM);
    void addCheckedEntries();
    void removeCheckedEntries();
    void moveGroup(int tag);
    void moveEntry(int tag);
    void proc_Search_AllAddr();
    void btnAreaGrpInfoSaveClick();
    // The pending-change check: true when the page may go on.
    bool func_CheckGrpChange();

signals:
    void groupsSaved();

private:
    void branchChanged();
    void searchStores();
    void reloadGroups();
    // The focused group's entries in the order shown become its order, once they were reordered.
    void keepEntryOrder();
    bool storeChosenOrSay();
    // The row "수정" and "삭제" act on (the "기타" group refused), -1 when none.
    int changeableGroupRow();
    void openGroupPopup(const QString &status, const QString &name, const QString &number);
    void proc_Load_Grp();
    void refreshGroups();
    void showEntries();
    void presetFilters(const QString &province, const QString &district);
    void fillDistrictPickers();
    int groupTargetRow(int actionRow);
    QString entryKey(const kv::TextRowModel *m, int row) const;

    StoreCalls &m_calls;
    GroupEditModel m_model;
    kv::TextRowModel *m_groups;
    kv::TextRowModel *m_entries;
    kv::TextRowModel *m_all;
    int m_focused = -1;
    int m_storeRow = -1;
    QString m_previousStore;
    bool m_starting = false;
    bool m_presetting = false;
};

} // namespace kv::stores
