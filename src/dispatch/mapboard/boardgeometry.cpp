/*
 * Turns the stored settings into window and panel sizes and writes them back under the same keys.
 * Reading takes the size first, because the default position is computed from it.
 */
#include "dispatch/mapboard/boardgeometry.h"

#include "foundation/system/inifile.h"

namespace kv::dispatch {

namespace {

const QString kSection = QStringLiteral("WORK_CONTROL");

int readInt(const kv::IniFile *ini, const char *key, int fallback)
{
    return ini ? ini->ReadInteger(kSection, QString::fromLatin1(key), fallback) : fallback;
}

} // namespace

// Example without stored values: a board of 1600 x 900 over a main window of 1920 x 1080 at 0,0
// gets left 160 and top 90.
BoardGeometry readBoardGeometry(const kv::IniFile *ini, const QSize &designSize, const QRect &mainWindow)
{
    BoardGeometry g;
    const int width = readInt(ini, "Width", designSize.width());
    // Reader and writer share the key "Heigth"; changing it on one side alone would lose the saved
    // height.
    const int height = readInt(ini, "Heigth", designSize.height());
    // Centred over the main window; the halving truncates towards zero.
    const int left = readInt(ini, "Left", mainWindow.left() + (mainWindow.width() - width) / 2);
    const int top = readInt(ini, "Top", mainWindow.top() + (mainWindow.height() - height) / 2);
    g.window = QRect(left, top, width, height);
    g.readyWidth = readInt(ini, "Left1Width", 380);
    g.toolWidth = readInt(ini, "AdvToolWidth", 900);
    return g;
}

void writeBoardGeometry(kv::IniFile *ini, const BoardGeometry &g)
{
    // Without a settings file nothing is saved.
    if (!ini)
        return;
    ini->WriteString(kSection, QStringLiteral("Left"), QString::number(g.window.left()));
    ini->WriteString(kSection, QStringLiteral("Top"), QString::number(g.window.top()));
    ini->WriteString(kSection, QStringLiteral("Width"), QString::number(g.window.width()));
    ini->WriteString(kSection, QStringLiteral("Heigth"), QString::number(g.window.height()));
    ini->WriteString(kSection, QStringLiteral("Left1Width"), QString::number(g.readyWidth));
    ini->WriteString(kSection, QStringLiteral("AdvToolWidth"), QString::number(g.toolWidth));
}

} // namespace kv::dispatch
