/*
 * Builds the settings window, shows the current settings in it and stores a choice on these pages
 * as soon as it is made. The constructor creates the tabs and wires the controls; proc_init() must
 * follow to fill them, and from then on showEvent() refreshes the device frames. Filling must not
 * look like a user's choice: most radios and the combo boxes listen to clicked and activated,
 * which setting a value in code does not emit, while controls wired to toggled or itemChanged are
 * filled with their signals blocked.
 */
#include "mainwindow/settings/frm_config.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/syshelpers.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/past/frm_ord_old.h"
#include "session/settings/config_logic.h"
#include "session/settings/settings.h"
#include "session/settings/settings_keys.h"
#include "widgets/widgethelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TFRM_CONFIG *FRM_CONFIG = nullptr;

namespace {

// For ASCII object names and settings keys only; the Korean captions use QStringLiteral because
// Latin-1 would garble them.
QString L(const char *s)
{
    return QString::fromLatin1(s);
}

QRadioButton *radio(const char *name, const QString &caption, QWidget *parent)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(L(name));
    return r;
}

QGroupBox *group(const QString &caption, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    new QVBoxLayout(g);
    return g;
}

// The box has to come from group(), which gives it the layout used here; a plain QGroupBox has
// none and layout() would be null.
void add(QGroupBox *g, QWidget *w)
{
    g->layout()->addWidget(w);
}

// Ties a colour box to its setting: name is the object name loadBasicPages() searches for, key the
// settings entry the choice is written to and looked up by.
struct ColourPicker
{
    const char *name;
    const char *key;
};
// One row is enough for a further colour: buildBasicPage() makes and wires the box from it, and
// loadBasicPages() fills it.
const ColourPicker colourPickers[] = {
    {"ccbNormalBColor", "ColorNormalB"},
    {"ccbNormalFColor", "ColorNormalF"},
    {"ccbStOrdNoCheckBColor", "ColorOrdStNoChkB"},
    {"ccbStOrdNoCheckFColor", "ColorOrdStNoChkF"},
    {"ccbOrdDvryNotAddrBColor", "ColorOrdDvryNoAddrB"},
    {"ccbOrdCardCancelFColor", "ColorOrdCardCancelF"},
};

// The thirteen colours every picker offers.
const QList<QPair<QString, QColor>> &pickerColours()
{
    // The QColor becomes the item data of each box and is matched by value on loading, so a stored
    // colour that is not in this list cannot be selected.
    static const QList<QPair<QString, QColor>> colours = {
        {QStringLiteral("검정"), QColor(0, 0, 0)},     {QStringLiteral("흰색"), QColor(255, 255, 255)},
        {QStringLiteral("빨강"), QColor(255, 0, 0)},   {QStringLiteral("주황"), QColor(255, 128, 0)},
        {QStringLiteral("노랑"), QColor(255, 255, 0)}, {QStringLiteral("라임"), QColor(0, 255, 0)},
        {QStringLiteral("초록"), QColor(0, 128, 0)},   {QStringLiteral("아쿠아"), QColor(0, 255, 255)},
        {QStringLiteral("자홍"), QColor(255, 0, 255)}, {QStringLiteral("보라"), QColor(128, 0, 128)},
        {QStringLiteral("남색"), QColor(0, 0, 128)},   {QStringLiteral("하늘"), QColor(166, 202, 240)},
        {QStringLiteral("파랑"), QColor(0, 0, 255)},
    };
    return colours;
}

} // namespace

void TFRM_CONFIG::tellSaved(bool saved)
{
    if (saved)
        func_ShowMsg(QStringLiteral("저장했습니다."), QStringLiteral("I"));
    else
        func_ShowMsg(QStringLiteral("저장에 실패하였습니다."), QStringLiteral("E"));
}

TFRM_CONFIG::TFRM_CONFIG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CONFIG"));
    setWindowTitle(QStringLiteral("설정하기"));
    // Closing the window deletes it with all its pages, so showing the settings again takes a new
    // instance and another proc_init().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    root->addWidget(cxPageControl1);

    // Returns the page widget itself, because the visibility calls here and in proc_init() find a
    // tab by passing that widget to indexOf().
    auto page = [this](QWidget *w, const char *name, const QString &caption) {
        w->setObjectName(L(name));
        // Each page scrolls on its own below the tabs.
        kv::scrollContents(w);
        cxPageControl1->addTab(w, caption);
        return w;
    };
    cxTabSheet6 = page(buildBasicPage(), "cxTabSheet6", QStringLiteral("기본설정"));
    cxTabSheet7 = page(buildBasicPage2(), "cxTabSheet7", QStringLiteral("기본설정2"));
    cxTabSheet1 = page(buildPrinterPage(), "cxTabSheet1", QStringLiteral("프린터기설정"));
    cxTabSheet2 = page(buildCidPage(), "cxTabSheet2", QStringLiteral("CID설정"));
    cxTabSheet8 = page(buildAppPage(), "cxTabSheet8", QStringLiteral("주문어플브랜드매칭"));
    cxTabSheet3 = page(buildRegionPage(), "cxTabSheet3", QStringLiteral("지역"));

    // The device pages are for users of grade 3 or better.
    const bool devices = func_HasAuthGrade(3);
    // The tabs are hidden, not removed: indexOf() still finds the pages and proc_init() still
    // fills their controls.
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(cxTabSheet1), devices);
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(cxTabSheet2), devices);
}

// The object name doubles as the key into the switch table. A name found there gets a writer that
// stores each toggle; a name not found gives a working box that saves nothing. The writer listens
// to toggled, which setChecked() emits as well, so code that fills the box must block its signals.
QCheckBox *TFRM_CONFIG::switchBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(L(name));
    const kv::config::SwitchKey *entry = kv::config::findSwitch(L(name));
    // The lambda keeps the pointer, so the table entry has to live at least as long as the box.
    if (entry)
        connect(box, &QCheckBox::toggled, this,
                [entry](bool on) { kv::config::writeSwitch(kv::settings::settingsFile(), *entry, on); });
    return box;
}

// Only builds and wires the controls; the values come later from loadBasicPages(), which finds
// many of them by object name, so a renamed control would no longer be filled.
QWidget *TFRM_CONFIG::buildBasicPage()
{
    auto *w = new QWidget;
    auto *grid = new QGridLayout(w);

    auto *alarms = group(QStringLiteral("알림음 설정"), w);
    add(alarms, switchBox("CCB_ALAM_LOGIN", QStringLiteral("로그인"), alarms));
    add(alarms, switchBox("CCB_ALAM_1001", QStringLiteral("신규접수"), alarms));
    add(alarms, switchBox("CCB_ALAM_3001", QStringLiteral("배차"), alarms));
    add(alarms, switchBox("CCB_ALAM_3003", QStringLiteral("출발"), alarms));
    add(alarms, switchBox("CCB_ALAM_4001", QStringLiteral("완료"), alarms));
    add(alarms, switchBox("chkAlarmMessage", QStringLiteral("메세지"), alarms));
    grid->addWidget(alarms, 0, 0);

    auto *msg = group(QStringLiteral("메세지박스"), w);
    add(msg, switchBox("CCB_AUTO_CLOSE", QStringLiteral("자동닫기"), msg));
    const char *timeNames[3] = {"CRB_MSG_TIME1", "CRB_MSG_TIME2", "CRB_MSG_TIME3"};
    const QString timeCaptions[3] = {QStringLiteral("1초"), QStringLiteral("1.5초"), QStringLiteral("2초")};
    // The index couples name, caption and tag, and loadBasicPages() checks the radio by the same
    // index, so these arrays and msgTimeTags must keep one order.
    for (int i = 0; i < 3; ++i) {
        CRB_MSG_TIME[size_t(i)] = radio(timeNames[i], timeCaptions[i], msg);
        const int tag = kv::config::msgTimeTags[i];
        CRB_MSG_TIME[size_t(i)]->setProperty("Tag", tag);
        connect(CRB_MSG_TIME[size_t(i)], &QRadioButton::clicked, this, [this, tag] { CRB_MSG_TIME1Click(tag); });
        add(msg, CRB_MSG_TIME[size_t(i)]);
    }
    add(msg, switchBox("CCB_AUTO_Alram", QStringLiteral("메세지알림"), msg));
    grid->addWidget(msg, 0, 1);

    auto *tree = group(QStringLiteral("가맹점 트리"), w);
    add(tree, switchBox("chkTreeStoreExpand", QStringLiteral("확장"), tree));
    // Only the display is off: the switch inside still exists and can be found by its name.
    tree->setVisible(false);
    grid->addWidget(tree, 0, 2);

    auto *cols = group(QStringLiteral("주문내역 컬럼 삭제"), w);
    CHK_ORD_GRID = new QListWidget(cols);
    CHK_ORD_GRID->setObjectName(QStringLiteral("CHK_ORD_GRID"));
    // itemChanged also fires when code changes an item, which is why proc_Ord_Grid_Load() blocks
    // the list while filling it; otherwise filling would rewrite the stored column choice row by
    // row.
    connect(CHK_ORD_GRID, &QListWidget::itemChanged, this, [this] { CHK_ORD_GRIDClickCheck(); });
    add(cols, CHK_ORD_GRID);
    grid->addWidget(cols, 1, 0, 2, 1);

    auto *notice = group(QStringLiteral("공지 설정 알림"), w);
    auto *once = radio("cxRadioButton1", QStringLiteral("1번"), notice);
    auto *repeat = radio("cxRadioButton2", QStringLiteral("연속(확인시까지)"), notice);
    add(notice, once);
    add(notice, repeat);
    // One connection serves both radios. They exclude each other, so choosing the repeating one
    // unchecks this one and stores "1", and choosing this one stores "0".
    connect(once, &QRadioButton::toggled, this, [](bool on) {
        kv::settings::writeSetting(kv::settings::settingsFile(), QStringLiteral("User"), QStringLiteral("NOTICE_ALAM"),
                                   on ? QStringLiteral("0") : QStringLiteral("1"));
    });
    grid->addWidget(notice, 1, 1);

    gbTransApp = group(QStringLiteral("외부연동 프로그램"), w);
    gbTransApp->setObjectName(QStringLiteral("gbTransApp"));
    btnTransAppExec = new QPushButton(QStringLiteral("프로그램 실행"), gbTransApp);
    btnTransAppExec->setObjectName(QStringLiteral("btnTransAppExec"));
    connect(btnTransAppExec, &QPushButton::clicked, this, [this] { btnTransAppExecClick(); });
    add(gbTransApp, btnTransAppExec);
    add(gbTransApp, switchBox("chkTransAppAuto", QStringLiteral("자동 실행"), gbTransApp));
    grid->addWidget(gbTransApp, 1, 2);

    auto *orders = group(QStringLiteral("주문내역"), w);
    CCB_FONT_SIZE = new QComboBox(orders);
    CCB_FONT_SIZE->setObjectName(QStringLiteral("CCB_FONT_SIZE"));
    CCB_FONT_SIZE->addItems(kv::config::fontSizeItems());
    connect(CCB_FONT_SIZE, &QComboBox::activated, this, [this] { CCB_FONT_SIZEPropertiesCloseUp(); });
    add(orders, new QLabel(QStringLiteral("글자크기"), orders));
    add(orders, CCB_FONT_SIZE);
    grid->addWidget(orders, 2, 1);

    auto *intake = group(QStringLiteral("메뉴판 새창"), w);
    add(intake, switchBox("chkMenuNewPop", QStringLiteral("새창으로 메뉴판"), intake));
    add(intake, switchBox("chkSearchAutoAddr", QStringLiteral("자주쓰는 명칭"), intake));
    add(intake, switchBox("chkSearchAutoDaum", QStringLiteral("Daum 검색"), intake));
    add(intake, switchBox("chkViewAddrDetail", QStringLiteral("지번/도로명 표시"), intake));
    grid->addWidget(intake, 2, 2);

    auto *board = group(QStringLiteral("관제설정"), w);
    radOrdWkControl = radio("radOrdWkControl", QStringLiteral("주문관제"), board);
    radWorkWkControl = radio("radWorkWkControl", QStringLiteral("배송원관제"), board);
    radMapWkControl = radio("radMapWkControl", QStringLiteral("지도관제"), board);
    // Each pair of layout radios gets a parent of its own, because radios outside a button group
    // exclude each other per parent. Under one common parent, choosing a map layout would clear
    // the layout chosen for the rider board.
    auto *workLayout = new QWidget(board);
    auto *wl = new QHBoxLayout(workLayout);
    radWorkWkControl2001Up = radio("radWorkWkControl2001Up", QStringLiteral("위로표시"), workLayout);
    radWorkWkControl2001Left = radio("radWorkWkControl2001Left", QStringLiteral("왼쪽표시"), workLayout);
    wl->addWidget(radWorkWkControl2001Up);
    wl->addWidget(radWorkWkControl2001Left);
    auto *mapLayout = new QWidget(board);
    auto *ml = new QHBoxLayout(mapLayout);
    radMapWkRight = radio("radMapWkRight", QStringLiteral("주문 + 배송원"), mapLayout);
    radMapWkLeft = radio("radMapWkLeft", QStringLiteral("배송원 + 주문"), mapLayout);
    ml->addWidget(radMapWkRight);
    ml->addWidget(radMapWkLeft);
    auto *boards = new QButtonGroup(board);
    for (QRadioButton *r : {radOrdWkControl, radWorkWkControl, radMapWkControl})
        boards->addButton(r);
    for (QWidget *x : {static_cast<QWidget *>(radOrdWkControl), static_cast<QWidget *>(radWorkWkControl), workLayout,
                       static_cast<QWidget *>(radMapWkControl), mapLayout})
        add(board, x);
    // clicked runs the handler once for a choice; toggled would run it a second time for the radio
    // that loses its check.
    for (QRadioButton *r : {radOrdWkControl, radWorkWkControl, radMapWkControl})
        connect(r, &QRadioButton::clicked, this, [this] { radOrdWkControlClick(); });
    for (QRadioButton *r : {radWorkWkControl2001Up, radWorkWkControl2001Left, radMapWkRight, radMapWkLeft})
        connect(r, &QRadioButton::clicked, this, [this] { radWorkWkControl2001UpClick(); });
    grid->addWidget(board, 3, 0);

    auto *serial = group(QStringLiteral("시리얼 번호"), w);
    CTE_SERIAL_NO = new QLineEdit(serial);
    CTE_SERIAL_NO->setObjectName(QStringLiteral("CTE_SERIAL_NO"));
    CTE_SERIAL_NO->setReadOnly(true);
    add(serial, CTE_SERIAL_NO);
    grid->addWidget(serial, 3, 1);

    auto *colours = group(QStringLiteral("주문리스트 색상"), w);
    for (const ColourPicker &p : colourPickers) {
        auto *box = new QComboBox(colours);
        box->setObjectName(L(p.name));
        for (const auto &[caption, colour] : pickerColours())
            box->addItem(caption, colour);
        const QString key = L(p.key);
        // The colour is read from the item data, so the captions can change without touching
        // stored settings.
        connect(box, &QComboBox::activated, this, [box, key] {
            kv::settings::writeUserColour(kv::settings::settingsFile(), key, box->currentData().value<QColor>());
        });
        add(colours, box);
    }
    grid->addWidget(colours, 3, 2);

    auto *sameDay = group(QStringLiteral("배달 주문 조회 설정"), w);
    sameDay->setObjectName(QStringLiteral("pnlSameDaySearch"));
    add(sameDay, switchBox("chkNormal", QStringLiteral("일반배송"), sameDay));
    add(sameDay, switchBox("chkSameDay", QStringLiteral("당일배송"), sameDay));
    add(sameDay, switchBox("chkSameDayHub", QStringLiteral("물류배송"), sameDay));
    grid->addWidget(sameDay, 4, 0);
    return w;
}

QWidget *TFRM_CONFIG::buildBasicPage2()
{
    auto *w = new QWidget;
    // Two columns: the list settings on the left, the change times of the four stages on the right, so
    // that the page shows whole on one screen.
    auto *columns = new QHBoxLayout(w);
    auto *v = new QVBoxLayout;
    auto *stagesColumn = new QVBoxLayout;
    columns->addLayout(v, 1);
    columns->addLayout(stagesColumn, 1);
    // Captures nothing, so the click lambdas can hold copies of it after this function has
    // returned.
    auto writer = [](const char *key, const QString &value) {
        kv::settings::writeSetting(kv::settings::settingsFile(), QStringLiteral("User"), L(key), value);
    };

    auto *focus = group(QStringLiteral(" 배달&&테이크 리스트 초점 "), w);
    auto *sel = radio("radOrdFocusSelect", QStringLiteral("선택따라가기(기존)"), focus);
    auto *pos = radio("radOrdFocusViewPos", QStringLiteral("보는화면유지(스크롤위치)"), focus);
    add(focus, sel);
    add(focus, pos);
    connect(sel, &QRadioButton::clicked, this, [writer] { writer("ORDER_FOCUS_VIEW", QStringLiteral("0")); });
    connect(pos, &QRadioButton::clicked, this, [writer] { writer("ORDER_FOCUS_VIEW", QStringLiteral("1")); });
    v->addWidget(focus);

    auto *cook = group(QStringLiteral(" 주문리스트 조리시간 표시 설정 "), w);
    const char *cookNames[3] = {"radCookDateView1", "radCookDateView2", "radCookDateView3"};
    const QString cookCaptions[3] = {QStringLiteral("조리완료까지 남은시간(기존)"), QStringLiteral("조리 시간 표시"),
                                     QStringLiteral("조리 소요 시간")};
    for (int i = 0; i < 3; ++i) {
        auto *r = radio(cookNames[i], cookCaptions[i], cook);
        add(cook, r);
        // The stored value is the index plus one: the third radio, i = 2, stores "3", which
        // loadBasicPages() turns back into radCookDateView3.
        const QString value = QString::number(i + 1);
        connect(r, &QRadioButton::clicked, this, [writer, value] { writer("COOK_VIEW_TYPE", value); });
    }
    v->addWidget(cook);

    const char *stages[4] = {"2001", "3001", "3003", "4001"};
    const QString stageCaptions[4] = {QStringLiteral("요청으로 변경된 "), QStringLiteral("배차"),
                                      QStringLiteral("출발"), QStringLiteral("완료")};
    const QString valueCaptions[3] = {QStringLiteral("처리시간(경과시간) ex)12:00(2분)"),
                                      QStringLiteral("처리시간 ex)12:00"), QStringLiteral("경과시간 ex)2분")};
    // s is the stage's place in the list and goes into Tag; k is the form of display and becomes
    // the last character of the name. radOrdChgTime3003_1 is therefore stage 2 with value "1". The
    // click handler takes the value from that one character, so k must stay a single digit, and
    // loadBasicPages() builds the same names from its own copy of the stage list.
    for (int s = 0; s < 4; ++s) {
        auto *g = group(stageCaptions[s], w);
        g->setProperty("Tag", s);
        for (int k = 0; k < 3; ++k) {
            auto *r = new QRadioButton(valueCaptions[k], g);
            r->setObjectName(QStringLiteral("radOrdChgTime%1_%2").arg(L(stages[s])).arg(k));
            r->setProperty("Tag", s);
            connect(r, &QRadioButton::clicked, this, [this, r] { radOrdChgTime2001_0Click(r); });
            add(g, r);
        }
        stagesColumn->addWidget(g);
    }
    stagesColumn->addStretch();

    auto *add2 = group(QStringLiteral(" 전체경과시간 표시 설정 "), w);
    auto *t1 = radio("crBtnAddTime1001", QStringLiteral("접수시간부터"), add2);
    auto *t2 = radio("crBtnAddTime2001", QStringLiteral("배달요청시간부터"), add2);
    add(add2, t1);
    add(add2, t2);
    connect(t1, &QRadioButton::clicked, this, [writer] { writer("AddTimeViewType", QStringLiteral("1")); });
    connect(t2, &QRadioButton::clicked, this, [writer] { writer("AddTimeViewType", QStringLiteral("2")); });
    v->addWidget(add2);

    v->addWidget(switchBox("chkOrdConfirmMsg", QStringLiteral("지정배차 확인시 메세지 사용"), w));
    cxButton10 = new QPushButton(QStringLiteral("로그인 유지시간 설정"), w);
    cxButton10->setObjectName(QStringLiteral("cxButton10"));
    connect(cxButton10, &QPushButton::clicked, this, [this] { cxButton10Click(); });
    v->addWidget(cxButton10);
    cxButton2 = new QPushButton(QStringLiteral("아크로 에디트 설치"), w);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    v->addWidget(cxButton2);
    v->addStretch();
    return w;
}

// Fills every page from the current settings and adapts the tabs to the edition and the user's
// type, so USER_INFO and USER_SET must hold their values by then.
void TFRM_CONFIG::proc_init()
{
    // From the first fill on, showEvent() may refresh the device frames; a showing before it
    // leaves them alone.
    ++m_inits;
    // This can only take the tab away: a tab the constructor hid because of the user's grade is
    // not brought back for other editions. The page is still loaded below.
    if (gi_EditionIndex == 2)
        cxPageControl1->setTabVisible(cxPageControl1->indexOf(cxTabSheet2), false);
    loadBasicPages();
    loadPrinterPage();
    loadCidPages();
    // An empty type code becomes a null QChar. That character sorts below '5', so without the
    // isNull() test further down a user without a type would keep the app tab.
    const QChar kind = USER_INFO.USER_TYPE_CD.str().isEmpty() ? QChar() : USER_INFO.USER_TYPE_CD.str().at(0);
    const bool agentKind = kind == QLatin1Char('5');
    gbTransApp->setEnabled(agentKind);
    // A type such as '1' keeps the app tab, while '5', '7' or an empty type loses it. The page is
    // loaded in both cases, so its controls are filled even while hidden.
    if (!kind.isNull() && kind < QLatin1Char('5')) {
        loadAppPage();
    } else {
        cxPageControl1->setTabVisible(cxPageControl1->indexOf(cxTabSheet8), false);
        loadAppPage();
    }
    proc_Addr_Init();
    cxPageControl1->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(0);
}

void TFRM_CONFIG::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing (not a restore of the main window) fills the device frames again: after "동기화" or a
    // printer installed meanwhile, lists filled once would be stale.
    if (!event->spontaneous() && m_inits > 0)
        fillDeviceFrames();
}

// Copies the settings into the controls of both basic pages without storing anything back. It can
// run again on a filled window, so it also has to clear what an earlier run checked.
void TFRM_CONFIG::loadBasicPages()
{
    // The search covers the whole window, so a switch is filled whichever tab holds it, and a
    // table entry without a box is passed over.
    for (const kv::config::SwitchKey &s : kv::config::switchKeys())
        if (auto *box = findChild<QCheckBox *>(L(s.control))) {
            // Without the block, setChecked() would emit toggled and the writer from switchBox()
            // would store the value just read.
            const QSignalBlocker block(box);
            box->setChecked(kv::config::switchShowsOn(s));
        }
    const auto time = kv::config::msgTimeRadio(USER_SET.MsgTime);
    for (int i = 0; i < 3; ++i) {
        // A time outside the three tags checks none of the radios.
        CRB_MSG_TIME[size_t(i)]->setAutoExclusive(false);
        // Qt refuses to uncheck the checked radio of an exclusive set, so exclusivity is lifted
        // around the change and put back afterwards.
        CRB_MSG_TIME[size_t(i)]->setChecked(time && *time == i);
        CRB_MSG_TIME[size_t(i)]->setAutoExclusive(true);
    }
    CCB_FONT_SIZE->setCurrentIndex(kv::config::fontSizeIndex(USER_SET.FONT_SIZE));
    CTE_SERIAL_NO->setText(USER_INFO.MC.str());

    // Only "0" means a single alarm; any other text, an empty one included, shows as the repeating
    // one.
    const QString notice = USER_SET.NOTICE_ALAM.str();
    {
        auto *once = findChild<QRadioButton *>(QStringLiteral("cxRadioButton1"));
        auto *repeat = findChild<QRadioButton *>(QStringLiteral("cxRadioButton2"));
        // Checking either radio can flip the other, and a toggled from the first would store the
        // setting again, so both are blocked.
        const QSignalBlocker b1(once), b2(repeat);
        (notice == QLatin1String("0") ? once : repeat)->setChecked(true);
    }

    // The type picks the board, and the view number picks a layout within it: type "2" with view 1
    // shows "up" and any other view "left"; type "3" with view 3 shows orders before riders and
    // any other view the reverse. The pair of the board not in use stays as it was, and a type
    // outside "1" to "3" checks nothing.
    const QString type = USER_SET.ViewWorkControlType.str();
    const int view = USER_SET.WorkWkControlView;
    if (type == QLatin1String("1")) {
        radOrdWkControl->setChecked(true);
    } else if (type == QLatin1String("2")) {
        radWorkWkControl->setChecked(true);
        (view == 1 ? radWorkWkControl2001Up : radWorkWkControl2001Left)->setChecked(true);
    } else if (type == QLatin1String("3")) {
        radMapWkControl->setChecked(true);
        (view == 3 ? radMapWkRight : radMapWkLeft)->setChecked(true);
    }

    for (const ColourPicker &p : colourPickers) {
        auto *box = findChild<QComboBox *>(L(p.name));
        // The key leads to a pointer to a member of USER_SET, through which the colour in use is
        // read. An unknown key or a colour the list does not offer gives -1, and the box keeps the
        // entry it shows.
        const auto *colourKey = kv::settings::detail::findColour(L(p.key));
        const int at = colourKey ? box->findData(USER_SET.*colourKey->field) : -1;
        if (at >= 0)
            box->setCurrentIndex(at);
    }

    // Passing false cannot clear the radio that is checked at the moment, as Qt keeps one checked
    // in an exclusive set; the true given to its neighbour does that. A COOK_VIEW_TYPE outside "1"
    // to "3" therefore leaves the previous radio checked.
    auto check = [this](const char *name, bool on) {
        if (auto *r = findChild<QRadioButton *>(L(name)))
            r->setChecked(on);
    };
    // Any value but "0" counts as keeping the scroll position, so one of the two radios is checked
    // even for an empty setting.
    const bool focusSel = USER_SET.ORDER_FOCUS_VIEW.str() == QLatin1String("0");
    check("radOrdFocusSelect", focusSel);
    check("radOrdFocusViewPos", !focusSel);
    const QString cook = USER_SET.COOK_VIEW_TYPE.str();
    check("radCookDateView1", cook == QLatin1String("1"));
    check("radCookDateView2", cook == QLatin1String("2"));
    check("radCookDateView3", cook == QLatin1String("3"));
    const char *stages[4] = {"2001", "3001", "3003", "4001"};
    for (int s = 0; s < 4; ++s) {
        const QString v = kv::config::stageTimeValue(USER_SET.ORDER_TIME_VIEW.str(), s);
        // "0" and "1" pick the first and second form, and anything else the third, so each stage
        // ends with one radio checked. For stage 2 with "1" the name built below is
        // radOrdChgTime3003_1.
        const int k = v == QLatin1String("0") ? 0 : v == QLatin1String("1") ? 1 : 2;
        check(QStringLiteral("radOrdChgTime%1_%2").arg(L(stages[s])).arg(k).toLatin1().constData(), true);
    }
    const bool fromIntake = USER_SET.AddTimeViewType.str() == QLatin1String("1");
    check("crBtnAddTime1001", fromIntake);
    check("crBtnAddTime2001", !fromIntake);
    proc_Ord_Grid_Load();
}

// Stores the radio's tag from msgTimeTags, not its index; msgTimeRadio() finds the index again on
// loading.
void TFRM_CONFIG::CRB_MSG_TIME1Click(int tag)
{
    kv::settings::writeNumber(kv::settings::settingsFile(), QStringLiteral("User"), QStringLiteral("MsgTime"), tag);
}

void TFRM_CONFIG::CCB_FONT_SIZEPropertiesCloseUp()
{
    const int size = kv::config::fontSizeFromText(CCB_FONT_SIZE->currentText());
    kv::settings::writeNumber(kv::settings::settingsFile(), QStringLiteral("User"), QStringLiteral("FONT_SIZE"), size);
    // applyGridFontSize() is given no size, so the running settings must hold the new one before
    // it is called.
    USER_SET.FONT_SIZE = size;
    // The order grids take the size at once.
    if (FRM_ORD)
        FRM_ORD->applyGridFontSize();
}

// Works out the chosen board from the radios and stores its type together with the layout number.
// For "2" and "3", first tells whether the first radio of that board's layout pair is checked; for
// "1" it stays false because that board has no pair.
void TFRM_CONFIG::radOrdWkControlClick()
{
    QString type;
    bool first = false;
    if (radOrdWkControl->isChecked()) {
        type = QStringLiteral("1");
    } else if (radWorkWkControl->isChecked()) {
        type = QStringLiteral("2");
        first = radWorkWkControl2001Up->isChecked();
    } else if (radMapWkControl->isChecked()) {
        type = QStringLiteral("3");
        first = radMapWkRight->isChecked();
    } else {
        // With no board checked there is nothing to store, and the settings stay as they are.
        return;
    }
    // chooseBoard() gets the new choice and the values in use, and decides both what to store and
    // whether the restart message is due. The result is stored with or without the message.
    const auto c = kv::config::chooseBoard(type, first, USER_SET.ViewWorkControlType.str(), USER_SET.WorkWkControlView);
    if (c.restartMessage)
        func_ShowMsg(kv::config::restartMessage, QStringLiteral("I"));
    auto &ini = kv::settings::settingsFile();
    kv::settings::writeSetting(ini, QStringLiteral("User"), QStringLiteral("VIEW_WORK_CONTROL"), c.type);
    kv::settings::writeNumber(ini, QStringLiteral("User"), QStringLiteral("WorkWkControlView"), c.view);
}

void TFRM_CONFIG::radWorkWkControl2001UpClick()
{
    const QString type = USER_SET.ViewWorkControlType.str();
    // The type in USER_SET decides which pair is read, not the radio that was clicked. For "2" the
    // layout is "up" unless "left" is checked, so an untouched pair counts as "up"; for any other
    // type the map pair is read.
    const bool first = type == QLatin1String("2") ? !radWorkWkControl2001Left->isChecked() : radMapWkRight->isChecked();
    const auto c = kv::config::chooseLayout(first, type, USER_SET.WorkWkControlView);
    if (c.restartMessage)
        func_ShowMsg(kv::config::restartMessage, QStringLiteral("I"));
    kv::settings::writeNumber(kv::settings::settingsFile(), QStringLiteral("User"), QStringLiteral("WorkWkControlView"),
                              c.view);
}

void TFRM_CONFIG::radOrdChgTime2001_0Click(QRadioButton *radio)
{
    if (!radio || !radio->isChecked())
        return;
    // The radio itself carries the choice: radOrdChgTime3001_2 gives the value "2" and its Tag the
    // index 1, so "2" is stored as ORDER_TIME_FORMAT_1.
    const QString value = radio->objectName().right(1);
    const int index = radio->property("Tag").toInt();
    // The message appears only if the value differs from the one in use, but the write below
    // happens either way.
    if (value != kv::config::stageTimeValue(USER_SET.ORDER_TIME_VIEW.str(), index))
        func_ShowMsg(kv::config::stageTimeMessage, QStringLiteral("I"));
    kv::settings::writeSetting(kv::settings::settingsFile(), QStringLiteral("User"),
                               QStringLiteral("ORDER_TIME_FORMAT_%1").arg(index), value);
}

// Rebuilds the column list from the captions in m_ordCaptions and the ORD_COLUMN section of the
// settings file. A checked row means that the column is hidden.
void TFRM_CONFIG::proc_Ord_Grid_Load()
{
    const QSignalBlocker block(CHK_ORD_GRID);
    CHK_ORD_GRID->clear();
    const QStringList lines = kv::settings::settingsFile().ReadSectionValues(QStringLiteral("ORD_COLUMN"));
    const QList<bool> hidden = kv::config::hiddenColumns(m_ordCaptions, lines);
    for (qsizetype i = 0; i < m_ordCaptions.size(); ++i) {
        // Giving the list as parent appends the item and hands over its ownership, so the clear()
        // above also deletes the items of an earlier fill.
        auto *item = new QListWidgetItem(m_ordCaptions[i], CHK_ORD_GRID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // value(i) answers false past the end, so a caption without an entry in the result is
        // shown as not hidden.
        item->setCheckState(hidden.value(i) ? Qt::Checked : Qt::Unchecked);
    }
}

// Any single change writes the state of all rows again. Captions and flags are collected in one
// pass, so the two lists have equal length and match by index.
void TFRM_CONFIG::CHK_ORD_GRIDClickCheck()
{
    QStringList captions;
    QList<bool> hidden;
    for (int i = 0; i < CHK_ORD_GRID->count(); ++i) {
        captions << CHK_ORD_GRID->item(i)->text();
        hidden << (CHK_ORD_GRID->item(i)->checkState() == Qt::Checked);
    }
    // The file is written before the grids are told to load, so that a grid reading its columns
    // from there finds the new choice.
    kv::config::writeHiddenColumns(kv::settings::settingsFile(), captions, hidden);
    // The board shows the new column choice at once.
    if (FRM_ORD)
        FRM_ORD->gridLayouts()->proc_Load_Grid();
    if (FRM_ORD_OLD)
        FRM_ORD_OLD->proc_Load_Grid();
}
