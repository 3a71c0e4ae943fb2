// The delivery grids' column table: the completed grid's differences from the live grid (the saved grid
// layouts and the board's code find columns by these names) and the export columns' cells.

#include "../orderfixtures.h"
#include "orders/delivery/ordermodel.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Returns a pointer into the list passed in, so that list has to outlive the pointer's use. Null
// means no column has the id; callers check for it before reading the column.
const ColumnDef *findColumn(const QList<ColumnDef> &cols, ColId id)
{
    for (const ColumnDef &c : cols) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// Keeps the columns' order, so comparing two results checks both which columns are there and where
// they stand.
QList<int> idsOf(const QList<ColumnDef> &cols)
{
    QList<int> ids;
    for (const ColumnDef &c : cols)
        ids << int(c.id);
    return ids;
}

} // namespace

// QtTest runs init and cleanup around each data row, so a row depends on no state left by the row
// before it.
class TestOrderColumns : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The globals are reset before the folders and the session are set up, so that the reset
        // cannot undo what those two steps prepare.
        kv::resetGlobals();
        // The new folders are made before the assignment destroys the previous row's object.
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    // QtTest calls this after a failed row too, so a row that stops halfway still ends with the
    // reset.
    void cleanup() { kv::resetGlobals(); }

    // A completed column is its live column under the prefix CTV_MAIN_COMP_ unless its entry names
    // another name, caption or system flag.
    void completedColumnsAsTheirEntriesSay_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("liveName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("system");
        // The id travels as an int because QFETCH needs exactly the type given to addColumn. The
        // texts go through fromUtf8 because the captions are Korean.
        const auto row = [](const char *tag, ColId id, const char *live, const char *name, const char *caption,
                            bool system) {
            QTest::newRow(tag) << int(id) << QString::fromUtf8(live) << QString::fromUtf8(name)
                               << QString::fromUtf8(caption) << system;
        };
        row("prefixed", ColId::ORD_NO, "CTV_MAIN_ORD_NO", "CTV_MAIN_COMP_ORD_NO", "주문번호", false);
        row("prefixed system", ColId::ORD_NO2, "CTV_MAIN_ORD_NO2", "CTV_MAIN_COMP_ORD_NO2", "주문번호2", true);
        // This name cannot come from the prefix rule: the live name has no underscore after MAIN,
        // so CTV_MAIN_ is not its beginning.
        row("pay type renamed", ColId::MAINPAY_TYPE_CD, "CTV_MAINPAY_TYPE_CD", "CTV_MAIN_COMP_PAY_TYPE_CD", "결제종류",
            false);
        // The live name spells DRVY and the completed one DVRY. Both are compared letter by
        // letter, so evening out the spelling on either side fails here.
        row("count renamed", ColId::DRVY_CNT, "CTV_MAIN_DRVY_CNT", "CTV_MAIN_COMP_DVRY_CNT", "대행건수", false);
        row("group renamed", ColId::DRVY_TYPE_CD, "CTV_MAIN_DRVY_TYPE_CD", "CTV_MAIN_COMP_DVRY_TYPE_CD", "발주배송그룹",
            false);
        row("settlement cancel shown", ColId::CASHCANCLE, "CTV_MAIN_CASHCANCLE", "CTV_MAIN_COMP_CASHCANCLE",
            "정산취소여부", false);
        row("packed hidden", ColId::PICKUP_READY_TYPE, "CTV_MAIN_PICKUP_READY_TYPE", "CTV_MAIN_COMP_PICKUP_READY_TYPE",
            "5", true);
        row("service type caption", ColId::DVRY_SERVICE_TYPE, "CTV_MAIN_DVRY_SERVICE_TYPE",
            "CTV_MAIN_COMP_DVRY_SERVICE_TYPE", "4", true);
        // The line break is part of the caption and of the comparison.
        row("penalty caption", ColId::PENALTY_AMT, "CTV_MAIN_PENALTY_AMT", "CTV_MAIN_COMP_PENALTY_AMT",
            "배차취소\n패널티", false);
        row("export name caption", ColId::EXCEL_CU_NAME, "CTV_MAIN_EXCEL_CU_NAME", "CTV_MAIN_COMP_EXCEL_CU_NAME",
            "고객명", true);
        row("share group caption", ColId::SHARE_GROUP, "CTV_MAIN_SHARE_GROUP", "CTV_MAIN_COMP_SHARE_GROUP", "1", true);
    }
    void completedColumnsAsTheirEntriesSay()
    {
        QFETCH(int, id);
        QFETCH(QString, liveName);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, system);
        // The same id is looked up in both tables, which ties the two names to one column.
        const ColumnDef *live = findColumn(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live), ColId(id));
        const ColumnDef *comp = findColumn(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed), ColId(id));
        QVERIFY(live);
        QVERIFY(comp);
        // Of the live column only the name is compared; caption and system flag are expected
        // values of the completed column.
        QCOMPARE(live->name, liveName);
        QCOMPARE(comp->name, name);
        QCOMPARE(comp->caption, caption);
        QCOMPARE(comp->system, system);
    }

    // The completed grid is the live grid in its order without the pre-dispatch, business and automatic
    // bundle columns, its check column moved to the front; no two columns of a grid share a name.
    void completedGridIsTheLiveGridLessThree()
    {
        const QList<ColumnDef> &live = DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live);
        const QList<ColumnDef> &comp = DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed);
        // The expected order is built from the live table itself, so a column added to the live
        // grid must also appear in the completed one, at the same place, or be added to the
        // exceptions below.
        QList<int> expected;
        for (int id : idsOf(live)) {
            // CHK is skipped here because it is put in front after the loop; kept, it would be
            // expected twice. Live columns A, PRE_CTH_YN, CHK, B would give CHK, A, B.
            if (id != int(ColId::PRE_CTH_YN) && id != int(ColId::BTOB_YN) && id != int(ColId::AUTO_GRP_YN) &&
                id != int(ColId::CHK))
                expected << id;
        }
        expected.prepend(int(ColId::CHK));
        QCOMPARE(idsOf(comp), expected);
        // The live grid starts with another column, so CHK in front is a real difference between
        // the two grids.
        QCOMPARE(live.first().id, ColId::TODAY_ALL_NO);
        for (const QList<ColumnDef> *cols : {&live, &comp}) {
            // A set drops repeats, so two columns sharing a name would leave it smaller than the
            // list.
            QSet<QString> names;
            for (const ColumnDef &c : *cols)
                names.insert(c.name);
            QCOMPARE(names.size(), cols->size());
        }
    }

    // The export columns repeat the address, telephone and name cells for an order copied from an export
    // path and stay empty for any other order, on both grids.
    void exportColumnsRepeatTheirSources_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("exportCopy");
        QTest::newRow("live, export copy") << false << true;
        QTest::newRow("live, other order") << false << false;
        QTest::newRow("completed, export copy") << true << true;
        QTest::newRow("completed, other order") << true << false;
    }
    void exportColumnsRepeatTheirSources()
    {
        QFETCH(bool, completed);
        QFETCH(bool, exportCopy);
        // The list holds 1010 alone: an order with PATH 1010 counts as an export copy, one with
        // 1001 does not. It is filled before the row is parsed and its derived fields are
        // refreshed.
        gsl_O3Flag2 = QStringList{QStringLiteral("1010")};
        auto o = std::make_shared<TA1ORDER>();
        proc_ParseA1Row(*o, a1Values(QStringLiteral("2601020001"), QStringLiteral("2001"), QStringLiteral("1"),
                                     {{PATH, exportCopy ? QStringLiteral("1010") : QStringLiteral("1001")},
                                      {int(A1::ORD_CU_NAME), QStringLiteral("홍길동")}}));
        refreshDerived(*o);
        // Declared before the model that is given its address, so it is destroyed after the model.
        BoardCounters counters;
        DeliveryOrderModel model(completed ? DeliveryOrderModel::Grid::Completed : DeliveryOrderModel::Grid::Live,
                                 &counters);
        model.appendOrder(o);
        // Each export column is paired with the column whose cell it repeats.
        const std::pair<ColId, ColId> pairs[] = {{ColId::EXCEL_ADDR, ColId::ADDR4},
                                                 {ColId::EXCEL_CU_TEL, ColId::CU_TEL},
                                                 {ColId::EXCEL_CU_NAME, ColId::CU_NAME}};
        for (const auto &[exportCol, source] : pairs) {
            const QVariant source0 = model.cellValue(0, source);
            // The source has to hold text, otherwise a blank export cell would match a blank
            // source and prove nothing.
            QVERIFY(!source0.toString().isEmpty());
            // For any other order the expected cell is an invalid QVariant, not the source's text.
            QCOMPARE(model.cellValue(0, exportCol), exportCopy ? source0 : QVariant());
        }
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file, not in
// a header.
QTEST_MAIN(TestOrderColumns)
#include "tst_ordercolumns.moc"
