#include "road_board.h"
#include "namedcontrol.h"
#include "orders/actions/boardordermenu.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "road_checks.h"
#include "road_deskstate.h"
#include "road_status.h"

namespace roadrun {

bool chooseFromOrderMenu(const QString &ordNo, kv::orders::MenuItem item)
{
    const int row = liveRowOf(ordNo);
    if (row < 0)
        return false;
    kv::road::rightClickRow(FRM_ORD->CTV_MAIN, row, liveCol("CTV_MAIN_ORD_NO"));
    if (kv::road::clickMenuItem(FRM_ORD->orderMenu()->popupMenu(), FRM_ORD->orderMenu()->popupAction(item)))
        return true;
    FRM_ORD->orderMenu()->popupMenu()->hide();
    return false;
}

// Within 10 s of the login the live grid shows orders of the server's live lists.
void RoadChecks::liveOrders()
{
    const bool shown = QTest::qWaitFor(
        [this] {
            const QSet<QString> sent = ordersSentLive(m_fx);
            const QStringList rows = liveGrid().column(liveCol("CTV_MAIN_ORD_NO"));
            return std::any_of(rows.begin(), rows.end(), [&sent](const QString &n) { return sent.contains(n); });
        },
        10000);
    add(QStringLiteral("within 10 s the live grid shows orders the server sent"), shown,
        QStringLiteral("%1 rows; %2 live list requests, %3 rider list requests")
            .arg(liveGrid().rows())
            .arg(orderListRequests(m_fx, false).size())
            .arg(m_fx->requests(kv::orders::RiderList::kProc).size()));
}

// The day is under way at the login: the board's first live request is answered with at least twenty orders,
// shown before the next poll answers (two cycles from the request leaving). The wait starts when the request
// leaves, as a machine busy with other work may take longer over the login's lists.
void RoadChecks::busyDesk()
{
    const bool asked = QTest::qWaitFor([this] { return !orderListRequests(m_fx, false).isEmpty(); }, 30000);
    const bool busy = asked && roadrun::waitPolls([] { return liveGrid().rows() >= 20; }, 2);
    add(QStringLiteral("the board's first live request shows at least 20 orders before the next poll answers"), busy,
        QStringLiteral("%1 live requests; %2 rows; statuses %3")
            .arg(orderListRequests(m_fx, false).size())
            .arg(liveGrid().rows())
            .arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
}

// The server moves a live order one status on (ORDERS_MOVE): its row shows the new status within two
// poll cycles.
void RoadChecks::movedOrder()
{
    QString ordNo, before;
    const Grid g = liveGrid();
    for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r) {
        const QString status = g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
        if (!statusAfter(status).isEmpty()) {
            ordNo = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
            before = status;
        }
    }
    bool followed = false;
    if (!ordNo.isEmpty()) {
        m_fx->data().setValue(kvts::orders::kMoveValue, ordNo);
        followed = roadrun::waitPolls([&] { return liveStatus(ordNo) == statusAfter(before); }, 2);
    }
    add(QStringLiteral("a live order the server moves on changes its row within two poll cycles"), followed,
        ordNo.isEmpty() ? QStringLiteral("no live row to move")
                        : QStringLiteral("%1 %2 -> %3 wanted, the grid shows \"%4\"")
                              .arg(ordNo, before, statusAfter(before), liveStatus(ordNo)));
}

// Every live row the grid shows for an order the server sent carries the status of the server's latest
// row for it: the reply pages are read value by value, whole, in the running program.
void RoadChecks::sentRowsRead()
{
    int compared = 0;
    QString wrong;
    const bool same = roadrun::waitPolls(
        [&] {
            QHash<QString, QString> latest; // order number -> status, from the replies in the order sent
            for (const kvts::JournalEntry &e : m_fx.journal()) {
                if (!e.isReply() || e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
                    continue;
                for (const QString &payload : e.payloads) {
                    const QJsonObject page = QJsonDocument::fromJson(payload.toUtf8()).object();
                    for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                        latest.insert(row.toString().section(QChar(0x2502), 0, 0),
                                      row.toString().section(QChar(0x2502), 5, 5));
                }
            }
            const Grid g = liveGrid();
            const int no = liveCol("CTV_MAIN_ORD_NO"), status = liveCol("CTV_MAIN_STATUS_CD");
            compared = 0;
            wrong.clear();
            for (int r = 0; r < g.rows(); ++r) {
                const auto it = latest.constFind(g.cell(r, no));
                if (it == latest.constEnd())
                    continue;
                ++compared;
                if (g.cell(r, status) != *it && wrong.isEmpty())
                    wrong = QStringLiteral("%1 shows \"%2\", the server sent \"%3\"")
                                .arg(g.cell(r, no), g.cell(r, status), *it);
            }
            return compared > 0 && wrong.isEmpty();
        },
        2);
    add(QStringLiteral("every live row the server sent shows the status it sent"), same,
        wrong.isEmpty() ? QStringLiteral("%1 rows compared").arg(compared) : wrong);
}

// Each live request carries as value 6 the stamp of the previous live reply; the first one none.
void RoadChecks::stampChain()
{
    (void)roadrun::waitPolls([this] { return orderListRequests(m_fx, false).size() >= 2; }, 2);
    const QList<kvts::Request> live = orderListRequests(m_fx, false);
    const auto replies = orderListReplies(m_fx);
    QStringList broken;
    for (qsizetype i = 0; i < live.size(); ++i) {
        const QString wanted = i == 0 ? QString() : replies.value(live.at(i - 1).sequence).first;
        if (live.at(i).value(6) != wanted)
            broken << QStringLiteral("#%1 carries \"%2\", the previous reply's stamp is \"%3\"")
                          .arg(live.at(i).sequence)
                          .arg(live.at(i).value(6), wanted);
    }
    add(QStringLiteral("each live request carries the previous live reply's stamp (two or more)"),
        live.size() >= 2 && broken.isEmpty(),
        QStringLiteral("%1 live requests").arg(live.size()) +
            (broken.isEmpty() ? QString() : QStringLiteral("; ") + broken.join(QStringLiteral("; "))));
}

// A click on the completed tab, as the user makes it, shows the tab, asks for the completed list and
// its grid fills.
void RoadChecks::completedTab()
{
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const int index = pages->indexOf(FRM_ORD->tbOrdComp);
    if (!pages->isTabVisible(index)) {
        add(QStringLiteral("the completed tab is offered"), false, QStringLiteral("hidden"));
        return;
    }
    const int sentBefore = m_fx->requests().isEmpty() ? 0 : m_fx->requests().constLast().sequence;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    const bool shown = pages->currentWidget() == FRM_ORD->tbOrdComp;
    const bool asked = roadrun::waitPolls(
        [&] {
            const QList<kvts::Request> comp = orderListRequests(m_fx, true);
            return !comp.isEmpty() && comp.constLast().sequence > sentBefore;
        },
        2);
    add(QStringLiteral("a click on the completed tab shows it and asks for the completed list"), shown && asked,
        QStringLiteral("tab shown: %1; %2 completed list requests")
            .arg(shown ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(orderListRequests(m_fx, true).size()));
    const bool filled = roadrun::waitPolls([] { return compGrid().rows() > 0; }, 2);
    const QList<kvts::Request> comp = orderListRequests(m_fx, true);
    const QString sent = comp.isEmpty()
                             ? QStringLiteral("none")
                             : QString::number(orderListReplies(m_fx).value(comp.constLast().sequence).second.size());
    add(QStringLiteral("the completed grid shows rows"), filled,
        QStringLiteral("%1 rows; orders in the server's last completed list: %2").arg(compGrid().rows()).arg(sent));
}

// The rider panel lists the server's riders in service (the others never show) of the user's branches.
void RoadChecks::riders()
{
    QStringList inService;
    for (const kvts::Dataset::Row &r : m_fx->data().rows(QStringLiteral("ref_riders")))
        if (r.value(7) == QLatin1String("1"))
            inService << r.value(5);
    auto shown = [] {
        QStringList codes = riderGrid().column(RiderListModel::ColCode);
        codes.sort();
        return codes;
    };
    const bool listed = QTest::qWaitFor([&] { return shown() == inService; }, 10000);
    add(QStringLiteral("the rider panel lists the demo riders in service"), listed,
        QStringLiteral("wanted %1, shown %2").arg(inService.join(QLatin1Char(',')), shown().join(QLatin1Char(','))));
    // The counters above the grid, while the rider answers keep coming: the panel's own recount of the
    // rider table for its branches (the answers move them by difference).
    const TSidePanels *panel = FRM_MAIN->ATP_MAIN;
    const auto counters = [panel] {
        QStringList texts;
        for (const QLabel *l :
             {panel->edtWkWorkCnt, panel->edtWkWaitCnt, panel->edtWkWorkOutCnt, panel->edtWkRestCnt, panel->edtWkCnt})
            texts << l->text();
        return texts.join(QLatin1Char(' '));
    };
    const auto recount = [panel] {
        const kv::panels::RiderCounts c = kv::panels::countRiders(MY_WORKER.MyWorkerArray, panel->slDvryBrSelectList);
        return QStringList{QString::number(c.driving), QString::number(c.waiting), QString::number(c.offWork),
                           QString::number(c.resting), QString::number(c.riders())}
            .join(QLatin1Char(' '));
    };
    const qsizetype answersBefore = m_fx->requests(kv::orders::RiderList::kProc).size();
    const bool drifted = roadrun::waitPolls([&] { return counters() != recount(); }, 4);
    add(QStringLiteral("the rider counters equal a recount of the rider table over four poll cycles"), !drifted,
        QStringLiteral("shown %1, recount %2 (driving, waiting, off work, resting, riders); %3 rider list requests")
            .arg(counters(), recount())
            .arg(m_fx->requests(kv::orders::RiderList::kProc).size() - answersBefore));
    m_sideGrids = QStringLiteral("rider grid:\n") + riderGrid().text(riderColumns()) +
                  QStringLiteral("\nthe rider panel's rows behind its filter:\n") +
                  Grid{FRM_MAIN->ATP_MAIN ? FRM_MAIN->ATP_MAIN->riderModel : nullptr}.text(riderColumns());
}

// A call-centre agent's board: the store-order tab is shown, its list asked for and its grid fills;
// no rider list is loaded.
void RoadChecks::storeOrders()
{
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const int index = pages->indexOf(FRM_ORD->tbA2Ord);
    add(QStringLiteral("the store-order tab is shown to the agent"), index >= 0 && pages->isTabVisible(index), {});
    const bool asked =
        roadrun::waitPolls([this] { return !m_fx->requests(kv::orders::StoreOrderList::kProc).isEmpty(); }, 2);
    add(QStringLiteral("the store-order list is asked for"), asked, {});
    const Grid store{FRM_ORD->CTV_TAKEOUT->model()};
    const bool filled = roadrun::waitPolls([&store] { return store.rows() > 0; }, 2);
    add(QStringLiteral("the store-order grid fills"), filled, QStringLiteral("%1 rows").arg(store.rows()));
    const qsizetype riderRequests = m_fx->requests(kv::orders::RiderList::kProc).size();
    add(QStringLiteral("an agent loads no riders"), riderRequests == 0,
        QStringLiteral("%1 rider list requests").arg(riderRequests));
    m_sideGrids = QStringLiteral("store-order grid:\n") + store.text({0, 1, 2, 3, 4, 5});
}

// A rider's name typed into the name box and Enter: the rider grid shows that rider only.
void RoadChecks::riderSearch()
{
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    const Grid grid = riderGrid();
    const QString name = grid.rows() > 0 ? grid.cell(0, RiderListModel::ColName) : QString();
    const int before = grid.rows();
    QLineEdit *box = strip->CTE_DVRY_NAME;
    roadui::clickTab(strip, strip->AdvToolPanel1);
    FRM_MAIN->activateWindow();
    QApplication::setActiveWindow(FRM_MAIN);
    box->setFocus(Qt::MouseFocusReason);
    const bool focused = QTest::qWaitFor([box] { return box->hasFocus(); }, 2000);
    // Hangul arrives through the input method: the composed name is committed into the box.
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QApplication::sendEvent(box, &typed);
    QTest::keyClick(box, Qt::Key_Return);
    const QStringList shown = grid.column(RiderListModel::ColName);
    const bool filtered = !name.isEmpty() && !shown.isEmpty() &&
                          std::all_of(shown.begin(), shown.end(), [&](const QString &n) { return n == name; });
    add(QStringLiteral("Enter in the rider name box filters the rider grid"), focused && filtered,
        QStringLiteral("\"%1\": %2 rows before, shown %3; box focused: %4")
            .arg(name)
            .arg(before)
            .arg(shown.join(QLatin1Char(',')))
            .arg(focused ? QStringLiteral("yes") : QStringLiteral("no")));
}

// The user opens the settings with "설정": its column list offers the live grid's columns.
void RoadChecks::settingsColumns()
{
    if (FRM_MAIN->cxButton7->isEnabled() && FRM_MAIN->cxButton7->isVisible())
        QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    else
        QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    QStringList listed;
    for (int i = 0; FRM_CONFIG && i < FRM_CONFIG->CHK_ORD_GRID->count(); ++i)
        listed << FRM_CONFIG->CHK_ORD_GRID->item(i)->text();
    const QStringList wanted = FRM_ORD->orderColumnCaptions();
    add(QStringLiteral("the settings window lists the live grid's columns"),
        FRM_CONFIG && FRM_CONFIG->isVisible() && !listed.isEmpty() && listed == wanted &&
            listed.contains(QStringLiteral("발주배송그룹")),
        QStringLiteral("%1 listed, %2 columns on the grid").arg(listed.size()).arg(wanted.size()));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
}

// With the same-day search switched on, the same-day tab shows its own filter panel, whose order box
// filters the grid.
void RoadChecks::sameDayPanel()
{
    setSettingsSwitch("chkSameDay", true); // "당일배송" in "설정": the board shows the same-day tab
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const int index = pages->indexOf(FRM_ORD->tbA3SameDay);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    const bool swapped = pages->currentWidget() == FRM_ORD->tbA3SameDay &&
                         kv::test::namedControl<QWidget>(FRM_ORD, "pnlSameDayFiltr")->isVisible() &&
                         !kv::test::namedControl<QWidget>(FRM_ORD, "pnlFilter")->isVisible();
    add(QStringLiteral("the same-day tab shows the same-day filter panel"), swapped, {});
    kv::orders::SameDayOrderModel &rows = FRM_ORD->sameDayBoard()->live;
    const Grid grid{FRM_ORD->grdA3View->model()};
    const int noColumn = rows.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const bool came = roadrun::waitPolls([&grid] { return grid.rows() > 0; }, 2);
    const QStringList before = grid.column(noColumn);
    auto search = [&grid, noColumn](const QString &text) {
        roadui::typeInto(kv::test::namedControl<QLineEdit>(FRM_ORD, "edSameDayOrder"), text);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(FRM_ORD, "edSameDayOrder"), Qt::Key_Return);
        return grid.column(noColumn);
    };
    // One shown order's number keeps that order; a number no order has empties the grid.
    const QString wanted = came ? before.value(0) : QString();
    const QStringList found = wanted.isEmpty() ? QStringList() : search(wanted);
    const QStringList none = search(QStringLiteral("no-such-order"));
    const bool filtered =
        (wanted.isEmpty() || (found.contains(wanted) && found.size() <= before.size())) && none.isEmpty();
    add(QStringLiteral("the same-day order box filters the grid"), filtered,
        QStringLiteral("%1 rows loaded, %2 shown; \"%3\" shows %4, a number of no order %5")
            .arg(rows.rowCount())
            .arg(before.size())
            .arg(wanted)
            .arg(found.size())
            .arg(none.size()));
    kv::test::namedControl<QLineEdit>(FRM_ORD, "edSameDayOrder")->clear();
    QTest::keyClick(kv::test::namedControl<QLineEdit>(FRM_ORD, "edSameDayOrder"), Qt::Key_Return);
}

// "초기화 검색" asks the server for the whole live list again (an empty stamp), brings the live tab to
// the front, and once that list has come the poll goes on from its stamp.
void RoadChecks::resetSearch()
{
    // Pressed from the completed tab: the live tab comes to the front again.
    roadrun::clickBoardTab(FRM_ORD->tbOrdComp);
    const int sentBefore = m_fx->requests().isEmpty() ? 0 : m_fx->requests().constLast().sequence;
    QPushButton *button = kv::test::namedControl<QPushButton>(FRM_ORD, "btnLoadOrderAll");
    const bool enabled = button->isEnabled() && button->isVisibleTo(FRM_ORD);
    QTest::mouseClick(button, Qt::LeftButton);
    int fullAt = 0;
    const bool asked = roadrun::waitPolls(
        [&] {
            for (const kvts::Request &r : orderListRequests(m_fx, false))
                if (r.sequence > sentBefore && r.value(6).isEmpty())
                    fullAt = r.sequence;
            return fullAt > 0;
        },
        2);
    const bool done = roadrun::waitPolls([] { return !FRM_ORD->toolbar()->resetSearchRunning(); }, 2);
    const bool front = FRM_ORD->cxPageControl1->currentWidget() == FRM_ORD->tbOrdNow;
    const bool pollsOn = roadrun::waitPolls(
        [&] {
            const QList<kvts::Request> live = orderListRequests(m_fx, false);
            return !live.isEmpty() && live.constLast().sequence > fullAt && !live.constLast().value(6).isEmpty();
        },
        3);
    const int rows = FRM_ORD->CTV_MAIN->model()->rowCount();
    add(QStringLiteral("\"초기화 검색\" reloads the whole live list and the poll goes on from it"),
        enabled && asked && done && front && pollsOn && rows > 0 && button->isEnabled(),
        QStringLiteral("button enabled: %1; full request: %2; finished: %3; live tab in front: %4; "
                       "incremental poll after it: %5; %6 rows")
            .arg(enabled ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(asked ? QString::number(fullAt) : QStringLiteral("none"))
            .arg(done ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(front ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(pollsOn ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(rows));
}

// The past-order window's same-day tab: "검색" asks the server for the period's parcels (yesterday's
// business day at first) and the tab shows what came with its count.
void RoadChecks::pastSameDay()
{
    setSettingsSwitch("chkSameDay", true); // "당일배송" in "설정"
    QToolButton *open = FRM_MAIN->cxButton14;
    const bool usable = open->isEnabled() && open->isVisible();
    const bool shownBefore = FRM_ORD_OLD && FRM_ORD_OLD->isVisible();
    QTest::mouseClick(open, Qt::LeftButton);
    if (!usable) {
        // The user's rights keep "과거배송" disabled: the click opens nothing.
        add(QStringLiteral("\"과거배송\" is disabled by the user's rights, and a click on it opens nothing"),
            !open->isEnabled() && (shownBefore || !FRM_ORD_OLD || !FRM_ORD_OLD->isVisible()),
            QStringLiteral("grade %1; past-order window %2")
                .arg(USER_INFO.UserAuthGrade)
                .arg(FRM_ORD_OLD && FRM_ORD_OLD->isVisible() ? QStringLiteral("shown") : QStringLiteral("not shown")));
        return;
    }
    TFRM_ORD_OLD *w = FRM_ORD_OLD;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("the past-order window opens"), false, QStringLiteral("not shown"));
        return;
    }
    QTabWidget *pages = w->pgOrder;
    const int index = pages->indexOf(w->pgOrderSameDay);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    const bool onTab = pages->currentWidget() == w->pgOrderSameDay && w->pnlSameDay->isVisible();
    const int before = int(m_fx->requests(QStringLiteral("CS01_49_V02")).size());
    QTest::mouseClick(w->CBT_SEARCH, Qt::LeftButton);
    const int asked = int(m_fx->requests(QStringLiteral("CS01_49_V02")).size()) - before;
    const int loaded = w->sameDaySearch().model()->rowCount();
    const bool complete = w->lastSameDayEnd().kind == kv::orders::PastSearchEnd::Complete;
    const bool counted = w->lbSameAll->text() == QString::number(loaded);
    add(QStringLiteral("the past same-day tab searches and shows the period's parcels with their count"),
        onTab && asked == 1 && complete && loaded > 0 && counted,
        QStringLiteral("tab shown: %1; %2 requests; %3 rows loaded, %4 shown; count label %5")
            .arg(onTab ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(asked)
            .arg(loaded)
            .arg(w->grdA3View->model()->rowCount())
            .arg(w->lbSameAll->text()));
    // Back to the live board.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
}

// The Excel button asks where to write the grid in front (the run cancels: nothing is written); a user whose
// rights keep it disabled cannot click it.
void RoadChecks::excelButton()
{
    int asked = 0;
    FRM_ORD->toolbar()->chooseExcelFile = [&asked](QWidget *, const QString &) {
        ++asked;
        return QString();
    };
    QPushButton *button = kv::test::namedControl<QPushButton>(FRM_ORD, "btnOrdExcelSave");
    const bool enabled = button->isEnabled();
    QTest::mouseClick(button, Qt::LeftButton);
    FRM_ORD->toolbar()->chooseExcelFile = nullptr;
    // One save dialog per grid the tab exports (two on the delivery tabs).
    add(QStringLiteral("the Excel button asks where to write the grid (nothing when the rights disable it)"),
        enabled ? asked >= 1 : asked == 0,
        QStringLiteral("enabled: %1; asked %2 times")
            .arg(enabled ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(asked));
}

// "과거배송" in the top menu brings up the past-order window; "최근일주일" of its period menu searches the
// last seven days and the delivery grid shows the server's past orders. The live board comes back.
void RoadChecks::pastOrders()
{
    QAbstractButton *menu = FRM_MAIN->cxButton14;
    const bool reachable = menu && menu->isVisible() && menu->isEnabled();
    if (reachable)
        QTest::mouseClick(menu, Qt::LeftButton);
    const bool shown =
        FRM_ORD_OLD && FRM_ORD_OLD->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD_OLD;
    add(QStringLiteral("\"과거배송\" in the top menu shows the past-order window"), reachable && shown,
        QStringLiteral("button %1, window %2")
            .arg(reachable ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                 shown ? QStringLiteral("in front") : QStringLiteral("not shown")));
    if (!shown)
        return;
    const int before = m_fx->requests(kvts::pastorders::kPastProc).size();
    QAction *week = FRM_ORD_OLD->PPM_DATE->findChild<QAction *>(QStringLiteral("N4"));
    // The period label opens its menu on a press; the week is chosen from it.
    roadui::click(FRM_ORD_OLD->CLB_DAYTERM);
    if (week)
        roadui::clickMenuItem(FRM_ORD_OLD->PPM_DATE, week);
    const QList<kvts::Request> sent = m_fx->requests(kvts::pastorders::kPastProc);
    const Grid g{FRM_ORD_OLD->CTV_MAIN->model()};
    const QDate yesterday = kv::wallNow().date().addDays(-1);
    const bool searched =
        sent.size() == before + 1 &&
        sent.constLast().values.value(5) == yesterday.addDays(-7).toString(QStringLiteral("yyyyMMdd")) &&
        sent.constLast().values.value(6) == yesterday.toString(QStringLiteral("yyyyMMdd"));
    const int ordCol = FRM_ORD_OLD->mainModel()->columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
    const bool rows = g.rows() > 0 && g.cell(0, ordCol).startsWith(QLatin1Char('P'));
    add(QStringLiteral("the past-order window searches the last seven days and shows the rows"),
        searched && rows && FRM_ORD_OLD->pgOrder->currentWidget() == FRM_ORD_OLD->pgOrderNormal,
        QStringLiteral("%1 requests [%2]; %3 rows, labels total %4")
            .arg(sent.size() - before)
            .arg(sent.isEmpty() ? QString() : sent.constLast().values.join(QLatin1Char('|')))
            .arg(g.rows())
            .arg(FRM_ORD_OLD->CLB_TOTAL_CNT->text()));
    road::pastCardSlipRoad(m_fx.server(), [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    // Back to the live board for the checks that follow.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
}

// A requested order of the live grid, its menu's "지정배차/추천배차": the rider-choice window lists
// riders; "지정배차" on one of them and the boxes answered dispatch the order to that rider: within two
// poll cycles its row shows 3001 (or 3003, the server may move it on) with the rider's code, and the
// order is in that rider's order list.
void RoadChecks::riderChoice(kv::test::MsgBoxAnswerer &boxes)
{
    using kv::orders::MenuItem;
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    m_clickedOrder.clear();
    m_clickedRider.clear();
    QString ordNo;
    const auto findOrder = [&] {
        ordNo = liveOrderOffering(MenuItem::NEtcDvry, [](const Grid &g, int r) {
            return g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001");
        });
        return !ordNo.isEmpty();
    };
    const bool offered = roadrun::waitPolls(findOrder, 3);
    add(QStringLiteral("a requested order's menu offers \"지정배차/추천배차\""), offered,
        QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
    if (!offered)
        return;
    // The window lists the riders at work: one is put at work on the server and kept so until the check ends
    // (the day's traffic sends riders off duty and back).
    kv::road::KeptDesk kept(m_fx);
    const QString keptRider = kv::road::riderToKeep(kv::road::deskRiders());
    const bool atWork = kept.keepAtWork(keptRider);
    chooseFromOrderMenu(ordNo, MenuItem::NEtcDvry);
    TFRM_ORD_WORK *window = FRM_ORD_WORK;
    const Grid riders{window ? window->CTV_DVRY_VIEW->model() : nullptr};
    // Until the window lists a rider (the kept one at the latest once the next rider list has him at work),
    // the user presses "새로고침" now and then.
    for (int i = 0; i < 12 && window && window->isVisible() && riders.rows() == 0; ++i) {
        QTest::qWait(kPollCycleMs / 2);
        QTest::mouseClick(window->btnDvrySearch, Qt::LeftButton);
    }
    const bool listed = window && window->isVisible() && riders.rows() > 0;
    add(QStringLiteral("the rider-choice window opens with riders"), listed,
        QStringLiteral("order %1, %2 riders shown; rider \"%3\" kept at work on the server %4")
            .arg(ordNo)
            .arg(riders.rows())
            .arg(keptRider, atWork ? QStringLiteral("yes") : QStringLiteral("no")));
    if (!listed)
        return;
    const QString rider = window->riderCodeAt(0);
    m_clickedOrder = ordNo;
    m_clickedRider = rider;
    QTableView *view = window->CTV_DVRY_VIEW;
    const QRect button = view->visualRect(view->model()->index(0, TFRM_ORD_WORK::CDV_SELECT_BAECHA));
    const int before = boxes.shownCount();
    boxes.ok(); // "성공했습니다." with the server's message
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
    m_answeredBoxes += boxes.shownCount() - before;
    const auto riderOf = [&] {
        const Grid g = liveGrid();
        for (int r = 0; r < g.rows(); ++r)
            if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo)
                return g.cell(r, liveCol("CTV_MAIN_CTH_WK_CODE"));
        return QString();
    };
    const auto inRiderList = [&] {
        const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(rider);
        return i >= 0 && i < MY_WORKER.MyWorkerArray.size() && MY_WORKER.MyWorkerArray.at(i).WkOrderNo.contains(ordNo);
    };
    const bool dispatched = roadrun::waitPolls(
        [&] {
            const QString st = liveStatus(ordNo);
            return (st == QLatin1String("3001") || st == QLatin1String("3003")) && riderOf() == rider && inRiderList();
        },
        2);
    add(QStringLiteral("\"지정배차\" dispatches the order to the rider within two poll cycles"), dispatched,
        QStringLiteral("order %1 to %2: the row shows %3 with rider \"%4\", in the rider's list: %5; window "
                       "open: %6; assignment requests %7; boxes %8")
            .arg(ordNo, rider, liveStatus(ordNo), riderOf(),
                 inRiderList() ? QStringLiteral("yes") : QStringLiteral("no"),
                 window->isVisible() ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size())
            .arg(boxes.report()));
    window->hide();
}

// A received order of an ordering platform waiting for confirmation: its menu's "접수확인" opens the
// new-order alarm filled with the order and its goods; "45분" and "주문확인" confirm it, the window
// closes, and within two poll cycles the row shows the order confirmed (its arrival time; the menu no
// longer offers "접수확인").
void RoadChecks::alarmConfirm(kv::test::MsgBoxAnswerer &boxes)
{
    using kv::orders::MenuItem;
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QString ordNo;
    const auto findOrder = [&] {
        ordNo = liveOrderOffering(MenuItem::NStatusOrderCheck);
        return !ordNo.isEmpty();
    };
    const bool offered = roadrun::waitPolls(findOrder, 3);
    add(QStringLiteral("a received platform order's menu offers \"접수확인\""), offered,
        QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
    if (!offered)
        return;
    chooseFromOrderMenu(ordNo, MenuItem::NStatusOrderCheck);
    TFRM_ALAM_ORDER *window = FRM_ALAM_ORDER;
    const bool filled = window && window->isVisible() && window->CTE_ORD_NO->text() == ordNo &&
                        !window->CTE_AMT->text().isEmpty() && window->CTL_GOODS->topLevelItemCount() > 0;
    add(QStringLiteral("\"접수확인\" shows the new-order alarm filled with the order"), filled,
        QStringLiteral("order %1; window %2, order \"%3\", amount \"%4\", %5 goods")
            .arg(ordNo, window && window->isVisible() ? QStringLiteral("shown") : QStringLiteral("not shown"),
                 window ? window->CTE_ORD_NO->text() : QString(), window ? window->CTE_AMT->text() : QString())
            .arg(window ? window->CTL_GOODS->topLevelItemCount() : 0));
    if (!filled)
        return;
    const int before = boxes.shownCount();
    boxes.ok(); // "성공했습니다."
    QTest::mouseClick(window->CBT_45, Qt::LeftButton);
    QTest::mouseClick(window->cxButton1, Qt::LeftButton);
    m_answeredBoxes += boxes.shownCount() - before;
    const auto arrival = [&] {
        const Grid g = liveGrid();
        for (int r = 0; r < g.rows(); ++r)
            if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo)
                return g.cell(r, liveCol("CTV_MAIN_ARR_TIME"));
        return QString();
    };
    const bool confirmed = roadrun::waitPolls([&] { return !arrival().isEmpty(); }, 2);
    const QStringList sent = m_fx->requests(QStringLiteral("CS01_12_V02")).isEmpty()
                                 ? QStringList()
                                 : m_fx->lastRequest(QStringLiteral("CS01_12_V02")).values;
    add(QStringLiteral("\"주문확인\" confirms the order: its row shows the arrival time within two poll cycles"),
        confirmed && !window->isVisible() && sent.value(3) == QLatin1String("1001") &&
            sent.value(4) == QLatin1String("45"),
        QStringLiteral("order %1: status %2, arrival \"%3\"; window %4; sent [%5]; boxes %6")
            .arg(ordNo, liveStatus(ordNo), arrival(),
                 window->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"), sent.join(QLatin1Char('|')),
                 boxes.report()));
    window->hide();
}

// The live grid as the user clicks it, every gesture through the window as the platform delivers it:
// a right click on a row focuses that row and opens its order menu; with the order-driven dispatch board
// chosen, the check column's box (mouse) and the space key check two orders, which the board counts as
// checked, and a Ctrl + click opens that board and then puts a requested order on its map; a
// double-click on a delivery or courier order opens its modify page.
void RoadChecks::gridClicks()
{
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // the board in front
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    roadui::clickTab(pages, FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const int ordNoCol = liveCol("CTV_MAIN_ORD_NO"), statusCol = liveCol("CTV_MAIN_STATUS_CD");
    const int typeCol = liveCol("CTV_MAIN_TYPE_CD"), chkCol = liveCol("CTV_MAIN_CHK");
    // The column in the middle of what the grid shows, asked at every use: earlier checks and the polls
    // scroll the grid sideways.
    const auto middle = [grid] { return grid->columnAt(grid->viewport()->width() / 2); };
    QWindow *window = grid->window()->windowHandle();
    const auto at = [&](int row, int column) {
        return grid->viewport()->mapTo(grid->window(), grid->visualRect(grid->model()->index(row, column)).center());
    };
    const auto cell = [&](int row, int column) {
        return grid->model()->index(row, column).data(Qt::EditRole).toString();
    };
    const auto rowOf = [&](const QString &ordNo) {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (cell(r, ordNoCol) == ordNo)
                return r;
        return -1;
    };
    const auto visible = [&](int row) {
        return row >= 0 && grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, middle())));
    };

    // The right click: the first shown row whose order the menu rules open.
    QString menuOrder, focused;
    const bool menuShown = roadrun::waitPolls(
        [&] {
            for (int r = 0; r < grid->model()->rowCount() && menuOrder.isEmpty(); ++r) {
                if (!visible(r))
                    continue;
                const QString ordNo = cell(r, ordNoCol);
                QTest::mouseClick(window, Qt::RightButton, {}, at(r, middle()));
                if (FRM_ORD->orderMenu()->popupMenu()->isVisible()) {
                    menuOrder = ordNo;
                    focused = cell(grid->currentIndex().row(), ordNoCol);
                }
                FRM_ORD->orderMenu()->popupMenu()->hide();
            }
            return !menuOrder.isEmpty();
        },
        2);
    add(QStringLiteral("a right click on a live row focuses it and opens that order's menu"),
        menuShown && focused == menuOrder && FRM_ORD->orderMenu()->menuOrder().orderNo == menuOrder &&
            FRM_ORD->clicks()->selectedOrder() == menuOrder,
        QStringLiteral("menu for \"%1\", focused \"%2\", menu's order \"%3\", selected \"%4\"; %5 rows")
            .arg(menuOrder, focused, FRM_ORD->orderMenu()->menuOrder().orderNo, FRM_ORD->clicks()->selectedOrder())
            .arg(grid->model()->rowCount()));

    // The check column and the Ctrl + click belong to the order-driven board; with it chosen, a hidden
    // check column is a failure, not a reason to leave the gestures out.
    const bool orderDriven = USER_SET.ViewWorkControlType == QLatin1String("1");
    if (orderDriven && grid->isColumnHidden(chkCol))
        add(QStringLiteral("with the order-driven board chosen the live grid shows the check column"), false,
            QStringLiteral("column %1 hidden").arg(chkCol));
    if (orderDriven && !grid->isColumnHidden(chkCol)) {
        // Two orders checked, one by its box and one by the space key; checked again until the poll leaves
        // both rows alone for the moment it takes (a rewritten row loses its mark).
        QStringList checked;
        const bool two = roadrun::waitPolls(
            [&] {
                checked.clear();
                for (int r = 0; r < grid->model()->rowCount() && checked.size() < 2; ++r) {
                    if (!visible(r) || grid->model()->index(r, chkCol).data(Qt::CheckStateRole) == Qt::Checked)
                        continue;
                    const QString ordNo = cell(r, ordNoCol);
                    if (checked.isEmpty()) {
                        QStyleOptionViewItem opt;
                        opt.initFrom(grid->viewport());
                        opt.rect = grid->visualRect(grid->model()->index(r, chkCol));
                        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
                        const QRect box =
                            grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid);
                        QTest::mouseClick(window, Qt::LeftButton, {},
                                          grid->viewport()->mapTo(grid->window(), box.center()));
                    } else {
                        grid->setFocus();
                        grid->setCurrentIndex(grid->model()->index(r, chkCol));
                        QTest::keyClick(grid, Qt::Key_Space);
                    }
                    checked << ordNo;
                }
                int marked = 0;
                for (const QString &n : std::as_const(checked)) {
                    const int r = rowOf(n);
                    marked += r >= 0 && grid->model()->index(r, chkCol).data(Qt::CheckStateRole) == Qt::Checked;
                }
                return checked.size() == 2 && marked == 2 && FRM_ORD->liveModel()->checkedCount() >= 2;
            },
            2);
        add(QStringLiteral("the check column's box and the space key check two orders"), two,
            QStringLiteral("checked %1; %2 rows counted as checked")
                .arg(checked.join(QLatin1Char(',')))
                .arg(FRM_ORD->liveModel()->checkedCount()));

        // Ctrl + click on a requested order: the first opens the order-driven board, the second puts the
        // order on its map.
        QString requested;
        bool opened = false, mapped = false;
        const bool onMap = roadrun::waitPolls(
            [&] {
                for (int r = 0; r < grid->model()->rowCount() && requested.isEmpty(); ++r)
                    if (!grid->isRowHidden(r) && cell(r, statusCol) == QLatin1String("2001"))
                        requested = cell(r, ordNoCol);
                const int r = rowOf(requested);
                if (r < 0 || cell(r, statusCol) != QLatin1String("2001")) {
                    requested.clear();
                    return false;
                }
                // The board shows what fits the screen: a requested order further down is scrolled to.
                if (!visible(r))
                    grid->scrollTo(grid->model()->index(r, middle()));
                if (!FRM_WORK_CONTROL_O || !FRM_WORK_CONTROL_O->isVisible()) {
                    QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at(r, middle()));
                    opened = FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible();
                    return false;
                }
                if (!FRM_WORK_CONTROL_O->stripOrders().contains(requested))
                    QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at(r, middle()));
                mapped = FRM_WORK_CONTROL_O->stripOrders().contains(requested);
                return opened && mapped;
            },
            3);
        add(QStringLiteral("Ctrl + click opens the order-driven board, then puts a requested order on its map"), onMap,
            QStringLiteral("order \"%1\"; board opened: %2; on its map: %3")
                .arg(requested, opened ? QStringLiteral("yes") : QStringLiteral("no"),
                     FRM_WORK_CONTROL_O ? FRM_WORK_CONTROL_O->stripOrders().join(QLatin1Char(','))
                                        : QStringLiteral("(no board)")));
        if (FRM_WORK_CONTROL_O)
            FRM_WORK_CONTROL_O->hide();
        QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
        roadui::clickTab(pages, FRM_ORD->tbOrdNow);
    }

    // The double-click: a delivery order opens the modify page, a courier order the quick one.
    QString opened, kind;
    QList<bool> rowsSeen;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        rowsSeen << visible(r);
    const bool page = roadrun::waitPolls(
        [&] {
            for (int r = 0; r < grid->model()->rowCount() && opened.isEmpty(); ++r) {
                bool ok = false;
                const int type = cell(r, typeCol).toInt(&ok);
                if (!visible(r) || !ok || type < 1001 || type > 1007)
                    continue;
                const QString ordNo = cell(r, ordNoCol);
                QTest::mouseDClick(window, Qt::LeftButton, {}, at(r, middle()));
                kind = type <= 1003 ? QStringLiteral("modify") : QStringLiteral("quick");
                QLineEdit *number = type <= 1003 ? FRM_MOD_LIST[0]->CTE_ORD_NO : FRM_MOD_QUICK[1]->CTE_ORD_NO;
                if (number->text() == ordNo && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP)
                    opened = ordNo;
            }
            return !opened.isEmpty();
        },
        2);
    add(QStringLiteral("a double-click on a live order opens its modify page"), page,
        QStringLiteral("%1 page of \"%2\"; the screen in front: %3; order types %4; %5 rows in view")
            .arg(kind, opened,
                 FRM_MAIN->pnlMainBoard->currentWidget() ? FRM_MAIN->pnlMainBoard->currentWidget()->objectName()
                                                         : QString(),
                 liveGrid().column(typeCol).join(QLatin1Char(',')))
            .arg(std::count_if(rowsSeen.begin(), rowsSeen.end(), [](bool b) { return b; })));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
}

// A requested order's menu "묶음배송" opens the bundle window with the order above and candidates
// below; "추가" on a candidate bundles the two, and within two poll cycles both rows of the live grid
// carry the bundle's group number. (The server holds its orders still meanwhile, so that none moves on
// under the window.)
void RoadChecks::bundle()
{
    using kv::orders::MenuItem;
    kvts::Dataset &data = m_fx->data();
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    // Two requested orders outside a bundle: orders of the board are put back to requested when needed.
    const auto requested = [&] {
        QStringList out;
        const Grid g = liveGrid();
        for (int r = 0; r < g.rows(); ++r)
            if (g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001") &&
                g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty())
                out << g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
        return out;
    };
    QTest::qWait(kPollCycleMs); // the board catches up with the held orders
    {
        const Grid g = liveGrid();
        int missing = 2 - int(requested().size());
        for (int r = 0; r < g.rows() && missing > 0; ++r) {
            const QString status = g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
            const QString no = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
            if (status == QLatin1String("2001") || !g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty())
                continue;
            const QString target =
                status.startsWith(QLatin1Char('3')) ? QStringLiteral("3002") : QStringLiteral("2001");
            bool changed = false;
            kvts::orders::withOrderGenerator(
                data, [&](kvts::orders::OrderGenerator &gen) { changed = gen.changeStatus(no, target); });
            if (changed)
                --missing;
        }
        const bool ready = roadrun::waitPolls([&] { return requested().size() >= 2; }, 2);
        add(QStringLiteral("two requested orders outside a bundle are on the board"), ready,
            requested().join(QLatin1Char(',')));
    }
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    const QString ordNo = liveOrderOffering(MenuItem::nOrdBundle, [](const Grid &g, int r) {
        return g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001") &&
               g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty();
    });
    add(QStringLiteral("a requested order's menu offers \"묶음배송\""), !ordNo.isEmpty(),
        QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
    if (ordNo.isEmpty()) {
        data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
        return;
    }
    chooseFromOrderMenu(ordNo, MenuItem::nOrdBundle);
    TfrmOrdBundle *window = frmOrdBundle;
    const Grid candidates{window ? window->CTV_MAIN2->model() : nullptr};
    const bool opened = window && window->isVisible() && gb_OrdBundle &&
                        window->bundle().FGrpOrdNo() == QStringList{ordNo} && candidates.rows() > 0;
    add(QStringLiteral("the bundle window opens with the order and candidates"), opened,
        QStringLiteral("order %1, members %2, %3 candidates shown")
            .arg(ordNo, window ? window->bundle().FGrpOrdNo().join(QLatin1Char(',')) : QStringLiteral("-"))
            .arg(candidates.rows()));
    bool bundled = false;
    QString other, grp;
    if (opened) {
        other = candidates.cell(0, kv::orders::BundleModel::ORD_NO);
        roadui::clickSourceRow(window->CTV_MAIN2, window->CTV_MAIN2->model(), 0);
        QTest::mouseClick(window->btnOrdBundleAdd, Qt::LeftButton);
        grp = window->bundle().edtGrpNo;
        const auto groupOf = [&](const QString &no) {
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows(); ++r)
                if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == no)
                    return g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO"));
            return QString();
        };
        bundled =
            !grp.isEmpty() && roadrun::waitPolls([&] { return groupOf(ordNo) == grp && groupOf(other) == grp; }, 2);
    }
    add(QStringLiteral("\"추가\" bundles the two orders on the live grid within two poll cycles"), bundled,
        QStringLiteral("orders %1 and %2, group \"%3\"; bundle requests %4")
            .arg(ordNo, other, grp)
            .arg(m_fx->requests(kv::orders::kBundleProc).size()));
    if (frmOrdBundle)
        frmOrdBundle->close();
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
}

// The connection idles past the keep-alive interval once (the channel's timings shorten it to one tick
// for the test): the keep-alive ("999", call type "DUM", one empty value) goes out on the board's
// connection and the server answers it with "1".
void RoadChecks::keepAlive()
{
    const qsizetype from = m_fx.journal().size();
    const int usual = kv::channelTimings().keepAliveIdleTicks;
    kv::channelTimings().keepAliveIdleTicks = 1;
    kvts::JournalEntry request, reply;
    const bool answered = roadrun::waitPolls(
        [&] {
            const QList<kvts::JournalEntry> journal = m_fx.journal();
            for (qsizetype i = from; i < journal.size(); ++i) {
                const kvts::JournalEntry &e = journal.at(i);
                if (e.procedure != QLatin1String("999"))
                    continue;
                if (e.isRequest() && request.sequence == 0)
                    request = e;
                else if (e.isReply() && request.sequence != 0 && e.sequence == request.sequence)
                    reply = e;
            }
            return reply.sequence != 0;
        },
        4);
    kv::channelTimings().keepAliveIdleTicks = usual;
    add(QStringLiteral("the idle connection sends the keep-alive \"999\" (\"DUM\", one empty value) and the server "
                       "answers it"),
        answered && request.callType == QLatin1String("DUM") && request.values == QStringList{QString()} &&
            reply.outCode == QLatin1String("1"),
        QStringLiteral("request #%1 %2 [%3], reply \"%4\"")
            .arg(request.sequence)
            .arg(request.callType, request.values.join(QLatin1Char('|')), reply.outCode));
}

} // namespace roadrun
