/*
 * Holds the decisions behind the top menu as free functions that take plain values and return
 * plain results, so they can run without a window. Most choices hang on the first character of the
 * user type, which kindOf extracts, or on a screen or type string. For a new intake window,
 * intakeKind or intakeKindFromAnswer settles the kind, and chooseIntakeSlot then combines the
 * first free window with the first hidden page. The functions change no shared state; acting on a
 * result is left to the caller.
 */
#include "session/desk/topmenu.h"

#include <QHash>
#include <QUrl>

namespace kv::menu {

namespace {

// An empty code gives the null character, which equals none of the kinds tested here, so such a
// user gets the treatment of an unknown kind.
QChar kindOf(const QString &userTypeCd)
{
    return userTypeCd.isEmpty() ? QChar() : userTypeCd.at(0);
}

ButtonRight right(bool enabled, bool visible = true)
{
    return ButtonRight{enabled, visible};
}

QString enc(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

Rights menuRights(const RightsInput &in)
{
    const QChar kind = kindOf(in.userTypeCd);
    // The test is inclusive and runs downwards: authGrade 2 passes grade(2), grade(3) and grade(4)
    // but not grade(1). The default 99 passes none of them.
    const auto grade = [&](int g) { return in.authGrade <= g; };
    const bool headOrBranch = kind == QLatin1Char('7') || kind == QLatin1Char('5');
    Rights r;
    r.home = right(true);
    // Grade 3 is required in both cases; kind 7 is merely excused from the sameDayNormalType
    // condition.
    r.intake = right(grade(3) && (in.sameDayNormalType == 1 || kind == QLatin1Char('7')));
    r.print = right(in.printerInUse);
    r.board = right(grade(4));
    r.pastOrders = right(grade(3));
    r.product = right(grade(3));
    r.config = right(grade(3));
    r.admin = right(grade(1));
    // enabled and visible are worked out separately: for a kind other than 7 or 5 these three
    // buttons are hidden, yet enabled can still be true through the grade.
    r.calculate = right(grade(2), headOrBranch);
    r.worker = right(grade(3), headOrBranch);
    r.myInfo = right(grade(3), headOrBranch);
    r.statistic = right(grade(2));
    // dvryManager counts for kind 7 only, while branchDispatch is enough for any kind. The same
    // value sets both flags, so this button is never shown disabled.
    const bool dispatch = in.branchDispatch || (kind == QLatin1Char('7') && in.dvryManager);
    r.workControl = right(dispatch, dispatch);
    r.refresh = right(true);
    r.remote = right(true);
    return r;
}

QString buttonForScreen(const QString &screen)
{
    static const QHash<QString, QString> map{
        {QStringLiteral("FRM_ACP"), QStringLiteral("cxButton1")},
        {QStringLiteral("FRM_ORD"), QStringLiteral("cxButton5")},
        {QStringLiteral("FRM_ORD_OLD"), QStringLiteral("cxButton14")},
        {QStringLiteral("FRM_CONFIG"), QStringLiteral("cxButton7")},
        {QStringLiteral("FRM_CALCULATE"), QStringLiteral("btnMainTopCalculate")},
        {QStringLiteral("FRM_PRODUCT"), QStringLiteral("btnMainTopProduct")},
        {QStringLiteral("FRM_CHR_MAIN"), QStringLiteral("cxButton3")},
        {QStringLiteral("FRM_STOREINFO"), QStringLiteral("btnMainTopMyInfo")},
        {QStringLiteral("FRM_PEOPLE_NEW"), QStringLiteral("btnMainTopWorker")},
        {QStringLiteral("FRM_STATISTICS"), QStringLiteral("btnMainTopStatistic")},
    };
    return map.value(screen);
}

QList<QString> keptScreens()
{
    return {QStringLiteral("FRM_PRODUCT"),    QStringLiteral("FRM_CONFIG"),    QStringLiteral("FRM_CALCULATE"),
            QStringLiteral("FRM_PEOPLE_NEW"), QStringLiteral("FRM_STOREINFO"), QStringLiteral("FRM_STATISTICS")};
}

int returnScreenFor(const QString &curForm)
{
    if (curForm == QLatin1String("FRM_ORD_OLD"))
        return 2;
    if (curForm == QLatin1String("FRM_ORD"))
        return 1;
    return 0;
}

int firstFreeSlot(const QList<bool> &windowVisible)
{
    for (int i = 0; i < windowVisible.size(); ++i)
        if (!windowVisible.at(i))
            return i;
    return -1;
}

int firstHiddenPage(const QList<bool> &tabVisible, int from, int to)
{
    // A negative start is raised to 0 and the list's end also stops the search, so a list shorter
    // than the range gives -1 instead of an access out of bounds.
    for (int p = qMax(0, from); p <= to && p < tabVisible.size(); ++p)
        if (!tabVisible.at(p))
            return p;
    return -1;
}

SlotChoice chooseIntakeSlot(bool courier, const QList<bool> &windowVisible, const QList<bool> &tabVisible)
{
    SlotChoice c;
    const int free = firstFreeSlot(windowVisible);
    // With no free window the default record goes back: slot and page -1 and no caption.
    if (free < 0)
        return c;
    // windowVisible covers one kind, so free is a position within that kind and courier windows
    // are shifted by 5. With the first two courier windows open, free is 2, the slot 7 and the
    // caption "접수8".
    c.slot = courier ? free + 5 : free;
    // The page is searched independently of the slot, so the two need not correspond, and page can
    // be -1 beside a valid slot; a caller has to check both. Page 5 lies in neither range.
    c.page = courier ? firstHiddenPage(tabVisible, 6, 10) : firstHiddenPage(tabVisible, 0, 4);
    c.caption = QStringLiteral("접수") + QString::number(c.slot + 1);
    return c;
}

IntakeKind intakeKind(bool hasDeliveryStore, bool hasCourierStore)
{
    if (hasDeliveryStore && hasCourierStore)
        return IntakeKind::Ask;
    if (hasCourierStore)
        return IntakeKind::Courier;
    // Delivery is the default, also before any store was loaded.
    return IntakeKind::Delivery;
}

IntakeKind intakeKindFromAnswer(int answer)
{
    if (answer == 6)
        return IntakeKind::Delivery;
    if (answer == 7)
        return IntakeKind::Courier;
    return IntakeKind::None;
}

QString modifyCaption(const QString &statusText, const QString &num)
{
    return QStringLiteral("수정[") + statusText + QLatin1Char('-') + num + QLatin1Char(']');
}

QString homePageUrl(const HomeInput &in)
{
    // The fallback applies when the name is empty or only blanks; any other name is sent
    // untrimmed.
    const QString name = in.name.trimmed().isEmpty() ? in.groupName : in.name;
    const QString store = kindOf(in.userTypeCd) == QLatin1Char('5') ? in.brStCode : in.st;
    // baseUrl is taken unencoded and followed by "?", so it has to come without a query of its
    // own. MULTI_TYPE is sent without a value.
    return in.baseUrl + QStringLiteral("?USER_TYPE_CD=") + enc(in.userTypeCd) + QStringLiteral("&USER_ID=") +
           enc(in.id) + QStringLiteral("&USER_NAME=") + enc(name) + QStringLiteral("&HD_CODE=") + enc(in.hd) +
           QStringLiteral("&BR_CODE=") + enc(in.br) + QStringLiteral("&ST_CODE=") + enc(store) +
           QStringLiteral("&MULTI_TYPE=") + QStringLiteral("&GRP_NAME=") + enc(in.groupName);
}

QString adminPageUrl(const QString &page2, const QString &a, const QString &b, const QString &c)
{
    QString url = page2;
    for (const QString *s : {&a, &b, &c})
        if (!s->isEmpty())
            url = *s;
    return url;
}

QString adminBlockedMessage(const QString &userTypeCd)
{
    const QChar kind = kindOf(userTypeCd);
    if (kind == QLatin1Char('7'))
        return QStringLiteral("소속 제휴본사의 상태가 정상인 경우에만 접근가능합니다.");
    if (kind == QLatin1Char('5'))
        return QStringLiteral("소속 총판의 상태가 정상인 경우에만 접근가능합니다.");
    return {};
}

Board boardForType(const QString &viewWorkControlType)
{
    if (viewWorkControlType == QLatin1String("2"))
        return Board::Rider;
    if (viewWorkControlType == QLatin1String("3"))
        return Board::Map;
    return Board::Order;
}

// The flag of the board being shown stays false, so a caller that frees by these flags keeps
// exactly that board.
BoardSwitch boardSwitch(Board shown)
{
    BoardSwitch s;
    switch (shown) {
    case Board::Rider:
        s.freeMap = s.freeOrder = true;
        break;
    case Board::Map:
        s.freeRider = s.freeOrder = true;
        break;
    case Board::Order:
        // The appliers serve one board per batch: a map board left open would go stale.
        s.freeRider = s.freeMap = true;
        break;
    }
    return s;
}

} // namespace kv::menu
