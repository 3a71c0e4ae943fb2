/*
 * Works out the background, text colour and boldness of a grid row from order fields and a
 * RowPalette, and keeps the palette in step with the settings file. readStatusPalette fills the
 * status colours, takePersonalColours and setStatus change the palette in memory, and
 * writeStatusColour stores one colour in the file. The file's keys, the status codes and the label
 * names are tied together by the one table in paletteKeys.
 */
#include "orders/grids/rowcolours.h"

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/syshelpers.h"

#include <QFileInfo>
#include <QFont>

namespace kv::orders {

namespace {

// Blanks around the number are ignored, so " 12 " gives 12, while an empty or non-numeric text
// gives the fallback.
int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Text colour of a card-approval kind: the cancel colour for "12" (approval cancelled) and "22"
// (receipt cancelled), the normal one for any other kind; an empty kind leaves the colour alone.
std::optional<QColor> cardText(const QString &kind, const QColor &cancel, const QColor &normal)
{
    const QString k = kind.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    // The fallback 11 is neither 12 nor 22, so a kind that is no number takes the normal colour.
    const int n = numberOr(k, 11);
    return n == 12 || n == 22 ? cancel : normal;
}

// The background of a status on the board's grids: each has its palette colour, except "1007" and codes
// without one, whose colours the grid passes in.
QColor statusBackground(int status, const RowPalette &p, const QColor &for1007, const QColor &otherwise)
{
    switch (status) {
    case 1001:
    case 1002:
        return p.of(status);
    case 1007:
        return for1007;
    case 2001:
    case 2002:
        // The palette table has no entry for 2002, so p.of(2002) would be an invalid colour; 2002
        // borrows the colour of 2001.
        return p.of(2001);
    case 3001:
    case 3003:
    case 4001:
    case 4002:
    case 4003:
        return p.of(status);
    default:
        return otherwise;
    }
}

bool isCash(const QString &payText)
{
    // The match is exact: "현금(P)" or "선결제(현금)" does not make a row bold.
    return payText == QStringLiteral("현금");
}

} // namespace

const QList<PaletteKey> &paletteKeys()
{
    static const QList<PaletteKey> keys{
        {"CB_1001", 1001, "CLB_ORD_CNT", "edSameDayReg"},
        {"CB_2001", 2001, "CLB_READY_CNT", "edSameDayReady"},
        {"CB_3001", 3001, "CLB_PICKUP_CNT", "edSameDayPick"},
        {"CB_3003", 3003, "CLB_START_CNT", "edSameDayStart"},
        {"CB_4001", 4001, "CLB_FINISH_CNT", "edSameDayComplete"},
        {"CB_1002", 1002, "CLB_WAIT_CNT", "edSameDayWait"},
        {"CB_4002", 4002, "CLB_CANCEL_CNT", "edSameDayCancel"},
        {"CB_4003", 4003, "CLB_ETC_CNT", "edSameDayQ"},
        {"CB_6000", 6000, "", "edSameDay6000"},
        {"CB_7000", 7000, "", "edSameDay7000"},
        {"CB_8000", 8000, "", "edSameDay8000"},
    };
    return keys;
}

void RowPalette::setStatus(const QString &key, const QColor &colour)
{
    for (const PaletteKey &k : paletteKeys()) {
        // The key matches in any letter case, the labels only exactly. The test on the label's
        // first character matters because the 6000, 7000 and 8000 entries have an empty label,
        // which an empty key would otherwise match.
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0 ||
            (k.label[0] && key == QLatin1String(k.label)) || key == QLatin1String(k.sameDay)) {
            status.insert(k.code, colour);
            return;
        }
    }
}

void RowPalette::takePersonalColours()
{
    // A colour not read yet (no settings read so far) keeps the palette's own: an invalid colour would
    // paint its rows black.
    const auto take = [](QColor &into, const QColor &from) {
        if (from.isValid())
            into = from;
    };
    take(normalB, USER_SET.ColorNormalB);
    take(normalF, USER_SET.ColorNormalF);
    take(noChkB, USER_SET.ColorOrdStNoChkB);
    take(noChkF, USER_SET.ColorOrdStNoChkF);
    take(noAddrB, USER_SET.ColorOrdDvryNoAddrB);
    take(cardCancelF, USER_SET.ColorOrdCardCancelF);
}

RowPalette readStatusPalette(const QString &fileName, const std::function<QString(const QString &)> &defaultText)
{
    RowPalette p;
    const bool exists = QFileInfo::exists(fileName);
    const kv::IniFile ini(exists ? fileName : QString());
    for (const PaletteKey &k : paletteKeys()) {
        const QString key = QLatin1String(k.key);
        // White is the default text when the caller passes no function.
        const QString def = defaultText ? defaultText(key) : QStringLiteral("clWhite");
        p.status.insert(k.code,
                        exists ? kv::readIniColour(ini, QStringLiteral("Status"), key, def) : kv::windowColour());
    }
    return p;
}

bool writeStatusColour(const QString &fileName, const QString &key, const QColor &colour)
{
    bool known = false;
    // Only the exact "CB_" keys count here; the label names that setStatus accepts are refused.
    for (const PaletteKey &k : paletteKeys())
        known = known || key == QLatin1String(k.key);
    if (!known || !colour.isValid())
        return false;
    return func_WriteIniStr(fileName, QStringLiteral("Status"), key, kv::colourToText(colour));
}

bool isUnanswered(const QString &status, const QString &shownPath, const QString &arrTime, qint64 ordDate, qint64 nowMs)
{
    // A status that is no number counts as 1001, as in liveRowLook, so both agree on which rows
    // can be unanswered.
    if (numberOr(status, 1001) != 1001 || shownPath != QLatin1String("1016") || !arrTime.isEmpty() ||
        ordDate == TA1ORDER::kNoTime)
        return false;
    // Whole seconds on both sides.
    return nowMs / 1000 - ordDate / 1000 > 10;
}

RowLook liveRowLook(const TA1ORDER &o, const QString &shownPath, const RowPalette &p, qint64 nowMs)
{
    RowLook look;
    bool unanswered = false;
    const int status = numberOr(o.ORD_STATUS_CD(), 1001);
    // This is the starting colour; the unanswered and low-accuracy rules below may replace it.
    look.background = statusBackground(status, p, QColor(0x89, 0x8C, 0x22), p.normalB);
    if (status == 1001) {
        unanswered = isUnanswered(o.ORD_STATUS_CD(), shownPath, o.ARR_TIME(), o.tOrdDate, nowMs);
        if (unanswered)
            look.background = p.noChkB;
    }
    // A delivery placed with low accuracy ("낮음") shows whatever its status.
    if (o.TAKEOUT_YN() == QLatin1String("N") && !unanswered && numberOr(o.XY_ACC_TYPE(), 1) == 3)
        look.background = p.noAddrB;
    // An unanswered row returns here, so neither the card colour nor the bold of a cash order
    // applies to it.
    if (unanswered) {
        look.foreground = p.noChkF;
        return look;
    }
    look.foreground = cardText(o.TRAN_TYPE(), p.cardCancelF, p.normalF);
    look.bold = isCash(o.DERIVED().payType());
    return look;
}

RowLook compRowLook(const TA1ORDER &o, const RowPalette &p)
{
    RowLook look;
    const int status = numberOr(o.ORD_STATUS_CD(), 1001);
    // A status outside these three falls back to the normal background, even when the palette has
    // a colour for it.
    look.background = status == 4001 || status == 4002 || status == 4003 ? p.of(status) : p.normalB;
    look.foreground = cardText(o.TRAN_TYPE(), p.cardCancelF, p.normalF);
    look.bold = isCash(o.DERIVED().payType());
    return look;
}

RowLook takeoutRowLook(const QString &status, const QString &chargeHistory, const QString &payText, const RowPalette &p)
{
    RowLook look;
    // Here 1007 shares the colour of 1002, and a code without a palette colour gives white instead
    // of the personal background.
    look.background = statusBackground(numberOr(status, 1001), p, p.of(1002), QColor(Qt::white));
    look.foreground = cardText(chargeHistory, QColor(Qt::red), QColor(Qt::black));
    look.bold = isCash(payText);
    return look;
}

RowLook sameDayRowLook(const QString &status, const QString &error, const RowPalette &p)
{
    RowLook look;
    look.foreground = error.isEmpty() ? QColor(Qt::black) : QColor(Qt::red);
    // Statuses are compared as text and paired with the palette code to use. 2002 takes the colour
    // of 3001 here, not that of 2001 as in statusBackground, and 1007 takes that of 1002.
    static const QList<QPair<const char *, int>> exact{{"1001", 1001}, {"2001", 2001}, {"3001", 3001}, {"2002", 3001},
                                                       {"3003", 3003}, {"4001", 4001}, {"4002", 4002}, {"4003", 4003},
                                                       {"1002", 1002}, {"1007", 1002}};
    for (const auto &e : exact) {
        if (status == QLatin1String(e.first)) {
            look.background = p.of(e.second);
            return look;
        }
    }
    // A status missing from the table goes by its first character, so "6010" takes the colour of
    // 6000. With no match the background stays unset.
    if (status.startsWith(QLatin1Char('6')))
        look.background = p.of(6000);
    else if (status.startsWith(QLatin1Char('7')))
        look.background = p.of(7000);
    else if (status.startsWith(QLatin1Char('8')))
        look.background = p.of(8000);
    return look;
}

RowLook hubRowLook(const QString &error, bool selected)
{
    RowLook look;
    // Selection wins over the error colour, so a selected row with an error still has white text.
    if (selected)
        look.foreground = QColor(Qt::white);
    else
        look.foreground = error.isEmpty() ? QColor(Qt::black) : QColor(0x80, 0x00, 0x80);
    return look;
}

} // namespace kv::orders
