/*
 * Looks up a customer by store and phone, saves the customer's record, and reopens past orders.
 * loadCustomer builds the parameters, requests the pages and passes them to readCustomerPages,
 * which turns their row sets into record, orders, destination and goods. Both save functions go
 * through writeCustomer, which asks the caller's RereadGate before sending anything. A past
 * order's grid row carries the raw values that pastOrderToOpen later checks and openPastOrder
 * hands to the desk. The caller owns the gate and the store; nothing is remembered here between
 * calls.
 */
#include "intake/customer/customerlookup.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "foundation/text/captions.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "intake/page/intakeservices.h"
#include "session/lists/codetables.h"

#include <exception>

namespace kv::intake {

namespace {

// Sent with the lookup as well as with the save.
const QString kCallType = QStringLiteral("ADM1");

int wholeNumber(const QString &text, int fallback)
{
    // Grouped or decimal texts such as "1,200" or "12.5" are not read and give the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// A reply date-time as "yyyy-mm-dd" LF "hh:nn"; empty for an empty or unreadable text.
QString dateLineTime(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    // Only the first 19 characters are parsed, so a fraction of a second after them does no harm.
    const QDateTime t = QDateTime::fromString(text.trimmed().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return QString();
    return t.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\n') + t.toString(QStringLiteral("HH:mm"));
}

CustomerRecord recordOf(const QStringList &c)
{
    // value() gives an empty text for a missing position, so a short row leaves fields empty
    // instead of failing.
    CustomerRecord r;
    r.CU_NO = c.value(0);
    r.GENDER = c.value(1);
    r.AGE = c.value(2);
    r.NAME = c.value(3);
    r.appMember = c.value(4) == QLatin1String("Y");
    // A member is never enabled here, even when the server sends "Y" in position 13.
    r.appSendEnabled = !r.appMember && c.value(13) == QLatin1String("Y");
    r.APP_AUTH_DT = dateLineTime(c.value(5));
    r.FIRST_ORD_DT = dateLineTime(c.value(14));
    r.VELTO_PAY = func_FormatAmount(QString::number(wholeNumber(c.value(6), 0)));
    // Everything except "1", an empty value included, counts as "2".
    r.membership = c.value(7) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    r.CU_MEMO = c.value(8);
    r.APP_CNT = c.value(9);
    r.USE_CNT = c.value(10);
    return r;
}

const TGOODS_LIST *findGoods(const TST_LIST *store, const QString &goodsNo)
{
    if (!store || goodsNo.isEmpty())
        return nullptr;
    // Numbers are compared as text, so "7" and "07" are different goods. The pointer returned
    // leads into the store's own list and holds only while that list is unchanged.
    for (const TGOODS_LIST &g : store->GOODS_LIST)
        if (static_cast<const QString &>(g.ST_GOODS_NO) == goodsNo)
            return &g;
    return nullptr;
}

const TGOOD_OP *findOption(const QVector<TGOOD_OP> &list, const QString &opNo)
{
    for (const TGOOD_OP &o : list)
        if (static_cast<const QString &>(o.ST_GOODS_OP_NO) == opNo)
            return &o;
    return nullptr;
}

} // namespace

QString lookupPhone(const QString &phoneText)
{
    return func_DigitsOnly(phoneText);
}

std::optional<QString> customerLookupParams(const QString &stCode, const QString &phoneText)
{
    const QString phone = lookupPhone(phoneText);
    // Must refuse the same store codes as customerLookupWithoutStoreText, or a lookup could be
    // dropped without the user learning why.
    if (stCode.trimmed().isEmpty() || stCode == kStoreCodePlaceholder || phone.isEmpty())
        return std::nullopt;
    return joinParams({stCode, phone});
}

QString customerLookupWithoutStoreText(const QString &stCode, const QString &phoneText, bool anyStoreListed)
{
    const bool noStore = stCode.trimmed().isEmpty() || stCode == kStoreCodePlaceholder;
    // A missing phone number gives no text even when the store is missing too.
    if (!noStore || lookupPhone(phoneText).isEmpty())
        return {};
    if (!anyStoreListed)
        return QStringLiteral("주문받을 수 있는 가맹점이 없어 고객을 조회할 수 없습니다.\r\n"
                              "주문현황에서 가맹점의 주문을 열면 그 가맹점이 목록에 들어옵니다.");
    return QStringLiteral("주문받을 가맹점이 선택되지 않았습니다.\r\n발주가맹점에서 가맹점을 선택한 뒤 조회하세요.");
}

PastAddress pastAddressOf(const QStringList &row)
{
    // Reads a grid row made by pastOrderRow, not a reply row. The old and new addresses are each
    // stored twice: once for the address fields and once under their own names.
    PastAddress a;
    a.CTE_ADDR_NAME = row.value(PO_NEW_ADDR);
    a.CTE_ADDR1 = row.value(PO_OLD_ADDR);
    a.CTE_ADDR1_hint = row.value(PO_ADDR3);
    a.CM_ADDR_DETAIL = row.value(PO_INPUT_ADDR);
    a.CTE_CU_MAP_X = row.value(PO_MAP_X);
    a.CTE_CU_MAP_Y = row.value(PO_MAP_Y);
    a.CTE_ADDR_NAME_OLD = row.value(PO_OLD_ADDR);
    a.CTE_ADDR_NAME_NEW = row.value(PO_NEW_ADDR);
    return a;
}

QStringList pastOrderRow(const QStringList &c)
{
    // Created with all its columns empty, so the assignments by index are valid and
    // PO_ORD_NO_HIDDEN, which gets no value, stays empty.
    QStringList row(PO_COUNT);
    row[PO_TIME] = DateTimeToStr(c.value(0), 3);
    row[PO_STATUS] = c.value(1);
    row[PO_PATH] = c.value(11);
    row[PO_DEST] = func_AddrJoinShort(c.value(3), c.value(12));
    row[PO_AMOUNT] = c.value(4);
    row[PO_RIDER] = c.value(5);
    row[PO_RIDER_TEL] = func_FormatTelNo(c.value(6), 0);
    // The time is kept a second time as received, because pastOrderToOpen parses this column and
    // not the formatted PO_TIME.
    row[PO_TIME2] = c.value(0);
    row[PO_ADDR3] = c.value(7);
    row[PO_INPUT_ADDR] = c.value(8);
    // The reply gives Y before X, so positions 9 and 10 must not be swapped.
    row[PO_MAP_Y] = c.value(9);
    row[PO_MAP_X] = c.value(10);
    row[PO_OLD_ADDR] = c.value(3);
    row[PO_NEW_ADDR] = c.value(12);
    row[PO_ORD_NO] = c.value(13);
    // A reply without this value leaves the type empty, which pastOrderToOpen reads as "1001".
    if (c.size() > 14)
        row[PO_ORD_TYPE_CD] = c.value(14);
    return row;
}

std::optional<GoodsHistoryRow> goodsHistoryRow(const QStringList &c, const TST_LIST *store)
{
    const TGOODS_LIST *goods = findGoods(store, c.value(0));
    if (!goods)
        return std::nullopt;
    GoodsHistoryRow r;
    r.goodsNo = c.value(0);
    r.op1 = c.value(1);
    r.op2 = c.value(2);
    // Position 3 holds the count, so the third and fourth options come from positions 4 and 5.
    r.op3 = c.value(4);
    r.op4 = c.value(5);
    r.count = wholeNumber(c.value(3), 1);
    // The price comes from the store's goods list, not from the history row, and is for one item:
    // the count is not multiplied in.
    r.price = wholeNumber(goods->ORD_PRICE, 0);
    const QString codes[4] = {r.op1, r.op2, r.op3, r.op4};
    const QVector<TGOOD_OP> *lists[4] = {&goods->OP1, &goods->OP2, &goods->OP3, &goods->OP4};
    QStringList names;
    bool chain = true; // names are added only while every lower rank was found
    for (int i = 0; i < 4; ++i) {
        // A code that is "0", empty or not a number means no option at this rank, and the list is
        // not searched.
        const TGOOD_OP *op = wholeNumber(codes[i], 0) > 0 ? findOption(*lists[i], codes[i]) : nullptr;
        if (op)
            r.price += wholeNumber(op->OPTION_PRICE, 0);
        // Price and name part ways after a gap. With a goods price of 9000 and options found at
        // ranks 1 (500) and 3 (1000) but not 2, the price is 10500 while the name shows only the
        // first option.
        if (chain && op)
            names << op->OPTION_NAME;
        else
            chain = false;
    }
    r.name = goods->GOODS_NAME;
    if (!names.isEmpty())
        r.name += QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
    return r;
}

CustomerLookupResult readCustomerPages(const QStringList &pages, const TST_LIST *store, IntakeCalls &calls)
{
    CustomerLookupResult res;
    try {
        for (const QString &page : pages) {
            const ServerReply reply = ServerReply::parse(page, true);
            const ReplyFault fault = replyFault(reply);
            // Checked before the success code: a faulty reply is told with the fault's own text, a
            // readable refusal below with the server's.
            if (fault != ReplyFault::None) {
                calls.log(kCustomerLookupProc + QStringLiteral(" is Fail ") + replyFaultLogText(fault));
                calls.showMsg(LAN_FAIL + QLatin1Char('\n') + replyFaultUserText(fault), QStringLiteral("I"));
                res.failed = true;
                break;
            }
            if (!reply.isSuccess()) {
                calls.log(kCustomerLookupProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') +
                          reply.msg());
                calls.showMsg(LAN_FAIL + QLatin1Char('\n') + reply.msg(), QStringLiteral("I"));
                res.failed = true;
                break;
            }
            // No row, or more than one, sets no record. If several pages carry one, the last
            // replaces those before.
            if (reply.rowCount(1) == 1) {
                const QStringList c = reply.rowColumns(1, 0);
                if (c.size() > 1)
                    res.record = recordOf(c);
            }
            for (int i = 0; i < reply.rowCount(2); ++i)
                res.orders << pastOrderRow(reply.rowColumns(2, i));
            // orders gathers rows across all pages, so its first entry is the first past order of
            // the whole lookup, and later pages set the same destination again.
            if (reply.rowCount(2) > 0 && !res.orders.isEmpty())
                res.destination = pastAddressOf(res.orders.constFirst());
            for (int i = 0; i < reply.rowCount(3); ++i)
                if (auto g = goodsHistoryRow(reply.rowColumns(3, i), store))
                    res.goods << *g;
        }
    } catch (const std::exception &e) {
        // What was read before the exception stays in the result, as it does after a reported
        // failure.
        calls.log(kCustomerLookupProc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        calls.showMsg(LAN_FAIL, QStringLiteral("I"));
        res.failed = true;
    }
    return res;
}

std::optional<CustomerLookupResult> loadCustomer(IntakeCalls &calls, const QString &stCode, const QString &phoneText,
                                                 const TST_LIST *store)
{
    const std::optional<QString> params = customerLookupParams(stCode, phoneText);
    // Nothing is told here; the caller can get a text for a missing store from
    // customerLookupWithoutStoreText.
    if (!params)
        return std::nullopt;
    const QStringList pages =
        kv::pageTexts(calls.pages(kCustomerLookupProc, kCallType, *params, QStringLiteral("3000"), kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(kCustomerLookupProc + QStringLiteral(" ERR[NO RESULT]"));
        // A lookup that failed is told as such: the empty customer fields it leaves are no customer's.
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    // A page failure still returns a result, with failed set, so the caller can tell it from a
    // request that was not sent or not answered.
    return readCustomerPages(pages, store, calls);
}

std::optional<QString> customerSaveParams(const QString &stCode, const QString &phoneText, const QString &userId,
                                          const QString &name, const QString &memo)
{
    QString phone = phoneText;
    phone.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    // Only the name is trimmed; the memo keeps its blanks and line breaks.
    return joinParams({stCode, phone, userId, name.trimmed(), memo});
}

namespace {

// One customer save: sent once unless a reading after a lost reply is still due; an unknown outcome is
// logged, read again and told. Nothing when nothing was sent (the separator text was told, or the due
// reading was made instead).
std::optional<kv::Outcome> writeCustomer(IntakeCalls &calls, const CustomerSave &record, RereadGate &gate,
                                         const RereadGate::Reread &reread, const QString &separatorText)
{
    // The gate comes before the parameters are built, so a reading that is due goes ahead even if
    // this record could not be sent.
    if (!gate.mayWrite(reread)) {
        calls.log(kCustomerSaveProc + QStringLiteral(" not sent: the customer is read again first"));
        return std::nullopt;
    }
    const std::optional<QString> params =
        customerSaveParams(record.stCode, record.phoneText, record.userId, record.name, record.memo);
    if (!params) {
        calls.showMsg(separatorText, QStringLiteral("I"));
        return std::nullopt;
    }
    const kv::Outcome o = calls.write(kCustomerSaveProc, kCallType, *params, kIntakeTimeoutMs);
    // Refused and unknown outcomes are both logged here, so the callers only have to tell the
    // user.
    if (!o.done())
        calls.log(o.logLine(kCustomerSaveProc));
    if (o.unknown()) {
        // The record may or may not have changed: it is read again before the user is told.
        gate.afterWrite(true, reread);
        calls.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
    }
    return o;
}

} // namespace

bool saveCustomer(IntakeCalls &calls, const CustomerSave &record, RereadGate &gate, const RereadGate::Reread &reread)
{
    const std::optional<kv::Outcome> o = writeCustomer(calls, record, gate, reread, kSeparatorRefused);
    // No outcome means nothing was sent, and writeCustomer has already dealt with it; a message
    // here would be a second one.
    if (!o)
        return false;
    // An unknown outcome matches neither branch, because writeCustomer has already told it.
    if (o->done())
        calls.showMsg(LAN_SAVED, QStringLiteral("I"));
    else if (o->refused())
        calls.showMsg(LAN_FAIL + QLatin1Char('\n') + o->msg, o->boxKind());
    return o->done();
}

void saveOrderCustomerName(IntakeCalls &calls, const CustomerSave &record, bool newOrder, RereadGate &gate,
                           const RereadGate::Reread &reread)
{
    const QString again = QStringLiteral("고객정보 탭에서 다시 저장하세요.");
    const std::optional<kv::Outcome> o =
        writeCustomer(calls, record, gate, reread, QStringLiteral("고객명을 저장하지 못했습니다.\n") + again);
    // Only a refusal is left to tell: success stays silent, and the other cases were handled in
    // writeCustomer.
    if (!o || !o->refused())
        return;
    // The text opens with the order's success, so the user does not take the failed name for a
    // failed order and enter it again.
    calls.showMsg((newOrder ? QStringLiteral("주문은 접수되었으나") : QStringLiteral("주문은 수정되었으나")) +
                      QStringLiteral(" 고객명을 저장하지 못했습니다.\n") + o->userText({}, LAN_FAIL) +
                      QLatin1Char('\n') + again,
                  o->boxKind());
}

QString pastOrderCellText(int column, const QString &value)
{
    switch (column) {
    case PO_STATUS:
        return kv::captions::pastOrderStatus(value);
    case PO_PATH:
        return kv::codeItemCaption(kv::codePickers().CCB_O3, value);
    default:
        // Other columns are shown unchanged. Captions are made only for display; the row keeps the
        // codes, and pastOrderToOpen passes the status code on.
        return value;
    }
}

PastOrderOpen pastOrderToOpen(const QStringList &row, const QDateTime &now, const QString &bizToday)
{
    PastOrderOpen open;
    QDateTime taken =
        QDateTime::fromString(row.value(PO_TIME2).trimmed().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // One day back puts an order with an unreadable time outside the current business day, so it
    // is not opened by mistake.
    if (!taken.isValid())
        taken = now.addDays(-1);
    // The business day starts at 05:00: an order taken at 04:59 becomes 23:59 of the day before,
    // one taken at 05:00 becomes 00:00 of the same day.
    if (taken.addSecs(-5 * 3600).toString(QStringLiteral("yyyy-MM-dd")) != bizToday)
        return open;
    const QString ordNo = row.value(PO_ORD_NO);
    bool ok = false;
    // The short number is what follows the first six characters: "ABCDEF0012" gives "0012", then
    // 12. An order number of six characters or fewer leaves nothing to read, and the order does
    // not open.
    const int shortNum = ordNo.mid(6).toInt(&ok);
    if (!ok || shortNum == 0)
        return open;
    QString type = row.value(PO_ORD_TYPE_CD);
    if (type.isEmpty())
        type = QStringLiteral("1001");
    // "1004" and any other type not listed in the two tests leave the kind at None.
    if (type == QLatin1String("1001") || type == QLatin1String("1002") || type == QLatin1String("1003"))
        open.kind = PastOrderOpen::Modify;
    else if (type == QLatin1String("1005") || type == QLatin1String("1006") || type == QLatin1String("1007"))
        open.kind = PastOrderOpen::QuickModify;
    else
        return open;
    // Filled in only once every check has passed, so a result of kind None has empty texts.
    open.ordNo = ordNo;
    open.status = row.value(PO_STATUS);
    open.shortNum = QString::number(shortNum);
    return open;
}

void openPastOrder(const PastOrderOpen &open)
{
    // Tested before the desk is fetched, so an order that does not open never reports a missing
    // service.
    if (open.kind == PastOrderOpen::None)
        return;
    IntakeDesk *desk = intakeDesk();
    if (!desk) {
        kv::reportMissingService(QStringLiteral("intake.desk"));
        return;
    }
    // Both calls take the same arguments; the kind alone decides which window opens.
    if (open.kind == PastOrderOpen::Modify)
        desk->openOrderForModify(open.ordNo, open.status, QStringLiteral("1"), open.shortNum);
    else
        desk->openCourierOrderForModify(open.ordNo, open.status, QStringLiteral("1"), open.shortNum);
}

} // namespace kv::intake
