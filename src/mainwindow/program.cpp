#include "mainwindow/program.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "courier/frm_card_appr_list.h"
#include "devices/cidserver.h"
#include "devices/label/labelservice.h"
#include "devices/labelprinter.h"
#include "devices/sounds.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/grouping/frm_work_control_group.h"
#include "dispatch/mapboard/mapkeys.h"
#include "dispatch/openboards.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/system/standins.h"
#include "foundation/system/weblink.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/status/pagestatusactions.h"
#include "mainwindow/desk/boardclicks.h"
#include "mainwindow/desk/boardeffects.h"
#include "mainwindow/desk/boardloads_binding.h"
#include "mainwindow/desk/boardwindows_main.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_chrome.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/intakedesk_main.h"
#include "mainwindow/desk/main_devices.h"
#include "mainwindow/desk/mapdesk_main.h"
#include "mainwindow/desk/pastorderservices_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/login/frm_ad.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/login/login.h"
#include "mainwindow/messages/frm_notice_view.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "mainwindow/screens/peopleservices_main.h"
#include "mainwindow/screens/storescreen_main.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "mainwindow/waitnotice.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_bundle.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/past/frm_ord_old.h"
#include "orders/sameday/samedayboard.h"
#include "people/detail/frm_ppl_detail_grade.h"
#include "platform/platform.h"
#include "session/lists/codetables.h"
#include "session/lists/reflists_apply.h"
#include "session/lists/statuscolours.h"
#include "session/login/session_pages.h"
#include "session/login/startup.h"
#include "session/messages/messages_poll.h"
#include "session/messages/msglinks.h"
#include "session/messages/notices.h"
#include "widgets/dialogs/frm_req_pay.h"
#include "widgets/dialogs/modalontop.h"
#include "widgets/inputs/wheelguard.h"
#include "widgets/labels/plaintext.h"
#include "widgets/web/pageholder.h"
#include "widgets/web/webpage.h"

#include <QLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace kv {

namespace {
void installCallerIdServer(TFRM_MAIN *main);
std::unique_ptr<MainDeviceReconnector> g_devices;
} // namespace

int openInstanceMarker(const QString &name)
{
    return platform::instanceMarker().acquire(name) ? 1 : 0;
}

bool startProgram()
{
    // Every label and tooltip shows the words of the server, a file or a device as words.
    installPlainTextPolicy();
    // The wheel scrolls a form; it changes a combo or spin box only when the user has focused it.
    installWheelGuard();
    // A dialog waiting for the user stays above the windows the console opens by itself meanwhile.
    installModalOnTop();
    // A wait for the server shows the busy cursor and, after a second, what it waits for and how long.
    static WidgetWaitPresenter serverWaits;
    waitPresenter = &serverWaits;
    // No page hands a link of a scheme the browser does not know to the desktop's programs.
    secureWebProfile(QWebEngineProfile::defaultProfile());
    gi_FirstInstance = openInstanceMarker();
    gi_EditionIndex = defaultEditionIndex;
    USER_INFO.GUBUN = QStringLiteral("R");

    FRM_MAIN = new TFRM_MAIN;
    if (FRM_MAIN->endRequested())
        return false;
    FRM_CHR_MAIN = new TFRM_CHR_MAIN;
    FRM_MAIN->addWorkScreen(FRM_CHR_MAIN);
    FRM_ORD_OLD = new TFRM_ORD_OLD;
    FRM_MAIN->addWorkScreen(FRM_ORD_OLD);
    // The past orders open modify pages, stores, card slips and restrictions through the main window.
    FRM_ORD_OLD->setServices(&kv::pastOrderMainServices());
    FRM_ORD_OLD->setStatusCaption([](const QString &code) { return kv::codeItemText(kv::codePickers().CCB_O2, code); });
    // The people screen's requests, boxes, downloads and the deduction-group hand-over.
    kv::people::setPeopleServices(&kv::peopleMainServices());
    // The detailed performance window the statistics screen opens.
    kv::people::setDetailGradeService(&kv::people::detailGradeWindows());
    FRM_ORD = new TFRM_ORD;
    FRM_MAIN->addWorkScreen(FRM_ORD);
    // The board's rider and balance loads reach the main window from the login's first loads on.
    kv::bindBoardLoads(FRM_MAIN);
    // The board's legend labels are its row palette: the status colours reach both through the painter,
    // read again at every show of the board.
    kv::statusLabelPainter() = [](int board, const QString &label, const QColor &colour) {
        // The live board's legends, its same-day legends included; the past-order window's labels colour
        // its rows too.
        if (board == 1) {
            if (FRM_ORD_OLD)
                FRM_ORD_OLD->paintStatusLabel(label, colour);
        } else if (FRM_ORD) {
            FRM_ORD->statusCounts()->paintStatusLabel(label, colour);
        }
    };
    // Sounds of applied order batches play and their receipts print through the main window.
    FRM_ORD->setOrderEffects(&kv::boardOrderEffects());
    // The appliers keep the open dispatch board in step after every batch; a new branch choice re-filters it.
    static kv::dispatch::OpenBoards dispatchBoards;
    FRM_ORD->setDispatchBoards(&dispatchBoards);
    // The map board's keys and menus open the main window's modify pages, message sender and compose window.
    kv::dispatch::installMapDeskServices(&kv::mapDeskMainServices());
    // The store screen's bulk saves check the intake windows; its pages reload addresses and places.
    kv::stores::installStoreScreenServices(&kv::storeScreenMainServices());
    QObject::connect(FRM_ORD, &TFRM_ORD::branchSelectionChanged, FRM_ORD, [] { kv::refreshOpenBoardForBranches(); });
    FRM_ORD->statusCounts()->procApplyStatusColor = [] {
        if (FRM_MAIN)
            FRM_MAIN->procApplyStatusColor();
    };
    // The board's code columns read the main window's code lists when they paint, so codes loaded
    // after the board was made still show their captions.
    FRM_ORD->setCodeCaptions([](const QString &code) { return kv::codeItemText(kv::codePickers().CCB_O2, code); },
                             [](const QString &code) { return kv::codeItemText(kv::codePickers().CCB_O3, code); });
    FRM_ACP = new TFRM_ACP;
    FRM_MAIN->addWorkScreen(FRM_ACP);
    // A closed intake page returns to the board it was opened from.
    kv::intake::setIntakeDesk(&kv::mainIntakeDesk());
    // The intake pages' customer and fee requests go over the persistent connection.
    static kv::intake::ServerIntakeCalls intakeCalls;
    kv::intake::setIntakeCalls(&intakeCalls);
    // The modify page's status actions go over the same connection; the same-day labels of the page, the
    // board and an accepted pick-up request go to the one label service.
    static kv::intake::ServerStatusActionServices statusActions;
    kv::intake::setStatusActionServices(&statusActions);
    // A page's re-take whose reply was lost has the board read its live list again.
    kv::intake::liveOrdersRereadHook() = [] {
        if (FRM_ORD && FRM_ORD->deliveryLoads())
            FRM_ORD->deliveryLoads()->proc_Load_Order();
    };
    static kv::label::SameDayLabelService labelService(kv::label::sessionLabelServices());
    kv::devices::setSameDayLabelPrinter(&labelService);
    // The customer's map opens in the address tab's browser, made with the first map shown; a holder
    // without a layout is refused in the log.
    kv::intake::mapPageHook() = [](QWidget *holder, const QUrl &url) {
        proc_WriteLog(QStringLiteral("customer map ") + kv::session::urlForLog(url));
        kv::showPageInHolder(holder, url);
    };
    // An order's photos: the destination photo in the default browser, the non-contact photo in the modal
    // browser page window (both only under the image root, checked by the page).
    kv::intake::photoOpenHook() = [](const QUrl &url) {
        proc_WriteLog(QStringLiteral("order photo ") + kv::session::urlForLog(url));
        if (kv::allowWebLink(url, QStringLiteral("order photo")))
            QDesktopServices::openUrl(url);
    };
    kv::intake::photoPageHook() = [](QWidget *owner, const QUrl &url) {
        proc_WriteLog(QStringLiteral("order photo page ") + kv::session::urlForLog(url));
        QPointer<TfrmReqPay> w = frmReqPay ? frmReqPay : new TfrmReqPay(owner);
        if (w->loadUrl(url))
            w->exec();
        delete w.data(); // empties frmReqPay
    };
    // A notice that is new or changed pops up in its own window.
    kv::notices::setPopupHook([](const TNotice &n) { kv::notices::openNoticePopup(n); });
    frmCardApprList = new TfrmCardApprList(FRM_MAIN);
    frmChrome = new TfrmChrome(FRM_MAIN);
    frmAd = new TfrmAd(FRM_MAIN);
    frmSessionTimeSet = new TfrmSessionTimeSet(FRM_MAIN);
    FRM_MAIN->showWorkScreen(FRM_CHR_MAIN);

    // The login's steps that belong to the main window.
    login::hooks().setUserGubunValue = [] {
        if (FRM_MAIN)
            FRM_MAIN->proc_SetUserGubunValue();
    };
    login::hooks().socketConnect = [] {
        if (FRM_MAIN)
            FRM_MAIN->proc_SocketConnect();
    };
    // The login sound is the notice and message sound; it never waits for the sound to end.
    login::hooks().playLoginSound = [] { devices::proc_playsound(0); };
    // The work screens that follow the user's rights apply them at each show; one already on screen
    // applies them again after a login.
    login::hooks().applyBoardRights = [] {
        if (FRM_MAIN)
            FRM_MAIN->applyMenuRights();
        if (FRM_ORD)
            FRM_ORD->applyUserRights();
        if (FRM_ORD_OLD)
            FRM_ORD_OLD->applyUserRights();
    };
    // The board's column layouts and distance slider come from the settings file at start.
    startup::hooks().loadGrid = [] {
        if (FRM_ORD) {
            FRM_ORD->gridLayouts()->proc_Load_Grid();
            FRM_ORD->filters()->restoreFilterSettings();
            FRM_ORD->applyGridFontSize();
        }
        // The past-order window's distance slider takes its saved position (its handler runs on a change).
        if (FRM_ORD_OLD && go_IniFile)
            FRM_ORD_OLD->TrackBar1->setValue(
                std::clamp(go_IniFile->ReadInteger(QStringLiteral("ORD_OLD"), QStringLiteral("DISPOS"), 9), 0, 10));
    };
    // The settings window's device pages reconnect the running devices.
    g_devices = std::make_unique<MainDeviceReconnector>(FRM_MAIN);
    bindDeviceReconnector(g_devices.get());
    // "관리자웹" opens what the server's configuration names: a web page, nothing else. A refused address
    // was told by the check; false means no browser took the page.
    desk::openUrlHook = [](const QString &url) {
        if (!kv::allowWebLink(QUrl(url), QStringLiteral("admin page")))
            return true;
        return QDesktopServices::openUrl(QUrl(url));
    };
    // The start-up's rights come after the printers are read ("인쇄" follows them) and cover the side strip.
    startup::hooks().applyMenuRights = [](const startup::MenuRights &r) {
        if (FRM_MAIN)
            FRM_MAIN->applyStartupRights(r.sidePanels);
    };
    desk::loadHomePageHook = [](const QString &url) {
        if (FRM_CHR_MAIN)
            FRM_CHR_MAIN->loadHome(QUrl(url));
    };
    // "인쇄" prints the live board's focused order.
    desk::printFocusedOrderHook = [] {
        if (FRM_MAIN)
            FRM_MAIN->printFocusedOrder();
    };
    // The grids' double-clicks open the main window's modify pages; Ctrl + clicks and the check column
    // reach the order-driven dispatch board.
    FRM_ORD->clicks()->setGridClickServices(&kv::boardGridClickServices());
    FRM_ORD->groupButtons()->btnRegDeviceClickHook = [] { openRegDeviceAdmin(FRM_ORD); };
    // "선택인쇄" prints the selected parcels' labels.
    FRM_ORD->toolbar()->sameDayLabelPrinter = &labelService;
    // A double-click on the caller-ID lamp (its picture or its indicator) reconnects the caller-ID server
    // while it is not connected; a failed attempt shows nothing of its own.
    FRM_ORD->toolbar()->CIG_CIDDblClickHook = [] {
        if (FRM_MAIN && !FRM_MAIN->idtCID->isConnected() && !FRM_MAIN->fnc_cid_conf())
            proc_WriteLog(QStringLiteral("CIG_CID: the caller-ID server is not connected"));
    };
    installCallerIdServer(FRM_MAIN);
    // With the order-driven dispatch board, the board's rider choice brings that board up instead.
    FRM_ORD->orderMenu()->openOrderDrivenBoard = [] {
        if (FRM_MAIN && (!FRM_WORK_CONTROL_O || !FRM_WORK_CONTROL_O->isVisible()))
            FRM_MAIN->btnMainTopWorkControlClick();
    };
    // The order menu's card slips: the main window's routine, shared with the past orders.
    FRM_ORD->orderMenu()->procCardApprList = [](const QString &ordNo, const QString &gubun) {
        if (FRM_MAIN)
            FRM_MAIN->procCardApprList(ordNo, gubun);
    };
    // The order menu's "직접입력": the main window's compose window, made here when the loader has not yet.
    FRM_ORD->orderMenu()->openComposeMessage = [](const TMSG_LIST &msg, const QString &receiptNo,
                                                  const QString &grpName) {
        if (!FRM_SEND_MSG) {
            auto *w = new TFRM_SEND_MSG(FRM_MAIN);
            FRM_SEND_MSG = w;
            QObject::connect(w, &QObject::destroyed, w, [w] {
                if (FRM_SEND_MSG == w)
                    FRM_SEND_MSG = nullptr;
            });
        }
        FRM_SEND_MSG->startTo(msg, receiptNo, grpName);
    };
    // "묶음배송" of the board's order menu: the bundle window over the main window.
    FRM_ORD->orderMenu()->openBundleWindow = [] { kv::orders::openBundleWindow(FRM_MAIN, FRM_ORD); };
    // "묶음배송" of the same-day tabs: the bundle-delivery grouping window, owned by the order board.
    FRM_ORD->groupButtons()->btnA3GroupClickHook = [] { kv::dispatch::openGroupingWindow(FRM_ORD); };
    login::installLoginHook();
    // Some services are installed by the main window once the user has logged in: the start-up after the
    // login checks the whole list (logMissingServices).
    logStandIns();
    return true;
}

namespace {
// The network caller-ID client of the main window: its settings, where its calls go, and its lamp.
void installCallerIdServer(TFRM_MAIN *main)
{
    kv::cid::CidServerClient *c = main->idtCID;
    c->settings = [] {
        kv::cid::ServerSettings s;
        s.host = CID_INFO.SERVER_IP.str();
        s.port = CID_INFO.PORT > 0 ? CID_INFO.PORT : 20005;
        s.extension = CID_INFO.NaeSun.str();
        s.framing = CID_INFO.IGubun == 0 ? kv::cid::Framing::Classic : kv::cid::Framing::New;
        return s;
    };
    c->route = [main](const HEADER &call) { main->proc_New_Cid(call); };
    // A call over the second's routing allowance is written into the day's history only; the history tab
    // shows it at its next reload (a routed call, or the user's own look).
    c->keep = [](const HEADER &call) {
        if (!func_HasAuthGrade(3))
            return;
        try {
            proc_WriteCidLog(call);
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("proc_WriteCidLog Err : ") + QString::fromLocal8Bit(e.what()));
        }
    };
    // Told after the poll that held calls back has ended, so the box never stands inside the poll.
    c->callsHeldBack = [main] {
        QTimer::singleShot(0, main, [] {
            func_ShowMsg(QStringLiteral("발신번호(CID) 서버에서 1초에 %1건이 넘는 전화가 들어옵니다.\r\n넘는 전화는 "
                                        "접수창을 열지 않고 CID내역에만 남깁니다.")
                             .arg(kv::cid::kRoutedCallsPerSecond),
                         QStringLiteral("I"));
        });
    };
    c->isFirstInstance = [] { return gi_FirstInstance == 1; };
    // The board's lamp: active with picture 0 while polling, inactive with picture 1 otherwise.
    c->showLamp = [main](bool active) {
        if (!FRM_ORD)
            return;
        FRM_ORD->AWP_CID_STAT->setEnabled(active);
        main->proc_Load_image(active ? 0 : 1, FRM_ORD->CIG_CID);
    };
    c->hostRejected = [main] {
        func_ShowMsg(QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!"),
                     QStringLiteral("I"));
        main->showWorkScreen(main->keptScreen(QStringLiteral("FRM_CONFIG")));
    };
}
} // namespace

void logMissingServices()
{
    for (const QString &name : missingServices())
        proc_WriteLog(QStringLiteral("SERVICE MISSING: ") + name + QStringLiteral(" is not installed"));
}

QStringList missingServices()
{
    // Every hook registers its name where it is declared (foundation/system/services.h): each one that
    // exists now and holds nothing is missing, and so is one that was asked for while it was missing.
    QStringList missing = emptyServiceSlots();
    for (const QString &name : reportedMissingServices())
        if (!missing.contains(name))
            missing << name;
    return missing;
}

void destroyProgramWindows()
{
    bindDeviceReconnector(nullptr);
    g_devices.reset();
    if (FRM_MAIN)
        FRM_MAIN->proc_SubFormClose(0);
    delete FRM_MAIN; // owns every other long-lived window
    FRM_MAIN = nullptr;
    FRM_CHR_MAIN = nullptr;
    FRM_ORD_OLD = nullptr;
    FRM_ORD = nullptr;
    FRM_ACP = nullptr;
    frmCardApprList = nullptr;
    frmChrome = nullptr;
    frmAd = nullptr;
    frmSessionTimeSet = nullptr;
    // The session's connection ends with the windows that used it (a closed main window ended it already).
    proc_FreeTcpClient(go_TcpClient);
}

int runProgram()
{
    if (!startProgram())
        return 0;
    FRM_MAIN->show();
    const int rc = QApplication::exec();
    destroyProgramWindows();
    return rc;
}

} // namespace kv
