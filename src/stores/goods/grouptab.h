#pragma once
// "상품그룹 및 순서", the goods groups tab: the store's groups (with its master's types 4 and 5), the goods
// of the chosen group, all goods, and "저장" in three steps; groups are added and changed in the
// goods-group editor "상품그룹".

#include "stores/goods/goodsgroups.h"
#include "widgets/textrowmodel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kv {
class ImageComboBox;
}

namespace kv::stores {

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

signals:
    // proc_GoodsGrp_Change's arguments.
    void applied(const QString &status, const QString &number, const QString &name, const QString &type);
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
    kv::TextRowModel groups, groupGoods, allGoods;
    GoodsGroupEdit edit;
    GoodsGroupEditor *FRM_PROD_ADMIN_GROUP = nullptr;
    int FIGRP_SELECT_GRP_ROW = -1;

    void proc_init();
    void storeChanged();
    void proc_GoodsGrp_Change(const QString &status, const QString &number, const QString &name, const QString &type);
    // Shows a group's goods (the row of edit.model), -1 none.
    void showGroup(int row);
    void addChecked();    // "<<추가"
    void removeChecked(); // "삭제" of the group goods
    void save();          // "저장"

private:
    void fillGroups();
    void openEditor(bool add);

    StoreCalls &m_calls;
};

} // namespace kv::stores
