#include "../orderfixtures.h"
#include "foundation/records/pointerhold.h"
#include "orders/delivery/deliveryapplier.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestDeliveryApplier : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<BoardCounters> m_counters;
    std::unique_ptr<DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<DeliveryApplier> m_applier;
    RecordingEffects m_effects;

    OrderBatch batch(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, stamp, {page(rows)});
        return *b.batch;
    }
    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        m_applier->enqueue(batch(stamp, rows, completed));
        QVERIFY(m_applier->applyNext());
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_counters = std::make_unique<BoardCounters>();
        m_live = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Live, m_counters.get());
        m_comp = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Completed, m_counters.get());
        m_applier = std::make_unique<DeliveryApplier>(m_live.get(), m_comp.get());
        m_effects = RecordingEffects();
        m_applier->setEffects(&m_effects);
    }
    void cleanup()
    {
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        kv::resetGlobals();
    }

    void fullLoadPrintsNothing()
    {
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1002"), QStringLiteral("2001"), QStringLiteral("100"))});
        QCOMPARE(m_live->rowCount(), 2); // the request is placed from the staging list
        QVERIFY(m_effects.prints.isEmpty());
        QVERIFY(m_effects.sounds.isEmpty());
    }

    void newIncrementalOrderPrintsAndSounds()
    {
        apply(QString(), {});
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100"))});
        QCOMPARE(m_live->rowCount(), 1);
        // Printers 0 and 2 print automatically; printer 1 is manual.
        QCOMPARE(m_effects.prints.size(), 2);
        QVERIFY(m_effects.prints.at(0).startsWith(QStringLiteral("0:1001")));
        QVERIFY(m_effects.prints.at(1).startsWith(QStringLiteral("2:1001")));
        QCOMPARE(m_effects.sounds, QList<int>{3});
    }

    // Receipts follow the status in which the board first sees an order: a new live row prints by the
    // "접수" setting, a new request by the "요청" setting, and an order seen as received that becomes a
    // request does not print again. Delivery orders read the delivery settings, take-out orders the
    // take-out ones (the other kind's settings are all on, so a wrong read prints).
    void printsByTheFirstSeenStatus_data()
    {
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("at1001");
        QTest::addColumn<QString>("at2001");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("dataYn");
        QTest::addColumn<int>("prints");
        const QStringList received{QStringLiteral("1001")};
        const QStringList requested{QStringLiteral("2001")};
        const QStringList receivedThenRequested{QStringLiteral("1001"), QStringLiteral("2001")};
        QTest::newRow("received, 접수 on") << "N"
                                           << "1"
                                           << "0" << received << "" << 1;
        QTest::newRow("received, 접수 off") << "N"
                                            << "0"
                                            << "1" << received << "" << 0;
        QTest::newRow("first seen requested, 접수 on only") << "N"
                                                            << "1"
                                                            << "0" << requested << "" << 0;
        QTest::newRow("first seen requested, 요청 on") << "N"
                                                       << "0"
                                                       << "1" << requested << "" << 1;
        QTest::newRow("received then requested, both on") << "N"
                                                          << "1"
                                                          << "1" << receivedThenRequested << "" << 1;
        QTest::newRow("received then requested, 요청 on only") << "N"
                                                               << "0"
                                                               << "1" << receivedThenRequested << "" << 0;
        QTest::newRow("take-out received, take-out 접수 off") << "Y"
                                                              << "0"
                                                              << "0" << received << "" << 0;
        QTest::newRow("take-out received, take-out 접수 on") << "Y"
                                                             << "1"
                                                             << "0" << received << "" << 1;
        QTest::newRow("take-out requested, take-out 요청 on") << "Y"
                                                              << "0"
                                                              << "1" << requested << "" << 1;
        QTest::newRow("received with the data flag") << "N"
                                                     << "1"
                                                     << "1" << received << "Y" << 0;
    }
    void printsByTheFirstSeenStatus()
    {
        QFETCH(QString, takeout);
        QFETCH(QString, at1001);
        QFETCH(QString, at2001);
        QFETCH(QStringList, statuses);
        QFETCH(QString, dataYn);
        QFETCH(int, prints);
        PRINT_SET[2].Use_yn = false;
        TPRINT_SET &p = PRINT_SET[0];
        const bool dvry = takeout == QLatin1String("N");
        const QString on = QStringLiteral("1");
        p.PRT_ST_1001 = dvry ? at1001 : on;
        p.PRT_ST_2001 = dvry ? at2001 : on;
        p.TPRT_ST_1001 = dvry ? on : at1001;
        p.TPRT_ST_2001 = dvry ? on : at2001;
        apply(QString(), {});
        int stamp = 100;
        for (const QString &status : std::as_const(statuses))
            apply(QStringLiteral("S"), {a1Values(QStringLiteral("O7"), status, QString::number(stamp++),
                                                 {{TAKEOUT, takeout}, {DATA_YN, dataYn}})});
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(m_effects.prints.size(), prints);
        for (const QString &entry : std::as_const(m_effects.prints))
            QVERIFY2(entry.startsWith(QStringLiteral("0:O7\x02")), qPrintable(entry));
    }

    void cashShortUserPrintsNothing()
    {
        USER_INFO.DATA_STATUS = QStringLiteral("9");
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100"))});
        QVERIFY(m_effects.prints.isEmpty());
        QCOMPARE(m_effects.sounds, QList<int>{3});
    }

    void equalStampIsSkipped()
    {
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100"),
                                   {{WK_NAME, QStringLiteral("갑")}})});
        QSignalSpy changed(m_live.get(), &QAbstractItemModel::dataChanged);
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1001"), QStringLiteral("3001"), QStringLiteral("100"),
                                             {{WK_NAME, QStringLiteral("을")}})});
        QCOMPARE(m_live->orderAt(0)->ORD_STATUS_CD(), QStringLiteral("1001"));
        QCOMPARE(m_live->orderAt(0)->CTH_WK_NAME(), QStringLiteral("갑"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_effects.sounds.isEmpty());
    }

    void completedOrderMovesToCompletedGrid()
    {
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("3003"), QStringLiteral("100"))});
        QSignalSpy reset(m_live.get(), &QAbstractItemModel::modelReset);
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1001"), QStringLiteral("4001"), QStringLiteral("101"),
                                             {{END_DATE, QStringLiteral("2026-01-02 10:00:00")}})});
        QCOMPARE(m_live->rowCount(), 0);
        QCOMPARE(m_comp->rowCount(), 1);
        QCOMPARE(m_comp->orderAt(0)->ORD_NO(), QStringLiteral("1001"));
        QCOMPARE(m_effects.sounds, QList<int>{4});
        QCOMPARE(reset.count(), 0); // an incremental batch never resets the model
        QCOMPARE(m_counters->count(QStringLiteral("3003")), 0);
        QCOMPARE(m_counters->count(QStringLiteral("4001")), 1);
    }

    void laterRowsOfAnOrderInOneBatch()
    {
        // Three orders on the grid. In one batch: the first and second are completed, the first comes back
        // dispatched in a later row, the third is started. The first's completed record stays on the
        // completed grid and a new one takes its place on the live grid; rows that move up find their
        // numbers.
        const QMap<int, QString> ended{{END_DATE, QStringLiteral("2026-01-02 10:00:00")}};
        apply(QString(), {a1Values(QStringLiteral("1000"), QStringLiteral("3001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1001"), QStringLiteral("3001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1002"), QStringLiteral("3001"), QStringLiteral("100"))});
        const PA1Order first = m_live->orderAt(0), third = m_live->orderAt(2);
        apply(QStringLiteral("S"),
              {a1Values(QStringLiteral("1000"), QStringLiteral("4001"), QStringLiteral("101"), ended),
               a1Values(QStringLiteral("1001"), QStringLiteral("4001"), QStringLiteral("101"), ended),
               a1Values(QStringLiteral("1000"), QStringLiteral("3001"), QStringLiteral("102")),
               a1Values(QStringLiteral("1002"), QStringLiteral("3003"), QStringLiteral("101"))});
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_live->orderAt(0), third); // changed in place
        QCOMPARE(m_live->orderAt(0)->ORD_STATUS_CD(), QStringLiteral("3003"));
        QCOMPARE(m_live->orderAt(1)->ORD_NO(), QStringLiteral("1000"));
        QCOMPARE(m_live->orderAt(1)->ORD_STATUS_CD(), QStringLiteral("3001"));
        QVERIFY(m_live->orderAt(1) != first);
        QCOMPARE(m_comp->rowCount(), 2);
        QCOMPARE(m_comp->orderAt(0), first);
        QCOMPARE(first->ORD_STATUS_CD(), QStringLiteral("4001"));
        QCOMPARE(m_comp->orderAt(1)->ORD_NO(), QStringLiteral("1001"));
        for (DeliveryOrderModel *m : {m_live.get(), m_comp.get()}) {
            for (int r = 0; r < m->rowCount(); ++r)
                QCOMPARE(m->rowOf(m->orderAt(r)->ORD_NO()), r);
        }
        QCOMPARE(m_live->rowOf(QStringLiteral("1001")), -1);
        QCOMPARE(m_counters->count(QStringLiteral("4001")), 2);
        QCOMPARE(m_counters->count(QStringLiteral("3001")), 1);
        QCOMPARE(m_counters->count(QStringLiteral("3003")), 1);
    }

    void twoQueuedBatchesAreBothApplied()
    {
        apply(QString(), {});
        m_applier->enqueue(batch(QStringLiteral("S1"),
                                 {a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"))}));
        m_applier->enqueue(batch(QStringLiteral("S2"),
                                 {a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))}));
        QCOMPARE(m_applier->pending(), 2);
        // The event loop applies one batch per turn until the queue is empty.
        QTRY_COMPARE(m_applier->pending(), 0);
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_live->orderAt(0)->ORD_NO(), QStringLiteral("1"));
        QCOMPARE(m_live->orderAt(1)->ORD_NO(), QStringLiteral("2"));
    }

    void throwingBatchDoesNotStopTheNext()
    {
        int pauses = 0, resumes = 0;
        m_applier->pausePoll = [&] { ++pauses; };
        m_applier->resumePoll = [&] { ++resumes; };
        m_applier->onApply = [](const OrderBatch &b) {
            if (b.stamp == QLatin1String("BAD"))
                throw std::runtime_error("broken batch");
        };
        QSignalSpy failed(m_applier.get(), &DeliveryApplier::batchFailed);
        m_applier->enqueue(batch(QStringLiteral("BAD"),
                                 {a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"))}));
        m_applier->enqueue(batch(QStringLiteral("S2"),
                                 {a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))}));
        QTRY_COMPARE(m_applier->pending(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(m_live->orderAt(0)->ORD_NO(), QStringLiteral("2"));
        QCOMPARE(pauses, 2);
        QCOMPARE(resumes, 2); // the poll timer comes back also after the failure
    }

    // Each clock reading checks the time-zone file: a batch reads the models' clocks once, and a batch
    // that fails half-way must not leave a model stuck at that moment.
    void batchReadsTheClockOnceAndLetsItGo()
    {
        int reads = 0;
        m_live->setClock([&reads] {
            ++reads;
            return QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
        });
        QList<QStringList> rows;
        for (int i = 1; i <= 5; ++i)
            rows << a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("100"));
        apply(QString(), {});
        reads = 0;
        apply(QStringLiteral("S"), rows);
        QCOMPARE(m_live->rowCount(), 5);
        QCOMPARE(reads, 1);

        struct FailingBoards : RecordingBoards
        {
            void drawRiderOrder(const PA1Order &, int) override { throw std::runtime_error("board failed"); }
        } boards;
        boards.open = {int(DispatchBoards::Kind::OrderDriven)};
        m_applier->setBoards(&boards);
        QSignalSpy failed(m_applier.get(), &DeliveryApplier::batchFailed);
        m_applier->enqueue(batch(QStringLiteral("S2"),
                                 {a1Values(QStringLiteral("9"), QStringLiteral("3001"), QStringLiteral("200"))}));
        m_applier->applyNext();
        QCOMPARE(failed.count(), 1);
        m_applier->setBoards(nullptr);
        reads = 0;
        m_live->appendOrder(std::make_shared<TA1ORDER>());
        QCOMPARE(reads, 1); // read again: the failed batch let the clock go
    }

    // An empty batch reads no clock at all (a reading checks the time-zone file, and the board polls
    // often); a batch with rows reads the applier's clock and the live model's once each.
    void emptyBatchReadsNoClock()
    {
        int applierReads = 0, liveReads = 0, compReads = 0;
        const qint64 at = QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
        m_applier->setClock([&] { return ++applierReads, at; });
        m_live->setClock([&] { return ++liveReads, at; });
        m_comp->setClock([&] { return ++compReads, at; });
        apply(QString(), {a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))});
        applierReads = liveReads = compReads = 0;
        apply(QStringLiteral("S1"), {});
        apply(QStringLiteral("S2"), {});
        QCOMPARE(applierReads, 0);
        QCOMPARE(liveReads, 0);
        QCOMPARE(compReads, 0);
        apply(QStringLiteral("S3"), {a1Values(QStringLiteral("2"), QStringLiteral("3001"), QStringLiteral("101")),
                                     a1Values(QStringLiteral("3"), QStringLiteral("1001"), QStringLiteral("101")),
                                     a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("101"))});
        QCOMPARE(applierReads, 1);
        QCOMPARE(liveReads, 1);
        QCOMPARE(compReads, 0);
        QCOMPARE(m_live->rowCount(), 3);
    }

    // Several rows of one request in a batch: the request is placed once, from its newest row, and its
    // receipt prints once.
    void repeatedRowsOfARequestPlaceItOnce()
    {
        apply(QString(), {a1Values(QStringLiteral("5"), QStringLiteral("1001"), QStringLiteral("100"))});
        apply(QStringLiteral("S1"), {});
        apply(QStringLiteral("S2"), {a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("101")),
                                     a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("102")),
                                     a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("103"))});
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_applier->readyOrders().count(), 1);
        const int r = m_live->rowOf(QStringLiteral("7"));
        QVERIFY(r >= 0);
        QCOMPARE(m_live->orderAt(r)->MOD_DATE_STAMP(), QStringLiteral("103"));
        QCOMPARE(m_live->writtenStamp(r), QStringLiteral("103"));
        const qsizetype prints = m_effects.prints.size();
        QCOMPARE(prints, 2); // printers 0 and 2, once each
        // The same rows again change nothing.
        apply(QStringLiteral("S3"), {a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("103")),
                                     a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("103"))});
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_effects.prints.size(), prints);
    }

    void pageThatIsNotJsonQueuesNothing()
    {
        const BatchBuild b =
            buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"),
                         {page({a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"))}),
                          QStringLiteral("{not json")});
        QVERIFY(!b.batch);
        QVERIFY(!b.error.isEmpty());
        // A later good batch is applied as usual: nothing is left half-queued.
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))});
        QCOMPARE(m_live->rowCount(), 1);
    }

    void bytePagesReadAsTextPages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QStringList row = a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"),
                                         {{ADDR4, QStringLiteral("서울 \"큰\" 길 &quot;3&quot;")}});
        const QByteArray good = page({row}).toUtf8();
        QTest::newRow("a usual page") << good;
        QByteArray broken = good;
        broken.replace(QByteArray("서울"), QByteArray("\xff\xfe")); // not UTF-8: replacement characters, as ever
        QTest::newRow("bytes that are not UTF-8") << broken;
        QTest::newRow("not JSON") << QByteArray("{not json");
        QTest::newRow("object rows") << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0":"9","C_122":"x"}]})");
    }
    void bytePagesReadAsTextPages()
    {
        // The loads hand over the pages as received; the result must be what the same pages give as texts.
        QFETCH(QByteArray, bytes);
        const QString proc = QStringLiteral("CS01_01_V07");
        const BatchBuild fromBytes = buildA1BatchUtf8(proc, false, QStringLiteral("S"), {bytes});
        const BatchBuild fromText = buildA1Batch(proc, false, QStringLiteral("S"), {QString::fromUtf8(bytes)});
        QCOMPARE(bool(fromBytes.batch), bool(fromText.batch));
        QCOMPARE(fromBytes.droppedRows, fromText.droppedRows);
        if (fromBytes.batch)
            QCOMPARE(fromBytes.batch->rows, fromText.batch->rows);
    }

    void shortRowIsDroppedAlone()
    {
        QStringList shortRow = a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"));
        shortRow = shortRow.mid(0, 100);
        const BatchBuild b = buildA1Batch(
            QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"),
            {page({shortRow, a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("1"))})});
        QVERIFY(b.batch);
        QCOMPARE(b.droppedRows, 1);
        QCOMPARE(b.batch->rows.size(), 1);
    }

    void rowsOfEveryPageInOrder()
    {
        // Whole pages and a page with a short row: the kept rows stay in the order they came, page after page.
        const auto row = [](const QString &no) { return a1Values(no, QStringLiteral("1001"), QStringLiteral("1")); };
        const QStringList shortRow = row(QStringLiteral("9")).mid(0, 50);
        const BatchBuild b =
            buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"),
                         {page({row(QStringLiteral("1")), row(QStringLiteral("2"))}),
                          page({shortRow, row(QStringLiteral("3"))}), page({}), page({row(QStringLiteral("4"))})});
        QVERIFY(b.batch);
        QCOMPARE(b.droppedRows, 1);
        QStringList numbers;
        for (const kv::PackedRow &r : b.batch->rows)
            numbers << r.text(0);
        QCOMPARE(numbers,
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    }

    void largePagesReadTogether()
    {
        // A reply of megabytes has its pages read two at a time: the rows still come page after page, and
        // a page that is not JSON still fails the batch, named by its place.
        const QString memo(300, QChar(u'가'));
        const auto pageFrom = [&memo](int first) {
            QList<QStringList> rows;
            for (int k = 0; k < 600; ++k)
                rows << a1Values(QString::number(first + k), QStringLiteral("1001"), QStringLiteral("1"),
                                 {{ADDR4, memo}});
            return page(rows);
        };
        const QStringList pages{pageFrom(0), pageFrom(1000), pageFrom(2000)};
        const QString proc = QStringLiteral("CS01_01_V07");
        const BatchBuild b = buildA1Batch(proc, false, QString(), pages);
        QVERIFY(b.batch);
        QCOMPARE(b.batch->rows.size(), 1800);
        for (qsizetype r = 0; r < b.batch->rows.size(); ++r)
            QCOMPARE(b.batch->rows.at(r).text(0), QString::number(r / 600 * 1000 + r % 600));
        QCOMPARE(b.batch->rows.at(1799).text(int(ADDR4)), memo);
        QCOMPARE(b.batch->records.size(), 1800); // read by the thread that read each page
        for (qsizetype r = 0; r < b.batch->records.size(); r += 599)
            QCOMPARE(b.batch->records.at(r)->ORD_NO(), b.batch->rows.at(r).text(0));

        const BatchBuild bad =
            buildA1Batch(proc, false, QStringLiteral("S"), {pages.at(0), QStringLiteral("{not json"), pages.at(2)});
        QVERIFY(!bad.batch);
        QCOMPARE(bad.error, proc + QStringLiteral(" page 2 is not JSON"));
    }

    void wholeListRowsReadIntoRecordsWithTheirPages_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("live list") << false;
        QTest::newRow("completed list") << true;
    }
    void wholeListRowsReadIntoRecordsWithTheirPages()
    {
        // A whole list's rows are read into records as the pages are read; the grid takes those records.
        // The delivery group follows the session as it stands when the batch is applied, not when it was
        // read.
        QFETCH(bool, completed);
        const QString status = completed ? QStringLiteral("4001") : QStringLiteral("1001");
        const QList<QStringList> rows{
            a1Values(QStringLiteral("11"), status, QStringLiteral("100"), {{DVRY_TYPE, QStringLiteral("D7")}}),
            a1Values(QStringLiteral("12"), status, QStringLiteral("100"), {{DVRY_TYPE, QStringLiteral("D8")}})};
        BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, QString(), {page(rows)});
        QVERIFY(b.batch);
        QCOMPARE(b.batch->records.size(), 2);
        const TA1ORDER *const first = b.batch->records.at(0).get();
        QVERIFY(first);
        QCOMPARE(first->ORD_NO(), QStringLiteral("11"));
        QCOMPARE(first->ORD_TODAY_ALL_NO, 11);
        QCOMPARE(first->tOrdDate, kv::orders::parseStamp(QStringLiteral("2026-01-02 09:00:00")));

        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D7"); // set after the rows were read
        m_applier->enqueue(std::move(*b.batch));
        QVERIFY(m_applier->applyNext());
        DeliveryOrderModel &grid = completed ? *m_comp : *m_live;
        QCOMPARE(grid.rowCount(), 2);
        const PA1Order got = grid.orderAt(grid.rowOf(QStringLiteral("11")));
        QCOMPARE(got.get(), first);
        QCOMPARE(got->SHARE_GROUP(), QStringLiteral("0"));
        QCOMPARE(grid.orderAt(grid.rowOf(QStringLiteral("12")))->SHARE_GROUP(), QStringLiteral("1"));
    }

    void recordsHeldElsewhereAreReadAgain()
    {
        // A batch applied while a copy of it is kept does not hand out records the copy still holds: its
        // rows are read into fresh records, and the copy's stay as they were read.
        const OrderBatch kept =
            *buildA1Batch(QStringLiteral("CS01_01_V07"), false, QString(),
                          {page({a1Values(QStringLiteral("21"), QStringLiteral("1001"), QStringLiteral("100"))})})
                 .batch;
        QCOMPARE(kept.records.size(), 1);
        m_applier->enqueue(kept);
        QVERIFY(m_applier->applyNext());
        QCOMPARE(m_live->rowCount(), 1);
        const PA1Order got = m_live->orderAt(0);
        QVERIFY(got.get() != kept.records.at(0).get());
        QCOMPARE(got->ORD_NO(), QStringLiteral("21"));
        QVERIFY(kept.records.at(0)->ORD_TYPE().isEmpty()); // untouched by the apply
        // A batch of changes is read into the records held: it makes none.
        const BatchBuild changes =
            buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"),
                         {page({a1Values(QStringLiteral("21"), QStringLiteral("3001"), QStringLiteral("101"))})});
        QVERIFY(changes.batch && changes.batch->records.isEmpty());
    }

    void effectsRunAfterTheApply()
    {
        // A sound or print may run an event loop: by then the apply is over, and a batch queued from
        // inside it is applied afterwards, not dropped.
        bool applyingDuringEffect = true;
        m_effects.duringEffect = [&] {
            applyingDuringEffect = m_applier->isApplying();
            if (m_applier->pending() == 0)
                m_applier->enqueue(batch(QStringLiteral("S2"), {a1Values(QStringLiteral("2"), QStringLiteral("1001"),
                                                                         QStringLiteral("100"))}));
        };
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"))});
        QVERIFY(!applyingDuringEffect);
        QTRY_COMPARE(m_applier->pending(), 0);
        QCOMPARE(m_live->rowCount(), 2);
    }

    void reentryIsPostponed()
    {
        m_applier->onApply = [this](const OrderBatch &) { QVERIFY(!m_applier->applyNext()); };
        m_applier->enqueue(batch(QStringLiteral("S1"),
                                 {a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("100"))}));
        m_applier->enqueue(batch(QStringLiteral("S2"),
                                 {a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))}));
        QVERIFY(m_applier->applyNext());
        QCOMPARE(m_applier->pending(), 1);
        m_applier->onApply = nullptr;
        QTRY_COMPARE(m_applier->pending(), 0);
        QCOMPARE(m_live->rowCount(), 2);
    }

    void stagedRequestDoesNotComeBackAfterCompletion()
    {
        // A request staged while its branch is unchecked, then completed: checking the branch again must
        // not bring it back as a request.
        gi_SelBrCount = 1; // the share test decides
        USER_INFO.BR = QStringLiteral("B9");
        apply(QString(), {});
        apply(QStringLiteral("S1"), {a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("100"))});
        QCOMPARE(m_applier->readyOrders().count(), 0); // invisible: not staged
        USER_INFO.BR = QStringLiteral("B1");
        apply(QStringLiteral("S2"), {a1Values(QStringLiteral("7"), QStringLiteral("2001"), QStringLiteral("101"))});
        QCOMPARE(m_live->rowCount(), 1);
        USER_INFO.BR = QStringLiteral("B9");
        apply(QStringLiteral("S3"), {a1Values(QStringLiteral("7"), QStringLiteral("2002"), QStringLiteral("102"))});
        QCOMPARE(m_live->rowCount(), 0);
        apply(QStringLiteral("S4"), {a1Values(QStringLiteral("7"), QStringLiteral("4002"), QStringLiteral("103"))});
        USER_INFO.BR = QStringLiteral("B1");
        apply(QStringLiteral("S5"), {});
        QCOMPARE(m_live->rowCount(), 0);
        QCOMPARE(m_applier->readyOrders().count(), 0);
    }

    void readyPassFollowsWhatDecidesVisibility()
    {
        // A staged request can change place without a row of its own: the checked branches change, or
        // its grid row is taken off elsewhere. An empty batch must still act on it.
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        USER_INFO.BTOB_YN = QStringLiteral("Y");
        apply(QString(), {a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("100"))});
        QCOMPARE(m_live->rowCount(), 2);
        apply(QStringLiteral("S1"), {});
        QCOMPARE(m_live->rowCount(), 2);
        gsl_SelBrCode = QStringList{QStringLiteral("B2")};
        apply(QStringLiteral("S2"), {});
        QCOMPARE(m_live->rowOf(QStringLiteral("1")), -1); // the request left with its branch
        QCOMPARE(m_applier->readyOrders().count(), 1);
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        apply(QStringLiteral("S3"), {});
        QVERIFY(m_live->rowOf(QStringLiteral("1")) >= 0); // and came back with it
        m_live->removeOrderAt(m_live->rowOf(QStringLiteral("1")));
        apply(QStringLiteral("S4"), {});
        QVERIFY(m_live->rowOf(QStringLiteral("1")) >= 0); // still staged: placed again
        // A batch touching only another order leaves the request where it is.
        apply(QStringLiteral("S5"), {a1Values(QStringLiteral("2"), QStringLiteral("3001"), QStringLiteral("101"))});
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_live->orderAt(m_live->rowOf(QStringLiteral("2")))->ORD_STATUS_CD(), QStringLiteral("3001"));
    }

    void fullLoadKeepsSameDayReadyEntries()
    {
        auto sameDay = std::make_shared<TA1ORDER>();
        sameDay->set(A1::ORD_NO, QStringLiteral("SD1"));
        sameDay->set(A1::ORD_TYPE, QStringLiteral("1"));
        go_A1Orders.add(sameDay);
        gsl_A1OrdNo << sameDay->ORD_NO();
        apply(QString(), {a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("100"))});
        QCOMPARE(go_A1Orders.count(), 2);
        QVERIFY(go_A1Orders.contains(QStringLiteral("SD1")));
        QVERIFY(go_A1Orders.contains(QStringLiteral("1")));
        QCOMPARE(gsl_A1OrdNo, go_A1Orders.keys());
    }

    // A full load lists the orders waiting for dispatch (2001 and 1002) once each, in the order met; the
    // same-day entries stay unless a row of their number says otherwise, and the previous load's go.
    void fullLoadListsWaitingOrders_data()
    {
        QTest::addColumn<QString>("sameDay");    // number of a same-day entry held before the load ("": none)
        QTest::addColumn<QStringList>("before"); // rows of an earlier full load
        QTest::addColumn<QStringList>("rows");   // number:status
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no same-day entry")
            << "" << QStringList{} << QStringList{"1:2001", "2:1001", "3:1002", "1:1002", "4:3001", "5:2002"}
            << QStringList{"1", "3"};
        QTest::newRow("same-day entry kept")
            << "SD" << QStringList{} << QStringList{"1:2001", "2:3001"} << QStringList{"SD", "1"};
        QTest::newRow("same-day number dispatched")
            << "9" << QStringList{} << QStringList{"9:3001", "1:2001"} << QStringList{"1"};
        QTest::newRow("same-day number requested")
            << "9" << QStringList{} << QStringList{"1:1002", "9:2001"} << QStringList{"9", "1"};
        QTest::newRow("earlier load's entries go")
            << "" << QStringList{"5:2001", "6:1002", "7:1001"} << QStringList{"6:1002", "8:2001", "5:3001"}
            << QStringList{"6", "8"};
    }
    void fullLoadListsWaitingOrders()
    {
        QFETCH(QString, sameDay);
        QFETCH(QStringList, before);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, listed);
        const auto parsed = [](const QStringList &entries) {
            QList<QStringList> out;
            for (const QString &entry : entries)
                out << a1Values(entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1, 1),
                                QStringLiteral("100"));
            return out;
        };
        if (!before.isEmpty())
            apply(QString(), parsed(before));
        if (!sameDay.isEmpty()) {
            auto entry = std::make_shared<TA1ORDER>();
            entry->set(A1::ORD_NO, sameDay);
            entry->set(A1::ORD_TYPE, QStringLiteral("1"));
            go_A1Orders.add(entry);
            gsl_A1OrdNo << sameDay;
        }
        apply(QString(), parsed(rows));
        QCOMPARE(go_A1Orders.keys(), listed);
        QCOMPARE(gsl_A1OrdNo, listed);
        for (const QString &no : std::as_const(listed)) {
            QCOMPARE(go_A1Orders.indexOf(no), listed.indexOf(no));
            const int r = m_live->rowOf(no);
            if (no != QLatin1String("SD")) // a delivery order: the listed record is the grid's
                QCOMPARE(go_A1Orders.find(no), m_live->orderAt(r));
        }
    }

    // A full load counts each order under its store's row, whatever the code's form; an unknown code is
    // registered once, in the order met, after the stores known before.
    void fullLoadCountsEachStoreRow_data()
    {
        QTest::addColumn<QStringList>("codes"); // the rows' store codes, one row each
        QTest::newRow("short, long, not ASCII, empty")
            << QStringList{"S1", "S000123", "S0001234", "가게1", "", "S1", "S000123", "S0001234", "가게1", "", "S2"};
        QStringList many;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 700; ++i)
                many << QStringLiteral("T%1").arg((i * 37) % 700);
        }
        QTest::newRow("more codes than kept") << many;
        QStringList more;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 1500; ++i)
                more << QStringLiteral("U%1").arg((i * 7) % 1500);
        }
        QTest::newRow("more codes than the table has slots") << more;
    }
    void fullLoadCountsEachStoreRow()
    {
        QFETCH(QStringList, codes);
        storeIndex(QStringLiteral("S1"));
        QList<QStringList> rows;
        for (int i = 0; i < codes.size(); ++i)
            rows << a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("100"),
                             {{ST_CODE, codes.at(i)}});
        apply(QString(), rows);
        QStringList want{QStringLiteral("S1")};
        QHash<QString, int> perCode;
        for (const QString &c : std::as_const(codes)) {
            if (!want.contains(c))
                want << c;
            ++perCode[c];
        }
        QCOMPARE(gsl_StNo.toStringList(), want);
        QCOMPARE(ST_LIST.size(), want.size());
        for (int k = 0; k < want.size(); ++k)
            QCOMPARE(ST_LIST.at(k).IST1, perCode.value(want.at(k)));
    }

    // A full load takes the first row of each number, grid rows and staged requests alike; the grid finds
    // each of its orders at its row (the staged ones placed after), and nothing else, before and after
    // later batches move rows.
    void fullLoadIndexesEachNumberOnce()
    {
        const auto row = [](const char *no, const char *status) {
            return a1Values(QLatin1String(no), QLatin1String(status), QStringLiteral("100"));
        };
        apply(QString(), {row("1", "1001"), row("2", "2001"), row("1", "3001"), row("3", "3003"), row("2", "1001"),
                          row("4", "2002"), row("3", "2001"), row("5", "1002")});
        QCOMPARE(m_live->rowCount(), 5);
        const QStringList want{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2"),
                               QStringLiteral("4")};
        for (int r = 0; r < want.size(); ++r) {
            QCOMPARE(m_live->orderAt(r)->ORD_NO(), want.at(r));
            QCOMPARE(m_live->rowOf(want.at(r)), r);
        }
        QCOMPARE(m_live->orderAt(0)->ORD_STATUS_CD(), QStringLiteral("1001"));
        QCOMPARE(m_live->orderAt(1)->ORD_STATUS_CD(), QStringLiteral("3003"));
        QCOMPARE(m_live->orderAt(3)->ORD_STATUS_CD(), QStringLiteral("2001"));
        QCOMPARE(m_live->rowOf(QStringLiteral("6")), -1);
        QCOMPARE(m_counters->count(QStringLiteral("1001")), 1);
        QCOMPARE(m_counters->count(QStringLiteral("3001")), 0);

        // The first order finishes and a new one comes: the rows after it move up and are found there.
        apply(QStringLiteral("S"), {a1Values(QStringLiteral("1"), QStringLiteral("4001"), QStringLiteral("200")),
                                    a1Values(QStringLiteral("6"), QStringLiteral("1001"), QStringLiteral("200"))});
        QCOMPARE(m_live->rowOf(QStringLiteral("1")), -1);
        for (int r = 0; r < m_live->rowCount(); ++r)
            QCOMPARE(m_live->rowOf(m_live->orderAt(r)->ORD_NO()), r);
        QVERIFY(m_live->rowOf(QStringLiteral("6")) >= 0);
        QCOMPARE(m_live->rowCount(), 5);

        // A second full load replaces the index whole.
        apply(QString(), {row("7", "1001"), row("2", "3001")});
        QCOMPARE(m_live->rowCount(), 2);
        QCOMPARE(m_live->rowOf(QStringLiteral("7")), 0);
        QCOMPARE(m_live->rowOf(QStringLiteral("2")), 1);
        for (const char *gone : {"1", "3", "4", "5", "6"})
            QCOMPARE(m_live->rowOf(QLatin1String(gone)), -1);
    }

    // The staged requests of a full load or of a batch join the grid as one block after its other rows,
    // in the order staged, and the grid's filter model follows.
    void stagedRequestsJoinTheGridAsOneBlock()
    {
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(m_live.get());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(m_live.get(), &QAbstractItemModel::rowsInserted);
        const auto row = [](const char *no, const char *status, const char *stamp = "100") {
            return a1Values(QLatin1String(no), QLatin1String(status), QLatin1String(stamp));
        };
        apply(QString(), {row("1", "2001"), row("2", "1001"), row("3", "2002"), row("4", "3001"), row("5", "2001")});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);
        const QStringList want{"2", "4", "1", "3", "5"};
        QCOMPARE(proxy.rowCount(), want.size());
        for (int r = 0; r < want.size(); ++r) {
            QCOMPARE(m_live->orderAt(r)->ORD_NO(), want.at(r));
            QCOMPARE(m_live->rowOf(want.at(r)), r);
            QCOMPARE(m_live->writtenStamp(r), QStringLiteral("100"));
        }
        QCOMPARE(m_counters->count(QStringLiteral("2001")), 2);
        QCOMPARE(m_counters->count(QStringLiteral("2002")), 1);

        // A batch staging two new requests and rewriting a staged one.
        inserted.clear();
        apply(QStringLiteral("S"), {row("6", "2001", "200"), row("3", "2001", "200"), row("7", "2002", "200")});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 5);
        QCOMPARE(inserted.at(0).at(2).toInt(), 6);
        QCOMPARE(m_live->rowOf(QStringLiteral("3")), 3);
        QCOMPARE(m_live->writtenStamp(3), QStringLiteral("200"));
        QCOMPARE(m_live->rowOf(QStringLiteral("6")), 5);
        QCOMPARE(m_live->rowOf(QStringLiteral("7")), 6);
        QCOMPARE(proxy.rowCount(), 7);
        QCOMPARE(m_counters->count(QStringLiteral("2001")), 4);
        QCOMPARE(m_counters->count(QStringLiteral("2002")), 1);
    }

    void countersEqualARecountAfterRandomBatches()
    {
        // Random batches over a small pool of orders, statuses and branches; after each the counters
        // must equal a count from scratch over both grids, and the staged requests stand on the grid.
        QRandomGenerator rng(12);
        const QStringList statuses{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("2001"),
                                   QStringLiteral("2002"), QStringLiteral("3001"), QStringLiteral("3003"),
                                   QStringLiteral("4001"), QStringLiteral("4002")};
        QHash<QString, int> stamp;
        apply(QString(), {});
        for (int b = 0; b < 200; ++b) {
            QList<QStringList> rows;
            const int n = rng.bounded(1, 8);
            for (int i = 0; i < n; ++i) {
                const QString no = QString::number(rng.bounded(30));
                const int s = stamp[no] += rng.bounded(0, 3); // equal stamps are skipped too
                rows << a1Values(no, statuses.at(rng.bounded(int(statuses.size()))),
                                 QStringLiteral("%1").arg(s, 6, 10, QLatin1Char('0')),
                                 {{BR_CODE, rng.bounded(4) == 0 ? QStringLiteral("B2") : QStringLiteral("B1")},
                                  {PAY_TYPE, QStringLiteral("1001")},
                                  {PAY_AMT, QString::number(rng.bounded(100) * 100)}});
            }
            const bool full = rng.bounded(25) == 0;
            apply(full ? QString() : QStringLiteral("S"), rows);
            QHash<QString, int> recount;
            for (DeliveryOrderModel *m : {m_live.get(), m_comp.get()}) {
                for (int r = 0; r < m->rowCount(); ++r) {
                    if (gsl_SelBrCode.contains(m->orderAt(r)->ORD_BR_CODE()))
                        ++recount[m->orderAt(r)->ORD_STATUS_CD()];
                }
            }
            for (const QString &s : statuses)
                QCOMPARE(m_counters->count(s), recount.value(s));
            // No order is on both the live grid and the completed grid; no row twice.
            for (int r = 0; r < m_live->rowCount(); ++r)
                QCOMPARE(m_live->rowOf(m_live->orderAt(r)->ORD_NO()), r);
            // Every staged request (all visible here) stands on the live grid as its newest row.
            for (const PA1Order &o : m_applier->readyOrders().items()) {
                const int r = m_live->rowOf(o->ORD_NO());
                QVERIFY2(r >= 0, qPrintable(o->ORD_NO()));
                QCOMPARE(m_live->orderAt(r), o);
                QCOMPARE(m_live->writtenStamp(r), o->MOD_DATE_STAMP());
            }
        }
    }

    // While the rows under the pointer are held, a batch waits whole, in the queue: the live rows keep
    // their places (the row under the pointer names the same order) whatever the batch removes, changes or
    // adds; the pointer leaving, or the bound running out, applies it. A batch of changes without rows
    // moves nothing and applies at once.
    void batchWaitsWhileThePointerRests_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<bool>("byBound"); // released by the bound, the pointer still resting
        QTest::addColumn<QStringList>("after");
        const QStringList abc{QStringLiteral("A01"), QStringLiteral("B02"), QStringLiteral("C03")};
        const auto row = [](const char *no, const char *status) {
            return a1Values(QString::fromLatin1(no), QString::fromLatin1(status), QStringLiteral("20260102100000000"));
        };
        QTest::newRow("removal: the order above completes")
            << QList<QStringList>{row("A01", "4001")} << true << false << QStringList{abc.mid(1)};
        QTest::newRow("removal, released by the bound")
            << QList<QStringList>{row("A01", "4001")} << true << true << QStringList{abc.mid(1)};
        QTest::newRow("change of a row's cells") << QList<QStringList>{row("B02", "3001")} << true << false << abc;
        QTest::newRow("a new order") << QList<QStringList>{row("D04", "2001")} << true << false
                                     << (abc + QStringList{QStringLiteral("D04")});
        QTest::newRow("no rows") << QList<QStringList>{} << false << false << abc;
    }
    void batchWaitsWhileThePointerRests()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, waits);
        QFETCH(bool, byBound);
        QFETCH(QStringList, after);
        apply(QString(), {a1Values(QStringLiteral("A01"), QStringLiteral("2001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("B02"), QStringLiteral("2001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("C03"), QStringLiteral("2001"), QStringLiteral("100"))});
        const auto shown = [this] {
            QStringList out;
            for (int r = 0; r < m_live->rowCount(); ++r)
                out << m_live->orderAt(r)->ORD_NO();
            return out;
        };
        QCOMPARE(shown(), (QStringList{QStringLiteral("A01"), QStringLiteral("B02"), QStringLiteral("C03")}));
        qint64 now = 0;
        kv::PointerHold hold({1500, 5000, 0}, [&now] { return now; });
        m_applier->setPointerHold(&hold);
        hold.pointerEntered();
        const QString status = m_live->cellValue(1, ColId::STATUS_CD).toString();
        m_applier->enqueue(batch(QStringLiteral("S"), rows));
        QCOMPARE(m_applier->applyNext(), !waits);
        if (waits) {
            QCOMPARE(m_applier->pending(), 1);
            QCOMPARE(shown(), (QStringList{QStringLiteral("A01"), QStringLiteral("B02"), QStringLiteral("C03")}));
            QCOMPARE(m_live->cellValue(1, ColId::STATUS_CD).toString(), status);
            if (byBound) {
                now += 4999;
                hold.tick();
                QTest::qWait(20);
                QCOMPARE(m_applier->pending(), 1);
                now += 1;
                hold.tick();
            } else {
                hold.pointerLeft();
            }
            QTRY_COMPARE(m_applier->pending(), 0);
        }
        QCOMPARE(shown(), after);
    }
};

QTEST_MAIN(TestDeliveryApplier)
#include "tst_deliveryapplier.moc"
