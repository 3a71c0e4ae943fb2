// The embedded pages open only the web: a link a page offers to a scheme the browser does not know, a
// local file or an inline page opens nothing (no program of the desktop is started, the page stays); a
// web link goes where it points. The links are the test server's page "/pages/links.html". The browser page
// window logs only the address it loads.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "testserver.h"
#include "widgets/dialogs/frm_req_pay.h"
#include "widgets/web/webpage.h"

#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Stands in for the desktop's handler of the unknown scheme: the browser would hand such a link to it.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

QString todaysLog()
{
    QFile f(gs_LogPath + kv::dailyLogName(QDate(2026, 1, 2)));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TstWebPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
    }

    // What a page may start on its own; the console's own loads were checked where they were made.
    void navigationRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("allowed");
        const int link = QWebEnginePage::NavigationTypeLinkClicked;
        QTest::newRow("http link") << "http://example.com/a" << link << true;
        QTest::newRow("https form") << "https://example.com/f" << int(QWebEnginePage::NavigationTypeFormSubmitted)
                                    << true;
        QTest::newRow("unknown scheme") << "kvtest-unknown://open" << link << false;
        QTest::newRow("local file") << "file:///etc/passwd" << link << false;
        QTest::newRow("inline page") << "data:text/html,x" << link << false;
        QTest::newRow("script redirect") << "javascript:alert(1)" << int(QWebEnginePage::NavigationTypeRedirect)
                                         << false;
        QTest::newRow("blob by script") << "blob:http://example.com/1" << int(QWebEnginePage::NavigationTypeOther)
                                        << false;
        QTest::newRow("web scheme without a host") << "http:/etc/passwd" << link << false;
        QTest::newRow("empty frame") << "about:blank" << int(QWebEnginePage::NavigationTypeOther) << true;
        QTest::newRow("inline frame document") << "about:srcdoc" << int(QWebEnginePage::NavigationTypeOther) << true;
        QTest::newRow("the console's own HTML")
            << "data:text/html,x" << int(QWebEnginePage::NavigationTypeTyped) << true;
    }
    void navigationRule()
    {
        QFETCH(QString, url);
        QFETCH(int, type);
        QFETCH(bool, allowed);
        QCOMPARE(kv::WebPage::mayNavigate(QUrl(url), QWebEnginePage::NavigationType(type)), allowed);
    }

    // The profile of every page and each page itself refuse schemes they do not know.
    void unknownSchemesRefused()
    {
        QWebEngineProfile profile;
        kv::secureWebProfile(&profile);
        QCOMPARE(profile.settings()->unknownUrlSchemePolicy(), QWebEngineSettings::DisallowUnknownUrlSchemes);
        QWidget holder;
        QWebEngineView *view = kv::newWebView(&holder);
        QVERIFY(qobject_cast<kv::WebPage *>(view->page()));
        QCOMPARE(view->page()->settings()->unknownUrlSchemePolicy(), QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

    void pageLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        // Whether the page's own rule refuses it (and logs it); the browser refuses a local file or an
        // inline page in the whole window on its own.
        QTest::addColumn<bool>("refusedByThePage");
        QTest::newRow("scheme no browser knows") << QStringLiteral("unknown") << false << false;
        QTest::newRow("local file") << QStringLiteral("file") << false << false;
        QTest::newRow("inline page") << QStringLiteral("inline") << false << false;
        QTest::newRow("inline page into the frame") << QStringLiteral("framed") << false << true;
        QTest::newRow("web page") << QStringLiteral("web") << true << false;
    }
    void pageLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QFETCH(bool, refusedByThePage);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        gs_LogPath = folders.logPath();
        kv::platform::ScopedFakeClock clock;
        kvts::TestServer server;
        QVERIFY(server.start());
        DesktopHandler desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("kvtest-unknown"), &desktop, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("kvtest-unknown")); });
        secureDefaultProfile();

        QWidget holder;
        holder.resize(400, 300);
        QWebEngineView *view = kv::newWebView(&holder);
        view->setObjectName(QStringLiteral("Chromium1"));
        view->resize(400, 300);
        holder.show();
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        const QUrl page(server.httpUrl(QStringLiteral("/pages/links.html")));
        view->load(page);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QVERIFY(loaded.first().first().toBool());
        QCOMPARE(view->title(), QStringLiteral("links"));

        // A user's click on the link (a click a script makes would not count as the user's).
        QVariant centre;
        bool measured = false;
        view->page()->runJavaScript(
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.left+r.width/2, r.top+r.height/2];})()")
                .arg(link),
            [&](const QVariant &v) {
                centre = v;
                measured = true;
            });
        QTRY_VERIFY_WITH_TIMEOUT(measured, 10000);
        const QVariantList xy = centre.toList();
        QCOMPARE(xy.size(), 2);
        QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(xy.at(0).toInt(), xy.at(1).toInt()));
        if (opens) {
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("landed"), 20000);
            QCOMPARE(server.httpRequests(QStringLiteral("/pages/landed.html")).size(), 1);
        } else {
            // Time for a navigation or a hand-over to the desktop to show.
            QTest::qWait(1500);
            QCOMPARE(view->url(), page);
            QCOMPARE(view->title(), QStringLiteral("links"));
        }
        QVERIFY2(desktop.opened.isEmpty(), qPrintable(desktop.opened.value(0).toString()));
        QVERIFY(server.httpRequests(QStringLiteral("/pages/landed.html")).size() == (opens ? 1 : 0));
        if (!opens) {
            // The page's frame stays empty too.
            QVariant frame;
            bool read = false;
            view->page()->runJavaScript(
                QStringLiteral("(function(){try{return frames['inner'].location.href;}catch(e){return 'moved';}})()"),
                [&](const QVariant &v) {
                    frame = v;
                    read = true;
                });
            QTRY_VERIFY_WITH_TIMEOUT(read, 10000);
            QCOMPARE(frame.toString(), QStringLiteral("about:blank"));
        }
        const QString log = todaysLog();
        QVERIFY2(log.contains(QStringLiteral("page Chromium1 navigation refused: ")) == refusedByThePage,
                 qPrintable(log));
        gs_LogPath.clear();
    }

    // The browser page window logs the address it loads without what may carry a secret: a user name and
    // password before the host, the query and the fragment (a token handed to the page) stay out of the log.
    void browserWindowLogsTheAddressOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("secret");
        QTest::newRow("password") << QStringLiteral("http://agent:s3cr3tpw@127.0.0.1:9/track")
                                  << QStringLiteral("frmReqPay: http://127.0.0.1:9/track")
                                  << QStringLiteral("s3cr3tpw");
        QTest::newRow("query") << QStringLiteral("http://127.0.0.1:9/track?key=s3cr3tq")
                               << QStringLiteral("frmReqPay: http://127.0.0.1:9/track") << QStringLiteral("s3cr3tq");
        QTest::newRow("fragment") << QStringLiteral("http://127.0.0.1:9/track#token=s3cr3tf")
                                  << QStringLiteral("frmReqPay: http://127.0.0.1:9/track") << QStringLiteral("s3cr3tf");
    }
    void browserWindowLogsTheAddressOnly()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        QFETCH(QString, secret);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        gs_LogPath = folders.logPath();
        const auto unset = qScopeGuard([] { gs_LogPath.clear(); });
        kv::platform::ScopedFakeClock clock;
        {
            TfrmReqPay window;
            QVERIFY(window.loadUrl(QUrl(url)));
            window.Chromium1->stop();
        }
        const QString log = todaysLog();
        QVERIFY2(log.contains(logged), qPrintable(log));
        QVERIFY2(!log.contains(secret), qPrintable(log));
    }

private:
    static void secureDefaultProfile() { kv::secureWebProfile(QWebEngineProfile::defaultProfile()); }
};

QTEST_MAIN(TstWebPage)
#include "tst_webpage.moc"
