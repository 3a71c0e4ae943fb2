#pragma once
// The address popup ("주소검색"): a borderless stay-on-top window over the main window with the same
// address lists as the intake page's own tab, the address search, and a box with the selected address.
// It is created on first use and kept for the run; every opening copies the calling page's address and
// gives it back on "닫기". The rules are the window-free ones of addrlists.h and addrfind.h.

#include "foundation/records/records_store.h"
#include "intake/customer/placelists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <functional>

class TFRM_ACCEPT;

// A window of another kind than the intake pages (the courier intake) that opens the popup: it gets the
// popup's choice while the popup's sender kind is kSenderOther.
class AddrPopReceiver
{
public:
    virtual ~AddrPopReceiver() = default;
    virtual void popupAddress(const TMSG_ADDR &addr) = 0; // the choice (or the old address on "닫기")
    virtual bool popupLoaded() const = 0;                 // the receiver's GB_LOAD
    virtual void popupClosed() = 0;                       // the popup closed: the receiver takes the focus
    virtual QWidget *popupHost() = 0;                     // the window the popup is placed over
};

class TFRM_ACP_ADDR_POP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP_ADDR_POP(QWidget *parent = nullptr);
    ~TFRM_ACP_ADDR_POP() override;

    int Tag = -1;            // the store (row of ST_LIST) whose lists are shown
    int GI_GUBUN = 0;        // the calling page's mode
    int FI_SENDER_GUBUN = 0; // 0 an intake page (FI_SENDER_TAG), 1 the modify page, kSenderOther the receiver
    static constexpr int kSenderOther = 2;
    AddrPopReceiver *otherReceiver = nullptr; // used only while FI_SENDER_GUBUN is kSenderOther
    int FI_SENDER_TAG = 0;
    TMSG_ADDR OLD_ADDR; // the calling page's address at the opening
    QString GS_ADDR_SEARCH;
    int cxGroupBox36Tag = 0;

    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QComboBox *CCB_DISTANCE = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch = nullptr, *cxButton106 = nullptr, *cxButton105 = nullptr,
                *BTN_KEYBOARD = nullptr;
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    QTableView *CTV_ADDR_DONG = nullptr, *CTV_ADDR_GRP = nullptr, *CTV_ADDR_WORD = nullptr, *cxGridADDRGrpAll = nullptr;
    QStandardItemModel *dongModel = nullptr, *groupModel = nullptr, *wordModel = nullptr, *resultModel = nullptr;
    QListWidget *CTV_BUNJI2 = nullptr, *CTV_CHOSUNG = nullptr;
    QTabWidget *cxPageControl4 = nullptr;
    // The selected address.
    QLineEdit *CTE_ADDR1 = nullptr, *CTE_ADDR_NAME = nullptr, *CM_ADDR_DETAIL = nullptr;
    QLabel *CLB_DIS = nullptr;
    QPushButton *cxButton2 = nullptr, *cxButton3 = nullptr; // "선택완료", "닫기"
    QList<QPushButton *> copyButtons;                       // tags 0, 1, 2

    void proc_Set_Init();
    void proc_Close();
    void proc_Fill_Dong_Grid();
    void proc_Load_Dong_List();
    void searchClick();
    void dongClick(int row);
    void keypadClick(const QString &key);
    void reset();
    void dongKindClick(int tag);
    // Picks row of the visible list (frequent names or search results) and hands it to the page.
    void pick(int row);
    void copyClick(int tag);
    void closeClick(); // "닫기": the page gets its old address back
    // The page that receives the address (none while another kind of window is the sender).
    TFRM_ACCEPT *targetPage() const;
    AddrPopReceiver *activeReceiver() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSelected(const TMSG_ADDR &a);
    void showListPage(int page);
    bool m_filling = false;
};

extern TFRM_ACP_ADDR_POP *FRM_ACP_ADDR_POP;

// How a window with an address tab (an intake page, the courier window) opens its address tools: the
// tab's frequent-place lists, or the popup over the window when the user's AddrPopup setting is "Y".
struct AddrToolsOpening
{
    QWidget *window = nullptr;         // the page or window itself
    QTabWidget *pages = nullptr;       // its page control; the address tab is page 3
    int *pagesTag = nullptr;           // the page control's tag, 1 while the program switches pages
    QTabWidget *addrPages = nullptr;   // the address tab's inner pages; the lists are page 2
    std::function<void(int)> showList; // the window's own: list page 0 the frequent places, 1 the results
    bool hasGroups = false;            // the store has place groups: the lists open on them
    QWidget *cover = nullptr;          // PNL_ADDR_OVER, over the tab while the popup is used
    QLineEdit *search = nullptr;       // the tab's search box (focused when the tab is used)
    QLineEdit *phone = nullptr;        // the customer phone (focused while the window is not loaded)
    bool *loaded = nullptr;            // the window's GB_LOAD
    // What the popup is opened with.
    TMSG_ADDR oldAddr;                   // the window's address, given back on "닫기"
    int gubun = 0;                       // the window's GI_GUBUN
    int senderKind = 0;                  // FI_SENDER_GUBUN
    AddrPopReceiver *receiver = nullptr; // set as the popup's receiver when given
    int senderTag = 0;                   // the window's Tag
    int storeRow = -1;                   // the store whose lists the popup shows
    bool destinationEmpty = true;        // no destination position yet: the popup may take a place over
};
// The opening of a window that names its parts as the intake page does (cxPageControl1 with its tag,
// GB_LOAD, GI_GUBUN, Tag, CTV_ADDR_GRPTag; on its address part cxPageControl2, PNL_ADDR_OVER,
// CTE_ADDR_WORD_S2, CTE_CU_MAP_X; on its customer part CTE_CU_TEL); the window adds its list pages, whether
// it has groups, its address and its sender kind. A window that holds all of them itself passes itself
// for each part.
template <class Window, class AddressPart, class CustomerPart>
AddrToolsOpening addrToolsOf(Window &w, AddressPart &address, CustomerPart &customer)
{
    AddrToolsOpening o;
    o.window = &w;
    o.pages = w.cxPageControl1;
    o.pagesTag = &w.cxPageControl1Tag;
    o.addrPages = address.cxPageControl2;
    o.cover = address.PNL_ADDR_OVER;
    o.search = address.CTE_ADDR_WORD_S2;
    o.phone = customer.CTE_CU_TEL;
    o.loaded = &w.GB_LOAD;
    o.gubun = w.GI_GUBUN;
    o.senderTag = w.Tag;
    o.storeRow = w.CTV_ADDR_GRPTag;
    o.destinationEmpty = address.CTE_CU_MAP_X->text().isEmpty();
    return o;
}
template <class Window> AddrToolsOpening addrToolsOf(Window &w)
{
    return addrToolsOf(w, w, w);
}
void openAddressTools(const AddrToolsOpening &o);
// The popup, created on first use as a window of owner (the main window), which deletes it with itself.
TFRM_ACP_ADDR_POP *addrPopup(QWidget *owner = nullptr);
