// The composition root: the application object, the services every layer reports through, then the
// program's main body.

#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/locale.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/program.h"
#include "platform/idle.h"
#include "platform/memory.h"
#include "widgets/dialogs/msgboxform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Each full load of the board reuses the memory the one before it freed.
    kv::platform::keepFreedMemory();
    // Dialogs, buttons and dates the platform draws speak Korean like the rest of the console.
    kv::preferKoreanSystemDates();
    QApplication app(argc, argv);
    kv::installKoreanLocale(app);
    // The browser engine reads its debugging setting once, at its first use: closed unless a developer
    // names a port in a build's deployment settings, or the office in its own file on an installed PC.
    kv::setBrowserDebugPort(kv::loadDeployment(kv::programLayout()).browserDebugPort);
    kv::applyBrowserDebugPort();
    // Messages from every layer appear as real boxes.
    const kv::ScopedWidgetMsgBoxes boxes;
    // The operator's input counts from here on; the idle logout reads it.
    kv::platform::startIdleWatch();

    return kv::runProgram();
}
