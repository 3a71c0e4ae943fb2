#pragma once
// The few registry values the console touches (the embedded browser's emulation switch).

#include <QString>
#include <QStringList>

namespace kv::platform {

class Registry
{
public:
    virtual ~Registry() = default;
    // Does the key exist under the local-machine root?
    virtual bool machineKeyExists(const QString &key) = 0;
    // Writes a 32-bit integer value under an existing local-machine key; false when it could not.
    virtual bool writeMachineDword(const QString &key, const QString &name, quint32 value) = 0;
};

Registry &registry();
void setRegistry(Registry *r);

} // namespace kv::platform
