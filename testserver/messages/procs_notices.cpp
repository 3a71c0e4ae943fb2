// Notices.
//
// "CS00_11_V01" answers every row of NOTICES (OUT_ROW1) and NOTICES_TOP (OUT_ROW2), "LN00_06_V01" the rows
// of NOTICES_SEQ whose first value is the sequence number asked for (value 1). Each records the values it
// received in NOTICE_REQUESTS and NOTICE_SEQ_REQUESTS. (Money balances are the board's procedures.)
//
// The demo script: a platform notice that pops up at login, a pinned partner notice for the ticker, and
// the pinned platform notice that the inbox's notice link (message 4) fetches by its number.

#include "procedurekinds.h"
#include "procedureset.h"

#include <QJsonArray>

namespace {

const QString tNotices = QStringLiteral("NOTICES");
const QString tNoticesTop = QStringLiteral("NOTICES_TOP");
const QString tNoticesSeq = QStringLiteral("NOTICES_SEQ");

QJsonArray texts(const QList<QStringList> &rows)
{
    QJsonArray out; // as the server writes them: every value followed by the separator
    for (const QStringList &r : rows)
        out.append(QString(r.join(QChar(0x2502)) + QChar(0x2502)));
    return out;
}

kvts::Reply noticeInfo(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        data.appendRow(QStringLiteral("NOTICE_REQUESTS"), req.values);
        QJsonObject page = kvts::result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"), texts(data.rows(tNotices)));
        page.insert(QStringLiteral("OUT_ROW2"), texts(data.rows(tNoticesTop)));
        return kvts::Reply::single(page);
    });
}

kvts::Reply noticeBySeq(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        data.appendRow(QStringLiteral("NOTICE_SEQ_REQUESTS"), req.values);
        QList<QStringList> rows;
        for (const QStringList &r : data.rows(tNoticesSeq))
            if (r.value(0) == req.value(1))
                rows.append(r);
        QJsonObject page = kvts::result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"), texts(rows));
        return kvts::Reply::single(page);
    });
}

QStringList noticeRow(const QString &kind, const QString &title, const QString &body, const QString &date,
                      const QString &seq)
{
    return {kind, title, body, QStringLiteral("9"), QStringLiteral("SYS0001"), QStringLiteral("플랫폼 운영팀"),
            date, seq};
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(notices, {"CS00_11_V01", kvts::ProcedureKind::Read},
                     {"LN00_06_V01", kvts::ProcedureKind::Read}) // one notice

KVTS_PROCEDURE_SET(notices)
{
    server.data().setRows(tNotices,
                          {noticeRow(QStringLiteral("플랫폼공지"), QStringLiteral("설 연휴 운영 안내"),
                                     QStringLiteral("<b>설 연휴</b> 기간에도 정상 운영합니다.\r\n배차에 참고하세요."),
                                     QStringLiteral("20280209090000"), QStringLiteral("1"))});
    server.data().setRows(tNoticesTop, {noticeRow(QStringLiteral("제휴사공지"), QStringLiteral("제휴사 정산일 변경"),
                                                  QStringLiteral("정산일이 매월 10일로 바뀝니다."),
                                                  QStringLiteral("20280208090000"), QStringLiteral("2"))});
    QStringList seq(16);
    seq[0] = QStringLiteral("1");
    seq[1] = QStringLiteral("설 연휴 운영 안내");
    seq[2] = QStringLiteral("<b>설 연휴</b> 기간에도 정상 운영합니다.\r\n배차에 참고하세요.");
    seq[3] = QStringLiteral("9");
    seq[4] = QStringLiteral("SYS0001");
    seq[5] = QStringLiteral("플랫폼 운영팀");
    seq[6] = QStringLiteral("20280209090000");
    seq[11] = QStringLiteral("1");
    seq[15] = QStringLiteral("Y");
    server.data().setRows(tNoticesSeq, {seq});
    server.addProcedure(QStringLiteral("CS00_11_V01"), QString(), &noticeInfo);
    server.addProcedure(QStringLiteral("LN00_06_V01"), QString(), &noticeBySeq);
}
