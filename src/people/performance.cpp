// The riders' performance rows and grid.

#include "people/performance.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "people/riders.h"

#include <cmath>

namespace kv::people {

namespace {

// Columns of the reply from "C_5": c counts, a amounts, d distances.
const char kFigureKinds[] = "cacacacaaadcaadd";

} // namespace

// Loads the riders' performance of a period as ready-made texts and puts them into a grid that can
// be filtered. loadPerformance turns each reply column into a count, amount or distance text by
// its kind letter, and fillPerformance appends these figures after the six identity cells. The
// column order of newPerformanceModel must match both that sequence and the column numbers the
// filter reads.
QString countText(const QString &text)
{
    return QString::number(wholeOf(text).value_or(0));
}

// Text that is no number counts as 0 and is shown as "0", not as an empty cell.
QString amountText(const QString &text)
{
    return groupedWhole(decimalOf(text).value_or(0));
}

QString distanceText(const QString &metres)
{
    const double m = decimalOf(metres).value_or(0);
    if (m <= 0)
        return QString();
    // Rounds to tenths of a kilometre before the parts are split, so a carry reaches the whole
    // part: 1960 metres become 19.6, then 20, then 2.0 and show as "2.0Km". A distance of 40
    // metres shows as "0.0Km".
    const double km = std::round(m / 100) / 10;
    // Whole kilometres cut as a double: a distance beyond 64 bits is never converted to a whole number, which
    // wraps.
    const double whole = std::trunc(km);
    // The tenth is rounded, not cut, because 12.3 minus 12 is not exactly 0.3 in binary and
    // cutting could lose a step.
    return groupedWhole(whole) + QLatin1Char('.') + QString::number(std::llround((km - whole) * 10)) +
           QStringLiteral("Km");
}

std::optional<QList<PerformanceRow>> loadPerformance(PeopleServices &services, const QString &stCode,
                                                     const QString &from, const QString &to)
{
    // The notices keep their defaults, so loadPages itself tells the user of a failure and the
    // caller need not repeat it.
    const auto read =
        loadPages(services, kPerformanceProc, QStringLiteral("ADM1"), {stCode, QStringLiteral("M"), from, to});
    if (!read)
        return std::nullopt;
    QList<PerformanceRow> rows;
    for (const ServerReply &reply : read->replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const auto v = [&](int c) { return reply.rowValue(1, i, c); };
            // Column 3 is used twice: formatted for display and raw for the hidden GR_PHONE2
            // column, which the phone search reads.
            PerformanceRow r{v(0), v(1), v(2), func_FormatTelNo(v(3), 0), v(3), v(4), {}};
            for (int c = 5; c <= 19; ++c) {
                // The kind letters start at reply column 5, hence the offset: column 15 takes
                // letter 10, a 'd', and becomes the own-store distance.
                const char kind = kFigureKinds[c - 5];
                r.figures << (kind == 'c' ? countText(v(c)) : kind == 'a' ? amountText(v(c)) : distanceText(v(c)));
            }
            // Column 20 is an average and is handled outside the loop: "4.26" becomes 42600
            // ten-thousandths and shows as "4.3".
            r.figures << averageText(averageTenThousandths(v(20)));
            rows << r;
        }
    return rows;
}

kv::TextRowModel *newPerformanceModel(QObject *parent)
{
    const auto col = [](const char *name, const QString &caption, bool shown = true) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, false};
    };
    // Six identity columns, eleven own-store figures, four figures of other stores and the rating
    // make 22, equal to the six cells and sixteen figures of a filled row.
    QList<kv::GridColumn> cols = {
        col("GR_CODE", QStringLiteral("코드")),    col("GR_NAME", QStringLiteral("이름")),
        col("GR_ENO", QStringLiteral("사원번호")), col("GR_PHONE", QStringLiteral("인증전화번호")),
        col("GR_PHONE2", QString(), false),        col("GR_STATUS", QStringLiteral("상태"))};
    const QStringList own = {QStringLiteral("완료건수"),   QStringLiteral("완료금액"), QStringLiteral("현금건수"),
                             QStringLiteral("현금금액"),   QStringLiteral("카드건수"), QStringLiteral("카드금액"),
                             QStringLiteral("기타건수"),   QStringLiteral("기타금액"), QStringLiteral("배달료"),
                             QStringLiteral("차감수수료"), QStringLiteral("운행거리")};
    const QStringList other = {QStringLiteral("완료건수"), QStringLiteral("배달료"), QStringLiteral("차감수수료"),
                               QStringLiteral("운행거리")};
    for (int i = 0; i < own.size(); ++i)
        cols << kv::GridColumn{QStringLiteral("GR_OWN_%1").arg(i), QStringLiteral("내가게실적\n") + own.at(i), true,
                               false, true};
    for (int i = 0; i < other.size(); ++i)
        cols << kv::GridColumn{QStringLiteral("GR_OTHER_%1").arg(i), QStringLiteral("타가게실적\n") + other.at(i), true,
                               false, true};
    cols << col("GR_POINT", QStringLiteral("평점"));
    auto *model = new kv::TextRowModel(cols, parent);
    // Rows carry the status code, and personStatusText supplies its caption.
    model->setCodeCaption(QStringLiteral("GR_STATUS"), [](const QString &code) { return personStatusText(code); });
    return model;
}

void fillPerformance(kv::TextRowModel &model, const QList<PerformanceRow> &rows)
{
    model.beginBulk();
    model.clearRows();
    for (const PerformanceRow &r : rows) {
        QList<QVariant> cells = {r.code, r.name, r.eno, r.phone, r.phoneRaw, r.status};
        // The figures follow in reply order, so a figure added in the load needs a column at the
        // same place in the model.
        for (const QString &f : r.figures)
            cells << f;
        model.appendRow(cells);
    }
    model.endBulk();
}

void PerformanceFilterModel::setFilter(const PersonFilter &filter)
{
    m_filter = filter;
    invalidateFilter();
}

bool PerformanceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &parent) const
{
    const auto text = [&](int c) { return sourceModel()->index(sourceRow, c, parent).data(Qt::EditRole).toString(); };
    // Columns 5, 1, 4 and 2 are status, name, raw phone and employee number, in the argument order
    // of acceptsPerson. Moving a model column means changing these numbers.
    return m_filter.acceptsPerson(text(5), text(1), text(4), text(2));
}

} // namespace kv::people
