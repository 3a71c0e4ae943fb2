#pragma once
// A store's address groups on the "그룹관리" page, without widgets: the groups of a store row as the edit
// model's groups, the entries behind address keys, and the save that writes the groups ("CS08_07_V01",
// stopping at the first refused group) and then their entries ("CS08_08_V01").

#include "stores/groups/groupedit.h"
#include "stores/storecalls.h"

#include <QString>

struct TADDR_INFO;
struct TST_LIST;

namespace kv::stores {

inline const QString kGroupSaveProc = QStringLiteral("CS08_07_V01");
inline const QString kGroupEntriesProc = QStringLiteral("CS08_08_V01");
inline const QString kGroupOtherFixed = QStringLiteral("기타 그룹은 수정, 삭제할수 없습니다.");
inline const QString kGroupDeletedNoRename =
    QStringLiteral("삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다.");
inline const QString kGroupNameMissing = QStringLiteral("그룹명을 입력하세요");
inline const QString kGroupOther = QStringLiteral("기타");
// The store's groups and places could not be read: the page shows what it held before.
inline const QString kGroupsNotRead =
    QStringLiteral("그룹 목록을 불러오지 못했습니다.\r\n이전에 불러온 목록을 표시합니다. 잠시 후 다시 조회하세요.");

// "province,district,number".
QString addressKey(const QString &province, const QString &district, const QString &number);
// The address number of a key: its third comma-separated part, the whole line without a comma.
QString addressNumberOfKey(const QString &key);

// The groups of a store row whose status is "1", in stored order, with their loaded keys.
QList<EditGroup> storeAddressGroups(const TST_LIST &store);

// An entry of the address tree found by key (Sejong and Jeju provinces matched by their first word);
// nullptr when the province, district or number is unknown. province and district receive the names as
// the tree has them.
const TADDR_INFO *findAddress(const QString &key, QString *province, QString *district);

// The display text: "명칭 : " name, CR, "건물명 : " building [" " ADDR_13 "동"], CR, parcel address, "["
// road address "]".
QString addressDisplayText(const TADDR_INFO &a);

// Saves the edits of model for store stCode. Returns false when a group was refused (the user was told)
// or an outcome is unknown. Groups that stay temporary keep their entries unsent (the user is told which).
// A request of unknown outcome ends the save with outcomeUnknown set and nothing told: the caller reads
// the groups again, then tells it.
bool saveAddressGroups(StoreCalls &calls, GroupEditModel &model, const QString &stCode, const QString &userId,
                       bool *outcomeUnknown = nullptr);

} // namespace kv::stores
