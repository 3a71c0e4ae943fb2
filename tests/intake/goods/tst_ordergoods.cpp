// The goods of a saved order: the values of goods, add-on and placeholder lines, the order of the
// requests (an add-on follows its accepted line with the line's number), failures collected into one box
// with the order number, and the confirmation's answers.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "intake/goods/ordergoods.h"

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records.h"

#include <QHash>
#include <QQueue>

using namespace kv::intake;

namespace {

// Separates the values of a request. The tests split the sent text on it to read a value by its
// position, so no sample value may contain it.
const QString kSep = QStringLiteral("\u2502");

// The value is put into the JSON as it is, without escaping, so pass plain text such as a number.
// OUT_CODE "1" means accepted, and OUT_VAL carries the number of the saved line.
QString accepted(const QString &val)
{
    return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_VAL\":\"%1\"}").arg(val);
}

// Every procedure answers from its own queue; an empty queue accepts with the next line number.
class LineCalls final : public IntakeCalls
{
public:
    // The request and its timeout are recorded before an answer is chosen, so refused and lost
    // requests count as sent too. A queued empty string is a real answer and stands for a lost
    // reply; it differs from an empty queue, which accepts. Only the default answer uses up a line
    // number, and the first one is 101.
    QString call(const QString &proc, const QString &, const QString &params, int timeoutMs) override
    {
        timeouts << timeoutMs;
        sent << proc + QLatin1Char(':') + params;
        if (!answers[proc].isEmpty())
            return answers[proc].dequeue();
        return accepted(QString::number(++lineNo));
    }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    // Keeps kind and text as one string, such as "E:" plus the message, so that a test compares
    // both at once. The fixed 1 lets the caller go on without a user.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
    QHash<QString, QQueue<QString>> answers;
    QStringList sent, boxes, logs;
    QList<int> timeouts;
    int lineNo = 100;
};

// The unit price is given with the deposit included. An absent deposit is nullopt, which is not
// the same as a deposit of 0.
BasketLine goodsLine(const QString &code, const QString &name, qint64 unit, int qty, std::optional<qint64> deposit)
{
    BasketLine l;
    l.code = code;
    l.name = name;
    l.ownName = name;
    l.unitPrice = unit;
    l.quantity = qty;
    l.cupDeposit = deposit;
    return l;
}

// The shown name and the own name differ on purpose: the request carries ownName, while the
// failure texts use name. With equal values the tests could not tell a mix-up.
BasketLine addOnLine(const QString &code, const QString &ownName, qint64 unit, int qty)
{
    BasketLine l;
    l.code = code;
    l.name = QStringLiteral("+추가 ") + code;
    l.ownName = ownName;
    l.unitPrice = unit;
    l.quantity = qty;
    return l;
}

// The last field marks a same-day order. It decides which procedures are called for filled baskets
// and how many values a request has.
const SavedOrder kOrder{QStringLiteral("S000001"), QStringLiteral("agent01"), QStringLiteral("D2601000077"), false};
const SavedOrder kSameDayOrder{QStringLiteral("S000001"), QStringLiteral("agent01"), QStringLiteral("D2601000078"),
                               true};

} // namespace

class TstOrderGoods : public QObject
{
    Q_OBJECT
private:
    // The fields hold values that differ from one another, so a value sent at the wrong position
    // is noticed. The goods have one add-on, A7.
    TGOODS_LIST knownItem() const
    {
        TGOODS_LIST g;
        g.ST_CODE = QStringLiteral("S000001");
        g.ST_GOODS_NO = QStringLiteral("00042");
        g.TAX_YN = QStringLiteral("Y");
        g.ORD_DN_PERIOD = QStringLiteral("2026010120261231");
        g.ORD_DN_TIME = QStringLiteral("11001400");
        g.FR_GOODS_CODE = QStringLiteral("FR42");
        g.POS_GOODS_CODE = QStringLiteral("POS42");
        TGOOD_OP add;
        add.ST_GOODS_OP_NO = QStringLiteral("A7");
        add.FR_GOODS_CODE = QStringLiteral("FRA7");
        add.POS_GOODS_CODE = QStringLiteral("POSA7");
        g.ADD << add;
        return g;
    }

private slots:
    // Runs once before the first test. The refusal and failure texts compared below are expected
    // in this message set.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }
    void init()
    {
        // The reset comes first, as the globals are filled right after it. ST_LIST and gsl_StNo
        // both get the store at index 0; func_FindStGoods() is called with that store number later
        // on.
        kv::resetGlobals();
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.GOODS_LIST << knownItem();
        ST_LIST = {st};
        gsl_StNo = QStringList{QStringLiteral("S000001")};
    }

    void goodsLineValues_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<bool>("known");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<int>("qty");
        // A data column holds a plain number here, so -1 stands for an absent deposit and the test
        // turns it into nullopt.
        QTest::addColumn<qint64>("deposit");         // -1: none
        QTest::addColumn<QStringList>("expectedAt"); // "position=value", 1-based
        QTest::addColumn<int>("count");
        // 5,500 less the deposit of 500 gives the 5,000 at positions 7 and 8. They are prices per
        // piece: the quantity of 2 does not multiply them, nor the deposit at 27 and 28.
        QTest::newRow("deposit left out of the unit price")
            << false << true << qint64(5500) << 2 << qint64(500)
            << QStringList{"1=S000001",   "3=D2601000077", "4=00042",     "5=2",
                           "6=Y",         "7=5000",        "8=5000",      "9=2026010120261231",
                           "10=11001400", "11=1",          "12=치즈버거", "19=FR42",
                           "20=POS42",    "27=500",        "28=500"}
            << 28;
        QTest::newRow("no deposit") << false << true << qint64(8000) << 1 << qint64(-1)
                                    << QStringList{"7=8000", "8=8000", "27=0", "28=0"} << 28;
        // A same-day request ends at position 27: the deposit is sent once, and the second copy
        // that an ordinary order has at 28 is left out.
        QTest::newRow("same day without trailing deposit")
            << true << true << qint64(5500) << 3 << qint64(500) << QStringList{"5=3", "7=5000", "27=500"} << 27;
        // The line is still sent at full length. What would come from the store's goods falls back
        // to "N" at position 6 and to empty text for the sale period, the times and the two codes.
        QTest::newRow("goods the store no longer knows")
            << false << false << qint64(3000) << 1 << qint64(-1)
            << QStringList{"4=99999", "6=N", "9=", "10=", "19=", "20="} << 28;
    }
    void goodsLineValues()
    {
        QFETCH(bool, sameDay);
        QFETCH(bool, known);
        QFETCH(qint64, unit);
        QFETCH(int, qty);
        QFETCH(qint64, deposit);
        QFETCH(QStringList, expectedAt);
        QFETCH(int, count);
        BasketLine line =
            goodsLine(known ? QStringLiteral("00042") : QStringLiteral("99999"), QStringLiteral("치즈버거"), unit, qty,
                      deposit < 0 ? std::nullopt : std::optional<qint64>(deposit));
        // Slot 2 stays empty, so the values after it show whether a gap shifts the later options.
        // The price of 500 on the second option must not change the unit price expected at
        // position 7.
        line.options[0] = {QStringLiteral("11"), QStringLiteral("매운맛"), 0};
        line.options[1] = {QStringLiteral("x2"), QStringLiteral("큰사이즈"), 500};
        line.options[3] = {QStringLiteral("40"), QStringLiteral("음료"), 0};
        const TGOODS_LIST item = func_FindStGoods(QStringLiteral("S000001"), line.code);
        const QStringList v = kv::intake::goodsLineValues(sameDay ? kSameDayOrder : kOrder, line, item);
        QCOMPARE(v.size(), count);
        // Each entry is cut at its first "=", so "9=" expects an empty value. The positions count
        // from 1 and the list from 0, hence the minus one.
        for (const QString &e : expectedAt) {
            const int at = e.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(v.at(at - 1), e.section(QLatin1Char('='), 1));
        }
        // Option names and codes as whole numbers ("x2" is none).
        QCOMPARE(v.at(12), QStringLiteral("매운맛"));
        // The indexes here count from 0. The codes of the first two options are at 16 and 17,
        // apart from their names at 12 and 14, whereas the fourth option has its code at 23
        // directly before its name at 24.
        QCOMPARE(v.at(14), QStringLiteral("큰사이즈"));
        QCOMPARE(v.at(16), QStringLiteral("11"));
        QCOMPARE(v.at(17), QStringLiteral("0"));
        QCOMPARE(v.at(20), QStringLiteral("0"));
        QCOMPARE(v.at(23), QStringLiteral("40"));
        QCOMPARE(v.at(24), QStringLiteral("음료"));
    }

    void addOnAndPlaceholderValues()
    {
        const TGOODS_LIST item = knownItem();
        // A loaded add-on that carries a deposit: its unit price leaves the deposit out.
        BasketLine add = addOnLine(QStringLiteral("A7"), QStringLiteral("치즈추가"), 1500, 2);
        add.cupDeposit = 300;
        // 1,500 less the deposit of 300 gives the 1,200 sent as unit price, and the deposit itself
        // goes last. The "501" is the number of the goods line the add-on belongs to.
        const QStringList v = addOnLineValues(kOrder, QStringLiteral("501"), item, add, item.ADD.first());
        QCOMPARE(v, (QStringList{"S000001", "agent01", "D2601000077", "501", "00042", "A7", "치즈추가", "1200", "2",
                                 "FRA7", "POSA7", "300"}));
        const QStringList sameDay =
            addOnLineValues(kSameDayOrder, QStringLiteral("9"), item, addOnLine("A7", {}, 1000, 1), item.ADD.first());
        // A same-day add-on has no deposit value at the end, so 11 values remain of 12. Its empty
        // own name is sent empty and is not replaced by the shown name.
        QCOMPARE(sameDay.size(), 11);
        QCOMPARE(sameDay.at(6), QString());
        QCOMPARE(sameDay.at(7), QStringLiteral("1000"));

        const QStringList ph = placeholderLineValues(kOrder);
        QCOMPARE(ph.size(), 26);
        QCOMPARE(ph.mid(0, 8), (QStringList{"S000001", "agent01", "D2601000077", "0", "0", "N", "0", "0"}));
        QCOMPARE(ph.at(10), QStringLiteral("1"));
        QCOMPARE(ph.mid(15, 6), QStringList(6, QStringLiteral("0")));
        QCOMPARE(ph.last(), QStringLiteral("0"));
        const QStringList phSameDay = placeholderLineValues(kSameDayOrder);
        // The placeholder goes the other way from the goods and add-on lines: for a same-day order
        // it is one value longer, with the order number repeated at the end.
        QCOMPARE(phSameDay.size(), 27);
        QCOMPARE(phSameDay.last(), kSameDayOrder.ordNo);
    }

    void saveSendsLinesInOrder_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::newRow("ordinary") << false;
        QTest::newRow("same day") << true;
    }
    void saveSendsLinesInOrder()
    {
        QFETCH(bool, sameDay);
        LineCalls calls;
        BasketLine first = goodsLine(QStringLiteral("00042"), QStringLiteral("치즈버거"), 5500, 1, 500);
        // The store knows add-on A7 but neither A8 nor goods 00043. They must be sent all the
        // same, since a basket can hold goods the store has dropped.
        first.addOns << addOnLine(QStringLiteral("A7"), {}, 1000, 1) << addOnLine(QStringLiteral("A8"), {}, 700, 2);
        const BasketLine second = goodsLine(QStringLiteral("00043"), QStringLiteral("콜라"), 2000, 2, std::nullopt);
        // Filled beforehand to prove that saveOrderGoods() empties the list; otherwise failures of
        // an earlier save would show up in the next one.
        QStringList failed{QStringLiteral("stale")};
        QVERIFY(saveOrderGoods(calls, sameDay ? kSameDayOrder : kOrder, {first, second}, &failed));
        QVERIFY(failed.isEmpty());
        QVERIFY(calls.boxes.isEmpty());
        const QString goodsProc = sameDay ? kSameDayGoodsLineProc : kGoodsLineProc;
        const QString addProc = sameDay ? kSameDayAddOnLineProc : kAddOnLineProc;
        QCOMPARE(calls.sent.size(), 4);
        QVERIFY(calls.sent.at(0).startsWith(goodsProc + QLatin1Char(':')));
        QVERIFY(calls.sent.at(1).startsWith(addProc + QLatin1Char(':')));
        QVERIFY(calls.sent.at(2).startsWith(addProc + QLatin1Char(':')));
        QVERIFY(calls.sent.at(3).startsWith(goodsProc + QLatin1Char(':')));
        // Both add-ons carry the number the server gave their line (101), not the second line's.
        for (int i : {1, 2})
            QCOMPARE(calls.sent.at(i).section(QLatin1Char(':'), 1).split(kSep).at(3), QStringLiteral("101"));
        // The value at index 3 depends on the request: after store, agent and order number, a
        // goods line has its goods code there and an add-on has the number of its goods line.
        QCOMPARE(calls.sent.at(3).section(QLatin1Char(':'), 1).split(kSep).at(3), QStringLiteral("00043"));
        for (int t : calls.timeouts)
            QCOMPARE(t, kIntakeTimeoutMs);
    }

    // An empty basket still counts as saved when its one request is accepted. The placeholder is
    // recognised by the "0" where a goods line has its goods code.
    void emptyBasketSendsOnePlaceholder()
    {
        LineCalls calls;
        QVERIFY(saveOrderGoods(calls, kSameDayOrder, {}));
        QCOMPARE(calls.sent.size(), 1);
        QVERIFY(calls.sent.first().startsWith(kGoodsLineProc + QLatin1Char(':'))); // same day too
        QCOMPARE(calls.sent.first().section(QLatin1Char(':'), 1).split(kSep).at(3), QStringLiteral("0"));
    }

    // A refused line is named as not saved, with the server's text; a line whose reply was lost (none or
    // unreadable) as of unknown outcome, never as not saved: the server may hold it.
    void failuresAreCollectedAndNamed_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("unknown");
        // The basket has one line with an add-on and a second line, three requests in all. If the
        // first line fails there is no line number for its add-on, so 2 are sent; if the add-on
        // fails, all 3 are.
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("logPart");
        // Carries no OUT_VAL: the code and the text must be enough to handle a refusal.
        const QString refused = QStringLiteral("{\"OUT_CODE\":\"-1\",\"OUT_MSG\":\"품절 상품\"}");
        // A refused line: its add-on cannot follow, the next line still goes out.
        QTest::newRow("goods line refused") << kGoodsLineProc << refused << QStringList{"치즈버거 : 품절 상품"}
                                            << QStringList{} << 2 << QStringLiteral("CS01_06_V05 refused -1:품절 상품");
        // QString() makes the queued answer empty, which stands for a reply that never arrived.
        QTest::newRow("goods line without reply")
            << kGoodsLineProc << QString() << QStringList{} << QStringList{"치즈버거"} << 2
            << QStringLiteral("CS01_06_V05 outcome unknown: no reply");
        QTest::newRow("goods line unreadable")
            << kGoodsLineProc << QStringLiteral("<html>") << QStringList{} << QStringList{"치즈버거"} << 2
            << QStringLiteral("CS01_06_V05 outcome unknown: unreadable");
        QTest::newRow("add-on refused") << kAddOnLineProc << refused << QStringList{"치즈버거 / +추가 A7 : 품절 상품"}
                                        << QStringList{} << 3 << QStringLiteral("CS01_08_V03 refused -1");
        QTest::newRow("add-on without reply")
            << kAddOnLineProc << QString() << QStringList{} << QStringList{"치즈버거 / +추가 A7"} << 3
            << QStringLiteral("CS01_08_V03 outcome unknown: no reply");
    }
    void failuresAreCollectedAndNamed()
    {
        QFETCH(QString, proc);
        QFETCH(QString, answer);
        QFETCH(QStringList, failed);
        QFETCH(QStringList, unknown);
        QFETCH(int, requests);
        QFETCH(QString, logPart);
        LineCalls calls;
        // One answer is queued, so it meets the first call of that procedure. The second goods
        // line finds the queue empty and is accepted, which is why it must not be named in the
        // box.
        calls.answers[proc].enqueue(answer);
        BasketLine first = goodsLine(QStringLiteral("00042"), QStringLiteral("치즈버거"), 5500, 1, 500);
        first.addOns << addOnLine(QStringLiteral("A7"), {}, 1000, 1);
        const BasketLine second = goodsLine(QStringLiteral("00043"), QStringLiteral("콜라"), 2000, 2, std::nullopt);
        QStringList got, lost;
        QVERIFY(!saveOrderGoods(calls, kOrder, {first, second}, &got, &lost));
        QCOMPARE(got, failed);
        QCOMPARE(lost, unknown);
        QCOMPARE(calls.sent.size(), requests);
        QVERIFY(calls.sent.last().startsWith(kGoodsLineProc + QLatin1Char(':'))); // the second line went out
        // Compares the whole list, so a second box would fail the test too. The expected text is
        // built from the row's two lists, not from the lists the call returned.
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + goodsNotSavedText(kOrder.ordNo, failed, unknown)});
        const QString &box = calls.boxes.first();
        QVERIFY2(box.contains(kOrder.ordNo), qPrintable(box));
        // Each row fills exactly one of the two lists, so first() has an element. A new row with
        // both lists empty would break here.
        QVERIFY(box.contains((failed + unknown).first()));
        QVERIFY(!box.contains(QStringLiteral("콜라")));
        // Each heading may appear only with entries of its own kind. A lost reply under the "not
        // saved" heading could lead the user to enter a line the server already holds.
        QCOMPARE(box.contains(QStringLiteral("저장되지 않은")), !failed.isEmpty());
        QCOMPARE(box.contains(QStringLiteral("처리 결과를 알 수 없는")), !unknown.isEmpty());
        bool logged = false;
        // Looks through the whole log, since the expected entry need not be the first one.
        for (const QString &l : calls.logs)
            logged = logged || l.startsWith(logPart);
        QVERIFY2(logged, qPrintable(calls.logs.join(QLatin1Char('\n'))));
    }

    // The confirmation: done, refused with the server's text, or unknown when its reply is lost; an unknown
    // one reads the order again before the user is told, and nothing is sent again.
    void confirmation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("box"); // "unknown": the unknown-outcome text
        QTest::addColumn<QString>("logPart");
        // The empty value shows that the confirmation goes by OUT_CODE alone and needs no number
        // in return.
        QTest::newRow("accepted") << accepted(QString()) << true << QString() << QString();
        QTest::newRow("refused") << QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"이미 확정된 주문\"}") << false
                                 << QStringLiteral("E:이미 확정된 주문") << QStringLiteral("CS01_19_V01 refused 0");
        QTest::newRow("no reply") << QString() << false << "unknown" << QStringLiteral("CS01_19_V01 outcome unknown");
        QTest::newRow("unreadable") << QStringLiteral("<html>") << false << "unknown"
                                    << QStringLiteral("CS01_19_V01 outcome unknown");
        // Code 999 is readable and yet counts as unknown, unlike the 0 above, which is a definite
        // refusal. Its text "x" must not reach the user.
        QTest::newRow("999") << QStringLiteral("{\"OUT_CODE\":\"999\",\"OUT_MSG\":\"x\"}") << false << "unknown"
                             << QStringLiteral("CS01_19_V01 outcome unknown");
    }
    void confirmation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        QFETCH(QString, box);
        QFETCH(QString, logPart);
        const bool unknown = box == QLatin1String("unknown");
        // The row holds just the word "unknown"; the real box is put together here from the
        // functions that supply its kind and text.
        if (unknown)
            box = kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText();
        LineCalls calls;
        calls.answers[kOrderConfirmProc].enqueue(answer);
        int reads = 0;
        // Starts at -1 so that a read that never ran cannot be taken for one that ran before any
        // box, which gives 0.
        qsizetype boxesAtRead = -1;
        // The callback reports a successful read, and the unknown rows still expect false: having
        // read the order again does not count as a confirmation.
        QCOMPARE(confirmOrder(calls, QStringLiteral("D2601000077"),
                              [&] {
                                  ++reads;
                                  boxesAtRead = calls.boxes.size();
                                  return true;
                              }),
                 result);
        // The exact list proves that one request was sent and no repeat followed a lost reply. The
        // separator comes after the order number even though it is the only value.
        QCOMPARE(calls.sent, QStringList{kOrderConfirmProc + QStringLiteral(":D2601000077") + kSep});
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(reads, unknown ? 1 : 0);
        if (unknown)
            QCOMPARE(boxesAtRead, 0); // read again before the user is told
        // The accepted row has no expected log text and is skipped here. In the others the entry
        // has to be the first one logged.
        if (!logPart.isEmpty())
            QVERIFY2(!calls.logs.isEmpty() && calls.logs.first().startsWith(logPart),
                     qPrintable(calls.logs.join(QLatin1Char('\n'))));
    }
};

// Runs without a GUI; message boxes end in LineCalls, so no window is needed.
QTEST_GUILESS_MAIN(TstOrderGoods)
#include "tst_ordergoods.moc"
