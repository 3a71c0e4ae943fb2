#pragma once
// What one press of a family's write came to, as its neighbours saw it, and the presses of the families
// that tell and read again in their windows (familypresses.cpp). The table is tst_familywrites.cpp.

#include "foundation/records/globals.h"

#include <QList>
#include <QPair>
#include <QString>

namespace kv::test::families {

inline const QString kRefusal = QStringLiteral("이미 처리된 요청입니다");

struct Seen
{
    int writes = 0;                       // requests of the write
    int rereads = 0;                      // reads of what the write would have changed
    QList<QPair<QString, QString>> boxes; // kind, text; questions ("Q") left out
    QList<int> rereadsAtBox;              // rereads as each box came up
    qsizetype boxesOfFirstPress = 0;
    int writesAfterSecondPress = 0;

    // Notes a box as it comes up, with the re-reads made by then (questions are answered, not noted).
    void noteBox(const QString &text, const QString &kind, int rereadsNow)
    {
        if (kind != QLatin1String("Q")) {
            boxes.append({kind, text});
            rereadsAtBox.append(rereadsNow);
        }
    }
};

// The scripted reply of the write: lost (nothing came back) or the refusal.
QString writeReply(bool lost);

// A family's neighbours on its service interface: every box noted in seen with the re-reads made by then and
// answered with `answer` (1: "확인", or "예" to a question), the log dropped.
template <typename Services> class Noting : public Services
{
public:
    explicit Noting(Seen &s, int answer = 1) : seen(s), m_answer(answer) {}
    Seen &seen;
    int showMsg(const QString &text, const QString &kind) override
    {
        seen.noteBox(text, kind, seen.rereads);
        return m_answer;
    }
    void log(const QString &) override {}

private:
    int m_answer;
};

// The user's press twice, for neighbours that count the write's requests in seen.writes: the first press
// meets the scripted reply, the second comes right after it. seen.writes keeps the first press's requests,
// seen.writesAfterSecondPress the second's.
template <typename Press> void pressTwice(Seen &seen, Press press)
{
    press();
    const int first = seen.writes;
    seen.boxesOfFirstPress = seen.boxes.size();
    press();
    seen.writesAfterSecondPress = seen.writes - first;
    seen.writes = first;
}

// The intake page's "접수": a new phone order.
Seen intakeAccept(bool lost);
// The courier window's "접수".
Seen courierAccept(bool lost);
// The map board's F11: the ticked waiting orders to the selected rider.
Seen mapBoardDispatch(bool lost);
// Grouping's "등록하기": a bundle group registered.
Seen groupRegister(bool lost);
// The deduction group editor's "저장".
Seen deductionGroupSave(bool lost);
// The goods editor's base "저장" of a new goods.
Seen goodsSave(bool lost);
// The block editor's "저장" of a new block (the drawing page answering with the polygon).
Seen blockSave(bool lost);
// The compose window's "메세지전송" to a rider, against the test server.
Seen messageSend(bool lost);
// The people editor's "저장하기" of a rider's changed record, against the test server.
Seen riderSave(bool lost);
// The settings' "전송" of a store's order-app match, against the test server: nothing on the server reads a
// lost match back.
Seen appMatchSave(bool lost);
// The main window's terms acceptance, against the test server: nothing reads a lost acceptance back, and no
// window of the program calls it, so there is no second press (writesAfterSecondPress stays -1).
Seen termsAccept(bool lost);

} // namespace kv::test::families
