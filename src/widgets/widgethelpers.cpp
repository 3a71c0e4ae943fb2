#include "widgets/widgethelpers.h"

#include <QApplication>
#include <QWidget>

QWidget *func_FindFormByClass(const QString &className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(w->metaObject()->className()).compare(className, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}
