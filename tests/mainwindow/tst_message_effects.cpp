// What server messages do to the main window, against the test server: the message side leaves the order
// board's own loads in place, a balance change reloads the balance, a group change reloads that group,
// a toast becomes an alert window with the message sound, the message tab lists what arrived and opens it
// again, and a notice link fetches its notice.
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "devices/sounds.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/messages/alertwindows.h"
#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/frm_notice_view.h"
#include "mainwindow/messages/messagepanel.h"
#include "messagedesk.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/messages/notices.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Stands in for the sound player and notes each index instead of making a sound. It registers
// itself when built and unregisters when destroyed, so it has to be alive during the poll whose
// sound is to be caught.
struct RecordingSounds : kv::devices::SoundPlayer
{
    RecordingSounds() { kv::devices::setSoundPlayer(this); }
    ~RecordingSounds() override { kv::devices::setSoundPlayer(nullptr); }
    void play(int index) override { played << index; }
    QList<int> played;
};

// Builds one row of the server's MESSAGES table, where a field is known only by its position. The
// number is 20 digits with leading zeros, view (index 3) separates alert toasts "1" from inbox
// messages "2" in these tests, and conf "Y" marks a message as already confirmed. Tests that need
// a link or a group code fill indexes 7, 8 and 13 to 15 on the returned row.
QStringList messageRow(const QString &no, const QString &view, const QString &type, const QString &title,
                       const QString &body, const QString &conf = QStringLiteral("N"))
{
    // All 31 fields exist from the start as empty strings, so any index can be assigned and the
    // untouched ones go out empty.
    QStringList r(31);
    r[0] = no;
    r[1] = QStringLiteral("20280210090000");
    r[2] = QStringLiteral("1");
    r[3] = view;
    r[4] = type;
    r[5] = title;
    r[6] = body;
    r[13] = QStringLiteral("0");
    r[18] = QStringLiteral("9");
    // Shows up in square brackets in the alert caption: with the title 안내 it reads
    // 시스템[SYS0001]:안내.
    r[19] = QStringLiteral("SYS0001");
    r[24] = QStringLiteral("20280210090000");
    r[25] = conf;
    return r;
}

} // namespace

// Each test puts rows into the test server, calls proc_CHECK_Message itself instead of waiting for
// the poll timer, and then looks at the windows, the globals or the requests the server received.
// The desk with its server and main window is started before each test and stopped after it.
// Message types steer the outcome: 7005 leads to a balance load, 7006 to a group load, while 4001
// and 3001 end up in front of the user.
class TstMessageEffects : public QObject
{
    Q_OBJECT

private:
    kv::test::MessageDesk m_desk;

    kvts::TestServer &server() { return m_desk.server(); }
    // Replaces the whole table, so a later call in the same test leaves only its own rows for the
    // next poll.
    void setMessages(const QList<QStringList> &rows) { server().data().setRows(QStringLiteral("MESSAGES"), rows); }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        // Flags already given from outside win. The variable has to be set before the web engine
        // starts, because it is read only then.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
    }

    void init()
    {
        // MuteSound is set to "0" for each test as part of the start, so the sound check does not
        // depend on saved user settings.
        QVERIFY(m_desk.start([] { USER_SET.MuteSound = QStringLiteral("0"); }));
    }

    void cleanup() { m_desk.stop(); }

    void boardKeepsItsOwnPollHooks()
    {
        // The message side joins the board's poll as its outer part; replacing the board's hooks would
        // stop the live order loads.
        auto *own = FRM_ORD->pollTicker().hooks();
        // Without this check two null pointers would compare equal below and the test would pass
        // with no hooks at all.
        QVERIFY(own);
        m_desk.main().createMessageWindows();
        QCOMPARE(FRM_ORD->pollTicker().hooks(), own);
    }

    void balanceChangeReloadsTheBalance()
    {
        // The values come back by position: 50000 at index 3 is expected in GRP_CASH, and 1000 at
        // index 6 in CASH_OSTD.
        server().data().setRows(QStringLiteral("CASH"),
                                {{QStringLiteral("2"), QStringLiteral("B000001"), QStringLiteral("1"),
                                  QStringLiteral("50000"), QStringLiteral("7000"), QString(), QStringLiteral("1000")}});
        setMessages({messageRow(QStringLiteral("00000000000000000002"), QStringLiteral("9"), QStringLiteral("7005"),
                                QStringLiteral("충전"), QStringLiteral("잔액이 변경되었습니다."))});
        m_desk.main().proc_CHECK_Message(false);
        // The balance load is asynchronous: wait for its reply to be taken.
        QTRY_COMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("CASH-1"));
        const QList<QStringList> asked = server().data().rows(QStringLiteral("CASH_REQUESTS"));
        // One message must cause one load; a second request here would mean the same change was
        // handled twice.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first(),
                 QStringList({QStringLiteral("user1"), QStringLiteral("5002"), QStringLiteral("H0001"),
                              QStringLiteral("B000001"), QString(), QString(), QString(), QStringLiteral("0")}));
        QCOMPARE(USER_INFO.GRP_CASH.str(), QStringLiteral("50000"));
        QCOMPARE(USER_INFO.CASH_OSTD.str(), QStringLiteral("1000"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("CASH-1"));
        // The status panel groups the digits, so 50000 in the record is looked for as 50,000.
        QVERIFY(m_desk.main().DSB_STATUS_PANELS.at(3)->text().contains(QStringLiteral("50,000")));
    }

    void groupChangeReloadsThatGroup()
    {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = QStringLiteral("D002");
        // D002 sits at index 1 behind a blank entry, and D999 is deliberately absent from the
        // list.
        DVRY_GRP_INFO = {TDVRY_GRP_INFO(), g};
        QStringList known = messageRow(QStringLiteral("00000000000000000010"), QStringLiteral("9"),
                                       QStringLiteral("7006"), QString(), QString());
        // For type 7006, index 15 names the group to reload.
        known[15] = QStringLiteral("D002");
        QStringList unknown = messageRow(QStringLiteral("00000000000000000011"), QStringLiteral("9"),
                                         QStringLiteral("7006"), QString(), QString());
        unknown[15] = QStringLiteral("D999");
        setMessages({known, unknown});
        m_desk.main().proc_CHECK_Message(false);
        const auto reqs = server().requests(QStringLiteral("CS09_03_V01"));
        // Both messages are taken in one poll, but only D002 is a known group. The unknown D999
        // must not send a request of its own.
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs.first().values.value(0), QStringLiteral("D002"));
    }

    void toastBecomesAnAlertWindowWithTheSound()
    {
        // Declared before the poll so that it is already the active player when the alert asks for
        // its sound.
        RecordingSounds sounds;
        gs_MsgLastNo = QStringLiteral("00000000000000000000"); // a known stamp: not the day's first poll
        USER_SET.Alarm_Message = QStringLiteral("1");
        setMessages({messageRow(QStringLiteral("00000000000000000001"), QStringLiteral("1"), QStringLiteral("4001"),
                                QStringLiteral("안내"), QStringLiteral("비가 옵니다."))});
        m_desk.main().proc_CHECK_Message(false);
        kv::AlertManager *alerts = m_desk.main().messageAlerts();
        QVERIFY(alerts);
        const QList<kv::AlertWindow *> open = alerts->openWindows();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->captionLabel->text(), QStringLiteral("시스템[SYS0001]:안내"));
        QCOMPARE(open.first()->textLabel->text(), QStringLiteral("비가 옵니다."));
        // The hint property ties the window back to its message number.
        QCOMPARE(open.first()->property("hint").toString(), QStringLiteral("00000000000000000001"));
        // The sound may follow after the poll has returned, so the check waits for it. The list
        // must hold exactly one play, of index 0.
        QTRY_COMPARE(sounds.played, QList<int>({0}));
        // A toast goes to the alert windows and not into the message list; the order link test
        // below, with view "2", counts one record there.
        QCOMPARE(FRM_MSGLIST->recordCount(), 0);
    }

    // A flood of toast messages opens a few windows at most; every message is in the message tab all the
    // same, and a window closed makes room for the next message's.
    void toastFloodOpensAFewWindows()
    {
        gs_MsgLastNo = QStringLiteral("00000000000000000000");
        QList<QStringList> rows;
        // The number is padded to 20 places: 7 becomes 00000000000000000007, and the numbers rise
        // with the loop.
        for (int i = 1; i <= 40; ++i)
            rows << messageRow(QStringLiteral("%1").arg(i, 20, 10, QLatin1Char('0')), QStringLiteral("1"),
                               QStringLiteral("4001"), QStringLiteral("안내 %1").arg(i), QStringLiteral("홍수"));
        setMessages(rows);
        m_desk.main().proc_CHECK_Message(false);
        kv::AlertManager *alerts = m_desk.main().messageAlerts();
        const QList<kv::AlertWindow *> open = alerts->openWindows();
        QCOMPARE(open.size(), alerts->maxOpen);
        // Bounds the limit itself. Otherwise the comparison above would also hold with a limit of
        // 40, and the flood would cover the screen.
        QVERIFY(alerts->maxOpen <= 5);
        // The limit concerns windows only: all 40 messages still have a row in the tab.
        QCOMPARE(m_desk.main().messagePanel()->CTV_MESSAGE->rowCount(), 40);

        open.first()->close();
        // A closed window may leave the list only once the event loop runs, so the free place is
        // waited for before the next poll.
        QTRY_COMPARE(alerts->openWindows().size(), alerts->maxOpen - 1);
        // Number 41 follows on from the flood, so it counts as new. It takes the single free
        // place, bringing the count back to maxOpen.
        setMessages({messageRow(QStringLiteral("00000000000000000041"), QStringLiteral("1"), QStringLiteral("4001"),
                                QStringLiteral("다음 안내"), QStringLiteral("자리가 났습니다."))});
        m_desk.main().proc_CHECK_Message(false);
        QCOMPARE(alerts->openWindows().size(), alerts->maxOpen);
        // New windows are appended, so the last entry must be the one just opened.
        QCOMPARE(alerts->openWindows().constLast()->textLabel->text(), QStringLiteral("자리가 났습니다."));
    }

    // Both messages arrive already confirmed. The poll therefore lists them in the tab without
    // raising the message list, and a double click on a row is what brings one back.
    void messageTabListsAndReopensConfirmedMessages()
    {
        setMessages({messageRow(QStringLiteral("00000000000000000005"), QStringLiteral("2"), QStringLiteral("4001"),
                                QStringLiteral("읽은 메세지"), QStringLiteral("첫줄\n둘째줄"), QStringLiteral("Y")),
                     messageRow(QStringLiteral("00000000000000000006"), QStringLiteral("2"), QStringLiteral("4001"),
                                QStringLiteral("새 메세지"), QStringLiteral("확인하세요"), QStringLiteral("Y"))});
        m_desk.main().proc_CHECK_Message(false);
        TMessagePanel *panel = m_desk.main().messagePanel();
        QVERIFY(panel);
        QCOMPARE(panel->CTV_MESSAGE->rowCount(), 2);
        QCOMPARE(panel->messageNoAt(0), QStringLiteral("00000000000000000006")); // newest first
        // A table cell has one line, so the line break in the body is shown as a bar. Row 1 holds
        // message 5 because 6 is newer and sits above it.
        QCOMPARE(panel->CTV_MESSAGE->item(1, 7)->text(), QStringLiteral("첫줄|둘째줄"));
        // The sender kind by its caption, an empty device kind empty.
        QCOMPARE(panel->CTV_MESSAGE->item(1, 19)->text(), QStringLiteral("시스템"));
        QCOMPARE(panel->CTV_MESSAGE->item(1, 23)->text(), QString());
        QCOMPARE(FRM_MSGLIST->recordCount(), 0); // confirmed messages are not listed by the poll
        // Row 1 again means message 5, so the record expected below is the older one.
        QVERIFY(panel->CTV_MESSAGECellDblClick(1));
        QCOMPARE(FRM_MSGLIST->recordCount(), 1);
        QCOMPARE(FRM_MSGLIST->record(0).MSG_TITLE, QStringLiteral("읽은 메세지"));
        QVERIFY(FRM_MSGLIST->isVisible());
    }

    // The link points at an order the board does not have. Pressing its button cannot lead
    // anywhere, so the message must stay listed with its controls usable for another try.
    void orderLinkForAnOrderNotOnTheBoardKeepsTheMessage()
    {
        QStringList link =
            messageRow(QStringLiteral("00000000000000000007"), QStringLiteral("2"), QStringLiteral("4001"),
                       QStringLiteral("주문 확인"), QStringLiteral("주문을 확인해주세요."));
        link[7] = QStringLiteral("1");
        link[8] = QStringLiteral("주문보기");
        // Index 13 tells the kind of link: "1" here goes with an order number at index 14, "2" in
        // the notice test goes with a notice number.
        link[13] = QStringLiteral("1");
        link[14] = QStringLiteral("20280210000123");
        link[15] = QStringLiteral("2001");
        setMessages({link});
        m_desk.main().proc_CHECK_Message(false);
        QCOMPARE(FRM_MSGLIST->recordCount(), 1);
        FRM_MSGLIST->cxButton1->click();
        QCOMPARE(FRM_MSGLIST->recordCount(), 1);
        QVERIFY(FRM_MSGLIST->cxGroupBox4->isEnabled());
        // isVisibleTo asks whether the button would show inside its window, so the answer does not
        // depend on the window itself being on screen.
        QVERIFY(FRM_MSGLIST->cxButton1->isVisibleTo(FRM_MSGLIST));
    }

    // Unlike the order link, no button is pressed here: the poll itself fetches the notice, opens
    // it as a popup and keeps the message out of the list.
    void noticeLinkOpensItsNoticeAndLeavesTheInbox()
    {
        QStringList link =
            messageRow(QStringLiteral("00000000000000000004"), QStringLiteral("2"), QStringLiteral("3001"),
                       QStringLiteral("새 공지"), QStringLiteral("플랫폼 공지가 올라왔습니다."));
        link[7] = QStringLiteral("1");
        link[8] = QStringLiteral("공지보기");
        link[13] = QStringLiteral("2");
        link[14] = QStringLiteral("1");
        setMessages({link});
        m_desk.main().proc_CHECK_Message(false);
        const auto reqs = server().requests(QStringLiteral("LN00_06_V01"));
        // The notice is fetched once; a repeated request would point to the link being followed
        // twice.
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs.first().values, QStringList({QStringLiteral("1"), QStringLiteral("1")}));
        QCOMPARE(FRM_MSGLIST->recordCount(), 0);
        QCOMPARE(kv::notices::noticePopups().size(), 1);
        // The popup carries the notice number as the tooltip of its title, which shows that the
        // requested notice is the one on display.
        QCOMPARE(kv::notices::noticePopups().first()->CTE_TITLE->toolTip(), QStringLiteral("1"));
        QVERIFY(m_desk.main().bNotice2);
    }
};

QTEST_MAIN(TstMessageEffects)
#include "tst_message_effects.moc"
