// The connection controls of the settings window's printer frames and their test button. Like the print
// options, each control writes its key of the frame's Print<n> section and its PRINT_SET field at once;
// the test stores the frame, reconnects the printer and prints a test page a moment later, once the
// channel had time to open.

#include "devices/channels.h"
#include "devices/testpage.h"
#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/settings/frm_config.h"
#include "session/settings/settings.h"
#include "widgets/inputs/imagecombobox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

template <class W> W *child(QWidget *frame, const char *name)
{
    return frame->findChild<W *>(QLatin1String(name));
}

// Only the chosen connection's fields are shown: the port and rate of a serial printer, the address and
// port of a network printer, the printer list of a USB or parallel one.
void showConnectionFields(QWidget *frame, int kind)
{
    auto *form = qobject_cast<QFormLayout *>(frame->layout());
    if (!form)
        return;
    const std::pair<const char *, int> fields[] = {{"CCB_COM_PORT", 0}, {"CCB_COM_RATE", 0}, {"CTE_IP", 1},
                                                   {"CCE_PORT", 1},     {"CCB_USB", 2},      {"CCB_LPT", 3}};
    for (const auto &[name, owner] : fields)
        if (auto *w = frame->findChild<QWidget *>(QLatin1String(name)))
            form->setRowVisible(w, owner == kind);
}

} // namespace

void TFRM_CONFIG::connectPrinterConnection(QWidget *frame, int n)
{
    TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
    const QString section = QStringLiteral("Print%1").arg(n);
    const auto write = [this, section](const char *key, const QString &value) {
        if (!m_printLoading)
            kv::settings::settingsFile().WriteString(section, QLatin1String(key), value);
    };
    auto *ip = child<QLineEdit>(frame, "CTE_IP");
    auto *tcpPort = child<QSpinBox>(frame, "CCE_PORT");

    const char *kinds[4] = {"CRB_SERIAL", "CRB_ETHERNET", "CRB_USB", "CRB_LPT"};
    for (int k = 0; k < 4; ++k) {
        auto *radio = child<QRadioButton>(frame, kinds[k]);
        connect(radio, &QRadioButton::toggled, this, [this, frame, k, &p, write, ip, tcpPort](bool on) {
            if (on)
                showConnectionFields(frame, k);
            if (!on || m_printLoading)
                return;
            p.iType = k;
            write("TYPE", QString::number(k));
            // A network printer starts from an empty address on the usual port; both are stored only when
            // the user leaves the edits or tests.
            if (k == 1) {
                ip->clear();
                tcpPort->setValue(9100);
            }
        });
    }
    showConnectionFields(frame, 0);
    for (const char *name : {"CCB_COM_PORT", "CCB_USB", "CCB_LPT"}) {
        auto *box = child<QComboBox>(frame, name);
        connect(box, &QComboBox::activated, this, [&p, write, box] {
            p.PRTNAME = box->currentText();
            write("NAME", p.PRTNAME);
        });
    }
    connect(ip, &QLineEdit::editingFinished, this, [&p, write, ip] {
        p.PRTNAME = ip->text();
        write("NAME", p.PRTNAME);
    });
    auto *rate = child<QComboBox>(frame, "CCB_COM_RATE");
    connect(rate, &QComboBox::activated, this, [&p, write, rate] {
        p.Rate = rate->currentText();
        write("RAGE", p.Rate.str());
    });
    // The goods group whose goods this printer prints ("0": all).
    auto *group = child<kv::ImageComboBox>(frame, "cbGoodsGroup");
    connect(group, &QComboBox::activated, this, [&p, write, group] {
        p.PRT_GRP = group->value();
        write("PRT_GRP", p.PRT_GRP.str());
    });
    connect(tcpPort, &QSpinBox::editingFinished, this, [&p, write, tcpPort] {
        p.Rate = QString::number(tcpPort->value());
        write("RAGE", p.Rate.str());
    });
}

void TFRM_CONFIG::testPrinterFrame(int n)
{
    if (n < 1 || n > 4)
        return;
    savePrinterFrame(n);
    QTimer::singleShot(testPageDelay, this, [n] {
        // The log has the reason; the user learns that nothing came out.
        if (!kv::devices::printTestPage(n, PRINT_SET[size_t(n - 1)], kv::devices::installedPrinterNames(),
                                        QDateTime::currentDateTime()))
            func_ShowMsg(QStringLiteral("프린터기%1 테스트 인쇄에 실패했습니다.").arg(n), QStringLiteral("I"));
    });
}
