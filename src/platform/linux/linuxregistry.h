#pragma once
// Linux has no registry: no key exists and nothing is written.

#include "platform/registry.h"

namespace kv::platform {

class LinuxRegistry : public Registry
{
public:
    bool machineKeyExists(const QString &) override { return false; }
    bool writeMachineDword(const QString &, const QString &, quint32) override { return false; }
};

} // namespace kv::platform
