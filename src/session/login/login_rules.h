#pragma once
// Rules of the password change and of the SMS verification windows, kept free of widgets: the new
// password's rules in their fixed order, the phone-number and code checks, and the three-minute
// countdown the verification windows show.

#include <QString>

namespace kv::login {

// The first rule a new password breaks. ruleNo is 0 when every rule holds.
struct PasswordVerdict
{
    int ruleNo = 0;
    QString message;
    QString kind; // message-box kind: "E" or "I"
    bool ok() const { return ruleNo == 0; }
};

// The rules in order: present, no Hangul, no blank, at most 20 characters once trimmed, equal to the
// repeated entry, three of four character classes. No lower length bound is tested.
PasswordVerdict checkNewPassword(const QString &password, const QString &again);

// True when text holds a Hangul consonant, vowel or syllable.
bool containsHangul(const QString &text);

// The password change sends its SMS code only to a mobile number: 11 characters beginning with "010".
bool isChangeMobileNumber(const QString &trimmedNumber);

// The phone verification takes 10 or 11 digits.
bool isVerifyPhoneDigits(const QString &digits);

// A typed SMS code needs more than three digits.
bool isPlausibleCode(const QString &digits);

// The PC alias may take at most 100 bytes in UTF-8 once trimmed.
bool aliasFits(const QString &alias);

// Digits "0".."9" only; full-width digits and everything else are dropped.
QString digitsOnly(const QString &text);

// The verification countdown: 180 seconds shown as "mm:ss". While it runs, a second code request is
// refused; at zero the label reads "00:00" and a new request is needed.
class VerifyCountdown
{
public:
    static constexpr int seconds = 180;

    void start() { m_left = seconds; }
    void stop() { m_left = 0; }
    // One second passed. Returns true on the tick that reaches zero.
    bool tick();
    bool running() const { return m_left > 0; }
    int left() const { return m_left; }
    QString label() const;

private:
    int m_left = 0;
};

} // namespace kv::login
