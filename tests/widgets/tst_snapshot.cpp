// Whether a page holds work that closing or reopening it would drop: open on its host (also behind another
// screen), opened with a snapshot, and changed since.
#include "widgets/snapshot.h"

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
};

QTEST_MAIN(TstSnapshot)
#include "tst_snapshot.moc"
