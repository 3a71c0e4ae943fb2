#pragma once
// The person editor when a reply is lost after the server carried the request out, as the demo branch user:
// a new rider saved while the reply is cut is told unknown, the staff list is read again and the editor
// opens the rider the server holds, so a second "저장하기" changes that rider instead of adding another; a
// new deduction saved while the reply is cut is told unknown, the list is read again and shows it with the
// server's number, so a second "저장" changes it instead of charging it twice. Each time exactly one request
// goes out, and the server's records hold the rider and the deduction once. A deduction group whose save is
// lost keeps its editor with the typed name when the server did not take it, and closes it when the list read
// again holds it. Returns the boxes answered.

#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/wkgrptab.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>

#include <functional>

namespace kv::road {

int lostPeopleRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
