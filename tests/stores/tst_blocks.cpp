// Delivery blocks without a window: the points texts the block map page draws, the drawing page's answer,
// the editor's checks and the requests of the block page and the editor.

#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "storecalls_fake.h"
#include "stores/blocks/blockeditor.h"
#include "stores/blocks/blocks.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::stores;
using kv::test::FakeStoreCalls;
using kv::test::page;
using kv::test::replyText;

namespace {

const QString S = kv::kParamSep;

QString params(const QStringList &values)
{
    return *kv::joinParams(values);
}

} // namespace

class TestBlocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // One block's points: "C_1" then "C_2" of every row of every page, joined by ","; a page refused or
    // unreadable part way reads nothing, as no reply does (the points before it are part of the polygon only).
    void blockPointsText_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("logged");
        QTest::newRow("two pages") << QList<QByteArray>{page("1", {{"7", "37.1", "127.1"}, {"7", "37.2", "127.2"}}),
                                                        page("1", {{"7", "37.3", "127.3"}})}
                                   << true << "37.1,127.1,37.2,127.2,37.3,127.3" << 0;
        QTest::newRow("no points") << QList<QByteArray>{page("1")} << true << "" << 0;
        QTest::newRow("refused page ends the reading")
            << QList<QByteArray>{page("1", {{"7", "37.1", "127.1"}}), page("-1", {{"7", "37.9", "127.9"}})} << false
            << "" << 1;
        QTest::newRow("unreadable page ends the reading")
            << QList<QByteArray>{page("1", {{"7", "37.1", "127.1"}, {"7", "37.2", "127.2"}}),
                                 QByteArray("{\"OUT_CODE\":")}
            << false << "" << 1;
        QTest::newRow("no reply") << QList<QByteArray>{} << false << "" << 1;
    }
    void blockPointsText()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(bool, read);
        QFETCH(QString, text);
        QFETCH(int, logged);
        FakeStoreCalls calls;
        calls.pageAnswers = {pages};
        const std::optional<QString> points = BlockStore(calls).blockPoints(QStringLiteral("7"));
        QCOMPARE(points.has_value(), read);
        QCOMPARE(points.value_or(QString()), text);
        QCOMPARE(calls.requests.first().proc, kBlockPointsProc);
        QCOMPARE(calls.requests.first().params, params({"7"}));
        QCOMPARE(calls.logs.size(), logged);
        QVERIFY(calls.boxes.isEmpty());
    }

    // Every block's points: "," inside a block, "|" between blocks, "FAIL" without a reply or with a page
    // refused or unreadable part way (the blocks after it would be missing from the map).
    void allPointsText_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("two blocks over two pages")
            << QList<QByteArray>{page("1", {{"1", "37.1", "127.1"}, {"1", "37.2", "127.2"}}),
                                 page("1", {{"2", "37.5", "127.5"}, {"2", "37.6", "127.6"}})}
            << "37.1,127.1,37.2,127.2|37.5,127.5,37.6,127.6";
        QTest::newRow("one point per block")
            << QList<QByteArray>{page("1", {{"1", "1", "2"}, {"2", "3", "4"}})} << "1,2|3,4";
        QTest::newRow("no blocks") << QList<QByteArray>{page("1")} << "";
        QTest::newRow("no reply") << QList<QByteArray>{} << kAllPointsFail;
        QTest::newRow("refused second page")
            << QList<QByteArray>{page("1", {{"1", "1", "2"}}), page("-9")} << kAllPointsFail;
        QTest::newRow("unreadable second page")
            << QList<QByteArray>{page("1", {{"1", "1", "2"}}), QByteArray("{\"OUT_CODE\":")} << kAllPointsFail;
    }
    void allPointsText()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(QString, text);
        FakeStoreCalls calls;
        calls.pageAnswers = {pages};
        QCOMPARE(BlockStore(calls).allPoints(QStringLiteral("S0001")), text);
        QCOMPARE(calls.requests.first().proc, kBlockAllPointsProc);
    }

    // The list: rows in reply order, price read as a number (0 otherwise); without a reply the rows stay.
    void blockListRows()
    {
        FakeStoreCalls calls;
        calls.pageAnswers = {
            {page("1", {{"11", "가 블록", "S1", "1", "3000", "", "1"}, {"12", "나", "S1", "2", "abc", "", "2"}})}, {}};
        QList<StoreBlock> rows;
        BlockStore store(calls);
        QVERIFY(store.loadBlocks(QStringLiteral("S1"), rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).name, QStringLiteral("가 블록"));
        QCOMPARE(rows.at(0).price, 3000);
        QCOMPARE(blockPriceText(rows.at(0).price), QStringLiteral("3,000"));
        QCOMPARE(rows.at(1).price, 0);
        QCOMPARE(rows.at(1).status, QStringLiteral("2"));
        QCOMPARE(rows.at(1).priceType, QStringLiteral("2"));
        QVERIFY(!store.loadBlocks(QStringLiteral("S1"), rows));
        QCOMPARE(rows.size(), 2);
    }

    // A list refused or unreadable at its first or a later page is not read: the rows held stay, the page is
    // logged, and the caller tells the failed read (nothing read is taken for the store's whole list).
    void blockListCut_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        const QByteArray first = page("1", {{"11", "가 블록", "S1", "1", "3000", "", "1"}});
        QTest::newRow("refused") << QList<QByteArray>{page("-1")};
        QTest::newRow("refused second page") << QList<QByteArray>{first, page("-1")};
        QTest::newRow("unreadable second page") << QList<QByteArray>{first, QByteArray("{\"OUT_CODE\":")};
    }
    void blockListCut()
    {
        QFETCH(QList<QByteArray>, pages);
        FakeStoreCalls calls;
        calls.pageAnswers = {pages};
        QList<StoreBlock> rows{{QStringLiteral("99"), QStringLiteral("held"), {}, {}, 0, {}}};
        QVERIFY(!BlockStore(calls).loadBlocks(QStringLiteral("S1"), rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().blockNo, QStringLiteral("99"));
        QCOMPARE(calls.logs.size(), 1);
        QVERIFY(calls.logs.first().startsWith(kBlockListProc));
    }

    // A block's price as the server gives it: whole, grouped or with decimals, each its own amount; a text
    // that is no number, "nan", "inf" or one beyond 64 bits reads 0, never a wrapped amount the list shows and
    // a delete sends back.
    void blockListPrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("price");
        QTest::newRow("whole") << "12500" << qint64(12500);
        QTest::newRow("grouped") << "12,500" << qint64(12500);
        QTest::newRow("decimals") << "12500.00" << qint64(12500);
        QTest::newRow("a fraction rounds") << "2499.5" << qint64(2500);
        QTest::newRow("beyond 53 bits") << "9007199254740993" << qint64(9007199254740993);
        QTest::newRow("nan") << "nan" << qint64(0);
        QTest::newRow("inf") << "inf" << qint64(0);
        QTest::newRow("-inf") << "-inf" << qint64(0);
        QTest::newRow("beyond 64 bits") << "1e30" << qint64(0);
        QTest::newRow("digits beyond 64 bits") << "99999999999999999999" << qint64(0);
    }
    void blockListPrice()
    {
        QFETCH(QString, text);
        FakeStoreCalls calls;
        calls.pageAnswers = {{page("1", {{"11", "가 블록", "S1", "1", text, "", "1"}})}};
        QList<StoreBlock> rows;
        QVERIFY(BlockStore(calls).loadBlocks(QStringLiteral("S1"), rows));
        QCOMPARE(rows.size(), 1);
        QTEST(rows.at(0).price, "price");
    }

    // The drawing page's answer.
    void drawAnswer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("lat");
        QTest::addColumn<QStringList>("lng");
        QTest::addColumn<QString>("message");
        QTest::newRow("three points") << "1(37.1, 127.1),(37.2, 127.2),(37.3, 127.3)" << int(DrawAnswer::Points)
                                      << QStringList{"37.1", "37.2", "37.3"}
                                      << QStringList{" 127.1", " 127.2", " 127.3"} << "";
        QTest::newRow("two points are kept") << "1(37.1, 127.1),(37.2, 127.2)" << int(DrawAnswer::Points)
                                             << QStringList{"37.1", "37.2"} << QStringList{" 127.1", " 127.2"} << "";
        QTest::newRow("one point") << "1(37.1, 127.1)" << int(DrawAnswer::Ignored) << QStringList{} << QStringList{}
                                   << "";
        QTest::newRow("odd count") << "1(37.1, 127.1),(37.2)" << int(DrawAnswer::Ignored) << QStringList{}
                                   << QStringList{} << "";
        QTest::newRow("not a number") << "1(37.1, 127.1),(37.2, x),(37.3, 127.3)" << int(DrawAnswer::Ignored)
                                      << QStringList{} << QStringList{} << "";
        QTest::newRow("nan point") << "1(37.1, 127.1),(nan, 127.2),(37.3, 127.3)" << int(DrawAnswer::Ignored)
                                   << QStringList{} << QStringList{} << "";
        QTest::newRow("inf point") << "1(37.1, 127.1),(37.2, inf),(37.3, 127.3)" << int(DrawAnswer::Ignored)
                                   << QStringList{} << QStringList{} << "";
        QTest::newRow("-inf point") << "1(37.1, 127.1),(37.2, 127.2),(-inf, 127.3)" << int(DrawAnswer::Ignored)
                                    << QStringList{} << QStringList{} << "";
        QTest::newRow("separator") << "1(37.1, 127.1),(37.2, 127.2" + S + "),(37.3, 127.3)" << int(DrawAnswer::Ignored)
                                   << QStringList{} << QStringList{} << "";
        QTest::newRow("empty polygon") << "1" << int(DrawAnswer::Ignored) << QStringList{} << QStringList{} << "";
        QTest::newRow("message") << "2영역을 그려주세요" << int(DrawAnswer::Message) << QStringList{} << QStringList{}
                                 << "영역을 그려주세요";
        QTest::newRow("other kind") << "3(37.1, 127.1),(37.2, 127.2)" << int(DrawAnswer::Ignored) << QStringList{}
                                    << QStringList{} << "";
        QTest::newRow("empty") << "" << int(DrawAnswer::Ignored) << QStringList{} << QStringList{} << "";
    }
    void drawAnswer()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QStringList, lat);
        QFETCH(QStringList, lng);
        QFETCH(QString, message);
        const DrawAnswer a = parseDrawAnswer(text);
        QCOMPARE(int(a.kind), kind);
        QCOMPARE(a.lat, lat);
        QCOMPARE(a.lng, lng);
        QCOMPARE(a.message, message);
    }

    // The editor's checks, in their order.
    void entryChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("fault");
        const QString hangul33 = QString(33, QChar(0xAC00));
        QTest::newRow("100 bytes") << hangul33 + "a"
                                   << "0"
                                   << "";
        QTest::newRow("101 bytes") << hangul33 + "ab"
                                   << "0" << kBlockNameTooLong;
        QTest::newRow("100 bytes after trimming") << "  " + hangul33 + "a  "
                                                  << "1"
                                                  << "";
        QTest::newRow("thousands separator") << "A"
                                             << "12,000"
                                             << "";
        QTest::newRow("letters") << "A"
                                 << "12a" << kBlockBadPrice;
        QTest::newRow("negative") << "A"
                                  << "-1" << kBlockNegativePrice;
        QTest::newRow("empty price") << "A"
                                     << "" << kBlockBadPrice;
        QTest::newRow("not a number spelled out") << "A"
                                                  << "nan" << kBlockBadPrice;
        QTest::newRow("infinite") << "A"
                                  << "inf" << kBlockBadPrice;
        QTest::newRow("blank name first") << "   "
                                          << "x" << kBlockNoName;
    }
    void entryChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, fault);
        QCOMPARE(checkBlockEntry(name, price), fault);
    }

    // A new block sends an empty number, then its points under the number from "OUT_VAL", then the notice.
    void newBlockSave()
    {
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1", "", "B77"), replyText("1", "ok"), replyText("1")};
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S1"));
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(37.1, 127.1),(37.2, 127.2),(37.3, 127.3)"));
        QCOMPARE(editor.save(a, "demo", "  북쪽 ", "12,000", "1", "2"), BlockEditorLogic::Save::Saved);
        QCOMPARE(calls.procs(), (QStringList{kBlockSaveProc, kBlockPointsSaveProc, kBlockSyncProc}));
        QCOMPARE(calls.requests.at(0).params, params({"S1", "1", "", "  북쪽 ", "12000", "2", "demo"}));
        const kv::test::StoreRequest &pts = calls.requests.at(1);
        QCOMPARE(pts.callType, kBulkCall);
        QCOMPARE(pts.itemCount, QStringLiteral("3"));
        QCOMPARE(pts.colCount, QStringLiteral("5"));
        QCOMPARE(pts.params, params({"0", "B77", "37.1", " 127.1", "1", "1", "B77", "37.2", " 127.2", "2", "1", "B77",
                                     "37.3", " 127.3", "3"}));
        QCOMPARE(calls.requests.at(2).params, params({"demo", "S1"}));
        QVERIFY(calls.boxes.isEmpty()); // told by the window, after the block page read its list again
        QCOMPARE(editor.told(), LAN_SAVED + "\r\nok");
    }

    // The change-done notice after a saved block: done tells the save, a refusal the server's text, and an
    // outcome that is unknown (no reply, a reply that cannot be read) the unknown text, never "저장".
    void noticeOutcome_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("told");
        QTest::newRow("done") << std::optional<QString>(replyText("1")) << QStringList() << LAN_SAVED + "\r\nok";
        QTest::newRow("refused") << std::optional<QString>(replyText("0", "잠김")) << QStringList{LAN_FAIL + "\r\n잠김"}
                                 << QString();
        QTest::newRow("no reply") << std::optional<QString>() << QStringList() << kv::unknownOutcomeText();
        QTest::newRow("unreadable") << std::optional<QString>(QStringLiteral("<html>")) << QStringList()
                                    << kv::unknownOutcomeText();
    }
    void noticeOutcome()
    {
        QFETCH(std::optional<QString>, answer);
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1", "", "B77"), replyText("1", "ok"), answer};
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S1"));
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(1, 2),(3, 4)"));
        QCOMPARE(editor.save(a, "demo", "A", "0", "1", "1"), BlockEditorLogic::Save::Saved);
        QCOMPARE(calls.procs(), (QStringList{kBlockSaveProc, kBlockPointsSaveProc, kBlockSyncProc}));
        QTEST(calls.boxes, "boxes");
        QTEST(editor.told(), "told");
    }

    // A new block's record of unknown outcome, or accepted without the new block's number: the store's
    // blocks are read again before anything more is sent. A block the save made (one of that name the page
    // did not list) becomes the edited block, so the next save changes it; none made leaves the editor new
    // and the next save sends it; a list that cannot be read sends nothing until one can.
    void newBlockUnknown_data()
    {
        QTest::addColumn<std::optional<QString>>("lost");
        // "made", "none" (the list without it), "fail" (no list), "cut" (a page refused after the held block)
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("numberAfter");
        QTest::addColumn<QString>("secondNumber"); // the number the second save sends; "-": nothing sent
        const std::optional<QString> none;
        const std::optional<QString> unreadable(QStringLiteral("{\"OUT_MSG\":\"x\"}"));
        QTest::newRow("no reply, made") << none << "made"
                                        << "B9"
                                        << "B9";
        QTest::newRow("unreadable, made") << unreadable << "made"
                                          << "B9"
                                          << "B9";
        const std::optional<QString> noNumber(replyText("1"));
        QTest::newRow("accepted without its number, made") << noNumber << "made"
                                                           << "B9"
                                                           << "B9";
        QTest::newRow("accepted without its number, not listed") << noNumber << "none"
                                                                 << ""
                                                                 << "";
        QTest::newRow("no reply, not made") << none << "none"
                                            << ""
                                            << "";
        QTest::newRow("no reply, no list") << none << "fail"
                                           << ""
                                           << "-";
        QTest::newRow("no reply, list refused after the held block") << none << "cut"
                                                                     << ""
                                                                     << "-";
    }
    void newBlockUnknown()
    {
        QFETCH(std::optional<QString>, lost);
        QFETCH(QString, listed);
        QFETCH(QString, secondNumber);
        FakeStoreCalls calls;
        const QList<QStringList> held{{"B1", "A", "S1", "1", "0", "0", "1"}};
        QList<QStringList> now = held;
        if (listed == QLatin1String("made"))
            now.append({"B9", "A", "S1", "1", "0", "1", "1"});
        now.append({"B8", "다른것", "S1", "1", "0", "2", "1"});
        if (listed == QLatin1String("cut")) // the block made would be listed on the refused page
            calls.pageAnswers = {{page("1", held), page("-1")}};
        else if (listed != QLatin1String("fail"))
            calls.pageAnswers = {{page("1", now)}};
        calls.callAnswers = {lost, replyText("1", "", "B10"), replyText("1", "ok"), replyText("1")};
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S1"));
        editor.setHeldBlocks({QStringLiteral("B1")});
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(1, 2),(3, 4)"));
        QCOMPARE(editor.save(a, "demo", "A", "0", "1", "1"), BlockEditorLogic::Save::Unknown);
        QCOMPARE(calls.procs(), (QStringList{kBlockSaveProc, kBlockListProc}));
        QVERIFY(calls.boxes.isEmpty());
        QCOMPARE(editor.told(), kv::unknownOutcomeText());
        QTEST(editor.blockNo(), "numberAfter");

        const BlockEditorLogic::Save second = editor.save(a, "demo", "A", "0", "1", "1");
        if (secondNumber == QLatin1String("-")) {
            // The list is read again, still in vain: nothing is sent.
            QCOMPARE(second, BlockEditorLogic::Save::Unknown);
            QCOMPARE(calls.procs(), (QStringList{kBlockSaveProc, kBlockListProc, kBlockListProc}));
            QCOMPARE(editor.told(), kv::unknownOutcomeText());
            QVERIFY(editor.rereadPending());
            // It is read at last and shows the block: that block is now edited, still nothing sent.
            calls.pageAnswers = {{page("1", held + QList<QStringList>{{"B9", "A", "S1", "1", "0", "1", "1"}})}};
            QCOMPARE(editor.save(a, "demo", "A", "0", "1", "1"), BlockEditorLogic::Save::Unknown);
            QCOMPARE(editor.blockNo(), QStringLiteral("B9"));
            QCOMPARE(editor.told(), kBlockFoundAgain);
            QCOMPARE(calls.procs().count(kBlockSaveProc), 1);
            return;
        }
        QCOMPARE(second, BlockEditorLogic::Save::Saved);
        QCOMPARE(calls.procs().count(kBlockSaveProc), 2);
        QCOMPARE(calls.requests.at(2).params, params({"S1", "1", secondNumber, "A", "0", "1", "demo"}));
    }

    // When the points fail or their outcome is unknown the block keeps its number: the next save changes
    // that block.
    void pointsFailureKeepsTheNumber_data()
    {
        QTest::addColumn<std::optional<QString>>("pointsAnswer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << std::optional<QString>(replyText("-2", "nope"))
                                 << int(BlockEditorLogic::Save::PointsFailed) << QStringList{LAN_FAIL + "\r\n-2:nope"}
                                 << QString();
        QTest::newRow("no reply") << std::optional<QString>() << int(BlockEditorLogic::Save::Unknown) << QStringList()
                                  << kv::unknownOutcomeText();
        QTest::newRow("unreadable") << std::optional<QString>(QStringLiteral("<html>"))
                                    << int(BlockEditorLogic::Save::Unknown) << QStringList()
                                    << kv::unknownOutcomeText();
    }
    void pointsFailureKeepsTheNumber()
    {
        QFETCH(std::optional<QString>, pointsAnswer);
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1", "", "B5"), pointsAnswer, replyText("1", "", "B5"), replyText("1"),
                             replyText("1")};
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S1"));
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(1, 2),(3, 4)"));
        QTEST(int(editor.save(a, "demo", "A", "0", "1", "1")), "result");
        QTEST(calls.boxes, "boxes");
        QTEST(editor.told(), "told");
        QCOMPARE(editor.blockNo(), QStringLiteral("B5"));
        QCOMPARE(editor.save(a, "demo", "A", "0", "1", "1"), BlockEditorLogic::Save::Saved);
        QCOMPARE(calls.requests.at(2).params, params({"S1", "1", "B5", "A", "0", "1", "demo"}));
        QCOMPARE(calls.procs().count(kBlockListProc), 0); // a block with a number is not looked for
    }

    // A failing check or a refused record sends nothing further.
    void recordRefusals_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("box");
        QTest::newRow("check") << "-1" << std::optional<QString>() << 0 << kBlockNegativePrice;
        QTest::newRow("refused") << "0" << std::optional<QString>(replyText("-3", "중복")) << 1 << "-3:중복";
    }
    void recordRefusals()
    {
        QFETCH(QString, price);
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, requests);
        QFETCH(QString, box);
        FakeStoreCalls calls;
        calls.callAnswers = {answer};
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(1, 2),(3, 4)"));
        QVERIFY(editor.save(a, "demo", "A", price, "1", "1") != BlockEditorLogic::Save::Saved);
        QCOMPARE(calls.requests.size(), requests);
        QCOMPARE(calls.boxes, QStringList{box});
        QVERIFY(editor.blockNo().isEmpty());
    }

    // "선택삭제" sends the focused row's own number, name, plain price and type with status "0"; a row without a
    // number is refused unsent.
    void deleteSendsTheFocusedRow()
    {
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1"), replyText("-1", "안됨")};
        StoreBlock b{QStringLiteral("12"), QStringLiteral("남쪽"), QStringLiteral("S1"), QStringLiteral("2"), 12500,
                     QStringLiteral("2")};
        BlockStore store(calls);
        QVERIFY(store.deleteBlock("demo", "S1", b).done());
        QCOMPARE(calls.requests.at(0).params, params({"S1", "0", "12", "남쪽", "12500", "2", "demo"}));
        QVERIFY(store.deleteBlock("demo", "S1", b).refused());
        QCOMPARE(calls.boxes, QStringList{"-1:안됨"});
        QVERIFY(store.deleteBlock("demo", "S1", b).unknown()); // no reply: left to the page, not told here
        QCOMPARE(calls.boxes, QStringList{"-1:안됨"});
        // A row listed without a number: with an empty number the save would make a block, so nothing goes.
        b.blockNo = QStringLiteral(" ");
        const kv::Outcome unnumbered = store.deleteBlock("demo", "S1", b);
        QVERIFY(!unnumbered.sent && !unnumbered.done());
        QCOMPARE(calls.requests.size(), 3);
        QCOMPARE(calls.boxes.last(), kBlockWithoutNumber);
    }

    // "우선순위저장": one row per block in list order; an unknown outcome is left to the page.
    void priorityRows()
    {
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1"), std::nullopt, replyText("0", "x")};
        BlockStore store(calls);
        QVERIFY(store.savePriority("demo", {"30", "10", "20"}).done());
        const kv::test::StoreRequest &r = calls.requests.first();
        QCOMPARE(r.callType, kBulkCall);
        QCOMPARE(r.itemCount, QStringLiteral("3"));
        QCOMPARE(r.colCount, QStringLiteral("3"));
        QCOMPARE(r.params, params({"30", "0", "demo", "10", "1", "demo", "20", "2", "demo"}));
        QVERIFY(store.savePriority("demo", {"30"}).unknown());
        QVERIFY(store.savePriority("demo", {"30"}).refused());
        QCOMPARE(calls.boxes, (QStringList{LAN_FAIL + "\r\n0:x"}));
        QCOMPARE(calls.logs.first(), QStringLiteral("CS08_04_V01 outcome unknown: no reply"));
    }

    // "우선순위저장" of a list holding a row the server listed without a number: with an empty number the
    // server could take the row for a new block, so nothing goes and the user is told.
    void priorityRefusesUnnumbered_data()
    {
        QTest::addColumn<QStringList>("blockNos");
        QTest::newRow("first empty") << QStringList{"", "10", "20"};
        QTest::newRow("middle blank") << QStringList{"30", " ", "20"};
        QTest::newRow("last empty") << QStringList{"30", "10", ""};
        QTest::newRow("only one, empty") << QStringList{""};
    }
    void priorityRefusesUnnumbered()
    {
        QFETCH(QStringList, blockNos);
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1")};
        const kv::Outcome saved = BlockStore(calls).savePriority("demo", blockNos);
        QVERIFY(!saved.sent && !saved.done());
        QVERIFY(calls.requests.isEmpty());
        QCOMPARE(calls.boxes, QStringList{kBlockOrderWithoutNumber});
        QCOMPARE(calls.logs.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBlocks)
#include "tst_blocks.moc"
