/*
 * Shows one store's goods with their order-app links and lets the user edit, save, download and
 * upload them. Choosing a store loads its goods, fills the grid and reads the links, in that
 * order; the later actions work on the store remembered there, not on what the picker shows at the
 * moment. A failed link read sets a flag that blocks saving and uploading until a read succeeds.
 * After a save or upload that may have changed the server, the links are read again so the grid
 * carries the server's link numbers.
 */
#include "stores/goods/linkpage.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/text/datetime.h"
#include "session/lists/storelists.h"
#include "stores/goods/goodsflows.h"
#include "stores/goods/goodsgrid.h"
#include "stores/storebar.h"
#include "widgets/inputs/imagecombobox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// The code's position in gsl_StNo is used as the index into ST_LIST, so both must be in the same
// order. The result points into the global list: fetch it after a load and do not keep it. Null
// when the code is not found or the list is shorter.
const TST_LIST *storeOf(const QString &stCode)
{
    const qsizetype i = gsl_StNo.indexOf(stCode);
    return i >= 0 && i < ST_LIST.size() ? &ST_LIST.at(i) : nullptr;
}

} // namespace

LinkPage::LinkPage(StoreCalls &calls, QWidget *parent) : QWidget(parent), m_calls(calls)
{
    setObjectName(QStringLiteral("tabGoodsLink"));
    m_flows = std::make_unique<GoodsFlows>(m_calls);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    CBT_LINK_GOODS_SAVE = button("CBT_LINK_GOODS_SAVE", QStringLiteral("저장"));
    btnGoodsLinkExcelSave = button("btnGoodsLinkExcelSave", QStringLiteral("엑셀다운"));
    cxButton2 = button("cxButton2", QStringLiteral("엑셀업로드"));
    cxButton3 = button("cxButton3", QStringLiteral("조회"));
    const QStringList apps = linkAppNames();
    radGoodsLinkBM = new QRadioButton(apps.at(0), this);
    radGoodsLinkBM->setObjectName(QStringLiteral("radGoodsLinkBM"));
    radGoodsLinkYGY = new QRadioButton(apps.at(1), this);
    radGoodsLinkYGY->setObjectName(QStringLiteral("radGoodsLinkYGY"));
    radGoodsLinkBT = new QRadioButton(apps.at(2), this);
    radGoodsLinkBT->setObjectName(QStringLiteral("radGoodsLinkBT"));
    auto *group = new QButtonGroup(this);
    // The button ids are the app numbers 1 to 3, passed straight on to proc_LinkBand_Show.
    group->addButton(radGoodsLinkBM, 1);
    group->addButton(radGoodsLinkYGY, 2);
    group->addButton(radGoodsLinkBT, 3);
    radGoodsLinkBM->setChecked(true);
    bar = new StoreBar({"cbGoodsLinkBR", "edtGoodsLinkSTSearch", "btnGoodsLinkSTSearch", "cbGoodsLinkST"}, this);

    // The store's pickers stand in a row of their own above the app's and the actions', so that neither
    // row is wider than the board.
    auto *stores = new QHBoxLayout;
    stores->addWidget(bar);
    stores->addWidget(cxButton3);
    stores->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(CBT_LINK_GOODS_SAVE);
    top->addWidget(new QLabel(QStringLiteral("어플구분"), this));
    top->addWidget(radGoodsLinkBM);
    top->addWidget(radGoodsLinkYGY);
    top->addWidget(radGoodsLinkBT);
    top->addWidget(btnGoodsLinkExcelSave);
    top->addWidget(cxButton2);
    top->addStretch();

    cxGridGoodsLink = new QTableView(this);
    cxGridGoodsLink->setObjectName(QStringLiteral("cxGridGoodsLink"));
    cxGridGoodsLink->setModel(&model);
    cxGridGoodsLink->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stores);
    layout->addLayout(top);
    layout->addWidget(cxGridGoodsLink, 1);
    // No band has this value, so the next call cannot return early. With the member's initial 1 it
    // would, and the link number columns would stay visible. The model must already be set, as the
    // view hides columns of its model.
    FIGMP_SELECT_LINK_TYPE = -1;
    proc_LinkBand_Show(1);

    // idClicked comes from user clicks only, which is why the first band is shown by a direct call
    // above.
    connect(group, &QButtonGroup::idClicked, this, [this](int app) { proc_LinkBand_Show(app); });
    // A new branch only refills the store picker, without a search text. The branch code kept here
    // also serves the search and the link read.
    connect(bar, &StoreBar::branchChanged, this, [this] {
        FSGMP_SELECT_BR_CODE = bar->branchCode();
        bar->refillStores(FSGMP_SELECT_BR_CODE, QString());
    });
    connect(bar, &StoreBar::storeChanged, this, &LinkPage::storeChanged);
    connect(bar, &StoreBar::searchRequested, this,
            [this] { bar->refillStores(FSGMP_SELECT_BR_CODE, bar->searchText()); });
    connect(cxButton3, &QPushButton::clicked, this, &LinkPage::storeChanged);
    connect(CBT_LINK_GOODS_SAVE, &QPushButton::clicked, this, &LinkPage::CBT_LINK_GOODS_SAVEClick);
    connect(btnGoodsLinkExcelSave, &QPushButton::clicked, this, &LinkPage::btnGoodsLinkExcelSaveClick);
    connect(cxButton2, &QPushButton::clicked, this, &LinkPage::cxButton2Click);
}

// Members are destroyed before the base class deletes the child widgets, so the view would
// otherwise outlive the model it shows.
LinkPage::~LinkPage()
{
    cxGridGoodsLink->setModel(nullptr); // the model goes before the view
}

void LinkPage::proc_init()
{
    bar->fillBranches();
}

// Link number columns are hidden for every choice; app 0 shows the names of all three apps. Asking
// for the band already shown does nothing.
int LinkPage::proc_LinkBand_Show(int app)
{
    if (app == FIGMP_SELECT_LINK_TYPE)
        return app;
    for (int a = 1; a <= kLinkApps; ++a) {
        for (int s = 1; s <= kLinkSlots; ++s) {
            cxGridGoodsLink->setColumnHidden(LinkGridModel::seqColumn(a, s), true);
            cxGridGoodsLink->setColumnHidden(LinkGridModel::nameColumn(a, s), app != 0 && app != a);
        }
    }
    FIGMP_SELECT_LINK_TYPE = app;
    return app;
}

// Also the refresh button's action, so names typed but not saved are dropped. With no store chosen
// it only tells the user, and the grid and the remembered store stay as they were.
void LinkPage::storeChanged()
{
    const QString stCode = bar->storeCode();
    if (stCode.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    FSGMP_SELECT_ST_CODE = stCode;
    kv::proc_Goods2(stCode, false);
    // Looked up after the goods load, so that the list is read in its current state. For a store
    // not in the list the grid is emptied, and the link read then succeeds without a request.
    if (const TST_LIST *store = storeOf(stCode))
        model.fillGoods(*store);
    else
        model.clearRows();
    readLinks();
}

// The clearing must come first because links are placed in free slots only: a link still standing
// in slot 1 would be added again in slot 2. The goods rows stay, but names not saved are lost.
void LinkPage::reloadLinks()
{
    model.clearCells(1);
    readLinks();
}

// Each read sets the flag anew, so one that succeeds lifts the block. After a failure the slots
// may look empty although the server holds links.
void LinkPage::readLinks()
{
    m_linksUnread = !proc_GoodsLink_Load(m_calls, model, FSGMP_SELECT_BR_CODE, FSGMP_SELECT_ST_CODE);
    if (m_linksUnread)
        m_calls.showMsg(kLinksNotRead, notDoneBoxKind());
}

bool LinkPage::refuseUnread()
{
    if (m_linksUnread)
        m_calls.showMsg(kLinksNotRead, notDoneBoxKind());
    return m_linksUnread;
}

// Runs against the store last loaded. Without the refusal for unread links, names typed into
// seemingly empty slots would go out as new links.
void LinkPage::CBT_LINK_GOODS_SAVEClick()
{
    if (FSGMP_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    if (refuseUnread())
        return;
    StoreScreenServices *services = installedStoreScreenServices();
    // The services may not be installed, so each use of the progress display is guarded.
    if (services)
        services->showSyncProgress();
    const LinkSaveResult result = func_GoodsLink_SaveAll(m_calls, model, USER_INFO.ID, FSGMP_SELECT_ST_CODE);
    if (services)
        services->stepProgress();
    // Added links get their numbers only through this read; without it the next save would send
    // them as new again. If every slot was refused, nothing is read and the typed names stay for
    // correction.
    if (result.saved > 0 || result.stopped) // a slot of unknown outcome is read again, not sent again
        reloadLinks();
    // Closed before the result box, so the progress display is gone when the user has to answer.
    if (services)
        services->closeProgress();
    // A slot of unknown outcome is told in a box that waits for the user.
    if (!result.errors.isEmpty())
        m_calls.showMsg(result.errors, result.stopped ? notDoneBoxKind() : QStringLiteral("I"));
}

void LinkPage::btnGoodsLinkExcelSaveClick()
{
    if (FSGMP_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    const TST_LIST *store = storeOf(FSGMP_SELECT_ST_CODE);
    const QString name = store ? store->ST_NAME : bar->store->currentText();
    // An empty file name means no target was chosen, and the download ends without a message.
    const QString file = m_flows->chooseDownload(
        proposedWorkbookName(name, QStringLiteral("_주문어플상품매칭_"), func_BizDateStr(QStringLiteral("yyyymmdd"))));
    if (file.isEmpty())
        return;
    // Holds the copied rows until the export call returns, as they are passed by reference.
    const auto rows = linkDownloadModel(model);
    m_flows->exportAndOpen(*rows, exportColumnsOf(*rows), file, linkSheetBands());
}

void LinkPage::cxButton2Click()
{
    // The unread check matters only once a store is loaded; without one, linkUpload is called with
    // the empty store code.
    if (!FSGMP_SELECT_ST_CODE.isEmpty() && refuseUnread())
        return;
    bool reload = false;
    // linkUpload reports through the flag whether the links have to be read again; left false, the
    // grid stays as the upload left it.
    m_flows->linkUpload(model, FSGMP_SELECT_ST_CODE, USER_INFO.ID, &reload);
    if (reload)
        reloadLinks();
}

} // namespace kv::stores
