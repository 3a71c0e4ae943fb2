// Delivery groups: the two column maps, the managed-now rule, the 3..60 clamp of the poll intervals, the
// code-to-row index (unknown codes skipped, new codes placed where the sorted list puts them) and the three
// loads against the test server.

#include "../session/reflists_testkit.h"
#include "mainwindow/desk/frm_dvry_set.h"
#include "session/lists/dvrygroups.h"

#include <QTest>

using namespace kv::dvry;

namespace {

// Builds one reply row for the Full and Single layouts. Columns not set here stay empty, and the
// text values are chosen so that a value read from the wrong column mostly shows up as a mismatch.
// The same row serves the direct applyColumns checks and the scripted server replies.
QStringList fullRow(const QString &code)
{
    // 34 columns make 33 the last index, the one that decides EX_ADD_TYPE. Cutting the row to 32
    // columns removes it again.
    QStringList c(34);
    c[0] = code;
    c[1] = QStringLiteral("Y");
    c[2] = QStringLiteral("500");
    c[3] = QStringLiteral("2200");
    c[4] = QStringLiteral("0600");
    c[5] = QStringLiteral("2");
    c[6] = QStringLiteral("눈 옴");
    c[7] = QStringLiteral("15");
    c[8] = QStringLiteral("Y");
    c[9] = QStringLiteral("0600"); // end before start in both replies
    c[10] = QStringLiteral("2200");
    c[11] = QStringLiteral("V");
    c[20] = QStringLiteral("7");
    c[24] = QStringLiteral("3");
    c[30] = QStringLiteral("22~06");
    // Differs from column 33 on purpose: the result "1" or "2" tells which of the two columns was
    // used last.
    c[31] = QStringLiteral("1");
    c[32] = QStringLiteral("Y");
    c[33] = QStringLiteral("2");
    return c;
}

// Makes rows that carry only their key, in the order given. Callers put the manager's own code
// first, so row 0 is the own group and entry k of the sorted code list belongs to row k + 1.
QVector<TDVRY_GRP_INFO> rowsFor(const QStringList &codes)
{
    QVector<TDVRY_GRP_INFO> rows;
    for (const QString &c : codes) {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = c;
        rows.append(g);
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each one from the slot
// of the same name ending in _data, if there is one. The load tests share global lists and stamps,
// so each sets the globals its loads start from.
class TstDvryGroups : public QObject
{
    Q_OBJECT

private slots:
    void fullLayoutFillsItsColumns()
    {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = QStringLiteral("D001");
        // The row's key column says XXXX while the record already holds D001, so an applyColumns
        // that copied column 0 would be caught by the first compare.
        applyColumns(g, fullRow(QStringLiteral("XXXX")), RowKind::Full);
        QCOMPARE(g.DVRY_TYPE_CD.str(), QStringLiteral("D001")); // the key is the caller's
        QCOMPARE(g.EX_CHARGE.str(), QStringLiteral("500"));
        QCOMPARE(g.ST_TEXT, QStringLiteral("눈 옴"));
        QCOMPARE(g.DELAY_TIME, 15);
        QCOMPARE(g.MNG_ETIME.str(), QStringLiteral("0600"));
        QCOMPARE(g.MNG_STIME.str(), QStringLiteral("2200"));
        QCOMPARE(g.WK_CTH_PICKUP_CNT.str(), QStringLiteral("7"));
        QCOMPARE(g.ONCE_CTH_CNT.str(), QStringLiteral("3"));
        QCOMPARE(g.EX_TIME_STR, QStringLiteral("22~06"));
        QCOMPARE(g.EX_ADD_TYPE.str(), QStringLiteral("2")); // column 33 wins over 31
        QCOMPARE(g.DVRY_LOCKTIME_CTH_YN.str(), QStringLiteral("Y"));

        // A short row: column 31 stays (no column 33 to overwrite it), missing numbers are 0.
        TDVRY_GRP_INFO s;
        applyColumns(s, fullRow(QStringLiteral("D")).mid(0, 32), RowKind::Single);
        QCOMPARE(s.EX_ADD_TYPE.str(), QStringLiteral("1"));
        TDVRY_GRP_INFO e;
        // A row of one column: applyColumns has to check the row's length before it reads a
        // column, or this call would index past the end.
        applyColumns(e, {QStringLiteral("D")}, RowKind::Full);
        QCOMPARE(e.DELAY_TIME, 0);
    }

    void infoLayoutAndSharedCounts_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("shared");
        // With 36 columns the last index is 35. Columns 34 and 35 then hold "9", yet both shared
        // counts must stay 0; only the 37th column makes them count.
        QTest::newRow("36 columns leave the shared counts") << 36 << 0;
        QTest::newRow("37 columns set them") << 37 << 9;
    }
    void infoLayoutAndSharedCounts()
    {
        QFETCH(int, columns);
        QFETCH(int, shared);
        QStringList c(columns);
        c[6] = QStringLiteral("4");
        // Not a number, and no error either: the count compared below has to come out as 0.
        c[8] = QStringLiteral("abc");
        // The Info layout has its text in column 9, where the Full layout has it in column 6. Here
        // column 6 is the number for WK_3001, so the RowKind passed must match the procedure that
        // sent the row.
        c[9] = QStringLiteral("문구");
        c[12] = QStringLiteral("0900");
        c[13] = QStringLiteral("1800");
        c[15] = QStringLiteral("11");
        c[28] = QStringLiteral("5");
        for (int i = 34; i < columns; ++i)
            c[i] = QStringLiteral("9");
        TDVRY_GRP_INFO g;
        applyColumns(g, c, RowKind::Info);
        QCOMPARE(g.WK_3001, 4);
        QCOMPARE(g.WK_ATT_CNT, 0);
        QCOMPARE(g.ST_TEXT, QStringLiteral("문구"));
        QCOMPARE(g.MNG_ETIME.str(), QStringLiteral("0900"));
        QCOMPARE(g.MNG_STIME.str(), QStringLiteral("1800"));
        QCOMPARE(g.ST_2001, 11);
        QCOMPARE(g.ONCE_CTH_CNT.str(), QStringLiteral("5"));
        QCOMPARE(g.SH_WK_3001, shared);
        QCOMPARE(g.SH_ST_2001, shared);
    }

    void managedNow_data()
    {
        QTest::addColumn<QString>("bmng");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("managed");
        // Times are four-digit HHMM texts. A start later than the end means the window runs over
        // midnight: 2330 is inside because it is past 2200, 0500 because it is before 0600, and
        // 1200 is neither.
        QTest::newRow("night window, 23:30") << "Y"
                                             << "2200"
                                             << "0600"
                                             << "2330" << true;
        QTest::newRow("night window, 05:00") << "Y"
                                             << "2200"
                                             << "0600"
                                             << "0500" << true;
        QTest::newRow("night window, noon") << "Y"
                                            << "2200"
                                            << "0600"
                                            << "1200" << false;
        // The end minute itself belongs to the window: 1800 is still managed, 1801 is not.
        QTest::newRow("day window, inside") << "Y"
                                            << "0900"
                                            << "1800"
                                            << "1800" << true;
        QTest::newRow("day window, outside") << "Y"
                                             << "0900"
                                             << "1800"
                                             << "1801" << false;
        // A window with one end missing does not restrict anything. 1200 lies after the end 0600
        // and the group still counts as managed.
        QTest::newRow("one end blank") << "Y"
                                       << ""
                                       << "0600"
                                       << "1200" << true;
        // The same times as the noon case above, which gives false. With "N" the window is not
        // looked at and the answer is true.
        QTest::newRow("rule off") << "N"
                                  << "2200"
                                  << "0600"
                                  << "1200" << true;
    }
    void managedNow()
    {
        QFETCH(QString, bmng);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, now);
        QFETCH(bool, managed);
        TDVRY_GRP_INFO g;
        g.BMNG_TIME = bmng;
        g.MNG_STIME = start;
        g.MNG_ETIME = end;
        // The full qualification is needed: inside this class the plain name finds the test slot,
        // which hides the function under test.
        QCOMPARE(kv::dvry::managedNow(g, now), managed);
    }

    void pollIntervalsAreClamped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("def");
        QTest::addColumn<int>("ticks");
        // The default is 10 here and still plays no part: a text that parses is clamped, and only
        // one that does not parse takes the default.
        QTest::newRow("1 -> 3") << "1" << 10 << 3;
        QTest::newRow("100 -> 60") << "100" << 10 << 60;
        // Blanks around the number are accepted.
        QTest::newRow("inside") << " 12 " << 10 << 12;
        QTest::newRow("not a number -> 10") << "x" << 10 << 10;
        QTest::newRow("empty -> 5") << "" << 5 << 5;
        // A negative number is still a number, so it is raised to the lower limit 3 and not
        // replaced by the default 5.
        QTest::newRow("negative -> 3") << "-4" << 5 << 3;
    }
    void pollIntervalsAreClamped()
    {
        QFETCH(QString, text);
        QFETCH(int, def);
        QFETCH(int, ticks);
        QCOMPARE(clampTicks(text, def), ticks);
    }

    void rowIndexSkipsUnknownCodesAndInsertsInSortOrder()
    {
        QVector<TDVRY_GRP_INFO> rows =
            rowsFor({QStringLiteral("M001"), QStringLiteral("D001"), QStringLiteral("D005")});
        // The sorted list leaves out the manager's code M001, which exists only as row 0.
        QStringList codes{QStringLiteral("D001"), QStringLiteral("D005")};
        RowIndex index;
        // The index is asked only before the insertion below, which moves D005 from row 2 to row
        // 3.
        index.rebuild(QStringLiteral("M001"), rows);
        QCOMPARE(index.rowOf(QStringLiteral("M001")), 0);
        QCOMPARE(index.rowOf(QStringLiteral("D005")), 2);
        // An unknown code is not row 0.
        QCOMPARE(index.rowOf(QStringLiteral("Z999")), -1);

        // A new code that sorts between the known ones goes where the sorted list puts it.
        const int row = insertGroupRow(rows, codes, QStringLiteral("D003"));
        // D003 lands at position 1 of the sorted list, and row 0 is the own group, so its row is 1
        // + 1 = 2.
        QCOMPARE(row, 2);
        QCOMPARE(codes, (QStringList{QStringLiteral("D001"), QStringLiteral("D003"), QStringLiteral("D005")}));
        // The rule the insertion must keep: the list and the rows stay in step, shifted by one.
        // Inserting into only one of them would pair later codes with the wrong rows.
        for (int k = 0; k < codes.size(); ++k)
            QCOMPARE(rows.at(k + 1).DVRY_TYPE_CD.str(), codes.at(k));
        // The own code is passed in and is also row 0, but appears once in the result.
        QCOMPARE(infoCodes(QStringLiteral("M001"), rows), QStringLiteral("M001,D001,D003,D005"));
    }

    // The steps build on each other: the row D003 added by the first load is used by the
    // information loads after it, and the expected values carry over from step to step.
    void loadsAgainstTheServer()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("M001");
        gsl_Out_DVRY = QStringList{QStringLiteral("D001"), QStringLiteral("D005")};
        DVRY_GRP_INFO = rowsFor({QStringLiteral("M001"), QStringLiteral("D001"), QStringLiteral("D005")});

        // Full load with a new code that sorts between the known ones: exactly one row more, in its place.
        s.scriptPages(
            QStringLiteral("CS09_04_V01"),
            {reftest::Session::page(reftest::textRows(
                {fullRow(QStringLiteral("D003")), fullRow(QStringLiteral("M001")), fullRow(QStringLiteral("D005"))}))});
        proc_Dvry_List_Init();
        QCOMPARE(DVRY_GRP_INFO.size(), 4);
        QCOMPARE(gsl_Out_DVRY.indexOf(QStringLiteral("D003")), 1);
        QCOMPARE(DVRY_GRP_INFO.at(2).DVRY_TYPE_CD.str(), QStringLiteral("D003"));
        QCOMPARE(DVRY_GRP_INFO.at(2).EX_CHARGE.str(), QStringLiteral("500"));
        QCOMPARE(DVRY_GRP_INFO.at(0).DELAY_TIME, 15);
        QCOMPARE(DVRY_GRP_INFO.at(1).DELAY_TIME, 0); // D001 was not in the reply
        QCOMPARE(DVRY_GRP_INFO.at(3).DELAY_TIME, 15);

        // Information load: an unknown code leaves row 0 alone; OUT_ROW2 sets the clamped intervals.
        QStringList unknown(40);
        unknown[0] = QStringLiteral("Z999");
        // This value must not reach row 0, whose DELAY_TIME is checked to be still 15 after the
        // load.
        unknown[10] = QStringLiteral("99");
        QStringList known(40);
        known[0] = QStringLiteral("D003");
        known[6] = QStringLiteral("4");
        QJsonObject page = reftest::Session::page(reftest::textRows({unknown, known}));
        page.insert(QStringLiteral("OUT_VAL"), QStringLiteral("20280210100000"));
        // The first value goes to gi_DvryInfoTicks and is raised from 1 to 3; the second goes to
        // gi_MessageTicks and is lowered from 100 to 60.
        page.insert(QStringLiteral("OUT_ROW2"), reftest::textRows({{QStringLiteral("1"), QStringLiteral("100")}}));
        s.scriptPages(QStringLiteral("CS00_00_V01"), {page});
        // A recognisable old stamp: the request must carry it as its third value, while the
        // variable afterwards holds the OUT_VAL of the reply.
        gs_DvryInfoStamp = QStringLiteral("OLD");
        proc_Dvry_info();
        QCOMPARE(DVRY_GRP_INFO.at(0).DELAY_TIME, 15);
        QCOMPARE(DVRY_GRP_INFO.at(2).WK_3001, 4);
        QCOMPARE(gs_DvryInfoStamp, QStringLiteral("20280210100000"));
        QCOMPARE(gi_DvryInfoTicks, 3);
        QCOMPARE(gi_MessageTicks, 60);
        const kvts::Request req = s.fx->requests().last();
        QCOMPARE(req.value(0), QStringLiteral("demo"));
        // The codes asked for come from the current rows, so D003, inserted by the full load, is
        // already among them.
        QCOMPARE(req.value(1), QStringLiteral("M001,D001,D003,D005"));
        QCOMPARE(req.value(2), QStringLiteral("OLD"));
        QVERIFY(s.logLines().join(QLatin1Char('\n')).contains(QStringLiteral("Z999")));
        // A later page refused: the first page's rows are taken, the stamp stays the one sent, so the next
        // load asks again for the rows of the page not read.
        known[6] = QStringLiteral("5");
        QJsonObject firstPage = reftest::Session::page(reftest::textRows({known}));
        firstPage.insert(QStringLiteral("OUT_VAL"), QStringLiteral("20280210110000"));
        // The second page comes back with "-1". The first page brought its own OUT_VAL, ending in
        // 110000, which must not be stored.
        s.scriptPages(QStringLiteral("CS00_00_V01"), {firstPage, reftest::Session::page({}, QStringLiteral("-1"))});
        proc_Dvry_info();
        QCOMPARE(DVRY_GRP_INFO.at(2).WK_3001, 5);
        QCOMPARE(gs_DvryInfoStamp, QStringLiteral("20280210100000"));

        // A failed page leaves the rows as they were and is logged.
        s.scriptPages(QStringLiteral("CS09_03_V01"),
                      {reftest::Session::page(reftest::textRows({fullRow(QStringLiteral("x"))}), QStringLiteral("0"))});
        // The refused reply carries 15 for this field, so a value still 1 after the call proves
        // that nothing was copied.
        DVRY_GRP_INFO[1].DELAY_TIME = 1;
        proc_Dvry_List_MSG(QStringLiteral("D001"), 1);
        QCOMPARE(DVRY_GRP_INFO.at(1).DELAY_TIME, 1);
        QVERIFY(s.logLines().last().startsWith(QStringLiteral("CS09_03_V01 is Fail 0")));
        // The test server's own single load.
        proc_Dvry_List_MSG(DVRY_GRP_INFO.at(1).DVRY_TYPE_CD.str(), 1);
        // There are four rows at this point. The row number has to be checked before it is used,
        // as indexing a Qt list out of range is not allowed.
        proc_Dvry_List_MSG(QStringLiteral("D001"), 99); // no such row: logged, nothing written
    }

    void demoServerAnswersTheDeskProcedures()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MNG_DVRY_TYPE_CD.clear();
        gsl_Out_DVRY.clear();
        // Starts from a single row with an empty code, the place of the own group, so that the
        // groups of the reply are added from row 1 on.
        DVRY_GRP_INFO = rowsFor({QString()});
        proc_Dvry_List_Init();
        // QVERIFY leaves the test when it fails, so the reads of row 1 below are reached only if
        // that row exists.
        QVERIFY(DVRY_GRP_INFO.size() > 1);
        for (int k = 0; k < gsl_Out_DVRY.size(); ++k)
            QCOMPARE(DVRY_GRP_INFO.at(k + 1).DVRY_TYPE_CD.str(), gsl_Out_DVRY.at(k));
        QCOMPARE(DVRY_GRP_INFO.at(1).EX_TIME_STR, QStringLiteral("22:00~06:00"));
        // Has to follow the full load, since it fills rows that are already there.
        proc_Dvry_info();
        QVERIFY(DVRY_GRP_INFO.at(1).WK_ATT_CNT > 0);
        QCOMPARE(gs_DvryInfoStamp, QStringLiteral("1"));
        QCOMPARE(gi_DvryInfoTicks, 10);
    }

    void settingsPageBodyIsEncoded()
    {
        const QByteArray body = settingsPageBody(QStringLiteral("kim&1"), QStringLiteral("p@ss word"),
                                                 QStringLiteral("[A]1234-ABCD"), QStringLiteral("D001"));
        // Each value is percent-encoded by itself: "&" becomes %26, "@" becomes %40 and a blank
        // %20, not "+". An unencoded "&" would end the form field early. The separators and the
        // square brackets stay as they are, and the body ends with a separator.
        QCOMPARE(QString::fromUtf8(body),
                 QStringLiteral("sData=CS│kim%261│p%40ss%20word│000003│P│[A]1234-ABCD│N│D001│"));
    }
};

// Supplies main() for this test program. The class is declared in a .cpp file, so its generated
// moc code has to be included after it.
QTEST_MAIN(TstDvryGroups)
#include "tst_dvrygroups.moc"
