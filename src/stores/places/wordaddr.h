#pragma once
// The store's place names without widgets: the registration page's address, the "내가게명칭" list built
// from a store row, and its deletes ("CS08_09_V01" for the checked rows, "CS08_10_V01" for all).

#include "channel/rereadhold.h"
#include "stores/storecalls.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

struct TST_LIST;
struct TUSER_INFO;

namespace kv::stores {

inline const QString kPlaceDeleteProc = QStringLiteral("CS08_09_V01");
inline const QString kPlaceDeleteAllProc = QStringLiteral("CS08_10_V01");
inline const QString kPlaceDeleteAllQuestion = QStringLiteral(
    "지역데이터를 모두 삭제합니다.\r\n(그룹 및 그룹데이터는 삭제되지 않습니다.\r\n계속 진행하시겠습니까?");
inline const QString kPlaceDeleted = QStringLiteral("삭제했습니다.");
inline const QString kSearchHint = QStringLiteral("지역검색");

// The registration page: base followed by the user's query. Every value is percent-encoded.
QUrl wordAddrRegistrationUrl(const QString &base, const TUSER_INFO &user);

// The trimmed text of a search field, empty while it shows its hint.
QString searchText(const QString &fieldText);

struct StorePlaceRow
{
    QString viewOrder, check = QStringLiteral("N"), groupText, wordAddr, building, legalDong, adminDong, parcel, road,
                       groupNo, addrNo;
};
// The places of a store's groups (only group groupNo when it is not empty) whose search text holds filter.
QList<StorePlaceRow> storePlaceRows(const TST_LIST &store, const QString &groupNo, const QString &filter);

// The question before deleting checked places: the first place's name, "외 N개" for the others, and
// " 지역을 삭제하시겠습니까?".
QString placeDeleteQuestion(const QList<StorePlaceRow> &checked);

// The deletes, each one request read as its outcome and told once: a refusal with the server's text in the
// box that waits, an unknown outcome (no reply, a cut or unreadable one: the places may be gone)
// unknownOutcomeText() in the box that waits. After done and after unknown, reread reads the store's groups
// again before the box; nothing is sent again by itself.
// The checked places ("CS08_09_V01", four values a row): done kPlaceDeleted, a refusal LAN_FAIL and the
// server's text. Nothing is sent for no rows.
kv::Outcome deletePlaces(StoreCalls &calls, const QString &stCode, const QString &userId,
                         const QList<StorePlaceRow> &checked, const std::function<void()> &reread);
// Every place of the store ("CS08_10_V01"): done LAN_SAVED and the server's message, a refusal the server's
// code and message. With hold, an unknown outcome holds the store until the page releases it when its
// places have been read again (read or failed); meanwhile nothing is sent for that store and the user is
// told kv::rereadPendingText() (tellPlacesHeld).
kv::Outcome deleteAllPlaces(StoreCalls &calls, const QString &stCode, const QString &userId,
                            const std::function<void()> &reread, kv::RereadHold *hold = nullptr);
// Whether the store's delete-all waits for its places to be read again; a held store is told so.
bool tellPlacesHeld(StoreCalls &calls, const kv::RereadHold &hold, const QString &stCode);

} // namespace kv::stores
