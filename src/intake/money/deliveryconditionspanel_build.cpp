// The intake page's delivery conditions: the controls, built into the rows and tabs the page gives.
#include "intake/money/deliveryconditionspanel.h"

#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <initializer_list>

namespace kv::intake {

namespace {

// The new widget becomes a child of parent, so Qt deletes it together with that parent and the
// panel's pointers own nothing. The object name is how a control is looked up from outside, so
// changing a literal in the builders below breaks that lookup even though everything still
// compiles.
template <class W> W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The boxes inside the conditions' rows take no margins of their own: the column shows 특이사항 at the
// size the console opens with.
void tightBox(QGroupBox *box)
{
    // The box must already have its layout, because layout() is null until one is constructed on
    // it. That is why the builders call this after creating the QHBoxLayout.
    box->layout()->setContentsMargins(4, 1, 4, 1);
}

} // namespace

// Radio buttons exclude each other per parent widget. CRB_ORD and CRG_TAKEOUT share cxGroupBox2
// and form one choice, while rdoErrand sits in a box of its own, so an errand can be checked while
// CRB_ORD stays checked too. No button is checked here; resetServiceKind and showStoreService do
// that.
void DeliveryConditionsPanel::buildServiceKinds(QWidget *row, QBoxLayout *layout)
{
    cxGroupBox2 = named<QGroupBox>(row, "cxGroupBox2");
    auto *k2 = new QHBoxLayout(cxGroupBox2);
    CRB_ORD = named<QRadioButton>(cxGroupBox2, "CRB_ORD");
    CRB_ORD->setText(QStringLiteral("배달"));
    CRG_TAKEOUT = named<QRadioButton>(cxGroupBox2, "CRG_TAKEOUT");
    CRG_TAKEOUT->setText(QStringLiteral("테이크아웃"));
    k2->addWidget(CRB_ORD);
    k2->addWidget(CRG_TAKEOUT);
    cxGroupBox13 = named<QGroupBox>(row, "cxGroupBox13");
    auto *k13 = new QHBoxLayout(cxGroupBox13);
    rdoErrand = named<QRadioButton>(cxGroupBox13, "rdoErrand");
    rdoErrand->setText(QStringLiteral("편의점심부름"));
    k13->addWidget(rdoErrand);
    // The errand box and the same-day panel start hidden; showStoreService and showSameDayView
    // swap them with cxGroupBox2.
    cxGroupBox13->hide();
    pnlSameDay = named<QWidget>(row, "pnlSameDay");
    pnlSameDay->hide();
    layout->addWidget(cxGroupBox2);
    layout->addWidget(cxGroupBox13);
    layout->addWidget(pnlSameDay);
    tightBox(cxGroupBox2);
    tightBox(cxGroupBox13);
}

void DeliveryConditionsPanel::buildFeeRow(QWidget *row, QBoxLayout *layout)
{
    // Kept so that placeFeeEdit can bring the fee edit back here. It casts this row's own layout
    // to QBoxLayout, so the row must have a layout of that kind.
    m_feeRow = row;
    cxLabel4 = named<QLabel>(row, "cxLabel4");
    cxLabel4->setText(QStringLiteral("배달료"));
    CSE_DEL_FEE = named<QSpinBox>(row, "CSE_DEL_FEE");
    // This is the typed range. showLoadedFee later moves the floor to 0 or to the order's store
    // support, and resetTypedRange brings the limits back for the next order.
    CSE_DEL_FEE->setRange(-kTypedAmountMax, kTypedAmountMax);
    CSE_DEL_FEE->setGroupSeparatorShown(true);
    edAddPrice = named<QSpinBox>(row, "edAddPrice");
    edAddPrice->setRange(-kTypedAmountMax, kTypedAmountMax);
    // Being hidden is a state that other methods read: allowFeeSupport returns early for a hidden
    // edit, and fillOrderCheck reports whether it shows.
    edAddPrice->hide();
    lbPenalty = named<QLabel>(row, "lbPenalty");
    lbPenalty->hide();
    CCB_DEL_CNT = named<QComboBox>(row, "CCB_DEL_CNT");
    // The data is text, so bundle() hands it out as it is and showLoadedFee can find a loaded
    // count with findData. Index 0 is the count 1, which resetFeeShown relies on.
    for (int i = 1; i <= 10; ++i)
        CCB_DEL_CNT->addItem(QString::number(i), QString::number(i));
    CCB_O8 = named<QComboBox>(row, "CCB_O8");
    CCB_O8->hide();
    cxLabel5 = named<QLabel>(row, "cxLabel5");
    cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
    CCE_BASE_FEE = kv::namedEdit(row, "CCE_BASE_FEE", true);
    lbServiceAddPrice = named<QLabel>(row, "lbServiceAddPrice");
    lbServiceAddPrice->setText(QStringLiteral("서비스구분"));
    edSTAddPrice = kv::namedEdit(row, "edSTAddPrice", true);
    // The list order is the order on screen. CSE_DEL_FEE comes second because placeFeeEdit puts it
    // back at index 1, right after its caption; a widget added before it means changing that index
    // too.
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel4, CSE_DEL_FEE, edAddPrice, lbPenalty, CCB_DEL_CNT,
                                                       CCB_O8, cxLabel5, CCE_BASE_FEE, lbServiceAddPrice, edSTAddPrice})
        layout->addWidget(w);
}

// The same-day name is added directly after the lbMakeTime caption and before the cooking combo,
// so when showSameDayView rewrites the caption and hides the combo, the name stands next to its
// caption.
void DeliveryConditionsPanel::buildTimeRow(QWidget *row, QBoxLayout *layout, QWidget *sameDayName)
{
    lbMakeTime = named<QLabel>(row, "lbMakeTime");
    lbMakeTime->setText(QStringLiteral("조리시간"));
    CCB_WAIT_TIME = named<QComboBox>(row, "CCB_WAIT_TIME");
    CCB_TAKEOUT_TIME = named<QComboBox>(row, "CCB_TAKEOUT_TIME");
    CCB_TAKEOUT_TIME->hide();
    CCB_READ_TIME = named<QComboBox>(row, "CCB_READ_TIME");
    CCB_READ_TIME->hide();
    CCB_ORG_COOKING_TIME = named<QComboBox>(row, "CCB_ORG_COOKING_TIME");
    CCB_ORG_COOKING_TIME->hide();
    for (QComboBox *c : {CCB_WAIT_TIME, CCB_ORG_COOKING_TIME}) {
        // The minutes are stored as text because showStoreTimes and selectByData look them up as
        // text. Positions matter as well: resetServiceKind selects index 3, which is 7 minutes
        // here, so a step inserted before it changes what a reset order starts with.
        for (int m : {0, 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120})
            c->addItem(m == 0 ? QStringLiteral("즉시") : QStringLiteral("%1분").arg(m), QString::number(m));
    }
    // Looked up by minutes rather than by position: 15 is found at index 5, and 10 in the next
    // combo at index 4. A value missing from the steps would give -1 and leave the combo without a
    // choice.
    CCB_WAIT_TIME->setCurrentIndex(CCB_WAIT_TIME->findData(QStringLiteral("15")));
    CCB_ORG_COOKING_TIME->setCurrentIndex(CCB_ORG_COOKING_TIME->findData(QStringLiteral("10")));
    lblDelay = named<QLabel>(row, "lblDelay");
    CLB_READY_CTH = named<QLabel>(row, "CLB_READY_CTH");
    CGB_READH_CTH = named<QGroupBox>(row, "CGB_READH_CTH");
    auto *cth = new QHBoxLayout(CGB_READH_CTH);
    CBR_READY_CTH_N = named<QRadioButton>(CGB_READH_CTH, "CBR_READY_CTH_N");
    CBR_READY_CTH_N->setText(QStringLiteral("미사용"));
    CBR_READY_CTH_Y = named<QRadioButton>(CGB_READH_CTH, "CBR_READY_CTH_Y");
    CBR_READY_CTH_Y->setText(QStringLiteral("사용"));
    cth->addWidget(CBR_READY_CTH_N);
    cth->addWidget(CBR_READY_CTH_Y);
    tightBox(CGB_READH_CTH);
    lbLockTime = named<QLabel>(row, "lbLockTime");
    lbLockTime->setText(QStringLiteral("배달대행\r\nLOCK TIME"));
    // Left without items; showStoreTimes fills it the first time a store's times are shown. Until
    // then its index is -1 and showLoadedLockTime finds nothing to select.
    CCB_LOCK_TIME = named<QComboBox>(row, "CCB_LOCK_TIME");
    for (QWidget *w : std::initializer_list<QWidget *>{lbMakeTime, sameDayName, CCB_WAIT_TIME, CCB_TAKEOUT_TIME,
                                                       CCB_READ_TIME, CCB_ORG_COOKING_TIME, lblDelay, CLB_READY_CTH,
                                                       CGB_READH_CTH, lbLockTime, CCB_LOCK_TIME})
        layout->addWidget(w);
}

// CLB_DIS is what the user sees, while the hidden edits store values as text: the distance in
// metres and the store's position. Code that changes the distance has to write both CTE_DIS and
// CLB_DIS, as clearDistance and showLoadedDistance do.
void DeliveryConditionsPanel::buildDistanceRow(QWidget *row, QBoxLayout *layout)
{
    CLB_DIS = named<QLabel>(row, "CLB_DIS");
    CLB_DIS->setText(QStringLiteral("0.000km"));
    CTE_DIS = kv::namedEdit(row, "CTE_DIS", true);
    CTE_DIS->hide();
    CTE_ST_MAX_X = kv::namedEdit(row, "CTE_ST_MAX_X", true);
    CTE_ST_MAX_X->hide();
    CTE_ST_MAX_Y = kv::namedEdit(row, "CTE_ST_MAX_Y", true);
    CTE_ST_MAX_Y->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{CLB_DIS, CTE_DIS, CTE_ST_MAX_X, CTE_ST_MAX_Y})
        layout->addWidget(w);
}

// The box is returned without being put into a layout, since the caller decides where it goes.
// resetFeeSupport hides it and empties its text.
QWidget *DeliveryConditionsPanel::buildFeeBreakdown(QWidget *parent)
{
    CGB_DVRY_CHARGE = named<QGroupBox>(parent, "CGB_DVRY_CHARGE");
    auto *breakdown = new QVBoxLayout(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE = named<QPlainTextEdit>(CGB_DVRY_CHARGE, "CMM_DVRY_CHARGE");
    CMM_DVRY_CHARGE->setReadOnly(true);
    breakdown->addWidget(CMM_DVRY_CHARGE);
    return CGB_DVRY_CHARGE;
}

void DeliveryConditionsPanel::buildGroupTab(QWidget *tab)
{
    CTE_DVRY_NAME = kv::namedEdit(tab, "CTE_DVRY_NAME");
    CTE_DVRY_TYPE_NAME = kv::namedEdit(tab, "CTE_DVRY_TYPE_NAME");
    CTV_DVRY_TYPE = named<QTableView>(tab, "CTV_DVRY_TYPE");
    // Whole rows and a single selection, because chooseDvryGroup takes one row number and an order
    // has one delivery group.
    CTV_DVRY_TYPE->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_DVRY_TYPE->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_DVRY_TYPE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_DVRY_TYPE->verticalHeader()->hide();
    // Unlike the row builders, this one takes no layout argument: the tab must already have a
    // layout, or layout() is null here.
    for (QWidget *w : std::initializer_list<QWidget *>{CTE_DVRY_NAME, CTE_DVRY_TYPE_NAME, CTV_DVRY_TYPE})
        tab->layout()->addWidget(w);
}

// The captions are parented to the tab but not laid out; the caller places the pair. The panel
// keeps both pointers because showStoreService rewrites their texts, so this must run before a
// store's service is shown.
std::pair<QLabel *, QLabel *> DeliveryConditionsPanel::buildAppCaptions(QWidget *tab)
{
    cxLabel23 = named<QLabel>(tab, "cxLabel23");
    cxLabel23->setText(QStringLiteral("어플회원"));
    cxLabel24 = named<QLabel>(tab, "cxLabel24");
    cxLabel24->setText(QStringLiteral("어플인증일자"));
    return {cxLabel23, cxLabel24};
}

QWidget *DeliveryConditionsPanel::feeBreakdown() const
{
    return CGB_DVRY_CHARGE;
}

// The list copies the pointers as they are at the call, so it is useful after buildTimeRow has
// run; before that both entries are null. The same holds for readyAfterDispatchControls.
QList<QWidget *> DeliveryConditionsPanel::lockTimeControls() const
{
    return {lbLockTime, CCB_LOCK_TIME};
}

QList<QWidget *> DeliveryConditionsPanel::readyAfterDispatchControls() const
{
    return {CLB_READY_CTH, CGB_READH_CTH};
}

} // namespace kv::intake
