#pragma once
// The one call every test makes at its start (initTestCase). It makes the process safe to run beside
// other tests and keeps it from blocking:
//  - the embedded browser gets no remote-debugging port (tests run in parallel and would fight over it);
//  - the browser engine runs without its sandbox (tests may run as root);
//  - a real message box is a test fault: pre-answer boxes with kv::test::MsgBoxAnswerer. A test that
//    means to drive a real box switches this off with kv::MsgBoxSeam::setRealBoxesForbidden(false) and
//    installs the window layer's presenter (kv::ScopedWidgetMsgBoxes, widgets/msgboxform.h).
// Call it before the first browser page is created.

namespace kv::test {

void initTestEnvironment();

} // namespace kv::test
