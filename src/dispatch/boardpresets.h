#pragma once
// The preset messages of the boards' menus: about the right-clicked order to its rider, and to the
// right-clicked rider. Component name, tag (what the message is about) and caption.

namespace kv::dispatch {

struct BoardPreset
{
    const char *name;
    int tag;
    const char16_t *caption;
};

inline constexpr BoardPreset kOrderPresets[] = {
    {"N1", 4, u"제휴본사/총판으로 전화주세요."},
    {"N2", 5, u"발주가맹점으로 전화주세요."},
    {"N3", 3, u"안전운행해주세요."},
    {"N4", 3, u"사무실로 복귀해주세요."},
    {"N5", 3, u"프로그램 업데이트 해주세요."},
    {"N6", 3, u"공지를 확인해주세요."},
    {"N7", 3, u"상품이 변경되었습니다."},
    {"N8", 3, u"대기자 콜수행해주세요."},
};
inline constexpr BoardPreset kRiderPresets[] = {
    {"NEtcSubSenderTelMsg", 4, u"제휴본사/총판으로 전화주세요."},
    {"N17", 3, u"안전운행해주세요."},
    {"N18", 3, u"사무실로 복귀해주세요."},
    {"N19", 3, u"프로그램 업데이트 해주세요."},
    {"N20", 3, u"공지를 확인해주세요."},
    {"N21", 3, u"상품이 변경되었습니다."},
    {"N22", 3, u"대기자 콜수행해주세요. "},
};

// The order-driven board's rider menu (PopupMenu2) and order menu (PopupMenu1, "배송원에 메세지 전송"); the
// "직접입력" items follow them.
inline constexpr BoardPreset kOrderBoardRiderPresets[] = {
    {"MenuItem1", 4, u"제휴본사/총판으로 전화주세요."}, {"MenuItem3", 3, u"안전운행해주세요."},
    {"MenuItem4", 3, u"사무실로 복귀해주세요."},        {"MenuItem5", 3, u"프로그램 업데이트 해주세요."},
    {"MenuItem6", 3, u"공지를 확인해주세요."},          {"MenuItem7", 3, u"상품이 변경되었습니다."},
    {"MenuItem8", 3, u"대기자 콜수행해주세요. "},
};
inline constexpr BoardPreset kOrderBoardOrderPresets[] = {
    {"NEtcSubSenderTelMsg", 4, u"제휴본사/총판으로 전화주세요."},
    {"NEtcSubOrdStTelMsg", 5, u"발주가맹점으로 전화주세요."},
    {"N17", 3, u"안전운행해주세요."},
    {"N18", 3, u"사무실로 복귀해주세요."},
    {"N19", 3, u"프로그램 업데이트 해주세요."},
    {"N20", 3, u"공지를 확인해주세요."},
    {"N21", 3, u"상품이 변경되었습니다."},
    {"N22", 3, u"대기자 콜수행해주세요. "},
};

} // namespace kv::dispatch
