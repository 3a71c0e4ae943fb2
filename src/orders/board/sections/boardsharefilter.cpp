/*
 * Builds a row of checkable group buttons and reports their state; the board learns of a user's
 * click through two signals and reads the pressed state back. Only the own-group and shared-group
 * buttons are laid out and connected. Mode, branch count and rights all write the same enabled
 * flags, so the last call wins.
 */
#include "orders/board/sections/boardsharefilter.h"

#include "orders/board/boardrights.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace kv::orders {

BoardShareFilter::BoardShareFilter(QWidget *board, QBoxLayout *toolRow) : QObject(board)
{
    setObjectName(QStringLiteral("boardShareFilter"));
    pnlShareFilter = new QWidget(board);
    pnlShareFilter->setObjectName(QStringLiteral("pnlShareFilter"));
    auto *shareRow = new QHBoxLayout(pnlShareFilter);
    shareRow->setContentsMargins(0, 0, 0, 0);
    auto makeButton = [&](const char *name, const QString &caption, bool shown) {
        auto *b = new QPushButton(caption, board);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        // A laid-out button is reparented to the panel and follows its visibility; the others stay
        // children of the board and need the explicit hide, or they would appear with it.
        if (shown)
            shareRow->addWidget(b);
        else
            b->hide();
        return b;
    };
    CBT_ORD_IN = makeButton("CBT_ORD_IN", QStringLiteral("내  그  룹"), true);
    CBT_WK_IN = makeButton("CBT_WK_IN", QStringLiteral("공 유 그 룹"), true);
    CBT_WK_ALL = makeButton("CBT_WK_ALL", QStringLiteral("발주배송그룹"), false);
    CBT_WK_OUT = makeButton("CBT_WK_OUT", QStringLiteral("타그룹"), false);
    CBT_CTH_WK_ALL = makeButton("CBT_CTH_WK_ALL", QStringLiteral("수주배송그룹"), false);
    CBT_CTH_WK_IN = makeButton("CBT_CTH_WK_IN", QStringLiteral("내그룹"), false);
    CBT_CTH_WK_OUT = makeButton("CBT_CTH_WK_OUT", QStringLiteral("타그룹"), false);
    // Group mode: own and shared group pressed.
    CBT_ORD_IN->setChecked(true);
    CBT_WK_IN->setChecked(true);
    toolRow->addWidget(pnlShareFilter);
    // clicked comes only from the user and after the toggle, so a slot reads the new state; the
    // setChecked calls here never raise it.
    connect(CBT_ORD_IN, &QPushButton::clicked, this, &BoardShareFilter::ownGroupClicked);
    connect(CBT_WK_IN, &QPushButton::clicked, this, &BoardShareFilter::sharedGroupClicked);
}

void BoardShareFilter::setPanelShown(bool shown)
{
    pnlShareFilter->setVisible(shown);
}

bool BoardShareFilter::ownGroupPressed() const
{
    return CBT_ORD_IN->isChecked();
}

bool BoardShareFilter::sharedGroupPressed() const
{
    return CBT_WK_IN->isChecked();
}

bool BoardShareFilter::ownGroupEnabled() const
{
    // Reads the button's own setting: isEnabled would also be false while a parent is disabled.
    return !CBT_ORD_IN->testAttribute(Qt::WA_ForceDisabled);
}

// With group true and oneBranch false, both buttons show pressed but locked; with group false they
// are hidden, released and disabled.
void BoardShareFilter::setGroupMode(bool group, bool oneBranch)
{
    for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN}) {
        b->setVisible(group);
        b->setChecked(group);
        b->setEnabled(group && oneBranch);
    }
}

void BoardShareFilter::enableForOneBranch(bool oneBranch)
{
    CBT_ORD_IN->setEnabled(oneBranch);
    CBT_WK_IN->setEnabled(oneBranch);
}

void BoardShareFilter::releaseGroups()
{
    CBT_ORD_IN->setChecked(false);
    CBT_WK_IN->setChecked(false);
}

void BoardShareFilter::applyRights(const BoardRights &rights)
{
    CBT_ORD_IN->setEnabled(rights.orderIn);
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_IN, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        b->setEnabled(false);
}

} // namespace kv::orders
