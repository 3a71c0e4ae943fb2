#include "stores/frm_product.h"

TFRM_PRODUCT *FRM_PRODUCT = nullptr;

TFRM_PRODUCT::TFRM_PRODUCT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PRODUCT"));
}
