#pragma once
// The order menu's actions other than the status changes: copying an order as a new received or requested
// order, cancelling a bundle's dispatch (one order or the whole bundle, or one order and then holding it),
// and the message records about the menu's order to its store, the rider's branch or store, or the rider.
// No widgets: the board gives the order (its popup fields) and the neighbours (StatusServices).

#include "channel/outcome.h"
#include "foundation/records/records_reference.h"
#include "orders/actions/ordermenu.h"
#include "orders/actions/orderstatusactions.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv::orders {

inline const QString kCopyProc = QStringLiteral("CS01_30_V01");
inline const QString kCopyCallType = QStringLiteral("ADM3");
inline const QString kBundleCancelProc = QStringLiteral("CS01_65_V01");
inline const QString kBundleCancelCallType = QStringLiteral("ADM1");
// Cancel types: this order of the bundle, the whole bundle; and the caller's mark of a first step.
inline const QString kBundleCancelOne = QStringLiteral("1");
inline const QString kBundleCancelAll = QStringLiteral("2");
inline const QString kBundleCancelStep = QStringLiteral("999");
inline const QString kCopyRefusedBm = QStringLiteral("배민 완료 주문은 3시간이 지나면 주문복사를 할 수 없습니다.");
inline const QString kStatusChangedText = QStringLiteral("상태가 변경되었습니다.");

// Sends params with the action time-out (30000 ms) and reads the reply as an outcome; one that is not done
// leaves its log line.
Outcome callAction(StatusServices &services, const QString &proc, const QString &callType, const QString &params);
// Tells a lost reply's outcome: the unknown text, and `tab` is read again.
void tellUnknown(StatusServices &services, StatusTab tab);

// The request texts (each value followed by the separator); nothing when a value holds the separator.
std::optional<QString> copyParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                  const QString &tag);
std::optional<QString> bundleCancelParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                          const QString &status, const QString &type);

class OrderActions
{
public:
    explicit OrderActions(StatusServices &services) : m_services(services) {}

    // The user whose ID and kind the requests carry.
    void setUser(const QString &id, const QString &kind);
    // Where a copy whose reply is lost holds its order until the live re-read it starts has come back: a
    // second copy of it sends nothing meanwhile (rereadPendingText). None: nothing is held.
    void setHolds(TabHolds *holds) { m_holds = holds; }

    // NOrderCopy2001Click: the order of `fields` copied as received (tag 1) or requested (tag 2), after the
    // user's yes. The live list is reloaded on success; the copy reaches the board through it.
    bool copyOrder(const PopupFields &fields, int tag);

    // procOrdBundleCancel: cancels the bundle dispatch of one order (type "1") or of its whole bundle
    // ("2"). Type "999" sends "1" and reports the outcome in lastStepDone() for a hold that follows.
    bool procOrdBundleCancel(const QString &ordNo, const QString &status, const QString &type);

    // NOrdBundleAllCancelClick: asks, then cancels with the item's tag as the type.
    bool bundleCancel(const PopupFields &fields, int tag);

    // NOrdBundleOneCancelWaitClick: the order's bundle dispatch is cancelled, then the same order is put
    // on hold through `status`. The order number is kept from before the first step; `reevaluate` gives
    // the menu's evaluation of that very order afterwards (nothing when it is gone or its menu would not
    // open).
    void bundleCancelThenHold(const PopupFields &fields, int groupNo, OrderStatusActions &status,
                              const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate);

    // Whether the last marked bundle cancel went through, so the hold may follow.
    bool lastStepDone() const { return m_lastStepDone; }

private:
    bool m_lastStepDone = false;
    TabHolds *m_holds = nullptr;
    StatusServices &m_services;
    QString m_userId, m_userKind;
};

// ---- Messages about the menu's order ----

// The receivers of the preset messages (tag 1 store, 2 rider's store, 3 rider, 4 and 5 the rider asked
// to call back) and of the compose window (tag 1 store, 2 rider's branch, 3 rider's store, 4 rider).
// The record of a preset message (proc_Send_Msg), sender from USER_INFO.
TMSG_LIST presetMessageRecord(const PopupFields &fields, int tag, const QString &text);
// The compose window's record for "직접입력": no title and content, the receiver by tag.
TMSG_LIST directMessageRecord(const PopupFields &fields, int tag);

struct PresetMessageItem
{
    int tag;
    QString text;
};
// The preset items of each message submenu in menu order (NEtcStMsg, NEtcWkBrMsg, NEtcWkStMsg,
// NEtcDvryMsg); the call-back items are separate (NEtcSubSenderTelMsg, NEtcSubOrdStTelMsg).
QList<PresetMessageItem> presetMessages(MenuItem submenu);
// The tag of the submenu's "직접입력" item (0 for another item).
int directInputTag(MenuItem submenu);

} // namespace kv::orders
