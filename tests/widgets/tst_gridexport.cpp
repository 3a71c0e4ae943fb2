// Grid helpers: row heights by font size, and the Excel export read back from the .xlsx it wrote.

#include "foundation/records/rowmodel.h"
#include "msgboxanswerer.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridexport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <limits>

namespace {

// Runs the xlsxdump program that lies beside the test executable and returns what it prints for
// one entry of the archive. Each failure gives an empty string, so readCells then yields no cells
// and the comparisons against expected values fail.
QString zipEntry(const QString &zip, const QString &name)
{
    QProcess dump;
    dump.start(QCoreApplication::applicationDirPath() + QStringLiteral("/xlsxdump"), {zip, name});
    // A program that cannot be started also ends up here, since waitForFinished returns false on
    // an error as well as after the 10 seconds.
    if (!dump.waitForFinished(10000) || dump.exitCode() != 0)
        return {};
    return QString::fromUtf8(dump.readAllStandardOutput());
}

// The cells of sheet 1 as "A1" -> (type, value), strings resolved through the shared-string table.
QHash<QString, QPair<QString, QString>> readCells(const QString &zip)
{
    // Order matters: a string cell stores only a position in this list, so entries must be
    // appended exactly as they appear in the table.
    QStringList shared;
    const QString strings = zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"));
    // The dot also matches line breaks, so a text of several lines is captured whole, and the lazy
    // group stops at the first closing tag. XML entities are not decoded.
    static const QRegularExpression si(QStringLiteral("<si>\\s*<t[^>]*>(.*?)</t>\\s*</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    // The loop header has no step because next() in the body advances the iterator.
    for (auto m = si.globalMatch(strings); m.hasNext();)
        shared << m.next().captured(1);
    QHash<QString, QPair<QString, QString>> cells;
    const QString sheet = zipEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A cell matches only when a value element follows its opening tag. A cell that is present but
    // empty is therefore not in the result, and contains() means "has a value".
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>\\s*<v>([^<]*)</v>"));
    for (auto m = c.globalMatch(sheet); m.hasNext();) {
        const auto hit = m.next();
        // Only the shared-string type is told apart; a cell of any other type is reported as "n"
        // with its raw content.
        const bool isString = hit.captured(2).contains(QStringLiteral("t=\"s\""));
        const QString v = hit.captured(3);
        // For a cell A2 with t="s" and value 4, the result is ("s", fifth shared string). A
        // position outside the table gives an empty text, not a crash.
        cells.insert(hit.captured(1),
                     {isString ? QStringLiteral("s") : QStringLiteral("n"), isString ? shared.value(v.toInt()) : v});
    }
    return cells;
}

} // namespace

// Each export test builds its own model and reads the written file back through readCells, so
// nothing but the process fake is shared state, and that is installed and taken out within a test.
class TstGridExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void rowHeights_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("row");
        QTest::newRow("8") << 8 << 27;
        QTest::newRow("10") << 10 << 29;
        // One step from 10 to 11 adds two pixels, 29 to 31, so the height is not simply the font
        // size plus a constant.
        QTest::newRow("11 steps by two") << 11 << 31;
        QTest::newRow("14") << 14 << 34;
        // Size 16 gets 26, less than the 27 of size 8: the height does not keep growing with the
        // font.
        QTest::newRow("16 is any other") << 16 << 26;
    }
    void rowHeights()
    {
        QFETCH(int, font);
        QFETCH(int, row);
        QCOMPARE(kv::grid::dataRowHeight(font), row);
        // The header is held to five more than the data row at every size, for example 32 over 27
        // at size 8.
        QCOMPARE(kv::grid::headerHeight(font), row + 5);
    }

    void exportWritesVisibleRowsAndOpensTheFile()
    {
        kv::test::TempProgramFolder folder;
        kv::platform::FakeProcesses processes;
        // Installed before the export so that opening the file is recorded and no real program
        // starts. The fake lives on this function's stack, so it must not stay installed after the
        // test.
        kv::platform::setProcesses(&processes);

        QStandardItemModel model(0, 4);
        model.setHorizontalHeaderLabels(
            {QStringLiteral("전화번호"), QStringLiteral("금액"), QStringLiteral("비밀"), QStringLiteral("상호")});
        // The amount is set as an int through the display role, because text passed to the item's
        // constructor would make it a string. The model takes ownership of the items.
        auto row = [&](const QString &tel, int amount, const QString &secret, const QString &name) {
            auto *a = new QStandardItem(tel);
            auto *b = new QStandardItem;
            b->setData(amount, Qt::DisplayRole);
            model.appendRow({a, b, new QStandardItem(secret), new QStandardItem(name)});
        };
        row(QStringLiteral("01012345678"), 12500, QStringLiteral("x1"), QStringLiteral("김밥 & 라면"));
        // The zero checks that an amount of 0 is written as a number and not dropped as if it were
        // blank.
        row(QStringLiteral("0212345678"), 0, QStringLiteral("x2"), QStringLiteral("<치킨>"));
        QTableView view;
        view.setModel(&model);
        // Model columns count from 0, so this is column C of the sheet and column 3 in its col
        // element.
        view.setColumnHidden(2, true);

        const QString file = folder.filePath(QStringLiteral("export.xlsx"));
        QFile old(file); // an older export of the same name is replaced
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These bytes are no zip archive, so any cell read back later proves that the old content
        // is gone.
        old.write("not a workbook");
        old.close();
        QVERIFY(kv::grid::proc_ExportGridToExcel(view, file));
        kv::platform::setProcesses(nullptr);

        const auto cells = readCells(file);
        // Header row, all four captions (the hidden column too).
        QCOMPARE(cells.value(QStringLiteral("A1")).second, QStringLiteral("전화번호"));
        QCOMPARE(cells.value(QStringLiteral("C1")).second, QStringLiteral("비밀"));
        QCOMPARE(cells.value(QStringLiteral("D1")).second, QStringLiteral("상호"));
        // Text stays text (the leading zero survives), numbers are numbers.
        QCOMPARE(cells.value(QStringLiteral("A2")), qMakePair(QStringLiteral("s"), QStringLiteral("01012345678")));
        QCOMPARE(cells.value(QStringLiteral("B2")), qMakePair(QStringLiteral("n"), QStringLiteral("12500")));
        QCOMPARE(cells.value(QStringLiteral("B3")), qMakePair(QStringLiteral("n"), QStringLiteral("0")));
        // The ampersand shows in its escaped form because readCells returns the XML text
        // undecoded.
        QCOMPARE(cells.value(QStringLiteral("D2")).second, QStringLiteral("김밥 &amp; 라면"));
        // The hidden column's values are left out and the column is hidden.
        QVERIFY(!cells.contains(QStringLiteral("C2")));
        QVERIFY(!cells.contains(QStringLiteral("C3")));
        // The raw sheet is needed again because readCells keeps cell values only, not column
        // attributes.
        const QString sheet = zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<col min=\"3\" max=\"3\"[^>]*hidden=\"1\""))));
        // Captions take row 1 and the two records rows 2 and 3, so nothing may follow.
        QVERIFY(!cells.contains(QStringLiteral("A4")));
        // Opened afterwards with the desktop's program.
        QCOMPARE(processes.started, QStringList{QStringLiteral("xdg-open")});
        // The argument must be the very path given to the export, as one argument.
        QCOMPARE(processes.startedArgs.first(), QStringList{file});
    }

    // A banded grid: the band row above the captions, equal neighbours merged into one cell, the rows
    // below it; numbers stay numbers.
    void bandedGridWritesItsBandRow()
    {
        kv::test::TempProgramFolder folder;
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        kv::TextRowModel model({{QStringLiteral("c0"), QStringLiteral("일자"), true, false, false},
                                {QStringLiteral("c1"), QStringLiteral("건수"), true, false, true},
                                {QStringLiteral("c2"), QStringLiteral("%"), true, false, true},
                                {QStringLiteral("c3"), QStringLiteral("건수"), true, false, true}});
        // One band per column: none over the date, the same one over columns B and C, another over
        // D.
        model.setBands({QString(), QStringLiteral("내그룹수행"), QStringLiteral("내그룹수행"), QStringLiteral("취소")});
        // The percentage is held as the text "25.5" but must arrive as a number, while the date
        // text must stay a string.
        model.appendRow({QStringLiteral("2026-03-01"), 1200, QStringLiteral("25.5"), 3});
        QTableView view;
        view.setModel(&model);
        const QString file = folder.filePath(QStringLiteral("banded.xlsx"));
        QVERIFY(kv::grid::proc_ExportGridToExcel(view, file));
        kv::platform::setProcesses(nullptr);
        const auto cells = readCells(file);
        QCOMPARE(cells.value(QStringLiteral("B1")).second, QStringLiteral("내그룹수행"));
        QCOMPARE(cells.value(QStringLiteral("D1")).second, QStringLiteral("취소"));
        // With a band row the captions move down to row 2 and the records start at row 3.
        QCOMPARE(cells.value(QStringLiteral("A2")).second, QStringLiteral("일자"));
        QCOMPARE(cells.value(QStringLiteral("C2")).second, QStringLiteral("%"));
        QCOMPARE(cells.value(QStringLiteral("A3")), qMakePair(QStringLiteral("s"), QStringLiteral("2026-03-01")));
        QCOMPARE(cells.value(QStringLiteral("B3")), qMakePair(QStringLiteral("n"), QStringLiteral("1200")));
        QCOMPARE(cells.value(QStringLiteral("C3")), qMakePair(QStringLiteral("n"), QStringLiteral("25.5")));
        const QString sheet = zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Only B1 to C1 may be merged here; the equal captions in B2 and D2 are not neighbours and
        // belong to the row below.
        QVERIFY(sheet.contains(QStringLiteral("<mergeCell ref=\"B1:C1\"/>")));
    }

    // A number column's cell that reads as no finite number ("nan", "inf", typed or received, or such a
    // value) is written as the text the grid holds: a sheet cell may hold no such number, and one would
    // leave a workbook the spreadsheet program reports as damaged. Its finite neighbours stay numbers.
    void nonFiniteNumbersAreWrittenAsText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text nan") << QVariant(QStringLiteral("nan")) << QStringLiteral("nan");
        // The leading blank must survive: the cell gets the grid's own text, not a trimmed or
        // reformatted one.
        QTest::newRow("text inf") << QVariant(QStringLiteral(" inf")) << QStringLiteral(" inf");
        QTest::newRow("text -inf") << QVariant(QStringLiteral("-inf")) << QStringLiteral("-inf");
        QTest::newRow("double nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << QStringLiteral("nan");
        QTest::newRow("double inf") << QVariant(std::numeric_limits<double>::infinity()) << QStringLiteral("inf");
    }
    void nonFiniteNumbersAreWrittenAsText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        kv::test::TempProgramFolder folder;
        QStandardItemModel model(0, 1);
        model.setHorizontalHeaderLabels({QStringLiteral("금액")});
        auto *first = new QStandardItem;
        // An ordinary number in the same column shows that the fallback to text applies cell by
        // cell and not to the whole column.
        first->setData(1500, Qt::DisplayRole);
        auto *odd = new QStandardItem;
        odd->setData(value, Qt::DisplayRole);
        model.appendRow(first);
        model.appendRow(odd);
        const QString file = folder.filePath(QStringLiteral("odd.xlsx"));
        QString error;
        // The row export is called directly with its own column list, so this test needs neither a
        // view nor the process fake.
        QVERIFY(kv::grid::exportRowsToXlsx(model, {{QStringLiteral("금액"), {}, false, false}}, file, &error));
        const auto cells = readCells(file);
        QCOMPARE(cells.value(QStringLiteral("A2")), qMakePair(QStringLiteral("n"), QStringLiteral("1500")));
        QCOMPARE(cells.value(QStringLiteral("A3")), qMakePair(QStringLiteral("s"), text));
    }

    void anUnwritableFileIsReportedAndNothingOpens()
    {
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        QStandardItemModel model(1, 1);
        QTableView view;
        view.setModel(&model);
        kv::test::MsgBoxAnswerer boxes;
        // The answer is set up beforehand because the message box comes up inside the export call.
        boxes.ok();
        // The folder does not exist, so the file cannot be created and the export has to return
        // false.
        QVERIFY(!kv::grid::proc_ExportGridToExcel(view, QStringLiteral("/nonexistent-folder/x.xlsx")));
        kv::platform::setProcesses(nullptr);
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        QVERIFY(processes.started.isEmpty());
    }
};

// QTEST_MAIN supplies the application object that the table views need. The moc include below it
// is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstGridExport)
#include "tst_gridexport.moc"
