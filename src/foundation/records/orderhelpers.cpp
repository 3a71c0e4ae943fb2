/*
 * Turns order, goods and address fields into display texts and decides which orders a board shows
 * and which goods, price or discount apply. Nothing is kept between calls: inputs are the
 * arguments and the session's globals, which are only read here, plus the wall clock where time
 * matters. Time windows are compared as "hhnn" texts, which sort like the times they stand for.
 * Bad values from the server are logged and skipped, or replaced by a default, so one bad field
 * does not stop a list from being drawn.
 */
#include "foundation/records/orderhelpers.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/text/datetime.h"
#include "foundation/text/strutil.h"

#include <QtNumeric>

namespace {

// The items of a delimited text as a string list reads it without strict delimiters: commas and blanks
// both separate, double quotes group (a doubled quote inside stands for one quote).
QStringList delimitedItems(const QString &text)
{
    // The flag "any" remembers that a quote was opened, so a quoted empty item ("") is kept while
    // runs of commas and blanks yield nothing. For example, a,, "b c" gives the two items a and b
    // c. A quote that is never closed takes the rest of the text into the last item.
    QStringList items;
    QString cur;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside a quoted part stand for one quote character; the
                // extra step of i skips the second, which would otherwise close the part.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cur += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuotes = true;
            any = true;
        } else if (c == QLatin1Char(',') || c <= QLatin1Char(' ')) {
            if (any || !cur.isEmpty())
                items.append(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.isEmpty())
        items.append(cur);
    return items;
}

// The second address shortened: three or more single-blank pieces lose the first two.
QString shortened(const QString &text)
{
    // "서울 강남구 역삼동 12" becomes "역삼동 12"; a text of one or two pieces stays whole, so shortening
    // never empties a short address.
    const QStringList pieces = func_SplitText(QStringLiteral(" "), text);
    if (pieces.size() >= 3)
        return pieces.mid(2).join(QLatin1Char(' '));
    return text;
}

bool holdsEither(const QStringList &list, const QString &a, const QString &b)
{
    return list.contains(a) || list.contains(b);
}

QString nowHhnn()
{
    return kv::formatDateTime(kv::wallNow(), QStringLiteral("hhnn"));
}

} // namespace

QString func_GoodsOptText(const QString &op1, const QString &op2, const QString &op3, const QString &op4,
                          const QString &cupDeposit)
{
    QStringList parts;
    for (const QString *op : {&op1, &op2, &op3, &op4})
        if (!op->isEmpty())
            parts.append(*op);
    // The deposit is compared as text, so only an empty value or exactly "0" counts as no deposit.
    const bool deposit = !cupDeposit.isEmpty() && cupDeposit != QLatin1String("0");
    const QString depositWord = QStringLiteral("컵보증금");
    if (!parts.isEmpty()) {
        QString joined = parts.join(QStringLiteral(", "));
        if (deposit)
            joined += QLatin1Char(',') + depositWord;
        return QLatin1Char('(') + joined + QLatin1Char(')');
    }
    return deposit ? QLatin1Char('(') + depositWord + QLatin1Char(')') : QString();
}

QString func_TimeSurchargeText(const QString &setting)
{
    if (setting.isEmpty())
        return {};
    // The clock is read once, so all items are tested against the same minute even if it changes
    // during the loop.
    const QString now = nowHhnn();
    qint64 won = 0;
    qint64 percent = 0;
    // Items are cut by fixed positions: 0-5 the mark, 7-10 the start, 11-14 the end, 15 the kind
    // and 16 onwards the value. "*01_AAx1800220011500" therefore adds 1500 to the won sum between
    // 1800 and 2200; kind "2" would add it to the percent sum.
    for (const QString &item : delimitedItems(setting)) {
        if (!item.startsWith(QLatin1String("*01_AA")))
            continue;
        // The window is tested before the value is parsed, so a bad number is logged only while
        // its window is open.
        if (!func_InTimeRange(now, item.mid(7, 4), item.mid(11, 4)))
            continue;
        bool ok = false;
        const qint64 value = item.mid(16).toLongLong(&ok);
        if (!ok) {
            proc_WriteLog(QStringLiteral("func_TimeSurchargeText Err: not a number: ") + item);
            continue;
        }
        const QString kind = item.mid(15, 1);
        // An item of another kind belongs to neither sum and is dropped without a log entry.
        qint64 *sum = kind == QLatin1String("1") ? &won : kind == QLatin1String("2") ? &percent : nullptr;
        if (!sum)
            continue;
        // The values come from the server: a sum past the 64-bit range leaves the item out, as a value
        // that is no number does.
        qint64 total = 0;
        if (qAddOverflow(*sum, value, &total)) {
            proc_WriteLog(QStringLiteral("func_TimeSurchargeText Err: sum out of range: ") + item);
            continue;
        }
        *sum = total;
    }
    if (won > 0 && percent > 0)
        return QStringLiteral("시간:%1원 %2%").arg(won).arg(percent);
    if (won > 0)
        return QStringLiteral("시간:%1원").arg(won);
    if (percent > 0)
        return QStringLiteral("시간:%1%").arg(percent);
    return {};
}

QString func_ReadyMinText(const QString &base, const QString &end, const QString &minutes, int status)
{
    const QDateTime now = kv::wallNow();
    // An unreadable base falls back to the same "now" that is used below, so the result then
    // depends on the minutes alone for an open order.
    const QDateTime baseTime = kv::parseDateTime(base).value_or(now);
    bool ok = false;
    int mins = minutes.trimmed().toInt(&ok);
    if (!ok)
        mins = 0;
    const QDateTime due = baseTime.addSecs(60LL * mins);
    QDateTime to = now;
    // Above status 4000 the clock stops at the end time, so a finished order keeps its figure
    // instead of growing later with every redraw.
    if (status > 4000)
        to = kv::parseDateTime(end).value_or(now);
    // With base 12:00 and 30 minutes, 12:45 gives "15분" and 12:20 gives "-10분". Being exactly on
    // time is not late and gives "-0분".
    const bool late = to > due;
    const QString span = kv::spanText(due, to); // "hh:nn:ss", days dropped
    // Only hours and minutes are counted: seconds are cut off, and with days dropped the number
    // stays below 1440.
    const int n = span.mid(0, 2).toInt() * 60 + span.mid(3, 2).toInt();
    return (late ? QString() : QStringLiteral("-")) + QString::number(n) + QStringLiteral("분");
}

QString func_AddrJoinShort(const QString &address, const QString &address2)
{
    // Without a main address the second one stands alone, shortened but without brackets.
    if (address.isEmpty())
        return address2.isEmpty() ? QString() : shortened(address2);
    QString result = shortened(address);
    if (!address2.isEmpty()) {
        // Each copy of the tag already in the address is removed before one is appended, so
        // joining an address that already carries it does not double it: "역삼동 1[101호]" with "101호"
        // stays as it is.
        const QString tag = QLatin1Char('[') + shortened(address2) + QLatin1Char(']');
        result.remove(tag, Qt::CaseSensitive);
        result += tag;
    }
    return result;
}

QString func_AddrJoin(const QString &address, const QString &address2)
{
    // Unlike func_AddrJoinShort, a second address standing alone is returned whole here; it is
    // shortened only inside the brackets.
    if (address.isEmpty())
        return address2;
    if (address2.isEmpty())
        return address;
    return address + QLatin1Char('[') + shortened(address2) + QLatin1Char(']');
}

bool func_IsShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                       const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                       const QString &READY_CHANGE_DATE, const QString &ST_DVRY_BR_CODE, int DVRY_LOCK_TIME,
                       bool delivery)
{
    return func_IsShareOrder(ORD_BR_CODE, DVRY_TYPE_CD, ST_DVRY_TYPE_CD, CTH_ST_CODE, CTH_DVRY_TYPE_CD, ORD_STATUS_CD,
                             READY_CHANGE_DATE, ST_DVRY_BR_CODE, DVRY_LOCK_TIME, delivery, kv::wallNow());
}

bool func_IsShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                       const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                       const QString &READY_CHANGE_DATE, const QString &ST_DVRY_BR_CODE, int DVRY_LOCK_TIME,
                       bool delivery, const QDateTime &now)
{
    // The kind picks the rule set: "1" sees every order, "5" is judged by the user's own codes and
    // the sharing times, "7" by the codes selected on the board. Any other kind sees nothing.
    const QChar kind = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (kind == QLatin1Char('1'))
        return true;
    if (kind == QLatin1Char('5')) {
        const QString &br = USER_INFO.BR.str();
        const QString &mng = USER_INFO.MNG_DVRY_TYPE_CD.str();
        const QString &brSt = USER_INFO.BR_ST_CODE.str();
        const QString &stDvry = USER_INFO.ST_DVRY_TYPE_CD.str();
        // The user's own branch, as ordering or delivering branch, is enough on its own; the wider
        // matches below need the delivery flag.
        if (br == ORD_BR_CODE || br == ST_DVRY_BR_CODE)
            return true;
        if (!delivery)
            return false;
        // The emptiness tests in these matches matter: without them a user with no code set would
        // match every order whose field is empty too.
        if (!mng.isEmpty() && !brSt.isEmpty() && brSt == CTH_ST_CODE)
            return true;
        if (!mng.isEmpty() && !stDvry.isEmpty() && stDvry == CTH_DVRY_TYPE_CD)
            return true;
        if (!mng.isEmpty() && (mng == ST_DVRY_TYPE_CD || mng == DVRY_TYPE_CD))
            return true;
        // From here on the order is foreign to the user, and only the states 2001 and 2002 can
        // still be shared, once enough time has passed.
        if ((ORD_STATUS_CD != QLatin1String("2001") && ORD_STATUS_CD != QLatin1String("2002")) || mng.isEmpty())
            return false;
        const auto ready = kv::parseDateTime(READY_CHANGE_DATE);
        if (!ready) {
            proc_WriteLog(QStringLiteral("func_IsShareOrder Err: no date-time: ") + READY_CHANGE_DATE);
            return false;
        }
        // A lock of -1 becomes 10,000,000 seconds, almost 116 days, which in practice holds the
        // order back from other groups.
        const qint64 lock = DVRY_LOCK_TIME == -1 ? 10000000LL : DVRY_LOCK_TIME;
        // Testing the bare lock first also means that no group entry, even one with a negative
        // SHARE_TIME, can open the order before the lock ends.
        if (now < ready->addSecs(lock))
            return false;
        for (const TSHARE_GROUP &g : std::as_const(SHARE_GROUP_LIST)) {
            if (g.SH_DVRY_TYPE_CD.str() != mng || g.DVRY_TYPE_CD.str() != DVRY_TYPE_CD)
                continue;
            // The group's time counts from the end of the lock: ready at 12:00:00 with a lock of
            // 60 and a SHARE_TIME of 120 shows the order from 12:03:00. With several matching
            // entries the shortest time decides.
            if (now >= ready->addSecs(g.SHARE_TIME + lock))
                return true;
        }
        return false;
    }
    if (kind == QLatin1Char('7')) {
        // No selection means no restriction here, whereas func_IsBrShareOrder answers false for an
        // empty selection.
        if (gsl_SelBrCode.isEmpty())
            return true;
        if (holdsEither(gsl_SelBrCode, ORD_BR_CODE, ST_DVRY_BR_CODE))
            return true;
        if (!delivery)
            return false;
        // The store selections count only while delivery types are selected as well.
        if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelStCode.isEmpty() && gsl_SelStCode.contains(CTH_ST_CODE))
            return true;
        if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelBrStCode.isEmpty() && gsl_SelBrStCode.contains(CTH_DVRY_TYPE_CD))
            return true;
        return holdsEither(gsl_SelDvryTypeCd, ST_DVRY_TYPE_CD, DVRY_TYPE_CD);
    }
    return false;
}

bool func_IsBrShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                         const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                         const QString &ST_DVRY_BR_CODE, const QString &BTOB_DVRY_TYPE_CD)
{
    if (gsl_SelBrCode.isEmpty())
        return false;
    if (holdsEither(gsl_SelBrCode, ORD_BR_CODE, ST_DVRY_BR_CODE))
        return true;
    if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelStCode.isEmpty() && gsl_SelStCode.contains(CTH_ST_CODE))
        return true;
    if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelBrStCode.isEmpty() && gsl_SelBrStCode.contains(CTH_DVRY_TYPE_CD))
        return true;
    // This test also accepts CTH_DVRY_TYPE_CD, which the delivery type test for kind "7" in
    // func_IsShareOrder does not.
    if (gsl_SelDvryTypeCd.contains(ST_DVRY_TYPE_CD) || gsl_SelDvryTypeCd.contains(CTH_DVRY_TYPE_CD) ||
        gsl_SelDvryTypeCd.contains(DVRY_TYPE_CD))
        return true;
    // An order in state 2001 or 2002 with a BTOB_DVRY_TYPE_CD belongs to any non-empty selection,
    // whatever its other codes are.
    return (ORD_STATUS_CD == QLatin1String("2001") || ORD_STATUS_CD == QLatin1String("2002")) &&
           !BTOB_DVRY_TYPE_CD.isEmpty();
}

TGOODS_LIST func_FindStGoods(const QString &stCode, const QString &goodsNo)
{
    // The fallback record carries the codes cut to 7 and 15 characters, while the searches below
    // use them uncut.
    TGOODS_LIST none;
    none.ST_CODE = stCode.left(7);
    none.ST_GOODS_NO = goodsNo.left(15);
    // The row in gsl_StNo is used as the row in ST_LIST, so both lists must keep the same order;
    // the bounds test covers a code list longer than the store list.
    const qsizetype s = gsl_StNo.indexOf(stCode);
    if (s < 0 || s >= ST_LIST.size())
        return none;
    const TST_LIST &st = ST_LIST.at(s);
    // The goods index finds the item without walking the list; a deleted item keeps its key but not
    // its store code, and the lookup returns it as it stands, like the list's first match would.
    const qsizetype g = st.SL_GOODS_NO.indexOf(goodsNo);
    if (g >= 0 && g < st.GOODS_LIST.size())
        return st.GOODS_LIST.at(g);
    for (const TGOODS_LIST &goods : st.GOODS_LIST)
        if (goods.ST_GOODS_NO.str() == goodsNo)
            return goods;
    return none;
}

TGOOD_OP func_FindGoodsAdd(const TGOODS_LIST &goods, const QString &addNo)
{
    // With duplicate numbers the first add-on wins.
    for (const TGOOD_OP &op : goods.ADD)
        if (op.ST_GOODS_OP_NO.str() == addNo)
            return op;
    TGOOD_OP none;
    none.ST_GOODS_OP_NO = addNo;
    return none;
}

QString func_GoodsPrice(int kind, const TGOODS_LIST &goods)
{
    return kind != 0 ? goods.SELL_PRICE.str() : goods.ORD_PRICE.str();
}

bool func_IsOrdDiscountNow(const TGOODS_LIST &goods)
{
    const QString &period = goods.ORD_DN_PERIOD.str();
    const QString &window = goods.ORD_DN_TIME.str();
    // The period holds two eight-character dates and the window two four-character times, back to
    // back. Being fixed-width digits, they can be compared as text, and both ends are included.
    const QString from = period.left(8);
    const QString to = period.mid(8, 8);
    const QString t1 = window.left(4);
    const QString t2 = window.mid(4, 4);
    if (from.isEmpty() || to.isEmpty() || t1.isEmpty() || t2.isEmpty())
        return false;
    const QString today = func_BizDateStr(QStringLiteral("yyyymmdd"));
    if (today < from || today > to)
        return false;
    const QString now = nowHhnn();
    // An end before the start means the window crosses midnight: with "22000200", 23:30 passes the
    // first test of the last line, 01:00 the second, and 12:00 neither.
    if (t2 >= t1)
        return t1 <= now && now <= t2;
    return now >= t1 || now <= t2;
}
