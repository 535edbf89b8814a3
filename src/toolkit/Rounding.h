#pragma once

#include <cmath>

namespace Rounding {

/** The nearest integer, halves going to the even neighbour (the default rounding mode). */
inline double nearestEven(double value)
{
    return std::nearbyint(value);
}

} // namespace Rounding
