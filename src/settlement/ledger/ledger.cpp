/*
 * Turns a ledger search into date windows and a cache key, and turns the replies into categories
 * and footer totals. The range check is separate from the splitting: ledgerWindows does not call
 * checkLedgerRange and copes with a reversed range by itself. DetailCodes sorts its packed codes
 * once at construction, so lookups can search them by halves. Apart from the footer's log line and
 * its flag, results go back through return values and optional out pointers.
 */
#include "settlement/ledger/ledger.h"

#include "channel/reply.h"
#include "foundation/records/packedtexts.h"
#include "foundation/replies/pagecells.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "session/money/moneyaccount.h"

#include <QtNumeric>

namespace kv::settlement {

namespace {
QString ledgerYmd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

QList<DateWindow> ledgerWindows(const QDate &from, const QDate &to)
{
    // Windows until the range's last day is covered: a whole-days count divided by 7 would leave the last
    // day of an 8- or 15-day range unfetched.
    QList<DateWindow> out;
    QDate start = from;
    do {
        // The inner max matters only for a reversed range, where it yields a single one-day
        // window. For the 1st to the 8th the windows are 1-7 and 8-8.
        const QDate end = std::min(start.addDays(6), std::max(to, start));
        out.append({start, end});
        start = end.addDays(1);
    } while (start <= to);
    return out;
}

std::optional<QString> checkLedgerRange(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("조회기간을 잘못 입력 하셨습니다.");
    // The same day of the next month is already too late: from 1 March, 31 March passes and 1
    // April is refused. A reversed range falls through to the next check.
    if (to >= from.addMonths(1))
        return QStringLiteral("검색기간은 시작일로부터 최대 한달입니다.");
    if (to < from)
        return QStringLiteral("시작일이 클 수 없습니다.");
    return std::nullopt;
}

QString ledgerSearchKey(int tag, const QString &code, const QDate &from, const QDate &to)
{
    return QString::number(tag) + QLatin1Char('|') + code + QLatin1Char('|') + ledgerYmd(from) + QLatin1Char('|') +
           ledgerYmd(to) + QLatin1Char('|');
}

bool ledgerSearchCached(const QString &key, const QString &savedKey, const QDate &to, const QDate &today)
{
    // A range reaching today is fetched again even under the same key, since today's rows can
    // still change.
    return !savedKey.isEmpty() && key == savedKey && to < today;
}

std::optional<QList<LedgerGroup>> ledgerGroupsOf(const QStringList &pages, QString *failLine, QString *refusal)
{
    if (pages.isEmpty())
        return std::nullopt;
    QList<LedgerGroup> groups;
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        if (!reply.isSuccess()) {
            if (failLine)
                *failLine =
                    kLedgerGroupsProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg();
            if (refusal)
                *refusal = QStringLiteral("Code") + reply.code() + QStringLiteral(": ") + reply.msg();
            // Categories read from earlier pages are still returned, so a caller learns of the
            // refusal only through failLine or refusal, not from an empty optional.
            break;
        }
        for (int i = 0; i < reply.rowCount(1); ++i)
            groups.append({reply.rowValue(1, i, 3), reply.rowValue(1, i, 0), {}, true});
        for (int i = 0; i < reply.rowCount(2); ++i) {
            const QString number = reply.rowValue(2, i, 0);
            const QString code = reply.rowValue(2, i, 1);
            if (code.isEmpty())
                continue;
            // Searches the categories of all pages read so far; a detail row whose number matches
            // none of them is dropped.
            for (LedgerGroup &g : groups) {
                if (g.number == number)
                    g.detailCodes.append(code);
            }
        }
    }
    return groups;
}

DetailCodes::DetailCodes(const QSet<QString> &codes)
{
    for (const QString &c : codes) {
        const QByteArray utf8 = c.toUtf8();
        // A zero key means the code cannot be packed. Both lookups must use the same limit of 7,
        // or they would search the wrong container.
        if (const quint64 key = shortAsciiKey(utf8, 7))
            m_short.push_back(key);
        else
            m_other.insert(c);
    }
    std::sort(m_short.begin(), m_short.end());
}

bool DetailCodes::contains(QByteArrayView utf8) const
{
    if (const quint64 key = shortAsciiKey(utf8, 7))
        return std::binary_search(m_short.begin(), m_short.end(), key);
    return contains(cellText(utf8));
}

bool DetailCodes::contains(const QString &code) const
{
    const quint64 key = shortAsciiKey(code.toUtf8(), 7);
    return key ? std::binary_search(m_short.begin(), m_short.end(), key) : m_other.contains(code);
}

void AmountTotal::add(qint64 amount)
{
    qint64 sum = 0;
    // Adding 1 to the largest value counts +1 and wraps m_low to the smallest; adding -1 then
    // counts -1 and restores it, so the total is valid again.
    if (qAddOverflow(m_low, amount, &sum))
        m_wraps += amount > 0 ? 1 : -1;
    // Added as unsigned because signed overflow is undefined in C++.
    m_low = qint64(quint64(m_low) + quint64(amount));
}

std::optional<qint64> AmountTotal::value() const
{
    if (m_wraps != 0)
        return std::nullopt;
    return m_low;
}

QStringList totalFooterTexts(const QList<AmountTotal> &totals, const QStringList &columns, const QString &footer,
                             bool &logged, session::ServerCalls &calls)
{
    QStringList texts, unfit;
    for (qsizetype i = 0; i < totals.size(); ++i) {
        const std::optional<qint64> v = totals.at(i).value();
        texts << (v ? session::formatAmount(*v) : QString());
        if (!v)
            unfit << columns.value(i);
    }
    if (!unfit.isEmpty() && !logged)
        calls.log(footer + QStringLiteral(" total does not fit in 64 bits, not shown: ") +
                  unfit.join(QLatin1Char(',')));
    logged = !unfit.isEmpty();
    return texts;
}

QStringList splitRowText(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.split(kParamSep.at(0));
    return func_SplitUnescape(kParamSep, text);
}

} // namespace kv::settlement
