/*
 * Runs the goods tab for one store: picking a store has its goods read into the session's store
 * list, and the grid is then filled from that list. The chosen store, shop type and goods sit in
 * the FSGOODS_ fields, which the button handlers, the two editors and the workbook flows work
 * from, so a store change has to pass through storeChanged. The editors report back through the
 * host calls, which renew the held goods, the grid or both. When a read fails, m_goodsUnread is
 * set and the next show event tries again.
 */
#include "stores/goods/goodspage.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/log.h"
#include "foundation/text/datetime.h"
#include "session/lists/storelists.h"
#include "stores/goods/frm_prod_admin_addgoods.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodsflows.h"
#include "stores/goods/optionupload.h"
#include "stores/storebar.h"
#include "stores/storecalls.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/inputs/imagecombobox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// The place of the code in gsl_StNo is used as the index into ST_LIST, so the two lists must keep
// the same order. The size check covers a code that has no record beside it, and an unknown code
// gives null. The pointer leads into the list itself, so look the store up again after a load
// instead of keeping it.
const TST_LIST *storeOf(const QString &stCode)
{
    const qsizetype i = gsl_StNo.indexOf(stCode);
    return i >= 0 && i < ST_LIST.size() ? &ST_LIST.at(i) : nullptr;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel *label(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The entry belongs to the caller and grows from call to call, since a failed comparison does not
// clear it. A wrong key therefore spoils the entry until the restart key is pressed again.
bool hiddenKeypadPress(QString &entry, QChar digit, bool restart, bool compare, QChar userKind)
{
    if (restart)
        entry.clear();
    entry += digit;
    return compare && (userKind == u'7' || userKind == u'5') && entry == kHiddenUnlockCode;
}

GoodsPage::GoodsPage(StoreCalls &calls, QWidget *parent) : QWidget(parent), m_calls(calls)
{
    setObjectName(QStringLiteral("tabGoods"));
    m_flows = std::make_unique<GoodsFlows>(m_calls);

    bar = new StoreBar({"CCB_GOODS_BR", "edtGoodsSTSearch", "btnGoodsStSearch", "CCB_GOODS_ST"}, this);
    // The bar makes these labels itself, so they are found by their caption. If a caption there
    // changes, the pointer stays null, the filter loop below passes it over, and that label stops
    // working as a key.
    for (QLabel *l : bar->findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("총판")) {
            l->setObjectName(QStringLiteral("cxLabel17"));
            m_branchLabel = l;
        } else if (l->text() == QStringLiteral("가맹점검색")) {
            l->setObjectName(QStringLiteral("cxLabel4"));
            m_searchLabel = l;
        }
    }
    btnGoodsSearch = button("btnGoodsSearch", QStringLiteral("조회"), this);
    cxLabel6 = label("cxLabel6", QStringLiteral("선택상품"), this);
    CLB_GOODS_SELECT_GRPNM = label("CLB_GOODS_SELECT_GRPNM", QString(), this);
    CLB_GOODS_SELECT_GRPNM->setMinimumWidth(140);
    btnGoodsGoodsAdd = button("btnGoodsGoodsAdd", QStringLiteral("추가"), this);
    cxButton31 = button("cxButton31", QStringLiteral("수정"), this);
    btnGoodsAddGoodsAdmin = button("btnGoodsAddGoodsAdmin", QStringLiteral("추가상품관리"), this);
    cxButton8 = button("cxButton8", QStringLiteral("엑셀다운"), this);
    btnExcelAddGoods = button("btnExcelAddGoods", QStringLiteral("엑셀업로드\r\n(상품추가)"), this);
    cxLabel8 = label("cxLabel8", QStringLiteral("검색상품"), this);
    edtGoodsNmSearch = new QLineEdit(this);
    edtGoodsNmSearch->setObjectName(QStringLiteral("edtGoodsNmSearch"));
    btnGoodsNmSearch = button("btnGoodsNmSearch", QStringLiteral("찾기"), this);
    // These two have no caption and stay hidden until keypadPressed unlocks them. The visibility
    // of btnO2oOnlyExcepUp also serves as a state: cxButton8Click reads it when it builds the
    // download.
    btnO2oOnlyExcepUp = button("btnO2oOnlyExcepUp", QString(), this);
    btnO2oOnlyExcepLayer = button("btnO2oOnlyExcepLayer", QString(), this);
    btnO2oOnlyExcepUp->hide();
    btnO2oOnlyExcepLayer->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(bar);
    top->addWidget(btnGoodsSearch);
    top->addWidget(cxLabel6);
    top->addWidget(CLB_GOODS_SELECT_GRPNM);
    top->addStretch();
    // The goods' actions and the name search stand in a row of their own below the store's, so that
    // neither row is wider than the screen.
    auto *actions = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnGoodsGoodsAdd, cxButton31, btnGoodsAddGoodsAdmin, cxButton8,
                                                       btnExcelAddGoods, cxLabel8, edtGoodsNmSearch, btnGoodsNmSearch,
                                                       btnO2oOnlyExcepUp, btnO2oOnlyExcepLayer})
        actions->addWidget(w);
    actions->addStretch();

    cxGridProductGoods = new QTableView(this);
    cxGridProductGoods->setObjectName(QStringLiteral("cxGridProductGoods"));
    // The view borrows the model, which is a member of the page. The column loop below needs the
    // model in place, because a header without a model has no columns to hide.
    cxGridProductGoods->setModel(&model);
    cxGridProductGoods->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridProductGoods->setSelectionMode(QAbstractItemView::SingleSelection);
    // In-cell editing is off so that a double-click is free to open the goods editor through
    // cxButton31Click.
    cxGridProductGoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < model.columnCount(); ++c)
        cxGridProductGoods->setColumnHidden(c, !model.columns().at(c).shown);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(actions);
    layout->addWidget(cxGridProductGoods, 1);

    // A QLabel has no click signal, so the page watches these four through eventFilter. The bar's
    // two labels may be null.
    for (QLabel *l : {cxLabel6, cxLabel8, m_branchLabel, m_searchLabel})
        if (l)
            l->installEventFilter(this);

    // The branch code is kept in its field so that a later search stays within the same branch.
    // The refill passes an empty search text, so the new branch's stores are not narrowed by what
    // was typed before.
    connect(bar, &StoreBar::branchChanged, this, [this] {
        FSGOODS_SELECT_BR_CODE = bar->branchCode();
        bar->refillStores(FSGOODS_SELECT_BR_CODE, QString());
    });
    connect(bar, &StoreBar::storeChanged, this, &GoodsPage::storeChanged);
    connect(bar, &StoreBar::searchRequested, this, [this] {
        if (!goodsEditorOpen(true))
            bar->refillStores(FSGOODS_SELECT_BR_CODE, bar->searchText());
    });
    connect(btnGoodsSearch, &QPushButton::clicked, this, &GoodsPage::storeChanged);
    connect(cxButton8, &QPushButton::clicked, this, &GoodsPage::cxButton8Click);
    connect(btnExcelAddGoods, &QPushButton::clicked, this, &GoodsPage::btnExcelAddGoodsClick);
    connect(btnO2oOnlyExcepLayer, &QPushButton::clicked, this, &GoodsPage::btnO2oOnlyExcepLayerClick);
    connect(btnO2oOnlyExcepUp, &QPushButton::clicked, this, &GoodsPage::btnO2oOnlyExcepUpClick);
    // setModel gives the view a new selection model, so this connection has to come after it and
    // would be lost if another model were set later. An invalid index, when no row is current,
    // clears both the goods number and the name shown.
    connect(cxGridProductGoods->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                FSGOODS_SELECT_GOODS_NO = current.isValid() ? model.goodsNo(current.row()) : QString();
                CLB_GOODS_SELECT_GRPNM->setText(
                    current.isValid() ? model.cell(current.row(), QStringLiteral("GDS_GOODS_NAME")).toString()
                                      : QString());
            });
    connect(btnGoodsNmSearch, &QPushButton::clicked, this, [this] {
        // The position returned is handed in again at the next press, so repeated presses move on
        // from the last hit. Typing a new text or refilling the grid puts it back to 0.
        FIGOODS_SEARCH_GOODS_NM =
            kv::grid::func_GridFindNext(*cxGridProductGoods, edtGoodsNmSearch->text(), 1, FIGOODS_SEARCH_GOODS_NM);
    });
    connect(edtGoodsNmSearch, &QLineEdit::textEdited, this, [this] { FIGOODS_SEARCH_GOODS_NM = 0; });
    connect(btnGoodsGoodsAdd, &QPushButton::clicked, this, &GoodsPage::btnGoodsGoodsAddClick);
    connect(cxButton31, &QPushButton::clicked, this, &GoodsPage::cxButton31Click);
    connect(cxGridProductGoods, &QTableView::doubleClicked, this, &GoodsPage::cxButton31Click);
    connect(btnGoodsAddGoodsAdmin, &QPushButton::clicked, this, &GoodsPage::btnGoodsAddGoodsAdminClick);
}

// The editors were built with a reference to this page, so they are deleted first, while its
// members still exist; deleting a null pointer does nothing. The view is a child widget, freed by
// the QWidget base after the members are gone, which is why it has to let go of the model here.
GoodsPage::~GoodsPage()
{
    delete FRM_PROD_ADMIN_GOODS;
    delete FRM_PROD_ADMIN_ADDGOODS;
    cxGridProductGoods->setModel(nullptr); // the model goes before the view
}

void GoodsPage::proc_init()
{
    bar->fillBranches();
}

QString GoodsPage::shownStoreName() const
{
    return bar->store->currentText();
}

bool GoodsPage::goodsEditorOpen(bool refuse)
{
    // Visibility is tested and not just the pointer: the editor object is kept after its window
    // closes, so a pointer test alone would refuse every store change after the first use.
    const bool open = FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible();
    if (open && refuse)
        m_calls.showMsg(QStringLiteral("상품 입력 창이 열려있어 변경할 수 없습니다."), QStringLiteral("I"));
    return open;
}

// Mode 1 adds, with an empty goods number, and mode 2 changes the goods given. The window is
// reused, so the page index, shop type and mode are set at each opening; otherwise they would be
// left over from the last one. It is shown last, after proc_GetMode has run.
void GoodsPage::openGoodsEditor(int mode, const QString &goodsNo)
{
    if (!FRM_PROD_ADMIN_GOODS)
        FRM_PROD_ADMIN_GOODS = new TFRM_PROD_ADMIN_GOODS(m_calls, *this);
    FRM_PROD_ADMIN_GOODS->pageControl->setCurrentIndex(0);
    FRM_PROD_ADMIN_GOODS->FS_SHOP_TYPE = FSGOODS_SELECT_ST_SHOP_TYPE;
    FRM_PROD_ADMIN_GOODS->proc_GetMode(mode, FSGOODS_SELECT_ST_CODE, goodsNo);
    FRM_PROD_ADMIN_GOODS->show();
}

bool GoodsPage::goodsEditorBusy()
{
    const bool busy = FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible();
    if (busy)
        m_calls.showMsg(QStringLiteral("상품을 추가, 수정중 입니다."), QStringLiteral("I"));
    return busy;
}

void GoodsPage::btnGoodsGoodsAddClick()
{
    if (!goodsEditorBusy())
        openGoodsEditor(1, QString());
}

void GoodsPage::cxButton31Click()
{
    if (FSGOODS_SELECT_GOODS_NO.isEmpty()) {
        m_calls.showMsg(QStringLiteral("선택된 상품이 없어 정보를 수정할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    if (goodsEditorBusy())
        return;
    // A copy, so that the reload and the editor work on the same goods even if the selection field
    // is changed in between.
    const QString goodsNo = FSGOODS_SELECT_GOODS_NO;
    // The editor opens on the goods as the server holds it, never on values held from before.
    if (!reloadOneGoods(m_calls, FSGOODS_SELECT_ST_CODE, goodsNo)) {
        m_calls.showMsg(kGoodsDetailNotRead, kv::notDoneBoxKind());
        return;
    }
    openGoodsEditor(2, goodsNo);
}

// Just this editor's own window blocks it; an open goods editor does not. As with the goods
// editor, the object is made at the first use and filled again for the chosen goods each time.
void GoodsPage::btnGoodsAddGoodsAdminClick()
{
    if (FSGOODS_SELECT_GOODS_NO.isEmpty()) {
        m_calls.showMsg(QStringLiteral("상품을 선택해야 합니다."), QStringLiteral("I"));
        return;
    }
    if (FRM_PROD_ADMIN_ADDGOODS && FRM_PROD_ADMIN_ADDGOODS->isVisible()) {
        m_calls.showMsg(QStringLiteral("추가상품을 구성중 입니다."), QStringLiteral("I"));
        return;
    }
    if (!FRM_PROD_ADMIN_ADDGOODS)
        FRM_PROD_ADMIN_ADDGOODS = new TFRM_PROD_ADMIN_ADDGOODS(m_calls, *this);
    FRM_PROD_ADMIN_ADDGOODS->proc_AddGoodsList(FSGOODS_SELECT_ST_CODE, FSGOODS_SELECT_GOODS_NO);
    FRM_PROD_ADMIN_ADDGOODS->show();
}

bool GoodsPage::reloadGoods(const QString &stCode, const QString &goodsNo)
{
    return reloadOneGoods(m_calls, stCode, goodsNo);
}

// Both the store on screen and the store that was saved are passed on, because the two need not be
// the same.
void GoodsPage::goodsSaved(const QString &stCode, const QString &goodsNo)
{
    goodsChangedAfter(m_calls, model, FSGOODS_SELECT_ST_CODE, stCode, goodsNo);
}

void GoodsPage::recountOptions(const QString &goodsNo, const QString &optType)
{
    recountGoodsOptions(m_calls, goodsNo, optType);
}

// Reads the whole store again even when it is held, and leaves telling a failure to the caller,
// unlike showStoreGoods. A store other than the one on screen is read without touching the grid or
// m_goodsUnread. A store that is not held returns false but is not marked unread, so showEvent
// does not keep asking for it.
bool GoodsPage::reloadStoreGoods(const QString &stCode)
{
    kv::proc_Goods2(stCode, true);
    // A whole load that was read leaves the store its stamp.
    const TST_LIST *store = storeOf(stCode);
    const bool read = store && !store->GOODS_SYNC_DT.isEmpty();
    if (stCode == FSGOODS_SELECT_ST_CODE) {
        refreshGoods();
        m_goodsUnread = store && !read;
    }
    return read;
}

void GoodsPage::showStoreGoods(bool afresh)
{
    kv::proc_Goods2(FSGOODS_SELECT_ST_CODE, afresh);
    refreshGoods();
    // A store the program does not hold has nothing to read; one without its stamp was not read.
    const TST_LIST *store = storeOf(FSGOODS_SELECT_ST_CODE);
    // Worked out anew at each call, so one good read ends the retries from showEvent. The grid was
    // already refilled above, whatever the outcome.
    m_goodsUnread = store && store->GOODS_SYNC_DT.isEmpty();
    if (m_goodsUnread)
        m_calls.showMsg(kGoodsNotRead, kv::notDoneBoxKind());
}

void GoodsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The goods may have been read meanwhile by another screen (the store is held again): then no request.
    if (m_goodsUnread && !FSGOODS_SELECT_ST_CODE.isEmpty() && !goodsEditorOpen(false))
        showStoreGoods(false);
}

// The open-editor test comes before the first field is written. A refused change therefore leaves
// the store code, shop type and grid together on the store being edited.
void GoodsPage::storeChanged()
{
    if (goodsEditorOpen(true))
        return;
    const QString stCode = bar->storeCode();
    if (stCode.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    FSGOODS_SELECT_ST_CODE = stCode;
    const TST_LIST *store = storeOf(stCode);
    FSGOODS_SELECT_ST_SHOP_TYPE = store ? store->SHOP_TYPE.str() : QString();
    if (store) {
        // Shop type "2" switches off adding goods, the add-on editor and the workbook upload.
        // Changing a goods and downloading stay available.
        const bool convenience = FSGOODS_SELECT_ST_SHOP_TYPE == QLatin1String("2");
        btnGoodsAddGoodsAdmin->setEnabled(!convenience);
        btnGoodsGoodsAdd->setEnabled(!convenience);
        btnExcelAddGoods->setEnabled(!convenience);
    } else {
        btnGoodsAddGoodsAdmin->setEnabled(true);
        btnGoodsGoodsAdd->setEnabled(true);
    }
    showStoreGoods(false);
}

// Fills the grid from the goods already held, without a read of its own. The chosen goods and the
// search position belong to the old rows, so they are cleared, or the edit buttons could act on a
// goods that is no longer shown. This happens after the fill, so that nothing the selection
// handler wrote meanwhile is left standing.
void GoodsPage::refreshGoods()
{
    if (const TST_LIST *store = storeOf(FSGOODS_SELECT_ST_CODE))
        model.fillStore(*store);
    else
        model.clearRows();
    FIGOODS_SEARCH_GOODS_NM = 0;
    FSGOODS_SELECT_GOODS_NO.clear();
    CLB_GOODS_SELECT_GRPNM->clear();
}

void GoodsPage::cxButton8Click()
{
    if (FSGOODS_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    const TST_LIST *store = storeOf(FSGOODS_SELECT_ST_CODE);
    const QString name = store ? store->ST_NAME : shownStoreName();
    const QString file = m_flows->chooseDownload(
        proposedWorkbookName(name, QStringLiteral("_상품_"), func_BizDateStr(QStringLiteral("yyyymmdd"))));
    if (file.isEmpty())
        return;
    // isVisible is true just while the page itself is on screen, so the unlocked state is seen
    // correctly from a click but would read as false on a hidden page.
    const auto rows = goodsDownloadModel(model, btnO2oOnlyExcepUp->isVisible());
    m_flows->exportAndOpen(*rows, exportColumnsOf(*rows), file);
}

void GoodsPage::btnExcelAddGoodsClick()
{
    bool reload = false;
    m_flows->goodsUpload(FSGOODS_SELECT_ST_CODE, shownStoreName(), USER_INFO.ID, &reload);
    // The read is forced because the held goods do not contain what the upload has just added.
    if (reload)
        showStoreGoods(true);
}

void GoodsPage::btnO2oOnlyExcepLayerClick()
{
    if (FSGOODS_SELECT_ST_CODE.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    const TST_LIST *store = storeOf(FSGOODS_SELECT_ST_CODE);
    const QString name = store ? store->ST_NAME : shownStoreName();
    const QString file = m_flows->chooseDownload(name + QStringLiteral("_옵션추가상품.xlsx"));
    if (file.isEmpty())
        return;
    QList<kv::GridColumn> columns;
    const QStringList captions = optionSheetCaptions();
    // Columns are numbered from 1 while the captions are indexed from 0, so the first caption gets
    // the field name OPT_1.
    for (int c = 0; c < captions.size(); ++c)
        columns.append({QStringLiteral("OPT_%1").arg(c + 1), captions.at(c), true, false, false});
    kv::TextRowModel rows(columns);
    // Without a held store the workbook is still written, with its captions and no rows.
    if (store) {
        rows.beginBulk();
        for (const QStringList &r : optionTemplateRows(*store)) {
            QList<QVariant> cells;
            for (const QString &v : r)
                cells << v;
            rows.appendRow(cells);
        }
        rows.endBulk();
    }
    m_flows->exportAndOpen(rows, exportColumnsOf(rows), file, optionSheetBands());
}

void GoodsPage::btnO2oOnlyExcepUpClick()
{
    QSet<QString> goods;
    // The goods numbers come from the held store and not from the grid. If the store is not held,
    // the set handed to the upload is empty.
    if (const TST_LIST *store = storeOf(FSGOODS_SELECT_ST_CODE))
        for (qsizetype i = 0; i < store->SL_GOODS_NO.size(); ++i)
            goods.insert(store->SL_GOODS_NO.at(i));
    bool reload = false;
    m_flows->optionUpload(FSGOODS_SELECT_ST_CODE, shownStoreName(), USER_INFO.ID, goods, &reload);
    if (reload)
        showStoreGoods(true);
}

void GoodsPage::keypadPressed(QLabel *key)
{
    // The kind is the first character of the user's type code. An empty code has no character 0 to
    // read, so it becomes a null QChar, which matches neither '7' nor '5'.
    const QChar kind = USER_INFO.USER_TYPE_CD.str().isEmpty() ? QChar() : USER_INFO.USER_TYPE_CD.str().at(0);
    bool unlocked = false;
    // Four labels act as keys on the one shared entry, and just the last branch compares.
    // Double-clicking cxLabel6, m_branchLabel and m_searchLabel builds "3", "31" and "312", which
    // unlocks. With cxLabel8 pressed before the last key the entry becomes "3142" and nothing
    // happens until cxLabel6 starts it over.
    if (key == cxLabel6)
        unlocked = hiddenKeypadPress(FS_HIDDEN_O2O, u'3', true, false, kind);
    else if (key == m_branchLabel)
        unlocked = hiddenKeypadPress(FS_HIDDEN_O2O, u'1', false, false, kind);
    else if (key == cxLabel8)
        unlocked = hiddenKeypadPress(FS_HIDDEN_O2O, u'4', false, false, kind);
    else if (key == m_searchLabel)
        unlocked = hiddenKeypadPress(FS_HIDDEN_O2O, u'2', false, true, kind);
    if (!unlocked)
        return;
    // The captions are first given here. No code on this page hides the buttons again, so they
    // stay until the page is destroyed.
    btnO2oOnlyExcepUp->setText(QStringLiteral("추가/옵션\r\n전체삭제후\r\n업로드"));
    btnO2oOnlyExcepLayer->setText(QStringLiteral("추가/옵션\r\n다운로드"));
    btnO2oOnlyExcepUp->show();
    btnO2oOnlyExcepLayer->show();
    m_calls.showMsg(QStringLiteral("관리자 특수버튼생성"), QStringLiteral("I"));
}

bool GoodsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto *l = qobject_cast<QLabel *>(watched))
            keypadPressed(l);
    // The event is watched, not swallowed: the base class's answer is returned, so the label still
    // gets its double-click.
    return QWidget::eventFilter(watched, event);
}

} // namespace kv::stores
