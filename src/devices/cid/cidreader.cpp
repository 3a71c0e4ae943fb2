/*
 * Collects serial bytes into frames, has them decoded and hands each call on with the phone of the
 * store it was meant for. receive feeds character, which fills the slot's GSRead until a frame
 * ends; frameDone then picks the decoder by kind. Library texts and multi-line messages arrive
 * whole and skip that assembly. All of them meet in routeLine, which either routes the call or
 * passes it to drop, where it is logged and, if it has a number, kept in the history.
 */
#include "devices/cid/cidreader.h"

#include "devices/devicerules.h"
#include "foundation/records/records_devices.h"
#include "foundation/records/records_store.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <exception>

namespace kv::cid {

// drop passes an empty storePhone, so a kept call carries no called number. sStation takes at most
// four characters of the line text, without padding.
HEADER callRecord(const QString &lineText, const QString &storePhone, const QString &number, const QTime &now)
{
    HEADER h;
    h.sType = QStringLiteral("917");
    h.sLine = func_PadRight(lineText, 4, QLatin1Char(' '));
    h.sMainLn = func_PadRight(func_RemoveDash(storePhone), 14, QLatin1Char(' '));
    h.sStation = lineText.left(4);
    h.sResult = QStringLiteral("00");
    h.sTelNum = func_PadRight(func_RemoveDash(number), 14, QLatin1Char(' '));
    h.sSndTime = now.toString(QStringLiteral("hh:mm:ss"));
    return h;
}

// The services, slots and stores are held by reference: they must outlive the reader, and a change
// to them applies from the next call on.
CallerIdReader::CallerIdReader(CallerIdServices &services, std::array<TCOM_CID_INFO, 2> &slotInfo,
                               const QVector<TST_LIST> &stores)
    : m_services(services), m_slots(slotInfo), m_stores(stores)
{
    m_clock.start();
    // The lambda reads the clock of this very object, so a copied reader would still depend on the
    // first one.
    monotonicMs = [this] { return m_clock.elapsed(); };
}

void CallerIdReader::receive(int slot, const QByteArray &chunk)
{
    if (slot < 0 || slot > 1 || chunk.isEmpty())
        return;
    TCOM_CID_INFO &s = m_slots[static_cast<std::size_t>(slot)];
    // The size of the latest chunk only. For a frame spread over several reads, the count that
    // frameDone logs is that of the read that completed it.
    s.GiCount = static_cast<int>(chunk.size());
    m_services.log(QStringLiteral("CNT:") + QString::number(s.GiCount));
    const qint64 now = monotonicMs ? monotonicMs() : 0;
    qint64 &last = m_lastRead[static_cast<std::size_t>(slot)];
    // A last value of -1 means the slot has not been read yet. A gap of exactly 2000 ms still
    // continues the frame; 2001 ms drops what is held.
    if (!s.GSRead.isEmpty() && last >= 0 && now - last > kStaleMs) {
        m_services.log(QStringLiteral("CID[%1]: a call cut short dropped: %2").arg(slot).arg(logExcerpt(s.GSRead)));
        s.GSRead.clear();
    }
    // Updated at each non-empty read, so the limit applies to the pause between two reads and not
    // to the age of the frame.
    last = now;
    int outside = 0;
    // Characters outside a frame are counted and logged once per chunk, so a noisy line does not
    // write one log entry per character.
    for (char c : chunk)
        outside += character(slot, c) ? 0 : 1;
    if (outside > 0)
        m_services.log(QStringLiteral("CID[%1]: %2 characters outside a frame dropped").arg(slot).arg(outside));
}

bool CallerIdReader::character(int slot, char c)
{
    TCOM_CID_INFO &s = m_slots[static_cast<std::size_t>(slot)];
    // Kind 0 is held as hexadecimal text and ends on certain byte values; the other kinds are held
    // as characters between STX and ETX.
    if (s.iType == 0) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed. The
        // padding matters as much: burmiFrameStart and decodeBurmi count on exactly two digits per
        // byte, so 5 must become "05".
        const QString hex =
            QString::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        s.GSRead += hex;
        if (isBurmiFrameEnd(hex)) {
            // Nothing marks where a call of kind 0 starts: bytes held before it (noise, a byte left over
            // from an earlier read) would be read as its line and its number and send the call to another
            // store's phone. The call starts at the first byte naming the line its end byte names.
            if (const qsizetype start = burmiFrameStart(s.GSRead); start > 0) {
                m_services.log(QStringLiteral("CID[%1]: %2 bytes before a call dropped: %3")
                                   .arg(slot)
                                   .arg(start / 2)
                                   .arg(logExcerpt(s.GSRead.left(start))));
                s.GSRead.remove(0, start);
            }
            frameDone(slot);
        }
    } else {
        // A call of kind 1 is the characters from its STX through its ETX, however the port's reads cut
        // them: two calls in one read are two calls, and what comes outside a call (noise, the rest of a
        // call whose start was lost) is dropped rather than taken into the next one.
        const QChar ch = QChar::fromLatin1(c);
        if (ch == kCidStx) {
            if (!s.GSRead.isEmpty())
                m_services.log(
                    QStringLiteral("CID[%1]: a call without its ETX dropped: %2").arg(slot).arg(logExcerpt(s.GSRead)));
            // An STX always starts afresh, so a call that lost its ETX cannot run into the next
            // one.
            s.GSRead = ch;
            return true;
        }
        if (s.GSRead.isEmpty())
            return false;
        s.GSRead += ch;
        if (ch == kCidEtx)
            frameDone(slot);
    }
    // The limit counts held characters, and kind 0 holds two per byte: it is passed at the 257th
    // byte there, at the 513th character otherwise. A frame just completed has already emptied the
    // buffer. After a drop in the STX branch, what follows is outside a frame until the next STX.
    if (s.GSRead.size() > kMaxFrame) {
        m_services.log(
            QStringLiteral("CID[%1]: no frame end in %2 characters, dropped").arg(slot).arg(s.GSRead.size()));
        s.GSRead.clear();
    }
    return true;
}

void CallerIdReader::frameDone(int slot)
{
    TCOM_CID_INFO &s = m_slots[static_cast<std::size_t>(slot)];
    const QString frame = s.GSRead;
    // Emptied before decoding, so the next frame starts clean even if routing throws or leads back
    // into receive.
    s.GSRead.clear();
    m_services.log(QStringLiteral("READ:CNT[") + QString::number(s.GiCount) + QStringLiteral("]:") + logExcerpt(frame));
    if (s.iType == 0) {
        proc_Burmi(slot, frame);
        return;
    }
    if (s.iType == 1)
        proc_CallStar(slot, frame);
}

QString CallerIdReader::channelPhone(int slot, int line) const
{
    if (m_stores.isEmpty() || slot < 0 || slot > 1 || line < 1 || line > 8)
        return QString();
    const QString code = m_slots[static_cast<std::size_t>(slot)].CH[static_cast<std::size_t>(line - 1)].str();
    for (const TST_LIST &st : m_stores)
        if (!code.isEmpty() && st.ST_CODE.str() == code)
            return st.ST_TEL.str();
    return m_stores.first().ST_TEL.str();
}

// Explains an empty result of channelPhone and must follow the same lookup: no code, a store found
// without a phone, or a code of no store. routeLine asks only once it knows that stores are
// loaded.
QString CallerIdReader::whyNoPhone(int slot, int line) const
{
    if (slot < 0 || slot > 1 || line < 1 || line > 8)
        return QStringLiteral("no channel");
    const QString code = m_slots[static_cast<std::size_t>(slot)].CH[static_cast<std::size_t>(line - 1)].str();
    if (code.isEmpty())
        return QStringLiteral("channel %1 has no store and the first store has no phone").arg(line);
    for (const TST_LIST &st : m_stores)
        if (st.ST_CODE.str() == code)
            return QStringLiteral("store ") + code + QStringLiteral(" of channel %1 has no phone").arg(line);
    return QStringLiteral("store ") + code +
           QStringLiteral(" of channel %1 is not among this user's stores and the "
                          "first store has no phone")
               .arg(line);
}

void CallerIdReader::drop(const CidLine &l, const char *routine, const QString &why)
{
    // A call without a number leaves nothing to call back.
    const bool kept = !l.number.trimmed().isEmpty();
    m_services.log(QLatin1String(routine) + QStringLiteral(": ") + why + QStringLiteral("; the call [") + l.number +
                   (kept ? QStringLiteral("] is not routed, it is kept in the caller-ID history")
                         : QStringLiteral("] is dropped")));
    // The store phone is left empty because no store was reached; the record goes to keep and not
    // to route.
    if (kept)
        m_services.keep(callRecord(l.lineText, QString(), l.number, m_services.now()));
}

// The checks run from the frame to the store, so the log names the first thing that failed. A
// frame that is not ok ends here without a further entry, since the callers have already logged
// its text.
void CallerIdReader::routeLine(int slot, const CidLine &l, const char *routine)
{
    if (!l.ok)
        return;
    if (l.line < 1 || l.line > 8) {
        drop(l, routine, QStringLiteral("line ") + l.lineText + QStringLiteral(" has no channel"));
        return;
    }
    // Tested before the lookup, because channelPhone returns the same empty text for no stores as
    // for a store without a phone.
    if (m_stores.isEmpty()) {
        drop(l, routine, QStringLiteral("no stores loaded"));
        return;
    }
    const QString phone = channelPhone(slot, l.line);
    m_services.log(QStringLiteral("Station : [") + l.lineText + QStringLiteral("] PriNum : [") + l.lineText +
                   QStringLiteral("] CustTel : [") + l.number + QStringLiteral("]"));
    // A phone made of blanks only counts as none.
    if (phone.trimmed().isEmpty()) {
        drop(l, routine, whyNoPhone(slot, l.line));
        return;
    }
    m_services.route(callRecord(l.lineText, phone, l.number, m_services.now()));
}

// Exceptions from decoding or routing are logged here and go no further, so one bad call does not
// stop the characters that follow it in the chunk.
void CallerIdReader::proc_Burmi(int slot, const QString &frame)
{
    try {
        m_services.log(QStringLiteral("CID_BURMI[") + QString::number(slot) + QStringLiteral("]:") + logExcerpt(frame));
        routeLine(slot, decodeBurmi(frame), "proc_Burmi");
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("proc_Burmi Err : ") + QString::fromLocal8Bit(e.what()));
    }
}

void CallerIdReader::proc_CallStar(int slot, const QString &frame)
{
    try {
        m_services.log(QStringLiteral("CID_CALLSTAR[") + QString::number(slot) + QStringLiteral("]:") +
                       logExcerpt(frame));
        routeLine(slot, decodeCallStar(frame), "proc_CallStar");
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("proc_CallStar Err : ") + QString::fromLocal8Bit(e.what()));
    }
}

// Not reached from frameDone: the text comes complete from the driver library, through
// seeId4Notify.
void CallerIdReader::proc_SeeId4(int slot, const QString &text)
{
    try {
        m_services.log(QStringLiteral("CID_SEEID4[") + QString::number(slot) + QStringLiteral("]:") + logExcerpt(text));
        routeLine(slot, decodeSeeId4(text), "proc_SeeId4");
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("proc_SeeId4 Err : ") + QString::fromLocal8Bit(e.what()));
    }
}

void CallerIdReader::seeId4Notify(int port, const QString &text)
{
    auto onPort = [&](int slot) {
        return kv::devices::callerIdDeviceNumber(m_slots[static_cast<std::size_t>(slot)].COMNAME.str()) == port;
    };
    auto libraryInUse = [&](int slot) {
        const TCOM_CID_INFO &s = m_slots[static_cast<std::size_t>(slot)];
        return s.Use_yn.str() == QLatin1String("1") && (s.iType == 2 || s.iType == 3);
    };
    // The slot whose library device is in use on that port owns the call: a slot switched off or of another
    // kind that names the same port (an empty port name counts as port 1) would route it through its own
    // channel table, to another store. Without such a slot the first slot on the port takes it.
    for (int slot = 0; slot < 2; ++slot)
        if (onPort(slot) && libraryInUse(slot)) {
            // Returning here keeps a notification from being routed twice. When both slots
            // qualify, slot 0 takes it.
            proc_SeeId4(slot, text);
            return;
        }
    for (int slot = 0; slot < 2; ++slot)
        if (onPort(slot)) {
            proc_SeeId4(slot, text);
            return;
        }
    m_services.log(QStringLiteral("CID_SEEID4: no slot on port %1; dropped").arg(port));
}

// The text is logged before the check for a slot in use, so messages that are then ignored still
// show up in the log.
void CallerIdReader::multicidMessage(const QString &message)
{
    try {
        m_services.log(QStringLiteral("CID_SUNPO[0]:") + logExcerpt(message));
        // One slot in use is enough, whichever it is; the channel table used below is still that
        // of slot 0.
        if (m_slots[0].Use_yn.str() != QLatin1String("1") && m_slots[1].Use_yn.str() != QLatin1String("1"))
            return;
        routeLine(0, decodeMulticid(message), "Multicid1CidMsgRx");
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("Multicid1CidMsgRx Err : ") + QString::fromLocal8Bit(e.what()));
    }
}

void CallerIdReader::multicidDebug(const QString &text)
{
    // Goes to the log only; no call is ever made from this text.
    m_services.log(QStringLiteral("Multicid1displayDbgMessage:") + logExcerpt(text));
}

} // namespace kv::cid
