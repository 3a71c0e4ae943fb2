#pragma once
// The rules of the caller-ID device frames of the settings window: the speed a device kind suggests and
// the box its save shows.

#include <QString>
#include <QStringList>

namespace kv::cid {

// The speed list of the caller-ID and printer frames.
const QStringList &serialRates();
// The speed a device kind suggests: 19200 for kinds 0 and 1, 4800 for the others (the list's first).
QString suggestedRate(int kind);
// The box of a save: slot in use (after reopening), its kind, whether reopening switched it off, and
// whether the kind's device can work on this PC at all (the multi-line control of kind 4 may be missing).
QString cidSaveMessage(bool inUse, int kind, bool switchedOff, bool kindAvailable = true);

// The caller-ID server frame: the box that refuses an address that is no server address (nothing is
// saved), and the box of a save (with "사용" on, whether the server could be reached).
inline const QString kCidServerAddressRefused =
    QStringLiteral("CID 서버 IP가 올바르지 않습니다.\r\n192.168.0.10 과 같은 IP 주소를 입력하세요.");
QString cidServerSaveMessage(bool inUse, bool connected);

} // namespace kv::cid
