/*
 * Shows a rider's details in a frameless popup that stays on top. The constructor builds read-only
 * fields for others to fill, with statusCountText() supplying the text for the counts. Closing
 * only hides the window, so the old texts remain until proc_ClearEdit() or new ones replace them.
 * As there is no system title bar, the event filter on the title box does the moving.
 */
#include "mainwindow/desk/frm_wk_call_pop.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFRM_WK_CALL_POP *FRM_WK_CALL_POP = nullptr;

TFRM_WK_CALL_POP::TFRM_WK_CALL_POP(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_WK_CALL_POP"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *v = new QVBoxLayout(this);
    CGB_GROUP_POPUP_TITLE = new QGroupBox(QStringLiteral("배  송  원"), this);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    CGB_GROUP_POPUP_TITLE->installEventFilter(this);
    auto *form = new QFormLayout(CGB_GROUP_POPUP_TITLE);
    // Builds one labelled row and returns its field; the name given becomes the object name.
    const auto edit = [this, form](const char *name, const QString &label) {
        auto *e = new QLineEdit(CGB_GROUP_POPUP_TITLE);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        form->addRow(label, e);
        return e;
    };
    edtWkName = edit("edtWkName", QStringLiteral("배송원명"));
    edtBrName = edit("edtBrName", QStringLiteral("총 판 명"));
    edtWkTel = edit("edtWkTel", QStringLiteral("연 락 처"));
    edtWkStatusCnt = edit("edtWkStatusCnt", QStringLiteral("운행실적"));
    v->addWidget(CGB_GROUP_POPUP_TITLE);
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    v->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &TFRM_WK_CALL_POP::btnCloseClick);
}

void TFRM_WK_CALL_POP::proc_ClearEdit()
{
    for (QLineEdit *e : {edtWkName, edtBrName, edtWkTel, edtWkStatusCnt})
        e->clear();
}

void TFRM_WK_CALL_POP::btnCloseClick()
{
    hide();
}

QString TFRM_WK_CALL_POP::statusCountText(int assigned, int departed, int completed)
{
    // For 3, 1 and 12 this gives "배차:3/출발:1/완료:12".
    return QStringLiteral("배차:") + QString::number(assigned) + QStringLiteral("/출발:") + QString::number(departed) +
           QStringLiteral("/완료:") + QString::number(completed);
}

bool TFRM_WK_CALL_POP::eventFilter(QObject *watched, QEvent *event)
{
    // Dragging the title box moves the window.
    if (watched == CGB_GROUP_POPUP_TITLE) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(event);
            // Remembers where in the window it was gripped. Pressed at (510, 320) with the window
            // at (500, 300), the offset is (10, 20); a move to (600, 400) then puts the window at
            // (590, 380).
            m_dragOffset = m->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->buttons() & Qt::LeftButton)
                move(m->globalPosition().toPoint() - m_dragOffset);
        }
    }
    // The event is passed on and not swallowed, so the title box still handles it normally.
    return QDialog::eventFilter(watched, event);
}
