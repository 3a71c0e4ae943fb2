#pragma once
// "추가상품관리", the add-on goods editor: every other live goods of the store with a check mark, those the
// goods already offers checked; "저장" sends the checked and the changed rows in one bulk request.

#include "stores/goods/addongrid.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kv::stores {
class StoreCalls;
class GoodsEditorHost;
} // namespace kv::stores

class TFRM_PROD_ADMIN_ADDGOODS : public QWidget
{
    Q_OBJECT
public:
    TFRM_PROD_ADMIN_ADDGOODS(kv::stores::StoreCalls &calls, kv::stores::GoodsEditorHost &host,
                             QWidget *parent = nullptr);
    ~TFRM_PROD_ADMIN_ADDGOODS() override;

    QLabel *titleStrip;
    QLineEdit *edtAddGoodsSearchText;
    QPushButton *btnAddGoodsWordSearch, *btnAddGoodsSave, *btnAddGoodsClose;
    QCheckBox *chkAddGoodsAll;
    QTableView *cxGridProductAddGoods;
    kv::stores::AddOnGridModel model;

    QString FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO;
    int FIGOODS_SEARCH_ADD_GOODS = 0;

    void proc_AddGoodsList(const QString &sStCode, const QString &sStGoodsNo);
    void btnAddGoodsSaveClick();
    // "닫기": checks changed and not saved ask first (the question of unsaved changes); "아니오" keeps the
    // editor.
    void btnAddGoodsCloseClick();
    // A row's check differs from what was loaded.
    bool hasUnsavedWork() const;
    void btnAddGoodsWordSearchClick();

protected:
    // Releasing Enter on "찾기" searches as its click does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kv::stores::StoreCalls &m_calls;
    kv::stores::GoodsEditorHost &m_host;
};
