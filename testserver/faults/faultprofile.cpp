#include "faultprofile.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>

namespace kvts {

namespace {

constexpr std::array<const char *, FaultProfile::kKindCount> kNames = {
    "delay",      "silence", "drop-before", "drop-during",     "drop-after",     "half-frame",   "stray-copy",
    "bad-length", "refusal", "slow-page",   "printer-refused", "printer-closed", "printer-slow", "caller-id-drop",
};

// A generator for one draw: the seed and what the draw is for, nothing else.
QRandomGenerator generatorFor(quint64 seed, quint32 what, quint32 index, quint32 salt)
{
    const std::array<quint32, 5> words = {quint32(seed), quint32(seed >> 32), what, index, salt};
    return QRandomGenerator(words.data(), qsizetype(words.size()));
}

quint32 stableHash(const QString &text)
{
    // FNV-1a over the UTF-16 units: the same on every run (qHash is seeded per process).
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A kind's parameters: a delay reaches a quarter past the time-out; the pauses of slow pages together stay
// within half of it; a bad length is shorter than a header or longer than any frame may be.
FaultProfile::Draw drawOf(FaultProfile::Kind kind, int timeoutMs, QRandomGenerator &gen)
{
    FaultProfile::Draw d;
    d.kind = kind;
    const int longest = kind == FaultProfile::Delay ? timeoutMs + timeoutMs / 4 : timeoutMs / 2;
    if (kind == FaultProfile::Delay || kind == FaultProfile::SlowPage)
        d.ms = int(gen.bounded(quint32(qMax(1, longest))) + 1);
    if (kind == FaultProfile::BadLength) {
        static constexpr std::array<quint32, 3> lengths = {0u, 5u, 0x7fffffffu};
        d.length = lengths[gen.bounded(quint32(lengths.size()))];
    }
    return d;
}

// The kinds of `kinds` whose rate is above 0, each at a distinct place 1..within drawn from the seed (places
// repeat only when the kinds outnumber them), those placed on or before `event`, by place.
QList<FaultProfile::Kind> dueOf(const FaultProfile &p, const QList<FaultProfile::Kind> &kinds, quint32 what, int within,
                                int event)
{
    QList<FaultProfile::Kind> out;
    if (within < 1 || event < 1)
        return out;
    QRandomGenerator gen = generatorFor(p.seed, what, 0, 0xea71u + quint32(within));
    QList<int> places(within);
    for (int i = 0; i < within; ++i)
        places[i] = i + 1;
    for (int i = within - 1; i > 0; --i)
        std::swap(places[i], places[int(gen.bounded(quint32(i + 1)))]);
    QMap<int, QList<FaultProfile::Kind>> byPlace;
    int n = 0;
    for (const FaultProfile::Kind k : kinds) {
        if (!(p.rates[size_t(k)] > 0))
            continue;
        const int place = places.at(n++ % within);
        if (place <= event)
            byPlace[place].append(k);
    }
    for (const QList<FaultProfile::Kind> &ks : std::as_const(byPlace))
        out += ks;
    return out;
}

} // namespace

QList<FaultProfile::Kind> FaultProfile::earlyRepliesDue(int reply) const
{
    QList<Kind> kinds;
    for (int k = 0; k < kReplyKindCount; ++k)
        kinds.append(Kind(k));
    return dueOf(*this, kinds, 3u, earlyReplies, reply);
}

FaultProfile::Draw FaultProfile::earlyDraw(Kind kind, int reply) const
{
    QRandomGenerator gen = generatorFor(seed, 3u, quint32(reply), 0xea72u + quint32(kind));
    return drawOf(kind, timeoutMs, gen);
}

QList<FaultProfile::Kind> FaultProfile::earlyDeviceDue(Device device, int event) const
{
    const QList<Kind> kinds =
        device == Device::Printer ? QList<Kind>{PrinterRefuses, PrinterCloses, PrinterSlow} : QList<Kind>{CallerIdDrop};
    return dueOf(*this, kinds, device == Device::Printer ? 4u : 5u, earlyDeviceEvents, event);
}

FaultProfile FaultProfile::uniform(quint64 seed, double totalRate)
{
    FaultProfile p;
    p.seed = seed;
    for (int k = 0; k < kKindCount; ++k)
        p.rates[size_t(k)] = k < kReplyKindCount ? totalRate / kReplyKindCount : totalRate;
    return p;
}

bool FaultProfile::isOn() const
{
    for (const double r : rates)
        if (r > 0)
            return true;
    return false;
}

QString FaultProfile::name(Kind kind)
{
    return QString::fromLatin1(kNames[size_t(kind)]);
}

std::optional<FaultProfile::Kind> FaultProfile::kindNamed(const QString &name)
{
    for (int k = 0; k < kKindCount; ++k)
        if (name == QLatin1String(kNames[size_t(k)]))
            return Kind(k);
    return std::nullopt;
}

QStringList FaultProfile::names()
{
    QStringList out;
    for (const char *n : kNames)
        out.append(QString::fromLatin1(n));
    return out;
}

bool FaultProfile::parseRate(const QString &text, double *rate)
{
    bool ok = false;
    double value = 0;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        bool okTop = false;
        const double top = text.left(slash).trimmed().toDouble(&okTop);
        const double bottom = text.mid(slash + 1).trimmed().toDouble(&ok);
        ok = ok && okTop && bottom > 0;
        if (ok)
            value = top / bottom;
    } else {
        value = text.trimmed().toDouble(&ok);
    }
    if (!ok || !(value >= 0 && value <= 1))
        return false;
    *rate = value;
    return true;
}

bool FaultProfile::setFromText(const QString &nameAndRate)
{
    const qsizetype eq = nameAndRate.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    const auto kind = kindNamed(nameAndRate.left(eq).trimmed());
    double rate = 0;
    if (!kind || !parseRate(nameAndRate.mid(eq + 1), &rate))
        return false;
    rates[size_t(*kind)] = rate;
    return true;
}

std::optional<FaultProfile::Draw> FaultProfile::drawReply(int nth, const QString &procedure) const
{
    QRandomGenerator gen = generatorFor(seed, stableHash(procedure), quint32(nth), 0x5e9u);
    const double u = gen.generateDouble();
    double sum = 0;
    for (int k = 0; k < kReplyKindCount; ++k) {
        sum += rates[size_t(k)];
        if (u >= sum)
            continue;
        return drawOf(Kind(k), timeoutMs, gen);
    }
    return std::nullopt;
}

std::optional<FaultProfile::Kind> FaultProfile::drawDevice(Device device, int event) const
{
    // A device has few events (a run prints a dozen or two receipts), and independent draws at 1 in 20
    // would leave a kind unplayed in most runs. So each kind is dealt: in every block of round(1/rate)
    // events it plays exactly once, at a place drawn from the seed and the block. The kinds of one rate
    // take distinct places of a block (while the block has room for them); where kinds of different rates
    // meet on one event, the first in order plays.
    const quint32 what = device == Device::Printer ? 1u : 2u;
    const QList<Kind> kinds =
        device == Device::Printer ? QList<Kind>{PrinterRefuses, PrinterCloses, PrinterSlow} : QList<Kind>{CallerIdDrop};
    if (event < 1)
        return std::nullopt;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const double rate = rates[size_t(kinds.at(i))];
        if (!(rate > 0))
            continue;
        const int block = rate >= 1 ? 1 : qMax(1, qRound(1.0 / rate));
        const int index = (event - 1) / block;
        // The places of this block, shuffled once for every kind of this block length: the i-th kind takes
        // the i-th place.
        QRandomGenerator gen = generatorFor(seed, what, quint32(index), 0xde7u + quint32(block));
        QList<int> places(block);
        for (int p = 0; p < block; ++p)
            places[p] = p;
        for (int p = block - 1; p > 0; --p)
            std::swap(places[p], places[int(gen.bounded(quint32(p + 1)))]);
        if (places.at(i % block) == (event - 1) % block)
            return kinds.at(i);
    }
    return std::nullopt;
}

} // namespace kvts
