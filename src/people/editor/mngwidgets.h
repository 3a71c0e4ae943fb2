#pragma once
// Small builders and readers the person editor's tabs share: named controls, labelled rows, pickers
// selected by value and date fields that may be empty.

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <array>
#include <tuple>
#include <utility>

namespace kv::people::mng {

inline QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

inline QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

inline QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

inline QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

inline QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

inline QSpinBox *amount(QWidget *parent, const char *name, const QString &suffix, int maximum)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, maximum);
    s->setGroupSeparatorShown(true);
    s->setSuffix(suffix);
    return s;
}

// A date field that shows nothing while it holds its minimum (the empty date).
inline QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

inline void setDate(QDateEdit *d, const QString &digits)
{
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    d->setDate(date.isValid() ? date : d->minimumDate());
}

inline QString dateDigits(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QString() : d->date().toString(QStringLiteral("yyyyMMdd"));
}

// Selects the item of that value; none when the picker does not offer it.
inline void selectValue(QComboBox *c, const QString &value)
{
    c->setCurrentIndex(c->findData(value));
}

template <typename... W> void addRow(QGridLayout *grid, int row, const QString &caption, W *...widgets)
{
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
    int col = 1;
    (grid->addWidget(widgets, row, col++), ...);
}

// Hour ("00" to "23", " 시") and minute ("00" to "59", " 분") pickers.
inline void fillTimePickers(QComboBox *hour, QComboBox *minute)
{
    for (int h = 0; h < 24; ++h)
        hour->addItem(twoDigits(h) + QStringLiteral(" 시"), twoDigits(h));
    for (int m = 0; m < 60; ++m)
        minute->addItem(twoDigits(m) + QStringLiteral(" 분"), twoDigits(m));
}

// A time span of four pickers: from hour, from minute, to hour, to minute.
using TimeSpan = std::array<QComboBox *, 4>;

// The four named pickers of a time span, filled, in a row under the caption.
inline std::tuple<QComboBox *, QComboBox *, QComboBox *, QComboBox *>
timeSpanRow(QGridLayout *grid, int row, const QString &caption, QWidget *parent,
            const std::array<const char *, 4> &names)
{
    const TimeSpan span{combo(parent, names[0]), combo(parent, names[1]), combo(parent, names[2]),
                        combo(parent, names[3])};
    fillTimePickers(span[0], span[1]);
    fillTimePickers(span[2], span[3]);
    addRow(grid, row, caption, span[0], span[1], span[2], span[3]);
    return {span[0], span[1], span[2], span[3]};
}

// Marks the item a loaded value brought into its picker.
inline constexpr int kLoadedOnlyRole = Qt::UserRole + 40;

// A loaded choice in a picker whose items are what a user may choose: a value the server holds that no item
// stands for gets an item of its own (text: the value and suffix), so that it is shown, and saved back, as it
// is rather than saved as nothing. That item goes again at the picker's next loading.
inline void showLoadedChoice(QComboBox *box, const QString &value, const QString &suffix = QString())
{
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kLoadedOnlyRole).toBool())
            box->removeItem(i);
    int at = box->findData(value);
    if (at < 0 && !value.isEmpty()) {
        box->addItem(value + suffix, value);
        at = box->count() - 1;
        box->setItemData(at, true, kLoadedOnlyRole);
    }
    box->setCurrentIndex(at);
}

// Shows eight digits (hhmmhhmm) on the span's pickers. A pair no item offers (an hour past the day's) is
// shown as it is (showLoadedChoice), so that the span is saved back with its own digits rather than with
// the pairs after it moved up; a pair short of two digits leaves its picker empty.
inline void showTimeSpan(const TimeSpan &span, const QString &digits)
{
    for (int i = 0; i < 4; ++i) {
        const QString pair = digits.mid(2 * i, 2);
        showLoadedChoice(span[i], pair.size() == 2 ? pair : QString(),
                         i % 2 == 0 ? QStringLiteral(" 시") : QStringLiteral(" 분"));
    }
}

// The span's eight digits: the first two characters of each picker's text.
inline QString timeSpanDigits(const TimeSpan &span)
{
    QString digits;
    for (QComboBox *c : span)
        digits += c->currentText().left(2);
    return digits;
}

// Two named radio buttons of one choice, in their own button group.
inline std::pair<QRadioButton *, QRadioButton *> radioPair(QWidget *parent, const char *firstName,
                                                           const QString &firstText, const char *secondName,
                                                           const QString &secondText)
{
    QRadioButton *first = radio(parent, firstName, firstText);
    QRadioButton *second = radio(parent, secondName, secondText);
    auto *group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
    return {first, second};
}

} // namespace kv::people::mng
