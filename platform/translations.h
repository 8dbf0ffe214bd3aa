// Qt's own texts (file, print and message dialogs) in Japanese, as the rest
// of the program speaks.
#pragma once

class QCoreApplication;

namespace pomurako::platform {

// Loads Qt's Japanese translations into the application and makes Japanese
// the default locale of the widgets. False when the translations are not
// installed: the dialogs then speak Qt's English, and nothing else changes.
bool UseJapaneseTranslations(QCoreApplication& application);

}  // namespace pomurako::platform
