// The paper every printed page of the program is on.
#pragma once

class QPagedPaintDevice;

namespace pomurako::platform {

// A4 portrait with the same margin on every side, in millimetres.
void SetA4(QPagedPaintDevice& device, double marginMm);

}  // namespace pomurako::platform
