/*
 * Reads an upgrade's value and price from its curves at a given level, dropping the fraction, so
 * 9.8 becomes 9.
 */
#include "core/PlayerPropertySet.h"

#include <cstdint>

int PlayerPropertySet::GetValueByLevel(int level) const {
    return static_cast<std::int32_t>(BalanceCurve.Evaluate(static_cast<float>(level)));
}

int PlayerPropertySet::GetPrice(int level) const {
    return static_cast<std::int32_t>(PriceCurve.Evaluate(static_cast<float>(level)));
}

// With the last key at 10, level 9 can still grow, while 10 and above count as the maximum.
bool PlayerPropertySet::IsMaxLevel(int level) const {
    return BalanceCurve.LastKeyTime() <= static_cast<float>(level);
}
