// Delivery types, stores and goods groups, and the one-store services of the intake windows.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "platform/platform.h"
#include "session/lists/loader.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"
#include "session/lists/storelists.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

QStringList gsl_Out_DVRY;
QString gs_ChkStNo;

namespace kv {

namespace {

using namespace reflists;

const QString kProcDvry = QStringLiteral("CS00_08_V01");
const QString kProcSt = QStringLiteral("CS00_04_V02");
const QString kProcGrp = QStringLiteral("CS00_05_V01");
const QString kProcGoods = QStringLiteral("CS00_06_V04");

StoreGoodsParser g_goodsParser = nullptr;

bool isOneOf(const QString &v, std::initializer_list<const char *> set)
{
    for (const char *s : set)
        if (v == QLatin1String(s))
            return true;
    return false;
}

// The charge-day texts of one load's month: each day's text is made once and shared by the stores that name
// that day with the same one or two digits.
class ChargeMonth
{
public:
    explicit ChargeMonth(const QDate &today)
        : m_prefix(today.toString(QStringLiteral("yyyy-MM-"))), m_lastDay(chargeDayText(QStringLiteral("32"), today))
    {
    }
    QString dayText(const QString &value)
    {
        if (value == QLatin1String("32"))
            return m_lastDay;
        const int at = dayIndex(value);
        if (at < 0)
            return made(value);
        QString &day = m_days[size_t(at)];
        if (day.isNull())
            day = made(value);
        return day;
    }

private:
    QString made(const QString &value) const
    {
        return value.size() == 1 ? QString(m_prefix + QLatin1Char('0') + value) : m_prefix + value;
    }
    // "0" .. "9" at 0 .. 9, "00" .. "99" at 10 .. 109; -1 for any other value.
    static int dayIndex(const QString &value)
    {
        const auto digit = [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
        };
        if (value.size() == 1)
            return digit(value.at(0));
        if (value.size() != 2 || digit(value.at(0)) < 0 || digit(value.at(1)) < 0)
            return -1;
        return 10 + digit(value.at(0)) * 10 + digit(value.at(1));
    }
    QString m_prefix, m_lastDay;
    std::array<QString, 110> m_days;
};

// Fills a store row from the values of a "CS00_04_V02" row (36 values, 37 with the goods pay type).
void fillStore(TST_LIST &st, const RowValues &v, ChargeMonth &month)
{
    st.ST_CODE = v.at(0);
    st.ST_NAME = v.at(1);
    st.ST_TEL = v.at(2);
    st.CASH_ST = v.at(3);
    st.MULTI_TYPE = v.at(4);
    st.MASTER_ST_CODE = v.at(5);
    st.DATA_STAUS = v.at(6);
    st.ST_LAT_Y = v.at(7);
    st.ST_LNG_X = v.at(8);
    st.READY_TIME = v.at(9);
    st.DVRY_TYPE_CD = v.at(10);
    st.DVRY_MIN_PRICE_1 = v.at(11);
    st.DVRY_MIN_SRV_1 = v.at(12);
    st.DVRY_MIN_PRICE_2 = v.at(13);
    st.DVRY_MIN_SRV_2 = v.at(14);
    st.ST_APP_NAME = v.at(15);
    st.BR_MASTER_YN = v.at(16);
    st.VBank_Code = v.at(17);
    st.VBank = v.at(18);
    st.TEL_TYPE_CD = v.at(19);
    st.DVRY_LOCK_TIME = v.intAt(20);
    st.VBank_Name = v.at(21);
    st.CHARGE_POS_YN = v.at(22);
    st.CHARGE_DAY_POS = month.dayText(v.at(23));
    st.CHARGE_S_DAY_POS = v.at(24);
    st.CHARGE_POS_ST = v.at(25);
    st.ORD_WORK_TIME = v.at(26);
    st.ORD_WORK_DAY = v.at(27);
    st.HD_CODE = v.at(28);
    st.BR_CODE = v.at(29);
    st.AUTO_READY_YN = v.at(30);
    st.ADDR1 = v.at(31);
    st.ADDR2 = v.at(32);
    st.ADDR3 = v.at(33);
    st.SHOP_TYPE = v.at(34);
    st.DVRY_BR_TEL = v.at(35);
    if (v.size() > 36)
        st.WK_GOODS_PAY_TYPE = v.at(36);
}

void noteShopType(const TST_LIST &st)
{
    const QString &t = st.SHOP_TYPE.str();
    if (!gb_HasDeliveryStore && isOneOf(t, {"1", "2", "3"}))
        gb_HasDeliveryStore = true;
    if (!gb_HasCourierStore && isOneOf(t, {"4", "5", "6"}))
        gb_HasCourierStore = true;
}

// "Y" when the store belongs to a branch other than the user's own head office's first branches.
QString shareFlag(const TST_LIST &st, QChar kind)
{
    if (kind != QLatin1Char('7') && kind != QLatin1Char('5'))
        return QStringLiteral("N");
    if (HD_LIST.isEmpty())
        return QStringLiteral("Y");
    const THD_LIST &hd = HD_LIST.at(0);
    const int p = hd.SL_BRLIST.indexOf(st.BR_CODE.str());
    if (p < 0 || p >= hd.BR_LIST.size())
        return QStringLiteral("Y");
    const TBR_LIST &br = hd.BR_LIST.at(p);
    return (br.BR_CODE != st.BR_CODE && br.DVRY_TYPE_CD != st.DVRY_TYPE_CD) ? QStringLiteral("Y") : QStringLiteral("N");
}

// Brings ST_LIST to a page's end when the page's rows are done, or when reading them stopped.
class StoreRowsEnd
{
public:
    explicit StoreRowsEnd(qsizetype end) : m_end(end) {}
    ~StoreRowsEnd()
    {
        if (ST_LIST.size() < m_end)
            ST_LIST.resize(m_end);
    }
    StoreRowsEnd(const StoreRowsEnd &) = delete;
    StoreRowsEnd &operator=(const StoreRowsEnd &) = delete;

private:
    qsizetype m_end;
};

// The rows of DVRY_OUT_ARR of each store, in array order: the first row of a store's code, and after each row
// the store's next one (-1 after its last). No list is made per store.
// The server sends the rows by store code, each store's together, and the stores in the same order: the rows
// are then runs of one code each in ascending order, and a store's run is found by going along them (or by
// halving, for a store out of that order), no code looked up. The runs' codes are kept side by side, so that
// going along them reads on through memory instead of reaching into each row's own texts. Rows in any other
// order are found by a hash.
class OutRows
{
public:
    OutRows()
    {
        const qsizetype n = DVRY_OUT_ARR.size();
        m_next.assign(size_t(n), -1);
        for (qsizetype i = 0; i < n; ++i) {
            const QString &code = codeAt(i);
            if (i > 0 && code == codeAt(i - 1)) {
                m_next[size_t(i - 1)] = int(i);
                continue;
            }
            if (i > 0 && !(codeAt(i - 1) < code)) {
                hashAll();
                return;
            }
            m_runs.push_back(Run{int(i), int(m_units.size()), int(code.size())});
            m_units.insert(m_units.end(), code.utf16(), code.utf16() + code.size());
        }
    }
    int first(const QString &stCode) const
    {
        if (m_hashed)
            return m_first.value(stCode) - 1;
        // The run after the store before's, or one of the next few; else halving.
        const size_t runs = m_runs.size();
        for (size_t k = m_at; k < runs && k < m_at + 4; ++k) {
            const int order = runCode(m_runs[k]).compare(stCode);
            if (order == 0)
                return takeRun(k);
            if (order > 0)
                break;
        }
        const auto it = std::lower_bound(m_runs.begin(), m_runs.end(), stCode,
                                         [this](const Run &run, const QString &c) { return runCode(run) < c; });
        if (it == m_runs.end() || runCode(*it) != stCode)
            return -1;
        return takeRun(size_t(it - m_runs.begin()));
    }
    int next(int row) const { return m_next[size_t(row)]; }

private:
    struct Run
    {
        int row;    // its first row
        int at;     // its code in m_units
        int length; // of the code
    };
    static const QString &codeAt(qsizetype row) { return DVRY_OUT_ARR.at(row).ST_CODE.str(); }
    QStringView runCode(const Run &run) const { return QStringView(m_units.data() + run.at, run.length); }
    int takeRun(size_t k) const
    {
        m_at = k + 1;
        return m_runs[k].row;
    }
    void hashAll()
    {
        m_hashed = true;
        m_runs.clear();
        m_units.clear();
        const qsizetype n = DVRY_OUT_ARR.size();
        m_next.assign(size_t(n), -1);
        m_first.reserve(n);
        for (qsizetype i = n - 1; i >= 0; --i) {
            int &first = m_first[codeAt(i)];
            m_next[size_t(i)] = first - 1;
            first = int(i) + 1; // 0 is a fresh entry
        }
    }

    std::vector<int> m_next;
    std::vector<Run> m_runs;       // one for each run, while the rows come by store code
    std::vector<char16_t> m_units; // the runs' codes, one after the other
    mutable size_t m_at = 0;       // the run after the one found last
    bool m_hashed = false;
    QHash<QString, int> m_first; // one past the row, when hashed
};

// The store's delivery-type entries, taken afresh from DVRY_OUT_ARR (a reload never doubles them). Its rows
// come together, as the server sends them: the store holds them as a run of the array, not copies. Rows of a
// store scattered among others' are copied.
void fillOutList(TST_LIST &st, const OutRows &rows)
{
    const int first = rows.first(st.ST_CODE.str());
    int count = 0;
    bool together = true;
    for (int r = first; r >= 0; r = rows.next(r)) {
        together = together && r == first + count;
        ++count;
    }
    if (together) {
        st.DVRY_OUT_LIST.assign(DVRY_OUT_ARR, first, count);
        return;
    }
    st.DVRY_OUT_LIST.clear();
    st.DVRY_OUT_LIST.reserve(count);
    for (int r = first; r >= 0; r = rows.next(r))
        st.DVRY_OUT_LIST.append(DVRY_OUT_ARR.at(r));
}

// Stores in state 1, 2, 3 or 9 (not a number counts as 1) are active.
bool activeStore(const TST_LIST &st)
{
    // The state is one character: a digit is read as it is.
    const QString &text = st.DATA_STAUS.str();
    if (text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9')) {
        const char16_t d = text.front().unicode();
        return d == u'1' || d == u'2' || d == u'3' || d == u'9';
    }
    bool numeric = false;
    int state = st.DATA_STAUS.str().toInt(&numeric);
    if (!numeric)
        state = 1;
    return state == 1 || state == 2 || state == 3 || state == 9;
}

// DVRY_GRP_INFO rebuilt from the user's own delivery type and gsl_Out_DVRY (codes only); the information
// stamp starts again.
void rebuildDvryGroups(QChar kind)
{
    if (USER_INFO.MNG_DVRY_TYPE_CD.isEmpty() && (kind == QLatin1Char('7') || kind == QLatin1Char('5')) &&
        !HD_LIST.isEmpty() && !HD_LIST.at(0).BR_LIST.isEmpty())
        USER_INFO.MNG_DVRY_TYPE_CD = HD_LIST.at(0).BR_LIST.at(0).DVRY_TYPE_CD.str();
    gsl_Out_DVRY.removeAll(USER_INFO.MNG_DVRY_TYPE_CD.str());
    const TDVRY_GRP_INFO own = DVRY_GRP_INFO.isEmpty() ? TDVRY_GRP_INFO{} : DVRY_GRP_INFO.first();
    DVRY_GRP_INFO.clear();
    TDVRY_GRP_INFO first = own;
    first.DVRY_TYPE_CD = USER_INFO.MNG_DVRY_TYPE_CD.str();
    DVRY_GRP_INFO.append(first);
    for (const QString &code : std::as_const(gsl_Out_DVRY)) {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = code;
        DVRY_GRP_INFO.append(g);
    }
    // The groups hold their codes only now: the information load must answer every group again (no stamp),
    // or a group's surcharge, delay and counts would stay empty until the server changed them.
    gs_DvryInfoStamp.clear();
}

// gsl_Out_DVRY's additions during one list's rows: a code added before is not looked up again (the rows of a
// list repeat a few delivery types), and nothing else takes a code out of the list meanwhile.
class OutCodes
{
public:
    void add(const QString &code)
    {
        if (m_added.contains(code))
            return;
        addOutDvry(code);
        m_added.insert(code);
    }

private:
    QSet<QString> m_added;
};

// A store's goods groups before its own: the built-in group "0" alone, made once and shared by every store
// until its own groups are added.
const QVector<TST_GOODS_GROUP_LIST> &builtInGroups()
{
    static const QVector<TST_GOODS_GROUP_LIST> groups = [] {
        TST_GOODS_GROUP_LIST all;
        all.GRP_NO = QStringLiteral("0");
        return QVector<TST_GOODS_GROUP_LIST>{all};
    }();
    return groups;
}

void freshGroups(TST_LIST &st)
{
    st.GOODS_GRP_LST = builtInGroups();
    st.SL_GROUP_NO.clear();
    st.SL_GOODS_NO.clear();
    st.SL_MSG_DONG.clear();
    st.SL_MSG_DONG8.clear();
}

} // namespace

QString chargeDayText(const QString &value, const QDate &today)
{
    const QString month = today.toString(QStringLiteral("yyyy-MM-"));
    if (value == QLatin1String("32"))
        return QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
    if (value.size() == 1)
        return month + QLatin1Char('0') + value;
    return month + value;
}

void addOutDvry(const QString &code)
{
    const auto it = std::lower_bound(gsl_Out_DVRY.begin(), gsl_Out_DVRY.end(), code);
    if (it != gsl_Out_DVRY.end() && *it == code)
        return;
    const qsizetype at = it - gsl_Out_DVRY.begin();
    gsl_Out_DVRY.insert(it, code);
    // The delivery groups' row k + 1 is the k-th code: groups already built take the new code's row at its place,
    // so that each code after it keeps its own group (its state, delay and surcharge) until they are rebuilt.
    if (!DVRY_GRP_INFO.isEmpty() && at < DVRY_GRP_INFO.size()) {
        TDVRY_GRP_INFO g;
        g.DVRY_TYPE_CD = code;
        DVRY_GRP_INFO.insert(at + 1, g);
        gs_DvryInfoStamp.clear(); // the new group's information comes with the next information load
    }
}

void setStoreGoodsParser(StoreGoodsParser parser)
{
    g_goodsParser = parser;
}

void loadDeliveryTypes()
{
    try {
        const QList<QByteArray> pages = requestPagesUtf8(kProcDvry, QStringLiteral("ADM1"), userParams(true));
        if (pages.isEmpty()) {
            logNoResult(kProcDvry);
            return;
        }
        DVRY_OUT_ARR.clear();
        OutCodes outCodes;
        Page reply; // one page's room kept for the next
        for (const QByteArray &page : pages) {
            if (!readPage(kProcDvry, page, reply))
                break;
            const int n = reply.rowCount();
            // Room for every page's rows as many as the first's. Only an empty array is given room this way:
            // reserving copies the rows there are, while the array's own growth moves them as bytes.
            if (DVRY_OUT_ARR.isEmpty())
                DVRY_OUT_ARR.reserve(qsizetype(n) * pages.size());
            for (int i = 0; i < n; ++i) {
                const RowValues v = takeRow(reply, i, 11);
                TDVRY_LIST &d = DVRY_OUT_ARR.emplace_back();
                d.ST_CODE = v.at(0);
                d.DVRY_TYPE_CD = v.at(1);
                d.DT_NAME = v.at(2);
                d.MNG_BR_CODE = v.at(3);
                d.MNG_1_FEE = v.intAt(4);
                d.MNG_2_FEE = v.intAt(5);
                d.EX_YN = v.at(6);
                d.EX_CHARGE = v.intAt(7);
                d.EX_S_TIME = v.at(8);
                d.EX_E_TIME = v.at(9);
                d.BR_TEL = v.at(10);
                outCodes.add(d.DVRY_TYPE_CD.str());
            }
        }
    } catch (const std::exception &e) {
        logException(kProcDvry, e);
    }
}

void loadStores()
{
    try {
        const QList<QByteArray> pages = requestPagesUtf8(kProcSt, QStringLiteral("ADM3"), userParams());
        if (pages.isEmpty()) {
            logNoResult(kProcSt);
            return;
        }
        ST_LIST.clear();
        gsl_StNo.clear();
        gs_ChkStNo.clear();
        USER_INFO.BR_ST_CODE.clear();
        USER_INFO.ST_DVRY_TYPE_CD.clear();

        const OutRows outRows;

        const QChar kind = userKind();
        ChargeMonth month(platform::clock().now().date());
        OutCodes outCodes;
        Page reply; // one page's room kept for the next
        for (const QByteArray &page : pages) {
            if (!readPage(kProcSt, page, reply))
                break;
            const int n = reply.rowCount();
            // As the delivery types above: room while the lists are empty.
            if (ST_LIST.isEmpty()) {
                ST_LIST.reserve(qsizetype(n) * pages.size());
                gsl_StNo.reserve(qsizetype(n) * pages.size());
                // A comma and the code of each active store.
                gs_ChkStNo.reserve(qsizetype(n) * pages.size() * 8);
            }
            // The array gains a row for every row of the page, a deleted store's as a blank row at the end (the
            // next page's stores take those first). Each store's row is made as the store is filled, while it
            // is in the processor's cache, rather than all the page's rows beforehand.
            const StoreRowsEnd pageRows(ST_LIST.size() + n);
            for (int i = 0; i < n; ++i) {
                const RowValues v = takeRow(reply, i, 36);
                if (v.is(6, QLatin1String("0")))
                    continue;
                gsl_StNo.append(v.at(0));
                const qsizetype at = gsl_StNo.count() - 1;
                if (at >= ST_LIST.size())
                    ST_LIST.resize(at + 1);
                TST_LIST &st = ST_LIST[at];
                fillStore(st, v, month);
                // The row is new to this load: its groups and goods lists are empty, the built-in group alone is
                // given.
                st.GOODS_GRP_LST = builtInGroups();
                outCodes.add(st.DVRY_TYPE_CD.str());
                if (kind == QLatin1Char('5') && st.BR_MASTER_YN.str() == QLatin1String("Y")) {
                    USER_INFO.BR_ST_CODE = st.ST_CODE.str();
                    USER_INFO.ST_DVRY_TYPE_CD = st.DVRY_TYPE_CD.str();
                    if (USER_INFO.ST_LNG_X.isEmpty()) {
                        USER_INFO.ST_LNG_X = st.ST_LNG_X.str();
                        USER_INFO.ST_LAT_Y = st.ST_LAT_Y.str();
                    }
                }
                noteShopType(st);
                st.ST_SHAREYN = shareFlag(st, kind);
                fillOutList(st, outRows);
                if (activeStore(st))
                    gs_ChkStNo.append(QLatin1Char(',')).append(st.ST_CODE.str());
            }
        }

        DVRY_GRP_INFO.clear();
        rebuildDvryGroups(kind);
        loaderWindow().storesLoaded();
    } catch (const std::exception &e) {
        loaderWindow().storesLoaded();
        logException(kProcSt, e);
    }
}

void loadGoodsGroups()
{
    try {
        const QList<QByteArray> pages = requestPagesUtf8(kProcGrp, QStringLiteral("ADM1"), userParams());
        if (pages.isEmpty()) {
            logNoResult(kProcGrp);
            return;
        }
        GRP_PRINT.clear();
        // The stores may be the ones of an earlier read (their own read got no reply): each lists the groups
        // of this read only, after the built-in group, not after the groups it already lists.
        for (TST_LIST &st : ST_LIST) {
            if (!st.SL_GROUP_NO.isEmpty()) {
                st.GOODS_GRP_LST = builtInGroups();
                st.SL_GROUP_NO.clear();
            }
        }
        Page reply;           // one page's room kept for the next
        CellTexts shared;     // group numbers and names repeat from store to store: one text each, kept for a page
        qsizetype found = -1; // the store of the last registered code
        for (const QByteArray &page : pages) {
            if (!readPage(kProcGrp, page, reply))
                break;
            shared.clear();
            // The store of the rows before: its code (none when it is not registered), its row, and the code as
            // its groups hold it, made once for all of them.
            QString current;
            int row = -1;
            decltype(TST_GOODS_GROUP_LIST::ST_CODE) groupStCode;
            int runEnd = 0; // the end of the run of rows with the code of the rows before
            const int n = reply.rowCount();
            for (int i = 0; i < n; ++i) {
                const RowValues v = takeRow(reply, i, 5);
                if (v.is(3, QLatin1String("0")))
                    continue;
                // A store's groups come together, and the stores in their order: the rows of a run of one code
                // are of one store, told once for the run. At a run's start the store after the last one
                // found is compared where the row holds its code, and the code is looked up only when it is
                // not that one.
                const bool runStarts = i >= runEnd;
                if (runStarts)
                    runEnd = i + reply.runOf(i, 0);
                if (runStarts && !v.isText(0, current)) {
                    const qsizetype guess = found + 1;
                    QString code;
                    if (guess < gsl_StNo.size() && v.isText(0, gsl_StNo.at(guess)) && gsl_StNo.isFirstPlace(guess)) {
                        code = gsl_StNo.at(guess);
                        row = int(guess);
                    } else {
                        code = v.at(0);
                        row = int(gsl_StNo.indexOf(code));
                    }
                    if (row >= 0)
                        found = row;
                    current = row < 0 ? QString() : code;
                    groupStCode = code;
                    // The next store's lists, far from this one's in the array, are asked for now, while this
                    // store's groups are added.
                    if (row >= 0 && row + 1 < ST_LIST.size()) {
                        const TST_LIST &next = ST_LIST.constData()[row + 1];
                        __builtin_prefetch(&next.GOODS_GRP_LST, 1);
                        __builtin_prefetch(&next.SL_GROUP_NO, 1);
                    }
                    // So is its code, which lies with the rest of the store's row: the next run's start compares
                    // with it and its groups copy it.
                    if (row >= 0 && row + 1 < gsl_StNo.size())
                        __builtin_prefetch(gsl_StNo.at(row + 1).constData(), 1);
                }
                if (row < 0 || row >= ST_LIST.size())
                    continue;
                TST_LIST &st = ST_LIST[row];
                if (st.SL_GROUP_NO.isEmpty()) {
                    // The store's lists take room for the rest of its run at once.
                    const int run = runEnd - i;
                    st.GOODS_GRP_LST.reserve(st.GOODS_GRP_LST.size() + run);
                    st.SL_GROUP_NO.reserve(run);
                    // The room is new to the processor's cache: the lines of its first groups are asked for
                    // at once rather than each as its group is written.
                    const auto *from =
                        reinterpret_cast<const char *>(st.GOODS_GRP_LST.constData() + st.GOODS_GRP_LST.size());
                    const auto *const to = from + qsizetype(sizeof(TST_GOODS_GROUP_LIST)) * std::min(run, 8);
                    for (; from < to; from += 64)
                        __builtin_prefetch(from, 1);
                }
                QString grpNo = v.at(1, shared);
                QString name = v.at(2, shared);
                if (v.is(4, QLatin1String("5"))) {
                    TGrpPrint &p = GRP_PRINT.emplace_back();
                    p.sCode = QString(grpNo); // a copy to take over: a text that fits is not measured again
                    p.sName = QString(name);
                }
                st.SL_GROUP_NO.append(grpNo);
                TST_GOODS_GROUP_LIST &g = st.GOODS_GRP_LST.emplace_back();
                g.ST_CODE = groupStCode;
                g.GRP_NO = std::move(grpNo);
                g.GRP_NAME = std::move(name);
                g.DATA_STATUS = v.at(3);
                g.GRP_USE_TYPE = v.at(4);
            }
        }
    } catch (const std::exception &e) {
        logException(kProcGrp, e);
    }
}

void addStore(const QString &stCode)
{
    gsl_StNo.append(stCode);
    TST_LIST st;
    st.ST_CODE = stCode;
    // The row belongs at the code's position, whatever unused rows the last store load left at the end.
    const int row = gsl_StNo.count() - 1;
    if (ST_LIST.size() <= row)
        ST_LIST.resize(row + 1);
    ST_LIST[row] = st;
}

void reloadStore(const QString &stCode)
{
    // The row is the one registered for the code; an unregistered code has no row to write.
    const int row = gsl_StNo.indexOf(stCode);
    if (row < 0 || row >= ST_LIST.size()) {
        proc_WriteLog(kProcSt + QStringLiteral(" unknown store code ") + stCode);
        return;
    }
    const QChar kind = userKind();
    try {
        const QList<QByteArray> pages = requestPagesUtf8(
            kProcSt, QStringLiteral("ADM3"),
            joinParams({USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), stCode, QString()}));
        if (pages.isEmpty()) {
            logNoResult(kProcSt);
            return;
        }
        ChargeMonth month(platform::clock().now().date());
        Page reply; // one page's room kept for the next
        for (const QByteArray &page : pages) {
            if (!readPage(kProcSt, page, reply))
                break;
            for (int i = 0; i < reply.rowCount(); ++i) {
                const RowValues v = takeRow(reply, i, 36);
                if (v.at(0) != stCode || v.at(6) == QLatin1String("0"))
                    continue;
                TST_LIST &st = ST_LIST[row];
                fillStore(st, v, month);
                // Groups are built afresh only while the store's goods are not loaded: loaded goods keep the
                // lists they are indexed by.
                if (st.GOODS_SYNC_DT.isEmpty())
                    freshGroups(st);
                addOutDvry(st.DVRY_TYPE_CD.str());
                noteShopType(st);
                st.ST_SHAREYN = shareFlag(st, kind);
                fillOutList(st, OutRows());
                const QString mark = QLatin1Char(',') + st.ST_CODE.str();
                if (activeStore(st) && !QString(gs_ChkStNo + QLatin1Char(',')).contains(mark + QLatin1Char(',')))
                    gs_ChkStNo += mark;
            }
        }
        rebuildDvryGroups(kind);
        loaderWindow().storesLoaded();
    } catch (const std::exception &e) {
        logException(kProcSt, e);
        loaderWindow().storesLoaded();
        return;
    }
    loadStoreGoodsGroups(stCode);
    proc_Goods2(stCode, false);
}

namespace {

QList<QByteArray> requestStoreGroupPages(const QString &stCode)
{
    return requestPagesUtf8(
        kProcGrp, QStringLiteral("ADM1"),
        joinParams({USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), stCode, QString()}));
}

QList<QByteArray> requestStoreGoodsPages(const QString &stCode, const QString &syncDate)
{
    return requestPagesUtf8(kProcGoods, QStringLiteral("ADM3"), joinParams({stCode, syncDate}), QStringLiteral("2000"),
                            60000);
}

void readStoreGoodsPages(const QList<QByteArray> &pages, int row)
{
    if (g_goodsParser)
        g_goodsParser(pages, row);
    else
        proc_WriteLog(kProcGoods + QStringLiteral(" pages not read: no goods parser (") +
                      QString::number(pages.size()) + QLatin1Char(')'));
}

void applyStoreGroupPages(const QList<QByteArray> &pages)
{
    Page reply; // one page's room kept for the next
    for (const QByteArray &page : pages) {
        if (!readPage(kProcGrp, page, reply))
            break;
        QString current;
        int row = -1;
        for (int i = 0; i < reply.rowCount(); ++i) {
            const RowValues v = takeRow(reply, i, 5);
            if (v.at(0) != current) {
                row = gsl_StNo.indexOf(v.at(0));
                current = row < 0 ? QString() : v.at(0);
            }
            if (row < 0 || row >= ST_LIST.size() || v.at(3) == QLatin1String("0"))
                continue;
            TST_LIST &st = ST_LIST[row];
            // A group already held (a reload of the same store) is not added twice.
            if (st.SL_GROUP_NO.contains(v.at(1)))
                continue;
            TST_GOODS_GROUP_LIST g;
            g.ST_CODE = v.at(0);
            g.GRP_NO = v.at(1);
            g.GRP_NAME = v.at(2);
            g.DATA_STATUS = v.at(3);
            g.GRP_USE_TYPE = v.at(4);
            st.GOODS_GRP_LST.append(std::move(g));
            st.SL_GROUP_NO.append(v.at(1));
            if (v.is(4, QLatin1String("5"))) {
                TGrpPrint p;
                p.sCode = v.at(1);
                p.sName = v.at(2);
                GRP_PRINT.append(std::move(p));
            }
        }
    }
}

} // namespace

void loadStoreGoodsGroups(const QString &stCode)
{
    try {
        const QList<QByteArray> pages = requestStoreGroupPages(stCode);
        if (pages.isEmpty()) {
            logNoResult(kProcGrp);
            return;
        }
        applyStoreGroupPages(pages);
    } catch (const std::exception &e) {
        logException(kProcGrp, e);
    }
}

void reloadStoreGoodsAndGroups(const QString &stCode)
{
    if (stCode.trimmed().isEmpty() || gsl_StNo.indexOf(stCode) < 0)
        return;
    try {
        // Both reads come before the store is emptied: a read that got no reply leaves the store's groups and
        // goods as they were, rather than a store without any that the user would take for the server's.
        const QList<QByteArray> groupPages = requestStoreGroupPages(stCode);
        if (groupPages.isEmpty()) {
            logNoResult(kProcGrp);
            return;
        }
        const QList<QByteArray> goodsPages = requestStoreGoodsPages(stCode, QString());
        if (goodsPages.isEmpty()) {
            logNoResult(kProcGoods);
            return;
        }
        // The store's row after the waits.
        const int row = gsl_StNo.indexOf(stCode);
        if (row < 0 || row >= ST_LIST.size())
            return;
        TST_LIST &st = ST_LIST[row];
        st.GOODS_GRP_LST = builtInGroups();
        st.SL_GROUP_NO.clear();
        st.SL_GOODS_NO.clear();
        st.GOODS_LIST.clear();
        st.GOODS_SYNC_DT.clear();
        try {
            applyStoreGroupPages(groupPages);
        } catch (const std::exception &e) {
            // A short group row ends the groups; the goods are read all the same.
            logException(kProcGrp, e);
        }
        readStoreGoodsPages(goodsPages, row);
    } catch (const std::exception &e) {
        logException(kProcGrp, e);
    }
}

void proc_Goods2(const QString &stCode, bool startAfresh)
{
    if (stCode.trimmed().isEmpty())
        return;
    const int row = gsl_StNo.indexOf(stCode);
    if (row < 0 || row >= ST_LIST.size())
        return;
    TST_LIST &st = ST_LIST[row];
    if (!st.GOODS_SYNC_DT.isEmpty() && !startAfresh)
        return;
    if (startAfresh) {
        st.GOODS_SYNC_DT.clear();
        st.SL_GOODS_NO.clear();
        st.SL_GROUP_NO.clear();
        st.GOODS_GRP_LST.clear();
        st.GOODS_LIST.clear();
    }
    readStoreGoodsPages(requestStoreGoodsPages(stCode, st.GOODS_SYNC_DT.str()), row);
}

} // namespace kv
