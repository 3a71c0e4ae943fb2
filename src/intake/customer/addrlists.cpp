/*
 * Builds the rows of the address pickers and applies what the user picks there to a store's
 * frequent places. keypadText and dongClickText edit the search text; filterPlaces then splits it
 * with textFilter, turns the consonant row into a range with consonantRange, and returns the
 * indexes of the places that pass. The functions keep no state between calls and work from their
 * arguments alone. Some row texts are read back as input, so those labels and the comparisons that
 * read them have to change together.
 */
#include "intake/customer/addrlists.h"

#include "foundation/records/orderhelpers.h"
#include "foundation/text/distance.h"
#include "foundation/text/strutil.h"

#include <algorithm>
#include <cmath>

namespace kv::intake {

namespace {

const QString kAll = QStringLiteral("전체");
const QString kOther = QStringLiteral("기타");

bool isInteger(const QString &s)
{
    // An empty text fails, and so does a number too large for 64 bits.
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

} // namespace

QStringList lotKeypadRows(bool zeroFirst)
{
    QStringList rows;
    if (zeroFirst)
        rows << QStringLiteral("0");
    for (int d = 1; d <= 9; ++d)
        rows << QString::number(d);
    if (!zeroFirst)
        rows << QStringLiteral("0");
    rows << QStringLiteral("-") << QStringLiteral("<");
    return rows;
}

QStringList consonantRows()
{
    // consonantRange reads the first and third characters of these texts, so a range row must stay
    // one initial, one separator, one initial.
    return {kAll,
            QStringLiteral("ㄱ-ㄴ"),
            QStringLiteral("ㄷ-ㄹ"),
            QStringLiteral("ㅁ-ㅂ"),
            QStringLiteral("ㅅ-ㅇ"),
            QStringLiteral("ㅈ-ㅊ"),
            QStringLiteral("ㅋ-ㅌ"),
            QStringLiteral("ㅍ-ㅎ"),
            kOther};
}

QStringList dongRows(const TST_LIST &store, bool administrative)
{
    QStringList rows;
    for (const QString &d : administrative ? store.SL_MSG_DONG8 : store.SL_MSG_DONG) {
        const QString t = d.trimmed();
        if (!t.isEmpty())
            rows << t;
    }
    // With a single dong there is no "전체" row, so row 0 is then that dong itself.
    if (rows.size() > 1)
        rows.prepend(kAll);
    return rows;
}

QVector<PlaceGroupRow> placeGroupRows(const TST_LIST &store)
{
    QVector<PlaceGroupRow> rows;
    if (store.ST_MSG_ADDR.isEmpty())
        return rows;
    // Added before the groups with order -1, so the stable sort keeps it first unless a group has
    // an order below -1.
    rows.append({kAll, QString(), -1});
    for (const TST_MSG_GRP &g : store.ST_MSG_ADDR) {
        bool ok = false;
        const int order = g.VIEW_ORDER.str().trimmed().toInt(&ok);
        // Orders "2", "x" and "1" become 2, 1 and 1, so the second group comes first, then the
        // third, then the first.
        rows.append({g.GRP_TEXT, g.GRP_NO.str(), ok ? order : 1});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlaceGroupRow &a, const PlaceGroupRow &b) { return a.order < b.order; });
    return rows;
}

QString keypadText(const QString &text, const QString &key)
{
    const QString w = text.trimmed();
    // With nothing but blanks there is no character to delete, so "<" hands the text back as it
    // was; another key replaces the blanks.
    if (w.isEmpty())
        return key == QLatin1String("<") ? text : key;
    // Deleting the "1" of "역삼동 1" leaves the blank before it; the next key trims that blank away
    // first.
    if (key == QLatin1String("<"))
        return w.left(w.size() - 1);
    // A digit or "-" at the end means a number is being typed and the key joins it; otherwise a
    // blank starts a new word. "역삼동" and "1" give "역삼동 1", then "2" gives "역삼동 12".
    const QChar last = w.back();
    if (last == QLatin1Char('-') || last.isDigit())
        return w + key;
    return w + QLatin1Char(' ') + key;
}

QString dongClickText(const QString &dong, int row)
{
    // Row 0 clears the search text even when it holds the only dong, since one dong narrows
    // nothing down.
    return row == 0 ? QString() : dong;
}

TextFilter textFilter(const QString &text)
{
    TextFilter f;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return f;
    // Runs of blanks separate like one blank: an empty word would otherwise stand for a dong or number.
    QStringList w = func_SplitText(QStringLiteral(" "), t);
    w.removeAll(QString());
    const qsizetype n = w.size();
    // A single word is taken as a dong even when it is all digits.
    if (n == 1) {
        f.dong = w[0].trimmed();
    } else if (n == 2) {
        f.dong = w[0].trimmed();
        f.number = w[1].trimmed();
        // The test runs on a copy, so the number keeps its "-" for the prefix match: "12-3" is
        // tested as "123" but stays "12-3". A lone "-" leaves an empty text, which is no number,
        // and so becomes part of the dong.
        if (!isInteger(QString(f.number).remove(QLatin1Char('-')))) {
            f.dong = w[0].trimmed() + QLatin1Char(' ') + w[1].trimmed();
            f.number.clear();
        }
    } else if (n <= 20) {
        f.dong = w[0].trimmed() + QLatin1Char(' ') + w[1].trimmed();
        // The third word is not tested for being a number; whatever it holds becomes the
        // lot-number prefix.
        f.number = w[2].trimmed();
    }
    return f;
}

std::optional<ConsonantRange> consonantRange(const QString &row)
{
    // lo above hi is the sign by which inConsonantRange knows to test for the outside of the
    // range.
    if (row == kOther)
        return ConsonantRange{QStringLiteral("ㅎ"), QStringLiteral("ㄱ")};
    // In character order "ㅃ" follows "ㅂ", so a range ending at "ㅂ" would lose it. Other doubled
    // initials such as "ㄲ" already lie between the ends of their rows.
    if (row == QStringLiteral("ㅁ-ㅂ"))
        return ConsonantRange{QStringLiteral("ㅁ"), QStringLiteral("ㅃ")};
    if (row.size() < 3 || row == kAll)
        return std::nullopt;
    return ConsonantRange{row.mid(0, 1), row.mid(2, 1)};
}

bool inConsonantRange(const QString &key, const ConsonantRange &range)
{
    // A place without a second key has no key there: it belongs to no range, "기타" included.
    if (key.isEmpty())
        return false;
    // An ordinary range includes both its ends. The reversed one leaves both out: "A" sorts before
    // "ㄱ" and passes, while "ㄱ" and "ㅎ" do not.
    if (range.lo < range.hi)
        return range.lo <= key && key <= range.hi;
    return key < range.hi || key > range.lo;
}

QVector<int> filterPlaces(const QVector<TMSG_ADDR> &places, const PlaceFilter &filter)
{
    const TextFilter text = textFilter(filter.text);
    const std::optional<ConsonantRange> range = consonantRange(filter.consonantRow);
    QVector<int> kept;
    for (int i = 0; i < places.size(); ++i) {
        const TMSG_ADDR &p = places.at(i);
        if (!text.dong.isEmpty() && text.dong != (filter.administrative ? p.ADDR_8 : p.ADDR_3))
            continue;
        if (!text.number.isEmpty() && !p.ADDR_11.startsWith(text.number))
            continue;
        // A place has two keys, and one of them in the range is enough to keep it.
        if (range && !inConsonantRange(p.WORD_ADDR_NAME.str(), *range) &&
            !inConsonantRange(p.WORD_ADDR_NAME2.str(), *range))
            continue;
        // Only an empty group means every group; the text "전체" would be compared like any other
        // group name.
        if (!filter.group.isEmpty() && p.GRP_TEXT != filter.group)
            continue;
        // The indexes refer to the list as passed in and no longer fit once it is changed or
        // reordered.
        kept << i;
    }
    return kept;
}

QString placeDisplayText(const TMSG_ADDR &place, bool viewDetail)
{
    // Trimming removes the joining blank when either of the two names is empty.
    QString text = place.WORD_ADDR == place.ADDR_10
                       ? place.WORD_ADDR
                       : QString(place.WORD_ADDR + QLatin1Char(' ') + place.ADDR_10).trimmed();
    if (viewDetail)
        text += QStringLiteral("\r\n") + func_AddrJoin(place.ADDR_4, place.ADDR_6);
    return text;
}

TMSG_ADDR pickedPlace(const TMSG_ADDR &place)
{
    // Starts from an empty record, so the place's name, group and consonant keys are not carried
    // over. An address field added to the record later has to be copied here as well.
    TMSG_ADDR a;
    a.ADDR_1 = place.ADDR_1;
    a.ADDR_2 = place.ADDR_2;
    a.ADDR_3 = place.ADDR_3;
    a.ADDR_4 = place.ADDR_4;
    a.ADDR_6 = place.ADDR_6;
    a.ADDR_8 = place.ADDR_8;
    a.ADDR_9 = place.ADDR_9;
    a.ADDR_10 = place.ADDR_10;
    a.ADDR_11 = place.ADDR_11;
    a.ADDR_12 = place.ADDR_12;
    a.ADDR_LAT_X = place.ADDR_LAT_X;
    a.ADDR_LAT_Y = place.ADDR_LAT_Y;
    return a;
}

QString placeDistanceText(double meters)
{
    if (!std::isfinite(meters))
        meters = 0;
    // Cuts down to whole hundreds rather than rounding: 1499 gives 14, then 1.4; 99 gives 0. The
    // 'g' format drops a trailing ".0", so 2050 reads "2km".
    const double km = std::trunc(meters / 100.0) / 10.0;
    return QString::number(km, 'g', 15) + QStringLiteral("km");
}

QString placeDistanceText(const TST_LIST &store, const TMSG_ADDR &place)
{
    // The store's position goes first, then the place's, each with X before Y.
    return placeDistanceText(func_DistanceMeters(store.ST_LNG_X.str(), store.ST_LAT_Y.str(), place.ADDR_LAT_X.str(),
                                                 place.ADDR_LAT_Y.str()));
}

QString detailWordText(const QString &detail, DetailWordKey key, const QString &caption)
{
    switch (key) {
    case DetailWordKey::Word:
        return detail + caption;
    case DetailWordKey::Space:
        return detail + QLatin1Char(' ');
    case DetailWordKey::Back:
        // On an empty text the length passed is -1, for which left() returns the whole text, so it
        // stays empty.
        return detail.left(detail.size() - 1);
    case DetailWordKey::Clear:
        return {};
    }
    // Reached only by a value outside the enumeration, which leaves the text unchanged.
    return detail;
}

QStringList detailWordCaptions()
{
    return {QStringLiteral("층"),       QStringLiteral("동"),     QStringLiteral("호"),   QStringLiteral("단독"),
            QStringLiteral("지하"),     QStringLiteral("우측"),   QStringLiteral("좌측"), QStringLiteral("첫번째"),
            QStringLiteral("두번째"),   QStringLiteral("가운데"), QStringLiteral("끝집"), QStringLiteral("안쪽"),
            QStringLiteral("안채"),     QStringLiteral("안집"),   QStringLiteral("주택"), QStringLiteral("첫방"),
            QStringLiteral("첫집"),     QStringLiteral("방"),     QStringLiteral("집"),   QStringLiteral("빌라"),
            QStringLiteral("오피스텔"), QStringLiteral("원룸"),   QStringLiteral("모텔"), QStringLiteral("A"),
            QStringLiteral("B"),        QStringLiteral("C"),      QStringLiteral("D"),    QStringLiteral("E"),
            QStringLiteral("7"),        QStringLiteral("8"),      QStringLiteral("9"),    QStringLiteral("4"),
            QStringLiteral("5"),        QStringLiteral("6"),      QStringLiteral("1"),    QStringLiteral("2"),
            QStringLiteral("3"),        QStringLiteral("0"),      QStringLiteral("-")};
}

} // namespace kv::intake
