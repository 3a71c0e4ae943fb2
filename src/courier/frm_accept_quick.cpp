#include "courier/frm_accept_quick.h"

#include <QLocale>
#include <QVBoxLayout>

std::array<TFRM_ACCEPT_QUICK *, 10> FRM_ACP_QUICK{};
std::array<TFRM_ACCEPT_QUICK *, 2> FRM_MOD_QUICK{};

TFRM_ACCEPT_QUICK::TFRM_ACCEPT_QUICK(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT_QUICK"));
    CTE_ORD_NO = new QLineEdit(this);
    CTE_ORD_NO->setObjectName(QStringLiteral("CTE_ORD_NO"));
    cxCurrencyEdit2 = new QLineEdit(this);
    cxCurrencyEdit2->setObjectName(QStringLiteral("cxCurrencyEdit2"));
    cxCurrencyEdit3 = new QLineEdit(this);
    cxCurrencyEdit3->setObjectName(QStringLiteral("cxCurrencyEdit3"));
    for (QLineEdit *e : {cxCurrencyEdit2, cxCurrencyEdit3}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CTE_ORD_NO);
    layout->addWidget(cxCurrencyEdit2);
    layout->addWidget(cxCurrencyEdit3);
    layout->addStretch();
}

void TFRM_ACCEPT_QUICK::showBalances(qint64 cashLessOutstanding, qint64 free)
{
    const QLocale numbers(QLocale::English); // "#,##0"
    cxCurrencyEdit2->setText(numbers.toString(cashLessOutstanding));
    cxCurrencyEdit3->setText(numbers.toString(free));
}

void TFRM_ACCEPT_QUICK::proc_Init()
{
    if (GI_GUBUN == 0) {
        CTE_ORD_NO->clear();
        GS_ST_CD.clear();
    }
}

void TFRM_ACCEPT_QUICK::proc_ppm_Click(QAction *sender)
{
    if (sender)
        m_lastCancelReason = sender->data().toInt();
}
