#pragma once
// The same-day popup menu mnSameDay of the live same-day, hub and completed same-day grids: which of its
// items a parcel offers by its status, order type, the user's kind, grade and hub work, and the parcel's
// key values (the FPOP_ fields) its actions read afterwards; and its actions: a status change
// ("CS01_34_V01") and the report of a parcel's arrival at the user's hub ("CS01_45_V01"). No widgets.

#include "orders/actions/orderactions.h"
#include "orders/actions/ordermenu.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace kv::orders {

inline const QString kSameDayStatusProc = QStringLiteral("CS01_34_V01");
inline const QString kSameDayArriveProc = QStringLiteral("CS01_45_V01");
inline const QString kSameDayCallType = QStringLiteral("ADM1");

enum class SameDayItem
{
    mnDayChgStatus,
    mnDayChgSta6301,
    mnDayChgSta7301,
    mnDayChgSta8301,
    mnDayChgSta2001,
    mnDayChg6101,
    mnDayChg1001,
    mna32001,
    mnDayChg1003,
    mnDayChgArrive,
    mnDayChg4002,
    N4,
    mnDayChg3003,
    mnDayChg3004,
    mnDayChg2001,
    mnDayChg4001,
    N15,
    mnDayChgMine,
    mnDayChgYour,
    N3,
    mnDayMSGStore,
    mnDayMSGWKBR,
    mnDayMSGWKST,
    mnDayMSGWorker,
    mnA3TBNowLIst,
    Count
};
inline constexpr int kSameDayItemCount = static_cast<int>(SameDayItem::Count);
QString sameDayItemName(SameDayItem item);

enum class SameDayTab
{
    Live,     // grdA3View
    Hub,      // grdHUBView
    Completed // grdEndView
};

// The focused row's values the rules read (the hub and completed grids give only the status).
struct SameDayMenuRow
{
    QString status, ordNo, ordStCode, cthWkCode, cthStCode, cthBrCode, extUrl;
    QString cthStTel; // the phone of the rider's store
    QString ordType;
    QString error;        // the row's error column: an unreadable row
    bool legDone = false; // a hub leg whose 완료 일자 is set: the parcel has left that leg
};

// Whether "하차 변경" may report the parcel's arrival: its status is not one of the no-arrival set and, for a
// hub leg, the leg is not done.
bool arrivalOpen(const QString &status, bool legDone);
// What the user reads when "하차 변경" is reached for a leg that is done (it finished after the menu opened).
inline const QString kArrivalClosedText = QStringLiteral("이미 완료된 구간입니다.\r\n하차 변경을 할 수 없습니다.");

struct SameDayMenuContext
{
    QChar userKind;
    int authGrade = 99; // UserAuthGrade: a grade g is held when authGrade <= g
    QString userBr;
    bool hubWork = false; // SAMEDAY_GANSUN_TYPE or SAMEDAY_JISUN_TYPE is 1
    bool hasGrade(int g) const { return authGrade <= g; }
};
SameDayMenuContext sessionSameDayContext();

struct SameDayMenuState
{
    std::array<bool, kSameDayItemCount> visible{};
    bool isVisible(SameDayItem item) const { return visible[static_cast<int>(item)]; }
    void set(SameDayItem item, bool on) { visible[static_cast<int>(item)] = on; }
    QStringList visibleNames() const;
};

// mnSameDayPopup for the tab in front; `row` null is no focused row. Writes the FPOP_ fields the tab's
// row gives into `fields` (FPOP_ORDER_SERVICE is left as the last delivery-order evaluation set it).
void evaluateSameDayMenu(SameDayMenuState &state, PopupFields &fields, SameDayTab tab, const SameDayMenuRow *row,
                         const SameDayMenuContext &ctx);

// The request texts; nothing when a value holds the separator.
std::optional<QString> sameDayStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                           const QString &current, const QString &target, const QString &reason);
std::optional<QString> sameDayArriveParams(const QString &ordNo, const QString &userId, const QString &userKind);

class SameDayActions
{
public:
    explicit SameDayActions(StatusServices &services) : m_services(services) {}
    void setUser(const QString &id, const QString &kind);
    // Where a change whose reply is lost holds its parcel until the same-day re-read it starts has come
    // back; a held parcel is changed by nothing meanwhile (rereadPendingText). None: nothing is held.
    void setHolds(TabHolds *holds) { m_holds = holds; }

    // proc_SameDayOrderChangeStatus: asks "<caption> 하시겠습니까?", then sends the change of the focused
    // parcel (order number and status, asked after the question) to `target`; `reason` is the cancel
    // reason of a 4002. Nothing is reloaded: the change comes with the next poll.
    bool changeStatus(const QString &caption, const QString &target, const QString &reason,
                      const std::function<std::optional<std::pair<QString, QString>>()> &focusedParcel);
    // proc_SameDayOrderChangeArrive: asks, then reports the parcel's arrival. A leg that is no longer open
    // (`open` false, read again when the item is clicked) is refused with kArrivalClosedText, unsent.
    bool arrive(const QString &ordNo, bool open = true);

private:
    // Whether the parcel is held, told to the user when it is.
    bool heldNow(const QString &ordNo);
    bool send(const QString &proc, const QString &ordNo, const std::optional<QString> &params);
    StatusServices &m_services;
    TabHolds *m_holds = nullptr;
    QString m_userId, m_userKind;
};

} // namespace kv::orders
