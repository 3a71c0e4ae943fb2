// The map board's keys and message items without a window: only presses of the function keys act, each
// key reaches its action with the refusal the selection calls for, and the message records carry the
// receiver, title and body lines the riders' app reads.

#include "checkedfakes.h"
#include "dispatch/mapboard/mapkeys.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::dispatch;

namespace {

const QString S = QStringLiteral("\u2502");

// Stands in for the services behind MapBoardActions. It records what an action asks for and
// answers at once with fixed values, so a key press runs to its end inside the test with no server
// and no dialog.
struct Services : MapActionServices
{
    // Entries have a fixed shape the tests rely on: a call is the procedure, one blank, then the
    // parameters, and a box is its kind, a colon, then the text, as in "I:..." for a notice or
    // "Q:..." for a question.
    QStringList calls, boxes;
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}");
    }
    // Checked calls go into the same list as plain ones, so a test can ask which procedure ran
    // first without knowing by which of the two ways the action sent it.
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &, const QString &,
                                   const QString &params) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    // Each box is answered with 1, questions included. With that answer the F5 and F12 rows see
    // both their question and the call that follows it; another answer could end the action at the
    // question.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &) override {}
    // A fixed moment keeps results independent of the day and hour the tests run.
    QDateTime now() override { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); }
    void reloadOrders() override {}
};

// An empty board: lists have no rows, lookups find nothing and updates are ignored. What the keys
// act on therefore comes from the selection each test fills in. The F12 row gets its call even
// though waitingRowOf finds no row here.
struct Board : MapBoardView
{
    QList<WaitingRow> waitingRows() const override { return {}; }
    std::optional<WaitingRow> waitingRowOf(const QString &) const override { return std::nullopt; }
    bool filteredPanelShown() const override { return false; }
    QList<FilteredRow> filteredRows() const override { return {}; }
    void hideFilteredPanel() override {}
    void deleteOrderPins(const QString &) override {}
    void resetRiderPin(const QString &) override {}
    void riderDeselected() override {}
    void refreshChangedRiders() override {}
    void filterWaiting() override {}
    void reloadWaiting() override {}
    void readyOrderChanged(const PA1Order &) override {}
    void hideLeaveButton() override {}
    void rebuildAllRiders() override {}
    QString boardBundleNo(const QString &) const override { return {}; }
    QStringList takeLeftTicks() override { return {}; }
};

// Turns each window or rider text asked for into one line of words, so a test can compare a whole
// sequence in one step. Message records are kept whole in their own lists, because their fields
// are checked one by one.
struct Desk : MapDeskServices
{
    QStringList events;
    QList<TMSG_LIST> sent, composed;
    // The last two arguments are left unnamed and do not enter the line, so these tests say
    // nothing about them.
    void openModify(const QString &no, const QString &st, const QString &gubun, const QString &num, const QString &,
                    const QString &) override
    {
        events << QStringList{"modify", no, st, gubun, num}.join(QLatin1Char(' '));
    }
    // The first word, "quick" here and "modify" above, is what tells the two windows apart; the
    // other words have the same order in both.
    void openCourierModify(const QString &no, const QString &st, const QString &gubun, const QString &num) override
    {
        events << QStringList{"quick", no, st, gubun, num}.join(QLatin1Char(' '));
    }
    // The brackets make blanks at the ends of the text visible in the comparison. Text and rider
    // are filled in by one arg call, so a percent sign with a digit inside the text would not be
    // taken for a place to fill.
    void sendRiderText(int tag, const QString &msg, const QString &wk) override
    {
        events << QStringLiteral("wkmsg %1 [%2] %3").arg(tag).arg(msg, wk);
    }
    void sendMessage(const TMSG_LIST &msg) override { sent << msg; }
    // A missing receipt number leaves two blanks in a row in the line, as in "compose W002  강남총판
    // body". The last word is "body" when the cursor is to start in the body and "-" when it is
    // not.
    void openCompose(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName, bool focusBody) override
    {
        composed << msg;
        events << QStringLiteral("compose %1 %2 %3 %4")
                      .arg(msg.RCV_GRP_CODE.str(), receiptNo, grpName, focusBody ? "body" : "-");
    }
    // The list arrives as a function, not as rows. It is called here so that the count in the line
    // shows the caller handed over one that really yields the checked orders.
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &checked) override
    {
        events << QStringLiteral("riderChoice %1").arg(checked().size());
    }
};

// Has four slots so that boxes 1 to 3 can be indexed by their own number; slot 0 stays unused.
// Focus and reset share one list, because their order matters.
struct Target : MapKeyTarget
{
    QString texts[4], hints[4];
    QStringList events;
    QString searchText(int box) const override { return texts[box]; }
    QString searchHint(int box) const override { return hints[box]; }
    void focusSearch(int box, bool withBox) override
    {
        events << QStringLiteral("focus %1%2").arg(box).arg(withBox ? "+box" : "");
    }
    void resetSearch(int box) override { events << QStringLiteral("reset %1").arg(box); }
};

} // namespace

// Each test that presses keys or sends messages builds its own fakes, then the actions on top of
// them, then the keys on top of the actions, so no selection or recorded call leaks from one row
// to the next. What they share is the user data set in initTestCase.
class TestMapKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test and its data function. That order counts: the
    // data functions already build expected texts with statusQuestionFor.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
        // These values come back in the expectations: the group name closes each preset's body and
        // goes to the compose windows, and the phone number is the call-back number of the preset
        // with tag 4.
        USER_INFO.GRP_NAME = QStringLiteral("강남총판");
        USER_INFO.AUTH_TEL = QStringLiteral("0212345678");
        USER_INFO.ID = QStringLiteral("tester");
    }

    // Only a press of F1..F12 acts, by its real key: a release, a character whose code equals an F-key's
    // ("z") and other events do nothing.
    void functionKeys_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        // The expected result is the number of the key, with 0 for an event that must not act.
        QTest::addColumn<int>("fkey");
        QTest::newRow("F1") << int(QEvent::KeyPress) << int(Qt::Key_F1) << 1;
        QTest::newRow("F11") << int(QEvent::KeyPress) << int(Qt::Key_F11) << 11;
        QTest::newRow("F12") << int(QEvent::KeyPress) << int(Qt::Key_F12) << 12;
        QTest::newRow("F11 release") << int(QEvent::KeyRelease) << int(Qt::Key_F11) << 0;
        // Qt sends a ShortcutOverride ahead of the KeyPress for the same stroke, so accepting both
        // would run the action twice.
        QTest::newRow("F11 override") << int(QEvent::ShortcutOverride) << int(Qt::Key_F11) << 0;
        QTest::newRow("z") << int(QEvent::KeyPress) << int(Qt::Key_Z) << 0;
        // Qt::Key_Z is 0x5A, the capital letter, so the row above does not cover this number. 0x7A
        // is the small "z" and also the Windows code of F11, while Qt::Key_F11 is 0x0100003A.
        QTest::newRow("code of F11 as a character") << int(QEvent::KeyPress) << 0x7A << 0;
        // Qt numbers F13 directly after F12, so this row guards the upper end of the range.
        QTest::newRow("F13") << int(QEvent::KeyPress) << int(Qt::Key_F13) << 0;
    }
    void functionKeys()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, fkey);
        QCOMPARE(functionKeyOf(QEvent::Type(type), key), fkey);
    }

    // F1 to F3 on their search boxes: hint shown, search text, blanks.
    void searchKeys_data()
    {
        QTest::addColumn<int>("fkey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        // A box that still shows its hint counts as having nothing to clear: it gets the focus
        // with its box, and no reset comes first.
        QTest::newRow("F1 hint") << 1 << "배송원명[F1]" << QStringList{"focus 1+box"};
        // Real search text is cleared before the focus moves. The list comparison fixes that order
        // as well as the two steps.
        QTest::newRow("F1 text") << 1 << "홍길동" << QStringList{"reset 1", "focus 1+box"};
        // Blanks are neither hint nor text: no reset, and the focus goes without the box.
        QTest::newRow("F2 blanks") << 2 << "  " << QStringList{"focus 2"};
        QTest::newRow("F3 text") << 3 << "역삼" << QStringList{"reset 3", "focus 3+box"};
    }
    void searchKeys()
    {
        QFETCH(int, fkey);
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        Services s;
        Board b;
        Desk d;
        Target t;
        t.hints[1] = QStringLiteral("배송원명[F1]");
        t.hints[2] = QStringLiteral("가맹점명[F2]");
        t.hints[3] = QStringLiteral("도착지[F3]");
        // The key number doubles as the box number. The other boxes stay empty, so a key that read
        // the wrong box would not produce the expected events.
        t.texts[fkey] = text;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        k.functionKey(fkey);
        QCOMPARE(t.events, events);
        // Searching must stay on the board: no procedure is called and no window is opened.
        QVERIFY(s.calls.isEmpty() && d.events.isEmpty());
    }

    // The other keys by the selection they need.
    void actionKeys_data()
    {
        QTest::addColumn<int>("fkey");
        QTest::addColumn<bool>("riderOrder"); // a focused rider order (3001, type 1001)
        QTest::addColumn<bool>("waiting");    // a focused waiting order (2001)
        QTest::addColumn<QString>("rider");   // FLastWkCode
        QTest::addColumn<QString>("call");    // the request's procedure, "" none
        QTest::addColumn<QString>("box");     // first box
        QTest::addColumn<QStringList>("desk");
        const QString noOrder = QStringLiteral("I:선택된 주문이 없습니다.");
        // The question is built from the order number and the status asked for, 3002, so the row
        // checks that F5 takes an order at 3001 on to 3002 and does not depend on the wording.
        const QString ask =
            QStringLiteral("Q:") + kv::statusQuestionFor(QStringLiteral("A200000123"), QStringLiteral("3002"));
        // The waiting order's question names its own number and the status 1002, which shows that
        // F12 took the waiting order and not the rider order.
        const QString askWaiting =
            QStringLiteral("Q:") + kv::statusQuestionFor(QStringLiteral("A300000001"), QStringLiteral("1002"));
        // F4 stays silent without a selected rider: no window and no notice, unlike F11, which
        // shows one. The rider right-clicked earlier does not fill in.
        QTest::newRow("F4 without rider") << 4 << false << false << ""
                                          << ""
                                          << "" << QStringList{};
        QTest::newRow("F4 to the selected rider") << 4 << false << false << "W002"
                                                  << ""
                                                  << "" << QStringList{"compose W002  강남총판 body"};
        // A waiting order is focused here and F5 still reports that no order is selected, because
        // it acts on rider orders.
        QTest::newRow("F5 without order") << 5 << false << true << ""
                                          << "" << noOrder << QStringList{};
        QTest::newRow("F5") << 5 << true << false << ""
                            << "CS01_11_V03" << ask << QStringList{};
        // The order stands at 3001, and the notice says that only departed orders can have their
        // departure cancelled. The refusal comes before any call, so the call column is empty.
        QTest::newRow("F6 dispatched order") << 6 << true << false << ""
                                             << ""
                                             << "I:출발인 주문만 출발취소 할 수 있습니다." << QStringList{};
        QTest::newRow("F7 without order") << 7 << false << false << ""
                                          << "" << noOrder << QStringList{};
        // F9 needs no focused order; the 1 is the number of checked rider orders that the window's
        // function returned.
        QTest::newRow("F9") << 9 << false << false << ""
                            << ""
                            << "" << QStringList{"riderChoice 1"};
        QTest::newRow("F10") << 10 << true << false << ""
                             << ""
                             << "" << QStringList{"modify A200000123 3001 1 17"};
        QTest::newRow("F10 without order") << 10 << false << false << ""
                                           << "" << noOrder << QStringList{};
        QTest::newRow("F11 without rider") << 11 << false << false << ""
                                           << ""
                                           << "I:선택된 기사가 없습니다." << QStringList{};
        // The counterpart of the F5 row: a focused rider order does not help F12, which needs a
        // waiting order.
        QTest::newRow("F12 without waiting order") << 12 << true << false << ""
                                                   << "" << noOrder << QStringList{};
        QTest::newRow("F12 with or without rider order") << 12 << true << true << ""
                                                         << "CS01_11_V03" << askWaiting << QStringList{};
    }
    void actionKeys()
    {
        QFETCH(int, fkey);
        QFETCH(bool, riderOrder);
        QFETCH(bool, waiting);
        QFETCH(QString, rider);
        QFETCH(QString, call);
        QFETCH(QString, box);
        QFETCH(QStringList, desk);
        Services s;
        Board b;
        Desk d;
        Target t;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        // A rider left over from an earlier right-click must not stand in for the selected one.
        // The F4 and F11 rows without a rider would fail if it did.
        k.setMenuRider(QStringLiteral("W009")); // right-clicked before
        k.checkedRiderOrders = [] { return QList<kv::orders::CheckedOrder>{{"A9", "3001", "0"}}; };
        a.selection().riderCode = rider;
        if (riderOrder) {
            a.selection().riderOrderFocused = true;
            a.selection().orderNo = QStringLiteral("A200000123");
            a.selection().orderStatus = QStringLiteral("3001");
            a.selection().orderTodayNo = QStringLiteral("17");
            a.selection().orderType = QStringLiteral("1001");
        }
        if (waiting) {
            a.selection().waitingFocused = true;
            a.selection().waitingNo = QStringLiteral("A300000001");
            a.selection().waitingStatus = QStringLiteral("2001");
        }
        k.functionKey(fkey);
        // Only the first recorded call is compared, cut at its first blank to leave the procedure
        // name. The empty list is handled first because constFirst needs at least one entry.
        QCOMPARE(s.calls.isEmpty() ? QString() : s.calls.constFirst().section(QLatin1Char(' '), 0, 0), call);
        // value(0) gives an empty string when no box was shown, so "" in a row means that there
        // was none.
        QCOMPARE(s.boxes.value(0), box);
        QCOMPARE(d.events, desk);
        // F4 also makes the selected rider the menu rider: W009 from the earlier right-click
        // becomes W002.
        if (fkey == 4 && !rider.isEmpty())
            QCOMPARE(k.menuRider(), rider);
    }

    // The modify windows by the order's type code.
    void modifyByType_data()
    {
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<QString>("opened");
        QTest::newRow("delivery") << "1009"
                                  << "modify A1 3003 1 5";
        QTest::newRow("courier") << "1006"
                                 << "quick A1 3003 1 5";
        QTest::newRow("other") << "1008"
                               << "";
    }
    void modifyByType()
    {
        QFETCH(QString, typeCd);
        QFETCH(QString, opened);
        Services s;
        Board b;
        Desk d;
        Target t;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        a.selection().orderNo = QStringLiteral("A1");
        a.selection().orderStatus = QStringLiteral("3003");
        a.selection().orderTodayNo = QStringLiteral("5");
        a.selection().orderType = typeCd;
        // Called directly, not through F10, so the focus flag can stay unset and only the type
        // code decides which window opens.
        k.openOrderModify();
        // Joining an empty list gives "", so the row for 1008 passes only if no window was opened
        // at all.
        QCOMPARE(d.events.join(QString()), opened);
    }

    void receiptNumbers_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("receipt");
        // The leading 260302 does not count, and 000123 read as a number loses its zeros, which
        // gives 123.
        QTest::newRow("leading zeros") << "260302000123"
                                       << "123";
        // Letters behind the leading digits, or an order number too short to have anything there,
        // give "0" and not an empty text.
        QTest::newRow("not a number") << "260302AB12"
                                      << "0";
        QTest::newRow("short") << "2603"
                               << "0";
    }
    void receiptNumbers()
    {
        QFETCH(QString, ordNo);
        QFETCH(QString, receipt);
        QCOMPARE(mapReceiptNo(ordNo), receipt);
    }

    // Presets about the focused rider order: receiver, title and the call-back number by the item's tag.
    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("addValue");
        QTest::newRow("plain") << 3 << "대기자 콜수행해주세요."
                               << "대기자 콜수행해주세요."
                               << "W002"
                               << "";
        // Here the title is the caption in brackets, and the call-back number is the user's own
        // phone from USER_INFO.
        QTest::newRow("call the office") << 4 << "제휴본사/총판으로 전화주세요."
                                         << "[제휴본사/총판으로 전화주세요.]"
                                         << "W002"
                                         << "0212345678";
        // This title is a text of its own, not the caption in brackets: the caption starts with
        // 발주가맹점, the title with 가맹점. The call-back number is the store's phone.
        QTest::newRow("call the store") << 5 << "발주가맹점으로 전화주세요."
                                        << "[가맹점으로 전화주세요.]"
                                        << "W002"
                                        << "025550000";
    }
    void presets()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, receiver);
        QFETCH(QString, addValue);
        Services s;
        Board b;
        Desk d;
        Target t;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        a.selection().riderOrderFocused = true;
        a.selection().orderNo = QStringLiteral("260302000123");
        // The receiver is the rider of the order. The selected rider's code is left unset here, so
        // a preset that used it would send to nobody.
        a.selection().orderRider = QStringLiteral("W002");
        k.focusedStoreCode = QStringLiteral("S1");
        // The lookup answers in two parts: whether the store is known, through the pointer, and
        // its phone, as the return value.
        k.storeTel = [](const QString &code, bool *found) {
            *found = code == QLatin1String("S1");
            return *found ? QStringLiteral("025550000") : QString();
        };
        k.sendOrderPreset(tag, caption);
        // The count comes first because a failed QCOMPARE leaves the function, which keeps
        // constFirst away from an empty list.
        QCOMPARE(d.sent.size(), 1);
        const TMSG_LIST &m = d.sent.constFirst();
        QCOMPARE(m.MSG_TITLE, title);
        // The body opens with the caption even where the title differs, then gives the short
        // receipt number, 123 for 260302000123, and the group name. The full order number travels
        // in CON_SEQ_NO below.
        QCOMPARE(m.MSG_CONTENT, caption + QStringLiteral("\n접수번호 : [ 123 ]\n관리자[강남총판]"));
        QCOMPARE(m.RCV_GRP_TYPE.str(), QStringLiteral("W"));
        QCOMPARE(m.RCV_GRP_CODE.str(), receiver);
        QCOMPARE(m.ADD_VALUE_1, addValue);
        QCOMPARE(m.CON_SEQ_NO.str(), QStringLiteral("260302000123"));
        QCOMPARE(m.MSG_TYPE_CD.str(), QStringLiteral("4001"));
        QCOMPARE(m.VIEW_TYPE.str(), QStringLiteral("3"));
    }

    // The store preset sends nothing and shows nothing without a focused row, a known store or a phone.
    void storePresetWithoutPhone_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("store");
        // S1 has a phone in this test, so only the missing focus can hold this message back.
        QTest::newRow("no focused row") << false << "S1";
        QTest::newRow("unknown store") << true << "S9";
        QTest::newRow("blank phone") << true << "S2";
    }
    void storePresetWithoutPhone()
    {
        QFETCH(bool, focused);
        QFETCH(QString, store);
        Services s;
        Board b;
        Desk d;
        Target t;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        a.selection().riderOrderFocused = focused;
        k.focusedStoreCode = store;
        // S9 is unknown, while S2 is known with a phone of two blanks. The two rows thus reach
        // different checks, and blanks have to count as no phone.
        k.storeTel = [](const QString &code, bool *found) {
            *found = code != QLatin1String("S9");
            return code == QLatin1String("S1") ? QStringLiteral("025550000") : QStringLiteral("  ");
        };
        k.sendOrderPreset(5, QStringLiteral("발주가맹점으로 전화주세요."));
        QVERIFY(d.sent.isEmpty());
        QVERIFY(s.boxes.isEmpty());
    }

    // The compose windows: to the right-clicked rider with the cursor in the body, or about the order to
    // its rider with the receipt number.
    void composeWindows()
    {
        Services s;
        Board b;
        Desk d;
        Target t;
        MapBoardActions a(s, b);
        MapBoardKeys k(a, d, t);
        k.setMenuRider(QStringLiteral("W005"));
        // Runs before any order is selected, so this first message carries no order number; the
        // second, made after the selection is filled, does.
        k.composeToRider();
        a.selection().orderNo = QStringLiteral("260302000077");
        a.selection().orderRider = QStringLiteral("W003");
        k.composeAboutOrder();
        QCOMPARE(d.events, (QStringList{"compose W005  강남총판 body", "compose W003 77 강남총판 -"}));
        QCOMPARE(d.composed.at(0).CON_SEQ_NO.str(), QString());
        QCOMPARE(d.composed.at(1).CON_SEQ_NO.str(), QStringLiteral("260302000077"));
        QVERIFY(d.composed.at(1).MSG_TITLE.isEmpty());
        // The preset goes to the menu rider W005, although the selected order now belongs to W003.
        // The blank at the end of the caption must arrive unchanged.
        k.sendRiderPreset(3, QStringLiteral("대기자 콜수행해주세요. "));
        QCOMPARE(d.events.constLast(), QStringLiteral("wkmsg 3 [대기자 콜수행해주세요. ] W005"));
    }
};

// Starts the tests with a core application and no GUI, which is enough because the windows are
// fakes. The moc include below is needed since the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMapKeys)
#include "tst_mapkeys.moc"
