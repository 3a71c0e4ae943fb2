// The main window's wiring of the desk: the housekeeping clock's store-status refresh, the order board's
// group tick and group-settings button, the contract pages after the start-up and the re-login check of
// the administrator button.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/desk/deskwiring.h"
#include "mainwindow/desk/frm_dvry_set.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/login/frm_login_hdlist.h"
#include "mainwindow/login/login.h"
#include "orders/board/frm_ord.h"
#include "orders/board/polltick.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "session/lists/dvrygroups.h"
#include "session/messages/messages_poll.h"
#include "session/messages/notices.h"
#include "widgets/inputs/checkcombobox.h"

#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QPointer>

class TFRM_MAIN::DeskPollHooks : public QObject, public kv::orders::PollHooks
{
public:
    explicit DeskPollHooks(TFRM_MAIN *main) : QObject(main), m(main) {}
    ~DeskPollHooks() override
    {
        // The board may outlive this window in tests; a board already gone is not touched.
        if (m_board)
            m_board->setOuterPollHooks(nullptr);
    }

    void attach(TFRM_ORD *board)
    {
        const bool again = m_board == board;
        m_board = board;
        board->setOuterPollHooks(this);
        // A ticker entry opens its pinned notice in the article window (connected once per board).
        if (!again)
            connect(board->noticeBanner(), &kv::orders::BoardNoticeBanner::noticeClicked, this,
                    [this](qint64 seq) { m->showNoticeArticle(QString::number(seq)); });
    }

    // The message poll starts once the loader made the message windows (it replays the day first). The
    // poll's check is queued on the connection; its reply is applied from the event loop.
    void checkMessage(bool replay) override
    {
        if (!m->m_messageSide)
            return;
        if (replay)
            m->proc_CHECK_Message(true);
        else
            kv::queueMessagePoll(this);
    }
    // The group information is queued too; the banner follows its reply.
    void dvryInfo() override
    {
        kv::dvry::queueDvryInfo(this, [this] { dvryDisplay(); });
    }
    // After each group load: the board's ticker from the pinned notices and its group banner.
    void dvryDisplay() override
    {
        if (!m_board)
            return;
        m_board->noticeBanner()->proc_Dvry_Display(kv::notices::noticeState().ticker,
                                                   kv::notices::noticeState().pinnedChanged);
        m->bNotice2 = kv::notices::noticeState().pinnedChanged;
    }

private:
    TFRM_MAIN *m;
    QPointer<TFRM_ORD> m_board;
};

namespace kv::desk {

void addHousekeepingHooks(TFRM_MAIN *main, HousekeepingTicker::Hooks &hooks)
{
    const QPointer<TFRM_MAIN> m(main);
    if (!hooks.playSound)
        hooks.playSound = [m](int i) {
            if (m)
                m->proc_playsound(i);
        };
    if (!hooks.companionWatchdog)
        hooks.companionWatchdog = [] {
            const QString name = QString::fromLatin1(kv::companionProgram);
            const QString path = kv::programFilesPath(name);
            auto &processes = kv::platform::processes();
            if (kv::companionWanted(USER_INFO.TRS_APP_USE.str(), USER_INFO.USER_TYPE_CD.str(),
                                    processes.isRunning(name), QFileInfo::exists(path)))
                processes.start(path, {});
        };
    const auto strip = [m]() -> TSidePanels * { return m ? m->ATP_MAIN : nullptr; };
    if (!hooks.storeStatusGap)
        hooks.storeStatusGap = [strip] { return strip() ? strip()->FI_STORE_STATUS_ST_GAP : 0; };
    if (!hooks.storeStatusHeld)
        hooks.storeStatusHeld = [strip] { return strip() && strip()->FB_STORE_STATUS_ST_POP; };
    if (!hooks.showCountdown)
        hooks.showCountdown = [strip](const QString &text) {
            if (strip())
                strip()->lbStoreStatusRefresh->setText(text);
        };
    if (!hooks.refreshStoreStatus)
        hooks.refreshStoreStatus = [m, strip] {
            // The refresh takes this tick's second as the next one, so the counter must be this tick's.
            if (m && m->m_housekeeping)
                m->m_processTimerTag = m->m_housekeeping->tag();
            if (strip())
                strip()->cxButton18Click();
        };
}

void removeHousekeepingHooks(HousekeepingTicker::Hooks &hooks)
{
    hooks.playSound = nullptr;
    hooks.companionWatchdog = nullptr;
    hooks.storeStatusGap = nullptr;
    hooks.storeStatusHeld = nullptr;
    hooks.showCountdown = nullptr;
    hooks.refreshStoreStatus = nullptr;
}

QList<QPair<QString, QString>> tickedBranches(const kv::CheckComboBox &names, const kv::CheckComboBox &codes)
{
    QList<QPair<QString, QString>> out;
    for (int row : names.checkedRows()) {
        if (row >= codes.itemCount())
            continue;
        const QString code = codes.itemDescription(row);
        if (code.isEmpty() || code == QLatin1String("0"))
            continue;
        out.append({names.itemDescription(row), code});
    }
    return out;
}

} // namespace kv::desk

void TFRM_MAIN::installBoardHooks()
{
    if (!FRM_ORD)
        return;
    if (!m_deskPoll)
        m_deskPoll = new DeskPollHooks(this);
    m_deskPoll->attach(FRM_ORD);
    FRM_ORD->groupButtons()->btnDvryGrpSetClickHook = [self = QPointer<TFRM_MAIN>(this)] {
        if (self)
            self->btnDvryGrpSetClick();
    };
}

bool TFRM_MAIN::procCheckContracts()
{
    kv::contracts::StartupSteps steps;
    steps.waitForLists = [] { kv::contracts::waitForReferenceLists(120000); };
    steps.paybackPage = [] { return kv::contracts::procCheckPlaformContract(); };
    steps.distributorCheck = [] { kv::contracts::procCheckContract(); };
    if (kv::contracts::runStartupChecks(USER_INFO, steps))
        return true;
    // The contract is still unsigned after its page: this session may not work.
    proc_WriteLog(QStringLiteral("NEW LOG : Contract Unsigned Close"));
    Tag = 99;
    close();
    return false;
}

void TFRM_MAIN::proc_CheckChangeLoginInfo()
{
    kv::session::proc_CheckChangeLoginInfo(kv::login::savedLoginSend());
}

void TFRM_MAIN::btnDvryGrpSetClick()
{
    if (!FRM_ORD)
        return;
    auto *window = new TFRM_DVRY_SET(this); // frees itself on close
    window->prepare(
        kv::desk::tickedBranches(*FRM_ORD->filters()->picker(kv::orders::BoardFilterPanel::Picker::BranchNames),
                                 *FRM_ORD->filters()->picker(kv::orders::BoardFilterPanel::Picker::BranchCodes)));
    window->exec();
}

void TFRM_MAIN::proc_Load_CidLog()
{
    if (ATP_MAIN)
        ATP_MAIN->reloadCidHistory();
}
