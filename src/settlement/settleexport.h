#pragma once
// The "엑셀다운" of the settlement and statistics screens: the grid as a workbook under the name the user
// chooses.

#include "session/money/servercalls.h"

#include <QString>

class QTableView;
class QWidget;

namespace kv::settlement {

// Asks for the file (the console's save dialog over parent, the proposed name first) and
// writes the grid there; a cancelled choice writes nothing. A folder that does not exist shows
// "저장경로가 잘못되었습니다."; the file name loses the characters a file name cannot hold, and gains
// ".xlsx" when it lacks it and addExtension is set.
void exportGridAs(QWidget *parent, const QTableView &view, const QString &proposed, session::ServerCalls &calls,
                  bool addExtension);

} // namespace kv::settlement
