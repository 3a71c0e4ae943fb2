#pragma once
// "상품그룹 및 순서", the goods groups tab: the store's groups (with its master's types 4 and 5), the goods
// of the chosen group, all goods, and "저장" in three steps; groups are added and changed in the
// goods-group editor "상품그룹".

#include "foundation/records/rowmodel.h"
#include "stores/goods/goodsgroups.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;

namespace kv {
class ImageComboBox;
}

namespace kv::stores {

class GridFindBar;
class StoreBar;

// TFRM_PROD_ADMIN_GROUP, the goods-group editor: a type, a name, "적용" hands the group back.
class GoodsGroupEditor : public QWidget
{
    Q_OBJECT
public:
    explicit GoodsGroupEditor(QWidget *parent = nullptr);

    kv::ImageComboBox *CCB_GROUP_TYPE;
    QLineEdit *CTE_GRP_NAME;
    QPushButton *btnGoodsGrpApply, *btnClose;
    QLabel *CGB_GROUP_POPUP_TITLE;
    QString FS_GOODS_GROUP_STATUS, FS_ST_CODE, FS_GROUP_NO, FS_GROUP_NM, FS_GROUP_TYPE, FS_ST_SHOP_TYPE;

    void proc_SetBaseInfo(const QString &stCode, const QString &name, const QString &number, const QString &type);
    void btnGoodsGrpApplyClick();
    // "닫기": a type or name changed since the editor was set asks first (the question of unsaved changes);
    // "아니오" keeps the editor.
    void btnCloseClick();
    bool hasUnsavedWork() const;

signals:
    // proc_GoodsGrp_Change's arguments.
    void applied(const QString &status, const QString &number, const QString &name, const QString &type);

private:
    QStringList m_setSnapshot; // the type and name as proc_SetBaseInfo set them
};

class GroupTab : public QWidget
{
    Q_OBJECT
public:
    GroupTab(StoreCalls &calls, QWidget *parent = nullptr);
    ~GroupTab() override;

    StoreBar *bar;
    QPushButton *btnGrpSearch, *cxButton20, *cxButton21, *btnGrpDeleteOrCancel, *btnGrpInfoSave, *cxButton13,
        *cxButton14;
    QLabel *CLB_GRP_SELECT_GRPNM;
    QTableView *cxGridProductGrpGrp, *cxGridProductGrpGrpGoods, *cxGridProductGrpAllGoods;
    kv::ImageComboBox *cbGroupType;
    QCheckBox *CCK_GRP_GRP_GOODS, *CCK_GRP_ALL_GOODS;
    GridFindBar *groupFind, *groupGoodsFind, *allGoodsFind;
    kv::TextRowModel groups, groupGoods, allGoods;
    QSortFilterProxyModel *shownGroups; // the groups of the picked type
    GoodsGroupEdit edit;
    GoodsGroupEditor *FRM_PROD_ADMIN_GROUP = nullptr;
    int FIGRP_SELECT_GRP_ROW = -1;
    QString FSGRP_SELECT_BR_CODE;

    void proc_init();
    // The store picker's change (also "조회"): asks before unsaved edits are dropped, then loads the store.
    void storeChanged();
    void branchChanged();
    void searchStores(); // "검색"
    // The leave check before the store or branch changes; a refusal puts the pickers back.
    bool func_GrpChange_Check();
    void proc_GrpType_Fill();
    // The groups grid shows the groups of the picked type.
    void filterGroups();
    void proc_GoodsGrp_Change(const QString &status, const QString &number, const QString &name, const QString &type);
    // Shows a group's goods (the row of edit.model), -1 none.
    void showGroup(int row);
    void addChecked();    // "<<추가"
    void removeChecked(); // "삭제" of the group goods
    void save();          // "저장"
    // The move buttons (tag 1 top, 2 up, 3 down, 4 bottom) of the three grids.
    void moveGroup(int tag);
    void moveGroupGoods(int tag);
    void moveAllGoods(int tag);
    // The groups grid's focused group (a row of edit.model), -1 none.
    int focusedGroup() const;
    void focusGroup(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadStore();
    void fillGroups();
    void openEditor(bool add);
    QString editorStore() const;

    StoreCalls &m_calls;
    bool m_leaveAsked = false; // a branch change asked already for the store change it brings
    QSplitter *m_split = nullptr;
    bool m_sized = false;
};

} // namespace kv::stores
