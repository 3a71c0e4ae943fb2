#pragma once
// The board's group filter: the own-group and shared-group buttons in the share filter panel, and the
// group buttons the board keeps hidden. The board's filter reads them (kv::orders::BoardFilterPanel
// binds their clicks); the session's rights enable them.

#include <QObject>
#include <QPushButton>
#include <QWidget>

class QBoxLayout;

namespace kv::orders {

struct BoardRights;

class BoardShareFilter : public QObject
{
    Q_OBJECT
public:
    // Makes the panel at the start of the board's tool row, own and shared group pressed.
    BoardShareFilter(QWidget *board, QBoxLayout *toolRow);
    // The own-group button follows the rights; the other group buttons are never offered.
    void applyRights(const BoardRights &rights);

    QWidget *pnlShareFilter = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
};

} // namespace kv::orders
