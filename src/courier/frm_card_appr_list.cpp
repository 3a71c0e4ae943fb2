#include "courier/frm_card_appr_list.h"

TfrmCardApprList *frmCardApprList = nullptr;

TfrmCardApprList::TfrmCardApprList(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCardApprList"));
}
