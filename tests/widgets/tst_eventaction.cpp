// The mouse-event actions of labels and edits: which event runs which action, and that the widget still
// gets every event.
#include "widgets/events/eventaction.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

// A label that counts the mouse events it receives itself.
class CountingLabel : public QLabel
{
public:
    int received = 0;

protected:
    bool event(QEvent *e) override
    {
        // Only the three types the rows send are counted, so other events a label may receive
        // don't disturb the expected count of one.
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick ||
            e->type() == QEvent::Enter)
            ++received;
        return QLabel::event(e);
    }
};

} // namespace

class TstEventAction : public QObject
{
    Q_OBJECT

private slots:
    void actions_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("fired");

        const int release = QEvent::MouseButtonRelease, dbl = QEvent::MouseButtonDblClick, enter = QEvent::Enter;
        QTest::newRow("left release") << release << int(Qt::LeftButton) << "click";
        // An empty name means no action may run, yet the label must still receive the release.
        QTest::newRow("right release") << release << int(Qt::RightButton) << "";
        QTest::newRow("double click") << dbl << int(Qt::LeftButton) << "double";
        QTest::newRow("enter") << enter << int(Qt::NoButton) << "enter";
    }
    void actions()
    {
        QFETCH(int, event);
        QFETCH(int, button);
        QFETCH(QString, fired);
        CountingLabel label;
        QStringList runs;
        // All three actions sit on the same label, so each row also proves that the other two stay
        // silent.
        kv::onLeftRelease(&label, [&] { runs << QStringLiteral("click"); });
        kv::onDoubleClick(&label, [&] { runs << QStringLiteral("double"); });
        kv::onMouseEnter(&label, [&] { runs << QStringLiteral("enter"); });
        const QPointF at(2, 2);
        if (event == QEvent::Enter) {
            QEnterEvent e(at, at, at);
            QCoreApplication::sendEvent(&label, &e);
        } else {
            const auto b = Qt::MouseButton(button);
            // Qt's last button argument holds the buttons still down after the event: a left
            // release passes LeftButton then NoButton, a double-click LeftButton twice.
            QMouseEvent e(QEvent::Type(event), at, at, b, event == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(&label, &e);
        }
        // The empty name must become an empty list; QStringList{fired} would hold one empty string
        // and never equal an empty runs.
        QCOMPARE(runs, fired.isEmpty() ? QStringList() : QStringList{fired});
        // A filter that swallowed the event would leave 0 here, a second delivery 2.
        QCOMPARE(label.received, 1);
    }

    // The watcher ends with its widget: no action runs for a widget that is gone.
    void watcherEndsWithWidget()
    {
        auto *label = new QLabel;
        QPointer<QLabel> watched(label);
        int runs = 0;
        kv::onDoubleClick(label, [&] { ++runs; });
        // A fresh label has no children, so the single child is what onDoubleClick added; QObject
        // ownership deletes it with the label.
        QCOMPARE(label->children().size(), 1);
        delete label;
        QVERIFY(watched.isNull());
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TstEventAction)
#include "tst_eventaction.moc"
