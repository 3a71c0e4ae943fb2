/*
 * Turns the filled-in order form into the value lists of the new-order and modify requests, and
 * checks the form's input. The lists are positional, so a value's place is its meaning;
 * newOrderValues and modifyValues share the small code and text helpers but place many of the same
 * values differently. Neither of them calls checkInput, so a caller has to run it beforehand and
 * can pass its result to inputFaultText for the message. The functions keep no state and leave the
 * form unchanged.
 */
#include "courier/courierorder.h"

#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <cmath>

namespace kv::courier {

namespace {

// Works on a copy, as remove() edits in place. Only the plain space goes; tabs and other blanks
// stay.
QString noSpaces(const QString &text)
{
    QString out = text;
    return out.remove(QLatin1Char(' '));
}

// Used for addr10 of both sides; the other address parts are sent at their full length.
QString building(const QString &text)
{
    return func_CutByByteLen(text, 100);
}

QString num(qint64 v)
{
    return QString::number(v);
}

QString userKind(const User &u)
{
    return u.typeCd.left(1);
}

} // namespace

// The order of the tests is the rule: a pressed button beats the kept code, and prepaid beats
// start-pays. With a kept "3" and prepaidDown the result is "2"; the kept code counts only when
// neither button is down.
QString payerCode(const OrderForm &f)
{
    if (f.prepaidDown)
        return QStringLiteral("2");
    if (f.startPaysDown)
        return QStringLiteral("3");
    if (f.keptPayer)
        return *f.keptPayer;
    return QStringLiteral("1");
}

// Same precedence as payerCode: card, then credit, then the kept code, then "1001". A kept "1002"
// with creditDown gives "1004".
QString payTypeCode(const OrderForm &f)
{
    if (f.cardDown)
        return QStringLiteral("1002");
    if (f.creditDown)
        return QStringLiteral("1004");
    if (f.keptPayType)
        return *f.keptPayType;
    return QStringLiteral("1001");
}

QString orderTimeText(const OrderForm &f, bool modify)
{
    // The two modes read different flags: a modify sends a time only when changeTime is set, a new
    // order unless it is immediate. Empty means no time is sent.
    if (modify ? !f.changeTime : f.immediate)
        return {};
    if (!f.date.isValid())
        return {};
    // Hour and minute are appended as they stand, so they must already have two digits: "09" and
    // "05" end the text in "090500", 14 characters in all.
    return f.date.toString(QStringLiteral("yyyyMMdd")) + f.hour + f.minute + QStringLiteral("00");
}

QString phoneDigits(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    return func_DigitsOnly(t);
}

bool coordinatesMissing(const OrderForm &f)
{
    // One empty value of the four is enough, on either side; a "0" counts as present.
    return f.dest.x.isEmpty() || f.dest.y.isEmpty() || f.start.y.isEmpty() || f.start.x.isEmpty();
}

QString addressState(const OrderForm &f)
{
    return coordinatesMissing(f) ? QStringLiteral("3") : QStringLiteral("1");
}

QStringList newOrderValues(const OrderForm &f, const User &u, const QString &newStatus)
{
    const QString phone = phoneDigits(f.callerPhone);
    const QString zero = QStringLiteral("0");
    QStringList v;
    v.reserve(74);
    // The numbers at the line ends are 1-based positions. A value added or dropped shifts those
    // behind it, so keep the count in step with them.
    v << u.id << userKind(u) << f.serviceKind << newStatus << f.ordPath << f.storeCode                      // 1-6
      << phone << phone << QString() << f.notes << QStringLiteral("N") << QString() << zero << QString()    // 7-14
      << f.storeAppName << f.dest.area1 << f.dest.area2 << f.dest.legalDong << f.destOldAddr                // 15-19
      << noSpaces(f.dest.detail) << f.destNewAddr << QString() << f.dest.y << f.dest.x << QString() << zero // 20-26
      << num(f.discount) << payerCode(f) << payTypeCode(f) << num(f.amount) << num(f.mileage)               // 27-31
      << num(f.serviceFee) << f.dvryGroup << zero << zero << QStringLiteral("2")                            // 32-36
      << QString::number(std::llround(f.fee)) << QStringLiteral("1") << QString() << QStringLiteral("N");   // 37-40
    // Five blanks hold positions 41 to 45, which puts the destination's addr8 at 46; in the modify
    // list it stands at 42.
    for (int i = 41; i <= 45; ++i)
        v << QString();
    v << f.dest.addr8 << f.dest.addr9 << building(f.dest.addr10) << f.dest.addr11 << f.dest.addr12 // 46-50
      << QString() << orderTimeText(f, false)                                                      // 51-52
      << f.start.area1 << f.start.area2 << f.start.legalDong << f.start.addr8 << f.start.addr9     // 53-57
      << building(f.start.addr10) << f.start.addr11 << f.start.addr12 << noSpaces(f.start.detail)  // 58-61
      << phoneDigits(f.start.phone) << f.start.memo << phoneDigits(f.dest.phone) << f.dest.memo    // 62-65
      << f.start.y << f.start.x;                                                                   // 66-67
    // Fills 68 to 74 with blanks. The loop only lengthens: a list grown past 74 would not be cut.
    while (v.size() < 74)
        v << QString();
    return v;
}

QStringList modifyValues(const OrderForm &f, const User &u)
{
    const QString phone = phoneDigits(f.callerPhone);
    const QString zero = QStringLiteral("0");
    QStringList v;
    v.reserve(69);
    // Not the new-order list with an order number in front: positions 15 and 16 are blank, 25
    // carries the address state, 38 the form's own delivery count and 41 the fee breakdown. The
    // status goes back as the form holds it. llround takes a half away from zero, so a fee of
    // 3500.5 is sent as 3501.
    v << f.ordNo << u.id << userKind(u) << f.dvryGroupHint << f.status << f.serviceKind << f.ordPath // 1-7
      << phone << phone << QString() << f.notes << QStringLiteral("N") << QString() << zero          // 8-14
      << QString() << QString() << f.dest.area1 << f.dest.area2 << f.dest.legalDong << f.destOldAddr // 15-20
      << noSpaces(f.dest.detail) << f.destNewAddr << f.dest.y << f.dest.x << addressState(f) << zero // 21-26
      << num(f.discount) << payerCode(f) << payTypeCode(f) << num(f.amount) << num(f.mileage)        // 27-31
      << num(f.serviceFee) << f.dvryGroup << zero << QString() << QStringLiteral("2")                // 32-36
      << QString::number(std::llround(f.fee)) << f.deliveryCount << QString() << QStringLiteral("N") // 37-40
      << f.feeBreakdown << f.dest.addr8 << f.dest.addr9 << building(f.dest.addr10) << f.dest.addr11  // 41-45
      << f.dest.addr12 << orderTimeText(f, true)                                                     // 46-47
      << f.start.area1 << f.start.area2 << f.start.legalDong << f.start.addr8 << f.start.addr9       // 48-52
      << building(f.start.addr10) << f.start.addr11 << f.start.addr12 << noSpaces(f.start.detail)    // 53-56
      << phoneDigits(f.start.phone) << f.start.memo << phoneDigits(f.dest.phone) << f.dest.memo      // 57-60
      << f.start.y << f.start.x;                                                                     // 61-62
    // The values end at 62; seven blanks bring the list to 69.
    while (v.size() < 69)
        v << QString();
    return v;
}

// Returns the first fault found, so the order of the tests decides which message the user sees
// when several apply.
InputFault checkInput(const OrderForm &f)
{
    if (f.storeCode.size() != 7)
        return InputFault::Store;
    if (f.serviceFee < 0)
        return InputFault::ServiceFee;
    if (f.amount < 0)
        return InputFault::Amount;
    // Counted in UTF-8 bytes, not characters: a Hangul syllable takes 3, so 100 of them (300) pass
    // and 101 (303) do not. Inner spaces count here, although noSpaces drops them from the value
    // sent.
    if (f.dest.detail.trimmed().toUtf8().size() > 300)
        return InputFault::Detail;
    // One side is enough. The destination also counts by its whole address texts; coordinates,
    // phone and memo count for neither side.
    const bool destination =
        hasPlace(f.dest) || !f.destOldAddr.trimmed().isEmpty() || !f.destNewAddr.trimmed().isEmpty();
    if (!destination && !hasPlace(f.start))
        return InputFault::Places;
    return InputFault::None;
}

bool hasPlace(const AddressSide &side)
{
    // The list holds pointers, so no strings are copied. A part of blanks only counts as empty.
    for (const QString *part : {&side.area1, &side.area2, &side.legalDong, &side.addr8, &side.addr9, &side.addr10,
                                &side.addr11, &side.addr12, &side.detail})
        if (!part->trimmed().isEmpty())
            return true;
    return false;
}

QString inputFaultText(InputFault fault)
{
    // With no default branch, a compiler can warn when a new fault has no text here. None falls
    // through to the empty text.
    switch (fault) {
    case InputFault::Store:
        return QStringLiteral("가맹점을 선택해야 합니다.");
    case InputFault::ServiceFee:
        return QStringLiteral("봉사료는 0원 이상이어야 합니다.");
    case InputFault::Amount:
        return QStringLiteral("받을금액은 0원 이상이어야 합니다.");
    case InputFault::Detail:
        return QStringLiteral("상세주소는 최대 300(한글 100글자) 입니다.");
    case InputFault::Places:
        return QStringLiteral("출발지와 도착지가 없습니다.\r\n출발지 또는 도착지를 입력하세요.");
    case InputFault::None:
        break;
    }
    return {};
}

} // namespace kv::courier
