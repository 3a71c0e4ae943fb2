/*
 * Turns the print data of one order into receipt lines and then into the bytes a receipt printer
 * takes. composeBodies fills a set of line lists, one per print layout, with head, goods rows and
 * totals, which escposLines then wraps in the headings of the copies the printer asks for.
 * escposBytes encodes those lines last, so until then printer commands travel inside the strings
 * as ordinary characters. The store's group filter decides which goods reach the lists and the
 * per-goods tickets.
 */
#include "devices/receiptlayout.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_devices.h"
#include "foundation/text/cp949.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

namespace kv::receipt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString R(const QString &text, int width)
{
    return func_PadRight(text, width, QLatin1Char(' '));
}

QString L(const QString &text, int width)
{
    return func_PadLeft(text, QStringLiteral(" "), width);
}

QString rep(QChar c, int n)
{
    return QString(n, c);
}

QString amountText(qint64 v)
{
    return func_FormatAmount(QString::number(v));
}

// Each entry is the name part of one body, with the same index. The name width plus the numeric
// columns gives the paper width: 28 + 20 = 48 for form 0, 22 + 20 = 42 for form 1, 40 + 8 = 48 for
// form 2, 36 + 6 = 42 for form 3, 20 + 18 = 38 for form 4. Change a width here only together with
// numericColumns.
struct Form
{
    int width;     // name width in bytes
    int firstPart; // characters kept on the first line of a wrapped name
};

// A Hangul syllable takes two bytes in code page 949, so firstPart must not exceed half the width:
// 17 syllables are 34 bytes and fit the 36 of form 3.
constexpr Form kForms[6] = {{28, 14}, {22, 10}, {40, 20}, {36, 17}, {20, 10}, {20, 10}};

// Forms 0, 1 and 4 show unit price, quantity and amount; the others show the quantity alone with
// its counter, as their copies carry no prices.
QString numericColumns(const GoodsNode &n, int form)
{
    const QString qty = QString::number(n.qty);
    const QString counted = qty + QStringLiteral("개");
    switch (form) {
    case 0:
    case 1:
        return L(amountText(n.price), 7) + L(qty, 5) + L(amountText(n.amount), 8);
    case 2:
        return L(counted, 8);
    case 3:
        return L(counted, 6);
    case 4:
        return L(amountText(n.price), 6) + L(qty, 5) + L(amountText(n.amount), 7);
    default:
        return L(counted, 4);
    }
}

// A name with its numeric tail, wrapped after firstPart characters when wider than width bytes.
QString wrapped(const QString &rawName, int width, int firstPart, const QString &tail)
{
    // Trimming also removes the blank in front of an option's "+", so options start in the first
    // column like goods.
    const QString name = rawName.trimmed();
    if (cp949::byteLength(name) <= width)
        return R(name, width) + tail;
    // A character of two UTF-16 units (an emoji of an app's goods name) is never cut in two: its halves would
    // print as two '?', one on each line.
    const qsizetype cut = name.size() > firstPart && name.at(firstPart).isLowSurrogate() ? firstPart - 1 : firstPart;
    // The numbers stay on the first line so the columns line up, and the rest of the name follows
    // unpadded. Both lines remain one list entry with a line break inside, so an entry is not
    // always one printed line. The rest is not wrapped again, however long it is.
    return R(name.left(cut), width) + tail + kCrLf + name.mid(cut);
}

QString memoLine(const ReceiptHeader &h, const TPRINT_SET &p)
{
    const QString memo = h.memo.trimmed();
    if (p.MEMO_BIG.str() == QLatin1String("1"))
        return cmd::TALL + QStringLiteral("주문메모: ") + memo + cmd::NORMAL;
    return QStringLiteral("주문메모: ") + memo;
}

// The address line of a delivery, or the pick-up line of a take-out with a pick-up time; none otherwise.
void addressOrPickup(const ReceiptHeader &h, QStringList &out)
{
    if (h.orderType.contains(QStringLiteral("배달")))
        out << cmd::TALL + QStringLiteral("배달주소: ") + h.address + cmd::NORMAL;
    else if (!h.pickupTime.trimmed().isEmpty())
        out << cmd::TALL + QStringLiteral("픽업시간: ") + h.pickupTime + cmd::NORMAL;
}

// The values 00, 0 and 1 all print as 0; anything else, such as 03, prints as received.
QString months(const QString &m)
{
    if (m == QLatin1String("00") || m == QLatin1String("0") || m == QLatin1String("1"))
        return QStringLiteral("0");
    return m;
}

// Lines 6 to 20 of a body; sep is the separator width (48, 42 or 38), drawn marks body 4.
void bodyTail(const ComposeInput &in, int sep, bool drawn, QStringList &b)
{
    const ReceiptHeader &h = in.data->header;
    const TPRINT_SET &p = *in.printer;
    const QString dash = rep(QLatin1Char('-'), sep);
    // The wide mode set after this separator covers the four amounts below and is taken back in
    // front of the next separator. The drawn body gets the bare separator in both places.
    b << (drawn ? dash : dash + cmd::WIDE);
    b << QStringLiteral("판매금액: ") + money(h.amt);
    b << QStringLiteral("할인금액: ") + money(h.downAmt);
    b << QStringLiteral("봉 사 료: ") + money(h.service);
    b << QStringLiteral("받을금액: ") + money(h.remainAmt);
    b << (drawn ? dash : cmd::NORMAL + dash);
    const QString prepaid = QStringLiteral("선결제");
    // A prepaid order prints the prepaid caption itself; an order paid on arrival prints the name
    // of its pay type.
    const QString pay = h.payGubun != prepaid ? h.payType : prepaid;
    b << (drawn ? cmd::BIG : cmd::WIDE) + QStringLiteral("결제방법: ") + pay + cmd::NORMAL;
    b << dash;
    if (p.BIZNAME.str() == QLatin1String("1"))
        b << QStringLiteral("사업자명  : ") + h.stName;
    if (p.CEONAME.str() == QLatin1String("1"))
        b << QStringLiteral("대표자명  : ") + h.stCeo;
    if (p.BIZNO.str() == QLatin1String("1"))
        b << QStringLiteral("사업자번호: ") + h.stBizNum;
    b << QStringLiteral("전화번호  : ") + func_FormatTelNo(h.stTel, 0);
    if (in.addressLine)
        b << QStringLiteral("사업자주소: ") + h.stAddr;
    b << dash;
    if (printsCardBlock(h)) {
        // Only the separators need removing here: readPrintData has already rejected an order
        // whose card block would show an amount that is no number.
        QString amount = h.cardAmount;
        amount.remove(QLatin1Char(','));
        b << QStringLiteral("[카 드 번 호] ") + maskCardNumber(h.cardNo);
        b << QStringLiteral("[할 부 개 월] ") + months(h.months);
        b << QStringLiteral("[카 드 사 명] ") + h.cardCompany;
        b << QStringLiteral("[승 인 번 호] ") + h.cardApproval;
        b << QStringLiteral("[결 재 금 액] ") + func_FormatAmount(amount);
        b << dash;
    }
    if (!h.origin.trimmed().isEmpty()) {
        b << QStringLiteral("원산지: ") + h.origin;
        b << dash;
    }
}

// The three number columns take 20, so a name width of 28 fills 48 columns and one of 22 fills 42.
QString goodsHeader(int nameWidth)
{
    return R(QStringLiteral("상품명"), nameWidth) + L(QStringLiteral("단가"), 7) + L(QStringLiteral("수량"), 5) +
           L(QStringLiteral("금액"), 8);
}

} // namespace

// Group "0" and a group that is not in the table both return the filter as constructed, without a
// code list. Only a group that is found makes it active, with a copy of that group's goods codes.
GoodsFilter GoodsFilter::forPrinter(const TPRINT_SET &printer)
{
    GoodsFilter f;
    const QString grp = printer.PRT_GRP.str();
    if (grp == QLatin1String("0"))
        return f;
    const int idx = func_GrpPrintIndex(grp);
    if (idx < 0)
        return f;
    f.active = true;
    f.codes = GRP_PRINT.at(idx).slGoods.toStringList();
    return f;
}

// form indexes kForms unchecked and must be 0 to 5.
QString goodsLine(const GoodsNode &node, int form)
{
    const Form f = kForms[form];
    return wrapped(node.name, f.width, f.firstPart, numericColumns(node, form));
}

// Options follow directly after their goods in each body. They are not filtered by their own code:
// a goods left out takes its options with it, and a goods kept brings them all.
void appendGoodsLines(const QVector<GoodsNode> &goods, const GoodsFilter &filter, std::array<QStringList, 7> &bodies)
{
    for (const GoodsNode &g : goods) {
        if (!filter.keeps(g.code))
            continue;
        for (int form = 0; form < 6; ++form)
            bodies[static_cast<std::size_t>(form)] << goodsLine(g, form);
        for (const GoodsNode &o : g.options)
            for (int form = 0; form < 6; ++form)
                bodies[static_cast<std::size_t>(form)] << goodsLine(o, form);
    }
}

QString money(const QString &text)
{
    // Read as the card block reads its amount (thousands separators allowed, decimals rounded): an amount the
    // server gives grouped or with decimals is never printed as 0원.
    QString amount = text.trimmed();
    amount.remove(QLatin1Char(','));
    return func_FormatAmount(amount) + QStringLiteral("원");
}

// Keeps the first six digits and fills up to 16 with stars: 1234-5678-9012-3456 becomes
// 1234-56**-****-****. A number that arrives with stars keeps its visible digits, is filled up to
// 16 if shorter, and loses whatever lies beyond the sixteenth character.
QString maskCardNumber(const QString &cardNo)
{
    QString digits = cardNo;
    digits.remove(QLatin1Char('-'));
    // Masked unless the number as sent already hides digits: a short number is masked as well.
    QString s = digits.contains(QLatin1Char('*')) ? digits : digits.left(6);
    while (s.size() < 16)
        s += QLatin1Char('*');
    return s.mid(0, 4) + QLatin1Char('-') + s.mid(4, 4) + QLatin1Char('-') + s.mid(8, 4) + QLatin1Char('-') +
           s.mid(12, 4);
}

// The addition number shows from 2 on: order 15 with addition 2 gives 15-2. An empty or unreadable
// addition number counts as 0 and gives 15 alone.
QString copyNumber(const ReceiptHeader &h)
{
    if (wholeOr(h.addNo, 0) >= 2)
        return h.todayNo + QLatin1Char('-') + h.addNo;
    return h.todayNo;
}

// For one printer the line needs its own setting to be "1". For any other index the answer is
// shared: a single printer in use with "0" switches the line off for all, while printers not in
// use have no say and other values count as yes.
bool storeAddressLine(int iPrt, const std::array<TPRINT_SET, 4> &printers)
{
    if (iPrt >= 0 && iPrt < 4)
        return printers[static_cast<std::size_t>(iPrt)].PRT_OUT_ST_ADDR.str() == QLatin1String("1");
    for (const TPRINT_SET &p : printers)
        if (p.Use_yn && p.PRT_OUT_ST_ADDR.str() == QLatin1String("0"))
            return false;
    return true;
}

// The data and printer pointers must be set, as they are used unchecked. Lines are only ever
// appended, so head, goods and tail have to run in this order. A printer not in use gets heads and
// tails without goods; bodies 2, 3 and 5 hold goods rows only.
std::array<QStringList, 7> composeBodies(const ComposeInput &in)
{
    std::array<QStringList, 7> b;
    const TPRINT_SET &p = *in.printer;
    const bool big = p.GOODS_BIG.str() == QLatin1String("1");
    // With big goods on, tall mode is set again at the end of the head's third line, so that it
    // stays in force for the goods rows that follow.
    const QString tall = big ? cmd::TALL : QString();
    // The heads of bodies 0, 1 and 4.
    b[0] << rep(QLatin1Char('-'), 48) << tall + goodsHeader(28)
         << cmd::NORMAL + rep(QLatin1Char('-'), 48) + (big ? cmd::TALL : cmd::NORMAL);
    b[1] << rep(QLatin1Char('-'), 42) << tall + goodsHeader(22)
         << cmd::NORMAL + rep(QLatin1Char('-'), 42) + (big ? cmd::TALL : cmd::NORMAL);
    b[4] << rep(QLatin1Char('-'), 48) << goodsHeader(22) << rep(QLatin1Char('-'), 38);
    if (p.Use_yn)
        appendGoodsLines(in.data->goods, in.filter, b);
    bodyTail(in, 48, false, b[0]);
    bodyTail(in, 42, false, b[1]);
    bodyTail(in, 38, true, b[4]);
    return b;
}

// Width 42 picks bodies 1 and 3, any other width bodies 0 and 2. The copies come out in a fixed
// order, each closed by its own cut: customer, delivery, kitchen, then one ticket per goods.
QStringList escposLines(const ComposeInput &in, const std::array<QStringList, 7> &bodies, int columns)
{
    const ReceiptHeader &h = in.data->header;
    const TPRINT_SET &p = *in.printer;
    const bool narrow = columns == 42;
    const QString eq = rep(QLatin1Char('='), columns);
    const QString dash = rep(QLatin1Char('-'), columns);
    const QStringList &body = bodies[narrow ? 1 : 0];
    const QStringList &kitchen = bodies[narrow ? 3 : 2];
    const QString n = copyNumber(h);
    const QString out = p.PRT_OUT.str();
    // Each position of PRT_OUT switches one copy: "1010" prints the customer and the kitchen copy.
    // The length test makes a missing position mean no.
    auto wants = [&](int i) { return out.size() > i && out.at(i) == QLatin1Char('1'); };
    const bool memo = !h.memo.trimmed().isEmpty();
    QStringList t;
    if (wants(0)) {
        t << cmd::INIT_CENTRE_BIG + QStringLiteral("Velto 고객용 (") + n + QLatin1Char(')');
        t << cmd::LEFT_NORMAL + eq;
        t << QStringLiteral("주문시간: ") + h.acpTime;
        t << QStringLiteral("주문유형: ") + h.orderType;
        if (memo)
            t << memoLine(h, p);
        addressOrPickup(h, t);
        t << body;
        t << cmd::FEED_CUT;
    }
    if (wants(1)) {
        t << cmd::CENTRE_BIG + QStringLiteral("Velto 배달용 (") + n + QLatin1Char(')');
        t << cmd::LEFT_NORMAL + eq;
        t << QStringLiteral("주문시간: ") + h.acpTime;
        t << QStringLiteral("주문유형: ") + h.orderType;
        if (!h.endCount.isEmpty())
            t << QStringLiteral("완료횟수: ") + h.endCount + QStringLiteral(" 회");
        if (memo)
            t << memoLine(h, p);
        t << cmd::TALL + QStringLiteral("고객번호: ") + cmd::BIG + func_FormatTelNo(h.cuTel, 0);
        t << cmd::NORMAL + dash;
        addressOrPickup(h, t);
        t << body;
        t << cmd::FEED_CUT;
    }
    if (wants(2)) {
        t << cmd::CENTRE_BIG + QStringLiteral("Velto 주방용 (") + n + QLatin1Char(')');
        t << cmd::LEFT_NORMAL + eq;
        if (in.multiStore)
            t << QStringLiteral("가맹점명: ") + h.storeName;
        if (!h.endCount.isEmpty())
            t << QStringLiteral("완료횟수: ") + h.endCount + QStringLiteral(" 회");
        // Uses the same threshold as copyNumber, so a copy marked as changed also carries the
        // addition number in its heading.
        t << (wholeOr(h.addNo, 0) < 2 ? QStringLiteral("주문내용: 신규") : QStringLiteral("주문내용: 수정"));
        t << QStringLiteral("주문시간: ") + h.acpTime;
        t << QStringLiteral("주문주소: ") + h.address.trimmed();
        t << cmd::LEFT_NORMAL + eq;
        if (memo)
            t << memoLine(h, p);
        t << dash + cmd::TALL;
        t << R(QStringLiteral("상품명"), narrow ? 34 : 40) + L(QStringLiteral("수량"), 8);
        // Tall mode starts after the separator to enlarge the goods rows, and is reset before the
        // closing one.
        t << cmd::NORMAL + dash + cmd::TALL;
        t << kitchen;
        t << cmd::NORMAL + dash + cmd::FEED_CUT;
    }
    if (wants(3)) {
        const int width = narrow ? 34 : 40;
        const int first = narrow ? 17 : 20;
        // Tickets have their own widths instead of a form: 40 + 8 fills 48 columns and 34 + 8
        // fills 42, with the name wrapped at half its width in characters.
        auto ticketLine = [&](const GoodsNode &g) {
            return wrapped(g.name, width, first, L(QString::number(g.qty), 8));
        };
        // The tickets are built from the goods tree rather than from the filtered bodies, so the
        // filter has to be applied again here.
        for (const GoodsNode &g : in.data->goods) {
            if (!in.filter.keeps(g.code))
                continue;
            if (narrow)
                t << cmd::BIG_CENTRE;
            t << cmd::CENTRE_BIG + QStringLiteral("Velto 주방용 (") + n + QLatin1Char(')');
            t << cmd::LEFT_NORMAL;
            t << eq + cmd::TALL;
            t << ticketLine(g);
            for (const GoodsNode &o : g.options)
                t << ticketLine(o);
            t << cmd::NORMAL + eq + cmd::FEED_CUT;
        }
    }
    return t;
}

// Each entry ends with a line break, even one that holds only commands; breaks inside an entry,
// from wrapped names, pass through as ASCII.
QByteArray escposBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        // Commands and ASCII pass as their bytes (NUL included); other text in code page 949.
        qsizetype i = 0;
        while (i < line.size()) {
            if (line.at(i).unicode() < 0x80) {
                out.append(static_cast<char>(line.at(i).unicode()));
                ++i;
                continue;
            }
            // The whole run of non-ASCII characters is encoded in one call, which keeps the two
            // halves of a surrogate pair together.
            qsizetype j = i;
            while (j < line.size() && line.at(j).unicode() >= 0x80)
                ++j;
            out.append(cp949::encode(line.mid(i, j - i)));
            i = j;
        }
        out.append("\r\n");
    }
    return out;
}

} // namespace kv::receipt
