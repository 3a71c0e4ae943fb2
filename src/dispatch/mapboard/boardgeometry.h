#pragma once
// The map board's window geometry in the settings file, section "WORK_CONTROL": position and size, the
// waiting panel's width and the tool panel's width. A missing or unreadable value falls back to its
// default: the window centred over the main window at its design size, 380 and 900.

#include <QRect>
#include <QSize>

namespace kv {
class IniFile;
}

namespace kv::dispatch {

struct BoardGeometry
{
    QRect window;
    int readyWidth = 380; // "Left1Width"
    int toolWidth = 900;  // "AdvToolWidth"
};

// ini may be null (no settings file): every value is its default.
BoardGeometry readBoardGeometry(const kv::IniFile *ini, const QSize &designSize, const QRect &mainWindow);
void writeBoardGeometry(kv::IniFile *ini, const BoardGeometry &g);

} // namespace kv::dispatch
