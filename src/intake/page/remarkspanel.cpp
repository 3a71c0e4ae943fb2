// The intake page's remark phrases: the phrase menu of "상용구", the user's own five phrases and their
// editor, and which panels the remarks tab shows.
#include "intake/page/remarkspanel.h"
#include "intake/page/phrases.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/snapshot.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace kv::intake {

namespace {

// Shows or hides the row of a form layout that holds the field.
void setFieldRowVisible(QWidget *field, bool visible)
{
    // The field itself is switched first, so it follows even when no form layout holds it.
    field->setVisible(visible);
    // The form may be nested in another layout of the parent, as the memos' form is in the remarks
    // tab, so the search covers all form layouts below the parent. setRowVisible takes the caption
    // along with the field.
    if (QWidget *parent = field->parentWidget())
        for (QFormLayout *form : parent->findChildren<QFormLayout *>())
            if (form->indexOf(field) >= 0)
                form->setRowVisible(field, visible);
}

} // namespace

// The page's functions are only stored here. They are called when an answer is needed, so each use
// sees the page's state of that moment.
RemarksPanel::RemarksPanel(QObject *parent, RemarksLinks links) : QObject(parent), m_links(std::move(links))
{
}

// Must run before any method that touches the remarks, since they use CM_ETC without a null check.
void RemarksPanel::buildRemarksBox(QWidget *customerArea, QFormLayout *form)
{
    CM_ETC = new QLineEdit(customerArea);
    CM_ETC->setObjectName(QStringLiteral("CM_ETC"));
    form->addRow(QStringLiteral("특이사항"), CM_ETC);
}

// Must run before bind(), which connects btnShowMemo and takes the remarks tab from the parent of
// edtOrdCuMemo.
void RemarksPanel::buildMemos(QWidget *remarksTab, QWidget *customerArea, QFormLayout *form)
{
    auto *memos = new QFormLayout;
    // Pairs the address of each member pointer with its object name, so that the loop below can
    // create the editor and store it in the member.
    const std::pair<QLineEdit **, const char *> fields[] = {{&edtOrdCuMemo, "edtOrdCuMemo"},
                                                            {&edtOrdStMemo, "edtOrdStMemo"},
                                                            {&edtOrdCuWk, "edtOrdCuWk"},
                                                            {&edtOrdStWk, "edtOrdStWk"},
                                                            {&edtSyMemo, "edtSyMemo"}};
    for (const auto &[slot, name] : fields) {
        *slot = new QLineEdit(remarksTab);
        (*slot)->setObjectName(QLatin1String(name));
    }
    memos->addRow(QStringLiteral("고객메모"), edtOrdCuMemo);
    memos->addRow(QStringLiteral("가맹점메모"), edtOrdStMemo);
    memos->addRow(QStringLiteral("고객→기사"), edtOrdCuWk);
    memos->addRow(QStringLiteral("가맹점→기사"), edtOrdStWk);
    memos->addRow(QStringLiteral("시스템"), edtSyMemo);
    // The cast is unchecked: the tab must already have a box layout when this runs.
    static_cast<QBoxLayout *>(remarksTab->layout())->addLayout(memos);
    btnShowMemo = new QPushButton(QStringLiteral("전체보기"), customerArea);
    btnShowMemo->setObjectName(QStringLiteral("btnShowMemo"));
    auto *memoButtons = new QHBoxLayout;
    // bind() finds this row by its name to put CBT_FAV beside btnShowMemo, so the two names must
    // stay the same.
    memoButtons->setObjectName(QStringLiteral("memoButtons"));
    memoButtons->addWidget(btnShowMemo);
    form->addRow(memoButtons);
}

QString RemarksPanel::remark() const
{
    return CM_ETC->text();
}

void RemarksPanel::setRemark(const QString &text)
{
    CM_ETC->setText(text);
}

void RemarksPanel::setRemarkEnabled(bool enabled)
{
    CM_ETC->setEnabled(enabled);
}

void RemarksPanel::clearRemark()
{
    CM_ETC->clear();
    CM_ETC->setToolTip(QString());
}

OrderMemos RemarksPanel::memos() const
{
    // The values fill OrderMemos by position, so their order must follow the order in which the
    // struct declares its fields.
    return {edtOrdCuMemo->text(), edtOrdStMemo->text(), edtOrdCuWk->text(), edtOrdStWk->text(), edtSyMemo->text()};
}

void RemarksPanel::showMemos(const OrderMemos &memos)
{
    edtOrdCuMemo->setText(memos.customer);
    edtOrdStMemo->setText(memos.store);
    edtOrdCuWk->setText(memos.customerToRider);
    edtOrdStWk->setText(memos.storeToRider);
    edtSyMemo->setText(memos.system);
}

void RemarksPanel::clearMemos()
{
    for (QLineEdit *e : {edtOrdCuMemo, edtOrdStMemo, edtOrdCuWk, edtOrdStWk, edtSyMemo})
        e->clear();
}

// Reads the editors as they stand at the call. No signal of the editors is connected to it, so it
// has to be called again after the memos change.
void RemarksPanel::markMemos()
{
    bool anyRemark = false;
    for (QLineEdit *e : {edtOrdCuMemo, edtOrdStMemo, edtOrdCuWk, edtOrdStWk, edtSyMemo})
        anyRemark = anyRemark || !e->text().isEmpty();
    btnShowMemo->setProperty("skin", anyRemark ? QStringLiteral("QLX_ACP_BTN3") : QStringLiteral("QLX_GRID"));
    // The empty style sheet takes back the highlight of an earlier call.
    btnShowMemo->setStyleSheet(anyRemark ? QStringLiteral("background-color: #FFD966;") : QString());
}

QStringList RemarksPanel::typedValues() const
{
    return kv::editorValues({CM_ETC, edtOrdCuMemo, edtOrdStMemo, edtOrdCuWk, edtOrdStWk});
}

// Meant to run once, after buildRemarksBox() and buildMemos(): each call would create another set
// of buttons, menu and panel.
void RemarksPanel::bind(const RemarksPlaces &places)
{
    // "전체보기" brings the remarks tab to the front.
    connect(btnShowMemo, &QPushButton::clicked, places.pageTabs,
            [tabs = places.pageTabs] { tabs->setCurrentIndex(8); });
    CBT_FAV = new QPushButton(QStringLiteral("상용구"), places.customerArea);
    CBT_FAV->setObjectName(QStringLiteral("CBT_FAV"));
    // Beside "전체보기", so that the page's left column keeps its height.
    if (auto *memoRow = places.customerArea->findChild<QHBoxLayout *>(QStringLiteral("memoButtons")))
        memoRow->addWidget(CBT_FAV);
    else if (auto *form = qobject_cast<QFormLayout *>(places.customerArea->layout()))
        form->addRow(CBT_FAV);
    QWidget *remarksTab = edtOrdCuMemo->parentWidget();
    cxButton82 = new QPushButton(QStringLiteral("상용구"), remarksTab);
    cxButton82->setObjectName(QStringLiteral("cxButton82"));
    if (remarksTab && remarksTab->layout())
        remarksTab->layout()->addWidget(cxButton82);

    // Both phrase buttons share this one menu; PPM_USER_MSGTag remembers which of them opened it.
    PPM_USER_MSG = new QMenu(m_links.page);
    PPM_USER_MSG->setObjectName(QStringLiteral("PPM_USER_MSG"));
    for (const QString &p : fixedPhrases())
        PPM_USER_MSG->addAction(p, this, [this, p] { choosePhrase(p, false); });
    QAction *userSeparator = PPM_USER_MSG->addSeparator();
    QList<QAction *> userItems;
    for (int i = 0; i < 5; ++i) {
        // The five items are created once without text. The handler reads the caption when the
        // item is triggered, so it passes on the phrase that aboutToShow put there last.
        QAction *a = PPM_USER_MSG->addAction(QString());
        connect(a, &QAction::triggered, this, [this, a] { choosePhrase(a->text(), false); });
        userItems << a;
    }
    PPM_USER_MSG->addSeparator();
    QAction *settings = PPM_USER_MSG->addAction(QStringLiteral("사용자설정"), this,
                                                [this] { choosePhrase(QStringLiteral("사용자설정"), true); });
    settings->setData(4);
    // Refills the user's items just before each opening, so phrases saved since the last one
    // appear without rebuilding the menu. Empty phrases hide their item: with only Msg1 and Msg3
    // filled, the first and third items show.
    connect(PPM_USER_MSG, &QMenu::aboutToShow, this, [userSeparator, userItems] {
        const std::array<QString, 5> phrases = userPhrases();
        for (int i = 0; i < 5; ++i) {
            userItems[i]->setText(phrases[size_t(i)]);
            userItems[i]->setVisible(!phrases[size_t(i)].isEmpty());
        }
        userSeparator->setVisible(userPhrasesShown(phrases));
    });
    connect(CBT_FAV, &QPushButton::clicked, this, [this] {
        // Set before the menu opens, because popup() returns at once and choosePhrase() reads the
        // tag later, when an item is triggered.
        PPM_USER_MSGTag = 0;
        PPM_USER_MSG->popup(QCursor::pos());
    });
    connect(cxButton82, &QPushButton::clicked, this, [this] {
        PPM_USER_MSGTag = 1;
        PPM_USER_MSG->popup(QCursor::pos());
    });

    pnlUserMsg = new QFrame(m_links.page);
    pnlUserMsg->setObjectName(QStringLiteral("pnlUserMsg"));
    // The panel is a child of the page and not a window, so this title shows only through
    // cxLabel30, which takes its text from it.
    pnlUserMsg->setWindowTitle(QStringLiteral("사용자 저장 문구"));
    static_cast<QFrame *>(pnlUserMsg)->setFrameShape(QFrame::Box);
    // Without its own background, a child widget would let the page's controls show through.
    pnlUserMsg->setAutoFillBackground(true);
    auto *grid = new QGridLayout(pnlUserMsg);
    // The caption row moves the panel.
    cxLabel30 = new QLabel(pnlUserMsg->windowTitle(), pnlUserMsg);
    cxLabel30->setObjectName(QStringLiteral("cxLabel30"));
    cxLabel30->setCursor(Qt::SizeAllCursor);
    grid->addWidget(cxLabel30, 0, 0, 1, 2);
    (new kv::WindowDrag(pnlUserMsg))->addHandle(cxLabel30);
    // Row 0 holds the caption, rows 1 to 5 the phrases and row 6 the buttons. For i = 0 the names
    // are cxLabel31 and CTE_USER_MSG1, for i = 4 cxLabel35 and CTE_USER_MSG5.
    for (int i = 0; i < 5; ++i) {
        auto *label = new QPushButton(QStringLiteral("설정%1").arg(i + 1), pnlUserMsg);
        label->setObjectName(QStringLiteral("cxLabel%1").arg(31 + i));
        label->setFlat(true);
        label->setToolTip(QStringLiteral("라벨을 선택하시면 설정문구가 추가됩니다."));
        auto *e = new QLineEdit(pnlUserMsg);
        e->setObjectName(QStringLiteral("CTE_USER_MSG%1").arg(i + 1));
        e->setToolTip(QStringLiteral("설정라벨을 선택하시면 저장문구가 추가됩니다."));
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(e, i + 1, 1);
        cxLabelUserMsg[size_t(i)] = label;
        CTE_USER_MSG[size_t(i)] = e;
        connect(label, &QPushButton::clicked, this, [this, i] { insertUserPhrase(i + 1); });
    }
    cxButton20 = new QPushButton(QStringLiteral("저장"), pnlUserMsg);
    cxButton20->setObjectName(QStringLiteral("cxButton20"));
    cxButton24 = new QPushButton(QStringLiteral("닫기"), pnlUserMsg);
    cxButton24->setObjectName(QStringLiteral("cxButton24"));
    grid->addWidget(cxButton20, 6, 0);
    grid->addWidget(cxButton24, 6, 1);
    // A child that is not hidden explicitly would appear together with the page.
    pnlUserMsg->hide();
    // Stores all five fields together, empty ones included, and leaves the panel open. The menu
    // picks the new phrases up at its next opening.
    connect(cxButton20, &QPushButton::clicked, this, [this] {
        std::array<QString, 5> phrases;
        for (int i = 0; i < 5; ++i)
            phrases[size_t(i)] = CTE_USER_MSG[size_t(i)]->text();
        storeUserPhrases(phrases);
    });
    connect(cxButton24, &QPushButton::clicked, pnlUserMsg, &QWidget::hide);

    // The fee explanation box: the fee caption shows it, "닫기" hides it.
    cxButton16 = new QPushButton(QStringLiteral("닫기"), places.feeBreakdown);
    cxButton16->setObjectName(QStringLiteral("cxButton16"));
    if (places.feeBreakdown->layout())
        places.feeBreakdown->layout()->addWidget(cxButton16);
    connect(cxButton16, &QPushButton::clicked, places.feeBreakdown, &QWidget::hide);

    // The remarks tab: a new order has no rider requests or system memo yet; the past-order screen's page
    // shows no customer memo.
    connect(places.pageTabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 8 is the remarks tab, the same index btnShowMemo jumps to.
        if (index != 8)
            return;
        // The rows are decided each time the tab comes to the front, not when the page's state
        // changes. A hidden row keeps its text, so memos() and markMemos() still count it.
        setFieldRowVisible(edtOrdCuWk, m_links.modifying());
        setFieldRowVisible(edtSyMemo, m_links.modifying());
        setFieldRowVisible(edtOrdCuMemo, !m_links.fromPastOrders());
    });
}

void RemarksPanel::choosePhrase(const QString &caption, bool userSettings)
{
    // Any choice closes the phrase editor; the settings item opens it again below at its current
    // place.
    pnlUserMsg->hide();
    if (userSettings) {
        // The fields are loaded from the session's phrases on each opening, so edits that were not
        // saved are dropped here.
        const std::array<QString, 5> phrases = userPhrases();
        for (int i = 0; i < 5; ++i)
            CTE_USER_MSG[size_t(i)]->setText(phrases[size_t(i)]);
        pnlUserMsg->adjustSize();
        // The panel's position counts in the page's coordinates, so the button's corner is mapped
        // to the page, which must be an ancestor of the button.
        pnlUserMsg->move(CBT_FAV->mapTo(m_links.page, QPoint(0, 0)));
        pnlUserMsg->show();
        // Lifts the panel above its sibling widgets, which could otherwise cover it.
        pnlUserMsg->raise();
        CTE_USER_MSG[0]->setFocus();
        return;
    }
    // Tag 1 means the menu was opened from the remarks tab; any other value sends the phrase to
    // the remarks box.
    QLineEdit *target = PPM_USER_MSGTag == 1 ? edtOrdCuMemo : CM_ETC;
    target->setText(prependPhrase(target->text(), caption));
    // The text is changed even while the page is hidden; only the focus waits for a visible page.
    if (m_links.page->isVisible())
        target->setFocus();
    // Puts the cursor behind the text without selecting it, so that further typing adds to the
    // remark and does not replace it.
    target->end(false);
}

// Takes the phrase from the editor's field and not from the stored phrases, so text that was typed
// but not saved can be used too. The target is the remarks box, whatever button opened the menu.
void RemarksPanel::insertUserPhrase(int n)
{
    // n counts from 1 while the array counts from 0: n = 3 reads CTE_USER_MSG[2]. A number outside
    // 1 to 5 changes nothing.
    if (n < 1 || n > 5)
        return;
    CM_ETC->setText(prependPhrase(CM_ETC->text(), CTE_USER_MSG[size_t(n - 1)]->text()));
    if (m_links.page->isVisible())
        CM_ETC->setFocus();
    CM_ETC->end(false);
    pnlUserMsg->hide();
}

} // namespace kv::intake
