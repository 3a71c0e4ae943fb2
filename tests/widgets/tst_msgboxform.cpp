// The real message box offscreen: keys, title-bar close, button order, caption widening, auto-close and
// the owner going away while a box waits.

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "testenv.h"
#include "widgets/dialogs/msgboxform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Written by recordFailure(), cleared when a RecordFailures is constructed, and read by
// realBoxInTestIsFault().
QStringList g_failures;
void recordFailure(const QString &message)
{
    g_failures << message;
}

// Installs a recording failure handler for the seam, so a test can watch a fault without ending the run.
struct RecordFailures
{
    RecordFailures()
    {
        g_failures.clear();
        kv::MsgBoxSeam::setFailureHandler(&recordFailure);
    }
    // A failed QVERIFY or QCOMPARE returns from the test function early; the destructor takes the
    // handler out on that path too.
    ~RecordFailures() { kv::MsgBoxSeam::setFailureHandler(nullptr); }
};

// Lets real boxes appear for one test.
struct RealBoxes
{
    RealBoxes() { kv::MsgBoxSeam::setRealBoxesForbidden(false); }
    // Sets the flag back to forbidden outright, not to its earlier value, so two of these must not
    // overlap: the first one destroyed would forbid boxes for the other.
    ~RealBoxes() { kv::MsgBoxSeam::setRealBoxesForbidden(true); }
};

// Texts come in the order of buttons(), so comparing the list checks each caption's place as well
// as its wording.
QStringList captions(const kv::MsgBoxForm &form)
{
    QStringList out;
    for (const QPushButton *b : form.buttons())
        out << b->text();
    return out;
}

} // namespace

class TestMsgBoxForm : public QObject
{
    Q_OBJECT

private:
    // Real boxes, as the program shows them.
    kv::ScopedWidgetMsgBoxes m_boxes;

private slots:
    // Order matters: the edition index is set before the edition strings are applied, and the
    // language code before proc_SetLanguage(). Later tests compare against gs_AdminTitle and a
    // Korean default caption.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyEditionStrings();
        gs_LangCode = QStringLiteral("0001");
        proc_SetLanguage();
    }
    // autoClose() and the nested-box test overwrite these settings, so each test and data row
    // starts again from the same values.
    void init()
    {
        USER_SET.MsgClose = 1;
        USER_SET.MsgTime = 1500;
    }

    // With the test environment in place a real box never blocks a test that forgot its answerer.
    void realBoxInTestIsFault()
    {
        // No RealBoxes is created here, so boxes stay forbidden. The call must return 0, which is
        // no button's result, record exactly one failure, and leave neither go_MsgForm set nor a
        // stray top-level box behind.
        RecordFailures failures;
        QCOMPARE(func_ShowMsg(QStringLiteral("blocked"), QStringLiteral("Q")), 0);
        QCOMPARE(g_failures.size(), 1);
        QVERIFY(!go_MsgForm);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<kv::MsgBoxForm *>(w));
    }

    void keys_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // The expected results are 1 for Ok, 2 for Cancel, 6 for Yes and 7 for No. Escape picks
        // the negative button where there is one; with Ok alone it gives 1, the same as Enter.
        const int ok = int(kv::MsgDlgButton::Ok);
        const int okCancel = int(kv::MsgDlgButton::Ok | kv::MsgDlgButton::Cancel);
        const int yesNo = int(kv::MsgDlgButton::Yes | kv::MsgDlgButton::No);
        QTest::newRow("information enter") << ok << int(Qt::Key_Return) << 1;
        QTest::newRow("information escape") << ok << int(Qt::Key_Escape) << 1;
        QTest::newRow("question enter") << okCancel << int(Qt::Key_Return) << 1;
        QTest::newRow("question keypad enter") << okCancel << int(Qt::Key_Enter) << 1;
        QTest::newRow("question escape") << okCancel << int(Qt::Key_Escape) << 2;
        QTest::newRow("choice enter") << yesNo << int(Qt::Key_Return) << 6;
        QTest::newRow("choice escape") << yesNo << int(Qt::Key_Escape) << 7;
    }
    void keys()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, result);
        kv::MsgBoxForm form(QStringLiteral("x"), kv::MsgDlgType::Custom, kv::MsgDlgButtons::fromInt(buttons));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Plants a value that no button returns, so a key that does nothing cannot pass on a
        // leftover result.
        form.setResult(-1);
        QTest::keyClick(&form, Qt::Key(key));
        QCOMPARE(form.result(), result);
        QVERIFY(!form.isVisible());
    }

    // Closing differs from Escape: Escape gives 1 on an Ok box and 7 on a Yes/No box, while
    // closing gives 2 on both, even though neither has a Cancel button.
    void titleBarCloseReturnsTwo_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::newRow("information") << int(kv::MsgDlgButton::Ok);
        QTest::newRow("choice") << int(kv::MsgDlgButton::Yes | kv::MsgDlgButton::No);
    }
    void titleBarCloseReturnsTwo()
    {
        QFETCH(int, buttons);
        kv::MsgBoxForm form(QStringLiteral("x"), kv::MsgDlgType::Custom, kv::MsgDlgButtons::fromInt(buttons));
        form.show();
        form.close();
        QCOMPARE(form.result(), 2);
    }

    void buttonsInCreationOrder()
    {
        kv::MsgBoxForm form(QStringLiteral("x"), kv::MsgDlgType::Custom,
                            kv::MsgDlgButton::Cancel | kv::MsgDlgButton::Ok | kv::MsgDlgButton::Yes);
        // The flags are combined as Cancel, Ok, Yes, but a flag set keeps no order. The form's own
        // order decides, Yes (6), Ok (1), Cancel (2), and the x positions must rise in the same
        // order.
        QCOMPARE(form.buttonResults(), (QList<int>{6, 1, 2}));
        QVERIFY(form.buttons().at(0)->x() < form.buttons().at(1)->x());
        QVERIFY(form.buttons().at(1)->x() < form.buttons().at(2)->x());
        // No icon on a custom box.
        QVERIFY(!form.findChild<QLabel *>(QStringLiteral("MsgBoxIcon")));
        QCOMPARE(form.messageLabel()->text(), QStringLiteral("x"));
    }

    void captionWidening_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("widened"); // how many buttons must grow: 0, 1, or -1 when the font decides
        QTest::newRow("delivery or courier") << QStringLiteral("배달") << QStringLiteral("퀵/화물/콜밴") << -1;
        QTest::newRow("both short") << QStringLiteral("예") << QStringLiteral("네") << 0;
        QTest::newRow("long second") << QStringLiteral("OK") << QStringLiteral("이 버튼의 글자는 아주 깁니다") << 1;
        QTest::newRow("long first does not cover second")
            << QStringLiteral("첫 번째 버튼이 아주 깁니다") << QStringLiteral("둘") << 1;
    }
    void captionWidening()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, widened);
        kv::MsgBoxForm form(QStringLiteral("?"), kv::MsgDlgType::Custom, kv::MsgDlgButton::Yes | kv::MsgDlgButton::No);
        const QList<QPushButton *> &b = form.buttons();
        // Positions and widths are taken before applyCaptions() changes them, as the baseline for
        // the checks below.
        const int createdWidth = b.at(0)->width();
        const QList<int> createdLeft{b.at(0)->x(), b.at(1)->x()};
        const int formWidth = form.width();

        form.applyCaptions({first, second});

        QCOMPARE(captions(form), (QStringList{first, second}));
        const QStringList texts{first, second};
        int needed = formWidth;
        int grown = 0;
        for (int i = 0; i < 2; ++i) {
            const int w = func_GetTextWidth(texts.at(i), b.at(i)->font());
            // A text wider than 56 pixels gets 28 more for its button: 80 gives 108. A text of
            // exactly 56 leaves the created width alone.
            QCOMPARE(b.at(i)->width(), w > 56 ? w + 28 : createdWidth);
            grown += w > 56 ? 1 : 0;
            // The form must reach 15 pixels past its furthest button and never shrink. A button at
            // x 200 with width 108 needs 323, so a form of 300 grows to 323 and one of 400 stays.
            needed = std::max(needed, b.at(i)->x() + b.at(i)->width() + 15);
        }
        QCOMPARE(b.at(0)->x(), createdLeft.at(0));
        // The first button keeps its place; the second may only move right, to make room for a
        // wider first one.
        QVERIFY(b.at(1)->x() >= createdLeft.at(1));
        QVERIFY2(b.at(1)->x() > b.at(0)->x() + b.at(0)->width(), "buttons overlap");
        QCOMPARE(form.width(), needed);
        if (widened >= 0)
            QCOMPARE(grown, widened);
    }

    void fewerCaptionsThanButtons()
    {
        kv::MsgBoxForm form(QStringLiteral("?"), kv::MsgDlgType::Custom,
                            kv::MsgDlgButton::Ok | kv::MsgDlgButton::Cancel);
        // One caption for two buttons: the first is replaced and the second keeps its default
        // text.
        form.applyCaptions({QStringLiteral("네")});
        QCOMPARE(captions(form), (QStringList{QStringLiteral("네"), QStringLiteral("취소")}));
    }

    // The real box, offscreen: information closes itself after MsgTime and returns 2; other settings and
    // kinds wait for a button.
    void autoClose_data()
    {
        // Closing by itself takes all three: kind "I", MsgClose on and a delay above zero. Each of
        // the other rows breaks one of these.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("msgClose");
        QTest::addColumn<int>("msgTime");
        QTest::addColumn<bool>("closesItself");
        QTest::newRow("information closes itself") << "I" << 1 << 200 << true;
        QTest::newRow("auto-close off") << "I" << 0 << 200 << false;
        QTest::newRow("delay zero") << "I" << 1 << 0 << false;
        QTest::newRow("error never") << "E" << 1 << 200 << false;
        QTest::newRow("question never") << "Q" << 1 << 200 << false;
    }
    void autoClose()
    {
        QFETCH(QString, kind);
        QFETCH(int, msgClose);
        QFETCH(int, msgTime);
        QFETCH(bool, closesItself);
        RealBoxes real;
        USER_SET.MsgClose = msgClose;
        USER_SET.MsgTime = msgTime;

        // Once the box is up, presses its first button if it is still open well after the delay. Counting
        // from the box's appearance keeps a slow start of the box from racing its own auto-close.
        bool pressed = false;
        bool sawBox = false;
        QTimer presser;
        presser.setSingleShot(true);
        connect(&presser, &QTimer::timeout, this, [&] {
            // The box may already have closed and been freed when this fires, so go_MsgForm is
            // tested before use.
            if (go_MsgForm && go_MsgForm->isVisible()) {
                pressed = true;
                go_MsgForm->buttons().first()->click();
            }
        });
        // func_ShowMsg() does not return until the box is done, so this check is queued beforehand
        // and runs in the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            sawBox = go_MsgForm && go_MsgForm->isVisible() && go_MsgForm->windowTitle() == gs_AdminTitle;
            // With a delay of 200 the press comes 1200 ms after the box was seen, and with a delay
            // of zero after 1000 ms.
            presser.start(msgTime + 1000);
        });

        QElapsedTimer clock;
        clock.start();
        const int result = func_ShowMsg(QStringLiteral("자동으로 닫힙니다"), kind);
        const qint64 elapsed = clock.elapsed();
        // After a self-close the presser is still pending; stopping it keeps it from firing into a
        // later box.
        presser.stop();

        QVERIFY(sawBox);
        QVERIFY(!go_MsgForm); // the box is freed
        if (closesItself) {
            QCOMPARE(result, 2);
            QVERIFY(!pressed);
            // The limit sits below the 200 ms delay because Qt's default coarse timers may fire
            // slightly early.
            QVERIFY2(elapsed >= 150, qPrintable(QString::number(elapsed)));
        } else {
            QCOMPARE(result, 1);
            QVERIFY(pressed);
        }
    }

    // The window that owns an open box goes away (a timer closes it): the box goes with it, and the caller
    // gets "closed" instead of a crash.
    void ownerDestroyedWhileBoxOpen()
    {
        RealBoxes real;
        auto *owner = new QWidget;
        owner->show();
        owner->activateWindow();
        // The owner has to be the active window before the box opens, since the test relies on the
        // box belonging to it.
        QVERIFY(QTest::qWaitForWindowActive(owner));
        QPointer<kv::MsgBoxForm> box;
        QTimer::singleShot(100, this, [&] {
            // Taken before the owner is deleted, so that this pointer turning null later proves
            // the box was destroyed too.
            box = go_MsgForm;
            delete owner;
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (go_MsgForm)
                go_MsgForm->buttons().first()->click();
        });
        guard.start(3000);
        QCOMPARE(func_ShowMsg(QStringLiteral("주인 없음"), QStringLiteral("E")), 2);
        // A guard still running means the 3 second fallback never clicked, so the result 2 came
        // from the owner's deletion.
        QVERIFY(guard.isActive());
        QVERIFY(!box);
    }

    // An information box opened while another box waits closes only itself.
    void nestedAutoCloseClosesOnlyItsOwnBox()
    {
        RealBoxes real;
        USER_SET.MsgClose = 1;
        USER_SET.MsgTime = 200;
        int inner = -1;
        bool outerOpenAfterInner = false;
        QPointer<kv::MsgBoxForm> outer;
        QTimer::singleShot(50, this, [&] {
            // Remembered before the second call, because go_MsgForm is a single pointer and cannot
            // stand for both boxes.
            outer = go_MsgForm;
            // Blocks inside the outer box's event loop until the inner box closes itself after
            // about 200 ms.
            inner = func_ShowMsg(QStringLiteral("안쪽"), QStringLiteral("I"));
            // Counted from the inner box's end and twice its delay, so a close that wrongly hit
            // the outer box would have shown by now. The click then ends the outer box.
            QTimer::singleShot(400, this, [&] {
                outerOpenAfterInner = outer && outer->isVisible();
                if (outer)
                    outer->buttons().first()->click();
            });
        });
        // Kind "E" does not close by itself, so the result 1 can only come from the click made
        // after the inner box has gone.
        QCOMPARE(func_ShowMsg(QStringLiteral("바깥"), QStringLiteral("E")), 1);
        QCOMPARE(inner, 2);
        QVERIFY(outerOpenAfterInner);
    }
};

QTEST_MAIN(TestMsgBoxForm)
#include "tst_msgboxform.moc"
