#pragma once
// The rider's rating and cash histories, fifty rows a request with ">>" for the next fifty, without
// widgets. The rating list ("CS07_23_V01") counts pages from 1; the cash list ("CS07_22_V01") continues
// after the serial number of the last row it received. A page that came back partial is read again by
// the next "검색" and replaces its own rows, so no row is shown twice and none is lost.

#include "people/peopleservices.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::people {

inline const QString kRatingsProc = QStringLiteral("CS07_23_V01");
inline const QString kCashProc = QStringLiteral("CS07_22_V01");
inline constexpr int kHistoryPageSize = 50;

class HistoryPager
{
public:
    enum Kind
    {
        Ratings,
        Cash
    };
    explicit HistoryPager(Kind kind) : m_kind(kind) { reset(); }

    Kind kind() const { return m_kind; }
    QString proc() const { return m_kind == Ratings ? kRatingsProc : kCashProc; }
    // Back to the start: the position at its start and no rows (a date change, a new rider).
    void reset();
    QString position() const { return QString::number(m_position); }
    bool hasNext() const { return m_hasNext; }
    const QList<QStringList> &rows() const { return m_rows; }

    // Loads the page at the current position; nothing with an empty rider code. The rows of a refused
    // page stay as they were; a load that got no reply is told with the network message.
    void load(PeopleServices &services, const QString &wkCode, const QDate &from, const QDate &to);

    // The rows of one answered load (each row its "C_0".. values), applied at the current position.
    void apply(PeopleServices &services, const QList<QStringList> &rows);

private:
    Kind m_kind;
    qint64 m_position = 0;
    int m_pageStart = 0; // rows held before the page at the current position
    bool m_hasNext = false;
    QList<QStringList> m_rows;
};

// The shown cells of a row: ratings "평가일시", "평가자", "평가사용자코드", "평가점수"; cash "일련번호",
// "일시", "구분", "메모", "추가캐쉬", "잔액캐쉬", "당일 순번".
QStringList historyCells(HistoryPager::Kind kind, const QStringList &row);
QStringList historyCaptions(HistoryPager::Kind kind);

} // namespace kv::people
