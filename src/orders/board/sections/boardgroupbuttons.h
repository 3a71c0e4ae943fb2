#pragma once
// The board's registered-PC, group-settings and grouping buttons. Their windows belong to other
// subsystems, which install the clicks; the section holds the buttons in the board's tool row.

#include "foundation/system/services.h"

#include <QObject>
#include <QPushButton>

class QBoxLayout;
class QWidget;

namespace kv::orders {

class BoardGroupButtons : public QObject
{
    Q_OBJECT
public:
    // Makes the buttons at the end of the board's tool row.
    BoardGroupButtons(QWidget *board, QBoxLayout *row);

    // "배송그룹설정" (btnDvryGrpSet): hidden until the start-up's rights show it; its click runs the hook (the
    // window that owns the group settings installs it; unset: reported missing).
    void setGroupSettingsShown(bool shown);
    kv::Hook<void()> btnDvryGrpSetClickHook{"board.groupSettings"};
    // "인증단말기" (btnRegDevice): the registered-PC administration, a window of the main window's subsystem.
    kv::Hook<void()> btnRegDeviceClickHook{"board.openRegDeviceAdmin"};
    // "묶음배송" (btnA3Group) opens the bundle-delivery grouping window; shown on the same-day tabs only.
    void setGroupingShown(bool shown);
    kv::Hook<void()> btnA3GroupClickHook{"board.openGroupingWindow"};

private:
    QPushButton *btnDvryGrpSet = nullptr;
    QPushButton *btnRegDevice = nullptr;
    QPushButton *btnA3Group = nullptr;
};

} // namespace kv::orders
