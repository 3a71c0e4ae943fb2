// The composition root: the application object, the services every layer reports through, then the
// program's main body.

#include "foundation/system/edition.h"
#include "mainwindow/program.h"
#include "platform/idle.h"
#include "widgets/msgboxform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The browser engine reads its debugging setting once, at its first use.
    kv::applyBrowserDebugPort();
    QApplication app(argc, argv);
    // Messages from every layer appear as real boxes.
    const kv::ScopedWidgetMsgBoxes boxes;
    // The operator's input counts from here on; the idle logout reads it.
    kv::platform::startIdleWatch();

    return kv::runProgram();
}
