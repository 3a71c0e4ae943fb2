/*
 * Builds the reply for a parcel label from the order number in the request. labelReply looks the
 * parcel up among the generated ones, then among the saved orders, and turns it into one order row
 * and a list of party rows. The last digit of the order number selects the variations in both
 * kinds of row, so the two value functions must agree on what a digit means.
 */
#include "procs_label.h"

#include "board_seed.h"
#include "procs_orders.h"

#include <QJsonArray>

#include <optional>

namespace kvts::label {

namespace {

int caseOf(const QString &ordNo)
{
    // An empty number gives 9 and a last character that is no digit gives -1; neither selects a
    // special case.
    return ordNo.isEmpty() ? 9 : ordNo.back().digitValue();
}

} // namespace

QStringList labelOrderValues(const orders::DemoSameDay &parcel)
{
    const QString &ordNo = parcel.ordNo;
    const int c = caseOf(ordNo);
    // Values are placed by position; those not set below, such as 4 and 7, stay empty but keep
    // their place.
    QStringList v(12, QString());
    v[0] = parcel.customer;
    v[1] = parcel.tel;
    v[2] = parcel.ordDate;
    v[3] = parcel.store.code;
    v[5] = QStringLiteral("부재시 경비실");
    // The parcel's own address wins over the digit's case; the goods and hub codes below follow
    // the digit either way.
    if (!parcel.address.isEmpty()) {
        v[6] = parcel.address;
        v[8] = parcel.addrDetail;
    } else if (c == 2) {
        // 20 + 1 + 15 characters.
        v[6] = QStringLiteral("서울특별시 데모구 데모대로 123길");
        v[8] = QStringLiteral("데모빌딩 10층 1001호 앞");
    } else {
        v[6] = QStringLiteral("서울 데모구 데모동");
        // A number ending in 45 gives "1-45".
        v[8] = QStringLiteral("1-") + ordNo.right(2);
    }
    v[9] = QStringLiteral("HUB1");
    v[10] = c == 0 ? QStringLiteral("HUB1") : QStringLiteral("HUB2");
    v[11] = c == 3 ? QString() : QStringLiteral("서류 1박스");
    return v;
}

QStringList labelOrderValues(const QString &ordNo, const QString &ordDate, const QString &storeCode)
{
    orders::DemoSameDay parcel;
    parcel.ordNo = ordNo;
    parcel.ordDate = ordDate;
    parcel.store.code = storeCode;
    return labelOrderValues(parcel);
}

QList<QStringList> labelPartyValues(const QString &ordNo, const QString &storeName)
{
    const int c = caseOf(ordNo);
    auto party = [](int kind, const QString &name, const QString &phone, const QString &leg) {
        QStringList v(8, QString());
        v[0] = QString::number(kind);
        v[1] = name;
        v[4] = phone;
        v[5] = QStringLiteral("서울 데모구 허브로 %1").arg(kind);
        v[6] = QStringLiteral("%1동").arg(kind);
        v[7] = leg;
        return v;
    };
    QList<QStringList> rows = {
        party(1, storeName, QStringLiteral("0212345678"), QString()),
        party(2, QStringLiteral("데모 1차 허브"), QStringLiteral("0311112222"), QStringLiteral("1"))};
    // A number ending in 0 has equal hub codes, so it gets three parties, of kinds 1, 2 and 4;
    // other numbers get four.
    if (c != 0)
        rows << party(3, QStringLiteral("데모 2차 허브"), QStringLiteral("0313334444"), QStringLiteral("2"));
    rows << party(4, QStringLiteral("데모 지선 허브"), QStringLiteral("0315556666"),
                  c == 1 ? QStringLiteral("0") : QStringLiteral("3"));
    return rows;
}

Reply labelReply(const orders::BoardGenerator &gen, const Request &req, Dataset &data)
{
    // Checked before the lookup, so while it is set an unknown number gets this message too.
    const QString refusal = data.value(QStringLiteral("LABEL_REFUSE"));
    if (!refusal.isEmpty())
        return Reply::result(QStringLiteral("0"), refusal);
    const QString ordNo = req.value(0);
    std::optional<orders::DemoSameDay> found;
    QList<const orders::DemoSameDay *> all = gen.sameDayLive(QString());
    all << gen.sameDayFinished();
    // The search does not stop at a match: if a number is in both lists, the finished parcel
    // replaces the live one.
    for (const orders::DemoSameDay *o : all)
        if (o->ordNo == ordNo)
            found = *o;
    // A same-day order the console saved is a parcel as much as the generated ones.
    if (!found)
        orders::withOrderGenerator(data, [&](orders::OrderGenerator &orders) {
            const orders::DemoOrder *o = orders.order(ordNo);
            // A saved order of another type is not taken, so it ends in the same refusal as an
            // unknown number.
            if (o && o->ordType == orders::kSameDayOrderType)
                found = orders::savedParcel(*o, gen.sequence());
        });
    if (!found)
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문 정보가 없습니다."));
    QJsonObject page = result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), QJsonArray{serverRowText(labelOrderValues(*found))});
    QJsonArray parties;
    for (const QStringList &p : labelPartyValues(ordNo, found->store.name))
        parties.append(serverRowText(p));
    page.insert(QStringLiteral("OUT_ROW2"), parties);
    return Reply::single(page);
}

} // namespace kvts::label
