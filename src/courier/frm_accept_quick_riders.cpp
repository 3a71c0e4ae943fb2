// The rider page of the courier window: its "검색" lists the riders of the rider table for an order that
// can still be dispatched, and its search box narrows the list.
#include "courier/frm_accept_quick.h"
#include "courier/quickgrids.h"
#include "courier/quicklook.h"

#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"

#include <QHeaderView>

void TFRM_ACCEPT_QUICK::connectRiderHandlers()
{
    dvryFilter = new kv::WkListFilter(this);
    dvryFilter->setSourceModel(dvryModel);
    CTV_DVRY->setModel(dvryFilter);
    for (int c = kv::WkColCode; c < kv::WkColumnCount; ++c)
        CTV_DVRY->setColumnHidden(c, true);
    CTV_DVRY->setItemDelegateForColumn(kv::WkColEmpty,
                                       new kv::courier::ButtonCellDelegate(QStringLiteral("즉시배차"), CTV_DVRY));
    connect(CTV_DVRY, &QTableView::clicked, this, &TFRM_ACCEPT_QUICK::riderCellClicked);
    connect(btnRiderSearch, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Rider_Search);
    connect(CTE_DVLY_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Dvry_Filter);
}

void TFRM_ACCEPT_QUICK::proc_Rider_Search()
{
    dvryModel->removeRows(0, dvryModel->rowCount());
    if (!kv::courier::riderListOffered(GS_ST_CD, USER_INFO.USER_TYPE_CD.str()))
        return;
    proc_LoadWorker(dvryModel);
    proc_Dvry_Filter();
}

void TFRM_ACCEPT_QUICK::proc_Dvry_Filter()
{
    proc_SetWkListFilter(dvryFilter, kv::WkColState, kv::WkColAttend, kv::WkColBranch, kv::WkColName, kv::WkColTel,
                         CTE_DVLY_SEARCH->text().trimmed());
}
