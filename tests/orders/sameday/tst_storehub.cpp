/*
 * Feeds hand-built replies to StoreOrderList and HubLegList and checks the grid rows, counters,
 * key lists and sync stamp that result. pageOf turns rows from storeRow or hubRow into the JSON
 * text of one page, and apply takes the pages of one reply as a list. Many tests send a whole list
 * marked "A" first and then a second reply, since the second is judged against what the first left
 * behind. Session data sits in the global USER_INFO, so init sets it up before each test and
 * cleanup resets it.
 */
#include "../orderfixtures.h"
#include "orders/sameday/hubloads.h"
#include "orders/sameday/storeorders.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Decodes the literal as UTF-8, so Korean texts such as 현금 match the cell text, and gives QCOMPARE
// a QString on both sides.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// msg has two uses: with code "1" the text "A" marks a whole list, and with a refusing code such
// as "-1" it carries the error text. An empty rows list still gives a valid page with an empty
// array, which is how an empty whole list is sent.
QString pageOf(const QList<QStringList> &rows, const QString &msg, const QString &stamp,
               const QString &code = QStringLiteral("1"))
{
    QJsonArray arr;
    for (const QStringList &r : rows)
        arr.append(a1RowText(r));
    const QJsonObject o{{s("OUT_CODE"), code}, {s("OUT_MSG"), msg}, {s("OUT_VAL"), stamp}, {s("OUT_ROW1"), arr}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Gives 26 items, 0 to 25, blank where no test needs a value. ordNo and leg together form the row
// key, as in "5001_1", and modDate decides whether an update to a known leg is taken. Items 21 and
// 22 are the start and end stores that the 입고 / 출고 marker is matched against.
QStringList hubRow(const QString &ordNo, const QString &leg, const QString &status, const QString &modDate)
{
    QStringList v;
    for (int i = 0; i <= 25; ++i)
        v << QString();
    v[0] = ordNo;
    v[1] = leg;
    v[2] = status;
    v[10] = modDate;
    v[21] = s("BS1");
    v[22] = s("BS2");
    return v;
}

} // namespace

// Qt Test runs init and cleanup around each test function and again around each row of its _data
// table, so every data row starts with fresh globals and an empty log folder.
class TestStoreHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;

    // Reads the order numbers from top to bottom, so comparing the result checks the row order as
    // well as the content.
    static QStringList numbers(StoreOrderList &l)
    {
        QStringList out;
        for (int r = 0; r < l.model()->rowCount(); ++r)
            out << l.model()->cell(r, s("CTV_TAKEOUT_ORD_NO")).toString();
        return out;
    }
    // The order number list runs parallel to the grid rows, and counter 0 is the total; both must
    // follow every insert, move and removal. A failed QCOMPARE returns from this helper alone, so
    // the calling test still runs on, though it is reported as failed.
    static void checkInStep(StoreOrderList &l)
    {
        QCOMPARE(l.rowOrderNos().toStringList(), numbers(l));
        QCOMPARE(l.allRowCount(0), l.model()->rowCount());
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        // Assigning directly would build the new folders before destroying the old ones, and the
        // old destructor would then wipe the path just set.
        m_folder.reset(); // first: the folders it leaves clear the log path
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        // Matches item 21 of hubRow, so hub rows are marked 입고 unless a test changes the session.
        USER_INFO.BR_ST_CODE = s("BS1");
    }
    void cleanup() { kv::resetGlobals(); }

    void fullMarkerRebuildsNewestFirst()
    {
        StoreOrderList l;
        l.setSyncStamp(s("OLD"));
        QVERIFY(l.apply({pageOf({storeRow(s("101"), s("1001"))}, QString(), s("T1"))}));
        QCOMPARE(l.model()->rowCount(), 1);
        // A reply marked full empties the grid, the numbers and the counters first.
        QVERIFY(
            l.apply({pageOf({storeRow(s("7"), s("1002")), storeRow(s("12"), s("4001")), storeRow(s("9"), s("1001"))},
                            s("A"), s("T2"))}));
        // Numbers sort by value: as text, "9" and "7" would come before "12". Order 101 would lead
        // the list if the marked reply had not emptied the grid.
        QCOMPARE(numbers(l), (QStringList{s("12"), s("9"), s("7")}));
        // Statuses 1002 and 1001 share counter 1, while 4001 falls under counter 5. A count left
        // over from order 101 would make this 3.
        QCOMPARE(l.allRowCount(1), 2);
        QCOMPARE(l.allRowCount(5), 1);
        QCOMPARE(l.syncStamp(), s("T2"));
        checkInStep(l);
    }

    void incrementalNewOrderGoesOnTop()
    {
        StoreOrderList l;
        int sounds = 0;
        // Counts sound 3 alone, so other sounds the list may play do not disturb the test.
        l.playSound = [&](int idx) { sounds += idx == 3; };
        QVERIFY(l.apply({pageOf({storeRow(s("1"), s("1002")), storeRow(s("2"), s("1002"))}, s("A"), s("T1"))}));
        QVERIFY(l.apply({pageOf({storeRow(s("3"), s("1001"), s("0"))}, QString(), s("T2"))}));
        QCOMPARE(numbers(l).first(), s("3"));
        // The total is still 1, so the two orders of the opening whole list added nothing to it;
        // the sound came from the order in the change list.
        QCOMPARE(sounds, 1);
        QCOMPARE(l.newOrders(), QStringList{s("3")});
        // Seen again: no longer new, no sound.
        QVERIFY(l.apply({pageOf({storeRow(s("3"), s("1001"), s("0"))}, QString(), s("T3"))}));
        QCOMPARE(sounds, 1);
        QVERIFY(l.newOrders().isEmpty());
        checkInStep(l);
    }

    // The same order goes from 1002 to 4001: counter 1 drops from 1 to 0, counter 5 rises from 0
    // to 1, and the total stays at 1 because the row is updated in place of being added again.
    void statusMoveShiftsOneCount()
    {
        StoreOrderList l;
        QVERIFY(l.apply({pageOf({storeRow(s("1"), s("1002"))}, s("A"), s("T1"))}));
        QVERIFY(l.apply({pageOf({storeRow(s("1"), s("4001"))}, QString(), s("T2"))}));
        QCOMPARE(l.allRowCount(0), 1);
        QCOMPARE(l.allRowCount(1), 0);
        QCOMPARE(l.allRowCount(5), 1);
    }

    // item is the position in the store row that is overwritten: 10 for the status, 23 for the
    // type. Either one alone is enough to exclude an order.
    void excludedOrdersLeaveTheGrid_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::newRow("status 4005") << 10 << s("4005");
        QTest::newRow("status 1009") << 10 << s("1009");
        QTest::newRow("type 1016") << 23 << s("1016");
    }
    void excludedOrdersLeaveTheGrid()
    {
        QFETCH(int, item);
        QFETCH(QString, value);
        StoreOrderList l;
        QStringList moved = storeRow(s("1"), s("1001"));
        moved[item] = value;
        // Never shown when it first arrives so ...
        QVERIFY(l.apply({pageOf({moved, storeRow(s("2"), s("1001"))}, s("A"), s("T1"))}));
        QCOMPARE(numbers(l), QStringList{s("2")});
        // ... and a known order that moves there leaves with its count.
        QStringList later = storeRow(s("2"), s("1001"));
        later[item] = value;
        QVERIFY(l.apply({pageOf({later}, QString(), s("T2"))}));
        QCOMPARE(l.model()->rowCount(), 0);
        QCOMPARE(l.allRowCount(1), 0);
        checkInStep(l);
    }

    void storePhoneOnlyInLongRows_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("phone");
        // The row text ends with a separator, so 41 values split into 42 items.
        QTest::newRow("41 values") << 41 << s("021234567");
        QTest::newRow("40 values") << 40 << QString();
    }
    // A row cut to 40 values splits into 41 items and must load with an empty phone, while the
    // payment type is still read, so a short row is accepted rather than dropped.
    void storePhoneOnlyInLongRows()
    {
        QFETCH(int, items);
        QFETCH(QString, phone);
        StoreOrderList l;
        QStringList row = storeRow(s("1"), s("1001")).mid(0, items);
        QVERIFY(l.apply({pageOf({row}, s("A"), s("T1"))}));
        QCOMPARE(l.model()->cell(0, s("CTV_TAKEOUT_ORD_ST_TEL")).toString(), phone);
        QCOMPARE(l.model()->cell(0, s("CTV_TAKEOUT_PAY_TYPE_CD")).toString(), s("현금"));
    }

    void unmarkedReplyToEmptyStampStaysInStep()
    {
        StoreOrderList l;
        QVERIFY(l.apply({pageOf({storeRow(s("1"), s("1001"))}, QString(), s("T1"))}));
        // With no stamp to continue from, the next reply counts as a whole list even without the
        // "A" marker. Order 1 therefore goes, and the number list has to be emptied together with
        // the grid.
        l.forgetSyncStamp();
        QVERIFY(l.apply({pageOf({storeRow(s("2"), s("1001"))}, QString(), s("T2"))}));
        checkInStep(l);
        QCOMPARE(numbers(l), QStringList{s("2")});
    }

    void failedPageEndsReading()
    {
        StoreOrderList l;
        l.setSyncStamp(s("KEEP"));
        // apply returns true although the page is refused, so its result does not tell whether
        // rows were read. The refused page's row and its stamp "NEW" are both ignored; false is
        // returned for a reply with no pages at all.
        QVERIFY(l.apply({pageOf({storeRow(s("1"), s("1001"))}, s("busy"), s("NEW"), s("-1"))}));
        QCOMPARE(l.model()->rowCount(), 0);
        QCOMPARE(l.syncStamp(), s("KEEP"));
        QVERIFY(!l.apply({}));
    }

    // A page refused or not JSON after a good first page: the rows read are shown, the stamp stays where
    // the next poll brings the rows of the pages not read (a change list asks for the same changes again, a
    // whole store list, which emptied the grid, for the whole list), and a whole hub list removes nothing.
    void badLaterPageLosesNoRow_data()
    {
        QTest::addColumn<bool>("hub");
        QTest::addColumn<QString>("marker");  // "A": a whole list
        QTest::addColumn<QString>("badPage"); // the second page
        QTest::addColumn<QString>("stamp");   // the stamp after the reply
        const QString refused = pageOf({}, s("busy"), s("X9"), s("-1"));
        // Cut off inside the row array, so parsing fails even though a good code and a stamp come
        // first. The stamp X9 in both bad pages must not be taken over.
        const QString notJson = s("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"X9\",\"OUT_ROW1\":[");
        QTest::newRow("store changes, refused") << false << QString() << refused << s("T1");
        QTest::newRow("store changes, not JSON") << false << QString() << notJson << s("T1");
        // The store grid was emptied for this list, so asking from T1 would not bring back orders
        // 1 and 2; an empty stamp asks for everything. The hub cases keep T1 because their old
        // rows are still shown.
        QTest::newRow("store whole list, refused") << false << s("A") << refused << QString();
        QTest::newRow("store whole list, not JSON") << false << s("A") << notJson << QString();
        QTest::newRow("hub changes, refused") << true << QString() << refused << s("T1");
        QTest::newRow("hub changes, not JSON") << true << QString() << notJson << s("T1");
        QTest::newRow("hub whole list, refused") << true << s("A") << refused << s("T1");
        QTest::newRow("hub whole list, not JSON") << true << s("A") << notJson << s("T1");
    }
    void badLaterPageLosesNoRow()
    {
        QFETCH(bool, hub);
        QFETCH(QString, marker);
        QFETCH(QString, badPage);
        QFETCH(QString, stamp);
        // Orders (legs) 1 and 2 are shown; a reply's first page carries 3, its second page would carry 4.
        const auto rows = [hub](std::initializer_list<const char *> numbers) {
            QList<QStringList> out;
            for (const char *n : numbers)
                out << (hub ? hubRow(s(n), s("1"), s("6101"), s("20260105090000")) : storeRow(s(n), s("1002")));
            return out;
        };
        StoreOrderList store;
        HubLegList hubs;
        const auto apply = [&](const QStringList &pages) { return hub ? hubs.apply(pages) : store.apply(pages); };
        // Sorted, because the store grid puts the newest order on top while the hub grid appends.
        // Single-digit numbers make text order equal to number order.
        const auto shown = [&] {
            QStringList out;
            kv::TextRowModel *m = hub ? hubs.model() : store.model();
            const int col = m->columnOf(hub ? s("grdHUBCol_ORD_NO") : s("CTV_TAKEOUT_ORD_NO"));
            for (int r = 0; r < m->rowCount(); ++r)
                out << m->cell(r, col).toString();
            out.sort();
            return out;
        };
        const auto syncStamp = [&] { return hub ? hubs.syncStamp() : store.syncStamp(); };
        QVERIFY(apply({pageOf(rows({"1", "2"}), s("A"), s("T1"))}));
        QCOMPARE(shown(), (QStringList{s("1"), s("2")}));

        // The first page is good and carries T2, yet T2 must not be kept: polling from it would
        // skip order 4, which was due on the second page.
        QVERIFY(apply({pageOf(rows({"3"}), marker, s("T2")), badPage}));
        QCOMPARE(syncStamp(), stamp);
        QCOMPARE(shown(), marker.isEmpty() || hub ? (QStringList{s("1"), s("2"), s("3")}) : QStringList{s("3")});
        QString log;
        // The log folder is new for this data row, so a match can come only from the replies
        // applied here. Reading every file avoids relying on the log's file name.
        for (const QFileInfo &f : QDir(m_folder->logPath()).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            log += QString::fromUtf8(file.readAll());
        }
        QVERIFY2(log.contains(s(" - page 2/2")), qPrintable(log));

        // The next poll, asking from the stamp kept, brings what the pages not read carried.
        const bool whole = !marker.isEmpty() || syncStamp().isEmpty();
        QVERIFY(apply({pageOf(whole ? rows({"1", "2", "3"}) : rows({"3"}), marker, s("T3")),
                       pageOf(rows({"4"}), QString(), s("T3"))}));
        QCOMPARE(syncStamp(), s("T3"));
        QCOMPARE(shown(), (QStringList{s("1"), s("2"), s("3"), s("4")}));
        if (!hub)
            checkInStep(store);
    }

    void hubStaleRowIsSkipped()
    {
        HubLegList h;
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("1"), s("6101"), s("20260105090000"))}, s("A"), s("H1"))}));
        QCOMPARE(h.model()->rowCount(), 1);
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_Key")).toString(), s("5001_1"));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_StaGroup")).toString(), s("9"));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_inout")).toString(), s("입고"));
        // Same change time: untouched; newer: written.
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("1"), s("7101"), s("20260105090000"))}, QString(), s("H2"))}));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_ORD_STATUS_CD")).toString(), s("6101"));
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("1"), s("7101"), s("20260105090100"))}, QString(), s("H3"))}));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_ORD_STATUS_CD")).toString(), s("7101"));
        QCOMPARE(h.syncStamp(), s("H3"));
        // A second leg of the same order is a row of its own.
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("2"), s("7101"), s("20260105090100"))}, QString(), s("H4"))}));
        QCOMPARE(h.model()->rowCount(), 2);
    }

    // Every column the hub grid shows has its header, the last one (입고 / 출고) too.
    void hubShownColumnsHaveHeaders()
    {
        HubLegList h;
        const QList<kv::GridColumn> &columns = h.model()->columns();
        // Pins the end of the column list, so a column added or dropped without its header shows
        // up here.
        QCOMPARE(columns.constLast().name, s("grdHUBCol_error"));
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).shown)
                QVERIFY2(!h.model()->headerData(c, Qt::Horizontal).toString().isEmpty(),
                         qPrintable(columns.at(c).name));
        QCOMPARE(h.model()->headerData(h.model()->columnOf(s("grdHUBCol_inout")), Qt::Horizontal).toString(),
                 s("입출고"));
    }

    void hubKeyMismatchMarksTheRow()
    {
        HubLegList h;
        QVERIFY(h.apply(
            {pageOf({hubRow(s("5001"), s("1"), s("6101"), s("1")), hubRow(s("5002"), s("1"), s("6101"), s("1"))},
                    s("A"), s("H1"))}));
        // The grid's row moved under the key list.
        h.model()->setCell(0, h.model()->columnOf(s("grdHUBCol_Key")), s("5002_1"));
        // The change time "2" is newer than "1", so the row is not skipped as stale. The update
        // finds row 0 through the key list, sees another key in the cell, sets the error mark and
        // leaves the status at 6101 rather than overwrite another leg.
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("1"), s("8101"), s("2"))}, QString(), s("H2"))}));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_error")).toString(), s("1"));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_ORD_STATUS_CD")).toString(), s("6101"));
    }

    // The hub grid is reloaded on every poll: the user's selected row stays selected by its key (and the
    // grid is never reset, so a view keeps its scroll position); a row a whole list no longer holds leaves
    // with its selection.
    void hubSelectionSurvivesReloads_data()
    {
        QTest::addColumn<QString>("marker"); // "A": a whole list
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("selected"); // the selected row's key after the reply, "" for none
        QTest::addColumn<QStringList>("keys");
        const QStringList all{s("5001_1"), s("5002_1"), s("5003_1")};
        QTest::newRow("change list, other rows") << QString()
                                                 << QList<QStringList>{hubRow(s("5001"), s("1"), s("7101"), s("2")),
                                                                       hubRow(s("5004"), s("1"), s("6101"), s("2"))}
                                                 << s("5002_1") << all + QStringList{s("5004_1")};
        QTest::newRow("change list, the selected row")
            << QString() << QList<QStringList>{hubRow(s("5002"), s("1"), s("7301"), s("2"))} << s("5002_1") << all;
        // The reply lists 5003 before 5002, but the expected keys keep the grid's order: rows
        // already present stay where they are and 5001, which is absent, is removed.
        QTest::newRow("whole list still holding it") << s("A")
                                                     << QList<QStringList>{hubRow(s("5003"), s("1"), s("6101"), s("1")),
                                                                           hubRow(s("5002"), s("1"), s("7101"), s("1"))}
                                                     << s("5002_1") << QStringList{s("5002_1"), s("5003_1")};
        QTest::newRow("whole list without it")
            << s("A") << QList<QStringList>{hubRow(s("5001"), s("1"), s("6101"), s("1"))} << QString()
            << QStringList{s("5001_1")};
        QTest::newRow("empty whole list") << s("A") << QList<QStringList>{} << QString() << QStringList{};
    }
    void hubSelectionSurvivesReloads()
    {
        QFETCH(QString, marker);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, selected);
        QFETCH(QStringList, keys);
        HubLegList h;
        QVERIFY(
            h.apply({pageOf({hubRow(s("5001"), s("1"), s("6101"), s("1")), hubRow(s("5002"), s("1"), s("6101"), s("1")),
                             hubRow(s("5003"), s("1"), s("6101"), s("1"))},
                            s("A"), s("H1"))}));
        const int keyCol = h.model()->columnOf(s("grdHUBCol_Key"));
        QItemSelectionModel selection(h.model());
        // Row 1 is 5002_1. The Rows flag is needed because selectedRows reports only rows selected
        // across all columns.
        selection.setCurrentIndex(h.model()->index(1, keyCol),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Attached after the first load, so it counts resets from the second reply alone. A model
        // reset would clear the selection, so even an empty whole list has to remove its rows one
        // way or another without resetting.
        QSignalSpy resets(h.model(), &QAbstractItemModel::modelReset);
        QVERIFY(h.apply({pageOf(rows, marker, s("H2"))}));
        QCOMPARE(resets.count(), 0);
        const QModelIndexList picked = selection.selectedRows(keyCol);
        QCOMPARE(picked.isEmpty() ? QString() : picked.first().data().toString(), selected);
        QCOMPARE(picked.size(), selected.isEmpty() ? 0 : 1);
        QStringList shown;
        for (int r = 0; r < h.model()->rowCount(); ++r)
            shown << h.model()->cell(r, keyCol).toString();
        QCOMPARE(shown, keys);
        // The key list must match the grid row for row, since updates find their row through it.
        QCOMPARE(h.rowKeys().toStringList(), keys);
    }

    // A branch user, type 5003, gets 입고 when its own store is the start (BS1), 출고 when it is the
    // end (BS2), and a blank otherwise. Type 7001 stays blank even though its store code matches
    // the start.
    void hubInOutMarkers_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("ownStore");
        QTest::addColumn<QString>("marker");
        QTest::newRow("branch, start") << s("5003") << s("BS1") << s("입고");
        QTest::newRow("branch, end") << s("5003") << s("BS2") << s("출고");
        QTest::newRow("branch, unrelated") << s("5003") << s("BS9") << QString();
        QTest::newRow("head office") << s("7001") << s("BS1") << QString();
    }
    void hubInOutMarkers()
    {
        QFETCH(QString, userType);
        QFETCH(QString, ownStore);
        QFETCH(QString, marker);
        // Set before apply, because the list takes no session argument and works from the global
        // user data when it fills the row.
        USER_INFO.USER_TYPE_CD = userType;
        USER_INFO.BR_ST_CODE = ownStore;
        HubLegList h;
        QVERIFY(h.apply({pageOf({hubRow(s("5001"), s("1"), s("6101"), s("1"))}, s("A"), s("H1"))}));
        QCOMPARE(h.model()->cell(0, s("grdHUBCol_inout")).toString(), marker);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here to supply the
// meta-object through which Qt Test finds the private slots.
QTEST_MAIN(TestStoreHub)
#include "tst_storehub.moc"
