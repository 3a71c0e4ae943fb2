// The store and goods-group loaders over pages shaped as a head office's login gets them: the store array
// against the pages it came in (deleted stores, a page cut short), each store's charge day, the groups of
// stores that come in runs, and one-character values read from the pages.

#include "../reflists_testkit.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"
#include "testenv.h"

#include <QJsonArray>
#include <QtTest>

namespace {

using reftest::Session;

QStringList l(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QJsonObject storePage(const QList<QStringList> &stores, bool objects = false)
{
    return Session::page(objects ? kvts::objectRows(stores) : reftest::textRows(stores));
}

QStringList groupRow(const QString &store, const QString &grpNo, const QString &status = QStringLiteral("1"),
                     const QString &useKind = QStringLiteral("1"))
{
    return {store, grpNo, QStringLiteral("그룹 ") + grpNo, status, useKind};
}

} // namespace

class TstRefListsStores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The store array gains a row for every row of every page read: a store's row at its code's position, a
    // deleted store's a blank row at the end, which the next page's stores take first. A page that stops
    // (a row too short) still leaves the array at that page's end; the pages after it are not read.
    void storeRowsFollowThePages_data()
    {
        QTest::addColumn<QList<QStringList>>("pages"); // per page, each row's code: "-" before it is a deleted store
                                                       // and "!" a row too short
        QTest::addColumn<QStringList>("codes");        // gsl_StNo afterwards
        QTest::addColumn<int>("rows");                 // ST_LIST's size
        QTest::addColumn<bool>("logged");              // the stop is logged
        QTest::newRow("one page") << QList<QStringList>{l({"S1", "S2"})} << l({"S1", "S2"}) << 2 << false;
        QTest::newRow("deleted stores across pages")
            << QList<QStringList>{l({"S1", "-S2", "-S3"}), l({"S4", "-S5"}), l({"S6", "S7", "S8"})}
            << l({"S1", "S4", "S6", "S7", "S8"}) << 8 << false;
        QTest::newRow("only deleted stores")
            << QList<QStringList>{l({"-S1"}), l({"-S2", "-S3"})} << QStringList() << 3 << false;
        QTest::newRow("a row too short") << QList<QStringList>{l({"S1", "-S2"}), l({"S3", "!S4", "S5"}), l({"S6"})}
                                         << l({"S1", "S3"}) << 5 << true;
        QTest::newRow("the first row too short") << QList<QStringList>{l({"!S1", "S2"})} << QStringList() << 2 << true;
    }
    void storeRowsFollowThePages()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(QStringList, codes);
        QFETCH(int, rows);
        QFETCH(bool, logged);
        Session s(QStringLiteral("7001"));
        QVERIFY(s.connected);
        // The lists of a load before are replaced, whatever their size.
        for (const char *old : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"})
            kv::addStore(QString::fromLatin1(old));
        QList<QJsonObject> scripted;
        for (const QStringList &page : std::as_const(pages)) {
            QList<QStringList> storeRows;
            for (const QString &entry : page) {
                const bool deleted = entry.startsWith(QLatin1Char('-'));
                const bool cut = entry.startsWith(QLatin1Char('!'));
                const QString code = deleted || cut ? entry.mid(1) : entry;
                QStringList r = reftest::storeRow(code, deleted ? QStringLiteral("0") : QStringLiteral("1"));
                if (cut)
                    r = r.mid(0, 30);
                storeRows << r;
            }
            scripted << storePage(storeRows);
        }
        s.scriptPages(QStringLiteral("CS00_04_V02"), scripted);
        kv::loadStores();
        QCOMPARE(gsl_StNo.toStringList(), codes);
        QCOMPARE(ST_LIST.size(), rows);
        for (qsizetype i = 0; i < ST_LIST.size(); ++i) {
            const TST_LIST &st = ST_LIST.at(i);
            if (i < codes.size()) {
                QCOMPARE(st.ST_CODE.str(), codes.at(i));
                QCOMPARE(st.ST_NAME, QStringLiteral("가게 ") + codes.at(i));
                QCOMPARE(st.GOODS_GRP_LST.size(), 1); // the built-in group
            } else {
                // A blank row: nothing of a store, no built-in group either.
                QVERIFY2(st.ST_CODE.isEmpty() && st.ST_NAME.isEmpty() && st.GOODS_GRP_LST.isEmpty(),
                         qPrintable(QString::number(i)));
            }
        }
        QCOMPARE(s.logLines().join(QLatin1Char('\n')).contains(QStringLiteral("CS00_04_V02 Exception Err")), logged);
    }

    // A store's charge day in the month of today (the test clock's, February 2028): one or two digits as the
    // day, "32" the month's last, anything else after the month as it stands (cut to the field's ten bytes, a
    // wide character whole or not at all). Stores naming
    // the same day the same way, or differently, each get their own day right.
    void chargeDays()
    {
        Session s(QStringLiteral("7001"));
        QVERIFY(s.connected);
        const QList<std::pair<const char *, const char *>> days = {
            {"1", "2028-02-01"},  {"15", "2028-02-15"}, {"01", "2028-02-01"}, {"1", "2028-02-01"},
            {"32", "2028-02-29"}, {"5", "2028-02-05"},  {"05", "2028-02-05"}, {"50", "2028-02-50"},
            {"15", "2028-02-15"}, {"x", "2028-02-0x"},  {"1x", "2028-02-1x"}, {"123", "2028-02-12"},
            {"", "2028-02-"},     {"９", "2028-02-0"},  {"00", "2028-02-00"}, {"0", "2028-02-00"},
        };
        QList<QStringList> stores;
        for (qsizetype i = 0; i < days.size(); ++i)
            stores << reftest::storeRow(QStringLiteral("S%1").arg(i), QStringLiteral("1"),
                                        QString::fromUtf8(days.at(i).first));
        s.scriptPages(QStringLiteral("CS00_04_V02"), {storePage(stores.mid(0, 7)), storePage(stores.mid(7), true)});
        kv::loadStores();
        QCOMPARE(ST_LIST.size(), days.size());
        for (qsizetype i = 0; i < days.size(); ++i)
            QVERIFY2(ST_LIST.at(i).CHARGE_DAY_POS.str() == QString::fromUtf8(days.at(i).second),
                     qPrintable(QString::fromUtf8(days.at(i).first) + QStringLiteral(" -> ") +
                                ST_LIST.at(i).CHARGE_DAY_POS.str()));
    }

    // Each group joins the store its row names, however the stores' runs of rows follow one another: a store
    // coming back after another, a store not registered (before, between and after known ones), an empty code,
    // codes that differ only in their last character or in a character beyond ASCII. Deleted groups are
    // skipped; each group keeps its store's code.
    void groupsFindTheirStores_data()
    {
        QTest::addColumn<QList<QStringList>>("groups"); // store code, group number (status "0" when it ends in "-")
        QTest::addColumn<QStringList>("expected");      // per store S1, S2, S가: its groups joined with ","
        QTest::newRow("runs in store order")
            << QList<QStringList>{l({"S1", "1"}), l({"S1", "2"}), l({"S2", "3"})} << l({"1,2", "3", ""});
        QTest::newRow("a store coming back")
            << QList<QStringList>{l({"S1", "1"}), l({"S2", "2"}), l({"S1", "3"}), l({"S1", "4"}), l({"S2", "5"})}
            << l({"1,3,4", "2,5", ""});
        QTest::newRow("unknown stores") << QList<QStringList>{l({"SX", "1"}), l({"S1", "2"}), l({"SX", "3"}),
                                                              l({"SX", "4"}), l({"S2", "5"}), l({"S", "6"}),
                                                              l({"S22", "7"})}
                                        << l({"2", "5", ""});
        QTest::newRow("an empty code") << QList<QStringList>{l({"", "1"}), l({"S1", "2"}), l({"", "3"}), l({"S1", "4"})}
                                       << l({"2,4", "", ""});
        QTest::newRow("codes beyond ASCII")
            << QList<QStringList>{l({"S가", "1"}), l({"S1", "2"}), l({"S가", "3"}), l({"S각", "4"}), l({"S가", "5"})}
            << l({"2", "", "1,3,5"});
        // The second page lies where the first did: a name shared from the first is not taken for the text now
        // at its place.
        QTest::newRow("the same numbers again on the next page")
            << QList<QStringList>{l({"S1", "1"}), l({"S1", "2"}),  l({"S2", "2"}),
                                  l({"S2", "1"}), l({"S가", "1"}), l({"S가", "2"})}
            << l({"1,2", "2,1", "1,2"});
        QTest::newRow("deleted groups") << QList<QStringList>{l({"S1", "1-"}), l({"S1", "2"}), l({"S2", "3-"}),
                                                              l({"S1", "4-"})}
                                        << l({"2", "", ""});
    }
    void groupsFindTheirStores()
    {
        QFETCH(QList<QStringList>, groups);
        QFETCH(QStringList, expected);
        for (const bool objects : {false, true}) {
            Session s(QStringLiteral("7001"));
            QVERIFY(s.connected);
            const QStringList known = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S가")};
            QList<QStringList> stores;
            for (const QString &code : known)
                stores << reftest::storeRow(code);
            s.scriptPages(QStringLiteral("CS00_04_V02"), {storePage(stores)});
            kv::loadStores();
            QCOMPARE(gsl_StNo.toStringList(), known);
            QList<QStringList> groupRows;
            for (const QStringList &g : std::as_const(groups)) {
                const bool deleted = g.at(1).endsWith(QLatin1Char('-'));
                groupRows << groupRow(g.at(0), deleted ? g.at(1).chopped(1) : g.at(1),
                                      deleted ? QStringLiteral("0") : QStringLiteral("1"));
            }
            // The rows over two pages: a store's run may go on across them.
            s.scriptPages(QStringLiteral("CS00_05_V01"),
                          {storePage(groupRows.mid(0, 2), objects), storePage(groupRows.mid(2), objects)});
            kv::loadGoodsGroups();
            for (qsizetype i = 0; i < known.size(); ++i) {
                const TST_LIST &st = ST_LIST.at(i);
                QCOMPARE(st.SL_GROUP_NO.join(QLatin1Char(',')), expected.at(i));
                QCOMPARE(st.GOODS_GRP_LST.size(), st.SL_GROUP_NO.size() + 1);
                for (qsizetype g = 1; g < st.GOODS_GRP_LST.size(); ++g) {
                    const TST_GOODS_GROUP_LIST &grp = st.GOODS_GRP_LST.at(g);
                    QCOMPARE(grp.ST_CODE.str(), known.at(i));
                    QCOMPARE(grp.GRP_NO.str(), st.SL_GROUP_NO.at(g - 1));
                    QCOMPARE(grp.GRP_NAME, QStringLiteral("그룹 ") + grp.GRP_NO.str());
                    QCOMPARE(grp.DATA_STATUS.str(), QStringLiteral("1"));
                    QCOMPARE(grp.GRP_USE_TYPE.str(), QStringLiteral("1"));
                }
            }
        }
    }

    // Values of one character, read where they lie: every ASCII character is its own text (escaped ones as
    // their character), one that is not ASCII is decoded as its bytes read, and a text taken from a row is the
    // taker's own to change.
    void oneCharacterValues()
    {
        gs_Sep = QStringLiteral("\u2502");
        QString row;
        QStringList want;
        for (int c = 0x20; c < 0x7F; ++c) {
            const QChar ch(c);
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                continue;
            row += ch + gs_Sep;
            want << QString(ch);
        }
        row += QStringLiteral("&quot;%1&#92;%1가%1\t%1").arg(gs_Sep);
        want << QStringLiteral("\"") << QStringLiteral("\\") << QStringLiteral("가") << QStringLiteral("\t");
        QByteArray page = QByteArray("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"") + row.toUtf8().replace('\t', "\\t") +
                          QByteArray("?") + gs_Sep.toUtf8() + QByteArray("\"]}");
        page[page.lastIndexOf('?')] = char(0xFE); // one byte that is not UTF-8
        want << QStringLiteral("\uFFFD");
        kv::reflists::Page reply;
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"), page, reply));
        const kv::reflists::RowValues v = kv::reflists::takeRow(reply, 0, int(want.size()));
        QCOMPARE(v.size(), int(want.size()));
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(v.at(i), want.at(i));
            QVERIFY(v.isText(i, want.at(i)));
            QVERIFY(!v.isText(i, want.at(i) + QLatin1Char('a')));
            QVERIFY(!v.isText(i, QString()));
        }
        const int a = int(want.indexOf(QStringLiteral("A")));
        QString taken = v.at(a);
        QCOMPARE(taken, QStringLiteral("A"));
        taken[0] = QLatin1Char('B');
        taken.append(QLatin1Char('C'));
        QCOMPARE(taken, QStringLiteral("BC"));
        QCOMPARE(v.at(a), QStringLiteral("A"));
        QCOMPARE(kv::reflists::asciiCharText('A'), QStringLiteral("A"));
    }

    // Whether a value is a given text, compared where it lies, agrees with its text in every form: ASCII of
    // the same or another length, a text differing in its last character, beyond ASCII, a byte-order mark
    // before it, past the row's end.
    void valueIsText_data()
    {
        QTest::addColumn<QByteArray>("value"); // as it lies in the page
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << QByteArray("S000123") << QStringLiteral("S000123") << true;
        QTest::newRow("last character") << QByteArray("S000123") << QStringLiteral("S000124") << false;
        QTest::newRow("shorter") << QByteArray("S00012") << QStringLiteral("S000123") << false;
        QTest::newRow("longer") << QByteArray("S0001234") << QStringLiteral("S000123") << false;
        QTest::newRow("empty") << QByteArray() << QString() << true;
        QTest::newRow("empty against a text") << QByteArray() << QStringLiteral("S") << false;
        QTest::newRow("Hangul") << QByteArray("가나") << QStringLiteral("가나") << true;
        QTest::newRow("Hangul against as many units") << QByteArray("가나") << QStringLiteral("ab") << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFS1") << QStringLiteral("S1") << true;
        QTest::newRow("Latin-1 character") << QByteArray("\xC3\xA9") << QStringLiteral("\u00E9") << true;
        QTest::newRow("a character's code as a byte") << QByteArray("\xE9") << QStringLiteral("\u00E9") << false;
    }
    void valueIsText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QFETCH(bool, same);
        gs_Sep = QStringLiteral("\u2502");
        const QByteArray page =
            QByteArray("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"") + value + gs_Sep.toUtf8() + QByteArray("x\"]}");
        kv::reflists::Page reply;
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"), page, reply));
        const kv::reflists::RowValues v = kv::reflists::takeRow(reply, 0, 2);
        QCOMPARE(v.isText(0, text), same);
        QCOMPARE(v.at(0) == text, same);
        // The same row read whole.
        kv::reflists::Page whole;
        QVERIFY(kv::reflists::readPage(
            QStringLiteral("P"),
            QString::fromUtf8(page).replace(QStringLiteral("]}"), QStringLiteral("],\"OUT_ROW2\":[7]}")), whole));
        QCOMPARE(kv::reflists::takeRow(whole, 0, 2).isText(0, text), same);
        // Past the row's end every value is empty.
        QCOMPARE(v.isText(5, QString()), true);
        QCOMPARE(v.isText(5, text), text.isEmpty());
    }
};

QTEST_MAIN(TstRefListsStores)
#include "tst_reflists_stores.moc"
