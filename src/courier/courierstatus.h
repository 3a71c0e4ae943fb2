#pragma once
// The status actions of an existing courier order run on the intake's PageStatusActions
// (intake/status/pagestatusactions.h), with the courier's differences set in the order it is given: a rider
// assignment is always the plain one ("CS01_18_V03") and is sent again confirmed when the server asks.
// The requests, boxes and log lines go through the window's IntakeCalls like the rest of the window; the
// checked settlement requests and the confirmed resend through the server's own helpers.

#include "courier/courierorder.h"
#include "intake/status/pagestatusactions.h"

namespace kv::intake {
class IntakeCalls;
}

namespace kv::courier {

// The status the delivery-request button ("배달요청") sets.
inline const QString kDeliveryRequestStatus = QStringLiteral("2001");

class CourierStatusServices : public kv::intake::ServerStatusActionServices
{
public:
    explicit CourierStatusServices(kv::intake::IntakeCalls &calls) : m_calls(calls) {}
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override;
    // Through the page's calls, which tell a request that never left from a lost reply.
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override;
    int showMsg(const QString &text, const QString &kind) override;
    Answer askYesNo(const QString &text) override;
    void log(const QString &line) override;

private:
    kv::intake::IntakeCalls &m_calls;
};

// The opened courier order as the status actions read it.
kv::intake::StatusOrder courierStatusOrder(const QString &ordNo, const User &user, const QString &status);

// The status-action buttons that the window's resets enable or disable at once (the settlement buttons
// and the close buttons keep their state).
const QStringList &statusActionButtonNames();

} // namespace kv::courier
