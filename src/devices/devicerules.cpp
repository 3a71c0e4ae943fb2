/*
 * Turns texts from the settings into a baud rate, a TCP port and a device number, each with a
 * fallback for unusable text.
 */
#include "devices/devicerules.h"

#include <array>

namespace kv::devices {

int serialBaudRate(const QString &rateText, int current)
{
    bool ok = false;
    int rate = rateText.trimmed().toInt(&ok);
    // Empty text ends here too. As 9600 is in the list, current is kept only for real numbers
    // outside it, such as 14400.
    if (!ok)
        rate = 9600;
    static constexpr std::array<int, 6> known{4800, 9600, 19200, 38400, 57600, 115200};
    for (int k : known)
        if (k == rate)
            return rate;
    return current;
}

quint16 networkPrinterPort(const QString &rateText, bool keyPresent)
{
    if (!keyPresent)
        return defaultNetworkPrinterPort;
    bool ok = false;
    const int port = rateText.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return defaultNetworkPrinterPort;
    return static_cast<quint16>(port);
}

int callerIdDeviceNumber(const QString &comName)
{
    QString digits;
    for (QChar c : comName)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    bool ok = false;
    const int n = digits.toInt(&ok);
    // "COM12" gives 12; digits too large for an int give 1.
    return ok ? n : 1;
}

} // namespace kv::devices
