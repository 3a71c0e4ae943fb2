// Notices without windows.
#include "session/messages/notices.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/params.h"
#include "platform/platform.h"

#include <algorithm>
#include <exception>

namespace kv::notices {

namespace {

// Divides title and sequence number in a ticker entry; tickerEntry writes it and parseTickerEntry
// looks for it from the right.
const QChar kTickerSep(0x02);

NoticeState g_state;
kv::Hook<void(const TNotice &)> g_popup{"notices.popup"};

// When callService reports that the hook did not take the notice, its number and title go to the
// log instead, so the notice still leaves a trace.
void raisePopup(const TNotice &n)
{
    if (!callService(g_popup, "notices.popup", n))
        proc_WriteLog(QStringLiteral("Notice popup ") + n.SEQ_NO.str() + QLatin1Char(' ') + n.ARTICLE_TITLE);
}

// Kind, title, body, group type, code, name and date of a reply row; the sequence number apart, since the
// two requests carry it in different columns.
void fill(TNotice &n, const QString &kind, const QStringList &c, const QString &seqNo)
{
    // value() gives an empty text for a column that is not there, so a short row fills what it
    // has. Callers still check the size first, because they read some columns with at().
    n.ARTICLE_TYPE = kind;
    n.ARTICLE_TITLE = c.value(1);
    n.ARTICLE_BODY = c.value(2);
    n.PUT_GRP_TYPE = c.value(3);
    n.PUT_GRP_CODE = c.value(4);
    n.PUT_GRP_NAME = c.value(5);
    n.PUT_DATE = c.value(6);
    n.SEQ_NO = seqNo;
}

QString tickerEntry(const QString &title, const QString &seqNo)
{
    return title + kTickerSep + seqNo;
}

// Inserts or rewrites a pinned notice by its key.
void upsertTop(const QString &key, const TNotice &n, bool onlyWhenDateChanged)
{
    const int i = int(g_state.pinnedKeys.indexOf(key));
    // A key whose index has no row in NOTICE_TOP_LIST is treated as new, which keeps at(i) below
    // within range.
    if (i < 0 || i >= NOTICE_TOP_LIST.size()) {
        g_state.pinnedKeys.append(key);
        NOTICE_TOP_LIST.append(n);
        g_state.pinnedChanged = true;
        return;
    }
    if (onlyWhenDateChanged && NOTICE_TOP_LIST.at(i).PUT_DATE.str() == n.PUT_DATE.str())
        return;
    NOTICE_TOP_LIST[i] = n;
    g_state.pinnedChanged = true;
}

// The reply is overwritten in either case. On false the failure is already logged with its code
// and message, so callers just stop reading pages.
bool readPage(const QString &proc, const QByteArray &bytes, ServerReply &reply)
{
    reply = ServerReply::parse(bytes, true);
    if (reply.isSuccess())
        return true;
    proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
    return false;
}

} // namespace

NoticeState &noticeState()
{
    return g_state;
}

// Keys and lists have to go together: a key left behind would point at a row that is gone. The
// cleared stamp makes the next loadNotices start from the login time again.
void resetNotices()
{
    g_state = NoticeState();
    NOTICE_LIST.clear();
    NOTICE_TOP_LIST.clear();
    gs_NoticeStamp.clear();
    gs_NoticeTicker1.clear();
    gs_NoticeTicker2.clear();
    gs_NoticeTicker3.clear();
}

void setPopupHook(std::function<void(const TNotice &)> hook)
{
    g_popup = std::move(hook);
}

void addAlarm(const QString &seqNo)
{
    QStringList &l = g_state.unconfirmed;
    // The order is that of texts, not of numbers: "10" stands before "9". lower_bound relies on
    // that same order, so entries must not be added to the list in another way.
    const auto it = std::lower_bound(l.begin(), l.end(), seqNo);
    if (it == l.end() || *it != seqNo)
        l.insert(it, seqNo);
}

void removeAlarm(const QString &seqNo)
{
    g_state.unconfirmed.removeAll(seqNo);
}

bool hasUnconfirmedAlarms()
{
    return !g_state.unconfirmed.isEmpty();
}

int noticeRowOf(const QString &seqNo)
{
    // The search goes by number alone, while the list keys also hold the kind. If two kinds share
    // a number, the row that came first is found.
    for (int i = 0; i < NOTICE_LIST.size(); ++i)
        if (NOTICE_LIST.at(i).SEQ_NO.str() == seqNo)
            return i;
    return -1;
}

void deleteAlarm(const QString &seqNo)
{
    removeAlarm(seqNo);
    const int i = noticeRowOf(seqNo);
    if (i >= 0) {
        // The row is marked, not removed: taking it out would shift the rows behind it away from
        // their positions in listKeys.
        NOTICE_LIST[i].bRead = true;
        NOTICE_LIST[i].bDel = true;
    }
}

void markRead(const QString &seqNo)
{
    removeAlarm(seqNo);
    const int i = noticeRowOf(seqNo);
    if (i >= 0)
        NOTICE_LIST[i].bRead = true;
}

QString noticeInfoParams()
{
    // The order is part of the request. Each value is followed by the separator, the last one too,
    // so six values give six separators and an empty value still holds its place.
    const QStringList values{USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(),         USER_INFO.BR.str(),
                             USER_INFO.ST.str(),           USER_INFO.MULTI_TYPE.str(), gs_NoticeStamp};
    QString out;
    for (const QString &v : values)
        out += v + kParamSep;
    return out;
}

int applyNoticeInfoPages(const QList<QByteArray> &pages)
{
    // Leaving before anything is cleared keeps the pinned notices of the previous load when no
    // reply came.
    if (pages.isEmpty()) {
        proc_WriteLog(kNoticeInfoProc + QStringLiteral(" ERR[NO RESULT]"));
        return 0;
    }
    int popups = 0;
    try {
        // The pinned list is built anew from each reply, with its keys. NOTICE_LIST and listKeys
        // stay, since they are what tells a known notice from a new one.
        NOTICE_TOP_LIST.clear();
        g_state.pinnedKeys.clear();
        g_state.pinnedChanged = false;
        // The stamp moves to the reply's time once every page was read: a reply cut short by a failed page
        // keeps the stamp sent, so the next load brings the notices of the pages not read (those read come
        // again unchanged: no second popup).
        QString stamp;
        bool everyPage = true;
        for (int p = 0; p < pages.size(); ++p) {
            ServerReply reply;
            if (!readPage(kNoticeInfoProc, pages.at(p), reply)) {
                everyPage = false;
                break;
            }
            // The time is taken when the first page is applied, and only if that page has notice
            // rows. Otherwise stamp stays empty and the stamp sent before remains in use.
            if (p == 0 && reply.rowCount(1) > 0)
                stamp = kv::platform::clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
            for (int r = 0; r < reply.rowCount(1); ++r) {
                const QStringList c = reply.rowColumns(1, r);
                // Column 7, the sequence number, is the last one read here, hence eight columns. A
                // shorter row is logged and skipped, and the rest of the page still counts.
                if (c.size() < 8) {
                    proc_WriteLog(kNoticeInfoProc + QStringLiteral(" damaged row ") + QString::number(r));
                    continue;
                }
                // Number first, then kind: number 120 of kPlatformKind gets the key "120플랫폼공지".
                // The same number under another kind is a notice of its own.
                const QString key = c.at(7) + c.at(0);
                int i = int(g_state.listKeys.indexOf(key));
                if (i >= 0 && i < NOTICE_LIST.size() && NOTICE_LIST.at(i).PUT_DATE.str() == c.at(6))
                    continue; // seen before, unchanged: no popup, read marks stay
                // A new notice gets its key and its row in one step, so both have the same index.
                // A known one with another date falls through and is rewritten in place.
                if (i < 0 || i >= NOTICE_LIST.size()) {
                    g_state.listKeys.append(key);
                    NOTICE_LIST.append(TNotice());
                    i = int(NOTICE_LIST.size()) - 1;
                }
                TNotice &n = NOTICE_LIST[i];
                fill(n, c.at(0), c, c.at(7));
                // A changed notice becomes unread and undeleted again, whatever the user did with
                // its earlier text.
                n.bRead = false;
                n.bDel = false;
                // The setting governs the alarm list alone; the popup below is raised either way.
                if (USER_SET.NOTICE_ALAM == "1")
                    addAlarm(c.at(7));
                raisePopup(n);
                ++popups;
            }
            for (int r = 0; r < reply.rowCount(2); ++r) {
                const QStringList c = reply.rowColumns(2, r);
                if (c.size() < 8) {
                    proc_WriteLog(kNoticeInfoProc + QStringLiteral(" damaged pinned row ") + QString::number(r));
                    continue;
                }
                const QString kind = c.at(0);
                // Each of these kinds has one ticker, so with several pinned rows of a kind the
                // last row read wins. A row of another kind touches no ticker but is still pinned
                // below.
                if (kind == kPlatformKind)
                    gs_NoticeTicker1 = tickerEntry(c.at(1), c.at(7));
                else if (kind == kPartnerKind)
                    gs_NoticeTicker2 = tickerEntry(c.at(1), c.at(7));
                else if (kind == kGroupKind)
                    gs_NoticeTicker3 = tickerEntry(c.at(1), c.at(7));
                TNotice n;
                fill(n, kind, c, c.at(7));
                // The list was emptied above, so the date check matters for a key that comes twice
                // in one reply: the repeat is dropped if its date is the same.
                upsertTop(c.at(7) + kind, n, true);
            }
        }
        if (everyPage && !stamp.isEmpty())
            gs_NoticeStamp = stamp;
        rebuildTicker();
    } catch (const std::exception &e) {
        // Rows applied before the exception stay, and their popups are counted in the result. An
        // exception while reading pages also skips the stamp update.
        proc_WriteLog(kNoticeInfoProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return popups;
}

int loadNotices()
{
    // The first load of a session has no stamp yet and asks from the login time. The value stays
    // set if the request fails, so a retry asks from the same point.
    if (gs_NoticeStamp.isEmpty())
        gs_NoticeStamp = gs_ServerLoginTime;
    try {
        const QList<QByteArray> pages = serverCallPages(go_TcpClient, kNoticeInfoProc, QStringLiteral("ADM3"),
                                                        noticeInfoParams(), QStringLiteral("3000"), 30000);
        return applyNoticeInfoPages(pages);
    } catch (const std::exception &e) {
        proc_WriteLog(kNoticeInfoProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return 0;
}

// "3001" and "3006" send the same category but differ in kind. As the kind is part of the list
// key, the same number under both gives two rows. An unknown type gives two empty texts.
NoticeCategory noticeCategory(const QString &t)
{
    if (t == QLatin1String("3001"))
        return {QStringLiteral("1"), kPlatformKind};
    if (t == QLatin1String("3002"))
        return {QStringLiteral("2"), kPartnerKind};
    if (t == QLatin1String("3003"))
        return {QStringLiteral("3"), QStringLiteral("배송원공지")};
    if (t == QLatin1String("3006"))
        return {QStringLiteral("1"), QStringLiteral("노바렛공지")};
    return {};
}

int applyNoticeSeqPages(const QList<QByteArray> &pages, const QString &kind)
{
    if (pages.isEmpty()) {
        proc_WriteLog(kNoticeSeqProc + QStringLiteral(" ERR[NO RESULT]"));
        return 0;
    }
    int popups = 0;
    try {
        // Unlike the start-up load, this keeps the pinned list: one notice is added to it or
        // rewritten in it.
        g_state.pinnedChanged = false;
        for (const QByteArray &bytes : pages) {
            ServerReply reply;
            if (!readPage(kNoticeSeqProc, bytes, reply))
                break;
            for (int r = 0; r < reply.rowCount(1); ++r) {
                const QStringList c = reply.rowColumns(1, r);
                // The number is in column 0 here and the kind comes from the caller, so seven
                // columns are enough. A blank number is refused because the key would then name
                // just the kind.
                if (c.size() < 7 || c.at(0).trimmed().isEmpty()) {
                    proc_WriteLog(kNoticeSeqProc + QStringLiteral(" damaged row ") + QString::number(r));
                    continue;
                }
                const QString seq = c.at(0);
                const QString key = seq + kind;
                int i = int(g_state.listKeys.indexOf(key));
                if (i < 0 || i >= NOTICE_LIST.size()) {
                    g_state.listKeys.append(key);
                    NOTICE_LIST.append(TNotice());
                    i = int(NOTICE_LIST.size()) - 1;
                }
                TNotice &n = NOTICE_LIST[i];
                fill(n, kind, c, seq);
                n.bRead = false;
                n.bDel = false;
                if (USER_SET.NOTICE_ALAM == "1")
                    addAlarm(seq);
                // A notice link always shows its notice, also one seen before.
                const TNotice shown = n;
                // The copy taken above also serves the pinning below, so what the popup's handler
                // does to NOTICE_LIST cannot change what gets pinned.
                raisePopup(shown);
                ++popups;
                // A row too short to have column 15 yields an empty text here and is therefore
                // shown but not pinned.
                if (c.value(15) != QLatin1String("Y"))
                    continue;
                if (kind == kPlatformKind) {
                    gs_NoticeTicker1 = tickerEntry(c.at(1), seq);
                } else if (kind == kPartnerKind) {
                    // This leaves the row altogether: a partner notice without "1" in column 11
                    // changes neither its ticker nor the pinned list. Other kinds are not held to
                    // this column.
                    if (c.value(11) != QLatin1String("1"))
                        continue;
                    gs_NoticeTicker2 = tickerEntry(c.at(1), seq);
                }
                // Pinned without the date check, so a notice fetched again replaces its pinned row
                // even when the date is the same.
                upsertTop(key, shown, false);
            }
        }
        rebuildTicker();
    } catch (const std::exception &e) {
        proc_WriteLog(kNoticeSeqProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return popups;
}

int loadNotice(const QString &msgTypeCd, const QString &seqNo, const QString &)
{
    const NoticeCategory cat = noticeCategory(msgTypeCd);
    try {
        const QList<QByteArray> pages =
            serverCallPages(go_TcpClient, kNoticeSeqProc, QStringLiteral("CMM11"),
                            cat.category + kParamSep + seqNo + kParamSep, QStringLiteral("3000"), 30000);
        return applyNoticeSeqPages(pages, cat.kind);
    } catch (const std::exception &e) {
        proc_WriteLog(kNoticeSeqProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return 0;
}

void rebuildTicker()
{
    // Empty tickers are left out, so a position does not tell the kind: with tickers 1 and 3 set,
    // the group's entry is at index 1.
    QStringList l;
    for (const QString *t : {&gs_NoticeTicker1, &gs_NoticeTicker2, &gs_NoticeTicker3})
        if (!t->isEmpty())
            l.append(*t);
    g_state.ticker = l;
}

bool parseTickerEntry(const QString &entry, QString *title, qint64 *seqNo)
{
    // Searching from the right keeps a title whole even if it contains the separator itself. The
    // outputs are written after every check has passed, and either pointer may be null.
    const int at = int(entry.lastIndexOf(kTickerSep));
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 n = entry.mid(at + 1).trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    if (title)
        *title = entry.left(at);
    if (seqNo)
        *seqNo = n;
    return true;
}

QColor kindColour(const QString &kind)
{
    if (kind == kPlatformKind)
        return QColor(255, 128, 0);
    if (kind == kPartnerKind)
        return QColor(181, 181, 255);
    if (kind == kGroupKind)
        return QColor(255, 104, 180);
    return {};
}

QString popupHtml(const QString &body)
{
    QString html = body;
    // The pair goes first: "a\r\nb" becomes "a<br>b", whereas replacing single characters first
    // would give two breaks.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

} // namespace kv::notices
