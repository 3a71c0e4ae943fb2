#pragma once
// Which procedures change something at the server (save, change, send, delete, transfer ...) and which only
// read, taken from what each procedure is for, not from the shape of its reply (a save may answer an empty
// row list, a list may answer none). Each file of procedures declares the kind of every procedure it answers
// (procedurekinds.h); the lists here are built from those declarations. The server keeps every write it carried out
// (TestServer::appliedWrites), and duplicateWrites() finds a write whose effect was applied twice.
//
//   if (kvts::isWriteProcedure(request.procedure)) ...
//   const auto twice = kvts::duplicateWrites(server.appliedWrites());
//   for (const kvts::DuplicateWrite &d : twice)
//       qInfo() << d.describe();

#include <QList>
#include <QString>
#include <QStringList>

namespace kvts {

// True for a procedure that changes the server's records or sends something on (a message, a text to a
// phone); false for a read and for a procedure this list does not know.
bool isWriteProcedure(const QString &proc);
// Every write procedure, sorted.
QStringList writeProcedures();
// Every procedure known to only read (lists, loads, lookups, checks, the login and the keep-alive), sorted.
// A procedure is on one list or the other, never both.
QStringList readProcedures();

// One write the server carried out: its handler ran and answered "OUT_CODE" "1" (whatever became of the
// reply on the way back).
struct AppliedWrite
{
    int sequence = 0;   // the request's sequence number (over all connections)
    int connection = 0; // the connection it came on
    QString procedure;
    QString callType;
    QStringList values; // Request::values: kept in memory only (they may hold a PIN); see describe()

    // "#12 CS01_11_V03 [values]" with secret values masked: for a log or a failure message.
    QString describe() const;
};

// What makes two applied writes of one procedure the same effect: the procedure and the values that say
// what it did (a status change: the order and the new status; most writes: every value). Empty for a write
// whose repetition changes nothing more (a confirmation, a removal of what is already gone, an end-of-upload
// mark), which is never a duplicate.
QString duplicateKey(const AppliedWrite &write);

// A write applied a second time with the same effect.
struct DuplicateWrite
{
    AppliedWrite first;
    AppliedWrite second;

    QString describe() const;
};

// Every write in `writes` (in the order given, normally the order the server applied them) whose duplicate
// key equals that of an earlier one, paired with the first of them. A check of "nothing done twice" passes
// the writes of one user action (by their sequence numbers), since a user may do the same thing again after
// seeing its outcome.
QList<DuplicateWrite> duplicateWrites(const QList<AppliedWrite> &writes);

} // namespace kvts
