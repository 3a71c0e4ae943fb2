#pragma once
// Pages of the order board shown in the browser page window (widgets/frm_req_pay.h).

#include <QString>

class QWidget;

namespace kv::orders {

inline const QString kParcelTrackingCaption = QStringLiteral("택배배송현황");

// "택배 배송현황" of the same-day menu: the parcel's tracking page (the order's EXT_URL) in a fresh browser
// page window captioned "택배배송현황", 500 by 500, shown modally over owner. Returns when the window has
// closed (by its close box or by the page's "종료 처리"); the window is freed by then. An empty address
// opens nothing; an address that is no web page is refused with the browser's box and opens no window.
void openParcelTracking(QWidget *owner, const QString &extUrl);

} // namespace kv::orders
