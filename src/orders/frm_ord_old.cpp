/*
 * Builds the past-orders tool row and ties its buttons to the session's rights. The constructor
 * creates the widgets with Qt's default enabled state; each show event then runs applyUserRights,
 * which reads the rights again and sets that state anew.
 */
#include "orders/frm_ord_old.h"

#include "orders/boardrights.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;

TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));

    auto *toolRow = new QHBoxLayout;
    pnlShareFilter = new QWidget(this);
    pnlShareFilter->setObjectName(QStringLiteral("pnlShareFilter"));
    auto *shareRow = new QHBoxLayout(pnlShareFilter);
    shareRow->setContentsMargins(0, 0, 0, 0);
    // Every button starts as a child of the window. Adding it to shareRow moves it into
    // pnlShareFilter; the others stay outside any layout, so without hide() they would appear with
    // the window at its top left corner.
    auto makeButton = [&](const char *name, const QString &caption, bool shown) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        if (shown)
            shareRow->addWidget(b);
        else
            b->hide();
        return b;
    };
    CBT_ORD_IN = makeButton("CBT_ORD_IN", QStringLiteral("내  소  속"), true);
    CBT_WK_IN = makeButton("CBT_WK_IN", QStringLiteral("타그룹공유"), true);
    CBT_CTH_WK_OUT = makeButton("CBT_CTH_WK_OUT", QStringLiteral("내배송그룹"), true);
    CBT_WK_ALL = makeButton("CBT_WK_ALL", QStringLiteral("발주배송그룹"), false);
    CBT_WK_OUT = makeButton("CBT_WK_OUT", QStringLiteral("타그룹"), false);
    CBT_CTH_WK_ALL = makeButton("CBT_CTH_WK_ALL", QStringLiteral("수주배송그룹"), false);
    CBT_CTH_WK_IN = makeButton("CBT_CTH_WK_IN", QStringLiteral("내그룹"), false);
    // No exclusive group is set up here, so checking another button does not uncheck this one.
    CBT_ORD_IN->setChecked(true);
    toolRow->addWidget(pnlShareFilter);

    btnOrdOldExcelSave = new QPushButton(QStringLiteral("엑셀다운"), this);
    btnOrdOldExcelSave->setObjectName(QStringLiteral("btnOrdOldExcelSave"));
    toolRow->addWidget(btnOrdOldExcelSave);
    cbOrdBr = new kv::ImageComboBox(this);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    toolRow->addWidget(cbOrdBr);
    toolRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolRow);
    layout->addStretch();
}

void TFRM_ORD_OLD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyUserRights();
}

void TFRM_ORD_OLD::applyUserRights()
{
    const kv::orders::BoardRights r = kv::orders::boardRights();
    CBT_ORD_IN->setEnabled(r.orderIn);
    // These six are disabled whatever the rights say; of the group buttons only CBT_ORD_IN can be
    // enabled here.
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_IN, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        b->setEnabled(false);
    btnOrdOldExcelSave->setEnabled(r.excelSave);
}
