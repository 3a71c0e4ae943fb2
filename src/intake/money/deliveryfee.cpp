/*
 * Asks the server for an order's delivery fee and turns the reply into values for the page, next
 * to small rules that set an address aside, find a delivery group and word its delay and
 * surcharge. A request joins the page's fields into one parameter text and calls the server only
 * when that text differs from the one the caller remembers. The reply is checked step by step into
 * a local result, and the caller's result and remembered text are written together once it has
 * passed. The group helpers keep no state, while the address switch holds one copy between its two
 * calls.
 */
#include "intake/money/deliveryfee.h"

#include "channel/reply.h"
#include "foundation/records/records.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "intake/goods/basket.h"

#include <QLocale>

#include <cmath>
#include <exception>
#include <limits>

namespace kv::intake {

namespace {

// The whole text must be a number: "20" gives 20, while "", "15.5" and "20분" give the fallback.
// Zero and negative numbers are whole numbers too and come back as they are.
int wholeNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

double number(const QString &text, double fallback)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

bool isDispatchedStatus(const QString &st)
{
    return st == QLatin1String("3001") || st == QLatin1String("3003") || st == QLatin1String("4001") ||
           st == QLatin1String("4002");
}

} // namespace

std::optional<QString> feeParams(const FeeInputs &in)
{
    // The fallback -1 doubles as the mark for a missing coordinate, so an empty text, an
    // unreadable one and a real -1 all stop the request.
    if (number(in.cuMapX, -1) == -1 || number(in.cuMapY, -1) == -1 || in.dvryType.isEmpty())
        return std::nullopt;
    // The values are sent by position: Y goes before X in both pairs, and the empty twelfth value
    // holds its place so that addr8 and ordCount stay thirteenth and fourteenth.
    return joinParams({in.stNo, in.dvryType, in.stLatY, in.stLngX, in.cuMapY, in.cuMapX, in.delCnt, in.addrOld,
                       in.detail, in.addrNew, in.area7, QString(), in.addr8, in.ordCount});
}

QString distanceKmText(double metres)
{
    // Metres are cut, not rounded, before the division: 850.9 becomes 850 and shows as "0.85Km",
    // as the 'g' format drops trailing zeros.
    const double km = std::trunc(metres) / 1000.0;
    return QString::number(km, 'g', 15) + QStringLiteral("Km");
}

FeeOutcome requestDeliveryFee(IntakeCalls &calls, const FeeInputs &in, const FeeContext &ctx, bool firstFlag,
                              bool allowed, QString &lastSent, FeeResult &out, bool *resetBaseFee)
{
    if (resetBaseFee)
        *resetBaseFee = false;
    // The first call skips the permission check. On later calls the base fee is flagged for reset
    // before the parameters are looked at, so the flag stays set even when the outcome is
    // NoPosition, Unchanged or Failed.
    if (!firstFlag) {
        if (!allowed)
            return FeeOutcome::NotAllowed;
        if (resetBaseFee)
            *resetBaseFee = true;
    }
    const std::optional<QString> params = feeParams(in);
    if (!params)
        return FeeOutcome::NoPosition;
    // With the text stored here, a later call with the same values ends as Unchanged; a request
    // goes out once some field differs.
    if (firstFlag) {
        lastSent = *params;
        return FeeOutcome::Baseline;
    }
    if (*params == lastSent)
        return FeeOutcome::Unchanged;

    const QString text = calls.call(kDeliveryFeeProc, QStringLiteral("ADM1"), *params, kIntakeTimeoutMs);
    if (text.isEmpty()) {
        calls.log(kDeliveryFeeProc + QStringLiteral(" ERR[NO RESULT]"));
        return FeeOutcome::Failed;
    }
    try {
        const ServerReply reply = ServerReply::parse(text);
        const ReplyFault fault = replyFault(reply);
        if (fault != ReplyFault::None) {
            calls.log(kDeliveryFeeProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
            return FeeOutcome::Failed;
        }
        if (!reply.isSuccess()) {
            calls.log(kDeliveryFeeProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            return FeeOutcome::Failed;
        }
        if (ctx.rowRequired && reply.rowCount(1) == 0) {
            calls.log(kDeliveryFeeProc + QStringLiteral(" Exception Err the reply holds no fee row"));
            return FeeOutcome::Failed;
        }
        // An empty fee is none; a fee text that is not an amount (decimals are rounded) leaves the page's fee.
        const QString feeText = reply.rowValue(1, 0, 0).trimmed();
        const std::optional<qint64> fee = feeText.isEmpty() ? std::optional<qint64>(0) : parseWon(feeText);
        // The bound is on the absolute value, so a negative fee passes here and is raised to 0
        // only after the support has been added.
        if (!fee || qAbs(*fee) > std::numeric_limits<int>::max()) {
            calls.log(kDeliveryFeeProc + QStringLiteral(" Exception Err the fee \"") + feeText.left(20) +
                      QStringLiteral("\" is not an amount"));
            return FeeOutcome::Failed;
        }
        // The store's support is part of the fee shown; a fee that with it goes beyond int is no amount either.
        bool supportOk = false;
        // Only a positive support counts: a fee of 3000 with "500" becomes 3500, and with an empty
        // text, "0" or "-500" it stays 3000.
        const qint64 support = ctx.stAddPrice.trimmed().toLongLong(&supportOk);
        const qint64 withSupport = supportOk && support > 0 ? *fee + support : *fee;
        if (withSupport > std::numeric_limits<int>::max()) {
            calls.log(kDeliveryFeeProc + QStringLiteral(" Exception Err the fee \"") + feeText.left(20) +
                      QStringLiteral("\" with the store support \"") + ctx.stAddPrice.trimmed().left(20) +
                      QStringLiteral("\" is not an amount"));
            return FeeOutcome::Failed;
        }
        // Filled locally, so that an exception or an early return leaves the caller's result
        // untouched.
        FeeResult r;
        r.explanation = reply.val();
        r.fee = int(withSupport);
        if (supportOk && support > 0)
            r.explanation += QStringLiteral("\r추가요금: ") + ctx.stAddPrice.trimmed();
        // In the other cases baseFee stays without a value, which the caller can tell apart from
        // an empty text sent by the server.
        if (isDispatchedStatus(ctx.statusCd) && !ctx.wkCode.isEmpty())
            r.baseFee = reply.rowValue(1, 0, 1);
        // The surcharge is an amount as the fee is ("500.0000", "1,000"): none when it is no amount of int.
        const std::optional<qint64> surcharge = parseWon(reply.rowValue(1, 0, 2));
        r.surcharge = surcharge && qAbs(*surcharge) <= std::numeric_limits<int>::max() ? int(*surcharge) : 0;
        r.distance = number(reply.rowValue(1, 0, 3), 0);
        if (r.distance < 0)
            r.distance = 0;
        r.distanceText = distanceKmText(r.distance);
        if (ctx.delivery) {
            r.feeCaption = ctx.feeWord;
            if (r.surcharge > 0) {
                r.surchargeLook = true;
                r.feeCaption = ctx.feeWord + QLatin1Char('\n') + QStringLiteral("할증:") + QString::number(r.surcharge);
            }
        } else {
            r.feeCaption = QStringLiteral("주방\r\n발주시간");
        }
        // Clamped after the support: -500 with a support of 2000 gives 1500, but with 300 it gives
        // -200 and so 0.
        if (r.fee < 0)
            r.fee = 0;
        out = r;
        lastSent = *params;
        return FeeOutcome::Applied;
    } catch (const std::exception &e) {
        calls.log(kDeliveryFeeProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return FeeOutcome::Failed;
    }
}

void ServiceKindAddress::park(AddressFields &f)
{
    // CTE_ADDR1 is part of this copy although it is not cleared below.
    if (!m_parked)
        m_parked = f;
    f.CTE_ADDR_NAME.clear();
    f.CTE_ADDR_NAME_OLD.clear();
    f.CTE_ADDR_NAME_NEW.clear();
    f.CTE_CU_MAP_X.clear();
    f.CTE_CU_MAP_Y.clear();
    f.CM_ADDR_DETAIL.clear();
    f.CTE_ADDR1_hint.clear();
    f.CTE_DIS = QStringLiteral("0");
}

bool ServiceKindAddress::restore(AddressFields &f)
{
    if (!m_parked)
        return false;
    const AddressFields p = *m_parked;
    // Emptying the store lets the next switch to takeout keep the address that is current by then.
    m_parked.reset();
    f.CTE_ADDR_NAME = p.CTE_ADDR_NAME;
    f.CTE_ADDR_NAME_OLD = p.CTE_ADDR_NAME_OLD;
    f.CTE_ADDR_NAME_NEW = p.CTE_ADDR_NAME_NEW;
    f.CTE_CU_MAP_X = p.CTE_CU_MAP_X;
    f.CTE_CU_MAP_Y = p.CTE_CU_MAP_Y;
    f.CM_ADDR_DETAIL = p.CM_ADDR_DETAIL;
    // Text entered in CTE_ADDR1 during takeout is replaced by the parked one.
    f.CTE_ADDR1 = p.CTE_ADDR1;
    f.CTE_ADDR1_hint = p.CTE_ADDR1_hint;
    // The distance is written anew as a number: "1449.70" comes back as "1449.7", and an empty or
    // unreadable text as "0".
    f.CTE_DIS = QString::number(number(p.CTE_DIS, 0), 'g', 15);
    return true;
}

int groupRecordOf(const QString &code, const QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList)
{
    if (!groups.isEmpty() && static_cast<const QString &>(groups.at(0).DVRY_TYPE_CD) == code)
        return 0;
    // Position i in the outside list stands for record i + 1, since record 0 is not in that list.
    // With three groups, position 1 gives record 2, while position 2 would need record 3 and gives
    // -1.
    const qsizetype pos = outList.indexOf(code);
    if (pos < 0 || pos + 1 >= groups.size())
        return -1;
    return int(pos + 1);
}

QString delayText(int delayMinutes)
{
    if (delayMinutes < 1)
        return QStringLiteral("원활");
    return QString::number(delayMinutes) + QStringLiteral("분지연");
}

QString surchargeText(const TDVRY_GRP_INFO &g, const QString &nowHhnn)
{
    if (g.EX_YN == QStringLiteral("Y") && func_InTimeRange(nowHhnn, static_cast<const QString &>(g.EX_S_TIME).trimmed(),
                                                           static_cast<const QString &>(g.EX_E_TIME).trimmed()))
        return QStringLiteral("할증\r\n") + static_cast<const QString &>(g.EX_CHARGE) + QStringLiteral("원");
    return QStringLiteral("미할증");
}

int groupDelay(const QString &code, const QVector<TDVRY_GRP_INFO> &groups)
{
    if (groups.isEmpty())
        return 0;
    // Record 0 is the starting answer, so a code that matches no group takes its delay.
    const TDVRY_GRP_INFO *found = &groups.at(0);
    for (const TDVRY_GRP_INFO &g : groups)
        if (static_cast<const QString &>(g.DVRY_TYPE_CD) == code) {
            found = &g;
            break;
        }
    return found->DELAY_TIME > 0 ? found->DELAY_TIME : 0;
}

QString delayLabel(int delayMinutes)
{
    return delayMinutes > 0 ? QStringLiteral("+") + QString::number(delayMinutes) + QStringLiteral("분") : QString();
}

int defaultCookingMinutes(const QString &readyTime)
{
    // Only a text that is no whole number falls back: "" gives 15, but "0" gives 0.
    return wholeNumber(readyTime, 15);
}

} // namespace kv::intake
