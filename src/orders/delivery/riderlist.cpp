#include "orders/delivery/riderlist.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"

#include <QSet>

namespace kv::orders {

namespace {

const QChar kFieldSep(0x2502); // "│"

bool isOne(const QString &s)
{
    return s == QLatin1String("1");
}

// Value 5 (the data status) as a whole number.
int i5(const QList<QStringView> &values, bool &ok)
{
    ok = false;
    return values.size() > 5 ? values.at(5).trimmed().toInt(&ok) : 0;
}

int countOf(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

struct Contribution
{
    QString ds, attend;
    int c3001 = 0, c3003 = 0, c4001 = 0;
};

// Adds (sign 1) or takes back (sign -1) what a rider in this state counts in one set.
void count(RiderCounts &c, const Contribution &r, int sign)
{
    c.c3001 += sign * r.c3001;
    c.c3003 += sign * r.c3003;
    c.c4001 += sign * r.c4001;
    switch (kv::riderCountState(r.ds, r.attend, r.c3001, r.c3003)) {
    case kv::RiderCountState::Driving:
        c.work += sign;
        break;
    case kv::RiderCountState::Waiting:
        c.wait += sign;
        break;
    case kv::RiderCountState::OffWork:
        c.workOut += sign;
        break;
    case kv::RiderCountState::Resting:
        c.rest += sign;
        break;
    case kv::RiderCountState::None:
        break;
    }
}

} // namespace

RiderCounts countRiders(const QStringList &branches)
{
    RiderCounts c;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (branches.contains(w.BrCode))
            count(c, {w.DataStatus, w.WkAttendCD, w.Wk3001Cnt, w.Wk3003Cnt, w.Wk4001Cnt}, 1);
    return c;
}

RiderCounts boardRiderCounts()
{
    return {gi_WkWorkOutCnt, gi_WkRestCnt, gi_WkWorkCnt, gi_WkWaitCnt, gi_Work3001Cnt, gi_Work3003Cnt, gi_Work4001Cnt};
}

RiderCounts mainRiderCounts()
{
    return {gi_BrWkWorkOutCnt, gi_BrWkRestCnt,   gi_BrWkWorkCnt,  gi_BrWkWaitCnt,
            gi_BrWork3001Cnt,  gi_BrWork3003Cnt, gi_BrWork4001Cnt};
}

static void setBoardRiderCounts(const RiderCounts &c)
{
    gi_WkWorkOutCnt = c.workOut;
    gi_WkRestCnt = c.rest;
    gi_WkWorkCnt = c.work;
    gi_WkWaitCnt = c.wait;
    gi_Work3001Cnt = c.c3001;
    gi_Work3003Cnt = c.c3003;
    gi_Work4001Cnt = c.c4001;
}

void setMainRiderCounts(const RiderCounts &c)
{
    gi_BrWkWorkOutCnt = c.workOut;
    gi_BrWkRestCnt = c.rest;
    gi_BrWkWorkCnt = c.work;
    gi_BrWkWaitCnt = c.wait;
    gi_BrWork3001Cnt = c.c3001;
    gi_BrWork3003Cnt = c.c3003;
    gi_BrWork4001Cnt = c.c4001;
}

QString RiderList::requestParams()
{
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + QString(kv::userKind(USER_INFO.USER_TYPE_CD)) + sep + USER_INFO.HD.str() + sep +
           USER_INFO.BR.str() + sep + USER_INFO.ST.str() + sep + QStringLiteral("Y") + sep + gs_DvryListStamp + sep;
}

void RiderList::noteOnce(QStringList &list, QSet<QString> &seen, const QString &code)
{
    // The redraw lists take a code once. The open board empties them between two loads: the set that
    // remembers a list's codes is rebuilt only when the list was changed elsewhere, so an answer of a
    // few riders costs the same on a small and a large rider table.
    if (list.size() != seen.size() || (!list.isEmpty() && !seen.contains(list.constLast())))
        seen = QSet<QString>(list.cbegin(), list.cend());
    if (seen.contains(code))
        return;
    seen.insert(code);
    list.append(code);
}

void RiderList::recountChangedSets()
{
    // The counters move by difference, which holds only while their set stays the same. A set that changed
    // since the last merge (the main window binds its branches after the first answer came, the user ticks
    // other branches) holds riders whose state it never counted: taking that state back would leave the
    // counters short for good, down to negative ones. Such a set starts again from a recount of the table.
    // A rider table loaded afresh (a re-synchronisation) dropped the states the counters were kept against.
    const bool freshTable = MY_WORKER.Generation != m_countedGeneration;
    m_countedGeneration = MY_WORKER.Generation;
    if (freshTable || gsl_SelBrCode != m_boardCounted) {
        setBoardRiderCounts(countRiders(gsl_SelBrCode));
        m_boardCounted = gsl_SelBrCode;
    }
    if (freshTable || mainBranches != m_mainCounted) {
        setMainRiderCounts(countRiders(mainBranches));
        m_mainCounted = mainBranches;
    }
}

bool RiderList::apply(const QStringList &pages)
{
    recountChangedSets();
    if (pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    // The first page's stamp is taken once every page was read: a list cut short by a failed page keeps the
    // stamp sent, so the next load asks for the same changes again instead of losing the riders of the pages
    // not read.
    QString stamp;
    for (int p = 0; p < pages.size(); ++p) {
        const ServerReply reply = ServerReply::parse(pages.at(p), true);
        if (!reply.isValid() || !reply.isSuccess()) {
            proc_WriteLog(kProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            return true;
        }
        if (p == 0)
            stamp = reply.val();
        // A full answer adds every rider at once: grow the table once, not rider by rider.
        MY_WORKER.MyWorkerArray.reserve(MY_WORKER.MyWorkerArray.size() + reply.rowCount(1));
        MY_WORKER.MyWorkerWkArray.reserve(MY_WORKER.MyWorkerWkArray.size() + reply.rowCount(1));
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QString text = reply.rowText(1, r);
            applyRow(QStringView(text).split(kFieldSep));
        }
    }
    gs_DvryListStamp = stamp;
    return true;
}

void RiderList::applyRow(const QStringList &items)
{
    QList<QStringView> views;
    views.reserve(items.size());
    for (const QString &i : items)
        views.append(i);
    applyRow(views);
}

void RiderList::applyRow(const QList<QStringView> &values)
{
    // The row is read through views: only the values the table keeps become texts of their own.
    auto item = [&values](int i) { return i < values.size() ? values.at(i).toString() : QString(); };
    bool ok = false;
    const int ds = i5(values, ok);
    if (!ok || ds == 0)
        return;
    recountChangedSets();
    const QString code = item(0);
    noteOnce(gsl_WkRefresh, m_refreshSeen, code);

    qsizetype idx = MY_WORKER.MyWorkerWkArray.indexOf(code);
    bool isNew = false;
    if (idx < 0) {
        MY_WORKER.MyWorkerArray.emplace_back();
        MY_WORKER.MyWorkerWkArray.append(code);
        idx = MY_WORKER.MyWorkerArray.size() - 1;
        MY_WORKER.MyWorkerArray[idx].WKChangeYN = 2;
        isNew = true;
    } else {
        MY_WORKER.MyWorkerArray[idx].WKChangeYN = 1;
        isNew = MY_WORKER.MyWorkerArray.at(idx).WkAttendCD.isEmpty();
    }
    TMyWorker &w = MY_WORKER.MyWorkerArray[idx];

    // What the rider counted before this row, in the sets of its old branch: the counters move from the
    // old state to the new one even when the rider changes branch.
    const Contribution before{w.DataStatus, w.WkAttendCD, w.Wk3001Cnt, w.Wk3003Cnt, w.Wk4001Cnt};
    const bool oldSel = gsl_SelBrCode.contains(w.BrCode), oldMain = mainBranches.contains(w.BrCode);
    QString oldDs, oldAttend, oldLng, oldLat;
    if (isNew) {
        w.WkMapMark = QStringLiteral("N");
        w.WkMapMarkBef = QStringLiteral("N");
        w.WkAttendWorkWait = 1;
        w.WkCntMsg = QString::number(w.Wk3001Cnt) + QLatin1Char('/') + QString::number(w.Wk3003Cnt);
        w.WkCntMsgAll = w.WkCntMsg.str();
        const qsizetype st = gsl_StNo.indexOf(item(3));
        if (st >= 0 && st < ST_LIST.size())
            w.StName = ST_LIST.at(st).ST_NAME;
    } else {
        oldDs = w.DataStatus;
        oldAttend = w.WkAttendCD;
        oldLng = w.WkLanX.str();
        oldLat = w.WkLatY.str();
    }

    w.WkCode = code;
    w.HdCode = item(1);
    w.BrCode = item(2);
    w.StCode = item(3);
    w.WkAttendCD = item(4);
    w.DataStatus = item(5);
    w.WkCash = item(6);
    w.MoveYn = QStringLiteral("N");
    if (w.WkLatY.str() != item(9) || w.WkLanX.str() != item(10)) {
        w.OLD_WkLatY = w.WkLatY.str();
        w.OLD_WkLanX = w.WkLanX.str();
        w.MoveYn = QStringLiteral("Y");
    }
    w.WkLatY = item(9);
    w.WkLanX = item(10);
    w.Wkname = item(11);
    w.WkBizNum = item(12);
    w.WkTel = item(14);
    w.WKCashOSTD = item(22);
    w.GPSAccuracy = item(23);
    w.GPSUseYN = item(24);
    w.Wk3001Cnt = countOf(item(25));
    w.Wk3003Cnt = countOf(item(26));
    w.Wk4001Cnt = countOf(item(27));
    w.ConnectYN = item(28);
    w.WKCarNumber = item(29);

    const Contribution after{w.DataStatus, w.WkAttendCD, w.Wk3001Cnt, w.Wk3003Cnt, w.Wk4001Cnt};
    const bool newSel = gsl_SelBrCode.contains(w.BrCode), newMain = mainBranches.contains(w.BrCode);
    if (w.WkAttendCD == QLatin1String("0001") && isOne(w.DataStatus))
        w.WkAttendWorkWait = w.Wk3001Cnt > 0 || w.Wk3003Cnt > 0 ? 2 : 1;
    RiderCounts board = boardRiderCounts(), main = mainRiderCounts();
    if (oldSel)
        count(board, before, -1);
    if (oldMain)
        count(main, before, -1);
    if (newSel)
        count(board, after, 1);
    if (newMain)
        count(main, after, 1);
    setBoardRiderCounts(board);
    setMainRiderCounts(main);

    // Map marker.
    if (w.DataStatus == oldDs && w.WkAttendCD == oldAttend && w.WkLanX.str() == oldLng && w.WkLatY.str() == oldLat)
        return;
    const bool shown = (w.DataStatus == QLatin1String("1") || w.DataStatus == QLatin1String("9")) &&
                       w.WkAttendCD == QLatin1String("0001");
    auto placed = [](const QString &c) { return !c.isEmpty() && c != QLatin1String("0"); };
    if (shown && placed(w.WkLanX.str()) && placed(w.WkLatY.str())) {
        w.WkMapMarkBef = w.WkMapMark.str();
        noteOnce(gsl_WkPosChange, m_posSeen, code);
        w.WkMapMark = QStringLiteral("S");
    } else if (shown) {
        // No position this time: the marker stays where it was.
        w.WkLanX = oldLng;
        w.WkLatY = oldLat;
    } else if (w.WkMapMark.str() == QLatin1String("S")) {
        w.WkMapMarkBef = QStringLiteral("S");
        w.WkMapMark = QStringLiteral("H");
        noteOnce(gsl_WkPosChange, m_posSeen, code);
    }
}

RiderListLoad::RiderListLoad(QObject *parent) : QObject(parent)
{
}

void RiderListLoad::proc_Dvry_List()
{
    if (USER_INFO.HD.str().isEmpty() || kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1'))
        return;
    QueuedCall call;
    call.proc = RiderList::kProc;
    call.callType = RiderList::kCallType;
    call.timeoutMs = timeoutMs;
    call.kind = kKind;
    call.params = [] { return RiderList::requestParams(); };
    queueServerCall(std::move(call), this, [this](const QList<QByteArray> &pages, bool ok) { take(pages, ok); });
}

void RiderListLoad::take(const QList<QByteArray> &pages, bool ok)
{
    const QStringList texts = ok ? pageTexts(pages) : QStringList();
    if (mainBranchList)
        list.mainBranches = mainBranchList();
    else
        kv::reportMissingService(QStringLiteral("riders.mainBranchList"));
    // A missing reply is only logged: the connection flag is left alone.
    const bool merged = list.apply(texts);
    if (merged)
        kv::callService(procUpdateWorkerGrid, "riders.redrawWorkerGrid", false);
    emit loaded(merged);
}

} // namespace kv::orders
