// The status panel of a loaded order (its state indicators and the status groups with their "수정"
// buttons) and the rights on the page's status-action buttons: all of them switched on or off at once, and the two
// buttons a modified order of another store keeps, each usable only in the state it acts on. The buttons
// are found by their names, so the rule holds for every status group the page carries.

#include "intake/status/statusactionspanel.h"

#include "widgets/widgethelpers.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

namespace kv::intake {

namespace {

// Status indicators (pressed by the load) and the status groups with their "수정" buttons.
const char *const kIndicators[][2] = {{"CBT_1001", "접수"}, {"CBT_1002", "대기"}, {"CBT_2001", "요청"},
                                      {"CBT_3001", "배차"}, {"CBT_3003", "출발"}, {"CBT_4001", "완료"},
                                      {"CBT_4002", "취소"}};
const char *const kGroups[][2] = {{"CGB_ST1001", "CBT_10009"}, {"CGB_ST1002", "CBT_60009"}, {"CGB_ST2001", "CBT_20009"},
                                  {"CGB_ST3001", "CBT_30009"}, {"CGB_ST3003", "CBT_40009"}, {"CGB_ST4001", "CBT_50009"},
                                  {"CGB_ST5001", "CBT_70009"}};

const char *const kStatusButtons[] = {"CBT_10009", "cxButton86", "CBT_12001",  "CBT_11002", "CBT_14002", "CBT_20009",
                                      "CBT_22001", "CBT_23003",  "CBT_21002",  "CBT_24002", "CBT_30009", "CBT_33003",
                                      "CBT_33002", "CBT_34002",  "CBT_40009",  "CBT_44001", "CBT_44002", "CBT_50009",
                                      "CBT_54002", "CBT_540021", "CBT_60009",  "CBT_61003", "CBT_64002", "CBT_70009",
                                      "CBT_71001", "CBT_72001",  "cxButton28", "cxButton32"};

bool isDown(const QAbstractButton *b)
{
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
        if (auto *b = m_links.button(QLatin1String(n)))
            b->setEnabled(AEnabled);
}

void StatusActionsPanel::applyForeignOrderButtons()
{
    // "지정배차" only while the order is requested, "배차취소" only while it is dispatched.
    if (auto *b = m_links.button(QStringLiteral("cxButton28")))
        b->setEnabled(isDown(m_links.button(QStringLiteral("CBT_2001"))));
    if (auto *b = m_links.button(QStringLiteral("cxButton32")))
        b->setEnabled(isDown(m_links.button(QStringLiteral("CBT_3001"))));
}

void StatusActionsPanel::buildStatusPanel(QWidget *tab)
{
    m_statusTab = tab;
    auto *col = qobject_cast<QVBoxLayout *>(tab->layout());
    if (!col)
        col = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    for (const auto &ind : kIndicators) {
        auto *b = new QPushButton(QString::fromUtf8(ind[1]), tab);
        b->setObjectName(QLatin1String(ind[0]));
        b->setCheckable(true);
        b->setAttribute(Qt::WA_TransparentForMouseEvents); // shows the state, takes no clicks
        kv::narrowToText(b);
        row->addWidget(b);
    }
    col->addLayout(row);
    for (const auto &g : kGroups) {
        auto *box = new QGroupBox(tab);
        box->setObjectName(QLatin1String(g[0]));
        auto *l = new QHBoxLayout(box);
        auto *edit = new QPushButton(QStringLiteral("수정"), box);
        edit->setObjectName(QLatin1String(g[1]));
        kv::narrowToText(edit);
        l->addWidget(edit);
        l->addStretch();
        connect(edit, &QPushButton::clicked, this, [this] { m_links.saveOrder(); });
        box->setVisible(false);
        col->addWidget(box);
    }
    col->addStretch();
}

void StatusActionsPanel::resetStatusPanel()
{
    for (const auto &ind : kIndicators)
        if (auto *b = qobject_cast<QPushButton *>(m_links.button(QLatin1String(ind[0]))))
            b->setChecked(false);
    for (const auto &g : kGroups)
        if (auto *box = m_links.group(QLatin1String(g[0])))
            box->setVisible(false);
}

QString StatusActionsPanel::shownStatusGroup() const
{
    for (const auto &g : kGroups)
        if (auto *box = m_links.group(QLatin1String(g[0])); box && box->isVisibleTo(m_links.page))
            return QLatin1String(g[0]);
    return {};
}

} // namespace kv::intake
