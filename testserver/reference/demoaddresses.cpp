/*
 * Turns two fixed tables of demo places into address lines and writes the program folder's data
 * files from the first table. A place becomes a list of fields, which is joined with "|",
 * converted to CP949 and spelled out in letters; the region list is converted but not spelled out.
 * Places of the second table reach callers only through newerLines, so they are missing from the
 * files on purpose, and their numbers continue where the first table ends.
 */
#include "demoaddresses.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <iconv.h>

namespace kvts::demoaddr {

namespace {

struct Place
{
    // Picks the data file and the ini switch: 8 belongs to ADDR_08.dat and ADDR8. It must lie in 1
    // to 17, the range writeProgramFolder goes through.
    int province;
    const char *region;
    const char *district; // "" only in 세종
    const char *town;
    // This and the road address need a space between name and number, because lineOf splits them
    // at the first one.
    const char *jibun;
    const char *road;
    const char *building;
    const char *zip;
    const char *lat;
    const char *lng;
    const char *keyword;
};

// Numbers are given by position: file names first (1...), then the newer names.
const Place kPlaces[] = {
    {1, "서울", "강남구", "역삼동", "역삼동 737", "테헤란로 152", "데모파이낸스타워", "06236", "37.500060",
     "127.036400", "데모파이낸스타워"},
    {1, "서울", "강남구", "역삼동", "역삼동 825", "강남대로 396", "", "06232", "37.497950", "127.027600",
     "역삼데모광장"},
    {1, "서울", "강남구", "삼성동", "삼성동 159", "영동대로 513", "데모컨벤션센터", "06164", "37.511600", "127.059400",
     "데모컨벤션센터"},
    {1, "서울", "마포구", "서교동", "서교동 358-1", "양화로 160", "", "04050", "37.556800", "126.923700",
     "서교데모거리"},
    {1, "서울", "마포구", "합정동", "합정동 411", "양화로 45", "데모폴리스", "04036", "37.550200", "126.912800",
     "데모폴리스"},
    {2, "경기", "성남시", "정자동", "정자동 178-1", "불정로 6", "데모타워정자", "13561", "37.359500", "127.105200",
     "데모타워정자"},
    {2, "경기", "수원시", "인계동", "인계동 1111", "효원로 241", "데모시청", "16490", "37.263600", "127.028600",
     "데모시청"},
    {3, "인천", "연수구", "송도동", "송도동 24-5", "컨벤시아대로 165", "데모센트럴", "21998", "37.389800", "126.639300",
     "데모센트럴"},
    {8, "세종", "", "보람동", "보람동 651", "한누리대로 2130", "데모청사", "30151", "36.480000", "127.289000",
     "데모청사"},
    {8, "세종", "", "어진동", "어진동 606", "도움6로 11", "", "30116", "36.503800", "127.262000", "어진데모공원"},
    {17, "제주", "제주시", "연동", "연동 312-1", "선덕로 23", "데모센터", "63122", "33.489000", "126.498300",
     "데모센터"},
    {17, "제주", "서귀포시", "중문동", "중문동 2624", "중문관광로 72", "데모리조트", "63535", "33.247800", "126.412300",
     "데모리조트"},
};

// Names added on the server after the files were made.
const Place kNewer[] = {
    {1, "서울", "송파구", "잠실동", "잠실동 40-1", "올림픽로 240", "데모월드", "05554", "37.511200", "127.098100",
     "데모월드"},
    {1, "서울", "강남구", "역삼동", "역삼동 648", "논현로 508", "데모빌딩", "06133", "37.503400", "127.036900",
     "역삼데모빌딩"},
    {8, "세종", "", "나성동", "나성동 753", "나성북1로 12", "", "30127", "36.483600", "127.257300", "나성데모상가"},
    {3, "인천", "연수구", "송도동", "송도동 30", "송도과학로 32", "데모테크노파크", "21984", "37.382400", "126.656700",
     "데모테크노파크"},
};

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A line of an address data file: number, keyword number and text, region, district, then ADDR_3 (legal
// dong), ADDR_4 (lot address), ADDR_6 (road address), ADDR_8 (administrative dong: the demo's towns are
// both), ADDR_9 (road name), ADDR_10 (building name), ADDR_11 (lot number), ADDR_12 (building number),
// latitude, longitude and the word address.
Line lineOf(const Place &p, int number, bool withAddr13)
{
    const QString road = u(p.road), jibun = u(p.jibun);
    // Fields are found by position, so their order is fixed. "테헤란로 152" yields the road name
    // "테헤란로" and the building number "152". An empty district adds no second space to the word
    // address: "세종 한누리대로 2130".
    Line l = {QString::number(number),
              QString::number(number * 10),
              u(p.keyword),
              u(p.region),
              u(p.district),
              u(p.town),
              jibun,
              road,
              u(p.town),
              road.section(QLatin1Char(' '), 0, 0),
              u(p.building),
              jibun.section(QLatin1Char(' '), 1),
              road.section(QLatin1Char(' '), 1),
              u(p.lat),
              u(p.lng),
              u(p.region) + QLatin1Char(' ') + u(p.district) + (*p.district ? QStringLiteral(" ") : QString()) +
                  u(p.road)};
    // Only the newer lines carry this 17th field; lines in the files end after 16.
    if (withAddr13)
        l << u(p.building);
    return l;
}

constexpr int kPlaceCount = int(sizeof(kPlaces) / sizeof(kPlaces[0]));

} // namespace

// Province 3 has places and gets its files, but its switches are written as "N".
QList<int> enabledProvinces()
{
    return {1, 2, 8, 17};
}

QList<QStringList> regionList()
{
    QList<QStringList> out;
    for (const Place &p : kPlaces) {
        // Region, district, legal dong and administrative dong (the same town in the demo).
        const QStringList l = {QStringLiteral("0"), u(p.region), u(p.district), u(p.town), u(p.town)};
        // Places sharing a town give one row, in order of first appearance: the 12 places make 11
        // rows, as 역삼동 occurs twice.
        if (!out.contains(l))
            out << l;
    }
    return out;
}

// Numbers count through the whole table, not within the province, so the only place of province 3
// has number 8 here and in allFileLines alike.
QList<Line> provinceLines(int province)
{
    QList<Line> out;
    for (int i = 0; i < kPlaceCount; ++i)
        if (kPlaces[i].province == province)
            out << lineOf(kPlaces[i], i + 1, false);
    return out;
}

QList<Line> allFileLines()
{
    QList<Line> out;
    for (int i = 0; i < kPlaceCount; ++i)
        out << lineOf(kPlaces[i], i + 1, false);
    return out;
}

QList<Line> newerLines()
{
    QList<Line> out;
    // With 12 places in the files, the newer ones get 13 to 16.
    int number = kPlaceCount;
    for (const Place &p : kNewer)
        out << lineOf(p, ++number, true);
    return out;
}

// If the conversion can't be opened or reports a failure, the whole text comes back as UTF-8, and
// the caller isn't told.
QByteArray toCp949(const QString &text)
{
    const QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)))
        return in;
    // CP949 takes at most two bytes for a character and UTF-8 at least one, so twice the input is
    // always enough room.
    QByteArray out(in.size() * 2 + 8, '\0');
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Closed before the result is checked, so the failing path releases the descriptor too.
    iconv_close(cd);
    if (rc == size_t(-1))
        return in;
    // iconv leaves the unused room in dstLeft; without this cut the text would end in zero bytes.
    out.resize(out.size() - qsizetype(dstLeft));
    return out;
}

// Each byte becomes two letters from A to P, the low half first: "1" is 0x31 and becomes "BD", "|"
// is 0x7C and becomes "MH". The output therefore holds no line break or separator of its own.
QByteArray encodeLine(const Line &fields)
{
    const QByteArray bytes = toCp949(fields.join(QLatin1Char('|')));
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, shifting a byte above 0x7F, as Korean text has, would give a
        // negative value and a wrong letter.
        const auto b = static_cast<unsigned char>(c);
        out += char('A' + (b & 15));
        out += char('A' + (b >> 4));
    }
    return out;
}

// Stops at the first failure and leaves the files written so far; the error text is optional.
bool writeProgramFolder(const QString &programFolder, QString *error)
{
    const QDir root(programFolder);
    if (!root.mkpath(QStringLiteral("DOC"))) {
        if (error)
            *error = QStringLiteral("cannot create ") + root.filePath(QStringLiteral("DOC"));
        return false;
    }
    auto write = [&](const QString &path, const QByteArray &content) {
        QFile f(path);
        // A short write counts as a failure, not only a file that won't open.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size()) {
            if (error)
                *error = QStringLiteral("cannot write ") + path;
            return false;
        }
        return true;
    };
    QByteArray regions;
    for (const QStringList &l : regionList())
        regions += toCp949(l.join(QLatin1Char('|'))) + "\r\n";
    if (!write(root.filePath(QStringLiteral("DOC/addr1.dat")), regions))
        return false;
    for (int n = 1; n <= 17; ++n) {
        const QList<Line> lines = provinceLines(n);
        // A province without places gets no file, though the ini still lists it.
        if (lines.isEmpty())
            continue;
        QByteArray content;
        for (const Line &l : lines)
            content += encodeLine(l) + "\r\n";
        const QString name = QStringLiteral("ADDR_%1.dat").arg(n, 2, 10, QLatin1Char('0'));
        if (!write(root.filePath(QStringLiteral("DOC/") + name), content) ||
            !write(root.filePath(QStringLiteral("DOC/T") + name), content))
            return false;
    }
    // Switches the user changed since stay as they are.
    if (QFile::exists(root.filePath(QStringLiteral("addr_info.ini"))))
        return true;
    // Holds 34 switches, ADDR1 to ADDR17 and then TADDR1 to TADDR17, both sets with the same
    // values.
    QByteArray ini = "[AREA]\r\n";
    for (const char *prefix : {"", "T"})
        for (int n = 1; n <= 17; ++n)
            ini += QByteArray(prefix) + "ADDR" + QByteArray::number(n) + "=" +
                   (enabledProvinces().contains(n) ? "Y" : "N") + "\r\n";
    return write(root.filePath(QStringLiteral("addr_info.ini")), ini);
}

} // namespace kvts::demoaddr
