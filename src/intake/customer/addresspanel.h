#pragma once
// The intake page's destination: the address fields (a chosen address fills them through
// proc_Set_Addr_Data; the page reads and restores them as a Destination), the address tab's search with its
// results, the store's frequent places, the dong and consonant lists, the detail-place words, the map and the
// address popup. Searches and lists come from addrfind.h and addrlists.h; a chosen address or a typed detail
// asks the page for its delivery fee. The controls are the panel's own: tests and roads find them by name.

#include "foundation/records/records_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QBoxLayout;
class QComboBox;
class QFormLayout;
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

struct PlaceListControls;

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

// The destination as the page's fields hold it.
struct Destination
{
    QString name;        // the building or place name (CTE_ADDR_NAME)
    QString address;     // the address as shown (CTE_ADDR1)
    QString fullAddress; // the address in full, the shown address's hint
    QString lotAddress;  // the lot-number address (CTE_ADDR_NAME_OLD)
    QString roadAddress; // the road-name address (CTE_ADDR_NAME_NEW)
    QString detail;      // the detail the user types (CM_ADDR_DETAIL)
    // The province and district, and the detail a loaded order came with (CTE_AREA1, CTE_AREA2, CTE_AREA7).
    QString area1, area2, area7;
    QString addr8, addr9, addr10, addr11, addr12; // the record's further parts (ADDR_8 to ADDR_12)
    QString mapX, mapY;                           // the position
    bool operator==(const Destination &) const = default;
};

class AddressPanel : public QObject
{
public:
    AddressPanel(QObject *parent, AddressLinks links);

    // ---- Building ----
    // The caption and the rows of the address (name, address, lot and road addresses, detail) into the
    // customer area's form (addresspanel.cpp).
    void buildAddressRows(QWidget *area, QFormLayout *form);
    // The address parts and the position, kept in the page's hidden row.
    void buildHiddenFields(QWidget *hidden, QBoxLayout *row);
    void buildAddressTab(QWidget *tab); // addresspanel_lists.cpp
    void bindAddressSearch();           // addresspanel.cpp
    void bindAddressLists();            // addresspanel_lists.cpp

    // ---- Address (addresspanel.cpp) ----
    // The one way a chosen record becomes the destination; the page is asked for its fee.
    void proc_Set_Addr_Data(const TMSG_ADDR &ADDR);
    void proc_Open_Addr_Pop();
    void btnGrpAllGoodsWordSearchClick();
    void proc_Load_Addr_Daum(int page);
    void proc_Load_Addr_Detail(int row);
    void CCB_DISTANCEPropertiesCloseUp();
    // Loads the store's frequent places when missing.
    void loadStoreFavourites(const QString &stCode);

    // ---- Address lists, map and detail-place words (addresspanel_lists.cpp) ----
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

    // ---- What the page reads and shows ----
    Destination destination() const;
    // Writes the fields that differ from d; the others are left as they are.
    void setDestination(const Destination &d);
    // A takeout order goes without its destination: only the shown address stays (its hint goes too).
    void clearForTakeout();
    // The address search's text and its results emptied.
    void clearSearch();
    // An opening: the caption back, the results emptied, the address tab on its lists, the lot-number keypad
    // ("0" first for a call's page) and the consonant column filled afresh.
    void resetLists(bool fromCall);
    // The address tab shows its lists (the search and the frequent names).
    void showListsTab();
    // The store's dong kind: administrative or legal dongs (the radios' own handler is not run).
    void setDongKind(bool administrative);
    // The search radius in km, when the list offers it.
    void setSearchRadius(const QString &km);
    // The detail's caret at its end, the focus taken when asked; selectDetail takes the focus with all the
    // detail selected (a refused save points at it).
    void takeDetailCaret(bool focus);
    void selectDetail();
    void setDetailEnabled(bool enabled);
    // What a masked order leaves to use: the address search, the map and the detail.
    void allowTools(bool search, bool map, bool detail);
    // The address tab's sub-page (0 the map, 1 the detail words, 2 the lists) and, on the lists, the list page
    // shown (0 the frequent names, 1 the search results), for the page's wheel.
    int shownTabPage() const;
    int shownListPage() const;
    // The wheel moves the frequent names' or the search results' current row.
    void stepPlaces(bool down);
    void stepResults(bool down);
    // The address last handed to the map page.
    const QString &mapUrl() const { return lastMapUrl; }
    // What the user typed (address, name, detail), for the page's unsaved-work snapshot.
    QStringList typedValues() const;

private:
    // Tests and roads reach the controls by object name.
    QPushButton *btnGrpAllGoodsWordSearch = nullptr; // "주소 검색"
    QStandardItemModel *addrResultModel = nullptr;   // rows of cxGridADDRGrpAll
    QTableView *CTV_ADDR_DONG = nullptr;             // dong names ("법정동" / "행정동")
    QStandardItemModel *addrWordModel = nullptr;     // rows of CTV_ADDR_WORD
    QPushButton *cxButton105 = nullptr;              // "초기화"
    QPushButton *cxButton106 = nullptr;              // "자주쓰는 명칭"
    QPushButton *CBT_ADDR = nullptr, *CBT_MAP = nullptr, *CBT_ADDR_NAME = nullptr, *cxButton76 = nullptr,
                *cxButton61 = nullptr;
    QWidget *CRM_MAP = nullptr;       // holds the embedded map page
    QWidget *PNL_ADDR_OVER = nullptr; // covers the page's lists while the address popup is used
    QString lastMapUrl;               // the address last handed to the map page
    // Tab 3: address search, frequent places, lists.
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    QComboBox *CCB_DISTANCE = nullptr; // radius in km
    QTableView *cxGridADDRGrpAll = nullptr, *CTV_ADDR_GRP = nullptr, *CTV_ADDR_WORD = nullptr;
    QTabWidget *cxPageControl2 = nullptr, *cxPageControl4 = nullptr;
    QListWidget *CTV_BUNJI2 = nullptr, *CTV_CHOSUNG = nullptr;
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    QGroupBox *cxGroupBox36 = nullptr;
    // Address fields: filled only through proc_Set_Addr_Data and setDestination.
    QLineEdit *CTE_ADDR_NAME = nullptr, *CTE_ADDR1 = nullptr, *CTE_ADDR_NAME_OLD = nullptr,
              *CTE_ADDR_NAME_NEW = nullptr, *CTE_AREA1 = nullptr, *CTE_AREA2 = nullptr, *CTE_AREA7 = nullptr,
              *CTE_CU_ADDR_8 = nullptr, *CTE_CU_ADDR_9 = nullptr, *CTE_CU_ADDR_10 = nullptr, *CTE_CU_ADDR_11 = nullptr,
              *CTE_CU_ADDR_12 = nullptr, *CTE_CU_MAP_X = nullptr, *CTE_CU_MAP_Y = nullptr;
    QLineEdit *CM_ADDR_DETAIL = nullptr; // the detail of the address
    QLabel *cxLabel8 = nullptr;          // "건물명칭"

    bool m_addrFilling = false;
    AddressLinks m_links;

    // placeListsOf reads the lists by their names.
    template <class Lists> friend PlaceListControls placeListsOf(QWidget *owner, Lists &w);
};

} // namespace kv::intake
