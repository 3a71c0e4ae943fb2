// The goods groups of a store: the master store's types 4 and 5, the three-step save with its requests,
// "ONLY_DELETE", a reorder sending every group, and failures that are shown and keep their edits.

#include "../storecalls_fake.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "goodsgroupfixtures.h"
#include "stores/goods/goodsgroups.h"
#include "testenv.h"

#include <QTest>

#include <optional>

using namespace kv::stores;

namespace {

using kv::test::goodsGroup;

TST_LIST storeWith(const char *code, const char *master, const QList<TST_GOODS_GROUP_LIST> &groups)
{
    TST_LIST s;
    s.ST_CODE = QLatin1String(code);
    s.MASTER_ST_CODE = QLatin1String(master);
    s.GOODS_GRP_LST << goodsGroup(code, "0", "", "1");
    for (const auto &g : groups) {
        s.GOODS_GRP_LST << g;
        s.SL_GROUP_NO << g.GRP_NO.str();
    }
    return s;
}

QStringList sent(const kv::test::FakeStoreCalls &calls)
{
    QStringList out;
    for (const auto &r : calls.requests)
        out << r.proc + QLatin1Char(' ') + QString(r.params).replace(kv::kParamSep, QStringLiteral("|"));
    return out;
}

} // namespace

class TstGoodsGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }

    void typeNames()
    {
        QCOMPARE(goodsGroupTypeName(QStringLiteral("5")), QStringLiteral("프린터용"));
        QCOMPARE(goodsGroupTypeName(QStringLiteral("2")), QString());
        QCOMPARE(goodsGroupTypeName(QStringLiteral("9")), QString()); // outside the table: no name
        QCOMPARE(goodsGroupTypeName(QStringLiteral("x")), QString());
        QCOMPARE(goodsGroupTypeItems(QStringLiteral("1")).size(), 4);
        const auto convenience = goodsGroupTypeItems(QStringLiteral("2"));
        QCOMPARE(convenience.size(), 3);
        for (const auto &item : convenience)
            QVERIFY(item.first != QLatin1String("3"));
    }

    void applyChecks_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("ok") << "1"
                            << "3"
                            << " 면류 "
                            << "";
        QTest::newRow("no type chosen") << "1"
                                        << ""
                                        << "면류"
                                        << "등록/수정 할 수 없는 그룹구분입니다.";
        QTest::newRow("delivery type in a convenience store") << "2"
                                                              << "3"
                                                              << "면류"
                                                              << "등록/수정 할 수 없는 그룹구분입니다.";
        QTest::newRow("blank name") << "1"
                                    << "1"
                                    << "   "
                                    << "그룹명을 입력하세요";
    }
    void applyChecks()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QTEST(goodsGroupApplyRefusal(shopType, type, name), "refusal");
    }

    // A store with a master: its own 4/5 groups are left out, the master's are shown and saved there.
    void masterGroups()
    {
        const TST_LIST master =
            storeWith("M1", "", {goodsGroup("M1", "7", "프린터", "5"), goodsGroup("M1", "8", "매장", "1")});
        const TST_LIST store = storeWith("S1", "M1",
                                         {goodsGroup("S1", "1", "면류", "3"), goodsGroup("S1", "2", "옛프린터", "5"),
                                          goodsGroup("S1", "3", "삭제됨", "1", {}, "0")});
        GoodsGroupEdit edit;
        edit.load(store, &master);
        QCOMPARE(edit.model.count(), 2);
        QCOMPARE(edit.model.at(0).name, QStringLiteral("면류"));
        QCOMPARE(edit.model.at(1).name, QStringLiteral("프린터"));
        QCOMPARE(edit.storeOf(1), QStringLiteral("M1"));
        edit.change(QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("주방"), QStringLiteral("5"));
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers << QList<QByteArray>{kv::test::page("1")};
        QVERIFY(edit.save(calls, QStringLiteral("kim")));
        QCOMPARE(sent(calls), QStringList{"CS05_05_V01 M1|kim|주방|7|1|5|1|"});
    }

    // Added and deleted before saving: never sent. Marked deleted: sent with "0", its goods not sent.
    // All goods removed: one "ONLY_DELETE" row with an empty goods number.
    void saveRequests()
    {
        const TST_LIST store = storeWith(
            "S1", "",
            {goodsGroup("S1", "1", "면류", "3", {"00001", "00002"}), goodsGroup("S1", "2", "밥류", "3", {"00003"})});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        const int added = edit.change(QStringLiteral("1"), QString(), QStringLiteral("새그룹"), QStringLiteral("1"));
        QCOMPARE(edit.change(QStringLiteral("3"), edit.model.at(added).number, {}, {}), added);
        QCOMPARE(edit.model.count(), 2);
        edit.model.removeKey(0, QStringLiteral("00001"));
        edit.model.removeKey(0, QStringLiteral("00002"));
        edit.model.removeKey(1, QStringLiteral("00003"));
        edit.change(QStringLiteral("3"), QStringLiteral("2"), {}, {});
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers << QList<QByteArray>{kv::test::page("1")};
        calls.callAnswers << kv::test::replyText("1");
        QVERIFY2(edit.save(calls, QStringLiteral("kim")), qPrintable(calls.boxes.join(u'/') + sent(calls).join(u'/')));
        QCOMPARE(sent(calls), (QStringList{"CS05_05_V01 S1|kim|밥류|2|0|3|1|", "CS05_06_V02 1|0||0|S1|"}));
        QCOMPARE(calls.requests.at(1).itemCount, QStringLiteral("1"));
        QCOMPARE(calls.requests.at(1).colCount, QStringLiteral("5"));
        QVERIFY(!edit.hasPending());
    }

    // A reorder sends every group with its new position; a new group takes the server's number.
    void reorderSendsEveryGroup()
    {
        const TST_LIST store =
            storeWith("S1", "", {goodsGroup("S1", "1", "가", "1"), goodsGroup("S1", "2", "나", "1")});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        edit.change(QStringLiteral("1"), QString(), QStringLiteral("다"), QStringLiteral("1"));
        QCOMPARE(edit.model.move(2, 1), 0);
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers << QList<QByteArray>{kv::test::page("1", {{"31"}})} << QList<QByteArray>{kv::test::page("1")}
                          << QList<QByteArray>{kv::test::page("1")};
        QVERIFY(edit.save(calls, QStringLiteral("kim")));
        QCOMPARE(sent(calls), (QStringList{"CS05_05_V01 S1|kim|다||1|1|0|", "CS05_05_V01 S1|kim|가|1|1|1|1|",
                                           "CS05_05_V01 S1|kim|나|2|1|1|2|"}));
        QCOMPARE(edit.model.at(0).number, QStringLiteral("31"));
    }

    // A refused group is shown with code and message and keeps its edits; so does a refused order.
    void failuresAreShownAndKept()
    {
        const TST_LIST store = storeWith("S1", "", {goodsGroup("S1", "1", "가", "1", {"00001"})});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        edit.change(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("가나"), QStringLiteral("1"));
        edit.allGoodsReordered = true;
        edit.allGoodsOrder = {QStringLiteral("00002"), QStringLiteral("00001")};
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers << QList<QByteArray>{kv::test::replyText("-3", "거부").toUtf8()};
        calls.callAnswers << kv::test::replyText("-4", "순서오류");
        QVERIFY(!edit.save(calls, QStringLiteral("kim")));
        QCOMPARE(calls.boxes, (QStringList{QStringLiteral("가나\r\n실패했습니다.\r\n-3:거부"),
                                           QStringLiteral("실패했습니다.\r\n-4:순서오류")}));
        QCOMPARE(edit.model.at(0).status, QStringLiteral("2"));
        QVERIFY(edit.allGoodsReordered);
        QVERIFY(edit.hasPending());
        QCOMPARE(sent(calls).last(), QStringLiteral("CS05_08_V01 S1|00002|0|kim|S1|00001|1|kim|"));
    }

    // A goods number the server gave with the request separator in it is never sent: the group's goods, or
    // the goods order, are refused with the separator's text and stay to be saved, not told as saved.
    void separatorInAGoodsNumber_data()
    {
        QTest::addColumn<bool>("inGroup"); // the number is in the group's goods, else in the goods order
        QTest::newRow("group goods") << true;
        QTest::newRow("goods order") << false;
    }
    void separatorInAGoodsNumber()
    {
        QFETCH(bool, inGroup);
        const QString bad = QStringLiteral("000") + kv::kParamSep + QStringLiteral("9");
        const TST_LIST store = storeWith("S1", "", {goodsGroup("S1", "1", "가", "1", {"00001"})});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        if (inGroup) {
            edit.model.addKey(0, bad);
        } else {
            edit.allGoodsReordered = true;
            edit.allGoodsOrder = {bad, QStringLiteral("00001")};
        }
        kv::test::FakeStoreCalls calls;
        QVERIFY(!edit.save(calls, QStringLiteral("kim")));
        QVERIFY(calls.requests.isEmpty());
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY(calls.boxes.first().endsWith(kv::kSeparatorRefused));
        QVERIFY(edit.hasPending());
    }

    // A group whose insertion failed keeps its temporary number; its goods are refused by name.
    void goodsOfAnUnsavedGroup()
    {
        const TST_LIST store = storeWith("S1", "", {});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        const int row = edit.change(QStringLiteral("1"), QString(), QStringLiteral("새"), QStringLiteral("1"));
        edit.model.addKey(row, QStringLiteral("00001"));
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers << QList<QByteArray>{kv::test::replyText("0", "x").toUtf8()};
        QVERIFY(!edit.save(calls, QStringLiteral("kim")));
        QVERIFY(calls.boxes.last().startsWith(QStringLiteral("새그룹이 입력에 실패하여")));
        QCOMPARE(calls.procs(), QStringList{QStringLiteral("CS05_05_V01")});
    }

    // A step whose outcome is unknown (no reply, a reply that cannot be read) ends the save there: nothing
    // after it is sent, nothing is told here (the tab reads the store again, then tells it), and a new
    // group is not taken for refused. So does a new group accepted without its number.
    void unknownEndsTheSave_data()
    {
        QTest::addColumn<QList<QList<QByteArray>>>("pages");
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<QStringList>("procs");
        const QList<QByteArray> made{kv::test::page("1", {{"31"}})};
        const QString group = QStringLiteral("CS05_05_V01");
        const QString goods = QStringLiteral("CS05_06_V02");
        const QString order = QStringLiteral("CS05_08_V01");
        QTest::newRow("new group: no reply")
            << QList<QList<QByteArray>>{{}} << QList<std::optional<QString>>{} << QStringList{group};
        QTest::newRow("new group: unreadable") << QList<QList<QByteArray>>{{QByteArrayLiteral("<html>")}}
                                               << QList<std::optional<QString>>{} << QStringList{group};
        QTest::newRow("new group: accepted without its number")
            << QList<QList<QByteArray>>{{kv::test::page("1")}} << QList<std::optional<QString>>{} << QStringList{group};
        QTest::newRow("group goods: no reply")
            << QList<QList<QByteArray>>{made} << QList<std::optional<QString>>{std::nullopt}
            << QStringList{group, goods};
        QTest::newRow("goods order: unreadable")
            << QList<QList<QByteArray>>{made}
            << QList<std::optional<QString>>{kv::test::replyText("1"), QStringLiteral("{\"OUT_MSG\":\"\"}")}
            << QStringList{group, goods, order};
    }
    void unknownEndsTheSave()
    {
        QFETCH(QList<QList<QByteArray>>, pages);
        QFETCH(QList<std::optional<QString>>, answers);
        const TST_LIST store = storeWith("S1", "", {goodsGroup("S1", "1", "가", "1", {"00001"})});
        GoodsGroupEdit edit;
        edit.load(store, nullptr);
        edit.change(QStringLiteral("1"), QString(), QStringLiteral("새"), QStringLiteral("1"));
        edit.model.addKey(0, QStringLiteral("00002"));
        edit.allGoodsReordered = true;
        edit.allGoodsOrder = {QStringLiteral("00002"), QStringLiteral("00001")};
        kv::test::FakeStoreCalls calls;
        calls.pageAnswers = pages;
        calls.callAnswers = answers;
        QVERIFY(!edit.save(calls, QStringLiteral("kim")));
        QVERIFY(edit.outcomeUnknown);
        QTEST(calls.procs(), "procs");
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(calls.logs.last().contains(QStringLiteral("outcome unknown")));

        // A save that goes through clears the mark.
        calls.pageAnswers = {QList<QByteArray>{kv::test::page("1", {{"32"}})},
                             QList<QByteArray>{kv::test::page("1", {{"32"}})}};
        calls.callAnswers = {kv::test::replyText("1"), kv::test::replyText("1"), kv::test::replyText("1")};
        edit.save(calls, QStringLiteral("kim"));
        QVERIFY(!edit.outcomeUnknown);
    }
};

QTEST_MAIN(TstGoodsGroups)
#include "tst_goodsgroups.moc"
