// The menu board's goods as the test server serves them and the sale-state switch against it: the goods
// loader brings options, add-ons, sold-out and adult goods, the board shows them, and a switched state
// reaches the server so that the next goods load shows it.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "foundation/records/goodstables.h"
#include "intake/goods/menuboard.h"
#include "session/lists/storelists.h"

#include <QtTest>

using namespace kv::intake;

class TestMenuBoardServer : public QObject
{
    Q_OBJECT

    static void loadStore(const QString &code)
    {
        TST_LIST st;
        st.ST_CODE = code;
        st.SHOP_TYPE = "2";
        ST_LIST = {st};
        gsl_StNo = QStringList{code};
        kv::setStoreGoodsParser(&proc_LoadStGoods);
        kv::proc_Goods2(code, true);
        kv::setStoreGoodsParser(nullptr);
    }

private slots:
    void goodsAndSaleState()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        loadStore(QStringLiteral("S000001"));
        const TST_LIST &st = ST_LIST.at(0);
        QCOMPARE(st.GOODS_LIST.size(), 12);
        const TGOODS_LIST &tangsu = st.GOODS_LIST.at(2);
        QCOMPARE(tangsu.OP1.size(), 3); // one of them stopped
        QCOMPARE(tangsu.OP3.size(), 1);
        QCOMPARE(tangsu.ADD.size(), 2);
        QCOMPARE(st.GOODS_LIST.at(3).CUP_DEPOSIT_PRICE, QStringLiteral("500"));

        QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{}, 0);
        QCOMPARE(tiles.size(), 12);
        QVERIFY(tiles.at(0).plusMinus && tiles.at(0).onSale);
        QVERIFY(!tiles.at(2).plusMinus);
        QVERIFY(!tiles.at(4).onSale);
        QVERIFY(tiles.at(5).adult);
        QVERIFY(!tiles.at(6).plusMinus); // add-ons only
        QCOMPARE(tiles.at(0).price, qint64(8500));
        // Both goods groups are of use type 1 and 5: a delivery store of shop type 2 lists none of them.
        QVERIFY(goodsGroupRows(st, false).isEmpty());

        intaketest::RecordingCalls calls;
        QVERIFY(sendGoodsSaleState(calls, QStringLiteral("S000001"), QStringLiteral("00001"), QStringLiteral("2"), {})
                    .done());
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:상태를 변경했습니다")});
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS05_15_V01")).values, (QStringList{"S000001", "00001", "2"}));
        QVERIFY(sendGoodsSaleState(calls, QStringLiteral("S000001"), QStringLiteral("99999"), QStringLiteral("2"), {})
                    .refused());
        QVERIFY(calls.boxes.constLast().endsWith(QStringLiteral("상품이 없습니다.")));

        loadStore(QStringLiteral("S000001"));
        tiles = menuBoardTiles(ST_LIST.at(0), MenuFilter{}, 0);
        QVERIFY(!tiles.at(0).onSale);
        // Another store's item of the same number keeps its state.
        loadStore(QStringLiteral("S000002"));
        QCOMPARE(ST_LIST.at(0).GOODS_LIST.at(0).ORD_STATUS.str(), QStringLiteral("1"));
        // The long menu: the board stops at its cap.
        loadStore(QStringLiteral("S000397"));
        QCOMPARE(ST_LIST.at(0).GOODS_LIST.size(), 2600);
        QCOMPARE(menuBoardTiles(ST_LIST.at(0), MenuFilter{}, 0).size(), kMenuBoardCap);
    }

    // "품절" whose reply is lost after the server switched the item: one request, the state read again from
    // the server gives the board the new state (not the old one kept), and the outcome is told unknown in
    // the box that waits.
    void lostSaleState_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("dropped") << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("garbage") << int(kvts::Fault::AppliedThenGarbage);
    }
    void lostSaleState()
    {
        QFETCH(int, fault);
        intaketest::Session s;
        QVERIFY(s.connected);
        loadStore(QStringLiteral("S000001"));
        QVERIFY(menuBoardTiles(ST_LIST.at(0), MenuFilter{}, 0).at(0).onSale);
        s.fx->scriptFault(kSaleStateProc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        intaketest::RecordingCalls calls;
        std::optional<QString> held;
        const kv::Outcome o =
            sendGoodsSaleState(calls, QStringLiteral("S000001"), QStringLiteral("00001"), QStringLiteral("2"),
                               [&] { held = rereadGoodsSaleState(calls, 0, QStringLiteral("00001")); });
        QVERIFY(o.unknown());
        QCOMPARE(s.fx->requests(kSaleStateProc).size(), 1);
        QCOMPARE(held, std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(calls.boxes, QStringList{kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText()});
        QVERIFY(!menuBoardTiles(ST_LIST.at(0), MenuFilter{}, 0).at(0).onSale);
        // An item the read does not find gives nothing.
        QVERIFY(!rereadGoodsSaleState(calls, 0, QStringLiteral("99999")));
        QVERIFY(!rereadGoodsSaleState(calls, 5, QStringLiteral("00001")));
    }
};

QTEST_GUILESS_MAIN(TestMenuBoardServer)
#include "tst_menuboardserver.moc"
