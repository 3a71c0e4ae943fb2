#pragma once
// The header of the banded grids: two levels, the band of each column (the model's kHeaderBandRole;
// neighbours with the same band share one cell) over the column's own caption. A column without a band
// shows its caption over both levels. Clicks report the column as any header does, and bandClicked also
// tells whether the press fell on the upper band cell of a column that has a band of its own.

#include <QHeaderView>

namespace kv {

class BandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandedHeader(QWidget *parent = nullptr);

    // The first and last column of the band the column belongs to (the column itself without a band).
    QPair<int, int> bandRun(int logicalIndex) const;

    QSize sizeHint() const override;

signals:
    void bandClicked(int logicalIndex, bool onBand);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QString bandOf(int logicalIndex) const;
    bool m_pressOnBand = false;
};

} // namespace kv
