// The dispatch restriction page.

#include "stores/limits/limitpage.h"

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/syshelpers.h"
#include "stores/storegrid.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// Keeps the riders of one branch in m_rows and shows those of the chosen store, with the history
// of the rider that is clicked. A branch change loads the rows from the server, while a store
// change only filters the rows already held. Filtering writes indexes into m_shown, so a grid row
// leads back to its record through that list. A click stores the rider and store codes that
// proc_SetWkLimitStatus later uses to clear the state, so clearing needs a click first.
kv::GridColumn col(const char *name, const char *caption, bool shown)
{
    return {QString::fromLatin1(name), QString::fromUtf8(caption), shown, !shown, false};
}

} // namespace

// The columns of m_list must stay in the order in which proc_Filter_WkLimitList appends its
// values. The store code and the state are carried as hidden columns without a caption.
LimitPage::LimitPage(StoreCalls &calls, QWidget *parent)
    : QWidget(parent), m_calls(calls),
      m_list(new kv::TextRowModel({col("WLL_ST_CODE", "", false), col("WLL_ST_NAME", "가맹점명", true),
                                   col("WLL_WK_NAME", "배송원명", true), col("WLL_WK_CODE", "배송원코드", true),
                                   col("WLL_WK_DVRY_TYPE_NAME", "배송그룹", true),
                                   col("WLL_WK_WARN_CNT", "경고횟수", true), col("WLL_WK_RSTR_CNT", "제한횟수", true),
                                   col("WLL_WK_RSTR_STATUS", "", false)},
                                  this)),
      m_history(new kv::TextRowModel({col("WLH_LOG_DATE", "등록일시", true), col("WLH_RSTR_TYPE", "상태", true),
                                      col("WLH_PUT_USER_ID", "입력ID", true), col("WLH_RSTR_MEMO", "사유", true)},
                                     this))
{
    setObjectName(QStringLiteral("cxTabSheet1"));
    bar = new StoreBar({"cbWkLimitBR", "edtWkLimitStSearch", "btnWkLimitStSearch", "cbWkLimitST"}, this);
    btnWkLimitSearch = new QPushButton(QStringLiteral("조회"), bar);
    btnWkLimitSearch->setObjectName(QStringLiteral("btnWkLimitSearch"));
    btnWkLimitRSTR_0 = new QPushButton(QStringLiteral("없음변경"), bar);
    btnWkLimitRSTR_0->setObjectName(QStringLiteral("btnWkLimitRSTR_0"));
    btnWkLimitRSTR_0->hide();
    bar->row->addWidget(btnWkLimitSearch);
    bar->row->addWidget(btnWkLimitRSTR_0);
    bar->row->addStretch();
    // A code other than "0", "1" or "2" comes back unchanged, so an unknown state appears as its
    // raw code instead of an empty cell.
    m_history->setCodeCaption(QStringLiteral("WLH_RSTR_TYPE"), [](const QString &c) {
        if (c == QLatin1String("0"))
            return QStringLiteral("없음");
        if (c == QLatin1String("1"))
            return QStringLiteral("경고변경");
        if (c == QLatin1String("2"))
            return QStringLiteral("제한변경");
        return c;
    });
    cxGridWkLimitList = makeGrid("cxGridWkLimitList", m_list, this);
    cxGridWkLimitHistory = makeGrid("cxGridWkLimitHistory", m_history, this);
    auto *body = new QHBoxLayout;
    body->addWidget(cxGridWkLimitList, 3);
    body->addWidget(cxGridWkLimitHistory, 2);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(bar);
    page->addLayout(body, 1);

    connect(bar, &StoreBar::branchChanged, this, &LimitPage::branchChanged);
    connect(bar, &StoreBar::storeChanged, this, &LimitPage::storeChanged);
    connect(bar, &StoreBar::searchRequested, this, [this] { bar->refillStores(bar->branchCode(), bar->searchText()); });
    connect(btnWkLimitSearch, &QPushButton::clicked, this, [this] { proc_GetWkLimitList(FS_WK_LIMIT_BR_CODE); });
    connect(btnWkLimitRSTR_0, &QPushButton::clicked, this, &LimitPage::proc_SetWkLimitStatus);
    // The grid is built without a filter model, so the view's row number goes straight in as an
    // index into m_shown.
    connect(cxGridWkLimitList, &QTableView::clicked, this, [this](const QModelIndex &i) { riderClicked(i.row()); });
}

void LimitPage::start()
{
    bar->fillBranches();
}

void LimitPage::branchChanged()
{
    // The branch code and its delivery type come first because the store picker is filled from
    // both.
    FS_WK_LIMIT_BR_CODE = bar->branchCode();
    FS_WK_DVRY_TYPE_CD = func_GetBranchDvryType(FS_WK_LIMIT_BR_CODE);
    m_history->clearRows();
    FS_WK_LIMIT_WK_CODE.clear();
    btnWkLimitRSTR_0->hide();
    // Tag 1 marks the store picker as being refilled. The store code is read after the tag is back
    // at 0, when the new list has settled on an entry.
    bar->store->setTag(1);
    proc_FillStoreComboEx(bar->store, FS_WK_LIMIT_BR_CODE, FS_WK_DVRY_TYPE_CD, true, QString());
    bar->store->setTag(0);
    FS_WK_LIMIT_ST_CODE = bar->storeCode();
    proc_GetWkLimitList(FS_WK_LIMIT_BR_CODE);
}

void LimitPage::storeChanged()
{
    m_history->clearRows();
    FS_WK_LIMIT_WK_CODE.clear();
    FS_WK_LIMIT_ST_CODE = bar->storeCode();
    btnWkLimitRSTR_0->hide();
    proc_Filter_WkLimitList();
}

void LimitPage::proc_GetWkLimitList(const QString &brCode)
{
    // Everything is emptied before the request, so an empty branch code or a lost reply doesn't
    // leave another branch's riders on screen.
    m_list->clearRows();
    m_history->clearRows();
    m_rows.clear();
    if (brCode.isEmpty())
        return;
    m_rows = loadLimitRows(m_calls, brCode);
    btnWkLimitRSTR_0->hide();
    proc_Filter_WkLimitList();
}

void LimitPage::proc_Filter_WkLimitList()
{
    // With rows of stores A, B, A and A chosen, m_shown becomes {0, 2}, and shown row 1 is then
    // m_rows[2]. It must be rebuilt whenever m_rows is replaced.
    m_shown = limitRowsOfStore(m_rows, bar->storeCode());
    m_list->beginBulk();
    m_list->clearRows();
    for (const int i : std::as_const(m_shown)) {
        const LimitRow &r = m_rows.at(i);
        m_list->appendRow({r.stCode, r.stName, r.wkName, r.wkCode, r.groupName, QString::number(r.warnCount),
                           QString::number(r.restrictCount), r.state});
    }
    m_list->endBulk();
    cxGridWkLimitList->setCurrentIndex(QModelIndex());
}

void LimitPage::riderClicked(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    const LimitRow &r = m_rows.at(m_shown.at(shownRow));
    FS_WK_LIMIT_WK_CODE = r.wkCode;
    // The store code comes from the row and not from the picker, because the list can show several
    // stores at once.
    FS_WK_LIMIT_ST_CODE = r.stCode;
    btnWkLimitRSTR_0->setVisible(canClearLimit(r.state));
    proc_GetWkLimitHistory(r.stCode, r.wkCode);
}

void LimitPage::proc_GetWkLimitHistory(const QString &stCode, const QString &wkCode)
{
    m_history->clearRows();
    // Without a result the history stays empty, as it was cleared just before.
    const auto info = kv::session::loadWorkLimit(m_calls, wkCode, stCode);
    if (!info)
        return;
    m_history->beginBulk();
    for (const kv::session::WorkLimitHistory &h : info->history)
        m_history->appendRow({h.logDate, h.state, h.userId, h.memo});
    m_history->sortRows(0, true);
    m_history->endBulk();
}

void LimitPage::proc_SetWkLimitStatus()
{
    if (FS_WK_LIMIT_WK_CODE.isEmpty() || FS_WK_LIMIT_ST_CODE.isEmpty())
        return;
    // The row stays default-built when no record matches, and its empty wkCode then stops the
    // save. Both codes are compared because the state belongs to a rider at one store.
    LimitRow row;
    for (const LimitRow &r : std::as_const(m_rows))
        if (r.wkCode == FS_WK_LIMIT_WK_CODE && r.stCode == FS_WK_LIMIT_ST_CODE)
            row = r;
    if (row.wkCode.isEmpty())
        return;
    // Done or unknown, the list shows what the server holds now.
    const kv::Outcome o = clearLimit(m_calls, USER_INFO.ID, row);
    // Any other outcome leaves the list, the chosen codes and the button as they are, so the user
    // can press it again.
    if (o.done() || o.unknown())
        proc_GetWkLimitList(FS_WK_LIMIT_BR_CODE);
}

} // namespace kv::stores
