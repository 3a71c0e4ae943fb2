/*
 * Lets the user choose a target file, refuses a missing folder, cleans the file name and then has
 * the grid written there as a workbook.
 */
#include "settlement/settleexport.h"

#include "foundation/text/strutil.h"
#include "widgets/dialogs/filedialogs.h"
#include "widgets/grids/gridexport.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>

namespace kv::settlement {

void exportGridAs(QWidget *parent, const QTableView &view, const QString &proposed, session::ServerCalls &calls,
                  bool addExtension)
{
    QString file = kv::chooseSaveFile(parent, proposed, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    if (!info.absoluteDir().exists()) {
        calls.showMsg(QStringLiteral("저장경로가 잘못되었습니다."), QStringLiteral("I"));
        return;
    }
    // The name is cleaned before the extension is judged, so the test below sees the name that
    // gets written; the folder stays as chosen.
    file = info.absoluteDir().filePath(func_SafeFileName(info.fileName()));
    if (addExtension && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    kv::grid::proc_ExportGridToExcel(view, file);
}

} // namespace kv::settlement
