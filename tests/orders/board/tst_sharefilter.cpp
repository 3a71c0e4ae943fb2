// The board's group filter built alone in a tool row: group mode shows the own and shared group pressed
// and enabled with one branch only, dispatch mode hides and releases them; the rights enable the own group
// alone; the own group's enabled state is its own, also inside a disabled window; a click on either is told.

#include "namedcontrol.h"
#include "orders/board/boardrights.h"
#include "orders/board/sections/boardsharefilter.h"
#include "testenv.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestShareFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void groupModeSetsTheButtons_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("oneBranch");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("group, one branch") << true << true << true;
        QTest::newRow("group, several branches") << true << false << false;
        QTest::newRow("dispatch, one branch") << false << true << false;
    }
    void groupModeSetsTheButtons()
    {
        QFETCH(bool, group);
        QFETCH(bool, oneBranch);
        QFETCH(bool, enabled);
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardShareFilter share(&board, row);
        board.show();
        QVERIFY(share.ownGroupPressed() && share.sharedGroupPressed()); // group mode at the start

        share.releaseGroups();
        share.setGroupMode(group, oneBranch);
        for (const char *name : {"CBT_ORD_IN", "CBT_WK_IN"}) {
            auto *b = namedControl<QPushButton>(&board, name);
            QCOMPARE(b->isVisible(), group);
            QCOMPARE(b->isChecked(), group);
            QCOMPARE(b->isEnabled(), enabled);
        }
        QCOMPARE(share.ownGroupPressed(), group);
        QCOMPARE(share.sharedGroupPressed(), group);
        QCOMPARE(share.ownGroupEnabled(), enabled);
    }

    // The rights decide the own group; the other group buttons are never offered. A disabled window (the
    // main window while it loads) leaves the own group's state its own.
    void rightsEnableTheOwnGroupOnly_data()
    {
        QTest::addColumn<bool>("orderIn");
        QTest::newRow("own group allowed") << true;
        QTest::newRow("own group not allowed") << false;
    }
    void rightsEnableTheOwnGroupOnly()
    {
        QFETCH(bool, orderIn);
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardShareFilter share(&board, row);
        BoardRights rights;
        rights.orderIn = orderIn;
        share.applyRights(rights);
        board.setEnabled(false);
        QCOMPARE(share.ownGroupEnabled(), orderIn);
        for (const char *name :
             {"CBT_WK_ALL", "CBT_WK_IN", "CBT_WK_OUT", "CBT_CTH_WK_ALL", "CBT_CTH_WK_IN", "CBT_CTH_WK_OUT"})
            QVERIFY2(namedControl<QPushButton>(&board, name)->testAttribute(Qt::WA_ForceDisabled), name);
    }

    void aClickIsToldByItsButton()
    {
        QWidget board;
        auto *row = new QHBoxLayout(&board);
        BoardShareFilter share(&board, row);
        share.enableForOneBranch(true);
        board.show();
        QSignalSpy own(&share, &BoardShareFilter::ownGroupClicked);
        QSignalSpy shared(&share, &BoardShareFilter::sharedGroupClicked);
        QTest::mouseClick(namedControl<QPushButton>(&board, "CBT_ORD_IN"), Qt::LeftButton);
        QCOMPARE(own.size(), 1);
        QCOMPARE(shared.size(), 0);
        QVERIFY(!share.ownGroupPressed()); // the click released it
        QTest::mouseClick(namedControl<QPushButton>(&board, "CBT_WK_IN"), Qt::LeftButton);
        QCOMPARE(own.size(), 1);
        QCOMPARE(shared.size(), 1);
    }
};

QTEST_MAIN(TestShareFilter)
#include "tst_sharefilter.moc"
