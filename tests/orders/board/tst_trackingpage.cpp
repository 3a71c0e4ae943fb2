// The parcel tracking page in the browser page window, served by the local test server: the page's
// "종료 처리" dialog closes and frees the window and the modal opener returns; "정상처리되었습니다." is
// answered without a box and the window stays; any other text is the console's own box.

#include "foundation/records/globals.h"
#include "foundation/system/weblink.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_web_page.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/dialogs/frm_req_pay.h"

#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineView>
#include <QtTest>

using kv::test::MsgBoxAnswerer;

class TestTrackingPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;

    QString pageUrl(const QString &say, const QString &dialog) const
    {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("say"), say);
        q.addQueryItem(QStringLiteral("dialog"), dialog);
        return m_fx->server().httpUrl(QStringLiteral("/parcel/track.php?") + q.toString(QUrl::FullyEncoded));
    }

    struct Showing
    {
        QString caption;
        QSize size;
        bool sawAfterDialog = false; // the page went on after its dialog
        bool guardFired = false;
    };
    // Opens the tracking page modally; while it shows, watches the window and, once the page went on
    // after its dialog (or after the guard time), closes it from outside.
    Showing show(const QString &say, bool closeAfterDialog, const QString &dialog = QStringLiteral("alert"))
    {
        Showing s;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!frmReqPay)
                return;
            if (s.caption.isEmpty()) {
                s.caption = frmReqPay->windowTitle();
                s.size = frmReqPay->size();
            }
            if (frmReqPay->Chromium1->title() == QLatin1String("after")) {
                s.sawAfterDialog = true;
                if (closeAfterDialog)
                    frmReqPay->reject();
            }
        });
        watch.start();
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] {
            s.guardFired = true;
            if (frmReqPay)
                frmReqPay->reject();
        });
        guard.start(60000);
        kv::orders::openParcelTracking(nullptr, pageUrl(say, dialog));
        return s;
    }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
    }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        m_fx = std::make_unique<kv::test::ServerFixture>();
    }
    void cleanup()
    {
        m_fx.reset();
        m_folder.reset();
    }

    // The page's "종료 처리" closes the window whatever the dialog's kind: the opener returns, the window
    // is freed, and the next opening builds a fresh one.
    void endDialogClosesWindow_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("alert") << QStringLiteral("alert");
        QTest::newRow("confirm") << QStringLiteral("confirm");
    }
    void endDialogClosesWindow()
    {
        QFETCH(QString, dialog);
        const Showing s = show(QStringLiteral("종료 처리"), false, dialog);
        QVERIFY(!s.guardFired);
        QCOMPARE(s.caption, kv::orders::kParcelTrackingCaption);
        QCOMPARE(s.size, QSize(500, 500));
        QCOMPARE(frmReqPay, nullptr);
        QVERIFY(!m_fx->server().httpRequests(QStringLiteral("/parcel/track.php")).isEmpty());
    }

    // Other texts leave the window open: the done text without a box, anything else in the console's box.
    void otherDialogsKeepWindow_data()
    {
        QTest::addColumn<QString>("say");
        QTest::addColumn<bool>("boxed");
        QTest::newRow("done") << QStringLiteral("정상처리되었습니다.") << false;
        QTest::newRow("end with a blank") << QStringLiteral("종료 처리 ") << true;
    }
    void otherDialogsKeepWindow()
    {
        QFETCH(QString, say);
        QFETCH(bool, boxed);
        MsgBoxAnswerer boxes;
        if (boxed)
            boxes.ok();
        const Showing s = show(say, true);
        QVERIFY(!s.guardFired);
        QVERIFY(s.sawAfterDialog);
        QCOMPARE(boxes.texts(), boxed ? QStringList{say} : QStringList());
        QCOMPARE(frmReqPay, nullptr);
    }

    // The address is the server's: one that is no web page (a local file, a script, inline data) is
    // refused with a box, and no empty window follows it.
    void aRefusedAddressOpensNoWindow_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("inline data") << QStringLiteral("data:text/html,<b>x</b>");
    }
    void aRefusedAddressOpensNoWindow()
    {
        QFETCH(QString, address);
        bool opened = false;
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (frmReqPay) {
                opened = true;
                frmReqPay->reject();
            }
        });
        watch.start();
        MsgBoxAnswerer boxes;
        boxes.ok();
        kv::orders::openParcelTracking(nullptr, address);
        QCOMPARE(boxes.texts(), QStringList{kv::kLinkRefusedText});
        QVERIFY(!opened);
        QCOMPARE(frmReqPay, nullptr);
    }
};

QTEST_MAIN(TestTrackingPage)
#include "tst_trackingpage.moc"
