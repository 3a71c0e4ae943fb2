// Notices against the test server: a popup for every new or changed notice and none for one seen before,
// the alarm list, the ticker order, the notice link's fetch by number, the article window, and the popup's
// browser view, which runs no script of the body and loads nothing from the network.
#include "../session/reflists_testkit.h"
#include "mainwindow/messages/frm_article.h"
#include "mainwindow/messages/frm_notice_view.h"
#include "session/desk/housekeeping.h"
#include "session/messages/notices.h"
#include "testenv.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace reftest;
namespace nt = kv::notices;

namespace {

// The test server's rows are flat strings cut at this character, so a title or date given to the
// helpers below must not contain it, or every later column would shift.
const QChar kSep(0x2502);

// Closes the last column with a separator as well: {"a", "b"} becomes a│b│, not a│b.
QString row(const QStringList &values)
{
    return values.join(kSep) + kSep;
}

// Builds one row as the start-up load receives it. The body is derived from the title, so giving
// the same seq a new title changes both; a test makes a "changed" notice by repeating the seq with
// another date.
QString noticeRow(const QString &kind, const QString &title, const QString &date, const QString &seq)
{
    return row({kind, title, title + QStringLiteral(" 본문"), QStringLiteral("9"), QStringLiteral("SYS0001"),
                QStringLiteral("운영팀"), date, seq});
}

// One page of a successful reply. rows1 are the ordinary notices, which may raise popups and land
// in NOTICE_LIST; rows2 are the pinned ones, which fill NOTICE_TOP_LIST and the tickers without a
// popup.
QJsonObject infoPage(const QStringList &rows1, const QStringList &rows2 = {})
{
    QJsonObject p = kvts::result(QStringLiteral("1"));
    p.insert(QStringLiteral("OUT_ROW1"), QJsonArray::fromStringList(rows1));
    p.insert(QStringLiteral("OUT_ROW2"), QJsonArray::fromStringList(rows2));
    return p;
}

// Makes the same kind of notice as a struct, for the window tests that fill the lists by hand
// instead of loading from the server. The read and deleted marks are left as TNotice sets them.
TNotice notice(const QString &kind, const QString &title, const QString &date, const QString &seq)
{
    TNotice n;
    n.ARTICLE_TYPE = kind;
    n.ARTICLE_TITLE = title;
    n.ARTICLE_BODY = title + QStringLiteral(" 본문");
    n.PUT_GRP_TYPE = QStringLiteral("9");
    n.PUT_GRP_NAME = QStringLiteral("운영팀");
    n.PUT_DATE = date;
    n.SEQ_NO = seq;
    return n;
}

// The expected form of a ticker entry: title, the control character U+0002, then the notice
// number. parseTickerEntry must be able to take it apart again, so a change of the mark has to be
// made on both sides.
QString ticker(const QString &title, const QString &seq)
{
    return title + QChar(0x02) + seq;
}

} // namespace

// Drives the notice functions against a fresh test session for each test. The notice lists, stamp,
// alarms and popups are process-wide, so init and cleanup both reset them, and a test must not
// rely on what another one left. Loads are scripted page by page through the session; a hook
// normally records each popup as text, and the tests about real windows open them directly or
// install their own hook. The article window tests fill the global lists themselves.
class TstNotices : public QObject
{
    Q_OBJECT
private slots:
    // Chromium reads these flags when the web engine starts, so they are set before any test
    // creates a view. Flags already present in the environment win and are left untouched.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
    }
    // Restores every setting a test may change. NOTICE_ALAM, for one, is turned to "0" in the
    // first test and not put back there.
    void init()
    {
        session = std::make_unique<Session>(QStringLiteral("5004"));
        QVERIFY(session->connected);
        nt::resetNotices();
        USER_SET.NOTICE_ALAM = QStringLiteral("1");
        // With no stamp from an earlier load, this is the time the first notice request sends as
        // its sixth value.
        gs_ServerLoginTime = QStringLiteral("20280210080000");
        popups.clear();
        // Stands in for opening windows: a popup for notice 11 titled 가 is recorded as "11:가", so
        // both order and content can be compared.
        nt::setPopupHook([this](const TNotice &n) { popups << n.SEQ_NO.str() + QLatin1Char(':') + n.ARTICLE_TITLE; });
    }
    // Runs after a failed check too, so windows left open by a test that stopped halfway are
    // closed here. The hook holds this object and goes first; the session goes last, after
    // everything that used it.
    void cleanup()
    {
        nt::setPopupHook(nullptr);
        nt::closeNoticePopups();
        nt::resetNotices();
        session.reset();
    }

    // Follows two notices through five loads. loadNotices returns how many notices were new or
    // changed, so each return value is checked together with the recorded popups and the size of
    // NOTICE_LIST.
    void popupForNewOrChangedNoticeOnly()
    {
        const QString a =
            noticeRow(nt::kPlatformKind, QStringLiteral("가"), QStringLiteral("20280209090000"), QStringLiteral("11"));
        const QString b =
            noticeRow(nt::kPartnerKind, QStringLiteral("나"), QStringLiteral("20280209100000"), QStringLiteral("12"));
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({a, b})});
        QCOMPARE(nt::loadNotices(), 2);
        QCOMPARE(popups, QStringList({QStringLiteral("11:가"), QStringLiteral("12:나")}));
        const auto reqs = session->fx->requests(nt::kNoticeInfoProc);
        QCOMPARE(int(reqs.size()), 1);
        QCOMPARE(reqs.first().values,
                 QStringList({QStringLiteral("5004"), QStringLiteral("H0001"), QStringLiteral("B000001"), QString(),
                              QString(), QStringLiteral("20280210080000")}));
        // The value comes from the clock, so only its form can be checked: fourteen digits, like
        // the other dates here.
        QCOMPARE(gs_NoticeStamp.size(), 14); // now the local time of the reply
        QCOMPARE(nt::noticeState().unconfirmed, QStringList({QStringLiteral("11"), QStringLiteral("12")}));
        QVERIFY(kv::housekeepingHooks().hasUnreadNotices()); // the reminder sound follows the alarm list

        // Seen before with the same date: no popup, the read mark stays.
        nt::markRead(QStringLiteral("11"));
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({a, b})});
        QCOMPARE(nt::loadNotices(), 0);
        QCOMPARE(popups.size(), 2);
        QVERIFY(NOTICE_LIST.at(0).bRead);
        QCOMPARE(nt::noticeState().unconfirmed, QStringList({QStringLiteral("12")}));

        // A new date: one popup, unread again, alarm back.
        const QString a2 = noticeRow(nt::kPlatformKind, QStringLiteral("가 수정"), QStringLiteral("20280210090000"),
                                     QStringLiteral("11"));
        // Notice 11 goes from 20280209090000 to 20280210090000 while 12 is unchanged, hence one
        // popup. The list stays at two because the new contents replace the old entry.
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({a2, b})});
        QCOMPARE(nt::loadNotices(), 1);
        QCOMPARE(popups.last(), QStringLiteral("11:가 수정"));
        QCOMPARE(int(NOTICE_LIST.size()), 2);
        QVERIFY(!NOTICE_LIST.at(0).bRead);
        // Notice 12 never left the alarm list, yet 11 must stand ahead of it again; simply
        // appending the returning alarm would fail here.
        QCOMPARE(nt::noticeState().unconfirmed, QStringList({QStringLiteral("11"), QStringLiteral("12")}));

        // With the alarm setting off the popup is the only alarm; a failed page ends the reading.
        USER_SET.NOTICE_ALAM = QStringLiteral("0");
        const QString c =
            noticeRow(nt::kGroupKind, QStringLiteral("다"), QStringLiteral("20280210100000"), QStringLiteral("13"));
        const QString d =
            noticeRow(nt::kGroupKind, QStringLiteral("라"), QStringLiteral("20280210100000"), QStringLiteral("14"));
        // The second page carries the code "9" instead of "1", so its notice 14 must not be taken:
        // one notice is counted and the list grows from two to three.
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({c}), Session::page({QJsonValue(d)}, QStringLiteral("9"))});
        // The earlier loads set the stamp from the clock; a fixed value makes it possible to check
        // exactly that the failed load leaves it alone.
        gs_NoticeStamp = QStringLiteral("20280210095959");
        QCOMPARE(nt::loadNotices(), 1);
        QVERIFY(!nt::noticeState().unconfirmed.contains(QStringLiteral("13")));
        QCOMPARE(int(NOTICE_LIST.size()), 3);
        // The stamp stays the one sent, so the next load brings the notice of the page not read; the one
        // read before comes again unchanged, without a second popup.
        QCOMPARE(gs_NoticeStamp, QStringLiteral("20280210095959"));
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({c, d})});
        QCOMPARE(nt::loadNotices(), 1);
        QCOMPARE(session->fx->requests(nt::kNoticeInfoProc).last().values.value(5), QStringLiteral("20280210095959"));
        QCOMPARE(popups.last(), QStringLiteral("14:라"));
        QCOMPARE(int(NOTICE_LIST.size()), 4);
        // Only a load read to its end moves the stamp on.
        QVERIFY(gs_NoticeStamp != QStringLiteral("20280210095959"));
    }

    void tickerTakesPlatformPartnerGroupInThatOrder()
    {
        // The rows arrive as group, partner, platform, the reverse of the expected ticker, so the
        // order cannot come from the reply.
        session->scriptPages(nt::kNoticeInfoProc,
                             {infoPage({}, {noticeRow(nt::kGroupKind, QStringLiteral("그룹"),
                                                      QStringLiteral("20280201000000"), QStringLiteral("31")),
                                            noticeRow(nt::kPartnerKind, QStringLiteral("제휴"),
                                                      QStringLiteral("20280202000000"), QStringLiteral("32")),
                                            noticeRow(nt::kPlatformKind, QStringLiteral("플랫폼1"),
                                                      QStringLiteral("20280203000000"), QStringLiteral("33")),
                                            noticeRow(nt::kPlatformKind, QStringLiteral("플랫폼2"),
                                                      QStringLiteral("20280204000000"), QStringLiteral("34"))})});
        QCOMPARE(nt::loadNotices(), 0); // pinned notices raise no popup
        // Three entries for four notices: each kind gives one. Of the two platform notices it is
        // 34, which has the later date and also comes last in the page.
        QCOMPARE(nt::noticeState().ticker, QStringList({ticker(QStringLiteral("플랫폼2"), QStringLiteral("34")),
                                                        ticker(QStringLiteral("제휴"), QStringLiteral("32")),
                                                        ticker(QStringLiteral("그룹"), QStringLiteral("31"))}));
        QVERIFY(nt::noticeState().pinnedChanged);
        QCOMPARE(int(NOTICE_TOP_LIST.size()), 4);
        QString title;
        qint64 seq = 0;
        QVERIFY(nt::parseTickerEntry(nt::noticeState().ticker.first(), &title, &seq));
        QCOMPARE(title, QStringLiteral("플랫폼2"));
        QCOMPARE(seq, 34);
        // A number part that is not all digits makes the whole entry invalid, not a notice number
        // 3.
        QVERIFY(!nt::parseTickerEntry(ticker(QStringLiteral("x"), QStringLiteral("3a")), &title, &seq));

        // The next start-up request rebuilds the pinned list; the tickers stay for the session.
        session->scriptPages(nt::kNoticeInfoProc, {infoPage({})});
        nt::loadNotices();
        QVERIFY(NOTICE_TOP_LIST.isEmpty());
        // The pinned list has just gone from four entries to none and the flag is still false, so
        // it cannot be used to notice that the list became empty.
        QVERIFY(!nt::noticeState().pinnedChanged);
        QCOMPARE(nt::noticeState().ticker.size(), 3);
    }

    void noticeLinkFetchesByNumber()
    {
        // The demo's pinned platform notice number 1, fetched twice: two popups, one list row.
        QCOMPARE(nt::loadNotice(QStringLiteral("3001"), QStringLiteral("1"), QString()), 1);
        // Unlike the start-up load, a fetch by number counts and shows a notice already seen,
        // since the user asked for it; only the list entry is not doubled.
        QCOMPARE(nt::loadNotice(QStringLiteral("3001"), QStringLiteral("1"), QString()), 1);
        QCOMPARE(popups.size(), 2);
        QCOMPARE(int(NOTICE_LIST.size()), 1);
        QCOMPARE(int(NOTICE_TOP_LIST.size()), 1);
        QCOMPARE(NOTICE_LIST.at(0).ARTICLE_TYPE, nt::kPlatformKind);
        QCOMPARE(nt::noticeState().ticker,
                 QStringList({ticker(QStringLiteral("설 연휴 운영 안내"), QStringLiteral("1"))}));
        const QList<QStringList> asked = session->fx->data().rows(QStringLiteral("NOTICE_SEQ_REQUESTS"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0), QStringList({QStringLiteral("1"), QStringLiteral("1")}));

        // A pinned partner notice of another sub-kind sets no ticker and is not pinned.
        QStringList partner(16);
        // A reply to the fetch by number has sixteen columns in another layout than noticeRow: the
        // number comes first and the title second. The columns not set here stay empty.
        partner[0] = QStringLiteral("7");
        partner[1] = QStringLiteral("제휴 안내");
        partner[6] = QStringLiteral("20280210000000");
        partner[11] = QStringLiteral("2");
        partner[15] = QStringLiteral("Y");
        session->scriptPages(nt::kNoticeSeqProc, {Session::page({QJsonValue(row(partner))})});
        QCOMPARE(nt::loadNotice(QStringLiteral("3002"), QStringLiteral("7"), QString()), 1);
        QVERIFY(gs_NoticeTicker2.isEmpty());
        // The one entry is the platform notice from the first half of the test.
        QCOMPARE(int(NOTICE_TOP_LIST.size()), 1);
        // The kind is sent in a short form: "3001" went out as "1" above and "3002" goes out as
        // "2". The number 7 differs from it, so swapped values would show.
        QCOMPARE(session->fx->requests(nt::kNoticeSeqProc).last().values,
                 QStringList({QStringLiteral("2"), QStringLiteral("7")}));
    }

    void popupRunsNoScriptAndLoadsNothingRemote()
    {
        // The notice has to be in the list with an alarm because the delete button at the end acts
        // on that entry; the popup itself gets a copy with a different body.
        NOTICE_LIST.append(
            notice(nt::kPartnerKind, QStringLiteral("제휴"), QStringLiteral("20280210000000"), QStringLiteral("21")));
        nt::addAlarm(QStringLiteral("21"));
        TNotice n = NOTICE_LIST.first();
        // The image address points at the test server, which records its requests, so an attempt
        // to load it would leave a trace.
        const QString pixel = session->fx->httpUrl(QStringLiteral("/notice-pixel.png"));
        n.ARTICLE_BODY = QStringLiteral("<html><head><title>원래 제목</title></head><body>첫줄\r\n둘째줄<img src=\"") +
                         pixel + QStringLiteral("\"><script>document.title = '바뀐 제목';</script></body></html>");
        TFRM_NOTICE_VIEW *w = nt::openNoticePopup(n, false);
        QVERIFY(!w->Chromium1->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QCOMPARE(w->windowOpacity(), TFRM_NOTICE_VIEW::kIdleOpacity);
        // The spy is connected before the event loop runs, otherwise the end of the load could be
        // missed.
        QSignalSpy loaded(w->Chromium1, &QWebEngineView::loadFinished);
        w->show();
        QVERIFY(loaded.wait(60000));
        // The script in the body would have changed the title, so the original one shows that it
        // did not run.
        QCOMPARE(w->Chromium1->title(), QStringLiteral("원래 제목"));
        QString html;
        // The page hands over its HTML later through the callback, so the text is waited for
        // before it is examined.
        w->Chromium1->page()->toHtml([&html](const QString &h) { html = h; });
        QTRY_VERIFY_WITH_TIMEOUT(!html.isEmpty(), 20000);
        QVERIFY(html.contains(QStringLiteral("첫줄<br>둘째줄")));
        // Checked only after the load has finished, when a request for the image would already
        // have been made.
        QVERIFY(session->fx->httpRequests(QStringLiteral("/notice-pixel.png")).isEmpty());

        // "알림삭제": the alarm goes, the notice is read and deleted, the popup goes away.
        w->cxButton1->click();
        QVERIFY(!nt::hasUnconfirmedAlarms());
        QVERIFY(NOTICE_LIST.first().bRead && NOTICE_LIST.first().bDel);
        // The popup may leave the list only once the event loop runs, so this is retried instead
        // of checked once.
        QTRY_VERIFY(nt::noticePopups().isEmpty());
    }

    // The login's notice and a notice link to the same notice share one popup, brought forward with the
    // newer contents; another notice, or the same one after the user put it away, gets its own.
    void oneNoticeStandsInOnePopup()
    {
        const TNotice first =
            notice(nt::kPlatformKind, QStringLiteral("운영"), QStringLiteral("20280210000000"), QStringLiteral("1"));
        TFRM_NOTICE_VIEW *w = nt::openNoticePopup(first, false);
        TNotice again = first;
        again.ARTICLE_TITLE = QStringLiteral("운영 (수정)");
        QCOMPARE(nt::openNoticePopup(again, false), w);
        QCOMPARE(nt::noticePopups().size(), 1);
        QCOMPARE(w->CTE_TITLE->text(), QStringLiteral("운영 (수정)"));
        // The same number "1" under another kind: a popup belongs to kind and number together, so
        // this must not reuse the platform notice's window.
        const TNotice partner =
            notice(nt::kPartnerKind, QStringLiteral("제휴"), QStringLiteral("20280210000000"), QStringLiteral("1"));
        QVERIFY(nt::openNoticePopup(partner, false) != w);
        QCOMPARE(nt::noticePopups().size(), 2);
        w->show();
        w->hide();
        TFRM_NOTICE_VIEW *fresh = nt::openNoticePopup(first, false);
        QVERIFY(fresh != w);
        nt::closeNoticePopups();
    }

    // A group administrator posts two hundred notices: the next poll opens a few windows at most, as many
    // as the message toasts; every notice waits in the notice list with its alarm, and a window put away
    // makes room for the next notice's.
    void noticeFloodOpensAFewWindows()
    {
        // Replaces the recording hook from init with one that opens real windows, so popups stays
        // empty in this test.
        nt::setPopupHook([](const TNotice &n) { nt::openNoticePopup(n, false); });
        QStringList rows;
        for (int i = 1; i <= 200; ++i)
            rows << noticeRow(nt::kGroupKind, QStringLiteral("홍수 %1").arg(i), QStringLiteral("20280210090000"),
                              QString::number(1000 + i));
        session->scriptPages(nt::kNoticeInfoProc, {infoPage(rows)});
        // The result counts notices, not windows: all 200 are reported although the limit stops
        // most of the popups.
        QCOMPARE(nt::loadNotices(), 200);
        QCOMPARE(nt::noticePopups().size(), nt::kMaxNoticePopups);
        QVERIFY(nt::kMaxNoticePopups <= 5);
        QCOMPARE(int(NOTICE_LIST.size()), 200);
        QCOMPARE(nt::noticeState().unconfirmed.size(), 200);
        // A notice that has its window still gets it back, filled anew.
        TFRM_NOTICE_VIEW *first = nt::noticePopups().first();
        TNotice again = NOTICE_LIST.first();
        again.ARTICLE_TITLE = QStringLiteral("홍수 1 (수정)");
        // The limit applies to new windows only; a notice that already has one is refilled even
        // when no place is free.
        QCOMPARE(nt::openNoticePopup(again, false), first);
        QCOMPARE(first->CTE_TITLE->text(), QStringLiteral("홍수 1 (수정)"));

        first->show();
        first->cxButton1->click();
        QVERIFY(first->putAway());
        const TNotice next =
            notice(nt::kGroupKind, QStringLiteral("다음"), QStringLiteral("20280210100000"), QStringLiteral("2001"));
        TFRM_NOTICE_VIEW *w = nt::openNoticePopup(next, false);
        QVERIFY(w);
        QCOMPARE(w->CTE_TITLE->text(), QStringLiteral("다음"));
        // With every place taken again, openNoticePopup returns null, so callers must check the
        // result before using the window.
        QVERIFY(!nt::openNoticePopup(
            notice(nt::kGroupKind, QStringLiteral("또"), QStringLiteral("20280210100000"), QStringLiteral("2002")),
            false));
    }

    void articleWindowListsPinnedFirstAndDeletesOrdinaryOnly()
    {
        NOTICE_TOP_LIST.append(
            notice(nt::kPlatformKind, QStringLiteral("고정"), QStringLiteral("20280201000000"), QStringLiteral("1")));
        NOTICE_LIST.append(
            notice(nt::kPartnerKind, QStringLiteral("오래된"), QStringLiteral("20280205000000"), QStringLiteral("5")));
        NOTICE_LIST.append(
            notice(nt::kPartnerKind, QStringLiteral("최근"), QStringLiteral("20280207000000"), QStringLiteral("6")));
        nt::addAlarm(QStringLiteral("5"));
        nt::addAlarm(QStringLiteral("6"));
        TFRM_ARTICLE w;
        w.show();
        QCOMPARE(w.rowCount(), 3);
        QCOMPARE(w.CGTV_NOTICE->item(0, TFRM_ARTICLE::ColKind)->text(), QStringLiteral("[상단고정]플랫폼공지"));
        // NOTICE_LIST holds the older notice first, but the window sorts ordinary rows by date,
        // newest first, below the pinned one.
        QCOMPARE(w.rowNotice(1).ARTICLE_TITLE, QStringLiteral("최근"));
        QCOMPARE(w.rowNotice(2).ARTICLE_TITLE, QStringLiteral("오래된"));
        QVERIFY(!w.cxButton1->isEnabled()); // the pinned row is shown

        w.CGTV_NOTICECellClick(1);
        QCOMPARE(w.CTE_TITLE->text(), QStringLiteral("최근"));
        QVERIFY(w.cxButton1->isEnabled());
        // Row 1 of the window is entry 1 of NOTICE_LIST only by chance of this data: row 0 is
        // pinned and the two ordinary rows are in reverse order.
        QVERIFY(NOTICE_LIST.at(1).bRead);
        QCOMPARE(nt::noticeState().unconfirmed, QStringList({QStringLiteral("5")}));

        w.cxButton1->click();
        QCOMPARE(w.rowCount(), 2);
        // Deleting only marks the notice; the entry stays in NOTICE_LIST and the window leaves it
        // out.
        QVERIFY(NOTICE_LIST.at(1).bDel);
        QVERIFY(!w.cxButton1->isEnabled()); // back on the pinned row
        // Called directly because a click on the disabled button would do nothing and leave the
        // function's own check untested.
        w.proc_Delete();                    // pinned rows cannot be deleted
        QCOMPARE(w.rowCount(), 2);

        // Narrows the window to the one notice with this number; the full list returns with
        // proc_Load below.
        w.proc_View_Notice(QStringLiteral("1"));
        QCOMPARE(w.rowCount(), 1);
        QVERIFY(w.rowPinned(0));

        // Deleting the last row hides the window.
        NOTICE_TOP_LIST.clear();
        // Takes out the entry already marked deleted, so the older notice is the only row left.
        NOTICE_LIST.remove(1);
        w.proc_Load();
        QCOMPARE(w.rowCount(), 1);
        w.cxButton1->click();
        QCOMPARE(w.rowCount(), 0);
        QVERIFY(!w.isVisible());
    }

    // The borderless window follows the mouse held on its title group.
    void articleWindowIsDraggedByItsTitle()
    {
        TFRM_ARTICLE w;
        w.show();
        w.move(100, 100);
        auto *title = w.findChild<QWidget *>(QStringLiteral("titleGroup"));
        QVERIFY(title);
        const QPoint start = title->mapToGlobal(QPoint(10, 10));
        // Converts the global point at every call, because the window moves between events and the
        // same screen point then has other local coordinates.
        const auto send = [title](QEvent::Type type, const QPoint &global, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(title->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(title, &e);
        };
        const QPoint before = w.frameGeometry().topLeft();
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(50, 30), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPoint(50, 30), Qt::NoButton);
        // Compared with the position measured before the press, since a window manager need not
        // place the window exactly at 100,100. The release at the same point must add no further
        // movement.
        QCOMPARE(w.frameGeometry().topLeft(), before + QPoint(50, 30));
    }

    void bodyLineBreaksBecomeHtmlBreaks()
    {
        // The pair \r\n must count as one break: three breaks come out here, while replacing each
        // character separately would give four.
        QCOMPARE(nt::popupHtml(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a<br>b<br>c<br>d"));
    }

private:
    std::unique_ptr<Session> session;
    QStringList popups;
};

// Supplies main with the QApplication that the windows need.
QTEST_MAIN(TstNotices)
#include "tst_notices.moc"
