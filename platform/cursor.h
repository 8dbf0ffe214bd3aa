#pragma once

namespace pomurako::platform {

// The one application-wide screen cursor.
enum class CursorKind { Default = 0, Drag = -12 };

void SetScreenCursor(CursorKind kind);
CursorKind ScreenCursor();

}  // namespace pomurako::platform
