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

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kv::intake {

// The page's amounts of an app or table order, as the goods section shows them.
struct AppOrderAmounts
{
    qint64 goods = 0, discount = 0, amount = 0;
};

// What the app or table order's panel reads and changes elsewhere on the page; the page hands it in.
struct AppOrderLinks
{
    // The order's number and the list it was read from.
    std::function<QString()> orderNo, listKind;
    // The page's state: the order's status and time, and whether its goods were touched.
    QString *orderStatus = nullptr, *orderDate = nullptr;
    bool *goodsTouched = nullptr;
    std::function<SavedOrder()> savedOrder;
    // A status button or group of the page by its object name (nullptr: none of that name).
    std::function<QPushButton *(const QString &)> button;
    std::function<QGroupBox *(const QString &)> group;
    std::function<void()> resetStatusPanel;
    std::function<void(int)> hidePageTab;
    std::function<void()> hideCustomerArea;
    // The order's goods lines: emptied, filled (and shown open), read.
    std::function<void()> clearGoods;
    std::function<void(const QList<BasketLine> &)> showGoods;
    std::function<QList<BasketLine>()> goodsLines;
    std::function<void(const AppOrderAmounts &)> showAmounts;
    // Unreadable amount boxes count as 0.
    std::function<AppOrderAmounts()> amounts;
    // The order's store chosen and its lists loaded; then applied with the order's path and name.
    std::function<void(const QString &code)> takeStore;
    std::function<void(const QString &path, const QString &name)> applyStore;
    // The customer by number, phone and phone hint, looked up.
    std::function<void(const QString &no, const QString &phone, const QString &hint)> takeCustomer;
    std::function<void(const QString &)> showPhone; // the customer phone as the page shows it
    std::function<void(const QString &)> showRemark;
    std::function<void()> takeOut; // the service kind becomes take-out
    // The pay kind: prepaid (with its kind code and the caption the order path shows, empty: none), cash or
    // card.
    std::function<void(const QString &kindCode, const QString &caption)> paidBefore;
    std::function<void()> paidCash, paidCard;
    // The pay kind as the page holds it: prepaid, its kind code, cash.
    std::function<bool()> prepaid, cash;
    std::function<QString()> prepaidKind;
};

class AppOrderPanel : public QObject
{
public:
    AppOrderPanel(QObject *parent, AppOrderLinks links);

    // ---- Store app and table orders (apporderpanel.cpp) ----
    // True while the page shows an app or table order (the panel pnlA2 is shown): the save and the status
    // buttons follow it.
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

    // The panel right under the order conditions' box (its first row stays in the reduced view).
    void buildAppOrderPanel(QGroupBox *conditions);
    void leaveAppOrderView(); // the opening's reset: the full view again

private:
    // The panel of an app or table order: order time and kind, visit and kitchen times (take-out only),
    // remark, customer phone and the hidden table numbers. Tests and roads reach them by object name.
    QWidget *pnlA2 = nullptr, *pnlA21F = nullptr, *pnlA22F = nullptr, *pnlA23F = nullptr, *pnlA24F = nullptr;
    QLineEdit *edtOrdTime = nullptr, *edtGubun = nullptr, *edtMemo = nullptr, *edtTel = nullptr,
              *edtTbGroupNo = nullptr, *edtTableNo = nullptr;
    QTimeEdit *dtpMin = nullptr;
    QComboBox *ccbKitchenTime = nullptr; // item data = minutes
    QStringList m_appLockedButtons;      // status buttons the app view switched off
    bool m_appOrderLoaded = false;
    QGroupBox *m_conditions = nullptr;
    AppOrderLinks m_links;
};

} // namespace kv::intake
