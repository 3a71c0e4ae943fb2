// The same-day and hub filters without a window: status groups, counter texts, the criteria the panel's
// inputs and the user's scope give, the skipped re-run with unchanged inputs, and a failing hub filter
// that leaves the grid as it was with its update bracket closed.
#include "orders/sameday/samedayfilter.h"
#include "testenv.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace kv::orders;

namespace {

using Row = QMap<QString, QString>; // column suffix -> value; "ORD_NO" names the row

// A grid model whose columns answer their component names, as the board's models do.
std::unique_ptr<QStandardItemModel> gridModel(const QString &prefix, const QList<Row> &rows)
{
    // The columns are the union of the rows' keys, in the order first met. QMap hands its keys out
    // sorted, so the first row adds its own in sorted order and later rows append only what is
    // new.
    QStringList suffixes;
    for (const Row &r : rows)
        for (const QString &k : r.keys())
            if (!suffixes.contains(k))
                suffixes << k;
    auto m = std::make_unique<QStandardItemModel>(int(rows.size()), int(suffixes.size()));
    // The full name goes into the header under Qt::UserRole, and shownOrders asks the proxy for a
    // column by the same prefix plus suffix. The model is built with its final size because
    // setHeaderData fails for a column that does not exist.
    for (int c = 0; c < suffixes.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, QString(prefix + suffixes.at(c)), Qt::UserRole);
    // A row without a key gets an empty string in that column, so test rows need to name only the
    // cells that matter to them.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < suffixes.size(); ++c)
            m->setData(m->index(r, c), rows.at(r).value(suffixes.at(c)));
    return m;
}

// Lists the order numbers in the proxy's row order, so comparing with an expected list checks the
// sequence as well as which rows passed.
QStringList shownOrders(const GridFilterProxy &p, const QString &prefix)
{
    const int col = p.columnOf(prefix + QStringLiteral("ORD_NO"));
    QStringList out;
    for (int r = 0; r < p.rowCount(); ++r)
        out << p.index(r, col).data().toString(); // the proxy keeps the source's columns
    return out;
}

Row a3(const QString &no, const QString &group, const QString &type, const Row &more = {})
{
    Row r{{QStringLiteral("ORD_NO"), no}, {QStringLiteral("StaGroup"), group}, {QStringLiteral("ORD_TYPE_CD"), type}};
    // insert replaces an existing key, so an entry in more wins over the three basic columns set
    // above.
    for (auto it = more.begin(); it != more.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// A kind 5 user of branch B1 with store code S1. The leg flags jisun and gansun are not set here;
// a case that needs one switches it on in its own copy.
SameDayScope branchScope()
{
    SameDayScope s;
    s.userKind = QLatin1Char('5');
    s.br = QStringLiteral("B1");
    s.stDvryTypeCd = QStringLiteral("T1");
    s.brStCode = QStringLiteral("S1");
    return s;
}

// Switches on both order type choices and leaves the other inputs at their defaults, so a case
// that starts from here narrows the grid only by what it sets itself.
SameDayFilterInputs allTypes()
{
    SameDayFilterInputs in;
    in.orderTypes = sameDayOrderTypes(true, true);
    return in;
}

} // namespace

// QTest::addColumn and QFETCH carry these structs as meta types. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace above.
Q_DECLARE_METATYPE(SameDayFilterInputs)
Q_DECLARE_METATYPE(HubFilterInputs)
Q_DECLARE_METATYPE(SameDayScope)

class TestSameDayFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void statusGroups_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("group");
        QTest::newRow("received") << "1001"
                                  << "1";
        QTest::newRow("waiting 1002") << "1002"
                                      << "6";
        QTest::newRow("waiting 1007") << "1007"
                                      << "6";
        QTest::newRow("inquiry") << "4003"
                                 << "8";
        QTest::newRow("pick-up") << "6203"
                                 << "9";
        QTest::newRow("trunk") << "7301"
                               << "10";
        QTest::newRow("branch leg") << "8101"
                                    << "11";
        QTest::newRow("parcel") << "8441"
                                << "12";
        // 5001 is a valid number that belongs to no group, while the two rows after it cannot be
        // read as a number. All three must give the text -1.
        QTest::newRow("outside the groups") << "5001"
                                            << "-1";
        QTest::newRow("no number") << "x1"
                                   << "-1";
        QTest::newRow("empty") << ""
                               << "-1";
    }
    void statusGroups()
    {
        QFETCH(QString, status);
        QFETCH(QString, group);
        QCOMPARE(procSameDayGroup(2, status), group);
    }

    void counterTexts()
    {
        // Each count is ten times its index, so a text reveals which counter it came from: 50 at
        // position 5 is counts[5]. The last of the 12 texts is 110, which is counts[11]; the
        // values from index 12 up do not show up as entries of their own.
        std::array<int, 21> counts{};
        for (int i = 0; i < 21; ++i)
            counts[size_t(i)] = i * 10;
        const QStringList loaded = sameDayCountTexts(counts, true);
        QCOMPARE(loaded.size(), 12);
        QCOMPARE(loaded.constFirst(), QStringLiteral("0"));
        QCOMPARE(loaded.at(5), QStringLiteral("50"));
        QCOMPARE(loaded.constLast(), QStringLiteral("110"));
        // Before the completed list came, its two counters say nothing.
        const QStringList early = sameDayCountTexts(counts, false);
        QCOMPARE(early.at(5), QStringLiteral("-"));
        QCOMPARE(early.at(7), QStringLiteral("-"));
        // Position 6 lies between the two dashed counters and still reads 60, so the dash is tied
        // to single positions and not to everything from 5 on.
        QCOMPARE(early.at(6), QStringLiteral("60"));
    }

    void sameDayGrid_data()
    {
        QTest::addColumn<SameDayFilterInputs>("inputs");
        QTest::addColumn<SameDayScope>("scope");
        QTest::addColumn<QStringList>("shown");
        const SameDayFilterInputs base = allTypes();
        SameDayScope none;
        none.userKind = QLatin1Char('3');
        QTest::newRow("start state: same-day and parcel types, any group")
            << base << none << QStringList{"A1", "A2", "A3", "A4", "A5"};
        SameDayFilterInputs doneOrCancelled = base;
        // Checked groups are alternatives: A2 is in group 5 and A3 in group 7, and both stay.
        doneOrCancelled.groups = {"5", "7"};
        QTest::newRow("done and cancelled together") << doneOrCancelled << none << QStringList{"A2", "A3"};
        SameDayFilterInputs parcels = base;
        parcels.orderTypes = sameDayOrderTypes(false, true);
        QTest::newRow("parcel type only") << parcels << none << QStringList{"A4"};
        SameDayFilterInputs invoice = base;
        // The cell holds INV-A3 in capitals, so this case also requires the order text to match
        // regardless of case.
        invoice.order = "inv-a3";
        QTest::newRow("order text finds the invoice number") << invoice << none << QStringList{"A3"};
        SameDayFilterInputs localRider = base;
        // Only the beginning of the number 01077778888 is typed, and it stands in CTH_LOC_WK_TEL,
        // so a partial match in that column has to be enough.
        localRider.rider = "0107777";
        QTest::newRow("rider text finds the local-leg rider") << localRider << none << QStringList{"A5"};
        SameDayFilterInputs store = base;
        // The store text alone would keep A1 and A4, since both names contain it. Only A1 also has
        // a customer with the second text, so A4 showing up would mean the two fields were joined
        // with "or".
        store.store = "빵집";
        store.customer = "김";
        QTest::newRow("store and customer both apply") << store << none << QStringList{"A1"};
        SameDayScope office;
        office.userKind = QLatin1Char('7');
        office.searchSameDay = true;
        SameDayFilterInputs twoBranches = base;
        // A1 and A4 match through ORD_BR_CODE (B1 and B2), A2 through CTH_BR_CODE (B2). A3 belongs
        // to B3. A5 has B1 only in LOC_BR_CODE, which does not count for this scope.
        twoBranches.branches = {"B1", "B2"};
        QTest::newRow("head office: taken or dispatched by a checked branch")
            << twoBranches << office << QStringList{"A1", "A2", "A4"};
        QTest::newRow("head office without a checked branch: no scope")
            << base << office << QStringList{"A1", "A2", "A3", "A4", "A5"};
        SameDayScope legs = branchScope();
        // A1 has B1 in ORD_BR_CODE and a DVRY_TYPE_CD of T9 where the scope has T1; A5 has B1 in
        // LOC_BR_CODE. The same-day rows left out name only B2 or B3.
        legs.jisun = true;
        QTest::newRow("branch-leg branch: its own legs") << base << legs << QStringList{"A1", "A5"};
    }
    void sameDayGrid()
    {
        QFETCH(SameDayFilterInputs, inputs);
        QFETCH(SameDayScope, scope);
        QFETCH(QStringList, shown);
        const QList<Row> rows = {
            a3("A1", "1", "1011",
               {{"ORD_BR_CODE", "B1"}, {"ORD_ST_NAME", "동네빵집"}, {"ORD_CU_NAME", "김철수"}, {"DVRY_TYPE_CD", "T9"}}),
            a3("A2", "5", "1009", {{"CTH_BR_CODE", "B2"}, {"ORD_CU_NAME", "이영희"}}),
            a3("A3", "7", "1012", {{"ExtSubCode", "INV-A3"}, {"ORD_BR_CODE", "B3"}}),
            a3("A4", "9", "1015", {{"ORD_BR_CODE", "B2"}, {"ORD_ST_NAME", "빵집"}}),
            a3("A5", "11", "1013", {{"LOC_BR_CODE", "B1"}, {"CTH_LOC_WK_TEL", "01077778888"}}),
            a3("X1", "1", "1001", {{"ORD_BR_CODE", "B1"}}), // not a same-day type
        };
        // The live and the completed grid must give the same result for the same rows; only the
        // column prefix and the attached grid differ. Each round uses a new filter, because a
        // second run with equal inputs on one filter would be skipped and return false.
        for (const QString &prefix : {QStringLiteral("grdA3Col_"), QStringLiteral("grdEndCol_")}) {
            // The proxy does not own its source model. Declared first, the model is destroyed last
            // and outlives the proxy that reads from it.
            auto model = gridModel(prefix, rows);
            GridFilterProxy proxy;
            proxy.setSourceModel(model.get());
            SameDayFilter filter;
            filter.attach(prefix.startsWith(QLatin1String("grdA3")) ? SameDayFilter::Live : SameDayFilter::Completed,
                          &proxy);
            QVERIFY(filter.proc_A3Filter(inputs, scope));
            QCOMPARE(shownOrders(proxy, prefix), shown);
        }
    }

    void hubGrid_data()
    {
        QTest::addColumn<HubFilterInputs>("inputs");
        QTest::addColumn<SameDayScope>("scope");
        QTest::addColumn<QStringList>("shown");
        SameDayScope none;
        // Same user kind as branchScope, but without a leg flag, so the scope hides no hub row in
        // these cases.
        none.userKind = QLatin1Char('5');
        HubFilterInputs inOnly;
        inOnly.inOut = sameDayInOutText(true, false);
        QTest::newRow("start state: only 입고, an empty marker hidden") << inOnly << none << QStringList{"H1"};
        HubFilterInputs outOnly;
        outOnly.inOut = sameDayInOutText(false, true);
        QTest::newRow("only 출고") << outOnly << none << QStringList{"H2"};
        HubFilterInputs both;
        // With both boxes checked, H3 must appear although its marker is empty. A filter that
        // merely accepted either of the two markers would lose it.
        both.inOut = sameDayInOutText(true, true);
        QTest::newRow("both boxes: marker ignored") << both << none << QStringList{"H1", "H2", "H3"};
        QTest::newRow("no box: marker ignored") << HubFilterInputs{} << none << QStringList{"H1", "H2", "H3"};
        HubFilterInputs group;
        // Group 3 holds H2 and H3, and the rider text then leaves only H2, so both conditions have
        // to hold.
        group.groups = {"3"};
        group.rider = "박";
        QTest::newRow("group and rider") << group << none << QStringList{"H2"};
        HubFilterInputs dest;
        dest.order = "센터";
        QTest::newRow("order text finds the destination") << dest << none << QStringList{"H3"};
        SameDayScope trunk = branchScope();
        // The scope's store code S1 is the SA_CODE of H1 and the EA_CODE of H2. H3 has neither and
        // drops out.
        trunk.gansun = true;
        QTest::newRow("trunk branch: legs from or to its store")
            << HubFilterInputs{} << trunk << QStringList{"H1", "H2"};
    }
    void hubGrid()
    {
        QFETCH(HubFilterInputs, inputs);
        QFETCH(SameDayScope, scope);
        QFETCH(QStringList, shown);
        const QString p = QStringLiteral("grdHUBCol_");
        auto model = gridModel(
            p, {{{"ORD_NO", "H1"}, {"StaGroup", "1"}, {"inout", "입고"}, {"SA_CODE", "S1"}, {"CTH_WK_NAME", "최"}},
                {{"ORD_NO", "H2"}, {"StaGroup", "3"}, {"inout", "출고"}, {"EA_CODE", "S1"}, {"CTH_WK_NAME", "박"}},
                {{"ORD_NO", "H3"}, {"StaGroup", "3"}, {"inout", ""}, {"EA_NAME", "물류센터"}}});
        GridFilterProxy proxy;
        proxy.setSourceModel(model.get());
        SameDayFilter filter;
        filter.attach(SameDayFilter::Hub, &proxy);
        QVERIFY(filter.proc_HUBFilter(inputs, scope));
        QCOMPARE(shownOrders(proxy, p), shown);
    }

    // The applier re-runs the filter after every batch: unchanged inputs rebuild nothing; a changed input
    // or another user does.
    void unchangedInputsDoNothing()
    {
        auto model = gridModel(QStringLiteral("grdA3Col_"), {a3("A1", "1", "1011"), a3("A2", "2", "1011")});
        GridFilterProxy proxy;
        proxy.setSourceModel(model.get());
        SameDayFilter filter;
        filter.attach(SameDayFilter::Live, &proxy);
        SameDayScope scope = branchScope();
        QVERIFY(filter.proc_A3Filter(allTypes(), scope));
        // Taken after the first run, so the check below does not depend on how many rebuilds that
        // run needed.
        const int rebuilds = proxy.rebuildCount();
        // allTypes() builds a new object here, so the inputs must be compared by value for the run
        // to be skipped.
        QVERIFY(!filter.proc_A3Filter(allTypes(), scope));
        QCOMPARE(proxy.rebuildCount(), rebuilds);
        SameDayFilterInputs one = allTypes();
        one.groups = {"2"};
        QVERIFY(filter.proc_A3Filter(one, scope));
        QCOMPARE(proxy.rowCount(), 1);
        // Only the scope changes while the inputs stay equal, so the scope has to be part of what
        // the filter remembers. Without that, another user would keep the previous user's rows.
        scope.br = QStringLiteral("B9");
        QVERIFY(filter.proc_A3Filter(one, scope));
    }

    // A failure while the hub lists change leaves the grid filtered as before, closes the update bracket,
    // is logged, and the next run tries the same inputs again.
    void failingHubFilterRestoresTheGrid()
    {
        const QString p = QStringLiteral("grdHUBCol_");
        auto model = gridModel(p, {{{"ORD_NO", "H1"}, {"StaGroup", "1"}, {"inout", "입고"}},
                                   {{"ORD_NO", "H2"}, {"StaGroup", "2"}, {"inout", "출고"}}});
        GridFilterProxy proxy;
        proxy.setSourceModel(model.get());
        SameDayFilter filter;
        filter.attach(SameDayFilter::Hub, &proxy);
        QStringList bracket;
        // QVERIFY inside the lambda returns from the lambda only. A call for a wrong grid is
        // recorded as a failure and adds nothing to the list, while the test function runs on.
        filter.updating = [&](SameDayFilter::Grid g, bool begin) {
            QVERIFY(g == SameDayFilter::Hub);
            bracket << (begin ? QStringLiteral("begin") : QStringLiteral("end"));
        };
        HubFilterInputs in;
        in.inOut = sameDayInOutText(true, false);
        // This successful run gives the failing one a known state to fall back to: H1 shown and
        // the first marker applied. The list is cleared afterwards so that it holds only the
        // failing run's calls.
        QVERIFY(filter.proc_HUBFilter(in, {}));
        QCOMPARE(shownOrders(proxy, p), QStringList{"H1"});
        bracket.clear();

        filter.beforeHubApply = [] { throw std::runtime_error("broken"); };
        in.inOut = sameDayInOutText(false, true);
        // The exception must not leave the filter; it comes back as false. Skipped runs return
        // false too, so the checks that follow are needed to show that this run really began and
        // was rolled back.
        QVERIFY(!filter.proc_HUBFilter(in, {}));
        QCOMPARE(bracket, (QStringList{"begin", "end"}));
        QCOMPARE(shownOrders(proxy, p), QStringList{"H1"});
        QVERIFY(!proxy.isPending());
        // The remembered inputs must still be those of the last successful run. Had the failed
        // ones been stored, the retry below would look unchanged and be skipped, leaving H1 on the
        // grid instead of H2.
        QCOMPARE(filter.appliedHub().inOut, sameDayInOutText(true, false));

        filter.beforeHubApply = nullptr;
        QVERIFY(filter.proc_HUBFilter(in, {}));
        QCOMPARE(shownOrders(proxy, p), QStringList{"H2"});
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// here, after the class definition.
QTEST_MAIN(TestSameDayFilter)
#include "tst_samedayfilter.moc"
