/*
 * Turns the input of the intake page into a new-order request, sends it and reports what became of
 * it. The page's record first passes checkOrderInput; newOrderProc and newOrderValues then pick
 * the procedure and build its positional values from the small derivation helpers. saveNewOrder
 * joins those values, sends them through sendNewOrder, and goes on to the goods lines and the
 * confirmation only when an order number came back. The outcome kinds keep a refusal, a request
 * that was not sent and a lost reply apart, because each leaves a different answer to whether an
 * order may exist.
 */
#include "intake/save/ordersave.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "intake/save/madeorder.h"
#include "intake/save/orderdetail.h"

#include <exception>

namespace kv::intake {

namespace {

const QString kAdm1 = QStringLiteral("ADM1");

// Blank text, text that is no number and a number beyond 64 bits give 0, so " 500 " gives 500 and
// "abc" gives 0. For the store's support amount a 0 means that the delivery fee has no lower limit
// to meet.
qint64 wholeOrZero(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Leaves resetValue at 0 and goodsLine at -1. The checks that set a box back or point at a line
// fill these in on the returned record.
OrderCheckResult fail(const QString &message, CheckFocus focus)
{
    OrderCheckResult r;
    r.ok = false;
    r.message = message;
    r.focus = focus;
    return r;
}

} // namespace

// The checks run in a fixed order and the first one that fails returns, so the user sees one
// message at a time and the focus matches it. Nothing of the input is changed here; a value to put
// back travels in resetValue.
OrderCheckResult checkOrderInput(const OrderCheckInput &in)
{
    // The store comes first because its type decides the later customer checks. A store number is
    // exactly seven characters; an empty one fails here too.
    if (in.stNo.size() != 7)
        return fail(QStringLiteral("가맹점을 선택해야 합니다."), CheckFocus::StoreList);
    // The customer checks hold for every order kind: the store type is never the same-day order type.
    if (in.shopType != QLatin1String("1009")) {
        if (in.phone.trimmed().isEmpty())
            return fail(QStringLiteral("고객 전화번호가 없습니다"), CheckFocus::Phone);
        if (in.addr1.trimmed().isEmpty())
            return fail(QStringLiteral("고객 주소가 없습니다"), CheckFocus::Address);
        // A takeout order goes out without a detail address (the save empties it, and keeps it emptied
        // when the server refuses): asking for one would refuse every takeout order and its second try.
        const bool takeout = newOrderType(in.shopType, in.delivery) == QLatin1String("1002");
        if (!takeout && in.detail.trimmed().isEmpty())
            return fail(QStringLiteral("고객 상세주소가 없습니다"), CheckFocus::Detail);
    }
    // Applies when the box is visible, has text and a non-zero amount was loaded with the order.
    // With 1000 loaded, 900 fails and resetValue is 1000, while 1000 itself passes.
    if (!in.addPriceText.isEmpty() && in.addPriceTag != 0 && in.addPriceVisible && in.addPrice < in.addPriceTag) {
        OrderCheckResult r = fail(QStringLiteral("총판 지원금은 ") + QString::number(in.addPriceTag) +
                                      QStringLiteral("원 보다 낮은 금액으로 수정 할 수 없습니다"),
                                  CheckFocus::AddPrice);
        r.resetValue = in.addPriceTag;
        return r;
    }
    // The delivery fee may not fall below the store's support amount. With "500" and a fee of 400
    // the difference is -100, so the check fails and the box is set to 500; a fee of exactly 500
    // passes.
    const qint64 support = wholeOrZero(in.stAddPrice);
    if (support != 0 && in.delFee - support < 0) {
        OrderCheckResult r = fail(QStringLiteral("배달료는 추가요금") + in.stAddPrice +
                                      QStringLiteral("원 보다 낮은 금액으로 수정 할 수 없습니다"),
                                  CheckFocus::DelFee);
        r.resetValue = support;
        return r;
    }
    // Checked for delivery orders alone. A blank base fee reads as 0 and passes.
    if (in.delivery && wholeOrZero(in.baseFee) < 0)
        return fail(QStringLiteral("배달료는 0원 이상이어야 합니다."), CheckFocus::BaseFee);
    if (in.goods < 0)
        return fail(QStringLiteral("상품금액은 0원 이상이어야 합니다."), CheckFocus::GoodsAmount);
    if (in.discount < 0)
        return fail(QStringLiteral("할인가는 0원 이상이어야 합니다."), CheckFocus::Discount);
    if (in.service < 0)
        return fail(QStringLiteral("봉사료는 0원 이상이어야 합니다."), CheckFocus::Service);
    if (in.amount < 0)
        return fail(QStringLiteral("받을금액은 0원 이상이어야 합니다."), CheckFocus::None);
    // The limit counts UTF-8 bytes, not characters. A Hangul syllable takes three bytes, so 100 of
    // them make 300 and pass, while 101 make 303 and fail. The trimmed text is measured, so blanks
    // around it do not count.
    const qsizetype bytes = in.detail.trimmed().toUtf8().size();
    if (bytes > kMaxDetailAddrBytes)
        return fail(QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.\r\n입력하신 상세주소의 길이는 ") +
                        QString::number(bytes) + QStringLiteral(" 입니다."),
                    CheckFocus::None);
    // Stops at the first line without a name and reports its zero-based index. An order without
    // goods lines passes this loop.
    for (int i = 0; i < in.goodsNames.size(); ++i)
        if (in.goodsNames.at(i).trimmed().isEmpty()) {
            OrderCheckResult r = fail(QStringLiteral("상품명이 없는 상품이 있습니다."), CheckFocus::GoodsLine);
            r.goodsLine = i;
            return r;
        }
    return {};
}

// Gives the detail address to send, compared with the one kept from before. With "101호" kept,
// typing "101호 " gives an empty result because only outer blanks differ, while "102호" is returned
// as typed. With nothing kept, the typed text is returned unchanged, even when it is empty.
QString checkChangeDetailAddr(const QString &oldAddr, const QString &newAddr)
{
    if (oldAddr.isEmpty())
        return newAddr;
    if (oldAddr.trimmed() == newAddr.trimmed())
        return {};
    return newAddr;
}

QString goodsSummary(const QList<BasketLine> &lines)
{
    if (lines.isEmpty())
        return {};
    // Three lines whose first is "김밥" give "김밥외 2건": the count leaves out the line that is named.
    QString text = lines.first().name;
    if (lines.size() > 1)
        text += QStringLiteral("외 ") + QString::number(lines.size() - 1) + QStringLiteral("건");
    // The cut comes after the count is added, so a first name that fills the 100 bytes by itself
    // pushes the count out of the summary.
    return func_CutByByteLen(text, 100);
}

// "010-1234 5678" gives "01012345678". A phone without digits gives an empty text, which the check
// for a blank phone does not catch, since that looks at the text as typed.
QString phoneDigits(const QString &phone)
{
    QString t = phone;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    return func_DigitsOnly(t);
}

// The delivery flag matters for store type "1" alone; the other types ignore it. The input checks
// and the request values both call this, so they agree on what a takeout order is.
QString newOrderType(const QString &shopType, bool delivery)
{
    if (shopType == QLatin1String("1"))
        return delivery ? QStringLiteral("1001") : QStringLiteral("1002");
    if (shopType == QLatin1String("7"))
        return QStringLiteral("1009");
    return QStringLiteral("1003");
}

// The combo holds a fixed set of items, while a store or an order may give seconds between them.
// With 95 exact seconds and remembered item 2, leaving the combo at 2 sends "95"; moving it to 3
// sends the value of that item.
QString lockSecondsText(int comboIndex, int rememberedIndex, int exactSeconds, const QString &comboValue)
{
    if (comboIndex == rememberedIndex)
        return QString::number(exactSeconds);
    return comboValue;
}

// Must test the store type the same way as newOrderValues: the same-day procedure takes 40 values
// and the ordinary one 74, so a mismatch would send one layout to the other procedure.
QString newOrderProc(const QString &shopType)
{
    return shopType == QLatin1String("7") ? kSameDayNewOrderProc : kNewOrderProc;
}

// The server reads the values by position, so an empty entry holds a place and may not be dropped.
// A new value belongs at the position the procedure expects, and the counts in the header must
// still hold: 40 for a same-day store, 74 otherwise.
QStringList newOrderValues(const NewOrderInput &in)
{
    const QString type = newOrderType(in.shopType, in.delivery);
    const bool takeout = type == QLatin1String("1002");
    const QString digits = phoneDigits(in.phone);
    const QString detail = checkChangeDetailAddr(in.detailKept, in.detail);
    // The third of the five address parts is cut to 100 bytes; the other four go out as they are.
    // Both layouts use this cut value.
    const QString addr10 = func_CutByByteLen(in.addr8to12[2], 100);
    // A takeout order carries the store's own delivery type in place of the one chosen on the
    // page.
    const QString dvryType = takeout ? in.stDvryType : in.dvryType;
    const auto won = [](qint64 v) { return QString::number(v); };

    // The same-day layout is returned whole from this branch. The takeout, pick-up, payment and
    // memo values worked out below have no place in it. mapY goes before mapX here and in the
    // ordinary layout.
    if (in.shopType == QLatin1String("7")) {
        QStringList v{in.userId,
                      in.userKind,
                      type,
                      in.status,
                      in.ordPath,
                      in.stNo,
                      digits,
                      QString(),
                      in.custName,
                      in.etc,
                      in.area1,
                      in.area2,
                      in.addr1Hint,
                      in.addrOld,
                      detail,
                      in.addrNew,
                      QString(),
                      in.addr8to12[0],
                      in.addr8to12[1],
                      addr10,
                      in.addr8to12[3],
                      in.addr8to12[4],
                      in.mapY,
                      in.mapX,
                      QStringLiteral("1"),
                      won(in.goods),
                      won(in.discount),
                      QStringLiteral("2"),
                      QStringLiteral("1001"),
                      won(in.amount),
                      won(in.service),
                      in.dvryType,
                      in.lockSeconds,
                      QString(),
                      QStringLiteral("2"),
                      won(in.delFee),
                      in.delCnt,
                      in.summary,
                      QString(),
                      QString()};
        return v;
    }

    const QString takeoutFlag = takeout ? QStringLiteral("Y") : QStringLiteral("N");
    // The pick-up time is the page's clock plus the chosen minutes: 12:00:00 and 20 minutes give a
    // text ending in "122000". Other orders leave the position empty.
    const QString pickUp =
        takeout ? in.now.addSecs(qint64(in.takeoutMinutes) * 60).toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    const QString readLead = takeout ? in.readLead : QString();
    // "Y" needs both the delivery type "1001" and the page's choice. An order of type "1002" or
    // "1003" gets "N" even when the choice is set.
    const QString afterDispatch =
        type == QLatin1String("1001") && in.readyAfterDispatch ? QStringLiteral("Y") : QStringLiteral("N");
    const QString chargeType = in.prePayed ? QStringLiteral("2") : QStringLiteral("1");
    // Prepayment wins over the cash flag: a prepaid order sends charge type "2" with an empty
    // payment type. Otherwise cash gives "1001" and anything else "1002".
    const QString payType = in.prePayed ? QString() : in.cashPayed ? QStringLiteral("1001") : QStringLiteral("1002");

    // These are the first 40 of the 74 values. The phone's digits fill two neighbouring positions.
    QStringList v{in.userId,
                  in.userKind,
                  type,
                  in.status,
                  in.ordPath,
                  in.stNo,
                  digits,
                  digits,
                  QString(),
                  in.etc,
                  takeoutFlag,
                  pickUp,
                  QString::number(in.waitMinutes),
                  readLead,
                  in.stAppName,
                  in.area1,
                  in.area2,
                  in.addr1Hint,
                  in.addrOld,
                  detail,
                  in.addrNew,
                  QString(),
                  in.mapY,
                  in.mapX,
                  QString(),
                  won(in.goods),
                  won(in.discount),
                  chargeType,
                  payType,
                  won(in.amount),
                  won(in.prepaid),
                  won(in.service),
                  dvryType,
                  in.lockSeconds,
                  QStringLiteral("0"),
                  QStringLiteral("2"),
                  won(in.delFee),
                  in.delCnt,
                  in.summary,
                  afterDispatch};
    // Five empty places bring the list to 45 values, and the five address parts after them to 50.
    for (int i = 0; i < 5; ++i)
        v << QString();
    v << in.addr8to12[0] << in.addr8to12[1] << addr10 << in.addr8to12[3] << in.addr8to12[4];
    // Seventeen empty places bring the count to 67; the four memos, the cup amount and two empty
    // values then make 74.
    for (int i = 0; i < 17; ++i)
        v << QString();
    v << in.cuMemo.trimmed() << in.stMemo.trimmed() << in.cuWk.trimmed() << in.stWk.trimmed() << won(in.cup)
      << QString() << QString();
    return v;
}

QString incompleteOrderText(const QString &ordNo)
{
    return QStringLiteral("주문이 접수되었습니다. (주문번호 ") + ordNo +
           QStringLiteral(")\r\n상품 또는 주문 확인이 완료되지 않았을 수 있습니다.\r\n주문 내용을 확인해 주세요.");
}

// Sorts the reply in an order that matters: a lost reply first, then a request that was not sent,
// then an acceptance without a number, then a refusal. What is left is an order with its number,
// and ordNo is filled in that case alone.
NewOrderReply sendNewOrder(IntakeCalls &calls, const QString &proc, const QString &params, NewOrderRows rows)
{
    NewOrderReply out;
    out.outcome = calls.write(proc, kAdm1, params, kIntakeTimeoutMs);
    // o refers to out.outcome itself, so setting out.outcome.kind below also changes what o
    // reports. The kind is therefore changed only right before a return, after the tests on o.
    const kv::Outcome &o = out.outcome;
    if (o.unknown()) {
        // Told by the caller once it has read again what the order may have made.
        calls.log(o.logLine(proc));
        return out;
    }
    if (!o.sent) {
        // Nothing left the console: no order can exist, and the user may send it again at once.
        calls.tell(o, proc);
        return out;
    }
    // The order exists once the server accepted it and gave its number. On the intake page rows that come
    // with it do not undo that (counting them as a refusal would invite a second, duplicate save); the
    // courier window reads them as the server's refusal.
    const QString ordNo = o.reply.val().trimmed();
    // Decided before the missing number is looked at: with Refuse, rows beside an empty number
    // mean a refusal and not an unknown outcome.
    const bool refusedByRows = rows == NewOrderRows::Refuse && o.reply.rowCount(1) > 0;
    if (o.done() && ordNo.isEmpty() && !refusedByRows) {
        // Accepted without its number: the order may exist, and nothing tells which it is. It is settled as a
        // lost reply is, by reading again what the save may have made; told as refused, it would invite a
        // second press and a second order.
        calls.log(proc + QStringLiteral(" outcome unknown: done without the new order number ") + o.msg);
        out.outcome.kind = kv::OutcomeKind::Unknown;
        return out;
    }
    if (!o.done() || ordNo.isEmpty() || refusedByRows) {
        const QString refusal = o.code + QLatin1Char(' ') + o.msg;
        calls.showMsg(refusal, QStringLiteral("I"));
        calls.log(proc + QLatin1Char(' ') + refusal);
        // A reply the server marked as done can end here because of its rows. Setting the kind
        // makes the caller see a refusal in that case too.
        out.outcome.kind = kv::OutcomeKind::Refused;
        return out;
    }
    // Reached with Accept alone, since Refuse has already returned when rows came. The rows are
    // noted in the log and the order stands.
    if (o.reply.rowCount(1) > 0)
        calls.log(proc + QStringLiteral(" accepted ") + ordNo + QStringLiteral(" with ") +
                  QString::number(o.reply.rowCount(1)) + QStringLiteral(" rows"));
    out.ordNo = ordNo;
    return out;
}

// order is taken by value because the server's number is written into this copy before the goods
// lines use it. The caller's record keeps its own number.
SaveResult saveNewOrder(IntakeCalls &calls, const QString &proc, const QStringList &values, SavedOrder order,
                        const QList<BasketLine> &lines)
{
    SaveResult result;
    // A separator inside a value would shift the values after it, so such a request is not built.
    // The result still has its initial NotSent here.
    const std::optional<QString> params = kv::joinParams(values);
    if (!params) {
        calls.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return result;
    }
    try {
        if (proc == kSameDayNewOrderProc)
            calls.log(QStringLiteral("ACC SAMEDAY:") + *params);
        const NewOrderReply reply = sendNewOrder(calls, proc, *params, NewOrderRows::Accept);
        if (reply.outcome.unknown()) {
            // The order may exist without its goods and confirmation: none of them goes out on a guess.
            result.outcome = SaveOutcome::Lost;
            result.goodsUnsaved = !lines.isEmpty();
            result.unsavedParts = result.goodsUnsaved ? kUnsavedGoodsAndConfirmation : kUnsavedConfirmation;
            return result;
        }
        if (!reply.outcome.sent)
            return result; // NotSent, told
        if (!reply.outcome.done()) {
            result.outcome = SaveOutcome::Refused;
            return result;
        }
        const QString &ordNo = reply.ordNo;
        // Set before the goods lines go out, because the handler at the end reads it: an exception
        // from here on must be told as an existing order, not as a failed save that the user would
        // repeat.
        result.outcome = SaveOutcome::Accepted;
        result.ordNo = ordNo;
        order.ordNo = ordNo;
        QStringList unknownGoods;
        const bool goods = saveOrderGoods(calls, order, lines, nullptr, &unknownGoods);
        if (!reply.outcome.msg.trimmed().isEmpty())
            calls.showMsg(reply.outcome.msg, QStringLiteral("I"));
        // Starts as Refused, so that the save turns into Lost only when confirmOrder itself
        // reports an unknown reply.
        kv::OutcomeKind confirmation = kv::OutcomeKind::Refused;
        // The confirmation is asked for even when a goods line failed; goods and confirmed are
        // kept apart so that the user can be told which part is missing.
        const bool confirmed = confirmOrder(calls, ordNo, {}, &confirmation, false);
        result.complete = goods && confirmed;
        // A goods line or the confirmation whose reply was lost may or may not be on the order: the save
        // stops as Lost with the order's number, and the page becomes the order's modify page (its detail
        // read again), where the user completes what is missing. No line is sent again by itself.
        if (!unknownGoods.isEmpty() || confirmation == kv::OutcomeKind::Unknown) {
            result.outcome = SaveOutcome::Lost;
            // goodsUnsaved also covers lines that were refused, not just lost ones. If the
            // confirmation is lost after a refused line, both parts are named as unsaved.
            result.goodsUnsaved = !goods;
            result.unsavedParts = !goods && !confirmed ? kUnsavedGoodsAndConfirmation
                                  : !goods             ? kUnsavedGoods
                                                       : kUnsavedConfirmation;
            return result;
        }
        if (goods && !confirmed)
            calls.showMsg(incompleteOrderText(ordNo), QStringLiteral("I"));
    } catch (const std::exception &e) {
        calls.log(QStringLiteral("Acc_Err:") + QString::fromUtf8(e.what()));
        // Accepted means the number had already come, so the box names the order and the result
        // stays Accepted but incomplete. Before that point the save is Failed and the page keeps
        // its input.
        if (result.outcome == SaveOutcome::Accepted) {
            result.complete = false;
            calls.showMsg(incompleteOrderText(result.ordNo), QStringLiteral("E"));
        } else {
            result.outcome = SaveOutcome::Failed;
            calls.showMsg(QStringLiteral("주문을 저장하지 못했습니다.\r\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("E"));
        }
    }
    return result;
}

} // namespace kv::intake
