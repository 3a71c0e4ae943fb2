/*
 * Builds the intake page's basic fields and the menu of cancel reasons. rebuildCancelMenu stores
 * each reason's number in its action, and proc_ppm_Click reads it from the clicked action into
 * m_lastCancelReason, so the two must agree on how the action's data is used.
 */
#include "intake/frm_accept.h"

#include <QLocale>
#include <QVBoxLayout>

std::array<TFRM_ACCEPT *, 5> FRM_ACP_LIST{};
std::array<TFRM_ACCEPT *, 1> FRM_MOD_LIST{};

TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT"));
    CTE_ORD_NO = new QLineEdit(this);
    CTE_ORD_NO->setObjectName(QStringLiteral("CTE_ORD_NO"));
    edtShareGroup = new QLineEdit(this);
    edtShareGroup->setObjectName(QStringLiteral("edtShareGroup"));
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
    layout->addWidget(edtShareGroup);
    layout->addWidget(cxCurrencyEdit2);
    layout->addWidget(cxCurrencyEdit3);
    layout->addStretch();
}

void TFRM_ACCEPT::showBalances(qint64 cashLessOutstanding, qint64 free)
{
    // A fixed locale keeps the comma as separator whatever the system's language: 1234567 shows as
    // 1,234,567.
    const QLocale numbers(QLocale::English); // "#,##0"
    cxCurrencyEdit2->setText(numbers.toString(cashLessOutstanding));
    cxCurrencyEdit3->setText(numbers.toString(free));
}

void TFRM_ACCEPT::proc_Init()
{
    if (GI_GUBUN == 0) {
        CTE_ORD_NO->clear();
        GS_ST_CD.clear();
    }
}

void TFRM_ACCEPT::proc_ppm_Click(QAction *sender)
{
    // Without a sender the reason chosen before stays.
    if (sender)
        m_lastCancelReason = sender->data().toInt();
}

void rebuildCancelMenu(QMenu *menu, const QList<QPair<QString, QString>> &reasons, QObject *context,
                       const std::function<void(QAction *)> &onClick)
{
    if (!menu)
        return;
    // Clearing deletes the actions the menu owns and their connections with them, so a rebuilt
    // menu does not answer twice.
    menu->clear();
    for (const auto &[caption, code] : reasons) {
        bool ok = false;
        const int tag = code.toInt(&ok);
        QAction *a = menu->addAction(caption);
        // Code "12" gives tag 12, while "A1" is no number and gives 1001.
        a->setData(ok ? tag : 1001);
        // With context as receiver, the connection ends when that object is destroyed.
        QObject::connect(a, &QAction::triggered, context, [a, onClick] { onClick(a); });
    }
}
