#pragma once
// The real message box: the form func_ShowMsg's boxes appear in, and the presenter that builds it. The
// composition root installs a WidgetMsgBoxPresenter (kv::setMsgBoxPresenter) once the application
// object exists; the layers below reach boxes only through foundation/msgbox.h.

#include "foundation/system/msgbox.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFont;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace kv {

// One message box form. Buttons sit at fixed positions so that the widening rule of long captions can be
// applied exactly.
class MsgBoxForm : public QDialog
{
    Q_OBJECT
public:
    MsgBoxForm(const QString &message, MsgDlgType type, MsgDlgButtons buttons, QWidget *parent = nullptr);

    const QList<QPushButton *> &buttons() const { return m_buttons; }
    const QList<int> &buttonResults() const { return m_results; }
    QLabel *messageLabel() const { return m_label; }

    // Gives the i-th button the i-th caption while captions remain; a caption wider than 56 pixels
    // widens its button to the text width + 28 and the form grows to keep 15 pixels right of it.
    void applyCaptions(const QStringList &captions);

    // Starts the form's own auto-close timer: after ms milliseconds the form closes with result 2.
    void startAutoClose(int ms);
    QTimer *autoCloseTimer() const { return m_autoClose; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QList<QPushButton *> m_buttons;
    QList<int> m_results;
    QTimer *m_autoClose = nullptr;
};

// Builds, shows and frees one MsgBoxForm per box: modal, owned by the active window, centred on the
// screen.
class WidgetMsgBoxPresenter : public MsgBoxPresenter
{
public:
    int show(const MsgBoxRequest &box) override;
};

// Installs a WidgetMsgBoxPresenter for as long as it lives; the previous presenter comes back after it.
class ScopedWidgetMsgBoxes
{
public:
    ScopedWidgetMsgBoxes();
    ~ScopedWidgetMsgBoxes();
    ScopedWidgetMsgBoxes(const ScopedWidgetMsgBoxes &) = delete;
    ScopedWidgetMsgBoxes &operator=(const ScopedWidgetMsgBoxes &) = delete;

private:
    WidgetMsgBoxPresenter m_presenter;
    MsgBoxPresenter *m_previous = nullptr;
};

} // namespace kv

// The box last built (null once it is gone). A box opened while another is open replaces it.
extern QPointer<kv::MsgBoxForm> go_MsgForm;

// The width in pixels of text drawn in font on the screen.
int func_GetTextWidth(const QString &text, const QFont &font);
