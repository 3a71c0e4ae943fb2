// A blank label laid over a group of sibling controls. While it is shown it sits in front of the place
// those controls take (also when they are hidden but keep their place) and takes their mouse clicks;
// it follows them when the layout moves them.
#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

namespace kv {

class CoverLabel : public QLabel
{
public:
    // The covered controls share one parent, which becomes the label's parent.
    CoverLabel(const QList<QWidget *> &covered, const QString &objectName);

    // Shows or hides the cover. Covered controls that are hidden keep their place while it is shown.
    void setCovering(bool on);
    // The place the covered controls take, in their parent's coordinates.
    QRect coveredRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QList<QPointer<QWidget>> m_covered;
};

} // namespace kv
