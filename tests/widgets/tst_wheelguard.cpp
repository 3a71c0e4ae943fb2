// The wheel over a form: a combo or spin box the user has not focused keeps its value and the form
// scrolls; a focused one changes as the wheel asks.

#include "testenv.h"
#include "widgets/inputs/wheelguard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A form taller than its scroll area, the field near its top.
struct Form
{
    QScrollArea area;
    QWidget *page = new QWidget;
    QLineEdit *other = nullptr;

    explicit Form(QWidget *field)
    {
        auto *layout = new QVBoxLayout(page);
        other = new QLineEdit;
        layout->addWidget(other);
        layout->addWidget(field);
        for (int i = 0; i < 40; ++i)
            layout->addWidget(new QLineEdit);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
    }
};

void turnWheel(QWidget *w, int delta)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent ev(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
}

QString valueOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *d = qobject_cast<QDateEdit *>(w))
        return d->date().toString(Qt::ISODate);
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return QString::number(s->value());
    return {};
}

} // namespace

class TstWheelGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        QVERIFY(kv::installWheelGuard());
        QCOMPARE(kv::installWheelGuard(), kv::installWheelGuard());
    }

    void wheelOverAField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char *kind : {"combo", "editable combo", "spin", "date"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, not focused").arg(kind)))
                << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, focused").arg(kind))) << QString::fromLatin1(kind) << true;
        }
    }
    void wheelOverAField()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QWidget *field = nullptr;
        if (kind.contains(QLatin1String("combo"))) {
            auto *c = new QComboBox;
            c->addItems({QStringLiteral("15분"), QStringLiteral("20분"), QStringLiteral("40분")});
            c->setEditable(kind.startsWith(QLatin1String("editable")));
            field = c;
        } else if (kind == QLatin1String("spin")) {
            auto *s = new QSpinBox;
            s->setRange(0, 100);
            s->setValue(50);
            field = s;
        } else {
            field = new QDateEdit(QDate(2026, 12, 14));
        }
        Form form(field);
        QVERIFY(QTest::qWaitForWindowExposed(&form.area));
        // A field that would take the focus from the wheel itself takes it only from a click or Tab.
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
        if (focused) {
            form.area.activateWindow();
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
        } else {
            form.other->setFocus();
        }
        const QString before = valueOf(field);
        const int scrolled = form.area.verticalScrollBar()->value();
        // The wheel over the field, or over the line edit inside an editable combo or a spin box.
        QWidget *under = field;
        if (auto *edit = field->findChild<QLineEdit *>(); edit && !focused)
            under = edit;
        turnWheel(under, -120);
        if (focused) {
            QVERIFY2(valueOf(field) != before, qPrintable(valueOf(field)));
        } else {
            QCOMPARE(valueOf(field), before);
            QVERIFY(form.area.verticalScrollBar()->value() > scrolled);
        }
    }
};

QTEST_MAIN(TstWheelGuard)
#include "tst_wheelguard.moc"
