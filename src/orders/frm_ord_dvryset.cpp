// The board's group-settings button. The settings window belongs to the main window, which installs the
// click; the board only holds the button in its tool row.

#include "orders/frm_ord.h"

#include <QBoxLayout>

void TFRM_ORD::createGroupSettingsButton(QBoxLayout *row)
{
    btnDvryGrpSet = new QPushButton(QStringLiteral("배송그룹설정"), this);
    btnDvryGrpSet->setObjectName(QStringLiteral("btnDvryGrpSet"));
    // Shown only once the start-up found the user's grade sufficient.
    btnDvryGrpSet->setVisible(false);
    row->addWidget(btnDvryGrpSet);
    connect(btnDvryGrpSet, &QPushButton::clicked, this, [this] {
        if (btnDvryGrpSetClickHook)
            btnDvryGrpSetClickHook();
    });
}
