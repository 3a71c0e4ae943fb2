#pragma once
// The fifty shared message texts (action results, weekday letters, organisation words, the network-error
// text). They start empty; proc_SetLanguage fills all of them from the message set of gs_LangCode:
// "0002" selects the second set, every other code (also an empty one) the first, Korean, set.

#include <QString>
#include <QStringList>

extern QString LAN_FAIL;
extern QString LAN_SAVED;
extern QString LAN_SENT;
extern QString LAN_DISPATCHED;
extern QString LAN_SUCCESS;
extern QString LAN_ALL;
extern QString LAN_NORMAL;
extern QString LAN_STOP;
extern QString LAN_RETIRED;
extern QString LAN_CASH_SHORT;
extern QString LAN_SUN;
extern QString LAN_MON;
extern QString LAN_TUE;
extern QString LAN_WED;
extern QString LAN_THU;
extern QString LAN_FRI;
extern QString LAN_SAT;
extern QString LAN_WEEK;
extern QString LAN_BR_NAME;
extern QString LAN_BR_CODE;
extern QString LAN_HD_NAME;
extern QString LAN_HD_CODE;
extern QString LAN_HD;
extern QString LAN_BR;
extern QString LAN_MAIN;
extern QString LAN_SUB;
extern QString LAN_GENERAL;
extern QString LAN_AFTER_DISPATCH;
extern QString LAN_COOKING;
extern QString LAN_DISPATCH_RIDER;
extern QString LAN_UNLIMITED;
extern QString LAN_CASH_HISTORY;
extern QString LAN_SYNC;
extern QString LAN_OK;
extern QString LAN_YES;
extern QString LAN_NO;
extern QString LAN_GROUP;
extern QString LAN_ADD;
extern QString LAN_EDIT;
extern QString LAN_DELETE;
extern QString LAN_UNDELETE;
extern QString LAN_SEQ;
extern QString LAN_DONE;
extern QString LAN_NET_FAIL;
extern QString LAN_LOGIN_FAIL;
extern QString LAN_STATUS_CHANGED;
extern QString LAN_STATUS_CHANGE_ASK;
extern QString LAN_NO_RIDER;
extern QString LAN_NO_DATA;
extern QString LAN_NO_GROUP;

// Fills all fifty texts from the message set chosen by gs_LangCode. Calling it again replaces every text.
void proc_SetLanguage();

namespace kv {

// The message sets by number: 1 is the first set, 2 the second one.
enum class MessageSet
{
    First = 1,
    Second = 2
};

// The set a language code selects ("0002" -> Second, anything else -> First).
MessageSet messageSetFor(const QString &langCode);

// Assigns every one of the fifty texts from the given set.
void applyMessageSet(MessageSet set);

// Empties all fifty texts again (program end, and tests that need the initial state).
void clearMessageTexts();

// The names of the fifty texts in declaration order, and a pointer to each; lets callers and tests walk
// the whole set without listing it again.
QStringList messageTextNames();
QString *messageText(const QString &name);

// The questions asked before a change of an order, each naming the order it acts on (an empty number:
// the question without it). The status question ends with LAN_STATUS_CHANGE_ASK (its first set's text
// while the texts are not filled), or, for a menu that asks by the item chosen, with that caption and
// " 하시겠습니까?"; a cancel is asked alike, and so is the dispatch of an order a rider already has (to the
// rider it names, when known).
QString statusChangeQuestion(const QString &ordNo, const QString &caption = QString());
QString cancelQuestion(const QString &ordNo);
QString dispatchQuestion(const QString &ordNo, const QString &rider);
// The question before setting an order to target: the cancel question for a cancel ("4002"), else the
// status question after the order and the status it becomes ("주문 D1 → 배차취소", CR LF); a code of no
// known status (or no order number) gets the status question alone.
QString statusQuestionFor(const QString &ordNo, const QString &target);
// The name of an order status code ("3001" 배차), empty for a code of no order status.
QString orderStatusName(const QString &code);

// An outcome that is unknown (the reply was lost: the server may have done it) where the window has
// nothing it could read again: the same words as the outcome's own unknown text without the claim that
// the screen was read again. Told in the box that waits.
QString unknownNotReadAgainText();

// A receipt the console printed of its own accord (a new or changed order) whose print data never came:
// nothing reached the printer, and the user learns which order to print again with "인쇄".
QString receiptNotPrintedText(const QString &ordNo);

} // namespace kv
