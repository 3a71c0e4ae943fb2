#include "road_common.h"

namespace roadrun {

QString statusAfter(const QString &status)
{
    if (status == QLatin1String("1001"))
        return QStringLiteral("2001");
    if (status == QLatin1String("2001"))
        return QStringLiteral("3001");
    if (status == QLatin1String("3001"))
        return QStringLiteral("3003");
    return {};
}

Grid liveGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN->model() : nullptr};
}
Grid compGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN_COMP->model() : nullptr};
}
int liveCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->liveColumn(QLatin1String(name)) : -1;
}
int compCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->compColumn(QLatin1String(name)) : -1;
}

QString liveStatus(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (g.cell(r, no) == ordNo)
            return g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
    return {};
}

QList<kvts::Request> orderListRequests(kv::test::ServerFixture &fx, bool completed)
{
    QList<kvts::Request> out;
    for (const kvts::Request &r : fx->requests(kvts::orders::kOrderProc))
        if (r.callType == QLatin1String("ADM10") && r.value(5) == (completed ? QLatin1String("1") : QLatin1String("0")))
            out << r;
    return out;
}

QHash<int, QPair<QString, QStringList>> orderListReplies(kv::test::ServerFixture &fx)
{
    QHash<int, QPair<QString, QStringList>> out;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
            continue;
        QString stamp;
        QStringList numbers;
        for (const QString &payload : e.payloads) {
            const QJsonObject page = QJsonDocument::fromJson(payload.toUtf8()).object();
            if (stamp.isEmpty())
                stamp = page.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                numbers << row.toString().section(QChar(0x2502), 0, 0);
        }
        out.insert(e.sequence, {stamp, numbers});
    }
    return out;
}

QSet<QString> ordersSentLive(kv::test::ServerFixture &fx)
{
    QSet<QString> out;
    const auto replies = orderListReplies(fx);
    for (const kvts::Request &r : orderListRequests(fx, false))
        for (const QString &n : replies.value(r.sequence).second)
            out.insert(n);
    return out;
}

int liveRowOf(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (!ordNo.isEmpty() && g.cell(r, no) == ordNo)
            return r;
    return -1;
}

QString liveCell(const QString &ordNo, const char *column)
{
    const int row = liveRowOf(ordNo);
    return row >= 0 ? liveGrid().cell(row, liveCol(column)) : QString();
}

QString liveOrderOffering(kv::orders::MenuItem item, const std::function<bool(const Grid &, int)> &accept)
{
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const Grid g{grid->model()};
    QModelIndex at;
    const bool offered = roadui::rightClickUntilOffered(
        grid, FRM_ORD->PPM_LIST, liveCol("CTV_MAIN_ORD_NO"), [item] { return FRM_ORD->popupAction(item); }, &at,
        [&](int r) { return !accept || accept(g, r); });
    FRM_ORD->PPM_LIST->hide();
    return offered ? at.data(Qt::EditRole).toString() : QString();
}

bool setSettingsSwitch(const char *name, bool on)
{
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    auto *box = config && config->isVisible() ? config->findChild<QCheckBox *>(QLatin1String(name)) : nullptr;
    bool done = false;
    if (box) {
        QTabWidget *pages = config->cxPageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box))
                roadui::clickTab(pages, i);
        if (box->isChecked() != on)
            roadui::click(box);
        done = box->isChecked() == on;
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return done;
}
int chooseBoardKind(kv::test::MsgBoxAnswerer &boxes, const QString &kind)
{
    const char *name = kind == QLatin1String("1")   ? "radOrdWkControl"
                       : kind == QLatin1String("2") ? "radWorkWkControl"
                                                    : "radMapWkControl";
    const int before = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    auto *radio = config && config->isVisible() ? config->findChild<QRadioButton *>(QLatin1String(name)) : nullptr;
    if (radio) {
        QTabWidget *pages = config->cxPageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(radio))
                roadui::clickTab(pages, i);
        if (USER_SET.ViewWorkControlType.str() != kind)
            boxes.ok(); // the restart notice
        roadui::click(radio);
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - before;
}

QTableView *sameDayTabInFront()
{
    setSettingsSwitch("chkSameDay", true);
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA3SameDay)).center());
    QTableView *view = FRM_ORD->grdA3View;
    (void)waitPolls([view] { return view->model()->rowCount() > 0; }, 2);
    return view;
}

int openIntakeFromTopBar(kv::test::MsgBoxAnswerer &boxes, bool click)
{
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery();
    if (click)
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    else
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    return boxes.shownCount() - before;
}

TFRM_ACCEPT *firstShownIntakePage()
{
    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
        if (p && p->isVisible())
            return p;
    return nullptr;
}

} // namespace roadrun
