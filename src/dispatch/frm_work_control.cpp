#include "dispatch/frm_work_control.h"

#include "foundation/globals.h"

#include <QTabWidget>
#include <QVBoxLayout>

bool gb_WorkControlFirstRead = false;
bool gb_WorkControlOFirstRead = false;
TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;
TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2 = nullptr;
TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;

TFRM_WORK_CONTROL::TFRM_WORK_CONTROL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL"));
    gb_WorkControl = true;
}
TFRM_WORK_CONTROL::~TFRM_WORK_CONTROL()
{
    gb_WorkControl = false;
}
void TFRM_WORK_CONTROL::proc_AllWorkFirstRead()
{
}

TFRM_WORK_CONTROL2::TFRM_WORK_CONTROL2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL2"));
    gb_WorkControl2 = true;
}
TFRM_WORK_CONTROL2::~TFRM_WORK_CONTROL2()
{
    gb_WorkControl2 = false;
}
void TFRM_WORK_CONTROL2::proc_AllWorkFirstRead()
{
}

TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL_O"));
    cxPageControl4 = new QTabWidget(this);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    cxPageControl4->addTab(new QWidget(cxPageControl4), QString());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxPageControl4);
    gb_WorkControlO = true;
}
TFRM_WORK_CONTROL_O::~TFRM_WORK_CONTROL_O()
{
    gb_WorkControlO = false;
}
void TFRM_WORK_CONTROL_O::proc_AllWorkFirstRead()
{
}
