#pragma once
// Lost replies on the desk's own writes: the server carries the request out and its reply never arrives. A
// message composed to a rider, the order-app matching of "설정" and a money transfer of "정산": each is told as
// unknown, nothing goes out again by a second press, and the server holds the thing once.

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "mainwindow/settings/frm_config.h"
#include "msgboxanswerer.h"
#include "orders/delivery/riderlist.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kv::road {

namespace lostdesk {

using Check = std::function<void(const QString &, bool, const QString &)>;

} // namespace lostdesk

// "직접입력" on the first rider of the rider panel, a text typed and "메세지전송" pressed while the server takes the
// message and its reply is lost: the unknown text, the window keeps the text; "메세지전송" pressed again sends
// nothing. Escape then asks before the text is dropped.
int lostComposeRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add);

// "설정", "주문어플브랜드매칭": a store's name in the first app typed into the grid and "저장" pressed while the
// server stores the match and its reply is lost: the unknown text; "저장" pressed again inserts nothing (the
// server holds one match). The page is offered to users whose kind sorts below '5'.
int lostAppMatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add);

// "정산", "머니송금": a transfer of 1,000 to the first receiver whose reply is lost after the server made it: the
// outcome is told unknown, the receivers are read again, and the next "송금" reads the balance first, which
// shows the transfer; the server made it once.
int lostTransferRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostdesk::Check &add);

} // namespace kv::road
