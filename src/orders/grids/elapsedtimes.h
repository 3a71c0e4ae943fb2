#pragma once
// The elapsed-time cells of the delivery-order grids, computed from the times kept in the record as
// numbers (milliseconds of the wall clock): no date text is read per pass or per paint. A row keeps only
// numbers; the stage texts, which depend on the order's own times alone, are made when a cell is shown,
// and the minutes that age with the clock are made by the pass every ten seconds and by the count
// refresh.

#include "foundation/records/records_order.h"

#include <QString>
#include <QVariant>

#include <limits>

namespace kv::orders {

// What a row shows in its time columns, kept as numbers: the texts are made when a cell is shown.
struct RowTimes
{
    static constexpr int kNone = std::numeric_limits<int>::min();
    // Written with the row (the order's own times).
    qint64 tEnd = TA1ORDER::kNoTime;     // completion time, the cancel time for a cancelled order
    qint64 tArrDate = TA1ORDER::kNoTime; // the rider's announced arrival date-time
    int arrClock = -1;                   // the rider's announced arrival clock time in minutes of the day
    int readyMins = 0;                   // the store's preparation time in minutes (0 when no number)
    bool arrDateGiven = false;           // an arrival date-time was announced (it may not read as one)
    bool readyMinsGiven = false;         // the preparation time is a number
    bool arrLate = false;                // the rider's arrival time has passed
    quint8 cookAft = 0;                  // heading of the ready time: 0 none, 1 "요청후", 2 "배차후"
    // Aged by the clock.
    int addTime = kNone;    // minutes since the request; kept when there is none
    int addTimeAll = -1;    // minutes since the order; -1 when unknown
    int readyTime = kNone;  // minutes past the ready time, negative while ahead; kNone: none
    int arrMinutes = kNone; // minutes against the rider's announced arrival; kNone: nothing to show
};

// The cells of a row's times (completed: the completed grid's forms, minutes with "분").
QVariant addTimeCell(const RowTimes &t, bool completed);
QVariant addTimeAllCell(const RowTimes &t, bool completed);
QVariant readyTimeCell(const RowTimes &t);
QString arrivalCell(const RowTimes &t);
QString cookAftCell(const RowTimes &t);
// Stage texts: 0 request, 1 dispatch, 2 pick-up, 3 completion, by the current stage-time view setting.
QString stageCell(const TA1ORDER &o, const RowTimes &t, int stage);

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
