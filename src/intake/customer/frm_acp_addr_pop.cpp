/*
 * Lets an intake window choose an address, either in its own tab or in one shared popup window.
 * openAddressTools copies the caller's address, sender and store into the popup, shows it and runs
 * proc_Set_Init, which loads that store's lists and settings. Clicks then filter the frequent
 * places or search, and pick hands the chosen address to the caller at once, without waiting for
 * the popup to close. FI_SENDER_GUBUN decides through targetPage and activeReceiver who that
 * caller is. OLD_ADDR keeps the address from the opening, so closeClick can take the picks back
 * while proc_Close lets them stand.
 */
#include "intake/customer/frm_acp_addr_pop.h"

#include "intake/customer/addrfind.h"
#include "intake/customer/addrlists.h"
#include "intake/customer/addrlistwidgets.h"
#include "intake/page/frm_accept.h"
#include "intake/page/twolinedelegate.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "session/settings/settings.h"
#include "widgets/grids/gridhelpers.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

// The one popup instance: addrPopup sets it and the destructor clears it, so it is null or points
// to a live window.
TFRM_ACP_ADDR_POP *FRM_ACP_ADDR_POP = nullptr;

using namespace kv::intake;

// The owner counts only for the call that creates the popup; later calls get the same window,
// whatever owner they pass.
TFRM_ACP_ADDR_POP *addrPopup(QWidget *owner)
{
    if (!FRM_ACP_ADDR_POP)
        FRM_ACP_ADDR_POP = new TFRM_ACP_ADDR_POP(owner);
    return FRM_ACP_ADDR_POP;
}

// The window's loaded flag steers both ways: in the tab it decides which field gets the focus, and
// with the popup an unloaded window gets only the cover. The popup's fields must be filled before
// show() and proc_Set_Init(), as both read them to find the sender and the store.
void openAddressTools(const AddrToolsOpening &o)
{
    *o.pagesTag = 1;
    // The tag is 1 just around the switch, so code that watches the page control can tell this
    // change from a click by the user.
    o.pages->setCurrentIndex(3);
    *o.pagesTag = 0;
    o.addrPages->setCurrentIndex(2);
    o.showList(0);
    if (USER_SET.AddrPopup.str() != QLatin1String("Y")) {
        o.cover->hide();
        if (*o.loaded) {
            // A store without groups opens on list page 1, as its group list would have nothing to
            // choose from.
            o.showList(o.hasGroups ? 0 : 1);
            o.pages->setEnabled(true);
            if (o.window->isVisible())
                o.search->setFocus();
        } else if (o.window->isVisible()) {
            o.phone->setFocus();
        }
        return;
    }
    // The cover takes the parent's whole current area at each opening, so a resize since the last
    // one does not leave part of the tab uncovered.
    o.cover->setGeometry(o.cover->parentWidget()->rect());
    o.cover->raise();
    o.cover->show();
    if (!*o.loaded)
        return;
    TFRM_ACP_ADDR_POP *pop = addrPopup(o.window->window());
    pop->OLD_ADDR = o.oldAddr;
    pop->GI_GUBUN = o.gubun;
    pop->FI_SENDER_GUBUN = o.senderKind;
    // Without a receiver the previous pointer stays, which does no harm for a page sender because
    // activeReceiver ignores it unless the kind is kSenderOther.
    if (o.receiver)
        pop->otherReceiver = o.receiver;
    pop->FI_SENDER_TAG = o.senderTag;
    pop->Tag = o.storeRow;
    *o.loaded = o.destinationEmpty;
    // For as long as the lists load, the loaded flag says whether the destination is empty.
    // proc_Load_Dong_List hands over its first place only to a loaded window, so a window that
    // already has a destination (flag false) keeps its address during the opening. The flag goes
    // back to true right after, and later filter clicks may take a place over again.
    pop->show();
    pop->proc_Set_Init();
    *o.loaded = true;
    if (pop->isVisible())
        pop->CTE_ADDR_WORD_S2->setFocus();
}

// The owner deletes the popup as its child, so the global pointer is cleared here and the next
// addrPopup call builds a new window instead of returning a dead one.
TFRM_ACP_ADDR_POP::~TFRM_ACP_ADDR_POP()
{
    if (FRM_ACP_ADDR_POP == this)
        FRM_ACP_ADDR_POP = nullptr;
}

// Builds the window and its connections once. What belongs to a store is filled by proc_Set_Init
// at each opening, so nothing here may depend on Tag or the sender.
TFRM_ACP_ADDR_POP::TFRM_ACP_ADDR_POP(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_ACP_ADDR_POP"));
    setWindowTitle(QStringLiteral("주소검색"));
    auto *root = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    CTE_ADDR_WORD_S2 = new QLineEdit(this);
    CTE_ADDR_WORD_S2->setPlaceholderText(QStringLiteral("지역검색"));
    CCB_DISTANCE = new QComboBox(this);
    for (const char *km : {"1", "2", "3", "4", "5", "7", "10", "15", "20"})
        CCB_DISTANCE->addItem(QLatin1String(km), QLatin1String(km));
    CCB_DISTANCE->setCurrentText(QStringLiteral("5"));
    btnGrpAllGoodsWordSearch = new QPushButton(QStringLiteral("주소 검색"), this);
    cxButton106 = new QPushButton(QStringLiteral("자주쓰는 명칭"), this);
    cxButton105 = new QPushButton(QStringLiteral("초기화"), this);
    BTN_KEYBOARD = new QPushButton(QStringLiteral("자판입력"), this);
    BTN_KEYBOARD->hide(); // no on-screen keyboard is configured on this system
    for (QPushButton *b : {btnGrpAllGoodsWordSearch, cxButton106})
        b->setCheckable(true);
    // The group is exclusive, so checking one of the two page buttons unchecks the other;
    // showListPage relies on this.
    auto *speed = new QButtonGroup(this);
    speed->addButton(btnGrpAllGoodsWordSearch);
    speed->addButton(cxButton106);
    cxButton106->setChecked(true);
    bar->addWidget(CTE_ADDR_WORD_S2, 1);
    bar->addWidget(CCB_DISTANCE);
    bar->addWidget(new QLabel(QStringLiteral("Km"), this));
    for (QPushButton *b : {btnGrpAllGoodsWordSearch, cxButton106, cxButton105, BTN_KEYBOARD})
        bar->addWidget(b);
    root->addLayout(bar);

    cxPageControl4 = new QTabWidget(this);
    auto *lists = new QWidget(cxPageControl4);
    auto *h = new QHBoxLayout(lists);
    auto *dongBox = new QVBoxLayout;
    auto *kind = new QGroupBox(lists);
    auto *kl = new QHBoxLayout(kind);
    CRB_DONG = new QRadioButton(QStringLiteral("법정동"), kind);
    CRB_DONG8 = new QRadioButton(QStringLiteral("행정동"), kind);
    kl->addWidget(CRB_DONG);
    kl->addWidget(CRB_DONG8);
    dongBox->addWidget(kind);
    // The list models belong to the popup and outlive each opening; the fill methods remove and
    // append rows but keep the columns set here.
    dongModel = new QStandardItemModel(0, 1, this);
    CTV_ADDR_DONG = addrListGrid(lists, "CTV_ADDR_DONG", dongModel);
    dongBox->addWidget(withArrows(lists, CTV_ADDR_DONG), 1);
    h->addLayout(dongBox, 2);
    CTV_BUNJI2 = new QListWidget(lists);
    CTV_CHOSUNG = new QListWidget(lists);
    CTV_BUNJI2->setMaximumWidth(70);
    CTV_CHOSUNG->setMaximumWidth(70);
    h->addWidget(CTV_BUNJI2);
    h->addWidget(CTV_CHOSUNG);
    groupModel = new QStandardItemModel(0, 3, this);
    groupModel->setHorizontalHeaderLabels({QStringLiteral("그룹"), QStringLiteral("그룹코드"), QStringLiteral("순번")});
    CTV_ADDR_GRP = addrListGrid(lists, "CTV_ADDR_GRP", groupModel);
    CTV_ADDR_GRP->setColumnHidden(1, true);
    CTV_ADDR_GRP->setColumnHidden(2, true);
    h->addWidget(withArrows(lists, CTV_ADDR_GRP), 2);
    wordModel = new QStandardItemModel(0, 13, this);
    wordModel->setHorizontalHeaderLabels({QStringLiteral("자주쓰는 명칭검색결과")});
    CTV_ADDR_WORD = addrListGrid(lists, "CTV_ADDR_WORD", wordModel);
    // Column 0 is the text the user sees. The twelve hidden columns carry the rest of the place,
    // and pick rebuilds the address from all 13, so they must be filled though nobody sees them.
    for (int c = 1; c < 13; ++c)
        CTV_ADDR_WORD->setColumnHidden(c, true);
    CTV_ADDR_WORD->verticalHeader()->setDefaultSectionSize(45);
    // A view does not take ownership of a delegate set this way; the grid is passed as its parent
    // so that it gets deleted.
    CTV_ADDR_WORD->setItemDelegateForColumn(0, new TwoLineCellDelegate(CTV_ADDR_WORD));
    h->addWidget(withArrows(lists, CTV_ADDR_WORD), 5);
    cxPageControl4->addTab(lists, QStringLiteral("자주사용하는명칭"));
    resultModel = new QStandardItemModel(0, kAddrRowColumns, this);
    resultModel->setHorizontalHeaderLabels({QStringLiteral("주소 검색결과")});
    cxGridADDRGrpAll = addrListGrid(cxPageControl4, "cxGridADDRGrpAll", resultModel);
    for (int c = 1; c < kAddrRowColumns; ++c)
        cxGridADDRGrpAll->setColumnHidden(c, true);
    cxGridADDRGrpAll->verticalHeader()->setDefaultSectionSize(45);
    cxGridADDRGrpAll->setItemDelegateForColumn(0, new TwoLineCellDelegate(cxGridADDRGrpAll));
    cxPageControl4->addTab(withArrows(cxPageControl4, cxGridADDRGrpAll), QStringLiteral("주소검색"));
    // With the tab bar hidden, the user changes pages through the buttons and showListPage keeps
    // the checked button in step.
    cxPageControl4->tabBar()->hide();
    root->addWidget(cxPageControl4, 1);

    // The selected address and the closing buttons.
    auto *box = new QGridLayout;
    CTE_ADDR1 = new QLineEdit(this);
    CTE_ADDR_NAME = new QLineEdit(this);
    CM_ADDR_DETAIL = new QLineEdit(this);
    CM_ADDR_DETAIL->setMaxLength(100);
    for (QLineEdit *e : {CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL})
        e->setReadOnly(true);
    CLB_DIS = new QLabel(this);
    const QStringList copies = {QStringLiteral("지번주소복사"), QStringLiteral("도로명주소복사"),
                                QStringLiteral("건물명복사")};
    // The order here ties each copy button to its field by tag and must match the list in
    // copyClick: tag 1 is CTE_ADDR_NAME in both.
    const QList<QLineEdit *> fields = {CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL};
    for (int tag = 0; tag < 3; ++tag) {
        box->addWidget(fields.at(tag), tag, 0);
        auto *b = new QPushButton(copies.at(tag), this);
        copyButtons << b;
        box->addWidget(b, tag, 1);
        connect(b, &QPushButton::clicked, this, [this, tag] { copyClick(tag); });
    }
    box->addWidget(CLB_DIS, 0, 2);
    cxButton2 = new QPushButton(QStringLiteral("선택완료"), this);
    cxButton3 = new QPushButton(QStringLiteral("닫기"), this);
    box->addWidget(cxButton2, 1, 2);
    box->addWidget(cxButton3, 2, 2);
    root->addLayout(box);

    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] { searchClick(); });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, [this] { searchClick(); });
    connect(cxButton106, &QPushButton::clicked, this, [this] { showListPage(0); });
    connect(cxButton105, &QPushButton::clicked, this, [this] { reset(); });
    connect(CTV_ADDR_DONG, &QTableView::clicked, this, [this](const QModelIndex &i) { dongClick(i.row()); });
    connect(CTV_BUNJI2, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { keypadClick(i->text()); });
    // These lists need no handling of their own: proc_Load_Dong_List works out the filter from the
    // lists each time it runs.
    connect(CTV_CHOSUNG, &QListWidget::itemClicked, this, [this] { proc_Load_Dong_List(); });
    connect(CTV_ADDR_GRP, &QTableView::clicked, this, [this] { proc_Load_Dong_List(); });
    connect(CRB_DONG, &QRadioButton::clicked, this, [this] { dongKindClick(0); });
    connect(CRB_DONG8, &QRadioButton::clicked, this, [this] { dongKindClick(1); });
    connect(CTV_ADDR_WORD, &QTableView::clicked, this, [this](const QModelIndex &i) { pick(i.row()); });
    connect(cxGridADDRGrpAll, &QTableView::clicked, this, [this](const QModelIndex &i) { pick(i.row()); });
    // Qt sends clicked for the first click of a double click, so the row is usually picked
    // already; picking it again before closing makes sure the caller has this row.
    for (QTableView *g : {CTV_ADDR_WORD, cxGridADDRGrpAll})
        connect(g, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
            pick(i.row());
            proc_Close();
        });
    // No address is handed over here, because pick has already done so; this only closes.
    connect(cxButton2, &QPushButton::clicked, this, [this] { proc_Close(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { closeClick(); });
}

// Null for a page sender, even if otherReceiver still points to the receiver of an earlier
// opening.
AddrPopReceiver *TFRM_ACP_ADDR_POP::activeReceiver() const
{
    return FI_SENDER_GUBUN == kSenderOther ? otherReceiver : nullptr;
}

// Never gives a page while activeReceiver gives a receiver, so callers can test the page first and
// the receiver second. Both can be null, and then the choice is shown in the popup but goes
// nowhere.
TFRM_ACCEPT *TFRM_ACP_ADDR_POP::targetPage() const
{
    if (FI_SENDER_GUBUN == kSenderOther)
        return nullptr;
    // Every kind other than 0 and kSenderOther means the modify page; FI_SENDER_TAG is not looked
    // at for it.
    if (FI_SENDER_GUBUN != 0)
        return FRM_MOD_LIST[0];
    if (FI_SENDER_TAG < 0 || FI_SENDER_TAG >= int(FRM_ACP_LIST.size()))
        return nullptr;
    return FRM_ACP_LIST[size_t(FI_SENDER_TAG)];
}

// Places the popup over the sender's window at each showing, so it follows a main window that was
// moved or resized in between.
void TFRM_ACP_ADDR_POP::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    BTN_KEYBOARD->setVisible(false);
    const TFRM_ACCEPT *page = targetPage();
    AddrPopReceiver *other = activeReceiver();
    const QWidget *main = page ? page->window() : other ? other->popupHost()->window() : nullptr;
    if (main && main != this) {
        const QRect g = main->geometry();
        // The popup sits 5 pixels inside the main window but is at least 1024 by 762: a 1920 by
        // 1080 window gives 1910 by 1070, an 800 by 600 one gives 1024 by 762.
        setGeometry(g.left() + 5, g.top() + 5, std::max(1024, g.width() - 10), std::max(762, g.height() - 10));
    }
}

void TFRM_ACP_ADDR_POP::showListPage(int page)
{
    cxPageControl4->setCurrentIndex(page);
    (page == 0 ? cxButton106 : btnGrpAllGoodsWordSearch)->setChecked(true);
}

// Brings the popup to the state of the store in Tag. The old rows go before the store check, so an
// invalid Tag leaves the place and group lists empty rather than showing those of the previous
// store. The order below matters: groups and district kind must stand before the places are
// filtered.
void TFRM_ACP_ADDR_POP::proc_Set_Init()
{
    CTE_ADDR_WORD_S2->clear();
    GS_ADDR_SEARCH.clear();
    fillAddrKeypads(placeListsOf(*this), false);
    wordModel->removeRows(0, wordModel->rowCount());
    groupModel->removeRows(0, groupModel->rowCount());
    if (Tag < 0 || Tag >= ST_LIST.size())
        return;
    TST_LIST &st = ST_LIST[Tag];
    for (const PlaceGroupRow &g : placeGroupRows(st))
        groupModel->appendRow(
            {new QStandardItem(g.text), new QStandardItem(g.code), new QStandardItem(QString::number(g.order))});
    if (groupModel->rowCount() > 0)
        CTV_ADDR_GRP->setCurrentIndex(groupModel->index(0, 0));
    bool ok = false;
    const int dongKind = kv::settings::settingsFile()
                             .ReadString(QStringLiteral("ST_") + st.ST_CODE.str() + QStringLiteral("2"),
                                         QStringLiteral("CRB_DONG"), QStringLiteral("0"))
                             .toInt(&ok);
    // A setting that is not a number counts as 0, which checks CRB_DONG.
    st.CRB_DONG = ok ? dongKind : 0;
    // While this is 1, dongKindClick returns before it writes the store's choice or the settings.
    cxGroupBox36Tag = 1;
    (st.CRB_DONG != 0 ? CRB_DONG8 : CRB_DONG)->setChecked(true);
    // Must follow the radio button, since the district list is chosen by whether CRB_DONG is
    // checked.
    proc_Fill_Dong_Grid();
    // The saved distance is cut to two characters, so "100" would be read as "10". A value that
    // the box does not offer leaves its present choice.
    st.LAST_DISTANCE =
        kv::settings::settingsFile()
            .ReadString(QStringLiteral("ST_") + st.ST_CODE.str(), QStringLiteral("LAST_DISTANCE"), QStringLiteral("5"))
            .left(2);
    const int r = CCB_DISTANCE->findText(st.LAST_DISTANCE.str());
    if (r >= 0)
        CCB_DISTANCE->setCurrentIndex(r);
    cxGroupBox36Tag = 0;
    proc_Load_Dong_List();
    // proc_Load_Dong_List has just switched to page 0, so a store without groups can be sent to
    // the search page only after it.
    showListPage(groupModel->rowCount() > 0 ? 0 : 1);
    CTE_ADDR_WORD_S2->clear();
    resultModel->removeRows(0, resultModel->rowCount());
}

// Without a valid store the fill gets a null pointer in place of the store. The first district
// becomes the current row if there is one.
void TFRM_ACP_ADDR_POP::proc_Fill_Dong_Grid()
{
    fillDongList(placeListsOf(*this), Tag >= 0 && Tag < ST_LIST.size() ? &ST_LIST.at(Tag) : nullptr,
                 !CRB_DONG->isChecked());
    if (dongModel->rowCount() > 0)
        CTV_ADDR_DONG->setCurrentIndex(dongModel->index(0, 0));
}

// Refills the frequent places from the current filter and may hand over the first one without a
// click. That takes a match, a loaded sender and the SearchAutoAddr setting "Y"; otherwise the box
// shows OLD_ADDR and the sender is not touched.
void TFRM_ACP_ADDR_POP::proc_Load_Dong_List()
{
    showListPage(0);
    wordModel->removeRows(0, wordModel->rowCount());
    if (Tag < 0 || Tag >= ST_LIST.size())
        return;
    const TST_LIST &st = ST_LIST.at(Tag);
    const bool detail = USER_SET.ViewAddrDetail.str() == QLatin1String("Y");
    // The kept values are positions in ST_MSG_ADDR2, not rows of the grid: if places 4 and 9 are
    // kept, they become rows 0 and 1.
    const QVector<int> kept = filterPlaces(st.ST_MSG_ADDR2, placeFilterOf(placeListsOf(*this)));
    for (int i : kept) {
        const TMSG_ADDR &p = st.ST_MSG_ADDR2.at(i);
        const AddrRow row = addrRowOf(placeDisplayText(p, detail), p, QString());
        QList<QStandardItem *> items;
        for (int c = 0; c < 13; ++c)
            items << new QStandardItem(row.value(c));
        wordModel->appendRow(items);
    }
    TFRM_ACCEPT *page = targetPage();
    AddrPopReceiver *other = activeReceiver();
    // With no page and no receiver this is false, so the branch below can use the receiver without
    // another null check.
    const bool loaded = page ? page->GB_LOAD : other && other->popupLoaded();
    if (!kept.isEmpty() && loaded && USER_SET.SearchAutoAddr.str() == QLatin1String("Y")) {
        const TMSG_ADDR a = pickedPlace(st.ST_MSG_ADDR2.at(kept.first()));
        CTV_ADDR_WORD->setCurrentIndex(wordModel->index(0, 0));
        showSelected(a);
        if (page)
            page->addresses()->proc_Set_Addr_Data(a);
        else
            other->popupAddress(a);
    } else {
        showSelected(OLD_ADDR);
    }
}

// Changes only the box in the popup; handing the address to the sender is left to the callers. The
// detail is cut to 100 characters, the field's own limit, and the distance stays blank without a
// valid store.
void TFRM_ACP_ADDR_POP::showSelected(const TMSG_ADDR &a)
{
    CTE_ADDR1->setText(a.ADDR_4);
    CTE_ADDR_NAME->setText(a.ADDR_6);
    CM_ADDR_DETAIL->setText(a.ADDR_10.left(100));
    CLB_DIS->setText(Tag >= 0 && Tag < ST_LIST.size() ? placeDistanceText(ST_LIST.at(Tag), a) : QString());
}

// Returns before the button is disabled if there is no valid store, so the button cannot stay
// disabled after an early exit.
void TFRM_ACP_ADDR_POP::searchClick()
{
    if (Tag < 0 || Tag >= ST_LIST.size())
        return;
    btnGrpAllGoodsWordSearch->setEnabled(false);
    AddressSearch search;
    // The search object lives only for this call, so its GS_ADDR_SEARCH is put in before and taken
    // back after, to last from one click to the next.
    search.GS_ADDR_SEARCH = GS_ADDR_SEARCH;
    const AddrSearchResult r = search.search(CTE_ADDR_WORD_S2->text(), CCB_DISTANCE->currentText(), ST_LIST.at(Tag));
    GS_ADDR_SEARCH = search.GS_ADDR_SEARCH;
    // Switched before any row is taken over, because pick reads the list of the page that is
    // showing.
    showListPage(r.showResults ? 1 : 0);
    if (!r.message.isEmpty())
        func_ShowMsg(r.message, QStringLiteral("I"));
    // When no search was run, the earlier results stay in the list.
    if (r.searched) {
        m_filling = true;
        resultModel->removeRows(0, resultModel->rowCount());
        for (const AddrRow &row : r.rows) {
            QList<QStandardItem *> items;
            for (const QString &v : row)
                items << new QStandardItem(v);
            resultModel->appendRow(items);
        }
        m_filling = false;
        if (r.takeOver >= 0) {
            cxGridADDRGrpAll->setCurrentIndex(resultModel->index(r.takeOver, 0));
            pick(r.takeOver);
        }
    }
    btnGrpAllGoodsWordSearch->setEnabled(true);
}

// The visible page decides which model row refers to: row 2 on page 0 is the third frequent place,
// on page 1 the third search result. A row out of range, or one that yields no address, changes
// neither the box nor the sender.
void TFRM_ACP_ADDR_POP::pick(int row)
{
    std::optional<TMSG_ADDR> picked;
    if (cxPageControl4->currentIndex() == 0) {
        if (row < 0 || row >= wordModel->rowCount())
            return;
        AddrRow r;
        for (int c = 0; c < 13; ++c)
            r << wordModel->index(row, c).data().toString();
        picked = addrOfRow(r);
    } else {
        if (row < 0 || row >= resultModel->rowCount())
            return;
        QList<AddrRow> rows;
        for (int r = 0; r < resultModel->rowCount(); ++r)
            rows << addrRowAt(resultModel, r);
        picked = AddressSearch::pick(rows, row);
        // The row goes back into the model even if no address came of it, so the grid holds what
        // AddressSearch::pick left in it.
        for (int c = 0; c < kAddrRowColumns; ++c)
            resultModel->setData(resultModel->index(row, c), rows.at(row).value(c));
    }
    if (!picked)
        return;
    showSelected(*picked);
    if (TFRM_ACCEPT *page = targetPage())
        page->addresses()->proc_Set_Addr_Data(*picked);
    else if (AddrPopReceiver *other = activeReceiver())
        other->popupAddress(*picked);
}

void TFRM_ACP_ADDR_POP::dongClick(int row)
{
    clickDongRow(placeListsOf(*this), row, [this] { proc_Load_Dong_List(); });
}

void TFRM_ACP_ADDR_POP::keypadClick(const QString &key)
{
    clickLotKey(placeListsOf(*this), key, [this] { proc_Load_Dong_List(); });
}

void TFRM_ACP_ADDR_POP::reset()
{
    resetPlaceLists(placeListsOf(*this), [this] { proc_Load_Dong_List(); });
}

// Keeps the choice both in the store record and in the settings. For store code "77" and tag 1 it
// writes CRB_DONG=1 in section "ST_772", the section proc_Set_Init reads, while the distance is
// read from "ST_77".
void TFRM_ACP_ADDR_POP::dongKindClick(int tag)
{
    if (cxGroupBox36Tag == 1 || Tag < 0 || Tag >= ST_LIST.size())
        return;
    ST_LIST[Tag].CRB_DONG = tag;
    kv::settings::settingsFile().WriteString(QStringLiteral("ST_") + ST_LIST[Tag].ST_CODE.str() + QStringLiteral("2"),
                                             QStringLiteral("CRB_DONG"), QString::number(tag));
    proc_Fill_Dong_Grid();
    showListPage(0);
}

// Copies what the box shows, so a long detail arrives cut to 100 characters.
void TFRM_ACP_ADDR_POP::copyClick(int tag)
{
    const QList<QLineEdit *> fields = {CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL};
    if (tag < 0 || tag >= fields.size())
        return;
    QGuiApplication::clipboard()->setText(fields.at(tag)->text());
    func_ShowMsg(QStringLiteral("복사했습니다."), QStringLiteral("I"));
}

// pick and the automatic take-over have already changed the sender's address, so the old one is
// sent back before closing.
void TFRM_ACP_ADDR_POP::closeClick()
{
    if (TFRM_ACCEPT *page = targetPage())
        page->addresses()->proc_Set_Addr_Data(OLD_ADDR);
    else if (AddrPopReceiver *other = activeReceiver())
        other->popupAddress(OLD_ADDR);
    proc_Close();
}

// close() only hides the window here, so its members can still be read afterwards to find the
// sender. The sender takes the focus last, once the popup is out of the way.
void TFRM_ACP_ADDR_POP::proc_Close()
{
    close();
    if (TFRM_ACCEPT *page = targetPage()) {
        page->addresses()->takeDetailCaret(page->isVisible());
    } else if (AddrPopReceiver *other = activeReceiver()) {
        other->popupClosed();
    }
}
