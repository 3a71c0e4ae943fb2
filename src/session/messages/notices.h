#pragma once
// Notices without windows: the session's notice lists, the numbers whose alarm the user has not yet
// confirmed, the ticker entries of the pinned notices, and the two requests that bring notices in (all of
// them at start, one by its sequence number when a notice link arrives). Every new or changed notice asks
// for a popup through the popup hook; the main window binds it, tests record it.

#include "foundation/records/globals.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::notices {

inline const QString kNoticeInfoProc = QStringLiteral("CS00_11_V01");
inline const QString kNoticeSeqProc = QStringLiteral("LN00_06_V01");

inline const QString kPlatformKind = QStringLiteral("플랫폼공지");
inline const QString kPartnerKind = QStringLiteral("제휴사공지");
inline const QString kGroupKind = QStringLiteral("배송그룹공지");

// The session's notice lists (the main window's gsl_Notice, gsl_Notice2, gsl_Notice3, gsl_Notice_No and
// bNotice2).
struct NoticeState
{
    QStringList listKeys;       // keys of NOTICE_LIST (SEQ_NO + kind text), position i = row i
    QStringList pinnedKeys;     // keys of NOTICE_TOP_LIST
    QStringList ticker;         // ticker entries: title, char 02, SEQ_NO; platform, partner, group
    QStringList unconfirmed;    // sorted, unique: SEQ_NO of notices whose alarm is not confirmed
    bool pinnedChanged = false; // the last request added or changed a pinned notice
};
NoticeState &noticeState();
// Empties the lists, the state and the tickers (a new session).
void resetNotices();

// Asked once for every new or changed notice. Unset: the popup is only logged.
void setPopupHook(std::function<void(const TNotice &)> hook);

// The alarm list: kept sorted, duplicates ignored.
void addAlarm(const QString &seqNo);
void removeAlarm(const QString &seqNo);
bool hasUnconfirmedAlarms();
// The first NOTICE_LIST row with that sequence number (-1 when none).
int noticeRowOf(const QString &seqNo);
// "알림삭제" of a popup: the alarm goes and the notice counts as read and deleted.
void deleteAlarm(const QString &seqNo);
// A click in the article window: the alarm goes and the notice counts as read.
void markRead(const QString &seqNo);

// The start-up request's parameters and its reply pages (proc_Notice_Info). Returns the popups raised.
QString noticeInfoParams();
int applyNoticeInfoPages(const QList<QByteArray> &pages);
int loadNotices();

// One notice by its message type and sequence number (procNoticeInfoSeq); unknown types send an empty
// category. Returns the popups raised.
struct NoticeCategory
{
    QString category;
    QString kind;
};
NoticeCategory noticeCategory(const QString &msgTypeCd);
int applyNoticeSeqPages(const QList<QByteArray> &pages, const QString &kind);
int loadNotice(const QString &msgTypeCd, const QString &seqNo, const QString &viewTypeCd);

// The ticker entries from the three tickers.
void rebuildTicker();
// A ticker entry split into title and sequence number; false when the number is not a whole number.
bool parseTickerEntry(const QString &entry, QString *title, qint64 *seqNo);

// The popup's label colour for a kind (invalid for kinds that keep the design colour).
QColor kindColour(const QString &kind);
// The body as the popup's HTML: line breaks become <br>.
QString popupHtml(const QString &body);

} // namespace kv::notices
