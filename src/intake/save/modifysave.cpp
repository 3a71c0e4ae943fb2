/*
 * Turns the field texts of a modify page into positional request values and runs the save as a
 * chain: header, then deletion and resending of touched goods, then confirmation. The goods steps
 * each need the step before them accepted, while the confirmation also follows a refused header.
 * saveModifiedOrder does the sending and the telling; the value builders only compute from their
 * arguments. Pay types and cooking minutes are sent as the fields hold them, so modifyPayTypes and
 * cookMinutesToSend have to be applied before the save.
 */
#include "intake/save/modifysave.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <exception>

namespace kv::intake {

namespace {

// Takes plain digits only: " 3000 " gives 3000, but "3,000" and "3000.5" do not parse and count as
// 0, so amounts must arrive without grouping or decimals.
qint64 modifyWholeOrZero(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QStringList empties(int n)
{
    return QStringList(n, QString());
}

} // namespace

// The limit counts digits, not characters, so hyphens do not use it up. An empty phone is not an
// error: it gives an empty string, and only more than 15 digits gives nullopt.
std::optional<QString> modifyPhoneDigits(const QString &phone)
{
    const QString d = func_DigitsOnly(phone);
    if (d.size() > 15)
        return std::nullopt;
    return d;
}

QString coordinateFlag(const QString &mapX, const QString &mapY)
{
    return !mapX.isEmpty() && !mapY.isEmpty() ? QStringLiteral("1") : QStringLiteral("3");
}

// Fee "3000" with support "500" gives "2500". The result is not held at zero: a fee that does not
// parse, with support "500", gives "-500".
QString feeWithoutStoreSupport(const QString &fee, const QString &storeSupport)
{
    return QString::number(modifyWholeOrZero(fee) - modifyWholeOrZero(storeSupport));
}

QPair<QString, QString> modifyPayTypes(bool prePayed, const QString &storedPayKind, bool cash)
{
    if (prePayed)
        return {QStringLiteral("2"), storedPayKind};
    return {QStringLiteral("1"), cash ? QStringLiteral("1001") : QStringLiteral("1002")};
}

// Chosen 30 instead of the loaded 20, with a kept start of 12:00:00 and now 12:10:30: 630 seconds
// have passed, which is 10 whole minutes, so 40 is sent.
int cookMinutesToSend(const CookMinutesInput &in, const QDateTime &now)
{
    if (in.listKind != QLatin1String("1") || in.chosen == in.loaded)
        return in.chosen;
    const QString kept = (in.afterDispatch ? in.dispatchStart : in.cookStart).trimmed();
    QDateTime from = QDateTime::fromString(kept, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The kept time may come without seconds, so the shorter format is tried before giving up.
    if (!from.isValid())
        from = QDateTime::fromString(kept, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!from.isValid())
        return in.chosen;
    // The kept text parses as local time; rebuilding now from its date and time puts both ends on
    // the same wall clock, whatever time zone now carries.
    const qint64 secs = from.secsTo(QDateTime(now.date(), now.time()));
    if (secs <= 0)
        return in.chosen;
    // The remainder drops whole days and the division drops seconds, so a span of 25 hours adds 60
    // minutes.
    return in.chosen + int(secs % 86400 / 60);
}

// The server reads the values by position, so an unused place still needs its empty string and
// mapY stays ahead of mapX. A phone that is too long becomes empty here; saveModifiedOrder refuses
// it before calling.
QStringList modifyOrderValues(const ModifyOrderFields &f)
{
    const QString digits = modifyPhoneDigits(f.phone).value_or(QString());
    QStringList v;
    v << f.ordNo << f.userId << f.userKind << f.storedOrderType << f.status << f.orderType << f.pathCd << digits
      << digits << QString() << f.remarks << f.takeOutFlag << f.takeOutTime << f.cookMinutes << f.takeOutLead
      << QString() << f.area1 << f.area2 << f.addrHint << f.addrOld << f.detailAddr << f.addrNew << f.mapY << f.mapX
      << coordinateFlag(f.mapX, f.mapY) << f.goodsAmt << f.discountAmt << f.chargeType << f.payType << f.amount
      << f.preAmt << f.serviceAmt << f.deliveryType << f.lockSeconds << QString() << QStringLiteral("2")
      << feeWithoutStoreSupport(f.fee, f.storeSupport) << f.bundle << f.goodsSummary << f.cookAfterFlag << f.feeDetail
      << f.addr8 << f.addr9 << func_CutByByteLen(f.addr10, 100) << f.addr11 << f.addr12;
    // Places 47 to 62: 46 values stand before this block and 7 follow, which makes the 69.
    v << empties(16);
    v << QString::number(modifyWholeOrZero(f.distributorSupport)) << QString() << f.cuMemo.trimmed()
      << f.stMemo.trimmed() << f.cuWork.trimmed() << f.stWork.trimmed() << f.cupTotal;
    return v;
}

// Differs from the ordinary list in more than length: the derived order type also takes the stored
// type's place, the coordinate flag, charge type and pay type are fixed, and the fee goes out
// without the store support taken off.
QStringList sameDayModifyValues(const ModifyOrderFields &f)
{
    const QString digits = modifyPhoneDigits(f.phone).value_or(QString());
    QStringList v;
    v << f.ordNo << f.userId << f.userKind << f.orderType << f.status << f.orderType << f.pathCd << digits << QString()
      << f.custName.trimmed() << f.remarks << f.area1 << f.area2 << f.addrHint << f.addrOld << f.detailAddr << f.addrNew
      << f.mapY << f.mapX << QStringLiteral("1") << f.goodsAmt << f.discountAmt << QStringLiteral("2")
      << QStringLiteral("1001") << f.amount << f.serviceAmt << f.deliveryType << f.lockSeconds << QString()
      << QStringLiteral("2") << QString::number(modifyWholeOrZero(f.fee)) << f.bundle << f.goodsSummary << QString()
      << QString() << f.addr8 << f.addr9 << func_CutByByteLen(f.addr10, 100) << f.addr11 << f.addr12;
    return v;
}

namespace {

// One request read as its outcome. A refusal is logged and shows its box at once; an unknown outcome is
// logged and told once by the save, after the requests that follow it.
kv::Outcome modifyCall(IntakeCalls &calls, const QString &proc, const QString &params)
{
    const kv::Outcome o = calls.write(proc, kModifyCallType, params, kIntakeTimeoutMs);
    if (o.done())
        return o;
    calls.log(o.logLine(proc));
    if (o.refused())
        calls.showMsg(LAN_FAIL + QStringLiteral("\n") + o.msg, o.boxKind());
    return o;
}

} // namespace

bool saveModifiedOrder(IntakeCalls &calls, const ModifyOrderFields &f, bool sameDay, bool goodsTouched,
                       const ModifySaveSteps &steps)
{
    // The phone and separator checks come before the first request, so a refusal here leaves the
    // order untouched and needs neither confirmation nor rereading.
    if (!modifyPhoneDigits(f.phone)) {
        calls.showMsg(kPhoneTooLong, QStringLiteral("I"));
        return false;
    }
    const QString proc = sameDay ? kSameDayModifyProc : kModifyOrderProc;
    const std::optional<QString> params = kv::joinParams(sameDay ? sameDayModifyValues(f) : modifyOrderValues(f));
    if (!params) {
        calls.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    bool result = false;
    bool unknown = false;
    kv::Outcome header;
    try {
        header = modifyCall(calls, proc, *params);
        unknown = header.unknown();
        if (header.done()) {
            if (!goodsTouched) {
                result = true;
            } else {
                // The old lines must be gone before the page's lines are sent, or the order would
                // hold both sets. A deletion that is not accepted therefore stops before
                // sendGoods.
                const QString del = sameDay ? kSameDayGoodsDeleteProc : kGoodsDeleteProc;
                const std::optional<QString> delParams = kv::joinParams({f.ordNo, f.userId});
                const kv::Outcome deletion = delParams ? modifyCall(calls, del, *delParams) : kv::Outcome::notSent({});
                unknown = deletion.unknown();
                if (deletion.done()) {
                    // A save given no sendGoods step counts the goods as refused, so touched goods
                    // are never reported as saved when nobody sent them.
                    const kv::OutcomeKind goods = steps.sendGoods ? steps.sendGoods() : kv::OutcomeKind::Refused;
                    result = goods == kv::OutcomeKind::Done;
                    unknown = goods == kv::OutcomeKind::Unknown;
                }
            }
            // The server's message on an accepted header waits until the goods steps are over, and
            // is shown even when they failed.
            if (!header.msg.trimmed().isEmpty())
                calls.showMsg(header.msg, QStringLiteral("I"));
        }
    } catch (const std::exception &e) {
        calls.log(proc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    // An answered header is confirmed whatever its answer; the confirmation does not decide the save.
    if (!header.unknown() && steps.confirm)
        steps.confirm();
    // The order may have changed without the page knowing: the user is told, what the save would have
    // changed is read again, and nothing is sent again.
    if (unknown) {
        calls.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
        if (steps.reread)
            steps.reread();
    }
    return result;
}

} // namespace kv::intake
