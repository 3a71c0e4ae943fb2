#pragma once
// The main window of a branch user's session, connected to a test server of its own, with its message side
// built: what the server's messages do to the desk is tested on it. The order board exists with its poll
// stopped, so that only the messages a test asks for reach the desk.
//
//   kv::test::MessageDesk desk;
//   QVERIFY(desk.start());            // in init()
//   desk.server().data().setRows(QStringLiteral("MESSAGES"), rows);
//   desk.main().proc_CHECK_Message(false);
//   desk.stop();                      // in cleanup()
//
// Header-only: the tests that use it link the main window's library.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "mainwindow/desk/frm_main.h"
#include "orders/board/frm_ord.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/messages/notices.h"
#include "tempprogramfolder.h"

#include <functional>
#include <memory>

namespace kv::test {

class MessageDesk
{
public:
    MessageDesk() = default;
    MessageDesk(const MessageDesk &) = delete;
    MessageDesk &operator=(const MessageDesk &) = delete;
    ~MessageDesk() { stop(); }

    // Builds the folder, the server, the main window and the board, connects, and signs in the branch user
    // B000001 with the message toasts on and no earlier messages; settings() then sets what the test's user
    // has chosen, before the message windows are built. False when the deployment or the connection fails.
    bool start(const std::function<void()> &settings = {})
    {
        kv::resetGlobals();
        kv::notices::resetNotices();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setProcesses(&m_processes);
        m_folder = std::make_unique<TempProgramFolder>();
        m_fx = std::make_unique<ServerFixture>();
        if (!m_fx->pointDeploymentHere())
            return false;
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), server().httpUrl());
        m_main = std::make_unique<TFRM_MAIN>();
        FRM_MAIN = m_main.get();
        FRM_ORD = new TFRM_ORD;
        m_main->proc_SetUserGubunValue();
        m_main->proc_SocketConnect();
        if (!gb_Connected)
            return false;
        FRM_ORD->TMR_SEARCH->stop();
        USER_INFO.ID = QStringLiteral("user1");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5002");
        USER_INFO.UserAuthGrade = 2;
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = QStringLiteral("B000001");
        USER_SET.MsgAlramYN = 1;
        gs_MsgFilePath = kv::programPath(QStringLiteral("msg_today.txt"));
        if (settings)
            settings();
        server().data().setRows(QStringLiteral("MESSAGES"), {});
        m_main->createMessageWindows();
        server().clearRecords();
        return true;
    }

    // Frees the connection (with no retry) and everything start() built.
    void stop()
    {
        if (m_main) {
            m_main->Tag = 99; // no retry while the connection is freed
            proc_FreeTcpClient(go_TcpClient);
        }
        delete FRM_ORD;
        FRM_ORD = nullptr;
        FRM_MAIN = nullptr;
        m_main.reset();
        m_fx.reset();
        m_folder.reset();
        kv::notices::resetNotices();
        kv::platform::setProcesses(nullptr);
    }

    kvts::TestServer &server() { return m_fx->server(); }
    ServerFixture &fixture() { return *m_fx; }
    TFRM_MAIN &main() { return *m_main; }
    kv::platform::FakeProcesses &processes() { return m_processes; }

private:
    kv::platform::FakeProcesses m_processes;
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ServerFixture> m_fx;
    std::unique_ptr<TFRM_MAIN> m_main;
};

} // namespace kv::test
