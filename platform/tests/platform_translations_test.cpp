// Qt's own dialogs speak Japanese once the translations are loaded: every
// label and button a grown-up reads, no English word left.
#include "platform/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

namespace {

// The texts shown, with the mnemonics Japanese translations add, "(&S)", taken out.
QStringList ShownTexts(QWidget& dialog)
{
    QStringList texts;
    // A mnemonic in brackets goes as a whole, letter included: "保存(&S)" becomes "保存". With only
    // the ampersand removed, the S would count as an English letter.
    const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text().remove(mnemonic);
    // The dialogs are never shown, so isVisible() would be false for every button. isVisibleTo()
    // asks whether the button would appear along with its dialog.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog) && !button->text().isEmpty()) texts << button->text().remove(mnemonic);
    return texts;
}

// "OK" is how Japanese dialogs say it too.
bool HasLatinLetter(QString text)
{
    // The text is a copy, so cutting "OK" out leaves the caller's string whole for the failure
    // message.
    text.remove(QStringLiteral("OK"));
    for (const QChar c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the tests, so each dialog is built with the translations already loaded.
    void initTestCase() { QVERIFY(pomurako::platform::UseJapaneseTranslations(*qApp)); }

    void saveDialog()
    {
        QFileDialog dialog(nullptr, QStringLiteral("CSVに書き出す"));
        // A native dialog would have no Qt labels or buttons for ShownTexts to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList texts = ShownTexts(dialog);
        // Guards the loop below, which would pass on an empty list.
        QVERIFY(texts.size() >= 4);
        for (const QString& t : texts) QVERIFY2(!HasLatinLetter(t), qPrintable(t));
        QVERIFY(texts.contains(QStringLiteral("保存")));
        QVERIFY(texts.contains(QStringLiteral("キャンセル")));
    }

    void printDialogs()
    {
        QPrinter printer;
        QPrintDialog print(&printer);
        QPageSetupDialog setup(&printer);
        // The casts give both dialogs one pointer type, which the braced list needs.
        for (QWidget* dialog : {static_cast<QWidget*>(&print), static_cast<QWidget*>(&setup)}) {
            const QStringList texts = ShownTexts(*dialog);
            QVERIFY(!texts.isEmpty());
            for (const QString& t : texts) QVERIFY2(!HasLatinLetter(t), qPrintable(t));
        }
    }

    void questionBox()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("ぽむらこ"), QStringLiteral("けしますか？"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        for (const QString& t : ShownTexts(box)) QVERIFY2(!HasLatinLetter(t), qPrintable(t));
    }
};

QTEST_MAIN(TranslationsTest)
#include "platform_translations_test.moc"
