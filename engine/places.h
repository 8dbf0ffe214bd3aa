// The four places of a number, 1 (thousands) .. 4 (ones): the code the
// records keep and the name a child reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pomurako {

struct PlaceName {
    std::string_view Code;   // "thousands" .. "ones"
    std::string_view Kurai;  // 千のくらい .. 一のくらい
};

inline constexpr std::array<PlaceName, 4> kPlaceNames = {{
    {"thousands", "千のくらい"},
    {"hundreds", "百のくらい"},
    {"tens", "十のくらい"},
    {"ones", "一のくらい"},
}};

// "" outside 1..4.
constexpr std::string_view PlaceCode(std::int32_t place)
{
    return place >= 1 && place <= 4 ? kPlaceNames[static_cast<std::size_t>(place - 1)].Code : std::string_view{};
}

constexpr std::string_view PlaceKurai(std::int32_t place)
{
    return place >= 1 && place <= 4 ? kPlaceNames[static_cast<std::size_t>(place - 1)].Kurai : std::string_view{};
}

// The place a code names; 0 for "" and any text that is no place's code.
constexpr std::int32_t PlaceOfCode(std::string_view code)
{
    for (std::int32_t k = 1; k <= 4; ++k)
        if (!code.empty() && PlaceCode(k) == code) return k;
    return 0;
}

}  // namespace pomurako
