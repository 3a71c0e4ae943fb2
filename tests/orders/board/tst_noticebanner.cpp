// The board's top line offscreen: the ticker shows the pinned-notice lines in their order, turns through
// them, rebuilds only on a change or when asked, leaves out a line whose tag is no number, and a click asks
// for the shown notice; the delivery-group banner's texts by selection, state, delay and surcharges.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "namedcontrol.h"
#include "orders/board/dvrybanner.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Joins a title and its tag with the 0x02 separator the ticker splits on. The tag is passed as
// text, so a test can also build a line whose tag is no number, such as "3a".
QString line(const QString &title, const QString &seq)
{
    return title + QChar(0x02) + seq;
}

// Passed in as the current time wherever the tests need one, so the weekday, time-window and
// closing-time rows give the same text on whatever day they run.
const QDateTime kNoon(QDate(2026, 12, 9), QTime(12, 0)); // a Wednesday

// The baseline that gives the plain banner "요청:3 배차:2 출발:1 출근:5". Each row of bannerTexts alters a
// few fields of it, so a changed value here shifts the expected text of many rows.
TDVRY_GRP_INFO openGroup()
{
    TDVRY_GRP_INFO g;
    // Has to equal the selected type passed to dvryBanner. The "no group of that type" row breaks
    // this match and expects an empty banner.
    g.DVRY_TYPE_CD = QStringLiteral("D001");
    g.STATUS_TYPE = QStringLiteral("1");
    g.MNG_YN = true;
    g.MNG_ETIME = QStringLiteral("2300");
    g.ST_2001 = 3;
    g.WK_3001 = 2;
    g.WK_3003 = 1;
    g.WK_ATT_CNT = 5;
    // The shared counts are added to the group's own, not shown in their place: 3+10, 2+20 and
    // 1+30 give the 13, 22 and 31 of the "shared counts" row, while the attendance count stays 5.
    g.SH_ST_2001 = 10;
    g.SH_WK_3001 = 20;
    g.SH_WK_3003 = 30;
    // With all flags at 0 the shared counts stay out of the text. The "shared counts" row sets the
    // fifth character to 1 to bring them in.
    g.VIEW_DATA = QStringLiteral("0000000000");
    return g;
}

} // namespace

class TestNoticeBanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;
    std::unique_ptr<TFRM_ORD> m_board;

    // The box, the ticker and the banner as a user sees them on the board.
    QGroupBox *noticeBox() const { return kv::test::namedControl<QGroupBox>(m_board.get(), "CLB_DVRY_INFO"); }
    // Looked up by name on each call, because init() builds a new board for every test and a kept
    // pointer would outlive its board.
    NoticeTicker *ticker() const { return kv::test::namedControl<NoticeTicker>(m_board.get(), "dxWheelPicker1"); }
    QLabel *banner() const { return kv::test::namedControl<QLabel>(m_board.get(), "LB_NOTICE"); }

    // Reads the stored entries, not the drawn text, so the order and the left-out lines can be
    // checked whatever entry is being shown.
    QStringList tickerTitles() const
    {
        QStringList out;
        for (const TickerEntry &e : ticker()->entries())
            out << e.title;
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The globals are reset first and go_IniFile is set before the board is built, so the
        // board starts with clean state and a settings file in place.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
        m_board = std::make_unique<TFRM_ORD>();
    }
    void cleanup()
    {
        // Undoes init() backwards: the board goes while go_IniFile still points to a live object,
        // the pointer is cleared before that object is freed, and the folder holding the file goes
        // last.
        m_board.reset();
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    void tickerShowsLinesInOrderAndRebuildsOnlyOnChange()
    {
        // The numbers run downwards and the titles are unsorted, so a ticker that sorted its lines
        // by number would fail the order check.
        const QStringList lines{line(QStringLiteral("플랫폼"), QStringLiteral("34")),
                                line(QStringLiteral("제휴"), QStringLiteral("32")),
                                line(QStringLiteral("그룹"), QStringLiteral("31"))};
        bool notice2 = false;
        m_board->noticeBanner()->proc_Dvry_Display(lines, notice2, kNoon);
        QCOMPARE(tickerTitles(), (QStringList{"플랫폼", "제휴", "그룹"}));
        QCOMPARE(ticker()->text(), QStringLiteral("플랫폼"));
        QVERIFY(!noticeBox()->isHidden());

        // It turns through the entries and starts over after the last.
        ticker()->advance();
        QCOMPARE(ticker()->text(), QStringLiteral("제휴"));
        // From index 1 the three steps go to 2, 0 and 1, which passes the wrap after the last
        // entry.
        ticker()->advance();
        ticker()->advance();
        ticker()->advance();
        QCOMPARE(ticker()->currentIndex(), 1);

        // The same lines on the next refresh leave it turning where it is ...
        m_board->noticeBanner()->proc_Dvry_Display(lines, notice2, kNoon);
        // Index 1 is what makes this check work: a rebuild would have put the ticker back to 0.
        QCOMPARE(ticker()->currentIndex(), 1);
        // ... unless the main window asks for a rebuild, which it then clears.
        notice2 = true;
        m_board->noticeBanner()->proc_Dvry_Display(lines, notice2, kNoon);
        QCOMPARE(ticker()->currentIndex(), 0);
        QVERIFY(!notice2);

        // No lines: the ticker and, with no banner, the whole box go away.
        m_board->noticeBanner()->proc_Dvry_Display({}, notice2, kNoon);
        QCOMPARE(ticker()->count(), 0);
        QVERIFY(noticeBox()->isHidden());
        // The same lines afterwards are new to the ticker again.
        m_board->noticeBanner()->proc_Dvry_Display(lines, notice2, kNoon);
        // The flag was cleared above and stays false, so this refill comes from the lines
        // differing from the empty list before, not from a requested rebuild.
        QCOMPARE(ticker()->count(), 3);
        QVERIFY(!noticeBox()->isHidden());
    }

    void lineWithoutNumberTagIsLeftOut()
    {
        bool notice2 = false;
        // Two ways to have no number: a tag that only begins with a digit, and a line with no
        // separator at all. Neither may keep the good line after them from being shown.
        m_board->noticeBanner()->proc_Dvry_Display({line(QStringLiteral("깨짐"), QStringLiteral("3a")),
                                                    QStringLiteral("태그없음"),
                                                    line(QStringLiteral("정상"), QStringLiteral("7"))},
                                                   notice2, kNoon);
        QCOMPARE(tickerTitles(), QStringList{QStringLiteral("정상")});
        QCOMPARE(ticker()->entries().first().seqNo, 7);
    }

    void clickAsksForTheShownNotice()
    {
        bool notice2 = false;
        m_board->noticeBanner()->proc_Dvry_Display(
            {line(QStringLiteral("첫째"), QStringLiteral("11")), line(QStringLiteral("둘째"), QStringLiteral("12"))},
            notice2, kNoon);
        QSignalSpy spy(m_board->noticeBanner(), &BoardNoticeBanner::noticeClicked);
        // Moves to the second entry before the click, so the expected 12 proves that the shown
        // notice is asked for; a click that used the first entry would give 11.
        ticker()->advance();
        QTest::mouseClick(ticker(), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toLongLong(), 12);
    }

    void bannerTexts_data()
    {
        // The change column is a key that bannerTexts() turns into field edits; an empty key
        // leaves the open group as it is.
        QTest::addColumn<int>("branches");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("banner");
        const QString open = QStringLiteral("  요청:3 배차:2 출발:1 출근:5");
        QTest::newRow("two branches") << 2 << QString() << QString();
        QTest::newRow("open") << 1 << QString() << open;
        QTest::newRow("shared counts") << 1 << QStringLiteral("shared")
                                       << QStringLiteral("  요청:13 배차:22 출발:31 출근:5");
        QTest::newRow("no dispatch") << 1 << QStringLiteral("status0")
                                     << QStringLiteral("  [영업상태 : 배차불가][배송원 콜 보기 : 배송원 콜 안보임]");
        // The closing time equals kNoon's minute, 1200, so the group already counts as closed in
        // that minute. Unlike the status row, the text has no part about rider calls.
        QTest::newRow("closing minute") << 1 << QStringLiteral("etime") << QStringLiteral("  [영업상태 : 배차불가]");
        QTest::newRow("delay") << 1 << QStringLiteral("delay") << open + QStringLiteral(" [지연-15분]");
        QTest::newRow("weekday only") << 1 << QStringLiteral("weekday") << open + QStringLiteral(" [할증 요일:500원]");
        QTest::newRow("weekday not today") << 1 << QStringLiteral("weekday-off") << open;
        QTest::newRow("time and rain %") << 1 << QStringLiteral("time-rain")
                                         << open + QStringLiteral(" [할증 시간:1000원 눈/비:10%]");
        QTest::newRow("no group of that type") << 1 << QStringLiteral("other-type") << QString();
    }
    void bannerTexts()
    {
        // Calls dvryBanner directly with its selection, groups and time as arguments, so these
        // rows need neither the globals nor the ticker.
        QFETCH(int, branches);
        QFETCH(QString, change);
        QFETCH(QString, banner);
        TDVRY_GRP_INFO g = openGroup();
        if (change == QLatin1String("shared"))
            g.VIEW_DATA = QStringLiteral("0000100000");
        else if (change == QLatin1String("status0"))
            g.STATUS_TYPE = QStringLiteral("0");
        else if (change == QLatin1String("etime"))
            g.MNG_ETIME = QStringLiteral("1200");
        else if (change == QLatin1String("delay"))
            g.DELAY_TIME = 15;
        else if (change.startsWith(QLatin1String("weekday"))) {
            // Both weekday rows get the same fee, so the day mask alone decides whether the
            // surcharge is shown.
            g.EX_WEEKDAY_YN = QStringLiteral("Y");
            g.EX_WEEKDAY_FEE = QStringLiteral("500");
            // Sunday first: Wednesday is the fourth day.
            g.EX_WEEKDAY_DAY =
                change == QLatin1String("weekday") ? QStringLiteral("0001000") : QStringLiteral("1110111");
        } else if (change == QLatin1String("time-rain")) {
            g.EX_YN = QStringLiteral("Y");
            g.EX_CHARGE = QStringLiteral("1000");
            // The window from 1100 to 1300 holds kNoon, so the time surcharge applies.
            g.EX_S_TIME = QStringLiteral("1100");
            g.EX_E_TIME = QStringLiteral("1300");
            g.EX_ADD_YN = QStringLiteral("Y");
            g.EX_ADD_FEE = QStringLiteral("10");
            // With type 2 the rain surcharge is printed as a percentage, "10%", while the time
            // surcharge is printed as an amount, "1000원".
            g.EX_ADD_TYPE = QStringLiteral("2");
        } else if (change == QLatin1String("other-type"))
            g.DVRY_TYPE_CD = QStringLiteral("D009");
        QStringList selBr{QStringLiteral("B1")};
        if (branches == 2)
            selBr << QStringLiteral("B2");
        QCOMPARE(dvryBanner(selBr, {QStringLiteral("D001")}, {g}, kNoon), banner);
    }

    void bannerShowsTheBoxWithoutTicker()
    {
        // proc_Dvry_Display takes no selection or groups as arguments; the banner gets them from
        // these globals, so they must be set before the call.
        gsl_SelBrStCode = QStringList{QStringLiteral("B1")};
        gsl_SelDvryTypeCd = QStringList{QStringLiteral("D001")};
        DVRY_GRP_INFO = {openGroup()};
        bool notice2 = false;
        m_board->noticeBanner()->proc_Dvry_Display({}, notice2, kNoon);
        QCOMPARE(banner()->text(), QStringLiteral("  요청:3 배차:2 출발:1 출근:5"));
        // The counterpart of the empty refresh in the ticker test: there the box hid with no lines
        // and no banner, here the banner text alone keeps it shown.
        QVERIFY(!noticeBox()->isHidden());
    }
};

QTEST_MAIN(TestNoticeBanner)
#include "tst_noticebanner.moc"
