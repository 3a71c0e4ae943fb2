// The status colours: defaults, a named colour from the settings file, the labels painted and the map
// colours published.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "session/lists/statuscolours.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include "foundation/system/syshelpers.h"
#include <QTest>

// Drives applyStatusColours with an ini file in a temporary program folder and checks two outputs:
// the calls made to the painter callback and the gs_StName globals. The callback captures a local
// list by reference, so each slot that installs one sets it back to nullptr right after the call.
// The globals outlive a slot, so each slot applies its own file before reading them.
class TstStatusColours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void defaultsWhenTheSectionIsMissing()
    {
        kv::test::TempProgramFolder folder;
        const QString file = folder.filePath(QStringLiteral("env.ini"));
        kv::IniFile ini(file);
        // An unrelated key makes the file exist without a Status section. With no file at all the
        // result differs, as the last slot shows: gs_StName3001 becomes the window colour instead
        // of #408080.
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));
        QStringList painted;
        kv::statusLabelPainter() = [&](int board, const QString &label, const QColor &c) {
            painted << QStringLiteral("%1:%2:%3").arg(board).arg(label, c.name().toUpper());
        };
        kv::applyStatusColours(file);
        kv::statusLabelPainter() = nullptr;
        QVERIFY(painted.contains(QStringLiteral("0:CLB_PICKUP_CNT:#408080")));
        QVERIFY(painted.contains(QStringLiteral("1:lbSame4001:#80FFFF")));
        QVERIFY(painted.contains(QStringLiteral("2:edSameDay8000:#FFFFFF")));
        QCOMPARE(gs_StName3001, QStringLiteral("#408080"));
        QCOMPARE(gs_StName3003, QStringLiteral("#B362F4"));
        QCOMPARE(gs_StName2001, QStringLiteral("#C0C0C0"));
        QCOMPARE(gs_StName1002, QStringLiteral("#FFFFFF"));
    }

    void aChosenColourPaintsEveryLabelOfItsStatus()
    {
        kv::test::TempProgramFolder folder;
        const QString file = folder.filePath(QStringLiteral("env.ini"));
        kv::IniFile ini(file);
        QVERIFY(ini.WriteString(QStringLiteral("Status"), QStringLiteral("CB_3003"), QStringLiteral("clRed")));
        QStringList red;
        kv::statusLabelPainter() = [&](int board, const QString &label, const QColor &c) {
            // Keeping only the red calls makes the exact comparison below prove two things:
            // CB_3003 reaches these three labels in board order, and no other label turns red.
            if (c == QColor(Qt::red))
                red << QStringLiteral("%1:%2").arg(board).arg(label);
        };
        kv::applyStatusColours(file);
        kv::statusLabelPainter() = nullptr;
        QCOMPARE(red, (QStringList{QStringLiteral("0:CLB_START_CNT"), QStringLiteral("1:CLB_START_CNT"),
                                   QStringLiteral("2:edSameDayStart")}));
        QCOMPARE(gs_StName3003, QStringLiteral("#FF0000"));
    }

    void withoutASettingsFileEverythingIsTheWindowColour()
    {
        kv::test::TempProgramFolder folder;
        kv::applyStatusColours(folder.filePath(QStringLiteral("missing.ini")));
        // The expected value comes from windowColour itself, so the check does not depend on a
        // fixed hex value.
        const QString window = kv::windowColour().name().toUpper();
        QCOMPARE(gs_StName3001, window);
        QCOMPARE(gs_StName1002, window);
    }
};

QTEST_MAIN(TstStatusColours)
#include "tst_statuscolours.moc"
