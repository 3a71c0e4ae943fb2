/*
 * Turns stored goods records into editable values, and edited values back into request lines. A
 * sale group comes in through fromRecord and goes out through periodText and timeText inside the
 * two positional value lists. Option rows carry a mark from load, add and modify to saveLines,
 * which picks by it what to send; sendEditorSave joins the lines and makes the call. For a new
 * goods' save of unknown outcome, heldGoodsNumbers has to run before the save and goodsMadeBySave
 * after ST_LIST is read again, since the answer is the difference between the two.
 */
#include "stores/goods/goodseditor.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "stores/goods/goodsupload.h"
#include "stores/storecalls.h"

#include <cmath>

namespace kv::stores {

namespace {

// Commas go before parsing, so "12,000" is read as 12000; text that is no number becomes 0 instead
// of going out as typed.
QString plain(const QString &text)
{
    const auto v = plainNumber(QString(text).remove(QLatin1Char(',')));
    return numberText(v ? *v : 0);
}

// Empty, short or impossible dates ("20240230") give the fallback, so the result is valid as long
// as the fallback is.
QDate ymd(const QString &digits, const QDate &fallback)
{
    const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d : fallback;
}

} // namespace

SaleGroup SaleGroup::fromRecord(const QString &status, const QString &price, const QString &discountPrice,
                                const QString &period, const QString &time, const QString &dayLimit,
                                const QString &onceLimit, const QDate &today)
{
    SaleGroup g;
    bool ok = false;
    // The status passes through a number, so " 02" becomes "2"; unreadable text falls back to "1".
    const int index = status.trimmed().toInt(&ok);
    g.status = QString::number(ok ? index : 1);
    g.price = plain(price);
    g.discountPrice = plain(discountPrice);
    g.dayLimit = plain(dayLimit);
    g.onceLimit = plain(onceLimit);
    g.periodOn = !period.trimmed().isEmpty();
    g.timeOn = !time.trimmed().isEmpty();
    g.discountOn = g.periodOn || g.timeOn;
    // "2024010120241231" splits into 2024-01-01 and 2024-12-31. An unreadable start becomes today
    // and an unreadable end 3000-12-31, that is, practically open-ended.
    g.from = g.periodOn ? ymd(period.left(8), today) : today;
    g.to = g.periodOn ? ymd(period.mid(8, 8), QDate(3000, 12, 31)) : today;
    // "09002130" reads as 09:00 to 21:30. A shorter text leaves the defaults 00:00 to 23:59, with
    // timeOn still set.
    if (g.timeOn && time.size() >= 8) {
        g.fromHH = time.mid(0, 2);
        g.fromMM = time.mid(2, 2);
        g.toHH = time.mid(4, 2);
        g.toMM = time.mid(6, 2);
    }
    return g;
}

QString SaleGroup::periodText() const
{
    // The discount switch overrules the period's own: with it off, the text is empty even while
    // periodOn and the dates are kept. timeText follows the same rule.
    if (!discountOn || !periodOn)
        return {};
    return from.toString(QStringLiteral("yyyyMMdd")) + to.toString(QStringLiteral("yyyyMMdd"));
}

QString SaleGroup::timeText() const
{
    if (!discountOn || !timeOn)
        return {};
    return fromHH + fromMM + toHH + toMM;
}

// The values are told apart by position alone, so their order is the contract with the procedure.
// The name is trimmed, the description goes as typed, and the amounts pass through plain again
// because they may come from controls.
QStringList goodsBaseSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                                const QString &name, const QString &goodsStatus, const SaleGroup &order,
                                const QString &description)
{
    return {stCode,
            goodsNo,
            userId,
            name.trimmed(),
            goodsStatus,
            order.status,
            plain(order.price),
            plain(order.discountPrice),
            order.periodText(),
            order.timeText(),
            plain(order.dayLimit),
            plain(order.onceLimit),
            description};
}

bool barcodeAccepted(const QString &barcode)
{
    if (barcode.isEmpty())
        return true;
    if (barcode.size() > 20)
        return false;
    // Compared with '0' to '9' directly, so digits of other scripts are refused too. The text is
    // never converted, which keeps leading zeros.
    for (const QChar c : barcode)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The barcode is not checked here; barcodeAccepted has to be asked first. A stock count of "3.7"
// goes out as 3, an unreadable one as 0.
QStringList goodsExtraSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                                 const SaleGroup &sell, const QString &barcode, const QString &typeCd,
                                 const QString &detailCd, const QString &stock, const QString &stockCount,
                                 const QString &tax)
{
    return {stCode,
            goodsNo,
            userId,
            sell.status,
            plain(sell.price),
            plain(sell.discountPrice),
            sell.periodText(),
            sell.timeText(),
            plain(sell.dayLimit),
            plain(sell.onceLimit),
            barcode,
            typeCd,
            detailCd,
            stock,
            numberText(std::trunc(plainNumber(stockCount).value_or(0))), // whole pieces, never wrapped through 64 bits
            tax};
}

void OptionEdit::load(const TGOODS_LIST &goods)
{
    rows.clear();
    const QVector<TGOOD_OP> *kinds[] = {&goods.OP1, &goods.OP2, &goods.OP3, &goods.OP4};
    const kv::CodeList *indexes[] = {&goods.SL_OP1, &goods.SL_OP2, &goods.SL_OP3, &goods.SL_OP4};
    for (int k = 0; k < 4; ++k) {
        // The index list and the option list of a kind may differ in length; only positions
        // present in both are read.
        const qsizetype n = std::min(indexes[k]->size(), kinds[k]->size());
        for (qsizetype i = 0; i < n; ++i) {
            const TGOOD_OP &op = kinds[k]->at(i);
            if (op.DATA_STATUS.str() == QLatin1String("0"))
                continue;
            rows.append({QString::number(k + 1), op.DATA_STATUS.str(), op.OPTION_NAME, op.OPTION_PRICE.str(),
                         op.ST_GOODS_OP_NO.str(), QStringLiteral("0")});
        }
    }
}

QString OptionEdit::add(const QString &kind, const QString &name, const QString &price, const QString &status)
{
    if (status == QLatin1String("0"))
        return QStringLiteral("삭제상태는 추가할 수 없습니다.");
    if (name.trimmed().isEmpty())
        return QStringLiteral("옵션명을 입력해야 합니다.");
    const OptionLine line{kind, status, name.trimmed(), plain(price), QString(), QStringLiteral("1")};
    // A new kind "1" joins its own block: with kinds 1, 1, 2, 3 it lands at index 2. Without a
    // kind "2" row it goes to the end, even behind a kind "3".
    if (kind == QLatin1String("1")) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).kind == QLatin1String("2")) {
                rows.insert(i, line);
                return {};
            }
        }
    }
    rows.append(line);
    return {};
}

QString OptionEdit::modify(int row, const QString &kind, const QString &name, const QString &price,
                           const QString &status)
{
    if (row < 0 || row >= rows.size())
        return {};
    OptionLine &line = rows[row];
    if (status == QLatin1String("0")) {
        // A row added here has no number to delete by, so it simply disappears. A loaded row stays
        // with status "0", its name and price untouched, so that saveLines sends the deletion. The
        // return must follow removeAt at once, because line then refers to a removed element.
        if (line.mark == QLatin1String("1")) {
            rows.removeAt(row);
            return {};
        }
        line.status = status;
    } else {
        line.name = name.trimmed();
        line.price = plain(price);
        line.status = status;
    }
    // An added row keeps mark "1" however often it is edited; with "2" it would be sent as an
    // existing option.
    if (line.mark != QLatin1String("1"))
        line.mark = QStringLiteral("2");
    // The kind is never written, but the other edits are already applied when this message is
    // returned.
    return status != QLatin1String("0") && kind != line.kind ? QStringLiteral("옵션종류는 변경되지 않습니다.")
                                                             : QString();
}

QList<QStringList> OptionEdit::saveLines(const QString &stCode, const QString &userId, const QString &goodsNo,
                                         int *unnamedRow) const
{
    *unnamedRow = -1;
    // All rows are checked before any line is built, unchanged and deleted ones included, so one
    // blank name stops the whole save. An empty result with unnamedRow at -1 means there is
    // nothing to send.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).name.trimmed().isEmpty()) {
            *unnamedRow = i;
            return {};
        }
    }
    QList<QStringList> lines;
    for (const OptionLine &r : rows) {
        if (r.mark == QLatin1String("0"))
            continue;
        lines.append({stCode, userId, r.mark == QLatin1String("1") ? QString() : r.number, goodsNo, r.status, r.kind,
                      r.name, r.price, QStringLiteral("0")});
    }
    return lines;
}

QList<QStringList> addOnSaveLines(const QString &stCode, const QString &goodsNo, const QList<AddOnCandidate> &rows)
{
    QList<QStringList> lines;
    for (const AddOnCandidate &r : rows) {
        // Only rows unchecked both at loading and now are skipped. With A checked, B never linked
        // and C just unchecked, A goes as "1" with order 0 and C as "0" with order 1: the order
        // counts lines sent, not rows.
        if (!r.checked && r.checked == r.loaded)
            continue;
        lines.append({stCode, r.checked ? QStringLiteral("1") : QStringLiteral("0"), goodsNo, r.goodsNo,
                      QString::number(lines.size())});
    }
    return lines;
}

kv::Outcome sendEditorSave(StoreCalls &calls, const QString &proc, const QList<QStringList> &lines, bool bulk)
{
    const auto params = joinRows(lines);
    if (!params) {
        // The refusal is built by hand with sent false, so the caller can tell it from one the
        // server gave.
        kv::Outcome refused;
        refused.kind = kv::OutcomeKind::Refused;
        refused.sent = false;
        refused.msg = kv::kSeparatorRefused;
        calls.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return refused;
    }
    // The column count is taken from the first line, so all lines of a bulk save need the same
    // width. The empty check guards first(), which must not be called on an empty list.
    const kv::Outcome outcome = bulk ? callOutcome(calls, proc, kBulkCall, *params, QString::number(lines.size()),
                                                   QString::number(lines.isEmpty() ? 0 : lines.first().size()))
                                     : callOutcome(calls, proc, kSingleCall, *params);
    if (outcome.refused()) {
        const QString told = outcome.code + QLatin1Char(':') + outcome.msg;
        calls.showMsg(bulk ? LAN_FAIL + QStringLiteral("\r\n") + told : told, outcome.boxKind());
    }
    return outcome;
}

QSet<QString> heldGoodsNumbers(const QString &stCode)
{
    QSet<QString> numbers;
    // gsl_StNo and ST_LIST run in parallel: a store's position in one is its index in the other.
    // The bounds check covers an unknown store and a shorter ST_LIST.
    const qsizetype s = gsl_StNo.indexOf(stCode);
    if (s < 0 || s >= ST_LIST.size())
        return numbers;
    for (const QString &no : ST_LIST.at(s).SL_GOODS_NO)
        numbers.insert(no);
    return numbers;
}

// Example: 11 and 12 were held, and the re-read list has 11 "Tea", 13 "Tea" and 14 "Milk". For
// "Tea" the result is 13, since 11 was there before and 14 has another name. Names are compared
// trimmed because the base save sends them trimmed.
QString goodsMadeBySave(const QString &stCode, const QSet<QString> &heldBefore, const QString &name)
{
    const qsizetype s = gsl_StNo.indexOf(stCode);
    if (s < 0 || s >= ST_LIST.size())
        return {};
    const TST_LIST &store = ST_LIST.at(s);
    QString made;
    for (const TGOODS_LIST &g : store.GOODS_LIST) {
        const QString no = g.ST_GOODS_NO.str();
        if (no.isEmpty() || heldBefore.contains(no) || g.DATA_STATUS.str() == QLatin1String("0"))
            continue;
        if (g.GOODS_NAME.trimmed() == name.trimmed())
            made = no; // the last one: the newest of the store's goods of that name
    }
    return made;
}

QList<AddOnListRow> addOnCandidates(const TST_LIST &store, const QString &goodsNo)
{
    QList<AddOnListRow> rows;
    const qsizetype n = std::min(store.GOODS_LIST.size(), store.SL_GOODS_NO.size());
    // Points into store.GOODS_LIST, which stays unchanged throughout, so the pointer holds until
    // the links are read.
    const TGOODS_LIST *edited = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        const TGOODS_LIST &g = store.GOODS_LIST.at(i);
        const QString no = g.ST_GOODS_NO.str();
        if (no == goodsNo) {
            edited = &g;
            continue;
        }
        // A goods without a number cannot be linked; a deleted one is no candidate.
        if (no.isEmpty() || g.DATA_STATUS.str() == QLatin1String("0"))
            continue;
        rows.append({no, g.GOODS_NAME, g.ORD_PRICE.str(), QString()});
    }
    // Without the edited goods in the list its links are unknown, and the candidates are returned
    // with none marked.
    if (!edited)
        return rows;
    // Links are matched in a second pass because the edited goods may stand anywhere in the list.
    // A link to a goods that is no candidate, such as a deleted one, matches no row and is passed
    // over.
    const qsizetype links = std::min(edited->ADD.size(), edited->SL_ADD.size());
    for (qsizetype i = 0; i < links; ++i) {
        const TGOOD_OP &link = edited->ADD.at(i);
        if (link.DATA_STATUS.str() == QLatin1String("0"))
            continue;
        for (AddOnListRow &c : rows) {
            if (c.goodsNo == link.ST_GOODS_OP_NO.str()) {
                c.linkNo = c.goodsNo;
                break;
            }
        }
    }
    return rows;
}

} // namespace kv::stores
