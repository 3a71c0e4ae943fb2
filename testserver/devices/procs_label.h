#pragma once
// The same-day parcel label "CS01_37_V01" ("ADM3"; values: order number, user ID, label kind): the order
// row ("OUT_ROW1", one text) and one text per party of the parcel's route ("OUT_ROW2"), derived from the
// board generator's parcel. The parcels show the label's cases by their number's last digit: 0 equal hub
// codes (one trunk leg), 1 no branch leg, 2 a destination address of 36 characters, 3 no goods; the
// others two trunk legs and a branch leg. An unknown parcel is refused, and so is every parcel while
// the value LABEL_REFUSE is set (its text is the refusal's message).

#include "board_seed.h"
#include "serverreply.h"
#include "testserver.h"

namespace kvts::label {

inline const QString kLabelProc = QStringLiteral("CS01_37_V01");

// The order row's and the parties' values of a parcel's label (raw, not escaped).
QStringList labelOrderValues(const orders::DemoSameDay &parcel);
QStringList labelOrderValues(const QString &ordNo, const QString &ordDate, const QString &storeCode);
QList<QStringList> labelPartyValues(const QString &ordNo, const QString &storeName);

Reply labelReply(const orders::BoardGenerator &gen, const Request &req, Dataset &data);

} // namespace kvts::label
