// The board's filter panel offscreen: buttons filter the grids, a batch followed by an unchanged run
// re-evaluates nothing, the distance slider, and the search boxes that hold only the application of
// order batches (never the poll) while they are edited, at most for the hold time.

#include "../orderfixtures.h"
#include "foundation/system/inifile.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestBoardPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;
    std::unique_ptr<TFRM_ORD> m_board;
    RecordingEffects m_effects;

    void enqueue(const QString &stamp, const QList<QStringList> &rows)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), false, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
    }
    QStringList shownStatuses() const
    {
        QStringList out;
        const int c = m_board->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"));
        QAbstractItemModel *m = m_board->CTV_MAIN->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data(Qt::EditRole).toString(); // the code; the grid shows its caption
        out.sort();
        return out;
    }
    static void focus(QLineEdit *e, bool in)
    {
        QFocusEvent ev(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e, &ev);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
        m_board->setOrderEffects(&m_effects);
        enqueue(QString(), {a1Values(QStringLiteral("A1"), QStringLiteral("1001"), QStringLiteral("S1")),
                            a1Values(QStringLiteral("A2"), QStringLiteral("3001"), QStringLiteral("S1")),
                            a1Values(QStringLiteral("A3"), QStringLiteral("2001"), QStringLiteral("S1"))});
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
    }
    void cleanup()
    {
        m_board.reset();
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    // The status buttons filter the live grid; "전체" brings every row back and presses them all.
    void statusButtons()
    {
        QCOMPARE(shownStatuses(), (QStringList{"1001", "2001", "3001"}));
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC")->click();
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")->isChecked());
        QCOMPARE(shownStatuses(), QStringList{"1001"});
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_BAECHA")->click();
        QCOMPARE(shownStatuses(), (QStringList{"1001", "3001"}));
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")
            ->click(); // pressed: every status button pressed, no status criterion
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_QUE")->isChecked());
        QCOMPARE(shownStatuses().size(), 3);
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")
            ->click(); // released: every status button released, again no criterion
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC")->isChecked());
        QCOMPARE(shownStatuses().size(), 3);
        // The last button pressed by hand presses "전체" as well.
        for (QPushButton *b : {kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_READY"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_BAECHA"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_PICKUP"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_END"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_CANCEL"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_WAIT"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_QUE")})
            b->click();
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")->isChecked());
    }

    // Each status count is captioned as the button whose status it counts, just before it in its row.
    void statusCountsHaveCaptions()
    {
        const QList<std::pair<QLabel *, QPushButton *>> counts = {
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_TOTAL_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_ORD_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_READY_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_READY")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_PICKUP_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_BAECHA")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_START_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_PICKUP")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_FINISH_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_END")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_WAIT_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_WAIT")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_CANCEL_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_CANCEL")},
            {kv::test::namedControl<QLabel>(m_board.get(), "CLB_ETC_CNT"),
             kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_QUE")}};
        for (const auto &[count, button] : counts) {
            auto *row = qobject_cast<QBoxLayout *>(count->parentWidget()->layout());
            QVERIFY(row);
            const int at = row->indexOf(count);
            QVERIFY2(at > 0, qPrintable(count->objectName()));
            auto *caption = qobject_cast<QLabel *>(row->itemAt(at - 1)->widget());
            QVERIFY2(caption, qPrintable(count->objectName()));
            QCOMPARE(caption->text(), button->text());
        }
    }

    // The status column shows captions (the design list, then the main window's list over it) while the
    // filter and every other reader get the code.
    void statusColumnShowsCaptions()
    {
        const int c = m_board->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"));
        QAbstractItemModel *m = m_board->CTV_MAIN->model();
        auto captionOf = [&](const QString &code) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, c).data(Qt::EditRole).toString() == code)
                    return m->index(r, c).data().toString();
            return QString();
        };
        QCOMPARE(captionOf(QStringLiteral("1001")), QStringLiteral("접수"));
        QCOMPARE(captionOf(QStringLiteral("3001")), QStringLiteral("배차"));
        m_board->setCodeCaptions(
            [](const QString &code) { return code == QLatin1String("1001") ? QStringLiteral("신규") : QString(); },
            nullptr);
        QCOMPARE(captionOf(QStringLiteral("1001")), QStringLiteral("신규"));
        QCOMPARE(captionOf(QStringLiteral("2001")), QStringLiteral("요청")); // not in the window's list
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC")->click();
        QCOMPARE(shownStatuses(), QStringList{"1001"});
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")->click();
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ALL")->click();
    }

    // After a batch the applier runs the filter; nothing changed on the panel, so no row is re-evaluated
    // by it (the rows written follow the standing filter by themselves).
    void batchRunTouchesNothing()
    {
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_ACC")->click();
        auto *live = qobject_cast<GridFilterProxy *>(m_board->liveFilter());
        QVERIFY(live);
        const int builds = live->rebuildCount();
        QSignalSpy runs(m_board.get(), &TFRM_ORD::filterApplied);
        enqueue(QStringLiteral("S"), {a1Values(QStringLiteral("A4"), QStringLiteral("1001"), QStringLiteral("S2")),
                                      a1Values(QStringLiteral("A1"), QStringLiteral("3001"), QStringLiteral("S2"))});
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        QVERIFY(runs.count() >= 1); // the counters were told
        QCOMPARE(live->rebuildCount(), builds);
        QCOMPARE(shownStatuses(), QStringList{"1001"}); // A4 shown, A1 gone to 3001
    }

    void distanceSlider_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 0 << 1.0 << QStringLiteral("1km");
        QTest::newRow("middle") << 4 << 5.0 << QStringLiteral("5km");
        QTest::newRow("unlimited") << 10 << 9999.0 << QStringLiteral("무제한");
    }
    void distanceSlider()
    {
        QFETCH(int, position);
        QFETCH(double, km);
        QFETCH(QString, label);
        kv::test::namedControl<QSlider>(m_board.get(), "TrackBar1")->setValue(position == 10 ? 3 : 10);
        kv::test::namedControl<QSlider>(m_board.get(), "TrackBar1")->setValue(position);
        QCOMPARE(m_board->filters()->distanceKm(), km);
        QCOMPARE(kv::test::namedControl<QLabel>(m_board.get(), "lbDvryDistance")->text(), label);
        QCOMPARE(m_ini->ReadString(QStringLiteral("ORD"), QStringLiteral("DISPOS"), {}), QString::number(position));
        // The next start takes the saved position; position 0 applies its 1 km too.
        TFRM_ORD again;
        again.filters()->restoreFilterSettings();
        QCOMPARE(again.filters()->distanceKm(), km);
    }

    // While a search box has the caret, batches wait and the poll timer keeps running; leaving the box
    // filters with its text and applies them, in order.
    void searchBoxHoldsOnlyBatches()
    {
        m_board->TMR_SEARCH->start();
        focus(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR"), true);
        QVERIFY(m_board->deliveryApplier()->isHeld());
        QVERIFY(m_board->sameDayBoard()->applier.isHeld()); // same-day batches wait alike
        enqueue(QStringLiteral("S"), {a1Values(QStringLiteral("A5"), QStringLiteral("1001"), QStringLiteral("S3"))});
        enqueue(QStringLiteral("S"), {a1Values(QStringLiteral("A5"), QStringLiteral("3001"), QStringLiteral("S4"))});
        QTest::qWait(50);
        QCOMPARE(m_board->deliveryApplier()->pending(), 2);
        QVERIFY(m_board->TMR_SEARCH->isActive());
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")->setText(QStringLiteral("서울"));
        focus(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR"), false);
        QVERIFY(!m_board->deliveryApplier()->isHeld());
        QVERIFY(!m_board->sameDayBoard()->applier.isHeld());
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        const int row = m_board->liveModel()->rowOf(QStringLiteral("A5"));
        QVERIFY(row >= 0);
        QCOMPARE(m_board->liveModel()->orderAt(row)->ORD_STATUS_CD(), QStringLiteral("3001"));
        QVERIFY(m_board->TMR_SEARCH->isActive());
    }

    // Enter in the box filters and lets the batches go while the caret stays.
    void enterKeyReleases()
    {
        focus(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME"), true);
        enqueue(QStringLiteral("S"), {a1Values(QStringLiteral("A6"), QStringLiteral("1001"), QStringLiteral("S5"))});
        QTest::qWait(20);
        QCOMPARE(m_board->deliveryApplier()->pending(), 1);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME"), Qt::Key_Return);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
    }

    // A caret left in a box holds the batches no longer than the hold time.
    void holdEndsByItself()
    {
        m_board->deliveryApplier()->maxHoldMs = 60;
        focus(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_ORD_NO"), true);
        enqueue(QStringLiteral("S"), {a1Values(QStringLiteral("A7"), QStringLiteral("1001"), QStringLiteral("S6"))});
        QTest::qWait(10);
        QCOMPARE(m_board->deliveryApplier()->pending(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_board->deliveryApplier()->pending(), 0, 2000);
        QVERIFY(!m_board->deliveryApplier()->isHeld());
    }

    // A box whose text is its hint searches nothing.
    void hintTextSearchesNothing()
    {
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")
            ->setText(kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")->placeholderText());
        m_board->filters()->proc_Filter();
        QCOMPARE(shownStatuses().size(), 3);
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")->setText(QStringLiteral("  "));
        m_board->filters()->proc_Filter();
        QCOMPARE(shownStatuses().size(), 3);
    }
};

QTEST_MAIN(TestBoardPanel)
#include "tst_boardpanel.moc"
