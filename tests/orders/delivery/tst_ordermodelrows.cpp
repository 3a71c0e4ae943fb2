// The live order model's rows: the model tester and the row changes it emits, an appended block written in
// append order, statuses counted by text on a reload, the riders' transitions and the ready list.
#include "orderrows_testkit.h"

using namespace orderrowstest;

// The first tests drive the model and compare its rows, signals and counters; the rider and ready
// list tests call the order functions directly and read the global lists they maintain.
class TestOrderModelRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    // The tests below write to globals such as ST_LIST, MY_WORKER and go_A1Orders, and several
    // compare absolute counts, so each data row has to start from the reset state.
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    void cleanup() { kv::resetGlobals(); }

    // Runs single writes and a removal while two model testers watch, then checks that each change
    // was told as a row change and that the counters kept pace.
    void modelPassesTheTesterAndEmitsRowChanges()
    {
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        // A proxy keeps its own row mapping, updated from the source's signals, so a wrongly
        // announced change can surface in the proxy even when the source's own cells are right.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        // The testers recheck the model's rules as its signals arrive and report a breach as a
        // failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Order number i sits in row i, which the row lookups below rely on.
        for (int i = 0; i < 5; ++i)
            model.appendOrder(record(a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("1"))));
        // The spies start after the five appends, so they see just the writes and the removal.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The check mark gives the first dataChanged and the setOrder below the second, hence two
        // notices in all and index 1 for the one examined.
        model.setData(model.index(2, model.columnOf(ColId::CHK)), Qt::Checked, Qt::CheckStateRole);
        // The new record keeps number 2 and moves the row from status 1001 to 3001.
        model.setOrder(2, record(a1Values(QStringLiteral("2"), QStringLiteral("3001"), QStringLiteral("2"))));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(1).at(1).toModelIndex().row(), 2);
        // Rewriting a row clears its check mark.
        QCOMPARE(model.data(model.index(2, model.columnOf(ColId::CHK)), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        // Rows 4 and 0 go, leaving numbers 1, 2 and 3, so number 3 moves up from row 3 to row 2.
        // The lookup by number must follow that shift.
        model.removeOrders({4, 0});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.rowOf(QStringLiteral("3")), 2);
        // The removal has to arrive as row removals; a model reset would make views drop their
        // selection and current row.
        QCOMPARE(reset.count(), 0);
        // Five rows began as 1001; one became 3001 and two of the remaining four were removed,
        // which leaves two.
        QCOMPARE(counters.count(QStringLiteral("1001")), 2);
        QCOMPARE(counters.count(QStringLiteral("3001")), 1);
        // Fixed sizes: the completed grid lacks three of the live columns, 134 - 3 = 131. A column
        // added to or taken from a grid means changing the numbers here.
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live).size(), 134);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).size(), 131);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).at(0).name,
                 QStringLiteral("CTV_MAIN_COMP_CHK"));
    }

    // A row whose own record was rewritten in place reads, counts and tells exactly as the same record
    // written by setOrder: stamp, cells, lookups, counters and one notice for the row.
    void rewriteOrderWritesAsSetOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("branch");
        QTest::newRow("same status") << "1001"
                                     << "B1";
        QTest::newRow("status changes") << "3001"
                                        << "B1";
        // Row 1 leaves the 1001 count, but under branch B9 it must not enter the 3003 count.
        QTest::newRow("leaves the counted branch") << "3003"
                                                   << "B9";
    }
    // Brings two equal models to the same end by the two ways of writing a row, then compares them
    // cell by cell. Each has its own counters, so the totals can be compared as well.
    void rewriteOrderWritesAsSetOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, branch);
        BoardCounters setCounters, rewriteCounters;
        DeliveryOrderModel set(DeliveryOrderModel::Grid::Live, &setCounters);
        DeliveryOrderModel rewritten(DeliveryOrderModel::Grid::Live, &rewriteCounters);
        for (int i = 0; i < 3; ++i) {
            const QStringList values = a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("1"));
            // Each model gets a record of its own. With a shared one, the rewrite in place further
            // down would change both grids.
            set.appendOrder(record(values));
            rewritten.appendOrder(record(values));
        }
        const QStringList changed = a1Values(QStringLiteral("1"), status, QStringLiteral("2"), {{BR_CODE, branch}});
        QSignalSpy setTold(&set, &QAbstractItemModel::dataChanged);
        QSignalSpy rewriteTold(&rewritten, &QAbstractItemModel::dataChanged);
        // This is the very record the grid holds, so parsing into it changes the row's data before
        // the model is told.
        const PA1Order held = rewritten.orderAt(1);
        proc_ParseA1Row(*held, changed);
        // The derived fields come from the parsed ones, so they are refreshed after the parse and
        // before the model reads the record.
        refreshDerived(*held);
        // By now the record already carries the new status, yet the count of the old status must
        // still drop; the counter checks below cover that.
        rewritten.rewriteOrder(1);
        set.setOrder(1, record(changed));
        // The rewrite keeps the same record object in the row, whereas setOrder on the other model
        // puts in a new one.
        QCOMPARE(rewritten.orderAt(1), held);
        QCOMPARE(rewriteTold.count(), 1);
        QCOMPARE(rewriteTold.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(setTold.count(), 1);
        // Rows 0 and 2 are compared too, so a write that reaches a neighbouring row shows up.
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(rewritten.rowOf(QString::number(r)), r);
            QCOMPARE(rewritten.writtenStamp(r), set.writtenStamp(r));
            for (int c = 0; c < set.columnCount(); ++c)
                QCOMPARE(rewritten.data(rewritten.index(r, c)), set.data(set.index(r, c)));
        }
        QCOMPARE(rewriteCounters.byStatus, setCounters.byStatus);
        // With the status unchanged, taking row 1 out and counting it again leaves 3; otherwise
        // rows 0 and 2 remain, which gives 2.
        QCOMPARE(rewriteCounters.count(QStringLiteral("1001")), status == QLatin1String("1001") ? 3 : 2);
        // For a new status the comparison with B1 serves as the count: 3001 in B1 expects 1, 3003
        // in B9 expects 0.
        QCOMPARE(rewriteCounters.count(status), status == QLatin1String("1001") ? 3 : branch == QLatin1String("B1"));
    }

    // Row notices held over a run of writes: each write's notice goes out once the last hold ends, in the
    // order written, and the waiting ones go out before any row is added or removed, so that each names
    // the row it was written for. The counters follow each write at once.
    void heldRowNoticesKeepTheirRows_data()
    {
        QTest::addColumn<QString>("steps"); // h hold, u release, wN write row N, dN remove row N, a append
        QTest::addColumn<QString>("told");  // notices: cN row N changed, -N row N removed, +N row N added;
                                            // "." after each step
        QTest::newRow("no hold") << "w3 w1"
                                 << "c3 . c1 .";
        // Row 3 is written twice and told twice: waiting notices are neither merged nor sorted by
        // row.
        QTest::newRow("held writes in the order written") << "h w3 w1 w3 u"
                                                          << ". . . . c3 c1 c3 .";
        // Once row 0 is gone, old row 3 is row 2, so c3 and c4 must go out before the removal. The
        // hold itself goes on: the later w1 waits for the release and uses the new numbering.
        QTest::newRow("a removal sends them first") << "h w3 w4 d0 w1 u"
                                                    << ". . . c3 c4 -0 . . c1 .";
        // Five rows stand in the grid, so the appended one is row 5. The waiting c2 goes out
        // first, and the following w0 waits again.
        QTest::newRow("an append sends them first") << "h w2 a w0 u"
                                                    << ". . c2 +5 . . c0 .";
        // The first release ends just the inner hold, so w1 still waits; the second sends both
        // notices.
        QTest::newRow("nested holds") << "h h w2 u w1 u"
                                      << ". . . . . c2 c1 .";
        // The extra release must not upset the hold count: the write after it is told at once.
        QTest::newRow("a release without a hold") << "u w2"
                                                  << ". c2 .";
    }
    // Plays the steps against a model of five rows and writes each signal into a log, which is
    // then compared with the expected text as a whole.
    void heldRowNoticesKeepTheirRows()
    {
        QFETCH(QString, steps);
        QFETCH(QString, told);
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 5; ++i)
            model.appendOrder(record(a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("1"))));
        QStringList log;
        // A notice has to cover exactly one row across its full width. A failing QCOMPARE leaves
        // only this lambda but still fails the test.
        connect(&model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &from, const QModelIndex &to) {
            QCOMPARE(to.row(), from.row());
            QCOMPARE(from.column(), 0);
            QCOMPARE(to.column(), model.columnCount() - 1);
            log << QStringLiteral("c%1").arg(from.row());
        });
        // The about-to signal is logged, not the finished one, to show that the waiting notices
        // went out before the removal began.
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&](const QModelIndex &, int first) { log << QStringLiteral("-%1").arg(first); });
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [&](const QModelIndex &, int first) { log << QStringLiteral("+%1").arg(first); });
        // Appended orders are numbered from 100, clear of the numbers 0 to 4 already in the grid.
        int next = 100;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // A step without a number, such as h, u or a, gives 0 here and does not use it.
            const int row = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
            case 'h':
                model.holdRowNotices();
                break;
            case 'u':
                model.releaseRowNotices();
                break;
            case 'w': {
                // A row written dispatched counts at once, whatever its notice waits for.
                const QString ordNo = model.orderAt(row)->ORD_NO();
                // Both values are read before the write. A row that is already 3001, such as row 3
                // on its second write, must not raise the count again.
                const bool was = model.orderAt(row)->ORD_STATUS_CD() == QLatin1String("3001");
                const int dispatched = counters.count(QStringLiteral("3001"));
                // The row keeps its own order number, so the write changes status but not
                // identity.
                model.setOrder(row, record(a1Values(ordNo, QStringLiteral("3001"), QStringLiteral("2"))));
                QCOMPARE(model.orderAt(row)->ORD_STATUS_CD(), QStringLiteral("3001"));
                QCOMPARE(counters.count(QStringLiteral("3001")), dispatched + (was ? 0 : 1));
                break;
            }
            case 'd':
                model.removeOrderAt(row);
                break;
            case 'a':
                model.appendOrder(
                    record(a1Values(QString::number(next++), QStringLiteral("1001"), QStringLiteral("1"))));
                break;
            default:
                // Stops the run on a letter the script does not know, so a mistyped step cannot
                // pass unnoticed.
                QFAIL("unknown step");
            }
            // The dot closes a step, so the log shows during which step a notice went out, not
            // just the order of notices.
            log << QStringLiteral(".");
        }
        QCOMPARE(log.join(QLatin1Char(' ')), told);
    }

    // Rows appended as one block read exactly as rows appended one by one: same rows, stamps, cells,
    // lookups and counters, with one insertion for the whole block. A number added again commits the
    // block first, so that its second row finds the first.
    void appendBlockWritesRowsAsAppendOrder_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("rows"); // number:status:branch, "-" for a null order
        QTest::addColumn<int>("inserts");      // insertions the block makes
        QTest::addColumn<int>("ahead");        // rows decided ahead: 0 none, 1 as added, 2 at another clock,
                                               // 3 each for the next row's record
        QTest::newRow("nothing") << 0 << QStringList{} << 0 << 0;
        QTest::newRow("one") << 0 << QStringList{"1:2001:B1"} << 1 << 0;
        // The branches vary because not every branch's rows need to count; both ways of adding
        // have to agree on which do.
        const QStringList several{"1:2001:B1", "2:2002:B2", "3:1001:B1", "4:2001:B1", "5:2002:B9"};
        QTest::newRow("several, statuses and branches") << 0 << several << 1 << 0;
        // Three rows exist, so the block's two rows must go in as one insertion of rows 3 to 4.
        QTest::newRow("after rows on the grid") << 3 << QStringList{"7:2001:B1", "8:2002:B1"} << 1 << 0;
        // A null order passes through both ways of adding, between two real ones, and must leave
        // the same rows behind in each.
        QTest::newRow("a null order") << 1 << QStringList{"7:2001:B1", "-", "8:2001:B1"} << 1 << 0;
        // 7 and 8 wait in the block when 7 comes again. The block is committed as rows 2 and 3,
        // the second 7 rewrites row 2, and 9 goes in with a second insertion.
        QTest::newRow("a number met again")
            << 2 << QStringList{"7:2001:B1", "8:2001:B1", "7:2002:B1", "9:2001:B1"} << 2 << 0;
        QTest::newRow("decided ahead") << 1 << several << 1 << 1;
        QTest::newRow("decided ahead, a null order") << 1 << QStringList{"7:2001:B1", "-", "8:2001:B1"} << 1 << 1;
        QTest::newRow("decided ahead at another clock") << 1 << several << 1 << 2;
        QTest::newRow("decided ahead for other records") << 1 << several << 1 << 3;
    }
    // Model a takes the orders one by one and sets the standard; model b takes the same orders
    // through a block, optionally with rows decided ahead, and must end up equal.
    void appendBlockWritesRowsAsAppendOrder()
    {
        QFETCH(int, existing);
        QFETCH(QStringList, rows);
        QFETCH(int, inserts);
        QFETCH(int, ahead);
        storeIndex(QStringLiteral("S1")); // the rows' store, counted by the rows of checked branches
        // Both models read this fixed time, so stamps and time cells cannot differ merely because
        // the test took a while to run.
        const auto now = [] { return QDateTime(QDate(2026, 1, 2), QTime(9, 30)).toMSecsSinceEpoch(); };
        BoardCounters oneByOne, inBlock;
        DeliveryOrderModel a(DeliveryOrderModel::Grid::Live, &oneByOne);
        DeliveryOrderModel b(DeliveryOrderModel::Grid::Live, &inBlock);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&b);
        QAbstractItemModelTester tester(&b, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<PA1Order> onGrid;
        // The rows already on the grid are numbered from 100, so no number in the data table meets
        // them.
        for (int i = 0; i < existing; ++i)
            onGrid << record(a1Values(QString::number(100 + i), QStringLiteral("3001"), QStringLiteral("1")));
        for (DeliveryOrderModel *m : {&a, &b}) {
            m->setClock(now);
            for (const PA1Order &o : std::as_const(onGrid))
                m->appendOrder(o);
        }
        // An entry such as 7:2002:B1 becomes order 7 with status 2002 in branch B1; a dash becomes
        // a null order.
        const auto parse = [](const QString &entry) -> PA1Order {
            if (entry == QLatin1String("-"))
                return nullptr;
            const QStringList p = entry.split(QLatin1Char(':'));
            return record(
                a1Values(p.at(0), p.at(1), QStringLiteral("2026010209%1").arg(p.at(0)), {{BR_CODE, p.at(2)}}));
        };
        // The records are made once and handed to both models, so the comparison of orderAt below
        // checks for the same object, not just equal contents.
        QList<PA1Order> added;
        for (const QString &entry : std::as_const(rows))
            added << parse(entry);
        // Taken after the existing rows went in, so the differences below count the added orders
        // alone.
        const int storeBefore = ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3;

        // One by one, as a later row would look its number up.
        for (const PA1Order &o : std::as_const(added)) {
            // A number already on the grid rewrites its row instead of adding another. The block
            // loop below has to reach the same outcome.
            const int r = o ? a.rowOf(o->ORD_NO()) : -1;
            if (r >= 0)
                a.setOrder(r, o);
            else
                a.appendOrder(o);
        }
        // Both models count into the same global store, so model a's share is measured here,
        // before model b adds anything.
        const int storeOneByOne = ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3 - storeBefore;

        // Rows decided ahead (an hour and a half later for the other clock) are taken only while they hold.
        QList<DeliveryOrderModel::DecidedRow> decided;
        // 90 minutes are 5,400,000 ms, so these rows are decided at 11:00 and added at 9:30.
        // Decisions made for the other time must not show in the result.
        if (ahead == 2)
            b.setClock([&now] { return now() + 90 * 60 * 1000; });
        for (int i = 0; ahead && i < added.size(); ++i)
            decided << b.decideAhead(added.at(ahead == 3 ? (i + 1) % added.size() : i));
        // The fixed clock is back before any row is added, whichever clock the decisions were made
        // with.
        b.setClock(now);

        QSignalSpy inserted(&b, &QAbstractItemModel::rowsInserted);
        QSignalSpy proxyInserted(&proxy, &QAbstractItemModel::rowsInserted);
        {
            // Rows still waiting are committed when the block goes out of scope, so the inner
            // braces end it before the insertions are counted.
            DeliveryOrderModel::Append block(&b);
            for (int i = 0; i < added.size(); ++i) {
                const PA1Order &o = added.at(i);
                // Waiting rows cannot be found by rowOf yet. Without this commit a repeated number
                // would look new and be added as a second row.
                if (o && block.holds(o->ORD_NO()))
                    block.commit();
                const int r = o ? b.rowOf(o->ORD_NO()) : -1;
                if (r >= 0)
                    b.setOrder(r, o);
                else
                    block.add(o, ahead ? &decided.at(i) : nullptr);
                // A newly added number still looks up as -1, which is below existing; a number
                // that was found and rewritten is let through by r.
                QVERIFY(!o || b.rowOf(o->ORD_NO()) < existing || r >= 0); // not seen before the commit
            }
            // Model a is complete by now, so committed and waiting rows together must already
            // equal its row count.
            if (!rows.isEmpty())
                QCOMPARE(b.rowCount() + block.pending(), a.rowCount());
        }
        QCOMPARE(inserted.count(), inserts);
        QCOMPARE(proxyInserted.count(), inserts);
        if (inserts == 1) {
            // The arguments of rowsInserted are parent, first row and last row, so a single
            // insertion must run from the first free row to the final one.
            QCOMPARE(inserted.at(0).at(1).toInt(), existing);
            QCOMPARE(inserted.at(0).at(2).toInt(), a.rowCount() - 1);
        }
        QCOMPARE(b.rowCount(), a.rowCount());
        QCOMPARE(proxy.rowCount(), a.rowCount());
        // The store now holds the additions of both models, so its growth must be twice what model
        // a alone added.
        QCOMPARE(ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3 - storeBefore, 2 * storeOneByOne);
        for (int r = 0; r < a.rowCount(); ++r) {
            QCOMPARE(b.orderAt(r), a.orderAt(r));
            QCOMPARE(b.writtenStamp(r), a.writtenStamp(r));
            // A row may hold no record, and then there is no number to look up.
            if (a.orderAt(r))
                QCOMPARE(b.rowOf(a.orderAt(r)->ORD_NO()), a.rowOf(a.orderAt(r)->ORD_NO()));
            for (ColId id : {ColId::STATUS_CD, ColId::ADD_TIME, ColId::ADD_TIME_ALL, ColId::READY_TIME})
                QCOMPARE(b.cellValue(r, id), a.cellValue(r, id));
        }
        for (const char *s : {"1001", "2001", "2002", "3001"})
            QCOMPARE(inBlock.count(QLatin1String(s)), oneByOne.count(QLatin1String(s)));
    }

    // A reload counts each row's status once, by its text, however the texts were made (shared or each
    // its own copy), and takes back exactly what the rows before it counted.
    void reloadCountsStatusesByText_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("one status") << QStringList{"1001", "1001", "1001"} << QStringList{"3001"};
        // 30010 begins with 3001 but is a code of its own, so only a comparison of the whole text
        // keeps the two apart. The first list expects 1001, 2001 and 30010 twice each.
        QTest::newRow("mixed, with copies and an odd code")
            << QStringList{"1001", "2001", "copy:1001", "30010", "copy:30010", "-", "2001"}
            << QStringList{"copy:2001", "1001", "-"};
        // An empty reload must bring the two counted 4001 rows back to zero.
        QTest::newRow("to nothing") << QStringList{"4001", "copy:4001"} << QStringList{};
    }
    // Loads one list over another and checks the absolute totals after each load, so any count
    // left over from the first list fails the second check.
    void reloadCountsStatusesByText()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        storeIndex(QStringLiteral("S1"));
        BoardCounters counters;
        DeliveryOrderModel m(DeliveryOrderModel::Grid::Live, &counters);
        const auto orders = [](const QStringList &entries) {
            QList<PA1Order> out;
            for (const QString &entry : entries) {
                if (entry == QLatin1String("-")) {
                    out << nullptr;
                    continue;
                }
                // The order number is the position in the list. Null entries take a position too,
                // so the numbers stay distinct.
                PA1Order o = record(a1Values(QString::number(out.size()), QStringLiteral("0000"), QStringLiteral("1")));
                // The shared text of a code, or a copy of its own.
                const QString status =
                    entry.startsWith(QLatin1String("copy:")) ? entry.mid(5) : kv::sharedShortText(entry.toLatin1());
                // The status goes in after the record is made with 0000, so the model meets
                // exactly the text object chosen above, shared or copied.
                o->set(A1::ORD_STATUS_CD, status);
                out << o;
            }
            return out;
        };
        // Works out the expected counts from the entries alone, with the copy prefix removed, and
        // compares them with the board's counters and then with the store.
        const auto check = [&](const QStringList &entries) {
            QHash<QString, int> want;
            for (const QString &entry : entries) {
                if (entry != QLatin1String("-"))
                    ++want[entry.startsWith(QLatin1String("copy:")) ? entry.mid(5) : entry];
            }
            // Statuses missing from the list are checked as well: value gives 0 for them, which
            // shows that the previous load was taken back.
            for (const char *s : {"1001", "2001", "3001", "4001", "30010"})
                QCOMPARE(counters.count(s), want.value(s));
            int stored = 0;
            for (const TST_LIST &st : std::as_const(ST_LIST))
                stored += st.IST1 + st.IST2 + st.IST3 + st.IST4 + st.IST5;
            int storeWant = 0;
            // The odd code 30010 counts on the board but in none of the store's five fields. The
            // first mixed list therefore expects 4 stored rows out of 6 with a status.
            for (auto it = want.cbegin(); it != want.cend(); ++it)
                storeWant += it.key() == QLatin1String("30010") ? 0 : it.value();
            QCOMPARE(stored, storeWant);
        };
        m.resetOrders(orders(first));
        check(first);
        m.resetOrders(orders(second));
        check(second);
    }

    void riderTransitions_data()
    {
        // Rider lists as a transition table: the previous and new rider, the status, and where the
        // order ends up.
        QTest::addColumn<QString>("oldRider");
        QTest::addColumn<QString>("newRider");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("carriedBy");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("assigned") << ""
                                  << "W1"
                                  << "3001" << QStringList{"W1"} << QStringList{"W1"};
        // The order stays with W1, so nothing is marked although the status moved on.
        QTest::newRow("same rider, started") << "W1"
                                             << "W1"
                                             << "3003" << QStringList{"W1"} << QStringList{};
        // Both riders' lists change. The marks are compared in order, with the rider who loses the
        // order first.
        QTest::newRow("moved") << "W1"
                               << "W2"
                               << "3001" << QStringList{"W2"} << QStringList{"W1", "W2"};
        QTest::newRow("rider removed") << "W1"
                                       << ""
                                       << "2001" << QStringList{} << QStringList{"W1"};
        // WX is not among the known riders, so there is no list to take the order from and just W2
        // is marked.
        QTest::newRow("from unknown rider") << "WX"
                                            << "W2"
                                            << "3001" << QStringList{"W2"} << QStringList{"W2"};
        QTest::newRow("to unknown rider") << "W1"
                                          << "WX"
                                          << "3001" << QStringList{} << QStringList{"W1"};
        // The rider is unchanged, but a completed order leaves the rider's list, and that marks
        // W1.
        QTest::newRow("same rider, completed") << "W1"
                                               << "W1"
                                               << "4001" << QStringList{} << QStringList{"W1"};
        QTest::newRow("same rider, cancelled") << "W1"
                                               << "W1"
                                               << "4002" << QStringList{} << QStringList{"W1"};
    }
    // Sets up the previous state, applies one change through proc_WkAddA1Order, then reads which
    // riders carry the order and which were marked.
    void riderTransitions()
    {
        QFETCH(QString, oldRider);
        // Riders and their codes are appended to the two arrays side by side, so a position means
        // the same rider in both.
        for (const QString &code : {QStringLiteral("W1"), QStringLiteral("W2")}) {
            TMyWorker w;
            w.WkCode = code;
            MY_WORKER.MyWorkerArray.append(w);
            MY_WORKER.MyWorkerWkArray.append(code);
        }
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, QStringLiteral("1"));
        if (oldRider == QLatin1String("W1")) { // the order is carried by W1 already
            o->set(A1::ORD_STATUS_CD, QStringLiteral("3001"));
            o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
            proc_WkAddA1Order(o);
        }
        // Placing the order with W1 above may already have marked W1; clearing keeps the marks of
        // the tested change alone.
        gsl_WkOrdChanged.clear();
        // The previous rider is given through OLD_ORDER and the new one through the order itself;
        // the call below works from that pair.
        o->OLD_ORDER.set(A1Old::CTH_WK_CODE, oldRider);
        QFETCH(QString, newRider);
        o->set(A1::CTH_WK_CODE, newRider);
        QFETCH(QString, status);
        o->set(A1::ORD_STATUS_CD, status);
        proc_WkAddA1Order(o);
        QStringList carrying;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
            // Each rider holds the orders and their numbers in two lists, and a change has to keep
            // both the same length.
            QCOMPARE(w.WKOrders->count(), int(w.WkOrderNo.size()));
            if (w.WkOrderNo.contains(QStringLiteral("1")))
                carrying << w.WkCode;
        }
        QFETCH(QStringList, carriedBy);
        // The riders are walked in array order, so W1 would stand before W2 in the result.
        QCOMPARE(carrying, carriedBy);
        QFETCH(QStringList, marked);
        QCOMPARE(gsl_WkOrdChanged, marked);
    }

    // The ready list follows an order's status, whether the list is searched by the number's text or by
    // its UTF-8 bytes and their key (a batch's row), for a number that fits a key and one that does not.
    void readyList_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("2001") << "2001" << true << "1" << false;
        QTest::newRow("1002") << "1002" << true << "1" << false;
        QTest::newRow("2002") << "2002" << false << "1" << false;
        QTest::newRow("3001") << "3001" << false << "1" << false;
        QTest::newRow("by key, 2001") << "2001" << true << "2026010200000001" << true;
        QTest::newRow("by key, 3001") << "3001" << false << "2026010200000001" << true;
        // The number has 32 digits, so the search must tell orders apart by the bytes passed along
        // with the key.
        QTest::newRow("by key, a long number") << "3001" << false << "20260102000000010000000000000001" << true;
        // Three characters but seven UTF-8 bytes, so text length and byte length differ here.
        QTest::newRow("by key, not ASCII, 1002") << "1002" << true << "주문1" << true;
        QTest::newRow("by key, not ASCII, 2002") << "2002" << false << "주문1" << true;
    }
    // Places an order as 2001, gives the same record another status, places it again and checks
    // whether it is still listed.
    void readyList()
    {
        QFETCH(QString, ordNo);
        QFETCH(bool, byKey);
        // Another order listed before it, so that leaving the list moves an entry.
        auto other = std::make_shared<TA1ORDER>();
        other->set(A1::ORD_NO, QStringLiteral("9"));
        other->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        proc_SetA1ReadyOrder(other, nullptr, 0);
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, ordNo);
        o->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        // Held in a variable for the whole test, so the bytes handed over with the key stay valid
        // through each call of place.
        const QByteArray utf8 = ordNo.toUtf8();
        // Reads the order's status at the time of the call, so the same lambda lists the order
        // first and may take it off later.
        const auto place = [&] {
            if (byKey)
                proc_SetA1ReadyOrder(o, nullptr, 0, kv::KeyIndex::keyOf(utf8), utf8);
            else
                proc_SetA1ReadyOrder(o, nullptr, 0);
        };
        place();
        place(); // listed once however often it is placed
        QCOMPARE(go_A1Orders.count(), 2);
        QFETCH(QString, status);
        // The record changes in place, so the next call must find the existing entry by its number
        // and keep or remove it.
        o->set(A1::ORD_STATUS_CD, status);
        place();
        QFETCH(bool, listed);
        QCOMPARE(go_A1Orders.contains(ordNo), listed);
        // The other order, number 9, must stay listed in either case, which leaves 2 entries or 1.
        QCOMPARE(go_A1Orders.count(), listed ? 2 : 1);
        // The separate list of numbers has to match the ready list's keys in content and order,
        // also after an entry has left from behind another.
        QCOMPARE(gsl_A1OrdNo, go_A1Orders.keys());
    }
};

QTEST_MAIN(TestOrderModelRows)
#include "tst_ordermodelrows.moc"
