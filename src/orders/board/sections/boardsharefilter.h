#pragma once
// The board's group filter: the own-group and shared-group buttons in the share filter panel, and the
// group buttons the board keeps hidden. The board's filter reads them (kv::orders::BoardFilterPanel
// follows their clicks and sets their mode); the session's rights enable them.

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

    // The panel shows on the delivery tabs only.
    void setPanelShown(bool shown);
    // The own-group (CBT_ORD_IN) and shared-group (CBT_WK_IN) buttons as the filter reads them; the
    // own-group button's own enabled state (not merely inside a disabled window: the main window is
    // disabled while it loads).
    bool ownGroupPressed() const;
    bool sharedGroupPressed() const;
    bool ownGroupEnabled() const;
    // Group mode shows both buttons pressed, enabled while exactly one branch is selected; dispatch mode
    // hides them released and disabled.
    void setGroupMode(bool group, bool oneBranch);
    // Both buttons are enabled only while exactly one branch is selected.
    void enableForOneBranch(bool oneBranch);
    // Designated dispatch releases both.
    void releaseGroups();

signals:
    void ownGroupClicked();
    void sharedGroupClicked();

private:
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
