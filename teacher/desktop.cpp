/*
 * Asks two command-line tools about the desktop folder and about marking a launcher there, and
 * falls back on Qt's own lookup when the first gives no absolute path. Both calls block until the
 * tool ends or the wait runs out.
 */
#include "teacher/desktop.h"

#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace pomurako::teacher {

namespace {

constexpr int kWaitMs = 5000;

// The tool's standard output, trimmed; nothing when it is missing or fails.
std::optional<QString> Run(const QString& tool, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(path, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        // Collects the killed process, so that the QProcess isn't destroyed while it still runs.
        process.waitForFinished(kWaitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

QString SystemDesktop::Folder()
{
    const std::optional<QString> said = Run(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (said && said->startsWith(QLatin1Char('/'))) return *said;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool SystemDesktop::Trust(const QString& file)
{
    // Success with no output still gives an empty string, so has_value() is true; only nullopt
    // means failure.
    return Run(QStringLiteral("gio"),
               {QStringLiteral("set"), file, QStringLiteral("metadata::trusted"), QStringLiteral("true")})
        .has_value();
}

}  // namespace pomurako::teacher
