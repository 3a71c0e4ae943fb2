/*
 * Fills the template from a store's live options and add-ons, and turns a filled workbook back
 * into server calls. Uploading has two stages. planOptionUpload only reads: it checks the layout,
 * then each row, and returns a plan of valid entries, listed problems and possibly a refusal of
 * the whole file. runOptionUpload takes that plan and sends mark "0", the add-ons, the options and
 * mark "1", in that order, because the first mark clears what the rows then refill. Its report
 * collects refusals and lost replies, and boxes() turns them into messages.
 */
#include "stores/goods/optionupload.h"

#include "channel/reply.h"
#include "foundation/records/records_store.h"
#include "foundation/text/params.h"
#include "stores/goods/goodsupload.h"

namespace kv::stores {

namespace {

// Sheet rows count from 1; rows 1 and 2 hold the bands and captions that planOptionUpload checks.
constexpr int kFirstDataRow = 3;
const QString kFailHead = QStringLiteral("실패상품\r\n");

QString cellName(int row, int column)
{
    return QString::number(row) + QStringLiteral("행 ") + kv::sheet::columnName(column) + QStringLiteral("열: ");
}

// Both ends of the column range are included, and a cell of spaces counts as blank.
bool blank(const kv::sheet::Sheet &sheet, int row, int from, int to)
{
    for (int c = from; c <= to; ++c)
        if (!sheet.cell(row, c).trimmed().isEmpty())
            return false;
    return true;
}

// Each band has its own cursor, so a new row is made only when this band has passed the longest
// one so far. After three options, the first add-on lands in row 0 beside the first option and the
// list stays at three rows. from plus the number of values must not exceed 10.
void appendLive(QList<QStringList> &rows, int &cursor, int from, const QStringList &values)
{
    if (cursor >= rows.size())
        rows.append(QStringList(10));
    for (int i = 0; i < values.size(); ++i)
        rows[cursor][from + i] = values.at(i);
    ++cursor;
}

// A refused row's entry with the server's text, when it gave one.
QString refusedEntry(const QString &entry, const kv::Outcome &outcome)
{
    return outcome.msg.isEmpty() ? entry : entry + QStringLiteral(" - ") + outcome.msg;
}

// A refusal's box: the window's own words, then the server's text when it gave one.
QString refusedBox(const QString &text, const QString &serverText)
{
    return serverText.isEmpty() ? text : text + QStringLiteral("\r\n") + serverText;
}

} // namespace

QStringList optionSheetBands()
{
    const QString addOn = QStringLiteral("추가상품입력");
    const QString option = QStringLiteral("옵션상품입력");
    return {addOn, addOn, addOn, addOn, addOn, option, option, option, option, option};
}

QStringList optionSheetCaptions()
{
    return {QStringLiteral("상품명"),
            QStringLiteral("상품번호"),
            QStringLiteral("추가상품명"),
            QStringLiteral("추가상품번호"),
            QString(),
            QStringLiteral("상품명"),
            QStringLiteral("상품번호"),
            QStringLiteral("옵션번호(1~4)"),
            QStringLiteral("옵션상품명"),
            QStringLiteral("옵션가격")};
}

QList<QStringList> optionTemplateRows(const TST_LIST &store)
{
    QList<QStringList> rows;
    int addOnCursor = 0;
    int optionCursor = 0;
    // The number list and the record list run in parallel, so the shorter length bounds the index;
    // the same holds for the options and add-ons below.
    const qsizetype count = std::min(store.SL_GOODS_NO.size(), store.GOODS_LIST.size());
    for (qsizetype i = 0; i < count; ++i) {
        const TGOODS_LIST &g = store.GOODS_LIST.at(i);
        const QString goodsNo = g.ST_GOODS_NO.str();
        for (int k = 0; k < 4; ++k) {
            const QVector<TGOOD_OP> &ops = g.*kGoodsOptionKinds[k].ops;
            const qsizetype n = std::min((g.*kGoodsOptionKinds[k].index).size(), ops.size());
            for (qsizetype o = 0; o < n; ++o) {
                const TGOOD_OP &op = ops.at(o);
                if (op.DATA_STATUS.str() != QLatin1String("1"))
                    continue;
                // Index 5 is the sixth sheet column, where the option band starts; the add-on band
                // starts at index 0.
                appendLive(rows, optionCursor, 5,
                           {g.GOODS_NAME, goodsNo, op.OPTION_TYPE.str(), op.OPTION_NAME, op.OPTION_PRICE.str()});
            }
        }
        const qsizetype n = std::min(g.SL_ADD.size(), g.ADD.size());
        for (qsizetype a = 0; a < n; ++a) {
            const TGOOD_OP &add = g.ADD.at(a);
            if (add.DATA_STATUS.str() != QLatin1String("1"))
                continue;
            // A link holds its own goods in ST_GOODS_NO and the offered goods in ST_GOODS_OP_NO, as the goods
            // load fills it; "추가상품번호" is the offered goods, so the template uploads back as it was.
            appendLive(rows, addOnCursor, 0, {g.GOODS_NAME, goodsNo, add.OPTION_NAME, add.ST_GOODS_OP_NO.str()});
        }
    }
    return rows;
}

QString OptionSheetPlan::partialQuestion() const
{
    return QStringLiteral("잘못된 행이 있습니다.\r\n") + problems.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\n올바른 %1행만 업로드하시겠습니까?").arg(addOns.size() + options.size());
}

// The checks run from the file inwards: read error, bands, captions, rows. The first three stop at
// the first fault with a refusal, while row faults are gathered so the user sees them together.
OptionSheetPlan planOptionUpload(const kv::sheet::SheetResult &read, const QSet<QString> &storeGoods)
{
    OptionSheetPlan plan;
    if (!read.ok()) {
        plan.refusal = kv::sheet::sheetErrorText(read.error);
        return plan;
    }
    const kv::sheet::Sheet &sheet = read.sheet;
    const QStringList bands = optionSheetBands();
    const QStringList captions = optionSheetCaptions();
    // Only the first cell of each band is compared; the other cells of row 1 may hold anything.
    for (int c : {1, 6}) {
        if (sheet.cell(1, c).trimmed() != bands.at(c - 1)) {
            plan.refusal = QStringLiteral("엑셀 양식이 다릅니다.\r\n1행 %1열은 \"%2\"이어야 합니다.")
                               .arg(kv::sheet::columnName(c), bands.at(c - 1));
            return plan;
        }
    }
    for (int c = 1; c <= captions.size(); ++c) {
        if (sheet.cell(2, c).trimmed() != captions.at(c - 1)) {
            // The three-argument form of arg() replaces the markers in one pass, so a "%1" typed
            // into the caption cell is shown as it stands.
            plan.refusal = QStringLiteral("엑셀 양식이 다릅니다.\r\n2행 %1열 제목이 \"%2\"이어야 합니다. (\"%3\")")
                               .arg(kv::sheet::columnName(c), captions.at(c - 1), sheet.cell(2, c));
            return plan;
        }
    }

    for (int r = kFirstDataRow; r <= sheet.rowCount(); ++r) {
        const bool addOnBlank = blank(sheet, r, 1, 4);
        const bool optionBlank = blank(sheet, r, 6, 10);
        // A blank row is skipped and does not end the reading, so entries below a gap still count.
        // Column 5 belongs to neither half and is not looked at.
        if (addOnBlank && optionBlank)
            continue;
        ++plan.dataRows;
        auto problem = [&](int column, const QString &reason) { plan.problems << cellName(r, column) + reason; };
        // Leaves the trimmed text in out and records a problem when it fails. The match is by
        // text, so "0012" does not find goods "12".
        auto goodsNumber = [&](int column, QString *out) {
            *out = sheet.cell(r, column).trimmed();
            if (out->isEmpty()) {
                problem(column, QStringLiteral("상품번호가 없습니다"));
                return false;
            }
            if (out->contains(kParamSep) || !storeGoods.contains(*out)) {
                problem(column, QStringLiteral("가맹점에 없는 상품번호입니다 (") + *out + QLatin1Char(')'));
                return false;
            }
            return true;
        };
        // The halves of a sheet row are judged separately: a bad add-on does not hold back a good
        // option beside it, and one row can yield both.
        if (!addOnBlank) {
            AddOnRow row{r, {}, {}};
            // The second number is checked only if the first passed, so a row's add-on half adds
            // at most one problem.
            if (goodsNumber(2, &row.goodsNo) && goodsNumber(4, &row.addOnNo))
                plan.addOns << row;
        }
        if (!optionBlank) {
            OptionRow row{r, {}, {}, {}, {}};
            // Leaving the loop body here is right only because the option half comes last; a step
            // added after it would be skipped for refused options.
            if (!goodsNumber(7, &row.goodsNo))
                continue;
            row.kind = sheet.cell(r, 8).trimmed();
            // The length test is needed because text order alone would let "10" through, as it
            // sorts between "1" and "4".
            if (row.kind.size() != 1 || row.kind < QLatin1String("1") || row.kind > QLatin1String("4")) {
                problem(8, QStringLiteral("옵션번호는 1~4 중 하나여야 합니다"));
                continue;
            }
            // The name is kept with its outer spaces; trimming serves only the empty test.
            row.name = sheet.cell(r, 9);
            if (row.name.trimmed().isEmpty()) {
                problem(9, QStringLiteral("옵션상품명이 없습니다"));
                continue;
            }
            if (row.name.contains(kParamSep)) {
                problem(9, QStringLiteral("사용할 수 없는 문자(│)가 있습니다"));
                continue;
            }
            // Thousands commas are dropped before parsing, so "1,500" is read as 1500. Zero is
            // accepted.
            const auto price = plainNumber(sheet.cell(r, 10).remove(QLatin1Char(',')));
            if (!price || *price < 0) {
                problem(10, QStringLiteral("옵션가격이 0 이상의 숫자가 아닙니다"));
                continue;
            }
            row.price = numberText(*price);
            plan.options << row;
        }
    }
    // A plan without a valid entry always gets a refusal, so the caller need not test for that
    // case separately.
    if (!plan.hasValidRows())
        plan.refusal = plan.problems.isEmpty()
                           ? QStringLiteral("업로드할 옵션상품 및 추가상품이 없습니다.")
                           : QStringLiteral("업로드할 수 있는 행이 없습니다. 기존 옵션은 그대로 둡니다.\r\n") +
                                 plan.problems.join(QStringLiteral("\r\n"));
    return plan;
}

kv::Outcome optionMarkOutcome(StoreCalls &calls, const QString &stCode, const QString &flag)
{
    return sendUploadRow(calls, kOptionMarkProc, {stCode, flag});
}

OptionUploadReport runOptionUpload(StoreCalls &calls, const OptionSheetPlan &plan, const QString &stCode,
                                   const QString &userId)
{
    OptionUploadReport report;
    // This must come before the first mark, which deletes the store's options; a refused or empty
    // plan returns an untouched report.
    if (!plan.refusal.isEmpty() || !plan.hasValidRows())
        return report;
    // Nothing follows a first mark that was refused or whose reply was lost: rows added after an unknown
    // delete could stand beside the old ones.
    const kv::Outcome marked = optionMarkOutcome(calls, stCode, QStringLiteral("0"));
    if (marked.unknown()) {
        report.markUnknown = true;
        return report;
    }
    if (!marked.done()) {
        report.markFailed = true;
        report.refusal = marked.msg;
        return report;
    }
    // The heading goes in with the first entry, so an empty failures text means that no row was
    // refused.
    auto fail = [&](int row, const QString &entry) {
        if (report.failures.isEmpty())
            report.failures = kFailHead;
        report.failures += QString::number(row) + QStringLiteral("행 ") + entry + QStringLiteral("\r\n");
    };
    // One row: added, refused (listed with the server's text) or unknown (the run stops there).
    const auto send = [&](int row, const QString &entry, const QString &proc, const QStringList &values) {
        const kv::Outcome outcome = sendUploadRow(calls, proc, values);
        if (outcome.unknown()) {
            // The row number also serves as the stop flag for both loops and the closing mark.
            // Planned rows start at 3, so 0 can mean "not stopped".
            report.stoppedAtRow = row;
            report.unknown = QString::number(row) + QStringLiteral("행 ") + entry;
        } else if (outcome.done()) {
            ++report.added;
        } else {
            fail(row, refusedEntry(entry, outcome));
        }
    };
    // The number rises before each send whatever the outcome: if the second of three add-ons is
    // refused, the added ones carry 1 and 3. Options start again from 1.
    int sequence = 0;
    for (const AddOnRow &row : plan.addOns) {
        // After a stop the loops only count. With three add-ons and two options, a lost reply on
        // the second add-on leaves notSent at 1 + 2 = 3.
        if (report.stoppedAtRow) {
            ++report.notSent;
            continue;
        }
        const QString entry =
            QStringLiteral("상품번호:") + row.goodsNo + QStringLiteral(",추가상품번호:") + row.addOnNo;
        send(row.row, entry, kAddOnSaveProc, {stCode, row.goodsNo, row.addOnNo, QString::number(++sequence)});
    }
    sequence = 0;
    for (const OptionRow &row : plan.options) {
        if (report.stoppedAtRow) {
            ++report.notSent;
            continue;
        }
        const QString entry = QStringLiteral("상품번호:") + row.goodsNo + QStringLiteral(",옵션명:") + row.kind +
                              QLatin1Char('/') + row.name;
        send(row.row, entry, kOptionSaveProc,
             {stCode, userId, row.goodsNo, row.kind, row.name, row.price, QString::number(++sequence)});
    }
    // A run that lost the connection does not wait again for the closing mark.
    if (!report.stoppedAtRow) {
        const kv::Outcome closed = optionMarkOutcome(calls, stCode, QStringLiteral("1"));
        report.closeUnknown = closed.unknown();
        // An outcome is done, unknown or refused, and refused is what remains. The refusal field
        // can be reused because a refused first mark has already returned.
        report.closeFailed = !closed.done() && !closed.unknown();
        if (report.closeFailed)
            report.refusal = closed.msg;
    }
    return report;
}

// Trouble with the first mark gives a single box, since no row followed it. Otherwise the refused
// rows come first, then either the stop or the closing mark's trouble, never both, because a
// stopped run skips that mark. A run without trouble gives an empty list.
QStringList OptionUploadReport::boxes() const
{
    QStringList out;
    if (markFailed)
        return {refusedBox(QStringLiteral("초기화하는데 실패하였습니다."), refusal)};
    if (markUnknown)
        return {kv::unknownOutcomeText() +
                QStringLiteral("\r\n\r\n초기화 요청의 응답을 받지 못해 기존 옵션상품 및 추가상품이 삭제되었는지 알 수 "
                               "없습니다.\r\n업로드하지 않았습니다. 목록을 다시 불러옵니다.")};
    if (!failures.isEmpty())
        out << failures;
    if (stoppedAtRow)
        out << uploadStoppedText(unknown, stoppedAtRow, notSent) +
                   QStringLiteral("기존 옵션상품 및 추가상품은 이미 삭제되었습니다. 목록을 다시 불러옵니다.");
    if (closeUnknown)
        out << kv::unknownOutcomeText() +
                   QStringLiteral("\r\n\r\n업로드를 마치는 요청의 응답을 받지 못했습니다. 목록을 다시 불러옵니다.");
    if (closeFailed)
        out << refusedBox(QStringLiteral("저장하는데 실패하였습니다."), refusal);
    return out;
}

} // namespace kv::stores
