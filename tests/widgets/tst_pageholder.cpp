// A web page shown in a window's holder widget: a holder with a layout gets one browser, made on the first
// page and reused; a holder without a layout (or none at all) is refused with a log line and left as it was.
#include "widgets/web/pageholder.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/weblink.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

QString todaysLog()
{
    QFile f(gs_LogPath + kv::dailyLogName(QDate(2026, 1, 2)));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TstPageHolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void holderWithoutLayoutIsRefused_data()
    {
        QTest::addColumn<bool>("withHolder");
        QTest::newRow("a holder without a layout") << true;
        QTest::newRow("no holder") << false;
    }
    void holderWithoutLayoutIsRefused()
    {
        QFETCH(bool, withHolder);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        kv::platform::ScopedFakeClock clock;
        QWidget holder;
        holder.setObjectName(QStringLiteral("CRM_MAP"));
        QVERIFY(!kv::showPageInHolder(withHolder ? &holder : nullptr, QUrl(QStringLiteral("about:blank"))));
        QVERIFY(holder.findChildren<QWidget *>().isEmpty());
        QVERIFY(!holder.layout());
        const QString log = todaysLog();
        QVERIFY2(log.contains(QStringLiteral("showPageInHolder: refused")), qPrintable(log));
        QCOMPARE(log.contains(QStringLiteral("CRM_MAP")), withHolder);
    }

    // An address from the server's configuration that is no web page is not loaded: the user is told and
    // the log says what was refused.
    void nonWebAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("a program's handler") << QStringLiteral("kvconsole://run?x=1");
        QTest::newRow("inline page") << QStringLiteral("data:text/html,<b>hi</b>");
        QTest::newRow("web scheme without a host") << QStringLiteral("http:/etc/passwd");
    }
    void nonWebAddressesAreRefused()
    {
        QFETCH(QString, address);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        kv::platform::ScopedFakeClock clock;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QWidget holder;
        holder.setObjectName(QStringLiteral("CRM_MAP"));
        new QVBoxLayout(&holder);
        QVERIFY(!kv::showPageInHolder(&holder, QUrl(address)));
        QVERIFY(holder.findChildren<QWebEngineView *>().isEmpty());
        QCOMPARE(boxes.texts(), QStringList({kv::kLinkRefusedText}));
        const QString log = todaysLog();
        QVERIFY2(log.contains(QStringLiteral("page CRM_MAP refused: ")), qPrintable(log));
    }

    void oneBrowserIsMadeAndReused()
    {
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        QVERIFY(kv::showPageInHolder(&holder, QUrl(QStringLiteral("about:blank"))));
        const QList<QWebEngineView *> views = holder.findChildren<QWebEngineView *>();
        QCOMPARE(views.size(), 1);
        QCOMPARE(layout->indexOf(views.first()), 0);
        QVERIFY(kv::showPageInHolder(&holder, QUrl(QStringLiteral("about:blank#second"))));
        QCOMPARE(holder.findChildren<QWebEngineView *>(), views);
        QCOMPARE(layout->count(), 1);
    }
};

QTEST_MAIN(TstPageHolder)
#include "tst_pageholder.moc"
