// Server messages: the poll ("MG00_01_V01") answers the rows of MESSAGES whose number is greater than
// the stamp sent (value 7), with the highest number as the new stamp; replies ("MG00_02_V02") and sent
// messages ("MG00_03_V01") are recorded in MSG_REPLIES and MSG_SENT with every value received. A message
// number (replies) or receiver code (sends) listed in MSG_REFUSE is answered with a failure.
//
// The demo script: a toast, a balance change, an inbox message that asks for a reply and a notice link.

#include "procedurekinds.h"
#include "procedureset.h"

#include <QJsonArray>

namespace {

const QString tMessages = QStringLiteral("MESSAGES");
const QString tReplies = QStringLiteral("MSG_REPLIES");
const QString tSent = QStringLiteral("MSG_SENT");
const QString tRefuse = QStringLiteral("MSG_REFUSE");

QStringList messageRow(const QString &no, const QString &view, const QString &type, const QString &title,
                       const QString &body)
{
    QStringList r(31);
    r[0] = no;
    r[1] = QStringLiteral("20280210090000");
    r[2] = QStringLiteral("1");
    r[3] = view;
    r[4] = type;
    r[5] = title;
    r[6] = body;
    r[13] = QStringLiteral("0");
    r[18] = QStringLiteral("9");
    r[19] = QStringLiteral("SYS0001");
    r[20] = QStringLiteral("system");
    r[22] = QStringLiteral("C");
    r[24] = QStringLiteral("20280210090000");
    r[25] = QStringLiteral("N");
    return r;
}

kvts::Reply poll(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        const QString stamp = req.value(7);
        QList<QStringList> rows;
        QString last = stamp;
        for (const QStringList &r : data.rows(tMessages)) {
            if (r.value(0) > stamp) {
                rows.append(r);
                if (r.value(0) > last)
                    last = r.value(0);
            }
        }
        QJsonObject payload = kvts::result(QStringLiteral("1"), QString(), last);
        QJsonArray texts; // as the server writes them: every value followed by the separator
        for (const QStringList &r : rows)
            texts.append(QString(r.join(QChar(0x2502)) + QChar(0x2502)));
        payload.insert(QStringLiteral("OUT_ROW1"), texts);
        return kvts::Reply::single(payload);
    });
}

kvts::Reply record(const QString &table, int keyIndex, const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        data.appendRow(table, req.values);
        if (data.findRow(tRefuse, 0, req.value(keyIndex)))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("전송할 수 없는 대상입니다."));
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("전송되었습니다."));
    });
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(messages, {"MG00_01_V01", kvts::ProcedureKind::Read}, // message poll
                     {"MG00_02_V02", kvts::ProcedureKind::Write},          // answer to a message
                     {"MG00_03_V01", kvts::ProcedureKind::Write})          // message to a rider or a store

KVTS_PROCEDURE_SET(messages)
{
    QStringList ask =
        messageRow(QStringLiteral("00000000000000000003"), QStringLiteral("3"), QStringLiteral("4001"),
                   QStringLiteral("배차 확인 요청"), QStringLiteral("오늘 저녁 배차 인원을 답장해주세요."));
    ask[7] = QStringLiteral("4");
    ask[8] = QStringLiteral("답장");
    QStringList notice = messageRow(QStringLiteral("00000000000000000004"), QStringLiteral("2"), QStringLiteral("3001"),
                                    QStringLiteral("새 공지"), QStringLiteral("플랫폼 공지가 올라왔습니다."));
    notice[7] = QStringLiteral("1");
    notice[8] = QStringLiteral("공지보기");
    notice[13] = QStringLiteral("2");
    notice[14] = QStringLiteral("1");
    server.data().setRows(
        tMessages, {messageRow(QStringLiteral("00000000000000000001"), QStringLiteral("1"), QStringLiteral("4001"),
                               QStringLiteral("안내"), QStringLiteral("비가 와서 배달이 지연될 수 있습니다.")),
                    messageRow(QStringLiteral("00000000000000000002"), QStringLiteral("9"), QStringLiteral("7005"),
                               QStringLiteral("충전"), QStringLiteral("잔액이 변경되었습니다.")),
                    ask, notice});
    server.addProcedure(QStringLiteral("MG00_01_V01"), QString(), &poll);
    server.addProcedure(QStringLiteral("MG00_02_V02"), QString(),
                        [](const kvts::Request &req, kvts::Dataset &data) { return record(tReplies, 0, req, data); });
    server.addProcedure(QStringLiteral("MG00_03_V01"), QString(),
                        [](const kvts::Request &req, kvts::Dataset &data) { return record(tSent, 16, req, data); });
}
