#pragma once
// The money balances of the user's own group and of the head offices, branches and stores that changed,
// and the stores' connection states: each merged from its incremental reply into the session's records.
// The loads go through the connection's request queue; the board shows the user's balance text.

#include "foundation/system/services.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace kv::orders {

class BalanceLists
{
public:
    inline static const QString kCashProc = QStringLiteral("CS01_01_V07");
    inline static const QString kCashCallType = QStringLiteral("CMM8");
    inline static const QString kStatusProc = QStringLiteral("1");
    inline static const QString kStatusCallType = QStringLiteral("SOK1");

    QString gsSyncCashDate; // money balances; empty: everything
    QString gsSyncStDate;   // store states; empty: everything

    QString cashParams() const;
    QString statusParams() const;

    // Merge the reply pages; false when no page came. A failing or unreadable page is logged and ends the
    // reading; the first page's stamp is taken when it succeeded.
    bool applyCash(const QStringList &pages);
    bool applyStatus(const QStringList &pages);
    // One balance row (kind, code, status, cash, deposit, -, outstanding[, extra switch, extra, time]).
    void applyCashRow(const QStringList &items);

    // The status bar's balance text: money word + ":" + the cash (or "????" without the right to see it)
    // and the outstanding amount in brackets when there is one.
    static QString balanceText(const QString &moneyWord);

    // Called for the user's own group row when the user may see balances (the open intake windows show
    // cash − outstanding and cash − deposit − outstanding).
    kv::Hook<void(qint64 cashLessOutstanding, qint64 free)> showIntakeBalances{"board.showIntakeBalances"};
};

class BalanceLoads : public QObject
{
    Q_OBJECT
public:
    explicit BalanceLoads(QObject *parent = nullptr);

    // The stamps of the last money-balance and store-state replies (empty: the next load fetches everything).
    QString cashStamp() const { return m_lists.gsSyncCashDate; }
    void setCashStamp(const QString &stamp) { m_lists.gsSyncCashDate = stamp; }
    QString statusStamp() const { return m_lists.gsSyncStDate; }
    void setStatusStamp(const QString &stamp) { m_lists.gsSyncStDate = stamp; }
    // One balance row as a reply brings it (kv::orders::BalanceLists::applyCashRow).
    void applyCashRow(const QStringList &items) { m_lists.applyCashRow(items); }
    // Shows the user's own group balance in the open intake windows (installed by the main window).
    kv::Hook<void(qint64 cashLessOutstanding, qint64 free)> &showIntakeBalances() { return m_lists.showIntakeBalances; }
    int timeoutMs = 30000;
    QString moneyWord = QStringLiteral("캐시");

    void proc_Load_Cash();
    void procLoadStStatus();

    // After a balance reply: the status bar's text. Without a reply: the main window's reconnect timer
    // starts (the connected flag is already cleared).
    kv::Hook<void(const QString &)> showBalance{"board.showBalance"};
    kv::Hook<void()> noReply{"board.balanceNoReply"};

    // Kinds of the loads in the request queue.
    inline static const QString kCashKind = QStringLiteral("balance.cash");
    inline static const QString kStatusKind = QStringLiteral("balance.storestatus");

signals:
    void cashLoaded(bool ok);
    void statusLoaded(bool ok);

private:
    BalanceLists m_lists;

    void takeCash(const QList<QByteArray> &pages, bool ok);
    void takeStatus(const QList<QByteArray> &pages, bool ok);
};

} // namespace kv::orders
