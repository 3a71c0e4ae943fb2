// The page's goods basket: the tree CTL_GOODS over the shared basket, its buttons and the amount boxes.

#include "intake/goods/goodspanel.h"
#include "foundation/records/globals.h"
#include "intake/money/moneypanel.h"
#include "widgets/snapshot.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QStyledItemDelegate>

namespace kv::intake {

namespace {

// A currency box's text: digits with optional "," grouping, at most the box's maximum.
class WonValidator : public QValidator
{
public:
    WonValidator(qint64 max, QObject *parent) : QValidator(parent), m_max(max) {}
    // QLineEdit drops a keystroke that makes the text Invalid. Empty text is Intermediate so that
    // the user can clear the box before typing a new amount.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        const std::optional<qint64> v = wonFromBox(input);
        if (!v || *v < 0 || input.contains(QLatin1Char('-')) || input.contains(QLatin1Char('+')))
            return Invalid;
        // Too large an amount is refused while typing: with a maximum of 9999999, the eighth digit
        // of 10000000 does not go in.
        return *v <= m_max ? Acceptable : Invalid;
    }

private:
    qint64 m_max;
};

QLineEdit *amountBox(QWidget *parent, const char *name, bool readOnly, qint64 max)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the largest amount the box takes, so a sum never shows cut off.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999")) + 16);
    // A read-only box gets no validator, so the maximum of 0 passed for CCR_AMOUNT and CCR_PRE_AMT
    // has no effect.
    if (!readOnly)
        e->setValidator(new WonValidator(max, e));
    return e;
}

// The unit-price cell's editor: at most six digits.
class UnitPriceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Just the editor's creation is replaced; the base delegate still carries the text between
    // model and editor. The length limit and the validator's range both apply to what is typed.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("CTL_GOODSColumn3Editor"));
        e->setMaxLength(6);
        e->setValidator(new QIntValidator(0, int(kBasketMaxUnitPrice), e));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    }
};

// Goods history columns: goods code, option 1 and 2 codes, name, count, price, option 3 and 4 codes.
constexpr int kHistName = 3;

} // namespace

// Basket and model exist from construction on, before any control does, so basket() can be read
// early. The tree and the amount boxes stay null until buildGoodsBox and bindBasket have run.
GoodsPanel::GoodsPanel(QObject *parent, GoodsLinks links) : QObject(parent), m_links(std::move(links))
{
    m_basket = new Basket(this);
    m_basketModel = new BasketModel(m_basket, this);
}

QGroupBox *GoodsPanel::buildGoodsBox(QWidget *parent)
{
    cxGroupBox1 = new QGroupBox(parent);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *goodsBox = new QVBoxLayout(cxGroupBox1);
    goodsBox->setContentsMargins(4, 2, 4, 2);
    CTL_GOODS = new QTreeView(cxGroupBox1);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    // The stretch gives the tree the spare height; the amount boxes that bindBasket appends below
    // take just what they need.
    goodsBox->addWidget(CTL_GOODS, 1);
    return cxGroupBox1;
}

void GoodsPanel::bindBasket()
{
    // The model comes first: the header has no sections to hide, move or size until the tree has
    // its columns.
    CTL_GOODS->setModel(m_basketModel);
    CTL_GOODS->setHeaderHidden(true);
    CTL_GOODS->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CTL_GOODS->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTL_GOODS->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    CTL_GOODS->setUniformRowHeights(true);
    CTL_GOODS->setIndentation(12);
    QHeaderView *h = CTL_GOODS->header();
    for (int c = 0; c < BasketPosCount; ++c)
        CTL_GOODS->setColumnHidden(c, true);
    // Visible: name, unit price, "-", quantity, "+", amount.
    const int shown[] = {PosName, PosUnitPrice, PosMinus, PosQuantity, PosPlus, PosAmount};
    const int widths[] = {241, 73, 24, 31, 24, 106};
    for (int i = 0; i < 6; ++i) {
        CTL_GOODS->setColumnHidden(shown[i], false);
        // moveSection works on visual places while shown holds logical columns. Each move shifts
        // other sections, so the current place is looked up again on each turn.
        h->moveSection(h->visualIndex(shown[i]), i);
        CTL_GOODS->setColumnWidth(shown[i], widths[i]);
    }
    h->setStretchLastSection(false);
    // The name column takes the width the others leave, so its 241 above is no fixed width.
    h->setSectionResizeMode(PosName, QHeaderView::Stretch);
    CTL_GOODS->setTreePosition(PosName);
    CTL_GOODS->setItemDelegateForColumn(PosUnitPrice, new UnitPriceDelegate(CTL_GOODS));
    // A collapsed goods line would hide the rows under it, so the tree is unfolded again after
    // each change of the basket.
    connect(m_basket, &Basket::changed, CTL_GOODS, &QTreeView::expandAll);
    connect(m_basketModel, &BasketModel::unitPriceEdited, this, &GoodsPanel::proc_Charge);
    connect(CTL_GOODS, &QTreeView::clicked, this, &GoodsPanel::basketCellClicked);
    connect(CTL_GOODS, &QTreeView::doubleClicked, this, &GoodsPanel::basketCellDoubleClicked);

    auto *amounts = new QWidget(cxGroupBox1);
    amounts->setObjectName(QStringLiteral("pnlAmounts"));
    // Two rows: what the goods cost and what comes off or on, then the money used and what is collected.
    auto *row = new QGridLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    int cell = 0;
    // Places three caption and box pairs per row, in call order. The fifth call has cell 4, which
    // gives row 1 and column 2 for the caption, column 3 for the box.
    const auto addBox = [&](const QString &caption, QLineEdit *box) {
        const int r = cell / 3, c = (cell % 3) * 2;
        auto *label = new QLabel(caption, amounts);
        label->setObjectName(QStringLiteral("lbl") + box->objectName());
        row->addWidget(label, r, c);
        row->addWidget(box, r, c + 1);
        row->setColumnStretch(c + 1, 1);
        ++cell;
    };
    CCR_GOODS_AMT = amountBox(amounts, "CCR_GOODS_AMT", false, 99999999);
    CCR_DOWN_AMT = amountBox(amounts, "CCR_DOWN_AMT", false, 9999999);
    CCR_SRV_AMT = amountBox(amounts, "CCR_SRV_AMT", false, 9999999);
    CCR_AMOUNT = amountBox(amounts, "CCR_AMOUNT", true, 0);
    CCR_PRE_AMT = amountBox(amounts, "CCR_PRE_AMT", true, 0);
    edtCupPrice = amountBox(amounts, "edtCupPrice", false, 99999999);
    edtCupPrice->hide();
    addBox(QStringLiteral("상품금액"), CCR_GOODS_AMT);
    addBox(QStringLiteral("할인금액"), CCR_DOWN_AMT);
    // The caption is found by the name addBox built from the box's name, so this must follow that
    // call; afterwards the old name finds nothing.
    amounts->findChild<QLabel *>(QStringLiteral("lblCCR_DOWN_AMT"))->setObjectName(QStringLiteral("cxLabel12"));
    addBox(QStringLiteral("봉사료"), CCR_SRV_AMT);
    addBox(QStringLiteral("머니"), CCR_PRE_AMT);
    addBox(QStringLiteral("받을금액"), CCR_AMOUNT);
    // Takes the sixth slot, row 1 from column 4, which the five addBox calls leave free.
    row->addWidget(edtCupPrice, 1, 4, 1, 2);
    if (auto *box = qobject_cast<QBoxLayout *>(cxGroupBox1->layout()))
        box->addWidget(amounts);

    // goodsHistory is asked once, here, so the history table must already exist when bindBasket
    // runs.
    connect(m_links.goodsHistory(), &QTableView::clicked, this, &GoodsPanel::goodsHistoryClicked);
    bindGoodsEditor();
}

// Built anew for each add, because store points into ST_LIST itself and must not outlive a change
// of that list. With no chosen row, or one past the list's end, store keeps its default.
BasketGoodsSource GoodsPanel::basketSource() const
{
    BasketGoodsSource src;
    const int row = m_links.storeRow();
    if (row >= 0 && row < ST_LIST.size())
        src.store = &ST_LIST.at(row);
    src.priceKind = m_links.delivery() ? 0 : 1;
    src.adultVerified = m_links.adultVerified();
    return src;
}

void GoodsPanel::proc_Add_Order_Goods(int AMode, const QString &AGoodsCd, const QString &AOp1Cd, const QString &AOp2Cd,
                                      const QString &AOp3Cd, const QString &AOp4Cd, const QString &AAddGoodsCd)
{
    if (AGoodsCd.isEmpty())
        return;
    const BasketAddResult r =
        m_basket->addShowing(AMode, basketSource(), AGoodsCd, AOp1Cd, AOp2Cd, AOp3Cd, AOp4Cd, AAddGoodsCd);
    // Unchanged still goes on to the recompute; any other result leaves the amounts as they were.
    if (r != BasketAddResult::Changed && r != BasketAddResult::Unchanged)
        return;
    // proc_Charge passes the goods box on as the typed amount. After the last line of 8,000 goes,
    // the box still shows 8,000, and without this reset that old sum would count as typed by hand.
    if (m_basket->isEmpty())
        CCR_GOODS_AMT->setText(wonText(0));
    proc_Charge();
}

// Reads the boxes into one input, lets charge work out the sums and writes back goods, cup deposit
// and amount to collect. Discount, service and money are read but not written. Text that holds no
// number counts as 0.
void GoodsPanel::proc_Charge()
{
    ChargeInput in;
    if (m_basket->isEmpty() && !wonFromBox(CCR_GOODS_AMT->text()))
        CCR_GOODS_AMT->setText(wonText(0));
    in.typedGoods = wonFromBox(CCR_GOODS_AMT->text()).value_or(0);
    in.discount = wonFromBox(CCR_DOWN_AMT->text()).value_or(0);
    in.service = wonFromBox(CCR_SRV_AMT->text()).value_or(0);
    in.prepaid = wonFromBox(CCR_PRE_AMT->text()).value_or(0);
    // The amount shown so far is itself an input, so it has to be read before the result
    // overwrites it below.
    in.amount = wonFromBox(CCR_AMOUNT->text()).value_or(0);
    in.modifyPage = m_links.modifying();
    in.prePayedDown = m_links.prepaidDown();
    const ChargeResult r = charge(*m_basket, in);
    // Each setText that alters a box emits textChanged at once, so a listener can run while the
    // boxes after it still show old values.
    CCR_GOODS_AMT->setText(wonText(r.goods));
    edtCupPrice->setText(wonText(r.cup));
    CCR_AMOUNT->setText(wonText(r.amount));
    // Reported last, when the boxes already hold the new amounts, and on each recompute, even one
    // that leaves the sums the same.
    if (m_links.modifying())
        m_links.goodsTouched();
}

void GoodsPanel::basketCellClicked(const QModelIndex &index)
{
    // Taken before the basket changes, since the index may no longer fit the model afterwards.
    const BasketRef ref = BasketModel::refOf(index);
    bool done = false;
    if (index.column() == PosMinus)
        done = m_basket->minus(ref);
    else if (index.column() == PosPlus)
        done = m_basket->plus(ref);
    if (!done)
        return;
    // Same reset as in proc_Add_Order_Goods: an emptied basket must not leave its last sum behind
    // as a typed amount.
    if (m_basket->isEmpty())
        CCR_GOODS_AMT->setText(wonText(0));
    proc_Charge();
}

// A double click on the name opens the line editor; one on the amount takes a unit off, with the
// same reset and recompute as the "-" cell.
void GoodsPanel::basketCellDoubleClicked(const QModelIndex &index)
{
    if (index.column() == PosName) {
        openGoodsEditor(BasketModel::refOf(index));
        return;
    }
    if (index.column() == PosAmount) {
        if (!m_basket->minus(BasketModel::refOf(index)))
            return;
        if (m_basket->isEmpty())
            CCR_GOODS_AMT->setText(wonText(0));
        proc_Charge();
    }
}

// A click on the name adds one unit, whatever count the history row shows. Options 3 and 4 come
// from cells 6 and 7 because name, count and price lie between, and the empty last argument means
// the goods line itself.
void GoodsPanel::goodsHistoryClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != kHistName)
        return;
    const QAbstractItemModel *m = index.model();
    const auto cell = [&](int c) { return m->index(index.row(), c).data().toString(); };
    proc_Add_Order_Goods(0, cell(0), cell(1), cell(2), cell(6), cell(7), QString());
}

QWidget *GoodsPanel::goodsBox() const
{
    return cxGroupBox1;
}

QWidget *GoodsPanel::goodsList() const
{
    return CTL_GOODS;
}

AmountBoxes GoodsPanel::amountBoxes() const
{
    // Filled by position, so this order must match the member order of AmountBoxes. The pointers
    // are null before bindBasket.
    return {CCR_GOODS_AMT, CCR_DOWN_AMT, CCR_SRV_AMT, CCR_PRE_AMT, CCR_AMOUNT, edtCupPrice};
}

void GoodsPanel::showGoods(const QList<BasketLine> &lines)
{
    m_basket->setLines(lines);
    CTL_GOODS->expandAll();
}

void GoodsPanel::clearGoods()
{
    m_basket->clear();
}

// Sets the boxes directly and does not run proc_Charge, so no goodsTouched comes from there when a
// modified order is reset.
void GoodsPanel::resetGoods()
{
    m_basket->clear();
    for (QLineEdit *e : {CCR_GOODS_AMT, CCR_DOWN_AMT, CCR_SRV_AMT, CCR_AMOUNT, CCR_PRE_AMT, edtCupPrice})
        e->setText(QStringLiteral("0"));
}

bool GoodsPanel::dropGoods()
{
    // With no line, an amount typed by hand stays in the goods box and nothing is recomputed.
    if (m_basket->isEmpty())
        return false;
    m_basket->clear();
    CCR_GOODS_AMT->setText(wonText(0));
    proc_Charge();
    return true;
}

void GoodsPanel::focusGoodsLine(int line)
{
    // The tree has no selection model until bindBasket sets its model; before that the call does
    // nothing. No parent is passed below, so line counts goods lines at the top level, not add-on
    // rows.
    if (!CTL_GOODS->selectionModel())
        return;
    CTL_GOODS->setCurrentIndex(m_basketModel->index(line, 0));
    CTL_GOODS->setFocus();
}

QLineEdit *GoodsPanel::boxOf(GoodsAmount which) const
{
    switch (which) {
    case GoodsAmount::Goods:
        return CCR_GOODS_AMT;
    case GoodsAmount::Discount:
        return CCR_DOWN_AMT;
    case GoodsAmount::Service:
        return CCR_SRV_AMT;
    case GoodsAmount::Prepaid:
        return CCR_PRE_AMT;
    case GoodsAmount::ToCollect:
        return CCR_AMOUNT;
    case GoodsAmount::CupDeposit:
        return edtCupPrice;
    }
    // Reached just for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new enumerator lacks its box.
    return nullptr;
}

qint64 GoodsPanel::amount(GoodsAmount which) const
{
    const QLineEdit *box = boxOf(which);
    // A missing box reads as 0, so amounts can be asked for before bindBasket.
    return box ? wonFromBox(box->text()).value_or(0) : 0;
}

void GoodsPanel::setAmount(GoodsAmount which, qint64 won)
{
    // Unlike amount, this needs the box to exist, so bindBasket must have run. Call proc_Charge
    // afterwards if the amount to collect should follow.
    boxOf(which)->setText(wonText(won));
}

void GoodsPanel::focusAmount(GoodsAmount which)
{
    boxOf(which)->setFocus();
}

QStringList GoodsPanel::typedValues() const
{
    QStringList s = kv::editorValues({CCR_DOWN_AMT, CCR_SRV_AMT, CCR_PRE_AMT});
    // A line with key K and quantity 2 becomes "goods=Kx2". Changing just a unit price leaves this
    // entry the same.
    for (const BasketLine &l : m_basket->lines())
        s << QStringLiteral("goods=") + l.key + QLatin1Char('x') + QString::number(l.quantity);
    return s;
}

} // namespace kv::intake
