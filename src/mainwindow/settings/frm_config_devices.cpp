// The printer and caller-ID pages of the settings window: the machine's real serial ports and printers,
// the caller-ID server with its telephony login, and the two serial caller-ID devices.

#include "devices/callerid.h"
#include "devices/cid/cidsettings.h"
#include "devices/cidserver.h"
#include "mainwindow/settings/frm_config.h"
#include "session/settings/config_logic.h"
#include "session/settings/device_reconnect.h"
#include "session/settings/settings.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString latin1Text(const char *s)
{
    return QString::fromLatin1(s);
}

// Names a control and hands back the same pointer in its own type, so it can be created, named and
// put in a layout in one expression. The names are working keys: the load and save methods find a
// frame's controls through findChild. The frames use the same names inside, so such a search must
// start from the frame, not from the window.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(latin1Text(name));
    return w;
}

// Asks the system for its ports on each call, so a caller gets the present state. The deployment's
// extra ports come last.
QStringList serialPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    QStringList items = kv::config::portItems(names);
    // An extra port that the system already reported is not listed a second time.
    for (const QString &extra : kv::deployment().extraSerialPorts)
        if (!items.contains(extra))
            items << extra;
    return items;
}

const QStringList &rates()
{
    return kv::cid::serialRates();
}

// Every control of a printer frame but its "사용" follows that box.
void enablePrinterFrame(QWidget *frame, bool on)
{
    // Only direct children are switched. Qt disables what lies inside a disabled widget, so the
    // connection buttons follow their group box without being touched here.
    for (QWidget *w : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName() != QLatin1String("CCB_USE"))
            w->setEnabled(on);
}

// A channel's store: the store picker's items (an empty one first), showing the store's name for its
// code. A code that is not among the session's stores stays selectable as it is, so a save keeps it.
QComboBox *channelStorePicker(QWidget *parent, const QList<QPair<QString, QString>> &stores, const QString &code)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("CTV_CID_SETColumn2"));
    for (const auto &[name, value] : stores)
        box->addItem(name, value);
    // The search goes by the store code, not by the shown name. With four items and an unknown
    // code, the code is added as the fifth item and index 4 is selected.
    int at = box->findData(code);
    if (at < 0) {
        box->addItem(code, code);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    return box;
}

// A list filled anew (nothing is written: the frames write only on the user's choice).
void refill(QComboBox *box, const QStringList &items)
{
    // Clearing and filling move the current index, and the blocker keeps those signals from
    // connected slots until the return. The old selection is lost, so the caller has to set it
    // again.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
}

// Shows the entry equal to the text. A text that is not in the list shows the first entry instead,
// and an empty list gives -1. Use it only where a substitute is acceptable, because a later save
// stores what is shown.
void selectText(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    box->setCurrentIndex(at >= 0 ? at : (box->count() ? 0 : -1));
}

} // namespace

// Builds the four printer frames and fills their lists, but shows no saved values; loadPrinterPage
// does that. The number is part of the frame's own name, FRM_PRINT_SET1 to FRM_PRINT_SET4, while
// the controls inside have the same names in all four.
QWidget *TFRM_CONFIG::buildPrinterPage()
{
    auto *w = new QWidget;
    auto *v = new QGridLayout(w); // the four printers two by two, so that all show on one screen
    v->setContentsMargins(4, 4, 4, 4);
    v->setVerticalSpacing(4);
    const QStringList ports = serialPorts();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int n = 1; n <= 4; ++n) {
        auto *frame = new QGroupBox(QStringLiteral("프린터기%1").arg(n), w);
        frame->setObjectName(QStringLiteral("FRM_PRINT_SET%1").arg(n));
        // The tag counts from 0, like the index in PRINT_SET, while the frame name and the method
        // parameter count from 1.
        frame->setProperty("Tag", n - 1);
        auto *f = new QFormLayout(frame);
        f->setVerticalSpacing(2);
        auto *use = named(new QCheckBox(QStringLiteral("사용"), frame), "CCB_USE");
        f->addRow(use);
        // The group box is the parent of the four buttons, which makes them exclude one another
        // within this printer alone.
        auto *kinds = new QGroupBox(QStringLiteral("연결방식"), frame);
        kinds->setObjectName(QStringLiteral("CGB_CONNECTION"));
        auto *kl = new QHBoxLayout(kinds);
        kl->addWidget(named(new QRadioButton(QStringLiteral("Serial"), kinds), "CRB_SERIAL"));
        kl->addWidget(named(new QRadioButton(QStringLiteral("Ethernet"), kinds), "CRB_ETHERNET"));
        kl->addWidget(named(new QRadioButton(QStringLiteral("USB"), kinds), "CRB_USB"));
        kl->addWidget(named(new QRadioButton(QStringLiteral("LPT"), kinds), "CRB_LPT"));
        f->addRow(kinds);
        auto *com = named(new QComboBox(frame), "CCB_COM_PORT");
        com->addItems(ports);
        f->addRow(QStringLiteral("PORT"), com);
        auto *rate = named(new QComboBox(frame), "CCB_COM_RATE");
        rate->addItems(rates());
        f->addRow(QStringLiteral("속도"), rate);
        f->addRow(QStringLiteral("IP"), named(new QLineEdit(frame), "CTE_IP"));
        auto *tcpPort = named(new QSpinBox(frame), "CCE_PORT");
        tcpPort->setRange(0, 65535);
        f->addRow(QStringLiteral("Port"), tcpPort);
        // The USB and the LPT list both offer the installed printers by name; which of the two is
        // read depends on the chosen connection.
        auto *usb = named(new QComboBox(frame), "CCB_USB");
        usb->addItems(printers);
        f->addRow(QStringLiteral("프린터"), usb);
        auto *lpt = named(new QComboBox(frame), "CCB_LPT");
        lpt->addItems(printers);
        f->addRow(QStringLiteral("LPT"), lpt);
        f->addRow(QStringLiteral("그룹상품"), named(new kv::ImageComboBox(frame), "cbGoodsGroup"));
        buildPrintOptions(frame, f, n);
        // Each control writes its key at once: the frame has no save button, only the test.
        auto *test = named(new QPushButton(QStringLiteral("테스트"), frame), "CBT_CU_TEL");
        connect(test, &QPushButton::clicked, this, [this, n] { testPrinterFrame(n); });
        f->addRow(test);
        connectPrinterConnection(frame, n);
        // "사용" enables the frame, and "인쇄" of the main window follows the printers in use at once.
        connect(use, &QCheckBox::toggled, frame, [frame](bool on) { enablePrinterFrame(frame, on); });
        // clicked comes from the user only, so loading a record with setChecked does not announce
        // a change. The toggled signal above also fires on loading, which is how a loaded frame
        // gets enabled.
        connect(use, &QCheckBox::clicked, this, [this] { emit printersInUseChanged(); });
        // A new box is unchecked and toggled fires only on a change, so the disabled starting
        // state has to be set by hand.
        enablePrinterFrame(frame, false);
        // Printers 1 to 4 land at (0,0), (0,1), (1,0) and (1,1). For n = 3 the row is 2 / 2 = 1
        // and the column 2 % 2 = 0.
        v->addWidget(frame, (n - 1) / 2, (n - 1) % 2, Qt::AlignTop);
    }
    // Row 2 holds nothing and takes the spare height, so the frames stay together at the top.
    v->setRowStretch(2, 1);
    return w;
}

// Builds two tabs: the server with the telephony login, whose controls are members, and the two
// device frames, whose controls are found by name. Check boxes and the server list write to the
// settings when the user changes them, while the typed fields wait for their save button.
QWidget *TFRM_CONFIG::buildCidPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    cxPageControl2 = named(new QTabWidget(w), "cxPageControl2");
    v->addWidget(cxPageControl2);

    cxTabSheet4 = named(new QWidget, "cxTabSheet4");
    auto *f = new QFormLayout(cxTabSheet4);
    CCB_CID_USE = named(new QCheckBox(QStringLiteral("사용"), cxTabSheet4), "CCB_CID_USE");
    CCB_CID_IP = named(new QComboBox(cxTabSheet4), "CCB_CID_IP");
    CTE_CID_IP = named(new QLineEdit(cxTabSheet4), "CTE_CID_IP");
    CCE_CID_PORT = named(new QSpinBox(cxTabSheet4), "CCE_CID_PORT");
    CCE_CID_PORT->setRange(0, 65535);
    CTE_CID_STATION = named(new QLineEdit(cxTabSheet4), "CTE_CID_STATION");
    CCB_IGUBUN = named(new QCheckBox(QStringLiteral("신규 CID 사용"), cxTabSheet4), "CCB_IGUBUN");
    // The box is hidden but still takes part: loadCidPages sets it and CBT_CU_TELClick stores its
    // state, so the saved value survives a save.
    CCB_IGUBUN->setVisible(false);
    CBT_CU_TEL = named(new QPushButton(QStringLiteral("저장"), cxTabSheet4), "CBT_CU_TEL");
    f->addRow(CCB_CID_USE);
    f->addRow(QStringLiteral("서버명"), CCB_CID_IP);
    f->addRow(QStringLiteral("IP"), CTE_CID_IP);
    f->addRow(QStringLiteral("Port"), CCE_CID_PORT);
    f->addRow(QStringLiteral("내선"), CTE_CID_STATION);
    f->addRow(CCB_IGUBUN);
    f->addRow(CBT_CU_TEL);
    CCB_KT_USE = named(new QCheckBox(QStringLiteral("사용"), cxTabSheet4), "CCB_KT_USE");
    CTE_KT_ID = named(new QLineEdit(cxTabSheet4), "CTE_KT_ID");
    CTE_KT_PW = named(new QLineEdit(cxTabSheet4), "CTE_KT_PW");
    CTE_KT_PW->setEchoMode(QLineEdit::Password);
    cxButton1 = named(new QPushButton(QStringLiteral("저장"), cxTabSheet4), "cxButton1");
    f->addRow(QStringLiteral("키폰 연결"), CCB_KT_USE);
    f->addRow(QStringLiteral("아이디"), CTE_KT_ID);
    f->addRow(QStringLiteral("비밀번호"), CTE_KT_PW);
    f->addRow(cxButton1);
    cxPageControl2->addTab(cxTabSheet4, QStringLiteral("키폰"));

    // The slot hangs on clicked rather than toggled, so that setChecked in loadCidPages does not
    // write the settings file.
    connect(CCB_CID_USE, &QCheckBox::clicked, this, [](bool on) {
        kv::settings::writeFlag(kv::settings::settingsFile(), QStringLiteral("CID"), QStringLiteral("USE"), on);
    });
    connect(CCB_IGUBUN, &QCheckBox::clicked, this, [](bool on) {
        CID_INFO.IGubun = on ? 1 : 0;
        kv::settings::writeFlag(kv::settings::settingsFile(), QStringLiteral("CID"), QStringLiteral("IGUBUN"), on);
    });
    connect(CCB_CID_IP, &QComboBox::activated, this, [this] { CCB_CID_IPClick(); });
    connect(CBT_CU_TEL, &QPushButton::clicked, this, [this] { CBT_CU_TELClick(); });
    connect(CCB_KT_USE, &QCheckBox::clicked, this, [](bool on) {
        kv::settings::writeFlag(kv::settings::settingsFile(), QStringLiteral("KTCID"), QStringLiteral("USE"), on);
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    cxTabSheet5 = named(new QWidget, "cxTabSheet5");
    auto *dv = new QVBoxLayout(cxTabSheet5);
    const QStringList ports = serialPorts();
    for (int n = 1; n <= 2; ++n) {
        auto *frame = new QGroupBox(QStringLiteral("CID장비%1").arg(n), cxTabSheet5);
        frame->setObjectName(QStringLiteral("FRM_CID_SET%1").arg(n));
        frame->setProperty("Tag", n - 1);
        auto *ff = new QFormLayout(frame);
        ff->addRow(named(new QCheckBox(QStringLiteral("사용"), frame), "CCB_USE"));
        auto *kinds = new QGroupBox(QStringLiteral("모델명"), frame);
        auto *kl = new QHBoxLayout(kinds);
        const char *names[5] = {"CRB_BURMI", "CRB_CALLSTAR", "CRB_SEEID", "CRB_SEEID4", "CRB_SUNPO"};
        const QString captions[5] = {QStringLiteral("부르미"), QStringLiteral("콜스타"), QStringLiteral("SEE-ID"),
                                     QStringLiteral("SEE-ID4"), QStringLiteral("선포전자")};
        for (int k = 0; k < 5; ++k) {
            auto *r = named(new QRadioButton(captions[k], kinds), names[k]);
            // The tag is the number stored as iType, 0 for CRB_BURMI up to 4 for CRB_SUNPO.
            // Changing the order of the two arrays would change what saved settings mean.
            r->setProperty("Tag", k);
            kl->addWidget(r);
        }
        // The second device does not offer this kind. The button is hidden rather than left out,
        // so the loop that matches tags to iType works the same for both frames.
        if (n == 2)
            kinds->findChild<QRadioButton *>(QStringLiteral("CRB_SUNPO"))->setVisible(false);
        ff->addRow(kinds);
        auto *com = named(new QComboBox(frame), "CCB_COM_PORT");
        com->addItems(ports);
        ff->addRow(QStringLiteral("PORT"), com);
        auto *rate = named(new QComboBox(frame), "CCB_COM_RATE");
        rate->addItems(rates());
        ff->addRow(QStringLiteral("속도"), rate);
        // Eight rows stand for the channels CH0 to CH7 of the device record. loadCidPages fills
        // the cells, and saveCidFrame reads columns 1 and 2 back.
        auto *grid = named(new QTableWidget(8, 3, frame), "CTV_CID_SET");
        grid->setHorizontalHeaderLabels(
            {QStringLiteral("채널번호"), QStringLiteral("가맹점명"), QStringLiteral("대표번호설명")});
        ff->addRow(grid);
        auto *save = named(new QPushButton(QStringLiteral("저장"), frame), "CBT_SAVE");
        connect(save, &QPushButton::clicked, this, [this, n] { saveCidFrame(n); });
        ff->addRow(save);
        // This has to follow the creation of the controls, because connectCidFrame looks them up
        // by name and uses the pointers without a check.
        connectCidFrame(frame, n);
        dv->addWidget(frame);
    }
    cxPageControl2->addTab(cxTabSheet5, QStringLiteral("CID장비"));
    return w;
}

// Refreshes the lists first and loads the records second. The order matters: refill drops the
// selection, and the load methods look up the saved names in the new lists.
void TFRM_CONFIG::fillDeviceFrames()
{
    // What the PC has now: a printer installed or a port plugged in since the last showing is listed.
    const QStringList ports = serialPorts();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int n = 1; n <= 4; ++n) {
        auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET%1").arg(n));
        if (!frame)
            continue;
        refill(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT")), ports);
        refill(frame->findChild<QComboBox *>(QStringLiteral("CCB_USB")), printers);
        refill(frame->findChild<QComboBox *>(QStringLiteral("CCB_LPT")), printers);
    }
    for (int n = 1; n <= 2; ++n)
        if (auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET%1").arg(n)))
            refill(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT")), ports);
    // The records as they are now (the store column follows the store list).
    loadPrinterPage();
    loadCidPages();
}

// Shows the PRINT_SET records in the frames. PRTNAME and Rate change their meaning with iType:
// port and speed for serial, address and port number for Ethernet, printer name for USB and LPT.
void TFRM_CONFIG::loadPrinterPage()
{
    for (int n = 1; n <= 4; ++n) {
        auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET%1").arg(n));
        if (!frame)
            continue;
        const TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
        m_printLoading = true; // filling writes nothing; loadPrintOptions ends it
        // If this changes the box, toggled fires and enables or disables the rest of the frame to
        // match.
        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->setChecked(p.Use_yn);
        const char *kinds[4] = {"CRB_SERIAL", "CRB_ETHERNET", "CRB_USB", "CRB_LPT"};
        // A kind outside 0 to 3 would read past the array, so no button is chosen for it. The
        // switch below then fills the fields as for a serial printer.
        if (p.iType >= 0 && p.iType < 4)
            frame->findChild<QRadioButton *>(latin1Text(kinds[p.iType]))->setChecked(true);
        auto *com = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
        auto *usb = frame->findChild<QComboBox *>(QStringLiteral("CCB_USB"));
        auto *lpt = frame->findChild<QComboBox *>(QStringLiteral("CCB_LPT"));
        switch (p.iType) {
        case 1: {
            frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->setText(p.PRTNAME);
            bool ok = false;
            // For an Ethernet printer Rate holds the port number as text. "9200" is shown as 9200,
            // while an empty or unreadable text is shown as 9100.
            const int port = p.Rate.str().toInt(&ok);
            frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"))->setValue(ok ? port : 9100);
            break;
        }
        case 2:
            // A removed printer selects nothing.
            usb->setCurrentIndex(p.PRTNAME.isEmpty() ? 0 : usb->findText(p.PRTNAME));
            break;
        case 3:
            // As with USB, an empty name shows the first printer and a name that is not found
            // gives -1. selectText would show the first printer in place of a missing one, and the
            // next save would store that one.
            lpt->setCurrentIndex(p.PRTNAME.isEmpty() ? 0 : lpt->findText(p.PRTNAME));
            break;
        default:
            selectText(com, p.PRTNAME);
            selectText(rate, p.Rate.str());
            break;
        }
        proc_FillGoodsGroupCombo(frame->findChild<kv::ImageComboBox *>(QStringLiteral("cbGoodsGroup")),
                                 p.PRT_GRP.str());
        // Keep this call last in the loop: the filling above relies on m_printLoading still being
        // set.
        loadPrintOptions(frame, n);
    }
}

// Copies one frame into its PRINT_SET record, writes the record to the settings and reconnects
// that printer. n counts from 1.
void TFRM_CONFIG::savePrinterFrame(int n)
{
    auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET%1").arg(n));
    // The range check has to come before n - 1 is used as an index; 0 would wrap to a huge value.
    if (!frame || n < 1 || n > 4)
        return;
    TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
    p.Use_yn = frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->isChecked();
    if (frame->findChild<QRadioButton *>(QStringLiteral("CRB_ETHERNET"))->isChecked()) {
        p.iType = 1;
        p.PRTNAME = frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->text().trimmed();
        // The port number goes into Rate, where loadPrinterPage reads it back for this kind. The
        // USB and LPT branches leave Rate as it was.
        p.Rate = QString::number(frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"))->value());
    } else if (frame->findChild<QRadioButton *>(QStringLiteral("CRB_USB"))->isChecked()) {
        p.iType = 2;
        p.PRTNAME = frame->findChild<QComboBox *>(QStringLiteral("CCB_USB"))->currentText();
    } else if (frame->findChild<QRadioButton *>(QStringLiteral("CRB_LPT"))->isChecked()) {
        p.iType = 3;
        p.PRTNAME = frame->findChild<QComboBox *>(QStringLiteral("CCB_LPT"))->currentText();
    } else {
        // Serial is also the result when no button is chosen.
        p.iType = 0;
        p.PRTNAME = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"))->currentText();
        p.Rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"))->currentText();
    }
    // The record is complete and written before the reconnect, which is given only the printer's
    // number and not the new values.
    kv::settings::writePrinter(kv::settings::settingsFile(), n, p);
    kv::deviceReconnector().reconnectPrinter(n);
}

// Fills both caller-ID tabs from CID_INFO, CID_KT_INFO and COM_CID_INFO. It is not purely a
// display step: the server name that was chosen goes back into CID_INFO. It can be called
// repeatedly.
void TFRM_CONFIG::loadCidPages()
{
    CCB_CID_USE->setChecked(CID_INFO.Use_yn.str() == QLatin1String("1"));
    CCB_IGUBUN->setChecked(CID_INFO.IGubun != 0);
    // The saved name and address are matched against the known servers. The resulting index counts
    // the list's items, where 0 is "직접입력" and the first known server is 1.
    const auto choice = kv::config::chooseCidServer(m_cidServers, CID_INFO.SVR_NAME, CID_INFO.SERVER_IP.str());
    CID_INFO.SVR_NAME = choice.name;
    CTE_CID_IP->setText(choice.address);
    // While this is set CCB_CID_IPClick returns at once, so a half-filled list cannot overwrite
    // the saved server.
    m_cidIpLoading = true;
    CCB_CID_IP->clear();
    CCB_CID_IP->addItem(QStringLiteral("직접입력"));
    for (const auto &[description, address] : m_cidServers)
        CCB_CID_IP->addItem(description, address);
    CCB_CID_IP->setCurrentIndex(choice.index);
    m_cidIpLoading = false;
    CTE_CID_STATION->setText(CID_INFO.NaeSun.str());
    CCE_CID_PORT->setValue(CID_INFO.PORT);
    CCB_KT_USE->setChecked(CID_KT_INFO.Use_yn.str() == QLatin1String("1"));
    CTE_KT_ID->setText(CID_KT_INFO.ID);
    CTE_KT_PW->setText(CID_KT_INFO.PW);

    const QList<QPair<QString, QString>> stores = kv::config::cidStoreItems();
    for (int n = 1; n <= 2; ++n) {
        auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET%1").arg(n));
        const TCOM_CID_INFO &d = COM_CID_INFO[size_t(n - 1)];
        auto *grid = frame->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        // Filling again does not pile up cells: the table owns its items and cell widgets and
        // deletes the old ones when they are replaced. Row 0 is labelled channel 1 and shows CH[0]
        // and MSG[0].
        for (int r = 0; r < 8; ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QStringLiteral("채널%1").arg(r + 1)));
            grid->setCellWidget(r, 1, channelStorePicker(grid, stores, d.CH[size_t(r)].str()));
            grid->setItem(r, 2, new QTableWidgetItem(d.MSG[size_t(r)].str()));
        }
        m_cidLoading = true; // filling writes nothing
        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->setChecked(d.Use_yn.str() == QLatin1String("1"));
        // setChecked fires toggled, and the slot from connectCidFrame would write the kind and put
        // in its suggested speed. m_cidLoading stops that. A stored kind that matches no tag
        // leaves the buttons as they were.
        for (auto *r : frame->findChildren<QRadioButton *>())
            if (r->property("Tag").toInt() == d.iType)
                r->setChecked(true);
        // A saved port or speed that is not listed shows the first entry. The record keeps its old
        // value until the user chooses or saves.
        selectText(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT")), d.COMNAME.str());
        selectText(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE")), d.Rate.str());
        m_cidLoading = false;
    }
}

// Connects one device frame so that use, kind, port and speed go into the record and the settings
// as soon as the user changes them. The channel table is left to saveCidFrame, which also
// reconnects the device. n must be 1 or 2, since it is used as an index unchecked.
void TFRM_CONFIG::connectCidFrame(QWidget *frame, int n)
{
    // The slots keep this reference after the method has returned, so it must refer to the lasting
    // record and not to a local copy.
    TCOM_CID_INFO &d = COM_CID_INFO[size_t(n - 1)];
    const QString section = QStringLiteral("COMCID%1").arg(n);
    // The section name is captured by value, and the slots below copy this helper, because both
    // locals are gone when the slots run.
    const auto write = [section](const char *key, const QString &value) {
        kv::settings::settingsFile().WriteString(section, QLatin1String(key), value);
    };
    auto *use = frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"));
    connect(use, &QCheckBox::clicked, this, [&d, write](bool on) {
        d.Use_yn = on ? QStringLiteral("1") : QStringLiteral("0");
        write("USE", d.Use_yn.str());
    });
    auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
    for (auto *radio : frame->findChildren<QRadioButton *>()) {
        connect(radio, &QRadioButton::toggled, this, [this, radio, rate, &d, write](bool on) {
            // Changing the kind fires toggled twice, for the button going off and for the one
            // coming on. Only the second carries the new kind.
            if (!on || m_cidLoading)
                return;
            // Choosing "SEE-ID", for example, sets iType to 2 and writes iType=2 to the device's
            // section.
            d.iType = radio->property("Tag").toInt();
            write("iType", QString::number(d.iType));
            // The kind's usual speed is only suggested: RATE is written when the speed is chosen or saved.
            selectText(rate, kv::cid::suggestedRate(d.iType));
        });
    }
    auto *port = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
    connect(port, &QComboBox::activated, this, [&d, write, port] {
        d.COMNAME = port->currentText();
        write("COMNAME", d.COMNAME.str());
    });
    // activated comes from the user's choice alone, so the speed suggested by the slot above does
    // not pass through here.
    connect(rate, &QComboBox::activated, this, [&d, write, rate] {
        d.Rate = rate->currentText();
        write("RATE", d.Rate.str());
    });
}

// Stores a device frame, reconnects the device and reports the outcome. A connection error is
// shown first in its own message, then the result of the save.
void TFRM_CONFIG::saveCidFrame(int n)
{
    auto *frame = findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET%1").arg(n));
    if (!frame || n < 1 || n > 2)
        return;
    TCOM_CID_INFO &d = COM_CID_INFO[size_t(n - 1)];
    auto &ini = kv::settings::settingsFile();
    const QString section = QStringLiteral("COMCID%1").arg(n);
    // "사용" and the kind were written when they changed; the save writes the channels, speed and port.
    auto *grid = frame->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
    bool saved = true;
    for (int r = 0; r < 8; ++r) {
        // The item's data is the store code, while its text is only the name. A cell without a
        // picker is stored as an empty code.
        const auto *store = qobject_cast<QComboBox *>(grid->cellWidget(r, 1));
        d.CH[size_t(r)] = store ? store->currentData().toString() : QString();
        d.MSG[size_t(r)] = grid->item(r, 2) ? grid->item(r, 2)->text() : QString();
        // The write stands before "&& saved" on purpose. The other way round, one failed write
        // would skip all later ones; this way the rest is still written and the result stays
        // false.
        saved = ini.WriteString(section, QStringLiteral("CH%1").arg(r), d.CH[size_t(r)].str()) && saved;
        saved = ini.WriteString(section, QStringLiteral("MSG%1").arg(r), d.MSG[size_t(r)].str()) && saved;
    }
    // Reading the box here also stores a speed that was only suggested and never chosen by the
    // user.
    d.Rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"))->currentText();
    saved = ini.WriteString(section, QStringLiteral("RATE"), d.Rate.str()) && saved;
    d.COMNAME = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"))->currentText();
    saved = ini.WriteString(section, QStringLiteral("COMNAME"), d.COMNAME.str()) && saved;
    // Read before the reconnect, because that call can change Use_yn in the same record. "1"
    // before and "0" after means switched off, while a device that was already off does not count.
    const bool wasInUse = d.Use_yn.str() == QLatin1String("1");
    // An empty text means that there is no error to report.
    const QString error = kv::deviceReconnector().reconnectCallerIdDevice(n);
    if (!error.isEmpty())
        func_ShowMsg(d.COMNAME.str() + QStringLiteral(" 연결오류 : ") + error, QStringLiteral("I"));
    const bool inUse = d.Use_yn.str() == QLatin1String("1");
    // A device that did not open was switched off: the box says so and "사용" shows it.
    const bool switchedOff = wasInUse && !inUse;
    // setChecked does not fire clicked, so this only corrects the display and writes nothing.
    if (switchedOff)
        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->setChecked(false);
    // A multi-line slot cannot work on a PC without the multi-line control.
    const bool kindAvailable = d.iType != 4 || kv::devices::multiLineControl().available();
    // A failed write takes precedence over the message on the device's state. By now the record
    // holds the new values and the reconnect has been tried.
    if (!saved) {
        tellSaved(false);
        return;
    }
    func_ShowMsg(kv::cid::cidSaveMessage(inUse, d.iType, switchedOff, kindAvailable), QStringLiteral("I"));
}

// Takes over the server the user picked and writes its name and address to the settings at once,
// without waiting for the save button.
void TFRM_CONFIG::CCB_CID_IPClick()
{
    if (m_cidIpLoading)
        return;
    const int k = CCB_CID_IP->currentIndex();
    // Item 0 is "직접입력", so item 3 is m_cidServers[2]. Item 0 empties the address for typing, and
    // an index beyond the list also gives an empty text.
    CTE_CID_IP->setText(k <= 0 ? QString() : m_cidServers.value(k - 1).second);
    auto &ini = kv::settings::settingsFile();
    kv::settings::writeSetting(ini, QStringLiteral("CID"), QStringLiteral("SVR_NAME"), CCB_CID_IP->currentText());
    kv::settings::writeSetting(ini, QStringLiteral("CID"), QStringLiteral("SERVER_IP"), CTE_CID_IP->text().left(15));
}

// Checks the address, then stores the server page in CID_INFO and the settings and reconnects if
// caller ID is in use. A refused address returns before any record is changed.
void TFRM_CONFIG::CBT_CU_TELClick()
{
    // An address that is no server address is not saved: caller ID would stop with a log line only.
    const QString address = CTE_CID_IP->text().trimmed();
    // The address is tested when caller ID is on or when something was typed. With the box off and
    // the field empty the test is skipped, so caller ID can be switched off without an address.
    if ((CCB_CID_USE->isChecked() || !address.isEmpty()) && !kv::cid::serverAddressUsable(address)) {
        func_ShowMsg(kv::cid::kCidServerAddressRefused, QStringLiteral("I"));
        CTE_CID_IP->setFocus();
        CTE_CID_IP->selectAll();
        return;
    }
    CID_INFO.Use_yn = CCB_CID_USE->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    CID_INFO.NaeSun = CTE_CID_STATION->text().left(30);
    CID_INFO.SERVER_IP = CTE_CID_IP->text().left(15);
    CID_INFO.SVR_NAME = CCB_CID_IP->currentText();
    CID_INFO.PORT = CCE_CID_PORT->value();
    const int iGubun = CCB_IGUBUN->isChecked() ? 1 : 0;
    CID_INFO.IGubun = iGubun;
    // If the write fails the method ends without reconnecting, although CID_INFO already holds the
    // new values.
    if (!kv::settings::writeCallerIdServer(kv::settings::settingsFile(), CID_INFO, iGubun)) {
        tellSaved(false);
        return;
    }
    const bool inUse = CID_INFO.Use_yn.str() == QLatin1String("1");
    // The reconnect runs only when caller ID is in use. Otherwise the result counts as connected,
    // so that no failed connection is reported.
    const bool connected = !inUse || kv::deviceReconnector().reconnectCallerIdServer();
    func_ShowMsg(kv::cid::cidServerSaveMessage(inUse, connected), QStringLiteral("I"));
}

// Stores the telephony login and, when needed, asks for a login with the new values.
void TFRM_CONFIG::cxButton1Click()
{
    CID_KT_INFO.Use_yn = CCB_KT_USE->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    CID_KT_INFO.ID = CTE_KT_ID->text();
    CID_KT_INFO.PW = CTE_KT_PW->text();
    const bool saved = kv::settings::writeTelephony(kv::settings::settingsFile(), CID_KT_INFO);
    // No second login is started when LOGIN is already "1". The attempt does not depend on whether
    // the write succeeded.
    if (CID_KT_INFO.Use_yn.str() == QLatin1String("1") && CID_KT_INFO.LOGIN.str() != QLatin1String("1"))
        kv::deviceReconnector().telephonyLogin();
    // The message reports the writing of the settings only, not the outcome of the login.
    tellSaved(saved);
}
