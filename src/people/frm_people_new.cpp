#include "people/frm_people_new.h"

TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PEOPLE_NEW"));
}
