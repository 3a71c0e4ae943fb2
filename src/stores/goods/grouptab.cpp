#include "stores/goods/grouptab.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/lists/storelists.h"
#include "stores/storebar.h"
#include "stores/storeservices.h"
#include "widgets/imagecombobox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

const TST_LIST *storeOf(const QString &stCode)
{
    const qsizetype i = gsl_StNo.indexOf(stCode);
    return i >= 0 && i < ST_LIST.size() ? &ST_LIST.at(i) : nullptr;
}

QList<kv::GridColumn> checkColumns(const char *prefix)
{
    const QString p = QLatin1String(prefix);
    return {{p + QStringLiteral("CHK"), QString(), true, false, false},
            {p + QStringLiteral("GOODSNM"), QStringLiteral("상품명"), true, false, false},
            {p + QStringLiteral("GOODSNO"), QStringLiteral("그룹No"), false, false, false}};
}

QTableView *grid(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

GoodsGroupEditor::GoodsGroupEditor(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_PROD_ADMIN_GROUP"));
    setWindowTitle(QStringLiteral("상품그룹"));
    CGB_GROUP_POPUP_TITLE = new QLabel(QStringLiteral("그룹 추가/수정"), this);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    CCB_GROUP_TYPE = new kv::ImageComboBox(this);
    CCB_GROUP_TYPE->setObjectName(QStringLiteral("CCB_GROUP_TYPE"));
    CTE_GRP_NAME = new QLineEdit(this);
    CTE_GRP_NAME->setObjectName(QStringLiteral("CTE_GRP_NAME"));
    btnGoodsGrpApply = button("btnGoodsGrpApply", QStringLiteral("적용"), this);
    btnClose = button("btnClose", QStringLiteral("닫기"), this);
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
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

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
}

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

GroupTab::GroupTab(StoreCalls &calls, QWidget *parent)
    : QWidget(parent), groups({{QStringLiteral("GRP_GRP_GRPNM"), QStringLiteral("그룹명"), true, false, false},
                               {QStringLiteral("GRP_GRP_GRPTYPE_NM"), QStringLiteral("그룹구분"), true, false, false},
                               {QStringLiteral("GRP_GRP_GRPNO"), QStringLiteral("그룹No"), false, false, false},
                               {QStringLiteral("GRP_GRP_GRPSTATUS"), QStringLiteral("그룹상태"), false, false, false}}),
      groupGoods(checkColumns("GRP_GRPGOODS_")), allGoods(checkColumns("GRP_ALLGOODS_")), m_calls(calls)
{
    setObjectName(QStringLiteral("tabGoodsGroup"));
    bar = new StoreBar({"CCB_GRP_BR", "edtGrpStSearch", "btnGrpStSearch", "CCB_GRP_ST"}, this);
    btnGrpSearch = button("btnGrpSearch", QStringLiteral("조회"), this);
    CLB_GRP_SELECT_GRPNM = new QLabel(this);
    CLB_GRP_SELECT_GRPNM->setObjectName(QStringLiteral("CLB_GRP_SELECT_GRPNM"));
    cxButton20 = button("cxButton20", QStringLiteral("추가"), this);
    cxButton21 = button("cxButton21", QStringLiteral("수정"), this);
    btnGrpDeleteOrCancel = button("btnGrpDeleteOrCancel", QStringLiteral("삭제"), this);
    btnGrpInfoSave = button("btnGrpInfoSave", QStringLiteral("저장"), this);
    cxButton13 = button("cxButton13", QStringLiteral("<<추가"), this);
    cxButton14 = button("cxButton14", QStringLiteral("삭제"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(btnGrpSearch);
    top->addWidget(bar);
    top->addWidget(new QLabel(QStringLiteral("선택그룹"), this));
    top->addWidget(CLB_GRP_SELECT_GRPNM);
    for (QWidget *w : std::initializer_list<QWidget *>{cxButton20, cxButton21, btnGrpDeleteOrCancel, btnGrpInfoSave})
        top->addWidget(w);
    top->addStretch();

    groups.setRowLook([this](int row) {
        RowLook look;
        if (row < edit.model.count() && edit.model.at(row).isDeleted())
            look.foreground = QColor(255, 0, 0);
        return look;
    });
    cxGridProductGrpGrp = grid("cxGridProductGrpGrp", &groups, this);
    cxGridProductGrpGrpGoods = grid("cxGridProductGrpGrpGoods", &groupGoods, this);
    cxGridProductGrpAllGoods = grid("cxGridProductGrpAllGoods", &allGoods, this);
    for (QTableView *v : {cxGridProductGrpGrp, cxGridProductGrpGrpGoods, cxGridProductGrpAllGoods})
        for (int c = 0; c < v->model()->columnCount(); ++c)
            v->setColumnHidden(c, c >= 2);
    auto *middle = new QWidget(this);
    auto *middleLayout = new QVBoxLayout(middle);
    auto *middleButtons = new QHBoxLayout;
    middleButtons->addWidget(cxButton13);
    middleButtons->addWidget(cxButton14);
    middleLayout->addLayout(middleButtons);
    middleLayout->addWidget(cxGridProductGrpGrpGoods);
    auto *split = new QSplitter(this);
    split->addWidget(cxGridProductGrpGrp);
    split->addWidget(middle);
    split->addWidget(cxGridProductGrpAllGoods);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    connect(bar, &StoreBar::branchChanged, this, [this] { bar->refillStores(bar->branchCode(), QString()); });
    connect(bar, &StoreBar::storeChanged, this, &GroupTab::storeChanged);
    connect(bar, &StoreBar::searchRequested, this, [this] { bar->refillStores(bar->branchCode(), bar->searchText()); });
    connect(btnGrpSearch, &QPushButton::clicked, this, &GroupTab::storeChanged);
    connect(cxGridProductGrpGrp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showGroup(current.isValid() ? current.row() : -1); });
    // A click on a goods row checks or unchecks it.
    for (QTableView *v : {cxGridProductGrpGrpGoods, cxGridProductGrpAllGoods})
        connect(v, &QTableView::clicked, this, [v](const QModelIndex &index) {
            auto *m = static_cast<kv::TextRowModel *>(v->model());
            m->setCell(index.row(), 0,
                       m->cell(index.row(), 0).toString() == QLatin1String("Y") ? QStringLiteral("N")
                                                                                : QStringLiteral("Y"));
        });
    connect(cxButton13, &QPushButton::clicked, this, &GroupTab::addChecked);
    connect(cxButton14, &QPushButton::clicked, this, &GroupTab::removeChecked);
    connect(btnGrpInfoSave, &QPushButton::clicked, this, &GroupTab::save);
    connect(cxButton20, &QPushButton::clicked, this, [this] { openEditor(true); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { openEditor(false); });
    connect(btnGrpDeleteOrCancel, &QPushButton::clicked, this, [this] {
        if (FIGRP_SELECT_GRP_ROW < 0) {
            m_calls.showMsg(QStringLiteral("삭제를 할 그룹이 선택되지 않았습니다."), QStringLiteral("I"));
            return;
        }
        const EditGroup &g = edit.model.at(FIGRP_SELECT_GRP_ROW);
        proc_GoodsGrp_Change(g.isDeleted() ? QStringLiteral("4") : QStringLiteral("3"), g.number, {}, {});
    });
}

GroupTab::~GroupTab()
{
    for (QTableView *v : {cxGridProductGrpGrp, cxGridProductGrpGrpGoods, cxGridProductGrpAllGoods})
        v->setModel(nullptr); // the models go before the views
    delete FRM_PROD_ADMIN_GROUP;
}

void GroupTab::proc_init()
{
    bar->fillBranches();
}

void GroupTab::storeChanged()
{
    const QString stCode = bar->storeCode();
    if (stCode.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    if (edit.hasPending() && stCode != edit.stCode &&
        m_calls.showMsg(QStringLiteral("변경된 정보가 있습니다.\r\n저장을 하지 않고 계속 진행하실 경우 변경된 내용이 "
                                       "삭제됩니다.\r\n계속 진행하시겠습니까?"),
                        QStringLiteral("Q")) != 1) {
        bar->setStoreQuietly(edit.stCode);
        return;
    }
    kv::proc_Goods2(stCode, false);
    const TST_LIST *store = storeOf(stCode);
    if (!store)
        return;
    const QString master = store->MASTER_ST_CODE.str();
    if (!master.isEmpty() && master != stCode)
        kv::proc_Goods2(master, false);
    edit.load(*store, storeOf(master));
    fillGroups();
    allGoods.beginBulk();
    allGoods.clearRows();
    const qsizetype n = std::min(store->SL_GOODS_NO.size(), store->GOODS_LIST.size());
    for (qsizetype i = 0; i < n; ++i) {
        const TGOODS_LIST &g = store->GOODS_LIST.at(i);
        if (!g.ST_GOODS_NO.str().isEmpty() && g.DATA_STATUS.str() == QLatin1String("1"))
            allGoods.appendRow({QStringLiteral("N"), g.GOODS_NAME, g.ST_GOODS_NO.str()});
    }
    allGoods.endBulk();
    showGroup(-1);
}

void GroupTab::fillGroups()
{
    groups.beginBulk();
    groups.clearRows();
    for (const EditGroup &g : edit.model.groups())
        groups.appendRow({g.name, goodsGroupTypeName(g.type), g.number, g.status});
    groups.endBulk();
}

void GroupTab::showGroup(int row)
{
    FIGRP_SELECT_GRP_ROW = row;
    groupGoods.beginBulk();
    groupGoods.clearRows();
    CLB_GRP_SELECT_GRPNM->clear();
    if (row >= 0 && row < edit.model.count()) {
        const EditGroup &g = edit.model.at(row);
        CLB_GRP_SELECT_GRPNM->setText(g.name);
        btnGrpDeleteOrCancel->setText(g.isDeleted() ? QStringLiteral("삭제취소") : QStringLiteral("삭제"));
        const TST_LIST *store = storeOf(edit.stCode);
        for (const QString &no : edit.model.shownKeys(row)) {
            const qsizetype i = store ? store->SL_GOODS_NO.indexOf(no) : -1;
            if (i >= 0 && i < store->GOODS_LIST.size() &&
                store->GOODS_LIST.at(i).DATA_STATUS.str() != QLatin1String("0"))
                groupGoods.appendRow({QStringLiteral("N"), store->GOODS_LIST.at(i).GOODS_NAME, no});
        }
    }
    groupGoods.endBulk();
}

void GroupTab::addChecked()
{
    if (FIGRP_SELECT_GRP_ROW < 0) {
        m_calls.showMsg(LAN_NO_GROUP, QStringLiteral("I"));
        return;
    }
    for (int r = 0; r < allGoods.rowCount(); ++r) {
        if (allGoods.cell(r, 0).toString() != QLatin1String("Y"))
            continue;
        edit.model.addKey(FIGRP_SELECT_GRP_ROW, allGoods.cell(r, 2).toString());
        allGoods.setCell(r, 0, QStringLiteral("N"));
    }
    showGroup(FIGRP_SELECT_GRP_ROW);
}

void GroupTab::removeChecked()
{
    if (FIGRP_SELECT_GRP_ROW < 0) {
        m_calls.showMsg(LAN_NO_GROUP, QStringLiteral("I"));
        return;
    }
    for (int r = groupGoods.rowCount() - 1; r >= 0; --r)
        if (groupGoods.cell(r, 0).toString() == QLatin1String("Y"))
            edit.model.removeKey(FIGRP_SELECT_GRP_ROW, groupGoods.cell(r, 2).toString());
    showGroup(FIGRP_SELECT_GRP_ROW);
}

void GroupTab::proc_GoodsGrp_Change(const QString &status, const QString &number, const QString &name,
                                    const QString &type)
{
    const int row = edit.change(status, number, name, type);
    fillGroups();
    showGroup(row >= 0 && row < edit.model.count() ? row : -1);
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
    if (!add && edit.model.at(FIGRP_SELECT_GRP_ROW).isDeleted()) {
        m_calls.showMsg(QStringLiteral("삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다."),
                        QStringLiteral("I"));
        return;
    }
    if (!FRM_PROD_ADMIN_GROUP) {
        FRM_PROD_ADMIN_GROUP = new GoodsGroupEditor;
        connect(FRM_PROD_ADMIN_GROUP, &GoodsGroupEditor::applied, this, &GroupTab::proc_GoodsGrp_Change);
    }
    FRM_PROD_ADMIN_GROUP->FS_ST_SHOP_TYPE = edit.shopType;
    if (add) {
        FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(edit.stCode, {}, {}, {});
    } else {
        const EditGroup &g = edit.model.at(FIGRP_SELECT_GRP_ROW);
        FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(edit.storeOf(FIGRP_SELECT_GRP_ROW), g.name, g.number, g.type);
    }
    FRM_PROD_ADMIN_GROUP->show();
}

void GroupTab::save()
{
    StoreScreenServices *services = installedStoreScreenServices();
    if (services && !services->func_CheckAccepWindow())
        return;
    if (!edit.save(m_calls, USER_INFO.ID)) {
        fillGroups(); // the saved rows show their new state; the refused ones keep their edits
        return;
    }
    if (services)
        services->proc_ReInitialization(1);
    kv::proc_Goods2(edit.stCode, true);
    edit.model.clear();
    storeChanged();
}

} // namespace kv::stores
