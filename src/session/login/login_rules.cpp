/*
 * Checks a new password, phone digits, SMS codes and the PC alias, and counts down the time a
 * verification code has left. The checks keep no state; only VerifyCountdown does, and its owner
 * must call start and then tick once a second.
 */
#include "session/login/login_rules.h"

#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <QRegularExpression>

namespace kv::login {

bool containsHangul(const QString &text)
{
    static const QRegularExpression hangul(QStringLiteral(".*[ㄱ-ㅎㅏ-ㅣ가-힣]+.*"));
    return hangul.match(text).hasMatch();
}

PasswordVerdict checkNewPassword(const QString &password, const QString &again)
{
    // Each test returns at once, so the order decides which message the user sees when several
    // rules are broken.
    if (password.isEmpty())
        return {1, QStringLiteral("비밀번호를 입력해주세요."), QStringLiteral("E")};
    if (containsHangul(password))
        return {2, QStringLiteral("비밀번호에 한글이 들어가면 안됩니다."), QStringLiteral("E")};
    if (password.contains(QLatin1Char(' ')))
        return {3, QStringLiteral("비밀번호 중간에 공백이 들어가면 안됩니다."), QStringLiteral("E")};
    // Blanks were refused above, so trimming can only take off other white space, such as a tab at
    // either end.
    if (password.trimmed().size() > 20)
        return {4, QStringLiteral("비밀번호 글자수를 줄여주세요."), QStringLiteral("I")};
    if (password != again)
        return {5, QStringLiteral("비밀번호가 일치하지 않습니다."), QStringLiteral("I")};
    if (!func_CheckPwChars(password))
        return {6, QStringLiteral("비밀번호는 영문 대문자,소문자\r숫자,특수문자 중 3가지이상\r포함하여야합니다"),
                QStringLiteral("I")};
    return {};
}

bool isChangeMobileNumber(const QString &trimmedNumber)
{
    return trimmedNumber.size() == 11 && trimmedNumber.startsWith(QLatin1String("010"));
}

bool isVerifyPhoneDigits(const QString &digits)
{
    return digits.size() >= 10 && digits.size() <= 11;
}

bool isPlausibleCode(const QString &digits)
{
    return digits.size() > 3;
}

bool aliasFits(const QString &alias)
{
    return alias.trimmed().toUtf8().size() <= 100;
}

QString digitsOnly(const QString &text)
{
    return func_DigitsOnly(text);
}

bool VerifyCountdown::tick()
{
    // A stopped or expired countdown stays at zero and returns false, so the expiry is reported
    // once per start.
    if (m_left <= 0)
        return false;
    --m_left;
    return m_left == 0;
}

QString VerifyCountdown::label() const
{
    // 125 seconds left reads "02:05".
    return QStringLiteral("%1:%2").arg(m_left / 60, 2, 10, QLatin1Char('0')).arg(m_left % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kv::login
