#include "settlement/ledger/lists.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "session/money/moneyaccount.h"

namespace kv::settlement {

namespace {

const QString kAdm1 = QStringLiteral("ADM1");

QString ymd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Reads the pages of a list; a refused page or no reply logs, tells the user the list is incomplete and
// stops. Each page that is good is handed to take.
template <class Take>
ListRead readPages(session::ServerCalls &calls, const QString &proc, const QString &params, Take take)
{
    const QStringList pages = kv::pageTexts(calls.pages(proc, kAdm1, params, QStringLiteral("3000"), 30000));
    if (pages.isEmpty()) {
        calls.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return ListRead::Incomplete;
    }
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        if (!reply.isSuccess()) {
            calls.log(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            calls.showMsg(reply.msg().isEmpty() ? LAN_NET_FAIL : reply.msg(), kv::notDoneBoxKind());
            return ListRead::Incomplete;
        }
        take(reply);
    }
    return ListRead::Complete;
}

} // namespace

std::optional<QString> checkMonthRange(const QDate &from, const QDate &to)
{
    if (!(from > to.addMonths(-1)))
        return QStringLiteral("검색기간은 시작일로부터 최대 1개월입니다.");
    if (from > to)
        return QStringLiteral("시작일이 클 수 없습니다.");
    return std::nullopt;
}

ListRead fetchItemDetail(session::ServerCalls &calls, int targetTag, const QString &targetCode, const QDate &from,
                         const QDate &to, QList<QStringList> &rows)
{
    if (const std::optional<QString> refusal = checkMonthRange(from, to)) {
        calls.showMsg(*refusal, QStringLiteral("I"));
        return ListRead::NotSent;
    }
    const QString kind = targetTag == 7000 ? QStringLiteral("1") : targetTag == 5000 ? QStringLiteral("2") : QString();
    const std::optional<QString> params = joinParams({kind, targetCode, ymd(from), ymd(to)});
    if (kind.isEmpty() || !params) {
        calls.showMsg(QStringLiteral("제휴본사/총판 정보가 부정확합니다"), QStringLiteral("I"));
        return ListRead::NotSent;
    }
    rows.clear();
    return readPages(calls, kItemDetailProc, *params, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QDate d = QDate::fromString(reply.rowValue(1, i, 0), QStringLiteral("yyyyMMdd"));
            QStringList r{d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : reply.rowValue(1, i, 0)};
            for (int c = 1; c <= 13; ++c)
                r << reply.rowValue(1, i, c);
            rows << r;
        }
    });
}

QString itemDetailAmountText(const QString &amount)
{
    if (amount.trimmed().isEmpty())
        return QString();
    // The amount the footer adds, read as the server writes amounts (separators and a fraction allowed); a
    // text that is no amount shows as it came, as the footer leaves it out.
    if (const std::optional<qint64> value = kv::session::serverAmount(amount))
        return kv::session::formatAmount(*value);
    return amount;
}

QString duesProcedure(DuesKind kind)
{
    return kind == DuesKind::Receivables ? QStringLiteral("CS06_04_V01") : QStringLiteral("CS06_03_V01");
}

ListRead fetchDues(session::ServerCalls &calls, DuesKind kind, const QString &type, const TUSER_INFO &user,
                   const QDate &from, const QDate &to, const QString &state, DuesList &out)
{
    if (const std::optional<QString> refusal = checkMonthRange(from, to)) {
        calls.showMsg(*refusal, QStringLiteral("I"));
        return ListRead::NotSent;
    }
    QStringList values = {type, user.USER_CODE.str(), ymd(from), ymd(to), state};
    if (kind == DuesKind::Receivables)
        values << QString();
    const std::optional<QString> params = joinParams(values);
    if (!params)
        return ListRead::NotSent;
    out = {};
    const int kindCol = kind == DuesKind::Receivables ? 8 : 2;
    const int nameCol = kind == DuesKind::Receivables ? 9 : 8;
    return readPages(calls, duesProcedure(kind), *params, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QString code = reply.rowValue(1, i, 3);
            const std::optional<qint64> amount = session::serverAmount(reply.rowValue(1, i, 4));
            out.rows << QStringList{reply.rowValue(1, i, 1),
                                    reply.rowValue(1, i, kindCol),
                                    amount ? session::formatAmount(*amount) : reply.rowValue(1, i, 4),
                                    reply.rowValue(1, i, 5),
                                    reply.rowValue(1, i, 6),
                                    reply.rowValue(1, i, 7),
                                    code};
            if (!out.targetCodes.contains(code)) {
                out.targetCodes << code;
                out.targetNames << reply.rowValue(1, i, nameCol);
            }
        }
    });
}

QString duesStateText(const QString &code)
{
    return code == QLatin1String("0")   ? QStringLiteral("미처리")
           : code == QLatin1String("1") ? QStringLiteral("처리완료")
                                        : code;
}

QString targetKindText(const QString &code)
{
    static const QStringList names = {QStringLiteral("제휴본사"), QStringLiteral("총판"), QStringLiteral("가맹점"),
                                      QStringLiteral("배송원"), QStringLiteral("고객")};
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && n >= 1 && n <= names.size() ? names.at(n - 1) : code;
}

QList<TransferOption> transferOptions(QChar userKind)
{
    if (userKind == QLatin1Char('5'))
        return {{QStringLiteral("내소속제휴본사"), 1},
                {QStringLiteral("내소속가맹점"), 2},
                {QStringLiteral("배송그룹가맹점"), 3},
                {QStringLiteral("내소속배송원"), 4}};
    if (userKind == QLatin1Char('7'))
        return {{QStringLiteral("내소속총판"), 11},
                {QStringLiteral("내소속가맹점"), 12},
                {QStringLiteral("내소속배송원"), 13}};
    return {};
}

ListRead fetchTransferTargets(session::ServerCalls &calls, int optionTag, const TUSER_INFO &user,
                              QList<QStringList> &rows)
{
    QString type, proc = QStringLiteral("CS06_02_V01");
    std::optional<QString> params;
    switch (optionTag) {
    case 3:
        type = QStringLiteral("3");
        proc = QStringLiteral("CS06_01_V01");
        params = joinParams({user.BR.str()});
        break;
    case 1:
    case 11:
    case 2:
    case 12:
    case 4:
    case 13:
        type = optionTag == 1                      ? QStringLiteral("1")
               : optionTag == 11                   ? QStringLiteral("2")
               : optionTag == 2 || optionTag == 12 ? QStringLiteral("3")
                                                   : QStringLiteral("4");
        params = joinParams({user.HD.str(), user.BR.str(), type});
        break;
    default:
        return ListRead::NotSent;
    }
    rows.clear();
    if (!params)
        return ListRead::NotSent;
    return readPages(calls, proc, *params, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const std::optional<qint64> cash = session::serverAmount(reply.rowValue(1, i, 4));
            rows << QStringList{QString::number(rows.size() + 1),
                                reply.rowValue(1, i, 3),
                                reply.rowValue(1, i, 1),
                                reply.rowValue(1, i, 0),
                                type,
                                reply.rowValue(1, i, 5),
                                cash ? QString::number(*cash) : QString()};
        }
    });
}

QString targetStatusText(const QString &code)
{
    static const QHash<QString, QString> names = {{QStringLiteral("1"), QStringLiteral("정상")},
                                                  {QStringLiteral("2"), QStringLiteral("정지")},
                                                  {QStringLiteral("9"), QStringLiteral("캐쉬부족")},
                                                  {QStringLiteral("3"), QStringLiteral("퇴직")},
                                                  {QStringLiteral("0"), QStringLiteral("삭제")}};
    return names.value(code, code);
}

} // namespace kv::settlement
