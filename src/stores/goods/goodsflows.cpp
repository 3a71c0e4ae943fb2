/*
 * Carries each workbook action of the goods screen from the first question to the closing report.
 * An upload takes the installed services, asks its questions if it has them, reads the chosen
 * workbook, turns it into a plan, stops on the plan's refusal, runs under the progress window and
 * tells the result. Leaving before the run gives 0. A download takes two calls: chooseDownload
 * yields a checked path and exportAndOpen writes to it. Messages and log lines go through m_calls,
 * while dialogs, progress and reloads go through the services.
 */
#include "stores/goods/goodsflows.h"

#include "channel/outcome.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/strutil.h"
#include "platform/processes.h"
#include "stores/goods/goodsupload.h"
#include "stores/goods/linkmatch.h"
#include "stores/goods/optionupload.h"

#include <QDir>
#include <QFile>

namespace kv::stores {

namespace {

// Closes the progress window whatever way the flow leaves.
class ProgressShown
{
public:
    explicit ProgressShown(StoreScreenServices &services) : m_services(services) { m_services.showSyncProgress(); }
    ~ProgressShown() { m_services.closeProgress(); }
    // A copy would close the same window a second time from its own destructor.
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;
    void step() { m_services.stepProgress(); }

private:
    StoreScreenServices &m_services;
};

// Runs work under the progress window; its result.
template <typename Work> auto withProgress(StoreScreenServices &services, Work work)
{
    // Built before the work runs, so the destructor closes the window even when the work throws.
    // It is closed by the time the caller holds the result, so report boxes come up after it.
    ProgressShown progress(services);
    auto result = work();
    progress.step();
    return result;
}

} // namespace

// The store code is checked first, and intakeClosed() is asked only when services exist. Callers
// treat null as "stop here" and add no message of their own.
StoreScreenServices *GoodsFlows::uploadServices(const QString &stCode)
{
    if (stCode.isEmpty()) {
        tell(kNoStoreChosen);
        return nullptr;
    }
    StoreScreenServices *s = services();
    return s && s->intakeClosed() ? s : nullptr;
}

void GoodsFlows::tell(const QString &text, bool unknown)
{
    m_calls.showMsg(text, unknown ? notDoneBoxKind() : QStringLiteral("I"));
}

// An empty text means there is no refusal, so a caller can tell and leave in one condition.
bool GoodsFlows::refused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    tell(refusal);
    return true;
}

StoreScreenServices *GoodsFlows::services()
{
    StoreScreenServices *s = installedStoreScreenServices();
    // The null falls through to the return after it was logged and told, so callers only need to
    // leave.
    if (!s) {
        m_calls.log(QStringLiteral("goods screen: no store screen services installed"));
        tell(QStringLiteral("아직 사용할 수 없는 기능입니다."));
    }
    return s;
}

QString proposedWorkbookName(const QString &name, const QString &label, const QString &yyyymmdd)
{
    return name + label + yyyymmdd + QStringLiteral(".xlsx");
}

QString GoodsFlows::chooseDownload(const QString &proposedName)
{
    StoreScreenServices *s = services();
    if (!s)
        return {};
    const QString chosen = s->chooseSaveFile(proposedName);
    if (chosen.isEmpty())
        return {};
    // The dialog answers with this system's separators; a path typed with backslashes splits the same way.
    const QString path = QString(chosen).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "/home/u/a.xlsx" has its last slash at 7, which gives the folder "/home/u/" and the file
    // "a.xlsx". Without a slash the index is -1: the folder stays empty, mid(0) is the whole text,
    // and the path is refused below.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    const QString file = path.mid(slash + 1);
    if (folder.isEmpty() || file.isEmpty() || !QDir(folder).exists()) {
        tell(kBadSavePath);
        return {};
    }
    // Only the file name is made safe. The folder stays as chosen, since it was just found to
    // exist.
    return QDir(folder).filePath(func_SafeFileName(file));
}

bool GoodsFlows::exportAndOpen(const QAbstractItemModel &model, const QList<kv::grid::ExportColumn> &columns,
                               const QString &file, const QStringList &bands)
{
    QString error;
    if (!kv::grid::exportRowsToXlsx(model, columns, file, &error, bands)) {
        m_calls.log(QStringLiteral("Excel export failed: ") + error);
        tell(QStringLiteral("엑셀 파일을 만들지 못했습니다.\n") + error);
        return false;
    }
    // The export already counts as done here: whether the viewer starts does not change the
    // answer.
    if (QFile::exists(file))
        kv::platform::processes().start(QStringLiteral("xdg-open"), {file});
    return true;
}

// Nothing is returned without services or after a cancelled dialog. A workbook that could not be
// read is logged and still returned, so the caller's planning step receives the failed read.
std::optional<kv::sheet::SheetResult> GoodsFlows::readChosen()
{
    StoreScreenServices *s = services();
    if (!s)
        return std::nullopt;
    const QString file = s->chooseOpenFile();
    if (file.isEmpty())
        return std::nullopt;
    kv::sheet::SheetResult read = kv::sheet::readFirstSheetFile(file);
    if (!read.ok())
        m_calls.log(QStringLiteral("workbook ") + file + QStringLiteral(" refused: ") + read.detail);
    return read;
}

int GoodsFlows::goodsUpload(const QString &stCode, const QString &stShownName, const QString &userId, bool *reload)
{
    // Cleared before the first exit, so a cancelled or refused upload never leaves an old true
    // behind.
    if (reload)
        *reload = false;
    StoreScreenServices *s = uploadServices(stCode);
    if (!s || !ask(stShownName + kUploadQuestionTail))
        return 0;
    const auto read = readChosen();
    if (!read)
        return 0;
    const GoodsSheetPlan plan = planGoodsUpload(*read);
    if (refused(plan.refusal))
        return 0;
    const GoodsUploadReport report = withProgress(*s, [&] { return runGoodsUpload(m_calls, plan, stCode, userId); });
    // A run that stopped at a row puts every box of the report in the kind used for unknown
    // outcomes.
    for (const QString &box : goodsUploadBoxes(plan, report))
        tell(box, report.stoppedAtRow > 0);
    if (report.needsReload())
        s->reloadReferenceLists(1);
    if (reload)
        *reload = report.needsReload();
    return report.added;
}

int GoodsFlows::optionUpload(const QString &stCode, const QString &stShownName, const QString &userId,
                             const QSet<QString> &storeGoods, bool *reload)
{
    if (reload)
        *reload = false;
    StoreScreenServices *s = uploadServices(stCode);
    // Services are checked before the user is asked anything. A "no" to the first question skips
    // the one about deleting the stored options, and both need a "yes" before a file is chosen.
    if (!s || !ask(stShownName + kUploadQuestionTail) || !ask(stShownName + kOptionDeleteQuestionTail))
        return 0;
    const auto read = readChosen();
    if (!read)
        return 0;
    const OptionSheetPlan plan = planOptionUpload(*read, storeGoods);
    // A refusal ends the upload outright. Problems alone do not: the user decides whether the
    // partial plan runs, and is not asked when the plan was already refused.
    if (refused(plan.refusal) || (!plan.problems.isEmpty() && !ask(plan.partialQuestion())))
        return 0;
    const OptionUploadReport report = withProgress(*s, [&] { return runOptionUpload(m_calls, plan, stCode, userId); });
    for (const QString &box : report.boxes())
        tell(box, report.markUnknown || report.closeUnknown || report.stoppedAtRow > 0);
    if (reload)
        *reload = report.needsReload();
    return report.added;
}

// Unlike the other two uploads this one asks no question, and reload must point to a bool because
// it is written unconditionally.
int GoodsFlows::linkUpload(LinkGridModel &model, const QString &stCode, const QString &userId, bool *reload)
{
    *reload = false;
    StoreScreenServices *s = services();
    if (!s || !s->intakeClosed())
        return 0;
    const auto read = readChosen();
    if (!read)
        return 0;
    const LinkSheetPlan plan = func_Excel_LinkRead(*read, model);
    if (refused(plan.refusal))
        return 0;
    // The save works from the model, which the reading step was given, and not from the plan. The
    // plan supplies only the refusal and the list of skipped rows.
    const LinkSaveResult result =
        withProgress(*s, [&] { return func_GoodsLink_SaveAll(m_calls, model, userId, stCode); });
    QString text = result.errors;
    if (!plan.problems.isEmpty())
        text += QStringLiteral("건너뛴 행:\r\n") + plan.problems.join(QStringLiteral("\r\n"));
    // The plain "saved" message appears only when there are neither save errors nor skipped rows.
    if (!text.isEmpty())
        tell(text, result.stopped);
    else
        tell(LAN_SAVED);
    *reload = true; // the names on screen are the workbook's: the reload shows what the server holds
    return result.saved;
}

} // namespace kv::stores
