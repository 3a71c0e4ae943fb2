#include "settlement/frm_statistics.h"

TFRM_STATISTICS *FRM_STATISTICS = nullptr;

TFRM_STATISTICS::TFRM_STATISTICS(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_STATISTICS"));
}
