// The grids' filter model: each operator and join as a table of cases over a small fixture, a run in
// which nothing changed, rows that change under a standing filter and criteria on columns the grid lacks.

#include "foundation/records/pointerhold.h"
#include "orders/grids/criteriafilter.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

using namespace kv::orders;
using Join = FilterList::Join;

// Lets a filter list travel in a QVariant, which the test table's column and QFETCH need. The
// macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(kv::orders::FilterList)

namespace {

// Rows: key, status, destination, its initials, distance in km, share time.
struct Row
{
    // The order of these fields is the column order of the fixture, so status is column 1 and
    // distance column 4.
    const char *key, *status, *addr, *initials, *dist, *time;
};
// The distances 0.5, 3 and 10 order differently as text, where 10 comes before 3, so a text
// comparison shows up in the results. D has only a key and a status, to cover empty cells.
const Row kRows[] = {
    {"A", "1001", "서울 강남구 역삼동", "ㅅㅇ ㄱㄴㄱ ㅇㅅㄷ", "0.5", "2026-01-02 09:00:00"},
    {"B", "2001", "서울 서초구 Banpo", "ㅅㅇ ㅅㅊㄱ Banpo", "3", "2026-01-02 10:00:00"},
    {"C", "2002", "부산 해운대구", "ㅂㅅ ㅎㅇㄷㄱ", "10", "2026-01-02 11:00:00"},
    {"D", "4001", "", "", "", ""},
};

// The parent owns the model, and the model owns the items appended to it. Column names are set
// only under Qt::UserRole of the horizontal header, so a lookup by name has to read that role.
QStandardItemModel *fixture(QObject *parent)
{
    auto *m = new QStandardItemModel(0, 6, parent);
    const char *names[] = {"G_KEY", "G_STATUS", "G_ADDR", "G_SearchAddr", "G_DIST", "G_TIME"};
    for (int c = 0; c < 6; ++c)
        m->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(names[c]), Qt::UserRole);
    for (const Row &r : kRows) {
        QList<QStandardItem *> items;
        for (const char *v : {r.key, r.status, r.addr, r.initials, r.dist, r.time})
            items << new QStandardItem(QString::fromUtf8(v));
        m->appendRow(items);
    }
    return m;
}

// Joins the keys in column 0 from the top down, so a single comparison checks both which rows are
// shown and their order.
QString shown(const QAbstractItemModel &proxy)
{
    QString out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out += proxy.index(r, 0).data().toString();
    return out;
}

// With a single criterion the join makes no difference, as "any of one" and "all of one" are the
// same.
FilterList one(const QString &col, FilterOp op, const QString &v, Join j = Join::Or)
{
    return FilterList(j).add(col, op, v);
}

} // namespace

// Each test builds its own proxy and source model, so no filter or row carries over from one case
// to the next. The models are children of the test object and live until it is destroyed.
class TestCriteriaFilter : public QObject
{
    Q_OBJECT

private slots:
    void operators_data()
    {
        QTest::addColumn<FilterList>("list");
        QTest::addColumn<QString>("expected");
        const QString st = QStringLiteral("G_STATUS"), addr = QStringLiteral("G_ADDR");
        QTest::newRow("empty list keeps all") << FilterList() << QStringLiteral("ABCD");
        QTest::newRow("equal") << one(st, FilterOp::Equal, QStringLiteral("2001")) << QStringLiteral("B");
        QTest::newRow("not equal") << one(st, FilterOp::NotEqual, QStringLiteral("2001")) << QStringLiteral("ACD");
        QTest::newRow("contains, Hangul")
            << one(addr, FilterOp::Contains, QStringLiteral("서울")) << QStringLiteral("AB");
        QTest::newRow("contains ignores case")
            << one(addr, FilterOp::Contains, QStringLiteral("BANPO")) << QStringLiteral("B");
        // As a wildcard the pattern would match A and B, whose addresses begin with that syllable;
        // no address holds a percent sign, so nothing is left.
        QTest::newRow("contains takes % literally")
            << one(addr, FilterOp::Contains, QStringLiteral("서%")) << QString();
        // As text, 10 is less than 9 and C would wrongly pass. D's empty distance is expected to
        // fail a numeric limit, here and in the next case, unlike an empty time against a text
        // limit.
        QTest::newRow("less, numeric not text")
            << one(QStringLiteral("G_DIST"), FilterOp::Less, QStringLiteral("9")) << QStringLiteral("AB");
        QTest::newRow("less-or-equal keeps the limit")
            << one(QStringLiteral("G_DIST"), FilterOp::LessEqual, QStringLiteral("10")) << QStringLiteral("ABC");
        // An empty cell is not a number: it compares as text and sorts first.
        QTest::newRow("less on times as text")
            << one(QStringLiteral("G_TIME"), FilterOp::Less, QStringLiteral("2026-01-02 10:00:00"))
            << QStringLiteral("AD");
        QTest::newRow("in") << FilterList().addIn(st, {QStringLiteral("2001"), QStringLiteral("2002")})
                            << QStringLiteral("BC");
        // The two initials occur only in C's initials column; its address is written in full
        // syllables. The row is kept because one matching criterion is enough.
        QTest::newRow("or over two columns (text or its initials)")
            << FilterList()
                   .add(addr, FilterOp::Contains, QStringLiteral("ㅎㅇ"))
                   .add(QStringLiteral("G_SearchAddr"), FilterOp::Contains, QStringLiteral("ㅎㅇ"))
            << QStringLiteral("C");
        QTest::newRow("or of equals on one column") << FilterList()
                                                           .add(st, FilterOp::Equal, QStringLiteral("1001"))
                                                           .add(st, FilterOp::Equal, QStringLiteral("4001"))
                                                    << QStringLiteral("AD");
        // Joined by Or these two would keep every row, since a status of 1001 still differs from
        // 4001 and the reverse. Only And takes out both A and D.
        QTest::newRow("and of not-equals excludes each") << FilterList(Join::And)
                                                                .add(st, FilterOp::NotEqual, QStringLiteral("1001"))
                                                                .add(st, FilterOp::NotEqual, QStringLiteral("4001"))
                                                         << QStringLiteral("BC");
        // The status set leaves B and C, the time limit leaves A, B and D, and B alone is in both.
        QTest::newRow("and over two columns")
            << FilterList(Join::And)
                   .addIn(st, {QStringLiteral("2001"), QStringLiteral("2002")})
                   .add(QStringLiteral("G_TIME"), FilterOp::Less, QStringLiteral("2026-01-02 10:30:00"))
            << QStringLiteral("B");
        QTest::newRow("unknown column imposes nothing")
            << one(QStringLiteral("G_NONE"), FilterOp::Equal, QStringLiteral("x")) << QStringLiteral("ABCD");
    }
    // The model tester watches the proxy's signals and indexes through the whole run, so a row
    // change announced wrongly fails the case even if the final keys are right. It is declared
    // after the proxy and therefore destroyed before it.
    void operators()
    {
        QFETCH(FilterList, list);
        QFETCH(QString, expected);
        QStandardItemModel *m = fixture(this);
        GridFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(m);
        proxy.setList(QStringLiteral("k"), list);
        proxy.apply();
        QCOMPARE(shown(proxy), expected);
    }

    // Lists are joined by AND; replacing one list leaves the others standing.
    void listsAreAnded()
    {
        GridFilterProxy proxy;
        proxy.setSourceModel(fixture(this));
        proxy.setList(QStringLiteral("addr"),
                      one(QStringLiteral("G_ADDR"), FilterOp::Contains, QStringLiteral("서울")));
        proxy.setList(QStringLiteral("st"), one(QStringLiteral("G_STATUS"), FilterOp::Equal, QStringLiteral("2001")));
        proxy.apply();
        QCOMPARE(shown(proxy), QStringLiteral("B"));
        // An empty list under the same name lifts that condition: the address list alone then
        // keeps A and B.
        proxy.setList(QStringLiteral("st"), FilterList());
        proxy.apply();
        QCOMPARE(shown(proxy), QStringLiteral("AB"));
    }

    // A run in which no list changed re-evaluates nothing and emits nothing.
    void unchangedRunTouchesNothing()
    {
        GridFilterProxy proxy;
        proxy.setSourceModel(fixture(this));
        // setList reports whether the stored list changed and apply whether it filtered anew, so
        // both are true for this first run and false for the repeat below.
        const FilterList l = one(QStringLiteral("G_STATUS"), FilterOp::NotEqual, QStringLiteral("4001"));
        QVERIFY(proxy.setList(QStringLiteral("st"), l));
        QVERIFY(proxy.apply());
        QCOMPARE(proxy.rebuildCount(), 1);

        // The spies are attached after the first run, so they count only what the repeated run
        // emits.
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QVERIFY(!proxy.setList(QStringLiteral("st"), l));           // the same list again
        QVERIFY(!proxy.setList(QStringLiteral("x"), FilterList())); // an empty list where none was
        QVERIFY(!proxy.isPending());
        QVERIFY(!proxy.apply());
        QCOMPARE(proxy.rebuildCount(), 1);
        QCOMPARE(layout.count() + removed.count() + inserted.count(), 0);
        QCOMPARE(shown(proxy), QStringLiteral("ABC"));
    }

    // Rows written under a standing filter are filtered as they change, without a run.
    void changedRowsFollowTheFilter()
    {
        QStandardItemModel *m = fixture(this);
        GridFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(m);
        proxy.setList(QStringLiteral("st"),
                      one(QStringLiteral("G_STATUS"), FilterOp::NotEqual, QStringLiteral("4001")));
        proxy.apply();
        // Writing the cell is enough to hide A; there is no apply() from here to the end of the
        // test.
        m->item(0, 1)->setText(QStringLiteral("4001"));
        QCOMPARE(shown(proxy), QStringLiteral("BC"));
        m->appendRow({new QStandardItem(QStringLiteral("E")), new QStandardItem(QStringLiteral("1001"))});
        QCOMPARE(shown(proxy), QStringLiteral("BCE"));
        // This is a source row, not a proxy row: A is hidden but still stands at source row 0, so
        // row 1 is B.
        m->removeRow(1);
        QCOMPARE(shown(proxy), QStringLiteral("CE"));
    }

    // The criteria are kept by column name: a model attached after them is filtered by them, and a model
    // whose columns move keeps the right columns.
    void columnsFollowTheModel()
    {
        GridFilterProxy proxy;
        proxy.setList(QStringLiteral("st"), one(QStringLiteral("G_STATUS"), FilterOp::Equal, QStringLiteral("2002")));
        proxy.apply();
        QStandardItemModel *m = fixture(this);
        // The list was set and applied while there was no model; attaching one has to filter it
        // without another apply().
        proxy.setSourceModel(m);
        QCOMPARE(shown(proxy), QStringLiteral("C"));
        // The new column moves the key from 0 to 1 and the status from 1 to 2. It gets its name
        // before invalidate(), so the proxy looks at finished headers.
        m->insertColumn(0);
        m->setHeaderData(0, Qt::Horizontal, QStringLiteral("G_NEW"), Qt::UserRole);
        proxy.invalidate();
        QCOMPARE(proxy.columnOf(QStringLiteral("G_STATUS")), 2);
        QCOMPARE(proxy.rowCount(), 1);
        // The key is read from column 1 here because column 0, which shown() reads, is now the new
        // blank one.
        QCOMPARE(proxy.index(0, 1).data().toString(), QStringLiteral("C"));
    }

    // Under a hold of the rows under the pointer the rows the proxy shows stay in place: a cell's change
    // neither re-sorts nor refilters its row, a filter run waits, a row the model appends comes at the
    // bottom; all of it is sorted and filtered once the hold is released. A row the model removes goes.
    void holdKeepsTheShownRowsInPlace_data()
    {
        // The change is a small command: "run" sets a further list, "add" takes a key and a
        // distance, "remove" takes a key, and otherwise a key is followed by its new status or
        // distance.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("held");     // the keys shown, top down, while the hold holds
        QTest::addColumn<QString>("released"); // after the pointer left
        // The proxy sorts by distance (A 0.5, B 3, C 10) and hides status 4001.
        QTest::newRow("a cell change that re-sorts") << "A 20"
                                                     << "ABC"
                                                     << "BCA";
        QTest::newRow("a cell change that filters its row out") << "A 4001"
                                                                << "ABC"
                                                                << "BC";
        // The new list asks for a distance equal to 10, which only C has; it takes effect at the
        // release.
        QTest::newRow("a filter run") << "run"
                                      << "ABC"
                                      << "C";
        // 0.1 is below A's 0.5, so E belongs at the top but stays at the bottom until the release.
        QTest::newRow("a row appended that sorts first") << "add E 0.1"
                                                         << "ABCE"
                                                         << "EABC";
        QTest::newRow("a cell change that moves nothing") << "B 4"
                                                          << "ABC"
                                                          << "ABC";
        QTest::newRow("a row the model removes still goes") << "remove A"
                                                            << "BC"
                                                            << "BC";
    }
    void holdKeepsTheShownRowsInPlace()
    {
        QFETCH(QString, change);
        QFETCH(QString, held);
        QFETCH(QString, released);
        QStandardItemModel *m = fixture(this);
        GridFilterProxy proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(m);
        // Sorting uses a role of its own that holds the distance as a double, because the cell
        // text would put 10 before 3. D's empty text becomes 0, but its status keeps it hidden.
        proxy.setSortRole(Qt::UserRole + 7);
        for (int r = 0; r < m->rowCount(); ++r)
            m->item(r, 4)->setData(m->item(r, 4)->text().toDouble(), Qt::UserRole + 7);
        proxy.setList(QStringLiteral("st"),
                      one(QStringLiteral("G_STATUS"), FilterOp::NotEqual, QStringLiteral("4001")));
        proxy.apply();
        proxy.sort(4);
        QCOMPARE(shown(proxy), QStringLiteral("ABC"));
        // The hold reads this clock, which stays at 0 for the whole test, so no time passes for it
        // and only the pointer calls below change its state.
        qint64 now = 0;
        kv::PointerHold hold({1500, 5000, 0}, [&now] { return now; });
        proxy.setHold(&hold);
        hold.pointerEntered();
        const QStringList words = change.split(QLatin1Char(' '));
        // Finds a source row by its key in column 0. The key must be present, since a missing one
        // gives a null item that is dereferenced.
        const auto rowOf = [m](const QString &key) { return m->findItems(key).value(0)->row(); };
        if (words.first() == QLatin1String("run")) {
            proxy.setList(QStringLiteral("d"), one(QStringLiteral("G_DIST"), FilterOp::Equal, QStringLiteral("10")));
            // While the hold is on, apply() returns false although the list did change; the run is
            // put off, not dropped.
            QVERIFY(!proxy.apply());
        } else if (words.first() == QLatin1String("add")) {
            auto *dist = new QStandardItem(words.at(2));
            // The sort value is set before the row is appended, so the row already arrives with
            // it. Status 1001 lets it pass the standing filter.
            dist->setData(words.at(2).toDouble(), Qt::UserRole + 7);
            m->appendRow({new QStandardItem(words.at(1)), new QStandardItem(QStringLiteral("1001")), new QStandardItem,
                          new QStandardItem, dist});
        } else if (words.first() == QLatin1String("remove")) {
            m->removeRow(rowOf(words.at(1)));
        } else if (words.at(1).size() == 4) {
            // A value of four characters is taken for a status, as in "A 4001", and a shorter one
            // such as "A 20" for a distance. A distance written with four characters would land in
            // the wrong column.
            m->item(rowOf(words.first()), 1)->setText(words.at(1));
        } else {
            // The sort value and the text are two separate writes, so the proxy gets two change
            // signals for one new distance and must hold the row through both.
            m->item(rowOf(words.first()), 4)->setData(words.at(1).toDouble(), Qt::UserRole + 7);
            m->item(rowOf(words.first()), 4)->setText(words.at(1));
        }
        QCOMPARE(shown(proxy), held);
        hold.pointerLeft();
        // No apply() comes before this check: the pointer leaving must by itself bring the rows up
        // to date.
        QCOMPARE(shown(proxy), released);
        // Out of the hold the proxy follows its rows by itself again.
        m->item(rowOf(released.left(1)), 1)->setText(QStringLiteral("4001"));
        // The first shown row was just given the hidden status, so the rest must remain in order:
        // from BCA, B goes and CA is left; from C alone, nothing is.
        QCOMPARE(shown(proxy), released.mid(1));
    }
};

// Supplies main(). The moc output is included after it because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(TestCriteriaFilter)
#include "tst_criteriafilter.moc"
