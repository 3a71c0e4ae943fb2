#pragma once
// A goods tile of the menu board: the name, the price under it with "-" and "+" beside it, the sale-state
// switch at the top right and the "+19" mark at the top left. The tile only shows a MenuTile; its clicks
// go to the board's owner with the part's tag (10 x position + role).

#include "intake/goods/menuboard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

class TFRM_GOODS : public QFrame
{
    Q_OBJECT
public:
    explicit TFRM_GOODS(QWidget *parent = nullptr);

    // Shows tile of board position i with the name's font size.
    void showTile(const kv::intake::MenuTile &tile, int position, int fontSize);
    int position() const { return m_position; }
    QString goodsNo() const { return SB_PLUS->toolTip(); }

    QPushButton *SB_NAME = nullptr;
    QPushButton *CLB_CHARGE = nullptr;
    QPushButton *SB_MINUS = nullptr;
    QPushButton *SB_PLUS = nullptr; // its hint (tool tip) holds the goods code
    QPushButton *CBT_USE = nullptr;
    QLabel *CLB_ADULT = nullptr;

    // The sale-state button's look for a state ("1" on sale).
    void setSaleState(bool onSale);

signals:
    // A click on the name, price, "+" or "-": the part's tag.
    void partClicked(int tag);
    // A click on the sale-state switch: the tile's position.
    void saleStateClicked(int position);
    // The mouse entered the tile (the board takes the wheel).
    void entered();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintBox(const QColor &colour);
    int m_position = 0;
};
