// Opening a dispatch board from the "관제" button: which board is created, handed the waiting orders,
// read and shown, and which boards are freed; and the map board's geometry in the settings file.

#include "dispatch/boardopening.h"
#include "dispatch/mapboard/boardgeometry.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::dispatch;
using kv::menu::Board;

namespace {

// Gives the word that a recorded call carries for a board. Whatever is neither Rider nor Map comes
// out as "order", so a further Board value would be logged as the order-driven board.
QString name(Board b)
{
    return b == Board::Rider ? QStringLiteral("classic")
           : b == Board::Map ? QStringLiteral("map")
                             : QStringLiteral("order");
}

// Stands in for the real windows: it keeps which boards exist and writes down what openBoard()
// asks for, in order. The tests compare the whole list, so an extra, lost or reordered call fails
// them.
class RecordingWindows : public BoardWindows
{
public:
    QSet<Board> open;
    QStringList calls;
    // Answers from the set that create() and release() maintain, so a second openBoard() sees what
    // the first one left. The question itself is not recorded and is therefore absent from the
    // expected lists.
    bool exists(Board board) const override { return open.contains(board); }
    void create(Board board) override
    {
        open.insert(board);
        calls << QStringLiteral("create ") + name(board);
    }
    void firstRead(Board board) override { calls << QStringLiteral("read ") + name(board); }
    void show(Board board) override { calls << QStringLiteral("show ") + name(board); }
    void release(Board board) override
    {
        open.remove(board);
        calls << QStringLiteral("free ") + name(board);
    }
    void handOver() override { calls << QStringLiteral("handOver"); }
    void setCheckColumnShown(bool shown) override
    {
        calls << (shown ? QStringLiteral("check on") : QStringLiteral("check off"));
    }
    void setWorkControlHintShown(bool shown) override
    {
        calls << (shown ? QStringLiteral("hint on") : QStringLiteral("hint off"));
    }
    void selectFirstPage() override { calls << QStringLiteral("first page"); }
    void branchCloseUp() override { calls << QStringLiteral("branches"); }
};

} // namespace

class TestBoardOpening : public QObject
{
    Q_OBJECT

    RecordingWindows w;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // QtTest runs init() before each test function and each data row, so a row starts with no
        // board open and an empty list.
        w = RecordingWindows();
        // These flags are globals and outlive w. Left set by an earlier row, gb_WkFirstReadyData
        // would suppress the hand-over that the first test expects.
        gb_WkFirstReadyData = gb_WkFirstReadyDataO = false;
    }

    void firstOpeningHandsTheOrdersOverOnce()
    {
        openBoard(QStringLiteral("3"), w);
        // The hand-over comes between creating the board and its first read. The parentheses
        // around the list keep its commas from splitting the macro's arguments.
        QCOMPARE(w.calls,
                 QStringList({"hint off", "create map", "handOver", "read map", "check off", "show map", "branches"}));
        QVERIFY(gb_WkFirstReadyData);
        // Opened again: the same window is shown, nothing is read or handed over.
        w.calls.clear();
        openBoard(QStringLiteral("3"), w);
        QCOMPARE(w.calls, QStringList({"hint off", "show map", "branches"}));
        QVERIFY(gb_WkFirstReadyData);
    }

    void orderedAlreadyHandedOverAreNotHandedAgain()
    {
        // Set by hand as if the orders had been handed over before: the board is still created and
        // read, but "handOver" is missing from the list.
        gb_WkFirstReadyData = true;
        openBoard(QStringLiteral("2"), w);
        QCOMPARE(w.calls,
                 QStringList({"hint off", "create classic", "read classic", "check off", "show classic", "branches"}));
    }

    // The calls column covers the second opening alone. In these rows the new board is shown
    // before the old one is freed, and the flags are compared as they stand at the end.
    void switchingFreesTheOtherKind_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("readySent");
        QTest::addColumn<bool>("readySentO");
        // The new board is made while the flag of the old one is still set: no hand-over now, the next
        // live batch does it.
        QTest::newRow("map to classic") << "3"
                                        << "2"
                                        << QStringList{"hint off",     "create classic", "read classic", "check off",
                                                       "show classic", "free map",       "branches"}
                                        << false << false;
        QTest::newRow("classic to map") << "2"
                                        << "3" << QStringList{"hint off", "create map",   "read map", "check off",
                                                              "show map", "free classic", "branches"}
                                        << false << false;
        // The order-driven board has its own flag, gb_WkFirstReadyDataO, which ends set although
        // no "handOver" is listed; gb_WkFirstReadyData ends cleared once the map board is freed.
        QTest::newRow("map to order-driven")
            << "3"
            << "1" << QStringList{"hint on",  "create order", "first page", "read order",
                                  "check on", "show order",   "free map",   "branches"}
            << false << true;
        // "9" opens the order-driven board just as "1" does above. That sets the other flag, so
        // gb_WkFirstReadyData is still false when the map board is made and the hand-over takes
        // place at once.
        QTest::newRow("order-driven to map") << "9"
                                             << "3" << QStringList{"hint off",  "create map", "handOver",   "read map",
                                                                   "check off", "show map",   "free order", "branches"}
                                             << true << false;
    }
    void switchingFreesTheOtherKind()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, calls);
        QFETCH(bool, readySent);
        QFETCH(bool, readySentO);
        openBoard(first, w);
        w.calls.clear();
        openBoard(second, w);
        QCOMPARE(w.calls, calls);
        QCOMPARE(w.open.size(), 1);
        QCOMPARE(gb_WkFirstReadyData, readySent);
        QCOMPARE(gb_WkFirstReadyDataO, readySentO);
    }

    void geometryDefaults_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("tool");
        // Main window 100,50 1001x700; design size 800x600: centred, the halving truncated.
        QTest::newRow("nothing saved") << "" << QRect(200, 100, 800, 600) << 380 << 900;
        QTest::newRow("saved") << "Left=5\nTop=6\nWidth=700\nHeigth=500\nLeft1Width=423\nAdvToolWidth=850\n"
                               << QRect(5, 6, 700, 500) << 423 << 850;
        // A value that is not wholly a number counts as absent: "9z" gives the default 900, not 9,
        // and the empty Left1Width gives 380.
        QTest::newRow("not numbers") << "Left=x\nWidth=wide\nLeft1Width=\nAdvToolWidth=9z\n"
                                     << QRect(200, 100, 800, 600) << 380 << 900;
        // The saved width takes part in the centring: left is 100 + (1001 - 601) / 2 = 300, while
        // the height stays 600 and the top 100.
        QTest::newRow("width alone re-centres") << "Width=601\n" << QRect(300, 100, 601, 600) << 380 << 900;
    }
    void geometryDefaults()
    {
        QFETCH(QString, ini);
        QFETCH(QRect, window);
        QFETCH(int, ready);
        QFETCH(int, tool);
        kv::test::TempProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("settings.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[WORK_CONTROL]\n") + ini.toUtf8());
        f.close();
        kv::IniFile file(path);
        const BoardGeometry g = readBoardGeometry(&file, QSize(800, 600), QRect(100, 50, 1001, 700));
        QCOMPARE(g.window, window);
        QCOMPARE(g.readyWidth, ready);
        QCOMPARE(g.toolWidth, tool);
    }

    void geometryRoundTrip()
    {
        kv::test::TempProgramFolder folder;
        kv::IniFile file(folder.filePath(QStringLiteral("settings.ini")));
        BoardGeometry g;
        g.window = QRect(-20, 30, 1200, 800);
        g.readyWidth = 400;
        g.toolWidth = 950;
        writeBoardGeometry(&file, g);
        // The key in the settings file is spelled "Heigth"; another spelling would lose the
        // heights already saved.
        QCOMPARE(file.ReadString(QStringLiteral("WORK_CONTROL"), QStringLiteral("Heigth"), QString()),
                 QStringLiteral("800"));
        // The fallbacks passed here, a 1x1 size and a null rectangle, cannot produce the values
        // written, so a match shows that they were read back, the negative left included.
        const BoardGeometry back = readBoardGeometry(&file, QSize(1, 1), QRect());
        QCOMPARE(back.window, g.window);
        QCOMPARE(back.readyWidth, 400);
        QCOMPARE(back.toolWidth, 950);
        // Without a file the defaults apply: 800x600 centred in 1000x800 leaves (1000 - 800) / 2 =
        // 100 on the left and (800 - 600) / 2 = 100 above.
        QCOMPARE(readBoardGeometry(nullptr, QSize(800, 600), QRect(0, 0, 1000, 800)).window, QRect(100, 100, 800, 600));
    }
};

QTEST_GUILESS_MAIN(TestBoardOpening)
#include "tst_boardopening.moc"
