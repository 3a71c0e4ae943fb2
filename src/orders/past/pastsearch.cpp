/*
 * Reads the paged reply of a past-order search row by row and turns the way it ended into a
 * message for the user. The reader stops at the first page or row it cannot use and records the
 * reason and the number of rows already handed over. It only logs; showing the message is a
 * separate call the caller makes with the returned end.
 */
#include "orders/past/pastsearch.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/strutil.h"
#include "orders/past/pastorders.h"

namespace kv::orders {

QString pastListIncompleteText()
{
    return QStringLiteral("조회 결과를 모두 읽지 못했습니다.\r\n목록이 완전하지 않습니다.");
}

// An unset date counts as too long, so such a period is turned down before the day difference is
// looked at.
bool pastPeriodTooLong(const QDate &from, const QDate &to)
{
    return !from.isValid() || !to.isValid() || periodTooLong(from, to);
}

void showPastPeriodTooLong()
{
    func_ShowMsg(kPeriodTooLongMsg, QStringLiteral("I"));
}

// With "|" as separator, "a|b|" splits into three items but holds two values; "a|b" has two of
// each.
int pastRowValueCount(const QString &rowText, const QStringList &items)
{
    // Every value is followed by the separator, so the last item is the empty rest after it.
    const qsizetype n = items.size();
    return int(rowText.endsWith(gs_Sep) ? n - 1 : n);
}

PastSearchEnd readPastPages(const QString &proc, const QList<QByteArray> &pages, int minValues,
                            const std::function<void(const QStringList &items)> &addRow)
{
    PastSearchEnd end;
    if (pages.isEmpty()) {
        end.kind = PastSearchEnd::NoReply;
        return end;
    }
    const QString sep = gs_Sep.isEmpty() ? QStringLiteral("\u2502") : gs_Sep;
    // Only records and logs the reason; each use must be followed by a return. The row count stays
    // as it is.
    auto broken = [&](const QString &why) {
        end.kind = PastSearchEnd::Broken;
        end.detail = why;
        proc_WriteLog(proc + QStringLiteral(" Exception Err ") + why);
    };
    for (int p = 0; p < pages.size(); ++p) {
        const kv::ServerReply page = kv::ServerReply::parse(pages.at(p));
        // Checked before the code, since a page that is not JSON is to end as Broken and not as
        // Refused.
        if (!page.isValid()) {
            broken(QStringLiteral("page %1 is not JSON").arg(p + 1));
            return end;
        }
        if (!page.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + page.code() + QLatin1Char(':') + page.msg());
            end.kind = PastSearchEnd::Refused;
            end.detail = page.msg();
            return end;
        }
        const int rows = page.rowCount(1);
        for (int r = 0; r < rows; ++r) {
            if (page.rowIsObject(1, r)) {
                broken(QStringLiteral("page %1 row %2 is not a text").arg(p + 1).arg(r + 1));
                return end;
            }
            const QString text = page.rowText(1, r);
            const QStringList items = func_SplitUnescape(sep, text);
            const int values = pastRowValueCount(text, items);
            // Tested before addRow, so the receiver may rely on items 0 to minValues - 1.
            if (values < minValues) {
                broken(QStringLiteral("page %1 row %2 holds %3 values, %4 needed")
                           .arg(p + 1)
                           .arg(r + 1)
                           .arg(values)
                           .arg(minValues));
                return end;
            }
            addRow(items);
            ++end.rows;
        }
    }
    // Pages without a single row also end here as Complete with 0 rows, which sets a truly empty
    // result apart from NoReply.
    return end;
}

// For a broken reply the detail is not shown; it goes to the log only. A refusal message of blanks
// counts as none.
void tellPastSearchEnd(const PastSearchEnd &end)
{
    switch (end.kind) {
    case PastSearchEnd::Complete:
        return;
    case PastSearchEnd::NoReply:
        func_ShowMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return;
    case PastSearchEnd::Refused:
        func_ShowMsg(end.detail.trimmed().isEmpty() ? LAN_FAIL : LAN_FAIL + QLatin1Char('\n') + end.detail,
                     QStringLiteral("I"));
        return;
    case PastSearchEnd::Broken:
        func_ShowMsg(pastListIncompleteText(), QStringLiteral("I"));
        return;
    }
}

} // namespace kv::orders
