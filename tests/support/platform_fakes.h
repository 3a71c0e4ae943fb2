/*
 * Replaces the machine's services with objects whose public fields a test sets and reads. Some
 * fields choose what a call answers; others gather what was asked, in call order. The code under
 * test calls through the platform interface while the test keeps hold of the same object. The
 * records are not cleared here, so a fake used for several steps still shows the earlier ones.
 */
#pragma once
// Recording fakes of the platform services, for tests only: the program itself never builds them.
// Install one with the matching setX() and remove it with setX(nullptr); nothing a fake is asked to do
// touches the machine.

#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/idle.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/systemtime.h"
#include "platform/volume.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace kv::platform {

// Time stands still until a test moves it: advanceMs(600) from the default start gives
// 10:20:31.056.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30, 456))) : m_now(std::move(t)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};

// A fake clock installed for as long as it lives; the real clock comes back when it goes.
class ScopedFakeClock : public FakeClock
{
public:
    explicit ScopedFakeClock(QDateTime t = QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30, 456)))
        : FakeClock(std::move(t))
    {
        setClock(this);
    }
    // Removing this clock does not bring back a fake installed before it, so scoped clocks should
    // not be nested.
    ~ScopedFakeClock() override { setClock(nullptr); }
    // A copy would not install itself, yet its destructor would still remove the installed clock.
    ScopedFakeClock(const ScopedFakeClock &) = delete;
    ScopedFakeClock &operator=(const ScopedFakeClock &) = delete;
};

// acquire() answers with `first` each time, whatever was acquired or released before; set it to
// false to have the marker refused.
class FakeInstanceMarker : public InstanceMarker
{
public:
    bool acquire(const QString &name) override
    {
        acquired << name;
        return first;
    }
    void release() override { ++releases; }

    bool first = true;
    QStringList acquired;
    int releases = 0;
};

// Folders other than the desktop give an empty path, and so does the desktop until a test sets it.
// A link is recorded as "name -> target" even when linkResult makes the call fail.
class FakeSpecialFolders : public SpecialFolders
{
public:
    QString path(int folderId) override { return folderId == DesktopFolder ? desktop : QString(); }
    bool makeDesktopLink(const QString &target, const QString &name) override
    {
        links << name + QStringLiteral(" -> ") + target;
        return linkResult;
    }
    QString desktop;
    QStringList links;
    bool linkResult = true;
};

class FakeFonts : public Fonts
{
public:
    // Each file counts as installed, so two files return 2 whether or not they exist.
    int install(const QStringList &files) override
    {
        installed << files;
        return int(files.size());
    }
    QStringList installed;
};

class FakeIdleTime : public IdleTime
{
public:
    quint32 idleSeconds() const override { return seconds; }
    quint32 seconds = 0;
};

// Nothing is started or ended; every call is kept in order.
class FakeProcesses : public Processes
{
public:
    qint64 start(const QString &program, const QStringList &arguments) override
    {
        calls << QStringLiteral("start ") + program;
        started << program;
        startedArgs << arguments;
        return startResult;
    }
    // The arguments are not kept, so after a call here the positions in startedArgs no longer
    // match those in started.
    int runAndWait(const QString &program, const QStringList &) override
    {
        calls << QStringLiteral("run ") + program;
        started << program;
        return runResult;
    }
    bool isRunning(const QString &name) override
    {
        for (const QString &r : running)
            if (processNameMatches(r, name))
                return true;
        return false;
    }
    bool terminateByName(const QString &name) override
    {
        calls << QStringLiteral("terminate ") + name;
        terminated << name;
        // The name stays in `running`, so isRunning() remains true afterwards; a test that wants
        // the process gone takes it out itself.
        return isRunning(name);
    }
    int terminateProgram(const QString &path) override
    {
        calls << QStringLiteral("terminate program ") + path;
        // Paths must match exactly. Unlike terminateByName, this removes the entries, so a path
        // listed once returns 1 the first time and 0 the next.
        return int(runningPrograms.removeAll(path));
    }
    // Returns to its caller, so code after the call goes on running in a test.
    void endThisProcess(int exitCode) override
    {
        calls << QStringLiteral("end ") + QString::number(exitCode);
        ++endCount;
        lastExitCode = exitCode;
    }

    QStringList running;         // executable names the fake reports as running
    QStringList runningPrograms; // full paths of this user's running programs (terminateProgram)
    qint64 startResult = 4242;
    int runResult = 0;
    QStringList calls;
    QStringList started;
    QList<QStringList> startedArgs;
    QStringList terminated;
    int endCount = 0;
    int lastExitCode = -1;
};

class FakeRegistry : public Registry
{
public:
    // Key names are compared without regard to case, as the Windows registry does.
    bool machineKeyExists(const QString &key) override { return keys.contains(key, Qt::CaseInsensitive); }
    bool writeMachineDword(const QString &key, const QString &name, quint32 value) override
    {
        // Kept as "key|name=value" with the value in decimal. A write does not add the key to
        // `keys`, so machineKeyExists() is unaffected.
        writes << key + QLatin1Char('|') + name + QLatin1Char('=') + QString::number(value);
        return writeResult;
    }
    QStringList keys;
    QStringList writes;
    bool writeResult = true;
};

// Records every request; accepts them unless told otherwise.
class FakeSystemTime : public SystemTime
{
public:
    bool setUtc(const QDateTime &utc) override
    {
        requested << utc;
        return accept;
    }

    QList<QDateTime> requested;
    bool accept = true;
};

class FakeVolumeSerial : public VolumeSerial
{
public:
    std::optional<quint32> serialOf(const QString &path) override
    {
        asked << path;
        return serial;
    }
    // The same answer goes to each path; set it to std::nullopt to play a volume whose serial
    // cannot be read.
    std::optional<quint32> serial = 0x1234ABCDu;
    QStringList asked;
};

} // namespace kv::platform
