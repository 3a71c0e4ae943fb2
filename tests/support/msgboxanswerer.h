#pragma once
// Pre-answers the console's message boxes in a test. While an answerer lives, func_ShowMsg shows no box:
// each box takes the next queued answer and is recorded. A box with no answer queued fails the test at
// once (instead of hanging on a modal box nobody presses); answers left unused when the answerer goes
// away fail the current test too.
//
//   kv::test::MsgBoxAnswerer boxes;
//   boxes.yes();                        // the next box is answered "예"
//   form.deleteSelectedRow();
//   QCOMPARE(boxes.shownCount(), 1);
//   QCOMPARE(boxes.last().kind, "Q");

#include "foundation/system/msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::test {

class MsgBoxAnswerer
{
public:
    MsgBoxAnswerer();
    ~MsgBoxAnswerer();
    MsgBoxAnswerer(const MsgBoxAnswerer &) = delete;
    MsgBoxAnswerer &operator=(const MsgBoxAnswerer &) = delete;

    // Queues the result of the next box.
    MsgBoxAnswerer &answer(int result);
    MsgBoxAnswerer &ok() { return answer(1); }                          // "I", "E"
    MsgBoxAnswerer &yes() { return answer(1); }                         // "Q"
    MsgBoxAnswerer &no() { return answer(2); }                          // "Q"
    MsgBoxAnswerer &delivery() { return answer(6); }                    // "S"
    MsgBoxAnswerer &courier() { return answer(7); }                     // "S"
    MsgBoxAnswerer &closed() { return answer(kv::msgBoxClosedResult); } // title bar or auto-close

    QList<kv::MsgBoxSeam::Shown> shown() const;
    int shownCount() const;
    kv::MsgBoxSeam::Shown last() const; // an empty record when no box was shown
    QStringList texts() const;          // the messages of the boxes shown, in order

    int pendingAnswers() const;
    bool allAnswersConsumed() const { return pendingAnswers() == 0; }
    // Forgets the answers no box took, so that a step which queued too many does not answer the next
    // step's boxes; returns how many there were.
    int dropPending();

    // A readable list of the boxes shown, for failure messages.
    QString report() const;
};

} // namespace kv::test
