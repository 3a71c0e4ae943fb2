// The store's place names: registration address, list and deletes.

#include "stores/places/wordaddr.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::stores {

namespace {

// toPercentEncoding encodes the UTF-8 bytes and leaves plain ASCII, so the Latin-1 conversion
// loses nothing: "A&B 1" becomes "A%26B%201".
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QUrl wordAddrRegistrationUrl(const QString &base, const TUSER_INFO &user)
{
    // Trimming only decides whether the name counts as blank. A name of spaces gives way to
    // GRP_NAME, while " Kim" is sent with its leading space.
    const QString name = user.NM.str().trimmed().isEmpty() ? user.GRP_NAME : user.NM.str();
    const QString typeCode = user.USER_TYPE_CD.str();
    // Type codes that begin with 5 take the store code from BR_ST_CODE, every other code, an empty
    // one included, from ST.
    const QString stCode = typeCode.startsWith(QLatin1Char('5')) ? user.BR_ST_CODE.str() : user.ST.str();
    QString query = QStringLiteral("?USER_TYPE_CD=") + encoded(typeCode);
    query += QStringLiteral("&USER_ID=") + encoded(user.ID);
    query += QStringLiteral("&USER_NAME=") + encoded(name);
    query += QStringLiteral("&HD_CODE=") + encoded(user.HD.str());
    query += QStringLiteral("&BR_CODE=") + encoded(user.BR.str());
    query += QStringLiteral("&ST_CODE=") + encoded(stCode);
    query += QStringLiteral("&MULTI_TYPE=");
    // The group name may hold spaces, "&" or Hangul: unencoded it would break the query.
    query += QStringLiteral("&GRP_NAME=") + encoded(user.GRP_NAME);
    // The query text brings its own "?", so base has to come without one. StrictMode yields an
    // invalid QUrl for a malformed address instead of repairing it.
    return QUrl(base + query, QUrl::StrictMode);
}

// A user who types exactly the hint gets the same empty result as an untouched field, and an empty
// filter lets every place through in storePlaceRows.
QString searchText(const QString &fieldText)
{
    const QString t = fieldText.trimmed();
    return t == kSearchHint ? QString() : t;
}

// Rows keep the order of the groups and of the places within each group. Both filters are
// optional, and an empty one excludes nothing.
QList<StorePlaceRow> storePlaceRows(const TST_LIST &store, const QString &groupNo, const QString &filter)
{
    QList<StorePlaceRow> rows;
    for (const TST_MSG_GRP &g : store.ST_MSG_ADDR) {
        if (!groupNo.isEmpty() && g.GRP_NO.str() != groupNo)
            continue;
        for (const TMSG_ADDR &a : g.MSG_LIST) {
            // The commas keep neighbouring fields apart: "12" and "3" give "12,3", which a filter
            // of "123" does not match. The comparison is case-sensitive.
            const QString search =
                QStringList{a.WORD_ADDR, a.ADDR_1, a.ADDR_2, a.ADDR_3, a.ADDR_4, a.ADDR_6, a.ADDR_10}.join(
                    QLatin1Char(','));
            if (!filter.isEmpty() && !search.contains(filter))
                continue;
            StorePlaceRow r;
            r.viewOrder = a.VIEW_ORDER.str();
            r.groupText = g.GRP_TEXT;
            r.wordAddr = a.WORD_ADDR;
            r.building = a.ADDR_10;
            r.legalDong = a.ADDR_3;
            r.adminDong = a.ADDR_8;
            r.parcel = a.ADDR_4;
            r.road = a.ADDR_6;
            // groupNo and addrNo are the keys deletePlaces sends for this row, so they must be
            // carried along even where a list does not show them. check stays at its default "N".
            r.groupNo = g.GRP_NO.str();
            r.addrNo = a.ADDR_NO.str();
            rows.append(r);
        }
    }
    return rows;
}

// Three checked places, the first named "역삼", give "역삼외 2개 지역을 삭제하시겠습니까?". No checked place gives
// an empty text.
QString placeDeleteQuestion(const QList<StorePlaceRow> &checked)
{
    if (checked.isEmpty())
        return {};
    QString q = checked.first().wordAddr;
    if (checked.size() > 1)
        q += QStringLiteral("외 ") + QString::number(checked.size() - 1) + QStringLiteral("개");
    return q + QStringLiteral(" 지역을 삭제하시겠습니까?");
}

namespace {

// One delete's outcome told the one way: a refusal with refusedText, done with doneTexts; the groups are
// read again after done and after unknown, the unknown text only once that read has been made.
kv::Outcome tellDelete(StoreCalls &calls, const kv::Outcome &o, const std::function<void()> &reread,
                       const QStringList &doneTexts, const QString &refusedText)
{
    // A refusal returns before reread. One that was never sent has no server answer to quote, so
    // the outcome's own text is shown instead of refusedText.
    if (o.refused()) {
        calls.showMsg(o.sent ? refusedText : o.userText(), kv::notDoneBoxKind());
        return o;
    }
    // Calling an empty std::function throws, so a caller may pass none and simply gets no read.
    if (reread)
        reread();
    if (o.unknown()) {
        tellUnknown(calls);
        return o;
    }
    // Each text gets its own box. Blank ones are skipped because deleteAllPlaces passes the
    // server's message, which can be empty.
    for (const QString &text : doneTexts)
        if (!text.trimmed().isEmpty())
            calls.showMsg(text, QStringLiteral("I"));
    return o;
}

} // namespace

kv::Outcome deletePlaces(StoreCalls &calls, const QString &stCode, const QString &userId,
                         const QList<StorePlaceRow> &checked, const std::function<void()> &reread)
{
    QList<QStringList> rows;
    // The order of the four values is the request's row layout and has to agree with the column
    // count "4" passed below.
    for (const StorePlaceRow &r : checked)
        rows.append({stCode, userId, r.groupNo, r.addrNo});
    const auto params = joinRows(rows);
    // An empty list joins to an empty text, not to nullopt, so it needs its own test. Both cases
    // return without a box.
    if (!params || rows.isEmpty())
        return kv::Outcome::notSent(QStringLiteral("nothing to delete"));
    // Three checked places send twelve values with an item count of "3" and a column count of "4".
    const kv::Outcome o =
        callOutcome(calls, kPlaceDeleteProc, kBulkCall, *params, QString::number(rows.size()), QStringLiteral("4"));
    return tellDelete(calls, o, reread, {kPlaceDeleted}, failText(o.msg));
}

// Test and message are one step: after true the user has been told, so the caller just stops.
bool tellPlacesHeld(StoreCalls &calls, const kv::RereadHold &hold, const QString &stCode)
{
    if (!hold.held(stCode))
        return false;
    calls.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
    return true;
}

kv::Outcome deleteAllPlaces(StoreCalls &calls, const QString &stCode, const QString &userId,
                            const std::function<void()> &reread, kv::RereadHold *hold)
{
    // Without a hold there is neither this check nor the later marking, and repeated calls are
    // sent each time.
    if (hold && tellPlacesHeld(calls, *hold, stCode))
        return kv::Outcome::notSent(QStringLiteral("the places are being read again"));
    const auto params = joinParams({stCode, userId});
    if (!params)
        return kv::Outcome::notSent(QStringLiteral("a value holds the separator"));
    // Told as the checked call of this request always told it: LAN_SAVED and the server's message, or the
    // server's code and message.
    const kv::Outcome o = callOutcome(calls, kPlaceDeleteAllProc, kSingleCall, *params);
    if (o.unknown() && hold)
        hold->hold(stCode); // before the read: a read that comes back at once releases it
    return tellDelete(calls, o, reread, {LAN_SAVED, o.msg}, o.code + QLatin1Char('\n') + o.msg);
}

} // namespace kv::stores
