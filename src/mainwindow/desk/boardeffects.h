#pragma once
// What the order board's applied batches make happen outside the board: status sounds through the main
// window's sound routine, and receipts through the main window's receipt printing.

#include "orders/delivery/orderservices.h"

namespace kv {

class BoardOrderEffects : public orders::OrderEffects
{
public:
    void playSound(int idx) override;
    void printReceipt(const QString &entry, int kind, int printer) override;
};

// The program's one instance, installed on the board at start-up.
BoardOrderEffects &boardOrderEffects();

} // namespace kv
