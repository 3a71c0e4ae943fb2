// The status bar's money panel: a click on the refresh picture or on the balance panel reloads the
// balance once (cashrefresh.h); the balance load is the board's own, queued on the connection.

#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"
#include "orders/board/frm_ord.h"
#include "orders/sameday/samedayboard.h"
#include "session/desk/cashrefresh.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {
// Panel 3's colours: idle white, light cyan while a reload is pending or has just run.
const QString kIdle = QStringLiteral("background-color: #FFFFFF;");
const QString kMarked = QStringLiteral("background-color: #00FFFF;");
} // namespace

// Owns the reload logic and turns clicks on the picture and the panel into imgRefreshClick.
class TFRM_MAIN::CashSide : public QObject
{
public:
    explicit CashSide(TFRM_MAIN *main) : QObject(main), m(main) {}
    kv::CashRefresh logic;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            (watched == m->imgRefresh || (m->DSB_STATUS_PANELS.size() > 3 && watched == m->DSB_STATUS_PANELS.at(3)))) {
            m->imgRefreshClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFRM_MAIN *m;
};

void TFRM_MAIN::createCashRefresh()
{
    m_cashSide = new CashSide(this);
    QLabel *panel = DSB_STATUS_PANELS.at(3);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(kIdle);
    imgRefresh = new QLabel(QStringLiteral("⟳"), DSB_STATUS_PANELS.at(2));
    imgRefresh->setObjectName(QStringLiteral("imgRefresh"));
    imgRefresh->setCursor(Qt::PointingHandCursor);
    imgRefresh->setToolTip(QStringLiteral("새로고침"));
    auto *box = new QHBoxLayout(DSB_STATUS_PANELS.at(2));
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(imgRefresh);
    imgRefresh->installEventFilter(m_cashSide);
    panel->installEventFilter(m_cashSide);

    tmrCash = new QTimer(this);
    tmrCash->setObjectName(QStringLiteral("tmrCash"));
    tmrCash->setSingleShot(true);
    connect(tmrCash, &QTimer::timeout, this, &TFRM_MAIN::tmrCashTimer);

    m_cashSide->logic.reload = [this] { reloadBalance(); };
    m_cashSide->logic.mark = [panel](bool marked) { panel->setStyleSheet(marked ? kMarked : kIdle); };
}

void TFRM_MAIN::imgRefreshClick()
{
    if (tmrCash->isActive() || !m_cashSide->logic.click())
        return;
    tmrCash->start(m_cashSide->logic.nextInterval());
}

void TFRM_MAIN::tmrCashTimer()
{
    // Each tick is one step: the reload, then a second later the panel's colour.
    const int next = m_cashSide->logic.tick();
    if (next > 0)
        tmrCash->start(next);
}

bool TFRM_MAIN::cashPanelMarked() const
{
    return m_cashSide && m_cashSide->logic.state() != kv::CashRefresh::State::Idle;
}

void TFRM_MAIN::reloadBalance()
{
    // The board's balance load serves the minute tick, the server's message and the panel click alike;
    // its reply writes the status bar's balance.
    if (!FRM_ORD || !FRM_ORD->sameDayBoard()) {
        proc_WriteLog(QStringLiteral("proc_Load_Cash: no order board to load the balance"));
        return;
    }
    kv::orders::BalanceLoads &balances = FRM_ORD->sameDayBoard()->balances;
    balances.setCashStamp(FRM_ORD->gsSyncCashDate);
    balances.proc_Load_Cash();
}
