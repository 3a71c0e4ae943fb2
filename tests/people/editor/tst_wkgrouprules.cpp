// The rule range of a deduction group: one table for every rule grid.

#include "channel/reply.h"
#include "people/wkgrouprules.h"

#include "../peoplefakes.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;

// Checks that the group type picks which pair of a rule row becomes the range shown, and that the
// charge kind picks the unit put after the charge. Both are table tests: Qt calls a slot once for
// each row its _data slot adds, and QFETCH reads the columns by name.
class TestWkGroupRules : public QObject
{
    Q_OBJECT
private slots:
    void rangeByType_data();
    void rangeByType();
    void chargeText_data();
    void chargeText();
};

void TestWkGroupRules::rangeByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Rule row: 0 number, 1 kind, 2-3 counts, 4-5 fees, 6 charge kind, 7 charge, 8 date, 9 user.
    QTest::newRow("fee group") << "3" << kFeeRangeCaption << "3000"
                               << "5000";
    QTest::newRow("count group") << "1" << kCountRangeCaption << "10"
                                 << "20";
    // In this table type 3 alone selects the fee pair; type 2 and an empty type fall back to the
    // counts, like type 1.
    QTest::newRow("unused type 2 counts") << "2" << kCountRangeCaption << "10"
                                          << "20";
    QTest::newRow("no type counts") << "" << kCountRangeCaption << "10"
                                    << "20";
}

void TestWkGroupRules::rangeByType()
{
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QCOMPARE(ruleRangeCaption(type), caption);
    // The ten values become C_0 to C_9 of one object row and stay the same for every type, so only
    // the type can change the range: type 3 gives 3000 to 5000, the others 10 to 20.
    const auto reply = kv::ServerReply::parse(
        page("1", "", objectRows({{"7", "2", "10", "20", "3000", "5000", "1", "500", "2026-01-02", "kim"}})));
    const WkGrpRuleRow r = ruleFromReply(reply, 0, type);
    QCOMPARE(r.rangeFrom, from);
    QCOMPARE(r.rangeTo, to);
    QCOMPARE(r.ruleNo, QStringLiteral("7"));
    QCOMPARE(r.dvryType, QStringLiteral("2"));
    QCOMPARE(r.charge, QStringLiteral("500원"));
    QCOMPARE(r.modUser, QStringLiteral("kim"));
}

void TestWkGroupRules::chargeText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << "1"
                            << "300원";
    QTest::newRow("rate") << "2"
                          << "300%";
    // A kind other than 1 or 2 gives an empty text, not the bare 300.
    QTest::newRow("other kind empty") << "3"
                                      << "";
    QTest::newRow("no kind empty") << ""
                                   << "";
}

void TestWkGroupRules::chargeText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    // The qualified name is needed: inside the class a plain chargeText finds the test slot first.
    QCOMPARE(kv::people::chargeText(QStringLiteral("300"), kind), text);
}

QTEST_GUILESS_MAIN(TestWkGroupRules)
#include "tst_wkgrouprules.moc"
