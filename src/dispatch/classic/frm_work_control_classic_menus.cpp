// The classic board's menus: the rider-order menu PPM_LIST with its rider sub-menus, cancel reasons and
// messages, and the rider menu PopupMenu1.

#include "dispatch/boardpresets.h"
#include "dispatch/classic/classicboard.h"
#include "dispatch/classic/frm_work_control_classic.h"
#include "foundation/system/log.h"
#include "session/lists/codetables.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

using kv::dispatch::ClassicBoard;

namespace {

// The same name goes on the menu and on its menuAction, the entry that stands for the menu in its
// parent. Hiding a sub-menu means hiding that action, as showRiderOrderMenu does.
QMenu *subMenu(QMenu *parent, const char *name, const QString &title)
{
    auto *m = parent->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

} // namespace

// Creates both popup menus and their fixed entries. The two rider sub-menus stay empty here;
// proc_WorkAddMenuList fills them. Each handler calls prepareActions() before it hands the work to
// m_board->actions, so a new entry should keep that order.
void TFRM_WORK_CONTROL::buildMenus()
{
    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    PPM_LIST->addAction(QStringLiteral("---- 관제업무 -----------"))->setEnabled(false);
    NEtcChkChgDvry = subMenu(PPM_LIST, "NEtcChkChgDvry", QStringLiteral("체크주문 지정배차"));
    NEtcChgDvry = subMenu(PPM_LIST, "NEtcChgDvry", QStringLiteral("지정배차"));
    // Starts hidden; showRiderOrderMenu turns it on or off for the current order each time the
    // menu opens.
    NEtcChgDvry->menuAction()->setVisible(false);
    NEtcDvryCancel = item(PPM_LIST, QStringLiteral("NEtcDvryCancel"), QStringLiteral("배차취소"));
    connect(NEtcDvryCancel, &QAction::triggered, this, [this] {
        prepareActions();
        m_board->actions.changeOrderStatus(QStringLiteral("3002"), QString());
    });
    NEtcOrderCancel = subMenu(PPM_LIST, "NEtcOrderCancel", QStringLiteral("주문취소"));
    for (const kv::CodeItem &reason : std::as_const(kv::codePickers().CCB_O4)) {
        QAction *a = NEtcOrderCancel->addAction(reason.description);
        a->setToolTip(reason.value);
        // Copied by value into the handler, which runs long after the loop's reference to the list
        // element has ended.
        const QString code = reason.value;
        connect(a, &QAction::triggered, this, [this, code] {
            prepareActions();
            m_board->actions.changeOrderStatus(QStringLiteral("4002"), code);
        });
    }
    NEtcOrderModify = item(PPM_LIST, QStringLiteral("NEtcOrderModify"), QStringLiteral("주문수정"));
    connect(NEtcOrderModify, &QAction::triggered, this, [this] {
        prepareActions();
        m_board->actions.openOrderModify();
    });
    NEtcDvryMsg = subMenu(PPM_LIST, "NEtcDvryMsg", QStringLiteral("배송원메세지"));
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderPresets) {
        // The caption shown in the menu is also the text handed to sendOrderPreset with the tag,
        // so rewording a preset changes both.
        const QString caption = QString::fromUtf16(p.caption);
        const int tag = p.tag;
        connect(item(NEtcDvryMsg, QString::fromLatin1(p.name), caption), &QAction::triggered, this,
                [this, tag, caption] {
                    prepareActions();
                    m_board->actions.sendOrderPreset(tag, caption);
                });
    }
    connect(item(NEtcDvryMsg, QStringLiteral("N10"), QStringLiteral("직접입력")), &QAction::triggered, this, [this] {
        prepareActions();
        m_board->actions.composeAboutOrder();
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kRiderPresets) {
        const QString caption = QString::fromUtf16(p.caption);
        const int tag = p.tag;
        connect(item(PopupMenu1, QString::fromLatin1(p.name), caption), &QAction::triggered, this,
                [this, tag, caption] {
                    prepareActions();
                    m_board->actions.sendRiderPreset(tag, caption);
                });
    }
    connect(item(PopupMenu1, QStringLiteral("N26"), QStringLiteral("직접입력")), &QAction::triggered, this, [this] {
        prepareActions();
        m_board->actions.composeToRider();
    });
}

// Rebuilds both rider sub-menus from the current rider lists and can be called repeatedly: clear()
// deletes the actions the menu owns, and their connections go with them, so no rider is listed or
// triggered twice.
void TFRM_WORK_CONTROL::proc_WorkAddMenuList()
{
    auto fill = [this](QMenu *menu, const char *prefix, const QList<kv::dispatch::RiderMenuItem> &riders, bool chk) {
        menu->clear();
        for (const kv::dispatch::RiderMenuItem &r : riders) {
            QAction *a = item(menu, QString::fromLatin1(prefix) + r.code, r.caption);
            // The tool tip carries the bare rider code. showRiderOrderMenu looks riders up by it,
            // so it must not be replaced by a readable hint.
            a->setToolTip(r.code);
            const QString code = r.code;
            connect(a, &QAction::triggered, this, [this, code, chk] {
                prepareActions();
                if (chk)
                    m_board->actions.handCheckedOrdersTo(code);
                else
                    m_board->actions.handOrderTo(code);
            });
        }
    };
    fill(NEtcChgDvry, "NChgDvry", kv::dispatch::chgMenuRiders(), false);
    fill(NEtcChkChgDvry, "NChkChgDvry", kv::dispatch::chkMenuRiders(), true);
}

void TFRM_WORK_CONTROL::showRiderOrderMenu(const QPoint &globalPos)
{
    const QModelIndex at = CTV_WK_ORD->currentIndex();
    // A differing count means the rider list has changed: 12 entries against 13 rider codes
    // refills both sub-menus. This has to come before the visibility loop, since refilling creates
    // new actions that are visible by default.
    if (NEtcChkChgDvry->actions().size() != m_board->riderCodes().size())
        proc_WorkAddMenuList();
    // Row -1 stands for no current order; the board then decides whether the menu opens at all.
    const ClassicBoard::OrderMenu m = m_board->orderMenuFor(at.isValid() ? at.row() : -1);
    if (!m.open)
        return;
    for (QMenu *menu : {NEtcChgDvry, NEtcChkChgDvry}) {
        for (QAction *a : menu->actions()) {
            // riderItems and riderVisible are parallel lists. A code found at index 2 is shown
            // only if riderVisible holds true at 2; a code not found gives -1 and is hidden.
            const qsizetype i = m.riderItems.indexOf(a->toolTip());
            a->setVisible(i >= 0 && m.riderVisible.value(i));
        }
    }
    NEtcChgDvry->menuAction()->setVisible(m.chgDvry);
    NEtcDvryCancel->setVisible(m.dvryCancel);
    NEtcOrderCancel->menuAction()->setVisible(m.orderCancel);
    NEtcOrderModify->setVisible(m.orderModify);
    NEtcChkChgDvry->menuAction()->setVisible(m.chkChgDvry);
    // popup() returns at once, so the chosen handler runs later from the event loop, not inside
    // this call.
    PPM_LIST->popup(globalPos);
}
