// Whether a page holds work that closing or reopening it would drop: open on its host (also behind another
// screen), opened with a snapshot, and changed since.
#include "widgets/snapshot.h"

#include "msgboxanswerer.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class TstSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void unsavedWork_data()
    {
        QTest::addColumn<bool>("opened");     // the page took its snapshot when it was opened
        QTest::addColumn<bool>("typed");      // the user typed since
        QTest::addColumn<bool>("pageClosed"); // the page itself was hidden (closed)
        QTest::addColumn<bool>("hostHidden"); // the host is behind another screen
        QTest::addColumn<bool>("holds");
        QTest::newRow("typed, shown") << true << true << false << false << true;
        QTest::newRow("typed, host behind the board") << true << true << false << true << true;
        QTest::newRow("untouched") << true << false << false << false << false;
        QTest::newRow("typed, page closed") << true << true << true << false << false;
        QTest::newRow("never opened") << false << true << false << false << false;
    }
    void unsavedWork()
    {
        QFETCH(bool, opened);
        QFETCH(bool, typed);
        QFETCH(bool, pageClosed);
        QFETCH(bool, hostHidden);
        QWidget host;
        auto *page = new QWidget(&host);
        auto *edit = new QLineEdit(page);
        (new QVBoxLayout(page))->addWidget(edit);
        host.show();
        const QStringList snapshot = opened ? kv::editorValues({edit}) : QStringList();
        if (typed)
            edit->setText(QStringLiteral("벨 누르지 마세요"));
        if (pageClosed)
            page->hide();
        if (hostHidden)
            host.hide();
        QTEST(kv::holdsUnsavedWork(page, snapshot, kv::editorValues({edit})), "holds");
    }

    // "닫기" on a page that keeps its work in a PageWork: it closes at once without typed work, asks when
    // there is some, and stays when the user keeps it. Loading again (takeOpened) makes the typed text the
    // page's own.
    void closeAsked_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("loadedAgain"); // takeOpened after the typing
        QTest::addColumn<int>("answer");       // to the question; 0: no question expected
        QTest::addColumn<bool>("closes");
        QTest::newRow("untouched") << false << false << 0 << true;
        QTest::newRow("typed, dropped") << true << false << 1 << true;
        QTest::newRow("typed, kept") << true << false << 2 << false;
        QTest::newRow("typed, then loaded") << true << true << 0 << true;
    }
    void closeAsked()
    {
        QFETCH(bool, typed);
        QFETCH(bool, loadedAgain);
        QFETCH(int, answer);
        QWidget page;
        auto *edit = new QLineEdit(&page);
        page.show();
        kv::PageWork work(&page, [edit] { return kv::editorValues({edit}); });
        work.takeOpened();
        if (typed)
            edit->setText(QStringLiteral("현관 비밀번호"));
        if (loadedAgain)
            work.takeOpened();
        QCOMPARE(work.unsaved(), answer != 0);
        kv::test::MsgBoxAnswerer boxes;
        if (answer)
            boxes.answer(answer);
        bool closed = false;
        work.closeAsked([&closed] { closed = true; });
        QTEST(closed, "closes");
        QCOMPARE(boxes.shownCount(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(boxes.last().kind, QStringLiteral("Q"));
    }
};

QTEST_MAIN(TstSnapshot)
#include "tst_snapshot.moc"
