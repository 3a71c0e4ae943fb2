/*
 * Defines the three board window pointers, which start out null.
 */
#include "dispatch/frm_work_control.h"

TFRM_WORK_CONTROL *FRM_WORK_CONTROL = nullptr;
TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2 = nullptr;
TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O = nullptr;
