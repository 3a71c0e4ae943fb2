// The courier window's window-free rules: its store list, the store's service kind, the name filter, the
// order paths, the default order time and the group balances beside the pay transfer.
#include "courier/courierwindowrules.h"

#include <QTest>

#include <limits>

namespace {

// The defaults describe a store that is listed when its shop type allows it: multi type "N", not
// shared, status "1". A test then spells out just the fields that decide its case.
TST_LIST store(const QString &code, const QString &shop, const QString &multi = QStringLiteral("N"),
               const QString &share = QStringLiteral("N"), const QString &status = QStringLiteral("1"))
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("가게 ") + code;
    st.SHOP_TYPE = shop;
    st.MULTI_TYPE = multi;
    st.ST_SHAREYN = share;
    st.DATA_STAUS = status;
    // The balance arrives as text, and storeList expects the built row to carry it as the number
    // 12000.0.
    st.CASH_ST = QStringLiteral("12000");
    return st;
}

// DT_VALUE is what the excluded value is compared with. DT_VALUE2 holds two parts split by a
// blank, the tag and then the flag that says whether the path is offered: "14 0" is tag 14, not
// offered.
TCOM_CODE_LIST path(const QString &code, const QString &value, const QString &value2)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = QStringLiteral("O3");
    c.DT_CODE = code;
    c.DT_NAME = QStringLiteral("경로") + code;
    c.DT_VALUE = value;
    c.DT_VALUE2 = value2;
    return c;
}

// Reduces rows to their codes, so that one comparison checks which rows came out, how many and in
// what order.
QStringList codes(const QVector<kv::intake::StoreRow> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.code;
    return out;
}

QStringList codes(const QVector<kv::intake::OrderPathItem> &items)
{
    QStringList out;
    for (const auto &i : items)
        out << i.code;
    return out;
}

} // namespace

// The rules are free functions called with plain values, so the tests share no state and do not
// depend on their order. A slot ending in _data fills the table for the slot of the same name,
// which Qt Test then runs once per row.
class TstCourierRules : public QObject
{
    Q_OBJECT
private slots:
    void storeList()
    {
        const QVector<TST_LIST> stores = {
            store(QStringLiteral("S000001"), QStringLiteral("2")),                      // delivery store
            store(QStringLiteral("S000002"), QStringLiteral("4"), QStringLiteral("S")), // dependent
            store(QStringLiteral("S000003"), QStringLiteral("5"), QStringLiteral("M"), QStringLiteral("Y")),
            store(QStringLiteral("S000004"), QStringLiteral("6"), QStringLiteral("N"), QStringLiteral("N"),
                  QStringLiteral("0")), // deleted
            store(QStringLiteral("S000005"), QStringLiteral("4"), QStringLiteral("N"), QStringLiteral("N"),
                  QStringLiteral("x")), // "x" counts as 1
            store(QStringLiteral("S000006"), QStringLiteral("6"), QStringLiteral("N"), QStringLiteral("N"),
                  QStringLiteral("2")), // drawn red
        };
        // Starts at a value that no case expects, so a call that failed to write the preselected
        // row would show up.
        int pre = -2;
        const auto rows = kv::courier::buildCourierStoreRows(stores, QStringLiteral("N"), &pre);
        // Shop type "2" drops S000001 and status "0" drops S000004. The others keep their input
        // order, which the row numbers used below rely on.
        QCOMPARE(codes(rows), (QStringList{"S000002", "S000003", "S000005", "S000006"}));
        // The kind text comes from the multi type and the share flag together: "S" unshared, "M"
        // with share "Y", and "N" unshared.
        QCOMPARE(rows.at(0).kindText, QStringLiteral("종속"));
        QCOMPARE(rows.at(1).kindText, QStringLiteral("공유-메인"));
        QCOMPARE(rows.at(2).kindText, QStringLiteral("개별"));
        // stIndex points into the list passed in, not into the rows: S000003 is row 1 but stands
        // at index 2 of stores, because S000001 was left out before it.
        QCOMPARE(rows.at(1).stIndex, 2);
        QCOMPARE(rows.at(0).money, 12000.0);
        // Status "x" is read as "1" and so is normal, while "2" stays in the list but is not
        // normal.
        QVERIFY(rows.at(2).normal);
        QVERIFY(!rows.at(3).normal);
        // The dependent first store is passed over unless the user's own kind is "S".
        QCOMPARE(pre, 1);
        kv::courier::buildCourierStoreRows(stores, QStringLiteral("S"), &pre);
        QCOMPARE(pre, 0);
        // Only dependent stores and a user of another kind: nothing is preselected.
        kv::courier::buildCourierStoreRows({stores.at(1)}, QStringLiteral("N"), &pre);
        // The call before left 0 in pre, so this also shows that -1 is written when no row
        // qualifies, rather than the old value being left standing.
        QCOMPARE(pre, -1);
    }

    void serviceKind_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("kind");
        QTest::newRow("quick") << "4"
                               << "1005";
        QTest::newRow("call van") << "5"
                                  << "1006";
        QTest::newRow("cargo") << "6"
                               << "1007";
        // A delivery store has no courier service kind and gets an empty text, in line with
        // storeList, where the store of type "2" is not listed at all.
        QTest::newRow("delivery store") << "2"
                                        << "";
    }
    void serviceKind()
    {
        QFETCH(QString, shop);
        QFETCH(QString, kind);
        QCOMPARE(kv::courier::serviceKindFor(shop), kind);
    }

    // The typed text is matched as a plain, trimmed substring. The percent and underscore rows
    // come in pairs, one where a wildcard reading would wrongly match and one where the character
    // really occurs in the name.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        // Passes only if the typed text is trimmed, since the name has no blank in front of the
        // matching syllable.
        QTest::newRow("contains") << "번개퀵 강남"
                                  << " 퀵 " << true;
        QTest::newRow("empty keeps all") << "번개퀵"
                                         << "   " << true;
        QTest::newRow("percent is a letter") << "번개퀵"
                                             << "번%퀵" << false;
        QTest::newRow("percent matches itself") << "100%퀵"
                                                << "0%" << true;
        // As a one-character wildcard the underscore would match the "B" of "AB"; as a letter it
        // must not.
        QTest::newRow("underscore is a letter") << "AB퀵"
                                                << "A_" << false;
        QTest::newRow("underscore matches itself") << "A_B퀵"
                                                   << "A_" << true;
        QTest::newRow("case ignored") << "Quick One"
                                      << "quick" << true;
    }
    void nameFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        QCOMPARE(kv::intake::storeNameMatches(name, typed), match);
    }

    void orderPaths()
    {
        // Each entry differs in the one property that decides its case, so a wrong result points
        // at a single rule: plain, excluded value, unreadable tag, flag off.
        const QVector<TCOM_CODE_LIST> list = {
            path(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("11 1")),
            path(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("12 1")), // the edition's excluded value
            path(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("xx 1")), // tag not a number
            path(QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("14 0")), // not offered
        };
        // For a new order the own path is empty and "3" is the excluded value. Path 2 goes because
        // its DT_VALUE is "3", not because of its code; path 3 has code "3" but value "2" and
        // stays.
        const auto fresh = kv::courier::courierOrderPaths(list, false, QString(), QStringLiteral("3"));
        QCOMPARE(codes(fresh), (QStringList{"1", "3"}));
        QCOMPARE(fresh.at(0).tag, 11);
        // A tag that cannot be read neither drops the path nor becomes 0; for "xx 1" the result is
        // 11.
        QCOMPARE(fresh.at(1).tag, 11);
        // A modified order whose path carries the flag offers every flagged path, the excluded one too.
        QCOMPARE(codes(kv::courier::courierOrderPaths(list, true, QStringLiteral("2"), QStringLiteral("3"))),
                 (QStringList{"1", "2", "3"}));
        // Otherwise only its own path.
        QCOMPARE(codes(kv::courier::courierOrderPaths(list, true, QStringLiteral("4"), QStringLiteral("3"))),
                 (QStringList{"4"}));
    }

    void detailKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("want");
        QTest::newRow("word appended") << "101"
                                       << "동"
                                       << "101동";
        // This caption stands for one blank character and is not itself appended, unlike the word
        // and digit keys.
        QTest::newRow("blank") << "101동"
                               << "[SPACE]"
                               << "101동 ";
        // Removes one character, not the whole word added by one key press: of a longer word the
        // rest would stay.
        QTest::newRow("back") << "101동"
                              << "◀"
                              << "101";
        // With nothing left to remove the text simply stays empty.
        QTest::newRow("back on empty") << ""
                                       << "◀"
                                       << "";
        QTest::newRow("clear") << "101동 2층"
                               << "전체삭제"
                               << "";
        QTest::newRow("digit") << "B"
                               << "7"
                               << "B7";
    }
    void detailKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, want);
        // Ties the table to the keys on offer: a caption renamed in the rules fails here, instead
        // of being tested as ordinary text to append.
        QVERIFY(kv::courier::detailKeyCaptions().contains(key));
        QCOMPARE(kv::courier::applyDetailKey(text, key), want);
    }

    // The minutes go up to the next full ten. The first row tells this from rounding to the
    // nearest: 14:53 would then give 14:50, but 15:00 is expected.
    void defaultOrderTime_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::newRow("14:53") << QDateTime(QDate(2026, 5, 1), QTime(14, 53)) << QDate(2026, 5, 1) << "15"
                               << "00";
        QTest::newRow("14:36") << QDateTime(QDate(2026, 5, 1), QTime(14, 36)) << QDate(2026, 5, 1) << "14"
                               << "40";
        // The carry runs through hour, day, month and year, so the date must come from the rounded
        // time and not from now.
        QTest::newRow("23:55 is the next day")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 55)) << QDate(2027, 1, 1) << "00"
            << "00";
        // A time already on a full ten stays as it is. The hour also shows that the texts are
        // padded to two digits.
        QTest::newRow("09:00") << QDateTime(QDate(2026, 5, 1), QTime(9, 0)) << QDate(2026, 5, 1) << "09"
                               << "00";
    }
    void defaultOrderTime()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, date);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        const kv::courier::OrderTime t = kv::courier::defaultOrderTime(now);
        QCOMPARE(t.date, date);
        // Hour and minute are compared as text, so "9" in place of "09" would fail.
        QCOMPARE(t.hour, hour);
        QCOMPARE(t.minute, minute);
    }

    // The group balances beside the pay transfer: a figure beyond 64 bits is nothing (shown empty, every
    // transfer refused), never a wrapped one that a transfer is checked against.
    void groupBalances_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<QString>("cashLessOutstanding"); // "none" for nothing
        QTest::addColumn<QString>("transferable");
        const QString max = QString::number(std::numeric_limits<qint64>::max());
        const QString min = QString::number(std::numeric_limits<qint64>::min());
        // Cash less outstanding is 50000 - 3000 = 47000; taking the deposit off as well leaves
        // 37000 to transfer.
        QTest::newRow("ordinary") << "50000"
                                  << "10000"
                                  << "3000"
                                  << "47000"
                                  << "37000";
        // Subtracting -1 from the highest value goes one past it, so neither figure exists.
        QTest::newRow("negative outstanding beyond 64 bits") << max << "0"
                                                             << "-1"
                                                             << "none"
                                                             << "none";
        // The two figures fail independently: the lowest value less 0 still fits, and only taking
        // off the deposit of 1 leaves the range.
        QTest::newRow("deposit beyond 64 bits below") << min << "1"
                                                      << "0" << min << "none";
        // -2 less the highest value is one below the lowest; with -1 it would still just fit.
        QTest::newRow("outstanding beyond 64 bits below") << "-2"
                                                          << "0" << max << "none"
                                                          << "none";
        QTest::newRow("both beyond 64 bits") << max << min << min << "none"
                                             << "none";
        // The highest value less 5 plus 5 is the highest value again. Taking the deposit off first
        // would pass the limit on the way, so the final figure decides and not an order of steps
        // that overflows.
        QTest::newRow("deposit and outstanding cancel out")
            << max << "-5"
            << "5" << QString::number(std::numeric_limits<qint64>::max() - 5) << max;
        // The lowest value is itself a valid result and must not be mistaken for nothing.
        QTest::newRow("at the lowest") << min << "0"
                                       << "0" << min << min;
    }
    void groupBalances()
    {
        QFETCH(QString, cash);
        QFETCH(QString, deposit);
        QFETCH(QString, outstanding);
        QFETCH(QString, cashLessOutstanding);
        QFETCH(QString, transferable);
        // Gives an absent figure a text of its own, so that it cannot be confused with a balance
        // of 0.
        const auto text = [](const std::optional<qint64> &v) {
            return v ? QString::number(*v) : QStringLiteral("none");
        };
        const kv::courier::GroupBalances b = kv::courier::groupBalances(cash, deposit, outstanding);
        QCOMPARE(text(b.cashLessOutstanding), cashLessOutstanding);
        QCOMPARE(text(b.transferable), transferable);
    }
};

// Runs on a core application without a GUI, which suffices because no window is made. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstCourierRules)
#include "tst_courierrules.moc"
