#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

#include <memory>

namespace pomurako {

// An empty module that lives as long as the program.
class TDataModule1 : public QObject {
public:
    using QObject::QObject;
};

// The application object: its title captions the error boxes.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    QString Title;
    QString HelpFile;
    TDataModule1* DataModule1 = nullptr;
};

}  // namespace pomurako
