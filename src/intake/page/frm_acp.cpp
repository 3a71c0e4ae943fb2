#include "intake/page/frm_acp.h"

#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

TFRM_ACP *FRM_ACP = nullptr;

TFRM_ACP::TFRM_ACP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACP"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CCB_O2 = new QComboBox(this);
    CCB_O2->setObjectName(QStringLiteral("CCB_O2"));
    CCB_O2->hide();
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    for (int i = 0; i < pageCount; ++i) {
        auto *p = new QWidget(cxPageControl1);
        p->setObjectName(QStringLiteral("cxTabSheet%1").arg(i));
        auto *pl = new QVBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        cxPageControl1->addTab(p, QString());
        cxPageControl1->setTabVisible(i, false);
    }
    layout->addWidget(cxPageControl1);
}

QWidget *TFRM_ACP::page(int i) const
{
    return cxPageControl1->widget(i);
}

void TFRM_ACP::placeOnPage(int i, QWidget *window)
{
    QWidget *p = page(i);
    if (!p || !window)
        return;
    window->setParent(p);
    p->layout()->addWidget(window);
}
