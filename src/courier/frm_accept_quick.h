#pragma once
// The courier-intake window: a new courier order (quick, call van, cargo) from a start place to a
// destination, or the modify page of an existing one. Five new-order windows and one modify window are made
// at start-up and live on the tabs of the intake host. The window's state and components live here; its
// handlers are split by concern over frm_accept_quick_*.cpp, the rules they apply live in window-free classes
// of this folder (courierorder.h, courierwindowrules.h).

#include "courier/courierload.h"
#include "courier/courierorder.h"
#include "courier/courierwindowrules.h"
#include "courier/quickcustomer.h"
#include "foundation/records/records_store.h"
#include "intake/customer/placelists.h"
#include "intake/page/intakerules.h"
#include "intake/page/rereadgate.h"
#include "intake/save/madeorder.h"
#include "widgets/snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kv {
class WkListFilter;
}
namespace kv::intake {
class PageStatusActions;
class TransferPanel;
} // namespace kv::intake

class TFRM_ACCEPT_QUICK : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT_QUICK(QWidget *parent = nullptr);
    ~TFRM_ACCEPT_QUICK() override;

    // ---- The window's state ----
    int Tag = 0;            // page of the intake host (6 to 10; the modify window 11)
    int GI_GUBUN = 0;       // 0 new order, 1 modify
    int GI_ORD = 0;         // screen to return to: 0 other, 1 live board, 2 past orders
    int GI_ACP_NUM = 0;     // slot in FRM_ACP_QUICK
    int FI_DVRY_IDX = -1;   // ST_LIST row of the chosen store
    int FI_DETAIL_TYPE = 2; // detail field the keypad writes: 1 start, 2 destination
    bool GB_LOAD = false;
    bool GB_CAL_CHARGE = false;   // fee requests allowed
    bool GB_ORDER_LOADED = false; // the modified order's detail came in (set by the detail load)
    // The modified order's detail could not be read (no reply, refused, unreadable): the box said so and
    // the opener leaves the window closed. Set by proc_Init.
    bool orderDetailFailed = false;
    QString GS_ST_CD, GS_WK_CODE, GS_HD_CD, GS_BR_CD;
    QString GS_ADDR_SEARCH, GS_ADDR_CLICK, GS_DELIVERY_CHARGE, GS_GOODS;
    int cxPageControl1Tag = 0;     // 1 while the program switches pages
    int ApplicationEvents1Tag = 0; // 1 while the wheel scrolls the place grids
    int CTV_ADDR_GRPTag = -1;      // ST_LIST row of the chosen store, for the address features

    // ---- Components: order conditions ----
    QLineEdit *CTE_ST_NO = nullptr, *CTE_ST_NAME = nullptr, *CTE_ORD_NO = nullptr, *CTE_CU_NO = nullptr;
    QComboBox *cbOrdType = nullptr; // data = service kind code
    QComboBox *CCB_O3 = nullptr;    // order path (data = code, Qt::UserRole + 1 = tag)
    QComboBox *CCB_O8 = nullptr;    // delivery group (data = code; tool tip kept for the modify save)
    QComboBox *CCB_DEL_CNT = nullptr;
    // Order time.
    QRadioButton *radOrdDateNow = nullptr, *radOrdDateReserv = nullptr;
    QCheckBox *chkOrdDate = nullptr;
    QDateEdit *CDE_FROM0 = nullptr;
    QComboBox *cbWkFromHH = nullptr, *cbWkFromMM = nullptr;
    // Remarks, fee and amounts.
    QLineEdit *CM_ETC = nullptr;
    QPushButton *CBT_FAV = nullptr; // "상용구"
    QMenu *PPM_USER_MSG = nullptr;
    QSpinBox *CSE_DEL_FEE = nullptr;
    QLineEdit *edtDvryExtChg = nullptr; // surcharge, read-only
    QSpinBox *CCR_SRV_AMT = nullptr, *edtDisAmt = nullptr, *edtMileageAmt = nullptr, *CCR_AMOUNT = nullptr;
    QLabel *cxLabel4 = nullptr; // "배달료": a click shows the fee breakdown
    QGroupBox *CGB_DVRY_CHARGE = nullptr;
    QPlainTextEdit *CMM_DVRY_CHARGE = nullptr;
    QLineEdit *CTE_DIS = nullptr; // distance in metres
    QLabel *CLB_DIS = nullptr;    // distance shown as "0.000km"
    // ---- Customer card ----
    QLineEdit *CTE_CU_TEL = nullptr, *edtCuTel = nullptr, *CTE_CU_NAME = nullptr, *CTE_CU_MEMO = nullptr,
              *CTE_USE_CNT = nullptr, *CTE_APP_AUTH_DT = nullptr, *CTE_FIRST_ORD_DT = nullptr, *CTE_APP_CNT = nullptr,
              *CTE_VELTO_PAY = nullptr;
    QPushButton *CBT_CU_TEL = nullptr, *cxButton19 = nullptr; // "검색", customer "저장"
    QComboBox *CCB_GENDER = nullptr, *CCB_AGE = nullptr, *cxImageComboBox1 = nullptr;
    QCheckBox *CRB_CUST = nullptr;
    QLabel *cxLabel18 = nullptr;
    // ---- Destination side ----
    QLabel *cxLabel8 = nullptr;  // "도 착 지"
    QLabel *cxLabel10 = nullptr; // "상세주소"; the address-history panel opens at its top left
    QLineEdit *CTE_ADDR1 = nullptr, *CTE_ADDR_NAME = nullptr, *CTE_ADDR_NAME_OLD = nullptr,
              *CTE_ADDR_NAME_NEW = nullptr, *CTE_AREA1 = nullptr, *CTE_AREA2 = nullptr, *CTE_AREA7 = nullptr,
              *CTE_CU_ADDR_8 = nullptr, *CTE_CU_ADDR_9 = nullptr, *CTE_CU_ADDR_10 = nullptr, *CTE_CU_ADDR_11 = nullptr,
              *CTE_CU_ADDR_12 = nullptr, *CTE_CU_MAP_X = nullptr, *CTE_CU_MAP_Y = nullptr, *CM_ADDR_DETAIL = nullptr,
              *edtEdCuTel = nullptr, *edtEdMemo = nullptr;
    QPushButton *CBT_ADDR = nullptr, *CBT_MAP = nullptr, *btnEdDetail = nullptr;
    // ---- Start side ----
    QLabel *lblStart = nullptr; // "출 발 지"
    QLineEdit *edtStAddr1 = nullptr, *edtStAddrName = nullptr, *edtStAddrNameOld = nullptr, *edtStAddrNameNew = nullptr,
              *edtStArea1 = nullptr, *edtStArea2 = nullptr, *edtStAddr7 = nullptr, *edtStAddr8 = nullptr,
              *edtStAddr9 = nullptr, *edtStAddr10 = nullptr, *edtStAddr11 = nullptr, *edtStAddr12 = nullptr,
              *CTE_ST_MAX_X = nullptr, *CTE_ST_MAX_Y = nullptr, *edtStAddrDetail = nullptr, *edtStCuTel = nullptr,
              *edtStMemo = nullptr;
    QPushButton *btnStAddr = nullptr, *btnStMap = nullptr, *btnStDetail = nullptr;
    QPushButton *btnStartEndAddrChg = nullptr;
    // Who pays and how (each group behaves as radio buttons).
    QPushButton *btnChargeType1 = nullptr, *btnChargeType2 = nullptr, *btnChargeType3 = nullptr;
    QPushButton *btnPayType1 = nullptr, *btnPayType2 = nullptr, *btnPayType4 = nullptr;

    // ---- Pages ----
    QTabWidget *cxPageControl1 = nullptr;
    // 0 stores.
    QTableView *CTV_STNOLIST = nullptr;
    QStandardItemModel *stListModel = nullptr;
    QLineEdit *CTE_ST_NAME_SEARCH = nullptr;
    QPushButton *btnStSearch = nullptr;
    QLabel *lblStMoneySum = nullptr; // the listed stores' money summed
    // 1 delivery groups.
    QTableView *CTV_DVRY_TYPE = nullptr;
    QStandardItemModel *dvryTypeModel = nullptr;
    QLineEdit *CTE_DVRY_NAME = nullptr, *CTE_DVRY_TYPE_NAME = nullptr;
    QPushButton *btnDvrySearch = nullptr;
    // 2 customer: past orders; address history panel.
    QTableView *CTV_CU_ORD = nullptr, *CTV_CU_ADDR = nullptr;
    QStandardItemModel *cuOrdModel = nullptr, *cuAddrModel = nullptr;
    QWidget *pnl_Cu_Old_Addr = nullptr;
    QLabel *lblCuOldAddr = nullptr;    // its caption "고객이용 주소내역" (drags the panel)
    QPushButton *cxButton14 = nullptr; // its "닫기"
    // 3 address names: map, detail keypad, frequent places and the address search.
    QTabWidget *cxPageControl2 = nullptr, *cxPageControl4 = nullptr;
    QWidget *CRM_MAP = nullptr; // the route-map page's host
    QWidget *pageDetailKeys = nullptr;
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QComboBox *CCB_DISTANCE = nullptr;
    QTableView *cxGridADDRGrpAll = nullptr, *CTV_ADDR_GRP = nullptr, *CTV_ADDR_WORD = nullptr, *CTV_ADDR_DONG = nullptr;
    QStandardItemModel *addrGrpAllModel = nullptr, *addrGrpModel = nullptr, *addrWordModel = nullptr,
                       *addrDongModel = nullptr;
    QListWidget *CTV_BUNJI2 = nullptr, *CTV_CHOSUNG = nullptr;
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    QPushButton *cxButton106 = nullptr, *btnAddrWordSearch = nullptr;
    QWidget *PNL_ADDR_OVER = nullptr;
    // 4 status history.
    QTableView *CTV_ORD_HIST = nullptr;
    QStandardItemModel *ordHistModel = nullptr;
    // 5 money transfer (balances; the board's balance load fills them while the window is open, and a transfer
    // reads them from the server again).
    QLineEdit *cxCurrencyEdit2 = nullptr, *cxCurrencyEdit3 = nullptr;
    void showBalances(qint64 cashLessOutstanding, qint64 free);
    void showGroupBalances();                      // the user's group balances, masked without the grade to see them
    bool reloadGroupBalances();                    // read from the server and shown; false when none came
    kv::intake::TransferPanel *sendCash = nullptr; // receivers, amount, PIN, memo, "송금하기"
    // ---- Amounts and pay transfer (frm_accept_quick_money.cpp) ----
    static constexpr int kAmountMax = 9999999; // the largest amount a user may type (and its negative the least)
    void proc_Calc_Amount();
    void CCR_SRV_AMTExit();
    void proc_Load_Send_Cash();
    // 6 riders.
    QTableView *CTV_DVRY = nullptr;
    QStandardItemModel *dvryModel = nullptr;
    QLineEdit *CTE_DVLY_SEARCH = nullptr;
    QPushButton *btnRiderSearch = nullptr;
    kv::WkListFilter *dvryFilter = nullptr; // between dvryModel and CTV_DVRY
    void proc_Rider_Search();               // "검색" of the rider page
    void proc_Dvry_Filter();                // Enter in the rider search box
    // The user's saved phrases.
    QWidget *pnlUserMsg = nullptr;
    QLabel *lblUserMsgCaption = nullptr;  // "사용자 저장 문구" (drags the panel)
    std::array<QLabel *, 5> lblUserMsg{}; // "설정1".."설정5", Tag 1..5
    std::array<QLineEdit *, 5> CTE_USER_MSG{};

    // ---- Status buttons ----
    QGroupBox *CGB_ACC = nullptr; // new order: "접수", "문의", "닫기"
    QPushButton *CBT_ACCEPT = nullptr, *CBT_REQ = nullptr, *CBT_CLOSE = nullptr;
    QGroupBox *CGB_MOD = nullptr; // modify: "수정", "닫기"
    QPushButton *CBT_10009 = nullptr, *CBT_MOD_CLOSE = nullptr;
    QMenu *PPM_CANCEL = nullptr; // cancel reasons (data = reason code)

    // ---- Opening and closing (frm_accept_quick_open.cpp) ----
    void proc_Init();
    void proc_Acc_init();
    void proc_InitStGrid();
    void proc_Set_Store_View();
    void proc_St_Filter();
    void pickStoreRow(int row); // double click in the store list
    void proc_Close_Page();
    void setDefaultOrderTime(const QDateTime &now);
    // ---- Phrases and fee breakdown panels (frm_accept_quick_panels.cpp) ----
    void showUserPhrasePanel(); // the five saved phrases, ready to edit
    void saveUserPhrases();
    void refreshUserPhraseItems(); // the user's phrases at the end of the stock-phrase menu
    void showFeeBreakdown();
    // Whether the focus is in a box of the window (the breakdown's own aside) that the user types into.
    bool typingInForm() const;
    std::optional<QPoint> m_feePanelAt; // where the breakdown was last put (the user may drag it elsewhere)
    void useUserPhraseLabel(int tag);   // a click on "설정n": the n-th field in front of the notes
    // ---- Detail keypad (frm_accept_quick_keys.cpp) ----
    void openDetailKeys(int side); // 1 start, 2 destination
    void pressDetailKey(const QString &caption);
    // ---- Save and modify (frm_accept_quick_save.cpp) ----
    kv::courier::OrderForm currentForm() const;
    void proc_Order_Insert(const QString &sStatus);
    bool proc_Order_Update();
    bool func_Order_Confirm();
    bool func_CheckInput();
    void proc_Set_Ord_Path(const QString &sOrdPathCd);
    void CBT_10009Click();

    // ---- Customer, addresses, address search and fee (their own frm_accept_quick_*.cpp files) ----
    void proc_Load_Customer();
    void proc_Clear_Start_Addr();
    void proc_Set_Addr_Data(const TMSG_ADDR &addr);
    void proc_Open_Addr_Pop();
    void proc_Load_Dong_List();
    void proc_Load_Addr_Word();
    void proc_Load_Ord_Hist();
    // After a change of the order whose reply was lost: its history is read again and its tab shown (a
    // change the server made is listed there); what the user entered stays.
    void rereadOrderHistory();
    // After a new order whose reply was lost: the caller's past orders are read again and shown, so the
    // user sees whether the order was taken; nothing else changes. False when they did not come.
    bool rereadPastOrders();
    // The customer's record read again after its save's reply was lost; false when it did not come.
    bool rereadCustomerRecord();
    // The store's frequent places; a failed read is told.
    void loadStorePlaces(const QString &stCode);
    void showPastOrders(const QList<QStringList> &orders);
    void proc_Delivery_Charge();
    void proc_Load_Dvry_Grp();
    void proc_Refresh_Dvry_Grp();
    int func_DvryGrpDelayMin();
    // Customer and sides (frm_accept_quick_customer.cpp).
    void proc_Load_Cu_Addr();
    void proc_Save_Customer();
    void proc_SetStAddrDate(const TMSG_ADDR &addr);
    kv::courier::QuickSide startSide() const;
    void setStartSide(const kv::courier::QuickSide &side);
    kv::courier::QuickSide destinationSide() const;
    void setDestinationSide(const kv::courier::QuickSide &side);
    void takeHistoryRowAt(int row);
    void openPastOrderAt(int row);
    void swapStartAndDestination();
    void clearDestinationSide();
    void showRouteMap();
    void usePhrase(const QString &phrase); // "★" phrase "★" in front of the notes
    QString lastRouteMapUrl;               // the route map's last address
    // Address tab (frm_accept_quick_address.cpp).
    void proc_Load_Addr_Daum();
    void proc_Load_Addr_Detail(int row, int side);
    void applyWordRow(int row, int side);
    void addrDongClick(int row);
    void addrKeypadClick(const QString &key);
    void addrListReset();
    QPushButton *btnAddrReset = nullptr;
    // ---- Order detail load and the status strip (frm_accept_quick_load.cpp) ----
    void proc_Load_Order_Detail();
    void applyOrderDetail(const kv::courier::CourierDetail &d);
    void applyStatusView(const kv::courier::StatusView &view);
    QString shownStatusGroup() const;    // "CGB_ST1001"... of the loaded order, empty for none
    QString pressedStatusButton() const; // "CBT_1001"... of the loaded order, empty for none
    void cxButton86Click();              // "배달요청": save the changes, then request the delivery
    QString GS_ORD_DT, GS_ST_TEL, CTE_BR_NO;
    QString CTE_ORG_ORD_NO; // the order this one was made from, "0" for none
    QWidget *pnlStatusStrip = nullptr;
    QPushButton *cxButton86 = nullptr;

    // ---- Status actions (frm_accept_quick_status.cpp) ----
    int FICANCEL_TYPE = 0; // the last cancel button: 1 plain cancel, 2 cancel and settlement cancel
    void proc_ppm_Click(QAction *sender);
    int lastCancelReason() const { return m_lastCancelReason; }
    void proc_Set_Status_Buttons(bool bEnable);
    // Both resets: no status action in a window opened from the past orders.
    void lockPastOrder();
    void riderCellClicked(const QModelIndex &index);             // "즉시배차" of the rider page
    QPushButton *shownGroupButton(const QString &caption) const; // in the shown status group, or nullptr
    QPushButton *cxButton28 = nullptr, *cxButton32 = nullptr;    // the shared-order group's "배차", "배차취소"
    QWidget *pnlInput = nullptr;                                 // the order's input area above the pages
    void showSharedOrder(); // an order of a store outside the user's list: read-only, dispatch only

    // The events of the side fields and labels (a double-click on "도 착 지" clears the destination, a
    // click in an address field opens the address search, entering a detail field marks its side).
    bool sideEvent(QObject *watched, QEvent *event);

    // What the user typed or changed since the window was opened or its order loaded: closing would drop
    // it. Saves close without asking; "닫기" asks first (closeAsked).
    bool hasUnsavedWork() const;
    void closeAsked();

private:
    QStringList workSnapshot() const;
    kv::PageWork m_work{this, [this] { return workSnapshot(); }}; // workSnapshot() since opened or loaded
    kv::intake::MadeOrderWatch m_orderWatch;                      // the new-order save after a lost reply
    // The window after a save whose reply was lost: the order it made found, it becomes that order's modify
    // page.
    bool becomeMadeOrder(const kv::intake::MadeOrder &order);
    // The customer-record save after a lost reply.
    kv::intake::RereadGate m_customerGate;
    class PopupReceiver;
    void connectCustomerHandlers();
    void connectAddressHandlers();
    void connectFeeHandlers();
    void buildPhraseMenu();
    void clearCustomerCard();
    void focusSideDetail(QLineEdit *detail);
    bool popupInUse() const;
    const TST_LIST *addressStore() const;
    void showAddrPage(int page);
    void setPageTabWidth(int width); // every tab of cxPageControl1 gets this width
    QString m_cardPhone;             // the phone whose customer the card shows
    // The loaded order's payer and pay type when no button shows them (OrderForm::keptPayer, keptPayType).
    std::optional<QString> m_keptPayer, m_keptPayType;
    // The group balances read after a transfer (they stand until the board's cash load changes the session's).
    std::optional<kv::courier::ReadGroupBalances> m_readBalances;
    PopupReceiver *m_popupReceiver = nullptr; // owned; made on first use of the popup
    void buildInputArea(QWidget *host);
    void buildPages();
    void buildButtons(QWidget *host);
    void resetCommon(bool fromCall);
    void setStoreViewFromRow(int row);
    void connectHandlers();
    void buildDetailKeys();
    void buildPanels();
    void buildStatusPanel();
    void connectRiderHandlers();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void connectMoneyHandlers();
    // The typed ranges back, for the next order (its amounts already 0): a loaded order may have widened them.
    void resetAmountRanges();
    void addStatusButtons(QGroupBox *box, const QString &group);
    void statusButtonClicked(QPushButton *button, int action);
    void runStatusAction(const std::function<int(kv::intake::PageStatusActions &)> &action);
    QVector<kv::intake::StoreRow> m_storeRows;
    int m_lastCancelReason = 0;
};

// Five new-order windows in slots 5 to 9, the modify window in the second slot of FRM_MOD_QUICK.
extern std::array<TFRM_ACCEPT_QUICK *, 10> FRM_ACP_QUICK;
extern std::array<TFRM_ACCEPT_QUICK *, 2> FRM_MOD_QUICK;
