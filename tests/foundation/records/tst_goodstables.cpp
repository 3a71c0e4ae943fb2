// The goods tables filled from reply pages in both row forms: new, overwritten and deleted goods, group
// members and print groups, options and add-ons, unknown stores and goods, failed pages and sync stamps.

#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/system/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const QString kSep = QStringLiteral("\u2502");

// A goods row of OUT_ROW1: store, number, name, state; the sale columns get fixed values; cup deposit last.
QStringList goodsRow(const QString &st, const QString &no, const QString &name, const QString &state,
                     const QString &cup = QString())
{
    QStringList r{st,
                  no,
                  name,
                  state,
                  QStringLiteral("img.png"),
                  QStringLiteral("T1"),
                  QStringLiteral("D1"),
                  QStringLiteral("종류"),
                  QStringLiteral("세부"),
                  QStringLiteral("3")};
    r << QStringLiteral("12000") << QStringLiteral("11000") << QStringLiteral("1") << QStringLiteral("2024010120241231")
      << QStringLiteral("11001400") << QStringLiteral("13000") << QString() << QStringLiteral("1") << QString()
      << QString() << QStringLiteral("10") << QStringLiteral("2") << QString() << QString() << QStringLiteral("Y")
      << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("FR1")
      << QStringLiteral("POS1") << QStringLiteral("4") << QStringLiteral("5") << QStringLiteral("20240101")
      << QStringLiteral("메모") << QStringLiteral("N") << QStringLiteral("7") << QStringLiteral("BAR")
      << QStringLiteral("N") << cup;
    return r;
}

// A group-member row of OUT_ROW2 (text form has the long tail, the object form ends after column 30).
QStringList memberRow(const QString &st, const QString &grp, const QString &no, const QString &state, bool text)
{
    QStringList r{st, grp, no, QStringLiteral("멤버"), state};
    for (int c = 5; c <= 28; ++c)
        r << QStringLiteral("v%1").arg(c);
    if (text)
        r << QStringLiteral("FR") << QStringLiteral("POS") << QStringLiteral("3") << QStringLiteral("4")
          << QStringLiteral("D") << QStringLiteral("M") << QStringLiteral("Y") << QStringLiteral("9")
          << QStringLiteral("B") << QStringLiteral("Y");
    else
        r << QStringLiteral("3") << QStringLiteral("4");
    return r;
}

QStringList optionRow(const QString &st, const QString &goods, const QString &op, const QString &state,
                      const QString &kind, const QString &name = QStringLiteral("옵션"))
{
    return {st, goods, op, state, kind, name, QStringLiteral("500"), QStringLiteral("1"), QString(), QString()};
}

QJsonArray rows(const QList<QStringList> &list, bool text)
{
    QJsonArray a;
    for (const QStringList &r : list) {
        if (text) {
            QString s;
            for (const QString &v : r)
                s += v + kSep;
            a.append(s);
        } else {
            QJsonObject o;
            for (int i = 0; i < r.size(); ++i)
                o.insert(QStringLiteral("C_%1").arg(i), r.at(i));
            a.append(o);
        }
    }
    return a;
}

QString page(const QList<QStringList> &goods, const QList<QStringList> &members, const QList<QStringList> &options,
             bool text, const QString &stamp = QString(), const QString &code = QStringLiteral("1"))
{
    QJsonObject o{
        {QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QString()}, {QStringLiteral("OUT_VAL"), stamp}};
    o.insert(QStringLiteral("OUT_ROW1"), rows(goods, text));
    o.insert(QStringLiteral("OUT_ROW2"), rows(members, text));
    o.insert(QStringLiteral("OUT_ROW3"), rows(options, text));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Two stores; S1 knows group G1 (row 1), S2 knows no group. G1 is also a print group.
void seedStores()
{
    kv::resetGlobals();
    for (const QString &code : {QStringLiteral("S1"), QStringLiteral("S2")}) {
        TST_LIST st;
        st.ST_CODE = code;
        st.GOODS_GRP_LST.resize(1);
        st.GOODS_GRP_LST[0].GRP_NO = "0";
        ST_LIST.append(st);
        gsl_StNo.append(code);
    }
    ST_LIST[0].SL_GROUP_NO.append(QStringLiteral("G1"));
    ST_LIST[0].GOODS_GRP_LST.resize(2);
    ST_LIST[0].GOODS_GRP_LST[1].GRP_NO = "G1";
    TGrpPrint p;
    p.sCode = "G1";
    GRP_PRINT.append(p);
}

// The pages as the connection hands them over.
QList<QByteArray> utf8(const QStringList &pages)
{
    QList<QByteArray> out;
    for (const QString &p : pages)
        out << p.toUtf8();
    return out;
}

void load(const QStringList &pages, bool text)
{
    if (text)
        proc_LoadStGoods(utf8(pages), 0);
    else
        proc_LoadAllStGoods(utf8(pages), 0);
}

} // namespace

class TstGoodsTables : public QObject
{
    Q_OBJECT

private slots:
    void init() { seedStores(); }
    void cleanupTestCase() { kv::resetGlobals(); }

    void forms_data()
    {
        QTest::addColumn<bool>("text");
        QTest::newRow("column objects") << false;
        QTest::newRow("joined texts") << true;
    }

    // Every column lands in its field, names lose their line breaks and fixed fields keep their capacity.
    void goodsColumns_data() { forms_data(); }
    void goodsColumns()
    {
        QFETCH(bool, text);
        QStringList r = goodsRow(QStringLiteral("S1"), QStringLiteral("G100"), QStringLiteral("김치\r\n찌개"),
                                 QStringLiteral("1"), QStringLiteral(" 500 "));
        r[35] = QStringLiteral("123456789"); // STOCK_CNT holds 7 bytes
        load({page({r}, {}, {}, text)}, text);
        QCOMPARE(ST_LIST[0].GOODS_LIST.size(), 1);
        const TGOODS_LIST &g = ST_LIST[0].GOODS_LIST[0];
        QCOMPARE(g.ST_GOODS_NO.str(), QStringLiteral("G100"));
        QCOMPARE(g.GOODS_NAME, QStringLiteral("김치  찌개"));
        QCOMPARE(g.GOODS_NAM.str(), QStringLiteral("ㄱ"));
        QCOMPARE(g.ORD_PRICE.str(), QStringLiteral("12000"));
        QCOMPARE(g.ORD_DN_TIME.str(), QStringLiteral("11001400"));
        QCOMPARE(g.TAX_YN.str(), QStringLiteral("Y"));
        QCOMPARE(g.OPTION_3_CNT.str(), QStringLiteral("4"));
        QCOMPARE(g.GOODS_MEMO, QStringLiteral("메모"));
        QCOMPARE(g.STOCK_CNT.str(), QStringLiteral("1234567"));
        QCOMPARE(g.ADULT_YN.str(), QStringLiteral("N"));
        // The object form reads the deposit trimmed; the text form as it stands.
        QCOMPARE(g.CUP_DEPOSIT_PRICE, text ? QStringLiteral(" 500 ") : QStringLiteral("500"));
        QCOMPARE(ST_LIST[0].SL_GOODS_NO.indexOf(QStringLiteral("G100")), 0);
    }

    // A text row without the deposit value has 39 pieces: the deposit stays empty, not the next value.
    void textRowWithoutDeposit()
    {
        QStringList r = goodsRow(QStringLiteral("S1"), QStringLiteral("G1"), QStringLiteral("밥"), "1");
        r.removeLast();
        load({page({r}, {}, {}, true)}, true);
        QCOMPARE(ST_LIST[0].GOODS_LIST[0].CUP_DEPOSIT_PRICE, QString());
        QCOMPARE(ST_LIST[0].GOODS_LIST[0].ADULT_YN.str(), QStringLiteral("N"));
    }

    // A store's rows in two runs of one page and again on the next page: every row lands once, a number sent
    // twice overwrites its row, and each row's key, number, name and initial are all kept.
    void storeRowsInRuns_data() { forms_data(); }
    void storeRowsInRuns()
    {
        QFETCH(bool, text);
        const QString p1 = page({goodsRow("S1", "A", QStringLiteral("가방"), "1"), goodsRow("S1", "B", "  ", "1"),
                                 goodsRow("S2", "C", QStringLiteral("나비"), "1"),
                                 goodsRow("S1", "A", QStringLiteral("다리"), "1"), goodsRow("S1", "D", "d", "1")},
                                {}, {}, text);
        const QString p2 =
            page({goodsRow("S1", "E", QStringLiteral("라면"), "1"), goodsRow("S1", "B", "b", "0")}, {}, {}, text);
        if (text) {
            proc_LoadStGoods(utf8({p1}), 0); // the one-store load puts every row in store S1
            proc_LoadStGoods(utf8({p2}), 0);
            QCOMPARE(ST_LIST[0].SL_GOODS_NO.toStringList(), (QStringList{"A", "B", "C", "D", "E"}));
            return;
        }
        proc_LoadAllStGoods(utf8({p1, p2}), 1);
        const TST_LIST &s1 = ST_LIST[0];
        QCOMPARE(s1.SL_GOODS_NO.toStringList(), (QStringList{"A", "B", "D", "E"}));
        QCOMPARE(s1.GOODS_LIST.size(), 4);
        QCOMPARE(s1.GOODS_LIST[0].ST_GOODS_NO.str(), QStringLiteral("A"));
        QCOMPARE(s1.GOODS_LIST[0].GOODS_NAME, QStringLiteral("다리"));
        QCOMPARE(s1.GOODS_LIST[0].GOODS_NAM.str(), QStringLiteral("ㄷ"));
        QCOMPARE(s1.GOODS_LIST[0].ST_CODE.str(), QStringLiteral("S1"));
        QCOMPARE(s1.GOODS_LIST[1].DATA_STATUS.str(), QStringLiteral("0")); // deleted on the second page
        QCOMPARE(s1.GOODS_LIST[1].ST_CODE.str(), QString());
        QCOMPARE(s1.GOODS_LIST[1].GOODS_NAM.str(), QString()); // a blank name has no initial
        QCOMPARE(s1.GOODS_LIST[3].GOODS_NAME, QStringLiteral("라면"));
        QCOMPARE(s1.GOODS_LIST[3].SELL_PRICE.str(), QStringLiteral("13000"));
        QCOMPARE(s1.GOODS_LIST[3].GOODS_MEMO, QStringLiteral("메모"));
        QCOMPARE(ST_LIST[1].SL_GOODS_NO.toStringList(), (QStringList{"C"}));
        QCOMPARE(ST_LIST[1].GOODS_LIST[0].GOODS_NAM.str(), QStringLiteral("ㄴ"));
    }

    // A goods row with state "0" marks the held row deleted and keeps it and its key; nothing else changes.
    void deletedGoodsStay_data() { forms_data(); }
    void deletedGoodsStay()
    {
        QFETCH(bool, text);
        const QString p1 = page({goodsRow("S1", "G1", "라면", "1"), goodsRow("S1", "G2", "우동", "1")}, {}, {}, text);
        const QString p2 = page({goodsRow("S1", "G1", "바뀐이름", "0")}, {}, {}, text);
        load({p1, p2}, text);
        const TST_LIST &st = ST_LIST[0];
        QCOMPARE(st.GOODS_LIST.size(), 2);
        QCOMPARE(st.SL_GOODS_NO.toStringList(), (QStringList{"G1", "G2"}));
        QCOMPARE(st.GOODS_LIST[0].DATA_STATUS.str(), QStringLiteral("0"));
        QCOMPARE(st.GOODS_LIST[0].ST_CODE.str(), QString());
        QCOMPARE(st.GOODS_LIST[0].GOODS_NAME, QStringLiteral("라면"));
        QCOMPARE(st.GOODS_LIST[1].DATA_STATUS.str(), QStringLiteral("1"));
        // Sent again as live, the row is overwritten in place.
        load({page({goodsRow("S1", "G1", "새라면", "1")}, {}, {}, text)}, text);
        QCOMPARE(st.GOODS_LIST.size(), 2);
        QCOMPARE(st.GOODS_LIST[0].GOODS_NAME, QStringLiteral("새라면"));
        QCOMPARE(st.GOODS_LIST[0].ST_CODE.str(), QStringLiteral("S1"));
    }

    // Options by kind: unknown goods skipped, kind "7" ignored, a non-numeric kind counts as 1; a goods
    // row sent again empties its add-ons but keeps its options.
    void optionsAndAddOns_data() { forms_data(); }
    void optionsAndAddOns()
    {
        QFETCH(bool, text);
        const QString p = page({goodsRow("S1", "G1", "피자", "1")}, {},
                               {optionRow("S1", "G1", "O1", "1", "1"), optionRow("S1", "G1", "O2", "1", "x"),
                                optionRow("S1", "G1", "O3", "1", "4"), optionRow("S1", "G1", "A1", "1", "5"),
                                optionRow("S1", "G1", "O7", "1", "7"), optionRow("S1", "NOPE", "O1", "1", "1"),
                                optionRow("S1", "G1", "O1", "0", "1")},
                               text);
        load({p}, text);
        const TGOODS_LIST &g = ST_LIST[0].GOODS_LIST[0];
        QCOMPARE(g.SL_OP1.toStringList(), (QStringList{"G1 O1", "G1 O2"}));
        QCOMPARE(g.OP1[0].DATA_STATUS.str(), QStringLiteral("0")); // the later "0" row
        QCOMPARE(g.OP1[0].ST_CODE.str(), QString());
        QCOMPARE(g.SL_OP4.toStringList(), (QStringList{"G1 O3"}));
        QCOMPARE(g.SL_ADD.toStringList(), (QStringList{"G1 A1"}));
        QCOMPARE(g.ADD[0].OPTION_PRICE.str(), QStringLiteral("500"));
        QVERIFY(g.OP2.isEmpty() && g.OP3.isEmpty());
        QCOMPARE(ST_LIST[0].GOODS_LIST.size(), 1);

        load({page({goodsRow("S1", "G1", "피자", "1")}, {}, {}, text)}, text);
        QVERIFY(g.ADD.isEmpty());
        QVERIFY(g.SL_ADD.isEmpty());
        QCOMPARE(g.OP1.size(), 2);
        QCOMPARE(g.SL_OP4.count(), 1);
    }

    // Members land in their group's row, or row 0 for a group the store does not know; print groups
    // collect every member's number.
    void groupMembers_data() { forms_data(); }
    void groupMembers()
    {
        QFETCH(bool, text);
        const QString p = page({},
                               {memberRow("S1", "G1", "M1", "1", text), memberRow("S1", "G1", "M2", "1", text),
                                memberRow("S1", "GX", "M3", "1", text), memberRow("S1", "G1", "M1", "0", text)},
                               {}, text);
        load({p}, text);
        const TST_LIST &st = ST_LIST[0];
        QCOMPARE(st.GOODS_GRP_LST.size(), 2);
        QCOMPARE(st.GOODS_GRP_LST[1].SL_GOODS.toStringList(), (QStringList{"G1 M1", "G1 M2"}));
        QCOMPARE(st.GOODS_GRP_LST[1].GOODS[0].DATA_STATUS.str(), QStringLiteral("0"));
        QCOMPARE(st.GOODS_GRP_LST[0].SL_GOODS.toStringList(), (QStringList{"GX M3"}));
        QCOMPARE(st.GOODS_GRP_LST[1].GOODS[1].OPTION_4_CNT.str(), QStringLiteral("4"));
        QCOMPARE(st.GOODS_GRP_LST[1].GOODS[1].BARCODE.str(), text ? QStringLiteral("B") : QString());
        QCOMPARE(GRP_PRINT[0].slGoods.toStringList(), (QStringList{"M1", "M2", "M1"}));
    }

    // After a fresh start empties the groups, members make a new row 0.
    void membersAfterFreshStart()
    {
        TST_LIST &st = ST_LIST[0];
        st.SL_GROUP_NO.clear();
        st.GOODS_GRP_LST.clear();
        load({page({}, {memberRow("S1", "G1", "M1", "1", true)}, {}, true)}, true);
        QCOMPARE(st.GOODS_GRP_LST.size(), 1);
        QCOMPARE(st.GOODS_GRP_LST[0].SL_GOODS.toStringList(), (QStringList{"G1 M1"}));
    }

    // A failing page ends the parse; the pages before it stay.
    void failingPageKeepsEarlier_data() { forms_data(); }
    void failingPageKeepsEarlier()
    {
        QFETCH(bool, text);
        const QString p1 = page({goodsRow("S1", "G1", "a", "1")}, {}, {}, text);
        const QString p2 = page({goodsRow("S1", "G2", "b", "1")}, {}, {}, text, QString(), QStringLiteral("0"));
        const QString p3 = page({goodsRow("S1", "G3", "c", "1")}, {}, {}, text);
        load({p1, p2, p3, QStringLiteral("{broken")}, text);
        QCOMPARE(ST_LIST[0].SL_GOODS_NO.toStringList(), (QStringList{"G1"}));
        load({p1, QStringLiteral("{broken"), p3}, text);
        QCOMPARE(ST_LIST[0].SL_GOODS_NO.toStringList(), (QStringList{"G1"}));
    }

    // Pages the one-pass reader leaves to the whole-page reader: numbers where texts are expected still
    // load as their digits; a page no text can hold (a lone surrogate) fails, keeping the pages before it.
    void pagesReadWhole_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("goods");
        QTest::newRow("number code and goods number")
            << QStringLiteral(R"("C_1":"22")") << QStringLiteral(R"("C_1":22)")
            << QStringList{QStringLiteral("G1"), QStringLiteral("22"), QStringLiteral("G3")};
        QTest::newRow("Boolean and nested values in other columns")
            << QStringLiteral(R"("C_4":"img.png")") << QStringLiteral(R"("C_4":true,"C_99":[{"a":null}])")
            << QStringList{QStringLiteral("G1"), QStringLiteral("22"), QStringLiteral("G3")};
        QTest::newRow("lone surrogate in a name")
            << QStringLiteral(R"("C_2":"b")") << QStringLiteral(R"("C_2":"\ud800")")
            << QStringList{QStringLiteral("G1")};
    }
    void pagesReadWhole()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, goods);
        const QString p1 = page({goodsRow("S1", "G1", "a", "1")}, {}, {}, false);
        QString p2 = page({goodsRow("S1", "22", "b", "1")}, {}, {}, false);
        QVERIFY(p2.contains(from));
        p2.replace(from, to).replace(QStringLiteral(R"("OUT_CODE":"1")"), QStringLiteral(R"("OUT_CODE":1)"));
        const QString p3 = page({goodsRow("S1", "G3", "c", "1")}, {}, {}, false);
        load({p1, p2, p3}, false);
        QCOMPARE(ST_LIST[0].SL_GOODS_NO.toStringList(), goods);
    }

    // Rows of any store: unknown stores skip their rows; each page's stamp goes to the first store a row
    // switches to; clear-first empties every store once the first page is accepted.
    void allStoresPages()
    {
        ST_LIST[1].GOODS_LIST.resize(1);
        ST_LIST[1].SL_GOODS_NO.append(QStringLiteral("OLD"));
        const QString p1 = page({goodsRow("S9", "X", "x", "1"), goodsRow("S2", "G5", "e", "1"),
                                 goodsRow("S1", "G6", "f", "1"), goodsRow("S9", "Y", "y", "1")},
                                {}, {}, false, QStringLiteral("20240102030405"));
        const QString p2 = page({goodsRow("S1", "G7", "g", "1")}, {}, {}, false, QStringLiteral("20240202"));
        proc_LoadAllStGoods(utf8({p1, p2}), 1);
        QCOMPARE(ST_LIST[1].SL_GOODS_NO.toStringList(), (QStringList{"G5"}));
        QCOMPARE(ST_LIST[1].GOODS_LIST.size(), 1);
        QCOMPARE(ST_LIST[0].SL_GOODS_NO.toStringList(), (QStringList{"G6", "G7"}));
        QCOMPARE(ST_LIST[1].GOODS_SYNC_DT.str(), QStringLiteral("20240102030405"));
        QCOMPARE(ST_LIST[0].GOODS_SYNC_DT.str(), QStringLiteral("20240202"));
        // A first page that fails clears nothing.
        proc_LoadAllStGoods(utf8({page({}, {}, {}, false, QString(), QStringLiteral("9"))}), 1);
        QCOMPARE(ST_LIST[0].GOODS_LIST.size(), 2);
    }

    // The one-store load takes the first page's stamp only, and refuses a row that does not exist.
    void oneStoreStamp()
    {
        proc_LoadStGoods(
            utf8({page({}, {}, {}, true, QStringLiteral("111")), page({}, {}, {}, true, QStringLiteral("222"))}), 1);
        QCOMPARE(ST_LIST[1].GOODS_SYNC_DT.str(), QStringLiteral("111"));
        proc_LoadStGoods(utf8({page({goodsRow("S1", "G1", "a", "1")}, {}, {}, true)}), 5);
        proc_LoadStGoods(utf8({page({goodsRow("S1", "G1", "a", "1")}, {}, {}, true)}), -1);
        QVERIFY(ST_LIST[0].GOODS_LIST.isEmpty());
    }

    // Escaped quotes and backslashes of the paged reply come back as characters in both forms.
    void escapedValues_data() { forms_data(); }
    void escapedValues()
    {
        QFETCH(bool, text);
        load({page({goodsRow("S1", "G1", QStringLiteral("&quot;특&quot; &#92;"), "1")}, {}, {}, text)}, text);
        QCOMPARE(ST_LIST[0].GOODS_LIST[0].GOODS_NAME, QStringLiteral("\"특\" \\"));
    }
};

QTEST_APPLESS_MAIN(TstGoodsTables)
#include "tst_goodstables.moc"
