// The frequent-place load of one store.

#include "session/lists/favplaces.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/hangul.h"
#include "foundation/text/strutil.h"
#include "session/lists/reflists_common.h"
#include "session/money/servercalls.h"

#include <algorithm>
#include <exception>

namespace kv {

namespace {

const QString kProc = QStringLiteral("CS00_07_V05");

// The list must already be in sorted order, since the place is found by binary search; a text
// already held is not added twice.
void sortedAdd(QStringList &list, const QString &text)
{
    const auto it = std::lower_bound(list.begin(), list.end(), text);
    if (it == list.end() || *it != text)
        list.insert(it, text);
}

// The values of one row: a "│"-joined text, or an object of C_0, C_1, ...
QStringList rowValues(const ServerReply &page, int set, int row)
{
    if (page.rowIsObject(set, row))
        return page.rowColumns(set, row);
    return func_SplitUnescape(gs_Sep, page.rowText(set, row));
}

void applyGroup(TST_LIST &st, const QStringList &c)
{
    const QString no = c.value(1);
    // Keeps the highest group number seen, which readStorePlaces later takes as a sign that the
    // store is loaded.
    st.KEYWORD_GRP_NO = qMax(st.KEYWORD_GRP_NO, reflists::toIntOr0(no));
    qsizetype k = st.SL_GRP_KEYNO.indexOf(no);
    // SL_GRP_KEYNO and ST_MSG_ADDR run in parallel: the position of a number in one is the group's
    // position in the other, so both grow together. A group already held is overwritten in place
    // and keeps its places.
    if (k < 0) {
        st.ST_MSG_ADDR.append(TST_MSG_GRP());
        st.SL_GRP_KEYNO << no;
        k = st.ST_MSG_ADDR.size() - 1;
    }
    TST_MSG_GRP &g = st.ST_MSG_ADDR[k];
    g.GRP_NO = no;
    g.GRP_TEXT = c.value(2);
    g.DATA_STATUS = c.value(3);
    QString order = c.value(4);
    // Padding to three digits makes text order follow number order: "7" becomes "007" and compares
    // before "010" and before the "999" of the built-in group.
    while (order.toUtf8().size() < 3)
        order.prepend(QLatin1Char('0'));
    g.VIEW_ORDER = order;
}

void applyPlace(TST_LIST &st, const QStringList &c)
{
    // Groups have to be applied before their places, because a place finds its group here and is
    // dropped when there is none.
    const qsizetype k = st.SL_GRP_KEYNO.indexOf(c.value(1));
    if (k < 0 || k >= st.ST_MSG_ADDR.size())
        return;
    TMSG_ADDR a;
    a.ADDR_NO = c.value(2);
    a.WORD_ADDR = c.value(3);
    a.WORD_ADDR_NAME = func_FirstHanInitial(a.WORD_ADDR);
    const QString province = c.value(4);
    const bool sejong = province.startsWith(QStringLiteral("세종"));
    // Long province names are cut to the short form by their beginning, so "제주특별자치도" becomes "제주";
    // other provinces stay as sent.
    a.ADDR_1 = sejong                                        ? QStringLiteral("세종")
               : province.startsWith(QStringLiteral("제주")) ? QStringLiteral("제주")
                                                             : province;
    a.ADDR_2 = sejong && c.value(5).isEmpty() ? QStringLiteral("세종") : c.value(5);
    a.ADDR_3 = c.value(6);
    a.ADDR_4 = c.value(7);
    a.ADDR_6 = c.value(8);
    a.ADDR_8 = c.value(9);
    a.ADDR_9 = c.value(10);
    a.ADDR_10 = c.value(11);
    a.WORD_ADDR_NAME2 = func_FirstHanInitial(a.ADDR_10);
    a.ADDR_11 = c.value(12);
    a.ADDR_12 = c.value(13);
    a.ADDR_LAT_Y = c.value(14);
    a.ADDR_LAT_X = c.value(15);
    a.VIEW_ORDER = c.value(16);
    TST_MSG_GRP &g = st.ST_MSG_ADDR[k];
    // The group's list gets its copy before GRP_NO and GRP_TEXT are set; only the copy in the flat
    // ST_MSG_ADDR2 carries them.
    g.MSG_LIST.append(a);
    sortedAdd(st.SL_MSG_DONG, a.ADDR_3);
    sortedAdd(st.SL_MSG_DONG8, a.ADDR_8);
    a.GRP_NO = g.GRP_NO.str();
    a.GRP_TEXT = g.GRP_TEXT;
    st.ST_MSG_ADDR2.append(a);
}

} // namespace

void prepareFavarity(TST_LIST &st, bool reload)
{
    if (reload && !st.ST_MSG_ADDR.isEmpty()) {
        // Group 0 is kept as the built-in one and only its places are emptied. The key list goes
        // back to the single "0" so that it still matches the groups.
        st.ST_MSG_ADDR.resize(1);
        st.ST_MSG_ADDR[0].MSG_LIST.clear();
        st.ST_MSG_ADDR2.clear();
        st.SL_GRP_ADDR_NAME.clear();
        st.SL_GRP_KEYNO = {QStringLiteral("0")};
        st.KEYWORD_ADDR_NO = 0;
        st.KEYWORD_GRP_NO = 0;
        st.SL_MSG_DONG.clear();
        st.SL_MSG_DONG8.clear();
    }
    // Also reached on a reload of a row that has no groups yet, so the built-in group exists after
    // either path.
    if (st.ST_MSG_ADDR.isEmpty()) {
        TST_MSG_GRP other;
        other.GRP_NO = QStringLiteral("0");
        other.GRP_TEXT = QStringLiteral("기타");
        other.VIEW_ORDER = QStringLiteral("999");
        other.DATA_STATUS = QStringLiteral("1");
        st.ST_MSG_ADDR = {other};
        st.SL_GRP_ADDR_NAME.clear();
        st.SL_GRP_KEYNO = {QStringLiteral("0")};
        st.KEYWORD_ADDR_NO = 0;
        st.KEYWORD_GRP_NO = 0;
    }
}

namespace {

// False, the failure logged, when the page is not the server's answer "1".
bool pageAnswered(const ServerReply &page)
{
    if (page.code() == QLatin1String("1"))
        return true;
    proc_WriteLog(kProc + QStringLiteral(" is Fail ") + page.code() + QLatin1Char(':') + page.msg());
    return false;
}

void applyPage(TST_LIST &st, const ServerReply &page)
{
    // Marks the row as loaded even when the reply holds no groups or places; otherwise a store
    // without places would be asked for again at each call.
    if (st.KEYWORD_ADDR_NO == 0)
        st.KEYWORD_ADDR_NO = 1;
    for (int r = 0; r < page.rowCount(1); ++r)
        applyGroup(st, rowValues(page, 1, r));
    for (int r = 0; r < page.rowCount(2); ++r)
        applyPlace(st, rowValues(page, 2, r));
}

} // namespace

bool applyFavarityPages(TST_LIST &st, const QStringList &pages)
{
    for (const QString &text : pages) {
        const ServerReply page = ServerReply::parse(text);
        // Here each page is applied before the next is checked, so pages ahead of a refused one
        // stay in the row. readStorePlaces checks them all first instead.
        if (!pageAnswered(page))
            return false;
        applyPage(st, page);
    }
    return true;
}

bool proc_St_Favarity3(const QString &stCode, bool reload)
{
    const PlacesRead r = readStorePlaces(stCode, reload);
    return r == PlacesRead::Held || r == PlacesRead::Read;
}

void tellPlacesNotRead(kv::session::ServerCalls &calls)
{
    calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
}

PlacesRead readStorePlaces(const QString &stCode, bool reload)
{
    if (stCode.trimmed().isEmpty())
        return PlacesRead::NoStore;
    // gsl_StNo and ST_LIST are parallel, so the position of the code is the row; the size test
    // covers a code listed without a row.
    const qsizetype row = gsl_StNo.indexOf(stCode);
    if (row < 0 || row >= ST_LIST.size())
        return PlacesRead::NoStore;
    TST_LIST &st = ST_LIST[row];
    // Either number at 1 or more means an earlier load was applied. Without a reload this ends the
    // call before any request.
    if (!reload && (st.KEYWORD_ADDR_NO >= 1 || st.KEYWORD_GRP_NO >= 1))
        return PlacesRead::Held;
    try {
        // A reload asks from the start; what the row holds is emptied only once a readable answer came. A row
        // never loaded gets its group "기타" either way.
        prepareFavarity(st, false);
        const int groupFrom = reload ? 0 : st.KEYWORD_GRP_NO;
        const int placeFrom = reload ? 0 : st.KEYWORD_ADDR_NO;
        const QStringList pages = reflists::requestPages(
            kProc, QStringLiteral("ADM3"),
            reflists::joinParams({stCode, QString::number(groupFrom), QString::number(placeFrom)}),
            QStringLiteral("2000"), 60000);
        if (pages.isEmpty()) {
            reflists::logNoResult(kProc);
            return PlacesRead::Failed;
        }
        // The store row may have moved if the pages' wait let another load touch ST_LIST.
        const qsizetype again = gsl_StNo.indexOf(stCode);
        if (again < 0 || again >= ST_LIST.size())
            return PlacesRead::Failed;
        // From here on only target may be used: st was bound before the wait and may refer to a
        // row that has since moved.
        TST_LIST &target = ST_LIST[again];
        // Every page is checked before the row changes: a page refused after others were answered leaves the
        // row as it was, rather than holding the pages before it as the store's places (which a later open
        // would then take as read and never ask again).
        QList<ServerReply> replies;
        replies.reserve(pages.size());
        for (const QString &text : pages) {
            replies.append(ServerReply::parse(text));
            if (!pageAnswered(replies.constLast()))
                return PlacesRead::Failed;
        }
        // Emptied only now, after all pages were answered, and before the first is applied;
        // otherwise the old places would stay and the new ones be added to them.
        if (reload)
            prepareFavarity(target, true);
        for (const ServerReply &page : std::as_const(replies))
            applyPage(target, page);
        return PlacesRead::Read;
    } catch (const std::exception &e) {
        reflists::logException(kProc, e);
        return PlacesRead::Failed;
    }
}

} // namespace kv
