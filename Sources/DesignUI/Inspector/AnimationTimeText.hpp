#pragma once

#include <QString>

namespace zentik {

// Seconds as the animation tools show them, with a fixed number of fraction digits and "s", the same in
// every locale: "0.40s".
QString secondsText(double seconds, int fractionDigits);

} // namespace zentik
