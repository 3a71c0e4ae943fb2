// The intake page's sections built alone, each with fakes of what it reads and changes elsewhere on the
// page (its links): what the section decides itself reaches the page only through them.
#include "../intake_testkit.h"
#include "intake/apporders/apporderpanel.h"
#include "intake/customer/customerpanel.h"
#include "intake/customer/orderhistory.h"
#include "intake/goods/menuboardpanel.h"
#include "intake/money/moneypanel.h"
#include "intake/page/loadedorderpanel.h"
#include "intake/page/phrases.h"
#include "intake/page/remarkspanel.h"
#include "intake/page/storelistpanel.h"
#include "intake/status/statusactionspanel.h"
#include "msgboxanswerer.h"

#include "foundation/records/globals.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

using namespace intaketest;
using namespace kv::intake;

namespace {

// The other sections' controls a loaded order shows on, as plain widgets of one parent.
struct FakeViews
{
    explicit FakeViews(QWidget *parent)
    {
        v.discountAmount = new QLineEdit(parent);
        v.discountCaption = new QLabel(parent);
        v.goodsList = new QWidget(parent);
        v.menuBoardTab = new QWidget(parent);
        v.makeTime = new QLabel(parent);
        v.penalty = new QLabel(parent);
        v.feeCaption = new QLabel(parent);
        v.waitTime = new QComboBox(parent);
        v.takeoutTime = new QComboBox(parent);
        v.readTime = new QComboBox(parent);
        v.groupCombo = new QComboBox(parent);
        v.addPrice = new QSpinBox(parent);
        v.groupGrid = new QTableView(parent);
        v.groupName = new QLineEdit(parent);
        v.delivery = new QRadioButton(parent);
        v.orderPath = new QComboBox(parent);
        v.cardPaid = new QPushButton(parent);
        v.cashPaid = new QPushButton(parent);
        v.prepaid = new QPushButton(parent);
        v.sameDayPanel = new QGroupBox(parent);
        v.sameDayEdit = new QPushButton(parent);
        v.sameDayReq = new QPushButton(parent);
        v.sameDayCancel = new QPushButton(parent);
        v.sameDayChange = new QPushButton(parent);
    }
    LoadedOrderViews v;
};

// A delivery order of the ordinary list, shown on the fake views; no status buttons.
LoadedOrderLinks loadedOrderLinks(QWidget &page, FakeViews &fake)
{
    LoadedOrderLinks links;
    links.page = &page;
    links.orderType = [] { return QStringLiteral("1"); };
    links.orderNo = [] { return QStringLiteral("26010001"); };
    links.listKind = [] { return QStringLiteral("1"); };
    links.shareGroup = [] { return QString(); };
    links.views = [&fake] { return fake.v; };
    links.statusButton = [](const QString &) -> QAbstractButton * { return nullptr; };
    links.statusButtonsOff = [] {};
    links.hideDispatchTab = [] {};
    return links;
}

TST_LIST listedStore(const QString &code, const QString &name)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = name;
    st.DATA_STAUS = QStringLiteral("1");
    st.SHOP_TYPE = QStringLiteral("1");
    st.ST_SHAREYN = QStringLiteral("N");
    st.MULTI_TYPE = QStringLiteral("N");
    return st;
}

// Keeps the store list and the intake calls of the test as they were.
struct GlobalsKept
{
    GlobalsKept() : stores(ST_LIST), calls(intakeCalls()) {}
    ~GlobalsKept()
    {
        ST_LIST = stores;
        setIntakeCalls(calls);
    }
    QVector<TST_LIST> stores;
    IntakeCalls *calls;
};

// A menu board built alone into a tab of its own, over a listed store and the build marks it keeps; the
// user's pop-up setting is put back when the rig goes.
struct MenuBoardRig
{
    QString keptMenuPopup = USER_SET.MenuPopup;
    QWidget page;
    TST_LIST store = listedStore(QStringLiteral("S1"), QStringLiteral("하나"));
    int wheel = 0, storeRow = 0;
    bool builtStale = false;
    QString builtStore, builtName, builtBand, builtGroup, builtInitial;
    std::unique_ptr<MenuBoardPanel> panel;
    QWidget *tab = nullptr;

    MenuBoardRig() { USER_SET.MenuPopup = QStringLiteral("N"); }
    ~MenuBoardRig() { USER_SET.MenuPopup = keptMenuPopup; }
    void build()
    {
        MenuBoardLinks links;
        links.page = &page;
        links.wheelTag = &wheel;
        links.storeRow = &storeRow;
        links.store = [this] { return &store; };
        links.delivery = [] { return true; };
        links.basket = [] { return nullptr; };
        links.built = {&builtStale, &builtStore, &builtName, &builtBand, &builtGroup, &builtInitial};
        panel = std::make_unique<MenuBoardPanel>(&page, links);
        tab = new QWidget(&page);
        new QVBoxLayout(tab);
        panel->buildMenuBoard(tab);
    }
};
} // namespace

class TstIntakePanelLinks : public QObject
{
    Q_OBJECT

private slots:
    // A loaded order puts its delivery group's row in focus and names the group: by the store's combo when
    // it has chosen a group of its own, else by the list's first row; a group the list lacks focuses the
    // first row.
    void loadedOrderFocusesItsDeliveryGroup_data()
    {
        QTest::addColumn<QString>("orderGroup");
        QTest::addColumn<int>("comboItem");
        QTest::addColumn<int>("focusedRow");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("listed group, store's own") << "G2" << 0 << 2 << "본점";
        QTest::newRow("listed group, chosen in the combo") << "G1" << 1 << 1 << "북부";
        QTest::newRow("group the list lacks") << "G9" << 0 << 0 << "본점";
    }
    void loadedOrderFocusesItsDeliveryGroup()
    {
        QFETCH(QString, orderGroup);
        QFETCH(int, comboItem);
        QFETCH(int, focusedRow);
        QFETCH(QString, shownName);
        GlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        FakeViews fake(&page);
        auto *groups = new QStandardItemModel(0, 2, &page);
        for (const auto &[name, code] : {std::pair{"본점", "G0"}, {"북부", "G1"}, {"남부", "G2"}})
            groups->appendRow({new QStandardItem(QString::fromUtf8(name)), new QStandardItem(QLatin1String(code))});
        fake.v.groupGrid->setModel(groups);
        fake.v.groupCombo->addItem(QStringLiteral("자체"), QStringLiteral("G0"));
        fake.v.groupCombo->addItem(QStringLiteral("북부"), QStringLiteral("G1"));
        fake.v.groupCombo->setCurrentIndex(comboItem);

        LoadedOrderPanel panel(&page, loadedOrderLinks(page, fake));
        panel.buildHistoryPanel(new QWidget(&page));

        QStringList columns(90);
        columns[2] = QStringLiteral("1001");
        columns[13] = QStringLiteral("N"); // a delivery
        columns[38] = orderGroup;
        panel.applyLoadedView(OrderHeader(columns));

        QCOMPARE(fake.v.groupGrid->currentIndex().row(), focusedRow);
        QCOMPARE(fake.v.groupName->text(), shownName);
    }

    // A loaded order with a destination photo offers "도착지 사진", which opens the photo under the image
    // root; the opening's reset takes the button and the history of the last order away.
    void loadedOrderOffersItsPhotoUntilReset()
    {
        GlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        const QString keptRoot = gs_UrlImageDown;
        gs_UrlImageDown = QStringLiteral("http://img.test:8083/photos/");
        QList<QUrl> opened;
        photoOpenHook() = [&opened](const QUrl &url) { opened << url; };
        QWidget page;
        FakeViews fake(&page);
        auto *tab = new QWidget(&page);
        new QVBoxLayout(tab);
        LoadedOrderPanel panel(&page, loadedOrderLinks(page, fake));
        panel.buildHistoryPanel(tab);
        QCOMPARE(panel.historyTab(), tab);
        auto *photo = page.findChild<QPushButton *>(QStringLiteral("btnImgUrl"));
        QVERIFY(photo);
        QVERIFY(!photo->isVisibleTo(&page));

        QStringList columns(90);
        columns[2] = QStringLiteral("1001");
        columns[13] = QStringLiteral("N");
        columns[82] = QStringLiteral("dest/a.jpg");
        panel.applyLoadedView(OrderHeader(columns));
        panel.showOrderHistory({QStringList{QStringLiteral("20260101120000"), QStringLiteral("1001")}});
        QVERIFY(photo->isVisibleTo(&page));
        photo->click();
        photoOpenHook() = nullptr;
        gs_UrlImageDown = keptRoot;
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://img.test:8083/photos/dest/a.jpg"))});
        QCOMPARE(panel.history()->rowCount(), 1);
        QCOMPARE(panel.history()->index(0, 1).data(Qt::UserRole).toString(), QStringLiteral("1001"));

        panel.resetLoadedView();
        QVERIFY(!photo->isVisibleTo(&page));
        QCOMPARE(panel.history()->rowCount(), 0);
    }

    // Picking another store while the order holds goods asks first: only a "예" applies it. The chosen
    // store, or any store while the order holds no goods, asks nothing.
    void storeListAsksBeforeDroppingTheGoods_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("goods");
        QTest::addColumn<int>("answer"); // 0: no box expected
        QTest::addColumn<QString>("applied");
        QTest::newRow("no goods") << "S1" << false << 0 << "S2";
        QTest::newRow("goods, agreed") << "S1" << true << 1 << "S2";
        QTest::newRow("goods, refused") << "S1" << true << 2 << "";
        QTest::newRow("first store, goods") << "" << true << 0 << "S2";
    }
    void storeListAsksBeforeDroppingTheGoods()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, goods);
        QFETCH(int, answer);
        QFETCH(QString, applied);
        GlobalsKept kept;
        ST_LIST = {listedStore(QStringLiteral("S1"), QStringLiteral("하나")),
                   listedStore(QStringLiteral("S2"), QStringLiteral("둘"))};
        QString storeNo = chosen;
        QStringList picked;
        StoreListLinks links;
        links.storeNo = [&storeNo] { return storeNo; };
        links.preselect = [](const QString &, const QString &) {};
        links.goodsTaken = [goods] { return goods; };
        links.pickStore = [&picked](const StoreRow &r) { picked << r.code; };
        QWidget tab;
        StoreListPanel panel(&tab, links);
        panel.buildStoreTab(&tab);
        panel.proc_InitStGrid();
        QCOMPARE(panel.storeRows().size(), 2);

        kv::test::MsgBoxAnswerer boxes;
        if (answer)
            boxes.answer(answer);
        panel.pickStoreRow(1);
        QCOMPARE(boxes.shownCount(), answer ? 1 : 0);
        QCOMPARE(picked, applied.isEmpty() ? QStringList() : QStringList{applied});
        // The chosen store again asks nothing and applies nothing.
        storeNo = QStringLiteral("S2");
        picked.clear();
        panel.pickStoreRow(1);
        QVERIFY(picked.isEmpty());
    }

    // The store tab's search hides the stores whose name does not hold the typed text (the button and Enter
    // alike); a double-click picks the row's store; the search box says when no store can take orders.
    void storeListSearchesAndPicks()
    {
        GlobalsKept kept;
        ST_LIST = {listedStore(QStringLiteral("S1"), QStringLiteral("행복치킨")),
                   listedStore(QStringLiteral("S2"), QStringLiteral("피자나라"))};
        QStringList picked;
        StoreListLinks links;
        links.storeNo = [] { return QString(); };
        links.preselect = [](const QString &, const QString &) {};
        links.goodsTaken = [] { return false; };
        links.pickStore = [&picked](const StoreRow &r) { picked << r.code; };
        QWidget tab;
        StoreListPanel panel(&tab, links);
        panel.buildStoreTab(&tab);
        panel.proc_InitStGrid();
        auto *search = tab.findChild<QLineEdit *>(QStringLiteral("CTE_ST_NAME_SEARCH"));
        auto *list = tab.findChild<QTableView *>(QStringLiteral("CTV_STNOLIST"));
        auto *button = tab.findChild<QPushButton *>(QStringLiteral("cxButton31"));
        QVERIFY(search && list && button);
        QCOMPARE(list->model()->rowCount(), 2);

        search->setText(QStringLiteral("피자"));
        QMetaObject::invokeMethod(search, "returnPressed");
        QVERIFY(list->isRowHidden(0));
        QVERIFY(!list->isRowHidden(1));
        search->clear();
        button->click();
        QVERIFY(!list->isRowHidden(0));

        QMetaObject::invokeMethod(list, "doubleClicked", Q_ARG(QModelIndex, list->model()->index(1, 1)));
        QCOMPARE(picked, QStringList{QStringLiteral("S2")});

        panel.hintWhenNoneListed();
        QVERIFY(search->placeholderText().isEmpty());
        ST_LIST.clear();
        panel.proc_InitStGrid();
        panel.hintWhenNoneListed();
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(!search->placeholderText().isEmpty());
        search->setText(QStringLiteral("치킨"));
        panel.clearSearch();
        QVERIFY(search->text().isEmpty());
    }

    // An app or table order whose load got no reply leaves the page as it was (its goods too), says so,
    // and a save after it sends nothing: the page would send the blanks of its reset as the order.
    void appOrderUnreadSendsNoSave()
    {
        GlobalsKept kept;
        ScriptedCalls calls; // no reply to anything
        setIntakeCalls(&calls);
        QString status = QStringLiteral("1001"), date;
        bool touched = true;
        int goodsCleared = 0;
        AppOrderLinks links;
        links.orderNo = [] { return QStringLiteral("26010002"); };
        links.listKind = [] { return QStringLiteral("1"); };
        links.orderStatus = &status;
        links.orderDate = &date;
        links.goodsTouched = &touched;
        links.clearGoods = [&goodsCleared] { ++goodsCleared; };
        links.resetStatusPanel = [&goodsCleared] { ++goodsCleared; };
        QWidget page;
        auto *conditions = new QGroupBox(&page);
        new QVBoxLayout(&page);
        page.layout()->addWidget(conditions);
        AppOrderPanel panel(&page, links);
        panel.buildAppOrderPanel(conditions);

        panel.proc_Load_A2_Order();
        QCOMPARE(goodsCleared, 0);
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY(calls.boxes.first().startsWith(QLatin1String("I:")));
        QVERIFY(!panel.appOrderLoaded());

        calls.sent.clear();
        QVERIFY(!panel.proc_A2_Order_Update());
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes.size(), 2);
        QVERIFY(calls.boxes.last().startsWith(QLatin1String("E:")));
        QCOMPARE(status, QStringLiteral("1001"));
    }

    // An app or table order's view shrinks the order conditions to their first row, hides the customer
    // area and locks the settlement buttons; leaving it (the next opening) gives back the rows and unlocks
    // exactly the buttons it locked.
    void appOrderViewLocksOnlyWhileShown()
    {
        QWidget page;
        new QVBoxLayout(&page);
        auto *conditions = new QGroupBox(&page);
        auto *form = new QFormLayout(conditions);
        for (const char *caption : {"가맹점", "주문경로", "조리시간"})
            form->addRow(QString::fromUtf8(caption), new QLineEdit(conditions));
        page.layout()->addWidget(conditions);
        QStringList buttons = {QStringLiteral("CBT_AJ_CANCEL"), QStringLiteral("CBT_AJ_RECALC"),
                               QStringLiteral("CBT_540021"), QStringLiteral("CBT_1001")};
        for (const QString &name : buttons) {
            auto *b = new QPushButton(&page);
            b->setObjectName(name);
        }
        int customerHidden = 0;
        AppOrderLinks links;
        links.button = [&page](const QString &name) { return page.findChild<QPushButton *>(name); };
        links.hideCustomerArea = [&customerHidden] { ++customerHidden; };
        AppOrderPanel panel(&page, links);
        panel.buildAppOrderPanel(conditions);
        QVERIFY(!panel.isAppOrderView());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("pnlA2")));

        panel.proc_A2ORDERViewSet();
        QVERIFY(panel.isAppOrderView());
        QCOMPARE(customerHidden, 1);
        QVERIFY(form->isRowVisible(0));
        QVERIFY(!form->isRowVisible(1) && !form->isRowVisible(2));
        const auto enabled = [&page](const QString &name) { return page.findChild<QPushButton *>(name)->isEnabled(); };
        QVERIFY(!enabled(buttons[0]) && !enabled(buttons[1]) && !enabled(buttons[2]));
        QVERIFY(enabled(buttons[3]));

        page.findChild<QPushButton *>(buttons[3])->setEnabled(false); // switched off by another section
        panel.leaveAppOrderView();
        QVERIFY(!panel.isAppOrderView());
        QVERIFY(form->isRowVisible(1) && form->isRowVisible(2));
        QVERIFY(enabled(buttons[0]) && enabled(buttons[1]) && enabled(buttons[2]));
        QVERIFY(!enabled(buttons[3]));
    }

    // A modified order of another store keeps "지정배차" only while the order is requested and "배차취소"
    // only while it is dispatched, by the state indicators the section built; "지정배차" shows the page's
    // designated-dispatch tab.
    void statusActionsKeepTheForeignOrdersButtons_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("assignOn");
        QTest::addColumn<bool>("cancelOn");
        QTest::newRow("requested") << "CBT_2001" << true << false;
        QTest::newRow("dispatched") << "CBT_3001" << false << true;
        QTest::newRow("received") << "CBT_1001" << false << false;
    }
    void statusActionsKeepTheForeignOrdersButtons()
    {
        QFETCH(QString, pressed);
        QFETCH(bool, assignOn);
        QFETCH(bool, cancelOn);
        QWidget page;
        auto *tab = new QWidget(&page);
        new QVBoxLayout(tab);
        const QString status = QStringLiteral("2001"), group;
        QString orderType;
        QList<int> tabsShown;
        StatusActionsLinks links;
        links.page = &page;
        links.orderNo = [] { return QStringLiteral("26010001"); };
        links.orderStatus = &status;
        links.groupNo = &group;
        links.orderType = &orderType;
        links.button = [&page](const QString &name) { return page.findChild<QAbstractButton *>(name); };
        links.group = [&page](const QString &name) { return page.findChild<QGroupBox *>(name); };
        links.pageTab = [](int) -> QWidget * { return nullptr; };
        links.showPageTab = [&tabsShown](int index) { tabsShown << index; };
        StatusActionsPanel panel(&page, links);
        panel.buildStatusPanel(tab);
        panel.buildStatusActions();
        auto *assign = page.findChild<QPushButton *>(QStringLiteral("cxButton28"));
        auto *cancel = page.findChild<QPushButton *>(QStringLiteral("cxButton32"));
        QVERIFY(assign && cancel);

        panel.proc_Set_Btn_Enable(true);
        page.findChild<QPushButton *>(pressed)->setChecked(true);
        panel.applyForeignOrderButtons();
        QCOMPARE(assign->isEnabled(), assignOn);
        QCOMPARE(cancel->isEnabled(), cancelOn);
        assign->click();
        QCOMPARE(tabsShown, assignOn ? QList<int>{7} : QList<int>());
    }

    // The same-day panel's buttons start what the page does ("수정" saves, "닫기" asks before closing); its
    // "취소" opens the cancel reasons' popup of the page for a same-day cancel and sends nothing by itself.
    // The opening's reset hides the panel again.
    void statusActionsSameDayPanelStartsThePages()
    {
        QWidget page;
        auto *tab = new QWidget(&page);
        new QVBoxLayout(tab);
        const QString status = QStringLiteral("1001"), group;
        QString orderType = QStringLiteral("1");
        int saved = 0, asked = 0, fields = 0;
        StatusActionsLinks links;
        links.page = &page;
        links.orderNo = [] { return QStringLiteral("26010001"); };
        links.orderStatus = &status;
        links.groupNo = &group;
        links.orderType = &orderType;
        links.button = [&page](const QString &name) { return page.findChild<QAbstractButton *>(name); };
        links.group = [&page](const QString &name) { return page.findChild<QGroupBox *>(name); };
        links.pageTab = [](int) -> QWidget * { return nullptr; };
        links.saveOrder = [&saved] { ++saved; };
        links.askClose = [&asked] { ++asked; };
        links.sameDayFields = [&fields] { ++fields; };
        StatusActionsPanel panel(&page, links);
        panel.buildStatusPanel(tab);
        panel.buildStatusActions();
        QVERIFY(panel.cancelMenu());
        QCOMPARE(panel.cancelMenu()->parentWidget(), &page);
        QCOMPARE(panel.pendingCancelType(), 0);
        const auto button = [&page](const char *name) { return page.findChild<QPushButton *>(QLatin1String(name)); };
        QVERIFY(button("btnSameDayEdit") && button("btnSameDayClose") && button("btnSameDayCancel"));

        panel.proc_SameDayViewSet();
        QCOMPARE(orderType, QStringLiteral("1009"));
        QCOMPARE(fields, 1);
        button("btnSameDayEdit")->click();
        button("btnSameDayClose")->click();
        QCOMPARE(saved, 1);
        QCOMPARE(asked, 1);
        button("btnSameDayCancel")->click();
        QCOMPARE(panel.pendingCancelType(), 3);
        QVERIFY(panel.cancelMenu()->isVisible());
        panel.cancelMenu()->close();
        QCOMPARE(saved, 1);

        auto *sameDay = page.findChild<QGroupBox *>(QStringLiteral("pnlSameDayEdit"));
        QVERIFY(sameDay);
        sameDay->show();
        panel.hideStatusActionPanels();
        QVERIFY(sameDay->isHidden());
    }

    // "상용구" beside the remarks puts a phrase in front of the remarks, the remarks tab's one in front of the
    // customer memo. "전체보기" stands out while a memo holds text and brings the remarks tab to the front,
    // which shows the rider and system memos only on the modify page. The system memo is not the user's work.
    void remarksTakePhrasesAndShowTheMemos()
    {
        QWidget page;
        auto *area = new QWidget(&page);
        auto *form = new QFormLayout(area);
        auto *tabs = new QTabWidget(&page);
        for (int i = 0; i < 9; ++i) {
            auto *tab = new QWidget;
            new QVBoxLayout(tab);
            tabs->addTab(tab, QString::number(i));
        }
        auto *fee = new QGroupBox(&page);
        new QVBoxLayout(fee);
        RemarksLinks links;
        links.page = &page;
        links.modifying = [] { return false; };
        links.fromPastOrders = [] { return false; };
        RemarksPanel panel(&page, links);
        panel.buildRemarksBox(area, form);
        panel.buildMemos(tabs->widget(8), area, form);
        panel.bind({area, fee, tabs});
        auto *menu = page.findChild<QMenu *>(QStringLiteral("PPM_USER_MSG"));
        auto *besideRemarks = page.findChild<QPushButton *>(QStringLiteral("CBT_FAV"));
        auto *onMemoTab = page.findChild<QPushButton *>(QStringLiteral("cxButton82"));
        auto *showMemos = page.findChild<QPushButton *>(QStringLiteral("btnShowMemo"));
        QVERIFY(menu && besideRemarks && onMemoTab && showMemos);
        const QString phrase = fixedPhrases().first();
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (!item && a->text() == phrase)
                item = a;
        QVERIFY(item);

        panel.setRemark(QStringLiteral("2층"));
        besideRemarks->click();
        menu->close();
        item->trigger();
        QCOMPARE(panel.remark(), prependPhrase(QStringLiteral("2층"), phrase));
        QVERIFY(panel.memos().customer.isEmpty());
        onMemoTab->click();
        menu->close();
        item->trigger();
        QCOMPARE(panel.memos().customer, prependPhrase(QString(), phrase));
        QCOMPARE(panel.remark(), prependPhrase(QStringLiteral("2층"), phrase));

        panel.markMemos();
        QVERIFY(!showMemos->styleSheet().isEmpty());
        panel.showMemos({QString(), QString(), QString(), QString(), QStringLiteral("시스템메모")});
        QVERIFY(!panel.typedValues().join(QLatin1Char('|')).contains(QStringLiteral("시스템메모")));
        panel.clearMemos();
        panel.markMemos();
        QVERIFY(showMemos->styleSheet().isEmpty());

        showMemos->click();
        QCOMPARE(tabs->currentIndex(), 8);
        QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("edtOrdCuWk"))->isHidden());
        QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("edtSyMemo"))->isHidden());
        QVERIFY(!page.findChild<QLineEdit *>(QStringLiteral("edtOrdCuMemo"))->isHidden());
    }

    // The board is built again only when its filters changed since the last build or the page marked it
    // stale (an opening): an unchanged board keeps what it shows, the options panel too.
    void menuBoardRebuildsOnlyWhenStaleOrFiltered_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("builtName");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("unchanged") << false << "" << false;
        QTest::newRow("marked stale") << true << "" << true;
        QTest::newRow("name typed since") << false << "치킨" << true;
    }
    void menuBoardRebuildsOnlyWhenStaleOrFiltered()
    {
        QFETCH(bool, stale);
        QFETCH(QString, builtName);
        QFETCH(bool, rebuilt);
        MenuBoardRig r;
        r.builtStale = stale;
        r.builtStore = QStringLiteral("S1");
        r.builtName = builtName;
        r.builtBand = QStringLiteral("0");
        r.builtInitial = QStringLiteral("0");
        r.build();
        QCOMPARE(r.panel->menuTab(), r.tab);
        auto *options = r.page.findChild<QFrame *>(QStringLiteral("PNL_OPTION"));
        QVERIFY(options);
        options->show();

        r.panel->proc_Load_Menu_Board();
        QCOMPARE(options->isHidden(), rebuilt);
        QVERIFY(!r.builtStale);
        QVERIFY(r.builtName.isEmpty()); // the filters of the board now shown
        QCOMPARE(r.builtStore, QStringLiteral("S1"));
    }

    // An initial button filters the board by its initials (the build takes its tag) and points the wheel at
    // the filters; a price band change goes back to all initials.
    void menuBoardInitialFiltersTheBuild_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("hint");
        QTest::newRow("ㄱ-ㄴ") << "CBT_ST_ACC" << 1 << "ㄱ-ㄴ";
        QTest::newRow("ㅁ-ㅂ takes ㅃ too") << "cxButton5" << 3 << "ㅁ-ㅃ";
        QTest::newRow("others") << "cxButton15" << 8 << "기타";
    }
    void menuBoardInitialFiltersTheBuild()
    {
        QFETCH(QString, button);
        QFETCH(int, tag);
        QFETCH(QString, hint);
        MenuBoardRig r;
        r.wheel = 1;
        r.build();
        QCOMPARE(r.panel->initialFilter(), 0);
        QCOMPARE(r.panel->initialHint(), QStringLiteral("전체"));

        auto *initial = r.page.findChild<QPushButton *>(button);
        QVERIFY(initial);
        QTest::mouseClick(initial, Qt::LeftButton);
        QVERIFY(initial->isChecked());
        QCOMPARE(r.panel->initialFilter(), tag);
        QCOMPARE(r.panel->initialHint(), hint);
        QCOMPARE(r.builtInitial, QString::number(tag));
        QCOMPARE(r.wheel, 0);

        r.page.findChild<QComboBox *>(QStringLiteral("CCB_CHARGE"))->setCurrentIndex(2);
        QCOMPARE(r.panel->initialFilter(), 0);
        QVERIFY(r.page.findChild<QPushButton *>(QStringLiteral("CBT_ST_ALL"))->isChecked());
        QCOMPARE(r.builtInitial, QStringLiteral("0"));
        QCOMPARE(r.builtBand, QStringLiteral("2"));
    }

    // The money section alone: the save reads the pay kind of the button it put down (a modified prepaid
    // order the kind code it kept) and the amounts of the goods section's boxes; leaving the money box with
    // more than the customer's balance tells so and brings the money tab forward instead of recomputing.
    void moneyReadsItsPayKindAndGuardsTheBalance_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("prepaidTyped");
        QTest::addColumn<bool>("over");
        QTest::newRow("card within the balance") << int(PayKind::Card) << false << "1"
                                                 << "1002"
                                                 << "5,000" << false;
        QTest::newRow("cash, the whole balance") << int(PayKind::Cash) << false << "1"
                                                 << "1001"
                                                 << "10,000" << false;
        QTest::newRow("prepaid new order") << int(PayKind::Prepaid) << false << "2"
                                           << ""
                                           << "0" << false;
        QTest::newRow("prepaid modified, over") << int(PayKind::Prepaid) << true << "2"
                                                << "1003"
                                                << "12,000" << true;
    }
    void moneyReadsItsPayKindAndGuardsTheBalance()
    {
        QFETCH(int, kind);
        QFETCH(bool, modifying);
        QFETCH(QString, prepaidTyped);
        QFETCH(bool, over);
        GlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        int recharges = 0, tabShown = 0;
        MoneyLinks links;
        links.modifying = [modifying] { return modifying; };
        links.recharge = [&recharges] { ++recharges; };
        links.customerMoney = [] { return QStringLiteral("10,000"); };
        links.showPrepaidTab = [&tabShown] { ++tabShown; };
        MoneyPanel panel(&page, links);
        auto *row = new QHBoxLayout(&page);
        panel.buildPayKinds(&page, row);
        AmountBoxes boxes;
        for (QLineEdit **e : {&boxes.goods, &boxes.discount, &boxes.service, &boxes.prepaid, &boxes.amount, &boxes.cup})
            *e = new QLineEdit(QStringLiteral("0"), &page);
        panel.bindPayment(boxes);
        QCOMPARE(panel.payKind(), PayKind::Card);
        QVERIFY(!panel.isPrepaid());

        boxes.goods->setText(QStringLiteral("23,000"));
        boxes.amount->setText(QStringLiteral("20,000"));
        boxes.prepaid->setText(prepaidTyped);
        panel.setPrepaidKindCode(QStringLiteral("1003"));
        panel.setPayKind(PayKind(kind));
        const PaymentValues v = panel.paymentValues();
        QCOMPARE(int(v.kind), kind);
        QCOMPARE(panel.isPrepaid(), PayKind(kind) == PayKind::Prepaid);
        QTEST(v.chargeType, "charge");
        QTEST(v.payType, "pay");
        QCOMPARE(v.goods, qint64(23000));
        QCOMPARE(v.amount, qint64(20000));
        QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("btnCardPayed"))->isChecked(),
                 PayKind(kind) == PayKind::Card);

        panel.prepaidBoxLeft();
        QCOMPARE(tabShown, over ? 1 : 0);
        QCOMPARE(recharges, over ? 0 : 1);
        QCOMPARE(calls.boxes.size(), over ? 1 : 0);
    }

    // The customer section alone: Enter in the phone box of a page without a store tells so and looks
    // nothing up; an opening forgets the record and its lists, and keeps the caller's numbers only when a
    // call opened the page.
    void customerOpeningKeepsOnlyTheCaller_data()
    {
        QTest::addColumn<bool>("fromCall");
        QTest::newRow("opened by a call") << true;
        QTest::newRow("opened by the user") << false;
    }
    void customerOpeningKeepsOnlyTheCaller()
    {
        QFETCH(bool, fromCall);
        GlobalsKept kept;
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget page;
        CustomerLinks links;
        links.page = &page;
        links.storeNo = [] { return QString(); };
        links.storesListed = [] { return true; };
        links.modifying = [] { return false; };
        CustomerPanel panel(&page, links);
        auto *root = new QVBoxLayout(&page);
        panel.buildCustomerArea(&page);
        root->addWidget(panel.area());
        auto *hidden = new QWidget(&page);
        panel.buildHiddenFields(hidden, new QHBoxLayout(hidden));
        auto *timeRow = new QWidget(&page);
        QLineEdit *sameDay = panel.buildSameDayName(timeRow);
        auto *tab = new QWidget(&page);
        new QVBoxLayout(tab);
        panel.buildRecordTab(tab, new QLabel(tab), new QLabel(tab));
        panel.bindCustomerArea();

        auto *phone = page.findChild<QLineEdit *>(QStringLiteral("CTE_CU_TEL"));
        QVERIFY(phone);
        QTest::keyClicks(phone, QStringLiteral("01012345678"));
        QTest::keyClick(phone, Qt::Key_Return);
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes.size(), 1);

        panel.setCustomerNo(QStringLiteral("C0001"));
        page.findChild<QLineEdit *>(QStringLiteral("CTE_CU_NAME"))->setText(QStringLiteral("홍길동"));
        page.findChild<QLineEdit *>(QStringLiteral("CTE_CU_MEMO"))->setText(QStringLiteral("단골"));
        page.findChild<QLineEdit *>(QStringLiteral("CTE_VELTO_PAY"))->setText(QStringLiteral("5,000"));
        panel.setCallerPhone(QStringLiteral("010-1234-5678"));
        sameDay->setText(QStringLiteral("김민수"));
        panel.setOrderCount(QStringLiteral("3"));
        page.findChild<QComboBox *>(QStringLiteral("CCB_GENDER"))->setCurrentIndex(2);
        auto *past = qobject_cast<QStandardItemModel *>(panel.pastOrders());
        QVERIFY(past);
        past->appendRow(new QStandardItem(QStringLiteral("26010001")));
        QCOMPARE(panel.typedValues().size(), 3);

        panel.clearCustomer(fromCall);
        QVERIFY(panel.customerNo().isEmpty());
        QVERIFY(panel.name().isEmpty());
        QVERIFY(panel.memo().isEmpty());
        QVERIFY(panel.moneyBalance().isEmpty());
        QVERIFY(panel.orderCount().isEmpty());
        QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("CCB_GENDER"))->currentIndex(), 0);
        QCOMPARE(past->rowCount(), 0);
        QCOMPARE(panel.phone().isEmpty(), !fromCall);
        // The name is the previous customer's record, not the caller's: a call does not keep it.
        QVERIFY(panel.sameDayName().isEmpty());
        QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edtCuTel"))->text().isEmpty(), !fromCall);
    }
};

QTEST_MAIN(TstIntakePanelLinks)
#include "tst_intakepanellinks.moc"
