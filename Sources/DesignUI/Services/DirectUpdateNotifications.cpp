#include "DesignUI/Services/DirectUpdateNotifications.hpp"

namespace zentik {

DirectUpdateNotifications& DirectUpdateNotifications::shared() {
    // Kept for the whole run: posters and observers live as long as the program.
    static auto* hub = new DirectUpdateNotifications;
    return *hub;
}

} // namespace zentik
