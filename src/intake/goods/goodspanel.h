#pragma once
// The intake page's goods: the goods box with the basket tree (CTL_GOODS shows the order's goods lines),
// the amount boxes, the line editor that renames a basket line and its options, and the menu popup that
// takes the basket over while it shows. The lines and their sums live in basket.h; the amounts follow
// every change of the basket (proc_Charge). The controls are the section's own: the page, the saves and
// the menu popup read and change the goods and the amounts through it.

#include "intake/goods/basket.h"
#include "intake/goods/basketmodel.h"

#include <QObject>
#include <QString>
#include <QStringList>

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
struct AmountBoxes;
} // namespace kv::intake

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

// The amount boxes under the basket, by what they hold ("," grouped currency texts).
enum class GoodsAmount
{
    Goods,     // "상품금액": the lines' sum, or the amount typed when there is no line
    Discount,  // "할인금액"
    Service,   // "봉사료"
    Prepaid,   // "머니": the customer's money used
    ToCollect, // "받을금액"
    CupDeposit // the hidden cup-deposit total
};

class GoodsPanel : public QObject
{
public:
    GoodsPanel(QObject *parent, GoodsLinks links);

    // ---- Building (goodspanel.cpp, goodspanel_menupop.cpp) ----
    // The goods box ("cxGroupBox1") with the basket's tree; the page places it.
    QGroupBox *buildGoodsBox(QWidget *parent);
    // The tree over the basket, its buttons, the amount boxes under it, the goods history's click and the
    // line editor; after buildGoodsBox.
    void bindBasket();
    // The menu tab's notice and the popup's openings from the tab and the basket; after the page's tabs.
    void bindMenuPop();
    // The goods box: the fee edit moves into it while the conditions are locked, and the fee's breakdown
    // opens over its foot.
    QWidget *goodsBox() const;
    // The basket's tree, which a loaded order locks with the goods.
    QWidget *goodsList() const;
    // The amount boxes, which the money section watches and a loaded order's discount hint marks.
    kv::intake::AmountBoxes amountBoxes() const;

    // ---- Goods lines (goodspanel.cpp) ----
    // The order's goods lines and their sums; they change only through the panel.
    const kv::intake::Basket &basket() const { return *m_basket; }
    // The lines of a loaded order or of a page's work taken over replace the basket's, shown unfolded; the
    // amounts stay as they are.
    void showGoods(const QList<kv::intake::BasketLine> &lines);
    // The lines go; the amounts stay as they are (the caller sets them).
    void clearGoods();
    // A new order: no line, and every amount box reads 0.
    void resetGoods();
    // The goods of another store go with their amount, and the amounts follow; false when there were none.
    bool dropGoods();
    // Adds (AMode 0) or subtracts (AMode 1) one unit of a goods line or of an add-on under it, showing the
    // refusals, then recomputes the amounts.
    void proc_Add_Order_Goods(int AMode, const QString &AGoodsCd, const QString &AOp1Cd, const QString &AOp2Cd,
                              const QString &AOp3Cd, const QString &AOp4Cd, const QString &AAddGoodsCd);
    // Recomputes the lines and the amount boxes from the basket.
    void proc_Charge();
    // Opens the editor on a basket line (the double click on its name); false when there is no such line.
    bool openGoodsEditor(kv::intake::BasketRef ref);
    // A refused save's goods line: current and focused in the tree.
    void focusGoodsLine(int line);

    // ---- Amounts (goodspanel.cpp) ----
    // A box's amount (0 when it holds no number); setting one shows it grouped and recomputes nothing.
    qint64 amount(kv::intake::GoodsAmount which) const;
    void setAmount(kv::intake::GoodsAmount which, qint64 won);
    // A refused save's amount box takes the focus.
    void focusAmount(kv::intake::GoodsAmount which);
    // What the user typed, for the page's unsaved-work check: the discount, service and money boxes and
    // each line's goods with its quantity.
    QStringList typedValues() const;

    // ---- Menu popup (goodspanel_menupop.cpp) ----
    // Opens the menu popup from the basket, when the popup and the on-screen keyboard are both on.
    void proc_Show_Menu_Pop();
    // Opens the menu popup on this page's basket; false when the store is not in the store list.
    bool openMenuPopup();
    // "닫기" of the popup: its basket, discount and service fee replace the page's, and the amounts follow.
    void takeMenuPopBasket(const kv::intake::MenuPopBasket &cart);
    // The basket and the goods history take no input while the popup shows.
    void setBasketLocked(bool locked);
    bool isBasketLocked() const;

private:
    // The goods the page adds from: the current store row, the delivery or take-out price, the customer's
    // adult verification.
    kv::intake::BasketGoodsSource basketSource() const;
    QLineEdit *boxOf(kv::intake::GoodsAmount which) const;
    // The basket's buttons and double clicks on a cell of the tree.
    void basketCellClicked(const QModelIndex &index);
    void basketCellDoubleClicked(const QModelIndex &index);
    // A click on a cell of the customer's goods history.
    void goodsHistoryClicked(const QModelIndex &index);
    // The line editor (goodspanel_lineeditor.cpp): built hidden over the page, "수정" and "취소".
    void bindGoodsEditor();
    void procGoodsPnlInit();
    void btnGoodsModifyClick();
    void btnGoodsModifyCancelClick();

    // Tests and roads reach the controls by object name.
    QGroupBox *cxGroupBox1 = nullptr; // goods box
    QTreeView *CTL_GOODS = nullptr;   // shows the basket
    kv::intake::Basket *m_basket = nullptr;
    kv::intake::BasketModel *m_basketModel = nullptr;
    // Amount boxes: goods, discount, service fee, amount to collect, money used, and the hidden cup-deposit
    // total.
    QLineEdit *CCR_GOODS_AMT = nullptr, *CCR_DOWN_AMT = nullptr, *CCR_SRV_AMT = nullptr, *CCR_AMOUNT = nullptr,
              *CCR_PRE_AMT = nullptr, *edtCupPrice = nullptr;
    QLabel *pnlAlarmPopup = nullptr; // "팝업메뉴를 사용중입니다." over the menu tab
    // The line editor: "상품수정", hidden until a name is double-clicked.
    QFrame *pnlGoodsModify = nullptr;
    QLabel *lblGoodsName = nullptr;
    QLineEdit *edtGoodsName = nullptr;
    std::array<QWidget *, 4> pnlOpName{};   // pnlOp1Name .. pnlOp4Name
    std::array<QLineEdit *, 4> edtOpName{}; // edtOp1Name .. edtOp4Name
    QPushButton *btnGoodsModify = nullptr, *btnGoodsModifyCancel = nullptr;
    // The line the editor is open on: its goods line's key and, for an add-on line, the add-on code.
    QString m_editedKey, m_editedAddOn;
    GoodsLinks m_links;
};

} // namespace kv::intake
