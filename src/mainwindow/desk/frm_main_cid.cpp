// The incoming-call routine's intake path: the store of the call decides the page, which opens with the
// store and the caller's number already in it.
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/phone.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "mainwindow/desk/sidepanels.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "session/desk/callstore.h"
#include "session/desk/ridercall.h"
#include "session/desk/topmenu.h"

#include <QCoreApplication>

#include <span>

namespace {

// Puts the caller's number into a window's phone boxes: the intake page's customer section, the courier page's
// own boxes.
template <class Window> void showCallerNumber(Window &w, const QString &tel)
{
    w.CTE_CU_TEL->setText(tel);
    w.edtCuTel->setText(tel);
}
void showCallerNumber(TFRM_ACCEPT &w, const QString &tel)
{
    w.customer()->setPhone(tel);
    w.customer()->setCallerPhone(tel);
}

// Opens the first free window of a family (its slots start at slotBase) on the first hidden page between
// firstPage and lastPage, with the call's store and the caller's number; fillStore sets what the family
// keeps of the store besides its code and name. All windows open or no page free: nothing opens.
template <class Window, class FillStore>
void openCallWindow(std::span<Window *const> windows, int slotBase, int firstPage, int lastPage,
                    const kv::cid::CallStore &call, const kv::cid::CallPage &opens, FillStore fillStore)
{
    const TST_LIST &st = ST_LIST[call.stIndex];
    QList<bool> busy;
    for (Window *w : windows)
        busy.append(w && !w->isHidden());
    QList<bool> tabs;
    for (int p = 0; p < TFRM_ACP::pageCount; ++p)
        tabs.append(FRM_ACP->cxPageControl1->isTabVisible(p));
    const int free = kv::menu::firstFreeSlot(busy);
    const int page = kv::menu::firstHiddenPage(tabs, firstPage, lastPage);
    Window *w = free >= 0 ? windows[size_t(free)] : nullptr;
    if (!w || page < 0)
        return;
    w->GI_ORD = kv::menu::returnScreenFor(gs_CurForm);
    w->Tag = page;
    FRM_ACP->placeOnPage(page, w);
    w->GI_ACP_NUM = free + slotBase;
    FRM_ACP->cxPageControl1->setTabText(page, call.caption);
    FRM_ACP->cxPageControl1->setTabVisible(page, true);
    w->GI_GUBUN = 0;
    w->CTE_ST_NO->setText(st.ST_CODE.str());
    w->CTE_ST_NAME->setText(st.ST_NAME);
    fillStore(*w);
    if (!opens.statusError.isEmpty())
        func_ShowMsg(opens.statusError, QStringLiteral("E"));
    showCallerNumber(*w, call.customerTel);
    w->proc_Acc_init();
    if (opens.storeChoice)
        w->cxPageControl1->setCurrentIndex(0);
    w->setVisible(true);
    FRM_ACP->cxPageControl1->setCurrentIndex(page);
}

} // namespace

void TFRM_MAIN::proc_New_Cid(const QString &tel1, const QString &tel2)
{
    if (!func_HasAuthGrade(3) || !FRM_ACP)
        return;
    const kv::cid::CallStore call = kv::cid::findCallStore(ST_LIST, ST_TEL_LIST, tel1, tel2);
    const kv::cid::CallPage opens = kv::cid::callPage(call, ST_LIST);
    const TST_LIST *store = call.stIndex >= 0 ? &ST_LIST[call.stIndex] : nullptr;
    const QString caller = tel1.isEmpty() ? tel2 : tel1;
    if (!store || (opens.family != kv::cid::CallPage::Courier && opens.family != kv::cid::CallPage::Intake)) {
        // No page can take the call (an agent who loads no stores, or a store of another kind): the
        // screen stays as it was and the user is told why; the call stays in the history.
        if (!store)
            proc_WriteLog(QStringLiteral("proc_New_Cid: no stores loaded; the call [") + tel1 + QLatin1Char(',') +
                          tel2 + QStringLiteral("] opens no intake page"));
        else
            proc_WriteLog(QStringLiteral("proc_New_Cid: store ") + store->ST_CODE.str() + QStringLiteral(" of kind ") +
                          store->SHOP_TYPE.str() + QStringLiteral(" opens no intake page"));
        func_ShowMsg(QStringLiteral("걸려온 전화 ") + func_FormatTelNo(caller, 0) +
                         QStringLiteral("\r\n주문받을 수 있는 가맹점이 없어 접수창을 열지 않았습니다."),
                     QStringLiteral("I"));
        return;
    }
    if (opens.family == kv::cid::CallPage::Courier) {
        openCourierCall(call, opens);
    } else {
        openCallWindow(std::span<TFRM_ACCEPT *const>(FRM_ACP_LIST), 0, 0, 4, call, opens, [&call](TFRM_ACCEPT &w) {
            const int path = w.CCB_O3->findData(ST_LIST[call.stIndex].TEL_TYPE_CD.str());
            if (path >= 0)
                w.CCB_O3->setCurrentIndex(path);
            w.cxGroupBox17Tag = call.stIndex;
        });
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
    openCallWindow(std::span<TFRM_ACCEPT_QUICK *const>(FRM_ACP_QUICK).subspan(5), 5, 6, 10, call, opens,
                   [&call](TFRM_ACCEPT_QUICK &w) { w.FI_DVRY_IDX = call.stIndex; });
}

bool TFRM_MAIN::keepCidCall(const HEADER &call)
{
    if (!func_HasAuthGrade(3))
        return false;
    try {
        proc_WriteCidLog(call);
    } catch (const std::exception &e) {
        // The call matters more than its history line.
        proc_WriteLog(QStringLiteral("proc_WriteCidLog Err : ") + QString::fromLocal8Bit(e.what()));
    }
    // A history the user is looking at lists the new call at once.
    if (ATP_MAIN && ATP_MAIN->currentIndex() == 3)
        ATP_MAIN->reloadCidHistory();
    return true;
}

void TFRM_MAIN::proc_New_Cid(const HEADER &call)
{
    if (!keepCidCall(call))
        return;
    routeCidCall(call);
}

void TFRM_MAIN::replayCidCall(const HEADER &call)
{
    if (!func_HasAuthGrade(3))
        return;
    routeCidCall(call);
}

void TFRM_MAIN::routeCidCall(const HEADER &call)
{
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
                FRM_ORD->filters()->searchOnly(kv::orders::BoardFilterPanel::SearchBox::Rider, wk.WK_TEL.str());
            }
            return;
        }
    }
    if (store.foundByPhone && FRM_ORD) {
        FRM_ORD->filters()->searchOnly(kv::orders::BoardFilterPanel::SearchBox::Store, ST_LIST[store.stIndex].ST_NAME);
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
