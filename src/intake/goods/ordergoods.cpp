/*
 * Turns basket lines into parameter lists and sends them one request at a time. For a line,
 * saveOrderGoods() looks up the goods record, goodsLineValues() builds the values and sendLine()
 * sends them; the line number from an accepted reply then goes into addOnLineValues() for that
 * line's add-ons. Replies are sorted into accepted, refused and unknown, and the names of the last
 * two end up in one box. confirmOrder() is a separate step on the same channel. The values carry
 * no names, so their order and number must not shift.
 */
#include "intake/goods/ordergoods.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records_goods.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <exception>

namespace kv::intake {

namespace {

const QString kAdm1 = QStringLiteral("ADM1");

// A column's text read as a whole number, written back as decimal text (0 when it is not one).
QString wholeText(const QString &text)
{
    // Rewriting the number drops blanks and leading zeros: " 007 " becomes "7", while "" and "A7"
    // become "0".
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return QString::number(ok ? v : 0);
}

qint64 deposit(const BasketLine &line)
{
    // A line without a deposit counts as 0, so the price calculation needs no case of its own for
    // it.
    return line.cupDeposit.value_or(0);
}

QString depositText(const BasketLine &line)
{
    return line.cupDeposit ? QString::number(*line.cupDeposit) : QStringLiteral("0");
}

// What became of one request.
enum class Sent
{
    Accepted,
    Refused,
    Unknown, // no reply or an unreadable one: the server may hold the line
};

struct LineReply
{
    Sent sent = Sent::Unknown;
    QString val;     // the server's line number (accepted)
    QString refusal; // the server's text (refused)
};

LineReply sendLine(IntakeCalls &calls, const QString &proc, const QStringList &values)
{
    const std::optional<QString> params = kv::joinParams(values);
    // Values that cannot be joined are never sent. The line counts as refused without a server
    // text, so the user's box shows its name alone.
    if (!params) {
        calls.log(proc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return {Sent::Refused, {}, {}};
    }
    const kv::Outcome outcome = calls.write(proc, kAdm1, *params, kIntakeTimeoutMs);
    // Refusals and lost replies are logged here together with their parameters, so the callers
    // only have to collect names.
    if (!outcome.done())
        calls.log(outcome.logLine(proc) + QLatin1Char(' ') + *params);
    if (outcome.unknown())
        return {Sent::Unknown, {}, {}};
    if (outcome.refused())
        return {Sent::Refused, {}, outcome.msg.trimmed()};
    return {Sent::Accepted, outcome.reply.val(), {}};
}

QString lineName(const BasketLine &line)
{
    const QString name = line.name.trimmed();
    return name.isEmpty() ? line.code : name;
}

} // namespace

QStringList goodsLineHead(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item, qint64 unitPrice)
{
    // A blank tax flag goes out as "N"; other values are passed on as they stand, without
    // trimming.
    const QString tax = item.TAX_YN.str().trimmed().isEmpty() ? QStringLiteral("N") : item.TAX_YN.str();
    const QString unit = QString::number(unitPrice);
    return {order.stNo,
            order.userId,
            order.ordNo,
            item.ST_GOODS_NO.str(),
            QString::number(line.quantity),
            tax,
            unit,
            unit,
            item.ORD_DN_PERIOD.str(),
            item.ORD_DN_TIME.str(),
            QStringLiteral("1"),
            line.cell(PosOwnName)};
}

QStringList goodsLineValues(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item)
{
    const QString zero = QStringLiteral("0");
    // The deposit travels as a value of its own at the end, so it is taken out of the price: a
    // line at 5,000 with a deposit of 300 sends 4,700 as its unit price and 300 as its deposit.
    QStringList v = goodsLineHead(order, line, item, line.unitPrice - deposit(line));
    // The first two options go as name and zero, with their codes following later; the last two go
    // as code, name and zero. The 12 head values and these 15 make 27, and an ordinary order
    // repeats the deposit as value 28.
    v << line.options[0].name << zero << line.options[1].name << zero << wholeText(line.options[0].code)
      << wholeText(line.options[1].code) << item.FR_GOODS_CODE.str() << item.POS_GOODS_CODE.str()
      << wholeText(line.options[2].code) << line.options[2].name << zero << wholeText(line.options[3].code)
      << line.options[3].name << zero << depositText(line);
    if (!order.sameDay)
        v << depositText(line);
    return v;
}

QStringList addOnLineValues(const SavedOrder &order, const QString &lineNo, const TGOODS_LIST &parent,
                            const BasketLine &addOn, const TGOOD_OP &addOnItem)
{
    // The unit price leaves a deposit out, as on goods lines: a loaded add-on that carries one would
    // otherwise have it added again by the server on every save.
    QStringList v{order.stNo,
                  order.userId,
                  order.ordNo,
                  lineNo,
                  parent.ST_GOODS_NO.str(),
                  addOn.code,
                  addOn.cell(PosOwnName),
                  QString::number(addOn.unitPrice - deposit(addOn)),
                  QString::number(addOn.quantity),
                  addOnItem.FR_GOODS_CODE.str(),
                  addOnItem.POS_GOODS_CODE.str()};
    if (!order.sameDay)
        v << depositText(addOn);
    return v;
}

QStringList placeholderLineValues(const SavedOrder &order)
{
    const QString zero = QStringLiteral("0");
    QStringList v{order.stNo,          order.userId, order.ordNo, zero,      zero,
                  QStringLiteral("N"), zero,         zero,        QString(), QString(),
                  QStringLiteral("1"), QString(),    QString(),   zero,      QString()};
    for (int i = 0; i < 6; ++i)
        v << zero;
    // The 15 values above, the six zeros and these five make 26. Here a same-day order gets one
    // value more, while on goods and add-on lines it gets one less.
    v << QString() << zero << zero << QString() << zero;
    if (order.sameDay)
        v << order.ordNo;
    return v;
}

bool saveOrderGoods(IntakeCalls &calls, const SavedOrder &order, const QList<BasketLine> &lines,
                    QStringList *failedLines, QStringList *unknownLines)
{
    QStringList failed;
    QStringList unknown;
    // A refused line is named with the server's text, so the user sees why it was not saved.
    const auto note = [&](const LineReply &r, const QString &name) {
        // An accepted reply adds to neither list, which is why two empty lists mean success at the
        // end.
        if (r.sent == Sent::Refused)
            failed << (r.refusal.isEmpty() ? name : name + QStringLiteral(" : ") + r.refusal);
        else if (r.sent == Sent::Unknown)
            unknown << name;
    };
    if (lines.isEmpty()) {
        // Only the ordinary procedure takes the placeholder line.
        note(sendLine(calls, kGoodsLineProc, placeholderLineValues(order)), QStringLiteral("(상품 없음)"));
    } else {
        const QString goodsProc = order.sameDay ? kSameDayGoodsLineProc : kGoodsLineProc;
        const QString addOnProc = order.sameDay ? kSameDayAddOnLineProc : kAddOnLineProc;
        // Declared outside the try block so that the handler can go on from the line being worked
        // on: with 5 lines and an exception at index 2, the names at 2, 3 and 4 are added.
        qsizetype at = 0;
        try {
            for (; at < lines.size(); ++at) {
                const BasketLine &line = lines.at(at);
                const TGOODS_LIST item = func_FindStGoods(order.stNo, line.code);
                const LineReply r = sendLine(calls, goodsProc, goodsLineValues(order, line, item));
                if (r.sent != Sent::Accepted) {
                    // Its add-on lines cannot follow without the line's number.
                    note(r, lineName(line));
                    continue;
                }
                // r.val ties the add-on to its parent, so the parent's reply has to be in first.
                // An add-on that does not go through is noted under both names and does not stop
                // the next one.
                for (const BasketLine &addOn : line.addOns) {
                    const TGOOD_OP addOnItem = func_FindGoodsAdd(item, addOn.code);
                    note(sendLine(calls, addOnProc, addOnLineValues(order, r.val, item, addOn, addOnItem)),
                         lineName(line) + QStringLiteral(" / ") + lineName(addOn));
                }
            }
        } catch (const std::exception &e) {
            calls.log(QStringLiteral("ACC_GOOD_ERR:") + QString::fromUtf8(e.what()));
            for (; at < lines.size(); ++at)
                failed << lineName(lines.at(at));
        }
    }
    // Assigned on success too, so a caller's list is emptied and does not keep names from an
    // earlier save.
    if (failedLines)
        *failedLines = failed;
    if (unknownLines)
        *unknownLines = unknown;
    if (failed.isEmpty() && unknown.isEmpty())
        return true;
    calls.showMsg(goodsNotSavedText(order.ordNo, failed, unknown), QStringLiteral("E"));
    return false;
}

QString goodsNotSavedText(const QString &ordNo, const QStringList &refused, const QStringList &unknown)
{
    // The text stays empty when both lists are empty. With names in both, the refused paragraph
    // comes first and a blank line parts the two.
    QString text;
    if (!refused.isEmpty())
        text = QStringLiteral("주문번호 ") + ordNo +
               QStringLiteral("의 상품 중 저장되지 않은 상품이 있습니다.\r\n주문 상품을 확인해 주세요.\r\n\r\n") +
               refused.join(QStringLiteral("\r\n"));
    if (!unknown.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        // A lost reply: the line may be on the server or not, so it is never called unsaved.
        text +=
            QStringLiteral("주문번호 ") + ordNo +
            QStringLiteral("의 상품 중 처리 결과를 알 수 없는 상품이 있습니다.\r\n주문 상품을 확인해 주세요.\r\n\r\n") +
            unknown.join(QStringLiteral("\r\n"));
    }
    return text;
}

bool confirmOrder(IntakeCalls &calls, const QString &ordNo, const std::function<bool()> &readAgain,
                  kv::OutcomeKind *outcome, bool tellUnknown)
{
    // Set before the first way out, so the return for unjoinable parameters below already reports
    // the right kind.
    if (outcome)
        *outcome = kv::OutcomeKind::Refused;
    const std::optional<QString> params = kv::joinParams({ordNo});
    if (!params) {
        calls.log(kOrderConfirmProc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return false;
    }
    const kv::Outcome o = calls.write(kOrderConfirmProc, kAdm1, *params, kIntakeTimeoutMs);
    if (outcome)
        *outcome = o.kind;
    if (o.done())
        return true;
    // The reply lost, the order may or may not be confirmed: it is read again before the user is told, and
    // the confirmation is not sent again.
    if (o.unknown() && readAgain)
        readAgain();
    // Only a lost reply can be kept to the log; a refusal is told whatever tellUnknown says. What
    // readAgain returns is not looked at, so the result stays false even if the order turns out to
    // be confirmed.
    if (o.unknown() && !tellUnknown)
        calls.log(o.logLine(kOrderConfirmProc));
    else
        calls.tell(o, kOrderConfirmProc);
    return false;
}

} // namespace kv::intake
