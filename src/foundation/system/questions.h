#pragma once
// The questions several screens ask in the same words.

#include <QString>

namespace kv {

// The question (kind "Q") before unsaved changes are dropped: a screen that leaves pending changes, a page
// or window closed over typed work.
inline const QString kDiscardChangesQuestion =
    QStringLiteral("변경된 정보가 있습니다.\r\n저장을 하지 않고 계속 진행하실 경우 변경된 내용이 삭제됩니다.\r\n계속 "
                   "진행하시겠습니까?");

} // namespace kv
