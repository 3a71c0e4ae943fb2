// The intake page's delivery conditions: the fee request and its display, the service kind, the delivery
// groups of the store and the cooking time. The rules are in deliveryfee.cpp.
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/deliveryfee.h"
#include "intake/page/intakecalls.h"
#include "intake/page/loadrules.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "session/lists/codetables.h"
#include "session/lists/storelists.h"
#include "widgets/events/eventaction.h"
#include "widgets/widgethelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <utility>

namespace kv::intake {

namespace {

// The %1 takes the point size, so this text works as a style sheet only after arg().
const QString kLabelLook = QStringLiteral("background-color: #E9EEF5; font-size: %1pt;");
const QString kSurchargeLook = QStringLiteral("background-color: #FF6A6A; font-size: 11pt;");

// addDvryRow() lists its cells in this order and dvryModel() its headers, so the three must change
// together.
enum DvryColumn
{
    DV_NAME = 0,
    DV_CODE = 1,
    DV_STATUS = 2,
    DV_DELAY = 3,
    DV_SURCHARGE = 4,
    DV_TEL = 5,
};

QString feeWord()
{
    // An edition may bring its own word for the fee; without one the common word is used.
    const QString w = kv::currentEdition().dvryFeeWord;
    return w.isEmpty() ? QStringLiteral("배달료") : w;
}

QStandardItemModel *dvryModel(QTableView *view)
{
    // The model is made on first use and belongs to the view, so callers need not care which of
    // them comes first.
    auto *m = qobject_cast<QStandardItemModel *>(view->model());
    if (!m) {
        m = new QStandardItemModel(0, 6, view);
        m->setHorizontalHeaderLabels({QStringLiteral("배송그룹명"), QStringLiteral("배송그룹"),
                                      QStringLiteral("서비스\r\n가능유무"), QStringLiteral("지연"),
                                      QStringLiteral("할증"), QStringLiteral("연락처")});
        view->setModel(m);
        view->setColumnHidden(DV_CODE, true);
        view->setColumnHidden(DV_TEL, true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    return m;
}

void addDvryRow(QStandardItemModel *m, const QString &code, const QString &name, const QString &tel)
{
    QList<QStandardItem *> items;
    // The three empty cells are status, delay and surcharge; proc_Filter_Dvry_Grp() fills them in
    // from the group records.
    for (const QString &v : {name, code, QString(), QString(), QString(), tel})
        items << new QStandardItem(v);
    m->appendRow(items);
}

// Runs an action when the watched widget is clicked (the fee caption is a label).
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The release of whichever mouse button counts, and the event is still passed on to the
        // label.
        if (event->type() == QEvent::MouseButtonRelease)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

// feeRequestsAllowed and lastFeeRequest in links are pointers that the fee methods dereference
// unchecked, so they must be set and outlive the panel.
DeliveryConditionsPanel::DeliveryConditionsPanel(QObject *parent, ConditionsLinks links)
    : QObject(parent), m_links(std::move(links))
{
}

// Meant to run once, when the page's widgets exist: a second run would connect the handlers again
// and a single change would then run them twice.
void DeliveryConditionsPanel::bindDeliveryConditions()
{
    {
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->clear();
        CCB_DEL_CNT->addItem(QStringLiteral("1"), QStringLiteral("1"));
        // From this entry on the shown text and the stored code differ: "3" carries 2 and "5건 이상"
        // carries 3. The fee request sends the code.
        CCB_DEL_CNT->addItem(QStringLiteral("3"), QStringLiteral("2"));
        CCB_DEL_CNT->addItem(QStringLiteral("5건 이상"), QStringLiteral("3"));
        CCB_DEL_CNT->setCurrentIndex(0);
    }
    dvryModel(CTV_DVRY_TYPE);
    // The fee caption shows the server's explanation of the fee when there is one.
    cxLabel4->installEventFilter(new ClickFilter(cxLabel4, [this] {
        if (!CMM_DVRY_CHARGE->toPlainText().trimmed().isEmpty()) {
            CGB_DVRY_CHARGE->show();
            CGB_DVRY_CHARGE->raise();
        }
    }));
    if (CCB_TAKEOUT_TIME->count() == 0 && CCB_READ_TIME->count() == 0) {
        // The three arrays run in parallel, and both combos get the same minutes at the same
        // index. The lead time rule below depends on that.
        const int minutes[] = {0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120};
        const char *takeout[] = {"즉시",    "5분 후",  "10분 후", "15분 후",  "20분 후",       "25분 후",
                                 "30분 후", "40분 후", "50분 후", "1시간 후", "1시간 30분 후", "2시간 후"};
        const char *read[] = {"도착시",  "5분 전",  "10분 전", "15분 전",  "20분 전",       "25분 전",
                              "30분 전", "40분 전", "50분 전", "1시간 전", "1시간 30분 전", "2시간 전"};
        for (int i = 0; i < 12; ++i) {
            CCB_TAKEOUT_TIME->addItem(QString::fromUtf8(takeout[i]), QString::number(minutes[i]));
            CCB_READ_TIME->addItem(QString::fromUtf8(read[i]), QString::number(minutes[i]));
        }
        // Index 3 is 15 minutes in both lists.
        CCB_TAKEOUT_TIME->setCurrentIndex(3);
        CCB_READ_TIME->setCurrentIndex(3);
    }
    // The kitchen lead time is never longer than the time to pick-up.
    for (QComboBox *c : {CCB_TAKEOUT_TIME, CCB_READ_TIME})
        connect(c, &QComboBox::activated, this, [this] {
            // Positions are compared in place of minutes: with pick-up at index 2 (10 minutes) and
            // the lead time at index 4 (20 minutes), the lead time drops to index 2. The activated
            // signal comes from user choices only, so the correction does not call this handler
            // again.
            if (CCB_TAKEOUT_TIME->currentIndex() < CCB_READ_TIME->currentIndex())
                CCB_READ_TIME->setCurrentIndex(CCB_TAKEOUT_TIME->currentIndex());
        });
    // This signal also fires when code changes the index, which is why other methods block the two
    // combos while they refill or reset them.
    connect(CCB_DEL_CNT, &QComboBox::currentIndexChanged, this, [this] { proc_Delivery_Charge(false); });
    connect(CCB_O8, &QComboBox::currentIndexChanged, this, [this] { proc_Delivery_Charge(false); });
    connect(CSE_DEL_FEE, &QSpinBox::editingFinished, this, [this] {
        bool ok = false;
        // With 3000 in edSTAddPrice a typed 2500 becomes 3000; a text that is not a whole number
        // sets no floor. Waiting for the end of editing leaves half-typed amounts alone.
        const int floor = edSTAddPrice->text().trimmed().toInt(&ok);
        if (ok && CSE_DEL_FEE->value() < floor)
            CSE_DEL_FEE->setValue(floor);
    });
    // toggled fires when the button is switched on and when it is switched off, so this one
    // connection covers both service kinds.
    connect(CRB_ORD, &QRadioButton::toggled, this, [this] { proc_Set_Service_Kind(); });
    connect(CTE_DVRY_NAME, &QLineEdit::returnPressed, this, [this] { proc_Filter_Dvry_Grp(); });
    connect(CTV_DVRY_TYPE, &QTableView::clicked, this, [this](const QModelIndex &i) { chooseDvryGroup(i.row()); });
    connect(CTV_DVRY_TYPE, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { chooseDvryGroup(i.row()); });
    // A click on the distance shows the customer's past addresses.
    kv::onLeftRelease(CLB_DIS, [this] {
        if (m_links.showPastAddresses)
            m_links.showPastAddresses();
    });
}

void DeliveryConditionsPanel::showFeeWord()
{
    cxLabel4->setText(feeWord());
}

void DeliveryConditionsPanel::proc_Delivery_Charge(bool bFirstFlag)
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    FeeInputs in;
    // The page fills in the destination first; the panel then sets the fields that come from its
    // own controls.
    m_links.destination(in);
    in.dvryType = CCB_O8->currentData().toString();
    in.stLatY = CTE_ST_MAX_Y->text();
    in.stLngX = CTE_ST_MAX_X->text();
    in.delCnt = CCB_DEL_CNT->currentData().toString();
    FeeContext ctx;
    ctx.stAddPrice = edSTAddPrice->text();
    ctx.statusCd = m_links.orderStatus();
    ctx.wkCode = m_links.workCode();
    ctx.delivery = CRB_ORD->isChecked();
    ctx.feeWord = feeWord();
    FeeResult out;
    bool resetBaseFee = false;
    const FeeOutcome outcome = requestDeliveryFee(*calls, in, ctx, bFirstFlag, *m_links.feeRequestsAllowed,
                                                  *m_links.lastFeeRequest, out, &resetBaseFee);
    // Looked at before the outcome, so a requested reset shows even when no fee was applied. If a
    // base fee did come back, it overwrites this text below.
    if (resetBaseFee)
        CCE_BASE_FEE->setText(kFeeAfterDispatch);
    // For other outcomes the shown fee, distance and explanation stay as they were.
    if (outcome != FeeOutcome::Applied)
        return;
    CMM_DVRY_CHARGE->setPlainText(out.explanation);
    if (out.baseFee)
        CCE_BASE_FEE->setText(*out.baseFee);
    cxLabel4->setStyleSheet(out.surchargeLook ? kSurchargeLook : kLabelLook.arg(12));
    cxLabel4->setText(out.feeCaption);
    // The lower limit goes back to 0 first; otherwise a fee below an earlier minimum would be
    // raised to it.
    CSE_DEL_FEE->setMinimum(0);
    kv::showWidenedAmount(CSE_DEL_FEE, out.fee); // the server's fee as given, also beyond what a user may type
    // Written with up to 15 significant digits and no trailing zeros, so 1.5 stays "1.5".
    // shownAddress() later hands on this text as the distance.
    CTE_DIS->setText(QString::number(out.distance, 'g', 15));
    CLB_DIS->setText(out.distanceText);
    CGB_DVRY_CHARGE->show();
}

void DeliveryConditionsPanel::forgetDeliveryFee()
{
    m_links.lastFeeRequest->clear();
    // setValue() does not raise editingFinished, so the floor from edSTAddPrice does not push this
    // 0 up again.
    CSE_DEL_FEE->setValue(0);
    CTE_DIS->clear();
    CLB_DIS->setText(QStringLiteral("0.000km"));
    CCE_BASE_FEE->clear();
    CMM_DVRY_CHARGE->clear();
    CGB_DVRY_CHARGE->hide();
    // Takeout keeps its own caption; a delivery shows the plain fee word until the next fee comes.
    if (CRB_ORD->isChecked()) {
        const FeeLabel plain = feeLabelOf(feeWord(), QString());
        cxLabel4->setText(plain.caption);
        cxLabel4->setStyleSheet(plain.style);
    }
}

AddressFields DeliveryConditionsPanel::shownAddress() const
{
    // The distance field belongs to this panel and the other address fields to the page, so
    // reading joins the two here and showAddress() splits them again.
    AddressFields f = m_links.shownAddress();
    f.CTE_DIS = CTE_DIS->text();
    return f;
}

void DeliveryConditionsPanel::showAddress(const AddressFields &f)
{
    m_links.showAddress(f);
    CTE_DIS->setText(f.CTE_DIS);
}

void DeliveryConditionsPanel::proc_Set_Service_Kind()
{
    // Read before anything changes, because the takeout branch parks this address and the delivery
    // branch offers it to restore().
    AddressFields f = shownAddress();
    const bool delivery = CRB_ORD->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{CSE_DEL_FEE, CCE_BASE_FEE, CCB_DEL_CNT})
        w->setEnabled(delivery);
    CCB_O8->setEnabled(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{CSE_DEL_FEE, CCE_BASE_FEE, CCB_DEL_CNT, CLB_READY_CTH, CGB_READH_CTH})
        w->setVisible(delivery);
    // Fee controls and time boxes take turns under the same two labels, so cxLabel4 and cxLabel5
    // get new captions and styles on each switch.
    CCB_TAKEOUT_TIME->setVisible(!delivery);
    CCB_READ_TIME->setVisible(!delivery);
    if (delivery) {
        cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
        cxLabel5->setStyleSheet(QStringLiteral("font-size: 11pt;"));
        cxLabel4->setText(feeWord());
        cxLabel4->setStyleSheet(kLabelLook.arg(12));
        // The fields are written back only when restore() reports success; otherwise the address
        // on the page is left alone.
        if (m_parkedAddress.restore(f))
            showAddress(f);
        // Comes after the address is back, since the request reads its destination from the page.
        proc_Delivery_Charge(false);
        return;
    }
    CSE_DEL_FEE->setValue(0);
    CCE_BASE_FEE->setText(QStringLiteral("0"));
    {
        // Without the blocker, going back to the first entry could ask for a delivery fee in the
        // middle of the switch to takeout.
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentIndex(0);
    }
    cxLabel4->setText(QStringLiteral("테이크아웃\r\n예정시간"));
    cxLabel4->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    cxLabel5->setText(QStringLiteral("주방\r\n발주시간"));
    cxLabel5->setStyleSheet(kLabelLook.arg(11));
    m_parkedAddress.park(f); // CTE_ADDR1 stays as it is
    // Shown again after parking, so that what park() left in f reaches the page, the distance
    // included.
    showAddress(f);
    CLB_DIS->setText(QStringLiteral("0.000km"));
    m_links.lastFeeRequest->clear();
    m_links.hidePastAddresses();
}

void DeliveryConditionsPanel::proc_Load_Dvry_Grp()
{
    QStandardItemModel *m = dvryModel(CTV_DVRY_TYPE);
    // Noted before the combo is cleared. The rebuild runs with signals blocked, and the comparison
    // at the end then decides on a single fee request, made only if the selected code has changed.
    const QString before = CCB_O8->currentData().toString();
    {
        const QSignalBlocker block(CCB_O8);
        m->removeRows(0, m->rowCount());
        CCB_O8->clear();
        const int s = m_links.storeRow();
        // Without a valid store row both lists stay empty and the method ends here, with no
        // filtering and no fee request.
        if (s < 0 || s >= ST_LIST.size())
            return;
        const TST_LIST &st = ST_LIST.at(s);
        const QString own = st.DVRY_TYPE_CD;
        const kv::CodeItems &picker = kv::codePickers().CCB_O8;
        // The store's own group goes in first, in the combo and in the table, so index 0 selected
        // below means this group.
        CCB_O8->addItem(QStringLiteral("선택안함(내그룹만)"), own);
        addDvryRow(m, own, QStringLiteral("(내그룹)") + kv::codeItemText(picker, own),
                   func_FormatTelNo(st.DVRY_BR_TEL, 0));
        const QString now = kv::wallNow().toString(QStringLiteral("HHmm"));
        for (const TDVRY_LIST &o : st.DVRY_OUT_LIST) {
            const QString code = o.DVRY_TYPE_CD;
            CCB_O8->addItem(o.DT_NAME, code);
            addDvryRow(m, code, kv::codeItemText(picker, code), func_FormatTelNo(o.BR_TEL, 0));
            const int g = groupRecordOf(code, DVRY_GRP_INFO, gsl_Out_DVRY);
            if (g < 0)
                continue;
            // A reference into the shared group list, not a copy, so the MNG_YN worked out here is
            // visible to other readers of DVRY_GRP_INFO.
            TDVRY_GRP_INFO &grp = DVRY_GRP_INFO[g];
            grp.MNG_YN = true;
            const QString from = static_cast<const QString &>(grp.MNG_STIME).trimmed();
            const QString to = static_cast<const QString &>(grp.MNG_ETIME).trimmed();
            // Times in HHmm form compare correctly as text, both ends included. A window from 2200
            // to 0200 runs past midnight, so one matching side is enough: 2330 and 0100 are
            // inside, 1200 is not. Without the "Y" or with a blank end the group stays open.
            if (grp.BMNG_TIME == QStringLiteral("Y") && !from.isEmpty() && !to.isEmpty())
                grp.MNG_YN = to < from ? (now >= from || now <= to) : (from <= now && now <= to);
        }
        if (m->rowCount() > 0) {
            CCB_O8->setCurrentIndex(0);
            CTE_DVRY_TYPE_NAME->setText(m->item(0, DV_NAME)->text());
        }
    }
    // Run after the rebuild because new rows have empty status cells and do not yet follow the
    // name filter.
    proc_Filter_Dvry_Grp();
    if (CCB_O8->currentData().toString() != before)
        proc_Delivery_Charge(false);
}

void DeliveryConditionsPanel::proc_Filter_Dvry_Grp()
{
    QStandardItemModel *m = dvryModel(CTV_DVRY_TYPE);
    const QString now = kv::wallNow().toString(QStringLiteral("HHmm"));
    const QString filter = CTE_DVRY_NAME->text().trimmed();
    // Refreshes status, delay and surcharge as well as hiding rows, so pressing Return in the name
    // field also brings in the current group records.
    for (int r = 0; r < m->rowCount(); ++r) {
        const int g = groupRecordOf(m->item(r, DV_CODE)->text(), DVRY_GRP_INFO, gsl_Out_DVRY);
        // A row whose code has no group record keeps its cells and colour as they are, but the
        // name filter still applies to it.
        if (g >= 0) {
            const TDVRY_GRP_INFO &grp = DVRY_GRP_INFO.at(g);
            const QString status = grp.STATUS_TYPE;
            m->item(r, DV_STATUS)
                ->setText(status == QLatin1String("1")   ? QStringLiteral("가능")
                          : status == QLatin1String("0") ? QStringLiteral("불가")
                                                         : status);
            m->item(r, DV_DELAY)->setText(delayText(grp.DELAY_TIME));
            m->item(r, DV_SURCHARGE)->setText(surchargeText(grp, now));
            // Orange marks an unavailable group and white an available one; other states get no
            // brush of their own, and their raw value stands in the status cell.
            const QBrush back = status == QLatin1String("0")   ? QBrush(QColor(0xFF, 0x80, 0x00))
                                : status == QLatin1String("1") ? QBrush(Qt::white)
                                                               : QBrush();
            for (int c = 0; c < m->columnCount(); ++c)
                m->item(r, c)->setBackground(back);
        }
        // An empty filter shows every row; otherwise the text may stand anywhere in the name, in
        // upper or lower case.
        CTV_DVRY_TYPE->setRowHidden(r, !filter.isEmpty() &&
                                           !m->item(r, DV_NAME)->text().contains(filter, Qt::CaseInsensitive));
    }
}

int DeliveryConditionsPanel::func_Get_Delay_Time() const
{
    return groupDelay(CCB_O8->currentData().toString(), DVRY_GRP_INFO);
}

void DeliveryConditionsPanel::chooseDvryGroup(int row)
{
    QStandardItemModel *m = dvryModel(CTV_DVRY_TYPE);
    if (row < 0 || row >= m->rowCount())
        return;
    {
        // Holds back the combo's own fee request, so the choice leads to one request, sent at the
        // end after the cooking time is set.
        const QSignalBlocker block(CCB_O8);
        const int i = CCB_O8->findData(m->item(row, DV_CODE)->text());
        if (i >= 0)
            CCB_O8->setCurrentIndex(i);
    }
    CTE_DVRY_TYPE_NAME->setText(m->item(row, DV_NAME)->text());
    proc_Cooking_Time();
    proc_Delivery_Charge(false);
}

void DeliveryConditionsPanel::proc_Cooking_Time()
{
    // An order being modified keeps its waiting time, so label, list and selection are left
    // untouched.
    if (m_links.modifying())
        return;
    const int d = func_Get_Delay_Time();
    lblDelay->setText(delayLabel(d));
    // Without a delay the waiting times are copied afresh from CCB_ORG_COOKING_TIME; with one, the
    // present list stays. The blocker ends with this block, so the selection made further down
    // does send its signal.
    if (d <= 0) {
        const QSignalBlocker block(CCB_WAIT_TIME);
        CCB_WAIT_TIME->clear();
        for (int i = 0; i < CCB_ORG_COOKING_TIME->count(); ++i)
            CCB_WAIT_TIME->addItem(CCB_ORG_COOKING_TIME->itemText(i), CCB_ORG_COOKING_TIME->itemData(i));
    }
    const int s = m_links.storeRow();
    // A missing store row passes an empty text, so defaultCookingMinutes() decides on the minutes
    // in that case too.
    const int minutes =
        defaultCookingMinutes(s >= 0 && s < ST_LIST.size() ? ST_LIST.at(s).READY_TIME.str() : QString());
    const int i = CCB_WAIT_TIME->findData(QString::number(minutes));
    if (i >= 0)
        CCB_WAIT_TIME->setCurrentIndex(i);
    // The tag records the minutes even when the list has no such entry and the selection stayed
    // where it was.
    CCB_WAIT_TIME->setProperty("Tag", minutes);
}

} // namespace kv::intake
