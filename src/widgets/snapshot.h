#pragma once
// What the user can change in a window, taken at one moment: the texts of the editable line and text
// edits, the values of the spin boxes and date edits, the chosen items of the combo boxes and the states of
// the check and radio buttons, in child order. A window takes one when its content is loaded and compares
// before it closes: a difference is work that closing would drop.

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

namespace kv {

QStringList editorSnapshot(const QWidget *root);
// The same of these editors only (the fields that make a window's work, leaving out its search boxes).
QStringList editorValues(const QList<const QWidget *> &editors);

// Whether a page holds work that closing or reopening it would drop: it is open on its host (shown, or
// behind another screen such as the board), it took its snapshot when it was opened (`opened` is not
// empty), and what the user can change now differs from that snapshot (PageWork::unsaved).
bool holdsUnsavedWork(const QWidget *page, const QStringList &opened, const QStringList &now);

// The question before unsaved work is dropped (a page or window closed over it); true when the user answers
// "예". The same words as the question before unsaved group changes are dropped.
bool confirmDiscardChanges();

// The work a page holds since it was opened or its order loaded: the page's own values (values(), the
// fields that make its work) taken then and compared now (holdsUnsavedWork). The intake page and the
// courier window keep one each and answer hasUnsavedWork() and their "닫기" with it.
class PageWork
{
public:
    PageWork(const QWidget *page, std::function<QStringList()> values);

    // Takes the values as they are now, when the page is opened or its order loaded.
    void takeOpened();
    bool unsaved() const;
    // Asked to close the page ("닫기"): runs close unless the page holds unsaved work and the user keeps it
    // (confirmDiscardChanges answered "아니오").
    void closeAsked(const std::function<void()> &close) const;

private:
    const QWidget *m_page;
    std::function<QStringList()> m_values;
    QStringList m_opened;
};

} // namespace kv
