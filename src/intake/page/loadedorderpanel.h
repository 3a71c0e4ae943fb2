#pragma once
// The intake page's view of a loaded order beyond its fields: the history grid of "상세이력", the discount
// detail, the destination and non-contact photos, and the panels, rights, labels and pay buttons the
// order's kind and status decide. The history rows come from orderhistory.h and loadrules.h.

#include "intake/save/orderdetail.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QFrame;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

class TFRM_ACCEPT;

namespace kv::intake {

class LoadedOrderPanel : public QObject
{
public:
    explicit LoadedOrderPanel(TFRM_ACCEPT *page);

    // ---- The loaded order's history, discount detail, photos and panels (loadedorderpanel.cpp) ----
    QTableView *CTV_ORD_HIST = nullptr;    // the history grid of the tab "상세이력"
    QFrame *CTV_ORD_HIST_FOOTER = nullptr; // its footer band
    QStandardItemModel *ordHistModel = nullptr;
    QPushButton *btnImgUrl = nullptr;         // "도착지 사진"
    QWidget *pnlOrdPictureShow = nullptr;     // "비대면 주문 사진 확인"
    QPushButton *btnOrdPictureShow = nullptr; // "비대면 주문 보기"
    // Hidden: the destination photo's file, the non-contact photo's address, the ready time first entered.
    QLineEdit *edtImgUrl = nullptr, *edtEaEndImg = nullptr, *edtOrgReadyTime = nullptr;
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
    TFRM_ACCEPT *m_page;
};

} // namespace kv::intake
