/*
 * Sends a value through a Qt signal; the direct connection delivers it before fire returns.
 */
#include "Desk/Signal.hpp"

int relay(int value) {
    Signal signal;
    int received = 0;
    QObject::connect(&signal, &Signal::fired, [&received](int fired) { received = fired; });
    signal.fire(value);
    return received;
}
