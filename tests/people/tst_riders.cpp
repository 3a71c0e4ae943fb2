// The riders tab's rules: reply rows into riders, the load of the master store's riders, the search
// filter, grades of averages, the grade change and the model with its footer and check column.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/peoplecommon.h"
#include "people/riders.h"
#include "people/ridersmodel.h"
#include "peoplefakes.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

namespace {

// Builds one reply row of 18 fields in the order riderFromFields reads them. The tests replace
// fields by position: 7 is the phone, 12 the working hours, 13 the hire date, 14 the photo, 15 the
// contract and 16 the consent. Inserting a field here shifts all of those.
QStringList riderRow(const QString &kind, const QString &st, const QString &code, const QString &name,
                     const QString &phone = QStringLiteral("01012345678"), const QString &avg = QStringLiteral("4.5"),
                     const QString &status = QStringLiteral("1"), const QString &money = QStringLiteral("1000"),
                     const QString &eno = QStringLiteral("E001"))
{
    return {kind,
            st,
            QStringLiteral("본점"),
            eno,
            code,
            code,
            name,
            phone,
            avg,
            status,
            money,
            QStringLiteral("1"),
            QStringLiteral("09001800"),
            QStringLiteral("20240105"),
            QStringLiteral("p.jpg"),
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("기본")};
}

// Wraps rows into a page with the accepted code "1" and no message; the refused page further down
// is built with another code.
QByteArray ok(const QList<QStringList> &rows)
{
    return kv::test::page(QStringLiteral("1"), QString(), kv::test::textRows(rows));
}

} // namespace

// Works without a screen or a server. Replies are queued in RecordingPeopleServices, and its
// recorded requests, boxes and logs show what the rules did with them.
class TestRiders : public QObject
{
    Q_OBJECT

private slots:
    // The expected box texts, among them LAN_FAIL and LAN_NET_FAIL, are filled from the message
    // set, so it has to be chosen before a test compares them.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    // The reply mixes a rider of the store asked for, an employee ("E") of the same store and a
    // rider of another store. Just the first may remain, so both the kind and the store code are
    // checked on reading.
    void rowsOfTheMasterStoreOnly()
    {
        RecordingPeopleServices s;
        s.pageReplies[kRidersProc] = {ok(
            {riderRow(QStringLiteral("W"), QStringLiteral("S1"), QStringLiteral("W1"), QStringLiteral("김하나")),
             riderRow(QStringLiteral("E"), QStringLiteral("S1"), QStringLiteral("E1"), QStringLiteral("종업원")),
             riderRow(QStringLiteral("W"), QStringLiteral("S2"), QStringLiteral("W9"), QStringLiteral("남의가게"))})};
        const auto load = loadRiders(s, QStringLiteral("S1"));
        QVERIFY(load);
        QCOMPARE(load->riders.size(), 1);
        QCOMPARE(load->riders.at(0).wkCode, QStringLiteral("W1"));
        // False because no page was refused; the opposite case is refusedPageKeepsRowsAndSaysSo.
        QVERIFY(!load->cutShort);
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM3"));
        QCOMPARE(s.requests.at(0).params, QStringLiteral("S1\u2502M\u2502"));
        QVERIFY(s.boxes.isEmpty());
    }

    void fieldsIntoCells_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("workTime");
        QTest::addColumn<QString>("hire");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("consent");
        QStringList full =
            riderRow(QStringLiteral("W"), QStringLiteral("S1"), QStringLiteral("W1"), QStringLiteral("a"));
        // The contract field is "1" and the consent field "0", which gives "등록" for one and "미등록"
        // for the other. Any photo name at all, here p.jpg, counts as registered.
        QTest::newRow("full") << full << QStringLiteral("010-****-5678") << QStringLiteral("09:00 ~ 18:00")
                              << QStringLiteral("2024-01-05") << QStringLiteral("등록") << QStringLiteral("등록")
                              << QStringLiteral("미등록");
        QStringList shortOnes = full;
        // Four digits fill the start time and leave the end without any, so the colon of the
        // second half stands alone.
        shortOnes[12] = QStringLiteral("0900");
        shortOnes[13] = QStringLiteral("  ");
        shortOnes[14] = QString();
        // A contract that is no number counts as not registered, while the consent value 3 below
        // counts as registered just as 1 does.
        shortOnes[15] = QStringLiteral("x");
        shortOnes[16] = QStringLiteral("3");
        QTest::newRow("short hours, empty date, no photo, contract not a number")
            << shortOnes << QStringLiteral("010-****-5678") << QStringLiteral("09:00 ~ :") << QString()
            << QStringLiteral("미등록") << QStringLiteral("미등록") << QStringLiteral("등록");
    }

    void fieldsIntoCells()
    {
        QFETCH(QStringList, fields);
        const RiderRow r = riderFromFields(fields);
        QTEST(r.phone, "phone");
        // The full number is kept beside the masked one, because the search has to match digits
        // that the grid hides.
        QCOMPARE(r.phoneRaw, fields.at(7));
        QTEST(r.workTime, "workTime");
        QTEST(r.hireDate, "hire");
        QTEST(r.photo, "photo");
        QTEST(r.contract, "contract");
        QTEST(r.consent, "consent");
    }

    // Grades are decided on the average in ten-thousandths, while the shown text has one decimal.
    // The two may therefore seem to disagree, as the rows for 4.49994 and 3.4999 show.
    void grades_data()
    {
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("shown");
        // 4.5 itself is already an A: the limits belong to the better grade, as 4 does to B and 3
        // to D.
        QTest::newRow("4.5") << QStringLiteral("4.5") << QStringLiteral("A") << QStringLiteral("4.5");
        // 4.49995 becomes 45000 ten-thousandths and reaches the limit of A.
        QTest::newRow("4.49995 rounds to four places first")
            << QStringLiteral("4.49995") << QStringLiteral("A") << QStringLiteral("4.5");
        // 4.49994 becomes 44999, one short of the limit, so the grade is B although the text still
        // rounds to 4.5.
        QTest::newRow("4.49994") << QStringLiteral("4.49994") << QStringLiteral("B") << QStringLiteral("4.5");
        QTest::newRow("4") << QStringLiteral("4") << QStringLiteral("B") << QStringLiteral("4.0");
        // 34999 is below the 3.5 that earns a C, so the rider gets a D next to a shown 3.5.
        QTest::newRow("3.4999") << QStringLiteral("3.4999") << QStringLiteral("D") << QStringLiteral("3.5");
        QTest::newRow("3") << QStringLiteral("3.0000") << QStringLiteral("D") << QStringLiteral("3.0");
        QTest::newRow("2.9") << QStringLiteral("2.9") << QStringLiteral("E") << QStringLiteral("2.9");
        // An average that cannot be read, or is empty, is taken as 0 and ends in the lowest grade
        // instead of being left blank.
        QTest::newRow("not a number") << QStringLiteral("x") << QStringLiteral("E") << QStringLiteral("0.0");
        QTest::newRow("empty") << QString() << QStringLiteral("E") << QStringLiteral("0.0");
    }

    void grades()
    {
        QFETCH(QString, average);
        const qint64 t = averageTenThousandths(average);
        QTEST(gradeLetter(t), "grade");
        QTEST(averageText(t), "shown");
        QFETCH(QString, grade);
        // The same average goes through a whole reply row as well, so the grid's grade is held to
        // the same rounding and only adds the "등급" ending.
        QCOMPARE(riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W"),
                                          QStringLiteral("n"), QStringLiteral("0"), average))
                     .grade,
                 grade + QStringLiteral("등급"));
    }

    // The variant for real numbers keeps the same limits and puts a value that is not a number
    // into E, where a plain conversion to an integer would be undefined.
    void averageAsRealNumber()
    {
        QCOMPARE(func_GetAverageValToGrade(4.5), QStringLiteral("A"));
        QCOMPARE(func_GetAverageValToGrade(3.5), QStringLiteral("C"));
        QCOMPARE(func_GetAverageValToGrade(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("E"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("eno");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3")};
        // A status of -1 together with empty texts sets no condition, so all three riders pass.
        QTest::newRow("nothing set") << QStringLiteral("-1") << QString() << QString() << QString() << all;
        QTest::newRow("status") << QStringLiteral("2") << QString() << QString() << QString()
                                << QStringList{QStringLiteral("W2")};
        // The spaces around the text are dropped and case is ignored, so "  kim " finds Kim.
        QTest::newRow("name trimmed, any case") << QStringLiteral("-1") << QStringLiteral("  kim ") << QString()
                                                << QString() << QStringList{QStringLiteral("W1")};
        // 2223 runs from the hidden middle of 01022223333 into its last four digits, so it can
        // match the raw number but not the masked one.
        QTest::newRow("phone unmasked middle") << QStringLiteral("-1") << QString() << QStringLiteral("2223")
                                               << QString() << QStringList{QStringLiteral("W2")};
        // E00 alone fits W1 and W2, and status 1 alone fits W1 and W3. One rider is left because
        // the conditions must all hold.
        QTest::newRow("eno and status together") << QStringLiteral("1") << QString() << QString()
                                                 << QStringLiteral("E00") << QStringList{QStringLiteral("W1")};
        // Taken as a wildcard, the sign would let all three riders through instead of the one
        // whose name contains it.
        QTest::newRow("percent is literal") << QStringLiteral("-1") << QStringLiteral("%") << QString() << QString()
                                            << QStringList{QStringLiteral("W3")};
        QTest::newRow("underscore is literal") << QStringLiteral("-1") << QStringLiteral("a_b") << QString()
                                               << QString() << QStringList{QStringLiteral("W3")};
        QTest::newRow("no match") << QStringLiteral("-1") << QStringLiteral("zzz") << QString() << QString()
                                  << QStringList{};
    }

    void filter()
    {
        QFETCH(QString, status);
        QList<RiderRow> rows = {
            riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W1"),
                                     QStringLiteral("Kim"), QStringLiteral("01011112222"), QStringLiteral("4"),
                                     QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("E001"))),
            riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W2"),
                                     QStringLiteral("Lee"), QStringLiteral("01022223333"), QStringLiteral("4"),
                                     QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("E002"))),
            riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W3"),
                                     QStringLiteral("a_b 100%"), QStringLiteral("01033334444"), QStringLiteral("4"),
                                     QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("X9"))),
        };
        RiderFilter f;
        f.status = status;
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, eno);
        f.name = name;
        f.phone = phone;
        f.eno = eno;
        // Collected by asking the filter about each rider directly, so the rule is checked apart
        // from the grid.
        QStringList shown;
        for (const RiderRow &r : rows)
            if (f.accepts(r))
                shown << r.wkCode;
        QTEST(shown, "shown");

        // The grid's proxy shows the same rows.
        RidersModel model;
        model.setRiders(rows);
        RidersFilterModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilter(f);
        QCOMPARE(proxy.rowCount(), shown.size());
    }

    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("box");
        QTest::newRow("same grade") << QStringLiteral("A등급") << QStringLiteral("A등급") << kSameGrade;
        // A grade of blanks counts as a bad grade, not as an unchanged one.
        QTest::newRow("empty grade") << QStringLiteral("A등급") << QStringLiteral("  ") << kBadGrade;
        QTest::newRow("not a grade") << QStringLiteral("A등급") << QStringLiteral("F등급") << kBadGrade;
    }

    void refusedBeforeAnyRequest()
    {
        QFETCH(QString, atLoad);
        QFETCH(QString, chosen);
        RecordingPeopleServices s;
        // The chosen grade comes before the grade at load. Both are plain strings, so swapping
        // them would compile and go unnoticed here for the first row.
        QVERIFY(!changeGrade(s, QStringLiteral("me"), QStringLiteral("W1"), chosen, atLoad));
        // The refusal comes before any call, so the server sees nothing and the single thing the
        // user gets is the box.
        QVERIFY(s.requests.isEmpty());
        QFETCH(QString, box);
        QCOMPARE(s.boxes.value(0), box);
    }

    // Two edits that end where they began are no change. The comparison uses the grade at load,
    // which setData leaves alone, and not whether the cell was edited.
    void gradeAndBackIsTheSameGrade()
    {
        RidersModel model;
        // An average of 4.6 starts the rider at A, the grade the second edit returns to.
        model.setRiders({riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W1"),
                                                  QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("4.6")))});
        QVERIFY(model.setData(model.index(0, RidersModel::gradeColumn()), QStringLiteral("B등급")));
        QVERIFY(model.setData(model.index(0, RidersModel::gradeColumn()), QStringLiteral("A등급")));
        RecordingPeopleServices s;
        const RiderRow &r = model.rider(0);
        QVERIFY(!changeGrade(s, QStringLiteral("me"), r.wkCode, r.grade, r.gradeAtLoad));
        QVERIFY(s.requests.isEmpty());
        QCOMPARE(s.boxes, QStringList{kSameGrade});
    }

    // The column "changed" says whether changeGrade returns a new average and grade, which is
    // narrower than whether the server accepted. An empty box text stands for the message of an
    // unknown outcome.
    void gradeChangeReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("box");
        // The new average is the first field of the first row and ends with the separator.
        QTest::newRow("accepted") << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":["3.7│"]})") << true
                                  << kGradeChanged;
        // Changed, but the reply gives no average to show: the caller reads the riders again.
        QTest::newRow("accepted without a row")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})") << false << kGradeChanged;
        QTest::newRow("accepted, average no number")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_ROW1":["x│"]})") << false << kGradeChanged;
        // For a refusal the box shows the server's code and its message on two lines.
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"-3","OUT_MSG":"권한 없음"})") << false
                                 << QStringLiteral("-3\n권한 없음");
        // An empty reply means that none is queued, so the call comes back without an answer.
        QTest::newRow("no reply") << QString() << false << QString();
        QTest::newRow("unreadable") << QStringLiteral("<html>") << false << QString();
    }

    void gradeChangeReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, changed);
        QFETCH(QString, box);
        RecordingPeopleServices s;
        if (!reply.isEmpty())
            s.callReplies[kGradeProc].enqueue(reply);
        const auto change = changeGrade(s, QStringLiteral("me"), QStringLiteral("W1"), QStringLiteral("C등급"),
                                        QStringLiteral("A등급"));
        QCOMPARE(bool(change), changed);
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM3"));
        // The grade goes out as the bare letter C, without the "등급" the grid shows.
        QCOMPARE(s.requests.at(0).params, QStringLiteral("me\u2502W1\u2502C\u25023\u2502"));
        // One box in every case, so an accepted change without an average does not add an error to
        // its message of success.
        QCOMPARE(s.boxes.size(), 1);
        // A lost or unreadable reply: the grade may be changed, so the outcome is unknown.
        if (!box.isEmpty())
            QCOMPARE(s.boxes.at(0), box);
        else
            QCOMPARE(s.boxes.at(0), kv::unknownOutcomeText());
        if (changed) {
            QCOMPARE(change->avgText, QStringLiteral("3.7"));
            // 3.7 lies between the 3.5 of a C and the 4 of a B, so the grade fits the average that
            // came back.
            QCOMPARE(change->grade, QStringLiteral("C등급"));
        } else {
            // Every reply that yields no average leaves a log entry, even where the box reports
            // the grade as changed.
            QVERIFY(!s.logs.isEmpty());
        }
    }

    // The second of three pages is refused. The rider of the first page is kept, the third page is
    // not added, and cutShort tells the caller that the list is incomplete.
    void refusedPageKeepsRowsAndSaysSo()
    {
        RecordingPeopleServices s;
        s.pageReplies[kRidersProc] = {
            ok({riderRow(QStringLiteral("W"), QStringLiteral("S1"), QStringLiteral("W1"), QStringLiteral("a"))}),
            kv::test::page(QStringLiteral("-9"), QStringLiteral("잠시 후 다시")),
            ok({riderRow(QStringLiteral("W"), QStringLiteral("S1"), QStringLiteral("W2"), QStringLiteral("b"))})};
        const auto load = loadRiders(s, QStringLiteral("S1"));
        QVERIFY(load);
        QVERIFY(load->cutShort);
        QCOMPARE(load->riders.size(), 1);
        // The server's own text follows the general failure message on a new line.
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + QStringLiteral("\r\n잠시 후 다시")});
        QVERIFY(s.logs.value(0).contains(QStringLiteral("CS07_01_V02 is Fail -9:잠시 후 다시")));
    }

    void noReplyKeepsTheGrid()
    {
        RecordingPeopleServices s;
        // No answer gives no result at all instead of an empty list, so the caller can tell it
        // from a store without riders and leave its rows standing.
        QVERIFY(!loadRiders(s, QStringLiteral("S1")));
        QCOMPARE(s.boxes, QStringList{LAN_NET_FAIL});
        QCOMPARE(s.logs, QStringList{QStringLiteral("CS07_01_V02 ERR[NO RESULT]")});
    }

    // A rider's money is shown rounded half away from zero and grouped, in the grid and in the footer over two
    // such riders; an amount beyond 64 bits keeps its digits instead of a wrapped conversion's.
    void moneyCellsAndFooter_data()
    {
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("footer");
        QTest::newRow("grouped") << "1234567.5"
                                 << "1,234,568"
                                 << "2,469,135";
        // The cell rounds -2.5 to -3, while the footer adds first: -5, not the -6 that two rounded
        // cells would give.
        QTest::newRow("half away from zero") << "-2.5"
                                             << "-3"
                                             << "-5";
        // -0.4 rounds to 0 and is shown without a minus sign. The sum of -0.8 rounds to -1, so the
        // footer may differ from the cells above it.
        QTest::newRow("below half a won") << "-0.4"
                                          << "0"
                                          << "-1";
        // A double cannot hold 9223372036854775807 exactly and takes the nearest value,
        // 9223372036854775808, which is 2 to the power 63. The footer is twice that.
        QTest::newRow("just beyond 64 bits") << "9223372036854775807"
                                             << "9,223,372,036,854,775,808"
                                             << "18,446,744,073,709,551,616";
        QTest::newRow("far beyond 64 bits") << "1e19"
                                            << "10,000,000,000,000,000,000"
                                            << "20,000,000,000,000,000,000";
        QTest::newRow("negative beyond 64 bits") << "-1e19"
                                                 << "-10,000,000,000,000,000,000"
                                                 << "-20,000,000,000,000,000,000";
    }

    void moneyCellsAndFooter()
    {
        QFETCH(QString, money);
        const RiderRow rider = riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W1"),
                                                        QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("4"),
                                                        QStringLiteral("1"), money));
        RidersModel model;
        // The same rider twice, so the footer is double the unrounded amount.
        model.setRiders({rider, rider});
        QTEST(model.cell(0, QStringLiteral("GPV_MONEY")).toString(), "cell");
        // A default filter sets no condition, which makes this the sum over both rows.
        QTEST(groupedWhole(model.moneySum(RiderFilter())), "footer");
    }

    void modelFooterAndChecks()
    {
        RidersModel model;
        // Attached before the riders are set, so it also watches the signals of that change and
        // fails the test if the model breaks the rules of item models.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<RiderRow> rows;
        rows << riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W1"),
                                         QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("4"),
                                         QStringLiteral("1"), QStringLiteral("1000.4")))
             << riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W2"),
                                         QStringLiteral("b"), QStringLiteral("0"), QStringLiteral("4"),
                                         QStringLiteral("2"), QStringLiteral("-2500.4")));
        model.setRiders(rows);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.cell(0, QStringLiteral("GPV_MONEY")).toString(), QStringLiteral("1,000"));
        QCOMPARE(model.cell(1, QStringLiteral("GPV_MONEY")).toString(), QStringLiteral("-2,500"));
        QCOMPARE(model.index(1, model.columnOf(QStringLiteral("GPV_STATUS"))).data().toString(),
                 QStringLiteral("정지"));
        // 1000.4 - 2500.4 = -1500. The sum is taken over the exact amounts and rounded once at the
        // end.
        QCOMPARE(groupedWhole(model.moneySum(RiderFilter())), QStringLiteral("-1,500"));
        RiderFilter onlyNormal;
        onlyNormal.status = QStringLiteral("1");
        // The sum itself comes back unrounded; grouping and rounding belong to groupedWhole.
        QCOMPARE(model.moneySum(onlyNormal), 1000.4);

        QSignalSpy checks(&model, &RidersModel::checkChanged);
        QVERIFY(!model.allChecked());
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Y")));
        // One check of two is not enough; allChecked turns true when the second row follows.
        QVERIFY(!model.allChecked());
        // The focus is given as row 1, which is W2, yet the checked W1 is handed over.
        QCOMPARE(ridersToHand(model.riders(), 1), QStringList{QStringLiteral("W1")}); // checks win over the focus
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Y")));
        QVERIFY(model.allChecked());
        // One signal for each of the two checks set so far.
        QCOMPARE(checks.count(), 2);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("x"))); // not editable
        // The box in the grid: a click unchecks through CheckStateRole, the record keeps "N".
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The check can be set in two ways, as "Y" or "N" through the edit role or as a check
        // state from a click, and both have to end in the same record field.
        QVERIFY(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(model.rider(1).check, QStringLiteral("N"));
        QCOMPARE(model.index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("N"));
        QVERIFY(!model.allChecked());

        // Puts the average and grade of an accepted change into the row together and moves the
        // grade at load too, so that the new grade is the one a further change is compared with.
        model.applyGradeChange(0, {QStringLiteral("2.5"), QStringLiteral("E등급")});
        QCOMPARE(model.rider(0).gradeAtLoad, QStringLiteral("E등급"));
        QCOMPARE(model.cell(0, QStringLiteral("CPV_GRADE_AVG")).toString(), QStringLiteral("2.5"));
    }

    void handOverWithoutChecks()
    {
        QList<RiderRow> rows = {riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W1"),
                                                         QStringLiteral("a"))),
                                riderFromFields(riderRow(QStringLiteral("W"), QStringLiteral("S"), QStringLiteral("W2"),
                                                         QStringLiteral("b")))};
        // Nothing is checked, so the focused row 1 decides. A focus of -1 means no row, and then
        // the list is empty instead of falling back to the first rider.
        QCOMPARE(ridersToHand(rows, 1), QStringList{QStringLiteral("W2")});
        QVERIFY(ridersToHand(rows, -1).isEmpty());
    }

    void masterStore()
    {
        // ST_LIST is a global, so stores left by other code are cleared before this list is set
        // and these are cleared again at the end.
        kv::resetGlobals();
        const auto store = [](const char *code, const char *br, const char *master) {
            TST_LIST s;
            s.ST_CODE = QString::fromLatin1(code);
            s.BR_CODE = QString::fromLatin1(br);
            s.BR_MASTER_YN = QString::fromLatin1(master);
            return s;
        };
        ST_LIST = {store("S1", "B1", "N"), store("S2", "B1", "Y"), store("S3", "B1", "Y"), store("S4", "B2", "N")};
        // Two stores of B1 carry the master flag; the first in list order wins.
        QCOMPARE(branchMasterStore(QStringLiteral("B1")), QStringLiteral("S2"));
        // A branch without a flagged store gives an empty code, and so does an empty branch code.
        // Neither falls back to some other store.
        QCOMPARE(branchMasterStore(QStringLiteral("B2")), QString());
        QCOMPARE(branchMasterStore(QString()), QString());
        kv::resetGlobals();
    }
};

// Supplies main for this test program. The moc file included after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRiders)
#include "tst_riders.moc"
