// The board's side of the poll: which tabs are loaded, the delivery-order loads and how their outcome
// moves the board's timers.

#include "orders/alarm/frm_alam_order.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"

#include "foundation/records/globals.h"

namespace kv::orders {

// The board's answers to the poll; what belongs to other windows goes to their hooks.
class BoardPollHooks : public PollHooks
{
public:
    explicit BoardPollHooks(TFRM_ORD *board) : m_board(board) {}
    kv::ServiceRef<PollHooks> outer{"board.outerPollHooks"};

    void checkMessage(bool replay) override
    {
        if (outer)
            outer->checkMessage(replay);
    }
    void dvryInfo() override
    {
        if (outer)
            outer->dvryInfo();
    }
    void dvryDisplay() override
    {
        if (outer)
            outer->dvryDisplay();
    }
    void dvryList() override
    {
        if (m_board->sameDayBoard())
            m_board->sameDayBoard()->riders.proc_Dvry_List();
        if (outer)
            outer->dvryList();
    }
    void loadStStatus() override
    {
        if (m_board->sameDayBoard()) {
            // The stamps live on the board, where the re-initialisation empties them.
            m_board->sameDayBoard()->balances.setStatusStamp(m_board->gsSyncStDate);
            m_board->sameDayBoard()->balances.procLoadStStatus();
        }
        if (outer)
            outer->loadStStatus();
    }
    void loadCash() override
    {
        if (m_board->sameDayBoard()) {
            m_board->sameDayBoard()->balances.setCashStamp(m_board->gsSyncCashDate);
            m_board->sameDayBoard()->balances.proc_Load_Cash();
        }
        if (outer)
            outer->loadCash();
    }
    bool branchPickerDropped() const override { return m_board->FCB_SELECT_MNGBR; }
    bool tabVisible(Tab tab) const override
    {
        if (tab == OrdNow) {
            const int i = m_board->cxPageControl1->indexOf(m_board->tbOrdNow);
            return i >= 0 && m_board->cxPageControl1->isTabVisible(i);
        }
        if (m_board->sameDayBoard())
            return m_board->sameDayTabVisible(tab);
        return outer && outer->tabVisible(tab);
    }
    void loadTab(Tab tab) override
    {
        if (tab == OrdNow)
            m_board->deliveryLoads()->proc_Load_Order();
        else if (m_board->sameDayBoard())
            m_board->sameDayBoard()->loadTab(tab);
        else if (outer)
            outer->loadTab(tab);
    }

private:
    TFRM_ORD *m_board;
};

} // namespace kv::orders

TFRM_ORD::~TFRM_ORD()
{
    m_poll.setHooks(nullptr);
    delete m_pollHooks;
    // The alarm window goes before the services it was made with.
    if (FRM_ALAM_ORDER && FRM_ALAM_ORDER->parent() == this)
        delete FRM_ALAM_ORDER;
    // The sections go with the children, some before the page control: a tab switch while it goes must
    // not reach them.
    if (cxPageControl1)
        disconnect(cxPageControl1, nullptr, this, nullptr);
}

void TFRM_ORD::setupPollLoads()
{
    m_loads = new kv::orders::DeliveryLoads(nullptr, this);
    m_loads->beforeLiveRequest = [this] { TMR_PASS_TIME->stop(); };
    m_loads->liveAnswered = [this] {
        // An answered live load starts the three-tick wait again, from outside the tick as well.
        m_poll.resetLoadTag();
        TMR_PASS_TIME->start();
    };
    m_loads->liveNoReply = [this] {
        m_poll.resetLoadTag();
        TMR_PASS_TIME->start();
    };
    m_pollHooks = new kv::orders::BoardPollHooks(this);
    m_poll.setHooks(m_pollHooks);

    // The board's own applier takes the loads' batches; the tab switch reads the loads' state through
    // the board's fields and asks for the completed orders through the board's slot.
    if (m_applier)
        m_loads->setApplier(m_applier);
    procLoadA1OrderFinish = [this] { m_loads->procLoadA1OrderFinish(); };
    connect(m_loads, &kv::orders::DeliveryLoads::liveLoaded, this, [this](bool) { gsSyncDate = m_loads->gsSyncDate; });
    connect(m_loads, &kv::orders::DeliveryLoads::completedLoaded, this,
            [this](bool) { bA1FinOrd = m_loads->bA1FinOrd; });
}

void TFRM_ORD::attachDeliveryApplier(kv::orders::DeliveryApplier *applier)
{
    m_loads->setApplier(applier);
}

void TFRM_ORD::setOuterPollHooks(kv::orders::PollHooks *hooks)
{
    m_pollHooks->outer = hooks;
}
