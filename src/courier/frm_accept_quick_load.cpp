// The modify page's order load: the detail of the order ("CS01_13_V02") spread over the whole window
// (store, delivery group, order path, customer, both sides, amounts, payer and pay type, order time), the
// status strip and status group of the order (its buttons and their actions: frm_accept_quick_status.cpp).
// The reading of the reply and the status rule are the window-free ones of courierload.h.
#include "channel/reply.h"
#include "courier/courierload.h"
#include "courier/frm_accept_quick.h"

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "intake/page/intakecalls.h"
#include "intake/save/orderdetail.h"
#include "session/lists/codetables.h"
#include "session/lists/favplaces.h"
#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QSignalBlocker>

using namespace kv::courier;

namespace {

// The read-only status strip: the order's status shows as one button down.
const char *const kStrip[][2] = {{"CBT_1001", "접수"}, {"CBT_2001", "요청"}, {"CBT_3001", "배차"}, {"CBT_3003", "출발"},
                                 {"CBT_4001", "완료"}, {"CBT_4002", "취소"}, {"CBT_1002", "대기"}};
// The status groups; the loaded order shows one. Each holds the actions of its status besides "수정" and
// "닫기", which every status offers.
const char *const kGroups[][2] = {{"CGB_ST1001", "접수"},       {"CGB_ST1002", "대기"},  {"CGB_ST2001", "요청"},
                                  {"CGB_ST3001", "배차"},       {"CGB_ST3003", "출발"},  {"CGB_ST4001", "완료"},
                                  {"CGB_ST5001", "취소, 문의"}, {"cxGroupBox10", "배차"}};
// The rider-dispatch page of cxPageControl1 ("배송원배차").
constexpr int kDispatchPage = 6;

// Selects the item of that value; a value the list lacks is added, so the save sends it back unchanged.
void selectValue(QComboBox *box, const QString &value, const QString &caption)
{
    int at = box->findData(value);
    if (at < 0 && !value.isEmpty()) {
        box->addItem(caption.isEmpty() ? value : caption, value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

// Puts down the button of the code in a row of exclusive choices; for a code none of them stands for, none is
// down and the code is returned to be kept.
std::optional<QString> showChoice(std::initializer_list<std::pair<QPushButton *, const char *>> row,
                                  const QString &code)
{
    for (const auto &[button, value] : row)
        if (code == QLatin1String(value)) {
            button->setChecked(true);
            return std::nullopt;
        }
    QButtonGroup *group = row.begin()->first->group();
    if (group)
        group->setExclusive(false);
    for (const auto &choice : row)
        choice.first->setChecked(false);
    if (group)
        group->setExclusive(true);
    return code;
}

} // namespace

void TFRM_ACCEPT_QUICK::buildStatusPanel()
{
    auto *bar = qobject_cast<QBoxLayout *>(CGB_MOD->layout());
    if (!bar)
        return;
    pnlStatusStrip = new QWidget(CGB_MOD);
    pnlStatusStrip->setObjectName(QStringLiteral("pnlStatusStrip"));
    auto *strip = new QHBoxLayout(pnlStatusStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    for (const auto &s : kStrip) {
        auto *b = new QPushButton(QString::fromUtf8(s[1]), pnlStatusStrip);
        b->setObjectName(QLatin1String(s[0]));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAttribute(Qt::WA_TransparentForMouseEvents); // shows the state, takes no clicks
        // As narrow as its word, so that the strip and the status's actions share one row.
        kv::narrowToText(b);
        strip->addWidget(b);
    }
    bar->insertWidget(0, pnlStatusStrip);
    for (const auto &g : kGroups) {
        auto *box = new QGroupBox(QString::fromUtf8(g[1]), CGB_MOD);
        box->setObjectName(QLatin1String(g[0]));
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(2, 0, 2, 0);
        addStatusButtons(box, QLatin1String(g[0]));
        box->setVisible(false);
        bar->insertWidget(bar->count() - 1, box);
    }
}

void TFRM_ACCEPT_QUICK::applyStatusView(const StatusView &view)
{
    for (const auto &s : kStrip)
        if (auto *b = findChild<QPushButton *>(QLatin1String(s[0])))
            b->setChecked(view.pressed == QLatin1String(s[0]));
    for (const auto &g : kGroups)
        if (auto *box = findChild<QGroupBox *>(QLatin1String(g[0])))
            box->setVisible(view.group == QLatin1String(g[0]));
    if (view.dispatchTabHidden)
        cxPageControl1->setTabVisible(kDispatchPage, false);
    // The further settings reach the action buttons this window carries.
    for (const ButtonSetting &s : view.settings) {
        auto *b = findChild<QPushButton *>(s.name);
        if (!b)
            continue;
        if (s.enabled)
            b->setEnabled(*s.enabled);
        if (s.caption)
            b->setText(*s.caption);
        if (s.fontSize) {
            QFont f = b->font();
            f.setPointSize(*s.fontSize);
            b->setFont(f);
        }
        if (s.tag)
            b->setProperty("Tag", *s.tag);
    }
    if (cxButton86)
        cxButton86->setEnabled(GI_ORD != 2); // past orders are read-only
    // Every group closes the window itself; without one (no order loaded) the bar's own "닫기" does.
    CBT_MOD_CLOSE->setVisible(view.group.isEmpty());
}

QString TFRM_ACCEPT_QUICK::shownStatusGroup() const
{
    for (const auto &g : kGroups)
        if (auto *box = findChild<QGroupBox *>(QLatin1String(g[0])); box && box->isVisibleTo(this))
            return QLatin1String(g[0]);
    return {};
}

QString TFRM_ACCEPT_QUICK::pressedStatusButton() const
{
    for (const auto &s : kStrip)
        if (auto *b = findChild<QPushButton *>(QLatin1String(s[0])); b && b->isChecked())
            return QLatin1String(s[0]);
    return {};
}

void TFRM_ACCEPT_QUICK::proc_Load_Order_Detail()
{
    applyStatusView(StatusView{}); // nothing down, no group until the order is in
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    const std::optional<QString> params = detailParams(CTE_ORD_NO->text(), USER_INFO.ID, CTE_ORD_NO->toolTip());
    if (!params) {
        calls->log(kDetailProc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return;
    }
    const QStringList pages = kv::pageTexts(
        calls->pages(kDetailProc, kDetailCallType, *params, kDetailPageCount, kv::intake::kIntakeTimeoutMs));
    const CourierDetailLoad load = readCourierDetail(pages);
    for (const QString &line : load.logLines)
        calls->log(line);
    if (load.outcome == CourierDetailLoad::NoReply) {
        calls->showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        orderDetailFailed = true;
        return;
    }
    // A detail refused or unreadable before any of the order came is said (the server's message): no empty
    // window stands for the order.
    if (!load.detail) {
        calls->showMsg(kv::intake::detailFailureText(load.message), QStringLiteral("I"));
        orderDetailFailed = true;
        return;
    }
    applyOrderDetail(*load.detail);
    GB_ORDER_LOADED = true;
    proc_Load_Send_Cash();
}

void TFRM_ACCEPT_QUICK::applyOrderDetail(const CourierDetail &d)
{
    // The order's state.
    GS_ST_CD = d.status;
    GS_BR_CD = d.brCode;
    GS_HD_CD = d.hdCode;
    CTE_ORG_ORD_NO = d.orgOrdNo;
    applyStatusView(
        statusViewOf(d.status, d.variant, d.settled, d.hasSourceOrder(), USER_INFO.USER_TYPE_CD.str().left(1)));

    // Store: its frequent places, then the store choice, which rebuilds the delivery groups.
    CTE_ST_NO->setText(d.storeCode);
    if (!d.storeCode.isEmpty())
        loadStorePlaces(d.storeCode);
    proc_Set_Store_View();
    const kv::CodeItems &groupNames = kv::codePickers().CCB_O8;
    if (CCB_O8->currentText().isEmpty()) {
        const QSignalBlocker block(CCB_O8);
        CCB_O8->clear();
        for (const kv::CodeItem &item : groupNames)
            CCB_O8->addItem(item.description, item.value);
    }
    CTE_ST_NAME->setText(d.storeName);

    // Delivery group.
    int groupRow = 0;
    for (int r = 0; r < dvryTypeModel->rowCount(); ++r)
        if (dvryTypeModel->index(r, 1).data().toString() == d.groupCode) {
            groupRow = r;
            break;
        }
    if (dvryTypeModel->rowCount() > 0)
        CTV_DVRY_TYPE->setCurrentIndex(dvryTypeModel->index(groupRow, 0));
    CCB_O8->setToolTip(d.groupHint);
    {
        const QSignalBlocker block(CCB_O8);
        selectValue(CCB_O8, d.groupCode, kv::codeItemText(groupNames, d.groupCode));
    }
    if (CCB_O8->currentIndex() != 0)
        CTE_DVRY_TYPE_NAME->setText(CCB_O8->currentText());
    else
        CTE_DVRY_TYPE_NAME->setText(dvryTypeModel->rowCount() > 0 ? dvryTypeModel->index(0, 0).data().toString()
                                                                  : QString());

    // Order path.
    proc_Set_Ord_Path(d.pathCd);
    selectValue(CCB_O3, d.pathCd, QString());
    CCB_O3->setToolTip(d.pathCd);

    // Store and customer.
    CTE_ST_NO->setText(d.storeCode);
    CTE_ST_NAME->setText(d.storeName);
    GS_ST_TEL = d.storeTel;
    CTE_CU_NO->setText(d.customerNo);
    CTE_CU_TEL->setText(d.callerTel);
    edtCuTel->setText(d.contactTel);
    proc_Load_Customer();
    CM_ETC->setText(d.notes);

    // Order time: shown, locked until "변경" is ticked.
    GS_ORD_DT = d.orderTimeRaw;
    radOrdDateReserv->setChecked(true);
    radOrdDateNow->setVisible(false);
    radOrdDateReserv->setVisible(false);
    chkOrdDate->setVisible(true);
    chkOrdDate->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{CDE_FROM0, cbWkFromHH, cbWkFromMM})
        w->setEnabled(false);
    if (d.orderDate) {
        CDE_FROM0->setDate(*d.orderDate);
        cbWkFromHH->setCurrentIndex(cbWkFromHH->findText(d.orderHour));
        cbWkFromMM->setCurrentIndex(cbWkFromMM->findText(d.orderMinute));
    }

    // Destination (the start position first).
    CTE_ST_MAX_Y->setText(d.start.y);
    CTE_ST_MAX_X->setText(d.start.x);
    const DetailSide &e = d.dest;
    CTE_ADDR1->setText(e.shown);
    CTE_ADDR1->setToolTip(e.legalDong);
    CTE_ADDR_NAME->setText(e.placeName);
    CTE_AREA1->setText(e.area1);
    CTE_AREA2->setText(e.area2);
    CTE_ADDR_NAME_OLD->setText(e.oldAddr);
    CTE_ADDR_NAME_NEW->setText(e.newAddr);
    CTE_CU_ADDR_8->setText(e.addr8);
    CTE_CU_ADDR_9->setText(e.addr9);
    CTE_CU_ADDR_10->setText(e.addr10);
    CTE_CU_ADDR_11->setText(e.addr11);
    CTE_CU_ADDR_12->setText(e.addr12);
    CTE_AREA7->setText(d.destApp);
    CM_ADDR_DETAIL->setText(e.detail);
    CTE_CU_MAP_X->setText(e.x);
    CTE_CU_MAP_Y->setText(e.y);

    // Distance and amounts; the amount to collect follows from the three typed amounts.
    CTE_DIS->setText(d.distance);
    CLB_DIS->setText(d.distanceText);
    kv::showWidenedAmount(CCR_SRV_AMT, d.serviceFee);
    kv::showWidenedAmount(edtDisAmt, d.discount);
    edtMileageAmt->setValue(0);
    proc_Calc_Amount();
    // A code no button stands for leaves its row with none down, and the save sends it back as it came,
    // never the choice left from the order opened before or the reset's default.
    m_keptPayType = showChoice({{btnPayType1, "1001"}, {btnPayType2, "1002"}, {btnPayType4, "1004"}}, d.payType);
    m_keptPayer = showChoice({{btnChargeType1, "1"}, {btnChargeType2, "2"}, {btnChargeType3, "3"}}, d.payer);
    CSE_DEL_FEE->setMinimum(0);
    kv::showWidenedAmount(CSE_DEL_FEE, d.fee);
    edtDvryExtChg->setText(QString::number(d.surcharge));
    if (!d.deliveryCount.isEmpty()) {
        if (CCB_DEL_CNT->findText(d.deliveryCount) < 0)
            CCB_DEL_CNT->addItem(d.deliveryCount);
        CCB_DEL_CNT->setCurrentText(d.deliveryCount);
    }
    CTE_BR_NO = d.brCode;

    // Start.
    const DetailSide &s = d.start;
    edtStArea1->setText(s.area1);
    edtStArea2->setText(s.area2);
    edtStAddr1->setText(s.shown);
    edtStAddr1->setToolTip(s.legalDong);
    edtStAddrName->setText(s.placeName);
    edtStAddrNameOld->setText(s.oldAddr);
    edtStAddrNameNew->setText(s.newAddr);
    edtStAddr7->clear();
    edtStAddr8->setText(s.addr8);
    edtStAddr9->setText(s.addr9);
    edtStAddr10->setText(s.addr10);
    edtStAddr11->setText(s.addr11);
    edtStAddr12->setText(s.addr12);
    edtStAddrDetail->setText(s.detail);

    // Contacts and memos.
    edtStCuTel->setText(s.phone);
    edtStMemo->setText(s.memo);
    edtEdCuTel->setText(e.phone);
    edtEdMemo->setText(e.memo);
}
