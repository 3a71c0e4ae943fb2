// The inbox and compose windows offscreen against the test server: a failed or empty reply or send keeps the
// message and the typed text, a successful one removes it, and closing only hides the windows.
#include "../session/reflists_testkit.h"
#include "channel/outcome.h"
#include "foundation/system/questions.h"
#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "msgboxanswerer.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace reftest;

namespace {

TMSG_LIST askingMessage(const QString &no)
{
    QStringList r(31);
    r[0] = no;
    r[3] = QStringLiteral("3");
    r[4] = QStringLiteral("4001");
    r[5] = QStringLiteral("배차 확인");
    r[6] = QStringLiteral("답장 주세요");
    r[7] = QStringLiteral("4");
    r[8] = QStringLiteral("답장");
    r[18] = QStringLiteral("9");
    r[19] = QStringLiteral("SYS0001");
    r[24] = QStringLiteral("20280210100000");
    r[25] = QStringLiteral("N");
    return kv::messageFromColumns(r);
}

// Shows each box by running what the poll would run while the box waits, then answers it with 1.
struct PollDuringBoxes : kv::MsgBoxPresenter
{
    std::function<void()> poll;
    QStringList texts;
    PollDuringBoxes()
    {
        kv::MsgBoxSeam::setRealBoxesForbidden(false);
        kv::setMsgBoxPresenter(this);
    }
    ~PollDuringBoxes() override
    {
        kv::setMsgBoxPresenter(nullptr);
        kv::MsgBoxSeam::setRealBoxesForbidden(true);
    }
    int show(const kv::MsgBoxRequest &box) override
    {
        texts << box.message;
        if (poll)
            std::exchange(poll, nullptr)();
        return 1;
    }
};

} // namespace

class TstMsgWindows : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        session = std::make_unique<Session>(QStringLiteral("5004"));
        QVERIFY(session->connected);
        USER_INFO.ID = QStringLiteral("user1");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
    }
    void cleanup() { session.reset(); }

    void inboxReplyKeepsMessageOnFailure()
    {
        TFRM_MSGLIST w;
        w.show();
        w.proc_Add_Msg(askingMessage(QStringLiteral("M1")), false);
        w.proc_Add_Msg(askingMessage(QStringLiteral("M1")), false); // listed once
        QCOMPARE(w.recordCount(), 1);
        QVERIFY(w.cgbMessageReplyBox->isVisibleTo(&w));
        QVERIFY(w.cxButton1->isVisibleTo(&w));
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {{QStringLiteral("M1")}});
        w.CTE_SEND_MSG->setText(QStringLiteral("3명 가능"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.cxButton1->click();
            QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        }
        QCOMPARE(w.recordCount(), 1);
        QCOMPARE(w.CTE_SEND_MSG->text(), QStringLiteral("3명 가능"));

        // The separator typed in the reply is refused before anything is sent.
        w.CTE_SEND_MSG->setText(QStringLiteral("a\u2502b"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.cxButton1->click();
            QCOMPARE(boxes.last().text, kv::freeTextProblem(QStringLiteral("\u2502")));
        }
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_REPLIES")).size(), 1);
        QCOMPARE(w.recordCount(), 1);

        // An empty reply line (blanks only) sends nothing and says why.
        session->fx->data().clearTable(QStringLiteral("MSG_REFUSE"));
        w.CTE_SEND_MSG->setText(QStringLiteral("  "));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.cxButton1->click();
            QCOMPARE(boxes.last().text, QStringLiteral("답장메세지를 입력하세요."));
        }
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_REPLIES")).size(), 1);
        QCOMPARE(w.recordCount(), 1);

        w.CTE_SEND_MSG->setText(QStringLiteral("3명 가능"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.cxButton1->click();
        }
        QCOMPARE(w.recordCount(), 0);
        QVERIFY(!w.isVisible());
    }

    // While the box after a reply waits, the poll changes the list: the message the user answered leaves
    // the inbox, whatever row it is on by then, and no other message goes with it.
    void answeredMessageLeavesByItsNumber_data()
    {
        QTest::addColumn<int>("answeredRow"); // M1 and M2 are listed; the answered one is M1
        QTest::addColumn<QString>("poll");
        QTest::addColumn<QStringList>("left");
        for (const int row : {0, 1}) {
            const QString at = row == 0 ? QStringLiteral(", first row") : QStringLiteral(", second row");
            QTest::newRow(qPrintable("nothing changes" + at)) << row << "" << QStringList{"M2"};
            QTest::newRow(qPrintable("the answered one confirmed" + at)) << row << "confirm M1" << QStringList{"M2"};
            QTest::newRow(qPrintable("the other one confirmed elsewhere" + at)) << row << "confirm M2" << QStringList{};
            QTest::newRow(qPrintable("a new one arrives" + at)) << row << "add M3" << QStringList{"M2", "M3"};
        }
    }
    void answeredMessageLeavesByItsNumber()
    {
        QFETCH(int, answeredRow);
        QFETCH(QString, poll);
        QFETCH(QStringList, left);
        TFRM_MSGLIST w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList order = answeredRow == 0 ? QStringList{"M1", "M2"} : QStringList{"M2", "M1"};
        for (const QString &no : order)
            w.proc_Add_Msg(askingMessage(no), false);
        QTableWidget *grid = w.CTV_MESSAGE;
        emit grid->cellClicked(answeredRow, 1); // the row the user picks
        w.CTE_SEND_MSG->setText(QStringLiteral("3명 가능"));
        PollDuringBoxes boxes;
        boxes.poll = [&w, poll] {
            const QStringList words = poll.split(QLatin1Char(' '));
            if (words.size() < 2)
                return;
            TMSG_LIST m = askingMessage(words.at(1));
            if (words.at(0) == QLatin1String("confirm"))
                m.CONF_YN = QStringLiteral("Y");
            w.proc_Add_Msg(m, false);
        };
        w.cxButton1->click();
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_REPLIES")).size(), 1);
        QStringList listed;
        for (int r = 0; r < w.recordCount(); ++r)
            listed << grid->item(r, 1)->text();
        listed.sort();
        QCOMPARE(listed, left);
    }

    void confirmedElsewhereLeavesInbox()
    {
        TFRM_MSGLIST w;
        TMSG_LIST m = askingMessage(QStringLiteral("M2"));
        w.proc_Add_Msg(m, false);
        m.CONF_YN = QStringLiteral("Y");
        w.proc_Add_Msg(m, false);
        QCOMPARE(w.recordCount(), 0);
        w.proc_Add_Msg(m, false); // a confirmed message is not listed
        QCOMPARE(w.recordCount(), 0);
        w.proc_Add_Msg(m, true); // unless asked to view it
        QCOMPARE(w.recordCount(), 1);
    }

    void closingHides()
    {
        QPointer<TFRM_MSGLIST> inbox = new TFRM_MSGLIST;
        QPointer<TFRM_SEND_MSG> compose = new TFRM_SEND_MSG;
        inbox->show();
        compose->show();
        inbox->close();
        compose->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(inbox && !inbox->isVisible());
        QVERIFY(compose && !compose->isVisible());
        delete inbox;
        delete compose;
    }

    void composeStaysOpenOnFailure()
    {
        TFRM_SEND_MSG w;
        TMSG_LIST m = kv::newOutgoingMessage({}, {});
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = QStringLiteral("W0666");
        w.startTo(m);
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {{QStringLiteral("W0666")}});
        w.CMM_BODY->setPlainText(QStringLiteral("사무실로 와주세요"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            QVERIFY(!w.cxButton1Click());
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("사무실로 와주세요"));
        session->fx->data().clearTable(QStringLiteral("MSG_REFUSE"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            QVERIFY(w.cxButton1Click());
        }
        QVERIFY(!w.isVisible());
        QVERIFY(w.CMM_BODY->toPlainText().isEmpty());
        const QStringList sent = session->fx->data().rows(QStringLiteral("MSG_SENT")).constLast();
        QCOMPARE(sent.value(4), QStringLiteral("사무실로 와주세요\n관리자명 : []"));
    }

    // The pay-transfer consent ("Y" on a 2003 message) whose reply was lost after the server took it: the unknown
    // text, the message stays listed with its buttons off, and pressing "동의" again sends nothing.
    void payConsentLostIsNotSentAgain()
    {
        QVERIFY(session->fx.pointDeploymentHere());
        TFRM_MSGLIST w;
        w.show();
        TMSG_LIST consent = askingMessage(QStringLiteral("M9"));
        consent.MSG_TYPE_CD = QStringLiteral("2003");
        consent.VIEW_TYPE = QStringLiteral("1");
        consent.BTN_1_TYPE = QStringLiteral("Y");
        consent.BTN_1_TEXT = QStringLiteral("동의");
        w.proc_Add_Msg(consent, false);
        QVERIFY(w.cxButton1->isEnabled());
        session->fx->scriptFault(kv::kMsgReplyProc, kvts::Fault::appliedThenDrop());
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.yes().ok(); // "페이 송금에 동의하십니까?", then the outcome
            w.cxButton1->click();
            QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
            QCOMPARE(boxes.last().kind, kv::notDoneBoxKind()); // the box that waits
            QVERIFY(boxes.allAnswersConsumed());
        }
        QCOMPARE(w.recordCount(), 1);
        QVERIFY(!w.cxButton1->isEnabled());
        {
            kv::test::MsgBoxAnswerer boxes;
            w.cxButton1Click(w.cxButton1);
            QCOMPARE(boxes.shownCount(), 0);
        }
        QCOMPARE(session->fx->requests(kv::kMsgReplyProc).size(), 1);
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_REPLIES")).size(), 1);
        // The server's confirmed copy, when the poll brings it, takes the message off the list.
        consent.CONF_YN = QStringLiteral("Y");
        w.proc_Add_Msg(consent, false);
        QCOMPARE(w.recordCount(), 0);
    }

    // A send whose reply was lost after the server took it: the unknown text, the typed text kept and "메세지전송"
    // off, so a second press (button or Ctrl+Enter) sends nothing; changing the text makes it a new message.
    void composeLostSendIsNotSentAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("reply dropped") << 0;
        QTest::newRow("reply garbled") << 1;
        QTest::newRow("reply cut") << 2;
    }
    void composeLostSendIsNotSentAgain()
    {
        QFETCH(int, fault);
        QVERIFY(session->fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        TFRM_SEND_MSG w;
        TMSG_LIST m = kv::newOutgoingMessage({}, {});
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = QStringLiteral("W0001");
        w.startTo(m);
        w.CMM_BODY->setPlainText(QStringLiteral("사무실로 와주세요"));
        session->fx->scriptFault(kv::kMsgSendProc, fault == 0   ? kvts::Fault::appliedThenDrop()
                                                   : fault == 1 ? kvts::Fault::appliedThenGarbage()
                                                                : kvts::Fault::appliedThenHalf());
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            QVERIFY(!w.cxButton1Click());
            QCOMPARE(boxes.texts(), QStringList{kv::unknownOutcomeText()});
            QCOMPARE(boxes.last().kind, kv::notDoneBoxKind()); // the box that waits
            w.cxButton1->click();
            QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(boxes.shownCount(), 1);
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("사무실로 와주세요"));
        QVERIFY(!w.cxButton1->isEnabled());
        QCOMPARE(session->fx->requests(kv::kMsgSendProc).size(), 1);
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_SENT")).size(), 1);

        w.CMM_BODY->setPlainText(QStringLiteral("사무실로 와주세요 (다시)"));
        QVERIFY(w.cxButton1->isEnabled());
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            QVERIFY(w.cxButton1Click());
        }
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_SENT")).size(), 2);
    }

    // Escape, "닫기" and a new message over typed text ask first; "아니오" keeps the text, "예" drops it.
    void composeAsksBeforeDroppingTypedText()
    {
        TFRM_SEND_MSG w;
        TMSG_LIST m = kv::newOutgoingMessage({}, {});
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = QStringLiteral("W0001");
        w.startTo(m, QString(), QStringLiteral("지사"));
        QCOMPARE(w.lblReceiver->text(), QStringLiteral("받는 곳: 배송원 (W0001)"));
        QVERIFY(w.lblReceiver->isVisible());
        w.CMM_BODY->setPlainText(QStringLiteral("길게 쓴 안내"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.no().no().no();
            QTest::keyClick(&w, Qt::Key_Escape);
            w.cxButton2->click();
            TMSG_LIST other = m;
            other.RCV_GRP_CODE = QStringLiteral("W0002");
            w.startTo(other);
            QCOMPARE(boxes.texts(), QStringList(3, kv::kDiscardChangesQuestion));
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("길게 쓴 안내"));
        QCOMPARE(w.gMsg.RCV_GRP_CODE.str(), QStringLiteral("W0001"));
        QCOMPARE(w.lblReceiver->text(), QStringLiteral("받는 곳: 배송원 (W0001)")); // still the first receiver
        QCOMPARE(w.FPOP_GRP_NAME, QStringLiteral("지사"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.yes();
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(boxes.shownCount(), 1);
        }
        QVERIFY(!w.isVisible());
        QVERIFY(w.CMM_BODY->toPlainText().isEmpty());
        {
            kv::test::MsgBoxAnswerer boxes; // an empty window opens and hides without a question
            w.startTo(m);
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(boxes.shownCount(), 0);
        }
        QVERIFY(!w.isVisible());
        QVERIFY(session->fx->requests(kv::kMsgSendProc).isEmpty());
    }

private:
    std::unique_ptr<Session> session;
};

QTEST_MAIN(TstMsgWindows)
#include "tst_msgwindows.moc"
