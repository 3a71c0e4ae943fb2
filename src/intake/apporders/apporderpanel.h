#pragma once
// The intake page's panel of a store app or table order: order time and kind, visit and kitchen times
// (take-out only), remark, customer phone and the hidden table numbers, with the reduced view such an
// order opens in, its load and its save. Its visibility tells the save and the status buttons that the
// page holds such an order; only an order read whole is saved. The rules live in apporder.h.

#include "intake/apporders/apporder.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTimeEdit;

class TFRM_ACCEPT;

namespace kv::intake {

class AppOrderPanel : public QObject
{
public:
    explicit AppOrderPanel(TFRM_ACCEPT *page);

    // ---- Store app and table orders (apporderpanel.cpp) ----
    // The panel of an app or table order: order time and kind, visit and kitchen times (take-out only),
    // remark, customer phone and the hidden table numbers. Its visibility tells the save and the status
    // buttons that the page holds such an order.
    QWidget *pnlA2 = nullptr, *pnlA21F = nullptr, *pnlA22F = nullptr, *pnlA23F = nullptr, *pnlA24F = nullptr;
    QLineEdit *edtOrdTime = nullptr, *edtGubun = nullptr, *edtMemo = nullptr, *edtTel = nullptr,
              *edtTbGroupNo = nullptr, *edtTableNo = nullptr;
    QTimeEdit *dtpMin = nullptr;
    QComboBox *ccbKitchenTime = nullptr; // item data = minutes
    bool isAppOrderView() const { return pnlA2 && !pnlA2->isHidden(); }
    // The reduced view of an app or table order (run at the end of the opening).
    void proc_A2ORDERViewSet();
    // The order in CTE_ORD_NO from "CS01_56_V01" into the page.
    void proc_Load_A2_Order();
    void applyAppOrderHeader(const kv::intake::AppOrderHeader &h);
    // The order's goods deleted on the server; true when accepted.
    bool funcA2GoodsInit();
    // The goods tree sent line by line; true in every case (problems are logged).
    bool proc_A2_Goods_Save();
    // The changed app or table order to the server; true when saved.
    bool proc_A2_Order_Update();
    // True once the opened order was read whole: only such an order is saved.
    bool appOrderLoaded() const { return m_appOrderLoaded; }

    void buildAppOrderPanel(); // apporderpanel.cpp
    void leaveAppOrderView();  // the opening's reset: the full view again

private:
    QStringList m_appLockedButtons; // status buttons the app view switched off
    bool m_appOrderLoaded = false;
    TFRM_ACCEPT *m_page;
};

} // namespace kv::intake
