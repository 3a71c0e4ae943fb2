/*
 * Names the intake host screen and defines its initially null pointer.
 */
#include "intake/frm_acp.h"

TFRM_ACP *FRM_ACP = nullptr;

TFRM_ACP::TFRM_ACP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACP"));
}
