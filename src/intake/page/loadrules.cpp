/*
 * Turns the text codes and times of a loaded order into small result structs that a caller can
 * apply to buttons, combos and labels. Each rule function starts from the header's defaults and
 * changes just the members its codes call for. Button rules are collected in an ordered list,
 * since a general switch-off has to come before the one button it leaves on. The time functions
 * share one reader and one conversion to minutes, and an unreadable time comes back as no value
 * rather than as zero.
 */
#include "intake/page/loadrules.h"

#include "intake/save/orderdetail.h"

#include "foundation/text/datetime.h"

namespace kv::intake {

namespace {

bool isOneOf(const QString &v, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (v == QLatin1String(c))
            return true;
    return false;
}

ButtonRule onOff(const QString &name, bool enabled)
{
    ButtonRule r;
    r.name = name;
    r.enabled = enabled;
    return r;
}

ButtonRule relabel(const QString &name, const QString &caption, int fontSize, int tag)
{
    // The default enabled value of true stays, so a rule that relabels a button also switches it
    // on.
    ButtonRule r;
    r.name = name;
    r.caption = caption;
    r.fontSize = fontSize;
    r.tag = tag;
    return r;
}

const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::optional<QDateTime> readTime(const QString &text)
{
    // A time without seconds fails the first format and is read by the second, with its seconds at
    // zero.
    QDateTime t = QDateTime::fromString(text.trimmed(), kDateTime);
    if (!t.isValid())
        t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Hours times 60 plus minutes of the time of day of a span (the span taken modulo one day).
int timeOfDayMinutes(qint64 secs)
{
    const qint64 day = 86400;
    // The remainder of a negative span is negative in C++, so a day is added before the second
    // modulo: -600 seconds become 85800, which is 1430 minutes. Leftover seconds are dropped.
    return int(((secs % day) + day) % day / 60);
}

} // namespace

SameDayPanel sameDayPanelOf(const QString &status, int sameDayNormalType)
{
    struct Row
    {
        std::initializer_list<const char *> codes;
        const char *pressed;
        bool edit;
        bool reqVisible, reqEnabled;
        const char *reqCaption;
        int reqTag;
        bool cancelVisible, cancelEnabled;
        bool chgVisible, chgEnabled;
        const char *chgCaption;
        int chgTag;
    };
    // No code stands in two rows, so the order of the rows does not matter; if a code were
    // repeated, the earlier row would win.
    static const Row rows[] = {
        {{"1001"}, "CBT_1001", true, true, true, "집하요청", 6101, true, true, false, false, "", 0},
        {{"1002"}, "CBT_1002", true, true, true, "대기해제", 1003, true, true, false, false, "", 0},
        {{"1007"}, "CBT_1002", false, true, true, "대기해제", 1003, true, false, false, false, "", 0},
        {{"1003", "4003"}, "CBT_4002", true, true, true, "접수", 1001, true, true, false, false, "", 0},
        {{"2001", "2002"}, "CBT_2001", true, true, true, "배차", 3001, true, false, true, true, "출발", 3003},
        {{"3001"}, "CBT_3001", true, true, true, "출발", 3003, true, false, true, true, "배차취소", 3002},
        {{"3003", "3005"}, "CBT_3003", true, true, true, "완료", 4001, true, false, false, false, "", 0},
        {{"4001"}, "CBT_4001", false, false, false, "", 0, false, true, false, false, "", 0},
        {{"4002"}, "CBT_4002", false, false, false, "", 0, false, true, false, false, "", 0},
        {{"6101"}, "CBT_2001", true, true, false, "", 0, true, true, false, false, "", 0},
        {{"6201", "6203", "6301", "7101", "7201", "7203", "7301", "8101", "8201", "8203", "8301"},
         "CBT_3001",
         false,
         false,
         false,
         "",
         0,
         false,
         true,
         false,
         false,
         "",
         0},
    };
    SameDayPanel p;
    for (const Row &r : rows) {
        // For "2002" the fifth row matches: the request button becomes "배차" with tag 3001, cancel
        // is visible but disabled, and the change button offers "출발" with tag 3003.
        if (!isOneOf(status, r.codes))
            continue;
        p.known = true;
        p.pressed = QLatin1String(r.pressed);
        p.editVisible = r.edit;
        p.reqVisible = r.reqVisible;
        p.reqEnabled = r.reqEnabled;
        p.reqCaption = QString::fromUtf8(r.reqCaption);
        p.reqTag = r.reqTag;
        p.cancelVisible = r.cancelVisible;
        p.cancelEnabled = r.cancelEnabled;
        p.chgVisible = r.chgVisible;
        p.chgEnabled = r.chgEnabled;
        p.chgCaption = QString::fromUtf8(r.chgCaption);
        p.chgTag = r.chgTag;
        p.panelVisible = true;
        break;
    }
    // This runs after the table, so known and pressed keep what the row gave. It also shows the
    // panel for a status that has no row, which stays hidden under setting 1.
    if (sameDayNormalType != 1) {
        p.editVisible = false;
        p.reqVisible = false;
        p.reqEnabled = false;
        p.reqCaption.clear();
        p.reqTag = 0;
        p.cancelVisible = false;
        p.cancelEnabled = true;
        p.chgVisible = false;
        p.chgEnabled = false;
        p.panelVisible = true;
    }
    return p;
}

bool isReTaken(const QString &c70)
{
    return c70 != QLatin1String("0");
}

StatusRules statusRulesOf(const StatusRulesInput &in)
{
    StatusRules out;
    const QString &st = in.status;
    const bool settlementAllowed = in.settlement == QLatin1String("A");
    // Without the right, CBT_AJ_RECALC is switched off and CBT_540021 gets no rule at all. The
    // goods lock is set in either case.
    const auto settlementRule = [&] {
        if (settlementAllowed && (in.userKind == QLatin1Char('7') || in.userKind == QLatin1Char('5'))) {
            out.buttons << onOff(QStringLiteral("CBT_AJ_RECALC"), !in.reTaken)
                        << onOff(QStringLiteral("CBT_540021"), !in.reTaken);
        } else {
            out.buttons << onOff(QStringLiteral("CBT_AJ_RECALC"), false);
        }
        out.lockGoods = in.goodsFixed;
    };
    const auto cancelledRule = [&] {
        out.buttons << relabel(QStringLiteral("CBT_71001"), QStringLiteral("취소건신규접수"), 9, 1006)
                    << onOff(QStringLiteral("CBT_72001"), false)
                    << onOff(QStringLiteral("CBT_AJ_CANCEL"), settlementAllowed && !in.reTaken);
    };
    const auto reopenRule = [&] {
        out.buttons << relabel(QStringLiteral("CBT_71001"), QStringLiteral("접수"), 10, 1001)
                    << onOff(QStringLiteral("CBT_72001"), true) << onOff(QStringLiteral("CBT_AJ_CANCEL"), false);
    };
    // Take-out orders leave inside this branch, so the share group is not consulted and the
    // cooking lock and added price keep their default of false.
    if (in.takeOut) {
        out.hideDispatchTab = true;
        if (st == QLatin1String("4001")) {
            settlementRule();
        } else if (st == QLatin1String("4002")) {
            out.buttons << onOff(QStringLiteral("CBT_70009"), false);
            cancelledRule();
        } else if (isOneOf(st, {"1003", "4003"})) {
            out.buttons << onOff(QStringLiteral("CBT_70009"), true);
            reopenRule();
        }
        return out;
    }
    if (st == QLatin1String("1002")) {
        out.buttons << onOff(QStringLiteral("CBT_63001"), true);
    } else if (st == QLatin1String("1007")) {
        out.buttons << onOff(QStringLiteral("CBT_63001"), false);
    } else if (isOneOf(st, {"2001", "2002"})) {
        // The general switch-off applies first and CBT_22001 is then enabled again; in the reverse
        // order it would end up disabled too. Another share group adds no rule.
        if (in.shareGroup == QLatin1String("1")) {
            out.allButtonsOff = true;
            out.buttons << onOff(QStringLiteral("CBT_22001"), true);
        }
    } else if (st == QLatin1String("4001")) {
        settlementRule();
    } else if (st == QLatin1String("4002")) {
        cancelledRule();
    } else if (isOneOf(st, {"1003", "4003"})) {
        reopenRule();
    }
    // toInt gives 0 for text that is not a number, so such a status does not lock. 3001 itself
    // does not lock either, while 3003 does.
    out.lockCookingTime = st.toInt() > 3001;
    out.showAddPrice = in.orderType == QLatin1String("1001");
    return out;
}

CookingLabel cookingLabelOf(const QString &status, const QString &cookAfterFlag, const QString &cookMinutes,
                            const QString &cookStart)
{
    QString text;
    // A flag other than "N", an empty one included, counts as cooking after dispatch.
    const bool afterDispatch = cookAfterFlag != QLatin1String("N");
    // This compares text, which agrees with numeric order as long as the codes have four digits. A
    // cooking time of 20 gives -20 here, shown as "-20분" on the #E9EEF5 background.
    if (!afterDispatch && status < QLatin1String("2001"))
        text = QString::number(-wholeOr(cookMinutes, 0));
    else if (!afterDispatch || status == QLatin1String("3001"))
        text = func_StatusMinText(status, cookStart, cookMinutes, QString(), 1);
    else
        text = func_StatusMinText(status, QString(), cookMinutes, QString(), 1);
    // The unit is cut off so that the rest can be read as a number.
    text.remove(QStringLiteral("분"));
    CookingLabel out;
    out.minutes = wholeOr(text, 0);
    const int st = wholeOr(status, 0);
    // Past 3001 the caption drops the count, yet minutes is already filled for the caller.
    if (st > 3001) {
        out.caption = QStringLiteral("조리시간");
        out.background = QStringLiteral("#E9EEF5");
        return out;
    }
    out.caption = QStringLiteral("조리시간\r\n") + QString::number(out.minutes) + QStringLiteral("분");
    out.background = out.minutes < 1 ? QStringLiteral("#E9EEF5") : QStringLiteral("#FF6A6A");
    return out;
}

std::optional<int> takeOutComboValue(const QString &orderTime, const QString &takeOutTime)
{
    // Tested before the order time is read, so a missing take-out time gives 0 even when the order
    // time is unreadable.
    if (takeOutTime.trimmed().isEmpty())
        return 0;
    const std::optional<QDateTime> from = readTime(orderTime), to = readTime(takeOutTime);
    if (!from || !to)
        return std::nullopt;
    // Just the time of day counts: from 23:50 to 00:20 the next day is 30 minutes, and a span of
    // 25 hours gives 60.
    return takeOutBucket(timeOfDayMinutes(from->secsTo(*to)));
}

std::optional<int> readTimeComboValue(const QString &orderTime, const QString &leadMinutes, const QDateTime &now)
{
    const std::optional<QDateTime> from = readTime(orderTime);
    if (!from)
        return std::nullopt;
    // The 60LL makes the product 64-bit, so a large lead time cannot overflow an int.
    const QDateTime target = from->addSecs(60LL * wholeOr(leadMinutes, 0));
    const QDateTime n(now.date(), now.time()); // compared as wall-clock times, like the reply's
    // An order at 12:00 with 20 minutes of lead has its target at 12:20, so at 12:05 there are 15
    // minutes left. At 12:30 the test gives 0; without it the negative span would wrap round to
    // 1430.
    const int m = n <= target ? timeOfDayMinutes(n.secsTo(target)) : 0;
    return takeOutBucket(m);
}

PayButtons payButtonsOf(const QString &payTiming, const QString &payKind, const QString &payKindCaption, bool pathFlag1,
                        std::optional<int> pathTag)
{
    PayButtons b;
    if (payTiming == QLatin1String("2")) {
        b.down = PayButtons::Prepaid;
        if (!payKindCaption.isEmpty() && pathFlag1) {
            b.prepaidCaption = QStringLiteral("선결제\r") + payKindCaption;
            b.prepaidFontSize = 9;
        }
        // A tag of 1 disables card and cash here, while 10 leaves them on. Without a tag both stay
        // enabled.
        if (pathTag && *pathTag < 10)
            b.cardEnabled = b.cashEnabled = false;
        return b;
    }
    if (payKind == QLatin1String("1001"))
        b.down = PayButtons::Cash;
    else if (payKind == QLatin1String("1002") || payKind == QLatin1String("1007"))
        b.down = PayButtons::Card;
    // The opposite case: a tag of 10 disables prepaid and a tag of 1 does not. In both branches
    // the button that is down stays enabled.
    if (pathTag && *pathTag % 10 == 0)
        b.prepaidEnabled = false;
    return b;
}

FeeLabel feeLabelOf(const QString &feeWord, const QString &surcharge)
{
    const int extra = wholeOr(surcharge, 0);
    // The number serves just for this test; the caption shows the surcharge text as it came in.
    if (extra > 0)
        return {feeWord + QStringLiteral("\n할증:") + surcharge,
                QStringLiteral("background-color: #FF6A6A; font-size: 11pt;")};
    return {feeWord, QStringLiteral("background-color: #E9EEF5; font-size: 12pt;")};
}

} // namespace kv::intake
