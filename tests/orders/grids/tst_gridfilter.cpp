// The grids' filter model: each operator and join as a table of cases over a small fixture, a run in
// which nothing changed, rows that change under a standing filter and criteria on columns the grid lacks.

#include "orders/grids/gridfilter.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

using namespace kv::orders;
using Join = FilterList::Join;

// operators_data passes whole filter lists as a table column, which requires the type to be known
// to QVariant.
Q_DECLARE_METATYPE(kv::orders::FilterList)

namespace {

// Rows: key, status, destination, its initials, distance in km, share time.
struct Row
{
    // The order of these members must match the initialisers in kRows, the column names in fixture
    // and the loop there that reads them out.
    const char *key, *status, *addr, *initials, *dist, *time;
};
// The values are picked to tell the rules apart: the distances 3 and 10 sort differently as text
// and as numbers, B mixes Hangul with Latin letters, and D has only a key and a status, for the
// empty-cell cases.
const Row kRows[] = {
    {"A", "1001", "서울 강남구 역삼동", "ㅅㅇ ㄱㄴㄱ ㅇㅅㄷ", "0.5", "2026-01-02 09:00:00"},
    {"B", "2001", "서울 서초구 Banpo", "ㅅㅇ ㅅㅊㄱ Banpo", "3", "2026-01-02 10:00:00"},
    {"C", "2002", "부산 해운대구", "ㅂㅅ ㅎㅇㄷㄱ", "10", "2026-01-02 11:00:00"},
    {"D", "4001", "", "", "", ""},
};

// Builds the source model with kRows in six columns. The parent owns it, so it outlives the
// proxies, which sit on the tests' stacks.
QStandardItemModel *fixture(QObject *parent)
{
    auto *m = new QStandardItemModel(0, 6, parent);
    const char *names[] = {"G_KEY", "G_STATUS", "G_ADDR", "G_SearchAddr", "G_DIST", "G_TIME"};
    // The names go under Qt::UserRole of the horizontal header. That is where the criteria's
    // column names are matched, so a column without this entry cannot be filtered.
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

// Joins the keys of the visible rows in proxy order, so "AB" means that just A and B passed and an
// empty text that none did. It reads column 0 and so works only while the key is the first column.
QString shown(const QAbstractItemModel &proxy)
{
    QString out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out += proxy.index(r, 0).data().toString();
    return out;
}

// Builds a list with a single criterion. The join starts to matter only when a further criterion
// is added.
FilterList one(const QString &col, FilterOp op, const QString &v, Join j = Join::Or)
{
    return FilterList(j).add(col, op, v);
}

} // namespace

// The tests share one path: setList stores a named list of criteria, apply runs the filter, and
// shown reads the result back as a string of keys.
class TestGridFilter : public QObject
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
        // Taken as a wildcard, the pattern would match A and B, whose addresses start with that
        // syllable. Taken literally it matches nothing.
        QTest::newRow("contains takes % literally")
            << one(addr, FilterOp::Contains, QStringLiteral("서%")) << QString();
        // As text "10" sorts before "9" and C would pass. As numbers only 0.5 and 3 are below 9.
        // D, whose distance is empty, is not expected here.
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
        // The address holds whole syllables and cannot match bare initials, so C is found through
        // G_SearchAddr alone. The default join, Or, makes one hit enough.
        QTest::newRow("or over two columns (text or its initials)")
            << FilterList()
                   .add(addr, FilterOp::Contains, QStringLiteral("ㅎㅇ"))
                   .add(QStringLiteral("G_SearchAddr"), FilterOp::Contains, QStringLiteral("ㅎㅇ"))
            << QStringLiteral("C");
        QTest::newRow("or of equals on one column") << FilterList()
                                                           .add(st, FilterOp::Equal, QStringLiteral("1001"))
                                                           .add(st, FilterOp::Equal, QStringLiteral("4001"))
                                                    << QStringLiteral("AD");
        // The join is what matters: under Or, A would pass the second criterion and D the first,
        // and no row would be excluded.
        QTest::newRow("and of not-equals excludes each") << FilterList(Join::And)
                                                                .add(st, FilterOp::NotEqual, QStringLiteral("1001"))
                                                                .add(st, FilterOp::NotEqual, QStringLiteral("4001"))
                                                         << QStringLiteral("BC");
        // The status criterion leaves B and C; the time limit of 10:30 then drops C, which is at
        // 11:00.
        QTest::newRow("and over two columns")
            << FilterList(Join::And)
                   .addIn(st, {QStringLiteral("2001"), QStringLiteral("2002")})
                   .add(QStringLiteral("G_TIME"), FilterOp::Less, QStringLiteral("2026-01-02 10:30:00"))
            << QStringLiteral("B");
        QTest::newRow("unknown column imposes nothing")
            << one(QStringLiteral("G_NONE"), FilterOp::Equal, QStringLiteral("x")) << QStringLiteral("ABCD");
    }
    void operators()
    {
        QFETCH(FilterList, list);
        QFETCH(QString, expected);
        QStandardItemModel *m = fixture(this);
        GridFilterProxy proxy;
        // Watches the proxy from before the source is attached, so broken model signals or indexes
        // during the attach and the run fail the test too.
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
        // Setting an empty list under an existing name lifts that restriction. Only the address
        // list is left, which A and B pass.
        proxy.setList(QStringLiteral("st"), FilterList());
        proxy.apply();
        QCOMPARE(shown(proxy), QStringLiteral("AB"));
    }

    // A run in which no list changed re-evaluates nothing and emits nothing.
    void unchangedRunTouchesNothing()
    {
        GridFilterProxy proxy;
        proxy.setSourceModel(fixture(this));
        const FilterList l = one(QStringLiteral("G_STATUS"), FilterOp::NotEqual, QStringLiteral("4001"));
        QVERIFY(proxy.setList(QStringLiteral("st"), l));
        QVERIFY(proxy.apply());
        QCOMPARE(proxy.rebuildCount(), 1);

        // The spies are created after the first run, so they count only what the unchanged one
        // emits.
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        // setList returns whether anything changed. An equal list leaves nothing pending, and so
        // apply returns false and the rebuild count stays at 1.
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
        // Changes A's status in the source to the excluded value. The proxy has to drop the row on
        // the change itself, since apply is not called again.
        m->item(0, 1)->setText(QStringLiteral("4001"));
        QCOMPARE(shown(proxy), QStringLiteral("BC"));
        // The row has only two of the six columns; its status of 1001 is enough to pass.
        m->appendRow({new QStandardItem(QStringLiteral("E")), new QStandardItem(QStringLiteral("1001"))});
        QCOMPARE(shown(proxy), QStringLiteral("BCE"));
        // The index counts source rows. A is hidden but still source row 0, so row 1 is B.
        m->removeRow(1);
        QCOMPARE(shown(proxy), QStringLiteral("CE"));
    }

    // The criteria are kept by column name: a model attached after them is filtered by them, and a model
    // whose columns move keeps the right columns.
    void columnsFollowTheModel()
    {
        // No model is attached yet, so the column name cannot be resolved when the list is set and
        // applied. It has to be looked up once the model arrives.
        GridFilterProxy proxy;
        proxy.setList(QStringLiteral("st"), one(QStringLiteral("G_STATUS"), FilterOp::Equal, QStringLiteral("2002")));
        proxy.apply();
        QStandardItemModel *m = fixture(this);
        proxy.setSourceModel(m);
        QCOMPARE(shown(proxy), QStringLiteral("C"));
        // Shifts the columns by one: G_STATUS moves from 1 to 2 and the key from 0 to 1. A column
        // number remembered from before would now point at the key.
        m->insertColumn(0);
        m->setHeaderData(0, Qt::Horizontal, QStringLiteral("G_NEW"), Qt::UserRole);
        proxy.invalidate();
        QCOMPARE(proxy.columnOf(QStringLiteral("G_STATUS")), 2);
        QCOMPARE(proxy.rowCount(), 1);
        // Reads the key from column 1, its place after the insertion; shown would read the new,
        // empty column 0.
        QCOMPARE(proxy.index(0, 1).data().toString(), QStringLiteral("C"));
    }
};

QTEST_MAIN(TestGridFilter)
#include "tst_gridfilter.moc"
