#pragma once
// The intake page's view of a loaded order beyond its fields: the history grid of "상세이력", the discount
// detail, the destination and non-contact photos, and the panels, rights, labels and pay buttons the
// order's kind and status decide. The history rows come from orderhistory.h and loadrules.h.

#include "intake/save/orderdetail.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace kv::intake {

// The other sections' controls a loaded order shows on (all of them are there but the discount caption).
struct LoadedOrderViews
{
    QLineEdit *discountAmount = nullptr; // its hint lists the discount lines
    QLabel *discountCaption = nullptr;
    QWidget *goodsList = nullptr, *menuBoardTab = nullptr; // locked with the goods
    // Delivery conditions.
    QLabel *makeTime = nullptr, *penalty = nullptr, *feeCaption = nullptr;
    QComboBox *waitTime = nullptr, *takeoutTime = nullptr, *readTime = nullptr, *groupCombo = nullptr;
    QSpinBox *addPrice = nullptr;
    QTableView *groupGrid = nullptr;
    QLineEdit *groupName = nullptr;
    QRadioButton *delivery = nullptr;
    QComboBox *orderPath = nullptr; // item data = code, Qt::UserRole + 1 = tag
    // Pay kinds.
    QPushButton *cardPaid = nullptr, *cashPaid = nullptr, *prepaid = nullptr;
    // The same-day action panel.
    QGroupBox *sameDayPanel = nullptr;
    QPushButton *sameDayEdit = nullptr, *sameDayReq = nullptr, *sameDayCancel = nullptr, *sameDayChange = nullptr;
};

// What the loaded order's view reads and changes elsewhere on the page; the page hands it in.
struct LoadedOrderLinks
{
    QWidget *page = nullptr; // the non-contact photo's page opens over it
    // The order's kind ("1009" same-day), number, the list it was read from, and its share group.
    std::function<QString()> orderType, orderNo, listKind, shareGroup;
    // The controls of the other sections (made after this section: read when used).
    std::function<LoadedOrderViews()> views;
    // A status button of the page by its object name (nullptr: the page has none of that name).
    std::function<QAbstractButton *(const QString &)> statusButton;
    std::function<void()> statusButtonsOff; // every status button disabled
    std::function<void()> hideDispatchTab;
};

class LoadedOrderPanel : public QObject
{
public:
    LoadedOrderPanel(QObject *parent, LoadedOrderLinks links);

    // ---- The loaded order's history, discount detail, photos and panels (loadedorderpanel.cpp) ----
    // The tab "상세이력" the history grid lives on (null before buildHistoryPanel).
    QWidget *historyTab() const;
    // The history rows as the grid shows them (columns: HistoryColumn of orderhistory.h).
    const QAbstractItemModel *history() const;
    // The order's history ("CS01_16_V01", same-day "CS01_36_V01") into CTV_ORD_HIST.
    void proc_Load_Ord_Hist();
    // A store app or table order's history ("CS01_57_V01") into CTV_ORD_HIST.
    void proc_Load_A2_Hist();
    // History rows (kv::intake::historyRowOf) into the grid, replacing its rows.
    void showOrderHistory(const QList<QStringList> &rows);
    // The discount lines ("CS01_15_V01") as the hint of the discount amount.
    void proc_Load_Discount();
    void btnImgUrlClick();
    void btnOrdPictureShowClick();
    // The parts of the loaded order's view beyond its fields: panels, rights, labels, combos, pay buttons.
    void applyLoadedView(const kv::intake::OrderHeader &h);
    void resetLoadedView();
    void buildHistoryPanel(QWidget *tab);

private:
    // Tests and roads reach these by object name.
    QTableView *CTV_ORD_HIST = nullptr;    // the history grid of the tab "상세이력"
    QFrame *CTV_ORD_HIST_FOOTER = nullptr; // its footer band
    QStandardItemModel *ordHistModel = nullptr;
    QPushButton *btnImgUrl = nullptr;         // "도착지 사진"
    QWidget *pnlOrdPictureShow = nullptr;     // "비대면 주문 사진 확인"
    QPushButton *btnOrdPictureShow = nullptr; // "비대면 주문 보기"
    // Hidden: the destination photo's file, the non-contact photo's address, the ready time first entered.
    QLineEdit *edtImgUrl = nullptr, *edtEaEndImg = nullptr, *edtOrgReadyTime = nullptr;
    LoadedOrderLinks m_links;
};

} // namespace kv::intake
