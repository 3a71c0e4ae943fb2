#pragma once
// The intake page's goods: the goods box with the basket tree (CTL_GOODS shows the order's goods lines),
// the amount boxes, the line editor that renames a basket line and its options, and the menu popup that
// takes the basket over while it shows. The lines and their sums live in basket.h; the amounts follow
// every change of the basket (proc_Charge).

#include "intake/goods/basket.h"
#include "intake/goods/basketmodel.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeView;
class QWidget;

namespace kv::intake {
class MenuPopBasket;
}

namespace kv::intake {

// What the goods section reads and starts elsewhere on the page; the page hands it in.
struct GoodsLinks
{
    QWidget *page = nullptr;        // the page: the line editor floats over it
    std::function<int()> storeRow;  // the chosen store's row in ST_LIST (-1: none)
    std::function<bool()> delivery; // delivery prices (else take-out prices)
    std::function<bool()> adultVerified;
    std::function<bool()> modifying;            // the page modifies a saved order
    std::function<void()> goodsTouched;         // a modified order's goods changed
    std::function<bool()> prepaidDown;          // the money section's "선결제" is down
    std::function<QTableView *()> goodsHistory; // the customer's goods history
    // The page's tabs (tab 4 the menu board) and whether their handler is suppressed just now.
    std::function<QTabWidget *()> pageTabs;
    std::function<bool()> tabsQuiet;
    std::function<void()> hideMenuBoardNotice; // the menu board's own notice
    std::function<bool()> openMenuPop;         // the menu popup on this page; false when it cannot open
};

class GoodsPanel : public QObject
{
public:
    GoodsPanel(QObject *parent, GoodsLinks links);

    // ---- Goods basket and amounts (goodspanel.cpp) ----
    kv::intake::Basket *basket = nullptr; // the order's goods lines; CTL_GOODS shows them
    kv::intake::BasketModel *basketModel = nullptr;
    // Amount boxes (",0" currency texts): goods, discount, service fee, amount to collect, money used,
    // and the hidden cup-deposit total.
    QLineEdit *CCR_GOODS_AMT = nullptr, *CCR_DOWN_AMT = nullptr, *CCR_SRV_AMT = nullptr, *CCR_AMOUNT = nullptr,
              *CCR_PRE_AMT = nullptr, *edtCupPrice = nullptr;
    // Adds (AMode 0) or subtracts (AMode 1) one unit of a goods line or of an add-on under it, showing the
    // refusals, then recomputes the amounts.
    void proc_Add_Order_Goods(int AMode, const QString &AGoodsCd, const QString &AOp1Cd, const QString &AOp2Cd,
                              const QString &AOp3Cd, const QString &AOp4Cd, const QString &AAddGoodsCd);
    // Recomputes the lines and the amount boxes from the basket.
    void proc_Charge();
    // The goods the page adds from: the current store row, the delivery or take-out price, the customer's
    // adult verification.
    kv::intake::BasketGoodsSource basketSource() const;
    // The focused basket line (invalid when none).
    kv::intake::BasketRef focusedBasketLine() const;
    // The basket's buttons and double clicks on a cell of the tree.
    void basketCellClicked(const QModelIndex &index);
    void basketCellDoubleClicked(const QModelIndex &index);
    // A click on a cell of the customer's goods history.
    void goodsHistoryClicked(const QModelIndex &index);
    // ---- Menu popup (goodspanel_menupop.cpp) ----
    QLabel *pnlAlarmPopup = nullptr; // "팝업메뉴를 사용중입니다." over the menu tab
    // Opens the menu popup from the basket, when the popup and the on-screen keyboard are both on.
    void proc_Show_Menu_Pop();
    // Opens the menu popup on this page's basket; false when the store is not in the store list.
    bool openMenuPopup();
    qint64 discountAmount() const; // CCR_DOWN_AMT
    qint64 serviceAmount() const;  // CCR_SRV_AMT
    // "닫기" of the popup: its basket, discount and service fee replace the page's, and the amounts follow.
    void takeMenuPopBasket(const kv::intake::MenuPopBasket &cart);
    // The basket and the goods history take no input while the popup shows.
    void setBasketLocked(bool locked);
    bool isBasketLocked() const;

    // ---- Goods line editor (goodspanel_lineeditor.cpp) ----
    QFrame *pnlGoodsModify = nullptr; // "상품수정", hidden until a name is double-clicked
    QWidget *pnlGoodsName = nullptr;
    std::array<QWidget *, 4> pnlOpName{}; // pnlOp1Name .. pnlOp4Name
    QLabel *lblGoodsName = nullptr;
    QLineEdit *edtGoodsName = nullptr;
    std::array<QLineEdit *, 4> edtOpName{}; // edtOp1Name .. edtOp4Name
    QPushButton *btnGoodsModify = nullptr, *btnGoodsModifyCancel = nullptr;
    void procGoodsPnlInit();
    // Opens the editor on a basket line (the double click on its name); false when there is no such line.
    bool openGoodsEditor(kv::intake::BasketRef ref);
    void btnGoodsModifyClick();
    void btnGoodsModifyCancelClick();

    QGroupBox *cxGroupBox1 = nullptr; // goods box
    QTreeView *CTL_GOODS = nullptr;   // shows `basket` (see the goods section below)
    void bindMenuPop();
    void bindBasket();      // goodspanel.cpp
    void bindGoodsEditor(); // goodspanel_lineeditor.cpp

private:
    // The line the editor is open on: its goods line's key and, for an add-on line, the add-on code.
    QString m_editedKey, m_editedAddOn;
    GoodsLinks m_links;
};

} // namespace kv::intake
