#pragma once
// Recording fakes of the platform services for tests. Install with the matching setX() and remove
// with setX(nullptr) (FakeInstall does both).

#include "platform.h"

#include <QStringList>

namespace kv::platform {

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
    ~ScopedFakeClock() override { setClock(nullptr); }
    ScopedFakeClock(const ScopedFakeClock &) = delete;
    ScopedFakeClock &operator=(const ScopedFakeClock &) = delete;
};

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

} // namespace kv::platform
