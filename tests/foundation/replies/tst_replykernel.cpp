// The reply readers run the widest JSON kernel the processor offers of those the build holds, and every
// kernel reads every page exactly alike: the same answer, the same texts, the same rows.

#include "../randompage.h"
#include "foundation/records/packedtexts.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"
#include "foundation/replies/replykernel.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

namespace {

// Reads the same JSON pages with each kernel the processor can run and demands identical results.
// readWith turns what a kernel's readers report about one page, refusals included, into a list of
// text lines, so comparing two kernels means comparing two lists. The last entry of builtKernels()
// is the reference, and both a fixed table of pages and a run of random ones are held against it.
// A separate test checks the chosen kernel against the processor's feature flags and, on x86-64,
// pins the list order that makes the last entry the plainest.
const QChar kSep(0x2502);

// The kernels from the widest down, by simdjson's names for them.
const QStringList kWidestFirst = {QStringLiteral("icelake"), QStringLiteral("haswell"), QStringLiteral("westmere"),
                                  QStringLiteral("fallback")};

// The widest of them this processor runs, by the processor's own word (not simdjson's).
QString widestByProcessor()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    // All nine features must be present. A processor with AVX-512 but without avx512vbmi2 falls
    // through to the next test and counts as haswell.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("pclmul"))
        return QStringLiteral("icelake");
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("pclmul"))
        return QStringLiteral("haswell");
    if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul"))
        return QStringLiteral("westmere");
    return QStringLiteral("fallback");
#else
    // No name applies on other processors; the one caller asks only in its x86-64 branch.
    return QString();
#endif
}

QByteArray received(const QByteArray &json)
{
    // Reserving before appending keeps 64 spare bytes of capacity behind the text while size()
    // still gives the text alone.
    QByteArray b; // with the room after the text that the channel's decoder leaves
    b.reserve(json.size() + 64);
    b.append(json);
    return b;
}

// What every reader of one kernel makes of a page, written out whole.
QStringList readWith(const kv::json::Kernel &k, const QByteArray &page)
{
    QStringList out;
    // The plain validity answer comes first, so kernels that disagree on whether the page is JSON
    // differ in the very first line.
    out << QStringLiteral("json %1").arg(k.isJson(page));
    kv::ReplyDocument doc;
    const bool docOk = k.readDocument(doc, page);
    // Written even when the read failed, so what a refused page leaves in the document has to
    // match too.
    out << QStringLiteral("document %1 code %2").arg(docOk).arg(doc.value(u"OUT_CODE"));
    if (docOk) {
        for (int set = 0; set < 3; ++set) {
            for (int r = 0; r < doc.rowCount(set); ++r) {
                // The two texts go into one arg() call, which fills both places in a single pass.
                // Chained calls would take a "%5" inside the row text for a place marker.
                out << QStringLiteral("doc %1/%2 %3 %4 %5")
                           .arg(set)
                           .arg(r)
                           .arg(doc.rowIsObject(set, r))
                           .arg(doc.rowText(set, r), doc.rowColumns(set, r).join(u'|'));
            }
        }
    }
    // Four passes over the page, one for each pairing of unescape and inPlace, each with fresh
    // result objects so that nothing carries over from the pass before.
    for (const bool unescape : {false, true}) {
        for (const bool inPlace : {false, true}) {
            kv::PageRows rows;
            const bool ok = inPlace ? k.readPageRowsInPlace(page, kSep, unescape, rows)
                                    : k.readPageRows(page, kSep, unescape, rows);
            out << QStringLiteral("rows %1 %2 %3: %4 %5 %6 %7")
                       .arg(unescape)
                       .arg(inPlace)
                       .arg(ok)
                       .arg(rows.code, rows.msg, rows.val);
            // Rows are listed only after a successful read; for a refused page the line above,
            // with its flag and three texts, is all that is compared.
            for (int set = 0; ok && set < 3; ++set)
                for (qsizetype r = 0; r < rows.sets[set].rows.size(); ++r)
                    out << QStringLiteral("row %1/%2 %3 %4")
                               .arg(set)
                               .arg(r)
                               .arg(rows.sets[set].isObject[size_t(r)])
                               .arg(rows.sets[set].rows.at(r).join(u'|'));
            kv::PackedPage packed;
            const bool packedOk = inPlace ? k.readPackedRowsInPlace(page, kSep, unescape, packed)
                                          : k.readPackedRows(page, kSep, unescape, packed);
            out << QStringLiteral("packed %1 %2 %3: %4").arg(unescape).arg(inPlace).arg(packedOk).arg(packed.code);
            for (qsizetype r = 0; packedOk && r < packed.rows.size(); ++r)
                out << QStringLiteral("packed row %1 %2").arg(r).arg(packed.rows.at(r).texts().join(u'|'));
        }
        kv::PageCells cells;
        // Outside the inPlace loop, because the cells are read in one way here: once per unescape
        // value.
        const bool cellsOk = k.readPageCellsInPlace(page, kSep, unescape, cells);
        out << QStringLiteral("cells %1 %2: %3").arg(unescape).arg(cellsOk).arg(cells.code);
        for (int set = 0; cellsOk && set < 3; ++set)
            for (int r = 0; r < cells.rowCount(set); ++r) {
                QStringList values;
                for (int i = 0; i < cells.valueCount(set, r); ++i)
                    values << QString::fromUtf8(cells.value(set, r, i));
                out << QStringLiteral("cell row %1/%2 %3 %4")
                           .arg(set)
                           .arg(r)
                           .arg(cells.isObject(set, r))
                           .arg(values.join(u'|'));
            }
    }
    return out;
}

} // namespace

class TestReplyKernel : public QObject
{
    Q_OBJECT
private slots:
    void chosenIsTheWidestTheProcessorRuns();
    void everyKernelReadsAlike_data();
    void everyKernelReadsAlike();
    void randomPagesReadAlike();
};

void TestReplyKernel::chosenIsTheWidestTheProcessorRuns()
{
    // A forced choice would say nothing about the processor. The variable counts as set even when
    // its value is empty.
    if (qEnvironmentVariableIsSet("SIMDJSON_FORCE_IMPLEMENTATION"))
        QSKIP("simdjson's choice is forced from the environment");
    QStringList held;
    for (const kv::json::Kernel *k : kv::json::builtKernels())
        held << QString::fromLatin1(k->name);
#if defined(__x86_64__)
    // The order matters beyond this test: the other two take back() as their reference, which is
    // the fallback kernel only while the list runs from widest to narrowest.
    QCOMPARE(held, kWidestFirst);
    const QString widest = widestByProcessor();
    // Each kernel runs here exactly when it is no wider than what the processor offers.
    for (const kv::json::Kernel *k : kv::json::builtKernels()) {
        // A larger index means a narrower kernel. On a haswell processor the widest has index 1,
        // so icelake (0) must not run, while haswell (1), westmere (2) and fallback (3) must.
        const bool fits = kWidestFirst.indexOf(QString::fromLatin1(k->name)) >= kWidestFirst.indexOf(widest);
        QVERIFY2(kv::json::runsHere(*k) == fits, k->name);
    }
    QCOMPARE(QString::fromLatin1(kv::json::kernel().name), widest);
#else
    // Elsewhere a single kernel is expected, so the choice can only be that one.
    QCOMPARE(held.size(), 1);
    QCOMPARE(QString::fromLatin1(kv::json::kernel().name), held.constFirst());
#endif
}

void TestReplyKernel::everyKernelReadsAlike_data()
{
    QTest::addColumn<QByteArray>("json");
    // One repeat is 37 bytes, so a row is 1480. As 37 shares no factor with 64, the 40 repeats
    // each start at a different offset within a 64-byte block.
    const QByteArray longRow = QByteArray("가나다 &quot;라&quot; 1234567890 ").repeated(40);
    // Covers a trailing separator, a value that is only a separator, object rows that skip a
    // column or hold null, and an empty third set.
    QTest::newRow("text and object rows")
        << QByteArray(R"({"OUT_CODE":"1","OUT_MSG":"m &quot;q&quot;","OUT_VAL":null,"OUT_ROW1":["a│b│","│"],)"
                      R"("OUT_ROW2":[{"C_0":"x","C_2":"가"},{"C_1":null}],"OUT_ROW3":[])");
    // The separator takes three bytes in UTF-8, so the second value is 300 bytes of separators
    // with nothing between them.
    QTest::newRow("long rows, many separators")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[")" + longRow + "│" + longRow + R"(│",")" +
                      QByteArray("│").repeated(100) + R"("]})");
    QTest::newRow("escapes in rows and keys")
        << QByteArray(R"({"OUT_CODE":"\u0031","OUT_ROW1":["a\"b│\\c│\u2502│\ud83d\ude00"],)"
                      R"("OUT_ROW2":[{"C\u005f3":"q\n"}]})");
    // 1e400 lies beyond the range of a double, so the kernels must also agree on a number they
    // cannot hold.
    QTest::newRow("numbers, Booleans and nesting (general reader only)")
        << QByteArray(R"({"OUT_CODE":1.5e3,"OUT_ROW1":[7,true,null,{"C_0":1e400,"C_1":[1,{"a":2}]}],"X":{"y":[]}})");
    // An ordinary literal, so a real tab and a real line feed stand inside the strings, which JSON
    // forbids.
    QTest::newRow("raw control character") << QByteArray("{\"OUT_CODE\":\"a\tb\",\"OUT_ROW1\":[\"x\ny\"]}");
    QTest::newRow("repeated key") << QByteArray(R"({"OUT_CODE":"1","OUT_CODE":"2","OUT_ROW1":["a"]})");
    // C3 opens a two-byte sequence, but 28 is no continuation byte.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"OUT_CODE\":\"\xC3\x28\"}");
    QTest::newRow("lone surrogate") << QByteArray(R"({"OUT_CODE":"\ud800"})");
    QTest::newRow("unclosed") << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["a│b")");
    QTest::newRow("trailing text") << QByteArray(R"({"OUT_CODE":"1"} x)");
    QTest::newRow("deep") << QByteArray(R"({"OUT_CODE":"1","X":)" + QByteArray(300, '[') + QByteArray(300, ']') + "}");
    QTest::newRow("not an object") << QByteArray(R"(["OUT_CODE"])");
    // A null array as it stands; through received() it becomes an empty text with room behind it.
    QTest::newRow("empty") << QByteArray();
}

void TestReplyKernel::everyKernelReadsAlike()
{
    QFETCH(QByteArray, json);
    const kv::json::Kernel &plain = *kv::json::builtKernels().back();
    // Each page is read twice, first as the table built it and then with the spare room, since the
    // room must not change the answer.
    for (const QByteArray &page : {json, received(json)}) {
        const QStringList want = readWith(plain, page);
        for (const kv::json::Kernel *k : kv::json::builtKernels()) {
            if (!kv::json::runsHere(*k))
                continue;
            const QStringList got = readWith(*k, page);
            if (got != want) {
                // Runs to the longer list's end. value() gives an empty string past the shorter
                // one, and as no line is empty, a missing line is reported as a difference.
                for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
                    if (got.value(i) != want.value(i))
                        QFAIL(qPrintable(QStringLiteral("kernel %1: %2 instead of %3")
                                             .arg(QString::fromLatin1(k->name), got.value(i), want.value(i))));
            }
        }
    }
}

void TestReplyKernel::randomPagesReadAlike()
{
    const QStringList pieces = {QStringLiteral("a"),      QStringLiteral("1001"),
                                QStringLiteral("가"),     QStringLiteral("\\u2502"),
                                QStringLiteral("\\\""),   QStringLiteral("\\\\"),
                                QStringLiteral("&quot;"), QStringLiteral("&#92;"),
                                QStringLiteral("│"),      QStringLiteral("\\ud83d\\ude00"),
                                QStringLiteral("😀"),      QStringLiteral("0123456789abcdef")};
    // A fixed seed gives the same 200 pages on every run, so a failing page can be reproduced.
    QRandomGenerator rng(20261215);
    RandomPageShape shape;
    // The same three sets that readWith walks.
    shape.sets = 3;
    shape.rows = 8;
    shape.values = 40;
    shape.pieces = 12;
    shape.randomColumns = true;
    const kv::json::Kernel &plain = *kv::json::builtKernels().back();
    for (int round = 0; round < 200; ++round) {
        const QByteArray page = received(randomPage(rng, pieces, shape).toUtf8());
        const QStringList want = readWith(plain, page);
        // The failure prints the whole page, since a random page has no row name to find it by.
        for (const kv::json::Kernel *k : kv::json::builtKernels())
            if (kv::json::runsHere(*k) && readWith(*k, page) != want)
                QFAIL(qPrintable(QStringLiteral("kernel %1 reads differently: %2")
                                     .arg(QString::fromLatin1(k->name), QString::fromUtf8(page))));
    }
}

QTEST_GUILESS_MAIN(TestReplyKernel)
#include "tst_replykernel.moc"
