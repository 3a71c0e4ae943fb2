// The incoming-call routine's intake path: the store of the call decides the page, which opens with the
// store and the caller's number already in it.
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/records/records_logic.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "orders/board/frm_ord.h"
#include "session/desk/callstore.h"
#include "session/desk/ridercall.h"
#include "session/desk/topmenu.h"

#include <QCoreApplication>

void TFRM_MAIN::proc_New_Cid(const QString &tel1, const QString &tel2)
{
    if (!func_HasAuthGrade(3) || !FRM_ACP)
        return;
    const kv::cid::CallStore call = kv::cid::findCallStore(ST_LIST, ST_TEL_LIST, tel1, tel2);
    const kv::cid::CallPage opens = kv::cid::callPage(call, ST_LIST);
    const TST_LIST *store = call.stIndex >= 0 ? &ST_LIST[call.stIndex] : nullptr;
    if (!store) {
        // An agent who loads no stores: there is no store to fill a page with.
        proc_WriteLog(QStringLiteral("proc_New_Cid: no stores loaded; the call [") + tel1 + QLatin1Char(',') + tel2 +
                      QStringLiteral("] opens no intake page"));
    } else if (opens.family == kv::cid::CallPage::Courier) {
        openCourierCall(call, opens);
    } else if (opens.family != kv::cid::CallPage::Intake) {
        const TST_LIST &st = *store;
        proc_WriteLog(QStringLiteral("proc_New_Cid: store ") + st.ST_CODE.str() + QStringLiteral(" of kind ") +
                      st.SHOP_TYPE.str() + QStringLiteral(" opens no intake page"));
    } else {
        const TST_LIST &st = *store;
        QList<bool> windows;
        for (TFRM_ACCEPT *w : FRM_ACP_LIST)
            windows.append(w && !w->isHidden());
        QList<bool> tabs;
        for (int p = 0; p < TFRM_ACP::pageCount; ++p)
            tabs.append(FRM_ACP->cxPageControl1->isTabVisible(p));
        const int slot = kv::menu::firstFreeSlot(windows);
        const int page = kv::menu::firstHiddenPage(tabs, 0, 4);
        TFRM_ACCEPT *w = slot >= 0 ? FRM_ACP_LIST[size_t(slot)] : nullptr;
        if (w && page >= 0) {
            w->GI_ORD = kv::menu::returnScreenFor(gs_CurForm);
            w->Tag = page;
            FRM_ACP->placeOnPage(page, w);
            w->GI_ACP_NUM = slot;
            FRM_ACP->cxPageControl1->setTabText(page, call.caption);
            FRM_ACP->cxPageControl1->setTabVisible(page, true);
            w->GI_GUBUN = 0;
            w->CTE_ST_NO->setText(st.ST_CODE.str());
            w->CTE_ST_NAME->setText(st.ST_NAME);
            const int path = w->CCB_O3->findData(st.TEL_TYPE_CD.str());
            if (path >= 0)
                w->CCB_O3->setCurrentIndex(path);
            w->cxGroupBox17Tag = call.stIndex;
            if (!opens.statusError.isEmpty())
                func_ShowMsg(opens.statusError, QStringLiteral("E"));
            w->CTE_CU_TEL->setText(call.customerTel);
            w->edtCuTel->setText(call.customerTel);
            w->proc_Acc_init();
            if (opens.storeChoice)
                w->cxPageControl1->setCurrentIndex(0);
            w->setVisible(true);
            FRM_ACP->cxPageControl1->setCurrentIndex(page);
        }
    }
    QCoreApplication::processEvents();
    gs_CurForm = QStringLiteral("FRM_ACP");
    showWorkScreen(FRM_ACP);
    proc_TopMenuButtonDownFalse(true);
}

// A call for a courier store: the first free courier window (slots 5 to 9, pages 6 to 10) opens with the
// store and the caller's number; a store that takes no orders is named and the window opens on its store
// choice, as for a delivery store.
void TFRM_MAIN::openCourierCall(const kv::cid::CallStore &call, const kv::cid::CallPage &opens)
{
    const TST_LIST &st = ST_LIST[call.stIndex];
    QList<bool> windows;
    for (int i = 5; i < 10; ++i)
        windows.append(FRM_ACP_QUICK[size_t(i)] && !FRM_ACP_QUICK[size_t(i)]->isHidden());
    QList<bool> tabs;
    for (int p = 0; p < TFRM_ACP::pageCount; ++p)
        tabs.append(FRM_ACP->cxPageControl1->isTabVisible(p));
    const int free = kv::menu::firstFreeSlot(windows);
    const int page = kv::menu::firstHiddenPage(tabs, 6, 10);
    TFRM_ACCEPT_QUICK *w = free >= 0 ? FRM_ACP_QUICK[size_t(free + 5)] : nullptr;
    if (!w || page < 0)
        return;
    w->GI_ORD = kv::menu::returnScreenFor(gs_CurForm);
    w->Tag = page;
    FRM_ACP->placeOnPage(page, w);
    w->GI_ACP_NUM = free + 5;
    FRM_ACP->cxPageControl1->setTabText(page, call.caption);
    FRM_ACP->cxPageControl1->setTabVisible(page, true);
    w->GI_GUBUN = 0;
    w->CTE_ST_NO->setText(st.ST_CODE.str());
    w->CTE_ST_NAME->setText(st.ST_NAME);
    w->FI_DVRY_IDX = call.stIndex;
    if (!opens.statusError.isEmpty())
        func_ShowMsg(opens.statusError, QStringLiteral("E"));
    w->CTE_CU_TEL->setText(call.customerTel);
    w->edtCuTel->setText(call.customerTel);
    w->proc_Acc_init();
    if (opens.storeChoice)
        w->cxPageControl1->setCurrentIndex(0);
    w->setVisible(true);
    FRM_ACP->cxPageControl1->setCurrentIndex(page);
}

void TFRM_MAIN::proc_New_Cid(const HEADER &call)
{
    if (!func_HasAuthGrade(3))
        return;
    try {
        proc_WriteCidLog(call);
    } catch (const std::exception &e) {
        // The call matters more than its history line.
        proc_WriteLog(QStringLiteral("proc_WriteCidLog Err : ") + QString::fromLocal8Bit(e.what()));
    }
    const QString calling = call.sTelNum.str().trimmed();
    const QString called = call.sMainLn.str().trimmed();
    const kv::cid::CallStore store = kv::cid::findCallStore(ST_LIST, ST_TEL_LIST, calling, called);
    if (!store.storePhone) {
        const int rider = kv::cid::findRiderByPhone(WK_TEL_LIST, calling, called);
        if (rider >= 0) {
            const TWK_TEL_LIST &wk = WK_TEL_LIST[rider];
            if (!FRM_WK_CALL_POP)
                FRM_WK_CALL_POP = new TFRM_WK_CALL_POP(this);
            FRM_WK_CALL_POP->proc_ClearEdit();
            proc_GetWkCallInfo(wk.WK_CODE.str());
            FRM_WK_CALL_POP->show();
            if (FRM_ORD) {
                FRM_ORD->CTE_WK_NAME->setText(wk.WK_TEL.str());
                FRM_ORD->CTE_CU_ADDR->clear();
                FRM_ORD->CTE_CU_TEL->clear();
                FRM_ORD->CTE_CU_NAME->clear();
                FRM_ORD->proc_Filter();
            }
            return;
        }
    }
    if (store.foundByPhone && FRM_ORD) {
        FRM_ORD->CTE_CU_TEL->clear();
        FRM_ORD->CTE_CU_ADDR->clear();
        FRM_ORD->CTE_WK_NAME->clear();
        FRM_ORD->CTE_CU_NAME->setText(ST_LIST[store.stIndex].ST_NAME);
        FRM_ORD->proc_Filter();
    }
    proc_New_Cid(calling, called);
}

void TFRM_MAIN::proc_GetWkCallInfo(const QString &wkCode)
{
    const kv::cid::RiderCallInfo info = kv::cid::fetchRiderCallInfo(wkCode);
    if (!FRM_WK_CALL_POP)
        return;
    if (info.hasRider) {
        FRM_WK_CALL_POP->edtWkName->setText(info.name);
        FRM_WK_CALL_POP->edtBrName->setText(info.branch);
        FRM_WK_CALL_POP->edtWkTel->setText(info.phone);
    }
    if (info.hasCounts)
        FRM_WK_CALL_POP->edtWkStatusCnt->setText(info.counts);
}
