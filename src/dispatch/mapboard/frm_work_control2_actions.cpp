// The map board's dispatch and order actions on its window: the action controls over the rider panels,
// the requests on the persistent connection, and the main window's services the program installed.

#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "dispatch/mapboard/mapdrawing.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

namespace {

// Until the program installs the main window's services, every item that needs them says so.
class MissingDesk : public kv::dispatch::MapDeskServices
{
public:
    void openModify(const QString &, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
        missing("openModify");
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override
    {
        missing("openCourierModify");
    }
    void sendRiderText(int, const QString &, const QString &) override { missing("sendRiderText"); }
    void sendMessage(const TMSG_LIST &) override { missing("sendMessage"); }
    void openCompose(const TMSG_LIST &, const QString &, const QString &, bool) override { missing("openCompose"); }
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override
    {
        missing("openRiderChoiceChecked");
    }

private:
    static void missing(const char *what)
    {
        proc_WriteLog(QStringLiteral("FRM_WORK_CONTROL2 ") + QLatin1String(what) +
                      QStringLiteral(": the main window's services are not installed"));
        func_ShowMsg(QStringLiteral("이 기능은 사용할 수 없습니다."), QStringLiteral("I"));
    }
};

kv::dispatch::MapDeskServices &deskServices()
{
    static MissingDesk missing;
    kv::dispatch::MapDeskServices *installed = kv::dispatch::installedMapDeskServices();
    return installed ? *installed : missing;
}

kv::dispatch::ChannelMapActionServices &channelServices()
{
    static kv::dispatch::ChannelMapActionServices services;
    return services;
}

} // namespace

void TFRM_WORK_CONTROL2::buildActionControls()
{
    kv::dispatch::MapPanelViews v;
    v.riders = CTV_DVRY;
    v.waiting = cxGridDvryMultiOrder;
    v.riderOrders = CTV_WK_ORD;
    v.filtered = cxGridOrder;
    v.readyTools = pnlReadyTools;
    v.pnl_Order_View = pnl_Order_View;
    v.mapPanel = pnlMap;
    m_actions = new kv::dispatch::MapActionControls(*m_logic, *m_panels, v, channelServices(), deskServices(), this);
    kv::dispatch::MapLogicView &view = m_actions->host().view;
    // After a rider was sent off duty the all-riders page is built again.
    view.rebuildAllRidersHook = [this] { GetReloadAllWokerMap(); };
    view.orderDrawn = [this](const QString &ordNo) { return m_drawing && m_drawing->FSLViewOrdNo.contains(ordNo); };
}

void TFRM_WORK_CONTROL2::proc_Send_Msg(int iTag, const QString &sMsg)
{
    if (!m_actions)
        return;
    m_actions->host().run([this, iTag, &sMsg] { m_actions->host().keys.sendOrderPreset(iTag, sMsg); });
}
