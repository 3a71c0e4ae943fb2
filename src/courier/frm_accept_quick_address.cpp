// The courier window's address tab: the store's frequent places with their filters (dong, parcel-number
// keypad, consonant group, place group), the address search with its "출발지" and "도착지" buttons, and
// the hand-over to the address popup when the user setting asks for it. The rules are the window-free ones
// of quickaddress.h and intake/addrlists.h.
#include "courier/frm_accept_quick.h"
#include "courier/quickaddress.h"
#include "courier/quickcustomer.h"
#include "courier/quickgrids.h"
#include "courier/quicklook.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "intake/customer/addrlists.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/customer/placelists.h"
#include "intake/page/intakecalls.h"
#include "intake/page/twolinedelegate.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>

using namespace kv::intake;

namespace {

using kv::courier::AddrList;

// Rows of the address lists are two lines high: the name large and bold, the address below it.
constexpr int kAddrRowHeight = 48;

AddrRow resultRow(const QStandardItemModel *model, int r)
{
    AddrRow row;
    for (int c = 0; c < kAddrRowColumns; ++c)
        row << model->index(r, c).data().toString();
    return row;
}

QList<AddrRow> resultRows(const QStandardItemModel *model)
{
    QList<AddrRow> rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << resultRow(model, r);
    return rows;
}

void appendRow(QStandardItemModel *model, const QStringList &values)
{
    QList<QStandardItem *> items;
    for (const QString &v : values)
        items << new QStandardItem(v);
    model->appendRow(items);
}

// The search results' back colour follows the row's kind: the store's own places stand out.
void paintResultRow(QStandardItemModel *model, int row)
{
    const QColor back = kv::courier::resultRowBack(model->index(row, kAddrColType).data().toString());
    for (int c = 0; c < model->columnCount(); ++c)
        model->setData(model->index(row, c), QBrush(back), Qt::BackgroundRole);
}

// Column 0 two lines high, the item columns hidden, the two side columns drawn as buttons.
void shapeAddrList(QTableView *view, QStandardItemModel *model, AddrList list)
{
    const int columns = kv::courier::addrListColumns(list);
    model->setColumnCount(columns);
    const int first = kv::courier::sideButtonColumn(list, 1);
    for (int c = 1; c < first; ++c)
        view->setColumnHidden(c, true);
    for (int side : {1, 2}) {
        const int c = kv::courier::sideButtonColumn(list, side);
        const QString caption = kv::courier::sideButtonCaption(list, c);
        model->setHeaderData(c, Qt::Horizontal, caption);
        view->setColumnHidden(c, false);
        view->setItemDelegateForColumn(c, new kv::courier::ButtonCellDelegate(caption, view));
        view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        view->setColumnWidth(c, 70);
    }
    view->setItemDelegateForColumn(0, new kv::intake::TwoLineCellDelegate(view));
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(kAddrRowHeight);
}

} // namespace

// The popup hands its choice back to the courier window that opened it.
class TFRM_ACCEPT_QUICK::PopupReceiver final : public AddrPopReceiver
{
public:
    explicit PopupReceiver(TFRM_ACCEPT_QUICK *w) : m_w(w) {}
    void popupAddress(const TMSG_ADDR &addr) override { m_w->proc_Set_Addr_Data(addr); }
    bool popupLoaded() const override { return m_w->GB_LOAD; }
    void popupClosed() override
    {
        m_w->CM_ADDR_DETAIL->setCursorPosition(int(m_w->CM_ADDR_DETAIL->text().size()));
        if (m_w->isVisible())
            m_w->CM_ADDR_DETAIL->setFocus();
    }
    QWidget *popupHost() override { return m_w; }

private:
    TFRM_ACCEPT_QUICK *m_w;
};

TFRM_ACCEPT_QUICK::~TFRM_ACCEPT_QUICK()
{
    // The popup must not hand a choice to a window that is gone.
    if (FRM_ACP_ADDR_POP && m_popupReceiver && FRM_ACP_ADDR_POP->otherReceiver == m_popupReceiver)
        FRM_ACP_ADDR_POP->otherReceiver = nullptr;
    delete m_popupReceiver;
}

bool TFRM_ACCEPT_QUICK::popupInUse() const
{
    return FRM_ACP_ADDR_POP && USER_SET.AddrPopup.str() != QLatin1String("N");
}

const TST_LIST *TFRM_ACCEPT_QUICK::addressStore() const
{
    const int s = CTV_ADDR_GRPTag;
    return s >= 0 && s < ST_LIST.size() ? &ST_LIST[s] : nullptr;
}

void TFRM_ACCEPT_QUICK::showAddrPage(int page)
{
    cxPageControl4->setCurrentIndex(page);
    (page == 0 ? cxButton106 : btnAddrWordSearch)->setChecked(true);
}

void TFRM_ACCEPT_QUICK::proc_Open_Addr_Pop()
{
    if (!m_popupReceiver)
        m_popupReceiver = new PopupReceiver(this);
    AddrToolsOpening o = addrToolsOf(*this);
    o.showList = [this](int page) { showAddrPage(page); };
    o.hasGroups = addrGrpModel->rowCount() > 0;
    o.oldAddr = kv::courier::placeOfSide(destinationSide());
    o.senderKind = TFRM_ACP_ADDR_POP::kSenderOther;
    o.receiver = m_popupReceiver;
    openAddressTools(o);
}

void TFRM_ACCEPT_QUICK::proc_Load_Addr_Daum()
{
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls) {
        proc_WriteLog(QStringLiteral("TFRM_ACCEPT_QUICK: the server calls are not installed"));
        return;
    }
    kv::courier::QuickAddressSearch search;
    search.GS_ADDR_SEARCH = GS_ADDR_SEARCH;
    const AddrSearchResult r = search.search(CTE_ADDR_WORD_S2->text(), CCB_DISTANCE->currentText(), addressStore(),
                                             USER_SET.SearchAutoDaum.str() == QLatin1String("Y"), *calls);
    GS_ADDR_SEARCH = search.GS_ADDR_SEARCH;
    showAddrPage(r.showResults ? 1 : 0);
    if (r.searched) {
        addrGrpAllModel->removeRows(0, addrGrpAllModel->rowCount());
        for (const AddrRow &row : r.rows) {
            appendRow(addrGrpAllModel, row);
            paintResultRow(addrGrpAllModel, addrGrpAllModel->rowCount() - 1);
        }
        if (r.takeOver >= 0)
            cxGridADDRGrpAll->setCurrentIndex(addrGrpAllModel->index(r.takeOver, 0));
    }
    if (!r.message.isEmpty()) {
        func_ShowMsg(r.message, QStringLiteral("I"));
        if (isVisible())
            CTE_ADDR_WORD_S2->setFocus();
    }
}

void TFRM_ACCEPT_QUICK::proc_Load_Addr_Detail(int row, int side)
{
    if (row < 0 || row >= addrGrpAllModel->rowCount())
        return;
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls)
        return;
    // The row clicked is read before the window takes events: a search they run lists other rows.
    QList<AddrRow> rows = resultRows(addrGrpAllModel);
    const AddrRow clicked = rows.at(row);
    cxGridADDRGrpAll->setEnabled(false);
    QCoreApplication::processEvents();
    ApplicationEvents1Tag = 1;
    const std::optional<TMSG_ADDR> place = kv::courier::QuickAddressSearch::pick(rows, row, *calls);
    // The resolve waits on the address service while the window takes events: a search made meanwhile has
    // listed other rows, and the resolved row goes back only over the row it was read from.
    if (row < addrGrpAllModel->rowCount() && resultRow(addrGrpAllModel, row) == clicked) {
        for (int c = 0; c < kAddrRowColumns; ++c)
            addrGrpAllModel->setData(addrGrpAllModel->index(row, c), rows.at(row).value(c));
        paintResultRow(addrGrpAllModel, row); // a resolved keyword row is a service address now
    }
    cxGridADDRGrpAll->setEnabled(true);
    // Nothing to apply: the side keeps what it holds.
    if (!place)
        return;
    if (side == 1)
        proc_SetStAddrDate(*place);
    else
        proc_Set_Addr_Data(*place);
    // The search served this side: the next side's search starts from an empty box, so that its text is
    // never appended to this one's. The results stay listed for a second pick.
    CTE_ADDR_WORD_S2->clear();
}

void TFRM_ACCEPT_QUICK::applyWordRow(int row, int side)
{
    if (row < 0 || row >= addrWordModel->rowCount())
        return;
    ApplicationEvents1Tag = 1;
    AddrRow values;
    for (int c = 0; c < 13; ++c)
        values << addrWordModel->index(row, c).data().toString();
    const TMSG_ADDR place = addrOfRow(values);
    if (side == 1)
        proc_SetStAddrDate(place);
    else
        proc_Set_Addr_Data(place);
}

void TFRM_ACCEPT_QUICK::proc_Load_Addr_Word()
{
    showAddrPage(0);
    fillPlaceRows(placeListsOf(*this), addressStore(), USER_SET.ViewAddrDetail.str() == QLatin1String("Y"));
}

void TFRM_ACCEPT_QUICK::proc_Load_Dong_List()
{
    const TST_LIST *st = addressStore();
    fillDongList(placeListsOf(*this), st, !CRB_DONG->isChecked());
    if (addrDongModel->rowCount() > 1)
        CTV_ADDR_DONG->setCurrentIndex(addrDongModel->index(0, 0));
    if (!st)
        return;
    if (addrGrpModel->rowCount() == 0)
        for (const PlaceGroupRow &g : placeGroupRows(*st))
            appendRow(addrGrpModel, {g.text, g.code, QString::number(g.order)});
    if (addrGrpModel->rowCount() > 0)
        CTV_ADDR_GRP->setCurrentIndex(addrGrpModel->index(0, 0));
}

void TFRM_ACCEPT_QUICK::addrDongClick(int row)
{
    clickDongRow(placeListsOf(*this), row, [this] { proc_Load_Addr_Word(); });
}

void TFRM_ACCEPT_QUICK::addrKeypadClick(const QString &key)
{
    ApplicationEvents1Tag = 0;
    clickLotKey(placeListsOf(*this), key, [this] { proc_Load_Addr_Word(); });
}

void TFRM_ACCEPT_QUICK::addrListReset()
{
    resetPlaceLists(placeListsOf(*this), [this] { proc_Load_Addr_Word(); });
}

void TFRM_ACCEPT_QUICK::connectAddressHandlers()
{
    for (QPushButton *b : {cxButton106, btnAddrWordSearch})
        b->setCheckable(true);
    cxButton106->setAutoExclusive(true);
    btnAddrWordSearch->setAutoExclusive(true);
    btnAddrWordSearch->setText(QStringLiteral("주소 검색"));
    cxButton106->setText(QStringLiteral("자주쓰는 명칭"));
    cxPageControl4->tabBar()->setVisible(false);
    if (CCB_DISTANCE->count() == 0) {
        CCB_DISTANCE->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15"),
                                QStringLiteral("20")});
        CCB_DISTANCE->setCurrentText(QStringLiteral("5"));
    }
    CCB_DISTANCE->setVisible(false);
    addrWordModel->setColumnCount(kv::courier::addrListColumns(AddrList::Words));
    addrWordModel->setHorizontalHeaderLabels({QStringLiteral("자주쓰는 명칭검색결과")});
    shapeAddrList(CTV_ADDR_WORD, addrWordModel, AddrList::Words);
    addrGrpAllModel->setColumnCount(kv::courier::addrListColumns(AddrList::Results));
    addrGrpAllModel->setHorizontalHeaderLabels({QStringLiteral("주소 검색결과")});
    shapeAddrList(cxGridADDRGrpAll, addrGrpAllModel, AddrList::Results);
    addrGrpModel->setColumnCount(3);
    addrGrpModel->setHorizontalHeaderLabels(
        {QStringLiteral("그룹"), QStringLiteral("그룹코드"), QStringLiteral("순번")});
    CTV_ADDR_GRP->setColumnHidden(1, true);
    CTV_ADDR_GRP->setColumnHidden(2, true);

    // "초기화" under the lists; every row carries its own "출발지" and "도착지" buttons.
    btnAddrReset = new QPushButton(QStringLiteral("초기화"), CTE_ADDR_WORD_S2->parentWidget());
    btnAddrReset->setObjectName(QStringLiteral("cxButton105"));
    if (auto *box = qobject_cast<QBoxLayout *>(cxPageControl4->parentWidget()->layout())) {
        auto *row = new QHBoxLayout;
        row->addWidget(btnAddrReset);
        row->addStretch();
        box->addLayout(row);
    }

    connect(btnAddrWordSearch, &QPushButton::clicked, this, [this] {
        btnAddrWordSearch->setEnabled(false);
        proc_Load_Addr_Daum();
        QTimer::singleShot(10, btnAddrWordSearch, [b = btnAddrWordSearch] { b->setEnabled(true); });
    });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Load_Addr_Daum);
    connect(cxButton106, &QPushButton::clicked, this, [this] { showAddrPage(0); });
    connect(btnAddrReset, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::addrListReset);
    // A row's "출발지" / "도착지" button puts that row into its side.
    connect(cxGridADDRGrpAll, &QTableView::clicked, this, [this](const QModelIndex &i) {
        const int side = kv::courier::sideOfColumn(AddrList::Results, i.column());
        if (!i.isValid() || side == 0)
            return;
        cxGridADDRGrpAll->setCurrentIndex(addrGrpAllModel->index(i.row(), 0));
        proc_Load_Addr_Detail(i.row(), side);
    });
    connect(CTV_ADDR_WORD, &QTableView::clicked, this, [this](const QModelIndex &i) {
        const int side = kv::courier::sideOfColumn(AddrList::Words, i.column());
        if (!i.isValid() || side == 0)
            return;
        CTV_ADDR_WORD->setCurrentIndex(addrWordModel->index(i.row(), 0));
        applyWordRow(i.row(), side);
    });
    new kv::courier::QuickWheelRouter(this);
    connect(CTV_ADDR_DONG, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            addrDongClick(i.row());
    });
    connect(CTV_BUNJI2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { addrKeypadClick(item->text()); });
    connect(CTV_CHOSUNG, &QListWidget::itemClicked, this, [this] {
        ApplicationEvents1Tag = 0;
        proc_Load_Addr_Word();
    });
    connect(CTV_ADDR_GRP, &QTableView::clicked, this, [this] {
        ApplicationEvents1Tag = 0;
        proc_Load_Addr_Word();
    });
    for (QPushButton *b : {CBT_ADDR, btnStAddr})
        connect(b, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Open_Addr_Pop);
    for (QLineEdit *e : {CTE_ADDR1, CTE_ADDR_NAME, edtStAddr1, edtStAddrName}) {
        connect(e, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Open_Addr_Pop);
    }
}
