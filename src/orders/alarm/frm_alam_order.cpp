// The new-order alarm window.

#include "orders/alarm/frm_alam_order.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the new-order alarm window in code and carries values between its controls and
// AlarmOrder, which does the reading, counting and answering. The loader empties the window, fills
// the header, shows it and then sets the goods. The controls double as storage: the answer and the
// countdown read order number, status, path and order time back from them. Showing the window
// starts the one-second timer and hiding it stops it. Both confirm buttons and the cancel menu end
// in proc_SendOrderStatus.
TFRM_ALAM_ORDER *FRM_ALAM_ORDER = nullptr;

namespace {

// The position of a caption is its column index, so the order must match the values of
// AlarmGoodsNode.
const char *const kGoodsCaptions[kv::orders::kAlarmGoodsColumns] = {
    "상품코드",  "상품명",    "단가",      "수량",      "금액",      "상품+옵션", "추가코드",
    "옵션1코드", "옵션1이름", "옵션1가격", "옵션2코드", "옵션2이름", "옵션2가격", "옵션3코드",
    "옵션3이름", "옵션3가격", "옵션4코드", "옵션4이름", "옵션4가격"};

// Runs in step with the buttons array in the constructor: same order, same seven entries. Each
// number becomes the caption, the object name and the group id of its button.
const int kMinutes[] = {30, 45, 60, 70, 80, 90, 120};

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// Builds the item and, by recursion, its options. The returned item has no owner until the caller
// adds it to a parent item or to the tree.
QTreeWidgetItem *goodsItem(const kv::orders::AlarmGoodsNode &node)
{
    auto *item = new QTreeWidgetItem;
    // Both bounds matter: a short value list leaves the remaining columns empty, and values past
    // the last column are dropped.
    for (int c = 0; c < node.values.size() && c < kv::orders::kAlarmGoodsColumns; ++c)
        item->setData(c, Qt::DisplayRole, node.values.at(c));
    for (const kv::orders::AlarmGoodsNode &child : node.children)
        item->addChild(goodsItem(child));
    return item;
}

} // namespace

// The window is frameless, so there is no title bar to drag; the header frame and eventFilter take
// over that job.
TFRM_ALAM_ORDER::TFRM_ALAM_ORDER(QWidget *parent, kv::orders::AlarmServices &services)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_services(services),
      m_alarm(services)
{
    setObjectName(QStringLiteral("FRM_ALAM_ORDER"));
    setWindowTitle(QStringLiteral("신규주문알림"));
    auto *root = new QVBoxLayout(this);

    cxGroupBox1 = new QFrame(this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setFrameShape(QFrame::StyledPanel);
    cxGroupBox1->setCursor(Qt::SizeAllCursor);
    cxGroupBox1->installEventFilter(this);
    auto *headerRow = new QHBoxLayout(cxGroupBox1);
    lbHeader = new QLabel(QStringLiteral("주문확인"), cxGroupBox1);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    // Lets presses on the caption fall through to cxGroupBox1, the only object eventFilter
    // watches; otherwise dragging by the text would not work.
    lbHeader->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = lbHeader->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbHeader->setFont(f);
    headerRow->addWidget(lbHeader);
    root->addWidget(cxGroupBox1);

    CTE_ORD_NO = field(this, "CTE_ORD_NO");
    CTE_ORD_PATH_CD = field(this, "CTE_ORD_PATH_CD");
    CTE_ORD_ST = field(this, "CTE_ORD_ST");
    // These three are in no layout and only hold values, which the answer and the countdown read
    // back later.
    for (QLineEdit *hidden : {CTE_ORD_NO, CTE_ORD_PATH_CD, CTE_ORD_ST})
        hidden->hide();

    auto *form = new QFormLayout;
    CTE_ORDER_NUM = field(this, "CTE_ORDER_NUM");
    CTE_ACP_TIME = field(this, "CTE_ACP_TIME");
    CMM_ADDR = new QPlainTextEdit(this);
    CMM_ADDR->setObjectName(QStringLiteral("CMM_ADDR"));
    CMM_ADDR->setReadOnly(true);
    CMM_ADDR->setMaximumHeight(54);
    CTE_DIS = field(this, "CTE_DIS");
    CTE_PAY_GUBUN = field(this, "CTE_PAY_GUBUN");
    CTE_AMT = field(this, "CTE_AMT");
    CTE_WAIT_TIME = field(this, "CTE_WAIT_TIME");
    lbWaitTime = new QLabel(this);
    lbWaitTime->setObjectName(QStringLiteral("lbWaitTime"));
    form->addRow(QStringLiteral("접수번호"), CTE_ORDER_NUM);
    form->addRow(QStringLiteral("주문시간"), CTE_ACP_TIME);
    form->addRow(QStringLiteral("주소"), CMM_ADDR);
    form->addRow(QStringLiteral("거리"), CTE_DIS);
    form->addRow(QStringLiteral("결제방식"), CTE_PAY_GUBUN);
    form->addRow(QStringLiteral("주문금액"), CTE_AMT);
    form->addRow(lbWaitTime, CTE_WAIT_TIME);
    root->addLayout(form);

    CTL_GOODS = new QTreeWidget(this);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    CTL_GOODS->setColumnCount(kv::orders::kAlarmGoodsColumns);
    QStringList captions;
    for (const char *c : kGoodsCaptions)
        captions << QString::fromUtf8(c);
    CTL_GOODS->setHeaderLabels(captions);
    // Leaves columns 1 to 4 visible: name, unit price, quantity and amount. The hidden columns
    // still hold their data in the items.
    for (int c = 0; c < kv::orders::kAlarmGoodsColumns; ++c)
        CTL_GOODS->setColumnHidden(c, c < 1 || c > 4);
    CTL_GOODS->setTreePosition(1); // the options indent under their goods' name
    CTL_GOODS->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    CTL_GOODS->header()->setStretchLastSection(false);
    root->addWidget(CTL_GOODS, 1);

    auto *arrivalRow = new QHBoxLayout;
    arrivalRow->addWidget(new QLabel(QStringLiteral("도착시간"), this));
    m_arrival = new QButtonGroup(this);
    m_arrival->setExclusive(true);
    // Addresses of the member pointers, so the loop can assign them. For i = 2 it makes the button
    // "60분", names it CBT_60, gives it id 60 and stores it in CBT_60.
    QPushButton **buttons[] = {&CBT_30, &CBT_45, &CBT_60, &CBT_70, &CBT_80, &CBT_90, &CBT_120};
    for (int i = 0; i < 7; ++i) {
        auto *b = new QPushButton(QString::number(kMinutes[i]) + QStringLiteral("분"), this);
        b->setObjectName(QStringLiteral("CBT_%1").arg(kMinutes[i]));
        b->setCheckable(true);
        b->setAutoDefault(false);
        m_arrival->addButton(b, kMinutes[i]);
        arrivalRow->addWidget(b);
        *buttons[i] = b;
    }
    CBT_30->setChecked(true);
    root->addLayout(arrivalRow);

    auto *buttonRow = new QHBoxLayout;
    cxButton1 = new QPushButton(QStringLiteral("주문확인"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // The Tag is the status code that CBT_CONFIRMClick sends; changing it changes the answer the
    // server gets.
    cxButton1->setProperty("Tag", 1001);
    CBT_CONFIRM = new QPushButton(QStringLiteral("배달요청변경"), this);
    CBT_CONFIRM->setObjectName(QStringLiteral("CBT_CONFIRM"));
    CBT_CONFIRM->setProperty("Tag", 2001);
    CBT_CONFIRM->setDefault(true);
    CBT_CANCEL = new QPushButton(QStringLiteral("주문거절(취소)"), this);
    CBT_CANCEL->setObjectName(QStringLiteral("CBT_CANCEL"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {cxButton1, CBT_CONFIRM, CBT_CANCEL, btnClose})
        buttonRow->addWidget(b);
    root->addLayout(buttonRow);

    connect(cxButton1, &QPushButton::clicked, this, [this] { CBT_CONFIRMClick(cxButton1); });
    connect(CBT_CONFIRM, &QPushButton::clicked, this, [this] { CBT_CONFIRMClick(CBT_CONFIRM); });
    connect(CBT_CANCEL, &QPushButton::clicked, this, [this] { CBT_CANCELClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));

    TMR_AUTO_CANCEL = new QTimer(this);
    TMR_AUTO_CANCEL->setObjectName(QStringLiteral("TMR_AUTO_CANCEL"));
    TMR_AUTO_CANCEL->setInterval(1000);
    connect(TMR_AUTO_CANCEL, &QTimer::timeout, this, [this] { TMR_AUTO_CANCELTimer(); });

    // FormCreate
    lbWaitTime->setText(QStringLiteral("자동취소\r\n남은시간"));
    resize(460, 560);
}

TFRM_ALAM_ORDER::~TFRM_ALAM_ORDER()
{
    // Clears the global only while it still points here, so that alarmWindow() builds a new window
    // instead of returning a deleted one.
    if (FRM_ALAM_ORDER == this)
        FRM_ALAM_ORDER = nullptr;
}

QString TFRM_ALAM_ORDER::arrivalMinutes() const
{
    // The group id is the number of minutes itself. checkedId() gives -1 when no button is down,
    // and then 30 is used.
    const int id = m_arrival->checkedId();
    return QString::number(id > 0 ? id : 30);
}

QList<QPushButton *> TFRM_ALAM_ORDER::arrivalButtons() const
{
    return {CBT_30, CBT_45, CBT_60, CBT_70, CBT_80, CBT_90, CBT_120};
}

void TFRM_ALAM_ORDER::buildCancelMenu(const QList<QPair<QString, QString>> &reasons)
{
    // Also deletes the old actions the menu owns, and their connections with them, so a rebuild
    // leaves no second handler behind.
    PPM_CANCEL->clear();
    for (const auto &[caption, code] : reasons) {
        bool ok = false;
        const int tag = code.toInt(&ok);
        QAction *a = PPM_CANCEL->addAction(caption);
        // toInt gives 0 for text that is no number, so ok tells a real 0 from a failure; a code
        // that is no number is stored as 1001.
        a->setData(ok ? tag : 1001);
        connect(a, &QAction::triggered, this, [this, a] { proc_ppm_Click(a); });
    }
}

void TFRM_ALAM_ORDER::proc_init()
{
    for (QLineEdit *e : {CTE_ORDER_NUM, CTE_ACP_TIME, CTE_ORD_NO, CTE_ORD_ST, CTE_DIS, CTE_PAY_GUBUN, CTE_AMT,
                         CTE_WAIT_TIME, CTE_ORD_PATH_CD})
        e->clear();
    // The tooltip holds the order time that the countdown reads, so it has to go together with the
    // visible fields.
    CTE_ACP_TIME->setToolTip(QString());
    CMM_ADDR->clear();
    CTL_GOODS->clear();
    // The group is exclusive, so this also releases whichever button the last order left down.
    CBT_30->setChecked(true);
    TMR_AUTO_CANCEL->stop();
}

void TFRM_ALAM_ORDER::proc_Load_Goods()
{
}

void TFRM_ALAM_ORDER::setHeader(const kv::orders::AlarmHeader &h)
{
    CTE_ORDER_NUM->setText(h.orderNum);
    CTE_ORD_NO->setText(h.ordNo);
    CTE_ORD_PATH_CD->setText(h.pathCd);
    // The countdown takes the order time from this tooltip, because the visible text has neither
    // year nor seconds.
    CTE_ACP_TIME->setToolTip(h.acpHint);
    CTE_ACP_TIME->setText(h.acpText);
    CMM_ADDR->setPlainText(h.address);
    CTE_DIS->setText(h.distance);
    CTE_PAY_GUBUN->setText(h.payText);
    CTE_AMT->setText(h.amount);
    CTE_ORD_ST->setText(h.status);
}

void TFRM_ALAM_ORDER::setGoods(const QList<kv::orders::AlarmGoodsNode> &goods)
{
    // Holds back repainting while the tree is emptied and refilled; it must be switched on again
    // at the end.
    CTL_GOODS->setUpdatesEnabled(false);
    CTL_GOODS->clear();
    QList<QTreeWidgetItem *> items;
    for (const kv::orders::AlarmGoodsNode &g : goods)
        items << goodsItem(g);
    // The tree takes ownership of the items here. Expanding comes after this, since it works only
    // on items that are in the tree.
    CTL_GOODS->addTopLevelItems(items);
    CTL_GOODS->expandAll();
    CTL_GOODS->setUpdatesEnabled(true);
}

void TFRM_ALAM_ORDER::showAlarm()
{
    // show() on a visible window raises no show event, so FormShow is called directly; in the
    // other branch showEvent calls it.
    if (isVisible())
        FormShow(); // a new order in the open window: its own countdown from now
    else
        show();
    raise();
    activateWindow();
}

void TFRM_ALAM_ORDER::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFRM_ALAM_ORDER::hideEvent(QHideEvent *event)
{
    // Each way of hiding the window passes through here, so no tick runs for a window that is off
    // screen.
    TMR_AUTO_CANCEL->stop();
    QWidget::hideEvent(event);
}

void TFRM_ALAM_ORDER::FormShow()
{
    // Taken from the same clock as the timer's `now`, so the two can be compared. start() on a
    // running timer begins a full new second.
    dtShowTime = m_services.now();
    TMR_AUTO_CANCEL->start();
}

// Sends for whatever order the hidden fields hold. Confirmations pass reason 0; the minutes go
// along with a rejection too.
void TFRM_ALAM_ORDER::proc_SendOrderStatus(int code, int reason)
{
    const kv::orders::AlarmAnswer answer = m_alarm.proc_SendOrderStatus(
        code, reason, CTE_ORD_NO->text(), CTE_ORD_ST->text(), arrivalMinutes(), kv::orders::sessionAlarmUser());
    // An unknown outcome closes the alarm too, without sending again: the board's live list shows what the
    // server holds, and "접수확인" opens the order read anew.
    if (answer != kv::orders::AlarmAnswer::Accepted && answer != kv::orders::AlarmAnswer::Unknown)
        return;
    // Emptied before hiding, so the hidden window keeps no order number that a later answer could
    // pick up.
    proc_init();
    hide();
}

void TFRM_ALAM_ORDER::CBT_CONFIRMClick(QPushButton *sender)
{
    if (sender)
        proc_SendOrderStatus(sender->property("Tag").toInt(), 0);
}

void TFRM_ALAM_ORDER::CBT_CANCELClick()
{
    // popup() returns at once; the choice arrives later through the action's signal in
    // proc_ppm_Click.
    PPM_CANCEL->popup(QCursor::pos());
}

void TFRM_ALAM_ORDER::proc_ppm_Click(QAction *sender)
{
    if (!sender)
        return;
    // Only the reply 1 goes on to reject the order; any other one sends nothing.
    if (m_services.showMsg(kv::orders::kAlarmCancelQuestion, QStringLiteral("Q")) != 1)
        return;
    proc_SendOrderStatus(4002, sender->data().toInt());
}

// Closes without sending an answer, so the order stays unanswered on the server as far as this
// window goes.
void TFRM_ALAM_ORDER::btnCloseClick()
{
    proc_init();
    hide();
}

void TFRM_ALAM_ORDER::TMR_AUTO_CANCELTimer()
{
    // The arguments are path code, order time, time shown and current time. AlarmOrder decides;
    // this method only applies the result.
    const kv::orders::AlarmTick t =
        kv::orders::AlarmOrder::tick(CTE_ORD_PATH_CD->text(), CTE_ACP_TIME->toolTip(), dtShowTime, m_services.now());
    // Checked first, so the closing tick neither updates the text nor beeps. The fields stay
    // filled until proc_init runs before the next load.
    if (t.close) {
        TMR_AUTO_CANCEL->stop();
        hide();
        return;
    }
    // On a path without a deadline the field is left alone and so stays empty after proc_init.
    if (t.showsWaitText)
        CTE_WAIT_TIME->setText(t.waitText);
    if (t.beep)
        m_services.playSound(3);
}

bool TFRM_ALAM_ORDER::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGroupBox1) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton) {
                m_dragging = true;
                // Keeps the distance from the window's corner to the cursor. With the window at
                // (400, 280) and a press at (500, 300) it is (100, 20); moving the cursor to (520,
                // 310) then puts the window at (420, 290).
                m_dragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto *e = static_cast<QMouseEvent *>(event);
            // The button state is checked as well, so a release that never reached the frame does
            // not leave the window stuck to the cursor.
            if (m_dragging && (e->buttons() & Qt::LeftButton)) {
                move(e->globalPosition().toPoint() - m_dragOffset);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
