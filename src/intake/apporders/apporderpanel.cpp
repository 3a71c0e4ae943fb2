// The modify page of a store app or table order: its panel pnlA2, the reduced view, the load of the order
// and its save. The requests and the reading of the replies live in apporder.cpp.
#include "intake/apporders/apporderpanel.h"
#include "channel/reply.h"
#include "intake/apporders/apporder.h"
#include "intake/save/modifysave.h"
#include "intake/save/ordersave.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "foundation/text/phone.h"
#include "platform/platform.h"
#include "session/lists/codetables.h"
#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace kv::intake {

namespace {

// Switched off by proc_A2ORDERViewSet and recorded in m_appLockedButtons, which is how
// leaveAppOrderView knows to switch them on again.
const char *const kSettlementButtons[] = {"CBT_AJ_CANCEL", "CBT_AJ_RECALC", "CBT_540021"};
// Tabs an app or table order never uses: stores, delivery groups, addresses, money, designated dispatch.
const int kAppHiddenTabs[] = {0, 1, 3, 6, 7};

// Returns a row whose horizontal layout is already installed, because addLabelled uses
// row->layout() without a null test. The parent widget owns the row.
QWidget *panelRow(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The row must already have a layout, as panelRow gives it. Adding the field to that layout also
// makes it a child of the row, so hiding the row hides caption and field together.
void addLabelled(QWidget *row, const QString &caption, QWidget *field)
{
    row->layout()->addWidget(new QLabel(caption, row));
    row->layout()->addWidget(field);
}

} // namespace

// The links are the panel's only way to the rest of the page. Their orderStatus, orderDate and
// goodsTouched are dereferenced without a null test, so they must be set and must outlive this
// object.
AppOrderPanel::AppOrderPanel(QObject *parent, AppOrderLinks links) : QObject(parent), m_links(std::move(links))
{
}

// Has to run before the other methods, which use m_conditions and the widgets created here
// unchecked. The conditions box must already have a parent, since that parent becomes the parent
// of pnlA2 and its layout decides where the panel goes.
void AppOrderPanel::buildAppOrderPanel(QGroupBox *conditions)
{
    m_conditions = conditions;
    pnlA2 = new QWidget(conditions->parentWidget());
    pnlA2->setObjectName(QStringLiteral("pnlA2"));
    auto *col = new QVBoxLayout(pnlA2);
    col->setContentsMargins(0, 0, 0, 0);

    pnlA21F = panelRow(pnlA2, "pnlA21F");
    edtOrdTime = kv::namedEdit(pnlA21F, "edtOrdTime", true);
    edtGubun = kv::namedEdit(pnlA21F, "edtGubun", true);
    edtGubun->setMaxLength(15);
    // Take-out is the starting text. A loaded order of an unknown kind does not overwrite it, and
    // the save reads the kind back from this field.
    edtGubun->setText(kAppTakeOutText);
    addLabelled(pnlA21F, QStringLiteral("주문시간"), edtOrdTime);
    addLabelled(pnlA21F, QStringLiteral("주문구분"), edtGubun);

    pnlA22F = panelRow(pnlA2, "pnlA22F");
    dtpMin = new QTimeEdit(pnlA22F);
    dtpMin->setObjectName(QStringLiteral("dtpMin"));
    dtpMin->setDisplayFormat(QStringLiteral("HH:mm"));
    ccbKitchenTime = new QComboBox(pnlA22F);
    ccbKitchenTime->setObjectName(QStringLiteral("ccbKitchenTime"));
    // Minutes before the visit. They are stored as text, so the load has to look them up as text
    // and the save can send the item's value as it is: "1시간 30분 전" carries "90".
    const std::pair<const char *, int> kitchen[] = {
        {"도착시", 0},   {"5분 전", 5},   {"10분 전", 10}, {"15분 전", 15},  {"20분 전", 20},       {"25분 전", 25},
        {"30분 전", 30}, {"40분 전", 40}, {"50분 전", 50}, {"1시간 전", 60}, {"1시간 30분 전", 90}, {"2시간 전", 120}};
    for (const auto &[caption, minutes] : kitchen)
        ccbKitchenTime->addItem(QString::fromUtf8(caption), QString::number(minutes));
    addLabelled(pnlA22F, QStringLiteral("매장방문시간"), dtpMin);
    addLabelled(pnlA22F, QStringLiteral("주방발주시간"), ccbKitchenTime);

    pnlA24F = panelRow(pnlA2, "pnlA24F");
    edtMemo = kv::namedEdit(pnlA24F, "edtMemo", false);
    addLabelled(pnlA24F, QStringLiteral("특이사항"), edtMemo);

    pnlA23F = panelRow(pnlA2, "pnlA23F");
    edtTel = kv::namedEdit(pnlA23F, "edtTel", true);
    addLabelled(pnlA23F, QStringLiteral("고객전화"), edtTel);

    // The two table fields stay hidden. They carry the table group and table number from the
    // loaded header to the save, so they must be kept although nobody sees them.
    edtTbGroupNo = kv::namedEdit(pnlA2, "edtTbGroupNo", true);
    edtTbGroupNo->setPlaceholderText(QStringLiteral("테이블그룹번호"));
    edtTbGroupNo->hide();
    edtTableNo = kv::namedEdit(pnlA2, "edtTableNo", true);
    edtTableNo->setPlaceholderText(QStringLiteral("테이블번호"));
    edtTableNo->hide();

    for (QWidget *w :
         {pnlA21F, pnlA22F, pnlA24F, pnlA23F, static_cast<QWidget *>(edtTbGroupNo), static_cast<QWidget *>(edtTableNo)})
        col->addWidget(w);
    pnlA2->hide();

    // At the top of the order form, right under the order's conditions.
    if (auto *box = qobject_cast<QBoxLayout *>(conditions->parentWidget()->layout())) {
        // If the conditions box is not directly in this layout, indexOf gives -1 and the panel is
        // inserted at 0, the top of the form.
        const int at = box->indexOf(conditions);
        box->insertWidget(at + 1, pnlA2);
    }
}

// Undoes proc_A2ORDERViewSet and the button locks of applyAppOrderHeader. Only recorded buttons
// are switched on again; clearing the loaded flag makes a later save refuse until an order has
// been read anew.
void AppOrderPanel::leaveAppOrderView()
{
    if (auto *form = qobject_cast<QFormLayout *>(m_conditions->layout()))
        for (int r = 1; r < form->rowCount(); ++r)
            form->setRowVisible(r, true);
    pnlA2->hide();
    for (const QString &name : std::as_const(m_appLockedButtons))
        if (auto *b = m_links.button(name))
            b->setEnabled(true);
    m_appLockedButtons.clear();
    m_appOrderLoaded = false;
}

void AppOrderPanel::proc_A2ORDERViewSet()
{
    // The order conditions shrink to their first row (the store and the order path).
    if (auto *form = qobject_cast<QFormLayout *>(m_conditions->layout()))
        for (int r = 1; r < form->rowCount(); ++r)
            form->setRowVisible(r, false);
    m_links.hideCustomerArea();
    pnlA2->show();
    for (const char *name : kSettlementButtons)
        if (auto *b = m_links.button(QLatin1String(name))) {
            // Recorded under its object name, so m_links.button must find the button by that same
            // name when the view is left.
            b->setEnabled(false);
            m_appLockedButtons << b->objectName();
        }
}

// Reads the order and fills the page from it. Only a reply in which every page was read and a
// header was found permits a later save. Also run after a save whose reply was lost.
void AppOrderPanel::proc_Load_A2_Order()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    // Cleared before anything can fail, so each early return below leaves the save blocked, even
    // if an earlier load had succeeded.
    m_appOrderLoaded = false;
    const std::optional<QString> params = appOrderLoadParams(m_links.orderNo(), USER_INFO.ID, m_links.listKind());
    if (!params) {
        calls->log(kAppOrderLoadProc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return;
    }
    const QStringList pages =
        kv::pageTexts(calls->pages(kAppOrderLoadProc, kAppCallType, *params, kAppPageCount, kIntakeTimeoutMs));
    const AppOrderLoad load = readAppOrder(pages);
    // Tested before anything is cleared: without a reply the page keeps showing what it had.
    if (load.outcome == AppOrderLoad::NoReply) {
        calls->log(load.logLine);
        calls->showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return;
    }
    m_links.clearGoods();
    m_links.resetStatusPanel();
    // A broken or refused load may still have delivered a header and some goods. They are shown,
    // but the flag stays false so they cannot be saved.
    if (load.header)
        applyAppOrderHeader(*load.header);
    // The touched flag is reset after the rows are in, so filling the list cannot count as a
    // change of the goods.
    m_links.showGoods(load.goods);
    *m_links.goodsTouched = false;
    if (load.outcome != AppOrderLoad::Loaded) {
        calls->log(load.logLine);
        return;
    }
    m_appOrderLoaded = load.header.has_value();
}

// Spreads one header row over the page. Fields are read by index, and an index beyond the row
// gives an empty text, so a short row blanks fields instead of crashing.
void AppOrderPanel::applyAppOrderHeader(const AppOrderHeader &h)
{
    *m_links.orderStatus = h.at(10);
    for (int t : kAppHiddenTabs)
        m_links.hidePageTab(t);
    if (h.isTakeOut() || h.isTable()) {
        edtGubun->setText(h.kindText());
        // The visit and kitchen times matter for take-out only, so a table order hides their row.
        // An unknown kind leaves both the text and the row as they were.
        pnlA22F->setVisible(h.isTakeOut());
    }

    // Status indicator, group and the buttons the order's state and path allow.
    const AppStatusView view = appStatusViewOf(*m_links.orderStatus, h.at(11));
    if (auto *b = m_links.button(view.pressed))
        b->setChecked(true);
    if (auto *box = m_links.group(view.group))
        box->setVisible(true);
    if (!view.cancelCaption.isEmpty())
        if (auto *b = m_links.button(QStringLiteral("CBT_44002")))
            b->setText(view.cancelCaption);
    if (!view.receiveCaption.isEmpty())
        if (auto *b = m_links.button(QStringLiteral("CBT_71001"))) {
            b->setText(view.receiveCaption);
            b->setProperty("Tag", 1001);
        }
    // Enabling comes before disabling, so a button named in both lists ends up disabled. Only the
    // disabled ones are recorded for leaveAppOrderView.
    for (const QString &name : view.enabled)
        if (auto *b = m_links.button(name))
            b->setEnabled(true);
    for (const QString &name : view.disabled)
        if (auto *b = m_links.button(name)) {
            b->setEnabled(false);
            m_appLockedButtons << name;
        }

    // Amounts (the discount without its sign), store and order path.
    m_links.showAmounts({wonFromText(h.at(33)), qAbs(wonFromText(h.at(34))), wonFromText(h.at(38))});
    m_links.takeStore(h.at(12));
    pnlA2->show(); // before the store applies: the goods groups are the app order's
    m_links.applyStore(h.at(11), h.at(13));

    // Customer.
    edtTel->setText(func_FormatTelNo(h.at(15), 0));
    m_links.takeCustomer(h.at(46), func_FormatTelNo(h.at(15), 0), h.at(20));
    if (m_links.listKind() == QLatin1String("2"))
        m_links.showPhone(func_FormatTelNo(h.at(15), 1));

    // Remark, service kind, times and table.
    m_links.showRemark(h.at(28));
    edtMemo->setText(h.at(28));
    m_links.takeOut();
    edtOrdTime->setText(h.at(23));
    *m_links.orderDate = h.at(23);
    // A visit time that does not read falls back to the current time, so the field never keeps the
    // time of an order shown before.
    dtpMin->setTime(h.visitTime().value_or(kv::platform::clock().now()).time());
    // Field 27 goes through a number and back to text to match the item data: "30" selects "30분
    // 전", and an empty field becomes 0, "도착시". A value not in the list, such as 45, gives -1 and
    // leaves the selection unchanged.
    const int kitchen = ccbKitchenTime->findData(QString::number(h.whole(27, 0)));
    if (kitchen >= 0)
        ccbKitchenTime->setCurrentIndex(kitchen);
    edtTbGroupNo->setText(h.at(44));
    edtTableNo->setText(h.at(25));

    // Payment.
    if (h.at(35) == QLatin1String("2")) {
        // The pay kind as the main window's pay-kind list names it, for the paths that show it.
        const QString caption = kv::codeItemText(kv::codePickers().CCB_O7, h.at(37));
        m_links.paidBefore(h.at(37), gsl_O3Flag1.contains(h.at(3)) ? caption : QString());
    } else if (h.at(37) == QLatin1String("1001")) {
        // Field 35 decides first: "2" means prepaid, whatever kind field 37 holds. Otherwise 1001
        // is cash and 1002 is card, and any other value leaves the page's pay choice alone.
        m_links.paidCash();
    } else if (h.at(37) == QLatin1String("1002")) {
        m_links.paidCard();
    }
}

bool AppOrderPanel::funcA2GoodsInit()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    return resetAppGoods(*calls, m_links.orderNo(), USER_INFO.ID).done();
}

// False as soon as one line or add-on was refused or its reply was lost; a lost reply counts
// against success because the server may or may not hold that line.
bool AppOrderPanel::proc_A2_Goods_Save()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return true;
    }
    const AppGoodsSave goods = saveAppGoods(*calls, m_links.savedOrder(), m_links.goodsLines());
    return goods.refused.isEmpty() && goods.unknown.isEmpty();
}

// Collects the page into plain values and hands them to saveAppOrder, which sends the requests.
// Nothing is sent unless the last load read the order whole.
bool AppOrderPanel::proc_A2_Order_Update()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    // A page that could not read the order whole would send the blanks of its reset as the order.
    if (!m_appOrderLoaded) {
        calls->log(kAppOrderSaveProc + QStringLiteral(" not sent: the order was not loaded whole"));
        calls->showMsg(LAN_FAIL + QStringLiteral("\n") +
                           QStringLiteral("주문 정보를 불러오지 못해 수정할 수 없습니다."),
                       QStringLiteral("E"));
        return false;
    }
    AppOrderFields f;
    f.ordNo = m_links.orderNo();
    f.userId = USER_INFO.ID;
    f.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    f.status = *m_links.orderStatus;
    f.tableGroupNo = edtTbGroupNo->text();
    f.tableNo = edtTableNo->text();
    // This text also decides whether a visit time is sent: appVisitValue gives one only for "포장",
    // so a table order sends it empty.
    f.kindText = edtGubun->text();
    f.today = kv::platform::clock().now().date();
    f.visit = dtpMin->time();
    const AppOrderAmounts amounts = m_links.amounts();
    f.goodsAmt = amounts.goods;
    f.discountAmt = amounts.discount;
    f.amount = amounts.amount;
    // The pair holds the pay kind first and the pay type second; swapping them would exchange two
    // text values without any compile error.
    const auto pay = modifyPayTypes(m_links.prepaid(), m_links.prepaidKind(), m_links.cash());
    f.payKind = pay.first;
    f.payType = pay.second;
    f.goodsSummary = goodsSummary(m_links.goodsLines());
    f.phone = edtTel->text();
    f.memo = edtMemo->text();
    f.kitchen = ccbKitchenTime->currentData().toString();

    AppSaveSteps steps;
    // Flag, order and lines are copied before the first request. The reread resets the page's flag
    // and replaces its goods, which must not change what this save works with.
    steps.goodsTouched = *m_links.goodsTouched;
    steps.order = m_links.savedOrder();
    steps.lines = m_links.goodsLines();
    // A lost reply: the page shows the order as the server holds it now.
    steps.reread = [this] { proc_Load_A2_Order(); };
    return saveAppOrder(*calls, f, steps);
}

} // namespace kv::intake
