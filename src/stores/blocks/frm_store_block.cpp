// The block editor window.

#include "stores/blocks/frm_store_block.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/questions.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/snapshot.h"
#include "widgets/web/webpage.h"
#include "widgets/web/webviewsink.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

// Builds the inputs, the embedded browser and the wiring between them; the inputs get a block's
// values later, through proc_SetClear(), setEntry() and setPriceType(). The logic and m_calls work
// on the same calls object, and m_calls is a reference, so that object must outlive this window.
TFRM_STORE_BLOCK::TFRM_STORE_BLOCK(kv::stores::StoreCalls &calls, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_logic(calls), m_calls(calls)
{
    setObjectName(QStringLiteral("FRM_STORE_BLOCK"));
    setWindowTitle(QStringLiteral("블록 추가/수정"));
    resize(900, 680);
    QLabel *title = kv::addTitleStrip(this, QStringLiteral("블록 추가/수정"));
    title->setObjectName(QStringLiteral("pnlTitle"));

    edtBlockNm = new QLineEdit(this);
    edtBlockNm->setObjectName(QStringLiteral("edtBlockNm"));
    edtBlockPrice = new QLineEdit(this);
    edtBlockPrice->setObjectName(QStringLiteral("edtBlockPrice"));
    edtBlockPrice->setAlignment(Qt::AlignRight);
    edtBlockPrice->setMaximumWidth(100);
    radBlockPriceTypeStatic = new QRadioButton(QStringLiteral("고정"), this);
    radBlockPriceTypeStatic->setObjectName(QStringLiteral("radBlockPriceTypeStatic"));
    radBlockPriceTypeAdd = new QRadioButton(QStringLiteral("추가"), this);
    radBlockPriceTypeAdd->setObjectName(QStringLiteral("radBlockPriceTypeAdd"));
    // Radio buttons under one parent exclude each other by default. The two button groups split
    // the five into price type and status, so choosing a status leaves the price type checked.
    auto *typeGroup = new QButtonGroup(this);
    typeGroup->addButton(radBlockPriceTypeStatic);
    typeGroup->addButton(radBlockPriceTypeAdd);
    radBlockPriceTypeStatic->setChecked(true);
    radStBlockStatusNormal = new QRadioButton(QStringLiteral("사용"), this);
    radStBlockStatusNormal->setObjectName(QStringLiteral("radStBlockStatusNormal"));
    radStBlockStatusStop = new QRadioButton(QStringLiteral("정지"), this);
    radStBlockStatusStop->setObjectName(QStringLiteral("radStBlockStatusStop"));
    radStBlockStatusDelete = new QRadioButton(QStringLiteral("삭제"), this);
    radStBlockStatusDelete->setObjectName(QStringLiteral("radStBlockStatusDelete"));
    auto *statusGroup = new QButtonGroup(this);
    for (QRadioButton *r : {radStBlockStatusNormal, radStBlockStatusStop, radStBlockStatusDelete})
        statusGroup->addButton(r);
    radStBlockStatusNormal->setChecked(true);
    btnDraw = new QPushButton(QStringLiteral("그리기"), this);
    btnDraw->setObjectName(QStringLiteral("btnDraw"));
    btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    Chromium1 = kv::newWebView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    Chromium1->hide();
    m_sink = new kv::WebViewSink(Chromium1, this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot, 1000 ms after a finished load. A start() while it is running begins the wait
    // again, so loads finishing close together lead to one centre().
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("블록명"), this));
    top->addWidget(edtBlockNm, 1);
    top->addWidget(new QLabel(QStringLiteral("금액"), this));
    top->addWidget(edtBlockPrice);
    top->addWidget(new QLabel(QStringLiteral("원"), this));
    top->addWidget(new QLabel(QStringLiteral("요금종류"), this));
    top->addWidget(radBlockPriceTypeStatic);
    top->addWidget(radBlockPriceTypeAdd);
    top->addWidget(new QLabel(QStringLiteral("상품상태"), this));
    top->addWidget(radStBlockStatusNormal);
    top->addWidget(radStBlockStatusStop);
    top->addWidget(radStBlockStatusDelete);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnDraw);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    buttons->addWidget(new QLabel(QStringLiteral("마지막점 더블클릭 블럭 그리기 완성"), this));
    buttons->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(1, 1, 1, 1);
    page->addWidget(title);
    page->addLayout(top);
    page->addLayout(buttons);
    page->addWidget(Chromium1, 1);

    // The way to a drawn map: loadFinished starts Timer1 through proc_SetStoreMapCenter(), and its
    // timeout runs centre().
    connect(m_sink, &kv::WebViewSink::loadFinished, this, &TFRM_STORE_BLOCK::proc_SetStoreMapCenter);
    connect(m_sink, &kv::WebViewSink::dialogText, this, &TFRM_STORE_BLOCK::proc_PageAnswer);
    connect(Timer1, &QTimer::timeout, this, &TFRM_STORE_BLOCK::centre);
    connect(btnDraw, &QPushButton::clicked, this, [this] { pageCall("selectOverlay", {QStringLiteral("POLYGON")}); });
    // This click saves nothing by itself. The page's answer comes back later through dialogText,
    // and proc_PageAnswer() reads the inputs as they stand then.
    connect(btnSave, &QPushButton::clicked, this, [this] { pageCall("getDrawLayout", {}); });
    connect(btnClose, &QPushButton::clicked, this, &TFRM_STORE_BLOCK::btnCloseClick);
}

void TFRM_STORE_BLOCK::pageCall(const char *function, const QStringList &args)
{
    m_sink->runScript(kv::jsStatement(QString::fromLatin1(function), args));
}

void TFRM_STORE_BLOCK::proc_SetClear()
{
    // The browser stays hidden until centre() shows it, so the map of the block edited before is
    // not seen while the page loads again.
    Chromium1->hide();
    m_logic.proc_SetClear();
    // Without a URL no load starts here, so nothing from this call leads on to centre() and the
    // browser is left hidden. The name and price texts are not touched in this method; setEntry()
    // writes them.
    if (!gs_UrlPolygonDraw.isEmpty())
        m_sink->loadPage(QUrl(gs_UrlPolygonDraw));
    else
        proc_WriteLog(QStringLiteral("POLYGON_DRAW is not configured: the drawing page is not available"));
    radStBlockStatusNormal->setChecked(true);
    // A new block is fixed-price as the logic's clear has it, never the price type of the block edited before.
    setPriceType(QStringLiteral("1"));
}

// A status other than "2" or "0", an empty one included, checks the in-use button, so statusCode()
// then gives "1".
void TFRM_STORE_BLOCK::setEntry(const QString &name, const QString &price, const QString &status, bool deleteOffered)
{
    edtBlockNm->setText(name);
    edtBlockPrice->setText(price);
    radStBlockStatusDelete->setVisible(deleteOffered);
    if (status == QLatin1String("2"))
        radStBlockStatusStop->setChecked(true);
    else if (status == QLatin1String("0"))
        radStBlockStatusDelete->setChecked(true);
    else
        radStBlockStatusNormal->setChecked(true);
}

void TFRM_STORE_BLOCK::setPriceType(const QString &type)
{
    const bool listed = type == QLatin1String("1") || type == QLatin1String("2");
    m_unlistedPriceType = listed ? QString() : type;
    auto *group = radBlockPriceTypeStatic->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are set and put back for the user's clicks. With type "3" both end unchecked and
    // m_unlistedPriceType holds "3"; with "2" only the second is checked and the stored text is
    // empty.
    group->setExclusive(false);
    radBlockPriceTypeStatic->setChecked(type == QLatin1String("1"));
    radBlockPriceTypeAdd->setChecked(type == QLatin1String("2"));
    group->setExclusive(true);
}

// The values compared for unsaved work. The polygon lives in the drawing page and is not among
// them.
QStringList TFRM_STORE_BLOCK::workSnapshot() const
{
    return kv::editorValues({edtBlockNm, edtBlockPrice, radBlockPriceTypeStatic, radBlockPriceTypeAdd,
                             radStBlockStatusNormal, radStBlockStatusStop, radStBlockStatusDelete});
}

bool TFRM_STORE_BLOCK::hasUnsavedWork() const
{
    // Compares values, not keystrokes: a price changed from "3000" to "3500" and back counts as
    // unchanged.
    return workSnapshot() != m_openedSnapshot;
}

void TFRM_STORE_BLOCK::btnCloseClick()
{
    // Only the answer 1 discards the changes. The window is hidden, not destroyed, because it is
    // filled again for the next block.
    if (hasUnsavedWork() && m_calls.showMsg(kv::kDiscardChangesQuestion, QStringLiteral("Q")) != 1)
        return;
    hide();
}

void TFRM_STORE_BLOCK::showEditor()
{
    // Must run after the inputs are filled: a value set after this snapshot would count as the
    // user's own change and bring up the question on closing.
    m_openedSnapshot = workSnapshot();
    kv::centreOnWindow(this, parentWidget());
    show();
    raise();
    activateWindow();
}

void TFRM_STORE_BLOCK::proc_SetStoreMapCenter(bool ok)
{
    // A load stopped for the next one (or failed) has no page script yet: the map is centred when a load
    // ends well.
    if (ok && m_logic.mapDrawPending())
        Timer1->start();
}

void TFRM_STORE_BLOCK::centre()
{
    // The page is shown and centred first, then given the stored polygon. An empty block number
    // means a new block, which has none to add.
    Timer1->stop();
    Chromium1->show();
    pageCall("setMapCenter", {m_logic.baseY(), m_logic.baseX(), QString()});
    if (!m_logic.blockNo().isEmpty())
        pageCall("addDrawPolygon", {m_logic.polygonXy()});
    // Cleared last, so a later load of the page does not centre the map and add the polygon a
    // second time unless the flag is set again.
    m_logic.setMapDrawPending(false);
}

QString TFRM_STORE_BLOCK::statusCode() const
{
    if (radStBlockStatusStop->isChecked())
        return QStringLiteral("2");
    if (radStBlockStatusDelete->isChecked())
        return QStringLiteral("0");
    return QStringLiteral("1");
}

void TFRM_STORE_BLOCK::proc_PageAnswer(const QString &text)
{
    // Each dialog text of the page arrives here, not just the answer to a save. A message is shown
    // to the user, an answer without points is logged when a reason is known, and points alone go
    // on to the save.
    const kv::stores::DrawAnswer a = kv::stores::parseDrawAnswer(text);
    if (a.kind == kv::stores::DrawAnswer::Message) {
        m_calls.showMsg(a.message, QStringLiteral("I"));
        return;
    }
    if (a.kind != kv::stores::DrawAnswer::Points) {
        if (!a.why.isEmpty())
            proc_WriteLog(QStringLiteral("getDrawLayout answer ignored (") + a.why + QLatin1Char(')'));
        return;
    }
    // With neither button checked the stored type goes back unchanged, for example "3"; once the
    // user picks a button, that choice wins.
    const QString type = radBlockPriceTypeStatic->isChecked() ? QStringLiteral("1")
                         : radBlockPriceTypeAdd->isChecked()  ? QStringLiteral("2")
                                                              : m_unlistedPriceType;
    const auto outcome = m_logic.save(a, USER_INFO.ID, edtBlockNm->text(), edtBlockPrice->text(), statusCode(), type);
    // With any other outcome the editor stays open with its inputs, and the block list is not read
    // again.
    if (outcome != kv::stores::BlockEditorLogic::Save::Saved && outcome != kv::stores::BlockEditorLogic::Save::Unknown)
        return;
    // The list is read again before the outcome is told.
    emit blocksChanged();
    // A slot connected directly to blocksChanged has finished by now, so blockNo() and told()
    // below include what it changed in the logic. An unknown outcome keeps the editor open and
    // offers deletion only if the logic holds a block number.
    if (outcome == kv::stores::BlockEditorLogic::Save::Saved)
        hide();
    else
        radStBlockStatusDelete->setVisible(!m_logic.blockNo().isEmpty());
    if (!m_logic.told().isEmpty())
        m_calls.showMsg(m_logic.told(), m_logic.toldKind());
}
