/*
 * Builds the store information screen from two nested tab widgets: the outer one holds the blocks,
 * the names and the limits, and the inner one splits the names into three pages. The constructor
 * creates the pages, connects the group page with its neighbours and only then starts them. The
 * remaining methods pass calls from outside on to the page concerned.
 */
#include "stores/frm_storeinfo.h"

#include "stores/blocks/blockpage.h"
#include "stores/groups/grouppage.h"
#include "stores/limits/limitpage.h"
#include "stores/places/namespage.h"
#include "stores/places/storenamespage.h"
#include "stores/storecalls.h"
#include "widgets/widgethelpers.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFRM_STOREINFO *FRM_STOREINFO = nullptr;

TFRM_STOREINFO::TFRM_STOREINFO(QWidget *parent, kv::stores::StoreCalls *calls) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STOREINFO"));
    setWindowTitle(QStringLiteral("내정보"));
    // Only a calls object made here is owned; one passed in must outlive the pages that are handed
    // it.
    if (!calls) {
        m_ownCalls = std::make_unique<kv::stores::ChannelStoreCalls>();
        calls = m_ownCalls.get();
    }
    CPC_STORE = new QTabWidget(this);
    CPC_STORE->setObjectName(QStringLiteral("CPC_STORE"));
    tbBlockAdmin = new kv::stores::BlockPage(*calls, CPC_STORE);
    cxPageControl1 = new QTabWidget(CPC_STORE);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // This page takes no calls object, unlike the other four.
    cxTabSheet3 = new kv::stores::NamesPage(cxPageControl1);
    cxTabSheet7 = new kv::stores::GroupPage(*calls, cxPageControl1);
    cxTabSheet5 = new kv::stores::StoreNamesPage(*calls, cxPageControl1);
    cxTabSheet1 = new kv::stores::LimitPage(*calls, CPC_STORE);
    cxPageControl1->addTab(cxTabSheet3, QStringLiteral("명칭관리"));
    cxPageControl1->addTab(cxTabSheet7, QStringLiteral("그룹관리"));
    cxPageControl1->addTab(cxTabSheet5, QStringLiteral("내가게명칭"));
    CPC_STORE->addTab(tbBlockAdmin, QStringLiteral("블록관리"));
    CPC_STORE->addTab(cxPageControl1, QStringLiteral("자주쓰는명칭"));
    CPC_STORE->addTab(cxTabSheet1, QStringLiteral("배차제한관리"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CPC_STORE);

    // A save of the groups reloads the store's names; showing the group page loads its store.
    connect(cxTabSheet7, &kv::stores::GroupPage::groupsSaved, cxTabSheet5,
            [this] { cxTabSheet5->proc_Load_StGrpCombo(true); });
    // Compares the widget, not a fixed index, so the tab order can change. Only a switch of the
    // inner tabs triggers it, not a switch of the outer ones.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (cxPageControl1->widget(index) == cxTabSheet7)
            cxTabSheet7->storeChosen();
    });

    // Started after the connections above, so a signal sent during a start() already finds its
    // receiver.
    cxTabSheet3->start();
    cxTabSheet5->start();
    cxTabSheet7->start();
    cxTabSheet1->start();
    tbBlockAdmin->start();
    CPC_STORE->setCurrentIndex(0);
    cxPageControl1->setCurrentIndex(0);
    // A wide page does not widen the others.
    kv::sizeTabsToCurrentPage(CPC_STORE);
    kv::sizeTabsToCurrentPage(cxPageControl1);
}

// Defined here, where StoreCalls is a complete type, as m_ownCalls needs for deleting it.
TFRM_STOREINFO::~TFRM_STOREINFO() = default;

void TFRM_STOREINFO::cbAdminBlockSTPropertiesChange()
{
    tbBlockAdmin->cbAdminBlockSTPropertiesChange();
}

void TFRM_STOREINFO::proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM)
{
    cxTabSheet7->proc_Grp_Change(sGrpStatus, sGrpNo, sGrpNM);
}
