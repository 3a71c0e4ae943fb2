#pragma once
// The goods options panel of the menu popup: four option groups, the add-on
// goods, the name field and
// "+"/"-". The rules are GoodsOptionChoice's; the panel shows them and hands
// each add or remove to the popup's basket through addRequested.

#include "intake/goods/goodsoptions.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <functional>

class MenuPopOptionPanel : public QFrame
{
    Q_OBJECT
public:
    explicit MenuPopOptionPanel(QWidget *parent = nullptr);

    // Fills the panel for a goods item priced by the price text; nothing is
    // chosen.
    void load(const TGOODS_LIST &goods, const QString &priceText);
    // Answers whether the basket holds a goods line of a key (for the add-on
    // clicks).
    std::function<bool(const QString &)> hasLine;

    kv::intake::GoodsOptionChoice choice;
    QGroupBox *cxGroupBox21 = nullptr;
    QPushButton *cxButton18 = nullptr; // "닫기"
    std::array<QTreeWidget *, 4> CTV_OP{};
    std::array<QLabel *, 4> pnlOpNoGoods{};
    QTreeWidget *CTV_ADD_GOODS = nullptr;
    QLineEdit *CTE_GOOD_NAME = nullptr;
    QPushButton *cxButton22 = nullptr,
                *cxButton21 = nullptr; // "-" (tag 1) and "+" (tag 0)

    // "+" or "-" of the panel, and a click in the add-on grid.
    void cxButton21Click(int mode);
    void CTV_ADD_GOODSCellClick(int row, int column);

signals:
    void addRequested(const kv::intake::GoodsAddRequest &request);
    void refused(const QString &message);

private:
    void proc_Set_Option_Name();
};
