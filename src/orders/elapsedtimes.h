#pragma once
// The elapsed-time cells of the delivery-order grids, computed from the times kept in the record as
// numbers (milliseconds of the wall clock): no date text is read per pass or per paint. The stage texts
// depend only on the order's own times and are made when a row is written; the minutes that age with
// the clock are made by the pass every ten seconds and by the count refresh.

#include "foundation/records_order.h"

#include <QString>
#include <QVariant>

namespace kv::orders {

// What a row shows in its time columns.
struct RowTimes
{
    // Written with the row (the order's own times and the stage-time view setting).
    QString req, cth, start, end;        // stage texts of the request, dispatch, pick-up and completion
    QString view;                        // the ORDER_TIME_VIEW the texts were made with
    qint64 tEnd = TA1ORDER::kNoTime;     // completion time, the cancel time for a cancelled order
    qint64 tArrDate = TA1ORDER::kNoTime; // the rider's announced arrival date-time
    int arrClock = -1;                   // the rider's announced arrival clock time in minutes of the day
    bool arrDateGiven = false;           // an arrival date-time was announced (it may not read as one)
    int readyMins = 0;                   // the store's preparation time in minutes (0 when no number)
    bool readyMinsGiven = false;         // the preparation time is a number
    // Aged by the clock.
    QVariant addTime;    // minutes since the request; kept when there is none
    QVariant addTimeAll; // minutes since the order; null when unknown
    QVariant readyTime;  // minutes past the ready time, negative while ahead; null when none
    QString arrText;     // minutes against the rider's announced arrival, "N분" / "-N분", or empty
    QString cookAft;     // heading of the ready time: "요청후" or "배차후"
};

// The clock of one pass: now and the start of today, so that a row needs no date arithmetic of its own.
struct PassClock
{
    qint64 now = 0;
    qint64 todayStart = 0;
    int hour = 0;
    static PassClock at(qint64 nowMs);
};

// The results of the stage-time routine for one order (minutes -1 when unknown, -999999 for none).
struct StageTimes
{
    QString req, cth, start, end;
    int addTime = -999999;
    int addTimeAll = -1;
};
// Times are kNoTime when missing; view is the stage-time view setting (one mode character per stage).
StageTimes computeStageTimes(qint64 ord, qint64 ready, qint64 pickup, qint64 end, qint64 cth, qint64 now,
                             const QString &view);

// Only the two minutes of the stage-time routine (what ages with the clock).
void stageMinutes(StageTimes &r, qint64 ord, qint64 ready, qint64 end, qint64 now);

// Fills the parts of the row's times that come from the order alone (at every write of the row).
// completed: the completed grid's rules (end stage to the cancel time for a cancelled order).
void writeRowTimes(RowTimes &t, const TA1ORDER &o, bool completed, qint64 now);

// Ages a live row's times: the stage minutes, the ready time and the rider's arrival. The count refresh
// (countRefresh) measures the ready time by the user's ready-time view and the row's ready flag, and the
// arrival by its announced date-time when there is one; the timer's pass measures the ready time from
// the order time and the arrival by the announced clock time. Returns false when nothing shown changed.
bool ageLiveRow(RowTimes &t, const TA1ORDER &o, const PassClock &clock, bool countRefresh);

// "N분" when late, "-N분" while time is left, as the board shows minutes against a due time.
QString minutesText(int minutes, bool late);

// The ten-tick count of the elapsed-time timer: tick() is true on every tenth tick after a restart.
class ElapsedTicker
{
public:
    bool tick()
    {
        if (++m_tag > 9) {
            m_tag = 0;
            return true;
        }
        return false;
    }
    void restart() { m_tag = 0; }
    int tag() const { return m_tag; }

private:
    int m_tag = 0;
};

} // namespace kv::orders
