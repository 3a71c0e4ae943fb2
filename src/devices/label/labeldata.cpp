/*
 * Builds the texts of a same-day parcel label from the pages of a server reply. A first pass
 * checks the pages and gathers the order row from set 1 and the route parties from set 2. The
 * texts are composed only afterwards, because a party may stand on a later page than the order. A
 * broken or refused page ends the reading at once, and without an order row the outcome is Empty;
 * in these cases no label text is filled.
 */
#include "devices/label/labeldata.h"

#include "channel/reply.h"
#include "foundation/records/lookups.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

namespace kv::label {

namespace {

// One party of the parcel's route (a row of the second set).
struct Party
{
    bool present = false;
    QString name, phone, address;
    int leg = -1; // -1: not a number
};

// The values are the kind numbers in the rows and also index the party arrays, which have five
// slots so that 1 to 4 fit; slot 0 stays unused.
enum PartyKind
{
    Store = 1,
    FirstHub = 2,
    SecondHub = 3,
    BranchHub = 4,
};

int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString joinLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// "가맹점 : " name, "연락처 : " phone and "주소 : " address; 11 points when the address is long.
LabelText partyText(const Party &p, const QString &rawAddress)
{
    LabelText t;
    t.text = joinLines({QStringLiteral("가맹점 : ") + p.name, QStringLiteral("연락처 : ") + p.phone,
                        QStringLiteral("주소 : ") + p.address});
    // The length is judged on the address before wrapping, not on the text that is printed.
    if (rawAddress.size() > kLongAddress)
        t.points = 11;
    return t;
}

} // namespace

LabelRead readSameDayLabel(const QStringList &pages, const QString &ordNo, const QString &sep)
{
    LabelRead out;
    if (pages.isEmpty())
        return out;
    QStringList order;
    bool haveOrder = false;
    Party parties[5];
    QString rawAddress[5];
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page);
        const ReplyFault fault = replyFault(reply);
        if (fault != ReplyFault::None) {
            out.outcome = LabelOutcome::Broken;
            out.fault = replyFaultLogText(fault);
            return out;
        }
        if (!reply.isSuccess()) {
            out.outcome = LabelOutcome::Refused;
            out.refusalCode = reply.code();
            out.refusalMsg = reply.msg();
            return out;
        }
        // The first order row found on any page counts; later ones are ignored.
        if (!haveOrder && reply.rowCount(1) > 0) {
            order = func_SplitUnescape(sep, reply.rowText(1, 0));
            haveOrder = true;
        }
        for (int r = 0; r < reply.rowCount(2); ++r) {
            const QStringList v = func_SplitUnescape(sep, reply.rowText(2, r));
            // A missing or non-numeric kind counts as 1, the store. Numbers outside 1 to 4 are
            // skipped, which also keeps the array index in range. A second row of the same kind
            // overwrites the first.
            const int kind = wholeOr(v.value(0), 1);
            if (kind < Store || kind > BranchHub)
                continue;
            Party &p = parties[kind];
            p.present = true;
            // value() gives an empty string for a column the row lacks, so a short row leaves
            // blanks instead of failing.
            p.name = v.value(1);
            p.phone = func_FormatTelNo(v.value(4), 0);
            if (kind == Store) {
                p.address = v.value(5) + QLatin1Char(' ') + v.value(6);
            } else {
                rawAddress[kind] = v.value(5) + QLatin1Char(' ') + v.value(6);
                p.address = func_WrapReceiptText(rawAddress[kind]);
            }
            p.leg = wholeOr(v.value(7), -1);
        }
    }
    if (!haveOrder) {
        out.outcome = LabelOutcome::Empty;
        return out;
    }

    SameDayLabel &l = out.label;
    l.ordNo = ordNo;
    const Party &store = parties[Store];
    QStringList info = {QStringLiteral("주문번호 : ") + ordNo, QStringLiteral("접수시간 : ") + order.value(2),
                        QStringLiteral("가 맹 점 : ") + store.name + QLatin1Char('(') + store.phone + QLatin1Char(')'),
                        QStringLiteral("주소 : ") + store.address};
    const QString goods = order.value(11);
    // The goods line is left out when empty, while the memo line is always printed.
    if (!goods.isEmpty())
        info << QStringLiteral("상품 : ") + goods;
    info << QStringLiteral("메모 : ") + order.value(5);
    l.ordInfo.text = joinLines(info);

    const Party &first = parties[FirstHub];
    l.solHubInfo = partyText(first, rawAddress[FirstHub]);
    // An unknown leg (-1) is printed as 0 here, whereas the second and branch legs drop their
    // number.
    const int firstLeg = first.leg < 0 ? 0 : first.leg;
    // Differing columns 9 and 10 mean two trunk legs. With a first leg of 3 and a second of 5 the
    // label reads "[1차간선] : 3" and "[2차간선] : 5"; with equal columns only "[1차간선 - 2차간선] : 3" is
    // set and the logiCenter texts stay untouched.
    if (order.value(9) != order.value(10)) {
        l.solHub.text = QStringLiteral("[1차간선] : ") + QString::number(firstLeg);
        const Party &second = parties[SecondHub];
        // Below 1 covers both 0 and the -1 of an unknown leg: only the heading is printed, without
        // the party's details.
        if (second.leg < 1) {
            l.logiCenter.text = QStringLiteral("[2차간선]");
        } else {
            l.logiCenter.text = QStringLiteral("[2차간선] : ") + QString::number(second.leg);
            l.logiCenterInfo = partyText(second, rawAddress[SecondHub]);
        }
    } else {
        // One trunk leg covers both.
        l.solHub.text = QStringLiteral("[1차간선 - 2차간선] : ") + QString::number(firstLeg);
    }
    const Party &branch = parties[BranchHub];
    if (branch.leg < 1) {
        l.locHub.text = QStringLiteral("[지선]");
    } else {
        l.locHub.text = QStringLiteral("[지선] : ") + QString::number(branch.leg);
        l.locHubInfo = partyText(branch, rawAddress[BranchHub]);
    }
    l.dest.text = QStringLiteral("[고객-도착지]");
    const QString destAddress = func_AddrJoin(order.value(6), order.value(7)) + QLatin1Char(' ') + order.value(8);
    l.destInfo.text = joinLines({QStringLiteral("고객명 : ") + order.value(0),
                                 QStringLiteral("연락처 : ") + func_FormatTelNo(order.value(1), 0),
                                 QStringLiteral("주소 : ") + func_WrapReceiptText(destAddress)});
    // Measured on the joined address before wrapping, as in partyText.
    if (destAddress.size() > kLongAddress)
        l.destInfo.points = 11;
    out.outcome = LabelOutcome::Ok;
    return out;
}

} // namespace kv::label
