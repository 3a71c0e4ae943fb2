#include "intake/goods/frm_acp_menu_pop_option.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace kv::intake;

namespace {

QTreeWidget *rowGrid(QWidget *parent, const QString &name, const QStringList &headers)
{
    auto *g = new QTreeWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(int(headers.size()));
    g->setHeaderLabels(headers);
    g->setRootIsDecorated(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

MenuPopOptionPanel::MenuPopOptionPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PNL_OPTION"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto *box = new QVBoxLayout(this);
    cxGroupBox21 = new QGroupBox(QStringLiteral("상품옵션"), this);
    cxGroupBox21->setObjectName(QStringLiteral("cxGroupBox21"));
    auto *title = new QHBoxLayout(cxGroupBox21);
    title->addStretch(1);
    cxButton18 = new QPushButton(QStringLiteral("닫기"), cxGroupBox21);
    cxButton18->setObjectName(QStringLiteral("cxButton18"));
    title->addWidget(cxButton18);
    box->addWidget(cxGroupBox21);
    connect(cxButton18, &QPushButton::clicked, this, &QWidget::hide);

    auto *grids = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto *cell = new QWidget(this);
        auto *v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        QTreeWidget *g = rowGrid(cell, QStringLiteral("CTV_OP%1").arg(k + 1),
                                 {QStringLiteral(" 옵션%1").arg(k + 1), QString(), QString(), QString()});
        for (int c = 1; c < 4; ++c)
            g->setColumnHidden(c, true);
        auto *none = new QLabel(QStringLiteral(" 옵션%1의 상품이 없습니다.").arg(k + 1), cell);
        none->setObjectName(QStringLiteral("pnlOp%1NoGoods").arg(k + 1));
        v->addWidget(g, 1);
        v->addWidget(none, 1);
        CTV_OP[size_t(k)] = g;
        pnlOpNoGoods[size_t(k)] = none;
        grids->addWidget(cell);
        connect(g, &QTreeWidget::itemClicked, this, [this, k, g](QTreeWidgetItem *item) {
            choice.choose(k, g->indexOfTopLevelItem(item));
            proc_Set_Option_Name();
        });
    }
    box->addLayout(grids, 1);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(QStringLiteral("추가\n상품"), this));
    CTV_ADD_GOODS = rowGrid(this, QStringLiteral("CTV_ADD_GOODS"),
                            {QString(), QStringLiteral("추가상품"), QString(), QString(), QString()});
    CTV_ADD_GOODS->setColumnHidden(2, true);
    CTV_ADD_GOODS->setColumnHidden(3, true);
    CTV_ADD_GOODS->header()->setStretchLastSection(false);
    CTV_ADD_GOODS->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    CTV_ADD_GOODS->setColumnWidth(0, 40);
    CTV_ADD_GOODS->setColumnWidth(4, 40);
    addRow->addWidget(CTV_ADD_GOODS, 1);
    box->addLayout(addRow, 1);
    connect(CTV_ADD_GOODS, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int column) {
        CTV_ADD_GOODSCellClick(CTV_ADD_GOODS->indexOfTopLevelItem(item), column);
    });

    auto *nameRow = new QHBoxLayout;
    CTE_GOOD_NAME = new QLineEdit(this);
    CTE_GOOD_NAME->setObjectName(QStringLiteral("CTE_GOOD_NAME"));
    CTE_GOOD_NAME->setReadOnly(true);
    cxButton22 = new QPushButton(QStringLiteral("-"), this);
    cxButton22->setObjectName(QStringLiteral("cxButton22"));
    cxButton22->setProperty("Tag", 1);
    cxButton21 = new QPushButton(QStringLiteral("+"), this);
    cxButton21->setObjectName(QStringLiteral("cxButton21"));
    cxButton21->setProperty("Tag", 0);
    for (QPushButton *b : {cxButton22, cxButton21}) {
        b->setMinimumSize(60, 44);
        nameRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { cxButton21Click(b->property("Tag").toInt()); });
    }
    nameRow->insertWidget(0, CTE_GOOD_NAME, 1);
    box->addLayout(nameRow);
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
    const auto lineExists = hasLine ? hasLine : [](const QString &) { return false; };
    for (const GoodsAddRequest &r : choice.addOnClick(column, row, lineExists))
        emit addRequested(r);
}
