// The board's notice banner built alone in a tool row: the box shows only while the ticker has an entry
// (lines without a number are left out), and a click on the shown title asks for that notice, once.

#include "foundation/records/globals.h"
#include "namedcontrol.h"
#include "orders/board/noticeticker.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "testenv.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// A ticker line: the title, then its notice number after the separator.
QString line(const QString &title, const QString &seq)
{
    return title + QChar(0x02) + seq;
}

const QDateTime kNoon(QDate(2026, 12, 9), QTime(12, 0));

} // namespace

class TestNoticeBannerAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init() { kv::resetGlobals(); }

    void boxShowsWhileTheTickerHasEntries_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("entries");
        QTest::newRow("none") << QStringList{} << 0;
        QTest::newRow("two") << QStringList{line(QStringLiteral("가"), QStringLiteral("1")),
                                            line(QStringLiteral("나"), QStringLiteral("2"))}
                             << 2;
        QTest::newRow("no number only") << QStringList{QStringLiteral("번호없음")} << 0;
    }
    void boxShowsWhileTheTickerHasEntries()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, entries);
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardNoticeBanner banner(&board, row);
        bool rebuild = false;
        banner.proc_Dvry_Display(lines, rebuild, kNoon);
        QCOMPARE(namedControl<NoticeTicker>(&board, "dxWheelPicker1")->count(), entries);
        QCOMPARE(namedControl<QGroupBox>(&board, "CLB_DVRY_INFO")->isHidden(), entries == 0);
    }

    // Refreshes without notices may come between the board's start and the notices: a click still asks
    // for its notice once, not once per such refresh.
    void aClickAsksForTheShownNotice_data()
    {
        QTest::addColumn<int>("emptyRefreshes");
        QTest::newRow("notices at once") << 0;
        QTest::newRow("after three refreshes without") << 3;
    }
    void aClickAsksForTheShownNotice()
    {
        QFETCH(int, emptyRefreshes);
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardNoticeBanner banner(&board, row);
        bool rebuild = false;
        for (int i = 0; i < emptyRefreshes; ++i)
            banner.proc_Dvry_Display({}, rebuild, kNoon);
        banner.proc_Dvry_Display(
            {line(QStringLiteral("첫째"), QStringLiteral("11")), line(QStringLiteral("둘째"), QStringLiteral("12"))},
            rebuild, kNoon);
        board.show();
        QSignalSpy asked(&banner, &BoardNoticeBanner::noticeClicked);
        auto *ticker = namedControl<NoticeTicker>(&board, "dxWheelPicker1");
        QTest::mouseClick(ticker, Qt::LeftButton);
        ticker->advance();
        QTest::mouseClick(ticker, Qt::LeftButton);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).first().toLongLong(), 11);
        QCOMPARE(asked.at(1).first().toLongLong(), 12);
    }
};

QTEST_MAIN(TestNoticeBannerAlone)
#include "tst_noticebanneralone.moc"
