// The window that sends one text to many targets, offscreen against the test server: what stays checked
// after a send is exactly what failed, nothing checked sends nothing and keeps the text, and the typed
// text is checked before anything goes out.
#include "../session/reflists_testkit.h"
#include "channel/outcome.h"
#include "mainwindow/messages/frm_send_msg_many.h"
#include "msgboxanswerer.h"
#include "session/messages/messages_send.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace reftest;
using kv::msgmulti::TargetKind;

namespace {

// Adds a rider to the global list and the code to the parallel code list. Both are appended
// together so that one index means the same rider in each. Status "1" is a normal rider; "0" makes
// one that the window must not offer.
void addRider(const QString &code, const QString &name, const QString &brCode, const QString &brName,
              const QString &status = QStringLiteral("1"))
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = name;
    w.BrCode = brCode;
    w.BrName = brName;
    w.DataStatus = status;
    MY_WORKER.MyWorkerArray.append(w);
    MY_WORKER.MyWorkerWkArray.append(code);
}

// Reads the window's own target list, not the table cells, so rows hidden by the filter are
// included. The codes come in list order, which the comparisons rely on.
QStringList checkedCodes(const TMessageSendMultiUserFrm &w)
{
    QStringList out;
    for (const kv::msgmulti::Target &t : w.targets())
        if (t.checked)
            out << t.code;
    return out;
}

} // namespace

// Each test builds its own window over a fresh session and the same riders, fills the target list
// by clicking the rider button, and sends through cbtnMessageSendClick, which returns what was
// sent, failed or unknown. MSG_REFUSE rows and scripted faults on the server decide how each
// target ends. The check marks are the state that links one press to the next: whoever is still
// checked gets the text again. Message boxes are answered by MsgBoxAnswerer, which has to be set
// up before the press that opens one.
class TstMsgSendMulti : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        session = std::make_unique<Session>(QStringLiteral("5004"));
        QVERIFY(session->connected);
        // These three identify the sender and are expected again in each sent row, with USER_CODE
        // at index 11, ID at 12 and MC at 13.
        USER_INFO.ID = QStringLiteral("user1");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.MC = QStringLiteral("PC-1");
        // The rider list is global, so it is emptied before filling; leftovers would shift the
        // rows the tests address by number.
        MY_WORKER = TMyWorkerArray();
        addRider(QStringLiteral("W000001"), QStringLiteral("김하나"), QStringLiteral("B000001"),
                 QStringLiteral("강남"));
        addRider(QStringLiteral("W000002"), QStringLiteral("이둘"), QStringLiteral("B000001"), QStringLiteral("강남"));
        addRider(QStringLiteral("W000003"), QStringLiteral("박셋"), QStringLiteral("B000002"), QStringLiteral("서초"));
        addRider(QStringLiteral("W000004"), QStringLiteral("최넷"), QStringLiteral("B000002"), QStringLiteral("서초"));
        addRider(QStringLiteral("W000005"), QStringLiteral("정다섯"), QStringLiteral("B000002"),
                 QStringLiteral("서초"));
        // Sixth rider, with status "0": the window must still show five targets.
        addRider(QStringLiteral("W000009"), QStringLiteral("퇴사자"), QStringLiteral("B000002"), QStringLiteral("서초"),
                 QStringLiteral("0"));
    }
    // Leaves no riders behind for the next test and ends the session, whose server goes with it.
    void cleanup()
    {
        MY_WORKER = TMyWorkerArray();
        session.reset();
    }

    void serverFailingTwoOfFiveLeavesExactlyThoseChecked()
    {
        TMessageSendMultiUserFrm w;
        w.crbMsgTargetWork->click();
        QCOMPARE(int(w.targets().size()), 5); // the deleted rider is not offered
        w.ccbMessageTargetAll->click();
        QCOMPARE(int(checkedCodes(w).size()), 5);
        // The server refuses these two codes and takes the other three, which gives the counts 3
        // and 2 below.
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"),
                                    {{QStringLiteral("W000002")}, {QStringLiteral("W000004")}});
        const QString text = QStringLiteral("오늘 오후 비 예보가 있습니다.\n안전운행 하세요.");
        w.cmMessageInput->setPlainText(text);
        {
            // The answer is queued before the press because the box opens inside the call. The
            // block gives each press its own answerer, so last() cannot return a box from an
            // earlier one.
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            const auto out = w.cbtnMessageSendClick();
            QCOMPARE(out.sent, 3);
            QCOMPARE(out.failed, 2);
            QCOMPARE(boxes.last().text,
                     QStringLiteral("메세지 전송에 실패한 대상이 있습니다.\r\n목록체크가 해제되지 않은 대상자입니다."));
        }
        QCOMPARE(checkedCodes(w), QStringList({QStringLiteral("W000002"), QStringLiteral("W000004")}));
        // The check-all box has to drop as soon as some rows are unchecked, or it would claim that
        // everybody is still selected.
        QVERIFY(!w.ccbMessageTargetAll->isChecked());
        // The table must agree with the target list: row 1 is the refused W000002, row 0 the
        // W000001 that went out.
        QCOMPARE(w.cgMessageTargetList->item(1, TMessageSendMultiUserFrm::MTL_CHK)->checkState(), Qt::Checked);
        QCOMPARE(w.cgMessageTargetList->item(0, TMessageSendMultiUserFrm::MTL_CHK)->checkState(), Qt::Unchecked);
        // The text stays while a target has failed, so the next press can send the same words.
        QCOMPARE(w.cmMessageInput->toPlainText(), text);

        // Every send carried the full value list of one message to one rider.
        const QList<QStringList> sent = session->fx->data().rows(QStringLiteral("MSG_SENT"));
        // Refused sends are recorded as well: three taken and two refused make five.
        QCOMPARE(int(sent.size()), 5);
        // Twenty values, matched by position. The text is at index 4 and the target's code at
        // index 16, which is the one the later checks read.
        QCOMPARE(sent.at(0), QStringList({QStringLiteral("1"),
                                          QStringLiteral("3"),
                                          QStringLiteral("4001"),
                                          QString(),
                                          text,
                                          QStringLiteral("0"),
                                          QString(),
                                          QString(),
                                          QString(),
                                          QString(),
                                          QStringLiteral("5"),
                                          QStringLiteral("B000001"),
                                          QStringLiteral("user1"),
                                          QStringLiteral("PC-1"),
                                          QStringLiteral("C"),
                                          QStringLiteral("W"),
                                          QStringLiteral("W000001"),
                                          QString(),
                                          QString(),
                                          QString()}));

        // Pressing "전송" again goes only to the two that failed.
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {});
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            const auto out = w.cbtnMessageSendClick();
            QCOMPARE(out.sent, 2);
            QCOMPARE(boxes.last().text, QStringLiteral("메세지를 모두 정상적으로 보냈습니다."));
        }
        const QList<QStringList> again = session->fx->data().rows(QStringLiteral("MSG_SENT"));
        // The record keeps growing over both presses: five from the first and two from the second,
        // so the new ones are at indexes 5 and 6.
        QCOMPARE(int(again.size()), 7);
        QCOMPARE(again.at(5).value(16), QStringLiteral("W000002"));
        QCOMPARE(again.at(6).value(16), QStringLiteral("W000004"));
        QVERIFY(checkedCodes(w).isEmpty());
        // Only now that nobody is left over is the text cleared.
        QVERIFY(w.cmMessageInput->toPlainText().isEmpty());
    }

    // A target whose reply was lost after the server took the message is listed as unknown and unchecked, apart
    // from the refused ones that stay checked: a second press goes only to those, never to it again.
    void lostTargetIsToldUnknownAndNotSentAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("reply dropped") << 0;
        QTest::newRow("reply garbled") << 1;
        QTest::newRow("reply cut") << 2;
    }
    void lostTargetIsToldUnknownAndNotSentAgain()
    {
        QFETCH(int, fault);
        // In all three cases the server has already taken the message before the reply is lost, so
        // the sender cannot tell success from failure. Sending again would give the rider the same
        // text twice.
        const kvts::Fault lost = fault == 0   ? kvts::Fault::appliedThenDrop()
                                 : fault == 1 ? kvts::Fault::appliedThenGarbage()
                                              : kvts::Fault::appliedThenHalf();
        QVERIFY(session->fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        TMessageSendMultiUserFrm w;
        w.crbMsgTargetWork->click();
        // The first three riders cover the three outcomes: W000001 loses its reply, W000002 is
        // taken and W000003 is refused.
        for (int r : {0, 1, 2})
            w.cgMessageTargetList->item(r, TMessageSendMultiUserFrm::MTL_CHK)->setCheckState(Qt::Checked);
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {{QStringLiteral("W000003")}});
        session->fx->scriptFault(kv::kMsgSendProc, lost); // the first target's reply
        const QString text = QStringLiteral("사무실로 복귀해주세요.");
        w.cmMessageInput->setPlainText(text);
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            const auto out = w.cbtnMessageSendClick();
            QCOMPARE(out.sent, 1);
            QCOMPARE(out.failed, 1);
            // Unknown targets are reported by name, not by code, because the list is meant to be
            // read by the user in the box.
            QCOMPARE(out.unknown, QStringList{QStringLiteral("김하나")});
            QVERIFY2(boxes.last().text.contains(QStringLiteral("김하나")), qPrintable(boxes.last().text));
            QVERIFY(boxes.last().text.contains(kv::unknownOutcomeText()));
            // One box has to tell both stories: who is unknown, and that there are failed targets
            // still checked.
            QVERIFY(boxes.last().text.contains(QStringLiteral("실패한 대상")));
        }
        // The unknown target is unchecked like a sent one; leaving it checked would send to it
        // again on the next press.
        QCOMPARE(checkedCodes(w), QStringList{QStringLiteral("W000003")});
        QCOMPARE(w.cmMessageInput->toPlainText(), text);

        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {});
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.cbtnMessageSendClick();
        }
        // The lost one went out once; the refused one twice (refused, then taken).
        QStringList asked;
        // Requests are counted as they reach the server, over both presses: three from the first
        // and one from the second. W000001 appearing once is the proof that it was not repeated.
        for (const kvts::Request &r : session->fx->requests(kv::kMsgSendProc))
            asked << r.value(16);
        QCOMPARE(asked, (QStringList{QStringLiteral("W000001"), QStringLiteral("W000002"), QStringLiteral("W000003"),
                                     QStringLiteral("W000003")}));
        QVERIFY(checkedCodes(w).isEmpty());
    }

    void nothingCheckedSendsNothingAndKeepsTheText()
    {
        TMessageSendMultiUserFrm w;
        w.crbMsgTargetWork->click();
        w.cmMessageInput->setPlainText(QStringLiteral("공지 확인 바랍니다."));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        const auto out = w.cbtnMessageSendClick();
        QCOMPARE(boxes.last().text, kv::msgmulti::noTargetText());
        QCOMPARE(out.sent, 0);
        QCOMPARE(w.cmMessageInput->toPlainText(), QStringLiteral("공지 확인 바랍니다."));
        // The box alone would not prove that the send stopped, so the server is asked whether
        // anything arrived.
        QVERIFY(session->fx->requests(kv::kMsgSendProc).isEmpty());
    }

    void typedTextIsChecked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("requests");
        // 166 syllables and two ASCII letters: 500 bytes; one more letter is too long.
        const QString fits = QString(166, QChar(0xAC00)) + QStringLiteral("ab");
        QTest::newRow("500 bytes go") << fits << QStringLiteral("메세지를 모두 정상적으로 보냈습니다.") << 1;
        QTest::newRow("501 bytes refused")
            << fits + QLatin1Char('c') << QStringLiteral("입력 메세지 내용을 줄여주세요\r\n최대:500, 입력:501") << 0;
        // Spaces and line breaks alone count as no text, although the field is not empty.
        QTest::newRow("blanks only") << QStringLiteral("  \n ") << QStringLiteral("입력된 내용이 없습니다.") << 0;
        // U+2502 separates the values of a request, so inside the text it would split one value in
        // two. The expected wording is taken from the shared check instead of being spelled out
        // again.
        QTest::newRow("value separator") << QStringLiteral("A\u2502B") << kv::freeTextProblem(QStringLiteral("\u2502"))
                                         << 0;
    }
    void typedTextIsChecked()
    {
        QFETCH(QString, text);
        QFETCH(QString, box);
        QFETCH(int, requests);
        TMessageSendMultiUserFrm w;
        w.crbMsgTargetWork->click();
        // One target is checked, so a refusal can only come from the text and not from an empty
        // selection.
        w.setRowChecked(0, true);
        w.cmMessageInput->setPlainText(text);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cbtnMessageSendClick();
        QCOMPARE(boxes.last().text, box);
        QCOMPARE(int(session->fx->requests(kv::kMsgSendProc).size()), requests);
        // A refused text must stay in the field to be corrected; an accepted one is cleared, which
        // is why only the refused rows are checked.
        if (requests == 0)
            QCOMPARE(w.cmMessageInput->toPlainText(), text);
    }

    // The filter only hides rows; it removes neither targets nor their check marks. Checking all
    // therefore selects riders that are out of sight, and the send reaches them too.
    void filterHidesRowsButCheckAllReachesThem()
    {
        TMessageSendMultiUserFrm w;
        w.crbMsgTargetWork->click();
        w.cteMessageTargetFilter->setText(QStringLiteral("서초"));
        w.cbtnMessageTargetSearch->click();
        int shown = 0;
        // Hidden rows still count in rowCount, so the visible ones are counted one by one. Three
        // of the five riders belong to 서초.
        for (int r = 0; r < w.cgMessageTargetList->rowCount(); ++r)
            shown += w.cgMessageTargetList->isRowHidden(r) ? 0 : 1;
        QCOMPARE(shown, 3);
        w.ccbMessageTargetAll->click();
        QCOMPARE(int(checkedCodes(w).size()), 5); // hidden rows too
        w.cmMessageInput->setPlainText(QStringLiteral("전원 복귀"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QCOMPARE(w.cbtnMessageSendClick().sent, 5);

        // A chosen branch hides every row of another branch.
        kv::msgmulti::Target t{false, QStringLiteral("강남"), QStringLiteral("김하나"), QStringLiteral("W1"),
                               QStringLiteral("B000001")};
        QVERIFY(kv::msgmulti::passesFilter(t, QString(), QStringLiteral("B000001")));
        QVERIFY(!kv::msgmulti::passesFilter(t, QString(), QStringLiteral("B000002")));
        // Branch "0" stands for no restriction and lets the target through.
        QVERIFY(kv::msgmulti::passesFilter(t, QString(), QStringLiteral("0")));
        // With no branch code the row cannot match a chosen branch, so it is hidden under any
        // particular one.
        t.brCode.clear(); // a row of the third kind
        QVERIFY(!kv::msgmulti::passesFilter(t, QString(), QStringLiteral("B000001")));
    }

    void closingHides()
    {
        TMessageSendMultiUserFrm w;
        w.show();
        w.cmMessageInput->setPlainText(QStringLiteral("작성중"));
        // close() returns false because the window refuses the close event and hides itself
        // instead. The object lives on, and so does the half-written text.
        QVERIFY(!w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.cmMessageInput->toPlainText(), QStringLiteral("작성중"));
    }

private:
    // Built in init and released in cleanup, so no test sees the server data or requests of
    // another.
    std::unique_ptr<Session> session;
};

QTEST_MAIN(TstMsgSendMulti)
#include "tst_msgsendmulti.moc"
