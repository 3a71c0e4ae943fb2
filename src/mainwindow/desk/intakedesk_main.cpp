#include "mainwindow/desk/intakedesk_main.h"

#include "mainwindow/desk/frm_main.h"

namespace kv {

namespace {

class MainIntakeDesk final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &screen) override
    {
        if (!FRM_MAIN)
            return;
        // The board buttons set the current-screen name and bring their screen to the front.
        if (screen == QLatin1String("FRM_ORD_OLD"))
            FRM_MAIN->cxButton14Click();
        else
            FRM_MAIN->cxButton5Click();
    }
};

} // namespace

kv::intake::IntakeDesk &mainIntakeDesk()
{
    static MainIntakeDesk desk;
    return desk;
}

} // namespace kv
