#pragma once
// The detail of an existing order as the modify page loads it: the request of "CS01_13_V01" (delivery and
// take-out orders) or "CS01_44_V01" (same-day orders), and the reply read into plain records: the header
// columns and the goods lines with their add-ons in the basket's shape. Every column is read by index with
// a bounds check; a short or broken row never crashes the reader. The page applies the records
// (frm_accept_modify.cpp); the rules it applies (lock time, time buckets, status panel, masking) are here
// too, so tests drive them without a window.

#include "intake/goods/basket.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::intake {

class IntakeCalls;

inline const QString kOrderDetailProc = QStringLiteral("CS01_13_V01");
inline const QString kSameDayDetailProc = QStringLiteral("CS01_44_V01");
inline const QString kOrderDetailCallType = QStringLiteral("ADM1");
inline const QString kOrderDetailPageCount = QStringLiteral("3000");
inline const QString kSameDayOrderType = QStringLiteral("1009");

QString orderDetailProc(const QString &orderType);
// Order number, user ID, list kind ("1" live board, "2" past orders), and one more empty value for a
// same-day order; nothing when a value holds the separator.
std::optional<QString> orderDetailParams(const QString &ordNo, const QString &userId, const QString &listKind,
                                         const QString &orderType);

// int(x, d): the text as a whole number, d when it is empty or not a whole number.
int wholeOr(const QString &text, int fallback);
// A quantity of a goods or add-on row: a whole number, one given with decimals ("2.0000") rounded; fallback
// when it is no number or none an int holds.
int quantityOr(const QString &text, int fallback);

// The order header (the first object of "OUT_ROW1") by column index.
class OrderHeader
{
public:
    OrderHeader() = default;
    explicit OrderHeader(QStringList columns) : m_c(std::move(columns)) {}
    bool has(int column) const { return column >= 0 && column < m_c.size(); }
    QString at(int column) const { return has(column) ? m_c.at(column) : QString(); }
    QString trimmed(int column) const { return at(column).trimmed(); }
    int whole(int column, int fallback) const { return wholeOr(at(column), fallback); }
    // The first column the page needs that the row lacks, -1 when none is missing (the columns read as
    // free text, C_76 to C_86, may be missing).
    int firstMissing(bool sameDay) const;
    const QStringList &columns() const { return m_c; }

    bool takeOut() const { return at(13) != QLatin1String("N"); }

private:
    QStringList m_c;
};

// A goods line of "OUT_ROW2" and an add-on of "OUT_ROW3" in the basket's shape.
BasketLine goodsLineFromRow(const QStringList &c);
BasketLine addOnFromRow(const QStringList &c, const BasketLine &owner);

struct OrderDetailLoad
{
    enum Outcome
    {
        NoReply, // nothing came back: the page changes nothing
        Loaded,  // every page read
        Refused, // a page whose "OUT_CODE" is not "1": pages after it are not read
        Broken   // a page that cannot be applied: the load stops there
    };
    Outcome outcome = NoReply;
    std::optional<OrderHeader> header;
    QList<BasketLine> goods;
    QString logLine; // what the log gets for NoReply, Refused and Broken
    QString message; // the server's "OUT_MSG" of a refusal
};
// Reads the reply pages of proc in turn.
OrderDetailLoad readOrderDetail(const QString &proc, const QStringList &pages);

// Reads the order's detail again (list kind "1") after a write on it whose reply was lost; true when the
// order's header came back. A failed read is logged only: the caller tells the unknown outcome.
bool rereadOrderDetail(IntakeCalls &calls, const QString &ordNo, const QString &userId, const QString &orderType);

// The box when an order's detail cannot be read (refused or unreadable), so that no empty edit page opens
// in its place: the server's own message, or a plain statement when it gave none.
QString detailFailureText(const QString &serverMessage);

// ---- Rules the page applies ----

// (The lock-time combo's value of loaded seconds is lockTimeValue of intakerules.h.)
// The take-out and read-time bucket of a minute count.
int takeOutBucket(int minutes);
// The cooking-time bucket of a minute count.
int cookingBucket(int minutes);

// The status panel of an ordinary (not same-day) order.
struct StatusPanel
{
    QString pressed; // the indicator button ("CBT_1001"...), empty for none
    QString group;   // the status group ("CGB_ST1001"...), empty for none
};
StatusPanel statusPanelOf(const QString &status, bool takeOut);

enum class DetailMask
{
    None,
    A, // completed live order: area only, no detail, customer tab hidden
    B, // cancelled live order: address stars, remarks hidden
    C  // past order: area only, no detail, remarks hidden
};
struct MaskInput
{
    QString listKind; // "1" live, "2" past
    QString status;
    bool pathExempt = false; // the order path is in gsl_O3Flag2
    QDateTime orderTime;     // C_11
    QDateTime doneTime;      // C_20 (invalid: now)
    QDateTime now;
};
DetailMask detailMaskOf(const MaskInput &in);

} // namespace kv::intake
