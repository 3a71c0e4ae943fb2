// The goods writes against the test server: each one changes what the next load serves.

#include "../../orders/sessiontestbed.h"
#include "channel/reply.h"
#include "foundation/records/records_store.h"
#include "msgboxanswerer.h"
#include "procs_goods.h"
#include "stores/goods/goodsupload.h"
#include "stores/goods/linkmatch.h"
#include "stores/goods/optionupload.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::stores;

namespace {

const QString kStore = QStringLiteral("S000001");

// Builds the result of a sheet read without any workbook. Rows are padded with empty cells to the
// width of the widest one, so {"1", "거부상품", "1000"} becomes eight cells like the caption row.
kv::sheet::SheetResult sheetOf(const QList<QStringList> &rows)
{
    kv::sheet::SheetResult read;
    int width = 0;
    for (const QStringList &r : rows)
        width = std::max(width, int(r.size()));
    for (QStringList r : rows) {
        r.resize(width);
        read.sheet.rows << r;
    }
    return read;
}

// Column 0 of the table is the store and column 2 the goods name. The names come in table order,
// which lets a test find new goods at the end.
QStringList goodsNames(kvts::Dataset &data, const QString &st)
{
    QStringList out;
    for (const auto &g : data.findRows(QStringLiteral("ref_goods"), 0, st))
        out << g.value(2);
    return out;
}

} // namespace

// These tests send real requests over the channel to a test server and then look into the server's
// own data, so they cover the parameter layout and the server's handling together, not just the
// reply.
class TstGoodsServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // A new server for each test keeps the goods, options and links that one test writes out
        // of the next. If the connection fails, QVERIFY in init makes Qt skip the test body.
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
    }
    void cleanup() { m_bed.reset(); }

    // Two good rows are added, the scripted refusal comes back with its code.
    void goodsUpload()
    {
        auto &data = m_bed->server().data();
        // Counted before the upload, so the test does not depend on how many goods the server is
        // seeded with.
        const qsizetype before = goodsNames(data, kStore).size();
        const auto plan = planGoodsUpload(sheetOf({goodsSheetCaptions(),
                                                   {"0", "새상품", "5000", "", "2024-01-01~2024-12-31"},
                                                   {"1", "거부상품", "1000"},
                                                   {"2", "둘째", "3000", "2500", "", "11:00~14:00", "3", "1"}}));
        ChannelStoreCalls calls;
        const auto report = runGoodsUpload(calls, plan, kStore, QStringLiteral("tester"));
        QCOMPARE(report.added, 2);
        // A refusal does not end the run: "둘째" comes after the refused row and is still added.
        QCOMPARE(report.refused.size(), 1);
        QVERIFY(report.refused.first().contains(QStringLiteral("-9:")));
        const QStringList names = goodsNames(data, kStore);
        QCOMPARE(names.size(), before + 2);
        QCOMPARE(names.mid(names.size() - 2), (QStringList{"새상품", "둘째"}));
        // The last row is "둘째", which has a time window but no period. The time is stored as
        // "11001400" and the period stays empty.
        const auto added = data.findRows(QStringLiteral("ref_goods"), 0, kStore).last();
        QCOMPARE(added.value(14), QStringLiteral("11001400"));
        QCOMPARE(added.value(13), QString());
    }

    // Six values keep registering an order app; thirteen save goods.
    void saveTellsItsMeaningsApart()
    {
        auto &data = m_bed->server().data();
        const qsizetype before = goodsNames(data, kStore).size();
        ChannelStoreCalls calls;
        // This is the procedure that also saves goods, so the server has to go by the number of
        // values. Here there are six, each followed by the separator, with the third empty.
        const QString text = calls.call(QStringLiteral("CS05_02_V01"), kSingleCall,
                                        QStringLiteral("tester│1││S000001│1│앱매장│"), kv::stores::kStoreTimeoutMs);
        QVERIFY(!text.isEmpty());
        QVERIFY(kv::ServerReply::parse(text).isSuccess());
        QCOMPARE(goodsNames(data, kStore).size(), before);
    }

    // The option upload deletes the store's seeded options and add-ons and serves the uploaded ones.
    void optionUploadReplaces()
    {
        auto &data = m_bed->server().data();
        // Goods 00003 must have options at the start, or finding none after the upload would prove
        // nothing.
        QVERIFY(!kvts::goods::optionRows(data, kStore, QStringLiteral("00003")).isEmpty());
        OptionSheetPlan plan;
        plan.options << OptionRow{3, QStringLiteral("00001"), QStringLiteral("1"), QStringLiteral("곱빼기"),
                                  QStringLiteral("1000")};
        plan.addOns << AddOnRow{3, QStringLiteral("00001"), QStringLiteral("00002")};
        ChannelStoreCalls calls;
        const auto report = runOptionUpload(calls, plan, kStore, QStringLiteral("tester"));
        // One option and one add-on, counted together.
        QCOMPARE(report.added, 2);
        QCOMPARE(report.boxes(), QStringList());
        // Goods 00003 is not in the plan and still loses its options, because the upload replaces
        // those of the whole store.
        QVERIFY(kvts::goods::optionRows(data, kStore, QStringLiteral("00003")).isEmpty());
        const auto rows = kvts::goods::optionRows(data, kStore, QStringLiteral("00001"));
        // The add-on is served as an option row as well, ahead of the real option, and carries "5"
        // in column 4.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(4), QStringLiteral("5"));
        QCOMPARE(rows.at(1).value(5), QStringLiteral("곱빼기"));
    }

    // A name typed in a slot comes back with its link number; a cleared one is deleted.
    void linkRoundTrip()
    {
        TST_LIST store;
        TGOODS_LIST g;
        g.ST_GOODS_NO = QStringLiteral("00001");
        g.GOODS_NAME = QStringLiteral("짜장면");
        store.GOODS_LIST << g;
        store.SL_GOODS_NO << QStringLiteral("00001");
        LinkGridModel model;
        model.fillGoods(store);
        model.setData(model.index(0, LinkGridModel::nameColumn(2, 1)), QStringLiteral("요기요짜장"));
        ChannelStoreCalls calls;
        QCOMPARE(func_GoodsLink_SaveAll(calls, model, QStringLiteral("tester"), kStore).saved, 1);
        // Empties the typed cells so that the name and number checked next can only come from the
        // load.
        model.clearCells(1);
        QVERIFY(proc_GoodsLink_Load(calls, model, QStringLiteral("B0101"), kStore));
        const QString linkNo = model.cell(0, LinkGridModel::seqColumn(2, 1)).toString();
        QVERIFY(!linkNo.isEmpty());
        QCOMPARE(model.cell(0, LinkGridModel::nameColumn(2, 1)).toString(), QStringLiteral("요기요짜장"));
        // Only the name is cleared. The row still holds its link number, and the save counts this
        // as one change, the deletion.
        model.setData(model.index(0, LinkGridModel::nameColumn(2, 1)), QString());
        QCOMPARE(func_GoodsLink_SaveAll(calls, model, QStringLiteral("tester"), kStore).saved, 1);
        model.clearCells(1);
        QVERIFY(proc_GoodsLink_Load(calls, model, QStringLiteral("B0101"), kStore));
        QCOMPARE(model.cell(0, LinkGridModel::seqColumn(2, 1)).toString(), QString());
    }

private:
    std::unique_ptr<kv::test::SessionTestbed> m_bed;
};

QTEST_MAIN(TstGoodsServer)
#include "tst_goodsserver.moc"
