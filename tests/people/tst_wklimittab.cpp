// The dispatch-restriction tab: its loads and their requests, the register page's stores, the state
// panel, one state change and the restriction at every checked store with its summary.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/limitmodels.h"
#include "people/wklimittab.h"
#include "peoplefakes.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

namespace {

// A reply with OUT_CODE "1" counts as done for both applyState and restrictAtCheckedStores. The
// other replies below are judged against it: "-1" or "-5" is a refusal, and a reply with no code
// is an unknown outcome.
const QString kOk = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"ok"})");

// Expected parameters are written with '|' for reading, while the recorded requests carry U+2502
// between fields. Every '|' is replaced, so an expected text passed through here cannot hold a
// literal one. The argument is taken by value, so replace() edits a copy.
QString sep(QString text)
{
    return text.replace(QLatin1Char('|'), QStringLiteral("\u2502"));
}

// The name is decoded as UTF-8 because the tests pass Korean names, while the code is plain
// Latin-1. The summary box lists stores by this name, but the requests carry the code.
RegStore store(const char *name, const char *code, bool checked = true)
{
    return {checked, QString::fromUtf8(name), QString::fromLatin1(code), QStringLiteral("D1")};
}

} // namespace

// Each test builds its own RecordingPeopleServices, puts the server's replies into it by procedure
// name, runs one or more calls, then reads back the recorded requests, boxes and logs. The order
// of boxes and requests is part of what is checked. Only the message set and the global store list
// outlive a test, so those are set or reset explicitly.
class TestWkLimitTab : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so the message texts
    // compared below do not depend on which test ran earlier.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void loadsAndTheirRequests()
    {
        RecordingPeopleServices s;
        // Fields are read by position: the second becomes wkName and the sixth grpName. Moving a
        // value in this row changes what the loader puts in each member.
        s.pageReplies[kBranchRidersProc] = {kv::test::page(
            QStringLiteral("1"), QString(),
            kv::test::textRows({{QStringLiteral("W1"), QStringLiteral("김하나"), QStringLiteral("G1"),
                                 QStringLiteral("B1"), QStringLiteral("지사"), QStringLiteral("그룹")}}))};
        // The fourth field is deliberately not a number, to exercise the fallback of warnCount to
        // 1. The fifth, "3", parses normally and becomes limitCount.
        s.pageReplies[kRiderLimitsProc] = {kv::test::page(
            QStringLiteral("1"), QString(),
            kv::test::objectRows({{QStringLiteral("W1"), QStringLiteral("S1"), QStringLiteral("2"), QStringLiteral("x"),
                                   QStringLiteral("3"), QStringLiteral("2025-01-01"), QStringLiteral("가게")}}))};
        const auto riders = loadBranchRiders(s, QStringLiteral("B1"));
        QVERIFY(riders);
        QCOMPARE(riders->at(0).wkName, QStringLiteral("김하나"));
        QCOMPARE(riders->at(0).grpName, QStringLiteral("그룹"));
        const QList<StoreLimit> limits = loadRiderLimits(s, QStringLiteral("W1"), QStringLiteral("B1"));
        QCOMPARE(limits.size(), 1);
        QCOMPARE(limits.at(0).warnCount, qint64(1)); // not a number reads 1
        QCOMPARE(limits.at(0).limitCount, qint64(3));
        QCOMPARE(limits.at(0).stName, QStringLiteral("가게"));
        QVERIFY(loadRiderLimits(s, QString(), QStringLiteral("B1")).isEmpty()); // no rider: no request
        // One request for the riders and one for the limits. The call without a rider code
        // returned before sending, otherwise this would be three.
        QCOMPARE(s.requests.size(), 2);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM3"));
        // A separator follows every parameter, the last one included, so a single branch code is
        // sent as "B1" plus one separator.
        QCOMPARE(s.requests.at(0).params, sep(QStringLiteral("B1|")));
        QCOMPARE(s.requests.at(1).callType, QStringLiteral("ADM1"));
        QCOMPARE(s.requests.at(1).params, sep(QStringLiteral("W1|B1|")));

        // The tester is attached while the model is still empty, so it also watches the signals
        // sent during the fill. The model is declared first and is therefore destroyed after its
        // tester and the filter.
        std::unique_ptr<kv::TextRowModel> ridersModel(newBranchRidersModel(nullptr));
        QAbstractItemModelTester ridersTester(ridersModel.get(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillBranchRiders(*ridersModel, *riders);
        QCOMPARE(ridersModel->cell(0, QStringLiteral("WL_WK_CODE")).toString(), QStringLiteral("W1"));
        // Search kind 0 trims the text and matches any part, so " 하나 " finds "김하나". Kind 1
        // compares the whole code, so "W" does not find "W1".
        LimitSearchFilter byName(4, 8);
        byName.setSourceModel(ridersModel.get());
        byName.setSearch(0, QStringLiteral(" 하나 "));
        QCOMPARE(byName.rowCount(), 1);
        byName.setSearch(1, QStringLiteral("W"));
        QCOMPARE(byName.rowCount(), 0);

        kv::TextRowModel *model = newStoreLimitsModel(nullptr);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillStoreLimits(*model, limits);
        // The same cell gives two values: the display role shows the label for state "2", while
        // the edit role keeps the raw code for callers that need it.
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("배차제한"));
        QCOMPARE(model->index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("2"));
        delete model;
    }

    void noReplies()
    {
        RecordingPeopleServices s;
        // No reply is prepared, so every load here fails. This one returns no value and shows a
        // box, which differs from a branch that simply has no riders.
        QVERIFY(!loadBranchRiders(s, QStringLiteral("B1")));
        QCOMPARE(s.boxes, QStringList{LAN_NET_FAIL});
        // Boxes pile up over the calls, so they are cleared to let the next check see only what
        // the next load shows.
        s.boxes.clear();
        QVERIFY(loadRiderLimits(s, QStringLiteral("W1"), QStringLiteral("B1")).isEmpty());
        QVERIFY(s.boxes.isEmpty()); // only logged
        QCOMPARE(s.logs.size(), 2);
        // A search without a reply is told, never shown as no rider found.
        const auto found = loadRegRiders(s, QStringLiteral("S1"), QStringLiteral("D1"), 0, QStringLiteral("김"));
        // Unlike the branch load, a lost search still returns a value, an empty list. The caller
        // cannot tell it from a search without matches by the result, only by the box.
        QVERIFY(found && found->isEmpty());
        QCOMPARE(s.boxes, QStringList{LAN_NET_FAIL});
    }

    // A branch's rider list whose later page the server refuses shows the riders read before it and tells the
    // server's message, so the user knows the list is not whole.
    void branchRidersCutShortAreTold()
    {
        RecordingPeopleServices s;
        // The list holds one reply per page: the first page succeeds with one rider and the second
        // is refused with "-1".
        s.pageReplies[kBranchRidersProc] = {
            kv::test::page(
                QStringLiteral("1"), QString(),
                kv::test::textRows({{QStringLiteral("W1"), QStringLiteral("김하나"), QStringLiteral("G1"),
                                     QStringLiteral("B1"), QStringLiteral("지사"), QStringLiteral("그룹")}})),
            kv::test::page(QStringLiteral("-1"), QStringLiteral("조회 불가"), QJsonArray())};
        const auto riders = loadBranchRiders(s, QStringLiteral("B1"));
        // A refusal after a good page still yields a value, so a caller must not take a returned
        // list as proof that every page was read.
        QVERIFY(riders);
        QCOMPARE(riders->size(), 1);
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + QStringLiteral("\r\n조회 불가")});
        QVERIFY(s.logs.contains(kBranchRidersProc + QStringLiteral(" is Fail -1:조회 불가")));
    }

    void registerRiderSearch()
    {
        RecordingPeopleServices s;
        // A search text of blanks counts as empty. Both this and the missing store below are
        // refused with their own box before any request is made, and both return no value, unlike
        // a search whose reply is lost.
        QVERIFY(!loadRegRiders(s, QStringLiteral("S1"), QStringLiteral("D1"), 0, QStringLiteral("  ")));
        QVERIFY(!loadRegRiders(s, QString(), QStringLiteral("D1"), 0, QStringLiteral("김")));
        QCOMPARE(s.boxes, (QStringList{kNoSearchText, kNoStoreChosen}));
        QVERIFY(s.requests.isEmpty());
        // This procedure orders its fields differently from the branch list: the rider's name is
        // fifth, the code sixth and the state seventh.
        s.pageReplies[kRegRidersProc] = {
            kv::test::page(QStringLiteral("1"), QString(),
                           kv::test::textRows({{QStringLiteral("지사"), QStringLiteral("B1"), QStringLiteral("그룹"),
                                                QStringLiteral("G1"), QStringLiteral("김하나"), QStringLiteral("W1"),
                                                QStringLiteral("1"), QStringLiteral("2025-01-01")}}))};
        const auto riders = loadRegRiders(s, QStringLiteral("S1"), QStringLiteral("D1"), 1, QStringLiteral(" W1 "));
        QVERIFY(riders);
        QCOMPARE(riders->at(0).state, QStringLiteral("1"));
        std::unique_ptr<kv::TextRowModel> model(newRegRidersModel(nullptr));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillRegRiders(*model, *riders);
        // The model turns state "1" into its label for display, while the loaded record above
        // keeps the raw "1".
        QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("배차경고"));
        // The search text is trimmed before sending, so " W1 " travels as "W1", and the search
        // kind goes as the third parameter.
        QCOMPARE(s.requests.at(0).params, sep(QStringLiteral("S1|D1|1|W1|")));
    }

    void registerStoresSkipDeleted()
    {
        // registerStores reads the global ST_LIST rather than an argument, so the test starts from
        // reset globals and resets them again at the end to keep its stores out of later tests.
        kv::resetGlobals();
        const auto st = [](const char *code, const char *br, const char *status) {
            TST_LIST s;
            s.ST_CODE = QString::fromLatin1(code);
            s.ST_NAME = QString::fromLatin1(code);
            s.BR_CODE = QString::fromLatin1(br);
            s.DATA_STAUS = QString::fromLatin1(status);
            return s;
        };
        // For branch B1, S1 and S3 stay: only status "0" drops a store, and an unfamiliar status
        // such as "x" keeps it. S4 is left out for its branch, not its status.
        ST_LIST = {st("S1", "B1", "1"), st("S2", "B1", "0"), st("S3", "B1", "x"), st("S4", "B2", "1")};
        const QList<RegStore> stores = registerStores(QStringLiteral("B1"));
        QCOMPARE(stores.size(), 2);
        QCOMPARE(stores.at(0).stCode, QStringLiteral("S1"));
        QCOMPARE(stores.at(1).stCode, QStringLiteral("S3"));
        // Stores start unchecked, so nothing is restricted until the user picks a store.
        QVERIFY(!stores.at(0).checked);

        RegStoresModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStores(stores);
        model.setAllChecked(true);
        QVERIFY(model.stores().at(1).checked);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Names and codes hold the same text here, so the differing row counts come from the
        // matching rule alone: "S" is part of both names but equals neither code.
        LimitSearchFilter filter(1, 2);
        filter.setSourceModel(&model);
        filter.setSearch(1, QStringLiteral("S"));
        QCOMPARE(filter.rowCount(), 0); // a code is matched whole
        filter.setSearch(0, QStringLiteral("S"));
        QCOMPARE(filter.rowCount(), 2);
        kv::resetGlobals();
    }

    // Each row expects exactly one flag to be set. An unknown state such as "7" falls back to
    // none, the same as "0".
    void panelPresets_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("none");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("restrict");
        QTest::newRow("0") << QStringLiteral("0") << true << false << false;
        QTest::newRow("1 presses the invisible warning") << QStringLiteral("1") << false << true << false;
        QTest::newRow("2") << QStringLiteral("2") << false << false << true;
        QTest::newRow("other") << QStringLiteral("7") << true << false << false;
    }

    void panelPresets()
    {
        QFETCH(QString, state);
        StatePanel p;
        p.preset(state);
        // QTEST compares the value with the named column of the current data row, so no QFETCH is
        // needed for the three flags.
        QTEST(p.none, "none");
        QTEST(p.warn, "warn");
        QTEST(p.restrict, "restrict");
    }

    // The question depends on the chosen state, and the state that was preset is the one sent
    // back.
    void apply_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("sent");
        QTest::newRow("warning sends 1 again")
            << QStringLiteral("1") << QStringLiteral("배차경고 하시겠습니까?") << QStringLiteral("1");
        QTest::newRow("restrict") << QStringLiteral("2") << QStringLiteral("배차제한 하시겠습니까?")
                                  << QStringLiteral("2");
        QTest::newRow("release") << QStringLiteral("0") << QStringLiteral("배차제한해제 하시겠습니까?")
                                 << QStringLiteral("0");
    }

    void apply()
    {
        QFETCH(QString, state);
        QFETCH(QString, sent);
        RecordingPeopleServices s;
        s.callReplies[QStringLiteral("CS07_35_V01")].enqueue(kOk);
        StatePanel p;
        p.preset(state);
        p.wkCode = QStringLiteral("W1");
        p.stCode = QStringLiteral("S1");
        // No answer is queued, and the call still goes through, so the recording services take an
        // unanswered question as a yes.
        QVERIFY(applyState(s, QStringLiteral("me"), p).done());
        QFETCH(QString, question);
        // The question must come before the request and the done text after it. The kind "Q"
        // checked next shows that the first box really asked instead of only informing.
        QCOMPARE(s.boxes, (QStringList{question, kLimitDone}));
        QCOMPARE(s.boxKinds.at(0), QStringLiteral("Q"));
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM3"));
        // The new state is the fourth parameter and an empty fifth one follows, hence the two
        // separators at the end. For state "2" the text is "me|W1|S1|2||" before sep() converts
        // it.
        QCOMPARE(s.requests.at(0).params, sep(QStringLiteral("me|W1|S1|%1||").arg(sent)));
    }

    // The refusals run on one panel, each step changing just what is needed to reach the next
    // check: no state chosen, the user says no, the server refuses, the store code is blank.
    void applyRefusals()
    {
        RecordingPeopleServices s;
        StatePanel p;
        // With none switched off and no other flag set, the panel has no state at all. The call
        // then shows kChooseState and does not reach the question.
        p.none = false;
        p.wkCode = QStringLiteral("W1");
        p.stCode = QStringLiteral("S1");
        QVERIFY(!applyState(s, QStringLiteral("me"), p).done());
        QCOMPARE(s.boxes, QStringList{kChooseState});
        s.boxes.clear();
        p.restrict = true;
        s.answers.enqueue(2); // "no"
        QVERIFY(!applyState(s, QStringLiteral("me"), p).done());
        QVERIFY(s.requests.isEmpty());
        s.boxes.clear();
        // This time the question is answered yes by default and the request is sent. The user sees
        // the code and text on two lines, while the log also names the procedure.
        s.callReplies[QStringLiteral("CS07_35_V01")].enqueue(QStringLiteral(R"({"OUT_CODE":"-1","OUT_MSG":"불가"})"));
        QVERIFY(!applyState(s, QStringLiteral("me"), p).done());
        QCOMPARE(s.boxes.last(), QStringLiteral("-1\n불가"));
        QCOMPARE(s.logs.last(), QStringLiteral("CS07_35_V01 refused -1:불가"));
        // A state is still chosen, so the blank code alone stops the call, and it does so before
        // the question is asked.
        p.stCode = QStringLiteral(" ");
        s.boxes.clear();
        QVERIFY(!applyState(s, QStringLiteral("me"), p).done()); // no store: nothing at all
        QVERIFY(s.boxes.isEmpty());
    }

    void bulkWithNoneChecked()
    {
        RecordingPeopleServices s;
        const BulkResult r = restrictAtCheckedStores(s, QStringLiteral("me"), QStringLiteral("W1"),
                                                     {store("가", "S1", false), store("나", "S2", false)});
        // With no store checked there is no summary box either, so the caller has to tell the user
        // itself if that is wanted.
        QCOMPARE(r.tried, 0);
        QVERIFY(s.requests.isEmpty());
        QVERIFY(s.boxes.isEmpty());
    }

    void bulkAllDone()
    {
        RecordingPeopleServices s;
        // Two replies are enough for three stores because the unchecked one is skipped without
        // using a reply. The second request is therefore for S3.
        s.callReplies[QStringLiteral("CS07_35_V01")] << kOk << kOk;
        const BulkResult r = restrictAtCheckedStores(s, QStringLiteral("me"), QStringLiteral("W1"),
                                                     {store("가", "S1"), store("나", "S2", false), store("다", "S3")});
        QVERIFY(r.allDone());
        QCOMPARE(r.done, 2);
        QCOMPARE(s.boxes, QStringList{kBulkDone});
        QCOMPARE(s.requests.at(1).params, sep(QStringLiteral("me|W1|S3|2||")));
    }

    void bulkStopsAtARefusalAndSaysWhatWasDone()
    {
        RecordingPeopleServices s;
        s.callReplies[QStringLiteral("CS07_35_V01")] << kOk
                                                     << QStringLiteral(R"({"OUT_CODE":"-5","OUT_MSG":"계약중"})");
        // S1 succeeds, S2 is refused and ends the run, so S3 is never sent. That gives tried 2 and
        // done 1, with both S2 and S3 listed as not done.
        const BulkResult r = restrictAtCheckedStores(
            s, QStringLiteral("me"), QStringLiteral("W1"),
            {store("가", "S1"), store("나", "S2"), store("다", "S3"), store("라", "S4", false)});
        QVERIFY(!r.allDone());
        QCOMPARE(r.tried, 2);
        QCOMPARE(r.done, 1);
        QCOMPARE(r.notDone, (QStringList{QStringLiteral("나"), QStringLiteral("다")}));
        QCOMPARE(s.requests.size(), 2);
        QCOMPARE(s.boxes.size(), 2);
        // The refusal is told first, with the store code, reply code and server text on separate
        // lines. The summary follows as its own box.
        QCOMPARE(s.boxes.at(0), QStringLiteral("S2\n-5\n계약중"));
        // The total counts the checked stores only: S4 is unchecked, so the text says 1 of 3 and
        // not 1 of 4.
        QVERIFY(s.boxes.at(1).contains(QStringLiteral("3곳 중 1곳")));
        QVERIFY(s.boxes.at(1).contains(QStringLiteral("나, 다")));
    }

    // A store whose reply is lost or cannot be read may be restricted: it is listed as unknown (not among
    // the stores not restricted) with the unknown text, and the next store goes on.
    void bulkGoesOnAfterNoReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("no reply") << QString();
        QTest::newRow("unreadable") << QStringLiteral("{\"OUT_CO");
        QTest::newRow("no code") << QStringLiteral("{\"OUT_MSG\":\"x\"}");
    }

    void bulkGoesOnAfterNoReply()
    {
        QFETCH(QString, reply);
        RecordingPeopleServices s;
        // The bad reply comes first and the good one second, so done can reach 1 only if the run
        // continues past the first store.
        s.callReplies[QStringLiteral("CS07_35_V01")] << reply << kOk;
        const BulkResult r = restrictAtCheckedStores(s, QStringLiteral("me"), QStringLiteral("W1"),
                                                     {store("가", "S1"), store("나", "S2")});
        QCOMPARE(r.tried, 2);
        QCOMPARE(r.done, 1);
        QVERIFY(!r.allDone());
        QCOMPARE(r.unknown, QStringList{QStringLiteral("가")});
        QVERIFY(r.notDone.isEmpty());
        QCOMPARE(s.requests.size(), 2);
        // The lost reply raises no box of its own. It is reported once, in the summary, which
        // names the store and ends with the unknown text.
        QCOMPARE(s.boxes.size(), 1);
        QVERIFY(s.boxes.at(0).contains(QStringLiteral("결과를 알 수 없는 가맹점: 가")));
        QVERIFY(s.boxes.at(0).endsWith(kv::unknownOutcomeText()));
        QVERIFY(!s.boxes.at(0).contains(LAN_NET_FAIL));
    }

    // "적용" whose reply is lost: the unknown text, never the network failure alone; the caller reads again.
    void applyWithoutReplyIsUnknown()
    {
        RecordingPeopleServices s;
        StatePanel p;
        p.preset(QStringLiteral("2"));
        p.wkCode = QStringLiteral("W1");
        p.stCode = QStringLiteral("S1");
        // No reply is queued for the call. The outcome is unknown and not a refusal, because the
        // server may have applied the change before the reply was lost.
        const kv::Outcome o = applyState(s, QStringLiteral("me"), p);
        QVERIFY(o.unknown());
        QCOMPARE(s.requests.size(), 1);
        // The first box is the question, and the second is the unknown text that replaces the done
        // text.
        QCOMPARE(s.boxes.size(), 2);
        QCOMPARE(s.boxes.at(1), kv::unknownOutcomeText());
    }

    // All checked stores are examined before the first request. S1 is valid and comes first, yet
    // it is not sent because the next store's code is blank, so a bad list never leaves a
    // half-finished run.
    void bulkChecksCodesFirst()
    {
        RecordingPeopleServices s;
        const BulkResult r = restrictAtCheckedStores(s, QStringLiteral("me"), QStringLiteral("W1"),
                                                     {store("가", "S1"), store("나", " ")});
        QCOMPARE(r.tried, 0);
        QVERIFY(s.requests.isEmpty());
        QCOMPARE(s.boxes, QStringList{kBulkEmptyCode});
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
QTEST_MAIN(TestWkLimitTab)
#include "tst_wklimittab.moc"
