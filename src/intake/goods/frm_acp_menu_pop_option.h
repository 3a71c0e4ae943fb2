#pragma once
// The goods options panel of the menu popup: four option groups, the add-on goods, the name field and
// "+"/"-" (its components are the OptionPanelView it derives from). The rules are GoodsOptionChoice's; the
// panel shows them and hands each add or remove to the popup's basket through addRequested.

#include "intake/goods/goodsoptions.h"
#include "intake/goods/optionpanelview.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <functional>

class MenuPopOptionPanel : public QFrame, public kv::intake::OptionPanelView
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

    // "+" or "-" of the panel, and a click in the add-on grid.
    void cxButton21Click(int mode);
    void CTV_ADD_GOODSCellClick(int row, int column);

signals:
    void addRequested(const kv::intake::GoodsAddRequest &request);
    void refused(const QString &message);

private:
    void proc_Set_Option_Name();
};
