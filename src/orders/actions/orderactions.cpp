// The order menu's copy, bundle-cancel and message actions.

#include "orders/actions/orderactions.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/messages/messages_send.h"

namespace kv::orders {

namespace {

// Carries out the order menu's copy and bundle-cancel actions and builds its messages. The two
// actions confirm with the user, join their values into one parameter text, call the server
// through callAction and turn the Outcome into boxes; an unknown result also reads the live tab
// again. They share the user set by setUser, which must come first, and bundleCancelThenHold also
// depends on m_lastStepDone left by procOrdBundleCancel. The message functions send nothing: they
// give the menu its texts and tags and turn a tag into a record with its receiver.
constexpr int kActionTimeoutMs = 30000;
const QString kFailText = QStringLiteral("실패했습니다.");

// The list is built on the first call and kept, so the returned reference stays valid. Both store
// submenus share it, and an edit here changes both.
const QStringList &storeTexts()
{
    static const QStringList texts{QStringLiteral("프로그램 재실행 해주세요."),
                                   QStringLiteral("사장님 페이충전해주세요."),
                                   QStringLiteral("현재 눈/우천 지연시간입니다."),
                                   QStringLiteral("현재 눈/우천 할증적용 중 입니다."),
                                   QStringLiteral("현재 콜이 많아 배송이 지연되고 있습니다."),
                                   QStringLiteral("주소가 틀렸습니다. 배송지 주소 확인해주세요."),
                                   QStringLiteral("공지를 확인해주세요.")};
    return texts;
}

const QStringList &riderTexts()
{
    static const QStringList texts{
        QStringLiteral("안전운행해주세요."),           QStringLiteral("사무실로 복귀해주세요."),
        QStringLiteral("프로그램 업데이트 해주세요."), QStringLiteral("공지를 확인해주세요."),
        QStringLiteral("상품이 변경되었습니다."),      QStringLiteral("대기자 콜수행해주세요. ")};
    return texts;
}

} // namespace

// Logs an outcome that is not done and hands it back unchanged. Telling the user is left to the
// caller, since the actions word and follow up their failures differently.
Outcome callAction(StatusServices &services, const QString &proc, const QString &callType, const QString &params)
{
    const Outcome o = services.write(proc, callType, params, kActionTimeoutMs);
    if (!o.done())
        services.log(o.logLine(proc));
    return o;
}

void tellUnknown(StatusServices &services, StatusTab tab)
{
    // The re-read starts first: it goes on while the box waits for the user.
    services.reload(tab);
    services.showMsg(unknownOutcomeText(), notDoneBoxKind());
}

// The server call takes these values by position, so their order must stay. The result is empty
// when a value holds the separator, which would shift the values after it.
std::optional<QString> copyParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                  const QString &tag)
{
    return kv::joinParams({ordNo, userId, userKind, tag});
}

std::optional<QString> bundleCancelParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                          const QString &status, const QString &type)
{
    return kv::joinParams({ordNo, userId, userKind, status, type});
}

void OrderActions::setUser(const QString &id, const QString &kind)
{
    m_userId = id;
    m_userKind = kind;
}

// Returns true only when the server reported the copy as done. Refusals that need no server come
// first, so the user is not asked about a copy that cannot go ahead.
bool OrderActions::copyOrder(const PopupFields &fields, int tag)
{
    if (fields.selectBm == QLatin1String("1")) {
        m_services.showMsg(kCopyRefusedBm, QStringLiteral("I"));
        return false;
    }
    if (fields.orderNo.isEmpty())
        return false;
    // Without a hold list this check is skipped. With one, an order whose last copy had an unknown
    // result is refused before the question.
    if (m_holds && m_holds->held(fields.orderNo)) {
        m_services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
        return false;
    }
    // Tag 1 asks for the "접수" copy and any other tag for the "요청" copy; the tag itself goes to the
    // server as given. Order 123 with tag 1 asks "123주문복사(접수) 하시겠습니까?".
    const QString question = fields.orderNo + (tag == 1 ? QStringLiteral("주문복사(접수) 하시겠습니까?")
                                                        : QStringLiteral("주문복사(요청) 하시겠습니까?"));
    if (m_services.showMsg(question, QStringLiteral("Q")) != 1)
        return false;
    const auto params = copyParams(fields.orderNo, m_userId, m_userKind, QString::number(tag));
    if (!params) {
        m_services.log(kCopyProc + QStringLiteral(" refused: a value holds the separator"));
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    const Outcome r = callAction(m_services, kCopyProc, kCopyCallType, *params);
    if (r.unknown()) {
        // The copy may or may not have been taken: the user is told and the live tab is read again, the
        // order held until then (a second copy would be a second order).
        if (m_holds)
            m_holds->hold(StatusTab::Live, fields.orderNo);
        // The hold is in place before this starts the re-read and opens its box, so a repeated
        // copy meets the check above.
        tellUnknown(m_services, StatusTab::Live);
        return false;
    }
    if (r.refused()) {
        m_services.showMsg(kFailText + QStringLiteral("\r\n") + r.msg, kv::notDoneBoxKind());
        return false;
    }
    m_services.showMsg(QStringLiteral("성공했습니다."), QStringLiteral("I"));
    if (!r.msg.trimmed().isEmpty())
        m_services.showMsg(r.msg, QStringLiteral("I"));
    m_services.reload(StatusTab::Live);
    return true;
}

// kBundleCancelStep is a local marker for the first of two steps; the server receives
// kBundleCancelOne in its place. For that type m_lastStepDone starts true and each failure turns
// it false. Other types leave the flag as it was.
bool OrderActions::procOrdBundleCancel(const QString &ordNo, const QString &status, const QString &type)
{
    const bool step = type == kBundleCancelStep;
    if (step)
        m_lastStepDone = true;
    const auto fail = [&] {
        if (step)
            m_lastStepDone = false;
        return false;
    };
    const auto params = bundleCancelParams(ordNo, m_userId, m_userKind, status, step ? kBundleCancelOne : type);
    // An empty order number is only logged, while a separator in a value is also shown to the
    // user. Neither reaches the server.
    if (!params || ordNo.isEmpty()) {
        m_services.log(kBundleCancelProc + QStringLiteral(" refused: no order or a value holds the separator"));
        if (!params)
            m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return fail();
    }
    const Outcome r = callAction(m_services, kBundleCancelProc, kBundleCancelCallType, *params);
    if (r.unknown()) {
        // The dispatch may or may not have been cancelled: the user is told, the live tab is read again,
        // and no hold follows.
        tellUnknown(m_services, StatusTab::Live);
        return fail();
    }
    if (r.refused()) {
        m_services.showMsg(kFailText + QStringLiteral("\r\n") + r.msg, r.boxKind());
        return fail();
    }
    // A first step that succeeds without a message shows no box, because the hold follows at once.
    // With a message the function still returns true but clears the flag, so the return value
    // alone does not say whether to go on.
    if (step) {
        // A word from the server on the first step ends the two-step action there.
        if (!r.msg.trimmed().isEmpty()) {
            m_lastStepDone = false;
            m_services.showMsg(r.msg, QStringLiteral("I"));
        }
    } else {
        m_services.showMsg(kStatusChangedText + QStringLiteral("\r\n") + r.msg, QStringLiteral("I"));
    }
    return true;
}

bool OrderActions::bundleCancel(const PopupFields &fields, int tag)
{
    if (m_services.showMsg(kv::statusChangeQuestion(fields.orderNo), QStringLiteral("Q")) != 1)
        return false;
    return procOrdBundleCancel(fields.orderNo, fields.orderStatus, QString::number(tag));
}

void OrderActions::bundleCancelThenHold(
    const PopupFields &fields, int groupNo, OrderStatusActions &status,
    const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate)
{
    const QString ordNo = fields.orderNo; // before any box: the focus may move while one is open
    if (m_services.showMsg(kv::statusChangeQuestion(ordNo), QStringLiteral("Q")) != 1)
        return;
    // The return value is left unused on purpose: m_lastStepDone also turns false when the server
    // accepted the step but sent a message.
    procOrdBundleCancel(ordNo, fields.orderStatus, kBundleCancelStep);
    if (!m_lastStepDone)
        return;
    // The hold goes to the order as it stands after the first step: requested, without rider and bundle.
    status.setUser(m_userId, m_userKind);
    status.holdAfterFirstStep(ordNo, QStringLiteral("NOrdBundleOneCancelWaitClick"), true, groupNo, reevaluate);
}

namespace {

// A receiver kind of the message menus: the receiver group type and the field holding its code.
struct MessageReceiver
{
    const char *type;
    // A pointer to member lets a receiver table name the field before any order is known;
    // orderMessage reads it from the fields it is given.
    QString PopupFields::*code;
};

// The message of the order to the receiver of tag (1 the first receiver); a tag of no receiver leaves
// the message without one, which the sender refuses.
TMSG_LIST orderMessage(TMSG_LIST m, const PopupFields &fields, int tag,
                       std::initializer_list<MessageReceiver> receivers)
{
    m.CON_SEQ_NO = fields.orderNo;
    // Tags count from 1 and the list from 0: with five receivers tag 5 takes entry 4, while tags 0
    // and 6 match none. The size is cast to int so that a negative tag compares correctly.
    if (tag >= 1 && tag <= int(receivers.size())) {
        const MessageReceiver &r = *(receivers.begin() + (tag - 1));
        m.RCV_GRP_TYPE = QString::fromLatin1(r.type);
        m.RCV_GRP_CODE = fields.*r.code;
    }
    return m;
}

} // namespace

// Builds the message from the chosen text, adding the receipt number and the manager's group name
// on two further lines. Tags 1 and 2 go to the stores in ordStCode and cthStCode; 3, 4 and 5 all
// go to the rider in cthWkCode and differ in title and added value.
TMSG_LIST presetMessageRecord(const PopupFields &fields, int tag, const QString &text)
{
    TMSG_LIST m = orderMessage(
        kv::newOutgoingMessage(text, text + QStringLiteral("\n접수번호 : [ ") + kv::receiptNumber(fields.orderNo) +
                                         QStringLiteral(" ]\n관리자명 : [") + USER_INFO.GRP_NAME + QLatin1Char(']')),
        fields, tag,
        {{"3", &PopupFields::ordStCode},
         {"3", &PopupFields::cthStCode},
         {"W", &PopupFields::cthWkCode},
         {"W", &PopupFields::cthWkCode},
         {"W", &PopupFields::cthWkCode}});
    // Tags 4 and 5 ask the rider to phone someone, so a fixed title replaces the text's own and
    // ADD_VALUE_1 carries the number: the user's AUTH_TEL for 4, the store's ordStTel for 5.
    if (tag == 4) {
        m.MSG_TITLE = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
        m.ADD_VALUE_1 = USER_INFO.AUTH_TEL.str();
    } else if (tag == 5) {
        m.MSG_TITLE = QStringLiteral("[가맹점으로 전화주세요.]");
        m.ADD_VALUE_1 = fields.ordStTel;
    }
    return m;
}

// Starts from empty texts and uses its own tag numbers, which are not those of
// presetMessageRecord: tag 2 here means cthBrCode, there cthStCode. Take the tag from
// directInputTag.
TMSG_LIST directMessageRecord(const PopupFields &fields, int tag)
{
    return orderMessage(kv::newOutgoingMessage(QString(), QString()), fields, tag,
                        {{"3", &PopupFields::ordStCode},
                         {"5", &PopupFields::cthBrCode},
                         {"2", &PopupFields::cthStCode},
                         {"W", &PopupFields::cthWkCode}});
}

// Pairs each text with the tag presetMessageRecord expects, so the order of its receiver table
// must match the numbers here. A submenu without preset texts, such as NEtcWkBrMsg, gives an empty
// list.
QList<PresetMessageItem> presetMessages(MenuItem submenu)
{
    QList<PresetMessageItem> out;
    const auto add = [&out](int tag, const QStringList &texts) {
        for (const QString &t : texts)
            out.append({tag, t});
    };
    switch (submenu) {
    case MenuItem::NEtcStMsg:
        add(1, storeTexts());
        break;
    case MenuItem::NEtcWkStMsg:
        add(2, storeTexts());
        break;
    case MenuItem::NEtcDvryMsg:
        add(3, riderTexts());
        break;
    default:
        break;
    }
    return out;
}

// Gives the position in directMessageRecord's receiver table. NEtcWkStMsg is 3 here but 2 in
// presetMessages, so the two must not be mixed. Other submenus give 0, which leaves the message
// without a receiver.
int directInputTag(MenuItem submenu)
{
    switch (submenu) {
    case MenuItem::NEtcStMsg:
        return 1;
    case MenuItem::NEtcWkBrMsg:
        return 2;
    case MenuItem::NEtcWkStMsg:
        return 3;
    case MenuItem::NEtcDvryMsg:
        return 4;
    default:
        return 0;
    }
}

} // namespace kv::orders
