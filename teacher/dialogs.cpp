/*
 * Runs Qt's modal print dialog, which writes the choices straight into the caller's printer.
 */
#include "teacher/dialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace pomurako::teacher {

bool QtDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pomurako::teacher
