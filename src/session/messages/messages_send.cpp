// Sending messages without windows.
#include "session/messages/messages_send.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/lists/loader.h"
#include "session/messages/messages_poll.h"

namespace kv {

namespace {

// An empty value still adds its separator, so later values keep their position in the request.
QString joinValues(const QStringList &values)
{
    QString out;
    for (const QString &v : values)
        out += v + kParamSep;
    return out;
}

// Sends one request and sorts the result into four outcomes: done, reply lost, never sent and
// refused. The braces fill SendOutcome in field order: ok, error, text, unknown.
SendOutcome call(const QString &proc, const QString &params, const QString &okText)
{
    const Outcome o = callForOutcome(go_TcpClient, proc, QStringLiteral("MSG2"), params, 30000);
    if (o.done())
        return {true, false, okText};
    proc_WriteLog(o.logLine(proc));
    if (o.unknown()) {
        // The server may hold the message: the message list is read again before the user is told, and
        // nothing is sent again by itself.
        proc_CHECK_Message(false);
        return {false, false, o.userText(), true};
    }
    // A request that was not sent leaves error false, so boxKind gives the information box.
    if (!o.sent)
        return {false, false, o.userText()};
    // Only a request that was sent and then refused gets here; the server's own message stands
    // below the general failure line.
    return {false, true, LAN_FAIL + QLatin1Char('\n') + o.msg};
}

} // namespace

QString SendOutcome::boxKind() const
{
    return error || unknown ? notDoneBoxKind() : QStringLiteral("I");
}

QString freeTextProblem(const QString &text)
{
    if (text.contains(kParamSep))
        return QStringLiteral("입력한 내용에 사용할 수 없는 문자(│)가 있습니다.\r\n지우고 다시 입력해주세요.");
    return {};
}

QString receiptNumber(const QString &conSeqNo)
{
    // The offset counts from 0, so "202401000123" yields "000123" and the result is "123". An
    // order number of six characters or fewer leaves nothing to convert, and like a non-digit in
    // that part it gives "0".
    bool ok = false;
    const qlonglong n = conSeqNo.mid(6, 6).toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

QString replyParams(const TMSG_LIST &m)
{
    // Sixteen values matched by position, so the order must not change. CON_TYPE is not among
    // them, although buildReplyMessage fills it.
    return joinValues({m.MSG_NO, m.BTN_1_TYPE, m.MSG_TYPE_CD, m.CON_SEQ_NO, m.MSG_TITLE, m.MSG_CONTENT, m.SND_GRP_TYPE,
                       m.SND_GRP_CODE, m.SND_GRP_ID, m.SND_DEVICE_ID, m.SND_DEVICE_TYPE, m.RCV_GRP_TYPE, m.RCV_GRP_CODE,
                       m.RCV_GRP_ID, m.RCV_DEVICE_ID, m.RCV_DEVICE_TYPE});
}

QString sendParams(const TMSG_LIST &m)
{
    // Twenty values in a different order from replyParams. MSG_NO and BTN_1_TYPE are left out
    // here.
    return joinValues({m.CHNL_TYPE,    m.VIEW_TYPE,    m.MSG_TYPE_CD, m.MSG_TITLE,     m.MSG_CONTENT,
                       m.CON_TYPE,     m.CON_SEQ_NO,   m.ADD_VALUE_1, m.ADD_VALUE_2,   m.ADD_VALUE_3,
                       m.SND_GRP_TYPE, m.SND_GRP_CODE, m.SND_GRP_ID,  m.SND_DEVICE_ID, m.SND_DEVICE_TYPE,
                       m.RCV_GRP_TYPE, m.RCV_GRP_CODE, m.RCV_GRP_ID,  m.RCV_DEVICE_ID, m.RCV_DEVICE_TYPE});
}

// Turns the answered message around: its sender fields become the receiver fields, and the current
// user becomes the sender. MSG_NO and MSG_TYPE_CD are kept from the answered message.
TMSG_LIST buildReplyMessage(const TMSG_LIST &a, const QString &kind, const QString &conType, const QString &conSeqNo,
                            const QString &title, const QString &replyText)
{
    TMSG_LIST m;
    m.MSG_NO = a.MSG_NO;
    m.MSG_TYPE_CD = a.MSG_TYPE_CD;
    m.MSG_TITLE = QStringLiteral("Re:") + title;
    // The receipt line is added even without a usable order number, and then shows 0.
    m.MSG_CONTENT = replyText + QStringLiteral("\n접수번호 : [ ") + receiptNumber(conSeqNo) +
                    QStringLiteral(" ]\n관리자명 : [") + USER_INFO.GRP_NAME + QLatin1Char(']');
    m.BTN_1_TYPE = kind;
    m.CON_TYPE = conType;
    m.CON_SEQ_NO = conSeqNo;
    m.SND_GRP_TYPE = QString(userKind());
    m.SND_GRP_CODE = USER_INFO.USER_CODE.str();
    m.SND_GRP_ID = USER_INFO.ID;
    // The sender device depends on the button kind: "4" takes MC from USER_INFO, every other kind
    // takes HS.
    m.SND_DEVICE_ID = kind == QLatin1String("4") ? USER_INFO.MC.str() : USER_INFO.HS.str();
    m.SND_DEVICE_TYPE = QStringLiteral("C");
    m.RCV_GRP_TYPE = a.SND_GRP_TYPE;
    m.RCV_GRP_CODE = a.SND_GRP_CODE;
    m.RCV_GRP_ID = a.SND_GRP_ID;
    m.RCV_DEVICE_ID = a.SND_DEVICE_ID;
    m.RCV_DEVICE_TYPE = a.SND_DEVICE_TYPE;
    return m;
}

SendOutcome proc_Reply_Msg(const TMSG_LIST &reply, const QString &buttonCaption)
{
    // Title and content are joined only for this test, so a separator in either one stops the
    // reply before a request is made.
    const QString problem = freeTextProblem(reply.MSG_TITLE + reply.MSG_CONTENT);
    if (!problem.isEmpty())
        return {false, false, problem};
    // The button's caption becomes part of the success text only for type 1008 and only when there
    // is one; otherwise the general success text is used.
    const QString ok = !buttonCaption.isEmpty() && reply.MSG_TYPE_CD == "1008"
                           ? buttonCaption + QStringLiteral(" 되었습니다.")
                           : LAN_SUCCESS;
    return call(kMsgReplyProc, replyParams(reply), ok);
}

SendOutcome sendMessage(const TMSG_LIST &msg)
{
    // newOutgoingMessage leaves the receiver empty, so a record whose receiver was never filled in
    // stops here.
    if (msg.RCV_GRP_CODE.str().trimmed().isEmpty())
        return {false, false, QStringLiteral("받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다.")};
    const QString problem = freeTextProblem(msg.MSG_TITLE + msg.MSG_CONTENT);
    if (!problem.isEmpty())
        return {false, false, problem};
    return call(kMsgSendProc, sendParams(msg), LAN_SUCCESS);
}

TMSG_LIST newOutgoingMessage(const QString &title, const QString &content)
{
    // Fills everything but the receiver; the caller sets RCV_GRP_TYPE and RCV_GRP_CODE before
    // sending.
    TMSG_LIST m;
    m.CHNL_TYPE = QStringLiteral("1");
    m.VIEW_TYPE = QStringLiteral("3");
    m.MSG_TYPE_CD = QStringLiteral("4001");
    m.MSG_TITLE = title;
    m.MSG_CONTENT = content;
    m.CON_TYPE = QStringLiteral("0");
    m.SND_GRP_TYPE = QString(userKind());
    m.SND_GRP_CODE = USER_INFO.USER_CODE.str();
    m.SND_GRP_ID = USER_INFO.ID;
    m.SND_DEVICE_ID = USER_INFO.MC.str();
    m.SND_DEVICE_TYPE = QStringLiteral("C");
    return m;
}

const QList<CannedRiderMessage> &cannedRiderMessages()
{
    // Built once on the first call, so the returned reference stays valid. The first number is the
    // tag that cannedRiderRecord branches on; a new tag needs a case there, or its record has no
    // receiver.
    static const QList<CannedRiderMessage> items{
        {4, QStringLiteral("제휴본사/총판으로 전화주세요.")}, {3, QStringLiteral("안전운행해주세요.")},
        {3, QStringLiteral("사무실로 복귀해주세요.")},        {3, QStringLiteral("프로그램 업데이트 해주세요.")},
        {3, QStringLiteral("공지를 확인해주세요.")},          {3, QStringLiteral("상품이 변경되었습니다.")},
        {3, QStringLiteral("대기자 콜수행해주세요. ")},
    };
    return items;
}

TMSG_LIST cannedRiderRecord(int tag, const QString &text, const QString &wkCode)
{
    // The title is the bare text, while the content also gets the manager line.
    TMSG_LIST m =
        newOutgoingMessage(text, text + QStringLiteral("\n관리자명 : [") + USER_INFO.GRP_NAME + QLatin1Char(']'));
    if (tag == 3 || tag == 4) {
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = wkCode;
    }
    // Only the title is replaced and the telephone number added; the content built above stays.
    if (tag == 4) {
        m.MSG_TITLE = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
        m.ADD_VALUE_1 = USER_INFO.AUTH_TEL.str();
    }
    return m;
}

TMSG_LIST directRiderRecord(const QString &wkCode)
{
    TMSG_LIST m = newOutgoingMessage(QString(), QString());
    m.RCV_GRP_TYPE = QStringLiteral("W");
    m.RCV_GRP_CODE = wkCode;
    return m;
}

QString receiverText(const TMSG_LIST &msg)
{
    const QString type = msg.RCV_GRP_TYPE.str().trimmed();
    const QString code = msg.RCV_GRP_CODE.str().trimmed();
    if (code.isEmpty())
        return {};
    QString kind;
    QString name;
    if (type == QLatin1String("W")) {
        kind = QStringLiteral("배송원");
    } else if (type == QLatin1String("2") || type == QLatin1String("3")) {
        kind = QStringLiteral("가맹점");
        // When no store matches, name stays empty and only the kind and code are shown.
        for (const TST_LIST &st : ST_LIST)
            if (st.ST_CODE.str() == code) {
                name = st.ST_NAME.trimmed();
                break;
            }
    } else if (type == QLatin1String("5")) {
        kind = QStringLiteral("총판");
    } else if (type == QLatin1String("7")) {
        kind = QStringLiteral("본사");
    } else if (type == QLatin1String("1")) {
        kind = QStringLiteral("상담원");
    }
    QStringList parts;
    for (const QString &p : {kind, name})
        if (!p.isEmpty())
            parts << p;
    // The code gets parentheses only when something precedes it: type "W" with code "123" gives
    // "배송원 (123)", while an unlisted type gives just "123".
    parts << (parts.isEmpty() ? code : QString(QLatin1Char('(') + code + QLatin1Char(')')));
    return parts.join(QLatin1Char(' '));
}

TMSG_LIST composeMessage(const TMSG_LIST &base, const QString &title, const QString &body, const QString &ordNo,
                         const QString &grpName, QString *problem)
{
    TMSG_LIST m = base;
    QString t = title;
    // A blank title is taken from the body: a first line of up to ten characters is used whole,
    // otherwise the first ten characters of the trimmed body. "Please call the office" becomes
    // "Please cal".
    if (t.trimmed().isEmpty()) {
        const QString first = body.section(QLatin1Char('\n'), 0, 0);
        t = first.size() <= 10 ? first : body.trimmed().left(10);
    }
    QString content = body;
    if (!ordNo.isEmpty())
        content += QStringLiteral("\n접수번호 : [ ") + ordNo + QStringLiteral(" ]");
    content += QStringLiteral("\n관리자명 : [") + grpName + QLatin1Char(']');
    m.MSG_TITLE = t;
    m.MSG_CONTENT = content;
    // The separator test looks at what the user typed, but the sizes are measured on the final
    // title and content, so the appended lines use up part of the 500 bytes. Limits count UTF-8
    // bytes, and a Hangul syllable takes three: 33 syllables (99 bytes) fit in a title, 34 (102)
    // do not. The first problem found wins.
    QString p = freeTextProblem(title + body);
    if (p.isEmpty() && t.toUtf8().size() > 100)
        p = QStringLiteral("제목을 줄이세요");
    else if (p.isEmpty() && content.toUtf8().size() > 500)
        p = QStringLiteral("내용을 줄이세요");
    // Written on success too, which clears an old text. The record is returned even on a refusal,
    // so the caller must look at problem before sending it.
    if (problem)
        *problem = p;
    return m;
}

} // namespace kv
