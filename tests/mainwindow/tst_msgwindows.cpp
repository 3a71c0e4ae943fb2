// The inbox and compose windows offscreen against the test server: a failed or empty reply or send keeps the
// message and the typed text, a successful one removes it, and closing only hides the windows.
#include "../session/reflists_testkit.h"
#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "msgboxanswerer.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"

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

private:
    std::unique_ptr<Session> session;
};

QTEST_MAIN(TstMsgWindows)
#include "tst_msgwindows.moc"
