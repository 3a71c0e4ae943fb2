// The board window offscreen with its counters: the nine labels after batches, the dashes before the
// completed orders are loaded, the footers, the elapsed-time timer's tenth tick, the unanswered-order
// sound, the store-order tab's counters and the legend colours painting labels and rows.

#include "../orderfixtures.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

const QDateTime kNow(QDate(2026, 1, 2), QTime(10, 0, 0), Qt::UTC);

QString at(int secondsBeforeNow)
{
    return kNow.addSecs(-secondsBeforeNow).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList labelTexts(TFRM_ORD *b)
{
    QStringList out;
    for (QLabel *l :
         {kv::test::namedControl<QLabel>(b, "CLB_TOTAL_CNT"), kv::test::namedControl<QLabel>(b, "CLB_ORD_CNT"),
          kv::test::namedControl<QLabel>(b, "CLB_READY_CNT"), kv::test::namedControl<QLabel>(b, "CLB_PICKUP_CNT"),
          kv::test::namedControl<QLabel>(b, "CLB_START_CNT"), kv::test::namedControl<QLabel>(b, "CLB_FINISH_CNT"),
          kv::test::namedControl<QLabel>(b, "CLB_WAIT_CNT"), kv::test::namedControl<QLabel>(b, "CLB_CANCEL_CNT"),
          kv::test::namedControl<QLabel>(b, "CLB_ETC_CNT")})
        out << l->text();
    return out;
}

} // namespace

class TestBoardCounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;
    RecordingEffects m_effects;
    qint64 m_now = 0;

    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
        m_effects = RecordingEffects();
        m_board->setOrderEffects(&m_effects);
        m_now = kNow.toMSecsSinceEpoch();
        m_board->statusCounts()->setBoardClock([this] { return m_now; });
    }
    void cleanup()
    {
        m_board.reset();
        kv::resetGlobals();
    }

    void labelsAndFootersFollowTheBatches()
    {
        apply(QString(), {a1Values("1", "1001", "1"), a1Values("2", "2002", "1"), a1Values("3", "3001", "1"),
                          a1Values("4", "1007", "1"), a1Values("5", "4003", "1"),
                          a1Values("6", "1001", "1", {{BR_CODE, "B9"}, {CTH_BR, "B9"}})});
        // The completed orders are not loaded yet: dashes, and the total leaves them out.
        QCOMPARE(labelTexts(m_board.get()), (QStringList{"5", "1", "1", "1", "0", "-", "1", "-", "1"}));

        m_board->bA1FinOrd = true;
        apply(QString(),
              {a1Values("7", "4001", "1", {{PAY_TYPE, "1002"}, {PAY_AMT, "15000"}}),
               a1Values("8", "4002", "1", {{PAY_TYPE, "1001"}, {PAY_AMT, "3000"}})},
              true);
        QCOMPARE(labelTexts(m_board.get()), (QStringList{"7", "1", "1", "1", "0", "1", "1", "1", "1"}));
        QCOMPARE(kv::test::namedControl<kv::orders::BoardFooter>(m_board.get(), "CTV_MAIN_FOOTER")->item(6),
                 QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(1):15,000"));
        QCOMPARE(kv::test::namedControl<kv::orders::BoardFooter>(m_board.get(), "CTV_MAIN_COMP_FOOTER")->item(10),
                 QStringLiteral("2"));

        // The same completed list again: nothing grows.
        apply(QString(),
              {a1Values("7", "4001", "1", {{PAY_TYPE, "1002"}, {PAY_AMT, "15000"}}),
               a1Values("8", "4002", "1", {{PAY_TYPE, "1001"}, {PAY_AMT, "3000"}})},
              true);
        QCOMPARE(labelTexts(m_board.get()), (QStringList{"7", "1", "1", "1", "0", "1", "1", "1", "1"}));
        QCOMPARE(kv::test::namedControl<kv::orders::BoardFooter>(m_board.get(), "CTV_MAIN_FOOTER")->item(6),
                 QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(1):15,000"));

        // An order moving on: received down, departed up.
        apply(QStringLiteral("S"), {a1Values("1", "3003", "2")});
        QCOMPARE(labelTexts(m_board.get()), (QStringList{"7", "0", "1", "1", "1", "1", "1", "1", "1"}));

        // The store-order tab shows the store-order counters instead.
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("tbA2Ord"));
        m_board->cxPageControl1->addTab(tab, QStringLiteral("매장주문"));
        m_board->cxPageControl1->setCurrentWidget(tab);
        m_board->statusCounts()->setStoreOrderShownCount({4, 2, 0, 0, 0, 1, 0, 1, 0, 0});
        m_board->statusCounts()->proc_Chk_Cnt();
        QCOMPARE(labelTexts(m_board.get()), (QStringList{"4", "2", "0", "0", "0", "1", "0", "1", "0"}));
    }

    // A sorted grid keeps its rows in place while the pointer is over them: a refresh that changes the sort
    // key waits and moves no row under the pointer; it applies and the rows sort again when it leaves.
    void sortedRowsHoldStillUnderThePointer()
    {
        apply(QString(), {a1Values("1", "1001", "1"), a1Values("2", "2001", "1"), a1Values("3", "3001", "1")});
        QTableView *grid = m_board->CTV_MAIN;
        const int no = m_board->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
        grid->sortByColumn(m_board->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD")), Qt::AscendingOrder);
        const auto order = [grid, no] {
            QStringList out;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->model()->index(r, no).data(Qt::EditRole).toString();
            return out;
        };
        // By the status captions: 배차 (3), 요청 (2), 접수 (1).
        QCOMPARE(order(), (QStringList{"3", "2", "1"}));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"),
                                          {page({a1Values("2", "3003", "2")})}); // 출발 sorts last
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        QTest::qWait(200);
        QCOMPARE(m_board->deliveryApplier()->pending(), 1);
        QCOMPARE(order(), (QStringList{"3", "2", "1"}));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(grid->viewport(), &leave);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        QCOMPARE(order(), (QStringList{"3", "1", "2"}));
    }

    // The branch picker is the user's; the code lists that run parallel to it stay out of sight.
    void onlyTheBranchPickerIsShown()
    {
        m_board->show();
        QVERIFY(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName")->isVisible());
        for (QWidget *codes :
             {static_cast<QWidget *>(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrCode")),
              static_cast<QWidget *>(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbDvryTypeCD")),
              static_cast<QWidget *>(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrstCode"))})
            QVERIFY2(!codes->isVisible(), qPrintable(codes->objectName()));
    }

    // A head office narrowing its branch picker: the grid shows the checked branches' orders and the
    // counters count the same orders, without waiting for the next batch.
    void countersFollowTheBranchPicker()
    {
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        for (kv::CheckComboBox *c : {kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrCode"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbDvryTypeCD"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrstCode")}) {
            c->setTag(1);
            c->clearItems();
        }
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i);
            kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName")
                ->addCheckItem(i ? QStringLiteral("지사") + n : QStringLiteral("전체"), {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrCode")
                ->addCheckItem(i ? QStringLiteral("B") + n : QStringLiteral("0"), {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbDvryTypeCD")
                ->addCheckItem(i ? QStringLiteral("D") + n : QStringLiteral("0"), {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrstCode")
                ->addCheckItem(QStringLiteral("M") + n, QStringLiteral("S") + n, 0, true);
        }
        for (kv::CheckComboBox *c : {kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrCode"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbDvryTypeCD"),
                                     kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrstCode")})
            c->setTag(0);
        m_board->filters()->applyBranchChecks({true, true, true, true});
        apply(QString(), {a1Values("1", "1001", "1", {{BR_CODE, "B1"}, {CTH_BR, "B1"}}),
                          a1Values("2", "2001", "1", {{BR_CODE, "B2"}, {CTH_BR, "B2"}}),
                          a1Values("3", "3001", "1", {{BR_CODE, "B3"}, {CTH_BR, "B3"}})});
        QCOMPARE(m_board->CTV_MAIN->model()->rowCount(), 3);
        QCOMPARE(kv::test::namedControl<QLabel>(m_board.get(), "CLB_TOTAL_CNT")->text(), QStringLiteral("3"));

        m_board->filters()->applyBranchChecks({false, true, false, true});
        QCOMPARE(m_board->CTV_MAIN->model()->rowCount(), 2);
        QTRY_COMPARE(labelTexts(m_board.get()), (QStringList{"2", "1", "0", "1", "0", "-", "0", "-", "0"}));
    }

    // A dropped-down branch picker holds the order loads until it closes; a change of the branches marks
    // the completed orders and the completed parcels to be loaded again.
    void branchPickerHoldsLoadsAndOutdatesCompletedLists()
    {
        kv::CheckComboBox *picker = kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName");
        emit picker->popup();
        QVERIFY(m_board->FCB_SELECT_MNGBR);
        emit picker->closeUp();
        QVERIFY(!m_board->FCB_SELECT_MNGBR);

        m_board->bA1FinOrd = true;
        m_board->sameDayBoard()->loads.bA3FinOrd = true;
        emit picker->itemCheckedChanged(0, true);
        QVERIFY(!m_board->bA1FinOrd);
        QVERIFY(!m_board->sameDayBoard()->loads.bA3FinOrd);
    }

    void elapsedTimerRecomputesOnTheTenthTickAndKeepsTheSummary()
    {
        m_board->bA1FinOrd = true;
        apply(QString(), {a1Values("1", "2001", "1", {{ORD_DATE, at(3000)}, {51, at(1800)}})});
        apply(QString(), {a1Values("7", "4001", "1", {{PAY_TYPE, "1001"}, {PAY_AMT, "1200"}})}, true);
        const int addTime = m_board->liveColumn(QStringLiteral("CTV_MAIN_ADD_TIME"));
        auto shown = [&] { return m_board->CTV_MAIN->model()->index(0, addTime).data(); };
        QCOMPARE(shown(), QVariant(30));
        const QString summary =
            kv::test::namedControl<kv::orders::BoardFooter>(m_board.get(), "CTV_MAIN_FOOTER")->item(6);

        m_now += 5 * 60 * 1000;
        for (int i = 0; i < 9; ++i)
            m_board->statusCounts()->TMR_PASS_TIMETimer();
        QCOMPARE(shown(), QVariant(30)); // nine ticks: nothing yet
        QVERIFY(m_board->TMR_PASS_TIME->isActive());
        m_board->statusCounts()->TMR_PASS_TIMETimer();
        QCOMPARE(shown(), QVariant(35));
        QCOMPARE(kv::test::namedControl<kv::orders::BoardFooter>(m_board.get(), "CTV_MAIN_FOOTER")->item(6), summary);
        QCOMPARE(m_board->statusCounts()->passTimeTag(), 0);

        // The count refresh starts the count again.
        for (int i = 0; i < 4; ++i)
            m_board->statusCounts()->TMR_PASS_TIMETimer();
        m_board->statusCounts()->proc_Chk_Cnt();
        QCOMPARE(m_board->statusCounts()->passTimeTag(), 0);
        QVERIFY(m_board->TMR_PASS_TIME->isActive());
    }

    // The minute cells read with their unit, as their formats give it ("0분;-0분" the ready time, ",0분;-,0분"
    // the elapsed times): a ready time still ahead reads as minutes left, not as a bare negative number.
    // The cells keep their numbers for sorting.
    void minuteCellsShowTheirUnit()
    {
        // Ordered 1,050 minutes ago, requested 20 minutes ago, 1,100 minutes of preparation: still ahead.
        USER_SET.COOK_VIEW_TYPE = QStringLiteral("1");
        apply(QString(), {a1Values("1", "2001", "1", {{ORD_DATE, at(63000)}, {51, at(1200)}, {38, "1100"}})});
        const auto shown = [this](const char *column) {
            const int col = m_board->liveColumn(QLatin1String(column));
            const QModelIndex i = m_board->CTV_MAIN->model()->index(0, col);
            auto *d = qobject_cast<QStyledItemDelegate *>(m_board->CTV_MAIN->itemDelegateForIndex(i));
            return std::make_pair(d ? d->displayText(i.data(), QLocale()) : QStringLiteral("(no delegate)"),
                                  i.data(Qt::EditRole));
        };
        QCOMPARE(shown("CTV_MAIN_ADD_TIME"), std::make_pair(QStringLiteral("20분"), QVariant(20)));
        QCOMPARE(shown("CTV_MAIN_ADD_TIME_ALL"), std::make_pair(QStringLiteral("1,050분"), QVariant(1050)));
        const auto [ready, minutes] = shown("CTV_MAIN_READY_TIME");
        QVERIFY2(minutes.toInt() < 0, qPrintable(ready + QLatin1Char('/') + minutes.toString()));
        QCOMPARE(ready, QString::number(minutes.toInt()) + QStringLiteral("분"));
        // A cell without a value shows nothing.
        apply(QString(), {a1Values("1", "3003", "2", {{ORD_DATE, at(600)}, {38, "25"}})});
        QTRY_COMPARE(shown("CTV_MAIN_READY_TIME").first, QString());
    }

    void unansweredOrdersSoundOncePerRefresh()
    {
        apply(QString(), {a1Values("1", "1001", "1", {{PATH, "1016"}, {ORD_DATE, at(30)}}),
                          a1Values("2", "1001", "1", {{PATH, "1016"}, {ORD_DATE, at(40)}}),
                          a1Values("3", "1001", "1", {{PATH, "1016"}, {ORD_DATE, at(5)}})});
        QCOMPARE(m_effects.sounds, QList<int>{0});
        m_effects.sounds.clear();
        // Answered (an expected arrival) or too young: silent.
        apply(QString(), {a1Values("1", "1001", "2", {{PATH, "1016"}, {ORD_DATE, at(30)}, {89, "10:30"}}),
                          a1Values("3", "1001", "2", {{PATH, "1016"}, {ORD_DATE, at(10)}})});
        QCOMPARE(m_effects.sounds, QList<int>{});
    }

    void legendColoursPaintLabelsAndRows()
    {
        apply(QString(), {a1Values("1", "3001", "1")});
        m_board->statusCounts()->paintStatusLabel(QStringLiteral("CLB_PICKUP_CNT"), QColor(0x12, 0x34, 0x56));
        QCOMPARE(kv::test::namedControl<QLabel>(m_board.get(), "CLB_PICKUP_CNT")->palette().color(QPalette::Window),
                 QColor(0x12, 0x34, 0x56));
        const QModelIndex cell = m_board->CTV_MAIN->model()->index(0, 3);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(0x12, 0x34, 0x56));

        // A stored colour persists in the settings file in its own text form and paints at once.
        gs_IniFile = m_folder->filePath(QStringLiteral("KELVORATORV_env.ini"));
        {
            QFile f(gs_IniFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Status]\r\n");
        }
        QVERIFY(m_board->statusCounts()->setStatusColour(QStringLiteral("CB_3001"), QColor(Qt::red)));
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QFile f(gs_IniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("CB_3001=clRed"));
    }

    // A double-click on a legend label asks for a colour starting from the label's own; the picked
    // colour is stored under the label's key and paints it, a cancel changes nothing, and the total has
    // no colour to pick.
    void legendDoubleClickPicksColour_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("pick") << QStringLiteral("CLB_PICKUP_CNT") << QColor(Qt::red) << true
                              << QByteArray("CB_3001=clRed");
        QTest::newRow("pick hex") << QStringLiteral("CLB_ETC_CNT") << QColor(0x12, 0x34, 0x56) << true
                                  << QByteArray("CB_4003=$00563412");
        QTest::newRow("cancel") << QStringLiteral("CLB_PICKUP_CNT") << QColor() << true << QByteArray();
        QTest::newRow("total") << QStringLiteral("CLB_TOTAL_CNT") << QColor(Qt::red) << false << QByteArray();
    }
    void legendDoubleClickPicksColour()
    {
        QFETCH(QString, label);
        QFETCH(QColor, answer);
        QFETCH(bool, asked);
        QFETCH(QByteArray, stored);
        gs_IniFile = m_folder->filePath(QStringLiteral("KELVORATORV_env.ini"));
        {
            QFile f(gs_IniFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Status]\r\n");
        }
        auto *l = m_board->findChild<QLabel *>(label);
        QVERIFY(l);
        m_board->statusCounts()->paintStatusLabel(label, QColor(Qt::green));
        const QColor before = l->palette().color(QPalette::Window);
        QColor offered;
        int asks = 0;
        m_board->statusCounts()->pickStatusColour = [&](const QColor &current, QWidget *) {
            ++asks;
            offered = current;
            return answer;
        };
        QTest::mouseDClick(l, Qt::LeftButton);
        QCOMPARE(asks, asked ? 1 : 0);
        QFile f(gs_IniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        if (!asked)
            return;
        QCOMPARE(offered, QColor(Qt::green));
        if (stored.isEmpty()) {
            QVERIFY(!text.contains("CB_"));
            QCOMPARE(l->palette().color(QPalette::Window), before);
            return;
        }
        QVERIFY2(text.contains(stored), text.constData());
        QCOMPARE(l->palette().color(QPalette::Window), answer);
    }
};

QTEST_MAIN(TestBoardCounts)
#include "tst_boardcounts.moc"
