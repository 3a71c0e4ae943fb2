// Code tables: the common codes, the order-path and POS-type codes and single groups on demand.

#include "foundation/records/globals.h"
#include "session/lists/codetables.h"
#include "session/lists/loader.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"

#include <exception>

namespace kv {

namespace {

using namespace reflists;

const QString kProcCodes = QStringLiteral("CS00_01_V02");
const QString kProcGroup = QStringLiteral("CS00_17_V02");

// The bare store, without the built-in items. resetCodePickers() must use this one: through
// codePickers() it would call itself endlessly, as the ready mark is set only at its end.
CodePickers &pickersStore()
{
    static CodePickers p;
    return p;
}

bool g_pickersReady = false;

// A common-code row from its values (columns 0 to 10; column 11 when present).
TCOM_CODE_LIST codeRow(const RowValues &v)
{
    // Columns 0 to 10 are read unconditionally, so callers ask takeRow() for at least 11 values.
    TCOM_CODE_LIST r;
    r.SY_CODE = v.at(0);
    r.SY_NAME = v.at(1);
    r.DT_CODE = v.at(2);
    r.DT_NAME = v.at(3);
    r.MOD_DATE = v.at(4);
    r.VIEW_ORDER = v.at(5);
    r.PARENT_SY_CODE = v.at(6);
    r.PARENT_DT_CODE = v.at(7);
    r.DT_VALUE = v.at(8);
    r.DATA_STATUS = v.at(9);
    r.DT_VALUE2 = v.at(10);
    if (v.size() > 11)
        r.DT_VALUE3 = v.at(11);
    return r;
}

// The number in the first three characters of DT_VALUE2, 110 when it is not one.
int pathTag(const QString &value2)
{
    // "045000000002" gives 45; an empty text or "7A" gives 110.
    bool ok = false;
    const int n = value2.left(3).toInt(&ok);
    return ok ? n : 110;
}

// Sends the request and appends every row of the good pages to COM_CODE_LIST; each stored row is handed
// to onRow with its values. Returns false when no page arrived.
template <class OnRow> bool loadCodes(const QString &proc, const QString &params, int need, OnRow onRow)
{
    // Appends to COM_CODE_LIST without clearing it. A bad page ends the walk but the rows before
    // it stay and the result is still true; only a missing reply gives false. A short row leaves
    // as an exception for the caller to catch.
    const QList<QByteArray> pages = requestPagesUtf8(proc, QStringLiteral("ADM3"), params);
    if (pages.isEmpty()) {
        logNoResult(proc);
        return false;
    }
    Page reply; // one page's room kept for the next
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (!readPage(proc, pages.at(p), reply))
            break;
        // With 3 pages and 500 rows on the first, room for 1500 more rows is taken at once.
        const int n = reply.rowCount();
        // Room for this page's rows and as many for each page after it, taken once rather than page by page
        // (each time moves every row held).
        if (COM_CODE_LIST.capacity() - COM_CODE_LIST.size() < n)
            COM_CODE_LIST.reserve(COM_CODE_LIST.size() + qsizetype(n) * (pages.size() - p));
        for (int i = 0; i < n; ++i) {
            const RowValues v = takeRow(reply, i, need);
            COM_CODE_LIST.append(codeRow(v));
            // The callback gets a reference into COM_CODE_LIST that it must not keep, since a
            // later append may move the rows. The raw values go along because codeRow() does not
            // store the columns past 11.
            onRow(COM_CODE_LIST.constLast(), v);
        }
    }
    return true;
}

void addItem(CodeItems &items, const QString &value, const QString &description, int tag = 0)
{
    items.append(CodeItem{value, description, -1, tag});
}

// Three independent tests, so one code can land in several lists or in none. Column 14 is the
// highest one read, hence the 15 values loadOrderFlagGroup() asks for. The size test guards the
// look at the twelfth character: "045000000002" passes, a shorter text does not.
void orderFlags(const TCOM_CODE_LIST &row, const RowValues &v)
{
    const QString code = row.DT_CODE.str();
    if (v.is(11, QLatin1String("1")))
        gsl_O3Flag1.append(code);
    if (v.is(14, QLatin1String("0")))
        gsl_O3Flag3.append(code);
    if (row.DT_VALUE2.size() >= 12 && row.DT_VALUE2.at(11) == QLatin1Char('2'))
        gsl_O3Flag2.append(code);
}

// Flags are gathered from every row, but only active rows of the requested group become picker
// items. Without a reply nothing is added and the columns are still applied, with the items
// already held.
void loadOrderFlagGroup(const QString &group, CodeItems &picker)
{
    try {
        loadCodes(kProcGroup, joinParams({group, {}, {}, {}, {}, {}}), 15,
                  [&](const TCOM_CODE_LIST &row, const RowValues &v) {
                      orderFlags(row, v);
                      if (row.SY_CODE == group && row.DATA_STATUS == "1")
                          addItem(picker, row.DT_CODE.str(), row.DT_NAME, pathTag(row.DT_VALUE2));
                  });
    } catch (const std::exception &e) {
        logException(kProcGroup, e);
        // Rows and items taken before the failure stay, but the grid columns are not updated from
        // them.
        return;
    }
    if (group == QLatin1String("O3"))
        loaderWindow().applyOrderPathColumns();
    else
        loaderWindow().applyPosTypeColumns();
}

} // namespace

CodeItems builtInOrderStatusItems()
{
    struct S
    {
        const char *v;
        const char *d;
        int img;
    };
    // The order counts because codeItemIndex() takes the first match: 3005 is listed twice, and
    // the entry with image 8 wins over the later one with -1.
    static const S items[] = {
        {"1001", "접수", 0},          {"2001", "요청", 1},      {"3001", "배차", 2},      {"3003", "출발", 3},
        {"4001", "완료", 4},          {"4002", "취소", 5},      {"4003", "문의", 6},      {"1002", "대기", 7},
        {"3005", "상품완료", 8},      {"1007", "대기", 7},      {"2002", "가배차", -1},   {"1003", "대기해제", -1},
        {"1004", "예약", -1},         {"1005", "예약해제", -1}, {"1006", "재접수", -1},   {"3002", "배차취소", -1},
        {"3004", "출발취소", -1},     {"4004", "주문거절", -1}, {"5001", "주문수정", -1}, {"3005", "상품완료", -1},
        {"3006", "상품완료취소", -1}, {"6101", "집화요청", 9},  {"6201", "집화배차", 10}, {"6203", "집화출발", 11},
        {"6301", "집화하차", 12},     {"7101", "간선요청", 13}, {"7201", "간선배차", 14}, {"7203", "간선출발", 15},
        {"7301", "간선하차", 16},     {"8101", "지선요청", 17}, {"8201", "지선배차", 18}, {"8203", "지선출발", 19},
        {"8301", "지선하차", 20},     {"8421", "택배요청", 22}, {"8431", "택배배차", 21}, {"8433", "택배출발", 23},
        {"8441", "택배하차", 24},
    };
    CodeItems out;
    out.reserve(int(std::size(items)));
    for (const S &s : items)
        out.append(CodeItem{QString::fromUtf8(s.v), QString::fromUtf8(s.d), s.img, 0});
    return out;
}

// Replaces the contents in place, so references to the pickers stay valid, while items that came
// from the server are gone until the next load.
void resetCodePickers()
{
    CodePickers &p = pickersStore();
    p = CodePickers{};
    p.CCB_O2 = builtInOrderStatusItems();
    addItem(p.CCB_O3, QStringLiteral("5000"), QStringLiteral("[빠]벨토Ziro"));
    addItem(p.CCB_O3, QStringLiteral("1039"), QStringLiteral("[상]벨토Ziro"));
    addItem(p.CCB_O3, QStringLiteral("5001"), QStringLiteral("직배"));
    addItem(p.CCB_O3, QStringLiteral("1069"), QStringLiteral("직배"));
    // The value is a key, not the number shown: value 2 carries the caption "3" and value 3 "5건
    // 이상".
    addItem(p.cicbDvryCnt, QStringLiteral("1"), QStringLiteral("1"));
    addItem(p.cicbDvryCnt, QStringLiteral("2"), QStringLiteral("3"));
    addItem(p.cicbDvryCnt, QStringLiteral("3"), QStringLiteral("5건 이상"));
    g_pickersReady = true;
}

// Fills in the built-in items on first use, so callers need no set-up call and find them even
// before any server reply.
CodePickers &codePickers()
{
    if (!g_pickersReady)
        resetCodePickers();
    return pickersStore();
}

// Exact comparison and first match; -1 when the value is not listed.
int codeItemIndex(const CodeItems &items, const QString &value)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).value == value)
            return i;
    return -1;
}

// An empty result can mean an unknown value or an item with an empty description.
QString codeItemText(const CodeItems &items, const QString &value)
{
    const int i = codeItemIndex(items, value);
    return i < 0 ? QString() : items.at(i).description;
}

// Falls back to the code itself, so a cell is not left blank: among the built-in statuses "3001"
// gives "배차", while an unlisted "9999" stays "9999".
QString codeItemCaption(const CodeItems &items, const QString &value)
{
    const QString text = codeItemText(items, value);
    return text.isEmpty() ? value : text;
}

// Replaces COM_CODE_LIST and sorts its rows into the pickers by group code. The old contents are
// dropped only once a reply is there, so a lost read keeps the previous codes. Groups appended by
// the other loaders go too, which is why those run after it.
void loadSystemCodes()
{
    CodePickers &p = codePickers();
    bool received = false;
    try {
        const QList<QByteArray> pages =
            requestPagesUtf8(kProcCodes, QStringLiteral("ADM3"), joinParams({{}, {}, {}, {}, {}}));
        if (pages.isEmpty()) {
            logNoResult(kProcCodes);
            return;
        }
        received = true;
        COM_CODE_LIST.clear();
        // CCB_O2 is left out because it holds the built-in statuses, which the server's rows only
        // add to.
        for (CodeItems *c : {&p.CCB_O8, &p.CCB_O7, &p.CCB_O1, &p.CCB_O4, &p.CCB_WA, &p.CCB_VAN})
            c->clear();
        Page reply; // one page's room kept for the next
        for (qsizetype pg = 0; pg < pages.size(); ++pg) {
            if (!readPage(kProcCodes, pages.at(pg), reply))
                break;
            const int n = reply.rowCount();
            // Room for this page's rows and as many for each page after it, taken once rather than page by page
            // (each time moves every row held).
            if (COM_CODE_LIST.capacity() - COM_CODE_LIST.size() < n)
                COM_CODE_LIST.reserve(COM_CODE_LIST.size() + qsizetype(n) * (pages.size() - pg));
            for (int i = 0; i < n; ++i) {
                // The reference points into COM_CODE_LIST and is used only within this pass,
                // before the next row can move the storage.
                const TCOM_CODE_LIST &row = COM_CODE_LIST.emplace_back(codeRow(takeRow(reply, i, 11)));
                const QString sy = row.SY_CODE.str();
                const QString code = row.DT_CODE.str();
                // Tested for O8 and O4 only; the other groups take inactive rows as well.
                const bool active = row.DATA_STATUS == "1";
                if (sy == QLatin1String("O8") && active) {
                    addItem(p.CCB_O8, code, row.DT_NAME);
                } else if (sy == QLatin1String("O7")) {
                    addItem(p.CCB_O7, code, row.DT_NAME);
                } else if (sy == QLatin1String("O1")) {
                    addItem(p.CCB_O1, code, row.DT_NAME);
                } else if (sy == QLatin1String("02")) {
                    // Only codes the status picker does not show yet; 2001 keeps the console's own caption.
                    if (codeItemText(p.CCB_O2, code).trimmed().isEmpty())
                        addItem(p.CCB_O2, code, code == QLatin1String("2001") ? QStringLiteral("요청") : row.DT_NAME);
                } else if (sy == QLatin1String("O4") && active) {
                    addItem(p.CCB_O4, code, row.DT_NAME);
                    // Such a row goes into both pickers, CCB_O4 and CCB_O4_1.
                    if (row.DT_VALUE == QLatin1String("1"))
                        addItem(p.CCB_O4_1, code, row.DT_NAME);
                } else if (sy == QLatin1String("WA")) {
                    addItem(p.CCB_WA, code, row.DT_NAME);
                } else if (sy == QLatin1String("UT")) {
                    addItem(p.CCB_UT, code, row.DT_NAME);
                } else if (sy == QLatin1String("VT")) {
                    addItem(p.CCB_VAN, code, row.DT_NAME);
                }
            }
        }
    } catch (const std::exception &e) {
        // A short row ends the routine: the rest of the rows, the column templates and the menus are skipped.
        logException(kProcCodes, e);
        return;
    }
    if (received) {
        // Also reached when a bad page ended the walk early; columns and menus are then built from
        // the rows read so far.
        loaderWindow().applyCodeColumns();
        loaderWindow().buildCancelMenus();
    }
}

void loadO3Codes()
{
    loadOrderFlagGroup(QStringLiteral("O3"), codePickers().CCB_O3);
}

void loadPtCodes()
{
    loadOrderFlagGroup(QStringLiteral("PT"), codePickers().CCB_PT);
}

// COM_CODE_LIST serves as the cache: one row of the group is enough to skip the request. A group
// that brought no rows is asked for again on each call, and so is one dropped when
// loadSystemCodes() emptied the table.
void proc_LoadCodeGroup(const QString &group)
{
    for (const TCOM_CODE_LIST &r : std::as_const(COM_CODE_LIST))
        if (r.SY_CODE == group)
            return;
    try {
        // 11 values are enough here, since no flag columns are read and the rows feed no picker.
        loadCodes(kProcGroup, joinParams({group, {}, {}, {}, {}, {}}), 11,
                  [](const TCOM_CODE_LIST &, const RowValues &) {});
    } catch (const std::exception &e) {
        logException(kProcGroup, e);
    }
}

} // namespace kv
