#pragma once
// The small rules the device and printer set-up applies to the values of the settings file.

#include <QString>

namespace kv::devices {

// Baud rate of a serial caller-ID box or printer from its RATE text: "abc" means 9600; 4800, 9600,
// 19200, 38400, 57600 and 115200 select that rate; any other number keeps current.
int serialBaudRate(const QString &rateText, int current);

// TCP port of a network printer. The printer's RAGE key holds the port; a missing, non-numeric or
// out-of-range value means the usual raw printing port 9100 (never the serial default 9600).
inline constexpr quint16 defaultNetworkPrinterPort = 9100;
quint16 networkPrinterPort(const QString &rateText, bool keyPresent);

// Device number of a caller-ID box of the library kind: the digits of the port name ("COM5" = 5),
// 1 when there are none.
int callerIdDeviceNumber(const QString &comName);

} // namespace kv::devices
