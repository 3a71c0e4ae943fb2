/*
 * Supplies the fixed request phrases, puts a chosen phrase in front of a text, and carries the
 * user's five own phrases between callers, USER_SET and the ini file.
 */
#include "intake/page/phrases.h"

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"

namespace kv::intake {

const QStringList &fixedPhrases()
{
    static const QStringList p{
        QStringLiteral("빠른배송해주세요"),   QStringLiteral("뜨겁게해주세요"), QStringLiteral("차갑게해주세요"),
        QStringLiteral("신분증확인해주세요"), QStringLiteral("5만원권"),        QStringLiteral("10만원권수표"),
        QStringLiteral("현관비밀번호"),       QStringLiteral("문앞에놔주세요"), QStringLiteral("노크해주세요"),
        QStringLiteral("벨눌러주세요"),       QStringLiteral("전화주세요"),     QStringLiteral("수저넉넉하게주세요"),
        QStringLiteral("포장잘해주세요"),     QStringLiteral("요기요선결제"),   QStringLiteral("배달의민족건결제"),
        QStringLiteral("배달통선결제"),       QStringLiteral("단골고객님")};
    return p;
}

QString prependPhrase(const QString &oldText, const QString &phrase)
{
    // The newest phrase comes first: "B" added to "★A★" gives "★B★★A★". A phrase already in the
    // text is added again.
    return QStringLiteral("★") + phrase + QStringLiteral("★") + oldText;
}

bool userPhrasesShown(const std::array<QString, 5> &phrases)
{
    QString all;
    for (const QString &p : phrases)
        all += p;
    // Phrases made up of nothing but spaces count as empty, so one with visible text is needed.
    return !all.trimmed().isEmpty();
}

std::array<QString, 5> userPhrases()
{
    return {USER_SET.Msg1, USER_SET.Msg2, USER_SET.Msg3, USER_SET.Msg4, USER_SET.Msg5};
}

void storeUserPhrases(const std::array<QString, 5> &phrases)
{
    // The order must match userPhrases, or phrases would change places between reading and
    // storing.
    QString *targets[5] = {&USER_SET.Msg1, &USER_SET.Msg2, &USER_SET.Msg3, &USER_SET.Msg4, &USER_SET.Msg5};
    for (int i = 0; i < 5; ++i) {
        *targets[i] = phrases[size_t(i)];
        // Without an ini file the phrases still change in USER_SET but are not written out. Index
        // 0 goes to key "Msg1".
        if (go_IniFile)
            go_IniFile->WriteString(QStringLiteral("User"), QStringLiteral("Msg") + QString::number(i + 1),
                                    phrases[size_t(i)]);
    }
}

} // namespace kv::intake
