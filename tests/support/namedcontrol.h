#pragma once
// A window's control found by its object name, as a user finds it on screen. A window's sections keep
// their controls to themselves; tests and roads reach the control they click or read this way.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kv::test {

// The control of type T named `name` under `window`, or nullptr (with a warning naming it) when there is
// none.
template <class T> T *namedControl(const QObject *window, const char *name)
{
    T *control = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!control)
        qWarning("no control named %s", name);
    return control;
}

} // namespace kv::test
