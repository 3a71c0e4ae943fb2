#pragma once
// The top menu without its window: which button a user may press, which button belongs to a work screen,
// where a new intake window goes and the web addresses the menu opens. The main window binds these.

#include <QList>
#include <QString>

namespace kv::menu {

// Who is logged in, as far as the menu rights care.
struct RightsInput
{
    QString userTypeCd;          // first character = user kind
    int authGrade = 99;          // smaller = more rights; grade g passes when authGrade <= g
    int sameDayNormalType = 0;   // USER_INFO.SAMEDAY_NORMAL_TYPE
    bool branchDispatch = false; // USER_INFO.BR_DVRY_YN = "Y"
    bool dvryManager = false;    // USER_INFO.DVRY_MNG_YN = "Y"
    bool printerInUse = false;   // a receipt printer is in use
};

// One button: may it be pressed, is it shown at all.
struct ButtonRight
{
    bool enabled = false;
    bool visible = true;
    bool operator==(const ButtonRight &o) const { return enabled == o.enabled && visible == o.visible; }
};

struct Rights
{
    ButtonRight home, intake, print, board, pastOrders, product, config, admin, calculate, worker, myInfo, statistic,
        workControl, refresh, remote;
};

Rights menuRights(const RightsInput &in);

// Object name of the top-menu button that stands for a work screen ("FRM_ORD" -> "cxButton5"); empty
// for a name that has no button.
QString buttonForScreen(const QString &screen);
// The screens that are created on first use and then kept, in the order of the menu.
QList<QString> keptScreens();

// The screen an intake window returns to when it closes: 2 past orders, 1 live board, 0 none.
int returnScreenFor(const QString &curForm);

// First slot whose window is not visible (-1: all in use).
int firstFreeSlot(const QList<bool> &windowVisible);
// First page in [from, to] whose tab is hidden (-1: none).
int firstHiddenPage(const QList<bool> &tabVisible, int from, int to);

// Where a new intake window of a kind goes.
struct SlotChoice
{
    int slot = -1; // index into FRM_ACP_LIST (0..4) or FRM_ACP_QUICK (5..9); -1: all windows are open
    int page = -1; // page of the intake host; -1 when no hidden page is left
    QString caption;
};
// courier false: delivery windows 0..4 on pages 0..4; true: courier windows 5..9 on pages 6..10.
// windowVisible holds the five windows of the kind, tabVisible all twelve pages of the host.
SlotChoice chooseIntakeSlot(bool courier, const QList<bool> &windowVisible, const QList<bool> &tabVisible);

// Which kind of intake the "접수" button opens.
enum class IntakeKind
{
    None,
    Delivery,
    Courier,
    Ask
};
IntakeKind intakeKind(bool hasDeliveryStore, bool hasCourierStore);
// The answer of the choice box: 6 delivery, 7 courier, anything else none.
IntakeKind intakeKindFromAnswer(int answer);

// Caption of a modify page: "수정[" + the order's status text + "-" + number + "]".
QString modifyCaption(const QString &statusText, const QString &num);

struct HomeInput
{
    QString baseUrl; // gs_UrlMainHome
    QString userTypeCd, id, name, groupName, hd, br, st, brStCode;
};
// The home page's address. Every value is percent-encoded as UTF-8: a group name holding "&", "#", "+"
// or a space must stay one query value.
QString homePageUrl(const HomeInput &in);

// The administrator page: page2, replaced by each of a, b, c that is not empty (the last one wins).
QString adminPageUrl(const QString &page2, const QString &a, const QString &b, const QString &c);

// The message the administrator web shows when the group is not in order ("" for kinds that get none).
QString adminBlockedMessage(const QString &userTypeCd);
// The box when no browser of the PC takes the administrator page's address.
inline const QString kAdminWebNoBrowser =
    QStringLiteral("관리자웹을 열 수 있는 브라우저가 없습니다.\r\n기본 브라우저를 설정한 뒤 다시 시도하세요.");

// Which dispatch board the "관제" button shows (ViewWorkControlType "2" rider, "3" map, else order-driven),
// and which of the existing boards are freed when it does.
enum class Board
{
    Rider,
    Map,
    Order
};
Board boardForType(const QString &viewWorkControlType);
struct BoardSwitch
{
    bool freeRider = false, freeMap = false, freeOrder = false;
};
BoardSwitch boardSwitch(Board shown);

} // namespace kv::menu
