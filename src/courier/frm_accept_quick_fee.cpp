// The courier window's fee and delivery groups: the fee request whenever the route or the group changes,
// the group list of the chosen store with each group's state, and the chosen group's delay. The rules are
// the window-free ones of quickfee.h.
#include "courier/frm_accept_quick.h"
#include "courier/quickfee.h"
#include "courier/quicklook.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "intake/page/intakecalls.h"
#include "session/lists/codetables.h"
#include "session/lists/storelists.h"
#include "widgets/widgethelpers.h"

#include <QSignalBlocker>

using namespace kv::courier;

void TFRM_ACCEPT_QUICK::proc_Delivery_Charge()
{
    if (!GB_CAL_CHARGE)
        return;
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    kv::intake::FeeInputs in;
    in.stNo = CTE_ST_NO->text();
    in.dvryType = CCB_O8->currentIndex() >= 0 ? CCB_O8->currentData().toString() : QString();
    in.stLatY = CTE_ST_MAX_Y->text();
    in.stLngX = CTE_ST_MAX_X->text();
    in.cuMapY = CTE_CU_MAP_Y->text();
    in.cuMapX = CTE_CU_MAP_X->text();
    in.addrOld = CTE_ADDR_NAME_OLD->text();
    in.detail = CM_ADDR_DETAIL->text();
    in.addrNew = CTE_ADDR_NAME_NEW->text();
    in.area7 = CTE_AREA7->text();
    in.addr8 = CTE_CU_ADDR_8->text();
    QString count = CCB_DEL_CNT->currentText();
    kv::intake::FeeResult out;
    const QuickFeeOutcome outcome =
        requestQuickFee(*calls, in, CCB_O3->currentData().toString(), GB_CAL_CHARGE, count, GS_DELIVERY_CHARGE, out);
    if (outcome == QuickFeeOutcome::BadCount)
        CCB_DEL_CNT->setCurrentText(count);
    if (outcome != QuickFeeOutcome::Applied)
        return;
    CMM_DVRY_CHARGE->setPlainText(out.explanation);
    cxLabel4->setStyleSheet(QStringLiteral("background-color: #E9EEF5; font-size: 12pt;"));
    CSE_DEL_FEE->setMinimum(0);
    kv::showWidenedAmount(CSE_DEL_FEE, out.fee); // the server's fee as given, also beyond what a user may type
    edtDvryExtChg->setText(QString::number(out.surcharge));
    CTE_DIS->setText(distanceMetresText(out.distance));
    CLB_DIS->setText(out.distanceText);
    // The fee is asked when a field is left, and by then the keys go to the next one: the breakdown comes up
    // only when the user is not typing into the window, else the fee label (now coloured) opens it.
    if (!typingInForm())
        showFeeBreakdown();
}

void TFRM_ACCEPT_QUICK::proc_Load_Dvry_Grp()
{
    dvryTypeModel->removeRows(0, dvryTypeModel->rowCount());
    const QSignalBlocker block(CCB_O8);
    CCB_O8->clear();
    if (FI_DVRY_IDX < 0 || FI_DVRY_IDX >= ST_LIST.size())
        return;
    const kv::CodeItems &picker = kv::codePickers().CCB_O8;
    const QuickGroupList list = loadQuickGroups(
        ST_LIST[FI_DVRY_IDX], DVRY_GRP_INFO, gsl_Out_DVRY,
        [&picker](const QString &code) { return kv::codeItemText(picker, code); },
        kv::wallNow().toString(QStringLiteral("HHmm")));
    for (const auto &item : list.items)
        CCB_O8->addItem(item.second, item.first);
    for (const QuickGroupRow &r : list.rows) {
        QList<QStandardItem *> items;
        for (const QString &v : {r.name, r.code, r.state, r.delay, r.surcharge, r.tel})
            items << new QStandardItem(v);
        dvryTypeModel->appendRow(items);
    }
    if (dvryTypeModel->rowCount() > 0) {
        CCB_O8->setCurrentIndex(0);
        CTE_DVRY_TYPE_NAME->setText(dvryTypeModel->index(0, 0).data().toString());
    }
    proc_Refresh_Dvry_Grp();
}

void TFRM_ACCEPT_QUICK::proc_Refresh_Dvry_Grp()
{
    const QString now = kv::wallNow().toString(QStringLiteral("HHmm"));
    for (int r = 0; r < dvryTypeModel->rowCount(); ++r) {
        QuickGroupRow row;
        row.code = dvryTypeModel->index(r, 1).data().toString();
        refreshQuickGroupRow(row, DVRY_GRP_INFO, gsl_Out_DVRY, now);
        const QString state = row.state == QLatin1String("1")   ? QStringLiteral("가능")
                              : row.state == QLatin1String("0") ? QStringLiteral("불가")
                                                                : row.state;
        dvryTypeModel->setData(dvryTypeModel->index(r, 2), state);
        dvryTypeModel->setData(dvryTypeModel->index(r, 2), row.state, Qt::UserRole);
        dvryTypeModel->setData(dvryTypeModel->index(r, 3), row.delay);
        dvryTypeModel->setData(dvryTypeModel->index(r, 4), row.surcharge);
        // Unavailable groups orange, available ones white, an unknown state in the grid's own colour.
        const std::optional<QColor> back = kv::courier::groupRowBack(row.state);
        for (int c = 0; c < dvryTypeModel->columnCount(); ++c)
            dvryTypeModel->setData(dvryTypeModel->index(r, c), back ? QVariant(QBrush(*back)) : QVariant(),
                                   Qt::BackgroundRole);
        CTV_DVRY_TYPE->setRowHidden(
            r, !groupNameMatches(dvryTypeModel->index(r, 0).data().toString(), CTE_DVRY_NAME->text()));
    }
}

int TFRM_ACCEPT_QUICK::func_DvryGrpDelayMin()
{
    return quickGroupDelayMin(CCB_O8->currentData().toString(), DVRY_GRP_INFO);
}

void TFRM_ACCEPT_QUICK::connectFeeHandlers()
{
    connect(CTE_DVRY_NAME, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Refresh_Dvry_Grp);
    connect(btnDvrySearch, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Refresh_Dvry_Grp);
    connect(CTV_DVRY_TYPE, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        const int item = CCB_O8->findData(dvryTypeModel->index(index.row(), 1).data().toString());
        if (item >= 0)
            CCB_O8->setCurrentIndex(item);
        CTE_DVRY_TYPE_NAME->setText(dvryTypeModel->index(index.row(), 0).data().toString());
        proc_Delivery_Charge();
    });
}
