// The past-order grids' row colours: the delivery grid's colours, personal colours that were not read
// keeping the palettes, and the other grids' colours.
#include "pastorders_testkit.h"

using namespace pastorderstest;

// Calls the colour functions directly with texts and a palette built in the test, without a grid
// or window, so a failure points at the rule itself. The personal colours are read from globals,
// which is one reason every test starts from a reset.
class TestPastColours : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // The reset comes first: the log path and separator set below are globals too, and a later
        // reset could undo them.
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        gs_Sep = S;
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void cleanup()
    {
        // gs_LogPath names a place inside the folder, so the globals are reset while the folder
        // still exists.
        kv::resetGlobals();
        m_folder.reset();
    }

    // ---- Row colours ----

    void deliveryColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("acc");
        QTest::addColumn<QString>("tran");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground"); // invalid: unchanged
        QTest::newRow("completed") << "4001"
                                   << "N"
                                   << "1"
                                   << "" << QColor(Qt::green) << QColor();
        // Accuracy 3 puts noAddrB in place of the status green, but only for a delivery: the next
        // row differs in takeout "Y" alone and stays green.
        QTest::newRow("completed delivery of low accuracy") << "4001"
                                                            << "N"
                                                            << "3"
                                                            << "" << QColor(0xFF, 0x80, 0) << QColor();
        QTest::newRow("takeout of low accuracy keeps its status") << "4001"
                                                                  << "Y"
                                                                  << "3"
                                                                  << "" << QColor(Qt::green) << QColor();
        // 1007 has no colour of its own in the test's palette and comes out in the gray of 1002.
        // The accuracy "x" is not a number and does not count as low.
        QTest::newRow("waiting 1007 takes the waiting colour") << "1007"
                                                               << "N"
                                                               << "x"
                                                               << "" << QColor(Qt::gray) << QColor();
        // 2002 has no entry either and takes the yellow of 2001.
        QTest::newRow("requested 2002") << "2002"
                                        << "N"
                                        << ""
                                        << "" << QColor(Qt::yellow) << QColor();
        // A text that is no number gets the cyan of 1001, whereas 5000 below is a number without
        // an entry and falls to the normal white.
        QTest::newRow("status not a number reads as received") << "abc"
                                                               << "N"
                                                               << ""
                                                               << "" << QColor(Qt::cyan) << QColor();
        QTest::newRow("other status") << "5000"
                                      << "N"
                                      << ""
                                      << "" << QColor(Qt::white) << QColor();
        // The kind of charge changes the text colour only; the background still follows the
        // status.
        QTest::newRow("approval cancelled") << "4001"
                                            << "N"
                                            << "1"
                                            << "12" << QColor(Qt::green) << QColor(Qt::red);
        // The blanks around 22 do not keep it from being recognised.
        QTest::newRow("receipt cancelled") << "4001"
                                           << "N"
                                           << "1"
                                           << " 22 " << QColor(Qt::green) << QColor(Qt::red);
        // Here black is set explicitly from normalF. With an empty kind, as in the first row, the
        // foreground is left unset.
        QTest::newRow("approved") << "4001"
                                  << "N"
                                  << "1"
                                  << "11" << QColor(Qt::green) << QColor(Qt::black);
        // Text that is present but unreadable gives normalF, neither the red of a cancellation nor
        // the unset colour of an empty kind.
        QTest::newRow("unreadable kind reads as approved") << "4001"
                                                           << "N"
                                                           << "1"
                                                           << "z" << QColor(Qt::green) << QColor(Qt::black);
    }
    void deliveryColours()
    {
        // QFETCH finds its value by name and type, so each line must match an addColumn of the
        // data function.
        QFETCH(QString, status);
        QFETCH(QString, takeout);
        QFETCH(QString, acc);
        QFETCH(QString, tran);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        RowPalette p;
        // The colours all differ, so a result tells which rule gave it. 1007, 2002 and 5000 have
        // no entry, which makes their rows test the fallbacks.
        p.status = {{1001, Qt::cyan}, {1002, Qt::gray}, {2001, Qt::yellow}, {4001, Qt::green}};
        p.normalB = Qt::white;
        p.normalF = Qt::black;
        p.noAddrB = QColor(0xFF, 0x80, 0);
        p.cardCancelF = Qt::red;
        const RowLook look = pastDeliveryRowLook(status, takeout, acc, tran, p);
        // A look without a colour is read as an invalid QColor, which is how the data rows write
        // "unchanged".
        QCOMPARE(look.background.value_or(QColor()), background);
        QCOMPARE(look.foreground.value_or(QColor()), foreground);
    }

    // Personal colours not read yet (the window made before the settings) leave the palette's own: a
    // badly placed destination is orange on the past grid, never black.
    void personalColoursNotReadKeepThePalettes()
    {
        // An invalid QColor stands for a setting that was not read. The third colour is valid and
        // shows that a setting that was read does replace the palette's own.
        USER_SET.ColorNormalB = QColor();
        USER_SET.ColorOrdDvryNoAddrB = QColor();
        USER_SET.ColorNormalF = QColor(0x10, 0x10, 0x10);
        RowPalette p;
        // Has to follow the assignments above, since it takes the settings as they are at the time
        // of the call.
        p.takePersonalColours();
        QCOMPARE(p.normalB, QColor(Qt::white));
        QCOMPARE(p.noAddrB, QColor(0xFF, 0x80, 0x00));
        QCOMPARE(p.normalF, QColor(0x10, 0x10, 0x10));
        // Accuracy 3 on a delivery picks noAddrB, so the orange that was kept must reach the row
        // itself and not just the palette.
        const RowLook look =
            pastDeliveryRowLook(QStringLiteral("4001"), QStringLiteral("N"), QStringLiteral("3"), QString(), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(0xFF, 0x80, 0x00));
    }

    void otherGridColours()
    {
        RowPalette p;
        // normalB and normalF are not set here, so the white and black expected below are the
        // palette's own.
        p.status = {{1002, Qt::gray}, {4001, Qt::green}, {4002, Qt::red}, {4003, Qt::blue}};
        // Store orders: status colour or white, red text for cancelled charges, bold cash.
        RowLook look = pastStoreRowLook(QStringLiteral("4001"), QString(), QStringLiteral("현금"), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(Qt::green));
        QVERIFY(!look.foreground);
        // The fallback is the opposite of the expected value here and in the checks below, so a
        // look that leaves bold unset fails instead of passing by chance.
        QCOMPARE(look.bold.value_or(false), true);
        // 3001 has no entry, so the background is the normal white, while kind 22 still turns the
        // text red.
        look = pastStoreRowLook(QStringLiteral("3001"), QStringLiteral("22"), QStringLiteral("카드"), p);
        QCOMPARE(look.background.value_or(QColor()), QColor(Qt::white));
        QCOMPARE(look.foreground.value_or(QColor()), QColor(Qt::red));
        QCOMPARE(look.bold.value_or(true), false);
        // The caption has to be the cash word alone: with "(P)" after it the row is not bold.
        look = pastStoreRowLook(QStringLiteral("4002"), QStringLiteral("11"), QStringLiteral("현금(P)"), p);
        QCOMPARE(look.foreground.value_or(QColor()), QColor(Qt::black));
        QCOMPARE(look.bold.value_or(true), false);
        // Same-day parcels: compared as texts; other statuses keep the grid's colours.
        QCOMPARE(pastSameDayRowLook(QStringLiteral("1007"), p).background.value_or(QColor()), QColor(Qt::gray));
        QCOMPARE(pastSameDayRowLook(QStringLiteral("4003"), p).background.value_or(QColor()), QColor(Qt::blue));
        // The same 3001 that gives white on a store order leaves the background unset here.
        QVERIFY(!pastSameDayRowLook(QStringLiteral("3001"), p).background);
        // The leading blank is enough to miss the entry of 4001, as nothing trims the text or
        // turns it into a number.
        QVERIFY(!pastSameDayRowLook(QStringLiteral(" 4001"), p).background);
    }
};

// Supplies main and runs the test slots. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestPastColours)
#include "tst_pastcolours.moc"
