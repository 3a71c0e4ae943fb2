/*
 * Gives the test roads their common ways to read the order board, look into the server's journal
 * and work the main window as a user would. Board reads go through the models behind the grids of
 * FRM_ORD and find an order by its number on each call, so no row number is kept across a refresh.
 * Journal reads pair list requests with their replies by sequence number. The clicking helpers go
 * through FRM_MAIN's buttons and need the main window to exist; those that work on the board's
 * tabs or menu need FRM_ORD as well.
 */
#include "road_common.h"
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
#include <QPainter>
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

// One step along the chain 1001, 2001, 3001, 3003. The last status and any code outside the chain
// give an empty text, which callers can take as "no next step".
QString statusAfter(const QString &status)
{
    if (status == QLatin1String("1001"))
        return QStringLiteral("2001");
    if (status == QLatin1String("2001"))
        return QStringLiteral("3001");
    if (status == QLatin1String("3001"))
        return QStringLiteral("3003");
    return {};
}

// Without an order page the grid is built on a null model, and the column helpers below answer -1,
// so a road can ask before the page exists.
Grid liveGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN->model() : nullptr};
}
Grid compGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN_COMP->model() : nullptr};
}
int liveCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->liveColumn(QLatin1String(name)) : -1;
}
int compCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->compColumn(QLatin1String(name)) : -1;
}

// An empty text means the order is not on the live board. A caller that waits for a status to
// differ from a given code therefore also succeeds when the row disappears.
QString liveStatus(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (g.cell(r, no) == ordNo)
            return g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
    return {};
}

// The request's value(5) tells the two lists apart: "1" asks for completed orders, "0" for live
// ones. The result keeps the sequence in which the fixture hands the requests out.
QList<kvts::Request> orderListRequests(kv::test::ServerFixture &fx, bool completed)
{
    QList<kvts::Request> out;
    for (const kvts::Request &r : fx->requests(kvts::orders::kOrderProc))
        if (r.callType == QLatin1String("ADM10") && r.value(5) == (completed ? QLatin1String("1") : QLatin1String("0")))
            out << r;
    return out;
}

// Keyed by the sequence number, which a reply shares with its request, so that a caller can go
// from an entry of orderListRequests to what was answered. Each value pairs the reply's stamp with
// the order numbers it carried. Replies for live and completed lists are both included; the
// request is what tells them apart.
QHash<int, QPair<QString, QStringList>> orderListReplies(kv::test::ServerFixture &fx)
{
    QHash<int, QPair<QString, QStringList>> out;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
            continue;
        QString stamp;
        QStringList numbers;
        for (const QString &payload : e.payloads) {
            const QJsonObject page = QJsonDocument::fromJson(payload.toUtf8()).object();
            // A reply may come in several payloads: the stamp is the first OUT_VAL that is not
            // empty, while the rows of all payloads are added up.
            if (stamp.isEmpty())
                stamp = page.value(QStringLiteral("OUT_VAL")).toString();
            // A row is one text with its fields parted by U+2502, and the order number is the
            // first field: "A│B│C" gives "A".
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                numbers << row.toString().section(QChar(0x2502), 0, 0);
        }
        out.insert(e.sequence, {stamp, numbers});
    }
    return out;
}

// The union over all live list requests so far, so an order sent several times appears once. A
// request without a reply yet yields an empty default pair and adds nothing.
QSet<QString> ordersSentLive(kv::test::ServerFixture &fx)
{
    QSet<QString> out;
    const auto replies = orderListReplies(fx);
    for (const kvts::Request &r : orderListRequests(fx, false))
        for (const QString &n : replies.value(r.sequence).second)
            out.insert(n);
    return out;
}

// An empty number is never matched, so a row whose number cell is blank cannot be taken for the
// order; the answer is then -1, as for an order not listed.
int liveRowOf(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (!ordNo.isEmpty() && g.cell(r, no) == ordNo)
            return r;
    return -1;
}

// Empty both when the order is not listed and when its cell is empty; use liveRowOf where the
// difference matters.
QString liveCell(const QString &ordNo, const char *column)
{
    const int row = liveRowOf(ordNo);
    return row >= 0 ? liveGrid().cell(row, liveCol(column)) : QString();
}

// Right-clicks rows of the live grid until the menu offers the item, and returns that row's order
// number, or an empty text when no row does. The accept filter can narrow the rows by their cells;
// an empty one lets every row through. FRM_ORD must exist.
QString liveOrderOffering(kv::orders::MenuItem item, const std::function<bool(const Grid &, int)> &accept)
{
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const Grid g{grid->model()};
    QModelIndex at;
    const bool offered = roadui::rightClickUntilOffered(
        grid, FRM_ORD->orderMenu()->popupMenu(), liveCol("CTV_MAIN_ORD_NO"),
        [item] { return FRM_ORD->orderMenu()->popupAction(item); }, &at,
        [&](int r) { return !accept || accept(g, r); });
    // Closed whether or not the item was found, so the next click does not land on an open menu.
    FRM_ORD->orderMenu()->popupMenu()->hide();
    return offered ? at.data(Qt::EditRole).toString() : QString();
}

// Opens the settings, sets the check box with the given object name and goes back by cxButton5.
// False means the settings did not show, the box was not found, or it did not take the wanted
// state.
bool setSettingsSwitch(const char *name, bool on)
{
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    auto *box = config && config->isVisible() ? config->findChild<QCheckBox *>(QLatin1String(name)) : nullptr;
    bool done = false;
    if (box) {
        // The box may sit on a settings page that is not in front, so the page that contains it is
        // brought forward before the click.
        QTabWidget *pages = config->cxPageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box))
                roadui::clickTab(pages, i);
        // A click toggles, so a box already in the wanted state is left alone.
        if (box->isChecked() != on)
            roadui::click(box);
        done = box->isChecked() == on;
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return done;
}
// Chooses the board in the settings: "1" and "2" have their own radio buttons, and any other kind
// falls to the map board. Returns the number of boxes shown meanwhile, which the caller needs to
// keep its own count right.
int chooseBoardKind(kv::test::MsgBoxAnswerer &boxes, const QString &kind)
{
    const char *name = kind == QLatin1String("1")   ? "radOrdWkControl"
                       : kind == QLatin1String("2") ? "radWorkWkControl"
                                                    : "radMapWkControl";
    const int before = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    auto *radio = config && config->isVisible() ? config->findChild<QRadioButton *>(QLatin1String(name)) : nullptr;
    if (radio) {
        QTabWidget *pages = config->cxPageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(radio))
                roadui::clickTab(pages, i);
        // The notice is expected only when the kind really changes, so the answer is given only
        // then. It must be set before the click that brings the box up.
        if (USER_SET.ViewWorkControlType.str() != kind)
            boxes.ok(); // the restart notice
        roadui::click(radio);
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - before;
}

// The setting is switched on first, since the same-day tab depends on it. The wait for rows is
// bounded, so the returned view may still be empty and the caller has to check.
QTableView *sameDayTabInFront()
{
    setSettingsSwitch("chkSameDay", true);
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA3SameDay)).center());
    QTableView *view = FRM_ORD->grdA3View;
    (void)waitPolls([view] { return view->model()->rowCount() > 0; }, 2);
    return view;
}

int openIntakeFromTopBar(kv::test::MsgBoxAnswerer &boxes, bool click)
{
    const int before = boxes.shownCount();
    // The choice between delivery and courier is asked only when the session has stores of both
    // kinds; with one kind alone no answer is prepared.
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery();
    if (click)
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    else
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    return boxes.shownCount() - before;
}

// Returns the first visible courier window in the list, which may be one that was open before the
// click, or null when none shows.
TFRM_ACCEPT_QUICK *openCourierFromTopBar(kv::test::MsgBoxAnswerer &boxes, int *answered)
{
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.courier(); // "접수창을 선택하세요."
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    // Added to the caller's running total, not assigned, so the variable must hold a valid count
    // before the call.
    if (answered)
        *answered += boxes.shownCount() - before;
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible())
            return q;
    return nullptr;
}

// The tabs can be clicked only while the board's pages show, so cxButton5 brings them up first
// when another page is in front.
bool clickBoardTab(QWidget *tab)
{
    if (!FRM_ORD->cxPageControl1->isVisible())
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return roadui::clickTab(FRM_ORD->cxPageControl1, tab);
}

// The first in list order when several are shown; null entries are skipped, and null comes back
// when no page is visible.
TFRM_ACCEPT *firstShownIntakePage()
{
    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
        if (p && p->isVisible())
            return p;
    return nullptr;
}

} // namespace roadrun
