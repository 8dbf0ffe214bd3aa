/*
 * Shows an error as a modal box over the active window, returning once closed.
 */
#include "platform/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace pomurako::platform {

void MessageBoxErrorReporter::ShowError(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), title_, text, QMessageBox::Ok);
}

}  // namespace pomurako::platform
