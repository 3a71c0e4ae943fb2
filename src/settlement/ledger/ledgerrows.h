#pragma once
// The ledger's rows as a search leaves them: kept as their pages were read (PackedRows), each with its
// amount and balance as whole won. The grid's model makes a cell's text only when the grid, the filter or
// the export asks for it.

#include "foundation/records/rowmodel.h"
#include "settlement/ledger/ledger.h"

#include "foundation/replies/packedrows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv::settlement {

class LedgerRows
{
public:
    // Takes the rows of a page's OUT_ROW1 as the ledger reads them (see fetchLedger). Nothing, and the
    // page refused, when it is not a page of code "1"; its code and message then in code and msg.
    bool addPage(const QByteArray &utf8, bool showBalance, session::ServerCalls &calls, QString *code, QString *msg);

    int count() const { return m_packed.count(); }
    // A cell's text: amount and balance as whole won, a cell the row lacks "".
    QString cell(int row, int column) const;
    qint64 amount(int row) const { return m_amounts[size_t(row)].amount; }
    qint64 balance(int row) const { return m_amounts[size_t(row)].balance; }
    // Whether the filter lets the row through, its detail codes made ready (codes) from it.
    bool accepts(int row, const LedgerFilter &filter, const DetailCodes &codes) const
    {
        QByteArrayView code;
        const bool known = m_packed.bytes(row, LedgerDetailCode, code)
                               ? codes.contains(code)
                               : codes.contains(m_packed.text(row, LedgerDetailCode));
        return known && filter.acceptsBeyondCode([this, row](int c) { return cell(row, c); });
    }
    // Orders the rows by "페이처리순번", latest first (as numbers where both are, else as texts), ties
    // keeping their order.
    void sortBySeqDescending();
    void clear();

private:
    struct Amounts
    {
        qint64 amount = 0, balance = 0;
    };
    void addAmounts(QByteArrayView amount, QByteArrayView balance, bool showBalance, session::ServerCalls &calls);

    PackedRows m_packed;
    std::vector<Amounts> m_amounts; // beside the rows, in their order
};

enum class LedgerResult
{
    Complete,
    Incomplete, // a page was refused or a window had no reply: the rows shown are not all
};
// Fetches every window (procedure "CS04_01_V05", "ADM3", 90000 ms, page count "10000") into the rows, the
// gauge told each page's progress. A row's amount that is not a whole number counts 0 (and is logged);
// its balance is kept only with showBalance. A refused page shows the server's message, a window without
// a reply LAN_NET_FAIL, and both end the search: the list is then incomplete. A target code holding the
// separator is not sent and is told so.
LedgerResult fetchLedger(session::ServerCalls &calls, const QList<DateWindow> &windows, int tag, const QString &code,
                         const QDate &from, const QDate &to, bool showBalance, LedgerRows &into,
                         const std::function<void(int percent)> &gauge = {});

// The ledger grid's rows behind its filter: the columns of the ledger, the target kind shown by its
// caption.
class LedgerModel : public RowModel
{
    Q_OBJECT
public:
    LedgerModel(QList<GridColumn> columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    const LedgerRows &rows() const { return m_rows; }
    QString cell(int row, int column) const { return m_rows.cell(row, column); }
    void clearRows();
    // The rows of a search in place of those shown.
    void setRows(LedgerRows rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<GridColumn> m_columns;
    LedgerRows m_rows;
};

} // namespace kv::settlement
