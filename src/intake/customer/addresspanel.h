#pragma once
// The intake page's destination: the address fields (filled only through proc_Set_Addr_Data), the address
// tab's search with its results, the store's frequent places, the dong and consonant lists, the detail-place
// words, the map and the address popup. Searches and lists come from addrfind.h and addrlists.h; a chosen
// address asks the page for its delivery fee.

#include "foundation/records/records_store.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;

namespace kv::intake {

// What the destination reads and changes elsewhere on the page; the page hands it in.
struct AddressLinks
{
    // The page: it owns the lists and routes the wheel; the caret moves only while it is shown; the address
    // popup opens over it.
    QWidget *page = nullptr;
    // The page's state: the store of the address lists (its row in ST_LIST, -1 none), the text of the last
    // address search, the wheel's target (1 the lists), 1 while the page itself sets the dong-kind radios,
    // the page tabs' tag (1 while the program switches them), the opening done, new (0) or modify, and the
    // host tab of a new-order page.
    const int *storeRow = nullptr;
    QString *lastSearch = nullptr;
    int *wheelTag = nullptr;
    const int *settingDongKind = nullptr;
    int *pagesTag = nullptr;
    bool *loaded = nullptr;
    const int *gubun = nullptr, *hostTab = nullptr;
    std::function<QTabWidget *()> pages;     // the page's tabs (3 the address tab)
    std::function<QWidget *()> customerArea; // the address buttons join its form
    std::function<QLineEdit *()> customerPhone;
    std::function<void()> requestFee;                           // the delivery fee of the destination asked for
    std::function<std::pair<QString, QString>()> storePosition; // the store's x and y
    std::function<void()> clearDistance;                        // no distance shown
};

class AddressPanel : public QObject
{
public:
    AddressPanel(QObject *parent, AddressLinks links);

    // ---- Address (addresspanel.cpp) ----
    void proc_Set_Addr_Data(const TMSG_ADDR &ADDR);
    void proc_Open_Addr_Pop();
    QPushButton *btnGrpAllGoodsWordSearch = nullptr; // "주소 검색"
    QStandardItemModel *addrResultModel = nullptr;   // rows of cxGridADDRGrpAll
    void btnGrpAllGoodsWordSearchClick();
    void proc_Load_Addr_Daum(int page);
    void proc_Load_Addr_Detail(int row);
    void CCB_DISTANCEPropertiesCloseUp();
    // Loads the store's frequent places when missing.
    void loadStoreFavourites(const QString &stCode);
    // ---- Address lists, map and detail-place words (addresspanel_lists.cpp) ----
    QTableView *CTV_ADDR_DONG = nullptr;         // dong names ("법정동" / "행정동")
    QStandardItemModel *addrWordModel = nullptr; // rows of CTV_ADDR_WORD
    QPushButton *cxButton105 = nullptr;          // "초기화"
    QPushButton *cxButton106 = nullptr;          // "자주쓰는 명칭"
    QPushButton *CBT_ADDR = nullptr, *CBT_MAP = nullptr, *CBT_ADDR_NAME = nullptr, *cxButton76 = nullptr,
                *cxButton61 = nullptr;
    QWidget *CRM_MAP = nullptr;       // holds the embedded map page
    QWidget *PNL_ADDR_OVER = nullptr; // covers the page's lists while the address popup is used
    QString lastMapUrl;               // the address last handed to the map page
    void proc_Fill_Dong_Grid();
    void proc_Load_Dong_List();
    void addrDongClick(int row);
    void addrKeypadClick(const QString &key);
    void addrListFilterClick(); // a consonant or group row was clicked
    void addrListReset();       // "초기화"
    void addrDongKindClick(int tag);
    void CBT_MAPClick();
    void detailWordClick(int tag, const QString &caption); // tag -1: a word button
    void cxButton61Click();
    void clearPageAddress(); // double-click on the address caption
    // The page's address as a record (what the address popup gives back on "닫기").
    TMSG_ADDR currentAddressRecord() const;
    // Shows the address tab's list page: 0 the frequent names, 1 the search results.
    void showAddrListPage(int page);
    const TST_LIST *addressStore() const; // the store of the address lists (CTV_ADDR_GRPTag)
    // The store's frequent-place groups in CTV_ADDR_GRP, its frequent names emptied.
    void fillFrequentPlaceGroups(const TST_LIST &st);
    // Tab 3: address search, frequent places, lists.
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QComboBox *CCB_DISTANCE = nullptr; // radius in km
    QTableView *cxGridADDRGrpAll = nullptr, *CTV_ADDR_GRP = nullptr, *CTV_ADDR_WORD = nullptr;
    QTabWidget *cxPageControl2 = nullptr, *cxPageControl4 = nullptr;
    QListWidget *CTV_BUNJI2 = nullptr, *CTV_CHOSUNG = nullptr;
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    QGroupBox *cxGroupBox36 = nullptr;
    // Address fields: filled only through proc_Set_Addr_Data.
    QLineEdit *CTE_ADDR_NAME = nullptr, *CTE_ADDR1 = nullptr, *CTE_ADDR_NAME_OLD = nullptr,
              *CTE_ADDR_NAME_NEW = nullptr, *CTE_AREA1 = nullptr, *CTE_AREA2 = nullptr, *CTE_AREA7 = nullptr,
              *CTE_CU_ADDR_8 = nullptr, *CTE_CU_ADDR_9 = nullptr, *CTE_CU_ADDR_10 = nullptr, *CTE_CU_ADDR_11 = nullptr,
              *CTE_CU_ADDR_12 = nullptr, *CTE_CU_MAP_X = nullptr, *CTE_CU_MAP_Y = nullptr;

    void bindAddressSearch();           // addresspanel.cpp
    void buildAddressTab(QWidget *tab); // addresspanel_lists.cpp
    void bindAddressLists();

    QLineEdit *CM_ADDR_DETAIL = nullptr; // the detail of the address
    QLabel *cxLabel8 = nullptr;

private:
    bool m_addrFilling = false;
    AddressLinks m_links;
};

} // namespace kv::intake
