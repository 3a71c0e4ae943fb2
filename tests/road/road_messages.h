#pragma once
// The messages' checks: a message composed to a rider from the rider panel's menu, a reply typed in the inbox to
// the message that asks for one; the server records what was sent.

#include "road_checks.h"

#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "mainwindow/messages/messagepanel.h"

#include <QContextMenuEvent>
#include <QRadioButton>
#include <QTableWidget>
