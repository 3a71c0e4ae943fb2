// The goods line editor: renames a basket line and its options.

#include "foundation/system/msgbox.h"
#include "intake/goods/goodspanel.h"
#include "intake/page/lineeditor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kv::intake {

// Leaves the editor built but hidden. openGoodsEditor fills, places and shows it, so this has to
// run before a line can be edited.
void GoodsPanel::bindGoodsEditor()
{
    pnlGoodsModify = new QFrame(m_links.page);
    pnlGoodsModify->setObjectName(QStringLiteral("pnlGoodsModify"));
    pnlGoodsModify->setFrameShape(QFrame::Box);
    pnlGoodsModify->setAutoFillBackground(true);
    pnlGoodsModify->resize(482, 282);
    auto *col = new QVBoxLayout(pnlGoodsModify);
    auto *title = new QLabel(QStringLiteral("상품수정"), pnlGoodsModify);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    // Builds one caption-and-edit row. The edit comes in as a reference to the member pointer, so
    // the new QLineEdit lands directly in edtGoodsName or edtOpName. The label pointer is
    // optional, and the option rows pass null.
    const auto rowBox = [&](const QString &name, const QString &caption, QLineEdit *&edit, QLabel **label) {
        auto *box = new QWidget(pnlGoodsModify);
        box->setObjectName(name);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto *l = new QLabel(caption, box);
        l->setMinimumWidth(70);
        edit = new QLineEdit(box);
        row->addWidget(l);
        row->addWidget(edit, 1);
        col->addWidget(box);
        if (label)
            *label = l;
        return box;
    };
    rowBox(QStringLiteral("pnlGoodsName"), QStringLiteral("상품명"), edtGoodsName, &lblGoodsName);
    lblGoodsName->setObjectName(QStringLiteral("lblGoodsName"));
    edtGoodsName->setObjectName(QStringLiteral("edtGoodsName"));
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        // The array counts from 0 and the object names from 1, so k = 0 makes pnlOp1Name with the
        // caption "옵션명1". The box is kept so that openGoodsEditor can disable caption and edit
        // together.
        pnlOpName[size_t(k)] =
            rowBox(QStringLiteral("pnlOp%1Name").arg(n), QStringLiteral("옵션명") + n, edtOpName[size_t(k)], nullptr);
        edtOpName[size_t(k)]->setObjectName(QStringLiteral("edtOp%1Name").arg(n));
        // The limit also holds for setText, so a longer option name opens cut to its first 20
        // characters.
        edtOpName[size_t(k)]->setMaxLength(20);
    }
    auto *buttons = new QHBoxLayout;
    btnGoodsModify = new QPushButton(QStringLiteral("수정"), pnlGoodsModify);
    btnGoodsModify->setObjectName(QStringLiteral("btnGoodsModify"));
    btnGoodsModifyCancel = new QPushButton(QStringLiteral("취소"), pnlGoodsModify);
    btnGoodsModifyCancel->setObjectName(QStringLiteral("btnGoodsModifyCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnGoodsModify);
    buttons->addWidget(btnGoodsModifyCancel);
    col->addLayout(buttons);
    pnlGoodsModify->hide();
    connect(btnGoodsModify, &QPushButton::clicked, this, &GoodsPanel::btnGoodsModifyClick);
    connect(btnGoodsModifyCancel, &QPushButton::clicked, this, &GoodsPanel::btnGoodsModifyCancelClick);
}

// Clears the remembered keys along with the fields, so that no earlier line is left as the target
// of a save.
void GoodsPanel::procGoodsPnlInit()
{
    edtGoodsName->clear();
    for (QLineEdit *e : edtOpName)
        e->clear();
    lblGoodsName->setText(QStringLiteral("상품명"));
    m_editedKey.clear();
    m_editedAddOn.clear();
}

bool GoodsPanel::openGoodsEditor(BasketRef ref)
{
    const BasketLine *line = m_basket->line(ref);
    // Returns before anything is changed, so a reference to no line leaves the editor and the
    // goods list as they were.
    if (!line)
        return false;
    procGoodsPnlInit();
    const LineEditOpening o = lineEditOpening(*line, ref.isAddOn() ? ref.addOn : ref.line);
    edtGoodsName->setText(o.goodsName);
    lblGoodsName->setText(o.caption);
    CTL_GOODS->setEnabled(false); // the line being edited stays the one focused
    for (size_t k = 0; k < 4; ++k) {
        edtOpName[k]->setText(o.optionNames[k]);
        pnlOpName[k]->setEnabled(o.optionEnabled[k]);
    }
    // Positions can shift while the editor is open, so the line is remembered by key. For an
    // add-on, line is the add-on itself; the key therefore comes from the basket line that holds
    // it, and the add-on's code is kept beside it.
    m_editedKey = m_basket->lines().at(ref.line).key;
    m_editedAddOn = ref.isAddOn() ? line->code : QString();
    // Centred on the intake host window.
    QWidget *page = m_links.page;
    QWidget *host = page->window();
    // A host of 1280 by 800 puts the 482 by 282 panel at (399, 259). move() takes the page's
    // coordinates, so the point is mapped when the host is another widget.
    const QPoint inHost(host->width() / 2 - pnlGoodsModify->width() / 2,
                        host->height() / 2 - pnlGoodsModify->height() / 2);
    pnlGoodsModify->move(host == page ? inHost : page->mapFrom(host, inHost));
    pnlGoodsModify->raise();
    pnlGoodsModify->show();
    return true;
}

void GoodsPanel::btnGoodsModifyClick()
{
    std::array<QString, 4> ops;
    for (size_t k = 0; k < 4; ++k)
        ops[k] = edtOpName[k]->text();
    // A refusal keeps the editor open with the typed text. Field 0 is the goods name and 1 to 4
    // are the options, so field 3 focuses edtOpName[2].
    if (const std::optional<LineEditRefusal> refusal = lineEditRefusal(edtGoodsName->text(), ops)) {
        func_ShowMsg(refusal->message, QStringLiteral("I"));
        (refusal->field == 0 ? edtGoodsName : edtOpName[size_t(refusal->field - 1)])->setFocus();
        return;
    }
    // The line is found again: goods added meanwhile (the menu board) may have moved it.
    const BasketRef ref = m_basket->find(m_editedKey, m_editedAddOn);
    // When the line is gone nothing is renamed, but the editor still closes and proc_Charge still
    // runs.
    if (ref.line >= 0)
        m_basket->rename(ref, edtGoodsName->text(), ops);
    pnlGoodsModify->hide();
    // Undoes the lock set by openGoodsEditor; each path that hides the panel has to do this.
    CTL_GOODS->setEnabled(true);
    proc_Charge();
}

// Leaves the basket alone. The typed text and remembered keys stay until the next opening clears
// them.
void GoodsPanel::btnGoodsModifyCancelClick()
{
    CTL_GOODS->setEnabled(true);
    pnlGoodsModify->hide();
}

} // namespace kv::intake
