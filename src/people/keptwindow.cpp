// Kept windows: hidden by their close until their owner releases them.

#include "people/keptwindow.h"

#include <QCloseEvent>
#include <QVariant>
#include <QWidget>

namespace kv::people {

void keepOrRelease(QWidget *window, QCloseEvent *event)
{
    if (window->property("Tag").toInt() == kReleaseTag) {
        event->accept();
        return;
    }
    event->ignore();
    window->hide();
}

bool releaseWindow(QWidget *window)
{
    if (!window)
        return false;
    window->setProperty("Tag", kReleaseTag);
    if (!window->close())
        return false;
    delete window;
    return true;
}

} // namespace kv::people
