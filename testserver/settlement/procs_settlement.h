#pragma once
// The settlement data the money procedures of other files change: a transfer raises the receiver's
// balance and, like a withdrawal, adds today's rows to the ledger.

#include "dataset.h"

#include <QString>

namespace kvts {

// The money the server keeps for the logged-in user's group: MONEY_BALANCE, MONEY_TRANSFERABLE and
// MONEY_DEPOSIT (defaults 50000, 30000 and 10000). The balance read, the ledger, the transfers, the
// withdrawal and the live board's balance row of that group all answer these figures.
struct GroupMoney
{
    qint64 balance = 0, transferable = 0, deposit = 0;
};
GroupMoney groupMoney(const Dataset &data);

// Called inside the dataset's lock after a transfer the server accepted.
void settleRecordTransfer(Dataset &data, const QString &targetType, const QString &targetCode, qint64 amount,
                          const QString &memo, qint64 balanceAfter);

} // namespace kvts
