#pragma once
// TrafficLight: a manual-reset event read as a go/stop light (green = signalled), red when made.
// LWrapper<TrafficLight, LRefCountedObject> is its shared, reference-counted form.
#include <cstdint>

#include "Utilities/Storage/Event.h"

namespace Orvo {

class TrafficLight : public Event {
public:
    TrafficLight() : Event(false) {}

    // Both return nonzero on success.
    int32_t SetGreen() { return Set() ? 1 : 0; }
    int32_t SetRed() { return Reset() ? 1 : 0; }
};

}  // namespace Orvo
