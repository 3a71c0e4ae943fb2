// A row wider than its window stands in a sideways-scrolling strip: the window no longer takes the row's
// width, every control stays reachable by scrolling, and the strip shows and hides with its row.

#include "widgets/labels/hstrip.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

class TestHStrip : public QObject
{
    Q_OBJECT

    // A window with a row of forty buttons in a strip, and a second row placed after it.
    struct Window
    {
        QWidget top;
        QWidget *row = nullptr;
        QScrollArea *strip = nullptr;
        QWidget *after = nullptr;
        Window()
        {
            auto *v = new QVBoxLayout(&top);
            row = new QWidget(&top);
            auto *h = new QHBoxLayout(row);
            for (int i = 0; i < 40; ++i)
                h->addWidget(new QPushButton(QStringLiteral("단추 %1").arg(i), row));
            strip = kv::horizontalStrip(row);
            v->addWidget(strip);
            after = new QWidget(&top);
            v->insertWidget(v->indexOf(kv::stripOf(row)) + 1, after);
        }
    };

private slots:
    void rowNoLongerWidensItsWindow()
    {
        Window w;
        QVERIFY(w.row->minimumSizeHint().width() > 1500);
        QVERIFY(w.top.minimumSizeHint().width() < 300);
        QCOMPARE(kv::stripOf(w.row), static_cast<QWidget *>(w.strip));
        QCOMPARE(kv::stripOf(w.after), w.after); // a widget outside any strip stands for itself
        QCOMPARE(qobject_cast<QVBoxLayout *>(w.top.layout())->indexOf(w.after), 1);

        w.top.resize(600, 200);
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        // The last button is reached by scrolling the strip.
        QScrollBar *bar = w.strip->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(w.strip->height(), w.strip->maximumHeight()); // the strip keeps its own height
        auto *last = w.row->findChildren<QPushButton *>().constLast();
        w.strip->ensureWidgetVisible(last);
        QVERIFY(bar->value() > 0);
    }

    void stripFollowsItsRow()
    {
        Window w;
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        QVERIFY(w.strip->isVisible());
        w.row->hide();
        QVERIFY(!w.strip->isVisible());
        w.row->show();
        QVERIFY(w.strip->isVisible() && w.row->isVisible());
        w.row->setVisible(false);
        QVERIFY(w.strip->isHidden());

        // A row hidden before it goes into its strip keeps the strip hidden until it is shown.
        QWidget top;
        auto *v = new QVBoxLayout(&top);
        auto *row = new QWidget(&top);
        row->hide();
        QScrollArea *strip = kv::horizontalStrip(row);
        v->addWidget(strip);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QVERIFY(!strip->isVisible());
        row->show();
        QVERIFY(strip->isVisible());
    }
};

QTEST_MAIN(TestHStrip)
#include "tst_hstrip.moc"
