// The names page and the registration window.

#include "stores/places/namespage.h"

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "stores/places/wordaddr.h"
#include "stores/storegrid.h"
#include "stores/storeservices.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/pickers.h"
#include "widgets/web/webpage.h"
#include "widgets/web/webviewsink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEngineView>

// Searches the named places of one district in the address tree held in memory, and opens a web
// page on which new names are registered. The pickers form a chain: the province fills the
// districts, and the district fills the dongs and the place names. A search reads the pickers and
// the typed text, walks ADDR_LIST and rebuilds the grid without asking the server. The
// registration window is made on first use and kept; closing it hides it and asks the installed
// services to reload the system addresses.
TFRM_WORD_ADDR::TFRM_WORD_ADDR(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FRM_WORD_ADDR"));
    setWindowTitle(QStringLiteral("자주사용하는명칭등록"));
    resize(900, 700);
    Chromium1 = kv::newWebView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    sink = new kv::WebViewSink(Chromium1, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Chromium1);
}

// The event is ignored after hiding, so the window and its web view live on and the pointer in
// NamesPage stays valid for the next opening. The reload runs on every close, whether or not a
// name was registered, and is skipped when no services are installed.
void TFRM_WORD_ADDR::closeEvent(QCloseEvent *event)
{
    // Names registered on the page reach the address list.
    if (kv::stores::StoreScreenServices *s = kv::stores::installedStoreScreenServices())
        s->reloadSystemAddresses();
    hide();
    event->ignore();
}

namespace kv::stores {

namespace {

QList<kv::GridColumn> nameColumns()
{
    // The captions and the flags below are parallel lists of 17 entries, in the order in which
    // proc_Search_WordAddr appends its values. A new column needs a change in both lists, the loop
    // bound and that call.
    const char *captions[] = {"순번",   "주소",   "AddrNo",   "검색명칭",   "시/도", "구/군",
                              "법정동", "행정동", "지번주소", "도로명주소", "주소7", "주소9",
                              "건물명", "주소11", "주소12",   "좌표X",      "좌표Y"};
    const bool shown[] = {true, false, false, true, true,  true,  true,  true, true,
                          true, false, false, true, false, false, false, false};
    QList<kv::GridColumn> out;
    for (int i = 0; i < 17; ++i)
        out.append({QStringLiteral("W%1").arg(i), QString::fromUtf8(captions[i]), shown[i], !shown[i], false});
    return out;
}

} // namespace

NamesPage::NamesPage(QWidget *parent) : QWidget(parent), m_names(new kv::TextRowModel(nameColumns(), this))
{
    setObjectName(QStringLiteral("cxTabSheet3"));
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    CCB_WORD_ADDR1 = combo("CCB_WORD_ADDR1");
    CCB_WORD_ADDR2 = combo("CCB_WORD_ADDR2");
    CCB_WORD_ADDR3 = combo("CCB_WORD_ADDR3");
    cxComboBox5 = combo("cxComboBox5");
    // The entries are added before the signals are connected, so fillDongs doesn't run yet. Their
    // order matters: index 0 is tested as "법정동" in fillDongs and in the search.
    cxComboBox5->addItems({QStringLiteral("법정동"), QStringLiteral("행정동")});
    CCB_ADDR_NAME = combo("CCB_ADDR_NAME");
    CTE_ADDR_WORD_S3 = new QLineEdit(this);
    CTE_ADDR_WORD_S3->setObjectName(QStringLiteral("CTE_ADDR_WORD_S3"));
    CTE_ADDR_WORD_S3->setPlaceholderText(kSearchHint);
    btnGrpAllGoodsWordSearch2 = new QPushButton(QStringLiteral("찾기"), this);
    btnGrpAllGoodsWordSearch2->setObjectName(QStringLiteral("btnGrpAllGoodsWordSearch2"));
    cxButton5 = new QPushButton(QStringLiteral("등록"), this);
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    cxGridADDRGrpAll2 = makeGrid("cxGridADDRGrpAll2", m_names, this);
    auto *top = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{CCB_WORD_ADDR1, CCB_WORD_ADDR2, CCB_WORD_ADDR3, cxComboBox5, CTE_ADDR_WORD_S3,
                                          CCB_ADDR_NAME, btnGrpAllGoodsWordSearch2, cxButton5})
        top->addWidget(w);
    top->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(top);
    page->addWidget(cxGridADDRGrpAll2, 1);

    connect(CCB_WORD_ADDR1, &QComboBox::currentIndexChanged, this,
            [this] { proc_FillAddrCombo(1, CCB_WORD_ADDR1->currentText(), CCB_WORD_ADDR2); });
    connect(CCB_WORD_ADDR2, &QComboBox::currentIndexChanged, this, &NamesPage::fillDistrictPickers);
    // Switching between the two kinds of dong refills the dong picker alone; the district and the
    // place name stay chosen.
    connect(cxComboBox5, &QComboBox::currentIndexChanged, this, &NamesPage::fillDongs);
    connect(btnGrpAllGoodsWordSearch2, &QPushButton::clicked, this, &NamesPage::proc_Search_WordAddr);
    connect(CTE_ADDR_WORD_S3, &QLineEdit::returnPressed, this, &NamesPage::proc_Search_WordAddr);
    connect(cxButton5, &QPushButton::clicked, this, &NamesPage::cxButton5Click);
}

void NamesPage::start()
{
    // Filling the provinces is enough to start, as the other pickers follow through the index
    // change signals.
    proc_FillAddrCombo(0, QString(), CCB_WORD_ADDR1);
}

void NamesPage::fillDongs()
{
    // The key names the district by both levels, province P and district D giving "P|D", so that
    // districts of the same name in two provinces stay apart.
    const QString key = CCB_WORD_ADDR1->currentText() + QLatin1Char('|') + CCB_WORD_ADDR2->currentText();
    proc_FillAddrCombo(cxComboBox5->currentIndex() == 0 ? 2 : 3, key, CCB_WORD_ADDR3);
}

void NamesPage::fillDistrictPickers()
{
    fillDongs();
    proc_FillAddrCombo(4, CCB_WORD_ADDR1->currentText() + QLatin1Char('|') + CCB_WORD_ADDR2->currentText(),
                       CCB_ADDR_NAME);
}

void NamesPage::proc_Search_WordAddr()
{
    if (ADDR_LIST.isEmpty())
        return;
    const QString text = searchText(CTE_ADDR_WORD_S3->text());
    // The first province stands in when the picker's text matches none, which is why the list must
    // not be empty here.
    const TADDR_1 *province = &ADDR_LIST.first();
    for (const TADDR_1 &p : std::as_const(ADDR_LIST))
        if (p.ADDR1 == CCB_WORD_ADDR1->currentText()) {
            province = &p;
            break;
        }
    const TADDR_2 *district = nullptr;
    for (const TADDR_2 &d : province->ADDR2)
        if (d.ADDR2 == CCB_WORD_ADDR2->currentText())
            district = &d;
    // Without a matching district the search ends before the grid is cleared, so the earlier
    // result stays.
    if (!district)
        return;
    // Index 0 and an empty picker (-1) both give an empty string, which the loop below takes as no
    // restriction. The name picker works the same way.
    const QString dong = CCB_WORD_ADDR3->currentIndex() > 0 ? CCB_WORD_ADDR3->currentText() : QString();
    const QString keyword = CCB_ADDR_NAME->currentIndex() > 0 ? CCB_ADDR_NAME->currentText() : QString();
    const bool legal = cxComboBox5->currentIndex() == 0;
    m_names->beginBulk();
    m_names->clearRows();
    int n = 0;
    for (const TADDR_INFO &a : district->ADDR_INFO) {
        // The typed text is looked for in one comma-joined string, so it may match the name, the
        // province, the district or one of the address fields.
        const QString search =
            QStringList{a.KEYWORD_TEXT, province->ADDR1, district->ADDR2, a.ADDR_3, a.ADDR_4, a.ADDR_6, a.ADDR_10}.join(
                QLatin1Char(','));
        // A place must pass all three tests, and an empty criterion passes by itself. The dong is
        // compared with ADDR_3 or ADDR_8, depending on the kind chosen.
        if ((!text.isEmpty() && !search.contains(text)) || (!dong.isEmpty() && (legal ? a.ADDR_3 : a.ADDR_8) != dong) ||
            (!keyword.isEmpty() && a.KEYWORD_TEXT != keyword))
            continue;
        // The number counts the rows kept, not the places visited: if the first and third of three
        // places pass, they get 1 and 2. Coordinates are written with six decimals, 127.5 as
        // "127.500000".
        m_names->appendRow({QString::number(++n), a.WORD_ADDR, QString::number(a.ADDR_NO), a.KEYWORD_TEXT,
                            province->ADDR1, district->ADDR2, a.ADDR_3, a.ADDR_8, a.ADDR_4, a.ADDR_6, a.ADDR_7,
                            a.ADDR_9, a.ADDR_10, a.ADDR_11, a.ADDR_12, QString::number(a.lng_x, 'f', 6),
                            QString::number(a.lat_y, 'f', 6)});
    }
    m_names->endBulk();
}

void NamesPage::cxButton5Click()
{
    if (gs_UrlWordAddrAdd.isEmpty()) {
        proc_WriteLog(QStringLiteral("ADDR_WORD_ADD is not configured: the registration page is not available"));
        func_ShowMsg(QStringLiteral("명칭 등록 페이지를 사용할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    if (!FRM_WORD_ADDR)
        FRM_WORD_ADDR = new TFRM_WORD_ADDR(this);
    // The address is built and loaded on every click, so a reused window starts on a fresh page
    // with the current user's data.
    FRM_WORD_ADDR->sink->loadPage(wordAddrRegistrationUrl(gs_UrlWordAddrAdd, USER_INFO));
    kv::centreOnScreen(FRM_WORD_ADDR);
    FRM_WORD_ADDR->show();
    // The window may already be open behind another one, where show() alone would change nothing.
    FRM_WORD_ADDR->raise();
}

} // namespace kv::stores
