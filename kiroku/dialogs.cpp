/*
 * Puts the questions of the Dialogs interface to a person through Qt's modal dialogs: each method
 * blocks until its dialog closes, and a cancel comes back as false, an empty string or an empty
 * list.
 */
#include "kiroku/dialogs.h"

#include "behaviour/kiroku_view.h"
#include "kiroku/painting.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace pomurako::kiroku {

bool QtDialogs::Confirm(QWidget* parent, const QString& question)
{
    QMessageBox box(parent);
    box.setWindowTitle(Text(kKirokuTitle));
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);  // a child's name is never markup
    box.setText(question);
    QPushButton* yes = box.addButton(Text(kDeleteYes), QMessageBox::DestructiveRole);
    QPushButton* no = box.addButton(Text(kDeleteNo), QMessageBox::RejectRole);
    // No takes both Enter on the freshly opened box and Escape, so a stray key deletes nothing.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // These are buttons of our own, not standard ones, so the value exec() returns cannot name
    // them; the clicked button is compared instead.
    return box.clickedButton() == yes;
}

QString QtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QDir::home().filePath(suggested), filter);
}

QStringList QtDialogs::OpenFiles(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, QDir::homePath(), filter);
}

bool QtDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(Text(kPrintButton));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pomurako::kiroku
