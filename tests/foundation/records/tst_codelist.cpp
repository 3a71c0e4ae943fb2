// The hashed code list answers exactly as a QStringList would: first match with duplicates, after
// removals, inserts, replacements and clears.

#include "foundation/records/codelist.h"

#include <QRandomGenerator>
#include <QTest>

class TstCodeList : public QObject
{
    Q_OBJECT

    static void compareAll(const kv::CodeList &list, const QStringList &ref, const QStringList &probes)
    {
        QCOMPARE(list.count(), ref.count());
        QCOMPARE(list.toStringList(), ref);
        for (const QString &p : probes) {
            QCOMPARE(list.indexOf(p), ref.indexOf(p));
            QCOMPARE(list.contains(p), ref.contains(p));
        }
        for (qsizetype i = 0; i < ref.size(); ++i)
            QCOMPARE(list.isFirstPlace(i), ref.indexOf(ref.at(i)) == i);
    }

private slots:
    void firstMatchWithDuplicates()
    {
        kv::CodeList l;
        l << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("A") << QStringLiteral("C");
        QCOMPARE(l.indexOf(QStringLiteral("A")), 0);
        QCOMPARE(l.indexOf(QStringLiteral("A"), 1), 2);
        QCOMPARE(l.indexOf(QStringLiteral("A"), 3), -1);
        QCOMPARE(l.indexOf(QStringLiteral("C"), -1), 3);
        // Removing the first "A" makes the second one the first match, at its moved position.
        l.removeAt(0);
        QCOMPARE(l.indexOf(QStringLiteral("A")), 1);
        QCOMPARE(l.indexOf(QStringLiteral("B")), 0);
        l.removeAt(1);
        QVERIFY(!l.contains(QStringLiteral("A")));
        QCOMPARE(l.indexOf(QStringLiteral("C")), 1);
        l.clear();
        QVERIFY(l.isEmpty());
        QCOMPARE(l.indexOf(QStringLiteral("B")), -1);
        l.append(QStringLiteral("B"));
        QCOMPARE(l.indexOf(QStringLiteral("B")), 0);
    }

    void insertAndReplaceShiftPositions()
    {
        kv::CodeList l{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S1")};
        l.insert(0, QStringLiteral("S2"));
        QCOMPARE(l.indexOf(QStringLiteral("S2")), 0);
        QCOMPARE(l.indexOf(QStringLiteral("S1")), 1);
        l.replace(1, QStringLiteral("S9"));
        QCOMPARE(l.indexOf(QStringLiteral("S1")), 3);
        QCOMPARE(l.indexOf(QStringLiteral("S9")), 1);
        QCOMPARE(l.join(QLatin1Char(',')), QStringLiteral("S2,S9,S2,S1"));
        QStringList walked;
        for (const QString &c : l)
            walked << c;
        QCOMPARE(walked, l.toStringList());
        // A copy keeps its own index.
        kv::CodeList copy = l;
        l.removeAt(0);
        QCOMPARE(copy.indexOf(QStringLiteral("S9")), 1);
        QCOMPARE(l.indexOf(QStringLiteral("S9")), 0);
    }

    // Copies share their index until one of them changes: taking the last code off one copy, or adding to it,
    // leaves the other's lookups as they were.
    void copiesKeepTheirOwnIndex()
    {
        QStringList ref;
        for (int i = 0; i < 3 * int(kv::CodeList::kWalked); ++i)
            ref << QStringLiteral("S%1").arg(i);
        const kv::CodeList original(ref);
        kv::CodeList shrunk = original;
        QStringList shrunkRef = ref;
        for (int k = 0; k < 5; ++k) {
            shrunk.removeAt(shrunk.count() - 1);
            shrunkRef.removeLast();
        }
        kv::CodeList grown = original;
        QStringList grownRef = ref;
        grown.append(QStringLiteral("S0"));
        grown.append(QStringLiteral("new"));
        grownRef << QStringLiteral("S0") << QStringLiteral("new");
        QStringList probes = grownRef;
        probes << QStringLiteral("absent");
        compareAll(original, ref, probes);
        compareAll(shrunk, shrunkRef, probes);
        compareAll(grown, grownRef, probes);
    }

    // A short list is walked and a longer one hashed: lookups agree at every length across the change, however
    // the list got there, and after shrinking back below it.
    void agreesAcrossTheHashedLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("how");
        const int walked = int(kv::CodeList::kWalked);
        for (const int length : {0, 1, walked - 1, walked, walked + 1, walked + 2, 3 * walked, 700})
            for (const char *how : {"append", "reserved", "indexOrAppend", "insertFront", "fromList"})
                QTest::addRow("%s %d", how, length) << length << QString::fromLatin1(how);
        QTest::addRow("reserved beyond, then few") << 2 << QStringLiteral("reservedBeyond");
    }
    void agreesAcrossTheHashedLength()
    {
        QFETCH(int, length);
        QFETCH(QString, how);
        QStringList ref;
        for (int i = 0; i < length; ++i)
            ref << QStringLiteral("K%1").arg(i % 7 == 6 ? 0 : i); // every seventh a duplicate of the first
        QStringList probes = ref;
        probes << QStringLiteral("absent") << QString();
        kv::CodeList list;
        if (how == QLatin1String("fromList")) {
            list = kv::CodeList(ref);
        } else if (how == QLatin1String("insertFront")) {
            for (qsizetype i = ref.size() - 1; i >= 0; --i)
                list.insert(0, ref.at(i));
        } else {
            if (how == QLatin1String("reserved"))
                list.reserve(length);
            if (how == QLatin1String("reservedBeyond"))
                list.reserve(10 * kv::CodeList::kWalked);
            for (const QString &c : std::as_const(ref)) {
                if (how != QLatin1String("indexOrAppend")) {
                    list.append(c);
                    continue;
                }
                bool added = false;
                const qsizetype at = list.indexOrAppend(c, added);
                QCOMPARE(at, added ? list.count() - 1 : list.indexOf(c));
            }
            if (how == QLatin1String("indexOrAppend"))
                ref.removeDuplicates();
        }
        compareAll(list, ref, probes);
        for (const QString &p : std::as_const(probes))
            QCOMPARE(list.indexOf(p, 2), ref.indexOf(p, 2));
        // Shrunk to a walked length, edited and grown again.
        while (list.count() > 2) {
            list.removeAt(0);
            ref.removeAt(0);
        }
        compareAll(list, ref, probes);
        if (!ref.isEmpty()) {
            list.replace(0, QStringLiteral("K0"));
            ref.replace(0, QStringLiteral("K0"));
        }
        for (int i = 0; i < 20; ++i) {
            list.append(QStringLiteral("K%1").arg(i));
            ref.append(QStringLiteral("K%1").arg(i));
        }
        compareAll(list, ref, probes);
    }

    // Random edits against the plain list: every lookup must agree after every step. Besides short codes, codes
    // too long for the index's own slots and codes of Hangul are listed (the index keeps those apart), and the
    // empty code.
    void agreesWithStringList()
    {
        QRandomGenerator rng(20240901);
        kv::CodeList list;
        QStringList ref;
        QStringList probes;
        for (int i = 0; i < 12; ++i)
            probes << QStringLiteral("C%1").arg(i);
        probes << QStringLiteral("C1234567890123456789012") << QStringLiteral("C12345678901234567890123")
               << QStringLiteral("가맹점") << QStringLiteral("가맹점2") << QString();
        for (int step = 0; step < 3000; ++step) {
            const QString code = probes.at(rng.bounded(probes.size()));
            const int op = rng.bounded(10);
            if (op < 5 || ref.isEmpty()) {
                list.append(code);
                ref.append(code);
            } else if (op < 7) {
                const int i = rng.bounded(int(ref.size()));
                list.removeAt(i);
                ref.removeAt(i);
            } else if (op < 8) {
                const int i = rng.bounded(int(ref.size()) + 1);
                list.insert(i, code);
                ref.insert(i, code);
            } else if (op < 9) {
                const int i = rng.bounded(int(ref.size()));
                list.replace(i, code);
                ref.replace(i, code);
            } else if (rng.bounded(20) == 0) {
                list.clear();
                ref.clear();
            }
            compareAll(list, ref, probes);
        }
    }

    // Finding or appending in one step answers as indexOf then append would, duplicates and removals
    // included.
    void indexOrAppendAgreesWithStringList()
    {
        QRandomGenerator rng(20261213);
        kv::CodeList list;
        QStringList ref;
        QStringList probes;
        for (int i = 0; i < 12; ++i)
            probes << QStringLiteral("G%1").arg(i);
        for (int step = 0; step < 2000; ++step) {
            const QString code = probes.at(rng.bounded(probes.size()));
            const int op = rng.bounded(10);
            if (op < 6 || ref.isEmpty()) {
                const qsizetype want = ref.indexOf(code);
                bool added = true;
                QCOMPARE(list.indexOrAppend(code, added), want >= 0 ? want : ref.size());
                QCOMPARE(added, want < 0);
                if (want < 0)
                    ref.append(code);
            } else if (op < 8) {
                list.append(code); // a duplicate now and then
                ref.append(code);
            } else {
                const int i = rng.bounded(int(ref.size()));
                list.removeAt(i);
                ref.removeAt(i);
            }
            compareAll(list, ref, probes);
        }
    }
};

QTEST_APPLESS_MAIN(TstCodeList)
#include "tst_codelist.moc"
