// The wait's notice and the message boxes: a box always stands above the notice. The offscreen platform
// keeps no stacking order, so the check is the one the user relies on: the notice is hidden whenever a box
// is open, and comes back only while the wait still runs.

#include "mainwindow/waitnotice.h"
#include "testenv.h"
#include "widgets/dialogs/msgboxform.h"

#include <QLabel>
#include <QTest>

#include <memory>

class TstWaitNotice : public QObject
{
    Q_OBJECT

    static std::unique_ptr<kv::MsgBoxForm> box()
    {
        return std::make_unique<kv::MsgBoxForm>(QStringLiteral("응답이 없습니다"), kv::MsgDlgType::Error,
                                                kv::MsgDlgButtons(kv::MsgDlgButton::Ok));
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Which comes first, the notice or the box, and whether the wait still runs when the box goes.
    void boxStandsAboveTheNotice_data()
    {
        QTest::addColumn<bool>("boxFirst");
        QTest::addColumn<bool>("waitEndsUnderTheBox");
        QTest::newRow("box over a shown notice") << false << false;
        QTest::newRow("wait begins behind an open box") << true << false;
        QTest::newRow("wait ends while the box is open") << false << true;
    }
    void boxStandsAboveTheNotice()
    {
        QFETCH(bool, boxFirst);
        QFETCH(bool, waitEndsUnderTheBox);
        kv::WidgetWaitPresenter presenter;
        const auto form = box();
        const QString text = QStringLiteral("서버의 주소를 찾는 중입니다 (최대 10초, 3초 경과)");
        if (boxFirst)
            form->show();
        presenter.begin(QStringLiteral("서버의 주소를 찾는 중입니다"), 10000);
        presenter.showNotice(text);
        QVERIFY(presenter.notice());
        if (!boxFirst) {
            QVERIFY(presenter.notice()->isVisible());
            form->show();
        }
        QVERIFY(kv::WidgetWaitPresenter::messageBoxOpen());
        QVERIFY2(!presenter.notice()->isVisible(), "the notice covers the box");
        // The seconds go on counting under the box, and each round of the wait keeps the notice away.
        presenter.showNotice(text + QStringLiteral(" "));
        presenter.tick(4000);
        QVERIFY(!presenter.notice()->isVisible());
        QCOMPARE(presenter.notice()->text(), text + QStringLiteral(" "));
        if (waitEndsUnderTheBox)
            presenter.end();
        form->hide();
        QVERIFY(!kv::WidgetWaitPresenter::messageBoxOpen());
        // Once the box is gone, the notice is back while the wait runs, and gone for good after it.
        QCOMPARE(presenter.notice()->isVisible(), !waitEndsUnderTheBox);
        presenter.end();
        QVERIFY(!presenter.notice()->isVisible());
    }

    // Two boxes, one over the other: the notice waits for the last one.
    void noticeWaitsForTheLastBox()
    {
        kv::WidgetWaitPresenter presenter;
        const auto first = box();
        const auto second = box();
        presenter.begin(QStringLiteral("서버에 연결하는 중입니다"), 10000);
        presenter.showNotice(QStringLiteral("서버에 연결하는 중입니다 (최대 10초)"));
        first->show();
        second->show();
        first->hide();
        QVERIFY(!presenter.notice()->isVisible());
        second.get()->close();
        QVERIFY(presenter.notice()->isVisible());
        presenter.end();
    }
};

QTEST_MAIN(TstWaitNotice)
#include "tst_waitnotice.moc"
