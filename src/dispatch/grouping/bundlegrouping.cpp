#include "dispatch/grouping/bundlegrouping.h"

#include "channel/jsonwriter.h"
#include "channel/reply.h"
#include "channel/rereadhold.h"
#include "foundation/records/globals.h"
#include "foundation/text/params.h"

#include <QAbstractItemModel>
#include <QHash>

#include <algorithm>
#include <utility>

namespace kv::dispatch {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int toIntOr0(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A chosen group: a number other than zero. Group numbers are the server's keys and may be past a 32-bit
// integer; read as one, such a group would count as none and its save would send nothing.
bool groupChosen(const QString &t)
{
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    return ok && n != 0;
}

QString userKind()
{
    return USER_INFO.USER_TYPE_CD.str().left(1);
}

} // namespace

QList<GroupSourceRow> groupSourceRows(const QAbstractItemModel *model)
{
    QList<GroupSourceRow> out;
    if (!model)
        return out;
    QHash<QString, int> cols;
    for (int c = 0; c < model->columnCount(); ++c)
        cols.insert(model->headerData(c, Qt::Horizontal, Qt::UserRole).toString(), c);
    auto cell = [&](int r, const char *name) {
        const int c = cols.value(QStringLiteral("grdA3Col_") + QLatin1String(name), -1);
        return c >= 0 ? model->index(r, c).data(Qt::EditRole).toString() : QString();
    };
    for (int r = 0; r < model->rowCount(); ++r) {
        out.append({cell(r, "ORD_NO"), cell(r, "EA_LAT_Y"), cell(r, "EA_LNG_X"),
                    cell(r, "EA_ADDR_4") + QLatin1Char(' ') + cell(r, "EA_ADDR_6"), cell(r, "ORD_GRP_NO"),
                    cell(r, "ORD_GRP_NAME"), cell(r, "ORD_GRP_ADD_NO")});
    }
    return out;
}

QList<kv::GridColumn> groupMemberColumns()
{
    return {{QStringLiteral("grdGroupChk"), QString(), true, false, false},
            {QStringLiteral("grdGroupAddNo"), QStringLiteral("번호"), true, false, true},
            {QStringLiteral("grdGroupAddr"), QStringLiteral("주소"), true, false, false},
            {QStringLiteral("grdGroupNo"), QStringLiteral("그룹고유번호"), false, false, false},
            {QStringLiteral("grdOrdNo"), QStringLiteral("주문번호"), false, false, false},
            {QStringLiteral("grdGroupX"), QString(), false, false, false},
            {QStringLiteral("grdGroupY"), QString(), false, false, false},
            {QStringLiteral("grdGroupName"), QString(), false, false, false}};
}

void fillGroupMemberRows(kv::TextRowModel &rows, const QList<GroupMember> &members)
{
    rows.beginBulk();
    rows.clearRows();
    for (const GroupMember &m : members)
        rows.appendRow({QStringLiteral("X"), m.addNo, m.addr, m.grpNo, m.ordNo, m.lng, m.lat, m.grpName});
    rows.endBulk();
}

QList<kv::GridColumn> groupDetailColumns()
{
    return {{QStringLiteral("grdGroupDetailChk"), QStringLiteral("삭제"), true, false, false},
            {QStringLiteral("grdGroupDetailName"), QStringLiteral("묶음그룹명"), true, false, false},
            {QStringLiteral("grdGroupDetailbutton"), QString(), true, false, false},
            {QStringLiteral("grdGroupDetailGrpNo"), QString(), false, false, false}};
}

void fillGroupDetailRows(kv::TextRowModel &rows, const QList<GroupItem> &detailRows)
{
    rows.beginBulk();
    rows.clearRows();
    for (const GroupItem &g : detailRows)
        rows.appendRow({QStringLiteral("N"), g.name, QStringLiteral("수정"), QString()});
    rows.endBulk();
}

int checkedDetailRows(const kv::TextRowModel &rows)
{
    int n = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        n += rows.cell(r, QStringLiteral("grdGroupDetailChk")).toString() == QLatin1String("Y");
    return n;
}

BundleGrouping::BundleGrouping(GroupingServices &services, PageSink &page) : m_services(services), m_page(page)
{
}

// ---- the page ----

void BundleGrouping::pageLoadStarted()
{
    m_loaded = false;
}

void BundleGrouping::pageLoaded()
{
    m_loaded = true;
    // Calls made while the page was loading reach it now, in their order.
    const QStringList held = std::exchange(m_held, {});
    for (const QString &s : held)
        m_page.runScript(s);
}

void BundleGrouping::run(const QString &statement)
{
    if (m_loaded)
        m_page.runScript(statement);
    else
        m_held.append(statement);
}

QString BundleGrouping::pageCall(const QString &function, const QByteArray &json)
{
    return function + QStringLiteral(" (") + jsLiteral(QString::fromUtf8(json)) + QLatin1Char(')');
}

QByteArray BundleGrouping::dvryJson(const QList<DvryMarker> &markers)
{
    QByteArray out = QByteArrayLiteral("{\"dvryData\":[");
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const DvryMarker &m = markers.at(i);
        JsonObjectWriter w;
        w.add(QLatin1StringView("ord_no"), m.ordNo);
        w.add(QLatin1StringView("lat_y"), m.lat);
        w.add(QLatin1StringView("lng_x"), m.lng);
        w.add(QLatin1StringView("addr"), m.addr);
        w.add(QLatin1StringView("grp_name"), m.grpName);
        w.add(QLatin1StringView("grp_no"), m.grpNo);
        w.add(QLatin1StringView("grp_count"), m.grpCount);
        if (i > 0)
            out.append(',');
        out.append(w.finish());
    }
    out.append("]}");
    return out;
}

void BundleGrouping::procSetLocation()
{
    JsonObjectWriter loc;
    loc.add(QLatin1StringView("lat_y"), USER_INFO.ST_LAT_Y.str());
    loc.add(QLatin1StringView("lng_x"), USER_INFO.ST_LNG_X.str());
    loc.add(QLatin1StringView("map_lev"), QStringLiteral("4"));
    run(pageCall(QStringLiteral("fncLocationSetMap"), QByteArrayLiteral("{\"location\":") + loc.finish() + '}'));
}

void BundleGrouping::procPutMap(const QString &ordNo, const QString &lat, const QString &lng, const QString &addr,
                                const QString &grpName, const QString &grpNo, const QString &grpCount)
{
    run(pageCall(QStringLiteral("fncPutMap"), dvryJson({{ordNo, lat, lng, addr, grpName, grpNo, grpCount}})));
}

// ---- showing ----

void BundleGrouping::FormShow()
{
    procInitView();
    procGroupCount();
    procGroupLoad();
    procMapMarker();
}

void BundleGrouping::procInitView()
{
    lblAllDelivery = lblIngDelivery = lblFinishDelivery = QStringLiteral("0건");
    lblIngTime = m_services.now().toString(QStringLiteral("yyyy년 MM월 dd일 HH:mm분"));
    lblRightTopGrpNm = QStringLiteral("묶음그룹명");
    clearChoice();
}

void BundleGrouping::clearChoice()
{
    // A window shown again starts without a group: a choice, members or pending changes kept from before
    // would send the old group's members (or empty it on the server) at the next "묶음설정".
    bGrpChk = false;
    chosenGroup.clear();
    comboGroup.clear();
    members.clear();
    selectedCount = 0;
    lblRightTopOrd = QStringLiteral("선택 0건");
}

const GroupItem *BundleGrouping::group(const QString &no) const
{
    for (const GroupItem &g : groups)
        if (g.no == no)
            return &g;
    return nullptr;
}

void BundleGrouping::addGroup(const QString &no, const QString &name, int tag)
{
    if (no.isEmpty())
        return;
    for (GroupItem &g : groups) {
        if (g.no == no) {
            if (tag != 0)
                g.tag = tag;
            return;
        }
    }
    groups.append({no, name, tag});
}

void BundleGrouping::procGroupCount()
{
    // The rows the order board shows, in view order.
    const QList<GroupSourceRow> rows = m_services.shownRows();
    QStringList distinct;
    int grouped = 0;
    for (const GroupSourceRow &r : rows) {
        if (r.grpNo.isEmpty() || r.grpName.isEmpty())
            continue;
        ++grouped;
        if (!distinct.contains(r.grpNo))
            distinct.append(r.grpNo);
        addGroup(r.grpNo, r.grpName);
    }
    comboGroup.clear();
    lblFinishDelivery =
        QString::number(distinct.size()) + QStringLiteral("그룹 / ") + QString::number(grouped) + QStringLiteral("건");
    lblAllDelivery = QString::number(rows.size()) + QStringLiteral("건");
}

bool BundleGrouping::procGroupLoad()
{
    const std::optional<QString> params = kv::joinParams(
        {USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str(), m_countStamp});
    if (!params)
        return false;
    const QStringList pages =
        kv::pageTexts(m_services.pages(kGroupListProc, kGroupCallType, *params, kGroupPageCount, kGroupTimeoutMs));
    if (pages.isEmpty()) {
        m_services.log(kGroupListProc + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    // The first page's stamp is kept for the next request once every page was read: a list cut short by a
    // failed page keeps the stamp sent, so the next load brings the groups of the pages not read.
    QString stamp;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const kv::ServerReply reply = kv::ServerReply::parse(pages.at(p));
        if (!reply.isSuccess()) {
            m_services.log(kGroupListProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') +
                           reply.msg());
            return false;
        }
        if (p == 0)
            stamp = reply.val();
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QString no = reply.rowValue(1, r, 0), name = reply.rowValue(1, r, 1);
            if (!name.isEmpty())
                addGroup(no, name, toIntOr0(reply.rowValue(1, r, 2)));
        }
    }
    m_countStamp = stamp;
    comboGroup.clear();
    return true;
}

void BundleGrouping::procMapMarker()
{
    const QList<GroupSourceRow> rows = m_services.shownRows();
    QList<DvryMarker> markers;
    QList<TORD_GROUP_LIST> grouped;
    for (const GroupSourceRow &r : rows) {
        if (!r.grpNo.isEmpty()) {
            const int pos = toIntOr0(r.grpAddNo);
            auto it = std::find_if(grouped.begin(), grouped.end(),
                                   [&](const TORD_GROUP_LIST &g) { return g.GROUP_NO == r.grpNo; });
            if (it == grouped.end()) {
                grouped.append({r.grpNo, r.ordNo, r.grpName, r.lat, r.lng, address(r), 1, pos});
                continue;
            }
            ++it->CNT;
            // The member first in the group stands for it; a tie keeps the earlier row.
            if (pos < it->GROUP_ADD_NO) {
                it->ORD_NO = r.ordNo;
                it->GROUP_NAME = r.grpName;
                it->lat_y = r.lat;
                it->lng_x = r.lng;
                it->addr = address(r);
                it->GROUP_ADD_NO = pos;
            }
        } else if (!r.ordNo.isEmpty()) {
            markers.append({r.ordNo, r.lat, r.lng, address(r), QString(), QString(), QString()});
        }
    }
    for (const TORD_GROUP_LIST &g : std::as_const(grouped)) {
        markers.append({g.ORD_NO, g.lat_y, g.lng_x, g.addr, g.GROUP_NAME, g.GROUP_NO, QString::number(g.CNT)});
        addGroup(g.GROUP_NO, g.GROUP_NAME);
    }
    comboGroup.clear();
    run(pageCall(QStringLiteral("fncSetMap"), dvryJson(markers)));
}

// ---- choosing a group ----

void BundleGrouping::putBackCurrent()
{
    if (members.isEmpty())
        return;
    const GroupMember &m = members.first();
    const GroupItem *g = group(chosenGroup);
    procPutMap(m.ordNo, m.lat, m.lng, m.addr, g ? g->name : m.grpName, chosenGroup, QString::number(members.size()));
}

void BundleGrouping::ccbGroupPropertiesCloseUp(const QString &grpNo)
{
    if (bGrpChk) {
        m_services.showMsg(QStringLiteral("진행중인 그룹이 있습니다."), QStringLiteral("I"));
        comboGroup = chosenGroup;
        return;
    }
    if (grpNo != chosenGroup)
        putBackCurrent();
    const GroupItem *g = group(grpNo);
    comboGroup = grpNo;
    lblRightTopGrpNm = QStringLiteral("묶음그룹명 : ") + (g ? g->name : QString());
    chosenGroup = grpNo;
    members.clear();
    const QList<GroupSourceRow> rows = m_services.shownRows();
    for (const GroupSourceRow &r : rows) {
        if (r.grpNo == grpNo)
            members.append({toIntOr0(r.grpAddNo), address(r), r.grpNo, r.ordNo, r.lng, r.lat, r.grpName});
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const GroupMember &a, const GroupMember &b) { return a.addNo < b.addNo; });
    selectedCount = int(members.size());
    lblRightTopOrd = QStringLiteral("선택 ") + QString::number(selectedCount) + QStringLiteral("건");
    lblIngDelivery = QString::number(selectedCount) + QStringLiteral("건");
    run(QStringLiteral("fncGrpMarkerDel (") + jsLiteral(grpNo) + QLatin1Char(')'));
}

void BundleGrouping::Chromium1Jsdialog(const QString &text)
{
    const QStringList f = text.split(QLatin1Char('|'));
    if (f.size() < 7 || f.at(0) != QLatin1String("N"))
        return;
    // f[1..7]: order, latitude, longitude, address, group number, group name, group count.
    const QString ordNo = f.at(1), lat = f.at(2), lng = f.at(3), addr = f.at(4), grpNo = f.at(5), grpName = f.at(6);
    const QString count = f.value(7);
    if (!grpNo.isEmpty()) {
        if (!chosenGroup.isEmpty() && bGrpChk) {
            procPutMap(ordNo, lat, lng, addr, grpName, grpNo, count);
            return;
        }
        // Choosing puts the current group back as one marker when it is another group; drawing it here as
        // well would leave the page two markers of one group.
        ccbGroupPropertiesCloseUp(grpNo);
        return;
    }
    if (chosenGroup.isEmpty()) {
        procPutMap(ordNo, lat, lng, addr, QString(), QString(), QString());
        return;
    }
    // A second click on an order the group already lists adds nothing: the save would send it twice.
    if (std::any_of(members.cbegin(), members.cend(), [&ordNo](const GroupMember &m) { return m.ordNo == ordNo; }))
        return;
    members.append({int(members.size()) + 1, addr, QString(), ordNo, lng, lat, QString()});
    ++selectedCount;
    lblRightTopOrd = QStringLiteral("선택 ") + QString::number(selectedCount) + QStringLiteral("건");
    bGrpChk = true;
}

void BundleGrouping::grdGroupChkPropertiesButtonClick(int row)
{
    if (row < 0 || row >= members.size())
        return;
    const GroupMember m = members.at(row);
    if (m_services.showMsg(m.addr + kCrLf + QStringLiteral("삭제하시겠습니까? "), QStringLiteral("Q")) != 1)
        return;
    procPutMap(m.ordNo, m.lat, m.lng, m.addr, QString(), QString(), QString());
    members.removeAt(row);
    bGrpChk = true;
}

// ---- saving ----

std::optional<kv::Outcome> BundleGrouping::funcGroupReset()
{
    if (!groupChosen(chosenGroup))
        return std::nullopt;
    const std::optional<QString> params =
        kv::joinParams({QStringLiteral("4"), QString(), chosenGroup, QString(), USER_INFO.ID, userKind()});
    if (!params)
        return std::nullopt;
    const kv::Outcome o = m_services.write(kGroupMemberProc, kGroupCallType, *params, kGroupTimeoutMs);
    if (!o.done())
        m_services.log(o.logLine(kGroupMemberProc));
    return o;
}

bool BundleGrouping::tellUnknownAndReread()
{
    const bool listRead = reread();
    m_services.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
    return listRead;
}

bool BundleGrouping::reread()
{
    // The list read again keeps the group the combo shows: a kept choice stays shown with its members.
    const QString shown = comboGroup;
    const bool listRead = procGroupLoad();
    comboGroup = shown;
    m_services.reloadOrders();
    return listRead;
}

bool BundleGrouping::btnSaveClick()
{
    if (bGrpChk) {
        if (m_services.showMsg(lblRightTopGrpNm + kCrLf + QStringLiteral("저장하시겠습니까? "), QStringLiteral("Q")) !=
            1) {
            m_services.showMsg(lblRightTopGrpNm + kCrLf + QStringLiteral("변동된 내용이 있습니다."),
                               QStringLiteral("I"));
            return false;
        }
        const std::optional<kv::Outcome> reset = funcGroupReset();
        if (reset && reset->refused()) {
            // Nothing was emptied and no member sent: the members stay chosen as the user left them.
            m_services.showMsg(reset->userText(QString(), QStringLiteral("실패했습니다.")), reset->boxKind());
            return false;
        }
        if (reset && reset->unknown()) {
            // The group may or may not have been emptied: no member is sent, and the choice is kept.
            tellUnknownAndReread();
            return false;
        }
        if (reset) {
            bool lost = false, refused = false;
            for (const GroupMember &m : std::as_const(members)) {
                // Order numbers carry a letter prefix ("P" for same-day parcels): a row is skipped only when it
                // has no number at all; read as an integer, every real order would be skipped.
                const QString no = m.ordNo.trimmed();
                if (no.isEmpty() || no == QLatin1String("0"))
                    continue;
                const std::optional<QString> params =
                    kv::joinParams({QStringLiteral("1"), m.ordNo, chosenGroup, QString(), USER_INFO.ID, userKind()});
                if (!params) {
                    // Not sent: the emptied group lacks this member, as after a refusal, and the user is told.
                    m_services.log(kGroupMemberProc + QStringLiteral(": a value holds the separator ") + m.ordNo);
                    m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
                    refused = true;
                    continue;
                }
                const kv::Outcome o = m_services.write(kGroupMemberProc, kGroupCallType, *params, kGroupTimeoutMs);
                if (o.done())
                    continue;
                m_services.log(o.logLine(kGroupMemberProc));
                if (o.unknown()) {
                    lost = true;
                } else {
                    refused = true;
                    m_services.showMsg(o.userText(QString(), QStringLiteral("실패했습니다.")), o.boxKind());
                }
            }
            // A member whose reply was lost may or may not be in the group: told once for the whole save. A
            // refused member is not in it, though the group was emptied: either way the members as the user
            // chose them are not what the server holds, so the group list and the board are read again.
            if (lost)
                tellUnknownAndReread();
            else if (refused)
                reread();
        }
    }
    putBackCurrent();
    bGrpChk = false;
    comboGroup.clear();
    chosenGroup.clear();
    members.clear();
    lblRightTopGrpNm = QStringLiteral("묶음배송");
    lblRightTopOrd = QStringLiteral("선택 0건");
    selectedCount = 0;
    procGroupCount();
    return true;
}

bool BundleGrouping::btnGroupSaveClick(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        m_services.showMsg(QStringLiteral("그룹명이 없습니다"), QStringLiteral("I"));
        return false;
    }
    const auto listed = [this](const QString &groupName) {
        return std::any_of(groups.cbegin(), groups.cend(), [&](const GroupItem &g) { return g.name == groupName; });
    };
    // A registration whose reply was lost is settled by the group list before anything is sent again: the
    // server may hold that group already.
    if (!m_registerDue.isEmpty()) {
        if (!procGroupLoad()) {
            m_services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
            return false;
        }
        const QString due = std::exchange(m_registerDue, QString());
        if (due == n && listed(n)) {
            registerShown = false;
            return true;
        }
    }
    if (m_services.showMsg(n + kCrLf + QStringLiteral("등록하시겠습니까?? "), QStringLiteral("Q")) != 1)
        return false;
    const std::optional<QString> params =
        kv::joinParams({n, USER_INFO.ID, userKind(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str(),
                        USER_INFO.MNG_DVRY_TYPE_CD.str()});
    if (!params) {
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    const kv::Outcome o = m_services.write(kGroupRegisterProc, kGroupCallType, *params, kGroupTimeoutMs);
    if (!o.done())
        m_services.log(o.logLine(kGroupRegisterProc));
    if (o.refused()) {
        m_services.showMsg(o.userText(QString(), QStringLiteral("실패했습니다.")), o.boxKind());
        return false;
    }
    if (o.unknown()) {
        // The group may have been made: the list read again says so; the panel stays until it shows it, and
        // while the list could not be read nothing is registered again.
        const bool listRead = tellUnknownAndReread();
        if (listed(n)) {
            registerShown = false;
            return true;
        }
        if (!listRead)
            m_registerDue = n;
        return false;
    }
    m_services.showMsg(QStringLiteral("성공했습니다."), QStringLiteral("I"));
    registerShown = false;
    procGroupLoad();
    return true;
}

bool BundleGrouping::btnCloseClick()
{
    if (!members.isEmpty() && bGrpChk &&
        m_services.showMsg(QStringLiteral("진행중인 주문건이 있습니다.\r\n저장하시겠습니까? "), QStringLiteral("Q")) ==
            1 &&
        !btnSaveClick())
        return false; // the save did not go through: the window stays with the chosen members
    bGrpChk = false;
    return true;
}

void BundleGrouping::FormClose()
{
    run(QStringLiteral("fncMarkerInit()"));
    // Every close, "닫기" or the title bar, drops the choice and what was pending.
    clearChoice();
    lblRightTopGrpNm = QStringLiteral("묶음그룹명");
}

QList<GroupItem> BundleGrouping::detailRows() const
{
    QList<GroupItem> out(groups.rbegin(), groups.rend());
    return out;
}

void BundleGrouping::detailSave(int checkedRows)
{
    // No server procedure deletes or renames a group: the user is told instead of being asked for nothing.
    m_services.log(QStringLiteral("TFRM_WORK_CONTROL_GROUP_DETAIL: deleting or renaming groups is not available (") +
                   QString::number(checkedRows) + QStringLiteral(" rows checked)"));
    m_services.showMsg(QStringLiteral("묶음그룹 삭제와 이름 변경은 사용할 수 없는 기능입니다."), QStringLiteral("I"));
}

} // namespace kv::dispatch
