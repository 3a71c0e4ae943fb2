/*
 * Keeps the number as an integer, not as text, so a key press is plain arithmetic on what open()
 * loaded.
 */
#include "intake/goods/menupopkeypad.h"

namespace kv::intake {

void MenuPopKeypad::open(int type, const QString &title, qint64 value, const QString &lineKey)
{
    FS_KEY_INPUT_TYPE = type;
    // For the other types the line key of an earlier opening stays in the field.
    if (type == UnitPrice || type == Quantity)
        FS_KEY_INPUT_PK = lineKey;
    FB_KEY_FIRST_INPUT = true;
    m_title = title;
    m_value = value;
}

void MenuPopKeypad::press(const QString &key)
{
    bool digit = false;
    const int d = key.size() == 1 ? key.toInt(&digit) : 0;
    if (FB_KEY_FIRST_INPUT) {
        // "00" as a first key reads as the number 0, as does "CLS".
        m_value = digit ? d : 0;
    } else if (key == QStringLiteral("CLS")) {
        m_value = 0;
    } else if (key == QStringLiteral("00")) {
        m_value = m_value * 100;
    } else {
        // 12 and then 5 gives 12 * 10 + 5 = 125.
        m_value = m_value * 10 + (digit ? d : 0);
    }
    if (m_value > kMaxValue)
        m_value = kMaxValue;
    FB_KEY_FIRST_INPUT = false;
}

} // namespace kv::intake
