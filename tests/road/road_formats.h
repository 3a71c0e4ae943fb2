#pragma once
// The roads of what the screens show against what the server keeps: the item detail's amounts, the amounts
// typed for a transfer and a withdrawal and the transfer's confirmation, the delivery group's settings page,
// the past orders' delivery groups by name, the settlement statistics grouped by target and by date, and the
// hub legs' change times and the same-day total. Each reports through add(name, ok, seen) and returns how many boxes it
// answered.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_dvry_set.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/past/frm_ord_old.h"
#include "orders/sameday/hubloads.h"
#include "orders/sameday/samedayboard.h"
#include "road_common.h"
#include "road_journal.h"
#include "road_logins.h"
#include "road_statistics.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace kv::road {

namespace formats {

using Check = std::function<void(const QString &, bool, const QString &)>;

} // namespace formats

// "정산" as a branch user: the item detail, a transfer and a withdrawal, the amounts on screen against the
// server's.
int moneyFormatsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

// "배송그룹설정" on the board: the settings page of the first ticked branch's delivery group opens from the
// server (the form the server accepts, the branch's group as the server keeps it), and "닫기" closes it.
int groupSettingsPageRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

// "과거배송": the delivery-group columns show the names the server's code list gives the groups of the
// orders' branches, not their codes.
int pastGroupNamesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

// "기간별 정산 통계" of a head office, for all its branches: "대상별" lists the branches the server keeps for
// the head office under "대상명", "기간별" the days under "일자", and both total the same.
int statisticsGroupingRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

// "물류 배송 현황": each leg's "수정일자" is a date and time, the one the server sent last for that leg.
int hubLegTimesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

// The same-day panel's "전체" counts the user's same-day parcels the server listed (live and completed), by the
// rule that makes a parcel the user's (a branch of the user's on it, the user's delivery group, or not a
// group parcel); the hub legs are not counted.
int sameDayTotalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add);

} // namespace kv::road
