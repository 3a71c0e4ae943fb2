// The compose window.
#include "mainwindow/messages/frm_send_msg.h"

#include "foundation/system/msgbox.h"
#include "session/messages/messages_send.h"
#include "widgets/snapshot.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Null until a compose window exists; openComposeMessage in program.cpp makes one on first use and
// empties this pointer again when that window is destroyed.
TFRM_SEND_MSG *FRM_SEND_MSG = nullptr;

TFRM_SEND_MSG::TFRM_SEND_MSG(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_SEND_MSG"));
    setWindowTitle(QStringLiteral("메세지"));
    auto *top = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("메세지"), this);
    auto *inner = new QVBoxLayout(box);
    CTE_TITLE = new QLineEdit(box);
    CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    CTE_TITLE->setMaxLength(50);
    // Hidden, yet its text still goes into composeMessage and counts in holdsTypedWork.
    CTE_TITLE->hide();
    CMM_BODY = new QPlainTextEdit(box);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    lblReceiver = new QLabel(box);
    lblReceiver->setObjectName(QStringLiteral("lblReceiver"));
    // Plain text keeps a receiver name containing markup characters from being rendered as markup.
    lblReceiver->setTextFormat(Qt::PlainText);
    inner->addWidget(lblReceiver);
    inner->addWidget(CTE_TITLE);
    inner->addWidget(CMM_BODY);
    top->addWidget(box);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    cxButton1 = new QPushButton(QStringLiteral("메세지전송"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("닫기"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    bar->addWidget(cxButton1);
    bar->addWidget(cxButton2);
    top->addLayout(bar);
    connect(cxButton1, &QPushButton::clicked, this, [this]() { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this]() { leave(); });
    // A text whose send ended unknown is not sent again as it stands; a change makes it a new message.
    connect(CTE_TITLE, &QLineEdit::textEdited, this, [this]() { cxButton1->setEnabled(true); });
    connect(CMM_BODY, &QPlainTextEdit::textChanged, this, [this]() {
        cxButton1->setEnabled(true);
        // The body holds at most 300 characters.
        const QString t = CMM_BODY->toPlainText();
        // With 305 characters the first 300 are put back. setPlainText raises textChanged again,
        // but the nested call sees 300 and stops. It also puts the cursor at the start, hence the
        // move to the end.
        if (t.size() > 300) {
            CMM_BODY->setPlainText(t.left(300));
            CMM_BODY->moveCursor(QTextCursor::End);
        }
    });
    resize(420, 300);
}

// Blanks and line breaks alone do not count as work, so they are dropped without a question.
bool TFRM_SEND_MSG::holdsTypedWork() const
{
    return !CMM_BODY->toPlainText().trimmed().isEmpty() || !CTE_TITLE->text().trimmed().isEmpty();
}

bool TFRM_SEND_MSG::leave()
{
    if (holdsTypedWork() && !kv::confirmDiscardChanges())
        return false;
    CTE_TITLE->clear();
    CMM_BODY->clear();
    hide();
    return true;
}

void TFRM_SEND_MSG::startTo(const TMSG_LIST &msg, const QString &ordNo, const QString &grpName)
{
    // A text typed to another receiver (or one whose send ended unknown) is not wiped without asking.
    if (holdsTypedWork() && !kv::confirmDiscardChanges()) {
        // The old gMsg, gsOrdNo and FPOP_GRP_NAME stay, so the kept text still goes to the
        // receiver it was typed for.
        show();
        raise();
        return;
    }
    CTE_TITLE->clear();
    CMM_BODY->clear();
    // Set here because clearing the title from code does not raise textEdited, so the clears alone
    // are not relied on to lift the block left by an unknown outcome.
    cxButton1->setEnabled(true);
    gMsg = msg;
    gsOrdNo = ordNo;
    FPOP_GRP_NAME = grpName;
    const QString receiver = kv::receiverText(msg);
    lblReceiver->setText(QStringLiteral("받는 곳: ") + (receiver.isEmpty() ? QStringLiteral("없음") : receiver));
    show();
    raise();
    CMM_BODY->setFocus();
}

bool TFRM_SEND_MSG::cxButton1Click()
{
    // Ctrl+Enter calls this method directly, so a disabled button alone would not stop the
    // repeated send.
    if (!cxButton1->isEnabled())
        return false;
    QString problem;
    const TMSG_LIST m =
        kv::composeMessage(gMsg, CTE_TITLE->text(), CMM_BODY->toPlainText(), gsOrdNo, FPOP_GRP_NAME, &problem);
    if (!problem.isEmpty()) {
        func_ShowMsg(problem, QStringLiteral("I"));
        CMM_BODY->setFocus();
        return false;
    }
    const kv::SendOutcome out = kv::sendMessage(m);
    func_ShowMsg(out.text, out.boxKind());
    // Tested before out.ok, because an unknown outcome must also block the button, while a plain
    // failure leaves it ready for another try.
    if (out.unknown) {
        // The server may hold the message: the same text is not sent again until the user changes it.
        cxButton1->setEnabled(false);
        return false;
    }
    if (!out.ok)
        return false; // stays open with what was typed
    // Emptied before hiding, so the next startTo finds no typed work and asks nothing.
    CMM_BODY->clear();
    CTE_TITLE->clear();
    hide();
    return true;
}

void TFRM_SEND_MSG::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps Qt from closing the window itself; leave() hides it only if the
    // user agrees.
    event->ignore();
    leave();
}

void TFRM_SEND_MSG::keyPressEvent(QKeyEvent *event)
{
    // Handled before QDialog, whose own Escape handling would hide the window without asking about
    // typed text.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    // The modifier is tested as a bit, since the keypad's Enter also carries the keypad modifier.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        cxButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
