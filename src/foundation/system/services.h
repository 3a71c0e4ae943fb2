#pragma once
// Services the program installs at start-up. Every hook one subsystem needs of another is a Hook (a
// function) or a ServiceRef (an interface held by pointer), named where it is declared:
//
//   kv::Hook<void(bool)> setPanelEnabled{"board.sameDayPanelEnabled"};
//   kv::ServiceRef<PeopleServices> g_services{"people.services"};
//
// A hook registers its name for as long as it exists, so the program's own start-up check
// (missingServices() in mainwindow/program.h) finds every hook left empty without a list someone must
// keep: a hook is checked from the moment its owner is made. An owner made on first use (a window that a
// menu opens) takes its hooks in its constructor from its maker; a hook made with an empty function
// reports itself missing at once.
//
// A routine calls a hook through callService(): an installed hook runs; a missing one is never silent:
// it logs one line naming the service (once per name) and counts as missing. A hook installed with a
// stand-in for a function this platform lacks registers that as one (standins.h).
//
//   callService(startup::hooks().applyMenuRights, "startup.applyMenuRights", rights);

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace kv {

// Logs once per name that the service was asked for but is not installed, and keeps the name.
void reportMissingService(const QString &name);
// The names reported missing since the start (or the last reset).
QStringList reportedMissingServices();
void resetReportedMissingServices();

// A named place for a service, registered while it exists. A copy registers under the same name; an
// assignment copies what is installed and keeps the name.
class ServiceSlot
{
public:
    virtual ~ServiceSlot();
    QString name() const { return QString::fromLatin1(m_name); }
    virtual bool installed() const = 0;

protected:
    explicit ServiceSlot(const char *name);
    ServiceSlot(const ServiceSlot &other);
    ServiceSlot &operator=(const ServiceSlot &) { return *this; }

private:
    const char *m_name;
};

// The names of the service places that exist now and hold nothing, in the order they were made, each
// once.
QStringList emptyServiceSlots();

template <typename Signature> class Hook;

// A function one subsystem installs for another.
template <typename R, typename... Args> class Hook<R(Args...)> final : public ServiceSlot
{
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char *name) : ServiceSlot(name) {}
    // Made installed, by the owner's maker: an empty function is reported missing at once.
    Hook(const char *name, Function f) : ServiceSlot(name), m_f(std::move(f))
    {
        if (!m_f)
            reportMissingService(this->name());
    }
    Hook(const Hook &other) = default;
    Hook &operator=(const Hook &other)
    {
        m_f = other.m_f;
        return *this;
    }
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F>) Hook &
    operator=(F &&f)
    {
        m_f = std::forward<F>(f);
        return *this;
    }
    Hook &operator=(std::nullptr_t)
    {
        m_f = nullptr;
        return *this;
    }

    bool installed() const override { return bool(m_f); }
    explicit operator bool() const { return bool(m_f); }
    R operator()(Args... args) const { return m_f(std::forward<Args>(args)...); }
    const Function &function() const { return m_f; }

private:
    Function m_f;
};

// An interface one subsystem installs for another, held by pointer (never owned).
template <typename T> class ServiceRef final : public ServiceSlot
{
public:
    explicit ServiceRef(const char *name) : ServiceSlot(name) {}
    ServiceRef(const ServiceRef &other) = default;
    ServiceRef &operator=(const ServiceRef &other)
    {
        m_p = other.m_p;
        return *this;
    }
    ServiceRef &operator=(T *p)
    {
        m_p = p;
        return *this;
    }

    bool installed() const override { return m_p != nullptr; }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    operator T *() const { return m_p; }

private:
    T *m_p = nullptr;
};

// Calls hook with args when it is installed; otherwise reports it missing. Returns whether it ran.
template <typename Hook, typename... Args> bool callService(const Hook &hook, const char *name, Args &&...args)
{
    if (!hook) {
        reportMissingService(QString::fromLatin1(name));
        return false;
    }
    hook(std::forward<Args>(args)...);
    return true;
}

} // namespace kv
