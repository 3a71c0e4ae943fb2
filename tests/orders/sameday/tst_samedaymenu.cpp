// The same-day menu: which items a parcel offers by tab, status, order type, user kind, grade and hub
// work, the fields its actions read; and its status and arrival requests against the local test server,
// the change reaching the next same-day list.

#include "../actions/actionsfixture.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "checkedfakes.h"
#include "msgboxanswerer.h"
#include "orders/sameday/samedaymenu.h"
#include "testenv.h"

#include <QTest>

using kv::orders::PopupFields;
using kv::orders::SameDayActions;
using kv::orders::SameDayMenuContext;
using kv::orders::SameDayMenuRow;
using kv::orders::SameDayMenuState;
using kv::orders::SameDayTab;
using kv::orders::StatusTab;
using kv::test::MsgBoxAnswerer;

namespace {

const QString kParcel = QStringLiteral("P2601000001"); // the first parcel of the demo board, at 6101
// A default-constructed QString is null, and QString's == treats null and empty as equal, so this
// stands for the empty values in the expected request lists.
const QString e;

// Takes its list by value, so sorting leaves the caller's list alone. Menu names are compared as
// sets, because their order is not what the rules decide.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// The shared action session; parcels move only when asked.
struct Session : kv::test::ActionSession
{
    Session()
    {
        // Set before a test sends anything, so a status seen later comes from the test's own
        // request and not from a parcel moving by itself.
        fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        // Drops what was recorded while the session was being set up. Request counts, such as the
        // single status request in statusChange(), start from here.
        fx->clearRecords();
    }
    // The parcel's status in the next same-day list of every change ("" when it is not listed).
    QString listedStatus(const QString &ordNo)
    {
        QString reply;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"),
                        QStringLiteral("\u2502\u2502\u2502\u2502\u25020\u25020\u2502"), QString(), QString(), 5000,
                        reply);
        const kv::ServerReply page = kv::ServerReply::parse(reply);
        // Stays empty when table 1 has no row for the parcel. The loop does not stop at a match,
        // so with duplicate rows the last one decides. Column 0 is compared with the order number
        // and column 5 gives the status.
        QString status;
        for (int i = 0; i < page.rowCount(1); ++i)
            if (page.rowValue(1, i, 0) == ordNo)
                status = page.rowValue(1, i, 5);
        return status;
    }
};

// Stands in for the channel, so that a test can choose the reply and the user's answer, then count
// what SameDayActions sent, showed, logged and asked to reload. Nothing here reaches a server.
class FakeServices : public kv::orders::StatusServices
{
public:
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        // Procedure and parameters are joined by a space into one entry, so the size of the list
        // is the number of requests sent.
        calls << proc + QLatin1Char(' ') + params;
        return reply;
    }
    // Not added to calls, so the counts in outcomes() and lostReplyHoldsTheParcel() cover requests
    // made through call() alone.
    kv::CheckedOutcome callChecked(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        return kv::test::checkedOf(QString());
    }
    // The same answer is returned for a question and for a plain notice. Tests tell the boxes
    // apart by their recorded texts, in the order they were shown.
    int showMsg(const QString &text, const QString &) override
    {
        boxes << text;
        return answer;
    }
    void log(const QString &line) override { logs << line; }
    // Counts the request and loads nothing. A re-read asked for here therefore never completes by
    // itself, which lets a test decide when a held parcel is released.
    void reload(StatusTab) override { ++reloads; }
    QString reply;
    // 1 accepts the question; the declined row of outcomes_data() sets 2.
    int answer = 1;
    QStringList calls, boxes, logs;
    int reloads = 0;
};

} // namespace

// The tests work at three levels. rules() and fields() call evaluateSameDayMenu() directly, with
// no session. statusChange() and arrival() send real requests through ChannelStatusServices and
// read the result back from the server's list. outcomes() and lostReplyHoldsTheParcel() use
// FakeServices to produce replies that are missing or unreadable.
class TstSameDayMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // A row lists the complete set of visible items, so an extra item fails it just as a missing
    // one does. Values not given in "extra" come from the defaults in rules(): user branch B1,
    // order store S1, type 1011.
    void rules_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("hubWork");
        QTest::addColumn<QString>("status");    // "-": no focused row
        QTest::addColumn<QStringList>("extra"); // key=value: type, cthBr, cthSt, tel, url, error, service
        QTest::addColumn<QString>("visible");
        const int live = int(SameDayTab::Live), hub = int(SameDayTab::Hub), comp = int(SameDayTab::Completed);
        const QString kept = QStringLiteral("N15 N3 N4"); // separators keep their state
        QTest::newRow("error row: everything hidden")
            << live << "5" << 1 << true << "6101" << QStringList{"error=x"} << kept;
        QTest::newRow("no row on the hub tab") << hub << "7" << 1 << false << "-" << QStringList{} << kept;
        QTest::newRow("received, grade 3")
            << live << "5" << 3 << false << "1001" << QStringList{} << "N4 mnDayChg4002 mnDayChg6101 mnDayMSGStore";
        // This row and the next mark the grade limit for type 1015: grade 7 still gets mna32001,
        // grade 8 gets nothing.
        QTest::newRow("received of type 1015, grade 7")
            << live << "5" << 7 << false << "1001" << QStringList{"type=1015"} << "mna32001";
        QTest::newRow("received of type 1015, grade 8")
            << live << "5" << 8 << false << "1001" << QStringList{"type=1015"} << "";
        // Compared with the next row, four more items show: mnA3TBNowLIst, mnDayMSGWKBR,
        // mnDayMSGWKST and mnDayMSGWorker. Here the rider's branch is B9 against the user's B1,
        // the phone has ten digits and there is a tracking address; there the branch is B1, the
        // phone has six digits and there is no address.
        QTest::newRow("requested, rider of another branch, tracking page")
            << live << "5" << 3 << false << "2001"
            << QStringList{"cthBr=B9", "cthSt=S1", "tel=0212345678", "url=http://track/1"}
            << "N15 N3 mnA3TBNowLIst mnDayChg3003 mnDayChg4001 mnDayChgMine mnDayMSGStore mnDayMSGWKBR "
               "mnDayMSGWKST mnDayMSGWorker";
        QTest::newRow("requested, rider of the own branch, short phone")
            << live << "5" << 3 << false << "2001" << QStringList{"cthBr=B1", "cthSt=S2", "tel=021234"}
            << "N15 N3 mnDayChg3003 mnDayChg4001 mnDayChgMine mnDayMSGStore";
        QTest::newRow("dispatched, branch") << live << "5" << 3 << false << "3001" << QStringList{}
                                            << "N15 N3 mnDayChg2001 mnDayChg3003 mnDayChg4001 mnDayChgMine "
                                               "mnDayMSGStore";
        // service=Y is put into the fields before the evaluation, as a value left over from an
        // earlier menu. Against the branch row above, the one item lost is mnDayChg2001.
        QTest::newRow("dispatched, agent after a takeout menu")
            << live << "1" << 3 << false << "3001" << QStringList{"service=Y"}
            << "N15 N3 mnDayChg3003 mnDayChg4001 mnDayChgMine mnDayMSGStore";
        QTest::newRow("departed") << live << "5" << 3 << false << "3003" << QStringList{}
                                  << "N15 N3 mnDayChg3004 mnDayChg4001 mnDayChgMine mnDayMSGStore";
        // Same parcel as the row before, one grade higher: the whole menu goes, separators
        // included.
        QTest::newRow("departed, grade 4") << live << "5" << 4 << false << "3003" << QStringList{} << "";
        QTest::newRow("inquiry") << live << "5" << 3 << false << "4003" << QStringList{}
                                 << "N4 mnDayChg1001 mnDayChg4002 mnDayMSGStore";
        QTest::newRow("held") << live << "5" << 3 << false << "1002" << QStringList{}
                              << "N4 mnDayChg1003 mnDayChg4002 mnDayMSGStore";
        // Reporting an arrival takes both the hub work flag and a parcel on a leg. The next two
        // rows remove one condition at a time, first the leg (2001), then the flag, and both end
        // with an empty menu.
        QTest::newRow("hub worker of a branch, pick-up leg")
            << hub << "5" << 3 << true << "6101" << QStringList{} << "N4 mnDayChgArrive";
        QTest::newRow("hub worker of a branch, requested") << hub << "5" << 3 << true << "2001" << QStringList{} << "";
        QTest::newRow("branch without hub work") << hub << "5" << 3 << false << "6101" << QStringList{} << "";
        // The choice of statuses shrinks as the parcel moves on. From 6101 head office may set
        // 2001, 6301, 7301 or 8301; from 8101 only 2001 or 8301 remain; at 8301 just mnDayChg4002
        // is left.
        QTest::newRow("head office, pick-up leg")
            << hub << "7" << 1 << false << "6101" << QStringList{}
            << "N4 mnDayChg4002 mnDayChgSta2001 mnDayChgSta6301 mnDayChgSta7301 mnDayChgSta8301 mnDayChgStatus";
        QTest::newRow("head office, branch leg") << hub << "7" << 1 << false << "8101" << QStringList{}
                                                 << "N4 mnDayChg4002 mnDayChgSta2001 mnDayChgSta8301 mnDayChgStatus";
        QTest::newRow("head office, unloaded at the branch hub")
            << hub << "7" << 1 << false << "8301" << QStringList{} << "N4 mnDayChg4002";
        // Differs from the 6101 row of head office in the grade alone, so on the hub tab grade 1
        // is the last that gets these items.
        QTest::newRow("head office, grade 2") << hub << "7" << 2 << false << "6101" << QStringList{} << "";
        QTest::newRow("head office, completed") << comp << "7" << 1 << false << "4001" << QStringList{} << "";
    }

    void rules()
    {
        QFETCH(int, tab);
        QFETCH(QString, kind);
        QFETCH(int, grade);
        QFETCH(bool, hubWork);
        QFETCH(QString, status);
        QFETCH(QStringList, extra);
        QFETCH(QString, visible);
        SameDayMenuContext ctx;
        // Needs a non-empty "kind" in the data row, as at(0) on an empty string is out of range.
        ctx.userKind = kind.at(0);
        ctx.authGrade = grade;
        ctx.userBr = QStringLiteral("B1");
        ctx.hubWork = hubWork;
        SameDayMenuRow row;
        row.status = status;
        row.ordNo = kParcel;
        row.ordStCode = QStringLiteral("S1");
        row.ordType = QStringLiteral("1011");
        PopupFields fields;
        for (const QString &kv : extra) {
            // The second section runs from the first '=' to the end, so a value may contain '='
            // itself. "cthBr=B9" gives key cthBr and value B9. A key that matches no branch below
            // is ignored without a failure, so a misspelt one silently tests the defaults.
            const QString key = kv.section(QLatin1Char('='), 0, 0), value = kv.section(QLatin1Char('='), 1);
            if (key == QLatin1String("type"))
                row.ordType = value;
            else if (key == QLatin1String("cthBr"))
                row.cthBrCode = value;
            else if (key == QLatin1String("cthSt"))
                row.cthStCode = value;
            else if (key == QLatin1String("tel"))
                row.cthStTel = value;
            else if (key == QLatin1String("url"))
                row.extUrl = value;
            else if (key == QLatin1String("error"))
                row.error = value;
            else if (key == QLatin1String("service"))
                fields.orderService = value;
        }
        SameDayMenuState state;
        state.visible.fill(true); // an item the rules forget to decide shows up
        // The status "-" turns into a null row pointer; the row filled above is then not used.
        kv::orders::evaluateSameDayMenu(state, fields, SameDayTab(tab), status == QLatin1String("-") ? nullptr : &row,
                                        ctx);
        // SkipEmptyParts matters for the rows that expect nothing: splitting "" would otherwise
        // give a list with one empty name, which does not equal an empty list.
        QCOMPARE(sorted(state.visibleNames()), sorted(visible.split(QLatin1Char(' '), Qt::SkipEmptyParts)));
        // No data row expects this item. As the state starts with everything visible, the
        // evaluation has to hide it in each case, with or without a focused row.
        QVERIFY(!state.isVisible(kv::orders::SameDayItem::mnDayChgYour));
    }

    // The live tab remembers the parcel's values (the phone of the rider's store as FPOP_ORD_ST_TEL); the
    // hub and completed tabs only the status; an error row nothing.
    void fields()
    {
        SameDayMenuContext ctx;
        ctx.userKind = QLatin1Char('5');
        ctx.authGrade = 3;
        // The values are matched to the members by position: status, order number, order store,
        // rider, rider's store, rider's branch, address, phone, type, error. They are all strings,
        // so a changed member order would still compile and show up only in the comparisons below.
        SameDayMenuRow row{QStringLiteral("3001"),     kParcel,
                           QStringLiteral("S1"),       QStringLiteral("W1"),
                           QStringLiteral("S2"),       QStringLiteral("B2"),
                           QStringLiteral("http://t"), QStringLiteral("0212345678"),
                           QStringLiteral("1011"),     QString()};
        SameDayMenuState state;
        PopupFields f;
        // Set beforehand, so that the check further down can tell a field left alone from one that
        // was cleared.
        f.ordGrpNo = QStringLiteral("G1");
        kv::orders::evaluateSameDayMenu(state, f, SameDayTab::Live, &row, ctx);
        QCOMPARE(f.orderNo, kParcel);
        QCOMPARE(f.orderStatus, QStringLiteral("3001"));
        QCOMPARE(f.ordStCode, QStringLiteral("S1"));
        QCOMPARE(f.cthWkCode, QStringLiteral("W1"));
        QCOMPARE(f.cthStCode, QStringLiteral("S2"));
        QCOMPARE(f.cthBrCode, QStringLiteral("B2"));
        QCOMPARE(f.extUrl, QStringLiteral("http://t"));
        QCOMPARE(f.ordStTel, QStringLiteral("0212345678"));
        QCOMPARE(f.ordGrpNo, QStringLiteral("G1")); // not the same-day menu's
        // Has a status but no order number. The fields of the live evaluation are reused, so an
        // order number still equal to kParcel afterwards shows that the hub tab did not overwrite
        // it.
        SameDayMenuRow hubRow;
        hubRow.status = QStringLiteral("7101");
        kv::orders::evaluateSameDayMenu(state, f, SameDayTab::Hub, &hubRow, ctx);
        QCOMPARE(f.orderStatus, QStringLiteral("7101"));
        QCOMPARE(f.orderNo, kParcel);
        hubRow.error = QStringLiteral("bad row");
        // Changed together with the error, so that a write from the error row would be noticed:
        // the status must stay 7101.
        hubRow.status = QStringLiteral("8101");
        kv::orders::evaluateSameDayMenu(state, f, SameDayTab::Hub, &hubRow, ctx);
        QCOMPARE(f.orderStatus, QStringLiteral("7101"));
    }

    // A status change: the question names the parcel and the item's caption, the values as the server
    // receives them, the reason only with a cancel, and the next same-day list showing the change.
    void statusChange_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        // "hint" is the reason handed to changeStatus(), "reason" the one expected in the request.
        // They differ when the target is not a cancel: 0104 is passed on with 4002 but sent as
        // empty with 1001.
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("listed");
        QTest::newRow("request") << "배달요청 변경"
                                 << "2001"
                                 << ""
                                 << ""
                                 << "2001";
        QTest::newRow("cancel with a reason") << "고객취소"
                                              << "4002"
                                              << "0104"
                                              << "0104"
                                              << "4002";
        QTest::newRow("reason only with a cancel") << "접수 변경"
                                                   << "1001"
                                                   << "0104"
                                                   << ""
                                                   << "1001";
        // The request carries 3002, yet the list then shows 2001: cancelling a dispatch puts the
        // parcel back among the requested ones, so "target" and "listed" differ here.
        QTest::newRow("dispatch cancel") << "배차취소->배달요청 변경"
                                         << "3002"
                                         << ""
                                         << ""
                                         << "2001";
    }

    void statusChange()
    {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(QString, hint);
        QFETCH(QString, reason);
        QFETCH(QString, listed);
        Session s;
        QVERIFY(s.connected);
        // The real channel services with an empty reload callback; the test reads the list itself
        // through listedStatus().
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        SameDayActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        // Lined up before the change starts, since the boxes appear while changeStatus() is still
        // running: yes to the question, then ok to the result.
        boxes.yes().ok();
        // The callback supplies the parcel together with its present status. That status, 6101, is
        // sent along as the fourth value, ahead of the target.
        QVERIFY(actions.changeStatus(caption, target, hint, [] {
            return std::optional{std::pair{kParcel, QStringLiteral("6101")}};
        }));
        QCOMPARE(s.fx->requests(kv::orders::kSameDayStatusProc).size(), 1);
        const kvts::Request r = s.fx->lastRequest(kv::orders::kSameDayStatusProc);
        // The order is parcel, user, user kind, present status, target, reason and two empty
        // values.
        QCOMPARE(r.values, (QStringList{kParcel, "demo", "5", "6101", target, reason, e, e}));
        QCOMPARE(r.callType, QStringLiteral("ADM1"));
        QVERIFY(r.valTerminated);
        QCOMPARE(boxes.texts(), (QStringList{kv::statusChangeQuestion(kParcel, caption),
                                             QStringLiteral("상태가 변경되었습니다.\r\n")}));
        QCOMPARE(s.listedStatus(kParcel), listed);
    }

    // The arrival at the user's hub: three empty values after the user; the parcel shows its leg's
    // unloading status; a second report is refused by the server.
    void arrival()
    {
        Session s;
        QVERIFY(s.connected);
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        SameDayActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        QVERIFY(actions.arrive(kParcel));
        QCOMPARE(s.fx->lastRequest(kv::orders::kSameDayArriveProc).values,
                 (QStringList{kParcel, "demo", "5", e, e, e}));
        // The parcel started at 6101, so its unloading status is 6301.
        QCOMPARE(s.listedStatus(kParcel), QStringLiteral("6301"));
        // A second pair of answers is needed because the repeated arrival asks its question again
        // before the server refuses it. The recorded texts run on over both attempts, hence four
        // entries below.
        boxes.yes().ok();
        QVERIFY(!actions.arrive(kParcel));
        QCOMPARE(boxes.texts(),
                 (QStringList{kv::statusChangeQuestion(kParcel), QStringLiteral("상태가 변경되었습니다.\r\n"),
                              kv::statusChangeQuestion(kParcel),
                              QStringLiteral("실패했습니다.\n하차할 수 없는 주문입니다.")}));
    }

    // Declined or no focused parcel: nothing is sent. No reply or a broken one: the outcome is unknown, the
    // user is told so and the same-day orders are read again; nothing is retried.
    void outcomes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("reply");
        // Serves as the expected number of reloads too: a request whose outcome is unknown asks
        // for one re-read, and one that was not sent asks for none.
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("lastBox");
        QTest::addColumn<QString>("logged");
        // The last box is the question itself, as nothing is shown after a refusal.
        QTest::newRow("declined") << 2 << true << "" << 0
                                  << kv::statusChangeQuestion(kParcel, QStringLiteral("배차취소->배달요청 변경")) << "";
        // The parcel is read before the question: without one nothing is asked.
        QTest::newRow("no focused parcel") << 1 << false << "" << 0 << ""
                                           << "";
        QTest::newRow("no reply") << 1 << true << "" << 1 << kv::unknownOutcomeText()
                                  << "CS01_34_V01 outcome unknown: no reply";
        // A reply did arrive but cannot be read, so the change may still have been made. The user
        // sees the same text as without a reply; the log line tells the two apart.
        QTest::newRow("not JSON") << 1 << true << "<html>" << 1 << kv::unknownOutcomeText()
                                  << "CS01_34_V01 outcome unknown: unreadable reply";
    }

    void outcomes()
    {
        QFETCH(int, answer);
        QFETCH(bool, focused);
        QFETCH(QString, reply);
        QFETCH(int, calls);
        QFETCH(QString, lastBox);
        QFETCH(QString, logged);
        Session s; // the message texts of the session
        FakeServices fake;
        fake.answer = answer;
        fake.reply = reply;
        SameDayActions actions(fake);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        // The callback's return type is spelled out because its two returns, nullopt and a pair,
        // have different types and could not be deduced. In all rows the result is false, also
        // when the request went out, since an unknown outcome does not count as success.
        QVERIFY(!actions.changeStatus(QStringLiteral("배차취소->배달요청 변경"), QStringLiteral("3002"), QString(),
                                      [focused]() -> std::optional<std::pair<QString, QString>> {
                                          if (!focused)
                                              return std::nullopt;
                                          return std::pair{kParcel, QStringLiteral("3001")};
                                      }));
        QCOMPARE(fake.calls.size(), calls);
        if (!focused)
            QCOMPARE(fake.boxes, QStringList());
        else if (!lastBox.isEmpty())
            QCOMPARE(fake.boxes.constLast(), lastBox);
        else
            QVERIFY2(fake.boxes.constLast().startsWith(QStringLiteral("실패했습니다.")),
                     qPrintable(fake.boxes.join(u'|')));
        // Compares the beginning of the last log line, so text after the expected part does not
        // matter. Rows with an empty "logged" make no claim about the log.
        if (!logged.isEmpty())
            QVERIFY2(!fake.logs.isEmpty() && fake.logs.constLast().startsWith(logged),
                     qPrintable(fake.logs.join(u'|')));
        QCOMPARE(fake.reloads, calls);
    }

    // A change or arrival whose reply is lost holds its parcel until the same-day re-read it started has come
    // back: a second press on that parcel, either action, sends nothing and says the re-read is pending;
    // another parcel is not held, and once the re-read is back the parcel is sent for again.
    void lostReplyHoldsTheParcel_data()
    {
        QTest::addColumn<bool>("arrivalFirst");
        QTest::addColumn<bool>("arrivalAgain");
        QTest::newRow("change, then change") << false << false;
        QTest::newRow("change, then arrival") << false << true;
        QTest::newRow("arrival, then change") << true << false;
        QTest::newRow("arrival, then arrival") << true << true;
    }
    void lostReplyHoldsTheParcel()
    {
        QFETCH(bool, arrivalFirst);
        QFETCH(bool, arrivalAgain);
        Session s;
        FakeServices fake; // no reply to anything
        // Declared before the actions, which are given its address, so it is destroyed after them.
        kv::orders::TabHolds holds;
        SameDayActions actions(fake);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        actions.setHolds(&holds);
        // P26010000019 begins with the full number of kParcel. A hold that matched by prefix would
        // wrongly catch it too.
        const QString other = kParcel + QStringLiteral("9");
        // Runs either action for a parcel, so the four data rows share one sequence of presses.
        // The inner callback copies the parcel number rather than referring to it.
        const auto press = [&actions](bool arrival, const QString &parcel) {
            if (arrival)
                return actions.arrive(parcel);
            return actions.changeStatus(QStringLiteral("배달요청 변경"), QStringLiteral("2001"), QString(), [parcel] {
                return std::optional{std::pair{parcel, QStringLiteral("1001")}};
            });
        };
        QVERIFY(!press(arrivalFirst, kParcel));
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.boxes.constLast(), kv::unknownOutcomeText());
        QCOMPARE(fake.reloads, 1);

        // Refused before anything is sent: the count stays at 1 and the box speaks of the pending
        // re-read instead of an unknown outcome.
        QVERIFY(!press(arrivalAgain, kParcel));
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.boxes.constLast(), kv::rereadPendingText());

        QVERIFY(!press(arrivalAgain, other));
        QCOMPARE(fake.calls.size(), 2);

        holds.release(StatusTab::Live); // another tab's re-read does not answer for it
        QVERIFY(!press(arrivalAgain, kParcel));
        QCOMPARE(fake.calls.size(), 2);

        // Stands for the same-day re-read coming back. The next press goes out as the third
        // request, after the first for this parcel and the one for the other parcel; its reply is
        // lost again, so the unknown-outcome text returns.
        holds.release(StatusTab::SameDay);
        QVERIFY(!press(arrivalAgain, kParcel));
        QCOMPARE(fake.calls.size(), 3);
        QCOMPARE(fake.boxes.constLast(), kv::unknownOutcomeText());
    }
};

// Supplies main() with the application object the message boxes need. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstSameDayMenu)
#include "tst_samedaymenu.moc"
