/*
 * Fixes the browser and message box settings for the whole process; a sandbox choice already in
 * the environment is kept.
 */
#include "testenv.h"

#include "foundation/system/edition.h"
#include "foundation/system/msgbox.h"

#include <QByteArray>

namespace kv::test {

void initTestEnvironment()
{
    kv::setBrowserDebugPort(0);
    kv::applyBrowserDebugPort();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    kv::MsgBoxSeam::setRealBoxesForbidden(true);
}

} // namespace kv::test
