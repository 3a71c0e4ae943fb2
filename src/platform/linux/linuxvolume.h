#pragma once
// The volume serial on Linux: the file system's UUID stands in for it, its first eight hexadecimal
// digits, or the file-system id when the volume has no UUID.

#include "platform/volume.h"

namespace kv::platform {

class LinuxVolumeSerial : public VolumeSerial
{
public:
    std::optional<quint32> serialOf(const QString &path) override;
};

// The first eight hexadecimal digits of a UUID text ("3f2c1a0b-..." -> 0x3F2C1A0B; "1234-ABCD" ->
// 0x1234ABCD); nothing when there are fewer than eight.
std::optional<quint32> serialFromUuid(const QString &uuid);

} // namespace kv::platform
