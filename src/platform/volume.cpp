/*
 * Hands out the volume-serial reader: the installed one, not owned here, or the Linux default
 * while none is set.
 */
#include "platform/volume.h"

#include "platform/linux/linuxvolume.h"

namespace kv::platform {

namespace {
VolumeSerial *g_volume = nullptr;
} // namespace

VolumeSerial &volumeSerial()
{
    static LinuxVolumeSerial defaultVolume;
    return g_volume ? *g_volume : defaultVolume;
}

void setVolumeSerial(VolumeSerial *v)
{
    g_volume = v;
}

} // namespace kv::platform
