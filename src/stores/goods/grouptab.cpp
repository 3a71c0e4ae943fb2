/*
 * Lets the user edit a store's goods groups: which groups exist, their order, and the goods in
 * them. loadStore reads the chosen store into the edit object, and the group and group-goods grids
 * are redrawn from its model after a change, so the model holds the truth and the grids are views
 * of it. Adding or renaming a group goes through a small popup whose applied signal ends in
 * proc_GoodsGrp_Change, where the delete button also arrives. Nothing is sent before save, which
 * then reads the store again. Leaving a store with pending edits must pass func_GrpChange_Check
 * first.
 */
#include "stores/goods/grouptab.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/lists/storelists.h"
#include "stores/storebar.h"
#include "stores/storegrid.h"
#include "stores/storeservices.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/snapshot.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// The position in gsl_StNo is used as the position in ST_LIST, so the two must stay parallel; the
// size check covers a number with no store record behind it. The result points into the shared
// list, so fetch it again after anything that rebuilds that list, as save does.
const TST_LIST *groupTabStore(const QString &stCode)
{
    const qsizetype i = gsl_StNo.indexOf(stCode);
    return i >= 0 && i < ST_LIST.size() ? &ST_LIST.at(i) : nullptr;
}

// The prefix keeps the column names of the two goods grids apart. The order here must match
// GoodsColumn, because cells are read and rows are appended by those positions.
QList<kv::GridColumn> checkColumns(const char *prefix)
{
    const QString p = QLatin1String(prefix);
    return {{p + QStringLiteral("CHK"), QString(), true, false, false},
            {p + QStringLiteral("GOODSNM"), QStringLiteral("상품명"), true, false, false},
            {p + QStringLiteral("GOODSNO"), QStringLiteral("그룹No"), false, false, false}};
}

QPushButton *groupTabButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

GoodsGroupEditor::GoodsGroupEditor(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_PROD_ADMIN_GROUP"));
    setWindowTitle(QStringLiteral("상품그룹"));
    CGB_GROUP_POPUP_TITLE = kv::addTitleStrip(this, QStringLiteral("그룹 추가/수정"));
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    CCB_GROUP_TYPE = new kv::ImageComboBox(this);
    CCB_GROUP_TYPE->setObjectName(QStringLiteral("CCB_GROUP_TYPE"));
    CTE_GRP_NAME = new QLineEdit(this);
    CTE_GRP_NAME->setObjectName(QStringLiteral("CTE_GRP_NAME"));
    btnGoodsGrpApply = groupTabButton("btnGoodsGrpApply", QStringLiteral("적용"), this);
    btnClose = groupTabButton("btnClose", QStringLiteral("닫기"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CGB_GROUP_POPUP_TITLE);
    auto *type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("그룹구분"), this));
    type->addWidget(CCB_GROUP_TYPE);
    layout->addLayout(type);
    auto *name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("그 룹 명"), this));
    name->addWidget(CTE_GRP_NAME);
    layout->addLayout(name);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnGoodsGrpApply);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnGoodsGrpApply, &QPushButton::clicked, this, &GoodsGroupEditor::btnGoodsGrpApplyClick);
    connect(btnClose, &QPushButton::clicked, this, &GoodsGroupEditor::btnCloseClick);
}

// Compares the two inputs with the values taken at the end of proc_SetBaseInfo, so text that was
// changed and then typed back counts as no change.
bool GoodsGroupEditor::hasUnsavedWork() const
{
    return kv::editorValues({CCB_GROUP_TYPE, CTE_GRP_NAME}) != m_setSnapshot;
}

void GoodsGroupEditor::btnCloseClick()
{
    if (hasUnsavedWork() && !kv::confirmDiscardChanges())
        return;
    // The window is hidden, not destroyed: GroupTab keeps the one editor and fills it anew for the
    // next group.
    hide();
}

// FS_ST_SHOP_TYPE must be set before this call, since the type list is built from it. An empty
// number means a new group: the status becomes "1" and the first type is chosen. Any other number
// means an edit with status "2" and the group's own type.
void GoodsGroupEditor::proc_SetBaseInfo(const QString &stCode, const QString &name, const QString &number,
                                        const QString &type)
{
    FS_ST_CODE = stCode;
    FS_GROUP_NO = number;
    FS_GROUP_NM = name;
    FS_GROUP_TYPE = type;
    CTE_GRP_NAME->setText(name);
    CCB_GROUP_TYPE->clear();
    for (const auto &item : goodsGroupTypeItems(FS_ST_SHOP_TYPE))
        CCB_GROUP_TYPE->addImageItem(item.first, item.second);
    if (number.isEmpty()) {
        CGB_GROUP_POPUP_TITLE->setText(LAN_GROUP + LAN_ADD);
        btnGoodsGrpApply->setText(LAN_ADD);
        FS_GOODS_GROUP_STATUS = QStringLiteral("1");
        CCB_GROUP_TYPE->setCurrentIndex(CCB_GROUP_TYPE->count() > 0 ? 0 : -1);
    } else {
        CGB_GROUP_POPUP_TITLE->setText(LAN_GROUP + LAN_EDIT);
        btnGoodsGrpApply->setText(LAN_EDIT);
        FS_GOODS_GROUP_STATUS = QStringLiteral("2");
        if (!CCB_GROUP_TYPE->setValue(type))
            CCB_GROUP_TYPE->setCurrentIndex(-1);
    }
    // Taken last, after both inputs are filled; an earlier snapshot would make the freshly opened
    // window look edited.
    m_setSnapshot = kv::editorValues({CCB_GROUP_TYPE, CTE_GRP_NAME});
}

// A refusal leaves the window open with its text, so the user can correct it. Otherwise the status
// and number fixed at opening go out with the trimmed name, and the group changes in the tab's
// model, not yet on the server.
void GoodsGroupEditor::btnGoodsGrpApplyClick()
{
    const QString type = CCB_GROUP_TYPE->currentIndex() < 0 ? QString() : CCB_GROUP_TYPE->value();
    const QString refusal = goodsGroupApplyRefusal(FS_ST_SHOP_TYPE, type, CTE_GRP_NAME->text());
    if (!refusal.isEmpty()) {
        func_ShowMsg(refusal, QStringLiteral("I"));
        return;
    }
    emit applied(FS_GOODS_GROUP_STATUS, FS_GROUP_NO, CTE_GRP_NAME->text().trimmed(), type);
    hide();
}

namespace {

// Column positions in the groups model. They must follow the column list in the GroupTab
// constructor and the row built in fillGroups; G_TYPE is also the column the type filter tests.
enum GroupColumn
{
    G_NAME,
    G_TYPE_NAME,
    G_NUMBER,
    G_STATUS,
    G_TYPE
};
enum GoodsColumn
{
    C_CHECK,
    C_NAME,
    C_NUMBER
};

// Stacks the find bar, the optional widget and then the grid with its move buttons beside it. The
// grid's row has the stretch, so extra height goes to the grid.
QWidget *panel(QWidget *parent, QWidget *top, QWidget *gridView, QLayout *moves, QWidget *above = nullptr)
{
    auto *w = new QWidget(parent);
    auto *box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(top);
    if (above)
        box->addWidget(above);
    auto *row = new QHBoxLayout;
    row->addWidget(gridView, 1);
    row->addLayout(moves);
    box->addLayout(row, 1);
    return w;
}

// Gives the goods numbers in the present row order, which is how a move made in a grid is handed
// back to the edit data.
QStringList goodsNumbers(const kv::TextRowModel &model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.cell(r, C_NUMBER).toString();
    return out;
}

} // namespace

GroupTab::GroupTab(StoreCalls &calls, QWidget *parent)
    : QWidget(parent),
      groups({{QStringLiteral("GRP_GRP_GRPNM"), QStringLiteral("그룹명"), true, false, false},
              {QStringLiteral("GRP_GRP_GRPTYPE_NM"), QStringLiteral("그룹구분"), true, false, false},
              {QStringLiteral("GRP_GRP_GRPNO"), QStringLiteral("그룹No"), false, false, false},
              {QStringLiteral("GRP_GRP_GRPSTATUS"), QStringLiteral("그룹상태"), false, false, false},
              {QStringLiteral("GRP_GRP_GRPTYPE"), QStringLiteral("그룹구분코드"), false, false, false}}),
      groupGoods(checkColumns("GRP_GRPGOODS_")), allGoods(checkColumns("GRP_ALLGOODS_")),
      shownGroups(new QSortFilterProxyModel(this)), m_calls(calls)
{
    setObjectName(QStringLiteral("tabGoodsGroup"));
    bar = new StoreBar({"CCB_GRP_BR", "edtGrpStSearch", "btnGrpStSearch", "CCB_GRP_ST"}, this);
    btnGrpSearch = groupTabButton("btnGrpSearch", QStringLiteral("조회"), this);
    CLB_GRP_SELECT_GRPNM = new QLabel(this);
    CLB_GRP_SELECT_GRPNM->setObjectName(QStringLiteral("CLB_GRP_SELECT_GRPNM"));
    cxButton20 = groupTabButton("cxButton20", QStringLiteral("추가"), this);
    cxButton21 = groupTabButton("cxButton21", QStringLiteral("수정"), this);
    btnGrpDeleteOrCancel = groupTabButton("btnGrpDeleteOrCancel", QStringLiteral("삭제"), this);
    btnGrpInfoSave = groupTabButton("btnGrpInfoSave", QStringLiteral("저장"), this);
    cxButton13 = groupTabButton("cxButton13", QStringLiteral("<<추가"), this);
    cxButton14 = groupTabButton("cxButton14", QStringLiteral("삭제"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(btnGrpSearch);
    top->addWidget(bar);
    top->addStretch();
    // The chosen group and its actions stand in a row below the store's, so that neither row is wider
    // than the board.
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(QStringLiteral("선택그룹"), this));
    groupRow->addWidget(CLB_GRP_SELECT_GRPNM);
    for (QWidget *w : std::initializer_list<QWidget *>{cxButton20, cxButton21, btnGrpDeleteOrCancel, btnGrpInfoSave})
        groupRow->addWidget(w);
    groupRow->addStretch();

    // A row here is a row of the groups model, before filtering, and so the same index as in
    // edit.model. The bound matters when the model has just lost a group and the grid has not been
    // refilled yet.
    groups.setRowLook([this](int row) {
        RowLook look;
        if (row < edit.model.count() && edit.model.at(row).isDeleted()) {
            look.foreground = QColor(255, 0, 0);
            look.strikeOut = true;
        }
        return look;
    });
    // The view shows the filtered proxy while the edits use rows of groups, so rows must be mapped
    // between the two in both directions; focusedGroup, focusGroup and moveGroup do this.
    shownGroups->setSourceModel(&groups);
    shownGroups->setFilterKeyColumn(G_TYPE);
    cxGridProductGrpGrp = makeGrid("cxGridProductGrpGrp", &groups, this, shownGroups);
    cxGridProductGrpGrpGoods = makeGrid("cxGridProductGrpGrpGoods", &groupGoods, this);
    cxGridProductGrpAllGoods = makeGrid("cxGridProductGrpAllGoods", &allGoods, this);
    cbGroupType = new kv::ImageComboBox(this);
    cbGroupType->setObjectName(QStringLiteral("cbGroupType"));
    CCK_GRP_GRP_GOODS = new QCheckBox(this);
    CCK_GRP_GRP_GOODS->setObjectName(QStringLiteral("CCK_GRP_GRP_GOODS"));
    CCK_GRP_ALL_GOODS = new QCheckBox(this);
    CCK_GRP_ALL_GOODS->setObjectName(QStringLiteral("CCK_GRP_ALL_GOODS"));
    groupFind =
        new GridFindBar(QStringLiteral("그룹명"), cxGridProductGrpGrp, G_NAME, QStringLiteral("GrpGrpFind"), this);
    groupFind->layout()->addWidget(cbGroupType);
    groupGoodsFind = new GridFindBar(QStringLiteral("상품명"), cxGridProductGrpGrpGoods, C_NAME,
                                     QStringLiteral("GrpGrpGoodsFind"), this);
    allGoodsFind = new GridFindBar(QStringLiteral("상품명"), cxGridProductGrpAllGoods, C_NAME,
                                   QStringLiteral("GrpAllGoodsFind"), this);

    auto *groupGoodsTop = new QWidget(this);
    auto *groupGoodsButtons = new QHBoxLayout(groupGoodsTop);
    groupGoodsButtons->setContentsMargins(0, 0, 0, 0);
    groupGoodsButtons->addWidget(CCK_GRP_GRP_GOODS);
    groupGoodsButtons->addStretch();
    groupGoodsButtons->addWidget(cxButton13);
    groupGoodsButtons->addWidget(cxButton14);
    auto *split = m_split = new QSplitter(this);
    // The panels go in as groups, the group's goods, all goods. showEvent gives its sizes in this
    // order, and the stretch factor below for index 1 lets the middle panel take extra width.
    split->addWidget(panel(this, groupFind, cxGridProductGrpGrp,
                           moveButtonColumn(this, "btnGrpGrpMove", [this](int tag) { moveGroup(tag); })));
    split->addWidget(panel(this, groupGoodsFind, cxGridProductGrpGrpGoods,
                           moveButtonColumn(this, "btnGrpGoodsMove", [this](int tag) { moveGroupGoods(tag); }),
                           groupGoodsTop));
    split->addWidget(panel(this, allGoodsFind, cxGridProductGrpAllGoods,
                           moveButtonColumn(this, "btnAllGoodsMove", [this](int tag) { moveAllGoods(tag); }),
                           CCK_GRP_ALL_GOODS));
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groupRow);
    layout->addWidget(split, 1);

    connect(bar, &StoreBar::branchChanged, this, &GroupTab::branchChanged);
    connect(bar, &StoreBar::storeChanged, this, &GroupTab::storeChanged);
    connect(bar, &StoreBar::searchRequested, this, &GroupTab::searchStores);
    // Searching again for the same store takes the same path as picking one, so pending edits are
    // asked about here too.
    connect(btnGrpSearch, &QPushButton::clicked, this, &GroupTab::storeChanged);
    connect(cxGridProductGrpGrp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showGroup(focusedGroup()); });
    connect(cbGroupType, &QComboBox::currentIndexChanged, this, &GroupTab::filterGroups);
    bindCheckColumn(cxGridProductGrpGrpGoods, &groupGoods, C_CHECK, CCK_GRP_GRP_GOODS);
    bindCheckColumn(cxGridProductGrpAllGoods, &allGoods, C_CHECK, CCK_GRP_ALL_GOODS);
    connect(cxButton13, &QPushButton::clicked, this, &GroupTab::addChecked);
    connect(cxButton14, &QPushButton::clicked, this, &GroupTab::removeChecked);
    connect(btnGrpInfoSave, &QPushButton::clicked, this, &GroupTab::save);
    connect(cxButton20, &QPushButton::clicked, this, [this] { openEditor(true); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { openEditor(false); });
    // One button both deletes and restores: a group already marked deleted sends "4" to undo that,
    // any other sends "3". The caption set in showGroup follows the same test.
    connect(btnGrpDeleteOrCancel, &QPushButton::clicked, this, [this] {
        if (edit.stCode.isEmpty()) {
            m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
            return;
        }
        if (FIGRP_SELECT_GRP_ROW < 0) {
            m_calls.showMsg(QStringLiteral("삭제를 할 그룹이 선택되지 않았습니다."), QStringLiteral("I"));
            return;
        }
        const EditGroup &g = edit.model.at(FIGRP_SELECT_GRP_ROW);
        proc_GoodsGrp_Change(g.isDeleted() ? QStringLiteral("4") : QStringLiteral("3"), g.number, {}, {});
    });
}

// The grid models are members and are destroyed before the base class deletes the child views, so
// the views must let go of them first. The editor was created without a parent, so nothing else
// would delete it.
GroupTab::~GroupTab()
{
    for (QTableView *v : {cxGridProductGrpGrp, cxGridProductGrpGrpGoods, cxGridProductGrpAllGoods})
        v->setModel(nullptr); // the models go before the views
    delete FRM_PROD_ADMIN_GROUP;
}

// The width is settled by the time of the first show, and m_sized keeps later shows from undoing
// the user's own splitter positions. With a tab 1200 wide, a splitter 1180 wide and handles of 5,
// the sides get 1200 / 3 - 20 = 380 and the middle 1180 - 760 - 10 = 410. A very narrow tab gives
// 0, not a negative size.
void GroupTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_sized)
        return;
    // The groups and all-goods panels start at a third of the tab less 20, the group's goods take the rest.
    m_sized = true;
    const int side = std::max(width() / 3 - 20, 0);
    const int handles = 2 * m_split->handleWidth();
    m_split->setSizes({side, std::max(m_split->width() - 2 * side - handles, 0), side});
}

void GroupTab::proc_init()
{
    bar->fillBranches();
}

// Returns true when the present store may be left. An open editor window counts as well as pending
// edits, because its text is not in the model yet. On false the caller must stop, with the pickers
// already put back.
bool GroupTab::func_GrpChange_Check()
{
    if (confirmGroupLeave(m_calls, edit.hasPending(), FRM_PROD_ADMIN_GROUP && FRM_PROD_ADMIN_GROUP->isVisible()))
        return true;
    // The pickers go back to the store whose edits stay on screen.
    bar->branch->setTag(1);
    bar->branch->setValue(FSGRP_SELECT_BR_CODE);
    bar->branch->setTag(0);
    bar->setStoreQuietly(edit.stCode);
    return false;
}

void GroupTab::branchChanged()
{
    if (!func_GrpChange_Check())
        return;
    // Stored only after the leave check, which needs the old branch to put the picker back when
    // the user stays.
    FSGRP_SELECT_BR_CODE = bar->branchCode();
    // Refilling the stores can lead to storeChanged. The flag tells it that the question was
    // already answered, so the user is not asked twice for one change.
    m_leaveAsked = true;
    bar->refillStores(FSGRP_SELECT_BR_CODE, QString());
    m_leaveAsked = false;
}

// Searches within the last accepted branch, with the same leave check and flag as branchChanged.
void GroupTab::searchStores()
{
    if (!func_GrpChange_Check())
        return;
    m_leaveAsked = true;
    bar->refillStores(FSGRP_SELECT_BR_CODE, bar->searchText());
    m_leaveAsked = false;
}

// An empty choice is turned away before the leave check, so the edits on screen stay untouched.
void GroupTab::storeChanged()
{
    if (bar->storeCode().isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    if (!m_leaveAsked && !func_GrpChange_Check())
        return;
    loadStore();
}

void GroupTab::proc_GrpType_Fill()
{
    {
        // Clearing and filling change the current item several times. With the signals blocked,
        // the filter runs once at the end, on the finished list.
        const QSignalBlocker block(cbGroupType);
        cbGroupType->clear();
        for (const auto &item : goodsGroupTypeItems(edit.shopType))
            cbGroupType->addImageItem(item.first, item.second);
        cbGroupType->setCurrentIndex(cbGroupType->count() > 0 ? 0 : -1);
    }
    filterGroups();
}

// The type is escaped and anchored so that it must match the whole code: "1" shows groups of type
// "1" but not "11". An empty value shows just the groups with an empty type.
void GroupTab::filterGroups()
{
    const QString type = QRegularExpression::escape(cbGroupType->value());
    shownGroups->setFilterRegularExpression(QRegularExpression(QRegularExpression::anchoredPattern(type)));
}

void GroupTab::loadStore()
{
    const QString stCode = bar->storeCode();
    kv::proc_Goods2(stCode, false);
    const TST_LIST *store = groupTabStore(stCode);
    if (!store) {
        // A store the program does not hold shows no groups and no goods, never those of the store shown
        // before (nor the rows a save just cleared): the buttons then act on no store.
        edit.load(TST_LIST(), nullptr);
        fillGroups();
        allGoods.clearRows();
        showGroup(-1);
        return;
    }
    const QString master = store->MASTER_ST_CODE.str();
    // A store can have a master whose groups are edited here too, so its goods are loaded as well,
    // unless the store is its own master. With no such store in the list, edit.load gets a null
    // master.
    if (!master.isEmpty() && master != stCode)
        kv::proc_Goods2(master, false);
    edit.load(*store, groupTabStore(master));
    fillGroups();
    proc_GrpType_Fill();
    allGoods.beginBulk();
    allGoods.clearRows();
    // Numbers and goods are parallel lists, read only as far as the shorter one reaches.
    const qsizetype n = std::min(store->SL_GOODS_NO.size(), store->GOODS_LIST.size());
    for (qsizetype i = 0; i < n; ++i) {
        const TGOODS_LIST &g = store->GOODS_LIST.at(i);
        if (!g.ST_GOODS_NO.str().isEmpty() && g.DATA_STATUS.str() == QLatin1String("1"))
            allGoods.appendRow({QStringLiteral("N"), g.GOODS_NAME, g.ST_GOODS_NO.str()});
    }
    allGoods.endBulk();
    // No group is chosen after a load. This also empties the group's goods, which would otherwise
    // still be those of the previous store.
    showGroup(-1);
    CCK_GRP_ALL_GOODS->setChecked(false);
    for (GridFindBar *find : {groupFind, groupGoodsFind, allGoodsFind})
        find->reset();
}

// Adds one row for each group in the model, deleted ones included, so a row number means the same
// group in both. Selection signals are blocked because the current row shifts during the refill;
// callers must follow with showGroup or focusGroup to bring the rest of the tab in line.
void GroupTab::fillGroups()
{
    const QSignalBlocker block(cxGridProductGrpGrp->selectionModel());
    groups.beginBulk();
    groups.clearRows();
    for (const EditGroup &g : edit.model.groups())
        groups.appendRow({g.name, goodsGroupTypeName(g.type), g.number, g.status, g.type});
    groups.endBulk();
}

// Gives the row in groups, not the row on screen, or -1 when nothing is focused. It can differ
// from FIGRP_SELECT_GRP_ROW, for example when the type filter hides the chosen group.
int GroupTab::focusedGroup() const
{
    const QModelIndex at = cxGridProductGrpGrp->currentIndex();
    return at.isValid() ? shownGroups->mapToSource(at).row() : -1;
}

// A row of -1, or one hidden by the filter, maps to an invalid index and clears the focus, yet
// showGroup still gets the row itself. The selection signals are blocked so showGroup runs once,
// and since the view then misses them too, it is repainted by hand.
void GroupTab::focusGroup(int row)
{
    const QModelIndex at = shownGroups->mapFromSource(groups.index(row, G_NAME));
    {
        const QSignalBlocker block(cxGridProductGrpGrp->selectionModel());
        cxGridProductGrpGrp->setCurrentIndex(at);
    }
    cxGridProductGrpGrp->viewport()->update();
    showGroup(row);
}

void GroupTab::showGroup(int row)
{
    // A row outside the model becomes -1, meaning no group; the buttons test for exactly that.
    FIGRP_SELECT_GRP_ROW = row >= 0 && row < edit.model.count() ? row : -1;
    CCK_GRP_GRP_GOODS->setChecked(false);
    groupGoods.beginBulk();
    groupGoods.clearRows();
    CLB_GRP_SELECT_GRPNM->clear();
    if (FIGRP_SELECT_GRP_ROW >= 0) {
        const EditGroup &g = edit.model.at(row);
        CLB_GRP_SELECT_GRPNM->setText(g.name);
        btnGrpDeleteOrCancel->setText(g.isDeleted() ? QStringLiteral("삭제취소") : QStringLiteral("삭제"));
        const TST_LIST *store = groupTabStore(edit.stCode);
        // Keys whose goods are not in the store's list, or have status "0", are left out of the
        // grid. This is looser than the all-goods grid, which takes status "1" alone: goods with
        // status "2" would show here but not there.
        for (const QString &no : edit.model.shownKeys(row)) {
            const qsizetype i = store ? store->SL_GOODS_NO.indexOf(no) : -1;
            if (i >= 0 && i < store->GOODS_LIST.size() &&
                store->GOODS_LIST.at(i).DATA_STATUS.str() != QLatin1String("0"))
                groupGoods.appendRow({QStringLiteral("N"), store->GOODS_LIST.at(i).GOODS_NAME, no});
        }
    }
    groupGoods.endBulk();
    groupGoodsFind->position = 0;
}

// Copies the ticked goods into the chosen group's model entry and unticks them, so a second press
// does not add them again. The grid is then redrawn from the model.
void GroupTab::addChecked()
{
    if (FIGRP_SELECT_GRP_ROW < 0) {
        m_calls.showMsg(LAN_NO_GROUP, QStringLiteral("I"));
        return;
    }
    for (int r = 0; r < allGoods.rowCount(); ++r) {
        if (allGoods.cell(r, C_CHECK).toString() != QLatin1String("Y"))
            continue;
        edit.model.addKey(FIGRP_SELECT_GRP_ROW, allGoods.cell(r, C_NUMBER).toString());
        allGoods.setCell(r, C_CHECK, QStringLiteral("N"));
    }
    showGroup(FIGRP_SELECT_GRP_ROW);
}

void GroupTab::removeChecked()
{
    if (FIGRP_SELECT_GRP_ROW < 0) {
        m_calls.showMsg(LAN_NO_GROUP, QStringLiteral("I"));
        return;
    }
    // Just the model changes in this loop; the grid keeps its rows until showGroup redraws it, so
    // the row numbers stay valid.
    for (int r = groupGoods.rowCount() - 1; r >= 0; --r)
        if (groupGoods.cell(r, C_CHECK).toString() == QLatin1String("Y"))
            edit.model.removeKey(FIGRP_SELECT_GRP_ROW, groupGoods.cell(r, C_NUMBER).toString());
    showGroup(FIGRP_SELECT_GRP_ROW);
}

void GroupTab::moveGroup(int tag)
{
    // The moves follow the rows the type filter shows.
    const QModelIndex at = cxGridProductGrpGrp->currentIndex();
    if (!at.isValid())
        return;
    // The target is worked out among the visible rows and then mapped back. If the filter shows
    // groups 0, 3 and 5 and the focus is on 3, a move to the first visible row becomes moveTo(3,
    // 0), passing the hidden groups between them.
    const int to = moveTarget(at.row(), tag, shownGroups->rowCount());
    const int from = shownGroups->mapToSource(at).row();
    int row = from;
    if (to >= 0) {
        const int target = shownGroups->mapToSource(shownGroups->index(to, G_NAME)).row();
        if (edit.model.moveTo(from, target)) {
            row = target;
            fillGroups();
        }
    }
    focusGroup(row);
}

// Here the grid moves first and the model takes over its order, the reverse of moveGroup. The
// order passed on lists just the goods shown, so keys left out by showGroup are not in it.
void GroupTab::moveGroupGoods(int tag)
{
    if (FIGRP_SELECT_GRP_ROW < 0)
        return;
    if (moveFocusedRow(cxGridProductGrpGrpGoods, &groupGoods, tag) >= 0)
        edit.model.setOrder(FIGRP_SELECT_GRP_ROW, goodsNumbers(groupGoods));
}

// The new order of all goods is kept beside the group model until save; no group is touched.
void GroupTab::moveAllGoods(int tag)
{
    if (moveFocusedRow(cxGridProductGrpAllGoods, &allGoods, tag) < 0)
        return;
    edit.allGoodsReordered = true;
    edit.allGoodsOrder = goodsNumbers(allGoods);
}

// Takes "1" and "2" from the editor and "3" and "4" from the delete button. A drop in the count
// shows that the group was removed outright: from 5 groups to 4, for instance, the returned row no
// longer stands for it.
void GroupTab::proc_GoodsGrp_Change(const QString &status, const QString &number, const QString &name,
                                    const QString &type)
{
    const qsizetype before = edit.model.count();
    int row = edit.change(status, number, name, type);
    if (edit.model.count() < before)
        row = -1; // a group never saved is gone at once: no group is shown
    fillGroups();
    // A group added or changed to another type than the one shown brings its type into view.
    if (row >= 0 && row < edit.model.count() && (status == QLatin1String("1") || status == QLatin1String("2")))
        cbGroupType->setValue(edit.model.at(row).type);
    focusGroup(row >= 0 && row < edit.model.count() ? row : -1);
}

// Groups of a master type belong to the master store. The choice follows the type filter on
// screen, not the type of the group being edited.
QString GroupTab::editorStore() const
{
    return isMasterGroupType(cbGroupType->value()) ? edit.masterCode : edit.stCode;
}

void GroupTab::openEditor(bool add)
{
    if (edit.stCode.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    if (add && edit.shopType == QLatin1String("2")) {
        m_calls.showMsg(QStringLiteral("편의점 상품은 추가할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    if (!add && FIGRP_SELECT_GRP_ROW < 0) {
        m_calls.showMsg(QStringLiteral("수정을 할 그룹이 선택되지 않았습니다."), QStringLiteral("I"));
        return;
    }
    // The chosen group can be out of sight behind the type filter, so having a chosen row is not
    // enough to edit it.
    if (!add && focusedGroup() < 0) {
        m_calls.showMsg(QStringLiteral("수정할 그룹을 선택하세요."), QStringLiteral("I"));
        return;
    }
    if (!add && edit.model.at(FIGRP_SELECT_GRP_ROW).isDeleted()) {
        m_calls.showMsg(QStringLiteral("삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다."),
                        QStringLiteral("I"));
        return;
    }
    // Created at first use and kept, so the signal is connected once and one apply makes one
    // change.
    if (!FRM_PROD_ADMIN_GROUP) {
        FRM_PROD_ADMIN_GROUP = new GoodsGroupEditor;
        connect(FRM_PROD_ADMIN_GROUP, &GoodsGroupEditor::applied, this, &GroupTab::proc_GoodsGrp_Change);
    }
    // Must be set before proc_SetBaseInfo, which builds the type list from it.
    FRM_PROD_ADMIN_GROUP->FS_ST_SHOP_TYPE = edit.shopType;
    if (add) {
        FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(editorStore(), {}, {}, {});
    } else {
        const EditGroup &g = edit.model.at(FIGRP_SELECT_GRP_ROW);
        FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(editorStore(), CLB_GRP_SELECT_GRPNM->text().trimmed(), g.number, g.type);
    }
    FRM_PROD_ADMIN_GROUP->show();
}

// There are three ways out of the sending: a known failure keeps the edits on screen for another
// try, while success and an unknown outcome both drop them and read the store again. When the
// services are installed and intakeClosed gives false, nothing is sent and the edits stay.
void GroupTab::save()
{
    StoreScreenServices *services = installedStoreScreenServices();
    if (services && !services->intakeClosed())
        return;
    const bool saved = edit.save(m_calls, USER_INFO.ID);
    if (!saved && !edit.outcomeUnknown) {
        fillGroups(); // the saved rows show their new state; the refused ones keep their edits
        focusGroup(FIGRP_SELECT_GRP_ROW);
        return;
    }
    // Saved, or of unknown outcome: the store is read again, so a group the save may have made shows as
    // saved and is not sent again.
    if (services)
        services->reloadReferenceLists(1);
    // The reference reload rebuilds the store list with its groups and leaves the goods to the store change
    // below; a store whose goods it left loaded has its groups and goods reloaded here.
    const TST_LIST *store = groupTabStore(edit.stCode);
    if (store && !store->GOODS_SYNC_DT.isEmpty())
        kv::reloadStoreGoodsAndGroups(edit.stCode);
    edit.model.clear();
    loadStore();
    // An unknown outcome is told last, when the tab already shows what was read back.
    if (!saved)
        tellUnknown(m_calls);
}

} // namespace kv::stores
