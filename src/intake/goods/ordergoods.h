#pragma once
// The goods of a saved order: the order request carries the header only, so every goods line of the
// basket follows as its own request, each add-on line after its goods line (it carries the line number
// the server gave that line), and the order is confirmed at the end. Both the new-order save and the
// modify save call these routines after the order number is known. No widgets.
//
// A line the server refuses or does not answer is not lost silently: the routine goes on with the other
// lines, logs every refusal, names the lines that did not reach the server in one box and reports false,
// so the caller can tell the user that the order's goods are incomplete.

#include "channel/outcome.h"
#include "intake/goods/basket.h"
#include "intake/page/intakecalls.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TGOODS_LIST;
struct TGOOD_OP;

namespace kv::intake {

inline const QString kGoodsLineProc = QStringLiteral("CS01_06_V05");
inline const QString kSameDayGoodsLineProc = QStringLiteral("CS01_39_V01");
inline const QString kAddOnLineProc = QStringLiteral("CS01_08_V03");
inline const QString kSameDayAddOnLineProc = QStringLiteral("CS01_41_V01");
inline const QString kOrderConfirmProc = QStringLiteral("CS01_19_V01");

// The saved order the lines belong to.
struct SavedOrder
{
    QString stNo;         // CTE_ST_NO
    QString userId;       // USER_INFO.ID
    QString ordNo;        // CTE_ORD_NO
    bool sameDay = false; // sOrderType "1009": the same-day procedures, without the trailing deposit values
};

// The twelve values every goods line starts with, the app orders' too: the line's unit price stands twice.
QStringList goodsLineHead(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item, qint64 unitPrice);
// The values of one goods line (28, or 27 for a same-day order); item is the store's goods record of the
// line's code (func_FindStGoods).
QStringList goodsLineValues(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item);
// The values of one add-on line (12, or 11 for a same-day order): lineNo is the server's number of the
// parent line, parent the parent's goods record, addOnItem the add-on's record (func_FindGoodsAdd).
QStringList addOnLineValues(const SavedOrder &order, const QString &lineNo, const TGOODS_LIST &parent,
                            const BasketLine &addOn, const TGOOD_OP &addOnItem);
// The single line sent for an order without goods (26 values, 27 for a same-day order).
QStringList placeholderLineValues(const SavedOrder &order);

// proc_Order_Goods_Save: sends every line and add-on of lines in order (the placeholder line for an empty
// basket). True when every request was accepted. Otherwise the refusals and lost replies are logged and one
// box (kind "E", goodsNotSavedText) names the order number, the lines not saved (each with the server's
// text) and the lines whose outcome is unknown (no reply or an unreadable one: they may be on the server).
// failedLines and unknownLines (when given) receive those names. Nothing is sent again: after a lost reply
// the caller reads the order again and tells the outcome unknown (kv::unknownOutcomeText()).
bool saveOrderGoods(IntakeCalls &calls, const SavedOrder &order, const QList<BasketLine> &lines,
                    QStringList *failedLines = nullptr, QStringList *unknownLines = nullptr);
// The box after goods lines that did not all go through: the refused lines as not saved, the lost ones as
// of unknown outcome.
QString goodsNotSavedText(const QString &ordNo, const QStringList &refused, const QStringList &unknown);

// func_Order_Confirm: "CS01_19_V01" for the order; true when the server accepted it. A refusal shows the
// server's message; a lost reply (none, unreadable, "999") runs readAgain (the order's detail read again)
// and is then told with kv::unknownOutcomeText(). Nothing is sent again. outcome (when given) receives what
// became of the request (refused when nothing could be sent). tellUnknown false: a lost reply is only logged,
// for a caller that reads again and tells the outcome itself.
bool confirmOrder(IntakeCalls &calls, const QString &ordNo, const std::function<bool()> &readAgain,
                  kv::OutcomeKind *outcome = nullptr, bool tellUnknown = true);

} // namespace kv::intake
