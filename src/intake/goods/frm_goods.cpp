/*
 * Builds one goods tile that can be refilled: the constructor creates and connects the widgets
 * once, and showTile then gives them the data and tags of the goods item to show. Clicks leave as
 * partClicked with the clicked part's tag, or as saleStateClicked with the tile's position. The
 * background changes colour while the pointer is over the tile.
 */
#include "intake/goods/frm_goods.h"

#include <QEnterEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFRM_GOODS::TFRM_GOODS(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TFRM_GOODS"));
    setFrameShape(QFrame::Box);
    // paintBox depends on this: a plain child widget does not fill itself with the palette's
    // Window colour otherwise.
    setAutoFillBackground(true);
    resize(169, kv::intake::kTileHeight);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    SB_NAME = new QPushButton(this);
    SB_NAME->setObjectName(QStringLiteral("SB_NAME"));
    SB_NAME->setFlat(true);
    SB_NAME->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->addWidget(SB_NAME, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    SB_MINUS = new QPushButton(QStringLiteral("-"), this);
    SB_MINUS->setObjectName(QStringLiteral("SB_MINUS"));
    CLB_CHARGE = new QPushButton(this);
    CLB_CHARGE->setObjectName(QStringLiteral("CLB_CHARGE"));
    CLB_CHARGE->setFlat(true);
    SB_PLUS = new QPushButton(QStringLiteral("+"), this);
    SB_PLUS->setObjectName(QStringLiteral("SB_PLUS"));
    for (QPushButton *b : {SB_MINUS, SB_PLUS})
        b->setFixedWidth(26);
    bar->addWidget(SB_MINUS);
    bar->addWidget(CLB_CHARGE, 1);
    bar->addWidget(SB_PLUS);
    box->addLayout(bar);
    // The switch and the adult mark float over the name's corners.
    CBT_USE = new QPushButton(this);
    CBT_USE->setObjectName(QStringLiteral("CBT_USE"));
    CBT_USE->setFixedSize(38, 18);
    CBT_USE->hide();
    CLB_ADULT = new QLabel(QStringLiteral("+19"), this);
    CLB_ADULT->setObjectName(QStringLiteral("CLB_ADULT"));
    CLB_ADULT->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    CLB_ADULT->move(3, 2);
    CLB_ADULT->hide();

    // The tag is read at click time, so these connections stay right when showTile gives the tile
    // another position.
    for (QPushButton *b : {SB_NAME, CLB_CHARGE, SB_PLUS, SB_MINUS})
        connect(b, &QPushButton::clicked, this, [this, b] { emit partClicked(b->property("Tag").toInt()); });
    connect(CBT_USE, &QPushButton::clicked, this, [this] { emit saleStateClicked(m_position); });
}

void TFRM_GOODS::showTile(const kv::intake::MenuTile &tile, int position, int fontSize)
{
    m_position = position;
    // A reused tile may still show both from its previous item. They return only under saleSwitch,
    // so a tile without the switch shows no adult mark either.
    CLB_ADULT->hide();
    CBT_USE->hide();
    QFont f(QStringLiteral("굴림체"));
    f.setBold(true);
    f.setPointSize(fontSize);
    SB_NAME->setFont(f);
    SB_NAME->setText(tile.name);
    SB_NAME->setToolTip(tile.name);
    SB_PLUS->setToolTip(tile.goodsNo);
    // The tag packs position and part: at position 3 the name and price carry 30, "+" 31 and "-"
    // 32, so tag / 10 gives the position back.
    SB_NAME->setProperty("Tag", position * 10);
    CLB_CHARGE->setProperty("Tag", position * 10);
    CBT_USE->setProperty("Tag", position * 10);
    SB_PLUS->setProperty("Tag", position * 10 + 1);
    SB_MINUS->setProperty("Tag", position * 10 + 2);
    CLB_CHARGE->setText(kv::intake::tilePriceCaption(tile.price));
    CLB_CHARGE->setToolTip(tile.priceText);
    SB_PLUS->setVisible(tile.plusMinus);
    SB_MINUS->setVisible(tile.plusMinus);
    if (tile.saleSwitch) {
        CLB_ADULT->setVisible(tile.adult);
        setSaleState(tile.onSale);
        // Right-aligned by the width at this moment: a tile 169 wide puts the 38-wide button at x
        // = 129. Set the tile's width before calling showTile.
        CBT_USE->move(width() - CBT_USE->width() - 2, 2);
        CBT_USE->setVisible(true);
        CBT_USE->raise();
        CLB_ADULT->raise();
    }
    paintBox(Qt::white);
    show();
}

void TFRM_GOODS::setSaleState(bool onSale)
{
    CBT_USE->setText(onSale ? QStringLiteral("판매") : QStringLiteral("품절"));
    CBT_USE->setProperty("skin", onSale ? QStringLiteral("QLX_ACP_BTN1") : QStringLiteral("QLX_ACP_BTN3"));
}

void TFRM_GOODS::enterEvent(QEnterEvent *event)
{
    paintBox(QColor(0xF9, 0xFF, 0xE0)); // $E0FFF9: blue E0, green FF, red F9
    emit entered();
    QFrame::enterEvent(event);
}

void TFRM_GOODS::leaveEvent(QEvent *event)
{
    paintBox(Qt::white);
    QFrame::leaveEvent(event);
}

void TFRM_GOODS::paintBox(const QColor &colour)
{
    // Starts from the current palette so that only the Window role changes.
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}
