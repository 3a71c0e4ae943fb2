#pragma once
// States of the desk that a test asks for at the moment it needs them, where the day's traffic would bring
// them only by chance: a rider at work, an order or a same-day parcel dispatched to him. What a test keeps this way
// stays as it was made while the day's steps run (the desk's own requests still change it) until the test lets it go;
// the rest of the day goes on as drawn. Nothing here is reachable over the wire.

#include "dataset.h"

#include <QString>
#include <QStringList>

namespace kvts::deskstate {

// The rider at work ("0001"; the next rider list carries him so when he was not), kept so until letGo.
// False, nothing changed, for a rider the board does not know or one out of service (data status other
// than "1"), or without the board procedures.
bool keepAtWork(Dataset &data, const QString &wkCode);

// The order dispatched (3001) to the rider with the next change sequence, so the next live list carries it
// with his code, and the rider kept at work as keepAtWork does; the order keeps that status and rider until
// letGo. False, nothing changed, for an unknown or finished order, a rider keepAtWork refuses, or without
// the order and board procedures.
bool keepDispatched(Dataset &data, const QString &ordNo, const QString &wkCode);

// The same-day parcel, wherever it is on its road, taken past its hub legs and dispatched (3001) to the rider,
// who is kept at work as keepAtWork does; the parcel keeps that status and rider until letGo. False, nothing
// changed, for an unknown or finished parcel, a rider keepAtWork refuses, or without the board procedures.
bool keepParcelDispatched(Dataset &data, const QString &parcelNo, const QString &wkCode);

// The open same-day parcel kept where it is on its road: the day's steps leave its status and rider alone
// until letGo, while the desk's own changes (a bundle group, a status) still apply. Nothing goes out with
// the next live list, as nothing changed. False for an unknown or finished parcel, or without the board
// procedures.
bool keepParcel(Dataset &data, const QString &parcelNo);

// The order requested (2001) without a rider, with the next change sequence, so the next live list and the
// boards' waiting lists carry it; it stays so until the desk dispatches it or letGo. False, nothing changed,
// for an unknown or finished order, or without the order procedures.
bool keepRequested(Dataset &data, const QString &ordNo);

// The orders and parcels (by number) and the riders move with the day's steps again.
void letGo(Dataset &data, const QStringList &numbers, const QStringList &wkCodes);

} // namespace kvts::deskstate
