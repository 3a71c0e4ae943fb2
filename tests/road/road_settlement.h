#pragma once
// The roads of "정산" and "통계" in the running program: the last week's ledger against the server's rows,
// a transfer through "머니송금" and a withdrawal through "출금"; the time tab of the statistics.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "people/detail/frm_ppl_detail_grade.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsquery.h"
#include "widgets/grids/frozencolumns.h"

#include "msgboxanswerer.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace roadsettle {

struct Seen
{
    bool ok = false;
    QString what;
    int answered = 0;
};

Seen ledgerWeek(kv::test::ServerFixture &fx);

Seen transfer(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes);

Seen withdrawal(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes);

Seen timeTab();

// A double-click on the first rider of "배송원별 통계" opens that rider's detailed performance.
Seen riderDetail();

} // namespace roadsettle
