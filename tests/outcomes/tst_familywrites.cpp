// One table over the window families' writes, each driven through its own logic as its window drives it,
// with neighbours that record every request, box and re-read. For each family one representative write:
// - its reply lost after it was sent: one request went, the unknown text is told once in the box that
//   stays until closed, the screen is read again (started before that box comes up), nothing is sent again
//   by itself, and a second press right after sends nothing before the re-read has come back;
// - refused: the server's text is told once, and nothing is read again.

#include "../dispatch/orderboard/orderboardfixtures.h"
#include "../people/peoplefakes.h"
#include "channel/outcome.h"
#include "channel/rereadhold.h"
#include "checkedfakes.h"
#include "familypresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "orders/actions/orderstatusactions.h"
#include "people/accounts/useraccount.h"
#include "session/money/moneyaccount.h"
#include "settlement/money/moneysend.h"
#include "stores/places/wordaddr.h"
#include "stores/storecalls.h"
#include "testenv.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using kv::test::families::kRefusal;
using kv::test::families::pressTwice;
using kv::test::families::Seen;
using kv::test::families::writeReply;

// ---- board actions: a status change from the order menu ----

class StatusNeighbours : public kv::test::families::Noting<kv::orders::StatusServices>
{
public:
    using Noting::Noting;
    QString reply;
    QString call(const QString &, const QString &, const QString &, int) override
    {
        ++seen.writes;
        return reply;
    }
    kv::CheckedOutcome callChecked(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        ++seen.writes;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    void reload(kv::orders::StatusTab) override { ++seen.rereads; }
};

Seen boardStatusChange(bool lost)
{
    Seen seen;
    StatusNeighbours n(seen);
    n.reply = writeReply(lost);
    kv::orders::OrderStatusActions actions(n);
    actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
    kv::orders::PopupFields f;
    f.orderNo = QStringLiteral("D2601000001");
    f.orderStatus = QStringLiteral("1001");
    const auto press = [&] {
        actions.changeStatus(f, kv::orders::StatusTab::Live, QStringLiteral("4002"), QStringLiteral("0101"), 0);
    };
    pressTwice(seen, press);
    return seen;
}

// ---- the dispatch boards' beds: their services record requests, re-reads and boxes ("kind:text") ----

// A board's press twice on its bed: what the first saw, and the requests of the second.
template <typename Bed, typename Press> Seen pressBedTwice(Bed &bed, Press press)
{
    Seen seen;
    press();
    seen.writes = int(bed.services.calls.size());
    seen.rereads = bed.services.reloads;
    for (const QString &box : std::as_const(bed.services.boxes)) {
        const qsizetype colon = box.indexOf(QLatin1Char(':'));
        seen.boxes.append({box.left(colon), box.mid(colon + 1)});
    }
    seen.rereadsAtBox = bed.services.reloadsAtBox;
    seen.boxesOfFirstPress = seen.boxes.size();
    press();
    seen.writesAfterSecondPress = int(bed.services.calls.size()) - seen.writes;
    return seen;
}

// ---- the classic dispatch board: the ticked orders handed to a rider ----

Seen classicDispatch(bool lost)
{
    kv::test::resetSession();
    USER_INFO.UserAuthGrade = 1;
    kv::test::ClassicBed bed;
    kv::test::addRider(kv::test::rider(QStringLiteral("W1"), QStringLiteral("가")));
    bed.tick(bed.wait(kv::test::mapOrder(QStringLiteral("A1"), QStringLiteral("2001"))));
    bed.board.setSelectedRider(QStringLiteral("W1"));
    bed.services.checkedResults = {lost ? QString() : QStringLiteral("-1\u2502") + kRefusal};
    const Seen seen = pressBedTwice(bed, [&bed] { bed.board.actions.dispatchChecked(); });
    kv::test::resetSession();
    return seen;
}

// ---- the order board: the strip's ticked orders handed to a rider ----

Seen orderBoardDispatch(bool lost)
{
    kv::test::resetSession();
    kv::test::OrderBed bed;
    bed.pick(kv::test::mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
    bed.services.checkedResults = {lost ? QString() : QStringLiteral("-1\u2502") + kRefusal};
    const Seen seen = pressBedTwice(bed, [&bed] { bed.board.dispatchChecked(QStringLiteral("W1")); });
    kv::test::resetSession();
    return seen;
}

// ---- settlement: a money transfer ----

class MoneyNeighbours : public kv::test::families::Noting<kv::session::ServerCalls>
{
public:
    using Noting::Noting;
    QString reply;
    QString call(const QString &proc, const QString &, const QString &, int) override
    {
        if (proc == kv::session::kBalanceProc) {
            ++seen.rereads;
            return {}; // the balance read has not come back yet
        }
        ++seen.writes;
        return reply;
    }
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        if (proc == kv::session::kBalanceProc)
            ++seen.rereads;
        return {};
    }
};

Seen settlementTransfer(bool lost)
{
    Seen seen;
    MoneyNeighbours n(seen);
    n.reply = writeReply(lost);
    kv::settlement::MoneySendGuard guard;
    kv::settlement::TransferInput in;
    in.amountText = QStringLiteral("1000");
    in.pin = QStringLiteral("4321");
    in.transferable = 30000;
    in.sourceType = QStringLiteral("2");
    in.targetType = QStringLiteral("3");
    in.targetCode = QStringLiteral("S000001");
    TUSER_INFO user;
    user.ID = QStringLiteral("demo");
    user.USER_TYPE_CD = QStringLiteral("5001");
    user.BR = QStringLiteral("B000001");
    user.USER_CODE = QStringLiteral("B000001");
    pressTwice(seen, [&] { kv::settlement::sendTransfer(n, guard, in, user); });
    return seen;
}

// ---- places: every place of a store deleted ----

class StoreNeighbours : public kv::test::families::Noting<kv::stores::StoreCalls>
{
public:
    using Noting::Noting;
    QString reply;
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    kv::CheckedOutcome callChecked(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        ++seen.writes;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    QString call(const QString &, const QString &, const QString &, int) override
    {
        ++seen.writes;
        return reply;
    }
    kv::Outcome writeRows(const QString &proc, const QString &callType, const QString &params, const QString &,
                          const QString &, int timeoutMs) override
    {
        return kv::Outcome::fromReply(call(proc, callType, params, timeoutMs));
    }
};

Seen placesDeleteAll(bool lost)
{
    Seen seen;
    StoreNeighbours n(seen);
    n.reply = writeReply(lost);
    const auto reread = [&seen] { ++seen.rereads; };
    kv::RereadHold hold;
    pressTwice(seen,
               [&] { kv::stores::deleteAllPlaces(n, QStringLiteral("S9001"), QStringLiteral("demo"), reread, &hold); });
    return seen;
}

// ---- accounts: an operator account saved ----

class AccountNeighbours : public kv::test::RecordingPeopleServices
{
public:
    Seen &seen;
    explicit AccountNeighbours(Seen &s) : seen(s) {}
    int showMsg(const QString &text, const QString &kind) override
    {
        seen.noteBox(text, kind, rereads());
        return RecordingPeopleServices::showMsg(text, kind);
    }
    int writes() const
    {
        return int(std::count_if(requests.cbegin(), requests.cend(), [](const kv::test::PeopleRequest &r) {
            return r.proc == kv::people::kAccountSaveProc;
        }));
    }
    int rereads() const { return int(requests.size()) - writes(); }
};

// A changed operator account of the given ID.
kv::people::AccountInput accountInput(const QString &id)
{
    kv::people::AccountInput in;
    in.regType = QStringLiteral("2");
    in.id = id;
    in.status = QStringLiteral("1");
    in.seq = QStringLiteral("12");
    in.password = QStringLiteral("pass1");
    in.name = QStringLiteral("홍길동");
    in.type = QStringLiteral("5004");
    in.phone = QStringLiteral("010-1234-5678");
    return in;
}

Seen accountSave(bool lost)
{
    Seen seen;
    AccountNeighbours n(seen);
    if (!lost)
        for (int i = 0; i < 2; ++i)
            n.callReplies[kv::people::kAccountSaveProc].enqueue(writeReply(false));
    const kv::people::AccountUser user{"demo", "5000", "H1", "B1", "S1"};
    const kv::people::AccountInput in = accountInput(QStringLiteral("clerk"));
    kv::people::AccountReread reread{QStringLiteral("B1")};
    kv::RereadHold hold;
    kv::people::saveAccount(n, in, user, &reread, &hold);
    seen.writes = n.writes();
    seen.rereads = n.rereads();
    seen.boxesOfFirstPress = seen.boxes.size();
    kv::people::saveAccount(n, in, user, &reread, &hold);
    seen.writesAfterSecondPress = n.writes() - seen.writes;
    return seen;
}

struct Family
{
    const char *name;
    std::function<Seen(bool lost)> press;
};

const QList<Family> &families()
{
    static const QList<Family> all{
        {"board actions", boardStatusChange},
        {"classic dispatch board", classicDispatch},
        {"order board", orderBoardDispatch},
        {"settlement", settlementTransfer},
        {"places", placesDeleteAll},
        {"accounts", accountSave},
        {"intake", kv::test::families::intakeAccept},
        {"courier intake", kv::test::families::courierAccept},
        {"map board", kv::test::families::mapBoardDispatch},
        {"grouping", kv::test::families::groupRegister},
        {"deductions", kv::test::families::deductionGroupSave},
        {"goods", kv::test::families::goodsSave},
        {"blocks", kv::test::families::blockSave},
        {"people editor", kv::test::families::riderSave},
        {"messages", kv::test::families::messageSend},
    };
    return all;
}

// The families whose lost write nothing can read back.
const QList<Family> &unreadableFamilies()
{
    static const QList<Family> all{{"settings", kv::test::families::appMatchSave},
                                   {"terms", kv::test::families::termsAccept}};
    return all;
}

// ---- the hold of the families that know the record a lost write acted on ----

// A write on record "a" whose reply was lost, then presses: on "a" again, on another record "b" (lost too),
// on "a" after the re-read of something else came back, on a record "c" whose write is refused and then
// on "c" again, and on "a" after its own re-read came back.
struct HoldRun
{
    int writesHeld = 0;
    QList<QPair<QString, QString>> boxesHeld; // of the press on "a" while held
    int writesOther = 0;
    int writesAfterOtherReread = 0;
    int writesAfterRefusal = 0;
    int writesAfterReread = 0;
};

template <typename Press, typename Boxes, typename Reply>
HoldRun holdRun(Press press, Boxes boxes, Reply setReply, const std::function<void()> &otherRereadEnds,
                const std::function<void()> &rereadEnds)
{
    HoldRun run;
    setReply(true);
    press("a");
    const qsizetype before = boxes().size();
    run.writesHeld = press("a");
    run.boxesHeld = boxes().mid(before);
    run.writesOther = press("b");
    otherRereadEnds();
    run.writesAfterOtherReread = press("a");
    setReply(false);
    press("c");
    run.writesAfterRefusal = press("c");
    rereadEnds();
    run.writesAfterReread = press("a");
    return run;
}

HoldRun boardHold()
{
    Seen seen;
    StatusNeighbours n(seen);
    kv::orders::OrderStatusActions actions(n);
    actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
    const auto press = [&](const char *order) {
        kv::orders::PopupFields f;
        f.orderNo = QLatin1String(order);
        f.orderStatus = QStringLiteral("1001");
        const int before = seen.writes;
        actions.changeStatus(f, kv::orders::StatusTab::Live, QStringLiteral("4002"), QStringLiteral("0101"), 0);
        return seen.writes - before;
    };
    return holdRun(
        press, [&] { return seen.boxes; }, [&](bool lost) { n.reply = writeReply(lost); },
        [&] { actions.rereadEnded(kv::orders::StatusTab::Completed); },
        [&] { actions.rereadEnded(kv::orders::StatusTab::Live); });
}

HoldRun placesHold()
{
    Seen seen;
    StoreNeighbours n(seen);
    kv::RereadHold hold;
    const auto press = [&](const char *store) {
        const int before = seen.writes;
        kv::stores::deleteAllPlaces(
            n, QLatin1String(store), QStringLiteral("demo"), [&seen] { ++seen.rereads; }, &hold);
        return seen.writes - before;
    };
    return holdRun(
        press, [&] { return seen.boxes; }, [&](bool lost) { n.reply = writeReply(lost); },
        [&] { hold.release(QStringLiteral("b")); }, [&] { hold.release(QStringLiteral("a")); });
}

HoldRun accountsHold()
{
    Seen seen;
    AccountNeighbours n(seen);
    const kv::people::AccountUser user{"demo", "5000", "H1", "B1", "S1"};
    kv::RereadHold hold;
    const auto press = [&](const char *id) {
        const kv::people::AccountInput in = accountInput(QStringLiteral("clerk") + QLatin1String(id));
        kv::people::AccountReread reread{QStringLiteral("B1")};
        const int before = n.writes();
        kv::people::saveAccount(n, in, user, &reread, &hold);
        return n.writes() - before;
    };
    return holdRun(
        press, [&] { return seen.boxes; },
        [&](bool lost) {
            n.callReplies[kv::people::kAccountSaveProc].clear();
            if (!lost)
                for (int i = 0; i < 2; ++i)
                    n.callReplies[kv::people::kAccountSaveProc].enqueue(writeReply(false));
        },
        [&] { hold.release(QStringLiteral("clerkb")); }, [&] { hold.release(QStringLiteral("clerka")); });
}

const QList<QPair<const char *, std::function<HoldRun()>>> &holdingFamilies()
{
    static const QList<QPair<const char *, std::function<HoldRun()>>> all{
        {"board actions", boardHold}, {"places", placesHold}, {"accounts", accountsHold}};
    return all;
}

} // namespace

// A row for each family of a table, named as name gives it; the row holds the family's index.
template <typename List, typename Name> void familyRows(const List &list, Name name)
{
    QTest::addColumn<int>("family");
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(name(list.at(i))) << i;
}

class TstFamilyWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        gs_Sep = QStringLiteral("\u2502");
        kv::applyMessageSet(kv::MessageSet::First);
    }

    void lostReply_data()
    {
        familyRows(families(), [](const Family &f) { return f.name; });
    }
    void lostReply()
    {
        QFETCH(int, family);
        const Family &f = families().at(family);
        const Seen seen = f.press(true);
        QCOMPARE(seen.writes, 1);
        // The outcome is told unknown once, in the box that stays until closed (a re-read that failed may
        // say so in a box of its own).
        qsizetype unknownBox = -1;
        for (qsizetype i = 0; i < seen.boxesOfFirstPress; ++i) {
            if (!seen.boxes.at(i).second.contains(kv::unknownOutcomeText()))
                continue;
            QVERIFY2(unknownBox < 0, "the unknown outcome is told twice");
            unknownBox = i;
        }
        QVERIFY2(unknownBox >= 0, "the unknown outcome is not told");
        QCOMPARE(seen.boxes.at(unknownBox).first, kv::notDoneBoxKind());
        // The screen is read again, and that read was started before the box came up.
        QVERIFY(seen.rereads >= 1);
        QVERIFY(seen.rereadsAtBox.at(unknownBox) >= 1);
        QCOMPARE(seen.writesAfterSecondPress, 0);
    }

    // The families that know the record: the hold is of that record alone, is told once per press in an
    // information box, does not follow a refusal, and ends when the record's own re-read came back.
    void holdUntilReread_data()
    {
        familyRows(holdingFamilies(), [](const auto &f) { return f.first; });
    }
    void holdUntilReread()
    {
        QFETCH(int, family);
        const HoldRun run = holdingFamilies().at(family).second();
        QCOMPARE(run.writesHeld, 0);
        const QList<QPair<QString, QString>> told{{QStringLiteral("I"), kv::rereadPendingText()}};
        QCOMPARE(run.boxesHeld, told);
        QCOMPARE(run.writesOther, 1);
        QCOMPARE(run.writesAfterOtherReread, 0);
        QCOMPARE(run.writesAfterRefusal, 1);
        QCOMPARE(run.writesAfterReread, 1);
    }

    // The families whose server offers nothing to read a lost write back from: one request, the outcome told
    // once in the box that waits with the text that claims no re-read, and a second press sends nothing.
    void lostReplyNothingToReadBack_data()
    {
        familyRows(unreadableFamilies(), [](const Family &f) { return f.name; });
    }
    void lostReplyNothingToReadBack()
    {
        QFETCH(int, family);
        const Seen seen = unreadableFamilies().at(family).press(true);
        QCOMPARE(seen.writes, 1);
        const QList<QPair<QString, QString>> told{{kv::notDoneBoxKind(), kv::unknownNotReadAgainText()}};
        QCOMPARE(seen.boxes.mid(0, seen.boxesOfFirstPress), told);
        // A family that no window calls has no second press (-1).
        if (seen.writesAfterSecondPress >= 0)
            QCOMPARE(seen.writesAfterSecondPress, 0);
        // A refusal is told with the server's text.
        const Seen refused = unreadableFamilies().at(family).press(false);
        QCOMPARE(refused.writes, 1);
        QCOMPARE(refused.boxes.value(0).second.count(kRefusal), 1);
    }

    void refusal_data() { lostReply_data(); }
    void refusal()
    {
        QFETCH(int, family);
        const Seen seen = families().at(family).press(false);
        QCOMPARE(seen.writes, 1);
        qsizetype told = 0;
        for (qsizetype i = 0; i < seen.boxesOfFirstPress; ++i) {
            const auto &box = seen.boxes.at(i);
            told += box.second.count(kRefusal);
            QVERIFY2(!box.second.contains(kv::unknownOutcomeText()), qPrintable(box.second));
        }
        QCOMPARE(told, 1);
        QCOMPARE(seen.rereads, 0);
    }
};

QTEST_MAIN(TstFamilyWrites)
#include "tst_familywrites.moc"
