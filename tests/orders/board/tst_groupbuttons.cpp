// The board's group buttons built alone in a tool row: each button's click runs its own hook only, the
// group-settings and grouping buttons wait hidden until they are shown, and a click without its hook
// installed is reported as a missing service.

#include "foundation/system/services.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "testenv.h"

#include <QHBoxLayout>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestGroupButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void aClickRunsItsOwnHook_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hook");
        QTest::addColumn<bool>("hiddenAtStart");
        QTest::newRow("묶음배송") << "btnA3Group"
                                  << "grouping" << true;
        QTest::newRow("인증단말기") << "btnRegDevice"
                                    << "registeredPcs" << false;
        QTest::newRow("배송그룹설정") << "btnDvryGrpSet"
                                      << "groupSettings" << true;
    }
    void aClickRunsItsOwnHook()
    {
        QFETCH(QString, button);
        QFETCH(QString, hook);
        QFETCH(bool, hiddenAtStart);
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardGroupButtons buttons(&board, row);
        QStringList ran;
        buttons.btnA3GroupClickHook = [&] { ran << QStringLiteral("grouping"); };
        buttons.btnRegDeviceClickHook = [&] { ran << QStringLiteral("registeredPcs"); };
        buttons.btnDvryGrpSetClickHook = [&] { ran << QStringLiteral("groupSettings"); };
        board.show();

        auto *b = namedControl<QPushButton>(&board, button.toLatin1().constData());
        QVERIFY(b);
        QCOMPARE(b->isHidden(), hiddenAtStart);
        buttons.setGroupSettingsShown(true);
        buttons.setGroupingShown(true);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(ran, QStringList{hook});

        buttons.setGroupSettingsShown(false);
        buttons.setGroupingShown(false);
        QCOMPARE(b->isHidden(), hiddenAtStart);
    }

    // A button whose window was never installed says so in the log's list of missing services.
    void aClickWithoutItsHookIsReportedMissing()
    {
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardGroupButtons buttons(&board, row);
        board.show();
        QTest::mouseClick(namedControl<QPushButton>(&board, "btnRegDevice"), Qt::LeftButton);
        QVERIFY(kv::reportedMissingServices().contains(QStringLiteral("board.openRegDeviceAdmin")));
    }
};

QTEST_MAIN(TestGroupButtons)
#include "tst_groupbuttons.moc"
