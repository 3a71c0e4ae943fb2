#pragma once
// The serial number of the volume a path lies on (the basis of the machine id).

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

} // namespace kv::platform
