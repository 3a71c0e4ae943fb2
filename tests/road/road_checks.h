#pragma once
// The checks of one run. Each area's checks are defined in its own source file (road_board.cpp, road_intake.cpp, ...);
// the runner (tst_road.cpp) calls them in order.

#include "road_common.h"

// The areas whose roads are free functions.
#include "road_accounts.h"
#include "road_blocks.h"
#include "road_courier.h"
#include "road_goods.h"
#include "road_goodsedit.h"
#include "road_intakework.h"
#include "road_money.h"
#include "road_people.h"
#include "road_settlement.h"
#include "road_statistics.h"
#include "road_stores.h"

#include <utility>

namespace roadrun {

// The devices the run's user sets in "설정": the caller-ID server's port (0: none) and the ports of the two
// serial caller-ID boxes (box 2 empty: not set).
struct DeviceChoice
{
    int cidServerPort = 0;
    QString slot1Port;
    QString slot2Port;
};

// The checks of one run, each waiting (with the event loop running) for what the user would see. Every
// check is made and its outcome kept, so a failing one does not hide the state of the ones after it.
class RoadChecks
{
public:
    explicit RoadChecks(kv::test::ServerFixture &fx) : m_fx(fx) { roadrun::g_server = &fx.server(); }
    ~RoadChecks() { roadrun::g_server = nullptr; }
    RoadChecks(const RoadChecks &) = delete;
    RoadChecks &operator=(const RoadChecks &) = delete;

    // road_login.cpp: the login and what it opens
    void homePage(const QString &id);

    // road_board.cpp: the order board, its tabs, menus and searches
    void liveOrders();
    void busyDesk();
    void movedOrder();
    void sentRowsRead();
    void stampChain();
    void completedTab();
    void riders();
    void storeOrders();
    void riderSearch();
    void settingsColumns();
    void sameDayPanel();
    void resetSearch();
    void pastSameDay();
    void excelButton();
    void pastOrders();
    void holdFromMenu(kv::test::MsgBoxAnswerer &boxes, bool loseFirst = false);
    void copyFromMenu(kv::test::MsgBoxAnswerer &boxes);
    void riderChoice(kv::test::MsgBoxAnswerer &boxes);
    void riderChoiceWithConfirmation(kv::test::MsgBoxAnswerer &boxes); // road_confirmmsg.cpp
    void orderBoardWithConfirmation(kv::test::MsgBoxAnswerer &boxes);  // road_boardassign.cpp
    void alarmConfirm(kv::test::MsgBoxAnswerer &boxes);
    void gridClicks();
    void bundle();
    void keepAlive();

    // road_devices.cpp: printers, caller-ID, sounds and labels
    void devicesFromSettings(kv::test::MsgBoxAnswerer &boxes, kvts::NetworkPrinter &printer,
                             const DeviceChoice &choice);
    void printButton();
    void callerIdCall(kvts::CallerIdServer &cid, kv::test::MsgBoxAnswerer &boxes);
    void callFromSecondNumber(kvts::CallerIdServer &cid, kv::test::MsgBoxAnswerer &boxes);
    // "인쇄" on the live board's row `row` (the first unless given); a row the board does not have is
    // skipped, except the first.
    void printFromBoard(kvts::NetworkPrinter &printer, int row = 0);
    // "인쇄" on the completed tab prints the order clicked there; with no order clicked it says why.
    void printFromCompletedTab(kvts::NetworkPrinter &printer, kv::test::MsgBoxAnswerer &boxes);
    void devicePanel(const QString &port, const QString &colour);
    void sameDayLabel(const QString &folder);
    void callerIdBoxCall(kvts::FakeCallerIdBox &box, kv::test::MsgBoxAnswerer &boxes);
    void orderSound();
    void loginSound();
    void riderCall(kvts::CallerIdServer &cid);

    // road_messages.cpp: the compose window, the inbox, the group-change message
    void composeToRider(kv::test::MsgBoxAnswerer &boxes);
    void inboxReply(kv::test::MsgBoxAnswerer &boxes);
    void dvryGroupReload();

    // road_intake.cpp: the delivery and courier intake pages
    void intakeCustomer(kv::test::MsgBoxAnswerer &boxes);
    void courierCustomer(kv::test::MsgBoxAnswerer &boxes);
    void intakeGoods(kv::test::MsgBoxAnswerer &boxes);
    void intakeSave(kv::test::MsgBoxAnswerer &boxes, kvts::NetworkPrinter &printer);
    void intakeModify(kv::test::MsgBoxAnswerer &boxes);
    void appOrderModify(kv::test::MsgBoxAnswerer &boxes);
    void intakeHold(kv::test::MsgBoxAnswerer &boxes);
    void intakePage(kv::test::MsgBoxAnswerer &boxes);
    static QString courierPick(TFRM_ACCEPT_QUICK *w, const QString &text, int side);
    void courierOrder(kv::test::MsgBoxAnswerer &boxes);
    void courierModify(kv::test::MsgBoxAnswerer &boxes);
    void intakeAddressSearch(kv::test::MsgBoxAnswerer &boxes);
    static QString wantedSizes(QWidget *top);
    void intakeAddressLists(kv::test::MsgBoxAnswerer &boxes);
    void intakeMenuBoard(kv::test::MsgBoxAnswerer &boxes);
    void intakeMoneyTransfer(kv::test::MsgBoxAnswerer &boxes);
    void intakeMenuPopup(kv::test::MsgBoxAnswerer &boxes);

    // road_dispatch.cpp: the dispatch boards and the map
    void mapBoardPanels();
    void dispatchOnMap(kv::test::MsgBoxAnswerer &boxes, bool takenElsewhere = false);
    void classicBoard(kv::test::MsgBoxAnswerer &boxes);
    void orderBoard(kv::test::MsgBoxAnswerer &boxes);
    void groupingWindow(kv::test::MsgBoxAnswerer &boxes);
    void mapBoard();

    int answeredBoxes() const { return m_answeredBoxes; }
    // Boxes a runner's own step answered (a road's setup), counted with the roads' own.
    void answered(int boxes) { m_answeredBoxes += boxes; }
    // The courier order courierOrder saved ("" before it did).
    const QString &courierOrderNo() const { return m_courierOrdNo; }

    // The people screen's road (road_people.cpp).
    void people(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += kv::road::peopleRoad(
            m_fx, boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // Operator accounts and deduction groups (road_accounts.cpp).
    void accounts(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += kv::road::accountsRoad(
            m_fx, boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // Typed work on the intake pages, the double-click on "접수", a blank courier page, the desk after
    // "동기화" (road_intakework.cpp).
    void intakeWork(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += road::intakeWorkRoad(
            m_fx.server(), boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }
    void blankCourier(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += road::blankCourierRoad(
            m_fx.server(), boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }
    void deskAfterSync()
    {
        road::deskAfterSyncRoad([this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
        // The re-synchronisation loads the rider table afresh: the counters above the rider panel count
        // each rider the server holds once, as before "동기화", never the old states a second time.
        // A call-centre agent has no rider table of its own.
        if (kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1'))
            return;
        const TSidePanels *panel = FRM_MAIN->ATP_MAIN;
        if (!panel) {
            add(QStringLiteral("the rider counters after \"동기화\""), false, QStringLiteral("no side panel"));
            return;
        }
        int held = 0;
        for (const kvts::Dataset::Row &r : m_fx->data().rows(QStringLiteral("ref_riders")))
            if (r.value(7) == QLatin1String("1") && panel->slDvryBrSelectList.contains(r.value(2)))
                ++held;
        const auto shownRiders = [panel] { return panel->edtWkCnt->text().toInt(); };
        // Three poll cycles for the whole rider answer that follows; the count must never pass the server's.
        int most = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3 * kPollCycleMs) {
            most = std::max(most, shownRiders());
            QTest::qWait(100);
        }
        add(QStringLiteral("after \"동기화\" the rider counters count each rider the server holds once"),
            most <= held && shownRiders() > 0,
            QStringLiteral("shown %1 (most %2), the server holds %3 riders in service in the panel's branches")
                .arg(shownRiders())
                .arg(most)
                .arg(held));
    }

    // The courier order's dispatch and the card slip (road_courier.cpp).
    void courierDispatch(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes +=
            road::courierDispatchRoad(m_fx.server(), boxes, m_courierOrdNo, kPollCycleMs,
                                      [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }
    void cardSlip(const QString &folder)
    {
        road::cardSlipRoad(m_fx.server(), folder, kPollCycleMs,
                           [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    void goodsScreen(kv::test::MsgBoxAnswerer &boxes)
    {
        road::goodsScreenRoad(m_fx, boxes, m_answeredBoxes,
                              [this](const QString &name, bool ok, const QString &seen) { add(name, ok, seen); });
    }

    void storeScreen(kv::test::MsgBoxAnswerer &boxes)
    {
        road::storeScreenRoad(m_fx, boxes, m_answeredBoxes,
                              [this](const QString &name, bool ok, const QString &seen) { add(name, ok, seen); });
    }

    // "정산": the week's ledger, a transfer and a withdrawal; "통계": the time tab.
    void settlement(kv::test::MsgBoxAnswerer &boxes)
    {
        roadsettle::Seen seen = roadsettle::ledgerWeek(m_fx);
        add(QStringLiteral("\"정산\" shows the last week's ledger as the server holds it"), seen.ok, seen.what);
        seen = roadsettle::transfer(m_fx, boxes);
        m_answeredBoxes += seen.answered;
        add(QStringLiteral("\"머니송금\" of 1,000 sends one transfer, closes the popup and raises the receiver"),
            seen.ok, seen.what);
        seen = roadsettle::withdrawal(m_fx, boxes);
        m_answeredBoxes += seen.answered;
        add(QStringLiteral("\"출금\" of 1,000 sends one withdrawal and hides the panel"), seen.ok, seen.what);
    }
    void statistics()
    {
        const roadsettle::Seen seen = roadsettle::timeTab();
        add(QStringLiteral("\"통계\", \"시간대별 통계\": the rows and the % footers show"), seen.ok, seen.what);
        const roadsettle::Seen detail = roadsettle::riderDetail();
        add(QStringLiteral("\"배송원별 통계\": a double-click opens the rider's detailed performance"), detail.ok,
            detail.what);
    }

    // A road of free functions (road_sameday.cpp, ...): it reports each step through add and returns how
    // many boxes it answered.
    using FreeRoad = int (*)(kv::test::ServerFixture &, kv::test::MsgBoxAnswerer &,
                             const std::function<void(const QString &, bool, const QString &)> &);
    void run(FreeRoad road, kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes +=
            road(m_fx, boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    void add(const QString &name, bool ok, const QString &seen)
    {
        m_lines << (ok ? QStringLiteral("PASS ") : QStringLiteral("FAIL ")) + name +
                       (seen.isEmpty() ? QString() : QStringLiteral(": ") + seen);
        m_failed = m_failed || !ok;
        qInfo().noquote() << m_lines.constLast();
    }
    bool allPassed() const { return !m_failed; }

    // The test server ended the run clean: a handler for every procedure the program sent (an unknown one is
    // answered with an error that a step could pass over unnoticed), no protocol error and no handler that
    // threw (the server logs both as protocol errors). Every run ends with it.
    void serverEndedClean()
    {
        QStringList unhandled;
        for (const kvts::Request &r : m_fx->unhandledRequests())
            if (!unhandled.contains(r.procedure + QLatin1Char('/') + r.callType))
                unhandled << r.procedure + QLatin1Char('/') + r.callType;
        const QStringList errors = m_fx->protocolErrors();
        add(QStringLiteral("the test server ended clean: a handler for every procedure the program sent, no protocol "
                           "error, no handler exception"),
            unhandled.isEmpty() && errors.isEmpty(),
            QStringLiteral("unhandled [%1]; errors [%2]")
                .arg(unhandled.join(QStringLiteral(", ")), errors.mid(0, 6).join(QStringLiteral("; "))));
    }

    // Every click of the run's own steps (the login, a set-up between roads) landed on a control the program
    // showed; each road's clicks are judged after it (roadrun::runRoads). Empties the list for the next run.
    void noHiddenClicks()
    {
        const QStringList hidden = std::exchange(roadui::hiddenClicks(), {});
        add(QStringLiteral("the run clicks only controls the program shows"), hidden.isEmpty(),
            hidden.isEmpty() ? QStringLiteral("none") : hidden.join(QStringLiteral("; ")));
    }

    // The whole report: each check, every request the server received (the delivery-order lists with
    // their call type and values; no other values, the login's hold the password) and the grids. Printed
    // line by line, since a test failure's message is cut at a thousand characters.
    void print() const
    {
        QStringList out = {QStringLiteral("checks:")};
        for (const QString &line : m_lines)
            out << QStringLiteral("  ") + line;
        out << QStringLiteral("requests the server received:");
        for (const kvts::Request &r : m_fx->requests())
            out << QStringLiteral("  #%1 %2").arg(r.sequence).arg(r.procedure) +
                       (r.procedure == kvts::orders::kOrderProc ? QLatin1Char('/') + r.callType + QStringLiteral(" [") +
                                                                      r.values.join(QLatin1Char('|')) + QLatin1Char(']')
                                                                : QString());
        const QList<int> live = {liveCol("CTV_MAIN_ORD_NO"), liveCol("CTV_MAIN_STATUS_CD")};
        const QList<int> comp = {compCol("CTV_MAIN_COMP_ORD_NO"), compCol("CTV_MAIN_COMP_STATUS_CD")};
        out << QStringLiteral("live grid:") << liveGrid().text(live)
            << QStringLiteral("the live grid's rows behind its filter:")
            << Grid{FRM_ORD ? FRM_ORD->liveModel() : nullptr}.text(live) << QStringLiteral("completed grid:")
            << compGrid().text(comp) << QStringLiteral("the completed grid's rows behind its filter:")
            << Grid{FRM_ORD ? FRM_ORD->compModel() : nullptr}.text(comp) << m_sideGrids;
        for (const QString &line : out.join(QLatin1Char('\n')).split(QLatin1Char('\n')))
            qInfo().noquote() << line;
    }
    // The failed checks, for the failure itself.
    QString failed() const
    {
        QStringList out;
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("FAIL")))
                out << line;
        return QStringLiteral("\n  ") + out.join(QStringLiteral("\n  ")) +
               QStringLiteral("\n  (the requests and the grids are printed above)");
    }

private:
    int m_answeredBoxes = 0;
    QString m_savedOrdNo;                  // the order the main road saved
    QString m_courierOrdNo;                // the courier order courierOrder saved
    QString m_courierStart, m_courierDest; // its start place name and destination address as typed
    // The order and the rider the last rider choice clicked (riderChoice's window row, orderBoard's card).
    QString m_clickedOrder, m_clickedRider;
    static Grid riderGrid() { return {FRM_MAIN->ATP_MAIN ? FRM_MAIN->ATP_MAIN->grdDataWorker->model() : nullptr}; }
    static QList<int> riderColumns()
    {
        return {RiderListModel::ColCode, RiderListModel::ColName, RiderListModel::ColBrCode, RiderListModel::ColAttend,
                RiderListModel::ColDataStatus};
    }

    kv::test::ServerFixture &m_fx;
    QStringList m_lines;
    QString m_sideGrids;
    bool m_failed = false;
};

} // namespace roadrun
