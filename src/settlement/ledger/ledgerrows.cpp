#include "settlement/ledger/ledgerrows.h"

#include "foundation/text/strutil.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/money/moneyaccount.h"
#include "settlement/ledger/lists.h"

#include <algorithm>
#include <numeric>

namespace kv::settlement {

namespace {

std::optional<qint64> wholeAmount(QByteArrayView utf8)
{
    qint64 v = 0;
    if (plainWhole(utf8, v))
        return v;
    return session::wholeNumber(cellText(utf8));
}

// The balance as the server writes it ("50000.0000"): whole won, the fraction rounded half up.
std::optional<qint64> balanceAmount(QByteArrayView utf8)
{
    const qsizetype dot = utf8.indexOf('.');
    qint64 v = 0;
    if (dot > 0 && plainWhole(utf8.first(dot), v)) {
        const QByteArrayView fraction = utf8.sliced(dot + 1);
        bool digits = true;
        for (const char c : fraction)
            digits = digits && c >= '0' && c <= '9';
        if (digits) {
            if (!fraction.isEmpty() && fraction[0] >= '5')
                v += utf8[0] == '-' ? -1 : 1;
            return v;
        }
    } else if (dot < 0 && plainWhole(utf8, v)) {
        return v;
    }
    return session::serverAmount(cellText(utf8));
}

} // namespace

bool LedgerRows::addPage(const QByteArray &utf8, bool showBalance, session::ServerCalls &calls, QString *code,
                         QString *msg)
{
    PageCells cells;
    if (m_packed.readPage(utf8, kParamSep.at(0), cells)) {
        *code = cells.code;
        *msg = cells.msg;
        if (cells.code != QLatin1String("1"))
            return false;
        // The page is kept first: a row whose amount is logged reads its number from it.
        const int page = m_packed.keepPage(std::move(cells));
        const PageCells &kept = m_packed.page(page);
        // Room for the page's rows, growing by half at least, so that many pages are not copied page by page.
        const size_t needed = size_t(count() + kept.rowCount(0));
        if (needed > m_amounts.capacity()) {
            const size_t room = std::max(needed, m_amounts.capacity() * 3 / 2);
            m_packed.reserve(qsizetype(room));
            m_amounts.reserve(room);
        }
        for (int i = 0; i < kept.rowCount(0); ++i) {
            m_packed.addRow(page, i);
            addAmounts(kept.value(0, i, LedgerAmount), kept.value(0, i, LedgerBalance), showBalance, calls);
        }
        return true;
    }
    // A page the one-pass reader does not take on: read whole, every row kept as its texts.
    const ServerReply reply = ServerReply::parse(utf8, true);
    *code = reply.code();
    *msg = reply.msg();
    if (!reply.isSuccess())
        return false;
    for (int i = 0; i < reply.rowCount(1); ++i) {
        QStringList values = reply.rowIsObject(1, i) ? reply.rowColumns(1, i) : reply.rowText(1, i).split(kParamSep);
        values.resize(LedgerColumnCount);
        const QByteArray amount = values.at(LedgerAmount).toUtf8(), balance = values.at(LedgerBalance).toUtf8();
        m_packed.addPlainRow(std::move(values));
        addAmounts(amount, balance, showBalance, calls);
    }
    return true;
}

void LedgerRows::addAmounts(QByteArrayView amount, QByteArrayView balance, bool showBalance,
                            session::ServerCalls &calls)
{
    Amounts a;
    const std::optional<qint64> whole = wholeAmount(amount);
    a.amount = whole.value_or(0);
    // The balance shows only for grade 2 or better.
    a.balance = showBalance ? balanceAmount(balance).value_or(0) : 0;
    m_amounts.push_back(a);
    if (!whole)
        calls.log(kLedgerProc + QStringLiteral(" amount is not a whole number, counted 0: ") +
                  cell(count() - 1, LedgerSeq));
}

QString LedgerRows::cell(int row, int column) const
{
    if (column < 0 || column >= LedgerColumnCount)
        return QString();
    if (column == LedgerAmount)
        return QString::number(amount(row));
    if (column == LedgerBalance)
        return QString::number(balance(row));
    return m_packed.text(row, column);
}

void LedgerRows::sortBySeqDescending()
{
    const std::vector<qint32> order = m_packed.sortBy(
        true,
        [this](int row, qint64 &number) {
            QByteArrayView seq;
            return m_packed.bytes(row, LedgerSeq, seq) && plainWhole(seq, number);
        },
        [this](int row) { return cell(row, LedgerSeq); });
    std::vector<Amounts> sorted;
    sorted.reserve(m_amounts.size());
    for (const qint32 i : order)
        sorted.push_back(m_amounts[size_t(i)]);
    m_amounts = std::move(sorted);
}

void LedgerRows::clear()
{
    m_packed.clear();
    m_amounts.clear();
}

LedgerModel::LedgerModel(QList<GridColumn> columns, QObject *parent) : RowModel(parent), m_columns(std::move(columns))
{
    setColumnCodeCaption(LedgerTargetKind, &targetKindText);
}

void LedgerModel::clearRows()
{
    beginRowsReset();
    m_rows.clear();
    endRowsReset();
}

void LedgerModel::setRows(LedgerRows rows)
{
    beginRowsReset();
    std::swap(m_rows, rows);
    endRowsReset();
}

int LedgerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}

int LedgerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.count() || index.column() >= m_columns.size())
        return {};
    const QString text = m_rows.cell(index.row(), index.column());
    // The amounts show as ",0;-,0" (thousands separators, as their total does); the value stays plain.
    if (role == Qt::DisplayRole && m_columns.at(index.column()).number)
        return func_FormatAmount(text);
    return cellData(index, role, [&text] { return QVariant(text); });
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnHeaderData(m_columns, {}, section, orientation, role);
}

LedgerResult fetchLedger(session::ServerCalls &calls, const QList<DateWindow> &windows, int tag, const QString &code,
                         const QDate &from, const QDate &to, bool showBalance, LedgerRows &into,
                         const std::function<void(int percent)> &gauge)
{
    const auto ymd = [](const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); };
    const int step = windows.isEmpty() ? 100 : 100 / int(windows.size());
    for (int w = 0; w < windows.size(); ++w) {
        const std::optional<QString> params =
            joinParams({ymd(windows[w].from), ymd(windows[w].to), QString::number(tag), code, ymd(from), ymd(to)});
        if (!params) {
            // A target code holding the separator cannot be sent: told, as the item detail tells it.
            calls.log(kLedgerProc + QStringLiteral(" not sent: the target code holds the separator"));
            calls.showMsg(QStringLiteral("제휴본사/총판 정보가 부정확합니다"), QStringLiteral("I"));
            return LedgerResult::Incomplete;
        }
        const QList<QByteArray> pages =
            calls.pages(kLedgerProc, QStringLiteral("ADM3"), *params, QStringLiteral("10000"), 90000);
        if (pages.isEmpty()) {
            calls.log(kLedgerProc + QStringLiteral(" ERR[NO RESULT]"));
            calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
            return LedgerResult::Incomplete;
        }
        for (int p = 0; p < pages.size(); ++p) {
            if (gauge)
                gauge(step * p / int(pages.size()) + step * w + 1);
            QString replyCode, msg;
            if (!into.addPage(pages[p], showBalance, calls, &replyCode, &msg)) {
                calls.showMsg(QStringLiteral("Code") + replyCode + QStringLiteral(": ") + msg, QStringLiteral("I"));
                calls.log(kLedgerProc + QStringLiteral(" is Fail ") + replyCode + QLatin1Char(':') + msg);
                return LedgerResult::Incomplete;
            }
        }
    }
    if (gauge)
        gauge(100);
    return LedgerResult::Complete;
}

} // namespace kv::settlement
