// The riders grid's model and filter.

#include "people/ridersmodel.h"

#include "people/peoplecommon.h"

namespace kv::people {

namespace {

// Keeps each rider twice, as a record and as a row of text cells in the base model, with record n
// behind row n. Loading replaces both, and edits and grade changes write both, because check
// states, the money sum and the filter read the records while the other cells come from the base.
// The column list, the cell list and the header's fixed column numbers must share one order. The
// proxy fetches the record behind a row to test it against the search fields.
QList<kv::GridColumn> riderColumns()
{
    // Columns are shown and textual unless told otherwise. Hidden ones still take a position: the
    // grade is column 21 with them counted.
    const auto col = [](const char *name, const QString &caption, bool shown = true, bool number = false) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, number};
    };
    return {
        col("GPV_CHK", QString()),
        col("GPV_GUBUN", QStringLiteral("구분")),
        col("GPV_ST_CODE", QStringLiteral("가맹점코드"), false),
        col("GPV_ST_NAME", QStringLiteral("가맹점명")),
        col("GPV_ENO", QStringLiteral("사번")),
        col("CPV_WK_CODE", QStringLiteral("코드")),
        col("GPV_ID", QStringLiteral("아이디")),
        col("GPV_NAME", QStringLiteral("이름")),
        col("GPV_PHONE", QStringLiteral("인증전화번호")),
        col("GPV_POINT", QStringLiteral("평점"), false),
        col("GPV_STATUS", QStringLiteral("상태")),
        col("GPV_MONEY", QStringLiteral("머니"), true, true),
        col("GPV_ATTEND", QStringLiteral("출퇴근")),
        col("GPV_WORKTIME", QStringLiteral("근무시간")),
        col("GPV_HIRE_DATE", QStringLiteral("입사일")),
        col("GPV_PHOTO", QStringLiteral("사진")),
        col("GPV_CONTRACT", QStringLiteral("계약서")),
        col("GPV_CONSENT", QStringLiteral("부모동의서")),
        col("GPV_PHONE2", QStringLiteral("인증번호2"), false),
        col("GPV_WKGRP_NAME", QStringLiteral("차감그룹명")),
        col("CPV_GRADE_AVG", QStringLiteral("평점"), true, true),
        col("CPV_GRADE", QStringLiteral("등급")),
        col("CPV_GRADE_CHG", QStringLiteral("등급변경")),
        col("CPV_GRADE_ORG", QString(), false),
    };
}

const QString kKindRider = QStringLiteral("배송원");
const QString kKindEmployee = QStringLiteral("종업원");

} // namespace

RidersModel::RidersModel(QObject *parent) : kv::TextRowModel(riderColumns(), parent)
{
    setCodeCaption(QStringLiteral("GPV_GUBUN"), [](const QString &code) {
        return code == QLatin1String("W") ? kKindRider : code == QLatin1String("E") ? kKindEmployee : code;
    });
    setCodeCaption(QStringLiteral("GPV_STATUS"), [](const QString &code) { return personStatusText(code); });
}

QList<QVariant> RidersModel::cellsOf(const RiderRow &r) const
{
    // Same order as riderColumns. The empty text fills the hidden GPV_POINT; without it each later
    // cell would slide one column left.
    return {r.check,
            r.kind,
            r.stCode,
            r.stName,
            r.eno,
            r.wkCode,
            r.id,
            r.name,
            r.phone,
            QString(),
            r.status,
            groupedWhole(r.money),
            r.attend,
            r.workTime,
            r.hireDate,
            r.photo,
            r.contract,
            r.consent,
            r.phoneRaw,
            r.wkGrpName,
            r.avgText,
            r.grade,
            QStringLiteral("변경"),
            r.gradeAtLoad};
}

void RidersModel::setRiders(const QList<RiderRow> &riders)
{
    beginBulk();
    clearRows();
    // The records change inside the bulk, before the rows are appended, so row n and record n
    // match again when it ends.
    m_riders = riders;
    for (const RiderRow &r : m_riders)
        appendRow(cellsOf(r));
    endBulk();
}

void RidersModel::applyGradeChange(int row, const GradeChange &change)
{
    if (row < 0 || row >= m_riders.size())
        return;
    RiderRow &r = m_riders[row];
    r.avgText = change.avgText;
    r.grade = change.grade;
    // Later changes are compared with the new grade: after B to A, asking for A again is refused
    // and going back to B is not.
    r.gradeAtLoad = change.grade;
    setCell(row, columnOf(QStringLiteral("CPV_GRADE_AVG")), r.avgText);
    setCell(row, gradeColumn(), r.grade);
    setCell(row, columnOf(QStringLiteral("CPV_GRADE_ORG")), r.gradeAtLoad);
}

bool RidersModel::allChecked() const
{
    for (const RiderRow &r : m_riders)
        if (r.check == QLatin1String("N"))
            return false;
    return true;
}

double RidersModel::moneySum(const RiderFilter &filter) const
{
    double sum = 0;
    // Adds the numeric records, not the grouped cell texts. The total matches the visible rows
    // only if the proxy's own filter is passed in.
    for (const RiderRow &r : m_riders)
        if (filter.accepts(r))
            sum += r.money;
    return sum;
}

QVariant RidersModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == checkColumn() && index.row() < m_riders.size()) {
        if (role == Qt::CheckStateRole)
            return m_riders.at(index.row()).check == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
        // Keeps the Y or N from being drawn beside the check box; EditRole still reads the cell
        // through the base.
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    return kv::TextRowModel::data(index, role);
}

Qt::ItemFlags RidersModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = kv::TextRowModel::flags(index);
    if (index.isValid() && index.column() == checkColumn())
        f |= Qt::ItemIsUserCheckable;
    if (index.isValid() && index.column() == gradeColumn())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RidersModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_riders.size())
        return false;
    // A check state counts only in the check column. EditRole passes for any column, but just the
    // check and grade branches below store it.
    if (role != Qt::EditRole && !(role == Qt::CheckStateRole && index.column() == checkColumn()))
        return false;
    RiderRow &r = m_riders[index.row()];
    if (index.column() == checkColumn()) {
        // A partial check state, or a text other than Y, becomes N.
        const bool on =
            role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toString() == QLatin1String("Y");
        const QString v = on ? QStringLiteral("Y") : QStringLiteral("N");
        r.check = v;
        setCell(index.row(), checkColumn(), v);
        emit checkChanged();
        return true;
    }
    if (index.column() == gradeColumn()) {
        // gradeAtLoad stays untouched, so changeGrade can still compare the picked grade with it;
        // nothing is sent from here.
        r.grade = value.toString();
        setCell(index.row(), gradeColumn(), r.grade);
        return true;
    }
    return false;
}

void RidersFilterModel::setFilter(const RiderFilter &filter)
{
    m_filter = filter;
    invalidateFilter();
}

bool RidersFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const auto *model = qobject_cast<const RidersModel *>(sourceModel());
    // A row without a record is let through. The size test must come before rider(), whose at()
    // needs a valid index.
    return !model || sourceRow >= model->riders().size() || m_filter.accepts(model->rider(sourceRow));
}

} // namespace kv::people
