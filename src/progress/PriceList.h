#pragma once
// What the wallet sells, by price: the packs that buy grenades or health
// kits and the weapons that set an ownership key. The scene fills it from
// the weapon table; the wallet holds no price of its own.

#include <cstdint>
#include <string>
#include <vector>

struct PriceList {
    struct Pack {
        std::int32_t price;  // coins
        std::int32_t count;  // grenades or health kits
    };
    struct Weapon {
        std::int32_t price;  // coins
        std::string key;     // set to 1 once bought
    };
    std::vector<Pack> packs;
    std::vector<Weapon> weapons;
};
