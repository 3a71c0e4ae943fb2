/*
 * Exercises packed storage of several texts in one UTF-8 buffer: `PackedRow` holds a row of any
 * length, `PackedTexts<N>` a fixed number of texts read from such a row. Data flows from a list of
 * strings or raw bytes with end offsets into a row, from there into a set through `take` or
 * `takeOver`, and is decoded back for comparison with an expected list. Sets and rows may share a
 * buffer, so the write tests also read the source row again after changing a set. The helpers for
 * UTF-8 size, shared short strings and integer keys are tested on their own, and the last test
 * runs random writes against a plain string list.
 */
#include "foundation/records/packedtexts.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <optional>

using kv::PackedRow;
using kv::PackedTexts;

namespace {

// Builds a row straight from offsets, without the consistency that `fromTexts` gives, so that bad
// offsets can be fed in. An empty `ends` is allowed: the count is then 0 and `data()` may be null.
// The vector can be a temporary at the call, gone before the row is read.
PackedRow rawRow(const QByteArray &bytes, const std::vector<quint32> &ends)
{
    return PackedRow(bytes, ends.data(), qsizetype(ends.size()));
}

// Decodes the set through `at()` for list comparison. A null and an empty `QString` compare equal,
// so the expected lists can use `QString()` for any empty text.
template <int N> QStringList textsOf(const PackedTexts<N> &p)
{
    QStringList out;
    for (int i = 0; i < N; ++i)
        out << p.at(i);
    return out;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in `_data` adds.
// `QFETCH` finds a column by its name, so a local variable there must keep the column's name and
// type.
class TestPackedTexts : public QObject
{
    Q_OBJECT
private slots:
    void rowRoundTrip_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("empties") << QStringList{QString(), QString(), QString()};
        QTest::newRow("ascii") << QStringList{QStringLiteral("1001"), QString(), QStringLiteral("B1")};
        QTest::newRow("hangul") << QStringList{QStringLiteral("서울 강남구"), QStringLiteral("가게 1호점")};
        // U+1F600 is two UTF-16 units but four UTF-8 bytes, so neither the offsets nor the sizes
        // can be taken from the string length.
        QTest::newRow("surrogate pair") << QStringList{QStringLiteral("a\U0001F600b"), QStringLiteral("x")};
        QTest::newRow("quotes and separators")
            << QStringList{QStringLiteral("\"q\""), QStringLiteral("a\\b"), QStringLiteral("│")};
    }
    void rowRoundTrip()
    {
        QFETCH(QStringList, values);
        const PackedRow row = PackedRow::fromTexts(values);
        QCOMPARE(row.count(), values.size());
        QCOMPARE(row.texts(), values);
        // Exactly the UTF-8 of the values, back to back, with no spare room.
        QCOMPARE(row.utf8().toByteArray(), values.join(QString()).toUtf8());
        QCOMPARE(row.buffer().capacity(), row.buffer().size());
        // An index outside the row gives an empty value. For the row "none" the count is 0, so -1
        // and 0 are both outside.
        QCOMPARE(row.value(-1).size(), 0);
        QCOMPARE(row.value(row.count()).size(), 0);
    }

    // Samples cover one to four bytes per character. "pairs" has five UTF-16 units and needs 4 + 4
    // + 1 = 9 bytes; each surrogate in it has its partner, as the exact size is only tested for
    // well-formed text.
    void utf8SizeIsExactForWellFormedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("2026-01-02 09:00:00");
        QTest::newRow("two-byte") << QStringLiteral("café ü");
        QTest::newRow("hangul") << QStringLiteral("메모 123 내용");
        QTest::newRow("pairs") << QStringLiteral("\U0001F600\U0001F601x");
    }
    void utf8SizeIsExactForWellFormedText()
    {
        QFETCH(QString, text);
        QCOMPARE(kv::utf8Size(text), text.toUtf8().size());
    }

    void shortCodesAreSharedTexts_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("shared");
        QTest::newRow("status") << QByteArray("3001") << true;
        QTest::newRow("flag") << QByteArray("Y") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("five characters") << QByteArray("30011") << false;
        // One character of three bytes, so shorter than "3001" and still not shared: length alone
        // does not decide it.
        QTest::newRow("hangul") << QStringLiteral("가").toUtf8() << false;
    }
    void shortCodesAreSharedTexts()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, shared);
        // Both strings stay alive together, so different data addresses mean two separate buffers
        // and equal ones mean a shared buffer.
        const QString a = kv::sharedShortText(utf8), b = kv::sharedShortText(utf8);
        QCOMPARE(a, QString::fromUtf8(utf8));
        // An empty text is compared by content only; its data address is left out in both
        // branches.
        if (shared && !a.isEmpty())
            QCOMPARE(a.constData(), b.constData());
        else if (!shared)
            QVERIFY(a.constData() != b.constData());
    }

    void shortAsciiKeys_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<bool>("keyed");
        QTest::newRow("code") << QByteArray("3001") << 4 << true;
        QTest::newRow("seven bytes") << QByteArray("S123456") << 7 << true;
        QTest::newRow("longer than asked") << QByteArray("30011") << 4 << false;
        // Eight bytes are within the limit of 9 asked for here, yet there is no key: seven is the
        // most that fits in the 64-bit word along with the length.
        QTest::newRow("longer than a word holds") << QByteArray("S1234567") << 9 << false;
        QTest::newRow("empty") << QByteArray() << 4 << false;
        QTest::newRow("not ASCII") << QStringLiteral("가").toUtf8() << 4 << false;
    }
    void shortAsciiKeys()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(int, maxBytes);
        QFETCH(bool, keyed);
        const quint64 key = kv::shortAsciiKey(utf8, maxBytes);
        // Zero stands for "no key". Callers must check for it before comparing keys, since an
        // empty text and a non-ASCII one both give 0 without being equal.
        QCOMPARE(key != 0, keyed);
        // With "S123456" the added zero byte makes eight bytes, which is past what a word holds,
        // so the second key is 0 and still differs.
        if (keyed) {
            // The length is part of the key: a text and the same text with a zero byte added differ.
            QVERIFY(key != kv::shortAsciiKey(QByteArray(utf8 + QByteArray(1, '\0')), 8));
            QCOMPARE(kv::shortAsciiKey(utf8, maxBytes), key);
        }
    }

    // A row made from offsets that run backwards or past its bytes, or that has too few or too many values,
    // must never make a read leave the buffer; values past the set are not read.
    void takeClampsBadRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<quint32>>("ends");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("exact") << QByteArray("abcdef") << QList<quint32>{1, 3, 6}
                               << QStringList{QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("def")};
        QTest::newRow("fewer values") << QByteArray("ab") << QList<quint32>{2}
                                      << QStringList{QStringLiteral("ab"), QString(), QString()};
        QTest::newRow("more values, extra bytes dropped")
            << QByteArray("abcdXYZ") << QList<quint32>{1, 2, 4, 7}
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("cd")};
        // The end 2 lies before the previous end 4 and is raised to it: the values are bytes 0 to
        // 4, 4 to 4 and 4 to 6, giving "abcd", an empty text and "ef".
        QTest::newRow("backwards") << QByteArray("abcdef") << QList<quint32>{4, 2, 6}
                                   << QStringList{QStringLiteral("abcd"), QString(), QStringLiteral("ef")};
        // Both 99 and 4000000000 come down to the size 3, so the second value is byte 2 to 3 and
        // the third is empty. The last number is also above the range of a signed 32-bit int,
        // which catches a signed conversion.
        QTest::newRow("past the end") << QByteArray("abc") << QList<quint32>{2, 99, 4000000000u}
                                      << QStringList{QStringLiteral("ab"), QStringLiteral("c"), QString()};
        QTest::newRow("empty row") << QByteArray() << QList<quint32>{} << QStringList{QString(), QString(), QString()};
        QTest::newRow("only the last past the end")
            << QByteArray("abc") << QList<quint32>{1, 2, 9}
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // The end 9 becomes 3, and the following 3 is then equal to it, so the last value is empty
        // although its own offset was valid.
        QTest::newRow("a middle one past the end") << QByteArray("abc") << QList<quint32>{1, 9, 3}
                                                   << QStringList{QStringLiteral("a"), QStringLiteral("bc"), QString()};
        QTest::newRow("equal ends") << QByteArray("ab") << QList<quint32>{0, 0, 2}
                                    << QStringList{QString(), QString(), QStringLiteral("ab")};
    }
    void takeClampsBadRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<quint32>, ends);
        QFETCH(QStringList, expected);
        const PackedRow row = rawRow(bytes, std::vector<quint32>(ends.begin(), ends.end()));
        QCOMPARE(row.count(), int(ends.size()));
        // The row keeps the clamped values and no byte past the last.
        QCOMPARE(row.texts().mid(0, 3), expected.mid(0, row.count()));
        // A row with values is its header followed directly by its text bytes; a row without
        // values has an empty buffer and no header.
        QCOMPARE(row.buffer().size(), row.count() ? kv::packed::headerSize(row.count()) + row.utf8().size() : 0);
        PackedTexts<3> p;
        p.take(row);
        QCOMPARE(textsOf(p), expected);
        QVERIFY(p.bytes().size() <= bytes.size());
        // Checks the addresses themselves, since a read outside the buffer could by chance still
        // give the expected text. Empty views are exempt because nothing is read through their
        // pointer.
        for (int i = 0; i < 3; ++i) {
            const QByteArrayView v = p.utf8(i);
            QVERIFY(v.isEmpty() || (v.data() >= p.bytes().constData() &&
                                    v.data() + v.size() <= p.bytes().constData() + p.bytes().size()));
        }
    }

    // A record shares the buffer of the row it was read from; writing one of its texts must leave the
    // row and every other record of that row as they were.
    void writesNeverReachASharedRow()
    {
        const PackedRow row =
            PackedRow::fromTexts({QStringLiteral("1001"), QStringLiteral("B1"), QStringLiteral("가게")});
        PackedTexts<3> a, b;
        a.take(row);
        b.take(row);
        QCOMPARE(a.buffer().constData(), row.buffer().constData()); // taken over without a copy
        // The new text is one byte longer than "B1", so the text behind it has to move as well;
        // the third value shows whether its offset followed.
        a.set(1, QStringLiteral("B22"));
        QCOMPARE(textsOf(a), (QStringList{QStringLiteral("1001"), QStringLiteral("B22"), QStringLiteral("가게")}));
        QCOMPARE(textsOf(b), (QStringList{QStringLiteral("1001"), QStringLiteral("B1"), QStringLiteral("가게")}));
        QCOMPARE(row.texts(), textsOf(b));
        PackedTexts<3> copy = b;
        copy.set(2, QString());
        QCOMPARE(b.at(2), QStringLiteral("가게"));
        QCOMPARE(copy.at(2), QString());
        PackedTexts<3> cleared = b;
        // Indexes may come in any order, and 7, outside a set of three, is skipped.
        cleared.clear({2, 0, 7});
        QCOMPARE(textsOf(cleared), (QStringList{QString(), QStringLiteral("B1"), QString()}));
        QCOMPARE(row.texts(), textsOf(b));
    }

    // A set that takes one row after another writes each over the buffer it holds when it alone holds it
    // and the row fits without much to spare; otherwise it takes the row as take() does. Either way it
    // reads exactly the new row's texts, and neither the row nor a copy of the set taken before changes.
    void takeOverWritesInPlaceOnlyWhenItMay_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("keepCopy"); // a copy of the set holds its buffer while the row is taken
        QTest::addColumn<bool>("inPlace");
        const QStringList a{QStringLiteral("1001"), QStringLiteral("B1"), QStringLiteral("가게 1호점")};
        const QStringList b{QStringLiteral("3001"), QStringLiteral("B2"), QStringLiteral("가게 2호점")};
        const QStringList shorter{QStringLiteral("3001"), QString(), QStringLiteral("가게")};
        const QStringList longer{QStringLiteral("3001"), QStringLiteral("B1234"), QStringLiteral("가게 1호점 옆")};
        QTest::newRow("same size") << a << b << 64 << false << true;
        QTest::newRow("shorter, within the spare room") << a << shorter << 64 << false << true;
        // The first row has 4 + 2 + 14 = 20 text bytes and the shorter one 4 + 0 + 6 = 10. Writing
        // in place would leave 10 bytes unused, more than the 4 allowed here but well within the
        // 64 of the row above.
        QTest::newRow("shorter, past the spare room") << a << shorter << 4 << false << false;
        // 4 + 5 + 18 = 27 text bytes do not fit into a buffer made for exactly 20, whatever
        // `spare` says.
        QTest::newRow("longer") << a << longer << 64 << false << false;
        QTest::newRow("buffer shared with a copy") << a << b << 64 << true << false;
        QTest::newRow("fewer values than the set") << a << QStringList{QStringLiteral("3001")} << 64 << false << false;
        QTest::newRow("more values than the set")
            << a << (QStringList(b) << QStringLiteral("x")) << 64 << false << false;
        // No text bytes at all, but three values still have a header, so there is a buffer to
        // write over.
        QTest::newRow("empty values") << QStringList{QString(), QString(), QString()}
                                      << QStringList{QString(), QString(), QString()} << 64 << false << true;
    }
    void takeOverWritesInPlaceOnlyWhenItMay()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, spare);
        QFETCH(bool, keepCopy);
        QFETCH(bool, inPlace);
        PackedTexts<3> p;
        p.takeOver(PackedRow::fromTexts(first), spare); // nothing held yet: taken as it is
        QCOMPARE(textsOf(p), first);
        // The set alone holds the buffer now: the row it took is gone.
        std::optional<PackedTexts<3>> copy;
        // The copy must exist before the second `takeOver` and outlive it: it is the second holder
        // that forbids writing in place.
        if (keepCopy)
            copy = p;
        const char *const held = p.buffer().constData();
        // Built while the set still holds its first buffer, so the two buffers have different
        // addresses and the comparison with `held` can tell them apart.
        const PackedRow row = PackedRow::fromTexts(second);
        const QStringList rowTexts = row.texts();
        p.takeOver(row, spare);
        QStringList expected = second.mid(0, 3);
        while (expected.size() < 3)
            expected << QString();
        QCOMPARE(textsOf(p), expected);
        QCOMPARE(p.buffer().constData() == held, inPlace);
        // Writing in place means copying the row's content, so the set must not end up on the
        // row's buffer.
        if (inPlace)
            QVERIFY(p.buffer().constData() != row.buffer().constData());
        if (copy)
            QCOMPARE(textsOf(*copy), first);
        // Writing the set afterwards never reaches the row.
        p.set(1, QStringLiteral("B999"));
        QCOMPARE(p.at(1), QStringLiteral("B999"));
        QCOMPARE(row.texts(), rowTexts);
        QCOMPARE(p.at(2), expected.at(2));
    }

    // A row kept as it came, the separators left between its values, reads and is written like one with
    // its values back to back.
    void rowsWithSeparatorsBetweenValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("values") << QStringLiteral("1001│B1│가게 1호점│x");
        QTest::newRow("empties at both ends") << QStringLiteral("│1001││x│");
        QTest::newRow("only separators") << QStringLiteral("│││");
        QTest::newRow("one value") << QStringLiteral("서울");
    }
    void rowsWithSeparatorsBetweenValues()
    {
        QFETCH(QString, text);
        const QByteArray utf8 = text.toUtf8(), sep = QStringLiteral("│").toUtf8();
        std::vector<quint32> ends;
        // Records where each separator begins, which is where the value before it ends, and
        // resumes the search behind it. "1001│B1│가게 1호점│x" has three-byte separators and gives the
        // ends 4, 9, 26 and, from the push after the loop, 30. A value thus starts three bytes
        // after the previous end.
        for (qsizetype at = utf8.indexOf(sep); at >= 0; at = utf8.indexOf(sep, at + sep.size()))
            ends.push_back(quint32(at));
        ends.push_back(quint32(utf8.size()));
        // `sized` receives the number of values, the number of bytes with the separators included,
        // and the gap between values. The offsets and bytes are filled in by the two copies below,
        // which must come before any read.
        PackedRow row = PackedRow::sized(qsizetype(ends.size()), utf8.size(), quint32(sep.size()));
        std::memcpy(row.ends(), ends.data(), ends.size() * sizeof(quint32));
        std::memcpy(row.bytes(), utf8.constData(), size_t(utf8.size()));
        // `split` keeps empty parts, so n separators give n + 1 texts, the same count as in
        // `ends`.
        QStringList model = text.split(QStringLiteral("│"));
        QCOMPARE(row.texts(), model);
        QCOMPARE(row, PackedRow(row)); // copies compare equal

        constexpr int N = 4;
        // Brings the model to the set's fixed size: "서울" gains three empty texts, while the five
        // values of "│1001││x│" lose the last.
        while (model.size() < N)
            model << QString();
        model = model.mid(0, N);
        PackedTexts<N> p;
        p.take(row);
        QCOMPARE(textsOf(p), model);
        // The fixed seed repeats the same sequence in each run, so a failing step can be
        // reproduced.
        QRandomGenerator rng(20261213);
        const QStringList pool{QString(), QStringLiteral("3001"), QStringLiteral("역삼동 1-2"), QStringLiteral("x")};
        // The set starts on a row with gaps, so the first writes have to cope with separators.
        // Comparing after each step shows the write that broke a neighbouring text, not just the
        // final result.
        for (int step = 0; step < 200; ++step) {
            const int i = int(rng.bounded(N));
            if (rng.bounded(4) == 0) {
                model[i].clear();
                p.clear({i});
            } else {
                model[i] = pool.at(int(rng.bounded(qsizetype(pool.size()))));
                p.set(i, model[i]);
            }
            QCOMPARE(textsOf(p), model);
        }
        QCOMPARE(row.texts(), text.split(QStringLiteral("│"))); // the row is untouched
    }

    // Random writes, whole-set assignments and comparisons against a plain list of texts.
    void randomWritesMatchAPlainList()
    {
        constexpr int N = 7;
        QRandomGenerator rng(20261212);
        // The UTF-8 sizes are 0, 1, 4, 30, 5 and 31 bytes, so replacing one text by another makes
        // the bytes behind it move both ways, by small and large steps.
        const QStringList pool{QString(),
                               QStringLiteral("1"),
                               QStringLiteral("3001"),
                               QStringLiteral("서울 강남구 역삼동 1-2"),
                               QStringLiteral("a\U0001F600"),
                               QStringLiteral("W123456789012345678901234567890")};
        PackedTexts<N> p;
        QStringList model(N);
        for (int step = 0; step < 2000; ++step) {
            // Values 0, 1 and 2 select the whole-set and clearing operations; the other seven in
            // ten write a single text, the case in which the neighbours must be kept.
            const int op = int(rng.bounded(10));
            if (op == 0) {
                QString all[N];
                for (int k = 0; k < N; ++k)
                    model[k] = all[k] = pool.at(int(rng.bounded(qsizetype(pool.size()))));
                p.assign(all);
            } else if (op == 1) {
                QByteArrayView all[N];
                // Owns the bytes that the views in `all` point to. It must live until `assignUtf8`
                // has returned, as a view of a temporary `toUtf8()` result would dangle.
                QByteArray keep[N];
                for (int k = 0; k < N; ++k) {
                    model[k] = pool.at(int(rng.bounded(qsizetype(pool.size()))));
                    keep[k] = model[k].toUtf8();
                    all[k] = keep[k];
                }
                p.assignUtf8(all);
            } else if (op == 2) {
                // Several texts emptied at once, in any order, repeats and indexes out of range ignored.
                const int a = int(rng.bounded(N)), b = int(rng.bounded(N));
                model[a].clear();
                model[b].clear();
                p.clear({b, a, a, N, -1});
            } else {
                const int i = int(rng.bounded(N));
                model[i] = pool.at(int(rng.bounded(qsizetype(pool.size()))));
                p.set(i, model[i]);
            }
            QCOMPARE(textsOf(p), model);
            // Stricter than comparing texts: after each kind of write the bytes must be back to
            // back, with nothing left over from a longer text that was replaced.
            QCOMPARE(p.bytes().toByteArray(), model.join(QString()).toUtf8());
            const int i = int(rng.bounded(N));
            QCOMPARE(p.isEmpty(i), model.at(i).isEmpty());
            QCOMPARE(p.is(i, QLatin1StringView("3001")), model.at(i) == QLatin1String("3001"));
        }
    }
};

// Supplies `main` and runs the slots. The class with `Q_OBJECT` is declared in a source file, so
// the moc output has to be included below, after the class definition.
QTEST_MAIN(TestPackedTexts)
#include "tst_packedtexts.moc"
