#pragma once
// The people screen's road, as the demo branch user: "직원" shows the master store's riders with their
// grades, a grade chosen in its cell and sent (the server gets it), a day of the attendance sheet set to 2 h 30 and
// saved, and a restriction on the register page read back on the view page, each clicked as the user does (tabs, grid
// cells, combo boxes with the keyboard). Each step is reported through add(name, ok, seen); the function returns how
// many boxes it answered.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "people/frm_people_new.h"
#include "people/frm_ppl_attend.h"
#include "people/riders.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "widgets/inputs/imagecombobox.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace kv::road {

using AddCheck = std::function<void(const QString &name, bool ok, const QString &seen)>;

// The people screen in front for a road that starts on it: "직원" is clicked when the screen is not shown.
// Null, with a failure line naming the road, when the screen does not show.
TFRM_PEOPLE_NEW *peopleScreenInFront(const QString &road, const AddCheck &add);

int peopleRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const AddCheck &add);

} // namespace kv::road
