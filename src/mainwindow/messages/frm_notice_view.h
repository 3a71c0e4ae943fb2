#pragma once
// The notice popup "공지 알람": one window for every new or changed notice, half transparent until the
// user enters one of its controls. The body is HTML that partner head offices write too, so its view
// runs no scripts and loads nothing from the network: formatting stays, active content does not.

#include "foundation/records/globals.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWebEngineView;

class TFRM_NOTICE_VIEW : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_NOTICE_VIEW(QWidget *parent = nullptr);

    QLabel *cxLabel42 = nullptr; // "공지 구분"
    QLabel *cxLabel1 = nullptr;  // "제목"
    QLabel *cxLabel2 = nullptr;  // "입력자 그룹명"
    QLineEdit *CTE_NOTICE_GUBUN = nullptr;
    QLineEdit *CTE_TITLE = nullptr; // tool tip = SEQ_NO
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr; // hidden
    QPlainTextEdit *Memo1 = nullptr;    // hidden; its text is what the browser shows
    QWebEngineView *Chromium1 = nullptr;
    QPushButton *cxButton1 = nullptr; // "알림삭제"

    // Fills the window from a notice (colours, texts) without showing it; a window on screen shows the new
    // body at once.
    void setNotice(const TNotice &notice);
    // Whether the window shows this notice (the same kind and number) and has not been put away.
    bool showsNotice(const TNotice &notice) const;
    // Whether the user has put the window away (it is freed soon).
    bool putAway() const { return m_putAway; }
    // "알림삭제": the alarm goes, the notice counts as read and deleted, the window hides.
    void cxButton1Click();

    static constexpr double kIdleOpacity = 180.0 / 255.0;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_putAway = false; // hidden by the user: freed soon, never shown again
};

namespace kv::notices {
// At most this many popups stand at once, as the message toasts: a flood of notices opens no more windows
// (each notice waits in the notice list, its alarm unconfirmed, all the same).
inline constexpr int kMaxNoticePopups = 5;
// Opens a popup for the notice (shown unless show is false). Popups have no owner; a hidden one is freed.
// A notice that already has its popup gets that one back, filled anew and brought to the front: one
// notice never stands in two windows. Null (and logged) when a new window would pass kMaxNoticePopups.
TFRM_NOTICE_VIEW *openNoticePopup(const TNotice &notice, bool show = true);
// The popups not yet freed, oldest first.
QList<TFRM_NOTICE_VIEW *> noticePopups();
// Frees every popup (the session ends).
void closeNoticePopups();
} // namespace kv::notices
