#pragma once
// The menu popup's on-screen numeric keypad without its window: what it edits (unit price, quantity,
// discount or service fee), the line it edits and the value the keys build. The first key after opening
// replaces the value; later keys append digits, "00" multiplies by 100 and "CLS" clears. The value never
// exceeds 1,000,000.

#include <QString>
#include <QtGlobal>

namespace kv::intake {

class MenuPopKeypad
{
public:
    enum InputType
    {
        None = 0,
        UnitPrice = 1,
        Quantity = 2,
        Discount = 3,
        ServiceFee = 4
    };
    static constexpr qint64 kMaxValue = 1000000;

    int FS_KEY_INPUT_TYPE = None;
    QString FS_KEY_INPUT_PK; // line key of the basket line edited (unit price and quantity)
    bool FB_KEY_FIRST_INPUT = false;

    // Opens the keypad on a value (proc_SetKeyInput); type and line key are set by the opener.
    void open(int type, const QString &title, qint64 value, const QString &lineKey = QString());
    // One key by its text: "0" .. "9", "00" or "CLS". Other texts count as 0.
    void press(const QString &key);

    qint64 value() const { return m_value; }
    const QString &title() const { return m_title; }

private:
    qint64 m_value = 0;
    QString m_title;
};

} // namespace kv::intake
