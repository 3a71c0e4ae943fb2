#pragma once
// Values derived from the session records, and the constant tables that go with them.

#include "foundation/records/records_session.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace kv {

// The user kind: the first character of the user-type code ('1' call-centre agent, '2' store employee,
// '3' store, '5' branch, '7' affiliated head office, '9' system, 'W' rider); a null QChar when empty.
QChar userKind(const QString &userTypeCode);

// The authority grade: characters 2 to 4 of the user-type code as a decimal number; 10 (the fewest
// rights) when they are missing or not all digits. A smaller grade means more rights.
int authGradeFromTypeCode(const QString &userTypeCode);

// A head-office or branch master: the fourth character is '0' and the kind is '7' or '5'.
bool isHdBrMasterType(const QString &userTypeCode);

// Sets UserAuthGrade and HDBR_MASTER_YN from USER_TYPE_CD.
void applyUserTypeCode(TUSER_INFO &user);

// Sets the codes that depend on the user kind: BR_DVRY_YN becomes "N", then for a branch ('5') "Y"
// when MNG_DVRY_TYPE_CD is not blank; USER_CODE becomes HD for kinds '7' and '1' and BR for kind '5'
// and is left as it was for other kinds.
void applyUserKindCodes(TUSER_INFO &user);

// Records a loaded store's shop type in the session's store-kind flags: "1".."3" sets
// gb_HasDeliveryStore, "4".."6" sets gb_HasCourierStore. Never clears either flag.
void noteStoreShopType(const QString &shopType);

// The 47 region words that open an address, in their fixed order.
const QStringList &regionWords();

// Caption of a goods-group use kind (1..5); empty for kinds without a caption.
QString goodsGroupUseKindCaption(int kind);

// Caption of a rider group kind (1..3); empty for kinds without a caption.
QString riderGroupKindCaption(int kind);

} // namespace kv

// True when the logged-in user's grade is grade or better (a smaller number means more rights, so a user
// of grade 2 passes the tests for 2, 3, 4, ...).
bool func_HasAuthGrade(int grade);
