// The intake page's delivery conditions: what the opening, the store, the loaded order and the saves read
// and set of them.
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/deliveryfee.h"
#include "intake/page/intakerules.h"
#include "intake/page/loadrules.h"
#include "intake/save/ordersave.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "session/lists/codetables.h"
#include "widgets/widgethelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace kv::intake {

namespace {

// The same text buildDistanceRow gives the label at the start, so a cleared distance looks like a
// fresh page.
const QString kNoDistance = QStringLiteral("0.000km");

// The item of the box whose data reads value, chosen; none such leaves the box as it is.
void selectByData(QComboBox *box, int value)
{
    // Both sides are compared as text, so the search works whether an item's data was stored as a
    // number or as a string.
    const QString v = QString::number(value);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == v) {
            box->setCurrentIndex(i);
            return;
        }
}

// An amount of the server in int, cut only where int ends.
int clampedToInt(qint64 value)
{
    // A plain cast would wrap: 3000000000 would turn negative, while here it becomes 2147483647.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The typed range back for the next order: a loaded order may have widened it, or raised the fee's floor to
// its store support, which no other order has.
void resetTypedRange(QSpinBox *box, int typedMax)
{
    // The floor is kept where it lies between -typedMax and 0, and pulled to the nearer end
    // otherwise. With typedMax 9999999, a floor of 3000 left by a store support becomes 0, a floor
    // of -20000000 becomes -9999999, and a floor of 0 stays 0. The upper end returns to typedMax.
    box->setRange(qBound(-typedMax, box->minimum(), 0), typedMax);
}

} // namespace

// Errand and same-day views count as delivery too, because showStoreService and showSameDayView
// leave CRB_ORD checked beneath their own controls.
bool DeliveryConditionsPanel::isDelivery() const
{
    return CRB_ORD->isChecked();
}

// Checking one radio unchecks the other through their shared parent. setChecked does not emit
// clicked, so the kind's fields are applied by the direct call; with applyKind false the caller
// changes the choice without that call.
void DeliveryConditionsPanel::setDelivery(bool delivery, bool applyKind)
{
    (delivery ? CRB_ORD : CRG_TAKEOUT)->setChecked(true);
    if (applyKind)
        proc_Set_Service_Kind();
}

void DeliveryConditionsPanel::setServiceKindEnabled(bool enabled)
{
    // The radios are set along with their box, since a child disabled on its own stays disabled
    // when its parent is enabled again.
    for (QWidget *w : std::initializer_list<QWidget *>{cxGroupBox2, CRB_ORD, CRG_TAKEOUT})
        w->setEnabled(enabled);
}

// Switches the row between a delivery store and an errand store, and also undoes showSameDayView.
// CRB_ORD is checked in both cases, so isDelivery() holds for an errand as well.
void DeliveryConditionsPanel::showStoreService(bool delivery)
{
    cxGroupBox2->setVisible(delivery);
    CRB_ORD->setChecked(true);
    cxGroupBox13->setVisible(!delivery);
    rdoErrand->setChecked(!delivery);
    pnlSameDay->setVisible(false);
    lbMakeTime->setText(delivery ? QStringLiteral("조리시간") : QStringLiteral("준비시간"));
    CLB_READY_CTH->setVisible(delivery);
    CGB_READH_CTH->setVisible(delivery);
    cxLabel23->setText(delivery ? QStringLiteral("제휴앱회원") : QStringLiteral("심부름앱회원"));
    cxLabel24->setText(delivery ? QStringLiteral("어플인증일자") : QStringLiteral("성인인증일자"));
    // Shown for both services, because showSameDayView hides these three and a store chosen after
    // a same-day order needs them back.
    lbLockTime->setVisible(true);
    CCB_LOCK_TIME->setVisible(true);
    CCB_WAIT_TIME->setVisible(true);
}

void DeliveryConditionsPanel::showSameDayView()
{
    cxGroupBox2->setVisible(false);
    // click() emits clicked as a user's press does, so whatever is bound to that signal runs when
    // takeout gives way to delivery. With delivery already chosen it is skipped and nothing runs
    // twice. The radio must be enabled, as click() does nothing on a disabled button.
    if (!CRB_ORD->isChecked())
        CRB_ORD->click();
    cxGroupBox13->setVisible(false);
    // The errand choice is cleared even though it belongs to an exclusive group.
    rdoErrand->setAutoExclusive(false);
    rdoErrand->setChecked(false);
    rdoErrand->setAutoExclusive(true);
    pnlSameDay->setVisible(true);
    for (QWidget *w : std::initializer_list<QWidget *>{CLB_READY_CTH, CGB_READH_CTH, lbLockTime, CCB_LOCK_TIME})
        w->setVisible(false);
    lbMakeTime->setText(QStringLiteral("고객명"));
    CCB_WAIT_TIME->setVisible(false);
}

void DeliveryConditionsPanel::resetServiceKind()
{
    cxGroupBox2->setVisible(true);
    CRB_ORD->setChecked(true);
    cxGroupBox13->setVisible(false);
    pnlSameDay->setVisible(false);
    CLB_READY_CTH->setText(QStringLiteral("배차후\n조리"));
    CLB_READY_CTH->setVisible(true);
    CGB_READH_CTH->setVisible(true);
    CBR_READY_CTH_N->setChecked(true);
    // Index 3 is the 7-minute step, not the 15 minutes the combo was built with. The count check
    // skips the selection if the combo has too few items.
    if (CCB_WAIT_TIME->count() > 3)
        CCB_WAIT_TIME->setCurrentIndex(3);
    // Otherwise an address kept aside by the previous takeout order could come back in the next
    // one.
    m_parkedAddress.clear();
}

void DeliveryConditionsPanel::resetFeeShown()
{
    for (QLineEdit *e : {CTE_DIS, CTE_DVRY_NAME, CTE_DVRY_TYPE_NAME}) {
        // clear() empties the text but leaves the tooltip, so the tooltip is removed separately.
        e->clear();
        e->setToolTip(QString());
    }
    CLB_DIS->setText(kNoDistance);
    // The range has to come before the value. After a loaded order with a store support of 3000
    // the floor is 3000, and setValue(0) would be raised to 3000.
    resetTypedRange(CSE_DEL_FEE, kTypedAmountMax);
    CSE_DEL_FEE->setValue(0);
    CCB_DEL_CNT->setCurrentIndex(0);
    CCE_BASE_FEE->clear();
    showFeeWord();
    // These captions and visibilities may have been changed by an errand, a same-day view or a
    // takeout order, so they return to the delivery wording.
    lbMakeTime->setText(QStringLiteral("조리시간"));
    CCB_WAIT_TIME->setVisible(true);
    lbLockTime->setText(QStringLiteral("배달대행\r\nLOCK TIME"));
    cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
    CCB_TAKEOUT_TIME->setVisible(false);
    CCB_READ_TIME->setVisible(false);
}

void DeliveryConditionsPanel::resetFeeSupport()
{
    CGB_DVRY_CHARGE->setVisible(false);
    CMM_DVRY_CHARGE->clear();
    // Range before value, as for the fee, so that 0 fits whatever limits the last order left.
    resetTypedRange(edAddPrice, kTypedAmountMax);
    edAddPrice->setValue(0);
    edAddPrice->setProperty("Tag", 0); // the loaded distributor support, none for the next order
    edAddPrice->setVisible(false);
    lbPenalty->setVisible(false);
    edSTAddPrice->setText(QStringLiteral("0"));
    // Takes back the caption that allowFeeSupport sets when the support edit is shown.
    lbServiceAddPrice->setText(QStringLiteral("서비스구분"));
}

void DeliveryConditionsPanel::showFeeControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CCB_O8, CSE_DEL_FEE, CCB_DEL_CNT})
        w->setVisible(true);
}

int DeliveryConditionsPanel::fee() const
{
    return CSE_DEL_FEE->value();
}

void DeliveryConditionsPanel::setFee(int fee)
{
    // The spin box cuts the value to its current range: while a loaded order's floor is 3000,
    // setFee(1000) shows 3000.
    CSE_DEL_FEE->setValue(fee);
}

// Moves the one fee edit between two parents instead of keeping two edits in step, so fee() and
// the checks read the same widget wherever it stands. When inConditions is false, elsewhere must
// be a widget that already has a layout.
void DeliveryConditionsPanel::placeFeeEdit(bool inConditions, QWidget *elsewhere)
{
    QWidget *home = inConditions ? m_feeRow : elsewhere;
    // A repeated call with the same home leaves the layout alone.
    if (CSE_DEL_FEE->parentWidget() != home) {
        CSE_DEL_FEE->setParent(home);
        // Index 1 is the place behind the fee caption that buildFeeRow gave it.
        if (inConditions)
            static_cast<QBoxLayout *>(home->layout())->insertWidget(1, CSE_DEL_FEE);
        else
            home->layout()->addWidget(CSE_DEL_FEE);
        // setParent hides a widget, so it has to be shown again after the move.
        CSE_DEL_FEE->show();
    }
    // Set even without a move. A disabled parent still keeps the edit disabled, which is why
    // locked conditions need it placed elsewhere.
    CSE_DEL_FEE->setEnabled(true);
}

void DeliveryConditionsPanel::allowFeeSupport(FeeSupportRights rights)
{
    // Asked relative to the page, because isVisible() would be false while the page itself is not
    // on screen yet, even for an edit that is meant to show.
    if (!edAddPrice->isVisibleTo(m_links.page))
        return;
    lbServiceAddPrice->setText(QStringLiteral("요금지원"));
    // rights is the caller's copy by value, completed here: the group is filled in first, since
    // the ownership test on the next line looks that group up.
    rights.shareGroup = deliveryGroup();
    rights.shareGroupOwned = gsl_BrCode2.contains(rights.shareGroup);
    edAddPrice->setEnabled(feeSupportEnabled(rights));
}

void DeliveryConditionsPanel::fillOrderCheck(OrderCheckInput &in) const
{
    in.addPriceText = edAddPrice->text();
    in.addPrice = edAddPrice->value();
    // The distributor support as it was loaded, beside the value now in the edit, so the check can
    // compare them. After resetFeeSupport it is 0.
    in.addPriceTag = edAddPrice->property("Tag").toLongLong();
    in.addPriceVisible = edAddPrice->isVisibleTo(m_links.page);
    in.stAddPrice = edSTAddPrice->text();
    in.delFee = CSE_DEL_FEE->value();
    in.delivery = CRB_ORD->isChecked();
    in.baseFee = CCE_BASE_FEE->text();
}

// For the two amounts the edit takes resetValue and its text is selected, so the next key typed
// replaces it. The base fee gets the focus alone and resetValue is not used. A false return tells
// the caller to place the focus itself.
bool DeliveryConditionsPanel::focusCheckFailure(CheckFocus focus, qint64 resetValue)
{
    switch (focus) {
    case CheckFocus::AddPrice:
    case CheckFocus::DelFee: {
        QSpinBox *box = focus == CheckFocus::AddPrice ? edAddPrice : CSE_DEL_FEE;
        // The loaded support as the order holds it: beyond the typed range too, never wrapped through int.
        kv::showWidenedAmount(box, resetValue);
        box->setFocus();
        box->selectAll();
        return true;
    }
    case CheckFocus::BaseFee:
        CCE_BASE_FEE->setFocus();
        return true;
    default:
        return false;
    }
}

QString DeliveryConditionsPanel::feeDetail() const
{
    return CMM_DVRY_CHARGE->toPlainText();
}

QString DeliveryConditionsPanel::storeSupport() const
{
    return edSTAddPrice->text();
}

int DeliveryConditionsPanel::distributorSupport() const
{
    return edAddPrice->value();
}

QString DeliveryConditionsPanel::bundle() const
{
    return CCB_DEL_CNT->currentData().toString();
}

void DeliveryConditionsPanel::showLoadedFee(const LoadedFee &f)
{
    // The fee and support the order holds, beyond the typed range too: a save sends them back as they were.
    CSE_DEL_FEE->setMinimum(0);
    // The box shows both parts together: a fee of 4000 with a store support of 1000 appears as
    // 5000. The floor becomes 1000 further down, so the user cannot type the fee below the support
    // contained in it.
    kv::showWidenedAmount(CSE_DEL_FEE, f.fee + f.storeSupport);
    // Remembered for fillOrderCheck. An order without supports stores 0 here and leaves both
    // support edits as they are, so an earlier order's amounts are cleared by resetFeeSupport, not
    // here.
    edAddPrice->setProperty("Tag", f.supports ? f.distributorSupport : 0);
    if (f.supports) {
        kv::showWidenedAmount(edAddPrice, f.distributorSupport);
        edSTAddPrice->setText(f.storeSupportText);
        CSE_DEL_FEE->setMinimum(clampedToInt(f.storeSupport));
    }
    // A count the combo does not offer leaves the present choice.
    const int bundle = CCB_DEL_CNT->findData(f.bundle);
    if (bundle >= 0)
        CCB_DEL_CNT->setCurrentIndex(bundle);
    CCE_BASE_FEE->setText(f.baseFee);
}

void DeliveryConditionsPanel::clearDistance()
{
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(kNoDistance);
}

void DeliveryConditionsPanel::showLoadedDistance(const QString &metres)
{
    // The text is kept exactly as loaded, even when it is no number; just the label below goes
    // through the conversion.
    CTE_DIS->setText(metres);
    // Whole metres in kilometres, as the courier page shows them: a distance beyond 64 bits is never wrapped
    // through an integer, and "nan" or "inf" shows none.
    bool ok = false;
    const double m = metres.toDouble(&ok);
    CLB_DIS->setText(distanceKmText(ok && std::isfinite(m) && m > 0 ? m : 0));
}

void DeliveryConditionsPanel::setDistanceEnabled(bool enabled)
{
    CLB_DIS->setEnabled(enabled);
}

std::pair<QString, QString> DeliveryConditionsPanel::storePosition() const
{
    return {CTE_ST_MAX_X->text(), CTE_ST_MAX_Y->text()};
}

void DeliveryConditionsPanel::setStorePosition(const QString &x, const QString &y)
{
    CTE_ST_MAX_X->setText(x);
    CTE_ST_MAX_Y->setText(y);
}

void DeliveryConditionsPanel::forgetParkedAddress()
{
    m_parkedAddress.clear();
}

// The code is the item's data, not its caption; without a chosen item the result is an empty
// string.
QString DeliveryConditionsPanel::deliveryGroup() const
{
    return CCB_O8->currentData().toString();
}

void DeliveryConditionsPanel::showLoadedGroup(const QString &orderType, const QString &group)
{
    // The tooltip doubles as storage: loadedOrderType() reads the kind back from it, so it must
    // not be replaced with a hint for the user.
    CCB_O8->setToolTip(orderType);
    const int i = CCB_O8->findData(group);
    if (i >= 0)
        CCB_O8->setCurrentIndex(i);
}

QString DeliveryConditionsPanel::loadedOrderType() const
{
    return CCB_O8->toolTip();
}

void DeliveryConditionsPanel::offerAllGroups()
{
    if (!CCB_O8->currentText().isEmpty())
        return;
    // Cleared first so that unnamed items do not stay in front of the full list. The description
    // is what the user sees, and the value is what deliveryGroup() returns.
    CCB_O8->clear();
    for (const kv::CodeItem &item : kv::codePickers().CCB_O8)
        CCB_O8->addItem(item.description, item.value);
}

bool DeliveryConditionsPanel::groupStopped() const
{
    // The item with data -1 stands for no lock time, so nothing needs asking. The empty check also
    // protects first() below, which requires at least one group.
    if (CCB_LOCK_TIME->currentData().toString() == QLatin1String("-1") || DVRY_GRP_INFO.isEmpty())
        return false;
    const QString type = deliveryGroup();
    const TDVRY_GRP_INFO *grp = &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type) {
            grp = &g;
            break;
        }
    // Either sign is enough: a status of 0, or MNG_YN not set.
    return grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN;
}

void DeliveryConditionsPanel::showStoreTimes(const TST_LIST &st)
{
    // A cooking time that is not one of the combo's steps leaves the current choice.
    const int wait = CCB_WAIT_TIME->findData(st.READY_TIME.str());
    if (wait >= 0)
        CCB_WAIT_TIME->setCurrentIndex(wait);
    // The lock time, put onto the combo's steps.
    if (CCB_LOCK_TIME->count() == 0)
        for (const LockStep &s : lockTimeSteps())
            CCB_LOCK_TIME->addItem(s.caption, s.seconds);
    // The items must exist before this search. A value without a step gives -1 and clears the
    // choice, whereas showLoadedLockTime keeps the old one in that case.
    CCB_LOCK_TIME->setCurrentIndex(CCB_LOCK_TIME->findData(lockTimeValue(st.DVRY_LOCK_TIME)));
}

int DeliveryConditionsPanel::lockTimeIndex() const
{
    return CCB_LOCK_TIME->currentIndex();
}

QString DeliveryConditionsPanel::lockSeconds(int rememberedIndex, int exactSeconds) const
{
    return lockSecondsText(CCB_LOCK_TIME->currentIndex(), rememberedIndex, exactSeconds,
                           CCB_LOCK_TIME->currentData().toString());
}

// The steps come from showStoreTimes, so that has to run first for a loaded lock time to be
// selected.
void DeliveryConditionsPanel::showLoadedLockTime(int seconds, bool editable)
{
    selectByData(CCB_LOCK_TIME, lockTimeValue(seconds));
    CCB_LOCK_TIME->setEnabled(editable);
}

ConditionTimes DeliveryConditionsPanel::times() const
{
    ConditionTimes t;
    // No chosen item gives an empty text and so 0, the same number as the immediate step.
    t.cookingMinutes = CCB_WAIT_TIME->currentData().toString().toInt();
    t.loadedCookingMinutes = CCB_WAIT_TIME->property("Tag").toInt();
    t.takeoutMinutes = CCB_TAKEOUT_TIME->currentData().toString().toInt();
    t.kitchenLead = CCB_READ_TIME->currentData().toString();
    t.readyAfterDispatch = CBR_READY_CTH_Y->isChecked();
    // The two starts are kept in the captions' tooltips, where showLoadedTimes puts them. Changing
    // those tooltips changes what a save sends.
    t.cookStart = lbMakeTime->toolTip();
    t.dispatchStart = CLB_READY_CTH->toolTip();
    return t;
}

void DeliveryConditionsPanel::showLoadedTimes(const LoadedTimes &t)
{
    // The stored minutes go into the tooltip as they are, while the combo can show just its own
    // steps: a cookingStep of 20 selects that item, but 12 matches none and leaves the choice
    // unchanged.
    CCB_WAIT_TIME->setToolTip(t.cookingMinutes);
    selectByData(CCB_WAIT_TIME, t.cookingStep);
    (t.readyAfterDispatch ? CBR_READY_CTH_Y : CBR_READY_CTH_N)->setChecked(true);
    CLB_READY_CTH->setToolTip(t.dispatchStart);
    lbMakeTime->setToolTip(t.cookStart);
    lblDelay->setText(t.delay);
}

} // namespace kv::intake
