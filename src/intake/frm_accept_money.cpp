// The money-transfer tab's inputs and the captions the edition gives the page.

#include "intake/frm_accept.h"

#include "foundation/edition.h"

#include <QBoxLayout>

namespace {

// The fallback is decoded as UTF-8, which the Korean captions passed as plain literals need.
QString orDefault(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

void TFRM_ACCEPT::bindMoneyTab()
{
    // The tab is found through cxCurrencyEdit2, so that box must already exist and sit in its tab
    // before this runs.
    QWidget *tab = cxCurrencyEdit2->parentWidget();
    auto *box = qobject_cast<QBoxLayout *>(tab->layout());
    cxLabel37 = new QLabel(orDefault(kv::currentEdition().moneyBalanceWord, "머니잔액"), tab);
    cxLabel37->setObjectName(QStringLiteral("cxLabel37"));
    cxTextEdit4 = new QLineEdit(tab);
    cxTextEdit4->setObjectName(QStringLiteral("cxTextEdit4")); // the receiver
    cxCurrencyEdit1 = new QSpinBox(tab);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1")); // the amount
    cxCurrencyEdit1->setRange(0, 999999999);
    cxCurrencyEdit1->setGroupSeparatorShown(true);
    cxTextEdit3 = new QLineEdit(tab);
    cxTextEdit3->setObjectName(QStringLiteral("cxTextEdit3")); // the PIN
    cxTextEdit3->setEchoMode(QLineEdit::Password);
    // With a layout of another kind the new widgets still belong to the tab but are not placed by
    // it. In a box layout the caption goes before the existing boxes and the inputs after them.
    if (box) {
        box->insertWidget(0, cxLabel37);
        box->addWidget(cxTextEdit4);
        box->addWidget(cxCurrencyEdit1);
        box->addWidget(cxTextEdit3);
        box->addStretch();
    }
    cxLabel4->setText(orDefault(kv::currentEdition().dvryFeeWord, "배달료"));
}

void TFRM_ACCEPT::resetMoneyTransfer()
{
    // The tool tip and the tag are emptied together with the text, so nothing kept for one
    // receiver stays beside the next.
    cxTextEdit4->clear();
    cxTextEdit4->setToolTip(QString());
    cxTextEdit4Tag = 0;
    cxCurrencyEdit1->setValue(0);
    cxTextEdit3->clear();
}
