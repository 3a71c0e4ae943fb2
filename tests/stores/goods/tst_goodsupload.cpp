// The goods workbook upload: workbooks written by our own export, read back, checked row by row and sent;
// the requests and the report's boxes are compared.

#include "../storecalls_fake.h"
#include "channel/outcome.h"
#include "foundation/text/params.h"
#include "stores/goods/goodsupload.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridexport.h"

#include <QStandardItemModel>
#include <QTest>

using kv::stores::GoodsSheetPlan;

namespace {

using Rows = QList<QStringList>;

// Writes a workbook: the header, then the rows; numberColumns (0-based) are written as numbers.
QString writeBook(const QString &folder, const QStringList &header, const Rows &rows,
                  const QList<int> &numberColumns = {})
{
    // The counter gives every workbook of this run its own name, book1.xlsx, book2.xlsx and so on,
    // even within one folder.
    static int serial = 0;
    QStandardItemModel model(int(rows.size()), int(header.size()));
    // A row may be shorter than the header; value(c) gives an empty text for the missing cells.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < header.size(); ++c)
            model.setData(model.index(r, c), rows.at(r).value(c));
    QList<kv::grid::ExportColumn> columns;
    // The last field is true for a text column, hence the negation: a column listed in
    // numberColumns is written as a number.
    for (int c = 0; c < header.size(); ++c)
        columns.append({header.at(c), QString(), false, !numberColumns.contains(c)});
    const QString file = folder + QStringLiteral("/book%1.xlsx").arg(++serial);
    // An empty path means that the export failed, so a caller can tell this from a workbook that
    // reads badly.
    if (!kv::grid::exportRowsToXlsx(model, columns, file))
        return {};
    return file;
}

// Goes through the real file reader, so the row tests cover the reading of cells as well as the
// checks on them.
GoodsSheetPlan planOf(const QString &file)
{
    return kv::stores::planGoodsUpload(kv::sheet::readFirstSheetFile(file));
}

// Empty values leave slashes side by side: "A/1000/0///0/0" is a price of 1000, discount 0, no
// period, no time and both limits 0.
QString sentValues(const kv::stores::GoodsUploadEntry &e)
{
    return QStringList{e.name, e.price, e.discount, e.period, e.time, e.dayLimit, e.onceLimit}.join(u'/');
}

} // namespace

// The tests follow the upload in its own order: a workbook is written and read, the rows are
// turned into a plan with a problem list, the plan is run against scripted replies, and the report
// becomes message boxes. A fault in one row costs only that row, while a wrong header or an empty
// sheet refuses the whole file before anything is sent.
class TstGoodsUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Our download read back: captions, texts and numbers come back as written.
    void roundTripThroughExport()
    {
        kv::test::TempProgramFolder folder;
        const Rows rows{{QStringLiteral("0"), QStringLiteral("아메리카노"), QStringLiteral("4500"), QStringLiteral("0"),
                         QStringLiteral("2024-01-01~2024-12-31"), QStringLiteral("09:00~10:00"), QStringLiteral("0"),
                         QStringLiteral("12.5")},
                        {QStringLiteral("1"), QStringLiteral("00123"), QStringLiteral("1000000")}};
        // The listed columns are written as numbers, the others as text. The name column is text,
        // which is why "00123" can survive the trip.
        const QString file = writeBook(folder.path(), kv::stores::goodsSheetCaptions(), rows, {0, 2, 3, 6, 7});
        QVERIFY(!file.isEmpty());
        const auto read = kv::sheet::readFirstSheetFile(file);
        QVERIFY2(read.ok(), qPrintable(read.detail));
        QCOMPARE(read.sheet.rows.first(), kv::stores::goodsSheetCaptions());
        QCOMPARE(read.sheet.rows.at(1), rows.at(0));
        // cell() counts rows and columns from 1 while the rows list counts from 0: cell(3, 2) is
        // the name in the second data row, the same row as rows.at(2).
        QCOMPARE(read.sheet.cell(3, 2), QStringLiteral("00123")); // a text keeps its leading zeros
        QCOMPARE(read.sheet.cell(3, 3), QStringLiteral("1000000"));
        // The second data row has only three values, so the width of 8 comes from the header and
        // the full first row.
        QCOMPARE(read.sheet.columnCount(), 8);
    }

    // One row each: what is sent, or which cell is reported in which list.
    void rows_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("sent");    // name/price/discount/period/time/day/once, or empty
        QTest::addColumn<QString>("problem"); // "<list> <row>행 <col>열", or empty
        // The header is row 1 of the sheet, so the single data row of each case is reported as row
        // 2.
        const QString p = QStringLiteral("price 2행 ");
        const QString d = QStringLiteral("date 2행 ");
        // The arguments fill the columns from B on: B name, C price, D discount, E period, F time,
        // G daily limit, H limit per order. Column A is always "0" here. The expected column
        // letters below follow from this.
        auto row = [](const QString &name, const QString &price, const QString &discount = {},
                      const QString &period = {}, const QString &time = {}, const QString &day = {},
                      const QString &once = {}) {
            return QStringList{QStringLiteral("0"), name, price, discount, period, time, day, once};
        };
        QTest::newRow("plain") << row("A", "1000") << "A/1000/0///0/0"
                               << "";
        QTest::newRow("discount equal to price") << row("A", "1000", "1000") << "A/1000/1000///0/0"
                                                 << "";
        // One above the price is already too much, while an equal discount passes. The fault is
        // reported at the discount's cell, D, not at the price.
        QTest::newRow("discount above price") << row("A", "1000", "1001") << "" << p + "D열";
        // A period alone gets the whole day, 00002359, as its time. The reverse does not happen: a
        // time alone leaves the period empty.
        QTest::newRow("period without time is all day")
            << row("A", "1000", "", "2024-01-01~2024-12-31") << "A/1000/0/2024010120241231/00002359/0/0"
            << "";
        QTest::newRow("time without period kept") << row("A", "1000", "", "", "09:00~10:30") << "A/1000/0//09001030/0/0"
                                                  << "";
        // The spaces around the period are dropped before the format is checked.
        QTest::newRow("period and time") << row("A", "1000", "900", " 2024-03-01~2024-03-31 ", "11:00~14:00", "5", "2")
                                         << "A/1000/900/2024030120240331/11001400/5/2"
                                         << "";
        QTest::newRow("slashes and one-digit months") << row("A", "1000", "", "2024/1/1~2024/12/31") << "" << d + "E열";
        QTest::newRow("impossible date") << row("A", "1000", "", "2024-02-30~2024-03-01") << "" << d + "E열";
        QTest::newRow("period ends before it starts")
            << row("A", "1000", "", "2024-03-01~2024-02-01") << "" << d + "E열";
        QTest::newRow("time not hh:nn~hh:nn") << row("A", "1000", "", "", "9:00~10:00") << "" << d + "F열";
        QTest::newRow("time past midnight") << row("A", "1000", "", "", "24:00~25:00") << "" << d + "F열";
        QTest::newRow("grouping comma in price") << row("A", "12,000") << "" << p + "C열";
        // Only the price must be filled in. An empty discount or limit is sent as 0, as the plain
        // row shows.
        QTest::newRow("empty price") << row("A", "") << "" << p + "C열";
        QTest::newRow("negative price") << row("A", "-1") << "" << p + "C열";
        QTest::newRow("text discount") << row("A", "1000", "abc") << "" << p + "D열";
        QTest::newRow("negative limit") << row("A", "1000", "", "", "", "-1") << "" << p + "G열";
        QTest::newRow("text per-order limit") << row("A", "1000", "", "", "", "", "x") << "" << p + "H열";
        QTest::newRow("empty name with values") << row("", "1000") << "" << p + "B열";
        // The values of a request are joined with this character, so one inside a name would push
        // the later values out of place.
        QTest::newRow("separator in name") << row(QStringLiteral("A│B"), "1000") << "" << p + "B열";
        // Other faults in column F go to the date list, but a separator in it is reported in the
        // price list.
        QTest::newRow("separator in time") << row("A", "1000", "", "", QStringLiteral("│")) << "" << p + "F열";
        // The limit counts UTF-8 bytes, not characters. "가" takes 3 bytes, so 34 of them make 102
        // and are refused, while 33 and an "a" make exactly 100 and pass.
        QTest::newRow("name over 100 bytes") << row(QString(34, QChar(u'가')), "1000") << "" << p + "B열";
        QTest::newRow("name of 100 bytes") << row(QString(33, QChar(u'가')) + QStringLiteral("a"), "1")
                                           << QString(33, QChar(u'가')) + QStringLiteral("a/1/0///0/0") << "";
        QTest::newRow("decimal price") << row("A", "1500.5") << "A/1500.5/0///0/0"
                                       << "";
        // The server reads no exponent: prices of 1e15 or more, and tiny decimals, go in plain digits.
        QTest::newRow("price of 1e15") << row("A", "1e15") << "A/1000000000000000/0///0/0"
                                       << "";
        // The discount is written with a capital E: 2.5E16 is read as a number and goes out as
        // 25000000000000000.
        QTest::newRow("price of 1e20 with a discount")
            << row("A", "100000000000000000000", "2.5E16") << "A/100000000000000000000/25000000000000000///0/0"
            << "";
        QTest::newRow("tiny decimal price") << row("A", "0.00001") << "A/0.00001/0///0/0"
                                            << "";
        QTest::newRow("limit of 1e15") << row("A", "1000", "", "", "", "1e15") << "A/1000/0///1000000000000000/0"
                                       << "";
    }
    void rows()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, sent);
        QFETCH(QString, problem);
        kv::test::TempProgramFolder folder;
        const auto plan = planOf(writeBook(folder.path(), kv::stores::goodsSheetCaptions(), {row}));
        // A faulty row must not refuse the file; the refusal text is for faults of the whole
        // sheet.
        QCOMPARE(plan.refusal, QString());
        QCOMPARE(plan.dataRows, 1);
        // An empty "sent" text marks a case that must be rejected with exactly one problem, even
        // where a bad value could break several checks.
        if (sent.isEmpty()) {
            QCOMPARE(plan.rows.size(), 0);
            QCOMPARE(plan.problems.size(), 1);
            const auto &found = plan.problems.first();
            const QString list =
                found.list == kv::stores::GoodsProblemList::Date ? QStringLiteral("date ") : QStringLiteral("price ");
            // The expected problem is split at its first space: "price 2행 D열" gives the list
            // "price " and the place "2행 D열". Only the start of the text is compared, so the
            // wording of the reason can change without touching these rows.
            QVERIFY2(found.text().startsWith(problem.mid(problem.indexOf(u' ') + 1)), qPrintable(found.text()));
            QCOMPARE(list, problem.left(problem.indexOf(u' ') + 1));
        } else {
            QCOMPARE(plan.problems.size(), 0);
            QCOMPARE(plan.rows.size(), 1);
            QCOMPARE(sentValues(plan.rows.first()), sent);
        }
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<QString>("named");
        QStringList admin = kv::stores::goodsSheetCaptions();
        // The extra goods number column moves all later captions one place to the right. The
        // refusal has to name this column instead of reporting the first caption that no longer
        // matches.
        admin.insert(2, kv::stores::kGoodsNoCaption);
        QStringList wrong = kv::stores::goodsSheetCaptions();
        // Index 4 is the fifth column, so the refusal must point to E.
        wrong[4] = QStringLiteral("할인기간");
        QTest::newRow("administrator download") << admin << 1 << QStringLiteral("상품번호");
        QTest::newRow("wrong column") << wrong << 1 << QStringLiteral("E열");
        QTest::newRow("no data rows") << kv::stores::goodsSheetCaptions() << 0 << QStringLiteral("없습니다");
    }
    void refusedFiles()
    {
        QFETCH(QStringList, header);
        QFETCH(int, dataRows);
        QFETCH(QString, named);
        kv::test::TempProgramFolder folder;
        Rows rows;
        for (int i = 0; i < dataRows; ++i)
            rows << QStringList{QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("1")};
        // In the case with no data rows this is the only row under the header, and the file must
        // still count as empty.
        rows << QStringList{}; // a blank row is no data
        const auto plan = planOf(writeBook(folder.path(), header, rows));
        QVERIFY2(plan.refusal.contains(named), qPrintable(plan.refusal));
        kv::test::FakeStoreCalls calls;
        // The refused plan is run on purpose: even a caller that ignores the refusal must not send
        // a request.
        const auto report = kv::stores::runGoodsUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("u"));
        QCOMPARE(calls.requests.size(), 0);
        QCOMPARE(report.added, 0);
    }

    void unreadableFileIsRefused()
    {
        // The error is set by hand, so no broken file is needed. The plan passes on the reader's
        // own text for it.
        kv::sheet::SheetResult read;
        read.error = kv::sheet::SheetError::NotWorkbook;
        QCOMPARE(kv::stores::planGoodsUpload(read).refusal,
                 kv::sheet::sheetErrorText(kv::sheet::SheetError::NotWorkbook));
    }

    // Three good rows around a bad and a blank one: the server refuses one, and the outcome of the next is
    // unknown (no reply, or one that cannot be read). That row was sent and may have made the goods: it is
    // listed as unknown, never among the rows not sent, and the goods list is to be read again.
    void runAccountsForEveryRow_data()
    {
        // An empty optional stands for no reply at all, a text for a reply that came but cannot be
        // read.
        QTest::addColumn<std::optional<QString>>("lost");
        QTest::addColumn<QString>("log");
        QTest::newRow("no reply") << std::optional<QString>()
                                  << QStringLiteral("CS05_02_V01 outcome unknown: no reply");
        QTest::newRow("unreadable reply") << std::optional<QString>(QStringLiteral("<html>"))
                                          << QStringLiteral("CS05_02_V01 outcome unknown: unreadable reply");
    }
    void runAccountsForEveryRow()
    {
        QFETCH(std::optional<QString>, lost);
        QFETCH(QString, log);
        kv::test::TempProgramFolder folder;
        // With the header as row 1, A is row 2, B 3, the blank one 4, C 5, D 6, E 7 and F 8. The
        // blank row keeps its place in the numbering but is not counted, which leaves 6 data rows.
        // B fails on its comma and F on its time, so A, C, D and E are to be sent.
        const Rows rows{{"0", "A", "1000", "100", "2024-01-01~2024-01-31", "", "3", "1"},
                        {"1", "B", "12,000"},
                        {},
                        {"2", "C", "2000"},
                        {"3", "D", "3000"},
                        {"4", "E", "4000"},
                        {"5", "F", "5000", "", "", "9:00"}};
        const auto plan = planOf(writeBook(folder.path(), kv::stores::goodsSheetCaptions(), rows));
        QCOMPARE(plan.dataRows, 6);
        QCOMPARE(plan.rows.size(), 4);
        kv::test::FakeStoreCalls calls;
        // The answers are used in sending order: A is accepted, C is refused with -2 and D gets
        // the lost one. The fourth is ready for E, so a run that wrongly went on would show as a
        // second added row.
        calls.callAnswers = {kv::test::replyText(QStringLiteral("1")),
                             kv::test::replyText(QStringLiteral("-2"), QStringLiteral("중복")), lost,
                             kv::test::replyText(QStringLiteral("1"))};
        const auto report = kv::stores::runGoodsUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("kim"));
        QCOMPARE(calls.requests.size(), 3); // the run stops at the row of unknown outcome
        const auto &first = calls.requests.first();
        QCOMPARE(first.proc, QStringLiteral("CS05_02_V01"));
        QCOMPARE(first.callType, QStringLiteral("ADM1"));
        // The text ends with a separator, so the split gives a fourteenth, empty part after the
        // thirteen values.
        const QStringList values = first.params.split(kv::kParamSep);
        QCOMPARE(values.size(), 14); // thirteen values, each followed by the separator
        QCOMPARE(values.mid(0, 13), (QStringList{"S1", "", "kim", "A", "1", "1", "1000", "100", "2024010120240131",
                                                 "00002359", "3", "1", ""}));
        QCOMPARE(report.added, 1);
        // The double dash is a joining dash followed by the minus sign of the code -2.
        QCOMPARE(report.refused, QStringList{QStringLiteral("5행 (C)--2:중복")});
        QCOMPARE(report.stoppedAtRow, 6);
        // D is kept apart from the rows not sent, because uploading it again could create the
        // goods twice. E was never sent and can be uploaded again.
        QCOMPARE(report.unknown, QStringLiteral("6행 (D)"));
        QCOMPARE(report.notSent, QStringList{QStringLiteral("7행 (E)")});
        QVERIFY(report.needsReload());
        QVERIFY(calls.logs.contains(QStringLiteral("CS05_02_V01 refused -2:중복")));
        QVERIFY2(calls.logs.size() == 2 && calls.logs.at(1).startsWith(log),
                 qPrintable(calls.logs.join(QLatin1Char('/'))));

        const QStringList boxes = kv::stores::goodsUploadBoxes(plan, report);
        // The order is fixed: date faults, server refusals, the stop with its unsent rows, price
        // faults, and the totals last.
        QCOMPARE(boxes.size(), 5);
        QVERIFY2(boxes.at(0).startsWith(QStringLiteral("날짜 형식이 잘못 입력되었습니다.\r\n8행 F열 (F)")),
                 qPrintable(boxes.at(0)));
        QCOMPARE(boxes.at(1), QStringLiteral("입력에 실패하였습니다.\r\n5행 (C)--2:중복"));
        QCOMPARE(boxes.at(2), kv::stores::uploadStoppedText(QStringLiteral("6행 (D)"), 6, 1) +
                                  QStringLiteral("보내지 않은 행:\r\n7행 (E)\r\n상품 목록을 다시 불러옵니다."));
        QVERIFY2(boxes.at(2).startsWith(kv::unknownOutcomeText()), qPrintable(boxes.at(2)));
        QVERIFY(boxes.at(2).contains(QStringLiteral("응답을 받지 못해 추가되었는지 알 수 없는 행\r\n6행 (D)")));
        QVERIFY(boxes.at(3).endsWith(
            QStringLiteral("크게 입력되었습니다.\r\n3행 C열 (B): 가격이 0 이상의 숫자가 아닙니다")));
        // The parts must add up to the total: 1 added (A), 1 refused (C), 2 skipped (B and F), 1
        // unknown (D) and 1 not sent (E) make 6.
        QCOMPARE(boxes.at(4), QStringLiteral("전체 6행: 등록 1, 서버 거부 1, 건너뜀 2, 결과 모름 1, 미전송 1"));
    }
};

QTEST_MAIN(TstGoodsUpload)
#include "tst_goodsupload.moc"
