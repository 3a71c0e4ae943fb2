/*
 * Binds the grouping logic to Qt widgets: button presses, combo and grid choices and page alerts
 * go into BundleGrouping, and refresh() copies its labels, groups, members and panel state back
 * out. The main window's widgets are therefore a view of the logic, apart from the group name
 * being typed. Requests and order rows come through ChannelGroupingServices unless the constructor
 * is given other services. openGroupingWindow creates the window on first use and shows the same
 * one afterwards, since closing only hides it. The detail dialog works on the same BundleGrouping
 * as its parent window.
 */
#include "dispatch/grouping/frm_work_control_group.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "dispatch/browserpage.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/weblink.h"
#include "foundation/text/datetime.h"
#include "orders/board/frm_ord.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/web/webpage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEngineView>

// Null until openGroupingWindow first runs, and null again once that window is destroyed, so a
// null test is enough before use.
TFRM_WORK_CONTROL_GROUP *FRM_WORK_CONTROL_GROUP = nullptr;

namespace kv::dispatch {

void ChannelGroupingServices::reloadOrders()
{
    if (FRM_ORD && FRM_ORD->sameDayBoard())
        FRM_ORD->sameDayBoard()->loads.proc_Load_A3_SameDay(kv::orders::SameDayLoads::searchType());
    else
        proc_WriteLog(QStringLiteral("grouping: the order board is not open, nothing read again"));
}

// Without an open order board the list is empty, which the logic sees as no same-day orders.
QList<GroupSourceRow> ChannelGroupingServices::shownRows()
{
    // The rows as the order board's same-day grid shows them, in view order.
    if (!FRM_ORD || !FRM_ORD->grdA3View)
        return {};
    return groupSourceRows(FRM_ORD->grdA3View->model());
}

void openGroupingWindow(QWidget *owner)
{
    if (!FRM_WORK_CONTROL_GROUP) {
        FRM_WORK_CONTROL_GROUP = new TFRM_WORK_CONTROL_GROUP(owner);
        // A widget with a parent would be drawn inside the owner; the flag makes it a window of
        // its own that is still destroyed with the owner.
        FRM_WORK_CONTROL_GROUP->setWindowFlag(Qt::Window, true);
        if (kv::allowWebLink(TFRM_WORK_CONTROL_GROUP::pageUrl(), QStringLiteral("grouping page")))
            FRM_WORK_CONTROL_GROUP->Chromium1->load(TFRM_WORK_CONTROL_GROUP::pageUrl());
        // The page has not finished loading here; the logic holds its page calls until
        // pageLoaded(), so this may come straight after load().
        FRM_WORK_CONTROL_GROUP->grouping().procSetLocation();
    }
    FRM_WORK_CONTROL_GROUP->open();
}

} // namespace kv::dispatch

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Given services are kept by reference and must outlive the window. The default is the window's
// own m_channel, declared before m_services and so already built when the reference is bound.
TFRM_WORK_CONTROL_GROUP::TFRM_WORK_CONTROL_GROUP(QWidget *parent, kv::dispatch::GroupingServices *services)
    : QWidget(parent), m_services(services ? *services : m_channel)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL_GROUP"));
    setWindowTitle(QStringLiteral("묶음배송"));
    resize(1400, 850);
    Chromium1 = named(kv::newWebView(this), "Chromium1");
    // The logic keeps a reference to the page, so the page is created first; the members'
    // declaration order also destroys the logic before it.
    m_browser = std::make_unique<kv::dispatch::BrowserPage>(Chromium1, this);
    m_grouping = std::make_unique<kv::dispatch::BundleGrouping>(m_services, *m_browser);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Adds a caption and a value label side by side and returns the value label, the one refresh()
    // rewrites.
    auto status = [&](const QString &caption, const char *name) {
        top->addWidget(new QLabel(caption, this));
        auto *l = named(new QLabel(QStringLiteral("0건"), this), name);
        top->addWidget(l);
        return l;
    };
    lblAllDelivery = status(QStringLiteral("전체 배송지"), "lblAllDelivery");
    lblIngDelivery = status(QStringLiteral("묶음 진행중"), "lblIngDelivery");
    lblFinishDelivery = status(QStringLiteral("묶음 완료"), "lblFinishDelivery");
    lblIngTime = status(QStringLiteral("처리 현황"), "lblIngTime");
    top->addStretch(1);
    ccbGroup = named(new QComboBox(this), "ccbGroup");
    ccbGroup->setPlaceholderText(QStringLiteral("묶음배송그룹"));
    ccbGroup->setMinimumWidth(200);
    btnPnlShow = named(new QPushButton(QStringLiteral("수정"), this), "btnPnlShow");
    cxButton1 = named(new QPushButton(QStringLiteral("등록"), this), "cxButton1");
    btnHome = named(new QPushButton(QStringLiteral("묶음배송현황"), this), "btnHome");
    btnClose = named(new QPushButton(QStringLiteral("닫기"), this), "btnClose");
    for (QWidget *w : std::initializer_list<QWidget *>{ccbGroup, btnPnlShow, cxButton1, btnHome, btnClose})
        top->addWidget(w);
    outer->addLayout(top);

    auto *body = new QHBoxLayout;
    body->addWidget(Chromium1, 1);
    auto *right = new QVBoxLayout;
    lblRightTopGrpNm = named(new QLabel(QStringLiteral("묶음그룹명"), this), "lblRightTopGrpNm");
    lblRightTopOrd = named(new QLabel(QStringLiteral("선택 0건"), this), "lblRightTopOrd");
    m_memberRows = new kv::TextRowModel(kv::dispatch::groupMemberColumns(), this);
    grdGroupTableView = named(new QTableView(this), "grdGroupTableView");
    grdGroupTableView->setModel(m_memberRows);
    // Hidden columns stay in the model, so a row still carries its group and order numbers though
    // the user doesn't see them.
    for (int c = 0; c < m_memberRows->columns().size(); ++c)
        grdGroupTableView->setColumnHidden(c, !m_memberRows->columns().at(c).shown);
    grdGroupTableView->verticalHeader()->hide();
    grdGroupTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGroupTableView->horizontalHeader()->setStretchLastSection(true);
    btnSave = named(new QPushButton(QStringLiteral("묶음설정"), this), "btnSave");
    pnlGroup = named(new QWidget(this), "pnlGroup");
    auto *reg = new QVBoxLayout(pnlGroup);
    reg->addWidget(new QLabel(QStringLiteral("묶음 그룹"), pnlGroup));
    reg->addWidget(new QLabel(QStringLiteral("묶음그룹명"), pnlGroup));
    edtGrpName = named(new QLineEdit(pnlGroup), "edtGrpName");
    reg->addWidget(edtGrpName);
    btnGroupSave = named(new QPushButton(QStringLiteral("등록하기"), pnlGroup), "btnGroupSave");
    btnGrpClose = named(new QPushButton(QStringLiteral("취소하기"), pnlGroup), "btnGrpClose");
    reg->addWidget(btnGroupSave);
    reg->addWidget(btnGrpClose);
    pnlGroup->hide();
    right->addWidget(lblRightTopGrpNm);
    right->addWidget(lblRightTopOrd);
    right->addWidget(grdGroupTableView, 1);
    right->addWidget(btnSave);
    right->addWidget(pnlGroup);
    auto *rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(380);
    body->addWidget(rightBox);
    outer->addLayout(body, 1);

    kv::dispatch::BundleGrouping &g = *m_grouping;
    connect(m_browser.get(), &kv::dispatch::BrowserPage::loadStarted, this, [this] { m_grouping->pageLoadStarted(); });
    connect(m_browser.get(), &kv::dispatch::BrowserPage::loadFinished, this, [this] { m_grouping->pageLoaded(); });
    connect(m_browser.get(), &kv::dispatch::BrowserPage::alertText, this, [this](const QString &t) {
        m_grouping->Chromium1Jsdialog(t);
        refresh();
    });
    // The stored item data, the group number, identifies the choice, not the name shown. m_filling
    // keeps refresh()'s own rebuilding of the list from counting as a choice.
    connect(ccbGroup, &QComboBox::activated, this, [this](int i) {
        if (m_filling || i < 0)
            return;
        m_grouping->ccbGroupPropertiesCloseUp(ccbGroup->itemData(i).toString());
        refresh();
    });
    // The view has no sorting or proxy and refresh() writes one row per member in order, so the
    // clicked row is also the index into the logic's members.
    connect(grdGroupTableView, &QTableView::clicked, this, [this](const QModelIndex &at) {
        if (at.column() != m_memberRows->columnOf(QStringLiteral("grdGroupChk")))
            return;
        m_grouping->grdGroupChkPropertiesButtonClick(at.row());
        refresh();
    });
    connect(btnHome, &QPushButton::clicked, this, [this] {
        m_grouping->procMapMarker();
        refresh();
    });
    // The result isn't needed, as the logic tells the user about failures itself; the refresh runs
    // either way because a failed save may have read the groups again.
    connect(btnSave, &QPushButton::clicked, this, [this] {
        m_grouping->btnSaveClick();
        refresh();
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        m_grouping->showRegister();
        refresh();
        edtGrpName->setFocus();
    });
    // exec() blocks until the dialog ends, and the attribute then frees it, so each press builds a
    // new one with the current groups.
    connect(btnPnlShow, &QPushButton::clicked, this, [this] {
        auto *d = new TFRM_WORK_CONTROL_GROUP_DETAIL(*m_grouping, this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->exec();
    });
    // The typed name is cleared only on success. A blank name, such as two spaces, puts the cursor
    // back in the field; after other failures the text stays for another try.
    connect(btnGroupSave, &QPushButton::clicked, this, [this] {
        if (m_grouping->btnGroupSaveClick(edtGrpName->text()))
            edtGrpName->clear();
        else if (edtGrpName->text().trimmed().isEmpty())
            edtGrpName->setFocus();
        refresh();
    });
    connect(btnGrpClose, &QPushButton::clicked, this, [this] {
        edtGrpName->clear();
        m_grouping->btnGrpCloseClick();
        refresh();
    });
    // close() leads to closeEvent, which drops the choice, so btnCloseClick must settle pending
    // changes first; false keeps the window open.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (m_grouping->btnCloseClick())
            close();
        else
            refresh();
    });
    (void)g;
}

// The global is reset only by the window it points to, so destroying a separately created one
// leaves it intact.
TFRM_WORK_CONTROL_GROUP::~TFRM_WORK_CONTROL_GROUP()
{
    if (FRM_WORK_CONTROL_GROUP == this)
        FRM_WORK_CONTROL_GROUP = nullptr;
}

QUrl TFRM_WORK_CONTROL_GROUP::pageUrl()
{
    return QUrl(kv::deployment().mapServiceHost + kv::dispatch::kGroupPagePath);
}

// The logic is read and the widgets filled before show(), so old values don't appear first.
// raise() and activateWindow() bring forward a window already open behind others.
void TFRM_WORK_CONTROL_GROUP::open()
{
    m_grouping->FormShow();
    refresh();
    show();
    raise();
    activateWindow();
}

void TFRM_WORK_CONTROL_GROUP::refresh()
{
    const kv::dispatch::BundleGrouping &g = *m_grouping;
    lblAllDelivery->setText(g.lblAllDelivery);
    lblIngDelivery->setText(g.lblIngDelivery);
    lblFinishDelivery->setText(g.lblFinishDelivery);
    lblIngTime->setText(g.lblIngTime);
    lblRightTopGrpNm->setText(g.lblRightTopGrpNm);
    lblRightTopOrd->setText(g.lblRightTopOrd);
    m_filling = true;
    ccbGroup->clear();
    for (const kv::dispatch::GroupItem &i : g.groups)
        ccbGroup->addItem(i.name, i.no);
    // With groups 3 and 7 listed, a comboGroup of 7 selects index 1. An empty or unlisted number
    // gives -1, which shows the placeholder.
    ccbGroup->setCurrentIndex(g.comboGroup.isEmpty() ? -1 : ccbGroup->findData(g.comboGroup));
    m_filling = false;
    kv::dispatch::fillGroupMemberRows(*m_memberRows, g.members);
    pnlGroup->setVisible(g.registerShown);
}

// Runs for the title bar too, without asking about pending changes. The hidden window is used
// again, so its widgets are refreshed to the cleared state.
void TFRM_WORK_CONTROL_GROUP::closeEvent(QCloseEvent *event)
{
    m_grouping->FormClose();
    refresh();
    event->accept();
}

// The rows are a copy taken at construction, while grouping itself is captured by reference and
// must outlive the dialog.
TFRM_WORK_CONTROL_GROUP_DETAIL::TFRM_WORK_CONTROL_GROUP_DETAIL(kv::dispatch::BundleGrouping &grouping, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL_GROUP_DETAIL"));
    setWindowTitle(QStringLiteral("묶음그룹 수정"));
    auto *box = new QVBoxLayout(this);
    m_rows = new kv::dispatch::MapGridModel(kv::dispatch::groupDetailColumns(), this);
    m_rows->setCheckColumn(QStringLiteral("grdGroupDetailChk"), true);
    kv::dispatch::fillGroupDetailRows(*m_rows, grouping.detailRows());
    grdGroupDetailTableView = named(new QTableView(this), "grdGroupDetailTableView");
    grdGroupDetailTableView->setModel(m_rows);
    for (int c = 0; c < m_rows->columns().size(); ++c)
        grdGroupDetailTableView->setColumnHidden(c, !m_rows->columns().at(c).shown);
    grdGroupDetailTableView->verticalHeader()->setDefaultSectionSize(60);
    box->addWidget(grdGroupDetailTableView);
    auto *buttons = new QHBoxLayout;
    btnSave = named(new QPushButton(QStringLiteral("저장"), this), "btnSave");
    btnClose = named(new QPushButton(QStringLiteral("취소"), this), "btnClose");
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    box->addLayout(buttons);
    // Passes only the number of ticked rows, and the dialog stays open afterwards. The button in a
    // row passes 0, whatever is ticked.
    connect(btnSave, &QPushButton::clicked, this,
            [this, &grouping] { grouping.detailSave(kv::dispatch::checkedDetailRows(*m_rows)); });
    connect(grdGroupDetailTableView, &QTableView::clicked, this, [this, &grouping](const QModelIndex &at) {
        if (at.column() == m_rows->columnOf(QStringLiteral("grdGroupDetailbutton")))
            grouping.detailSave(0);
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}
