// The main window's top menu: the buttons, the switching between the docked work screens, the intake and
// modify entry points, the home page, the administrator web and the dispatch boards. The rules are in
// topmenu.h; this file binds them to the window.

#include "courier/frm_accept_quick.h"
#include "courier/frm_card_appr_list.h"
#include "dispatch/frm_work_control.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/system/weblink.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/boardwindows_main.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/settings/frm_config.h"
#include "orders/actions/frm_ord_work_limit.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/past/frm_ord_old.h"
#include "people/frm_people_new.h"
#include "session/desk/topmenu.h"
#include "session/lists/codetables.h"
#include "session/login/login_calls.h"
#include "session/settings/config_logic.h"
#include "settlement/frm_calculate.h"
#include "settlement/frm_statistics.h"
#include "stores/frm_product.h"
#include "stores/frm_storeinfo.h"
#include "widgets/inputs/pickers.h"
#include "widgets/snapshot.h"
#include "widgets/widgethelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace kv::desk {
kv::Hook<void(const QString &)> loadHomePageHook{"desk.loadHomePage"};
kv::Hook<bool(const QString &)> openUrlHook{"desk.openUrl"};
kv::Hook<void()> printFocusedOrderHook{"desk.printFocusedOrder"};
QString lastHomePageUrl;
} // namespace kv::desk

namespace {

QToolButton *menuButton(QWidget *box, const char *name, const QString &caption, bool checkable)
{
    auto *b = new QToolButton(box);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(64, 40);
    box->layout()->addWidget(b);
    return b;
}

void applyRight(QToolButton *b, const kv::menu::ButtonRight &r)
{
    b->setEnabled(r.enabled);
    b->setVisible(r.visible);
}

QChar userKind()
{
    const QString t = USER_INFO.USER_TYPE_CD.str();
    return t.isEmpty() ? QChar() : t.at(0);
}

// Whether an intake window is open: its own visible flag, whatever its page shows.
bool isOpen(const QWidget *w)
{
    return w && !w->isHidden();
}

} // namespace

void TFRM_MAIN::createDeskFrame()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrMainTop"));
    bar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, bar);
    cxGroupBox1 = new QWidget(bar);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *row = new QHBoxLayout(cxGroupBox1);
    row->setContentsMargins(0, 0, 0, 0);
    cxButton3 = menuButton(cxGroupBox1, "cxButton3", QStringLiteral("홈"), true);
    cxButton1 = menuButton(cxGroupBox1, "cxButton1", QStringLiteral("접수"), true);
    btnMainTopPrint = menuButton(cxGroupBox1, "btnMainTopPrint", QStringLiteral("인쇄"), false);
    cxButton5 = menuButton(cxGroupBox1, "cxButton5", QStringLiteral("배달&&TAKE"), true);
    cxButton14 = menuButton(cxGroupBox1, "cxButton14", QStringLiteral("과거배송"), true);
    btnMainTopProduct = menuButton(cxGroupBox1, "btnMainTopProduct", QStringLiteral("상품"), true);
    cxButton7 = menuButton(cxGroupBox1, "cxButton7", QStringLiteral("설정"), true);
    btnMainTopAdmin = menuButton(cxGroupBox1, "btnMainTopAdmin", QStringLiteral("관리자웹"), false);
    btnMainTopCalculate = menuButton(cxGroupBox1, "btnMainTopCalculate", QStringLiteral("정산"), true);
    btnMainTopWorker = menuButton(cxGroupBox1, "btnMainTopWorker", QStringLiteral("직원"), true);
    btnMainTopMyInfo = menuButton(cxGroupBox1, "btnMainTopMyInfo", QStringLiteral("가맹점"), true);
    btnMainTopStatistic = menuButton(cxGroupBox1, "btnMainTopStatistic", QStringLiteral("통계"), true);
    btnMainTopWorkControl = menuButton(cxGroupBox1, "btnMainTopWorkControl", QStringLiteral("관제"), false);
    row->addStretch(1);
    btnMainTopRefresh = menuButton(cxGroupBox1, "btnMainTopRefresh", QStringLiteral("동기화"), false);
    btnMainTopRemote = menuButton(cxGroupBox1, "btnMainTopRemote", QStringLiteral("원격"), false);
    bar->addWidget(cxGroupBox1);

    // One radio group: pressing one releases the others; all may be up (switching code sets them).
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QToolButton *b : {cxButton3, cxButton1, cxButton5, cxButton14, btnMainTopProduct, cxButton7,
                           btnMainTopCalculate, btnMainTopWorker, btnMainTopMyInfo, btnMainTopStatistic})
        group->addButton(b);

    const auto on = [this](QToolButton *b, void (TFRM_MAIN::*handler)()) {
        connect(b, &QToolButton::clicked, this, handler);
    };
    on(cxButton3, &TFRM_MAIN::cxButton3Click);
    on(cxButton1, &TFRM_MAIN::cxButton1Click);
    on(btnMainTopPrint, &TFRM_MAIN::btnMainTopPrintClick);
    on(cxButton5, &TFRM_MAIN::cxButton5Click);
    on(cxButton14, &TFRM_MAIN::cxButton14Click);
    on(btnMainTopProduct, &TFRM_MAIN::btnMainTopProductClick);
    on(cxButton7, &TFRM_MAIN::cxButton7Click);
    on(btnMainTopAdmin, &TFRM_MAIN::btnMainTopAdminClick);
    on(btnMainTopCalculate, &TFRM_MAIN::btnMainTopCalculateClick);
    on(btnMainTopWorker, &TFRM_MAIN::btnMainTopWorkerClick);
    on(btnMainTopMyInfo, &TFRM_MAIN::btnMainTopMyInfoClick);
    on(btnMainTopStatistic, &TFRM_MAIN::btnMainTopStatisticClick);
    on(btnMainTopWorkControl, &TFRM_MAIN::btnMainTopWorkControlClick);
    on(btnMainTopRefresh, &TFRM_MAIN::btnMainTopRefreshClick);
    on(btnMainTopRemote, &TFRM_MAIN::btnMainTopRemoteClick);

    createStatusBarAndPanels();
}

void TFRM_MAIN::applyMenuRights()
{
    kv::menu::RightsInput in;
    in.userTypeCd = USER_INFO.USER_TYPE_CD.str();
    in.authGrade = USER_INFO.UserAuthGrade;
    in.sameDayNormalType = USER_INFO.SAMEDAY_NORMAL_TYPE;
    in.branchDispatch = USER_INFO.BR_DVRY_YN.str() == QLatin1String("Y");
    in.dvryManager = USER_INFO.DVRY_MNG_YN.str() == QLatin1String("Y");
    for (const TPRINT_SET &p : PRINT_SET)
        in.printerInUse = in.printerInUse || p.Use_yn;
    const kv::menu::Rights r = kv::menu::menuRights(in);
    applyRight(cxButton3, r.home);
    applyRight(cxButton1, r.intake);
    applyRight(btnMainTopPrint, r.print);
    applyRight(cxButton5, r.board);
    applyRight(cxButton14, r.pastOrders);
    applyRight(btnMainTopProduct, r.product);
    applyRight(cxButton7, r.config);
    applyRight(btnMainTopAdmin, r.admin);
    applyRight(btnMainTopCalculate, r.calculate);
    applyRight(btnMainTopWorker, r.worker);
    applyRight(btnMainTopMyInfo, r.myInfo);
    applyRight(btnMainTopStatistic, r.statistic);
    applyRight(btnMainTopWorkControl, r.workControl);
    applyRight(btnMainTopRefresh, r.refresh);
    applyRight(btnMainTopRemote, r.remote);
    // The staff-attendance panel has nothing to show: a logged-in user does not see its tab.
    if (ATP_MAIN && ATP_MAIN->AdvToolPanel4)
        ATP_MAIN->setTabVisible(ATP_MAIN->indexOf(ATP_MAIN->AdvToolPanel4), false);
}

void TFRM_MAIN::proc_TopMenuButtonDownFalse(bool bActiveButton)
{
    if (gs_CurForm.isEmpty())
        return;
    if (!func_HasAuthGrade(4))
        gs_CurForm = QStringLiteral("FRM_CHR_MAIN");
    const QString name = kv::menu::buttonForScreen(gs_CurForm);
    if (name.isEmpty())
        return;
    if (auto *b = cxGroupBox1->findChild<QToolButton *>(name))
        b->setChecked(true);
    if (gs_CurForm == QLatin1String("FRM_ORD") && !bActiveButton)
        cxButton5Click();
}

void TFRM_MAIN::cxButton3Click()
{
    proc_Load_Main(1);
}

void TFRM_MAIN::loadHomePage()
{
    kv::menu::HomeInput in;
    in.baseUrl = gs_UrlMainHome;
    in.userTypeCd = USER_INFO.USER_TYPE_CD.str();
    in.id = USER_INFO.ID;
    in.name = USER_INFO.NM.str();
    in.groupName = USER_INFO.GRP_NAME;
    in.hd = USER_INFO.HD.str();
    in.br = USER_INFO.BR.str();
    in.st = USER_INFO.ST.str();
    in.brStCode = USER_INFO.BR_ST_CODE.str();
    kv::desk::lastHomePageUrl = kv::menu::homePageUrl(in);
    kv::callService(kv::desk::loadHomePageHook, "desk.loadHomePage", kv::desk::lastHomePageUrl);
}

void TFRM_MAIN::proc_Load_Main(int iType)
{
    if (iType == 1)
        loadHomePage();
    gs_CurForm = QStringLiteral("FRM_CHR_MAIN");
    if (FRM_CHR_MAIN) {
        showWorkScreen(FRM_CHR_MAIN);
        FRM_CHR_MAIN->setFocus();
    }
    proc_TopMenuButtonDownFalse(true);
}

void TFRM_MAIN::cxButton1Click()
{
    using kv::menu::IntakeKind;
    if (!func_HasAuthGrade(3))
        return;
    cxButton1->setEnabled(false);
    cxGroupBox1->setEnabled(false);
    const auto enableAgain = [this] {
        cxButton1->setEnabled(true);
        cxGroupBox1->setEnabled(true);
    };
    IntakeKind kind = kv::menu::intakeKind(gb_HasDeliveryStore, gb_HasCourierStore);
    if (kind == IntakeKind::Ask)
        kind =
            kv::menu::intakeKindFromAnswer(func_ShowMsg(QStringLiteral("접수창을 선택하세요."), QStringLiteral("S")));
    if (kind == IntakeKind::None || !FRM_ACP) {
        enableAgain();
        return;
    }
    const bool courier = kind == IntakeKind::Courier;
    QList<bool> windows;
    for (int i = 0; i < 5; ++i)
        windows.append(courier ? isOpen(FRM_ACP_QUICK[size_t(i + 5)]) : isOpen(FRM_ACP_LIST[size_t(i)]));
    QList<bool> tabs;
    for (int p = 0; p < TFRM_ACP::pageCount; ++p)
        tabs.append(FRM_ACP->cxPageControl1->isTabVisible(p));
    const kv::menu::SlotChoice c = kv::menu::chooseIntakeSlot(courier, windows, tabs);
    if (c.slot >= 0 && c.page >= 0) {
        const int gi_ord = kv::menu::returnScreenFor(gs_CurForm);
        QWidget *window = nullptr;
        if (courier) {
            TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[size_t(c.slot)];
            if (w) {
                w->GI_ORD = gi_ord;
                w->Tag = c.page;
                FRM_ACP->placeOnPage(c.page, w);
                w->GI_GUBUN = 0;
                w->GI_ACP_NUM = c.slot;
                w->proc_Init();
                window = w;
            }
        } else {
            TFRM_ACCEPT *w = FRM_ACP_LIST[size_t(c.slot)];
            if (w) {
                w->GI_ORD = gi_ord;
                w->Tag = c.page;
                FRM_ACP->placeOnPage(c.page, w);
                w->GI_GUBUN = 0;
                w->GI_ACP_NUM = c.slot;
                w->proc_Init();
                window = w;
            }
        }
        if (window) {
            FRM_ACP->cxPageControl1->setTabText(c.page, c.caption);
            FRM_ACP->cxPageControl1->setTabVisible(c.page, true);
            window->setVisible(true);
            FRM_ACP->cxPageControl1->setCurrentIndex(c.page);
        }
    }
    QCoreApplication::processEvents();
    gs_CurForm = QStringLiteral("FRM_ACP");
    showWorkScreen(FRM_ACP);
    QCoreApplication::processEvents();
    proc_TopMenuButtonDownFalse(true);
    enableAgain();
}

void TFRM_MAIN::btnMainTopPrintClick()
{
    // Only the live board's focused order prints; the past-order screen prints nothing.
    if (gs_CurForm == QLatin1String("FRM_ORD"))
        kv::callService(kv::desk::printFocusedOrderHook, "desk.printFocusedOrder");
}

void TFRM_MAIN::cxButton5Click()
{
    procApplyStatusColor();
    QCoreApplication::processEvents();
    if (func_HasAuthGrade(4) && FRM_ORD) {
        procOrderTabVisibleCheck();
        if (FRM_ORD->cxPageControl1) {
            // The first tab the user searches: deliveries, then same-day parcels, then hub legs.
            for (QWidget *tab : {FRM_ORD->tbOrdNow, FRM_ORD->tbOrdComp, FRM_ORD->tbA3SameDay, FRM_ORD->tbHUBSameDay}) {
                const int i = tab ? FRM_ORD->cxPageControl1->indexOf(tab) : -1;
                if (i >= 0 && FRM_ORD->cxPageControl1->isTabVisible(i)) {
                    FRM_ORD->cxPageControl1->setCurrentIndex(i);
                    break;
                }
            }
        }
        gs_CurForm = QStringLiteral("FRM_ORD");
        showWorkScreen(FRM_ORD);
    } else if (FRM_CHR_MAIN) {
        // Without the board's grade the home page stays in front.
        gs_CurForm = QStringLiteral("FRM_CHR_MAIN");
        showWorkScreen(FRM_CHR_MAIN);
    }
    QCoreApplication::processEvents();
}

void TFRM_MAIN::procOrderTabVisibleCheck()
{
    if (!FRM_ORD || !FRM_ORD->cxPageControl1)
        return;
    QTabWidget *tabs = FRM_ORD->cxPageControl1;
    // Agents see the delivery and store-order tabs; everyone else the tabs of the work they search.
    const bool agent = userKind() == QLatin1Char('1');
    const bool normal = USER_SET.SEARCHNORMAL.str() == QLatin1String("Y") || agent;
    const bool sameDay = !agent && USER_SET.SEARCHSAMEDAY.str() == QLatin1String("Y");
    const bool hub = !agent && USER_SET.SEARCHSAMEDAY_HUB.str() == QLatin1String("Y");
    const QPair<QWidget *, bool> shown[] = {{FRM_ORD->tbOrdNow, normal},      {FRM_ORD->tbOrdComp, normal},
                                            {FRM_ORD->tbA2Ord, agent},        {FRM_ORD->tbA3SameDay, sameDay},
                                            {FRM_ORD->tbEndSameDay, sameDay}, {FRM_ORD->tbHUBSameDay, hub}};
    for (const auto &[tab, visible] : shown) {
        const int i = tab ? tabs->indexOf(tab) : -1;
        if (i >= 0)
            tabs->setTabVisible(i, visible);
    }
    // The completed tab also follows the board's own rights.
    if (normal)
        FRM_ORD->applyUserRights();
    // Call-centre agents choose order paths and POS types; everyone else chooses branches.
    using Picker = kv::orders::BoardFilterPanel::Picker;
    kv::orders::BoardFilterPanel *filters = FRM_ORD->filters();
    const bool agentPickers = agent && filters->picker(Picker::OrderPaths);
    if (agentPickers) {
        proc_FillOrderPathCheckCombo(filters->picker(Picker::OrderPaths));
        proc_FillPosTypeCheckCombo(filters->picker(Picker::PosTypes));
    }
    filters->showAgentPickers(agentPickers);
    if (agentPickers)
        filters->applyCodeSelections();
}

void TFRM_MAIN::cxButton14Click()
{
    if (!FRM_ORD_OLD)
        return;
    // First use initialises the screen (its Tag goes from 0 to 1); the tabs follow the user's settings.
    FRM_ORD_OLD->openFromMenu();
    gs_CurForm = QStringLiteral("FRM_ORD_OLD");
    showWorkScreen(FRM_ORD_OLD);
}

void TFRM_MAIN::procCardApprList(const QString &ordNo, const QString &gubun)
{
    if (!frmCardApprList) {
        proc_WriteLog(QStringLiteral("procCardApprList: the card-slip window is not made"));
        return;
    }
    kv::courier::ChannelCardSlipCalls calls;
    frmCardApprList->loadAndShow(calls, ordNo, gubun);
}

void TFRM_MAIN::procOrdWorkLimit(const QString &stCode, const QString &wkCode)
{
    kv::orders::openWorkLimit(this, stCode, wkCode);
}

QWidget *TFRM_MAIN::keptScreen(const QString &name)
{
    // A screen taller or wider than the board scrolls inside it rather than enlarging the main window.
    const auto dock = [this](QWidget *w) {
        kv::scrollContents(w);
        addWorkScreen(w);
        return w;
    };
    if (name == QLatin1String("FRM_CONFIG")) {
        if (!FRM_CONFIG) {
            FRM_CONFIG = new TFRM_CONFIG;
            dock(FRM_CONFIG);
            // "인쇄" follows the printers in use as soon as a printer frame switches one.
            connect(FRM_CONFIG, &TFRM_CONFIG::printersInUseChanged, this, &TFRM_MAIN::applyMenuRights);
            // What the pages list: the live board's columns and the server list's caller-ID servers.
            FRM_CONFIG->setOrderColumnCaptions(FRM_ORD ? FRM_ORD->orderColumnCaptions() : QStringList());
            FRM_CONFIG->setCidServers(kv::config::cidServerList(CONFIG_CODE_LIST));
            FRM_CONFIG->proc_init();
        }
        return FRM_CONFIG;
    }
    // The code groups a screen needs are loaded before its first creation (a group already held is not
    // asked for again).
    const auto keep = [&dock](auto *&screen, std::initializer_list<const char *> codeGroups) -> QWidget * {
        if (!screen) {
            for (const char *group : codeGroups)
                kv::proc_LoadCodeGroup(QLatin1String(group));
            dock(screen = new std::remove_reference_t<decltype(*screen)>);
        }
        return screen;
    };
    if (name == QLatin1String("FRM_PEOPLE_NEW"))
        return keep(FRM_PEOPLE_NEW, {"BT", "UT"});
    if (name == QLatin1String("FRM_CALCULATE"))
        return keep(FRM_CALCULATE, {"BT"});
    if (name == QLatin1String("FRM_PRODUCT"))
        return keep(FRM_PRODUCT, {"C1", "C2"});
    if (name == QLatin1String("FRM_STOREINFO"))
        return keep(FRM_STOREINFO, {});
    if (name == QLatin1String("FRM_STATISTICS"))
        return keep(FRM_STATISTICS, {});
    return nullptr;
}

namespace {
void switchTo(TFRM_MAIN *m, const char *name)
{
    const QString screen = QLatin1String(name);
    if (QWidget *w = m->keptScreen(screen)) {
        gs_CurForm = screen;
        m->showWorkScreen(w);
    }
}
} // namespace

void TFRM_MAIN::btnMainTopProductClick()
{
    switchTo(this, "FRM_PRODUCT");
}
void TFRM_MAIN::cxButton7Click()
{
    switchTo(this, "FRM_CONFIG");
}
void TFRM_MAIN::btnMainTopCalculateClick()
{
    switchTo(this, "FRM_CALCULATE");
}
void TFRM_MAIN::btnMainTopWorkerClick()
{
    switchTo(this, "FRM_PEOPLE_NEW");
}
void TFRM_MAIN::btnMainTopMyInfoClick()
{
    switchTo(this, "FRM_STOREINFO");
}
void TFRM_MAIN::btnMainTopStatisticClick()
{
    switchTo(this, "FRM_STATISTICS");
}

void TFRM_MAIN::btnMainTopAdminClick()
{
    // A change made on the server (a suspended group) must count before the pages open.
    proc_CheckChangeLoginInfo();
    if (USER_INFO.GRP_STATUS.str() != QLatin1String("1")) {
        const QString text = kv::menu::adminBlockedMessage(USER_INFO.USER_TYPE_CD.str());
        if (!text.isEmpty())
            func_ShowMsg(text, QStringLiteral("I"));
        return;
    }
    const QString url = kv::menu::adminPageUrl(gs_UrlAdminPage2, gs_UrlAdminPageA, gs_UrlAdminPageB, gs_UrlAdminPageC);
    // The address is the server's configuration: a web page opens, anything else is refused and told.
    if (url.isEmpty() || !kv::allowWebLink(QUrl(url), QStringLiteral("admin page")))
        return;
    if (!kv::desk::openUrlHook) {
        kv::reportMissingService(QStringLiteral("desk.openUrl"));
        return;
    }
    // A page that no browser opens is said, never just not shown.
    if (!kv::desk::openUrlHook(url))
        func_ShowMsg(kv::menu::kAdminWebNoBrowser, QStringLiteral("I"));
}

void TFRM_MAIN::btnMainTopWorkControlClick()
{
    kv::MainBoardWindows windows(this);
    kv::dispatch::openBoard(USER_SET.ViewWorkControlType.str(), windows);
}

void TFRM_MAIN::btnMainTopRemoteClick()
{
    // The same remote support as the login window's button.
    kv::login::launchRemoteSupport();
}

namespace {

// The host's status list, which names the status of the order a modify page shows in its tab caption; the
// status codes fill it when nothing did before.
void selectHostStatus(const QString &status)
{
    QComboBox *box = FRM_ACP->CCB_O2;
    if (box->count() == 0)
        for (const kv::CodeItem &item : kv::codePickers().CCB_O2)
            box->addItem(item.description, item.value);
    box->setCurrentIndex(box->findData(status));
}

// Another order opened over the one modify page while it holds typed work: the user is asked before that
// work is dropped. "아니오" keeps the page as it is.
template <class Page> bool mayReopenModifyPage(Page *page)
{
    return !page->hasUnsavedWork() || kv::confirmDiscardChanges();
}

// Opens an order on one of the host's modify pages (the full page on tab 5, the quick page on tab 11): asks
// before typed work on it is dropped, names the tab after the order, reads the order and shows the page.
// fill sets the page's own fields of the order before it is read. An order whose detail could not be read
// is not opened: the box said why; the screen stays.
template <class Page, class Fill>
void openModifyPage(TFRM_MAIN &host, Page *w, int tab, const QString &sOrdNo, const QString &sStCd,
                    const QString &sOrdGubun, const QString &sNum, Fill fill)
{
    if (!mayReopenModifyPage(w)) {
        FRM_ACP->cxPageControl1->setCurrentIndex(tab);
        gs_CurForm = QStringLiteral("FRM_ACP");
        host.showWorkScreen(FRM_ACP);
        return;
    }
    FRM_ACP->showMaximized();
    selectHostStatus(sStCd);
    FRM_ACP->placeOnPage(tab, w);
    w->Tag = tab;
    FRM_ACP->cxPageControl1->setTabText(tab, kv::menu::modifyCaption(FRM_ACP->CCB_O2->currentText(), sNum));
    FRM_ACP->cxPageControl1->setTabVisible(tab, true);
    w->CTE_ORD_NO->setText(sOrdNo);
    w->CTE_ORD_NO->setToolTip(sOrdGubun);
    fill(*w);
    bool ok = false;
    const int ord = sOrdGubun.toInt(&ok);
    w->GI_ORD = ok ? ord : 1;
    w->GI_GUBUN = 1;
    w->GS_ST_CD = sStCd;
    w->proc_Init();
    if (w->orderDetailFailed) {
        FRM_ACP->cxPageControl1->setTabVisible(tab, false);
        w->setVisible(false);
        if (host.pnlMainBoard->currentWidget() != FRM_ACP)
            FRM_ACP->hide();
        return;
    }
    w->setVisible(true);
    FRM_ACP->cxPageControl1->setCurrentIndex(tab);
    gs_CurForm = QStringLiteral("FRM_ACP");
    host.showWorkScreen(FRM_ACP);
    host.proc_TopMenuButtonDownFalse(true);
}

} // namespace

void TFRM_MAIN::proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                                const QString &sNum, const QString &sOrderType, const QString &sShareGroup)
{
    TFRM_ACCEPT *w = FRM_MOD_LIST[0];
    if (!func_HasAuthGrade(3) || !FRM_ACP || !w)
        return;
    openModifyPage(*this, w, 5, sOrdNo, sStCd, sOrdGubun, sNum, [&](TFRM_ACCEPT &page) {
        page.sOrderType = sOrderType;
        page.edtShareGroup->setText(sShareGroup);
    });
}

void TFRM_MAIN::proc_Ord_Modify_Quick(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                                      const QString &sNum)
{
    TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
    if (!FRM_ACP || !w)
        return;
    openModifyPage(*this, w, 11, sOrdNo, sStCd, sOrdGubun, sNum, [](TFRM_ACCEPT_QUICK &) {});
}

namespace {
template <typename T> void freeScreen(T *&screen)
{
    delete std::exchange(screen, nullptr);
}
} // namespace

void TFRM_MAIN::proc_SubFormClose(int)
{
    // The kept screens; each variable is cleared before its window goes.
    freeScreen(FRM_CONFIG);
    freeScreen(FRM_CALCULATE);
    freeScreen(FRM_PRODUCT);
    freeScreen(FRM_STOREINFO);
    freeScreen(FRM_PEOPLE_NEW);
    freeScreen(FRM_STATISTICS);
    freeScreen(FRM_WORK_CONTROL);
    freeScreen(FRM_WORK_CONTROL2);
    freeScreen(FRM_WORK_CONTROL_O);
}
