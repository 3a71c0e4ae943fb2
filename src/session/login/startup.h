#pragma once
// The logic of the start-up after the login: the machine id sent with the login, the menu rights by
// user kind and grade, and the hooks through which the top menu, the order board and the delivery
// groups take part. The window side is TFRM_MAIN::Proc_Initialization (frm_main_startup.cpp).

#include "foundation/system/services.h"

#include <QString>

#include <functional>

struct TUSER_INFO;

namespace kv::startup {

// "[A]" + the volume serial of the program's drive, at most 40 characters.
QString machineId();

// The desktop link to the remote-support client: made when the desktop holds none yet (neither a
// Windows ".lnk" nor a ".desktop" launcher of that name) and the client exists. True when a link was made.
inline const QString remoteSupportLinkName = QStringLiteral("관리자_원격지원");
bool remoteSupportLink(const QString &clientPath);
// Where the remote-support client is installed (64-bit and 32-bit program folders).
QString remoteSupportClient(bool is64Bit);

// Which top-menu buttons the user may use (true = enabled / visible).
struct MenuRights
{
    bool admin = false;     // btnMainTopAdmin "관리자웹"
    bool statistic = false; // btnMainTopStatistic "통계"
    bool calculate = false; // btnMainTopCalculate "정산"
    bool calculateVisible = false;
    bool intake = false;       // cxButton1 "접수"
    bool pastDelivery = false; // cxButton14 "과거배송"
    bool product = false;      // btnMainTopProduct "상품"
    bool worker = false;       // btnMainTopWorker "직원"
    bool workerVisible = false;
    bool myInfo = false; // btnMainTopMyInfo "가맹점"
    bool myInfoVisible = false;
    bool settings = false;           // cxButton7 "설정"
    bool sidePanels = false;         // ATP_MAIN
    bool board = false;              // cxButton5 "배달&&TAKE"
    bool groupSettings = false;      // btnDvryGrpSet of the order board
    bool workControlVisible = false; // btnMainTopWorkControl "관제"
    bool connectViewMoved = false;   // pnlConnectView takes btnDvryGrpSet's place
    bool print = false;              // btnMainTopPrint "인쇄"
};

MenuRights menuRights(const TUSER_INFO &user, bool anyPrinterUsed);

// The parts of the start-up owned by other windows. applyMenuRights is a service the program installs (a
// missing one is reported); the others are test seams, and an empty one takes the main window's own step.
struct Hooks
{
    kv::Hook<void(const MenuRights &)> applyMenuRights{"startup.applyMenuRights"}; // the top menu and the side strip
    kv::Hook<void()> loadGrid{"startup.loadGrid"};                                 // the live board's grid layout
    std::function<void()> loadDeliveryGroups;                                      // head-office and branch users
    std::function<void()> checkContracts;                                          // user type "5000"
    std::function<void()> prepareSidePanels;                                       // branch picker, rider panel columns
    // Asks the keep time on a first login; empty: the keep-time window is shown modally.
    std::function<void()> askKeepTime;
};
Hooks &hooks();

} // namespace kv::startup
