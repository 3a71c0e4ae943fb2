#include "orders/grids/elapsedtimes.h"

#include "foundation/records/globals.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/orderrecords.h"

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv::orders {

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;
constexpr qint64 kNo = TA1ORDER::kNoTime;

bool has(qint64 t)
{
    return t != kNo;
}

// Milliseconds of a span the way the board has always measured stages: the sign dropped and whole days
// wrapped away.
qint64 spanMs(qint64 from, qint64 to)
{
    return std::llabs(to - from) % kDay;
}

int spanMinutes(qint64 from, qint64 to)
{
    return int(spanMs(from, to) / kMinute);
}

QString two(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// "hh:nn" of a time, "" without one.
QString clockText(qint64 t)
{
    if (!has(t))
        return {};
    const qint64 ms = ((t % kDay) + kDay) % kDay;
    return two(ms / 3600000) + QLatin1Char(':') + two(ms / kMinute % 60);
}

// "65분09초" of a span; "" without one.
QString minSecText(bool given, qint64 ms)
{
    if (!given)
        return {};
    return QString::number(ms / kMinute) + QStringLiteral("분") + two(ms / 1000 % 60) + QStringLiteral("초");
}

QString stageOf(QChar mode, qint64 own, bool spanGiven, qint64 span)
{
    return kv::stageText(
        mode, [own] { return clockText(own); }, [spanGiven, span] { return minSecText(spanGiven, span); });
}

int toIntOr(const QString &text, int fallback)
{
    // A status is four plain digits: read where they lie.
    if (text.size() == 4) {
        const auto *const u = reinterpret_cast<const char16_t *>(text.constData());
        unsigned v = 0;
        bool digits = true;
        for (int i = 0; i < 4; ++i) {
            const unsigned d = unsigned(u[i]) - u'0';
            digits = digits && d <= 9;
            v = v * 10 + d;
        }
        if (digits)
            return int(v);
    }
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int signedMinutes(int minutes, bool late)
{
    return late ? minutes : -minutes;
}

constexpr int kNone = RowTimes::kNone;

// Minutes against base + the preparation time (the board's mode 1): due passed counts positive. A base
// without a text (baseGiven false) counts the preparation time alone, as time still left.
int againstReady(bool baseGiven, qint64 base, const RowTimes &t, int status, qint64 now)
{
    switch (status) {
    case 1001:
    case 1002:
    case 1007:
    case 2001:
    case 2002:
    case 3001:
        break;
    default:
        return kNone;
    }
    if (!baseGiven)
        return -t.readyMins;
    const qint64 due = (has(base) ? base : now) + t.readyMins * kMinute;
    return signedMinutes(spanMinutes(due, now), now > due);
}

// Minutes against base + preparation time until now (the board's ready-minutes rule, open orders).
int readyMinutes(qint64 base, const RowTimes &t, qint64 now)
{
    const qint64 due = (has(base) ? base : now) + t.readyMins * kMinute;
    return signedMinutes(spanMinutes(due, now), now > due);
}

int plainReady(const RowTimes &t)
{
    return t.readyMinsGiven ? t.readyMins : kNone;
}

// Sets the minutes against the rider's announced arrival (byDate: its date-time when there is one).
void arrival(RowTimes &t, int status, const PassClock &c, bool byDate)
{
    t.arrMinutes = kNone;
    // Only a dispatched order waits for its rider.
    if (status != 3001)
        return;
    qint64 target = 0;
    bool late = false;
    if (byDate && t.arrDateGiven) {
        target = has(t.tArrDate) ? t.tArrDate : c.now;
        late = c.now > target;
    } else {
        if (t.arrClock < 0)
            return;
        // An early-morning clock time (before 05) is tonight's while it is still the evening.
        const bool tomorrow = t.arrClock < 5 * 60 && c.hour >= 5;
        target = c.todayStart + t.arrClock * kMinute + (tomorrow ? kDay : 0);
        late = target < c.now;
    }
    t.arrMinutes = int(std::llabs(target - c.now) / kMinute);
    t.arrLate = late;
}

} // namespace

QString minutesText(int minutes, bool late)
{
    return (late ? QString() : QStringLiteral("-")) + QString::number(minutes) + QStringLiteral("분");
}

PassClock PassClock::at(qint64 nowMs)
{
    PassClock c;
    c.now = nowMs;
    const qint64 ms = ((nowMs % kDay) + kDay) % kDay;
    c.todayStart = nowMs - ms;
    c.hour = int(ms / 3600000);
    return c;
}

StageTimes computeStageTimes(qint64 ord, qint64 ready, qint64 pickup, qint64 end, qint64 cth, qint64 now,
                             const QString &view)
{
    StageTimes r;
    const auto modeOf = [&view](int i) { return i < view.size() ? view.at(i) : QChar(); };
    // A request time without an order time stops the computation, as an unreadable time always has.
    if (has(ready) && !has(ord))
        return r;
    r.req = stageOf(modeOf(0), ready, has(ready), has(ready) ? spanMs(ord, ready) : 0);
    const bool cthSpan = has(ready) && has(cth);
    r.cth = stageOf(modeOf(1), cth, cthSpan, cthSpan ? spanMs(ready, cth) : 0);
    qint64 startSpan = 0;
    bool startGiven = false;
    if (has(cth) && has(pickup)) {
        startSpan = spanMs(cth, pickup);
        startGiven = true;
    } else if (has(ready) && has(pickup)) {
        startSpan = spanMs(ready, pickup);
        startGiven = true;
    }
    r.start = stageOf(modeOf(2), pickup, startGiven, startSpan);
    qint64 endSpan = 0;
    bool endGiven = false;
    if (has(end)) {
        for (qint64 from : {pickup, cth, ready, ord}) {
            if (has(from)) {
                endSpan = spanMs(from, end);
                endGiven = true;
                break;
            }
        }
    }
    r.end = stageOf(modeOf(3), end, endGiven, endSpan);
    stageMinutes(r, ord, ready, end, now);
    return r;
}

void stageMinutes(StageTimes &r, qint64 ord, qint64 ready, qint64 end, qint64 now)
{
    r.addTime = -999999;
    r.addTimeAll = -1;
    if (has(ready) && !has(ord))
        return;
    if (has(ready)) {
        if (has(end))
            r.addTime = spanMinutes(ready, end);
        else if (now > ready)
            r.addTime = spanMinutes(ready, now);
    }
    if (has(ord)) {
        if (has(end))
            r.addTimeAll = spanMinutes(ord, end);
        else if (now > ord)
            r.addTimeAll = spanMinutes(ord, now);
    }
}

void writeRowTimes(RowTimes &t, const TA1ORDER &o, bool completed, qint64 now)
{
    // The row's texts are read as they lie where they take the plain form; anything else is decoded.
    t.tEnd = completed && o.ORD_STATUS_CD() == QLatin1String("4002") ? parseStamp(o.utf8(A1::CANCEL_DATE)) : o.tEndDate;
    const QByteArrayView ready = o.utf8(A1::READY_TIME);
    bool ok = plainInt(ready, t.readyMins);
    if (!ok && !surelyNoNumber(ready))
        t.readyMins = o.READY_TIME().trimmed().toInt(&ok);
    t.readyMinsGiven = ok;
    if (!ok)
        t.readyMins = 0;
    const QByteArrayView arrDate = o.utf8(A1::CTH_WK_ARR_DATE);
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (arrDate.isEmpty())
        t.arrDateGiven = false;
    else if (!blank(arrDate.front()) && !blank(arrDate.back()))
        t.arrDateGiven = true;
    else
        t.arrDateGiven = !o.CTH_WK_ARR_DATE().trimmed().isEmpty();
    t.tArrDate = t.arrDateGiven ? parseStamp(arrDate) : kNo;
    t.arrClock = -1;
    const QByteArrayView arrTime = o.utf8(A1::CTH_WK_ARR_TIME);
    if (!arrTime.isEmpty()) {
        // The clock is the text's last four characters, zeros put in front of a shorter one: read where
        // they lie when the text is all digits.
        bool allDigits = true;
        for (const char c : arrTime)
            allDigits = allDigits && c >= '0' && c <= '9';
        int h = -1, n = -1;
        if (allDigits) {
            const qsizetype take = std::min<qsizetype>(4, arrTime.size());
            char last[4] = {'0', '0', '0', '0'};
            std::memcpy(last + 4 - take, arrTime.data() + arrTime.size() - take, size_t(take));
            h = (last[0] - '0') * 10 + (last[1] - '0');
            n = (last[2] - '0') * 10 + (last[3] - '0');
        } else {
            const QString hhnn = QString(QStringLiteral("0000") + o.CTH_WK_ARR_TIME()).right(4);
            bool okH = false, okN = false;
            h = hhnn.left(2).toInt(&okH);
            n = hhnn.right(2).toInt(&okN);
            if (!okH || !okN)
                h = n = -1;
        }
        if (h >= 0 && h <= 23 && n >= 0 && n <= 59)
            t.arrClock = h * 60 + n;
    }
    if (completed) {
        StageTimes s;
        stageMinutes(s, o.tOrdDate, o.tReadyChangeDate, t.tEnd, now);
        if (s.addTime > -999999)
            t.addTime = s.addTime;
        t.addTimeAll = s.addTimeAll;
    }
}

QVariant addTimeCell(const RowTimes &t, bool completed)
{
    if (t.addTime == kNone)
        return {};
    return completed ? QVariant(QString::number(t.addTime) + QStringLiteral("분")) : QVariant(t.addTime);
}

QVariant addTimeAllCell(const RowTimes &t, bool completed)
{
    if (t.addTimeAll < 0)
        return {};
    return completed ? QVariant(QString::number(t.addTimeAll) + QStringLiteral("분")) : QVariant(t.addTimeAll);
}

QVariant readyTimeCell(const RowTimes &t)
{
    return t.readyTime == kNone ? QVariant() : QVariant(t.readyTime);
}

QString arrivalCell(const RowTimes &t)
{
    return t.arrMinutes == kNone ? QString() : minutesText(t.arrMinutes, t.arrLate);
}

QString cookAftCell(const RowTimes &t)
{
    return t.cookAft == 1 ? QStringLiteral("요청후") : t.cookAft == 2 ? QStringLiteral("배차후") : QString();
}

QString stageCell(const TA1ORDER &o, const RowTimes &t, int stage)
{
    const StageTimes s = computeStageTimes(o.tOrdDate, o.tReadyChangeDate, o.tPickupDate, t.tEnd, o.tCthDate, 0,
                                           USER_SET.ORDER_TIME_VIEW.str());
    switch (stage) {
    case 0:
        return s.req;
    case 1:
        return s.cth;
    case 2:
        return s.start;
    default:
        return s.end;
    }
}

bool ageLiveRow(RowTimes &t, const TA1ORDER &o, const PassClock &c, bool countRefresh)
{
    const RowTimes old = t;
    StageTimes s;
    stageMinutes(s, o.tOrdDate, o.tReadyChangeDate, t.tEnd, c.now);
    if (s.addTime >= -999998)
        t.addTime = s.addTime;
    t.addTimeAll = s.addTimeAll;

    // The status as a number: a plain one is read where it lies.
    int status = 0;
    if (!plainInt(o.utf8(A1::ORD_STATUS_CD), status))
        status = toIntOr(o.ORD_STATUS_CD(), 1001);
    if (!countRefresh) {
        // The timer measures the ready time from the order time and the arrival by the announced clock
        // time, whatever the user's ready-time view; the heading stays.
        t.readyTime = againstReady(!o.isEmpty(A1::ORD_DATE), o.tOrdDate, t, status, c.now);
        arrival(t, status, c, false);
    } else {
        // Statuses compare as their four-digit texts.
        const QString &st = o.ORD_STATUS_CD();
        const QString &cook = USER_SET.COOK_VIEW_TYPE.str();
        const bool fromRequest = o.is(A1::READY_CTH_YN, QLatin1StringView("N"));
        t.cookAft = fromRequest ? 1 : 2;
        if (cook == QLatin1String("1")) {
            if (fromRequest)
                t.readyTime = st >= QLatin1String("2001") ? againstReady(!o.isEmpty(A1::READY_CHANGE_DATE),
                                                                         o.tReadyChangeDate, t, status, c.now)
                                                          : kNone;
            else if (st == QLatin1String("3001"))
                t.readyTime = againstReady(!o.isEmpty(A1::CTH_DATE), o.tCthDate, t, status, c.now);
            else
                t.readyTime = st >= QLatin1String("2001") ? againstReady(false, kNo, t, status, c.now) : kNone;
        } else if (cook == QLatin1String("2")) {
            const bool over = fromRequest ? st >= QLatin1String("3003") : st > QLatin1String("3001");
            t.readyTime = over ? kNone : plainReady(t);
        } else if (cook == QLatin1String("3")) {
            t.readyTime = readyMinutes(fromRequest ? o.tReadyChangeDate : o.tCthDate, t, c.now);
        }
        arrival(t, status, c, true);
    }
    return t.addTime != old.addTime || t.addTimeAll != old.addTimeAll || t.readyTime != old.readyTime ||
           t.arrMinutes != old.arrMinutes || t.arrLate != old.arrLate || t.cookAft != old.cookAft;
}

} // namespace kv::orders
