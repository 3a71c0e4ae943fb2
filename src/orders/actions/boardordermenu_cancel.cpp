// The board's cancel-reason menus, rebuilt from the code tables after every load of the common codes.

#include "orders/actions/boardordermenu.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace kv::orders {

namespace {

QMenu *cancelMenu(QWidget *parent, const char *name, const QString &title)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void BoardOrderMenu::createCancelMenus()
{
    // Made once: the order and same-day menus hold these menus as their cancel items, and the reasons are
    // built into them.
    if (PPM_CANCEL)
        return;
    PPM_CANCEL = cancelMenu(m_board.window, "PPM_CANCEL", QStringLiteral("취소"));
    NStatusCancel = cancelMenu(m_board.window, "NStatusCancel", QStringLiteral("취소"));
    NStatusCancelNAcc = cancelMenu(m_board.window, "NStatusCancelNAcc", QStringLiteral("취소"));
    mnDayChg4002 = cancelMenu(m_board.window, "mnDayChg4002", QStringLiteral("취소"));
}

void BoardOrderMenu::buildCancelMenus(const QList<QPair<QString, QString>> &reasons)
{
    if (!PPM_CANCEL)
        createCancelMenus();
    for (QMenu *menu : {PPM_CANCEL, NStatusCancel, NStatusCancelNAcc, mnDayChg4002})
        menu->clear();
    const auto add = [this](QMenu *menu, const QString &caption, const QString &code, int tag, int group,
                            const std::function<void(QAction *)> &handler) {
        QAction *a = menu->addAction(caption);
        a->setData(tag);
        a->setToolTip(code); // the hint: the reason's code
        a->setProperty("GroupIndex", group);
        connect(a, &QAction::triggered, this, [a, handler] { handler(a); });
    };
    for (const auto &[caption, code] : reasons) {
        bool ok = false;
        const int tag = code.toInt(&ok);
        add(PPM_CANCEL, caption, code, ok ? tag : 1001, 0, [this](QAction *a) { proc_ppm_Click(a); });
        add(NStatusCancel, caption, code, 4002, 0, [this](QAction *a) { NStatusCancelDvryReadyClick(a); });
        add(NStatusCancelNAcc, caption, code, 4002, 1, [this](QAction *a) { NStatusCancelDvryReadyClick(a); });
        add(mnDayChg4002, caption, code, 4002, 1, [this](QAction *a) { emit sameDayCancelChosen(a); });
    }
}

void BoardOrderMenu::proc_ppm_Click(QAction *)
{
    // A reason of PPM_CANCEL does nothing when chosen: no window pops that menu up.
}

} // namespace kv::orders
