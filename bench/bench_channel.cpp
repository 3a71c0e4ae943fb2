// The channel's cost per request and per reply, beside the two things it cannot avoid: raw AES-256-CBC
// decryption (OpenSSL) and simdjson's own parse of the same bytes. The reply path should stay within 2
// times their sum on the mean, for a paged reply of about 10 MB and for a small reply of about 2 KB.
//
// The Google Benchmark table comes first; the check after it times every path in turn (interleaved, so
// that a busy machine slows all of them alike), compares the means, checks that the channel read the
// replies right, prints the figures and fails the program when a result is wrong or a ratio is over.

#include "channel/aes.h"
#include "channel/base64.h"
#include "channel/frames.h"
#include "channel/reply.h"
#include "channel/replypath.h"
#include "channel/request.h"

#include "simdjson_baseline.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>

namespace {

const QByteArray kKey("KVA20261212035700000000000001301");
const QString kSep = QStringLiteral("\u2502");
constexpr double kLimit = 2.0;

// A reply page of `rows` rows of `cols` values as the server sends them: objects with the keys C_0 ...
QByteArray pagePayload(int rows, int cols)
{
    QByteArray json = R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"20261212093000123","OUT_ROW1":[)";
    for (int row = 0; row < rows; ++row) {
        if (row)
            json += ',';
        json += '{';
        for (int col = 0; col < cols; ++col) {
            if (col)
                json += ',';
            json += "\"C_" + QByteArray::number(col) + "\":\"";
            json += (col % 5 == 0) ? QString::fromUtf8("서울시 강남구 %1").arg(row).toUtf8()
                                   : QByteArray::number(row * 1000 + col);
            json += '"';
        }
        json += '}';
    }
    json += "]}";
    return json;
}

struct Fixture
{
    Fixture(int rows, int cols) : rows(rows), cols(cols), payload(pagePayload(rows, cols)), padded(payload)
    {
        stream = kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes("1" + payload, kKey, {}));
        cipher = func_Base64DecodeBytes(stream.mid(kv::kFramePrefixBytes));
    }
    int rows;
    int cols;
    QByteArray payload;
    bench::PaddedPage padded;
    QByteArray stream;
    QByteArray cipher;
};

// 4,000 rows of 123 values: about 10 MB of payload (13 MB in its frame), a large page of a list.
const Fixture &paged()
{
    static const Fixture f(4000, 123);
    return f;
}

// 9 rows of 12 values: about 2 KB, a typical single reply.
const Fixture &small()
{
    static const Fixture f(9, 12);
    return f;
}

kv::RequestFields sampleRequest()
{
    kv::RequestFields f;
    f.language = QStringLiteral("0001");
    f.params = QStringLiteral("20261212") + kSep + QStringLiteral("B001") + kSep + QStringLiteral("메모 \"급\"") + kSep;
    f.callType = QStringLiteral("ADM10");
    f.proc = QStringLiteral("CS01_01_V07");
    f.device = QStringLiteral("KVA");
    f.pageCount = QStringLiteral("3000");
    f.paged = true;
    f.info = QStringLiteral("tester") + kSep + QStringLiteral("[A]1234-ABCD") + kSep + QStringLiteral("1.3.01") + kSep;
    return f;
}

// What kv::serverCallPages and its caller do with the bytes of one page: frame, base64 and decryption in
// one buffer, the kind split off, the UTF-8 bytes parsed as they are. Returns the rows read.
int channelPagedReply(const QByteArray &stream)
{
    const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
    if (!d.complete || d.frames.size() != 1)
        return -1;
    return kv::ServerReply::parse(d.frames.constFirst().payload).rowCount(1);
}

// What proc_ServerCall and its caller do with a single reply: the same decoding, the "&quot;" check, the
// result text the caller receives, and the caller's parse of it.
int channelSingleReply(const QByteArray &stream)
{
    const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
    if (!d.complete || d.frames.size() != 1)
        return -1;
    const QString result = QString::fromUtf8(kv::unescapeReplyPayload(d.frames.constFirst().payload));
    return kv::ServerReply::parse(result).rowCount(1);
}

QByteArray rawDecrypt(const QByteArray &cipher)
{
    QByteArray out(cipher.size() + 16, Qt::Uninitialized);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    static const unsigned char iv[16] = {};
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(kKey.constData()), iv);
    int n1 = 0;
    int n2 = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n1,
                      reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size()));
    EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n1 + n2);
    return out;
}

void BM_EncodeAndEncryptRequest(benchmark::State &state)
{
    const kv::RequestFields f = sampleRequest();
    for (auto _ : state) {
        QByteArray frame =
            kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes(kv::buildRequestText(f), kKey, {}));
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_EncodeAndEncryptRequest);

// The first pass over a fresh 10 MB reply pays for the allocator's first touch of its pages; each paged
// benchmark runs once untimed so that its mean is the steady state the summary compares.
void BM_ChannelPagedReply(benchmark::State &state)
{
    const Fixture &f = paged();
    benchmark::DoNotOptimize(channelPagedReply(f.stream));
    for (auto _ : state)
        benchmark::DoNotOptimize(channelPagedReply(f.stream));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.stream.size());
}
BENCHMARK(BM_ChannelPagedReply)->Iterations(10)->Unit(benchmark::kMillisecond);

// For comparison only: the same page through func_ServerCallRows' text pages, parsed by the caller.
void BM_ChannelPagedReplyAsText(benchmark::State &state)
{
    const Fixture &f = paged();
    benchmark::DoNotOptimize(kv::decodeReplyStream(f.stream, kKey));
    for (auto _ : state) {
        const kv::DecodedReply d = kv::decodeReplyStream(f.stream, kKey);
        const QString page = QString::fromUtf8(d.frames.constFirst().payload);
        benchmark::DoNotOptimize(kv::ServerReply::parse(page).rowCount(1));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.stream.size());
}
BENCHMARK(BM_ChannelPagedReplyAsText)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ChannelSmallReply(benchmark::State &state)
{
    const Fixture &f = small();
    for (auto _ : state)
        benchmark::DoNotOptimize(channelSingleReply(f.stream));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.stream.size());
}
BENCHMARK(BM_ChannelSmallReply)->Unit(benchmark::kMicrosecond);

void BM_RawOpensslDecrypt(benchmark::State &state)
{
    const Fixture &f = state.range(0) ? paged() : small();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawDecrypt(f.cipher));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.cipher.size());
}
BENCHMARK(BM_RawOpensslDecrypt)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SimdjsonParse(benchmark::State &state)
{
    const Fixture &f = state.range(0) ? paged() : small();
    benchmark::DoNotOptimize(bench::simdjsonParse(f.padded));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::simdjsonParse(f.padded));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.payload.size());
}
BENCHMARK(BM_SimdjsonParse)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

struct Means
{
    double channel = 0;
    double decrypt = 0;
    double parse = 0;
    double ratio() const { return channel / (decrypt + parse); }
};

// Mean time in ms of each path over `runs` rounds, each round timing the three in turn.
template <typename Channel> Means measure(const Fixture &f, Channel channel, int runs)
{
    qint64 c = 0;
    qint64 d = 0;
    qint64 p = 0;
    for (int i = 0; i < runs; ++i) {
        c += timedNs([&] { benchmark::DoNotOptimize(channel(f.stream)); });
        d += timedNs([&] { benchmark::DoNotOptimize(rawDecrypt(f.cipher)); });
        p += timedNs([&] { benchmark::DoNotOptimize(bench::simdjsonParse(f.padded)); });
    }
    const double n = double(runs) * 1e6;
    return {double(c) / n, double(d) / n, double(p) / n};
}

// Prints one reply's figures; false when the ratio is over the limit.
bool report(const char *name, const Fixture &f, const Means &m)
{
    const bool within = m.ratio() <= kLimit;
    std::printf("%s (%lld bytes of payload, %lld in the frame), means: channel %.4f ms, raw decrypt %.4f ms, "
                "simdjson parse %.4f ms; ratio %.2f (limit %.2f)%s\n",
                name, static_cast<long long>(f.payload.size()), static_cast<long long>(f.stream.size()), m.channel,
                m.decrypt, m.parse, m.ratio(), kLimit, within ? "" : "  OVER THE LIMIT");
    return within;
}

// The channel must have read the replies right before its speed means anything.
bool resultsAreRight()
{
    bool ok = true;
    for (const Fixture *f : {&paged(), &small()}) {
        const kv::DecodedReply d = kv::decodeReplyStream(f->stream, kKey);
        if (!d.complete || d.frames.size() != 1 || d.frames.constFirst().kind != kv::kReplyLast ||
            d.frames.constFirst().payload != f->payload) {
            std::printf("WRONG: the decoded payload differs from the one sent (%lld bytes)\n",
                        static_cast<long long>(f->payload.size()));
            ok = false;
        }
        // simdjson's own parse, the baseline, must read the page whole: 4 keys, 3 texts and per row every
        // key and its value.
        if (const long long read = bench::simdjsonParse(f->padded); read != 7 + qint64(f->rows) * 2 * f->cols) {
            std::printf("WRONG: simdjson's parse of the page does not read every value (%lld)\n", read);
            ok = false;
        }
        const kv::ServerReply r = kv::ServerReply::parse(d.frames.value(0).payload);
        if (r.code() != QLatin1String("1") || r.rowCount(1) != f->rows ||
            r.rowValue(1, f->rows - 1, 5) != QString::fromUtf8("서울시 강남구 %1").arg(f->rows - 1)) {
            std::printf("WRONG: the parsed reply does not hold the %d rows sent\n", f->rows);
            ok = false;
        }
    }
    if (channelPagedReply(paged().stream) != paged().rows || channelSingleReply(small().stream) != small().rows) {
        std::printf("WRONG: a measured path reads the wrong number of rows\n");
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::printSimdjsonKernel();
    const bool right = resultsAreRight();
    measure(paged(), channelPagedReply, 2); // warm-up: the allocator's first touch is not the steady state
    const Means big = measure(paged(), channelPagedReply, 20);
    measure(small(), channelSingleReply, 1000);
    const Means little = measure(small(), channelSingleReply, 20000);
    const bool bigWithin = report("paged reply of 4000 rows x 123 values", paged(), big);
    const bool littleWithin = report("single reply of 9 rows x 12 values", small(), little);
    if (!right)
        std::printf("FAILED: the channel's results are wrong\n");
    bench::printMachine(); // the machine again: how busy the other cores were during the run
    return right && bigWithin && littleWithin ? 0 : 1;
}
