// The teacher's page: the link that starts the drill with chosen options,
// and the launcher that does the same on a shared computer.
#pragma once

#include "engine/options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomurako {

// base + "#" + AddressOf(options); the base alone when nothing differs from
// the defaults. A fragment already on the base is dropped.
std::string TeacherLink(std::string_view base, const StartOptions& options);

// What the teacher typed as the address of the site the page is on. Only a
// web address (http or https, with a host) can open on a tablet: a bare file
// name, a folder or file:// never makes a link.
struct TeacherBase {
    std::string base;         // what links start with (printable ASCII); "" when none can be made
    std::string_view advice;  // what to type instead, in plain Japanese; "" when usable
};
TeacherBase CheckTeacherBase(std::string_view typed);

inline constexpr std::string_view kTeacherBaseEmpty =
    "ぽむらこを おいた ウェブサイトの アドレスを 入れてください（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseFile =
    "「file://」で はじまる アドレスは、この きかいの 中の ファイルです。ほかの タブレットでは ひらけません。"
    "ぽむらこを おいた ウェブサイトの アドレスを 入れてください（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseName =
    "ファイルの 名前や フォルダーの ばしょでは、タブレットで ひらけません。「https://」で はじまる "
    "ウェブサイトの アドレスを 入れてください（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseNoScheme =
    "アドレスの はじめに「https://」を つけてください（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseScheme =
    "「https://」か「http://」で はじまる アドレスだけ つかえます（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseNoHost =
    "「https://」の あとに サイトの なまえを 入れてください（れい: https://example.school.jp/pomurako/）。";
inline constexpr std::string_view kTeacherBaseCharacters =
    "サイトの なまえに つかえない 文字が あります。ブラウザーの アドレスらんから コピーして はりつけてください"
    "（れい: https://example.school.jp/pomurako/）。";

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
// Different choices never share a slug: a child's name, which loses its case
// and punctuation in the readable part, adds a hash of the exact choices.
std::string LauncherSlug(const StartOptions& options);
std::string LauncherFileName(const StartOptions& options);

// "はな ぽむらこ（ひきざん・10もん）": the child's name first, since menus and
// desktops cut long names at their end.
std::string LauncherName(const StartOptions& options);

// The whole desktop entry, named by LauncherName.
std::string LauncherText(std::string_view program, const StartOptions& options);

// Whether a teacher's choices may become a link: a child, if any, has a valid name.
bool TeacherChoicesValid(const StartOptions& options);

// --- The teacher's form, the same on the desktop and the page: one field
// for each option a link may carry, in the options table's order.

struct TeacherItem {
    std::string words;  // what the form shows: "ひきざん", "えらばない"
    std::string value;  // what the form hands back: the option's spelling, "sub"; "" for none
};

struct TeacherField {
    enum class Type : std::uint8_t {
        Choice,  // one of `items`, "えらばない" first
        Number,  // one of `items`, "なし" (0) first, then every count allowed
        Check,   // ticked: "1"; not: ""
        Text,    // the text typed
    };
    std::string name;   // the option's name: "kind"
    Type type;
    std::string label;  // "しゅるい"; the carry choice's follows the kind (TeacherView::carryLabel)
    std::vector<TeacherItem> items;
};
const std::vector<TeacherField>& TeacherFields();

// The form's values by field name; a field not given is at its default.
using TeacherForm = std::vector<std::pair<std::string, std::string>>;
StartOptions OptionsOfTeacherForm(const TeacherForm& form);  // the child as typed, valid or not
TeacherForm TeacherFormOf(const StartOptions& options);       // every field, in TeacherFields' order

// What the form shows for its values and the site's address as typed.
struct TeacherView {
    StartOptions options;
    std::string base;             // the usable address, to remember; "" when none
    std::string link;             // "" when the choices or the address cannot make one
    std::string words;            // the choices in plain Japanese (OptionsInWords)
    std::string message;          // what is wrong, the child's name before the address; "" when nothing
    std::string_view carryLabel;  // the carry choice's name for the kind chosen
    bool canPlace = false;        // a launcher may be placed: it needs valid choices, no address
};
TeacherView ViewTeacherForm(const TeacherForm& form, std::string_view typedBase);

// The carry choice is named after the kind: くりあがり for addition,
// くりさがり for subtraction, both while no kind is chosen.
std::string_view TeacherCarryLabel(const std::optional<std::int32_t>& kind);

// The teacher window's texts.
inline constexpr std::string_view kTeacherTitle = "ぽむらこ せんせいの ページ";
inline constexpr std::string_view kTeacherBase = "サイトの アドレス";
inline constexpr std::string_view kTeacherBaseExample = "https://example.school.jp/pomurako/";
inline constexpr std::string_view kTeacherBaseHint =
    "ぽむらこを おいた ウェブサイトの アドレスです。いちど 入れると おぼえます。";
inline constexpr std::string_view kTeacherLink = "リンク";
inline constexpr std::string_view kTeacherCopy = "コピー";
inline constexpr std::string_view kTeacherPrint = "いんさつ";
inline constexpr std::string_view kTeacherDesktop = "デスクトップにおく";
inline constexpr std::string_view kTeacherAny = "えらばない";
inline constexpr std::string_view kTeacherNoEnd = "なし";
inline constexpr std::string_view kTeacherCopied = "リンクを コピーしました。";
inline constexpr std::string_view kTeacherPrintFailed = "いんさつ できませんでした。";
inline constexpr std::string_view kTeacherNoCode = "サイトの アドレスを 入れると、ここに QRコードが でます。";
inline constexpr std::string_view kTeacherNoDesktop = "デスクトップの フォルダーが みつかりません。";
inline constexpr std::string_view kTeacherWritten = "デスクトップに おきました: ";
inline constexpr std::string_view kTeacherWriteFailed = "デスクトップに おけませんでした: ";
// A name that cannot be a link: "名前は 1〜40文字で、改行などは使えません。"
const std::string& TeacherBadChild();

}  // namespace pomurako
