#include "stores/frm_storeinfo.h"

TFRM_STOREINFO *FRM_STOREINFO = nullptr;

TFRM_STOREINFO::TFRM_STOREINFO(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STOREINFO"));
}
