// The message box: kinds, results and captions through the test seam, the test seam's faults, and what the
// window layer's presenter is handed.

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "msgboxanswerer.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// Tests func_ShowMsg along two routes. With a MsgBoxAnswerer in place a box takes the next queued
// answer and is recorded; with real boxes allowed it goes to the installed presenter, or to the
// log if there is none. The small structs above the test class switch global hooks on in their
// constructors and off in their destructors, so a test that returns early on a failed check still
// leaves the hooks reset. Faults of the seam are gathered in this list while RecordFailures is
// alive.
QStringList g_failures;
// The seam gets this function by address, so it has no object to write to and uses the shared
// list.
void recordFailure(const QString &message)
{
    g_failures << message;
}

// Installs a recording failure handler for the seam, so a test can watch a fault without ending the run.
struct RecordFailures
{
    RecordFailures()
    {
        // Starts from an empty list, so the tests can expect exactly one fault.
        g_failures.clear();
        kv::MsgBoxSeam::setFailureHandler(&recordFailure);
    }
    ~RecordFailures() { kv::MsgBoxSeam::setFailureHandler(nullptr); }
};

// Lets real boxes appear for one test.
struct RealBoxes
{
    RealBoxes() { kv::MsgBoxSeam::setRealBoxesForbidden(false); }
    // Sets the ban again whatever the state was before, so these objects must not be nested: the
    // inner one would end the permission of the outer.
    ~RealBoxes() { kv::MsgBoxSeam::setRealBoxesForbidden(true); }
};

// Stands for the window layer: records each box it is handed and answers with a fixed result.
struct RecordingPresenter : kv::MsgBoxPresenter
{
    // Registers its own address, so the object must live as long as boxes may be shown; the
    // destructor takes it out again.
    RecordingPresenter() { kv::setMsgBoxPresenter(this); }
    ~RecordingPresenter() override { kv::setMsgBoxPresenter(nullptr); }
    int show(const kv::MsgBoxRequest &box) override
    {
        // Keeps a copy of the request, so the test can inspect it after func_ShowMsg has returned.
        boxes << box;
        return result;
    }
    QList<kv::MsgBoxRequest> boxes;
    int result = 1;
};

} // namespace

class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    // Sets the edition index and the language code before the calls that fill the texts from them;
    // the later tests compare captions with the resulting wording.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyEditionStrings();
        gs_LangCode = QStringLiteral("0001");
        proc_SetLanguage();
    }
    // Auto-close is switched on with 1500 ms before each row, because some tests change these
    // global settings and do not restore them.
    void init()
    {
        USER_SET.MsgClose = 1;
        USER_SET.MsgTime = 1500;
    }

    // The result depends on the kind: I, E and Q answer with 1 or 2, S with 6 or 7. Only the
    // information box is marked to close by itself.
    void kindsThroughSeam_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("autoClose");

        const QStringList ok{QStringLiteral("확인")};
        const QStringList yesNo{QStringLiteral("예"), QStringLiteral("아니오")};
        const QStringList choice{QStringLiteral("배달"), QStringLiteral("퀵/화물/콜밴")};
        QTest::newRow("information") << "I" << 1 << ok << true;
        QTest::newRow("information closed") << "I" << 2 << ok << true;
        QTest::newRow("error") << "E" << 1 << ok << false;
        QTest::newRow("question yes") << "Q" << 1 << yesNo << false;
        QTest::newRow("question no") << "Q" << 2 << yesNo << false;
        QTest::newRow("delivery") << "S" << 6 << choice << false;
        QTest::newRow("courier") << "S" << 7 << choice << false;
    }
    void kindsThroughSeam()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(QStringList, buttons);
        QFETCH(bool, autoClose);
        kv::test::MsgBoxAnswerer boxes;
        // The answer has to be queued before the call, since func_ShowMsg returns the result of
        // the box directly.
        boxes.answer(answer);
        QCOMPARE(func_ShowMsg(QStringLiteral("저장할까요?"), kind), answer);
        QCOMPARE(boxes.shownCount(), 1);
        const kv::MsgBoxSeam::Shown box = boxes.last();
        QCOMPARE(box.caption, QStringLiteral("켈보라관리자"));
        QCOMPARE(box.text, QStringLiteral("저장할까요?"));
        QCOMPARE(box.kind, kind);
        QCOMPARE(box.buttons, buttons);
        QCOMPARE(box.autoClose, autoClose);
    }

    void unknownKindShowsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("lower-case i") << "i";
        QTest::newRow("warning") << "W";
        QTest::newRow("lower-case q") << "q";
        QTest::newRow("empty") << "";
        QTest::newRow("two letters") << "II";
        QTest::newRow("padded") << " I";
    }
    // Kinds are matched exactly, so case, length and blanks count. The result 0 is none of the
    // values a real answer gives.
    void unknownKindShowsNothing()
    {
        QFETCH(QString, kind);
        kv::test::MsgBoxAnswerer boxes; // no answer queued: any box would be a fault
        QCOMPARE(func_ShowMsg(QStringLiteral("x"), kind), 0);
        QCOMPARE(boxes.shownCount(), 0);
    }

    // Boxes shown before the message set is filled still get their captions.
    void buttonsBeforeLanguageIsSet()
    {
        const QString ok = LAN_OK;
        // Mimics the state before proc_SetLanguage() for the one text the error box needs.
        LAN_OK.clear();
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        func_ShowMsg(QStringLiteral("x"), QStringLiteral("E"));
        // Restored before the check, because a failing QCOMPARE returns at once and would leave
        // LAN_OK empty for the tests after it.
        LAN_OK = ok;
        QCOMPARE(boxes.last().buttons, QStringList{QStringLiteral("확인")});
    }

    void seamFaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("fault");
        QTest::newRow("no answer queued") << "E" << QList<int>{} << "no answer queued";
        // 6 is a proper answer for kind S but not for Q, so answers are checked against the box
        // that is shown.
        QTest::newRow("answer the box cannot give") << "Q" << QList<int>{6} << "not a result";
        QTest::newRow("courier answer for an error box") << "E" << QList<int>{7} << "not a result";
    }
    void seamFaults()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, answers);
        QFETCH(QString, fault);
        // Declared before the answerer and therefore destroyed after it, so the recording handler
        // is still installed while the answerer is torn down.
        RecordFailures failures;
        kv::test::MsgBoxAnswerer boxes;
        for (int a : answers)
            boxes.answer(a);
        // A fault gives the caller 0, the same as an unknown kind.
        QCOMPARE(func_ShowMsg(QStringLiteral("저장"), kind), 0);
        QCOMPARE(g_failures.size(), 1);
        QVERIFY2(g_failures.first().contains(fault), qPrintable(g_failures.first()));
        // The report quotes the text of the message, which tells which box was at fault.
        QVERIFY(g_failures.first().contains(QStringLiteral("저장")));
    }

    // With the test environment in place a real box never blocks a test that forgot its answerer: the
    // presenter is never asked.
    void realBoxInTestIsFault()
    {
        // Neither an answerer nor RealBoxes is present, so the ban set up by the test environment
        // is what stops the box.
        RecordFailures failures;
        RecordingPresenter presenter;
        QCOMPARE(func_ShowMsg(QStringLiteral("blocked"), QStringLiteral("Q")), 0);
        QCOMPARE(g_failures.size(), 1);
        QVERIFY(presenter.boxes.isEmpty());
    }

    // Queues 1, 7 and 1 for three boxes. The call with kind W in between shows nothing and uses up
    // no answer, so the S box still gets 7 and one answer is left for the last call. For the same
    // reason "b" is missing from the recorded texts.
    void answersAreTakenInOrder()
    {
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().courier().ok();
        QCOMPARE(func_ShowMsg(QStringLiteral("a"), QStringLiteral("Q")), 1);
        QCOMPARE(func_ShowMsg(QStringLiteral("b"), QStringLiteral("W")), 0);
        QCOMPARE(func_ShowMsg(QStringLiteral("c"), QStringLiteral("S")), 7);
        QCOMPARE(boxes.pendingAnswers(), 1);
        QCOMPARE(func_ShowMsg(QStringLiteral("d"), QStringLiteral("I")), 1);
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
        QVERIFY(boxes.allAnswersConsumed());
    }

    // An answer queued for a box that never came means the code under test skipped a question.
    void unusedAnswerFailsTheTest()
    {
        // Must come before the failure it announces, which is raised when the answerer goes out of
        // scope at the end of this function.
        QEXPECT_FAIL("", "one answer is left unused on purpose", Abort);
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes();
    }

    // Showing a box stops the registered timer and gives it USER_SET.MsgTime as its interval: a
    // running timer of 60000 ms ends up idle at 2000 ms.
    void closeBoxTimerIsReset()
    {
        QTimer closeBox;
        closeBox.start(60000);
        kv::setCloseBoxTimer(&closeBox);
        USER_SET.MsgTime = 2000;
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            func_ShowMsg(QStringLiteral("x"), QStringLiteral("I"));
        }
        // Unregisters the timer before any check can return, because it is a local variable and
        // the global pointer would outlive it.
        kv::setCloseBoxTimer(nullptr);
        QVERIFY(!closeBox.isActive());
        QCOMPARE(closeBox.interval(), 2000);
    }

    // Outside the seam the box goes to the installed presenter as func_ShowMsg settled it, and its result
    // comes back unchanged.
    void presenterGetsTheBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("msgClose");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("autoCloseMs");

        const int ok = int(kv::MsgDlgButton::Ok);
        const int okCancel = int(kv::MsgDlgButton::Ok | kv::MsgDlgButton::Cancel);
        const int yesNo = int(kv::MsgDlgButton::Yes | kv::MsgDlgButton::No);
        const QStringList okText{QStringLiteral("확인")};
        QTest::newRow("information closes itself") << "I" << 1 << 2 << ok << okText << 1500;
        // With MsgClose at 0 an information box gets 0 ms, although MsgTime is still 1500.
        QTest::newRow("information, auto-close off") << "I" << 0 << 1 << ok << okText << 0;
        QTest::newRow("error") << "E" << 1 << 1 << ok << okText << 0;
        QTest::newRow("question") << "Q" << 1 << 2 << okCancel
                                  << QStringList{QStringLiteral("예"), QStringLiteral("아니오")} << 0;
        QTest::newRow("delivery or courier")
            << "S" << 1 << 7 << yesNo << QStringList{QStringLiteral("배달"), QStringLiteral("퀵/화물/콜밴")} << 0;
    }
    void presenterGetsTheBox()
    {
        QFETCH(QString, kind);
        QFETCH(int, msgClose);
        QFETCH(int, result);
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(int, autoCloseMs);
        // Lifts the ban of the test environment; without it the call would be reported as a fault
        // and the presenter would not be asked.
        RealBoxes real;
        RecordingPresenter presenter;
        presenter.result = result;
        USER_SET.MsgClose = msgClose;

        QCOMPARE(func_ShowMsg(QStringLiteral("저장할까요?"), kind), result);
        QCOMPARE(presenter.boxes.size(), 1);
        const kv::MsgBoxRequest box = presenter.boxes.first();
        QCOMPARE(box.caption, QStringLiteral("켈보라관리자"));
        QCOMPARE(box.message, QStringLiteral("저장할까요?"));
        QCOMPARE(box.kind, kind);
        QCOMPARE(box.type, kv::MsgDlgType::Custom);
        // Compared as plain numbers because the data column holds the button flags as int.
        QCOMPARE(int(box.buttons.toInt()), buttons);
        QCOMPARE(box.captions, captions);
        QCOMPARE(box.autoCloseMs, autoCloseMs);
    }

    // An unknown kind reaches no presenter either.
    void unknownKindReachesNoPresenter()
    {
        RealBoxes real;
        RecordingPresenter presenter;
        QCOMPARE(func_ShowMsg(QStringLiteral("x"), QStringLiteral("W")), 0);
        QVERIFY(presenter.boxes.isEmpty());
    }

    // Without a window layer (a tool run without windows) a box cannot be shown: its message goes to the
    // log and the caller gets 0 instead of a hang or a crash.
    void withoutPresenterTheMessageIsLogged()
    {
        // Declared first so that the log folder is in place when func_ShowMsg falls back to
        // logging.
        kv::test::TempLogFolders folder;
        QVERIFY(folder.isValid());
        RealBoxes real;
        // Makes sure that the recording presenters of earlier tests have removed themselves;
        // otherwise the box would go to one of them.
        QVERIFY(!kv::msgBoxPresenter());
        QCOMPARE(func_ShowMsg(QStringLiteral("창 없이 보낸 알림"), QStringLiteral("E")), 0);
        QByteArray logged;
        const QDir dir(folder.logPath());
        // No fake clock is set here, so the name of the day's file is not known in advance and the
        // contents of all files are joined.
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                logged += f.readAll();
        }
        // Looks for the ASCII head of the line only, since the log stores Korean text in code page
        // 949 and not in the encoding of this source.
        QVERIFY2(logged.contains("func_ShowMsg without windows [E]"), logged.constData());
    }
};

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
