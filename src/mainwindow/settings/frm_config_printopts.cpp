// The print options of the settings window's printer frames: printer kind, automatic or manual printing,
// the order states that print, the copies and the receipt items. Each control writes its key of the
// frame's Print<n> section and its PRINT_SET field the moment it changes.

#include "foundation/records/globals.h"
#include "mainwindow/settings/frm_config.h"
#include "session/settings/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {

using Flag = kv::FixedText<1> TPRINT_SET::*;

// Ties one check box to its settings key and its record field, so that building, storing and
// loading all run from the same tables. A new entry in a table needs no handler of its own.
struct FlagBox
{
    // The object name is the only link between the built box and loadPrintOptions, which finds it
    // by this text, so it has to be unique within a printer frame.
    const char *name;
    const char *caption;
    const char *key;
    // A pointer to member rather than to a value: the tables are shared by the printers, and
    // p.*(field) picks the field in the record of the frame at hand.
    Flag field;
};

// The order states that print, by order kind: received, requested, modified, completed.
constexpr FlagBox kDeliveryStates[] = {
    {"CCB_ST1001", "접수", "PRT_ST_1001", &TPRINT_SET::PRT_ST_1001},
    {"CCB_ST2001", "요청", "PRT_ST_2001", &TPRINT_SET::PRT_ST_2001},
    {"CCB_ST1005", "수정", "PRT_ST_1002", &TPRINT_SET::PRT_ST_1002},
    {"CCB_ST4001", "완료", "PRT_ST_4001", &TPRINT_SET::PRT_ST_4001},
};
// Has to keep four entries in the same order as kDeliveryStates, because the loops over both
// tables run to a fixed 4 and the usual states are chosen by index.
constexpr FlagBox kTakeOutStates[] = {
    {"CCB_TST1001", "접수", "TPRT_ST_1001", &TPRINT_SET::TPRT_ST_1001},
    {"CCB_TST2001", "요청", "TPRT_ST_2001", &TPRINT_SET::TPRT_ST_2001},
    {"CCB_TST1005", "수정", "TPRT_ST_1002", &TPRINT_SET::TPRT_ST_1002},
    {"CCB_TST4001", "완료", "TPRT_ST_4001", &TPRINT_SET::TPRT_ST_4001},
};
// Walked by range both when built and when loaded, so its length may change freely, unlike that of
// the two state tables.
constexpr FlagBox kItems[] = {
    {"CCB_ST_ADDR", "사업자주소", "PRT_OUT_ST_ADDR", &TPRINT_SET::PRT_OUT_ST_ADDR},
    {"CCB_GOOD_BIG", "상품폰트크게", "GOODS_BIG", &TPRINT_SET::GOODS_BIG},
    {"CCB_MEMO_BIG", "메모폰트크게", "MEMO_BIG", &TPRINT_SET::MEMO_BIG},
    {"CCB_ST_BIZNAME", "사업자명", "BIZNAME", &TPRINT_SET::BIZNAME},
    {"CCB_ST_CEONAME", "대표자명", "CEONAME", &TPRINT_SET::CEONAME},
    {"CCB_ST_BIZNO", "사업자번호", "BIZNO", &TPRINT_SET::BIZNO},
};
// The copies, in the order of the characters of PRT_OUT.
constexpr const char *kCopies[4][2] = {{"CCB_CUST", "고객용"},
                                       {"CCB_STORE", "매장용"},
                                       {"CCB_KITCHEN", "주방상품전체"},
                                       {"CCB_KITCHEN_GOOD", "주방상품별"}};

QString oneZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Searches the whole tree below the frame, so boxes inside the row widgets are found too. A wrong
// name or widget type gives null, and the callers here use the result untested.
template <class W> W *namedChild(QWidget *frame, const char *name)
{
    return frame->findChild<W *>(QLatin1String(name));
}

// A row of choices; past four they go on in a line below, so that two printers stand side by side.
QWidget *row(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

template <class W> W *addTo(QWidget *rowWidget, W *w, const char *name)
{
    constexpr int kPerLine = 4;
    w->setObjectName(QLatin1String(name));
    auto *grid = static_cast<QGridLayout *>(rowWidget->layout());
    const int at = grid->count();
    grid->addWidget(w, at / kPerLine, at % kPerLine);
    return w;
}

} // namespace

// Builds the rows and wires their handlers but sets no stored values; loadPrintOptions does that
// afterwards. The frame must already hold CCB_USE, which is looked up at the end. The handlers
// keep a reference to the printer's PRINT_SET entry, so that entry must stay in place while the
// controls live.
void TFRM_CONFIG::buildPrintOptions(QWidget *frame, QFormLayout *form, int n)
{
    // Printers count from 1 and the records from 0: printer 1 uses PRINT_SET[0]. An n of 0 would
    // turn into a huge index.
    TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
    const QString section = QStringLiteral("Print%1").arg(n);
    // Writes one key of this printer unless the frame is being filled from the record.
    const auto write = [this, section](const char *key, const QString &value) {
        if (!m_printLoading)
            kv::settings::settingsFile().WriteString(section, QLatin1String(key), value);
    };

    // Radio buttons exclude each other among children of one parent, so giving each choice its own
    // row widget keeps printer kind, print mode and modification choice independent.
    auto *kind = row(frame);
    auto *epson = addTo(kind, new QRadioButton(QStringLiteral("Epson"), kind), "CRB_Epson");
    auto *synCrown = addTo(kind, new QRadioButton(QStringLiteral("SynCrown"), kind), "CRB_SynCrown");
    form->addRow(QStringLiteral("구분"), kind);
    for (QRadioButton *r : {epson, synCrown})
        connect(r, &QRadioButton::toggled, this, [this, r, synCrown, &p, write](bool on) {
            // A change of choice toggles two buttons, one off and one on; reacting only to the one
            // going on stores the choice once.
            if (!on || m_printLoading)
                return;
            p.IGubun = r == synCrown ? 1 : 0;
            write("GUBUN", QString::number(p.IGubun));
        });

    auto *mode = row(frame);
    auto *automatic = addTo(mode, new QRadioButton(QStringLiteral("자동"), mode), "CRB_AUTO");
    auto *manual = addTo(mode, new QRadioButton(QStringLiteral("수동"), mode), "CRB_MANUAL");
    auto *bmNo = addTo(mode, new QCheckBox(QStringLiteral("배민앱출력안함"), mode), "CCB_BM_NO_PRINT");
    form->addRow(QStringLiteral("영수증출력"), mode);
    connect(automatic, &QRadioButton::toggled, this, [this, bmNo, &p, write](bool on) {
        if (!on)
            return;
        // Comes before the loading test, because the box's visibility has to follow the mode while
        // a record is loaded as well.
        bmNo->setVisible(true);
        if (m_printLoading)
            return;
        p.PRT_TYPE = QStringLiteral("0");
        write("PRT_TYPE", p.PRT_TYPE.str());
    });
    connect(manual, &QRadioButton::toggled, this, [this, bmNo, &p, write](bool on) {
        if (!on)
            return;
        // Manual printing has nothing to leave out.
        bmNo->setChecked(false);
        bmNo->setVisible(false);
        if (m_printLoading)
            return;
        p.PRT_TYPE = QStringLiteral("1");
        write("PRT_TYPE", p.PRT_TYPE.str());
        // If the box was already clear, setChecked(false) above emitted no signal and its handler
        // stored nothing, so the "0" is stored here in any case.
        p.BM_NO_PRT = QStringLiteral("0");
        write("BM_NO_PRT", p.BM_NO_PRT.str());
    });
    connect(bmNo, &QCheckBox::toggled, this, [this, &p, write](bool on) {
        if (m_printLoading)
            return;
        p.BM_NO_PRT = oneZero(on);
        write("BM_NO_PRT", p.BM_NO_PRT.str());
    });

    // Makes one labelled row from a table and returns the row widget, in which the caller can look
    // up a single box, as is done for the modification boxes.
    const auto flagRow = [this, frame, form, &p, write](const QString &label, const auto &boxes) {
        auto *r = row(frame);
        for (const FlagBox &b : boxes) {
            auto *box = addTo(r, new QCheckBox(QString::fromUtf8(b.caption), r), b.name);
            connect(box, &QCheckBox::toggled, this, [this, b, &p, write](bool on) {
                if (m_printLoading)
                    return;
                p.*(b.field) = oneZero(on);
                write(b.key, oneZero(on));
            });
        }
        form->addRow(label, r);
        return r;
    };
    // The modification boxes carry a choice of their own: every change, or goods changes only.
    const auto modRadios = [this, frame, form, &p, write](QCheckBox *modBox, const char *allName, const char *goodsName,
                                                          const char *key, Flag field) {
        auto *r = row(frame);
        auto *all = addTo(r, new QRadioButton(QStringLiteral("전체"), r), allName);
        auto *goods = addTo(r, new QRadioButton(QStringLiteral("상품수정"), r), goodsName);
        form->addRow(QString(), r);
        r->setVisible(false);
        // Ticking the box brings back the choice held in the record: "1" selects all changes, "2"
        // goods changes. With another value neither button is touched, and the user has to pick
        // one.
        connect(modBox, &QCheckBox::toggled, this, [r, all, goods, &p, field](bool on) {
            r->setVisible(on);
            if (!on)
                return;
            const QString choice = (p.*field).str();
            if (choice == QLatin1String("1"))
                all->setChecked(true);
            else if (choice == QLatin1String("2"))
                goods->setChecked(true);
        });
        for (QRadioButton *radio : {all, goods})
            connect(radio, &QRadioButton::toggled, this, [this, radio, goods, key, field, &p, write](bool on) {
                if (!on || m_printLoading)
                    return;
                p.*field = radio == goods ? QStringLiteral("2") : QStringLiteral("1");
                write(key, (p.*field).str());
            });
    };
    auto *delivery = flagRow(QStringLiteral("배달출력"), kDeliveryStates);
    modRadios(namedChild<QCheckBox>(delivery, "CCB_ST1005"), "CRB_MOD_ALL", "CRB_MOD_GOODS", "PRT_ST_1002_1",
              &TPRINT_SET::PRT_ST_1002_1);
    auto *takeOut = flagRow(QStringLiteral("TakeOut출력"), kTakeOutStates);
    modRadios(namedChild<QCheckBox>(takeOut, "CCB_TST1005"), "CRB_TMOD_ALL", "CRB_TMOD_GOODS", "TPRT_ST_1002_1",
              &TPRINT_SET::TPRT_ST_1002_1);

    auto *copies = row(frame);
    QList<QCheckBox *> copyBoxes;
    for (const auto &c : kCopies)
        copyBoxes << addTo(copies, new QCheckBox(QString::fromUtf8(c[1]), copies), c[0]);
    form->addRow(QStringLiteral("영수증선택"), copies);
    for (QCheckBox *box : copyBoxes)
        connect(box, &QCheckBox::toggled, this, [this, copyBoxes, &p, write] {
            if (m_printLoading)
                return;
            // The string is rebuilt from all four boxes at each change, as a character means
            // something only by its position: customer and whole-kitchen copies alone give "1010".
            QString out;
            for (QCheckBox *b : copyBoxes)
                out += oneZero(b->isChecked());
            p.PRT_OUT = out;
            write("PRT_OUT", out);
        });
    flagRow(QStringLiteral("출력항목"), kItems);

    // Switching a printer on by hand starts from the usual states: received deliveries and requested
    // take-outs. Filling the frame from a record in use keeps its own.
    auto *use = namedChild<QCheckBox>(frame, "CCB_USE");
    // Uses clicked, not toggled: setChecked from code does not emit clicked, so loading a record
    // cannot set off the defaults below.
    connect(use, &QCheckBox::clicked, this, [this, frame, &p, write](bool on) {
        p.Use_yn = on;
        write("USE", oneZero(on));
        if (!on)
            return;
        for (const auto *states : {kDeliveryStates, kTakeOutStates})
            for (int i = 0; i < 4; ++i) {
                // Index 0 of the delivery table is CCB_ST1001 and index 1 of the take-out table is
                // CCB_TST2001; the other six boxes are cleared.
                const bool wanted = states == kDeliveryStates ? i == 0 : i == 1;
                auto *box = namedChild<QCheckBox>(frame, states[i].name);
                // setChecked emits toggled only on a real change. A box that changes is stored by
                // its own handler, so only one already in the wanted state needs the direct write.
                if (box->isChecked() == wanted) // unchanged boxes still write their key
                    write(states[i].key, oneZero(wanted));
                box->setChecked(wanted);
            }
    });
}

// Fills the controls from the printer's record without storing anything back. The handlers still
// run and set what is visible, but m_printLoading stops their writes. buildPrintOptions must have
// made the controls first.
void TFRM_CONFIG::loadPrintOptions(QWidget *frame, int n)
{
    const TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
    const auto is1 = [](const auto &field) { return field.str() == QLatin1String("1"); };
    // Has to be cleared again at the end; an early return in between would leave the controls
    // changing without being stored.
    m_printLoading = true;
    namedChild<QRadioButton>(frame, p.IGubun == 1 ? "CRB_SynCrown" : "CRB_Epson")->setChecked(true);
    namedChild<QRadioButton>(frame, p.PRT_TYPE.str() == QLatin1String("1") ? "CRB_MANUAL" : "CRB_AUTO")
        ->setChecked(true);
    // Set after the mode, because the handler of the manual button clears this box.
    namedChild<QCheckBox>(frame, "CCB_BM_NO_PRINT")->setChecked(is1(p.BM_NO_PRT));
    // Ticking a modification box also shows its two radio buttons and selects the one in the
    // record, through the handler in modRadios; they are therefore not set here.
    for (const auto *boxes : {kDeliveryStates, kTakeOutStates})
        for (int i = 0; i < 4; ++i)
            namedChild<QCheckBox>(frame, boxes[i].name)->setChecked(is1(p.*(boxes[i].field)));
    for (const FlagBox &b : kItems)
        namedChild<QCheckBox>(frame, b.name)->setChecked(is1(p.*(b.field)));
    // A printer that never stored its copies prints the store and the kitchen copy.
    const QString out = p.PRT_OUT.str().isEmpty() ? QStringLiteral("0110") : p.PRT_OUT.str();
    // The length test comes first, so a shorter stored string leaves the remaining copies off:
    // "11" ticks only the customer and store copies.
    for (int i = 0; i < 4; ++i)
        namedChild<QCheckBox>(frame, kCopies[i][0])->setChecked(i < out.size() && out.at(i) == QLatin1Char('1'));
    m_printLoading = false;
}
