// The ordering store: the store list on the first tab, its search, picking a store, applying the store to
// the page and the order-path combo.
#include "intake/page/storelistpanel.h"
#include "intake/customer/addrlists.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakerules.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "session/money/moneyaccount.h"
#include "session/settings/settings.h"

#include <QBrush>

namespace kv::intake {

namespace {

// The edition's order-path exclusion value and default order-path item.
const QString kExcludedPathValue = QStringLiteral("3");

} // namespace

StoreListPanel::StoreListPanel(TFRM_ACCEPT *page) : QObject(page), m_page(page)
{
}

void StoreListPanel::proc_InitStGrid()
{
    int preselect = -1;
    m_storeRows = kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str(), &preselect);
    stListModel->clear();
    stListModel->setHorizontalHeaderLabels({QStringLiteral("가맹점코드"), QStringLiteral("가맹점명"),
                                            QStringLiteral("메인여부"), QStringLiteral("대표번호"),
                                            QStringLiteral("머니"), QStringLiteral("좌표X"), QStringLiteral("좌표Y"),
                                            QStringLiteral("가맹점상태"), QStringLiteral("발주경로"), QString()});
    for (const kv::intake::StoreRow &r : m_storeRows) {
        QList<QStandardItem *> cells;
        for (const QString &text : {r.code, r.name, r.kindText, r.tel, kv::session::formatAmount(qint64(r.money)),
                                    r.lngX, r.latY, r.statusText, r.orderPath, r.shopType}) {
            auto *item = new QStandardItem(text);
            // Suspended and cash-short stores are drawn in red.
            item->setForeground(QBrush(r.normal ? Qt::black : Qt::red));
            cells.append(item);
        }
        stListModel->appendRow(cells);
    }
    for (int c : {0, 5, 6, 7, 8, 9})
        CTV_STNOLIST->setColumnHidden(c, true);
    if (m_page->CTE_ST_NO->text().isEmpty() && preselect >= 0) {
        m_page->CTE_ST_NAME->setText(m_storeRows[preselect].name);
        m_page->CTE_ST_NO->setText(m_storeRows[preselect].code);
    }
    proc_StList_Filter();
}

void StoreListPanel::proc_StList_Filter()
{
    const QList<int> shown = kv::intake::filterStoreRows(m_storeRows, CTE_ST_NAME_SEARCH->text());
    for (int i = 0; i < m_storeRows.size(); ++i)
        CTV_STNOLIST->setRowHidden(i, !shown.contains(i));
}

void StoreListPanel::pickStoreRow(int row)
{
    if (row < 0 || row >= m_storeRows.size())
        return;
    const kv::intake::StoreRow &r = m_storeRows[row];
    if (r.code == m_page->CTE_ST_NO->text())
        return;
    // The destination stays: it is applied again for the new store.
    const TMSG_ADDR addr = m_page->addresses()->currentAddressRecord();
    const QString detail = m_page->addresses()->CM_ADDR_DETAIL->text();
    if (!m_page->CTE_ST_NO->text().isEmpty() && !m_page->goods()->basket->isEmpty()) {
        const int answer = func_ShowMsg(QStringLiteral("등록된 상품이 있습니다.\r\n가맹점을 변경하시면 등록된 상품이 "
                                                       "사라집니다.\r\n변경하시겠습니까?"),
                                        QStringLiteral("Q"));
        if (answer != 1)
            return;
    }
    m_page->CTE_ST_NO->setText(r.code);
    const int path = m_page->CCB_O3->findData(r.orderPath);
    if (path >= 0)
        m_page->CCB_O3->setCurrentIndex(path);
    if (!m_page->goods()->basket->isEmpty()) {
        // The goods of the other store are gone: so is their amount.
        m_page->goods()->basket->clear();
        m_page->goods()->CCR_GOODS_AMT->setText(kv::intake::wonText(0));
        m_page->goods()->proc_Charge();
    }
    m_page->loadStoreLists(r.code);
    proc_Set_Store_View();
    m_page->customer()->proc_Load_Customer();
    m_page->addresses()->proc_Set_Addr_Data(addr);
    m_page->addresses()->CM_ADDR_DETAIL->setText(detail);
}

void StoreListPanel::proc_Set_Store_View()
{
    const qsizetype idx = gsl_StNo.indexOf(m_page->CTE_ST_NO->text());
    if (idx < 0 || idx >= ST_LIST.size()) {
        m_page->CTE_ST_NAME->clear();
        return;
    }
    const TST_LIST &st = ST_LIST[idx];
    m_page->CTE_ST_NAME->setText(st.ST_NAME);
    const int path = m_page->CCB_O3->findData(st.TEL_TYPE_CD.str());
    if (path >= 0)
        m_page->CCB_O3->setCurrentIndex(path);
    bool ok = false;
    int shop = st.SHOP_TYPE.str().toInt(&ok);
    if (!ok)
        shop = 1;
    if (shop == 1 || shop == 2 || shop == 3) {
        const bool delivery = shop == 1;
        m_page->conditions()->cxGroupBox2->setVisible(delivery);
        m_page->conditions()->CRB_ORD->setChecked(true);
        m_page->conditions()->cxGroupBox13->setVisible(!delivery);
        m_page->conditions()->rdoErrand->setChecked(!delivery);
        m_page->conditions()->pnlSameDay->setVisible(false);
        m_page->conditions()->lbMakeTime->setText(delivery ? QStringLiteral("조리시간") : QStringLiteral("준비시간"));
        m_page->conditions()->CLB_READY_CTH->setVisible(delivery);
        m_page->conditions()->CGB_READH_CTH->setVisible(delivery);
        m_page->conditions()->cxLabel23->setText(delivery ? QStringLiteral("제휴앱회원")
                                                          : QStringLiteral("심부름앱회원"));
        m_page->conditions()->cxLabel24->setText(delivery ? QStringLiteral("어플인증일자")
                                                          : QStringLiteral("성인인증일자"));
        m_page->conditions()->lbLockTime->setVisible(true);
        m_page->conditions()->CCB_LOCK_TIME->setVisible(true);
        for (kv::CoverLabel *cover : {m_page->lbHideLockTime, m_page->lbHideReadyCTH, m_page->lbHidePayed})
            cover->setCovering(false);
        m_page->customer()->edCustName->setVisible(false);
        m_page->conditions()->CCB_WAIT_TIME->setVisible(true);
        m_page->money()->btnCardPayed->setChecked(true);
        m_page->btnOrdSaveReady->setText(QStringLiteral("배달요청"));
        m_page->btnOrdSaveReady->setProperty("Tag", 2001);
    } else if (shop == 7) {
        m_page->statusActions()->proc_SameDayViewSet();
    }
    if (m_page->GI_GUBUN == 0 && m_page->CCB_O3->currentIndex() < 0 && m_page->CCB_O3->count() > 0)
        m_page->CCB_O3->setCurrentIndex(0);
    // Cooking time.
    const QString ready = st.READY_TIME.str();
    const int wait = m_page->conditions()->CCB_WAIT_TIME->findData(ready);
    if (wait >= 0)
        m_page->conditions()->CCB_WAIT_TIME->setCurrentIndex(wait);
    // Lock time, put onto the combo's steps.
    m_page->CCB_LOCK_TIMETag = st.DVRY_LOCK_TIME;
    if (m_page->conditions()->CCB_LOCK_TIME->count() == 0)
        for (const kv::intake::LockStep &s : kv::intake::lockTimeSteps())
            m_page->conditions()->CCB_LOCK_TIME->addItem(s.caption, s.seconds);
    m_page->conditions()->CCB_LOCK_TIME->setCurrentIndex(
        m_page->conditions()->CCB_LOCK_TIME->findData(kv::intake::lockTimeValue(st.DVRY_LOCK_TIME)));
    if (shop >= 1 && shop <= 3) {
        m_page->cxLabel44Tag = m_page->conditions()->CCB_LOCK_TIME->currentIndex();
        m_page->conditions()->CTE_ST_MAX_X->setText(st.ST_LNG_X.str());
        m_page->conditions()->CTE_ST_MAX_Y->setText(st.ST_LAT_Y.str());
    }
    m_page->CTV_ADDR_GRPTag = int(idx);
    fillFrequentPlaceGroups(st);
    // Dong kind of the store, set without running the radios' own handler.
    m_page->cxGroupBox36Tag = 1;
    if (st.CRB_DONG != 0)
        m_page->addresses()->CRB_DONG8->setChecked(true);
    else
        m_page->addresses()->CRB_DONG->setChecked(true);
    m_page->cxGroupBox36Tag = 0;
    m_page->addresses()->proc_Fill_Dong_Grid();
    m_page->addresses()->proc_Load_Dong_List();
    if (shop >= 1 && shop <= 3) {
        const QString radius = kv::settings::settingsFile().ReadString(
            QStringLiteral("ST_") + st.ST_CODE.str(), QStringLiteral("LAST_DISTANCE"), QStringLiteral("5"));
        ST_LIST[idx].LAST_DISTANCE = radius;
        const int r = m_page->addresses()->CCB_DISTANCE->findData(ST_LIST[idx].LAST_DISTANCE.str());
        if (r >= 0)
            m_page->addresses()->CCB_DISTANCE->setCurrentIndex(r);
    }
    m_page->cxGroupBox17Tag = int(idx);
    m_page->menuBoard()->fillGoodsGroups(
        m_page->appOrder()->isAppOrderView()); // an app or table order lists only the app-order groups
    m_page->conditions()->proc_Load_Dvry_Grp();
    m_page->conditions()->proc_Cooking_Time();
    // Balances are hidden from users below grade 2.
    const QLineEdit::EchoMode echo = func_HasAuthGrade(2) ? QLineEdit::Normal : QLineEdit::Password;
    m_page->money()->cxCurrencyEdit2->setEchoMode(echo);
    m_page->money()->cxCurrencyEdit3->setEchoMode(echo);
    m_page->money()->sendCash->reset();
    m_page->money()->btnCashPayed->setText(st.WK_GOODS_PAY_TYPE.str() == QLatin1String("2") ? QStringLiteral("현금(P)")
                                                                                            : QStringLiteral("현금"));
}

void StoreListPanel::fillFrequentPlaceGroups(const TST_LIST &st)
{
    // The frequent names are emptied; the groups list "전체" (all) first, then the store's groups.
    for (QTableView *g : {m_page->addresses()->CTV_ADDR_WORD, m_page->addresses()->CTV_ADDR_GRP})
        if (auto *m = qobject_cast<QStandardItemModel *>(g->model()))
            m->removeRows(0, m->rowCount());
    auto *groups = qobject_cast<QStandardItemModel *>(m_page->addresses()->CTV_ADDR_GRP->model());
    if (!groups) {
        groups = new QStandardItemModel(0, 3, m_page->addresses()->CTV_ADDR_GRP);
        groups->setHorizontalHeaderLabels({QStringLiteral("그룹"), QStringLiteral("코드"), QStringLiteral("순서")});
        m_page->addresses()->CTV_ADDR_GRP->setModel(groups);
        m_page->addresses()->CTV_ADDR_GRP->setColumnHidden(1, true);
        m_page->addresses()->CTV_ADDR_GRP->setColumnHidden(2, true);
    }
    // "전체" first, then the groups by their display order.
    const QVector<kv::intake::PlaceGroupRow> rows = kv::intake::placeGroupRows(st);
    for (const kv::intake::PlaceGroupRow &g : rows)
        groups->appendRow(
            {new QStandardItem(g.text), new QStandardItem(g.code), new QStandardItem(QString::number(g.order))});
    if (!rows.isEmpty())
        m_page->addresses()->CTV_ADDR_GRP->setCurrentIndex(groups->index(0, 0));
}

void StoreListPanel::proc_Set_Ord_Path(const QString &sOrdPathCd)
{
    m_page->CCB_O3->clear();
    const auto items = kv::intake::orderPathItems(COM_CODE_LIST, m_page->GI_GUBUN == 1, sOrdPathCd, kExcludedPathValue);
    for (const kv::intake::OrderPathItem &it : items) {
        m_page->CCB_O3->addItem(it.name, it.code);
        m_page->CCB_O3->setItemData(m_page->CCB_O3->count() - 1, it.tag, Qt::UserRole + 1);
    }
}

} // namespace kv::intake
