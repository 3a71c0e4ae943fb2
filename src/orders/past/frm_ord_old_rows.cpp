// The past-order grids' rows: colours, double-click opening and the popup menus.

#include "orders/past/frm_ord_old.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "orders/past/pastrows.h"

#include <QAction>
#include <QMouseEvent>

namespace {

// The count label whose colour a status takes, by label name.
int labelStatus(const QString &label)
{
    // The table is built once, on the first call. A label name missing from it gives 0, which
    // paintStatusLabel takes as "no row colour to change".
    static const QHash<QString, int> codes = {
        {QStringLiteral("CLB_ORD_CNT"), 1001},    {QStringLiteral("CLB_WAIT_CNT"), 1002},
        {QStringLiteral("CLB_READY_CNT"), 2001},  {QStringLiteral("CLB_PICKUP_CNT"), 3001},
        {QStringLiteral("CLB_START_CNT"), 3003},  {QStringLiteral("CLB_FINISH_CNT"), 4001},
        {QStringLiteral("CLB_CANCEL_CNT"), 4002}, {QStringLiteral("CLB_ETC_CNT"), 4003},
    };
    return codes.value(label, 0);
}

// Reads a cell by its column's name as text. A null model gives an empty string, so callers need
// no check of their own for a tab whose model is not set up.
QString cellText(const kv::TextRowModel *model, int row, const char *name)
{
    return model ? model->cell(row, QLatin1String(name)).toString() : QString();
}

} // namespace

// Colours the count label when the window has one of that name, and independently stores the
// colour for the grid rows of the matching status. A name without a label can therefore still
// change the rows.
void TFRM_ORD_OLD::paintStatusLabel(const QString &label, const QColor &colour)
{
    if (auto *l = findChild<QLabel *>(label)) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, colour);
        l->setPalette(pal);
    }
    // For example, "CLB_FINISH_CNT" gives 4001, so the colour is stored under that status.
    // Changing the palette sends no model signal, so the three viewports are told to repaint
    // themselves.
    if (const int code = labelStatus(label)) {
        m_palette.status.insert(code, colour);
        for (QTableView *v : {CTV_MAIN, CTV_TAKEOUT, grdA3View})
            v->viewport()->update();
    }
}

// Keeps the caption and gives it to the status column of each model that exists. The store and
// same-day models come from their own tabs' setup, hence the null checks.
void TFRM_ORD_OLD::setStatusCaption(const kv::CodeCaption &caption)
{
    m_statusCaption = caption;
    m_mainModel->setCodeCaption(QStringLiteral("CTV_MAIN_STATUS_CD"), caption);
    if (m_takeoutModel)
        m_takeoutModel->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"), caption);
    if (m_sameDayModel)
        m_sameDayModel->setCodeCaption(QStringLiteral("grdA3Col_ORD_STATUS_CD"), caption);
}

// Gives each existing model a function that works out a row's look from its cells whenever it is
// asked. The functions read m_palette through the window, so a colour set later by
// paintStatusLabel shows without installing them again. A model created after this call gets no
// look from it.
void TFRM_ORD_OLD::installRowLooks()
{
    m_palette.takePersonalColours();
    // Every painted cell asks for its row's look: the columns are found once.
    const int cStatus = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_STATUS_CD"));
    const int cTakeout = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_TAKEOUT_YN"));
    const int cAcc = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_XY_ACC_TYPE"));
    const int cTran = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_TRAN_TYPE"));
    m_mainModel->setRowLook([this, cStatus, cTakeout, cAcc, cTran](int row) {
        // An exception must not escape into Qt's painting, which does not support exceptions
        // passing through its event handling. It is logged and the row gets the default look.
        try {
            const auto text = [this, row](int c) { return m_mainModel->cell(row, c).toString(); };
            return kv::orders::pastDeliveryRowLook(text(cStatus), text(cTakeout), text(cAcc), text(cTran), m_palette);
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("CTV_MAINCustomDrawCell:Err2:") + QString::fromLocal8Bit(e.what()));
            return kv::RowLook{};
        }
    });
    if (m_takeoutModel)
        m_takeoutModel->setRowLook([this](int row) {
            return kv::orders::pastStoreRowLook(cellText(m_takeoutModel, row, "CTV_TAKEOUT_ORD_STATUS_CD"),
                                                cellText(m_takeoutModel, row, "CTV_TAKEOUT_CHARGE_HISTORY"),
                                                cellText(m_takeoutModel, row, "CTV_TAKEOUT_PAY_TYPE_CD"), m_palette);
        });
    if (m_sameDayModel)
        m_sameDayModel->setRowLook([this](int row) {
            return kv::orders::pastSameDayRowLook(cellText(m_sameDayModel, row, "grdA3Col_ORD_STATUS_CD"), m_palette);
        });
}

// Builds the popup menus of the delivery and same-day grids. The entries under the title of
// PPM_LIST start hidden, and PPM_LISTPopup decides at each opening which of them fit the row. The
// store grid gets no menu here.
void TFRM_ORD_OLD::buildRowMenus()
{
    PPM_LIST = new QMenu(this);
    PPM_LIST->setObjectName(QStringLiteral("PPM_LIST"));
    NEtcTitle = PPM_LIST->addAction(QStringLiteral("---- 기타업무 -----------"));
    NEtcTitle->setObjectName(QStringLiteral("NEtcTitle"));
    NEtcDvryRSTR = PPM_LIST->addAction(QStringLiteral("배송원배차제한"));
    NEtcDvryRSTR->setObjectName(QStringLiteral("NEtcDvryRSTR"));
    NEtcDvryRSTR->setVisible(false);
    NCardAppr = PPM_LIST->addAction(QStringLiteral("카드전표"));
    NCardAppr->setObjectName(QStringLiteral("NCardAppr"));
    NCardAppr->setVisible(false);
    connect(NEtcDvryRSTR, &QAction::triggered, this, &TFRM_ORD_OLD::NEtcDvryRSTRClick);
    connect(NCardAppr, &QAction::triggered, this, &TFRM_ORD_OLD::NCardApprClick);

    mnSameDay = new QMenu(this);
    mnSameDay->setObjectName(QStringLiteral("mnSameDay"));
    mnDayWokerExcept = mnSameDay->addAction(QStringLiteral("배송원배차제한"));
    mnDayWokerExcept->setObjectName(QStringLiteral("mnDayWokerExcept"));
    connect(mnDayWokerExcept, &QAction::triggered, this, &TFRM_ORD_OLD::mnDayWokerExceptClick);

    // The order matters: the row under the mouse becomes current, then the prepare routine reads
    // the focused row to set the entries, and then the menu opens. A right-click on empty space
    // leaves the current row as it was, so the menu then refers to that row.
    const auto popupOn = [this](QTableView *view, QMenu *menu, void (TFRM_ORD_OLD::*prepare)()) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, menu, prepare](const QPoint &pos) {
            const QModelIndex at = view->indexAt(pos);
            if (at.isValid())
                view->setCurrentIndex(at);
            (this->*prepare)();
            // A table view reports the position in its viewport's coordinates, so the viewport
            // does the conversion; using the view itself would shift the menu by the header's
            // size.
            menu->popup(view->viewport()->mapToGlobal(pos));
        });
    };
    popupOn(CTV_MAIN, PPM_LIST, &TFRM_ORD_OLD::PPM_LISTPopup);
    popupOn(grdA3View, mnSameDay, &TFRM_ORD_OLD::mnSameDayPopup);
}

// Translates the view's current cell into a row of the underlying model, which cellText and the
// double-click handlers expect. With a filter or sort active the two differ: the first visible row
// may be source row 7. Without a proxy the view's own row is returned.
int TFRM_ORD_OLD::focusedRow(QTableView *view) const
{
    if (!view || !view->model())
        return -1;
    const QModelIndex cur = view->currentIndex();
    if (!cur.isValid())
        return -1;
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view->model());
    return proxy ? proxy->mapToSource(cur).row() : cur.row();
}

// Finds the grid that owns the viewport and passes the focused source row to that grid's handler.
// The result is true once a handler was called, and false for a foreign viewport or a grid with no
// focused row.
bool TFRM_ORD_OLD::gridDoubleClick(QObject *viewport, QMouseEvent *event)
{
    for (QTableView *view : {CTV_MAIN, CTV_TAKEOUT, grdA3View}) {
        if (view->viewport() != viewport)
            continue;
        const QModelIndex at = view->indexAt(event->position().toPoint());
        if (at.isValid())
            view->setCurrentIndex(at);
        // A double-click below the last row does not move the current cell, so the row focused
        // before it is opened, if there is one.
        const int row = focusedRow(view);
        if (row < 0)
            return false;
        if (view == CTV_MAIN)
            CTV_MAINCellDblClick(row);
        else if (view == CTV_TAKEOUT)
            CTV_TAKEOUTCellDblClick(row, event->button(), event->modifiers());
        else
            grdA3ViewCellDblClick(row);
        return true;
    }
    return false;
}

namespace {

// Makes the order's store known before its page opens: registered, then loaded when it has no name yet.
void makeStoreKnown(kv::orders::PastOrderServices *services, const QString &stCode)
{
    if (!services)
        return;
    if (!gsl_StNo.contains(stCode))
        services->addStore(stCode);
    // The index is looked up again because addStore may just have added the code. The same index
    // serves gsl_StNo and ST_LIST, so the range check covers a code that is still missing and a
    // store list that is shorter.
    const int i = gsl_StNo.indexOf(stCode);
    if (i < 0 || i >= ST_LIST.size() || ST_LIST.at(i).ST_NAME.isEmpty())
        services->loadStoreInfo(stCode);
}

// Carries out the decision of the pastDeliveryOpen, pastStoreOpen or pastSameDayOpen rules. A kind
// other than Modify or ModifyQuick opens nothing, which lets a rule refuse a row without an extra
// check in the handlers.
void openOrder(kv::orders::PastOrderServices *services, const kv::orders::PastOpen &open)
{
    if (!services)
        return;
    if (open.kind == kv::orders::PastOpen::Modify)
        services->openModify(open.ordNo, open.status, QStringLiteral("2"), open.num, open.orderType, QString());
    else if (open.kind == kv::orders::PastOpen::ModifyQuick)
        services->openCourierModify(open.ordNo, open.status, QStringLiteral("2"), open.num);
}

} // namespace

// Expects a source row, not a visible one, and ignores a row outside the model. The row's type,
// order number, status and day number go to pastDeliveryOpen, which picks the page.
void TFRM_ORD_OLD::CTV_MAINCellDblClick(int sourceRow)
{
    if (sourceRow < 0 || sourceRow >= m_mainModel->rowCount())
        return;
    makeStoreKnown(m_services, cellText(m_mainModel, sourceRow, "CTV_MAIN_ORD_ST_CODE"));
    openOrder(m_services, kv::orders::pastDeliveryOpen(cellText(m_mainModel, sourceRow, "CTV_MAIN_TYPE_CD"),
                                                       cellText(m_mainModel, sourceRow, "CTV_MAIN_ORD_NO"),
                                                       cellText(m_mainModel, sourceRow, "CTV_MAIN_STATUS_CD"),
                                                       cellText(m_mainModel, sourceRow, "CTV_MAIN_TODAY_ALL_NO")));
}

void TFRM_ORD_OLD::CTV_TAKEOUTCellDblClick(int sourceRow, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (!m_takeoutModel || sourceRow < 0 || sourceRow >= m_takeoutModel->rowCount())
        return;
    makeStoreKnown(m_services, cellText(m_takeoutModel, sourceRow, "CTV_TAKEOUT_ORD_ST_CODE"));
    // The first argument is true for a left double-click without Ctrl, and false for Ctrl with the
    // left button or for another button. The rule gets that flag together with the row's values.
    openOrder(m_services,
              kv::orders::pastStoreOpen(button == Qt::LeftButton && !(mods & Qt::ControlModifier),
                                        cellText(m_takeoutModel, sourceRow, "CTV_TAKEOUT_ORD_NO"),
                                        cellText(m_takeoutModel, sourceRow, "CTV_TAKEOUT_ORD_STATUS_CD"),
                                        cellText(m_takeoutModel, sourceRow, "CTV_TAKEOUT_ORD_TODAY_ALL_NO")));
}

// Works like the delivery handler on the same-day model, but checks for the model first, since
// that tab's setup creates it.
void TFRM_ORD_OLD::grdA3ViewCellDblClick(int sourceRow)
{
    if (!m_sameDayModel || sourceRow < 0 || sourceRow >= m_sameDayModel->rowCount())
        return;
    makeStoreKnown(m_services, cellText(m_sameDayModel, sourceRow, "grdA3Col_ORD_ST_CODE"));
    openOrder(m_services, kv::orders::pastSameDayOpen(cellText(m_sameDayModel, sourceRow, "grdA3Col_ORD_NO"),
                                                      cellText(m_sameDayModel, sourceRow, "grdA3Col_ORD_STATUS_CD"),
                                                      cellText(m_sameDayModel, sourceRow, "grdA3Col_ORD_TODAY_ALL_NO"),
                                                      cellText(m_sameDayModel, sourceRow, "grdA3Col_ORD_TYPE_CD")));
}

void TFRM_ORD_OLD::PPM_LISTPopup()
{
    // Both entries are hidden first, so that without a focused row the menu shows its title alone
    // and no entry left from an earlier row.
    NEtcDvryRSTR->setVisible(false);
    NCardAppr->setVisible(false);
    const int row = focusedRow(CTV_MAIN);
    if (row < 0)
        return;
    // The row's codes are kept in the FPOP_ fields because the click handlers run later, when the
    // menu has closed. They act on the row the menu was opened for, even if the focus has moved
    // since.
    FPOP_CTH_WK_CODE = cellText(m_mainModel, row, "CTV_MAIN_CTH_WK_CODE");
    FPOP_ORD_ST_CODE = cellText(m_mainModel, row, "CTV_MAIN_ORD_ST_CODE");
    FPOP_ORDER_NO = cellText(m_mainModel, row, "CTV_MAIN_ORD_NO");
    const kv::orders::PastMenuItems items = kv::orders::pastDeliveryMenu(
        true, FPOP_CTH_WK_CODE, gsl_StNo.contains(FPOP_ORD_ST_CODE), cellText(m_mainModel, row, "CTV_MAIN_STATUS_CD"),
        cellText(m_mainModel, row, "CTV_MAINPAY_TYPE_CD"));
    NEtcDvryRSTR->setVisible(items.riderLimit);
    NCardAppr->setVisible(items.cardSlip);
}

void TFRM_ORD_OLD::NEtcDvryRSTRClick()
{
    // Uses the codes PPM_LISTPopup stored. Without a rider code there is nobody to restrict, so
    // the user gets a message and no window opens.
    if (FPOP_CTH_WK_CODE.isEmpty()) {
        func_ShowMsg(kv::orders::kNoRiderMsg, QStringLiteral("I"));
        return;
    }
    if (m_services)
        m_services->openWorkLimit(FPOP_ORD_ST_CODE, FPOP_CTH_WK_CODE);
}

// The order number is the one PPM_LISTPopup stored, not that of the row focused at the time of the
// click.
void TFRM_ORD_OLD::NCardApprClick()
{
    if (m_services)
        m_services->openCardSlips(FPOP_ORDER_NO, QStringLiteral("2"));
}

// Shows the entry when the rule accepts the row's rider code and its managing branch, compared
// with the user's branch. Unlike PPM_LISTPopup it stores nothing, so the click handler reads the
// row again.
void TFRM_ORD_OLD::mnSameDayPopup()
{
    mnDayWokerExcept->setVisible(false);
    const int row = focusedRow(grdA3View);
    if (row < 0 || !m_sameDayModel)
        return;
    mnDayWokerExcept->setVisible(
        kv::orders::pastSameDayRiderLimit(true, cellText(m_sameDayModel, row, "grdA3Col_CTH_WK_CODE"),
                                          cellText(m_sameDayModel, row, "grdA3Col_CTH_MNG_BR_CODE"), USER_INFO.BR));
}

// Reads the row focused at the time of the click. An empty rider code ends the call without a
// message, unlike in NEtcDvryRSTRClick.
void TFRM_ORD_OLD::mnDayWokerExceptClick()
{
    const int row = focusedRow(grdA3View);
    if (row < 0 || !m_sameDayModel || !m_services)
        return;
    const QString wk = cellText(m_sameDayModel, row, "grdA3Col_CTH_WK_CODE");
    if (wk.isEmpty())
        return;
    m_services->openWorkLimit(cellText(m_sameDayModel, row, "grdA3Col_ORD_ST_CODE"), wk);
}
