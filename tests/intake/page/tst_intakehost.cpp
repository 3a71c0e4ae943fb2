// The intake host: a click that reaches it within the double-click interval after one of its pages closed
// under the mouse is the rest of that click (the second click of a double-click on "접수"), not an action
// on the page that came to the front; clicks elsewhere, and clicks after the interval, act as usual.
#include "intake/page/frm_acp.h"
#include "testenv.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TstIntakeHost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void clickAfterAPageClosedUnderTheMouseIsDropped()
    {
        TFRM_ACP host;
        FRM_ACP = &host;
        const auto restore = qScopeGuard([] { FRM_ACP = nullptr; });
        auto *first = new QPushButton(QStringLiteral("접수"));
        auto *second = new QPushButton(QStringLiteral("접수"));
        host.placeOnPage(0, first);
        host.placeOnPage(1, second);
        host.cxPageControl1->setTabVisible(0, true);
        host.cxPageControl1->setTabVisible(1, true);
        host.cxPageControl1->setCurrentIndex(0);
        host.show();
        QPushButton outside(QStringLiteral("밖"));
        outside.show();
        int saves = 0, secondSaves = 0, outsideClicks = 0;
        // "접수" saves and closes its page, as a save does.
        connect(first, &QPushButton::clicked, &host, [&] {
            ++saves;
            kv::intake::closeHostedPage(first, 0, 0, QStringLiteral("test"));
        });
        connect(second, &QPushButton::clicked, &host, [&] { ++secondSaves; });
        connect(&outside, &QPushButton::clicked, &host, [&] { ++outsideClicks; });

        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(saves, 1);
        QCOMPARE(host.cxPageControl1->currentIndex(), 1);
        QVERIFY(host.holdingClicks());
        // The double-click's second click lands on the page that slid under the mouse: nothing happens.
        QTest::mouseDClick(second, Qt::LeftButton);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(secondSaves, 0);
        // Outside the host a click acts at once.
        QTest::mouseClick(&outside, Qt::LeftButton);
        QCOMPARE(outsideClicks, 1);
        // After the interval the page takes clicks again.
        QTRY_VERIFY_WITH_TIMEOUT(!host.holdingClicks(), QApplication::doubleClickInterval() + 2000);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(secondSaves, 1);
    }
};

QTEST_MAIN(TstIntakeHost)
#include "tst_intakehost.moc"
