#pragma once
// What every road shares: the grids as the user sees them, the server's order lists and replies, the
// live grid's rows and menus, and the opening of an intake page.

#include "callerid_server.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "devices/cidbox.h"
#include "devices/cidserver.h"
#include "devices/receiptlayout.h"
#include "devices/receiptprint.h"
#include "devices/sounds.h"
#include "dispatch/classic/classicboard.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/grouping/frm_work_control_group.h"
#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapwaiting.h"
#include "dispatch/mappage.h"
#include "dispatch/orderboard/orderboard.h"
#include "dispatch/orderboard/ridercardview.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/services.h"
#include "foundation/system/standins.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/goods/frm_acp_menu_pop.h"
#include "intake/goods/frm_goods.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakerules.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/login.h"
#include "mainwindow/program.h"
#include "mainwindow/settings/frm_config.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "msgboxanswerer.h"
#include "netprinter.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_bundle.h"
#include "orders/actions/frm_ord_work.h"
#include "orders/alarm/frm_alam_order.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/riderlist.h"
#include "orders/past/frm_ord_old.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastsameday.h"
#include "orders/past/pastsearch.h"
#include "orders/sameday/samedayboard.h"
#include "orders/sameday/storeorders.h"
#include "orders_seed.h"
#include "pdfimages.h"
#include "platform_fakes.h"
#include "procs_intake_customer.h"
#include "procs_orders.h"
#include "procs_pastorders.h"
#include "procs_print.h"
#include "procs_quick_customer.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "session/desk/callstore.h"
#include "session/desk/panellogic.h"
#include "session/desk/workermodel.h"
#include "session/login/startup.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QPainter>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace roadrun {

// The board polls every second and loads its lists every third tick.
constexpr int kPollCycleMs = 3000;

// The server the road runs against (set by RoadChecks), for waits counted in the board's loads.
inline kvts::TestServer *g_server = nullptr;

// Waits until `cond` holds for at most `cycles` poll cycles (and `extraMs`). While the server plays faults, a
// cycle is counted by the board's live loads rather than by the clock: the loads wait their turn in one queue,
// so a background reply the server delays or withholds holds every later load back. The wait then ends once
// `cycles` live loads were asked for after it began and the one after them was sent (the queue serves one at
// a time, so each of them was answered or failed), or at a bound past the longest fault's stall.
template <typename Cond> bool waitPolls(Cond &&cond, int cycles, int extraMs = 0)
{
    const int plainMs = cycles * kPollCycleMs + extraMs;
    if (!g_server || !g_server->faultProfile().isOn())
        return QTest::qWaitFor(cond, plainMs);
    const auto lastSequence = [] {
        const QList<kvts::Request> all = g_server->requests();
        return all.isEmpty() ? 0 : all.constLast().sequence;
    };
    const auto liveLoadsAfter = [](int mark) {
        int n = 0;
        for (const kvts::Request &r : g_server->requests(QStringLiteral("CS01_01_V07")))
            n += r.sequence > mark && r.values.value(5) == QLatin1String("0");
        return n;
    };
    const int mark = lastSequence();
    QElapsedTimer clock;
    clock.start();
    constexpr int kLongestStallMs = 90000; // two faults in a row, each at most a quarter past a 30 s time-out
    qint64 loadsSeenAt = -1;
    while (!cond()) {
        const qint64 now = clock.elapsed();
        if (loadsSeenAt < 0 && now >= plainMs && liveLoadsAfter(mark) > cycles)
            loadsSeenAt = now;
        if ((loadsSeenAt >= 0 && now - loadsSeenAt > 1000 + extraMs) || now > plainMs + kLongestStallMs)
            return cond();
        QTest::qWait(20);
    }
    return true;
}

QString statusAfter(const QString &status);

// A grid as the user sees it: the rows its view shows, read from the view's model.
struct Grid
{
    const QAbstractItemModel *model = nullptr;

    int rows() const { return model ? model->rowCount() : -1; }
    QString cell(int row, int column) const
    {
        return model && column >= 0 ? model->index(row, column).data(Qt::EditRole).toString() : QString();
    }
    QStringList column(int column) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, column);
        return out;
    }
    // The first columns of the first rows, for a report.
    QString text(const QList<int> &columns, int maxRows = 40) const
    {
        if (!model)
            return QStringLiteral("  (no grid)");
        QStringList out;
        for (int r = 0; r < rows() && r < maxRows; ++r) {
            QStringList cells;
            for (int c : columns)
                cells << cell(r, c);
            out << QStringLiteral("  ") + cells.join(QStringLiteral(" | "));
        }
        if (rows() > maxRows)
            out << QStringLiteral("  ... %1 rows").arg(rows());
        return out.isEmpty() ? QStringLiteral("  (no rows)") : out.join(QLatin1Char('\n'));
    }
};

Grid liveGrid();
Grid compGrid();
int liveCol(const char *name);
int compCol(const char *name);

// The status the live grid shows for an order ("" when it shows no such row).
QString liveStatus(const QString &ordNo);

// Requests of the delivery-order lists ("CS01_01_V07", "ADM10"): live (value 5 "0") or completed ("1").
QList<kvts::Request> orderListRequests(kv::test::ServerFixture &fx, bool completed);

// The server's answers to those lists by request sequence, from its journal: {stamp, order numbers}.
QHash<int, QPair<QString, QStringList>> orderListReplies(kv::test::ServerFixture &fx);

// Every order number the server sent in a live list.
QSet<QString> ordersSentLive(kv::test::ServerFixture &fx);

// A sound player that only records the indexes asked for, so a run stays silent.
struct SoundRecorder : kv::devices::SoundPlayer
{
    QList<int> played;
    void play(int index) override { played << index; }
};

// The live grid's row of an order (-1 when it shows no such row, or no order is named).
int liveRowOf(const QString &ordNo);

// A cell of an order's row in the live grid ("" when it shows no such row).
QString liveCell(const QString &ordNo, const char *column);

// The order of the first live row whose menu (a right-click on the row) offers the item, among the rows
// accept takes (every row without accept); "" when none. The row is left current and the menu closed.
QString liveOrderOffering(kv::orders::MenuItem item, const std::function<bool(const Grid &, int)> &accept = {});

// "설정", a switch of the settings window (by its name) clicked on its page until it shows `on`, and "관제"
// back to the board, which shows its tabs by the settings; false when the window or the switch is missing.
bool setSettingsSwitch(const char *name, bool on);
// "설정"'s dispatch board ("1" 주문관제, "2" 배송원관제, "3" 지도관제) chosen on its page; a change tells the
// user it applies after a restart, answered "확인" (the running program opens the chosen board from then
// on). Back on the board; the boxes answered.
int chooseBoardKind(kv::test::MsgBoxAnswerer &boxes, const QString &kind);

// The board's same-day tab in front as the user brings it there: "당일배송" switched on in "설정" (the board
// loads the same-day list only then), "관제" and a click on the tab; the grid, once it shows rows (two poll
// cycles at most).
QTableView *sameDayTabInFront();

// Opens an intake page from the top bar's "접수", by a click or by its handler, answering "배달" when the
// user serves both store kinds; the number of boxes answered.
int openIntakeFromTopBar(kv::test::MsgBoxAnswerer &boxes, bool click);

// The first intake page shown, or null.
TFRM_ACCEPT *firstShownIntakePage();
// A tab of the live board as the user reaches it: with another work screen in front, "배달&TAKE" first.
bool clickBoardTab(QWidget *tab);

// Opens a courier window from the top bar's "접수", answering "퀵/화물/콜밴" when the user serves both store
// kinds; the first courier window shown (null: none); *answered, when given, grows by the boxes answered.
TFRM_ACCEPT_QUICK *openCourierFromTopBar(kv::test::MsgBoxAnswerer &boxes, int *answered = nullptr);

} // namespace roadrun
