#pragma once
// The road of operator accounts and deduction groups, as the demo branch user: the own account's
// guidance memo changed and read back in the list, a fee-range deduction group with a 10% rule, and two
// riders ticked in the riders tab and put into that group. Each step is checked against what the test server
// holds afterwards (the account's memo, the group and its rule, the riders' group) and reported through
// add(name, ok, seen); the function returns how many boxes it answered.

#include "foundation/system/messages.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "people/accounts/frm_ppl_user.h"
#include "people/accounts/userstab.h"
#include "people/deduct/frm_ppl_wk_wkgrp.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/rulegrid.h"
#include "people/deduct/wkgrptab.h"
#include "people/frm_people_new.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "widgets/inputs/imagecombobox.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <functional>

namespace kv::road {

int accountsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                 const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
