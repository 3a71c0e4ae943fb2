#include "procs_intake_save.h"

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_courier.h"
#include "procs_intake_customer.h"
#include "procs_orders.h"

#include <QDateTime>
#include <QJsonArray>

#include <span>
#include <utility>

namespace kvts::intakesave {

namespace {

const QString kRefused = QStringLiteral("0");

bool knownOrder(Dataset &data, const QString &ordNo)
{
    bool known = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) { known = gen.order(ordNo) != nullptr; });
    return known;
}

int whole(const QString &text)
{
    return text.trimmed().toInt();
}

// The number of values of the two order requests.
struct SaveLayout
{
    int count;
};
constexpr SaveLayout kDeliveryLayout{74};
constexpr SaveLayout kSameDayLayout{40};

// A request value and the order detail's header column that answers it.
using ToColumn = std::pair<int, int>;

// "CS01_05_V12": order type, phone, remarks, take-out flag, pick-up time and ready lead, cooking
// minutes, province and district, the address as one text, lot, detail and road address, the
// destination's position, the amounts, charge and pay type, delivery group, lock seconds, fee, bundle
// size, cook-after-dispatch flag, address parts 8 to 12, the four memos and the cup deposit.
const ToColumn kDeliverySaved[] = {{2, 1},   {6, 8},   {6, 72},  {9, 12},  {10, 13}, {11, 14}, {12, 43}, {13, 59},
                                   {15, 57}, {16, 58}, {17, 27}, {18, 28}, {19, 29}, {20, 54}, {22, 30}, {23, 31},
                                   {25, 32}, {26, 33}, {27, 34}, {28, 35}, {29, 36}, {31, 37}, {32, 38}, {33, 56},
                                   {36, 39}, {37, 40}, {39, 60}, {45, 62}, {46, 63}, {47, 64}, {48, 65}, {49, 66},
                                   {67, 76}, {68, 77}, {69, 78}, {70, 79}, {71, 83}};
// "CS01_33_V01": the same for a same-day order, with its customer name and without take-out or memos.
const ToColumn kSameDaySaved[] = {{2, 1},   {6, 8},   {6, 72},  {8, 73},  {9, 12},  {10, 57}, {11, 58},
                                  {12, 27}, {13, 28}, {14, 29}, {15, 54}, {17, 62}, {18, 63}, {19, 64},
                                  {20, 65}, {21, 66}, {22, 30}, {23, 31}, {25, 32}, {26, 33}, {27, 34},
                                  {28, 35}, {29, 36}, {30, 37}, {31, 38}, {32, 56}, {35, 39}, {36, 40}};
// "CS01_22_V14": as the save, the order type being the one the page worked out, with the distributor
// support amount.
const ToColumn kDeliveryModified[] = {{5, 1},   {7, 8},   {7, 72},  {10, 12}, {11, 13}, {12, 14}, {13, 43}, {14, 59},
                                      {16, 57}, {17, 58}, {18, 27}, {19, 28}, {20, 29}, {21, 54}, {22, 30}, {23, 31},
                                      {25, 32}, {26, 33}, {27, 34}, {28, 35}, {29, 36}, {31, 37}, {32, 38}, {33, 56},
                                      {36, 39}, {37, 40}, {39, 60}, {41, 62}, {42, 63}, {43, 64}, {44, 65}, {45, 66},
                                      {62, 73}, {64, 76}, {65, 77}, {66, 78}, {67, 79}, {68, 83}};
// "CS01_38_V01".
const ToColumn kSameDayModified[] = {{5, 1},   {7, 8},   {7, 72},  {9, 73},  {10, 12}, {11, 57}, {12, 58},
                                     {13, 27}, {14, 28}, {15, 29}, {16, 54}, {17, 30}, {18, 31}, {20, 32},
                                     {21, 33}, {22, 34}, {23, 35}, {24, 36}, {25, 37}, {26, 38}, {27, 56},
                                     {30, 39}, {31, 40}, {35, 62}, {36, 63}, {37, 64}, {38, 65}, {39, 66}};

// The fields of the order itself: the request's positions of its phone, customer name, remarks, lot,
// detail and road address, goods amount, fee and take-out flag (-1: not in the request).
struct OrderFields
{
    int phone, name, memo, addrOld, detail, addrNew, goods, fee, takeout;
};
constexpr OrderFields kDeliverySaveFields{6, -1, 9, 18, 19, 20, 25, 36, 10};
constexpr OrderFields kSameDaySaveFields{6, 8, 9, 13, 14, 15, 25, 35, -1};
constexpr OrderFields kDeliveryModifyFields{7, -1, 10, 19, 20, 21, 25, 36, 11};
constexpr OrderFields kSameDayModifyFields{7, 9, 10, 14, 15, 16, 20, 30, -1};

struct HeaderLayout
{
    const OrderFields &fields;
    std::span<const ToColumn> columns;
};

HeaderLayout layoutOf(HeaderRequest kind)
{
    switch (kind) {
    case HeaderRequest::Delivery:
        return {kDeliverySaveFields, kDeliverySaved};
    case HeaderRequest::SameDay:
        return {kSameDaySaveFields, kSameDaySaved};
    case HeaderRequest::DeliveryModify:
        return {kDeliveryModifyFields, kDeliveryModified};
    case HeaderRequest::SameDayModify:
        break;
    }
    return {kSameDayModifyFields, kSameDayModified};
}

// The take-out pick-up time as the detail's date-time; a text of another form as it came.
QString detailTime(const QString &sent)
{
    const QDateTime t = QDateTime::fromString(sent.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : sent;
}

Reply saveOrder(const SaveLayout &at, const Request &req, Dataset &data)
{
    if (req.values.size() != at.count)
        return Reply::result(kRefused, QStringLiteral("주문 값의 개수가 올바르지 않습니다."));
    orders::DemoOrder o;
    o.status = req.value(3);
    if (o.status.isEmpty())
        return Reply::result(kRefused, QStringLiteral("주문 상태가 없습니다."));
    const bool sameDay = &at == &kSameDayLayout;
    keepHeader(o, sameDay ? HeaderRequest::SameDay : HeaderRequest::Delivery, req.values);
    if (sameDay)
        o.ordType = orders::kSameDayOrderType;
    QString ordNo;
    const bool ready = orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        ordNo = gen.receive(o, req.value(5));
        if (const orders::DemoOrder *made = gen.order(ordNo))
            o = *made;
    });
    if (!ready || ordNo.isEmpty())
        return Reply::result(kRefused, QStringLiteral("가맹점을 찾을 수 없습니다."));
    intake::notePastOrder(data, o);
    QJsonArray rows;
    if (data.value(kSaveRowsValue) == QLatin1String("1"))
        rows.append(QString(QStringLiteral("1") + kSep + QStringLiteral("확인 필요") + kSep));
    return Reply::result(QStringLiteral("1"), QString(), ordNo, {{QStringLiteral("OUT_ROW1"), rows}});
}

Reply goodsLine(bool sameDay, const Request &req, Dataset &data)
{
    const int full = sameDay ? 27 : 28;
    // The placeholder of an order without goods goes to the ordinary procedure for every order: 26 values, and
    // for a same-day order a 27th, its number again.
    const qsizetype count = req.values.size();
    const bool placeholder = req.value(3) == QLatin1String("0") &&
                             (sameDay ? count == 27 : count == 26 || (count == 27 && req.value(26) == req.value(2)));
    if (req.values.size() != full && !placeholder)
        return Reply::result(kRefused, QStringLiteral("상품 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(2);
    if (!knownOrder(data, ordNo))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    if (placeholder)
        return Reply::result(QStringLiteral("1"), QString(), QStringLiteral("0"));
    const QString lineNo = QString::number(data.nextNumber(QStringLiteral("INTAKE_GOODS_LINE_NO")));
    data.appendRow(kGoodsLines, QStringList{ordNo, lineNo} + req.values);
    return Reply::result(QStringLiteral("1"), QString(), lineNo);
}

Reply addOnLine(bool sameDay, const Request &req, Dataset &data)
{
    if (req.values.size() != (sameDay ? 11 : 12))
        return Reply::result(kRefused, QStringLiteral("추가상품 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(2), lineNo = req.value(3);
    bool parent = false;
    for (const Dataset::Row &r : data.findRows(kGoodsLines, 1, lineNo))
        parent = parent || r.value(0) == ordNo;
    if (!parent)
        return Reply::result(kRefused, QStringLiteral("상품 순번을 찾을 수 없습니다."));
    data.appendRow(kAddOnLines, QStringList{ordNo, lineNo} + req.values);
    return Reply::result(QStringLiteral("1"));
}

Reply confirm(const Request &req, Dataset &data)
{
    if (req.values.size() != 1 || !knownOrder(data, req.value(0)))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    data.appendRow(kConfirmed, {req.value(0)});
    return Reply::result(QStringLiteral("1"));
}

} // namespace

void keepHeader(orders::DemoOrder &o, HeaderRequest kind, const QStringList &values)
{
    const HeaderLayout layout = layoutOf(kind);
    const OrderFields *at = &layout.fields;
    const auto value = [&values](int i) { return i >= 0 ? values.value(i) : QString(); };
    const bool modify = kind == HeaderRequest::DeliveryModify || kind == HeaderRequest::SameDayModify;

    // The order path (the header's column 3); a new order without one was taken on the phone.
    const QString path = values.value(modify ? 6 : 4);
    if (!path.isEmpty())
        o.pathCd = path;
    else if (!modify)
        o.pathCd = QStringLiteral("1001");
    o.tel = value(at->phone);
    if (at->name >= 0)
        o.customer = value(at->name);
    o.memo = value(at->memo);
    const QString lot = value(at->addrOld), road = value(at->addrNew);
    // A modify without an address (a take-out order) keeps the order's address for the lists.
    if (!modify || !lot.isEmpty() || !road.isEmpty()) {
        o.addrRoad = road;
        o.address = lot.isEmpty() ? road : lot;
    }
    o.addrDetail = value(at->detail);
    if (at->takeout >= 0)
        o.takeoutYn = value(at->takeout) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    o.amount = whole(value(at->goods));
    o.fee = whole(value(at->fee));

    for (const auto &[from, column] : layout.columns)
        o.savedDetail.insert(column, column == 14 ? detailTime(value(from)) : value(from));
}

void laySavedHeader(const orders::DemoOrder &o, QStringList &header)
{
    if (o.savedDetail.isEmpty())
        return;
    for (auto it = o.savedDetail.cbegin(); it != o.savedDetail.cend(); ++it)
        if (it.key() >= 0 && it.key() < header.size())
            header[it.key()] = it.value();
    if (!o.store.lat.isEmpty() && !o.store.lng.isEmpty()) {
        header[25] = o.store.lat;
        header[26] = o.store.lng;
    }
    // The distance the fee was worked out for: from the store to the saved destination.
    bool okY = false, okX = false, stY = false, stX = false;
    const double cuY = header.value(30).toDouble(&okY), cuX = header.value(31).toDouble(&okX);
    const double sY = header.value(25).toDouble(&stY), sX = header.value(26).toDouble(&stX);
    if (header.value(13) == QLatin1String("Y") || !okY || !okX)
        header[44] = QStringLiteral("0");
    else if (stY && stX)
        header[44] = QString::number(qRound(intake::distanceMetres(sY, sX, cuY, cuX)));
}

} // namespace kvts::intakesave

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intakesave, {"CS01_05_V12", kvts::ProcedureKind::Write}, // new order
                     {"CS01_06_V05", kvts::ProcedureKind::Write},             // goods line
                     {"CS01_08_V03", kvts::ProcedureKind::Write},             // add-on line
                     {"CS01_19_V01", kvts::ProcedureKind::Write},             // order confirmation
                     {"CS01_33_V01", kvts::ProcedureKind::Write},             // new same-day order
                     {"CS01_39_V01", kvts::ProcedureKind::Write},             // same-day goods line
                     {"CS01_41_V01", kvts::ProcedureKind::Write})             // same-day add-on line

KVTS_PROCEDURE_SET(intakesave)
{
    using namespace kvts::intakesave;
    const QString adm1 = QStringLiteral("ADM1");
    server.addProcedure(kSaveProc, adm1, [](const kvts::Request &r, kvts::Dataset &d) {
        // The courier window saves through the same procedure, with its own order kinds.
        if (kvts::courier::isCourierType(r.value(2)))
            return kvts::courier::insertOrder(r, d);
        return saveOrder(kDeliveryLayout, r, d);
    });
    server.addProcedure(kSameDaySaveProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return saveOrder(kSameDayLayout, r, d); });
    server.addProcedure(kGoodsProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return goodsLine(false, r, d); });
    server.addProcedure(kSameDayGoodsProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return goodsLine(true, r, d); });
    server.addProcedure(kAddOnProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return addOnLine(false, r, d); });
    server.addProcedure(kSameDayAddOnProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return addOnLine(true, r, d); });
    server.addProcedure(kConfirmProc, adm1, [](const kvts::Request &r, kvts::Dataset &d) { return confirm(r, d); });
}
