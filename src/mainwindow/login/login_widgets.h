#pragma once
// The login windows' window habits come from the shared borderless-window helpers.

#include "widgets/dialogs/windowdrag.h"

namespace kv::login {

using kv::centreOnScreen;
using kv::WindowDrag;

} // namespace kv::login
