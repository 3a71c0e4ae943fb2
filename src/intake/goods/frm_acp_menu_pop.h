#pragma once
// The menu popup: a large touch-style window, kept above the others, in which the operator composes the
// goods of an order for the intake page that opened it. Groups and goods are offered as big buttons (ten
// groups and twenty goods per page, narrowed by group or Hangul initial range); the window keeps its own
// copy of the page's basket with a numeric keypad for quantity, unit price, discount and service fee, and
// "닫기" writes the basket, the discount and the service fee back into that page. One instance lives for
// the whole run; closing only hides it. The browsing and basket rules live in MenuPopGoods and
// MenuPopBasket; this window shows them and forwards the clicks.

#include "intake/goods/frm_acp_menu_pop_option.h"
#include "intake/goods/menupopbasket.h"
#include "intake/goods/menupopgoods.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <array>

class TFRM_ACCEPT;

// One goods tile: the name, a lower bar with "-", the price and "+", the adult mark and the sale-state
// button. Tags: name, price and sale-state parts goods index × 10, "+" × 10 + 1, "-" × 10 + 2.
class TFRM_GOODS_POP : public QGroupBox
{
    Q_OBJECT
public:
    explicit TFRM_GOODS_POP(QWidget *parent = nullptr);
    void show(const kv::intake::PopGoodsTile &tile);

    QToolButton *SB_NAME = nullptr, *SB_MINUS = nullptr, *CLB_CHARGE = nullptr, *SB_PLUS = nullptr;
    QLabel *CLB_ADULT = nullptr;
    QPushButton *CBT_USE = nullptr;
    QWidget *lowerBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TFRM_ACP_MENU_POP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP_MENU_POP(QWidget *parent = nullptr);

    // ---- Fields ----
    int FI_SENDER_GUBUN = 0; // 0 a new-order page, 1 the modify page
    int FI_SENDER_TAG = 0;   // the new-order page's slot in FRM_ACP_LIST
    QString FS_CU_ADULT_YN;  // the customer's adult verification as the page showed it
    kv::intake::MenuPopGoods goods;
    kv::intake::MenuPopBasket cart;

    // ---- Components ----
    QWidget *pnlGrp = nullptr, *pnlGoods = nullptr;
    QPushButton *btnGrpAll = nullptr, *btnGrpPrev = nullptr, *btnGrpNext = nullptr;
    std::array<QPushButton *, kv::intake::kPopGroupsPerPage> btnGrpPos{};
    std::array<QPushButton *, 9> btnGoodsFilter{}; // "전체", "ㄱ-ㄴ" .. "ㅍ-ㅎ", "기타" (tags 0 .. 8)
    QPushButton *btnGoodsPrev = nullptr, *btnGoodsNext = nullptr;
    std::array<TFRM_GOODS_POP *, kv::intake::kPopTilesPerPage> GSL_GOODS{};
    QTreeWidget *CTL_GOODS = nullptr;
    QLineEdit *edtGoodsSum = nullptr, *edtDiscountAmt = nullptr, *edtServiceAmt = nullptr, *edtTotalSum = nullptr;
    QPushButton *btnGoodsUp = nullptr, *btnGoodsDown = nullptr, *cxButton6 = nullptr, *cxButton1 = nullptr,
                *btnAddGoods = nullptr, *btnMinusGoods = nullptr, *btnDeleteGoods = nullptr, *cxButton4 = nullptr,
                *cxButton2 = nullptr, *btnMenuClose = nullptr;
    QWidget *pnlKeyInput = nullptr;
    QLabel *lbKeyTitle = nullptr;
    QLineEdit *edtKeyEditValue = nullptr;
    std::array<QPushButton *, 12> keyButtons{}; // "1" .. "9", "0", "00", "CLS"
    QPushButton *btnKeyInputValue = nullptr, *btnKeyCancel = nullptr;
    MenuPopOptionPanel *PNL_OPTION = nullptr; // the goods options panel

    // ---- Opening (by the page) ----
    // Prepares the window for the page and shows it; false (window hidden, page untouched) when the
    // page's store is not in the store list.
    bool openFor(TFRM_ACCEPT *page);
    void proc_LoadStart();
    void proc_SetClear();
    void proc_SetGroup(int iGrpPageNo);
    void proc_SetGoodsStruct();
    void proc_SetGoods(int iGoodsPageNo);

    // ---- Handlers ----
    void proc_SPF_Click(QObject *sender);
    void proc_GUSE_Click(QObject *sender);
    void proc_Add_Goods(int iType, const QString &sCode, const QString &sOp1, const QString &sOp2, const QString &sOp3,
                        const QString &sOp4, const QString &sAdd);
    bool func_Load_Option(const QString &sCode);
    void groupClicked(int k); // btnGrpPos01 .. btnGrpPos10 (k from 0)
    void initialClicked(int tag);
    void keyClicked(const QString &key);
    void keyEnter();                // "입력"
    void basketPage(int direction); // "위" -1 / "아래" +1
    void cxButton5Click();          // "닫기": apply and close
    // The page the basket goes back to, or nullptr.
    TFRM_ACCEPT *targetPage() const;

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildKeypad(QWidget *parent);
    void showBasket();       // the basket's lines in CTL_GOODS, the focus kept
    void proc_CalcSum();     // the amount fields
    void proc_SetKeyInput(); // shows the keypad for the opener just used
    void syncFocusFromTree();
    kv::intake::BasketGoodsSource goodsSource() const;
    void lockPage(TFRM_ACCEPT *page);
    QPointer<TFRM_ACCEPT> m_lockedPage; // the page whose basket is disabled while the window shows
    bool m_filling = false;
};

// The one menu popup of the run, created by the first page that opens it.
extern TFRM_ACP_MENU_POP *FRM_ACP_MENU_POP;
