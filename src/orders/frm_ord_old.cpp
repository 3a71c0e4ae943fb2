#include "orders/frm_ord_old.h"

TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;

TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));
    cbOrdBr = new QComboBox(this);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
}
