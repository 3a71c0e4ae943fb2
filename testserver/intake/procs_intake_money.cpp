// The intake page's money tab: "CS04_02_V02" the user's money balance, "CS01_20_V02" the possible receivers
// of an order (paged) and "CS01_21_V03" the money transfer.
//
// Values: MONEY_BALANCE, MONEY_TRANSFERABLE, MONEY_DEPOSIT (the balances, defaults 50000, 30000 and
// 10000), MONEY_PIN (the transfer PIN, default "1234"), MONEY_BANK, MONEY_ACCOUNT, MONEY_OWNER (the
// registered account the balance read also answers). A transfer with the right PIN and an amount within
// the transferable amount is taken off the balance and the transferable amount and recorded in
// intake_money_transfers (order number, relation, receiver id, amount, memo, user id; never the PIN).
// Receivers: intake_money_receivers (order number or "*" for every order, then C_0 relation, C_1 id,
// C_2 name, C_3 phone, C_4 side).

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_settlement.h"

#include <QJsonArray>

namespace {

const QString tReceivers = QStringLiteral("intake_money_receivers");
const QString tTransfers = QStringLiteral("intake_money_transfers");

qint64 amountValue(const kvts::Dataset &data, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = data.value(key).toLongLong(&ok);
    return ok ? v : fallback;
}

kvts::Reply balance(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.value(1).isEmpty())
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("사용자 코드가 없습니다."));
    const QStringList row = data.locked([&] {
        const kvts::GroupMoney money = kvts::groupMoney(data);
        return QStringList{QString::number(money.balance),
                           QString(),
                           QString(),
                           QString(),
                           QString::number(money.transferable),
                           QString::number(money.deposit),
                           data.value(QStringLiteral("MONEY_BANK"), QStringLiteral("1")),
                           QString(),
                           data.value(QStringLiteral("MONEY_ACCOUNT"), QStringLiteral("1234567890123")),
                           data.value(QStringLiteral("MONEY_OWNER"), QStringLiteral("데모지사"))};
    });
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({row}));
    return kvts::Reply::single(payload);
}

kvts::Reply receivers(const kvts::Request &req, kvts::Dataset &data)
{
    const QString ordNo = req.value(0);
    QList<QStringList> rows;
    data.locked([&] {
        for (const kvts::Dataset::Row &r : data.rows(tReceivers)) {
            if (r.value(0) == ordNo || r.value(0) == QLatin1String("*"))
                rows << r.mid(1);
        }
        return 0;
    });
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
    return kvts::Reply::pages({payload});
}

kvts::Reply transfer(const kvts::Request &req, kvts::Dataset &data)
{
    // PIN, sender kind, sender code, relation, receiver id, kind, amount, order number, memo, user id.
    bool ok = false;
    const qint64 amount = req.value(6).toLongLong(&ok);
    if (req.value(4).isEmpty() || !ok || amount <= 0)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("송금 정보가 올바르지 않습니다."));
    return data.locked([&] {
        if (req.value(0) != data.value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234")))
            return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("PIN번호가 일치하지 않습니다."));
        const qint64 free = amountValue(data, QStringLiteral("MONEY_TRANSFERABLE"), 30000);
        if (amount > free)
            return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("송금가능금액이 부족합니다."));
        data.setValue(QStringLiteral("MONEY_TRANSFERABLE"), QString::number(free - amount));
        const qint64 balance = amountValue(data, QStringLiteral("MONEY_BALANCE"), 50000) - amount;
        data.setValue(QStringLiteral("MONEY_BALANCE"), QString::number(balance));
        kvts::settleRecordTransfer(data, req.value(3), req.value(4), amount, req.value(8), balance);
        data.appendRow(tTransfers,
                       {req.value(7), req.value(3), req.value(4), QString::number(amount), req.value(8), req.value(9)});
        return kvts::Reply::result(QStringLiteral("1"));
    });
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intake_money, {"CS01_20_V02", kvts::ProcedureKind::Read}, // transfer receivers
                     {"CS04_02_V02", kvts::ProcedureKind::Read},               // balance
                     {"CS01_21_V03", kvts::ProcedureKind::Write})              // money transfer

KVTS_PROCEDURE_SET(intake_money)
{
    server.data().locked([&] {
        server.data().setRows(tReceivers,
                              {{QStringLiteral("*"), QStringLiteral("3"), QStringLiteral("S000001"),
                                QStringLiteral("본점 가맹점"), QStringLiteral("0212345678"), QStringLiteral("0")},
                               {QStringLiteral("*"), QStringLiteral("4"), QStringLiteral("R000001"),
                                QStringLiteral("김배송"), QStringLiteral("01055556666"), QStringLiteral("1")},
                               {QStringLiteral("*"), QStringLiteral("5"), QStringLiteral("C000101"),
                                QStringLiteral(" "), QStringLiteral("01012345678"), QStringLiteral("2")}});
        return 0;
    });
    server.addProcedure(QStringLiteral("CS04_02_V02"), QString(), &balance);
    server.addProcedure(QStringLiteral("CS01_20_V02"), QString(), &receivers);
    server.addProcedure(QStringLiteral("CS01_21_V03"), QString(), &transfer);
}
