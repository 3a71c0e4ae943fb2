// How the soak judges one user action on the server's journal: done, refused, unknown, not done and told,
// could not start, or failed (neither took effect nor told the user); the writes sent or applied twice for
// one press; the actions, the faults and the server's day drawn from a seed and an index alone.

#include "soak_conflict.h"
#include "soak_record.h"
#include "soak_schedule.h"

#include <QTest>

namespace {

// Journal lines from short texts: "req SEQ PROC [V1,V2,...]" (without values: an order and a status), "rep SEQ PROC
// CODE [MESSAGE]", "lost SEQ PROC FAULT", "rows SEQ PROC" (a reply with rows: a read), "unhandled SEQ PROC", "dropafter
// SEQ PROC" (the whole reply "1", then the server closed the connection).
QList<kvts::JournalEntry> journalOf(const QStringList &lines)
{
    QList<kvts::JournalEntry> out;
    for (const QString &line : lines) {
        const QStringList p = line.split(QLatin1Char(' '));
        kvts::JournalEntry e;
        e.sequence = p.value(1).toInt();
        e.procedure = p.value(2);
        const QString what = p.value(0);
        if (what == QLatin1String("req")) {
            e.dir = QStringLiteral("req");
            e.values = p.size() > 3 ? p.value(3).split(QLatin1Char(','))
                                    : QStringList{QStringLiteral("D2601000017"), QStringLiteral("1002")};
        } else if (what == QLatin1String("rep")) {
            e.dir = QStringLiteral("rep");
            e.outCode = p.value(3);
            e.rows = {{}};
            e.payloads = {QStringLiteral("{\"OUT_CODE\":\"%1\",\"OUT_MSG\":\"%2\"}")
                              .arg(p.value(3), p.mid(4).join(QLatin1Char(' ')))};
        } else if (what == QLatin1String("rows")) {
            e.dir = QStringLiteral("rep");
            e.outCode = QStringLiteral("1");
            e.rows = {{{QStringLiteral("OUT_ROW1"), 3}}};
        } else if (what == QLatin1String("lost")) {
            e.dir = QStringLiteral("fault");
            e.fault = p.value(3);
            e.steps = {p.value(3)};
        } else if (what == QLatin1String("dropafter")) {
            e.dir = QStringLiteral("fault");
            e.fault = QStringLiteral("drop-after");
            e.steps = {QStringLiteral("frame"), QStringLiteral("drop")};
            e.outCode = QStringLiteral("1");
            e.rows = {{}};
        } else if (what == QLatin1String("unhandled")) {
            e.dir = QStringLiteral("rep");
            e.outCode = QStringLiteral("-1");
            e.unhandled = true;
        }
        out << e;
    }
    return out;
}

const QString kWrite = QStringLiteral("CS01_11_V03"); // a status change
const QString kRead = QStringLiteral("CS01_01_V07");  // the order list

} // namespace

class TestActionJudge : public QObject
{
    Q_OBJECT

private slots:
    void judge_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("failedSteps");
        QTest::addColumn<QStringList>("deviceFaults");
        QTest::addColumn<QList<int>>("applied"); // the writes the server carried out; {-1}: not kept
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("why");
        // Decided before the click from the server's records: why the action cannot start (empty: expected to
        // start); rows without it give it no value, and the judge reads it as "expected to start".
        QTest::addColumn<QString>("cannotStart");
        QTest::addColumn<bool>("writeExpected");

        const QString unknown = QStringLiteral("[I] ") + kv::unknownOutcomeText();
        const QString refusal = QStringLiteral("상태를 변경할 수 없는 주문입니다.");
        const auto w = [](const QString &form) { return form.arg(kWrite); };
        const auto r = [](const QString &form) { return form.arg(kRead); };
        const QList<int> notKept = {-1};
        using O = soak::Outcome;

        QTest::newRow("a write carried out and the road's checks passed: done")
            << QStringList{w("req 5 %1"), w("rep 5 %1 1"), r("req 6 %1"), r("rows 6 %1")}
            << QStringList{QStringLiteral("[I] 성공했습니다.")} << QStringList{} << QStringList{} << QList<int>{5}
            << int(O::Done) << QString() << QString() << false;
        QTest::newRow("a write acknowledged that the server did not carry out: failed")
            << QStringList{w("req 5 %1"), w("rep 5 %1 1")} << QStringList{} << QStringList{} << QStringList{}
            << QList<int>{} << int(O::Failed) << QStringLiteral("did not carry it out") << QString() << false;
        QTest::newRow("a refusal shown with the server's text: refused")
            << QStringList{w("req 5 %1"), w("rep 5 %1 0 ") + refusal} << QStringList{QStringLiteral("[E] ") + refusal}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << QList<int>{} << int(O::Refused)
            << refusal << QString() << false;
        QTest::newRow("a refusal no box showed: failed")
            << QStringList{w("req 5 %1"), w("rep 5 %1 0 ") + refusal} << QStringList{}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << QList<int>{} << int(O::Failed)
            << QStringLiteral("was refused and no box") << QString() << false;
        QTest::newRow("a refusal shown in the console's own words: failed")
            << QStringList{w("req 5 %1"), w("rep 5 %1 0 ") + refusal}
            << QStringList{QStringLiteral("[E] 실패했습니다.")} << QStringList{QStringLiteral("the order is held")}
            << QStringList{} << QList<int>{} << int(O::Failed) << QStringLiteral("was refused") << QString() << false;
        // Refused is the action's own write's outcome: a poll the server refused, whose text a box showed,
        // is no refusal of the action; a read of the step's own the server refused and a box showed is "not
        // done, told".
        QTest::newRow("a poll refused with its text shown, the action's write done: done")
            << QStringList{QStringLiteral("req 4 MG00_01_V01"), QStringLiteral("rep 4 MG00_01_V01 0 ") + refusal,
                           w("req 5 %1"), w("rep 5 %1 1")}
            << QStringList{QStringLiteral("[E] ") + refusal} << QStringList{} << QStringList{} << QList<int>{5}
            << int(O::Done) << QString() << QString() << true;
        QTest::newRow("a read of the step refused with its text shown, its step failed: not done, told")
            << QStringList{r("req 4 %1"), r("rep 4 %1 0 ") + refusal} << QStringList{QStringLiteral("[I] ") + refusal}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept << int(O::Told) << refusal
            << QString() << true;
        // A write of the pause before whose reply was lost is no press of this action: its unknown box does
        // not make the action's outcome unknown.
        QTest::newRow("a write of the pause before lost and told unknown, the action's checks passed: done")
            << QStringList{w("req 2 %1"), w("lost 2 %1 silence"), r("req 4 %1"), r("rows 4 %1")} << QStringList{unknown}
            << QStringList{} << QStringList{} << notKept << int(O::Done) << QString() << QString() << false;
        QTest::newRow("a lost reply told unknown, the screen read again: unknown")
            << QStringList{w("req 5 %1"), w("lost 5 %1 drop-during"), r("req 6 %1"), r("rows 6 %1")}
            << QStringList{unknown} << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept
            << int(O::Unknown) << QStringLiteral("drop-during") << QString() << false;
        QTest::newRow("a lost reply told unknown, nothing read again: failed")
            << QStringList{r("req 4 %1"), r("rows 4 %1"), w("req 5 %1"), w("lost 5 %1 silence")} << QStringList{unknown}
            << QStringList{} << QStringList{} << notKept << int(O::Failed) << QStringLiteral("was not read again")
            << QString() << false;
        QTest::newRow("a lost reply told in other words: failed")
            << QStringList{w("req 5 %1"), w("lost 5 %1 half-frame"), r("req 6 %1"), r("rows 6 %1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 않습니다.")}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept << int(O::Failed)
            << QStringLiteral("not told the outcome is unknown") << QString() << false;
        QTest::newRow("a lost reply shown as done: failed")
            << QStringList{w("req 5 %1"), w("lost 5 %1 drop-before")}
            << QStringList{QStringLiteral("[I] 성공했습니다.")} << QStringList{} << QStringList{} << notKept
            << int(O::Failed) << QStringLiteral("not told the outcome is unknown") << QString() << false;
        QTest::newRow("a write carried out, a check of the server failed, no box: failed")
            << QStringList{w("req 5 %1"), w("rep 5 %1 1")} << QStringList{}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << QList<int>{5} << int(O::Failed)
            << QStringLiteral("the order is held") << QString() << false;
        QTest::newRow("no write, no box, a step found nothing to act on: could not start")
            << QStringList{r("req 4 %1"), r("rows 4 %1")} << QStringList{}
            << QStringList{QStringLiteral("an order waiting for a rider is on the board")} << QStringList{} << notKept
            << int(O::NotStarted) << QStringLiteral("no requested order on the server")
            << QStringLiteral("no requested order on the server") << true;
        // Whether an action could start is the server's word before the click: one it gave something to act on
        // that sent nothing failed, whether its checks failed or passed, unless a box told it was not sent.
        QTest::newRow("no write, no box, a check failed, the server held what it needs: failed")
            << QStringList{r("req 4 %1"), r("rows 4 %1")} << QStringList{}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept << int(O::Failed)
            << QStringLiteral("expected to start") << QString() << true;
        QTest::newRow("no write, an unrelated box, a check failed, the server held what it needs: failed")
            << QStringList{r("req 4 %1"), r("rows 4 %1")}
            << QStringList{QStringLiteral("[I] 프로그램을 재시작 하여야 정상적으로 적용됩니다.")}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept << int(O::Failed)
            << QStringLiteral("no write was sent") << QString() << true;
        QTest::newRow("no write of a writing action, its checks passed, nothing told: failed")
            << QStringList{r("req 4 %1"), r("rows 4 %1")} << QStringList{} << QStringList{} << QStringList{} << notKept
            << int(O::Failed) << QStringLiteral("no write was sent, nothing told") << QString() << true;
        QTest::newRow("no write of a reading action (a print), its checks passed: done")
            << QStringList{r("req 4 %1"), r("rows 4 %1")} << QStringList{} << QStringList{} << QStringList{} << notKept
            << int(O::Done) << QString() << QString() << false;
        QTest::newRow("no write, a box said it was not sent: not done, told")
            << QStringList{r("req 4 %1"), r("rows 4 %1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the order is held")} << QStringList{} << notKept << int(O::Told)
            << QStringLiteral("no write was sent, told") << QString() << true;
        // Unknown is a write's outcome: a read whose reply was lost changed nothing, whatever the box said.
        QTest::newRow("a lost read told unknown, no write of its own lost: not done, told")
            << QStringList{r("req 4 %1"), r("lost 4 %1 silence")} << QStringList{unknown}
            << QStringList{QStringLiteral("the rider list shows")} << QStringList{} << notKept << int(O::Told)
            << QStringLiteral("silence") << QString() << false;
        QTest::newRow("a lost read and a box that says it failed: not done, told")
            << QStringList{r("req 4 %1"), r("lost 4 %1 drop-before"), w("req 5 %1"), w("rep 5 %1 1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the ledger shows")} << QStringList{} << QList<int>{5} << int(O::Told)
            << QStringLiteral("drop-before") << QString() << false;
        QTest::newRow("a lost read and a box that tells something else: failed")
            << QStringList{r("req 4 %1"), r("lost 4 %1 drop-before")}
            << QStringList{QStringLiteral("[I] 고객 주소가 없습니다")}
            << QStringList{QStringLiteral("the order is saved")} << QStringList{} << notKept << int(O::Failed)
            << QStringLiteral("no box told the user") << QString() << false;
        // The write's reply came whole, then the server closed the connection: the read that followed went
        // out on the closed connection and reached no journal.
        QTest::newRow("a write done, the connection closed after it, the next read told failed: not done, told")
            << QStringList{w("req 5 %1"), w("dropafter 5 %1"), w("req 6 %1"), w("rep 6 %1 1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the receiver's balance rose")} << QStringList{} << QList<int>{5, 6}
            << int(O::Told) << QStringLiteral("closed the connection after #5") << QString() << false;
        QTest::newRow("a write done, the connection closed after it, nothing told: failed")
            << QStringList{w("req 5 %1"), w("dropafter 5 %1")} << QStringList{QStringLiteral("[I] 처리되었습니다")}
            << QStringList{QStringLiteral("the receiver's balance rose")} << QStringList{} << QList<int>{5}
            << int(O::Failed) << QStringLiteral("no box told the user") << QString() << false;
        QTest::newRow("a write done, the connection closed after it, the write not carried out: failed")
            << QStringList{w("req 5 %1"), w("dropafter 5 %1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the receiver's balance rose")} << QStringList{} << QList<int>{}
            << int(O::Failed) << QStringLiteral("did not carry it out") << QString() << false;
        QTest::newRow("no write, nothing wrong on the wire, an unrelated box: could not start")
            << QStringList{r("req 4 %1"), r("rows 4 %1")}
            << QStringList{QStringLiteral("[I] 프로그램을 재시작 하여야 정상적으로 적용됩니다.")}
            << QStringList{QStringLiteral("a requested order's menu offers a dispatch")} << QStringList{} << notKept
            << int(O::NotStarted) << QStringLiteral("a requested order")
            << QStringLiteral("no requested order on the server") << true;
        QTest::newRow("no write, a poll's reply lost meanwhile: could not start")
            << QStringList{QStringLiteral("req 4 MG00_01_V01"), QStringLiteral("lost 4 MG00_01_V01 silence")}
            << QStringList{} << QStringList{QStringLiteral("a requested order's menu offers a dispatch")}
            << QStringList{} << notKept << int(O::NotStarted) << QStringLiteral("a requested order")
            << QStringLiteral("no requested order on the server") << true;
        // The rider list's poll in the pause before the action had no reply: the one connection was held until
        // its time-out, and the step's read failed before it reached the server.
        QTest::newRow("a poll's reply lost in the pause before, a box said the read failed: not done, told")
            << QStringList{QStringLiteral("req 3 CSDVRY"), QStringLiteral("lost 3 CSDVRY silence"), w("req 5 %1"),
                           w("rep 5 %1 1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the ledger shows")} << QStringList{} << QList<int>{5} << int(O::Told)
            << QStringLiteral("#3 CSDVRY (silence)") << QString() << false;
        QTest::newRow("a poll's reply lost before the pause is no step's: failed")
            << QStringList{QStringLiteral("req 1 CSDVRY"), QStringLiteral("lost 1 CSDVRY silence"), w("req 5 %1"),
                           w("rep 5 %1 1")}
            << QStringList{QStringLiteral("[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.")}
            << QStringList{QStringLiteral("the ledger shows")} << QStringList{} << QList<int>{5} << int(O::Failed)
            << QStringLiteral("no box told the user") << QString() << false;
        QTest::newRow("a printer's fault and its failure box: not done, told")
            << QStringList{r("req 4 %1"), r("rows 4 %1")}
            << QStringList{QStringLiteral("[E] 프린터 연결에 실패했습니다.")}
            << QStringList{QStringLiteral("the receipt is printed")} << QStringList{QStringLiteral("printer-closed")}
            << notKept << int(O::Told) << QStringLiteral("printer-closed") << QString() << false;
        QTest::newRow("a printer's fault and nothing told: failed")
            << QStringList{r("req 4 %1"), r("rows 4 %1")} << QStringList{}
            << QStringList{QStringLiteral("the receipt is printed")} << QStringList{QStringLiteral("printer-refused")}
            << notKept << int(O::Failed) << QStringLiteral("the receipt is printed") << QString() << false;
        QTest::newRow("a procedure without a handler: failed")
            << QStringList{QStringLiteral("req 5 CS99_99_V99"), QStringLiteral("unhandled 5 CS99_99_V99")}
            << QStringList{} << QStringList{} << QStringList{} << notKept << int(O::Failed)
            << QStringLiteral("no handler") << QString() << false;
    }

    void judge()
    {
        QFETCH(QStringList, journal);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, failedSteps);
        QFETCH(QStringList, deviceFaults);
        QFETCH(QList<int>, applied);
        QFETCH(int, outcome);
        QFETCH(QString, why);
        QFETCH(QString, cannotStart);
        QFETCH(bool, writeExpected);

        const QList<kvts::JournalEntry> lines = journalOf(journal);
        soak::Action a;
        a.firstSequence = 3; // the action's requests are 4 to 9; the pause before it held 2 and 3
        a.lastSequence = 9;
        a.boxes = boxes;
        a.failed = failedSteps;
        a.deviceFaults = deviceFaults;
        a.cannotStart = cannotStart;
        a.writeExpected = writeExpected;
        const QSet<int> carried(applied.cbegin(), applied.cend());
        soak::judge(a, soak::fatesOf(lines, a.firstSequence, a.lastSequence, 1), soak::WriteList(),
                    applied == QList<int>{-1} ? nullptr : &carried, {QStringLiteral("MG00_01_V01")});
        QCOMPARE(soak::outcomeName(a.outcome), soak::outcomeName(soak::Outcome(outcome)));
        QVERIFY2(a.why.contains(why), qPrintable(a.why));
    }

    // Told unknown, the action's own write lost its reply: unknown only when, after the loss, the screen the
    // write changes was read again. A poll of another screen is no re-read; a read the action made before
    // the write is its screen, polled or not; the live order list is the screen of every order's write.
    void unknownNeedsItsScreenReadAgain_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("background"); // the procedures polled between the actions
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("why");
        const QString withdrawal = QStringLiteral("CS04_03_V01");
        const QString ledger = QStringLiteral("CS04_01_V01");
        const QStringList polls = {QStringLiteral("MG00_01_V01"), kRead, ledger};
        const auto line = [](const QString &form, const QString &proc) { return form.arg(proc); };
        using O = soak::Outcome;
        QTest::newRow("a status change, the live list (polled) read after the loss: unknown")
            << QStringList{line("req 5 %1", kWrite), line("lost 5 %1 silence", kWrite), line("req 6 %1", kRead),
                           line("rows 6 %1", kRead)}
            << polls << int(O::Unknown) << QStringLiteral("#5 %1 (silence)").arg(kWrite);
        QTest::newRow("a status change, only the messages' poll read after the loss: failed")
            << QStringList{line("req 5 %1", kWrite), line("lost 5 %1 silence", kWrite),
                           QStringLiteral("req 6 MG00_01_V01"), QStringLiteral("rows 6 MG00_01_V01")}
            << polls << int(O::Failed) << QStringLiteral("the screen %1 changes was not read again").arg(kWrite);
        QTest::newRow("a withdrawal, only the live list (polled) read after the loss: failed")
            << QStringList{line("req 5 %1", withdrawal), line("lost 5 %1 drop-before", withdrawal),
                           line("req 6 %1", kRead), line("rows 6 %1", kRead)}
            << polls << int(O::Failed) << QStringLiteral("was not read again after request #5");
        QTest::newRow("a withdrawal, its ledger (polled too) read before and after the loss: unknown")
            << QStringList{line("req 4 %1", ledger),     line("rows 4 %1", ledger),
                           line("req 5 %1", withdrawal), line("lost 5 %1 drop-before", withdrawal),
                           line("req 6 %1", ledger),     line("rows 6 %1", ledger)}
            << polls << int(O::Unknown) << QStringLiteral("drop-before");
        QTest::newRow("a withdrawal, its ledger read before the loss only: failed")
            << QStringList{line("req 4 %1", ledger), line("rows 4 %1", ledger), line("req 5 %1", withdrawal),
                           line("lost 5 %1 drop-before", withdrawal)}
            << polls << int(O::Failed) << QStringLiteral("was not read again");
        QTest::newRow("a withdrawal, a read no poll makes answered after the loss: unknown")
            << QStringList{line("req 5 %1", withdrawal), line("lost 5 %1 half-frame", withdrawal),
                           QStringLiteral("req 6 CS04_02_V01"), QStringLiteral("rows 6 CS04_02_V01")}
            << polls << int(O::Unknown) << QStringLiteral("half-frame");
        QTest::newRow("a withdrawal, its re-read's own reply lost: failed")
            << QStringList{line("req 5 %1", withdrawal), line("lost 5 %1 half-frame", withdrawal),
                           QStringLiteral("req 6 CS04_02_V01"), QStringLiteral("lost 6 CS04_02_V01 silence")}
            << polls << int(O::Failed) << QStringLiteral("was not read again");
    }
    void unknownNeedsItsScreenReadAgain()
    {
        QFETCH(QStringList, journal);
        QFETCH(QStringList, background);
        QFETCH(int, outcome);
        QFETCH(QString, why);
        soak::Action a;
        a.firstSequence = 3;
        a.lastSequence = 9;
        a.boxes = {QStringLiteral("[E] ") + kv::unknownOutcomeText()};
        soak::judge(a, soak::fatesOf(journalOf(journal), a.firstSequence, a.lastSequence, 1), soak::WriteList(),
                    nullptr, QSet<QString>(background.cbegin(), background.cend()));
        QCOMPARE(soak::outcomeName(a.outcome), soak::outcomeName(soak::Outcome(outcome)));
        QVERIFY2(a.why.contains(why), qPrintable(a.why));
    }

    // The prints of a print action are judged one by one, each on its own requests, boxes, steps and the
    // printer's faults: each printed or each told. Press p holds requests 4 + 2p and 5 + 2p (a print's read).
    void printsJudgedAlone_data()
    {
        QTest::addColumn<QStringList>("presses"); // per press: "box:TEXT" / "fault:NAME" / "step:FAILED" / "lost",
                                                  // joined by '|'
        QTest::addColumn<QStringList>("outcomes");
        const QString printerBox = QStringLiteral("box:[E] 프린터 연결에 실패했습니다.");
        const QString notPrinted = QStringLiteral("step:the receipt is printed");
        const QString done = soak::outcomeName(soak::Outcome::Done);
        const QString told = soak::outcomeName(soak::Outcome::Told);
        const QString failed = soak::outcomeName(soak::Outcome::Failed);
        QTest::newRow("four printed") << QStringList{{}, {}, {}, {}} << QStringList{done, done, done, done};
        QTest::newRow("the second's printer fault told, the fourth printed nothing and told nothing")
            << QStringList{{}, printerBox + QStringLiteral("|fault:printer-closed|") + notPrinted, {}, notPrinted}
            << QStringList{done, told, done, failed};
        QTest::newRow("the first's fault told, the third's fault told nothing")
            << QStringList{printerBox + QStringLiteral("|fault:printer-refused|") + notPrinted,
                           {},
                           QStringLiteral("fault:printer-closed|") + notPrinted,
                           {}}
            << QStringList{told, done, failed, done};
        QTest::newRow("the third's print data lost and told, the others printed")
            << QStringList{{},
                           {},
                           QStringLiteral("lost|box:[I] 인터넷 연결이 원활하지 정보 요청에 실패했습니다.|") +
                               notPrinted,
                           {}}
            << QStringList{done, done, told, done};
    }
    void printsJudgedAlone()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, outcomes);
        QStringList text;
        QList<soak::Action> judged;
        for (int p = 0; p < int(presses.size()); ++p) {
            const int seq = 4 + 2 * p;
            const QStringList parts = presses.at(p).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            text << QStringLiteral("req %1 %2").arg(seq).arg(kRead)
                 << (parts.contains(QStringLiteral("lost")) ? QStringLiteral("lost %1 %2 silence")
                                                            : QStringLiteral("rows %1 %2"))
                        .arg(seq)
                        .arg(kRead);
            soak::Action a;
            a.index = 3;
            a.kind = QStringLiteral("receipt printed");
            a.press = p;
            a.presses = int(presses.size());
            a.firstSequence = seq - 1;
            a.lastSequence = seq + 1;
            for (const QString &part : parts) {
                if (part.startsWith(QLatin1String("box:")))
                    a.boxes << part.mid(4);
                else if (part.startsWith(QLatin1String("fault:")))
                    a.deviceFaults << part.mid(6);
                else if (part.startsWith(QLatin1String("step:")))
                    a.failed << part.mid(5);
            }
            judged << a;
        }
        soak::judgePresses(judged, journalOf(text), soak::WriteList(), false, {}, 1);
        QStringList got;
        for (const soak::Action &a : std::as_const(judged))
            got << soak::outcomeName(a.outcome);
        QCOMPARE(got, outcomes);
    }

    // A write that reached the server twice for one press is found, over the whole run: twice within one
    // action, or again in a pause between actions (nobody pressed); the same write in the next action (the
    // user pressed again after seeing the outcome) is not, nor a first write in a pause, nor a write before
    // the run's first action. Actions: 0 holds requests 5 to 7, 1 holds 10 to 12; 8, 9 and 13 on are pauses.
    void sentTwiceOverTheRun_data()
    {
        QTest::addColumn<QList<int>>("writes");  // the sequences of the same status change
        QTest::addColumn<QStringList>("values"); // each write's values (order, ..., status); none: the same
        QTest::addColumn<QStringList>("twice");
        const QString w = kWrite;
        QTest::newRow("once in each action") << QList<int>{5, 11} << QStringList() << QStringList();
        QTest::newRow("twice in one action") << QList<int>{5, 6, 11} << QStringList()
                                             << QStringList{QStringLiteral("action 0 (status change): %1 #6").arg(w)};
        QTest::newRow("again in the pause after the action")
            << QList<int>{5, 8} << QStringList()
            << QStringList{QStringLiteral("the pause after action 0: %1 #8 sent again by itself (first #5)").arg(w)};
        QTest::newRow("again in the pause after the last action")
            << QList<int>{11, 14} << QStringList()
            << QStringList{QStringLiteral("the pause after action 1: %1 #14 sent again by itself (first #11)").arg(w)};
        QTest::newRow("first sent in a pause, then pressed in an action")
            << QList<int>{9, 11} << QStringList() << QStringList();
        QTest::newRow("twice at the desk's start, then pressed in an action")
            << QList<int>{2, 3, 6} << QStringList() << QStringList();
        QTest::newRow("sent at the desk's start, again in a pause")
            << QList<int>{2, 8} << QStringList()
            << QStringList{QStringLiteral("the pause after action 0: %1 #8 sent again by itself (first #2)").arg(w)};
        // The same record with the same content: the order and the status it goes to; the status it came from
        // as the console saw it makes no other change.
        QTest::newRow("the same change again in a pause, from another status")
            << QList<int>{5, 13}
            << QStringList{QStringLiteral("D2601000017,1001,a,b,1002"), QStringLiteral("D2601000017,2001,a,b,1002")}
            << QStringList{QStringLiteral("the pause after action 1: %1 #13 sent again by itself (first #5)").arg(w)};
        QTest::newRow("another status of the same order in a pause")
            << QList<int>{5, 13}
            << QStringList{QStringLiteral("D2601000017,1001,a,b,1002"), QStringLiteral("D2601000017,1002,a,b,1003")}
            << QStringList();
        QTest::newRow("the same status of another order in a pause")
            << QList<int>{5, 13}
            << QStringList{QStringLiteral("D2601000017,1001,a,b,1002"), QStringLiteral("D2601000018,1001,a,b,1002")}
            << QStringList();
    }
    void sentTwiceOverTheRun()
    {
        QFETCH(QList<int>, writes);
        QFETCH(QStringList, values);
        QFETCH(QStringList, twice);
        QStringList text;
        for (qsizetype i = 0; i < writes.size(); ++i)
            text << QStringLiteral("req %1 %2 %3").arg(writes.at(i)).arg(kWrite, values.value(i)).trimmed()
                 << QStringLiteral("rep %1 %2 1").arg(writes.at(i)).arg(kWrite);
        text << QStringLiteral("req 7 %1").arg(kRead) << QStringLiteral("rows 7 %1").arg(kRead);
        soak::Action first, second;
        first.index = 0;
        first.kind = QStringLiteral("status change");
        first.firstSequence = 4;
        first.lastSequence = 7;
        second.index = 1;
        second.kind = QStringLiteral("status change");
        second.firstSequence = 9;
        second.lastSequence = 12;
        QCOMPARE(soak::sentTwice(journalOf(text), {first, second}, soak::WriteList()), twice);
    }

    // A write's effect applied twice for one press: twice within one action (its presses are one press of the
    // user's), or applied again in a pause, where nobody pressed; a later action's own write is the user's.
    void appliedTwiceOverTheRun_data()
    {
        QTest::addColumn<QList<int>>("first");  // the writes the server carried out for action 0 (requests 4-7)
        QTest::addColumn<QList<int>>("second"); // for action 1 (9-12), recorded as two presses (9-10, 11-12)
        QTest::addColumn<QList<int>>("pauses"); // outside every action
        QTest::addColumn<QStringList>("twice"); // the start of each line found
        QTest::newRow("once in each action") << QList<int>{5} << QList<int>{11} << QList<int>{} << QStringList();
        QTest::newRow("twice in one action")
            << QList<int>{5, 6} << QList<int>{} << QList<int>{} << QStringList{QStringLiteral("action 0 (")};
        QTest::newRow("once in each press of one action")
            << QList<int>{} << QList<int>{10, 11} << QList<int>{} << QStringList{QStringLiteral("action 1 (")};
        QTest::newRow("again in the pause after the first action")
            << QList<int>{5} << QList<int>{} << QList<int>{8}
            << QStringList{QStringLiteral("the pause after action 0:")};
        QTest::newRow("in a pause, then in an action")
            << QList<int>{} << QList<int>{11} << QList<int>{8} << QStringList();
    }
    void appliedTwiceOverTheRun()
    {
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QList<int>, pauses);
        QFETCH(QStringList, twice);
        const auto writes = [](const QList<int> &seqs) {
            QList<kvts::AppliedWrite> out;
            for (const int seq : seqs) {
                kvts::AppliedWrite w;
                w.sequence = seq;
                w.procedure = kWrite;
                w.values = {QStringLiteral("D2601000017"), QStringLiteral("1001"), QString(), QString(),
                            QStringLiteral("1002")};
                out << w;
            }
            return out;
        };
        soak::Action a0, a1, a1b;
        a0.index = 0;
        a0.firstSequence = 4;
        a0.lastSequence = 7;
        a0.applied = writes(first);
        a1.index = 1;
        a1.press = 0;
        a1.firstSequence = 9;
        a1.lastSequence = 10;
        a1b = a1;
        a1b.press = 1;
        a1b.firstSequence = 10;
        a1b.lastSequence = 12;
        for (const kvts::AppliedWrite &w : writes(second))
            (w.sequence <= 10 ? a1 : a1b).applied << w;
        const QStringList got = soak::appliedTwice({a0, a1, a1b}, writes(pauses));
        QCOMPARE(got.size(), twice.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(got.at(i).startsWith(twice.at(i)), qPrintable(got.at(i)));
    }

    // The faults of the action at an index (and of the pause after it) depend on the seed, the index and the
    // rate alone: the same in every run, whatever was computed before, and another for another index. The
    // early schedule gives each reply kind to exactly one of the first actions and the device kinds to the
    // early print; the pauses play no early kinds; a rate of 0 plays nothing.
    void faultsFollowSeedAndIndex_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 90417") << quint64(90417);
        QTest::newRow("seed 20261214") << quint64(20261214);
        QTest::newRow("a seed over 32 bits") << quint64(0x1234567890ull);
    }
    void faultsFollowSeedAndIndex()
    {
        QFETCH(quint64, seed);
        using FP = kvts::FaultProfile;
        const double rate = 1.0 / 20;
        const QStringList procs = {kWrite, kRead, QStringLiteral("MG00_01_V01"), QStringLiteral("CS04_03_V01")};
        // What an action's own requests play: the kind for each of the first 60 requests of each procedure.
        const auto played = [&procs](const FP &p) {
            QStringList out;
            for (const QString &proc : procs)
                for (int nth = 1; nth <= 60; ++nth) {
                    const auto d = p.drawReply(nth, proc);
                    out << (d ? FP::name(d->kind) + QLatin1Char('/') + QString::number(d->ms) : QString());
                }
            for (int reply = 1; reply <= 8; ++reply)
                for (const FP::Kind k : p.earlyRepliesDue(reply))
                    out << QStringLiteral("early %1 at %2").arg(FP::name(k)).arg(reply);
            for (int event = 1; event <= 8; ++event)
                if (const auto k = p.drawDevice(FP::Device::Printer, event))
                    out << QStringLiteral("printer %1 at %2").arg(FP::name(*k)).arg(event);
            return out;
        };
        QList<QStringList> forward, pauses;
        for (int i = 0; i < 12; ++i) {
            forward << played(soakrun::faultsAt(seed, i, false, rate));
            pauses << played(soakrun::faultsAt(seed, i, true, rate));
        }
        for (int i = 11; i >= 0; --i) {
            QCOMPARE(played(soakrun::faultsAt(seed, i, false, rate)), forward.at(i));
            QCOMPARE(played(soakrun::faultsAt(seed, i, true, rate)), pauses.at(i));
        }
        for (int i = 1; i < 12; ++i)
            QVERIFY2(forward.at(i) != forward.at(i - 1),
                     qPrintable(QStringLiteral("actions %1 and %2").arg(i - 1).arg(i)));
        QVERIFY(pauses.at(3) != forward.at(3));
        // The later actions play faults at about the rate: some, not most.
        int faulted = 0, drawn = 0;
        for (int i = 5; i < 12; ++i)
            for (qsizetype n = 0; n < procs.size() * 60; ++n) {
                ++drawn;
                faulted += forward.at(i).at(n).isEmpty() ? 0 : 1;
            }
        QVERIFY2(faulted > drawn / 60 && faulted < drawn / 8,
                 qPrintable(QStringLiteral("%1 of %2").arg(faulted).arg(drawn)));
        // Every reply kind early in exactly one action; the device kinds early in the early print alone.
        QList<int> earlyKinds;
        for (int i = 0; i < 12; ++i) {
            const FP p = soakrun::faultsAt(seed, i, false, rate);
            const QList<int> kinds = soakrun::earlyReplyKinds(seed, i);
            earlyKinds += kinds;
            QCOMPARE(p.earlyReplies > 0, !kinds.isEmpty());
            for (int k = 0; k < FP::kReplyKindCount && !kinds.isEmpty(); ++k)
                QCOMPARE(p.rates.at(size_t(k)) > 0, kinds.contains(k));
            QCOMPARE(p.earlyDeviceEvents > 0, i == soak::earlyIndex(seed));
            QCOMPARE(soakrun::faultsAt(seed, i, true, rate).earlyReplies, 0);
            QCOMPARE(soakrun::faultsAt(seed, i, true, rate).earlyDeviceEvents, 0);
            QVERIFY(!soakrun::faultsAt(seed, i, false, 0).isOn());
        }
        // An early kind an earlier action found no reply for is placed again in a later one, alone there.
        const FP carried = soakrun::faultsAt(seed, 7, false, rate, true, {int(FP::SlowPage)});
        QVERIFY(carried.earlyReplies > 0);
        for (int k = 0; k < FP::kReplyKindCount; ++k)
            QCOMPARE(carried.rates.at(size_t(k)) > 0, k == int(FP::SlowPage));
        std::sort(earlyKinds.begin(), earlyKinds.end());
        QList<int> all(FP::kReplyKindCount);
        std::iota(all.begin(), all.end(), 0);
        QCOMPARE(earlyKinds, all);
    }

    // Another desk changed the order of the action's write just before it reached the server: the conflict is
    // judged by the fate of that write. Refused: told only by a box with the server's text. Not refused (its
    // reply lost, or the write went on top): seen only when the board, once the action ended, shows the order as
    // the server holds it. Neither told nor seen fails the action.
    void conflictJudged_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<int>>("applied"); // {-1}: not kept
        QTest::addColumn<QString>("otherDesk");  // the status another desk set (empty: no other desk)
        QTest::addColumn<QString>("serverAfter");
        QTest::addColumn<QString>("boardAfter");
        QTest::addColumn<int>("conflict");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("why");

        const QString unknown = QStringLiteral("[I] ") + kv::unknownOutcomeText();
        const QString refusal = QStringLiteral("상태를 변경할 수 없는 주문입니다.");
        const QStringList refused = {QStringLiteral("req 5 ") + kWrite,
                                     QStringLiteral("rep 5 %1 0 ").arg(kWrite) + refusal};
        const QStringList lost = {QStringLiteral("req 5 ") + kWrite,
                                  QStringLiteral("lost 5 %1 drop-during").arg(kWrite), QStringLiteral("req 6 ") + kRead,
                                  QStringLiteral("rows 6 ") + kRead};
        const QList<int> notKept = {-1};
        using C = soak::Conflict;
        using O = soak::Outcome;
        QTest::newRow("cancelled first, the refusal shown with the server's text: refused and told")
            << refused << QStringList{QStringLiteral("[E] ") + refusal} << notKept << "4002"
            << ""
            << "" << int(C::RefusedTold) << int(O::Refused) << refusal;
        QTest::newRow("cancelled first, the refusal told nothing: failed")
            << refused << QStringList{} << notKept << "4002"
            << ""
            << "" << int(C::Failed) << int(O::Failed) << QStringLiteral("no box showed the server's text");
        QTest::newRow("cancelled first, the refusal told in the console's own words: failed")
            << refused << QStringList{QStringLiteral("[E] 실패했습니다.")} << notKept << "4002"
            << ""
            << "" << int(C::Failed) << int(O::Failed) << QStringLiteral("another desk set order D2601000017 to 4002");
        QTest::newRow("cancelled first, the reply lost and told unknown, the board read again without it: seen")
            << lost << QStringList{unknown} << notKept << "4002"
            << ""
            << "" << int(C::Seen) << int(O::Unknown) << QStringLiteral("drop-during");
        QTest::newRow("cancelled first, the reply lost and told unknown, the board still shows it: failed")
            << lost << QStringList{unknown} << notKept << "4002"
            << ""
            << "1001" << int(C::Failed) << int(O::Failed) << QStringLiteral("the board shows \"1001\"");
        QTest::newRow("cancelled first, the reply lost and not told unknown, the board without it: failed")
            << lost << QStringList{} << notKept << "4002"
            << ""
            << "" << int(C::Failed) << int(O::Failed) << QStringLiteral("not told the outcome is unknown");
        QTest::newRow("dispatched first, the hold went on top and the board shows the server's: seen")
            << QStringList{QStringLiteral("req 5 ") + kWrite, QStringLiteral("rep 5 %1 1").arg(kWrite)}
            << QStringList{QStringLiteral("[I] 성공했습니다.")} << QList<int>{5} << "3001"
            << "1002"
            << "1002" << int(C::Seen) << int(O::Done) << QString();
        QTest::newRow("dispatched first, the hold went on top and the board shows another status: failed")
            << QStringList{QStringLiteral("req 5 ") + kWrite, QStringLiteral("rep 5 %1 1").arg(kWrite)}
            << QStringList{QStringLiteral("[I] 성공했습니다.")} << QList<int>{5} << "3001"
            << "1002"
            << "3001" << int(C::Failed) << int(O::Failed) << QStringLiteral("the server holds \"1002\"");
        QTest::newRow("no other desk: no conflict")
            << refused << QStringList{QStringLiteral("[E] ") + refusal} << notKept << ""
            << ""
            << "" << int(C::None) << int(O::Refused) << refusal;
    }
    void conflictJudged()
    {
        QFETCH(QStringList, journal);
        QFETCH(QStringList, boxes);
        QFETCH(QList<int>, applied);
        QFETCH(QString, otherDesk);
        QFETCH(QString, serverAfter);
        QFETCH(QString, boardAfter);
        QFETCH(int, conflict);
        QFETCH(int, outcome);
        QFETCH(QString, why);

        const QList<kvts::JournalEntry> lines = journalOf(journal);
        soak::Action a;
        a.firstSequence = 3;
        a.lastSequence = 9;
        a.boxes = boxes;
        a.failed = {QStringLiteral("the order is held")};
        if (!otherDesk.isEmpty())
            a.otherDesk = {QStringLiteral("D2601000017"), otherDesk, 5, serverAfter, boardAfter};
        const QSet<int> carried(applied.cbegin(), applied.cend());
        // The hold's check passes only where the hold went on top.
        if (applied != QList<int>{-1})
            a.failed.clear();
        soak::judge(a, soak::fatesOf(lines, a.firstSequence, a.lastSequence, 1), soak::WriteList(),
                    applied == QList<int>{-1} ? nullptr : &carried);
        soak::judgeConflict(a, lines);
        QCOMPARE(soak::conflictName(a.conflict), soak::conflictName(soak::Conflict(conflict)));
        QCOMPARE(soak::outcomeName(a.outcome), soak::outcomeName(soak::Outcome(outcome)));
        QVERIFY2(a.why.contains(why), qPrintable(a.why));
    }

    // Another desk meets the same actions in every run of a seed: a cancel of the order of the status change the
    // schedule places early (conflictIndex), and of about one other status change in two; never another kind.
    void otherDesksFollowSeedAndIndex()
    {
        const QString status = soak::kConflictKind;
        for (const quint64 seed : {90417ull, 90418ull, 90419ull, 20261214ull}) {
            QCOMPARE(soak::otherDeskAt(seed, soak::conflictIndex(seed), status), QStringLiteral("4002"));
            QVERIFY(soak::conflictIndex(seed) != soak::earlyIndex(seed));
            QCOMPARE(soak::stepAt(seed, soak::conflictIndex(seed), 15, 12, 2).kind, 2);
            QCOMPARE(soak::stepAt(seed, soak::earlyIndex(seed), 15, 12, 2).kind, 12);
            int met = 0;
            for (int i = 0; i < 60; ++i) {
                QCOMPARE(soak::otherDeskAt(seed, i, QStringLiteral("dispatch")), QString());
                const QString first = soak::otherDeskAt(seed, i, status);
                QCOMPARE(soak::otherDeskAt(seed, i, status), first);
                met += first.isEmpty() ? 0 : 1;
                if (i != soak::conflictIndex(seed) && i != soak::earlyIndex(seed))
                    QCOMPARE(soak::stepAt(seed, i, 15, 12, 2).kind, soak::stepAt(seed, i, 15).kind);
            }
            QVERIFY2(met > 10 && met < 50, qPrintable(QString::number(met)));
        }
    }

    // The early conflict is owed until met: the actions after the conflict's index are status changes with
    // another desk while none met one, for a few actions at most; met, or with other desks off, the drawn kinds go on.
    void earlyConflictOwedUntilMet_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("metAt");         // the index whose other desk met the user's write (-1: none)
        QTest::addColumn<QList<int>>("forced"); // the indices after the conflict's own that are forced conflicts
        QTest::newRow("met at its index") << true << 0 << QList<int>{};
        QTest::newRow("met at the second try") << true << 2 << QList<int>{1, 2};
        QTest::newRow("never met: three more tries") << true << -1 << QList<int>{1, 2, 3};
        QTest::newRow("other desks off") << false << -1 << QList<int>{};
    }
    void earlyConflictOwedUntilMet()
    {
        QFETCH(bool, on);
        QFETCH(int, metAt);
        QFETCH(QList<int>, forced);
        const quint64 seed = 90417;
        const int from = soak::conflictIndex(seed);
        soakrun::OtherDesks desks{on};
        QList<int> seen;
        for (int i = from; i < from + 8; ++i) {
            const int kind = desks.kindAt(12, 2);
            const QString status = desks.statusAt(seed, i, kind == 2 ? soak::kConflictKind : QStringLiteral("upload"));
            if (i > from && kind == 2) {
                seen << i - from;
                QCOMPARE(status, QStringLiteral("4002"));
            }
            soak::Action a;
            if (i - from == metAt)
                a.otherDesk.ordNo = QStringLiteral("D2601000017");
            desks.after(seed, i, {a});
        }
        QCOMPARE(seen, forced);
    }

    // The action at an index depends on the seed and the index alone.
    void actionsFollowSeedAndIndex()
    {
        QList<int> a, b, other, steps, stepsAgain;
        for (int i = 0; i < 60; ++i) {
            a << soak::stepAt(90417, i, 15).kind;
            other << soak::stepAt(90418, i, 15).kind;
            steps << soak::stepAt(90417, i, 15).orderSteps;
        }
        for (int i = 59; i >= 0; --i) {
            b.prepend(soak::stepAt(90417, i, 15).kind);
            stepsAgain.prepend(soak::stepAt(90417, i, 15).orderSteps);
        }
        QCOMPARE(b, a);
        // The server's day moves on before each action by the seed and the index too: a few steps each.
        QCOMPARE(stepsAgain, steps);
        QVERIFY(std::all_of(steps.cbegin(), steps.cend(), [](int n) { return n >= 2 && n <= 6; }));
        QVERIFY(QSet<int>(steps.cbegin(), steps.cend()).size() > 2);
        QVERIFY(a != other);
        QVERIFY(std::all_of(a.cbegin(), a.cend(), [](int k) { return k >= 0 && k < 15; }));
        QVERIFY(QSet<int>(a.cbegin(), a.cend()).size() > 10);
        // The early kind takes its one early index in every run, and no other.
        for (const quint64 seed : {90417ull, 90418ull, 90419ull}) {
            QList<int> withEarly;
            for (int i = 0; i < 60; ++i)
                withEarly << soak::stepAt(seed, i, 15, 12).kind;
            QCOMPARE(withEarly.value(soak::earlyIndex(seed)), 12);
            QVERIFY(soak::earlyIndex(seed) >= 1 && soak::earlyIndex(seed) <= 3);
            for (int i = 0; i < 60; ++i)
                if (i != soak::earlyIndex(seed))
                    QCOMPARE(withEarly.at(i), soak::stepAt(seed, i, 15).kind);
        }
    }
};

QTEST_GUILESS_MAIN(TestActionJudge)
#include "tst_actionjudge.moc"
