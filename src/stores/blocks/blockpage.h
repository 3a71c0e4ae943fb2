#pragma once
// The "블록관리" page of the store screen: a store's blocks in priority order beside the block map page,
// the add, modify and delete buttons that open the block editor or save, and the priority save.

#include "stores/blocks/blocks.h"
#include "stores/storebar.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class QWebEngineView;

namespace kv {
class PageSink;
class TextRowModel;
class WebViewSink;
} // namespace kv

class TFRM_STORE_BLOCK;

namespace kv::stores {

class BlockPage : public QWidget
{
    Q_OBJECT
public:
    BlockPage(StoreCalls &calls, QWidget *parent = nullptr);
    ~BlockPage() override;

    StoreBar *bar;
    QPushButton *btnAdminBlockSearch, *btnBlockAdd, *btnBlockMod, *btnBlockDel;
    QPushButton *btnAdminBlockSetAllShow, *btnAdminBlockViewSave;
    QLineEdit *edtBlockNm, *edtBlockPrice;
    QTableView *cxGridBlockMapList;
    QWebEngineView *Chromium1;

    QString FSBLOCK_SELECT_HD_CODE, FSBLOCK_SELECT_BR_CODE, FSBLOCK_SELECT_ST_CODE;
    QString FSBLOCK_SELECT_BLOCK_NO, FSBLOCK_SELECT_BLOCK_CENTER_X, FSBLOCK_SELECT_BLOCK_CENTER_Y;
    QString FSBLOCK_SELECT_PLOYGON_XY, FSBLOCK_SELECT_PRICE_TYPE;
    bool FBBLOCK_VIEW_ORDER = false;

    // Loads the map page and fills the branches (the first branch's first store is loaded).
    void start();
    // The store-changed handler; the editor calls it after a save.
    void cbAdminBlockSTPropertiesChange();
    void proc_GetStoreBlockList(const QString &stCode);
    void proc_GetStoreBlockListXY(const QString &blockNo);
    // A click on a row of the list.
    void blockClicked(int row);
    void btnBlockAddClick();
    void btnBlockModClick();
    void btnBlockDelClick();
    void btnAdminBlockSetAllShowClick();
    // Every block's points of a store ("FAIL" without a reply).
    QString proc_GetStoreBlockAllXY(const QString &stCode);
    // The change-done notice after a write of the page; a refusal is told, an unknown outcome is left to
    // the caller.
    kv::Outcome proc_StoreBlockSync();
    void btnAdminBlockViewSaveClick();
    void moveBlock(int tag);

    const QList<StoreBlock> &blocks() const { return m_rows; }
    TFRM_STORE_BLOCK *editor() const { return m_editor; }
    kv::WebViewSink *mapSink() const { return m_sink; }

private:
    void branchChanged();
    void showRows();
    // Runs a function of the map page; before the page has loaded, the statement waits for the load (the
    // page's functions do not exist yet).
    void mapCall(const char *function, const QStringList &args);
    void prepareEditor();
    // Empties the list, the chosen block and a move not saved, unless the list is stCode's.
    void dropRowsUnlessOf(const QString &stCode);

    StoreCalls &m_calls;
    BlockStore m_store;
    kv::TextRowModel *m_model;
    kv::WebViewSink *m_sink;
    QList<StoreBlock> m_rows;
    QString m_rowsStore; // the store whose blocks m_rows lists
    TFRM_STORE_BLOCK *m_editor = nullptr;
    bool m_pageReady = false;
    bool m_pointsRead = false; // FSBLOCK_SELECT_PLOYGON_XY holds the chosen block's whole polygon
    QStringList m_held;        // statements waiting for the page, in order
};

} // namespace kv::stores
