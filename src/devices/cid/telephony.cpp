/*
 * Logs in to the PC-phone service through the control it is given, follows the connection events
 * and turns caller-ID events into call records. A login only clears the LOGIN flag; the flag
 * becomes 1 when eventConnect brings result 1. Another connect result starts the services' timer,
 * whose ticks lead back to func_Kt_Login until a connection is reported. The services, the control
 * and the info record are held by reference, so they must outlive the link.
 */
#include "devices/cid/telephony.h"

#include "devices/callerid.h"
#include "devices/cid/cidreader.h"
#include "foundation/records/records_devices.h"

#include <QMap>

#include <exception>

namespace kv::cid {

// An unlisted code gives an empty string from value(); func_Kt_Login tests for that and builds a
// text from the number.
QString telephonyLoginText(int code)
{
    static const QMap<int, QString> texts = {
        {200, QStringLiteral("성공")},
        {301, QStringLiteral("다른 위치에서 로그인.")},
        {401, QStringLiteral("미등록 아이디로 로그인.")},
        {402, QStringLiteral("비밀번호 오류 횟수 초과(5회 제한).")},
        {403, QStringLiteral("임시비밀번호 로그인.\r\n임시비밀번호 변경 창 표시")},
        {404, QStringLiteral("임시비밀번호 설정.")},
        {405, QStringLiteral("비밀번호 오류.")},
        {407, QStringLiteral("접속 IP 오류.")},
        {408, QStringLiteral("미등록 PC.")},
        {500, QStringLiteral("기타(HTTPS/HTTP 요청 실패)")},
        {1000, QStringLiteral("이미 로그인 중")},
        {1001, QStringLiteral("서버 타입 에러")},
        {1502, QStringLiteral("협정 만료일이 지났음")},
        {1503, QStringLiteral("인증키 유효기간이 지났음")},
        {1504, QStringLiteral("인증키 비활성")},
        {1505, QStringLiteral("인증키 타입이 틀릴 경우")},
        {1506, QStringLiteral("개발 서버이나 상용 인증키, 상용 Flag일 경우")},
        {1507, QStringLiteral("상용 서버이나 개발 인증키, 개발 Flag일 경우")},
        {1700, QStringLiteral("API 환경 정보 얻지 못함(실행되는 경로)")},
        {1701, QStringLiteral("KTA_API.dat / KTD_API.dat등의 data 파일 초기화 에러")},
        {1702, QStringLiteral("PC 메모리 부족(API 생성 에러)")},
    };
    return texts.value(code);
}

TelephonyLink::TelephonyLink(TelephonyServices &services, kv::devices::TelephonyControl &control, TCID_KT_INFO &info,
                             const QString &authKey)
    : m_services(services), m_control(control), m_info(info), m_key(authKey)
{
}

bool TelephonyLink::func_Kt_Login()
{
    m_info.LOGIN = QStringLiteral("0");
    int result = 0;
    try {
        result = m_control.login(kProductionServer, m_key, m_info.ID, m_info.PW);
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("KT_START_LOGIN_ERR:") + QString::fromLocal8Bit(e.what()));
        // A throwing control shows no box and starts no timer; another attempt comes only if the
        // timer is already running.
        return false;
    }
    m_services.log(QStringLiteral("KT_START_LOGIN MSG:") + QString::number(result));
    QString text = telephonyLoginText(result);
    if (result == kv::devices::TelephonyControl::kUnavailable)
        text = kv::devices::kTelephonyControlMissing;
    m_services.log(QStringLiteral("KT_START_LOGIN:") + text);
    if (result == 200)
        return true;
    // A code the service does not list still says what happened.
    if (text.isEmpty())
        text = QStringLiteral("KT PC폰 로그인 실패 (") + QString::number(result) + QLatin1Char(')');
    // showBox returns only when the user has closed the box, and timer ticks may arrive meanwhile;
    // the flag keeps tick() from stacking a second box on it.
    m_boxOpen = true;
    m_services.showBox(text);
    m_boxOpen = false;
    return false;
}

void TelephonyLink::eventConnect(int result)
{
    m_services.log(QStringLiteral("KT_CONNECT MSG : ") + QString::number(result));
    if (result == 1) {
        m_info.LOGIN = QStringLiteral("1");
        m_services.setPanel(QStringLiteral("CID:KTPC"), TelephonyServices::Panel::Connected);
        m_services.stopTimer();
        // The next outage then counts a full 60 ticks again.
        m_ticks = 0;
        return;
    }
    m_info.LOGIN = QStringLiteral("0");
    m_services.setPanel(QStringLiteral("CID:KTPC"), TelephonyServices::Panel::Down);
    // A repeated failure event must not reset a running count, or frequent events would keep
    // pushing the next login away.
    if (!m_services.timerActive()) {
        m_ticks = 0;
        m_services.startTimer();
    }
}

void TelephonyLink::tick()
{
    // Ticks 1 to 59 end here and the 60th goes on. The count is cleared before the box test, so a
    // skipped attempt waits another 60 ticks.
    if (++m_ticks < kRetryTicks)
        return;
    m_ticks = 0;
    // The box of the last failure is still open: one box at a time, the next minute tries again.
    if (m_boxOpen)
        return;
    // The result is not needed: the timer runs on until eventConnect stops it.
    func_Kt_Login();
}

void TelephonyLink::eventCid(const QString &caller, const QString &callee, const QString &result,
                             const QString &clSeqno, const QString &miSeqno)
{
    m_services.log(QStringLiteral("KTPCBizX1EventCID:sCaler:") + caller + QStringLiteral(",sCallee:") + callee +
                   QStringLiteral(",sResult:") + result + QStringLiteral(",sCISeqno:") + clSeqno +
                   QStringLiteral(",sMiseqno:") + miSeqno);
    // Only result "201" becomes a call. The arguments change places here: the called number is the
    // key number and goes first.
    if (result == QLatin1String("201"))
        proc_Kt_phone(callee, caller);
}

void TelephonyLink::proc_Kt_phone(const QString &keyNum, const QString &cust)
{
    try {
        m_services.log(QStringLiteral("KEYNUM : [") + keyNum + QStringLiteral("] CustTel : [") + cust +
                       QStringLiteral("]"));
        // A call without a called number is logged but not routed.
        if (keyNum.trimmed().isEmpty())
            return;
        m_services.route(callRecord(QStringLiteral("1"), keyNum, cust, m_services.now()));
    } catch (const std::exception &e) {
        m_services.log(QStringLiteral("proc_Kt_phone Err : ") + QString::fromLocal8Bit(e.what()));
    }
}

} // namespace kv::cid
