/*
 * Finds the rider behind an incoming call and gets the texts to show for them. findRiderByPhone()
 * gives a row of the phone list or -1; fetchRiderCallInfo() sends a rider code with the codes in
 * USER_INFO, and readRiderCallPages() reads the pages that come back. A page that fails is logged
 * and ends the reading, and what earlier pages filled in is still returned.
 */
#include "session/desk/ridercall.h"

#include "foundation/records/globals.h"
#include "foundation/replies/pagerows.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"
#include "session/lists/reflists_common.h"

namespace kv::cid {

namespace {

// Both sides of a comparison pass through here, so "010-1234-5678" equals "01012345678"; spaces or
// other signs inside a number still count.
QString withoutDashes(const QString &tel)
{
    QString out = tel.trimmed();
    out.remove(QLatin1Char('-'));
    return out;
}

int riderRow(const QVector<TWK_TEL_LIST> &riders, const QString &tel)
{
    const QString key = withoutDashes(tel);
    // Without this an empty number would match the first row that has no phone.
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < riders.size(); ++i)
        if (withoutDashes(riders[i].WK_TEL.str()) == key)
            return i;
    return -1;
}

// The values of a text row without the empty value after its closing separator.
QStringList rowValues(const QStringList &row, bool isObject)
{
    QStringList v = row;
    // Only one empty value goes, so a last field that is itself empty keeps its place.
    if (!isObject && !v.isEmpty() && v.last().isEmpty())
        v.removeLast();
    return v;
}

const QString kProc = QStringLiteral("CS07_38_V01");

} // namespace

int findRiderByPhone(const QVector<TWK_TEL_LIST> &riders, const QString &calling, const QString &called)
{
    // The calling number decides even when the called one belongs to another rider.
    const int byCaller = riderRow(riders, calling);
    return byCaller >= 0 ? byCaller : riderRow(riders, called);
}

RiderCallInfo readRiderCallPages(const QStringList &pages)
{
    RiderCallInfo info;
    if (pages.isEmpty()) {
        reflists::logNoResult(kProc);
        return info;
    }
    for (const QString &page : pages) {
        PageRows rows;
        if (!readPageRows(page.toUtf8(), gs_Sep.at(0), true, rows)) {
            proc_WriteLog(kProc + QStringLiteral(" Err : the reply cannot be read"));
            return info;
        }
        if (rows.code != QLatin1String("1")) {
            proc_WriteLog(kProc + QStringLiteral(" is Fail ") + rows.code + QLatin1Char(':') + rows.msg);
            return info;
        }
        // Only a set of exactly one row is taken; none or several leave the rider fields as they
        // were.
        if (rows.sets[0].rows.size() == 1) {
            const QStringList v = rowValues(rows.sets[0].rows[0], rows.sets[0].isObject[0]);
            // Two values are enough: value() reads a missing third as empty text instead of
            // running past the end.
            if (v.size() > 1) {
                info.hasRider = true;
                info.name = v.value(0);
                info.branch = v.value(1);
                info.phone = func_FormatTelNo(v.value(2), 0);
            }
        }
        if (rows.sets[1].rows.size() == 1) {
            const QStringList v = rowValues(rows.sets[1].rows[0], rows.sets[1].isObject[0]);
            if (v.size() > 1) {
                info.hasCounts = true;
                info.counts = QStringLiteral("배차:") + v.value(0) + QStringLiteral("/출발:") + v.value(1) +
                              QStringLiteral("/완료:") + v.value(2);
            }
        }
    }
    return info;
}

RiderCallInfo fetchRiderCallInfo(const QString &wkCode)
{
    const QString params = reflists::joinParams(
        {USER_INFO.USER_TYPE_CD.str(), wkCode, USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str()});
    return readRiderCallPages(reflists::requestPages(kProc, QStringLiteral("ADM3"), params));
}

} // namespace kv::cid
