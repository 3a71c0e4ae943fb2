#pragma once
// "상품 등록/수정", the goods editor: the base data with the delivery-order sale ("기본정보"), the options
// ("옵션") and the extra data with the store sale ("추가"), each saved by its own "저장". It reads the goods
// from ST_LIST and tells the goods screen after a save, which reloads.

#include "foundation/records/rowmodel.h"
#include "stores/goods/goodseditor.h"

#include <QGroupBox>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace kv {
class ImageComboBox;
}

namespace kv::stores {

class StoreCalls;

// One sale group, "주문배달 설정" or "매장판매 설정": the same controls under their own names.
class SaleGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // kind names the controls ("Ord": cbGoodsOrdStatus ...; "Sell": cbGoodsSellStatus ...); radio names the
    // period and time buttons ("": rdoSaleDayUse ...; "Sell": rdoSellSaleDayUse ...).
    SaleGroupBox(const QString &title, const QString &kind, const QString &radio, QWidget *parent = nullptr);

    QComboBox *status, *discount, *fromHH, *fromMM, *toHH, *toMM;
    QSpinBox *price, *discountPrice, *dayLimit, *onceLimit;
    QRadioButton *dayUse, *dayUnUse, *timeUse, *timeUnUse;
    QWidget *pnlDay, *pnlTime;
    QDateEdit *from, *to;

    // Shows a group; the period and time buttons are set only when withButtons (a new goods keeps them).
    void showGroup(const SaleGroup &group, bool withButtons);
    SaleGroup readGroup() const;
    // The price, discount, period, time and limit controls; the status box and the buttons stay usable.
    void setValuesEnabled(bool enabled);

private:
    // A stored status the box has no item for: sent back as stored until another is picked.
    QString m_unlistedStatus;
};

} // namespace kv::stores

class TFRM_PROD_ADMIN_GOODS : public QWidget
{
    Q_OBJECT
public:
    TFRM_PROD_ADMIN_GOODS(kv::stores::StoreCalls &calls, kv::stores::GoodsEditorHost &host, QWidget *parent = nullptr);

    QLabel *titleStrip;
    QTabWidget *pageControl;
    QWidget *tabBase, *tabOption, *tabExtra;
    QPushButton *btnClose;

    // 기본정보
    QLineEdit *edtGoodsNM, *edtGoodsDetail;
    QRadioButton *radGoodsStatusNormal, *radGoodsStatusStop, *radGoodsStatusDelete;
    kv::stores::SaleGroupBox *ordGroup;
    QPushButton *btnGoodsBaseSave;

    // 옵션
    QTableView *cxGridGoodsOption;
    kv::TextRowModel optionModel;
    kv::stores::OptionEdit options;
    kv::ImageComboBox *cbGoodsOpType;
    QLineEdit *edtGoodsOpName;
    QSpinBox *edtGoodsOpPrice;
    QRadioButton *radGoodsOpShow, *radGoodsOpNotShow, *radGoodsOpDelete;
    QPushButton *btnGoodsOpAdd, *btnGoodsOpMod, *btnGoodsOpSave;

    // 추가
    QLabel *lbBarCode;
    QLineEdit *edtGoodsBarcode;
    kv::ImageComboBox *cbGoodsTypeCD, *cbGoodsDetailCD;
    QRadioButton *radGoodsTaxY, *radGoodsTaxN, *radGoodsStockY, *radGoodsStockN;
    QSpinBox *edtGoodsStockCnt;
    kv::stores::SaleGroupBox *sellGroup;
    QPushButton *btnGoodsAdd1Save;

    int FI_GOODS_MODE = 1;   // 1 add, 2 modify
    int FI_GOODS_CHANGE = 0; // 1 after a base or extra save
    QString FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO;
    QString FS_SHOP_TYPE; // "2": a convenience store, whose goods keep their values in modify mode

    void proc_GetMode(int iType, const QString &sStCode, const QString &sStGoodsNo);
    void proc_GetValueSet(const QString &sStCode, const QString &sStGoodsNo);
    void proc_SetEnabled(int iType);

    void btnGoodsBaseSaveClick();
    void btnGoodsOpAddClick();
    void btnGoodsOpModClick();
    void optionRowClicked(int row);
    void btnGoodsOpSaveClick();
    void btnGoodsAdd1SaveClick();
    // "닫기": a change not yet saved asks first (the question of unsaved changes); "아니오" keeps the editor.
    void btnCloseClick();
    // What the editor holds differs from what was loaded or last saved.
    bool hasUnsavedWork() const;

private:
    // After a new goods' save of unknown outcome: the store's goods read again; the goods the save made,
    // when there is one, opens as that goods. False when the reading failed (the next "저장" reads again
    // before it sends anything).
    bool rereadNewGoods();
    // After a goods' save of unknown outcome: the goods read again and its row of the goods list renewed.
    void rereadGoods();

    QStringList workSnapshot() const;
    bool m_rereadPending = false; // a new goods' save of unknown outcome not yet followed by a re-read
    // An options save of unknown outcome whose re-read failed: the page keeps the lines as typed, and the
    // next options "저장" reads the goods again instead of sending them.
    bool m_optionRereadPending = false;
    QString m_pendingName;       // the name that save sent
    QSet<QString> m_heldBefore;  // the store's goods numbers before that save
    QStringList m_savedSnapshot; // workSnapshot() at the opening and after each save
    // A stored tax or stock flag no button stands for (neither is checked): sent back as stored until one is.
    QString m_unlistedTax, m_unlistedStock;
    // A stored goods kind or detail code its list has no item for (none is shown): sent back as stored until
    // one is picked.
    QString m_unlistedType, m_unlistedDetail;
    QWidget *buildBasePage();
    QWidget *buildOptionPage();
    QWidget *buildExtraPage();
    void showOptions(int focusRow);
    void resetOptionControls();
    QString optionStatus() const;
    QString goodsStatus() const;
    void setTabsShown(bool all);

    kv::stores::StoreCalls &m_calls;
    kv::stores::GoodsEditorHost &m_host;
};
