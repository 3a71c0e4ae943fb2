/*
 * Talks to the caller-ID server over TCP: builds the requests, cuts replies out of the byte
 * stream, parses them into HEADER records and passes these to the hooks. connectAndAnnounce opens
 * the connection and reads a first reply; the connected signal starts a single-shot timer, and a
 * tick sends one request, drains the frames that have come and arms the timer again. Bytes wait in
 * m_pending between reads, and it is cleared before a new connection is opened. Per-second
 * allowances decide whether a call is routed, only kept or dropped. The socket waits block the
 * calling thread.
 */
#include "devices/cidserver.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"

#include <QDeadlineTimer>
#include <QThread>

#include <exception>

namespace kv::cid {

namespace {

// Trimmed, cut to the width and filled up with spaces.
QString pad(const QString &value, int width)
{
    // leftJustified does not cut by itself, hence left() first. Trimming comes before the cut so
    // that leading blanks use up no width: " 12345" at width 4 gives "1234".
    return value.trimmed().left(width).leftJustified(width, QLatin1Char(' '));
}

QString spaces(int width)
{
    return QString(width, QLatin1Char(' '));
}

QString withoutSpaces(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

} // namespace

// A comma only selects the second form; the values are cut at the fixed offsets 0, 4 and 6, not at
// the comma. A value the text is too short for becomes spaces, so the later fields keep their
// positions.
QString func_CidPacket101(const QString &extension)
{
    const QString e = withoutSpaces(extension);
    QString p = QStringLiteral("101");
    if (!e.contains(QLatin1Char(','))) {
        p += QStringLiteral("0000") + spaces(14) + pad(e.left(4), 4) + QStringLiteral("00") + spaces(14);
    } else {
        p += QStringLiteral("9999") + spaces(14) + pad(e.left(4), 4);
        p += e.size() >= 5 ? pad(e.mid(4, 2), 2) : spaces(2);
        p += e.size() >= 7 ? pad(e.mid(6, 14), 14) : spaces(14);
    }
    // The fields so far make 3 + 4 + 14 + 4 + 2 + 14 = 41 characters; 52 spaces fill the record up
    // to 93.
    return p.leftJustified(kPacketLength, QLatin1Char(' '));
}

QString func_CidPacket102(const QString &extension)
{
    const QString e = withoutSpaces(extension);
    return QStringLiteral("102") + QStringLiteral("0000") + spaces(14) + pad(e, 4) + QStringLiteral("00") + spaces(14) +
           spaces(8);
}

// Returns true for every text, so the result says nothing about the content; readReply judges a
// record by its two phone numbers instead.
bool func_CidPacketParse(const QString &text, HEADER &header)
{
    // Positions count from 1, hence pos - 1. The last field starts at 74 and is 20 wide, so it
    // ends at 93, the packet length.
    auto field = [&text](int pos, int width) { return text.mid(pos - 1, width).trimmed(); };
    header.sType = field(1, 3);
    header.sLine = field(4, 4);
    header.sMainLn = field(8, 14);
    header.sStation = field(22, 4);
    header.sResult = field(26, 2);
    header.sTelNum = field(28, 14);
    header.sSndTime = field(42, 8);
    header.sCityStr = field(50, 4);
    header.sWardStr = field(54, 20);
    header.sPostStr = field(74, 20);
    return true;
}

QVector<HEADER> parseNewFramingReply(const QString &reply, const QString &extension, int *malformed,
                                     QString *firstMalformed)
{
    QString text = reply;
    const qsizetype etx = text.indexOf(QLatin1Char(kEtx));
    if (etx >= 0)
        text.truncate(etx);
    QVector<HEADER> calls;
    int bad = 0;
    const QStringList parts = text.split(QLatin1Char(kCallSeparator));
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        const QStringList v = part.split(QLatin1Char(','));
        // Values after the fourth are ignored. firstMalformed is written only when such a call
        // turns up, so the caller's string is otherwise left as it was.
        if (v.size() < 4) {
            if (bad++ == 0 && firstMalformed)
                *firstMalformed = part;
            continue;
        }
        // A record of spaces with the reported values cut to their widths.
        HEADER h;
        h.sType = QStringLiteral("117");
        // The values are cut and filled but not trimmed, unlike in pad(). The call
        // "2,555,777,12:30:15" gives line "2" plus 3 spaces, called number "555" plus 11 spaces,
        // calling number "777" plus 11 spaces and the time unchanged.
        h.sLine = v[0].left(4).leftJustified(4, QLatin1Char(' '));
        h.sMainLn = v[1].left(14).leftJustified(14, QLatin1Char(' '));
        h.sStation = extension.left(4).leftJustified(4, QLatin1Char(' '));
        h.sResult = QStringLiteral("00");
        h.sTelNum = v[2].left(14).leftJustified(14, QLatin1Char(' '));
        h.sSndTime = v[3].left(8).leftJustified(8, QLatin1Char(' '));
        h.sCityStr = spaces(4);
        h.sWardStr = spaces(20);
        h.sPostStr = spaces(20);
        calls.append(h);
    }
    if (malformed)
        *malformed = bad;
    return calls;
}

// Counts by clock second, not by a sliding window. With 3 per second, takes at 5100, 5200 and 5300
// ms are granted, 5900 is refused and 6000 is granted again, so two full allowances can fall close
// together around a boundary. The start value -1 makes the first call open a new second.
bool SecondBudget::take(qint64 nowMs)
{
    const qint64 second = nowMs / 1000;
    if (second != m_second) {
        m_second = second;
        m_used = 0;
    }
    if (m_used >= m_perSecond)
        return false;
    ++m_used;
    return true;
}

CidServerClient::CidServerClient(QObject *parent) : QObject(parent)
{
    m_clock.start();
    monotonicMs = [this] { return m_clock.elapsed(); };
    // What the socket gathers between two polls: a server that sends faster than the console polls fills
    // its own buffers, not the console's memory.
    m_socket.setReadBufferSize(kMaxFrameBytes);
    m_timer.setObjectName(QStringLiteral("tmrIDTCID"));
    // Single-shot, so that the pause counts from the end of a tick and a slow read cannot pile up
    // polls.
    m_timer.setSingleShot(true);
    m_timer.setInterval(700);
    connect(&m_timer, &QTimer::timeout, this, &CidServerClient::tick);
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        // A '@' seen on the previous connection no longer holds polling back on this one.
        m_stopMark = false;
        m_timer.start();
        setLamp(true);
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        m_timer.stop();
        setLamp(false);
    });
}

CidServerClient::~CidServerClient()
{
    // The signals are cut first; otherwise abort() would run the disconnected handler and call
    // showLamp during destruction.
    m_socket.disconnect(this);
    m_socket.abort();
}

ServerSettings CidServerClient::currentSettings() const
{
    // Without a hook the defaults apply; their empty host is then refused by serverAddressUsable.
    return settings ? settings() : ServerSettings{};
}

void CidServerClient::setLamp(bool active)
{
    m_lamp = active;
    if (showLamp)
        showLamp(active);
}

void CidServerClient::disconnectFromServer()
{
    m_timer.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        // abort() closes at once and discards unsent data. The lamp is also set here because a
        // socket that was still connecting need not report a disconnect.
        m_socket.abort();
        setLamp(false);
    }
    m_pending.clear();
}

// The one byte above the limit lets readOne tell an overlong frame from one that just fits. With
// 65000 bytes pending, at most 65536 + 1 - 65000 = 537 more are read; the rest stays in the
// socket.
void CidServerClient::takeArrived()
{
    // Never more than one frame's worth waits here: a server that sends without ever ending a frame is
    // cut off instead of filling memory while the console waits for it.
    m_pending += m_socket.read(qMax<qint64>(0, kMaxFrameBytes + 1 - m_pending.size()));
}

// Leaves what follows the frame in m_pending for the next call and does not touch reply when it
// returns false.
bool CidServerClient::cutFrame(Framing framing, QString *reply)
{
    if (framing == Framing::Classic && m_pending.size() >= kPacketLength) {
        *reply = QString::fromLatin1(m_pending.left(kPacketLength));
        m_pending.remove(0, kPacketLength);
        return true;
    }
    if (framing == Framing::New) {
        const qsizetype etx = m_pending.indexOf(kEtx);
        if (etx >= 0) {
            *reply = QString::fromLatin1(m_pending.left(etx));
            // The ETX goes too, though it is not part of the reply: "AB", ETX, "CD" gives "AB" and
            // leaves "CD".
            m_pending.remove(0, etx + 1);
            return true;
        }
    }
    return false;
}

bool CidServerClient::readOne(Framing framing, int timeoutMs, QString *reply, QString *error)
{
    // One deadline covers the whole read, so a server that trickles bytes cannot stretch it with
    // every wait.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // A frame left over from an earlier read is served without touching the socket.
        if (cutFrame(framing, reply))
            return true;
        takeArrived();
        if (cutFrame(framing, reply))
            return true;
        // Reached only when no whole frame could be cut, so a long backlog of complete frames is
        // not mistaken for an overlong one.
        if (m_pending.size() > kMaxFrameBytes) {
            m_pending.clear();
            *error = QStringLiteral("a reply of more than %1 bytes without its end").arg(kMaxFrameBytes);
            return false;
        }
        // Tested after the arrived bytes were taken, so a frame sent just before the server closed
        // is still returned.
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            *error = QStringLiteral("the connection closed while reading");
            return false;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            *error = QStringLiteral("read time-out");
            return false;
        }
        m_socket.waitForReadyRead(int(left));
    }
}

// An exception from readReply becomes an error text, which makes tick() reconnect. The '@' test
// follows separately because readReply may return early or throw. The stop mark leaves the
// connection open; tick() just does not arm the timer again.
void CidServerClient::takePolled(const QString &reply, Framing framing, QString *error)
{
    try {
        readReply(reply, framing);
    } catch (const std::exception &e) {
        *error = QString::fromLocal8Bit(e.what());
    }
    if (reply.contains(QLatin1Char('@'))) {
        proc_WriteLog(QStringLiteral("READ:") + kv::logExcerpt(reply));
        setLamp(false);
        m_stopMark = true;
    }
}

bool serverAddressUsable(const QString &address)
{
    const QStringList parts = address.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

bool CidServerClient::connectAndAnnounce()
{
    const ServerSettings s = currentSettings();
    if (!serverAddressUsable(s.host)) {
        proc_WriteLog(QStringLiteral("fnc_cid_conf: the caller-ID server address is not usable [") + s.host +
                      QLatin1Char(']'));
        if (hostRejected)
            hostRejected();
        setLamp(false);
        return false;
    }
    // A port past 16 bits (a settings file edited by hand) would wrap into another port, another server's.
    if (s.port < 1 || s.port > 65535) {
        proc_WriteLog(QStringLiteral("fnc_cid_conf: the caller-ID server port is not usable [%1]").arg(s.port));
        setLamp(false);
        return false;
    }
    QString error;
    // Also empties m_pending, so that a fragment from the old connection is not read as the start
    // of the new reply.
    disconnectFromServer();
    m_socket.connectToHost(s.host.trimmed(), quint16(s.port));
    // The connected handler has run by the time this succeeds: the lamp is on and the timer
    // started before the announcement. That is why the failure path below disconnects and switches
    // the lamp off again.
    if (!m_socket.waitForConnected(connectTimeoutMs)) {
        error = QStringLiteral("connect: ") + m_socket.errorString();
    } else {
        if (settleMs > 0)
            QThread::msleep(ulong(settleMs));
        if (isConnected()) {
            const QString request = func_CidPacket101(s.extension);
            proc_WriteLog(QStringLiteral("CID_SEND : ") + request);
            m_socket.write(request.toLatin1() + kEtx);
            m_socket.flush();
            QString reply;
            if (readOne(s.framing, connectReadTimeoutMs, &reply, &error)) {
                try {
                    readReply(reply, s.framing);
                } catch (const std::exception &e) {
                    error = QString::fromLocal8Bit(e.what());
                }
            }
        } else {
            error = QStringLiteral("the connection closed");
        }
    }
    if (error.isEmpty())
        return true;
    // Polling stays stopped until the next successful connect; the lamp shows the server is not reached.
    proc_WriteLog(QStringLiteral("fnc_cid_conf Err : ") + error);
    disconnectFromServer();
    setLamp(false);
    return false;
}

void CidServerClient::tick()
{
    m_timer.stop();
    // Done on a tick as well, so that a burst is closed even when no further reply arrives.
    endBurstIfQuiet();
    // Returns without arming the timer, so a console that is not the first one stops polling here.
    if (isFirstInstance && !isFirstInstance())
        return;
    if (isConnected()) {
        const ServerSettings s = currentSettings();
        // A tick that finds the connection up undoes the longer interval and the failure count of
        // earlier ticks.
        m_timer.setInterval(700);
        m_failures = 0;
        QString request = s.framing == Framing::Classic ? func_CidPacket101(s.extension)
                                                        : func_CidPacket102(s.extension) + QLatin1Char(kEtx);
        m_socket.write(request.toLatin1());
        m_socket.flush();
        QString reply, error;
        if (readOne(s.framing, pollReadTimeoutMs, &reply, &error)) {
            takePolled(reply, s.framing, &error);
            // Every other whole frame that came since the last tick is read now as well: one a tick would
            // leave the rest to pile up in the socket. What the socket holds is bounded, so this ends.
            while (!m_stopMark && error.isEmpty() && isConnected()) {
                if (!cutFrame(s.framing, &reply)) {
                    takeArrived();
                    if (!cutFrame(s.framing, &reply))
                        break;
                }
                takePolled(reply, s.framing, &error);
            }
        }
        if (!error.isEmpty()) {
            proc_WriteLogFile(QStringLiteral("INDY_CID_ERR : ") + error, gs_LogFile);
            connectAndAnnounce();
        }
        // After a failed reconnect this arms the timer again, and the next tick takes the branch
        // for a lost connection.
        if (!m_stopMark)
            m_timer.start();
        return;
    }
    ++m_failures;
    // The interval grows from 700 to 1700, 2700 and so on, and applies when the connected signal
    // next starts the timer. The fourth tick in a row without a connection gives up.
    m_timer.setInterval(m_timer.interval() + 1000);
    if (m_failures > 3)
        return; // polling gives up until a later connect
    connectAndAnnounce();
}

void CidServerClient::logFrame(const QString &text)
{
    if (m_logBudget.take(monotonicMs())) {
        proc_WriteLog(text);
        return;
    }
    ++m_unlogged;
    // Passing false opens the burst but does not tell the user, since only a log line was lost and
    // no call.
    overBudget(false);
}

void CidServerClient::overBudget(bool callHeldBack)
{
    const qint64 now = monotonicMs();
    m_lastOverMs = now;
    if (!m_inBurst) {
        m_inBurst = true;
        proc_WriteLog(QStringLiteral("CID: the server sends more than the console takes in a second (%1 calls "
                                     "routed, %2 more kept in the history, %3 frames logged); the rest is counted")
                          .arg(kRoutedCallsPerSecond)
                          .arg(kKeptCallsPerSecond)
                          .arg(kLoggedFramesPerSecond));
    }
    // -1 means never told. The time is kept when a burst ends, so a new burst 5 minutes after the
    // last telling stays silent and one after 10 minutes tells again.
    if (callHeldBack && (m_toldAtMs < 0 || now - m_toldAtMs >= kTellAgainMs)) {
        m_toldAtMs = now;
        if (callsHeldBack)
            callsHeldBack();
    }
}

void CidServerClient::endBurstIfQuiet()
{
    // With the last excess at 5000 ms, a check at 5700 keeps the burst open and one at 6400 ends
    // it.
    if (!m_inBurst || monotonicMs() - m_lastOverMs < 1000)
        return;
    proc_WriteLog(QStringLiteral("CID: the burst has ended: %1 calls kept in the history only, %2 dropped, %3 "
                                 "frames not logged")
                      .arg(m_keptOnly)
                      .arg(m_dropped)
                      .arg(m_unlogged));
    m_inBurst = false;
    // The counts belong to one burst, so they are cleared only after they were logged.
    m_keptOnly = m_dropped = m_unlogged = 0;
}

// The allowances are tried in order, and the second is touched only when the first is used up. Of
// 20 calls within one clock second, 3 are routed, 10 kept and 7 dropped.
void CidServerClient::handOn(const HEADER &call)
{
    const qint64 now = monotonicMs();
    // A call that fails to route or to be kept is logged; the others of the reply still go.
    try {
        if (m_routeBudget.take(now)) {
            if (route)
                route(call);
        } else if (m_keepBudget.take(now)) {
            // Counting and telling come before the hook, so they still happen when keep throws.
            ++m_keptOnly;
            overBudget(true);
            if (keep)
                keep(call);
        } else {
            ++m_dropped;
            overBudget(true);
        }
    } catch (const std::exception &e) {
        logFrame(QStringLiteral("proc_Cid_Read Err : ") + kv::logExcerpt(QString::fromLocal8Bit(e.what())));
    }
}

void CidServerClient::readReply(const QString &reply, Framing framing)
{
    endBurstIfQuiet();
    // A blank reply or one with a '!' brings no calls and is not logged.
    if (reply.trimmed().isEmpty() || reply.contains(QLatin1Char('!')))
        return;
    if (!reply.startsWith(QLatin1String("101 ")))
        logFrame(QStringLiteral("CID READ : ") + kv::logExcerpt(reply));
    QVector<HEADER> calls;
    if (framing == Framing::Classic) {
        HEADER h;
        func_CidPacketParse(reply, h);
        // A classic record with either phone number blank is no call, so nothing is handed on.
        if (h.sMainLn.str().trimmed().isEmpty() || h.sTelNum.str().trimmed().isEmpty())
            return;
        calls.append(h);
    } else {
        int malformed = 0;
        QString first;
        calls = parseNewFramingReply(reply, currentSettings().extension, &malformed, &first);
        if (malformed > 0)
            logFrame(
                QStringLiteral("proc_Cid_Read Err : %1 calls without four values skipped, the first [").arg(malformed) +
                kv::logExcerpt(first) + QLatin1Char(']'));
    }
    for (const HEADER &h : calls)
        handOn(h);
}

} // namespace kv::cid
