/*
 * Switches the drag cursor on and off through Qt's override-cursor stack, which holds the only
 * state: an empty stack reads as Default.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace pomurako::platform {

// Qt stacks override cursors; this program keeps at most one.
void SetScreenCursor(CursorKind kind)
{
    if (kind == CursorKind::Drag) {
        // A repeated Drag finds the shape already set and does nothing; another shape is changed
        // in place, so the stack does not grow.
        const QCursor* current = QGuiApplication::overrideCursor();
        if (!current)
            QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
        else if (current->shape() != Qt::DragMoveCursor)
            QGuiApplication::changeOverrideCursor(QCursor(Qt::DragMoveCursor));
        return;
    }
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

CursorKind ScreenCursor()
{
    const QCursor* current = QGuiApplication::overrideCursor();
    return current && current->shape() == Qt::DragMoveCursor ? CursorKind::Drag : CursorKind::Default;
}

}  // namespace pomurako::platform
