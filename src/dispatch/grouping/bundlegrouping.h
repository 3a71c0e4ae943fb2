#pragma once
// The bundle-delivery grouping window "묶음배송" without its window: the counters over the same-day orders
// the order board shows, the group list of the server with its stamp, the group page's markers (an
// ungrouped order alone, a group as one marker at its first member), choosing a group, adding and taking
// out orders by marker clicks, saving a group's members and registering a new group. The same-day rows
// come from the order board's grid as it shows them, in view order; requests, boxes and the log through
// GroupingServices; the page through a PageSink whose calls are held until the page has loaded.

#include "channel/outcome.h"
#include "channel/servicecalls.h"
#include "dispatch/mappage.h"
#include "foundation/records/rowmodel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractItemModel;

namespace kv::dispatch {

inline const QString kGroupListProc = QStringLiteral("CS01_54_V01");
inline const QString kGroupRegisterProc = QStringLiteral("CS01_52_V01");
inline const QString kGroupMemberProc = QStringLiteral("CS01_55_V01");
inline const QString kGroupPagePath = QStringLiteral("/windows/kakaoDvryMap_V02.html");
// Every request of the window: its call type, its time-out and the page size of the group list.
inline const QString kGroupCallType = QStringLiteral("ADM3");
inline constexpr int kGroupTimeoutMs = 30000;
inline const QString kGroupPageCount = QStringLiteral("3000");

// One same-day order as the order board's grid shows it.
struct GroupSourceRow
{
    QString ordNo, lat, lng, addr, grpNo, grpName, grpAddNo;
};

// The same-day orders of a grid as it shows them: its rows in their order (a filtered or sorted view gives
// what the user sees), each column found by its component name ("grdA3Col_ORD_NO" in the header's
// UserRole); the address is part 4, a space and part 6.
QList<GroupSourceRow> groupSourceRows(const QAbstractItemModel *model);

// A group as drawn on the page: represented by its first member.
struct TORD_GROUP_LIST
{
    QString GROUP_NO, ORD_NO, GROUP_NAME, lat_y, lng_x, addr;
    int CNT = 0;
    int GROUP_ADD_NO = 0;
};

// A group of the group list (ccbGroup): number, name, the server's tag.
struct GroupItem
{
    QString no, name;
    int tag = 0;
};

// A row of the selection grid (grdGroupTableView).
struct GroupMember
{
    int addNo = 0;
    QString addr, grpNo, ordNo, lng, lat, grpName;
};

// The selection grid (grdGroupTableView): the "X" button, the position and the address shown; group
// number, order number, longitude, latitude and group name kept hidden.
QList<kv::GridColumn> groupMemberColumns();
// Writes the members into the grid, one row each in their order.
void fillGroupMemberRows(kv::TextRowModel &rows, const QList<GroupMember> &members);

// The detail window's grid (grdGroupDetailTableView): the "삭제" tick, the group name, the "수정" button and
// the group number kept hidden.
QList<kv::GridColumn> groupDetailColumns();
// Writes the detail rows (the groups, last first), every tick off.
void fillGroupDetailRows(kv::TextRowModel &rows, const QList<GroupItem> &detailRows);
// The ticked rows of the detail grid.
int checkedDetailRows(const kv::TextRowModel &rows);

// The group list's paged request, the writes of groups and members, boxes, the log and the clock.
class GroupingServices : public kv::ServiceCalls, public kv::RequestCalls, public kv::PagedCalls, public kv::ClockCalls
{
public:
    virtual ~GroupingServices() = default;
    // The same-day orders the order board shows, in view order.
    virtual QList<GroupSourceRow> shownRows() = 0;
    // Reads the order board's same-day orders again from the server (their groups and positions).
    virtual void reloadOrders() = 0;
};

// The real neighbours: the connection, func_ShowMsg, the log, the clock and the order board's same-day grid.
class ChannelGroupingServices : public kv::ChannelCalls<GroupingServices>
{
public:
    QList<GroupSourceRow> shownRows() override;
    void reloadOrders() override;
};

class BundleGrouping
{
public:
    BundleGrouping(GroupingServices &services, PageSink &page);

    // ---- The page: calls wait until it has loaded ----
    void pageLoadStarted();
    void pageLoaded();
    bool pageReady() const { return m_loaded; }

    // ---- Labels ----
    QString lblAllDelivery, lblIngDelivery, lblFinishDelivery, lblIngTime, lblRightTopGrpNm, lblRightTopOrd;
    QString chosenGroup;   // the tag of lblRightTopGrpNm: the chosen group's number ("" none)
    int selectedCount = 0; // the tag of lblRightTopOrd
    bool bGrpChk = false;
    // The stamp of the group count (gsGrpSyncDate) the next count request carries.
    const QString &countStamp() const { return m_countStamp; }
    QList<GroupItem> groups;    // ccbGroup
    QList<GroupMember> members; // grdGroupTableView, sorted by addNo
    // The group the combo shows; empty: no selection.
    QString comboGroup;
    // Registration panel pnlGroup.
    bool registerShown = false;

    // ---- Operations ----
    void FormShow();
    void procInitView();
    void procGroupCount();
    // The group list read again; false when it did not come (no reply, a refused or unreadable page).
    bool procGroupLoad();
    void procMapMarker();
    void procSetLocation();
    void procPutMap(const QString &ordNo, const QString &lat, const QString &lng, const QString &addr,
                    const QString &grpName, const QString &grpNo, const QString &grpCount);
    // The combo closed with a group chosen.
    void ccbGroupPropertiesCloseUp(const QString &grpNo);
    // An alert of the page.
    void Chromium1Jsdialog(const QString &text);
    // "X" on a member row.
    void grdGroupChkPropertiesButtonClick(int row);
    // "묶음설정": true when nothing is pending afterwards (saved, or nothing to save). A refused emptying
    // of the group shows the server's text and keeps the chosen members; one whose reply was lost is told
    // as unknown, the group list and the board are read again, and the members are kept as well. After the
    // emptying, a member refused (its text shown) or lost (told unknown once) has the group list and the
    // board read again, so that they show what the server holds.
    bool btnSaveClick();
    // The group emptied on the server before its members are written; nothing when no group is chosen.
    std::optional<kv::Outcome> funcGroupReset();
    // "등록" shows the registration panel; "등록하기" and "취소하기".
    void showRegister() { registerShown = true; }
    // "등록하기": true when the group is registered (or the list read after a lost reply shows it). After a
    // reply lost while the list could not be read either, no registration is sent before a list read has
    // come: each press reads it instead, and while it still fails the user is told to wait.
    bool btnGroupSaveClick(const QString &name);
    void btnGrpCloseClick() { registerShown = false; }
    // "닫기": true when the window is to close (a save the user asked for that did not end done keeps it).
    bool btnCloseClick();
    // Every close, also by the title bar: the page is cleared, and so are the choice and pending changes.
    void FormClose();
    // The detail window's rows: the groups, last first.
    QList<GroupItem> detailRows() const;
    // The detail window's "저장" and "수정": no server procedure renames or deletes a group.
    void detailSave(int checkedRows);

    // The page call of a JSON document: name + " (" + the document as a string literal + ")".
    static QString pageCall(const QString &function, const QByteArray &json);
    // {"dvryData":[...]}, each marker with its seven texts.
    struct DvryMarker
    {
        QString ordNo, lat, lng, addr, grpName, grpNo, grpCount;
    };
    static QByteArray dvryJson(const QList<DvryMarker> &markers);

private:
    void run(const QString &statement);
    // After a request whose outcome is unknown: the group list and the board are read again, then the user
    // is told. True when the group list came.
    bool tellUnknownAndReread();
    // The group list (keeping the group the combo shows) and the board's same-day orders read again; true
    // when the group list came.
    bool reread();
    void putBackCurrent();
    // No group chosen, no members, nothing pending.
    void clearChoice();
    const GroupItem *group(const QString &no) const;
    void addGroup(const QString &no, const QString &name, int tag = 0);
    QString address(const GroupSourceRow &r) const { return r.addr; }

    GroupingServices &m_services;
    PageSink &m_page;
    bool m_loaded = false;
    QString m_countStamp;
    QStringList m_held;
    QString m_registerDue; // a group whose registration's reply was lost, the list not read since
};

} // namespace kv::dispatch
