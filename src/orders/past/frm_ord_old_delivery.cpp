// The past-order window's delivery-order search (the tab "일반배송").

#include "orders/past/frm_ord_old.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/datetime.h"
#include "orders/past/pastorders.h"
#include "session/lists/codetables.h"

#include <QHeaderView>

// Runs one delivery search from period check to message. The dates, the header's choices and the
// session's user go into a query, the server's pages are loaded into m_mainModel, and proc_Filter
// then filters the new rows and refreshes the counters. The outcome stays in m_lastDelivery for
// later callers.
void TFRM_ORD_OLD::proc_CS01_01_V01()
{
    using namespace kv::orders;
    if (periodTooLong(CDE_FROM->date(), CDE_TO->date())) {
        func_ShowMsg(kPeriodTooLongMsg, QStringLiteral("I"));
        // A refused period is replaced by yesterday on both dates and nothing is sent, so the user
        // has to start the search again.
        const QDate yesterday = kv::wallNow().date().addDays(-1);
        CDE_FROM->setDate(yesterday);
        CDE_TO->setDate(yesterday);
        return;
    }
    PastDeliveryQuery q;
    q.userId = USER_INFO.ID;
    q.userType = USER_INFO.USER_TYPE_CD;
    q.hd = USER_INFO.HD;
    q.br = USER_INFO.BR;
    q.st = USER_INFO.ST;
    q.selHd = FSELECT_HD_CODE;
    q.selBr = FSELECT_BR_CODE;
    q.from = CDE_FROM->date();
    q.to = CDE_TO->date();
    q.finishDate = chkFinishSearch->isChecked();
    const QList<QByteArray> pages = kv::serverCallPages(go_TcpClient, kPastDeliveryProc, kPastCallType,
                                                        pastDeliveryParams(q), QStringLiteral("10000"), 30000);

    PastRowContext ctx;
    ctx.now = kv::wallNow();
    ctx.areaNames = gsl_AreaName;
    ctx.o3Flag1 = gsl_O3Flag1;
    ctx.o3Flag2 = gsl_O3Flag2;
    ctx.payCaption = [](const QString &code) { return kv::codeItemText(kv::codePickers().CCB_O7, code); };
    ctx.brDvryYn = USER_INFO.BR_DVRY_YN.str() == QLatin1String("Y");

    if (!pages.isEmpty()) {
        CBT_SEARCH->setEnabled(false);
        // Sorting comes off before the rows are loaded, so they appear in load order; the header's
        // arrow is cleared to match.
        m_mainFilter->sort(-1);
        CTV_MAIN->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    *m_lastDelivery = loadPastDeliveryPages(
        pages, *m_mainModel, ctx,
        [this](const QString &stCode) {
            // Registers a store code missing from gsl_StNo, so that stores met in old orders join
            // the session's list.
            if (!gsl_StNo.contains(stCode) && m_services)
                m_services->addStore(stCode);
        },
        [this](int row) { procCheckCompleteTime(row); });
    if (!pages.isEmpty()) {
        CBT_SEARCH->setEnabled(true);
        proc_Filter();
    }
    const QString msg = m_lastDelivery->userMessage();
    if (!msg.isEmpty())
        func_ShowMsg(msg, QStringLiteral("I"));
}
