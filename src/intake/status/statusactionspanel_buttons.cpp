// The rights on the page's status-action buttons: all of them switched on or off at once, and the two
// buttons a modified order of another store keeps, each usable only in the state it acts on. The buttons
// are found by their names, so the rule holds for every status group the page carries.

#include "intake/page/frm_accept.h"
#include "intake/status/statusactionspanel.h"

#include <QAbstractButton>

namespace kv::intake {

namespace {

const char *const kStatusButtons[] = {"CBT_10009", "cxButton86", "CBT_12001",  "CBT_11002", "CBT_14002", "CBT_20009",
                                      "CBT_22001", "CBT_23003",  "CBT_21002",  "CBT_24002", "CBT_30009", "CBT_33003",
                                      "CBT_33002", "CBT_34002",  "CBT_40009",  "CBT_44001", "CBT_44002", "CBT_50009",
                                      "CBT_54002", "CBT_540021", "CBT_60009",  "CBT_61003", "CBT_64002", "CBT_70009",
                                      "CBT_71001", "CBT_72001",  "cxButton28", "cxButton32"};

bool isDown(const QWidget *page, const char *name)
{
    const auto *b = page->findChild<QAbstractButton *>(QLatin1String(name));
    return b && b->isChecked();
}

} // namespace

QStringList StatusActionsPanel::statusButtonNames()
{
    QStringList names;
    for (const char *n : kStatusButtons)
        names << QLatin1String(n);
    return names;
}

void StatusActionsPanel::proc_Set_Btn_Enable(bool AEnabled)
{
    for (const char *n : kStatusButtons)
        if (auto *b = m_page->findChild<QAbstractButton *>(QLatin1String(n)))
            b->setEnabled(AEnabled);
}

void StatusActionsPanel::applyForeignOrderButtons()
{
    // "지정배차" only while the order is requested, "배차취소" only while it is dispatched.
    if (auto *b = m_page->findChild<QAbstractButton *>(QStringLiteral("cxButton28")))
        b->setEnabled(isDown(m_page, "CBT_2001"));
    if (auto *b = m_page->findChild<QAbstractButton *>(QStringLiteral("cxButton32")))
        b->setEnabled(isDown(m_page, "CBT_3001"));
}

} // namespace kv::intake
