#pragma once
// The money ledger of the settlement screen without widgets: the date windows a search is fetched in,
// the rows as the ledger grid holds them, the ledger categories and the filter of the grid.

#include "session/money/servercalls.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

namespace kv::settlement {

inline const QString kLedgerProc = QStringLiteral("CS04_01_V05");
inline const QString kLedgerGroupsProc = QStringLiteral("CS04_05_V02");

// A reply row's values: split at "│" (un-escaped first only when it holds an escape); the piece after a
// final separator is kept, as every reader of the rows keeps it.
QStringList splitRowText(const QString &text);

// A footer's total of amounts read from the server. The rows add up in 64 bits with the times the sum
// passes a limit counted, so the total is exact whenever the whole fits in 64 bits, whatever the order of
// the rows; a whole that does not fit has no total, never a wrapped one.
class AmountTotal
{
public:
    void add(qint64 amount);
    std::optional<qint64> value() const;

private:
    qint64 m_low = 0;   // the sum modulo 2^64
    qint64 m_wraps = 0; // passes over the upper limit less passes under the lower one
};
// A footer's texts of its totals: "#,##0", empty for a total that does not fit. A footer holding totals that
// do not fit logs one line naming it and their columns, once: `logged`, the footer's own, holds that until
// every total fits again, as a footer is refreshed many times over the same rows.
QStringList totalFooterTexts(const QList<AmountTotal> &totals, const QStringList &columns, const QString &footer,
                             bool &logged, session::ServerCalls &calls);

// The positions of a ledger row (also the ledger grid's columns, in this order).
enum LedgerColumn
{
    LedgerSeq,        // "페이처리순번"
    LedgerWhen,       // "일시"
    LedgerCategory,   // "분류"
    LedgerContent,    // "내용"
    LedgerAmount,     // "금액"
    LedgerBalance,    // "잔액"
    LedgerDayNo,      // "당일 접수번호"
    LedgerOrderNo,    // "주문번호"
    LedgerDetailCode, // hidden
    LedgerTargetKind, // "정산대상분류"
    LedgerTargetCode, // "정산대상코드"
    LedgerTargetName, // "정산대상명"
    LedgerColumnCount
};

struct DateWindow
{
    QDate from, to;
};
// Seven-day windows from `from` to `to`: the first starts on from, each ends six days after its start
// or on to; at least one.
QList<DateWindow> ledgerWindows(const QDate &from, const QDate &to);

// The range checks of the ledger search in order; the message, or nothing when it may go.
std::optional<QString> checkLedgerRange(const QDate &from, const QDate &to);

// The key of a completed search: tag "|" code "|" from "|" to "|".
QString ledgerSearchKey(int tag, const QString &code, const QDate &from, const QDate &to);
// A repeated search of a range that ended before today keeps the rows.
bool ledgerSearchCached(const QString &key, const QString &savedKey, const QDate &to, const QDate &today);

// A ledger category: its name, number and the detail codes it covers.
struct LedgerGroup
{
    QString name, number;
    QStringList detailCodes;
    bool checked = true;
};
// The categories of the replies (OUT_ROW1 the categories, OUT_ROW2 their detail codes); a refused page
// ends the reading, its log line in failLine and the text the user is shown ("Code" code ": " message) in
// refusal. Nothing when no page came.
std::optional<QList<LedgerGroup>> ledgerGroupsOf(const QStringList &pages, QString *failLine,
                                                 QString *refusal = nullptr);

// The ledger filter as the user set it.
struct LedgerFilter
{
    QSet<QString> detailCodes;                      // of the checked categories; empty hides every row
    bool platformMode = false;                      // "플랫폼사": only rows naming "B0002"
    bool kinds[5] = {true, true, true, true, true}; // 제휴본사, 총판, 가맹점, 배송원, 없음
    QString word, content, category;

    bool accepts(const QStringList &cells) const
    {
        return detailCodes.contains(cells.value(LedgerDetailCode)) &&
               acceptsBeyondCode([&cells](int c) { return cells.value(c); });
    }
    // Every condition but the detail code's, over any cell reader (a model's row without copying it).
    template <class Cell> bool acceptsBeyondCode(Cell cell) const;
};

// A filter's detail codes made ready for many rows: a code of up to seven ASCII characters (nearly every
// one) is found by its bytes packed into a word, without making its text; any other by its text.
class DetailCodes
{
public:
    explicit DetailCodes(const QSet<QString> &codes = {});
    bool contains(QByteArrayView utf8) const;
    bool contains(const QString &code) const;

private:
    std::vector<quint64> m_short; // sorted
    QSet<QString> m_other;
};

template <class Cell> bool LedgerFilter::acceptsBeyondCode(Cell cell) const
{
    if (!platformMode) {
        const QString kind = cell(LedgerTargetKind);
        bool any = false, match = false;
        for (int i = 0; i < 5; ++i) {
            any = any || kinds[i];
            match =
                match || (kinds[i] && (i < 4 ? kind.size() == 1 && kind.at(0).unicode() == u'1' + i : kind.isEmpty()));
        }
        if (any && !match)
            return false;
    }
    const QString w = platformMode ? QStringLiteral("B0002") : word;
    if (!w.isEmpty() && !cell(LedgerTargetCode).contains(w, Qt::CaseInsensitive) &&
        !cell(LedgerTargetName).contains(w, Qt::CaseInsensitive))
        return false;
    if (!content.isEmpty() && !cell(LedgerContent).contains(content, Qt::CaseInsensitive))
        return false;
    if (!category.isEmpty() && !cell(LedgerCategory).contains(category, Qt::CaseInsensitive))
        return false;
    return true;
}

} // namespace kv::settlement
