// The board's registered-PC and group-settings buttons. Their windows belong to the main window, which
// installs the clicks; the section holds the buttons in the board's tool row.

#include "orders/board/sections/boardgroupbuttons.h"
#include "foundation/system/services.h"

#include <QBoxLayout>
#include <QPushButton>

namespace kv::orders {

BoardGroupButtons::BoardGroupButtons(QWidget *board, QBoxLayout *row) : QObject(board)
{
    setObjectName(QStringLiteral("boardGroupButtons"));
    // "묶음배송": the dispatch subsystem's grouping window over the same-day orders; shown on those tabs.
    btnA3Group = new QPushButton(QStringLiteral("묶음배송"), board);
    btnA3Group->setObjectName(QStringLiteral("btnA3Group"));
    btnA3Group->setVisible(false);
    row->addWidget(btnA3Group);
    connect(btnA3Group, &QPushButton::clicked, this,
            [this] { kv::callService(btnA3GroupClickHook, "board.openGroupingWindow"); });

    btnRegDevice = new QPushButton(QStringLiteral("인증단말기"), board);
    btnRegDevice->setObjectName(QStringLiteral("btnRegDevice"));
    row->addWidget(btnRegDevice);
    connect(btnRegDevice, &QPushButton::clicked, this,
            [this] { kv::callService(btnRegDeviceClickHook, "board.openRegDeviceAdmin"); });

    btnDvryGrpSet = new QPushButton(QStringLiteral("배송그룹설정"), board);
    btnDvryGrpSet->setObjectName(QStringLiteral("btnDvryGrpSet"));
    // Shown only once the start-up found the user's grade sufficient.
    btnDvryGrpSet->setVisible(false);
    row->addWidget(btnDvryGrpSet);
    connect(btnDvryGrpSet, &QPushButton::clicked, this,
            [this] { kv::callService(btnDvryGrpSetClickHook, "board.groupSettings"); });
}

void BoardGroupButtons::setGroupSettingsShown(bool shown)
{
    btnDvryGrpSet->setVisible(shown);
}

void BoardGroupButtons::setGroupingShown(bool shown)
{
    btnA3Group->setVisible(shown);
}

} // namespace kv::orders
