#pragma once
// A new operator account, as the branch master (the one user who may add accounts): "직원", the tab "사용자",
// "사용자 등록"; "중복확인" refuses an ID in use and keeps "저장" disabled, a free ID enables it; the account
// typed in and saved says the done message, the editor closes, the list shows the account and the server's
// account set holds it with the branch's staff type. Returns the boxes answered.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "people/accounts/frm_ppl_user.h"
#include "people/accounts/userstab.h"
#include "people/frm_people_new.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace kv::road {

int newAccountRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
