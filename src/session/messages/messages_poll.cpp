// Server messages without windows: poll, actions by type and the day file.
#include "session/messages/messages_poll.h"

#include "foundation/system/services.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "channel/servercall.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp949.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "platform/processes.h"
#include "session/lists/loader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <exception>

namespace kv {

namespace {

MessageEffects g_defaultEffects;
kv::ServiceRef<MessageEffects> g_effects{"messages.effects"};

const QChar kFieldEnd(0x03);
const QChar kLineBreak(0x02);

// Keeps a field on one physical line, because the day file is split at CR LF when read. "a\r\nb"
// becomes "a", 0x02, "b"; parseMessageDayFileLine turns the 0x02 back into a line feed.
QString oneLine(const QString &s)
{
    QString out = s;
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), kLineBreak);
    out.replace(kFieldEnd, QLatin1Char(' ')); // would end the field early
    return out;
}

int buttonKind(const QString &kind)
{
    bool ok = false;
    const int v = kind.trimmed().toInt(&ok);
    // Text that is not a number counts as 0, which lies outside the 1 to 3 that hasActionButton
    // looks for; " 2 " still gives 2.
    return ok ? v : 0;
}

} // namespace

void MessageEffects::closeProgram(const QString &text)
{
    proc_WriteLog(QStringLiteral("Message: program end asked: ") + text);
}
void MessageEffects::reloadCash()
{
    proc_WriteLog(QStringLiteral("Message: money balance reload"));
}
void MessageEffects::reloadDvryGroup(const QString &dvryTypeCode, int row)
{
    proc_WriteLog(QStringLiteral("Message: delivery group reload ") + dvryTypeCode + QLatin1Char(' ') +
                  QString::number(row));
}
void MessageEffects::showAlert(const QString &caption, const QString &text, const QString &hint)
{
    proc_WriteLog(QStringLiteral("Message alert [") + hint + QStringLiteral("] ") + caption + QStringLiteral(": ") +
                  text);
}
void MessageEffects::addToInbox(const TMSG_LIST &msg, bool)
{
    proc_WriteLog(QStringLiteral("Message to inbox ") + msg.MSG_NO.str());
}
void MessageEffects::playMessageSound()
{
    proc_WriteLog(QStringLiteral("Message sound"));
}

void setMessageEffects(MessageEffects *fx)
{
    g_effects = fx;
}
MessageEffects &messageEffects()
{
    // Callers get a usable reference even when nothing is installed: the default object's methods
    // below only write log lines. messageEffectsInstalled() tells the two cases apart.
    return g_effects ? *g_effects : g_defaultEffects;
}

bool messageEffectsInstalled()
{
    return g_effects != nullptr;
}

TMSG_LIST messageFromColumns(const QStringList &cols)
{
    // A column past the end of the row reads as empty, so a short row fills the leading fields and
    // leaves the rest blank. The positions are shared with messageColumns, messageGridText and the
    // direct cols.at() reads in applyMessagePages; moving one means changing them all.
    auto c = [&cols](int i) { return i < cols.size() ? cols.at(i) : QString(); };
    TMSG_LIST m;
    m.MSG_NO = c(0);
    m.PUT_DATE = c(1);
    m.CHNL_TYPE = c(2);
    m.VIEW_TYPE = c(3);
    m.MSG_TYPE_CD = c(4);
    m.MSG_TITLE = c(5);
    m.MSG_CONTENT = c(6);
    m.BTN_1_TYPE = c(7);
    m.BTN_1_TEXT = c(8);
    m.BTN_2_TYPE = c(9);
    m.BTN_2_TEXT = c(10);
    m.BTN_3_TYPE = c(11);
    m.BTN_3_TEXT = c(12);
    m.CON_TYPE = c(13);
    m.CON_SEQ_NO = c(14);
    m.ADD_VALUE_1 = c(15);
    m.ADD_VALUE_2 = c(16);
    m.ADD_VALUE_3 = c(17);
    m.SND_GRP_TYPE = c(18);
    m.SND_GRP_CODE = c(19);
    m.SND_GRP_ID = c(20);
    m.SND_DEVICE_ID = c(21);
    m.SND_DEVICE_TYPE = c(22);
    m.MSG_SOUND = c(23);
    m.MOD_DATE = c(24);
    m.CONF_YN = c(25);
    m.RCV_GRP_TYPE = c(26);
    m.RCV_GRP_CODE = c(27);
    m.RCV_GRP_ID = c(28);
    m.RCV_DEVICE_ID = c(29);
    m.RCV_DEVICE_TYPE = c(30);
    return m;
}

QStringList messageColumns(const TMSG_LIST &m)
{
    // Must list the fields in exactly the order messageFromColumns reads them, since a saved line
    // comes back through that function by position alone.
    return {m.MSG_NO,         m.PUT_DATE,     m.CHNL_TYPE,    m.VIEW_TYPE,     m.MSG_TYPE_CD,     m.MSG_TITLE,
            m.MSG_CONTENT,    m.BTN_1_TYPE,   m.BTN_1_TEXT,   m.BTN_2_TYPE,    m.BTN_2_TEXT,      m.BTN_3_TYPE,
            m.BTN_3_TEXT,     m.CON_TYPE,     m.CON_SEQ_NO,   m.ADD_VALUE_1,   m.ADD_VALUE_2,     m.ADD_VALUE_3,
            m.SND_GRP_TYPE,   m.SND_GRP_CODE, m.SND_GRP_ID,   m.SND_DEVICE_ID, m.SND_DEVICE_TYPE, m.MSG_SOUND,
            m.MOD_DATE,       m.CONF_YN,      m.RCV_GRP_TYPE, m.RCV_GRP_CODE,  m.RCV_GRP_ID,      m.RCV_DEVICE_ID,
            m.RCV_DEVICE_TYPE};
}

QString messagePollParams(const QString &stamp, const QString &targetType)
{
    const QStringList values{QString(userKind()),        USER_INFO.HD, USER_INFO.BR, USER_INFO.ST, USER_INFO.ID,
                             USER_INFO.MNG_DVRY_TYPE_CD, USER_INFO.MC, stamp,        targetType};
    QString out;
    // The separator follows each value, the last one included, so an empty value still holds its
    // place in the list.
    for (const QString &v : values)
        out += v + kParamSep;
    return out;
}

bool hasActionButton(const TMSG_LIST &m)
{
    for (const QString &k : {m.BTN_1_TYPE.str(), m.BTN_2_TYPE.str(), m.BTN_3_TYPE.str()}) {
        const int v = buttonKind(k);
        if (v >= 1 && v <= 3)
            return true;
    }
    return false;
}

bool isPendingNotice(const TMSG_LIST &m)
{
    // A notice is pending while it is unconfirmed, of view type 2 or 3, and has no button of kind
    // 1 to 3; type 4001 is left out. proc_Load_Message uses this to bring such notices up again
    // from the day file, and firstCallActs to let them through.
    return m.CONF_YN == "N" && (m.VIEW_TYPE == "2" || m.VIEW_TYPE == "3") && !hasActionButton(m) &&
           m.MSG_TYPE_CD != "4001";
}

QString senderKindName(const QString &t)
{
    if (t == QLatin1String("1"))
        return QStringLiteral("상담원");
    if (t == QLatin1String("2"))
        return QStringLiteral("종업원");
    if (t == QLatin1String("3"))
        return QStringLiteral("가맹점");
    if (t == QLatin1String("5"))
        return QStringLiteral("총판");
    if (t == QLatin1String("7"))
        return QStringLiteral("제휴본사");
    if (t == QLatin1String("9"))
        return QStringLiteral("시스템");
    if (t == QLatin1String("W"))
        return QStringLiteral("배송원");
    return {};
}

QString messageGridTime(const QString &stamp)
{
    // In a text laid out as yyyy-MM-dd HH:mm:ss the time starts at index 11 and is 8 characters
    // long. A shorter text gives an empty result, as mid() accepts a start past the end.
    return func_FmtDateDigits(stamp).mid(11, 8);
}

QString messageGridText(int field, const QString &value)
{
    switch (field) {
    case 1:  // PUT_DATE
    case 24: // MOD_DATE
        return messageGridTime(value);
    case 6: { // MSG_CONTENT
        QString text = value;
        return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    }
    case 18: // SND_GRP_TYPE
    case 26: // RCV_GRP_TYPE
        return kv::captions::messageGroupKind(value);
    case 22: // SND_DEVICE_TYPE
    case 30: // RCV_DEVICE_TYPE
        return kv::captions::messageDeviceKind(value);
    default:
        return value;
    }
}

QString logUploadProgram()
{
    return kv::programFilesPath(QStringLiteral("FUP"));
}

void proc_ExcuteLogUpload(const QString &sFrom, const QString &sTo, const QString &sMsgNo)
{
    // A blank upload target switches the upload off without a log line.
    if (gs_LogUploadTarget.trimmed().isEmpty())
        return;
    const QStringList args{
        USER_INFO.USER_SEQ_NO, USER_INFO.DEV_SEQ_NO, USER_INFO.USER_CODE, gs_LogUploadTarget, sFrom, sTo, sMsgNo};
    if (platform::processes().start(logUploadProgram(), args) < 0)
        proc_WriteLog(QStringLiteral("proc_ExcuteLogUpload: could not start ") + logUploadProgram());
}

void proc_Process_Message(const TMSG_LIST &msg, bool bChkTer, bool bViewFlag, int iType)
{
    MessageEffects &fx = messageEffects();
    const QString type = msg.MSG_TYPE_CD;
    // Both conditions must hold for a forced end: the caller allows it through bChkTer, and
    // gb_MsgReplayDone is set. Otherwise the message is not dropped but goes on to the checks
    // below and may end as an alert or in the inbox.
    if ((type == QLatin1String("7001") || type == QLatin1String("7002")) && bChkTer && gb_MsgReplayDone) {
        fx.closeProgram(msg.MSG_CONTENT + QStringLiteral("\r\n프로그램을 종료합니다."));
        return;
    }
    if (type == QLatin1String("7011")) {
        // The content holds two 8-character values with one separator at index 8, so 17 characters
        // are the least that fill both: indexes 0 to 7 and 9 to 16. Shorter content starts
        // nothing, and the message is used up either way.
        if (bChkTer && msg.MSG_CONTENT.size() > 16)
            proc_ExcuteLogUpload(msg.MSG_CONTENT.mid(0, 8), msg.MSG_CONTENT.mid(9, 8), msg.MSG_NO);
        return;
    }
    if (type == QLatin1String("7005")) {
        fx.reloadCash();
        return;
    }
    if (type == QLatin1String("7006")) {
        // Finds the row of the delivery group whose code is in ADD_VALUE_1 and reloads the first
        // match; an unknown code does nothing.
        for (int i = 0; i < DVRY_GRP_INFO.size(); ++i) {
            if (DVRY_GRP_INFO.at(i).DVRY_TYPE_CD.str() == msg.ADD_VALUE_1) {
                fx.reloadDvryGroup(msg.ADD_VALUE_1, i);
                break;
            }
        }
        return;
    }
    if (msg.VIEW_TYPE == "1" && iType == 1) {
        // For sender type "3", code "A1" and title "Hi" the caption is "가맹점[A1]:Hi". An unknown
        // sender type leaves the name empty, so the caption starts with the bracket.
        fx.showAlert(senderKindName(msg.SND_GRP_TYPE) + QLatin1Char('[') + msg.SND_GRP_CODE.str() +
                         QStringLiteral("]:") + msg.MSG_TITLE,
                     msg.MSG_CONTENT, msg.MSG_NO);
        return;
    }
    fx.addToInbox(msg, bViewFlag);
}

namespace {

// Whether the first call after the replay acts on a message, and how.
bool firstCallActs(const TMSG_LIST &m, bool stampKnown)
{
    if (gb_PollGate && m.CONF_YN == "N")
        return true;
    // Confirmed messages are acted on only when a stamp was already held. After an empty stamp
    // they are passed over, unless their CHNL_TYPE is "3".
    if (gb_PollGate && m.CONF_YN == "Y" && stampKnown)
        return true;
    if (isPendingNotice(m))
        return true;
    return m.CHNL_TYPE == "3";
}

} // namespace

MessagePollResult applyMessagePages(const QList<QByteArray> &pages, bool bFirst)
{
    MessagePollResult result;
    // Taken before gs_MsgLastNo is replaced further down, because the alert and sound decisions
    // depend on whether a stamp was held when the poll began, not on the one this reply brings.
    const bool stampKnown = !gs_MsgLastNo.isEmpty();
    if (pages.isEmpty()) {
        proc_WriteLog(kMsgPollProc + QStringLiteral(" ERR[NO RESULT]"));
        // With no pages, gotPages is not set, and the stamp, the ini entry and the day file stay
        // as they were.
        return result;
    }
    result.gotPages = true;
    const bool grade4 = func_HasAuthGrade(4);
    MessageEffects &fx = messageEffects();
    // The first page's stamp is taken once every page was read: a reply cut short by a failed page keeps the
    // stamp sent, so the next poll brings the messages of the pages not read again (those already read come
    // again too, and are passed over as unchanged).
    QString stamp;
    bool everyPage = true;
    for (int p = 0; p < pages.size(); ++p) {
        const ServerReply reply = ServerReply::parse(pages.at(p), true);
        if (!reply.isSuccess()) {
            proc_WriteLog(kMsgPollProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            everyPage = false;
            // Leaves only the page loop: rows taken from earlier pages stay in the lists and are
            // still saved and announced below.
            break;
        }
        if (p == 0)
            stamp = reply.val();
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QStringList cols = reply.rowColumns(1, r);
            // A row written without the separator after its last value loses an empty last column.
            if (cols.size() < kMsgFieldCount - 1) {
                proc_WriteLog(kMsgPollProc + QStringLiteral(" damaged row ") + QString::number(r) +
                              QStringLiteral(" (") + QString::number(cols.size()) + QStringLiteral(" columns)"));
                continue;
            }
            // The column check has to come first, as indexes up to 24 are read directly from here
            // on.
            const QString type = cols.at(4);
            // Users below grade 4 get only the forced logouts; their other rows are passed over, not
            // allowed to end the poll, or the logouts after them would never be fetched again.
            if (!grade4 && type != QLatin1String("7001") && type != QLatin1String("7002"))
                continue;
            // A message without content has nothing to show, except 7006, which carries its
            // delivery group in ADD_VALUE_1 and needs no text.
            if (type != QLatin1String("7006") && cols.at(6).trimmed().isEmpty())
                continue;
            // gsl_MsgNo and RCV_MSG_LIST run in parallel: the index of a number in the first is
            // the row of its message in the second. New entries are added to both together, and
            // removing or sorting entries in just one would attach updates to the wrong message.
            int row = gsl_MsgNo.indexOf(cols.at(0));
            if (row < 0) {
                gsl_MsgNo.append(cols.at(0));
                row = int(RCV_MSG_LIST.size());
                RCV_MSG_LIST.resize(row + 1);
            } else if (row < RCV_MSG_LIST.size() && RCV_MSG_LIST.at(row).MOD_DATE.str() >= cols.at(24)) {
                // The stored copy is at least as new by MOD_DATE, compared as text. Equality
                // counts too, which keeps a message that is sent again from being counted, shown
                // or sounded twice.
                continue;
            }
            if (row >= RCV_MSG_LIST.size())
                RCV_MSG_LIST.resize(row + 1);
            ++result.counted;
            RCV_MSG_LIST[row] = messageFromColumns(cols);
            // The reference points into RCV_MSG_LIST, so the handling below relies on the list not
            // being resized while it runs.
            const TMSG_LIST &m = RCV_MSG_LIST.at(row);
            if (USER_SET.MsgAlramYN == 1) {
                // Later polls act on each stored row, but view type 1 alerts need a held stamp:
                // without one iType is 0, and the messages go to the inbox instead of opening one
                // alert after another.
                if (!bFirst)
                    proc_Process_Message(m, true, false, stampKnown ? 1 : 0);
                else if (firstCallActs(m, stampKnown))
                    proc_Process_Message(m, true, false, 1);
            }
        }
    }
    if (everyPage)
        gs_MsgLastNo = stamp;
    // Also runs after a failed page, when it writes the unchanged stamp again. proc_Load_Message
    // reads it back under the same section and user id.
    if (go_IniFile)
        go_IniFile->WriteString(QStringLiteral("Msg"), USER_INFO.ID, gs_MsgLastNo);
    // Nothing new or changed means no file write, no sound and no window, so an idle poll stays
    // silent.
    if (result.counted > 0) {
        fx.messagesChanged();
        proc_Save_Message();
        proc_WriteLog(QStringLiteral("Message 06"));
        // Without a held stamp the reply may be the whole day's messages again, so no sound is
        // played for them.
        if (stampKnown && USER_SET.Alarm_Message == "1")
            fx.playMessageSound();
        proc_WriteLog(QStringLiteral("Message 06 play sound"));
        if (USER_SET.MsgAlramYN == 1 && fx.inboxHasRecords())
            fx.showInbox();
        proc_WriteLog(QStringLiteral("Message 07"));
    }
    return result;
}

MessagePollResult proc_CHECK_Message(bool bFirst)
{
    const QString params = messagePollParams(gs_MsgLastNo);
    try {
        const QList<QByteArray> pages =
            serverCallPages(go_TcpClient, kMsgPollProc, QStringLiteral("MSG1"), params, QStringLiteral("3000"), 30000);
        return applyMessagePages(pages, bFirst);
    } catch (const std::exception &e) {
        // An exception ends this poll with a log line and a default result instead of reaching the
        // caller. If it was thrown before the stamp was taken, gs_MsgLastNo is unchanged and the
        // next poll asks from the same point.
        proc_WriteLog(QStringLiteral("ProcNum:0:") + kMsgPollProc + QStringLiteral(" Exception Err ") +
                      QString::fromUtf8(e.what()));
    }
    return {};
}

void queueMessagePoll(QObject *receiver)
{
    QueuedCall call;
    call.proc = kMsgPollProc;
    call.callType = QStringLiteral("MSG1");
    call.kind = QStringLiteral("messages.poll");
    // The stamp of the last message taken, as the request goes out.
    call.params = [] { return messagePollParams(gs_MsgLastNo); };
    queueServerCall(std::move(call), receiver, [](const QList<QByteArray> &pages, bool ok) {
        try {
            // A failed call is passed on as an empty list, so it takes the same "NO RESULT" path
            // as a reply without pages. bFirst is false: queued polls follow the ordinary rules,
            // not those of the first call after the replay.
            applyMessagePages(ok ? pages : QList<QByteArray>(), false);
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("ProcNum:0:") + kMsgPollProc + QStringLiteral(" Exception Err ") +
                          QString::fromUtf8(e.what()));
        }
    });
}

QByteArray messageDayFileLine(const TMSG_LIST &msg)
{
    QString line;
    for (const QString &f : messageColumns(msg))
        line += oneLine(f) + kFieldEnd;
    return line.toUtf8() + "\r\n";
}

bool parseMessageDayFileLine(const QString &line, TMSG_LIST &msg)
{
    QStringList items = func_SplitUnescape(QString(kFieldEnd), line);
    // Too few fields means a cut or damaged line; msg is left untouched then, since it is assigned
    // only at the end.
    if (items.size() < kMsgFieldCount)
        return false;
    // Line breaks come back only after the split, once the field boundaries are settled.
    for (QString &i : items)
        i.replace(kLineBreak, QLatin1Char('\n'));
    msg = messageFromColumns(items);
    return true;
}

QString decodeMessageDayFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString does the decoding here, so hasError() on the next line sees its
    // outcome. The Stateless flag makes a sequence cut off at the end of the file count as an
    // error instead of being held for more input.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return cp949::decode(bytes); // a file written before the day file became UTF-8
}

QString fileNamePart(const QString &text)
{
    constexpr qsizetype kLongest = 64;
    QString out;
    // Works on UTF-8 bytes, so a character outside ASCII becomes several escapes. "a b" gives
    // "a%20b", and "%" itself becomes "%25", which keeps different texts apart.
    for (const char b : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(b);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("%%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (out.size() <= kLongest)
        return out;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // 47 characters, "~" and 16 hash digits make exactly 64. The hash covers the whole text, so
    // long names with the same beginning stay distinct, and "~" is otherwise escaped, so a
    // shortened name cannot equal an unshortened one.
    return out.left(kLongest - 17) + QLatin1Char('~') + QString::fromLatin1(digest);
}

QString messageDayFilePath(const QString &folder, const QString &day, const QString &userId)
{
    // The folder is joined as it stands and must already end with a separator.
    return folder + fileNamePart(day) + QLatin1Char('_') + fileNamePart(userId) + QStringLiteral(".Dat");
}

bool proc_Save_Message()
{
    QByteArray all;
    for (TMSG_LIST &m : RCV_MSG_LIST) {
        // Changes the message in memory too, so the list holds the same content that a later load
        // would give back.
        m.MSG_CONTENT.remove(QLatin1Char('\r'));
        all += messageDayFileLine(m);
    }
    QSaveFile f(gs_MsgFilePath);
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed
    // or short write keeps the previous day file. The empty path is tested first, so open() is not
    // tried without a name.
    if (gs_MsgFilePath.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(all) != all.size() || !f.commit()) {
        proc_WriteLog(QStringLiteral("proc_Save_Message Err:") +
                      (gs_MsgFilePath.isEmpty() ? QStringLiteral("no file name") : f.errorString()));
        return false;
    }
    return true;
}

void proc_Load_Message()
{
    MessageEffects &fx = messageEffects();
    // Both lists are emptied together to stay in step. The order after that matters: file first,
    // then the saved stamp, then the poll, which adds what the file lacks.
    RCV_MSG_LIST.clear();
    gsl_MsgNo.clear();
    fx.messagesChanged();
    QFile f(gs_MsgFilePath);
    if (!gs_MsgFilePath.isEmpty() && f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            proc_WriteLog(QStringLiteral("proc_Load_Message Err:") + f.errorString());
        } else {
            QStringList lines = decodeMessageDayFile(f.readAll()).split(QStringLiteral("\r\n"));
            // Each saved line ends with CR LF, so the split leaves an empty last entry, which
            // would otherwise be taken for a damaged line.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            bool damaged = false;
            for (int i = 0; i < lines.size(); ++i) {
                TMSG_LIST m;
                if (!parseMessageDayFileLine(lines.at(i), m)) {
                    proc_WriteLog(QStringLiteral("proc_Load_Message Err: damaged line ") + QString::number(i + 1));
                    damaged = true;
                    break;
                }
                RCV_MSG_LIST.append(m);
                gsl_MsgNo.append(m.MSG_NO);
                // Pending notices are handled again with bChkTer false, so a stored message can
                // neither end the program nor start a log upload.
                if (isPendingNotice(m))
                    proc_Process_Message(m, false, false, 0);
            }
            fx.messagesChanged();
            if (damaged) {
                // The server sends the day's messages again for an empty stamp.
                RCV_MSG_LIST.clear();
                gsl_MsgNo.clear();
                gs_MsgLastNo.clear();
                fx.messagesChanged();
                proc_CHECK_Message(true);
                return;
            }
            // The saved stamp is taken only after the whole file was read. Paired with incomplete
            // lists, it would keep the server from sending the messages they lack.
            gs_MsgLastNo =
                go_IniFile ? go_IniFile->ReadString(QStringLiteral("Msg"), USER_INFO.ID, QString()) : QString();
        }
    }
    proc_CHECK_Message(true);
    // The poll opens the inbox only when it counted something; this also covers records that came
    // from the day file alone.
    if (fx.inboxHasRecords() && USER_SET.MsgAlramYN == 1)
        fx.showInbox();
}

} // namespace kv
