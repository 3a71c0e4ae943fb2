#pragma once
// "블록 추가/수정": the block editor. The user types the name and price, chooses the price type and
// status, and draws the polygon on the drawing page; "저장" asks the page for the polygon, whose answer
// starts the save (BlockEditorLogic). One window for the whole run, prepared anew by the block page.

#include "stores/blocks/blockeditor.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWebEngineView;

namespace kv {
class WebViewSink;
}

class TFRM_STORE_BLOCK : public QWidget
{
    Q_OBJECT
public:
    TFRM_STORE_BLOCK(kv::stores::StoreCalls &calls, QWidget *owner);

    QLineEdit *edtBlockNm, *edtBlockPrice;
    QRadioButton *radBlockPriceTypeStatic, *radBlockPriceTypeAdd;
    QRadioButton *radStBlockStatusNormal, *radStBlockStatusStop, *radStBlockStatusDelete;
    QPushButton *btnDraw, *btnSave, *btnClose;
    QWebEngineView *Chromium1;
    QTimer *Timer1;

    kv::stores::BlockEditorLogic &logic() { return m_logic; }
    kv::WebViewSink *pageSink() const { return m_sink; }

    // Hides the browser, loads the drawing page and resets the fields.
    void proc_SetClear();
    // Name, price text, status code ("1", "2", "0") and whether "삭제" is offered.
    void setEntry(const QString &name, const QString &price, const QString &status, bool deleteOffered);
    // "1" checks "고정", "2" "추가"; another stored type checks neither and a save sends it back as stored.
    void setPriceType(const QString &type);
    void showEditor();
    // The drawing page's dialog text.
    void proc_PageAnswer(const QString &text);
    // "닫기": a name, price, type or status changed since the editor opened asks first (the question of
    // unsaved changes); "아니오" keeps the editor.
    void btnCloseClick();
    bool hasUnsavedWork() const;

signals:
    // A save changed (or may have changed) the store's blocks: the block page reads its list again.
    void blocksChanged();

private:
    void proc_SetStoreMapCenter(bool ok);
    void centre();
    void pageCall(const char *function, const QStringList &args);
    QString statusCode() const;
    QStringList workSnapshot() const;

    kv::stores::BlockEditorLogic m_logic;
    kv::stores::StoreCalls &m_calls;
    kv::WebViewSink *m_sink;
    QStringList m_openedSnapshot; // workSnapshot() when the editor was shown
    QString m_unlistedPriceType;  // a stored price type neither button stands for (neither is checked)
};
