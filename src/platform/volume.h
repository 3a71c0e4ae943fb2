#pragma once
// The serial number of the volume a path lies on (the basis of the machine id). On Linux the file
// system's UUID stands in for it: its first eight hexadecimal digits, or the file-system id when the
// volume has no UUID.

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::platform {

class VolumeSerial
{
public:
    virtual ~VolumeSerial() = default;
    // The 32-bit serial of the volume holding path; nothing when it cannot be read.
    virtual std::optional<quint32> serialOf(const QString &path) = 0;
};

VolumeSerial &volumeSerial();
void setVolumeSerial(VolumeSerial *v);

class LinuxVolumeSerial : public VolumeSerial
{
public:
    std::optional<quint32> serialOf(const QString &path) override;
};

// The first eight hexadecimal digits of a UUID text ("3f2c1a0b-..." -> 0x3F2C1A0B; "1234-ABCD" ->
// 0x1234ABCD); nothing when there are fewer than eight.
std::optional<quint32> serialFromUuid(const QString &uuid);

class FakeVolumeSerial : public VolumeSerial
{
public:
    std::optional<quint32> serialOf(const QString &path) override
    {
        asked << path;
        return serial;
    }
    std::optional<quint32> serial = 0x1234ABCDu;
    QStringList asked;
};

} // namespace kv::platform
