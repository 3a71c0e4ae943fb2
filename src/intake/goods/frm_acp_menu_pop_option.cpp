/*
 * Ties the option widgets to GoodsOptionChoice, which holds what is chosen and decides what a
 * click means. The load method fills the grids from it, later clicks go back to it as row numbers,
 * and its answers leave as addRequested or refused signals. The panel starts hidden and load does
 * not show it, so that is up to the caller.
 */
#include "intake/goods/frm_acp_menu_pop_option.h"

using namespace kv::intake;

MenuPopOptionPanel::MenuPopOptionPanel(QWidget *parent) : QFrame(parent)
{
    // Copies the built widget pointers into the inherited OptionPanelView part. The connects below
    // use them, so this must come first.
    static_cast<OptionPanelView &>(*this) = buildOptionPanel(this, 40);
    connect(cxButton18, &QPushButton::clicked, this, &QWidget::hide);
    for (int k = 0; k < 4; ++k) {
        QTreeWidget *g = CTV_OP[size_t(k)];
        connect(g, &QTreeWidget::itemClicked, this, [this, k, g](QTreeWidgetItem *item) {
            // The row number identifies the option, so the grid must keep the order in which load
            // added the rows of choice.options(k).
            choice.choose(k, g->indexOfTopLevelItem(item));
            proc_Set_Option_Name();
        });
    }
    connect(CTV_ADD_GOODS, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int column) {
        CTV_ADD_GOODSCellClick(CTV_ADD_GOODS->indexOfTopLevelItem(item), column);
    });
    for (QPushButton *b : {cxButton22, cxButton21}) {
        b->setMinimumSize(60, 44);
        connect(b, &QPushButton::clicked, this, [this, b] { cxButton21Click(b->property("Tag").toInt()); });
    }
    hide();
}

void MenuPopOptionPanel::load(const TGOODS_LIST &goods, const QString &priceText)
{
    choice.load(goods, priceText);
    cxGroupBox21->setTitle(choice.title());
    cxGroupBox21->setToolTip(choice.goodsNo());
    CTE_GOOD_NAME->setText(choice.bareName());
    CTE_GOOD_NAME->setToolTip(choice.bareName());
    for (int k = 0; k < 4; ++k) {
        QTreeWidget *g = CTV_OP[size_t(k)];
        g->clear();
        for (const OptionRow &r : choice.options(k))
            g->addTopLevelItem(new QTreeWidgetItem({r.text, r.opNo, r.viewOrder, r.name}));
        g->setCurrentItem(nullptr);
        g->clearSelection();
        g->setVisible(g->topLevelItemCount() > 0);
        pnlOpNoGoods[size_t(k)]->setVisible(g->topLevelItemCount() == 0);
    }
    CTV_ADD_GOODS->clear();
    // "-" sits in column 0 and "+" in column 4. A click passes its column number to addOnClick, so
    // this layout must stay in step with it.
    for (const OptionRow &r : choice.addOns())
        CTV_ADD_GOODS->addTopLevelItem(
            new QTreeWidgetItem({QStringLiteral("-"), r.text, r.opNo, r.viewOrder, QStringLiteral("+")}));
    cxButton21->setEnabled(choice.buttonsEnabled());
    cxButton22->setEnabled(choice.buttonsEnabled());
}

void MenuPopOptionPanel::proc_Set_Option_Name()
{
    CTE_GOOD_NAME->setText(choice.nameText());
    cxButton21->setEnabled(choice.buttonsEnabled());
    cxButton22->setEnabled(choice.buttonsEnabled());
}

void MenuPopOptionPanel::cxButton21Click(int mode)
{
    QString refusal;
    const std::optional<GoodsAddRequest> request = choice.panelButton(mode, &refusal);
    if (request)
        emit addRequested(*request);
    else if (!refusal.isEmpty())
        emit refused(refusal);
}

void MenuPopOptionPanel::CTV_ADD_GOODSCellClick(int row, int column)
{
    // Calling an empty std::function throws, so when hasLine is unset each key is answered as not
    // in the basket.
    const auto lineExists = hasLine ? hasLine : [](const QString &) { return false; };
    for (const GoodsAddRequest &r : choice.addOnClick(column, row, lineExists))
        emit addRequested(r);
}
