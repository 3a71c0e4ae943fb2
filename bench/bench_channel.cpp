// The channel's cost per request and per paged reply, beside the two things it cannot avoid: raw
// AES-256-CBC decryption (OpenSSL) and a bare JSON parse of the same bytes. The reply path should stay
// within 1.5 times their sum: BM_ChannelPagedReply reports the ratio as counters ("ratio",
// "within_limit"), and the summary line after the table prints it again from a quiet re-run.

#include "channel/aes.h"
#include "channel/base64.h"
#include "channel/frames.h"
#include "channel/reply.h"
#include "channel/replypath.h"
#include "channel/request.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>

namespace {

const QByteArray kKey("KVA20261212035700000000000001301");
const QString kSep = QStringLiteral("\u2502");

// One page of 3,000 rows of 123 values as the server sends them: objects with the keys C_0 ... C_122.
QByteArray pagePayload()
{
    QByteArray json = R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"20261212093000123","OUT_ROW1":[)";
    for (int row = 0; row < 3000; ++row) {
        if (row)
            json += ',';
        json += '{';
        for (int col = 0; col < 123; ++col) {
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
    QByteArray payload = pagePayload();
    QByteArray stream = kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes("1" + payload, kKey, {}));
    QByteArray cipher = func_Base64DecodeBytes(stream.mid(kv::kFramePrefixBytes));
};

const Fixture &fixture()
{
    static const Fixture f;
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

// What func_ServerCallRows and its caller do with the bytes of one page.
int channelReplyPath(const QByteArray &stream)
{
    const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
    const QString page = QString::fromUtf8(d.frames.constFirst().payload); // the list item
    const kv::ServerReply r = kv::ServerReply::parse(page);
    return r.rowCount(1);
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

template <typename F> double bestMs(F fn, int runs = 7)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The unavoidable part of a paged reply: raw decryption plus a bare JSON parse, best of several runs.
double baselineMs()
{
    static const double ms = [] {
        const Fixture &f = fixture();
        return bestMs([&] { benchmark::DoNotOptimize(rawDecrypt(f.cipher)); }) +
               bestMs([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(f.payload)); });
    }();
    return ms;
}

constexpr double kLimit = 1.5;

// Reports, beside its time, the best run against the baseline: "ratio" should stay at or below 1.5
// ("within_limit" 1).
void BM_ChannelPagedReply(benchmark::State &state)
{
    const Fixture &f = fixture();
    const double baseline = baselineMs();
    double best = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(channelReplyPath(f.stream));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        best = std::min(best, ms);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.stream.size());
    const double ratio = best / baseline;
    state.counters["baseline_ms"] = baseline;
    state.counters["best_ms"] = best;
    state.counters["ratio"] = ratio;
    state.counters["within_limit"] = ratio <= kLimit ? 1 : 0;
}
BENCHMARK(BM_ChannelPagedReply)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RawOpensslDecrypt(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawDecrypt(f.cipher));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.cipher.size());
}
BENCHMARK(BM_RawOpensslDecrypt)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(f.payload));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.payload.size());
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Fixture &f = fixture();
    const double channel = bestMs([&] { benchmark::DoNotOptimize(channelReplyPath(f.stream)); });
    const double decrypt = bestMs([&] { benchmark::DoNotOptimize(rawDecrypt(f.cipher)); });
    const double parse = bestMs([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(f.payload)); });
    const double ratio = channel / (decrypt + parse);
    std::printf("paged reply of 3000 rows x 123 values (%lld bytes): channel %.2f ms, raw decrypt %.2f ms, "
                "bare JSON parse %.2f ms; ratio %.2f (limit %.2f)%s\n",
                static_cast<long long>(f.stream.size()), channel, decrypt, parse, ratio, kLimit,
                ratio <= kLimit ? "" : "  OVER THE LIMIT");
    return 0;
}
