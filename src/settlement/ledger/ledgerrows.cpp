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

// A plain "-?digits" of at most 18 digits (which cannot overflow), as the server writes nearly every
// amount; anything else goes the long way through the text readers.
bool plainWhole(QByteArrayView t, qint64 &value)
{
    const qsizetype start = !t.isEmpty() && t[0] == '-' ? 1 : 0;
    const qsizetype digits = t.size() - start;
    if (digits < 1 || digits > 18)
        return false;
    qint64 v = 0;
    for (qsizetype i = start; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = start ? -v : v;
    return true;
}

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
    if (readPageCellsInPlace(utf8, kParamSep.at(0), true, cells)) {
        *code = cells.code;
        *msg = cells.msg;
        if (cells.code != QLatin1String("1"))
            return false;
        // The page is kept first: a row whose amount is logged reads its number from it.
        const qint32 page = qint32(m_pages.size());
        m_pages.push_back(std::move(cells));
        const PageCells &kept = m_pages.back();
        m_rows.reserve(m_rows.size() + size_t(kept.rowCount(0)));
        for (int i = 0; i < kept.rowCount(0); ++i)
            addRow(page, i, kept.value(0, i, LedgerAmount), kept.value(0, i, LedgerBalance), showBalance, calls);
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
        m_plain.append(std::move(values));
        addRow(-1, qint32(m_plain.size() - 1), amount, balance, showBalance, calls);
    }
    return true;
}

void LedgerRows::addRow(qint32 page, qint32 index, QByteArrayView amount, QByteArrayView balance, bool showBalance,
                        session::ServerCalls &calls)
{
    Row r{page, index, 0, 0};
    const std::optional<qint64> whole = wholeAmount(amount);
    r.amount = whole.value_or(0);
    // The balance shows only for grade 2 or better.
    r.balance = showBalance ? balanceAmount(balance).value_or(0) : 0;
    m_rows.push_back(r);
    if (!whole)
        calls.log(kLedgerProc + QStringLiteral(" amount is not a whole number, counted 0: ") +
                  cell(count() - 1, LedgerSeq));
}

QString LedgerRows::cell(int row, int column) const
{
    if (column < 0 || column >= LedgerColumnCount)
        return QString();
    const Row &r = m_rows[size_t(row)];
    if (column == LedgerAmount)
        return QString::number(r.amount);
    if (column == LedgerBalance)
        return QString::number(r.balance);
    if (r.page < 0)
        return m_plain.at(r.index).value(column);
    return cellText(m_pages[size_t(r.page)].value(0, r.index, column));
}

void LedgerRows::sortBySeqDescending()
{
    // Each row's key is read once; as numbers where both rows have one, else as texts.
    struct Key
    {
        QString text;
        qlonglong number = 0;
        bool isNumber = false;
    };
    std::vector<Key> keys(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        Key &k = keys[i];
        qint64 v = 0;
        if (r.page >= 0 && plainWhole(m_pages[size_t(r.page)].value(0, r.index, LedgerSeq), v)) {
            k.number = v;
            k.isNumber = true;
            continue;
        }
        k.text = cell(int(i), LedgerSeq);
        k.number = k.text.toLongLong(&k.isNumber);
    }
    std::vector<qint32> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A plain number's text is made only when it meets a row without a number.
    const auto text = [this, &keys](qint32 i) {
        const Key &k = keys[size_t(i)];
        return k.isNumber && k.text.isEmpty() ? cell(i, LedgerSeq) : k.text;
    };
    std::stable_sort(order.begin(), order.end(), [&keys, &text](qint32 a, qint32 b) {
        const Key &x = keys[size_t(a)], &y = keys[size_t(b)];
        if (x.isNumber && y.isNumber)
            return x.number > y.number;
        return text(a) > text(b);
    });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const qint32 i : order)
        sorted.push_back(m_rows[size_t(i)]);
    m_rows = std::move(sorted);
}

void LedgerRows::clear()
{
    m_rows.clear();
    m_plain.clear();
    m_pages.clear();
}

LedgerModel::LedgerModel(QList<GridColumn> columns, QObject *parent)
    : RowLookModel(parent), m_columns(std::move(columns))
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
        if (!params)
            return LedgerResult::Incomplete;
        const QList<QByteArray> pages =
            calls.callPageBytes(kLedgerProc, QStringLiteral("ADM3"), *params, QStringLiteral("10000"), 90000);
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
