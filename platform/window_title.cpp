/*
 * Replaces the WM_NAME property that Qt writes with one whose bytes do not depend on the locale.
 * KeepLegacyTitles puts a TitleKeeper on the application, which sees windows being shown or
 * retitled and writes the property over the X connection. EncodeLegacyTitle picks the encoding:
 * plain Latin-1 where that is enough, otherwise compound text built one character at a time. For
 * that, EucJp looks up the Japanese codes and CompoundText remembers which character sets are in
 * force, so that escape sequences are written only on a change.
 */
#include "platform/window_title.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <iconv.h>

#include <cerrno>
#include <cstdlib>

namespace pomurako::platform {

namespace {

// Which character set is invoked into each half of the byte range. At the
// start of compound text: ASCII in GL, the upper half of Latin-1 in GR.
enum class Set { Unknown, Ascii, Latin1Upper, Jis0208, Jis0201Kana };

class EucJp {
public:
    EucJp() : cd_(::iconv_open("EUC-JP", "UTF-8")) {}
    ~EucJp()
    {
        // iconv_open reports failure as -1, not null; such a descriptor must not be closed, and Of
        // then answers empty for every character.
        if (cd_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    EucJp(const EucJp&) = delete;
    EucJp& operator=(const EucJp&) = delete;

    // The EUC-JP bytes of one character, empty if it has none.
    QByteArray Of(const QByteArray& utf8)
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return {};
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[8];
        char* in = const_cast<char*>(utf8.constData());
        size_t inLeft = static_cast<size_t>(utf8.size());
        char* to = out;
        size_t outLeft = sizeof out;
        // Leftover input counts as failure too, so a partly converted character is never returned.
        if (::iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return {};
        return QByteArray(out, static_cast<qsizetype>(to - out));
    }

private:
    iconv_t cd_;
};

class CompoundText {
public:
    // The designation is the escape sequence that selects the set. It is written only on a change,
    // so a run of kanji carries it once.
    void Gl(Set set, const char* designation)
    {
        if (gl_ != set) bytes_ += designation;
        gl_ = set;
    }
    void Gr(Set set, const char* designation)
    {
        if (gr_ != set) bytes_ += designation;
        gr_ = set;
    }
    // UTF-8 as a segment of another coding system; designations made
    // before it are not relied on after it.
    void Other(const QByteArray& utf8)
    {
        bytes_ += "\x1b%G" + utf8 + "\x1b%@";
        // Unknown matches no set a caller passes, so the next Gl or Gr writes its designation
        // again.
        gl_ = gr_ = Set::Unknown;
    }
    void Byte(unsigned value) { bytes_ += static_cast<char>(value); }
    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    Set gl_ = Set::Ascii;
    Set gr_ = Set::Latin1Upper;
};

bool IsByte(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

}  // namespace

// An empty title passes the Latin-1 test and gives String with no bytes.
LegacyTitle EncodeLegacyTitle(const QString& title)
{
    const QList<uint> characters = title.toUcs4();
    bool latin1 = true;
    for (const uint c : characters) latin1 = latin1 && c <= 0xFF;
    if (latin1) return {LegacyTitle::Type::String, title.toLatin1()};

    EucJp eucJp;
    CompoundText text;
    for (const uint c : characters) {
        if (c < 0x80) {
            // Control characters lie outside the GL set, so they need no designation and leave the
            // current one in force.
            if (c >= 0x20 && c != 0x7F) text.Gl(Set::Ascii, "\x1b(B");
            text.Byte(c);
            continue;
        }
        // In this range the code point is also the Latin-1 byte: U+00E9 is written as 0xE9 through
        // GR.
        if (c >= 0xA0 && c <= 0xFF) {
            text.Gr(Set::Latin1Upper, "\x1b-A");
            text.Byte(c);
            continue;
        }
        const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toUtf8();
        const QByteArray euc = eucJp.Of(utf8);
        const auto b = [&euc](int i) { return static_cast<unsigned char>(euc[i]); };
        // EUC-JP is JIS X 0208 with the high bit set on both bytes. U+3042 converts to A4 A2, and
        // clearing the bits gives 24 22 for GL. The size is tested first, so an empty result is
        // never indexed.
        if (euc.size() == 2 && IsByte(b(0), 0xA1, 0xFE) && IsByte(b(1), 0xA1, 0xFE)) {
            text.Gl(Set::Jis0208, "\x1b$(B");
            text.Byte(b(0) & 0x7F);
            text.Byte(b(1) & 0x7F);
        } else if (euc.size() == 2 && b(0) == 0x8E && IsByte(b(1), 0xA1, 0xDF)) {
            // Half-width katakana follow a 0x8E prefix, which is dropped: U+FF71 converts to 8E B1
            // and is written as B1 in GR.
            text.Gr(Set::Jis0201Kana, "\x1b)I");
            text.Byte(b(1));
        } else {
            // Whatever has no two-byte form above, such as an emoji, is carried as its own UTF-8
            // segment.
            text.Other(utf8);
        }
    }
    return {LegacyTitle::Type::CompoundText, text.Bytes()};
}

namespace {

class TitleKeeper : public QObject {
public:
    TitleKeeper(QObject* parent, xcb_connection_t* connection) : QObject(parent), connection_(connection)
    {
        // 13 is the length of the name, and the 0 asks the server to create the atom if it does
        // not exist. Waiting for the reply is one round trip, made once here.
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 0, 13, "COMPOUND_TEXT");
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
            compoundText_ = reply->atom;
            std::free(reply);
        }
    }

protected:
    // Returns false on every path, so the widget still gets the event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowTitleChange) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow()) return false;
        // Qt has just written its own; a window not made yet gets its title
        // when it is shown. An empty title is the same in any encoding.
        const QWindow* window = widget->windowHandle();
        // The handle is tested before winId is called, as winId would create the native window
        // itself.
        if (!window || !window->handle() || window->title().isEmpty()) return false;
        Write(static_cast<xcb_window_t>(window->winId()), window->title());
        return false;
    }

private:
    void Write(xcb_window_t window, const QString& title)
    {
        const LegacyTitle legacy = EncodeLegacyTitle(title);
        const xcb_atom_t type = legacy.type == LegacyTitle::Type::String ? xcb_atom_t{XCB_ATOM_STRING} : compoundText_;
        // Without the COMPOUND_TEXT atom, titles beyond Latin-1 keep what Qt wrote; Latin-1 titles
        // are still replaced.
        if (type == XCB_ATOM_NONE) return;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, type, 8,
                            static_cast<uint32_t>(legacy.bytes.size()), legacy.bytes.constData());
        // xcb only queues the request; without the flush the new title could wait for later
        // traffic.
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_atom_t compoundText_ = XCB_ATOM_NONE;
};

}  // namespace

// The application owns the filter as its parent. Off X11 there is no native interface and nothing
// is installed.
void KeepLegacyTitles(QApplication& application)
{
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    application.installEventFilter(new TitleKeeper(&application, x11->connection()));
}

}  // namespace pomurako::platform
