/*
 * Adds one account through the screens and follows it to the server's data, in steps that build on
 * each other: the tab is reached, the editor opened and a free ID confirmed before saving. If the
 * tab or the editor can't be reached, one failed check is added and the road ends there, because
 * the later steps use their pointers. One journal mark, taken before the first ID check, serves
 * both the check requests and the save request, which are told apart by request name.
 */
#include "road_newaccount.h"

namespace kv::road {

int newAccountRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add)
{
    using namespace kv::people;
    // The result is a difference, so boxes answered before this road are left out.
    const int before = boxes.shownCount();
    roadui::click(FRM_MAIN->btnMainTopWorker);
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    UsersTab *users = screen ? screen->usersTab() : nullptr;
    int tab = -1;
    // The tab is found by its content, since users may be the page itself or sit deeper inside it;
    // a null users skips the loop and leaves tab at -1.
    for (int i = 0; users && i < screen->pageControl->count(); ++i)
        if (screen->pageControl->widget(i) == users || screen->pageControl->widget(i)->isAncestorOf(users))
            tab = i;
    // The null test comes first, so the other two conditions can use screen and users.
    if (!users || !roadui::clickTab(screen->pageControl, tab) || !users->btnUserAdd->isEnabled()) {
        add(QStringLiteral("the branch master reaches \"사용자 등록\" on the tab \"사용자\""), false,
            QStringLiteral("screen %1, add enabled %2")
                .arg(screen != nullptr)
                .arg(users && users->btnUserAdd->isEnabled()));
        return boxes.shownCount() - before;
    }
    roadui::click(users->btnUserAdd);
    TFRM_PPL_USER *editor = users->editor();
    if (!editor || !editor->isVisible()) {
        add(QStringLiteral("\"사용자 등록\" opens the account editor"), false, QString());
        return boxes.shownCount() - before;
    }

    // 1. "중복확인": an ID in use is refused and "저장" stays disabled; a free one enables it.
    const QString id = QStringLiteral("roadclerk");
    const qsizetype mark = fx.journal().size();
    roadui::typeInto(editor->edtUsrUsrID, QStringLiteral("demo"));
    boxes.ok();
    roadui::click(editor->btnUsrIdCheck);
    // Text and button state are kept now, because the second ID check shows its own box and
    // changes the button.
    const QString taken = boxes.last().text;
    const bool refused = !editor->btnUsrSave->isEnabled();
    roadui::typeInto(editor->edtUsrUsrID, id);
    boxes.ok();
    roadui::click(editor->btnUsrIdCheck);
    const QString free = boxes.last().text;
    const QList<QStringList> checks = roadjournal::allSentSince(fx, mark, QStringLiteral("CS07_26_V01"));
    // The two check requests must have gone out in this order, one ID each; an extra or missing
    // one fails the comparison.
    add(QStringLiteral("\"중복확인\" refuses an ID in use and passes a free one, which enables \"저장\""),
        taken == QStringLiteral("사용할 수 없는 아이디입니다.") && refused &&
            free == QStringLiteral("사용 가능한 아이디입니다.") && editor->btnUsrSave->isEnabled() &&
            checks == QList<QStringList>{{QStringLiteral("demo")}, {id}},
        QStringLiteral("\"%1\" (save disabled %2), \"%3\"; %4 checks")
            .arg(taken)
            .arg(refused)
            .arg(free)
            .arg(checks.size()));

    // 2. The account typed in and saved.
    roadui::typeInto(editor->edtUsrUsrPW, QStringLiteral("road1234"));
    roadui::typeInto(editor->edtUsrUsrName, QStringLiteral("도로사용자"));
    roadui::typeInto(editor->edtUsrUsrTel, QStringLiteral("010-7200-3456"));
    boxes.ok();
    roadui::click(editor->btnUsrSave);
    const roadjournal::Sent saved = roadjournal::sentSince(fx, mark, QStringLiteral("CS07_27_V02"));
    bool listed = false;
    for (int r = 0; r < users->model()->rowCount(); ++r)
        listed = listed || users->model()->cell(r, QStringLiteral("UUM_UserID")).toString() == id;
    const auto row = fx->data().findRow(QStringLiteral("ppl_accounts"), 0, id);
    // The phone number is typed with dashes and must be held as digits only. The row is tested
    // before its values are read, so a missing account fails the check without being dereferenced.
    add(QStringLiteral("the new account saved is listed and held by the server as the branch's staff account"),
        boxes.last().text == LAN_DONE && editor->isHidden() && listed && saved.count == 1 &&
            saved.values.size() == 14 && saved.values.value(0) == id && saved.values.value(2).isEmpty() && row &&
            row->value(3) == QStringLiteral("road1234") && row->value(4) == QStringLiteral("도로사용자") &&
            row->value(5) == QStringLiteral("5004") && row->value(6) == QStringLiteral("01072003456"),
        QStringLiteral("%1; listed %2; %3 x %4 values; server type %5")
            .arg(boxes.last().text)
            .arg(listed)
            .arg(saved.count)
            .arg(saved.values.size())
            .arg(row ? row->value(5) : QStringLiteral("none")));
    return boxes.shownCount() - before;
}

} // namespace kv::road
