#pragma once
// "상품관리", the goods tab of the goods screen: one store's goods, the goods and add-on editors' buttons,
// the goods workbook download and upload, and the option and add-on workbook behind the hidden keypad.

#include "stores/goods/goodseditor.h"
#include "stores/goods/goodsgrid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TFRM_PROD_ADMIN_ADDGOODS;
class TFRM_PROD_ADMIN_GOODS;

namespace kv::stores {

class GoodsFlows;
class StoreBar;
class StoreCalls;

// The hidden keypad: a key's digit ("3" restarts the entry); the entry is compared after the last key.
// True when it unlocks for a user of kind '7' or '5'.
bool hiddenKeypadPress(QString &entry, QChar digit, bool restart, bool compare, QChar userKind);
inline const QString kHiddenUnlockCode = QStringLiteral("312");
// The store's goods could not be read: the tab is empty until they are read again.
inline const QString kGoodsNotRead =
    QStringLiteral("상품 목록을 읽지 못했습니다.\r\n[조회]를 누르거나 이 화면을 다시 열면 다시 읽습니다.");
// The goods to edit could not be read again: the editor would show, and save, what was held before.
inline const QString kGoodsDetailNotRead =
    QStringLiteral("상품 정보를 다시 읽지 못했습니다.\r\n잠시 후 다시 [수정]을 누르세요.");

class GoodsPage : public QWidget, public GoodsEditorHost
{
    Q_OBJECT
public:
    GoodsPage(StoreCalls &calls, QWidget *parent = nullptr);
    ~GoodsPage() override;

    StoreBar *bar;
    QPushButton *btnGoodsSearch, *btnGoodsGoodsAdd, *cxButton31, *btnGoodsAddGoodsAdmin, *cxButton8, *btnExcelAddGoods,
        *btnGoodsNmSearch, *btnO2oOnlyExcepUp, *btnO2oOnlyExcepLayer;
    QLabel *CLB_GOODS_SELECT_GRPNM, *cxLabel6, *cxLabel8;
    QLineEdit *edtGoodsNmSearch;
    QTableView *cxGridProductGoods;
    GoodsGridModel model;

    QString FSGOODS_SELECT_BR_CODE, FSGOODS_SELECT_ST_CODE, FSGOODS_SELECT_ST_SHOP_TYPE, FSGOODS_SELECT_GOODS_NO;
    int FIGOODS_SEARCH_GOODS_NM = 0;
    QString FS_HIDDEN_O2O;
    // The goods editor and the add-on editor: created on first use, kept, freed with the screen.
    TFRM_PROD_ADMIN_GOODS *FRM_PROD_ADMIN_GOODS = nullptr;
    TFRM_PROD_ADMIN_ADDGOODS *FRM_PROD_ADMIN_ADDGOODS = nullptr;

    // Fills the branch picker, which selects the first branch and so loads its first store.
    void proc_init();
    // The store picker's change (also "조회").
    void storeChanged();
    void refreshGoods();
    void cxButton8Click();        // 엑셀다운
    void btnExcelAddGoodsClick(); // 엑셀업로드
    void btnO2oOnlyExcepLayerClick();
    void btnO2oOnlyExcepUpClick();
    void keypadPressed(QLabel *label);
    void btnGoodsGoodsAddClick(); // 추가
    void cxButton31Click();       // 수정, also a double-click on a goods
    void btnGoodsAddGoodsAdminClick();

    bool reloadGoods(const QString &stCode, const QString &goodsNo) override;
    void goodsSaved(const QString &stCode, const QString &goodsNo) override;
    void recountOptions(const QString &goodsNo, const QString &optType) override;
    bool reloadStoreGoods(const QString &stCode) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A tab whose goods were not read reads them again when it is shown.
    void showEvent(QShowEvent *event) override;

private:
    // Reads the chosen store's goods (afresh: even when held) and shows them; a read that failed leaves the
    // tab empty, says so, and is read again the next time the tab is shown.
    void showStoreGoods(bool afresh);
    QString shownStoreName() const;
    // The goods editor is open: the store may not change ("상품 입력 창이 열려있어 ...") when refuse.
    bool goodsEditorOpen(bool refuse);
    // The goods editor is open: it may not open again ("상품을 추가, 수정중 입니다.").
    bool goodsEditorBusy();
    void openGoodsEditor(int mode, const QString &goodsNo);

    StoreCalls &m_calls;
    std::unique_ptr<GoodsFlows> m_flows;
    QLabel *m_branchLabel = nullptr, *m_searchLabel = nullptr;
    bool m_goodsUnread = false; // the chosen store's goods were not read
};

} // namespace kv::stores
