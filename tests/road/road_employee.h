#pragma once
// The store employee in the person editor, as the demo branch user: the hidden "종업원 등록" opens "종업원 관리"
// (pressed as the program does; the layout hides it); a login ID and an employee number the store already uses
// are refused by "중복체크" and free ones pass; the employee is saved, changed and saved again, a photo is
// registered and the pay terms are saved. Each step checks the box the user reads, the values the request
// carried (the server's journal) and the server's staff set afterwards. Returns the boxes answered.

#include "foundation/records/globals.h"
#include "foundation/system/filedialogseam.h"
#include "msgboxanswerer.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "road_people.h"
#include "road_staff.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace kv::road {

int employeeEditorRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                       const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
