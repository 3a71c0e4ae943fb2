#pragma once
// The goods screen's workbook actions without windows: the download (dialog, folder check, safe name,
// export, open) and the three uploads (goods, options and add-ons, order-app links) with their questions,
// dialogs, progress window, checks, runs and reports. The screen's buttons call these; tests drive them
// with recording calls and services.

#include "foundation/sheets/xlsxreader.h"
#include "stores/storecalls.h"
#include "stores/storeservices.h"
#include "widgets/grids/gridexport.h"

#include <QAbstractItemModel>
#include <QSet>

namespace kv::stores {

class LinkGridModel;

inline const QString kUploadQuestionTail = QStringLiteral(" 가맹점으로 업로드를 계속 진행하시겠습니까?");
inline const QString kOptionDeleteQuestionTail =
    QStringLiteral(" 기존 저장되어있는 옵션상품 및 추가상품은 삭제됩니다. 동의하십니까?");
inline const QString kBadSavePath = QStringLiteral("저장경로가 잘못되었습니다.");

class GoodsFlows
{
public:
    // The main window's services are those installed when an action runs.
    explicit GoodsFlows(StoreCalls &calls) : m_calls(calls) {}

    // The save dialog on proposedName; the folder must exist and the name is made safe. Empty when the
    // user cancelled or the folder is wrong (told).
    QString chooseDownload(const QString &proposedName);
    // Writes the rows and opens the file. False (told) when it cannot be written.
    bool exportAndOpen(const QAbstractItemModel &model, const QList<kv::grid::ExportColumn> &columns,
                       const QString &file, const QStringList &bands = {});

    // "엑셀업로드": the number of goods added (the reference lists are reloaded when some were). reload tells
    // whether the store's goods are to be read again (goods were added, or an outcome is unknown).
    int goodsUpload(const QString &stCode, const QString &stShownName, const QString &userId, bool *reload = nullptr);
    // "추가/옵션 전체삭제후 업로드": the rows added. storeGoods: the store's goods numbers. reload tells
    // whether the store's goods are to be read again (rows were added, or an outcome is unknown).
    int optionUpload(const QString &stCode, const QString &stShownName, const QString &userId,
                     const QSet<QString> &storeGoods, bool *reload = nullptr);
    // The matching tab's "엑셀업로드": the slots saved; reload tells whether the tab reloads its links.
    int linkUpload(LinkGridModel &model, const QString &stCode, const QString &userId, bool *reload);

    // The workbook the open dialog chose, read whole; nothing when cancelled.
    std::optional<kv::sheet::SheetResult> readChosen();

private:
    bool ask(const QString &question) { return m_calls.showMsg(question, QStringLiteral("Q")) == 1; }
    // unknown: the text tells an outcome that is not known, in a box that waits for the user.
    void tell(const QString &text, bool unknown = false);

    // The installed services; none (logged and told) before the composition root installed them.
    StoreScreenServices *services();
    // The services for an upload into a store: none (told) without a store, services or a free screen.
    StoreScreenServices *uploadServices(const QString &stCode);
    // Tells a refusal; true when there is one.
    bool refused(const QString &refusal);

    StoreCalls &m_calls;
};

// "<name><label><yyyymmdd>.xlsx" as the save dialogs propose it.
QString proposedWorkbookName(const QString &name, const QString &label, const QString &yyyymmdd);

} // namespace kv::stores
