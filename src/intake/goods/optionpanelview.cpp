/*
 * Stacks the goods options panel from top to bottom in one vertical box: title strip, four option
 * grids side by side, add-on row, name row. buildOptionPanel() creates the widgets inside the
 * caller's frame, takes its five grids from optionRowGrid() and returns plain pointers to the
 * parts the caller has to reach. No signal is connected and no row is added here, so the panel
 * does nothing until the caller has done both.
 */
#include "intake/goods/optionpanelview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kv::intake {

QTreeWidget *optionRowGrid(QWidget *parent, const QString &name, const QStringList &headers)
{
    auto *g = new QTreeWidget(parent);
    g->setObjectName(name);
    g->setRootIsDecorated(false);
    g->setColumnCount(int(headers.size()));
    g->setHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

OptionPanelView buildOptionPanel(QFrame *panel, int addOnButtonWidth)
{
    // The struct only borrows its pointers: the widgets have the frame or one of its children as
    // parent, so they die with the frame.
    OptionPanelView v;
    panel->setObjectName(QStringLiteral("PNL_OPTION"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    // A widget takes a single layout, so the frame must arrive without one and be filled only
    // once.
    auto *box = new QVBoxLayout(panel);
    v.cxGroupBox21 = new QGroupBox(QStringLiteral("상품옵션"), panel);
    v.cxGroupBox21->setObjectName(QStringLiteral("cxGroupBox21"));
    auto *title = new QHBoxLayout(v.cxGroupBox21);
    title->addStretch(1);
    v.cxButton18 = new QPushButton(QStringLiteral("닫기"), v.cxGroupBox21);
    v.cxButton18->setObjectName(QStringLiteral("cxButton18"));
    title->addWidget(v.cxButton18);
    box->addWidget(v.cxGroupBox21);

    auto *grids = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto *cell = new QWidget(panel);
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        QTreeWidget *g = optionRowGrid(cell, QStringLiteral("CTV_OP%1").arg(k + 1),
                                       {QStringLiteral(" 옵션%1").arg(k + 1), QString(), QString(), QString()});
        // Columns 1 to 3 have no caption and stay hidden, so only the first column of an option
        // grid is visible.
        for (int c = 1; c < 4; ++c)
            g->setColumnHidden(c, true);
        auto *none = new QLabel(QStringLiteral(" 옵션%1의 상품이 없습니다.").arg(k + 1), cell);
        none->setObjectName(QStringLiteral("pnlOp%1NoGoods").arg(k + 1));
        column->addWidget(g, 1);
        // Grid and label are both visible at first and share the cell equally; the caller decides
        // which of the two to hide.
        column->addWidget(none, 1);
        // The arrays count from 0 but the object names from 1: k = 0 holds CTV_OP1 and
        // pnlOp1NoGoods.
        v.CTV_OP[size_t(k)] = g;
        v.pnlOpNoGoods[size_t(k)] = none;
        grids->addWidget(cell);
    }
    box->addLayout(grids, 1);

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(QStringLiteral("추가\n상품"), panel));
    v.CTV_ADD_GOODS = optionRowGrid(panel, QStringLiteral("CTV_ADD_GOODS"),
                                    {QString(), QStringLiteral("추가상품"), QString(), QString(), QString()});
    v.CTV_ADD_GOODS->setColumnHidden(2, true);
    v.CTV_ADD_GOODS->setColumnHidden(3, true);
    v.CTV_ADD_GOODS->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Column 1 alone takes the spare width. If the last section stretched too, column 4 would not
    // keep the button width set below.
    v.CTV_ADD_GOODS->header()->setStretchLastSection(false);
    v.CTV_ADD_GOODS->setColumnWidth(0, addOnButtonWidth);
    v.CTV_ADD_GOODS->setColumnWidth(4, addOnButtonWidth);
    addRow->addWidget(v.CTV_ADD_GOODS, 1);
    box->addLayout(addRow, 1);

    auto *nameRow = new QHBoxLayout;
    v.CTE_GOOD_NAME = new QLineEdit(panel);
    v.CTE_GOOD_NAME->setObjectName(QStringLiteral("CTE_GOOD_NAME"));
    v.CTE_GOOD_NAME->setReadOnly(true);
    v.cxButton22 = new QPushButton(QStringLiteral("-"), panel);
    v.cxButton22->setObjectName(QStringLiteral("cxButton22"));
    v.cxButton22->setProperty("Tag", 1);
    v.cxButton21 = new QPushButton(QStringLiteral("+"), panel);
    v.cxButton21->setObjectName(QStringLiteral("cxButton21"));
    v.cxButton21->setProperty("Tag", 0);
    nameRow->addWidget(v.CTE_GOOD_NAME, 1);
    nameRow->addWidget(v.cxButton22);
    nameRow->addWidget(v.cxButton21);
    box->addLayout(nameRow);
    return v;
}

} // namespace kv::intake
