/*
 * Builds the board's frame: two one-second timers, a row of connection labels and a row of four
 * combo boxes, all owned through Qt parents. Only TMR_SEARCH is connected to a slot here, and
 * neither timer is started here, so no tick arrives until start() is called on it.
 */
#include "orders/frm_ord.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The constructor does not set this pointer; it stays null until assigned.
TFRM_ORD *FRM_ORD = nullptr;

namespace kv::orders {
// Empty until installed; the poll tests it before each call and logs an exception it throws, then
// finishes the tick.
std::function<void(bool)> checkMessage;
std::function<void()> dvryInfo;
} // namespace kv::orders

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));

    TMR_SEARCH = new QTimer(this);
    TMR_SEARCH->setObjectName(QStringLiteral("TMR_SEARCH"));
    TMR_SEARCH->setInterval(1000);
    connect(TMR_SEARCH, &QTimer::timeout, this, &TFRM_ORD::TMR_SEARCHTimer);

    TMR_PASS_TIME = new QTimer(this);
    TMR_PASS_TIME->setObjectName(QStringLiteral("TMR_PASS_TIME"));
    TMR_PASS_TIME->setInterval(1000);

    pnlConnectView = new QWidget(this);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    auto *connectRow = new QHBoxLayout(pnlConnectView);
    connectRow->setContentsMargins(0, 0, 0, 0);
    // Labels join the row in call order, which fixes their left-to-right order.
    auto makeLabel = [&](const char *name) {
        auto *l = new QLabel(pnlConnectView);
        l->setObjectName(QLatin1String(name));
        connectRow->addWidget(l);
        return l;
    };
    CIG_SERVER = makeLabel("CIG_SERVER");
    AWP_WS_STAT = makeLabel("AWP_WS_STAT");
    CIG_CID = makeLabel("CIG_CID");
    AWP_CID_STAT = makeLabel("AWP_CID_STAT");
    // A hidden label takes no room in the row.
    AWP_WS_STAT->setVisible(false);
    connectRow->addStretch();

    auto *pickerRow = new QHBoxLayout;
    auto makePicker = [&](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setProperty("Tag", 0);
        pickerRow->addWidget(c);
        return c;
    };
    cccbBrName = makePicker("cccbBrName");
    cccbBrCode = makePicker("cccbBrCode");
    cccbDvryTypeCD = makePicker("cccbDvryTypeCD");
    cccbBrstCode = makePicker("cccbBrstCode");
    pickerRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlConnectView);
    layout->addLayout(pickerRow);
    layout->addStretch();
}
