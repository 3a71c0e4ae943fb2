/*
 * Makes up demo delivery orders and walks them along a chain of status codes, with random draws
 * from one seeded source and times derived from a sequence number, so the same seed and the same
 * calls give the same data. New orders come from arrive() and copyOrder(); advance() moves open
 * orders at random, while moveOn(), changeStatus() and assign() act on one named order. Each
 * change raises m_seq before it stamps the order, and live() relies on that to pick out what
 * changed after a caller's stamp. An extra or reordered draw from m_rng changes the data that
 * follows.
 */
#include "orders_seed.h"

#include <QDateTime>

#include <algorithm>

namespace kvts::orders {

OrderGenerator::OrderGenerator(quint32 seed, QList<DemoStore> stores, QList<DemoRider> riders, QList<DemoStore> home)
    : m_rng(seed), m_stores(std::move(stores)), m_home(std::move(home)), m_riders(std::move(riders))
{
    // The fallbacks have to come before the first arrive(): store and rider are picked modulo the
    // list size, which must not be zero.
    if (m_stores.isEmpty())
        m_stores << DemoStore{QStringLiteral("S0001"), QStringLiteral("데모 치킨"), QStringLiteral("B0001"),
                              QStringLiteral("H0001")};
    if (m_riders.isEmpty())
        m_riders << DemoRider{QStringLiteral("W0001"), QStringLiteral("김기사")}
                 << DemoRider{QStringLiteral("W0002"), QStringLiteral("이기사")};
    for (int i = 0; i < 5; ++i)
        arrive();
}

QString OrderGenerator::now() const
{
    // Fixed base day plus the sequence: replies do not depend on the machine's clock.
    return QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(m_seq * 7).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void OrderGenerator::arrive()
{
    static const QStringList streets = {QStringLiteral("서울 강남구 테헤란로 %1"),
                                        QStringLiteral("서울 마포구 \"홍대\" 길 %1"),
                                        QStringLiteral("부산 해운대구 C:\\동 %1")};
    static const QStringList names = {QStringLiteral("홍길동"), QStringLiteral("김\"철수\""), QStringLiteral("박영희")};
    DemoOrder o;
    // Raised before now() is called, since the order's times are computed from it: sequence 10
    // gives 09:01:10.
    ++m_seq;
    o.todayNo = m_nextNo;
    // Number 42 becomes "D2601000042"; todayNo keeps the plain 42.
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.status = QStringLiteral("1001");
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    // With home stores given, two orders in three come from them; numbers divisible by 3, such as
    // 42, draw from the full list.
    const QList<DemoStore> &pool = !m_home.isEmpty() && o.todayNo % 3 != 0 ? m_home : m_stores;
    o.store = pool.at(int(m_rng() % quint32(pool.size())));
    o.address = streets.at(int(m_rng() % 3)).arg(1 + m_rng() % 200);
    o.customer = names.at(int(m_rng() % 3));
    o.memo = QStringLiteral("문 앞 \"벨\" 누르지 마세요 \\ 감사");
    o.tel = QStringLiteral("010-%1-%2").arg(1000 + m_rng() % 9000).arg(1000 + m_rng() % 9000);
    o.amount = 10000 + int(m_rng() % 40) * 500;
    o.fee = 3000 + int(m_rng() % 5) * 500;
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
    // Drawn for every move, though only a "1001" order can be cancelled by it, one time in ten;
    // later draws therefore do not depend on the status.
    const quint32 dice = m_rng() % 10;
    const QString next = nextStatus(o.status, dice == 0);
    if (!next.isEmpty())
        setStatus(o, next);
}

void OrderGenerator::setStatus(DemoOrder &o, const QString &next)
{
    ++m_seq;
    // Reaching "3001" draws a rider at random, so a caller that wants a certain rider must not
    // come through here.
    if (next == QLatin1String("3001"))
        o.rider = m_riders.at(int(m_rng() % quint32(m_riders.size())));
    o.status = next;
    o.changeSeq = m_seq;
    o.modDate = now();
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
        if (o.isFinished())
            return false;
        QString next = target;
        // These two targets are not stored: the order goes back to "2001" and loses its rider, to
        // be assigned afresh.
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
        // Sets the fields itself because setStatus() would replace the chosen rider with a random
        // one at "3001".
        ++m_seq;
        o.rider = *rider;
        o.status = QStringLiteral("3001");
        o.changeSeq = m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

QString OrderGenerator::copyOrder(const QString &ordNo, bool asRequested)
{
    const DemoOrder *from = order(ordNo);
    if (!from)
        return {};
    // Copied by value before the append, which may move the list's storage and leave `from`
    // dangling.
    DemoOrder o = *from;
    ++m_seq;
    o.todayNo = m_nextNo;
    o.ordNo = QStringLiteral("D2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.status = asRequested ? QStringLiteral("2001") : QStringLiteral("1001");
    o.rider = DemoRider{};
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    m_orders.append(o);
    return o.ordNo;
}

const DemoOrder *OrderGenerator::order(const QString &ordNo) const
{
    // The pointer leads into m_orders and may not outlive the next arrive() or copyOrder(); the
    // same goes for live() and finished().
    for (const DemoOrder &o : m_orders)
        if (o.ordNo == ordNo)
            return &o;
    return nullptr;
}

void OrderGenerator::advance(const QString &held)
{
    if (m_rng() % 2 == 0)
        arrive();
    QList<int> open;
    for (int i = 0; i < m_orders.size(); ++i)
        if (!m_orders.at(i).isFinished() && m_orders.at(i).ordNo != held)
            open << i;
    // takeAt() removes the index from the candidates, so one call moves up to two different orders
    // and none twice.
    for (int k = 0; k < 2 && !open.isEmpty(); ++k)
        move(m_orders[open.takeAt(int(m_rng() % quint32(open.size())))]);
}

QList<const DemoOrder *> OrderGenerator::live(const QString &stamp) const
{
    QList<const DemoOrder *> out;
    // An empty stamp asks for the unfinished orders; with a stamp, finished ones are included too,
    // so a caller learns that an order has ended.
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
    // Padded to twelve digits so that text order equals number order: 42 gives "000000000042".
    return QStringLiteral("%1").arg(seq, 12, 10, QLatin1Char('0'));
}

QStringList orderRowValues(const DemoOrder &o)
{
    // Values are found by position, and positions not set below stay empty; kOrderRowValues must
    // be above 105, the highest index written.
    QStringList v(kOrderRowValues, QString());
    v[0] = o.ordNo;
    v[1] = QString::number(o.todayNo);
    v[2] = QStringLiteral("0");
    v[3] = QString::number(o.todayNo);
    v[4] = QStringLiteral("1001");
    v[5] = o.status;
    v[6] = o.ordDate;
    v[7] = o.modDate;
    v[11] = o.tel;
    v[12] = QStringLiteral("1");
    v[13] = o.address;
    v[14] = QStringLiteral("1.2");
    v[15] = QString::number(o.fee);
    v[16] = QString::number(o.amount);
    v[20] = QStringLiteral("1");
    v[21] = QString::number(o.amount + o.fee);
    v[24] = o.rider.name;
    v[26] = o.memo;
    v[27] = o.store.name;
    v[28] = QStringLiteral("1");
    v[29] = QStringLiteral("1");
    v[31] = o.customer;
    v[33] = o.store.code;
    v[34] = o.store.name;
    v[35] = o.store.dvryType.isEmpty() ? QStringLiteral("01") : o.store.dvryType;
    v[43] = o.store.brCode;
    v[47] = o.store.brCode;
    v[48] = o.store.code;
    v[53] = QStringLiteral("0");
    v[65] = o.store.hdCode;
    v[71] = o.rider.code;
    v[75] = QStringLiteral("데모 지사");
    v[87] = sequenceText(o.changeSeq);
    if (o.status == QLatin1String("4001"))
        v[10] = o.modDate;
    if (o.status == QLatin1String("4002"))
        v[105] = o.modDate;
    return v;
}

} // namespace kvts::orders
