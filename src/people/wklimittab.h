#pragma once
// The dispatch-restriction tab without widgets: the branch's riders ("CS08_15_V01"), a rider's states per
// store ("CS07_36_V02"), the register page's stores (from the session's store list) and riders
// ("CS08_14_V01"), the state panel, one state change and the restriction of one rider at every checked
// store ("CS07_35_V01", the values shared with the order board's restriction window, called here ADM3).

#include "channel/outcome.h"
#include "people/peopleservices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::people {

inline const QString kBranchRidersProc = QStringLiteral("CS08_15_V01");
inline const QString kRiderLimitsProc = QStringLiteral("CS07_36_V02");
inline const QString kRegRidersProc = QStringLiteral("CS08_14_V01");
inline const QString kLimitTabCallType = QStringLiteral("ADM3");
inline const QString kLimitListCallType = QStringLiteral("ADM1");
inline const QString kChooseState = QStringLiteral("상태를 선택해주세요");
inline const QString kLimitDone = QStringLiteral("처리 되었습니다.");
inline const QString kBulkDone = QStringLiteral("성공하였습니다.");
inline const QString kNoSearchText = QStringLiteral("배송원 검색어 입력해주세요");
inline const QString kNoStoreChosen = QStringLiteral("선택된 가맹점이 없습니다.");
inline const QString kBulkEmptyCode =
    QStringLiteral("코드가 없는 배송원 또는 가맹점이 있어 배차제한을 시작하지 않았습니다.");

// The state's name: "0" "제한없음", "1" "배차경고", "2" "배차제한"; the code itself otherwise.
QString limitStateName(const QString &code);

struct BranchRider
{
    QString wkCode, wkName, grpCode, brCode, brName, grpName;
};
struct StoreLimit
{
    QString stName, state, modDate, stCode;
    qint64 warnCount = 1, limitCount = 1;
};
struct RegStore
{
    bool checked = false;
    QString stName, stCode, dvryType;
};
struct RegRider
{
    QString brName, brCode, grpName, grpCode, wkName, wkCode, state, modDate;
};

// The branch's riders; nothing when no reply came back (logged, LAN_NET_FAIL told). A refused page is
// logged and ends the reading.
std::optional<QList<BranchRider>> loadBranchRiders(PeopleServices &services, const QString &brCode);
// The rider's state at each store; an empty rider code gives an empty list without a request. No reply:
// only logged. A refused page: LAN_FAIL and the message told, the rows read so far kept.
QList<StoreLimit> loadRiderLimits(PeopleServices &services, const QString &wkCode, const QString &brCode);
// The branch's stores of ST_LIST, in its order, whose DATA_STAUS read as a whole number is not 0 (a text
// that is not a number counts 1); unchecked.
QList<RegStore> registerStores(const QString &brCode);
// The riders that can be restricted at the store, found by name (kind 0) or code (kind 1). An empty text
// or store is told and sends nothing (nothing comes back then). No reply: LAN_NET_FAIL told and an empty list.
std::optional<QList<RegRider>> loadRegRiders(PeopleServices &services, const QString &stCode, const QString &dvryType,
                                             int kind, const QString &text);

// The state panel: three exclusive buttons, any of which may be up, and the codes of the change.
struct StatePanel
{
    bool none = true, warn = false, restrict = false;
    QString wkCode, stCode, brCode;
    // Presses the button of a row's state: "1" the (invisible) warning, "2" the restriction, else none.
    void preset(const QString &state);
};
// "적용": nothing without both codes; "상태를 선택해주세요" with no button down; a question naming the
// change; then the save. Done: "처리 되었습니다." shown. Refused: the server's code and text. Unknown: the
// unknown text. Done or unknown, the caller hides the panel and reads the restrictions again, so the same
// change is not sent again unseen.
kv::Outcome applyState(PeopleServices &services, const QString &userId, const StatePanel &panel);

// The restriction of one rider at every checked store, in record order. Codes are checked before the
// first request; the loop stops at the first refusal, and goes on past a store whose reply was lost (that
// store may be restricted: it is listed as unknown, with the unknown text). All done: "성공하였습니다.".
// Ended short: how many of the checked stores were restricted, which were not and which are unknown.
struct BulkResult
{
    int tried = 0, done = 0;
    QStringList notDone, unknown;
    bool allDone() const { return tried > 0 && done == tried; }
};
BulkResult restrictAtCheckedStores(PeopleServices &services, const QString &userId, const QString &wkCode,
                                   const QList<RegStore> &stores);

} // namespace kv::people
