#include "settlement/frm_calculate.h"

TFRM_CALCULATE *FRM_CALCULATE = nullptr;

TFRM_CALCULATE::TFRM_CALCULATE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CALCULATE"));
}
