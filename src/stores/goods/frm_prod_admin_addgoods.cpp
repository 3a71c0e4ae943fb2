/*
 * Lets the user tick which other goods of a store go with one goods as add-ons, and sends the
 * ticks to the server. proc_AddGoodsList() has to run first: it sets the store and goods numbers
 * used by the save and the host calls, and fills the model from the records in memory. The ticks
 * live in the model, so the save and the question on closing both work from model.candidates().
 * The select-all box and the rows keep each other in step through signals. A done save hides the
 * window, an unknown one refills the list, and otherwise the ticks stay as they are.
 */
#include "stores/goods/frm_prod_admin_addgoods.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "stores/storecalls.h"
#include "stores/storegrid.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/grids/gridhelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace kv::stores;

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TFRM_PROD_ADMIN_ADDGOODS::TFRM_PROD_ADMIN_ADDGOODS(StoreCalls &calls, GoodsEditorHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_calls(calls), m_host(host)
{
    setObjectName(QStringLiteral("FRM_PROD_ADMIN_ADDGOODS"));
    setWindowTitle(QStringLiteral("추가상품관리"));
    titleStrip = kv::addTitleStrip(this, QStringLiteral("추가상품"));
    titleStrip->setObjectName(QStringLiteral("titleStrip"));
    edtAddGoodsSearchText = new QLineEdit(this);
    edtAddGoodsSearchText->setObjectName(QStringLiteral("edtAddGoodsSearchText"));
    btnAddGoodsWordSearch = button("btnAddGoodsWordSearch", QStringLiteral("찾기"), this);
    btnAddGoodsSave = button("btnAddGoodsSave", QStringLiteral("저장"), this);
    btnAddGoodsClose = button("btnAddGoodsClose", QStringLiteral("닫기"), this);
    chkAddGoodsAll = new QCheckBox(this);
    chkAddGoodsAll->setObjectName(QStringLiteral("chkAddGoodsAll"));
    cxGridProductAddGoods = makeGrid("cxGridProductAddGoods", &model, this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("상품명"), this));
    top->addWidget(edtAddGoodsSearchText, 1);
    top->addWidget(btnAddGoodsWordSearch);
    top->addWidget(btnAddGoodsSave);
    top->addWidget(btnAddGoodsClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip);
    layout->addLayout(top);
    layout->addWidget(chkAddGoodsAll);
    layout->addWidget(cxGridProductAddGoods, 1);
    resize(420, 520);

    // The filter gets the button's key events before the button itself, which is how eventFilter()
    // can act on Enter.
    btnAddGoodsWordSearch->installEventFilter(this);
    connect(btnAddGoodsWordSearch, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsWordSearchClick);
    connect(btnAddGoodsSave, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsSaveClick);
    connect(btnAddGoodsClose, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsCloseClick);
    // Only a click on the box checks or unchecks every row; the rows set it without that.
    connect(chkAddGoodsAll, &QCheckBox::clicked, this, [this](bool checked) { model.setAll(checked); });
    connect(&model, &AddOnGridModel::checkToggled, this, [this] {
        // The box follows the rows: with five rows ticked, unticking one clears it and ticking
        // that one again sets it.
        const QSignalBlocker quiet(chkAddGoodsAll);
        chkAddGoodsAll->setChecked(model.allChecked());
    });
}

// The grid is a child widget, deleted by the QWidget base destructor, while the model is a member
// that is gone by then; the view must let go of it here.
TFRM_PROD_ADMIN_ADDGOODS::~TFRM_PROD_ADMIN_ADDGOODS()
{
    cxGridProductAddGoods->setModel(nullptr); // the model goes before the view
}

void TFRM_PROD_ADMIN_ADDGOODS::proc_AddGoodsList(const QString &sStCode, const QString &sStGoodsNo)
{
    // The save passes its own members in as these arguments. They are references to the same
    // strings, and assigning a QString to itself leaves it unchanged.
    FSGOODS_ADD_ST_CODE = sStCode;
    FSGOODS_ADD_ST_GOODS_NO = sStGoodsNo;
    // A find position from the former list means nothing in the new one.
    FIGOODS_SEARCH_ADD_GOODS = 0;
    {
        const QSignalBlocker quiet(chkAddGoodsAll);
        chkAddGoodsAll->setChecked(false);
    }
    // The two lists run in parallel: the place of the number in gsl_StNo is the place of the store
    // in ST_LIST. An unknown store, or a place past the end of ST_LIST, empties the grid so that
    // no other store's goods stay in it.
    const qsizetype s = gsl_StNo.indexOf(sStCode);
    if (s < 0 || s >= ST_LIST.size()) {
        model.fill({});
        return;
    }
    model.fill(addOnCandidates(ST_LIST.at(s), sStGoodsNo));
}

void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsWordSearchClick()
{
    // The position returned is handed in again on the next click, so repeated clicks go on from
    // the last result instead of starting over.
    FIGOODS_SEARCH_ADD_GOODS = kv::grid::func_GridFindNext(*cxGridProductAddGoods, edtAddGoodsSearchText->text(),
                                                           AddOnGridModel::Name, FIGOODS_SEARCH_ADD_GOODS);
}

bool TFRM_PROD_ADMIN_ADDGOODS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == btnAddGoodsWordSearch && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnAddGoodsWordSearchClick();
            // True ends the event here, so the button does not get this key release as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsSaveClick()
{
    // With no line to send the window stays open and nothing is reported.
    const QList<QStringList> lines = addOnSaveLines(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO, model.candidates());
    if (lines.isEmpty())
        return;
    const kv::Outcome outcome = sendEditorSave(m_calls, kAddOnsSaveProc, lines, true);
    if (outcome.unknown()) {
        // The links are read again and shown as the server holds them.
        m_host.goodsSaved(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO);
        // Comes after goodsSaved(), because the list is filled from ST_LIST and would otherwise
        // show the links held before the save.
        proc_AddGoodsList(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO);
        tellUnknown(m_calls);
        return;
    }
    if (!outcome.done())
        return;
    m_calls.showMsg(LAN_SAVED + QStringLiteral("\r\n") + outcome.msg, QStringLiteral("I"));
    m_host.recountOptions(FSGOODS_ADD_ST_GOODS_NO, QStringLiteral("2"));
    m_host.goodsSaved(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO);
    // The window is hidden, not destroyed: its rows and numbers remain until the next
    // proc_AddGoodsList().
    hide();
    FIGOODS_SEARCH_ADD_GOODS = 0;
}

bool TFRM_PROD_ADMIN_ADDGOODS::hasUnsavedWork() const
{
    const QList<AddOnCandidate> rows = model.candidates();
    // The comparison is with the loaded state, so a row ticked and unticked again is no change.
    return std::any_of(rows.begin(), rows.end(), [](const AddOnCandidate &r) { return r.checked != r.loaded; });
}

// Only the answer 1 lets the window go; any other result of the question keeps the ticks on
// screen.
void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsCloseClick()
{
    // Checks not yet saved are not dropped without a question.
    if (hasUnsavedWork() && m_calls.showMsg(kv::kDiscardChangesQuestion, QStringLiteral("Q")) != 1)
        return;
    FIGOODS_SEARCH_ADD_GOODS = 0;
    hide();
}
