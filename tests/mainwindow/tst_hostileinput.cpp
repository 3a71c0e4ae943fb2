// Hostile words and addresses, each through the path a user meets it, against the test server: a message
// title and body that hold a local picture or a formatted fake warning (the toast and the message grid),
// the same in a pinned notice (the board's ticker), and an admin address from the configuration list that
// is a local file. The words appear literally, the address is refused with the message and a log line,
// and the console goes on.
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/weblink.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/messages/alertwindows.h"
#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/messagepanel.h"
#include "messagedesk.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/noticeticker.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/lists/reflists.h"
#include "session/messages/notices.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/labels/plaintext.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

const QString kPicture = QStringLiteral("<img src=\"/dev/zero\">");
const QString kFakeWarning =
    QStringLiteral("<h1><font color=red>[긴급] 서버 점검</font></h1><p>비밀번호를 입력하세요</p>");

QStringList messageRow(const QString &no, const QString &view, const QString &title, const QString &body,
                       const QString &conf)
{
    QStringList r(31);
    r[0] = no;
    r[1] = QStringLiteral("20280210090000");
    r[2] = QStringLiteral("1");
    r[3] = view;
    r[4] = QStringLiteral("4001");
    r[5] = title;
    r[6] = body;
    r[13] = QStringLiteral("0");
    r[18] = QStringLiteral("9");
    r[19] = QStringLiteral("SYS0001");
    r[24] = QStringLiteral("20280210090000");
    r[25] = conf;
    return r;
}

QString noticeRow(const QString &title, const QString &seq)
{
    const QChar sep(0x2502);
    return QStringList({kv::notices::kPlatformKind, title, QStringLiteral("본문"), QStringLiteral("9"),
                        QStringLiteral("SYS0001"), QStringLiteral("운영팀"), QStringLiteral("20280201000000"), seq})
               .join(sep) +
           sep;
}

// The tooltip a user sees when the mouse rests at pos in w.
QString hoverText(QWidget *w, const QPoint &pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return shown;
}

} // namespace

class TstHostileInput : public QObject
{
    Q_OBJECT

private:
    kv::test::MessageDesk m_desk;

    kvts::TestServer &server() { return m_desk.server(); }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
        // What the program installs at its start.
        QVERIFY(kv::installPlainTextPolicy());
    }

    void init()
    {
        QVERIFY(m_desk.start([] {
            USER_SET.MuteSound = QStringLiteral("1");
            USER_SET.Alarm_Message = QStringLiteral("1");
            gs_MsgLastNo = QStringLiteral("00000000000000000000");
        }));
    }

    void cleanup() { m_desk.stop(); }

    void hostileWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("a local picture") << kPicture;
        QTest::newRow("a formatted fake warning") << kFakeWarning;
        QTest::newRow("a picture after a line") << QStringLiteral("안내\n") + kPicture;
    }

    // A message poll: the toast shows the title and the text as typed, the message grid's cell shows its
    // whole text as a literal hint; both are drawn, and the next poll goes on.
    void messagesShowWords_data() { hostileWords_data(); }
    void messagesShowWords()
    {
        QFETCH(QString, words);
        server().data().setRows(
            QStringLiteral("MESSAGES"),
            {messageRow(QStringLiteral("00000000000000000001"), QStringLiteral("1"), words, words, QStringLiteral("N")),
             messageRow(QStringLiteral("00000000000000000002"), QStringLiteral("2"), words, words,
                        QStringLiteral("Y"))});
        m_desk.main().proc_CHECK_Message(false);
        const QList<kv::AlertWindow *> open = m_desk.main().messageAlerts()->openWindows();
        QCOMPARE(open.size(), 1);
        kv::AlertWindow *toast = open.first();
        QCOMPARE(toast->textLabel->textFormat(), Qt::PlainText);
        QCOMPARE(toast->captionLabel->textFormat(), Qt::PlainText);
        QCOMPARE(toast->textLabel->text(), words);
        QVERIFY(toast->captionLabel->text().endsWith(words));
        QVERIFY(!toast->grab().isNull());

        TMessagePanel *panel = m_desk.main().messagePanel();
        QCOMPARE(panel->CTV_MESSAGE->rowCount(), 2); // the toast is listed too
        panel->CTV_MESSAGE->resize(800, 300);
        panel->CTV_MESSAGE->show();
        QTableWidgetItem *cell = panel->CTV_MESSAGE->item(0, 7);
        QVERIFY(cell);
        const QString hint =
            hoverText(panel->CTV_MESSAGE->viewport(), panel->CTV_MESSAGE->visualItemRect(cell).center());
        QVERIFY(cell->toolTip().contains(QStringLiteral("</")) || cell->toolTip().contains(kPicture));
        QCOMPARE(hint, kv::plainToolTip(cell->toolTip()));
        QVERIFY(!hint.contains(QStringLiteral("<img")) && !hint.contains(QStringLiteral("<font")));

        // The console goes on: the next poll is answered as usual.
        server().data().setRows(
            QStringLiteral("MESSAGES"),
            {messageRow(QStringLiteral("00000000000000000003"), QStringLiteral("1"), QStringLiteral("안내"),
                        QStringLiteral("비가 옵니다."), QStringLiteral("N"))});
        m_desk.main().proc_CHECK_Message(false);
        QCOMPARE(m_desk.main().messageAlerts()->openWindows().size(), 2);
    }

    // A pinned notice's title on the board's ticker: shown as typed, with a literal hint.
    void noticeTickerShowsWords_data() { hostileWords_data(); }
    void noticeTickerShowsWords()
    {
        QFETCH(QString, words);
        QJsonObject page = kvts::result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"), QJsonArray());
        page.insert(QStringLiteral("OUT_ROW2"), QJsonArray::fromStringList({noticeRow(words, QStringLiteral("33"))}));
        server().scriptReply(kv::notices::kNoticeInfoProc, kvts::Reply::pages({page}));
        USER_SET.NOTICE_ALAM = QStringLiteral("1");
        kv::notices::loadNotices();
        bool again = true;
        FRM_ORD->noticeBanner()->proc_Dvry_Display(kv::notices::noticeState().ticker, again);
        kv::orders::NoticeTicker *ticker = kv::test::namedControl<kv::orders::NoticeTicker>(FRM_ORD, "dxWheelPicker1");
        QCOMPARE(ticker->textFormat(), Qt::PlainText);
        QCOMPARE(ticker->text(), words);
        QCOMPARE(ticker->toolTip(), kv::plainToolTip(words));
        QVERIFY(!ticker->grab().isNull());
    }

    // "관리자웹" with an address from the configuration list that is no web page: refused with the
    // message and a log line, nothing opened; a web address opens.
    void adminAddressMustBeAWebPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a local file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("a program's handler") << QStringLiteral("kvconsole://run") << false;
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("a web page") << QStringLiteral("https://admin.example/") << true;
    }
    void adminAddressMustBeAWebPage()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        const QChar sep(0x2502);
        QJsonObject page = kvts::result(QStringLiteral("1"));
        page.insert(
            QStringLiteral("OUT_ROW1"),
            QJsonArray{QString(
                QStringList({QStringLiteral("CAURL"), QStringLiteral("ADMIN_PAGE2"), address}).join(sep) + sep)});
        server().scriptReply(QStringLiteral("CS00_10_V01"), kvts::Reply::pages({page}));
        kv::loadServerConfig();
        QCOMPARE(gs_UrlAdminPage2, address);

        USER_INFO.GRP_STATUS = QStringLiteral("1");
        QStringList opened;
        kv::desk::openUrlHook = [&opened](const QString &url) {
            opened << url;
            return true;
        };
        kv::test::MsgBoxAnswerer boxes;
        if (!opens)
            boxes.ok();
        m_desk.main().btnMainTopAdminClick();
        kv::desk::openUrlHook = nullptr;
        QCOMPARE(opened, opens ? QStringList{address} : QStringList());
        QCOMPARE(boxes.texts(), opens ? QStringList() : QStringList{kv::kLinkRefusedText});
        QFile log(gs_LogPath + kv::dailyLogName(QDate::currentDate()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("admin page refused: ")), !opens);
    }
};

QTEST_MAIN(TstHostileInput)
#include "tst_hostileinput.moc"
