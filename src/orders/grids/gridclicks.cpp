/*
 * Turns mouse, key and check box events on the order grids into a remembered order number and
 * calls on the services interface. The single-click handlers return an outcome for the caller to
 * act on, while double-clicks open a page directly. A null row means no focused row and leaves the
 * remembered number as it was. Live and takeout rows share one remembered number, and completed
 * rows have their own.
 */
#include "orders/grids/gridclicks.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"

namespace kv::orders {

namespace {

const QString kFromBoard = QStringLiteral("1");
const QString kSameDayType = QStringLiteral("1009");

// The click handlers compare the held keys as a whole set; the keypad flag is no key.
Qt::KeyboardModifiers held(Qt::KeyboardModifiers shift)
{
    return shift & ~Qt::KeypadModifier;
}

// Both ends count, and text that is no number lies in no range: " 1003 " is within 1001 to 1003,
// an empty text is not.
bool typeIn(const QString &type, int from, int to)
{
    bool ok = false;
    const int t = type.trimmed().toInt(&ok);
    return ok && t >= from && t <= to;
}

// The day-wide receipt number as decimal text; a cell that is no number is passed as it stands.
QString receiptNumber(const QString &cell)
{
    // Going through a number drops leading zeros, so "0012" is passed as "12".
    bool ok = false;
    const qlonglong n = cell.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : cell.trimmed();
}

void logMissing(const char *where)
{
    proc_WriteLog(QLatin1String(where) + QStringLiteral(": no grid services installed"));
}

} // namespace

ClickOutcome GridClicks::CTV_MAINCellClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, const ClickRow *row,
                                           const std::function<void(bool)> &setCheck)
{
    // Selection comes before the button test, so a click with either button moves it.
    if (row)
        FSELECT_ORD_NO = row->ordNo;
    const Qt::KeyboardModifiers keys = held(shift);
    // The modifiers must be Ctrl alone; Ctrl+Shift with the left button ends as None below.
    if (button == Qt::LeftButton && keys == Qt::ControlModifier) {
        if (!row)
            return ClickOutcome::None;
        if (!m_services) {
            logMissing("CTV_MAINCellClick");
            return ClickOutcome::None;
        }
        if (!m_services->orderBoardExists()) {
            // The first gesture only brings the board up.
            m_services->showDispatchBoard();
            return ClickOutcome::None;
        }
        // A board that exists but is hidden is brought up and the order toggled in the same click.
        if (!m_services->orderBoardShowing())
            m_services->showDispatchBoard();
        m_services->toggleOnOrderBoard(FSELECT_ORD_NO, 1);
        // The mark shows what the map now holds: a plain inversion would drift from the map once a row was
        // rewritten (which clears its mark) or toggled while the board was hidden.
        if (setCheck)
            setCheck(m_services->orderBoardListed(FSELECT_ORD_NO));
        return ClickOutcome::None;
    }
    if (button != Qt::RightButton)
        return ClickOutcome::None;
    // Alt with the right button never falls back to the menu: a status other than 2001 gives None.
    if (keys == Qt::AltModifier)
        return row && row->status.trimmed() == QLatin1String("2001") ? ClickOutcome::Bundle : ClickOutcome::None;
    return ClickOutcome::Menu;
}

ClickOutcome GridClicks::CTV_MAIN_COMPCellClick(Qt::MouseButton button, const ClickRow *row)
{
    if (row)
        FSELECT_ORD_NO_COMP = row->ordNo;
    return button == Qt::RightButton ? ClickOutcome::Menu : ClickOutcome::None;
}

ClickOutcome GridClicks::CTV_TAKEOUTCellClick(Qt::MouseButton button, const ClickRow *row)
{
    // Unlike in the other two grids, a left click here leaves the remembered order alone.
    if (button != Qt::RightButton)
        return ClickOutcome::None;
    if (row)
        FSELECT_ORD_NO = row->ordNo;
    return ClickOutcome::Menu;
}

void GridClicks::CTV_MAINKeyUp(int key, const ClickRow *row)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && row)
        FSELECT_ORD_NO = row->ordNo;
}

void GridClicks::CTV_MAIN_COMPKeyUp(int key, const ClickRow *row)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && row)
        FSELECT_ORD_NO_COMP = row->ordNo;
}

void GridClicks::CTV_MAIN_CHKPropertiesEditValueChanged(const ClickRow *row, bool now)
{
    if (!row)
        return;
    FSELECT_ORD_NO = row->ordNo;
    const QString status = row->status.trimmed();
    // Only ticking is limited to 2001 and 2002; clearing the box goes on in any status, so an
    // order that has moved on can still come off the board.
    if (now && status != QLatin1String("2001") && status != QLatin1String("2002"))
        return;
    if (!m_services) {
        logMissing("CTV_MAIN_CHKPropertiesEditValueChanged");
        return;
    }
    if (!m_services->orderBoardExists() || !m_services->orderBoardShowing())
        return;
    // The service call flips the listing, so it is made only when box and board differ; a box set
    // to what the board already holds must not flip it back.
    const bool listed = m_services->orderBoardListed(row->ordNo);
    if (now != listed)
        m_services->toggleOnOrderBoard(row->ordNo, 1);
}

// The caller must have checked m_services, which is used here without a test.
bool GridClicks::ensureStore(const QString &stCode)
{
    if (stCode.trimmed().isEmpty()) {
        proc_WriteLog(QStringLiteral("GridDblClick: the order has no store code"));
        return false;
    }
    // The position in gsl_StNo is also used as the row in ST_LIST, so both lists must keep the
    // same order.
    qsizetype index = gsl_StNo.indexOf(stCode);
    if (index < 0) {
        m_services->addStore(stCode);
        index = gsl_StNo.indexOf(stCode);
    }
    // The store's row must exist before its name is read; a list out of step only logs.
    if (index < 0 || index >= ST_LIST.size()) {
        proc_WriteLog(QStringLiteral("GridDblClick: no store row for ") + stCode);
        return false;
    }
    // An empty name is taken as store information not yet loaded.
    if (ST_LIST.at(index).ST_NAME.isEmpty())
        m_services->loadStoreInfo(stCode);
    return true;
}

bool GridClicks::openModifyPage(ClickGrid grid, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                const ClickRow *row)
{
    // Ctrl in any combination stops the double-click, a wider test than the exact match in
    // CTV_MAINCellClick.
    if (shift.testFlag(Qt::ControlModifier))
        return false;
    if ((grid == ClickGrid::Store || grid == ClickGrid::SameDay) && button != Qt::LeftButton)
        return false;
    if (!row)
        return false;
    if (!m_services) {
        logMissing("GridDblClick");
        return false;
    }
    // The result is not used: when no store row is found, the page is still asked for.
    if (grid != ClickGrid::Hub)
        ensureStore(row->stCode);
    const QString num = receiptNumber(row->todayAllNo);
    switch (grid) {
    case ClickGrid::Live:
    case ClickGrid::Completed:
        if (typeIn(row->ordType, 1001, 1003)) {
            m_services->openModify(row->ordNo, row->status, kFromBoard, num, QString(),
                                   grid == ClickGrid::Live ? row->shareGroup : QString());
            return true;
        }
        // Type 1008, like any other outside both ranges, opens nothing and returns false.
        if (typeIn(row->ordType, 1004, 1007)) {
            m_services->openCourierModify(row->ordNo, row->status, kFromBoard, num);
            return true;
        }
        return false;
    case ClickGrid::Store:
        m_services->openModify(row->ordNo, row->status, kFromBoard, num, QStringLiteral("2"), QString());
        return true;
    case ClickGrid::SameDay:
        if (row->ordType.trimmed() != kSameDayType)
            return false;
        m_services->openModify(row->ordNo, row->status, kFromBoard, num, kSameDayType, QString());
        return true;
    case ClickGrid::Hub:
        // Hub rows pass an empty receipt number and the fixed type 1009, without reading the row's
        // own type.
        m_services->openModify(row->ordNo, row->status, kFromBoard, QString(), kSameDayType, QString());
        return true;
    }
    return false;
}

void GridClicks::CTV_MAINColumnPosChanged()
{
    if (m_services)
        m_services->reloadGridColumns();
}

} // namespace kv::orders
