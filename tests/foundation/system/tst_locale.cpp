// The platform's words in Korean: the default locale formats Korean day names, and Qt's own dialogs and
// buttons read Korean once the catalogues are installed; the dates and kinds the file dialogs' file list
// shows (from the environment's locale and a word Qt's catalogue lacks) are Korean too.

#include "foundation/system/locale.h"
#include "testenv.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace {

bool hasHangul(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

} // namespace

class TestLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
        QVERIFY(kv::installKoreanLocale(*QCoreApplication::instance()) > 0);
    }

    void datesUseKoreanNames_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short weekday") << QStringLiteral("[ddd]") << QStringLiteral("[토]");
        QTest::newRow("long weekday") << QStringLiteral("dddd") << QStringLiteral("토요일");
        QTest::newRow("month") << QStringLiteral("MMMM") << QStringLiteral("1월");
    }

    void datesUseKoreanNames()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(QLocale().language(), QLocale::Korean);
        QCOMPARE(QLocale().toString(QDate(2026, 1, 3), format), expected);
    }

    void platformWordsAreKorean_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("file dialog folder") << QStringLiteral("QFileDialog") << QStringLiteral("Look in:");
        QTest::newRow("file dialog name") << QStringLiteral("QFileDialog") << QStringLiteral("File &name:");
        QTest::newRow("save button") << QStringLiteral("QPlatformTheme") << QStringLiteral("Save");
        QTest::newRow("cancel button") << QStringLiteral("QPlatformTheme") << QStringLiteral("Cancel");
        QTest::newRow("edit menu") << QStringLiteral("QLineEdit") << QStringLiteral("Select All");
    }

    void platformWordsAreKorean()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        const QString shown = QCoreApplication::translate(context.toLatin1().constData(), text.toLatin1().constData());
        QVERIFY2(hasHangul(shown), qPrintable(text + QStringLiteral(" -> ") + shown));
    }

    // The file list's date column formats with the environment's locale, its kind column names a folder.
    void fileListIsKorean()
    {
        const QDateTime modified(QDate(2026, 12, 14), QTime(9, 30));
        const QString date = QLocale::system().toString(modified, QLocale::ShortFormat);
        QVERIFY2(!date.contains(QStringLiteral("Dec")), qPrintable(date));
        QCOMPARE(QLocale::system().toString(modified, QStringLiteral("MMM ddd")), QStringLiteral("12월 월"));
        const QString kind = QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));
        QCOMPARE(kind, QStringLiteral("폴더"));
    }
};

static int testMain(int argc, char *argv[])
{
    // As the program does: before the application object exists.
    kv::preferKoreanSystemDates();
    QCoreApplication app(argc, argv);
    TestLocale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
KV_TEST_ENTRY(testMain)
#include "tst_locale.moc"
