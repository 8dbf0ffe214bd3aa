// The teacher's page: the link that starts the drill with chosen options,
// and the launcher that does the same on a shared computer.
#pragma once

#include "engine/options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// base + "#" + AddressOf(options); the base alone when nothing differs from
// the defaults. A fragment already on the base is dropped.
std::string TeacherLink(std::string_view base, const StartOptions& options);

// One argument as the Exec key of a desktop entry wants it: quoted when it
// holds a reserved character or anything outside printable ASCII, with '%'
// doubled. The result is the key's value before the string escapes.
std::string QuoteExecArgument(std::string_view argument);

// The Exec line's value as the file holds it (string escapes applied).
std::string ExecLine(std::string_view program, const std::vector<std::string>& arguments);

// The arguments of an Exec value as the file holds it, the program first;
// nothing when it is not well formed. Field codes other than "%%" are refused.
std::optional<std::vector<std::string>> ParseExecLine(std::string_view value);

// Only [a-z0-9-], at most 64 characters, never empty: "pomurako-<slug>.desktop".
std::string LauncherSlug(const StartOptions& options);
std::string LauncherFileName(const StartOptions& options);

// The whole desktop entry; its name is "ぽむらこ（<options in words>）".
std::string LauncherText(std::string_view program, const StartOptions& options);

// Whether a teacher's choices may become a link: a child, if any, has a valid name.
bool TeacherChoicesValid(const StartOptions& options);

// The teacher window's texts.
inline constexpr std::string_view kTeacherTitle = "ぽむらこ せんせいの ページ";
inline constexpr std::string_view kTeacherKind = "しゅるい";
inline constexpr std::string_view kTeacherRange = "はんい";
inline constexpr std::string_view kTeacherCarry = "くりあがり";
inline constexpr std::string_view kTeacherCount = "もんだいの数";
inline constexpr std::string_view kTeacherLock = "えらべないようにする";
inline constexpr std::string_view kTeacherMute = "音なし";
inline constexpr std::string_view kTeacherReview = "ふくしゅう";
inline constexpr std::string_view kTeacherChild = "こどもの名前";
inline constexpr std::string_view kTeacherBase = "ページのばしょ";
inline constexpr std::string_view kTeacherLink = "リンク";
inline constexpr std::string_view kTeacherCopy = "コピー";
inline constexpr std::string_view kTeacherPrint = "いんさつ";
inline constexpr std::string_view kTeacherDesktop = "デスクトップにおく";
inline constexpr std::string_view kTeacherAny = "えらばない";
inline constexpr std::string_view kTeacherNoEnd = "なし";
inline constexpr std::string_view kTeacherBadChild = "名前は 1〜40文字で、改行などは使えません。";
inline constexpr std::string_view kTeacherCopied = "リンクを コピーしました。";
inline constexpr std::string_view kTeacherPrintFailed = "いんさつ できませんでした。";
inline constexpr std::string_view kTeacherWritten = "おきました: ";
inline constexpr std::string_view kTeacherWriteFailed = "ファイルを かけませんでした: ";
inline constexpr std::string_view kTeacherDefaultBase = "pomurako.html";

// The items of the three choices, "えらばない" first, in the order of the
// option values (kind: add, sub; range: 10 … 9999; carry: none, with, mixed).
const std::vector<std::string>& TeacherKindItems();
const std::vector<std::string>& TeacherRangeItems();
const std::vector<std::string>& TeacherCarryItems();

}  // namespace pomurako
