#include "orders/board/frm_web_page.h"

#include "foundation/system/log.h"
#include "widgets/dialogs/frm_req_pay.h"

#include <QPointer>
#include <QUrl>

namespace kv::orders {

void openParcelTracking(QWidget *owner, const QString &extUrl)
{
    const QUrl url = QUrl::fromUserInput(extUrl.trimmed());
    if (extUrl.trimmed().isEmpty() || !url.isValid()) {
        proc_WriteLog(QStringLiteral("mnA3TBNowLIstClick: no tracking address"));
        return;
    }
    QPointer<TfrmReqPay> w = frmReqPay ? frmReqPay : new TfrmReqPay(owner);
    w->setWindowTitle(kParcelTrackingCaption);
    w->resize(500, 500);
    // An address the browser refuses (no web page) was told so: no empty window follows.
    if (!w->loadUrl(url)) {
        delete w.data();
        return;
    }
    w->exec();
    delete w.data(); // empties frmReqPay
}

} // namespace kv::orders
