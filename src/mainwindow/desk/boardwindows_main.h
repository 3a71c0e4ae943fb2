#pragma once
// The dispatch-board windows as the main window's "관제" button opens and frees them.

#include "dispatch/boardopening.h"

class QWidget;

namespace kv {

class MainBoardWindows : public kv::dispatch::BoardWindows
{
public:
    explicit MainBoardWindows(QWidget *owner) : m_owner(owner) {}
    bool exists(Board board) const override;
    void create(Board board) override;
    void firstRead(Board board) override;
    void show(Board board) override;
    void release(Board board) override;
    void handOver() override;
    void setCheckColumnShown(bool shown) override;
    void setWorkControlHintShown(bool shown) override;
    void selectFirstPage() override;
    void branchCloseUp() override;

private:
    QWidget *m_owner;
};

// The open dispatch board follows the order board's branch choice: its filters and a re-read of the
// riders.
void refreshOpenBoardForBranches();

} // namespace kv
