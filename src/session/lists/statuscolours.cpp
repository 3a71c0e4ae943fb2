/*
 * Ties each order status key to a colour and to the count labels that show it. One static table
 * drives the whole flow: its keys decide which colours are read from the settings file, and its
 * label lists decide what is painted on each board. Painting goes through a hook that other code
 * installs, while four of the colours are also copied into globals as HTML text.
 */
#include "session/lists/statuscolours.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/system/services.h"
#include "foundation/system/syshelpers.h"
#include "session/settings/settings.h"

namespace kv {

const QList<StatusLabelRow> &statusLabelTable()
{
    auto L = [](const char *s) { return QString::fromLatin1(s); };
    // Built on the first call and shared by reference afterwards. An empty list means the key
    // paints nothing on that board: CB_6000, CB_7000 and CB_8000 colour only a same-day label.
    static const QList<StatusLabelRow> rows{
        {L("CB_1001"), {L("CLB_ORD_CNT")}, {L("CLB_ORD_CNT")}, {L("edSameDayReg")}},
        {L("CB_2001"), {L("CLB_READY_CNT")}, {L("CLB_READY_CNT")}, {L("edSameDayReady")}},
        {L("CB_3001"), {L("CLB_PICKUP_CNT")}, {L("CLB_PICKUP_CNT")}, {L("edSameDayPick")}},
        {L("CB_3003"), {L("CLB_START_CNT")}, {L("CLB_START_CNT")}, {L("edSameDayStart")}},
        {L("CB_4001"), {L("CLB_FINISH_CNT")}, {L("CLB_FINISH_CNT"), L("lbSame4001")}, {L("edSameDayComplete")}},
        {L("CB_1002"), {L("CLB_WAIT_CNT")}, {L("CLB_WAIT_CNT"), L("lbSame1002")}, {L("edSameDayWait")}},
        {L("CB_4002"), {L("CLB_CANCEL_CNT")}, {L("CLB_CANCEL_CNT"), L("lbSame4002")}, {L("edSameDayCancel")}},
        {L("CB_4003"), {L("CLB_ETC_CNT")}, {L("CLB_ETC_CNT"), L("lbSame4003")}, {L("edSameDayQ")}},
        {L("CB_6000"), {}, {}, {L("edSameDay6000")}},
        {L("CB_7000"), {}, {}, {L("edSameDay7000")}},
        {L("CB_8000"), {}, {}, {L("edSameDay8000")}},
    };
    return rows;
}

QHash<QString, QColor> readStatusColours(const QString &fileName)
{
    QHash<QString, QColor> out;
    for (const StatusLabelRow &row : statusLabelTable())
        out.insert(row.key, func_ReadIniColor(fileName, QStringLiteral("Status"), row.key,
                                              settings::statusColourDefault(row.key)));
    return out;
}

void publishStatusNames(const QHash<QString, QColor> &colours)
{
    // A key absent from the hash would yield an invalid QColor here, so these four keys must stay
    // in statusLabelTable when the hash comes from readStatusColours.
    gs_StName1002 = func_ColorToHtml(colours.value(QStringLiteral("CB_1002")));
    gs_StName2001 = func_ColorToHtml(colours.value(QStringLiteral("CB_2001")));
    gs_StName3001 = func_ColorToHtml(colours.value(QStringLiteral("CB_3001")));
    gs_StName3003 = func_ColorToHtml(colours.value(QStringLiteral("CB_3003")));
}

namespace {
StatusLabelPainter g_painter{"statusLabelPainter"};
} // namespace

StatusLabelPainter &statusLabelPainter()
{
    return g_painter;
}

void applyStatusColours(const QString &fileName)
{
    const QHash<QString, QColor> colours = readStatusColours(fileName);
    if (const StatusLabelPainter &paint = statusLabelPainter()) {
        for (const StatusLabelRow &row : statusLabelTable()) {
            // Always found, because readStatusColours inserted an entry for every key of this same
            // table.
            const QColor c = colours.value(row.key);
            for (const QString &l : row.liveBoard)
                paint(0, l, c);
            for (const QString &l : row.pastOrders)
                paint(1, l, c);
            for (const QString &l : row.sameDay)
                paint(2, l, c);
        }
    } else {
        reportMissingService(QStringLiteral("statusLabelPainter"));
    }
    // Outside the branch on purpose: the global names follow the settings file even when no
    // painter is installed and no label changes.
    publishStatusNames(colours);
}

} // namespace kv
