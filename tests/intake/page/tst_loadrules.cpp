// What the modify page shows for a loaded order beyond its fields: the same-day panel, the status-button
// rights, the cooking label, the time combos, the pay buttons and the fee label.
#include "intake/page/loadrules.h"

#include "foundation/text/datetime.h"
#include "platform/platform.h"
#include "platform_fakes.h"

#include <QTest>

using namespace kv::intake;

namespace {

// Flattens a rule set into one line so that a single string comparison checks it whole. The parts
// come in a fixed order: "off", the buttons in list order, then "noDispatchTab", "goodsLocked" and
// "cookLocked". A set with no restriction gives an empty string. showAddPrice is not written out,
// so a change to it can't fail statusRules(); addPriceShownForDelivery() checks it instead.
QString ruleText(const StatusRules &r)
{
    QStringList parts;
    if (r.allButtonsOff)
        parts << QStringLiteral("off");
    // The buttons keep the order of the list, so a rule that moves to another position fails the
    // comparison even when its content is the same.
    for (const ButtonRule &b : r.buttons) {
        QString t = b.name + (b.enabled ? QStringLiteral("+") : QStringLiteral("-"));
        // Caption, font size and tag appear only for a button that gets a new caption, as in
        // "CBT_71001+[접수,10,1001]". A rule that set a font size or tag without a caption would not
        // show up in the text.
        if (!b.caption.isEmpty())
            t += QStringLiteral("[%1,%2,%3]").arg(b.caption).arg(b.fontSize).arg(b.tag);
        parts << t;
    }
    if (r.hideDispatchTab)
        parts << QStringLiteral("noDispatchTab");
    if (r.lockGoods)
        parts << QStringLiteral("goodsLocked");
    if (r.lockCookingTime)
        parts << QStringLiteral("cookLocked");
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Table-driven checks of the rule functions, which take plain values and return plain results, so
// no page is built. Each _data() slot fills the rows for the slot of the same name, and Qt Test
// runs that slot once per row with init() and cleanup() around it. Larger results are packed into
// a short text, so an expected row reads as one string and a mismatch shows the whole result.
class TestLoadRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sameDayPanel_data();
    void sameDayPanel();
    void sameDayWithoutNormalType();
    void statusRules_data();
    void statusRules();
    void addPriceShownForDelivery();
    void cookingLabel_data();
    void cookingLabel();
    void takeOutCombo_data();
    void takeOutCombo();
    void readTimeCombo_data();
    void readTimeCombo();
    void payButtons_data();
    void payButtons();
    void feeLabel();

private:
    // Belongs to the test object because init() hands out its address; it has to outlive every
    // test that runs with it installed.
    kv::platform::FakeClock clock;
};

// Stops the time at 12:00 on a fixed day before each row. The cooking label rows are worked out
// from this moment, and readTimeCombo() passes the same time on by hand, so moving it means
// recalculating both tables.
void TestLoadRules::init()
{
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    kv::platform::setClock(&clock);
}

// Withdraws the pointer after each row, so the platform layer is not left holding the address of a
// member of this object.
void TestLoadRules::cleanup()
{
    kv::platform::setClock(nullptr);
}

// In the expected text each pair of digits is visible, then enabled. "R11집하요청6101" is a request
// button that is shown, enabled, captioned and tagged 6101; "C10" is a cancel button that is shown
// but disabled. The letter after the pressed button is E when the edit part shows and "-" when it
// doesn't.
void TestLoadRules::sameDayPanel_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("expected"); // pressed edit req(v,e,caption,tag) cancel(v,e) chg(v,e,caption,tag)
    QTest::newRow("1001") << "1001"
                          << "CBT_1001 E R11집하요청6101 C11 G00";
    QTest::newRow("1002") << "1002"
                          << "CBT_1002 E R11대기해제1003 C11 G00";
    // Same pressed button and same request as 1002, but the edit part is hidden and cancel is
    // disabled. The two statuses can't be merged into one case.
    QTest::newRow("1007") << "1007"
                          << "CBT_1002 - R11대기해제1003 C10 G00";
    QTest::newRow("4003") << "4003"
                          << "CBT_4002 E R11접수1001 C11 G00";
    QTest::newRow("2002") << "2002"
                          << "CBT_2001 E R11배차3001 C10 G11출발3003";
    QTest::newRow("3001") << "3001"
                          << "CBT_3001 E R11출발3003 C10 G11배차취소3002";
    QTest::newRow("3005") << "3005"
                          << "CBT_3003 E R11완료4001 C10 G00";
    // "R000" is hidden, disabled, no caption, tag 0: the last 0 is the tag, not a third flag.
    // "C01" is a cancel button that is hidden yet still enabled, so the two flags have to be
    // applied separately.
    QTest::newRow("4001") << "4001"
                          << "CBT_4001 - R000 C01 G00";
    // "R100" reads as visible, disabled, empty caption, tag 0. The request button keeps its place
    // here although it offers nothing to press.
    QTest::newRow("6101 request without caption") << "6101"
                                                  << "CBT_2001 E R100 C11 G00";
    QTest::newRow("8203") << "8203"
                          << "CBT_3001 - R000 C01 G00";
}

void TestLoadRules::sameDayPanel()
{
    QFETCH(QString, status);
    QFETCH(QString, expected);
    // The second argument is the user's setting; 1 turns the actions on.
    // sameDayWithoutNormalType() covers 0.
    const SameDayPanel p = sameDayPanelOf(status, 1);
    QVERIFY(p.known);
    QVERIFY(p.panelVisible);
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    // The request's caption and tag are written even when the button is hidden, so leftovers on a
    // hidden request button would be noticed. The change button's are written only when it is
    // visible, so a hidden one always reads "G00".
    const QString got = p.pressed + QStringLiteral(" ") + (p.editVisible ? QStringLiteral("E") : QStringLiteral("-")) +
                        QStringLiteral(" R") + b(p.reqVisible) + b(p.reqEnabled) + p.reqCaption +
                        QString::number(p.reqTag) + QStringLiteral(" C") + b(p.cancelVisible) + b(p.cancelEnabled) +
                        QStringLiteral(" G") + b(p.chgVisible) + b(p.chgEnabled) +
                        (p.chgVisible ? p.chgCaption + QString::number(p.chgTag) : QString());
    QCOMPARE(got, expected);
}

void TestLoadRules::sameDayWithoutNormalType()
{
    // Without the user's setting every action is hidden, in every status, but the panel shows.
    for (const char *st : {"1001", "3001", "4002", "9999"}) {
        // 9999 is in the list to show that the status doesn't matter without the setting: the
        // panel is visible even for a code that none of the rows in sameDayPanel_data() use.
        const SameDayPanel p = sameDayPanelOf(QLatin1String(st), 0);
        QVERIFY(p.panelVisible);
        QVERIFY(!p.editVisible && !p.reqVisible && !p.reqEnabled && !p.cancelVisible && !p.chgVisible);
        // Cancel is only hidden, not disabled, so code that looks at the enabled flag alone would
        // take it for usable.
        QVERIFY(p.cancelEnabled);
        QCOMPARE(p.reqTag, 0);
        QVERIFY(p.reqCaption.isEmpty());
    }
    // A status outside the table shows nothing for a user with the setting.
    const SameDayPanel other = sameDayPanelOf(QStringLiteral("5001"), 1);
    QVERIFY(!other.known);
    QVERIFY(!other.panelVisible);
}

// An empty expected text means the status brings no restriction at all. Rows that differ in one
// input show what that input decides, so keep such neighbours together when adding cases.
void TestLoadRules::statusRules_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("takeOut");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("settlement");
    QTest::addColumn<QString>("userKind");
    QTest::addColumn<bool>("reTaken");
    QTest::addColumn<bool>("goodsFixed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1002 dispatch on") << "1002" << false << ""
                                      << ""
                                      << "5" << false << false << "CBT_63001+";
    QTest::newRow("1007 dispatch off") << "1007" << false << ""
                                       << ""
                                       << "5" << false << false << "CBT_63001-";
    // All buttons go off first and one is then switched on again. The text has "off" in front of
    // "CBT_22001+", and a caller has to apply them in that order or the exception is lost.
    QTest::newRow("2001 shared group: only designated dispatch") << "2001" << false << "1"
                                                                 << ""
                                                                 << "5" << false << false << "off CBT_22001+";
    QTest::newRow("2002 not shared") << "2002" << false << "0"
                                     << ""
                                     << "5" << false << false << "";
    QTest::newRow("4001 branch, settled A") << "4001" << false << ""
                                            << "A"
                                            << "5" << false << false << "CBT_AJ_RECALC+ CBT_540021+ cookLocked";
    // Re-taken turns both settlement buttons off although the settlement is "A", which switched
    // them on in the row above.
    QTest::newRow("4001 head office, re-taken") << "4001" << false << ""
                                                << "A"
                                                << "7" << true << false << "CBT_AJ_RECALC- CBT_540021- cookLocked";
    // For user kind 3 there is no rule for CBT_540021 at all, which is different from a "-" rule:
    // the result says nothing about that button.
    QTest::newRow("4001 store user") << "4001" << false << ""
                                     << "A"
                                     << "3" << false << false << "CBT_AJ_RECALC- cookLocked";
    QTest::newRow("4001 not A, goods fixed") << "4001" << false << ""
                                             << "B"
                                             << "5" << false << true << "CBT_AJ_RECALC- goodsLocked cookLocked";
    // CBT_71001 gets a new caption, font size 9 and tag 1006 here, while 1003 gives the same
    // button font size 10 and tag 1001. The caption and the tag have to change together, since
    // both describe what the button stands for in that status.
    QTest::newRow("4002 cancel settlement")
        << "4002" << false << ""
        << "A"
        << "3" << false << false << "CBT_71001+[취소건신규접수,9,1006] CBT_72001- CBT_AJ_CANCEL+ cookLocked";
    QTest::newRow("4002 re-taken") << "4002" << false << ""
                                   << "A"
                                   << "3" << true << false
                                   << "CBT_71001+[취소건신규접수,9,1006] CBT_72001- CBT_AJ_CANCEL- cookLocked";
    // CBT_AJ_CANCEL stays off even though the settlement is "A" and the order is not re-taken; the
    // same inputs switch it on for 4002.
    QTest::newRow("1003 reopen") << "1003" << false << ""
                                 << "A"
                                 << "3" << false << false << "CBT_71001+[접수,10,1001] CBT_72001+ CBT_AJ_CANCEL-";
    QTest::newRow("3003 cooking locked") << "3003" << false << ""
                                         << ""
                                         << "3" << false << false << "cookLocked";
    QTest::newRow("3001 cooking open") << "3001" << false << ""
                                       << ""
                                       << "3" << false << false << "";
    QTest::newRow("take-out 1001") << "1001" << true << ""
                                   << ""
                                   << "3" << false << false << "noDispatchTab";
    QTest::newRow("take-out 4002") << "4002" << true << ""
                                   << "A"
                                   << "3" << false << false
                                   << "CBT_70009- CBT_71001+[취소건신규접수,9,1006] CBT_72001- CBT_AJ_CANCEL+ "
                                      "noDispatchTab";
    QTest::newRow("take-out 4003") << "4003" << true << ""
                                   << "A"
                                   << "3" << false << false
                                   << "CBT_70009+ CBT_71001+[접수,10,1001] CBT_72001+ CBT_AJ_CANCEL- noDispatchTab";
    // Take-out keeps the settlement buttons and the goods lock of 4001 but drops the cooking lock
    // that the delivery rows for 4001 carry.
    QTest::newRow("take-out 4001") << "4001" << true << ""
                                   << "A"
                                   << "7" << false << true << "CBT_AJ_RECALC+ CBT_540021+ noDispatchTab goodsLocked";
    // The shared group that switched everything off for a delivery order in 2001 has no effect on
    // take-out; only the dispatch tab goes.
    QTest::newRow("take-out 2001 shared: no restriction") << "2001" << true << "1"
                                                          << ""
                                                          << "3" << false << false << "noDispatchTab";
}

void TestLoadRules::statusRules()
{
    QFETCH(QString, status);
    QFETCH(bool, takeOut);
    QFETCH(QString, share);
    QFETCH(QString, settlement);
    QFETCH(QString, userKind);
    QFETCH(bool, reTaken);
    QFETCH(bool, goodsFixed);
    QFETCH(QString, expected);
    StatusRulesInput in;
    in.status = status;
    in.takeOut = takeOut;
    in.shareGroup = share;
    in.settlement = settlement;
    // The rule works on a single character, so the userKind column must never be empty: at(0) on
    // an empty string is out of range.
    in.userKind = userKind.at(0);
    in.reTaken = reTaken;
    in.goodsFixed = goodsFixed;
    QCOMPARE(ruleText(statusRulesOf(in)), expected);
}

// Checks the add-price flag, which ruleText() leaves out, and isReTaken(). An empty order number
// counts as re-taken just like a real one; "0" is the value that means not re-taken.
void TestLoadRules::addPriceShownForDelivery()
{
    StatusRulesInput in;
    in.status = QStringLiteral("1001");
    in.orderType = QStringLiteral("1001");
    QVERIFY(statusRulesOf(in).showAddPrice);
    in.orderType = QStringLiteral("1003");
    QVERIFY(!statusRulesOf(in).showAddPrice);
    QVERIFY(isReTaken(QString()));
    QVERIFY(isReTaken(QStringLiteral("O123")));
    QVERIFY(!isReTaken(QStringLiteral("0")));
}

// The number is elapsed time minus cooking time, so a minus sign means minutes still to go and a
// positive number means minutes overdue. Only the overdue rows get the background #FF6A6A.
void TestLoadRules::cookingLabel_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("background");
    // Now is 12:00.
    QTest::newRow("received, cook now: minutes to go") << "1001"
                                                       << "N"
                                                       << "20"
                                                       << "2026-12-12 11:50:00"
                                                       << "조리시간\r\n-20분"
                                                       << "#E9EEF5";
    // Due at 11:50 + 5 = 11:55, and it is now 12:00, so 5 minutes overdue.
    QTest::newRow("requested, started 11:50, 5 minutes overdue") << "2001"
                                                                 << "N"
                                                                 << "5"
                                                                 << "2026-12-12 11:50:00"
                                                                 << "조리시간\r\n5분"
                                                                 << "#FF6A6A";
    QTest::newRow("requested, 8 minutes to go") << "2001"
                                                << "N"
                                                << "18"
                                                << "2026-12-12 11:50:00"
                                                << "조리시간\r\n-8분"
                                                << "#E9EEF5";
    // With flag "Y" the start time counts once the status is 3001: 11:30 + 10 = 11:40, which is 20
    // minutes ago. The next row has the same flag and start in status 2001 and still shows its
    // full time.
    QTest::newRow("after dispatch, dispatched, overdue") << "3001"
                                                         << "Y"
                                                         << "10"
                                                         << "2026-12-12 11:30:00"
                                                         << "조리시간\r\n20분"
                                                         << "#FF6A6A";
    QTest::newRow("after dispatch, not dispatched: full minutes to go") << "2001"
                                                                        << "Y"
                                                                        << "15"
                                                                        << "2026-12-12 11:30:00"
                                                                        << "조리시간\r\n-15분"
                                                                        << "#E9EEF5";
    // Zero is written without a sign and keeps the normal background; being exactly due is not
    // overdue.
    QTest::newRow("bad minutes count as 0") << "1001"
                                            << "N"
                                            << "x"
                                            << ""
                                            << "조리시간\r\n0분"
                                            << "#E9EEF5";
    QTest::newRow("departed: plain caption") << "3003"
                                             << "N"
                                             << "10"
                                             << "2026-12-12 11:00:00"
                                             << "조리시간"
                                             << "#E9EEF5";
    QTest::newRow("completed: plain caption") << "4001"
                                              << "Y"
                                              << "10"
                                              << ""
                                              << "조리시간"
                                              << "#E9EEF5";
}

void TestLoadRules::cookingLabel()
{
    QFETCH(QString, status);
    QFETCH(QString, flag);
    QFETCH(QString, minutes);
    QFETCH(QString, start);
    QFETCH(QString, caption);
    QFETCH(QString, background);
    const CookingLabel l = cookingLabelOf(status, flag, minutes, start);
    QCOMPARE(l.caption, caption);
    QCOMPARE(l.background, background);
}

// The order time is fixed at 11:00 in takeOutCombo(). The gap to the take-out time is rounded up
// to the next value the combo offers: 3 minutes give 5, 35 give 40, 61 give 90.
void TestLoadRules::takeOutCombo_data()
{
    QTest::addColumn<QString>("takeOut");
    QTest::addColumn<int>("value");
    QTest::newRow("none: now") << "" << 0;
    QTest::newRow("same time") << "2026-12-12 11:00:00" << 0;
    QTest::newRow("3 minutes") << "2026-12-12 11:03:00" << 5;
    QTest::newRow("35 minutes") << "2026-12-12 11:35:00" << 40;
    QTest::newRow("61 minutes") << "2026-12-12 12:01:00" << 90;
    QTest::newRow("two hours") << "2026-12-12 13:00:00" << 120;
    // 10:50 is ten minutes before the order, which wraps to 23 hours 50 minutes and ends at 120
    // rather than at a negative value or 0.
    QTest::newRow("before the order: time of day wraps") << "2026-12-12 10:50:00" << 120;
    // Only the time of day counts: 11:00 to 11:20 is 20 minutes, although the dates are a day
    // apart.
    QTest::newRow("next day, 20 minutes") << "2026-12-13 11:20:00" << 20;
}

void TestLoadRules::takeOutCombo()
{
    QFETCH(QString, takeOut);
    QFETCH(int, value);
    QCOMPARE(takeOutComboValue(QStringLiteral("2026-12-12 11:00:00"), takeOut), std::optional<int>(value));
}

// The target is the order time plus the lead, and the value is what is left of it from now. 11:45
// + 40 = 12:25 gives 25; a target at or before 12:00 gives 0 and never a negative number.
void TestLoadRules::readTimeCombo_data()
{
    QTest::addColumn<QString>("orderTime");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<int>("value");
    // Now is 12:00.
    QTest::newRow("target 25 minutes ahead") << "2026-12-12 11:45:00"
                                             << "40" << 25;
    QTest::newRow("target reached") << "2026-12-12 11:00:00"
                                    << "60" << 0;
    QTest::newRow("target passed") << "2026-12-12 11:00:00"
                                   << "30" << 0;
    QTest::newRow("bad lead counts as 0") << "2026-12-12 11:00:00"
                                          << "x" << 0;
    // 12:00 + 75 minutes leaves 75, rounded up to 90 as in the take-out combo.
    QTest::newRow("75 minutes ahead") << "2026-12-12 12:00:00"
                                      << "75" << 90;
}

void TestLoadRules::readTimeCombo()
{
    QFETCH(QString, orderTime);
    QFETCH(QString, lead);
    QFETCH(int, value);
    QCOMPARE(readTimeComboValue(orderTime, lead, clock.now()), std::optional<int>(value));
    // A time that can't be read gives no value, which is not the same as 0: 0 is a real choice. A
    // bad lead, by contrast, is merely counted as 0.
    QVERIFY(!readTimeComboValue(QStringLiteral("not a time"), lead, clock.now()));
    QVERIFY(!takeOutComboValue(orderTime, QStringLiteral("later")));
}

// Timing "2" presses prepaid whatever the kind is, as the 9999 row shows. With timing "1" the kind
// decides: 1001 presses cash, 1007 card, and 3001 presses nothing.
void TestLoadRules::payButtons_data()
{
    QTest::addColumn<QString>("timing");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("flag1");
    QTest::addColumn<int>("tag"); // -1: no item
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("enabled"); // card cash prepaid
    QTest::addColumn<QString>("prepaidCaption");
    // The one row with both a caption and flag1 set, and the one that gets a second line on the
    // prepaid button. The two rows below each lack one of them and keep the caption empty.
    QTest::newRow("prepaid app order, tag 5") << "2"
                                              << "2001"
                                              << "앱결제" << true << 5 << int(PayButtons::Prepaid) << "001"
                                              << "선결제\r앱결제";
    QTest::newRow("prepaid, path not in list") << "2"
                                               << "2001"
                                               << "앱결제" << false << 15 << int(PayButtons::Prepaid) << "111"
                                               << "";
    QTest::newRow("prepaid, no caption") << "2"
                                         << "9999"
                                         << "" << true << 15 << int(PayButtons::Prepaid) << "111"
                                         << "";
    // "110" leaves card and cash usable and disables prepaid, the reverse of "001" for tag 5.
    QTest::newRow("cash, tag 10") << "1"
                                  << "1001"
                                  << "" << false << 10 << int(PayButtons::Cash) << "110"
                                  << "";
    QTest::newRow("card 1007, tag 11") << "1"
                                       << "1007"
                                       << "" << false << 11 << int(PayButtons::Card) << "111"
                                       << "";
    QTest::newRow("other kind presses none") << "1"
                                             << "3001"
                                             << "" << false << 11 << int(PayButtons::None) << "111"
                                             << "";
    QTest::newRow("no path item changes nothing") << "2"
                                                  << "2001"
                                                  << "" << false << -1 << int(PayButtons::Prepaid) << "111"
                                                  << "";
}

void TestLoadRules::payButtons()
{
    QFETCH(QString, timing);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(bool, flag1);
    QFETCH(int, tag);
    QFETCH(int, down);
    QFETCH(QString, enabled);
    QFETCH(QString, prepaidCaption);
    // The int column has no way to say "no item", so -1 stands for it and becomes an empty
    // optional here.
    const PayButtons b = payButtonsOf(timing, kind, caption, flag1, tag < 0 ? std::nullopt : std::optional<int>(tag));
    QCOMPARE(int(b.down), down);
    const auto e = [](bool v) { return v ? QLatin1Char('1') : QLatin1Char('0'); };
    // The leading QString() makes each + append a character to a string; the lambda's results on
    // their own are single characters.
    QCOMPARE(QString() + e(b.cardEnabled) + e(b.cashEnabled) + e(b.prepaidEnabled), enabled);
    QCOMPARE(b.prepaidCaption, prepaidCaption);
}

// A surcharge other than 0 adds a second line and the alert colour. Text that isn't a number is
// treated like "0", so "abc" leaves the caption plain.
void TestLoadRules::feeLabel()
{
    FeeLabel l = feeLabelOf(QStringLiteral("배달료"), QStringLiteral("0"));
    QCOMPARE(l.caption, QStringLiteral("배달료"));
    QVERIFY(l.style.contains(QLatin1String("#E9EEF5")));
    l = feeLabelOf(QStringLiteral("배달료"), QStringLiteral("500"));
    QCOMPARE(l.caption, QStringLiteral("배달료\n할증:500"));
    QVERIFY(l.style.contains(QLatin1String("#FF6A6A")));
    QCOMPARE(feeLabelOf(QStringLiteral("배달료"), QStringLiteral("abc")).caption, QStringLiteral("배달료"));
}

// The guiless main starts only a core application. A test that creates a widget can't be added
// here without changing this line.
QTEST_GUILESS_MAIN(TestLoadRules)
#include "tst_loadrules.moc"
