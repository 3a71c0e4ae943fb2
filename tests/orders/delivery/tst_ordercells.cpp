// The live board's cells of an order: the taking store kept only while dispatched, the list index after
// removals, the pay type, the live cells, and the customer's phone and a completed row's privacy by user
// kind.
#include "orderrows_testkit.h"

using namespace orderrowstest;

// Feeds hand-made order rows through the record and the board model and compares what a reader of
// the cells gets. Qt Test calls each slot once per row of its matching _data slot, with init() and
// cleanup() around each call. Most tests build a text list with a1Values, turn it into a record
// and read it back through DeliveryOrderModel::cellValue; the parsing and list tests work on
// TA1ORDER and TA1Orders directly. Tests change process-wide globals such as USER_INFO and the
// gsl_ lists, so they rely on the reset around each row.
class TestOrderCells : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        // The assignment builds the new folder object before it destroys the previous row's, and
        // the last one lives until the test object itself is destroyed.
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    void cleanup() { kv::resetGlobals(); }

    void takingStoreKeptOnlyWhileDispatched_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("2001") << "2001" << false;
        QTest::newRow("3003") << "3003" << true;
        QTest::newRow("4001") << "4001" << true;
        QTest::newRow("4002") << "4002" << false;
        // The last four rows pin how the status is read: as a number, not as text. "03001" and
        // "+3001" both count as 3001 and keep the store, text that is no number counts as not
        // dispatched, and 4003 shows that a value above 4001 does not keep it.
        QTest::newRow("not a number") << "x" << false;
        QTest::newRow("leading zero") << "03001" << true;
        QTest::newRow("signed") << "+3001" << true;
        QTest::newRow("beyond 4001") << "4003" << false;
    }
    // Every way of reading an emptied text gives empty, its neighbours and the row as read stay, a write
    // afterwards reads back, and reading a row again brings the text back when the status keeps it.
    void takingStoreKeptOnlyWhileDispatched()
    {
        QFETCH(QString, status);
        QFETCH(bool, kept);
        const QStringList values = a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                            {{CTH_ST, QStringLiteral("T1")}, {CTH_DVRY_TYPE, QStringLiteral("D1")}});
        const kv::PackedRow row = kv::PackedRow::fromTexts(values);
        TA1ORDER o;
        // Parsing must empty the two texts in the record only. The packed row is compared with its
        // source texts further down, so a change written through to it would fail there.
        proc_ParseA1Row(o, row);
        QCOMPARE(o.CTH_ST_CODE().isEmpty(), !kept);
        QCOMPARE(o.CTH_DVRY_TYPE_CD().isEmpty(), !kept);
        QCOMPARE(o.text(A1::CTH_ST_CODE), kept ? QStringLiteral("T1") : QString());
        QCOMPARE(o.utf8(A1::CTH_DVRY_TYPE_CD).toByteArray(), kept ? QByteArray("D1") : QByteArray());
        QCOMPARE(o.isEmpty(A1::CTH_ST_CODE), !kept);
        QCOMPARE(o.is(A1::CTH_ST_CODE, QLatin1StringView("T1")), kept);
        QCOMPARE(o.is(A1::CTH_ST_CODE, QLatin1StringView("")), !kept);
        // int(next) works as an index because the A1 values are also the column positions in the
        // text list.
        for (const A1 next : {A1::CTH_WK_ARR_TIME, A1::CTH_BR_CODE, A1::DVRY_LOCK_TIME, A1::READY_CHANGE_DATE})
            QCOMPARE(o.text(next), values.at(int(next)));
        QCOMPARE(row.texts(), values);

        // The new text is longer than the old one and mixes Hangul with ASCII: 4 characters but 8
        // bytes in UTF-8, against 2 bytes for "T1". Mixing up characters and bytes, or overrunning
        // the old slot, would show up here or in the neighbour checked below.
        o.set(A1::CTH_ST_CODE, QStringLiteral("가게T2"));
        QCOMPARE(o.CTH_ST_CODE(), QStringLiteral("가게T2"));
        QVERIFY(!o.isEmpty(A1::CTH_ST_CODE));
        // Writing one of the two emptied texts must not bring the other one back.
        QCOMPARE(o.CTH_DVRY_TYPE_CD().isEmpty(), !kept);
        QCOMPARE(o.text(A1::CTH_WK_ARR_TIME), values.at(int(A1::CTH_WK_ARR_TIME)));

        // The same record read again from a dispatched row keeps both.
        QStringList dispatched = values;
        dispatched[int(A1::ORD_STATUS_CD)] = QStringLiteral("3001");
        // The same object is parsed again on purpose: neither the written "가게T2" nor the emptied
        // state may survive from the earlier parse.
        proc_ParseA1Row(o, kv::PackedRow::fromTexts(dispatched));
        QCOMPARE(o.CTH_ST_CODE(), QStringLiteral("T1"));
        QCOMPARE(o.CTH_DVRY_TYPE_CD(), QStringLiteral("D1"));
        proc_ParseA1Row(o, row);
        QCOMPARE(o.CTH_ST_CODE().isEmpty(), !kept);
    }

    void orderListIndexFollowsRemovals()
    {
        TA1Orders list;
        for (int i = 0; i < 10; ++i) {
            auto o = std::make_shared<TA1ORDER>();
            o->set(A1::ORD_NO, QString::number(i));
            list.add(o);
        }
        // Positions shift after each removal. Taking out position 2 leaves 0,1,3,4,5,6,7,8,9, so
        // position 5 now holds "6". After the second removal the list is 0,1,3,4,5,7,8,9, which
        // puts "3" at 2 and "9" at 7. Removed numbers must give -1, not a stale position.
        list.removeAt(2);
        list.removeAt(5); // was "6"
        QCOMPARE(list.indexOf(QStringLiteral("3")), 2);
        QCOMPARE(list.indexOf(QStringLiteral("9")), 7);
        QCOMPARE(list.indexOf(QStringLiteral("2")), -1);
        QCOMPARE(list.indexOf(QStringLiteral("6")), -1);
        // A record held by two lists survives its removal from one.
        TA1Orders other;
        other.add(list.at(0));
        // A weak pointer adds no owner, so it shows when the last list lets go. If the number
        // index kept its own reference after clear(), the final check would fail.
        std::weak_ptr<TA1ORDER> weak = list.at(0);
        list.clear();
        QVERIFY(!weak.expired());
        other.clear();
        QVERIFY(weak.expired());
    }

    void payType_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("goodsPay");
        QTest::addColumn<QString>("want");
        // The goods pay code stays "2" and the pay type "1001" in all three rows, so the charge
        // code alone changes the text: "3" adds the start-place prefix and "2" gives prepaid.
        QTest::newRow("destination cash to rider") << "1"
                                                   << "2"
                                                   << "현금(P)";
        QTest::newRow("start cash to rider") << "3"
                                             << "2"
                                             << "출발지-현금(P)";
        QTest::newRow("prepaid") << "2"
                                 << "2"
                                 << "선결제";
    }
    void payType()
    {
        QFETCH(QString, charge);
        QFETCH(QString, goodsPay);
        const PA1Order o =
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{CHARGE, charge}, {PAY_TYPE, QStringLiteral("1001")}, {GOODS_PAY, goodsPay}}));
        QFETCH(QString, want);
        QCOMPARE(o->GetPayType(), want);
    }

    void liveCells_data()
    {
        QTest::addColumn<QMap<int, QString>>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("want");
        using M = QMap<int, QString>;
        // The takeout flag wins over the stored amount: 3000 is in the row, yet the cell shows 0.
        QTest::newRow("takeout fee 0") << M{{TAKEOUT, "Y"}, {DVRY_AMT, "3000"}} << int(ColId::DVRY_AMT) << QVariant(0);
        QTest::newRow("mng fee 2001") << M{{STATUS, "2001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(0);
        QTest::newRow("mng fee 3001") << M{{STATUS, "3001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(500);
        // The fraction is cut before the division by 1000: 1234.9 becomes 1234 and then 1.234.
        // Rounding would give 1.235.
        QTest::newRow("distance") << M{{DISTANCE, "1234.9"}} << int(ColId::DISTANCE) << QVariant(1.234);
        QTest::newRow("negative distance") << M{{DISTANCE, "-5"}} << int(ColId::DISTANCE) << QVariant(0.0);
        // The path is replaced only in combination with the service type: 1039 becomes 5000 for
        // type 2 but stays 1039 for type 1.
        QTest::newRow("path 1039/2") << M{{PATH, "1039"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5000"));
        QTest::newRow("path 1039/1") << M{{PATH, "1039"}, {SERVICE_TYPE, "1"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("1039"));
        QTest::newRow("path 1069/2") << M{{PATH, "1069"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5001"));
        // The start address (values 93 to 99): a delivery order has none and shows none.
        QTest::newRow("no start address") << M{} << int(ColId::SA_ADDR) << QVariant(QString());
        // Traced: 93, a space, 97, then in brackets 95, a space, 98 and 96 in parentheses, then
        // 99. Value 94 ("x") must not appear, and the space before "2층" comes from value 99
        // itself.
        QTest::newRow("start address") << M{{93, "역삼동"}, {94, "x"},   {95, "테헤란로"}, {96, "역삼1동"},
                                            {97, "737"},    {98, "152"}, {99, " 2층"}}
                                       << int(ColId::SA_ADDR)
                                       << QVariant(QStringLiteral("역삼동 737[테헤란로 152(역삼1동)] 2층"));
        // One filled part is enough to produce the whole pattern, so the fixed spaces and brackets
        // stay around the empty parts.
        QTest::newRow("start detail only")
            << M{{99, "2층"}} << int(ColId::SA_ADDR) << QVariant(QStringLiteral(" [ ()]2층"));
    }
    void liveCells()
    {
        using RowMap = QMap<int, QString>;
        // QFETCH is a macro, and the comma in QMap<int, QString> would split its arguments, hence
        // the alias.
        QFETCH(RowMap, row);
        // The model receives a pointer to the counters, so they are declared first and destroyed
        // after it.
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        const int r = model.appendOrder(
            record(a1Values(QStringLiteral("1"), row.value(STATUS, QStringLiteral("1001")), QStringLiteral("1"), row)));
        QFETCH(int, column);
        QFETCH(QVariant, want);
        QCOMPARE(model.cellValue(r, ColId(column)), want);
    }

    void customerPhoneMaskedByUserKind_data()
    {
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("orderBranch");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("masked");
        QTest::newRow("branch, own order") << "5003"
                                           << "B1"
                                           << "S1" << false;
        QTest::newRow("branch, foreign order") << "5003"
                                               << "B2"
                                               << "S1" << true;
        // Differs from the row above only in the store, which the test puts in gsl_StNo; that
        // alone lifts the mask.
        QTest::newRow("branch, foreign order of a known store") << "5003"
                                                                << "B2"
                                                                << "KNOWN" << false;
        QTest::newRow("agent") << "1003"
                               << "B2"
                               << "S1" << false;
    }
    void customerPhoneMaskedByUserKind()
    {
        QFETCH(QString, typeCode);
        USER_INFO.USER_TYPE_CD = typeCode;
        gsl_StNo = QStringList{QStringLiteral("KNOWN")};
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QFETCH(QString, orderBranch);
        QFETCH(QString, store);
        model.appendOrder(
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{BR_CODE, orderBranch}, {ST_CODE, store}, {CU_TEL2, QStringLiteral("01099998888")}})));
        const QString tel = model.cellValue(0, ColId::CU_TEL).toString();
        QFETCH(bool, masked);
        QCOMPARE(tel.contains(QLatin1Char('*')), masked);
        // The second number stays readable in all four cases, including the one where the first is
        // masked.
        QVERIFY(!model.cellValue(0, ColId::CU_TEL2).toString().contains(QLatin1Char('*')));
    }

    void completedRowPrivacy_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minutesAfter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mask"); // 0 kept, 1 short address, 2 asterisks
        QTest::newRow("finished 2h59") << "4001" << 179 << "" << 0;
        // The limit is inclusive: at 179 minutes the row is still open, at exactly 180 it is
        // hidden. The status then picks the form, a short address for 4001 and asterisks for 4002.
        QTest::newRow("finished 3h") << "4001" << 180 << "" << 1;
        QTest::newRow("cancelled 2h59") << "4002" << 179 << "" << 0;
        QTest::newRow("cancelled 3h") << "4002" << 180 << "" << 2;
        // A path listed in gsl_O3Flag2 exempts a finished order even after the three hours.
        QTest::newRow("finished 3h, export path") << "4001" << 180 << "P2" << 0;
    }
    void completedRowPrivacy()
    {
        QFETCH(QString, status);
        gsl_O3Flag2 = QStringList{QStringLiteral("P2")};
        // Same wall time as the END_DATE text below, so minutesAfter is the age of the row: 180
        // puts the clock at 12:00.
        const QDateTime base(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        QFETCH(int, minutesAfter);
        kv::platform::ScopedFakeClock clock(base.addSecs(60LL * minutesAfter));
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Completed, &counters);
        model.setClock(&nowStamp);
        QFETCH(QString, path);
        const PA1Order o = record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                           {{END_DATE, QStringLiteral("2026-01-02 09:00:00")}, {PATH, path}}));
        // Gives the unmasked rows a memo that must show, so an empty cell can only mean it was
        // hidden.
        o->set(A1::ORD_MEMO, QStringLiteral("memo"));
        model.appendOrder(o);
        QFETCH(int, mask);
        // Both kinds of mask hide the phone and the memo alike; only the address tells them apart.
        QCOMPARE(model.cellValue(0, ColId::CU_TEL).toString() == QLatin1String("***-****-****"), mask != 0);
        QCOMPARE(model.cellValue(0, ColId::ORD_MEMO).toString().isEmpty(), mask != 0);
        const QString addr = model.cellValue(0, ColId::ADDR4).toString();
        // The asterisks are a fixed 30, whatever the address length, so the cell does not reveal
        // it.
        if (mask == 2)
            QCOMPARE(addr, QString(30, QLatin1Char('*')));
        else if (mask == 1)
            QCOMPARE(addr, o->DERIVED().bmAddr());
        else
            QCOMPARE(addr, o->GetAddr());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here;
// without it the meta-object would be undefined at link time.
QTEST_MAIN(TestOrderCells)
#include "tst_ordercells.moc"
