// The customer tab's membership fields: an app member shows which customer list it belongs to, a
// non-member is offered the app-download text instead.

#include "intake/customer/customerpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv::intake {

void CustomerPanel::bindMembership()
{
    QWidget *tab = CRB_CUST->parentWidget();
    cxLabel18 = new QLabel(QStringLiteral("회원소속"), tab);
    cxLabel18->setObjectName(QStringLiteral("cxLabel18"));
    cxImageComboBox1 = new QComboBox(tab);
    cxImageComboBox1->setObjectName(QStringLiteral("cxImageComboBox1"));
    cxImageComboBox1->addItem(QStringLiteral("내고객"), QStringLiteral("1"));
    cxImageComboBox1->addItem(QStringLiteral("타고객"), QStringLiteral("2"));
    CBT_APP_SEND = new QPushButton(QStringLiteral("어플다운문자발송"), tab);
    CBT_APP_SEND->setObjectName(QStringLiteral("CBT_APP_SEND"));
    // The form of the customer record is the first form inside the tab.
    if (auto *form = tab->findChild<QFormLayout *>()) {
        form->addRow(cxLabel18, cxImageComboBox1);
        form->addRow(CBT_APP_SEND);
    }
    CBT_APP_SEND->hide();
}

void CustomerPanel::showMembership(bool appMember, bool appSendEnabled, const QString &membership)
{
    cxLabel18->setVisible(appMember);
    cxImageComboBox1->setVisible(appMember);
    CBT_APP_SEND->setVisible(!appMember);
    CBT_APP_SEND->setEnabled(!appMember && appSendEnabled);
    cxImageComboBox1->setCurrentIndex(std::max(0, cxImageComboBox1->findData(membership)));
}

} // namespace kv::intake
