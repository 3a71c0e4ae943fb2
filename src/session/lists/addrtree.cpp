/*
 * Builds and fills the address tree of regions, districts and address entries. readRegionList
 * creates regions and districts from a plain list; readDataFile and applyServerLines then add
 * entries through the shared addEntry, the first into a given region, the second into the global
 * ADDR_LIST. Regions must exist before server rows are applied, because rows of an unknown region
 * are passed over. Each entry added can also raise the highest address number held in USER_SET.
 */
#include "session/lists/addrtree.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/log.h"
#include "foundation/text/cp949.h"
#include "foundation/text/strutil.h"
#include "foundation/text/twoletter.h"
#include "session/lists/reflists_common.h"

#include <algorithm>

namespace kv::addr {

namespace {

const QString kSejong = QStringLiteral("세종");
const QChar kBar = QLatin1Char('|');

// Fields 0..14 are needed for every entry; a line with fewer is not an address line.
constexpr int kMinFields = 15;

// Drops the first two words, so "서울 강남구 역삼동 1" becomes "역삼동 1". Texts of fewer than three pieces
// come back unchanged.
QString shorten(const QString &text)
{
    const QStringList pieces = func_SplitText(QStringLiteral(" "), text);
    if (pieces.size() < 3)
        return text;
    return pieces.mid(2).join(QLatin1Char(' '));
}

int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double toDoubleOrZero(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Keeps the maximum, so the order in which entries arrive doesn't matter. A held value that is no
// number counts as 0.
void raiseHighestNumber(int addrNo)
{
    bool ok = false;
    const qlonglong held = USER_SET.WORD_ADDR_NO.str().trimmed().toLongLong(&ok);
    if (addrNo > (ok ? held : 0))
        USER_SET.WORD_ADDR_NO = QString::number(addrNo);
}

// Splits file content into lines (CR LF or LF), dropping the line ends.
QList<QByteArray> lines(const QByteArray &content)
{
    QList<QByteArray> out = content.split('\n');
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    // A line end at the close of the content leaves one empty piece behind, which is not a line.
    // Empty lines further up are kept.
    if (!out.isEmpty() && out.constLast().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

// The list must already be in QString's own order, or the binary search misses duplicates and
// inserts in the wrong place.
void insertSorted(QStringList &list, const QString &text)
{
    const auto at = std::lower_bound(list.begin(), list.end(), text);
    if (at != list.end() && *at == text)
        return;
    list.insert(at, text);
}

// Finds or creates the district. The reference points into region.ADDR2, so a later append to that
// vector can invalidate it. districtIndex stores positions in ADDR2, which therefore must not be
// reordered; SL_ADDR2 is sorted separately and its positions do not match.
TADDR_2 &district(TADDR_1 &region, const QString &name)
{
    const auto found = region.districtIndex.constFind(name);
    if (found != region.districtIndex.constEnd())
        return region.ADDR2[*found];
    insertSorted(region.SL_ADDR2, name);
    TADDR_2 d;
    d.ADDR2 = name;
    region.ADDR2.append(d);
    region.districtIndex.insert(name, int(region.ADDR2.size() - 1));
    return region.ADDR2.last();
}

int regionIndex(const QVector<TADDR_1> &tree, const QString &name)
{
    for (int i = 0; i < tree.size(); ++i)
        if (tree.at(i).ADDR1 == name)
            return i;
    return -1;
}

int readRegionList(QVector<TADDR_1> &tree, const QByteArray &content)
{
    int taken = 0;
    QString previousRegion;
    bool first = true;
    for (const QByteArray &raw : lines(content)) {
        const QStringList f = cp949::decode(raw).split(kBar);
        const QString region = f.value(1);
        if (region.isEmpty()) {
            proc_WriteLog(QStringLiteral("addr1.dat: line without a region skipped"));
            continue;
        }
        if (first || region != previousRegion) {
            // A region met again later keeps growing its first record.
            if (regionIndex(tree, region) < 0) {
                TADDR_1 r;
                r.ADDR1 = region;
                tree.append(r);
            }
            previousRegion = region;
            first = false;
        }
        // Looked up again for each line, since appending a region can move the records and leave
        // an older reference dangling.
        TADDR_1 &r = tree[regionIndex(tree, region)];
        // A line without a district is filed under a district named like its region. value() gives
        // an empty text for missing fields, so short lines are fine here.
        const QString name = f.value(2).isEmpty() ? region : f.value(2);
        TADDR_2 &d = district(r, name);
        if (!f.value(3).isEmpty())
            insertSorted(d.SL_ADDR3, f.value(3));
        if (!f.value(4).isEmpty())
            insertSorted(d.SL_ADDR8, f.value(4));
        ++taken;
    }
    return taken;
}

// Expects at least kMinFields fields, which both callers check. False means no district name could
// be found, and the region is then untouched.
bool addEntry(TADDR_1 &region, const QStringList &f, bool withAddr13)
{
    QString name = f.value(4);
    if (name.isEmpty()) {
        // Only for Sejong may the district be missing; the region name in field 3 then takes its
        // place.
        if (region.ADDR1 != kSejong || f.value(3).isEmpty())
            return false;
        name = f.value(3);
    }
    TADDR_2 &d = district(region, name);
    TADDR_INFO e;
    e.ADDR_NO = toIntOrZero(f.value(0));
    // Appended once per entry, as is ADDR_INFO below, so equal positions in both lists belong to
    // the same entry. The text is kept as received, while ADDR_NO becomes 0 if it is no number.
    d.SL_ADDR_NO.append(f.value(0));
    e.KEYWORD_NO = toIntOrZero(f.value(1));
    e.KEYWORD_TEXT = f.value(2);
    e.ADDR_3 = f.value(5);
    e.ADDR_4 = f.value(6);
    e.ADDR_6 = f.value(7);
    e.ADDR_8 = f.value(8);
    e.ADDR_9 = f.value(9);
    e.ADDR_10 = f.value(10);
    e.ADDR_11 = f.value(11);
    e.ADDR_12 = f.value(12);
    if (f.size() > 15)
        e.WORD_ADDR = f.value(15);
    if (withAddr13 && f.size() > 16)
        e.ADDR_13 = f.value(16);
    // Two display lines: the keyword text, then the shortened address with the second one in
    // brackets.
    e.ADDR_7 = f.value(2) + QStringLiteral("\r\n") + joinShort(f.value(6), f.value(8));
    e.lat_y = toDoubleOrZero(f.value(13));
    e.lng_x = toDoubleOrZero(f.value(14));
    d.ADDR_INFO.append(e);
    raiseHighestNumber(e.ADDR_NO);
    return true;
}

FileCounts readDataFile(TADDR_1 &region, const QByteArray &content)
{
    FileCounts c;
    for (const QByteArray &raw : lines(content)) {
        // The bars appear only after the letter pairs have been turned back into bytes and
        // decoded, so the split has to come last.
        const QStringList f = cp949::decode(letterPairsToBytes(raw.trimmed())).split(kBar);
        if (f.size() < kMinFields)
            ++c.malformed;
        else if (addEntry(region, f, false))
            ++c.taken;
        else
            ++c.skipped;
    }
    return c;
}

// Mirrors the decoding in readDataFile: join, encode as CP949, then write as letter pairs. No line
// end is added.
QByteArray encodeDataLine(const QStringList &fields)
{
    return func_BytesToLetterPairs(cp949::encode(fields.join(kBar)), 0).toLatin1();
}

QStringList serverLines(const QString &proc, const QStringList &pages)
{
    QStringList out;
    reflists::forEachTextRow(proc, pages, [&out](const QStringList &values) {
        QString line;
        // Every value is followed by a bar, the last one too: a and b give "a|b|", which splits
        // into three fields with the last one empty.
        for (const QString &v : values)
            line += v + kBar;
        out << line;
    });
    return out;
}

int applyServerLines(const QStringList &lines)
{
    int taken = 0;
    int malformed = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(kBar);
        if (f.size() < kMinFields) {
            ++malformed;
            continue;
        }
        const int r = regionIndex(ADDR_LIST, f.value(3));
        // Rows of unknown regions are dropped without being counted; only rows with too few fields
        // reach the log, as one total.
        if (r < 0)
            continue;
        TADDR_1 &region = ADDR_LIST[r];
        const int sw = provinceNumber(region.ADDR1);
        // Entries are taken only for regions with a province number whose area switch is "Y".
        if (sw == 0 || gs_AreaYN[size_t(sw)] != QLatin1String("Y"))
            continue;
        if (addEntry(region, f, true))
            ++taken;
    }
    if (malformed > 0)
        proc_WriteLog(QStringLiteral("address rows with too few values skipped: ") + QString::number(malformed));
    return taken;
}

QString joinShort(const QString &address, const QString &second)
{
    if (address.isEmpty())
        return second.isEmpty() ? QString() : shorten(second);
    QString result = shorten(address);
    if (!second.isEmpty()) {
        const QString s = QStringLiteral("[") + shorten(second) + QStringLiteral("]");
        // Removes the bracketed part if the address already holds it, so it stands once, at the
        // end. For "서울 강남구 역삼동 1" and "서울 강남구 테헤란로 5" the result is "역삼동 1[테헤란로 5]".
        result.remove(s);
        result += s;
    }
    return result;
}

} // namespace kv::addr
