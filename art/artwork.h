// The program's own pictures and sounds, drawn and synthesised by code.
//
// The files beside the program (digits, signs, mascot, verdict marks and
// the two sounds) are written once at build time by pomurako_assets; the
// start-up rabbit and the program icon are drawn at build time into the
// program itself by pomurako_embed_art.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "art/synth.h"

#include <array>
#include <functional>
#include <vector>

namespace pomurako::art {

// A digit or sign place, and the mascot / verdict frame.
inline constexpr QSize kPlaceSize{41, 35};
inline constexpr QSize kFrameSize{81, 81};

// Sizes of the installed program icon.
inline constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// --- Pictures of the files (RGB32, opaque, exact sizes above) ---

// The digit written by hand on white paper; a value outside 0..9 gives
// the blank place.
QImage PlainDigit(int digit);
// The same digit crossed out with a slanted stroke.
QImage StruckDigit(int digit);
QImage BlankPlace();
QImage PlusSign();
QImage MinusSign();

QImage Mascot();
QImage RightMark();      // a big red flower circle
QImage MarksWrongMark(); // a friendly question mark
QImage WrongMark();      // a soft blue cross
QImage FinishMark();     // a big flower circle for a finished set

// --- Sounds: the samples of synth.h as complete WAV files ---

QByteArray EncodeWav(const Sound& samples);

// --- Built into the program: no file access ---

// 81 x 81, Format_Indexed8 with at most 256 colours.
QImage StartupRabbit();
// size x size with transparency; at 32 an indexed image of 16 colours.
QImage ProgramIcon(int size);
// StartupRabbit() and ProgramIcon(32) as drawn at build time: what the
// program shows, without drawing at start-up.
QImage BuiltStartupRabbit();
QImage BuiltProgramIcon();

// --- The file set ---

struct PictureFile {
    QString name;
    std::function<QImage()> draw;
};

std::vector<PictureFile> PictureFiles();
// Every file name written by WriteAssets, pictures first.
QStringList AssetFileNames();
// Empty when the list file names exactly AssetFileNames(), else what differs.
QString CheckAssetList(const QString& listFile);

// Writes every picture (BMP) and sound (WAV) into dir, creating it.
// Returns an empty string on success, otherwise what went wrong.
QString WriteAssets(const QString& dir);
// Writes dir/hicolor/NxN/apps/pomurako.png for every size of kIconSizes.
QString WriteIcons(const QString& dir);
// All pictures enlarged with labels, plus a 1:1 strip as laid out in the
// window. Draws text, so it needs a QGuiApplication.
QImage ContactSheet();

}  // namespace pomurako::art
