#pragma once
// The few registry values the console touches (the embedded browser's emulation switch). Linux has no
// registry: no key exists and nothing is written.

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

class LinuxRegistry : public Registry
{
public:
    bool machineKeyExists(const QString &) override { return false; }
    bool writeMachineDword(const QString &, const QString &, quint32) override { return false; }
};

class FakeRegistry : public Registry
{
public:
    bool machineKeyExists(const QString &key) override { return keys.contains(key, Qt::CaseInsensitive); }
    bool writeMachineDword(const QString &key, const QString &name, quint32 value) override
    {
        writes << key + QLatin1Char('|') + name + QLatin1Char('=') + QString::number(value);
        return writeResult;
    }
    QStringList keys;
    QStringList writes;
    bool writeResult = true;
};

} // namespace kv::platform
