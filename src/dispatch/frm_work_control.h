#pragma once
// The three dispatch boards: the classic board (dispatch/classic/frm_work_control_classic.h), the map board
// (dispatch/mapboard/frm_work_control2.h) and the order-driven board (dispatch/orderboard/frm_work_control_o.h),
// each with its one window variable, nil while no board of that kind exists.

#include "dispatch/classic/frm_work_control_classic.h"
#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/orderboard/frm_work_control_o.h"

extern TFRM_WORK_CONTROL *FRM_WORK_CONTROL;
extern TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2;
extern TFRM_WORK_CONTROL_O *FRM_WORK_CONTROL_O;
