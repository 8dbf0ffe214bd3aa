/*
 * Checks the teacher's window from its form to what comes out of it: link, QR code, clipboard,
 * printed page, launcher file and remembered address. Apart from the test of SystemDesktop's
 * folder, each test makes its own Ports, hands them to a window, sets options or presses buttons
 * found by object name, and compares the outcome with the core functions or with known text. Two
 * tests run over the same rows from Table(). The QR code and the launcher are judged by zbarimg
 * and desktop-file-validate, which are started by name and so must be on the PATH.
 */
#include "behaviour/teacher.h"
#include "engine/engine.h"
#include "teacher/teacher_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

// QTest keeps a column's values by meta-type, so StartOptions is declared to Qt for the addColumn
// and QFETCH below. The macro specialises a template of Qt's own and must stand outside the
// namespaces.
Q_DECLARE_METATYPE(pomurako::StartOptions)

namespace pomurako::teacher {
namespace {

class AnsweringDialogs final : public Dialogs {
public:
    // An empty printPath plays a cancelled dialog. Otherwise the printer is turned to PDF output
    // in that file, so printing needs no real printer and leaves bytes a test can read.
    bool ChoosePrinter(QWidget*, QPrinter& printer) override
    {
        if (printPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        return true;
    }
    QString printPath;
};

// Hands out the folder a test picks and keeps each path given to Trust in call order, so a test
// can see which launchers were marked, and that none was after a failed write.
class FakeDesktop final : public Desktop {
public:
    QString Folder() override { return folder; }
    bool Trust(const QString& file) override
    {
        trusted.append(file);
        return true;
    }
    QString folder;
    QStringList trusted;
};

// One window's ports, its settings and desktop in a folder of their own.
struct Ports {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    FakeDesktop desktop;
    // The folder is only named here, not made, so the launcher tests also need it to be created on
    // the way to writing the file.
    Ports() { desktop.folder = dir.filePath("Desktop"); }
    QString Settings() const { return dir.filePath("config/pomurako/teacher.ini"); }
    // TeacherPorts holds references to the dialogs and desktop in this object, so a Ports must be
    // declared before its window and outlive it.
    TeacherPorts Handed() { return {dialogs, desktop, Settings()}; }
};

// A file that cannot be opened reads as empty, so callers check the content and need no separate
// check for the file.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a phone would read: the code decoded by zbarimg.
QByteArray Decoded(const QImage& image, const QString& dir)
{
    const QString png = dir + "/qr.png";
    // Failures come back as text in brackets. That equals neither a link nor the empty result
    // expected of a blank view, so a broken run cannot pass as "no code found".
    if (!image.save(png)) return "(not saved)";
    QProcess zbar;
    // With --raw only the code's content is printed, without its type in front. The newline
    // zbarimg adds is trimmed off below.
    zbar.start("zbarimg", {"--raw", "-q", png});
    // This is also false when zbarimg could not be started at all.
    if (!zbar.waitForFinished(30000)) return "(zbarimg did not finish)";
    return zbar.readAllStandardOutput().trimmed();
}

// A negative kind, range or carry leaves that field at StartOptions' own default, which is how a
// row says "not chosen". The other fields are always set.
StartOptions Options(int kind, int range, int carry, int count, bool lock, bool mute, bool review, std::string child)
{
    StartOptions o;
    if (kind >= 0) o.kind = kind;
    if (range >= 0) o.range = range;
    if (carry >= 0) o.carry = carry;
    o.count = count;
    o.lock = lock, o.mute = mute, o.review = review;
    o.child = std::move(child);
    return o;
}

// Rows for both the QR test and the launcher test; the latter fetches only the options column.
void Table()
{
    QTest::addColumn<StartOptions>("options");
    QTest::addColumn<QString>("base");
    QTest::newRow("nothing chosen") << StartOptions{} << "https://example.school.jp/pomurako/";
    QTest::newRow("sub to 100, ten, locked, mute")
        << Options(KIND_SUBTRACTION, 2, 1, 10, true, true, false, "") << "http://192.168.1.20:8000/";
    // The spaces around the address and the Japanese path must survive typing: the expected link
    // is built from the address as CheckTeacherBase returns it.
    QTest::newRow("add to 20, review, はな")
        << Options(KIND_ADDITION, 1, -1, 0, false, false, true, "はな") << "  https://example.school.jp/ドリル/ ";
    // The name holds quotes, a semicolon, a percent sign, a dollar, backticks and a backslash,
    // which mean something to a shell, an Exec line or a URL. The address already has a query and
    // a fragment of its own.
    QTest::newRow("hostile name, every option")
        << Options(KIND_ADDITION, 4, 2, 100, true, true, true, "\"; rm -rf ~ # 100% $(x) `y` \\z")
        << "https://example.org/drill/pomurako.html?v=2#kiroku";
    // Forty kana, 120 bytes in UTF-8. Forty characters are accepted here, while
    // aNameThatCannotBeALinkMakesNone shows 41 refused.
    QTest::newRow("long name") << Options(-1, 3, 0, 1, false, true, false,
                                          "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり")
                               << "HTTPS://Example.org/";
}

class TeacherWindowTest : public QObject {
    Q_OBJECT
private slots:
    void qrCodeReadsBackAsTheLink_data() { Table(); }
    void qrCodeReadsBackAsTheLink()
    {
        QFETCH(StartOptions, options);
        QFETCH(QString, base);
        Ports ports;
        QTemporaryDir& dir = ports.dir;
        TeacherWindow window(ports.Handed());
        window.SetBase(base);
        window.SetOptions(options);
        // What the form shows must give back the same options; a field lost on the way in or out
        // fails here, before the link is looked at.
        QCOMPARE(window.Options(), options);
        const QString link = window.Link();
        QVERIFY(link.startsWith("http"));
        QCOMPARE(link.toStdString(), TeacherLink(CheckTeacherBase(base.toStdString()).base, options));
        QVERIFY(window.Message().isEmpty());
        // The smallest QR code is 21 modules on a side, so a smaller size means no real code was
        // made.
        QVERIFY(window.Code().size >= 21);
        QCOMPARE(Decoded(QrImage(window.Code(), 4), dir.path()), link.toUtf8());
        // What the window draws, too: grabbed from the screen's widget.
        window.resize(900, 520);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* qr = window.findChild<QWidget*>("qr");
        QVERIFY(qr);
        QCOMPARE(Decoded(qr->grab().toImage(), dir.path()), link.toUtf8());

        window.findChild<QPushButton*>("copy")->click();
        QCOMPARE(QApplication::clipboard()->text(), link);
    }

    void noCodeFromAFileOrABareName_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("advice");
        // The advice is taken by pointer and length, so the constants need no terminating zero.
        QTest::newRow("nothing typed") << "" << QString::fromUtf8(kTeacherBaseEmpty.data(), kTeacherBaseEmpty.size());
        QTest::newRow("bare name") << "pomurako.html"
                                   << QString::fromUtf8(kTeacherBaseName.data(), kTeacherBaseName.size());
        QTest::newRow("file://") << "file:///home/sensei/pomurako.html"
                                 << QString::fromUtf8(kTeacherBaseFile.data(), kTeacherBaseFile.size());
    }
    void noCodeFromAFileOrABareName()
    {
        QFETCH(QString, base);
        QFETCH(QString, advice);
        Ports ports;
        TeacherWindow window(ports.Handed());
        window.SetOptions(Options(KIND_SUBTRACTION, 2, 1, 10, true, false, false, "はな"));
        // The options are good ones, so the address alone is to blame for the missing link.
        window.SetBase(base);
        QVERIFY(window.Link().isEmpty());
        QCOMPARE(window.Code().size, 0);
        QCOMPARE(window.Message(), advice);
        // Copying and printing need a link, but a launcher is made from the options alone, so its
        // button stays enabled.
        for (const char* name : {"copy", "print"}) QVERIFY(!window.findChild<QPushButton*>(name)->isEnabled());
        QVERIFY(window.findChild<QPushButton*>("desktop")->isEnabled());
        // Nothing on the screen a camera could read, and nothing remembered.
        window.resize(900, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // zbarimg prints nothing when it finds no code, hence the empty array.
        QCOMPARE(Decoded(window.findChild<QWidget*>("qr")->grab().toImage(), ports.dir.path()), QByteArray());
        QVERIFY(!QFile::exists(ports.Settings()));
    }

    void theAddressIsAskedOnceAndRemembered()
    {
        Ports ports;
        {
            // The block destroys the first window before the next is built, so the address can
            // reach the next one only through the settings file.
            TeacherWindow first(ports.Handed());
            QCOMPARE(first.findChild<QLineEdit*>("base")->text(), QString());
            QCOMPARE(first.findChild<QLineEdit*>("base")->placeholderText(), QString("https://example.school.jp/pomurako/"));
            first.SetBase("https://example.school.jp/pomurako/");
            first.SetBase("pomurako.html");  // a later slip does not replace it
            QVERIFY(first.Link().isEmpty());
        }
        TeacherWindow next(ports.Handed());
        QCOMPARE(next.findChild<QLineEdit*>("base")->text(), QString("https://example.school.jp/pomurako/"));
        next.SetOptions(Options(KIND_ADDITION, -1, -1, 0, false, false, false, ""));
        // Only the chosen kind appears after the #; fields left at their defaults add nothing to
        // the link.
        QCOMPARE(next.Link(), QString("https://example.school.jp/pomurako/#kind=add"));
    }

    void theCommandLineFillsTheForm()
    {
        Ports ports;
        // Values come both as a separate word and after an equals sign, and Qt's own -platform
        // argument must pass without an error.
        const ParsedOptions parsed = ParseStartOptions(
            {"pomurako-teacher", "--teacher", "--kind", "sub", "--child", "はな", "--count=10", "--carry", "mixed",
             "--lock", "-platform", "offscreen"});
        QCOMPARE(parsed.error, std::string());
        const auto window = OpenTeacherWindow(parsed.options, ports.Handed());
        const auto box = [&](const char* name) { return window->findChild<QComboBox*>(name)->currentText(); };
        QCOMPARE(box("kind"), QString("ひきざん"));
        QCOMPARE(box("range"), QString("えらばない"));
        QCOMPARE(box("carry"), QString("いろいろ"));
        // The carry field's label follows the kind: くりさがり for subtraction, くりあがり for addition.
        QCOMPARE(window->findChild<QLabel*>("carryLabel")->text(), QString("くりさがり"));
        QCOMPARE(window->findChild<QSpinBox*>("count")->value(), 10);
        QVERIFY(window->findChild<QCheckBox*>("lock")->isChecked());
        QVERIFY(!window->findChild<QCheckBox*>("mute")->isChecked());
        QCOMPARE(window->findChild<QLineEdit*>("child")->text(), QString("はな"));
        StartOptions drill = parsed.options;
        drill.teacher = false;  // the link starts the drill, not this window again
        QCOMPARE(window->Options(), drill);
        // A choice made in the form itself must change the label at once, with no call to
        // SetOptions.
        window->findChild<QComboBox*>("kind")->setCurrentIndex(1);
        QCOMPARE(window->findChild<QLabel*>("carryLabel")->text(), QString("くりあがり"));
    }

    void launcherGoesOnTheDesktop_data() { Table(); }
    void launcherGoesOnTheDesktop()
    {
        QFETCH(StartOptions, options);
        Ports ports;
        TeacherWindow window(ports.Handed());
        window.SetOptions(options);  // no address: a launcher needs none
        window.findChild<QPushButton*>("desktop")->click();
        const QString path = ports.desktop.folder + "/" + QString::fromStdString(LauncherFileName(options));
        // Exactly one file was marked, and it is the one named by LauncherFileName.
        QCOMPARE(ports.desktop.trusted, QStringList{path});
        QVERIFY2(window.Message().endsWith(path), qPrintable(window.Message()));
        QVERIFY(QFileInfo(path).isExecutable());
        const QByteArray text = Read(path);
        QVERIFY2(!text.isEmpty(), qPrintable(window.Message()));
        QProcess validate;
        validate.start("desktop-file-validate", {path});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0, said.constData());
        // The validator can print a warning and still exit with 0, so its silence is checked as
        // well.
        QVERIFY2(said.trimmed().isEmpty(), said.constData());

        const int at = text.indexOf("\nExec=");
        QVERIFY(at >= 0);
        // "\nExec=" is six characters long, so the value starts at at + 6 and runs to the next
        // newline; searching from at + 1 skips the newline already found. For "A\nExec=x\n", at is
        // 1 and the next newline is 8, which gives a length of 8 - 1 - 6 = 1.
        const QByteArray exec = text.mid(at + 6, text.indexOf('\n', at + 1) - at - 6);
        // The line is split back into arguments and parsed as the program parses its own, so any
        // quoting that changes a character shows up as different options.
        const auto args = ParseExecLine(exec.toStdString());
        QVERIFY2(args.has_value(), exec.constData());
        const ParsedOptions parsed = ParseStartOptions(*args);
        QCOMPARE(parsed.error, std::string());
        QCOMPARE(parsed.options, options);
        // The child's name first, as the menu shows it (backslashes escaped in the file).
        const QByteArray name = QByteArray(LauncherName(options).c_str()).replace("\\", "\\\\");
        // The newlines on both sides make this match the whole line, not just the start of a
        // longer name.
        QVERIFY(text.contains("\nName[ja]=" + name + "\n"));
        if (!options.child.empty()) QVERIFY(name.startsWith(QByteArray(options.child.c_str()).replace("\\", "\\\\")));
    }

    void launchersOfTwoChildrenLieSideBySide()
    {
        Ports ports;
        TeacherWindow window(ports.Handed());
        // These names differ only in case or in one punctuation mark. If two of them gave the same
        // file name, the later launcher would replace the earlier and fewer than four files would
        // remain.
        for (const char* child : {"Ken", "ken", "a-b", "a.b"}) {
            window.SetOptions(Options(KIND_ADDITION, -1, -1, 0, false, false, false, child));
            window.findChild<QPushButton*>("desktop")->click();
        }
        QCOMPARE(QDir(ports.desktop.folder).entryList(QDir::Files).size(), 4);
        QCOMPARE(ports.desktop.trusted.size(), 4);
    }

    void aDesktopThatCannotBeWrittenIsSaid()
    {
        Ports ports;
        // A missing folder is no failure, as the other tests start without one. A plain file in
        // its place blocks both making the folder and writing into it.
        QFile blocker(ports.desktop.folder);  // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TeacherWindow window(ports.Handed());
        window.SetOptions(Options(KIND_ADDITION, -1, -1, 0, false, false, false, "はな"));
        window.findChild<QPushButton*>("desktop")->click();
        QVERIFY2(window.Message().startsWith(QString::fromUtf8(kTeacherWriteFailed.data(), kTeacherWriteFailed.size())),
                 qPrintable(window.Message()));
        QVERIFY(ports.desktop.trusted.isEmpty());
        // An empty folder name stands for having no desktop, which has a message of its own.
        ports.desktop.folder.clear();  // no desktop at all
        window.findChild<QPushButton*>("desktop")->click();
        QVERIFY(window.Message().endsWith(QString::fromUtf8(kTeacherNoDesktop.data(), kTeacherNoDesktop.size())));
    }

    void theDesktopFolderIsTheUsersOwn()
    {
        QTemporaryDir home;
        // The variables belong to the whole process, so their old values are kept and put back at
        // the end for the tests that follow.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        SystemDesktop desktop;
        // Nothing configured: ~/Desktop.
        QCOMPARE(desktop.Folder(), home.filePath("Desktop"));
        // A localised folder named by user-dirs.dirs.
        QDir().mkpath(home.filePath("config"));
        QFile dirs(home.filePath("config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
        dirs.close();
        // The same object must give the new answer, so the folder has to be looked up at each call
        // and not kept from the first.
        QCOMPARE(desktop.Folder(), home.filePath("デスクトップ"));
        qputenv("HOME", oldHome);
        // A null value means the variable was not set; it is removed again, since an empty one
        // would not be the same.
        if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void printMakesOneA4Page()
    {
        Ports ports;
        TeacherWindow window(ports.Handed());
        window.SetBase("https://example.school.jp/pomurako/");
        window.SetOptions(Options(KIND_SUBTRACTION, 2, 1, 10, true, true, false, "はな"));
        // printPath is still empty, so ChoosePrinter returns false.
        window.findChild<QPushButton*>("print")->click();  // cancelled: nothing
        QVERIFY(!QFile::exists(ports.dir.filePath("sheet.pdf")));
        ports.dialogs.printPath = ports.dir.filePath("sheet.pdf");
        window.findChild<QPushButton*>("print")->click();
        const QByteArray pdf = Read(ports.dialogs.printPath);
        QVERIFY(pdf.startsWith("%PDF"));
        // The character after the 1 is part of the search, so that a count such as 10 does not
        // match.
        QVERIFY2(pdf.contains("/Count 1\n") || pdf.contains("/Count 1 "), "not one page");
        QVERIFY(!pdf.contains("/Count 2"));
        QVERIFY(pdf.size() > 5000);
        // A4 is 210 mm wide, and 210 / 25.4 * 72 is about 595.28 points; a width written as 594
        // and a fraction is accepted too.
        QVERIFY(pdf.contains("/MediaBox [0 0 595") || pdf.contains("/MediaBox [0 0 594."));
    }

    void aNameThatCannotBeALinkMakesNone()
    {
        Ports ports;
        TeacherWindow window(ports.Handed());
        window.SetBase("https://example.school.jp/pomurako/");
        // The text is set on the control itself, so the window must react to the field's change
        // without SetOptions.
        window.findChild<QLineEdit*>("child")->setText(QString(41, QChar('x')));
        QVERIFY(window.Link().isEmpty());
        QCOMPARE(window.Code().size, 0);
        QVERIFY(!window.Message().isEmpty());
        // Unlike a bad address, a bad name also stops the launcher, which would carry that name.
        for (const char* name : {"copy", "print", "desktop"}) QVERIFY(!window.findChild<QPushButton*>(name)->isEnabled());
        window.findChild<QLineEdit*>("child")->setText("はな");
        QVERIFY(!window.Link().isEmpty());
        QVERIFY(window.findChild<QPushButton*>("desktop")->isEnabled());
    }
};

}  // namespace
}  // namespace pomurako::teacher

// The test class is declared in this .cpp file, so the moc output included below is needed for its
// slots to be found and linked.
QTEST_MAIN(pomurako::teacher::TeacherWindowTest)
#include "teacher_window_test.moc"
