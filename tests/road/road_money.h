#pragma once
// The money roads of "정산" after the first transfer and withdrawal: the item detail, the receivables and
// unpaid tabs with a target chosen, the delivery group's stores as transfer receivers, then a transfer to
// one of them and a withdrawal, each confirmed with two quick presses while the server is slow to answer
// and the board keeps polling; the balances read before and after, on screen and on the server.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kv::road {

namespace money {

using Check = std::function<void(const QString &, bool, const QString &)>;

qint64 serverValue(kv::test::ServerFixture &fx, const char *key, qint64 fallback);

} // namespace money

int moneyFlowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const money::Check &add);

} // namespace kv::road
