#include "orders_seed.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kvts::orders {

OrderGenerator::OrderGenerator(quint32 seed, QList<DemoStore> stores, QList<DemoRider> riders, QList<DemoStore> home,
                               const QDateTime &base, int scale)
    : m_rng(seed), m_stores(std::move(stores)), m_home(std::move(home)), m_scale(std::max(1, scale)),
      m_riders(std::move(riders))
{
    if (base.isValid()) {
        m_base = m_start = base;
        m_followClock = true;
    }
    if (m_stores.isEmpty())
        m_stores << DemoStore{QStringLiteral("S0001"), QStringLiteral("데모 치킨"), QStringLiteral("B0001"),
                              QStringLiteral("H0001")};
    if (m_riders.isEmpty())
        m_riders << DemoRider{QStringLiteral("W0001"), QStringLiteral("김기사")}
                 << DemoRider{QStringLiteral("W0002"), QStringLiteral("이기사")};
    if (m_scale > 1) {
        m_home.removeIf([](const DemoStore &st) { return st.deleted; });
        QSet<QString> home;
        for (const DemoStore &st : std::as_const(m_home))
            home.insert(st.code);
        for (const DemoStore &st : std::as_const(m_stores))
            if (!st.deleted) {
                m_open << st;
                if (!home.contains(st.code))
                    m_others << st;
            }
        if (m_open.isEmpty())
            m_open = m_stores;
        if (m_others.isEmpty())
            m_others = m_open;
    }
    for (int i = 0; i < 5; ++i)
        arrivals();
}

namespace {

// The generator's clock: every change of the sequence takes this long at the demo's scale.
constexpr qint64 kMsPerChange = 7000;

// The milliseconds from the base to change seq.
qint64 changeOffsetMs(qint64 seq, int scale)
{
    return seq * kMsPerChange / std::max(1, scale);
}

} // namespace

QString demoTime(const QDateTime &base, qint64 seq, const QDateTime &start, bool followClock, int scale)
{
    // The base time plus the sequence: replies do not depend on the machine's clock.
    QDateTime t = base.addMSecs(changeOffsetMs(seq, scale));
    if (followClock) {
        const QDateTime wall = QDateTime::currentDateTime();
        if (t > wall)
            t = std::max(wall, start);
    }
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 earlierDayShift(qint64 seq, int scale)
{
    return -(changeOffsetMs(seq, scale) / 1000);
}

QString shiftedTime(const QString &time, qint64 seconds)
{
    if (time.isEmpty())
        return time;
    // "yyyy-MM-dd HH:mm:ss" read by hand: a day under way shifts thousands of times at the larger scales, and the
    // general date parser costs several times the shift itself.
    const auto part = [&time](qsizetype at, qsizetype n) {
        bool ok = false;
        const int v = QStringView(time).mid(at, n).toInt(&ok);
        return ok ? v : -1;
    };
    const QDate day(part(0, 4), part(5, 2), part(8, 2));
    const QTime clock(part(11, 2), part(14, 2), part(17, 2));
    const bool shaped = time.size() == 19 && time.at(4) == QLatin1Char('-') && time.at(7) == QLatin1Char('-') &&
                        time.at(10) == QLatin1Char(' ') && time.at(13) == QLatin1Char(':') &&
                        time.at(16) == QLatin1Char(':');
    if (!shaped || !day.isValid() || !clock.isValid())
        return {};
    return QDateTime(day, clock).addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString OrderGenerator::now() const
{
    return demoTime(m_base, m_seq, m_start, m_followClock && !m_playingEarlier, m_scale);
}

void OrderGenerator::arrivals()
{
    arrive();
    for (int i = 1; i < m_scale; ++i)
        arrive(&m_others);
}

void OrderGenerator::arrive(const QList<DemoStore> *pool)
{
    static const QStringList streets = {QStringLiteral("서울 강남구 테헤란로 %1"),
                                        QStringLiteral("서울 마포구 \"홍대\" 길 %1"),
                                        QStringLiteral("부산 해운대구 C:\\동 %1")};
    static const QStringList names = {QStringLiteral("홍길동"), QStringLiteral("김\"철수\""), QStringLiteral("박영희")};
    DemoOrder o;
    ++m_seq;
    o.todayNo = m_nextNo;
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.status = QStringLiteral("1001");
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    if (!pool)
        pool = !m_home.isEmpty() && o.todayNo % 3 != 0 ? &m_home : m_open.isEmpty() ? &m_stores : &m_open;
    o.store = pool->at(int(m_rng() % quint32(pool->size())));
    o.address = streets.at(int(m_rng() % 3)).arg(1 + m_rng() % 200);
    o.customer = names.at(int(m_rng() % 3));
    o.memo = QStringLiteral("문 앞 \"벨\" 누르지 마세요 \\ 감사");
    o.tel = QStringLiteral("010-%1-%2").arg(1000 + m_rng() % 9000).arg(1000 + m_rng() % 9000);
    o.amount = 10000 + int(m_rng() % 40) * 500;
    o.fee = 3000 + int(m_rng() % 5) * 500;
    // Every third order from the fifth on comes from an ordering platform and waits for the agency's
    // confirmation.
    if (o.todayNo % 3 == 2 && o.todayNo > 2)
        o.pathCd = (o.todayNo / 3) % 2 == 0 ? QStringLiteral("1014") : QStringLiteral("1028");
    m_orders.append(o);
}

namespace {

// The status after `status`; a received order is cancelled instead when `cancel` says so.
QString nextStatus(const QString &status, bool cancel)
{
    if (status == QLatin1String("1001"))
        return cancel ? QStringLiteral("4002") : QStringLiteral("2001");
    if (status == QLatin1String("2001"))
        return QStringLiteral("3001");
    if (status == QLatin1String("3001"))
        return QStringLiteral("3003");
    if (status == QLatin1String("3003"))
        return QStringLiteral("4001");
    return {};
}

} // namespace

void OrderGenerator::move(DemoOrder &o)
{
    const quint32 dice = m_rng() % 10;
    // A platform order waits for its confirmation for a while, a saved order until a live list carried it,
    // and an order a test keeps until it is let go (the dice are thrown all the same, so the other orders
    // move as they would).
    if (o.awaitsConfirmation() && o.waitSteps <= kConfirmWaitSteps)
        return;
    if (o.awaitsListing || m_kept.contains(o.ordNo))
        return;
    const QString next = nextStatus(o.status, dice == 0);
    if (!next.isEmpty())
        setStatus(o, next);
}

void OrderGenerator::setStatus(DemoOrder &o, const QString &next)
{
    ++m_seq;
    if (next == QLatin1String("3001"))
        o.rider = m_riders.at(int(m_rng() % quint32(m_riders.size())));
    // Another desk's dispatch, and a move back to received or requested, leave the order with its store's branch.
    if (next == QLatin1String("3001") || next == QLatin1String("1001") || next == QLatin1String("2001"))
        o.taker = {};
    o.status = next;
    o.changeSeq = m_seq;
    o.modDate = now();
    if (next == QLatin1String("2001"))
        o.readyDate = o.modDate;
    if (next == QLatin1String("3001"))
        o.cthDate = o.modDate;
    else if (next == QLatin1String("3003"))
        o.pickupDate = o.modDate;
    if (next == QLatin1String("1001") || next == QLatin1String("2001"))
        o.cthDate.clear();
    if (next == QLatin1String("1001") || next == QLatin1String("2001") || next == QLatin1String("3001"))
        o.pickupDate.clear();
}

bool OrderGenerator::moveOn(const QString &ordNo)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        const QString next = nextStatus(o.status, false);
        if (next.isEmpty())
            return false;
        setStatus(o, next);
        return true;
    }
    return false;
}

bool OrderGenerator::changeStatus(const QString &ordNo, const QString &target)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        // A finished order moves no further, except that a completed one may still be cancelled (the
        // completed order's "취소" and "취소+정산취소").
        const bool cancelOfCompleted = o.status == QLatin1String("4001") && target == QLatin1String("4002");
        if (o.isFinished() && !cancelOfCompleted)
            return false;
        QString next = target;
        if (target == QLatin1String("3002") || target == QLatin1String("3004")) {
            next = QStringLiteral("2001");
            o.rider = DemoRider{};
        } else if (target == QLatin1String("1003")) {
            next = QStringLiteral("1001");
        }
        setStatus(o, next);
        return true;
    }
    return false;
}

bool OrderGenerator::assign(const QString &ordNo, const QString &riderCode)
{
    const auto rider = std::find_if(m_riders.cbegin(), m_riders.cend(),
                                    [&riderCode](const DemoRider &r) { return r.code == riderCode; });
    if (riderCode.isEmpty() || rider == m_riders.cend())
        return false;
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        if (o.isFinished())
            return false;
        ++m_seq;
        o.rider = *rider;
        o.taker = {};
        if (!rider->brCode.isEmpty() && rider->brCode != o.store.brCode) {
            const auto own = std::find_if(m_stores.cbegin(), m_stores.cend(), [&rider](const DemoStore &st) {
                return st.master && st.brCode == rider->brCode;
            });
            o.taker = own != m_stores.cend() ? *own : DemoStore{QString(), QString(), rider->brCode, rider->hdCode};
        }
        o.status = QStringLiteral("3001");
        o.changeSeq = m_seq;
        o.modDate = now();
        o.cthDate = o.modDate;
        o.pickupDate.clear();
        return true;
    }
    return false;
}

QString OrderGenerator::copyOrder(const QString &ordNo, bool asRequested)
{
    const DemoOrder *from = order(ordNo);
    if (!from)
        return {};
    DemoOrder o = *from;
    ++m_seq;
    o.todayNo = m_nextNo;
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.status = asRequested ? QStringLiteral("2001") : QStringLiteral("1001");
    o.rider = DemoRider{};
    o.taker = {};
    o.readyDate.clear();
    o.cthDate.clear();
    o.pickupDate.clear();
    o.arrTime.clear();
    o.waitSteps = 0;
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    m_orders.append(o);
    return o.ordNo;
}

QString OrderGenerator::receive(DemoOrder o, const QString &stCode)
{
    const auto named = [&stCode](const DemoStore &st) { return st.code == stCode; };
    auto store = std::find_if(m_stores.cbegin(), m_stores.cend(), named);
    if (store == m_stores.cend()) {
        store = std::find_if(m_quiet.cbegin(), m_quiet.cend(), named);
        if (store == m_quiet.cend())
            return {};
    }
    ++m_seq;
    o.store = *store;
    o.todayNo = m_nextNo;
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.rider = DemoRider{};
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    o.awaitsListing = true;
    m_orders.append(o);
    return o.ordNo;
}

QString OrderGenerator::takeOrder(DemoOrder o)
{
    const QString code = o.store.code;
    o.store = DemoStore{code, code, QString(), QString()};
    for (const DemoStore &st : std::as_const(m_stores))
        if (st.code == code)
            o.store = st;
    ++m_seq;
    o.todayNo = m_nextNo;
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    o.awaitsListing = true;
    m_orders.append(o);
    return o.ordNo;
}

bool OrderGenerator::editOrder(const QString &ordNo, const std::function<void(DemoOrder &)> &change)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        change(o);
        o.changeSeq = ++m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

bool OrderGenerator::confirm(const QString &ordNo, const QString &code, const QString &minutes)
{
    bool ok = false;
    const int mins = minutes.toInt(&ok);
    if (!ok || mins <= 0 || (code != QLatin1String("1001") && code != QLatin1String("2001")))
        return false;
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        if (o.status != QLatin1String("1001") || !o.arrTime.isEmpty())
            return false;
        ++m_seq;
        o.status = code;
        o.changeSeq = m_seq;
        o.modDate = now();
        if (code == QLatin1String("2001"))
            o.readyDate = o.modDate;
        o.arrTime = QDateTime::fromString(o.modDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        .addSecs(qint64(mins) * 60)
                        .toString(QStringLiteral("HH:mm"));
        return true;
    }
    return false;
}

bool OrderGenerator::setSettled(const QString &ordNo, bool settled)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        if (!o.isFinished() || (settled ? o.status != QLatin1String("4001") : o.settlementCancelled))
            return false;
        o.settlementCancelled = !settled;
        o.changeSeq = ++m_seq;
        return true;
    }
    return false;
}

bool OrderGenerator::setGroup(const QString &ordNo, const QString &grpNo)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo)
            continue;
        ++m_seq;
        o.grpNo = grpNo;
        o.changeSeq = m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

bool OrderGenerator::amend(const QString &ordNo, const std::function<void(DemoOrder &)> &change)
{
    for (DemoOrder &o : m_orders) {
        if (o.ordNo != ordNo || o.status == QLatin1String("4002"))
            continue;
        change(o);
        ++m_seq;
        o.changeSeq = m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

const DemoOrder *OrderGenerator::order(const QString &ordNo) const
{
    for (const DemoOrder &o : m_orders)
        if (o.ordNo == ordNo)
            return &o;
    return nullptr;
}

void OrderGenerator::markListed(const QStringList &ordNos)
{
    for (DemoOrder &o : m_orders)
        if (o.awaitsListing && ordNos.contains(o.ordNo))
            o.awaitsListing = false;
}

bool OrderGenerator::keep(const QString &ordNo)
{
    if (!order(ordNo))
        return false;
    m_kept.insert(ordNo);
    return true;
}

void OrderGenerator::letGo(const QString &ordNo)
{
    m_kept.remove(ordNo);
}

void OrderGenerator::advance(const QString &held)
{
    if (m_rng() % 2 == 0)
        arrivals();
    moveSome(2, held);
}

void OrderGenerator::playEarlierDay(int steps)
{
    if (steps <= 0)
        return;
    // The earlier day keeps its own pace; it is moved back below.
    m_playingEarlier = true;
    for (int i = 0; i < steps; ++i) {
        arrivals();
        moveSome(3, {});
    }
    m_playingEarlier = false;
    // Back by the changes so far: each time keeps its distance to the last change, which is now the base.
    const qint64 back = earlierDayShift(m_seq, m_scale);
    for (DemoOrder &o : m_orders)
        for (QString *t : {&o.ordDate, &o.modDate, &o.readyDate, &o.cthDate, &o.pickupDate})
            *t = shiftedTime(*t, back);
    m_base = m_base.addSecs(back);
}

void OrderGenerator::moveSome(int count, const QString &held)
{
    QList<int> open;
    for (int i = 0; i < m_orders.size(); ++i) {
        DemoOrder &o = m_orders[i];
        if (o.awaitsConfirmation())
            ++o.waitSteps;
        if (!o.isFinished() && o.ordNo != held)
            open << i;
    }
    count *= m_scale;
    for (int k = 0; k < count && !open.isEmpty(); ++k)
        move(m_orders[open.takeAt(int(m_rng() % quint32(open.size())))]);
}

QList<const DemoOrder *> OrderGenerator::live(const QString &stamp) const
{
    QList<const DemoOrder *> out;
    const bool full = stamp.isEmpty();
    const qint64 after = stamp.toLongLong();
    for (const DemoOrder &o : m_orders)
        if (full ? !o.isFinished() : o.changeSeq > after)
            out << &o;
    return out;
}

QList<const DemoOrder *> OrderGenerator::finished() const
{
    QList<const DemoOrder *> out;
    for (const DemoOrder &o : m_orders)
        if (o.isFinished())
            out << &o;
    return out;
}

QString sequenceText(qint64 seq)
{
    return QStringLiteral("%1").arg(seq, 12, 10, QLatin1Char('0'));
}

namespace {

// Where a delivery order's destination lies from its store, in degrees, taken from the order's number so
// that the rows stay the same for a seed: up to about 800 m either way.
struct DestinationOffset
{
    double lng = 0, lat = 0;
    int metres = 0;
};

DestinationOffset destinationOffset(int todayNo)
{
    DestinationOffset d;
    d.lng = ((todayNo * 37) % 21 - 10) * 0.0009;
    d.lat = ((todayNo * 53) % 21 - 10) * 0.0007;
    // A degree is about 88.2 km of longitude and 111 km of latitude here; the road is never under 300 m.
    const double dx = d.lng * 88200.0, dy = d.lat * 111000.0;
    d.metres = std::max(300, int(std::lround(std::sqrt(dx * dx + dy * dy) * 1.3)));
    return d;
}

QString shifted(const QString &degrees, double by)
{
    bool ok = false;
    const double v = degrees.toDouble(&ok);
    return ok ? QString::number(v + by, 'f', 6) : QString();
}

} // namespace

QStringList orderRowValues(const DemoOrder &o)
{
    QStringList v(kOrderRowValues, QString());
    v[0] = o.ordNo;
    v[1] = QString::number(o.todayNo);
    v[2] = QStringLiteral("0");
    v[3] = QString::number(o.todayNo);
    v[4] = o.ordType;
    v[5] = o.status;
    v[6] = o.ordDate;
    v[7] = o.modDate;
    v[8] = o.pickupDate;
    v[11] = o.tel;
    v[12] = QStringLiteral("1");
    v[13] = o.address;
    // The delivery distance in metres.
    const DestinationOffset off = destinationOffset(o.todayNo);
    v[14] = QString::number(off.metres);
    v[15] = QString::number(o.fee);
    v[16] = QString::number(o.amount);
    v[20] = isCardPaid(o) ? QStringLiteral("2") : QStringLiteral("1");
    if (isCardPaid(o))
        v[19] = QStringLiteral("1"); // paid on delivery by card: the board shows "카드"
    v[21] = QString::number(o.amount + o.fee);
    v[24] = o.rider.name;
    v[26] = o.memo;
    v[27] = o.store.name;
    v[28] = QStringLiteral("1");
    v[29] = o.pathCd;
    v[31] = o.customer;
    v[33] = o.store.code;
    v[34] = o.store.name;
    v[35] = o.store.dvryType.isEmpty() ? QStringLiteral("01") : o.store.dvryType;
    // The store's preparation minutes, counted from the request ("N": not after the dispatch).
    v[38] = QString::number(preparationMinutes(o));
    v[68] = QStringLiteral("N");
    v[43] = o.store.brCode;
    // The taking branch: the store's own, or the branch whose rider the desk gave the order to.
    const bool taken = !o.taker.brCode.isEmpty();
    v[47] = taken ? o.taker.brCode : o.store.brCode;
    v[48] = taken ? o.taker.code : o.store.code;
    if (taken)
        v[52] = o.taker.dvryType.isEmpty() ? QStringLiteral("01") : o.taker.dvryType;
    v[50] = o.cthDate;
    // Every fifth order carries a dispatch lock of 90 seconds after its request change.
    v[51] = requestTime(o);
    v[53] = o.todayNo % 5 == 0 ? QStringLiteral("90") : QStringLiteral("0");
    v[65] = o.store.hdCode;
    v[71] = o.rider.code;
    v[75] = o.store.brName.isEmpty() ? QStringLiteral("데모 지사") : o.store.brName;
    v[87] = sequenceText(o.changeSeq);
    v[89] = o.arrTime;
    v[114] = o.grpNo;
    v[120] = o.manualGrpYn;
    // A generated order is delivered; a saved one says so itself.
    v[32] = o.takeoutYn.isEmpty() ? QStringLiteral("N") : o.takeoutYn;
    v[37] = o.addrDetail;
    v[44] = o.addrRoad;
    if (o.ordType != QLatin1String("1001"))
        v[32] = QStringLiteral("N"); // a courier order is always delivered
    v[76] = o.saY;
    v[77] = o.saX;
    if (o.ordType == QLatin1String("1001") && !o.store.lat.isEmpty() && !o.store.lng.isEmpty()) {
        // A delivery starts at its store; its destination lies near it.
        v[76] = o.store.lat;
        v[77] = o.store.lng;
        v[73] = shifted(o.store.lat, off.lat);
        v[74] = shifted(o.store.lng, off.lng);
    }
    v[91] = o.saArea1;
    v[92] = o.saArea2;
    v[93] = o.saDong;
    v[94] = o.saAddr8;
    v[95] = o.saAddr9;
    v[96] = o.saAddr10;
    v[97] = o.saAddr11;
    v[98] = o.saAddr12;
    v[99] = o.saDetail;
    if (o.status == QLatin1String("4001"))
        v[10] = o.modDate;
    if (o.status == QLatin1String("4002"))
        v[105] = o.modDate;
    // A settled order's settlement may be cancelled ("A").
    v[100] = o.settled() ? QStringLiteral("A") : QString();
    return v;
}

QStringList alarmOrderValues(const DemoOrder &o)
{
    QStringList v(65, QString());
    v[0] = o.ordNo;
    v[2] = o.status;
    v[3] = o.pathCd;
    v[11] = o.ordDate;
    v[28] = o.address;
    v[34] = QStringLiteral("1");
    v[35] = o.todayNo % 2 == 0 ? QStringLiteral("1001") : QStringLiteral("1002");
    v[36] = QString::number(o.amount);
    v[44] = QString::number(800 + (o.todayNo % 7) * 350);
    v[45] = QString::number(o.todayNo);
    v[54] = QStringLiteral("%1호").arg(100 + o.todayNo);
    v[64] = QString();
    return v;
}

namespace {

// A goods row: code, name, quantity, the two base prices and the price kind, then the four options.
QStringList goodsRow(const DemoOrder &o, const QString &code, const QString &name, int qty, int price, int key,
                     const QString &optName, int optPrice, const QString &optCode)
{
    QStringList v(20, QString());
    v[0] = o.ordNo;
    v[1] = code;
    v[2] = name;
    v[3] = QString::number(qty);
    v[4] = QString::number(price);
    v[5] = QString::number(price + 500);
    v[6] = QStringLiteral("1");
    v[7] = optName;
    v[8] = QString::number(optPrice);
    v[9] = QString();
    v[10] = QStringLiteral("0");
    v[11] = QString::number(key);
    v[12] = optCode.isEmpty() ? QStringLiteral("0") : optCode;
    v[13] = QStringLiteral("0");
    v[15] = QStringLiteral("0");
    v[16] = QStringLiteral("0");
    v[18] = QStringLiteral("0");
    v[19] = QStringLiteral("0");
    return v;
}

} // namespace

// The first goods carries one option (500) and one added option row (one at 1000); the drink is
// 1500. The first goods' base price makes the sum the order's amount.
QList<QStringList> alarmGoodsRows(const DemoOrder &o)
{
    const int main = o.amount - 500 - 1000 - 1500;
    return {goodsRow(o, QStringLiteral("G%1").arg(100 + o.todayNo % 5), QStringLiteral("후라이드 치킨"), 1, main,
                     o.todayNo * 10 + 1, QStringLiteral("뼈없는 순살"), 500, QStringLiteral("OP01")),
            goodsRow(o, QStringLiteral("G900"), QStringLiteral("콜라 1.25L"), 1, 1500, o.todayNo * 10 + 2, QString(), 0,
                     QString())};
}

QList<QStringList> alarmOptionRows(const DemoOrder &o)
{
    return {{QString::number(o.todayNo * 10 + 1), o.ordNo, QStringLiteral("치즈볼 추가"), QStringLiteral("1000"),
             QStringLiteral("1"), QString(), QStringLiteral("AD01")}};
}

} // namespace kvts::orders
