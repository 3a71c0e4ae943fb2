// A one-line label that asks its layout for no width of its own: it shows as much of its text as the
// place it is given holds, ending in "…" when the text is longer, and its text never widens the row it
// stands in. Its tool tip is the whole text.
#pragma once

#include <QLabel>

namespace kv {

class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text, shown cut to the label's width; the tool tip follows it.
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kv
