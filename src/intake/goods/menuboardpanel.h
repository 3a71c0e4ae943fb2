#pragma once
// The intake page's menu board: the "메뉴판" tab with its goods groups, name search, price band, initial
// buttons and the pool of goods tiles, and the options panel that adds a goods line with its options and
// add-ons. What a click adds goes through the page's basket (goodspanel.h); the board's rows come from
// menuboard.h and the option choice from goodsoptions.h.

#include "foundation/records/records_store.h"
#include "intake/goods/goodsoptions.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QWidget;
class TFRM_GOODS;

namespace kv::intake {

class Basket;

// The filters the board was last built with, kept by the page (the opening forces the next build).
struct MenuBoardBuilt
{
    bool *stale = nullptr; // the next build runs whatever the filters
    QString *store = nullptr, *name = nullptr, *band = nullptr, *group = nullptr, *initial = nullptr;
};

// What the menu board reads and changes elsewhere on the page; the page hands it in.
struct MenuBoardLinks
{
    QWidget *page = nullptr;       // the options panel floats over it, centred; a narrow window gets smaller tiles
    int *wheelTag = nullptr;       // the wheel's target: 1 the board, 0 its filters
    const int *storeRow = nullptr; // the chosen store's row in ST_LIST (-1 none)
    std::function<const TST_LIST *()> store;
    std::function<bool()> delivery; // the price is the delivery one (else the take-out one)
    std::function<const Basket *()> basket;
    std::function<void(const GoodsAddRequest &)> addGoods; // one unit through the basket's add routine
    MenuBoardBuilt built;
};

class MenuBoardPanel : public QObject
{
public:
    MenuBoardPanel(QObject *parent, MenuBoardLinks links);

    // ---- Menu board and goods options (menuboardpanel.cpp) ----
    // Builds the board into the "메뉴판" tab (its layout a QVBoxLayout) and the options panel over the page.
    void buildMenuBoard(QWidget *menuTab);
    // The "메뉴판" tab the board was built into.
    QWidget *menuTab() const { return cxTabSheet6; }
    // The goods tiles made so far, in board order (tiles are hidden when unused, never freed).
    const QVector<TFRM_GOODS *> &tiles() const { return GSL_GOODS; }
    // The initial filter (0 all, 1 to 8 an initial button's tag) and the initials it stands for.
    int initialFilter() const { return cxGroupBox18Tag; }
    QString initialHint() const { return cxGroupBox18Hint; }
    void proc_Load_Menu_Board();
    // The menu tab was shown: the board in the page, or nothing here when the menu popup is in use.
    void showMenuTab();
    // The goods groups hidden (goods are picked in the menu popup).
    void hideGoodsGroups();
    // An opened page: every tile hidden, the name text emptied, the first price band, the next build forced.
    void resetMenuBoard();
    // Rebuilds the goods group list for the current store.
    void fillGoodsGroups(bool appOrderPanel);
    // The filter handlers.
    void initialButtonClick(int tag);
    void CTV_GOODS_GRPCellClick(int row);
    void CCB_CHARGEPropertiesChange();
    void cxButton2Click();
    void CBT_USEClick(int position);
    void proc_Mod_Goods_Status(const QString &AGoodsCd, const QString &AState);
    // The options panel.
    void proc_SPF_Click(int tag);
    void proc_Load_Option(const QString &sCode);
    void proc_Set_Option_Name();
    void cxButton22Click(int mode);
    void CTV_ADD_GOODSCellClick(int row, int column);
    void cxButton18Click();
    const kv::intake::GoodsOptionChoice &optionChoice() const { return m_optionChoice; }

    // Adds or removes one unit through the basket's add routine.
    void addGoodsToBasket(const kv::intake::GoodsAddRequest &r);
    bool basketHasLine(const QString &key) const;

private:
    void buildOptionsPanel();

    // Tests and roads reach the controls by object name.
    QWidget *cxTabSheet6 = nullptr; // the "메뉴판" tab
    QGroupBox *cxGroupBox15 = nullptr, *cxGroupBox16 = nullptr, *cxGroupBox18 = nullptr, *cxGroupBox20 = nullptr;
    QTreeWidget *CTV_GOODS_GRP = nullptr; // columns "상품그룹" and the hidden "그룹코드"
    QLineEdit *CTE_GOODS_NAME = nullptr;
    QPushButton *cxButton2 = nullptr; // "검색"
    QComboBox *CCB_CHARGE = nullptr;  // price band
    // The nine initial buttons: CBT_ST_ALL, CBT_ST_ACC, cxButton3, cxButton5, cxButton6, cxButton7, cxButton8,
    // cxButton13 and cxButton15 (tags 0 to 8).
    std::array<QPushButton *, 9> initialButtons{};
    int cxGroupBox18Tag = 0;
    QString cxGroupBox18Hint;
    QScrollArea *cxScrollBox1 = nullptr;
    QWidget *CGB_GOODS = nullptr;
    QVector<TFRM_GOODS *> GSL_GOODS; // the tile pool; tiles are hidden, never freed
    // The options panel (PNL_OPTION).
    QFrame *PNL_OPTION = nullptr;
    QGroupBox *cxGroupBox21 = nullptr; // title; its hint holds the goods code on the panel
    QPushButton *cxButton18 = nullptr; // "닫기"
    std::array<QTreeWidget *, 4> CTV_OP{};
    std::array<QLabel *, 4> pnlOpNoGoods{};
    QTreeWidget *CTV_ADD_GOODS = nullptr;
    QLineEdit *CTE_GOOD_NAME = nullptr;
    QPushButton *cxButton22 = nullptr, *cxButton21 = nullptr; // "-" (tag 1) and "+" (tag 0)

    kv::intake::GoodsOptionChoice m_optionChoice;
    MenuBoardLinks m_links;
};

} // namespace kv::intake
