/*
 * Turns a goods sheet into rows to add and sends them to the server one by one. planGoodsUpload
 * checks the whole sheet before anything is sent and gives a refusal, or the good rows together
 * with the problems found; runGoodsUpload sends those rows in order, and goodsUploadBoxes makes
 * the messages from plan and report. A row that is wrong or refused does not hold up the others,
 * but a row of unknown outcome ends the sending, since it may already have been added. Row numbers
 * are the sheet's own, with the captions in row 1.
 */
#include "stores/goods/goodsupload.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace kv::stores {

namespace {

// The sheet's columns from the name on, in the order the download writes them.
enum SheetColumn
{
    // Counted from 1, as sheet.cell counts, so the name is column 2 and the last limit column 8.
    // goodsSheetCaptions holds the same order one index lower; a column moved in one must be moved
    // in the other.
    kNameColumn = 2,
    kPriceColumn,
    kDiscountColumn,
    kPeriodColumn,
    kTimeColumn,
    kDayLimitColumn,
    kOnceLimitColumn
};
// Counted in UTF-8 bytes, not characters. A Hangul syllable takes three, so 33 of them (99 bytes)
// pass and 34 (102 bytes) are skipped.
constexpr int kMaxNameBytes = 100;

const QString kAllDay = QStringLiteral("00002359");

bool blankRow(const QStringList &row)
{
    for (const QString &cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

QString rowName(int row, const QString &name)
{
    return QString::number(row) + QStringLiteral("행 (") + name + QLatin1Char(')');
}

// "yyyy-mm-dd~yyyy-mm-dd" -> 16 digits; nothing when not a real range.
std::optional<QString> periodDigits(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})~(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate start(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QDate end(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks the shape and QDate the calendar: "2023-02-29" has the right shape but is
    // no date. Start and end may be the same day. "2024-02-01~2024-02-29" gives
    // "2024020120240229".
    if (!start.isValid() || !end.isValid() || end < start)
        return std::nullopt;
    return start.toString(QStringLiteral("yyyyMMdd")) + end.toString(QStringLiteral("yyyyMMdd"));
}

// "hh:nn~hh:nn" -> 8 digits; nothing when not two real times.
std::optional<QString> timeDigits(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2}):(\\d{2})~(\\d{2}):(\\d{2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Each time is checked by itself and the two are not compared, so "22:00~02:00", running past
    // midnight, gives "22000200". "24:00" is refused, as QTime's hours end at 23.
    if (!QTime(m.captured(1).toInt(), m.captured(2).toInt()).isValid() ||
        !QTime(m.captured(3).toInt(), m.captured(4).toInt()).isValid())
        return std::nullopt;
    return m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
}

} // namespace

// planGoodsUpload wants these captions word for word in row 1, apart from spaces around them.
// Changing one here makes sheets with the earlier caption be refused.
QStringList goodsSheetCaptions()
{
    return {QStringLiteral("순번"),
            QStringLiteral("상품명"),
            QStringLiteral("주문배달가격"),
            QStringLiteral("주문배달할인가"),
            QStringLiteral("주문배달 할인기간"),
            QStringLiteral("주문배달 할인시간"),
            QStringLiteral("주문배달 1일 제한"),
            QStringLiteral("주문배달 1회 제한")};
}

QString SheetProblem::text() const
{
    return QString::number(row) + QStringLiteral("행 ") + kv::sheet::columnName(column) + QStringLiteral("열 (") +
           name + QStringLiteral("): ") + reason;
}

std::optional<double> plainNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(double value)
{
    // Whole numbers below 1e15 go through qint64, so 12000 becomes "12000" without a decimal
    // point, and the bound keeps the cast well within range. Other values are rounded first, which
    // turns 0.30000000000000004 into "0.3".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen significant digits, written out in plain digits: the server reads no exponent ("1e+20").
    const double rounded = QString::number(value, 'g', 15).toDouble();
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
}

// Trouble with the sheet as a whole sets refusal and ends the planning; trouble in a row costs
// just that row. Each skipped row adds exactly one problem, so rows and problems together make up
// dataRows. The totals in goodsUploadBoxes rely on this.
GoodsSheetPlan planGoodsUpload(const kv::sheet::SheetResult &read)
{
    GoodsSheetPlan plan;
    if (!read.ok()) {
        plan.refusal = kv::sheet::sheetErrorText(read.error);
        return plan;
    }
    const kv::sheet::Sheet &sheet = read.sheet;
    const QStringList captions = goodsSheetCaptions();
    // Tested before the captions, because such a sheet would fail there too, with a message that
    // does not say which column to remove.
    if (sheet.cell(1, 3).trimmed() == kGoodsNoCaption) {
        plan.refusal = QStringLiteral("C열이 \"상품번호\"인 관리자용 다운로드 파일입니다.\r\n"
                                      "상품번호 열을 지운 뒤 업로드하세요.");
        return plan;
    }
    for (int c = 1; c <= captions.size(); ++c) {
        if (sheet.cell(1, c).trimmed() != captions.at(c - 1)) {
            plan.refusal = QStringLiteral("엑셀 양식이 다릅니다.\r\n%1열 제목이 \"%2\"이어야 합니다. (\"%3\")")
                               .arg(kv::sheet::columnName(c), captions.at(c - 1), sheet.cell(1, c));
            return plan;
        }
    }

    for (int r = 2; r <= sheet.rowCount(); ++r) {
        // sheet.rows counts from 0 while r and sheet.cell count from 1. Rows of nothing but spaces
        // are passed over before dataRows is raised, so they appear in no total.
        if (blankRow(sheet.rows.at(r - 1)))
            continue;
        ++plan.dataRows;
        GoodsUploadEntry entry;
        entry.row = r;
        entry.name = sheet.cell(r, kNameColumn);
        // This just notes the problem; the caller must still continue, or the row would be planned
        // as well. The list decides the message box: period and time problems go under dates, and
        // the rest, names and limits included, under prices.
        auto skip = [&](int column, const QString &reason, GoodsProblemList list = GoodsProblemList::Price) {
            plan.problems.append({r, column, entry.name.trimmed(), reason, list});
        };
        if (entry.name.trimmed().isEmpty()) {
            skip(kNameColumn, QStringLiteral("상품명이 없습니다"));
            continue;
        }
        if (entry.name.toUtf8().size() > kMaxNameBytes) {
            skip(kNameColumn, QStringLiteral("상품명이 너무 깁니다"));
            continue;
        }
        // The separator would shift every value the server reads after it.
        bool separator = false;
        // The first column is left out because its value is not sent. The loop ends at the first
        // hit, which keeps it to one problem for the row.
        for (int c = kNameColumn; c <= kOnceLimitColumn && !separator; ++c) {
            if (sheet.cell(r, c).contains(kParamSep)) {
                skip(c, QStringLiteral("사용할 수 없는 문자(│)가 있습니다"));
                separator = true;
            }
        }
        if (separator)
            continue;

        // The price is required: an empty cell is not a number and skips the row, while 0 is
        // accepted.
        const auto price = plainNumber(sheet.cell(r, kPriceColumn));
        if (!price || *price < 0) {
            skip(kPriceColumn, QStringLiteral("가격이 0 이상의 숫자가 아닙니다"));
            continue;
        }
        entry.price = numberText(*price);

        // Optional numbers: empty is 0, anything else must be a number of at least 0.
        auto optionalNumber = [&](int column, QString *out) {
            const QString cell = sheet.cell(r, column).trimmed();
            if (cell.isEmpty()) {
                *out = QStringLiteral("0");
                return true;
            }
            const auto value = plainNumber(cell);
            if (!value || *value < 0) {
                skip(column, QStringLiteral("0 이상의 숫자가 아닙니다"));
                return false;
            }
            *out = numberText(*value);
            return true;
        };
        if (!optionalNumber(kDiscountColumn, &entry.discount))
            continue;
        // Equal values pass: with a price of 10000, a discount value of 10000 is kept and 10001 is
        // skipped.
        if (entry.discount.toDouble() > *price) {
            skip(kDiscountColumn, QStringLiteral("할인가가 가격보다 큽니다"));
            continue;
        }

        const QString period = sheet.cell(r, kPeriodColumn).trimmed();
        if (!period.isEmpty()) {
            const auto digits = periodDigits(period);
            if (!digits) {
                skip(kPeriodColumn, QStringLiteral("기간은 yyyy-mm-dd~yyyy-mm-dd 형식이어야 합니다"),
                     GoodsProblemList::Date);
                continue;
            }
            entry.period = *digits;
        }
        const QString time = sheet.cell(r, kTimeColumn).trimmed();
        if (!time.isEmpty()) {
            const auto digits = timeDigits(time);
            if (!digits) {
                skip(kTimeColumn, QStringLiteral("시간은 hh:nn~hh:nn 형식이어야 합니다"), GoodsProblemList::Date);
                continue;
            }
            entry.time = *digits;
        } else if (!entry.period.isEmpty()) {
            // A period without a time covers the whole day. A time without a period is kept as
            // given, and with neither both stay empty.
            entry.time = kAllDay;
        }

        // The || stops at the first bad limit, so a row with two bad limits still adds one
        // problem.
        if (!optionalNumber(kDayLimitColumn, &entry.dayLimit) || !optionalNumber(kOnceLimitColumn, &entry.onceLimit))
            continue;
        plan.rows.append(entry);
    }
    // A sheet whose rows all had problems is not refused here. Its plan has no rows to send, but
    // the problems are still told.
    if (plan.dataRows == 0)
        plan.refusal = QStringLiteral("업로드할 상품이 없습니다.");
    return plan;
}

// The values are read by position, so their order and number must not change. The upload passes an
// empty goods number, since its rows are new goods.
QStringList goodsSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                            const GoodsUploadEntry &entry, const QString &description)
{
    return {stCode,      goodsNo,        userId,       entry.name, QStringLiteral("1"), QStringLiteral("1"),
            entry.price, entry.discount, entry.period, entry.time, entry.dayLimit,      entry.onceLimit,
            description};
}

kv::Outcome sendUploadRow(StoreCalls &calls, const QString &proc, const QStringList &values)
{
    const auto params = joinParams(values);
    if (!params) { // checked while planning; kept for safety
        kv::Outcome refused;
        // Given as a refusal and not as unknown, because nothing was sent; runGoodsUpload then
        // lists the row as refused and goes on with the next.
        refused.kind = kv::OutcomeKind::Refused;
        refused.sent = false;
        refused.msg = kv::kSeparatorRefused;
        return refused;
    }
    return callOutcome(calls, proc, kSingleCall, *params);
}

QString uploadStoppedText(const QString &unknownRow, int stoppedAtRow, int notSent)
{
    // The unknown-outcome text first, as every write of unknown outcome is told; then the row it concerns.
    return kv::unknownOutcomeText() + QStringLiteral("\r\n\r\n응답을 받지 못해 추가되었는지 알 수 없는 행\r\n%1\r\n\r\n"
                                                     "%2행에서 업로드를 중단했습니다. (보내지 않은 행 %3)\r\n")
                                          .arg(unknownRow)
                                          .arg(stoppedAtRow)
                                          .arg(notSent);
}

GoodsUploadReport runGoodsUpload(StoreCalls &calls, const GoodsSheetPlan &plan, const QString &stCode,
                                 const QString &userId)
{
    GoodsUploadReport report;
    if (!plan.refusal.isEmpty())
        return report;
    for (qsizetype i = 0; i < plan.rows.size(); ++i) {
        const GoodsUploadEntry &entry = plan.rows.at(i);
        // stoppedAtRow is 0 until a stop, which cannot be mistaken for a row since data starts at
        // row 2. After a stop the loop runs on just to list what was not sent: with rows 2 to 5
        // and no reply for row 3, row 2 has had its answer, row 3 is unknown, and rows 4 and 5 are
        // listed.
        if (report.stoppedAtRow) {
            report.notSent << rowName(entry.row, entry.name);
            continue;
        }
        const kv::Outcome outcome =
            sendUploadRow(calls, kGoodsSaveProc, goodsSaveValues(stCode, QString(), userId, entry));
        if (outcome.unknown()) {
            // Sent, and perhaps carried out: never counted among the rows not sent, never sent again here.
            report.stoppedAtRow = entry.row;
            report.unknown = rowName(entry.row, entry.name);
            continue;
        }
        if (outcome.done()) {
            ++report.added;
            continue;
        }
        report.refused << rowName(entry.row, entry.name) + QLatin1Char('-') + outcome.code + QLatin1Char(':') +
                              outcome.msg;
    }
    return report;
}

QStringList goodsUploadBoxes(const GoodsSheetPlan &plan, const GoodsUploadReport &report)
{
    QStringList boxes;
    QStringList dates;
    QStringList prices;
    for (const SheetProblem &p : plan.problems)
        (p.list == GoodsProblemList::Date ? dates : prices) << p.text();
    if (!dates.isEmpty())
        boxes << QStringLiteral("날짜 형식이 잘못 입력되었습니다.\r\n") + dates.join(QStringLiteral("\r\n"));
    if (!report.refused.isEmpty())
        boxes << QStringLiteral("입력에 실패하였습니다.\r\n") + report.refused.join(QStringLiteral("\r\n"));
    if (report.stoppedAtRow) {
        QString text = uploadStoppedText(report.unknown, report.stoppedAtRow, int(report.notSent.size()));
        if (!report.notSent.isEmpty())
            text += QStringLiteral("보내지 않은 행:\r\n") + report.notSent.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n");
        // This tells the user that the list is read again, but the reading is not done here, so
        // the caller has to do it.
        boxes << text + QStringLiteral("상품 목록을 다시 불러옵니다.");
    }
    if (!prices.isEmpty())
        boxes << QStringLiteral("상품가격이 잘못입력되거나\r\n할인금액이 상품가격보다 크게 입력되었습니다.\r\n") +
                     prices.join(QStringLiteral("\r\n"));
    // Added whatever happened, and the parts add up to the total. With 10 rows, 2 of them skipped,
    // then 2 added, 1 refused and no reply for the next, 4 are left unsent: 2 + 1 + 2 + 1 + 4 =
    // 10.
    boxes << QStringLiteral("전체 %1행: 등록 %2, 서버 거부 %3, 건너뜀 %4, 결과 모름 %5, 미전송 %6")
                 .arg(plan.dataRows)
                 .arg(report.added)
                 .arg(report.refused.size())
                 .arg(plan.problems.size())
                 .arg(report.unknown.isEmpty() ? 0 : 1)
                 .arg(report.notSent.size());
    return boxes;
}

} // namespace kv::stores
