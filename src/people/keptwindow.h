#pragma once
// Windows an owner creates on first use and keeps: closing one only hides it, unless its owner is going
// and has set its tag to 99 first; then the close is accepted and the owner frees it.

class QCloseEvent;
class QWidget;

namespace kv::people {

inline constexpr int kReleaseTag = 99;

// A kept window's close: accepted when the tag is 99, otherwise refused and the window hidden.
void keepOrRelease(QWidget *window, QCloseEvent *event);
// The owner's release: tag 99, close, and the window freed once its close was accepted. A refused close
// leaves the window (and the caller's pointer) as it was; returns whether it was freed.
bool releaseWindow(QWidget *window);

} // namespace kv::people
