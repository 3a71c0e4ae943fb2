// Order-app goods matching: links placed into the five slots per app, the slot modes of a save, and the
// matching workbook's upload (refused when empty or foreign, otherwise replacing every name).

#include "../storecalls_fake.h"
#include "foundation/records/records_store.h"
#include "foundation/text/params.h"
#include "stores/goods/linkmatch.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridexport.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <optional>

using kv::stores::LinkGridModel;

namespace {

// Fills GOODS_LIST and SL_GOODS_NO in step, so index i in one belongs to index i in the other.
// "00001" gives the name "메뉴00001", which the save tests expect in their error texts.
TST_LIST storeWith(const QStringList &goodsNos)
{
    TST_LIST store;
    for (const QString &no : goodsNos) {
        TGOODS_LIST g;
        g.ST_GOODS_NO = no;
        g.GOODS_NAME = QStringLiteral("메뉴") + no;
        g.ORD_PRICE = QStringLiteral("8000");
        g.DATA_STATUS = QStringLiteral("1");
        store.GOODS_LIST << g;
        store.SL_GOODS_NO << no;
    }
    return store;
}

// Writes the rows through the program's own exporter with the real captions and bands, so the
// upload reads a sheet laid out like an exported one. The result is the file's path, or an empty
// string when the export fails. The file name is fixed, so one folder holds one such sheet.
QString writeSheet(const QString &folder, const QList<QStringList> &rows)
{
    QList<kv::GridColumn> columns;
    QList<kv::grid::ExportColumn> exported;
    for (const QString &c : kv::stores::linkSheetCaptions()) {
        columns.append({c, c, true, false, false});
        exported.append({c, QString(), false, true});
    }
    kv::TextRowModel model(columns);
    for (const QStringList &r : rows) {
        QList<QVariant> cells;
        for (const QString &v : r)
            cells << v;
        model.appendRow(cells);
    }
    const QString file = folder + QStringLiteral("/links.xlsx");
    if (!kv::grid::exportRowsToXlsx(model, exported, file, nullptr, kv::stores::linkSheetBands()))
        return {};
    return file;
}

} // namespace

// The tests drive the grid model directly. Where a server is needed, replies are queued in
// FakeStoreCalls before the run, are used up in call order, and the recorded requests are compared
// afterwards.
class TstLinkMatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void slotModes_data()
    {
        QTest::addColumn<QString>("linkNo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mode");
        // The mode follows from two questions: is there a link number, and is there a name once
        // blanks are ignored? Neither gives "", a name alone "1", both "2", a number alone "0".
        // The function never sees the loaded name, so an edited name on a linked slot also gives
        // "2".
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        QTest::newRow("spaces only") << " "
                                     << "  "
                                     << "";
        QTest::newRow("new name") << ""
                                  << "짜장"
                                  << "1";
        QTest::newRow("linked, unchanged") << "77"
                                           << "짜장"
                                           << "2";
        QTest::newRow("linked, cleared") << "77"
                                         << " "
                                         << "0";
    }
    void slotModes()
    {
        QFETCH(QString, linkNo);
        QFETCH(QString, name);
        QTEST(kv::stores::linkSlotMode(linkNo, name), "mode");
    }

    // The price column reads the delivery price as a number; a text that is no number, "nan" or "inf" is 0.
    void goodsPrice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("price");
        QTest::newRow("number") << "8000" << 8000.0;
        QTest::newRow("decimals") << "8000.5" << 8000.5;
        // A grouping comma is not removed here, so "8,000" counts as no number and gives 0. The
        // option upload differs: it turns "1,500" into 1500.
        QTest::newRow("grouped") << "8,000" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("-inf") << "-inf" << 0.0;
    }
    void goodsPrice()
    {
        QFETCH(QString, stored);
        TST_LIST store = storeWith({QStringLiteral("00001")});
        store.GOODS_LIST[0].ORD_PRICE = stored;
        LinkGridModel model;
        model.fillGoods(store);
        QTEST(model.cell(0, 2).toDouble(), "price");
    }

    // Six links of one goods and app: five shown; unknown goods and apps left out.
    void linksFillFirstFreeSlots()
    {
        LinkGridModel model;
        // Qt's tester checks the model's signals, indexes and row counts while the calls below
        // change it. It has to be attached before the first fill to see that change.
        QAbstractItemModelTester tester(&model);
        model.fillGoods(storeWith({QStringLiteral("00001"), QStringLiteral("00002")}));
        QList<QStringList> links;
        for (int i = 1; i <= 6; ++i)
            links << QStringList{QString::number(100 + i), "", "00001", "2", QStringLiteral("요%1").arg(i)};
        // A link row holds the link number, an unused cell, the goods number, the app and the
        // name. Goods 00009 is not in the grid and app 4 is not one of its apps, so links 201 and
        // 202 find no slot.
        links << QStringList{"200", "", "00002", "1", "배"} << QStringList{"201", "", "00009", "1", "x"}
              << QStringList{"202", "", "00002", "4", "x"};
        // The result counts the links placed, not those passed in: of nine, five go to goods 00001
        // and one to 00002, which makes 6.
        QCOMPARE(model.applyLinks(links), 6);
        // Slots fill in the order the links arrive: 101 takes slot 1 and 105 takes slot 5, so 106
        // is the one left over.
        QCOMPARE(model.cell(0, LinkGridModel::seqColumn(2, 5)).toString(), QStringLiteral("105"));
        QCOMPARE(model.cell(0, LinkGridModel::nameColumn(2, 1)).toString(), QStringLiteral("요1"));
        QCOMPARE(model.cell(1, LinkGridModel::nameColumn(1, 1)).toString(), QStringLiteral("배"));
        QVERIFY(model.flags(model.index(0, LinkGridModel::nameColumn(3, 5))) & Qt::ItemIsEditable);
        // Link numbers stay read-only because the save tells an update or a delete from an add by
        // them.
        QVERIFY(!(model.flags(model.index(0, LinkGridModel::seqColumn(3, 5))) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    }

    // A save with no edit sends "2" for every link; a cleared name deletes, a new one adds.
    void saveSendsEverySlot()
    {
        LinkGridModel model;
        model.fillGoods(storeWith({QStringLiteral("00001")}));
        model.applyLinks({{"11", "", "00001", "1", "가"}, {"12", "", "00001", "3", "나"}});
        // Clearing the name leaves link number 12 in its own column. The save needs it there to
        // name the link it deletes.
        model.setData(model.index(0, LinkGridModel::nameColumn(3, 1)), QString());
        // Slot 1 of app 2 stays empty. The new name in slot 2 must still go out, and the empty
        // slot before it must send nothing.
        model.setData(model.index(0, LinkGridModel::nameColumn(2, 2)), QStringLiteral("다"));
        kv::test::FakeStoreCalls calls;
        calls.callAnswers << kv::test::replyText("1") << kv::test::replyText("1") << kv::test::replyText("-1", "없음");
        const auto result =
            kv::stores::func_GoodsLink_SaveAll(calls, model, QStringLiteral("kim"), QStringLiteral("S1"));
        QStringList sent;
        for (const auto &r : calls.requests)
            sent << QString(r.params).replace(kv::kParamSep, QStringLiteral("|"));
        // Each request carries the user, mode, link number, store, goods, app and name, with a
        // separator after the last one too. Apps go out in the order 1, 2, 3: link 11 is kept, "다"
        // is added without a number, and link 12 is deleted without a name.
        QCOMPARE(sent, (QStringList{"kim|2|11|S1|00001|1|가|", "kim|1||S1|00001|2|다|", "kim|0|12|S1|00001|3||"}));
        // Two calls were answered "1". The third was refused with "-1", so it is not counted and
        // leaves an error line with the goods, the code and the server's text.
        QCOMPARE(result.saved, 2);
        QCOMPARE(result.errors, QStringLiteral("메뉴00001(00001):-1") + kv::kParamSep + QStringLiteral("없음\r\n"));
    }

    // A slot whose outcome is unknown (no reply, a reply that cannot be read) stops the run: it is listed as
    // unknown, apart from the slots never sent, and the links are to be read again.
    void saveStopsAtAnUnknownOutcome_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("no reply") << std::optional<QString>();
        QTest::newRow("unreadable") << std::optional<QString>(QStringLiteral("<html>"));
    }
    void saveStopsAtAnUnknownOutcome()
    {
        QFETCH(std::optional<QString>, answer);
        LinkGridModel model;
        model.fillGoods(storeWith({QStringLiteral("00001")}));
        model.applyLinks(
            {{"11", "", "00001", "1", "가"}, {"12", "", "00001", "2", "나"}, {"13", "", "00001", "3", "다"}});
        kv::test::FakeStoreCalls calls;
        // The second reply is there to be left over: a run that went on after the unknown slot
        // would use it and show up as a second request.
        calls.callAnswers << answer << kv::test::replyText("1");
        const auto result =
            kv::stores::func_GoodsLink_SaveAll(calls, model, QStringLiteral("kim"), QStringLiteral("S1"));
        QCOMPARE(calls.requests.size(), 1);
        QVERIFY(result.stopped);
        QCOMPARE(result.unknown, QStringLiteral("메뉴00001(00001)"));
        // Three links were loaded. The first is unknown and the other two were never sent; empty
        // slots do not count.
        QCOMPARE(result.notSent, 2);
        QCOMPARE(result.errors,
                 QStringLiteral("응답을 받지 못해 저장되었는지 알 수 없는 칸: 메뉴00001(00001)\r\n"
                                "저장을 중단했습니다. 보내지 못한 칸: 2\r\n목록을 다시 불러옵니다.\r\n"));
    }

    void linkLoad()
    {
        LinkGridModel model;
        model.fillGoods(storeWith({QStringLiteral("00001")}));
        kv::test::FakeStoreCalls calls;
        // The first page brings a row and the second answers "0". The load then returns false and
        // logs the code, but the row already read stays in the grid.
        calls.pageAnswers << QList<QByteArray>{kv::test::page("1", {{"31", "x", "00001", "1", "가"}}),
                                               kv::test::page("0")};
        QVERIFY(!kv::stores::proc_GoodsLink_Load(calls, model, QStringLiteral("B1"), QStringLiteral("S1")));
        QCOMPARE(calls.requests.first().params, QStringLiteral("3│B1│S1│N│"));
        QCOMPARE(model.cell(0, LinkGridModel::seqColumn(1, 1)).toString(), QStringLiteral("31"));
        QVERIFY(calls.logs.first().startsWith(QStringLiteral("CS05_09_V01 is Fail 0")));
    }

    void upload_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("problems");
        // Cell 0 is the goods number, cells 4 to 8 are the five names of app 1, and cell 9 is the
        // first name of app 2.
        QStringList known{"00001", "x", "1", "1", "배1", "", "", "", "", "요1"};
        QStringList foreign{"99999", "x", "1", "1", "배1"};
        QTest::newRow("names replace the grid's") << QList<QStringList>{known} << false << 0;
        // An empty file is refused without a row problem, while a file with only foreign goods is
        // refused and also reports its row. One known row is enough to accept the file.
        QTest::newRow("empty file") << QList<QStringList>{} << true << 0;
        QTest::newRow("no goods of the store") << QList<QStringList>{foreign} << true << 1;
        QTest::newRow("one foreign row reported") << QList<QStringList>{known, foreign} << false << 1;
    }
    void upload()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, refused);
        QFETCH(int, problems);
        kv::test::TempProgramFolder folder;
        LinkGridModel model;
        model.fillGoods(storeWith({QStringLiteral("00001"), QStringLiteral("00002")}));
        model.applyLinks({{"11", "", "00001", "1", "old"}, {"12", "", "00002", "3", "keep?"}});
        // The read fills the model itself as well as returning the plan, so the checks below look
        // at the grid for both outcomes.
        const auto plan =
            kv::stores::func_Excel_LinkRead(kv::sheet::readFirstSheetFile(writeSheet(folder.path(), rows)), model);
        QCOMPARE(!plan.refusal.isEmpty(), refused);
        QCOMPARE(plan.problems.size(), problems);
        if (refused) { // nothing changed
            QCOMPARE(model.cell(0, LinkGridModel::nameColumn(1, 1)).toString(), QStringLiteral("old"));
            QCOMPARE(model.cell(1, LinkGridModel::nameColumn(3, 1)).toString(), QStringLiteral("keep?"));
            return;
        }
        QCOMPARE(model.cell(0, LinkGridModel::nameColumn(1, 1)).toString(), QStringLiteral("배1"));
        QCOMPARE(model.cell(0, LinkGridModel::nameColumn(2, 1)).toString(), QStringLiteral("요1"));
        // The upload replaces names but keeps link numbers, so the next save updates link 11
        // instead of adding a second link.
        QCOMPARE(model.cell(0, LinkGridModel::seqColumn(1, 1)).toString(), QStringLiteral("11"));
        // A goods missing from the workbook loses its names, so the save deletes its links.
        QCOMPARE(model.cell(1, LinkGridModel::nameColumn(3, 1)).toString(), QString());
        QCOMPARE(kv::stores::linkSlotMode(QStringLiteral("12"), QString()), QStringLiteral("0"));
    }
};

QTEST_MAIN(TstLinkMatch)
#include "tst_linkmatch.moc"
