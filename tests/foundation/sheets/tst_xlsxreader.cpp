// The worksheet reader against hand-made workbooks (tests/data/sheets/make_sheets.py) and broken bytes.

#include "foundation/sheets/xlsxreader.h"
#include "testdata.h"

#include <QTest>

using kv::sheet::SheetError;

namespace {

QString dataFile(const QString &name)
{
    return kv::test::testData(QStringLiteral("sheets/") + name);
}

QByteArray bytesOf(const QString &name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The process's peak resident size in KiB (Linux), or -1.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QString joined(const kv::sheet::Sheet &sheet)
{
    QStringList lines;
    for (const QStringList &row : sheet.rows)
        lines << row.join(u'|');
    return lines.join(u'\n');
}

} // namespace

class TstXlsxReader : public QObject
{
    Q_OBJECT
private slots:
    void cellRefs_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << true << 1 << 1;
        QTest::newRow("AB12") << "AB12" << true << 12 << 28;
        QTest::newRow("last") << "XFD1048576" << true << 1048576 << 16384;
        QTest::newRow("past columns") << "XFE1" << false << 0 << 0;
        QTest::newRow("past rows") << "A1048577" << false << 0 << 0;
        QTest::newRow("row zero") << "A0" << false << 0 << 0;
        QTest::newRow("digits first") << "1A" << false << 0 << 0;
        QTest::newRow("no row") << "AB" << false << 0 << 0;
        QTest::newRow("lower case") << "a1" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("huge") << "A99999999999999999999" << false << 0 << 0;
    }
    void cellRefs()
    {
        QFETCH(QString, ref);
        QFETCH(bool, ok);
        int row = 0;
        int column = 0;
        QCOMPARE(kv::sheet::parseCellRef(ref, &row, &column), ok);
        if (ok) {
            QTEST(row, "row");
            QTEST(column, "column");
        }
    }

    void columnNames()
    {
        QCOMPARE(kv::sheet::columnName(1), QStringLiteral("A"));
        QCOMPARE(kv::sheet::columnName(26), QStringLiteral("Z"));
        QCOMPARE(kv::sheet::columnName(27), QStringLiteral("AA"));
        QCOMPARE(kv::sheet::columnName(16384), QStringLiteral("XFD"));
    }

    void workbooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("cells");
        const QString strings = QStringLiteral("상품명|가격|||\n"
                                               "아메리카노|4500|0.1|9000|TRUE\n"
                                               " 공백 |ab|#DIV/0!|150|-12.25");
        QTest::newRow("strings, numbers, formulas") << "strings.xlsx" << strings;
        QTest::newRow("stored archive") << "stored.xlsx" << strings;
        QTest::newRow("shared strings where the relationships place them") << "stringspart.xlsx" << strings;
        QTest::newRow("gaps; styled cells do not widen") << "gaps.xlsx" << QStringLiteral("a||\n||\n||7");
        QTest::newRow("missing references") << "norefs.xlsx" << QStringLiteral("a|1|||\n2|||3|4");
        QTest::newRow("first sheet in workbook order") << "twosheets.xlsx" << QStringLiteral("1");
        QTest::newRow("booleans as digits and as words")
            << "booleans.xlsx" << QStringLiteral("TRUE|FALSE|TRUE|FALSE|TRUE");
    }
    void workbooks()
    {
        QFETCH(QString, file);
        QFETCH(QString, cells);
        const auto result = kv::sheet::readFirstSheetFile(dataFile(file));
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(joined(result.sheet), cells);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("error");
        QTest::newRow("not a zip") << "notzip.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("truncated zip") << "truncated.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("no sheet") << "nosheet.xlsx" << int(SheetError::NoSheet);
        QTest::newRow("bad cell reference") << "badref.xlsx" << int(SheetError::BadCellRef);
        QTest::newRow("stray far cell") << "stray.xlsx" << int(SheetError::TooLarge);
        QTest::newRow("missing file") << "absent.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("cells naming shared strings, none held") << "nostrings.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("a cell naming a string past the last") << "shortstrings.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("a string index that is no number") << "badindex.xlsx" << int(SheetError::NotWorkbook);
        QTest::newRow("a negative string index") << "negindex.xlsx" << int(SheetError::NotWorkbook);
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(int, error);
        const auto result = kv::sheet::readFirstSheetFile(dataFile(file));
        QCOMPARE(int(result.error), error);
        QCOMPARE(result.sheet.rowCount(), 0);
        QVERIFY(!kv::sheet::sheetErrorText(result.error).isEmpty());
    }

    // Tighter bounds refuse what the defaults take, and an inflated part over its cap is refused.
    void bounds()
    {
        kv::sheet::SheetLimits limits;
        limits.maxColumns = 4;
        QCOMPARE(kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("strings.xlsx")), limits).error,
                 SheetError::TooLarge);
        limits = {};
        limits.maxRows = 2;
        QCOMPARE(kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("strings.xlsx")), limits).error,
                 SheetError::TooLarge);
        limits = {};
        limits.maxPartBytes = 100;
        QCOMPARE(kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("strings.xlsx")), limits).error,
                 SheetError::TooLarge);
    }

    // Every prefix and a spread of flipped bytes of a real workbook: an error or a sheet, never a crash.
    void damagedBytes()
    {
        const QByteArray whole = bytesOf(QStringLiteral("strings.xlsx"));
        QVERIFY(!whole.isEmpty());
        for (int n = 0; n < whole.size(); n += 7)
            (void)kv::sheet::readFirstSheet(whole.left(n));
        for (int at = 0; at < whole.size(); at += 3) {
            QByteArray bent = whole;
            bent[at] = char(bent[at] ^ 0x5a);
            (void)kv::sheet::readFirstSheet(bent);
        }
    }

    // A shared-string bomb: some 90 MB of empty strings packed into 130 KB, three of them used by the
    // cells (two at the start, one at the very end). Only the strings the cells use are kept: the file
    // reads as its three cells, and memory grows by little more than the inflated part, not by a string
    // per entry (which took over half a gigabyte). The file is read where the system maps it.
    void sharedStringBomb()
    {
        const qint64 before = peakResidentKb();
        const auto result = kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("stringbomb.xlsx")));
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(joined(result.sheet), QStringLiteral("a|b|z"));
        // The address sanitizer's shadow and quarantine make the resident size say nothing of the reader.
#if defined(__SANITIZE_ADDRESS__)
        const bool measured = false;
#else
        const bool measured = before > 0;
#endif
        if (measured) {
            const qint64 grownMb = (peakResidentKb() - before) / 1024;
            QVERIFY2(grownMb < 300, qPrintable(QStringLiteral("peak memory grew by %1 MB").arg(grownMb)));
        }
        // A used string past the bounds refuses the file once it is known not to be empty.
        kv::sheet::SheetLimits narrow;
        narrow.maxColumns = 2;
        QCOMPARE(kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("stringbomb.xlsx")), narrow).error,
                 SheetError::TooLarge);
    }

    void cellOutsideBlock()
    {
        const auto result = kv::sheet::readFirstSheetFile(dataFile(QStringLiteral("gaps.xlsx")));
        QCOMPARE(result.sheet.cell(1, 1), QStringLiteral("a"));
        QCOMPARE(result.sheet.cell(3, 3), QStringLiteral("7"));
        QCOMPARE(result.sheet.cell(0, 1), QString());
        QCOMPARE(result.sheet.cell(4, 1), QString());
        QCOMPARE(result.sheet.cell(1, 9), QString());
    }
};

QTEST_GUILESS_MAIN(TstXlsxReader)
#include "tst_xlsxreader.moc"
