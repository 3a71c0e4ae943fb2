// The courier window's floating panels: the user's saved phrases (and their items at the end of the
// stock-phrase menu), the fee breakdown shown by a click on the fee label, and the customer's address
// history. Each is dragged by its caption.
#include "courier/frm_accept_quick.h"
#include "courier/quicklook.h"

#include "intake/page/phrases.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/typing.h"

#include <QApplication>

#include <QFrame>

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>

namespace {

// Name of the property that marks the menu entries added for the user's phrases, so that a refresh
// removes those and leaves the stock phrases.
const char *const kUserItem = "userPhrase";

} // namespace

// Meant to run once: each further call would add another set of buttons and connect the signals
// again.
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
    // The phrase entries are rebuilt whenever the menu opens, so a save needs no update of the
    // menu.
    connect(PPM_USER_MSG, &QMenu::aboutToShow, this, &TFRM_ACCEPT_QUICK::refreshUserPhraseItems);
    auto *closeFee = new QPushButton(QStringLiteral("닫기"), CGB_DVRY_CHARGE);
    closeFee->setObjectName(QStringLiteral("btnDvryChargeClose"));
    CGB_DVRY_CHARGE->layout()->addWidget(closeFee);
    connect(closeFee, &QPushButton::clicked, CGB_DVRY_CHARGE, &QWidget::hide);
    // QLabel has no clicked signal, so presses on the fee label and the phrase labels are caught
    // in eventFilter.
    cxLabel4->installEventFilter(this);
    for (QLabel *label : lblUserMsg)
        label->installEventFilter(this);
    connect(cxButton14, &QPushButton::clicked, pnl_Cu_Old_Addr, &QWidget::hide);

    // Floating over the pages: framed, filled, and moved by their captions.
    for (QWidget *panel : {pnlUserMsg, pnl_Cu_Old_Addr}) {
        if (auto *frame = qobject_cast<QFrame *>(panel))
            frame->setFrameStyle(QFrame::Box | QFrame::Raised);
        panel->setAutoFillBackground(true);
    }
    CGB_DVRY_CHARGE->setAutoFillBackground(true);
    pnlUserMsg->resize(360, 240);
    pnl_Cu_Old_Addr->resize(460, 200);
    CGB_DVRY_CHARGE->resize(320, 220);
    for (QLabel *caption : {lblUserMsgCaption, lblCuOldAddr}) {
        caption->setCursor(Qt::SizeAllCursor);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    (new kv::WindowDrag(pnlUserMsg))->addHandle(lblUserMsgCaption);
    (new kv::WindowDrag(pnl_Cu_Old_Addr))->addHandle(lblCuOldAddr);
    (new kv::WindowDrag(CGB_DVRY_CHARGE))->addHandle(CGB_DVRY_CHARGE); // the box's caption and frame
}

// Takes the phrases from the panel's edit boxes, not from the stored ones, so text typed there but
// not yet saved is used too.
void TFRM_ACCEPT_QUICK::useUserPhraseLabel(int tag)
{
    std::array<QString, 5> fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = CTE_USER_MSG[i]->text();
    CM_ETC->setText(kv::courier::notesWithUserPhrase(CM_ETC->text(), fields, tag));
    // The cursor goes to the end so that typing continues after the inserted phrase.
    CM_ETC->setCursorPosition(int(CM_ETC->text().size()));
    if (isVisible())
        CM_ETC->setFocus();
    pnlUserMsg->setVisible(false);
}

// Returning true consumes the press, so the label itself never receives it. Other events go on to
// the base class.
bool TFRM_ACCEPT_QUICK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxLabel4 && event->type() == QEvent::MouseButtonPress) {
        showFeeBreakdown();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (QLabel *label : lblUserMsg)
            if (watched == label) {
                // The label's "Tag" property tells which phrase was pressed, so every label in
                // lblUserMsg needs it.
                useUserPhraseLabel(label->property("Tag").toInt());
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

// Opens nothing while there is no breakdown text. Otherwise the panel is placed, unless the user
// has moved it, and raised above the pages.
void TFRM_ACCEPT_QUICK::showFeeBreakdown()
{
    if (CMM_DVRY_CHARGE->toPlainText().isEmpty())
        return;
    // At the window's right edge, halfway down the tabs' pages, over their lists: never over the start and
    // destination boxes, nor a page's search boxes at its top or the transfer boxes at its foot. Where the user
    // dragged it, it stays.
    if (!m_feePanelAt || CGB_DVRY_CHARGE->pos() == *m_feePanelAt) {
        const int pageTop = cxPageControl1->mapTo(this, QPoint(0, 0)).y() + cxPageControl1->tabBar()->height();
        // Centres the panel in the page area below the tab bar: with a control 500 high, a bar of
        // 30 and a panel of 220, it starts 125 below the bar.
        const int top =
            pageTop + (cxPageControl1->height() - cxPageControl1->tabBar()->height() - CGB_DVRY_CHARGE->height()) / 2;
        // In a window 1000 wide the panel of 320 lands at x 656, leaving 24 at the right. A window
        // too small for it gives 0, not a negative position.
        const QPoint at(qMax(0, width() - CGB_DVRY_CHARGE->width() - 24), qMax(0, top));
        CGB_DVRY_CHARGE->move(at);
        // Remembers the automatic position. If the panel is still there at the next opening it is
        // placed afresh, following a resized window; a different position means it was dragged.
        m_feePanelAt = at;
    }
    CGB_DVRY_CHARGE->setVisible(true);
    CGB_DVRY_CHARGE->raise();
}

// True only if the focus is on a typing widget inside this window but outside the fee panel;
// without any focus widget it is false.
bool TFRM_ACCEPT_QUICK::typingInForm() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus) && !CGB_DVRY_CHARGE->isAncestorOf(focus) && kv::takesTyping(focus);
}

// Fills the boxes from the stored phrases each time, so edits left unsaved in the panel are
// dropped.
void TFRM_ACCEPT_QUICK::showUserPhrasePanel()
{
    const std::array<QString, 5> phrases = kv::intake::userPhrases();
    for (std::size_t i = 0; i < phrases.size(); ++i)
        CTE_USER_MSG[i]->setText(phrases[i]);
    pnlUserMsg->setVisible(true);
    pnlUserMsg->raise();
}

// Stores all five boxes, empty ones included, which is how a phrase is deleted. The panel stays
// open.
void TFRM_ACCEPT_QUICK::saveUserPhrases()
{
    std::array<QString, 5> phrases;
    for (std::size_t i = 0; i < phrases.size(); ++i)
        phrases[i] = CTE_USER_MSG[i]->text();
    kv::intake::storeUserPhrases(phrases);
}

void TFRM_ACCEPT_QUICK::refreshUserPhraseItems()
{
    // actions() returns a list of its own, so removing entries from the menu does not disturb this
    // loop.
    for (QAction *a : PPM_USER_MSG->actions())
        if (a->property(kUserItem).toBool()) {
            PPM_USER_MSG->removeAction(a);
            // removeAction only takes the entry out of the menu; the object has to be deleted
            // separately.
            a->deleteLater();
        }
    const std::array<QString, 5> phrases = kv::intake::userPhrases();
    if (!kv::intake::userPhrasesShown(phrases))
        return;
    QAction *separator = PPM_USER_MSG->addSeparator();
    // The separator carries the mark too, otherwise one more would remain after each opening of
    // the menu.
    separator->setProperty(kUserItem, true);
    for (const QString &text : phrases) {
        if (text.isEmpty())
            continue;
        QAction *a = PPM_USER_MSG->addAction(text);
        a->setProperty(kUserItem, true);
    }
}
