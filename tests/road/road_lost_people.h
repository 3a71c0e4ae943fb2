#pragma once
// The deduction-group editor of the people screen when a save's reply is lost, as the demo branch user: a
// group whose save is lost keeps its editor with the typed name when the server did not take it, and closes it
// when the list read again holds it; the server holds each group once. A save lost while the groups cannot be
// read either is told in one box, sends nothing again until they read again, and tells the user to wait
// meanwhile. Returns the boxes answered.

#include "channel/outcome.h"
#include "channel/rereadhold.h"
#include "foundation/system/messages.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/wkgrptab.h"
#include "people/frm_people_new.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>

#include <algorithm>
#include <functional>

namespace kv::road {

int lostPeopleRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
