// A dialog waiting for the user stays above the windows the console opens by itself meanwhile (the
// message list, a notice, an alert); the dialog's own menus and windows are left above it.

#include "testenv.h"
#include "widgets/dialogs/modalontop.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Filled by the callback registered in initTestCase() and emptied by init(). A QPointer turns null
// when its widget is destroyed, so an entry that outlives its dialog compares as null instead of
// dangling.
QList<QPointer<QWidget>> g_raised;

} // namespace

class TstModalOnTop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(kv::installModalOnTop([](QWidget *w) { g_raised << w; }));
    }
    // Qt Test runs this before each data row too, so the expected count of 0 or 1 belongs to a
    // single row.
    void init() { g_raised.clear(); }

    void whichWindowsRaiseTheDialog_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("raises");
        QTest::newRow("a plain window") << "plain" << true;
        QTest::newRow("a frameless window kept on top (the message list)") << "on top" << true;
        QTest::newRow("a tool window (a notice)") << "tool" << true;
        QTest::newRow("a menu") << "popup" << false;
        QTest::newRow("a tooltip") << "tooltip" << false;
        QTest::newRow("another modal dialog") << "modal" << false;
        QTest::newRow("a window of the dialog's own") << "own" << false;
        QTest::newRow("the dialog itself") << "itself" << false;
    }

    void whichWindowsRaiseTheDialog()
    {
        QFETCH(QString, shown);
        QFETCH(bool, raises);
        QDialog modal;
        modal.setModal(true);
        modal.show();
        // Owns the parentless windows. The "own" window is deleted by its parent, the dialog, and
        // so is reached only through w.
        std::unique_ptr<QWidget> other;
        QWidget *w = nullptr;
        if (shown == QLatin1String("plain")) {
            other = std::make_unique<QWidget>();
        } else if (shown == QLatin1String("on top")) {
            other = std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        } else if (shown == QLatin1String("tool")) {
            other = std::make_unique<QDialog>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        } else if (shown == QLatin1String("popup")) {
            other = std::make_unique<QMenu>();
        } else if (shown == QLatin1String("tooltip")) {
            other = std::make_unique<QWidget>(nullptr, Qt::ToolTip);
        } else if (shown == QLatin1String("modal")) {
            auto d = std::make_unique<QDialog>();
            d->setModal(true);
            other = std::move(d);
        } else if (shown == QLatin1String("own")) {
            w = new QWidget(&modal, Qt::Tool);
        } else {
            w = &modal;
        }
        if (other)
            w = other.get();
        // The predicate is asked while the new window is still hidden; the recorded list then
        // checks what really showing it does.
        QCOMPARE(kv::raisesModalAgain(w, &modal), raises);
        if (w != &modal)
            w->show();
        // Runs the event loop so that a queued raise can arrive before the count. In the rows that
        // expect none, this gives an unwanted raise time to show up.
        QTest::qWait(20);
        // An exact count, so raising the dialog twice for one window fails as well.
        QCOMPARE(g_raised.size(), raises ? 1 : 0);
        if (raises)
            QCOMPARE(g_raised.constFirst().data(), &modal);
    }

    // Nothing is raised when no dialog waits, or when the dialog has closed.
    void noDialogNoRaise()
    {
        QCOMPARE(kv::raisesModalAgain(nullptr, nullptr), false);
        QDialog modal;
        modal.setModal(true);
        modal.show();
        // The dialog stays alive and flagged modal, so the false expected below has to come from
        // its being hidden, not from a null pointer.
        modal.hide();
        QWidget plain;
        QCOMPARE(kv::raisesModalAgain(&plain, &modal), false);
        plain.show();
        QTest::qWait(20);
        QVERIFY(g_raised.isEmpty());
    }
};

QTEST_MAIN(TstModalOnTop)
#include "tst_modalontop.moc"
