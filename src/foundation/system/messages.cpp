/*
 * Keeps a set of shared caption strings filled from one table and builds the Korean questions and
 * notices about orders. The language code picks a message set, and applying that set writes each
 * row's text through the row's pointer into its global, so code that reads the globals sees empty
 * strings until a set has been applied. The order texts further down are assembled from fixed
 * Korean pieces and do not follow the language code, except that the plain status question takes
 * its wording from the table.
 */
#include "foundation/system/messages.h"

#include "foundation/records/globals.h"

#include <QHash>

#include <array>

QString LAN_FAIL;
QString LAN_SAVED;
QString LAN_SENT;
QString LAN_DISPATCHED;
QString LAN_SUCCESS;
QString LAN_ALL;
QString LAN_NORMAL;
QString LAN_STOP;
QString LAN_RETIRED;
QString LAN_CASH_SHORT;
QString LAN_SUN;
QString LAN_MON;
QString LAN_TUE;
QString LAN_WED;
QString LAN_THU;
QString LAN_FRI;
QString LAN_SAT;
QString LAN_WEEK;
QString LAN_BR_NAME;
QString LAN_BR_CODE;
QString LAN_HD_NAME;
QString LAN_HD_CODE;
QString LAN_HD;
QString LAN_BR;
QString LAN_MAIN;
QString LAN_SUB;
QString LAN_GENERAL;
QString LAN_AFTER_DISPATCH;
QString LAN_COOKING;
QString LAN_DISPATCH_RIDER;
QString LAN_UNLIMITED;
QString LAN_CASH_HISTORY;
QString LAN_SYNC;
QString LAN_OK;
QString LAN_YES;
QString LAN_NO;
QString LAN_GROUP;
QString LAN_ADD;
QString LAN_EDIT;
QString LAN_DELETE;
QString LAN_UNDELETE;
QString LAN_SEQ;
QString LAN_DONE;
QString LAN_NET_FAIL;
QString LAN_LOGIN_FAIL;
QString LAN_STATUS_CHANGED;
QString LAN_STATUS_CHANGE_ASK;
QString LAN_NO_RIDER;
QString LAN_NO_DATA;
QString LAN_NO_GROUP;

namespace {

// Ties a global to its own name, so it can be found by text, and to its wording in the two sets.
// The literals are UTF-8 and are converted only when a set is applied.
struct MessageRow
{
    QString *var;
    const char *name;
    const char *first;
    const char *second; // nullptr: same as the first set
};

// clang-format off
const std::array<MessageRow, 50> &messageRows()
{
    // The size is part of the type: a row too many does not compile, but a row too few would leave
    // a zeroed entry whose null var the loops below dereference. Change the 50 here and in the
    // return type together with the rows.
    static const std::array<MessageRow, 50> rows{{
        {&LAN_FAIL, "LAN_FAIL", "실패했습니다.", nullptr},
        {&LAN_SAVED, "LAN_SAVED", "저장했습니다.", nullptr},
        {&LAN_SENT, "LAN_SENT", "송금했습니다.", nullptr},
        {&LAN_DISPATCHED, "LAN_DISPATCHED", "배차되었습니다.", nullptr},
        {&LAN_SUCCESS, "LAN_SUCCESS", "성공했습니다.", nullptr},
        {&LAN_ALL, "LAN_ALL", "전체", "全部"},
        {&LAN_NORMAL, "LAN_NORMAL", "정상", "正常"},
        {&LAN_STOP, "LAN_STOP", "정지", "停止"},
        {&LAN_RETIRED, "LAN_RETIRED", "퇴직", "退休"},
        {&LAN_CASH_SHORT, "LAN_CASH_SHORT", "캐쉬부족", "余額不足"},
        {&LAN_SUN, "LAN_SUN", "일", nullptr},
        {&LAN_MON, "LAN_MON", "월", nullptr},
        {&LAN_TUE, "LAN_TUE", "화", nullptr},
        {&LAN_WED, "LAN_WED", "수", nullptr},
        {&LAN_THU, "LAN_THU", "목", nullptr},
        {&LAN_FRI, "LAN_FRI", "금", nullptr},
        {&LAN_SAT, "LAN_SAT", "토", nullptr},
        {&LAN_WEEK, "LAN_WEEK", "일월화수목금토", nullptr},
        {&LAN_BR_NAME, "LAN_BR_NAME", "총판명", nullptr},
        {&LAN_BR_CODE, "LAN_BR_CODE", "총판코드", nullptr},
        {&LAN_HD_NAME, "LAN_HD_NAME", "제휴본사명", nullptr},
        {&LAN_HD_CODE, "LAN_HD_CODE", "제휴본사코드", nullptr},
        {&LAN_HD, "LAN_HD", "제휴본사", nullptr},
        {&LAN_BR, "LAN_BR", "총판", nullptr},
        {&LAN_MAIN, "LAN_MAIN", "메인", nullptr},
        {&LAN_SUB, "LAN_SUB", "종속", nullptr},
        {&LAN_GENERAL, "LAN_GENERAL", "일반", nullptr},
        {&LAN_AFTER_DISPATCH, "LAN_AFTER_DISPATCH", "배차후", nullptr},
        {&LAN_COOKING, "LAN_COOKING", "조리", nullptr},
        {&LAN_DISPATCH_RIDER, "LAN_DISPATCH_RIDER", "배차배송원", nullptr},
        {&LAN_UNLIMITED, "LAN_UNLIMITED", "무제한", nullptr},
        {&LAN_CASH_HISTORY, "LAN_CASH_HISTORY", "캐쉬내역", nullptr},
        {&LAN_SYNC, "LAN_SYNC", "동기화", nullptr},
        {&LAN_OK, "LAN_OK", "확인", nullptr},
        {&LAN_YES, "LAN_YES", "예", nullptr},
        {&LAN_NO, "LAN_NO", "아니오", nullptr},
        {&LAN_GROUP, "LAN_GROUP", "그룹", nullptr},
        {&LAN_ADD, "LAN_ADD", "추가", nullptr},
        {&LAN_EDIT, "LAN_EDIT", "수정", nullptr},
        {&LAN_DELETE, "LAN_DELETE", "삭제", nullptr},
        {&LAN_UNDELETE, "LAN_UNDELETE", "삭제취소", nullptr},
        {&LAN_SEQ, "LAN_SEQ", "순번", nullptr},
        {&LAN_DONE, "LAN_DONE", "처리되었습니다", nullptr},
        {&LAN_NET_FAIL, "LAN_NET_FAIL", "인터넷 연결이 원활하지 정보 요청에 실패했습니다.", nullptr},
        {&LAN_LOGIN_FAIL, "LAN_LOGIN_FAIL", "로그인에 실패했습니다.", nullptr},
        {&LAN_STATUS_CHANGED, "LAN_STATUS_CHANGED", "상태가 변경되었습니다.", nullptr},
        {&LAN_STATUS_CHANGE_ASK, "LAN_STATUS_CHANGE_ASK", "상태를 변경하시겠습니까?", nullptr},
        {&LAN_NO_RIDER, "LAN_NO_RIDER", "배송가능한 배송원이 없습니다.", "배차가능한 배송원이 없습니다."},
        {&LAN_NO_DATA, "LAN_NO_DATA", "데이터가 없습니다.", nullptr},
        {&LAN_NO_GROUP, "LAN_NO_GROUP", "선택된 그룹이 없습니다.", nullptr},
    }};
    return rows;
}
// clang-format on

} // namespace

// The texts are copied at the time of the call, so a later change of gs_LangCode shows only after
// calling this again.
void proc_SetLanguage()
{
    kv::applyMessageSet(kv::messageSetFor(gs_LangCode));
}

namespace kv {

// The match is exact: "0002" selects the second set, while "2", an empty code or any other value
// falls to the first.
MessageSet messageSetFor(const QString &langCode)
{
    return langCode == QLatin1String("0002") ? MessageSet::Second : MessageSet::First;
}

void applyMessageSet(MessageSet set)
{
    for (const MessageRow &row : messageRows()) {
        // The fallback is decided row by row: under the second set LAN_ALL becomes "全部", while
        // LAN_SUN, which has no second text, stays "일". Every row is assigned, so switching sets
        // leaves nothing of the previous one behind.
        const char *text = (set == MessageSet::Second && row.second) ? row.second : row.first;
        *row.var = QString::fromUtf8(text);
    }
}

// Afterwards statusChangeQuestion uses its built-in wording until a set is applied again.
void clearMessageTexts()
{
    for (const MessageRow &row : messageRows())
        row.var->clear();
}

QStringList messageTextNames()
{
    QStringList names;
    names.reserve(int(messageRows().size()));
    for (const MessageRow &row : messageRows())
        names << QLatin1String(row.name);
    return names;
}

// Case-sensitive search by the variable's name. The result points at the live global, not a copy,
// so writing through it changes the caption for all its readers; an unknown name gives nullptr.
QString *messageText(const QString &name)
{
    for (const MessageRow &row : messageRows()) {
        if (name == QLatin1String(row.name))
            return row.var;
    }
    return nullptr;
}

namespace {

// "주문 <번호>" and the particle after it, or nothing without a number.
QString orderNamed(const QString &ordNo, const char *particle)
{
    return ordNo.isEmpty() ? QString() : QStringLiteral("주문 ") + ordNo + QString::fromUtf8(particle);
}

} // namespace

// A caption takes precedence over the table's wording: "15" with "완료" gives "주문 15: 완료 하시겠습니까?".
// Without a number the sentence simply starts at the caption or the question.
QString statusChangeQuestion(const QString &ordNo, const QString &caption)
{
    if (!caption.isEmpty())
        return orderNamed(ordNo, ": ") + caption + QStringLiteral(" 하시겠습니까?");
    // The literal stands in while the global is still empty, so the user is never asked a blank
    // question.
    const QString tail =
        LAN_STATUS_CHANGE_ASK.isEmpty() ? QStringLiteral("상태를 변경하시겠습니까?") : LAN_STATUS_CHANGE_ASK;
    return orderNamed(ordNo, "의 ") + tail;
}

QString unknownNotReadAgainText()
{
    return QStringLiteral("서버의 응답을 받지 못해 처리 결과를 알 수 없습니다.\n"
                          "처리되었는지 확인한 뒤 필요하면 다시 하세요.");
}

QString receiptNotPrintedText(const QString &ordNo)
{
    return QStringLiteral("주문 %1의 영수증 정보를 받지 못해 영수증을 인쇄하지 못했습니다.\r\n"
                          "주문을 선택하고 \"인쇄\"로 다시 인쇄하세요.")
        .arg(ordNo);
}

QString cancelQuestion(const QString &ordNo)
{
    // The case without a number needs its own sentence, because orderNamed would return nothing
    // and the question would lose its object.
    return ordNo.isEmpty() ? QStringLiteral("주문을 취소하시겠습니까?")
                           : orderNamed(ordNo, "을(를) ") + QStringLiteral("취소하시겠습니까?");
}

QString dispatchQuestion(const QString &ordNo, const QString &rider)
{
    // The trailing blank belongs to the rider part, so leaving the rider out still gives correct
    // spacing: "배송원을 변경하시겠습니까?".
    const QString to = rider.isEmpty() ? QString() : rider + QStringLiteral(" 배송원으로 ");
    return orderNamed(ordNo, ": ") + QStringLiteral("배차되어 있는 상태입니다.\r\n배송원을 ") + to +
           QStringLiteral("변경하시겠습니까?");
}

// An unknown code gives an empty string, which statusQuestionFor relies on. Names are not unique
// (1002 and 1007 are both "대기"), so a name cannot be turned back into its code.
QString orderStatusName(const QString &code)
{
    // The platform's order status codes; they are fixed by the server, the captions by its code list.
    static const QHash<QString, QString> names = {
        {QStringLiteral("1001"), QStringLiteral("접수")},         {QStringLiteral("1002"), QStringLiteral("대기")},
        {QStringLiteral("1003"), QStringLiteral("대기해제")},     {QStringLiteral("1004"), QStringLiteral("예약")},
        {QStringLiteral("1005"), QStringLiteral("예약해제")},     {QStringLiteral("1006"), QStringLiteral("재접수")},
        {QStringLiteral("1007"), QStringLiteral("대기")},         {QStringLiteral("2001"), QStringLiteral("요청")},
        {QStringLiteral("2002"), QStringLiteral("가배차")},       {QStringLiteral("3001"), QStringLiteral("배차")},
        {QStringLiteral("3002"), QStringLiteral("배차취소")},     {QStringLiteral("3003"), QStringLiteral("출발")},
        {QStringLiteral("3004"), QStringLiteral("출발취소")},     {QStringLiteral("3005"), QStringLiteral("상품완료")},
        {QStringLiteral("3006"), QStringLiteral("상품완료취소")}, {QStringLiteral("4001"), QStringLiteral("완료")},
        {QStringLiteral("4002"), QStringLiteral("취소")},         {QStringLiteral("4003"), QStringLiteral("문의")},
        {QStringLiteral("4004"), QStringLiteral("주문거절")},
    };
    return names.value(code);
}

QString statusQuestionFor(const QString &ordNo, const QString &target)
{
    // Cancelling is tested before the lookup because 4002 also has a name in the table and would
    // otherwise get the general wording.
    if (target == QLatin1String("4002"))
        return cancelQuestion(ordNo);
    // The user reads what the order becomes before saying yes.
    const QString name = orderStatusName(target);
    if (name.isEmpty() || ordNo.isEmpty())
        return statusChangeQuestion(ordNo);
    // The number is already in the first line, so the question is built with an empty one to avoid
    // repeating it: "15" and "4001" give "주문 15 → 완료", then the plain status question on the next
    // line.
    return QStringLiteral("주문 ") + ordNo + QStringLiteral(" → ") + name + QStringLiteral("\r\n") +
           statusChangeQuestion(QString());
}

} // namespace kv
