/*
 * Checks the global records, their reset, and the list and index that find orders by number. Field
 * capacities are tested by name through a table of closures, each of which stores a text and reads
 * it back. The rules that turn a user type code or a shop type into grades, codes and flags are
 * driven by data rows. The order list and its key index are compared with a plain list or hash
 * that gets the same edits, so the expected positions come from the model and not from a second
 * copy of the index logic. These tests share the global records, so each one relies on the reset
 * that runs before it.
 */
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/text/cp949.h"

#include <QtTest>

#include <functional>

// Each entry stores a value into one record field (through the globals where the field lives there)
// and returns what the field then holds, with the field's capacity in bytes.
struct FieldProbe
{
    // Counted in code page 949 bytes, not characters: an ASCII letter takes one and a Hangul
    // syllable two, so 50 holds 25 syllables.
    int capacity;
    std::function<QString(const QString &)> store;
};

// The keys must match the "field" column of fixedFieldsKeepWholeCharacters_data() letter for
// letter; a name with no entry here fails the test before anything is stored.
static const QHash<QString, FieldProbe> &fieldProbes()
{
    // Built once, on the first call. The closures capture nothing and reach the globals only when
    // they run, so building the table changes no record.
    static const QHash<QString, FieldProbe> probes = {
        {QStringLiteral("USER_INFO.NM"),
         {50,
          [](const QString &v) {
              USER_INFO.NM = v;
              return USER_INFO.NM.str();
          }}},
        {QStringLiteral("USER_INFO.HD"),
         {5,
          [](const QString &v) {
              USER_INFO.HD = v;
              return USER_INFO.HD.str();
          }}},
        {QStringLiteral("USER_INFO.USER_TYPE_CD"),
         {4,
          [](const QString &v) {
              USER_INFO.USER_TYPE_CD = v;
              return USER_INFO.USER_TYPE_CD.str();
          }}},
        {QStringLiteral("USER_INFO.TERMS_YN"),
         {1,
          [](const QString &v) {
              USER_INFO.TERMS_YN = v;
              return USER_INFO.TERMS_YN.str();
          }}},
        {QStringLiteral("USER_INFO.MNG_DVRY_INFO.BR_TEL"),
         {20,
          [](const QString &v) {
              USER_INFO.MNG_DVRY_INFO.BR_TEL = v;
              return USER_INFO.MNG_DVRY_INFO.BR_TEL.str();
          }}},
        {QStringLiteral("USER_SET.ChargePw"),
         {12,
          [](const QString &v) {
              USER_SET.ChargePw = v;
              return USER_SET.ChargePw.str();
          }}},
        {QStringLiteral("COM_CID_INFO.MSG[7]"),
         {100,
          [](const QString &v) {
              // The key names only the line of text. The probe writes to entry 1 of COM_CID_INFO,
              // so an element inside an array inside a record is covered.
              COM_CID_INFO[1].MSG[7] = v;
              return COM_CID_INFO[1].MSG[7].str();
          }}},
        {QStringLiteral("TST_LIST.ADDR2"),
         {50,
          [](const QString &v) {
              // This record type is probed on a local object, so nothing is left behind in
              // ST_LIST.
              TST_LIST r;
              r.ADDR2 = v;
              return r.ADDR2.str();
          }}},
        {QStringLiteral("TMSG_LIST.SND_DEVICE_ID"),
         {40,
          [](const QString &v) {
              TMSG_LIST r;
              r.SND_DEVICE_ID = v;
              return r.SND_DEVICE_ID.str();
          }}},
        {QStringLiteral("HEADER.sTelNum"),
         {14,
          [](const QString &v) {
              HEADER r;
              r.sTelNum = v;
              return r.sTelNum.str();
          }}},
    };
    return probes;
}

// Qt Test calls the private slots in the order they are declared and pairs a slot with the "_data"
// slot of the same name. A new test has to be declared here as a private slot, or it will not run.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    // A lower number is the better grade: the rows agree with "userGrade is at most asked". Grade
    // 2 passes when 4 is asked, 5 does not, and when 0 is asked only grade 0 gets through.
    void hasAuthGrade_data()
    {
        QTest::addColumn<int>("userGrade");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("passes");
        QTest::newRow("same grade") << 3 << 3 << true;
        QTest::newRow("better user") << 2 << 4 << true;
        QTest::newRow("worse user") << 5 << 4 << false;
        QTest::newRow("grade 0 asked, master") << 0 << 0 << true;
        QTest::newRow("grade 0 asked, grade 1") << 1 << 0 << false;
        QTest::newRow("no grade yet") << 10 << 7 << false;
    }
    void hasAuthGrade()
    {
        QFETCH(int, userGrade);
        QFETCH(int, asked);
        QFETCH(bool, passes);
        kv::resetGlobals();
        // The function under test takes just the grade asked for, so the user's own grade has to
        // be set in the global record first.
        USER_INFO.UserAuthGrade = userGrade;
        QCOMPARE(func_HasAuthGrade(asked), passes);
        kv::resetGlobals();
    }

    // Runs before each test function and also before each data row, so a row can't see what the
    // row before it stored.
    void init() { kv::resetGlobals(); }
    void cleanupTestCase() { kv::resetGlobals(); }

    void fixedFieldsKeepWholeCharacters_data();
    void fixedFieldsKeepWholeCharacters();
    void initialValues();
    void resetRestoresInitialValues();
    void authGrade_data();
    void authGrade();
    void userKindCodes_data();
    void userKindCodes();
    void storeKindFlags_data();
    void storeKindFlags();
    void orderListBounds();
    void orderListIndexFollowsEdits_data();
    void orderListIndexFollowsEdits();
    void orderNumberIndexKeys_data();
    void orderNumberIndexKeys();
    void orderNumberIndexMatchesPlainHash();
    void riderRowsOwnOrderLists();
    void constantTables();
};

// Each row gives a field, the text stored and the text that must remain. The cut has to fall on
// the last whole character that ends within the capacity; the remainder is dropped without an
// error.
void TestRecords::fixedFieldsKeepWholeCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("kept");

    const QString han26 = QString(26, QChar(0xAC00)); // 52 bytes
    QTest::newRow("name fits") << "USER_INFO.NM" << QString(25, QChar(0xAC00)) << QString(25, QChar(0xAC00));
    QTest::newRow("name one syllable over") << "USER_INFO.NM" << han26 << QString(25, QChar(0xAC00));
    // Three syllables need 6 bytes and the field has 5. Two are kept in 4 bytes, and the fifth
    // byte stays unused because half a syllable would not be readable text.
    QTest::newRow("odd capacity drops the half syllable")
        << "USER_INFO.HD" << QStringLiteral("가나다") << QStringLiteral("가나");
    // The leading letter shifts the syllables by one byte: 1 + 2 + 2 fills the 5 bytes exactly, so
    // here the odd capacity loses nothing.
    QTest::newRow("odd capacity after ascii") << "USER_INFO.HD" << QStringLiteral("a가나다") << QStringLiteral("a가나");
    QTest::newRow("ascii cut exactly") << "USER_INFO.USER_TYPE_CD" << QStringLiteral("70012") << QStringLiteral("7001");
    QTest::newRow("flag keeps one letter") << "USER_INFO.TERMS_YN" << QStringLiteral("YES") << QStringLiteral("Y");
    // One byte can't hold a two-byte syllable, so the field ends up empty rather than with a
    // broken character.
    QTest::newRow("flag cannot hold a syllable") << "USER_INFO.TERMS_YN" << QStringLiteral("예") << QString();
    // The text has 22 characters and the field 20 bytes, so the last two zeros go.
    QTest::newRow("nested record field") << "USER_INFO.MNG_DVRY_INFO.BR_TEL" << QStringLiteral("02-1234-5678-9999-0000")
                                         << QStringLiteral("02-1234-5678-9999-00");
    QTest::newRow("password mixed") << "USER_SET.ChargePw" << QStringLiteral("ab가나다라마")
                                    << QStringLiteral("ab가나다라마");
    // 3 letters and 4 syllables make 11 bytes. A fifth syllable would end at 13, past the 12
    // available, whereas the row above with 2 letters comes to exactly 12.
    QTest::newRow("password mixed over") << "USER_SET.ChargePw" << QStringLiteral("abc가나다라마")
                                         << QStringLiteral("abc가나다라");
    QTest::newRow("caller-ID line text") << "COM_CID_INFO.MSG[7]" << QString(51, QChar(0xD55C))
                                         << QString(50, QChar(0xD55C));
    // 1 + 24 * 2 = 49 bytes are kept; the 25th syllable would end at byte 51 of 50.
    QTest::newRow("store address") << "TST_LIST.ADDR2" << QStringLiteral("x") + han26
                                   << QStringLiteral("x") + QString(24, QChar(0xAC00));
    QTest::newRow("device id ascii") << "TMSG_LIST.SND_DEVICE_ID" << QString(45, QLatin1Char('d'))
                                     << QString(40, QLatin1Char('d'));
    QTest::newRow("caller number") << "HEADER.sTelNum" << QStringLiteral("0212345678901234")
                                   << QStringLiteral("02123456789012");
    QTest::newRow("empty stays empty") << "USER_INFO.NM" << QString() << QString();
}

// Compares the stored text with the expected one, then checks two rules that hold for any input:
// the result fits the capacity in bytes, and no character was damaged by the cut.
void TestRecords::fixedFieldsKeepWholeCharacters()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, kept);
    // Must come before the lookup: for an unknown name value() returns a default probe, and
    // calling its empty std::function would throw.
    QVERIFY2(fieldProbes().contains(field), qPrintable(field));
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the function.
    const FieldProbe &probe = fieldProbes().value(field);
    const QString stored = probe.store(value);
    QCOMPARE(stored, kept);
    QVERIFY(kv::cp949::byteLength(stored) <= probe.capacity);
    // A syllable cut in half and decoded again would show up as U+FFFD, which the length check
    // alone would let through.
    QVERIFY(!stored.contains(QChar::ReplacementCharacter));
}

// init() has just called kv::resetGlobals(), so these are the values after a reset. A changed
// default has to be changed here too, and in resetRestoresInitialValues() where it is listed
// there.
void TestRecords::initialValues()
{
    // U+2502 is the box-drawing vertical line, not the ASCII bar. The two look alike, and the
    // reset test below uses the ASCII one as its "wrong" value.
    QCOMPARE(gs_Sep, QString(QChar(0x2502)));
    QCOMPARE(gs_DayChangeHour, QStringLiteral("05"));
    QCOMPARE(gs_LangCode, QStringLiteral("0001"));
    QCOMPARE(gs_Version, QStringLiteral("1.3.01"));
    QCOMPARE(gi_EditionIndex, 32);
    QCOMPARE(gi_DvryInfoTicks, 10);
    QCOMPARE(gi_MessageTicks, 5);
    QCOMPARE(gi_MsgPollTick, -1);
    QCOMPARE(gi_DvryInfoTick, -1);
    QVERIFY(!gb_PollGate);
    QCOMPARE(go_FmtSet.dateSeparator, QLatin1Char('-'));
    QCOMPARE(go_FmtSet.timeSeparator, QLatin1Char(':'));
    QCOMPARE(go_FmtSet.decimalSeparator, QLatin1Char('.'));
    // These patterns are not in Qt's notation, where "mm" means minutes and the month is "MM".
    // Handed to QDateTime::toString() as they stand, they would print minutes in place of the
    // month.
    QCOMPARE(go_FmtSet.shortDateFormat, QStringLiteral("yyyy-mm-dd"));
    QCOMPARE(go_FmtSet.longTimeFormat, QStringLiteral("hh:nn:ss.zzz"));
    QCOMPARE(gs_StColor1002, QStringLiteral("#333333"));
    QCOMPARE(gs_StColor2001, QStringLiteral("#0000FF"));
    QCOMPARE(gs_StColor3001, QStringLiteral("#FF00FF"));
    QCOMPARE(gs_StColor3003, QStringLiteral("#FF2B00"));
    QCOMPARE(USER_SET.MsgTime, 1500);
    // Before login the user has grade 0 and no codes; the server mode is set by the program main.
    QCOMPARE(USER_INFO.UserAuthGrade, 0);
    QVERIFY(USER_INFO.GUBUN.isEmpty());
    QVERIFY(USER_INFO.USER_TYPE_CD.isEmpty());
    // Checks all printer entries, so an entry that starts as used or with a port object already
    // set is caught whatever its index.
    for (const TPRINT_SET &p : PRINT_SET) {
        QVERIFY(!p.Use_yn);
        QVERIFY(p.PRT_COM == nullptr && p.PRT_CLT == nullptr && p.PRT_USB == nullptr && p.PRT_LPT == nullptr);
    }
    QVERIFY(MY_WORKER.MyWorkerArray.isEmpty());
    QCOMPARE(go_A1Orders.count(), 0);
    QVERIFY(FRM_PROGRESS == nullptr);
}

// Changes globals of many kinds (texts, numbers, flags, records, arrays, lists, a guarded queue),
// resets once and reads the same ones back. A global added to the program is covered only if it is
// put in both halves, with a first value that differs from its default.
void TestRecords::resetRestoresInitialValues()
{
    gs_Sep = QStringLiteral("|");
    gs_DayChangeHour = QStringLiteral("06");
    gi_EditionIndex = 0;
    gi_FirstInstance = 1;
    gb_PollGate = true;
    gi_MsgPollTick = 3;
    gs_StColor3003 = QStringLiteral("#000000");
    USER_INFO.NM = QStringLiteral("홍길동");
    USER_INFO.UserAuthGrade = 7;
    // A list two levels down in the record: the reset has to reach nested members, not just the
    // top-level fields.
    USER_INFO.MNG_DVRY_INFO.SH_LIST.append(TSHARE_GROUP{});
    USER_SET.MsgTime = 2000;
    // An entry from the middle of an array, to show that the reset does not stop at the first
    // element.
    PRINT_SET[3].Use_yn = true;
    COM_CID_INFO2[2].slList << QStringLiteral("line");
    ST_LIST.resize(3);
    gsl_StNo << QStringLiteral("S000001");
    gs_AreaYN[17] = QStringLiteral("Y");
    gb_HasDeliveryStore = true;
    MY_WORKER.MyWorkerArray.append(TMyWorker{});
    MY_WORKER.MyWorkerWkArray << QStringLiteral("W00001");
    // The orders and the number list gsl_A1OrdNo are filled separately here, so each has to be
    // emptied by the reset on its own account.
    go_A1Orders.add(std::make_shared<TA1ORDER>());
    gsl_A1OrdNo << QStringLiteral("1");
    {
        // The block limits the lock to this one append. It is released before kv::resetGlobals()
        // runs, so the reset is never called with this test holding the mutex.
        QMutexLocker lock(&gmx_A1Queue);
        gsl_A1Queue << QStringLiteral("batch");
    }
    gi_BrWork4001Cnt = 9;
    gs_NoticeTicker3 = QStringLiteral("notice");

    kv::resetGlobals();

    QCOMPARE(gs_Sep, QString(QChar(0x2502)));
    QCOMPARE(gs_DayChangeHour, QStringLiteral("05"));
    QCOMPARE(gi_EditionIndex, 32);
    QCOMPARE(gi_FirstInstance, 0);
    QVERIFY(!gb_PollGate);
    QCOMPARE(gi_MsgPollTick, -1);
    QCOMPARE(gs_StColor3003, QStringLiteral("#FF2B00"));
    QVERIFY(USER_INFO.NM.isEmpty());
    QCOMPARE(USER_INFO.UserAuthGrade, 0);
    QVERIFY(USER_INFO.MNG_DVRY_INFO.SH_LIST.isEmpty());
    QCOMPARE(USER_SET.MsgTime, 1500);
    QVERIFY(!PRINT_SET[3].Use_yn);
    QVERIFY(COM_CID_INFO2[2].slList.isEmpty());
    QVERIFY(ST_LIST.isEmpty());
    QVERIFY(gsl_StNo.isEmpty());
    QVERIFY(gs_AreaYN[17].isEmpty());
    QVERIFY(!gb_HasDeliveryStore);
    QVERIFY(MY_WORKER.MyWorkerArray.isEmpty() && MY_WORKER.MyWorkerWkArray.isEmpty());
    QCOMPARE(go_A1Orders.count(), 0);
    QVERIFY(gsl_A1OrdNo.isEmpty());
    {
        // The queue is read under the same mutex it was filled under, which keeps to the locking
        // rule for gsl_A1Queue even in a test with one thread.
        QMutexLocker lock(&gmx_A1Queue);
        QVERIFY(gsl_A1Queue.isEmpty());
    }
    QCOMPARE(gi_BrWork4001Cnt, 0);
    QVERIFY(gs_NoticeTicker3.isEmpty());
}

// The first character is the user kind and the remaining ones are the grade as a decimal number:
// "7001" gives 1 and "1003" gives 3. If they are missing or not all digits the grade is 10. In
// these rows the master flag goes with kinds 7 and 5 when the fourth character is "0".
void TestRecords::authGrade_data()
{
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("master");
    QTest::newRow("head office grade 1") << "7001" << 1 << false;
    QTest::newRow("head office master") << "7000" << 0 << true;
    QTest::newRow("branch master") << "5000" << 0 << true;
    // "010" is read as decimal 10, not as octal 8. The master flag follows the fourth character,
    // so it is set although the grade is not 0.
    QTest::newRow("branch, fourth is 0 but grade 10") << "5010" << 10 << true;
    // The same digits as the head office master, yet kind 3 gets no master flag: the kind is
    // decisive, not the grade.
    QTest::newRow("store, fourth 0 is no master") << "3000" << 0 << false;
    QTest::newRow("agent") << "1003" << 3 << false;
    QTest::newRow("letters") << "5ABC" << 10 << false;
    QTest::newRow("partly digits") << "501X" << 10 << false;
    // A plain integer conversion would accept "-01" and give -1, which would rank better than
    // grade 0. The sign has to lead to the fallback grade 10.
    QTest::newRow("sign is not a number") << "7-01" << 10 << false;
    QTest::newRow("blank is not a number") << "7 01" << 10 << false;
    // Nothing follows the kind, so there is no number to read and the grade falls back to 10.
    // Compare the next row, where the single digit "0" is enough for grade 0.
    QTest::newRow("kind only") << "7" << 10 << false;
    QTest::newRow("short code") << "70" << 0 << false;
    QTest::newRow("empty") << "" << 10 << false;
    // The grade is not limited to small numbers, and the kind may be a letter.
    QTest::newRow("rider") << "W999" << 999 << false;
}

// The rule works on the record passed in, so a local user is enough and USER_INFO stays out of the
// test.
void TestRecords::authGrade()
{
    QFETCH(QString, typeCode);
    QFETCH(int, grade);
    QFETCH(bool, master);
    TUSER_INFO user;
    user.USER_TYPE_CD = typeCode;
    kv::applyUserTypeCode(user);
    QCOMPARE(user.UserAuthGrade, grade);
    QCOMPARE(user.HDBR_MASTER_YN, master);
}

// Kinds 7 and 1 take their user code from HD and kind 5 from BR, while kind 3 keeps the code it
// had. The delivery flag becomes "Y" just for the branch that has a managed type.
void TestRecords::userKindCodes_data()
{
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<QString>("managedType");
    QTest::addColumn<QString>("previousCode");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("brDvry");
    // A managed type is given here on purpose: outside the branch kind it must not turn the
    // delivery flag on.
    QTest::newRow("head office takes HD") << "7001"
                                          << "D001"
                                          << ""
                                          << "H0001"
                                          << "N";
    QTest::newRow("agent takes HD") << "1003"
                                    << ""
                                    << ""
                                    << "H0001"
                                    << "N";
    QTest::newRow("branch with managed type") << "5001"
                                              << "D001"
                                              << ""
                                              << "B000001"
                                              << "Y";
    // Two blanks count as no managed type, so testing for an empty text alone would give the wrong
    // flag.
    QTest::newRow("branch, blank managed type") << "5001"
                                                << "  "
                                                << ""
                                                << "B000001"
                                                << "N";
    QTest::newRow("branch, no managed type") << "5001"
                                             << ""
                                             << ""
                                             << "B000001"
                                             << "N";
    // "OLD" has to survive because this kind assigns no code, but the delivery flag is still set
    // back to "N".
    QTest::newRow("store keeps its code") << "3001"
                                          << "D001"
                                          << "OLD"
                                          << "OLD"
                                          << "N";
}

void TestRecords::userKindCodes()
{
    QFETCH(QString, typeCode);
    QFETCH(QString, managedType);
    QFETCH(QString, previousCode);
    QFETCH(QString, userCode);
    QFETCH(QString, brDvry);
    TUSER_INFO user;
    user.USER_TYPE_CD = typeCode;
    // HD and BR hold different codes so that the result shows which of them was copied. "H0001" is
    // exactly 5 bytes, the most HD can hold.
    user.HD = "H0001";
    user.BR = "B000001";
    user.MNG_DVRY_TYPE_CD = managedType;
    user.USER_CODE = previousCode;
    user.BR_DVRY_YN = "Y"; // a previous login's value must not survive
    kv::applyUserKindCodes(user);
    QCOMPARE(user.USER_CODE.str(), userCode);
    QCOMPARE(user.BR_DVRY_YN.str(), brDvry);
}

// Each row is a list of shop types as they would be noted one after another, with the state of
// both flags at the end.
void TestRecords::storeKindFlags_data()
{
    QTest::addColumn<QStringList>("shopTypes");
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<bool>("courier");
    QTest::newRow("none loaded") << QStringList() << false << false;
    QTest::newRow("delivery store") << QStringList{"2"} << true << false;
    QTest::newRow("courier customer") << QStringList{"6"} << false << true;
    QTest::newRow("both kinds") << QStringList{"4", "1"} << true << true;
    // Flags are only ever added: the 5s that follow the 3 must not clear what the 3 has set, and
    // noting the same kind twice changes nothing.
    QTest::newRow("a later other kind keeps the flag") << QStringList{"3", "5", "5"} << true << true;
    // "13" is made of two digits that count when they stand alone, so the whole text has to be
    // compared and not its first character. An empty type is ignored as well.
    QTest::newRow("unknown kinds set nothing") << QStringList{"0", "7", "", "13", "A"} << false << false;
}

void TestRecords::storeKindFlags()
{
    QFETCH(QStringList, shopTypes);
    QFETCH(bool, delivery);
    QFETCH(bool, courier);
    // One call per store. The flags gather over the calls, and they start out false because of the
    // reset in init().
    for (const QString &t : shopTypes)
        kv::noteStoreShopType(t);
    QCOMPARE(gb_HasDeliveryStore, delivery);
    QCOMPARE(gb_HasCourierStore, courier);
}

// Positions outside the list are harmless: at() answers with a null pointer, while replace() and
// removeAt() leave the list as it was. Callers must therefore check the pointer from at() before
// using it.
void TestRecords::orderListBounds()
{
    TA1Orders list;
    auto first = std::make_shared<TA1ORDER>();
    first->set(A1::ORD_NO, QStringLiteral("1"));
    list.add(first);
    QCOMPARE(list.at(0)->ORD_NO(), QStringLiteral("1"));
    // Position 1 is just past the end of a list of one, the nearest miss on that side; -1 is what
    // a failed lookup returns, so it may well be passed on to at().
    QVERIFY(list.at(1) == nullptr);
    QVERIFY(list.at(-1) == nullptr);

    auto second = std::make_shared<TA1ORDER>();
    second->set(A1::ORD_NO, QStringLiteral("2"));
    list.replace(5, second); // out of range: nothing happens
    QCOMPARE(list.count(), 1);
    // Within range the order is exchanged in place, and the count stays 1.
    list.replace(0, second);
    QCOMPARE(list.at(0)->ORD_NO(), QStringLiteral("2"));
    list.removeAt(3);
    QCOMPARE(list.count(), 1);
    list.clear();
    QVERIFY(list.isEmpty());
}

void TestRecords::orderListIndexFollowsEdits_data()
{
    // Edits as "a<no>" (append), "r<pos>" (remove), "s<pos>=<no>" (replace), "?" (look every number up),
    // applied to a list of the numbers given first.
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("edits");
    // Positions refer to the list as it is at that moment. After "r1" it is 1 3 4 5 6, so "r3"
    // removes 5; "r0" then removes 1, and "r2" removes 6, which leaves 3 4.
    QTest::newRow("removals with lookups between")
        << QStringList{"1", "2", "3", "4", "5", "6"} << QStringList{"r1", "?", "r3", "?", "r0", "?", "r2", "?"};
    // The record at 4 is removed while its entry is already out of date (it still says 5).
    QTest::newRow("removal of a moved record")
        << QStringList{"1", "2", "3", "4", "5", "6", "7"} << QStringList{"r1", "r4", "?", "a5", "?"};
    // After "r0" the list is 2 3 4 5 6, so "s3=9" replaces number 5. It must not be found until
    // "a5" lists it again, now at position 5.
    QTest::newRow("replacing a moved record")
        << QStringList{"1", "2", "3", "4", "5", "6"} << QStringList{"r0", "s3=9", "?", "a5", "?"};
    // Number 1 stands at 0, 2 and 5. "r0" makes the list 2 1 3 2 1 and it is found at 1; after
    // "r1" it is found at 3. With "s0=3" the 3 at position 0 hides the one at 1, and the first 2
    // is now at 2.
    QTest::newRow("duplicates: the first stays found")
        << QStringList{"1", "2", "1", "3", "2", "1"} << QStringList{"?", "r0", "?", "r1", "?", "s0=3", "?", "r0", "?"};
    // "a2" appends a number already listed, so the earlier position has to win while the removal
    // before it has shifted the entries. After "s0=8" the list is 8 3 2 1 and number 2 is found at
    // 2.
    QTest::newRow("appends while out of date")
        << QStringList{"1", "2", "3"} << QStringList{"r0", "a4", "a2", "?", "r2", "a1", "?", "s0=8", "?"};
    // Removals and lookups taking turns, more of them than an entry is looked back for, with appends and
    // replacements between; then a number listed twice.
    QStringList fifty, turns;
    for (int i = 1; i <= 50; ++i)
        fifty << QString::number(i);
    for (int k = 0; k < 40; ++k) {
        // The position stays in range: k orders have been removed before step k, and appends only
        // lengthen the list, so it holds at least 50 - k. For k = 8 this is 56 % 42 = 14.
        turns << QStringLiteral("r%1").arg((k * 7) % (50 - k)) << QStringLiteral("?");
        if (k % 9 == 4)
            turns << QStringLiteral("a%1").arg(60 + k) << QStringLiteral("?");
        // Happens for k = 6, 17, 28 and 39, at positions 1 to 4. The numbers 108 and 119 lie
        // beyond those looked up one by one, but the comparison of the whole key list still covers
        // them.
        if (k % 11 == 6)
            turns << QStringLiteral("s%1=%2").arg(k % 5).arg(80 + k) << QStringLiteral("?");
    }
    QTest::newRow("removals and lookups taking turns") << fifty << turns;
    // The appended 20 is a second one, so the first stays found, at 16 after "r0". "s2=20" then
    // puts another in front of it, found at 2, and "r1" moves that one to 1.
    QTest::newRow("a number listed twice after removals")
        << fifty << QStringList{"r3", "?", "r10", "?", "a20", "?", "r0", "?", "r18", "?", "s2=20", "?", "r1", "?"};
    // "r5" removes 6, "s7=99" overwrites 9, and "a8" lists 8 twice. The final "r6" takes away the
    // first 8, so the lookup has to move on to the copy near the end, while the first 99 shifts
    // from 7 to 6.
    QTest::newRow("a number replaced and listed again")
        << fifty << QStringList{"r5", "?", "s7=99", "?", "a8", "?", "r30", "?", "a99", "?", "r6", "?"};
}

// Applies each edit to the order list and to a plain QStringList, then compares them. The plain
// list searches from the front each time, so it needs no index and can't be out of date.
void TestRecords::orderListIndexFollowsEdits()
{
    QFETCH(QStringList, start);
    QFETCH(QStringList, edits);
    const auto order = [](const QString &no) {
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, no);
        return o;
    };
    TA1Orders list;
    QStringList plain; // the same list kept by hand: its first occurrence is the truth
    for (const QString &no : start) {
        list.add(order(no));
        plain << no;
    }
    // A failing QCOMPARE returns from this lambda only: the test counts as failed, but the loop
    // over the edits goes on, and later messages may be consequences of the first.
    const auto lookUpAll = [&] {
        // Runs through 1 to 99 whether listed or not, so numbers that were removed or never added
        // must give -1 in both lists.
        for (int i = 1; i < 100; ++i) {
            const QString n = QString::number(i);
            QCOMPARE(list.indexOf(n), int(plain.indexOf(n)));
            // By the number's bytes as a row carries them: the same answer.
            const QByteArray utf8 = n.toUtf8();
            QCOMPARE(list.indexOf(kv::KeyIndex::keyOf(utf8), utf8), int(plain.indexOf(n)));
        }
        QCOMPARE(list.keys(), plain);
    };
    for (const QString &e : edits) {
        if (e == QLatin1String("?")) {
            lookUpAll();
        } else if (e.startsWith(QLatin1Char('a'))) {
            list.add(order(e.mid(1)));
            plain << e.mid(1);
        } else if (e.startsWith(QLatin1Char('r'))) {
            list.removeAt(e.mid(1).toInt());
            plain.removeAt(e.mid(1).toInt());
        } else {
            // "s3=9" is split into position 3 and number 9.
            const QStringList posNo = e.mid(1).split(QLatin1Char('='));
            list.replace(posNo.at(0).toInt(), order(posNo.at(1)));
            plain[posNo.at(0).toInt()] = posNo.at(1);
        }
    }
    // One more comparison, so that the last edit is checked even if a row does not end in "?".
    lookUpAll();
}

// The limits of a key: up to 22 one-byte characters fit into a slot, and ASCII bytes can be used
// as they come. Whatever does not fit must still be found, by its text.
void TestRecords::orderNumberIndexKeys_data()
{
    // A number as a row carries it (UTF-8 bytes), the text the list keeps for it, and whether its bytes
    // are found without decoding.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bytesFit");
    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("one digit") << QByteArray("7") << QStringLiteral("7") << true;
    QTest::newRow("usual number") << QByteArray("2026010200000123") << QStringLiteral("2026010200000123") << true;
    QTest::newRow("22 characters, the most a slot holds")
        << QByteArray("1234567890123456789012") << QStringLiteral("1234567890123456789012") << true;
    QTest::newRow("23 characters") << QByteArray("12345678901234567890123") << QStringLiteral("12345678901234567890123")
                                   << false;
    // é is one character of the text but two bytes in UTF-8, so the bytes can't serve as the key
    // directly. The literal is split because a hex escape would otherwise take the following "1"
    // as a further digit.
    QTest::newRow("Latin-1 letter: its text fits, its bytes are decoded") << QByteArray("A\xc3\xa9"
                                                                                        "1")
                                                                          << QStringLiteral("A\u00e91") << false;
    QTest::newRow("Korean") << QByteArray("\xec\xa3\xbc\xeb\xac\xb8"
                                          "1")
                            << QStringLiteral("주문1") << false;
    // The byte 0xFF never occurs in UTF-8 and decodes to U+FFFD. The expected text is produced by
    // the same decoding, so the row asks that bytes and text lead to the same entry.
    QTest::newRow("invalid UTF-8 reads as its decoded text") << QByteArray("12\xff"
                                                                           "3")
                                                             << QString::fromUtf8(QByteArray("12\xff"
                                                                                             "3"))
                                                             << false;
    // The length 4 is given because the constructor would otherwise stop at the zero byte, and the
    // split keeps "\0" and "3" from being read as one octal escape. A key must not end at the zero
    // either.
    QTest::newRow("a zero byte inside") << QByteArray("12\0"
                                                      "3",
                                                      4)
                                        << QString::fromUtf8(QByteArray("12\0"
                                                                        "3",
                                                                        4))
                                        << true;
    QTest::newRow("a number that is a prefix of another")
        << QByteArray("202601020000012") << QStringLiteral("202601020000012") << true;
}

// Takes one number through its whole life in an order list and in a bare index side by side:
// missing, added, added again, removed. At each stage the search by text and the search by bytes
// must agree.
void TestRecords::orderNumberIndexKeys()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, text);
    QFETCH(bool, bytesFit);
    QCOMPARE(kv::KeyIndex::keyOf(QByteArrayView(utf8)).fits(), bytesFit);

    // The number among others that differ from it in one place, in length, or only in what lies past it.
    const QStringList others{QStringLiteral("2026010200000123"),
                             QStringLiteral("202601020000012"),
                             QStringLiteral("20260102000001234"),
                             QStringLiteral("A\u00e92"),
                             QStringLiteral("1234567890123456789013"),
                             QStringLiteral("123456789012345678901234"),
                             QStringLiteral("주문2"),
                             QStringLiteral("x")};
    const auto order = [](const QString &no) {
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, no);
        return o;
    };
    TA1Orders list;
    kv::KeyIndex index;
    for (const QString &o : others) {
        // Some rows test a number that is itself among the neighbours, such as the 15-character
        // one. It is left out here, as the first checks need it to be missing.
        if (o != text) {
            list.add(order(o));
            // The size before the insertion serves as the position, so the neighbours get 0, 1, 2
            // and so on.
            index.insertNew(o, int(index.size()));
        }
    }
    // The bytes are passed along with their key, because a key that does not fit can't identify
    // the number. The list is captured by reference, so each call sees its present state.
    const auto byBytes = [&] { return list.indexOf(kv::KeyIndex::keyOf(QByteArrayView(utf8)), utf8); };
    QCOMPARE(byBytes(), -1);
    QCOMPARE(list.indexOf(text), -1);
    QCOMPARE(index.value(text), -1);

    const int at = list.add(order(text));
    // 42 is no real position: the index just keeps the number it is given, which sets this entry
    // apart from its neighbours.
    QVERIFY(index.insertNew(text, 42));
    QVERIFY(!index.insertNew(text, 43)); // listed already: the first position stays
    QCOMPARE(index.value(text), 42);
    QCOMPARE(list.indexOf(text), at);
    QCOMPARE(byBytes(), at);
    // The hint needs a key that fits, and the key is made from the text here. That is why bytesFit
    // is not used: the Latin-1 row fits as text but not as bytes.
    QCOMPARE(list.hintOf(kv::KeyIndex::keyOf(QStringView(text))),
             kv::KeyIndex::keyOf(QStringView(text)).fits() ? at : -1);
    // The others keep their positions.
    for (qsizetype i = 0; i < list.count(); ++i)
        QCOMPARE(list.indexOf(list.keys().at(i)), int(i));

    // The first removal reports that an entry was there, the second that there is none.
    QVERIFY(index.remove(text));
    QVERIFY(!index.remove(text));
    QCOMPARE(index.value(text), -1);
    // The order was added last, so removing it moves no other position.
    list.removeAt(at);
    QCOMPARE(byBytes(), -1);
    QCOMPARE(list.indexOf(text), -1);
    for (const QString &o : others) {
        if (o != text)
            QVERIFY(index.contains(o));
    }
}

void TestRecords::orderNumberIndexMatchesPlainHash()
{
    // Many numbers listed and dropped in a random order (fixed seed), numbers that fit a slot and numbers
    // that do not: every answer is a plain hash's. Removals move the entries behind a freed slot back,
    // and the table grows while full of such moves.
    QRandomGenerator rnd(20260102);
    kv::KeyIndex index;
    QHash<QString, int> plain;
    // About one number in ten is too long for a slot, one in ten is not Latin-1, and the others
    // are plain digits.
    const auto number = [&rnd]() -> QString {
        const int kind = int(rnd.bounded(10));
        // Sixteen digits with 3000 possible endings, a small enough range for numbers to come up
        // again. Without repeats the removals and second insertions would hardly ever meet a
        // listed number.
        const QString digits = QString::number(rnd.bounded(3000) + 2026010200000000LL);
        if (kind == 0)
            return digits + QStringLiteral("0123456789"); // too long for a slot
        if (kind == 1)
            return QStringLiteral("주") + digits.right(4); // not Latin-1
        // Keeps the last 1 to 16 digits, since the upper bound of bounded() is exclusive. The
        // short ones repeat often.
        return digits.right(int(rnd.bounded(1, 17)));
    };
    for (int step = 0; step < 20000; ++step) {
        const QString n = number();
        // One step in three removes and two insert, so the table fills up over the run while
        // entries keep being dropped.
        if (rnd.bounded(3) == 0) {
            QCOMPARE(index.remove(n), plain.remove(n));
        } else {
            // Has to be determined before the plain hash is changed. A number already listed keeps
            // its first step in both, and insertNew() must then return false.
            const bool added = !plain.contains(n);
            if (added)
                plain.insert(n, step);
            QCOMPARE(index.insertNew(n, step), added);
        }
        QCOMPARE(index.size(), plain.size());
        // Removing one number may disturb another, which the check of n below can't notice.
        // Looking up all entries costs too much for each step, so it is done every 1000.
        if (step % 1000 == 0) {
            for (auto it = plain.cbegin(); it != plain.cend(); ++it)
                QCOMPARE(index.value(it.key()), it.value());
        }
        // Steps start at 0, so -1 can only mean "not listed".
        QCOMPARE(index.value(n), plain.value(n, -1));
    }
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        QCOMPARE(index.value(it.key()), it.value());
    index.clear();
    QVERIFY(index.isEmpty());
    // The plain hash is not cleared, so it still supplies a number that was in the index a moment
    // ago.
    QCOMPARE(index.value(plain.isEmpty() ? QString() : plain.cbegin().key()), -1);
}

void TestRecords::riderRowsOwnOrderLists()
{
    // Every new rider row starts with its own empty order list.
    TMyWorker a;
    TMyWorker b;
    QVERIFY(a.WKOrders && b.WKOrders);
    QVERIFY(a.WKOrders != b.WKOrders);
    a.WKOrders->add(std::make_shared<TA1ORDER>());
    QCOMPARE(b.WKOrders->count(), 0);

    // A row copied into the rider table still reaches the same list.
    MY_WORKER.MyWorkerArray.append(a);
    // The order was added before the row was copied, so a copy that started a new list of its own
    // would count 0 here.
    QCOMPARE(MY_WORKER.MyWorkerArray[0].WKOrders->count(), 1);
}

// Spot checks on fixed tables. Positions matter as well as contents, so a word inserted in the
// middle shifts the entry at 23 and changes the size.
void TestRecords::constantTables()
{
    const QStringList &words = kv::regionWords();
    QCOMPARE(words.size(), 47);
    QCOMPARE(words.first(), QStringLiteral("서울"));
    QCOMPARE(words.at(23), QStringLiteral("세종특별자치시"));
    QCOMPARE(words.last(), QStringLiteral("제주특별자치도"));
    // A set drops repeated words, so the equal size proves that no region word is listed twice.
    QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 47);

    QCOMPARE(kv::goodsGroupUseKindCaption(5), QStringLiteral("프린터용"));
    // A kind without a caption gives an empty text, both for a gap inside the range (2) and past
    // its end (6).
    QVERIFY(kv::goodsGroupUseKindCaption(2).isEmpty());
    QVERIFY(kv::goodsGroupUseKindCaption(6).isEmpty());
    QCOMPARE(kv::riderGroupKindCaption(3), QStringLiteral("대행료구간별"));
    QVERIFY(kv::riderGroupKindCaption(2).isEmpty());
}

// Runs the tests with a QCoreApplication and no GUI, so no display is needed. The .moc file has to
// be included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
