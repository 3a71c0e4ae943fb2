// The option and add-on goods workbook: the template from a store's goods, and the upload that reads the
// whole file before the delete mark, keeps the option calls' order and sequences and reports every row.

#include "../storecalls_fake.h"
#include "channel/outcome.h"
#include "foundation/records/records_store.h"
#include "foundation/records/rowmodel.h"
#include "foundation/text/params.h"
#include "stores/goods/goodsflows.h"
#include "stores/goods/optionupload.h"
#include "stores/storeservices.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridexport.h"

#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Writes the rows under the real captions, or under the given ones to imitate a foreign sheet; the
// bands are the real ones either way. The result is the path, or an empty string when the export
// fails.
QString writeTemplate(const QString &folder, const Rows &rows, const QStringList &captions = {})
{
    // The counter lasts for the whole test run, so two sheets written into one folder get
    // different names, as refusedFiles needs.
    static int serial = 0;
    QList<kv::GridColumn> columns;
    QList<kv::grid::ExportColumn> exported;
    const QStringList heads = captions.isEmpty() ? kv::stores::optionSheetCaptions() : captions;
    for (const QString &c : heads) {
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
    const QString file = folder + QStringLiteral("/options%1.xlsx").arg(++serial);
    if (!kv::grid::exportRowsToXlsx(model, exported, file, nullptr, kv::stores::optionSheetBands()))
        return {};
    return file;
}

// Builds the ten cells A to J. The add-on band is A to D with the goods number in B and the
// add-on's in D; E stays blank; the option band is F to J with goods number, kind, name and price
// in G to J. The reported cells, such as "3행 H열", follow from this layout.
QStringList row(const QString &goodsNo, const QString &addOnNo, const QString &optGoodsNo = {},
                const QString &kind = {}, const QString &name = {}, const QString &price = {})
{
    // A band's goods name is written only where the band is used, as the template writes it.
    const QString addOnName = goodsNo.isEmpty() && addOnNo.isEmpty() ? QString() : QStringLiteral("이름");
    const QString optionName = optGoodsNo.isEmpty() && kind.isEmpty() ? QString() : QStringLiteral("이름");
    return {addOnName, goodsNo, QString(), addOnNo, QString(), optionName, optGoodsNo, kind, name, price};
}

// The goods numbers the upload accepts as the store's own. A number outside this set, such as
// 99999 or 12345, makes its band a reported problem.
const QSet<QString> kStoreGoods{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")};

// Builds one option with status "1" unless told otherwise; "0" marks it as stopped. Only the name
// is decoded from UTF-8, because it holds Korean text while the other values are plain ASCII.
TGOOD_OP op(const char *goodsNo, const char *kind, const char *name, const char *price, const char *status = "1")
{
    TGOOD_OP o;
    o.ST_GOODS_NO = QLatin1String(goodsNo);
    o.OPTION_TYPE = QLatin1String(kind);
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = QLatin1String(price);
    o.DATA_STATUS = QLatin1String(status);
    return o;
}

// An add-on link as the goods load fills it: the goods that offers it, then the offered goods.
TGOOD_OP addOn(const char *owner, const char *offered, const char *name, const char *status = "1")
{
    // Add-ons are stored as the same record with kind "5", which is why the sheet's option band
    // refuses that kind.
    TGOOD_OP o = op(owner, "5", name, "0", status);
    o.ST_GOODS_OP_NO = QLatin1String(offered);
    return o;
}

// Boxes answered in turn from a script (1 yes, 2 no; yes once the script runs out).
class ScriptedCalls : public kv::test::FakeStoreCalls
{
public:
    QList<int> answers;
    int showMsg(const QString &text, const QString &kind) override
    {
        // The base class runs first so that the box's text and kind are recorded; its own answer
        // is then replaced by the scripted one.
        kv::test::FakeStoreCalls::showMsg(text, kind);
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
};

// The main window's part of an upload: the open dialog hands over one file; every use is recorded.
class RecordingServices : public kv::stores::StoreScreenServices
{
public:
    QString file;
    // Holds the names of the services used, in order. Calls that no test looks at, such as
    // stepProgress, leave no entry.
    QStringList used;
    bool intakeClosed() override { return true; }
    void reloadSystemAddresses() override {}
    bool loadStorePlaces(const QString &, bool) override { return true; }
    QString chooseSaveFile(const QString &) override { return {}; }
    QString chooseOpenFile() override
    {
        used << QStringLiteral("open");
        return file;
    }
    void reloadReferenceLists(int) override { used << QStringLiteral("reinit"); }
    void showSyncProgress() override { used << QStringLiteral("progress"); }
    void stepProgress() override {}
    void closeProgress() override { used << QStringLiteral("closed"); }
};

} // namespace

// The tests cover three layers: building and checking rows without a server, runOptionUpload with
// a plan and queued replies, and GoodsFlows::optionUpload with the questions, the file dialog and
// the reload flag. A queued reply without a value stands for a lost answer.
class TstOptionUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The two bands fill from the top on their own; stopped options and add-ons are left out.
    void templateRows()
    {
        TST_LIST store;
        QCOMPARE(kv::stores::optionTemplateRows(store).size(), 0); // a store without options: headers only
        TGOODS_LIST a;
        a.ST_GOODS_NO = "00001";
        a.GOODS_NAME = QStringLiteral("짜장면");
        // The OP2 list is filled before OP1 on purpose: the expected rows still start with the OP1
        // entry, so the order comes from the template and not from the filling.
        a.OP2 = {op("00001", "2", "곱빼기", "1000")};
        // Each SL_ list gets one entry per record of its partner list. The texts themselves do not
        // matter here.
        a.SL_OP2 << QStringLiteral("x");
        a.OP1 = {op("00001", "1", "소", "0"), op("00001", "1", "중지", "0", "0")};
        a.SL_OP1 << QStringLiteral("x") << QStringLiteral("y");
        a.ADD = {addOn("00001", "00009", "군만두")};
        a.SL_ADD << QStringLiteral("x");
        TGOODS_LIST b;
        b.ST_GOODS_NO = "00002";
        b.GOODS_NAME = QStringLiteral("짬뽕");
        b.ADD = {addOn("00002", "00008", "단무지"), addOn("00002", "00007", "중지", "0")};
        b.SL_ADD << QStringLiteral("x") << QStringLiteral("y");
        store.GOODS_LIST = {a, b};
        store.SL_GOODS_NO << QStringLiteral("00001") << QStringLiteral("00002");
        const Rows rows = kv::stores::optionTemplateRows(store);
        // Two live add-ons and two live options remain after the stopped ones are dropped, so two
        // rows hold them all.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0),
                 (QStringList{"짜장면", "00001", "군만두", "00009", "", "짜장면", "00001", "1", "소", "0"}));
        // The bands are independent, so one row may mix goods: here the add-on belongs to 00002
        // and the option to 00001.
        QCOMPARE(rows.at(1),
                 (QStringList{"짬뽕", "00002", "단무지", "00008", "", "짜장면", "00001", "2", "곱빼기", "1000"}));
    }

    void rowChecks_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("addOns");
        QTest::addColumn<QString>("option");  // kind/name/price sent, or empty
        QTest::addColumn<QString>("problem"); // start of the reported cell, or empty
        // Data starts in sheet row 3, below the band row and the caption row. That is why a single
        // bad row is reported as "3행".
        QTest::newRow("add-on") << row("00001", "00002") << 1 << ""
                                << "";
        QTest::newRow("add-on without its number") << row("00001", "") << 0 << ""
                                                   << "3행 D열";
        QTest::newRow("add-on of another store") << row("00001", "99999") << 0 << ""
                                                 << "3행 D열";
        // Kind 4 is the highest accepted; 0 and 5 on either side are refused. The grouping comma
        // is removed from the price, so "1,500" is sent as 1500.
        QTest::newRow("option") << row("", "", "00003", "4", "곱빼기", "1,500") << 0 << "4/곱빼기/1500"
                                << "";
        QTest::newRow("option kind 0") << row("", "", "00003", "0", "x", "1") << 0 << ""
                                       << "3행 H열";
        QTest::newRow("option kind 5") << row("", "", "00003", "5", "x", "1") << 0 << ""
                                       << "3행 H열";
        // A name made only of blanks counts as missing, so the problem points at column I.
        QTest::newRow("option without name") << row("", "", "00003", "1", " ", "1") << 0 << ""
                                             << "3행 I열";
        QTest::newRow("option negative price") << row("", "", "00003", "1", "x", "-1") << 0 << ""
                                               << "3행 J열";
        // The price is read as a number and written out again without an exponent, so the server
        // never gets the form "1e20".
        QTest::newRow("option price of 1e20 in plain digits")
            << row("", "", "00003", "2", "x", "1e20") << 0 << "2/x/100000000000000000000"
            << "";
        QTest::newRow("option text price") << row("", "", "00003", "1", "x", "free") << 0 << ""
                                           << "3행 J열";
        QTest::newRow("option goods unknown") << row("", "", "12345", "1", "x", "1") << 0 << ""
                                              << "3행 G열";
        // One sheet row can yield an add-on and an option at once, and each band is checked with
        // its own goods number.
        QTest::newRow("both bands") << row("00001", "00003", "00002", "1", "보통", "0") << 1 << "1/보통/0"
                                    << "";
    }
    void rowChecks()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, addOns);
        QFETCH(QString, option);
        QFETCH(QString, problem);
        kv::test::TempProgramFolder folder;
        const auto plan = kv::stores::planOptionUpload(
            kv::sheet::readFirstSheetFile(writeTemplate(folder.path(), {cells})), kStoreGoods);
        QCOMPARE(plan.addOns.size(), addOns);
        // A row yields at most one option. With a bad cell it must yield none, so that a
        // half-checked option never reaches the plan.
        QCOMPARE(plan.options.size(), option.isEmpty() ? 0 : 1);
        if (!option.isEmpty()) {
            const auto &o = plan.options.first();
            QCOMPARE(QStringList({o.kind, o.name, o.price}).join(u'/'), option);
        }
        if (problem.isEmpty()) {
            QCOMPARE(plan.problems, QStringList());
        } else {
            QCOMPARE(plan.problems.size(), 1);
            QVERIFY2(plan.problems.first().startsWith(problem), qPrintable(plan.problems.first()));
            // A problem alone does not refuse a file, because its other rows may be good. The
            // refusal comes when no valid row is left, before the old options are marked for
            // deletion.
            if (!plan.hasValidRows()) // nothing valid: refused, so nothing is deleted
                QVERIFY(!plan.refusal.isEmpty());
        }
    }

    void refusedFiles()
    {
        kv::test::TempProgramFolder folder;
        QStringList wrong = kv::stores::optionSheetCaptions();
        // Index 7 is column H, the option kind. One foreign caption refuses the whole file,
        // although the row below it is valid, and the message names the column.
        wrong[7] = QStringLiteral("옵션번호");
        const auto badHead = kv::stores::planOptionUpload(
            kv::sheet::readFirstSheetFile(writeTemplate(folder.path(), {row("00001", "00002")}, wrong)), kStoreGoods);
        QVERIFY2(badHead.refusal.contains(QStringLiteral("H열")), qPrintable(badHead.refusal));
        const auto empty =
            kv::stores::planOptionUpload(kv::sheet::readFirstSheetFile(writeTemplate(folder.path(), {})), kStoreGoods);
        QVERIFY(!empty.refusal.isEmpty());
        kv::test::FakeStoreCalls calls;
        // The run itself must respect a refusal. Sending even the first mark for a refused plan
        // would delete the store's options with nothing to replace them.
        kv::stores::runOptionUpload(calls, empty, QStringLiteral("S1"), QStringLiteral("u"));
        kv::stores::runOptionUpload(calls, badHead, QStringLiteral("S1"), QStringLiteral("u"));
        QCOMPARE(calls.requests.size(), 0);
    }

    // The delete mark, add-ons then options each with its own sequence from 1, then the closing mark.
    void callOrderAndSequences()
    {
        kv::test::TempProgramFolder folder;
        // These are sheet rows 3, 4 and 5. The first two use both bands and the third only the
        // option band, which makes two add-ons and three options.
        const Rows rows{row("00001", "00002", "00001", "1", "소", "0"),
                        row("00001", "00003", "00002", "2", "맵게", "500"), row("", "", "00003", "3", "곱", "1,000")};
        const auto plan = kv::stores::planOptionUpload(
            kv::sheet::readFirstSheetFile(writeTemplate(folder.path(), rows)), kStoreGoods);
        QCOMPARE(plan.refusal, QString());
        kv::test::FakeStoreCalls calls;
        // Seven calls are expected: the first mark, two add-ons, three options and the closing
        // mark. Index 4 is the second option, from sheet row 4, and it is refused.
        for (int i = 0; i < 7; ++i)
            calls.callAnswers << kv::test::replyText(i == 4 ? QStringLiteral("0") : QStringLiteral("1"));
        const auto report = kv::stores::runOptionUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("kim"));
        QStringList sent;
        for (const auto &r : calls.requests)
            sent << r.proc + QLatin1Char(' ') + QString(r.params).replace(kv::kParamSep, QStringLiteral("|"));
        // The sequence counts rows sent, not rows accepted: the option after the refused one still
        // gets 3. The refusal does not stop the run either, so the closing mark goes out. The
        // marks differ in their last value, 0 to open and 1 to close.
        QCOMPARE(sent,
                 (QStringList{"CS05_14_V01 S1|0|", "CS05_12_V01 S1|00001|00002|1|", "CS05_12_V01 S1|00001|00003|2|",
                              "CS05_13_V01 S1|kim|00001|1|소|0|1|", "CS05_13_V01 S1|kim|00002|2|맵게|500|2|",
                              "CS05_13_V01 S1|kim|00003|3|곱|1000|3|", "CS05_14_V01 S1|1|"}));
        // Five rows were sent and one was refused. The two marks are not counted.
        QCOMPARE(report.added, 4);
        QCOMPARE(report.failures, QStringLiteral("실패상품\r\n4행 상품번호:00002,옵션명:2/맵게\r\n"));
        QCOMPARE(report.boxes(), QStringList{report.failures});
    }

    // The button's whole path: both questions, the file, then the check of every row before anything is
    // deleted. A "no" to any question, or to loading only the valid rows, leaves the store untouched.
    void uploadQuestions_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxStarts");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("sent");
        const QString first = QStringLiteral("하나반점 가맹점으로 업로드를");
        const QString second = QStringLiteral("하나반점 기존 저장되어있는");
        // The file's problems are shown inside the question. The bad row is the second data row,
        // so it is reported as row 4, and its kind in column H.
        const QString partial = QStringLiteral("잘못된 행이 있습니다.\r\n4행 H열");
        const Rows good{row("00001", "00002")};
        const Rows mixed{row("00001", "00002"), row("", "", "00003", "5", "x", "1")};
        // One valid row means three requests. The mixed file must give exactly the same three,
        // with its bad row simply left out.
        const QStringList all{"CS05_14_V01 S1|0|", "CS05_12_V01 S1|00001|00002|1|", "CS05_14_V01 S1|1|"};
        QTest::newRow("first question declined")
            << good << QList<int>{2} << QStringList{first} << false << QStringList();
        QTest::newRow("second question declined")
            << good << QList<int>{1, 2} << QStringList{first, second} << false << QStringList();
        QTest::newRow("both agreed") << good << QList<int>{1, 1} << QStringList{first, second} << true << all;
        QTest::newRow("bad row, valid rows declined")
            << mixed << QList<int>{1, 1, 2} << QStringList{first, second, partial} << true << QStringList();
        QTest::newRow("bad row, valid rows loaded")
            << mixed << QList<int>{1, 1, 1} << QStringList{first, second, partial} << true << all;
        // The third box only tells the refusal. The script has run out by then and answers yes,
        // and still nothing may be sent.
        QTest::newRow("no valid row") << Rows{row("", "", "00003", "0", "x", "1")} << QList<int>{1, 1}
                                      << QStringList{first, second, QStringLiteral("업로드할 수 있는 행이 없습니다.")}
                                      << true << QStringList();
    }
    void uploadQuestions()
    {
        QFETCH(Rows, rows);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxStarts);
        QFETCH(bool, opened);
        QFETCH(QStringList, sent);
        kv::test::TempProgramFolder folder;
        RecordingServices services;
        // The file exists even in the cases that decline, so an unopened dialog is due to the
        // answer and not to a missing file.
        services.file = writeTemplate(folder.path(), rows);
        QVERIFY(!services.file.isEmpty());
        kv::stores::installStoreScreenServices(&services);
        ScriptedCalls calls;
        calls.answers = answers;
        // Enough replies for the longest case: first mark, one row, closing mark. The declined
        // cases leave them unused.
        for (int i = 0; i < 3; ++i)
            calls.callAnswers << kv::test::replyText(QStringLiteral("1"));
        kv::stores::GoodsFlows flows(calls);
        // Starts as true so that the cases without an upload show the flow setting it to false,
        // not merely leaving it alone.
        bool reload = true;
        const int added = flows.optionUpload(QStringLiteral("S1"), QStringLiteral("하나반점"), QStringLiteral("kim"),
                                             kStoreGoods, &reload);
        // The services are a local object known elsewhere by pointer, so they are taken out before
        // the checks. A failing QCOMPARE returns at once and would otherwise leave a pointer to a
        // destroyed object for the next test.
        kv::stores::installStoreScreenServices(nullptr);
        QCOMPARE(calls.boxes.size(), boxStarts.size());
        for (int i = 0; i < boxStarts.size(); ++i)
            QVERIFY2(calls.boxes.at(i).startsWith(boxStarts.at(i)), qPrintable(calls.boxes.at(i)));
        QCOMPARE(services.used.contains(QStringLiteral("open")), opened);
        QStringList requests;
        for (const auto &r : calls.requests)
            requests << r.proc + QLatin1Char(' ') + QString(r.params).replace(kv::kParamSep, QStringLiteral("|"));
        QCOMPARE(requests, sent);
        QCOMPARE(added, sent.isEmpty() ? 0 : 1);
        QCOMPARE(reload, added > 0);
        // The progress window belongs to the sending alone; a declined or refused upload never
        // shows it.
        QCOMPARE(services.used.contains(QStringLiteral("progress")), !sent.isEmpty());
    }

    // An upload whose outcome is partly unknown (either mark or a row without a reply) is told in boxes that
    // wait for the user: an information box may close by itself. An upload that ended is told as before.
    void unknownOutcomeBoxesWait_data()
    {
        QTest::addColumn<QStringList>("replies"); // the marks' and the row's replies in turn; "" none
        QTest::addColumn<bool>("unknown");
        const QString done = kv::test::replyText(QStringLiteral("1"));
        QTest::newRow("all done") << QStringList{done, done, done} << false;
        // The list ends at the lost reply, because the run stops there when a mark or a row has no
        // answer.
        QTest::newRow("first mark lost") << QStringList{QString()} << true;
        QTest::newRow("the row lost") << QStringList{done, QString()} << true;
        QTest::newRow("closing mark lost") << QStringList{done, done, QString()} << true;
    }
    void unknownOutcomeBoxesWait()
    {
        QFETCH(QStringList, replies);
        QFETCH(bool, unknown);
        kv::test::TempProgramFolder folder;
        RecordingServices services;
        services.file = writeTemplate(folder.path(), Rows{row("00001", "00002")});
        QVERIFY(!services.file.isEmpty());
        kv::stores::installStoreScreenServices(&services);
        ScriptedCalls calls;
        for (const QString &r : std::as_const(replies))
            calls.callAnswers << (r.isEmpty() ? std::optional<QString>() : std::optional<QString>(r));
        kv::stores::GoodsFlows flows(calls);
        bool reload = false;
        flows.optionUpload(QStringLiteral("S1"), QStringLiteral("하나반점"), QStringLiteral("kim"), kStoreGoods,
                           &reload);
        kv::stores::installStoreScreenServices(nullptr);
        // The two questions, then what the run tells (an upload that ended tells nothing here).
        QVERIFY2(calls.kinds.size() > 2 || !unknown, qPrintable(calls.boxes.join(QLatin1Char('\n'))));
        // Boxes 0 and 1 are the two questions. The check above makes sure an unknown outcome has a
        // box after them; without it this loop would pass with nothing to look at.
        for (qsizetype i = 2; i < calls.kinds.size(); ++i)
            QCOMPARE(calls.kinds.at(i), unknown ? kv::notDoneBoxKind() : QStringLiteral("I"));
        // The list is read again in all four cases, since the first mark took effect or may have
        // done so.
        QCOMPARE(reload, true);
    }

    void failedMarkSendsNothingElse()
    {
        kv::stores::OptionSheetPlan plan;
        // The plan is built by hand, so no file is needed. The number is the sheet row, used later
        // in the reports, followed by the goods and the add-on it offers.
        plan.addOns << kv::stores::AddOnRow{3, QStringLiteral("00001"), QStringLiteral("00002")};
        kv::test::FakeStoreCalls calls;
        calls.callAnswers << kv::test::replyText(QStringLiteral("0"));
        const auto report = kv::stores::runOptionUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("kim"));
        // With the first mark refused the old options are still in place, so sending the row would
        // add to them instead of replacing them.
        QCOMPARE(calls.procs(), QStringList{QStringLiteral("CS05_14_V01")});
        QCOMPARE(report.boxes(), QStringList{QStringLiteral("초기화하는데 실패하였습니다.")});
    }

    // A row without a reply stops the run; the report says the old options are gone already, lists that row
    // as unknown (it may have been added), apart from the refused rows and from the rows never sent, and
    // the store's goods are read again.
    void stopAfterTheMarkIsReported()
    {
        kv::stores::OptionSheetPlan plan;
        plan.addOns << kv::stores::AddOnRow{3, QStringLiteral("00001"), QStringLiteral("00002")}
                    << kv::stores::AddOnRow{4, QStringLiteral("00001"), QStringLiteral("00003")};
        plan.options << kv::stores::OptionRow{3, QStringLiteral("00001"), QStringLiteral("1"), QStringLiteral("x"),
                                              QStringLiteral("0")};
        kv::test::FakeStoreCalls calls;
        // In turn: the first mark is accepted, the add-on of row 3 is refused, and the add-on of
        // row 4 gets no reply. A refusal lets the run go on; a missing reply ends it.
        calls.callAnswers << kv::test::replyText(QStringLiteral("1")) << kv::test::replyText(QStringLiteral("0"))
                          << std::nullopt;
        const auto report = kv::stores::runOptionUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("kim"));
        QCOMPARE(calls.requests.size(), 3);
        // This is the sheet row, not the position in the plan, so the user can find it in the
        // workbook.
        QCOMPARE(report.stoppedAtRow, 4);
        // The option was still waiting. Add-ons go out before options, so it comes last although
        // it stands in sheet row 3.
        QCOMPARE(report.notSent, 1);
        QCOMPARE(report.unknown, QStringLiteral("4행 상품번호:00001,추가상품번호:00003"));
        QVERIFY(report.needsReload());
        const QStringList boxes = report.boxes();
        // Refused rows and the unknown outcome are told in separate boxes. Row 4 must not appear
        // among the failures, because it may have been added.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0), QStringLiteral("실패상품\r\n3행 상품번호:00001,추가상품번호:00002\r\n"));
        QVERIFY(!boxes.at(0).contains(QStringLiteral("00003")));
        QVERIFY2(boxes.at(1).startsWith(kv::unknownOutcomeText()), qPrintable(boxes.at(1)));
        QVERIFY(boxes.at(1).contains(QStringLiteral("알 수 없는 행\r\n4행 상품번호:00001,추가상품번호:00003")));
        QVERIFY(boxes.at(1).contains(QStringLiteral("보내지 않은 행 1")));
        QVERIFY(boxes.at(1).contains(QStringLiteral("이미 삭제되었습니다")));
        QVERIFY(calls.logs.contains(QStringLiteral("CS05_12_V01 outcome unknown: no reply")));
    }

    // The first mark: refused, nothing else is sent and the list stays; its reply lost, nothing else is
    // sent either, but the user hears that the old options may be gone and the list is read again.
    void firstMarkOutcome_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("reload");
        QTest::newRow("refused") << false << std::optional<QString>(kv::test::replyText(QStringLiteral("0")))
                                 << QStringLiteral("초기화하는데 실패하였습니다.") << false;
        QTest::newRow("refused with the server's text")
            << false << std::optional<QString>(kv::test::replyText(QStringLiteral("0"), QStringLiteral("영업중")))
            << QStringLiteral("초기화하는데 실패하였습니다.\r\n영업중") << false;
        QTest::newRow("reply lost") << true << std::optional<QString>() << kv::unknownOutcomeText() << true;
        // This reply is well-formed JSON but carries no result code, so it proves neither success
        // nor refusal and is treated like a lost reply.
        QTest::newRow("reply unreadable") << true << std::optional<QString>(QStringLiteral("{\"OUT_MSG\":\"x\"}"))
                                          << kv::unknownOutcomeText() << true;
    }
    void firstMarkOutcome()
    {
        QFETCH(bool, lost);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, box);
        QFETCH(bool, reload);
        kv::stores::OptionSheetPlan plan;
        plan.addOns << kv::stores::AddOnRow{3, QStringLiteral("00001"), QStringLiteral("00002")};
        kv::test::FakeStoreCalls calls;
        // A single reply is queued, as every case must end after the first mark.
        calls.callAnswers << answer;
        const auto report = kv::stores::runOptionUpload(calls, plan, QStringLiteral("S1"), QStringLiteral("kim"));
        QCOMPARE(calls.procs(), QStringList{QStringLiteral("CS05_14_V01")});
        QCOMPARE(report.boxes().size(), 1);
        QVERIFY2(report.boxes().first().startsWith(box), qPrintable(report.boxes().first()));
        // A lost reply must not be called a failure, since the server may have carried out the
        // request. Only the refused cases may use that word.
        QVERIFY(!report.boxes().first().contains(QStringLiteral("실패")) || !lost);
        QVERIFY(!lost || report.boxes().first().contains(QStringLiteral("초기화 요청의 응답을 받지 못해")));
        QCOMPARE(report.needsReload(), reload);
    }

    // Every request of the button's path (the first mark, a row, the closing mark) ends done, refused with
    // the server's text, or unknown: told with the unknown-outcome text and the list read again, and
    // nothing sent again by itself.
    void everyRequestsOutcomeIsTold_data()
    {
        // The position of the disturbed request: 0 is the first mark, 1 the row and 2 the closing
        // mark. A lost one ends the run, so "sent" is then at + 1.
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("reload");
        const QString unknown = kv::unknownOutcomeText();
        QTest::newRow("first mark lost") << 0 << true << unknown << 1 << true;
        QTest::newRow("row lost") << 1 << true << unknown << 2 << true;
        QTest::newRow("closing mark lost") << 2 << true << unknown << 3 << true;
        QTest::newRow("first mark refused")
            << 0 << false << QStringLiteral("초기화하는데 실패하였습니다.\r\n거부됨") << 1 << false;
        // A refused row still lets the closing mark go out, so three requests are sent. The
        // server's text follows the row's line after a dash.
        QTest::newRow("row refused") << 1 << false
                                     << QStringLiteral("실패상품\r\n3행 상품번호:00001,추가상품번호:00002 - 거부됨")
                                     << 3 << false;
        // The row was accepted before this mark was refused, so the list is read again even though
        // the outcome is known.
        QTest::newRow("closing mark refused")
            << 2 << false << QStringLiteral("저장하는데 실패하였습니다.\r\n거부됨") << 3 << true;
    }
    void everyRequestsOutcomeIsTold()
    {
        QFETCH(int, at);
        QFETCH(bool, lost);
        QFETCH(QString, box);
        QFETCH(int, sent);
        QFETCH(bool, reload);
        kv::test::TempProgramFolder folder;
        RecordingServices services;
        services.file = writeTemplate(folder.path(), {row("00001", "00002")});
        QVERIFY(!services.file.isEmpty());
        kv::stores::installStoreScreenServices(&services);
        ScriptedCalls calls;
        // The request at this position gets no reply or a refusal with text, and the others
        // succeed. Replies left after a lost one would be used by a repeated request, which the
        // count of sent requests would show.
        for (int i = 0; i < 3; ++i)
            calls.callAnswers << (i != at ? std::optional<QString>(kv::test::replyText(QStringLiteral("1")))
                                  : lost  ? std::optional<QString>()
                                          : std::optional<QString>(
                                               kv::test::replyText(QStringLiteral("0"), QStringLiteral("거부됨"))));
        kv::stores::GoodsFlows flows(calls);
        bool reloaded = false;
        flows.optionUpload(QStringLiteral("S1"), QStringLiteral("하나반점"), QStringLiteral("kim"), kStoreGoods,
                           &reloaded);
        kv::stores::installStoreScreenServices(nullptr);
        QCOMPARE(calls.requests.size(), sent);
        // The last box is the one to check, because the two questions come before it.
        QVERIFY2(!calls.boxes.isEmpty() && calls.boxes.constLast().startsWith(box),
                 qPrintable(calls.boxes.join(QStringLiteral(" / "))));
        QCOMPARE(reloaded, reload);
        // Counts the boxes that hold the unknown-outcome text. A lost reply must be told once, not
        // once by the report and again by the flow, and a plain refusal must not use the text at
        // all.
        const qsizetype told = calls.boxes.filter(kv::unknownOutcomeText()).size();
        QCOMPARE(told, lost ? 1 : 0);
    }
};

QTEST_MAIN(TstOptionUpload)
#include "tst_optionupload.moc"
