#pragma once
// The settlement data the money procedures of other files change: a transfer raises the receiver's
// balance and, like a withdrawal, adds today's rows to the ledger.

#include "dataset.h"

#include <QString>

namespace kvts {

// Called inside the dataset's lock after a transfer the server accepted.
void settleRecordTransfer(Dataset &data, const QString &targetType, const QString &targetCode, qint64 amount,
                          const QString &memo, qint64 balanceAfter);

} // namespace kvts
