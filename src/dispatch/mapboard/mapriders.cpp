/*
 * Keeps the map board's rider grid in step with the rider table MY_WORKER and decides which riders
 * the grid and the map show. A full read builds the rows; later passes rewrite only riders whose
 * codes are queued in gsl_WkRefresh or gsl_WkOrdChanged. FS_WK_LIST holds the rider codes in model
 * row order, so a code's position there is its source row, and both have to grow and clear
 * together. Riders whose count text or map visibility changed are collected in gsl_WkPosChange for
 * the map drawing. proc_wk_filter ties this together: it filters the grid, marks riders for the
 * map, drops a selection that is no longer visible and then redraws.
 */
#include "dispatch/mapboard/mapriders.h"

#include "dispatch/mapboard/boardcolumns.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"

namespace kv::dispatch {

namespace {

using kv::orders::FilterList;
using kv::orders::FilterOp;

const QString kWait = QStringLiteral("대기");
const QString kDrive = QStringLiteral("운행");
const QString kOut = QStringLiteral("퇴근");

int riderIndex(const QString &code)
{
    return MY_WORKER.MyWorkerWkArray.indexOf(code);
}

// Keeps the list free of duplicates, so a rider whose count and visibility both change is still
// queued once.
void noteOnce(QStringList &list, const QString &code)
{
    if (!list.contains(code))
        list.append(code);
}

} // namespace

// Attendance code 0001 is split by WkAttendWorkWait: 1 gives 대기, 2 gives 운행, anything else an
// empty label. Other codes take their text from the "WA" code table. The comparison is exact, so a
// padded "0001 " is recognised only with trimmedCode; without it the code goes to the table
// lookup.
QString riderWorkLabel(const TMyWorker &w, bool trimmedCode)
{
    const QString code = trimmedCode ? w.WkAttendCD.trimmed() : w.WkAttendCD;
    if (code == QLatin1String("0001")) {
        if (w.WkAttendWorkWait == 1)
            return kWait;
        if (w.WkAttendWorkWait == 2)
            return kDrive;
        return {};
    }
    return func_ComCodeValue(QStringLiteral("WA"), code, 0);
}

// The hint standing in the field counts as no search, just like blank text. Both sides are
// trimmed, so spaces around the hint don't turn it into a name.
bool isSearchText(const QString &text, const QString &hint)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != hint.trimmed();
}

// Adds one condition per pressed button, and no button gives an empty list. Rest is matched by its
// code 0003; the others are matched by label text and so depend on what riderWorkLabel wrote. The
// out button therefore needs the code table to give exactly 퇴근.
FilterList riderStatusFilter(bool wait, bool drive, bool rest, bool out)
{
    FilterList l;
    if (wait)
        l.add(QStringLiteral("CTV_DVRY_ATTEND_VIEW"), FilterOp::Equal, kWait);
    if (rest)
        l.add(QStringLiteral("CTV_DVRY_ATTEND"), FilterOp::Equal, QStringLiteral("0003"));
    if (out)
        l.add(QStringLiteral("CTV_DVRY_ATTEND_VIEW"), FilterOp::Equal, kOut);
    if (drive)
        l.add(QStringLiteral("CTV_DVRY_ATTEND_VIEW"), FilterOp::Equal, kDrive);
    return l;
}

FilterList riderNameFilter(const QString &text, const QString &hint)
{
    FilterList l;
    if (isSearchText(text, hint))
        l.add(QStringLiteral("CTV_DVRY_WK_NAME"), FilterOp::Contains, text.trimmed());
    return l;
}

// Counts 3 and 2 give "3/2". The text is cut at nine characters, so 12345 and 67890 give
// "12345/678". The update passes compare this text with the stored WkCntMsg to notice a changed
// count.
QString riderCountText(const TMyWorker &w)
{
    return QString(QString::number(w.Wk3001Cnt) + QLatin1Char('/') + QString::number(w.Wk3003Cnt)).left(9);
}

QString riderNormalImage(const TMyWorker &w)
{
    return w.WkAttendWorkWait == 2 ? QStringLiteral("WK_12.png") : QStringLiteral("WK_11.png");
}

QString riderCaption(const TMyWorker &w)
{
    return w.Wkname + QLatin1Char(' ') + QString(w.WkCntMsg);
}

// Item 0 stands for all branches and passes its state to the items from 2 on, while item 1 is
// checked in either case. Unchecking item 0 in a fully checked list of four gives false, true,
// false, false, so at least one branch stays selected.
void branchItemZeroClicked(QList<bool> &checks)
{
    if (checks.size() < 2)
        return;
    checks[1] = true;
    for (qsizetype i = 2; i < checks.size(); ++i)
        checks[i] = checks.at(0);
}

// Item 0 is checked exactly when every item after it is: true, true, false turns item 0 off, and
// checking the last one turns it on again.
void branchOtherItemClicked(QList<bool> &checks)
{
    if (checks.isEmpty())
        return;
    bool all = true;
    for (qsizetype i = 1; i < checks.size(); ++i)
        all = all && checks.at(i);
    checks[0] = all;
}

MapRiderPanel::MapRiderPanel(MapBoardLogic &board) : m_board(board), m_model(riderColumns())
{
    m_model.setCheckColumn(QStringLiteral("CTV_DVRY_CHK"), false);
    m_model.setFormat(QStringLiteral("CTV_DVRY_DISTANCE"), [](const QVariant &v) { return formatKm(v, 2); });
    // Connected green, not connected red; a GPS in use blue.
    m_model.setPictureColumn(QStringLiteral("CTV_DVRY_CONN"), {{QStringLiteral("Y"), QColor(0x2E, 0xB8, 0x4B)},
                                                               {QStringLiteral("N"), QColor(0xD9, 0x3B, 0x3B)}});
    m_model.setPictureColumn(QStringLiteral("CTV_DVRY_GPS"), {{QStringLiteral("Y"), QColor(0x2F, 0x6F, 0xD6)}});
    // The colour is worked out from the model's cells, not from the rider table, so a row changes
    // colour only once its attendance and count cells have been written.
    m_model.setRowLook([this](int row) {
        kv::RowLook look;
        look.background = rowColour(m_model.text(row, QStringLiteral("CTV_DVRY_ATTEND")),
                                    m_model.value(row, QStringLiteral("CTV_DVRY_STATUS_3001")).toInt(),
                                    m_model.value(row, QStringLiteral("CTV_DVRY_STATUS_3003")).toInt());
        return look;
    });
    // Sorting and filtering happen in the proxy alone. The source rows keep their order, which
    // FS_WK_LIST relies on.
    m_proxy.setSourceModel(&m_model);
    m_proxy.setSortKeys({{QStringLiteral("CTV_DVRY_ATTEND"), false}});
}

void MapRiderPanel::writeRow(int row, const TMyWorker &w, bool withBranch, bool trimmedCode)
{
    TMyWorker copy = w; // getDistance keeps its last result in the row it is asked on
    auto set = [&](const char *name, const QVariant &v) { m_model.setValue(row, QString::fromLatin1(name), v); };
    set("CTV_DVRY_WK_NAME", w.Wkname);
    set("CTV_DVRY_BR_NAME", w.BrName);
    set("CTV_DVRY_BIZ_NUM", w.WkBizNum);
    set("CTV_DVRY_CONN", QString(w.ConnectYN));
    set("CTV_DVRY_GPS", QString(w.GPSUseYN));
    set("CTV_DVRY_ATTEND_VIEW", riderWorkLabel(w, trimmedCode));
    set("CTV_DVRY_DISTANCE", copy.getDistance());
    set("CTV_DVRY_STATUS_3001", w.Wk3001Cnt);
    set("CTV_DVRY_STATUS_3003", w.Wk3003Cnt);
    set("CTV_DVRY_STATUS_4001", w.Wk4001Cnt);
    set("CTV_DVRY_WK_CODE", w.WkCode);
    set("CTV_DVRY_ATTEND", w.WkAttendCD);
    if (withBranch)
        set("CTV_DVRY_BR_CODE", w.BrCode);
    set("CTV_DVRY_WK_STATUS", w.DataStatus);
    set("CTV_DVRY_VIEW", QStringLiteral("1"));
    set("CTV_DVRY_WK_TEL", func_FormatTelNo(QString(w.WkTel), 0));
}

// Rebuilds the grid from the whole rider table. Each code is appended to FS_WK_LIST together with
// its row, so the two indexes match from the start. WkCntMsg is set here without queueing the
// rider in gsl_WkPosChange.
void MapRiderPanel::proc_AllWorkFirstRead()
{
    FS_WK_LIST.clear();
    m_model.beginBulk();
    try {
        m_model.clearRows();
        auto &riders = MY_WORKER.MyWorkerArray;
        for (int i = 0; i < riders.size(); ++i) {
            TMyWorker &w = riders[i];
            FS_WK_LIST.append(w.WkCode);
            const int row = m_model.appendRow({});
            m_model.setValue(row, QStringLiteral("CTV_DVRY_CHK"), QStringLiteral("N"));
            writeRow(row, w, true, true);
            w.WkCntMsg = riderCountText(w);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_AllWorkFirstRead Error : ") + QString::fromUtf8(e.what()));
    }
    // Stands after the catch so that the bulk section is closed even when the read failed halfway.
    m_model.endBulk();
    m_proxy.apply();
}

// Rewrites the riders queued in gsl_WkRefresh and appends those the grid doesn't have yet. Codes
// missing from the rider table are skipped. The queue is cleared only after the whole loop, so an
// exception leaves it in place for the next call.
void MapRiderPanel::proc_WorkReadInfo()
{
    m_model.beginQuiet();
    try {
        for (const QString &code : std::as_const(gsl_WkRefresh)) {
            const int i = riderIndex(code);
            if (i < 0)
                continue;
            TMyWorker &w = MY_WORKER.MyWorkerArray[i];
            int row = int(FS_WK_LIST.indexOf(code));
            const bool appended = row < 0;
            if (appended) {
                row = m_model.appendRow({});
                m_model.setValue(row, QStringLiteral("CTV_DVRY_CHK"), QStringLiteral("N"));
                FS_WK_LIST.append(code);
            }
            // A rider new to the grid gets his branch too, or the branch filter would hide him.
            writeRow(row, w, appended, true);
            const QString count = riderCountText(w);
            // Only a changed count text queues the rider for the map; a refresh with the same
            // numbers leaves his marker alone.
            if (QString(w.WkCntMsg) != count) {
                noteOnce(gsl_WkPosChange, code);
                w.WkCntMsg = count;
            }
        }
        gsl_WkRefresh.clear();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_WorkReadInfo Error : ") + QString::fromUtf8(e.what()));
    }
    m_model.endQuiet();
    m_proxy.apply();
}

// Handles riders whose orders changed: it updates only the label, distance and count cells, and
// needs the rider both in the table and in the grid. For the selected rider the order list is
// reloaded and the caption follows a new count. It ends in proc_wk_filter because a changed label
// can move a rider in or out of the filter.
void MapRiderPanel::refreshChangedRiders()
{
    MapSelectedRider &sel = m_board.selection;
    m_model.beginQuiet();
    try {
        for (const QString &code : std::as_const(gsl_WkOrdChanged)) {
            const int i = riderIndex(code);
            const int row = int(FS_WK_LIST.indexOf(code));
            if (i < 0 || row < 0)
                continue;
            if (code == sel.FLastWkCode)
                sel.proc_WorkOrder(code, true);
            // Taken after proc_WorkOrder, so the cells and the count text show the rider as he
            // stands after that call.
            TMyWorker &w = MY_WORKER.MyWorkerArray[i];
            TMyWorker copy = w;
            m_model.setValue(row, QStringLiteral("CTV_DVRY_ATTEND_VIEW"), riderWorkLabel(w, false));
            m_model.setValue(row, QStringLiteral("CTV_DVRY_DISTANCE"), copy.getDistance());
            m_model.setValue(row, QStringLiteral("CTV_DVRY_STATUS_3001"), w.Wk3001Cnt);
            m_model.setValue(row, QStringLiteral("CTV_DVRY_STATUS_3003"), w.Wk3003Cnt);
            m_model.setValue(row, QStringLiteral("CTV_DVRY_STATUS_4001"), w.Wk4001Cnt);
            const QString count = riderCountText(w);
            if (QString(w.WkCntMsg) != count) {
                noteOnce(gsl_WkPosChange, code);
                w.WkCntMsg = count;
                if (code == sel.FLastWkCode)
                    sel.label = riderCaption(w);
            }
            sel.proc_SelWkMarkerRefresh(code, i);
        }
        gsl_WkOrdChanged.clear();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("refreshChangedRiders Error : ") + QString::fromUtf8(e.what()));
    }
    m_model.endQuiet();
    proc_wk_filter();
}

bool MapRiderPanel::hasNameText() const
{
    return isSearchText(nameText, kNameHint);
}

// Tells whether a rider passes the board's filters, apart from the radius. He needs DataStatus 1
// or 9 and attendance 0001, then a pressed button matching his label, a selected branch and, if a
// name is typed, a case-sensitive match. With no branch selected nobody passes.
bool MapRiderPanel::fn_View_Work(const QString &wkCode) const
{
    const int i = riderIndex(wkCode);
    if (i < 0)
        return false;
    const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
    if ((w.DataStatus != QLatin1String("1") && w.DataStatus != QLatin1String("9")) ||
        w.WkAttendCD != QLatin1String("0001"))
        return false;
    const QString label = riderWorkLabel(w, false);
    const bool button = (btnWait && label == kWait) || (btnDrive && label == kDrive) ||
                        (btnRest && w.WkAttendCD == QLatin1String("0003")) || (btnOut && label == kOut);
    if (!button || !gsl_SelBrCode.contains(w.BrCode))
        return false;
    return !hasNameText() || w.Wkname.contains(nameText.trimmed(), Qt::CaseSensitive);
}

// Sets the grid's five filter lists, then decides for each rider whether the map shows him. The
// order matters: the marks and the selection have to be settled before redrawMovedRiders draws
// from them. Until the board is ready nothing happens, not even the proxy's apply.
void MapRiderPanel::proc_wk_filter()
{
    if (!m_board.ready)
        return;
    try {
        const FilterList l1 = riderStatusFilter(btnWait, btnDrive, btnRest, btnOut);
        const FilterList l2 = riderNameFilter(nameText, kNameHint);
        FilterList l3;
        for (const QString &br : std::as_const(gsl_SelBrCode))
            l3.add(QStringLiteral("CTV_DVRY_BR_CODE"), FilterOp::Equal, br);
        FilterList l4, l5;
        // The grid takes DataStatus 1 only, while fn_View_Work also accepts 9 for the map and the
        // selection.
        l4.add(QStringLiteral("CTV_DVRY_WK_STATUS"), FilterOp::Equal, QStringLiteral("1"));
        l5.add(QStringLiteral("CTV_DVRY_VIEW"), FilterOp::Equal, QStringLiteral("1"));
        m_proxy.setList(QStringLiteral("1"), l1);
        m_proxy.setList(QStringLiteral("2"), l2);
        m_proxy.setList(QStringLiteral("3"), l3);
        m_proxy.setList(QStringLiteral("4"), l4);
        m_proxy.setList(QStringLiteral("5"), l5);
        m_proxy.apply();

        for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
            // The map mark also needs the radius test, which the grid lists above don't include. A
            // rider outside the radius can thus be listed in the grid and marked H for the map.
            const bool shown = fn_View_Work(w.WkCode) && m_board.waiting.fn_View_Work_Radius(w.WkCode);
            const QString mark = shown ? QStringLiteral("S") : QStringLiteral("H");
            if (QString(w.WkMapMark2) != mark) {
                noteOnce(gsl_WkPosChange, w.WkCode);
                w.WkMapMark2 = mark;
            }
        }
        MapSelectedRider &sel = m_board.selection;
        if (!sel.FLastWkCode.isEmpty() && !fn_View_Work(sel.FLastWkCode)) {
            // The ticked rider went off duty (or left the rider table): he is unticked and the user told
            // once. A rider the user's own filter hides is unticked without a word.
            const int i = riderIndex(sel.FLastWkCode);
            const TMyWorker *w = i < 0 ? nullptr : &MY_WORKER.MyWorkerArray.at(i);
            if (!w || (w->DataStatus != QLatin1String("1") && w->DataStatus != QLatin1String("9")) ||
                w->WkAttendCD != QLatin1String("0001"))
                sel.leftNotice = riderGoneText(sel.FLastWkCode);
            sel.clearSelection(true);
        }
        m_board.drawing.redrawMovedRiders();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_wk_filter Error : ") + QString::fromUtf8(e.what()));
        m_proxy.apply();
    }
}

// Changes only the flags; the grid and the map follow at the next proc_wk_filter.
void MapRiderPanel::setAll(bool down)
{
    btnWait = btnDrive = btnRest = btnOut = down;
}

// Filters first, then returns the code of the top rider as the grid is sorted, translating the
// proxy row to its source row. An empty result means either that no name was typed or that nobody
// matched; in the second case the selection and the text are cleared too.
QString MapRiderPanel::searchName()
{
    proc_wk_filter();
    if (!hasNameText())
        return {};
    if (m_proxy.rowCount() > 0)
        return m_model.text(m_proxy.sourceRowAt(0), QStringLiteral("CTV_DVRY_WK_CODE"));
    m_board.selection.clearSelection(false);
    nameText.clear();
    return {};
}

// The text has to be cleared before the filter runs, or the old name would still apply. The filter
// may already have dropped the selection, so it is checked again afterwards.
void MapRiderPanel::resetName()
{
    nameText.clear();
    proc_wk_filter();
    MapSelectedRider &sel = m_board.selection;
    if (!sel.FLastWkCode.isEmpty()) {
        sel.clearSelection(true);
        m_board.drawing.riderMarkerPass(QString());
    }
}

// Reads the global counters, not the grid rows, so filters don't change them. The total is the
// plain sum of the four states: 3 working, 2 waiting, 4 out and 1 resting give 10.
MapRiderCounters MapRiderPanel::counters()
{
    MapRiderCounters c;
    c.work = gi_WkWorkCnt;
    c.wait = gi_WkWaitCnt;
    c.out = gi_WkWorkOutCnt;
    c.rest = gi_WkRestCnt;
    c.all = c.work + c.wait + c.out + c.rest;
    c.c3001 = gi_Work3001Cnt;
    c.c3003 = gi_Work3003Cnt;
    c.c4001 = gi_Work4001Cnt;
    return c;
}

// Attendance is tested before the counts, so code 0003 with two orders is still grey. For 0001,
// counts 0 and 1 give green, and 0 and 0 give white.
QColor MapRiderPanel::rowColour(const QString &attendCode, int c3001, int c3003)
{
    if (attendCode != QLatin1String("0001"))
        return QColor(0xC0, 0xC0, 0xC0);
    if (c3001 + c3003 > 0)
        return QColor(0x95, 0xED, 0x6E);
    return QColor(Qt::white);
}

} // namespace kv::dispatch
