// The goods options panel without its window: loading a goods item, choosing options, what "+", "-" and
// the add-on grid hand to the basket, and the menu-board tile click rule.
#include "intake/goods/goodsoptions.h"

#include <QtTest>

using namespace kv::intake;

namespace {

// Feeds one sample goods item to a GoodsOptionChoice and checks what comes out: the option texts,
// the line name, and the requests meant for the basket. Data runs one way: load() filters and
// sorts the options, choose() picks a row per group, and panelButton() or addOnClick() turns the
// picks into requests carrying a line key. Every test starts from its own choice object, so load()
// has to come before any pick. The tile click rule at the end needs none of this, as it depends
// only on a tag and a flag.
TGOOD_OP op(const char *no, const char *name, const char *price, const char *order, const char *status = "1")
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = no;
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = price;
    o.VIEW_ORDER = order;
    o.DATA_STATUS = status;
    return o;
}

// 짜장면 (goods 12): group 1 sizes, group 3 tastes, groups 2 and 4 empty; two add-ons.
TGOODS_LIST jjajang()
{
    TGOODS_LIST g;
    g.ST_GOODS_NO = "12";
    g.GOODS_NAME = QStringLiteral("짜장면");
    // 중단 has the lowest view order but status "0", so it would head the list if the status filter
    // were dropped.
    g.OP1 = {op("3", "곱빼기", "1000", "9"), op("4", "보통", "0", "10"), op("5", "중단", "0", "1", "0")};
    g.OP3 = {op("7", "매운맛", "500", "1")};
    g.ADD = {op("21", "군만두", "3000", "2"), op("22", "단무지", "0", "1")};
    return g;
}

QStringList texts(const QVector<OptionRow> &rows)
{
    QStringList out;
    for (const OptionRow &r : rows)
        out << r.text;
    return out;
}

} // namespace

// Qt Test pairs a slot with the one named after it plus "_data" and runs it once per row, so the
// two must be renamed together.
class TestGoodsOptions : public QObject
{
    Q_OBJECT

private slots:
    void loading()
    {
        GoodsOptionChoice c;
        // The goods record carries no price here; the 8000 in the title comes from this argument
        // alone.
        c.load(jjajang(), QStringLiteral("8000"));
        QCOMPARE(c.title(), QStringLiteral("짜장면(8000원) 옵션"));
        QCOMPARE(c.goodsNo(), QStringLiteral("12"));
        // Inactive entries are left out; "10" sorts before "9".
        QCOMPARE(texts(c.options(0)), (QStringList{"보통:0원", "곱빼기:1000원"}));
        QVERIFY(c.options(1).isEmpty());
        QCOMPARE(texts(c.options(2)), QStringList{"매운맛:500원"});
        QCOMPARE(texts(c.addOns()), (QStringList{"단무지:0원", "군만두:3000원"}));
        QCOMPARE(c.nameText(), QStringLiteral("짜장면"));
        QVERIFY(!c.buttonsEnabled());
        for (int k = 0; k < 4; ++k)
            QCOMPARE(c.chosen(k), -1);
    }

    void choosingNamesTheLine()
    {
        GoodsOptionChoice c;
        c.load(jjajang(), QStringLiteral("8000"));
        // Groups and rows count from 0, and a row is a place in the sorted list. Row 1 is
        // therefore 곱빼기 (option 3), although it stands first in OP1. One pick already enables the
        // buttons, even with group 3 still open; that gap is only refused when a button is
        // pressed.
        c.choose(0, 1);
        QVERIFY(c.buttonsEnabled());
        QCOMPARE(c.nameText(), QStringLiteral("짜장면(곱빼기)"));
        c.choose(2, 0);
        QCOMPARE(c.nameText(), QStringLiteral("짜장면(곱빼기,매운맛)"));
        c.choose(0, 0); // a second click replaces the group's choice
        QCOMPARE(c.nameText(), QStringLiteral("짜장면(보통,매운맛)"));
        // Loading again resets every choice.
        c.load(jjajang(), QStringLiteral("8000"));
        QCOMPARE(c.nameText(), QStringLiteral("짜장면"));
        QVERIFY(!c.buttonsEnabled());
    }

    void addOnsOnlyGoods()
    {
        TGOODS_LIST g = jjajang();
        // With both option groups gone nothing has to be picked, so the buttons are enabled right
        // after loading.
        g.OP1.clear();
        g.OP3.clear();
        GoodsOptionChoice c;
        c.load(g, QStringLiteral("8000"));
        QVERIFY(c.buttonsEnabled());
        QString refusal;
        const auto r = c.panelButton(0, &refusal);
        QVERIFY(r);
        // The key is the goods number followed by four option slots, each after a comma. Unused
        // slots stay as empty text, so the position still tells the group.
        QCOMPARE(r->lineKey(), QStringLiteral("12,,,,"));
        QVERIFY(r->addOnNo.isEmpty());
    }

    void panelButtons_data()
    {
        QTest::addColumn<int>("choice1"); // row in group 1, -1 none
        QTest::addColumn<int>("choice3");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        // Row 1 of group 1 is option 3 and row 0 of group 3 is option 7, which gives "12,3,,7,"
        // with slots 2 and 4 empty.
        QTest::newRow("both chosen, plus") << 1 << 0 << 0 << QStringLiteral("12,3,,7,") << QString();
        QTest::newRow("both chosen, minus") << 0 << 0 << 1 << QStringLiteral("12,4,,7,") << QString();
        QTest::newRow("group 3 missing") << 1 << -1 << 0 << QString() << QStringLiteral("옵션3이 선택되지 않았습니다.");
        QTest::newRow("only the first missing is named")
            << -1 << -1 << 0 << QString() << QStringLiteral("옵션1이 선택되지 않았습니다.");
    }
    void panelButtons()
    {
        QFETCH(int, choice1);
        QFETCH(int, choice3);
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        GoodsOptionChoice c;
        c.load(jjajang(), QStringLiteral("8000"));
        // A row of -1 goes through choose() as well and must leave the group unchosen.
        c.choose(0, choice1);
        c.choose(2, choice3);
        QString said;
        const std::optional<GoodsAddRequest> r = c.panelButton(mode, &said);
        QCOMPARE(said, refusal);
        // A press yields either a request or a refusal text, never both and never neither.
        QCOMPARE(r.has_value(), refusal.isEmpty());
        if (r) {
            QCOMPARE(r->lineKey(), key);
            QCOMPARE(r->mode, mode);
        }
    }

    void addOnClicks_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("lineExists");
        QTest::addColumn<QStringList>("requests"); // mode:key:add-on
        QTest::newRow("plus with the line") << 4 << true << true << QStringList{"0:12,3,,7,:21"};
        // An add-on can't be taken off a line that isn't there, so a mode 0 request without an
        // add-on creates the line before the mode 1 request names add-on 21.
        QTest::newRow("minus without the line adds it first")
            << 0 << true << false << QStringList{"0:12,3,,7,:", "1:12,3,,7,:21"};
        QTest::newRow("name column does nothing") << 1 << true << false << QStringList();
        QTest::newRow("missing choice does nothing") << 4 << false << false << QStringList();
    }
    void addOnClicks()
    {
        QFETCH(int, column);
        QFETCH(bool, chosen);
        QFETCH(bool, lineExists);
        QFETCH(QStringList, requests);
        GoodsOptionChoice c;
        c.load(jjajang(), QStringLiteral("8000"));
        c.choose(0, 1);
        if (chosen)
            c.choose(2, 0);
        QStringList asked;
        // Row 1 is 군만두 (21), because 단무지 has the lower view order. The callback stands in for the
        // basket: it records the key asked for and answers whether that line exists.
        const QVector<GoodsAddRequest> out = c.addOnClick(column, 1, [&](const QString &key) {
            asked << key;
            return lineExists;
        });
        QStringList got;
        for (const GoodsAddRequest &r : out)
            got << QStringLiteral("%1:%2:%3").arg(r.mode).arg(r.lineKey(), r.addOnNo);
        QCOMPARE(got, requests);
        // The lookup must happen exactly once, with the line's key and not the add-on's. For
        // clicks that do nothing, the lookups are left unchecked.
        if (!requests.isEmpty())
            QCOMPARE(asked, QStringList{QStringLiteral("12,3,,7,")});
    }

    void tileClicks_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("plusVisible");
        QTest::addColumn<int>("click");
        // Tag 30 is the only one tried with both flags: a visible plus means one is added, a
        // hidden one means the options open first.
        QTest::newRow("name of plain goods") << 30 << true << int(TileClick::AddOne);
        QTest::newRow("name of goods with options") << 30 << false << int(TileClick::OpenOptions);
        QTest::newRow("plus") << 31 << true << int(TileClick::AddOne);
        QTest::newRow("minus") << 32 << true << int(TileClick::RemoveOne);
        QTest::newRow("role 4") << 4 << true << int(TileClick::RemoveOne);
        QTest::newRow("role 5") << 5 << true << int(TileClick::None);
        QTest::newRow("negative") << -10 << true << int(TileClick::None);
    }
    void tileClicks()
    {
        QFETCH(int, tag);
        QFETCH(bool, plusVisible);
        QFETCH(int, click);
        QCOMPARE(int(tileClickOf(tag, plusVisible)), click);
    }
};

QTEST_GUILESS_MAIN(TestGoodsOptions)
#include "tst_goodsoptions.moc"
