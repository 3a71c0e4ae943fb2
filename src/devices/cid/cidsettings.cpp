#include "devices/cid/cidsettings.h"

#include "devices/callerid.h"

namespace kv::cid {

const QStringList &serialRates()
{
    static const QStringList rates = {QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"),
                                      QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
    return rates;
}

QString suggestedRate(int kind)
{
    return kind == 0 || kind == 1 ? QStringLiteral("19200") : serialRates().first();
}

QString cidSaveMessage(bool inUse, int kind, bool switchedOff, bool kindAvailable)
{
    // A slot in use that cannot work here is not reported as done: the settings are kept for a PC that
    // has the device.
    if (inUse && !kindAvailable && kind == 4)
        return kv::devices::kMultiLineControlMissing + QStringLiteral("\r\n(설정은 저장되었습니다.)");
    if (switchedOff)
        return QStringLiteral("저장했습니다.\r\nCID장비를 열지 못해 사용이 해제되었습니다.");
    if (inUse && (kind == 2 || kind == 3))
        return QStringLiteral("저장했습니다.\r\n프로그램을 재시작해야 CID연결이 됩니다");
    return QStringLiteral("저장했습니다.");
}

QString cidServerSaveMessage(bool inUse, bool connected)
{
    if (inUse && !connected)
        return QStringLiteral("저장했습니다.\r\nCID 서버에 연결하지 못했습니다. CID 서버 IP와 포트를 확인하세요.");
    return QStringLiteral("저장했습니다.");
}

} // namespace kv::cid
