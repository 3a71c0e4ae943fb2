// A peer that sends as fast as it can, for as long as KV_FLOOD_SECONDS says (3 s unless set; 10 s for the
// full check), to each socket the console holds open towards another machine: the server connection
// between requests, the caller-ID server client, the network printer. The console's memory stays within
// 100 MB of its start and its event loop keeps running; afterwards each socket still behaves (the server
// connection refuses the stray bytes and is dropped, the caller-ID client has kept routing calls, no more
// than its allowance a second, and has written a few escaped log lines a second, the printer channel still
// prints).
//
// The bound is proved, not assumed: the peer either pushed more than twice the bound through the console
// (which therefore dropped what it read) or was held up by the console for most of the run (the console
// stopped taking bytes instead of buffering them). The peer stops early when the console's memory passes
// the bound, so that a broken bound fails the test instead of exhausting the machine.

#include "channel/channel_error.h"
#include "channel/frames.h"
#include "channel/tcpclient.h"
#include "devices/channels.h"
#include "devices/cidserver.h"
#include "devices/receiptchannels.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_devices.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr qint64 kBoundBytes = 100LL * 1024 * 1024;

qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

int floodMs()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("KV_FLOOD_SECONDS").toDouble(&ok);
    return ok && seconds > 0 ? int(seconds * 1000) : 3000;
}

// A listening peer on 127.0.0.1 that sends `pattern` round and round on every connection it accepts, as
// fast as the connection takes it, from a thread of its own (so that a console blocked on its thread is
// still flooded). Plain system calls: nothing of the console's or Qt's on the sending side.
class FloodPeer
{
public:
    explicit FloodPeer(const QByteArray &pattern)
    {
        while (m_bytes.size() < 256 * 1024)
            m_bytes += pattern;
    }
    ~FloodPeer() { stop(); }

    quint16 listen()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
            return 0;
        m_thread = std::thread([this] { run(); });
        return ntohs(addr.sin_port);
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

    std::atomic<qint64> sent{0};
    std::atomic<qint64> stalledMs{0};  // time with a connection open and none of them taking bytes
    std::atomic<qint64> floodingMs{0}; // time with a connection open
    std::atomic<int> accepted{0};

private:
    struct Conn
    {
        int fd;
        qsizetype offset;
    };

    void run()
    {
        std::vector<Conn> conns;
        while (!m_stop) {
            const auto roundStart = std::chrono::steady_clock::now();
            std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
            for (const Conn &c : conns)
                fds.push_back({c.fd, POLLOUT, 0});
            const auto before = std::chrono::steady_clock::now();
            ::poll(fds.data(), nfds_t(fds.size()), 20);
            const qint64 waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
                    .count();
            bool anyWritable = false;
            std::vector<Conn> kept;
            for (size_t i = 0; i < conns.size(); ++i) {
                Conn c = conns[i];
                const short ev = fds[i + 1].revents;
                if (ev & (POLLERR | POLLHUP)) {
                    ::close(c.fd);
                    continue;
                }
                bool open = true;
                while ((ev & POLLOUT) && !m_stop) {
                    const ssize_t n = ::send(c.fd, m_bytes.constData() + c.offset, size_t(m_bytes.size() - c.offset),
                                             MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n > 0) {
                        anyWritable = true;
                        sent += n;
                        c.offset = (c.offset + n) % m_bytes.size();
                        continue;
                    }
                    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                        break;
                    open = false;
                    break;
                }
                if (open)
                    kept.push_back(c);
                else
                    ::close(c.fd);
            }
            if (!conns.empty()) {
                floodingMs +=
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - roundStart)
                        .count();
                if (!anyWritable)
                    stalledMs += waited;
            }
            conns = kept;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK);
                if (fd >= 0) {
                    conns.push_back({fd, 0});
                    ++accepted;
                }
            }
        }
        for (const Conn &c : conns)
            ::close(c.fd);
    }

    QByteArray m_bytes;
    int m_listener = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

enum class Target
{
    ServerConnection,
    CallerIdServer,
    NetworkPrinter
};

// What arrives on each socket: whole frames that say nothing (the server connection: 1 MiB frames
// answering no request), calls (the caller-ID server), status bytes (the printer).
QByteArray patternFor(Target target)
{
    switch (target) {
    case Target::ServerConnection: {
        const qint64 body = 1024 * 1024;
        QByteArray frame(kv::kFramePrefixBytes, '\0');
        const quint32 length = quint32(kv::kFrameHeaderBytes + body);
        for (int i = 0; i < 4; ++i)
            frame[i] = char((length >> (8 * i)) & 0xFF);
        return frame + QByteArray(body, 'A');
    }
    case Target::CallerIdServer:
        // Every other call carries a line break and what would pass for a log line of its own.
        return QByteArrayLiteral("1,0212345678,01098765432,12:00:00\x03"
                                 "2,0212345678,01011112222,12:00:01\r\n15 12:00:00:000-FORGED LINE\x03");
    case Target::NetworkPrinter:
        return QByteArray(4096, '\x10');
    }
    return {};
}

} // namespace

class TstFlood : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void floodedSocketsStayBounded_data()
    {
        QTest::addColumn<int>("target");
        QTest::newRow("server connection between requests") << int(Target::ServerConnection);
        QTest::newRow("caller-ID server client") << int(Target::CallerIdServer);
        QTest::newRow("network printer") << int(Target::NetworkPrinter);
    }
    void floodedSocketsStayBounded()
    {
        QFETCH(int, target);
        const Target t = Target(target);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        gs_LogPath = folders.logPath();
        const auto clearLog = qScopeGuard([] { gs_LogPath.clear(); });
        FloodPeer peer(patternFor(t));
        const quint16 port = peer.listen();
        QVERIFY(port != 0);

        // The console's side, made and connected before the memory at the start is taken.
        kv::TcpClient server;
        kv::cid::CidServerClient cid;
        int calls = 0;
        int kept = 0;
        int told = 0;
        TPRINT_SET printer;
        const auto closePrinter = qScopeGuard([&] { kv::devices::closePrinterChannel(printer); });
        switch (t) {
        case Target::ServerConnection:
            server.setHost(QStringLiteral("127.0.0.1"));
            server.setPort(port);
            server.setConnectTimeout(3000);
            server.setReadTimeout(3000);
            server.connectToServer();
            QVERIFY(server.isConnected());
            break;
        case Target::CallerIdServer:
            cid.settings = [port] {
                kv::cid::ServerSettings s;
                s.host = QStringLiteral("127.0.0.1");
                s.port = port;
                s.extension = QStringLiteral("1234");
                s.framing = kv::cid::Framing::New;
                return s;
            };
            cid.route = [&calls](const HEADER &) { ++calls; };
            cid.keep = [&kept](const HEADER &) { ++kept; };
            cid.callsHeldBack = [&told] { ++told; };
            QVERIFY(cid.connectAndAnnounce());
            QVERIFY(cid.isPolling());
            break;
        case Target::NetworkPrinter:
            printer.Use_yn = true;
            printer.iType = 1;
            printer.PRTNAME = QStringLiteral("127.0.0.1");
            printer.Rate = QString::number(port);
            kv::devices::openPrinterChannel(1, printer, {}, true);
            QVERIFY(printer.PRT_CLT);
            QCOMPARE(printer.PRT_CLT->state(), QAbstractSocket::ConnectedState);
            break;
        }

        const qint64 start = residentBytes();
        QVERIFY(start > 0);
        qint64 peak = start;
        qint64 longestGapMs = 0;
        bool overBound = false;
        QElapsedTimer run;
        run.start();
        QElapsedTimer sinceTick;
        sinceTick.start();
        // The console's own heartbeat: a timer on its thread, as every window's is.
        QTimer beat;
        beat.setInterval(100);
        connect(&beat, &QTimer::timeout, this, [&] {
            longestGapMs = qMax(longestGapMs, sinceTick.restart());
            peak = qMax(peak, residentBytes());
            if (peak - start > kBoundBytes)
                overBound = true;
        });
        beat.start();
        const int duration = floodMs();
        QTRY_VERIFY_WITH_TIMEOUT(overBound || run.elapsed() >= duration, duration + 60000);
        beat.stop();
        const qint64 flooding = peer.floodingMs;
        const qint64 stalled = peer.stalledMs;
        const qint64 sent = peer.sent;
        qInfo("flood %d ms: %lld MB sent, peer held up %lld of %lld ms, memory +%lld MB (peak), longest "
              "pause of the event loop %lld ms",
              duration, sent / (1024 * 1024), stalled, flooding, (peak - start) / (1024 * 1024), longestGapMs);

        QVERIFY2(!overBound, "the console's memory grew past the bound");
        QVERIFY(peak - start <= kBoundBytes);
        // The console kept answering: its timer never waited long.
        QVERIFY2(longestGapMs < 2500, qPrintable(QString::number(longestGapMs)));
        // The peer really flooded: more than twice the bound went through, or the console held it back.
        QVERIFY(flooding > duration / 2);
        QVERIFY2(sent > 2 * kBoundBytes || stalled > flooding / 2,
                 qPrintable(QStringLiteral("%1 bytes, held up %2 of %3 ms").arg(sent).arg(stalled).arg(flooding)));

        // Each socket still does its work while the peer goes on sending.
        switch (t) {
        case Target::ServerConnection: {
            // The next request first reads what waits: past the stray-frame budget the connection is given
            // up (the request path then reconnects), within the read time-out.
            QElapsedTimer took;
            took.start();
            QString error;
            try {
                server.readWaitingFrames();
            } catch (const kv::ChannelError &e) {
                error = e.message();
            }
            QVERIFY2(error.startsWith(QStringLiteral("unsolicited frames of more than")), qPrintable(error));
            QVERIFY(took.elapsed() < 3000);
            break;
        }
        case Target::CallerIdServer: {
            // It went on reading calls, but routed no more than its allowance a second; the rest went to the
            // history, and the user was told once.
            const qint64 seconds = run.elapsed() / 1000 + 1;
            QVERIFY2(calls >= duration / 1000 && calls <= kv::cid::kRoutedCallsPerSecond * (seconds + 1),
                     qPrintable(QStringLiteral("%1 calls routed in %2 s").arg(calls).arg(seconds)));
            QVERIFY2(kept > calls, qPrintable(QString::number(kept)));
            QCOMPARE(told, 1);
            // The log grew by a few lines a second, each of them a line of the console's own: the peer's
            // line break is written as an escape, never as a line of its own.
            QByteArray log;
            for (const QFileInfo &fi : QDir(folders.logPath()).entryInfoList(QDir::Files)) {
                QFile f(fi.absoluteFilePath());
                QVERIFY(f.open(QIODevice::ReadOnly));
                log += f.readAll();
            }
            QVERIFY2(log.size() <= 2048 * seconds,
                     qPrintable(QStringLiteral("%1 bytes of log in %2 s").arg(log.size()).arg(seconds)));
            QVERIFY(log.endsWith("\r\n"));
            int escaped = 0;
            for (const QByteArray &line : log.split('\n')) {
                QVERIFY2(!line.startsWith("15 12:00:00:000-FORGED"), line.constData());
                escaped += line.contains("12:00:01\\r\\n15 12:00:00:000-FORGED LINE");
            }
            QVERIFY(escaped > 0);
            break;
        }
        case Target::NetworkPrinter: {
            QStringList lines;
            kv::receipt::sendNetwork(printer, QByteArrayLiteral("receipt\n"), {1, QStringLiteral("T1"), 1},
                                     [&lines](const QString &line) { lines << line; });
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().startsWith(QStringLiteral("PRT[1]:")), qPrintable(lines.first()));
            break;
        }
        }
        peer.stop();
    }
};

QTEST_MAIN(TstFlood)
#include "tst_flood.moc"
