// The legacy window title, byte for byte as Xlib writes it in a UTF-8 or
// Japanese locale, whatever the locale this runs in.
#include "platform/window_title.h"

#include <QTest>

using namespace pomurako::platform;
using Type = LegacyTitle::Type;

Q_DECLARE_METATYPE(LegacyTitle::Type)

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<Type>("type");
        QTest::addColumn<QByteArray>("bytes");
        const auto row = [](const char* name, const char* title, Type type, const QByteArray& bytes) {
            QTest::newRow(name) << QString::fromUtf8(title) << type << bytes;
        };
        // Latin-1 is enough: STRING.
        row("ASCII", "Ver.2.00", Type::String, "Ver.2.00");
        row("Latin-1", "caf\u00e9\tx", Type::String, "caf\xe9\tx");
        row("empty", "", Type::String, "");
        // Japanese: JIS X 0208 invoked into the lower half, ASCII again
        // where it comes back; the upper half still holds Latin-1.
        row("practice window", "ぽむらこ　Ver.2.00", Type::CompoundText,
            "\x1b$(B\x24\x5d\x24\x60\x24\x69\x24\x33\x21\x21\x1b(BVer.2.00");
        row("model-answer window", "おてほん", Type::CompoundText, "\x1b$(B\x24\x2a\x24\x46\x24\x5b\x24\x73");
        row("kanji and katakana", "漢字テスト", Type::CompoundText,
            "\x1b$(B\x34\x41\x3b\x7a\x25\x46\x25\x39\x25\x48");
        row("Latin-1 beside Japanese", "a\u00e9 ぽ\u00e9", Type::CompoundText, "a\xe9 \x1b$(B\x24\x5d\xe9");
        // Half-width katakana: JIS X 0201 in the upper half.
        row("half-width katakana", "ｶﾀｶﾅ", Type::CompoundText, "\x1b)I\xb6\xc0\xb6\xc5");
        // Neither: the character in UTF-8, as a segment of its own.
        row("emoji", "\U0001F600", Type::CompoundText, "\x1b%G\xf0\x9f\x98\x80\x1b%@");
        row("emoji between kana", "ぽ\U0001F600ぽ", Type::CompoundText,
            "\x1b$(B\x24\x5d\x1b%G\xf0\x9f\x98\x80\x1b%@\x1b$(B\x24\x5d");
    }

    void encode()
    {
        QFETCH(QString, title);
        QFETCH(Type, type);
        QFETCH(QByteArray, bytes);
        const LegacyTitle legacy = EncodeLegacyTitle(title);
        QCOMPARE(legacy.type, type);
        QCOMPARE(legacy.bytes, bytes);
    }
};

QTEST_GUILESS_MAIN(TitleTest)
#include "platform_title_test.moc"
