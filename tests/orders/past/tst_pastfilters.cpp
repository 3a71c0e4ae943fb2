// The past-order window's filters without a window: the delivery grid's group, pay, status, text and
// distance lists, the store-order grid's store selection (all stores, none, some, with a branch, call-centre
// agents), the distance slider, and the column layouts through the settings file, shared with the live
// board where both use one section.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "orders/grids/gridcolumns_view.h"
#include "orders/past/pastfilters.h"
#include "orders/past/pastsameday.h"
#include "orders/past/paststoreorders.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Checks how the past-order window's choices become filter lists, slider values and saved column
// layouts. The filter tests fill a PastFilterInputs, build the lists and turn one list into text
// through keyed(), so a wrong column, operator or order shows in the comparison. The layout tests
// save from one set of columns, reopen the settings file and load into a fresh set, so what comes
// back has gone through the file. init() and cleanup() give each test row reset globals and a
// temporary folder of its own.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Writes the list stored under the key as column, operator sign and comma-joined values, with a
// blank between criteria, for example CTV_MAIN_ORD_ST_DISTANCE<=10. The sign "~" covers whatever
// is neither Equal nor LessEqual, so two such operators would look alike here.
QString keyed(const FilterLists &lists, const QString &key)
{
    for (const auto &[k, l] : lists)
        if (k == key) {
            QStringList out;
            for (const FilterCriterion &c : l.criteria)
                out << c.column +
                           QLatin1String(c.op == FilterOp::Equal       ? "="
                                         : c.op == FilterOp::LessEqual ? "<="
                                                                       : "~") +
                           c.values.join(QLatin1Char(','));
            // A list without criteria joins to an empty text, which is how the tests recognise a
            // filter that restricts nothing.
            return out.join(QLatin1Char(' '));
        }
    // An absent key gives this text instead of an empty one, so a test that expects no criteria
    // still fails when the list itself is not there.
    return s("<missing>");
}

// Columns held in memory: what a grid's header would do with moves, widths and visibility.
class MemoryColumns : public GridColumns
{
public:
    struct Col
    {
        QString name, caption;
        bool system = false;
        int width = 50;
        bool hidden = false;
    };
    // The list order is the display order: an index here is a position on the grid, which is why
    // move() only reorders the list.
    QList<Col> cols;
    int count() const override { return int(cols.size()); }
    QString nameAt(int pos) const override { return cols.at(pos).name; }
    QString captionAt(int pos) const override { return cols.at(pos).caption; }
    bool systemAt(int pos) const override { return cols.at(pos).system; }
    // A hidden column reports width 0 while Col::width keeps the stored number, so the tests read
    // width and hidden through named() to tell the two apart.
    int widthAt(int pos) const override { return cols.at(pos).hidden ? 0 : cols.at(pos).width; }
    void move(int from, int to) override { cols.move(from, to); }
    void setWidth(int pos, int width) override { cols[pos].width = width; }
    void setHidden(int pos, bool hidden) override { cols[pos].hidden = hidden; }
    QStringList names() const
    {
        QStringList out;
        for (const Col &c : cols)
            out << c.name;
        return out;
    }
    // The name must be in the list, because cols.at() needs a valid index. The reference points
    // into cols and must not be kept across a change of that list.
    const Col &named(const QString &n) const { return cols.at(positionOf(n)); }
};

// Six columns in their default order, the starting point for each grid in the layout test. The
// check column at position 0 starts hidden and 30 wide; the others are visible and 50 wide, with
// CTV_MAIN_BR_CODE marked as a system column.
MemoryColumns mainColumns()
{
    MemoryColumns m;
    m.cols << MemoryColumns::Col{s("CTV_MAIN_CHK"), s(""), false, 30, true};
    m.cols << MemoryColumns::Col{s("CTV_MAIN_ORD_NO"), s("접수번호")}
           << MemoryColumns::Col{s("CTV_MAIN_ADDR4"), s("도착지")}
           << MemoryColumns::Col{s("CTV_MAIN_WK_NAME"), s("배송원")}
           << MemoryColumns::Col{s("CTV_MAIN_BR_CODE"), s("총판코드"), true}
           << MemoryColumns::Col{s("CTV_MAIN_ORD_ST_NAME"), s("가맹점")};
    return m;
}

} // namespace

class TestPastFilters : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;

    // Puts a new IniFile on the same path. It is built before the assignment destroys the old
    // object, so nothing here may count on the old destructor having written first.
    void reopen() { m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(s("KELVORATORV_env.ini"))); }

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls this before each data row, not once per function. The folder has to exist
    // before reopen(), which asks it for the path.
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempProgramFolder>();
        reopen();
    }
    void cleanup()
    {
        // The settings file lies inside the folder, so its object goes before the folder does.
        m_ini.reset();
        m_folder.reset();
        kv::resetGlobals();
    }

    // The group buttons restrict only with a branch chosen and the three buttons not all alike.
    void groupButtons_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("ordIn");
        QTest::addColumn<bool>("wkIn");
        QTest::addColumn<bool>("cthWkOut");
        QTest::addColumn<QString>("list");
        // The same buttons restrict in the row "own only"; here there is no branch code to compare
        // with, so the list stays empty.
        QTest::newRow("no branch") << QString() << true << false << false << QString();
        QTest::newRow("all down") << s("B1") << true << true << true << QString();
        QTest::newRow("all up") << s("B1") << false << false << false << QString();
        QTest::newRow("own only") << s("B1") << true << false << false << s("CTV_MAIN_BR_CODE=B1");
        // Two buttons down give criteria on two different columns: branch B1, and delivery type
        // D1, which groupButtons() sets as branchDvryType.
        QTest::newRow("shared and own group")
            << s("B1") << false << true << true << s("CTV_MAIN_CTH_BR_CODE=B1 CTV_MAIN_ST_DVRY_TYPE_CD=D1");
    }
    void groupButtons()
    {
        QFETCH(QString, branch);
        QFETCH(bool, ordIn);
        QFETCH(bool, wkIn);
        QFETCH(bool, cthWkOut);
        QFETCH(QString, list);
        PastFilterInputs in;
        in.branch = branch;
        in.branchDvryType = s("D1");
        in.ordIn = ordIn;
        in.wkIn = wkIn;
        in.cthWkOut = cthWkOut;
        QCOMPARE(keyed(pastMainFilterLists(in), s("filter1")), list);
    }

    // Works in two stages on one input object: first with the "all" flags at their defaults, then
    // with them off and the text boxes filled. What the first stage sets stays set in the second.
    void mainLists()
    {
        PastFilterInputs in;
        // A status and a pay kind are chosen while stAll and payAll are still on; the empty lists
        // below show that the "all" flags win.
        in.statuses = {s("4001")};
        in.payCash = true;
        FilterLists lists = pastMainFilterLists(in);
        // "전체" down: neither status nor pay criteria; the distance always applies.
        QCOMPARE(keyed(lists, s("filter5")), QString());
        QCOMPARE(keyed(lists, s("filter7")), QString());
        QCOMPARE(keyed(lists, s("filter8")), s("CTV_MAIN_ORD_ST_DISTANCE<=10"));
        // These lists must be present although they are empty, since keyed() gives "<missing>" for
        // an absent key.
        for (const char *k : {"filter2", "filter3", "filter6"})
            QCOMPARE(keyed(lists, QLatin1String(k)), QString());
        in.stAll = false;
        in.statuses = {s("4001"), s("4002")};
        // payCash is still true from the first stage, so turning payAll off makes cash appear next
        // to prepaid in filter7.
        in.payAll = false;
        in.payPre = true;
        in.tel = s("5678");
        in.ordNo = s("12");
        in.stName = s("치킨");
        in.addr = s("역삼");
        in.wk = s("김");
        in.distanceKm = 9999;
        lists = pastMainFilterLists(in);
        // Each status becomes a criterion of its own on the same column. One criterion holding
        // both values would read 4001,4002 and fail here.
        QCOMPARE(keyed(lists, s("filter5")), s("CTV_MAIN_STATUS_CD=4001 CTV_MAIN_STATUS_CD=4002"));
        QCOMPARE(keyed(lists, s("filter7")), s("CTV_MAINPAY_TYPE_CD~현금 CTV_MAINPAY_TYPE_CD~선결제"));
        // The largest distance is still a criterion with 9999 as its bound; the list is not
        // emptied.
        QCOMPARE(keyed(lists, s("filter8")), s("CTV_MAIN_ORD_ST_DISTANCE<=9999"));
        // A phone text and an order-number text are alternatives of one list.
        QCOMPARE(keyed(lists, s("fCuTel")), s("CTV_MAIN_CU_TEL2~5678 CTV_MAIN_TODAY_ALL_NO~12 CTV_MAIN_EXT_ORD_NO~12"));
        QCOMPARE(keyed(lists, s("fCuName")), s("CTV_MAIN_ORD_ST_NAME~치킨 CTV_MAIN_SearchSTNAME~치킨"));
        QCOMPARE(keyed(lists, s("fCuAddr")), s("CTV_MAIN_ADDR4~역삼 CTV_MAIN_SearchAddr4~역삼"));
        QCOMPARE(keyed(lists, s("fWkName")), s("CTV_MAIN_WK_NAME~김 CTV_MAIN_WK_TEL2~김 CTV_MAIN_SearchWKNAME~김"));
    }

    // The main window's store selection: every store or none adds nothing; some stores keep only theirs,
    // limited to the chosen branch's stores; unknown codes are ignored; agents ignore the selection.
    void storeSelection_data()
    {
        QTest::addColumn<QString>("kind");
        // The selection is written with a comma before each code, the first one included.
        QTest::addColumn<QString>("chk");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("list");
        QTest::newRow("all stores") << s("5") << s(",S1,S2,S3") << QString() << QString();
        QTest::newRow("none") << s("5") << QString() << QString() << QString();
        QTest::newRow("one, the first of the list")
            << s("5") << s(",S1") << QString() << s("CTV_TAKEOUT_ORD_ST_CODE=S1");
        // The criteria follow the order of the selection, S3 before S2, not the order of the
        // session's store list.
        QTest::newRow("two") << s("7") << s(",S3,S2") << QString()
                             << s("CTV_TAKEOUT_ORD_ST_CODE=S3 CTV_TAKEOUT_ORD_ST_CODE=S2");
        QTest::newRow("unknown ignored") << s("7") << s(",S9,S2") << QString() << s("CTV_TAKEOUT_ORD_ST_CODE=S2");
        // S1 belongs to B1 and S3 to B2, so choosing B2 leaves S3 of the two.
        QTest::newRow("with a branch chosen") << s("7") << s(",S1,S3") << s("B2") << s("CTV_TAKEOUT_ORD_ST_CODE=S3");
        QTest::newRow("call-centre agent") << s("1") << s(",S1") << QString() << QString();
    }
    void storeSelection()
    {
        QFETCH(QString, kind);
        QFETCH(QString, chk);
        QFETCH(QString, branch);
        QFETCH(QString, list);
        // The two globals run in parallel: the code at an index of gsl_StNo belongs to the record
        // at the same index of ST_LIST, which makes S3 a store of B2. Both need the same length.
        gsl_StNo = QStringList{s("S1"), s("S2"), s("S3")};
        ST_LIST.resize(3);
        ST_LIST[0].BR_CODE = s("B1");
        ST_LIST[1].BR_CODE = s("B1");
        ST_LIST[2].BR_CODE = s("B2");
        PastFilterInputs in;
        in.userKind = kind.at(0);
        in.chkStNo = chk;
        in.branch = branch;
        // The globals must be filled before this call, because pastStoreFilterLists() is handed
        // nothing but the inputs.
        in.takeSessionStores();
        QCOMPARE(keyed(pastStoreFilterLists(in), s("sA2Filter3")), list);
    }
    void storeBoxesAndButtons()
    {
        PastFilterInputs in;
        in.stName = s("치킨");
        in.tel = s("5678");
        in.ordNo = s("12");
        in.addr = s("역삼");
        in.wk = s("김");
        in.stAll = false;
        in.statuses = {s("1002")};
        in.payAll = false;
        in.payCard = true;
        in.payCash = true;
        const FilterLists lists = pastStoreFilterLists(in);
        // Unlike the delivery grid, which keeps the store name in a list apart, this grid puts
        // store name, phone and order number into one list.
        QCOMPARE(keyed(lists, s("sA2Filter2")), s("CTV_TAKEOUT_ORD_ST_NAME~치킨 CTV_TAKEOUT_ORD_CU_TEL~5678 "
                                                  "CTV_TAKEOUT_ORD_TODAY_ALL_NO~12"));
        QCOMPARE(keyed(lists, s("sA2Filter5")), s("CTV_TAKEOUT_ORD_STATUS_CD=1002"));
        // Card is set before cash above, yet cash comes first: the order of the criteria is fixed
        // and does not depend on the inputs.
        QCOMPARE(keyed(lists, s("sA2Filter7")), s("CTV_TAKEOUT_PAY_TYPE_CD~현금 CTV_TAKEOUT_PAY_TYPE_CD~카드"));
    }

    void slider_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("label");
        // Up to position 9 the distance is the position plus one, so the lowest position still
        // allows 1 km. Position 10 breaks the series and stands for 9999.
        QTest::newRow("0") << 0 << 1.0 << s("1km");
        QTest::newRow("2") << 2 << 3.0 << s("3km");
        QTest::newRow("9 (start)") << 9 << 10.0 << s("10km");
        QTest::newRow("10") << 10 << 9999.0 << s("무제한");
    }
    void slider()
    {
        QFETCH(int, position);
        QFETCH(double, km);
        QFETCH(QString, label);
        // The label of position 10 is this global text, so it is set to a known value before the
        // comparison.
        LAN_UNLIMITED = s("무제한");
        QCOMPARE(pastDistanceKm(position), km);
        QCOMPARE(pastDistanceLabel(position), label);
    }

    // The past delivery grid writes the live board's section: a column moved there stands at the same
    // place on the live grid; the check column stays out of the file and keeps its own place and look.
    void mainLayoutSharedWithLiveBoard()
    {
        // Moves the store name from position 5 to 1, which pushes the order number, address, rider
        // and branch code one place to the right.
        MemoryColumns past = mainColumns();
        past.move(past.positionOf(s("CTV_MAIN_ORD_ST_NAME")), 1);
        past.setWidth(1, 133);
        savePastMainLayout(*m_ini, past);
        // The number in the key is the grid position. The store name stands at 1, and Name_0 is
        // missing because the check column occupies position 0.
        QCOMPARE(m_ini->ReadString(s("MAIN_GIRD"), s("Name_1"), {}), s("CTV_MAIN_ORD_ST_NAME"));
        QVERIFY(!m_ini->ValueExists(s("MAIN_GIRD"), s("Name_0")));
        reopen();
        MemoryColumns live = mainColumns();
        loadDeliveryGridLayout(*m_ini, s("MAIN_GIRD"), live, s("CTV_MAIN_CHK"), false);
        QCOMPARE(live.names(), (QStringList{s("CTV_MAIN_CHK"), s("CTV_MAIN_ORD_ST_NAME"), s("CTV_MAIN_ORD_NO"),
                                            s("CTV_MAIN_ADDR4"), s("CTV_MAIN_WK_NAME"), s("CTV_MAIN_BR_CODE")}));
        QCOMPARE(live.named(s("CTV_MAIN_ORD_ST_NAME")).width, 133);
        // The live board's save comes back on the past grid; the check column is left alone.
        live.move(live.positionOf(s("CTV_MAIN_WK_NAME")), 1);
        saveGridLayout(*m_ini, s("MAIN_GIRD"), live, s("CTV_MAIN_CHK"));
        // The column choice is stored under the column's caption, not its name: this caption is
        // that of CTV_MAIN_ADDR4, and "0" hides it.
        m_ini->WriteString(s("ORD_COLUMN"), s("도착지"), s("0"));
        reopen();
        MemoryColumns again = mainColumns();
        // The check column normally starts hidden. Showing it first lets the test notice a load
        // that hides it again.
        again.cols[0].hidden = false;
        loadPastMainLayout(*m_ini, again);
        QCOMPARE(again.names().indexOf(s("CTV_MAIN_WK_NAME")), 1);
        QCOMPARE(again.named(s("CTV_MAIN_CHK")).width, 30);
        QVERIFY(!again.named(s("CTV_MAIN_CHK")).hidden);
        QVERIFY(again.named(s("CTV_MAIN_ADDR4")).hidden);   // the column choice
        QVERIFY(again.named(s("CTV_MAIN_BR_CODE")).hidden); // a system column
        // This column has no entry in ORD_COLUMN, and it stays visible: a missing choice does not
        // hide a column.
        QVERIFY(!again.named(s("CTV_MAIN_ORD_NO")).hidden);
    }

    // The store and same-day grids on real views: a saved layout comes back; a garbled width takes the
    // position's default; a name of no column leaves its position alone.
    void gridRoundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("store");
        QTest::newRow("store orders") << kPastStoreSection << true;
        QTest::newRow("same-day") << kPastSameDaySection << false;
    }
    void gridRoundTrip()
    {
        QFETCH(QString, section);
        QFETCH(bool, store);
        // Both searches are declared before the views, so the model in use outlives each view that
        // shows it.
        PastStoreOrderSearch storeSearch;
        PastSameDaySearch sameDaySearch;
        QAbstractItemModel *model = store ? static_cast<QAbstractItemModel *>(storeSearch.model())
                                          : static_cast<QAbstractItemModel *>(sameDaySearch.model());
        QStringList saved;
        QString wide;
        {
            // The first view lives in its own block and is gone before the load, so the second
            // view starts from the model's default header.
            QTableView view;
            view.setModel(model);
            ViewColumns cols(&view);
            cols.move(5, 1);
            cols.setWidth(1, 177);
            wide = cols.nameAt(1);
            // Sending the first column to the end shifts the rest left, so the widened column goes
            // from position 1 to 0. It is therefore looked up by name later on.
            cols.move(0, cols.count() - 1);
            saveGridLayout(*m_ini, section, cols);
            for (int i = 0; i < cols.count(); ++i)
                saved << cols.nameAt(i);
        }
        reopen();
        QTableView view;
        view.setModel(model);
        ViewColumns cols(&view);
        loadGridLayout(*m_ini, section, cols);
        QStringList got;
        for (int i = 0; i < cols.count(); ++i)
            got << cols.nameAt(i);
        QCOMPARE(got, saved);
        QCOMPARE(cols.widthAt(cols.positionOf(wide)), 177);
        // Damage: a garbled width and a stranger's name.
        m_ini->WriteString(section, s("Width_1"), s("abc"));
        m_ini->WriteString(section, s("Name_2"), s("NO_SUCH_COLUMN"));
        // Taken before the second load, because this is the column that has to remain at position
        // 2 when the stored name matches nothing.
        const QString atTwo = cols.nameAt(2);
        loadGridLayout(*m_ini, section, cols);
        QCOMPARE(cols.widthAt(1), gi_GridDefWidth[1]);
        QCOMPARE(cols.nameAt(2), atTwo);
    }
};

QTEST_MAIN(TestPastFilters)
#include "tst_pastfilters.moc"
