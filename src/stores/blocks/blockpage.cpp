// The block page: list, map and the buttons.

#include "stores/blocks/blockpage.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/storegrid.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/web/webpage.h"
#include "widgets/web/webviewsink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <utility>

namespace kv::stores {

namespace {

// Shows the blocks of the store chosen in the bar as a list beside a web map, and sends deletions
// and a changed order. A store change reads the blocks into m_rows and copies them to the grid
// model; a click then makes one block the chosen one and reads its points for the map and the
// editor. Model row i must stay m_rows[i], since clicks, moves and deletions use a grid row as an
// index into m_rows. Map calls made before the page has loaded are held and run after the load.
// Writes of known success or unknown outcome are followed by a new read of the list.
enum Col
{
    C_STATUS,
    C_BLOCK_NAME,
    C_NO,
    C_SPARE,
    C_ST,
    C_PRICE,
    C_TYPE,
    C_STATE
};

// The order here must match the values showRows() appends, because a row is filled by position.
// The names are also the keys under which the constructor sets the code captions, so a renamed
// column would lose its caption.
QList<kv::GridColumn> blockColumns()
{
    auto col = [](const char *name, const char *caption, bool shown) {
        return kv::GridColumn{QString::fromLatin1(name), QString::fromUtf8(caption), shown, !shown, false};
    };
    return {col("BLOCK_STATUS_CHK", "", false),
            col("BLOCK_NM", "블록명", true),
            col("BLOCK_NO", "", false),
            col("BLOCK_SPARE", "", false),
            col("BLOCK_ST_CODE", "", false),
            col("BLOCK_PRICE", "금액", true),
            col("BLOCK_PRICE_TYPE", "요금구분", true),
            col("BLOCK_STATUS", "상태", true)};
}

QPushButton *blockButton(const char *caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Builds the widgets and layouts first and connects the signals last. Nothing is loaded here:
// start() loads the map page and fills the branches.
BlockPage::BlockPage(StoreCalls &calls, QWidget *parent)
    : QWidget(parent), m_calls(calls), m_store(calls), m_model(new kv::TextRowModel(blockColumns(), this))
{
    setObjectName(QStringLiteral("tbBlockAdmin"));
    bar = new StoreBar({"cbAdminBlockBR", "edtBlockStSearch", "btnAdminBlockStSearch", "cbAdminBlockST"}, this);
    btnAdminBlockSearch = blockButton("조회", "btnAdminBlockSearch", bar);
    edtBlockNm = new QLineEdit(this);
    edtBlockNm->setObjectName(QStringLiteral("edtBlockNm"));
    // The name and price fields show the clicked block and are read back by btnBlockModClick() as
    // the editor's first entry, so they must hold that block's values and nothing typed.
    edtBlockNm->setReadOnly(true);
    edtBlockPrice = new QLineEdit(this);
    edtBlockPrice->setObjectName(QStringLiteral("edtBlockPrice"));
    edtBlockPrice->setReadOnly(true);
    edtBlockPrice->setAlignment(Qt::AlignRight);
    edtBlockPrice->setMaximumWidth(90);
    btnBlockAdd = blockButton("추가", "btnBlockAdd", this);
    btnBlockMod = blockButton("수정", "btnBlockMod", this);
    btnBlockDel = blockButton("선택삭제", "btnBlockDel", this);
    bar->row->addWidget(btnAdminBlockSearch);
    bar->row->addStretch();
    // The chosen block and its actions stand in a row below the store's, so that neither row is wider
    // than the screen.
    auto *blockRow = new QHBoxLayout;
    blockRow->setContentsMargins(4, 0, 4, 0);
    blockRow->addWidget(new QLabel(QStringLiteral("블록명"), this));
    blockRow->addWidget(edtBlockNm);
    blockRow->addWidget(new QLabel(QStringLiteral("금액"), this));
    blockRow->addWidget(edtBlockPrice);
    blockRow->addWidget(new QLabel(QStringLiteral("원"), this));
    blockRow->addWidget(btnBlockAdd);
    blockRow->addWidget(btnBlockMod);
    blockRow->addWidget(btnBlockDel);
    blockRow->addStretch();

    btnAdminBlockSetAllShow = blockButton("설정블록 전체보기(정상)", "btnAdminBlockSetAllShow", this);
    btnAdminBlockViewSave = blockButton("우선순위저장", "btnAdminBlockViewSave", this);
    // The captions change only what is shown: "1" reads "고정" and "2" reads "추가", while m_rows
    // keeps the code that is handed to the editor. A code without a caption is shown as it came.
    m_model->setCodeCaption(QStringLiteral("BLOCK_PRICE_TYPE"), [](const QString &c) {
        return c == QLatin1String("1") ? QStringLiteral("고정") : c == QLatin1String("2") ? QStringLiteral("추가") : c;
    });
    m_model->setCodeCaption(QStringLiteral("BLOCK_STATUS"), [](const QString &c) {
        return c == QLatin1String("1") ? QStringLiteral("정상") : c == QLatin1String("2") ? QStringLiteral("정지") : c;
    });
    cxGridBlockMapList = makeGrid("cxGridBlockMapList", m_model, this);
    Chromium1 = kv::newWebView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    m_sink = new kv::WebViewSink(Chromium1, this);

    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(btnAdminBlockSetAllShow);
    top->addWidget(btnAdminBlockViewSave);
    left->addLayout(top);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(cxGridBlockMapList, 1);
    auto *moves = new QVBoxLayout;
    const char *moveNames[] = {"btnBlockFirst", "btnBlockUp", "btnBlockDown", "btnBlockLast"};
    const char *moveCaptions[] = {"처음", "위", "아래", "마지막"};
    // Tags run from 1 to 4 while the arrays start at 0, hence tag - 1: tag 2 is "btnBlockUp" with
    // the caption "위". The lambda takes tag by value, since the loop variable is gone when the
    // button is clicked.
    for (int tag = 1; tag <= 4; ++tag) {
        QPushButton *b = blockButton(moveCaptions[tag - 1], moveNames[tag - 1], this);
        connect(b, &QPushButton::clicked, this, [this, tag] { moveBlock(tag); });
        moves->addWidget(b);
    }
    moves->addStretch();
    listRow->addLayout(moves);
    left->addLayout(listRow);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(Chromium1, 3);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(bar);
    page->addLayout(blockRow);
    page->addLayout(body, 1);

    // Only authority grade 2 or better changes blocks.
    const bool may = func_HasAuthGrade(2);
    // The grade is asked once, when the page is built. The move buttons stay enabled for everyone:
    // a move alone only reorders the list, and sending the order needs the priority button.
    for (QPushButton *b : {btnBlockAdd, btnBlockMod, btnBlockDel, btnAdminBlockViewSave})
        b->setEnabled(may);

    connect(bar, &StoreBar::branchChanged, this, &BlockPage::branchChanged);
    connect(bar, &StoreBar::storeChanged, this, &BlockPage::cbAdminBlockSTPropertiesChange);
    connect(bar, &StoreBar::searchRequested, this,
            [this] { bar->refillStores(FSBLOCK_SELECT_BR_CODE, bar->searchText()); });
    connect(btnAdminBlockSearch, &QPushButton::clicked, this,
            [this] { proc_GetStoreBlockList(FSBLOCK_SELECT_ST_CODE); });
    connect(btnBlockAdd, &QPushButton::clicked, this, &BlockPage::btnBlockAddClick);
    connect(btnBlockMod, &QPushButton::clicked, this, &BlockPage::btnBlockModClick);
    connect(btnBlockDel, &QPushButton::clicked, this, &BlockPage::btnBlockDelClick);
    connect(btnAdminBlockSetAllShow, &QPushButton::clicked, this, &BlockPage::btnAdminBlockSetAllShowClick);
    connect(btnAdminBlockViewSave, &QPushButton::clicked, this, &BlockPage::btnAdminBlockViewSaveClick);
    connect(cxGridBlockMapList, &QTableView::clicked, this, [this](const QModelIndex &i) { blockClicked(i.row()); });
    // Each new load closes the gate again, so statements made while the page reloads are held and
    // not run against a page that is going away.
    connect(m_sink, &kv::WebViewSink::loadStarted, this, [this] { m_pageReady = false; });
    connect(m_sink, &kv::WebViewSink::loadFinished, this, [this](bool ok) {
        if (!ok)
            return; // stopped for the next load, or failed: the page's script is not there
        m_pageReady = true;
        // The centre goes first, before the held statements. It is taken from the fields at this
        // moment, so several store changes during the load end in one centring on the latest
        // store.
        mapCall("setMapCenter", {FSBLOCK_SELECT_BLOCK_CENTER_Y, FSBLOCK_SELECT_BLOCK_CENTER_X, QString()});
        // The exchange empties m_held before the statements run, so a later load does not draw
        // them a second time.
        for (const QString &statement : std::exchange(m_held, {}))
            m_sink->runScript(statement);
    });
}

BlockPage::~BlockPage() = default;

// The page load is started before the branches are filled, because filling them can choose a store
// and so lead to map calls, which then wait in m_held. Without a configured address the list still
// works and only the map stays empty.
void BlockPage::start()
{
    m_pageReady = false;
    if (!gs_UrlPolygonView.isEmpty())
        m_sink->loadPage(QUrl(gs_UrlPolygonView));
    else
        proc_WriteLog(QStringLiteral("POLYGON_VIEW is not configured: the block map is not available"));
    bar->fillBranches();
}

// A call has one of three ends: run at once on a loaded page, dropped if it is a centring before
// the load, or held in order.
void BlockPage::mapCall(const char *function, const QStringList &args)
{
    const QString statement = kv::jsStatement(QString::fromLatin1(function), args);
    if (m_pageReady) {
        m_sink->runScript(statement);
        return;
    }
    // A centring waits for nothing: the load centres on the store chosen last.
    if (qstrcmp(function, "setMapCenter") == 0)
        return;
    // The first 20 statements are kept and further ones are dropped, so the queue stays bounded
    // even when the page never loads.
    constexpr int kHeldStatements = 20;
    if (m_held.size() < kHeldStatements)
        m_held.append(statement);
}

void BlockPage::branchChanged()
{
    FSBLOCK_SELECT_BR_CODE = bar->branchCode();
    // The old store, block and centre are emptied before the stores are refilled. If the new
    // branch offers no store, the add, modify and delete buttons then find an empty store code and
    // send nothing.
    FSBLOCK_SELECT_ST_CODE.clear();
    FSBLOCK_SELECT_BLOCK_NO.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_X.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_Y.clear();
    bar->refillStores(FSBLOCK_SELECT_BR_CODE, QString());
}

// Serves both a change of store and the reload after a write, so a reload also drops the chosen
// block and an order not yet saved.
void BlockPage::cbAdminBlockSTPropertiesChange()
{
    FSBLOCK_SELECT_ST_CODE = bar->storeCode();
    // With tag 1 only the store code is taken over; the list, the centre and the chosen block stay
    // as they are.
    if (bar->store->tag() == 1)
        return;
    // The position in gsl_StNo is used as the index into ST_LIST, so both must list the stores in
    // the same order. The check against ST_LIST.size() keeps a longer number list from reading
    // past the end.
    const int idx = gsl_StNo.indexOf(FSBLOCK_SELECT_ST_CODE);
    if (idx < 0 || idx >= ST_LIST.size()) {
        // A store the program does not hold lists no blocks, never another store's.
        dropRowsUnlessOf(FSBLOCK_SELECT_ST_CODE);
        return;
    }
    FBBLOCK_VIEW_ORDER = false;
    FSBLOCK_SELECT_BLOCK_NO.clear();
    FSBLOCK_SELECT_BLOCK_CENTER_X = ST_LIST.at(idx).ST_LNG_X.str();
    FSBLOCK_SELECT_BLOCK_CENTER_Y = ST_LIST.at(idx).ST_LAT_Y.str();
    // A store without a full position leaves the map where it was. The page's function takes
    // latitude (Y) before longitude (X).
    if (!FSBLOCK_SELECT_BLOCK_CENTER_X.isEmpty() && !FSBLOCK_SELECT_BLOCK_CENTER_Y.isEmpty())
        mapCall("setMapCenter", {FSBLOCK_SELECT_BLOCK_CENTER_Y, FSBLOCK_SELECT_BLOCK_CENTER_X, QString()});
    edtBlockNm->clear();
    edtBlockPrice->clear();
    proc_GetStoreBlockList(FSBLOCK_SELECT_ST_CODE);
}

void BlockPage::proc_GetStoreBlockList(const QString &stCode)
{
    // The search button is off while the list is read and on again whether or not the read
    // succeeds, before any message is shown.
    btnAdminBlockSearch->setEnabled(false);
    const bool read = m_store.loadBlocks(stCode, m_rows);
    if (read) {
        // m_rowsStore changes only together with a list that was read. It can therefore differ
        // from the store chosen in the bar, and dropRowsUnlessOf() relies on that difference.
        m_rowsStore = stCode;
        showRows();
    }
    btnAdminBlockSearch->setEnabled(true);
    // A list that was not read again stays as it was: the user is told, so that a block just saved and not
    // listed is not taken for a block that was not saved. Another store's list does not stay: "선택삭제",
    // "수정" and the priority save would send its blocks under this store's code.
    if (!read) {
        dropRowsUnlessOf(stCode);
        m_calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
    }
}

void BlockPage::dropRowsUnlessOf(const QString &stCode)
{
    // If the list is store A's and reading A again fails, the rows stay. If reading store B fails,
    // A's rows go, and with them the chosen block, its points and the order flag, which all
    // describe A.
    if (stCode == m_rowsStore)
        return;
    m_rows.clear();
    m_rowsStore.clear();
    showRows();
    FBBLOCK_VIEW_ORDER = false;
    FSBLOCK_SELECT_BLOCK_NO.clear();
    FSBLOCK_SELECT_PLOYGON_XY.clear();
    edtBlockNm->clear();
    edtBlockPrice->clear();
}

// Rebuilds the whole model from m_rows, which brings the two back into step after every read or
// clearing. The values follow blockColumns(): the status fills the first and the last column, and
// the fourth stays empty.
void BlockPage::showRows()
{
    m_model->beginBulk();
    m_model->clearRows();
    for (const StoreBlock &b : std::as_const(m_rows))
        m_model->appendRow(
            {b.status, b.name, b.blockNo, QString(), b.storeCode, blockPriceText(b.price), b.priceType, b.status});
    m_model->endBulk();
}

void BlockPage::blockClicked(int row)
{
    // Keeps out a row that m_rows does not have, such as the -1 of an invalid index.
    if (row < 0 || row >= m_rows.size())
        return;
    const StoreBlock &b = m_rows.at(row);
    edtBlockNm->setText(b.name);
    edtBlockPrice->setText(blockPriceText(b.price));
    FSBLOCK_SELECT_BLOCK_NO = b.blockNo;
    // The former block's points are dropped before the new ones are read, so they cannot be paired
    // with the new number.
    FSBLOCK_SELECT_PLOYGON_XY.clear();
    FSBLOCK_SELECT_PRICE_TYPE = b.priceType;
    proc_GetStoreBlockListXY(b.blockNo);
}

void BlockPage::proc_GetStoreBlockListXY(const QString &blockNo)
{
    const std::optional<QString> points = m_store.blockPoints(blockNo);
    // No value means that the read failed; an empty text means that the block was read and has no
    // points. Both leave FSBLOCK_SELECT_PLOYGON_XY empty, so m_pointsRead keeps them apart: a
    // block without points may be edited, one whose points were not read may not.
    m_pointsRead = points.has_value();
    FSBLOCK_SELECT_PLOYGON_XY = points.value_or(QString());
    if (!points) {
        m_calls.showMsg(kBlockPointsNotRead, QStringLiteral("I"));
        return;
    }
    if (!FSBLOCK_SELECT_PLOYGON_XY.isEmpty())
        mapCall("addDrawPolygon", {FSBLOCK_SELECT_PLOYGON_XY});
}

QString BlockPage::proc_GetStoreBlockAllXY(const QString &stCode)
{
    return m_store.allPoints(stCode);
}

kv::Outcome BlockPage::proc_StoreBlockSync()
{
    return m_store.sync(USER_INFO.ID, FSBLOCK_SELECT_ST_CODE);
}

void BlockPage::btnAdminBlockSetAllShowClick()
{
    const QString text = proc_GetStoreBlockAllXY(FSBLOCK_SELECT_ST_CODE);
    // A failed read comes back as a text of its own, so it must be sorted out before the text is
    // used, or it would go to the map as if it were points.
    if (text == kAllPointsFail)
        m_calls.showMsg(kAllPointsFailText, QStringLiteral("I"));
    else if (text.isEmpty())
        m_calls.showMsg(kAllPointsEmptyText, QStringLiteral("I"));
    else
        mapCall("addDrawPolygon", {text});
}

void BlockPage::prepareEditor()
{
    if (!m_editor) {
        m_editor = new TFRM_STORE_BLOCK(m_calls, this);
        // The editor is made on first use and then kept, as a child of the page. Connecting inside
        // this branch makes one connection; outside it, each opening would add another and one
        // save would reload the list several times.
        connect(m_editor, &TFRM_STORE_BLOCK::blocksChanged, this, &BlockPage::cbAdminBlockSTPropertiesChange);
    }
    // The reset must come before the setters, because it empties the store code, the centre and
    // the held numbers that are set next.
    m_editor->proc_SetClear();
    BlockEditorLogic &e = m_editor->logic();
    e.setBranchCode(FSBLOCK_SELECT_BR_CODE);
    e.setStoreCode(FSBLOCK_SELECT_ST_CODE);
    e.setBase(FSBLOCK_SELECT_BLOCK_CENTER_X, FSBLOCK_SELECT_BLOCK_CENTER_Y);
    QStringList held;
    // With blocks 1, 2 and 3 listed, these are the numbers a new block is told apart from when its
    // save has an unknown outcome.
    for (const StoreBlock &b : std::as_const(m_rows))
        held << b.blockNo;
    e.setHeldBlocks(held);
}

void BlockPage::btnBlockAddClick()
{
    if (FSBLOCK_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    prepareEditor();
    // The block number stays empty after prepareEditor(), and that is what makes the save create a
    // block. The entry starts with no name, price "0" and status "1", the code shown as "정상".
    m_editor->setEntry(QString(), QStringLiteral("0"), QStringLiteral("1"), false);
    m_editor->showEditor();
}

void BlockPage::btnBlockModClick()
{
    if (FSBLOCK_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    // The editor opens on the block last clicked: its number, name, price, points and type are that
    // block's, and so is its status (the focused row may have moved on to another block since).
    int row = -1;
    // An empty chosen number ends the loop at once and leaves row at -1. After a reload the button
    // therefore does nothing until a block is clicked again.
    for (qsizetype i = 0; i < m_rows.size() && !FSBLOCK_SELECT_BLOCK_NO.isEmpty(); ++i)
        if (m_rows.at(i).blockNo == FSBLOCK_SELECT_BLOCK_NO)
            row = int(i);
    if (row < 0 || focusedRow(cxGridBlockMapList) < 0)
        return;
    // Without the block's whole polygon the editor would draw part of it, and a save would store that part.
    if (!m_pointsRead) {
        m_calls.showMsg(kBlockPointsNotRead, QStringLiteral("I"));
        return;
    }
    prepareEditor();
    BlockEditorLogic &e = m_editor->logic();
    // Set after prepareEditor(), whose reset empties the number. Without it the save would take
    // the block for a new one and create a second.
    e.setBlockNo(FSBLOCK_SELECT_BLOCK_NO);
    e.setPolygonXy(FSBLOCK_SELECT_PLOYGON_XY);
    e.setPriceType(FSBLOCK_SELECT_PRICE_TYPE);
    m_editor->setPriceType(FSBLOCK_SELECT_PRICE_TYPE);
    m_editor->setEntry(edtBlockNm->text(), edtBlockPrice->text(), m_rows.at(row).status, true);
    m_editor->showEditor();
}

void BlockPage::btnBlockDelClick()
{
    if (FSBLOCK_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    // Every value comes from the focused row: a number from another row would delete the wrong block.
    const int row = focusedRow(cxGridBlockMapList);
    if (row < 0 || row >= m_rows.size())
        return;
    // The whole row is handed over, so the number and the other values belong to the same block
    // even if another one was clicked last.
    const kv::Outcome deleted = m_store.deleteBlock(USER_INFO.ID, FSBLOCK_SELECT_ST_CODE, m_rows.at(row));
    if (deleted.unknown()) {
        // The list is read again before the message is shown, so the user can see behind it
        // whether the block is still there.
        cbAdminBlockSTPropertiesChange();
        tellUnknown(m_calls);
        return;
    }
    if (!deleted.done())
        return;
    const kv::Outcome notice = proc_StoreBlockSync();
    // The block is already deleted here, so the list is read again whatever the notice's outcome.
    cbAdminBlockSTPropertiesChange();
    if (notice.done())
        m_calls.showMsg(LAN_DONE, QStringLiteral("I"));
    else if (notice.unknown())
        tellUnknown(m_calls);
}

void BlockPage::moveBlock(int tag)
{
    const int row = focusedRow(cxGridBlockMapList);
    // A negative result means that nothing moved; then m_rows and the order flag must stay
    // untouched too.
    const int to = moveModelRow(m_model, row, tag);
    if (to < 0)
        return;
    // Repeats the model's move in m_rows. With A, B, C and a move from row 2 to row 1, both become
    // A, C, B. Without this line a deletion would take the block that stood at that row before.
    m_rows.move(row, to);
    focusRow(cxGridBlockMapList, to);
    FBBLOCK_VIEW_ORDER = true;
}

void BlockPage::btnAdminBlockViewSaveClick()
{
    if (!FBBLOCK_VIEW_ORDER)
        return;
    QStringList numbers;
    // The numbers are sent in list order, so a number's place in the list is the priority being
    // saved.
    for (const StoreBlock &b : std::as_const(m_rows))
        numbers << b.blockNo;
    const kv::Outcome saved = m_store.savePriority(USER_INFO.ID, numbers);
    // After a refusal the list is not read again: the moved rows and the order flag stay, and the
    // same order can be sent once more. An unknown outcome does read it again, to show the order
    // now stored.
    if (saved.done() || saved.unknown())
        cbAdminBlockSTPropertiesChange();
    if (saved.unknown())
        tellUnknown(m_calls);
}

} // namespace kv::stores
