#pragma once
// The order-intake page: a new delivery order or the modify page of an existing one. Five intake pages and
// one modify page are made at start-up and live on the tabs of the intake host (TFRM_ACP). The page holds
// its state, the controls its sections share (store, order number, covers of the same-day view, the save
// buttons) and the opening, closing and saves; each section (customer, address, delivery conditions, store
// list, goods, menu board, money, remarks, status actions, app order, loaded order) is a class of its own
// that owns its controls and handlers. The rules they apply live in window-free classes (intakerules.h and
// the others of these folders).

#include "foundation/records/records_store.h"
#include "intake/apporders/apporder.h"
#include "intake/apporders/apporderpanel.h"
#include "intake/customer/addresspanel.h"
#include "intake/customer/customerlookup.h"
#include "intake/customer/customerpanel.h"
#include "intake/customer/placelists.h"
#include "intake/goods/basket.h"
#include "intake/goods/basketmodel.h"
#include "intake/goods/goodsoptions.h"
#include "intake/goods/goodspanel.h"
#include "intake/goods/menuboardpanel.h"
#include "intake/goods/ordergoods.h"
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/deliveryfee.h"
#include "intake/money/moneypanel.h"
#include "intake/money/payment.h"
#include "intake/page/intakerules.h"
#include "intake/page/loadedorderpanel.h"
#include "intake/page/remarkspanel.h"
#include "intake/page/rereadgate.h"
#include "intake/page/storelistpanel.h"
#include "intake/save/madeorder.h"
#include "intake/save/orderdetail.h"
#include "intake/status/pagestatusactions.h"
#include "intake/status/statusactionspanel.h"
#include "widgets/labels/coverlabel.h"
#include "widgets/snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class TFRM_GOODS;
class QAbstractButton;
namespace kv {
class WkListFilter;
}
namespace kv::intake {
class MenuPopBasket;
class TransferPanel;
} // namespace kv::intake

class TFRM_ACCEPT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT(QWidget *parent = nullptr);

    // ---- The page's state ----
    int Tag = 0;        // host tab that closing hides (0 to 4 intake, 5 the modify page)
    int GI_GUBUN = 0;   // 0 new order, 1 modify
    int GI_ORD = 0;     // screen to return to: 0 other, 1 live board, 2 past orders
    int GI_ACP_NUM = 0; // slot in FRM_ACP_LIST
    QString GS_ST_CD;   // status of the order being modified
    QString sOrderType; // "2" app/table order, "1009" same-day, else delivery
    QString GS_HD_CD, GS_BR_CD, GS_GRP_NO, GS_ST_TEL, GS_ORD_DT, GS_WK_CODE;
    QString GS_DELIVERY_CHARGE; // parameter text of the last delivery-fee request
    bool GB_CAL_CHARGE = false; // fee requests allowed
    bool GB_LOAD = false;       // opening has finished
    bool GB_GOODS = false;      // goods of a modified order touched
    // The modified order's detail could not be read (no reply, refused, unreadable): the box said so and
    // the opener leaves the page closed. Set by proc_Init.
    bool orderDetailFailed = false;
    // Every page of the modified order's detail was read: without it the page lacks the order's goods, and
    // proc_Order_Update sends nothing. Set by proc_Load_Order_Detail.
    bool orderDetailWhole = false;
    bool FSELECT_ST_CLOSE = false;
    QString FSELECT_ST_GOODS, FSELECT_ST_GOODS_ITEM_NM, FSELECT_ST_GOODS_CHARGE, FSELECT_ST_GOODS_GRP,
        FSELECT_ST_GOODS_SEARCHIDX;
    QString GS_ADDR_SEARCH, GS_ADDR_CLICK, GS_GOODS, strDetailAddr;
    bool FLoading = false;
    // Page-wide values the original kept in components' tags.
    int cxGroupBox17Tag = -1;  // row of the selected store in ST_LIST
    int CTV_ADDR_GRPTag = -1;  // the same, for the address lists
    int CCB_LOCK_TIMETag = 0;  // the store's raw lock time in seconds
    int cxLabel44Tag = 0;      // item of the lock-time combo after the store was applied
    int cxGroupBox36Tag = 0;   // 1 while the page sets the dong-kind radios
    int cxPageControl1Tag = 0; // 1 suppresses the tab-change handler
    int ApplicationEvents1Tag = 0;
    int CLB_TOTALTag = 0;

    // ---- Sections ----
    // Each section owns its controls and handlers; the page builds them, hands each the little it reads or
    // starts elsewhere (its links), then keeps only what ties them together: the opening and
    // closing, the store and order number, and the saves that read every section.
    kv::intake::CustomerPanel *customer() const { return m_customer; }
    kv::intake::AddressPanel *addresses() const { return m_addresses; }
    kv::intake::DeliveryConditionsPanel *conditions() const { return m_conditions; }
    kv::intake::StoreListPanel *stores() const { return m_stores; }
    kv::intake::GoodsPanel *goods() const { return m_goods; }
    kv::intake::MenuBoardPanel *menuBoard() const { return m_menuBoard; }
    kv::intake::MoneyPanel *money() const { return m_money; }
    kv::intake::RemarksPanel *remarks() const { return m_remarks; }
    kv::intake::StatusActionsPanel *statusActions() const { return m_statusActions; }
    kv::intake::AppOrderPanel *appOrder() const { return m_appOrder; }
    kv::intake::LoadedOrderPanel *loadedOrder() const { return m_loadedOrder; }

    // The chosen store's record (none when no store is chosen).
    const TST_LIST *currentStore() const;

    // ---- Components ----
    QTabWidget *cxPageControl1 = nullptr; // the page's own tabs (0 stores ... 8 all remarks)
    // Order conditions (cxGroupBox23): store, order path, service kind, cooking time, fee, lock time.
    QGroupBox *cxGroupBox23 = nullptr, *cxGroupBox17 = nullptr;
    QLineEdit *CTE_ST_NO = nullptr, *CTE_ST_NAME = nullptr; // selected store (code, name)
    QComboBox *CCB_O3 = nullptr;                            // order path (data = code, Qt::UserRole + 1 = tag)
    // Goods, amounts and buttons.
    QGroupBox *cxGroupBox24 = nullptr, *CGB_ACC = nullptr;
    // Covers of the same-day view: the lock time, the cook-after-dispatch choice and the pay kind buttons.
    kv::CoverLabel *lbHideLockTime = nullptr, *lbHideReadyCTH = nullptr, *lbHidePayed = nullptr;
    QPushButton *CBT_CLOSE = nullptr, *btnOrdSaveReady = nullptr;
    QLineEdit *CTE_ORD_NO = nullptr; // order number; its tool tip holds the order kind
    QLineEdit *edtShareGroup = nullptr;
    // The user's balances into the money section (the board's balance load calls it while the page is open).
    void showBalances(qint64 cashLessOutstanding, qint64 free);

    // After an accepted save, the customer record takes the name typed on the page when the server does not
    // hold it (frm_accept_save.cpp). keptName: the name the modify page's customer came with; none on a new
    // order, where only a caller the lookup did not know is saved.
    void saveTypedCustomerName(const QString &phone, const std::optional<QString> &keptName);
    // ---- Opening and closing (frm_accept_open.cpp) ----
    // Loads the store's frequent places and goods when they are missing.
    void loadStoreLists(const QString &stCode);
    // ---- The chosen store (frm_accept_store.cpp) ----
    // What the store in CTE_ST_NO sets on the sections: its name, order path, service kind, cooking and lock
    // times, frequent places, dong kind, goods groups and balances.
    void proc_Set_Store_View();
    // The order paths into CCB_O3 (the modify page offers every path; sOrdPathCd: the order's own path).
    void proc_Set_Ord_Path(const QString &sOrdPathCd);
    void proc_Init();
    void proc_Acc_init();
    // What the user typed or changed since the page was opened or its order loaded (the editors and the
    // goods lines): closing would drop it. Saves close without asking; "닫기" asks first (closeAsked).
    bool hasUnsavedWork() const;
    void closeAsked();
    void proc_ReInitialization();
    void proc_SetEnable(bool enableFlag);
    void proc_Close_Page();
    // The handler of the page's own tabs (suppressed while cxPageControl1Tag is 1).
    void pageTabChanged(int index);
    // ---- Saving a new order and the goods of a saved order (frm_accept_save.cpp) ----
    QPushButton *CBT_ACCEPT = nullptr; // "접수", Tag 1001
    QPushButton *CBT_REQ = nullptr;    // "문의", Tag 4003
    // The click of "접수", "문의" and btnOrdSaveReady: saves with the button's Tag as the status.
    void CBT_ACCEPTClick(QPushButton *sender);
    void proc_Order_Insert(const QString &AStatus);
    bool func_CheckInput(const QString &AStoreType);
    QString func_CheckChangeDetailAddr(const QString &strOldAddr, const QString &strNewAddr) const;
    // The goods lines of the order in CTE_ORD_NO, then its confirmation (false: something did not go
    // through; the user was told).
    bool proc_Order_Goods_Save();
    bool func_Order_Confirm();
    // The saved order the goods lines belong to: store, user, CTE_ORD_NO and the procedure family.
    kv::intake::SavedOrder savedOrder() const;
    // The modify page takes the goods lines a new-order page typed for this order but could not be sure of
    // saving (a lost reply): they replace the loaded lines and go out with "수정".
    void takeUnsavedGoods(const QList<kv::intake::BasketLine> &lines);

    // ---- Loading and saving a modified order (frm_accept_modify.cpp) ----
    // The order in CTE_ORD_NO (its tool tip the list kind) from the server into the page.
    // False when the detail could not be read: the box (the server's message) has been shown.
    bool proc_Load_Order_Detail();
    // The changed order to the server; true when it was accepted with all its goods.
    bool proc_Order_Update();
    // The click of every "수정" button: saves, then tells the user and closes the page.
    void CBT_10009Click();
    void applyOrderHeader(const kv::intake::OrderHeader &h);
    void takeMainDeliveryGroups(); // the main window's groups into an empty CCB_O8
    QString CTE_ORG_ORD_NO;        // the order this one was taken again from, "0" for none
    // The real phone, address, address name, detail and remarks while the page shows them masked.
    QString edtBmCuTel, edtBmAddr, edtBmAddrName, edtBmAddrDetail, edtBmEtc;
    kv::intake::DetailMask m_mask = kv::intake::DetailMask::None;

private:
    QStringList workSnapshot() const;
    kv::PageWork m_work{this, [this] { return workSnapshot(); }}; // workSnapshot() since opened or loaded
    kv::intake::MadeOrderWatch m_orderWatch;                      // the new-order save after a lost reply
    // The page after a save whose reply was lost: the order it made found, it becomes that order's modify page.
    bool becomeMadeOrder(const kv::intake::MadeOrder &order, bool goodsUnsaved);
    void buildLayout();
    // What the delivery conditions read and change of the other sections and the page's state.
    kv::intake::ConditionsLinks conditionsLinks();
    kv::intake::MoneyLinks moneyLinks();       // what the money section reads and starts elsewhere
    kv::intake::CustomerLinks customerLinks(); // what the customer section reads and changes elsewhere
    kv::intake::GoodsLinks goodsLinks();       // what the goods section reads and starts elsewhere
    // Those of the sections below (frm_accept_links.cpp).
    kv::intake::LoadedOrderLinks loadedOrderLinks();
    kv::intake::StoreListLinks storeListLinks(); // frm_accept_store.cpp
    kv::intake::AppOrderLinks appOrderLinks();
    kv::intake::StatusActionsLinks statusActionsLinks();
    kv::intake::AddressLinks addressLinks();
    kv::intake::MenuBoardLinks menuBoardLinks();
    void bindSaveButtons(); // frm_accept_save.cpp
    void commonReset(bool fromCall);
    kv::intake::AddressPanel *m_addresses = nullptr;
    kv::intake::AppOrderPanel *m_appOrder = nullptr;
    kv::intake::CustomerPanel *m_customer = nullptr;
    kv::intake::DeliveryConditionsPanel *m_conditions = nullptr;
    kv::intake::GoodsPanel *m_goods = nullptr;
    kv::intake::LoadedOrderPanel *m_loadedOrder = nullptr;
    kv::intake::MenuBoardPanel *m_menuBoard = nullptr;
    kv::intake::MoneyPanel *m_money = nullptr;
    kv::intake::RemarksPanel *m_remarks = nullptr;
    kv::intake::StatusActionsPanel *m_statusActions = nullptr;
    kv::intake::StoreListPanel *m_stores = nullptr;
};

// The five new-order windows and the modify window (first slot), created by the start-up.
extern std::array<TFRM_ACCEPT *, 5> FRM_ACP_LIST;
extern std::array<TFRM_ACCEPT *, 1> FRM_MOD_LIST;

// Rebuilds a cancel menu from (description, code) pairs: tag = the code as a number, 1001 when it is not.
void rebuildCancelMenu(QMenu *menu, const QList<QPair<QString, QString>> &reasons, QObject *context,
                       const std::function<void(QAction *)> &onClick);
