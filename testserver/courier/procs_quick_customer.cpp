/*
 * Answers a courier customer's address history from a table and fills the demo rows behind it.
 * Registration seeds the data first and then adds the procedure, so the rows are there by the
 * first request. The demo phone and customer number tie the record in the intake's customer table
 * to the address rows here. Seeding and lookup both go through the dataset's lock.
 */
#include "procs_quick_customer.h"

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_intake_customer.h"

namespace kvts::quick {

namespace {

// Looks up rows by column 1, the customer number, and takes that number from the request's second
// value. The rows are copied out under the lock, and the reply is built from the copies after it
// is released.
Reply addresses(const Request &req, Dataset &data)
{
    // The customer's places of every store: a demo customer calls any courier store.
    const QString customer = req.value(1);
    QList<QStringList> rows;
    data.locked([&] {
        // The first two columns, store and customer, are only keys: dropping them turns a stored
        // row of 16 values into the 14 that are answered.
        for (const Dataset::Row &r : data.findRows(tCustAddrs, 1, customer))
            rows << r.mid(2);
        return 0;
    });
    // The rows are paged with a size of 50, so the four demo addresses fit on one page.
    return pagedRows(objectRows(rows), 50);
}

// Builds one stored row, and its order is the wire order: after the two keys come an empty value,
// the district, the old address and the typed text. The latitude goes before the longitude, and
// the district appears twice, as C_1 and C_9. Moving a value here shifts what the client reads.
Dataset::Row address(const QString &store, const QString &y, const QString &x, const QString &dong,
                     const QString &oldAddr, const QString &newAddr, const QString &typed, const QString &place)
{
    return {store,
            demoQuickCustomerNo,
            QString(),
            dong,
            oldAddr,
            typed,
            y,
            x,
            newAddr,
            QStringLiteral("서울특별시"),
            QStringLiteral("강남구"),
            dong,
            QStringLiteral("테헤란로"),
            place,
            QStringLiteral("152"),
            QStringLiteral("152")};
}

} // namespace

// The customer is appended because that table belongs to the intake and holds its customers too,
// while the two quick tables are set as a whole. One lock spans all three writes, so no locked
// reader sees the customer without the addresses.
void seedQuickCustomers(Dataset &data)
{
    const QString st = QStringLiteral("S000001");
    data.locked([&] {
        data.appendRow(intake::tCustomers,
                       {demoQuickPhone, demoQuickCustomerNo, QStringLiteral("M"), QStringLiteral("4"),
                        QStringLiteral("박퀵송"), QStringLiteral("N"), QString(), QStringLiteral("0"),
                        QStringLiteral("1"), QStringLiteral("서류 퀵 자주 이용"), QStringLiteral("0"),
                        QStringLiteral("5"), QStringLiteral("N"), QStringLiteral("2025-06-01 10:00:00")});
        // The first two rows share coordinates and both addresses and differ only in the typed
        // floor, which gives a client two entries for one place. The last row has no place name.
        data.setRows(
            tCustAddrs,
            {address(st, QStringLiteral("37.500060"), QStringLiteral("127.036400"), QStringLiteral("역삼동"),
                     QStringLiteral("서울특별시 강남구 역삼동 737"), QStringLiteral("서울특별시 강남구 테헤란로 152"),
                     QStringLiteral("강남파이낸스센터 21층"), QStringLiteral("강남파이낸스센터")),
             address(st, QStringLiteral("37.500060"), QStringLiteral("127.036400"), QStringLiteral("역삼동"),
                     QStringLiteral("서울특별시 강남구 역삼동 737"), QStringLiteral("서울특별시 강남구 테헤란로 152"),
                     QStringLiteral("강남파이낸스센터 3층"), QStringLiteral("강남파이낸스센터")),
             address(st, QStringLiteral("37.508800"), QStringLiteral("127.060800"), QStringLiteral("삼성동"),
                     QStringLiteral("서울특별시 강남구 삼성동 159"), QStringLiteral("서울특별시 강남구 테헤란로 521"),
                     QStringLiteral("파르나스타워 3층"), QStringLiteral("파르나스타워")),
             address(st, QStringLiteral("37.494600"), QStringLiteral("127.062100"), QStringLiteral("대치동"),
                     QStringLiteral("서울특별시 강남구 대치동 1002"),
                     QStringLiteral("서울특별시 강남구 남부순환로 2947"), QStringLiteral("101동 1203호"), QString())});
        // Each row is the order number followed by seven values, the first of them the time of the
        // change; the rows stand oldest first.
        data.setRows(tOrdHist, {{demoQuickOrderNo, QStringLiteral("2025-12-01 09:00:00"), QStringLiteral("1001"),
                                 QStringLiteral("agent01"), QStringLiteral("5"), QStringLiteral("접수"),
                                 QStringLiteral("0215551234"), QString()},
                                {demoQuickOrderNo, QStringLiteral("2025-12-01 09:05:00"), QStringLiteral("3001"),
                                 QStringLiteral("W00001"), QStringLiteral("2"), QStringLiteral("배차"),
                                 QStringLiteral("01020010001"), QStringLiteral("김민준")}});
        return 0;
    });
}

} // namespace kvts::quick

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(quick_customer, {"CS01_29_V02", kvts::ProcedureKind::Read}) // address history

KVTS_PROCEDURE_SET(quick_customer)
{
    kvts::quick::seedQuickCustomers(server.data());
    server.addProcedure(QStringLiteral("CS01_29_V02"), QString(), &kvts::quick::addresses);
}
