// The courier window's floating panels: the user's saved phrases (and their items at the end of the
// stock-phrase menu) and the fee breakdown shown by a click on the fee label.
#include "courier/frm_accept_quick.h"

#include "intake/phrases.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>

namespace {

const char *const kUserItem = "userPhrase";

} // namespace

void TFRM_ACCEPT_QUICK::buildPanels()
{
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("저장"), pnlUserMsg);
    save->setObjectName(QStringLiteral("btnUserMsgSave"));
    auto *close = new QPushButton(QStringLiteral("닫기"), pnlUserMsg);
    close->setObjectName(QStringLiteral("btnUserMsgClose"));
    buttons->addWidget(save);
    buttons->addWidget(close);
    if (auto *box = qobject_cast<QBoxLayout *>(pnlUserMsg->layout()))
        box->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::saveUserPhrases);
    connect(close, &QPushButton::clicked, pnlUserMsg, &QWidget::hide);
    connect(PPM_USER_MSG, &QMenu::aboutToShow, this, &TFRM_ACCEPT_QUICK::refreshUserPhraseItems);
    auto *closeFee = new QPushButton(QStringLiteral("닫기"), CGB_DVRY_CHARGE);
    closeFee->setObjectName(QStringLiteral("btnDvryChargeClose"));
    CGB_DVRY_CHARGE->layout()->addWidget(closeFee);
    connect(closeFee, &QPushButton::clicked, CGB_DVRY_CHARGE, &QWidget::hide);
    cxLabel4->installEventFilter(this);
}

bool TFRM_ACCEPT_QUICK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxLabel4 && event->type() == QEvent::MouseButtonPress) {
        showFeeBreakdown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_ACCEPT_QUICK::showFeeBreakdown()
{
    if (CMM_DVRY_CHARGE->toPlainText().isEmpty())
        return;
    CGB_DVRY_CHARGE->setVisible(true);
    CGB_DVRY_CHARGE->raise();
}

void TFRM_ACCEPT_QUICK::showUserPhrasePanel()
{
    const std::array<QString, 5> phrases = kv::intake::userPhrases();
    for (std::size_t i = 0; i < phrases.size(); ++i)
        CTE_USER_MSG[i]->setText(phrases[i]);
    pnlUserMsg->setVisible(true);
    pnlUserMsg->raise();
}

void TFRM_ACCEPT_QUICK::saveUserPhrases()
{
    std::array<QString, 5> phrases;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        phrases[i] = CTE_USER_MSG[i]->text();
    kv::intake::storeUserPhrases(phrases);
}

void TFRM_ACCEPT_QUICK::refreshUserPhraseItems()
{
    for (QAction *a : PPM_USER_MSG->actions())
        if (a->property(kUserItem).toBool()) {
            PPM_USER_MSG->removeAction(a);
            a->deleteLater();
        }
    const std::array<QString, 5> phrases = kv::intake::userPhrases();
    if (!kv::intake::userPhrasesShown(phrases))
        return;
    QAction *separator = PPM_USER_MSG->addSeparator();
    separator->setProperty(kUserItem, true);
    for (const QString &text : phrases) {
        if (text.isEmpty())
            continue;
        QAction *a = PPM_USER_MSG->addAction(text);
        a->setProperty(kUserItem, true);
    }
}
