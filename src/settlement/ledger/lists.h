#pragma once
// The settlement screen's other lists without widgets: the per-item daily breakdown ("항목별내역"), the
// receivables and unpaid deductions ("미수금 내역", "미지불 내역") with their targets, and the receivers
// of a money transfer. A refused page or a missing reply keeps the rows read so far and tells the user
// that the list is incomplete.

#include "session/money/servercalls.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TUSER_INFO;

namespace kv::settlement {

enum class ListRead
{
    Complete,
    Incomplete, // a page refused or no reply: the rows are not all
    NotSent,    // a check refused the input
};

// ---- Item detail ----
inline const QString kItemDetailProc = QStringLiteral("CS04_04_V02");
// The checks of the item-detail and dues searches: at most a month, start not after end.
std::optional<QString> checkMonthRange(const QDate &from, const QDate &to);
// Rows of "날짜" and thirteen amounts (an empty cell stays empty).
ListRead fetchItemDetail(session::ServerCalls &calls, int targetTag, const QString &targetCode, const QDate &from,
                         const QDate &to, QList<QStringList> &rows);
// An amount of the item detail as the grid shows it: the value its footer adds (the server's amount, read
// with its separators and a fraction rounded), with thousands separators, whole won, "-" before a negative
// one; an empty cell stays empty, and a text that is no amount shows as it came (the footer leaves it out).
QString itemDetailAmountText(const QString &amount);

// ---- Receivables and unpaid ----
enum class DuesKind
{
    Receivables, // "CS06_04_V01"
    Unpaid       // "CS06_03_V01"
};
QString duesProcedure(DuesKind kind);
// Rows: 차감일자, 정산구분, 정산금액 ("#,##0"), 사유, 정산상태, 정산완료일시, 정산대상코드.
struct DuesList
{
    QList<QStringList> rows;
    QStringList targetCodes, targetNames; // distinct, in order of first appearance
};
// state: "9" all, "0" open, "1" settled.
ListRead fetchDues(session::ServerCalls &calls, DuesKind kind, const QString &type, const TUSER_INFO &user,
                   const QDate &from, const QDate &to, const QString &state, DuesList &out);
QString duesStateText(const QString &code);
QString targetKindText(const QString &code);

// ---- Transfer receivers ----
struct TransferOption
{
    QString caption;
    int tag = 0;
};
// The options of the "머니송금" tab by user kind: four for a branch, three for a head office, none else.
QList<TransferOption> transferOptions(QChar userKind);
// Rows: 순번, 소속명, 대상명, 대상코드, type, 대상상태, 대상잔액 (whole won).
ListRead fetchTransferTargets(session::ServerCalls &calls, int optionTag, const TUSER_INFO &user,
                              QList<QStringList> &rows);
QString targetStatusText(const QString &code);

} // namespace kv::settlement
