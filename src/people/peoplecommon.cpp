// Shared rules of the people screen's tabs.

#include "people/peoplecommon.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "foundation/text/params.h"

#include <QLocale>

#include <cmath>

namespace kv::people {

namespace {
// Holds the pointer to the installed services and the rules the people tabs share. A list load
// starts in loadPages, which joins the values, asks for the pages and passes them to readPages,
// where each reply is checked until one fails. The number readers return nothing for unusable
// text, so each caller picks its own fallback, and the grid texts build on them.
kv::ServiceRef<PeopleServices> g_services{"people.services"};
} // namespace

PeopleServices *peopleServices()
{
    return g_services;
}

// Still returns nullptr after reporting, so the caller has to test the result before using it.
PeopleServices *peopleServicesOrReport()
{
    PeopleServices *s = peopleServices();
    if (!s)
        reportMissingService(QStringLiteral("people.services"));
    return s;
}

void setPeopleServices(PeopleServices *services)
{
    g_services = services;
}

const QList<QPair<QString, QString>> &personStatusItems()
{
    static const QList<QPair<QString, QString>> items = {
        {QStringLiteral("-1"), QStringLiteral("전체")}, {QStringLiteral("1"), QStringLiteral("정상")},
        {QStringLiteral("0"), QStringLiteral("삭제")},  {QStringLiteral("2"), QStringLiteral("정지")},
        {QStringLiteral("3"), QStringLiteral("퇴직")},  {QStringLiteral("9"), QStringLiteral("캐쉬부족")},
    };
    return items;
}

// The picker's "-1" is no real status: "2" gives "정지", but "-1" comes back as "-1", just as an
// unknown "7" comes back as "7".
QString personStatusText(const QString &code)
{
    for (const auto &item : personStatusItems())
        if (item.first == code && code != kStatusAll)
            return item.second;
    return code;
}

QString branchMasterStore(const QString &brCode)
{
    // Without this, an empty branch code would match a master store whose own BR_CODE is empty.
    if (brCode.isEmpty())
        return QString();
    for (const TST_LIST &st : ST_LIST)
        if (st.BR_MASTER_YN.str() == QLatin1String("Y") && st.BR_CODE.str() == brCode)
            return st.ST_CODE.str();
    return QString();
}

bool likeContains(const QString &text, const QString &needle)
{
    const QString n = needle.trimmed();
    return n.isEmpty() || text.contains(n, Qt::CaseInsensitive);
}

// All four conditions must hold. The status is compared exactly, while an empty name, phone or
// employee number lets the row pass that test.
bool PersonFilter::acceptsPerson(const QString &rowStatus, const QString &rowName, const QString &rowPhone,
                                 const QString &rowEno) const
{
    if (status != kStatusAll && rowStatus != status)
        return false;
    return likeContains(rowName, name) && likeContains(rowPhone, phone) && likeContains(rowEno, eno);
}

std::optional<double> decimalOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> wholeOf(const QString &text)
{
    bool ok = false;
    // Fails on "12.0", on grouped digits such as "1,000" and on values beyond 64 bits; all of them
    // give nothing.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString groupedWhole(double value)
{
    // Rounded as a double and written with its own digits: an amount beyond 64 bits is never converted to
    // a whole number, which wraps.
    const double whole = std::round(value);
    if (!std::isfinite(whole))
        return QString();
    // The sign is left out here so that it is not counted as a digit when the commas are placed.
    QString digits = QString::number(std::fabs(whole), 'f', 0);
    // Works from the right so that earlier insertions do not shift later positions: "1234567"
    // becomes "1234,567" and then "1,234,567". The test at > 0 prevents a leading comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    // An amount of -0.4 rounds to negative zero, which is not below 0, so it shows as "0" without
    // a sign.
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString minuteText(const QString &minutes)
{
    const auto m = wholeOf(minutes);
    if (!m || *m < 0)
        return QString();
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    if (*m < 60)
        return QStringLiteral("00:") + two(*m);
    // 125 minutes give "02:05" and 6000 give "100:00", since padding only widens short numbers.
    return two(*m / 60) + QLatin1Char(':') + two(*m % 60);
}

PageRead readPages(PeopleServices &services, const QString &proc, const QList<QByteArray> &pages, bool tell)
{
    PageRead read;
    for (const QByteArray &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        // Two checks follow each other: first whether the page is usable as a reply at all, then
        // whether the server reported success. Either failure ends the loop but keeps the earlier
        // replies.
        if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
            services.log(proc + QStringLiteral(" is Fail ") + replyFaultLogText(fault));
            if (tell)
                services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + replyFaultUserText(fault), QStringLiteral("I"));
            read.cutShort = true;
            break;
        }
        if (!reply.isSuccess()) {
            services.log(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            if (tell)
                services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + reply.msg(), QStringLiteral("I"));
            read.cutShort = true;
            break;
        }
        read.replies.append(reply);
    }
    return read;
}

// A load that broke off part way still returns a value, so a caller that needs the whole list must
// also look at cutShort.
std::optional<PageRead> loadPages(PeopleServices &services, const QString &proc, const QString &callType,
                                  const QStringList &values, bool tell, bool tellNoReply)
{
    const auto params = joinParams(values);
    // The values travel as one joined text, where a separator inside a value would shift the ones
    // after it.
    if (!params) {
        services.log(proc + QStringLiteral(" refused: a value holds the separator"));
        return std::nullopt;
    }
    const QList<QByteArray> pages = services.pages(proc, callType, *params, kPageCount, kTimeoutMs);
    if (pages.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        if (tellNoReply)
            services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    return readPages(services, proc, pages, tell);
}

} // namespace kv::people
