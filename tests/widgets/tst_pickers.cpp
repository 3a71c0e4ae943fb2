// The pickers filled offscreen from small reference lists: the "all" entries, active and deleted
// organisations, the user's branches, the double entries of two order paths, the settings file's checks,
// and the check-list picker's own behaviour (model, toggling, popup signals).

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "testenv.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds one branch row; the status and delivery type are what the fillers filter on or show.
TBR_LIST branch(const QString &hd, const QString &code, const QString &name, const QString &state, const QString &dvry)
{
    TBR_LIST b;
    b.HD_CODE = hd;
    b.BR_CODE = code;
    b.BR_Name = name;
    b.DATA_STATUS = state;
    b.DVRY_TYPE_CD = dvry;
    return b;
}

// Adds a head office with its branches. HD_LIST and gsl_HdNo grow together, so one index names the
// same head office in both, and a row added to only one of them would shift the pairing.
void addHd(const QString &code, const QString &name, const QString &state, const QList<TBR_LIST> &branches)
{
    THD_LIST hd;
    hd.HD_CODE = code;
    hd.HD_Name = name;
    hd.DATA_STATUS = state;
    for (const TBR_LIST &b : branches) {
        hd.BR_LIST << b;
        // The code list mirrors BR_LIST in the same order, for code that looks a branch up by its
        // code alone.
        hd.SL_BRLIST << b.BR_CODE.str();
    }
    HD_LIST << hd;
    gsl_HdNo << code;
}

// Adds a store to ST_LIST and its code to gsl_StNo at the same index. The delivery type is left
// empty unless a test needs to match on it.
void addStore(const QString &code, const QString &name, const QString &br, const QString &state,
              const QString &dvry = QString())
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = name;
    st.BR_CODE = br;
    st.DATA_STAUS = state;
    st.DVRY_TYPE_CD = dvry;
    ST_LIST << st;
    gsl_StNo << code;
}

// Builds a common code row. The defaults make it active and without a parent, so a test spells
// these out just where it filters on them; v2 is the field that decides whether order paths and
// POS types are shown.
TCOM_CODE_LIST code(const QString &sy, const QString &dt, const QString &name, const QString &v2,
                    const QString &state = QStringLiteral("1"), const QString &parent = QString())
{
    TCOM_CODE_LIST c;
    c.SY_CODE = sy;
    c.DT_CODE = dt;
    c.DT_NAME = name;
    c.DT_VALUE2 = v2;
    c.DATA_STATUS = state;
    c.PARENT_DT_CODE = parent;
    return c;
}

// The visible texts in list order, so that one comparison checks content, order and count at once.
QStringList texts(const QComboBox &c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// The values behind the entries, which stay distinct where two texts could read the same.
QStringList values(const kv::ImageComboBox &c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemValue(i);
    return out;
}

QStringList descriptions(const kv::CheckComboBox &c)
{
    QStringList out;
    for (int i = 0; i < c.itemCount(); ++i)
        out << c.itemDescription(i);
    return out;
}

// The numeric tags of the entries, read apart from the texts because two entries made from one
// code row differ in their tag.
QList<int> tags(const kv::CheckComboBox &c)
{
    QList<int> out;
    for (int i = 0; i < c.itemCount(); ++i)
        out << c.itemTag(i);
    return out;
}

} // namespace

// Each test starts from the same global lists, which init() rebuilds before every test function
// and every data row. A test may therefore append to the globals or change them without undoing
// it, apart from go_IniFile, which points at a local object and is set back by the test itself.
class TstPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Two head offices; H1's branches: B1 active, B2 suspended ("2"), B3 deleted; H2 is suspended.
    void init()
    {
        // The helpers only append, so without the reset a second run of init() would list H1, H2
        // and the stores twice.
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        addHd("H1", "본사1", "1",
              {branch("H1", "B1", "강남", "1", "T1"), branch("H1", "B2", "서초", "2", "T2"),
               branch("H1", "B3", "송파", "0", "T3")});
        // B4 is itself active while its head office is suspended, which separates fillers that
        // look at the head office's status from those that look at the branch alone.
        addHd("H2", "본사2", "2", {branch("H2", "B4", "분당", "1", "T4")});
        // S1 and S2 share branch B1, with S2 deleted; S3 belongs to B4 and is the one store with
        // delivery type T9, so it can be reached by type without its branch.
        addStore("S1", "김밥천국", "B1", "1", "T1");
        addStore("S2", "피자집", "B1", "0");
        addStore("S3", "치킨집", "B4", "1", "T9");
        USER_INFO.GRP_NAME = QStringLiteral("우리지사");
    }
    // The globals outlive the test object, so the last test's rows are dropped here.
    void cleanupTestCase() { kv::resetGlobals(); }

    // The head-office picker by user level: head offices from the last, then branches with a prefix
    // when anything stands before them.
    void hdBranchCombo_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("itemTags");
        // With two head offices and four branches in the fixture, the rows are "전체" (tag 0), H2
        // then H1 (7000), then B1, B2 and B4 (5000). Deleted B3 is missing, while suspended B2 and
        // H2 stay.
        QTest::newRow("head office, all")
            << "7" << true << QStringList{" 전   체 ",     "제휴본사:본사2", "제휴본사:본사1",
                                          " 총  판 :강남", " 총  판 :서초",  " 총  판 :분당"}
            << QList<int>{0, 7000, 7000, 5000, 5000, 5000};
        QTest::newRow("head office") << "7" << false
                                     << QStringList{"제휴본사:본사2", "제휴본사:본사1", " 총  판 :강남",
                                                    " 총  판 :서초", " 총  판 :분당"}
                                     << QList<int>{7000, 7000, 5000, 5000, 5000};
        // Level "5" gets no head offices, so "전체" alone is what stands before the branches and
        // brings the prefix in.
        QTest::newRow("branch, all") << "5" << true
                                     << QStringList{" 전   체 ", " 총  판 :강남", " 총  판 :서초", " 총  판 :분당"}
                                     << QList<int>{0, 5000, 5000, 5000};
        QTest::newRow("branch") << "5" << false << QStringList{"강남", "서초", "분당"} << QList<int>{5000, 5000, 5000};
    }
    void hdBranchCombo()
    {
        QFETCH(QString, level);
        QFETCH(bool, all);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, itemTags);
        kv::ImageComboBox combo;
        // A leftover entry: the filler has to empty the picker first, or "old" would lead the
        // compared texts.
        combo.addImageItem("old", "old");
        proc_FillHdBranchCombo(&combo, level, all);
        QCOMPARE(texts(combo), items);
        QList<int> got;
        for (int i = 0; i < combo.count(); ++i)
            got << combo.itemTag(i);
        QCOMPARE(got, itemTags);
        QCOMPARE(combo.currentIndex(), 0);
    }

    // The user's branches: active ones only, "전체" by the all flag, the group name without branches.
    void myBranchCombos()
    {
        kv::ImageComboBox combo;
        // The user has no branches yet, so the group name stands in as a single entry with value
        // "0", even though the all flag is off.
        proc_FillMyBranchCombo(&combo, QString(), false);
        QCOMPARE(values(combo), (QStringList{"0"}));
        QCOMPARE(texts(combo), (QStringList{"우리지사"}));
        // Of these three just B1 passes: B4 has status "1" but falls with its head office.
        gsl_BrCode << QStringLiteral("B1") << QStringLiteral("B2") << QStringLiteral("B4");
        proc_FillMyBranchCombo(&combo, QString(), true);
        QCOMPARE(texts(combo), (QStringList{"전체", "강남"})); // B2 suspended, H2 suspended
        QCOMPARE(combo.value(), QStringLiteral("0"));
        // This picker goes by head office and is less strict: suspended B2 is listed and only
        // deleted B3 is left out.
        proc_FillBranchByHdCombo(&combo, QStringLiteral("H1"), true, QString());
        QCOMPARE(values(combo), (QStringList{"B1", "B2"}));
    }

    // The closed picker shows the checked names joined: its preferred width fits them (up to a limit,
    // beyond which the text ends in "…"), and its tool tip names every checked item.
    void closedPickerFitsItsText_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("fits");
        QTest::newRow("one branch") << QStringList{QStringLiteral("지사 1-1")} << true;
        QTest::newRow("all of a head office") << QStringList{QStringLiteral("전체"), QStringLiteral("지사 1-1"),
                                                             QStringLiteral("지사 1-2"), QStringLiteral("지사 1-3")}
                                              << true;
        // Forty names come to 469 characters once joined: nine of 9 characters, thirty-one of 10,
        // and 39 separators of 2. That is far wider than the picker's limit.
        QStringList many;
        for (int i = 1; i <= 40; ++i)
            many << QStringLiteral("데모본사 제%1지사").arg(i);
        QTest::newRow("more than the limit") << many << false;
    }
    void closedPickerFitsItsText()
    {
        QFETCH(QStringList, checked);
        QFETCH(bool, fits);
        kv::CheckComboBox combo;
        for (const QString &name : checked)
            combo.addCheckItem(name, {}, 0, false);
        // The width with nothing checked is the lower bound; checking items may widen the picker
        // but must not shrink it below this.
        const int narrow = combo.sizeHint().width();
        combo.setAllChecked(true);
        const QString text = checked.join(QStringLiteral(", "));
        QCOMPARE(combo.toolTip(), text);
        // Measured with the picker's own font, so the comparison holds whatever font the platform
        // supplies.
        const int textWidth = combo.fontMetrics().horizontalAdvance(text);
        const int width = combo.sizeHint().width();
        // A fitting text needs strictly more than its own width, since the frame and the arrow
        // take room too. Over the limit the width stays below the text but above kMaxTextWidth,
        // for the same extra room.
        if (fits)
            QVERIFY2(width > textWidth,
                     qPrintable(QStringLiteral("%1 wide for a text of %2").arg(width).arg(textWidth)));
        else
            QVERIFY2(width < textWidth && width > kv::CheckComboBox::kMaxTextWidth,
                     qPrintable(QStringLiteral("%1 wide for a text of %2").arg(width).arg(textWidth)));
        QVERIFY(width >= narrow);
        // With nothing checked there is no text to explain, so the tool tip must go back to empty
        // and not keep the old names.
        combo.setAllChecked(false);
        QCOMPARE(combo.toolTip(), QString());
    }

    // A picker narrower than its names opens a list wide enough for the longest one.
    void openListFitsTheLongestName()
    {
        QWidget window;
        // The window owns the picker and deletes it when it goes out of scope.
        auto *combo = new kv::CheckComboBox(&window);
        const QString longest = QStringLiteral("데모본사 직영 제3지사 (강남·서초 통합)");
        combo->addCheckItem(QStringLiteral("전체"), {}, 0, true);
        combo->addCheckItem(longest, {}, 0, true);
        // Far narrower than the name, so a list that merely took over the picker's width would cut
        // it off.
        combo->setFixedWidth(60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        // The list may appear a little after the call, so the check polls instead of looking once.
        QTRY_VERIFY(combo->view()->isVisible());
        // The list draws with its own font, which need not be the closed box's.
        const int needed = QFontMetrics(combo->view()->font()).horizontalAdvance(longest);
        QVERIFY2(combo->view()->width() >= needed,
                 qPrintable(QStringLiteral("list %1 wide, the name needs %2").arg(combo->view()->width()).arg(needed)));
        combo->hidePopup();
    }

    // One picker is refilled throughout, so each comparison also proves that the previous entries
    // were removed. The name, code and delivery-type fillers describe the same branches in
    // different terms.
    void myBranchCheckCombos()
    {
        kv::CheckComboBox combo;
        // Without branches the two fillers differ: the name picker offers the group name
        // unchecked, the code picker offers "0" checked.
        proc_FillMyBranchCheckCombo(&combo, false);
        QCOMPARE(descriptions(combo), (QStringList{"우리지사"}));
        QVERIFY(!combo.isItemChecked(0));
        proc_FillMyBranchCodeCheckCombo(&combo, false);
        QCOMPARE(descriptions(combo), (QStringList{"0"}));
        QVERIFY(combo.isItemChecked(0));

        gsl_BrCode << QStringLiteral("B1") << QStringLiteral("B2");
        // With the all flag both entries start checked, "전체" included; suspended B2 gives no
        // entry.
        proc_FillMyBranchCheckCombo(&combo, true);
        QCOMPARE(descriptions(combo), (QStringList{"전체", "강남"}));
        QCOMPARE(combo.checkedCount(), 2);
        proc_FillMyBranchCodeCheckCombo(&combo, true);
        QCOMPARE(descriptions(combo), (QStringList{"0", "B1"}));
        // The entries are the branches' delivery types: T1 from B1, while T2 is left out together
        // with suspended B2.
        proc_FillMyBranchDvryCheckCombo(&combo, false);
        QCOMPARE(descriptions(combo), (QStringList{"T1"}));
        QCOMPARE(combo.checkedShortDescriptions(), (QStringList{"T1"}));

        // Every active branch, not only the user's: master store from the parallel lists or "99999999".
        gsl_BrStCode << QStringLiteral("B1");
        // Index 0 of the three lists belongs together: B1 has the short name "S1" and the name
        // "T1". Here "T1" is a store name and not the delivery type checked above.
        gsl_BrStShortName << QStringLiteral("S1");
        gsl_BrStName << QStringLiteral("T1");
        proc_FillMasterStoreCheckCombo(&combo, false);
        QCOMPARE(descriptions(combo), (QStringList{"T1"}));
        QCOMPARE(combo.checkedShortDescriptions(), (QStringList{"S1"}));
        // With H2 active, B4 joins the list. It is missing from gsl_BrStCode and so has no master
        // store to name, which gives "99999999"; it is missing from gsl_BrCode as well and still
        // appears.
        HD_LIST[1].DATA_STATUS = "1";
        proc_FillMasterStoreCheckCombo(&combo, true);
        QCOMPARE(descriptions(combo), (QStringList{"0", "T1", "99999999"}));
    }

    // Store pickers filtered by branch, name and delivery type; deleted stores stay out whatever
    // the filter.
    void storeCombos()
    {
        kv::ImageComboBox combo;
        combo.addImageItem("keep", "keep");
        // A search that finds nothing leaves the picker as it was, so the earlier entry must
        // survive.
        proc_FillStoreCombo(&combo, QString(), QStringLiteral("없는가게"));
        QCOMPARE(values(combo), (QStringList{"keep"}));
        proc_FillStoreCombo(&combo, QString(), QString());
        QCOMPARE(values(combo), (QStringList{"S1", "S3"})); // S2 deleted
        // The search text matches part of a name: "김밥" finds "김밥천국" within branch B1.
        proc_FillStoreCombo(&combo, QStringLiteral("B1"), QStringLiteral("김밥"));
        QCOMPARE(values(combo), (QStringList{"S1"}));
        // Branch and delivery type widen each other instead of narrowing: S1 comes in through B1,
        // and S3 through T9 although its branch is B4.
        proc_FillStoreComboEx(&combo, QStringLiteral("B1"), QStringLiteral("T9"), false, QString());
        QCOMPARE(values(combo), (QStringList{"S1", "S3"}));
        // With the all flag the extended filler does replace the list when nothing matches,
        // leaving "전체" alone.
        proc_FillStoreComboEx(&combo, QString(), QString(), true, QStringLiteral("없는가게"));
        QCOMPARE(texts(combo), (QStringList{"전체"}));
    }

    // Covers the status and parent filters of the common codes, then the goods groups of the
    // stores.
    void codeAndGroupCombos()
    {
        // The XX row repeats the code "01", so a filler that ignored SY_CODE would list "01"
        // twice.
        COM_CODE_LIST = {code("BK", "01", "국민", ""), code("BK", "02", "신한", "", "0"),
                         code("BK", "03", "우리", "", "1", "P1"), code("XX", "01", "other", "")};
        kv::ImageComboBox combo;
        // With the flag off, the deleted row "02" is listed too; with it on, "02" drops out. A
        // parent code narrows the list to its children, here "03".
        proc_FillComCodeCombo(&combo, QStringLiteral("BK"), QString(), false);
        QCOMPARE(values(combo), (QStringList{"01", "02", "03"}));
        proc_FillComCodeCombo(&combo, QStringLiteral("BK"), QString(), true);
        QCOMPARE(values(combo), (QStringList{"01", "03"}));
        proc_FillComCodeCombo(&combo, QStringLiteral("BK"), QStringLiteral("P1"), false);
        QCOMPARE(values(combo), (QStringList{"03"}));

        TST_GOODS_GROUP_LIST g;
        g.GRP_NO = "P7";
        g.GRP_NAME = QStringLiteral("주방");
        g.GRP_USE_TYPE = "5";
        g.DATA_STATUS = "1";
        // The list stores copies, so changing g below does not touch the row added here. In the
        // end there is a blank group and two rows equal but for GRP_USE_TYPE, and just one entry
        // may come of them.
        ST_LIST[0].GOODS_GRP_LST << TST_GOODS_GROUP_LIST{} << g;
        g.GRP_USE_TYPE = "3";
        ST_LIST[0].GOODS_GRP_LST << g;
        // The entry shows the store's name in brackets after the group's, and the code passed in
        // becomes the selection. A code that matches nothing falls back to the first entry.
        proc_FillGoodsGroupCombo(&combo, QStringLiteral("P7"));
        QCOMPARE(texts(combo), (QStringList{LAN_ALL, "주방[김밥천국]"}));
        QCOMPARE(combo.value(), QStringLiteral("P7"));
        proc_FillGoodsGroupCombo(&combo, QStringLiteral("none"));
        QCOMPARE(combo.currentIndex(), 0);
    }

    // Order paths shown on the board: double entries for 1039 and 1069, short value2 rows left out, the
    // settings file's choices, and every checked tag noted without clearing the list first.
    void orderPaths()
    {
        // Row 1002 has the full ten characters, but all zeros, and stays hidden; row 1003 has a 1
        // but just nine characters. The other three are shown.
        COM_CODE_LIST = {code("O3", "1001", "전화", "0000000001"), code("O3", "1039", "배달", "0000000001"),
                         code("O3", "1069", "앱", "1111111111"), code("O3", "1002", "숨김", "0000000000"),
                         code("O3", "1003", "짧음", "000000001")};
        QTemporaryDir dir;
        kv::IniFile ini(dir.filePath(QStringLiteral("env.ini")));
        // The file says no for 5000, the second entry made from row 1039, so "빠른배달" starts
        // unchecked while "상생배달" (1039) stays checked.
        QVERIFY(ini.WriteBool(QStringLiteral("CHECK_PATH_CD"), QStringLiteral("5000"), false));
        go_IniFile = &ini;
        // An entry from before the fill; it must still come first afterwards, because the filler
        // appends to this list.
        gsl_SelPathCd << QStringLiteral("kept");
        kv::CheckComboBox combo;
        // The picker's own tag is separate from its entries' tags and must come through the fill
        // unchanged.
        combo.setTag(1);
        proc_FillOrderPathCheckCombo(&combo);
        // Set back before the first comparison: a failing QCOMPARE returns from the test at once
        // and would leave the global pointing at a destroyed object.
        go_IniFile = nullptr;
        QCOMPARE(descriptions(combo), (QStringList{"전체", "전화", "상생배달", "빠른배달", "앱", "앱(0순위)"}));
        QCOMPARE(tags(combo), (QList<int>{0, 1001, 1039, 5000, 1069, 5001}));
        QVERIFY(!combo.isItemChecked(3));
        // Six entries less the one switched off in the file, so gsl_SelPathCd gains five codes
        // after "kept" and 5000 is not among them.
        QCOMPARE(combo.checkedCount(), 5);
        QCOMPARE(gsl_SelPathCd, (QStringList{"kept", "0", "1001", "1039", "1069", "5001"}));
        QCOMPARE(combo.tag(), 1);

        // Here a single leading "1" is enough: "1x" is shown and "0" is not. No settings file is
        // set any more, and both resulting entries still count as chosen.
        COM_CODE_LIST << code("PT", "7", "포스", "1x") << code("PT", "8", "끔", "0");
        proc_FillPosTypeCheckCombo(&combo);
        QCOMPARE(tags(combo), (QList<int>{0, 7}));
        QCOMPARE(gsl_SelPosTypeCd, (QStringList{"0", "7"}));
    }

    // A POS type or order path whose code is no number, or keeps a leading zero, is chosen and remembered by
    // that code, the one orders carry, not by a number that reads "0" like "전체".
    void codesThatAreNoNumbers()
    {
        // Letters and a leading zero on purpose: as numbers "A01" would be lost and "07" would
        // become 7.
        COM_CODE_LIST = {code("O3", "A01", "제휴앱", "0000000001"), code("O3", "1001", "전화", "0000000001"),
                         code("PT", "P01", "포스A", "1"), code("PT", "07", "포스B", "1"),
                         code("PT", "P02", "포스C", "1")};
        QTemporaryDir dir;
        kv::IniFile ini(dir.filePath(QStringLiteral("env.ini")));
        QVERIFY(ini.WriteBool(QStringLiteral("CHECK_POS_TYPE_CD"), QStringLiteral("P02"), false));
        go_IniFile = &ini;
        // Declared after ini and so run before ini is destroyed, on a failed check's early return
        // as well.
        const auto restore = qScopeGuard([] { go_IniFile = nullptr; });
        kv::CheckComboBox paths;
        proc_FillOrderPathCheckCombo(&paths);
        // No "kept" entry in this test, so the list holds exactly what the fill noted, in list
        // order.
        QCOMPARE(gsl_SelPathCd, (QStringList{"0", "A01", "1001"}));
        kv::CheckComboBox pos;
        proc_FillPosTypeCheckCombo(&pos);
        QCOMPARE(gsl_SelPosTypeCd, (QStringList{"0", "P01", "07"}));
        // Row 3 is P02, after "전체", P01 and 07. The file names it by its code, so the lookup has
        // to use the code too.
        QVERIFY(!pos.isItemChecked(3));
        QCOMPARE(pos.itemCode(0), QStringLiteral("0"));
        QCOMPARE(pos.itemCode(2), QStringLiteral("07"));
    }

    // Types 0 and 1 list provinces and districts, and 5 and 6 do the same with "전체" in front.
    // Types 2, 3 and 4 take a key of province and district joined by a bar. Type 7 is unknown and
    // gives an empty list.
    void addressPickers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("provinces") << 0 << "" << QStringList{"서울", "경기"};
        QTest::newRow("provinces, all") << 5 << "" << QStringList{"전체", "서울", "경기"};
        QTest::newRow("districts") << 1 << "서울" << QStringList{"강남구", "서초구"};
        QTest::newRow("districts, all") << 6 << "서울" << QStringList{"전체", "강남구", "서초구"};
        QTest::newRow("districts of all") << 6 << "전체" << QStringList{"전체"};
        QTest::newRow("names 3") << 2 << "서울|강남구" << QStringList{"전체", "역삼동"};
        QTest::newRow("names 8") << 3 << "서울|강남구" << QStringList{"전체", "테헤란로"};
        QTest::newRow("names of all") << 2 << "서울|전체" << QStringList{"전체"};
        // A key without a bar empties the list for type 2, but type 4 still offers "전체".
        QTest::newRow("no bar") << 2 << "서울" << QStringList{};
        // The records hold 나, 가, 나; each keyword is listed once and in sorted order.
        QTest::newRow("keywords") << 4 << "서울|강남구" << QStringList{"전체", "가", "나"};
        QTest::newRow("keywords, no bar") << 4 << "서울" << QStringList{"전체"};
        QTest::newRow("type 7") << 7 << "서울|강남구" << QStringList{};
    }
    void addressPickers()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QStringList, items);
        // Only 강남구 gets a detailed record. 서초구 exists just as a name in SL_ADDR2, which is enough
        // for the district lists.
        TADDR_2 d;
        d.ADDR2 = QStringLiteral("강남구");
        d.SL_ADDR3 = QStringList{"역삼동"};
        d.SL_ADDR8 = QStringList{"테헤란로"};
        for (const char *k : {"나", "가", "나"}) {
            TADDR_INFO info;
            info.KEYWORD_TEXT = QString::fromUtf8(k);
            d.ADDR_INFO << info;
        }
        TADDR_1 seoul;
        seoul.ADDR1 = QStringLiteral("서울");
        seoul.SL_ADDR2 = QStringList{"강남구", "서초구"};
        seoul.ADDR2 << d;
        TADDR_1 gg;
        gg.ADDR1 = QStringLiteral("경기");
        ADDR_LIST << seoul << gg;
        QComboBox combo;
        // Must vanish even in the rows that expect no entries at all.
        combo.addItem("old");
        proc_FillAddrCombo(type, key, &combo);
        QCOMPARE(texts(combo), items);

        kv::CheckComboBox checks;
        proc_FillAddrCheckCombo(type, key, &checks);
        // The check-list version fills only for types 2 and 3 with a real district, and has no
        // "전체" entry. For "서울|강남구" and type 2 the list 전체, 역삼동 becomes just 역삼동; every other row
        // expects nothing.
        QStringList expected;
        if ((type == 2 || type == 3) && key.contains('|') && !key.endsWith(QStringLiteral("전체")))
            expected = items.mid(1);
        QCOMPARE(descriptions(checks), expected);
        QCOMPARE(checks.checkedCount(), 0);
    }

    // The check-list picker: a sound model, a click in the open list toggles without closing, popup
    // and close-up signals, and the closed box's text.
    void checkComboBehaviour()
    {
        kv::CheckComboBox combo;
        // Attached while the model is still empty, so that it also watches the insertions, the
        // check changes and the final clearing; a broken rule fails the test.
        QAbstractItemModelTester tester(combo.checkModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        combo.addCheckItem("전체", "0", 0, true);
        combo.addCheckItem("강남", "B1", 5000);
        combo.addCheckItem("서초", "B2", 5000, true);
        QCOMPARE(combo.checkedText(), QStringLiteral("전체, 서초"));
        // Checking through the model, as a view does, has to reach the picker's own answers as
        // well.
        QVERIFY(combo.checkModel()->setData(combo.checkModel()->index(1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(combo.checkedShortDescriptions(), (QStringList{"0", "B1", "B2"}));

        // The spies start after the change above, so the single change counted later is the mouse
        // click's.
        QSignalSpy popups(&combo, &kv::CheckComboBox::popup);
        QSignalSpy closes(&combo, &kv::CheckComboBox::closeUp);
        QSignalSpy changes(&combo, &kv::CheckComboBox::itemCheckedChanged);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        // Counted straight after the call, so the signal has to be sent during showPopup() and not
        // later.
        QCOMPARE(popups.count(), 1);
        QVERIFY(combo.isPoppedUp());
        QAbstractItemView *view = combo.view();
        QTRY_VERIFY(view->isVisible());
        // The row's rectangle is taken once the list is visible and laid out; it is in viewport
        // coordinates, which is why the click goes to the viewport and not to the view.
        const QRect r = view->visualRect(combo.checkModel()->index(2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(!combo.isItemChecked(2));
        QCOMPARE(changes.count(), 1);
        QVERIFY(view->isVisible());
        combo.hidePopup();
        QCOMPARE(closes.count(), 1);
        QVERIFY(!combo.isPoppedUp());
        // Clearing must also drop the joined text, or the closed box would go on showing names
        // that are gone.
        combo.clearItems();
        QCOMPARE(combo.itemCount(), 0);
        QCOMPARE(combo.checkedText(), QString());
    }

    // The list opens on the press over the box, where its first item comes to lie: the release of that
    // same click lands on the item and must not toggle it ("전체" would uncheck every item). A click of
    // the user's own in the open list still toggles.
    void theClickThatOpensTheListTogglesNothing()
    {
        kv::CheckComboBox combo;
        combo.addCheckItem("전체", "0", 0, true);
        combo.addCheckItem("전화", "1001", 1001, true);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy changes(&combo, &kv::CheckComboBox::itemCheckedChanged);
        // Only the press is sent to the box; its release follows on the list, as it does when the
        // list opens under the pointer.
        QTest::mousePress(&combo, Qt::LeftButton, {}, combo.rect().center());
        QAbstractItemView *view = combo.view();
        QTRY_VERIFY(view->isVisible());
        // Neither the first row nor the next may react, so the result does not depend on which
        // item comes to lie under the pointer.
        for (int row : {0, 1}) {
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                                view->visualRect(combo.checkModel()->index(row)).center());
            QCOMPARE(changes.count(), 0);
        }
        QVERIFY(view->isVisible());
        // This click brings its own press inside the list, which sets it apart from the releases
        // above, and it toggles its row alone.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(combo.checkModel()->index(1)).center());
        QVERIFY(!combo.isItemChecked(1));
        QVERIFY(combo.isItemChecked(0));
        combo.hidePopup();
    }
};

// Supplies main() with the application object that widgets need before any of them is created.
QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
