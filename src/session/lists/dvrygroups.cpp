/*
 * Fills and refreshes DVRY_GRP_INFO from three server replies. Each load finds the row for a code,
 * and writeRow then copies the columns in the layout of that reply and works out MNG_YN. The full
 * load comes first: it makes row 0 for the managed type and inserts new codes, while the
 * information load only updates rows that exist and does nothing while there are none. Row order
 * is shared state: row 0 is the managed type and the others follow the sorted gsl_Out_DVRY, so
 * both must change together. The information load also keeps the stamp for its next request and
 * the two tick intervals.
 */
#include "session/lists/dvrygroups.h"

#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "session/lists/reflists_common.h"
#include "session/lists/storelists.h"

#include <QTime>

#include <algorithm>

namespace kv::dvry {

namespace {

using namespace kv::reflists;

const QString kProcFull = QStringLiteral("CS09_04_V01");
const QString kProcSingle = QStringLiteral("CS09_03_V01");
const QString kProcInfo = QStringLiteral("CS00_00_V01");
const QString kInfoCallType = QStringLiteral("CMM5");
const QString kSep = QStringLiteral("│");

QString col(const QStringList &c, int i)
{
    return i < c.size() ? c.at(i) : QString();
}

int num(const QStringList &c, int i)
{
    return toIntOr0(col(c, i));
}

// Column of each field in the two layouts (-1: not in that reply).
struct Map
{
    int exYn, exCharge, exS, exE, statusType, wk3001, wk3003, wkAtt, stText, delay, bmng, mngE, mngS, view, st2001,
        wdYn, wdDay, addYn, addFee, cthYn, cth, pickYn, pickTime, pickCnt, wdFee, addDelayYn, onceYn, once, exTimeStr,
        exAddType, exAddType2, lockCth;
};
// The numbers are matched to the members of Map by position alone. mngE stands before mngS, so
// here column 9 is the window's end and column 10 its start. A new member needs a number at the
// same place in both tables: one left off the end becomes 0, the key column, not -1.
constexpr Map kFull{1,  2,  3,  4,  5,  -1, -1, -1, 6,  7,  8,  9,  10, 11, -1, 12,
                    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 31, 33, 32};
constexpr Map kInfo{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 37, 39, -1, -1};

// An index of -1 leaves the field as it is, while a column missing from a short row empties it.
// That difference lets a full row pass without wiping what only the information reply carries.
template <typename F> void setText(F &field, const QStringList &c, int i)
{
    if (i >= 0)
        field = col(c, i);
}

void setInt(int &field, const QStringList &c, int i)
{
    if (i >= 0)
        field = num(c, i);
}

QString nowHhnn()
{
    return QTime::currentTime().toString(QStringLiteral("HHmm"));
}

void writeRow(TDVRY_GRP_INFO &g, const QStringList &cols, RowKind kind)
{
    // The columns go in first, because managedNow reads the BMNG_TIME, MNG_STIME and MNG_ETIME
    // just written. MNG_YN holds for the minute of the write and does not change by itself when
    // the window opens or closes.
    applyColumns(g, cols, kind);
    g.MNG_YN = managedNow(g, nowHhnn());
}

} // namespace

void applyColumns(TDVRY_GRP_INFO &g, const QStringList &c, RowKind kind)
{
    // Single falls to kFull along with Full; only Info has the other layout.
    const Map &m = kind == RowKind::Info ? kInfo : kFull;
    setText(g.EX_YN, c, m.exYn);
    setText(g.EX_CHARGE, c, m.exCharge);
    setText(g.EX_S_TIME, c, m.exS);
    setText(g.EX_E_TIME, c, m.exE);
    setText(g.STATUS_TYPE, c, m.statusType);
    setInt(g.WK_3001, c, m.wk3001);
    setInt(g.WK_3003, c, m.wk3003);
    setInt(g.WK_ATT_CNT, c, m.wkAtt);
    setText(g.ST_TEXT, c, m.stText);
    setInt(g.DELAY_TIME, c, m.delay);
    setText(g.BMNG_TIME, c, m.bmng);
    setText(g.MNG_ETIME, c, m.mngE);
    setText(g.MNG_STIME, c, m.mngS);
    setText(g.VIEW_DATA, c, m.view);
    setInt(g.ST_2001, c, m.st2001);
    setText(g.EX_WEEKDAY_YN, c, m.wdYn);
    setText(g.EX_WEEKDAY_DAY, c, m.wdDay);
    setText(g.EX_ADD_YN, c, m.addYn);
    setText(g.EX_ADD_FEE, c, m.addFee);
    setText(g.WK_CTH_TIME_YN, c, m.cthYn);
    setText(g.WK_CTH_TIME, c, m.cth);
    setText(g.WK_CTH_PICKUP_YN, c, m.pickYn);
    setText(g.WK_CTH_PICKUP_TIME, c, m.pickTime);
    setText(g.WK_CTH_PICKUP_CNT, c, m.pickCnt);
    setText(g.EX_WEEKDAY_FEE, c, m.wdFee);
    setText(g.ADD_DELAY_TIME_YN, c, m.addDelayYn);
    setText(g.ONCE_CTH_CNT_YN, c, m.onceYn);
    setText(g.ONCE_CTH_CNT, c, m.once);
    // These three are written only when columns 34 to 36 are all there, so a shorter information
    // row keeps their earlier values instead of setting them to 0.
    if (kind == RowKind::Info && c.size() > 36) {
        g.SH_WK_3001 = num(c, 34);
        g.SH_WK_3003 = num(c, 35);
        g.SH_ST_2001 = num(c, 36);
    }
    setText(g.EX_TIME_STR, c, m.exTimeStr);
    setText(g.EX_ADD_TYPE, c, m.exAddType);
    // The later column of the full layout wins, but only when the row carries it.
    if (m.exAddType2 >= 0 && m.exAddType2 < c.size())
        g.EX_ADD_TYPE = c.at(m.exAddType2);
    setText(g.DVRY_LOCKTIME_CTH_YN, c, m.lockCth);
}

bool managedNow(const TDVRY_GRP_INFO &g, const QString &hhnn)
{
    const QString s = g.MNG_STIME.str().trimmed();
    const QString e = g.MNG_ETIME.str().trimmed();
    if (g.BMNG_TIME.str() != QLatin1String("Y") || s.isEmpty() || e.isEmpty())
        return true;
    // Times are compared as text, which orders them rightly only while both sides are four digits.
    // Both ends count as inside: with "0900" to "1800", "1800" is still managed and "1801" is not.
    if (s <= e)
        return s <= hhnn && hhnn <= e;
    // The window crosses midnight: with "2200" to "0300", "2330" passes the second test, "0100"
    // the first, and "1200" neither.
    return hhnn <= e || hhnn >= s;
}

int clampTicks(const QString &text, int defaultTicks)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // With a default of 10, "2" gives 3, "90" gives 60 and an empty text gives 10. The default
    // goes through the same limits.
    return std::clamp(ok ? n : defaultTicks, 3, 60);
}

void RowIndex::rebuild(const QString &managedCode, const QVector<TDVRY_GRP_INFO> &rows)
{
    m_rows.clear();
    // Runs from the last row to the first because insert replaces an earlier entry: when two rows
    // hold the same code, the lower row is the one found.
    for (int i = int(rows.size()) - 1; i >= 1; --i)
        m_rows.insert(rows.at(i).DVRY_TYPE_CD.str(), i);
    // Entered last so that the managed code leads to row 0 even when a further row holds the same
    // code.
    if (!rows.isEmpty())
        m_rows.insert(managedCode, 0);
}

int insertGroupRow(QVector<TDVRY_GRP_INFO> &rows, QStringList &codes, const QString &code)
{
    auto it = std::lower_bound(codes.begin(), codes.end(), code);
    // The position is taken before the insert below, which invalidates the iterator. codes must
    // already be sorted for the binary search to hold.
    const int pos = int(it - codes.begin());
    if (it == codes.end() || *it != code)
        codes.insert(pos, code);
    TDVRY_GRP_INFO g;
    g.DVRY_TYPE_CD = code;
    // Row 0 is the managed type, hence the + 1: with codes A and C, a new B gets position 1 and
    // row 2, between their rows. The limit keeps the insert inside rows when codes holds more
    // entries than there are rows.
    const int row = std::min(pos + 1, int(rows.size()));
    rows.insert(row, g);
    return row;
}

QString infoCodes(const QString &managedCode, const QVector<TDVRY_GRP_INFO> &rows)
{
    QString codes = managedCode;
    // Starts at 1 because managedCode already stands for row 0; with no further rows the text is
    // the managed code alone.
    for (int i = 1; i < rows.size(); ++i)
        codes += QLatin1Char(',') + rows.at(i).DVRY_TYPE_CD.str();
    return codes;
}

void proc_Dvry_List_Init()
{
    try {
        const QStringList pages =
            requestPages(kProcFull, QStringLiteral("ADM3"),
                         joinParams({USER_INFO.USER_TYPE_CD.str(), USER_INFO.BR.str(), USER_INFO.HD.str()}));
        if (pages.isEmpty()) {
            logNoResult(kProcFull);
            return;
        }
        const QString managed = USER_INFO.MNG_DVRY_TYPE_CD.str();
        // Row 0 has to exist before any code is inserted; without it insertGroupRow would put the
        // first new code in the managed type's place.
        if (DVRY_GRP_INFO.isEmpty()) {
            TDVRY_GRP_INFO own;
            own.DVRY_TYPE_CD = managed;
            DVRY_GRP_INFO.append(own);
        }
        RowIndex index;
        index.rebuild(managed, DVRY_GRP_INFO);
        for (const QString &payload : pages) {
            Page page;
            // Pages are applied as they are read, so a page that fails ends the load with the rows
            // of the pages before it already written.
            if (!readPage(kProcFull, payload, page))
                return;
            for (int r = 0; r < page.rowCount(); ++r) {
                const QStringList cols = page.values(r);
                const QString code = col(cols, 0);
                if (code.isEmpty())
                    continue;
                int row = index.rowOf(code);
                if (row < 0) {
                    // A new code goes where the sorted list puts it, so row = position + 1 stays true
                    // for every reader of the rows.
                    row = insertGroupRow(DVRY_GRP_INFO, gsl_Out_DVRY, code);
                    // The insert moved every row from that place on down by one, so the old index
                    // would send later codes to the wrong rows.
                    index.rebuild(managed, DVRY_GRP_INFO);
                }
                DVRY_GRP_INFO[row].DVRY_TYPE_CD = code;
                writeRow(DVRY_GRP_INFO[row], cols, RowKind::Full);
            }
        }
    } catch (const std::exception &e) {
        logException(kProcFull, e);
    }
}

namespace {

// The information request's parameters; empty when there is nothing to ask (no rows, no codes).
QString dvryInfoParams()
{
    if (DVRY_GRP_INFO.isEmpty())
        return {};
    const QString codes = infoCodes(USER_INFO.MNG_DVRY_TYPE_CD.str(), DVRY_GRP_INFO);
    // Empty only when the managed code is empty and row 0 is the sole row.
    if (codes.isEmpty())
        return {};
    return joinParams({USER_INFO.ID, codes, gs_DvryInfoStamp});
}

void applyDvryInfoPages(const QStringList &pages)
{
    try {
        if (pages.isEmpty()) {
            logNoResult(kProcInfo);
            return;
        }
        RowIndex index;
        // Built once for all pages, since this load adds no rows and their places stay fixed.
        index.rebuild(USER_INFO.MNG_DVRY_TYPE_CD.str(), DVRY_GRP_INFO);
        // The first page's stamp is taken once every page was read: a reply cut short by a failed page keeps
        // the stamp sent, so the next load asks again for the delivery types of the pages not read.
        bool first = true;
        QString stamp;
        for (const QString &payload : pages) {
            Page page;
            if (!readPage(kProcInfo, payload, page))
                return;
            // The payload is parsed a second time for what Page is not used for here: the stamp
            // and the second row set with the intervals.
            const ServerReply extras = ServerReply::parse(payload);
            if (first)
                stamp = extras.val();
            for (int r = 0; r < page.rowCount(); ++r) {
                const QStringList cols = page.values(r);
                const int row = index.rowOf(col(cols, 0));
                // Unlike the full load, an unknown code is logged and passed over, not inserted.
                if (row < 0) {
                    proc_WriteLog(kProcInfo + QStringLiteral(" unknown delivery type ") + col(cols, 0));
                    continue;
                }
                writeRow(DVRY_GRP_INFO[row], cols, RowKind::Info);
            }
            // The intervals come from the first page alone and take effect at once, even if a
            // later page fails; the stamp waits for the end.
            if (first && extras.rowCount(2) > 0) {
                const QStringList row2 = extras.rowColumns(2, 0);
                gi_DvryInfoTicks = clampTicks(col(row2, 0), 10);
                gi_MessageTicks = clampTicks(col(row2, 1), 5);
            }
            first = false;
        }
        gs_DvryInfoStamp = stamp;
    } catch (const std::exception &e) {
        logException(kProcInfo, e);
    }
}

} // namespace

void proc_Dvry_info()
{
    try {
        const QString params = dvryInfoParams();
        if (params.isEmpty())
            return;
        applyDvryInfoPages(requestPages(kProcInfo, kInfoCallType, params));
    } catch (const std::exception &e) {
        logException(kProcInfo, e);
    }
}

void queueDvryInfo(QObject *receiver, const std::function<void()> &then)
{
    QueuedCall call;
    call.proc = kProcInfo;
    call.callType = kInfoCallType;
    call.kind = QStringLiteral("dvry.info");
    // The stamp and the codes as the request goes out.
    call.params = [] { return dvryInfoParams(); };
    // Checked now so that no empty request is queued. The parameters are built again when the
    // request goes out, as rows or stamp may have changed by then.
    if (dvryInfoParams().isEmpty()) {
        // Nothing to ask: the banner still follows the tick.
        if (then)
            QMetaObject::invokeMethod(receiver, then, Qt::QueuedConnection);
        return;
    }
    queueServerCall(std::move(call), receiver, [then](const QList<QByteArray> &pages, bool ok) {
        // A failed call is passed on as an empty list, which is logged as no result and changes no
        // row; then still runs, so the caller's poll goes on.
        applyDvryInfoPages(ok ? pageTexts(pages) : QStringList());
        if (then)
            then();
    });
}

void proc_Dvry_List_MSG(const QString &sDvryCD, int iIdx)
{
    if (sDvryCD.isEmpty())
        return;
    try {
        const QStringList pages = requestPages(kProcSingle, QStringLiteral("ADM3"), sDvryCD + kSep);
        if (pages.isEmpty()) {
            logNoResult(kProcSingle);
            return;
        }
        Page page;
        if (!readPage(kProcSingle, pages.first(), page) || page.rowCount() == 0)
            return;
        // Tested against the rows as they stand after the reply. The reply's own key column is not
        // compared with the row, so iIdx must be the row of sDvryCD.
        if (iIdx < 0 || iIdx >= DVRY_GRP_INFO.size()) {
            proc_WriteLog(kProcSingle + QStringLiteral(" no row ") + QString::number(iIdx));
            return;
        }
        writeRow(DVRY_GRP_INFO[iIdx], page.values(0), RowKind::Single);
    } catch (const std::exception &e) {
        logException(kProcSingle, e);
    }
}

} // namespace kv::dvry
