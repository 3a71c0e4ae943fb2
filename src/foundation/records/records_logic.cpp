/*
 * Splits the user-type code into a kind (first character) and a grade (the next three), and
 * derives the user record's fields from them. The apply functions write into the record they are
 * given, while noteStoreShopType() sets session-wide flags and func_HasAuthGrade() reads the
 * global USER_INFO. The captions and region words are fixed texts that depend on no session state.
 */
#include "foundation/records/records_logic.h"

#include "foundation/records/globals.h"

namespace kv {

QChar userKind(const QString &userTypeCode)
{
    return userTypeCode.isEmpty() ? QChar() : userTypeCode.at(0);
}

int authGradeFromTypeCode(const QString &userTypeCode)
{
    constexpr int fewestRights = 10;
    // mid() returns what there is of a short code: "7" leaves nothing and gets 10, while "702"
    // leaves "02" and gets grade 2.
    const QString digits = userTypeCode.mid(1, 3);
    if (digits.isEmpty())
        return fewestRights;
    // Only plain decimal digits count: a sign, blank or other character must never yield a grade
    // with more rights than the code states.
    int grade = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fewestRights;
        // "012" goes 0, 1, 12; with three digits at most the grade cannot pass 999.
        grade = grade * 10 + (c.unicode() - '0');
    }
    return grade;
}

bool isHdBrMasterType(const QString &userTypeCode)
{
    const QChar kind = userKind(userTypeCode);
    // The length is tested first because at(3) needs four characters. "7010" is a master and
    // "7011" is not.
    return userTypeCode.size() >= 4 && userTypeCode.at(3) == QLatin1Char('0') &&
           (kind == QLatin1Char('7') || kind == QLatin1Char('5'));
}

void applyUserTypeCode(TUSER_INFO &user)
{
    user.UserAuthGrade = authGradeFromTypeCode(user.USER_TYPE_CD);
    user.HDBR_MASTER_YN = isHdBrMasterType(user.USER_TYPE_CD);
}

// HD, BR and MNG_DVRY_TYPE_CD must be filled in before the call, since their present values are
// what gets copied or tested.
void applyUserKindCodes(TUSER_INFO &user)
{
    const QChar kind = userKind(user.USER_TYPE_CD);
    // Reset first, so a "Y" from an earlier call does not outlast a change of kind or an emptied
    // delivery type.
    user.BR_DVRY_YN = "N";
    if (kind == QLatin1Char('7') || kind == QLatin1Char('1')) {
        user.USER_CODE = user.HD.str();
    } else if (kind == QLatin1Char('5')) {
        user.USER_CODE = user.BR.str();
        if (!user.MNG_DVRY_TYPE_CD.str().trimmed().isEmpty())
            user.BR_DVRY_YN = "Y";
    }
}

void noteStoreShopType(const QString &shopType)
{
    // Only a single character counts: an empty text or "12" changes nothing, and neither does "7",
    // which is outside both ranges below.
    if (shopType.size() != 1)
        return;
    const QChar c = shopType.at(0);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('3'))
        gb_HasDeliveryStore = true;
    else if (c >= QLatin1Char('4') && c <= QLatin1Char('6'))
        gb_HasCourierStore = true;
}

const QStringList &regionWords()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList words = {
        QStringLiteral("서울"),           QStringLiteral("서울시"),         QStringLiteral("서울특별시"),
        QStringLiteral("부산"),           QStringLiteral("부산시"),         QStringLiteral("부산광역시"),
        QStringLiteral("대구"),           QStringLiteral("대구시"),         QStringLiteral("대구광역시"),
        QStringLiteral("인천"),           QStringLiteral("인천시"),         QStringLiteral("인천광역시"),
        QStringLiteral("광주"),           QStringLiteral("광주시"),         QStringLiteral("광주광역시"),
        QStringLiteral("대전"),           QStringLiteral("대전시"),         QStringLiteral("대전광역시"),
        QStringLiteral("울산"),           QStringLiteral("울산시"),         QStringLiteral("울산광역시"),
        QStringLiteral("세종"),           QStringLiteral("세종시"),         QStringLiteral("세종특별자치시"),
        QStringLiteral("경기"),           QStringLiteral("경기도"),         QStringLiteral("강원"),
        QStringLiteral("강원도"),         QStringLiteral("충청도"),         QStringLiteral("충북"),
        QStringLiteral("충청북도"),       QStringLiteral("충남"),           QStringLiteral("충청남도"),
        QStringLiteral("전라도"),         QStringLiteral("전북"),           QStringLiteral("전라북도"),
        QStringLiteral("전남"),           QStringLiteral("전라남도"),       QStringLiteral("경상도"),
        QStringLiteral("경북"),           QStringLiteral("경상북도"),       QStringLiteral("경남"),
        QStringLiteral("경상남도"),       QStringLiteral("제주"),           QStringLiteral("제주시"),
        QStringLiteral("제주특별자치시"), QStringLiteral("제주특별자치도"),
    };
    return words;
}

QString goodsGroupUseKindCaption(int kind)
{
    // Kind 2 has no caption and gets the empty text, like a number out of range.
    switch (kind) {
    case 1:
        return QStringLiteral("매장판매상품");
    case 3:
        return QStringLiteral("배달주문상품");
    case 4:
        return QStringLiteral("상품통계용");
    case 5:
        return QStringLiteral("프린터용");
    default:
        return {};
    }
}

QString riderGroupKindCaption(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("당일전체건수별");
    case 3:
        return QStringLiteral("대행료구간별");
    default:
        return {};
    }
}

} // namespace kv

bool func_HasAuthGrade(int grade)
{
    // A user whose code gave no readable grade holds 10 and so fails each test for 0 to 9.
    return grade >= USER_INFO.UserAuthGrade;
}
