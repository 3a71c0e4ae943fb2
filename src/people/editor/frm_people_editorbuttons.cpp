// The people screen's buttons that open the person editor: "배송원 등록" and "종업원 등록" for a new
// person of the tab's store, "배송원 수정" for the focused rider. The screen's layout keeps them hidden.
// Opening a person over typed work asks first.

#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

void TFRM_PEOPLE_NEW::connectPersonEditorButtons()
{
    cxButton5->setToolTip(QStringLiteral("W"));
    CBT_PEOPLE_ADD0->setToolTip(QStringLiteral("E"));
    cxButton9->setToolTip(QStringLiteral("E"));
    for (QPushButton *b : {cxButton5, CBT_PEOPLE_ADD0, cxButton9})
        connect(b, &QPushButton::clicked, this, [this, b] { openPersonEditor(b->toolTip(), QString()); });
    connect(cxButton6, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::cxButton6Click);
}

void TFRM_PEOPLE_NEW::cxButton6Click()
{
    const QModelIndex focused = m_ridersFilter->mapToSource(CTV_PEOPLE_VIEW->currentIndex());
    if (!focused.isValid())
        return;
    const kv::people::RiderRow &r = m_riders->rider(focused.row());
    openPersonEditor(r.kind, r.wkCode);
}

void TFRM_PEOPLE_NEW::openPersonEditor(const QString &kind, const QString &code)
{
    if (!services())
        return;
    if (!m_personEditor)
        m_personEditor = new TFRM_PPL_MNG(this);
    // The editor is reused: typed work on it is dropped only when the user agrees; otherwise it stays.
    if (!m_personEditor->confirmDropWork()) {
        m_personEditor->raise();
        m_personEditor->activateWindow();
        return;
    }
    m_personEditor->CCB_GUBUN = kind;
    m_personEditor->FSMNG_USR_STORE_CODE = FPPL_ADMIN_SELECT_ST_CODE;
    m_personEditor->personCode = code;
    m_personEditor->proc_init();
    m_personEditor->show();
    m_personEditor->raise();
}
