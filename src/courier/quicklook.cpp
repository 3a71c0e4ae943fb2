/*
 * Answers the courier window's questions of look and routing from plain values, without touching a
 * widget. The address-list functions all derive their columns from one first-button position per
 * list, so captions, clicks and column counts agree. The remaining functions choose row colours,
 * sum store money, add phrases to notes, route the wheel and decide when riders are offered.
 */
#include "courier/quicklook.h"

#include "courier/courierwindowrules.h"

#include "intake/customer/customerlookup.h"
#include "intake/page/phrases.h"

#include <QLocale>

namespace kv::courier {

namespace {

constexpr int kWordsFirstButton = 16;
constexpr int kResultsFirstButton = 15;

int firstButton(AddrList list)
{
    return list == AddrList::Words ? kWordsFirstButton : kResultsFirstButton;
}

} // namespace

int addrListColumns(AddrList list)
{
    return firstButton(list) + 2;
}

// For the word list, side 2 gives 16 + 2 - 1 = 17. sideOfColumn is the inverse and must change
// together with it.
int sideButtonColumn(AddrList list, int side)
{
    if (side != 1 && side != 2)
        return -1;
    return firstButton(list) + side - 1;
}

// The same column can mean different sides: column 16 is the start in the word list but the
// destination in the results.
int sideOfColumn(AddrList list, int column)
{
    const int at = column - firstButton(list);
    return at == 0 || at == 1 ? at + 1 : 0;
}

QString sideButtonCaption(AddrList list, int column)
{
    switch (sideOfColumn(list, column)) {
    case 1:
        return QStringLiteral("출발지");
    case 2:
        return QStringLiteral("도착지");
    default:
        return {};
    }
}

// The sum is kept in 64 bits, and the English locale fixes the comma as separator whatever the
// system's language. No matching store gives "0".
QString storeMoneyFooter(const QVector<intake::StoreRow> &rows, const QString &typedFilter)
{
    qint64 sum = 0;
    for (const intake::StoreRow &r : rows)
        if (intake::storeNameMatches(r.name, typedFilter))
            sum += qint64(r.money);
    return QLocale(QLocale::English).toString(sum);
}

QColor resultRowBack(const QString &kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("address") || k == QLatin1String("keyword"))
        return QColor(0xFF, 0xFF, 0xFF);
    return QColor(0xA6, 0xCA, 0xF0);
}

// The business day starts at 05:00: an order taken at 04:30 on the 2nd moves back to 23:30 and
// counts for the 1st. Cutting to 19 characters drops fractions of a second, which the format would
// refuse.
bool pastOrderOfBizDay(const QStringList &row, const QDateTime &now, const QString &bizToday)
{
    QDateTime taken =
        QDateTime::fromString(row.value(intake::PO_TIME2).trimmed().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!taken.isValid())
        taken = now.addDays(-1);
    return taken.addSecs(-5 * 3600).toString(QStringLiteral("yyyy-MM-dd")) == bizToday;
}

QColor pastOrderBack(const QStringList &row, const QDateTime &now, const QString &bizToday)
{
    return pastOrderOfBizDay(row, now, bizToday) ? QColor(0xB1, 0x64, 0xFF) : QColor(0xFF, 0xFF, 0xFF);
}

// Empty or non-numeric text becomes 2, so it cannot be mistaken for "0" and painted orange.
std::optional<QColor> groupRowBack(const QString &availability)
{
    bool ok = false;
    const int v = availability.trimmed().toInt(&ok);
    const int state = ok ? v : 2;
    if (state == 0)
        return QColor(0xFF, 0x80, 0x00);
    if (state == 1)
        return QColor(0xFF, 0xFF, 0xFF);
    return std::nullopt;
}

QStringList userPhraseLabels()
{
    QStringList labels;
    for (int n = 1; n <= 5; ++n)
        labels << QStringLiteral("설정%1").arg(n);
    return labels;
}

// Tags count from 1 and the array from 0; the range check keeps a foreign tag from reading outside
// the array.
QString notesWithUserPhrase(const QString &notes, const std::array<QString, 5> &fields, int tag)
{
    if (tag < 1 || tag > int(fields.size()))
        return notes;
    return intake::prependPhrase(notes, fields[std::size_t(tag - 1)]);
}

// The flag is tested first, then page 4, which wins over the list page. Any list page other than 0
// goes to the results.
QuickWheel quickWheelTarget(int flag, int page, int listPage)
{
    if (flag != 1)
        return QuickWheel::Pass;
    if (page == 4)
        return QuickWheel::Swallow;
    return listPage == 0 ? QuickWheel::Words : QuickWheel::Results;
}

bool riderListOffered(const QString &statusCd, const QString &userTypeCd)
{
    static const QStringList states = {QStringLiteral("1002"), QStringLiteral("2001"), QStringLiteral("2002"),
                                       QStringLiteral("3001"), QStringLiteral("3003")};
    return states.contains(statusCd) && userTypeCd.startsWith(QLatin1Char('5'));
}

} // namespace kv::courier
