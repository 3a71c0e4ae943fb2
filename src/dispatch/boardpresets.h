#pragma once
// The preset messages of the boards' menus: about the right-clicked order to its rider, and to the
// right-clicked rider. One table holds every message once, with its component name in each menu that offers
// it; each menu's list (component name, tag (what the message is about) and caption, in menu order) is read
// from it.

#include <array>
#include <cstddef>

namespace kv::dispatch {

struct BoardPreset
{
    const char *name = nullptr;
    int tag = 0;
    const char16_t *caption = nullptr;
};

// A preset message and its component name in each menu (nullptr: that menu does not offer it): the classic
// and map boards' order menu and rider menu, the order-driven board's order menu (PopupMenu1, "배송원에
// 메세지 전송") and rider menu (PopupMenu2). The rider menus' waiting-call text ends in a blank, as it
// always went out.
struct PresetMessage
{
    int tag;
    const char16_t *caption;
    const char *orderMenu, *riderMenu, *boardOrderMenu, *boardRiderMenu;
};

inline constexpr PresetMessage kPresetMessages[] = {
    {4, u"제휴본사/총판으로 전화주세요.", "N1", "NEtcSubSenderTelMsg", "NEtcSubSenderTelMsg", "MenuItem1"},
    {5, u"발주가맹점으로 전화주세요.", "N2", nullptr, "NEtcSubOrdStTelMsg", nullptr},
    {3, u"안전운행해주세요.", "N3", "N17", "N17", "MenuItem3"},
    {3, u"사무실로 복귀해주세요.", "N4", "N18", "N18", "MenuItem4"},
    {3, u"프로그램 업데이트 해주세요.", "N5", "N19", "N19", "MenuItem5"},
    {3, u"공지를 확인해주세요.", "N6", "N20", "N20", "MenuItem6"},
    {3, u"상품이 변경되었습니다.", "N7", "N21", "N21", "MenuItem7"},
    {3, u"대기자 콜수행해주세요.", "N8", nullptr, nullptr, nullptr},
    {3, u"대기자 콜수행해주세요. ", nullptr, "N22", "N22", "MenuItem8"},
};

// The presets one menu offers, in the table's order.
template <const char *PresetMessage::*Menu> constexpr auto menuPresets()
{
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const PresetMessage &m : kPresetMessages)
            n += m.*Menu != nullptr;
        return n;
    }();
    std::array<BoardPreset, count> out{};
    std::size_t i = 0;
    for (const PresetMessage &m : kPresetMessages)
        if (m.*Menu)
            out[i++] = BoardPreset{m.*Menu, m.tag, m.caption};
    return out;
}

inline constexpr auto kOrderPresets = menuPresets<&PresetMessage::orderMenu>();
inline constexpr auto kRiderPresets = menuPresets<&PresetMessage::riderMenu>();
// The order-driven board's rider menu and order menu; the "직접입력" items follow them.
inline constexpr auto kOrderBoardRiderPresets = menuPresets<&PresetMessage::boardRiderMenu>();
inline constexpr auto kOrderBoardOrderPresets = menuPresets<&PresetMessage::boardOrderMenu>();

} // namespace kv::dispatch
