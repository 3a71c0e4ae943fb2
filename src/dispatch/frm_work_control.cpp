#include "dispatch/frm_work_control.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "orders/board/frm_ord.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;
TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2 = nullptr;
TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL_O"));
    cxPageControl4 = new QTabWidget(this);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    cxPageControl4->addTab(new QWidget(cxPageControl4), QString());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxPageControl4);
    gb_WorkControlO = true;
}
TFRM_WORK_CONTROL_O::~TFRM_WORK_CONTROL_O()
{
    gb_WorkControlO = false;
}
void TFRM_WORK_CONTROL_O::proc_AllWorkFirstRead()
{
}

namespace {

// The live board's status of an order ("" when the board shows no such order).
QString liveStatus(const QString &ordNo)
{
    if (!FRM_ORD || !FRM_ORD->liveModel())
        return {};
    const kv::orders::DeliveryOrderModel *m = FRM_ORD->liveModel();
    const int row = m->rowOf(ordNo);
    const PA1Order o = row >= 0 ? m->orderAt(row) : PA1Order();
    return o ? o->ORD_STATUS_CD() : QString();
}

bool onMapStatus(const QString &status)
{
    return status == QLatin1String("2001") || status == QLatin1String("2002") || status == QLatin1String("3001") ||
           status == QLatin1String("3003");
}

} // namespace

void TFRM_WORK_CONTROL_O::proc_OrderAddDelInMap(const QString &sOrderNo, int iType)
{
    const qsizetype at = FWORK_CONTROL_ORD_NO.indexOf(sOrderNo);
    const QString status = liveStatus(sOrderNo);
    QString done;
    if (iType == 1 && at >= 0) {
        FWORK_CONTROL_ORD_NO.removeAt(at);
        done = QStringLiteral("removed");
    } else if (iType == 1 && onMapStatus(status)) {
        FWORK_CONTROL_ORD_NO.append(sOrderNo);
        done = QStringLiteral("added");
    } else if ((iType == 3 || (iType == 2 && !onMapStatus(status))) && at >= 0) {
        FWORK_CONTROL_ORD_NO.removeAt(at);
        done = QStringLiteral("removed");
    }
    // The board's maps are not drawn here yet: the list is kept and the change logged.
    proc_WriteLog(QStringLiteral("proc_OrderAddDelInMap %1 %2 [%3]: %4")
                      .arg(sOrderNo)
                      .arg(iType)
                      .arg(status, done.isEmpty() ? QStringLiteral("unchanged") : done));
}
