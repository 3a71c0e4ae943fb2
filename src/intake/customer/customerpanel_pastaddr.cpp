// The customer's past addresses in their own floating panel ("고객이용 주소내역"): a click on the distance
// shows it over the customer area, its caption moves it, "닫기" hides it.

#include "intake/customer/customerpanel.h"
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "widgets/dialogs/windowdrag.h"

#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::intake {

// Wraps the existing CTV_CU_ORD_ACP table in the panel instead of making a second one, so the
// table must already exist when this runs.
void CustomerPanel::bindPastAddressPanel()
{
    auto *panel = new QFrame(m_links.page);
    panel->setObjectName(QStringLiteral("pnl_Cu_Old_Addr"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    pnl_Cu_Old_Addr = panel;
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    cxGroupBox4 = new QLabel(QStringLiteral("고객이용 주소내역"), panel);
    cxGroupBox4->setObjectName(QStringLiteral("cxGroupBox4"));
    cxGroupBox4->setCursor(Qt::SizeAllCursor);
    v->addWidget(cxGroupBox4);
    (new kv::WindowDrag(panel))->addHandle(cxGroupBox4);
    // A table without a parent, or whose parent has no layout, has nothing to be taken out of.
    if (QLayout *tab = CTV_CU_ORD_ACP->parentWidget() ? CTV_CU_ORD_ACP->parentWidget()->layout() : nullptr)
        tab->removeWidget(CTV_CU_ORD_ACP);
    CTV_CU_ORD_ACP->setParent(panel);
    v->addWidget(CTV_CU_ORD_ACP, 1);
    cxButton14 = new QPushButton(QStringLiteral("닫기"), panel);
    cxButton14->setObjectName(QStringLiteral("cxButton14"));
    v->addWidget(cxButton14, 0, Qt::AlignRight);
    panel->resize(520, 260);
    panel->hide();
    connect(cxButton14, &QPushButton::clicked, panel, &QWidget::hide);
}

void CustomerPanel::showPastAddresses()
{
    // Without a model or rows the panel is left as it is.
    if (!CTV_CU_ORD_ACP->model() || CTV_CU_ORD_ACP->model()->rowCount() == 0)
        return;
    // move() counts from the panel's parent, the page: an area whose corner lies at (10, 40) in
    // the page puts the panel at (10, 40).
    pnl_Cu_Old_Addr->move(pnlCustArea->mapTo(m_links.page, QPoint(0, 0)));
    // While edtCuTel counts as shown within the page, this hides the panel instead of opening it.
    pnl_Cu_Old_Addr->setVisible(!edtCuTel->isVisibleTo(m_links.page));
    pnl_Cu_Old_Addr->raise();
}

} // namespace kv::intake
