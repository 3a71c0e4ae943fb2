/*
 * Settles what became of an order save whose reply was lost, and holds back further writes from
 * the page until that is known. A lost save is stored and marked due; while it is due, each new
 * attempt to write repeats the check instead of sending. The check uses the order number if the
 * save already brought one, and otherwise searches the past orders of the same phone and store. An
 * order that turns up goes to the caller's callback, which opens it for modification, and the user
 * is told the result last.
 */
#include "intake/save/madeorder.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "intake/customer/customerlookup.h"

#include <algorithm>
#include <exception>

namespace kv::intake {

namespace {

const QString kPageCount = QStringLiteral("3000");

// The past-order values the reading uses: C_0 taken at, C_1 status, C_13 order number, C_14 order type.
constexpr int kTakenAt = 0, kStatus = 1, kOrdNo = 13, kOrdType = 14;

} // namespace

// Drops the first six characters and reads the rest as an int, so leading zeros disappear:
// "ABCDEF0042" gives "42". A number of six characters or fewer, or a rest that is not a valid int,
// gives "0".
QString MadeOrder::shortNum() const
{
    bool ok = false;
    const int n = ordNo.mid(6).toInt(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

bool MadeOrder::courier() const
{
    return orderType == QLatin1String("1004") || orderType == QLatin1String("1005") ||
           orderType == QLatin1String("1006") || orderType == QLatin1String("1007");
}

// Reports None only after all pages were read without a fault. One bad page returns at once with
// the kind untouched and discards matches from earlier pages, because a partial list cannot prove
// that the order is absent.
MadeOrderSearch findMadeOrder(IntakeCalls &calls, const MadeOrderQuery &query)
{
    MadeOrderSearch out;
    const std::optional<QString> params = customerLookupParams(query.stNo, query.phone);
    if (!params) {
        calls.log(kCustomerLookupProc + QStringLiteral(" not sent: no store or phone to look the order up by"));
        return out;
    }
    const QStringList pages =
        kv::pageTexts(calls.pages(kCustomerLookupProc, query.callType, *params, kPageCount, kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(kCustomerLookupProc + QStringLiteral(" ERR[NO RESULT]"));
        return out;
    }
    // The limit lies a little before the press, so an order stamped slightly earlier than this
    // page's clock still counts.
    const QDateTime from = query.since.addSecs(-kMadeOrderLeewaySecs);
    QList<MadeOrder> fits;
    try {
        for (const QString &page : pages) {
            const ServerReply reply = ServerReply::parse(page, true);
            if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
                calls.log(kCustomerLookupProc + QStringLiteral(" is Fail ") + replyFaultLogText(fault));
                return out;
            }
            if (!reply.isSuccess()) {
                calls.log(kCustomerLookupProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') +
                          reply.msg());
                return out;
            }
            for (int i = 0; i < reply.rowCount(2); ++i) {
                const QStringList c = reply.rowColumns(2, i);
                const QString ordNo = c.value(kOrdNo).trimmed();
                // A row too short to hold an order number yields an empty string here and is
                // skipped. Orders the page listed before the press cannot be the lost one.
                if (ordNo.isEmpty() || query.knownBefore.contains(ordNo))
                    continue;
                // The format is exactly 19 characters long; anything after the seconds would make
                // the parse fail, so it is cut off.
                const QDateTime taken =
                    QDateTime::fromString(c.value(kTakenAt).trimmed().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!taken.isValid() || taken < from)
                    continue;
                // The same order number can come twice, and counting it twice would turn one match
                // into Unclear.
                const bool listed =
                    std::any_of(fits.cbegin(), fits.cend(), [&ordNo](const MadeOrder &o) { return o.ordNo == ordNo; });
                if (!listed)
                    fits << MadeOrder{ordNo, c.value(kStatus).trimmed(), c.value(kOrdType).trimmed()};
            }
        }
    } catch (const std::exception &e) {
        calls.log(kCustomerLookupProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return out;
    }
    // With several candidates none is picked, since opening the wrong one would put this page's
    // work on another order.
    if (fits.size() > 1) {
        calls.log(kCustomerLookupProc + QStringLiteral(" ") + QString::number(fits.size()) +
                  QStringLiteral(" orders since the lost save"));
        out.kind = MadeOrderFind::Unclear;
        return out;
    }
    out.kind = fits.isEmpty() ? MadeOrderFind::None : MadeOrderFind::Found;
    if (!fits.isEmpty())
        out.order = fits.constFirst();
    return out;
}

QString madeOrderFoundText(const QString &ordNo, const QString &unsavedParts)
{
    return QStringLiteral("주문이 서버에 접수되어 있습니다. (주문번호 ") + ordNo +
           QStringLiteral(")\n저장되지 않았거나 확인되지 않은 부분: ") + unsavedParts +
           QStringLiteral("\n이 화면이 그 주문의 수정 화면이 되었습니다. 내용을 확인한 뒤 \"수정\"을 누르세요.");
}

QString madeOrderNotOpenedText()
{
    return QStringLiteral("주문의 수정 화면을 열지 못했습니다. 주문 현황에서 그 주문을 열어 확인하세요.\n"
                          "확인하기 전에는 이 화면에서 다시 접수되지 않습니다.");
}

QString madeOrderNoneText()
{
    return QStringLiteral("서버에 이 주문이 없습니다. 접수되지 않았으니 다시 접수할 수 있습니다.");
}

QString madeOrderUnreadText()
{
    return QStringLiteral("주문이 접수되었는지 확인하지 못했습니다. 주문 현황에서 확인하세요.\n"
                          "확인하기 전에는 이 화면에서 다시 접수되지 않습니다. \"접수\"를 누르면 다시 확인합니다.");
}

QString madeOrderUnclearText()
{
    return QStringLiteral("이 전화번호로 방금 접수된 주문이 여러 건이어서 어느 주문인지 알 수 없습니다.\n"
                          "주문 현황에서 확인하세요. 확인하기 전에는 이 화면에서 다시 접수되지 않습니다.");
}

bool MadeOrderWatch::lost(IntakeCalls &calls, const LostSave &save, const Become &become)
{
    m_save = save;
    m_due = true;
    return settle(calls, become, kv::unknownOutcomeText());
}

// Returns false even when the check has just settled the matter: this press only checks, and the
// next one may write.
bool MadeOrderWatch::mayWrite(IntakeCalls &calls, const Become &become)
{
    if (!m_due)
        return true;
    settle(calls, become, QString());
    return false;
}

bool MadeOrderWatch::settle(IntakeCalls &calls, const Become &become, const QString &lead)
{
    // Stays false for an unread or unclear search, which keeps the save due.
    bool settled = false;
    QString text;
    MadeOrder order;
    bool found = !m_save.knownOrdNo.isEmpty();
    if (found) {
        order = m_save.known;
        order.ordNo = m_save.knownOrdNo;
    } else {
        const MadeOrderSearch s = findMadeOrder(calls, m_save.query);
        switch (s.kind) {
        case MadeOrderFind::Found:
            found = true;
            order = s.order;
            // A row without its type is the kind the page saved: a courier order opens in the courier window.
            if (order.orderType.isEmpty())
                order.orderType = m_save.known.orderType;
            break;
        case MadeOrderFind::None:
            // No order exists, so sending again cannot make a duplicate.
            settled = true;
            text = madeOrderNoneText();
            break;
        case MadeOrderFind::NotRead:
            text = madeOrderUnreadText();
            break;
        case MadeOrderFind::Unclear:
            text = madeOrderUnclearText();
            break;
        }
    }
    if (found) {
        // Known from here on: the page goes to the order (its detail read again) before the user reads the box.
        m_save.knownOrdNo = order.ordNo;
        // Kept so that, if the page could not be opened, the next attempt goes straight to this
        // order without another search.
        m_save.known = order;
        text = madeOrderFoundText(order.ordNo, m_save.unsavedParts);
        // A missing callback counts as not opened, so the save remains due.
        settled = become && become(order, m_save.goodsUnsaved);
        if (!settled)
            text += QStringLiteral("\n\n") + madeOrderNotOpenedText();
        calls.log(QStringLiteral("lost save: order ") + order.ordNo +
                  (settled ? QStringLiteral(" opened for modification") : QStringLiteral(" not opened")));
    }
    // Updated before the box is shown, so the state is already right while it waits.
    m_due = !settled;
    // Told last: the box waits for the user, and it may be the only thing still showing this page's work.
    calls.showMsg(lead.isEmpty() ? text : lead + QStringLiteral("\n\n") + text, kv::notDoneBoxKind());
    return settled;
}

} // namespace kv::intake
