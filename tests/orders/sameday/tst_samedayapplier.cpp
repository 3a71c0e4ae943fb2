/*
 * Feeds batches of same-day order rows to an applier and checks what reaches the live grid, the
 * completed grid and the counters kept beside them. Rows are built as string lists, turned into a
 * batch, queued and applied; the grids are then read back through their models. The counters are
 * shared by both grids, so several tests end by comparing them with a fresh recount. Status
 * bucketing, address text, refused rows, a failing batch and the conversion to a delivery record
 * are checked too.
 */
#include "../samedayfixtures.h"
#include "foundation/records/keptrows.h"
#include "orders/sameday/samedayapplier.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for its
// namesake. init and cleanup run around every data row too, so no row sees the grids or counters
// of another.
class TestSameDayApplier : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<SameDayOrderModel> m_live, m_comp;
    // Declared after the two models because it is given raw pointers to them: members are
    // destroyed in reverse order, so the applier goes first.
    std::unique_ptr<SameDayApplier> m_applier;

    static QString s(const char *t) { return QString::fromUtf8(t); }
    // An empty stamp makes a whole list, any other stamp a change. The rows must yield a batch,
    // since the result is dereferenced unchecked; tests with refused rows or several pages call
    // buildA3Batch themselves.
    SameDayBatch batch(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const SameDayBatchBuild b = buildA3Batch(s("CS01_32_V02"), completed, stamp, {page(rows)});
        return *b.batch;
    }
    // Calls applyNext directly, so the batch is in the grids when this returns and the test need
    // not run the event loop. A failed QVERIFY here returns from this helper alone, and the
    // calling test carries on.
    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        m_applier->enqueue(batch(stamp, rows, completed));
        QVERIFY(m_applier->applyNext());
    }
    // Slot 0 is the total over both grids; slots 1 to 12 are the status buckets. An order with an
    // unknown status is in slot 0 and in no bucket.
    int count(int i) const { return m_applier->iA3SameDayCount[size_t(i)]; }
    // The counters kept by difference equal a recount over the rows of both grids.
    void checkAgainstRecount()
    {
        // This must be a copy taken first, because recount() writes its result into the same
        // member.
        const auto kept = m_applier->iA3SameDayCount;
        m_applier->recount();
        QCOMPARE(kept, m_applier->iA3SameDayCount);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The reset comes before the session and USER_INFO are set up, so that what the next lines
        // put in place stands when the test starts.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        USER_INFO.SAMEDAY_NORMAL_TYPE = 1;
        m_live = std::make_unique<SameDayOrderModel>(SameDayOrderModel::Grid::Live);
        m_comp = std::make_unique<SameDayOrderModel>(SameDayOrderModel::Grid::Completed);
        m_applier = std::make_unique<SameDayApplier>(m_live.get(), m_comp.get());
    }
    void cleanup()
    {
        // The applier goes before the models it points to.
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        kv::resetGlobals();
    }

    void buckets_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("bucket");
        QTest::newRow("received") << s("1001") << 1;
        // 1001 and 1007 fall into buckets 1 and 6, so the first digit of a status is not enough to
        // choose its bucket.
        QTest::newRow("waiting 1007") << s("1007") << 6;
        QTest::newRow("pick-up 6203") << s("6203") << 9;
        QTest::newRow("trunk 7301") << s("7301") << 10;
        QTest::newRow("local 8101") << s("8101") << 11;
        QTest::newRow("parcel 8441") << s("8441") << 12;
        QTest::newRow("requested 2001") << s("2001") << 2;
        QTest::newRow("2002 is no same-day bucket") << s("2002") << -1;
        QTest::newRow("departed 3003") << s("3003") << 4;
        QTest::newRow("cancelled 4002") << s("4002") << 7;
        QTest::newRow("returned 4003") << s("4003") << 8;
        QTest::newRow("unknown 5001") << s("5001") << -1;
        // Text that is no number gives -1 and not 0, because slot 0 holds the total.
        QTest::newRow("not a number") << s("abc") << -1;
    }
    void buckets()
    {
        QFETCH(QString, status);
        QFETCH(int, bucket);
        QCOMPARE(sameDayBucket(status), bucket);
    }

    // A parcel's destination text: road address with its detail, else the lot address, the extra text
    // appended unless the address already holds it (blanks ignored), a leading region word dropped.
    void destinationText_data()
    {
        QTest::addColumn<QStringList>("pieces"); // EA_ADDR_4, 5, 6, 7, 10
        QTest::addColumn<QString>("text");
        // The road address wins over the lot address in the first two pieces; its outer blanks are
        // trimmed and the detail follows in square brackets.
        QTest::newRow("road with detail")
            << QStringList{s("강남구"), s("역삼동 1"), s("101호"), s(" 테헤란로 1 "), QString()}
            << s("테헤란로 1[101호]");
        // The expected text ends in a blank: the lot form puts one after each of its two parts.
        QTest::newRow("lot only") << QStringList{s("강남구"), s("역삼동 1"), QString(), QString(), QString()}
                                  << s("강남구 역삼동 1 ");
        QTest::newRow("extra appended") << QStringList{QString(), QString(), QString(), s("테헤란로 1"), s("(역삼동)")}
                                        << s("테헤란로 1(역삼동)");
        // The extra text lacks the blank that the address has, yet counts as already held, so
        // nothing is appended.
        QTest::newRow("extra already held")
            << QStringList{QString(), QString(), QString(), s("테헤란로 1"), s("테헤란로1")} << s("테헤란로 1");
        QTest::newRow("region dropped") << QStringList{QString(), QString(), QString(), s("서울 강남구 테헤란로"),
                                                       QString()}
                                        << s("강남구 테헤란로");
    }
    void destinationText()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QString, text);
        // The list of region words to drop. In the last data row the leading word is in this list
        // and goes, while the rest of the address stays.
        gsl_AreaName = QStringList{s("서울")};
        TA3ORDER o;
        o.EA_ADDR_4 = pieces.at(0);
        o.EA_ADDR_5 = pieces.at(1);
        o.EA_ADDR_6 = pieces.at(2);
        o.EA_ADDR_7 = pieces.at(3);
        o.EA_ADDR_10 = pieces.at(4);
        QCOMPARE(o.GetAddr(), text);
    }

    // Status 6101 puts the order in bucket 9 and 7101 in bucket 10. The second row is stamped a
    // minute later, 09:01 against 09:00, because a change no newer than the row held is skipped.
    void bucketMoveKeepsTotal()
    {
        apply(QString(), {a3Values(s("3001"), s("6101"), s("20260105090000000"))});
        QCOMPARE(count(9), 1);
        QCOMPARE(count(0), 1);
        apply(s("S1"), {a3Values(s("3001"), s("7101"), s("20260105090100000"))});
        QCOMPARE(count(9), 0);
        QCOMPARE(count(10), 1);
        QCOMPARE(count(0), 1);
        // The group column shows the bucket number as text, so it has to follow the counters when
        // the status changes.
        QCOMPARE(m_live->cellValue(0, s("grdA3Col_StaGroup")).toString(), s("10"));
        checkAgainstRecount();
    }

    // The first argument of a3Values is the order number and the second the status, so "3001" and
    // "3003" in one call are unrelated. Status 4001 moves the order to the completed grid and from
    // bucket 4 to bucket 5; the total stays 2 because it spans both grids.
    void finishedOrderLeavesLiveGrid()
    {
        apply(QString(), {a3Values(s("3001"), s("3003"), s("20260105090000000")),
                          a3Values(s("3002"), s("1001"), s("20260105090000000"))});
        apply(s("S1"), {a3Values(s("3001"), s("4001"), s("20260105090500000"))});
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(m_live->orderAt(0)->ORD_NO, s("3002"));
        QCOMPARE(m_comp->rowCount(), 1);
        QCOMPARE(m_comp->orderAt(0)->ORD_NO, s("3001"));
        QCOMPARE(count(4), 0);
        QCOMPARE(count(5), 1);
        QCOMPARE(count(0), 2);
        // The same finished row again changes nothing.
        apply(s("S2"), {a3Values(s("3001"), s("4001"), s("20260105090500000"))});
        QCOMPARE(m_comp->rowCount(), 1);
        QCOMPARE(count(5), 1);
        checkAgainstRecount();
    }

    void completedReloadFixesTotal()
    {
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        const QList<QStringList> done = {a3Values(s("3101"), s("4001"), s("20260105080000000")),
                                         a3Values(s("3102"), s("4002"), s("20260105080000000")),
                                         a3Values(s("3103"), s("5001"), s("20260105080000000"))};
        // One live order and three completed ones make 4. Statuses 4001 and 4002 go to buckets 5
        // and 7, while 5001 has no bucket and adds to the total alone.
        apply(QString(), done, true);
        QCOMPARE(count(0), 4);
        // Reloading the completed list twice counts each completed order once.
        apply(QString(), done, true);
        apply(QString(), done, true);
        QCOMPARE(count(0), 4);
        QCOMPARE(count(5), 1);
        QCOMPARE(count(7), 1);
        QCOMPARE(m_comp->rowCount(), 3);
        // A full live rebuild keeps the completed grid's counts.
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        QCOMPARE(count(0), 4);
        checkAgainstRecount();
    }

    // A reload of the tab writes its rows one by one (only the first fill of the empty grid is one reset),
    // so a view keeps the parcel the user selected wherever its row went, and loses it only when the
    // parcel left the list; the counters stay those of a recount.
    void reloadKeepsTheSelectedParcel_data()
    {
        QTest::addColumn<QString>("stamp"); // empty: a whole list
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("selected");
        // Five minutes after the time of the first load, so these rows are newer than the ones
        // held.
        const QString t = s("20260105090500000");
        QTest::newRow("a whole list with a new parcel")
            << QString()
            << QList<QStringList>{a3Values(s("P0"), s("1001"), t), a3Values(s("P1"), s("1001"), t),
                                  a3Values(s("P2"), s("2001"), t), a3Values(s("P3"), s("1001"), t)}
            << s("P2");
        QTest::newRow("a whole list without the parcel above")
            << QString() << QList<QStringList>{a3Values(s("P2"), s("2001"), t), a3Values(s("P3"), s("1001"), t)}
            << s("P2");
        QTest::newRow("a whole list without the selected parcel")
            << QString() << QList<QStringList>{a3Values(s("P1"), s("1001"), t), a3Values(s("P3"), s("1001"), t)}
            << QString();
        // P1 leaves the live grid, so P2 moves up from row 1 to row 0 and the selection has to
        // move with it.
        QTest::newRow("a change: the parcel above is completed")
            << s("S1") << QList<QStringList>{a3Values(s("P1"), s("4001"), t)} << s("P2");
        QTest::newRow("a change of the selected parcel")
            << s("S1") << QList<QStringList>{a3Values(s("P2"), s("3001"), t)} << s("P2");
    }
    void reloadKeepsTheSelectedParcel()
    {
        QFETCH(QString, stamp);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, selected);
        const QString t = s("20260105090000000");
        apply(QString(),
              {a3Values(s("P1"), s("1001"), t), a3Values(s("P2"), s("1001"), t), a3Values(s("P3"), s("1001"), t)});
        // Identifies a row by the order number in this column, not by its position. It is attached
        // before the reload so that it sees the rows come and go.
        kv::SelectionKeeper keeper(m_live.get(), s("grdA3Col_ORD_NO"));
        keeper.selectionModel()->setCurrentIndex(m_live->index(1, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Created after the first load, because filling the empty grid is itself a reset and would
        // be counted.
        QSignalSpy resets(m_live.get(), &QAbstractItemModel::modelReset);
        apply(stamp, rows);
        QCOMPARE(resets.size(), 0);
        const QModelIndex current = keeper.selectionModel()->currentIndex();
        QCOMPARE(current.isValid() ? keeper.keyOf(current.row()) : QString(), selected);
        // A selection model keeps the current index apart from the selected rows, so both are
        // checked: either could be lost or left on a wrong row alone.
        const QModelIndexList chosen = keeper.selectionModel()->selectedRows();
        QCOMPARE(chosen.size(), selected.isEmpty() ? 0 : 1);
        if (!selected.isEmpty())
            QCOMPARE(keeper.keyOf(chosen.at(0).row()), selected);
        checkAgainstRecount();
    }

    void unknownStatusCountsOnlyInTotal()
    {
        apply(QString(), {a3Values(s("3001"), s("5001"), s("20260105090000000"))});
        QCOMPARE(count(0), 1);
        // The sum starts at slot 1, since slot 0 already counts this order.
        int buckets = 0;
        for (int i = 1; i <= 12; ++i)
            buckets += count(i);
        QCOMPARE(buckets, 0);
        QCOMPARE(m_live->cellValue(0, s("grdA3Col_StaGroup")).toString(), s("-1"));
    }

    void fullLoadSkipsRepeatedOrder()
    {
        // The same order number twice in one list gives one row and is counted once.
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000")),
                          a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(count(0), 1);
        QCOMPARE(count(1), 1);
    }

    void staleRowIsSkipped()
    {
        apply(QString(), {a3Values(s("3001"), s("2001"), s("20260105090500000"))});
        // The time equals that of the row held, which is not newer, so status 3001 is not taken
        // over and bucket 2 keeps its order.
        apply(s("S1"), {a3Values(s("3001"), s("3001"), s("20260105090500000"))});
        QCOMPARE(m_live->orderAt(0)->ORD_STATUS_CD, s("2001"));
        QCOMPARE(count(2), 1);
        QCOMPARE(count(3), 0);
    }

    void otherBranchOrderIsShownButNotCounted()
    {
        // A branch user counts a same-day order of another branch only for a managed delivery type.
        QStringList v = a3Values(s("3001"), s("1001"), s("20260105090000000"), s("B9"));
        v[67] = s("2");  // shared-order group
        v[29] = s("X9"); // a delivery type the user does not manage
        // Has to be set before the batch is applied, as the counting happens then. X9 does not
        // match D1, so the row is shown while the total stays 0: row count and total may differ.
        USER_INFO.ST_DVRY_TYPE_CD = s("D1");
        apply(QString(), {v});
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(count(0), 0);
    }

    void unreadableRowsAreLeftOutAlone()
    {
        QStringList bad = a3Values(s("3002"), s("1001"), s("20260105090000000"));
        bad[13] = s("3,500"); // an amount that is no number
        // Cut to its first 50 values, too few for a row. Together with the bad amount that makes
        // two dropped rows, and the readable one still forms a batch.
        const QStringList shortRow = a3Values(s("3003"), s("1001"), s("20260105090000000")).mid(0, 50);
        const SameDayBatchBuild b =
            buildA3Batch(s("CS01_32_V02"), false, QString(),
                         {page({a3Values(s("3001"), s("1001"), s("20260105090000000")), bad, shortRow})});
        QVERIFY(b.batch);
        QCOMPARE(b.droppedRows, 2);
        QCOMPARE(b.batch->rows.size(), 1);
    }

    // A whole list one of whose pages was refused does not know the parcels of that page: the rows it
    // lists are written, the rows it does not list stay, and the counters stay those of a recount.
    void wholeListCutShortKeepsTheRowsItDoesNotList_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("live list") << false;
        QTest::newRow("completed list") << true;
    }
    void wholeListCutShortKeepsTheRowsItDoesNotList()
    {
        QFETCH(bool, completed);
        const QString t = s("20260105090000000"), later = s("20260105090500000");
        // The status has to suit the grid under test: 4001 is a finished order, 1001 a live one.
        const QString done = completed ? s("4001") : s("1001");
        apply(QString(), {a3Values(s("P1"), done, t), a3Values(s("P2"), done, t), a3Values(s("P3"), done, t)},
              completed);
        SameDayOrderModel *grid = completed ? m_comp.get() : m_live.get();
        const QString changed = completed ? s("4002") : s("2001");
        // The second page is the refused one. The empty stamp asks for a whole list, but that page
        // clears the batch's whole flag, which is what keeps P1 and P3 in the grid.
        const SameDayBatchBuild b = buildA3Batch(
            s("CS01_32_V02"), completed, QString(),
            {page({a3Values(s("P2"), changed, later), a3Values(s("P4"), done, later)}), page({}, s("-1"))});
        QVERIFY(b.batch);
        QVERIFY(!b.batch->whole);
        m_applier->enqueue(*b.batch);
        QVERIFY(m_applier->applyNext());
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << grid->orderAt(r)->ORD_NO;
        // Sorted because the test is about which parcels are present, not about their row order.
        shown.sort();
        QCOMPARE(shown, (QStringList{s("P1"), s("P2"), s("P3"), s("P4")}));
        QCOMPARE(grid->orderAt(grid->rowOf(s("P2")))->ORD_STATUS_CD, changed);
        checkAgainstRecount();
        // The whole list of every page lists every parcel: a row it does not list goes.
        apply(QString(), {a3Values(s("P1"), done, later), a3Values(s("P2"), changed, later)}, completed);
        QCOMPARE(grid->rowCount(), 2);
        checkAgainstRecount();
    }

    void failingBatchDoesNotStopLaterOnes()
    {
        int applied = 0;
        QStringList failed;
        // The lambdas hold references to locals of this test, so every batch must be through
        // before it returns; the wait for pending() to reach 0 sees to that.
        connect(m_applier.get(), &SameDayApplier::batchFailed, this, [&](const QString &e) { failed << e; });
        connect(m_applier.get(), &SameDayApplier::batchApplied, this, [&] { ++applied; });
        int pauses = 0, resumes = 0;
        m_applier->pausePoll = [&] { ++pauses; };
        m_applier->resumePoll = [&] { ++resumes; };
        // The exception stands for a failure while applying; its text is what batchFailed reports.
        m_applier->onApply = [](const SameDayBatch &b) {
            if (b.stamp == QLatin1String("BOOM"))
                throw std::runtime_error("boom");
        };
        m_applier->enqueue(batch(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))}));
        m_applier->enqueue(batch(s("BOOM"), {a3Values(s("3002"), s("1001"), s("20260105090000000"))}));
        m_applier->enqueue(batch(s("S2"), {a3Values(s("3003"), s("1001"), s("20260105090000000"))}));
        // Nothing here calls applyNext: the wait runs the event loop, and the queue empties from
        // there.
        QTRY_COMPARE(m_applier->pending(), 0);
        QCOMPARE(failed, QStringList{s("boom")});
        QCOMPARE(applied, 2);
        QCOMPARE(pauses, 3);
        // As many resumes as pauses, so polling is resumed after the failing batch as well.
        QCOMPARE(resumes, 3);
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_live->orderAt(1)->ORD_NO, s("3003")); // applied in the order queued
    }

    void rowsShowTheRecordAsSent()
    {
        QStringList v = a3Values(s("3001"), s("4001"), s("20260105090000000"));
        // The local leg is filled in on purpose, so that the blank cells below come from the order
        // being finished and not from missing input.
        v[A3_LOC_HUB] = s("LH1");
        v[A3_LOC_WK_TEL] = s("01012345678");
        v[9] = s("01099998888");
        apply(QString(), {v}, true);
        QCOMPARE(m_comp->cellValue(0, s("grdEndCol_DVRY_DISTANCE")).toDouble(), 1234.5);
        QCOMPARE(m_comp->cellValue(0, s("grdEndCol_ORD_CU_TEL")).toString(), s("01099998888"));
        // A finished row never shows the local leg.
        QCOMPARE(m_comp->cellValue(0, s("grdEndCol_LOC_HUB_CODE")).toString(), QString());
        QCOMPARE(m_comp->cellValue(0, s("grdEndCol_CTH_LOC_WK_TEL")).toString(), QString());
        const auto &cols = SameDayOrderModel::columns(SameDayOrderModel::Grid::Completed);
        QCOMPARE(cols.size(), 99);
        // The same column is last in the completed grid and second in the live one, so cells are
        // looked up by column name, not by a shared position.
        QCOMPARE(cols.last().name, s("grdEndCol_ExtSubCode"));
        QCOMPARE(SameDayOrderModel::columns(SameDayOrderModel::Grid::Live).at(1).name, s("grdA3Col_ExtSubCode"));
        QCOMPARE(m_comp->headerData(0, Qt::Horizontal, Qt::UserRole).toString(), s("grdEndCol_ORD_NO"));
    }

    void deliveryRecordTakesTheLegStore()
    {
        TA3ORDER o;
        proc_ParseA3Row(o, a3Values(s("3001"), s("2001"), s("20260105090000000")));
        // Set after parsing, so that the parsed row cannot overwrite them. With both L1 and S1
        // present, the delivery record takes L1 as its store.
        o.LOGI_CENTER_CODE = s("L1");
        o.SOL_HUB_CODE = s("S1");
        o.CTH_ST_CODE = s("C1");
        const PA1Order a1 = proc_A3ToA1Order(o);
        QCOMPARE(a1->ORD_ST_CODE(), s("L1"));
        QCOMPARE(a1->TAKEOUT_YN(), s("N"));
        QCOMPARE(a1->ORD_DATA_YN(), s("Y"));
        QCOMPARE(a1->CTH_ST_CODE(), QString()); // not yet dispatched
        QVERIFY(a1->OLD_ORDER.CTH_WK_CODE().isEmpty());
    }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestSameDayApplier)
#include "tst_samedayapplier.moc"
