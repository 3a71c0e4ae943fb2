#pragma once
// The grouping window's roads. The grouping window closed by its title bar with a group chosen and an order
// added, then opened again: nothing is chosen or pending, another group can be chosen, and "묶음설정"
// leaves the server's groups as they were (no group is emptied, every member stays in its group).

#include "dispatch/grouping/frm_work_control_group.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/sameday/samedayboard.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>

#include <functional>

namespace road {

using DispatchCheck = std::function<void(const QString &name, bool ok, const QString &seen)>;

// The same-day orders of group grpNo as the order board's grid shows them.
QStringList sameDayMembers(const QString &grpNo);

// No box is answered here: one shown (a refused choice, a save question) fails the run at once.
void groupingReopenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int pollCycleMs,
                        const DispatchCheck &add);

} // namespace road
