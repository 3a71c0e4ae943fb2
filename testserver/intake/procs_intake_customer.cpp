/*
 * Answers three procedures about a caller: finding the customer behind a phone number, saving name
 * and memo, and pricing a delivery. Lookup and save meet in tables whose column 0 is the phone;
 * orders noted from elsewhere through notePastOrder join the same past-order table and so appear
 * in the next lookup. The fee touches no table: it combines a distance computed from two points
 * with a surcharge window read from the dataset's values. Rows are positional lists, so the
 * seeding helpers, save, lookup and notePastOrder must agree on column order.
 */
#include "procs_intake_customer.h"

#include "procedurekinds.h"
#include "procedureset.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kvts::intake {

namespace {

// Local time shifted by addMinutes, negative for the past, so today(-60) shortly after midnight
// gives yesterday's date.
QString today(int addMinutes)
{
    return QDateTime::currentDateTime().addSecs(addMinutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A phone with no customer record still gets code "1": its OUT_ROW1 is an empty array, while past
// orders and goods are reported on their own. Code "0" is kept for a request whose first value or
// phone is empty.
Reply lookup(const Request &req, Dataset &data)
{
    const QString phone = req.value(1);
    if (req.value(0).isEmpty() || phone.isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("가맹점 또는 전화번호가 없습니다."));
    QList<Dataset::Row> customers, orders, goods;
    // The three tables are read in one locked call, so they describe the same moment; the reply is
    // built afterwards from the local lists.
    data.locked([&] {
        customers = data.findRows(tCustomers, 0, phone);
        orders = data.findRows(tCustOrders, 0, phone);
        goods = data.findRows(tCustGoods, 0, phone);
        return 0;
    });
    QJsonObject first = result(QStringLiteral("1"));
    QJsonArray rec, ord, gds;
    if (!customers.isEmpty()) {
        // The record's values C_0 .. C_10, then C_11 and C_12 (not used by the console), then the
        // app-download flag as C_13 and the first order date as C_14.
        Dataset::Row r = customers.constFirst().mid(1);
        // Without the phone a full row has 13 values, with the flag at 11 and the first order date
        // at 12. Inserting a blank at 11 and then at 12 pushes them to 13 and 14. The min keeps
        // the insert position inside a shorter row, because QList must not insert past its end.
        r.insert(std::min<qsizetype>(11, r.size()), QString());
        r.insert(std::min<qsizetype>(12, r.size()), QString());
        rec.append(serverRowText(r));
    }
    for (const Dataset::Row &r : orders)
        ord.append(serverRowText(r.mid(1)));
    for (const Dataset::Row &r : goods)
        gds.append(serverRowText(r.mid(1)));
    first.insert(QStringLiteral("OUT_ROW1"), rec);
    first.insert(QStringLiteral("OUT_ROW2"), ord);
    // The goods page exists only when there are goods, so a reply has one or two pages and
    // OUT_ROW3 may be absent altogether.
    if (gds.isEmpty())
        return Reply::pages({first});
    QJsonObject second = result(QStringLiteral("1"));
    second.insert(QStringLiteral("OUT_ROW3"), gds);
    return Reply::pages({first, second});
}

// Updates the record of a known phone or creates one. The phone is used as received, without the
// digit filter that notePastOrder applies.
Reply save(const Request &req, Dataset &data)
{
    const QString phone = req.value(1);
    if (req.value(0).isEmpty() || phone.isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("전화번호가 없습니다."));
    // Update and append share one locked call, so two saves for the same new phone cannot both
    // find no record and add it twice.
    data.locked([&] {
        // An existing record changes in name (column 4) and memo (column 9) alone; an empty value
        // in the request overwrites the old text.
        const int n = data.updateRows(tCustomers, 0, phone, [&](Dataset::Row &r) {
            r[4] = req.value(3);
            r[9] = req.value(4);
        });
        if (n == 0) {
            // The size must match the 14 columns of the table, because lookup depends on the
            // positions. Columns 6 and 13, the two dates, stay empty for a new customer.
            Dataset::Row r(14);
            r[0] = phone;
            r[1] = QStringLiteral("C") + QString::number(data.nextNumber(QStringLiteral("INTAKE_CU_NO"), 900001));
            r[2] = QStringLiteral("0");
            r[3] = QStringLiteral("0");
            r[4] = req.value(3);
            r[5] = QStringLiteral("N");
            r[7] = QStringLiteral("0");
            r[8] = QStringLiteral("1");
            r[9] = req.value(4);
            r[10] = QStringLiteral("0");
            r[11] = QStringLiteral("0");
            r[12] = QStringLiteral("N");
            data.appendRow(tCustomers, r);
        }
        return 0;
    });
    return Reply::result(QStringLiteral("1"));
}

// Compares "HHmm" texts, which sort like times because they have a fixed width; any other length
// means no surcharge. Both ends are included. When the end sorts before the start the window
// crosses midnight: with 2200 to 0600, 2330 passes the first test, 0600 the second, and 0601
// neither.
bool inWindow(const QString &now, const QString &from, const QString &to)
{
    if (now.size() != 4 || from.size() != 4 || to.size() != 4)
        return false;
    return to < from ? (now >= from || now <= to) : (now >= from && now <= to);
}

// A coordinate that is not a number becomes 0, which makes the distance 0 and leaves the base fee.
// For 2300 m at 2330 with the default values, the base is 4000, the surcharge 500 and the total
// 4500.
Reply fee(const Request &req, Dataset &data)
{
    if (req.value(1).isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("배송그룹을 선택하세요."));
    const double d = distanceMetres(req.value(2).toDouble(), req.value(3).toDouble(), req.value(4).toDouble(),
                                    req.value(5).toDouble());
    QString now, from, to;
    int extra = 500;
    data.locked([&] {
        // FEE_NOW replaces the clock, which makes the surcharge reproducible at any hour.
        now = data.value(QStringLiteral("FEE_NOW"), QTime::currentTime().toString(QStringLiteral("HHmm")));
        from = data.value(QStringLiteral("FEE_EX_S_TIME"), QStringLiteral("2200"));
        to = data.value(QStringLiteral("FEE_EX_E_TIME"), QStringLiteral("0600"));
        extra = data.value(QStringLiteral("FEE_EX_CHARGE"), QStringLiteral("500")).toInt();
        return 0;
    });
    const int surcharge = inWindow(now, from, to) ? extra : 0;
    const int base = feeForDistance(d);
    // The 3000 in the text and in the subtraction repeats the base of feeForDistance, so all of
    // them must change together.
    const QString why =
        QStringLiteral("기본요금 3000원, 거리 %1m 요금 %2원, 할증 %3원").arg(qRound(d)).arg(base - 3000).arg(surcharge);
    QJsonObject page = result(QStringLiteral("1"), QString(), why);
    page.insert(QStringLiteral("OUT_ROW1"),
                QJsonArray{serverRowText({QString::number(base + surcharge), QStringLiteral("300"),
                                          QString::number(surcharge), QString::number(qRound(d))})});
    return Reply::single(page);
}

// Builds a row in the column order of intake_customers; the member flag decides several columns at
// once, from the app fields to the balance.
Dataset::Row customer(const QString &phone, const QString &no, const QString &name, bool member, const QString &memo,
                      const QString &useCnt)
{
    return Dataset::Row{phone,
                        no,
                        member ? QStringLiteral("M") : QStringLiteral("F"),
                        member ? QStringLiteral("3") : QStringLiteral("2"),
                        name,
                        member ? QStringLiteral("Y") : QStringLiteral("N"),
                        member ? QStringLiteral("2025-03-14 09:30:00") : QString(),
                        member ? QStringLiteral("12500") : QStringLiteral("0"),
                        QStringLiteral("1"),
                        memo,
                        member ? QStringLiteral("7") : QStringLiteral("0"),
                        useCnt,
                        member ? QStringLiteral("N") : QStringLiteral("Y"),
                        QStringLiteral("2024-11-02 18:05:00")};
}

// Columns follow the same order as the row in notePastOrder; a change to one needs the other. The
// fourth value stays empty in both.
Dataset::Row pastOrder(const QString &phone, const QString &at, const QString &status, const QString &oldAddr,
                       const QString &newAddr, const QString &detail, const QString &lat, const QString &lng,
                       const QString &ordNo, const QString &type)
{
    return Dataset::Row{phone,
                        at,
                        status,
                        QString(),
                        oldAddr,
                        QStringLiteral("23000"),
                        QStringLiteral("한배송"),
                        QStringLiteral("01055550101"),
                        oldAddr + QLatin1Char(' ') + detail,
                        detail,
                        lat,
                        lng,
                        QStringLiteral("1001"),
                        newAddr,
                        ordNo,
                        type};
}

} // namespace

// Great-circle distance by the spherical law of cosines, rounded to whole metres. A coordinate of
// exactly 0 counts as missing.
double distanceMetres(double lat1, double lng1, double lat2, double lng2)
{
    if (lat1 == 0 || lng1 == 0 || lat2 == 0 || lng2 == 0)
        return 0;
    const double r = 0.01745329252;
    double c =
        std::sin(lat1 * r) * std::sin(lat2 * r) + std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lng1 - lng2) * r);
    // For identical or very close points rounding can push c slightly above 1, where acos would
    // return NaN.
    c = std::clamp(c, -1.0, 1.0);
    return std::round(std::acos(c) * 6370693.5);
}

// Each started kilometre past the first counts in full: 1000 m costs 3000, 1001 m and 2000 m cost
// 3500, 2001 m costs 4000.
int feeForDistance(double metres)
{
    if (metres <= 1000)
        return 3000;
    return 3000 + 500 * int(std::ceil((metres - 1000) / 1000.0));
}

// The phone is reduced to digits, the form the demo rows use, so a number typed with dashes joins
// the same history. An order without any digit in its phone, or without an order number, is
// skipped.
void notePastOrder(Dataset &data, const orders::DemoOrder &o)
{
    QString phone = o.tel;
    phone.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (phone.isEmpty() || o.ordNo.isEmpty())
        return;
    // Trimming removes the joining space when either address part is empty.
    const QString typed = QString(o.address + QLatin1Char(' ') + o.addrDetail).trimmed();
    data.appendRow(tCustOrders, Dataset::Row{phone, today(0), o.status, QString(), o.address, QString::number(o.amount),
                                             o.rider.name, QString(), typed, o.addrDetail, o.savedDetail.value(30),
                                             o.savedDetail.value(31), o.pathCd, o.addrRoad, o.ordNo, o.ordType});
}

void seedCustomers(Dataset &data)
{
    const QString day = QDateTime::currentDateTime().toString(QStringLiteral("yyMM"));
    // All three tables are set in one locked call, so a lookup cannot see new customers beside old
    // orders.
    data.locked([&] {
        data.setRows(tCustomers, {customer(demoMemberPhone, QStringLiteral("C000101"), QStringLiteral("김민수"), true,
                                           QStringLiteral("벨 누르지 마세요"), QStringLiteral("12")),
                                  customer(demoGuestPhone, QStringLiteral("C000102"), QStringLiteral("이서연"), false,
                                           QString(), QStringLiteral("1"))});
        // The first order is dated an hour before seeding and its number carries the current year
        // and month, such as D2503000101 in March 2025; the others have fixed dates.
        data.setRows(
            tCustOrders,
            {pastOrder(demoMemberPhone, today(-60), QStringLiteral("4001"),
                       QStringLiteral("서울특별시 강남구 역삼동 736-1"),
                       QStringLiteral("서울특별시 강남구 테헤란로 142"), QStringLiteral("아크플레이스 12층"),
                       QStringLiteral("37.4995"), QStringLiteral("127.0330"),
                       QStringLiteral("D") + day + QStringLiteral("000101"), QStringLiteral("1001")),
             pastOrder(demoMemberPhone, QStringLiteral("2025-01-05 19:10:00"), QStringLiteral("4001"),
                       QStringLiteral("서울특별시 강남구 삼성동 159"), QStringLiteral("서울특별시 강남구 테헤란로 521"),
                       QStringLiteral("파르나스타워 3층"), QStringLiteral("37.5088"), QStringLiteral("127.0608"),
                       QStringLiteral("D2501000077"), QStringLiteral("1001")),
             pastOrder(demoGuestPhone, QStringLiteral("2025-02-11 12:00:00"), QStringLiteral("4001"),
                       QStringLiteral("서울특별시 강남구 대치동 1002"),
                       QStringLiteral("서울특별시 강남구 남부순환로 2947"), QStringLiteral("101동 1203호"),
                       QStringLiteral("37.4946"), QStringLiteral("127.0621"), QStringLiteral("D2502000012"),
                       QStringLiteral("1001"))});
        // The last row belongs to a phone with neither record nor orders, so its lookup gives a
        // first page with two empty arrays and then a goods page.
        data.setRows(tCustGoods, {{demoMemberPhone, QStringLiteral("00001"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0")},
                                  {demoMemberPhone, QStringLiteral("00002"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")},
                                  {demoNoRecordPhone, QStringLiteral("00003"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}});
        return 0;
    });
}

} // namespace kvts::intake

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intake_customer, {"CS01_03_V02", kvts::ProcedureKind::Read}, // customer lookup
                     {"CS01_09_V04", kvts::ProcedureKind::Read},                  // delivery fee
                     {"CS01_04_V01", kvts::ProcedureKind::Write})                 // customer record save

KVTS_PROCEDURE_SET(intake_customer)
{
    // The demo rows are in place before the procedures that read them are registered.
    kvts::intake::seedCustomers(server.data());
    server.addProcedure(QStringLiteral("CS01_03_V02"), QString(), &kvts::intake::lookup);
    server.addProcedure(QStringLiteral("CS01_04_V01"), QString(), &kvts::intake::save);
    server.addProcedure(QStringLiteral("CS01_09_V04"), QString(), &kvts::intake::fee);
}
