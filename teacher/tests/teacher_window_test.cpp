#include "behaviour/teacher.h"
#include "engine/engine.h"
#include "teacher/teacher_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(pomurako::StartOptions)

namespace pomurako::teacher {
namespace {

class AnsweringDialogs final : public Dialogs {
public:
    QString SaveFile(QWidget*, const QString&, const QString& suggested, const QString&) override
    {
        suggestions.append(suggested);
        return savePath;
    }
    bool ChoosePrinter(QWidget*, QPrinter& printer) override
    {
        if (printPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        return true;
    }
    QString savePath;
    QString printPath;
    QStringList suggestions;
};

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a phone would read: the code decoded by zbarimg.
QByteArray Decoded(const QImage& image, const QString& dir)
{
    const QString png = dir + "/qr.png";
    if (!image.save(png)) return "(not saved)";
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", png});
    if (!zbar.waitForFinished(30000)) return "(zbarimg did not finish)";
    return zbar.readAllStandardOutput().trimmed();
}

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

void Table()
{
    QTest::addColumn<StartOptions>("options");
    QTest::addColumn<QString>("base");
    QTest::newRow("nothing chosen") << StartOptions{} << "pomurako.html";
    QTest::newRow("sub to 100, ten, locked, mute")
        << Options(KIND_SUBTRACTION, 2, 1, 10, true, true, false, "") << "pomurako.html";
    QTest::newRow("add to 20, review, はな")
        << Options(KIND_ADDITION, 1, -1, 0, false, false, true, "はな") << "file:///home/sensei/pomurako.html";
    QTest::newRow("hostile name, every option")
        << Options(KIND_ADDITION, 4, 2, 100, true, true, true, "\"; rm -rf ~ # 100% $(x) `y` \\z")
        << "https://example.org/drill/pomurako.html?v=2#kiroku";
    QTest::newRow("long name") << Options(-1, 3, 0, 1, false, true, false,
                                          "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり")
                               << "pomurako.html";
}

class TeacherWindowTest : public QObject {
    Q_OBJECT
private slots:
    void qrCodeReadsBackAsTheLink_data() { Table(); }
    void qrCodeReadsBackAsTheLink()
    {
        QFETCH(StartOptions, options);
        QFETCH(QString, base);
        AnsweringDialogs dialogs;
        QTemporaryDir dir;
        TeacherWindow window(dialogs, dir.filePath("applications"));
        window.SetBase(base);
        window.SetOptions(options);
        QCOMPARE(window.Options(), options);
        const QString link = window.Link();
        QCOMPARE(link.toStdString(), TeacherLink(base.toStdString(), options));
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

    void launcherValidatesAndStartsTheSameOptions_data() { Table(); }
    void launcherValidatesAndStartsTheSameOptions()
    {
        QFETCH(StartOptions, options);
        AnsweringDialogs dialogs;
        QTemporaryDir dir;
        const QString launchers = dir.filePath("applications");
        TeacherWindow window(dialogs, launchers);
        window.SetOptions(options);
        dialogs.savePath = dir.filePath(QString::fromStdString(LauncherFileName(options)));
        window.findChild<QPushButton*>("desktop")->click();
        QCOMPARE(dialogs.suggestions,
                 QStringList{launchers + "/" + QString::fromStdString(LauncherFileName(options))});
        const QByteArray text = Read(dialogs.savePath);
        QVERIFY2(!text.isEmpty(), qPrintable(window.Message()));
        QProcess validate;
        validate.start("desktop-file-validate", {dialogs.savePath});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0, said.constData());
        QVERIFY2(said.trimmed().isEmpty(), said.constData());

        const int at = text.indexOf("\nExec=");
        QVERIFY(at >= 0);
        const QByteArray exec = text.mid(at + 6, text.indexOf('\n', at + 1) - at - 6);
        const auto args = ParseExecLine(exec.toStdString());
        QVERIFY2(args.has_value(), exec.constData());
        const ParsedOptions parsed = ParseStartOptions(*args);
        QCOMPARE(parsed.error, std::string());
        QCOMPARE(parsed.options, options);
        // A desktop entry's string values escape their backslashes.
        const QByteArray words = QByteArray(OptionsInWords(options).c_str()).replace("\\", "\\\\");
        QVERIFY(text.contains("\nName[ja]=" + QByteArray("ぽむらこ（") + words) ||
                OptionsInWords(options).empty());
    }

    void printMakesOneA4Page()
    {
        AnsweringDialogs dialogs;
        QTemporaryDir dir;
        TeacherWindow window(dialogs, dir.filePath("applications"));
        window.SetOptions(Options(KIND_SUBTRACTION, 2, 1, 10, true, true, false, "はな"));
        window.findChild<QPushButton*>("print")->click();  // cancelled: nothing
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        dialogs.printPath = dir.filePath("sheet.pdf");
        window.findChild<QPushButton*>("print")->click();
        const QByteArray pdf = Read(dialogs.printPath);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY2(pdf.contains("/Count 1\n") || pdf.contains("/Count 1 "), "not one page");
        QVERIFY(!pdf.contains("/Count 2"));
        QVERIFY(pdf.size() > 5000);
        QVERIFY(pdf.contains("/MediaBox [0 0 595") || pdf.contains("/MediaBox [0 0 594."));
    }

    void aNameThatCannotBeALinkMakesNone()
    {
        AnsweringDialogs dialogs;
        QTemporaryDir dir;
        TeacherWindow window(dialogs, dir.filePath("applications"));
        window.findChild<QLineEdit*>("child")->setText(QString(41, QChar('x')));
        QVERIFY(window.Link().isEmpty());
        QCOMPARE(window.Code().size, 0);
        QVERIFY(!window.Message().isEmpty());
        for (const char* name : {"copy", "print", "desktop"}) QVERIFY(!window.findChild<QPushButton*>(name)->isEnabled());
        window.findChild<QLineEdit*>("child")->setText("はな");
        QVERIFY(!window.Link().isEmpty());
        QVERIFY(window.findChild<QPushButton*>("desktop")->isEnabled());
    }
};

}  // namespace
}  // namespace pomurako::teacher

QTEST_MAIN(pomurako::teacher::TeacherWindowTest)
#include "teacher_window_test.moc"
