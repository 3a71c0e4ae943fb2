/*
 * Holds the arrival test for two grids and the run that carries the hub roads. arrivalRoad does
 * the work on whichever grid its ArrivalGrid describes: columns, tab switch, list procedure and
 * how to build a row's key from a reply. hubArrivalRoad and hubTabArrivalRoad just fill in that
 * description. hubDeskRun prepares the site and server, logs in, runs the roads the filter allows
 * and judges the collected checks at the end. The roads rely on FRM_ORD, so they can run only
 * after the login.
 */
#include "road_hub.h"
#include "board_seed.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/actions/orderactions.h"
#include "road_agentday.h"
#include "road_aim.h"
#include "road_confirmmsg.h"
#include "road_formats.h"
#include "road_hublegs.h"
#include "road_intakefix.h"
#include "road_logins.h"
#include "road_sameday.h"
#include "road_samedayintake.h"
#include "road_status.h"

namespace kv::road {

// "하차 변경" on a row of the grid of a branch user who works the hubs: a right-click on a parcel on a hub leg
// offers it; the item and "예" send one request of six values (order, user, kind and three empty), the box says
// the status changed, the server holds the parcel unloaded at the hub of its leg (6301, 7301 or 8301), and the
// grid shows the row as the server's next lists give it (the demo's parcels move on from the hub).
int arrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add, const ArrivalGrid &g)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"%1\": \"하차 변경\" on a parcel on a hub leg unloads it at the hub, as "
                                         "the server holds it")
                              .arg(g.tabName);
    // "설정", the tab's switch on: the board shows the tab.
    const bool switched = roadrun::setSettingsSwitch(g.settingsSwitch, true);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const bool shown = g.show();
    const Grid grid{g.view->model()};
    // A parcel on a hub leg and not yet unloaded there: pick-up 6xxx, trunk 7xxx, branch leg 8xxx.
    const auto onLeg = [](const QString &st) {
        // A status counts when it has four characters, begins with 6, 7 or 8 and does not end in
        // "301". So "7101" qualifies, "7301" is already unloaded and "5101" is on no hub leg.
        return st.size() == 4 && QStringLiteral("678").contains(st.at(0)) && !st.endsWith(QLatin1String("301"));
    };
    const auto legRow = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (onLeg(grid.cell(r, g.stCol)))
                return r;
        return -1;
    };
    (void)roadrun::waitPolls([&] { return legRow() >= 0; }, 4);
    // Looked up again after the wait, since the wait's own result is dropped; -1 means no parcel
    // came up within the polls allowed.
    const int row = legRow();
    QAction *item = FRM_ORD->sameDayMenu()->sameDayAction(SameDayItem::mnDayChgArrive);
    if (row < 0 || !item) {
        add(title, false,
            QStringLiteral("switch %1, tab %2; no parcel on a hub leg among %3 rows (statuses %4)")
                .arg(switched ? QStringLiteral("on") : QStringLiteral("not found"),
                     shown ? QStringLiteral("shown") : QStringLiteral("not shown"))
                .arg(grid.rows())
                .arg(grid.column(g.stCol).join(QLatin1Char(','))));
        // The tab is put back on the failing way out as well, so the next road starts from the
        // same page.
        roadui::clickTab(pages, FRM_ORD->tbOrdNow);
        return boxes.shownCount() - before;
    }
    // Key, number and status are copied now because later lists may move the row or change its
    // status. From here on the row is found by its key, not by its position.
    const QString key = grid.cell(row, g.keyCol);
    const QString ordNo = grid.cell(row, g.noCol);
    const QString status = grid.cell(row, g.stCol);
    // The leg's first digit is kept and "301" follows: a parcel at "8101" is expected at "8301".
    const QString expected = QString(QChar(status.at(0))) + QStringLiteral("301");
    rightClickRow(g.view, row, g.noCol);
    // Has to be read while the menu is open, before the click on the item closes it.
    const bool offered = FRM_ORD->sameDayMenu()->popupMenu()->isVisible() && item->isVisible() &&
                         item->text() == QStringLiteral("하차 변경");
    const qsizetype mark = fx.journal().size();
    // The answers are queued ahead of the click, in the order the boxes come: "예" to the question,
    // then OK to the report.
    boxes.yes().ok();
    // When the item could not be clicked the menu is hidden, so that an open popup does not
    // swallow the clicks that follow.
    const bool clicked = clickMenuItem(FRM_ORD->sameDayMenu()->popupMenu(), item);
    if (!clicked)
        FRM_ORD->sameDayMenu()->popupMenu()->hide();
    // The last two texts are the question and the report. With fewer than two boxes the start is
    // held at 0, and a missing text reads as empty and fails the check.
    const QStringList texts = boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2));
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, kv::orders::kSameDayArriveProc);
    const QStringList wanted = {ordNo,     USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                QString(), QString(),    QString()};
    const auto shownStatus = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, g.keyCol) == key)
                return grid.cell(r, g.stCol);
        return QStringLiteral("(no row)");
    };
    // The statuses the server's lists gave the row after the arrival: the first is the unloading (the demo's
    // parcels then move on along their road), and the grid shows the last one.
    const auto served = [&] {
        // Walks the replies of the grid's list procedure since the mark and gathers this row's
        // status from each OUT_ROW1 array. A payload that is not a JSON object, or lacks that
        // array, adds nothing.
        QStringList out;
        const QList<kvts::JournalEntry> journal = fx.journal();
        for (const kvts::JournalEntry &e : journal.mid(mark)) {
            if (!e.isReply() || e.procedure != g.listProc)
                continue;
            for (const QString &payload : e.payloads)
                for (const QJsonValue &v :
                     QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray()) {
                    const QStringList cells = roadjournal::rowCells(v);
                    if (g.rowKey(cells) == key)
                        out << cells.value(g.statusCell);
                }
        }
        return out;
    };
    // The grid is compared with the newest status served, not with the hub status, because the
    // parcel may have moved on by then. An empty list keeps waiting: without a reply after the
    // arrival there is nothing to compare.
    const bool followed = roadrun::waitPolls(
        [&] {
            const QStringList st = served();
            return !st.isEmpty() && shownStatus() == st.constLast();
        },
        3);
    const QStringList statuses = served();
    const QList<kvts::Dataset::Row> unloads = fx->data().findRows(kvts::orders::kSameDayUnloads, 0, ordNo);
    // Exactly one unloading is accepted. None or several leave held empty, so the comparison below
    // fails for a parcel unloaded twice as well.
    const QStringList held = unloads.size() == 1 ? unloads.constFirst() : QStringList();
    // The check follows the change through its whole path: menu, question, report, the single
    // request, the server's record and the grid. The server's record must name the order, the hub
    // status and the user.
    add(title,
        offered && clicked && texts.value(0).contains(ordNo) &&
            texts.value(0).endsWith(QStringLiteral("상태를 변경하시겠습니까?")) &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && sent.count == 1 && sent.values == wanted &&
            held == QStringList{ordNo, expected, USER_INFO.ID} && followed,
        QStringLiteral("row %1 at %2: \"%3\" %4; boxes \"%5\"; %6 requests, the last [%7]; the server holds [%8] "
                       "(wanted %9); its lists then gave %10 and the grid shows %11")
            .arg(key, status, item->text(), offered ? QStringLiteral("offered") : QStringLiteral("not offered"),
                 texts.join(QStringLiteral("\", \"")))
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')), held.join(QLatin1Char('|')), expected,
                 statuses.join(QLatin1Char(',')), shownStatus()));
    roadui::clickTab(pages, FRM_ORD->tbOrdNow);
    return boxes.shownCount() - before;
}

int hubArrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const kv::orders::SameDayBoard *board = FRM_ORD->sameDayBoard();
    const int noCol = board->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    // The order number serves as row key here, so keyCol and noCol are the same column and the key
    // is the reply's first cell. The status is cell 5 of a reply row.
    return arrivalRoad(fx, boxes, add,
                       {QStringLiteral("당일 배송 현황"), "chkSameDay",
                        [] { return roadrun::clickBoardTab(FRM_ORD->tbA3SameDay); }, FRM_ORD->grdA3View, noCol, noCol,
                        board->live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD")), QStringLiteral("CS01_32_V02"),
                        [](const QStringList &cells) -> QString { return cells.value(0); }, 5});
}

// On this grid the order number alone is not the key: the first two cells joined by an underscore
// are, so "1001" and "2" give "1001_2". That must match the text in grdHUBCol_Key, or served would
// find no row. The status is cell 2.
int hubTabArrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    TextRowModel *hub = FRM_ORD->sameDayBoard()->hub.model();
    return arrivalRoad(
        fx, boxes, add,
        {QStringLiteral("물류 배송 현황"), "chkSameDayHub", clickHubTab, FRM_ORD->grdHUBView,
         hub->columnOf(QStringLiteral("grdHUBCol_Key")), hub->columnOf(QStringLiteral("grdHUBCol_ORD_NO")),
         hub->columnOf(QStringLiteral("grdHUBCol_ORD_STATUS_CD")), kv::orders::HubLegList::kProc,
         [](const QStringList &cells) -> QString { return cells.value(0) + QLatin1Char('_') + cells.value(1); }, 2});
}

} // namespace kv::road

namespace roadrun {

void hubDeskRun()
{
    const QStringList filter = roadFilter();
    const QString nothing = nothingNamedFor<HubRun>(kHubRoads, HubBranch, filter);
    // Skips before a folder or server is set up when the filter names none of these roads.
    if (!nothing.isEmpty())
        QSKIP(qPrintable(nothing));
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
    // Locals are destroyed in reverse order, so the program run ends while the box answerer, the
    // server and the folder still exist. Keep these declarations in this order.
    kv::test::TempProgramFolder folder;
    kv::test::ServerFixture fx(roadServerOptions(QStringLiteral("demohub")));
    QVERIFY(prepareRoadSite(folder, fx));
    kv::reloadDeployment();
    kv::test::MsgBoxAnswerer boxes;
    ProgramRun run;
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyEditionStrings();
    RoadChecks checks(fx);
    const bool loggedIn = run.startAndLogIn(QStringLiteral("demohub"), QStringLiteral("demo1234!"));
    // FRM_ORD is tested along with the login because the roads use it without asking. A failure
    // here leaves the function at once, with the boxes and the start-up report as the explanation.
    QVERIFY2(loggedIn && FRM_ORD, qPrintable(QStringLiteral("no login; boxes: ") + boxes.report() +
                                             QStringLiteral("\nstart-up:\n") + run.startupReport()));
    HubRun roads{checks, boxes};
    runRoads<HubRun>(kHubRoads, roads, HubBranch, filter);
    // Compares the boxes shown in the whole run with those accounted for; this is why the roads
    // return their counts. One unexpected box makes the numbers differ.
    checks.add(QStringLiteral("no message box but the answered ones"), boxes.shownCount() == checks.answeredBoxes(),
               boxes.report());
    // These last checks come before allPassed is asked, so their outcome counts too.
    checks.serverEndedClean();
    checks.noHiddenClicks();
    if (!checks.allPassed())
        checks.print();
    QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
}

} // namespace roadrun
