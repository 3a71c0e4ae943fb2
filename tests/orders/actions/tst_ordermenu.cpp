// The order popup menu's rules: which items an order offers on the live, store-order and completed tabs
// by status, user kind and grade, takeout, managed delivery type and dispatch lock, and the fields the
// actions read afterwards.

#include "orders/actions/ordermenu.h"

#include <QTest>

using kv::orders::MenuItem;
using kv::orders::OrderMenuContext;
using kv::orders::OrderMenuRow;
using kv::orders::OrderMenuState;

namespace {

// Every time in the tests is counted from this fixed instant, so no result depends on the wall
// clock. Rows carry their times as plain text without a zone, to be read against 14:00 here;
// moving it shifts every lock and age limit in the data tables.
const QDateTime kNow(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC);

// One value drives both halves of the dispatch lock: context() turns it into the group setting and
// row() into the age of the ready change. With the 60 s lock, Locked gives 13:59:50 + 60 s =
// 14:00:50, still ahead of kNow, and Open gives 13:58:00 + 60 s = 13:59:00, already past.
enum class Lock
{
    // Group setting -1, no group selected. The row still gets a change time 120 s old, so a
    // missing dispatch item comes from the -1 and not from a running lock.
    None,
    Locked,
    Open,
    // Group setting 1, which lifts the lock whatever the change time. The row's change is 120 s
    // old here as well; dispatchUnlocked_data shows the setting winning over a change only one
    // second old.
    AlwaysY
};

// Builds the user side of an evaluation. `managed` only sets the branch's own delivery flag, which
// counts for the T01 type that row() also uses; managedType() fills the type list for head office
// users itself.
OrderMenuContext context(QChar kind, bool grade3, bool managed, Lock lock)
{
    OrderMenuContext ctx;
    ctx.userKind = kind;
    ctx.grade3 = grade3;
    ctx.userHd = QStringLiteral("H0001");
    ctx.userBr = QStringLiteral("B0001");
    ctx.brDvryYn = managed;
    ctx.mngDvryTypeCd = QStringLiteral("T01");
    // Locked and Open both map to 0, because the group setting is the same for them and only the
    // row's change time tells them apart.
    ctx.groupLockCth = lock == Lock::None ? -1 : (lock == Lock::AlwaysY ? 1 : 0);
    ctx.now = kNow;
    // Only S1 belongs to the user's branch. The default row uses S2, which resolves to an empty
    // branch, so branch ownership stays out of play until the "rider" extra switches the store to
    // S1.
    ctx.storeBranch = [](const QString &st) { return st == QLatin1String("S1") ? QStringLiteral("B0001") : QString(); };
    // P9 is the one path with a different second value. The "own" extra uses it to bring up
    // NStatusOrderCheck.
    ctx.pathValue2 = [](const QString &path) {
        return path == QLatin1String("P9") ? QStringLiteral("NN1") : QStringLiteral("NN0");
    };
    return ctx;
}

// Builds the order side with the fewest fields set: no group, rider, arrival time or end time.
// Each test then adds just what its case is about, so a changed result can be traced to that
// field.
OrderMenuRow row(const QString &status, bool takeout, Lock lock)
{
    OrderMenuRow r;
    r.status = status;
    r.takeoutYn = takeout ? QStringLiteral("Y") : QStringLiteral("N");
    r.ordNo = QStringLiteral("D1");
    r.ordStCode = QStringLiteral("S2");
    r.dvryTypeCd = QStringLiteral("T01");
    r.lockTimeSec = QStringLiteral("60");
    // Locked: the ready change was 10 s ago; open: 120 s ago, past the 60 s lock.
    r.readyChangeDate = kNow.addSecs(lock == Lock::Locked ? -10 : -120).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return r;
}

// Every item visible, so that an item the rules forget to decide shows up in the result.
OrderMenuState allVisible()
{
    OrderMenuState st;
    st.visible.fill(true);
    return st;
}

// Takes the list by value, so the caller's copy keeps its order. Sorting makes the comparison
// ignore menu order but not duplicates: a name listed twice in an expectation still fails.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, calling it once per data row. A new table therefore needs both slots, with matching
// column names and types.
class TstOrderMenu : public QObject
{
    Q_OBJECT

private slots:
    // Each row states the full set of visible items, not just the interesting ones. A rule change
    // that shows or hides one item will thus fail every row it touches, and those rows have to be
    // updated together.
    void rules_data()
    {
        QTest::addColumn<QString>("tab"); // live, store, comp
        QTest::addColumn<QString>("status");
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<bool>("grade3");
        QTest::addColumn<bool>("takeout");
        QTest::addColumn<bool>("managed");
        // Held as an int and cast back to Lock in rules(), so the local enum needs no registration
        // as a test data type.
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("extra"); // row changes: grp, share, end, own, arrived, rider, msgs, card, nacc
        // The return value is checked apart from the visible items, because the two can disagree:
        // some rows leave items visible and still expect the menu not to open.
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("visible");

        const int none = int(Lock::None), locked = int(Lock::Locked), open = int(Lock::Open), y = int(Lock::AlwaysY);
        const QChar br('5'), agent('1'), hd('7');
        // Expected in exactly those rows where `managed` is true, whatever the status, kind or
        // grade. The trailing space lets the next names be appended directly.
        const QString copy = QStringLiteral("NOrderCopy1001 NOrderCopy2001 ");
        auto add = [](const char *name, const char *tab, const char *status, QChar kind, bool g3, bool takeout,
                      bool managed, int lock, const char *extra, bool opens, const QString &visible) {
            QTest::newRow(name) << QString::fromLatin1(tab) << QString::fromLatin1(status) << kind << g3 << takeout
                                << managed << lock << QString::fromLatin1(extra) << opens << visible;
        };
        // Live tab.
        add("received, branch grade 3, managed, unlocked", "live", "1001", br, true, false, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusReady NStatusWait NStatusCancel NStatusComplete NEtcTitle NEtcDvry"));
        add("received, managed but locked: no dispatch", "live", "1001", br, true, false, true, locked, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusReady NStatusWait NStatusCancel NStatusComplete NEtcTitle"));
        // The change is 120 s old, as in the unlocked row, yet NEtcDvry is gone: with no group
        // selected an expired lock does not help.
        add("received, no delivery type selected", "live", "1001", br, true, false, true, none, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusReady NStatusWait NStatusCancel NStatusComplete NEtcTitle"));
        // Takeout at grade 4 leaves only the title and the copy items. The next row, grade 4
        // without takeout, gets NStatusReady instead.
        add("received takeout, grade 4", "live", "1001", br, false, true, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy.trimmed());
        add("received, grade 4, unmanaged: request only", "live", "1001", br, false, false, false, open, "", true,
            QStringLiteral("NStatusTitle NStatusReady"));
        // Delivery flag and group setting both favour dispatch here, so the user kind is what
        // keeps NEtcDvry out.
        add("received, agent never dispatches", "live", "1001", agent, true, false, true, y, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusReady NStatusWait NStatusCancel NStatusComplete NEtcTitle"));
        // "own" puts the order in the user's branch on path P9, which adds NStatusOrderCheck. The
        // row after it differs only in having an arrival time, and that alone removes the item
        // again.
        add("received own order of a confirming path", "live", "1001", br, false, false, false, locked, "own", true,
            QStringLiteral("NStatusTitle NStatusOrderCheck NStatusReady"));
        add("received own order, rider arrived", "live", "1001", br, false, false, false, locked, "own arrived", true,
            QStringLiteral("NStatusTitle NStatusReady"));
        add("requested, branch grade 3, unlocked", "live", "2001", br, true, false, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusStart NStatusWait NStatusComplete NStatusCancel NEtcTitle NEtcDvry"));
        add("requested, agent: no cancel", "live", "2002", agent, true, false, true, locked, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusStart NStatusWait NStatusComplete NEtcTitle"));
        // A shared group replaces the usual menu: even the title and the grade 3 items are hidden,
        // and NEtcDvry is offered although the type is not managed.
        add("requested, shared group, unmanaged", "live", "2001", br, true, false, false, open, "share", true,
            QStringLiteral("NEtcDvry"));
        // The lower-case n in nOrdBundle is part of the item's name; names are compared
        // case-sensitively, so it must be written exactly so.
        add("requested, manual bundle", "live", "2001", br, false, false, false, locked, "manual", true,
            QStringLiteral("NStatusTitle NEtcTitle nOrdBundle"));
        // The extra sets a rider branch, a rider store, the store's telephone and the user's
        // authorised number together, and all four message items appear at once.
        add("requested, rider and store messages", "live", "2001", br, false, false, false, locked, "msgs", true,
            QStringLiteral("NStatusTitle NEtcTitle NEtcWkBrMsg NEtcWkStMsg NEtcSubOrdStTelMsg NEtcSubSenderTelMsg"));
        add("dispatched, branch grade 3, unlocked", "live", "3001", br, true, false, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusStart NEtcDvry NEtcDvryMsg NStatusComplete NStatusCancel "
                               "NStatusCancelDvryReady NStatusCancelWait NEtcTitle"));
        // Compare with the grade 4 row without a group below: in a bundle the two dispatch cancels
        // give way to the three bundle cancels.
        add("dispatched in a bundle, grade 4", "live", "3001", br, false, false, false, locked, "grp", true,
            QStringLiteral("NStatusTitle NEtcDvryMsg NEtcTitle NOrdBundleOneCancel NOrdBundleAllCancel "
                           "NOrdBundleOneCancelWait"));
        // Takeout has no rider, so NStatusStart, NEtcDvry and NEtcDvryMsg are all missing although
        // the lock is off. Unlike in the requested status, the agent may cancel here.
        add("dispatched takeout, agent", "live", "3001", agent, true, true, true, y, "", true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusComplete NStatusCancel NEtcTitle"));
        add("dispatched, grade 4 still cancels the dispatch", "live", "3001", br, false, false, false, locked, "", true,
            QStringLiteral("NStatusTitle NEtcDvryMsg NStatusCancelDvryReady NStatusCancelWait NEtcTitle"));
        // NEtcDvry appears with no managed type set up, so for a picked-up order the lock decides
        // and not the delivery type. The on-hold row at grade 3 shows the same.
        add("picked up, head office grade 4, lock off", "live", "3003", hd, false, false, false, y, "", true,
            QStringLiteral("NStatusTitle NEtcDvry NEtcDvryMsg NEtcTitle"));
        add("picked up, grade 3", "live", "3003", br, true, false, false, locked, "", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusComplete NStatusCancelDvryReady NStatusCancelWait "
                           "NEtcDvryMsg NStatusCancel NEtcTitle"));
        add("picked up in a bundle", "live", "3003", br, true, false, false, locked, "grp", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusComplete NEtcDvryMsg NStatusCancel NEtcTitle "
                           "NOrdBundleOneCancel NOrdBundleAllCancel NOrdBundleOneCancelWait"));
        add("completed, branch grade 3", "live", "4001", br, true, false, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy + QStringLiteral("NEtcStMsg NStatusCancel NEtcTitle NEtcDvryMsg"));
        // The agent gets no NStatusCancel on a completed order, while the branch user in the row
        // above does.
        add("completed takeout, agent", "live", "4001", agent, true, true, false, open, "", true,
            QStringLiteral("NStatusTitle NEtcStMsg NEtcTitle"));
        // The title stays visible although the menu does not open, so callers must go by the
        // return value and not by whether anything is visible.
        add("cancelled with completion time: no menu", "live", "4002", br, false, false, false, open, "end", false,
            QStringLiteral("NStatusTitle"));
        add("cancelled without completion time", "live", "4002", br, true, false, true, open, "", true,
            QStringLiteral("NStatusTitle ") + copy + QStringLiteral("NEtcStMsg"));
        add("on hold, grade 3, unlocked", "live", "1002", br, true, false, false, open, "", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusWaitFree NStatusCancel NEtcDvry"));
        add("on hold 1007, grade 4, locked", "live", "1007", br, false, false, false, locked, "", true,
            QStringLiteral("NStatusTitle"));
        add("unknown status: no menu", "live", "9999", br, true, false, false, open, "", false,
            QStringLiteral("NStatusTitle NEtcStMsg"));
        // Same order as the row above plus a rider and a store of the user's branch. NEtcDvryRSTR
        // then appears and is enough to open the menu for a status that otherwise has none.
        add("unknown status with the restriction item", "live", "9999", br, true, false, false, open, "rider", true,
            QStringLiteral("NStatusTitle NEtcStMsg NEtcDvryRSTR NEtcTitle"));
        // Store-order tab: no grade test, completion and cancel only.
        add("store order received", "store", "1001", br, false, false, false, none, "", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusComplete NStatusCancel"));
        // A cancelled store order can still be completed but not cancelled again, and the menu
        // opens despite the end time, unlike on the live tab.
        add("store order cancelled", "store", "4002", agent, true, false, false, none, "end", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusComplete"));
        // Completed tab.
        add("completed tab: received, grade 4", "comp", "1001", br, false, false, false, open, "", true,
            QStringLiteral("NStatusTitle NStatusReady"));
        add("completed tab: dispatched, agent", "comp", "3001", agent, true, false, false, y, "", true,
            QStringLiteral("NStatusTitle NEtcStMsg NStatusStart NStatusComplete NStatusCancel NEtcTitle NEtcDvryMsg"));
        add("completed tab: picked up, grade 4", "comp", "3003", br, false, false, false, locked, "", true,
            QStringLiteral("NStatusTitle NStatusStartCancel NEtcTitle NEtcDvryMsg"));
        // NStatusCancelNAcc needs the "nacc" fields, grade 3 and a user who is not an agent. The
        // three rows that follow for status 4001 each drop one of these, and the item disappears
        // each time.
        add("completed tab: done by card, settlement cancel", "comp", "4001", br, true, false, true, open, "card nacc",
            true,
            QStringLiteral("NStatusTitle ") + copy +
                QStringLiteral("NEtcStMsg NStatusCancel NStatusCancelNAcc NEtcTitle NEtcDvryMsg NCardAppr"));
        add("completed tab: copied order, no settlement cancel", "comp", "4001", br, true, false, false, open, "card",
            true, QStringLiteral("NStatusTitle NEtcStMsg NStatusCancel NEtcTitle NEtcDvryMsg NCardAppr"));
        add("completed tab: done, grade 4", "comp", "4001", br, false, false, false, open, "nacc", true,
            QStringLiteral("NStatusTitle NEtcTitle NEtcDvryMsg"));
        add("completed tab: done, agent", "comp", "4001", agent, true, false, false, open, "nacc", true,
            QStringLiteral("NStatusTitle NEtcStMsg NEtcTitle NEtcDvryMsg"));
        // NCardAppr follows the card payment even on a cancelled order, but it does not open the
        // menu by itself.
        add("completed tab: cancelled card order", "comp", "4002", br, false, false, false, open, "card end", false,
            QStringLiteral("NStatusTitle NCardAppr"));
        add("completed tab: unknown status", "comp", "5555", br, false, false, false, open, "", false,
            QStringLiteral("NStatusTitle"));
    }

    // Builds context and row from the columns, applies the extras, runs the evaluation for the tab
    // and compares the return value, the visible items and the three fields common to all tabs.
    void rules()
    {
        QFETCH(QString, tab);
        QFETCH(QString, status);
        QFETCH(QChar, kind);
        QFETCH(bool, grade3);
        QFETCH(bool, takeout);
        QFETCH(bool, managed);
        QFETCH(int, lock);
        QFETCH(QString, extra);
        QFETCH(bool, opens);
        QFETCH(QString, visible);

        OrderMenuContext ctx = context(kind, grade3, managed, Lock(lock));
        OrderMenuRow r = row(status, takeout, Lock(lock));
        // Skipping empty parts turns "" into no extras at all. Matching is by whole word, so "own"
        // cannot match inside a longer word.
        const QStringList ex = extra.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (ex.contains(QLatin1String("grp")))
            r.grpNo = QStringLiteral("G7");
        if (ex.contains(QLatin1String("share")))
            r.shareGroup = QStringLiteral("1");
        if (ex.contains(QLatin1String("manual")))
            r.manualGrpYn = QStringLiteral("Y");
        if (ex.contains(QLatin1String("end")))
            r.endDate = QStringLiteral("2026-03-02 13:00:00");
        if (ex.contains(QLatin1String("own"))) {
            r.brCode = ctx.userBr;
            r.ordPathCd = QStringLiteral("P9");
        }
        if (ex.contains(QLatin1String("arrived")))
            r.arrTime = QStringLiteral("15");
        if (ex.contains(QLatin1String("rider"))) {
            r.cthWkCode = QStringLiteral("W1");
            r.ordStCode = QStringLiteral("S1"); // a store of the user's branch
        }
        if (ex.contains(QLatin1String("msgs"))) {
            r.cthBrCode = QStringLiteral("B0002");
            // Copies the store set so far, so this block has to stay after the "rider" one; a row
            // using both would then get S1 here.
            r.cthStCode = r.ordStCode;
            r.ordStTel = QStringLiteral("0212345678");
            ctx.authTel = QStringLiteral("01012345678");
        }
        if (ex.contains(QLatin1String("card")))
            r.payType = QStringLiteral("카드");
        if (ex.contains(QLatin1String("nacc"))) {
            // Both fields together make the order eligible for the settlement cancel. Without the
            // extra, orgOrdNo is D0, which marks the order as a copy of another.
            r.cancelAjAble = QStringLiteral("A");
            r.orgOrdNo = QStringLiteral("0");
        } else {
            r.orgOrdNo = QStringLiteral("D0");
        }

        // A fresh state for each row, so nothing carries over from the previous case.
        OrderMenuState st = allVisible();
        bool result = false;
        // Any tab text other than live or store ends up in the completed rules, so a misspelt tab
        // name is not reported as such.
        if (tab == QLatin1String("live"))
            result = kv::orders::evaluateLiveMenu(st, &r, ctx);
        else if (tab == QLatin1String("store"))
            result = kv::orders::evaluateStoreMenu(st, &r);
        else
            result = kv::orders::evaluateCompletedMenu(st, &r, ctx);
        QCOMPARE(result, opens);
        QCOMPARE(sorted(st.visibleNames()), sorted(visible.split(QLatin1Char(' '), Qt::SkipEmptyParts)));
        QCOMPARE(st.fields.orderNo, r.ordNo);
        QCOMPARE(st.fields.orderStatus, status);
        // Store orders count as service "Y" even when the row's takeoutYn is "N"; on the other
        // tabs the field follows takeoutYn.
        QCOMPARE(st.fields.orderService,
                 tab == QLatin1String("store") || takeout ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    // The fields an action reads come from the evaluated row; without a row nothing but FSELECTBM changes.
    void fieldsAndNoRow()
    {
        const OrderMenuContext ctx = context(QLatin1Char('5'), true, true, Lock::Open);
        OrderMenuRow r = row(QStringLiteral("3001"), false, Lock::Open);
        r.cthWkCode = QStringLiteral("W1");
        r.cthStCode = QStringLiteral("S7");
        r.cthBrCode = QStringLiteral("B0009");
        r.readyTime = QStringLiteral("20");
        r.ordStTel = QStringLiteral("0211112222");
        r.grpNo = QStringLiteral("G1");
        // One state is used through the whole test on purpose: the later steps check what survives
        // from this first evaluation and what is cleared.
        OrderMenuState st;
        QVERIFY(kv::orders::evaluateLiveMenu(st, &r, ctx));
        QCOMPARE(st.fields.cthWkCode, QStringLiteral("W1"));
        QCOMPARE(st.fields.cthStCode, QStringLiteral("S7"));
        QCOMPARE(st.fields.cthBrCode, QStringLiteral("B0009"));
        QCOMPARE(st.fields.readyTime, QStringLiteral("20"));
        QCOMPARE(st.fields.ordStTel, QStringLiteral("0211112222"));
        QCOMPARE(st.fields.ordGrpNo, QStringLiteral("G1"));

        const auto before = st.visible;
        // Set to "1" by hand, so that the "0" below proves a reset and not just an untouched
        // default.
        st.fields.selectBm = QStringLiteral("1");
        // Without a row the call returns false and leaves the last order's number and visible
        // items in place, so the state may still describe an order that is no longer selected.
        QVERIFY(!kv::orders::evaluateLiveMenu(st, nullptr, ctx));
        QCOMPARE(st.fields.orderNo, QStringLiteral("D1"));
        QCOMPARE(st.fields.selectBm, QStringLiteral("0"));
        QVERIFY(st.visible == before);

        // A store order keeps no rider or ready time from the previous evaluation.
        QVERIFY(kv::orders::evaluateStoreMenu(st, &r));
        // The row still holds W1, 20 and the telephone number, so the store evaluation must clear
        // these fields rather than copy them from the row.
        QVERIFY(st.fields.cthWkCode.isEmpty() && st.fields.readyTime.isEmpty() && st.fields.ordStTel.isEmpty());
        QCOMPARE(st.fields.orderService, QStringLiteral("Y"));
    }

    // selectBm becomes "1" only for path 1004, status 4001 and an end at least 3 h back. The last
    // three rows each break one condition.
    void copyRefusal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("selectBm");
        // 14:00 - 11:00 is exactly 3 h and already counts, so the limit is inclusive; the next
        // row, one minute short, gives "0".
        QTest::newRow("platform order done 3 h ago") << "1004"
                                                     << "4001"
                                                     << "2026-03-02 11:00:00"
                                                     << "1";
        QTest::newRow("done 2 h 59 min ago") << "1004"
                                             << "4001"
                                             << "2026-03-02 11:01:00"
                                             << "0";
        // 27 h old, far beyond the limit, so the path alone explains the "0". The cancelled row
        // uses the same time to isolate the status.
        QTest::newRow("other path") << "1001"
                                    << "4001"
                                    << "2026-03-01 11:00:00"
                                    << "0";
        QTest::newRow("cancelled") << "1004"
                                   << "4002"
                                   << "2026-03-01 11:00:00"
                                   << "0";
        // Text that cannot be parsed gives an age of zero, which is below the limit, so bad data
        // never sets the flag.
        QTest::newRow("unreadable time counts as now") << "1004"
                                                       << "4001"
                                                       << "gestern"
                                                       << "0";
    }

    void copyRefusal()
    {
        QFETCH(QString, path);
        QFETCH(QString, status);
        QFETCH(QString, end);
        QFETCH(QString, selectBm);
        OrderMenuRow r = row(status, false, Lock::Open);
        r.ordPathCd = path;
        r.endDate = end;
        OrderMenuState st;
        // The return value is ignored, since only selectBm matters here.
        kv::orders::evaluateCompletedMenu(st, &r, context(QLatin1Char('5'), true, true, Lock::Open));
        QCOMPARE(st.fields.selectBm, selectBm);
    }

    // Calls the lock rule directly, with times on either side of its limit. The user kind and a
    // missing group come before the group setting, and the times are looked at last.
    void dispatchUnlocked_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<int>("groupLock");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("lockSec");
        QTest::addColumn<bool>("unlocked");
        const QChar br('5');
        // With group setting 0 an empty change time means unlocked, as two rows below, so the -1
        // must be tested before the time.
        QTest::newRow("no group selected") << br << -1 << ""
                                           << "60" << false;
        QTest::newRow("group dispatches in the lock") << br << 1 << "2026-03-02 13:59:59"
                                                      << "600" << true;
        QTest::newRow("no ready change time") << br << 0 << ""
                                              << "600" << true;
        // 13:49:59 + 600 s = 13:59:59, one second before now. The next row ends at 14:00:00
        // exactly and is still locked, so the end must lie strictly in the past.
        QTest::newRow("lock over") << br << 0 << "2026-03-02 13:49:59"
                                   << "600" << true;
        QTest::newRow("lock ends exactly now") << br << 0 << "2026-03-02 13:50:00"
                                               << "600" << false;
        QTest::newRow("within the lock") << br << 0 << "2026-03-02 13:55:00"
                                         << "600" << false;
        // An unreadable time is not treated like an empty one: empty unlocks, unreadable keeps the
        // lock.
        QTest::newRow("unreadable time stays locked") << br << 0 << "soon"
                                                      << "600" << false;
        // "x" counts as 0 s, so a change one minute ago is already past its lock.
        QTest::newRow("bad lock seconds count as none") << br << 0 << "2026-03-02 13:59:00"
                                                        << "x" << true;
        QTest::newRow("agent") << QChar('1') << 1 << ""
                               << "0" << false;
    }

    void dispatchUnlocked()
    {
        QFETCH(QChar, kind);
        QFETCH(int, groupLock);
        QFETCH(QString, changed);
        QFETCH(QString, lockSec);
        QFETCH(bool, unlocked);
        OrderMenuContext ctx = context(kind, true, true, Lock::None);
        // Overwrites the -1 that Lock::None put there; the column passes the raw group setting
        // instead of a Lock value.
        ctx.groupLockCth = groupLock;
        // Starts from an empty row rather than row(), so the two fields below are the only order
        // data in the test.
        OrderMenuRow r;
        r.readyChangeDate = changed;
        r.lockTimeSec = lockSec;
        QCOMPARE(kv::orders::dispatchUnlocked(r, ctx), unlocked);
    }

    // A branch user needs the delivery flag and its own type T01, a head office user a type from
    // the list whatever the flag, and an agent manages none, even with a listed type.
    void managedType_data()
    {
        QTest::addColumn<QChar>("kind");
        QTest::addColumn<bool>("brDvry");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("managed");
        QTest::newRow("branch's own type") << QChar('5') << true << "T01" << true;
        QTest::newRow("branch, other type") << QChar('5') << true << "T02" << false;
        QTest::newRow("branch without delivery management") << QChar('5') << false << "T01" << false;
        QTest::newRow("head office, type of a branch") << QChar('7') << false << "T03" << true;
        QTest::newRow("head office, foreign type") << QChar('7') << false << "T09" << false;
        QTest::newRow("agent, type of a branch list") << QChar('1') << false << "T03" << false;
    }

    void managedType()
    {
        QFETCH(QChar, kind);
        QFETCH(bool, brDvry);
        QFETCH(QString, type);
        QFETCH(bool, managed);
        OrderMenuContext ctx = context(kind, true, brDvry, Lock::None);
        // T01 is left out of the list, so a branch row can pass only through the branch's own
        // type.
        ctx.managedTypes = {QStringLiteral("T03"), QStringLiteral("T04")};
        OrderMenuRow r;
        r.dvryTypeCd = type;
        QCOMPARE(kv::orders::managedType(r, ctx), managed);
    }

    // Walks every item index, so a new item without a name, or one sharing a name with another,
    // fails here: a name can lead back to one item only.
    void namesRoundTrip()
    {
        for (int i = 0; i < kv::orders::kMenuItemCount; ++i) {
            const auto item = static_cast<MenuItem>(i);
            QCOMPARE(kv::orders::menuItemByName(kv::orders::menuItemName(item)), item);
        }
        // Count doubles as the "not found" result, so callers must check for it before using the
        // value as an index into the visible flags.
        QCOMPARE(kv::orders::menuItemByName(QStringLiteral("nothing")), MenuItem::Count);
    }
};

// Runs on a QCoreApplication without a GUI, so the menu rules are tested with no display and no
// widgets.
QTEST_GUILESS_MAIN(TstOrderMenu)
#include "tst_ordermenu.moc"
