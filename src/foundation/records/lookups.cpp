/*
 * Answers small questions from the globally held lists and settings: code values, status names and
 * colours, and the positions of stores, heads and branches. It also turns JSON values into text,
 * shapes address and receipt text, and sums a worker's distance over the orders held. The list
 * searches are linear and take the first match; a miss gives an empty text or -1, so callers must
 * check an index before using it.
 */
#include "foundation/records/lookups.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/cp949.h"
#include "foundation/text/distance.h"
#include "foundation/text/strutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

// Both codes must match. The first matching entry decides, so a later duplicate is not reached,
// and a kind other than 0, 1 or 2 gives an empty text even when the entry exists.
QString func_ComCodeValue(const QString &syCode, const QString &dtCode, int kind)
{
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
        if (c.SY_CODE.str() != syCode || c.DT_CODE.str() != dtCode)
            continue;
        switch (kind) {
        case 0:
            return c.DT_NAME;
        case 1:
            return c.DT_VALUE;
        case 2:
            return c.DT_VALUE2;
        default:
            return {};
        }
    }
    return {};
}

bool func_StrInArray(const QString &text, const QStringList &items)
{
    return items.contains(text);
}

// Two hex digits per channel, padded with zero, so the result has seven characters: red 255, green
// 128, blue 0 gives "#FF8000". Alpha is dropped.
QString func_ColorToHtml(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Only these four codes have a name; any other gives an empty text. func_StatusColor knows the
// same four, so a new status has to be added to both.
QString func_StatusName(const QString &statusCode)
{
    if (statusCode == QLatin1String("1002"))
        return gs_StName1002;
    if (statusCode == QLatin1String("2001"))
        return gs_StName2001;
    if (statusCode == QLatin1String("3001"))
        return gs_StName3001;
    if (statusCode == QLatin1String("3003"))
        return gs_StName3003;
    return {};
}

QString func_StatusColor(const QString &statusCode)
{
    if (statusCode == QLatin1String("1002"))
        return gs_StColor1002;
    if (statusCode == QLatin1String("2001"))
        return gs_StColor2001;
    if (statusCode == QLatin1String("3001"))
        return gs_StColor3001;
    if (statusCode == QLatin1String("3003"))
        return gs_StColor3003;
    return {};
}

QString kv::jsonValueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers as integers, so a code sent as a number still compares as its text.
        const double d = v.toDouble();
        // The size test comes first because casting a double beyond the qint64 range is undefined.
        // Below 9.0e15 a double still holds whole numbers exactly, so 1002.0 becomes "1002".
        if (qAbs(d) < 9.0e15 && d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        // 17 significant digits are enough to read the same double back, at the price of longer
        // texts: 0.1 becomes "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// A missing field, a null and a blank string all come back as an empty text, so the caller cannot
// tell them apart.
QString func_JsonStr(const QJsonObject &object, const QString &field)
{
    const auto it = object.constFind(field);
    if (it == object.constEnd())
        return {};
    return kv::jsonValueText(*it).trimmed();
}

QString func_TrimAddrRegion(const QString &address)
{
    if (address.isEmpty())
        return {};
    const QStringList words = address.split(QLatin1Char(' '));
    // Only an address of three or more words that starts with a listed area name is shortened. The
    // split keeps empty parts, so a double space counts as an extra word.
    if (words.size() <= 2 || !gsl_AreaName.contains(words.constFirst()))
        return address;
    // Three words lose the first, longer addresses the first two: "A B C" becomes "B C" and "A B C
    // D" becomes "C D", so at least two words remain.
    if (words.size() == 3)
        return words.at(1) + QLatin1Char(' ') + words.at(2);
    return words.mid(2).join(QLatin1Char(' '));
}

QString func_MakeAddrText(const QString &a1, const QString &a2, const QString &a3, const QString &a4,
                          const QString &extra, bool plain)
{
    const QString t1 = func_TrimAddrRegion(a1);
    const QString t2 = func_TrimAddrRegion(a2);
    QString t3 = func_TrimAddrRegion(a3);
    const QString t4 = func_TrimAddrRegion(a4);
    if (!t3.isEmpty())
        t3 = QLatin1Char('[') + t3 + QLatin1Char(']');
    // With parts X, Y, Z and W left after trimming, the plain form is "X Y [Z]" and the other
    // "W[Z]". An empty part still leaves its space in the plain form.
    QString result;
    if (plain || t4.isEmpty())
        result = t1 + QLatin1Char(' ') + t2 + QLatin1Char(' ') + t3;
    else
        result = t4 + t3;
    // extra is joined without a separator, and only when func_PosNoSpace gives 0 for it.
    if (!extra.isEmpty() && func_PosNoSpace(extra, result) == 0)
        result += extra;
    return result;
}

QString func_WrapReceiptText(const QString &text)
{
    QString result;
    QString line;
    bool first = true;
    for (const QChar c : text) {
        line += c;
        const int limit = first ? 26 : 33;
        // The length is tested after the character is added, so the one that passes the limit
        // stays on its line and the break follows it. Sixty one-byte characters give a line of 27
        // and one of 33; the second does not pass 33 and gets no line end.
        if (kv::cp949::byteLength(line) > limit) {
            result += line + QLatin1Char('\n');
            line.clear();
            first = false;
        }
    }
    if (!line.isEmpty())
        result += line;
    return result;
}

// gsl_StNo and ST_LIST run in parallel, the code at position i belonging to row i. A position past
// the end of ST_LIST counts as not found, so a result of 0 or more can be used as an index.
int func_StIndex(const QString &stCode)
{
    const qsizetype i = gsl_StNo.indexOf(stCode);
    return i >= 0 && i < ST_LIST.size() ? static_cast<int>(i) : -1;
}

int func_HdIndex(const QString &hdCode)
{
    const qsizetype i = gsl_HdNo.indexOf(hdCode);
    return i >= 0 && i < HD_LIST.size() ? static_cast<int>(i) : -1;
}

bool func_FindBranch(const QString &brCode, int &hdIndex, int &brIndex)
{
    for (qsizetype h = 0; h < HD_LIST.size(); ++h) {
        const THD_LIST &hd = HD_LIST.at(h);
        const qsizetype b = hd.SL_BRLIST.indexOf(brCode);
        // SL_BRLIST runs in parallel with BR_LIST. A code listed without its BR_LIST row does not
        // count, and the search goes on to the next head.
        if (b >= 0 && b < hd.BR_LIST.size()) {
            hdIndex = static_cast<int>(h);
            brIndex = static_cast<int>(b);
            return true;
        }
    }
    hdIndex = brIndex = -1;
    return false;
}

QString func_BranchNameByCode(const QString &brCode)
{
    int h = -1;
    int b = -1;
    if (!func_FindBranch(brCode, h, b))
        return {};
    // func_FindBranch has checked both indexes against their lists, so at() stays in range here.
    return HD_LIST.at(h).BR_LIST.at(b).BR_Name;
}

int func_FindStoreByShopType(int type)
{
    QString first;
    QString last;
    if (type == 1) {
        first = QStringLiteral("1");
        last = QStringLiteral("3");
    } else if (type == 2) {
        first = QStringLiteral("4");
        last = QStringLiteral("6");
    } else {
        return -1;
    }
    for (qsizetype i = 0; i < ST_LIST.size(); ++i) {
        const QString &shop = ST_LIST.at(i).SHOP_TYPE.str();
        // The comparison is by text, so the length test is needed: "25" would otherwise sort
        // between "1" and "3" and pass as type 1.
        if (shop.size() == 1 && shop >= first && shop <= last)
            return static_cast<int>(i);
    }
    return -1;
}

int func_GrpPrintIndex(const QString &code)
{
    for (qsizetype i = 0; i < GRP_PRINT.size(); ++i)
        if (GRP_PRINT.at(i).sCode.str() == code)
            return static_cast<int>(i);
    return -1;
}

// Returns kilometres. A 3001 order adds the way from the worker to its SA point and from there to
// its EA point, a 3003 order only the way from the worker to EA. Example: two 3001 orders share an
// SA point 500 m away, with EA points 800 m and 1200 m from it; the shared leg counts once, giving
// 2500 m, returned as 2.5.
double TMyWorker::getDistance()
{
    double metres = 0.0;
    try {
        WKSlDistance.clear();
        if (WkLatY.isEmpty() || !WKOrders)
            return 0.0;
        // Asking also records the point, so a second order with the same point adds no leg to it.
        // Points are compared as text: "37.5" and "37.50" are two points.
        auto counted = [this](const QString &x, const QString &y) {
            const QString key = x + QLatin1Char(',') + y;
            if (WKSlDistance.contains(key))
                return true;
            WKSlDistance.append(key);
            return false;
        };
        for (int i = 0; i < WKOrders->count(); ++i) {
            const PA1Order o = WKOrders->at(i);
            // All four coordinates are required, even for a 3003 order, whose SA point is not used
            // in the sum.
            if (!o || o->SA_LNG_X().isEmpty() || o->SA_LAT_Y().isEmpty() || o->EA_LNG_X().isEmpty() ||
                o->EA_LAT_Y().isEmpty())
                continue;
            if (o->ORD_STATUS_CD() == QLatin1String("3001")) {
                if (!counted(o->SA_LNG_X(), o->SA_LAT_Y()))
                    metres += func_DistanceMeters(WkLanX, WkLatY, o->SA_LNG_X(), o->SA_LAT_Y());
                if (!counted(o->EA_LNG_X(), o->EA_LAT_Y()))
                    metres += func_DistanceMeters(o->SA_LNG_X(), o->SA_LAT_Y(), o->EA_LNG_X(), o->EA_LAT_Y());
            } else if (o->ORD_STATUS_CD() == QLatin1String("3003")) {
                if (!counted(o->EA_LNG_X(), o->EA_LAT_Y()))
                    metres += func_DistanceMeters(WkLanX, WkLatY, o->EA_LNG_X(), o->EA_LAT_Y());
            }
        }
        WKSlDistance.clear();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TMyWorker.getDistance : ") + QString::fromUtf8(e.what()));
    }
    // After an exception the metres summed so far are still returned. The test also turns a NaN
    // sum into 0.
    return metres > 0 ? metres / 1000.0 : 0.0;
}
