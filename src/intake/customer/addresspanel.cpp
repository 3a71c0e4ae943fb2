// The intake page's address handlers: the address search bar and its result grid, the pick of a result
// row, and the one routine that fills the page's address fields. The search and pick themselves live in
// addrfind.cpp.

#include "intake/customer/addresspanel.h"
#include "intake/customer/addrfind.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "session/lists/favplaces.h"
#include "session/settings/settings.h"

#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace kv::intake {

namespace {

const QStringList kRadii = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                            QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("7"),
                            QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")};

const QStringList kResultCaptions = {
    QStringLiteral("주소 검색결과"), QStringLiteral("ADDR_1"),  QStringLiteral("ADDR_2"),  QStringLiteral("ADDR_3"),
    QStringLiteral("ADDR_4"),        QStringLiteral("ADDR_6"),  QStringLiteral("ADDR_8"),  QStringLiteral("ADDR_9"),
    QStringLiteral("ADDR_10"),       QStringLiteral("ADDR_11"), QStringLiteral("ADDR_12"), QStringLiteral("ADDR_LAT_X"),
    QStringLiteral("ADDR_LNG_Y"),    QStringLiteral("구분"),    QStringLiteral("유형")};

kv::intake::AddrRow rowOf(const QStandardItemModel *m, int r)
{
    kv::intake::AddrRow row;
    for (int c = 0; c < kv::intake::kAddrRowColumns; ++c)
        row << m->data(m->index(r, c)).toString();
    return row;
}

void setRow(QStandardItemModel *m, int r, const kv::intake::AddrRow &row)
{
    for (int c = 0; c < kv::intake::kAddrRowColumns; ++c)
        m->setData(m->index(r, c), row.value(c));
}

} // namespace

AddressPanel::AddressPanel(QObject *parent, AddressLinks links) : QObject(parent), m_links(std::move(links))
{
}

void AddressPanel::bindAddressSearch()
{
    CCB_DISTANCE->clear();
    for (const QString &km : kRadii)
        CCB_DISTANCE->addItem(km, km);
    CCB_DISTANCE->setCurrentIndex(int(kRadii.indexOf(QStringLiteral("5"))));
    btnGrpAllGoodsWordSearch = new QPushButton(QStringLiteral("주소 검색"), CTE_ADDR_WORD_S2->parentWidget());
    btnGrpAllGoodsWordSearch->setObjectName(QStringLiteral("btnGrpAllGoodsWordSearch"));
    CTE_ADDR_WORD_S2->setPlaceholderText(QStringLiteral("지역검색"));
    if (QLayout *outer = CTE_ADDR_WORD_S2->parentWidget()->layout()) {
        for (QBoxLayout *row : outer->findChildren<QBoxLayout *>()) {
            const int at = row->indexOf(CCB_DISTANCE);
            if (at < 0)
                continue;
            row->insertWidget(at + 1, new QLabel(QStringLiteral("Km"), CTE_ADDR_WORD_S2->parentWidget()));
            row->insertWidget(at + 2, btnGrpAllGoodsWordSearch);
            break;
        }
    }

    addrResultModel = new QStandardItemModel(0, kv::intake::kAddrRowColumns, this);
    addrResultModel->setHorizontalHeaderLabels(kResultCaptions);
    cxGridADDRGrpAll->setModel(addrResultModel);
    for (int c = 1; c < kv::intake::kAddrRowColumns; ++c)
        cxGridADDRGrpAll->setColumnHidden(c, true);
    cxGridADDRGrpAll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridADDRGrpAll->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridADDRGrpAll->verticalHeader()->setDefaultSectionSize(45);
    cxGridADDRGrpAll->horizontalHeader()->setStretchLastSection(true);

    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] { btnGrpAllGoodsWordSearchClick(); });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, [this] { btnGrpAllGoodsWordSearchClick(); });
    connect(CCB_DISTANCE, &QComboBox::activated, this, [this] { CCB_DISTANCEPropertiesCloseUp(); });
    connect(cxGridADDRGrpAll->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_addrFilling && current.isValid())
                    proc_Load_Addr_Detail(current.row());
            });
}

void AddressPanel::btnGrpAllGoodsWordSearchClick()
{
    btnGrpAllGoodsWordSearch->setEnabled(false);
    proc_Load_Addr_Daum(1);
    btnGrpAllGoodsWordSearch->setEnabled(true);
}

void AddressPanel::CCB_DISTANCEPropertiesCloseUp()
{
    const int s = *m_links.storeRow;
    if (s < 0 || s >= ST_LIST.size())
        return;
    ST_LIST[s].LAST_DISTANCE = CCB_DISTANCE->currentText().left(2);
    kv::settings::settingsFile().WriteString(QStringLiteral("ST_") + ST_LIST[s].ST_CODE.str(),
                                             QStringLiteral("LAST_DISTANCE"), ST_LIST[s].LAST_DISTANCE.str());
}

void AddressPanel::proc_Load_Addr_Daum(int page)
{
    Q_UNUSED(page); // the service is always asked for its first page
    const int s = *m_links.storeRow;
    if (s < 0 || s >= ST_LIST.size()) {
        proc_WriteLog(QStringLiteral("proc_Load_Addr_Daum: no ordering store"));
        return;
    }
    kv::intake::AddressSearch search;
    search.GS_ADDR_SEARCH = *m_links.lastSearch;
    const kv::intake::AddrSearchResult r =
        search.search(CTE_ADDR_WORD_S2->text(), CCB_DISTANCE->currentText(), ST_LIST.at(s));
    *m_links.lastSearch = search.GS_ADDR_SEARCH;
    if (r.showResults)
        showAddrListPage(1);
    else if (CTE_ADDR_WORD_S2->text().trimmed().isEmpty())
        showAddrListPage(0);
    if (!r.message.isEmpty()) {
        func_ShowMsg(r.message, QStringLiteral("I"));
        if (m_links.page->isVisible())
            CTE_ADDR_WORD_S2->setFocus();
    }
    if (!r.searched)
        return;
    m_addrFilling = true;
    addrResultModel->removeRows(0, addrResultModel->rowCount());
    for (const kv::intake::AddrRow &row : r.rows) {
        // Service rows are white, the store's own frequent places light blue.
        const QString type = row.value(kv::intake::kAddrColType).toLower();
        const bool service = type == QLatin1String("address") || type == QLatin1String("keyword");
        const QColor back = service ? QColor(Qt::white) : QColor(0xA6, 0xCA, 0xF0);
        QList<QStandardItem *> items;
        for (const QString &v : row) {
            auto *item = new QStandardItem(v);
            item->setBackground(back);
            items << item;
        }
        addrResultModel->appendRow(items);
    }
    if (r.takeOver >= 0)
        cxGridADDRGrpAll->selectionModel()->setCurrentIndex(
            addrResultModel->index(r.takeOver, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_addrFilling = false;
    // An empty result takes nothing over: the address already on the page stays.
    if (r.takeOver >= 0)
        proc_Load_Addr_Detail(r.takeOver);
}

void AddressPanel::proc_Load_Addr_Detail(int row)
{
    if (row < 0 || row >= addrResultModel->rowCount())
        return;
    cxGridADDRGrpAll->setEnabled(false);
    QCoreApplication::processEvents();
    *m_links.wheelTag = 1;
    for (QLineEdit *e :
         {CTE_ADDR_NAME, CTE_ADDR1, CTE_CU_MAP_X, CTE_CU_MAP_Y, CTE_ADDR_NAME_NEW, CTE_ADDR_NAME_OLD, CTE_AREA1,
          CTE_AREA2, CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11, CTE_CU_ADDR_12})
        e->clear();
    CTE_ADDR1->setToolTip(QString());
    QList<kv::intake::AddrRow> rows;
    for (int r = 0; r < addrResultModel->rowCount(); ++r)
        rows << rowOf(addrResultModel, r);
    const std::optional<TMSG_ADDR> picked = kv::intake::AddressSearch::pick(rows, row);
    if (rows.at(row) != rowOf(addrResultModel, row))
        setRow(addrResultModel, row, rows.at(row)); // a resolved keyword row is not resolved again
    if (picked)
        proc_Set_Addr_Data(*picked);
    cxGridADDRGrpAll->setEnabled(true);
}

void AddressPanel::proc_Set_Addr_Data(const TMSG_ADDR &ADDR)
{
    const kv::intake::PageAddress p = kv::intake::pageAddressOf(ADDR);
    CTE_ADDR1->setText(p.CTE_ADDR1);
    CTE_ADDR1->setToolTip(p.CTE_ADDR1_hint);
    CTE_ADDR_NAME->setText(p.CTE_ADDR_NAME);
    CTE_CU_MAP_X->setText(p.CTE_CU_MAP_X);
    CTE_CU_MAP_Y->setText(p.CTE_CU_MAP_Y);
    CTE_ADDR_NAME_NEW->setText(p.CTE_ADDR_NAME_NEW);
    CTE_ADDR_NAME_OLD->setText(p.CTE_ADDR_NAME_OLD);
    CTE_AREA1->setText(p.CTE_AREA1);
    CTE_AREA2->setText(p.CTE_AREA2);
    CTE_CU_ADDR_8->setText(p.CTE_CU_ADDR_8);
    CTE_CU_ADDR_9->setText(p.CTE_CU_ADDR_9);
    CTE_CU_ADDR_10->setText(p.CTE_CU_ADDR_10);
    CTE_CU_ADDR_11->setText(p.CTE_CU_ADDR_11);
    CTE_CU_ADDR_12->setText(p.CTE_CU_ADDR_12);
    m_links.requestFee();
    // The address popup is not offered on this page, so the caret goes to the detail address whenever
    // the page's own tab is the host's current one.
    if (!m_links.page->isVisible())
        return;
    const int hostTab = FRM_ACP && FRM_ACP->cxPageControl1 ? FRM_ACP->cxPageControl1->currentIndex() : -1;
    if ((*m_links.gubun == 0 && hostTab == *m_links.hostTab) || (*m_links.gubun != 0 && hostTab == 5)) {
        CM_ADDR_DETAIL->setCursorPosition(int(CM_ADDR_DETAIL->text().size()));
        CM_ADDR_DETAIL->setFocus();
    }
}

void AddressPanel::loadStoreFavourites(const QString &stCode)
{
    // A failed read is told; the store's row, and so the place lists, keep what they held.
    if (kv::readStorePlaces(stCode, false) != kv::PlacesRead::Failed)
        return;
    if (kv::intake::IntakeCalls *calls = kv::intake::intakeCallsOrReport())
        kv::tellPlacesNotRead(*calls);
}

} // namespace kv::intake
