#include "intake/apporders/apporder.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records_goods.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/goods/ordergoods.h"
#include "intake/save/modifysave.h"
#include "intake/save/orderdetail.h"

#include <exception>

namespace kv::intake {

namespace {

QString col(const QStringList &f, int i)
{
    return i >= 0 && i < f.size() ? f.at(i) : QString();
}

int wholeOf(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// A price field in whole won; decimals ("3000.0000") are rounded, not dropped as no number.
qint64 priceOf(const QString &text)
{
    return parseWon(text).value_or(0);
}

// An option code of the reply: "0" stands for none.
QString optionCode(const QString &code)
{
    return code.trimmed() == QLatin1String("0") ? QString() : code;
}

// A text read as a whole number, written back as decimal text (0 when it is not one).
QString wholeText(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return QString::number(ok ? v : 0);
}

// Goods rows must carry the line number (field 11), add-on rows the add-on code (field 6).
constexpr int kGoodsRowFields = 12;
constexpr int kAddOnRowFields = 7;

// One request read as its outcome; a value holding the separator sends nothing (refused, not sent). Every
// outcome but done is logged.
kv::Outcome sendValues(IntakeCalls &calls, const QString &proc, const QStringList &values)
{
    const std::optional<QString> p = kv::joinParams(values);
    if (!p) {
        calls.log(proc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return kv::Outcome::notSent(QStringLiteral("separator in value"));
    }
    const kv::Outcome o = calls.write(proc, kAppCallType, *p, kIntakeTimeoutMs);
    if (!o.done())
        calls.log(o.logLine(proc));
    return o;
}

QString goodsName(const BasketLine &line)
{
    const QString name = line.name.trimmed();
    return name.isEmpty() ? line.code : name;
}

} // namespace

std::optional<QString> appOrderLoadParams(const QString &ordNo, const QString &userId, const QString &listKind)
{
    return kv::joinParams({ordNo, userId, listKind});
}

int AppOrderHeader::whole(int field, int fallback) const
{
    return wholeOf(at(field), fallback);
}

QString AppOrderHeader::kindText() const
{
    if (isTakeOut())
        return kAppTakeOutText;
    if (isTable())
        return kAppTableText;
    return {};
}

std::optional<QDateTime> AppOrderHeader::visitTime() const
{
    const QString t = at(26).trimmed();
    for (const char *layout : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyyMMddHHmmss", "yyyyMMddHHmm"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(layout));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

BasketLine appGoodsLineFromRow(const QStringList &f)
{
    BasketLine l;
    l.code = col(f, 1);
    l.ownName = col(f, 2);
    l.quantity = quantityOr(col(f, 3), 1);
    // Price kind "2" takes the second price; "1" and any other kind the first, as the delivery load does.
    const qint64 base = col(f, 6).trimmed() == QLatin1String("2") ? priceOf(col(f, 5)) : priceOf(col(f, 4));
    // Option k: code, name and price fields.
    const int optFields[4][3] = {{12, 7, 8}, {13, 9, 10}, {16, 14, 15}, {19, 17, 18}};
    qint64 unit = base;
    for (int k = 0; k < 4; ++k) {
        BasketOption &o = l.options[size_t(k)];
        o.code = optionCode(col(f, optFields[k][0]));
        o.name = col(f, optFields[k][1]);
        o.price = priceOf(col(f, optFields[k][2]));
        unit += o.price;
    }
    l.unitPrice = unit;
    // Amounts beyond 64 bits are never wrapped: the reader refuses the row (basketAmountsFit).
    l.amount = basketAmount(unit, l.quantity).value_or(0);
    l.seq = parseSequence(col(f, 11)).value_or(0);
    l.key = basketKey(l.code, l.options[0].code, l.options[1].code, l.options[2].code, l.options[3].code);
    l.name = l.ownName +
             func_GoodsOptText(l.options[0].name, l.options[1].name, l.options[2].name, l.options[3].name, QString());
    return l;
}

BasketLine appAddOnFromRow(const QStringList &f, const BasketLine &owner)
{
    BasketLine a;
    a.code = col(f, 6);
    a.key = a.code;
    a.name = col(f, 2);
    a.unitPrice = priceOf(col(f, 3));
    a.quantity = quantityOr(col(f, 4), 1);
    a.amount = basketAmount(a.unitPrice, a.quantity).value_or(0);
    a.seq = owner.seq;
    return a;
}

AppOrderLoad readAppOrder(const QStringList &pages)
{
    AppOrderLoad out;
    const QString proc = kAppOrderLoadProc;
    if (pages.isEmpty()) {
        out.logLine = proc + QStringLiteral(" ERR[NO RESULT]");
        return out;
    }
    out.outcome = AppOrderLoad::Loaded;
    // Each goods line's number as the reply gave it; none when it does not read, so that no add-on row (also
    // not the marker "0" of no add-ons) goes under a line of no number.
    QList<std::optional<int>> lineNumbers;
    const auto broken = [&](const QString &why) {
        out.outcome = AppOrderLoad::Broken;
        out.logLine = proc + QStringLiteral(" Exception Err ") + why;
    };
    for (const QString &text : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(text, true);
        if (!r.isValid()) {
            broken(QStringLiteral("the reply page is not a JSON object"));
            return out;
        }
        if (!r.isSuccess()) {
            out.outcome = AppOrderLoad::Refused;
            out.logLine = proc + QStringLiteral(" is Fail ") + r.code() + QStringLiteral(":") + r.msg();
            return out;
        }
        if (r.rowCount(1) > 0) {
            AppOrderHeader h(r.rowColumns(1, 0));
            if (h.size() < AppOrderHeader::kRequiredFields) {
                broken(QStringLiteral("the order header has %1 of %2 fields")
                           .arg(h.size())
                           .arg(AppOrderHeader::kRequiredFields));
                return out;
            }
            out.header = h;
        }
        // Goods lines; a single row of code "0" without a name stands for an order without goods.
        const int goodsRows = r.rowCount(2);
        for (int i = 0; i < goodsRows; ++i) {
            const QStringList f = r.rowColumns(2, i);
            if (goodsRows == 1 && col(f, 1).trimmed() == QLatin1String("0") && col(f, 2).isEmpty())
                continue;
            if (f.size() < kGoodsRowFields) {
                broken(QStringLiteral("goods row %1 has %2 of %3 fields").arg(i).arg(f.size()).arg(kGoodsRowFields));
                return out;
            }
            out.goods << appGoodsLineFromRow(f);
            if (!basketAmountsFit(out.goods)) {
                out.goods.removeLast();
                broken(QStringLiteral("goods row %1: an amount beyond 64 bits").arg(i));
                return out;
            }
            lineNumbers << parseSequence(col(f, 11));
        }
        // Add-ons under the first line of their line number; a row of no line (also the row that only
        // marks the absence of add-ons) is dropped.
        for (int i = 0; i < r.rowCount(3); ++i) {
            const QStringList f = r.rowColumns(3, i);
            const std::optional<int> seq = parseSequence(col(f, 0));
            BasketLine *owner = nullptr;
            for (qsizetype g = 0; g < out.goods.size(); ++g)
                if (seq && lineNumbers.at(g) == *seq) {
                    owner = &out.goods[g];
                    break;
                }
            if (!owner)
                continue;
            if (f.size() < kAddOnRowFields) {
                broken(QStringLiteral("add-on row %1 has %2 of %3 fields").arg(i).arg(f.size()).arg(kAddOnRowFields));
                return out;
            }
            owner->addOns << appAddOnFromRow(f, *owner);
            if (!basketAmountsFit(out.goods)) {
                owner->addOns.removeLast();
                broken(QStringLiteral("add-on row %1: an amount beyond 64 bits").arg(i));
                return out;
            }
        }
    }
    return out;
}

AppStatusView appStatusViewOf(const QString &status, const QString &orderPath)
{
    const int s = wholeOf(status, 1001);
    const bool locked = orderPath == QLatin1String("1014");
    AppStatusView v;
    const auto lock = [&](QStringList buttons) {
        if (locked)
            v.disabled << buttons;
    };
    switch (s) {
    case 1001:
        v = {QStringLiteral("CBT_1001"), QStringLiteral("CGB_ST3003"), {}, {}, QStringLiteral("취소"), {}};
        lock({QStringLiteral("CBT_44002")});
        break;
    case 1002:
    case 1007:
        v = {QStringLiteral("CBT_1002"), QStringLiteral("CGB_ST1002"), {}, {}, {}, {}};
        lock({QStringLiteral("CBT_64002")});
        break;
    case 2001:
    case 2002:
        // The group of 3003 is the one shown: its cancel and modify buttons are the ones locked.
        v = {QStringLiteral("CBT_2001"), QStringLiteral("CGB_ST3003"), {}, {}, {}, {}};
        lock({QStringLiteral("CBT_44002"), QStringLiteral("CBT_40009")});
        break;
    case 3001:
        v = {QStringLiteral("CBT_3001"), QStringLiteral("CGB_ST3001"), {}, {}, {}, {}};
        lock({QStringLiteral("CBT_34002")});
        break;
    case 3003:
    case 3005:
        v = {QStringLiteral("CBT_3003"), QStringLiteral("CGB_ST3003"), {}, {}, {}, {}};
        lock({QStringLiteral("CBT_44002")});
        break;
    case 4001:
        v = {QStringLiteral("CBT_4001"), QStringLiteral("CGB_ST4001"), {}, {}, {}, {}};
        lock({QStringLiteral("CBT_50009"), QStringLiteral("CBT_54002")});
        break;
    case 1003:
    case 4003:
        v = {QStringLiteral("CBT_4002"),
             QStringLiteral("CGB_ST5001"),
             {QStringLiteral("CBT_71001")},
             {QStringLiteral("CBT_72001")},
             {},
             QStringLiteral("접수")};
        lock({QStringLiteral("CBT_71001"), QStringLiteral("CBT_70009")});
        break;
    case 4002:
        v = {QStringLiteral("CBT_4002"),
             QStringLiteral("CGB_ST5001"),
             {QStringLiteral("CBT_71001"), QStringLiteral("CBT_72001")},
             {},
             {},
             {}};
        lock({QStringLiteral("CBT_71001"), QStringLiteral("CBT_70009")});
        break;
    default:
        break;
    }
    return v;
}

QStringList appGoodsLineValues(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item)
{
    const QString zero = QStringLiteral("0");
    QStringList v = goodsLineHead(order, line, item, line.unitPrice);
    for (int k = 0; k < 4; ++k)
        v << wholeText(line.options[size_t(k)].code) << line.options[size_t(k)].name << zero;
    v << item.FR_GOODS_CODE.str() << item.POS_GOODS_CODE.str();
    return v;
}

QStringList appEmptyGoodsValues(const SavedOrder &order)
{
    const QString zero = QStringLiteral("0");
    QStringList v{order.stNo, order.userId, order.ordNo,         zero,     zero, QStringLiteral("N"), zero, zero,
                  QString(),  QString(),    QStringLiteral("1"), QString()};
    for (int k = 0; k < 4; ++k)
        v << zero << QString() << zero;
    v << zero << zero;
    return v;
}

QStringList appAddOnLineValues(const SavedOrder &order, const QString &lineNo, const TGOODS_LIST &parent,
                               const BasketLine &addOn, const TGOOD_OP &addOnItem)
{
    return {order.stNo,
            order.userId,
            order.ordNo,
            lineNo,
            parent.ST_GOODS_NO.str(),
            addOn.code,
            addOn.name,
            QString::number(addOn.unitPrice),
            QString::number(addOn.quantity),
            addOnItem.FR_GOODS_CODE.str(),
            addOnItem.POS_GOODS_CODE.str()};
}

kv::Outcome resetAppGoods(IntakeCalls &calls, const QString &ordNo, const QString &userId)
{
    const kv::Outcome o = sendValues(calls, kAppGoodsResetProc, {ordNo, userId});
    if (o.refused() && o.sent)
        calls.showMsg(LAN_FAIL + QStringLiteral("\n") + o.msg, o.boxKind());
    return o;
}

AppGoodsSave saveAppGoods(IntakeCalls &calls, const SavedOrder &order, const QList<BasketLine> &lines)
{
    AppGoodsSave out;
    const auto note = [&out](const kv::Outcome &o, const QString &name) {
        if (o.done())
            return;
        (o.unknown() ? out.unknown : out.refused) << name;
    };
    qsizetype at = 0;
    try {
        if (lines.isEmpty()) {
            const kv::Outcome o = sendValues(calls, kAppGoodsLineProc, appEmptyGoodsValues(order));
            if (o.done())
                ++out.accepted;
            note(o, QStringLiteral("(상품 없음)"));
            return out;
        }
        for (; at < lines.size(); ++at) {
            const BasketLine &line = lines.at(at);
            const TGOODS_LIST item = func_FindStGoods(order.stNo, line.code);
            const kv::Outcome o = sendValues(calls, kAppGoodsLineProc, appGoodsLineValues(order, line, item));
            // A line not taken takes no add-ons: they need its line number.
            note(o, goodsName(line));
            if (!o.done())
                continue;
            ++out.accepted;
            for (const BasketLine &addOn : line.addOns) {
                const TGOOD_OP addOnItem = func_FindGoodsAdd(item, addOn.code);
                note(sendValues(calls, kAppAddOnLineProc,
                                appAddOnLineValues(order, o.reply.val(), item, addOn, addOnItem)),
                     goodsName(line) + QStringLiteral(" / ") + goodsName(addOn));
            }
        }
    } catch (const std::exception &e) {
        calls.log(QStringLiteral("ACC_A2GOOD_ERR:") + QString::fromUtf8(e.what()));
        for (; at < lines.size(); ++at)
            out.refused << goodsName(lines.at(at));
    }
    return out;
}

QString appVisitValue(const AppOrderFields &f)
{
    if (f.kindText != kAppTakeOutText)
        return {};
    return f.today.toString(QStringLiteral("yyyyMMdd")) + f.visit.toString(QStringLiteral("HHmm")) +
           QStringLiteral("00");
}

QStringList appOrderValues(const AppOrderFields &f)
{
    return {f.userId,
            f.userKind,
            f.ordNo,
            f.status,
            f.tableGroupNo,
            f.tableNo,
            appVisitValue(f),
            QString::number(f.goodsAmt),
            QString::number(f.discountAmt),
            f.payKind,
            f.payType,
            QString::number(f.amount),
            QStringLiteral("0"),
            f.goodsSummary,
            modifyPhoneDigits(f.phone).value_or(QString()),
            f.memo,
            f.kitchen};
}

bool saveAppOrder(IntakeCalls &calls, const AppOrderFields &f, const AppSaveSteps &steps)
{
    if (!modifyPhoneDigits(f.phone)) {
        calls.showMsg(kPhoneTooLong, QStringLiteral("I"));
        return false;
    }
    const std::optional<QString> params = kv::joinParams(appOrderValues(f));
    if (!params) {
        calls.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    // Each request is sent once. A lost reply (none, cut or unreadable) leaves the order unknown: the save
    // is not called done, the user is told once at the end, and the order is read again.
    bool unknown = false;
    bool result = false;
    QString serverMsg;
    try {
        const kv::Outcome header = calls.write(kAppOrderSaveProc, kAppCallType, *params, kIntakeTimeoutMs);
        if (header.refused()) {
            calls.log(header.logLine(kAppOrderSaveProc));
            calls.showMsg(LAN_FAIL + QStringLiteral("\n") + header.msg, QStringLiteral("E"));
            return false;
        }
        if (header.unknown()) {
            calls.log(header.logLine(kAppOrderSaveProc));
            unknown = true;
        } else {
            serverMsg = header.msg.trimmed();
            result = true;
            if (steps.goodsTouched) {
                const kv::Outcome reset = resetAppGoods(calls, f.ordNo, f.userId);
                unknown = reset.unknown();
                result = false;
                if (reset.done()) {
                    const AppGoodsSave goods = saveAppGoods(calls, steps.order, steps.lines);
                    result = goods.refused.isEmpty() && goods.unknown.isEmpty();
                    unknown = !goods.unknown.isEmpty();
                    if (!result)
                        calls.showMsg(goodsNotSavedText(f.ordNo, goods.refused, goods.unknown), QStringLiteral("E"));
                }
            }
            // The accepted header is confirmed whatever the goods gave; its outcome counts like the rest.
            calls.log(QStringLiteral("ACC2:") + f.ordNo + QStringLiteral("│"));
            const kv::Outcome confirm = sendValues(calls, kAppConfirmProc, {f.ordNo});
            if (confirm.unknown()) {
                unknown = true;
                result = false;
            } else if (confirm.refused()) {
                result = false;
                if (confirm.sent)
                    calls.showMsg(LAN_FAIL + QStringLiteral("\n") + confirm.msg, QStringLiteral("E"));
            }
            if (!serverMsg.isEmpty()) {
                calls.log(QStringLiteral("수정 메세지 : ") + serverMsg);
                calls.showMsg(serverMsg, QStringLiteral("I"));
            }
        }
    } catch (const std::exception &e) {
        calls.log(kAppOrderSaveProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        result = false;
    }
    if (unknown) {
        calls.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
        if (steps.reread)
            steps.reread();
    }
    return result && !unknown;
}

} // namespace kv::intake
