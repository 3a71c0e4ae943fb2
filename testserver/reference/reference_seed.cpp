/*
 * Fills a test dataset with demo data that comes out the same on each run, since rows are built
 * from loop counters and fixed texts. seedOrganisation writes the code table, head offices,
 * branches, stores, delivery rows, goods groups and goods, and it must run before
 * seedSameDayStore, which clones one of its stores. seedUsers adds three logins, one of them tied
 * to that cloned store. The tables refer to each other only through code strings, so the small
 * helpers at the top must build a given branch's codes with the same stride everywhere.
 * decorateGoods and goodsOptionRows share a numbering of goods and must be changed together.
 */
#include "reference_seed.h"

#include "procs_login.h"

#include <iterator>

namespace kvts::reference {

namespace {

// Zero-pads to a minimum width, so pad(7, 4) gives "0007". A longer number is not cut: pad(12345,
// 4) gives "12345", and the code built from it simply grows.
QString pad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString hdCode(int h)
{
    return QStringLiteral("H") + pad(h, 4);
}

// Clamps the requested scale to 1 up to kMaxScale, so a zero or negative scale behaves as 1.
// Everything that multiplies by the scale goes through here, which keeps the codes and the
// organisation rows at the same branch count.
int scaleOf(const Sizes &sizes)
{
    return qBound(1, sizes.scale, kMaxScale);
}

// Branches are numbered by head office: head office h's branch b is (h - 1) * stride + b, the stride 100 while a
// head office has fewer than 100 branches (the demo's codes), 1000 beyond.
int branchStride(const Sizes &sizes)
{
    // The limit is there because numbers would overlap otherwise: with stride 100, branch 101 of
    // head office 1 and branch 1 of head office 2 would both be number 101. With stride 1000 the
    // second head office starts at 1001 instead.
    return sizes.branchesPerHd * scaleOf(sizes) < 100 ? 100 : 1000;
}

// With stride 100, head office 2's branch 3 is 103, so "B000103"; with stride 1000 it is
// "B001003". The default stride suits head office 1 at any size, because (h - 1) * stride is then
// zero. For other head offices pass branchStride(sizes), or the code may not match the seeded
// branch.
QString brCode(int h, int b, int stride = 100)
{
    // The demo branch of the login users is B000001 (head office 1, branch 1).
    return QStringLiteral("B") + pad((h - 1) * stride + b, 6);
}

// Uses the same number as brCode but pads to three digits, so head office 1's branch 1 is "D001".
// With stride 1000 the second head office's codes grow to four digits, such as "D1001"; readers
// should not assume a fixed length.
QString dvryType(int h, int b, int stride = 100)
{
    return QStringLiteral("D") + pad((h - 1) * stride + b, 3);
}

// Builds one row of the code table, its 15 cells in the order of the column names set at the end
// of seedCodes. The argument order differs from the cell order: status comes before value here,
// but value lands in cell 8 and status in cell 9. The names f11 and f14 give the zero-based cells
// they fill. Left at its default, an entry is active (status "1") and has empty values.
Dataset::Row code(const QString &group, const QString &code, const QString &name,
                  const QString &status = QStringLiteral("1"), const QString &value = {}, const QString &value2 = {},
                  const QString &f11 = {}, const QString &f14 = {})
{
    return {group,
            group + QStringLiteral(" 그룹"),
            code,
            name,
            QStringLiteral("20260101000000"),
            QStringLiteral("1"),
            QString(),
            QString(),
            value,
            status,
            value2,
            f11,
            QString(),
            QString(),
            f14};
}

// Builds the whole code table in a local list and stores it in one step. It takes no lock itself;
// seedOrganisation calls it inside its own locked block.
void seedCodes(Dataset &data, const Sizes &sizes)
{
    QList<Dataset::Row> rows;
    const int hds = 2;
    const int stride = branchStride(sizes);
    // One O8 entry per branch, with the same head office count, branch count and stride as in
    // seedOrganisation. If one of them differed, branches and stores would carry delivery types
    // that have no entry here. The name "배달h-b" is also repeated in each store's delivery row.
    for (int h = 1; h <= hds; ++h)
        for (int b = 1; b <= sizes.branchesPerHd * scaleOf(sizes); ++b)
            rows << code(QStringLiteral("O8"), dvryType(h, b, stride), QStringLiteral("배달%1-%2").arg(h).arg(b));
    // With stride 100 the generated numbers end at 199 at most, so D999 does not collide with a
    // branch's code. Its status "0" marks it as out of use while the row still exists.
    rows << code(QStringLiteral("O8"), QStringLiteral("D999"), QStringLiteral("폐지된 배달"), QStringLiteral("0"));
    rows << code(QStringLiteral("O1"), QStringLiteral("1"), QStringLiteral("일반"))
         << code(QStringLiteral("O1"), QStringLiteral("2"), QStringLiteral("예약"));
    // Pay types as the orders carry them: the live lists "1" and "2", the past orders and the courier orders
    // "1001", "1002" and "1004".
    rows << code(QStringLiteral("O7"), QStringLiteral("1"), QStringLiteral("현금"))
         << code(QStringLiteral("O7"), QStringLiteral("2"), QStringLiteral("카드"))
         << code(QStringLiteral("O7"), QStringLiteral("1001"), QStringLiteral("현금"))
         << code(QStringLiteral("O7"), QStringLiteral("1002"), QStringLiteral("카드"))
         << code(QStringLiteral("O7"), QStringLiteral("1004"), QStringLiteral("외상"));
    // The last argument on 4101 and 4103 is the fifth of code(), so it fills DT_VALUE; 4102 leaves
    // that cell empty. 4104 differs in status only and has "0" there.
    rows << code(QStringLiteral("O4"), QStringLiteral("4101"), QStringLiteral("고객취소"), QStringLiteral("1"),
                 QStringLiteral("1"))
         << code(QStringLiteral("O4"), QStringLiteral("4102"), QStringLiteral("가게취소"))
         << code(QStringLiteral("O4"), QStringLiteral("4103"), QStringLiteral("기사부족"), QStringLiteral("1"),
                 QStringLiteral("1"))
         << code(QStringLiteral("O4"), QStringLiteral("4104"), QStringLiteral("사용안함"), QStringLiteral("0"));
    rows << code(QStringLiteral("02"), QStringLiteral("1001"), QStringLiteral("접수(서버)"))
         << code(QStringLiteral("02"), QStringLiteral("2001"), QStringLiteral("배달요청"))
         << code(QStringLiteral("02"), QStringLiteral("9101"), QStringLiteral("보류"));
    // Attendance: the riders' codes, named as the boards' status buttons name them.
    rows << code(QStringLiteral("WA"), QStringLiteral("0001"), QStringLiteral("출근"))
         << code(QStringLiteral("WA"), QStringLiteral("0002"), QStringLiteral("퇴근"))
         << code(QStringLiteral("WA"), QStringLiteral("0003"), QStringLiteral("휴식"))
         << code(QStringLiteral("UT"), QStringLiteral("1"), QStringLiteral("오토바이"))
         << code(QStringLiteral("UT"), QStringLiteral("5000"), QStringLiteral("지사마스터"))
         << code(QStringLiteral("UT"), QStringLiteral("5001"), QStringLiteral("지사관리자"))
         << code(QStringLiteral("UT"), QStringLiteral("5002"), QStringLiteral("정산사용자"))
         << code(QStringLiteral("UT"), QStringLiteral("5004"), QStringLiteral("지사일반"))
         << code(QStringLiteral("UT"), QStringLiteral("7000"), QStringLiteral("본사마스터"))
         << code(QStringLiteral("UT"), QStringLiteral("7004"), QStringLiteral("본사일반"))
         << code(QStringLiteral("VT"), QStringLiteral("1"), QStringLiteral("다마스"));
    // Order paths and POS kinds: flags in columns 11 and 14 and the twelfth character of DT_VALUE2. The phone
    // and app paths are the call centre's (tenth character "1": an agent's board shows and counts their
    // orders, live orders and store orders alike).
    rows << code(QStringLiteral("O3"), QStringLiteral("1001"), QStringLiteral("전화"), QStringLiteral("1"), {},
                 QStringLiteral("120000000102"), QStringLiteral("1"), QStringLiteral("0"))
         << code(QStringLiteral("O3"), QStringLiteral("1002"), QStringLiteral("앱"), QStringLiteral("1"), {},
                 QStringLiteral("1300000001"), QStringLiteral("0"), QStringLiteral("1"))
         << code(QStringLiteral("O3"), QStringLiteral("1003"), QStringLiteral("중지"), QStringLiteral("0"))
         // An ordering platform whose orders come in without the agency's answer (the past orders hold some).
         << code(QStringLiteral("O3"), QStringLiteral("1016"), QStringLiteral("주문연동"), QStringLiteral("1"), {},
                 QStringLiteral("000000000000"), QStringLiteral("0"), QStringLiteral("0"))
         // Ordering platforms whose received orders wait for the agency's confirmation (third character "1").
         << code(QStringLiteral("O3"), QStringLiteral("1014"), QStringLiteral("주문앱"), QStringLiteral("1"), {},
                 QStringLiteral("001000000000"), QStringLiteral("0"), QStringLiteral("0"))
         << code(QStringLiteral("O3"), QStringLiteral("1028"), QStringLiteral("배달앱"), QStringLiteral("1"), {},
                 QStringLiteral("001000000000"), QStringLiteral("0"), QStringLiteral("0"))
         // The path a courier order is taken on (fourth character "1").
         << code(QStringLiteral("O3"), QStringLiteral("1031"), QStringLiteral("퀵전화"), QStringLiteral("1"), {},
                 QStringLiteral("110100000000"), QStringLiteral("0"), QStringLiteral("0"));
    // The value here has only three characters, and path 1002 above has ten, so code that tests
    // the tenth or twelfth character of DT_VALUE2 has to cope with shorter strings.
    rows << code(QStringLiteral("PT"), QStringLiteral("P01"), QStringLiteral("포스A"), QStringLiteral("1"), {},
                 QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("0"));
    rows << code(QStringLiteral("BT"), QStringLiteral("1"), QStringLiteral("은행"))
         << code(QStringLiteral("BT"), QStringLiteral("088"), QStringLiteral("데모은행"))
         << code(QStringLiteral("BT"), QStringLiteral("011"), QStringLiteral("누리은행"))
         << code(QStringLiteral("WV"), QStringLiteral("01"), QStringLiteral("오토바이"))
         << code(QStringLiteral("WV"), QStringLiteral("02"), QStringLiteral("자동차"))
         << code(QStringLiteral("WC"), QStringLiteral("01"), QStringLiteral("보험료"))
         << code(QStringLiteral("WC"), QStringLiteral("02"), QStringLiteral("리스료"))
         << code(QStringLiteral("CT"), QStringLiteral("04"), QStringLiteral("충전은행"))
         << code(QStringLiteral("CT"), QStringLiteral("20"), QStringLiteral("옛충전은행"), QStringLiteral("0"))
         << code(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("상품구분"))
         << code(QStringLiteral("C2"), QStringLiteral("1"), QStringLiteral("상품상세"));
    // Spreads the extra codes over twenty groups, Z0 to Z19, while the code itself keeps counting:
    // i = 25 gives group "Z5" and code "0025". No pair of group and code repeats. Their number is
    // taken as given and does not grow with the scale.
    for (int i = 0; i < sizes.fillerCodes; ++i)
        rows << code(QStringLiteral("Z%1").arg(i % 20), pad(i, 4), QStringLiteral("기타코드 %1").arg(i));
    data.setRows(tCodes, rows);
    // The names follow the cell order of code(). A new column has to be added at the same position
    // in both places.
    data.setColumns(tCodes,
                    {QStringLiteral("SY_CODE"), QStringLiteral("SY_NAME"), QStringLiteral("DT_CODE"),
                     QStringLiteral("DT_NAME"), QStringLiteral("MOD_DATE"), QStringLiteral("VIEW_ORDER"),
                     QStringLiteral("PARENT_SY_CODE"), QStringLiteral("PARENT_DT_CODE"), QStringLiteral("DT_VALUE"),
                     QStringLiteral("DATA_STATUS"), QStringLiteral("DT_VALUE2"), QStringLiteral("DT_VALUE3"),
                     QStringLiteral("FLAG12"), QStringLiteral("FLAG13"), QStringLiteral("FLAG14")});
}

} // namespace

// Overwrites cells of a goods row that already holds its defaults, so it must be called after they
// are set. The row needs at least 39 cells, as cell 38 is written. gi counts from 1.
void decorateGoods(Dataset::Row &gr, int gi)
{
    // Goods names with different initials, so that the menu board's initial buttons each find some.
    static const char *const names[] = {"짜장면", "짬뽕", "탕수육", "군만두", "빨간짬뽕", "떡볶이",
                                        "볶음밥", "냉면", "콜라",   "사이다", "Pizza",    "마라탕"};
    // The table is indexed from 0 and gi from 1, hence gi - 1. Goods beyond the twelfth keep the
    // name the caller gave them.
    if (gi >= 1 && gi <= int(std::size(names)))
        gr[2] = QString::fromUtf8(names[gi - 1]);
    switch (gi) {
    // The counts mirror the active rows of goodsOptionRows for "00003": two of kind 1 (cell 25),
    // one of kind 3 (cell 30) and two of kind 5 (cell 27). The stopped row is not counted.
    case 3: // options in groups 1 and 3, and add-ons
        gr[25] = QStringLiteral("2");
        gr[30] = QStringLiteral("1");
        gr[27] = QStringLiteral("2");
        break;
    case 4: // a cup deposit inside the price
        gr[38] = QStringLiteral("500");
        break;
    // Both cells hold "1" for goods on sale, so they are switched to "2" together.
    case 5: // sold out
        gr[12] = QStringLiteral("2");
        gr[18] = QStringLiteral("2");
        break;
    case 6: // adults only
        gr[37] = QStringLiteral("Y");
        break;
    // Matches the single kind 5 row that goodsOptionRows returns for "00007".
    case 7: // add-ons only
        gr[27] = QStringLiteral("1");
        break;
    case 8: // a discount time without a period
        gr[14] = QStringLiteral("11001400");
        break;
    default:
        break;
    }
}

// Returns the option rows of one product of a store and stores nothing itself. Only "00003" and
// "00007", the five-digit forms of gi 3 and 7 in decorateGoods, have options; other numbers give
// an empty list. When a row is added, removed or stopped here, the counts in decorateGoods must
// follow.
QList<Dataset::Row> goodsOptionRows(const QString &st, const QString &goodsNo)
{
    // Only the name goes through fromUtf8, because it holds Korean text; the remaining arguments
    // are plain ASCII. The fixed "1" in cell 3 is the status that stopped() turns off.
    const auto op = [&](const char *no, const char *kind, const char *name, const char *price, const char *order) {
        return Dataset::Row{st,
                            goodsNo,
                            QString::fromLatin1(no),
                            QStringLiteral("1"),
                            QString::fromLatin1(kind),
                            QString::fromUtf8(name),
                            QString::fromLatin1(price),
                            QString::fromLatin1(order),
                            QString(),
                            QString()};
    };
    // Takes the row by value, so it changes and returns its own copy.
    const auto stopped = [](Dataset::Row r) {
        r[3] = QStringLiteral("0");
        return r;
    };
    if (goodsNo == QLatin1String("00003"))
        return {op("11", "1", "소", "0", "1"),         op("12", "1", "대", "5000", "2"),
                op("31", "3", "찍먹", "0", "1"),       op("51", "5", "군만두", "3000", "1"),
                op("52", "5", "단무지추가", "0", "2"), stopped(op("13", "1", "중지", "0", "3"))};
    if (goodsNo == QLatin1String("00007"))
        return {op("51", "5", "계란후라이", "1000", "1")};
    return {};
}

// Collects the rows of six tables in local lists and hands them over at the end, with the code
// table seeded first, all inside one locked block. The scale multiplies branches and stores, but
// not the groups and goods of a store. As soon as there are stores, at least one branch per head
// office is needed, because the branch count is used as a divisor.
void seedOrganisation(Dataset &data, const Sizes &sizes)
{
    data.locked([&] {
        seedCodes(data, sizes);
        const int hds = 2;
        const int scale = scaleOf(sizes);
        const int branchesPerHd = sizes.branchesPerHd * scale;
        const int storeCount = sizes.stores * scale;
        const int stride = branchStride(sizes);
        QList<Dataset::Row> hd, br, stores, out, groups, goods;
        for (int h = 1; h <= hds; ++h) {
            hd << Dataset::Row{hdCode(h),
                               h == 1 ? QStringLiteral("데모본사") : QStringLiteral("제2본사"),
                               QStringLiteral("0215880%1").arg(h),
                               QStringLiteral("1000000"),
                               QStringLiteral("1"),
                               QStringLiteral("088"),
                               QStringLiteral("100-200-30%1").arg(h),
                               QStringLiteral("데모은행"),
                               QStringLiteral("N")};
            for (int b = 1; b <= branchesPerHd; ++b)
                br << Dataset::Row{brCode(h, b, stride),
                                   h == 1 && b == 1 ? QStringLiteral("데모지사")
                                                    : QStringLiteral("지사 %1-%2").arg(h).arg(b),
                                   QStringLiteral("0212%1").arg(pad(h * 100 + b, 6)),
                                   QStringLiteral("300000"),
                                   QStringLiteral("1"),
                                   dvryType(h, b, stride),
                                   QStringLiteral("088"),
                                   QStringLiteral("200-300-%1").arg(pad(b, 3)),
                                   QStringLiteral("데모은행"),
                                   hdCode(h)};
        }
        const int branches = hds * branchesPerHd;
        // Deals the stores out to the branches in turn, first through head office 1 and then head
        // office 2. With two branches per head office there are four in all: store 3 has bi = 2
        // and goes to head office 2, branch 1, and store 5 starts again at head office 1, branch
        // 1.
        for (int s = 1; s <= storeCount; ++s) {
            const int bi = (s - 1) % branches;
            const int h = bi / branchesPerHd + 1;
            const int b = bi % branchesPerHd + 1;
            const QString st = QStringLiteral("S") + pad(s, 6);
            const bool master = s <= branches; // the first store of each branch is its master store
            Dataset::Row r(S_COUNT);
            r[0] = st;
            r[1] = master ? QStringLiteral("지사본점 %1").arg(s) : QStringLiteral("데모가게 %1").arg(s);
            r[2] = QStringLiteral("02") + pad(5000000 + s, 8);
            r[3] = QString::number(100000 + s * 10);
            r[4] = QStringLiteral("1");
            r[6] = (s % 97 == 0) ? QStringLiteral("0") : QStringLiteral("1"); // a few deleted stores
            // The padding keeps the decimals in place: store 1 gets 37.500001 and 127.020001.
            // Without it the second value would read 127.20001, a different position. Neighbouring
            // store numbers lie a millionth of a degree apart on each axis.
            r[7] = QStringLiteral("37.%1").arg(pad(500000 + s, 6));
            r[8] = QStringLiteral("127.%1").arg(pad(20000 + s, 6));
            // This store has neither coordinate; both are cleared together so that no half
            // position is left.
            if (s == kNoPositionStore)
                r[7] = r[8] = QString();
            r[9] = QStringLiteral("15");
            r[10] = dvryType(h, b, stride);
            r[11] = QStringLiteral("10000");
            r[12] = QStringLiteral("3000");
            r[13] = QStringLiteral("20000");
            r[14] = QStringLiteral("2000");
            r[15] = QStringLiteral("데모앱%1").arg(s);
            r[16] = master ? QStringLiteral("Y") : QStringLiteral("N");
            // The second store of the first branch keeps its printer and statistics groups on the first.
            if (s == branches + 1)
                r[5] = QStringLiteral("S") + pad(1, 6);
            r[17] = QStringLiteral("088");
            r[18] = QStringLiteral("562-%1").arg(pad(s, 6));
            r[19] = QStringLiteral("1");
            r[20] = QString::number(s % 10);
            r[21] = QStringLiteral("데모은행");
            r[22] = QStringLiteral("N");
            // Stores divisible by three get "32", the others a day from 1 to 28, which exists in
            // each month. Store 1 gets 2 and store 28 gets 1.
            r[23] = (s % 3 == 0) ? QStringLiteral("32") : QString::number(s % 28 + 1);
            r[24] = QStringLiteral("0900");
            r[25] = QStringLiteral("1");
            r[26] = QStringLiteral("09002200");
            r[27] = QStringLiteral("1111111");
            r[28] = hdCode(h);
            r[29] = brCode(h, b, stride);
            r[30] = QStringLiteral("N");
            r[31] = QStringLiteral("서울특별시");
            r[32] = QStringLiteral("강남구");
            r[33] = QStringLiteral("역삼동 %1").arg(s);
            // Runs through the shop types 1 to 6 only: store 1 is type 2 and store 6 is type 1.
            // Type 7 is given out solely by seedSameDayStore. Changing this formula can also
            // change the type of kLongMenuStore.
            r[34] = QString::number(s % 6 + 1);
            r[35] = QStringLiteral("0212%1").arg(pad(h * 100 + b, 6));
            r[36] = QStringLiteral("1");
            stores << r;
            // One delivery row per store, pointing at the store's own branch. The period from 2200
            // to 0600 runs past midnight, so its end is smaller than its start.
            out << Dataset::Row{st,
                                dvryType(h, b, stride),
                                QStringLiteral("배달%1-%2").arg(h).arg(b),
                                brCode(h, b, stride),
                                QStringLiteral("3000"),
                                QStringLiteral("1000"),
                                QStringLiteral("N"),
                                QStringLiteral("0"),
                                QStringLiteral("2200"),
                                QStringLiteral("0600"),
                                QStringLiteral("0212%1").arg(pad(h * 100 + b, 6))};
            // The last group of each store gets use type "5" and the ones before it "1". With a
            // single group per store, that group is type "5".
            for (int g = 1; g <= sizes.groupsPerStore; ++g)
                groups << Dataset::Row{st, QString::number(g), QStringLiteral("그룹%1").arg(g), QStringLiteral("1"),
                                       g == sizes.groupsPerStore ? QStringLiteral("5") : QStringLiteral("1")};
            // One delivery store (shop type "2") carries a long menu: more goods than the menu board shows.
            const int goodsHere = s == kLongMenuStore ? kLongMenuGoods : sizes.goodsPerStore;
            for (int gi = 1; gi <= goodsHere; ++gi) {
                Dataset::Row gr(39);
                gr[0] = st;
                gr[1] = pad(gi, 5);
                gr[2] = QStringLiteral("메뉴 %1-%2").arg(s).arg(gi);
                // True only in kLongMenuStore, for goods past the normal count. There gi = 49
                // costs 50,000 and gi = 50 drops back to 1,000, while a normal product costs 8,000
                // plus 500 per number, so the first is 8,500.
                const bool longMenu = gi > sizes.goodsPerStore;
                if (longMenu)
                    gr[2] = QStringLiteral("긴메뉴 %1").arg(gi);
                gr[3] = QStringLiteral("1");
                gr[5] = QStringLiteral("01");
                gr[9] = QStringLiteral("1");
                // The long menu's prices run through every price band: 1,000 to 50,000.
                gr[10] = QString::number(longMenu ? 1000 + (gi % 50) * 1000 : 8000 + gi * 500);
                gr[12] = QStringLiteral("1"); // on sale
                gr[15] = gr[10];
                gr[18] = QStringLiteral("1");
                gr[25] = gr[26] = gr[27] = gr[30] = gr[31] = QStringLiteral("0");
                gr[37] = QStringLiteral("N");
                // Comes last so that its special cases win over the defaults above. It also
                // replaces a "긴메뉴" name when gi is 12 or less, but leaves the price alone.
                decorateGoods(gr, gi);
                goods << gr;
            }
        }
        data.setRows(tHd, hd);
        data.setRows(tBr, br);
        data.setRows(tStores, stores);
        data.setRows(tDvryOut, out);
        data.setRows(tGoodsGrp, groups);
        data.setRows(tGoods, goods);
        data.setColumns(tHd, {QStringLiteral("HD_CODE"), QStringLiteral("HD_NAME"), QStringLiteral("HD_TEL"),
                              QStringLiteral("CASH_HD"), QStringLiteral("DATA_STATUS"),
                              QStringLiteral("CYBANK_TYPE_CD"), QStringLiteral("CYBANK_ACCOUNT"),
                              QStringLiteral("CYBANK_TYPE_NAME"), QStringLiteral("BR_MNG_ADD_PRICE_YN")});
        data.setColumns(tBr, {QStringLiteral("BR_CODE"), QStringLiteral("BR_NAME"), QStringLiteral("BR_TEL"),
                              QStringLiteral("CASH_BR"), QStringLiteral("DATA_STATUS"), QStringLiteral("DVRY_TYPE_CD"),
                              QStringLiteral("CYBANK_TYPE_CD"), QStringLiteral("CYBANK_ACCOUNT"),
                              QStringLiteral("CYBANK_TYPE_NAME"), QStringLiteral("HD_CODE")});
        QStringList stCols;
        // The order must match the cell numbers used for r above and the S_ indexes. A new store
        // column therefore needs S_COUNT, this list and the row filling changed together.
        // DATA_STAUS is spelt like its index S_DATA_STAUS.
        const char *names[S_COUNT] = {"ST_CODE",
                                      "ST_NAME",
                                      "ST_TEL",
                                      "CASH_ST",
                                      "MULTI_TYPE",
                                      "MASTER_ST_CODE",
                                      "DATA_STAUS",
                                      "ST_LAT_Y",
                                      "ST_LNG_X",
                                      "READY_TIME",
                                      "DVRY_TYPE_CD",
                                      "DVRY_MIN_PRICE_1",
                                      "DVRY_MIN_SRV_1",
                                      "DVRY_MIN_PRICE_2",
                                      "DVRY_MIN_SRV_2",
                                      "ST_APP_NAME",
                                      "BR_MASTER_YN",
                                      "VBank_Code",
                                      "VBank",
                                      "TEL_TYPE_CD",
                                      "DVRY_LOCK_TIME",
                                      "VBank_Name",
                                      "CHARGE_POS_YN",
                                      "CHARGE_DAY",
                                      "CHARGE_S_DAY_POS",
                                      "CHARGE_POS_ST",
                                      "ORD_WORK_TIME",
                                      "ORD_WORK_DAY",
                                      "HD_CODE",
                                      "BR_CODE",
                                      "AUTO_READY_YN",
                                      "ADDR1",
                                      "ADDR2",
                                      "ADDR3",
                                      "SHOP_TYPE",
                                      "DVRY_BR_TEL",
                                      "WK_GOODS_PAY_TYPE"};
        for (const char *n : names)
            stCols << QString::fromLatin1(n);
        data.setColumns(tStores, stCols);
        data.setColumns(tDvryOut, {QStringLiteral("ST_CODE"), QStringLiteral("DVRY_TYPE_CD"), QStringLiteral("DT_NAME"),
                                   QStringLiteral("MNG_BR_CODE"), QStringLiteral("MNG_1_FEE"),
                                   QStringLiteral("MNG_2_FEE"), QStringLiteral("EX_YN"), QStringLiteral("EX_CHARGE"),
                                   QStringLiteral("EX_S_TIME"), QStringLiteral("EX_E_TIME"), QStringLiteral("BR_TEL")});
        data.setColumns(tGoodsGrp, {QStringLiteral("ST_CODE"), QStringLiteral("GRP_NO"), QStringLiteral("GRP_NAME"),
                                    QStringLiteral("DATA_STATUS"), QStringLiteral("GRP_USE_TYPE")});
        data.setColumns(tGoods, {QStringLiteral("ST_CODE"), QStringLiteral("ST_GOODS_NO"), QStringLiteral("GOODS_NAME"),
                                 QStringLiteral("DATA_STATUS")});
    });
}

// Starts each user from login::loginUserRow and overwrites only the fields that differ; the hub
// user, for instance, keeps the type name it gets there. The hub user refers to kSameDayStore by
// code, and the store itself comes from seedSameDayStore.
void seedUsers(Dataset &data)
{
    Dataset::Row agent =
        login::loginUserRow(QStringLiteral("demoagent"), QStringLiteral("demo1234!"), QStringLiteral("1001"));
    agent[login::U_SEQ] = QStringLiteral("100011");
    agent[login::U_NM] = QStringLiteral("상담원");
    agent[login::U_TYPE_NAME] = QStringLiteral("콜센터");
    agent[login::U_AUTH_TEL] = QStringLiteral("01012345678");
    Dataset::Row hq =
        login::loginUserRow(QStringLiteral("demohq"), QStringLiteral("demo1234!"), QStringLiteral("7001"));
    hq[login::U_SEQ] = QStringLiteral("100012");
    hq[login::U_NM] = QStringLiteral("데모본사");
    hq[login::U_GRP_NAME] = QStringLiteral("데모본사"); // the head office's own name, as settlement shows it
    // Cleared because this user stands for a head office and not for one branch.
    hq[login::U_BR] = QString();
    hq[login::U_TYPE_NAME] = QStringLiteral("본사관리자");
    hq[login::U_AUTH_TEL] = QStringLiteral("01012345678");
    // A branch user who also works the hubs: same-day parcels of the normal flow and of the trunk and branch
    // legs, so that the board offers a parcel's unloading at the hub. The user's desk is the branch's same-day
    // store, its one store, the hub its trunk legs start or end at.
    Dataset::Row hub =
        login::loginUserRow(QStringLiteral("demohub"), QStringLiteral("demo1234!"), QStringLiteral("5001"));
    hub[login::U_SEQ] = QStringLiteral("100013");
    hub[login::U_NM] = QStringLiteral("데모허브");
    // Spelled exactly as seedOrganisation names head office 1's branch 2, the branch whose code is
    // set next. The default stride is fine there, since head office 1's numbers do not depend on
    // it.
    hub[login::U_GRP_NAME] = QStringLiteral("지사 1-2");
    hub[login::U_BR] = brCode(1, 2);
    hub[login::U_ST] = kSameDayStore;
    hub[login::U_AUTH_TEL] = QStringLiteral("01012345678");
    hub[login::U_SAMEDAY] = QStringLiteral("1001,1002,1003");
    data.locked([&] {
        for (const Dataset::Row *user : {&agent, &hq, &hub}) {
            // Removing by user id before appending keeps one row per id, even when the seed runs
            // again or the table already holds that user.
            data.removeRows(QStringLiteral("LOGIN_USERS"), login::U_ID, user->value(login::U_ID));
            data.appendRow(QStringLiteral("LOGIN_USERS"), *user);
        }
        return 0;
    });
}

// Creates the same-day store by copying a seeded store with its delivery row, goods groups and
// goods. Cells not overwritten, such as the position, bank account and branch, stay equal to the
// model's.
void seedSameDayStore(Dataset &data)
{
    // Store 2 falls to branch B000002 only when a head office has at least two branches; with one
    // branch each, it would belong to head office 2.
    const QString model = QStringLiteral("S000002"); // the first store of branch B000002
    data.locked([&] {
        const std::optional<Dataset::Row> base = data.findRow(tStores, S_ST_CODE, model);
        // Does nothing when the model store is not there yet, or when the same-day store already
        // exists. A second call therefore adds no duplicate rows.
        if (!base || data.findRow(tStores, S_ST_CODE, kSameDayStore))
            return 0;
        Dataset::Row st = *base;
        st[S_ST_CODE] = kSameDayStore;
        st[S_ST_NAME] = QStringLiteral("당일배송센터");
        st[S_ST_TEL] = QStringLiteral("0250009001");
        st[5] = QString(); // no main store
        st[S_DATA_STAUS] = QStringLiteral("1");
        st[S_BR_MASTER_YN] = QStringLiteral("Y"); // the hub user's own store, one of the parcels' hubs
        st[S_SHOP_TYPE] = QStringLiteral("7");
        data.appendRow(tStores, st);
        // All three tables hold the store code in cell 0, so one loop serves them. Each r is a
        // copy: changing its code leaves the model store's row as it was.
        for (const QString &t : {tDvryOut, tGoodsGrp, tGoods})
            for (Dataset::Row r : data.findRows(t, 0, model)) {
                r[0] = kSameDayStore;
                data.appendRow(t, r);
            }
        return 0;
    });
}

} // namespace kvts::reference
