#pragma once
// Server messages without windows: the poll that fetches what is newer than the stored stamp, the action
// each message type takes, and the day file that lets a restart show the same list again. Everything a
// window, sound or other part does goes through MessageEffects; the main window binds it, tests record it.

#include "foundation/records/globals.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kv {

// What acting on messages does outside this file. Every default only logs, so a part that is not there
// yet (sounds, alert windows) leaves a trace instead of failing.
class MessageEffects
{
public:
    virtual ~MessageEffects() = default;
    // Shows the text in an error box and ends the program (forced logout).
    virtual void closeProgram(const QString &text);
    // The order board reloads the money balance.
    virtual void reloadCash();
    // Reloads the delivery group of that type code, found at that row of DVRY_GRP_INFO.
    virtual void reloadDvryGroup(const QString &dvryTypeCode, int row);
    // An alert window; hint = the message number it carries.
    virtual void showAlert(const QString &caption, const QString &text, const QString &hint);
    // The inbox lists the message (viewFlag: also when it is already confirmed).
    virtual void addToInbox(const TMSG_LIST &msg, bool viewFlag);
    // The message sound.
    virtual void playMessageSound();
    // True when the inbox holds any record; showInbox brings it up on top.
    virtual bool inboxHasRecords() { return false; }
    virtual void showInbox() {}
    // The main message grid changed (rows appended or rewritten, or cleared).
    virtual void messagesChanged() {}
};

// The installed effects (null: the logging defaults).
void setMessageEffects(MessageEffects *fx);
MessageEffects &messageEffects();
bool messageEffectsInstalled();

inline constexpr int kMsgFieldCount = 31;
inline const QString kMsgPollProc = QStringLiteral("MG00_01_V01");

// The record from the 31 columns (missing columns empty; fixed-width texts cut) and back.
TMSG_LIST messageFromColumns(const QStringList &cols);
QStringList messageColumns(const TMSG_LIST &msg);

// The poll's parameter text for a stamp.
QString messagePollParams(const QString &stamp, const QString &targetType = QStringLiteral("1"));

// A button kind that reads as a number from 1 to 3 (empty or non-numeric reads as 0).
bool hasActionButton(const TMSG_LIST &msg);
// An unconfirmed message box or reply request without action buttons that is not an ordinary message:
// the kind the replay and the first poll bring up again.
bool isPendingNotice(const TMSG_LIST &msg);
// The sender kind's name for alert captions ("" for kinds without one).
QString senderKindName(const QString &sndGrpType);
// "hh:nn:ss" of a "yyyymmddhhnnss" stamp, as the grid shows it ("" when not a full stamp).
QString messageGridTime(const QString &stamp);
// What the message grid shows for field `field` (0 = MSG_NO) of a message: the two times as
// messageGridTime, the content on one line ("|" for each line feed), the sender and receiver kinds and
// device kinds by their captions, the rest as stored.
QString messageGridText(int field, const QString &value);

// Acts on one message (proc_Process_Message).
void proc_Process_Message(const TMSG_LIST &msg, bool bChkTer, bool bViewFlag, int iType);

// Starts the log-upload program with the user's numbers, the target and the two dates.
void proc_ExcuteLogUpload(const QString &sFrom, const QString &sTo, const QString &sMsgNo);
// The program's path (among the programs the console ships).
QString logUploadProgram();

struct MessagePollResult
{
    bool gotPages = false;
    int counted = 0; // new or changed messages
};

// Applies the reply pages of one poll (steps after the request): merges rows into RCV_MSG_LIST and
// gsl_MsgNo, acts on them, saves the stamp and the day file, plays the sound and shows the inbox.
MessagePollResult applyMessagePages(const QList<QByteArray> &pages, bool bFirst);

// One poll against the server (proc_CHECK_Message).
MessagePollResult proc_CHECK_Message(bool bFirst);
// The poll's own message check: queued on the connection's request queue, never blocking; the reply is
// applied as proc_CHECK_Message(false) applies it.
void queueMessagePoll(QObject *receiver);

// The day file: one line per message, each field followed by char 03, line breaks inside fields written
// as char 02, UTF-8. Reading also accepts an older file in code page 949.
QByteArray messageDayFileLine(const TMSG_LIST &msg);
// False for a damaged line (fewer than 31 fields).
bool parseMessageDayFileLine(const QString &line, TMSG_LIST &msg);
QString decodeMessageDayFile(const QByteArray &bytes);

// The user ID as a part of a file name, whatever the server sent: ASCII letters, digits, '-' and '_' stay,
// every other character becomes "%HH" per byte of its UTF-8 form (so a separator, a '.' or a '%' never
// stands as itself and two IDs never share a name); past 64 characters the name is cut and ends with '~'
// and a digest of the whole ID.
QString fileNamePart(const QString &text);
// The day's message file: folder + day + "_" + fileNamePart(userId) + ".Dat" (folder ends with a separator).
QString messageDayFilePath(const QString &folder, const QString &day, const QString &userId);

// Writes the whole day file from RCV_MSG_LIST (gs_MsgFilePath). False (and logged) on an error.
bool proc_Save_Message();
// The replay at start: reads the day file, acts on what is still pending, then polls with bFirst set.
void proc_Load_Message();

} // namespace kv
