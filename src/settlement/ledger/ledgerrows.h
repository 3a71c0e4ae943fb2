#pragma once
// The ledger's rows as a search leaves them: each reply page kept as read (its values as UTF-8, no text
// made per value), a row being where it lies in its page with its amount and balance as whole won. A
// page the one-pass reader does not take on is read whole and its rows kept as texts. The grid's model
// makes a cell's text only when the grid, the filter or the export asks for it.

#include "settlement/ledger/ledger.h"
#include "widgets/textrowmodel.h"

#include "foundation/replies/pagecells.h"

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

    int count() const { return int(m_rows.size()); }
    // A cell's text: amount and balance as whole won, a cell the row lacks "".
    QString cell(int row, int column) const;
    qint64 amount(int row) const { return m_rows[size_t(row)].amount; }
    qint64 balance(int row) const { return m_rows[size_t(row)].balance; }
    // Whether the filter lets the row through, its detail codes made ready (codes) from it.
    bool accepts(int row, const LedgerFilter &filter, const DetailCodes &codes) const
    {
        const Row &r = m_rows[size_t(row)];
        const bool code = r.page < 0 ? codes.contains(m_plain.at(r.index).at(LedgerDetailCode))
                                     : codes.contains(m_pages[size_t(r.page)].value(0, r.index, LedgerDetailCode));
        return code && filter.acceptsBeyondCode([this, row](int c) { return cell(row, c); });
    }
    // Orders the rows by "페이처리순번", latest first (as numbers where both are, else as texts), ties
    // keeping their order.
    void sortBySeqDescending();
    void clear();

private:
    struct Row
    {
        qint32 page = 0; // below 0: the row's texts are m_plain[index]
        qint32 index = 0;
        qint64 amount = 0, balance = 0;
    };
    void addRow(qint32 page, qint32 index, QByteArrayView amount, QByteArrayView balance, bool showBalance,
                session::ServerCalls &calls);

    std::vector<PageCells> m_pages;
    QList<QStringList> m_plain;
    std::vector<Row> m_rows;
};

enum class LedgerResult
{
    Complete,
    Incomplete, // a page was refused or a window had no reply: the rows shown are not all
};
// Fetches every window (procedure "CS04_01_V05", "ADM3", 90000 ms, page count "10000") into the rows, the
// gauge told each page's progress. A row's amount that is not a whole number counts 0 (and is logged);
// its balance is kept only with showBalance. A refused page shows the server's message, a window without
// a reply LAN_NET_FAIL, and both end the search: the list is then incomplete.
LedgerResult fetchLedger(session::ServerCalls &calls, const QList<DateWindow> &windows, int tag, const QString &code,
                         const QDate &from, const QDate &to, bool showBalance, LedgerRows &into,
                         const std::function<void(int percent)> &gauge = {});

// The ledger grid's rows behind its filter: the columns of the ledger, the target kind shown by its
// caption.
class LedgerModel : public RowLookModel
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
