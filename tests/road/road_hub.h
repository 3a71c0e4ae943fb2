#pragma once
// The roads of the board's hub legs: as the demo branch user the tab "물류 배송 현황" loaded with its day
// stamp; as the branch user who works the hubs a parcel unloaded at the hub, in a program run of its own.
// Each step is reported through add(name, ok, seen); each function returns how many boxes it answered.

#include "board_seed.h"
#include "orders/actions/orderactions.h"
#include "orders/sameday/hubloads.h"
#include "road_confirmmsg.h"
#include "road_logins.h"
#include "road_sameday.h"
#include "road_samedayintake.h"
#include "road_status.h"

namespace kv::road {

// The server's answers to the hub-leg lists by request sequence, from its journal: {stamp, full list,
// rows as "order_leg" -> status}.
struct HubReply
{
    QString stamp;
    bool full = false;
    QList<std::pair<QString, QString>> rows;
};
inline QHash<int, HubReply> hubReplies(kv::test::ServerFixture &fx)
{
    QHash<int, HubReply> out;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != kv::orders::HubLegList::kProc)
            continue;
        HubReply reply;
        for (int p = 0; p < e.payloads.size(); ++p) {
            const QJsonObject page = QJsonDocument::fromJson(e.payloads.at(p).toUtf8()).object();
            reply.stamp = page.value(QStringLiteral("OUT_VAL")).toString();
            if (p == 0)
                reply.full = page.value(QStringLiteral("OUT_MSG")).toString().startsWith(QLatin1Char('A'));
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList items = row.toString().split(QChar(0x2502));
                reply.rows.append({items.value(0) + QLatin1Char('_') + items.value(1), items.value(2)});
            }
        }
        out.insert(e.sequence, reply);
    }
    return out;
}

// "설정", "물류배송" switched on, and "물류 배송 현황": while the tab is on top the board asks for the hub legs at
// every load, each request of seven values (user, kind, head office, branch, the branch's store, "1" and the stamp of
// the last answer, empty for the first, which brings the whole list); the grid then holds exactly the legs the server
// sent, each with the last status sent for it.
inline int hubLegsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::HubLegList;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"물류 배송 현황\": each load sends the stamp of the last answer and the "
                                         "grid holds the legs the server sent");
    // "설정", "물류배송" on: the board shows the tab.
    const bool switched = roadrun::setSettingsSwitch("chkSameDayHub", true);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const int sent = int(fx->requests(HubLegList::kProc).size());
    const int index = pages->indexOf(FRM_ORD->tbHUBSameDay);
    // The last tab may lie beyond the bar's right end: its scroll arrow brings it in.
    QTabBar *bar = pages->tabBar();
    for (int i = 0; i < 10 && !bar->rect().contains(bar->tabRect(index)); ++i) {
        QToolButton *right = nullptr;
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->arrowType() == Qt::RightArrow && b->isVisible())
                right = b;
        if (!right)
            break;
        QTest::mouseClick(right, Qt::LeftButton);
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    // Else the arrow keys on the focused tab bar walk to it.
    bar->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < pages->count() && pages->currentIndex() != index; ++i)
        QTest::keyClick(bar, pages->currentIndex() < index ? Qt::Key_Right : Qt::Key_Left);
    const bool onTab = pages->currentWidget() == FRM_ORD->tbHUBSameDay;
    const auto answered = [&] {
        const QList<kvts::Request> asked = fx->requests(HubLegList::kProc);
        const auto replies = hubReplies(fx);
        return asked.size() >= sent + 2 && replies.contains(asked.constLast().sequence);
    };
    const bool loaded = onTab && QTest::qWaitFor(answered, 4 * roadrun::kPollCycleMs);
    // What the requests sent and what the grid should hold by the answers, compared with the grid; the
    // next load may be under way, so the comparison is made again until it holds.
    int requests = 0;
    QStringList wrong, differ;
    QMap<QString, QString> legs, shown; // order_leg -> status: the last sent for it, and shown
    TextRowModel *model = FRM_ORD->sameDayBoard()->hub.model();
    const auto compare = [&] {
        const QList<kvts::Request> asked = fx->requests(HubLegList::kProc);
        const QHash<int, HubReply> replies = hubReplies(fx);
        requests = int(asked.size());
        wrong.clear();
        differ.clear();
        legs.clear();
        shown.clear();
        QString lastStamp;
        for (int i = 0; i < asked.size(); ++i) {
            const kvts::Request &r = asked.at(i);
            const QStringList wanted = {USER_INFO.ID,
                                        QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                        USER_INFO.HD.str(),
                                        USER_INFO.BR.str(),
                                        USER_INFO.BR_ST_CODE.str(),
                                        QStringLiteral("1"),
                                        i == 0 ? QString() : lastStamp};
            if (r.values != wanted)
                wrong << QStringLiteral("#%1 [%2], wanted [%3]")
                             .arg(r.sequence)
                             .arg(r.values.join(QLatin1Char('|')), wanted.join(QLatin1Char('|')));
            if (!replies.contains(r.sequence))
                break; // not answered yet
            const HubReply &reply = replies[r.sequence];
            lastStamp = reply.stamp;
            if (reply.full)
                legs.clear();
            for (const auto &[key, status] : reply.rows)
                legs.insert(key, status);
        }
        const int keyCol = model->columnOf(QStringLiteral("grdHUBCol_Key"));
        const int stCol = model->columnOf(QStringLiteral("grdHUBCol_ORD_STATUS_CD"));
        for (int r = 0; r < model->rowCount(); ++r)
            shown.insert(model->cell(r, keyCol).toString(), model->cell(r, stCol).toString());
        for (auto it = legs.cbegin(); it != legs.cend(); ++it)
            if (shown.value(it.key(), QStringLiteral("(none)")) != it.value())
                differ << it.key() + QLatin1Char(':') + shown.value(it.key(), QStringLiteral("(none)")) +
                              QStringLiteral(" for ") + it.value();
        return wrong.isEmpty() && !legs.isEmpty() && differ.isEmpty() && shown.size() == legs.size() &&
               model->rowCount() == legs.size();
    };
    const bool held = switched && loaded && QTest::qWaitFor(compare, 2 * roadrun::kPollCycleMs);
    add(title, held,
        QStringLiteral("tab \"%1\" (%10 of %11, enabled %12, visible %13) %2; %3 requests (%4 since the click), wrong: "
                       "%5; the server sent %6 legs, the "
                       "grid holds %7 (%8 rows); differing: %9")
            .arg(pages->tabText(index), onTab ? QStringLiteral("shown") : QStringLiteral("not shown"))
            .arg(requests)
            .arg(requests - sent)
            .arg(wrong.isEmpty() ? QStringLiteral("none") : wrong.join(QStringLiteral("; ")))
            .arg(legs.size())
            .arg(shown.size())
            .arg(model->rowCount())
            .arg(differ.isEmpty() ? QStringLiteral("none") : differ.mid(0, 5).join(QStringLiteral(", ")))
            .arg(index)
            .arg(pages->currentIndex())
            .arg(bar->isTabEnabled(index) ? 1 : 0)
            .arg(pages->isTabVisible(index) ? 1 : 0));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    roadrun::setSettingsSwitch("chkSameDayHub", false);
    return boxes.shownCount() - before;
}

// "당일 배송 현황" as a branch user who works the hubs: a right-click on a parcel on a hub leg offers "하차 변경";
// the item and "예" send one request of six values (order, user, kind and three empty), the box says the
// status changed, the server holds the parcel unloaded at the hub of its leg (6301, 7301 or 8301), and the
// grid shows the parcel as the server's next lists give it (the demo's parcels move on from the hub).
inline int hubArrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"당일 배송 현황\": \"하차 변경\" on a parcel on a hub leg unloads it at the "
                                         "hub, as the server holds it");
    // "설정", "당일배송" on: the board shows the same-day tab.
    const bool switched = roadrun::setSettingsSwitch("chkSameDay", true);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA3SameDay)).center());
    QTableView *view = FRM_ORD->grdA3View;
    const Grid grid{view->model()};
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    // A parcel on a hub leg and not yet unloaded there: pick-up 6xxx, trunk 7xxx, branch leg 8xxx.
    const auto onLeg = [](const QString &st) {
        return st.size() == 4 && QStringLiteral("678").contains(st.at(0)) && !st.endsWith(QLatin1String("301"));
    };
    const auto legRow = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (onLeg(grid.cell(r, stCol)))
                return r;
        return -1;
    };
    (void)QTest::qWaitFor([&] { return legRow() >= 0; }, 4 * roadrun::kPollCycleMs);
    const int row = legRow();
    QAction *item = FRM_ORD->sameDayAction(SameDayItem::mnDayChgArrive);
    if (row < 0 || !item) {
        add(title, false,
            QStringLiteral("switch %1, tab %2; no parcel on a hub leg among %3 rows (statuses %4)")
                .arg(switched ? QStringLiteral("on") : QStringLiteral("not found"),
                     pages->currentWidget() == FRM_ORD->tbA3SameDay ? QStringLiteral("shown")
                                                                    : QStringLiteral("not shown"))
                .arg(grid.rows())
                .arg(grid.column(stCol).join(QLatin1Char(','))));
        return boxes.shownCount() - before;
    }
    const QString ordNo = grid.cell(row, noCol);
    const QString status = grid.cell(row, stCol);
    const QString expected = QString(QChar(status.at(0))) + QStringLiteral("301");
    rightClickRow(view, row, noCol);
    const bool offered =
        FRM_ORD->mnSameDay->isVisible() && item->isVisible() && item->text() == QStringLiteral("하차 변경");
    const qsizetype mark = fx.journal().size();
    boxes.yes().ok();
    const bool clicked = clickMenuItem(FRM_ORD->mnSameDay, item);
    if (!clicked)
        FRM_ORD->mnSameDay->hide();
    const QStringList texts = boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2));
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, kv::orders::kSameDayArriveProc);
    const QStringList wanted = {ordNo,     USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                QString(), QString(),    QString()};
    const auto shownStatus = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, noCol) == ordNo)
                return grid.cell(r, stCol);
        return QStringLiteral("(no row)");
    };
    // The statuses the server's same-day lists gave the parcel after the arrival: the first is the unloading
    // (the demo's parcels then move on along their road), and the grid shows the last one.
    const auto served = [&] {
        QStringList out;
        const QList<kvts::JournalEntry> journal = fx.journal();
        for (const kvts::JournalEntry &e : journal.mid(mark)) {
            if (!e.isReply() || e.procedure != QLatin1String("CS01_32_V02"))
                continue;
            for (const QString &payload : e.payloads)
                for (const QJsonValue &v :
                     QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray()) {
                    const QStringList cells = roadjournal::rowCells(v);
                    if (cells.value(0) == ordNo)
                        out << cells.value(5);
                }
        }
        return out;
    };
    const bool followed = QTest::qWaitFor(
        [&] {
            const QStringList st = served();
            return !st.isEmpty() && shownStatus() == st.constLast();
        },
        3 * roadrun::kPollCycleMs);
    const QStringList statuses = served();
    const QList<kvts::Dataset::Row> unloads = fx->data().findRows(kvts::orders::kSameDayUnloads, 0, ordNo);
    const QStringList held = unloads.size() == 1 ? unloads.constFirst() : QStringList();
    add(title,
        offered && clicked && texts.value(0) == QStringLiteral("상태를 변경하시겠습니까?") &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && sent.count == 1 && sent.values == wanted &&
            held == QStringList{ordNo, expected, USER_INFO.ID} && followed,
        QStringLiteral("parcel %1 at %2: \"%3\" %4; boxes \"%5\"; %6 requests, the last [%7]; the server holds [%8] "
                       "(wanted %9); its lists then gave %10 and the grid shows %11")
            .arg(ordNo, status, item->text(), offered ? QStringLiteral("offered") : QStringLiteral("not offered"),
                 texts.join(QStringLiteral("\", \"")))
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')), held.join(QLatin1Char('|')), expected,
                 statuses.join(QLatin1Char(',')), shownStatus()));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

} // namespace kv::road

namespace roadrun {

// The branch user who works the hubs, in a program run of its own: the login, then the roads of the user's
// same-day desk: a same-day order taken, opened again and changed (road_samedayintake.h), and a parcel unloaded
// at the hub.
inline void hubDeskRun()
{
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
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
    QVERIFY2(loggedIn && FRM_ORD, qPrintable(QStringLiteral("no login; boxes: ") + boxes.report() +
                                             QStringLiteral("\nstart-up:\n") + run.startupReport()));
    checks.run(kv::road::sameDayIntakeRoad, boxes);
    checks.run(kv::road::hubArrivalRoad, boxes);
    checks.add(QStringLiteral("no message box but the answered ones"), boxes.shownCount() == checks.answeredBoxes(),
               boxes.report());
    if (!checks.allPassed())
        checks.print();
    QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
}

} // namespace roadrun
