// A web page shown in a window's holder widget: a holder with a layout gets one browser, made on the first
// page and reused; a holder without a layout (or none at all) is refused with a log line and left as it was.
#include "widgets/pageholder.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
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
