#pragma once
// Helpers over the application's windows.

#include <QString>

class QWidget;

// The first top-level window whose class name equals className ignoring case; null when none.
QWidget *func_FindFormByClass(const QString &className);
