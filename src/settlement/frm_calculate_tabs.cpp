// The settlement screen's other tabs: "항목별내역", "미차감내역" (receivables and unpaid, one page built
// twice with its own values) and "머니송금" with the request page.
#include "settlement/frm_calculate.h"

#include "widgets/grids/bandedheader.h"
#include "widgets/grids/frozencolumns.h"
#include "widgets/grids/gridfooter.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "widgets/dialogs/frm_req_pay.h"
#include "widgets/web/webpost.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>

using namespace kv::settlement;

namespace {

// The model may be null, for a view that gets its header replaced first and its model afterwards.
QTableView *plainGrid(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    return v;
}

// Both ends of a range start at today; the constructor later moves the start dates back.
QDateEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    d->setCalendarPopup(true);
    return d;
}

// Entry i belongs to column i + 1 of the item detail grid, since the date comes first. The list is
// built on the first call and kept, so the returned reference stays valid. The line breaks are for
// the header; the footer code flattens them.
const QStringList &detailCaptions()
{
    static const QStringList c = {QStringLiteral("배송관리비 정산\n(월정액)"),
                                  QStringLiteral("배송관리비 정산\n(초과건당)"),
                                  QStringLiteral("배송관리비 정산\n(선분할)"),
                                  QStringLiteral("배송관리비 정산\n(일차감)"),
                                  QStringLiteral("배달대행료 정산\n(자체 발행)"),
                                  QStringLiteral("배달대행료 정산\n(플랫폼사 발행)"),
                                  QStringLiteral("배달대행 건당관리비\n수발주정산"),
                                  QStringLiteral("배달플랫폼\n사용료 정산"),
                                  QStringLiteral("배달플랫폼\n영업수수료"),
                                  QStringLiteral("일비/리스비\n정산"),
                                  QStringLiteral("노바렛 플랫폼\n 영업수수료"),
                                  QStringLiteral("온라인플랫폼\n영업수수료"),
                                  QStringLiteral("QLX플랫폼\n영업수수료")};
    return c;
}

} // namespace

// ---- "항목별내역" ----

void TFRM_CALCULATE::buildDetailTab()
{
    // The page gets the search bar, then the grid with a date and thirteen amounts, then a footer
    // with the same columns. The amounts are addressed by number, 1 to 13, here and in
    // updateDetailFooter.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    dtCashDTFrom = dateBox(page, QStringLiteral("dtCashDTFrom"));
    dtCashDTTo = dateBox(page, QStringLiteral("dtCashDTTo"));
    lbCashDTGrpName = new QLabel(QStringLiteral("제휴본사명"), page);
    cbCashDTGrpTarget = new kv::ImageComboBox(page);
    cbCashDTGrpTarget->setObjectName(QStringLiteral("cbCashDTGrpTarget"));
    btnCashDTSearch = new QPushButton(QStringLiteral("검색"), page);
    btnCashDTSearch->setObjectName(QStringLiteral("btnCashDTSearch"));
    btnCashDTExcelSave = new QPushButton(QStringLiteral("엑셀다운"), page);
    btnCashDTExcelSave->setObjectName(QStringLiteral("btnCashDTExcelSave"));
    for (QWidget *w : std::initializer_list<QWidget *>{dtCashDTFrom, dtCashDTTo, lbCashDTGrpName, cbCashDTGrpTarget,
                                                       btnCashDTSearch, btnCashDTExcelSave})
        bar->addWidget(w);
    bar->addStretch();
    v->addLayout(bar);
    QList<kv::GridColumn> cols = {{QStringLiteral("GC_dtl_date"), QStringLiteral("날짜"), true, false, false}};
    // The number is padded to two digits: i = 0 gives "GC_dtl_sum01" and i = 12 gives
    // "GC_dtl_sum13". These names also select the columns for setCodeCaption below.
    for (int i = 0; i < 13; ++i)
        cols.append({QStringLiteral("GC_dtl_sum%1").arg(i + 1, 2, 10, QLatin1Char('0')), detailCaptions().at(i), true,
                     false, true});
    m_detailModel = new kv::TextRowModel(cols, this);
    // The amounts show with separators; the cells keep the server's values for the footer and the export.
    for (int i = 1; i < cols.size(); ++i)
        m_detailModel->setCodeCaption(cols.at(i).name, &kv::settlement::itemDetailAmountText);
    // Two bands: the date on its own, then the thirteen amounts under one untitled band.
    QStringList bands(cols.size());
    bands[0] = QStringLiteral("날짜");
    m_detailModel->setBands(bands);
    m_detailFooterModel = new kv::TextRowModel(cols, this);
    // Starts without a model so that the banded header is in place first; setModel then gives the
    // model to the view and to that header alike.
    cxGridBandCashDetail = plainGrid(page, QStringLiteral("cxGridBandCashDetail"), nullptr);
    cxGridBandCashDetail->setHorizontalHeader(new kv::BandedHeader(cxGridBandCashDetail));
    cxGridBandCashDetail->setModel(m_detailModel);
    v->addWidget(cxGridBandCashDetail, 1);
    cxGridBandCashDetailFooter = kv::grid::attachFooter(*cxGridBandCashDetail, m_detailFooterModel);
    // "날짜" stays at the left while the amounts scroll.
    kv::grid::freezeColumns(*cxGridBandCashDetail, 1);
    // The footer freezes the same number of columns as the grid. With different numbers the sums
    // would no longer stand under their columns while scrolling.
    kv::grid::freezeColumns(*cxGridBandCashDetailFooter, 1);
    v->addWidget(cxGridBandCashDetailFooter);
    CPC_CALCULATE->addTab(page, QStringLiteral("항목별내역"));
    connect(btnCashDTSearch, &QPushButton::clicked, this, &TFRM_CALCULATE::btnCashDTSearchClick);
    connect(btnCashDTExcelSave, &QPushButton::clicked, this, &TFRM_CALCULATE::btnCashDTExcelSaveClick);
}

void TFRM_CALCULATE::btnCashDTSearchClick()
{
    // With nothing selected the index is -1 and the tag goes out as 0, so itemTag is not asked for
    // an entry that does not exist.
    const int index = cbCashDTGrpTarget->currentIndex();
    QList<QStringList> rows;
    const ListRead read = fetchItemDetail(*m_calls, index < 0 ? 0 : cbCashDTGrpTarget->itemTag(index),
                                          cbCashDTGrpTarget->value(), dtCashDTFrom->date(), dtCashDTTo->date(), rows);
    // A request that was not sent leaves the rows and the footer as they were. Any other result
    // replaces them, even if it brought no rows.
    if (read == ListRead::NotSent)
        return;
    // Opened after the early return, so each beginBulk gets its endBulk.
    m_detailModel->beginBulk();
    m_detailModel->clearRows();
    // The cells are taken by position, so a row has to arrive as the date followed by the thirteen
    // amounts.
    for (const QStringList &r : rows)
        m_detailModel->appendRow(QList<QVariant>(r.begin(), r.end()));
    m_detailModel->endBulk();
    // Called by hand because, unlike the ledger, this model has no signal connected to its footer.
    updateDetailFooter();
}

// Adds up each amount column over all rows and replaces the single footer row.
void TFRM_CALCULATE::updateDetailFooter()
{
    // One total for each amount column. Column c is kept at c - 1, as column 0 is the date: column
    // 1 goes to totals[0] and column 13 to totals[12].
    QList<AmountTotal> totals(13);
    QStringList columns;
    for (int c = 1; c <= 13; ++c) {
        // Reads the cell's stored value and not the formatted text on screen. A value that cannot
        // be read as an amount counts as 0.
        for (int r = 0; r < m_detailModel->rowCount(); ++r)
            totals[c - 1].add(kv::session::serverAmount(m_detailModel->cell(r, c).toString()).value_or(0));
        // Turns the line break of the caption into one space, so a two-line header becomes a
        // one-line column name.
        columns << detailCaptions().at(c - 1).simplified();
    }
    // Totals and names have to be in the same order, since they are matched by position.
    // m_detailTotalLogged carries the logging state over to the next refresh.
    const QStringList texts = totalFooterTexts(totals, columns, kItemDetailProc, m_detailTotalLogged, *m_calls);
    // Sized by the model, so the cell under the date exists too and stays empty.
    QList<QVariant> cells(m_detailModel->columnCount());
    for (int c = 1; c <= 13; ++c)
        cells[c] = texts.at(c - 1);
    m_detailFooterModel->clearRows();
    m_detailFooterModel->appendRow(cells);
}

void TFRM_CALCULATE::btnCashDTExcelSaveClick()
{
    // Hands over the item detail grid itself; this grid has no filter, so it stands for all rows
    // of the last search.
    exportView(*cxGridBandCashDetail, QStringLiteral("항목별내역.xlsx"));
}

// ---- "미차감내역" ----

void TFRM_CALCULATE::buildDuesTab()
{
    auto *inner = new QTabWidget;
    inner->setObjectName(QStringLiteral("CPC_MICHAGAM"));
    // The kinds have to be set before the two calls below, as buildDuesPage reads them at once to
    // choose its names, columns and target kinds.
    miSu.kind = DuesKind::Receivables;
    miJi.kind = DuesKind::Unpaid;
    inner->addTab(buildDuesPage(miSu), QStringLiteral("미수금 내역"));
    inner->addTab(buildDuesPage(miJi), QStringLiteral("미지불 내역"));
    CPC_CALCULATE->addTab(inner, QStringLiteral("미차감내역"));
}

QWidget *TFRM_CALCULATE::buildDuesPage(DuesPage &p)
{
    // The only switch between the two pages: everything that differs below hangs on it.
    const bool su = p.kind == DuesKind::Receivables;
    // Goes into the object names, giving for example "dtMiSuFrom" on one page and "btnMiJiSearch"
    // on the other.
    const QString prefix = su ? QStringLiteral("MiSu") : QStringLiteral("MiJi");
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    // Shows today for now; the constructor moves it six days back once all tabs are built.
    p.from = dateBox(page, QStringLiteral("dt%1From").arg(prefix));
    p.to = dateBox(page, QStringLiteral("dt%1To").arg(prefix));
    // The three buttons share the page as parent, so Qt keeps them exclusive without a button
    // group. They start on the unsettled state.
    p.stateAll = new QRadioButton(QStringLiteral("전체"), page);
    p.stateOpen = new QRadioButton(QStringLiteral("미정산"), page);
    p.stateDone = new QRadioButton(QStringLiteral("정산완료"), page);
    p.stateOpen->setChecked(true);
    p.type = new kv::ImageComboBox(page);
    p.type->setObjectName(QStringLiteral("cb%1Type").arg(prefix));
    // The unpaid page offers four kinds of target, the receivables page only the last two. The
    // codes stay the same on both, so "3" means the same kind on either page.
    if (!su) {
        p.type->addImageItem(QStringLiteral("1"), QStringLiteral("제휴본사"));
        p.type->addImageItem(QStringLiteral("2"), QStringLiteral("총판"));
    }
    p.type->addImageItem(QStringLiteral("3"), QStringLiteral("가맹점"));
    p.type->addImageItem(QStringLiteral("4"), QStringLiteral("배송원"));
    // Has to follow the addImageItem calls, as there is nothing to select before them. "3" is on
    // both pages.
    p.type->setValue(QStringLiteral("3"));
    p.chosen = new QLineEdit(page);
    // Not for typing: duesChooseTarget writes the chosen target here and duesSearch clears it.
    p.chosen->setEnabled(false);
    p.search = new QPushButton(QStringLiteral("검색"), page);
    p.search->setObjectName(QStringLiteral("btn%1Search").arg(prefix));
    bar->addWidget(new QLabel(QStringLiteral("차감일자"), page));
    for (QWidget *w : std::initializer_list<QWidget *>{
             p.from, p.to, p.stateAll, p.stateOpen, p.stateDone, new QLabel(QStringLiteral("정산구분"), page), p.type,
             new QLabel(QStringLiteral("정산대상"), page), p.chosen, p.search})
        bar->addWidget(w);
    bar->addStretch();
    v->addLayout(bar);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *find = new QHBoxLayout;
    p.targetSearch = new QLineEdit(page);
    p.find = new QPushButton(QStringLiteral("찾기"), page);
    find->addWidget(p.targetSearch);
    find->addWidget(p.find);
    left->addLayout(find);
    // The code column is hidden in the view but needed: duesChooseTarget reads it to filter the
    // list on the right.
    p.targetModel = new kv::TextRowModel({{QStringLiteral("TARGET_NAME"), QStringLiteral("대상명"), true, false, false},
                                          {QStringLiteral("TARGET_CODE"), QStringLiteral("코드"), false, false, false}},
                                         this);
    p.targetFilter = new kv::GridFilterModel(this);
    p.targetFilter->setSourceModel(p.targetModel);
    p.targets = plainGrid(page, QStringLiteral("cxGrid%1Target").arg(prefix), p.targetFilter);
    p.targets->setColumnHidden(1, true);
    p.targets->setMaximumWidth(220);
    left->addWidget(p.targets);
    body->addLayout(left);
    // Start of the column names, different for each page. The code captions below are attached by
    // the full name, so both places have to build it the same way.
    const QString c = su ? QStringLiteral("GMS_") : QStringLiteral("GMJ_");
    // Both pages have seven columns in the same order; only names differ. That lets one piece of
    // code filter both by column 6, the target code, which is hidden.
    p.listModel = new kv::TextRowModel(
        {{c + QStringLiteral("PUT_DATE"), QStringLiteral("차감일자"), true, false, false},
         {c + (su ? QStringLiteral("CASH_TYPE_NAME") : QStringLiteral("GRP_TYPE")), QStringLiteral("정산구분"), true,
          false, false},
         {c + (su ? QStringLiteral("YA_CASH") : QStringLiteral("CASH")), QStringLiteral("정산금액"), true, false, true},
         {c + QStringLiteral("MEMO"), QStringLiteral("사유"), true, false, false},
         {c + QStringLiteral("AJ_STATUS"), QStringLiteral("정산상태"), true, false, false},
         {c + QStringLiteral("AJ_DATE"), QStringLiteral("정산완료일시"), true, false, false},
         {c + QStringLiteral("GRP_CODE"), QStringLiteral("정산대상코드"), false, false, false}},
        this);
    // The cell keeps the code from the server and the caption function supplies the text to show.
    p.listModel->setCodeCaption(c + QStringLiteral("AJ_STATUS"), &duesStateText);
    if (!su)
        p.listModel->setCodeCaption(c + QStringLiteral("GRP_TYPE"), &targetKindText);
    p.listFilter = new kv::GridFilterModel(this);
    p.listFilter->setSourceModel(p.listModel);
    p.list = plainGrid(page, su ? QStringLiteral("cxGridMiSu") : QStringLiteral("cxGridMiJi"), p.listFilter);
    p.list->setColumnHidden(6, true);
    body->addWidget(p.list, 1);
    v->addLayout(body, 1);

    // The handlers outlive this call, so they keep the address of the page. It stays valid because
    // miSu and miJi are members of the window, which is also the context of the connections.
    DuesPage *pp = &p;
    connect(p.search, &QPushButton::clicked, this, [this, pp] { duesSearch(*pp); });
    // Narrows only the list of targets on the left, by name, and sends no request. Button and
    // Return share it.
    const auto findTargets = [pp] { pp->targetFilter->setColumnText(0, pp->targetSearch->text().trimmed()); };
    connect(p.find, &QPushButton::clicked, this, findTargets);
    connect(p.targetSearch, &QLineEdit::returnPressed, this, findTargets);
    // The click gives a row of the filtered list, while duesChooseTarget expects a row of the
    // model. With the first two targets filtered out, a click on the top row has to arrive as row
    // 2.
    connect(p.targets, &QTableView::clicked, this,
            [this, pp](const QModelIndex &i) { duesChooseTarget(*pp, pp->targetFilter->mapToSource(i).row()); });
    // Still without a parent; the caller passes it to addTab, which takes it over.
    return page;
}

void TFRM_CALCULATE::duesSearch(DuesPage &p)
{
    // The state is sent as "9" for all, "1" for settled and "0" for unsettled. Unsettled is the
    // fallback when neither of the other two buttons is on.
    const QString state = p.stateAll->isChecked()    ? QStringLiteral("9")
                          : p.stateDone->isChecked() ? QStringLiteral("1")
                                                     : QStringLiteral("0");
    DuesList list;
    const ListRead read =
        fetchDues(*m_calls, p.kind, p.type->value(), USER_INFO, p.from->date(), p.to->date(), state, list);
    // Nothing was asked, so rows, targets and the chosen target all stay as they are.
    if (read == ListRead::NotSent)
        return;
    p.listModel->beginBulk();
    p.listModel->clearRows();
    for (const QStringList &r : list.rows)
        p.listModel->appendRow(QList<QVariant>(r.begin(), r.end()));
    p.listModel->endBulk();
    // The targets come from the rows just read, so the list on the left offers only what the new
    // result holds, headed by the entry for all.
    p.targetModel->clearRows();
    p.targetModel->appendRow({QStringLiteral("전체"), QStringLiteral("999")});
    // Names and codes are two lists matched by position, so each code needs a name at the same
    // index.
    for (int i = 0; i < list.targetCodes.size(); ++i)
        p.targetModel->appendRow({list.targetNames.at(i), list.targetCodes.at(i)});
    // A target chosen over the rows before that the new rows do not hold would hide every one of them: the
    // choice goes with the rows it was made over.
    const QString chosen = p.listFilter->columnValue(6);
    // A choice that is still among the new codes keeps its filter and its text, so repeating a
    // search for other dates does not lose it.
    if (!chosen.isEmpty() && !list.targetCodes.contains(chosen)) {
        p.listFilter->clearColumnValue(6);
        p.chosen->clear();
        p.chosen->setToolTip(QString());
    }
    // Comes last, when rows and filter value fit together again.
    p.listFilter->refilter();
}

void TFRM_CALCULATE::duesChooseTarget(DuesPage &p, int row)
{
    // Takes a row of the model, not of the view. An index that could not be mapped arrives as -1
    // and is ignored.
    if (row < 0 || row >= p.targetModel->rowCount())
        return;
    const QString code = p.targetModel->cell(row, 1).toString();
    p.chosen->setText(p.targetModel->cell(row, 0).toString());
    // The target grid hides the code, so the tooltip is the place where the user can see it, for
    // example to tell two targets of the same name apart.
    p.chosen->setToolTip(code);
    // "전체" ("999") lifts the target filter.
    if (code == QLatin1String("999"))
        p.listFilter->clearColumnValue(6);
    else
        p.listFilter->setColumnValue(6, code);
}

// ---- "머니송금" ----

void TFRM_CALCULATE::buildPaySendTab()
{
    // The page is kept in a member because the constructor finds this tab by the pointer, both to
    // hide it and to notice when it is shown.
    pgPaySend = new QWidget;
    pgPaySend->setObjectName(QStringLiteral("pgPaySend"));
    auto *v = new QVBoxLayout(pgPaySend);
    auto *bar = new QHBoxLayout;
    lbPaySendGrpNM = new QLabel(QStringLiteral("제휴본사명"), pgPaySend);
    edtPaySendGrpNM = new QLineEdit(pgPaySend);
    edtPaySendGrpNM->setObjectName(QStringLiteral("edtPaySendGrpNM"));
    edtPaySendGrpNM->setEnabled(false);
    bar->addWidget(lbPaySendGrpNM);
    bar->addWidget(edtPaySendGrpNM);
    bar->addWidget(new QLabel(QStringLiteral("대상구분"), pgPaySend));
    auto *group = new QButtonGroup(pgPaySend);
    // Depends on the user kind, so USER_INFO has to be filled before the window is created; the
    // options are not read again for the buttons later.
    const QList<TransferOption> options = transferOptions(kv::session::userKindOf(USER_INFO));
    for (int i = 0; i < 4; ++i) {
        radPaySendTarget[i] = new QRadioButton(pgPaySend);
        radPaySendTarget[i]->setObjectName(QStringLiteral("radPaySendTarget%1").arg(i + 1));
        group->addButton(radPaySendTarget[i]);
        // A surplus button is hidden but still exists. radPaySendTargetClick goes through all four
        // without a null check and relies on that.
        if (i < options.size()) {
            radPaySendTarget[i]->setText(options[i].caption);
            radPaySendTarget[i]->setProperty("Tag", options[i].tag);
        } else {
            radPaySendTarget[i]->hide();
        }
        bar->addWidget(radPaySendTarget[i]);
        connect(radPaySendTarget[i], &QRadioButton::clicked, this, &TFRM_CALCULATE::radPaySendTargetClick);
    }
    // setChecked does not emit clicked, so this starts no request while the window is being built.
    // The list is loaded when the tab is first shown.
    if (!options.isEmpty())
        radPaySendTarget[0]->setChecked(true);
    bar->addStretch();
    v->addLayout(bar);
    auto *bar2 = new QHBoxLayout;
    edtPaySendTargetNM = new QLineEdit(pgPaySend);
    edtPaySendTargetNM->setObjectName(QStringLiteral("edtPaySendTargetNM"));
    // Shows the name from the current row of the list and cannot be typed into, so the name always
    // belongs to a listed receiver.
    edtPaySendTargetNM->setEnabled(false);
    edtTargetSearchWord = new QLineEdit(pgPaySend);
    edtTargetSearchWord->setObjectName(QStringLiteral("edtTargetSearchWord"));
    edtTargetSearchWord->setPlaceholderText(QStringLiteral("대상검색어"));
    btnTargetSearch = new QPushButton(QStringLiteral("검색"), pgPaySend);
    btnPaySend = new QPushButton(QStringLiteral("송금"), pgPaySend);
    btnPaySend->setObjectName(QStringLiteral("btnPaySend"));
    btnReqPay = new QPushButton(QStringLiteral("머니\n송금\n요청"), pgPaySend);
    btnReqPay->setObjectName(QStringLiteral("btnReqPay"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{new QLabel(QStringLiteral("송금대상"), pgPaySend), edtPaySendTargetNM,
                                          edtTargetSearchWord, btnTargetSearch, btnPaySend, btnReqPay})
        bar2->addWidget(w);
    bar2->addStretch();
    v->addLayout(bar2);
    // Columns 1 to 4 are read by number when a transfer is started and column 2 by the search, so
    // a new column belongs at the end. The fetched rows have to follow the same order.
    m_targetModel =
        new kv::TextRowModel({{QStringLiteral("GPS_NO"), QStringLiteral("순번"), false, false, false},
                              {QStringLiteral("GPS_GRP_NM"), QStringLiteral("소속명"), true, false, false},
                              {QStringLiteral("GPS_TARGET_NM"), QStringLiteral("대상명"), true, false, false},
                              {QStringLiteral("GPS_TARGET_CD"), QStringLiteral("대상코드"), true, false, false},
                              {QStringLiteral("GPS_TARGET_TYPE"), QStringLiteral("구분"), false, false, false},
                              {QStringLiteral("GPS_TARGET_STATUS"), QStringLiteral("대상상태"), true, false, false},
                              {QStringLiteral("GPS_TARGET_CASH"), QStringLiteral("대상잔액"), true, false, true}},
                             this);
    m_targetModel->setCodeCaption(QStringLiteral("GPS_TARGET_STATUS"), &targetStatusText);
    // Balances read with their thousands marks; the cell keeps the server's figure.
    m_targetModel->setCodeCaption(QStringLiteral("GPS_TARGET_CASH"), [](const QString &cash) {
        // A balance that cannot be read shows as a blank cell and not as 0, which would look like
        // a real balance.
        const std::optional<qint64> amount = kv::session::shownAmount(cash);
        return amount ? kv::session::formatAmount(*amount) : QString();
    });
    m_targetFilter = new kv::GridFilterModel(this);
    m_targetFilter->setSourceModel(m_targetModel);
    cxGridPaySendTarget = plainGrid(pgPaySend, QStringLiteral("cxGridPaySendTarget"), m_targetFilter);
    // Hidden only in the view. The model still holds both columns, and column 4, the target type,
    // goes into the popup.
    cxGridPaySendTarget->setColumnHidden(0, true);
    cxGridPaySendTarget->setColumnHidden(4, true);
    v->addWidget(cxGridPaySendTarget, 1);
    CPC_CALCULATE->addTab(pgPaySend, QStringLiteral("머니송금"));

    connect(btnTargetSearch, &QPushButton::clicked, this, &TFRM_CALCULATE::proc_FilterPaySendTarget);
    connect(edtTargetSearchWord, &QLineEdit::returnPressed, this, &TFRM_CALCULATE::proc_FilterPaySendTarget);
    connect(btnPaySend, &QPushButton::clicked, this, &TFRM_CALCULATE::btnPaySendClick);
    connect(btnReqPay, &QPushButton::clicked, this, &TFRM_CALCULATE::btnReqPayClick);
    // The selection model exists because plainGrid has already set the model. Setting a model on
    // this view again would create a new one, and this connection would stay with the old.
    connect(cxGridPaySendTarget->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Without a current row the number is -1, which empties both the code and the name
                // instead of leaving those of the previous row.
                const int row = current.isValid() ? m_targetFilter->mapToSource(current).row() : -1;
                FSPS_SELECT_TARGET_CODE = row < 0 ? QString() : m_targetModel->cell(row, 3).toString();
                edtPaySendTargetNM->setText(row < 0 ? QString() : m_targetModel->cell(row, 2).toString());
            });
}

// Loads the receivers for the chosen option. Used by the radio buttons, by the first showing of
// the tab and after a transfer.
void TFRM_CALCULATE::radPaySendTargetClick()
{
    // Stays 0 when no button is checked, and goes to fetchTransferTargets like that.
    int tag = 0;
    for (QRadioButton *r : radPaySendTarget) {
        if (r->isChecked())
            tag = r->property("Tag").toInt();
    }
    QList<QStringList> rows;
    // Cleared before the request, unlike in the other searches: if nothing is sent the list stays
    // empty, so receivers of the previous option never stand under the new one.
    m_targetModel->clearRows();
    if (fetchTransferTargets(*m_calls, tag, USER_INFO, rows) == ListRead::NotSent)
        return;
    m_targetModel->beginBulk();
    for (const QStringList &r : rows)
        m_targetModel->appendRow(QList<QVariant>(r.begin(), r.end()));
    m_targetModel->endBulk();
}

void TFRM_CALCULATE::proc_FilterPaySendTarget()
{
    // Searches the target name in the rows already loaded. Neither the group name nor the code is
    // compared.
    m_targetFilter->setColumnText(2, edtTargetSearchWord->text().trimmed());
}

// Opens the transfer popup for the current row. It sends nothing itself; it reads the popup's
// outcome afterwards to decide whether the list has to be loaded again.
void TFRM_CALCULATE::btnPaySendClick()
{
    const QModelIndex current = cxGridPaySendTarget->currentIndex();
    if (!current.isValid())
        return;
    // The button was enabled or disabled once, when the window was built; this asks for the right
    // again at the moment of the click.
    if (!func_HasAuthGrade(1)) {
        m_calls->showMsg(QStringLiteral("페이송금 권한이 없는 사용자입니다."), QStringLiteral("I"));
        return;
    }
    // An empty type means this user has no kind of account to send from, so the popup is not
    // opened.
    const QString source = transferSourceType(USER_INFO);
    if (source.isEmpty()) {
        m_calls->showMsg(QStringLiteral("페이송금을 사용할 수 없는 사용자입니다."), QStringLiteral("I"));
        return;
    }
    // The grid shows filtered rows. Taken unmapped, the row number could name another receiver
    // than the one the user sees selected.
    const int row = m_targetFilter->mapToSource(current).row();
    // Lives on the stack and is gone when this method returns, so the outcome has to be read
    // before that.
    TFRM_CALC_PAYSEND popup(*this, this);
    // Valid only during the modal call below and reset right after it, before the popup is
    // destroyed.
    FRM_CALC_PAYSEND = &popup;
    // The type in column 4 is passed before the code in column 3. All arguments are strings, so
    // swapping them would still compile.
    popup.open(source, m_targetModel->cell(row, 1).toString(), m_targetModel->cell(row, 2).toString(),
               m_targetModel->cell(row, 4).toString(), m_targetModel->cell(row, 3).toString());
    FRM_CALC_PAYSEND = nullptr;
    // After a sent or lost transfer the receivers are read again, so the balances shown are the server's.
    if (popup.outcome() == SendOutcome::Sent || popup.outcome() == SendOutcome::Lost)
        radPaySendTargetClick();
}

void TFRM_CALCULATE::btnReqPayClick()
{
    // Takes the request window that exists already, or creates one without a parent, which makes
    // it a window of its own.
    auto *window = frmReqPay ? frmReqPay : new TfrmReqPay(nullptr);
    frmReqPay = window;
    const QUrl url(gs_UrlPaySend);
    QWebEngineHttpRequest request =
        kv::postRequest(url, requestPageBody(USER_INFO.ID, USER_INFO.PW, USER_INFO.MC.str()));
    // Tells the receiving page that the posted body is form data in UTF-8.
    request.setHeader(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    window->setWindowTitle(QStringLiteral("머니송금 요청"));
    window->resize(470, 710);
    // The page is named in this text without user info and query, so neither of them turns up
    // wherever the text is used. The window is shown only if loadPage reports success.
    if (window->loadPage(request, QStringLiteral("money transfer request page ") + kRequestPageCode + QLatin1Char(' ') +
                                      url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString()))
        window->exec();
    delete window;
}
